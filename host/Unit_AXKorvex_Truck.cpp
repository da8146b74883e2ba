/*
 * Implements the ActiveX form control: the host calls automation methods that answer with an
 * HRESULT and a Variant, and hears of form events through its sink. Session calls run through
 * marco, which checks the thread and the freed state and then lets a TMarcoMetodo run the work
 * over the shared estado_; the plain form properties bypass it. Initialize must come before form
 * events are passed on, startKorvexTruck before openKorvexTruck can show a screen, and
 * freeKorvexTruck ends the control's use. estado_ carries the start code, the visible flag and the
 * VCI lock from one call to the next.
 */
#include "host/Unit_AXKorvex_Truck.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/wait/GestionEspera.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "mainwindow/services/CreacionVentana.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "host/adapter/CalculosVCI.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/GestionEspera.h"
#include "foundation/utils/Unit_Utils.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "host/print/ReenvioImpresion.h"
#include "host/print/Unit_GestionImpresion.h"
#include "mainwindow/services/FramesHost.h"
#include "techinfo/services/InformacionTecnicaImpresion.h"
#include "host/startup/InicioSesion.h"
#include "host/remote/ControlRemoto.h"
#include "host/remote/TeclasHost.h"
#include "mainwindow/services/VentanaPrincipal.h"
#include "platform/forms/PinturaCubierta.h"
#include "platform/namedlock/NamedLock.h"
#include "platform/procprobe/ProgramWindowProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

