// The session facade of the control: its static operations forward to the engine and to the selection
// data facade kept by TFDATA_COM, or read and write engine fields directly. All run on the user-interface
// thread.
#pragma once

#include "engine/facade/Unit_FDATA_COM.h"

namespace korvex {

// Gives the screens one entry point to a diagnosis session with a vehicle system. The overrides
// need an object, while the static operations are called on the class and act on the one running
// control, so state set by one caller is seen by the next. Configuration comes first, then a
// connection, then measurements, steps or diagnosis, and last the disconnection. The connect calls
// take interface objects through which the runtime reaches the screens, such as the action tree
// through IAcciones_DATA_COM. The overview's fault reading needs the system connected by the
// overview and can hold its caller for 120000 ms, two minutes, while other event handlers run.
class TFDiagDATA_COM : public TFDATA_COM {
public:
    // Bound of the wait of realizarDiagnosisOverview for the outcome of the fault reading.
    static constexpr int64_t kLimiteDiagnosisOverviewMs = 120000;

    TFDiagDATA_COM(int32_t canal, const QByteArray& mac, int32_t proyectoSetup);
    // The base destructor is virtual, as the override shows, so deleting the facade through a
    // TFDATA_COM pointer also runs this one.
    ~TFDiagDATA_COM() override;

    // The facade of the running control; null until it exists.
    static TFDiagDATA_COM* instancia();

    // Operations answered by the engine (same arguments, the engine's result).
    int32_t conectarSistema(int32_t refSistema, int32_t referenciaReal, int32_t idSistema,
                            std::shared_ptr<QStringList> codigoMux, IAcciones_DATA_COMPtr acciones,
                            IPasoConexion_DATA_COMPtr iConexion, IErrores_DATA_COMPtr iErrores,
                            IAspectosGraficos_DATA_COMPtr iAspectosGraficos, const QString& rutaSeleccionada,
                            int32_t tipoSistemaNuevo, IDiagnosis_DATA_COMPtr diagnosis, bool diagDirecta,
                            const QString& dll, int32_t tipoConexion, const QString& MID, const QString& SA,
                            int32_t accionFuncionEspecial, const QString& cadenaConexion) override;
    // The two flags are adjacent and of the same type, so the compiler accepts them in either
    // order; keep reseteoGrafico first. The shared pointer is taken by value, which keeps the
    // action screen alive until the call returns even if the caller drops its own reference.
    int32_t desconectarSistema(IAcciones_DATA_COMPtr acciones, bool reseteoGrafico,
                               bool resetearValoresSistemas) override;
    int32_t validarMedidas(ICV_DATA_COMPtr valores) override;
    int32_t cancelarMedidas(ICV_DATA_COMPtr valores) override;
    int32_t validarPaso(IExtraTest_DATA_COMPtr extraTest) override;
    int32_t cancelarPaso(IExtraTest_DATA_COMPtr extraTest) override;
    // Has a static counterpart in PararMedidasGraficas; that one returns nothing, so only this
    // call gives a result to check.
    int32_t PararMedidas(ICV_DATA_COMPtr valores) override;
    int32_t realizarSeleccion(const QByteArray& opcionSeleccionada, IExtraTest_DATA_COMPtr extraTest) override;
    int32_t realizarEdit(const QByteArray& edit, IExtraTest_DATA_COMPtr extraTest) override;
    int32_t cancelarPasoDiagnosis(IDiagnosis_DATA_COMPtr diagnosis) override;
    int32_t realizarMedidasDinamicas(int32_t idAccion, IMedidas_DATA_COMPtr medidasDinamicas) override;
    // An override that returns a result, whereas mostrarMedidasSeleccionadasGraficas takes the
    // same kinds of argument, is static and returns none.
    int32_t mostrarMedidasSeleccionadas(TListaPtr listaMedidas, ICV_DATA_COMPtr valores) override;
    int32_t realizarDatosECU(int32_t idAccion, ICV_DATA_COMPtr valores, bool grupo) override;
    // idAccion and codAccion are separate numbers of the same type, so a swapped pair still
    // compiles. realizarDiagnosis takes them in the same order.
    int32_t realizarAccionExtraTest(int32_t idAccion, int32_t codAccion, IExtraTest_DATA_COMPtr extraTest) override;
    int32_t realizarDiagnosis(int32_t idAccion, int32_t codAccion, IDiagnosis_DATA_COMPtr diagnosis,
                              IExtraTest_DATA_COMPtr extratest) override;
    int32_t validarPasoDiagnosis(IDiagnosis_DATA_COMPtr diagnosis) override;
    int32_t realizarSystemDisplay(int32_t idAccion, ICV_DATA_COMPtr valores) override;

