// The registration file a host reads to find the library of a ProgID, and the removal of a server's
// sections from it.
#include "FuzzSupport.h"
#include "platform/com/ServidorClases.h"

#include <QDir>
#include <QFile>

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    // Set before any input runs, so that lookups based on this variable land in the scratch folder
    // and not in the user's own configuration.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(fuzz::scratchFolder() + "config"));
    QDir().mkpath(fuzz::scratchFolder() + "config/korvex");
    QFile::setPermissions(fuzz::scratchFolder() + "config/korvex", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray texto = fuzz::bytes(data, size);
    QFile f(com::ServidorClases::ficheroRegistro());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(texto);
    // Closing flushes the buffered text, so the lookups below find the complete input on disk.
    f.close();
    com::ClaseRegistrada clase;
    QString error;
    for (const char* progId : {"Korvex_Truck.AXKorvex_Truck", "Other.Control", ""})
        com::resolverProgId(QString::fromLatin1(progId), &clase, &error);
    // Works on the bytes in memory, not on the file. Its result is dropped: only a crash or an
    // escaping exception counts.
    com::quitarSecciones(texto, {QStringLiteral("CLSID/{11111111-2222-3333-4444-555555555555}"),
                                 QStringLiteral("ProgID/Other.Control")});
    return 0;
}
