/*
 * Turns the program's requests into the texts the VCI receives and hands them to the communication
 * manager. Requests with a fixed reply code pass through enviar, while action frames go straight
 * to enviarPeticion or to an installed hook. The process requests branch on obtenerEstadoPeticion:
 * with no connection they open one and then send "INIT" or call the hook that does the work, and
 * on an idle connection they go on at once or refuse. Identification, system detection and system
 * connection can also be parked while another request runs, and tickPeticiones repeats them later.
 * Selection, variants and parameters travel between calls in datos_Comunicacion, so a field has to
 * be written there before the frame that reads it is built.
 */
#include "communication/requests/GestionPeticiones.h"

#include "communication/errors/ErrorComunicacion.h"
#include "communication/interface/GestionInterfaz.h"
#include "communication/manager/GestionComunicacion.h"
#include "communication/requests/SeleccionPeticiones.h"
#include "communication/wait/GestionEspera.h"

#include "catalogue/queries/Unit_AccionDAO.h"
#include "catalogue/queries/Unit_VarianteDAO.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"
#include "platform/namedlock/NamedLock.h"

namespace korvex {

namespace {

// A request waits at most this long for another request in progress before it gives up (-2).
constexpr int64_t kLimiteEsperaPeticion = 120000;

// Gives an empty text when there is no configuration instance, so callers can pass the result on
// without a check.
QString mensajePeticiones(const char* clave)
{
    TConfiguracion* hub = TConfiguracion::instancia();
    return hub ? hub->obtenerMensaje(QString::fromLatin1(clave)) : QString();
}

// The width is a minimum: 7 in a field of 4 gives "0007", while 12345 in the same field keeps its
// five digits and makes the frame longer.
QByteArray campo(int64_t valor, int32_t ancho)
{
    return rellenarCeros(QString::number(valor), ancho).toLatin1();
}

namespace sel = seleccion_peticiones;

TSistemaPtr sistemaSeleccionado()
{
    return sel::sistema();
}

void trazaPeticion(TPeticion peticion, const char* estado)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirPeticion(peticion, QString::fromLatin1(estado));
}

void comenzarEspera(int32_t tpoMax, int32_t tipo, const QString& texto)
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->comenzarEspera(tpoMax, 1, tipo, false, texto);
}

// An identification that shows no wait of its own still waits for the VCI's answer to "INIT" only as
// long as the opening wait of a connection (2000 ticks of 40 ms, 80 s): then error 2. No panel.
void acotarIdentificacion()
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion(); e && !e->mostrandoEspera())
        e->cambiarEspera(2000, 2, 2, false);
}

// Finds an action with the code and the parent code of `buscada` anywhere below `nodo`.
bool contieneAccion(const TNodoPtr& nodo, const TAccion& buscada, int32_t profundidad = 0)
{
    // The depth limit bounds the recursion if the tree is damaged or links back to itself.
    // Reaching it counts as not found on that branch.
    if (!nodo || profundidad > 64)
        return false;
    for (int32_t i = 0; i < nodo->countChild(); ++i) {
        const TNodoPtr hijo = nodo->getChild(i);
        if (!hijo)
            continue;
        // Both codes must match, because the code alone would also accept an action that hangs
        // from another parent. A node whose value is not a TAccion is not compared, but its
        // children are still searched below.
        if (auto a = std::dynamic_pointer_cast<TAccion>(hijo->getValue<TObject>()))
            if (a->getCodigo() == buscada.getCodigo() && a->getCodAccionPadre() == buscada.getCodAccionPadre())
                return true;
        if (contieneAccion(hijo, buscada, profundidad + 1))
            return true;
    }
    return false;
}

} // namespace

// The timer callback captures this, which keeps its meaning because the class cannot be copied.
// The manager is held by reference and must outlive this object.
TGestionPeticiones::TGestionPeticiones(TGestionComunicacion& gestion, const QString& proyectoN)
    : gestion_(gestion), timerPeticiones(kIntervaloPeticiones, [this] { tickPeticiones(); }), proyecto(proyectoN)
{
}

// checkEnviar is written first because the VCI's answer can arrive before the write returns, and
// by then the record must already say which reply is expected.
int32_t TGestionPeticiones::enviar(int32_t checkEnviar, const QByteArray& texto)
{
    gestion_.datos_Comunicacion.checkEnviar = checkEnviar;
    return gestion_.enviarPeticion(texto);
}

// The frames still queued are of no use to the request: the queue is emptied before the request goes
// out, so that the VCI's answer, which can reach the queue before the write returns, is never dropped.
int32_t TGestionPeticiones::enviarConColaVacia(int32_t checkEnviar, const QByteArray& texto)
{
    gestion_.borrarBuffer();
    return enviar(checkEnviar, texto);
}

// --- Texts.

QByteArray TGestionPeticiones::tramaAccion(int32_t referencia, const QString& codMux, int32_t codigoAccion,
                                           int32_t codAccionPadre, bool modoDemo)
{
    // Actions 0 (the connection request) and 6 (the deletion of errors) carry parent 0 whatever
    // the caller passes.
    const int32_t padre = (codigoAccion == 0 || codigoAccion == 6) ? 0 : codAccionPadre;
    // Reference 12, multiplexer "3", action 6, parent 40 and no demo mode give "0012", "00003",
    // "0006", "0000" and "0", 18 characters in all. The demo flag must stay last, since
    // reEnviarPetConexionSWITCHOFF overwrites the final character.
    return campo(referencia, 4) + rellenarCeros(codMux, 5).toLatin1() + campo(codigoAccion, 4) + campo(padre, 4) +
           (modoDemo ? "1" : "0");
}

