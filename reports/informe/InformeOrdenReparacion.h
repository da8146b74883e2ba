// A repair order: the customer, the vehicle, the repair tasks (TTareaReparacion) with the time worked,
// the total, the workshop's comments and the prices as the caller formatted them, with the data of its
// stored form.
#pragma once

#include "foundation/records/RegistroArchivoInforme.h"
#include "foundation/types/Lista.h"
#include "reports/informe/CamposRegistro.h"

#include <QByteArray>

#include <memory>

namespace korvex {

class TInformeOrdenReparacion : public TRegistroArchivoInforme {
public:
    KORVEX_REGISTRO_TEXTO(NumFactura, numFactura_)
    KORVEX_REGISTRO_TEXTO(FechaCreacion, fechaCreacion_)
    KORVEX_REGISTRO_TEXTO(NombreCliente, nombreCliente_)
    KORVEX_REGISTRO_TEXTO(CIF, CIF_)
    KORVEX_REGISTRO_ENTERO(IdVehiculo, idVehiculo_)
    KORVEX_REGISTRO_TEXTO(Matricula, matricula_)
    KORVEX_REGISTRO_TEXTO(Motorizacion, motorizacion_)
    KORVEX_REGISTRO_TEXTO(Modelo, modelo_)
    std::shared_ptr<QByteArray> getArchivo() const { return archivo_; }
    void setArchivo(std::shared_ptr<QByteArray> v) { archivo_ = std::move(v); }
    KORVEX_REGISTRO_TEXTO(VIN, VIN_)
    KORVEX_REGISTRO_TEXTO(DistanciaRecorrida, distanciaRecorrida_)
    // TLista of TTareaReparacion in display order; null until set. Not owned by the record.
    TListaPtr getlistaTareasReparacion() const { return listaTareasReparacion_; }
    void setlistaTareasReparacion(TListaPtr v) { listaTareasReparacion_ = std::move(v); }
    KORVEX_REGISTRO_TEXTO(Comentarios, comentarios_)
    KORVEX_REGISTRO_ENTERO(Permisos, permisos_)
    KORVEX_REGISTRO_TEXTO(TiempoTotal, tiempoTotal_)
    // Empty: the order shows no prices.
    KORVEX_REGISTRO_TEXTO(Horas, horas_)
    KORVEX_REGISTRO_TEXTO(Tasa, tasa_)
    KORVEX_REGISTRO_TEXTO(PrecioNeto, precioNeto_)
    KORVEX_REGISTRO_TEXTO(PrecioImpuestos, precioImpuestos_)
    KORVEX_REGISTRO_TEXTO(PrecioTotal, precioTotal_)

private:
    QString numFactura_, fechaCreacion_, nombreCliente_, CIF_;
    int32_t idVehiculo_ = 0;
    QString matricula_, motorizacion_, modelo_;
    std::shared_ptr<QByteArray> archivo_;
    QString VIN_, distanciaRecorrida_;
    TListaPtr listaTareasReparacion_;
    QString comentarios_;
    int32_t permisos_ = 0;
    QString tiempoTotal_, horas_, tasa_, precioNeto_, precioImpuestos_, precioTotal_;
};
using TInformeOrdenReparacionPtr = std::shared_ptr<TInformeOrdenReparacion>;

} // namespace korvex
