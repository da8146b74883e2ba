// An additional-information item of a fault read through the runtime.
#pragma once

#include "engine/entities/Propiedad.h"

#include "foundation/types/Opcion.h"
#include "foundation/units/Unidad.h"

#include <QString>

#include <cstdint>

namespace korvex {

// State here is a plain bool, unlike TMedidaDataCom, which carries an integer state code and a
// list of states.
class TInfoAdicionalDataCom : public TOpcion {
public:
    using TOpcion::TOpcion;

    // The value is text while the resolution is a double, so applying one to the other needs a
    // numeric conversion first.
    KX_PROPIEDAD(QString, value_, getValue, setValue)
    KX_PROPIEDAD(QString, codigo_, getCodigo, setCodigo)
    KX_PROPIEDAD(bool, estado_, getEstado, setEstado)
    KX_PROPIEDAD(TUnidadPtr, unidad_, getUnidad, setUnidad)
    KX_PROPIEDAD(double, resolucion_, getResolucion, setResolucion)
    // Help id.
    KX_PROPIEDAD(int32_t, ayuda_, getAyuda, setAyuda)
};

using TInfoAdicionalDataComPtr = std::shared_ptr<TInfoAdicionalDataCom>;

} // namespace korvex