// "ABC" becomes "EDIT03ABC". The length is counted on the QString, which matches the bytes sent
// because Latin-1 uses one byte for each QChar.
QByteArray TGestionPeticiones::textoEDIT(const QString& texto)
{
    return "EDIT" + campo(texto.size(), 2) + texto.toLatin1();
}

QByteArray TGestionPeticiones::textoJDS(const QString& valorElemento)
{
    // With no value, "FFF" stands where the three-digit length would be. The value "125" gives
    // "JDS003125".
    if (valorElemento.isEmpty())
        return "JDSFFF";
    return "JDS" + campo(valorElemento.size(), 3) + valorElemento.toLatin1();
}

QByteArray TGestionPeticiones::textoMDS(const TLista& listaMedidas)
{
    QByteArray texto = "MDS";
    // The order of the list is kept, and elements that are not dynamic measurements are left out.
    // Communication orders 5 and 12 give "MDS005012"; an empty list gives just "MDS".
    for (int32_t i = 0; i < listaMedidas.numElementos(); ++i)
        if (auto m = std::dynamic_pointer_cast<TMedidaDinamica>(listaMedidas.getElemento(i)))
            texto += campo(m->getOrdenComunicacion(), 3);
    return texto;
}

QByteArray TGestionPeticiones::textoVRT(const TVariantePtr& varianteCont, const TVariantePtr& varianteFW)
{
    QByteArray texto = "VRT";
    // The content variant comes first and the firmware variant second, and the text has no other
    // mark to tell them apart.
    for (const TVariantePtr& v : {varianteCont, varianteFW}) {
        if (!v) {
            // A missing variant still fills the 13 characters of the fixed part, ten for the code
            // and three for the address length, so the second variant is found in its place. For
            // comparison, code "25" with addresses "ABCD" gives "0000000025004ABCD".
            texto += "FFF0000000000";
            continue;
        }
        const QString direcciones = v->getCadenaDirecciones();
        texto += rellenarCeros(v->getCodigo(), 10).toLatin1() + campo(direcciones.size(), 3) + direcciones.toLatin1();
    }
    return texto;
}

QByteArray TGestionPeticiones::textoINIT(int32_t tipoInit, const QString& proyectoN, bool hardwareUSD,
                                         const QDateTime& ahora)
{
    QByteArray texto = "INIT" + QByteArray::number(tipoInit);
    if (!hardwareUSD)
        texto += proyectoN.toLatin1();
    // Twelve digits, from day to second, are enciphered as the closing field. The time comes in as
    // an argument, so the caller decides which clock is used.
    const QString fecha = ahora.toString(QStringLiteral("ddMMyyHHmmss"));
    texto += encriptacion().encriptarComunicacion(fecha, kSelectorINIT).toLatin1();
    return texto;
}

// --- Simple requests.

int32_t TGestionPeticiones::validar() { return enviar(2, "VAL"); }
int32_t TGestionPeticiones::cancelar() { return enviar(3, "ESC"); }

int32_t TGestionPeticiones::pararValoresTpoReal()
{
    const int32_t r = enviar(4, "STOP");
    // The pause is made whatever the result of the send. It keeps a request that follows at once,
    // such as the "DESCON" of terminarAccionDiagnosis, a second behind "STOP".
    Clock::current()->sleepMs(kPausaSTOP);
    return r;
}

int32_t TGestionPeticiones::siguienteErrorDiagnosis()
{
    gestion_.datos_Comunicacion.leyendoErrorDiagnosis = true;
    return enviar(5, "NEXT");
}

int32_t TGestionPeticiones::desconectar() { return enviar(6, "DESCON"); }

int32_t TGestionPeticiones::forzarDesconectar()
{
    // With no link open there is nothing to disconnect: the record goes back to its initial state, from
    // which the next identification starts, and nothing is sent.
    if (gestion_.getEstado_Conexion() == comunicacion::NO_CONECTADO) {
        gestion_.terminarConexion(true);
        return -1;
    }
    // An identification under way keeps its state. Any other state becomes ecCONEXION before the
    // disconnection is sent, which plain desconectar does not do.
    if (gestion_.getEstadoCOM() != ecIDENTIFICACION) {
        const QString nombre = QStringLiteral("CONEXIÓN");
        gestion_.setEstadoCOM(ecCONEXION, -1, nombre, nombre, QString());
    }
    return enviar(6, "DESCON");
}

int32_t TGestionPeticiones::cambiarEje() { return enviar(11, "RIGHT"); }

int32_t TGestionPeticiones::inicioOpcInteractiva(int32_t nOpcion)
{
    // Reply codes by option, so option 3 sends "IOPC3" and expects 16. The range check has to come
    // before the table is indexed with nOpcion - 1.
    static constexpr int32_t codigos[] = {7, 9, 16, 18};
    if (nOpcion < 1 || nOpcion > 4)
        return -2;
    return enviarConColaVacia(codigos[nOpcion - 1], "IOPC" + QByteArray::number(nOpcion));
}

