// A favourite vehicle type of the workstation (one row of the user table TDB35).
#pragma once

#include "foundation/types/Object.h"

#include <cstdint>

namespace korvex {

class TTipoVehiculoFavorito : public TObject {
public:
    int32_t getIdTipoVehiculo() const { return FIdTipoVehiculo; }
    void setIdTipoVehiculo(int32_t id) { FIdTipoVehiculo = id; }

private:
    int32_t FIdTipoVehiculo = 0;
};

using TTipoVehiculoFavoritoPtr = std::shared_ptr<TTipoVehiculoFavorito>;

} // namespace korvex
