// VCI identification and system connection of the session engine: the runtime and the trace files are
// prepared, the VCI identified, the multiplexer code and the connection string handed over, and the link
// connected on a worker; also the reconnection, the retry with another multiplexer code and the
// disconnections.
#include "engine/core/Unit_GestionDATA_COM.h"

#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "catalogue/queries/Unit_AccionDAO.h"
#include "foundation/log/GestionLog.h"
#include "foundation/records/Usuario.h"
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

// The application template whose waits show the connection's progress bar.
constexpr int32_t kProyectoProgreso = 4;
// The action whose steps are the connection of a system.
constexpr int32_t kAccionConexion = 1523;
// Retries of an identification that the VCI answered with error 006.
constexpr int32_t kReintentos006 = 3;

// Throws when the settings are missing. conectarSistema, identificarVCI and desconectarSistema
// turn that into -1, and lanzarConexionSistema ends without a connection.
TConfiguracion& hub()
{
    TConfiguracion* c = TConfiguracion::instancia();
    if (!c)
        throw EKorvex("The settings of the control are not loaded");
    return *c;
}

TGestionDatosSeleccionDATA_COM& datosSeleccionConexion()
{
    TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    if (!s)
        throw EKorvex("The selection data of the session are not started");
    return *s;
}

void comentario(const QString& texto)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirComentario(texto);
}

void comentarioEspecialConexion(const QString& texto)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirComentarioEspecial(texto);
}

QString mensaje(const char* clave)
{
    return hub().obtenerMensaje(QString::fromLatin1(clave));
}

// The runtime-road store of the VCI's firmware texts: the settings file and the device record.
void guardarFWInterface_DATA_COM(TConfiguracion& c, const QString& fw, const QString& fwARM)
{
    // The two stores are independent: either may be missing and the other is still written.
    if (TGestionCFG* cfg = c.getGestionCFG()) {
        cfg->escribir_FW(fw);
        cfg->escribir_FWARM(fwARM);
    }
    if (const TDispositivoPtr d = c.getDispositivo()) {
        d->setFW(fw);
        d->setFW_ARM(fwARM);
    }
}

// Takes both letter cases. The -1 lies outside 0 to 15, so bytesDeHex can tell a bad character
// from the digit 0.
int runtimeHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Hexadecimal digit pairs to bytes; an odd last character is ignored. False on a pair that is not
// hexadecimal.
bool bytesDeHex(const QByteArray& texto, QByteArray& bytes)
{
    bytes.clear();
    // Integer division drops the odd character: "1A2" has one pair, 1 and 10, which gives (1 << 4)
    // | 10 = 26. An empty text succeeds with no bytes. After a bad pair, bytes still holds the
    // pairs before it, so the result must be checked first.
    const qsizetype n = texto.size() / 2;
    for (qsizetype i = 0; i < n; ++i) {
        const int a = runtimeHex(texto.at(2 * i));
        const int b = runtimeHex(texto.at(2 * i + 1));
        if (a < 0 || b < 0)
            return false;
        bytes.append(static_cast<char>((a << 4) | b));
    }
    return true;
}

} // namespace

// Gives an empty code when there is no list or the index lies outside it, so callers need no range
// check of their own before setMux.
QByteArray TGestionDATA_COM::codigoMuxActual() const
{
    if (!codMux || indexCodMux < 0 || indexCodMux >= codMux->size())
        return QByteArray();
    return codMux->at(indexCodMux).toLatin1();
}

// While conectadoSistemaOverview is -1 the error goes to the normal screen, otherwise to the
// overview's. Without an error interface nothing is shown.
void TGestionDATA_COM::mostrarErrorVCIoOverview(int32_t codigo)
{
    if (!iErrores)
        return;
    if (conectadoSistemaOverview != -1)
        iErrores->mostrarErrorOverviewVCI_DATA_COM(codigo);
    else
        iErrores->mostrarErrorVCI_DATA_COM(codigo);
}

void TGestionDATA_COM::clearError()
{
    gComunicacionXELNIndividual->clearError();
}