int32_t TGestionPeticiones::finOpcInteractiva(int32_t nOpcion)
{
    // Each code is the start code of the same option plus one: option 3 starts with 16 and ends
    // with 17. Both tables must be changed together.
    static constexpr int32_t codigos[] = {8, 10, 17, 19};
    if (nOpcion < 1 || nOpcion > 4)
        return -2;
    return enviarConColaVacia(codigos[nOpcion - 1], "FOPC" + QByteArray::number(nOpcion));
}

int32_t TGestionPeticiones::indicarOpcMenuSeleccion(const QString& nOpcion)
{
    return enviar(15, "OPC" + nOpcion.toLatin1());
}

int32_t TGestionPeticiones::enviarTextoEDIT(const QString& texto)
{
    // The result of this send is dropped, and validar then replaces the expected reply 21 with 2,
    // so the caller learns only how "VAL" went out.
    enviar(21, textoEDIT(texto));
    Clock::current()->sleepMs(kPausaEDIT);
    return validar();
}

int32_t TGestionPeticiones::enviarPetProtocolo() { return enviar(22, "PROTOCOL"); }

int32_t TGestionPeticiones::enviarPeticionObtenerMAC()
{
    // The chip is activated before "BT1" asks for its address.
    gestion_.activarChipBluetooth();
    return enviar(37, "BT1");
}

int32_t TGestionPeticiones::peticionEnvioValorElemento(const QString& valorElemento)
{
    return enviar(44, textoJDS(valorElemento));
}

int32_t TGestionPeticiones::finEOBDSilentMode()
{
    // The request is the same as in desconectar. What differs is the state, set to ecEOBD before
    // sending so that the reply is handled under it.
    gestion_.setEstadoCOM(ecEOBD, -1, QString(), QString(), QString());
    return enviar(6, "DESCON");
}

int32_t TGestionPeticiones::reEnviarPetConexionSWITCHOFF()
{
    // Works on a copy of the last connection frame, so the stored one keeps its demo flag. Setting
    // the last character to '0' asks for the connection without demo mode; the check for an empty
    // frame avoids indexing position -1.
    QByteArray texto = petConexion;
    if (!texto.isEmpty())
        texto[texto.size() - 1] = '0';
    return enviar(48, texto);
}

// --- Connection request.

int32_t TGestionPeticiones::conectarConInterfaz(int32_t tipoInit)
{
    // Stays false when there is no configuration or no device, and the project digits are then
    // included in "INIT".
    bool usd = false;
    if (TConfiguracion* hub = TConfiguracion::instancia())
        if (const TDispositivoPtr d = hub->getDispositivo())
            usd = d->getVersionHardware() == QLatin1String("USD");
    QByteArray texto;
    try {
        texto = textoINIT(tipoInit, proyecto, usd, Clock::current()->now());
    } catch (const std::exception&) {
        return -1; // no cipher front end: no connection request can be built
    }
    return enviar(34, texto);
}

// --- Action requests.

QByteArray TGestionPeticiones::tramaAccionSeleccion(int32_t codigoAccion, int32_t indiceMux)
{
    // Missing data gives a frame of the same shape: no system means reference 0, no selected
    // action means parent 0, and QStringList::value returns an empty code for an index out of
    // range instead of failing.
    const TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    const TSistemaPtr sistema = sistemaSeleccionado();
    const int32_t padre = d.accionSel ? d.accionSel->getCodAccionPadre() : 0;
    return tramaAccion(sistema ? sistema->getReferenciaQuorvin() : 0, d.codMux.value(indiceMux), codigoAccion, padre,
                       d.modoDemo);
}

int32_t TGestionPeticiones::realizarAccion(int32_t codigoAccion)
{
    // Only a connecting, idle or diagnosing link accepts an action. The check comes before any
    // change, so a refused action leaves the cache, the state and the stored connection frame
    // untouched.
    const TEstadoCOM estado = gestion_.getEstadoCOM();
    if (estado != ecCONEXION && estado != ecREPOSO && estado != ecDIAGNOSIS)
        return -2;
    gestion_.liberarCache();
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    if (codigoAccion == 6) {
        gestion_.setEstadoCOM(ecDIAGNOSIS, codigoAccion, mensajePeticiones("Cabecera_BorradoErrores"),
                              QStringLiteral("BORRADO DE ERRORES"), QString());
    } else if (codigoAccion != 0) {
        // The treatment is looked up by codigoAccion, but the id, names and type put in the state
        // come from the selected action. Callers therefore set accionSel before calling, as
        // realizarFuncDiagnosis does.
        const TAccionPtr sel = d.accionSel;
        const int32_t id = sel ? sel->getId() : -1;
        const QString nombreEsp = sel ? seleccion_peticiones::nombreAccionEsp(id) : QString();
        int32_t tratamiento = 0;
        if (TAccionDAO* dao = accionDAO())
            if (const TAccionPtr a = dao->getAccionByCodigo(codigoAccion))
                tratamiento = a->getIdTratamiento();
        // A treatment outside the known ones leaves the state as it is.
        if (tratamiento == 6)
            tratamiento = ecCONSULTAVALORES;
        // The stored treatment number is cast directly to TEstadoCOM, so the range check is what
        // keeps it to real states. Renumbering that enumeration would change the state an action
        // leads to.
        if (tratamiento >= ecCONEXION && tratamiento <= ecINTERACCION)
            gestion_.setEstadoCOM(static_cast<TEstadoCOM>(tratamiento), id, sel ? sel->getNombre() : QString(),
                                  nombreEsp, sel ? QString::number(sel->getIdTipoAccion()) : QString());
    }
    const QByteArray trama = tramaAccionSeleccion(codigoAccion, d.indexcodMux);
    // Kept so that reEnviarPetConexionSWITCHOFF can repeat the connection request later without
    // building it again.
    if (codigoAccion == 0)
        petConexion = trama;
    if (codigoAccion == 6)
        sel::marcarConsultado();
    return gestion_.enviarPeticion(trama);
}

