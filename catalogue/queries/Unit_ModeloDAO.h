// Models of a make.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Modelo.h"

namespace korvex {

class TModeloDAO {
public:
    // Leaves modelType, orden and modeloVIN at their start values.
    static TModeloPtr getModeloById(int32_t id);
    // The make's models, ascending by position (ordenarModelos True) or by full display name.
    static TListaPtr getModelos(int32_t idMarca, bool ordenarModelos);
    // The model of the trade name with that reference text; -1 when none.
    static int32_t getIdModeloByReferenciaDenComercial(const QString& referencia);
    // The make's models that have repair times (id and name only).
    static TListaPtr getModelosConTiemposReparacion(int32_t idMarca);

    // Ordinal, case-sensitive comparison of TModelo::getNombreCompleto.
    static void ordenarModelosPorNombre(TLista& lista);
    // Integer comparison of TModelo::getOrden.
    static void ordenarModelosPorOrden(TLista& lista);
};

} // namespace korvex
