// Shared set-up of the fuzz targets: a Qt application object and a key file for the ciphers.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace korvex::fuzz {

// Creates the QCoreApplication once; call from LLVMFuzzerInitialize.
void initQt(int* argc, char*** argv);

// A scratch folder for the whole run (created once, ends with "/").
QString scratchFolder();

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace korvex::fuzz

namespace korvex {
struct TClavesInstalacion;
}

namespace korvex::fuzz {

// Fixed keys, so that seeds made with them stay valid cipher texts from run to run.
const TClavesInstalacion& clavesFijas();

// Installs a cipher front end over clavesFijas() as the one instance (once).
void instalarEncriptacion();

} // namespace korvex::fuzz
