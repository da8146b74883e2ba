/*
 * Waits for the start-up message of the VCI and then hands control to the process that opened the
 * connection. gestionar ends the opening wait and passes the message to arranqueVCI, which stores
 * the firmware, then either moves to the next state and sends its first request, disconnects, or
 * raises an error. The disconnect comes back as code 6, where the connection is closed and a
 * waiting host is told.
 */
#include "communication/states/GestionIdentificacion.h"

#include "communication/errors/ErrorComunicacion.h"
#include "communication/interface/GestionInterfaz.h"
#include "communication/requests/GestionPeticiones.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Dispositivo.h"
#include "mainwindow/services/FormularioPrincipal.h" // the host adapter's accessor

namespace korvex {

namespace {

// Null when there is no settings object or it holds no device, so callers have to test the result.
TDispositivoPtr dispositivo()
{
    TConfiguracion* hub = TConfiguracion::instancia();
    return hub ? hub->getDispositivo() : nullptr;
}

} // namespace

TGestionIdentificacion::TGestionIdentificacion(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
    : TEstadoClasico(gestion, peticiones)
{
}

void TGestionIdentificacion::gestionar(int32_t checkRecibir)
{
    TDatos_Comunicacion& d = datos();
    switch (checkRecibir) {
    case 3:
        if (d.tratamientoTrama == 3) {
            terminarEspera();
            gestionarErrorComunicacion(4);
        } else if (d.tratamientoTrama == 4) {
            // Any data frame ends the wait, but the process goes on only with "BODY_STARTUP".
            terminarEspera();
            if (d.IDENTTrama == QLatin1String("BODY_STARTUP"))
                arranqueVCI();
        }
        return;
    case 4:
        // At the limit: no connection with the interface (error 2).
        esperarConEtiquetas(2, kLimiteEsperaTextos);
        return;
    case 6: {
        // Read before the state change and the teardown, so the test further down sees the process
        // that was running when the confirmation came.
        const bool identificacion = gestion_.getProcesoCOM() == pcIDENTIFICACION;
        terminarEspera();
        gestion_.setEstadoCOM(ecINICIAL, -1, QString(), QString(), QString());
        gestion_.terminarConexion(false);
        ui().cerrarComunicacion();
        // A connection test of the host waits for this identification.
        if (identificacion)
            if (const IAdaptadorActiveXPtr a = adaptadorActiveX(); a && a->hayActivacionEnProceso())
                a->setEstadoActivacion(1);
        return;
    }
    default:
        reaccionComun(checkRecibir);
        return;
    }
}

// In the branches that go on to another state, the state is set before the request is sent, so
// that the reply meets the state object meant for it.
void TGestionIdentificacion::arranqueVCI()
{
    const TDispositivoPtr vci = dispositivo();
    if (vci)
        vci->guardarFWInterface();
    TDatos_Comunicacion& d = datos();
    switch (gestion_.getProcesoCOM()) {
    case pcIDENTIFICACION:
        // The bound is set before the disconnect request goes out, so a missing confirmation ends
        // in error 11.
        if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
            e->cambiarEspera(kEsperaDesconexion, 2, 11, false);
        peticiones_.desconectar();
        return;
    case pcSISTEMASPRESENTES:
        gestion_.setEstadoCOM(ecSISTEMASPRESENTES, -1, QString(), QString(), QString());
        peticiones_.enviarPeticionSistPre();
        return;
    case pcCOMUNICACIONSISTEMA: {
        // Without a device record nothing can be checked: that counts as neither accepted nor refused.
        const int32_t fw = vci ? vci->comprobarFWInterface_DATA_COM(etiqueta(5), etiqueta(8)) : -1;
        // Three outcomes: 1 goes on to the connection, 0 raises error 18, and any other value,
        // including the -1 for a missing device, raises error 118. Both errors abort the
        // communication.
        if (fw == 1) {
            ui().mostrarProgresoConexion(3, mensaje("Mensaje_Conectando"), true);
            gestion_.setEstadoCOM(ecCONEXION, -1, QString(), QString(), QString());
            // The opening wait ended with the start-up frame; the connection's progress display shows
            // no wait of its own, so the connection request gets its bound here.
            esperarConexionSistema();
            peticiones_.enviarPeticionConexion();
        } else if (fw == 0) {
            gestionarErrorComunicacion(18);
            ui().abortarComunicacion();
        } else {
            // The timer stays off while error 118 is handled and runs again before the abort.
            gestion_.enabledTimer(false);
            gestionarErrorComunicacion(118);
            gestion_.enabledTimer(true);
            ui().abortarComunicacion();
        }
        return;
    }
    case pcCONFIGURACIONMAC:
        // mostrarEsperaMAC decides just whether a wait is shown; the MAC request is sent in either
        // case.
        if (d.mostrarEsperaMAC)
            if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
                e->comenzarEspera(kEsperaMAC, 1, kTipoEsperaMAC, false, mensaje("Mensaje_EsperaMAC"));
        gestion_.setEstadoCOM(ecCONFIGURACIONMAC, -1, QString(), QString(), QString());
        peticiones_.enviarPeticionObtenerMAC();
        return;
    default:
        return;
    }
}

} // namespace korvex
