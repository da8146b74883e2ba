// The state object of the idle state (ecREPOSO): connected to the VCI with no action running. It ends
// waits on "M", shows information frames, raises the error frame, ends the connection on "OKDESCON",
// and reads the VCI's supply voltage ("VOLT" and two raw bytes).
#pragma once

#include "communication/manager/OperacionesEstados.h"
#include "communication/states/EstadoClasico.h"

namespace korvex {

class TGestionReposo : public TEstadoComunicacion, public IGestionReposo, public TEstadoClasico {
public:
    // How long the voltage read waits for its reply (clock service).
    static constexpr int64_t kLimiteVoltaje = 60000;

    TGestionReposo(TGestionComunicacion& gestion, TGestionPeticiones& peticiones);

    void gestionar(int32_t checkRecibir) override;

    // 1 with the two raw bytes of the reply; -5 the request was not written; -6 no reply within 60 s
    // (the connection is then ended).
    int32_t obtenerVoltaje(uint8_t& volt1, uint8_t& volt2) override;

    // The reply flag of the voltage read: 0 while it waits, 1 when "VOLT" came.
    int32_t mutex = 0;
};

} // namespace korvex