namespace korvex {

namespace {

// Gives a reference to the slot itself, so the constructor and destructor can write it. As a
// function-local static it is set up on first use and depends on no initialisation order between
// source files.
TAXKorvex_Truck*& instancia()
{
    static TAXKorvex_Truck* i = nullptr;
    return i;
}

// The RGB value of a TColor; system colours take the palette's current value.
QColor colorQt(uint32_t color)
{
    // A high byte of 0xFF marks a system colour and the low byte is its index: 0xFF00000F gives
    // index 15, the palette's button colour. An index without a case of its own takes the window
    // colour.
    if ((color & 0xFF000000u) == 0xFF000000u) {
        const QPalette p = QApplication::palette();
        switch (color & 0xFFu) {
        case 5: return p.color(QPalette::Base);         // clWindow
        case 15: return p.color(QPalette::Button);      // clBtnFace
        case 8: return p.color(QPalette::Text);         // clWindowText
        case 20: return p.color(QPalette::Light);       // cl3DLight
        default: return p.color(QPalette::Window);
        }
    }
    // A TColor holds red in its lowest byte and blue in its third, the reverse of the usual RGB
    // order: 0x00FF8000 becomes red 0, green 128, blue 255.
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

} // namespace

// Null before a control is built and after the registered one is destroyed. If two controls exist,
// the one built last is returned.
TAXKorvex_Truck* AXKorvex_Truck()
{
    return instancia();
}

// hilo_ records the thread that builds the control, because automation calls are accepted on the
// creator's thread alone. The VCI lock object is created here but not taken.
TAXKorvex_Truck::TAXKorvex_Truck(QWidget* parent)
    : QWidget(parent), hilo_(std::this_thread::get_id()),
      mutexVCI_(std::make_unique<platform::NamedLock>(TMarcoMetodo::kNombreMutex))
{
    setObjectName(QStringLiteral("AXKorvex_Truck"));
    // The ground in the form's colour is painted by paintEvent, where the window's panels leave it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // A borrowed pointer: mutexVCI_ owns the lock and must stay in place for as long as estado_ is
    // used.
    estado_.mutexVCI = mutexVCI_.get();
    // Until a session installs its log: the installation folder the host gave last, or the process's
    // current folder while it has given none (the log of a control whose installation path is empty).
    estado_.logSinSesion = std::make_shared<TFicheroLog>(std::function<QString()>([this] {
        // Worked out each time this function runs, so a folder that startKorvexTruck stores later
        // counts from then on.
        return pathSinSesion_.isEmpty() ? QDir::currentPath() + QLatin1Char('/') : pathSinSesion_;
    }));
    // Registered before the window is built, so AXKorvex_Truck() already answers with this control
    // while crearVentanaEnFormulario runs.
    instancia() = this;
    aplicarColor();
    // The main window builds itself on the form when its library is linked into the control.
    crearVentanaEnFormulario(this);
}

TAXKorvex_Truck::~TAXKorvex_Truck()
{
    // OnDestroy goes out first, while the control is still registered and its members are alive. A
    // control that was never initialized says nothing.
    if (inicializado_)
        AXKorvex_TruckDestroy();
    // A control built later may have taken the slot; clearing it without this test would
    // unregister that one.
    if (instancia() == this)
        instancia() = nullptr;
    // qApp is null once the application object is gone, which can happen before the last widget is
    // destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

void TAXKorvex_Truck::Initialize()
{
    // A second call changes nothing. Otherwise it would set checkStart back to 0 under a running
    // session.
    if (inicializado_)
        return;
    // The form's handlers fire from here on (event(), the mouse, key and paint handlers).
    inicializado_ = true;
    estado_.checkStart = 0;
    fuentePopUp = QFont(QStringLiteral("Arial"));
    fuentePopUp.setPointSizeF(12);
    profileStart = false;
    estado_.ocultarError = false;
    // The filter goes on the whole application because key events go straight to the focused
    // child, not to the form. eventFilter then narrows them down to this form's own children.
    qApp->installEventFilter(this);
}

void TAXKorvex_Truck::EventSinkChanged(IAXKorvex_TruckEventsPtr eventSink)
{
    FEvents = std::move(eventSink);
    // The form was created before any sink could be connected: the first sink learns of it now.
    if (FEvents && inicializado_ && !creadoAvisado_) {
        // Set before the notice, so a handler that changes the sink again does not cause a second
        // OnCreate. The notice goes out once per control; a sink connected later gets none.
        creadoAvisado_ = true;
        AXKorvex_TruckCreate();
    }
}

// The control offers no property pages, so the callback is not called.
void TAXKorvex_Truck::DefinePropertyPages(const std::function<void(const com::Guid&)>&) {}

// --- Form events.

void TAXKorvex_Truck::AXKorvex_TruckActivate()
{
    // While no sink is connected the event is dropped, not queued. The other form handlers below
    // do the same.
    if (FEvents)
        FEvents->OnActivate();
}

void TAXKorvex_Truck::AXKorvex_TruckClick()
{
    if (FEvents)
        FEvents->OnClick();
}

void TAXKorvex_Truck::AXKorvex_TruckCreate()
{
    if (FEvents)
        FEvents->OnCreate();
}

void TAXKorvex_Truck::AXKorvex_TruckDblClick()
{
    if (FEvents)
        FEvents->OnDblClick();
}

void TAXKorvex_Truck::AXKorvex_TruckDeactivate()
{
    if (FEvents)
        FEvents->OnDeactivate();
}

void TAXKorvex_Truck::AXKorvex_TruckDestroy()
{
    if (FEvents)
        FEvents->OnDestroy();
}

int16_t TAXKorvex_Truck::AXKorvex_TruckKeyPress(int16_t key)
{
    // The sink may change the key through its argument, and filtrarTecla acts on what comes back:
    // the same value lets the event go on, 0 swallows it, another value replaces it. With no sink
    // the key returns unchanged.
    if (FEvents)
        FEvents->OnKeyPress(key);
    return key;
}

void TAXKorvex_Truck::AXKorvex_TruckPaint()
{
    if (FEvents)
        FEvents->OnPaint();
}

bool TAXKorvex_Truck::event(QEvent* e)
{
    // Activation changes that arrive before Initialize are not reported to the host. The base
    // class handles the event in either case, so the notice does not consume it.
    if (inicializado_) {
        if (e->type() == QEvent::WindowActivate)
            AXKorvex_TruckActivate();
        else if (e->type() == QEvent::WindowDeactivate)
            AXKorvex_TruckDeactivate();
    }
    return QWidget::event(e);
}

void TAXKorvex_Truck::paintEvent(QPaintEvent* e)
{
    {
        // The painter lives in its own block so that it has ended before the base class and the
        // host's OnPaint handler run; a widget must not have two active painters at once.
        QPainter p(this);
        // With WA_OpaquePaintEvent set Qt does not erase the background, so whatever area the
        // opaque children leave free has to be filled here or it would keep old pixels.
        for (const QRect& r : forms::regionSinHijosOpacos(*this, e->region()))
            p.fillRect(r, palette().brush(backgroundRole()));
    }
    QWidget::paintEvent(e);
    if (inicializado_)
        AXKorvex_TruckPaint();
}

void TAXKorvex_Truck::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    // The release that ends a double click is no click of its own.
    const bool trasDoble = trasDobleClic_;
    // Qt sends press, release, double click, release. The first release gives OnClick, the double
    // click gives OnDblClick and sets the flag, and the second release finds it set and stays
    // silent. Clearing it here lets the next single click count again.
    trasDobleClic_ = false;
    // A left button let go outside the form's rectangle counts as a cancelled click.
    if (inicializado_ && !trasDoble && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        AXKorvex_TruckClick();
}

void TAXKorvex_Truck::mouseDoubleClickEvent(QMouseEvent* e)
{
    QWidget::mouseDoubleClickEvent(e);
    if (inicializado_ && e->button() == Qt::LeftButton) {
        // Set before the host is told, so a release delivered while its handler is still running
        // finds the flag in place.
        trasDobleClic_ = true;
        AXKorvex_TruckDblClick();
    }
}

void TAXKorvex_Truck::keyPressEvent(QKeyEvent* e)
{
    // Keys that reach the form itself; those for its children come through eventFilter.
    if (!filtrarTecla(this, e))
        QWidget::keyPressEvent(e);
}

bool TAXKorvex_Truck::eventFilter(QObject* obj, QEvent* e)
{
    // With KeyPreview the form sees the character keys of its children first, as the form's key press.
    if (inicializado_ && keyPreview_ && e->type() == QEvent::KeyPress && obj != this && obj->isWidgetType() &&
        isAncestorOf(static_cast<QWidget*>(obj)))
        return filtrarTecla(obj, static_cast<QKeyEvent*>(e));
    // Keys for the form itself are left out of the test above because keyPressEvent passes them
    // on; otherwise the host would hear of them twice. Returning true from the filter keeps the
    // event from its receiver.
    return QWidget::eventFilter(obj, e);
}

// Offers a character key to the host and returns true when the event is finished with, either
// swallowed or sent on in changed form. On false the caller must let the original event take its
// normal way.
bool TAXKorvex_Truck::filtrarTecla(QObject* destino, QKeyEvent* e)
{
    // Keys without text, such as the arrows, are no character keys and are not reported. The
    // enTeclaReenviada_ test stops a loop: the replacement event sent below passes through the
    // application filter again.
    if (!inicializado_ || enTeclaReenviada_ || e->text().isEmpty())
        return false;
    // The first UTF-16 unit of the text stands for the key, since the host's event carries 16
    // bits.
    const int16_t original = static_cast<int16_t>(e->text().at(0).unicode());
    const int16_t tecla = AXKorvex_TruckKeyPress(original);
    if (tecla == original)
        return false;
    // With "a" (97) typed, a host that answers 65 makes the receiver get a new event with the text
    // "A" but the original key code and modifiers. An answer of 0 skips this block, so nothing is
    // delivered.
    if (tecla != 0) {
        // The host changed the key: the receiver gets the new character in place of the old one.
        QKeyEvent nueva(QEvent::KeyPress, e->key(), e->modifiers(), QString(QChar(static_cast<char16_t>(tecla))),
                        e->isAutoRepeat(), static_cast<ushort>(e->count()));
        enTeclaReenviada_ = true;
        // The base class is called directly when the form is the receiver. Sending the event would
        // enter this class's keyPressEvent a second time.
        if (destino == this)
            QWidget::keyPressEvent(&nueva);
        else
            QCoreApplication::sendEvent(destino, &nueva);
        enTeclaReenviada_ = false;
    }
    // Accepted so that Qt does not offer the old key to the parent widgets.
    e->accept();
    return true;
}

// --- Standard form properties: they read and write the form, with no log, guard or handler.

HRESULT TAXKorvex_Truck::Get_Visible(bool* value)
{
    *value = !isHidden();
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_Visible(bool value)
{
    setVisible(value);
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_AutoScroll(bool* value)
{
    *value = autoScroll_;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_AutoScroll(bool value)
{
    // The value is stored for the host to read back; the setter itself does not touch the form.
    // Several of the properties below work the same way.
    autoScroll_ = value;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_AutoSize(bool* value)
{
    *value = autoSize_;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_AutoSize(bool value)
{
    autoSize_ = value;
    // The size is fitted once, when the property is switched on. Switching it off leaves the form
    // at its present size.
    if (value)
        adjustSize();
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_AxBorderStyle(int32_t* value)
{
    *value = axBorderStyle_;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_AxBorderStyle(int32_t value)
{
    axBorderStyle_ = value;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_Caption(QString* value)
{
    *value = windowTitle();
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_Caption(const QString& value)
{
    setWindowTitle(value);
    return com::S_OK;
}

uint32_t TAXKorvex_Truck::oleAColor(uint32_t ole)
{
    // An OLE colour marks a system colour with its top bit, a TColor with a high byte of 0xFF:
    // 0x8000000F becomes 0xFF00000F. Plain colours keep their lower 24 bits, so 0x00123456 stays
    // as it is.
    return (ole & 0x80000000u) ? (0xFF000000u | (ole & 0xFFu)) : (ole & 0x00FFFFFFu);
}

uint32_t TAXKorvex_Truck::colorAOle(uint32_t color)
{
    // The inverse of oleAColor: 0xFF00000F goes back to 0x8000000F, so the host reads the system
    // colour it set and not the RGB value it stood for at that moment.
    return (color & 0xFF000000u) == 0xFF000000u ? (0x80000000u | (color & 0xFFu)) : (color & 0x00FFFFFFu);
}

HRESULT TAXKorvex_Truck::Get_Color(uint32_t* value)
{
    *value = colorAOle(color_);
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_Color(uint32_t value)
{
    // Stored in TColor form, the form colorQt and colorAOle expect, and before aplicarColor reads
    // it.
    color_ = oleAColor(value);
    aplicarColor();
    return com::S_OK;
}

void TAXKorvex_Truck::aplicarColor()
{
    // Starting from the current palette keeps its other roles. A system colour is turned into RGB
    // at this point, so a later change of the application palette shows after the next call of
    // this method.
    QPalette p = palette();
    p.setColor(QPalette::Window, colorQt(color_));
    setPalette(p);
}

// The host gets a new font object holding a copy; changing it has no effect on the form until it
// is handed back through Set_Font.
HRESULT TAXKorvex_Truck::Get_Font(FontDispPtr* value)
{
    *value = std::make_shared<com::FontDisp>(font_);
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_Font(const FontDispPtr& value)
{
    // The attributes are copied: later changes of the host's font object do not reach the form.
    if (!value)
        return com::E_POINTER;
    font_ = *value;
    QFont f(font_.name);
    // A size of zero or less is no valid point size for Qt, so 8 points are used. font_ keeps the
    // host's own value, which Get_Font returns.
    f.setPointSizeF(font_.size > 0 ? font_.size : 8.0);
    f.setBold(font_.bold);
    f.setItalic(font_.italic);
    f.setUnderline(font_.underline);
    f.setStrikeOut(font_.strikethrough);
    setFont(f);
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::_Set_Font(const FontDispPtr& value)
{
    return Set_Font(value);
}

HRESULT TAXKorvex_Truck::Get_KeyPreview(bool* value)
{
    *value = keyPreview_;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_KeyPreview(bool value)
{
    keyPreview_ = value;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_PixelsPerInch(int32_t* value)
{
    *value = pixelsPerInch_;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_PixelsPerInch(int32_t value)
{
    pixelsPerInch_ = value;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_PrintScale(int32_t* value)
{
    *value = printScale_;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_PrintScale(int32_t value)
{
    printScale_ = value;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_Scaled(bool* value)
{
    *value = scaled_;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_Scaled(bool value)
{
    scaled_ = value;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_Active(bool* value)
{
    *value = isActiveWindow();
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_DropTarget(bool* value)
{
    *value = dropTarget_;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_DropTarget(bool value)
{
    dropTarget_ = value;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_HelpFile(QString* value)
{
    *value = helpFile_;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_HelpFile(const QString& value)
{
    helpFile_ = value;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_ScreenSnap(bool* value)
{
    *value = screenSnap_;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_ScreenSnap(bool value)
{
    screenSnap_ = value;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_SnapBuffer(int32_t* value)
{
    *value = snapBuffer_;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_SnapBuffer(int32_t value)
{
    snapBuffer_ = value;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_DoubleBuffered(bool* value)
{
    *value = doubleBuffered_;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_DoubleBuffered(bool value)
{
    doubleBuffered_ = value;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_AlignDisabled(bool* value)
{
    *value = false;
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Get_VisibleDockClientCount(int32_t* value)
{
    *value = 0;
    return com::S_OK;
}

// The attribute tells whether the form itself was disabled, so a form that is grey because its
// parent is disabled still answers true. This matches what Set_Enabled writes.
HRESULT TAXKorvex_Truck::Get_Enabled(bool* value)
{
    *value = !testAttribute(Qt::WA_ForceDisabled);
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_Enabled(bool value)
{
    setEnabled(value);
    return com::S_OK;
}

// --- Automation methods.

HRESULT TAXKorvex_Truck::marco(const char* metodo, Variant* result,
                               const std::function<void(TMarcoMetodo&)>& trabajo)
{
    // Tested first, before any member that the creator's thread may be changing is read.
    if (!enHiloCreador())
        return com::RPC_E_WRONG_THREAD;
    // A freed control answers no call.
    if (liberado_)
        return com::E_UNEXPECTED;
    // The method name picks the row of the frame table that governs this call, such as how
    // exceptions are answered and whether a RESULT line is logged. It must therefore be spelled as
    // in the table.
    TMarcoMetodo m(filaMarco(QLatin1String(metodo)), estado_, result);
    const HRESULT hr = m.ejecutar(trabajo);
    // A freeKorvexTruck that came during a pumped wait frees the form once the outermost call is over.
    if (estado_.llamadasEnCurso == 0 && liberacionPendiente_) {
        // Cleared before the form is taken down, so the deferred work is done once.
        liberacionPendiente_ = false;
        desmontarFormulario();
    }
    return hr;
}

void TAXKorvex_Truck::sinFachada(const char* metodo)
{
    throw EKorvex(QStringLiteral("%1 is not available in this build").arg(QLatin1String(metodo)));
}

HRESULT TAXKorvex_Truck::startKorvexTruck(const QString& path, int32_t language, int32_t naftaArg, Variant* result)
{
    if (liberado_)
        return com::E_UNEXPECTED;
    return marco("startKorvexTruck", result, [&](TMarcoMetodo& m) {
        // Code 97 is turned into 123 before anything else, so the log line and the session both
        // see 123.
        if (language == 97)
            language = 123;
        // Stored with a closing separator: "/opt/k" becomes "/opt/k/". An empty path keeps the
        // folder of an earlier call, and the session below still receives the path as the host
        // wrote it.
        if (!path.isEmpty())
            pathSinSesion_ = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
        m.linea(QStringLiteral("INFO --> startKorvexTruck: Path:%1, Language:%2, Nafta:%3").arg(path).arg(language).arg(naftaArg));
        if (estado_.checkStart == -3 && sesion_) {
            // A repeated start after a fallback language: the language step alone.
            const int32_t r = sesion_->cargarIdiomaInicio(language, [&](const QString& l) { m.linea(l); });
            // Another result leaves the state at -3, so the host can try a further language with
            // the same session.
            if (r == 1 || r == -3)
                estado_.checkStart = r;
            m.resultado() = Variant::i4(r);
            // A failure has its error line already.
            if (r != -1)
                m.linea(QStringLiteral("RESULT --> startKorvexTruck: %1").arg(r));
            return;
        }
        // A state other than 0 means a start has already succeeded, and a second session must not
        // replace the first. freeKorvexTruck sets the state to 0 again but also closes the control
        // to further calls.
        if (estado_.checkStart != 0) {
            m.resultado() = Variant::fixedCode(-2);
            m.linea(QStringLiteral("RESULT --> startKorvexTruck: -2. It has been activated previously "));
            return;
        }
        // The value 1 alone selects the nafta form. The flag and the database name are settled
        // before the session starts, and realizarApertura reads the flag later.
        nafta = naftaArg == 1;
        nombreBDMant = nafta ? QStringLiteral("x2KorvexNafta") : QStringLiteral("x2Korvex");
        const IVentanaPrincipalPtr ventana = ventanaPrincipal();
        if (ventana) {
            ventana->setComponenteVisible(QStringLiteral("Panel_Espera"), false);
            ventana->setComponenteVisible(QStringLiteral("Panel_EsperaConexion"), false);
        }
        // The stage lines come from the start; its own call line is the one already in the buffer.
        auto sesion = std::make_unique<TInicioSesion>();
        bool llamada = true;
        const int32_t r = sesion->iniciar(path, language, nafta, this, [&](const QString& l) {
            if (!llamada)
                m.linea(l);
            llamada = false;
        });
        // On failure the local session object is destroyed on return and checkStart stays 0, so
        // the host may call the start again.
        if (r != 1 && r != -3) {
            // The start wrote its own block with the error line; nothing stays installed.
            m.resultado() = Variant::fixedCode(-1);
            // Dropped so that the failed start does not appear in the log a second time.
            m.descartarBuffer();
            return;
        }
        m.resultado() = Variant::i4(r);
        // The control takes ownership only after a successful start, and checkStart follows with 1
        // or -3, the code that the next start call looks at.
        sesion_ = std::move(sesion);
        estado_.checkStart = r;
        // "--" stands for no reading yet. voltage, serialNumber and firmwareVersion hand these
        // texts out until advancedTestConnection stores real ones.
        voltageVCI = Variant::bstr(QStringLiteral("--"));
        fwVCI = Variant::bstr(QStringLiteral("--"));
        snVCI = Variant::bstr(QStringLiteral("--"));
        m.linea(QStringLiteral("RESULT --> startKorvexTruck: %1").arg(r));
    });
}

// --- Opening, closing and VCI sharing.

bool TAXKorvex_Truck::comprobarEstadoMutexNew()
{
    // The lock's existence is the whole signal: held already (by this control too) means busy.
    if (mutexVCI_->locked())
        return false;
    // On true this control now holds the lock, and the caller has to give it back with
    // liberarMutexNew, as truckVCIbusy does at once.
    return mutexVCI_->tryLock();
}

void TAXKorvex_Truck::liberarMutexNew()
{
    // A call in progress holds the lock (a VCI query whose wait let this call in): it releases it itself,
    // once, when it ends.
    if (estado_.mutexDeLlamada)
        return;
    // With no lock held there is nothing to give back, so opening, closing and freeing can call
    // this without knowing the lock's state.
    if (mutexVCI_->locked())
        mutexVCI_->unlock();
}

bool TAXKorvex_Truck::existeVentanaPrograma(const QString& exeName)
{
    return platform::ProgramWindowProbe::exists(exeName);
}

void TAXKorvex_Truck::mostrarPanelesPrincipales(bool visible)
{
    const IVentanaPrincipalPtr v = ventanaPrincipal();
    if (!v)
        return;
    for (const char* n : {"Panel_Superior", "Panel_Work", "Panel_Buttons"})
        v->setComponenteVisible(QLatin1String(n), visible);
    // The name label is the counterpart of the panels: it shows while they are hidden, as after
    // closeKorvexTruck.
    v->setComponenteVisible(QStringLiteral("Label_Nombre"), !visible);
    // These parts are hidden together with the main panels but not shown again with them; this
    // method leaves their return to others.
    if (!visible) {
        for (const char* n : {"Panel_BotonesAutomaticos", "Panel_BotonesSuperior", "Panel_AvailableModels",
                              "Label_NumPaginas", "Shape7", "Edit_PagActual", "Panel_ExportImport"})
            v->setComponenteVisible(QLatin1String(n), false);
    }
}

void TAXKorvex_Truck::cerrarPanelesModales()
{
    // The running wait, whichever manager shows it: the foundation's and the communication side's.
    if (gestionEspera().enEspera())
        gestionEspera().terminarEspera();
    if (const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
        espera && espera->mostrandoEspera())
        espera->terminarEspera();
    // The waits above end even when no main window is installed; from here on everything needs
    // one.
    const IVentanaPrincipalPtr v = ventanaPrincipal();
    if (!v)
        return;
    // Closed by pressing its button instead of hiding it, so the button's own handling runs. The
    // second message panel below is answered with cancel.
    if (v->componenteVisible(QStringLiteral("Panel_Mensaje")))
        v->pulsarBoton(TBotonVentana::RoundButton_AceptarMsj);
    if (v->componenteVisible(QStringLiteral("Panel_Espera")))
        v->cerrarEspera();
    if (v->componenteVisible(QStringLiteral("Panel_EsperaConexion")))
        v->cerrarEsperaConexion();
    if (v->componenteVisible(QStringLiteral("Panel_Mensaje2")))
        v->pulsarBoton(TBotonVentana::RoundButton_Cancelar);
    // These panels are simply hidden; no button is pressed for them.
    for (const char* n : {"Panel_MensajeVIN", "Panel_Snapshot", "Panel_MensajeMarcaVal", "Panel_MsjAtencionDataCom"})
        v->setComponenteVisible(QLatin1String(n), false);
}

void TAXKorvex_Truck::liberarFramesInformacion()
{
    const IVentanaPrincipalPtr v = ventanaPrincipal();
    if (!v)
        return;
    for (TFrameActual f : {ESQUEMAELECTRICO, INFOCOMPONENTE, AYUDAACCION, AYUDAERROR, NOTATECNICA})
        v->liberarFrame(f);
}

void TAXKorvex_Truck::mostrarPrimeraPantalla()
{
    // The information frames are freed before the switch to INICIAL, so the first screen does not
    // start with content from an earlier opening.
    mostrarPanelesPrincipales(true);
    liberarFramesInformacion();
    if (const IVentanaPrincipalPtr v = ventanaPrincipal()) {
        v->cambiarFrame(INICIAL);
        v->siguienteFrame();
    }
    // From here closeKorvexTruck and freeVCI accept calls; without this flag both answer -3.
    estado_.checkVisible = true;
    processingEvent = false;
    liberarMutexNew();
}

// Returns 1 when the first screen is shown, -2 without a started session, and otherwise the
// adapter's code. The access flags are reset first, so nothing from an earlier opening carries
// over, even when this one fails.
int32_t TAXKorvex_Truck::realizarApertura(int32_t idBrand, int32_t idModel, int32_t idEngineType, TMarcoMetodo& m)
{
    m.linea(QStringLiteral("INFO --> openKorvexTruck: idBrand:%1, idModel:%2, engineType:%3")
                .arg(idBrand)
                .arg(idModel)
                .arg(idEngineType));
    mostrarInfoTecnicaMientrasDiagnosis = 0;
    modeloMarca = false;
    habilitarModelosDisponibles = false;
    accesoManufacturers = false;
    borrarErroresVSS = false;
    if (!estado_.iniciado()) {
        m.linea(QStringLiteral("INFO --> openKorvexTruck: startKorvexTruck function has not been called previously"));
        return -2;
    }
    accesoPorVSS = false;
    accesoFAVSS = false;
    accesoPorSO = false;
    // In nafta form the three ids play no part and the adapter is not asked, so this opening works
    // without one.
    if (nafta) {
        esUltimosVehiculos = false;
        mostrarPrimeraPantalla();
        m.linea(QStringLiteral("INFO --> openKorvexTruck: application is openned in nafta format"));
        return 1;
    }
    TAdaptadorActiveX* adaptador = adaptadorActiveXHost();
    if (!adaptador)
        throw EKorvex(QStringLiteral("The adapter has not been created"));
    int32_t r = 1;
    // A brand of -1 means the vehicle is given by model and engine. With ids (-1, 500, 99999) the
    // engine becomes 0; if model 500 belongs to no group, the adapter opens 500 with engine 0.
    if (idBrand == -1) {
        modeloMarca = false;
        accesoPorMarca = false;
        agrupacionModelo = -1;
        if (idEngineType == 99999)
            idEngineType = 0;
        // This model id opens no particular model: both flags are set, the adapter is not called
        // and r keeps its initial 1, so the first screen is shown.
        if (idModel == 99999999) {
            modeloCustomizado = true;
            modeloPersonalizado = true;
        } else {
            modeloCustomizado = false;
            modeloPersonalizado = false;
            TGestionSeleccion* s = gestionSeleccion();
            agrupacionModelo = s ? s->searchIdGrupoModelo(idModel) : -1;
            // A model that belongs to a group is not opened yet. The group and the engine type are
            // kept, r stays 1 and the first screen follows; abrirKorvex is the method that opens a
            // single model with the group still known.
            if (agrupacionModelo == -1)
                r = adaptador->abrirActiveX(idModel, idEngineType);
            else
                idEngineAgrupacion = idEngineType;
        }
        if (r > 0) {
            mostrarPrimeraPantalla();
            m.linea(QStringLiteral("INFO --> openKorvexTruck: application is openned in ROW format"));
        }
        return r;
    }
    accesoPorMarca = true;
    // Access by brand accepts exactly 1 as success, while access by model above accepts any
    // positive code. On another result the screen stays as it was.
    r = adaptador->abrirActiveX(idBrand);
    if (r == 1) {
        mostrarPrimeraPantalla();
        m.linea(QStringLiteral("INFO --> openKorvexTruck: application is openned by brand selection"));
    }
    return r;
}

int32_t TAXKorvex_Truck::abrirKorvex(int32_t idModel, int32_t idEngineType, bool personalizado)
{
    TAdaptadorActiveX* adaptador = adaptadorActiveXHost();
    // A missing adapter counts as a failed opening. The model flags that follow are set even on
    // failure; the access flags further down change on success alone.
    const int32_t r = adaptador ? adaptador->abrirActiveX(idModel, idEngineType) : -1;
    modeloPersonalizado = personalizado;
    modeloMarca = !personalizado;
    habilitarModelosDisponibles = true;
    if (r < 1)
        return r;
    modeloCustomizado = false;
    accesoPorMarca = false;
    // Read before agrupacionModelo is cleared two lines below, otherwise it would always be false.
    accesoPorAgrupacionModelo = agrupacionModelo > 0;
    const int32_t guardada = agrupacionModelo;
    // The group is hidden while the first screen is set up, so whatever runs in there sees a plain
    // model, and is then put back for later use.
    agrupacionModelo = -1;
    mostrarPrimeraPantalla();
    agrupacionModelo = guardada;
    return r;
}

HRESULT TAXKorvex_Truck::openKorvexTruck(int32_t idBrand, int32_t idModel, int32_t idEngineType, Variant* result)
{
    if (liberado_)
        return com::E_UNEXPECTED;
    return marco("openKorvexTruck", result, [&](TMarcoMetodo& m) {
        const int32_t r = realizarApertura(idBrand, idModel, idEngineType, m);
        // 1 and -2 go out as fixed codes, other results as plain integers. An adapter code of 2,
        // for example, reaches the host as the integer 2.
        m.resultado() = r == 1 ? Variant::fixedCode(1) : (r == -2 ? Variant::fixedCode(-2) : Variant::i4(r));
    });
}

QString TAXKorvex_Truck::terminarComunicacionActiva()
{
    const TGestionSeleccion* s = gestionSeleccion();
    const TSistemaPtr sistema = s ? s->obtenerSeleccion().SistemaSel : nullptr;
    // With no system chosen, or with one on the old connection, the adapter does the closing.
    // Otherwise the runtime is asked, and its connection is ended through the main window.
    if (!sistema || sistema->getConexionVieja()) {
        if (TAdaptadorActiveX* a = adaptadorActiveXHost())
            a->cerrarActiveX();
        return QStringLiteral("firmware communication has been finished properly.");
    }
    if (TFDiagDATA_COM::instancia() && TFDiagDATA_COM::consultarVariableConectado()) {
        if (const IVentanaPrincipalPtr v = ventanaPrincipal())
            v->finalizarConexion();
        return QStringLiteral("pc systems communication has been finished properly.");
    }
    // An empty text means there was nothing to end, and closeKorvexTruck then writes no line for
    // it.
    return QString();
}

void TAXKorvex_Truck::borrarTimeProfile()
{
    const TConfiguracion* h = TConfiguracion::instancia();
    if (!h)
        return;
    const QString f = h->getPath() + QStringLiteral("Temp/timeProfile.txt");
    // The test for a regular file leaves a missing file, or a folder of that name, alone.
    if (QFileInfo(f).isFile())
        QFile::remove(f);
}

HRESULT TAXKorvex_Truck::closeKorvexTruck(Variant* result)
{
    if (liberado_)
        return com::E_UNEXPECTED;
    return marco("closeKorvexTruck", result, [&](TMarcoMetodo& m) {
        if (!estado_.checkVisible) {
            m.linea(QStringLiteral("INFO --> closeKorvexTruck: it is not possible to close."));
            m.resultado() = Variant::fixedCode(-3);
            return;
        }
        const QString fin = terminarComunicacionActiva();
        if (!fin.isEmpty())
            m.linea(QStringLiteral("INFO --> closeKorvexTruck: ") + fin);
        cerrarPanelesModales();
        borrarTimeProfile();
        mostrarPanelesPrincipales(false);
        estado_.checkVisible = false;
        // The VCI lock is released after the communication has ended, so others do not find the
        // VCI free while a connection is still open. checkStart is left alone: openKorvexTruck can
        // follow without a new start.
        liberarMutexNew();
        cerrarInfoTecnica = false;
        if (const IVentanaPrincipalPtr v = ventanaPrincipal())
            v->cambiarFrame(INICIAL);
        m.linea(QStringLiteral("INFO --> closeKorvexTruck: frames and panels has been reset correctly."));
        m.resultado() = Variant::fixedCode(1);
    });
}

HRESULT TAXKorvex_Truck::Get_connectionType(int32_t* value)
{
    if (liberado_)
        return com::E_UNEXPECTED;
    Variant r;
    const HRESULT hr = marco("Get_connectionType", &r, [&](TMarcoMetodo& m) {
        // Without an adapter, before the start, the value comes from sinSesion_, where the setter
        // put it.
        const TAdaptadorActiveX* a = adaptadorActiveXHost();
        m.resultado() = Variant::i4(a ? a->getConnectionType() : sinSesion_.connectionType);
    });
    *value = static_cast<int32_t>(r.toInt64());
    return hr;
}

HRESULT TAXKorvex_Truck::Set_connectionType(int32_t value)
{
    if (liberado_)
        return com::E_UNEXPECTED;
    return marco("Set_connectionType", nullptr, [&](TMarcoMetodo& m) {
        if (TAdaptadorActiveX* a = adaptadorActiveXHost())
            a->setConnectionType(value);
        else
            sinSesion_.connectionType = value & 0xFF; // kept as the adapter keeps it: the low byte
        // The result repeats the host's value, not the stored one: 300 is answered as 300 while
        // sinSesion_ keeps 44.
        m.resultado() = Variant::i4(value);
    });
}

HRESULT TAXKorvex_Truck::Get_version(Variant* value)
{
    return marco("Get_version", value, [](TMarcoMetodo& m) {
        // Before the start the application information is not read yet: an empty text.
        const TAdaptadorActiveX* a = adaptadorActiveXHost();
        m.resultado() = Variant::bstr(a ? a->getVersion() : QString());
    });
}

HRESULT TAXKorvex_Truck::getPrintInformation(Variant* result)
{
    return marco("getPrintInformation", result, [&](TMarcoMetodo& m) {
        const IVentanaPrincipalPtr ventana = ventanaPrincipal();
        const std::optional<QString> documento = documentoImpresion(ventana ? ventana->getFrameActual() : INICIAL);
        // No document is an ordinary outcome with the code -4, and so is a missing main window,
        // since INICIAL has nothing to print. A missing builder throws instead.
        if (!documento) {
            m.linea(QStringLiteral("INFO --> getPrintInformation: it is not possible to print in this frame."));
            m.resultado() = Variant::fixedCode(-4);
            return;
        }
        m.resultado() = Variant::bstr(*documento);
    });
}

// Chooses the print call for the current screen. An absent value means that the screen, or the
// frame it needs, has nothing to print.
std::optional<QString> TAXKorvex_Truck::documentoImpresion(TFrameActual pantalla)
{
    // The screens' contents come from the main window's frames; a frame that is not there has nothing
    // to print.
    const IFramesHostPtr frames = framesHost();
    if (!frames)
        return std::nullopt;
    const TGestionImpresionPtr gestion = gestionImpresion();
    if (!gestion)
        throw EKorvex(QStringLiteral("The print-data builder has not been created"));
    // The builder reads the running control's technical information and the document screen's viewer.
    const IInformacionTecnicaImpresionPtr info = informacionTecnicaImpresion();
    gestion->setInformacionTecnica(info);
    // The lambda shares ownership of the frames and looks the viewer up when it is called, so a
    // document frame created or freed later is seen correctly.
    gestion->setVisorNotaTecnica([frames] {
        IFrame_NotaTecnica* n = frames->frame_NotaTecnica();
        return n ? n->visor() : nullptr;
    });
    TReenvioImpresion reenvio(gestion, info);
    IFrame_EsquemaElectrico* esquema = frames->frame_EsquemaElectrico();
    IFrame_TechnicalData* datos = frames->frame_TechnicalData();
    switch (pantalla) {
    case ESQUEMAELECTRICO:
        if (!esquema)
            return std::nullopt;
        return reenvio.infoPrintWiringdiagramComponents(esquema->configuracionSistema(), esquema->esquemaElectrico(),
                                                        esquema->listaComponentes());
    // Both component screens print the same way: the system's configuration comes from the wiring
    // diagram frame and the component from the technical data frame, so both frames must exist.
    case INFOCOMPONENTE:
    case INFOCOMPONENTEERROR:
        if (!esquema || !datos)
            return std::nullopt;
        return reenvio.infoPrintComponent(esquema->configuracionSistema(), datos->componenteSel());
    case DATOSTECNICOSSISTEMA:
        if (!datos)
            return std::nullopt;
        // A chosen data type prints as a whole. Without one the single selected component is
        // printed, with a null configuration because this screen has none to give.
        if (const TObjectPtr tipo = datos->tipoDatoTecnico())
            return reenvio.infoPrintTechnicalDataTypeSystem(tipo);
        return reenvio.infoPrintComponent(nullptr, datos->componenteSel());
    case DATOSTECNICOSMOTORIZACION:
        if (!datos)
            return std::nullopt;
        return reenvio.infoPrintTechnicalDataTypeEngineType(adaptador().getMotorizacionSel(), datos->tipoDatoTecnico());
    case SERVICIOS: {
        IFrame_Service* servicio = frames->frame_Service();
        if (!servicio)
            return std::nullopt;
        // With a service type chosen its intervals are printed, otherwise the list of service
        // types for the engine.
        if (const TTipoServicioPtr tipo = servicio->tipoServicio())
            return reenvio.infoPrintIntervalEngineType(adaptador().getMotorizacionSel(), tipo);
        return reenvio.infoPrintIntervalListEngineType(adaptador().getMotorizacionSel(), servicio->listaTiposServicios());
    }
    case NOTATECNICA: {
        IFrame_NotaTecnica* nota = frames->frame_NotaTecnica();
        if (!nota)
            return std::nullopt;
        // A technical note takes precedence. With note id 0 a plate ends without a document, and
        // anything else prints the communiqué, with comunicadoModelo passed along in place of
        // true.
        if (nota->notaTecnica() != 0)
            return reenvio.infoPrintTechnicalDocuments(nota->notaTecnica(), true);
        // A plate has no document.
        if (nota->getEsPlaca())
            return std::nullopt;
        return reenvio.infoPrintTechnicalDocuments(nota->comunicadoTecnico(), comunicadoModelo);
    }
    case INFOCOMPONENTECOMUNICADO: {
        IFrame_InfComponenteComunicado* componente = frames->frame_InfComponenteComunicado();
        if (!componente)
            return std::nullopt;
        return reenvio.infoPrintComponentComunicado(componente->componenteComunicadoTecnico());
    }
    case TROUBLESHOOTING:
        // Its pages are those of the document screen's viewer.
        if (!frames->frame_NotaTecnica())
            return std::nullopt;
        return reenvio.infoPrintTechnicalDocumentsTroubleShooting();
    default:
        return std::nullopt;
    }
}

HRESULT TAXKorvex_Truck::Get_MACaddress(Variant* value)
{
    if (liberado_)
        return com::E_UNEXPECTED;
    return marco("Get_MACaddress", value, [&](TMarcoMetodo& m) {
        const TAdaptadorActiveX* a = adaptadorActiveXHost();
        m.resultado() = Variant::bstr(a ? a->getMACaddress() : sinSesion_.MACaddress);
    });
}

HRESULT TAXKorvex_Truck::Set_MACaddress(const Variant& value)
{
    if (liberado_)
        return com::E_UNEXPECTED;
    return marco("Set_MACaddress", nullptr, [&](TMarcoMetodo& m) {
        const QString mac = value.toText();
        if (TAdaptadorActiveX* a = adaptadorActiveXHost())
            a->setMACaddress(mac);
        else
            sinSesion_.MACaddress = mac;
        m.resultado() = Variant::bstr(mac);
    });
}

HRESULT TAXKorvex_Truck::testConnection(Variant* result)
{
    return marco("testConnection", result, [&](TMarcoMetodo& m) {
        // A test needs the VCI that the running communication is using, so it is refused with -8
        // before the adapter is reached.
        if (conexionRuntimeActiva()) {
            m.linea(QStringLiteral("INFO --> testConnection: this function can be called because there is an "
                                   "active communication with a system."));
            m.resultado() = Variant::fixedCode(-8);
            return;
        }
        m.resultado() = Variant::i4(adaptador().realizarTestConexion());
    });
}

HRESULT TAXKorvex_Truck::activateSimulationMode(Variant* result)
{
    // Nothing to do: the result stays empty.
    return marco("activateSimulationMode", result, [](TMarcoMetodo&) {});
}

HRESULT TAXKorvex_Truck::getHelpContext(Variant* result)
{
    return marco("getHelpContext", result, [&](TMarcoMetodo& m) {
        const IVentanaPrincipalPtr ventana = ventanaPrincipal();
        const TFrameActual frame = ventana ? ventana->getFrameActual() : INICIAL;
        // -1 tells contextoAyuda that no vehicle type is selected.
        int32_t tipoVehiculo = -1;
        if (TGestionSeleccion* seleccion = gestionSeleccion())
            if (const TTipoVehiculoPtr tipo = seleccion->obtenerSeleccion().TipoVehiculoSel)
                tipoVehiculo = tipo->getId();
        m.resultado() = Variant::ui1(contextoAyuda(frame, tipoVehiculo, nafta));
    });
}

HRESULT TAXKorvex_Truck::getVCI_SN(Variant* result)
{
    return marco("getVCI_SN", result, [&](TMarcoMetodo& m) { leerDatoVCI(m, true); });
}

HRESULT TAXKorvex_Truck::getVCI_FW(Variant* result)
{
    return marco("getVCI_FW", result, [&](TMarcoMetodo& m) { leerDatoVCI(m, false); });
}

// Shared by getVCI_SN and getVCI_FW; serie chooses between the serial number and the firmware.
// obtenerModoObtencion decides where the value comes from.
void TAXKorvex_Truck::leerDatoVCI(TMarcoMetodo& m, bool serie)
{
    const QString n = serie ? QStringLiteral("getVCI_SN") : QStringLiteral("getVCI_FW");
    const int32_t codigo = obtenerModoObtencion();
    // The code is the answer unless a branch below finds a text. Codes such as -1 and -2 reach the
    // host this way through the default case.
    m.resultado() = Variant::i4(codigo);
    switch (codigo) {
    case 1:
    case 3:
        m.resultado() = Variant::bstr(serie ? adaptador().getVCI_SN(codigo) : adaptador().getVCI_FW(codigo));
        m.linea(QStringLiteral("INFO --> %1: obtained from the RXP device.").arg(n));
        break;
    // For these three codes the value saved in the configuration stands in for the device. If
    // nothing is saved, the host receives the code itself, for example -28.
    case -33:
    case -28:
    case -12: {
        TConfiguracion* hub = TConfiguracion::instancia();
        TGestionCFG* cfg = hub ? hub->getGestionCFG() : nullptr;
        const QString guardado = cfg ? (serie ? cfg->leer_SN() : cfg->leer_FW()) : QString();
        if (!guardado.isEmpty())
            m.resultado() = Variant::bstr(guardado);
        m.linea(QStringLiteral("INFO --> %1: obtained from the cfg file.").arg(n));
        break;
    }
    // The runtime holds the connection, so its own stored values are used and the device is not
    // asked again.
    case -34:
        m.resultado() = Variant::bstr(serie ? TFDiagDATA_COM::getVCI_SN() : TFDiagDATA_COM::getVCI_FW());
        m.linea(QStringLiteral("INFO --> %1: obtained from the structures of PC systems.").arg(n));
        break;
    default:
        break;
    }
}

int32_t TAXKorvex_Truck::obtenerModoObtencion()
{
    try {
        // The order matters: without a start there is no adapter to ask, and with a runtime
        // connection open an identification test would disturb it.
        if (!estado_.iniciado())
            return -2;
        if (conexionRuntimeActiva())
            return -34;
        const int32_t r = adaptador().realizarTestConexionIdentificacion();
        // The adapter's -8 is passed on as -33, which leerDatoVCI answers from the saved
        // configuration; -8 itself would fall into its default case.
        return r == -8 ? -33 : r;
    } catch (const std::exception&) {
        // A std::exception becomes -1, so the callers can go on with a code and need no handler of
        // their own.
        return -1;
    }
}

// True when a system is selected, it does not use the old connection and the runtime exists and
// reports itself connected. The instance is tested before the runtime is asked.
bool TAXKorvex_Truck::conexionRuntimeActiva() const
{
    TGestionSeleccion* seleccion = gestionSeleccion();
    const TSistemaPtr sistema = seleccion ? seleccion->obtenerSeleccion().SistemaSel : nullptr;
    return sistema && !sistema->getConexionVieja() && TFDiagDATA_COM::instancia() &&
           TFDiagDATA_COM::consultarVariableConectado();
}

QString TAXKorvex_Truck::getVCI_FW_Comparision(int32_t modoObtencion)
{
    // The function in estado_ replaces the look at running programs when one is set.
    const bool herramienta = estado_.herramientaFirmware
                                 ? estado_.herramientaFirmware()
                                 : platform::ProgramWindowProbe::exists(QLatin1String(TMarcoMetodo::kHerramientaFirmware));
    // Answered before anything else, so the device is not queried while the firmware tool is open.
    if (herramienta)
        return QStringLiteral("-10");
    if (modoObtencion == 1 || modoObtencion == 3)
        return adaptador().getVCI_FW(modoObtencion);
    // The return value is a version text or a code written as text: mode -34 gives "-34". The
    // comparison receives the mode as well and can tell the two apart.
    return QString::number(modoObtencion);
}

TAdaptadorActiveX& TAXKorvex_Truck::adaptador()
{
    TAdaptadorActiveX* a = adaptadorActiveXHost();
    // For work that cannot go on without an adapter: the exception leaves the work and the method
    // frame answers for it. Methods that have a fallback test adaptadorActiveXHost for null
    // instead.
    if (!a)
        throw EKorvex(QStringLiteral("The adapter is not started"));
    return *a;
}

HRESULT TAXKorvex_Truck::select(int32_t list, int32_t item, Variant* result)
{
    // The namespace is spelled out because a plain select would find this member function and not
    // the free one. pressButton and manageKey need it too.
    return marco("select", result, [&](TMarcoMetodo& m) { m.resultado() = korvex::select(estado_, list, item); });
}

HRESULT TAXKorvex_Truck::pressButton(int32_t button, Variant* result)
{
    return marco("pressButton", result, [&](TMarcoMetodo& m) { m.resultado() = korvex::pressButton(estado_, button); });
}

HRESULT TAXKorvex_Truck::Get_versionFW(Variant* value)
{
    return marco("Get_versionFW", value, [](TMarcoMetodo& m) {
        const TAdaptadorActiveX* a = adaptadorActiveXHost();
        m.resultado() = Variant::bstr(a ? a->getVersionFW() : QString());
    });
}

HRESULT TAXKorvex_Truck::Get_flagDemo(int32_t* value)
{
    if (liberado_)
        return com::E_UNEXPECTED;
    Variant r;
    const HRESULT hr = marco("Get_flagDemo", &r, [&](TMarcoMetodo& m) {
        const TAdaptadorActiveX* a = adaptadorActiveXHost();
        m.resultado() = Variant::i4(a ? a->getFlagDemo() : sinSesion_.flagDemo);
    });
    *value = static_cast<int32_t>(r.toInt64());
    return hr;
}

HRESULT TAXKorvex_Truck::Set_flagDemo(int32_t value)
{
    if (liberado_)
        return com::E_UNEXPECTED;
    return marco("Set_flagDemo", nullptr, [&](TMarcoMetodo& m) {
        if (TAdaptadorActiveX* a = adaptadorActiveXHost())
            a->setFlagDemo(value);
        else
            sinSesion_.flagDemo = value;
        m.resultado() = Variant::i4(value);
    });
}

HRESULT TAXKorvex_Truck::manageKey(int32_t character, int32_t keyCode, int32_t stateMask, Variant* result)
{
    return marco("manageKey", result, [&](TMarcoMetodo& m) {
        m.resultado() = korvex::manageKey(estado_, character, keyCode, stateMask);
    });
}

HRESULT TAXKorvex_Truck::getUpdateFirmwareComparision(Variant* result)
{
    return marco("getUpdateFirmwareComparision", result, [&](TMarcoMetodo& m) {
        // The code is fetched once and serves both the version text and the comparison, so both
        // rest on the same reading.
        const int32_t codigo = obtenerModoObtencion();
        const QString firmware = getVCI_FW_Comparision(codigo);
        m.resultado() = Variant::i4(adaptador().comparaVersiones(firmware, codigo));
    });
}

HRESULT TAXKorvex_Truck::startUnits(const QString& sequenceUnits, Variant* result)
{
    return marco("startUnits", result, [&](TMarcoMetodo& m) {
        m.linea(QStringLiteral("INFO --> startUnits: sequence of units sent:") + sequenceUnits);
        m.resultado() = Variant::i4(adaptador().guardarUnidades(sequenceUnits));
    });
}

HRESULT TAXKorvex_Truck::getVCI_Voltage(Variant* result)
{
    return marco("getVCI_Voltage", result, [&](TMarcoMetodo& m) {
        // Stays empty when the device did not identify itself; the voltage is requested all the
        // same.
        QString serie;
        const int32_t codigo = obtenerModoObtencion();
        if (codigo == 1 || codigo == 3)
            serie = adaptador().getVCI_SN(codigo);
        const QString texto = adaptador().getVCI_Voltage(serie);
        bool entero = false;
        const int32_t valor = texto.toInt(&entero);
        // A whole negative number is an error code and goes out as an integer: "-5" becomes -5.
        // "24" stays a text because it is not negative, and "12.4" because it is no whole number.
        m.resultado() = entero && valor < 0 ? Variant::i4(valor) : Variant::bstr(texto);
    });
}

HRESULT TAXKorvex_Truck::freeVCI(Variant* result)
{
    if (liberado_)
        return com::E_UNEXPECTED;
    return marco("freeVCI", result, [&](TMarcoMetodo& m) {
        if (!estado_.checkVisible) {
            m.linea(QStringLiteral("INFO --> freeVCI: it is not possible to close."));
            m.resultado() = Variant::fixedCode(-3);
            return;
        }
        const IVentanaPrincipalPtr v = ventanaPrincipal();
        const TFrameActual pantalla = v ? v->getFrameActual() : INICIAL;
        // On this screen freeVCI goes back one step and leaves communication and lock as they are.
        if (pantalla == MANTENIMIENTOMODELO) {
            // Back to the model configuration: its button bar, tab order and information area.
            v->configurarBotonera(CONFIGURACIONMODELO);
            v->configurarOrdenTabulacion(CONFIGURACIONMODELO);
            v->cargarInformationArea(CONFIGURACIONMODELO);
            v->cambiarFrame(CONFIGURACIONMODELO);
        } else if (pantalla != CONFIGURACIONMODELO && pantalla != SELECCION && pantalla != SELECCIONMODELO &&
                   pantalla != GRUPOMODELO) {
            // Reached on screens other than the model and selection ones, which get the success
            // code with nothing done. Unlike closeKorvexTruck this leaves checkVisible set, so the
            // application stays open on its screen.
            terminarComunicacionActiva();
            cerrarPanelesModales();
            borrarTimeProfile();
            liberarMutexNew();
        }
        m.linea(QStringLiteral("INFO --> freeVCI: communication has been finished properly."));
        m.resultado() = Variant::fixedCode(1);
    });
}

HRESULT TAXKorvex_Truck::truckVCIbusy(Variant* result)
{
    if (liberado_)
        return com::E_UNEXPECTED;
    return marco("truckVCIbusy", result, [&](TMarcoMetodo& m) {
        // The lock is taken as a trial and given back at once. -1 means free and 1 means busy,
        // including when this control holds the lock itself.
        if (comprobarEstadoMutexNew()) {
            liberarMutexNew();
            m.resultado() = Variant::fixedCode(-1);
            m.linea(QStringLiteral("INFO --> truckVCIbusy: vci is free"));
        } else {
            m.resultado() = Variant::fixedCode(1);
            m.linea(QStringLiteral("INFO --> truckVCIbusy: vci is busy"));
        }
    });
}

HRESULT TAXKorvex_Truck::getVCI_MACBluetoothAddress(Variant* result)
{
    return marco("getVCI_MACBluetoothAddress", result,
                 [](TMarcoMetodo& m) { m.resultado() = adaptador().getVCI_MACBluetoothAddress(); });
}

HRESULT TAXKorvex_Truck::advancedTestConnection(Variant* resullt)
{
    const Variant nada = Variant::bstr(QStringLiteral("--"));
    // Reset before the frame runs, so values of an earlier device do not survive a call that fails
    // or is refused.
    voltageVCI = snVCI = fwVCI = fwARMVCI = nada;
    return marco("advancedTestConnection", resullt, [&](TMarcoMetodo& m) {
        int32_t codigo = obtenerModoObtencion();
        if (codigo == 1 || codigo == 3) {
            TAdaptadorActiveX& a = adaptador();
            snVCI = Variant::bstr(a.getVCI_SN(codigo));
            m.linea(QStringLiteral("INFO --> Serial number obtained from the RXP device:") + snVCI.toText());
            // The voltage request takes the serial number, which is why that is read first.
            voltageVCI = Variant::bstr(a.getVCI_Voltage(snVCI.toText()));
            m.linea(QStringLiteral("INFO --> Voltage obtained from the RXP device:") + voltageVCI.toText());
            fwVCI = Variant::bstr(a.getVCI_FW(codigo));
            m.linea(QStringLiteral("INFO --> Firmware obtained from the RXP device:") + fwVCI.toText());
            fwARMVCI = Variant::bstr(a.getVCI_FWARM(codigo));
            m.linea(QStringLiteral("INFO --> Firmware ARM obtained from the RXP device:") + fwARMVCI.toText());
            // Modes 1 and 3 both mean success, and the host is told 1 for either. The change comes
            // last because the readings above need the original mode.
            codigo = 1;
        }
        m.resultado() = Variant::i4(codigo);
    });
}

HRESULT TAXKorvex_Truck::voltage(Variant* result)
{
    return marco("voltage", result, [&](TMarcoMetodo& m) {
        // A reading that failed holds its negative code as text: the host gets "--" for it.
        bool numero = false;
        const double v = voltageVCI.toText().toDouble(&numero);
        // The text is tried with a decimal point first and then in the current locale, so "12,4"
        // is understood where a comma is used. "-5" gives "--", and the initial "--" is no number
        // and is returned as it stands.
        const double vLocal = numero ? v : QLocale().toDouble(voltageVCI.toText(), &numero);
        m.resultado() = numero && vLocal < 0 ? Variant::bstr(QStringLiteral("--")) : voltageVCI;
    });
}

HRESULT TAXKorvex_Truck::serialNumber(Variant* result)
{
    // Answers from the last advancedTestConnection without contacting the device; firmwareVersion
    // does the same.
    return marco("serialNumber", result, [&](TMarcoMetodo& m) { m.resultado() = snVCI; });
}

HRESULT TAXKorvex_Truck::firmwareVersion(Variant* result)
{
    return marco("firmwareVersion", result, [&](TMarcoMetodo& m) { m.resultado() = fwVCI; });
}

HRESULT TAXKorvex_Truck::freeKorvexTruck(Variant* result)
{
    if (liberado_)
        return com::E_UNEXPECTED;
    return marco("freeKorvexTruck", result, [&](TMarcoMetodo& m) {
        m.linea(QStringLiteral("INFO --> freeKorvexTruck: function called"));
        // Written at once, while the session is still there, instead of waiting for the end of the
        // call.
        m.escribirAhora();
        // The form lets go of everything it holds; the host must release the control afterwards.
        liberado_ = true;
        // If another call holds the lock, liberarMutexNew leaves it alone and that call gives it
        // back when it ends.
        liberarMutexNew();
        estado_.checkVisible = false;
        estado_.checkStart = 0;
        // Called during another call's pumped wait: that call still runs on the session's objects, so
        // they go when it has returned.
        if (estado_.llamadasEnCurso > 1)
            liberacionPendiente_ = true;
        else
            desmontarFormulario();
        m.resultado() = Variant::fixedCode(1);
    });
}

// Hides the form, gets rid of its child widgets and ends the session. It runs from freeKorvexTruck
// directly, or from marco once no call is in progress.
void TAXKorvex_Truck::desmontarFormulario()
{
    hide();
    // deleteLater puts the deletion off to the event loop: a child may still be handling an event
    // further up the stack, and deleting it here would also change the list this loop walks
    // through.
    for (QObject* hijo : children())
        if (hijo->isWidgetType())
            hijo->deleteLater();
    // The session goes at once, whereas the widgets outlive it until the event loop deletes them.
    sesion_.reset();
}

// --- Session-engine callbacks and helpers.

int32_t TAXKorvex_Truck::obtenerIdModelo() const
{
    // -1 stands for both cases, no selection service and no model chosen in it.
    const TGestionSeleccion* s = gestionSeleccion();
    const TModeloPtr modelo = s ? s->obtenerSeleccion().ModeloSel : nullptr;
    return modelo ? modelo->getId() : -1;
}

QString TAXKorvex_Truck::obtenerGenericPath() const
{
    const TConfiguracion* h = TConfiguracion::instancia();
    const TAdaptadorActiveX* a = adaptadorActiveXHost();
    // Builds the selected commercial name, an underscore and the day and time to the second, which
    // keeps names from different moments apart. Without an adapter the name starts with the
    // underscore. The path carries no extension.
    const QString nombre = (a ? a->getNombreDenComercialSel().trimmed() : QString()) + QLatin1Char('_') +
                           Clock::current()->now().toString(QStringLiteral("ddMMyyyy-HHmmss"));
    return (h ? h->getPath() : QString()) + QStringLiteral("Trailer_Datasets/") +
           TUtils::limpiarNombreFichero(nombre, QStringLiteral("_"));
}

QString TAXKorvex_Truck::programaCaseRelay(const QString& path)
{
    // Two folder levels above the installation folder (which ends with a separator).
    QString p = path;
    // Closing separators are removed first, because with one left dir() would give the
    // installation folder itself and the climb would be one level short. A path of "/" ends up
    // empty and is refused below.
    while (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const QFileInfo instalacion(p);
    // A relative path would make the program depend on the current folder of the process, so it
    // yields no program.
    if (p.isEmpty() || !instalacion.isAbsolute())
        return QString();
    // For "/opt/korvex/app/" the base is "/opt/korvex", its parent is "/opt" and the result is
    // "/opt/CaseRelay/caserelay.exe". For "/app/" the base is already the root, there is no second
    // level and the text is empty.
    const QString base = instalacion.dir().absolutePath();
    if (base == QLatin1String("/"))
        return QString();
    return QDir(QFileInfo(base).dir().absolutePath()).filePath(QStringLiteral("CaseRelay/caserelay.exe"));
}

bool TAXKorvex_Truck::showKorvexticketWindow()
{
    const TConfiguracion* h = TConfiguracion::instancia();
    const QString programa = programaCaseRelay(h ? h->getPath() : QString());
    // An argument list, never a shell: the data-set path reaches the tool as one argument.
    if (programa.isEmpty() || !QFileInfo(programa).isFile())
        return false;
    // The tool runs on by itself, and true means that it was started, not that it finished its
    // work.
    return QProcess::startDetached(programa, {QStringLiteral("LogPath=") + pathGenericTrailer + QStringLiteral(".zcf")});
}

int32_t TAXKorvex_Truck::getIdioma() const
{
    // -1 tells the caller that no configuration is installed, as before the start.
    const TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->getIdioma() : -1;
}

} // namespace korvex
