// Diagnosis functions: the system actions flagged as functions of the trade names of a model or of a
// list of trade names, each named after its trade name and its function text.
#pragma once

#include "foundation/types/FuncionDiagnosis.h"
#include "foundation/types/Lista.h"

#include <QList>

namespace korvex {

class TFuncionDiagnosisDAO {
public:
    // The functions of the model's trade names; null when the statement fails.
    static TListaPtr getFuncionesDiagnosisModelo(int32_t idModelo);
    // The functions of the listed trade names (TDenominacionComercial entries); null when the statement
    // fails. An empty list gives null, as the statement with an empty list fails.
    static TListaPtr getFuncionesDiagnosisDenComerciales(const TLista& listaDenComerciales);
};

} // namespace korvex
