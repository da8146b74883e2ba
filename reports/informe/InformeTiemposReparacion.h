// A repair-times report: the customer, the vehicle, the operations with their standard times
// (TTiempoReparacion), the unit they are shown in, the total and the workshop's comments, with the data of
// its stored form.
#pragma once

#include "foundation/records/RegistroArchivoInforme.h"
#include "foundation/types/Lista.h"
#include "reports/informe/CamposRegistro.h"

#include <QByteArray>

#include <memory>

namespace korvex {

class TInformeTiemposReparacion : public TRegistroArchivoInforme {
public:
    // Units of the times shown.
    static constexpr int32_t kUnidadHoras = 0;
    static constexpr int32_t kUnidadMinutos = 1;
    static constexpr int32_t kUnidadHorasMinutos = 2;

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
    // TLista of TTiempoReparacion in display order; null until set. Not owned by the record.
    TListaPtr getListaTiemposReparacion() const { return listaTiemposReparacion_; }
    void setListaTiemposReparacion(TListaPtr v) { listaTiemposReparacion_ = std::move(v); }
    KORVEX_REGISTRO_TEXTO(Comentarios, comentarios_)
    int32_t getTipoUnidadTReparacion() const { return tipoUnidad_; }
    void setTipoUnidadTReparacion(int32_t v) { tipoUnidad_ = v; }
    KORVEX_REGISTRO_ENTERO(Permisos, permisos_)
    // Shown unchanged.
    KORVEX_REGISTRO_TEXTO(TiempoTotal, tiempoTotal_)
    KORVEX_REGISTRO_ENTERO(IdModelo, idModelo_)

private:
    QString numFactura_, fechaCreacion_, nombreCliente_, CIF_;
    int32_t idVehiculo_ = 0;
    QString matricula_, motorizacion_, modelo_;
    std::shared_ptr<QByteArray> archivo_;
    QString VIN_, distanciaRecorrida_;
    TListaPtr listaTiemposReparacion_;
    QString comentarios_;
    int32_t tipoUnidad_ = 0;
    int32_t permisos_ = 0;
    QString tiempoTotal_;
    int32_t idModelo_ = 0;
};
using TInformeTiemposReparacionPtr = std::shared_ptr<TInformeTiemposReparacion>;

} // namespace korvex
