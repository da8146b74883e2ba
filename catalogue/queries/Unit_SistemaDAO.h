// Systems (control units) by id, by reference and the generic SAE system of a system.
#pragma once

#include "foundation/types/Sistema.h"

namespace korvex {

class TSistemaDAO {
public:
    // Neither reads the manufacturer, the system-scan flag nor the system information id.
    static TSistemaPtr getSistemaById(int32_t id);
    static TSistemaPtr getSistemaByReferencia(int32_t referencia);
    // The SAE system with the same MID (or SA) on the system's first protocol; null without an
    // address or a protocol. Other errors reach the caller.
    static TSistemaPtr getSistemaGenerico(const TSistema& sistema);
};

} // namespace korvex
