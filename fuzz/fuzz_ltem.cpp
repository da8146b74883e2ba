// The installer leaves its language choice in "ltem.txt" beside the installation; the start reads it once.
#include "FuzzSupport.h"
#include "foundation/settings/Unit_Configuracion.h"

#include <QFile>

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString carpeta = fuzz::scratchFolder();
    {
        QFile f(carpeta + "ltem.txt");
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(fuzz::bytes(data, size));
    }
    TConfiguracion hub(carpeta);
    (void)hub.leerIdiomaInstalacion();
    return 0;
}