// Stores the arguments in the session first, because the identification, the launch and later
// reconnections read them from there and not from parameters. Then it prepares the runtime and the
// traces, and leaves the rest to conectarTrasIdentificarVCI. An exception on the way ends as -1,
// with the fields already stored left as they are.
int32_t TGestionDATA_COM::conectarSistema(int32_t refSistema, int32_t referenciaRealNuevo, int32_t idSistema,
                                          std::shared_ptr<QStringList> codigoMux,
                                          IAcciones_DATA_COMPtr accionesNuevo,
                                          IPasoConexion_DATA_COMPtr iConexionNuevo,
                                          IErrores_DATA_COMPtr iErroresNuevo,
                                          IAspectosGraficos_DATA_COMPtr iAspectosGraficosNuevo,
                                          const QString& rutaSeleccionada, IDiagnosis_DATA_COMPtr diagnosisNuevo,
                                          bool diagDirectaNuevo, const QByteArray& dll,
                                          int32_t tipoConexionNuevo, const QByteArray& midNuevo,
                                          const QByteArray& saNuevo, int32_t accionFuncionEspecialNuevo,
                                          const QByteArray& cadenaConexionNuevo)
{
    try {
        if (!iSeleccion)
            throw EKorvex("The session has no selection interface");
        TConfiguracion& c = hub();
        TGestionDatosSeleccionDATA_COM& datos = datosSeleccionConexion();

        // Makes identificarVCI look for the variants again; a reconnection skips that part.
        reconexionSistema = false;
        diagnosis = std::move(diagnosisNuevo);
        contenidoControlador = false;
        ruta = rutaSeleccionada;
        acciones = std::move(accionesNuevo);
        indexCodMux = 0;
        // A null list becomes an empty one, so the session goes on with an empty multiplexer code.
        codMux = codigoMux ? std::move(codigoMux) : std::make_shared<QStringList>();
        referenciaReal = referenciaRealNuevo;
        iAspectosGraficos = std::move(iAspectosGraficosNuevo);
        diagDirecta = diagDirectaNuevo;
        nombreDll = dll;
        tipoConexion = tipoConexionNuevo;
        mid = midNuevo;
        sa = saNuevo;
        cadenaConexion = cadenaConexionNuevo;
        accionFuncionEspecial = accionFuncionEspecialNuevo;
        tipoVisualizacion = iSeleccion->getTipoVisualizacionSistema();

        const int32_t idDenComercial = iSeleccion->obtenerIdDenominacionComercial();
        const QString genericPath = iSeleccion->obtenerGenericPath();
        if (iAspectosGraficos)
            iAspectosGraficos->guargarGenericPath(genericPath);

        // The runtime, in this order.
        const TInforAplicacion info = c.obtenerInforAplicacion();
        const TDispositivoPtr dispositivo = c.getDispositivo();
        TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
        x.inicializarXELN(c.getCanalCOM(), dispositivo ? dispositivo->getMAC() : QByteArray(),
                          info.ProyectoSetup);
        // Held in a variable because constData points into it: the bytes must live until the
        // runtime call returns.
        const QByteArray path = genericPath.toUtf8();
        x.setGenericPathParameterFiles(path.constData(), static_cast<int32_t>(path.size()));
        x.setVariantInformation();
        x.setDataConsoleDisplay();
        x.setStringRequest(0, QStringLiteral("0"));
        x.setStringResponse(0, QStringLiteral("0"));
        x.setLanguage(c.getIdioma());

        iConexion = std::move(iConexionNuevo);
        iErrores = std::move(iErroresNuevo);
        // The system must be in the selection data before the identification starts, since
        // conectarTrasIdentificarVCI and identificarVCI read refSistema and idSistema from there.
        datos.idSistema = idSistema;
        datos.refSistema = refSistema;
        datos.idDenComercial = idDenComercial;
        juegoDatos = consultas && consultas->tieneJuegoDatos();
        flagAccionSystemDisplay = false;

        const TGestionLogPtr log = gestionLog();
        if (log) {
            // The number logged comes from the previous identification, as the one for this
            // connection has not run yet.
            log->escribirThread(1, QStringLiteral("Conexión"),
                                QStringLiteral("Establecimiento de la Conexión: ") +
                                    QString::number(identificacionVCI));
            log->escribirProceso(pcCOMUNICACIONSISTEMA, rutaSeleccionada.toLatin1(), true,
                                 iSeleccion->obtenerIdModelo(), refSistema, false);
            log->escribirAccion(1);
        }

        // Snapshot master file.
        const QString carpeta = QDir(c.getPath()).absolutePath() + QLatin1Char('/');
        const QByteArray nombreTraza = log ? log->getNombreRTCom().toUtf8() : QByteArray();
        // nuevoFicheroSnapshot decides between opening a file (command 0) and continuing (command
        // 1), and both trace blocks share it. With both settings on and the flag true, the master
        // and the comtrace file are opened and the flag ends false. On the next connection this
        // block sends command 1 and sets the flag to true, so the block below opens another
        // comtrace file.
        if (c.getFicheroRTCOM()) {
            if (nuevoFicheroSnapshot) {
                const QByteArray maestro = (carpeta + QStringLiteral("SnapshotFiles/snapShotMaster.txt")).toUtf8();
                QDir().mkpath(carpeta + QStringLiteral("SnapshotFiles"));
                x.commandSnapshot(0, maestro.constData(), static_cast<int32_t>(maestro.size()),
                                  nombreTraza.constData(), static_cast<int32_t>(nombreTraza.size()));
                iSeleccion->habilitarPanelSnapshot();
                comentario(QStringLiteral("SNAPSHOT INICIADO--> COMMAND=0"));
            } else {
                sendCommandSnapshot(1);
                nuevoFicheroSnapshot = true;
            }
        }
        // Communication trace.
        if (c.getFicheroRTComKorvex()) {
            const QString comtraces = carpeta + QStringLiteral("Log Files/comtraces");
            if (!QDir(comtraces).exists())
                QDir().mkpath(comtraces);
            if (nuevoFicheroSnapshot) {
                nombreFicheroSnapshot =
                    (QStringLiteral("comtrace_") +
                     TUtils::limpiarNombreFichero(QString::fromLatin1(iSeleccion->getNameFicheroSnapshot(true)),
                                                  QStringLiteral("_")))
                        .toLatin1();
                const QDateTime ahora = Clock::current()->now();
                // The date and time keep the names apart: for a cleaned name X on 5 March 2024 at
                // 14:25:30 the file is comtrace_X_050324_142530.
                const QString nombre = QString::fromLatin1(nombreFicheroSnapshot) + QLatin1Char('_') +
                                       ahora.toString(QStringLiteral("ddMMyy")) + QLatin1Char('_') +
                                       ahora.toString(QStringLiteral("HHmmss"));
                rutaRtComAvanzado = comtraces + QLatin1Char('/') + nombre;
                const QByteArray rutaUtf8 = rutaRtComAvanzado.toUtf8();
                x.commandSnapshot(0, rutaUtf8.constData(), static_cast<int32_t>(rutaUtf8.size()),
                                  nombreTraza.constData(), static_cast<int32_t>(nombreTraza.size()));
                iSeleccion->setTextoSnapshot(0);
                comentario(QStringLiteral("SNAPSHOT INICIADO--> COMMAND=0"));
                // The file is open now, so with this trace alone the next connection continues it
                // through command 1.
                nuevoFicheroSnapshot = false;
            } else {
                sendCommandSnapshot(1);
            }
            iSeleccion->habilitarPanelSnapshot();
        }

        // Must be zeroed here and not inside identificarVCI, which calls itself for each retry and
        // would otherwise never reach its limit.
        reintentos006 = 0;
        return conectarTrasIdentificarVCI();
    } catch (...) {
        return -1;
    }
}

