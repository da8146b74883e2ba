// The connection of a control unit as the runtime's state machine of connection steps: the poll shows the
// connection's own steps and answers them, and once the unit is connected determines its firmware variant,
// collects what it offers and builds its function tree on a worker.
#include "engine/core/Unit_GestionDATA_COM.h"

#include "engine/core/InterpretacionValorDataCom.h"
#include "engine/queries/Unit_VarianteDataComDAO.h"
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"

namespace korvex {

namespace {

// Answer sent through enviar to confirm a step without the user.
constexpr int32_t kValidPasoConexion = 1;
// Project version that shows the waiting form with a progress bar during the connection.
constexpr int32_t kProyectoProgresoPasoConexion = 4;
// Used in two ways: started directly when no function tree is to be shown, and looked for in the
// tree before a direct diagnosis.
constexpr int32_t kAccionPantalla = 3;
// This code is only looked for in the tree; when it is found, the data are read with the next one.
constexpr int32_t kAccionDatosEcu = 1597;
constexpr int32_t kAccionLecturaDatosEcu = 1595;

// Ordinary steps pass the representation of the database, or 0 when there is none; the codes 251
// and 252 pass themselves as representation.
void trazaPaso(int32_t codigo, int32_t representacion)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirPaso(codigo, representacion);
}

void infoConexion(const QString& nombre, const QString& valor, int32_t id)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirInfoConexion(nombre, valor, id);
}

// Throws when the session has no selection data, so its users need no null check.
TGestionDatosSeleccionDATA_COM& datosSeleccionPasoConexion()
{
    TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    if (!s)
        throw EKorvex("The selection data of the session are not started");
    return *s;
}

// Gives an empty text when the settings are not loaded, so a message is shown blank and the
// connection does not fail.
QString mensajePasoConexion(const char* clave)
{
    TConfiguracion* c = TConfiguracion::instancia();
    return c ? c->obtenerMensaje(QString::fromLatin1(clave)) : QString();
}

// Only for these system types is the unit asked for its firmware; for the others varianteFW stays
// null.
bool esTipoConFirmware(int32_t tipo)
{
    return tipo == 2 || tipo == 4 || tipo == 7 || tipo == 8;
}

// A tree with a root but no children counts as empty, which leads to error 52.
bool tieneGrupo(const TArbolPtr& arbol)
{
    return arbol && arbol->getRoot() && arbol->getRoot()->countChild() > 0;
}

// Some top group of the tree holds the action code.
bool enAlgunGrupo(const TArbolPtr& arbol, int32_t codAccion)
{
    if (!tieneGrupo(arbol))
        return false;
    // Each child of the root is searched on its own; the first hit ends the search.
    const TNodoPtr raiz = arbol->getRoot();
    for (int32_t i = 0; i < raiz->countChild(); ++i)
        if (TGestionDatosSeleccionDATA_COM::buscarAccion(raiz->getChild(i), codAccion))
            return true;
    return false;
}

// The arrays belong to the runtime, so they are copied before other calls or a worker use them. A
// null pointer or a count of 0 or less gives an empty vector.
std::vector<int32_t> copia(const int32_t* datos, int32_t n)
{
    return datos && n > 0 ? std::vector<int32_t>(datos, datos + n) : std::vector<int32_t>();
}

} // namespace

// Joins the group actions present in `refPadre` and in each of its ancestors, all tested against
// the same measurements and leaf actions.
std::vector<int32_t>
TGestionDATA_COM::obtenerAccionesGrupoPresentesAscendentes(int32_t refPadre, const std::vector<int32_t>& medidas,
                                                           const std::vector<int32_t>& accionesHoja)
{
    TGestionDatosSeleccionDATA_COM& datos = datosSeleccionPasoConexion();
    std::vector<int32_t> lista = datos.obtenerListaAccionesGrupoPresentesPadre(refPadre, medidas, accionesHoja);
    // The parent chain as the database gives it; a reference met again ends the walk (a cycle).
    std::vector<int32_t> vistos{refPadre};
    // With parents 7, 4 and then 7 again, systems 7 and 4 are added and the walk ends. Reference 0
    // ends it too, and without queries only `refPadre` itself counts.
    int32_t ref = refPadre;
    for (;;) {
        ref = consultas ? consultas->obtenerReferenciaSistemaPadreMedidas(ref) : 0;
        if (ref == 0 || std::find(vistos.begin(), vistos.end(), ref) != vistos.end())
            break;
        vistos.push_back(ref);
        lista = TGestionDatosSeleccionDATA_COM::unionVectoresEnteros(
            lista, datos.obtenerListaAccionesGrupoPresentesPadre(ref, medidas, accionesHoja));
    }
    return lista;
}

