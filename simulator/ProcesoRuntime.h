// The runtime's traffic of the simulated VCI (channel byte 0x01, one line "VERB|field|..."): the VCI
// identification and the VCI queries of the diagnosis runtime. Lines of other verbs are left to the
// processes after it. The scenario's key "runtime":
//
//   "runtime": {
//     "identification": [                 one entry per identification ("CIF"), the last repeating
//       { "outcome": 0,                   answered outcome: 0 success, or the VCI's error code
//         "pn": "KVX200", "sn": "120000", "sn2": "000123", "fw": "3.10", "fwArm": "1.04", "expert": 0,
//                                         the identity answered with it (defaults: the demo VCI)
//         "hold": true },                 the answer waits until the control sends "RELEASE" on 0x01
//       "silence"                         no answer at all (the runtime's wait runs out)
//     ],
//     "vin": { "rc": 0, "vin": "..." },   answer to the VIN query (default: rc 0, an empty VIN)
//     "ecu": { "rc": 0, "addresses": [..], "errors": [..] }
//                                         answer to the ECU-address queries (default: rc 0, none)
//   }
//
// Without the key every identification succeeds with the demo VCI's identity.
#pragma once

#include "simulator/Simulador.h"

#include <QJsonObject>

#include <cstdint>
#include <string>
#include <vector>

namespace korvex::sim {

class ProcesoRuntime : public Proceso {
public:
    // Throws std::runtime_error naming the key when the scenario's "runtime" key is not valid.
    explicit ProcesoRuntime(const Escenario& escenario);

    bool atender(const std::string& trama, std::vector<Salida>& salidas) override;

    struct Identificacion {
        bool silencio = false;
        bool retener = false;
        int32_t resultado = 0;
        std::string pn = "KVX200";
        std::string sn = "120000";
        std::string sn2 = "000123";
        std::string fw = "3.10";
        std::string fwArm = "1.04";
        int32_t experto = 0;
    };

private:
    void responder(std::vector<std::string> campos, std::vector<Salida>& salidas);

    std::vector<Identificacion> identificaciones_{Identificacion{}};
    size_t siguiente_ = 0;
    int32_t rcVin_ = 0;
    std::string vin_;
    int32_t rcEcu_ = 0;
    std::vector<int32_t> direcciones_;
    std::vector<int32_t> erroresEcu_;
    // An answer held until "RELEASE".
    std::vector<Salida> retenida_;
};

} // namespace korvex::sim
