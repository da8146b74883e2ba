// The faults a system has marked for the demo mode, with their records, and the names of the RP1210
// sub-errors. Stateless; nil, false or empty on failure.
#pragma once

#include "foundation/types/Lista.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TErrorDataComDAO {
public:
    static QString getNombreErrorRP1210ByCodigo(int32_t codigoSubError);
    static bool tieneAsignadosErroresModoDemo(int32_t idSistema);
    // New TErrorDiagnosis_DataCom records numbered from 1.
    static TListaPtr getErroresAsignadosModoDemo(int32_t idSistema);
};

} // namespace korvex
