// The diagnosis report record of the user database with its header, and its workshop-network form.
// Only what the foundation reads and writes of a report is here.
#pragma once

#include "foundation/types/Object.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

class TCabeceraInforme : public TObject {
public:
    // Network ids of the report's model.
    int32_t getIdHZTModelo() const { return idHZTModelo_; }
    void setIdHZTModelo(int32_t v) { idHZTModelo_ = v; }
    int32_t getIdVentaModelo() const { return idVentaModelo_; }
    void setIdVentaModelo(int32_t v) { idVentaModelo_ = v; }

private:
    int32_t idHZTModelo_ = 0;
    int32_t idVentaModelo_ = 0;
};
using TCabeceraInformePtr = std::shared_ptr<TCabeceraInforme>;

class TInforme : public TObject {
public:
    TInforme() : cabecera_(std::make_shared<TCabeceraInforme>()) {}

    // Row id of the report (TDB03.FLD01).
    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    TCabeceraInformePtr getCabecera() const { return cabecera_; }
    void setCabecera(TCabeceraInformePtr cabecera) { cabecera_ = std::move(cabecera); }
    // Full path of the report's file.
    QString getNombreArchivo() const { return nombreArchivo_; }
    void setNombreArchivo(const QString& nombre) { nombreArchivo_ = nombre; }

private:
    int32_t id_ = 0;
    TCabeceraInformePtr cabecera_;
    QString nombreArchivo_;
};
using TInformePtr = std::shared_ptr<TInforme>;

// A report with the ids and the state it has in the workshop network.
class TInformeHZT : public TInforme {
public:
    int32_t getIdHZT() const { return idHZT_; }
    void setIdHZT(int32_t v) { idHZT_ = v; }
    int32_t getEstado() const { return estado_; }
    void setEstado(int32_t v) { estado_ = v; }
    // Temporary id of the report's vehicle.
    int32_t getIdVehiculoTemp() const { return idVehiculoTemp_; }
    void setIdVehiculoTemp(int32_t v) { idVehiculoTemp_ = v; }
    int32_t getIdVenta() const { return idVenta_; }
    void setIdVenta(int32_t v) { idVenta_ = v; }
    int32_t getIdVentaVehiculo() const { return idVentaVehiculo_; }
    void setIdVentaVehiculo(int32_t v) { idVentaVehiculo_ = v; }

private:
    int32_t idHZT_ = 0;
    int32_t estado_ = 0;
    int32_t idVehiculoTemp_ = 0;
    int32_t idVenta_ = 0;
    int32_t idVentaVehiculo_ = 0;
};
using TInformeHZTPtr = std::shared_ptr<TInformeHZT>;

} // namespace korvex
