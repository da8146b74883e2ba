// The status and count words of the blocks the control shares with the runtime (after the interface
// data's), as a hostile runtime could leave them: what the runtime fuzz targets write into.
#pragma once

#include "communication/runtime/SistemaIndividual.h"

#include <vector>

namespace korvex::fuzz {

inline std::vector<kx_palabra*> palabrasBloquesRuntime(TSistemaIndividual& b)
{
    return {&b.com()->paso,
            &b.com()->estadoPaso,
            &b.com()->error,
            &b.com()->subError,
            &b.com()->tieneMedidasPaso,
            &b.com()->numMedidasPaso,
            &b.com()->maquinaActiva,
            &b.com()->numSeleccion,
            &b.com()->coleccionSeleccion,
            &b.com()->numFilas,
            &b.com()->coleccionFilas,
            &b.com()->numColumnas,
            &b.com()->coleccionColumnas,
            &b.com()->flagSystemDisplay,
            &b.dataProvider()->numValores,
            &b.availableActions()->numMedidas,
            &b.availableActions()->numAcciones,
            &b.availableActions()->deteccionMedidas,
            &b.vssDataProvider()->numSistemas,
            &b.vssDataProvider()->estado,
            &b.variantInformation()->estado,
            &b.dataConsoleDisplay()->longitud,
            &b.dataConsoleDisplay()->estado};
}

} // namespace korvex::fuzz
