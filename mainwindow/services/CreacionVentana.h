// The creation hook of the main window: the form of the control calls crearVentanaEnFormulario when it is
// created; the main-window library, when linked into the control, fills the hook at load time so that the
// window builds itself on the form and installs its services. Without it nothing happens and the form
// stays a plain widget.
#pragma once

#include <functional>

class QWidget;

namespace korvex {

using TCreadorVentana = std::function<void(QWidget* formulario)>;

namespace detail {
inline TCreadorVentana& creadorVentana()
{
    static TCreadorVentana c;
    return c;
}
} // namespace detail

inline void establecerCreadorVentana(TCreadorVentana creador)
{
    detail::creadorVentana() = std::move(creador);
}

inline bool hayCreadorVentana()
{
    return static_cast<bool>(detail::creadorVentana());
}

// Builds the main window on the form; nothing when no window library is linked.
inline void crearVentanaEnFormulario(QWidget* formulario)
{
    if (detail::creadorVentana())
        detail::creadorVentana()(formulario);
}

} // namespace korvex
