// The diagnosis session engine of the runtime road. It talks to the runtime only through the runtime
// facade it owns, reads the reference database through the selection data facade, and hands every result
// to the screens through the callback interfaces it holds. One engine per control, created by the session
// facade; everything runs on the user-interface thread except the blocking runtime calls, which run on
// workers (THilosDataCom) while that thread keeps processing events.
#pragma once

#include "engine/core/ConsultasSesionDataCom.h"
#include "engine/core/HiloDataCom.h"
#include "engine/core/Unit_GestionTimerDataCom.h"
#include "engine/entities/Paso.h"
#include "engine/entities/VarianteDataCom.h"
#include "engine/interfaces/IAcciones_DATA_COM.h"
#include "engine/interfaces/IAspectosGraficos_DATA_COM.h"
#include "engine/interfaces/ICV_DATA_COM.h"
#include "engine/interfaces/IDiagnosis_DATA_COM.h"
#include "engine/interfaces/IErrores_DATA_COM.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "engine/interfaces/IExtraTest_DATA_COM.h"
#include "engine/interfaces/IMedidas_DATA_COM.h"
#include "engine/interfaces/IPasoConexion_DATA_COM.h"
#include "engine/interfaces/ISeleccion_DATA_COM.h"

#include "communication/runtime/GestionComunicacionXELNIndividual.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Arbol.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Lista.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>
#include <vector>

namespace korvex {

// Outcome of a fault clearing of the system overview.
enum TEstadoBorrado : int32_t { ebINICIAL = 0, ebFINALIZADO = 1, ebERROR = 2 };

class TGestionDATA_COM {
public:
    // Creates the runtime facade (which loads and initialises the runtime; throws EKorvex when it cannot),
    // sets the fields to their idle values and creates the two timers, stopped.
    TGestionDATA_COM(int32_t canal, const QByteArray& mac, int32_t proyectoSetup);
    TGestionDATA_COM(const TGestionDATA_COM&) = delete;
    TGestionDATA_COM& operator=(const TGestionDATA_COM&) = delete;

    // Back to the idle state for a new session: flags, current steps and the VCI identity texts. The
    // runtime, the timers and the lists stay. The arguments are not used; the result carries nothing.
    int32_t inicializarGestion(int32_t canal, const QByteArray& mac);
    void setISeleccion(ISeleccion_DATA_COMPtr nuevo) { iSeleccion = std::move(nuevo); }
    bool getConectado() const { return conectado; }
    void setErroresDisponibles(int32_t error) { erroresDisponibles = error; }

    // Starts the fault reading of the system connected by the system overview: 1 when started (the action
    // is returned in accionDiagnosis), -1 when the system has no fault-reading action or on any failure.
    int32_t realizarDiagnosisSystemOverview(TAccionPtr& accionDiagnosis, IExtraTest_DATA_COMPtr extratest);
    // Starts an action in the runtime, in master mode when the application and the selection ask for it.
    int32_t doAction(int32_t codigoAccion);

    // --- VCI identification and system connection (user-interface thread).
    // 0 when the connection was launched or an identification failure was shown without a failure
    // result; -1 on the failures of the identification table or on an exception.
    int32_t conectarSistema(int32_t refSistema, int32_t referenciaReal, int32_t idSistema,
                            std::shared_ptr<QStringList> codigoMux, IAcciones_DATA_COMPtr accionesNuevo,
                            IPasoConexion_DATA_COMPtr iConexionNuevo, IErrores_DATA_COMPtr iErroresNuevo,
                            IAspectosGraficos_DATA_COMPtr iAspectosGraficosNuevo,
                            const QString& rutaSeleccionada, IDiagnosis_DATA_COMPtr diagnosisNuevo,
                            bool diagDirectaNuevo, const QByteArray& dll, int32_t tipoConexionNuevo,
                            const QByteArray& midNuevo, const QByteArray& saNuevo,
                            int32_t accionFuncionEspecialNuevo, const QByteArray& cadenaConexionNuevo);
    // Identifies and connects the same system again; the runtime is not prepared again.
    int32_t reconectarConSistema();
    // 0, or the negative outcome of the identification (-105, -106, -107 for the runtime's -5, -6, -7;
    // -8 when the firmware question stopped it; -1 on an exception).
    int32_t identificarVCI(int32_t refSistema, bool switchOff);
    // Identifies again, shows the error of a failure and, with `conectar`, connects; the outcome.
    int32_t gestionarRegistro(bool switchOff, bool conectar);
    int32_t desconectarSistema(IAcciones_DATA_COMPtr accionesDadas, bool reseteoGrafico,
                               bool resetearValoresSistemas);
    int32_t desconectarVCI();
    void clearError();
    // Snapshot command after the runtime's 5 s pause, on a worker; traces it and tells the panel.
    int32_t sendCommandSnapshot(int32_t command);
    // Replaces the variant identification of a connection when set (a stand-in of a test).
    std::function<int32_t(int32_t refSistema, bool switchOff, bool overview)> identificarVariantesSustituto;

