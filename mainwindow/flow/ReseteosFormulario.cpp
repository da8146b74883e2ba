// The resets of the communication side's face of the window: each is the screen flow's.
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/FormularioVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"

namespace korvex {

void TFormularioVentana::cerrarFrameMostradoComunicacion(bool obtenerValores)
{
    TFlujoPantallas::de(v_).cerrarFrameMostradoComunicacion(obtenerValores);
}
void TFormularioVentana::resetearDesconexion() { TFlujoPantallas::de(v_).resetearDesconexion(); }
void TFormularioVentana::reseteoFinalAccion() { TFlujoPantallas::de(v_).reseteoFinalAccion(); }
void TFormularioVentana::reseteoErrorComunicacion(int32_t tipoReset)
{
    TFlujoPantallas::de(v_).reseteoErrorComunicacion(tipoReset);
}

} // namespace korvex
