// A scenario of the simulated VCI, read from a JSON file:
//
//   {
//     "port": "USB",                      port-table entry the simulator takes ("USB" or 0..255)
//     "reference": "x1Korvex1",           the installation's reference database the names below are
//                                         looked up in (read only when the scenario names something)
//     "units": ["Engine control"],        the simulated vehicle's control units, by their name in the
//                                         reference data
//     "setup": "ok",                      answer to the set-up request 12 00: "ok" (00 12 00), "busy"
//                                         ("MF"), "refused" (00 12 01), "silence"; or a list of them,
//                                         one per set-up request, the last one repeating
//     "tester": "TOK",                    text answered to the tester frame "T"; null: no answer
//     "echo": false,                      frames nothing else answers go back unchanged
//     "replies": [                        the scripted table, tried in order before anything else
//       { "channel": 0,                   channel byte of the request (0..255)
//         "request": "VOLT",              text after the channel byte ...
//         "match": "exact",               ... compared whole ("exact") or as a prefix ("prefix")
//         "requestHex": "12 00",          or the whole frame in hexadecimal (instead of channel/request)
//         "times": 1,                     how often the entry answers (default: always)
//         "mode": "reply",                "reply", or a failure: "silence", "mute" (from this request on
//                                         nothing is answered, the tester frame neither, until the next
//                                         set-up request 12 00), "busy" (answers "MF"),
//                                         "unplug" (the line goes away in the middle of the first reply
//                                         frame), "corrupt" (a damaged frame before the reply)
//         "corrupt": "escape",            the damage: "escape" (a bad SLIP escape), "overlong" (a frame
//                                         beyond the longest the control takes), "random" (line noise)
//         "reply": ["OK", {"text": "V01", "channel": 0}, {"hex": "00 56 0C 35"}, {"delayMs": 100}],
//                                         frames sent in order (a plain text goes on the request's
//                                         channel); a delay holds back what follows
//         "then": "end" }                 the scenario ends after this answer; "pass": the request then
//                                         goes on to the vehicle, which answers it as it would without
//                                         the entry (a fault injected before the vehicle's own answer)
//     ]
//   }
//
// Request texts and reply texts may name reference data, replaced when the scenario is read:
//   ${unit:NAME}       the system reference of the control unit NAME
//   ${message:IDENT}   the id of the message with the identifier IDENT
// with ":W" after the name (1 to 9) the number is left-padded with zeros to W digits. A name the
// reference data does not hold is an error.
//
// Later processes of the simulated vehicle add their own keys; a key nobody reads is an error, so that
// a misspelt key does not go unnoticed.
#pragma once

#include "simulator/DatosReferencia.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvex::sim {

// One thing the simulator sends or does, in order.
struct Salida {
    enum class Tipo {
        Trama,       // one frame (bytes: the whole frame, channel byte first)
        Retardo,     // what follows waits ms
        Corrupta,    // a damaged frame of kind `corrupcion`
        Desenchufar, // the line goes away in the middle of the frame in bytes (or of a frame begun)
        Terminar,    // the scenario ends
    };
    Tipo tipo = Tipo::Trama;
    std::string bytes;
    int32_t ms = 0;
    std::string corrupcion;
};

struct EntradaGuion {
    // Either a whole frame, or a channel byte and a text.
    std::optional<std::string> tramaExacta;
    uint8_t canal = 0;
    std::string peticion;
    bool prefijo = false;
    int32_t veces = -1; // -1: always
    std::string modo = "reply";
    std::string corrupcion;
    std::vector<Salida> respuesta;
    bool terminar = false;
    bool pasar = false;
};

// The reference data of a database file of the installation, read when a scenario first names
// something; throws std::runtime_error when it cannot be read.
using FuenteReferencia = std::function<const DatosReferencia&(const QString& base)>;

class Escenario {
public:
    // Throws std::runtime_error with the reason (and the key) when the text is not a valid scenario. A
    // scenario that names reference data needs `referencia`.
    static Escenario leer(const QByteArray& json, const FuenteReferencia& referencia = {});
    static Escenario leerFichero(const QString& fichero, const FuenteReferencia& referencia = {});

    std::string puerto = "USB";
    std::vector<std::string> preparacion{"ok"};
    std::optional<std::string> tester = std::string("TOK");
    bool eco = false;
    std::vector<EntradaGuion> guion;
    QString baseReferencia = QLatin1String(DatosReferencia::kBaseReferencia);
    std::vector<UnidadControl> unidades;
    // The whole document, for the processes that read keys of their own.
    QJsonObject documento;
};

// "00 12 00" -> the bytes; blanks between the pairs are optional. Throws std::runtime_error.
std::string deHex(const QString& texto);
// The bytes as upper-case pairs separated by blanks.
std::string aHex(const std::string& bytes);

} // namespace korvex::sim
