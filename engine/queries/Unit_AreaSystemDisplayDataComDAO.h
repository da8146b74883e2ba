// The areas of one system-display page, each with the measurement it shows (looked for in the system,
// then in `padreMedidas` and up its chain of measurement parents) or the action it starts. Stateless;
// nil on failure.
#pragma once

#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

class TAreaSystemDisplayDataComDAO {
public:
    static TListaPtr getAreasPagina(int32_t refSistema, int32_t idPagina, int32_t padreMedidas);
};

} // namespace korvex
