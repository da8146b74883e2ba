// A stored repair order (TDB34): its number, vehicle and creation date.
#pragma once

#include "foundation/records/InformeGuardado.h"

#include <memory>

namespace korvex {

class TInformeOrdenReparacion : public TInformeGuardado {
};
using TInformeOrdenReparacionPtr = std::shared_ptr<TInformeOrdenReparacion>;

} // namespace korvex
