// What the code below the screens asks of the user interface without linking the widgets. The widget
// library (foundation/widgets) fills this in: instalarInterfazWidgets(), which the main form's
// registration also calls. In a program without widgets every entry stays empty and the step is skipped.
#pragma once

namespace korvex {

class TConfiguracion;

struct TInterfazWidgets {
    void (*pitido)() = nullptr;          // the user-interface beep
    void (*ocultarVentanas)() = nullptr; // hides every top-level window
    // Applies the control texts addressed to the main form.
    void (*textosFormularioPrincipal)(TConfiguracion& configuracion) = nullptr;
};

TInterfazWidgets& interfazWidgets();

} // namespace korvex