// Shared by the first connection and the manual reconnection. Identifies the VCI, then either
// launches the system or shows the error that belongs to the result. A 0 does not prove that a
// link exists: it also covers a launch that failed, a variant step that took over, and results
// that are not shown.
int32_t TGestionDATA_COM::conectarTrasIdentificarVCI()
{
    identificacionVCI = identificarVCI(datosSeleccionConexion().refSistema, false);
    // Tested before the success case, because identificarVCI also returns 0 when the variant step
    // answered -2, and then no system may be launched from here.
    if (contenidoControlador)
        return 0;
    if (identificacionVCI == 0) {
        clearError();
        const QByteArray codigo = codigoMuxActual();
        // The multiplexer code goes to the runtime before lanzarConexionSistema sends the
        // connection string and opens the link.
        gComunicacionXELNIndividual->setMux(codigo);
        comentario(QStringLiteral("COMANDO MX = ") + QString::fromLatin1(codigo));
        lanzarConexionSistema(referenciaReal, accionFuncionEspecial, acciones);
        return 0;
    }
    const auto mostrar = [this](int32_t codigo, int32_t resultado) {
        clearError();
        if (iErrores)
            iErrores->mostrarErrorVCI_DATA_COM(codigo);
        return resultado;
    };
    // Here -6 is the engine's own code for a failed variant step. The runtime's -5, -6 and -7
    // arrive as -105, -106 and -107, of which only -107 has a message.
    switch (identificacionVCI) {
    case -1:
    case -2:
    case -3:
    case -4:
        return mostrar(7, -1);
    case -99:
        return mostrar(6, -1);
    case -6:
        return mostrar(23, 0);
    case -100:
        return mostrar(25, -1);
    case -107:
        return mostrar(44, -1);
    case -98:
        return mostrar(47, -1);
    default:
        // -8: the firmware question has been answered; others are not shown.
        return 0;
    }
}

