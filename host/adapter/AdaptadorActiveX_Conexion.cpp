// The adapter's connection of the selected system: the vehicle system scan, the second identification
// of a system the scan found, or a normal connection on the classic or the runtime road; and the stop of
// a classic connection. conectar starts the connection and returns; the outcome reaches the screens
// through the communication side and the form's callback interfaces.
#include "host/adapter/AdaptadorActiveX.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/FuncionDiagnosis.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/MessagePump.h"
#include "mainwindow/services/FormularioConexion.h"
#include "mainwindow/services/VentanaPrincipal.h"

namespace korvex {

namespace {

// Hands back a reference, so the code after the call needs no null check. The text in que becomes
// the start of the exception: "The settings hub" gives "The settings hub is not started".
template <class T> T& requerido(T* p, const char* que)
{
    if (!p)
        throw EKorvex(QStringLiteral("%1 is not started").arg(QLatin1String(que)));
    return *p;
}

// Without a wait object nothing is started and no error is raised; the caller simply goes on
// without a wait.
void comenzarEspera(int32_t tpoMax, int32_t tipoEspera, const QString& mensaje)
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->comenzarEspera(tpoMax, 1, tipoEspera, false, mensaje);
}

void terminarEspera()
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
}

} // namespace

// The required objects and the selected system are checked before the first visible change, so
// these exceptions leave a running wait and an existing connection untouched. The result is the
// classic facade's own on the classic road; it is 0 on the scan, second-identification and runtime
// roads, and also when the parameter file does not load.
int32_t TAdaptadorActiveX::conectar(const IAXKorvex_TruckEventsPtr&, bool diagnosisDirecta)
{
    TConfiguracion& hub = requerido(TConfiguracion::instancia(), "The settings hub");
    TGestionSeleccion& gestion = requerido(gestionSeleccion(), "The selection manager");
    const comunicacion::TFComunicacionPtr clasica = comunicacion::fComunicacionClasica();
    if (!clasica)
        throw EKorvex(QStringLiteral("The communication facade is not started"));
    const IVentanaPrincipalPtr ventana = ventanaPrincipal();
    const IFormularioConexionPtr formulario = formularioConexion();
    // One copy of the selection serves the whole call. Messages are pumped further on, and a
    // handler run there could change what the manager holds. Only the multiplexer codes are read
    // from the manager later, when a road needs them.
    const TSeleccion seleccion = gestion.obtenerSeleccion();
    const TSistemaPtr sistema = seleccion.SistemaSel;
    if (!sistema)
        throw EKorvex(QStringLiteral("No control unit is selected"));
    // The form is optional: without it the engine receives null callbacks.
    const IErrores_DATA_COMPtr iErrores = formulario ? formulario->iErrores() : nullptr;
    const IAspectosGraficos_DATA_COMPtr iAspectos = formulario ? formulario->iAspectosGraficos() : nullptr;
    const QByteArray mac = hub.getDispositivo() ? hub.getDispositivo()->getMAC() : QByteArray();

    // 1. The developer options before a runtime connection.
    if (ventana && ventana->getDeveloperMode() && !sistema->getConexionVieja())
        ventana->mostrarMensajeDeveloperMode(TFDiagDATA_COM::tieneVariantesFW(sistema->getReferencia()));
    // 2. to 4.
    diagDirecta = diagnosisDirecta;
    // Direct diagnosis holds for this connection only, also when it ends with an exception.
    struct TFinDiagDirecta {
        // A reference to the member, not a copy, so that the destructor resets diagDirecta itself.
        // The guard has to live until conectar ends, because conectarRuntime reads the member and
        // gets no parameter for it.
        bool& valor;
        ~TFinDiagDirecta() { valor = false; }
    } finDiagDirecta{diagDirecta};
    // A wait left from an earlier operation is ended first, so that the new one starts with its
    // own bound, type and message.
    terminarEspera();
    comenzarEspera(kTpoMaxConexion, kTipoEsperaConexion, hub.obtenerMensaje(QStringLiteral("Mensaje_EsperaConexion")));
    if (ventana)
        ventana->desconectarSilencioso();

    int32_t resultado = 0;
    const QString conectando = hub.obtenerMensaje(QStringLiteral("Mensaje_Conectando")) + QStringLiteral("..");
    // Tested before getSystemScan, so a system of this type takes the scan road whatever that flag
    // says.
    if (sistema->getIdTipoSistema() == kTipoSistemaVehicleSystemScan) {
        // 5. The vehicle system scan, with the whole connection-parameter list.
        terminarEspera();
        if (ventana) {
            ventana->mostrarMensajeEspera(3, conectando);
            ventana->actualizarBarraProgresoConexion(1);
        }
        // Lets the window handle its pending messages, so that the text and progress just set can
        // be drawn before the scan starts.
        MessagePump::procesarMensajes();
        // The parameters travel as one Latin-1 text with a line feed between neighbours, so a list
        // of three has two line feeds. A missing list gives an empty text.
        const QStringList parametros = seleccion.paramConexion ? *seleccion.paramConexion : QStringList();
        TFDiagDATA_COM::iniciarVehicleSystemScan(parametros.join(QLatin1Char('\n')).toLatin1(), iErrores, iAspectos,
                                                 true);
    } else if (sistema->getSystemScan()) {
        // 6. The second identification, with the first multiplexer code only.
        comenzarEspera(kTpoMaxConexion, kTipoEsperaConexion, conectando);
        TFDiagDATA_COM::configurarDATA_COM(hub.getCanalCOM(), mac);
        // The list may be empty: value(0) then yields an empty string, where indexing would be out
        // of range.
        const QStringList codMux = gestion.obtenerCodMux();
        TFDiagDATA_COM::iniciarSegundaIdentificacionVehicleSystemScan(
            codMux.value(0).toLatin1(), sistema->getReferencia(), sistema->getDllIndividual().toLatin1(),
            sistema->getMID().toLatin1(), sistema->getSA().toLatin1(), iErrores, iAspectos, false);
    } else {
        // 7. A normal connection: the VCI's parameter file first.
        if (clasica->cargarFicheroPIC(false, hub.getPath() + QLatin1String(kFicheroPIC)) <= 0)
            return 0;
        if (sistema->getConexionVieja()) {
            // Null when no diagnosis function is selected; the classic facade is called all the
            // same.
            const TAccionPtr accion = seleccion.funcDiagnosisSel ? seleccion.funcDiagnosisSel->getAccion() : nullptr;
            resultado = clasica->conectar(diagDirecta, accion, gestion.obtenerCodMux());
        } else {
            conectarRuntime(*sistema, seleccion, mac);
        }
    }
    return resultado;
}

