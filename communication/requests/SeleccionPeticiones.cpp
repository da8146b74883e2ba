/*
 * The functions fetch the current TGestionSeleccion afresh on each call and forward one question
 * to it, so nothing is cached and two consecutive answers may describe different selections.
 */
#include "communication/requests/SeleccionPeticiones.h"

#include "catalogue/selection/SistemaPresente.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"

namespace korvex::seleccion_peticiones {

TSistemaPtr sistema()
{
    TGestionSeleccion* s = gestionSeleccion();
    return s ? s->obtenerSeleccion().SistemaSel : nullptr;
}

int32_t idModelo()
{
    TGestionSeleccion* s = gestionSeleccion();
    // The -1 result covers both cases, no manager and no selected model.
    const TModeloPtr m = s ? s->obtenerSeleccion().ModeloSel : nullptr;
    return m ? m->getId() : -1;
}

QString ruta()
{
    TGestionSeleccion* s = gestionSeleccion();
    return s ? s->getRuta() : QString();
}

QString nombreAccionEsp(int32_t idAccion)
{
    TGestionSeleccion* s = gestionSeleccion();
    return s ? s->obtenerNombreAccionEsp(idAccion) : QString();
}

bool existenVariantesFW()
{
    TGestionSeleccion* s = gestionSeleccion();
    return s && s->existenVariantesFW();
}

QStringList codMux()
{
    TGestionSeleccion* s = gestionSeleccion();
    return s ? s->obtenerCodMux() : QStringList();
}

TArbolPtr acciones()
{
    TGestionSeleccion* s = gestionSeleccion();
    return s ? s->obtenerAcciones() : nullptr;
}

void marcarConsultado()
{
    // The cast gives null for an empty pointer and for a system of another class alike, so this
    // one test covers no manager, no selection and a system that is not present.
    if (auto presente = std::dynamic_pointer_cast<TSistemaPresente>(sistema()))
        presente->setConsultado(true);
}

} // namespace korvex::seleccion_peticiones
