// The simulated VCI's own conversation: its identification after "INIT" (the start-up message with its
// identity and firmware versions), the end of a connection ("DESCON" is answered "OKDESCON"), and the
// supply voltage ("VOLT" is answered "VOLT" and two raw bytes). The scenario's "vci" object:
//
//   "vci": {
//     "startup": 1501,            message id of the start-up message (BODY_STARTUP in the reference data)
//     "values": ["KVX200", "120000", "3.10", "VL8", "1.04"],
//                                 the values of its marks, one value frame each, in order
//     "before": ["R01509"],       frames sent before the answer to every "INIT" (a wait text, say)
//     "inject": "none",           "none"; "error" (the error frame "I" + errorMessage instead of the
//                                 start-up message); "busy" ("MF" to the first "INIT", then as usual);
//                                 "modo2" ("MODO2" to the first "INIT", the start-up message after
//                                 "ST71"); "silence" (no answer to "INIT")
//     "errorMessage": 1514,       message id of the error frame (treatment 3)
//     "voltage": "02 3A",         the two raw bytes after "VOLT", in hexadecimal (a reading of 570:
//                                 26.18 V on "VL8" hardware)
//     "voltageInject": "none"     "none" or "silence" (no answer to "VOLT")
//   }
//
// Keys left out take the values above. Messages go as "I" + the id in 5 digits, value frames as
// "V" + index (2 digits) + "A" + value.
#pragma once

#include "simulator/Simulador.h"

#include <QJsonObject>

#include <memory>

namespace korvex::sim {

// Null when the scenario has no "vci" object; throws std::runtime_error for a malformed one.
std::unique_ptr<Proceso> crearProcesoVCI(const QJsonObject& documento);

} // namespace korvex::sim
