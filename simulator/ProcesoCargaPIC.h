// The VCI's protocol controller taking a firmware file, on channel 0x06, with the injected failures of
// the scenario's "pic" object:
//
//   "pic": {
//     "version": 9,          the firmware version the VCI reports to "ST_PIC" ("PIC_09")
//     "inject": "none",      "none"; "md" ("PIC_MD" to "ST_PIC"); "np" ("PIC_NP" to "ST_PIC"); "silence"
//                            (no answer to "ST_PIC"); "modo2" ("MODO2" to the first "OFF_PIC");
//                            "nokpic" ("NOKPIC" to "PIC"); "nok" ("NOK" to record "at"); "busy" ("MF"
//                            once to record "at", then "OK" to its repetition); "nokfin" ("NOKFINPIC" to
//                            "FINPIC")
//     "at": 1                the record (from 1) of "nok" and "busy"
//   }
//
// Answers: "OK" to "OFF_PIC" and "ST71", "PIC_nn" to "ST_PIC", "OKPIC" to "PIC", "OK" to each record
// (a text beginning with ":"), "OKFINPIC" to "FINPIC".
#pragma once

#include "simulator/Simulador.h"

#include <QJsonObject>

#include <memory>

namespace korvex::sim {

// Null when the scenario has no "pic" object; throws std::runtime_error for a malformed one.
std::unique_ptr<Proceso> crearProcesoCargaPIC(const QJsonObject& documento);

} // namespace korvex::sim
