// A model family.
#pragma once

#include "foundation/types/Opcion.h"

namespace korvex {

// Adds no state to TOpcion; the separate class lets TLista's typed getElemento tell a family from
// other options.
class TFamiliaModelo : public TOpcion {
public:
    TFamiliaModelo(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

private:
};

using TFamiliaModeloPtr = std::shared_ptr<TFamiliaModelo>;

} // namespace korvex
