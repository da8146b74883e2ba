// The state object of the detection of the systems present on the vehicle (state ecSISTEMASPRESENTES).
// It acts only through the requests, the user-interface dispatch, the wait, the central error handler,
// the selection manager and the manager. User-interface thread only, inside the receive tick.
#pragma once

#include "communication/manager/GestionComunicacion.h"

#include <cstdint>

namespace korvex {

class TGestionPeticiones;

// The detection of the systems present: a concrete system, a choice of SAE models, or the system scan.
// The decision taken on the detection reply is carried out when the VCI confirms the disconnect.
class TGestionSistemasPresentes : public TEstadoComunicacion {
public:
    // The pause before an error frame's retry (ms of the clock service, messages pumped).
    static constexpr int32_t kPausaReintento = 1500;

    TGestionSistemasPresentes(TGestionComunicacion& gestion, TGestionPeticiones& peticiones);
    void gestionar(int32_t checkRecibir) override;

    // 0 none, 4 the user chooses among SAE models, 5 no concrete system found, 6 demo mode.
    int32_t value = 0;

private:
    void reintentar();
    void decidir();

    TGestionComunicacion& gestion_;
    TGestionPeticiones& peticiones_;
};

} // namespace korvex
