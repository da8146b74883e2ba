// One item of additional information of a fault of the classic road: its name (from the reference
// database), the value the VCI sent and the unit the value is in.
#pragma once

#include "foundation/types/Opcion.h"
#include "foundation/units/Unidad.h"

#include <QString>

namespace korvex {

class TInfoAdicional : public TOpcion {
public:
    using TOpcion::TOpcion;

    QString getValue() const { return value_; }
    void setValue(const QString& value) { value_ = value; }
    // The unit is shared, not owned.
    TUnidadPtr getUnidad() const { return unidad_; }
    void setUnidad(TUnidadPtr unidad) { unidad_ = std::move(unidad); }

private:
    QString value_;
    TUnidadPtr unidad_;
};

using TInfoAdicionalPtr = std::shared_ptr<TInfoAdicional>;

} // namespace korvex
