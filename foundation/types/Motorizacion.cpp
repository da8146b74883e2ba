/*
 * Builds an engine's display name by appending the text TModelo makes of its start and end years.
 */
#include "foundation/types/Motorizacion.h"

#include "foundation/types/Modelo.h"

namespace korvex {

QString TMotorizacion::getNombreCompleto() const
{
    return nombre_ + TModelo::textoAnos(anoInicio_, anoFin_);
}

} // namespace korvex
