// The layouts of the live-values screen as data: for each layout code, what Continue and Back become, the
// animation, where the information box goes and which panels are hidden. Codes not in the table are
// stored by the screen and change nothing. Codes 2, 3, 5 and 11 differ between the classic and the
// runtime road.
#pragma once

#include <cstdint>
#include <optional>

namespace korvex::consultarvalores {

// The screen's panels a layout hides.
enum TPanelCV : uint16_t {
    pValores = 1u << 0,
    pProcesando = 1u << 1,
    pEdicion = 1u << 2,
    pInstrumentos = 1u << 3,
    pTabla = 1u << 4,
    pBotones = 1u << 5,
    pGrafica = 1u << 6,
    pSystemDisplay = 1u << 7,
    pMensaje = 1u << 8,
};

// A main-window button under a layout: on, off, off while the step code lies in 240 to 244, or as it was.
enum class TBotonCV { Habilitado, Deshabilitado, Regla240, SinCambio };

// Where the information box goes: top-aligned at 96 px and hidden (layout 1), filling the screen,
// top-aligned, or hidden.
enum class TMensajeCV { ArribaOculto, Cliente, Arriba, Oculto };

struct TDisposicionCV {
    TBotonCV continuar = TBotonCV::Habilitado;
    TBotonCV atras = TBotonCV::Habilitado;
    // Layout 4: both on only while a running step of representation 8 is shown; Help and Switch off.
    bool segunPasoRunning = false;
    bool animacion = false;
    TMensajeCV mensaje = TMensajeCV::Oculto;
    uint16_t ocultos = 0;
    // Layout 5: the text entry is emptied and placed at the top.
    bool edicion = false;
};

// The layout of a code on a road; none for a code that is only stored.
std::optional<TDisposicionCV> disposicion(int32_t codigo, bool clasica);

// Back under the 240 rule: off for the step codes 240 to 244.
inline bool atrasRegla240(int32_t codigoPasoSwitchOff)
{
    return codigoPasoSwitchOff < 240 || codigoPasoSwitchOff > 244;
}

} // namespace korvex::consultarvalores