// Uses the hub, the manager and the classic facade unchecked, so it may run only after conectar
// has found them present; the window and the form may still be missing. It has no result of its
// own, which is why conectar reports 0 for this road.
void TAdaptadorActiveX::conectarRuntime(const TSistema& sistema, const TSeleccion& seleccion, const QByteArray& mac)
{
    TConfiguracion& hub = *TConfiguracion::instancia();
    TGestionSeleccion& gestion = *gestionSeleccion();
    const comunicacion::TFComunicacionPtr clasica = comunicacion::fComunicacionClasica();
    const IVentanaPrincipalPtr ventana = ventanaPrincipal();
    const IFormularioConexionPtr formulario = formularioConexion();

    if (formulario)
        formulario->setConfiguracionSnapshot(0);
    // The classic connection is ended before the runtime side is given the channel and the MAC, so
    // that the two sides do not use the connection together.
    clasica->terminarConexion(false);
    TFDiagDATA_COM::configurarDATA_COM(hub.getCanalCOM(), mac);
    MessagePump::procesarMensajes();
    if (formulario)
        formulario->setCodigoPasoActual(0);
    const TAccionPtr accionSel = seleccion.funcDiagnosisSel ? seleccion.funcDiagnosisSel->getAccion() : nullptr;
    // The selected function's action reaches the runtime only as this code, -1 when there is none.
    // The classic side gets a different action below: the one the engine returns for
    // kAccionConexionRuntime and this system.
    const int32_t codigoAccion = accionSel ? accionSel->getCodigo() : -1;
    clasica->setAccion(TFDiagDATA_COM::obtenerAccion(kAccionConexionRuntime, sistema.getReferencia()));
    if (ventana)
        ventana->setMostrarConexion(false);
    terminarEspera();
    // Only on these two screens are the panels disabled, and before the connection starts. This
    // method does not enable them again.
    if (ventana && (ventana->getFrameActual() == IDENTIFICACIONAUTOMATICA || ventana->getFrameActual() == MODELOSSAE)) {
        ventana->setComponenteHabilitado(QStringLiteral("Panel_Work"), false);
        ventana->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), false);
        ventana->setComponenteHabilitado(QStringLiteral("Panel_BotonesSuperior"), false);
    }
    TFDiagDATA_COM::setTiemposEspera(sistema.getTReset(), sistema.getTDiag(), sistema.getPulsoBajo());
    TFDiagDATA_COM* runtime = TFDiagDATA_COM::instancia();
    if (!runtime)
        throw EKorvex(QStringLiteral("The runtime facade is not started"));
    // make_shared gives the runtime its own copy of the multiplexer codes, so a later change in
    // the manager's list does not reach it.
    runtime->conectarSistema(sistema.getReferencia(), sistema.getReferenciaReal(), sistema.getId(),
                             std::make_shared<QStringList>(gestion.obtenerCodMux()),
                             formulario ? formulario->accionesTipoAccion() : nullptr,
                             formulario ? formulario->iPasoConexion() : nullptr,
                             formulario ? formulario->iErrores() : nullptr,
                             formulario ? formulario->iAspectosGraficos() : nullptr, gestion.getRuta(),
                             sistema.getTipoSistemaNuevo(), formulario ? formulario->diagnosisFrame() : nullptr,
                             diagDirecta, sistema.getDllIndividual(), sistema.getTipoConexion(), sistema.getMID(),
                             sistema.getSA(), codigoAccion, sistema.getCadenaConexion());
    // Reached only when conectarSistema returns; an exception from it skips this step and the
    // clearing of the error.
    hub.setInstrumentosVirtuales(false);
    TFDiagDATA_COM::clearError();
    MessagePump::procesarMensajes();
}

// Returns the classic facade's result. The wait begun here is still running when the method
// returns, unless the calls it makes have ended it.
int32_t TAdaptadorActiveX::desconectar()
{
    const comunicacion::TFComunicacionPtr clasica = comunicacion::fComunicacionClasica();
    if (!clasica)
        throw EKorvex(QStringLiteral("The communication facade is not started"));
    terminarEspera();
    TConfiguracion* hub = TConfiguracion::instancia();
    // Unlike conectar, this works without the settings hub: the wait then has an empty message and
    // the disconnection goes on.
    comenzarEspera(kTpoMaxDesconexion, kTipoEsperaDesconexion,
                   hub ? hub->obtenerMensaje(QStringLiteral("Mensaje_EsperaDesconexion")) : QString());
    // The real-time values are stopped first, so that they are not still being read while the
    // connection closes.
    clasica->pararValoresTpoReal();
    return clasica->desconectar();
}

} // namespace korvex
