// The installation's port table "vciports": read whole, looked up, and an entry set and taken out again
// over what the file holds.
#include "FuzzSupport.h"
#include "platform/maker/vci_connection/TablaPuertos.h"

#include <QFile>

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string fichero = QFile::encodeName(fuzz::scratchFolder() + "vciports").toStdString();
    QFile f(QString::fromStdString(fichero));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(fuzz::bytes(data, size));
    f.close();
    vci::TablaPuertos::leer(fichero);
    vci::TablaPuertos::buscar(fichero, vci::TablaPuertos::kUSB);
    if (vci::TablaPuertos::registrar(fichero, "7", "/dev/pts/7")) {
        const auto entrada = vci::TablaPuertos::buscar(fichero, "7");
        if (!entrada || *entrada != "/dev/pts/7")
            __builtin_trap(); // an entry just set must read back
        vci::TablaPuertos::quitar(fichero, "7", "/dev/pts/7");
        if (vci::TablaPuertos::buscar(fichero, "7"))
            __builtin_trap();
    }
    return 0;
}
