// The simulated vehicle's answer to the connection of a control unit: the action frame of code 0 is
// answered "M" (connected), after what the scenario's "connection" object puts before it:
//
//   "connection": {
//     "before": ["R01509", "REF005ABCDE"],
//                                 frames sent before the answer to every connection request (wait
//                                 texts, the control unit's reference)
//     "deadMux": ["00001"],       multiplexer codes on which the control unit does not answer: the error
//                                 frame "I" + noAnswerMessage (treatment 3) instead of the answer
//     "noAnswerMessage": 1514,
//     "info": 1516,               message id of an information frame (treatment 2) sent before "M"
//                                 (absent: none)
//     "unknown": 0,               0; or 4 / 5: the control unit is not known: the interaction frame "Y" +
//                                 interactivity (2 digits) + unknownMessage (treatment 4 or 5) instead of
//                                 "M", and "VAL" goes on
//     "interactivity": 1,
//     "unknownMessage": 1561,
//     "menus": 0,                 selection menus "S" + "01" + menuMessage before "M", each answered with
//                                 "OPC" + an option
//     "menuMessage": 1563,
//     "inject": "none"            "none"; "descon" ("OKDESCON" instead of "M")
//   }
//
// "VRT..." (the variants) is answered "OKVRT". An action frame: reference (4), multiplexer (5), code (4),
// parent (4), demo flag (1), all digits.
#pragma once

#include "simulator/Simulador.h"

#include <QJsonObject>

#include <memory>

namespace korvex::sim {

// Null when the scenario has no "connection" object; throws std::runtime_error for a malformed one.
std::unique_ptr<Proceso> crearProcesoConexion(const QJsonObject& documento);

} // namespace korvex::sim
