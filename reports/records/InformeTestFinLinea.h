// A stored end-of-line test report of the companion program (TDB20): its code, customer, vehicle, date
// and the header that carries its display texts.
#pragma once

#include "foundation/records/RegistroArchivoInforme.h"
#include "reports/informe/Informe.h"

#include <QByteArray>

#include <memory>

namespace korvex {

class TInformeTestFinLinea : public TRegistroArchivoInforme {
public:
    QString getCodigo() const { return codigo_; }
    void setCodigo(const QString& v) { codigo_ = v; }
    // Customer id; 0 or below: none.
    int32_t getIdCliente() const { return idCliente_; }
    void setIdCliente(int32_t v) { idCliente_ = v; }
    // Workshop vehicle id; -1: none.
    int32_t getIdVehiculo() const { return idVehiculo_; }
    void setIdVehiculo(int32_t v) { idVehiculo_ = v; }
    QString getFecha() const { return fecha_; }
    void setFecha(const QString& v) { fecha_ = v; }
    // The date, customer name, plate and vehicle name for display; null until a list sets one.
    TCabeceraInformePtr getCabecera() const { return cabecera_; }
    void setCabecera(TCabeceraInformePtr v) { cabecera_ = std::move(v); }
    // The content of the report's file, when a caller has loaded it.
    std::shared_ptr<QByteArray> getArchivo() const { return archivo_; }
    void setArchivo(std::shared_ptr<QByteArray> v) { archivo_ = std::move(v); }
    // 2 for a report of this installation, else the reports state of the owner device.
    int32_t getPermisos() const { return permisos_; }
    void setPermisos(int32_t v) { permisos_ = v; }

private:
    QString codigo_;
    int32_t idCliente_ = 0;
    int32_t idVehiculo_ = 0;
    QString fecha_;
    TCabeceraInformePtr cabecera_;
    std::shared_ptr<QByteArray> archivo_;
    int32_t permisos_ = 0;
};
using TInformeTestFinLineaPtr = std::shared_ptr<TInformeTestFinLinea>;

} // namespace korvex
