// The simulated control unit's actions that show values or talk to the user: live values, guided
// measurements and interactions (actuator tests, adjustments), and the ECU reset some of them end with.
// Read from the scenario's "values" object:
//
//   "values": {
//     "frameMs": 80,             gap between two value frames of the live-values stream; after the last
//                                value of a cycle one gap more, so a cycle of n values takes n + 1 gaps
//     "actions": [ {             the actions, by their action code
//       "action": 20,            action code (positions 10-13 of the action frame)
//       "start": ["R01530"],     frames sent when the action frame arrives (before the measure list)
//       "measures": [190, 110],  live values: the measure list "MDP" + the codes (5 digits each) follows
//                                "start"; "MDS" + orders (3 digits each) is answered with "MDRES" and then
//                                the stream of value cycles V00..Vnn, until "STOP"
//       "series": [              per order of the measure list (from 1), how its value changes per cycle:
//         {"start": 800, "step": 50, "min": 0, "max": 3000, "decimals": 0},
//         {"clock": true}        or the time of sending, in microseconds of the monotonic clock
//       ],
//       "on": { "IOPC1": ["I01531"], "EDIT": ["M"] },   frames answered to a request, found by the
//                                longest key the request begins with
//       "stream": 3,             values streamed right after "start" without a measure selection: the
//                                cycles V00..V02 of orders 1 to 3 (an interaction's live values), until "STOP"
//       "reset": 0 } ],          how the action ends on "VAL" or "ESC": 0 with "M"; 1 or 2 with the
//                                switch-off frame "L" and an ECU reset of that type (below)
//     "switchOff": 1506, "switchOn": 1583, "startup": 1501,   message ids of the reset's frames
//     "startupValues": ["KVX200", "120000", "000123", "3.10", "1.04"],   the value frames of "startup"
//     "testerBeforeSwitchOn": 1  type 1: tester frames answered before the switch-on request
//   }
//
// ECU reset type 1: "L" + switchOff; the tester frames are answered and after the given number of them
// "I" + switchOn follows; "VAL" is answered with "I" + startup and its value frames; the action frame of
// the connection (action code 0) with "M"; a variants request "VRT..." with "OKVRT".
// Type 2: "L" + switchOff and then total silence (the VCI went off with the ignition) until a connection
// request "INIT..." arrives on the reopened line; then as type 1 from "I" + startup on.
// "VAL" and "ESC" of a running action end it with "M"; the VCI stays at the action's menu, so a new
// "MDS" starts the stream again. "STOP" ends the stream and is not answered.
#pragma once

#include "simulator/Simulador.h"

#include <QJsonObject>

#include <memory>

namespace korvex::sim {

// Null when the scenario has no "values" object; throws std::runtime_error for a malformed one.
std::unique_ptr<Proceso> crearProcesoValores(const QJsonObject& documento);

} // namespace korvex::sim
