// The workshop vehicle record of the user database (TDB02), and its workshop-network form.
#pragma once

#include "foundation/types/Opcion.h"

#include <QString>

#include <cstdint>

namespace korvex {

// One workshop vehicle: id = row id, nombre = vehicle name.
class TVehiculo : public TOpcion {
public:
    TVehiculo(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    const QString& getMatricula() const { return matricula_; }
    void setMatricula(const QString& v) { matricula_ = v; }
    int32_t getIdTipoVehiculo() const { return idTipoVehiculo_; }
    void setIdTipoVehiculo(int32_t v) { idTipoVehiculo_ = v; }
    // 999999 and above: a user-defined make.
    int32_t getIdMarca() const { return idMarca_; }
    void setIdMarca(int32_t v) { idMarca_ = v; }
    int32_t getIdModelo() const { return idModelo_; }
    void setIdModelo(int32_t v) { idModelo_ = v; }
    int32_t getIdCliente() const { return idCliente_; }
    void setIdCliente(int32_t v) { idCliente_ = v; }
    int32_t getIdAgrupacion() const { return idAgrupacion_; }
    void setIdAgrupacion(int32_t v) { idAgrupacion_ = v; }
    const QString& getVIN() const { return VIN_; }
    void setVIN(const QString& v) { VIN_ = v; }
    // Network ids of a user-defined make and model, and the sale id of the device owning that make.
    int32_t getIdHztMarca() const { return idHztMarca_; }
    void setIdHztMarca(int32_t v) { idHztMarca_ = v; }
    int32_t getIdHztModelo() const { return idHztModelo_; }
    void setIdHztModelo(int32_t v) { idHztModelo_ = v; }
    int32_t getIdVentaMarca() const { return idVentaMarca_; }
    void setIdVentaMarca(int32_t v) { idVentaMarca_ = v; }
    // -1: no engine.
    int32_t getIdMotorizacion() const { return idMotorizacion_; }
    void setIdMotorizacion(int32_t v) { idMotorizacion_ = v; }
    const QString& getNombreMotorizacion() const { return nombreMotorizacion_; }
    void setNombreMotorizacion(const QString& v) { nombreMotorizacion_ = v; }

private:
    QString matricula_;
    int32_t idTipoVehiculo_ = 0;
    int32_t idMarca_ = 0;
    int32_t idModelo_ = 0;
    int32_t idCliente_ = 0;
    int32_t idAgrupacion_ = 0;
    QString VIN_;
    int32_t idHztMarca_ = 0;
    int32_t idHztModelo_ = 0;
    int32_t idVentaMarca_ = 0;
    int32_t idMotorizacion_ = -1;
    QString nombreMotorizacion_;
};
using TVehiculoPtr = std::shared_ptr<TVehiculo>;

// A workshop vehicle with the ids and the state it has in the workshop network. The network ids of its
// make and model and the make's sale id are the vehicle's own fields.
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
    int32_t getIdHZTMarca() const { return getIdHztMarca(); }
    void setIdHZTMarca(int32_t v) { setIdHztMarca(v); }
    int32_t getIdHZTModelo() const { return getIdHztModelo(); }
    void setIdHZTModelo(int32_t v) { setIdHztModelo(v); }

private:
    int32_t idHZT_ = 0;
    int32_t estado_ = 0;
    int32_t idClienteTemp_ = 0;
    int32_t idVenta_ = 0;
};
using TVehiculoHZTPtr = std::shared_ptr<TVehiculoHZT>;

} // namespace korvex
