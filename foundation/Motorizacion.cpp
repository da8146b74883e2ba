/*
 * Joins the stored name and TModelo's year text, adding no separator.
 */
#include "foundation/Motorizacion.h"

#include "foundation/Modelo.h"

namespace korvex {

QString TMotorizacion::getNombreCompleto() const
{
    return nombre_ + TModelo::textoAnos(anoInicio_, anoFin_);
}

} // namespace korvex
