/*
 * Trims trailing punctuation from a measurement's name before storing it; letter case is left for
 * the getter to change.
 */
#include "engine/entities/MedidaDataCom.h"

namespace korvex {

void TMedidaDataCom::setNombre(const QString& nombre)
{
    QString n = nombre;
    if (n.endsWith(QLatin1Char(':')))
        n.chop(1);
    // Tested after the colon, so "Temp.:" becomes "Temp" but "Temp:." keeps its colon.
    if (n.endsWith(QLatin1Char('.')))
        n.chop(1);
    nombre_ = n;
}

} // namespace korvex
