// Finding the control's main form by its class name, for the control texts addressed to it.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace korvex {

// The class name of the main form without its leading "T".
inline constexpr const char* kNombreFormularioPrincipal = "AXKorvex_Truck";

// The main form registers itself here when it is created (nullptr when it goes away). Registering also
// installs the widget side of interfazWidgets().
void establecerFormularioPrincipal(QWidget* formulario);

// Fills interfazWidgets() (foundation/utils/InterfazWidgets.h) with the widget library's beep, window
// hiding and main-form texts. A widget program without a main form calls it after creating its
// QApplication.
void instalarInterfazWidgets();

// The main form when `clase` equals "AXKorvex_Truck" exactly (letter case included); nullptr otherwise
// or while no main form exists.
QWidget* obtenerFormulario(const QString& clase);

} // namespace korvex
