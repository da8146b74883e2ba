// The central error handler of the running control: TGestionErrores over the installed communication
// facade, the installed wait, the user-interface dispatch and the settings hub with the session trace.
// Installing the facade installs it (see establecerFComunicacionClasica).
#pragma once

#include "communication/errors/GestionErrores.h"

namespace korvex {

// The facade's part of the handler, over the facade installed at the moment of each call (nothing
// while none is installed).
class TComunicacionErroresFacade : public IComunicacionErrores {
public:
    void terminarConexion(bool reintentar) override;
    void eliminarPeticionEnCurso() override;
    void terminarReseteoECU() override;
    void pararValoresTpoReal() override;
    bool enlaceConectado() override;
    void validar() override;
    void resetearEnvio() override;
    void setEstadoCOM(TEstadoCOM estado, int32_t idAccion, const QString& nombreAccion,
                      const QString& nombreAccionSPA) override;
    TProcesoCOM getProcesoCOM() override;
    bool estaActivoReseteoECU() override;
    int32_t getContSWITCH_ON() override;
    void confirmarSWITCH_ON() override;
    int32_t getNumEtiquetas() override;
    QString getEtiqueta(int32_t indice) override;
};

class TGestionErroresClasica : public IGestionErrores {
public:
    TGestionErroresClasica() : gestion_(comunicacion_) {}
    void gestionarErrorComunicacion(int32_t codigo) override { gestion_.gestionarErrorComunicacion(codigo); }
    TComunicacionErroresFacade& comunicacion() { return comunicacion_; }

private:
    TComunicacionErroresFacade comunicacion_;
    TGestionErrores gestion_;
};

} // namespace korvex
