// A reference range of a live value: the values from inicio to fin are drawn in colour.
#pragma once

#include "foundation/types/Object.h"

#include <cstdint>
#include <memory>

namespace korvex {

class TRangoReferencia : public TObject {
public:
    double getInicio() const { return inicio_; }
    void setInicio(double inicio) { inicio_ = inicio; }
    double getFin() const { return fin_; }
    void setFin(double fin) { fin_ = fin; }
    int32_t getColor() const { return color_; }
    void setColor(int32_t color) { color_ = color; }

private:
    double inicio_ = 0.0;
    double fin_ = 0.0;
    int32_t color_ = 0;
};

using TRangoReferenciaPtr = std::shared_ptr<TRangoReferencia>;

} // namespace korvex
