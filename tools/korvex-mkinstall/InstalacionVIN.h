// The VIN parts of an installation: the VIN database (schema data/schema/vin.sql, content
// data/demo/vin.sql, both columns enciphered) and the VIN decoder's data folder "VinPOWER" (copied from
// data/demo/VinPOWER).
#pragma once

#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QString>
#include <QStringList>

namespace korvex::mkinstall {

// File name of the VIN database in the installation folder.
inline constexpr const char* kNombreBDVIN = "x3KorvexVIN";
inline constexpr const char* kCarpetaVinPOWER = "VinPOWER";

// Builds the VIN database file from the schema and content texts. Throws EKorvex on failure.
void construirBDVIN(const QString& fichero, const QString& esquema, const QStringList& contenidos,
                    const TCifrador& cifrar);
// Copies the decoder's data files (plain files only, no sub-folders) into a new folder. Returns the
// names copied; throws EKorvex on failure.
QStringList copiarVinPOWER(const QString& origen, const QString& destino);

// Both of the above for an installation: `datos` is the data/ folder, `destino` the installation
// folder, both ending with a separator. Adds the files written to the report.
void instalarVIN(const QString& datos, const QString& destino, const TCifrador& cifrar,
                 TInformeInstalacion& informe);

} // namespace korvex::mkinstall
