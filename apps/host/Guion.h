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
//        (an event sent to the control's own widget, as the host toolkit gives it to the control)
//    {"input": "key", "key": 16777275, "modifiers": ["alt" | "shift" | "ctrl" | "keypad"]} (a Qt key),
//    {"writeback": "OnKeyPress", "argument": "Key", "value": 0},   (the sink writes the value, an argument
//        as in "args", into that by-reference argument whenever the event fires; without "value" it stops;
//        "expect": {"error": "..."} for a refused event or argument)
//    {"sink": "connect" | "disconnect"},
//    {"control": "new"},   (releases the control and creates a new one from the same library)
//    {"pause": 1100},      (lets real time pass, in milliseconds, with the event loop running; a modal
//        panel the control opens meanwhile does not hold the script: the next step runs inside its wait,
//        as a user's next click would)
//    {"events": ["201 OnActivate()", ...]}]}   (the events since the last such step, compared whole, without
//        "208 OnPaint()" and "215 OnPleaseProcessMessages()", which come as often as time allows)
//
// Steps on the control's widgets, as a mechanic works the window. PATH is a dotted path of objectNames
// ("Panel_Buttons.RoundButton_Continue"): the first name anywhere in the control, each further name
// anywhere under the one before; of several widgets of one name the nearest (fewest levels down) is
// meant, and that one must be the only one so near.
//    {"click": PATH}, {"dblclick": PATH}   (a real mouse click at the widget's centre, through the host
//        window, so the widget under the pointer gets it; refused, as a user could not do it, when the
//        widget's own Visible or Enabled flag or one of a parent's is off, when its centre lies outside a
//        parent, or when another widget covers it)
//    {"click": PATH, "at": [x, y]}   (the same at a point of the widget, in its own coordinates: a row of
//        a grid; refused when the point lies outside the widget)
//    {"drag": PATH, "from": [x, y], "by": [dx, dy], "hold": 120}   (a press at a point of the widget,
//        held for "hold" milliseconds of real time, a move by the offset in small steps, the release)
//    {"hover": PATH, "at": [x, y]}   (the pointer moved onto a point of the widget and left there, no
//        button held; the window system's pointer too)
//    {"holdLock": NAME}, {"releaseLock": NAME}   (a second program takes one of the named locks the
//        workflow's programs share, as another program of the workshop would, and keeps it until released
//        or the script ends)
//    {"key": "F12", "on": PATH}   (a key, with modifiers as "Alt+F9", "Shift+Tab"; pressed and released
//        through the host window, so the host's manageKey sees it; with "on" the widget gets the focus
//        first, refused as a click is; without it the key goes to the widget with the focus)
//    {"type": "text", "on": PATH}   (the text, one key per character)
//    {"check": PATH, "text": "...", "visible": true, "enabled": false, "geometry": [left, top, width, height],
//     "properties": {"FunctionCaption": "F11"}, "rows": 2, "cells": [["a", "b"], ["c", "d"]]}
//        (what the widget shows: its text (Caption, text, plainText, currentText or title, the first
//        it has); its own Visible and Enabled flags, whatever its parents; properties by name; a grid's
//        data rows and the text of each of their cells, compared whole)
//    {"screen": "INICIAL", "frame": ""}   (the screen the form shows, kept in its property "screen", and the
//        objectName of the frame shown in Panel_Work, empty when none)
//    {"resize": [800, 600]}   (the host window's size, once the window system has applied it)
//    {"waitFor": {"check": ...} or {"screen": ...}, "ms": 5000}   (repeats the check with the event loop
//        running until it passes; fails with the last mismatch after the bound, default 5000 ms; like a
//        pause, inside the wait of a panel opened meanwhile)
//    {"waitFor": {"answered": true}, "ms": 5000}   (as above, until every queued answer has been given: a
//        flow of modal panels and dialogs answered to its end)
//    {"screenshot": "NAME"}   (writes the host window, with a popup menu of the control open over it, to
//        <screens folder>/NAME.png (NAME may be "FOLDER/NAME") and prints "screenshot NAME.png WxH
//        colours=N"; a picture of one colour fails the step)
//    {"answer": {"waitFor": PATH, "check": {...}, "screenshot": "NAME", "click": PATH, "ms": 5000}}   (queued
//        before a step that blocks in a modal panel: while later steps run, as soon as the widget PATH waits
//        for can be reached the optional check (as a "check" step) and screenshot are made and the click
//        given, from inside the
//        panel's wait; not answered within the bound, default 5000 ms, it fails the step then running;
//        the script ends there with that failure, since the wait it was to end may never return; with
//        "afterMs": N the check, screenshot and click wait N ms more once PATH can be reached, so a
//        panel that moves on its own (a progress bar) is taken under way)
//    {"answer": {"waitFor": PATH, "type": "TEXT", "key": "Return"}}   (as above, for a file or folder
//        dialog: TEXT typed into the field PATH once its window has been activated and the field has the
//        keyboard focus, then the dialog takes it as its Open button does; with a "key" named, or a field
//        outside such a dialog, that key (Return unless named) is pressed there)
// The print steps ("hostPrint", "pdf", "image") are documented in PasosImpresion.h.
// Any step may carry "fails": "message": it passes only when it fails with exactly that message (a
// refused click: "refused: Panel_X (a parent of Button_Y) is hidden").
//
// The steps run one at a time from the event loop: when a click or key opens a modal panel, whose wait
// runs an event loop of its own, the next steps run inside that wait, as a user's next clicks do.
//
// "log" lines are compared whole, without the date and time stamp and without empty lines; "ms" bounds
// the milliseconds the call took on the process's monotonic clock; "events" compares the events raised
// since the last such step (paint events left out).
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <QDeadlineTimer>
#include <memory>
#include <optional>

