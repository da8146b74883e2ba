/*
 * Builds the session engine, brings it back to idle and starts actions in the runtime. The
 * constructor ties the timers and the hooks in lecturas to the engine's own methods, and the poll
 * reaches values and scans through those hooks. A fault reading of the overview starts its action
 * through doAction and then raises the flags the poll follows, so its outcome comes through later
 * ticks, not through the return value. One pointer, set from outside, gives other code the running
 * engine.
 */
#include "engine/core/Unit_GestionDATA_COM.h"

#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "foundation/log/GestionLog.h"

namespace korvex {

namespace {

// The application whose actions may need master mode.
constexpr int32_t kProyectoModoMaestro = 4;
// Kind of the bytes that accompany a master-mode action.
constexpr int32_t kTipoHuella = 1;

void comentarioDATACOM(const QString& texto)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirComentario(texto);
}

} // namespace

// The facade is built first: if the runtime cannot be loaded, the exception leaves before the
// timers exist. Timers and hooks hold this object's address, so they must not be used after it is
// gone, and a copy of the engine would not have hooks of its own.
TGestionDATA_COM::TGestionDATA_COM(int32_t canal, const QByteArray& mac, int32_t proyectoSetup)
    : gComunicacionXELNIndividual(
          std::make_unique<TGestionComunicacionXELNIndividual>(canal, mac, proyectoSetup)),
      gTimerDataCom(std::make_unique<TGestionTimerDataCom>([this] { ejecutarTimer(); },
                                                     [this] { ejecutarTimerValoresDemo(); }))
{
    // The step contents, values, fault lists and step frames of this engine.
    lecturas.valoresMedidas = [this](bool noDemo) { getValoresMedidas(noDemo); };
    lecturas.valoresMedidasAreas = [this] { getValoresMedidasAreas(); };
    lecturas.medidasVariablesPaso = [this](const TPasoPtr& paso) { obtenerMedidasVariablesPaso(paso); };
    lecturas.tramaPaso = [this](const TPasoPtr& paso) { escribirTramaPaso(paso); };
    lecturas.erroresPaso = [this](const TPasoPtr&) {
        if (iSeleccion && iSeleccion->getDemoStatus())
            return obtenerErroresDemo();
        const TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
        return obtenerErroresPaso(s ? s->refSistema : 0, s ? s->idSistema : 0);
    };
    lecturas.datosECUConexion = [this](int32_t idAccion) { return obtenerDatosECUConexion(idAccion); };
    lecturas.reconectarTrasSwitchOff = [this] { return reconectarTrasSwitchOff(); };
    lecturas.accionFuncionEspecial = [this](int32_t codigo) { realizarAccionFuncionesEspeciales(codigo); };
    lecturas.accionEspecialDiagnosis = [this] { realizarAccionEspecialDiagnosis(); };
    lecturas.vehicleSystemScan = [this] { getVehicleSystemScan(); };
    lecturas.segundaIdentificacionVSS = [this] { getSegundaIdentificacionVSS(); };
}

int32_t TGestionDATA_COM::inicializarGestion(int32_t, const QByteArray&)
{
    actualizarMedidas = false;
    actualizarMedidasGraficas = false;
    actualizarPasos = false;
    actualizarConexion = false;
    actualizarVehicleSystemScan = false;
    actualizarSegundaIdentificacionVehicleSystemScan = false;
    visualizacionDisplay = false;
    actualizarMedidasSystemDisplay = false;
    bConectandoSistema = false;
    pasoActual = nullptr;
    pasoActualConexion = nullptr;
    codigoMaquinaEstadosConexion = 0;
    pn.clear();
    sn.clear();
    fw.clear();
    sCodigoRep.clear();
    contadorLed = 0;
    conectadoSistemaOverview = -1;
    diagnosisSystemOverview = false;
    diagDirecta = false;
    // While a worker is still active the mark is kept, because gestionarError uses it to hold
    // errors back.
    if (hilos_.activos() == 0)
        hilosEnProceso.store(false);
    return 0;
}

int32_t TGestionDATA_COM::realizarDiagnosisSystemOverview(TAccionPtr& accionDiagnosis,
                                                          IExtraTest_DATA_COMPtr extratestNuevo)
{
    try {
        extratest = std::move(extratestNuevo);
        TGestionDatosSeleccionDATA_COM* seleccion = gestionDatosSeleccionDATA_COM();
        if (!seleccion)
            throw EKorvex("The selection data of the session are not started");
        accionDiagnosis = seleccion->checkExisteDiagnosis(varianteContenido, varianteFW, varianteEdicion);
        if (!accionDiagnosis) {
            comentarioDATACOM(QStringLiteral("No hay nodo diagnosis"));
            return -1;
        }
        iddAccion = accionDiagnosis->getId();
        codAccion = accionDiagnosis->getCodigo();
        // The action starts before the flags are raised: if it throws, the poll is not told to
        // follow its steps and the caller gets -1. Both codes go to 0 before actualizarPasos is
        // set, so no tick sees the state of the action before.
        doAction(codAccion);
        bConectandoSistema = false;
        codigoActual = 0;
        codigoMaquinaEstados = 0;
        actualizarPasos = true;
        diagnosisSystemOverview = true;
        return 1;
    } catch (...) {
        return -1;
    }
}

int32_t TGestionDATA_COM::doAction(int32_t codigoAccion)
{
    // The step last read belongs to the action before: the new one starts with none.
    idPasoAccion = 0;
    if (!iSeleccion)
        throw EKorvex("The session has no selection interface");
    if (iSeleccion->getVersionProyecto() == kProyectoModoMaestro && iSeleccion->requiereModoMaestro()) {
        // Kept in a local variable because the call below gets only a pointer to its bytes, which
        // must live until the call returns.
        const QByteArray huella = iSeleccion->getHuellaECU();
        return gComunicacionXELNIndividual->doAccionFingerPrint(
            codigoAccion, kTipoHuella, reinterpret_cast<const uint8_t*>(huella.constData()),
            static_cast<int32_t>(huella.size()));
    }
    return gComunicacionXELNIndividual->doAccion(codigoAccion);
}

// ---- The one engine of the control ---------------------------------------------------------------

namespace {
TGestionDATA_COM* g_gestion = nullptr;
}

TGestionDATA_COM* gestionDATA_COM()
{
    return g_gestion;
}

void establecerGestionDATA_COM(TGestionDATA_COM* gestion)
{
    // The engine set before is not destroyed here. Its owner must set null or another engine when
    // destroying it, or gestionDATA_COM would give out a dangling pointer.
    g_gestion = gestion;
}

} // namespace korvex
