// Measurements of the runtime road: those of one action of a system (live values), the ECU data of an
// action, one measurement item by its id (for a system-display area), and the physical magnitudes of the
// units of a list of measurements. Each measurement comes with its label, unit, reference ranges, states
// and exception values as its Part says. Measurement 50399 is never listed by the action and item
// readers.
//
// Stateless; every reader catches its failures and answers nil (a label text with fewer parts than its
// counts, or a measurement without a first label line, fails the whole read).
#pragma once

#include "engine/entities/MedidaDataCom.h"

#include "foundation/types/Lista.h"

#include <cstdint>
#include <vector>

namespace korvex {

class TMedidaDataComDAO {
public:
    // Measurements of the system's action `idAccion` (an action id, TDB14.FLD03); `relevante` keeps only
    // the relevant items, `ids` (measurement ids) keeps only those when not empty. Items that apply only in
    // their step are left out.
    static TListaPtr getMedidasAccion(int32_t refSistema, int32_t idAccion, bool relevante,
                                      const std::vector<int32_t>& ids);
    // As above in display order, without pictures or reference ranges; measurement 50399 is listed.
    static TListaPtr getDatosECU(int32_t refSistema, int32_t idAccion, bool relevante,
                                 const std::vector<int32_t>& ids);
    // The item `idMedida` (TDB141.FLD01) of the system, also when it applies only in its step; nil when none.
    static TMedidaDataComPtr getMedidaById(int32_t refSistema, int32_t idMedida);
    // New TMagnitud of the measurements' units (names as stored). An empty list is answered nil without a
    // query.
    static TListaPtr getMagnitudesMedidas(const TListaPtr& medidas);
};

} // namespace korvex
