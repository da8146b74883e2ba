// The states of a state measurement of a system: every state of every item of that measurement in any
// action of the system, with its text in the current language. Stateless; nil on failure.
#pragma once

#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

class TEstadoDataComDAO {
public:
    // `idMedida`: the measurement id (TDB22.FLD01). A new list of new TEstadoDataCom.
    static TListaPtr getEstadosMedida(int32_t refSistema, int32_t idMedida);
};

} // namespace korvex
