// Reads of physical magnitudes (TDB148) with their names in a language (TDB60).
#pragma once

#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {
namespace TMagnitudDAO {

// Magnitudes with a unit that is the source of a conversion; null when the read fails.
TListaPtr obtenerMagnitudesConversion(int32_t idIdioma);
// Magnitudes of the units of a list of live values (TMedidaDinamica); null when the list is empty, a
// live value has no unit, or the read fails.
TListaPtr obtenerMagnitudesMedidas(const TLista* listaMedidas, int32_t idIdioma);
// Magnitudes with a unit in some unit group; null when the read fails.
TListaPtr obtenerMagnitudesGrupos(int32_t idIdioma);

} // namespace TMagnitudDAO
} // namespace korvex
