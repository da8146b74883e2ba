// The selection manager for the tests of the classic road, reached from a unit of its own (its headers
// and the communication manager's both name a TConexion).
#pragma once

#include "foundation/types/Sistema.h"

namespace korvex::test {

// Installs a selection manager (as the start-up does) for the guard's lifetime.
class SeleccionPrueba {
public:
    SeleccionPrueba();
    ~SeleccionPrueba();
    SeleccionPrueba(const SeleccionPrueba&) = delete;
    SeleccionPrueba& operator=(const SeleccionPrueba&) = delete;

    void seleccionarSistema(const TSistemaPtr& sistema);
};

} // namespace korvex::test