// Returns 0 when the VCI is identified, the engine's codes -6 and -8, -1 after an exception, or
// the runtime's failure. With switchOff it runs without the wait messages, the firmware question
// and the retries after error 006. On success it also stores the VCI data, the protocols and,
// except on a reconnection, the variants.
int32_t TGestionDATA_COM::identificarVCI(int32_t refSistema, bool switchOff)
{
    try {
        if (!iSeleccion)
            throw EKorvex("The session has no selection interface");
        TConfiguracion& c = hub();
        const TInforAplicacion info = c.obtenerInforAplicacion();
        // The port of a serial line (Bluetooth) first, then the demo flag and the setup project.
        const QByteArray puerto = c.getPuerto();
        // Example: port COM5, demo status "00" and setup project 10 give "COM5;000A". The project
        // is upper-case hexadecimal padded to two digits, and a larger number keeps all its
        // digits: 300 becomes "12C". Without a port the semicolon is left out too.
        const QByteArray entrada =
            (puerto.isEmpty() ? QByteArray() : puerto + ';') + iSeleccion->getDemoStatusHexadecimal().toLatin1() +
            QByteArray::number(info.ProyectoSetup, 16).toUpper().rightJustified(2, '0');

        const bool proyecto4 = iSeleccion->getVersionProyecto() == kProyectoProgreso;
        if (proyecto4) {
            if (!borradoDiagnosisOverview && iAspectosGraficos) {
                iAspectosGraficos->mostrarMensajeEspera(3, mensaje("Mensaje_IdentificandoInterface"));
                MessagePump::procesarMensajes();
            }
            if (iAspectosGraficos)
                iAspectosGraficos->actualizarBarraProgresoConexion(switchOff ? 5 : 1);
        } else if (!switchOff) {
            reintentosSwitchOff = 0;
            if (iAspectosGraficos)
                iAspectosGraficos->mostrarMensajeEspera(
                    1, mensaje(reconexionSistema ? "Mensaje_Conectando" : "Mensaje_Espera"));
            // Lets the window handle its messages, so that the wait message can be painted before
            // the identification begins.
            MessagePump::procesarMensajes();
        }

        TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
        // Starts the identification; its outcome is read with getResponseConnect once the status
        // reports the end, not before.
        x.conexionVCI(entrada.constData(), static_cast<int32_t>(entrada.size()));
        // The runtime ends every attempt within its own wait; the bound only guards against one that
        // never writes its status.
        if (!MessagePump::esperarHasta([&x] { return x.getStatusConnection(); }, THilosDataCom::kLimiteHiloMs,
                                       1))
            throw EKorvex("The runtime did not end the VCI identification");
        const int32_t r = x.getResponseConnect();

        if (r == 0) {
            pn = x.getVCI_PN().toLatin1();
            sn = (x.getVCI_SN() + x.getVCI_SN2()).toLatin1();
            fw = x.getVCI_FW().toLatin1();
            fwARM = x.getVCI_FWARM().toLatin1();
            // A success restores the full number of retries for a later error 006.
            reintentos006 = 0;
            comentario(QStringLiteral("IDENTIFICACION LINK: PN=") + QString::fromLatin1(pn) +
                       QStringLiteral(" SN=") + QString::fromLatin1(sn) + QStringLiteral(" FW=") +
                       QString::fromLatin1(fw) + QLatin1Char(' ') + QString::fromLatin1(fwARM));
            guardarFWInterface_DATA_COM(c, QString::fromLatin1(fw), QString::fromLatin1(fwARM));

            const TDispositivoPtr dispositivo = c.getDispositivo();
            // 1 means the firmware is accepted, and is also assumed when there is no device
            // record. 0 shows error 18, other values 118.
            const int32_t f = dispositivo ? dispositivo->comprobarFWInterface_DATA_COM(QString::fromLatin1(fw),
                                                                                     QString::fromLatin1(fwARM))
                                          : 1;
            if (f != 1 && !switchOff) {
                if (iErrores)
                    iErrores->mostrarErrorVCI_DATA_COM(f == 0 ? 18 : 118);
                // Answer 1 goes on with this firmware, 0 disconnects and resets the screen, 3
                // disconnects and identifies again, and others stop with -8. Without an error
                // interface 2 is assumed, so the connection stops.
                const int32_t respuesta = iErrores ? iErrores->tratamientoError18() : 2;
                if (respuesta == 0) {
                    clearError();
                    desconectarVCI();
                    if (iAspectosGraficos)
                        iAspectosGraficos->resetearDesconexionParcial_DATA_COM();
                    return -8;
                }
                if (respuesta == 3) {
                    clearError();
                    desconectarVCI();
                    // Disconnecting first lets the new identification start from a released VCI.
                    // This repeats for as long as the answer is 3; the limit for error 006 does
                    // not count it.
                    return identificarVCI(refSistema, switchOff);
                }
                if (respuesta != 1)
                    return -8;
            }

            if (!switchOff) {
                if (proyecto4) {
                    if (iAspectosGraficos)
                        iAspectosGraficos->mostrarMensajeEspera(3, mensaje("Mensaje_GestionandoVariantes"));
                    MessagePump::procesarMensajes();
                    if (iAspectosGraficos)
                        iAspectosGraficos->actualizarBarraProgresoConexion(2);
                } else if (iAspectosGraficos) {
                    iAspectosGraficos->cerrarFormularioEspera();
                }
            }
            protocolos = iSeleccion->obtenerListadoProtocolos(datosSeleccionConexion().idSistema);
            // Set before the variants are identified, so code running in that step already finds
            // the VCI identified. The callers then overwrite it with the value returned here.
            identificacionVCI = 0;

            // On a reconnection v stays 1 and the variants found earlier remain in use. Otherwise
            // identificarVariantesSustituto, when it is set, runs in place of
            // identificarVariantes.
            int32_t v = 1;
            if (!reconexionSistema) {
                v = identificarVariantesSustituto ? identificarVariantesSustituto(refSistema, switchOff, false)
                                                  : identificarVariantes(refSistema, iAspectosGraficos, switchOff,
                                                                         false);
            } else {
                contenidoControlador = false;
            }
            if (v == -1) {
                if (iAspectosGraficos)
                    iAspectosGraficos->cerrarFormularioEspera();
                return -6;
            }
            // The variant step took over: the 0 says the VCI is fine, and contenidoControlador
            // tells conectarTrasIdentificarVCI not to launch the system.
            if (v == -2) {
                contenidoControlador = true;
                return 0;
            }
            // The wait message is shown again only if none is up, for example after the one above
            // was closed, so that the launch does not run behind a bare window.
            if (!switchOff && iAspectosGraficos && !iAspectosGraficos->estaMostradoMensajeEspera_DATA_COM()) {
                if (proyecto4)
                    iAspectosGraficos->mostrarMensajeEspera(3, mensaje("Mensaje_GestionandoVariantes"));
                else
                    iAspectosGraficos->mostrarMensajeEspera(
                        1, mensaje(reconexionSistema ? "Mensaje_Conectando" : "Mensaje_Espera"));
                MessagePump::procesarMensajes();
            }
            return 0;
        }

        // Runtime outcomes that would read as the engine's own codes.
        if (r == -5 || r == -6 || r == -7)
            return r - 100;
        if (r == -99 && !switchOff) {
            clearError();
            // Up to three retries, so four attempts in all. The fourth -99 is returned, and
            // conectarTrasIdentificarVCI shows it as error 6.
            if (reintentos006 < kReintentos006) {
                ++reintentos006;
                comentario(QStringLiteral("Reintento Conexión ") + QString::number(reintentos006) +
                           QStringLiteral(" tras error 006"));
                return identificarVCI(refSistema, switchOff);
            }
            return -99;
        }
        return r;
    } catch (...) {
        return -1;
    }
}