    static int32_t desconectarVCI();
    static void startTimer();
    static void stopTimer();
    static void clearError();
    static void enviarEvento(int32_t evento);
    static void realizarInteraccion(int32_t evento, const QByteArray& cadena);
    // Static, unlike cancelarPasoDiagnosis, which takes the same argument but is an override
    // called on an object.
    static int32_t cancelarPasoDiagnosisInicioBorrado(IDiagnosis_DATA_COMPtr diagnosis);
    static int32_t validarMedidasGraficas(ICV_DATA_COMPtr valoresGraficas);
    static int32_t validarMedidasDisplay(ICV_DATA_COMPtr valores);
    static int32_t cancelarMedidasGraficas(ICV_DATA_COMPtr valoresGraficas);
    static void PararMedidasGraficas(ICV_DATA_COMPtr valoresGraficas);
    // Returns the tree itself; arbolDinamico only reads the flag that habilitarArbolDinamico and
    // deshabilitarArbolDinamico switch.
    static TArbolPtr obtenerArbolDinamico();
    // The step is passed by non-const reference, so the caller's own pointer can be replaced. Pass
    // a named variable, and read the step from it again after the call.
    static bool actualizarVariablesPasoConexion(TPasoPtr& paso);
    static int32_t getPasoConexion();
    static void sendCommandSnapshot(int32_t command);
    static void obtenerMedidasDisponiblesRP1210(TListaPtr listaMedidas, ICV_DATA_COMPtr valores);
    static void obtenerMedidasDisponiblesBasicLiveData(TListaPtr listaMedidas, ICV_DATA_COMPtr valores);
    static void mostrarMedidasSeleccionadasGraficas(TListaPtr listaMedidas, ICV_DATA_COMPtr valoresGraficas);
    // Rows and columns come back through the two list references, since the function returns
    // nothing. Both must be variables of the caller, rows first.
    static void obtenerDatosTablasDinamicas(const TPasoPtr& paso, TListaPtr& listaElementosFila,
                                            TListaPtr& listaElementosColumna);

    // Variants of the system and their connection.
    static void setVarianteContenido(TVarianteDataComPtr variante);
    static void setVarianteEdicion(TVarianteDataComPtr variante);
    static void setVarianteFW(TVarianteDataComPtr variante);
    static TVarianteDataComPtr getVarianteContenido();
    static TVarianteDataComPtr getVarianteFW();
    static TVarianteDataComPtr getVarianteEdicion();
    // The length travels beside the pointer, so it must match the bytes that can be read at
    // codigo. The same holds for the other setters here that take a const char pointer.
    static int32_t setVarianteContenidoComunicacion(const char* codigo, int32_t longitud);
    static int32_t setVarianteEdicionComunicacion(const char* codigo, int32_t longitud);
    static int32_t setCadenaDireccionesContenido(const char* cadena, int32_t longitud);
    static int32_t setCadenaDireccionesEdicion(const char* cadena, int32_t longitud);
    static void conectarVarianteContenido();
    static void conectarVarianteFW();
    static int32_t reconectarConSistema();
    // Only reads the state, while reconectarConSistema acts and returns a number. As that number
    // also converts to bool, calling the wrong one in a condition still compiles.
    static bool getReconectarConSistema();
    static void setModalMostrada(bool mostrar);

