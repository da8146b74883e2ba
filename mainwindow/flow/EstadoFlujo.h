// The flags of the screen flow that the selection screens set and Continue, Back and the disconnection
// reset read, beside the window's other flow fields: the entry road of the system scan, the North-American
// favourites road, and what the system selection found of the technical information.
#pragma once

#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

struct TEstadoFlujo {
    // The system scan of the present systems was chosen on the system selection.
    bool systemScanFirm = false;
    // The North-American entry came from the favourites.
    bool esFavoritos = false;
    // Model-level technical information of the selected model and engine.
    bool tieneDatosTecnicos = false;
    bool tieneServicios = false;
    bool tieneComunicadosTecnicos = false;
    bool tieneSintomatologia = false;
    // System-level technical information of the selected trade name.
    bool tieneEsquemaElectrico = false;
    bool tieneDatosTecnicosSistema = false;
    bool tieneComunicadosTecnicosSistema = false;
    bool tieneSintomatologiaSistema = false;
    bool tieneDiagnosisManual = false;
    // North-American screens: the engines with technical data of the model chosen last (an open with
    // engine type -3 when not empty), and where a typed VIN goes (3 the manual selection's VIN panel, any
    // other value the entry screen's VIN step).
    TListaPtr listaMotorizacionesNafta;
    int32_t vinPantallaAnterior = 0;
};

} // namespace korvex