// Turns the string into bytes and hands them to the runtime. Returns the number of the error to
// show, or 0 to go on; resultado receives the runtime's own answer.
int32_t TGestionDATA_COM::enviarCadenaSistema(const QByteArray& cadenaHex, int32_t& resultado)
{
    QByteArray bytes;
    if (!bytesDeHex(cadenaHex, bytes)) {
        // Refused like a system that may not be accessed: the runtime is not asked.
        resultado = -1;
        return 46;
    }
    // The runtime waits for the VCI's answer: on a worker, so that the window goes on.
    TGestionComunicacionXELNIndividual* x = gComunicacionXELNIndividual.get();
    try {
        // The worker holds its own copy of the bytes and does not touch this method's variables,
        // so it stays valid if the wait is given up first. The runtime object is held by plain
        // pointer and must outlive the worker.
        resultado = hilos_.ejecutar(
            [x, bytes] { return x->setSystemConnection(bytes.constData(), static_cast<int32_t>(bytes.size())); });
    } catch (...) {
        // A call that gave up, or could not start, counts as no answer.
        resultado = -2;
    }
    // -1 gives error 46 and -2 gives error 6; other answers count as accepted.
    return resultado == -1 ? 46 : resultado == -2 ? 6 : 0;
}

void TGestionDATA_COM::lanzarConexionSistema(int32_t referenciaRealLanzar, int32_t accionFuncionEspecialLanzar,
                                             IAcciones_DATA_COMPtr accionesLanzar)
{
    (void)referenciaRealLanzar;
    (void)accionFuncionEspecialLanzar;
    try {
        // A fresh list for each launch, so values read on an earlier link do not mix with the new
        // ones.
        listaDatosEcuConexion = std::make_shared<TLista>();
        modalMostrada = false;
        int32_t s = 0;
        // The link is tried only after the string is accepted; a refusal is shown and ends the
        // launch with the timer not started.
        if (const int32_t error = enviarCadenaSistema(cadenaConexion, s)) {
            mostrarErrorVCIoOverview(error);
            return;
        }
        TGestionComunicacionXELNIndividual* x = gComunicacionXELNIndividual.get();
        const int32_t enlace = hilos_.ejecutar([x] { return x->conexionSistemaLink(); });
        if (enlace == 0) {
            startTimer();
            acciones = std::move(accionesLanzar);
            // Makes the connection the current action, so iddAccion is that of action 1523. If the
            // catalogue does not have it, the previous id stays.
            if (TAccionDAO* dao = accionDAO())
                if (const TAccionPtr accion = dao->getAccionByCodigo(kAccionConexion))
                    iddAccion = accion->getId();
            x->setStatusSystemOverview(conectadoSistemaOverview == -1 ? 0 : 1);
            TConfiguracion& c = hub();
            x->setStatusAdvancedMode(c.getPuertaTrasera() ? 1 : 0);
            const int32_t version = c.obtenerInforAplicacion().VersionContenido;
            // The mode is sent in both cases: without the second call the runtime could keep an
            // expert mode from an earlier connection.
            if (c.modoExpertoActivado || c.modoMaestroActivado)
                x->setExpertMode(c.claveCorrecta.constData(), static_cast<int32_t>(c.claveCorrecta.size()),
                                 version, 1);
            else
                x->setExpertMode("", 0, version, 0);
            // Without GCU the user code is 0. With GCU but no user, no code is sent.
            if (!c.getGCU())
                x->setUserCode(0);
            else if (const TUsuarioPtr usuario = c.getUsuario())
                x->setUserCode(usuario->getIdHZT());
            // Set last, when the runtime already has its mode and user. From here the session
            // counts as connecting, which is not yet connected.
            bConectandoSistema = true;
            actualizarConexion = true;
        } else if (enlace == -1) {
            mostrarErrorVCIoOverview(57);
        }
    } catch (...) {
        // The link's worker gave up: the connection is not launched.
    }
}