    // The system overview, the vehicle system scan and the snapshot.
    static int32_t conectarVCISystemOverview(const QString& rutaSeleccionada, IErrores_DATA_COMPtr iErrores,
                                             IAspectosGraficos_DATA_COMPtr iAspectosGraficos);
    // Takes codigoMux, dll, MID, SA and cadenaConexion as bytes, where conectarSistema takes a
    // string list and QString values, so text coming from there needs an explicit choice of
    // encoding. It also adds idDenComercial and systemScan at the end and has no diagDirecta
    // parameter.
    static int32_t conectarSistemaByOverview(int32_t refSistema, int32_t referenciaReal, int32_t idSistema,
                                             const QByteArray& codigoMux, IAcciones_DATA_COMPtr acciones,
                                             IPasoConexion_DATA_COMPtr iConexion, IErrores_DATA_COMPtr iErrores,
                                             IAspectosGraficos_DATA_COMPtr iAspectosGraficos,
                                             const QString& rutaSeleccionada, int32_t tipoSistemaNuevo,
                                             IDiagnosis_DATA_COMPtr diagnosis, const QByteArray& dll,
                                             int32_t tipoConexion, const QByteArray& MID, const QByteArray& SA,
                                             int32_t accionFuncionEspecial, const QByteArray& cadenaConexion,
                                             int32_t idDenComercial, bool systemScan);
    static int32_t desconectarSistemaOverview();
    // The result is an int8_t, a character type on the usual platforms: convert it to int before
    // writing it to a text stream, or it comes out as a character and not as a number.
    static int8_t realizarBorradoErroresOverview();
    static bool getDiagDirectaSystemScan();
    // The return value does not carry what the scan finds. Its records and the systems found have
    // their own calls in IAspectosGraficos_DATA_COM, vehicleSystemScanDataCom and
    // cargarSistemasVSS_DataCom.
    static int32_t iniciarVehicleSystemScan(const QByteArray& codMux, IErrores_DATA_COMPtr iErrores,
                                            IAspectosGraficos_DATA_COMPtr iAspectosGraficos, bool mostrarEspera);
    static int32_t iniciarSegundaIdentificacionVehicleSystemScan(const QByteArray& codMux, int32_t refSistema,
                                                                 const QByteArray& dll, const QByteArray& mid,
                                                                 const QByteArray& sa, IErrores_DATA_COMPtr iErrores,
                                                                 IAspectosGraficos_DATA_COMPtr iAspectosGraficos,
                                                                 bool mostrarEspera);
    // Unlike the vehicle scan variant, this one takes a connection string and a parametro
    // reference in place of mostrarEspera, so the caller must supply a QString variable that the
    // call can change.
    static int32_t iniciarSegundaIdentificacionSystemOverview(const QByteArray& codMux, int32_t refSistema,
                                                              const QByteArray& dll, const QByteArray& mid,
                                                              const QByteArray& sa, IErrores_DATA_COMPtr iErrores,
                                                              IAspectosGraficos_DATA_COMPtr iAspectosGraficos,
                                                              const QString& cadenaConexion, QString& parametro);
    // The grouping is read through a const reference, but denComercial is in-out: the caller's
    // pointer may be different after the call.
    static int32_t realizarAgrupacionesDenComercialesVSS(const TListaPtr& agrupacion,
                                                         TDenominacionComercialPtr& denComercial);
    // Each buffer is followed by its own size: path with sizePath, then header with sizeHeader.
    // Mixing up the sizes still compiles, but makes one buffer be taken as longer than it is.
    static void sendCommandSnapshotNewFile(int32_t command, const char* path, int32_t sizePath, const char* header,
                                           int32_t sizeHeader);
    static bool getNuevoFicheroSnapshot();
    static void setNuevoFicheroSnapshot(bool nuevo);
    static QByteArray getNombreFicheroSnapshot();

    // Special actions, system display, runtime settings and the session's facts.
    static void realizarAccionEspecialBorrado();
    static int32_t enviarValidMedidasAutomaticas();
    static void enviarModoExperto();
    static int32_t stopStateMachine();
    static int32_t getStateMachineActive();
    static int32_t deteccionMedidas();
    static int32_t setOpenPath(const char* rutaUsuario, int32_t longitud);
    static int32_t setSavePath(const char* rutaUsuario, int32_t longitudUsuario, const char* rutaBackUp,
                               int32_t longitudBackUp);
    static QString getVCI_SN();
    static QString getVCI_FW();
    static bool getEstaConectandoSistema();
    static int32_t getAccionFuncionEspecial();
    static TListaPtr getDatosECUConexion();
    static TListaPtr getMedidasDinamicasSel();
    static void mostrarMedidasSystemDisplay(int32_t codAccion, TListaPtr listaMedidas, ICV_DATA_COMPtr valoresGraficas);
    static void PararMedidasSystemDisplay();
    // The getter gives a QVariant although the setter takes a QString. Convert with toString,
    // which yields an empty string when the variant is invalid.
    static QVariant getRutaRtComAvanzado();
    static void setRutaRtComAvanzado(const QString& ruta);
    static bool esActuacionPorPasos();
    static TAccionPtr obtenerAccionDiagnosisSistemaConectado();
    static bool getErrorNavistar();
    static QByteArray getVINAutomatico();
    static std::vector<int32_t> getEcuAddressesDetected(int32_t& size);
    // The addresses are the return value, while the errors and the count come back through the
    // references, errors first. Both arguments must be variables of the caller.
    static std::vector<int32_t> getEcuAddressesDetectedAndErrors(std::vector<int32_t>& errors, int32_t& size);
    static bool tieneConfigVariantes();
    static TIntArray obtenerIdsConfiguracionEsquema(int32_t id);
    static void setConfigVariantes(std::vector<int32_t> config);
    // Returns a reference and not a copy, so changes made through it alter the stored
    // configuration directly. Copy the vector when a stable snapshot is needed, because a later
    // setConfigVariantes can invalidate iterators and element references taken from it.
    static std::vector<int32_t>& getConfigVariantes();
    // Takes a number, while setFlagAccionSystemSisplay takes a bool. A bool passed here converts
    // silently to 0 or 1, so the compiler does not notice when the two setters are confused.
    static void setflagSystemDisplay(int32_t estado);
    static int32_t getflagSystemDisplay();
    static void setFlagAccionSystemSisplay(bool esAccionSD);
    static bool getFlagAccionSystemDisplay();

