// The components of the reference database.
#pragma once

#include <QString>

#include <cstdint>

namespace korvex {

class TComponenteDAO {
public:
    // True when the fault code of the system (kind tipoError, or for a kind other than 7 with an FMI
    // also the kind-6 fault of that FMI) has a linked component placed on the system's diagrams for the
    // model, or a linked component of type 2. Variant ids of -1 are not looked at. False on failure.
    static bool existeComponentesError(int32_t idSistema, int32_t idModelo, int32_t tipoError, const QString& codigo,
                                       const QString& fmi, int32_t idVariante1, int32_t idVariante2);
};

} // namespace korvex
