// The connection of one trade name during a system overview run, on the classic road (text requests of
// the classic facade, three tries while no code answers) or on the runtime road (one connection per
// multiplexer code, the outcome through the overview connection state that the window's callbacks move).
#include "screens/overview/frames/systemoverview/Frame_SystemOverview.h"

#include "catalogue/queries/FabricanteSAE.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/manager/GestionComunicacion.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/MessagePump.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioConexion.h"

namespace korvex {

namespace {

// Connects one trade name and hands its outcome back through resultado. conectarSistemaOverview
// picks the road; conectarClasico repeats a single request, while conectarRuntime tries the
// multiplexer codes in turn and lets esperarEstadoConexion wait for the state after each start.
// Both roads reach the communication layers through operaciones, a table of functions that
// delControl fills with the real calls and whose entries are tested before use. tipoTerminado and
// parar are set to true here and never back to false, so the caller has to initialise them.
bool hayMotor()
{
    return TFDiagDATA_COM::instancia() != nullptr;
}

} // namespace

// The engine entries ask hayMotor when they are called, not when the table is built, so the table
// may be made before the engine exists. Without an engine they do nothing or return a fixed value,
// such as state 2 for the connection or -3 for an erase.
TOperacionesOverview TOperacionesOverview::delControl()
{
    TOperacionesOverview o;
    o.codigosMux = [](const TDenominacionComercial& den, int32_t idConector) {
        TGestionSeleccion* s = gestionSeleccion();
        // A missing selection object and a null list both become an empty list, and with no codes
        // the loop of conectarRuntime does not run at all.
        const std::shared_ptr<QStringList> c = s ? s->obtenerCodMuxSystemOverview(den.getModelo(), den.getId(), idConector)
                                                 : nullptr;
        return c ? *c : QStringList();
    };
    o.systemOverviewClasico = [](const TDenominacionComercialPtr& den, const QStringList& codigos, TListaPtr& errores) {
        const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica();
        if (!c)
            return -6;
        // The classic requests need the link to the VCI, which the run's start ends: it is opened again for
        // the classic units (without it the requests would wait for an answer that cannot come). A link
        // that does not open counts as a silent VCI.
        TGestionComunicacion& g = c->gestion();
        TConfiguracion* h = TConfiguracion::instancia();
        // An open link is reused. The -6 returned for a missing configuration or a failed opening
        // is not repeated by conectarClasico, which tries again only on -4, and it sets parar
        // there.
        if (g.getEstado_Conexion() != comunicacion::CONECTADO && (!h || g.iniciarConexion(h->getCanalCOM(), false) != 1))
            return -6;
        // Needed only as an argument of the call; its value is not read afterwards.
        bool varianteContenido = false;
        return c->systemOverview(den, codigos, errores, varianteContenido);
    };
    o.terminarConexionClasica = [] {
        if (const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica())
            c->terminarConexion(false);
    };
    o.configurarCanal = [] {
        TConfiguracion* h = TConfiguracion::instancia();
        // Without a configuration the channel falls back to 0, and without a device the MAC is an
        // empty array.
        if (hayMotor())
            TFDiagDATA_COM::configurarDATA_COM(h ? h->getCanalCOM() : 0,
                                               h && h->getDispositivo() ? h->getDispositivo()->getMAC() : QByteArray());
    };
    o.startTimer = [] {
        if (hayMotor())
            TFDiagDATA_COM::startTimer();
    };
    o.setConectadoOverview = [](int32_t e) {
        if (hayMotor())
            TFDiagDATA_COM::setConectadoOverview(e);
    };
    // Without the engine nothing connects: state 2.
    o.getConectadoOverview = [] { return hayMotor() ? TFDiagDATA_COM::getConectadoOverview() : 2; };
    o.setTiemposEspera = [](int32_t reset, int32_t diag, bool pulso) {
        if (hayMotor())
            TFDiagDATA_COM::setTiemposEspera(reset, diag, pulso);
    };
    o.conectarSistemaByOverview = [](const TDenominacionComercial& den, const QByteArray& codigo) {
        const TSistemaPtr s = den.getSistema();
        // With an engine but no system nothing is started, so the state would stay at the 0 set by
        // conectarRuntime until the wait runs out. conectarSistemaOverview rules this out by
        // checking the system first.
        if (!hayMotor() || !s)
            return;
        const IFormularioConexionPtr c = formularioConexion();
        // The connection form only supplies the callback objects; without it they go in as null
        // and the connection is still requested.
        TFDiagDATA_COM::conectarSistemaByOverview(
            s->getReferencia(), s->getReferenciaReal(), s->getId(), codigo, c ? c->accionesTipoAccion() : nullptr,
            c ? c->iPasoConexion() : nullptr, c ? c->iErrores() : nullptr, c ? c->iAspectosGraficos() : nullptr,
            den.getNombre(), s->getTipoSistemaNuevo(), c ? c->diagnosisFrame() : nullptr, s->getDllIndividual().toLatin1(),
            s->getTipoConexion(), s->getMID().toLatin1(), s->getSA().toLatin1(), -1, s->getCadenaConexion().toLatin1(),
            den.getId(), false);
    };
    o.iniciarSegundaIdentificacion = [](const TDenominacionComercial& den, const QByteArray& codigo, QString& parametro) {
        const TSistemaPtr s = den.getSistema();
        if (!hayMotor() || !s)
            return;
        const IFormularioConexionPtr c = formularioConexion();
        // parametro belongs to conectarRuntime, which hands the same string to
        // establecerSistemaConcreto when state 5 arrives.
        TFDiagDATA_COM::iniciarSegundaIdentificacionSystemOverview(
            codigo, s->getReferencia(), s->getDllIndividual().toLatin1(), s->getMID().toLatin1(), s->getSA().toLatin1(),
            c ? c->iErrores() : nullptr, c ? c->iAspectosGraficos() : nullptr, s->getCadenaConexion(), parametro);
    };
    // accion is passed by reference: conectarRuntime hands in an empty pointer and afterwards
    // decides from the action it gets back whether an erase is possible.
    o.realizarDiagnosisOverview = [](TAccionPtr& accion) -> TListaPtr {
        if (!hayMotor())
            return nullptr;
        const IFormularioConexionPtr c = formularioConexion();
        return TFDiagDATA_COM::realizarDiagnosisOverview(accion, c ? c->iExtraTest() : nullptr);
    };
    o.realizarBorradoErroresOverview = []() -> int8_t {
        return hayMotor() ? TFDiagDATA_COM::realizarBorradoErroresOverview() : int8_t(-3);
    };
    o.desconectarSistemaOverview = [] {
        if (hayMotor())
            TFDiagDATA_COM::desconectarSistemaOverview();
    };
    o.desconectarVCI = [] {
        if (hayMotor())
            TFDiagDATA_COM::desconectarVCI();
    };
    o.conectarVCISystemOverview = [](const QString& ruta) {
        if (!hayMotor())
            return -1;
        const IFormularioConexionPtr c = formularioConexion();
        return TFDiagDATA_COM::conectarVCISystemOverview(ruta, c ? c->iErrores() : nullptr,
                                                         c ? c->iAspectosGraficos() : nullptr);
    };
    return o;
}

// Returns with resultado untouched when there is no trade name or no system, so both roads may use
// the system without testing it. conectarRuntime also calls this method again for the concrete
// trade name found by a second identification, which may then take either road.
void TFrame_SystemOverview::conectarSistemaOverview(TDenominacionComercialPtr den,
                                                    const TDenominacionComercialPtr& representante,
                                                    const QStringList& codigos, TDenComercialOverviewPtr& resultado,
                                                    bool& tipoTerminado, bool& parar)
{
    if (!den || !den->getSistema())
        return;
    if (den->getSistema()->getConexionVieja())
        conectarClasico(den, representante, codigos, resultado, tipoTerminado, parar);
    else
        conectarRuntime(den, representante, codigos, resultado, tipoTerminado, parar);
}

// With a representante the type counts as finished by one identified member: the outcome carries
// the representative instead of den and no faults. Without one it carries den and its fault list.
// If no try gives 1 or 2, resultado stays as the caller passed it.
void TFrame_SystemOverview::conectarClasico(const TDenominacionComercialPtr& den,
                                            const TDenominacionComercialPtr& representante, const QStringList& codigos,
                                            TDenComercialOverviewPtr& resultado, bool& tipoTerminado, bool& parar)
{
    TListaPtr errores;
    int32_t r = -4;
    // r starts at the retry value -4 so that the first try runs. Answers -4, -4, 1 use all three
    // tries and succeed; three times -4 ends without a result and without setting parar; any other
    // value ends the loop at once.
    for (int32_t intentos = 0; r == -4 && intentos < 3 && !paradaPedida(); ++intentos) {
        // Drops whatever an earlier try left, so the list belongs to the last try alone.
        errores.reset();
        r = operaciones.systemOverviewClasico ? operaciones.systemOverviewClasico(den, codigos, errores) : -6;
    }
    // A stop request wins over an answer that has already arrived: the outcome is dropped even
    // when r is 1 or 2.
    if (paradaPedida()) {
        parar = true;
    } else if (r == 1 || r == 2) {
        resultado = std::make_shared<TDenComercialOverview>();
        resultado->esViejo = true;
        if (representante) {
            resultado->ident = 1;
            resultado->denComercial = representante;
            // The parameter that worked for den is copied, since the representative is the one
            // stored in the result.
            representante->setParametroMultiplexorOverview(den->getParametroMultiplexorOverview());
            tipoTerminado = true;
        } else {
            // Answer 2 becomes ident 3, which the grid shows as an unknown reference; answer 1
            // stays identified.
            resultado->ident = r == 2 ? 3 : 1;
            resultado->denComercial = den;
            resultado->errores = errores;
        }
        // Tells the grid to show the system row alone, with neither fault rows nor a message about
        // a missing list.
        resultado->listar = representante != nullptr;
    }
    if (r == -5 || r == -6)
        parar = true;
}

// State 0 means that no outcome has come yet, and any other value ends the wait. The message pump
// runs meanwhile, so the callbacks that move the state can be delivered. After a stop request the
// value may still be 0, which is why conectarRuntime tests paradaPedida before it looks at the
// state.
int32_t TFrame_SystemOverview::esperarEstadoConexion(const TDenominacionComercial& den)
{
    auto estado = [this] { return operaciones.getConectadoOverview ? operaciones.getConectadoOverview() : 2; };
    const bool hecho =
        MessagePump::esperarHasta([&] { return estado() != 0 || paradaPedida(); }, kLimiteConexionMs, kPasoEsperaMs);
    if (hecho || paradaPedida())
        return estado();
    // The state never left 0 within the bound: taken as no connection with this code.
    escribirLog(QStringLiteral("ATTENTION --> System overview: %1 gave no connection state within %2 s; "
                               "taken as not connected")
                    .arg(den.getNombre())
                    .arg(kLimiteConexionMs / 1000));
    return 2;
}

// Tries the codes in order until one connects: with states 2 and then 1, the third of three codes
// is never tried. den is taken by value because establecerSistemaConcreto may put another trade
// name in its place without touching the caller's pointer.
void TFrame_SystemOverview::conectarRuntime(TDenominacionComercialPtr den, const TDenominacionComercialPtr& representante,
                                            const QStringList& codigos, TDenComercialOverviewPtr& resultado,
                                            bool& tipoTerminado, bool& parar)
{
    const TSistemaPtr sistema = den->getSistema();
    for (const QString& codigo : codigos) {
        if (operaciones.configurarCanal)
            operaciones.configurarCanal();
        MessagePump::procesarMensajes();
        if (TVentanaPrincipal* v = ventana())
            v->codigoPasoActual = 0;
        if (operaciones.startTimer)
            operaciones.startTimer();
        // Must come before the connection starts. A 2 left by the previous code would otherwise
        // end the wait at once and be taken as the outcome of this code.
        if (operaciones.setConectadoOverview)
            operaciones.setConectadoOverview(0);
        if (operaciones.setTiemposEspera)
            operaciones.setTiemposEspera(sistema->getTReset(), sistema->getTDiag(), sistema->getPulsoBajo());
        QString parametro;
        // A system with a scan is not connected directly; its second identification reports
        // through the same state and fills parametro.
        if (sistema->getSystemScan()) {
            if (operaciones.iniciarSegundaIdentificacion)
                operaciones.iniciarSegundaIdentificacion(*den, codigo.toLatin1(), parametro);
        } else if (operaciones.conectarSistemaByOverview) {
            operaciones.conectarSistemaByOverview(*den, codigo.toLatin1());
        }
        const int32_t estado = esperarEstadoConexion(*den);
        // Comes before the switch so that a stop ends the run whatever the state says, with the
        // connection closed first.
        if (paradaPedida()) {
            if (operaciones.desconectarSistemaOverview)
                operaciones.desconectarSistemaOverview();
            parar = true;
            return;
        }
        switch (estado) {
        case 1:
        case 3: {
            auto r = std::make_shared<TDenComercialOverview>();
            r->esViejo = false;
            if (representante) {
                r->ident = 1;
                r->denComercial = representante;
                representante->setParametroMultiplexorOverview(codigo);
                tipoTerminado = true;
            } else {
                // The state is kept as the ident: 1 for identified, 3 for a reference that the
                // grid marks as unknown.
                r->ident = estado;
                r->denComercial = den;
                den->setParametroMultiplexorOverview(codigo);
                TAccionPtr accion;
                r->errores = operaciones.realizarDiagnosisOverview ? operaciones.realizarDiagnosisOverview(accion) : nullptr;
                r->accionDiagnosis = accion;
                // The order of these tests fixes the code kept in borrado: -3 when no erase was
                // asked for or the action does not offer one, -4 when no fault list could be read,
                // -5 when the list is empty. Only a list with faults leads to a real erase.
                if (!realizarBorrado || !accion || !accion->getBorrado())
                    r->borrado = -3;
                else if (!r->errores)
                    r->borrado = -4;
                else if (r->errores->vacia())
                    r->borrado = -5;
                else {
                    r->borrado = operaciones.realizarBorradoErroresOverview ? operaciones.realizarBorradoErroresOverview()
                                                                            : int8_t(-3);
                    if (r->borrado == 1 && operaciones.realizarDiagnosisOverview) {
                        // A copy of the pointer is passed, so the second reading cannot replace
                        // the action already stored in accionDiagnosis.
                        TAccionPtr accionAct = accion;
                        r->erroresAct = operaciones.realizarDiagnosisOverview(accionAct);
                    }
                }
            }
            resultado = r;
            // Reading, erasing and reading again all happen before this, while the connection is
            // still open.
            if (operaciones.desconectarSistemaOverview)
                operaciones.desconectarSistemaOverview();
            return;
        }
        case 2:
            // Also reached when the wait ran out, so an attempt that never reported is closed
            // before the next code starts.
            if (operaciones.desconectarSistemaOverview)
                operaciones.desconectarSistemaOverview();
            break;
        case 4:
            parar = true;
            return;
        case 5: {
            // The scan connection is closed first because the concrete system may open one of its
            // own below.
            if (operaciones.desconectarSistemaOverview)
                operaciones.desconectarSistemaOverview();
            if (TGestionSeleccion* s = gestionSeleccion())
                s->establecerSistemaConcreto(den, parametro);
            if (!den)
                break;
            if (den->getIdentificacion() == 1) {
                // The first trade name of the first SAE manufacturer of the concrete system.
                const TListaPtr fabricantes = den->getFabricantes();
                const auto fab = fabricantes && !fabricantes->vacia()
                                     ? std::dynamic_pointer_cast<TFabricanteSAE>(fabricantes->getElemento(0))
                                     : nullptr;
                const TListaPtr dens = fab ? fab->getDenComerciales() : nullptr;
                const auto primera = dens && !dens->vacia()
                                         ? std::dynamic_pointer_cast<TDenominacionComercial>(dens->getElemento(0))
                                         : nullptr;
                // Only a system without a scan is followed, so the nested call makes a direct or
                // classic connection and does not start another second identification.
                if (primera && primera->getSistema() && !primera->getSistema()->getSystemScan())
                    conectarSistemaOverview(primera, representante, codigos, resultado, tipoTerminado, parar);
            } else if (den->getIdentificacion() == 2) {
                auto r = std::make_shared<TDenComercialOverview>();
                // The grid shows ident 5 as a system row with a message in place of faults;
                // nothing was read, so borrado gets -3.
                r->ident = 5;
                r->denComercial = den;
                den->setParametroMultiplexorOverview(codigo);
                r->borrado = -3;
                resultado = r;
            } else if (den->getIdentificacion() == 3) {
                auto r = std::make_shared<TDenComercialOverview>();
                // Shown as a not identified row, and left out of the grid's erase results.
                r->ident = 4;
                r->denComercial = den;
                r->borrado = -3;
                resultado = r;
            }
            // A stop raised inside the nested connection must end this loop too.
            if (parar)
                return;
            break;
        }
        default:
            break;
        }
    }
}

} // namespace korvex
