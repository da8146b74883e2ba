// The automatic identification screen (IDENTIFICACIONAUTOMATICA): the control units a vehicle system
// scan or an OBD2 scan found, one row per unit under a row of its system type, named from the catalogue;
// a click writes the unit into the selection manager and decides whether Continue may be pressed, a
// double click goes on into its diagnosis, Reset and Retry scan the vehicle again. The fault reading and
// erasing of every unit and the host payloads work on the same frame and lists.
#pragma once

#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/EstadoFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/diagnosis/grids/overview/Unit_ListGridSimpleOverviewSimple.h"
#include "screens/selection/services/Frame_IdentificacionAutomatica.h"
#include "screens/selection/services/ValoresHostSeleccion.h"

#include "foundation/types/Accion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Lista.h"
#include "foundation/types/TipoSistema.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>

class QLabel;
class QTextEdit;

namespace korvex {

class TAXKorvex_Truck;
class TVentanaPrincipal;
class TSistema;
class TListGridSimple;
class THeaderPanel;
namespace Unit_RoundButton {
class TRoundButton;
}
using Unit_RoundButton::TRoundButton;
namespace Unit_ImageButton {
class TImageButton;
}
class TAnimadorSprites;
class TAdvSmoothProgressBar;

// The result of connecting one detected system during a reading run.
class TDenOverview : public TObject {
public:
    int32_t ident = 0;
    TDenominacionComercialPtr denComercial;
    TListaPtr errores;
    bool listar = false;
    TAccionPtr accionDiagnosis;
    TListaPtr listaDatosEcuConexion;
    bool tieneVarianteContenidoEdicion = false;
    uint8_t borrado = 0;
    TListaPtr erroresAct;
};

using TDenOverviewPtr = std::shared_ptr<TDenOverview>;

class TErrorDiagnosis_DataCom;

class TFrame_IdentificacionAutomatica : public TFrameBase,
                                        public IFrame_IdentificacionAutomatica,
                                        public IFrame_IdentificacionAutomaticaHost,
                                        public IFrame_OrigenAyudaError {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_IdentificacionAutomatica";
    static constexpr const char* kCaptionInfoVSS = "(Double click on a system below to diagnose)";
    static constexpr const char* kCodMuxNafta = "C0000";
    // The wait of a listing: 5000 ticks, configuration 1, time-out error 2.
    static constexpr int32_t kLimiteEspera = 5000;
    static constexpr int32_t kIdModeloOBD2 = 5282;
    // The bound of one connection attempt of a reading run: the connection wait's 5000 ticks of 40 ms.
    static constexpr int64_t kLimiteConexionMs = 5000 * 40;

    explicit TFrame_IdentificacionAutomatica(QWidget* owner);

    // --- IFrame_IdentificacionAutomatica.
    void restablecerFrame() override;
    void cargarFrameSistemaVSS() override;
    void cargarFrameSistemaOBD2() override;
    bool habilitarBotonContinuar() override;
    void ListBox_SistemaClick() override;
    bool VSSTerminado() const override;
    QStringList obtenerCodMux() const override;
    void setVINhabilitado(bool v) override { VINhabilitado = v; }
    bool getVINhabilitado() const override { return VINhabilitado; }
    QString getRefIdentificadas() const override { return refIdentificadas; }
    QString getRefNoIdentificadas() const override { return refNoIdentificadas; }

    // --- The screen protocol.
    void resetearFrame() override;

    // --- The faults read of one system type, listed under their systems: when any system answered
    // identified (1) only those are listed; unknown answers and empty memories get a message row.
    void mostrarResultadosTipoSistema(const std::vector<TDenOverviewPtr>& resultados);
    // Every system row loses its fault rows (the grid expanded first).
    void limpiarErrores();
    // The first trade-name row whose trade name has that id, and its index (-1 and null for none).
    overview::TObjetoGridSimplePtr obtenerFilaDenComercial(int32_t idDenComercial, int32_t* indice = nullptr) const;

    // --- What the host's Store button hands over (whole tree, every text node escaped).
    // The scan's systems as "truck_onVehicleSystemScanSaved".
    QString obtenerValores() override;
    // The faults read as "truck_onErrorsSystemOverviewSaved".
    QString obtenerValoresSystemOverview() override;
    bool vistaOverview() const override { return vistaOverview_; }
    // The odometer element's text of the scan's odometer text: "---" when it is no number, else the value
    // in the user's unit truncated toward zero, empty when that conversion gives no number.
    static QString textoOdometro(const QString& distancia);
    // A text as an XML text node: the markup characters as entities, characters XML cannot hold dropped;
    // `recortar` also trims it, as the fault texts have always been written.
    static QString textoXML(const QString& texto, bool recortar);

    // --- Listing.
    void anadirSistemaVSS(const TDenominacionComercialPtr& den);
    void agruparSistemasVSS();
    // The display name of a grouped trade name by its identification kind; empty for a kind that is not
    // composed (the row keeps its name).
    static QString nombreAgrupado(const TDenominacionComercial& den);
    // "SA x" when the system has an SA, else "MID y".
    static QString prefijoDireccion(const TDenominacionComercial& den);
    void mostrarMensaje(const QString& texto, int32_t tipo) override;

    // --- Reading and erasing the faults of every listed unit.
    void RoundButton_LecturaErroresClick();
    void RoundButton_BorrarErroresClick();
    void realizarBorradoErrores();
    void ListGridSimple_SistemasClick();
    void RoundButton_OKClick();
    void RoundButton_CancelClick();
    // The trade names of the rows after the current type row up to the next type row, of that type.
    std::vector<TDenominacionComercialPtr> obtenerDenComercialesTipo(int32_t idTipo) const;
    TListaPtr getSistemasAux() const { return sistemasAux; }
    TListaPtr getDenComercialesSeleccion() const { return denComercialesSeleccion; }
    TListGridSimple* gridSeleccion() const { return gridSistemas_; }

    // --- Handlers.
    void RoundButton_ResetClick();
    void RoundButton_ReintentarClick();
    void RoundButton_ContinuarClick();
    void RoundButton_CancelarClick();
    void RoundButton_AceptarClick();
    void RoundButton_AceptarMsjClick();
    void RoundButton_CancelarMsjClick();
    void RoundButton_ShowAllClick();
    void AdvListGrid_SAMouseUp(Qt::MouseButton boton, int32_t x, int32_t y);
    void AdvListGrid_SADblClick();
    void Timer_CambioTimer();
    void FrameResize();

    // --- IFramePantalla for the result list, which is not a plain list grid.
    int32_t rowCount(const QString& lista) const override;
    int32_t fixedRows(const QString& lista) const override;
    void setItemIndex(const QString& lista, int32_t index) override;
    void clickLista(const QString& lista) override;
    TGridOptions opciones(const QString& lista) const override;

    // --- State read by the window and by tests.
    overview::TListGridSimpleOverviewSimple* grid() const { return grid_; }
    int32_t getNumSistemas() const { return numSistemas; }
    int32_t getNumErrores() const { return numErrores; }
    int32_t getIndiceSistemaSeleccionado() const { return indiceSistemaSeleccionado; }
    int32_t getMutexSystemOverviewInProccess() const { return mutexSystemOverviewInProccess; }
    // The help state of the last fault row chosen.
    int32_t getTipoAyudaError() const { return tipoAyudaError_; }
    bool getTieneSintomatologia() const { return tieneSintomatologia_; }
    bool getTieneComunicadoTrouble() const { return tieneComunicadoTrouble_; }
    bool getTieneInfoAdicional() const { return tieneInfoAdicional_; }
    // --- IFrame_OrigenAyudaError: the fault row chosen, as the window's fault menu reads it, and the
    // jumps to its help, additional information, symptom steps and troubleshooting document.
    int32_t tipoAyudaError() const override { return tipoAyudaError_; }
    bool tieneSintomatologia() const override { return tieneSintomatologia_; }
    bool tieneComunicadoTrouble() const override { return tieneComunicadoTrouble_; }
    bool tieneInfoAdicional() const override { return tieneInfoAdicional_; }
    void SintomatologiaTroubleShooting(int32_t tipo) override;
    void mostrarAyudaError() override;
    void mostrarInfoAdicional() override;
    TObjectPtr errorActual() const override;
    // The choice panel's button column: the information picture of a trade name.
    void ListGridSimple_SistemasClickButton(TObject* objeto, int32_t columna);
    QString getCodMuxVSS() const { return codMuxVSS; }
    QString getParamConexionVSS() const { return paramConexionVSS; }
    bool getVistaOverview() const { return vistaOverview_; }
    void setVistaOverview(bool v) { vistaOverview_ = v; }
    int32_t getConectorSO() const { return conectorSO; }
    QString getMensaje1() const { return mensaje1; }
    QString getMensaje2() const { return mensaje2; }
    QTextEdit* richEditInformacion() const { return RxRichEdit_Informacion; }
    // The multiplexer codes handed to the selection for a trade name: the direct-connection codes of
    // `directas` with `codMux` appended when the list is not empty and lacks it; `codMux` alone when
    // the list is empty.
    static QStringList codigosConexion(const QStringList& directas, const QString& codMux);

    // What the grouping asks of the session engine; tests replace it. Each starts pointed at the engine.
    struct TMotor {
        // The present trade names of the scan (the selection manager's of system type 25).
        std::function<TListaPtr()> presentes;
        std::function<int32_t(const QString& ruta)> conectarVCISystemOverview;
        std::function<int32_t(const TListaPtr& lista, TDenominacionComercialPtr& den)> agrupar;
        std::function<void()> desconectarVCI;
        std::function<bool()> getErrorNavistar;
        std::function<void(const QByteArray& codMux)> iniciarVehicleSystemScan;
        // The window's OBD2 scan over the three OBD pseudo-systems (true when all three ran) and the
        // window's showing of its result; the window installs them with its scans.
        std::function<bool()> systemScanOBD2;
        std::function<void()> cargarSistemasOBD2;
        // The odometer text of the last scan (the window's; "---" until one is known).
        std::function<QString()> distTotalRecorrida;
        std::function<int32_t(const QString& ruta)> conectarVCIOverviewOBD2;
        // A reading run's calls on the connected unit: the fault reading (with the action it used), the
        // action alone, the erase (the engine's result in a byte, -1 as 255), and the unit's variant and
        // connection data.
        std::function<TListaPtr(TAccionPtr& accion)> realizarDiagnosisOverview;
        std::function<TAccionPtr()> obtenerAccionDiagnosis;
        std::function<uint8_t()> realizarBorradoErroresOverview;
        std::function<void(TDenOverview& resultado)> datosConexion;
        // The OBD2 overview's reads of the selection: the present trade names of a system type, the
        // model's generic trade names (those listing a type), and a unit's OBD2 multiplexer codes.
        std::function<TListaPtr(int32_t idTipo)> presentesTipo;
        std::function<TListaPtr()> genericas;
        std::function<QStringList(const TDenominacionComercial& den)> codigosOBD2;
        // True when the window is in demo status and the engine assigns the system no demo faults: its
        // fault rows then offer the help of the system's main components.
        std::function<bool(int32_t idSistema)> demoSinErroresAsignados;
        // The symptom steps of a fault's symptom for a model (the technical information's).
        std::function<TListaPtr(int32_t idSintomatologia, int32_t idModelo)> pasosSintomatologia;
    };
    TMotor& motor() { return motor_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TAXKorvex_Truck* formulario() const;
    TVentanaPrincipal* ventana() const;
    TEstadoFlujo* flujo() const;
    void habilitar(const char* boton, bool habilitado) const;
    bool habilitadoVentana(const char* boton) const;
    bool visibleVentana(const char* boton) const;
    bool identificacionAutoNafta() const;

    void prepararListado();
    void deshabilitarPantalla();
    void botonShowAllOcultar();
    void botonShowAllMostrar();
    void actualizarFuncionesDiagnosis();
    void actualizarBotonDatosSistema();
    void empezarScanVSS(const QByteArray& codMux);
    void mostrarAvisoOBD2();
    void vaciarGrid();
    overview::TObjetoGridSimplePtr filaTipo(int32_t idTipo);
    int32_t indiceFila(const overview::TObjetoGridSimplePtr& fila) const;
    QString interaccion() const;
    overview::TObjetoGridSimplePtr crearFilaError(TErrorDiagnosis_DataCom& e, bool agrupado, bool hijo,
                                                  const TDenOverview& resultado, int32_t idVC, int32_t idVFW,
                                                  bool conAyuda);
    // The fault rows of a list under a system row (a grouping fault with its codes under it), each fault
    // counted once; true when any fault carries a list of grouped codes. Without `conAyuda` the help
    // mark is always "0".
    bool anadirFilasErrores(const overview::TObjetoGridSimplePtr& fila, const TLista& lista,
                            const TDenOverview& resultado, int32_t idVC, int32_t idVFW, bool conAyuda);
    // One connection attempt of a run: `datos` gives the connection values, `den` the route text and the
    // wait times; the state the engine reports (2 when the bound ran out).
    int32_t intentarConexion(const TDenominacionComercialPtr& datos, const TDenominacionComercialPtr& den,
                             const QString& codigo);
    // The OBD2 system overview.
    void realizarOverviewOBD2();
    void leerTipoSistemaOBD2(const TTipoSistemaPtr& tipo, bool& cancelado);
    void leerSistemaOBD2(const TDenominacionComercialPtr& den, const TDenominacionComercialPtr& generica,
                         const QStringList& codigos, TDenOverviewPtr& resultado, bool& conectado, bool& cancelado);
    void mostrarResultadosOBD2(const std::vector<TDenOverviewPtr>& resultados, const overview::TObjetoGridSimplePtr& filaTipo);
    void anadirHijo(const overview::TObjetoGridSimplePtr& padre, const overview::TObjetoGridSimplePtr& hijo);
    void instalarMotorLectura();
    // The text of a message key of the runs.
    static QString textoRun(const char* clave);
    // A reading run's or an overview's start (counters, progress, the run flag) and end (the VCI and the
    // window's overview connection closed, the trace's snapshot, the panel hidden, the flag cleared, the
    // device data emptied, the VCI-sharing lock released).
    void empezarRun();
    void terminarRunMotor();
    // A fault row chosen: its unit selected, Continue gives way to the troubleshooting button, the help
    // state of the fault kept for the window's troubleshooting menu.
    void seleccionarFilaError(int32_t indice);
    bool demoSinErroresAsignados(const TSistema& s) const;
    TDenominacionComercialPtr denComercialEncima(int32_t indice) const;
    void prepararLecturaErrores();
    void mostrarSeleccionSistema(int32_t k);
    void leerErroresSistemas();
    void leerErroresTipoSistema(const TTipoSistemaPtr& tipo, bool& cancelado, bool primeraPasada);
    void leerErroresSistema(const TDenominacionComercialPtr& den, const QStringList& codigos, int32_t indiceAux,
                            TDenOverviewPtr& resultado, bool& cancelado);
    int32_t esperarConexionSistema();
    void textosPanelEspera(const QString& nombre);
    void actualizarPanelEspera(const QString& nombre);
    void actualizarProgreso(int32_t n);
    void finalizarLectura();
    void terminarRun();

    // Layout.
    THeaderPanel* cabecera_ = nullptr;
    QLabel* labelCab_ = nullptr;
    QLabel* labelInfoVSS_ = nullptr;
    overview::TListGridSimpleOverviewSimple* grid_ = nullptr;
    Unit_ImageButton::TImageButton* botonLectura_ = nullptr;
    Unit_ImageButton::TImageButton* botonBorrar_ = nullptr;
    Unit_ImageButton::TImageButton* botonReset_ = nullptr;
    TRoundButton* botonShowAll_ = nullptr;
    THeaderPanel* panelMensaje_ = nullptr;
    QLabel* labelMensaje_ = nullptr;
    Unit_ImageButton::TImageButton* botonContinuar_ = nullptr;
    Unit_ImageButton::TImageButton* botonReintentar_ = nullptr;
    Unit_ImageButton::TImageButton* botonCancelar_ = nullptr;
    Unit_ImageButton::TImageButton* botonAceptar_ = nullptr;
    THeaderPanel* panelEspera_ = nullptr;
    TAnimadorSprites* animacion_ = nullptr;
    TAdvSmoothProgressBar* progreso_ = nullptr;
    Unit_ImageButton::TImageButton* botonCancel_ = nullptr;
    THeaderPanel* panelSeleccion_ = nullptr;
    TListGridSimple* gridSistemas_ = nullptr;
    Unit_ImageButton::TImageButton* botonOK_ = nullptr;
    THeaderPanel* panelWarning_ = nullptr;
    QLabel* imagenWarning_ = nullptr;
    Unit_ImageButton::TImageButton* botonAceptarMsj_ = nullptr;
    Unit_ImageButton::TImageButton* botonCancelarMsj_ = nullptr;
    QTimer Timer_Cambio;
    int32_t frameAnimacion_ = 0;
    // The show-all button's backgrounds (the button keeps only references).
    QImage fondoOcultar_;
    QImage fondoMostrar_;

    // Fields, in the order of the screen's data.
    int32_t indiceSistemaSeleccionado = -1;
    int32_t mutexSystemOverviewInProccess = 0;
    int32_t accion = 0;
    int32_t numSistemas = 0;
    int32_t numErrores = 0;
    QString paramConexionVSS;
    int32_t indiceTipoSistema = 0;
    int32_t sistemaActual = 0;
    int32_t totalSistemas = 0;
    QString nombreTipoSistema;
    bool finOK = false;
    TListaPtr denComercialesSeleccion;
    TListaPtr tiposSistemasSeleccion;
    TListaPtr sistemasAux;
    int32_t indiceSeleccion = 0;
    int32_t numeroTotalSistemasOverview = 0;
    double intervaloEstimacion = 0;
    int32_t contadorEstimacion = 0;
    bool realizarDiagnosis = false;
    bool realizarBorrado = false;
    int32_t conectorSO = 0;
    QTextEdit* RxRichEdit_Informacion = nullptr;
    QString mensaje1;
    QString mensaje2;
    QString codMuxVSS;
    bool vistaOverview_ = false;
    bool VINhabilitado = false;
    QString refIdentificadas;
    QString refNoIdentificadas;
    int32_t tipoAyudaError_ = 0;
    bool tieneSintomatologia_ = false;
    bool tieneComunicadoTrouble_ = false;
    bool tieneInfoAdicional_ = false;

    TMotor motor_;
    // The selection's system types, read once per model (the catalogue does not change in a session), and
    // the interaction mark's text, read once per listing.
    TListaPtr tiposListado_;
    int32_t idModeloTipos_ = -2;
    QString textoInteraccion_;
};

// Registers the screen's frame factory (also done when the control's library is loaded).
void registrarFrame_IdentificacionAutomatica();

} // namespace korvex
