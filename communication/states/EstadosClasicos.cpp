#include "communication/states/EstadosClasicos.h"

#include "communication/frames/TramasMensajes.h"
#include "communication/states/GestionConexion.h"
#include "communication/states/GestionConsultarValores.h"
#include "communication/states/GestionDiagnosis.h"
#include "communication/states/GestionIdentificacion.h"
#include "communication/states/GestionInteraccion.h"
#include "communication/states/GestionMedirValores.h"
#include "communication/states/GestionReposo.h"

#include <memory>

namespace korvex {

void crearEstadosClasicos(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
{
    gestion.registrarEstado(ecIDENTIFICACION, std::make_shared<TGestionIdentificacion>(gestion, peticiones));
    gestion.registrarEstado(ecREPOSO, std::make_shared<TGestionReposo>(gestion, peticiones));
    gestion.registrarEstado(ecCONEXION, std::make_shared<TGestionConexion>(gestion, peticiones));
    gestion.registrarEstado(ecDIAGNOSIS, std::make_shared<TGestionDiagnosis>(gestion, peticiones));
    gestion.registrarEstado(ecCONSULTAVALORES, std::make_shared<TGestionConsultarValores>(gestion, peticiones));
    gestion.registrarEstado(ecMEDIRVALORES, std::make_shared<TGestionMedirValores>(gestion, peticiones));
    gestion.registrarEstado(ecINTERACCION, std::make_shared<TGestionInteraccion>(gestion, peticiones));
    // The message, value and fault frames work on the manager's own fields and ask for the next fault
    // record through the requests.
    gestion.setTramasMensajes(std::make_shared<TTramasMensajes>(gestion, peticiones));
}

} // namespace korvex
