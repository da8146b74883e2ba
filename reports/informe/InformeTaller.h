// What the three workshop reports (maintenance, repair times, repair order) hold alike: the data of the
// stored form (row id and file path of the base, number, sharing permission), the customer, the vehicle
// and the workshop's comments. The report head of each document is written from these fields.
#pragma once

#include "foundation/records/RegistroArchivoInforme.h"
#include "reports/informe/CamposRegistro.h"

#include <QByteArray>

#include <memory>

namespace korvex {

class TInformeTaller : public TRegistroArchivoInforme {
public:
    KORVEX_REGISTRO_TEXTO(NumFactura, numFactura_)
    // "DD/MM/YYYY", a blank, then the time.
    KORVEX_REGISTRO_TEXTO(FechaCreacion, fechaCreacion_)
    KORVEX_REGISTRO_TEXTO(NombreCliente, nombreCliente_)
    KORVEX_REGISTRO_TEXTO(CIF, CIF_)
    // Workshop vehicle id; 0 or below: none.
    KORVEX_REGISTRO_ENTERO(IdVehiculo, idVehiculo_)
    // Its setter is the kind's own (setMatricula, or setMatricule for the maintenance report).
    QString getMatricula() const { return matricula_; }
    KORVEX_REGISTRO_TEXTO(Motorizacion, motorizacion_)
    KORVEX_REGISTRO_TEXTO(Modelo, modelo_)
    // The catalogue model; 0: none.
    KORVEX_REGISTRO_ENTERO(IdModelo, idModelo_)
    // A stream for the report's document; the builders neither set nor read it.
    std::shared_ptr<QByteArray> getArchivo() const { return archivo_; }
    void setArchivo(std::shared_ptr<QByteArray> v) { archivo_ = std::move(v); }
    KORVEX_REGISTRO_TEXTO(VIN, VIN_)
    // As entered.
    KORVEX_REGISTRO_TEXTO(DistanciaRecorrida, distanciaRecorrida_)
    KORVEX_REGISTRO_TEXTO(Comentarios, comentarios_)
    KORVEX_REGISTRO_ENTERO(Permisos, permisos_)

protected:
    QString matricula_;

private:
    QString numFactura_, fechaCreacion_, nombreCliente_, CIF_;
    int32_t idVehiculo_ = 0;
    QString motorizacion_, modelo_;
    int32_t idModelo_ = 0;
    std::shared_ptr<QByteArray> archivo_;
    QString VIN_, distanciaRecorrida_, comentarios_;
    int32_t permisos_ = 0;
};

} // namespace korvex