int32_t TGestionPeticiones::enviarPeticionConexion()
{
    // The result is dropped: the caller gets 1 even if the send fails or the state does not allow
    // the action.
    realizarAccion(0);
    return 1;
}

int32_t TGestionPeticiones::realizarFuncDiagnosis()
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    const TAccionPtr func = d.funcDiagnosis;
    const TArbolPtr arbol = sel::acciones();
    // The function asked for in conectar is run only if the selected system's action tree holds
    // it. A missing function or tree counts as not available and leads to the message and the
    // disconnection below.
    if (func && arbol && contieneAccion(arbol->getRoot(), *func)) {
        // Must come before realizarAccion, which takes the id, the names and the parent code from
        // accionSel.
        d.accionSel = func;
        return realizarAccion(func->getCodigo());
    }
    // A wait still on show is ended before the message is written.
    if (gestion_.getPorcentajeConexionSistema())
        if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
            e->terminarCualquierEspera();
    gestionInterfaz().escribirMensajeInformacion(mensajePeticiones("Mensaje_NoDisponibleAD"), false);
    return desconectar();
}

int32_t TGestionPeticiones::terminarAccionDiagnosis()
{
    if (gestion_.getEstadoCOM() != ecDIAGNOSIS)
        return -1;
    gestion_.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
    // A function handed to conectar means that the connection was made for it, so the link is
    // closed with it. Otherwise the connection stays open and idle.
    if (gestion_.datos_Comunicacion.funcDiagnosis) {
        pararValoresTpoReal();
        desconectar();
    }
    return 1;
}

int32_t TGestionPeticiones::peticionAccionesPresentes(const TAccionPtr& accion, const TNodoPtr& nodoAccion)
{
    if (gestion_.getEstadoCOM() != ecREPOSO || gestion_.getProcesoCOM() != pcCOMUNICACIONSISTEMA)
        return -2;
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    gestion_.setEstadoCOM(ecACCIONESPRESENTES, accion ? accion->getId() : -1, accion ? accion->getNombre() : QString(),
                          QString(), QString());
    // tramaAccionSeleccion reads the parent code from accionSel, so the selection has to be stored
    // before the frame is built.
    d.accionSel = accion;
    d.nodoAccion = nodoAccion;
    const QByteArray trama = tramaAccionSeleccion(accion ? accion->getCodigo() : 0, d.indexcodMux);
    // The hook sends the frame and waits for the answer itself. Without a hook nothing is sent,
    // yet the state is already ecACCIONESPRESENTES.
    return servicios_.accionesPresentes ? servicios_.accionesPresentes(trama) : -1;
}

int32_t TGestionPeticiones::enviarPeticionSistPre()
{
    // Sends the same frame as a connection request, but without the state check of realizarAccion
    // and without replacing petConexion.
    return gestion_.enviarPeticion(tramaAccionSeleccion(0, gestion_.datos_Comunicacion.indexcodMux));
}

namespace {
// Reads the code from the current selection, not from the list in the shared record that
// tramaAccionSeleccion uses. An empty list gives an empty code.
QString primerCodMux()
{
    return seleccion_peticiones::codMux().value(0);
}
} // namespace

int32_t TGestionPeticiones::activarEOBDSilentMode()
{
    // The variants are cleared even if the connection then fails to open, so nothing of an earlier
    // ECU remains.
    limpiarVariantes();
    const int32_t r = abrirConexion();
    if (r != 1)
        return r;
    gestion_.setEstadoCOM(ecEOBD, -1, QString(), QString(), QString());
    return conectarConInterfaz(0);
}

int32_t TGestionPeticiones::realizarAccionEOBDSilentMode(int32_t codAccion)
{
    const TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    gestion_.setEstadoCOM(ecEOBD, codAccion, d.accionSel ? d.accionSel->getNombre() : QString(), QString(), QString());
    const QByteArray trama = tramaAccion(sistemaSeleccionado() ? sistemaSeleccionado()->getReferenciaQuorvin() : 0,
                                         primerCodMux(), codAccion, d.accionSel ? d.accionSel->getCodAccionPadre() : 0,
                                         d.modoDemo);
    // The hook runs before the frame is sent, so its preparation is complete when the answer
    // arrives. Action 1028 goes out without it.
    if (codAccion != 1028 && servicios_.comenzarAccionEOBD)
        servicios_.comenzarAccionEOBD();
    return gestion_.enviarPeticion(trama);
}

