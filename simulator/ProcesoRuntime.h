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
//     "sysconn": 0,                       answer to the system's connection string (default 0)
//     "link": [0],                        answer to each link connection, the last repeating (default 0)
//     "connection": [[ ... ], ...],       the items played after each link connection, the last
//                                         repeating; an item is one of
//        {"step": 1000, "vars": ["12"]}   a step of the state machine with its variable values
//        {"error": 8, "sub": 0}           a runtime error
//        {"available": {"actions": [..], "measures": [..]}}   what the control unit offers
//        {"dataset": [["table", "register"], ...]}           a data-set request
//        {"variant": "ECU reference"}     a variant request
//        {"console": "text"}              a data-console text
//        "event"                          wait for the control's next event before going on
//        {"pauseMs": 300}                 go on by itself after that time (a step sent again once the
//                                         values its first showing asked for have come, say); an event
//                                         that comes meanwhile is kept for the next "event"
//     "actions": {"3": [ ... ]},          the items played when an action starts, by action code
//     "erase": {"1600": [3]},             actions that erase the unit's fault memory: once one has started,
//                                         the fault lists ("faults" items) of the actions named with it
//                                         are empty for the rest of the session
//     "firmware": {"rc": 0, "value": ""}  answer to the control unit's firmware value
//   }
//
// Without the key every identification succeeds with the demo VCI's identity.
#pragma once

#include "simulator/Simulador.h"

#include <QJsonObject>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvex::sim {

class ProcesoRuntime : public Proceso {
public:
    // Throws std::runtime_error naming the key when the scenario's "runtime" key is not valid.
    explicit ProcesoRuntime(const Escenario& escenario);

    bool atender(const std::string& trama, std::vector<Salida>& salidas) override;
    std::optional<Instante> proximoEnvio() const override;
    void enviarProgramado(Instante ahora, std::vector<Salida>& salidas) override;
    // Whether a script item is a pause ({"pauseMs": n} read as an empty verb and the time).
    static bool esPausa(const std::vector<std::string>& item);
    // A list of script items (as "connection" holds them) as the lines they are sent as; an empty line
    // waits for an event. Throws std::runtime_error naming `donde` for a malformed one.
    static std::vector<std::vector<std::string>> leerGuion(const QJsonValue& v, const QString& donde);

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
    // Sends the items of the running script up to the next wait for an event.
    void continuarGuion(std::vector<Salida>& salidas);

    std::vector<Identificacion> identificaciones_{Identificacion{}};
    size_t siguiente_ = 0;
    int32_t rcVin_ = 0;
    std::string vin_;
    int32_t rcEcu_ = 0;
    std::vector<int32_t> direcciones_;
    std::vector<int32_t> erroresEcu_;
    // An answer held until "RELEASE".
    std::vector<Salida> retenida_;
    int32_t rcSysconn_ = 0;
    std::vector<int32_t> enlaces_{0};
    size_t siguienteEnlace_ = 0;
    // Items as the lines they are sent as; an empty item waits for an event.
    using Guion = std::vector<std::vector<std::string>>;
    std::vector<Guion> conexiones_;
    size_t siguienteConexion_ = 0;
    std::map<int32_t, Guion> acciones_;
    // The scripts of the actions an erase empties, with empty fault lists; by erasing action code.
    std::map<int32_t, std::vector<int32_t>> borrados_;
    std::map<int32_t, Guion> accionesBorradas_;
    std::set<int32_t> memoriaBorrada_;
    Guion guion_;
    size_t posicion_ = 0;
    // When a pause of the running script ends.
    std::optional<Instante> pausa_;
    // Events that came during a pause, for the script's next waits.
    int32_t eventosPendientes_ = 0;
    int32_t rcFirmware_ = 0;
    std::string firmware_;
};

} // namespace korvex::sim
