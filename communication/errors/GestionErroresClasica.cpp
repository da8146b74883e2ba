/*
 * Forwards each service the central error handler needs from the communication side to whichever
 * communication facade is installed when the call is made. No facade pointer is kept here, so the
 * handler can outlive one facade and go on with the next. Without a facade, commands do nothing
 * and queries answer with a neutral value chosen in the query itself.
 */
#include "communication/errors/GestionErroresClasica.h"

#include "communication/facade/FComunicacion.h"

namespace korvex {

namespace {

// Runs f on the installed facade, or skips it when there is none. Queries therefore set their
// fallback result before calling it and let f overwrite it.
template <class F> void conFacade(F&& f)
{
    // The local pointer is a copy, so the facade stays alive until f returns even if it is
    // uninstalled meanwhile.
    if (const comunicacion::TFComunicacionPtr facade = comunicacion::fComunicacionClasica())
        f(*facade);
}

} // namespace

void TComunicacionErroresFacade::terminarConexion(bool reintentar)
{
    // The facade reads this flag as estadoInicial: with true it also clears the request in
    // progress and ends the pending requests.
    conFacade([&](comunicacion::TFComunicacion& f) { f.terminarConexion(reintentar); });
}

void TComunicacionErroresFacade::eliminarPeticionEnCurso()
{
    conFacade([](comunicacion::TFComunicacion& f) { f.eliminarPeticionEnCurso(); });
}

void TComunicacionErroresFacade::terminarReseteoECU()
{
    conFacade([](comunicacion::TFComunicacion& f) { f.terminarReseteoECU(); });
}

void TComunicacionErroresFacade::pararValoresTpoReal()
{
    conFacade([](comunicacion::TFComunicacion& f) { f.pararValoresTpoReal(); });
}

bool TComunicacionErroresFacade::enlaceConectado()
{
    // No facade counts as no link, unlike the interface's default answer of true.
    bool conectado = false;
    conFacade([&](comunicacion::TFComunicacion& f) {
        conectado = f.gestion().getEstado_Conexion() == comunicacion::CONECTADO;
    });
    return conectado;
}

void TComunicacionErroresFacade::validar()
{
    conFacade([](comunicacion::TFComunicacion& f) { f.validar(); });
}

void TComunicacionErroresFacade::resetearEnvio()
{
    conFacade([](comunicacion::TFComunicacion& f) { f.resetearEnvio(); });
}

void TComunicacionErroresFacade::setEstadoCOM(TEstadoCOM estado, int32_t idAccion, const QString& nombreAccion,
                                              const QString& nombreAccionSPA)
{
    conFacade([&](comunicacion::TFComunicacion& f) { f.setEstadoCOM(estado, idAccion, nombreAccion, nombreAccionSPA); });
}

TProcesoCOM TComunicacionErroresFacade::getProcesoCOM()
{
    // pcNULO is the answer when no facade is installed.
    TProcesoCOM p = pcNULO;
    conFacade([&](comunicacion::TFComunicacion& f) { p = f.getProcesoCOM(); });
    return p;
}

bool TComunicacionErroresFacade::estaActivoReseteoECU()
{
    bool activo = false;
    conFacade([&](comunicacion::TFComunicacion& f) { activo = f.estaActivoReseteoECU(); });
    return activo;
}

int32_t TComunicacionErroresFacade::getContSWITCH_ON()
{
    int32_t n = 0;
    conFacade([&](comunicacion::TFComunicacion& f) { n = f.getContSWITCH_ON(); });
    return n;
}

void TComunicacionErroresFacade::confirmarSWITCH_ON()
{
    // A time-out of an action's end during an ECU reset confirms the switch-on again; its answer is the
    // screen's business, not the handler's.
    conFacade([](comunicacion::TFComunicacion& f) { f.confirmarSWITCH_ON(); });
}

int32_t TComunicacionErroresFacade::getNumEtiquetas()
{
    int32_t n = 0;
    conFacade([&](comunicacion::TFComunicacion& f) { n = f.getNumEtiquetas(); });
    return n;
}

QString TComunicacionErroresFacade::getEtiqueta(int32_t indice)
{
    // The label stays empty both without a facade and for an index outside the label list, which
    // the facade checks itself.
    QString e;
    conFacade([&](comunicacion::TFComunicacion& f) { e = f.getEtiqueta(indice); });
    return e;
}

} // namespace korvex