    // Configuration before a new vehicle or system; no result is passed on.
    static void configurarDATA_COM(int32_t canal, const QByteArray& mac);
    // The mac is a QString here but a QByteArray in configurarDATA_COM.
    static void configurarErrorDiagnosisDATA_COM(int32_t canal, const QString& mac);
    static void setISeleccion(ISeleccion_DATA_COMPtr iSeleccion);
    static bool consultarVariableConectado();
    static void setErroresDisponibles(int32_t error);

    // Starts the fault reading of the system the overview connected and waits, processing events, for its
    // outcome: the fault list, or none when the reading could not start, ended without a list or gave no
    // outcome within kLimiteDiagnosisOverviewMs.
    static TListaPtr realizarDiagnosisOverview(TAccionPtr& accionDiagnosis, IExtraTest_DATA_COMPtr extratest);

    // Engine fields read and written directly.
    static void setTiemposEspera(int32_t tiempoReset, int32_t tiempoDiagnosis, bool pulsoBajo);
    static void habilitarArbolDinamico();
    static void deshabilitarArbolDinamico();
    static bool arbolDinamico();
    static void setConectadoOverview(int32_t conectado);
    // Returns a number and not a bool, so a caller that tests it only for non-zero loses any
    // difference between non-zero values.
    static int32_t getConectadoOverview();
    static bool getDiagnosisOverview();
    static bool tieneVariantesContenidoEdicion();
    // The answer holds for the moment of the call; ask again after processing events instead of
    // keeping it.
    static bool hilosEnProceso();
    static bool tieneBorradoSistemaSeleccionado();

    // The selection data facade.
    static bool existePresencia(int32_t referencia);
    static bool existeOcurrencia(int32_t referencia);
    static TAccionPtr obtenerAccion(int32_t codAccion, int32_t refSistema);
    static TListaPtr obtenerMedidasEstado(const TListaPtr& listaMedidas);
    static TListaPtr obtenerOtrasMedidas(const TListaPtr& listaMedidas);
    static TListaPtr obtenerErrorDiagnosisManual(int32_t idDenComercial, const QString& codDiagnosisManual,
                                                 const QString& codFMI, int32_t NTipoComponente);
    static TListaPtr obtenerMagnitudesMedidas(const TListaPtr& listaMedidas);
    // One code is returned and further ones go through multiplesCodigos. Pass an empty list when
    // entries from an earlier query must not be mixed with the new ones.
    static QString obtenerCodigoVisible(int32_t refSistema, const QString& codigoError, const QString& tipoComponente,
                                        QStringList& multiplesCodigos);
    static TVarianteDataComPtr obtenerVarianteByValorDenComercial(const QString& valor, int32_t tipo);
    // Has the same parameters as obtenerVarianteByValorDenComercial, so only the name tells the
    // lookup by range from the lookup by value.
    static TVarianteDataComPtr obtenerVarianteByRangoDenComercial(const QString& valor, int32_t tipo);
    static TVarianteDataComPtr obtenerVarianteBase();
    // Expects idSistema and not the refSistema that obtenerAccion and tieneVariantesFW take.
    // conectarSistema receives both as separate arguments, so one must not stand in for the other.
    static bool tieneAsignadosErroresModoDemo(int32_t idSistema);

    // Whether a system reference has firmware variants.
    static bool tieneVariantesFW(int32_t refSistema);
};

} // namespace korvex
