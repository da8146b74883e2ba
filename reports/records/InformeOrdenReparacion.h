// A stored repair order (TDB34): its number, vehicle and creation date.
#pragma once

#include "foundation/records/RegistroArchivoInforme.h"

#include <memory>

namespace korvex {

class TInformeOrdenReparacion : public TRegistroArchivoInforme {
public:
    QString getNumFactura() const { return numFactura_; }
    void setNumFactura(const QString& v) { numFactura_ = v; }
    // Workshop vehicle id; 0 or below: none.
    int32_t getIdVehiculo() const { return idVehiculo_; }
    void setIdVehiculo(int32_t v) { idVehiculo_ = v; }
    QString getFechaCreacion() const { return fechaCreacion_; }
    void setFechaCreacion(const QString& v) { fechaCreacion_ = v; }

private:
    QString numFactura_;
    int32_t idVehiculo_ = 0;
    QString fechaCreacion_;
};
using TInformeOrdenReparacionPtr = std::shared_ptr<TInformeOrdenReparacion>;

} // namespace korvex