// Sends the code at the current indexCodMux, so the caller must move the index first or the same
// code goes out again. The VCI is not identified a second time.
void TGestionDATA_COM::reintentarConexionMux()
{
    comentarioEspecialConexion(QStringLiteral("--- Reintento Conexión (MEMORIA DE CONECTOR o VARIOS CODIGOS MX) ---"));
    const QByteArray codigo = codigoMuxActual();
    comentario(QStringLiteral("COMANDO MX = ") + QString::fromLatin1(codigo));
    gComunicacionXELNIndividual->setMux(codigo);
    // The step and state reached by the failed attempt are forgotten before the launch, so the new
    // attempt does not start from them.
    pasoActualConexion = nullptr;
    codigoMaquinaEstadosConexion = 0;
    lanzarConexionSistema(referenciaReal, accionFuncionEspecial, acciones);
}

// Works with what conectarSistema stored: system, route, codes and connection string. The runtime
// is not prepared again, but the VCI is identified anew and the multiplexer codes start from the
// first.
int32_t TGestionDATA_COM::reconectarConSistema()
{
    try {
        reconexionSistema = true;
        contenidoControlador = false;
        indexCodMux = 0;
        comentario(QStringLiteral("Reconexion manual con el sistema"));
        if (const TGestionLogPtr log = gestionLog()) {
            log->escribirThread(1, QStringLiteral("Conexión"),
                                QStringLiteral("Establecimiento de la Conexión: ") +
                                    QString::number(identificacionVCI));
            log->escribirProceso(pcCOMUNICACIONSISTEMA, ruta.toLatin1(), true,
                                 iSeleccion ? iSeleccion->obtenerIdModelo() : 0, datosSeleccionConexion().refSistema,
                                 false);
            log->escribirAccion(1);
        }
        reintentos006 = 0;
        return conectarTrasIdentificarVCI();
    } catch (...) {
        return -1;
    }
}

