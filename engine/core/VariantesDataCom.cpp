// Variants of a system: which kinds exist (firmware, content, edition), which content and edition variant
// the runtime is given or the user is asked for, and the connection that follows a variant choice; also
// the identification again after the ignition was switched off during a connection.
#include "engine/core/Unit_GestionDATA_COM.h"

#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/MessagePump.h"

namespace korvex {

namespace {

// Compared with the selection's project version in conectarVarianteContenido, where this one value
// gets the waiting message with a progress bar instead of the plain one.
constexpr int32_t kProyectoProgresoVariantes = 4;
// These three values are matched against getTipo() of a variant. A variant of another type enters
// none of the lists, so it does not influence the kind of system that is worked out.
constexpr int32_t kTipoFirmware = 1;
constexpr int32_t kTipoContenido = 2;
constexpr int32_t kTipoEdicion = 3;
// This code and the next one belong together but are not interchangeable: conectarVarianteFW looks
// for 1597 in the tree of actions, and when it is there asks for the reading with 1595.
constexpr int32_t kAccionDatosEcuVariantes = 1597;
constexpr int32_t kAccionLecturaDatosEcuVariantes = 1595;
// Retries of an identification after a switch-off that the VCI answered with error 006.
constexpr int32_t kReintentosSwitchOff006 = 3;

// Throws instead of returning null, so callers use the reference without a test.
// reconectarTrasSwitchOff turns the exception into -1; identificarVariantes and the two connection
// methods let it through to their caller.
TGestionDatosSeleccionDATA_COM& datosSeleccionVariantes()
{
    TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    if (!s)
        throw EKorvex("The selection data of the session are not started");
    return *s;
}

// Missing settings give an empty text here, not an exception: a message that cannot be looked up
// must not stop a connection.
QString mensajeVariantes(const char* clave)
{
    TConfiguracion* c = TConfiguracion::instancia();
    return c ? c->obtenerMensaje(QString::fromLatin1(clave)) : QString();
}

void comentarioVariantes(const QString& texto)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirComentario(texto);
}

// The runtime's setters take a pointer with an int32_t count, while size() of a byte array can be
// a wider type; the cast is kept in this one place.
int32_t longitud(const QByteArray& b)
{
    return static_cast<int32_t>(b.size());
}

// A null or an empty list gives null. The lambdas that apply a variant accept that null and hand
// empty strings with length 0 to the runtime.
TVarianteDataComPtr primera(const TListaPtr& l)
{
    return l && l->numElementos() > 0 ? l->getElemento<TVarianteDataCom>(0) : nullptr;
}

int32_t cuantas(const TListaPtr& l)
{
    return l ? l->numElementos() : 0;
}

// The vector owns its numbers, so the result stays valid when the source array changes. A null
// pointer or a count of zero or less gives an empty vector, and the pointer is then not read.
std::vector<int32_t> copiaVariantes(const int32_t* datos, int32_t n)
{
    return datos && n > 0 ? std::vector<int32_t>(datos, datos + n) : std::vector<int32_t>();
}

// The first top group of the tree that holds the action code.
bool enAlgunGrupoVariantes(const TArbolPtr& arbol, int32_t codAccion)
{
    // Without a tree or a root the loop condition fails at once and the answer is false, so
    // callers may pass a tree that was not built.
    const TNodoPtr raiz = arbol ? arbol->getRoot() : nullptr;
    for (int32_t i = 0; raiz && i < raiz->countChild(); ++i)
        if (TGestionDatosSeleccionDATA_COM::buscarAccion(raiz->getChild(i), codAccion))
            return true;
    return false;
}

} // namespace

// This setter and the three after it pass pointer, byte count and result straight through to the
// runtime. comprobarTipoVariantes clears a value through them by passing an empty string with
// count 0.
int32_t TGestionDATA_COM::comunicacionSetCodigoVarianteContenido(const char* codigo, int32_t n)
{
    return gComunicacionXELNIndividual->setCodigoVarianteContenido(codigo, n);
}

