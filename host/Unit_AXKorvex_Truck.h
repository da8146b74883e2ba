// TAXKorvex_Truck: the control's form and its automation face. The form is the widget a host places into
// its window; its screens, panels and button bar belong to the main window. Here: the standard form
// properties, the firing of the form events on the host's sink, the start status, open flag and
// error-hiding flag that every method's frame reads, and the automation methods, each run in its frame.
#pragma once

#include "host/com/IAXKorvex_Truck.h"
#include "host/com/IAXKorvex_TruckEvents.h"
#include "host/frame/MarcoMetodo.h"
#include "mainwindow/services/FrameActual.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace korvex {

namespace platform {
class NamedLock;
}
class TInicioSesion;
class TAdaptadorActiveX;

class TAXKorvex_Truck : public QWidget, public IAXKorvex_Truck {
    Q_OBJECT
public:
    explicit TAXKorvex_Truck(QWidget* parent = nullptr);
    ~TAXKorvex_Truck() override;

    // Called once after creation, before the host uses the control.
    void Initialize();
    // Stores the host's sink (none when the host disconnects).
    void EventSinkChanged(IAXKorvex_TruckEventsPtr eventSink);
    // The property-page definition: the control has none.
    void DefinePropertyPages(const std::function<void(const com::Guid&)>& definePropertyPage);

    // --- Fields.
    IAXKorvex_TruckEventsPtr FEvents;
    QFont fuentePopUp;
    bool profileStart = false;
    int32_t checkStart() const { return estado_.checkStart; }
    bool checkVisible() const { return estado_.checkVisible; }
    bool ocultarError() const { return estado_.ocultarError; }
    // The flag `ocultarError`, as the communication error handler asks it.
    bool ocultarMensajeError() const { return estado_.ocultarError; }
    TEstadoMarco& estadoMarco() { return estado_; }
    // The market of the session (the North-American one when true) and its user database.
    bool nafta = false;
    QString nombreBDMant;
    // The last VCI values read ("--" until read).
    Variant voltageVCI;
    Variant fwVCI;
    Variant snVCI;
    // The handle of the VCI-sharing lock while this control holds it.
    platform::NamedLock* Mutex() const { return mutexVCI_.get(); }
    // Opening flags.
    uint8_t mostrarInfoTecnicaMientrasDiagnosis = 0;
    bool modeloMarca = false;
    bool habilitarModelosDisponibles = false;
    bool accesoManufacturers = false;
    bool borrarErroresVSS = false;
    bool accesoPorVSS = false;
    bool accesoFAVSS = false;
    bool accesoPorSO = false;
    bool esUltimosVehiculos = false;
    bool modeloCustomizado = false;
    bool modeloPersonalizado = false;
    bool accesoPorMarca = false;
    bool accesoPorAgrupacionModelo = false;
    int32_t agrupacionModelo = -1;
    int32_t idEngineAgrupacion = 0;
    bool processingEvent = false;
    bool cerrarInfoTecnica = false;
    // The document screen shows a model's bulletin (its print data name no system).
    bool comunicadoModelo = false;
    QString pathGenericTrailer;
    // The session's objects, null before the start.
    TInicioSesion* sesion() const { return sesion_.get(); }

    // --- Opening, closing and VCI sharing.
    // The opening worker of openKorvexTruck, with its log block.
    int32_t realizarApertura(int32_t idBrand, int32_t idModel, int32_t idEngineType, TMarcoMetodo& m);
    // Opening from a selection screen; nothing is logged.
    int32_t abrirKorvex(int32_t idModel, int32_t idEngineType, bool modeloPersonalizado);
    // Takes the VCI-sharing lock; false when another holder (this control included) has it.
    bool comprobarEstadoMutexNew();
    void liberarMutexNew();
    static bool existeVentanaPrograma(const QString& exeName);
    void mostrarPanelesPrincipales(bool visible);
    void cerrarPanelesModales();
    void liberarFramesInformacion();
    // Session-engine callbacks.
    int32_t obtenerIdModelo() const;
    QString obtenerGenericPath() const;
    void guargarGenericPath(const QString& path) { pathGenericTrailer = path; }
    // Starts the service-request tool with its data-set argument; false when it could not be started.
    bool showKorvexticketWindow();
    // The program and arguments showKorvexticketWindow starts; an empty program when the tool's
    // folder cannot be derived from the installation path.
    static QString programaCaseRelay(const QString& path);
    int32_t getIdioma() const;
    // Whether freeKorvexTruck has run: every later call answers E_UNEXPECTED.
    bool liberado() const { return liberado_; }

