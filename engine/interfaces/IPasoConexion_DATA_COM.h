// The screen of the connection steps of a system.
#pragma once

#include "engine/entities/Paso.h"

#include <memory>

namespace korvex {

class IPasoConexion_DATA_COM {
public:
    virtual ~IPasoConexion_DATA_COM() = default;

    virtual void mostrarPasoConexion_DATA_COM(const TPasoPtr& paso) = 0;
    virtual void finalizarConexion() = 0;
};

using IPasoConexion_DATA_COMPtr = std::shared_ptr<IPasoConexion_DATA_COM>;

} // namespace korvex