    // --- Variants of the system and their connection.
    // -1 variants without a base variant; -2 the connection goes on through the variants (handed to the
    // runtime, a variant connection started, or the user asked); 0 nothing stands in the way.
    int32_t identificarVariantes(int32_t refSistema, IAspectosGraficos_DATA_COMPtr iAspectosGraficosNuevo,
                                 bool switchOff, bool systemOverview);
    int32_t comprobarTipoVariantes(bool tieneFirmware, bool tieneContenido, bool tieneEdicion,
                                   const TListaPtr& listaVariantesContenido, const TListaPtr& listaVariantesEdicion,
                                   bool systemOverview);
    void setVarianteContenido(TVarianteDataComPtr v) { varianteContenido = std::move(v); }
    void setVarianteFW(TVarianteDataComPtr v) { varianteFW = std::move(v); }
    void setVarianteEdicion(TVarianteDataComPtr v) { varianteEdicion = std::move(v); }
    TVarianteDataComPtr getVarianteContenido() const { return varianteContenido; }
    TVarianteDataComPtr getVarianteFW() const { return varianteFW; }
    TVarianteDataComPtr getVarianteEdicion() const { return varianteEdicion; }
    int32_t comunicacionSetCodigoVarianteContenido(const char* codigo, int32_t longitud);
    int32_t comunicacionSetCadenaDireccionesContenido(const char* cadena, int32_t longitud);
    int32_t comunicacionSetCodigoVarianteEdicion(const char* codigo, int32_t longitud);
    int32_t comunicacionSetCadenaDireccionesEdicion(const char* cadena, int32_t longitud);
    // 0, or -1 when the identification's outcome was shown as an error.
    int32_t conectarVarianteContenido();
    int32_t conectarVarianteFW();
    // 1 connected, -1 an error shown (or an exception), 0 otherwise. Bounded: a VCI that keeps failing
    // ends after kRondasSwitchOff rounds.
    int32_t reconectarTrasSwitchOff();
    static constexpr int32_t kRondasSwitchOff = 3;

    // --- The system overview (user-interface thread).
    // 0 when the VCI is identified and accepted, else the outcome of the identification; -1 on an exception.
    int32_t conectarVCISystemOverview(const QString& rutaSeleccionada, IErrores_DATA_COMPtr iErroresNuevo,
                                      IAspectosGraficos_DATA_COMPtr iAspectosGraficosNuevo);
    int32_t conectarSistemaOverview(int32_t refSistema, int32_t referenciaRealNuevo, int32_t idSistema,
                                    const QByteArray& codigoMux, IAcciones_DATA_COMPtr accionesNuevo,
                                    IPasoConexion_DATA_COMPtr iConexionNuevo, IErrores_DATA_COMPtr iErroresNuevo,
                                    IAspectosGraficos_DATA_COMPtr iAspectosGraficosNuevo,
                                    const QString& nombreDenComercial, IDiagnosis_DATA_COMPtr diagnosisNuevo,
                                    const QByteArray& dll, int32_t tipoConexionNuevo, const QByteArray& midNuevo,
                                    const QByteArray& saNuevo, int32_t accionFuncionEspecialNuevo,
                                    const QByteArray& cadenaConexionNuevo, int32_t idDenComercial, bool systemScan);
    // 1 cleared, -3 the clearing failed (or its waits ran out), -1 the system has no erase action.
    int8_t realizarClearErrorsSystemOverview();
    int32_t desconectarSistemaOverview();
    // A fault reading of the overview given up at its bound: the runtime's action stops, the poll no longer
    // follows its steps.
    void detenerDiagnosisSystemOverview();
    // The bound of the overview's waits for the runtime (clock service).
    static constexpr int64_t kLimiteEsperaOverviewMs = 120000;

