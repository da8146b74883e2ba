// One action by its action code with its name in the current language, and the connection string of a
// system, which the session engine hands to the diagnosis runtime. Stateless; nil or empty on failure.
#pragma once

#include "foundation/types/Accion.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TAccionDataComDAO {
public:
    static TAccionPtr getAccionByCodigo(int32_t codigo);
    // TDB28.FLD36 as stored (hexadecimal digit pairs); empty when the system has none.
    static QString getCadenaConexion(int32_t refSistema);
};

} // namespace korvex
