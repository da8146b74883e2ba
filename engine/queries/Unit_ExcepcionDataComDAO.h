// The exception values of a measurement of a system (values shown as a text instead of a number).
// Stateless; nil on failure.
#pragma once

#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

class TExcepcionDataComDAO {
public:
    // `idMedida`: the measurement id (TDB22.FLD01). A new list of new TExcepcionDataCom.
    static TListaPtr getExcepcionesMedida(int32_t refSistema, int32_t idMedida);
};

} // namespace korvex
