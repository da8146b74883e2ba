// A vehicle make.
#pragma once

#include "foundation/types/Opcion.h"

#include <cstdint>

namespace korvex {

// Only stores settings on top of the id and name of TOpcion: setOrdenarModelos sorts nothing
// itself, it records the choice for the code that builds the list. Until the setters run, the
// vehicle type id is 0 and both flags are false.
class TMarca : public TOpcion {
public:
    TMarca(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    int32_t getIdTipoVehiculo() const { return idTipoVehiculo_; }
    void setIdTipoVehiculo(int32_t idTipoVehiculo) { idTipoVehiculo_ = idTipoVehiculo; }
    bool getRedireccionVIN() const { return redireccionVIN_; }
    void setRedireccionVIN(bool redireccionVIN) { redireccionVIN_ = redireccionVIN; }
    // Chooses which of two orders the make's model list takes.
    bool getOrdenarModelos() const { return ordenarModelos_; }
    void setOrdenarModelos(bool ordenarModelos) { ordenarModelos_ = ordenarModelos; }

private:
    int32_t idTipoVehiculo_ = 0;
    bool redireccionVIN_ = false;
    bool ordenarModelos_ = false;
};

using TMarcaPtr = std::shared_ptr<TMarca>;

} // namespace korvex