// Looks for a variant with exactly the value read and, failing that, for one whose range holds it.
// Null means that neither was found; callers then fall back on the base variant.
TVarianteDataComPtr TGestionDATA_COM::varianteFirmwareDeLaUnidad()
{
    // The runtime asks the unit: on a worker; a call that gave up gives no value.
    TGestionComunicacionXELNIndividual* px = gComunicacionXELNIndividual.get();
    QString valor;
    try {
        // The pointer is taken out beforehand so that the worker does not go through the global.
        valor = hilos_.ejecutar([px] { return px->getValorVarianteFirmware(); });
    } catch (...) {
        valor.clear();
    }
    infoConexion(QStringLiteral("VALOR FIRMWARE: "), valor, 1);
    TVarianteDataComPtr v = consultas ? consultas->obtenerVarianteByValorSistema(valor, 1) : nullptr;
    if (!v && consultas)
        v = consultas->obtenerVarianteByRangoSistema(valor, 1);
    return v;
}

// The variant is kept in the engine and its code and addresses are told to the runtime. With null
// only the field is cleared, and the runtime receives nothing.
void TGestionDATA_COM::usarVarianteFirmware(const TVarianteDataComPtr& v)
{
    varianteFW = v;
    if (!v)
        return;
    const QByteArray cod = v->getCodigo();
    const QByteArray dir = v->getCadenaDirecciones();
    gComunicacionXELNIndividual->setCodigoVarianteFirmware(cod.constData(), static_cast<int32_t>(cod.size()));
    gComunicacionXELNIndividual->setCadenaDireccionesFirmware(dir.constData(), static_cast<int32_t>(dir.size()));
}

// Runs `trabajo` later and never inside a poll tick, so that long work such as the end of a
// connection can wait while the poll goes on.
void TGestionDATA_COM::trasTick(std::function<void()> trabajo)
{
    // Queued on the poll's timer, so that it goes with the engine. Delivered from the events a tick
    // lets run, it waits for the next round of the event loop: inside a tick the poll could not run
    // again until the work ended.
    QMetaObject::invokeMethod(
        &gTimerDataCom->TimerDataCom,
        [this, t = std::move(trabajo)]() mutable {
            // Still inside a tick: the work is moved into a new queued call, which is why the
            // lambda is mutable. It must return here, as `t` is empty after the move.
            if (enTick_) {
                trasTick(std::move(t));
                return;
            }
            // An exception must not leave an event handler of Qt, so a standard one ends as a log
            // line.
            try {
                t();
            } catch (const std::exception& e) {
                if (const TGestionLogPtr log = gestionLog())
                    log->escribirComentario(QStringLiteral("Poll: ") + QString::fromUtf8(e.what()));
            }
        },
        Qt::QueuedConnection);
}

