/*
 * Turns clicks and mouse events of the main window into snapshot commands for the engine, panel
 * feedback and a time-profile event for the host. One object per window hangs under it as a Qt
 * child and installs itself as click handler of the buttons and event filter of the panel. Two
 * pieces of state decide what Play does: the window's configuracionSnapshot and RecordingStop,
 * which lives in the window's flow state and is shared by reference. Stop sets both, so the
 * following Play opens a new file, while a plain pause is resumed. Dragging runs from press
 * through a short timer to move and release.
 */
#include "mainwindow/snapshot/SnapshotVentana.h"

#include "mainwindow/developer/DeveloperVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "controls/buttons/Unit_RoundButton.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "engine/core/Unit_GestionDATA_COM.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/com/Variant.h"
#include "platform/forms/FormasVcl.h"
#include "screens/diagnosis/services/FramesImpresionVentana.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>

namespace korvex {

namespace {

// Answers an empty text while there is no settings object, so callers can pass the result on
// without a check.
QString mensajeSnapshot(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

// The session facade; while the engine is not started its operations do nothing and answer empty.
class TMotorSnapshotFachada : public IMotorSnapshot {
public:
    void sendCommandSnapshot(int32_t command) override
    {
        if (gestionDATA_COM())
            TFDiagDATA_COM::sendCommandSnapshot(command);
    }
    // Path and header go down as pointer and byte count, so the lengths are those of the encoded
    // bytes, not of characters.
    void sendCommandSnapshotNewFile(int32_t command, const QByteArray& path, const QByteArray& header) override
    {
        if (gestionDATA_COM())
            TFDiagDATA_COM::sendCommandSnapshotNewFile(command, path.constData(), static_cast<int32_t>(path.size()),
                                                       header.constData(), static_cast<int32_t>(header.size()));
    }
    void setNuevoFicheroSnapshot(bool nuevo) override
    {
        if (gestionDATA_COM())
            TFDiagDATA_COM::setNuevoFicheroSnapshot(nuevo);
    }
    // The empty answer without an engine is a valid input for rutaNuevoFichero, which then falls
    // back to "comtrace".
    QByteArray getNombreFicheroSnapshot() override
    {
        return gestionDATA_COM() ? TFDiagDATA_COM::getNombreFicheroSnapshot() : QByteArray();
    }
    void setRutaRtComAvanzado(const QString& ruta) override
    {
        if (gestionDATA_COM())
            TFDiagDATA_COM::setRutaRtComAvanzado(ruta);
    }
    QString getRutaRtComAvanzado() override
    {
        return gestionDATA_COM() ? TFDiagDATA_COM::getRutaRtComAvanzado().toString() : QString();
    }
};

} // namespace

// Finds the tools among the window's direct children; the empty name matches whatever the object
// is called. A new one registers itself by taking the window as parent, so the next call finds it
// and Qt deletes it with the window.
TSnapshotVentana& TSnapshotVentana::de(TVentanaPrincipal& ventana)
{
    auto* s = ventana.findChild<TSnapshotVentana*>(QString(), Qt::FindDirectChildrenOnly);
    return s ? *s : *new TSnapshotVentana(ventana);
}

// RecordingStop is bound to the field in ventana.flujo, not copied: a write on either side is seen
// at once on the other. Buttons the window does not have are skipped, and the rest still get their
// handlers.
TSnapshotVentana::TSnapshotVentana(TVentanaPrincipal& ventana)
    : QObject(&ventana), RecordingStop(ventana.flujo.RecordingStop), v_(ventana)
{
    setObjectName(QStringLiteral("SnapshotVentana"));
    Timer_Get.setObjectName(QStringLiteral("Timer_Get"));
    Timer_Get.setInterval(kIntervaloArrastre);
    // Single shot: one press gives at most one start of dragging, 50 ms after the button went
    // down.
    Timer_Get.setSingleShot(true);
    connect(&Timer_Get, &QTimer::timeout, this, [this] { Timer_GetTimer(); });
    if (TRoundButton* b = boton("RoundButton_PlayPause"))
        b->OnClick = [this](QObject*) { RoundButton_PlayPauseClick(); };
    if (TRoundButton* b = boton("RoundButton_Stop"))
        b->OnClick = [this](QObject*) { RoundButton_StopClick(); };
    if (TRoundButton* b = boton("RoundButton_Reset"))
        b->OnClick = [this](QObject*) { RoundButton_ResetClick(); };
    if (TImageButton* b = v_.botonera().boton(bTimeProfile))
        b->OnClick = [this](QObject*) { RoundButton_TimeProfileClick(); };
    // The panel's mouse events reach the drag methods through eventFilter, so the panel needs no
    // class of its own.
    if (QWidget* p = panel())
        p->installEventFilter(this);
    // The state text stands on a light face, in the panel's text font.
    if (auto* r = qobject_cast<TRoundPanel*>(v_.componente(QStringLiteral("RoundPanel_MensajeSnapshot")))) {
        r->setLightColor(vcl::clWhite);
        r->setDarkColor(0x00E6E6E6);
        r->setFont(forms::fuentePixeles(QStringLiteral("Arial"), 16, true));
    }
}

// Takes effect at the next motor() call; after a null that call builds the facade again.
void TSnapshotVentana::setMotor(IMotorSnapshotPtr motor)
{
    motor_ = std::move(motor);
}

// The engine is created on first use. Fetch it anew for each operation instead of keeping the
// reference, since setMotor can release the object behind it.
IMotorSnapshot& TSnapshotVentana::motor()
{
    if (!motor_)
        motor_ = std::make_shared<TMotorSnapshotFachada>();
    return *motor_;
}

QWidget* TSnapshotVentana::panel() const
{
    return v_.componente(QStringLiteral("Panel_Snapshot"));
}

TRoundButton* TSnapshotVentana::boton(const char* nombre) const
{
    return qobject_cast<TRoundButton*>(v_.componente(QLatin1String(nombre)));
}

// Each icon is fetched once and kept in a member. Without settings the member stays null and the
// next call tries again. The buttons get the address of the member, which stays valid as long as
// this object does.
void TSnapshotVentana::glifoPlayPause(bool pausa)
{
    QImage& icono = pausa ? iconoPause_ : iconoPlay_;
    if (icono.isNull())
        if (TConfiguracion* h = TConfiguracion::instancia())
            icono = h->obtenerBitmap(pausa ? QStringLiteral("IconoPause") : QStringLiteral("IconoPlay"));
    if (TRoundButton* b = boton("RoundButton_PlayPause")) {
        b->setGlyph(&icono);
        b->setGlyphDown(&icono);
    }
}

// --- Time profile.

void TSnapshotVentana::RoundButton_TimeProfileClick()
{
    TAXKorvex_Truck& f = v_.formulario();
    // The screen may not exist yet; the text is then empty, and the test below stops at it before
    // valores is used. Keep the text check first in that condition.
    auto* valores = v_.frameComo<IFrame_ConsultarValoresImpresion>(fConsultarValores);
    const QString texto = valores ? valores->obtenerValoresTimeProfile() : QString();
    if (!texto.isEmpty() && f.FEvents && valores->medidasGraficables()) {
        // Set before the event is raised, so a host handler that looks at the flag already finds
        // it true.
        f.profileStart = true;
        Variant v = Variant::bstr(texto);
        f.FEvents->OnTimeProfileStart(v);
        return;
    }
    // Reached when there is no text, no event sink or nothing that can be plotted; all three give
    // the same message.
    v_.mostrarMensajeInformacion(mensajeSnapshot(QStringLiteral("Mensaje_NoGraficadas")), false);
}

// --- The panel and its state text.

void TSnapshotVentana::habilitarPanelSnapshot()
{
    // Shows the panel centred at the bottom of the work area and resets it for a fresh recording.
    // The engine gets no command from here.
    QWidget* p = panel();
    if (!p)
        return;
    forms::setVisiblePropio(p, true);
    forms::BringToFront(p);
    // The work area starts below the information panel, so its height is added. With a form 1000
    // wide, a panel of 300 by 80, an information height of 60 and a work height of 600, the panel
    // lands at (350, 580).
    const int altoInfo = v_.componente(QStringLiteral("Panel_Information"))->height();
    p->move((v_.formulario().width() - p->width()) / 2, altoInfo + v_.panelWork()->height() - p->height());
    setTextoSnapshot(0);
    RecordingStop = false;
}

// The numbers run parallel to TComando, where starting and continuing both mean recording. They
// are not the values of configuracionSnapshot, where 1 stands for paused or stopped.
QString TSnapshotVentana::claveTexto(int32_t configuraciones)
{
    switch (configuraciones) {
    case 0:
    case 1: return QStringLiteral("Mensaje_Grabando");
    case 2: return QStringLiteral("Mensaje_EnPausa");
    case 3: return QStringLiteral("Mensaje_Reseteando");
    case 4: return QStringLiteral("Mensaje_Parar");
    default: return {};
    }
}

void TSnapshotVentana::setTextoSnapshot(int32_t configuraciones)
{
    auto* r = qobject_cast<TRoundPanel*>(v_.componente(QStringLiteral("RoundPanel_MensajeSnapshot")));
    if (!r)
        return;
    const QString clave = claveTexto(configuraciones);
    const QString texto = clave.isEmpty() ? QString() : mensajeSnapshot(clave);
    // The caption is cut to the width inside the margins: 200 with margins of 8 leaves 184. A
    // panel narrower than its margins gives a negative number, which is raised to 0 below.
    const int ancho = r->width() - r->InnerMargins().Left() - r->InnerMargins().Right();
    r->setCaption(TUtilsTexto::recortarTextoAncho(r->font(), std::max(0, ancho), texto));
    // Paints at once instead of waiting for the event loop, so the new state shows even if work
    // follows directly.
    r->repaint();
}

// --- Buttons.

QString TSnapshotVentana::rutaNuevoFichero(const QString& instalacion, const QString& nombreSnapshot,
                                           const QDateTime& momento)
{
    // Cleaning comes before the tests, because a name made up of blanks becomes empty only once it
    // is trimmed.
    QString nombre = TUtils::limpiarNombreFichero(nombreSnapshot, QStringLiteral("_")).trimmed();
    if (nombre.isEmpty() || nombre.contains(QStringLiteral("..")))
        nombre = QStringLiteral("comtrace");
    // The time keeps files with the same snapshot name apart, to the second: "truck" at 14:07:09
    // ends in "_140709". No extension is added here.
    nombre += QLatin1Char('_') + momento.toString(QStringLiteral("ddMMyy")) + QLatin1Char('_') +
              momento.toString(QStringLiteral("HHmmss"));
    // An absolute, cleaned folder without a trailing slash, hence the slash added in the next
    // step. A relative installation path is resolved against the current directory.
    const QString carpeta = QDir::cleanPath(QDir(instalacion).absoluteFilePath(QStringLiteral("Log Files/comtraces")));
    return carpeta + QLatin1Char('/') + nombre;
}

// One button with three outcomes: pause when recording, new file when the last recording was
// stopped, resume when it was merely paused.
void TSnapshotVentana::RoundButton_PlayPauseClick()
{
    // Any setting other than 1 counts as recording, so the click pauses.
    if (v_.getConfiguracionSnapshot() != 1) {
        glifoPlayPause(false);
        v_.setConfiguracionSnapshot(1);
        motor().sendCommandSnapshot(cmdPausa);
        return;
    }
    if (RecordingStop) {
        TConfiguracion* h = TConfiguracion::instancia();
        const QString ruta = rutaNuevoFichero(h ? h->getPath() : QString(),
                                              QString::fromLatin1(motor().getNombreFicheroSnapshot()),
                                              Clock::current()->now());
        // The folder is made before the engine is told about the file inside it.
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        motor().setRutaRtComAvanzado(ruta);
        // The name of the log's own trace goes along as the header bytes; without a log the header
        // is empty and the recording still starts.
        const TGestionLogPtr log = gestionLog();
        motor().sendCommandSnapshotNewFile(cmdInicio, ruta.toUtf8(), log ? log->getNombreRTCom().toUtf8() : QByteArray());
        setTextoSnapshot(0);
        if (log)
            log->escribirComentario(QStringLiteral("SNAPSHOT INICIADO--> COMMAND=0"));
        // Takes back the new-file mark that the Stop button set in the engine.
        motor().setNuevoFicheroSnapshot(false);
        glifoPlayPause(true);
        v_.setConfiguracionSnapshot(0);
        // From here the next pause and Play resume this file instead of opening another.
        RecordingStop = false;
        return;
    }
    glifoPlayPause(true);
    v_.setConfiguracionSnapshot(0);
    motor().sendCommandSnapshot(cmdContinuar);
}

// Leaves the state that sends the next Play to its new-file branch: setting 1 together with
// RecordingStop. The advanced trace is saved last, after the engine has been told to stop.
void TSnapshotVentana::RoundButton_StopClick()
{
    motor().sendCommandSnapshot(cmdParar);
    glifoPlayPause(false);
    v_.setConfiguracionSnapshot(1);
    motor().setNuevoFicheroSnapshot(true);
    RecordingStop = true;
    TDeveloperVentana::de(v_).guardarRTComAvanzado();
}

// Asks first; a refusal sends nothing. Glyph, setting and RecordingStop stay as they are, so a
// reset does not change what the next Play does.
void TSnapshotVentana::RoundButton_ResetClick()
{
    if (v_.mostrarMensajeInformativo(mensajeSnapshot(QStringLiteral("Etiqueta_Informacion")),
                                     mensajeSnapshot(QStringLiteral("Mensaje_ResetRTComAvanzado")),
                                     mensajeSnapshot(QStringLiteral("Mensaje_Aceptar")),
                                     mensajeSnapshot(QStringLiteral("Mensaje_Cancelar"))))
        motor().sendCommandSnapshot(cmdReset);
}

// --- Dragging.

void TSnapshotVentana::Panel_SnapshotMouseDown(Qt::MouseButton boton, const QPoint& p)
{
    // Cleared for every button, so a press with another button also ends the capturing state; the
    // left one alone arms the timer.
    Capturing = false;
    if (boton != Qt::LeftButton)
        return;
    // The spot is in the panel's own coordinates, the basis of the arithmetic in
    // Panel_SnapshotMouseMove.
    MouseDownSpot = p;
    if (QWidget* w = panel())
        init = w->pos();
    Timer_Get.start();
}

void TSnapshotVentana::Timer_GetTimer()
{
    Capturing = true;
    Timer_Get.stop();
    // Qt stacks override cursors, so each one set must be restored once. The flag keeps the pair
    // balanced.
    if (!cursorMovido_) {
        QApplication::setOverrideCursor(Qt::SizeAllCursor);
        cursorMovido_ = true;
    }
}

void TSnapshotVentana::Panel_SnapshotMouseMove(const QPoint& p)
{
    QWidget* w = panel();
    if (!w)
        return;
    if (Capturing) {
        // Both points are relative to the panel, which moves along, so the grabbed spot returns
        // under the pointer and offsets do not add up. Grabbed at (10, 5) with the pointer now at
        // (14, 3), the panel moves 4 right and 2 up.
        w->move(w->x() - (MouseDownSpot.x() - p.x()), w->y() - (MouseDownSpot.y() - p.y()));
        return;
    }
    // Leaving the panel before the time is up cancels the pending drag. The borders themselves, x
    // equal to the width for example, still count as inside.
    if (Timer_Get.isActive() && (p.x() < 0 || p.x() > w->width() || p.y() < 0 || p.y() > w->height()))
        Timer_Get.stop();
}

void TSnapshotVentana::restaurarCursor()
{
    if (cursorMovido_) {
        QApplication::restoreOverrideCursor();
        cursorMovido_ = false;
    }
}

void TSnapshotVentana::Panel_SnapshotMouseUp()
{
    // A release before the timer fired ends the press: no drag starts afterwards.
    Timer_Get.stop();
    // A short press changed no cursor and moved nothing, so there is nothing to undo.
    if (!Capturing)
        return;
    restaurarCursor();
    Capturing = false;
}

bool TSnapshotVentana::eventFilter(QObject* objeto, QEvent* evento)
{
    // Handled events return true and go no further, so the panel's own mouse handling does not run
    // for them. Everything else takes the default path.
    if (objeto == panel()) {
        switch (evento->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(evento);
            Panel_SnapshotMouseDown(m->button(), m->position().toPoint());
            return true;
        }
        case QEvent::MouseMove:
            Panel_SnapshotMouseMove(static_cast<QMouseEvent*>(evento)->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            Panel_SnapshotMouseUp();
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace korvex
