// The id of the system the user selected (SistemaSel of the selection manager); 0 when there is none.
#pragma once

#include <cstdint>

namespace korvex {

int32_t idSistemaSeleccionado();

} // namespace korvex
