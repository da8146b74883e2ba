// A stored service (maintenance) report (TDB05).
#pragma once

#include "foundation/records/RegistroArchivoInforme.h"

#include <memory>

namespace korvex {

class TInformeMantenimiento : public TRegistroArchivoInforme {
};
using TInformeMantenimientoPtr = std::shared_ptr<TInformeMantenimiento>;

} // namespace korvex