// Identifies the VCI for a step already under way and, if conectar is set, goes on to the system.
// It has no catch of its own, so missing selection data throw to the caller. The result is
// returned unchanged, also after its error was shown.
int32_t TGestionDATA_COM::gestionarRegistro(bool switchOff, bool conectar)
{
    if (!switchOff)
        reintentos006 = 0;
    identificacionVCI = identificarVCI(datosSeleccionConexion().refSistema, switchOff);
    const int32_t r = identificacionVCI;
    if (r == 0 && conectar) {
        clearError();
        const QByteArray codigo = codigoMuxActual();
        gComunicacionXELNIndividual->setMux(codigo);
        comentario(QStringLiteral("COMANDO MX = ") + QString::fromLatin1(codigo));
        // With switchOff the multiplexer code is set but no link is launched here.
        if (!switchOff)
            lanzarConexionSistema(referenciaReal, accionFuncionEspecial, acciones);
        return r;
    }
    const auto vci = [this](int32_t codigo) {
        if (iErrores)
            iErrores->mostrarErrorVCI_DATA_COM(codigo);
    };
    switch (r) {
    case -1:
    case -2:
    case -3:
    case -4:
    case -98:
        clearError();
        // Without switchOff, -98 shows error 47 and -1 to -4 show error 7. With it, these five
        // results show error 17 through the general error call.
        if (!switchOff)
            vci(r == -98 ? 47 : 7);
        else if (iErrores)
            iErrores->mostrarError_DATA_COM(17);
        // With switchOff the ignition-off reconnection of the step follows, run by its caller.
        break;
    case -99:
        clearError();
        if (!switchOff)
            vci(6);
        break;
    case -6:
        clearError();
        vci(23);
        break;
    case -100:
        vci(25);
        break;
    case -107:
        clearError();
        if (!switchOff)
            vci(44);
        break;
    default:
        break;
    }
    return r;
}

