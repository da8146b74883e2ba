/*
 * Keeps a selection manager installed for as long as the guard lives; the destructor leaves none,
 * rather than an earlier one.
 */
#include "SeleccionPrueba.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"

namespace korvex::test {

SeleccionPrueba::SeleccionPrueba()
{
    iniciarGestionSeleccion(10);
}

SeleccionPrueba::~SeleccionPrueba()
{
    establecerGestionSeleccion(nullptr);
}

void SeleccionPrueba::seleccionarSistema(const TSistemaPtr& sistema)
{
    gestionSeleccion()->seleccionarSistema(sistema, false);
}

} // namespace korvex::test