// Finishes a connection once the runtime reports its end: firmware variant, offered actions and
// measurements, function tree, then the screen or function asked for. It runs through trasTick,
// because its messages and worker wait. Each way out passes through `final`, which must stay so
// when a new one is added.
void TGestionDATA_COM::conexionEstablecida(int32_t codigo, bool fresco)
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    TGestionDatosSeleccionDATA_COM& datos = datosSeleccionPasoConexion();
    const bool proyecto4 = iSeleccion && iSeleccion->getVersionProyecto() == kProyectoProgresoPasoConexion;
    // Only a step read as fresh is acknowledged; for a step already seen nothing is sent.
    const auto reconocer = [&] {
        if (fresco)
            x.setStepStatus(1);
    };
    const auto esperaDatos = [&] {
        if (iAspectosGraficos) {
            iAspectosGraficos->mostrarMensajeEspera(3, mensajePasoConexion("Mensaje_ObteniendoDatos"));
            iAspectosGraficos->actualizarBarraProgresoConexion(4);
        }
        MessagePump::procesarMensajes();
    };

    actualizarConexion = false;
    referenciaECUDesconocida = false;
    if (proyecto4)
        esperaDatos();
    std::vector<int32_t> accionesPadre;
    // Cleared first so that a type without firmware does not keep the variant of the previous
    // connection.
    varianteFW = nullptr;
    trazaPaso(codigo, 0);
    infoConexion(QStringLiteral("ACCESO DIRECTO-> "),
                 accionFuncionEspecial > 0 ? QStringLiteral("1") : QStringLiteral("0"), 4);

    bool arbolConstruido = false;
    TArbolPtr arbol;
    // Captures by reference, so it sees the tree as it is at the moment of the call. On the early
    // exits, where no tree exists, it acknowledges the step if no special function was asked for
    // (-1) and ends the reconnection. A direct diagnosis starts only with a built tree that holds
    // action 3.
    const auto final = [&] {
        if (accionFuncionEspecial == -1)
            reconocer();
        if (diagDirecta && arbolConstruido && enAlgunGrupo(arbol, kAccionPantalla) &&
            lecturas.accionEspecialDiagnosis)
            lecturas.accionEspecialDiagnosis();
        reconexionSistema = false;
    };

    // Any visualisation other than 1 needs no tree: the system is marked connected, the
    // connection's steps are reset and action 3 starts at once. These fields are set before
    // doAction so that it runs as on a connected system.
    if (tipoVisualizacion != 1) {
        if (iAspectosGraficos)
            iAspectosGraficos->reseteoConexion_DATA_COM();
        bConectandoSistema = false;
        conectado = true;
        pasoActualConexion = nullptr;
        codigoMaquinaEstadosConexion = 0;
        visualizacionDisplay = true;
        doAction(kAccionPantalla);
        if (proyecto4 && iAspectosGraficos)
            iAspectosGraficos->cerrarFormularioEspera();
        final();
        return;
    }
    // Code 300 ends the connection like 255, but in this project version a message comes first,
    // and the waiting form is put back after it.
    if (codigo == 300 && proyecto4) {
        if (iAspectosGraficos)
            iAspectosGraficos->mostrarMensajeInformacionAceptarCancelar_DATA_COM(mensajePasoConexion("Mensaje_SopsFeedback"));
        esperaDatos();
    }
    if (esTipoConFirmware(tipoSistema)) {
        conectado = true;
        TConfiguracion* c = TConfiguracion::instancia();
        // With this setting on, the variant is chosen from a menu and the method ends without
        // building a tree. A reconnection skips the menu and asks the unit.
        if (c && c->getPuertaTrasera() && !reconexionSistema) {
            if (iAspectosGraficos) {
                iAspectosGraficos->cerrarFormularioEspera();
                iAspectosGraficos->mostrarMenuVariantes(listaVariantesFW, true);
            }
            final();
            return;
        }
        TVarianteDataComPtr v = varianteFirmwareDeLaUnidad();
        // An unknown firmware does not stop the connection: the user is told, the waiting form is
        // shown again and the base variant takes its place. referenciaECUDesconocida keeps the
        // fact for later, and modalMostrada stays on until the tree has been built.
        if (!v) {
            referenciaECUDesconocida = true;
            modalMostrada = true;
            if (iAspectosGraficos) {
                iAspectosGraficos->mostrarMensajeInformacionQuorvinFeedback_DATA_COM(
                    mensajePasoConexion("Mensaje_ReferenciaEcuNoReconocida"));
                if (!proyecto4) {
                    iAspectosGraficos->mostrarMensajeEspera(1, mensajePasoConexion("Mensaje_Conectando"));
                } else {
                    iAspectosGraficos->mostrarMensajeEspera(3, mensajePasoConexion("Mensaje_ObteniendoDatos"));
                    iAspectosGraficos->actualizarBarraProgresoConexion(4);
                }
            }
            MessagePump::procesarMensajes();
            v = consultas ? consultas->obtenerVarianteBase() : nullptr;
        }
        usarVarianteFirmware(v);
    }
    // Copied on this thread, so that the worker building the tree does not read the runtime's
    // arrays.
    const std::vector<int32_t> accionesVCI = copia(x.getAccionesVCI(), x.getNumeroAccionesVCI());
    const std::vector<int32_t> medidasVCI = copia(x.getMedidasVCI(), x.getNumeroMedidasVCI());
    const int32_t ref = datos.refSistema;
    // Reference 0 means that the system has no parent; accionesPadre then stays empty and only its
    // own actions enter the tree.
    padreMedidas = consultas ? consultas->obtenerReferenciaSistemaPadreMedidas(ref) : 0;
    if (padreMedidas != 0)
        accionesPadre =
            obtenerAccionesGrupoPresentesAscendentes(padreMedidas, medidasVCI, datos.obtenerAccionesHojaGrupo(ref));

    // The tree on a worker: it owns copies of what it reads; the user-interface thread only pumps.
    IConsultasSesion_DATA_COMPtr c = consultas;
    TGestionDatosSeleccionDATA_COM* pd = &datos;
    const int32_t tipo = tipoSistema;
    const TVarianteDataComPtr fwV = varianteFW, contV = varianteContenido, edV = varianteEdicion;
    // Any failure of the worker leaves a null tree, which is handled just like an empty one: error
    // 52 and no function screen.
    try {
        arbol = hilos_.ejecutar([pd, c, ref, accionesVCI, medidasVCI, tipo, fwV, contV, edV, accionesPadre] {
            return pd->obtenerArbolFinal(c.get(), ref, accionesVCI, medidasVCI, tipo, fwV, contV, edV,
                                         accionesPadre);
        });
    } catch (...) {
        arbol = nullptr;
    }
    modalMostrada = false;

    if (!tieneGrupo(arbol)) {
        if (iErrores)
            iErrores->mostrarError_DATA_COM(52);
        final();
        return;
    }
    // Set before `final` can run, since the direct diagnosis depends on it.
    arbolConstruido = true;
    if (proyecto4 && iAspectosGraficos)
        iAspectosGraficos->actualizarBarraProgresoConexion(5);
    if (iAspectosGraficos)
        iAspectosGraficos->reseteoConexion_DATA_COM();
    bConectandoSistema = false;
    conectado = true;
    // The connection's steps are over, so no step is left as current. The queued call in
    // actualizarPasoConexion then stores the end code in codigoMaquinaEstadosConexion once this
    // method returns.
    pasoActualConexion = nullptr;
    codigoMaquinaEstadosConexion = 0;
    if (iAspectosGraficos)
        iAspectosGraficos->guardarConectorEnMemoria();
    // With -1 the user gets the whole tree. The highlighted ECU data are read before it is shown,
    // and only if the tree offers them.
    if (accionFuncionEspecial == -1) {
        if (enAlgunGrupo(arbol, kAccionDatosEcu) && lecturas.datosECUConexion)
            listaDatosEcuConexion = lecturas.datosECUConexion(kAccionLecturaDatosEcu);
        if (acciones)
            acciones->mostrarArbolAcciones(arbol);
        reconocer();
    } else if (enAlgunGrupo(arbol, accionFuncionEspecial)) {
        // The step is acknowledged before the special function starts, so the runtime has left the
        // connection's last step by then.
        reconocer();
        if (lecturas.accionFuncionEspecial)
            lecturas.accionFuncionEspecial(accionFuncionEspecial);
    } else {
        // The requested function is not in the tree of this unit: the polling of steps stops, the
        // user is told and the system is disconnected. The step is not acknowledged on this path.
        actualizarPasos = false;
        if (iAspectosGraficos)
            iAspectosGraficos->mostrarMensajeInformacion_DATA_COM(mensajePasoConexion("Mensaje_NoDisponibleAD"));
        desconectarSistema(acciones, true, true);
    }
    reconexionSistema = false;
    final();
}

