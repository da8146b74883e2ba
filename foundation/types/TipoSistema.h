// A system type.
#pragma once

#include "foundation/types/Opcion.h"

namespace korvex {

// Adds no data of its own; being a separate class lets typed list and node access tell it from
// other TOpcion objects.
class TTipoSistema : public TOpcion {
public:
    TTipoSistema(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

private:
};

using TTipoSistemaPtr = std::shared_ptr<TTipoSistema>;

} // namespace korvex
