// The state object of the connection to a control unit (state ecCONEXION). "M" means connected: the
// content variants are offered, or the firmware variant is settled and the connection goes idle (or on
// to the chosen diagnosis function). A control unit that does not answer (an error frame of treatment 3)
// is asked again every 1500 ms up to the record's limit, then on the next multiplexer code, and when
// none is left the error 4 is raised. An unknown control unit brings its interaction screens, and its
// selection menus are answered by themselves.
#pragma once

#include "communication/states/EstadoClasico.h"

namespace korvex {

class TGestionConexion : public TEstadoComunicacion, public TEstadoClasico {
public:
    // The pause before the connection request is sent again (clock service, messages pumped).
    static constexpr int64_t kPausaReintento = 1500;

    TGestionConexion(TGestionComunicacion& gestion, TGestionPeticiones& peticiones);

    void gestionar(int32_t checkRecibir) override;

private:
    void conectado();
    void reintentar();
    void interaccionECUDesconocida();
};

} // namespace korvex