// Handles one tick of the connection. Codes 255, 300 and 303 end it as connected, 251 and 252 end
// it otherwise, 301 and 302 report progress, 0 does nothing, and other codes are steps looked up
// in the database.
int32_t TGestionDATA_COM::actualizarPasoConexion()
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    bool fresco = false;
    // Fills both the step code and the mark that says whether the runtime has just changed it.
    leerPaso(idPasoConexion, fresco);
    const auto reconocer = [&] {
        if (fresco)
            x.setStepStatus(1);
    };
    const int32_t codigo = idPasoConexion;
    if (codigo == 255 || codigo == 300 || codigo == 303) {
        // What follows waits (the firmware value, a message, the tree's worker): after the tick, so that
        // the poll goes on meanwhile. The machine stops now, so that no later tick starts it again.
        actualizarConexion = false;
        // The code and the mark are captured by value: idPasoConexion may hold another step by the
        // time the work runs.
        trasTick([this, codigo, fresco] {
            conexionEstablecida(codigo, fresco);
            codigoMaquinaEstadosConexion = codigo;
        });
    } else if (codigo == 252 || codigo == 251) {
        // The end is traced and told once: the machine stops, so later ticks do not repeat it.
        if (fresco) {
            trazaPaso(codigo, codigo);
            // Only 251 tells the connection screen to finish; 252 instead clears
            // bConectandoSistema below.
            if (codigo == 251 && iConexion)
                iConexion->finalizarConexion();
            reconocer();
        }
        if (codigo == 252)
            bConectandoSistema = false;
        pasoActualConexion = nullptr;
        actualizarConexion = false;
    } else if (codigo == 301 || codigo == 302) {
        if (iAspectosGraficos) {
            // Code 301 shows the reading message with the bar at 6, code 302 the writing message
            // with the bar at 9. The machine keeps running, as an end code is still to come.
            iAspectosGraficos->mostrarMensajeEspera(
                3, mensajePasoConexion(codigo == 301 ? "Mensaje_SopsLectura" : "Mensaje_SopsEscritura"));
            iAspectosGraficos->actualizarBarraProgresoConexion(codigo == 301 ? 6 : 9);
        }
        MessagePump::procesarMensajes();
        reconocer();
    } else if (codigo != 0) {
        // Lowered while the step is handled and raised again at the end, so that a tick delivered
        // during a message does not handle the step a second time.
        actualizarConexion = false;
        bool mostrar = true;
        // The database is asked and the trace written only when the code changes: ticks with steps
        // 12, 12, 13 make two lookups, and the second 12 uses the step kept from the first.
        if (codigo != codigoMaquinaEstadosConexion) {
            pasoActualConexion = consultas ? consultas->obtenerPaso(iddAccion, codigo) : nullptr;
            const int32_t rep = pasoActualConexion ? pasoActualConexion->getIdRepresentacion() : 0;
            trazaPaso(codigo, rep);
            // In a reconnection the user has already been through the steps. Those with
            // representation 1, 3 or 4 are confirmed here, others are only acknowledged, and none
            // is shown when it arrives.
            if (reconexionSistema) {
                reconocer();
                if (rep == 1 || rep == 3 || rep == 4) {
                    if (const TGestionLogPtr log = gestionLog())
                        log->escribirComentarioEspecial(QStringLiteral("VALID"));
                    enviar(kValidPasoConexion);
                }
                actualizarConexion = true;
                mostrar = false;
            }
        }
        if (mostrar) {
            if (pasoActualConexion) {
                // Runs on repeated ticks of the same step too, so the variables in its text are
                // refreshed before it is shown again.
                if (lecturas.medidasVariablesPaso)
                    lecturas.medidasVariablesPaso(pasoActualConexion);
                reconocer();
                if (!reconexionSistema && iConexion)
                    iConexion->mostrarPasoConexion_DATA_COM(pasoActualConexion);
            }
            // A step the database does not describe is traced with representation 0 and not answered.
            actualizarConexion = true;
        }
    }
    // Remembered for the comparison on the next tick, which decides whether a step is new.
    codigoMaquinaEstadosConexion = idPasoConexion;
    return 0;
}