int32_t TGestionDATA_COM::comunicacionSetCadenaDireccionesContenido(const char* cadena, int32_t n)
{
    return gComunicacionXELNIndividual->setCadenaDireccionesContenido(cadena, n);
}

int32_t TGestionDATA_COM::comunicacionSetCodigoVarianteEdicion(const char* codigo, int32_t n)
{
    return gComunicacionXELNIndividual->setCodigoVarianteEdicion(codigo, n);
}

int32_t TGestionDATA_COM::comunicacionSetCadenaDireccionesEdicion(const char* cadena, int32_t n)
{
    return gComunicacionXELNIndividual->setCadenaDireccionesEdicion(cadena, n);
}

// Result 0 means no content or edition variant has to be handled, which includes a system with
// firmware variants only. Result -1 means variants exist but the system has no base variant.
// Result -2 comes from comprobarTipoVariantes: a content or edition variant was applied, or a
// choice was put to the user. Only -1 and 0 are decided here.
int32_t TGestionDATA_COM::identificarVariantes(int32_t refSistema, IAspectosGraficos_DATA_COMPtr iAspectosGraficosNuevo,
                                               bool switchOff, bool systemOverview)
{
    // The reset comes before the switchOff exit on purpose: after a switch-off the method returns
    // 0 with empty lists, no chosen variant and system type 1, not with the state of the previous
    // system.
    variantesInformacion = false;
    iAspectosGraficos = std::move(iAspectosGraficosNuevo);
    listaVariantesFW = std::make_shared<TLista>();
    const TListaPtr contenido = std::make_shared<TLista>();
    const TListaPtr edicion = std::make_shared<TLista>();
    varianteContenido = nullptr;
    varianteEdicion = nullptr;
    tieneConfigVariantes = false;
    configVariantes.clear();
    tipoSistema = 1;
    if (switchOff)
        return 0;

    TGestionDatosSeleccionDATA_COM& datos = datosSeleccionVariantes();
    const TListaPtr delSistema = datos.obtenerVariantesByRefSistema(refSistema);
    // The overview carries its own trade name; otherwise the one of the selection counts. Without
    // a selection the id is 0.
    const int32_t idDen = systemOverview ? denComercialOverview
                                         : (iSeleccion ? iSeleccion->obtenerIdDenominacionComercial() : 0);
    const TListaPtr delDen = datos.obtenerVariantesDenComercial(idDen, refSistema);
    // One variant with configuration schemes is enough to set the flag, hence the break at the
    // first hit. It is looked for in the system's list, not in the list of the trade name.
    for (int32_t i = 0; i < cuantas(delSistema); ++i) {
        const TVarianteDataComPtr v = delSistema->getElemento<TVarianteDataCom>(i);
        if (v && !v->getIdsConfiguracionEsquema().empty()) {
            tieneConfigVariantes = true;
            break;
        }
    }
    // The lambda below captures f by reference and sets it, so firmware() has to run before f is
    // passed to comprobarTipoVariantes. Called later, f would still be false and the type would be
    // worked out without firmware.
    bool f = false;
    const auto firmware = [&] {
        for (int32_t i = 0; i < cuantas(delSistema); ++i) {
            const TVarianteDataComPtr v = delSistema->getElemento<TVarianteDataCom>(i);
            if (v && v->getTipo() == kTipoFirmware) {
                listaVariantesFW->setElemento(v);
                f = true;
            }
        }
    };
    // Content and edition variants are taken from the trade name's list, firmware variants from
    // the system's list. A trade name can therefore narrow the first two kinds while the firmware
    // list stays that of the whole system.
    if (cuantas(delDen) > 0) {
        if (!datos.tieneVarianteBase(refSistema))
            return -1;
        // c and e become true only together with an added element, so a true flag guarantees at
        // least one entry in its list. comprobarTipoVariantes relies on this when it takes the
        // first one.
        bool c = false;
        bool e = false;
        for (int32_t i = 0; i < delDen->numElementos(); ++i) {
            const TVarianteDataComPtr v = delDen->getElemento<TVarianteDataCom>(i);
            if (v && v->getTipo() == kTipoContenido) {
                contenido->setElemento(v);
                c = true;
            } else if (v && v->getTipo() == kTipoEdicion) {
                edicion->setElemento(v);
                e = true;
            }
        }
        firmware();
        return comprobarTipoVariantes(f, c, e, contenido, edicion, systemOverview);
    }
    // The trade name has no variants of its own here, so only firmware can count: both flags go in
    // as false and both lists are still empty.
    if (cuantas(delSistema) > 0) {
        if (!datos.tieneVarianteBase(refSistema))
            return -1;
        firmware();
        return comprobarTipoVariantes(f, false, false, contenido, edicion, systemOverview);
    }
    return 0;
}

