// The system overview on the runtime road: the VCI connected once for the whole overview, then each
// system connected, its faults read or cleared, and disconnected again without a screen of its own.
// Failures go to the overview's error screen; outcomes stay in the engine's fields for the overview loop.
#include "engine/core/Unit_GestionDATA_COM.h"

#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "foundation/log/GestionLog.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/types/EstadoComunicacion.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"
#include "foundation/utils/Unit_Utils.h"

#include <QDir>

namespace korvex {

namespace {

// Event code sent to the runtime to stop a running diagnosis before faults are cleared.
constexpr int32_t kCancel = 2;

// Throws when the settings are missing; the connecting methods below turn that into their return
// value -1.
TConfiguracion& hubOverview()
{
    TConfiguracion* c = TConfiguracion::instancia();
    if (!c)
        throw EKorvex("The settings of the control are not loaded");
    return *c;
}

// Returns a reference because a missing session throws; the methods that use it catch this and
// report failure by their return code.
TGestionDatosSeleccionDATA_COM& datosSeleccionOverview()
{
    TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    if (!s)
        throw EKorvex("The selection data of the session are not started");
    return *s;
}

void comentarioOverview(const QString& texto)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirComentario(texto);
}

} // namespace

// Prepares the runtime and its trace files, identifies the VCI and checks its firmware. It returns
// 0 when the VCI can be used, otherwise the runtime's code, -8 for a refused firmware, or what
// gestionarRegistro returns. The overview loop gets the cause from the code while the error screen
// has already been chosen here.
int32_t TGestionDATA_COM::conectarVCISystemOverview(const QString& rutaSeleccionada, IErrores_DATA_COMPtr iErroresNuevo,
                                                    IAspectosGraficos_DATA_COMPtr iAspectosGraficosNuevo)
{
    try {
        // Thrown inside the try, so the caller sees -1 and no error screen is shown.
        if (!iSeleccion)
            throw EKorvex("The session has no selection interface");
        TConfiguracion& c = hubOverview();
        // Both interfaces are kept in fields; the error handling at the end of this method reads
        // iErrores.
        iAspectosGraficos = iAspectosGraficosNuevo;
        iErrores = iErroresNuevo;
        const TGestionLogPtr log = gestionLog();
        if (log) {
            log->escribirThread(1, QStringLiteral("Conexión"), QStringLiteral("Establecimiento de la Conexión: 0"));
            log->escribirProceso(pcCOMUNICACIONSISTEMA, (rutaSeleccionada + QStringLiteral(", Identificar VCI")).toLatin1(),
                                 true, iSeleccion->obtenerIdModelo(), -1, false);
            log->escribirAccion(1);
        }
        const TInforAplicacion info = c.obtenerInforAplicacion();
        const QByteArray puerto = c.getPuerto();
        // The text joins the port with ";", the demo status and the setup project as at least two
        // upper-case hexadecimal digits. Port COM3, demo status "01" and project 10 give
        // "COM3;010A"; without a port it is "010A", with no separator.
        const QByteArray entrada =
            (puerto.isEmpty() ? QByteArray() : puerto + ';') + iSeleccion->getDemoStatusHexadecimal().toLatin1() +
            QByteArray::number(info.ProyectoSetup, 16).toUpper().rightJustified(2, '0');
        TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
        const TDispositivoPtr dispositivo = c.getDispositivo();
        // Without a device the address is passed empty and the connection still goes on.
        x.inicializarXELN(c.getCanalCOM(), dispositivo ? dispositivo->getMAC() : QByteArray(), info.ProyectoSetup);

        const QString carpeta = QDir(c.getPath()).absolutePath() + QLatin1Char('/');
        const QByteArray nombreTraza = log ? log->getNombreRTCom().toUtf8() : QByteArray();
        // The two trace settings are independent: with both on, each sends its own snapshot
        // command, this one to a fixed file name and the next one to a name per session.
        if (c.getFicheroRTCOM()) {
            const QByteArray maestro = (carpeta + QStringLiteral("SnapshotFiles/snapShotMaster.txt")).toUtf8();
            QDir().mkpath(carpeta + QStringLiteral("SnapshotFiles"));
            x.commandSnapshot(0, maestro.constData(), static_cast<int32_t>(maestro.size()), nombreTraza.constData(),
                              static_cast<int32_t>(nombreTraza.size()));
            iSeleccion->habilitarPanelSnapshot();
            comentarioOverview(QStringLiteral("SNAPSHOT INICIADO--> COMMAND=0"));
        }
        if (c.getFicheroRTComKorvex()) {
            const QString comtraces = carpeta + QStringLiteral("Log Files/comtraces");
            if (!QDir(comtraces).exists())
                QDir().mkpath(comtraces);
            // The name and path are composed once. Later connections find the flag false and send
            // command 1 instead, and the fields keep the path of the first.
            if (nuevoFicheroSnapshot) {
                nombreFicheroSnapshot =
                    (QStringLiteral("comtrace_") +
                     TUtils::limpiarNombreFichero(QString::fromLatin1(iSeleccion->getNameFicheroSnapshot(false)),
                                                  QStringLiteral("_")))
                        .toLatin1();
                // Date and time come from a single reading of the clock, so they cannot fall on
                // different sides of midnight.
                const QDateTime ahora = Clock::current()->now();
                rutaRtComAvanzado = comtraces + QLatin1Char('/') + QString::fromLatin1(nombreFicheroSnapshot) +
                                    QLatin1Char('_') + ahora.toString(QStringLiteral("ddMMyy")) + QLatin1Char('_') +
                                    ahora.toString(QStringLiteral("HHmmss"));
                // The byte arrays are named variables so that the pointers handed over stay valid
                // during the call.
                const QByteArray rutaUtf8 = rutaRtComAvanzado.toUtf8();
                x.commandSnapshot(0, rutaUtf8.constData(), static_cast<int32_t>(rutaUtf8.size()),
                                  nombreTraza.constData(), static_cast<int32_t>(nombreTraza.size()));
                iSeleccion->setTextoSnapshot(0);
                comentarioOverview(QStringLiteral("SNAPSHOT INICIADO--> COMMAND=0"));
                nuevoFicheroSnapshot = false;
            } else {
                sendCommandSnapshot(1);
            }
            iSeleccion->habilitarPanelSnapshot();
        }

        // Lets pending interface events run before the identification is started and waited for.
        MessagePump::procesarMensajes();
        x.conexionVCI(entrada.constData(), static_cast<int32_t>(entrada.size()));
        // A runtime that never ends the identification counts as no VCI found, shown as such.
        int32_t r = MessagePump::esperarHasta([&x] { return x.getStatusConnection(); }, THilosDataCom::kLimiteHiloMs, 1)
                        ? x.getResponseConnect()
                        : -1;

        // Code 0 means identified. The numbers and firmware versions are kept in the engine's
        // fields and passed to the settings and the device before the firmware is judged.
        if (r == 0) {
            pn = x.getVCI_PN().toLatin1();
            sn = (x.getVCI_SN() + x.getVCI_SN2()).toLatin1();
            fw = x.getVCI_FW().toLatin1();
            fwARM = x.getVCI_FWARM().toLatin1();
            comentarioOverview(QStringLiteral("IDENTIFICACION LINK: PN=") + QString::fromLatin1(pn) + QStringLiteral(" SN=") +
                       QString::fromLatin1(sn) + QStringLiteral(" FW=") + QString::fromLatin1(fw) +
                       QLatin1Char(' ') + QString::fromLatin1(fwARM));
            if (TGestionCFG* cfg = c.getGestionCFG()) {
                cfg->escribir_FW(QString::fromLatin1(fw));
                cfg->escribir_FWARM(QString::fromLatin1(fwARM));
            }
            if (dispositivo) {
                dispositivo->setFW(QString::fromLatin1(fw));
                dispositivo->setFW_ARM(QString::fromLatin1(fwARM));
            }
            // Without a device there is nothing to compare with, and 1 counts as accepted.
            const int32_t f = dispositivo ? dispositivo->comprobarFWInterface_DATA_COM(QString::fromLatin1(fw),
                                                                                     QString::fromLatin1(fwARM))
                                          : 1;
            if (f == 1) {
                clearError();
                return 0;
            }
            // Result 0 shows error 18, and a result other than 0 and 1 shows error 118.
            if (iErroresNuevo)
                iErroresNuevo->mostrarErrorVCI_DATA_COM(f == 0 ? 18 : 118);
            // Without an error screen the answer counts as 2. Answer 1 goes on with this firmware,
            // 3 disconnects and starts over, 0 disconnects and gives up; other answers give up
            // without disconnecting here.
            const int32_t respuesta = iErroresNuevo ? iErroresNuevo->tratamientoError18() : 2;
            if (respuesta == 1) {
                clearError();
                return 0;
            }
            if (respuesta == 3) {
                clearError();
                desconectarVCI();
                // Runs the whole sequence again, including the firmware check, so the question can
                // come back. If the session trace is on, its file name already exists and the
                // second pass takes the command 1 branch.
                return conectarVCISystemOverview(rutaSeleccionada, iErroresNuevo, iAspectosGraficosNuevo);
            }
            // This code has no case of its own in the switch below, so it is returned without a
            // second error screen.
            r = -8;
            if (respuesta == 0) {
                clearError();
                desconectarVCI();
            }
        }

        // The pending error is cleared before the screen is shown, in the overview's own form of
        // the error.
        const auto overview = [this](int32_t codigo) {
            clearError();
            if (iErrores)
                iErrores->mostrarErrorOverviewVCI_DATA_COM(codigo);
        };
        // Maps the runtime's codes to screens and returns the code unchanged. The -1 of an
        // identification that did not end in time lands in the first group and shows error 7.
        switch (r) {
        case -1:
        case -2:
        case -3:
        case -4:
            overview(7);
            return r;
        case -99:
            overview(6);
            return r;
        // The VCI asks for a further wait, done on a worker so that the interface keeps running.
        // Result -1 shows error 6 and returns -5; 0 or 7 go to the registration, whose result is
        // returned; other results return -5 without a screen.
        case -5: {
            const int32_t w = hilos_.ejecutar([&x] { return x.waitIdentification(); });
            comentarioOverview(QStringLiteral("Wait Identification: ") + QString::number(w));
            if (w == -1) {
                clearError();
                if (iErrores)
                    iErrores->mostrarErrorVCI_DATA_COM(6);
            } else if (w == 0 || w == 7) {
                return gestionarRegistro(false, false);
            }
            return r;
        }
        case -6:
            overview(23);
            return r;
        case -100:
            overview(25);
            return r;
        // This case and the failed wait use the ordinary VCI error call, not the overview's.
        case -98:
            clearError();
            if (iErrores)
                iErrores->mostrarErrorVCI_DATA_COM(47);
            return r;
        default:
            return r;
        }
    } catch (...) {
        // An exception gives the same -1 as a failed identification, but without an error screen.
        return -1;
    }
}

