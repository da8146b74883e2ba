/*
 * Cross-casts the report manager in use; null when it lacks the interface.
 */
#include "reports/services/InformeGrafica.h"

#include "foundation/records/GestionInforme.h"

namespace korvex {

IInformeGrafica* informeGrafica()
{
    return dynamic_cast<IInformeGrafica*>(&TGestionInforme::instancia());
}

} // namespace korvex
