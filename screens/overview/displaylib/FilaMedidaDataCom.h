// The texts of one value-grid row of a runtime measurement, shared by the live-values grid and the
// measured-values grid below a graph or instruments page.
#pragma once

#include "engine/entities/MedidaDataCom.h"

namespace korvex {

class TAdvObjetoGrid;

namespace displaylib {

// Columns: 0 the name; 2 the value text, with a blank and the display unit's name for a number, "---", a
// time or a ratio (those two only without exception values), the text alone for a state; 3 and 4 the
// display range in the display unit (lower rounded down, upper up), "n/a" for a state or without bounds;
// 5 the value text; 6 the unit's name where 2 shows it. "-----" at 2 when the value cannot be read.
// Columns the row does not have are left out.
void actualizarFilaMedida_DATA_COM(TAdvObjetoGrid& fila, const TMedidaDataCom& medida);

} // namespace displaylib
} // namespace korvex