// Chooses between applying a variant directly and asking the user. It returns 0 only when neither
// content nor edition is present; every other path ends with -2, even where
// conectarVarianteContenido was called, whose own result is dropped.
int32_t TGestionDATA_COM::comprobarTipoVariantes(bool f, bool c, bool e, const TListaPtr& listaContenido,
                                                 const TListaPtr& listaEdicion, bool systemOverview)
{
    // The runtime keeps these four strings between calls of this method, so they are emptied
    // before anything is decided; a variant of an earlier system would otherwise stay in force
    // when the new one has none.
    variantesContenidoEdicion = false;
    comunicacionSetCadenaDireccionesContenido("", 0);
    comunicacionSetCodigoVarianteContenido("", 0);
    comunicacionSetCadenaDireccionesEdicion("", 0);
    comunicacionSetCodigoVarianteEdicion("", 0);

    // The address string goes first, then the code.
    const auto aplicarContenido = [this](const TVarianteDataComPtr& v) {
        varianteContenido = v;
        const QByteArray dir = v ? v->getCadenaDirecciones() : QByteArray();
        const QByteArray cod = v ? v->getCodigo() : QByteArray();
        comunicacionSetCadenaDireccionesContenido(dir.constData(), longitud(dir));
        comunicacionSetCodigoVarianteContenido(cod.constData(), longitud(cod));
    };
    // Same order as for the content: member first, then address string, then code. A null variant
    // clears the member and both strings of the runtime.
    const auto aplicarEdicion = [this](const TVarianteDataComPtr& v) {
        varianteEdicion = v;
        const QByteArray dir = v ? v->getCadenaDirecciones() : QByteArray();
        const QByteArray cod = v ? v->getCodigo() : QByteArray();
        comunicacionSetCadenaDireccionesEdicion(dir.constData(), longitud(dir));
        comunicacionSetCodigoVarianteEdicion(cod.constData(), longitud(cod));
    };
    // The list passed on is that of the content variants, or null when only editions exist. The
    // screen decides whether the edition menu is shown or the silent handling is used; without a
    // screen nothing happens.
    const auto menuEdicion = [this](const TListaPtr& lista) {
        if (!iAspectosGraficos)
            return;
        if (iAspectosGraficos->getMenuVariantesEdicion())
            iAspectosGraficos->mostrarMenuVariantesEdicion(lista);
        else
            iAspectosGraficos->gestionarVariantesModoSilencioso(lista);
    };
    // The counts choose between direct use and a menu, and the flags c and e choose the kind. With
    // c true and two entries, for example, nC is 2: the overview takes the first entry, an
    // ordinary connection opens the menu.
    const int32_t nC = cuantas(listaContenido);
    const int32_t nE = cuantas(listaEdicion);

    if (!c && !e) {
        if (f) {
            tipoSistema = 2;
            variantesInformacion = true;
        }
        return 0;
    }
    // The kinds found: 3 content, 4 with firmware; 5 edition, 7 with firmware; 6 content and edition,
    // 8 with firmware.
    tipoSistema = c && e ? (f ? 8 : 6) : c ? (f ? 4 : 3) : (f ? 7 : 5);
    if (f)
        variantesInformacion = true;

    if (c && !e) {
        // An overview does not stop to ask: it takes the first variant, notes in
        // variantesContenidoEdicion that there were others, and does not start the connection
        // here.
        if (systemOverview) {
            aplicarContenido(primera(listaContenido));
            if (nC >= 2)
                variantesContenidoEdicion = true;
        } else if (nC > 1) {
            if (iAspectosGraficos)
                iAspectosGraficos->mostrarMenuVariantes(listaContenido, false);
        } else {
            // Exactly one content variant leaves nothing to choose, so it is given to the runtime
            // and the connection follows at once. The variant has to be applied first, because the
            // connection works with what the runtime holds.
            aplicarContenido(primera(listaContenido));
            conectarVarianteContenido();
        }
    } else if (!c && e) {
        if (systemOverview) {
            aplicarEdicion(primera(listaEdicion));
            if (nE >= 2)
                variantesContenidoEdicion = true;
        } else if (nE < 2) {
            // An edition alone goes through the same connection method as a content variant; that
            // method looks at the VCI identification and not at the kind of variant.
            aplicarEdicion(primera(listaEdicion));
            conectarVarianteContenido();
        } else {
            menuEdicion(nullptr);
        }
    } else {
        if (systemOverview) {
            aplicarEdicion(primera(listaEdicion));
            aplicarContenido(primera(listaContenido));
            if (nC >= 2 || nE >= 2)
                variantesContenidoEdicion = true;
        } else if (nE > 1) {
            // With several editions the edition is asked for first, and the content list travels
            // along with the menu. Nothing is applied at this point, not even a single content
            // variant.
            menuEdicion(listaContenido);
        } else {
            // A single edition is applied before the content is looked at. With nE 1 and nC 3 the
            // runtime holds the edition already when the content menu opens, and no connection is
            // started here; with nC 1 both are applied and the connection starts.
            aplicarEdicion(primera(listaEdicion));
            if (nC > 1) {
                if (iAspectosGraficos)
                    iAspectosGraficos->mostrarMenuVariantes(listaContenido, false);
            } else {
                aplicarContenido(primera(listaContenido));
                conectarVarianteContenido();
            }
        }
    }
    return -2;
}

