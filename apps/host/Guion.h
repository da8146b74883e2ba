// The script mode of korvex-host: JSON steps that call members by name and check the HRESULT, the
// result's variant type and value, the control's log lines written by the call, and the events raised.
//
// {"log": "<installation>/Log Files/korvexTruck.txt",
//  "steps": [
//    {"call": "closeKorvexTruck", "kind": "method", "args": [1, "text", {"vt": "VT_BOOL", "value": true}],
//     "expect": {"hresult": "S_OK", "vt": "VT_I1", "value": -2,
//                "log": ["INFO --> closeKorvexTruck: function starts", ...], "ms": [15000, 17000]},
//     "during": {"call": "freeKorvexTruck", "expect": {"hresult": "S_OK", "vt": "VT_UI1", "value": 1}}},
//        ("during": a call made from a timer while the step's call pumps messages; its log block is
//        part of the step's "log")
//    {"input": "click" | "dblclick" | "activate" | "deactivate" | "key", "text": "a", "expect": {"log": []}},
//    {"input": "key", "key": 16777275, "modifiers": ["alt" | "shift" | "ctrl" | "keypad"]} (a Qt key),
//    {"writeback": "OnKeyPress", "argument": "Key", "value": 0},   (the sink writes the value, an argument
//        as in "args", into that by-reference argument whenever the event fires; without "value" it stops;
//        "expect": {"error": "..."} for a refused event or argument)
//    {"sink": "connect" | "disconnect"},
//    {"control": "new"},   (releases the control and creates a new one from the same library)
//    {"pause": 1100},      (lets real time pass, in milliseconds, with the event loop running)
//    {"events": ["201 OnActivate()", ...]}]}
//
// "log" lines are compared whole, without the date and time stamp and without empty lines; "ms" bounds
// the milliseconds the call took on the process's monotonic clock; "events" compares the events raised
// since the last such step (paint events left out).
#pragma once

#include <QJsonObject>
#include <QString>
#include <QTextStream>

namespace korvex::host {

class VentanaHost;

struct ResultadoGuion {
    int pasados = 0;
    int fallidos = 0;
    QString error; // the script could not be read
};

ResultadoGuion ejecutarGuion(const QString& fichero, VentanaHost& ventana, QTextStream& salida);

} // namespace korvex::host
