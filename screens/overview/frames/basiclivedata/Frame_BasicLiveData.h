// The basic live data (BASICLIVEDATA): with one button of the main window, the vehicle's basic live values
// without a system choice. The screen selects the fixed basic-live-data trade name, connects it on the
// runtime road with itself as the engine's callbacks (most of them do nothing here, so the engine's usual
// connection screens do not appear), runs its live-value action, keeps the measurements the vehicle really
// delivers and shows them as virtual instruments, six a page in three columns and two rows, paged with the
// main window's page controls. Store reads the shown instruments as the host text.
#pragma once

#include "screens/overview/services/FramesMarcaValidacion.h"
#include "screens/overview/services/ValoresHostOverview.h"

#include "engine/interfaces/IAcciones_DATA_COM.h"
#include "engine/interfaces/IAspectosGraficos_DATA_COM.h"
#include "engine/interfaces/ICV_DATA_COM.h"
#include "engine/interfaces/IErrores_DATA_COM.h"
#include "engine/interfaces/IMedidas_DATA_COM.h"
#include "engine/interfaces/IPasoConexion_DATA_COM.h"
#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/form/FrameBase.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace korvex {

class THeaderPanel;
class TPanel_InstrumentosVirtuales;
class TRoundPanel;

enum TStatusBLD : uint8_t { sbInicial = 0, sbConectando = 1, sbConectado = 2 };

