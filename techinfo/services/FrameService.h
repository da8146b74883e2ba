// What the host interface reads of the services screen of the technical information: the chosen
// service type and the listed service types.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/TipoServicio.h"

namespace korvex {

class IFrame_Service {
public:
    virtual ~IFrame_Service() = default;
    // The chosen service type; null when none is chosen.
    virtual TTipoServicioPtr tipoServicio() const = 0;
    // TLista of the TTipoServicio listed on the screen.
    virtual TListaPtr listaTiposServicios() const = 0;
};

} // namespace korvex