    // --- Vehicle system scan and second identification (always 0; outcomes through the poll).
    int32_t iniciarVehicleSystemScan(const QString& codMuxScan, IErrores_DATA_COMPtr iErroresNuevo,
                                     IAspectosGraficos_DATA_COMPtr iAspectosGraficosNuevo, bool mostrarEspera);
    int32_t iniciarSegundaIdentificacionVehicleSystemScan(const QByteArray& codMuxScan, int32_t refSistema,
                                                          const QByteArray& dll, const QByteArray& midNuevo,
                                                          const QByteArray& saNuevo, IErrores_DATA_COMPtr iErroresNuevo,
                                                          IAspectosGraficos_DATA_COMPtr iAspectosGraficosNuevo,
                                                          bool mostrarEspera);
    int32_t iniciarSegundaIdentificacionSystemOverview(const QByteArray& codMuxScan, int32_t refSistema,
                                                       const QByteArray& dll, const QByteArray& midNuevo,
                                                       const QByteArray& saNuevo, IErrores_DATA_COMPtr iErroresNuevo,
                                                       IAspectosGraficos_DATA_COMPtr iAspectosGraficosNuevo,
                                                       const QString& cadena, QString& parametroOverview);
    // The runtime's answer to the connection string: -1 the system may not be accessed, -2 no answer.
    int32_t enviarCadenaConexionVSS(const QString& cadena);
    void crearListasVSS();
    // One reading of the scan's records, and of the second identification's (true when it ended well).
    void getVehicleSystemScan();
    bool getSegundaIdentificacionVSS();
    // Always 1; the chosen or built trade name (a built one belongs to the caller) in denComercial.
    int32_t realizarAgrupacionesDenComercialesVSS(const TListaPtr& agrupacion, TDenominacionComercialPtr& denComercial);

    // --- Actions started by the screens, special actions and the session's settings and facts.
    int32_t realizarAccionExtraTest(int32_t idAccion, int32_t codAccionNuevo, IExtraTest_DATA_COMPtr extraTest);
    int32_t realizarDiagnosis(int32_t idAccion, int32_t codAccionNuevo, IDiagnosis_DATA_COMPtr diagnosisNuevo,
                              IExtraTest_DATA_COMPtr extraTest);
    int32_t validarStepDiag(IDiagnosis_DATA_COMPtr diagnosisDada);
    void realizarAccionEspecialBorrado();
    void realizarAccionEspecialDiagnosis();
    void realizarAccionFuncionesEspeciales(int32_t codAccionEspecial);
    int32_t obtenerSystemDisplay(int32_t idAccion, ICV_DATA_COMPtr valoresNuevo);
    int32_t obtenerValoresSystemDisplay(int32_t codAccionSD, TListaPtr listaAreas, ICV_DATA_COMPtr valoresNuevo);
    void PararMedidasSystemDisplay() { actualizarMedidasSystemDisplay = false; }
    void enviarModoExperto();
    int32_t setOpenPath(const char* rutaUsuario, int32_t longitudRuta);
    int32_t setSavePath(const char* rutaUsuario, int32_t longitudUsuario, const char* rutaBackUp,
                        int32_t longitudBackUp);
    int32_t enviarValidMedidasAutomaticas();
    int32_t measuresDetection() const;
    int32_t stopStateMachine();
    int32_t stateMachineActive() const;
    QString getVCI_SN() const { return QStringLiteral("P") + QString::fromLatin1(sn); }
    QString getVCI_FW() const { return QString::fromLatin1(fw); }
    void setRutaRtComAvanzado(const QString& r) { rutaRtComAvanzado = r; }
    QVariant getRutaRtComAvanzado() const { return QVariant(rutaRtComAvanzado); }
    bool estaConectando() const { return bConectandoSistema; }
    int32_t getAccionFuncionEspecial() const { return accionFuncionEspecial; }
    // The ECU data of the connection with their values read again from the runtime's cache.
    TListaPtr getDatosECUConexion();
    TListaPtr getMedidasDinamicasSel() const { return listaMedidas; }