    // Whether the calling thread is the one that created the control.
    bool enHiloCreador() const { return std::this_thread::get_id() == hilo_; }

    // --- IAXKorvex_Truck.
    HRESULT Get_Visible(bool* value) override;
    HRESULT Set_Visible(bool value) override;
    HRESULT Get_AutoScroll(bool* value) override;
    HRESULT Set_AutoScroll(bool value) override;
    HRESULT Get_AutoSize(bool* value) override;
    HRESULT Set_AutoSize(bool value) override;
    HRESULT Get_AxBorderStyle(int32_t* value) override;
    HRESULT Set_AxBorderStyle(int32_t value) override;
    HRESULT Get_Caption(QString* value) override;
    HRESULT Set_Caption(const QString& value) override;
    HRESULT Get_Color(uint32_t* value) override;
    HRESULT Set_Color(uint32_t value) override;
    HRESULT Get_Font(FontDispPtr* value) override;
    HRESULT Set_Font(const FontDispPtr& value) override;
    HRESULT _Set_Font(const FontDispPtr& value) override;
    HRESULT Get_KeyPreview(bool* value) override;
    HRESULT Set_KeyPreview(bool value) override;
    HRESULT Get_PixelsPerInch(int32_t* value) override;
    HRESULT Set_PixelsPerInch(int32_t value) override;
    HRESULT Get_PrintScale(int32_t* value) override;
    HRESULT Set_PrintScale(int32_t value) override;
    HRESULT Get_Scaled(bool* value) override;
    HRESULT Set_Scaled(bool value) override;
    HRESULT Get_Active(bool* value) override;
    HRESULT Get_DropTarget(bool* value) override;
    HRESULT Set_DropTarget(bool value) override;
    HRESULT Get_HelpFile(QString* value) override;
    HRESULT Set_HelpFile(const QString& value) override;
    HRESULT Get_ScreenSnap(bool* value) override;
    HRESULT Set_ScreenSnap(bool value) override;
    HRESULT Get_SnapBuffer(int32_t* value) override;
    HRESULT Set_SnapBuffer(int32_t value) override;
    HRESULT Get_DoubleBuffered(bool* value) override;
    HRESULT Set_DoubleBuffered(bool value) override;
    HRESULT Get_AlignDisabled(bool* value) override;
    HRESULT Get_VisibleDockClientCount(int32_t* value) override;
    HRESULT Get_Enabled(bool* value) override;
    HRESULT Set_Enabled(bool value) override;

    HRESULT startKorvexTruck(const QString& path, int32_t language, int32_t nafta, Variant* result) override;
    HRESULT openKorvexTruck(int32_t idBrand, int32_t idModel, int32_t idEngineType, Variant* result) override;
    HRESULT closeKorvexTruck(Variant* result) override;
    HRESULT Get_connectionType(int32_t* value) override;
    HRESULT Set_connectionType(int32_t value) override;
    HRESULT Get_version(Variant* value) override;
    HRESULT getPrintInformation(Variant* result) override;
    HRESULT Get_MACaddress(Variant* value) override;
    HRESULT Set_MACaddress(const Variant& value) override;
    HRESULT testConnection(Variant* result) override;
    HRESULT activateSimulationMode(Variant* result) override;
    HRESULT getHelpContext(Variant* result) override;
    HRESULT getVCI_SN(Variant* result) override;
    HRESULT getVCI_FW(Variant* result) override;
    HRESULT select(int32_t list, int32_t item, Variant* result) override;
    HRESULT pressButton(int32_t button, Variant* result) override;
    HRESULT Get_versionFW(Variant* value) override;
    HRESULT Get_flagDemo(int32_t* value) override;
    HRESULT Set_flagDemo(int32_t value) override;
    HRESULT manageKey(int32_t character, int32_t keyCode, int32_t stateMask, Variant* result) override;
    HRESULT getUpdateFirmwareComparision(Variant* result) override;
    HRESULT startUnits(const QString& sequenceUnits, Variant* result) override;
    HRESULT getVCI_Voltage(Variant* result) override;
    HRESULT freeVCI(Variant* result) override;
    HRESULT truckVCIbusy(Variant* result) override;
    HRESULT getVCI_MACBluetoothAddress(Variant* result) override;
    HRESULT advancedTestConnection(Variant* resullt) override;
    HRESULT voltage(Variant* result) override;
    HRESULT serialNumber(Variant* result) override;
    HRESULT firmwareVersion(Variant* result) override;
    HRESULT freeKorvexTruck(Variant* result) override;

