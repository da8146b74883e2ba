// The state object of the silent EOBD session (state ecEOBD): without an action screen the system asks
// the VCI for the vehicle's OBD protocol, selects the EOBD action group (code 950) and its present
// actions, collects a set of live values and reads the fault memory. The results go to the
// user-interface dispatch, which shows none of them; the last of each stays readable here.
// User-interface thread only, inside the receive tick.
#pragma once

#include "communication/manager/GestionComunicacion.h"
#include "communication/states/EstadoClasico.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korvex {

class TGestionEOBDSilentMode : public TEstadoComunicacion, public TEstadoClasico, public IGestionEOBDSilentMode {
public:
    // The action group of the EOBD functions.
    static constexpr int32_t kAccionEOBD = 950;
    // Value frames let pass before the values are collected (the collection is on the next one).
    static constexpr int32_t kTramasValores = 5;
    // The width a component type text is padded to in the fault text.
    static constexpr int32_t kAnchoTipo = 11;

    TGestionEOBDSilentMode(TGestionComunicacion& gestion, TGestionPeticiones& peticiones);

    // A value collection starts: the count from 0 and a new list.
    void comenzarAccion() override;
    void gestionar(int32_t checkRecibir) override;

    // What the session handed over last: the collected values, the protocol (-1 none yet), the fault text
    // and the fault count (-1 none yet). An "OKDESCON" clears them.
    const QStringList& valoresEntregados() const { return valoresEntregados_; }
    int32_t protocoloEntregado() const { return protocoloEntregado_; }
    const QString& textoErroresEntregado() const { return textoErrores_; }
    int32_t numErroresEntregado() const { return numErroresEntregado_; }

    bool getCheckConnect() const { return checkConnect; }
    int32_t getContValores() const { return contValores; }
    bool getCheckAction() const { return checkAction; }
    bool getCheckAP() const { return checkAP; }

private:
    void reiniciar();
    void entregarResultadoVacio();
    void tramaDatos();

    bool checkConnect = false;
    int32_t contValores = 0;
    QStringList valores;
    bool checkAction = false;
    bool checkAP = false;

    QStringList valoresEntregados_;
    int32_t protocoloEntregado_ = -1;
    QString textoErrores_;
    int32_t numErroresEntregado_ = -1;
};

} // namespace korvex
