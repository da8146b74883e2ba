/*
 * Turns the screen on view into one host event and one block of log text. RoundButton_StoreClick
 * first collects a payload and, where the screen alone settles it, an Evento; firing comes later,
 * in a single place shared by the screens. Evento is the link between the two halves: disparar
 * maps it to a sink method and lineaEvento to the matching log text, so a new entry has to be
 * added to both switches. The value screens leave the Evento open, and it is settled from the
 * action's group just before firing. Failures are raised as EKorvex and are not caught here.
 */
#include "host/events/BotonStore.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/utils/MessagePump.h"
#include "host/frame/MarcoMetodo.h"
#include "mainwindow/services/FramesHost.h"
#include "mainwindow/services/VentanaPrincipal.h"

namespace korvex {

namespace {

// Groups as getAgrupacion of frame_TipoAccion reports them; porAgrupacion compares against these
// two, so 23 leads to OnActualValuesSaved and 20 to OnIdentSaved.
constexpr int32_t kAgrupacionValores = 23;
constexpr int32_t kAgrupacionIdentificacion = 20;
constexpr int32_t kCodigoAccionErrores = 3;

// Turns a null screen pointer into an EKorvex that carries the name, so callers can chain straight
// onto the returned reference. The name serves the message alone and is not checked against the
// pointer.
template <class T> T& frame(T* f, const char* nombre)
{
    if (!f)
        throw EKorvex(QStringLiteral("the screen %1 is not created").arg(QLatin1String(nombre)));
    return *f;
}

// Ninguno means that no event has been decided, and nothing is fired for it. The VSS entry exists
// for the log only: it shares its sink method with OnErrorsSystemOverviewSaved but has a log text
// of its own.
enum class Evento {
    Ninguno, OnErrorsMemorySaved, OnServicesSaved, OnErrorsSystemOverviewSaved,
    OnErrorsSystemOverviewSavedVSS, onErrorsSystemScanSaved, onVehicleSystemScanSaved,
    onVehicleInformationNumberSaved, onErrorsEnvironmentalData, OnActualValuesSaved, onServiceOverviewSaved,
    OnIdentSaved,
};

// The texts end in a colon and a space because the caller appends the payload directly. They are
// string literals, so the returned pointer stays valid.
const char* lineaEvento(Evento e)
{
    switch (e) {
    case Evento::OnErrorsMemorySaved: return "INFO --> onErrorsMemorySaved event is triggered with this information: ";
    case Evento::OnServicesSaved: return "INFO --> OnServicesSaved event is triggered with this information: ";
    case Evento::OnErrorsSystemOverviewSaved: return "INFO --> OnErrorsSystemOverviewSaved event is triggered with this information: ";
    case Evento::OnErrorsSystemOverviewSavedVSS: return "INFO --> OnErrorsSystemOverviewSaved event is triggered with this information (into Vehicle System Scan): ";
    case Evento::onErrorsSystemScanSaved: return "INFO --> onErrorsSystemScanSaved event is triggered with this information: ";
    case Evento::onVehicleSystemScanSaved: return "INFO --> onVehicleSystemScanSaved event is triggered with this information: ";
    case Evento::onVehicleInformationNumberSaved: return "INFO --> onVehicleInformationNumberSaved event is triggered with this information: ";
    case Evento::onErrorsEnvironmentalData: return "INFO --> onErrorsEnvironmentalData event is triggered with this information: ";
    case Evento::OnActualValuesSaved: return "INFO --> OnActualValuesSaved event is triggered with this information: ";
    case Evento::onServiceOverviewSaved: return "INFO --> onServiceOverviewSaved event is triggered with this information: ";
    case Evento::OnIdentSaved: return "INFO --> OnIdentSaved event is triggered with this information: ";
    case Evento::Ninguno: break;
    }
    return "";
}

// The payload goes on as the caller's own variable, not as a copy made here, so a change the
// handler makes to it shows up in the log line written afterwards.
void disparar(IAXKorvex_TruckEvents& sink, Evento e, Variant& payload)
{
    switch (e) {
    case Evento::OnErrorsMemorySaved: sink.OnErrorsMemorySaved(payload); break;
    case Evento::OnServicesSaved: sink.OnServicesSaved(payload); break;
    case Evento::OnErrorsSystemOverviewSaved:
    case Evento::OnErrorsSystemOverviewSavedVSS: sink.OnErrorsSystemOverviewSaved(payload); break;
    case Evento::onErrorsSystemScanSaved: sink.onErrorsSystemScanSaved(payload); break;
    case Evento::onVehicleSystemScanSaved: sink.onVehicleSystemScanSaved(payload); break;
    case Evento::onVehicleInformationNumberSaved: sink.onVehicleInformationNumberSaved(payload); break;
    case Evento::onErrorsEnvironmentalData: sink.onErrorsEnvironmentalData(payload); break;
    case Evento::OnActualValuesSaved: sink.OnActualValuesSaved(payload); break;
    case Evento::onServiceOverviewSaved: sink.onServiceOverviewSaved(payload); break;
    case Evento::OnIdentSaved: sink.OnIdentSaved(payload); break;
    case Evento::Ninguno: break;
    }
}

// Settles the event for value screens whose action can be of more than one kind. A group other
// than 23 or 20 gives Ninguno, and the click then fires nothing and shows no disk picture.
Evento porAgrupacion(IFramesHost& frames)
{
    const int32_t grupo = frame(frames.frame_TipoAccion(), "frame_TipoAccion").getAgrupacion();
    if (grupo == kAgrupacionValores)
        return Evento::OnActualValuesSaved;
    if (grupo == kAgrupacionIdentificacion)
        return Evento::OnIdentSaved;
    return Evento::Ninguno;
}

// Builds the prefix that tells the host which action the values belong to: a selection "A" and
// values "B" reach it as "A|B". Because of the bar, a payload built with this prefix has text even
// when the screen itself returns none.
QString ruta(IFramesHost& frames)
{
    return frame(frames.frame_TipoAccion(), "frame_TipoAccion").seleccionAccion() + QLatin1Char('|');
}

} // namespace

void TBotonStore::RoundButton_StoreClick(const TEntornoStore& entorno)
{
    // Both are dereferenced without further checks below. The other members of the environment are
    // optional at this point: the adapter is checked only on the services screen, and a null
    // FEvents merely means that nothing is fired.
    if (!entorno.ventana || !entorno.frames)
        throw EKorvex(QStringLiteral("the main window is not available"));
    IVentanaPrincipal& ventana = *entorno.ventana;
    IFramesHost& frames = *entorno.frames;
    // Without a message callback the text is empty, but the separators around it are still sent,
    // so the payload keeps its shape.
    auto mensaje = [&](const char* clave) {
        return entorno.obtenerMensaje ? entorno.obtenerMensaje(QLatin1String(clave)) : QString();
    };

    // Grows through the whole run and is handed over once at the end. This first line is therefore
    // logged even for a click that stores nothing.
    QString log = TMarcoMetodo::lineaFechada(QStringLiteral("INFO --> store button clicked: one event should be triggered."));
    bool serviceOverview = false;
    Variant payload;
    QString lineaDiferida; // the collect line of the two fault-memory roads, appended once the event goes
    Evento evento = Evento::Ninguno;
    // Read once and kept, so the collecting part and the later choice of event work from the same
    // screen.
    const TFrameActual pantalla = ventana.getFrameActual();

    // The callback, when set, replaces the installed communication object altogether; a null
    // action from it does not fall back to the other source. With no action at all the answer is
    // false. It is called only for CONSULTARVALORES, because the condition below tests the screen
    // first.
    auto accionErrores = [&] {
        const TAccionPtr accion = entorno.accionClasica ? entorno.accionClasica()
                                                        : (fComunicacion() ? fComunicacion()->getAccion() : nullptr);
        return accion && accion->getCodigo() == kCodigoAccionErrores;
    };
    // Adds the collect line at once, before the screen is asked for its text, so it stays in the
    // log even if that text turns out empty. The two fault-memory branches use lineaDiferida
    // instead, which is dropped in that case.
    auto recoger = [&](const char* linea) { log += TMarcoMetodo::lineaFechada(QLatin1String(linea)); };

    if (pantalla == DIAGNOSIS) {
        payload = Variant::bstr(frame(frames.frame_Diagnosis(), "frame_Diagnosis").obtenerValores());
        lineaDiferida = QStringLiteral("INFO --> Read Error Memory frame");
        evento = Evento::OnErrorsMemorySaved;
    } else if (pantalla == CONSULTARVALORES && accionErrores()) {
        // The action reads errors but the values screen is showing, so the "no errors" message is
        // sent as a fault-memory result. With the message "X" the payload is "--@--@X@--@--": five
        // fields separated by @, with the message in the middle one.
        payload = Variant::bstr(QStringLiteral("--@--@") + mensaje("Mensaje_NoErrores") + QStringLiteral("@--@--"));
        lineaDiferida = QStringLiteral("INFO --> Read Error Memory frame");
        evento = Evento::OnErrorsMemorySaved;
    } else {
        switch (pantalla) {
        case CONSULTARVALORES: {
            recoger("INFO --> Values frame");
            auto& f = frame(frames.frame_ConsultarValores(), "frame_ConsultarValores");
            // The table view sends its text without the action prefix and marks the run as a
            // service overview. The plain view leaves evento at Ninguno so that the action's group
            // decides it later.
            if (f.panelTablaVisible()) {
                payload = Variant::bstr(f.obtenerValoresTablas());
                serviceOverview = true;
            } else {
                payload = Variant::bstr(ruta(frames) + f.obtenerValores());
            }
            break;
        }
        // Uses a fixed message as prefix in place of the selected action and names its event
        // directly, so the group is not consulted here.
        case BASICLIVEDATA:
            recoger("INFO --> Basic Live Data frame");
            payload = Variant::bstr(mensaje("Mensaje_BLD") + QLatin1Char('|') +
                                    frame(frames.frame_BasicLiveData(), "frame_BasicLiveData").obtenerValores());
            evento = Evento::OnActualValuesSaved;
            break;
        // Like INTERACCION below, sets only the payload; the event comes from porAgrupacion once
        // there is something to fire.
        case MEDIRVALORES:
            recoger("INFO --> Values frame");
            payload = Variant::bstr(ruta(frames) + frame(frames.frame_MedirValores(), "frame_MedirValores").obtenerValores());
            break;
        case INTERACCION:
            recoger("INFO --> Interactive Values frame");
            payload = Variant::bstr(ruta(frames) + frame(frames.frame_Interaccion(), "frame_Interaccion").obtenerValores());
            break;
        case SERVICIOS: {
            recoger("INFO --> Services frame");
            // Only this screen needs the adapter, so a missing one stops the click here and
            // nowhere else.
            if (!entorno.adaptador)
                throw EKorvex(QStringLiteral("the adapter is not available"));
            auto& f = frame(frames.frame_Service(), "frame_Service");
            const TMotorizacionPtr motorizacion = entorno.adaptador->getMotorizacionSel();
            // A single service type, when the screen has one, selects the document for that type;
            // otherwise the document covers the screen's whole list of types. Both use the engine
            // selected in the adapter.
            if (const TTipoServicioPtr tipo = f.tipoServicio())
                payload = Variant::bstr(entorno.adaptador->infoPrintIntervalEngineType(motorizacion, tipo));
            else
                payload = Variant::bstr(entorno.adaptador->infoPrintIntervalListEngineType(motorizacion, f.listaTiposServicios()));
            evento = Evento::OnServicesSaved;
            break;
        }
        case SYSTEMOVERVIEW:
            recoger("INFO --> System Overview frame");
            payload = Variant::bstr(frame(frames.frame_SystemOverview(), "frame_SystemOverview").obtenerValores());
            evento = Evento::OnErrorsSystemOverviewSaved;
            break;
        case SYSTEMSCAN:
            recoger("INFO --> System Scan frame");
            payload = Variant::bstr(frame(frames.frame_SystemScan(), "frame_SystemScan").obtenerValores());
            evento = Evento::onErrorsSystemScanSaved;
            break;
        case IDENTIFICACIONAUTOMATICA: {
            auto& f = frame(frames.frame_IdentificacionAutomatica(), "frame_IdentificacionAutomatica");
            // One screen with two views: the overview goes out through the system overview event,
            // the other view as a vehicle system scan.
            if (f.vistaOverview()) {
                recoger("INFO --> Vehicle System Scan frame after Reading errors memory");
                payload = Variant::bstr(f.obtenerValoresSystemOverview());
                evento = Evento::OnErrorsSystemOverviewSavedVSS;
            } else {
                recoger("INFO --> Vehicle System Scan frame");
                payload = Variant::bstr(f.obtenerValores());
                evento = Evento::onVehicleSystemScanSaved;
            }
            break;
        }
        case VININFO:
            recoger("INFO --> Vehicle Information Number (VIN) frame");
            payload = Variant::bstr(frame(frames.frame_VinInfo(), "frame_VinInfo").obtenerValores());
            evento = Evento::onVehicleInformationNumberSaved;
            break;
        // Both screens read from the same frame, frame_InfError.
        case INFOERROR:
        case INFOERROROVERVIEW:
            recoger("INFO --> Environmental Data");
            payload = Variant::bstr(frame(frames.frame_InfError(), "frame_InfError").obtenerValores());
            evento = Evento::onErrorsEnvironmentalData;
            break;
        // Other screens have nothing to store. The payload stays empty, so no event is fired and
        // only the click line is logged.
        default:
            break;
        }
    }

    // Two kinds of nothing are covered: a payload that was not set, and one that was set to a
    // string without text.
    const bool vacio = payload.isEmpty() || payload.toText().isEmpty();
    if (!vacio && entorno.FEvents) {
        if (!lineaDiferida.isEmpty())
            log += TMarcoMetodo::lineaFechada(lineaDiferida);
        // Settles the event that the value screens left open. The inner test keeps the
        // fault-memory event already chosen for CONSULTARVALORES when the action reads errors.
        if (pantalla == CONSULTARVALORES || pantalla == MEDIRVALORES || pantalla == INTERACCION) {
            if (evento == Evento::Ninguno)
                evento = serviceOverview ? Evento::onServiceOverviewSaved : porAgrupacion(frames);
        }
        // The disk picture and its second only when something was stored.
        if (evento != Evento::Ninguno) {
            // Hidden again also when the host's handler raises.
            struct Disquete {
                IVentanaPrincipal& v;
                explicit Disquete(IVentanaPrincipal& ventana) : v(ventana)
                {
                    v.setComponenteVisible(QLatin1String(kImagenDisquete), true);
                }
                // Runs when the enclosing block ends, which is after the pause, so the picture
                // covers both the handler's run and the wait.
                ~Disquete() { v.setComponenteVisible(QLatin1String(kImagenDisquete), false); }
            } disquete(ventana);
            // Fired before its log line is built, because that line shows the payload as the
            // handler left it.
            disparar(*entorno.FEvents, evento, payload);
            log += TMarcoMetodo::lineaFechada(QLatin1String(lineaEvento(evento)) + payload.toText());
            // The click's own block is still unwritten during these 1000 ms, so a host call that
            // runs inside the pause and logs something reaches the writer first.
            MessagePump::esperar(kPausaMs);
        }
    }
    // Without a log writer the collected text is dropped and the click ends normally.
    if (const auto escritor = ficheroLog())
        escritor->escribirLogFile(log);
}

} // namespace korvex
