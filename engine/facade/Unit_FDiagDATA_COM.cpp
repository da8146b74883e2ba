#include "engine/facade/Unit_FDiagDATA_COM.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/MessagePump.h"

namespace korvex {

namespace {

TFDiagDATA_COM* g_facade = nullptr;

TGestionDATA_COM& motor()
{
    TGestionDATA_COM* g = gestionDATA_COM();
    if (!g)
        throw EKorvex("The session engine is not started");
    return *g;
}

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
    g_facade = this;
}

TFDiagDATA_COM::~TFDiagDATA_COM()
{
    if (g_facade == this)
        g_facade = nullptr;
}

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
    motor().inicializarGestion(canal, mac);
    seleccion().inicializarGestionSeleccion();
}

void TFDiagDATA_COM::configurarErrorDiagnosisDATA_COM(int32_t canal, const QString& mac)
{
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

TListaPtr TFDiagDATA_COM::realizarDiagnosisOverview(TAccionPtr& accionDiagnosis,
                                                    IExtraTest_DATA_COMPtr extratest)
{
    TGestionDATA_COM& m = motor();
    m.erroresDisponibles = 0;
    if (m.realizarDiagnosisSystemOverview(accionDiagnosis, std::move(extratest)) == -1)
        return nullptr;
    // The poll sets the outcome while the events are processed here.
    if (!MessagePump::esperarHasta([&m] { return m.erroresDisponibles != 0; }, kLimiteDiagnosisOverviewMs)) {
        if (const TFicheroLogPtr log = ficheroLog())
            log->escribir(QStringLiteral("System overview: the fault reading gave no outcome within %1 ms")
                              .arg(kLimiteDiagnosisOverviewMs));
        return nullptr;
    }
    return m.erroresDisponibles == 1 ? m.listaErrores : nullptr;
}

void TFDiagDATA_COM::setTiemposEspera(int32_t tiempoReset, int32_t tiempoDiagnosis, bool pulsoBajo)
{
    TGestionDATA_COM& m = motor();
    m.tiempoEsperaReset = tiempoReset;
    m.tiempoEsperaDiagnosis = tiempoDiagnosis;
    m.pulsoBajo = pulsoBajo;
}

void TFDiagDATA_COM::habilitarArbolDinamico()
{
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
    return motor().hilosEnProceso.load();
}

bool TFDiagDATA_COM::tieneBorradoSistemaSeleccionado()
{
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
    return seleccion().obtenerAccion(codAccion, refSistema);
}

TListaPtr TFDiagDATA_COM::obtenerMedidasEstado(const TListaPtr& listaMedidas)
{
    return TGestionDatosSeleccionDATA_COM::obtenerMedidasEstado(listaMedidas);
}

TListaPtr TFDiagDATA_COM::obtenerOtrasMedidas(const TListaPtr& listaMedidas)
{
    return TGestionDatosSeleccionDATA_COM::obtenerOtrasMedidas(listaMedidas);
}

// ---- Measurement lists, values and ECU data -------------------------------------------------------

int32_t TFDiagDATA_COM::realizarMedidasDinamicas(int32_t idAccion, IMedidas_DATA_COMPtr medidasDinamicas)
{
    return motor().obtenerMedidasDinamicas(idAccion, std::move(medidasDinamicas));
}

int32_t TFDiagDATA_COM::mostrarMedidasSeleccionadas(TListaPtr listaMedidas, ICV_DATA_COMPtr valores)
{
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
    motor().obtenerDatosTablasDinamicas(paso, listaElementosFila, listaElementosColumna);
}

int32_t TFDiagDATA_COM::iniciarVehicleSystemScan(const QByteArray& codMux, IErrores_DATA_COMPtr iErrores,
                                                 IAspectosGraficos_DATA_COMPtr iAspectosGraficos, bool mostrarEspera)
{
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

QString TFDiagDATA_COM::getVCI_SN()
{
    return motor().getVCI_SN();
}

QString TFDiagDATA_COM::getVCI_FW()
{
    return motor().getVCI_FW();
}

bool TFDiagDATA_COM::tieneVariantesFW(int32_t refSistema)
{
    return seleccion().tieneVariantesFW(refSistema);
}

} // namespace korvex
