// The texts of one value-grid row that shows a runtime measurement, the one routine of the live-values
// screen, its steps and the graph pages' measured-values grid: 0 the name, 2 the value as shown (with the
// display unit for a number, "---", a time or a ratio), 3 and 4 the display range in whole numbers or
// "n/a", 5 the value alone, 6 the unit's name. The display text is the caller's, each screen having its
// own rule for it; columns a row does not have are left out.
#pragma once

#include "controls/grids/Unit_AdvListGrid.h"
#include "engine/entities/MedidaDataCom.h"

#include <QString>

namespace korvex::displaylib {

// Writes the row's texts from `medida` with `textoVisualizacion` as its display text; a row without a
// measurement shows "-----" as name and value and "n/a" as bounds. A text that cannot be built is shown as
// "-----" (name, value) or "n/a" (bounds); the other texts are still written.
void actualizarFilaMedida_DATA_COM(TAdvObjetoGrid& fila, const TMedidaDataCom* medida,
                                   const QString& textoVisualizacion);

// Whether a value text takes the unit's name after it: a number, "---", or for a measurement without
// exception values a text with ":" or "/".
bool valorConUnidad(const QString& texto, bool tieneExcepciones);

} // namespace korvex::displaylib
