// The screen-specific function keys: buttons of the screens that the button bar does not hold (search
// and page buttons, the accept and cancel buttons of their panels, the North-American vehicle-type
// buttons, the actuator screen's option buttons) get the keys "F2" to "F10" and "ALT+F9" here.
#pragma once

#include "mainwindow/services/VentanaPantallas.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace korvex {

// A condition on a component of the row's frame.
enum class TCondicionBoton : uint8_t { Visible, Oculto, VisibleHabilitado };

struct TRequisitoBoton {
    const char* componente;
    TCondicionBoton condicion;
};

// What a row does with its button once its conditions hold.
enum class TAccionEspecial : uint8_t {
    Pulsar,  // Click
    Mantener // holds the actuator option button down for 170 ms
};

struct TFilaEspecial {
    std::vector<TFrameActual> pantallas;
    const char* tecla;
    TFramePantalla frame;
    std::vector<TRequisitoBoton> requisitos;
    bool sinCont; // also requires `cont` to be false
    const char* boton;
    TAccionEspecial accion;
};

// The rows, in the order they are looked at; the first row of the screen and key whose conditions hold
// is carried out.
const std::vector<TFilaEspecial>& tablaCasosEspeciales();

// 1 when a button was pressed or held, 2 when the key means nothing on the current screen; exceptions of
// the handlers, or of a focus the button cannot take, reach the caller.
int32_t comprobarVisibilidadCasosEspeciales(const QString& specialKey, IVentanaPrincipal& ventana,
                                            IVentanaPantallas& pantallas);

// Holds a button down: mouse-down, the tick count into fechaInteractivos, waitInteractivos, mouse-up.
// Mouse-up runs on every way out once mouse-down was called, so an actuation is never left running.
void mantenerPulsado(IVentanaPrincipal& ventana, const std::function<void()>& mouseDown,
                     const std::function<void()>& mouseUp);

} // namespace korvex
