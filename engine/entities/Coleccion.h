// Collections (value lists) and table cells of a runtime step.
#pragma once

#include "engine/entities/Propiedad.h"

#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

#include <QString>

#include <cstdint>

namespace korvex {

// One entry of the list a TColeccion holds. Its code is text while the collection's own code is an
// int32_t, so comparing the two needs a conversion.
class TElementoColeccion : public TOpcion {
public:
    using TOpcion::TOpcion;

    KX_PROPIEDAD(QString, codigo_, getCodigo, setCodigo)
    KX_PROPIEDAD(QString, valor_, getValor, setValor)
    KX_PROPIEDAD(QString, unidad_, getUnidad, setUnidad)
};

using TElementoColeccionPtr = std::shared_ptr<TElementoColeccion>;

// Pairs a current value with a list of entries. The value is held as text of its own, not as a
// pointer or index into that list.
class TColeccion : public TOpcion {
public:
    using TOpcion::TOpcion;

    KX_PROPIEDAD(int32_t, codigo_, getCodigo, setCodigo)
    // The current value.
    KX_PROPIEDAD(QString, valor_, getValor, setValor)
    // TElementoColeccion items; absent until stored.
    KX_PROPIEDAD(TListaPtr, listadoElementos_, getElementosColeccion, setElementosColeccion)
};

using TColeccionPtr = std::shared_ptr<TColeccion>;

// A cell keeps its value as text, with the format and the state beside it as separate integer
// codes.
class TDatosTabla : public TOpcion {
public:
    using TOpcion::TOpcion;

    KX_PROPIEDAD(int32_t, formato_, getFormato, setFormato)
    KX_PROPIEDAD(QString, valor_, getValor, setValor)
    KX_PROPIEDAD(int32_t, codigoEstado_, getCodigoEstado, setCodigoEstado)
};

using TDatosTablaPtr = std::shared_ptr<TDatosTabla>;

} // namespace korvex
