// The fault list and the value texts a hostile runtime leaves in the value slots: the input is split at
// "\n" into slot texts; the fault-list reader walks them (as few slots as the input gives, and the
// whole slot area); the interval matcher and the value interpretation take the texts as interval texts,
// state codes, exception codes and value texts. Nothing may read outside the slots, hang or crash.
#include "FuzzSupport.h"

#include "engine/core/InterpretacionValorDataCom.h"
#include "engine/core/SlotsErroresDataCom.h"
#include "engine/core/Unit_GestionDATA_COM.h"

#include <cstdlib>

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList textos = QString::fromUtf8(fuzz::bytes(data, size)).split(QLatin1Char('\n'));
    const auto slot = [&textos](int32_t i) { return i < textos.size() ? textos[i] : QString(); };
    for (const int32_t numSlots : {static_cast<int32_t>(textos.size()), static_cast<int32_t>(KX_DP_VALORES_SLOTS)}) {
        QString n;
        const std::vector<TFalloSlots> fallos = leerSlotsErrores(slot, numSlots, n);
        size_t usados = 1;
        for (const TFalloSlots& f : fallos)
            usados += 7 + 2 * f.info.size();
        if (usados > static_cast<size_t>(numSlots) && !fallos.empty())
            std::abort();
    }

    // A measurement with states and exceptions from the texts, interpreted with every text as its value.
    TMedidaDataCom m(std::make_shared<TEtiquetaDesarrollo>(1, QString()));
    auto estados = std::make_shared<TLista>();
    auto excepciones = std::make_shared<TLista>();
    for (qsizetype i = 0; i + 1 < textos.size() && i < 16; i += 2) {
        auto e = std::make_shared<TEstadoDataCom>(enteroSlot(textos[i]));
        e->setIntervalo(textos[i + 1]);
        e->setTextoEstado(textos[i]);
        estados->setElemento(e);
        auto x = std::make_shared<TExcepcionDataCom>(textos[i]);
        x->setIntervalo(textos[i + 1]);
        excepciones->setElemento(x);
    }
    m.setEstados(estados);
    m.setExcepciones(excepciones);
    m.setTieneExcepciones(true);
    m.setCodigoDefecto(textos.value(0));
    for (qsizetype i = 0; i < textos.size() && i < 32; ++i) {
        (void)TGestionDATA_COM::valorEnIntervalo(textos[i], textos[(i + 1) % textos.size()]);
        for (const bool estado : {true, false})
            for (const bool amplio : {true, false}) {
                m.setEsEstado(estado);
                (void)interpretarValorMedida(m, textos[i], amplio);
            }
    }
    return 0;
}
