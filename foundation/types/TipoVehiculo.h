// A vehicle type or a grouping of vehicle types.
#pragma once

#include "foundation/types/Opcion.h"

#include <cstdint>

namespace korvex {

class TTipoVehiculo : public TOpcion {
public:
    TTipoVehiculo(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    // The grouping this type belongs to.
    int32_t getAgrupacionPadre() const { return agrupacionPadre_; }
    void setAgrupacionPadre(int32_t agrupacionPadre) { agrupacionPadre_ = agrupacionPadre; }
    bool getEsAgrupacion() const { return esAgrupacion_; }
    void setEsAgrupacion(bool esAgrupacion) { esAgrupacion_ = esAgrupacion; }

private:
    int32_t agrupacionPadre_ = 0;
    bool esAgrupacion_ = false;
};

using TTipoVehiculoPtr = std::shared_ptr<TTipoVehiculo>;

} // namespace korvex