int32_t TGestionPeticiones::pedirAccionesPresentesEOBDSilentMode(int32_t codigoAccion)
{
    const TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    // Unlike realizarAccionEOBDSilentMode, this records no action name and does not call the start
    // hook.
    gestion_.setEstadoCOM(ecEOBD, codigoAccion, QString(), QString(), QString());
    return gestion_.enviarPeticion(tramaAccion(sistemaSeleccionado() ? sistemaSeleccionado()->getReferenciaQuorvin() : 0,
                                               primerCodMux(), codigoAccion,
                                               d.accionSel ? d.accionSel->getCodAccionPadre() : 0, d.modoDemo));
}

int32_t TGestionPeticiones::enviarPetConexionEOBDSilentMode()
{
    return gestion_.enviarPeticion(tramaAccion(sistemaSeleccionado() ? sistemaSeleccionado()->getReferenciaQuorvin() : 0,
                                               primerCodMux(), 0, 0, gestion_.datos_Comunicacion.modoDemo));
}

// --- Measurement requests.

int32_t TGestionPeticiones::peticionSDM(const TListaPtr& listaMedidas, int32_t modoVisualizacion)
{
    if (gestion_.getEstadoCOM() != ecCONSULTAVALORES)
        gestion_.setEstadoCOM(ecCONSULTAVALORES, -1, QString(), QString(), QString());
    // A direct request replaces a selection that was still waiting for the menu.
    otrasMedidas = false;
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    // Mode 3 gives treatment 8, mode 2 gives 7 and any other mode gives 4.
    d.tratamientoMedidasDinamicas = modoVisualizacion == 3 ? 8 : modoVisualizacion == 2 ? 7 : 4;
    // The caller's list is shared, not copied, so later changes to it also show in the record.
    d.listaMedidasDinamicasSel = listaMedidas;
    return enviar(28, listaMedidas ? textoMDS(*listaMedidas) : QByteArray("MDS"));
}

int32_t TGestionPeticiones::peticionOtrasMedidas(const TListaPtr& listaMedidas)
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    // The caller repeats the call until the VCI is at its menu. Until then each call returns 0 and
    // sends nothing.
    if (gestion_.getEstadoCOM() != ecCONSULTAVALORES || d.checkRecibir != 2) {
        // The VCI is not at its menu: the selection waits for it.
        if (!otrasMedidas) {
            // Only the first waiting call stores its selection; later ones leave it alone. A new
            // list is filled, so elements the caller adds or removes afterwards have no effect on
            // what will be sent.
            otrasMedidas = true;
            auto sel = std::make_shared<TLista>();
            if (listaMedidas)
                for (int32_t i = 0; i < listaMedidas->numElementos(); ++i)
                    sel->setElemento(listaMedidas->getElemento(i));
            d.listaMedidasDinamicasSel = sel;
        }
        return 0;
    }
    otrasMedidas = false;
    if (gestion_.getEstadoCOM() != ecCONSULTAVALORES)
        gestion_.setEstadoCOM(ecCONSULTAVALORES, -1, QString(), QString(), QString());
    // The list sent is the one kept in the record. An empty one is refused with -2 here, whereas
    // peticionSDM would send a bare "MDS".
    if (!d.listaMedidasDinamicasSel || d.listaMedidasDinamicasSel->numElementos() == 0)
        return -2;
    return enviar(28, textoMDS(*d.listaMedidasDinamicasSel));
}

// --- Variants.

int32_t TGestionPeticiones::establecerVarianteContenido(const TVariantePtr& vContenido)
{
    gestion_.datos_Comunicacion.varianteCont = vContenido;
    return 1;
}

int32_t TGestionPeticiones::establecerVarianteFirmware()
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    // With neither an ECU reference nor firmware variants there is nothing to choose: 0 is
    // returned and the state is not touched.
    if (d.referenciaECU.isEmpty() && !seleccion_peticiones::existenVariantesFW())
        return 0;
    if (gestion_.getEstadoCOM() != ecINFOVARIANTES)
        gestion_.setEstadoCOM(ecINFOVARIANTES, -1, QString(), QString(), QString());
    TConfiguracion* hub = TConfiguracion::instancia();
    if (hub && hub->getPuertaTrasera())
        return -2;
    const TSistemaPtr sistema = sistemaSeleccionado();
    const int32_t idSistema = sistema ? sistema->getId() : -1;
    // The variant matching the ECU's reference is preferred. An unknown or empty reference falls
    // back to the system's default; both cases return 1, and -1 means that there is no default
    // either, which textoVRT then sends as a missing variant.
    if (!d.referenciaECU.isEmpty()) {
        if (TVariantePtr v = TVarianteDAO::getVarianteByIdentificacion(d.referenciaECU, idSistema)) {
            d.varianteFW = v;
            return 1;
        }
    }
    d.varianteFW = TVarianteDAO::getVarianteDefecto(idSistema);
    return d.varianteFW ? 1 : -1;
}

