// A whole vehicle on the runtime's channel (0x01): its control units answer the vehicle system scan and
// the second identification, and each one, once selected by its multiplexer code, plays its own
// connection and action scripts. The scenario's key "vehicle":
//
//   "vehicle": {
//     "units": [
//       { "mux": "M1",                  the multiplexer code that selects the unit ("MUX")
//         "address": "128",             MID (J1708) or SA (J1939) in the scan's records
//         "protocol": "J1708",
//         "vin": "...", "make": "...", "model": "...", "distance": "...",   its scan record ("-": none)
//         "identify": 3,                the runtime's answer to its identification: 3 identified, 5 failed,
//                                       6 identified with a new parameter (default 3)
//         "parameter": "P128",          the parameter of that answer
//         "connection": [ ... ],        items played after the link while the unit is selected (the items of
//                                       "runtime.connection"; default: the unit is connected, step 255)
//         "actions": { "3": [ ... ] }   items played when an action starts, by action code
//       }
//     ],
//     "waitIdentification": 0          the answer to the wait for the VCI's identification ("WID")
//   }
//
// "VSS" is answered "VSS_R|0", then one record "VSSREC|i|1|address|protocol|vin|make|model|distance|" per
// unit and "VSSEND". "VSSID|i|reference|file|address|protocol" (a record handed back) is answered with the
// unit's record in its "identify" state and its parameter: unit i in a scan, the unit of that address in a
// second identification ("SID": "SID_R|0", one empty record in state 1 and "VSSEND"); an unknown address
// fails (5). Lines of a unit not selected are left to the processes after this one.
#pragma once

#include "simulator/Simulador.h"

#include <QJsonObject>

#include <memory>

namespace korvex::sim {

// Null when the scenario has no "vehicle" object; throws std::runtime_error for a malformed one.
std::unique_ptr<Proceso> crearProcesoVehiculo(const QJsonObject& documento);

} // namespace korvex::sim