    bool esActuacionPorPasos() const { return actualizarPasos; }
    TAccionPtr obtenerAccionDiagnosisSistemaConectado() const;
    bool getDiagDirectaSystemScan() const { return diagDirecta; }
    bool getErrorNavistar() const { return errorNavistar; }
    QByteArray getVINAutomatico();
    std::vector<int32_t> getEcuAddressesDetected(int32_t& size);
    std::vector<int32_t> getEcuAddressesDetectedAndErrors(std::vector<int32_t>& errors, int32_t& size);
    bool getTieneConfigVariantes() const { return tieneConfigVariantes; }
    std::vector<int32_t>& getConfigVariantes() { return configVariantes; }
    void setConfigVariantes(std::vector<int32_t> config) { configVariantes = std::move(config); }
    TIntArray obtenerIdsConfiguracionEsquema(int32_t id) const;
    bool getReconectarConSistema() const { return reconexionSistema; }
    void setModalMostrada(bool mostrada) { modalMostrada = mostrada; }

    // --- Snapshot.
    int32_t sendCommandSnapshotNewFile(int32_t command, const char* path, int32_t sizePath, const char* header,
                                       int32_t sizeHeader);
    bool getNuevoFicheroSnapshot() const { return nuevoFicheroSnapshot; }
    void setNuevoFicheroSnapshot(bool nuevo) { nuevoFicheroSnapshot = nuevo; }
    QByteArray getNombreFicheroSnapshot() const { return nombreFicheroSnapshot; }

    // --- The poll (user-interface thread).
    void startTimer();
    void stopTimer();
    void ejecutarTimer();
    void ejecutarTimerValoresDemo() { cambiaValoresMedidasDemo = true; }
    // Runtime error handling of the poll.
    void gestionarError();
    // One tick of the step of an action, and of the connection step machine.
    int32_t actualizarPaso();
    int32_t actualizarPasoConexion();
    int32_t actualizarPasoConexionOverview();

    // --- Steps, events and actions sent to the runtime (user-interface thread).
    int32_t validarStep(IExtraTest_DATA_COMPtr extraTest);
    int32_t cancelarStep(IExtraTest_DATA_COMPtr extraTest);
    int32_t cancelarStepDiag(IDiagnosis_DATA_COMPtr diagnosisDada);
    int32_t cancelarStepDiagStartClearErrors(IDiagnosis_DATA_COMPtr diagnosisDada);
    int32_t realizarSeleccion(const QByteArray& opcionSeleccionada, IExtraTest_DATA_COMPtr extraTest);
    int32_t realizarEdit(const QByteArray& edit, IExtraTest_DATA_COMPtr extraTest);
    int32_t validarSeleccion(const QString& opcion, IExtraTest_DATA_COMPtr extraTest);
    int32_t validarEdit(const QString& edit, IExtraTest_DATA_COMPtr extraTest);
    // The runtime's current step code, the status word untouched.
    int32_t obtenerPaso() const;
    void enviarEvento(int32_t evento);
    void realizarInteraccion(int32_t evento, const QByteArray& cadena);
    int32_t validarMedidas(ICV_DATA_COMPtr v);
    int32_t validarMedidasGraficas(ICV_DATA_COMPtr v);
    int32_t validarMedidsDisplay(ICV_DATA_COMPtr v);
    int32_t cancelarMedidas(ICV_DATA_COMPtr v);
    int32_t cancelarMedidasGraficas(ICV_DATA_COMPtr v);
    void PararMedidas() { actualizarMedidas = false; }
    void PararMedidasGraficas() { actualizarMedidasGraficas = false; }
    void setflagSystemDisplay(int32_t estado);
    int32_t getflagSystemDisplay() const;
    void setFlagAccionSystemSisplay(bool esAccionSD) { flagAccionSystemDisplay = esAccionSD; }
    bool getFlagAccionSystemDisplay() const { return flagAccionSystemDisplay; }
    // The step texts of a connection step filled with the runtime's variable values; false without any.
    bool actualizarVariablesPasoConexion(TPasoPtr& paso);
    // The function tree built again by the dynamic tree query, or none.
    TArbolPtr obtenerArbolDinamico();
    std::vector<int32_t> obtenerAccionesGrupoPresentesAscendentes(int32_t refPadre,
                                                                  const std::vector<int32_t>& medidas,
                                                                  const std::vector<int32_t>& accionesHoja);