// Counterpart of conexionEstablecida for the overview: it waits for a late error, fixes the
// firmware variant and reads the ECU data, but builds no tree and shows no step. The outcome goes
// to conectadoSistemaOverview.
void TGestionDATA_COM::conexionEstablecidaOverview(int32_t codigo, bool fresco)
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    TGestionDatosSeleccionDATA_COM& datos = datosSeleccionPasoConexion();
    const auto reconocer = [&] {
        if (fresco)
            x.setStepStatus(1);
    };
    bConectandoSistema = false;
    varianteFW = nullptr;
    actualizarConexion = false;
    // The wait lasts the whole tiempoEsperaDiagnosis in slices of 10 ms, and the last reading of
    // the error decides. The reading before the loop covers a waiting time of 0.
    const int64_t inicio = Clock::current()->ms();
    bool error = x.hasError();
    while (Clock::current()->ms() - inicio < tiempoEsperaDiagnosis) {
        MessagePump::esperar(10);
        error = x.hasError();
    }
    // With an error the step is not acknowledged and the system is not marked connected here; the
    // error handling takes over.
    if (error) {
        gestionarError();
    } else {
        // The measurements found are handed to the selection data before the ECU data are read
        // further down.
        datos.setMedidasPresentes(copia(x.getMedidasVCI(), x.getNumeroMedidasVCI()));
        trazaPaso(codigo, 0);
        conectado = true;
        referenciaECUDesconocida = false;
        if (esTipoConFirmware(tipoSistema)) {
            TVarianteDataComPtr v = varianteFirmwareDeLaUnidad();
            if (!v) {
                referenciaECUDesconocida = true;
                v = consultas ? consultas->obtenerVarianteBase() : nullptr;
                // The value 3 means connected with the base variant because the firmware is
                // unknown; 1 means connected with a known variant or a type that needs none.
                conectadoSistemaOverview = 3;
            } else {
                conectadoSistemaOverview = 1;
            }
            usarVarianteFirmware(v);
        } else {
            conectadoSistemaOverview = 1;
        }
        // Must be set before the ECU data are read: obtenerDatosECUConexion uses padreMedidas to
        // add the inherited ones.
        padreMedidas = consultas ? consultas->obtenerReferenciaSistemaPadreMedidas(datos.refSistema) : 0;
        if (lecturas.datosECUConexion)
            listaDatosEcuConexion = lecturas.datosECUConexion(kAccionLecturaDatosEcu);
        reconocer();
    }
}