// Does not identify anything itself: it acts on the value an earlier identification left in
// identificacionVCI. Only 0 starts a connection. The failures it shows give -1, apart from -6,
// which shows error 23 and still gives 0.
int32_t TGestionDATA_COM::conectarVarianteContenido()
{
    // A waiting message that is already up is left alone, so its text and progress are not
    // overwritten. Pending window messages are handled right after showing it, before the
    // connection work begins.
    if (iAspectosGraficos && !iAspectosGraficos->estaMostradoMensajeEspera_DATA_COM()) {
        if (iSeleccion && iSeleccion->getVersionProyecto() == kProyectoProgresoVariantes) {
            iAspectosGraficos->mostrarMensajeEspera(3, mensajeVariantes("Mensaje_Conectando"));
            MessagePump::procesarMensajes();
            iAspectosGraficos->actualizarBarraProgresoConexion(3);
        } else {
            iAspectosGraficos->mostrarMensajeEspera(1, mensajeVariantes("Mensaje_Espera"));
            MessagePump::procesarMensajes();
        }
    }
    // The runtime's error is cleared before the message is shown, so the condition just reported
    // does not remain set for whoever tests for errors next.
    const auto mostrar = [this](int32_t codigo, int32_t resultado) {
        clearError();
        if (iErrores)
            iErrores->mostrarErrorVCI_DATA_COM(codigo);
        return resultado;
    };
    switch (identificacionVCI) {
    case 0: {
        clearError();
        // The mux code has to be with the runtime before the system connection is launched, and it
        // is logged so that the log shows which one was in use.
        const QByteArray codigo = codigoMuxActual();
        gComunicacionXELNIndividual->setMux(codigo);
        comentarioVariantes(QStringLiteral("COMANDO MX = ") + QString::fromLatin1(codigo));
        lanzarConexionSistema(datosSeleccionVariantes().refSistema, accionFuncionEspecial, acciones);
        return 0;
    }
    case -1:
    case -2:
    case -3:
    case -4:
        return mostrar(7, -1);
    case -99:
        return mostrar(6, -1);
    case -98:
        return mostrar(47, -1);
    case -100:
        return mostrar(25, -1);
    case -107:
        return mostrar(44, -1);
    case -6:
        return mostrar(23, 0);
    // A value outside the listed ones shows no message and reports 0, the same result as a
    // launched connection; the caller cannot tell the two apart by the result.
    default:
        return 0;
    }
}

