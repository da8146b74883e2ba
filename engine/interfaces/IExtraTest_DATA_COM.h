// The screen of a running action or test: shows its runtime steps and learns when it ends.
#pragma once

#include "engine/entities/Paso.h"

#include <memory>

namespace korvex {

class IExtraTest_DATA_COM {
public:
    virtual ~IExtraTest_DATA_COM() = default;

    virtual void mostrarPaso_DATA_COM(const TPasoPtr& paso) = 0;
    virtual void finalizarAccion_DATA_COM() = 0;
};

using IExtraTest_DATA_COMPtr = std::shared_ptr<IExtraTest_DATA_COM>;

} // namespace korvex
