// A repair order: the workshop report's customer, vehicle and comments with the repair tasks
// (TTareaReparacion) and the time worked, the total and the prices as the caller formatted them.
#pragma once

#include "foundation/types/Lista.h"
#include "reports/informe/InformeTaller.h"

#include <memory>

namespace korvex {

class TInformeOrdenReparacion : public TInformeTaller {
public:
    void setMatricula(const QString& v) { matricula_ = v; }
    // TLista of TTareaReparacion in display order; null until set. Not owned by the record.
    TListaPtr getlistaTareasReparacion() const { return listaTareasReparacion_; }
    void setlistaTareasReparacion(TListaPtr v) { listaTareasReparacion_ = std::move(v); }
    KORVEX_REGISTRO_TEXTO(TiempoTotal, tiempoTotal_)
    // Empty: the order shows no prices.
    KORVEX_REGISTRO_TEXTO(Horas, horas_)
    KORVEX_REGISTRO_TEXTO(Tasa, tasa_)
    KORVEX_REGISTRO_TEXTO(PrecioNeto, precioNeto_)
    KORVEX_REGISTRO_TEXTO(PrecioImpuestos, precioImpuestos_)
    KORVEX_REGISTRO_TEXTO(PrecioTotal, precioTotal_)

private:
    TListaPtr listaTareasReparacion_;
    QString tiempoTotal_, horas_, tasa_, precioNeto_, precioImpuestos_, precioTotal_;
};
using TInformeOrdenReparacionPtr = std::shared_ptr<TInformeOrdenReparacion>;

} // namespace korvex
