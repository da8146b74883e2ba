// What a hostile VCI answers our diagnosis runtime: the runtime is initialised with the control's blocks and
// routines whose write routine answers every request line at once with input bytes (the request's verb +
// "_R|" + the input, after the raw input as an unasked frame when the first byte says so). The
// identification, the value reads and the VCI queries then put what they took into the blocks and the
// caller's buffers: nothing may be written or read outside them, and every count stays within its capacity.
#include "FuzzSupport.h"
#include "VCIRuntimeFalsa.h"
#include "communication/runtime/GestionComunicacionXELNIndividual.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

using namespace korvex;

namespace {

std::mutex mRespuesta;
std::string respuesta; // what the VCI answers the next request
bool comoLineaSuelta = false;
// Answers every request line with the input (after the raw input as an unasked frame when asked to).
int32_t escribir(const uint8_t* datos, int32_t n)
{
    const std::optional<std::string> verbo = fuzz::vci::verbo(datos, n);
    if (!verbo)
        return 1;
    std::string suelta, trama;
    {
        std::lock_guard<std::mutex> l(mRespuesta);
        if (comoLineaSuelta)
            suelta = respuesta;
        trama = std::string(1, '\x01') + *verbo + "_R|" + respuesta;
    }
    if (!suelta.empty())
        fuzz::vci::responder(suelta);
    fuzz::vci::responder(trama);
    return 1;
}

void abortarSi(bool fallo)
{
    if (fallo)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TGestionComunicacionXELNIndividual* x = new TGestionComunicacionXELNIndividual(
        3, "(00:11:22:33:44:55)", 0, QStringLiteral(KORVEX_RUNTIME_LIB),
        fuzz::vci::rutinas(&escribir));
    if (size < 1)
        return 0;
    {
        std::lock_guard<std::mutex> l(mRespuesta);
        respuesta.assign(reinterpret_cast<const char*>(data + 1), size - 1);
        comoLineaSuelta = (data[0] & 0x80) != 0;
    }
    switch (data[0] & 0x07) {
    case 0: {
        // The identification ends in the block whatever the answer.
        x->conexionVCI("KX000", 5);
        while (!x->getStatusConnection())
            std::this_thread::yield();
        abortarSi(x->getVCI_PN().size() > 6 || x->getVCI_FW().size() > 30 || x->getVCI_FWARM().size() > 30);
        break;
    }
    case 1:
    case 2: {
        const int32_t ids[] = {1, 2, 3};
        const TStringArray v =
            (data[0] & 0x07) == 1 ? x->getMultipleValues(3, ids) : x->executeSystemDisplay(3, ids, 29);
        abortarSi(v.size() > KX_DP_VALORES_SLOTS);
        for (const QString& t : v)
            abortarSi(t.size() > KX_DP_ANCHO); // UTF-16 units: never more than the slot's bytes
        break;
    }
    case 3:
        abortarSi(x->getVinAutomatico().size() > KX_BUFFER_TEXTO);
        abortarSi(x->getValorVarianteFirmware().size() > KX_BUFFER_TEXTO);
        break;
    case 4: {
        int32_t n = -1;
        abortarSi(x->getEcuAddressesDetected(n).size() != static_cast<size_t>(n) || n < 0 ||
                  n > KX_BUFFER_ENTEROS);
        std::vector<int32_t> errores;
        const std::vector<int32_t> a = x->getEcuAddressesDetectedAndErrors(errores, n);
        abortarSi(a.size() != static_cast<size_t>(n) || errores.size() != a.size() || n > KX_BUFFER_ENTEROS);
        break;
    }
    case 6: {
        // A scan: the records an unasked "VSSREC" line writes stay inside the scan's string area.
        x->startVehicleSystemScan();
        const int32_t n = x->getSystemsSizeVSS();
        abortarSi(n < 0 || n > KX_VSS_SLOTS / 10);
        for (int32_t i = 0; i < 10 * n; ++i)
            abortarSi(x->getStringVSS(i).size() > KX_VSS_ANCHO);
        x->stopVehicleSystemScan();
        break;
    }
    default: {
        // Any request, then the error words an unasked "ERR" line may leave.
        x->conexionSistemaLink();
        x->setSystemConnection("\x01\x02", 2);
        x->waitIdentification();
        x->getLastError();
        x->getLastSubError();
        x->clearError();
        break;
    }
    }
    return 0;
}
