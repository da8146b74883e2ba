// The state object of the identification of the VCI (state ecIDENTIFICACION), entered once the
// connection is open and "INIT" went out. The VCI's start-up message "BODY_STARTUP" carries its
// firmware versions: they are stored in the device record, and then the process that asked for the
// identification goes on: the identification alone ends with a disconnect, the present systems and
// the MAC address get their request, and a system connection checks the firmware first.
#pragma once

#include "communication/states/EstadoClasico.h"

namespace korvex {

class TGestionIdentificacion : public TEstadoComunicacionEspera, public TEstadoClasico {
public:
    // The identification ends with the disconnection: a VCI that does not confirm it within 300 ticks
    // of 40 ms (12 s) ends in error 11.
    static constexpr int32_t kEsperaDesconexion = 300;
    // The wait for the MAC address: 150 ticks of 40 ms (6 s), configuration 1, kind 24.
    static constexpr int32_t kEsperaMAC = 150;
    static constexpr int32_t kTipoEsperaMAC = 24;

    TGestionIdentificacion(TGestionComunicacion& gestion, TGestionPeticiones& peticiones);

    void gestionar(int32_t checkRecibir) override;

private:
    void arranqueVCI();
};

} // namespace korvex
