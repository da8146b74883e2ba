// The message, value and fault frames as the communication manager calls them: each call runs the frame
// routines on the manager's own frame fields and shared record, hands codes to the manager's active
// state object, and reads the manager's state and the connection's variants.
#pragma once

#include "communication/frames/GestionTramas.h"
#include "communication/manager/GestionComunicacion.h"
#include "communication/manager/RespuestasVCI.h"

namespace korvex {

class TGestionPeticiones;

class TTramasMensajes : public ITramasMensajes {
public:
    // The next fault record is asked for with the request builder's "NEXT".
    TTramasMensajes(TGestionComunicacion& gestion, TGestionPeticiones& peticiones);

    void tramaMensaje(TGestionComunicacion& gestion, const QString& texto) override;
    void tramaValor(TGestionComunicacion& gestion, const QString& texto) override;
    void tramaError(TGestionComunicacion& gestion, const QString& texto) override;
    void tramaMDRES(TGestionComunicacion& gestion) override;
    void tiempoEsperaLecturaErrores(TGestionComunicacion& gestion) override;

    TGestionTramas& tramas() { return tramas_; }

private:
    TGestionTramas tramas_;
};

} // namespace korvex
