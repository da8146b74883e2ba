// Firmware files as a user or a damaged disk might hand them over: the reader must refuse what is not
// sound, never crash, and keep what it sends to exactly the sound records of the file.
#include "FuzzSupport.h"
#include "communication/states/GestionCargaPIC.h"

#include <cstdlib>

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray contenido = fuzz::bytes(data, size);
    const TFicheroPIC f = TFicheroPIC::leer(contenido);
    if (f.valido != f.motivo.isEmpty())
        std::abort();
    if (!f.valido && !f.registros.isEmpty())
        std::abort();
    qsizetype desde = 5;
    for (const QByteArray& r : f.registros) {
        // Every record is a whole line of the file after its first five bytes, ":" to CR LF.
        if (!r.startsWith(':') || !r.endsWith("\r\n") || r.size() < 13)
            std::abort();
        const qsizetype en = contenido.indexOf(r, desde);
        if (en < 0)
            std::abort();
        desde = en + r.size();
    }
    return 0;
}