// Same codes as actualizarPasoConexion, but without the user: steps are confirmed here instead of
// shown, and progress codes are only acknowledged.
int32_t TGestionDATA_COM::actualizarPasoConexionOverview()
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    bool fresco = false;
    leerPaso(idPasoConexion, fresco);
    const auto reconocer = [&] {
        if (fresco)
            x.setStepStatus(1);
    };
    const int32_t codigo = idPasoConexion;
    if (codigo == 255 || codigo == 300 || codigo == 303) {
        // As for an ordinary connection, the end waits after the tick.
        actualizarConexion = false;
        trasTick([this, codigo, fresco] {
            conexionEstablecidaOverview(codigo, fresco);
            codigoMaquinaEstadosConexion = codigo;
        });
    } else if (codigo == 252 || codigo == 251) {
        if (fresco) {
            trazaPaso(codigo, codigo);
            if (codigo == 251 && iConexion)
                iConexion->finalizarConexion();
            reconocer();
        }
        if (codigo == 252)
            bConectandoSistema = false;
        pasoActualConexion = nullptr;
        // Marks the system as not connected, which the overview loop reads as the end of this
        // system.
        conectadoSistemaOverview = 2;
        actualizarConexion = false;
    } else if (codigo == 301 || codigo == 302) {
        reconocer();
    } else if (codigo != 0) {
        actualizarConexion = false;
        // Each new step is acknowledged and, with representation 1, 3 or 4, confirmed once. A step
        // with representation 2, or one missing in the database, gets only the acknowledgement,
        // and repeated ticks send nothing more.
        if (codigo != codigoMaquinaEstadosConexion) {
            pasoActualConexion = consultas ? consultas->obtenerPaso(iddAccion, codigo) : nullptr;
            const int32_t rep = pasoActualConexion ? pasoActualConexion->getIdRepresentacion() : 0;
            trazaPaso(codigo, rep);
            reconocer();
            if (rep == 1 || rep == 3 || rep == 4) {
                if (const TGestionLogPtr log = gestionLog())
                    log->escribirComentarioEspecial(QStringLiteral("VALID"));
                enviar(kValidPasoConexion);
            }
        }
        actualizarConexion = true;
    }
    codigoMaquinaEstadosConexion = idPasoConexion;
    return 0;
}

