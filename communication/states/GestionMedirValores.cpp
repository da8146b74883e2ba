/*
 * Binds the shared value-screen reactions to the measurement screen; a text frame ends waits and
 * action before its label 0 is shown.
 */
#include "communication/states/GestionMedirValores.h"

#include "communication/interface/GestionInterfaz.h"

namespace korvex {

TGestionMedirValores::TGestionMedirValores(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
    : TEstadoAccionValores(gestion, peticiones, Pantalla::MedirValores)
{
}

void TGestionMedirValores::tramaTexto()
{
    terminarEsperas();
    finAccion(true);
    gestionInterfaz().cargarMedirValores3(etiqueta0ConSalto());
}

} // namespace korvex
