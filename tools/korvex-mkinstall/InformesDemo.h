// The demo's stored reports: their rows in the user database and their documents, enciphered, in the
// installation's report folders.
#pragma once

#include "foundation/cipher/CifradoBD.h"
#include "foundation/database/DataModule_BD.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace korvex::mkinstall {

// Runs data/demo/stored-reports.sql on the user database with the installation folder `destino` in place
// of "%INSTALL%", enciphers the rows' texts with `cifrado`, and writes every document of
// data/demo/stored-reports/ through `cifrarFichero` (1 on success) under the same relative name. The
// written files are appended to `ficheros`. Throws EKorvex on any failure.
void escribirInformesDemo(TDataModule_BD& modulo, const TCifradoBD& cifrado,
                          const std::function<int32_t(const QByteArray&, const QString&)>& cifrarFichero,
                          const QString& datos, const QString& destino, QStringList& ficheros);

} // namespace korvex::mkinstall
