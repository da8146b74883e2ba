// The system overview screen (SYSTEMOVERVIEW): every trade name of the system types ticked on the
// system selection is visited in turn on its own road (classic text requests or the diagnosis runtime):
// connected, its fault memory read (in an erase run erased and read again), disconnected, and the outcome
// shown in one tree grid by type and system. The run keeps the window's messages flowing while it waits,
// so the wait panel's Cancel, its animation and its progress stay live. From a row the mechanic reaches
// the fault's help, details, symptom steps or troubleshooting document; Store hands the host the grid as
// XML.
#pragma once

#include "screens/diagnosis/grids/overview/Unit_ListGridSimpleOverviewSimple.h"
#include "screens/overview/frames/systemoverview/DenComercialOverview.h"
#include "screens/overview/services/FramesMarcaValidacion.h"
#include "screens/overview/services/ValoresHostOverview.h"

#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/overview/frames/FrameListaHost.h"

#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/Lista.h"
#include "foundation/types/TipoSistema.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QTextEdit;

namespace korvex {

class TAdvSmoothProgressBar;
class TAnimadorSprites;
class THeaderPanel;
class TVentanaPrincipal;
class TAXKorvex_Truck;
class TErrorDiagnosis_DataCom;

namespace Unit_ImageButton {
class TImageButton;
}
namespace Unit_RoundButton {
class TRoundButton;
}
using Unit_RoundButton::TRoundButton;

// The session engine's and the classic facade's operations one overview connection uses. By default they
// go to the running control's facades (a failed answer while one is not started); tests replace single
// operations for the cases the simulated VCI cannot make.
struct TOperacionesOverview {
    // The multiplexer codes of a trade name for the overview through the chosen connector.
    std::function<QStringList(const TDenominacionComercial&, int32_t)> codigosMux;
    // Classic road: 1 or 2 a code answered (faults in the list), -4 none answered, -5 a frame not written,
    // -6 the VCI silent.
    std::function<int32_t(const TDenominacionComercialPtr&, const QStringList&, TListaPtr&)> systemOverviewClasico;
    std::function<void()> terminarConexionClasica;
    // Runtime road.
    std::function<void()> configurarCanal;
    std::function<void()> startTimer;
    std::function<void(int32_t)> setConectadoOverview;
    std::function<int32_t()> getConectadoOverview;
    std::function<void(int32_t, int32_t, bool)> setTiemposEspera;
    // The trade name's system with one multiplexer code.
    std::function<void(const TDenominacionComercial&, const QByteArray&)> conectarSistemaByOverview;
    // The second identification; its identification parameter in the last argument.
    std::function<void(const TDenominacionComercial&, const QByteArray&, QString&)> iniciarSegundaIdentificacion;
    std::function<TListaPtr(TAccionPtr&)> realizarDiagnosisOverview;
    std::function<int8_t()> realizarBorradoErroresOverview;
    std::function<void()> desconectarSistemaOverview;
    std::function<void()> desconectarVCI;
    std::function<int32_t(const QString&)> conectarVCISystemOverview;

