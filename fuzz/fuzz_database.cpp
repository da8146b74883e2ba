// A user database can be damaged on disk or replaced by any file; the database module opens it,
// brings its schema up to date and answers table checks and counts.
#include "FuzzSupport.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"

#include <QFile>

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    fuzz::instalarEncriptacion();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString carpeta = fuzz::scratchFolder();
    {
        QFile f(carpeta + "x2Korvex");
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(fuzz::bytes(data, size));
    }
    TDataModule_BD modulo;
    modulo.setEsperaMaximaBloqueo(1000);
    try {
        if (modulo.crear_ConexionBDMant(carpeta, QStringLiteral("x2Korvex")) == 0) {
            for (const char* tabla : {"TDB00", "TDB11", "TDB18", "TDB19", "TDB30"}) {
                modulo.existeTablaBDMant(QString::fromLatin1(tabla));
                modulo.obtenerNumColumnasTablaBDMant(QString::fromLatin1(tabla));
                modulo.obtenerNumFilasTablaBDMant(QString::fromLatin1(tabla));
            }
            modulo.realizar_ConsultaBDMant(QStringLiteral("SELECT FLD01, FLD02 FROM TDB00 ORDER BY FLD01"));
        }
    } catch (const EKorvex&) {
        // A file that is not a usable database is refused with a clear error: fine.
    }
    modulo.cerrar_ConexionBDMant();

    // The same bytes as a read-only reference database.
    try {
        modulo.crear_ConexionBD(carpeta, QStringLiteral("x2Korvex"));
        modulo.realizar_ConsultaBD(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    } catch (const EKorvex&) {
    }
    modulo.cerrar_ConexionBD();
    return 0;
}
