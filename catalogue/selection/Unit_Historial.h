// One entry of the history of last vehicles: a catalogue or user-defined vehicle, or a decoded VIN.
#pragma once

#include "foundation/types/Object.h"

#include <QString>
#include <cstdint>

namespace korvex {

// Carries one row of the history table as plain values with no checks of its own, filled by
// THistorialDAO only as far as each reading needs, so a default value may just mean that the field
// was not read.
class THistorial : public TObject {
public:
    THistorial() = default;

    int32_t getIdTipoVehiculo() const { return idTipoVehiculo_; }
    void setIdTipoVehiculo(int32_t v) { idTipoVehiculo_ = v; }
    int32_t getIdMarca() const { return idMarca_; }
    void setIdMarca(int32_t v) { idMarca_ = v; }
    int32_t getIdModelo() const { return idModelo_; }
    void setIdModelo(int32_t v) { idModelo_ = v; }
    int32_t getIdFamiliaModelo() const { return idFamiliaModelo_; }
    void setIdFamiliaModelo(int32_t v) { idFamiliaModelo_ = v; }
    int32_t getIdDenComercial() const { return idDenComercial_; }
    void setIdDenComercial(int32_t v) { idDenComercial_ = v; }
    QString getVIN() const { return VIN_; }
    void setVIN(const QString& v) { VIN_ = v; }
    QString getTipoVehiculoVIN() const { return tipoVehiculoVIN_; }
    void setTipoVehiculoVIN(const QString& v) { tipoVehiculoVIN_ = v; }
    QString getMarcaVIN() const { return marcaVIN_; }
    void setMarcaVIN(const QString& v) { marcaVIN_ = v; }
    QString getModeloVIN() const { return modeloVIN_; }
    void setModeloVIN(const QString& v) { modeloVIN_ = v; }
    int32_t getId() const { return id_; }
    void setId(int32_t v) { id_ = v; }

private:
    // An entry stored from a VIN reads -1 here and in the other vehicle ids; its vehicle is
    // described by the VIN texts below.
    int32_t idTipoVehiculo_ = 0;
    int32_t idMarca_ = 0;
    int32_t idModelo_ = 0;
    int32_t idFamiliaModelo_ = 0;
    int32_t idDenComercial_ = 0;
    QString VIN_;
    QString tipoVehiculoVIN_;
    QString marcaVIN_;
    QString modeloVIN_;
    // Row key from FLD01. Only the reading by vehicle type sets it, and the update of a row needs
    // it; getHistorial leaves it at 0.
    int32_t id_ = 0;
};

using THistorialPtr = std::shared_ptr<THistorial>;

} // namespace korvex
