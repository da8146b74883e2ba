// The outcome of one trade name visited by the system overview: how it answered, the trade name shown
// for it, the faults read and, in an erase run, what the erase gave. The identification screen has a
// class of its own for its outcomes; this one is the overview's.
#pragma once

#include "foundation/types/Accion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Object.h"

#include <cstdint>
#include <memory>

namespace korvex {

class TDenComercialOverview : public TObject {
public:
    // ident: 1 connected and identified; 3 connected, variant (classic road: reference) not identified;
    // 4 the second identification did not identify the system; 5 it identified it, faults not read.
    int32_t ident = 0;
    TDenominacionComercialPtr denComercial; // not owned
    TListaPtr errores;                       // faults read; null when not read
    bool listar = false;                     // classic road: stands for a grouping representative
    TAccionPtr accionDiagnosis;              // the runtime's fault-reading action
    // 0 not attempted (classic road), 1 erased, -3 not requested or not possible, -4 no fault list, -5 no
    // fault to erase; other values as the runtime's erase gave them.
    int8_t borrado = 0;
    TListaPtr erroresAct; // faults read again after a successful erase
    bool esViejo = false; // classic road
};

using TDenComercialOverviewPtr = std::shared_ptr<TDenComercialOverview>;

} // namespace korvex
