// The state object of an actuator test or adjustment in which the user answers the VCI (state
// ecINTERACCION): the shared reactions of the value screens (GestionConsultarValores.h) on the
// interaction screen. A data-ready frame matters only to an ECU reset, and a label-0 text is not shown.
#pragma once

#include "communication/states/GestionConsultarValores.h"

namespace korvex {

class TGestionInteraccion : public TEstadoAccionValores {
public:
    TGestionInteraccion(TGestionComunicacion& gestion, TGestionPeticiones& peticiones);

protected:
    bool gestionarPropio(int32_t) override { return false; }
    void tramaDatos() override;
    void tramaTexto() override {}
};

} // namespace korvex