// Stores the system's data in the engine's fields, where the connection's later steps find them,
// identifies its variants and launches the connection. Returning 0 only means that no exception
// occurred: whether the system got connected is read from conectadoSistemaOverview, which is 1 or
// 3 when connected and 2 when not.
int32_t TGestionDATA_COM::conectarSistemaOverview(
    int32_t refSistema, int32_t referenciaRealNuevo, int32_t idSistema, const QByteArray& codigoMux,
    IAcciones_DATA_COMPtr accionesNuevo, IPasoConexion_DATA_COMPtr iConexionNuevo, IErrores_DATA_COMPtr iErroresNuevo,
    IAspectosGraficos_DATA_COMPtr iAspectosGraficosNuevo, const QString& nombreDenComercial,
    IDiagnosis_DATA_COMPtr diagnosisNuevo, const QByteArray& dll, int32_t tipoConexionNuevo, const QByteArray& midNuevo,
    const QByteArray& saNuevo, int32_t accionFuncionEspecialNuevo, const QByteArray& cadenaConexionNuevo,
    int32_t idDenComercial, bool systemScan)
{
    try {
        if (!iSeleccion)
            throw EKorvex("The session has no selection interface");
        TConfiguracion& c = hubOverview();
        TGestionDatosSeleccionDATA_COM& datos = datosSeleccionOverview();
        // Clears the marks of an earlier connection; with reconexionSistema left on, an ordinary
        // connection would answer its steps without showing them.
        reconexionSistema = false;
        diagnosis = std::move(diagnosisNuevo);
        contenidoControlador = false;
        acciones = std::move(accionesNuevo);
        indexCodMux = 0;
        // An overview connection has a single multiplexer code, so the list has one element and
        // indexCodMux stays at 0.
        codMux = std::make_shared<QStringList>(QStringList{QString::fromLatin1(codigoMux)});
        nombreDll = dll;
        tipoConexion = tipoConexionNuevo;
        mid = midNuevo;
        sa = saNuevo;
        cadenaConexion = cadenaConexionNuevo;
        accionFuncionEspecial = accionFuncionEspecialNuevo;
        iAspectosGraficos = std::move(iAspectosGraficosNuevo);
        denComercialOverview = idDenComercial;

        if (const TGestionLogPtr log = gestionLog()) {
            log->escribirProceso(pcSYSTEM_OVERVIEW, nombreDenComercial.toLatin1(), true, iSeleccion->obtenerIdModelo(),
                                 refSistema, systemScan);
            log->escribirAccion(1);
        }
        TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
        x.setMux(codigoMux);
        comentarioOverview(QStringLiteral("COMANDO MX = ") + QString::fromLatin1(codigoMux));
        const TDispositivoPtr dispositivo = c.getDispositivo();
        x.inicializarXELN(c.getCanalCOM(), dispositivo ? dispositivo->getMAC() : QByteArray(),
                          c.obtenerInforAplicacion().ProyectoSetup);
        x.setLanguage(c.getIdioma());
        x.setVariantInformation();

        iConexion = std::move(iConexionNuevo);
        iErrores = std::move(iErroresNuevo);
        // The selection data must name this system before the variants are identified and the
        // steps run, since the end of the connection looks up parents and ECU data by refSistema.
        datos.idSistema = idSistema;
        datos.refSistema = refSistema;
        datos.idDenComercial = iSeleccion->obtenerIdDenominacionComercial();
        referenciaReal = referenciaRealNuevo;
        // False as well when there are no queries to ask.
        juegoDatos = consultas && consultas->tieneJuegoDatos();

        protocolos = iSeleccion->obtenerListadoProtocolos(idSistema);
        // A substitute function, when set, takes the place of the engine's own identification with
        // the same reference and flags.
        const int32_t v = identificarVariantesSustituto ? identificarVariantesSustituto(refSistema, false, true)
                                                        : identificarVariantes(refSistema, iAspectosGraficos, false, true);
        // Only -1 counts as failure. The system is then marked with 2 and nothing is launched, yet
        // the method still returns 0.
        if (v == -1) {
            clearError();
            if (iErrores)
                iErrores->mostrarErrorOverviewVCI_DATA_COM(23);
            conectadoSistemaOverview = 2;
        } else {
            lanzarConexionSistema(referenciaReal, accionFuncionEspecial, acciones);
        }
        return 0;
    } catch (...) {
        return -1;
    }
}

