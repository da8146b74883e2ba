// A stored service (maintenance) report (TDB05).
#pragma once

#include "foundation/records/InformeGuardado.h"

#include <memory>

namespace korvex {

class TInformeMantenimiento : public TInformeGuardado {
public:
    QString getMatricule() const { return matricula_; }
    void setMatricule(const QString& v) { matricula_ = v; }
};
using TInformeMantenimientoPtr = std::shared_ptr<TInformeMantenimiento>;

} // namespace korvex