int32_t TGestionPeticiones::enviarVariantes(bool mostrarEspera)
{
    // The system overview goes through many of the same steps without showing the connection
    // progress.
    if (gestion_.getProcesoCOM() != pcSYSTEM_OVERVIEW)
        gestionInterfaz().mostrarProgresoConexion(4, mensajePeticiones("Mensaje_ObteniendoDatos"), true);
    if (mostrarEspera)
        if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
            e->reiniciarEspera();
    const TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    return enviar(36, textoVRT(d.varianteCont, d.varianteFW));
}

// --- Process requests.

int32_t TGestionPeticiones::obtenerEstadoPeticion() const
{
    // Tested before the state, so a link that is idle but still owes a reply is reported as 254
    // and not as 1.
    if (gestion_.datos_Comunicacion.peticionEnCurso)
        return kPeticionEnCurso;
    switch (gestion_.getEstadoCOM()) {
    case ecINICIAL:
        return 0;
    case ecREPOSO:
        return 1;
    default:
        return 2;
    }
}

int32_t TGestionPeticiones::aparcar(TPeticion tipo)
{
    // There is a single place for a parked request, so a newer one replaces the older. A timer
    // already running is not restarted, and the wait does not grow with each new request.
    peticion = tipo;
    if (!timerPeticiones.isEnabled())
        timerPeticiones.setEnabled(true);
    return 2;
}

int32_t TGestionPeticiones::abrirConexion(bool mostrarError)
{
    TConfiguracion* hub = TConfiguracion::instancia();
    // Channel 0 is used when there is no configuration. The result is then turned into an error
    // number: -7, for example, reports error 44 and makes this method return -1.
    const int32_t r = gestion_.iniciarConexionThread(hub ? hub->getCanalCOM() : 0);
    if (r == 1)
        return 1;
    int32_t codigo = 0;
    switch (r) {
    case -1:
        codigo = 7;
        break;
    case -2:
        codigo = 25;
        break;
    case -7:
        codigo = 44;
        break;
    case -101:
        codigo = 47;
        break;
    default:
        return 0;
    }
    // A listed failure drops the parked request as well, even in silent use, so the timer does not
    // try again on a connection that cannot be opened.
    terminarPeticiones();
    if (mostrarError)
        gestionarErrorComunicacion(codigo);
    return -1;
}

// Forgets what was learnt about the previous ECU; otherwise the next connection could choose or
// send the variants of another system.
void TGestionPeticiones::limpiarVariantes()
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    d.referenciaECU.clear();
    d.varianteCont.reset();
    d.varianteFW.reset();
    d.ECUDesconocida = false;
}

void TGestionPeticiones::procesoComunicacionSistema()
{
    // With no system selected the process is still set, with false for the connection kind and -1
    // as reference.
    const TSistemaPtr sistema = sel::sistema();
    gestion_.setProcesoCOM(pcCOMUNICACIONSISTEMA, sel::ruta().toLatin1(), sistema ? !sistema->getConexionVieja() : false,
                           sel::idModelo(), sistema ? sistema->getReferencia() : -1);
}

int32_t TGestionPeticiones::identificarDispositivo()
{
    switch (obtenerEstadoPeticion()) {
    case kPeticionEnCurso:
        return aparcar(pIDENTIFICACION);
    case 0: {
        const int32_t r = abrirConexion();
        if (r != 1)
            return r;
        gestion_.setProcesoCOM(pcIDENTIFICACION, QByteArray(), false, -1, -1);
        gestion_.setEstadoCOM(ecIDENTIFICACION, -1, QString(), QString(), QString());
        // estadoInicio records how the request found the link: ecINICIAL when it had to open the
        // connection, ecREPOSO when it used one already idle.
        gestion_.datos_Comunicacion.estadoInicio = ecINICIAL;
        // The wait must be bounded before "INIT" goes out, since conectarConInterfaz returns
        // without waiting for the answer.
        acotarIdentificacion();
        return conectarConInterfaz(0);
    }
    case 1:
        return gestion_.getProcesoCOM() == pcVCI ? 3 : -2;
    default:
        return -2;
    }
}

int32_t TGestionPeticiones::iniciarIdentificacionTest()
{
    // This request is not parked: one already in progress falls into the default case and gives
    // -2.
    switch (obtenerEstadoPeticion()) {
    case 0: {
        if (abrirConexion() != 1)
            return -1;
        gestion_.setProcesoCOM(pcIDENTIFICACION, QByteArray(), false, -1, -1);
        gestion_.setEstadoCOM(ecIDENTIFICACION, -1, QString(), QString(), QString());
        gestion_.datos_Comunicacion.estadoInicio = ecINICIAL;
        return conectarConInterfaz(0);
    }
    case 1:
        return 3;
    default:
        return -2;
    }
}

