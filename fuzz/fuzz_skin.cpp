// The template's skin folder holds one XML file per skin; any file in it is read, matched to the
// template's skin and, when chosen, laid over the template. The input is one skin file beside the demo
// template; the cipher is left out, as in the template target.
#include "FuzzSupport.h"
#include "foundation/template/gXML.h"
#include "foundation/types/EKorvex.h"

#include <QDir>
#include <QFile>

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    const QString carpeta = fuzz::scratchFolder();
    QFile::remove(carpeta + "designtemplate");
    QFile::copy(QStringLiteral(KORVEX_DATA_DIR) + "/demo/designtemplate.xml", carpeta + "designtemplate");
    QDir().mkpath(carpeta + "skins");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString carpeta = fuzz::scratchFolder();
    {
        QFile f(carpeta + "skins/fuzz.skin");
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(fuzz::bytes(data, size));
    }
    TgXML plantilla(carpeta, [](const QString& ruta) -> std::optional<QByteArray> {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    });
    // The skin is looked for by the name the file may give it, and by a name no file gives.
    for (const char* nombre : {"Dark", "Korvex"}) {
        try {
            plantilla.iniciar(QStringLiteral("designtemplate"), QString::fromLatin1(nombre), carpeta + "skins");
        } catch (const EKorvex&) {
        }
    }
    return 0;
}
