// The simulated vehicle and VCI of the detection processes, with the scenario's "systems" object:
//
//   "systems": {
//     "startup": 1501,        the identification message answered to "INIT..." (its five marks follow as
//                             value frames "startupValues"); absent: "INIT" is not answered here
//     "startupValues": ["PN-1", "x", "SN-1", "x", "FW-1"],
//     "detect": "SPC05ABCDE", the answer to the present-systems request (an action frame of code 0):
//                             "SPC..", "SPCD..", "SPV.." as the VCI sends them
//     "errorFrames": 0,       error frames ("I" + "errorMessage") sent instead, one per request, before
//     "errorMessage": 1514,   the detection answer
//     "group": 150,           the action code of the action group whose present actions are asked for
//     "actions": ["0101", "A001"], the codes of the answer "AP" (followed by "M")
//     "actionsInject": "none", "none"; "error" (the error frame instead); "descon" ("OKDESCON" instead);
//                             "silence" (no answer); "early" ("M" before the list, then the list and "M")
//     "mac": "00:1A:7D:DA:71:13", the address in the answer to "BT1" ("BT1" + "01" + the address)
//     "macInject": "none"     "none"; "short" (the answer one character short); "silence" (no answer)
//   }
//
// "DESCON" is answered "OKDESCON", the variants ("VRT...") "OKVRT".
#pragma once

#include "simulator/Simulador.h"

#include <QJsonObject>

#include <memory>

namespace korvex::sim {

// Null when the scenario has no "systems" object; throws std::runtime_error for a malformed one.
std::unique_ptr<Proceso> crearProcesoSistemas(const QJsonObject& documento);

} // namespace korvex::sim
