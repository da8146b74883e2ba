/*
 * Builds the identification, idle and connection state objects and registers each with the manager
 * under its state code. All three are given the same manager and request builder, so they work on
 * one shared communication record.
 */
#include "communication/states/EstadosClasicos.h"

#include "communication/states/GestionConexion.h"
#include "communication/states/GestionIdentificacion.h"
#include "communication/states/GestionReposo.h"

#include <memory>

namespace korvex {

void crearEstadosClasicos(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
{
    gestion.registrarEstado(ecIDENTIFICACION, std::make_shared<TGestionIdentificacion>(gestion, peticiones));
    gestion.registrarEstado(ecREPOSO, std::make_shared<TGestionReposo>(gestion, peticiones));
    gestion.registrarEstado(ecCONEXION, std::make_shared<TGestionConexion>(gestion, peticiones));
}

} // namespace korvex
