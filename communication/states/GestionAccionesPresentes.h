// The state object of the query of the actions a control unit offers (state ecACCIONESPRESENTES).
// It acts only through the requests, the user-interface dispatch, the wait, the central error handler,
// the selection manager and the manager. User-interface thread only, inside the receive tick.
#pragma once

#include "communication/manager/GestionComunicacion.h"

#include <cstdint>

namespace korvex {

// The actions of an action group that the control unit offers become the children of the group's node.
class TGestionAccionesPresentes : public TEstadoComunicacionEspera, public IGestionAccionesPresentes {
public:
    // The longest the query waits when nothing else ends it (the manager's silence detection does not
    // end it during an ECU reset): then the connection is ended and the result is that of silence.
    static constexpr int32_t kLimiteConsulta = 120000;

    explicit TGestionAccionesPresentes(TGestionComunicacion& gestion);

    // Sends the complete request text and waits: 1 the list was received, -1 the VCI disconnected, -4 an
    // error frame, -5 the request was not written, -6 the VCI fell silent (or the limit passed).
    int32_t accionesPresentes(const QByteArray& valor) override;
    void gestionar(int32_t checkRecibir) override;

    // The action list arrived and waits for the closing reply.
    bool checkAP = false;

private:
    void agregarAcciones();

    TGestionComunicacion& gestion_;
};

} // namespace korvex
