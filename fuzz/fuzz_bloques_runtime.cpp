// What the control reads from the shared blocks, written by a hostile runtime: every count, status and
// code word takes a value from the input, the text areas take input bytes (anywhere inside their areas,
// with or without a zero byte), and every reader of the facade is called with indices from the input.
// Nothing may read outside an area, and every result stays within its slot.
#include "FuzzSupport.h"
#include "PalabrasRuntime.h"
#include "communication/runtime/GestionComunicacionXELNIndividual.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace korvex;

namespace {

class Entrada {
public:
    Entrada(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    int32_t entero()
    {
        int32_t v = 0;
        const size_t k = std::min<size_t>(4, n_ - i_);
        std::memcpy(&v, d_ + i_, k);
        i_ += k;
        return v;
    }
    // Copies up to `max` input bytes to `destino` (inside the area); returns how many.
    size_t bytes(char* destino, size_t max)
    {
        // The count first: it takes input bytes, and what is left is measured after it.
        const size_t pedidos = static_cast<uint8_t>(entero() & 0xFF) * 8u;
        const size_t k = std::min<size_t>(max, std::min<size_t>(n_ - i_, pedidos));
        std::memcpy(destino, d_ + i_, k);
        i_ += k;
        return k;
    }
    // An offset inside an area of `tam` bytes leaving room for `ancho` bytes.
    size_t posicion(size_t tam, size_t ancho) { return static_cast<uint32_t>(entero()) % (tam - ancho + 1); }

private:
    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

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
        3, "(00:11:22:33:44:55)", 0, QStringLiteral(KORVEX_RUNTIME_LIB));
    TSistemaIndividual& b = TSistemaIndividual::instancia();
    Entrada e(data, size);

    // The words.
    std::vector<kx_palabra*> palabras = {&b.interfaceData()->estadoConexion, &b.interfaceData()->resultado,
                                         &b.interfaceData()->experto};
    for (kx_palabra* p : fuzz::palabrasBloquesRuntime(b))
        palabras.push_back(p);
    for (kx_palabra* p : palabras)
        p->store(e.entero());

    // The text areas: a run of input bytes somewhere inside each.
    const struct {
        char* area;
        size_t tam;
    } areas[] = {
        {b.interfaceData()->pn, KX_VCI_TEXTO_LARGO},
        {b.interfaceData()->sn, KX_VCI_TEXTO_LARGO},
        {b.interfaceData()->sn2, KX_VCI_TEXTO_LARGO},
        {b.interfaceData()->fw, KX_VCI_TEXTO_LARGO},
        {b.interfaceData()->fwArm, KX_VCI_TEXTO_CORTO},
        {b.com()->variables, KX_COM_VARIABLES_BYTES},
        {b.com()->seleccionItems, size_t(KX_COM_CODIGOS_SLOTS) * KX_COM_CODIGOS_ANCHO},
        {b.com()->filas, size_t(KX_COM_CODIGOS_SLOTS) * KX_COM_CODIGOS_ANCHO},
        {b.com()->columnas, size_t(KX_COM_CODIGOS_SLOTS) * KX_COM_CODIGOS_ANCHO},
        {b.dataProvider()->valores, size_t(KX_DP_VALORES_SLOTS) * KX_DP_ANCHO},
        {b.dataProvider()->colecciones, size_t(KX_DP_COLECCIONES_SLOTS) * KX_DP_ANCHO},
        {b.dataProvider()->peticiones, size_t(KX_DP_PETICIONES_SLOTS) * KX_DP_ANCHO},
        {b.dataProvider()->respuestas, size_t(KX_DP_RESPUESTAS_SLOTS) * KX_DP_RESPUESTA_ANCHO},
        {b.dataProvider()->tabla, size_t(KX_DP_TABLA_SLOTS) * KX_DP_ANCHO},
        {b.vssDataProvider()->textos, size_t(KX_VSS_SLOTS) * KX_VSS_ANCHO},
        {b.variantInformation()->referenciaEcu, KX_VI_REFERENCIA_BYTES},
        {b.dataConsoleDisplay()->texto, KX_DCD_TEXTO_BYTES},
    };
    for (const auto& a : areas) {
        const size_t ancho = std::min<size_t>(a.tam, 2048);
        e.bytes(a.area + e.posicion(a.tam, ancho), ancho);
    }