// Passes the firmware variant to the runtime, builds the tree of actions the unit supports and
// then shows it or runs the one special function asked for. The result is 0 on every path; the
// outcome is in conectado and in the messages shown.
int32_t TGestionDATA_COM::conectarVarianteFW()
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    TGestionDatosSeleccionDATA_COM& datos = datosSeleccionVariantes();
    // Without a firmware variant both strings are empty and go to the runtime with length 0, which
    // replaces the values of an earlier variant.
    const QByteArray cod = varianteFW ? varianteFW->getCodigo() : QByteArray();
    const QByteArray dir = varianteFW ? varianteFW->getCadenaDirecciones() : QByteArray();
    x.setCodigoVarianteFirmware(cod.constData(), longitud(cod));
    x.setCadenaDireccionesFirmware(dir.constData(), longitud(dir));

    // Actions and measurements are copied on this thread, before the worker starts, so the worker
    // does not read the runtime's own arrays.
    const std::vector<int32_t> accionesVCI = copiaVariantes(x.getAccionesVCI(), x.getNumeroAccionesVCI());
    const std::vector<int32_t> medidasVCI = copiaVariantes(x.getMedidasVCI(), x.getNumeroMedidasVCI());
    const int32_t ref = datos.refSistema;
    // A reference of 0 means there is no parent for the measurements; accionesPadre then stays
    // empty and the tree is built without it.
    padreMedidas = datos.obtenerReferenciaSistemaPadreMedidas(ref);
    std::vector<int32_t> accionesPadre;
    if (padreMedidas != 0)
        accionesPadre =
            obtenerAccionesGrupoPresentesAscendentes(padreMedidas, medidasVCI, datos.obtenerAccionesHojaGrupo(ref));

    // The tree on a worker, from copies; a worker that fails ends the wait with no tree.
    IConsultasSesion_DATA_COMPtr c = consultas;
    // The worker reaches the selection data through this bare pointer, so that object has to
    // outlive the run. The other inputs are captured by value, which keeps the members of this
    // class out of the worker.
    TGestionDatosSeleccionDATA_COM* pd = &datos;
    const int32_t tipo = tipoSistema;
    const TVarianteDataComPtr fwV = varianteFW, contV = varianteContenido, edV = varianteEdicion;
    TArbolPtr arbol;
    try {
        arbol = hilos_.ejecutar([pd, c, ref, accionesVCI, medidasVCI, tipo, fwV, contV, edV, accionesPadre] {
            return pd->obtenerArbolFinal(c.get(), ref, accionesVCI, medidasVCI, tipo, fwV, contV, edV,
                                         accionesPadre);
        });
    } catch (...) {
        arbol = nullptr;
    }

    // No tree, no root and a root without children are treated alike: there is nothing to offer,
    // and error 52 is shown.
    if (!arbol || !arbol->getRoot() || arbol->getRoot()->countChild() == 0) {
        if (iErrores)
            iErrores->mostrarError_DATA_COM(52);
        return 0;
    }
    bool desconectado = false;
    // The value -1 stands for an ordinary connection, which shows the whole tree. Another value is
    // the action code of a special function, which is run only if a top group of the tree contains
    // it.
    if (accionFuncionEspecial == -1) {
        // The list is renewed first, so it is empty and not null when the tree lacks the action or
        // no reading function is set.
        listaDatosEcuConexion = std::make_shared<TLista>();
        if (enAlgunGrupoVariantes(arbol, kAccionDatosEcuVariantes) && lecturas.datosECUConexion)
            listaDatosEcuConexion = lecturas.datosECUConexion(kAccionLecturaDatosEcuVariantes);
        if (acciones)
            acciones->mostrarArbolAcciones(arbol);
    } else if (enAlgunGrupoVariantes(arbol, accionFuncionEspecial)) {
        realizarAccionFuncionesEspeciales(accionFuncionEspecial);
    } else {
        // The requested function is not in this unit's tree: the user is told and the system is
        // disconnected again. The local flag keeps the closing lines from marking the system as
        // connected.
        actualizarPasos = false;
        if (iAspectosGraficos)
            iAspectosGraficos->mostrarMensajeInformacion_DATA_COM(mensajeVariantes("Mensaje_NoDisponibleAD"));
        desconectarSistema(acciones, true, true);
        desconectado = true;
    }
    if (iAspectosGraficos)
        iAspectosGraficos->reseteoConexion_DATA_COM();
    // End of the connection's step sequence: no step remains current and the state number returns
    // to 0. The display was reset just before, whichever branch was taken.
    bConectandoSistema = false;
    pasoActualConexion = nullptr;
    codigoMaquinaEstadosConexion = 0;
    conectado = !desconectado;
    return 0;
}

