// The local VIN decoding: the maker of the world manufacturer identifier from the VIN database and the
// model year of the tenth character. Stateless.
#pragma once

#include "foundation/database/DataModule_BD.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace korvex {

class TVINDAO {
public:
    // File name of the VIN database in the installation folder.
    static constexpr const char* kNombreBDVIN = "x3KorvexVIN";

    // The maker name of a world manufacturer identifier; empty when the table has none or the read fails.
    static QString getFabricanteWMI(const QString& wmi);
    // 1 when at least one line was produced, else -1. VinInfo is replaced by "Make" and the maker,
    // "Model Year" and the year, as far as known. A VIN of another length than 17 or with a character
    // outside the VIN alphabet gives -1 and an empty list without any read.
    static int32_t obtenerVINDATALigth(const QString& VIN, QStringList& VinInfo);
    // The vehicle description from the local decoding; empty when it answered -1.
    static QString obtenerSeleccionLigth(const QString& VIN);

    // 17 characters, each a digit or a letter other than I, O and Q (either case).
    static bool esVINValido(const QString& VIN);
    // The model year of the tenth-character code: of its two years 30 apart, the later unless it lies
    // after the clock service's next year; 0 for a character that is no year code.
    static int32_t anioModelo(QChar caracter);

    // Opens the VIN database of the installation folder (which ends with a separator) read-only.
    // False when it is missing or cannot be opened; the local decoding then gives the model year alone.
    static bool abrirBDVIN(TDataModule_BD& bd, const QString& path);

    // The read on the VIN database; by default TDataModule_BD::realizar_ConsultaBDVIN of the running
    // control's module. Tests may observe or replace it.
    using TConsultaVIN = std::function<TConsultaBDPtr(const QString&, const TParametrosBD&)>;
    static void setConsultaVIN(TConsultaVIN consulta);
};

} // namespace korvex
