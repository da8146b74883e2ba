// What the stored service, repair-times and repair-order reports share: their number, vehicle, creation
// date and model, and the display texts a stored-report list fills from the workshop records.
#pragma once

#include "foundation/records/RegistroArchivoInforme.h"

namespace korvex {

class TInformeGuardado : public TRegistroArchivoInforme {
public:
    QString getNumFactura() const { return numFactura_; }
    void setNumFactura(const QString& v) { numFactura_ = v; }
    // Workshop vehicle id; 0 or below: none.
    int32_t getIdVehiculo() const { return idVehiculo_; }
    void setIdVehiculo(int32_t v) { idVehiculo_ = v; }
    QString getFechaCreacion() const { return fechaCreacion_; }
    void setFechaCreacion(const QString& v) { fechaCreacion_ = v; }
    int32_t getIdModelo() const { return idModelo_; }
    void setIdModelo(int32_t v) { idModelo_ = v; }
    QString getModelo() const { return modelo_; }
    void setModelo(const QString& v) { modelo_ = v; }
    QString getNombreCliente() const { return nombreCliente_; }
    void setNombreCliente(const QString& v) { nombreCliente_ = v; }
    QString getCIF() const { return CIF_; }
    void setCIF(const QString& v) { CIF_ = v; }
    // 2 for a report of this installation, else the reports state of the owner device.
    int32_t getPermisos() const { return permisos_; }
    void setPermisos(int32_t v) { permisos_ = v; }

protected:
    QString matricula_; // the plate, under each kind's own accessor name

private:
    QString numFactura_;
    int32_t idVehiculo_ = 0;
    QString fechaCreacion_;
    int32_t idModelo_ = 0;
    QString modelo_, nombreCliente_, CIF_;
    int32_t permisos_ = 0;
};

} // namespace korvex
