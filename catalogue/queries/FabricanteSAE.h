// A system manufacturer of the North-American catalogue, stored as a model of the North-American make.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Modelo.h"

namespace korvex {

class TFabricanteSAE : public TModelo {
public:
    TFabricanteSAE(int32_t id, const QString& nombre) : TModelo(id, nombre) {}

    // The manufacturer's trade names; null until set.
    TListaPtr getDenComerciales() const { return denComerciales_; }
    void setDenComerciales(TListaPtr denComerciales) { denComerciales_ = std::move(denComerciales); }

private:
    TListaPtr denComerciales_;
};

using TFabricanteSAEPtr = std::shared_ptr<TFabricanteSAE>;

} // namespace korvex
