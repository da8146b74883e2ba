/*
 * Binds the shared value-screen reactions to the interaction screen; during an ECU reset, the
 * start-up message triggers the reset's own connection request.
 */
#include "communication/states/GestionInteraccion.h"

namespace korvex {

TGestionInteraccion::TGestionInteraccion(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
    : TEstadoAccionValores(gestion, peticiones, Pantalla::Interaccion)
{
}

void TGestionInteraccion::tramaDatos()
{
    if (datos().IDENTTrama == QLatin1String("BODY_STARTUP") && gestion_.reseteoECU().estaActivoReseteoECU())
        gestion_.reseteoECU().enviarPetConexion();
}

} // namespace korvex
