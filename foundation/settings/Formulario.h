// Finding the control's main form by its class name, for the control texts addressed to it.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace korvex {

// The class name of the main form without its leading "T".
inline constexpr const char* kNombreFormularioPrincipal = "AXKorvex_Truck";

// The main form registers itself here when it is created (nullptr when it goes away).
void establecerFormularioPrincipal(QWidget* formulario);

// The main form when `clase` equals "AXKorvex_Truck" exactly (letter case included); nullptr otherwise
// or while no main form exists.
QWidget* obtenerFormulario(const QString& clase);

} // namespace korvex
