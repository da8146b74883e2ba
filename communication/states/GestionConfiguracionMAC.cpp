/*
 * Handles the replies to the reading of the VCI's address and closes the communication once the
 * address or a disconnection arrives. Both endings first put the state back to ecINICIAL, then end
 * the connection and close the communication. An error frame of treatment 3 ends the wait and
 * raises error 4 but leaves the connection to others.
 */
#include "communication/states/GestionConfiguracionMAC.h"

#include "communication/errors/ErrorComunicacion.h"
#include "communication/interface/GestionInterfaz.h"
#include "communication/wait/GestionEspera.h"

namespace korvex {

namespace {

void terminarEsperaConfiguracionMAC()
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
}

} // namespace

TGestionConfiguracionMAC::TGestionConfiguracionMAC(TGestionComunicacion& gestion) : gestion_(gestion) {}

void TGestionConfiguracionMAC::gestionar(int32_t checkRecibir)
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    const TGestionInterfaz& ui = gestionInterfaz();
    switch (checkRecibir) {
    case 45: {
        // Taken before the connection ends: ending it resets the shared record.
        const QString mac = d.MAC_VCI;
        gestion_.setEstadoCOM(ecINICIAL, -1, QString(), QString(), QString());
        gestion_.terminarConexion(false);
        ui.cerrarComunicacion();
        terminarEsperaConfiguracionMAC();
        // An empty address is reported as -1, a present one as 1; the interface is told in both
        // cases, after the wait has ended.
        ui.guardarMACDispositivo(mac.isEmpty() ? -1 : 1, mac);
        return;
    }
    case 3:
        if (d.tratamientoTrama == 3) {
            terminarEsperaConfiguracionMAC();
            gestionarErrorComunicacion(4);
        }
        return;
    case 4:
        ui.comenzarEsperaTexto(d.etiquetas.join(QString()));
        return;
    case 6:
        gestion_.setEstadoCOM(ecINICIAL, -1, QString(), QString(), QString());
        gestion_.terminarConexion(false);
        ui.cerrarComunicacion();
        return;
    default:
        return;
    }
}

} // namespace korvex
