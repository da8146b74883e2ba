/*
 * Turns a layout code and the road in use into a description of the screen: button states,
 * animation, message position and the set of panels to hide. It touches no widget;
 * TFrame_ConsultarValores::arreglar() applies the result. The hidden set is a mask of TPanelCV
 * bits, and a panel left out of it is not shown by that, it just keeps its present state. An
 * unknown code gives no layout at all.
 */
#include "screens/diagnosis/consultarvalores/DisposicionConsultarValores.h"

namespace korvex::consultarvalores {

namespace {
// Neither the values nor the message is in this mask; a layout that hides one of them adds its
// bit.
constexpr uint16_t kComunes = pProcesando | pEdicion | pInstrumentos | pTabla | pBotones | pGrafica | pSystemDisplay;
} // namespace

std::optional<TDisposicionCV> disposicion(int32_t codigo, bool clasica)
{
    using B = TBotonCV;
    using M = TMensajeCV;
    // Used by layouts 2 and 3: Back is on in the classic road, while the runtime road turns it off
    // during the step codes 240 to 244.
    const B atrasMensaje = clasica ? B::Habilitado : B::Regla240;
    switch (codigo) {
    case 1: return TDisposicionCV{B::Habilitado, B::Habilitado, false, false, M::ArribaOculto, kComunes};
    case 2: return TDisposicionCV{B::Habilitado, atrasMensaje, false, false, M::Cliente, uint16_t(kComunes | pValores)};
    case 3: return TDisposicionCV{B::Habilitado, atrasMensaje, false, false, M::Arriba, kComunes};
    // The button states given here are placeholders, since the third member makes the screen
    // decide both from the running step.
    case 4:
        return TDisposicionCV{B::Deshabilitado, B::Deshabilitado, true, true, M::Oculto,
                              uint16_t(pMensaje | pEdicion | pInstrumentos | pTabla | pBotones | pGrafica | pSystemDisplay)};
    case 5: {
        uint16_t ocultos = pValores | pProcesando | pMensaje | pTabla | pBotones | pInstrumentos | pSystemDisplay;
        // The runtime road leaves a step graph page as it was.
        if (clasica)
            ocultos |= pGrafica;
        return TDisposicionCV{B::Habilitado, B::Habilitado, false, false, M::Oculto, ocultos, true};
    }
    case 7:
        return TDisposicionCV{B::Habilitado, B::Habilitado, false, false, M::Oculto,
                              uint16_t(pMensaje | pProcesando | pEdicion | pTabla | pBotones | pSystemDisplay)};
    case 10:
        return TDisposicionCV{B::Habilitado, B::Regla240, false, false, M::Arriba,
                              uint16_t(pProcesando | pTabla | pBotones | pInstrumentos | pGrafica | pSystemDisplay)};
    // In the classic road both buttons are left as they were, and the screen then skips its call
    // to set them.
    case 11:
        return TDisposicionCV{clasica ? B::SinCambio : B::Habilitado, clasica ? B::SinCambio : B::Regla240, false, false,
                              M::Arriba,
                              uint16_t(pValores | pProcesando | pTabla | pBotones | pInstrumentos | pGrafica | pSystemDisplay)};
    case 12: return TDisposicionCV{B::Habilitado, B::Habilitado, false, false, M::Oculto, uint16_t(kComunes | pValores | pMensaje)};
    // Layouts 16 and 17 differ in Back alone: off in 16, on in 17. Both leave the values, the
    // waiting text and the message out of the hidden set.
    case 16:
        return TDisposicionCV{B::Deshabilitado, B::Deshabilitado, false, true, M::Arriba,
                              uint16_t(pEdicion | pTabla | pBotones | pInstrumentos | pGrafica | pSystemDisplay)};
    case 17:
        return TDisposicionCV{B::Deshabilitado, B::Habilitado, false, true, M::Arriba,
                              uint16_t(pEdicion | pTabla | pBotones | pInstrumentos | pGrafica | pSystemDisplay)};
    default: return std::nullopt;
    }
}

} // namespace korvex::consultarvalores