    // The ARM firmware version of the last advanced connection test ("--" while none was read).
    Variant fwARMVCI = Variant::bstr(QStringLiteral("--"));
    // Where VCI data come from: 1 or 3 the VCI answered the identification, -34 the runtime road is
    // connected to a control unit, -33 the identification got no answer, -2 not started, -1 an
    // exception, another negative value a code of the adapter's identification test.
    int32_t obtenerModoObtencion();
    // The firmware text for the version comparison.
    QString getVCI_FW_Comparision(int32_t modoObtencion);

    // The colour as the form holds it (TColor, 0x00BBGGRR or a system colour 0xFF0000nn).
    uint32_t colorForm() const { return color_; }
    // OLE_COLOR (system colours 0x800000nn) from and to TColor (system colours 0xFF0000nn).
    static uint32_t oleAColor(uint32_t ole);
    static uint32_t colorAOle(uint32_t color);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The form's handlers: each fires its event when a sink is connected.
    void AXKorvex_TruckActivate();
    void AXKorvex_TruckClick();
    void AXKorvex_TruckCreate();
    void AXKorvex_TruckDblClick();
    void AXKorvex_TruckDeactivate();
    void AXKorvex_TruckDestroy();
    // The key as the host left it; 0 when the host suppressed it.
    int16_t AXKorvex_TruckKeyPress(int16_t key);
    void AXKorvex_TruckPaint();

    // Runs `trabajo` in the frame of `metodo`.
    HRESULT marco(const char* metodo, Variant* result, const std::function<void(TMarcoMetodo&)>& trabajo);
    // The work of a member whose facade is not part of this build: the frame's exception path.
    [[noreturn]] static void sinFachada(const char* metodo);
    // getVCI_SN (serie) or getVCI_FW.
    void leerDatoVCI(TMarcoMetodo& m, bool serie);
    // A control unit of the runtime road is selected and connected.
    bool conexionRuntimeActiva() const;
    static TAdaptadorActiveX& adaptador();
    // A key event that the host's OnKeyPress changed or suppressed; false to let it through.
    bool filtrarTecla(QObject* destino, QKeyEvent* e);
    void aplicarColor();

    std::thread::id hilo_;
    TEstadoMarco estado_;
    std::unique_ptr<platform::NamedLock> mutexVCI_;
    std::unique_ptr<TInicioSesion> sesion_;
    bool liberado_ = false;
    // freeKorvexTruck came while another call was in progress: the form is freed when that call ends.
    bool liberacionPendiente_ = false;
    // Hides the form, frees its children and the session's objects.
    void desmontarFormulario();
    // The host's property values while no adapter exists (before the start); the start's configuration
    // takes their place.
    struct TPropiedadesSinSesion {
        int32_t connectionType = 0;
        QString MACaddress;
        int32_t flagDemo = 0;
    } sinSesion_;
    // The installation folder of the last startKorvexTruck, for the log of calls outside a session.
    QString pathSinSesion_;
    // The print document of a screen, built from its frame's contents; none when the screen has nothing
    // to print or its frame is not there.
    std::optional<QString> documentoImpresion(TFrameActual pantalla);
    // The common tail of a successful opening.
    void mostrarPrimeraPantalla();
    // Ends the active communication of the selected system (classic or runtime road); the line says which.
    QString terminarComunicacionActiva();
    void borrarTimeProfile();
    bool inicializado_ = false;
    bool creadoAvisado_ = false;
    bool enTeclaReenviada_ = false;
    bool trasDobleClic_ = false;

    bool autoScroll_ = false;
    bool autoSize_ = false;
    int32_t axBorderStyle_ = afbNone;
    uint32_t color_ = 0xFF00000Fu; // clBtnFace
    com::FontDisp font_;
    bool keyPreview_ = false;
    int32_t pixelsPerInch_ = 96;
    int32_t printScale_ = poProportional;
    bool scaled_ = true;
    bool dropTarget_ = false;
    QString helpFile_;
    bool screenSnap_ = false;
    int32_t snapBuffer_ = 10;
    bool doubleBuffered_ = false;
};

// The control's one instance, as every screen reaches it; null while none exists.
TAXKorvex_Truck* AXKorvex_Truck();

} // namespace korvex
