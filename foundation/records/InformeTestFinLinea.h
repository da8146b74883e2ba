// A stored end-of-line test report of the companion program (TDB20).
#pragma once

#include "foundation/records/RegistroArchivoInforme.h"

#include <memory>

namespace korvex {

class TInformeTestFinLinea : public TRegistroArchivoInforme {
};
using TInformeTestFinLineaPtr = std::shared_ptr<TInformeTestFinLinea>;

} // namespace korvex