    // Every reader, with indices from the input.
    abortarSi(x->getVCI_PN().size() > 6 || x->getVCI_SN().size() > 6 || x->getVCI_SN2().size() > 6);
    abortarSi(x->getVCI_FW().size() > 30 || x->getVCI_FWARM().size() > 30);
    x->getStatusConnection();
    x->getResponseConnect();
    x->getCheckExpert();
    abortarSi(x->getNumeroMedidasVCI() < 0 || x->getNumeroMedidasVCI() > KX_AA_MEDIDAS);
    abortarSi(x->getNumeroAccionesVCI() < 0 || x->getNumeroAccionesVCI() > KX_AA_ACCIONES);
    abortarSi(x->getNumeroMeasuresStep() < 0 || x->getNumeroMeasuresStep() > KX_COM_MEDIDAS_PASO);
    int64_t suma = 0;
    for (int32_t i = 0; i < x->getNumeroMedidasVCI(); ++i)
        suma += x->getMedidasVCI()[i];
    for (int32_t i = 0; i < x->getNumeroAccionesVCI(); ++i)
        suma += x->getAccionesVCI()[i];
    for (int32_t i = 0; i < x->getNumeroMeasuresStep(); ++i)
        suma += x->getMeasuresStep()[i];
    (void)suma;
    x->getDeteccionMedidas();
    x->getPaso();
    x->stepStatus();
    x->hasError();
    x->getLastError();
    x->getLastSubError();
    x->hasMeasureStep();
    x->getStateMachineActive();
    x->getVariableSelectionStepCollectionCode();
    x->getdynamicTableStepRowCollectionCode();
    x->getdynamicTableStepColumnCollectionCode();
    x->getflagSystemDisplay();
    x->getVariantStatus();
    x->getStatusVSS();
    x->getStatusDataConsole();
    abortarSi(x->getVariantEcuReference().toUtf8().size() > KX_VI_REFERENCIA_LECTURA * 3);
    for (int k = 0; k < 4; ++k) {
        const int32_t i = e.entero();
        abortarSi(x->getVariable(i).size() > KX_COM_VARIABLE_ANCHO);
        abortarSi(x->getVariable(i % 30).size() > KX_COM_VARIABLE_ANCHO);
        abortarSi(x->getVariableSelectionStepItems(i % 500).size() > KX_COM_CODIGOS_ANCHO);
        abortarSi(x->getDynamicTableStepRowCodes(i % 500).size() > KX_COM_CODIGOS_ANCHO);
        abortarSi(x->getDynamicTableStepColumnCodes(i).size() > KX_COM_CODIGOS_ANCHO);
        abortarSi(x->getString(i % 12000).size() > KX_DP_ANCHO);
        abortarSi(x->getStringCollection(i % 60).size() > KX_DP_ANCHO);
        abortarSi(x->getStringTable(i % 4000).size() > KX_DP_ANCHO);
        abortarSi(x->getStringRequest(i).size() > KX_DP_ANCHO);
        abortarSi(x->getStringResponse(i % 1200).size() > KX_DP_RESPUESTA_ANCHO);
        abortarSi(x->getStringVSS(i % 12000).size() > KX_VSS_ANCHO);
        const int32_t tam = e.entero();
        abortarSi(x->getStringDataConsole(i, tam).size() > std::max(tam, 0));
        abortarSi(x->getStringDataConsole(i % 100, x->getSizeDataConsole()).size() > KX_DCD_TEXTO_BYTES);
    }
    for (int32_t i = 0; i < std::min(x->getVariableSelectionStepSize(), 400); ++i)
        abortarSi(x->getVariableSelectionStepItems(i).size() > KX_COM_CODIGOS_ANCHO);
    for (int32_t i = 0; i < x->getSystemsSizeVSS(); i += 97)
        abortarSi(x->getStringVSS(i).size() > KX_VSS_ANCHO);
    return 0;
}