int32_t TGestionPeticiones::detectarSistemasPresentes(const QStringList& codmux)
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    // Stored before the status is checked, because a parked request keeps its parameters only in
    // the record. When the timer repeats the call it passes this same list back, and the
    // assignment leaves it as it is.
    d.codMux = codmux;
    d.indexcodMux = 0;
    switch (obtenerEstadoPeticion()) {
    case kPeticionEnCurso:
        return aparcar(pDETECCION_SISTEMAS_PRESENTES);
    case 0: {
        const int32_t r = abrirConexion();
        if (r != 1)
            return r;
        gestion_.setProcesoCOM(pcSISTEMASPRESENTES, QByteArray(), false, -1, -1);
        // A new connection starts by identifying the interface. On an idle one, below, that step
        // is skipped and the detection frame goes out at once.
        gestion_.setEstadoCOM(ecIDENTIFICACION, -1, QString(), QString(), QString());
        d.estadoInicio = ecINICIAL;
        acotarIdentificacion();
        return conectarConInterfaz(0);
    }
    case 1:
        gestion_.setProcesoCOM(pcSISTEMASPRESENTES, QByteArray(), false, -1, -1);
        gestion_.setEstadoCOM(ecSISTEMASPRESENTES, -1, QString(), QString(), QString());
        d.estadoInicio = ecREPOSO;
        return enviarPeticionSistPre();
    default:
        return -2;
    }
}

int32_t TGestionPeticiones::conectar(bool diagDirecta, const TAccionPtr& accion, const QStringList& codMux)
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    // The parameters are stored before the status check so that tickPeticiones can call again with
    // them if the request is parked.
    d.checkDiagDirecta = diagDirecta;
    d.funcDiagnosis = accion;
    d.codMux = codMux;
    d.indexcodMux = 0;
    const TSistemaPtr sistema = sistemaSeleccionado();
    const int32_t tipoPIC = servicios_.tipoFicheroPIC && sistema ? servicios_.tipoFicheroPIC(sistema->getId()) : -1;
    // Firmware-file kinds 2 and 3 set the limit to 0; any other kind, including the -1 of a
    // missing hook or system, sets it to 2.
    d.maxError004 = (tipoPIC == 2 || tipoPIC == 3) ? 0 : 2;
    const TGestionInterfaz& ui = gestionInterfaz();
    switch (obtenerEstadoPeticion()) {
    case kPeticionEnCurso:
        return aparcar(pCOMUNICACION_SISTEMA);
    case 0: {
        ui.mostrarProgresoConexion(1, mensajePeticiones("Mensaje_IdentificandoInterface"), true);
        const int32_t r = abrirConexion();
        if (r != 1)
            return r;
        limpiarVariantes();
        procesoComunicacionSistema();
        gestion_.setEstadoCOM(ecIDENTIFICACION, -1, QString(), QString(), QString());
        d.estadoInicio = ecINICIAL;
        comenzarEspera(2000, 2, mensajePeticiones("Mensaje_EsperaConexion"));
        return conectarConInterfaz(0);
    }
    case 1:
        ui.mostrarProgresoConexion(3, mensajePeticiones("Mensaje_Conectando"), true);
        limpiarVariantes();
        procesoComunicacionSistema();
        // This state has to be set before enviarPeticionConexion, because realizarAccion reads it
        // to decide whether the action is allowed.
        gestion_.setEstadoCOM(ecCONEXION, -1, QString(), QString(), QString());
        d.estadoInicio = ecREPOSO;
        comenzarEspera(2000, 2, mensajePeticiones("Mensaje_EsperaConexion"));
        return enviarPeticionConexion();
    default:
        return -2;
    }
}

int32_t TGestionPeticiones::peticionObtenerMAC(bool mostrarEspera)
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    d.mostrarEsperaMAC = mostrarEspera;
    // Cleared first, so an address from an earlier request cannot be taken for the answer to this
    // one.
    d.MAC_VCI.clear();
    switch (obtenerEstadoPeticion()) {
    case 0: {
        const int32_t r = abrirConexion();
        if (r != 1)
            return r;
        gestion_.setProcesoCOM(pcCONFIGURACIONMAC, QByteArray(), false, -1, -1);
        gestion_.setEstadoCOM(ecIDENTIFICACION, -1, QString(), QString(), QString());
        d.estadoInicio = ecINICIAL;
        acotarIdentificacion();
        return conectarConInterfaz(0);
    }
    case 1:
        return gestion_.getProcesoCOM() == pcVCI ? 3 : -2;
    default:
        return -2;
    }
}

int32_t TGestionPeticiones::peticionCargaFicheroPIC(bool silent, const QString& pathFicheroPIC)
{
    const TSistemaPtr sistema = sistemaSeleccionado();
    return peticionCargaFicheroPIC(silent, pathFicheroPIC, sistema ? sistema->getId() : -1);
}

