// A model defined by the workshop: a make of the user database, with catalogue trade names and engines
// assigned to it.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Modelo.h"

namespace korvex {

class TModeloPersonal : public TModelo {
public:
    using TModelo::TModelo;

    // TMotorizacion objects of the catalogue; null stands for "no engine list" (nothing to write).
    TListaPtr getMotorizaciones() const { return motorizaciones_; }
    void setMotorizaciones(TListaPtr motorizaciones) { motorizaciones_ = std::move(motorizaciones); }
    // TDenComercialPersonal objects.
    TListaPtr getDenComerciales() const { return denComerciales_; }
    void setDenComerciales(TListaPtr denComerciales) { denComerciales_ = std::move(denComerciales); }

private:
    TListaPtr motorizaciones_;
    TListaPtr denComerciales_;
};

using TModeloPersonalPtr = std::shared_ptr<TModeloPersonal>;

} // namespace korvex
