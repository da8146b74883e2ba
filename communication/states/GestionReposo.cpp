/*
 * Handles frames that arrive while no action runs, and offers one blocking call, obtenerVoltaje.
 * That call waits on mutex, which gestionar sets when code 66 reports the reply.
 */
#include "communication/states/GestionReposo.h"

#include "communication/errors/ErrorComunicacion.h"
#include "communication/interface/GestionInterfaz.h"

namespace korvex {

TGestionReposo::TGestionReposo(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
    : TEstadoClasico(gestion, peticiones)
{
}

void TGestionReposo::gestionar(int32_t checkRecibir)
{
    TDatos_Comunicacion& d = datos();
    switch (checkRecibir) {
    case 2:
        terminarEspera();
        return;
    case 3:
        if (d.tratamientoTrama == 2) {
            // In process pcVCI an information frame is dropped, and a running wait goes on.
            if (gestion_.getProcesoCOM() == pcVCI)
                return;
            terminarEspera();
            ui().escribirMensajeInformacion(etiquetasConSalto(), true);
        } else if (d.tratamientoTrama == 3) {
            terminarEspera();
            gestionarErrorComunicacion(4);
        }
        return;
    case 4:
        // At the limit: the request timed out (error 1).
        esperarConEtiquetas(1, kLimiteEsperaTextos);
        return;
    case 6:
        terminarEspera();
        desconexionConfirmada();
        return;
    case 66:
        mutex = 1;
        return;
    default:
        reaccionComun(checkRecibir);
        return;
    }
}

int32_t TGestionReposo::obtenerVoltaje(uint8_t& volt1, uint8_t& volt2)
{
    TDatos_Comunicacion& d = datos();
    // Cleared before sending, so a reply to an earlier read cannot count as this one.
    mutex = 0;
    // While the request is outstanding the manager tolerates silence: the limit below ends the wait.
    d.checkEnviar = 49;
    if (gestion_.enviarTester(QByteArrayLiteral("VOLT")) != 1)
        return -5;
    if (esperarRespuesta(mutex, kLimiteVoltaje) == 1) {
        // The bytes are copied out on success alone; with -5 or -6 the caller's variables keep
        // their values.
        volt1 = d.volt1;
        volt2 = d.volt2;
        terminarEspera();
        return 1;
    }
    gestion_.terminarConexion(false);
    terminarEspera();
    return -6;
}

} // namespace korvex
