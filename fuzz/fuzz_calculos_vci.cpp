// The host's computations on what the VCI and the host hand over: the supply voltage of a raw reading,
// the comparison of firmware versions, the units a unit sequence chooses, the help context of a screen.
#include "FuzzSupport.h"
#include "foundation/types/EKorvex.h"
#include "host/adapter/CalculosVCI.h"

#include <QList>

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const bool vl8 = data[0] & 1;
    textoVoltajeVCI(data[1], data[2], vl8);
    voltajeVCI(static_cast<int32_t>((data[1] << 8) | data[2]), vl8);
    contextoAyuda(static_cast<TFrameActual>(data[3] % 64), static_cast<int8_t>(data[2]), data[0] & 2);
    // The rest: the expected version, the VCI's version and a unit sequence, separated by NUL bytes.
    const QList<QByteArray> partes = fuzz::bytes(data + 4, size - 4).split('\0');
    const QString t = QString::fromLatin1(partes.value(0));
    const QString v = QString::fromLatin1(partes.value(1));
    const QString secuencia = QString::fromLatin1(partes.value(2));
    try {
        comparaVersionesVCI(t, v, vl8, [&] { return data[0] & 4; });
    } catch (const EKorvex&) {
        // A version a rule cannot read is refused with a clear error: fine.
    }
    try {
        std::vector<int32_t> ids;
        for (int i = 0; i < (data[3] >> 4); ++i)
            ids.push_back(i * 7);
        for (size_t posicion : unidadesElegidas(secuencia, ids))
            if (posicion >= ids.size())
                __builtin_trap(); // a chosen unit is one of the candidates
    } catch (const EKorvex&) {
    }
    return 0;
}
