/*
 * Forwards session calls to the engine or to the selection data and mostly returns their answer
 * unchanged. A call fetches its target through motor() or seleccion(), which throw when that
 * object is not published, so a facade has to be constructed first. The state that calls share,
 * such as flags, waiting times and the fault list, lives in those two objects and not here.
 * realizarDiagnosisOverview does more than forward: it starts a fault reading and processes events
 * until there is an outcome or the time limit passes.
 */
#include "engine/facade/Unit_FDiagDATA_COM.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/MessagePump.h"

namespace korvex {

namespace {

// The facade that instancia() returns. It is a plain pointer without ownership, kept in step by
// the constructor and the destructor.
TFDiagDATA_COM* g_facade = nullptr;

// Looks the engine up on every call instead of keeping a reference, so a call made after the base
// class has withdrawn the pointer ends in an exception and does not touch a destroyed object. For
// the same reason the returned reference should not be stored.
TGestionDATA_COM& motor()
{
    TGestionDATA_COM* g = gestionDATA_COM();
    if (!g)
        throw EKorvex("The session engine is not started");
    return *g;
}

// Checked apart from the engine because the two are published as separate pointers; the message
// tells which of them is absent.
TGestionDatosSeleccionDATA_COM& seleccion()
{
    TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    if (!s)
        throw EKorvex("The selection data of the session are not started");
    return *s;
}

} // namespace

TFDiagDATA_COM::TFDiagDATA_COM(int32_t canal, const QByteArray& mac, int32_t proyectoSetup)
    : TFDATA_COM(canal, mac, proyectoSetup)
{
    // Reached only when the base constructor succeeded. If that one throws because a session
    // facade exists, g_facade still points at the earlier facade.
    g_facade = this;
}

TFDiagDATA_COM::~TFDiagDATA_COM()
{
    // This body runs before the base destructor, so instancia() already gives null while the
    // engine and the selection data are being withdrawn.
    if (g_facade == this)
        g_facade = nullptr;
}

// Null before a facade is constructed and after it is destroyed, so callers have to test the
// result.
TFDiagDATA_COM* TFDiagDATA_COM::instancia()
{
    return g_facade;
}

int32_t TFDiagDATA_COM::conectarSistema(int32_t refSistema, int32_t referenciaReal, int32_t idSistema,
                                        std::shared_ptr<QStringList> codigoMux, IAcciones_DATA_COMPtr acciones,
                                        IPasoConexion_DATA_COMPtr iConexion, IErrores_DATA_COMPtr iErrores,
                                        IAspectosGraficos_DATA_COMPtr iAspectosGraficos,
                                        const QString& rutaSeleccionada, int32_t,
                                        IDiagnosis_DATA_COMPtr diagnosis, bool diagDirecta, const QString& dll,
                                        int32_t tipoConexion, const QString& MID, const QString& SA,
                                        int32_t accionFuncionEspecial, const QString& cadenaConexion)
{
    // The unnamed int32_t, tipoSistemaNuevo in the base declaration, is not passed on. The engine
    // takes dll, MID, SA and cadenaConexion as bytes, hence toLatin1(): one byte per character,
    // with characters outside Latin-1 lost. rutaSeleccionada stays a QString, so a path keeps its
    // full character set. The pointer parameters are taken by value and moved, which leaves the
    // caller's own copies intact.
    return motor().conectarSistema(refSistema, referenciaReal, idSistema, std::move(codigoMux), std::move(acciones),
                                   std::move(iConexion), std::move(iErrores), std::move(iAspectosGraficos),
                                   rutaSeleccionada, std::move(diagnosis), diagDirecta, dll.toLatin1(),
                                   tipoConexion, MID.toLatin1(), SA.toLatin1(), accionFuncionEspecial,
                                   cadenaConexion.toLatin1());
}

int32_t TFDiagDATA_COM::desconectarSistema(IAcciones_DATA_COMPtr acciones, bool reseteoGrafico,
                                           bool resetearValoresSistemas)
{
    return motor().desconectarSistema(std::move(acciones), reseteoGrafico, resetearValoresSistemas);
}

int32_t TFDiagDATA_COM::validarMedidas(ICV_DATA_COMPtr valores)
{
    return motor().validarMedidas(std::move(valores));
}

int32_t TFDiagDATA_COM::cancelarMedidas(ICV_DATA_COMPtr valores)
{
    return motor().cancelarMedidas(std::move(valores));
}

int32_t TFDiagDATA_COM::validarPaso(IExtraTest_DATA_COMPtr extraTest)
{
    return motor().validarStep(std::move(extraTest));
}

int32_t TFDiagDATA_COM::cancelarPaso(IExtraTest_DATA_COMPtr extraTest)
{
    return motor().cancelarStep(std::move(extraTest));
}

int32_t TFDiagDATA_COM::PararMedidas(ICV_DATA_COMPtr)
{
    // The value receiver is not used and the 0 is fixed: it says that the stop was requested, not
    // what came of it. Without an engine the call throws before the return.
    motor().PararMedidas();
    return 0;
}

int32_t TFDiagDATA_COM::realizarSeleccion(const QByteArray& opcionSeleccionada, IExtraTest_DATA_COMPtr extraTest)
{
    return motor().realizarSeleccion(opcionSeleccionada, std::move(extraTest));
}

int32_t TFDiagDATA_COM::realizarEdit(const QByteArray& edit, IExtraTest_DATA_COMPtr extraTest)
{
    return motor().realizarEdit(edit, std::move(extraTest));
}

int32_t TFDiagDATA_COM::cancelarPasoDiagnosis(IDiagnosis_DATA_COMPtr diagnosis)
{
    return motor().cancelarStepDiag(std::move(diagnosis));
}

int32_t TFDiagDATA_COM::desconectarVCI()
{
    return motor().desconectarVCI();
}

void TFDiagDATA_COM::startTimer()
{
    motor().startTimer();
}

void TFDiagDATA_COM::stopTimer()
{
    motor().stopTimer();
}

void TFDiagDATA_COM::clearError()
{
    motor().clearError();
}

void TFDiagDATA_COM::enviarEvento(int32_t evento)
{
    motor().enviarEvento(evento);
}

void TFDiagDATA_COM::realizarInteraccion(int32_t evento, const QByteArray& cadena)
{
    motor().realizarInteraccion(evento, cadena);
}

int32_t TFDiagDATA_COM::cancelarPasoDiagnosisInicioBorrado(IDiagnosis_DATA_COMPtr diagnosis)
{
    // Goes to a different engine operation than cancelarPasoDiagnosis, although both have the same
    // signature, so exchanging them would still compile.
    return motor().cancelarStepDiagStartClearErrors(std::move(diagnosis));
}

int32_t TFDiagDATA_COM::validarMedidasGraficas(ICV_DATA_COMPtr valoresGraficas)
{
    return motor().validarMedidasGraficas(std::move(valoresGraficas));
}

int32_t TFDiagDATA_COM::validarMedidasDisplay(ICV_DATA_COMPtr valores)
{
    return motor().validarMedidsDisplay(std::move(valores));
}

int32_t TFDiagDATA_COM::cancelarMedidasGraficas(ICV_DATA_COMPtr valoresGraficas)
{
    return motor().cancelarMedidasGraficas(std::move(valoresGraficas));
}

void TFDiagDATA_COM::PararMedidasGraficas(ICV_DATA_COMPtr)
{
    motor().PararMedidasGraficas();
}

TArbolPtr TFDiagDATA_COM::obtenerArbolDinamico()
{
    return motor().obtenerArbolDinamico();
}

// paso is a reference to the shared pointer, so the engine can alter the step or put another one
// in its place. A caller should read paso again after the call.
bool TFDiagDATA_COM::actualizarVariablesPasoConexion(TPasoPtr& paso)
{
    return motor().actualizarVariablesPasoConexion(paso);
}

int32_t TFDiagDATA_COM::getPasoConexion()
{
    return motor().obtenerPaso();
}

void TFDiagDATA_COM::sendCommandSnapshot(int32_t command)
{
    motor().sendCommandSnapshot(command);
}

void TFDiagDATA_COM::configurarDATA_COM(int32_t canal, const QByteArray& mac)
{
    // Engine first, selection data second. If the selection data are not started, the exception
    // comes after the engine has been initialised again.
    motor().inicializarGestion(canal, mac);
    seleccion().inicializarGestionSeleccion();
}

void TFDiagDATA_COM::configurarErrorDiagnosisDATA_COM(int32_t canal, const QString& mac)
{
    // Initialises the engine alone and leaves the selection data as they are, in contrast to
    // configurarDATA_COM. The MAC text arrives as a QString here and is converted to the bytes the
    // engine takes.
    motor().inicializarGestion(canal, mac.toLatin1());
}

void TFDiagDATA_COM::setISeleccion(ISeleccion_DATA_COMPtr iSeleccion)
{
    motor().setISeleccion(std::move(iSeleccion));
}

bool TFDiagDATA_COM::consultarVariableConectado()
{
    return motor().getConectado();
}

void TFDiagDATA_COM::setErroresDisponibles(int32_t error)
{
    motor().setErroresDisponibles(error);
}

// Turns a reading whose outcome arrives through events into one blocking call: it starts the
// action and waits until erroresDisponibles leaves 0. Null covers a refused start, a timeout and
// an outcome other than 1, so the caller cannot tell these apart from the result. Because events
// are handled during the wait, other facade calls may run before this one returns.
TListaPtr TFDiagDATA_COM::realizarDiagnosisOverview(TAccionPtr& accionDiagnosis,
                                                    IExtraTest_DATA_COMPtr extratest)
{
    TGestionDATA_COM& m = motor();
    // Has to come before the start: a value left from the previous unit would end the wait at
    // once, and clearing it afterwards could wipe out an outcome that has just arrived.
    m.erroresDisponibles = 0;
    // -1 means that the reading did not start, so there is nothing to wait for or to stop.
    if (m.realizarDiagnosisSystemOverview(accionDiagnosis, std::move(extratest)) == -1)
        return nullptr;
    // The poll sets the outcome while the events are processed here.
    if (!MessagePump::esperarHasta([&m] { return m.erroresDisponibles != 0; }, kLimiteDiagnosisOverviewMs)) {
        // The log is optional; without one the timeout is handled the same way, only silently.
        if (const TFicheroLogPtr log = ficheroLog())
            log->escribir(QStringLiteral("System overview: the fault reading gave no outcome within %1 ms")
                              .arg(kLimiteDiagnosisOverviewMs));
        // The reading is given up: the runtime's action stops and the poll no longer follows it, so that
        // the next unit does not start over it.
        m.detenerDiagnosisSystemOverview();
        return nullptr;
    }
    // Outcome 1 hands out the engine's list pointer, not a copy of the list. With outcome 2, for
    // example, the wait also ends, since 2 is not 0, but the result is null.
    return m.erroresDisponibles == 1 ? m.listaErrores : nullptr;
}

void TFDiagDATA_COM::setTiemposEspera(int32_t tiempoReset, int32_t tiempoDiagnosis, bool pulsoBajo)
{
    // Stores the three values in the engine's fields as given; nothing is restarted here, so they
    // count from the next time the engine reads them.
    TGestionDATA_COM& m = motor();
    m.tiempoEsperaReset = tiempoReset;
    m.tiempoEsperaDiagnosis = tiempoDiagnosis;
    m.pulsoBajo = pulsoBajo;
}

void TFDiagDATA_COM::habilitarArbolDinamico()
{
    // Only sets the flag. No tree is built or dropped here, and obtenerArbolDinamico does not look
    // at the flag before it asks the engine.
    motor().arbolDinamico = true;
}

void TFDiagDATA_COM::deshabilitarArbolDinamico()
{
    motor().arbolDinamico = false;
}

bool TFDiagDATA_COM::arbolDinamico()
{
    return motor().arbolDinamico;
}

void TFDiagDATA_COM::setConectadoOverview(int32_t conectado)
{
    motor().conectadoSistemaOverview = conectado;
}

int32_t TFDiagDATA_COM::getConectadoOverview()
{
    return motor().conectadoSistemaOverview;
}

bool TFDiagDATA_COM::getDiagnosisOverview()
{
    return motor().diagnosisSystemOverview;
}

bool TFDiagDATA_COM::tieneVariantesContenidoEdicion()
{
    return motor().variantesContenidoEdicion;
}

bool TFDiagDATA_COM::hilosEnProceso()
{
    // The flag is atomic, so it can be read while other threads change it. The answer is a
    // momentary one and may be outdated by the time the caller acts on it.
    return motor().hilosEnProceso.load();
}

bool TFDiagDATA_COM::tieneBorradoSistemaSeleccionado()
{
    // The answer comes from the selection data and not from the engine, so without them the call
    // throws the message of seleccion().
    return seleccion().tieneAccionBorrado;
}

bool TFDiagDATA_COM::existePresencia(int32_t referencia)
{
    return seleccion().existePresencia(referencia);
}

bool TFDiagDATA_COM::existeOcurrencia(int32_t referencia)
{
    return seleccion().existeOcurrencia(referencia);
}

TAccionPtr TFDiagDATA_COM::obtenerAccion(int32_t codAccion, int32_t refSistema)
{
    // Both arguments are int32_t, the action code first and the system reference second. A swapped
    // call compiles and asks for the wrong action.
    return seleccion().obtenerAccion(codAccion, refSistema);
}

TListaPtr TFDiagDATA_COM::obtenerMedidasEstado(const TListaPtr& listaMedidas)
{
    // A static function does the work with the list as its only argument, so neither this method
    // nor obtenerOtrasMedidas goes through seleccion() and its exception.
    return TGestionDatosSeleccionDATA_COM::obtenerMedidasEstado(listaMedidas);
}

TListaPtr TFDiagDATA_COM::obtenerOtrasMedidas(const TListaPtr& listaMedidas)
{
    return TGestionDatosSeleccionDATA_COM::obtenerOtrasMedidas(listaMedidas);
}

TListaPtr TFDiagDATA_COM::obtenerErrorDiagnosisManual(int32_t idDenComercial, const QString& codDiagnosisManual,
                                                      const QString& codFMI, int32_t NTipoComponente)
{
    return seleccion().searchErrorDiagnosis(idDenComercial, codDiagnosisManual, codFMI, NTipoComponente);
}

TListaPtr TFDiagDATA_COM::obtenerMagnitudesMedidas(const TListaPtr& listaMedidas)
{
    return seleccion().obtenerMagnitudesMedidas(listaMedidas);
}

QString TFDiagDATA_COM::obtenerCodigoVisible(int32_t refSistema, const QString& codigoError,
                                             const QString& tipoComponente, QStringList& multiplesCodigos)
{
    // multiplesCodigos is passed on by reference, so the lookup can report further codes there
    // beside the one it returns.
    return seleccion().obtenerCodigoVisible(refSistema, codigoError, tipoComponente, multiplesCodigos);
}

TVarianteDataComPtr TFDiagDATA_COM::obtenerVarianteByValorDenComercial(const QString& valor, int32_t tipo)
{
    return seleccion().obtenerVarianteByValorDenComercial(valor, tipo);
}

TVarianteDataComPtr TFDiagDATA_COM::obtenerVarianteByRangoDenComercial(const QString& valor, int32_t tipo)
{
    return seleccion().obtenerVarianteByRangoDenComercial(valor, tipo);
}

TVarianteDataComPtr TFDiagDATA_COM::obtenerVarianteBase()
{
    return seleccion().obtenerVarianteBase();
}

bool TFDiagDATA_COM::tieneAsignadosErroresModoDemo(int32_t idSistema)
{
    return seleccion().tieneAsignadosErroresModoDemo(idSistema);
}

// ---- Measurement lists, values and ECU data -------------------------------------------------------

int32_t TFDiagDATA_COM::realizarMedidasDinamicas(int32_t idAccion, IMedidas_DATA_COMPtr medidasDinamicas)
{
    return motor().obtenerMedidasDinamicas(idAccion, std::move(medidasDinamicas));
}

int32_t TFDiagDATA_COM::mostrarMedidasSeleccionadas(TListaPtr listaMedidas, ICV_DATA_COMPtr valores)
{
    // Both pointers are moved into the engine call, so nothing added after it may use listaMedidas
    // or valores.
    return motor().obtenerValoresMedidas(std::move(listaMedidas), std::move(valores));
}

int32_t TFDiagDATA_COM::realizarDatosECU(int32_t idAccion, ICV_DATA_COMPtr valores, bool grupo)
{
    return motor().obtenerDatosECU(idAccion, std::move(valores), grupo);
}

void TFDiagDATA_COM::obtenerMedidasDisponiblesRP1210(TListaPtr listaMedidas, ICV_DATA_COMPtr valores)
{
    motor().obtenerValoresMedidasDisponiblesRP1210(std::move(listaMedidas), std::move(valores));
}

void TFDiagDATA_COM::obtenerMedidasDisponiblesBasicLiveData(TListaPtr listaMedidas, ICV_DATA_COMPtr valores)
{
    motor().obtenerValoresMedidasDisponiblesBasicLiveData(std::move(listaMedidas), std::move(valores));
}

void TFDiagDATA_COM::mostrarMedidasSeleccionadasGraficas(TListaPtr listaMedidas, ICV_DATA_COMPtr valoresGraficas)
{
    motor().obtenerValoresMedidasGraficas(std::move(listaMedidas), std::move(valoresGraficas));
}

void TFDiagDATA_COM::obtenerDatosTablasDinamicas(const TPasoPtr& paso, TListaPtr& listaElementosFila,
                                                  TListaPtr& listaElementosColumna)
{
    // The two lists are references to pointers, so the engine can replace the lists as well as
    // fill them. paso is const only as a pointer, which leaves the step it points to changeable.
    motor().obtenerDatosTablasDinamicas(paso, listaElementosFila, listaElementosColumna);
}

int32_t TFDiagDATA_COM::realizarAccionExtraTest(int32_t idAccion, int32_t codAccion, IExtraTest_DATA_COMPtr extraTest)
{
    // Keep idAccion before codAccion: both are int32_t, so the compiler does not notice an
    // exchange. realizarDiagnosis takes the same pair.
    return motor().realizarAccionExtraTest(idAccion, codAccion, std::move(extraTest));
}

int32_t TFDiagDATA_COM::realizarDiagnosis(int32_t idAccion, int32_t codAccion, IDiagnosis_DATA_COMPtr diagnosis,
                                          IExtraTest_DATA_COMPtr extratest)
{
    return motor().realizarDiagnosis(idAccion, codAccion, std::move(diagnosis), std::move(extratest));
}

int32_t TFDiagDATA_COM::validarPasoDiagnosis(IDiagnosis_DATA_COMPtr diagnosis)
{
    return motor().validarStepDiag(std::move(diagnosis));
}

int32_t TFDiagDATA_COM::realizarSystemDisplay(int32_t idAccion, ICV_DATA_COMPtr valores)
{
    return motor().obtenerSystemDisplay(idAccion, std::move(valores));
}

// ---- Variants and their connection --------------------------------------------------------------------

void TFDiagDATA_COM::setVarianteContenido(TVarianteDataComPtr variante)
{
    // Hands over the variant object only. The codes and address strings for the communication go
    // through the separate calls below, and this facade does not derive one from the other.
    motor().setVarianteContenido(std::move(variante));
}

void TFDiagDATA_COM::setVarianteEdicion(TVarianteDataComPtr variante)
{
    motor().setVarianteEdicion(std::move(variante));
}

void TFDiagDATA_COM::setVarianteFW(TVarianteDataComPtr variante)
{
    motor().setVarianteFW(std::move(variante));
}

TVarianteDataComPtr TFDiagDATA_COM::getVarianteContenido()
{
    return motor().getVarianteContenido();
}

TVarianteDataComPtr TFDiagDATA_COM::getVarianteFW()
{
    return motor().getVarianteFW();
}

TVarianteDataComPtr TFDiagDATA_COM::getVarianteEdicion()
{
    return motor().getVarianteEdicion();
}

int32_t TFDiagDATA_COM::setVarianteContenidoComunicacion(const char* codigo, int32_t longitud)
{
    // The pointer and the length go on as given; nothing here copies or measures the text. codigo
    // therefore has to point to at least longitud readable bytes for the duration of the call.
    return motor().comunicacionSetCodigoVarianteContenido(codigo, longitud);
}

int32_t TFDiagDATA_COM::setVarianteEdicionComunicacion(const char* codigo, int32_t longitud)
{
    return motor().comunicacionSetCodigoVarianteEdicion(codigo, longitud);
}

int32_t TFDiagDATA_COM::setCadenaDireccionesContenido(const char* cadena, int32_t longitud)
{
    return motor().comunicacionSetCadenaDireccionesContenido(cadena, longitud);
}

int32_t TFDiagDATA_COM::setCadenaDireccionesEdicion(const char* cadena, int32_t longitud)
{
    return motor().comunicacionSetCadenaDireccionesEdicion(cadena, longitud);
}

void TFDiagDATA_COM::conectarVarianteContenido()
{
    motor().conectarVarianteContenido();
}

void TFDiagDATA_COM::conectarVarianteFW()
{
    motor().conectarVarianteFW();
}

int32_t TFDiagDATA_COM::reconectarConSistema()
{
    return motor().reconectarConSistema();
}

bool TFDiagDATA_COM::getReconectarConSistema()
{
    // Only a query; reconectarConSistema, with nearly the same name, is the one that asks for the
    // action.
    return motor().getReconectarConSistema();
}

void TFDiagDATA_COM::setModalMostrada(bool mostrar)
{
    motor().setModalMostrada(mostrar);
}

// ---- System overview, vehicle system scan and snapshot -------------------------------------------------

int32_t TFDiagDATA_COM::conectarVCISystemOverview(const QString& rutaSeleccionada, IErrores_DATA_COMPtr iErrores,
                                                  IAspectosGraficos_DATA_COMPtr iAspectosGraficos)
{
    return motor().conectarVCISystemOverview(rutaSeleccionada, std::move(iErrores), std::move(iAspectosGraficos));
}

int32_t TFDiagDATA_COM::conectarSistemaByOverview(int32_t refSistema, int32_t referenciaReal, int32_t idSistema,
                                                  const QByteArray& codigoMux, IAcciones_DATA_COMPtr acciones,
                                                  IPasoConexion_DATA_COMPtr iConexion, IErrores_DATA_COMPtr iErrores,
                                                  IAspectosGraficos_DATA_COMPtr iAspectosGraficos,
                                                  const QString& rutaSeleccionada, int32_t,
                                                  IDiagnosis_DATA_COMPtr diagnosis, const QByteArray& dll,
                                                  int32_t tipoConexion, const QByteArray& MID, const QByteArray& SA,
                                                  int32_t accionFuncionEspecial, const QByteArray& cadenaConexion,
                                                  int32_t idDenComercial, bool systemScan)
{
    // MID, SA, dll and cadenaConexion are bytes already, so the conversions of conectarSistema are
    // not needed, and codigoMux is one byte string instead of a shared list. The unnamed int32_t
    // after the path is dropped here too. idDenComercial and systemScan have no counterpart in
    // conectarSistema.
    return motor().conectarSistemaOverview(refSistema, referenciaReal, idSistema, codigoMux, std::move(acciones),
                                           std::move(iConexion), std::move(iErrores), std::move(iAspectosGraficos),
                                           rutaSeleccionada, std::move(diagnosis), dll, tipoConexion, MID, SA,
                                           accionFuncionEspecial, cadenaConexion, idDenComercial, systemScan);
}

int32_t TFDiagDATA_COM::desconectarSistemaOverview()
{
    return motor().desconectarSistemaOverview();
}

int8_t TFDiagDATA_COM::realizarBorradoErroresOverview()
{
    // The result is an int8_t, which C++ streams usually print as a character; widen it to int
    // before writing it to one.
    return motor().realizarClearErrorsSystemOverview();
}

bool TFDiagDATA_COM::getDiagDirectaSystemScan()
{
    return motor().getDiagDirectaSystemScan();
}

int32_t TFDiagDATA_COM::iniciarVehicleSystemScan(const QByteArray& codMux, IErrores_DATA_COMPtr iErrores,
                                                 IAspectosGraficos_DATA_COMPtr iAspectosGraficos, bool mostrarEspera)
{
    // This engine call takes codMux as text, while iniciarSegundaIdentificacionVehicleSystemScan
    // passes the bytes on as they are. fromLatin1 maps each byte to one character, so nothing is
    // lost in this direction.
    return motor().iniciarVehicleSystemScan(QString::fromLatin1(codMux), std::move(iErrores),
                                            std::move(iAspectosGraficos), mostrarEspera);
}

int32_t TFDiagDATA_COM::iniciarSegundaIdentificacionVehicleSystemScan(
    const QByteArray& codMux, int32_t refSistema, const QByteArray& dll, const QByteArray& mid, const QByteArray& sa,
    IErrores_DATA_COMPtr iErrores, IAspectosGraficos_DATA_COMPtr iAspectosGraficos, bool mostrarEspera)
{
    return motor().iniciarSegundaIdentificacionVehicleSystemScan(codMux, refSistema, dll, mid, sa, std::move(iErrores),
                                                                 std::move(iAspectosGraficos), mostrarEspera);
}

int32_t TFDiagDATA_COM::iniciarSegundaIdentificacionSystemOverview(
    const QByteArray& codMux, int32_t refSistema, const QByteArray& dll, const QByteArray& mid, const QByteArray& sa,
    IErrores_DATA_COMPtr iErrores, IAspectosGraficos_DATA_COMPtr iAspectosGraficos, const QString& cadenaConexion,
    QString& parametro)
{
    // parametro is a reference, so the engine can hand a text back through it beside the result
    // code. cadenaConexion stays a QString here, unlike in the calls that connect a system.
    return motor().iniciarSegundaIdentificacionSystemOverview(codMux, refSistema, dll, mid, sa, std::move(iErrores),
                                                              std::move(iAspectosGraficos), cadenaConexion, parametro);
}

int32_t TFDiagDATA_COM::realizarAgrupacionesDenComercialesVSS(const TListaPtr& agrupacion,
                                                              TDenominacionComercialPtr& denComercial)
{
    // denComercial is a reference to the pointer, so the engine can put another object in its
    // place; agrupacion cannot be replaced that way.
    return motor().realizarAgrupacionesDenComercialesVSS(agrupacion, denComercial);
}

void TFDiagDATA_COM::sendCommandSnapshotNewFile(int32_t command, const char* path, int32_t sizePath,
                                                const char* header, int32_t sizeHeader)
{
    // Two pairs of pointer and length, the path first and the header second. Each length belongs
    // to the pointer before it, and exchanging the pairs would compile unnoticed.
    motor().sendCommandSnapshotNewFile(command, path, sizePath, header, sizeHeader);
}

bool TFDiagDATA_COM::getNuevoFicheroSnapshot()
{
    return motor().getNuevoFicheroSnapshot();
}

void TFDiagDATA_COM::setNuevoFicheroSnapshot(bool nuevo)
{
    motor().setNuevoFicheroSnapshot(nuevo);
}

QByteArray TFDiagDATA_COM::getNombreFicheroSnapshot()
{
    return motor().getNombreFicheroSnapshot();
}

// ---- Special actions, system display, runtime settings and facts ---------------------------------------

void TFDiagDATA_COM::realizarAccionEspecialBorrado()
{
    motor().realizarAccionEspecialBorrado();
}

int32_t TFDiagDATA_COM::enviarValidMedidasAutomaticas()
{
    return motor().enviarValidMedidasAutomaticas();
}

void TFDiagDATA_COM::enviarModoExperto()
{
    motor().enviarModoExperto();
}

int32_t TFDiagDATA_COM::stopStateMachine()
{
    return motor().stopStateMachine();
}

int32_t TFDiagDATA_COM::getStateMachineActive()
{
    return motor().stateMachineActive();
}

int32_t TFDiagDATA_COM::deteccionMedidas()
{
    return motor().measuresDetection();
}

int32_t TFDiagDATA_COM::setOpenPath(const char* rutaUsuario, int32_t longitud)
{
    return motor().setOpenPath(rutaUsuario, longitud);
}

int32_t TFDiagDATA_COM::setSavePath(const char* rutaUsuario, int32_t longitudUsuario, const char* rutaBackUp,
                                    int32_t longitudBackUp)
{
    // The user's path and the backup path each travel with their own length, in that order, in one
    // call.
    return motor().setSavePath(rutaUsuario, longitudUsuario, rutaBackUp, longitudBackUp);
}

QString TFDiagDATA_COM::getVCI_SN()
{
    return motor().getVCI_SN();
}

QString TFDiagDATA_COM::getVCI_FW()
{
    return motor().getVCI_FW();
}

bool TFDiagDATA_COM::getEstaConectandoSistema()
{
    return motor().estaConectando();
}

int32_t TFDiagDATA_COM::getAccionFuncionEspecial()
{
    return motor().getAccionFuncionEspecial();
}

TListaPtr TFDiagDATA_COM::getDatosECUConexion()
{
    return motor().getDatosECUConexion();
}

TListaPtr TFDiagDATA_COM::getMedidasDinamicasSel()
{
    return motor().getMedidasDinamicasSel();
}

void TFDiagDATA_COM::mostrarMedidasSystemDisplay(int32_t codAccion, TListaPtr listaMedidas,
                                                 ICV_DATA_COMPtr valoresGraficas)
{
    motor().obtenerValoresSystemDisplay(codAccion, std::move(listaMedidas), std::move(valoresGraficas));
}

void TFDiagDATA_COM::PararMedidasSystemDisplay()
{
    motor().PararMedidasSystemDisplay();
}

QVariant TFDiagDATA_COM::getRutaRtComAvanzado()
{
    // The result is a QVariant while the setter takes a QString, so callers have to convert it and
    // allow for a variant that holds no value.
    return motor().getRutaRtComAvanzado();
}

void TFDiagDATA_COM::setRutaRtComAvanzado(const QString& ruta)
{
    motor().setRutaRtComAvanzado(ruta);
}

bool TFDiagDATA_COM::esActuacionPorPasos()
{
    return motor().esActuacionPorPasos();
}

TAccionPtr TFDiagDATA_COM::obtenerAccionDiagnosisSistemaConectado()
{
    return motor().obtenerAccionDiagnosisSistemaConectado();
}

bool TFDiagDATA_COM::getErrorNavistar()
{
    return motor().getErrorNavistar();
}

QByteArray TFDiagDATA_COM::getVINAutomatico()
{
    return motor().getVINAutomatico();
}

std::vector<int32_t> TFDiagDATA_COM::getEcuAddressesDetected(int32_t& size)
{
    return motor().getEcuAddressesDetected(size);
}

std::vector<int32_t> TFDiagDATA_COM::getEcuAddressesDetectedAndErrors(std::vector<int32_t>& errors, int32_t& size)
{
    // Both errors and size are references that the engine can write to, next to the addresses it
    // returns. The facade does not compare the lengths of the two vectors with size.
    return motor().getEcuAddressesDetectedAndErrors(errors, size);
}

bool TFDiagDATA_COM::tieneConfigVariantes()
{
    return motor().getTieneConfigVariantes();
}

TIntArray TFDiagDATA_COM::obtenerIdsConfiguracionEsquema(int32_t id)
{
    return motor().obtenerIdsConfiguracionEsquema(id);
}

void TFDiagDATA_COM::setConfigVariantes(std::vector<int32_t> config)
{
    // config is taken by value and moved on: a caller passing a named vector keeps its own copy,
    // and one passing a temporary avoids copying.
    motor().setConfigVariantes(std::move(config));
}

// Hands on the engine's reference, not a copy. A change made through it reaches the vector
// directly, without setConfigVariantes, so a caller that wants a stable set has to copy it.
std::vector<int32_t>& TFDiagDATA_COM::getConfigVariantes()
{
    return motor().getConfigVariantes();
}

void TFDiagDATA_COM::setflagSystemDisplay(int32_t estado)
{
    // This state is an int32_t, while setFlagAccionSystemSisplay, with a similar name, takes a
    // bool. A number passed to that one by mistake is converted silently, so 2 would become true.
    motor().setflagSystemDisplay(estado);
}

int32_t TFDiagDATA_COM::getflagSystemDisplay()
{
    return motor().getflagSystemDisplay();
}

void TFDiagDATA_COM::setFlagAccionSystemSisplay(bool esAccionSD)
{
    motor().setFlagAccionSystemSisplay(esAccionSD);
}

bool TFDiagDATA_COM::getFlagAccionSystemDisplay()
{
    return motor().getFlagAccionSystemDisplay();
}

bool TFDiagDATA_COM::tieneVariantesFW(int32_t refSistema)
{
    // Asks the selection data about the given system, whereas tieneVariantesContenidoEdicion reads
    // an engine field and takes no system.
    return seleccion().tieneVariantesFW(refSistema);
}

} // namespace korvex