namespace korvex::host {

class VentanaHost;
class PasosImpresion;
class PasosPantalla;

struct ResultadoGuion {
    int pasados = 0;
    int fallidos = 0;
    QString error; // the script could not be read
    // An answer ran out of time while a step was under way: the modal wait it was to end may never return,
    // so the script ends there and the host leaves without unwinding the step.
    bool atascado = false;
};

// Runs a script's steps from the event loop; `terminado` is called once, after the last step (or at once
// when the script cannot be read). Screenshots go to `carpetaCapturas`.
class EjecutorGuion : public QObject {
    Q_OBJECT
public:
    EjecutorGuion(VentanaHost& ventana, QTextStream& salida, QString carpetaCapturas,
                  std::function<void(const ResultadoGuion&)> terminado);
    ~EjecutorGuion() override;

    void empezar(const QString& fichero);

private:
    void siguiente();
    void vigilarEspera();
    void vigilarRespuestas();
    void ejecutarPaso(const QJsonObject& paso, QStringList* fallos, QString* descripcion, std::function<void()>* entrega);
    void terminarPaso(int n, const QJsonObject& paso, QStringList fallos, const QString& descripcion,
                      const std::function<void()>& entrega);
    void vigilarPausa();

    VentanaHost& ventana_;
    QTextStream& salida_;
    std::unique_ptr<PasosImpresion> impresion_;
    std::unique_ptr<PasosPantalla> pantalla_;
    std::function<void(const ResultadoGuion&)> terminado_;
    QJsonArray pasos_;
    QString log_;
    qsizetype indice_ = 0;
    // While a click or key is delivered: the event-loop level it started at (-1 otherwise), and the timer
    // that notices a wait's loop running inside the delivery.
    int nivelEntrega_ = -1;
    // Steps (and their deliveries) under way: an answer that runs out of time inside one ends the script.
    int pasosEnCurso_ = 0;
    QTimer vigia_;
    ResultadoGuion resultado_;
    // Queued answers to modal panels, tried every 10 ms (also inside a panel's wait), and the failures of
    // answers that ran out of time, reported with the step that was running.
    struct Respuesta {
        QJsonObject paso;
        qint64 limite;
        qint64 visto = 0; // when PATH was first reachable (0: not yet), for "afterMs"
        bool activada = false; // a typing answer has asked for its field's window to be activated
    };
    std::vector<Respuesta> respuestas_;
    QStringList fallosRespuestas_;
    QTimer vigiaRespuestas_;
    // A pause or waitFor under way: polled every 10 ms from whatever event loop runs, so that a modal
    // panel opened meanwhile (its wait runs a loop of its own) lets the next steps run and answer it.
    struct Pausa {
        int n;
        QJsonObject paso;
        QDeadlineTimer fin;
    };
    std::optional<Pausa> pausa_;
    QTimer vigiaPausa_;
};

} // namespace korvex::host