class TFrame_BasicLiveData : public TFrameBase,
                             public IPasoConexion_DATA_COM,
                             public ICV_DATA_COM,
                             public IMedidas_DATA_COM,
                             public IAcciones_DATA_COM,
                             public IErrores_DATA_COM,
                             public IAspectosGraficos_DATA_COM,
                             public IFrame_BasicLiveData,
                             public IFrame_BasicLiveDataMarca,
                             public IFrame_BasicLiveDataAcciones,
                             public IFrame_BasicLiveDataAtras {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_BasicLiveData";
    // The trade-name reference of the basic live data, its connection and live-value actions.
    static constexpr const char* kReferenciaBLD = "2631623997";
    static constexpr int32_t kCodAccionConexion = 1523;
    static constexpr int32_t kIdAccionBLD = 1308;
    static constexpr int32_t kCodAccionBLD = 1319;
    static constexpr int32_t kMedidasPagina = 6;

    explicit TFrame_BasicLiveData(QWidget* owner);
    ~TFrame_BasicLiveData() override;

    // Starts basic live data, or shows the page counter again while it runs.
    void visualizarBasicLiveData() override;
    void anteriorAutomatico() override;
    void siguientesAutomatico() override;
    void siguienteAutomatico(int32_t pagina) override;
    int32_t getTotalPag() const override { return totalPags_; }
    // The host text: "name@value@min@max" per instrument, joined by "|"; the value escaped for XML.
    QString obtenerValores() override;
    bool BLDEnProceso() const override;
    int32_t idSistemaAccion() const override { return idSistemaAccion_; }
    int32_t codAccion() const override { return codAccion_; }

    // --- IPasoConexion_DATA_COM
    void mostrarPasoConexion_DATA_COM(const TPasoPtr&) override {}
    void finalizarConexion() override {}
    // --- ICV_DATA_COM
    void consultarValores_DATA_COM(const TListaPtr& listaMedidas) override;
    void consultarValoresGraficas_DATA_COM(const TListaPtr&) override {}
    void consultarValoresMedidasDisponiblesRP1210_DATA_COM(const TListaPtr& listaMedidas) override;
    void consultarSystemDisplay_DATA_COM(const TSystemDisplayPtr&) override {}
    void cancelarMedidas_DATA_COM() override {}
    void aceptarMedidas_DATA_COM() override {}
    void cancelarMedidasGraficas_DATA_COM() override {}
    void aceptarMedidasGraficas_DATA_COM() override {}
    void actualizarValoresPaginaSystemDisplay(const TListaPtr&) override {}
    void aceptarMedidasDisplay_DATA_COM() override {}
    void terminarAccionSD() override {}
    // --- IMedidas_DATA_COM
    void mostrarMedidasDATA_COM(const TListaPtr& listaMedidas) override;
    // --- IAcciones_DATA_COM
    void mostrarArbolAcciones(const TArbolPtr& arbolAcciones) override;
    void desconectarSistema_DATA_COM() override { status_ = sbInicial; }
    void realizarAccion_DATA_COM(const TAccionPtr&, int32_t) override {}
    void mostrarDisplay(int32_t, const QByteArray&) override {}
    void establecerRutaAccion(const QString&) override {}
    bool finalizarFuncionEspecial() override { return false; }
    // --- IErrores_DATA_COM
    void mostrarError_DATA_COM(int32_t idError) override;
    void mostrarErrorVCI_DATA_COM(int32_t idError) override;
    void mostrarErrorOverview_DATA_COM(int32_t) override {}
    void mostrarErrorVSS_DATA_COM(int32_t) override {}
    void mostrarErrorOverviewVCI_DATA_COM(int32_t) override {}
    void mostrarErrorRP1210_DATA_COM(int32_t, int32_t) override {}
    void mostrarErrorRP1210VSS_DATA_COM(int32_t, int32_t) override {}
    int32_t tratamientoError18() override { return 1; }
    // --- IAspectosGraficos_DATA_COM: nothing on this screen.
    void reseteoConexion_DATA_COM() override {}
    void reseteoDesconexion_DATA_COM() override {}
    void mostrarMensajeInformacion_DATA_COM(const QString&) override {}
    void mostrarMensajeInformacionQuorvinFeedback_DATA_COM(const QString&) override {}
    void cerrarInformacionTecnica_DATA_COM() override {}
    void mostrarMensajeEspera(int32_t, const QString&) override {}
    void cerrarFormularioEspera() override {}
    void resetearDesconexionParcial_DATA_COM() override {}
    void volverFrameConectores_DATA_COM() override {}
    void mostrarMensajeError_DATA_COM(const QString&, const QString&, int32_t, bool) override {}
    bool estaMostradoMensajeEspera_DATA_COM() override { return false; }
    bool mostrarMensajePregunta_DATA_COM(const QString&) override { return false; }
    bool cargarFormularioModoExperto_DATA_COM() override { return false; }
    TVarianteDataComPtr mostrarMenuVariantes(const TListaPtr&, bool) override { return nullptr; }
    void mostrarMenuVariantesEdicion(const TListaPtr&) override {}
    void indicarComunicacion() override {}
    void reseteoErrorComunicacion(int32_t) override {}
    QString obtenerVersionFWDesigntemplate() override { return {}; }
    int32_t vehicleSystemScanDataCom(const QString&, const QString&, const QString&, const QString&, const QString&,
                                     const QString&, TDenominacionComercialPtr&, QString&, QString&) override
    {
        return 0;
    }
    int32_t cargarSistemasVSS_DataCom(const QString&, const QStringList*, const QStringList*, bool, QString&,
                                      bool) override
    {
        return 0;
    }
    bool getMenuVariantesEdicion() override { return false; }
    void gestionarVariantesModoSilencioso(const TListaPtr&) override {}
    void actualizarBarraProgresoConexion(int32_t) override {}
    void guardarConectorEnMemoria() override {}
    void showKorvexticketWindow() override {}
    void guargarGenericPath(const QString&) override {}
    void mostrarMensajeInformacionAceptarCancelar_DATA_COM(const QString&) override {}
    int32_t establecerSistemaConcretoSegundaIdentificacion(const QString&) override { return 0; }

    // State, for the window and tests.
    TStatusBLD getStatus() const { return status_; }
    int32_t getPosicion() const { return posicion_; }
    const TListaPtr& getListaMedidas() const { return listaMedidas_; }
    // The instruments of the page shown, in page order; empty while none are shown.
    std::vector<TPanel_InstrumentosVirtuales*> instrumentos() const;
    TRoundPanel* panelInstrumentos() const { return roundInstrumentos_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    template <class I> std::shared_ptr<I> yo() { return std::shared_ptr<I>(std::shared_ptr<void>(), static_cast<I*>(this)); }
    void pedirPagina(int32_t primero);
    TListaPtr listaPagina() const;
    void trazarPagina(const TLista& pagina) const;
    void mostrarPaginacion();
    void ocultarPaginacion();
    void liberarInstrumentos(bool ocultar);
    void finalizarSinMedidas();
    void terminarPorError(bool vci, bool conMensaje, bool volverConectores, int32_t idError);
    void redimensionarInstrumentos();

    THeaderPanel* cabecera_ = nullptr;
    TRoundPanel* roundInstrumentos_ = nullptr;
    // The page's instruments, owned by the frame; none while no page is shown.
    std::unique_ptr<std::vector<TPanel_InstrumentosVirtuales*>> panelesValores_;
    TListaPtr listaMedidas_;
    int32_t maxMedidas_ = kMedidasPagina;
    int32_t posicion_ = 0;
    int32_t totalPags_ = 0;
    TStatusBLD status_ = sbInicial;
    int32_t idSistemaAccion_ = -1;
    int32_t codAccion_ = kCodAccionBLD;
    bool procesando_ = false;
};

void registrarFrame_BasicLiveData();

} // namespace korvex
