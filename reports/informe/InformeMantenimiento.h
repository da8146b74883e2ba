// A maintenance report: the customer, the vehicle, the service plan to report (service types with their
// intervals, sections and services done and not done) and the workshop's comments, with the data of its
// stored form (row id and file path of the base, number, sharing permission).
#pragma once

#include "foundation/records/RegistroArchivoInforme.h"
#include "foundation/types/Lista.h"
#include "reports/informe/CamposRegistro.h"

#include <QByteArray>

#include <memory>

namespace korvex {

class TInformeMantenimiento : public TRegistroArchivoInforme {
public:
    KORVEX_REGISTRO_TEXTO(NumFactura, numFactura_)
    // Workshop vehicle id; 0 or below: none.
    KORVEX_REGISTRO_ENTERO(IdVehiculo, idVehiculo_)
    // "DD/MM/YYYY", a blank, then the time.
    KORVEX_REGISTRO_TEXTO(FechaCreacion, fechaCreacion_)
    KORVEX_REGISTRO_TEXTO(NombreCliente, nombreCliente_)
    QString getMatricula() const { return matricula_; }
    void setMatricule(const QString& v) { matricula_ = v; }
    KORVEX_REGISTRO_TEXTO(Motorizacion, motorizacion_)
    KORVEX_REGISTRO_TEXTO(CabeceraTipoServicio, cabeceraTipoServicio_)
    KORVEX_REGISTRO_TEXTO(CabeceraIntervalo, cabeceraIntervalo_)
    // TLista of TTipoServicio; null until set. Not owned by the record.
    TListaPtr getListaTiposServicios() const { return listaTiposServicios_; }
    void setListaTiposServicios(TListaPtr v) { listaTiposServicios_ = std::move(v); }
    KORVEX_REGISTRO_TEXTO(Modelo, modelo_)
    // A stream for the report's document; the builders neither set nor read it.
    std::shared_ptr<QByteArray> getArchivo() const { return archivo_; }
    void setArchivo(std::shared_ptr<QByteArray> v) { archivo_ = std::move(v); }
    KORVEX_REGISTRO_TEXTO(CIF, CIF_)
    KORVEX_REGISTRO_TEXTO(VIN, VIN_)
    KORVEX_REGISTRO_TEXTO(DistanciaRecorrida, distanciaRecorrida_)
    KORVEX_REGISTRO_TEXTO(Comentarios, comentarios_)
    KORVEX_REGISTRO_ENTERO(Permisos, permisos_)
    KORVEX_REGISTRO_ENTERO(IdModelo, idModelo_)

private:
    QString numFactura_;
    int32_t idVehiculo_ = 0;
    QString fechaCreacion_, nombreCliente_, matricula_, motorizacion_, cabeceraTipoServicio_, cabeceraIntervalo_;
    TListaPtr listaTiposServicios_;
    QString modelo_;
    std::shared_ptr<QByteArray> archivo_;
    QString CIF_, VIN_, distanciaRecorrida_, comentarios_;
    int32_t permisos_ = 0;
    int32_t idModelo_ = 0;
};
using TInformeMantenimientoPtr = std::shared_ptr<TInformeMantenimiento>;

} // namespace korvex
