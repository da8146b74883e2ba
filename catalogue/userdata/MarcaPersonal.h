// A make defined by the workshop in the user database, with its models when they were loaded.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Marca.h"

#include <cstdint>

namespace korvex {

class TMarcaPersonal : public TMarca {
public:
    using TMarca::TMarca;

    // TModeloPersonal objects; null when the models were not loaded.
    TListaPtr getModelos() const { return modelos_; }
    void setModelos(TListaPtr modelos) { modelos_ = std::move(modelos); }
    // Sharing permission read with the row: 2 for makes of this workstation or without a workshop network.
    int32_t getPermisos() const { return permisos_; }
    void setPermisos(int32_t permisos) { permisos_ = permisos; }

private:
    TListaPtr modelos_;
    int32_t permisos_ = 0;
};

using TMarcaPersonalPtr = std::shared_ptr<TMarcaPersonal>;

} // namespace korvex
