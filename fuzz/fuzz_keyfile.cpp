// The installation's key file is read at every start.
#include "FuzzSupport.h"
#include "foundation/types/EKorvex.h"
#include "foundation/cipher/FicheroClaves.h"

#include <QFile>

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString fichero = fuzz::scratchFolder() + "keys";
    QFile f(fichero);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(fuzz::bytes(data, size));
    f.close();
    try {
        TFicheroClaves::leer(fichero);
    } catch (const EKorvex&) {
        // A malformed key file is refused with a clear error: fine.
    }
    return 0;
}