// Clears the faults of the connected system and waits for the outcome. It returns 1 when the
// clearing finished, -1 when no clearing action exists for the variants, and -3 on a failure, a
// timeout or an exception.
int8_t TGestionDATA_COM::realizarClearErrorsSystemOverview()
{
    try {
        TGestionDatosSeleccionDATA_COM& datos = datosSeleccionOverview();
        const TAccionPtr a = datos.checkExisteBorradoErrores(varianteContenido, varianteFW, varianteEdicion);
        if (!a)
            return -1;
        TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
        // A diagnosis still reading faults has to end first, because both use the same step
        // machine. The cancel event is sent and the runtime must reach step 255.
        if (diagnosisSystemOverview) {
            diagnosisSystemOverview = false;
            if (const TGestionLogPtr log = gestionLog())
                log->escribirComentarioEspecial(QStringLiteral("CANCEL DIAG;START CLEAR ERRORS"));
            x.sendEvento(kCancel, 0, nullptr);
            // The polling of steps stays on during the wait so that the cancellation can advance;
            // borradoDiagnosis marks this phase.
            actualizarPasos = true;
            borradoDiagnosis = true;
            // Bounded: a runtime that never ends the reading leaves the clearing failed.
            const bool fin = MessagePump::esperarHasta([&x] { return x.getPaso() == 255; }, kLimiteEsperaOverviewMs);
            // Lowered before the result is looked at, so that a timeout does not leave the mark
            // on.
            borradoDiagnosis = false;
            if (!fin)
                return -3;
        }
        iddAccion = a->getId();
        codAccion = a->getCodigo();
        doAction(codAccion);
        // The step state is reset so that the first step of the clearing is not taken for one
        // already handled. estadoBorrado must be ebINICIAL before the wait, which ends when it
        // changes.
        bConectandoSistema = false;
        codigoActual = 0;
        codigoMaquinaEstados = 0;
        actualizarPasos = true;
        borradoDiagnosisOverview = true;
        estadoBorrado = ebINICIAL;
        MessagePump::esperarHasta([this] { return estadoBorrado != ebINICIAL; }, kLimiteEsperaOverviewMs);
        borradoDiagnosisOverview = false;
        // A timeout leaves ebINICIAL, which is not ebFINALIZADO, so it needs no test of its own
        // and gives -3.
        return estadoBorrado == ebFINALIZADO ? 1 : -3;
    } catch (...) {
        // Both marks are lowered here, as the exception may come from either of the two waits.
        borradoDiagnosisOverview = false;
        borradoDiagnosis = false;
        return -3;
    }
}

