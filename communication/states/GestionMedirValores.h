// The state object of a guided measurement (state ecMEDIRVALORES): the shared reactions of the value
// screens (GestionConsultarValores.h) on the measurement screen, without the live-values cycles.
#pragma once

#include "communication/states/GestionConsultarValores.h"

namespace korvex {

class TGestionMedirValores : public TEstadoAccionValores {
public:
    TGestionMedirValores(TGestionComunicacion& gestion, TGestionPeticiones& peticiones);

protected:
    bool gestionarPropio(int32_t) override { return false; }
    void tramaTexto() override;
};

} // namespace korvex
