// Keys from the host: `manageKey` takes a key event in the host toolkit's encoding (keys without a
// character have key codes 2^24 plus the key's number, Alt is 2^16), drops keys within 320 ms of the
// last accepted one, turns the rest into one of 23 key actions and carries the action out on the current
// screen. It writes no log lines.
#pragma once

#include "host/frame/MarcoMetodo.h"
#include "mainwindow/services/VentanaPantallas.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <vector>

namespace korvex {

// Keys within this many milliseconds of the last accepted key are dropped.
constexpr uint32_t kPausaTeclasMs = 320;

struct TFilaTecla {
    int32_t accion;
    int32_t character;
    int32_t keyCode;
    int32_t stateMask;
};

// The key table, in the order it is searched.
const std::vector<TFilaTecla>& tablaTeclas();
// The action of the first row whose three values all match; -1 for none.
int32_t accionTecla(int32_t character, int32_t keyCode, int32_t stateMask);

// True while a text-entry field of the screens has the input focus (frames that do not exist are
// skipped), or while the services grid is in its comment-editing mode.
bool edicionConFoco(IVentanaPantallas& pantallas);

// Carries an action out on the main window: 1, 2, 0 or -5 (action -1); exceptions reach the caller.
int32_t realizarAccionTecla(int32_t accion, IVentanaPrincipal& ventana, IVentanaPantallas& pantallas);
// The action of the key, carried out; an exception inside gives -1.
int32_t gestionarTecla(int32_t character, int32_t keyCode, int32_t stateMask, IVentanaPrincipal& ventana,
                       IVentanaPantallas& pantallas);

// The work of the automation method: -2, -3 and a dropped key (-1) in the narrowest type, else the
// answer of gestionarTecla as a 32-bit integer.
com::Variant manageKey(const TEstadoMarco& estado, int32_t character, int32_t keyCode, int32_t stateMask);

} // namespace korvex
