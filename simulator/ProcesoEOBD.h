// The simulated vehicle's side of a silent EOBD session, with the scenario's "eobd" object:
//
//   "eobd": {
//     "protocol": 6,          "PROTOCOL" is answered "P" + the protocol number
//     "group": 950,           the action code of the EOBD group: its action frame is answered "AP" + the
//     "actions": ["0951"],    count (2 digits) + the codes (4 digits each), then "M"
//     "valueMessage": 1520,   every other action frame (not code 0, the group or "skip") is answered with
//     "values": ["88"],       "valueFrames" frames "I" + valueMessage (5 digits), each followed by one
//     "valueFrames": 6,       value frame "V" + index (2 digits) + "A" + value per entry of "values";
//     "skip": [1028],         "%n" in a value is the frame's number (from 1); "STOP" stops them, "VAL" is
//                             answered "M"
//     "inject": "none",       "none"; "error" (the error frame "I" + errorMessage instead of the protocol)
//     "errorMessage": 1514
//   }
//
// Keys left out take the values above. The connection itself (INIT, the action frame of code 0) and the
// fault memory are answered by the "vci", "connection" and "faults" processes.
#pragma once

#include "simulator/Simulador.h"

#include <QJsonObject>

#include <memory>

namespace korvex::sim {

// Null when the scenario has no "eobd" object; throws std::runtime_error for a malformed one.
std::unique_ptr<Proceso> crearProcesoEOBD(const QJsonObject& documento);

} // namespace korvex::sim