// Stops the runtime's machine first, then clears the engine's step state so that the next action
// starts from no step. Nothing is waited for.
void TGestionDATA_COM::detenerDiagnosisSystemOverview()
{
    gComunicacionXELNIndividual->stopStateMachine();
    actualizarPasos = false;
    diagnosisSystemOverview = false;
    pasoActual = nullptr;
    codigoActual = 0;
    codigoMaquinaEstados = 0;
}

// The timer is stopped before the worker disconnects the unit. On an exception the method returns
// -1 and `conectado` keeps its value if the disconnection did not complete.
int32_t TGestionDATA_COM::desconectarSistemaOverview()
{
    try {
        stopTimer();
        TGestionComunicacionXELNIndividual* x = gComunicacionXELNIndividual.get();
        // Copied for the worker, which captures no engine field.
        const bool pulso = pulsoBajo;
        hilos_.ejecutar([x, pulso] { return x->desconexionSistema(pulso); });
        comentarioOverview(QStringLiteral("Desconexión correcta del sistema ") + QString::number(datosSeleccionOverview().refSistema));
        conectado = false;
        // The pause lets the unit reset before the caller goes on to the next system, while
        // interface events still run.
        MessagePump::esperar(tiempoEsperaReset);
        return 0;
    } catch (...) {
        return -1;
    }
}

} // namespace korvex
