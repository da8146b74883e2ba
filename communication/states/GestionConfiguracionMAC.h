// The state object of the read of the VCI's Bluetooth address (state ecCONFIGURACIONMAC).
// It acts only through the requests, the user-interface dispatch, the wait, the central error handler,
// the selection manager and the manager. User-interface thread only, inside the receive tick.
#pragma once

#include "communication/manager/GestionComunicacion.h"

#include <cstdint>

namespace korvex {

// The VCI's Bluetooth address, stored in the device record and the settings; the connection always ends.
class TGestionConfiguracionMAC : public TEstadoComunicacion {
public:
    explicit TGestionConfiguracionMAC(TGestionComunicacion& gestion);
    void gestionar(int32_t checkRecibir) override;

private:
    TGestionComunicacion& gestion_;
};

} // namespace korvex
