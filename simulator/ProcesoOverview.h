// The control units of a system overview, with the scenario's "overview" object:
//
//   "overview": {
//     "countMessage": 1502,   message ids: the fault count (one mark), ...
//     "noFaultsMessage": 1503, ... the "no faults" text, ...
//     "errorMessage": 1514,   ... the error frame (treatment 3), ...
//     "menuMessage": 2901,    ... the selection menu sent in an "S" frame, ...
//     "unknownMessage": 2902, ... and the unknown control unit sent in a "Y" frame
//     "faultAction": 3,       the action code of the fault query (absent: any code but 0); the units
//                             leave every other action frame to the other processes
//     "units": [              the control units, by their system reference
//       { "reference": 1221,
//         "parameters": { "00001": "error", "00002": "ok" },
//                             how the unit answers the connection request of each parameter: "ok" ("M"),
//                             "error" (the error frame), "menu" (the selection menu, then the error frame
//                             to every option but "option", which connects), "unknown" (the unknown
//                             control unit, then "M" once it is accepted with "VAL"), "silence" (no
//                             answer); a parameter not listed gets the error frame
//         "option": 3,        the menu option that connects
//         "ecuReference": "ABCDE", sent as "REF" before "M" (absent: none)
//         "faults": [ { "component": 20101, "type": 21001, "code": "110", "fmi": "4", "values": ["3"] } ],
//                             the fault memory read by the fault query (an action frame of another code);
//                             empty: the "no faults" text; "values": one value frame per mark of the
//                             component and type texts, after the fault frame
//         "query": "normal",  the answer to the fault query: "normal" (the faults, or the "no faults"
//                             text), "zero" (the fault count 0), "silence" (none)
//         "delayMs": 0 }      a delay before each answer of the unit
//     ]
//   }
//
// "VRT..." is answered "OKVRT", "DISCONNECTxy" "OKDISCONNECT", "NEXT" with the next fault record, "VAL"
// after a fault query "M" (the end of a fault reading on the fault screen).
#pragma once

#include "simulator/Simulador.h"

#include <QJsonObject>

#include <memory>

namespace korvex::sim {

// Null when the scenario has no "overview" object; throws std::runtime_error for a malformed one.
std::unique_ptr<Proceso> crearProcesoOverview(const QJsonObject& documento);

} // namespace korvex::sim
