// The screen flow of the main window: the screen loaders (one data row of steps each, and the refresh
// rule of the screens that stay up while values arrive) and what Continue does on every screen. The steps
// go through IPasosPantalla, which the window implements; a loader whose frame is not built yet changes
// bar, information area and screen and skips the load.
#pragma once

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/services/FrameActual.h"

#include "foundation/types/Ayuda.h"
#include "foundation/types/Lista.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace korvex {

class TAXKorvex_Truck;
class TAccion;
class TComponente;
class TComponenteComunicado;
class TConfiguracionSistema;
class TDenominacionComercial;
class TDocumento;
class TErrorDiagnosis;
class TErrorDiagnosis_DataCom;
class TIntervalo;
class TMotorizacion;
class TNodo;
class TTipoDatoTecnico;
class TTipoServicio;
class IFormularioConexion;
class TFrameBase;
class TVentanaPrincipal;
class TPaso;
class TAccion;

// The steps of a screen change, in the order the flow calls them.
class IPasosPantalla {
public:
    virtual ~IPasosPantalla() = default;
    virtual void configurarBotonera(TFrameActual pantalla) = 0;
    virtual void configurarOrdenTabulacion(TFrameActual pantalla) = 0;
    virtual void cargarInformationArea(TFrameActual pantalla) = 0;
    virtual TFrameBase* frameEnPrimerUso(TCampoFrame campo) = 0;
    virtual void cambiarFrame(TFrameActual pantalla, TFrameBase* frame) = 0;
    // The frame's load operation `nombre` (run only when the frame exists).
    virtual void cargaFrame(const QString& nombre, const std::function<void()>& carga) = 0;
    virtual void asignarTeclasFuncion() = 0;
    // The equal-gap layout of a screen's bar row (leaving the action help).
    virtual void redimensionarBotonera(TFrameActual pantalla) = 0;
    // The start-of-action reset of the window, before a function screen of a new step is shown.
    virtual void reseteoInicioAccion() = 0;
    // A technical-information menu item of the window, clicked (`Menu_EsquemaElectrico`, ...).
    virtual void menuInformacionTecnica(const QString& menu) = 0;
    // The adapter's steps of a connection: the host's system event and the connection itself.
    virtual void obtenerSistemaSel() = 0;
    virtual void conectarAdaptador(bool botonView) = 0;
    // The information message of the window (the VCI held elsewhere, no diagnosis possible).
    virtual void mostrarMensajeInformacion(const QString& texto) = 0;
    // The overview start: a system's parameter file, the question after a failed one (true to go on) and
    // the runtime's overview connection (0 when it stands).
    virtual int32_t cargarFicheroPIC(const QString& fichero, int32_t idSistema) = 0;
    virtual bool preguntar(const QString& cabecera, const QString& texto) = 0;
    // The vehicle system scan over the selection's multiplexer codes (one text, a line each).
    virtual void iniciarVehicleSystemScan(const QByteArray& codMux) = 0;
    virtual int32_t conectarSystemOverview(const QString& ruta, const std::shared_ptr<IFormularioConexion>& conexion) = 0;
    // Back to the system selection from an overview that does not go on.
    virtual void forzarSalidaSystemOverview() = 0;
};

// The window operations Back and the resets call that are not steps of a screen change.
class IPasosReseteo {
public:
    virtual ~IPasosReseteo() = default;
    virtual void redimensionarBotonera(TFrameActual pantalla) = 0;
    virtual void habilitarBotonSwitch() = 0;
    // The bar-button states saved when technical information was opened over a diagnosis, restored.
    virtual void memorizarEstadoBotones(bool guardar) = 0;
    // Offers to hand the advanced trace to the host.
    virtual void guardarRTComAvanzado() = 0;
    virtual void desconectarSilencioso() = 0;
    // The classic road's connection closed (terminarConexion(False)) and the wait Back left shown ended.
    virtual void terminarConexion() = 0;
    virtual void terminarEspera() = 0;
    virtual void cargarGruposMedidasUsuario(const QString& textoAccion, const std::shared_ptr<TAccion>& accion) = 0;
    virtual void cargarConsultarValoresEspecialParametros(int32_t tipo) = 0;
    // The session engine's next snapshot goes to a new file.
    virtual void nuevoFicheroSnapshot() = 0;
    // The classic road's state (0 no communication, 1 idle, -1 a process running, -2 a request in
    // progress) and the VCI-sharing lock released, for Back from technical information.
    virtual int32_t verificarComunicacion() { return 0; }
    virtual void liberarMutex() {}
};

