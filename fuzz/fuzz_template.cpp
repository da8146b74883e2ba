// The application template and skin files are XML that reaches us deciphered from the installation;
// here the cipher is left out so that the bytes reach the XML reader and the template loader directly.
#include "FuzzSupport.h"
#include "foundation/types/EKorvex.h"
#include "foundation/template/gXML.h"

#include <QFile>

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray xml = fuzz::bytes(data, size);
    const QString carpeta = fuzz::scratchFolder();
    {
        QFile f(carpeta + "designtemplate");
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(xml);
    }
    TgXML plantilla(carpeta, [](const QString& ruta) -> std::optional<QByteArray> {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    });
    try {
        plantilla.iniciar(QStringLiteral("designtemplate"), QString(), QString());
        if (plantilla.getPlantillaXML())
            plantilla.cargarTerminos(1);
    } catch (const EKorvex&) {
        // A template that cannot be loaded fails the load with its reason: fine.
    }
    plantilla.abrirXMLOther(xml);
    return 0;
}
