// The state object of the variants sent to the VCI (state ecINFOVARIANTES).
// It acts only through the requests, the user-interface dispatch, the wait, the central error handler,
// the selection manager and the manager. User-interface thread only, inside the receive tick.
#pragma once

#include "communication/manager/GestionComunicacion.h"

#include <cstdint>

namespace korvex {

class TGestionPeticiones;

// The VCI's answer to the variants sent completes the connection.
class TGestionInfoVariantes : public TEstadoComunicacion {
public:
    TGestionInfoVariantes(TGestionComunicacion& gestion, TGestionPeticiones& peticiones);
    void gestionar(int32_t checkRecibir) override;

private:
    TGestionComunicacion& gestion_;
    TGestionPeticiones& peticiones_;
};

} // namespace korvex
