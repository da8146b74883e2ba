/*
 * Asks the selection manager for the chosen system's id, treating a missing manager like an empty
 * selection.
 */
#include "communication/lookups/SistemaSeleccionado.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"

namespace korvex {

int32_t idSistemaSeleccionado()
{
    TGestionSeleccion* seleccion = gestionSeleccion();
    const TSistemaPtr sistema = seleccion ? seleccion->obtenerSeleccion().SistemaSel : nullptr;
    return sistema ? sistema->getId() : 0;
}

} // namespace korvex
