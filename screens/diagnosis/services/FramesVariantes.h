// What the main window's classic-road loader hands the variant menu: the list and whether it holds
// content or firmware variants. The screens subsystem implements it on its variant frame.
#pragma once

#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

enum TTipoVariante : int32_t { tvContenido = 0, tvFirmware = 1 };

class IFrame_MenuVariantesClasico {
public:
    virtual ~IFrame_MenuVariantesClasico() = default;
    virtual void cargarFrame(const TListaPtr& listadoVariantes, TTipoVariante tipoVariante) = 0;
};

} // namespace korvex
