// A stored repair-times report (TDB28).
#pragma once

#include "foundation/records/RegistroArchivoInforme.h"

#include <memory>

namespace korvex {

class TInformeTiemposReparacion : public TRegistroArchivoInforme {
};
using TInformeTiemposReparacionPtr = std::shared_ptr<TInformeTiemposReparacion>;

} // namespace korvex
