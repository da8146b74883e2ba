#include "host/Unit_AXKorvex_Truck.h"

#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/types/EKorvex.h"
#include "host/remote/ControlRemoto.h"
#include "host/remote/TeclasHost.h"
#include "platform/namedlock/NamedLock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPalette>

namespace korvex {

namespace {

TAXKorvex_Truck*& instancia()
{
    static TAXKorvex_Truck* i = nullptr;
    return i;
}

// The RGB value of a TColor; system colours take the palette's current value.
QColor colorQt(uint32_t color)
{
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
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

} // namespace

TAXKorvex_Truck* AXKorvex_Truck()
{
    return instancia();
}

TAXKorvex_Truck::TAXKorvex_Truck(QWidget* parent)
    : QWidget(parent), hilo_(std::this_thread::get_id()),
      mutexVCI_(std::make_unique<platform::NamedLock>(TMarcoMetodo::kNombreMutex))
{
    setObjectName(QStringLiteral("AXKorvex_Truck"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    estado_.mutexVCI = mutexVCI_.get();
    instancia() = this;
    aplicarColor();
}

TAXKorvex_Truck::~TAXKorvex_Truck()
{
    if (inicializado_)
        AXKorvex_TruckDestroy();
    if (instancia() == this)
        instancia() = nullptr;
    if (qApp)
        qApp->removeEventFilter(this);
}

void TAXKorvex_Truck::Initialize()
{
    if (inicializado_)
        return;
    // The form's handlers fire from here on (event(), the mouse, key and paint handlers).
    inicializado_ = true;
    estado_.checkStart = 0;
    fuentePopUp = QFont(QStringLiteral("Arial"));
    fuentePopUp.setPointSizeF(12);
    profileStart = false;
    estado_.ocultarError = false;
    qApp->installEventFilter(this);
}

void TAXKorvex_Truck::EventSinkChanged(IAXKorvex_TruckEventsPtr eventSink)
{
    FEvents = std::move(eventSink);
    // The form was created before any sink could be connected: the first sink learns of it now.
    if (FEvents && inicializado_ && !creadoAvisado_) {
        creadoAvisado_ = true;
        AXKorvex_TruckCreate();
    }
}

void TAXKorvex_Truck::DefinePropertyPages(const std::function<void(const com::Guid&)>&) {}

// --- Form events.

void TAXKorvex_Truck::AXKorvex_TruckActivate()
{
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
    QWidget::paintEvent(e);
    if (inicializado_)
        AXKorvex_TruckPaint();
}

void TAXKorvex_Truck::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    // The release that ends a double click is no click of its own.
    const bool trasDoble = trasDobleClic_;
    trasDobleClic_ = false;
    if (inicializado_ && !trasDoble && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        AXKorvex_TruckClick();
}

void TAXKorvex_Truck::mouseDoubleClickEvent(QMouseEvent* e)
{
    QWidget::mouseDoubleClickEvent(e);
    if (inicializado_ && e->button() == Qt::LeftButton) {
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
    return QWidget::eventFilter(obj, e);
}

bool TAXKorvex_Truck::filtrarTecla(QObject* destino, QKeyEvent* e)
{
    if (!inicializado_ || enTeclaReenviada_ || e->text().isEmpty())
        return false;
    const int16_t original = static_cast<int16_t>(e->text().at(0).unicode());
    const int16_t tecla = AXKorvex_TruckKeyPress(original);
    if (tecla == original)
        return false;
    if (tecla != 0) {
        // The host changed the key: the receiver gets the new character in place of the old one.
        QKeyEvent nueva(QEvent::KeyPress, e->key(), e->modifiers(), QString(QChar(static_cast<char16_t>(tecla))),
                        e->isAutoRepeat(), static_cast<ushort>(e->count()));
        enTeclaReenviada_ = true;
        if (destino == this)
            QWidget::keyPressEvent(&nueva);
        else
            QCoreApplication::sendEvent(destino, &nueva);
        enTeclaReenviada_ = false;
    }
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
    return (ole & 0x80000000u) ? (0xFF000000u | (ole & 0xFFu)) : (ole & 0x00FFFFFFu);
}

uint32_t TAXKorvex_Truck::colorAOle(uint32_t color)
{
    return (color & 0xFF000000u) == 0xFF000000u ? (0x80000000u | (color & 0xFFu)) : (color & 0x00FFFFFFu);
}

HRESULT TAXKorvex_Truck::Get_Color(uint32_t* value)
{
    *value = colorAOle(color_);
    return com::S_OK;
}

HRESULT TAXKorvex_Truck::Set_Color(uint32_t value)
{
    color_ = oleAColor(value);
    aplicarColor();
    return com::S_OK;
}

void TAXKorvex_Truck::aplicarColor()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colorQt(color_));
    setPalette(p);
}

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
    if (!enHiloCreador())
        return com::RPC_E_WRONG_THREAD;
    TMarcoMetodo m(filaMarco(QLatin1String(metodo)), estado_, result);
    return m.ejecutar(trabajo);
}

void TAXKorvex_Truck::sinFachada(const char* metodo)
{
    throw EKorvex(QStringLiteral("%1 is not available in this build").arg(QLatin1String(metodo)));
}

HRESULT TAXKorvex_Truck::startKorvexTruck(const QString& path, int32_t language, int32_t nafta, Variant* result)
{
    return marco("startKorvexTruck", result, [&](TMarcoMetodo& m) {
        if (estado_.iniciado()) {
            m.resultado() = Variant::fixedCode(-2);
            return;
        }
        // The foundation's start on the installation folder; it logs its own stages.
        auto inicio = std::make_unique<TInicioConfiguracion>();
        const int32_t r = inicio->iniciar(path, language, nafta != 0);
        if (r == 1 || r == -3) {
            inicio_ = std::move(inicio);
            estado_.checkStart = r;
        }
        m.resultado() = Variant::i4(r);
    });
}

HRESULT TAXKorvex_Truck::openKorvexTruck(int32_t, int32_t, int32_t, Variant* result)
{
    return marco("openKorvexTruck", result, [](TMarcoMetodo&) { sinFachada("openKorvexTruck"); });
}

HRESULT TAXKorvex_Truck::closeKorvexTruck(Variant* result)
{
    return marco("closeKorvexTruck", result, [](TMarcoMetodo&) { sinFachada("closeKorvexTruck"); });
}

HRESULT TAXKorvex_Truck::Get_connectionType(int32_t* value)
{
    Variant r;
    const HRESULT hr = marco("Get_connectionType", &r, [](TMarcoMetodo&) { sinFachada("connectionType"); });
    *value = static_cast<int32_t>(r.toInt64());
    return hr;
}

HRESULT TAXKorvex_Truck::Set_connectionType(int32_t)
{
    return marco("Set_connectionType", nullptr, [](TMarcoMetodo&) { sinFachada("connectionType"); });
}

HRESULT TAXKorvex_Truck::Get_version(Variant* value)
{
    return marco("Get_version", value, [](TMarcoMetodo&) { sinFachada("version"); });
}

HRESULT TAXKorvex_Truck::getPrintInformation(Variant* result)
{
    return marco("getPrintInformation", result, [](TMarcoMetodo&) { sinFachada("getPrintInformation"); });
}

HRESULT TAXKorvex_Truck::Get_MACaddress(Variant* value)
{
    return marco("Get_MACaddress", value, [](TMarcoMetodo&) { sinFachada("MACaddress"); });
}

HRESULT TAXKorvex_Truck::Set_MACaddress(const Variant&)
{
    return marco("Set_MACaddress", nullptr, [](TMarcoMetodo&) { sinFachada("MACaddress"); });
}

HRESULT TAXKorvex_Truck::testConnection(Variant* result)
{
    return marco("testConnection", result, [](TMarcoMetodo&) { sinFachada("testConnection"); });
}

HRESULT TAXKorvex_Truck::activateSimulationMode(Variant* result)
{
    // Nothing to do: the result stays empty.
    return marco("activateSimulationMode", result, [](TMarcoMetodo&) {});
}

HRESULT TAXKorvex_Truck::getHelpContext(Variant* result)
{
    return marco("getHelpContext", result, [](TMarcoMetodo&) { sinFachada("getHelpContext"); });
}

HRESULT TAXKorvex_Truck::getVCI_SN(Variant* result)
{
    return marco("getVCI_SN", result, [](TMarcoMetodo&) { sinFachada("getVCI_SN"); });
}

HRESULT TAXKorvex_Truck::getVCI_FW(Variant* result)
{
    return marco("getVCI_FW", result, [](TMarcoMetodo&) { sinFachada("getVCI_FW"); });
}

HRESULT TAXKorvex_Truck::select(int32_t list, int32_t item, Variant* result)
{
    return marco("select", result, [&](TMarcoMetodo& m) { m.resultado() = korvex::select(estado_, list, item); });
}

HRESULT TAXKorvex_Truck::pressButton(int32_t button, Variant* result)
{
    return marco("pressButton", result, [&](TMarcoMetodo& m) { m.resultado() = korvex::pressButton(estado_, button); });
}

HRESULT TAXKorvex_Truck::Get_versionFW(Variant* value)
{
    return marco("Get_versionFW", value, [](TMarcoMetodo&) { sinFachada("versionFW"); });
}

HRESULT TAXKorvex_Truck::Get_flagDemo(int32_t* value)
{
    Variant r;
    const HRESULT hr = marco("Get_flagDemo", &r, [](TMarcoMetodo&) { sinFachada("flagDemo"); });
    *value = static_cast<int32_t>(r.toInt64());
    return hr;
}

HRESULT TAXKorvex_Truck::Set_flagDemo(int32_t)
{
    return marco("Set_flagDemo", nullptr, [](TMarcoMetodo&) { sinFachada("flagDemo"); });
}

HRESULT TAXKorvex_Truck::manageKey(int32_t character, int32_t keyCode, int32_t stateMask, Variant* result)
{
    return marco("manageKey", result, [&](TMarcoMetodo& m) {
        m.resultado() = korvex::manageKey(estado_, character, keyCode, stateMask);
    });
}

HRESULT TAXKorvex_Truck::getUpdateFirmwareComparision(Variant* result)
{
    return marco("getUpdateFirmwareComparision", result,
                 [](TMarcoMetodo&) { sinFachada("getUpdateFirmwareComparision"); });
}

HRESULT TAXKorvex_Truck::startUnits(const QString&, Variant* result)
{
    return marco("startUnits", result, [](TMarcoMetodo&) { sinFachada("startUnits"); });
}

HRESULT TAXKorvex_Truck::getVCI_Voltage(Variant* result)
{
    return marco("getVCI_Voltage", result, [](TMarcoMetodo&) { sinFachada("getVCI_Voltage"); });
}

HRESULT TAXKorvex_Truck::freeVCI(Variant* result)
{
    return marco("freeVCI", result, [](TMarcoMetodo&) { sinFachada("freeVCI"); });
}

HRESULT TAXKorvex_Truck::truckVCIbusy(Variant* result)
{
    return marco("truckVCIbusy", result, [](TMarcoMetodo&) { sinFachada("truckVCIbusy"); });
}

HRESULT TAXKorvex_Truck::getVCI_MACBluetoothAddress(Variant* result)
{
    return marco("getVCI_MACBluetoothAddress", result,
                 [](TMarcoMetodo&) { sinFachada("getVCI_MACBluetoothAddress"); });
}

HRESULT TAXKorvex_Truck::advancedTestConnection(Variant* resullt)
{
    return marco("advancedTestConnection", resullt, [](TMarcoMetodo&) { sinFachada("advancedTestConnection"); });
}

HRESULT TAXKorvex_Truck::voltage(Variant* result)
{
    return marco("voltage", result, [](TMarcoMetodo&) { sinFachada("voltage"); });
}

HRESULT TAXKorvex_Truck::serialNumber(Variant* result)
{
    return marco("serialNumber", result, [](TMarcoMetodo&) { sinFachada("serialNumber"); });
}

HRESULT TAXKorvex_Truck::firmwareVersion(Variant* result)
{
    return marco("firmwareVersion", result, [](TMarcoMetodo&) { sinFachada("firmwareVersion"); });
}

HRESULT TAXKorvex_Truck::freeKorvexTruck(Variant* result)
{
    return marco("freeKorvexTruck", result, [](TMarcoMetodo&) { sinFachada("freeKorvexTruck"); });
}

} // namespace korvex
