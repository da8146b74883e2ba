// The runtime's value traffic of the simulated VCI (channel byte 0x01): the values of the measurements the
// control asks for, their changes while they are shown, cached values, and the values of a step's
// collections and table cells. The scenario's key "runtimeValues":
//
//   "runtimeValues": {
//     "values": {"101": ["12", "13", "---"]},   per measurement id, its value on the request and then on
//                                              each tick of the stream (the last one stays); an id not
//                                              named reads "---"
//     "stepValues": {"14701": {"101": ["7"]}},  per action code, series as in "values" that a step's
//                                              measurements of that action ("STEPMEAS") read first
//     "clock": false,                           true: every value asked for is the simulator's monotonic
//                                              time of sending in microseconds, and the stream runs
//                                              until the next request
//     "periodMs": 100,                          gap between two value lines of the stream (default 100)
//     "cached": {"101": "7"},                   the cached values (default: the first of "values", else "---")
//     "collections": {"7": "B"},                element code answered per collection code of a step
//     "table": [["101", "12", "1"], ["0", "x", "0"]]   the table slots of a step: per cell the
//                                              measurement id (or "0"), the value and the format
//   }
//
// Requests "GET" (answered "GET_R" with the values, then the stream "VALS|n|v..." while any value still
// changes), "STEPMEAS" (the step's measurements: the same values, as the stream), "GETC" ("GETC_R", the
// cached values), "SD" ("SD_R", as "GET"), "STEPCOLL" ("COLLVALS|c..."), "STEPTABLE" ("TABLEVALS|s...").
#pragma once

#include "simulator/Simulador.h"

#include <QJsonObject>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvex::sim {

// Null when the scenario has no "runtimeValues"; throws std::runtime_error naming the key when it is
// not valid.
std::unique_ptr<Proceso> crearProcesoValoresRuntime(const QJsonObject& documento);

} // namespace korvex::sim
