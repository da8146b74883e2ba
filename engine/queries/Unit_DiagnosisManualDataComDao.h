// The faults of a trade name found by a code the user types (manual diagnosis), with the failure mode of
// an FMI code when one is given. Stateless; nil on failure.
#pragma once

#include "foundation/types/Lista.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TDiagnosisManualDataComDao {
public:
    // New TErrorDiagnosis records. NTipoComponente 0 or more keeps that component type; below 0 with an
    // FMI code, the FMI faults are left out and every record gets the FMI's failure mode.
    static TListaPtr searchErrorDiagnosis(int32_t idDenComercial, const QString& codDiagnosisManual,
                                          int32_t NTipoComponente, const QString& codFMI);
};

} // namespace korvex
