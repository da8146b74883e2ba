// The fault codes a user types in manual diagnosis: whether a trade name has any, and the faults a typed
// code (with an optional failure-mode code) stands for. Typed codes are bound in their enciphered form.
#pragma once

#include "foundation/types/Lista.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TErrorDiagnosisDAO {
public:
    // False on failure.
    static bool existeErroresDiagnosis(int32_t idDenComercial);
    // A new list of new TErrorDiagnosis in the order read, empty when the code is unknown; null after any
    // failure. With ntipoComponente 0 or more only faults of that kind number are read; otherwise, with
    // a failure-mode code, the failure-mode rows (kind 6) are not faults of their own. A matched
    // failure-mode code sets every fault's failure mode, text and long-duration flag.
    static TListaPtr obtenerErroresDiagnosis(int32_t idDenComercial, const QString& codDiagnosisManual,
                                             const QString& codFMI, int32_t ntipoComponente);
};

} // namespace korvex
