// The dispatch routine that works on the facade, in a unit of its own: the facade's headers and the
// selection manager's name the connection state and the connection entity alike.
#include "communication/facade/FComunicacion.h"
#include "communication/interface/GestionInterfaz.h"

namespace korvex {

int32_t TGestionInterfaz::abortarComunicacion() const
{
    if (const comunicacion::TFComunicacionPtr f = comunicacion::fComunicacionClasica()) {
        f->terminarConexion(false);
        f->eliminarPeticionEnCurso();
    }
    cerrarComunicacion();
    return 2;
}

} // namespace korvex
