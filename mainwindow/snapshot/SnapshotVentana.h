// The recording tools of the main window while a system is connected on the runtime road: the time
// profile handed to the host from the live-values screen, and the snapshot panel (Play/Pause, Stop,
// Reset) that drives the runtime's snapshot recording, shows its state and is dragged by the mouse.
#pragma once

#include "controls/buttons/Unit_RoundButton.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

class QWidget;

namespace korvex {

class TVentanaPrincipal;

// The session engine's snapshot operations the panel uses. By default the session facade's; tests put a
// recording one in its place.
class IMotorSnapshot {
public:
    virtual ~IMotorSnapshot() = default;
    virtual void sendCommandSnapshot(int32_t command) = 0;
    virtual void sendCommandSnapshotNewFile(int32_t command, const QByteArray& path, const QByteArray& header) = 0;
    virtual void setNuevoFicheroSnapshot(bool nuevo) = 0;
    virtual QByteArray getNombreFicheroSnapshot() = 0;
    virtual void setRutaRtComAvanzado(const QString& ruta) = 0;
    virtual QString getRutaRtComAvanzado() = 0;
};
using IMotorSnapshotPtr = std::shared_ptr<IMotorSnapshot>;

class TSnapshotVentana : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervaloArrastre = 50;
    // Snapshot commands of the runtime.
    enum TComando : int32_t { cmdInicio = 0, cmdContinuar = 1, cmdPausa = 2, cmdReset = 3, cmdParar = 4 };

    // The window's tools, made on first use and wired to the panel's buttons, its mouse and the bar's
    // time-profile button.
    static TSnapshotVentana& de(TVentanaPrincipal& ventana);

    // --- Fields of the form.
    // (profileStart is the form's; configuracionSnapshot, 0 while recording and 1 while paused or
    // stopped, is the window's.)
    // The last recording was stopped; the next Play starts a new file (the flow state's field, which
    // the disconnection reset also sets).
    bool& RecordingStop;
    bool Capturing = false;
    QPoint MouseDownSpot;
    QPoint init;
    QTimer Timer_Get;

    // The engine (null gives the session facade's back).
    void setMotor(IMotorSnapshotPtr motor);
    IMotorSnapshot& motor();

    void RoundButton_TimeProfileClick();
    void habilitarPanelSnapshot();
    void setTextoSnapshot(int32_t configuraciones);
    void RoundButton_PlayPauseClick();
    void RoundButton_StopClick();
    void RoundButton_ResetClick();
    void Panel_SnapshotMouseDown(Qt::MouseButton boton, const QPoint& p);
    void Panel_SnapshotMouseMove(const QPoint& p);
    void Panel_SnapshotMouseUp();
    void Timer_GetTimer();

    // The path of a new advanced trace: "<installation>/Log Files/comtraces/" + the engine's snapshot
    // name made safe for a file + "_DDMMYY_HHMMSS" of `momento`. The name is cleaned of the characters a
    // file name may not hold; one still holding ".." is refused for "comtrace".
    static QString rutaNuevoFichero(const QString& instalacion, const QString& nombreSnapshot,
                                    const QDateTime& momento);
    // The state text of a setting: 0 and 1 "Mensaje_Grabando", 2 "Mensaje_EnPausa", 3
    // "Mensaje_Reseteando", 4 "Mensaje_Parar"; empty for any other.
    static QString claveTexto(int32_t configuraciones);

    QWidget* panel() const;
    // The Play/Pause button's glyph: "IconoPause" while recording, "IconoPlay" otherwise.
    void glifoPlayPause(bool pausa);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit TSnapshotVentana(TVentanaPrincipal& ventana);
    TRoundButton* boton(const char* nombre) const;
    void restaurarCursor();

    TVentanaPrincipal& v_;
    IMotorSnapshotPtr motor_;
    QImage iconoPlay_;
    QImage iconoPause_;
    bool cursorMovido_ = false;
};

} // namespace korvex
