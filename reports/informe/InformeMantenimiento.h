// A maintenance report: the workshop report's customer, vehicle and comments with the service plan to
// report (service types with their intervals, sections and services done and not done).
#pragma once

#include "foundation/types/Lista.h"
#include "reports/informe/InformeTaller.h"

#include <memory>

namespace korvex {

class TInformeMantenimiento : public TInformeTaller {
public:
    void setMatricule(const QString& v) { matricula_ = v; }
    KORVEX_REGISTRO_TEXTO(CabeceraTipoServicio, cabeceraTipoServicio_)
    KORVEX_REGISTRO_TEXTO(CabeceraIntervalo, cabeceraIntervalo_)
    // TLista of TTipoServicio; null until set. Not owned by the record.
    TListaPtr getListaTiposServicios() const { return listaTiposServicios_; }
    void setListaTiposServicios(TListaPtr v) { listaTiposServicios_ = std::move(v); }

private:
    QString cabeceraTipoServicio_, cabeceraIntervalo_;
    TListaPtr listaTiposServicios_;
};
using TInformeMantenimientoPtr = std::shared_ptr<TInformeMantenimiento>;

} // namespace korvex