int32_t TGestionPeticiones::peticionCargaFicheroPIC(bool silent, const QString& pathFicheroPIC, int32_t idSistema)
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    // The two early exits come before any wait or connection: 2 when the kind is below 1 or
    // unknown, 3 in demo mode.
    const int32_t tipo = servicios_.tipoFicheroPIC ? servicios_.tipoFicheroPIC(idSistema) : -1;
    if (tipo < 1)
        return 2;
    if (d.modoDemo)
        return 3;
    if (!silent)
        comenzarEspera(-1, 40, mensajePeticiones("Mensaje_EsperaPIC"));
    // Another request in progress: wait for it, keeping the user interface alive, within a bound.
    if (!MessagePump::esperarHasta([&] { return !d.peticionEnCurso; }, kLimiteEsperaPeticion))
        return -2;
    switch (obtenerEstadoPeticion()) {
    case 0: {
        // The result is translated for the caller: -1 becomes -7 and any other failure becomes 0.
        // In silent mode no error is shown.
        const int32_t r = abrirConexion(!silent);
        if (r == -1)
            return -7;
        if (r != 1)
            return 0;
        gestion_.setProcesoCOM(pcFICHEROPIC, QByteArray(), false, -1, -1);
        gestion_.setEstadoCOM(ecFICHEROPIC, -1, QString(), QString(), QString());
        d.estadoInicio = ecINICIAL;
        d.fichero_PIC = pathFicheroPIC;
        // The hook receives true as its second argument only for kind 1.
        const int32_t resultado = servicios_.iniciarPIC ? servicios_.iniciarPIC(silent, tipo == 1) : -1;
        // The connection was opened just for this load, so it is closed once the result is known.
        // On a connection that was already idle, the case below leaves it open.
        gestion_.terminarConexion(false);
        return resultado;
    }
    case 1:
        gestion_.setProcesoCOM(pcFICHEROPIC, QByteArray(), false, -1, -1);
        gestion_.setEstadoCOM(ecFICHEROPIC, -1, QString(), QString(), QString());
        d.estadoInicio = ecREPOSO;
        d.fichero_PIC = pathFicheroPIC;
        return servicios_.iniciarPIC ? servicios_.iniciarPIC(silent, tipo == 1) : -1;
    default:
        return -2;
    }
}

int32_t TGestionPeticiones::obtenerVoltaje(uint8_t& volt1, uint8_t& volt2)
{
    // Without a hook the answer is -1 and both bytes keep the caller's values.
    const auto leer = [&] { return servicios_.obtenerVoltaje ? servicios_.obtenerVoltaje(volt1, volt2) : -1; };
    switch (obtenerEstadoPeticion()) {
    case kPeticionEnCurso:
        return -2;
    case 0: {
        TConfiguracion* hub = TConfiguracion::instancia();
        // Opens the connection directly instead of through abrirConexion, because the return codes
        // differ and a parked request must survive a failed reading.
        const int32_t r = gestion_.iniciarConexionThread(hub ? hub->getCanalCOM() : 0);
        switch (r) {
        case 1: {
            limpiarVariantes();
            gestion_.setProcesoCOM(pcVCI, QByteArray(), false, -1, -1);
            // The hook reads the voltage in the idle state, so a link just opened is set to
            // ecREPOSO first. It is closed again after the reading.
            gestion_.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
            gestion_.datos_Comunicacion.estadoInicio = ecINICIAL;
            const int32_t resultado = leer();
            gestion_.terminarConexion(false);
            return resultado;
        }
        // This failure returns -7 without reporting an error here, while the other listed ones
        // call the central handler.
        case -1:
            return -7;
        case -2:
            gestionarErrorComunicacion(25);
            return -7;
        case -7:
            gestionarErrorComunicacion(44);
            return -44;
        case -101:
            gestionarErrorComunicacion(47);
            return -47;
        default:
            return 0;
        }
    }
    case 1:
        limpiarVariantes();
        return leer();
    default:
        return -2;
    }
}

// --- Other.

int32_t TGestionPeticiones::verificarComunicacion() const
{
    // Turns the internal status into the public answer: 254 becomes -2, and a connection busy with
    // anything else becomes -1.
    switch (obtenerEstadoPeticion()) {
    case kPeticionEnCurso:
        return -2;
    case 0:
        return 0;
    case 1:
        return 1;
    default:
        return -1;
    }
}

int32_t TGestionPeticiones::TryPeticionActivarLQT()
{
    const int32_t estado = obtenerEstadoPeticion();
    if (estado == kPeticionEnCurso || estado == 2)
        return -2;
    // The lock is checked before anything is closed, so the answer 3 leaves the connection as it
    // was.
    if (platform::NamedLock::isHeld(TGestionCanalesCOM::kSemaforoVCI))
        return 3;
    gestion_.setEstadoCOM(ecINICIAL, -1, QString(), QString(), QString());
    gestion_.terminarConexion(false);
    gestionInterfaz().cerrarComunicacion();
    return 1;
}

// Only the timer and the parked type are reset; parameters already stored in the shared record
// stay there.
void TGestionPeticiones::terminarPeticiones()
{
    timerPeticiones.setEnabled(false);
    peticion = pNONE;
}

void TGestionPeticiones::tickPeticiones()
{
    trazaPeticion(peticion, "En Espera");
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    // The timer stays enabled, so the check is repeated at the next interval until the running
    // request is over.
    if (d.peticionEnCurso)
        return;
    // The place is emptied and the timer stopped before the request runs, because the request may
    // park itself again through aparcar. Clearing them afterwards would lose it.
    const TPeticion tipo = peticion;
    peticion = pNONE;
    timerPeticiones.setEnabled(false);
    trazaPeticion(tipo, "Comienzo");
    // The results are dropped, as no caller is waiting for them. The parameters come from the
    // record, where the first call left them.
    switch (tipo) {
    case pIDENTIFICACION:
        identificarDispositivo();
        break;
    case pDETECCION_SISTEMAS_PRESENTES:
        detectarSistemasPresentes(d.codMux);
        break;
    case pCOMUNICACION_SISTEMA:
        conectar(d.checkDiagDirecta, d.funcDiagnosis, d.codMux);
        break;
    default:
        break;
    }
}

} // namespace korvex
