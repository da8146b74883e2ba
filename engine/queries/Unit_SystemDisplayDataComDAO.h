// The system display of an action: its picture pages in page order, each with the areas that show a
// measurement or start an action. Stateless; nil on failure.
#pragma once

#include "engine/entities/SystemDisplay.h"

#include <cstdint>

namespace korvex {

class TSystemDisplayDataComDAO {
public:
    // `padreMedidas`: the system where the areas' measurements are looked for when `refSistema` lacks
    // them (then its measurement parents in turn). A page whose areas fail to read keeps nil areas.
    static TSystemDisplayPtr getSystemDisplay(int32_t refSistema, int32_t idAccion, int32_t padreMedidas);
};

} // namespace korvex
