// The workshop vehicle record of the user database, and its workshop-network form.
#pragma once

#include "foundation/types/Opcion.h"

#include <cstdint>

namespace korvex {

class TVehiculo : public TOpcion {
public:
    TVehiculo(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}
};
using TVehiculoPtr = std::shared_ptr<TVehiculo>;

// A workshop vehicle with the ids and the state it has in the workshop network.
class TVehiculoHZT : public TVehiculo {
public:
    using TVehiculo::TVehiculo;

    int32_t getIdHZT() const { return idHZT_; }
    void setIdHZT(int32_t v) { idHZT_ = v; }
    int32_t getEstado() const { return estado_; }
    void setEstado(int32_t v) { estado_ = v; }
    // Temporary id of the vehicle's customer.
    int32_t getIdClienteTemp() const { return idClienteTemp_; }
    void setIdClienteTemp(int32_t v) { idClienteTemp_ = v; }
    int32_t getIdVenta() const { return idVenta_; }
    void setIdVenta(int32_t v) { idVenta_ = v; }
    // Network ids of the vehicle's make and model.
    int32_t getIdHZTMarca() const { return idHZTMarca_; }
    void setIdHZTMarca(int32_t v) { idHZTMarca_ = v; }
    int32_t getIdHZTModelo() const { return idHZTModelo_; }
    void setIdHZTModelo(int32_t v) { idHZTModelo_ = v; }
    int32_t getIdVentaMarca() const { return idVentaMarca_; }
    void setIdVentaMarca(int32_t v) { idVentaMarca_ = v; }

private:
    int32_t idHZT_ = 0;
    int32_t estado_ = 0;
    int32_t idClienteTemp_ = 0;
    int32_t idVenta_ = 0;
    int32_t idHZTMarca_ = 0;
    int32_t idHZTModelo_ = 0;
    int32_t idVentaMarca_ = 0;
};
using TVehiculoHZTPtr = std::shared_ptr<TVehiculoHZT>;

} // namespace korvex
