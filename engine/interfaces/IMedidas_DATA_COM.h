// The measurements that an action offers, to the screen that asked for them.
#pragma once

#include "foundation/types/Lista.h"

#include <memory>

namespace korvex {

class IMedidas_DATA_COM {
public:
    virtual ~IMedidas_DATA_COM() = default;

    virtual void mostrarMedidasDATA_COM(const TListaPtr& listaMedidas) = 0;
};

using IMedidas_DATA_COMPtr = std::shared_ptr<IMedidas_DATA_COM>;

} // namespace korvex