    // --- Run-time contents, values and faults of a step (user-interface thread unless said).
    // Whether a value text lies in an interval text ("[a,b]" items and single numbers joined by "+",
    // "." as the decimal point whatever the locale).
    static bool valorEnIntervalo(const QString& intervalo, const QString& valor);
    // Fills a step with the runtime's contents; on the first call for a step code also sends the set-up.
    TPasoPtr obtenerMedidasVariablesPaso(const TPasoPtr& paso);
    int32_t obtenerDatosTablasDinamicas(const TPasoPtr& paso, TListaPtr& listaElementosFila,
                                        TListaPtr& listaElementosColumna);
    // The value readers of the measurements, system-display areas, collections and table cells.
    void getValoresMedidas(bool noDemo);
    void getValoresMedidasAreas();
    void getValoresColecciones();
    void getValoresTablas(int32_t dimensionDatos);
    // The fault list of a fault-reading step, and the demo one.
    TListaPtr obtenerErroresPaso(int32_t refSistema, int32_t idSistema);
    void construirListaErroresMultiples(const TErrorDiagnosis_DataComPtr& error, const QStringList& codigos,
                                        const QStringList& textos);
    TListaPtr obtenerErroresDemo();
    // Fault and FMI texts through the parent systems (results in textError / textFMI, end in refFinal).
    void buscarTextoError(int32_t refSistema, int32_t refAlternativa, const QString& codigoAlternativo,
                          const QString& codigoError, const QString& tipoComponente);
    void buscarTextoErrorFMI(int32_t refSistema, int32_t refAlternativa, const QString& codigoError);
    void buscarTextoErrorVariantes(int32_t refSistema, int32_t refAlternativa, const QString& codigoAlternativo,
                                   const QString& codigoError, const TVarianteDataComPtr& varianteCont,
                                   const TVarianteDataComPtr& varianteFW,
                                   const TVarianteDataComPtr& varianteEdicion, const QString& tipoComponente);
    // The trace frame of a step (none for representations 2 and 10).
    void escribirTramaPaso(const TPasoPtr& paso);
    // Measurement lists, value requests and ECU data of the live-value, graph and ECU-data screens.
    int32_t obtenerMedidasDinamicas(int32_t idAccion, IMedidas_DATA_COMPtr medidas);
    int32_t obtenerValoresMedidas(TListaPtr lista, ICV_DATA_COMPtr valoresNuevo);
    int32_t obtenerValoresMedidasGraficas(TListaPtr lista, ICV_DATA_COMPtr valoresGraficasNuevo);
    int32_t obtenerValoresMedidasDisponiblesRP1210(TListaPtr lista, ICV_DATA_COMPtr valoresNuevo);
    int32_t obtenerValoresMedidasDisponiblesBasicLiveData(TListaPtr lista, ICV_DATA_COMPtr valoresNuevo);
    void obtenerValoresDatosECU(const TListaPtr& lista);
    int32_t obtenerDatosECU(int32_t idAccion, ICV_DATA_COMPtr valoresNuevo, bool grupo);
    TListaPtr obtenerDatosECUConexion(int32_t idAccion);
    void obtenerValoresDatosEcuConexion();
    // Bounds of the fixed waits of the RP1210 and basic-live-data readings.
    static constexpr int64_t kEsperaRP1210Ms = 30000;
    static constexpr int64_t kEsperaBasicLiveDataMs = 70000;

    // The reference-database questions of the session (the selection data facade's queries).
    IConsultasSesion_DATA_COMPtr consultas;