// One loader: its screen, its frame and which steps it takes.
struct TFilaCargador {
    const char* cargador;
    TFrameActual pantalla;
    TCampoFrame frame;
    bool bar;
    bool tab;
    bool info;
    bool primerUso;     // the frame is made on first use
    bool soloNoMostrada; // bar, info and change only when the screen is not shown yet
    const char* carga;   // the frame's load operation; null for none
    bool teclas;
};

// The rows of the plain loaders, by loader name; null when none has that name.
const TFilaCargador* filaCargador(const char* cargador);

class TFlujoPantallas : public QObject {
    Q_OBJECT
public:
    TFlujoPantallas(TVentanaPrincipal& ventana, IPasosPantalla& pasos);

    // The flow of a window, made on the first call.
    static TFlujoPantallas& de(TVentanaPrincipal& ventana);
    // Replaces the steps (tests record them); null gives the window's own back.
    void setPasos(IPasosPantalla* pasos);

    // --- Plain loaders: the steps of their row, then the load.
    void cargar(const TFilaCargador& fila, const std::function<void(TFrameBase*)>& carga = {});
    void cargar(const char* cargador, const std::function<void(TFrameBase*)>& carga = {});

    // --- The selection and action loaders.
    void cargarSeleccion();
    // The connection instructions, loaded for the system scan road or not.
    void cargarConexiones(bool systemScan);
    void cargarTipoAccion();
    void cargarSystemScan();
    void cargarModelosSAE();
    void cargarConexionesNafta();

    // --- The function-screen family with its refresh rule.
    void cargarDiagnosis();
    void cargarConsultarValores();
    // The special-parameters instructions of kind `tipo` on the live-values screen.
    void cargarConsultarValoresEspecialParametros(int32_t tipo);
    void cargarMedirValores();
    void cargarInteraccion();
    void cargarInteraccionTotal();
    void cargarMenuSeleccion();
    void cargarMedidasDinamicas(const TListaPtr& lista);
    void cargarGraficas(const TListaPtr& graficasResumen, const TListaPtr& pasosResumen, bool desconectarSistema);

    // --- Technical information and documents.
    void cargarTipoDatoTecnicoSistema(const std::shared_ptr<TTipoDatoTecnico>& tipoDatoTecnico, int32_t idSeccion);
    void cargarComponente(const TListaPtr& listaComponentes, int32_t idComponente);
    void cargarEsquemaElectrico(int32_t idModelo, int32_t idSistema,
                                const std::shared_ptr<TConfiguracionSistema>& configuracionSistema);
    void cargarInfoComponente(const TListaPtr& listaComponentes, const std::shared_ptr<TComponente>& componente);
    void cargarInfoComponenteComunicadoTecnico(const std::shared_ptr<TComponenteComunicado>& componente);
    void cargarNotaTecnica(int32_t idNotaTecnica);
    void cargarComunicadoTecnico(const std::shared_ptr<TDocumento>& comunicadoTecnico, bool esDocumentoPaso);
    // The frame's result; -1 when the document screen is not built.
    int32_t cargarTroubleShooting(const TObjectPtr& error);
    void cargarPlaca(const QByteArray& placa, const QString& nombre);
    void cargarTipoDatoTecnicoMotorizacion(const std::shared_ptr<TTipoDatoTecnico>& tipoDatoTecnico, int32_t idSeccion);
    void cargarServicio(const std::shared_ptr<TMotorizacion>& motorizacion, const std::shared_ptr<TIntervalo>& intervalo);
    void cargarServicioNew(const std::shared_ptr<TMotorizacion>& motorizacion,
                           const std::shared_ptr<TTipoServicio>& tipoServicio, const TListaPtr& listaIntervalos);
    void cargarPasosSintomatologia(const TListaPtr& listaPasos, int32_t tipoPasos);

    // --- Help and fault information.
    void cargarAyudaAgrupacionModelo(int32_t idAyuda);
    void cargarInfo(const QString& info);
    void cargarAyudaError(int32_t idModelo, int32_t idSistema, int32_t NTipoDeComponente, const QString& TipoDeComponente,
                          const QString& FMI, const QString& codigoError, const TObjectPtr& error);
    void cargarAyudaErrorSO(int32_t idModelo, int32_t idSistema, int32_t NTipoDeComponente,
                            const QString& TipoDeComponente, const QString& FMI, const QString& codigoError,
                            const TObjectPtr& error);
    void cargarInfoError(const std::shared_ptr<TErrorDiagnosis>& errorDiagnosis);
    void cargarInfoError_DATA_COM(const std::shared_ptr<TErrorDiagnosis_DataCom>& errorDiagnosis);
    void cargarInfoErrorSO(const std::shared_ptr<TErrorDiagnosis>& errorDiagnosis,
                           const std::shared_ptr<TDenominacionComercial>& denComercial);
    void cargarInfoErrorSO_DATA_COM(const std::shared_ptr<TErrorDiagnosis_DataCom>& errorDiagnosis,
                                    const std::shared_ptr<TDenominacionComercial>& denComercial);

