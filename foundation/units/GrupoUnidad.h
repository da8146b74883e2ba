// A group of interchangeable units (bar, kPa, psi): the user picks one of them to show values in.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

namespace korvex {

class TGrupoUnidad : public TOpcion {
public:
    explicit TGrupoUnidad(int32_t idGrupo) : TOpcion(idGrupo, QString()) {}

    // TLista of TUnidad; null until set.
    TListaPtr getUnidades() const { return listaUnidades_; }
    void setUnidades(TListaPtr unidades) { listaUnidades_ = std::move(unidades); }

private:
    TListaPtr listaUnidades_;
};

using TGrupoUnidadPtr = std::shared_ptr<TGrupoUnidad>;

} // namespace korvex
