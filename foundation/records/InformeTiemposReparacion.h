// A stored repair-times report (TDB28).
#pragma once

#include "foundation/records/InformeGuardado.h"

#include <memory>

namespace korvex {

// Adds only public access to the plate, which the base class keeps as a protected field for each
// report kind to expose.
class TInformeTiemposReparacion : public TInformeGuardado {
public:
    QString getMatricula() const { return matricula_; }
    void setMatricula(const QString& v) { matricula_ = v; }
};
using TInformeTiemposReparacionPtr = std::shared_ptr<TInformeTiemposReparacion>;

} // namespace korvex
