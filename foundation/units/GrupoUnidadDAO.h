// Unit groups of a magnitude with their units, the configuration's unit first.
#pragma once

#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {
namespace TGrupoUnidadDAO {

// TLista of new TGrupoUnidad, one per group of the magnitude; each holds its units sorted by name with
// the configuration's unit moved to the front. Null when a read fails.
TListaPtr obtenerGruposUnidades(int32_t idMagnitud, int32_t idConfiguracion);

} // namespace TGrupoUnidadDAO
} // namespace korvex
