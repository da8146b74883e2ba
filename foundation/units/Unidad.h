// A measurement unit.
#pragma once

#include "foundation/types/Opcion.h"

#include <cstdint>

namespace korvex {

class TUnidad : public TOpcion {
public:
    using TOpcion::TOpcion;

    int32_t getIdGrupoUnidad() const { return idGrupoUnidad_; }
    void setIdGrupoUnidad(int32_t idGrupoUnidad) { idGrupoUnidad_ = idGrupoUnidad; }
    // Non-zero when values in this unit can be drawn on a graph.
    int32_t getGraficable() const { return graficable_; }
    void setGraficable(int32_t graficable) { graficable_ = graficable; }
    int32_t getOrdenGraficacion() const { return ordenGraficacion_; }
    void setOrdenGraficacion(int32_t ordenGraficacion) { ordenGraficacion_ = ordenGraficacion; }

private:
    int32_t idGrupoUnidad_ = 0;
    int32_t graficable_ = 0;
    int32_t ordenGraficacion_ = 0;
};

using TUnidadPtr = std::shared_ptr<TUnidad>;

} // namespace korvex