    // Work of the session that other parts of the engine do for the poll and the step handling; an
    // empty one is skipped.
    struct TLecturas {
        std::function<void(bool noDemo)> valoresMedidas;            // live values of listaMedidas
        std::function<void()> valoresMedidasAreas;                  // values of a system-display page
        std::function<void()> vehicleSystemScan;                    // the scan's records
        std::function<void()> segundaIdentificacionVSS;             // the second identification's
        std::function<void(const TPasoPtr&)> medidasVariablesPaso;  // run-time contents of a step
        std::function<void(const TPasoPtr&)> tramaPaso;             // the trace frame of a step
        std::function<TListaPtr(const TPasoPtr&)> erroresPaso;      // the fault list of a 254 step
        std::function<int32_t()> reconectarTrasSwitchOff;           // 1 when reconnected
        std::function<void(int32_t)> accionFuncionEspecial;         // special function after connecting
        std::function<void()> accionEspecialDiagnosis;              // fault reading after connecting
        std::function<TListaPtr(int32_t)> datosECUConexion;         // ECU data of an action
    } lecturas;

    // The worker threads of the engine's blocking calls.
    THilosDataCom& hilos() { return hilos_; }

    // --- Fields, in the order every operation of the engine names them.
    int32_t conectadoSistemaOverview = -1; // -1 outside a system overview; 2 marks a failed connection
    bool diagnosisSystemOverview = false;
    TListaPtr listaErrores;
    int32_t erroresDisponibles = 0; // 0 running, 1 fault list ready, 2 ended without fault list
    int32_t tiempoEsperaDiagnosis = 0;
    int32_t tiempoEsperaReset = 0;
    bool pulsoBajo = false;
    std::atomic<bool> hilosEnProceso{false};
    bool variantesContenidoEdicion = false;
    TListaPtr listaDatosEcuConexion;
    QByteArray nombreFicheroSnapshot;
    bool nuevoFicheroSnapshot = true;
    TEstadoBorrado estadoBorrado = ebINICIAL;
    bool cambiaValoresMedidasDemo = false;
    bool flagAccionSystemDisplay = false;
    std::unique_ptr<TGestionComunicacionXELNIndividual> gComunicacionXELNIndividual;
    TListaPtr listaMedidas;
    TListaPtr listaColecciones;
    TListaPtr listaDatosTabla;
    ICV_DATA_COMPtr valores;
    ICV_DATA_COMPtr valoresGraficas;
    IExtraTest_DATA_COMPtr extratest;
    IPasoConexion_DATA_COMPtr iConexion;
    IDiagnosis_DATA_COMPtr diagnosis;
    IAcciones_DATA_COMPtr acciones;
    IErrores_DATA_COMPtr iErrores;
    IAspectosGraficos_DATA_COMPtr iAspectosGraficos;
    ISeleccion_DATA_COMPtr iSeleccion;
    int32_t idPasoAccion = 0;
    int32_t idPasoConexion = 0;
    int32_t iddAccion = 0;
    int32_t codAccion = 0;
    int32_t indexCodMux = 0;
    std::shared_ptr<QStringList> codMux;
    int32_t referenciaReal = 0;
    bool diagDirecta = false;
    bool actualizarMedidas = false;
    bool actualizarMedidasGraficas = false;
    bool actualizarPasos = false;
    bool actualizarConexion = false;
    bool actualizarVehicleSystemScan = false;
    bool actualizarSegundaIdentificacionVehicleSystemScan = false;
    bool visualizacionDisplay = false;
    bool actualizarMedidasSystemDisplay = false;
    bool bConectandoSistema = false;
    int32_t codigoActual = 0;
    TPasoPtr pasoActual;
    int32_t codigoMaquinaEstados = 0;
    TPasoPtr pasoActualConexion;
    int32_t codigoMaquinaEstadosConexion = 0;
    bool conectado = false;
    QByteArray pn;
    QByteArray sn;
    QByteArray fw;
    QByteArray fwARM;
    TVarianteDataComPtr varianteContenido;
    TVarianteDataComPtr varianteFW;
    TVarianteDataComPtr varianteEdicion;
    TListaPtr listaVariantesFW;
    int32_t contadorLed = 0;
    int32_t identificacionVCI = 0;
    QString ruta;
    bool contenidoControlador = false;
    bool borradoDiagnosis = false;
    bool borradoDiagnosisOverview = false;
    QString textError;
    QString textFMI;
    int32_t refFinal = 0;
    bool deteccionMedidasRealizada = false;
    int32_t padreMedidas = 0;
    QString sCodigoRep;
    bool juegoDatos = false;
    bool variantesInformacion = false;
    QByteArray nombreDll;
    QByteArray mid;
    QByteArray sa;
    int32_t denComercialOverview = 0;
    int32_t tipoConexion = 0;
    QByteArray cadenaConexion;
    int32_t tipoVisualizacion = 0;
    TListaPtr protocolos;
    int32_t accionFuncionEspecial = 0;
    std::shared_ptr<QStringList> sistemasPresentes;
    std::shared_ptr<QStringList> fabricantes;
    std::shared_ptr<QStringList> modelos;
    std::shared_ptr<QStringList> VIN;
    std::shared_ptr<QStringList> errores;
    std::vector<TDenominacionComercialPtr> denominacionesComercialesVSS;
    int32_t tipoSistema = 0;
    int32_t finalizado = 0;
    QString rutaRtComAvanzado;
    QString VINSel;
    QString DistanciaRecorridaSel;
    bool errorNavistar = false;
    bool referenciaECUDesconocida = false;
    int32_t reintentosSwitchOff = 0;
    int32_t reintentos006 = 0;
    QStringList multiplesCodigos;
    QStringList multiplesTextos;
    QString parametro;
    int32_t dimensionTablaDatos = 0;
    bool modalMostrada = false;
    std::unique_ptr<TGestionTimerDataCom> gTimerDataCom;
    bool tieneConfigVariantes = false;
    std::vector<int32_t> configVariantes;
    bool reconexionSistema = false;
    // The function tree is built again from the control unit's answer while this is set.
    bool arbolDinamico = false;

private:
    int32_t conectarTrasIdentificarVCI();
    void reinicializarRuntime();
    // The scan's or the second identification's start on a worker.
    void iniciarEnHilo(bool escaneo);
    TDenominacionComercialPtr combinarDenComercialesVSS(const TDenominacionComercialPtr& tJ,
                                                        const TDenominacionComercialPtr& tO);
    void lanzarConexionSistema(int32_t referenciaRealLanzar, int32_t accionFuncionEspecialLanzar,
                               IAcciones_DATA_COMPtr accionesLanzar);
    void reintentarConexionMux();
    // The system's connection string (hexadecimal digit pairs, an odd last digit ignored) handed to the
    // runtime on a worker. 0 when taken; else the error to show: 46 for a string that is not hexadecimal
    // or a system that may not be accessed, 6 for no answer. `resultado`: the runtime's answer (-1 for a
    // string that is not hexadecimal, -2 for a call that gave up).
    int32_t enviarCadenaSistema(const QByteArray& cadenaHex, int32_t& resultado);
    // Error of a connection: on the overview's screen while a system overview runs, else the VCI's.
    void mostrarErrorVCIoOverview(int32_t codigo);
    QByteArray codigoMuxActual() const;
    void pulsarIndicador();
    void responderDataConsole();
    void responderJuegoDatos();
    void responderVariante();
    void detenerActualizaciones();
    int32_t enviar(int32_t evento, const QByteArray& texto = QByteArray());
    void tramaPaso();
    void confirmar();
    void leerPaso(int32_t& idPaso, bool& fresco);
    void despuesDeRespuesta();
    // Connected: variant, what the unit offers, the tree, and the screen.
    void conexionEstablecida(int32_t codigo, bool fresco);
    void conexionEstablecidaOverview(int32_t codigo, bool fresco);
    // The firmware variant whose value or range holds the value the unit gives (read on a worker, traced),
    // or none; and the one chosen, kept and handed to the runtime.
    TVarianteDataComPtr varianteFirmwareDeLaUnidad();
    void usarVarianteFirmware(const TVarianteDataComPtr& v);
    // Runs `trabajo` from the event loop after the running tick (at once when no tick runs): work that
    // waits for the user or for a worker never holds the poll up.
    void trasTick(std::function<void()> trabajo);
    // Set while a tick runs. A tick called from the events another tick lets run is skipped (it would run
    // the checks twice at once), and work handed on by trasTick waits until no tick runs.
    bool enTick_ = false;

    // Declared last: destroyed first, so that abandoned workers end before the runtime facade goes.
    THilosDataCom hilos_{hilosEnProceso};
};

} // namespace korvex

namespace korvex {

// The engine of the running control (not owned: the session facade owns it); null until it exists.
TGestionDATA_COM* gestionDATA_COM();
void establecerGestionDATA_COM(TGestionDATA_COM* gestion);

} // namespace korvex