    // --- Actions and measurement groups.
    void cargarAgrupacionAccion(const std::shared_ptr<TNodo>& nodoAgrupacion);
    void cargarGruposMedidasUsuario(const QString& textoAccion, const std::shared_ptr<TAccion>& accion);

    // --- The North-American and user-defined model screens.
    void cargarFrameIntroducirVIN();
    void cargarFrameSeleccionManual();
    void cargarFrameUltimosVehiculos();
    void cargarFrameFavoritos();
    void cargarFrameConfiguracionModelos();

    // The engines with technical data of the model chosen on the North-American manual selection.
    TListaPtr getListadoMotorizacionesNafta() const;

    // --- Help and pictures.
    void cargarImagenInfo(const QString& ruta, const TAyudaPtr& ayudaImagen);
    void cargarAyuda(int32_t idAyuda, bool switchVisible, int32_t idMedida, const TAyudaPtr& ayuda);

    // --- Continue.
    void siguienteFrame();
    // Continue on the automatic identification (botonView: the view button asked for it).
    void siguienteIdentificacionAutomatica(bool botonView);
    // The connections of the SAE model chosen on the SAE models screen.
    void seleccionarConexionesCodMux();

    // The scans the selection screens start, through the flow's steps: the vehicle system scan over
    // multiplexer codes (one text, a line each) and the runtime's system-overview connection of a route
    // (0 when it stands).
    void iniciarVehicleSystemScan(const QByteArray& codMux) { pasos_->iniciarVehicleSystemScan(codMux); }
    int32_t conectarSystemOverview(const QString& ruta);

    // --- Back (FlujoAtras.cpp) and the resets after a connection or an action ends (FlujoReseteo.cpp).
    void anteriorFrame();
    void resetearDesconexion();
    void cerrarFrameMostradoComunicacion(bool obtenerValores);
    void reseteoInicioAccion();
    void reseteoFinalAccion();
    void reseteoErrorComunicacion(int32_t tipoReset);
    void resetearConexion();
    // The information step of the runtime road on the live values.
    void mostrarInformacionPasoConexion(const std::shared_ptr<TPaso>& paso);
    // Replaces the window operations of Back and the resets (tests record them); null gives the window's.
    void setPasosReseteo(IPasosReseteo* pasos);

    // The VCI-sharing lock for the flow's connections: taken when free; a lock this control already holds
    // counts again (its own nested path), so only another program's lock answers false.
    bool tomarMutexVCI();
    int32_t profundidadMutex() const { return profundidadMutex_; }

    // Pumps messages while the classic road answers busy (-1, -2) and the running wait lasts; false when
    // the wait ended first (its time-out reported the error).
    static bool esperarComunicacionLibre(const std::function<int32_t()>& estado);

private:
    struct TFilaFuncion {
        TFrameActual pantalla;
        TCampoFrame frame;
        TFrameActual bar;
        bool tab;
        bool primerUso;
    };
    void cargarFuncion(const TFilaFuncion& fila, const std::function<void(TFrameBase*)>& refresco,
                       const std::function<void(TFrameBase*)>& carga, const std::function<void()>& antes = {},
                       const std::function<void()>& despues = {});
    void reseteoFlags();
    void siguienteInicial();
    void siguienteConexiones();
    void siguienteConexionesSystemOverview();
    void siguienteInstrucciones();
    void siguienteMenuDenominaciones();
    void siguienteSystemOverview();
    void siguienteAyudaAccion();
    void siguienteModelosSAE();
    void siguienteModeloSeleccionado();
    // The menu of trade names (after the instructions, the connection instructions and the trade-name help).
    void menuDenominaciones(bool volverAyuda);
    // The overview connection: the selection takes the multiplexer parameter of the overview's row.
    void conexionOverview();
    // Connect without the lock step: the action-type screen, the buttons off and the adapter's connection.
    void conectarSinMutex(bool botonView = false);

    // Connect: the lock, the action-type screen, the buttons off and the adapter's connection.
    void conectar(bool error6);
    void avisarDispositivoEnUso();
    void frameSiguiente(TCampoFrame campo);
    TAXKorvex_Truck& form() const;

    friend class TPasosAtras;
    IPasosReseteo* pasosReseteo_ = nullptr;
    IPasosReseteo* reseteoPropio_ = nullptr;

    TVentanaPrincipal& v_;
    IPasosPantalla* pasos_;
    IPasosPantalla* propios_;
    int32_t profundidadMutex_ = 0;
};

} // namespace korvex
