// Diagnostic connectors: one by id, and the connectors of a model for the system overview (those that
// reach at least one of the model's trade names with the VCI family in use).
#pragma once

#include "foundation/types/Conector.h"
#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

class TConectorDAO {
public:
    // Null when there is none or on failure.
    static TConectorPtr getConectorById(int32_t idConector);
    // True when one of the model's connectors for the VCI family reaches at least one of its trade names.
    // False on failure.
    static bool existenConectoresModelo(int32_t idModelo);
    // Those connectors, by connector id. On failure, the connectors read before it.
    static TListaPtr getConectoresModelo(int32_t idModelo);

    // A connector with its picture (signature "ZC" + id, described by the connector's name).
    static TConectorPtr crearConector(int32_t id, const QString& nombre, const QString& imagen);
};

} // namespace korvex