// Closes the system link first and the VCI after it, and returns the result of the VCI's
// disconnection, or -1 after an exception. reseteoGrafico governs the wait message and the notice
// to the screens.
int32_t TGestionDATA_COM::desconectarSistema(IAcciones_DATA_COMPtr accionesDadas, bool reseteoGrafico,
                                             bool resetearValoresSistemas)
{
    try {
        // Stopped before anything is closed, so that no timer tick works on a link that is going
        // away.
        stopTimer();
        if (reseteoGrafico && iAspectosGraficos)
            iAspectosGraficos->mostrarMensajeEspera(1, mensaje("Mensaje_EsperaDesconexion"));
        MessagePump::procesarMensajes();
        TGestionComunicacionXELNIndividual* x = gComunicacionXELNIndividual.get();
        // Copied so that the worker does not read the session object while it runs.
        const bool pulso = pulsoBajo;
        hilos_.ejecutar([x, pulso] { return x->desconexionSistema(pulso); });
        if (reseteoGrafico && iAspectosGraficos)
            iAspectosGraficos->cerrarFormularioEspera();
        const int32_t r = x->desconexionVCI();
        // When the flag is false the variants survive, which a later reconnection needs, because
        // it does not identify them again.
        if (resetearValoresSistemas) {
            varianteContenido = nullptr;
            varianteEdicion = nullptr;
            tieneConfigVariantes = false;
            configVariantes.clear();
        }
        if (hub().getFicheroRTCOM())
            sendCommandSnapshot(4);
        if (reseteoGrafico) {
            // The interface given by the caller takes precedence; the stored one is told only when
            // none was given.
            if (accionesDadas)
                accionesDadas->desconectarSistema_DATA_COM();
            else if (acciones)
                acciones->desconectarSistema_DATA_COM();
        }
        conectado = false;
        listaDatosEcuConexion = nullptr;
        return r;
    } catch (...) {
        return -1;
    }
}

// Forgets the variants and releases the VCI without closing a system link. It suits the firmware
// question in identificarVCI, which comes before a link is opened.
int32_t TGestionDATA_COM::desconectarVCI()
{
    varianteContenido = nullptr;
    varianteEdicion = nullptr;
    tieneConfigVariantes = false;
    configVariantes.clear();
    return gComunicacionXELNIndividual->desconexionVCI();
}

int32_t TGestionDATA_COM::sendCommandSnapshot(int32_t command)
{
    TGestionComunicacionXELNIndividual* x = gComunicacionXELNIndividual.get();
    // The five-second pause and the command run on the worker, which keeps the wait off the
    // calling thread's own code. An exception from the worker is not caught here, so the log and
    // the screen text are then left unchanged.
    hilos_.ejecutar([x, command] {
        Clock::current()->sleepMs(5000);
        x->commandSnapshot(command, nullptr, 0, nullptr, 0);
    });
    struct TFila {
        int32_t comando;
        const char* comentario;
    };
    static const TFila filas[] = {{1, "CONTINUAR SNAPSHOT--> COMMAND=1"},
                                  {2, "SNAPSHOT PAUSADO--> COMMAND=2"},
                                  {3, "SNAPSHOT RESETEADO--> COMMAND=3"},
                                  {4, "SNAPSHOT STOP--> COMMAND=4"}};
    // A command without a row, such as 0, is sent but neither logged nor shown; conectarSistema
    // does both itself when it opens a file.
    for (const TFila& f : filas) {
        if (f.comando != command)
            continue;
        comentario(QString::fromUtf8(f.comentario));
        if (iSeleccion) {
            // The screen state equals the command except for a reset: command 3 shows state 1 in
            // project template 4 and state 3 in the others.
            const int32_t estado =
                command == 3 ? (iSeleccion->getVersionProyecto() == kProyectoProgreso ? 1 : 3) : command;
            iSeleccion->setTextoSnapshot(estado);
        }
    }
    return 0;
}

} // namespace korvex
