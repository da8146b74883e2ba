// A physical magnitude (pressure, temperature, ...) with its name in the current language.
#pragma once

#include "foundation/types/Opcion.h"

namespace korvex {

class TMagnitud : public TOpcion {
public:
    TMagnitud(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}
};

using TMagnitudPtr = std::shared_ptr<TMagnitud>;

} // namespace korvex
