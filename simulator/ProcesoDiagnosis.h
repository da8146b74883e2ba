// The simulated control unit's fault memory: reading it record by record and erasing it, with the faults
// and the injected failures of the scenario's "faults" object:
//
//   "faults": {
//     "read": 3,                 action code that reads the fault memory (default 3)
//     "erase": 1600,             action code that erases it (default 1600)
//     "countMessage": 1502,      message ids of the reference data: the fault count (one mark), ...
//     "noFaultsMessage": 1503,   ... the "no faults" text, ...
//     "clearedMessage": 1504,    ... the "memory erased" text, ...
//     "endMessage": 1515,        ... and the end of action sent in an "L" frame (inject "end")
//     "records": [               the fault memory, in order
//       { "component": 20101,    message ids of the component and the fault type (-1: none)
//         "type": 21001,
//         "present": 1,          presence digit
//         "kind": 2, "code": "110", "fmi": "4",   component-type number, text and FMI
//         "values": ["3"],       one value frame per mark of the two texts, in order
//         "occurrence": "12",    sent in an extra value frame (occurrence digit 1); absent: none
//         "info": [["01", "1250"]] }            additional information: code and value
//     ],
//     "inject": "none",          "none"; "count0" (the count is 0); "noerror" (the "no faults" text
//                                instead of the count); "stall" (record "at" sends its fault frame but
//                                not its value frames); "silence" (no answer to the "NEXT" of record
//                                "at"); "end" (the "L" frame instead of the count); "dataset" (before
//                                the count the VCI asks for "JDS" + "request" and waits for the answer)
//     "at": 1,                   the record (from 1) of "stall" and "silence"
//     "request": "003ABC002X1"   the data-set request of "dataset"
//   }
//
// Every answer the control sends to a data-set request ("JDS...") is taken and followed by the count.
// The erase action empties the memory, so a later read counts no faults.
// "VAL" and "ESC" while an action of this process runs end it with "M".
#pragma once

#include "simulator/Simulador.h"

#include <QJsonObject>
#include <QString>

#include <memory>

namespace korvex::sim {

// Null when the scenario has no "faults" object; throws std::runtime_error for a malformed one.
std::unique_ptr<Proceso> crearProcesoDiagnosis(const QJsonObject& documento);

} // namespace korvex::sim