// Puts the runtime's current variables into the text of the step's label. It returns false, with
// nothing changed, when there is no step, no label or no variables.
bool TGestionDATA_COM::actualizarVariablesPasoConexion(TPasoPtr& paso)
{
    const TEtiquetaDesarrolloPtr etiqueta = paso ? paso->getEtiquetaDesarrollo() : nullptr;
    if (!etiqueta || etiqueta->getNumeroVariables() == 0)
        return false;
    QStringList valoresPaso;
    // Never more than the runtime has slots for: a label with more variables gets only the first
    // KX_COM_VARIABLES_SLOTS.
    const int32_t n = std::min<int32_t>(etiqueta->getNumeroVariables(), KX_COM_VARIABLES_SLOTS);
    for (int32_t i = 0; i < n; ++i) {
        const QString v = gComunicacionXELNIndividual->getVariable(i);
        // The trace gets the escaped text so that a "|" or a line break does not split the record,
        // while the label gets the value as read.
        if (const TGestionLogPtr log = gestionLog())
            log->escribirMedida(("V->" + textoTrazaValor(v)).toLatin1());
        valoresPaso << v;
    }
    // The variables are replaced in the whole text before it is split into fields.
    etiqueta->setTextoEtiquetas(
        TVarianteDataComDAO::separarCampos(TVarianteDataComDAO::sustituirVariables(etiqueta->getTexto(), valoresPaso)));
    return true;
}

// Builds the tree again for a unit already being handled, on the calling thread and with the
// variants known so far; the firmware is not asked for again.
TArbolPtr TGestionDATA_COM::obtenerArbolDinamico()
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    TGestionDatosSeleccionDATA_COM& datos = datosSeleccionPasoConexion();
    trazaPaso(idPasoConexion, 0);
    actualizarConexion = false;
    const std::vector<int32_t> accionesVCI = copia(x.getAccionesVCI(), x.getNumeroAccionesVCI());
    const std::vector<int32_t> medidasVCI = copia(x.getMedidasVCI(), x.getNumeroMedidasVCI());
    const int32_t ref = datos.refSistema;
    std::vector<int32_t> accionesPadre;
    // Refreshed here as well, because the inherited group actions depend on the parent of the
    // current system.
    padreMedidas = consultas ? consultas->obtenerReferenciaSistemaPadreMedidas(ref) : 0;
    if (padreMedidas != 0)
        accionesPadre =
            obtenerAccionesGrupoPresentesAscendentes(padreMedidas, medidasVCI, datos.obtenerAccionesHojaGrupo(ref));
    TArbolPtr arbol = datos.obtenerArbolFinalDinamico(consultas.get(), ref, accionesVCI, medidasVCI, tipoSistema,
                                                      varianteFW, varianteContenido, varianteEdicion, accionesPadre);
    // A null tree is returned without a message. A tree without groups shows error 52 and is still
    // returned, but does not mark the system as connected.
    if (arbol) {
        if (!tieneGrupo(arbol)) {
            if (iErrores)
                iErrores->mostrarError_DATA_COM(52);
        } else {
            if (iAspectosGraficos)
                iAspectosGraficos->reseteoConexion_DATA_COM();
            bConectandoSistema = false;
            conectado = true;
        }
    }
    // Reset whatever the result. Code 0 is not treated as a step, so the next step that arrives
    // counts as new.
    pasoActualConexion = nullptr;
    codigoMaquinaEstadosConexion = 0;
    return arbol;
}

} // namespace korvex
