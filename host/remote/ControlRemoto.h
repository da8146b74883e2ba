// The host's remote control of the screens: `select` makes a row of one of the current screen's lists
// current and handles it as the user's click would; `pressButton` presses a bar button chosen by a
// number fixed per screen. Both answer in the out VARIANT and write no log lines; the screens are reached
// through the main window's services.
#pragma once

#include "host/frame/MarcoMetodo.h"
#include "mainwindow/services/VentanaPantallas.h"
#include "platform/com/Variant.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace korvex {

// What select does with the row of a list once it passed the bound.
enum class TManejoFila : uint8_t {
    Click,     // makes the row current and runs the grid's click handler
    SoloFila,  // only makes the row current
    PanelError // the fault screen's SeleccionarPanelError(item)
};

// One list of a screen that select reaches.
struct TFilaSeleccion {
    TFrameActual pantalla;
    int32_t lista;
    TFramePantalla frame;
    const char* grid; // null for the fault grid
    TManejoFila manejo;
};

// The lists select reaches, screen by screen.
const std::vector<TFilaSeleccion>& tablaSeleccion();
// The bar buttons pressButton reaches on a screen, numbers 1 to 7 (none for a number without a button);
// no value for a screen without remote control.
std::optional<std::array<std::optional<TBotonVentana>, 7>> botonesPantalla(TFrameActual pantalla);

// The routines behind select and pressButton on the main window: 1, 0, -4, -5 or -20; exceptions of the
// screens' handlers reach the caller.
int32_t seleccionarElemento(int32_t list, int32_t item, IVentanaPrincipal& ventana, IVentanaPantallas& pantallas);
int32_t pulsarBoton(int32_t button, IVentanaPrincipal& ventana, IVentanaPantallas& pantallas);

// The work of the automation methods: -2 before the start, -3 while the control is not open, else the
// routine's code on the installed main window.
com::Variant select(const TEstadoMarco& estado, int32_t list, int32_t item);
com::Variant pressButton(const TEstadoMarco& estado, int32_t button);

// -2 before the start and -3 while the control is not open, in the narrowest type; no value when the
// session is open.
std::optional<com::Variant> rechazoRemoto(const TEstadoMarco& estado);

// The installed main window with its screens; raises EKorvex when none is installed.
struct TVentanaRemota {
    IVentanaPrincipalPtr ventana;
    std::shared_ptr<IVentanaPantallas> pantallas;
};
TVentanaRemota ventanaRemota();

} // namespace korvex