    // The facades of the running control.
    static TOperacionesOverview delControl();
};

class TFrame_SystemOverview : public TFrameListaHost,
                              public IFrame_SystemOverview,
                              public IFrame_SystemOverviewFlujo,
                              public IFrame_SystemOverviewMarca,
                              public IFrame_OrigenAyudaError {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_SystemOverview";
    // Types that the overview never visits.
    static constexpr int32_t kTipoNinguno = -1;
    static constexpr int32_t kTipoExcluido1 = 25;
    static constexpr int32_t kTipoExcluido2 = 27;
    // The grouping type whose trade names stand for a whole type.
    static constexpr int32_t kTipoAgrupacion = 26;
    // Row ids of the grid.
    static constexpr int32_t kFilaTipo = 1;
    static constexpr int32_t kFilaSistema = 2;
    static constexpr int32_t kFilaError = 3;
    static constexpr int32_t kFilaNoIdentificado = 5;
    static constexpr int32_t kFilaCodigo = 100;
    // The bound of one runtime connection's wait while its state stays 0, on the clock service.
    static constexpr int64_t kLimiteConexionMs = 120000;
    static constexpr int32_t kPasoEsperaMs = 10;

    explicit TFrame_SystemOverview(QWidget* owner);
    ~TFrame_SystemOverview() override;

    // --- Loading and the warning panel.
    int32_t cargarFrame(int32_t idConector, int32_t conexionVCI, const TListaPtr& listaTiposSistemas) override;
    void RoundButton_AceptarMsjClick();
    void RoundButton_CancelarMsjClick();
    void cierreForzadoMensajeInformacion();

    // --- The run.
    void realizarSystemOverview();
    void RoundButton_CancelarClick();
    void RoundButton_BorrarErroresClick();
    void realizarBorradoErrores();
    bool systemOverviewTerminado() const override;

    // One trade name: connects it on its road and reads (or erases) its faults.
    void conectarSistemaOverview(TDenominacionComercialPtr denComercial, const TDenominacionComercialPtr& representante,
                                 const QStringList& codigos, TDenComercialOverviewPtr& resultado, bool& tipoTerminado,
                                 bool& parar);

    // --- Rows.
    void mostrarResultadosTipoSistema(const TLista& resultados, const overview::TObjetoGridSimplePtr& filaTipo,
                                      int32_t indiceTipo);
    void mostrarResultadosBorrado(const TLista& resultados);
    // The one classic fault that counts as having help whenever the system has main components.
    static bool esErrorAyudaFija(const TErrorDiagnosis& e);

    // --- Selection and fault actions.
    void ListGridSimple_SystemOverviewClick();
    void ListGridSimple_SystemOverviewDblClick();
    void ListGridSimple_SystemOverviewMouseUp(Qt::MouseButton boton, int32_t x, int32_t y);
    void RoundButton_ShowAllClick();
    void actualizarInformacionTecnicaSistema();
    void mostrarAyudaError() override;
    void mostrarInfoAdicional() override;
    void SintomatologiaTroubleShooting(int32_t parametro) override;

    // --- IFrame_OrigenAyudaError.
    int32_t tipoAyudaError() const override { return tipoAyudaError_; }
    bool tieneSintomatologia() const override { return tieneSintomatologia_; }
    bool tieneComunicadoTrouble() const override { return tieneComunicadoTrouble_; }
    bool tieneInfoAdicional() const override { return tieneInfoAdicional_; }
    TObjectPtr errorActual() const override;

    // --- The host's result.
    QString obtenerValores() override;

    // --- IFrame_SystemOverviewFlujo, IFrame_SystemOverviewMarca.
    int32_t filaSeleccionada() const override;
    TObjectPtr objetoFila(int32_t fila) const override;
    QString refIdentificadas() const override { return refIdentificadas_; }
    QString refDesconocidas() const override { return refDesconocidas_; }


    void resetearFrame() override;
    void Timer_CambioTimer();
    void FrameResize();

    // --- State, for the window and tests.
    overview::TListGridSimpleOverviewSimple* grid() const { return grid_; }
    THeaderPanel* panelMensaje() const { return panelMensaje_; }
    THeaderPanel* panelEspera() const { return panelEspera_; }
    QTextEdit* richEdit() const { return RxRichEdit_Informacion; }
    TAdvSmoothProgressBar* progreso() const { return progreso_; }
    Unit_ImageButton::TImageButton* botonBorrar() const { return botonBorrar_; }
    TRoundButton* botonShowAll() const { return botonShowAll_; }
    int32_t estadoProceso() const { return mutexSystemOverviewInProccess; }
    int32_t getNumErrores() const { return numErrores; }
    bool getRealizarBorrado() const { return realizarBorrado; }
    // The erase run's flag as realizarBorradoErrores sets it, for a connection visited on its own.
    void setRealizarBorrado(bool b) { realizarBorrado = b; }
    int32_t getIdError() const { return idError; }
    // The symptom steps the troubleshooting tab read for the selected fault.
    TListaPtr pasosSintomatologia() const { return listaPasos; }
    QString getMensaje1() const { return mensaje1; }
    QString getMensaje2() const { return mensaje2; }
    double getIntervaloEstimacion() const { return intervaloEstimacion; }
    int32_t getNumeroTotalSistemasOverview() const { return numeroTotalSistemasOverview; }
    // The operations the connections use.
    TOperacionesOverview operaciones;
    // Called once per trade name begun, after the wait panel shows it (tests cancel a run from here).
    std::function<void(const QString&)> alComenzarSistema;

protected:
    void resizeEvent(QResizeEvent* e) override;
    TDiagnosisStringGrid* gridHost() const override;
    void filaActualHost(int32_t index) override;
    void clickHost() override { ListGridSimple_SystemOverviewClick(); }

private:
    TAXKorvex_Truck* formulario() const;
    TVentanaPrincipal* ventana() const;
    void habilitar(const char* componente, bool estado) const;
    void mostrarMensajeAviso();
    void realizarOverviewTipoSistema(const TTipoSistemaPtr& tipo, bool& parar);
    void actualizarPanelEspera(const QString& nombre);
    void actualizarProgreso(int32_t n);
    void cancelarSystemOverview();
    void ocultarPanelEspera();
    void prepararResultadosBorrado();
    bool tieneDenComercialesABorrar(int32_t index) const;
    TListaPtr obtenerDenComercialesABorrar(int32_t idTipoSistema) const;
    void botonShowAllMostrar();
    void botonShowAllOcultar();
    bool showAllContraido() const;
    // The two roads of one connection.
    void conectarClasico(const TDenominacionComercialPtr& den,
                         const TDenominacionComercialPtr& representante, const QStringList& codigos,
                         TDenComercialOverviewPtr& resultado, bool& tipoTerminado, bool& parar);
    void conectarRuntime(TDenominacionComercialPtr den, const TDenominacionComercialPtr& representante,
                         const QStringList& codigos, TDenComercialOverviewPtr& resultado, bool& tipoTerminado,
                         bool& parar);
    // Waits while the runtime connection state is 0: its state, 2 when the bound passed.
    int32_t esperarEstadoConexion(const TDenominacionComercial& den);
    bool paradaPedida() const { return mutexSystemOverviewInProccess == 2; }
    // Rows of one result.
    void anadirFilasErrores(const overview::TObjetoGridSimplePtr& filaSistema, const TDenComercialOverview& r,
                            const TListaPtr& lista);
    overview::TObjetoGridSimplePtr crearFilaErrorDataCom(const TDenComercialOverview& r,
                                                         const std::shared_ptr<TErrorDiagnosis_DataCom>& e,
                                                         bool multiple, bool hijo) const;
    overview::TObjetoGridSimplePtr crearFilaErrorClasico(const TDenComercialOverview& r,
                                                         const TErrorDiagnosisPtr& e) const;
    int32_t buscarFilaDenComercial(int32_t idDenComercial) const;
    void seleccionarDenComercial(const TDenominacionComercialPtr& den);
    void estadoError(const overview::TObjetoGridSimplePtr& fila);
    TDenominacionComercialPtr denComercialEncima(int32_t indice) const;

    THeaderPanel* cabecera_ = nullptr;
    overview::TListGridSimpleOverviewSimple* grid_ = nullptr;
    TRoundButton* botonShowAll_ = nullptr;
    Unit_ImageButton::TImageButton* botonBorrar_ = nullptr;
    THeaderPanel* panelMensaje_ = nullptr;
    QLabel* imagenWarning_ = nullptr;
    QTextEdit* RxRichEdit_Informacion = nullptr;
    Unit_ImageButton::TImageButton* botonAceptarMsj_ = nullptr;
    Unit_ImageButton::TImageButton* botonCancelarMsj_ = nullptr;
    THeaderPanel* panelEspera_ = nullptr;
    QLabel* labelEspera_ = nullptr;
    QLabel* labelTipoSistema_ = nullptr;
    QLabel* labelSistemaDetectado_ = nullptr;
    QLabel* labelContadorSistemas_ = nullptr;
    TAnimadorSprites* animacion_ = nullptr;
    TAdvSmoothProgressBar* progreso_ = nullptr;
    Unit_ImageButton::TImageButton* botonCancelar_ = nullptr;
    QTimer Timer_Cambio;
    int32_t frameAnimacion_ = 0;
    QImage fondoMostrar_;
    QImage fondoOcultar_;

    int32_t idConector = -1;
    int32_t conexionVCI = -1;
    int32_t mutexSystemOverviewInProccess = 0;
    int32_t totalSistemas = 1;
    int32_t sistemaActual = 1;
    QString nombreTipoSistema;
    int32_t numeroTotalSistemasOverview = 0;
    double intervaloEstimacion = 0;
    int32_t contadorEstimacion = 0;
    QString mensaje1;
    QString mensaje2;
    TListaPtr listaTiposSistemas;
    TListaPtr listaPasos;
    int32_t tipoAyudaError_ = 0;
    bool tieneSintomatologia_ = false;
    bool tieneComunicadoTrouble_ = false;
    bool tieneInfoAdicional_ = false;
    int32_t idError = -1;
    bool terminado = false;
    bool realizarBorrado = false;
    int32_t numErrores = 0;
    QString refIdentificadas_;
    QString refDesconocidas_;
};

void registrarFrame_SystemOverview();

} // namespace korvex
