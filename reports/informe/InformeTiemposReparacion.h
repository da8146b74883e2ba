// A repair-times report: the workshop report's customer, vehicle and comments with the operations and
// their standard times (TTiempoReparacion), the unit they are shown in and the total.
#pragma once

#include "foundation/types/Lista.h"
#include "reports/informe/InformeTaller.h"

#include <memory>

namespace korvex {

class TInformeTiemposReparacion : public TInformeTaller {
public:
    // Units of the times shown.
    static constexpr int32_t kUnidadHoras = 0;
    static constexpr int32_t kUnidadMinutos = 1;
    static constexpr int32_t kUnidadHorasMinutos = 2;

    void setMatricula(const QString& v) { matricula_ = v; }
    // TLista of TTiempoReparacion in display order; null until set. Not owned by the record.
    TListaPtr getListaTiemposReparacion() const { return listaTiemposReparacion_; }
    void setListaTiemposReparacion(TListaPtr v) { listaTiemposReparacion_ = std::move(v); }
    int32_t getTipoUnidadTReparacion() const { return tipoUnidad_; }
    void setTipoUnidadTReparacion(int32_t v) { tipoUnidad_ = v; }
    // Shown unchanged.
    KORVEX_REGISTRO_TEXTO(TiempoTotal, tiempoTotal_)
    KORVEX_REGISTRO_ENTERO(IdModelo, idModelo_)

private:
    TListaPtr listaTiemposReparacion_;
    int32_t tipoUnidad_ = 0;
    QString tiempoTotal_;
    int32_t idModelo_ = 0;
};
using TInformeTiemposReparacionPtr = std::shared_ptr<TInformeTiemposReparacion>;

} // namespace korvex
