// What the technical-information screens share: the running control's technical-information manager.
#pragma once

#include "techinfo/Unit_GestionInformacionTecnica.h"

#include <memory>

namespace korvex::pantallas {

// The manager with its reads for the screens; null before the control is started.
inline std::shared_ptr<infotecnica::TGestionInformacionTecnica> gestorInformacionTecnica()
{
    return std::dynamic_pointer_cast<infotecnica::TGestionInformacionTecnica>(gestionInformacionTecnica());
}

} // namespace korvex::pantallas