// Returns 1 when the unit was identified again and the connection string was accepted, 0 for an
// identification value that is not listed, and -1 for a reported failure, exhausted rounds or an
// exception.
int32_t TGestionDATA_COM::reconectarTrasSwitchOff()
{
    try {
        // Rounds of a VCI that does not answer are bounded: each shows error 17 and the last ends with -1.
        int32_t rondas = 0;
        for (;;) {
            clearError();
            if (iAspectosGraficos && !iAspectosGraficos->estaMostradoMensajeEspera_DATA_COM()) {
                iAspectosGraficos->mostrarMensajeEspera(1, mensajeVariantes("Mensaje_Conectando"));
                MessagePump::procesarMensajes();
            }
            // Each round identifies afresh. The continue statements inside the switch go on with
            // the enclosing loop, so a repeated round starts again with cleared errors and, if
            // needed, the waiting message.
            identificacionVCI = identificarVCI(datosSeleccionVariantes().refSistema, true);
            switch (identificacionVCI) {
            case 0: {
                clearError();
                const QByteArray codigo = codigoMuxActual();
                gComunicacionXELNIndividual->setMux(codigo);
                comentarioVariantes(QStringLiteral("COMANDO MX = ") + QString::fromLatin1(codigo));
                int32_t s = 0;
                // The decision rests on the returned error code, where non-zero means failure; the
                // value placed in s is not used afterwards.
                if (const int32_t error = enviarCadenaSistema(cadenaConexion, s)) {
                    if (iErrores)
                        iErrores->mostrarErrorVCI_DATA_COM(error);
                    return -1;
                }
                return 1;
            }
            case -1:
            case -2:
            case -3:
            case -4:
            case -98:
                clearError();
                if (iErrores)
                    iErrores->mostrarError_DATA_COM(17);
                // The counter is raised before the comparison, so the round that reaches
                // kRondasSwitchOff is the last and has shown its error 17 already. It is local and
                // starts at 0 with each call.
                if (++rondas >= kRondasSwitchOff)
                    return -1;
                continue;
            case -99:
                clearError();
                // This counter is a member and is not reset in this method, so retries add up over
                // calls as long as nothing else resets it. Starting from 0, three answers of -99
                // are logged as retries 1, 2 and 3, and the fourth shows error 6 and ends with -1.
                if (reintentosSwitchOff < kReintentosSwitchOff006) {
                    ++reintentosSwitchOff;
                    comentarioVariantes(QStringLiteral("Reintento Conexión ") + QString::number(reintentosSwitchOff) +
                               QStringLiteral(" tras error 006"));
                    continue;
                }
                if (iErrores)
                    iErrores->mostrarError_DATA_COM(6);
                return -1;
            case -6:
                clearError();
                if (iErrores)
                    iErrores->mostrarError_DATA_COM(23);
                return -1;
            case -100:
                clearError();
                if (iErrores)
                    iErrores->mostrarError_DATA_COM(25);
                return -1;
            default:
                return 0;
            }
        }
    } catch (...) {
        // Exceptions, such as the one for selection data that are not started, end here as -1, so
        // the caller only has to look at the result.
        return -1;
    }
}

} // namespace korvex
