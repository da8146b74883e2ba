/*
 * Reacts to the replies that come in while a control unit is being connected. gestionar picks the
 * reaction by reply number and, for replies 3 and 7, by the treatment of the frame as well; a
 * success goes on to conectado, an error frame to reintentar. The retry counters, the multiplexer
 * index and the unknown-unit flag live in the shared record, so they carry over from one reply to
 * the next. Nearly every path that shows a screen also ends the running wait.
 */
#include "communication/states/GestionConexion.h"

#include "catalogue/queries/Unit_VarianteDAO.h"
#include "communication/errors/ErrorComunicacion.h"
#include "communication/interface/GestionInterfaz.h"
#include "communication/requests/GestionPeticiones.h"
#include "communication/requests/SeleccionPeticiones.h"
#include "foundation/settings/Unit_Configuracion.h"

namespace korvex {

TGestionConexion::TGestionConexion(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
    : TEstadoClasico(gestion, peticiones)
{
}

// A treatment not listed under reply 3 or 7 is dropped without touching the wait, whereas a reply
// number not listed at all goes to reaccionComun.
void TGestionConexion::gestionar(int32_t checkRecibir)
{
    TDatos_Comunicacion& d = datos();
    switch (checkRecibir) {
    case 2:
        conectado();
        return;
    case 3:
        if (d.tratamientoTrama == 2) {
            terminarCualquierEspera();
            ui().escribirMensajeInformacion(etiquetasConSalto(), true);
        } else if (d.tratamientoTrama == 3) {
            reintentar();
        }
        return;
    case 4:
        if (gestion_.getPorcentajeConexionSistema()) {
            ui().mostrarProgresoConexion(3, mensaje("Mensaje_Conectando"), false);
            // The progress display stands for the wait panel: the text restarts the bound without one.
            esperarConexionSistema();
        } else {
            // At the limit: no connection with the control unit (error 3).
            esperarConEtiquetas(3, kLimiteEsperaTextos);
        }
        return;
    case 6:
        terminarCualquierEspera();
        desconexionConfirmada();
        return;
    case 7:
        if (d.tratamientoTrama == 4) {
            terminarCualquierEspera();
            d.ECUDesconocida = true;
            ui().cargarInteraccionTotal1();
        } else if (d.tratamientoTrama == 5) {
            interaccionECUDesconocida();
        }
        return;
    case 11: {
        terminarCualquierEspera();
        const TConfiguracion* hub = TConfiguracion::instancia();
        // Without a configuration object the back-door setting counts as off, so for an unknown
        // control unit option "01" is sent without showing the menu. A known unit, or the setting
        // switched on, leaves the choice to the user.
        if (d.ECUDesconocida && !(hub && hub->getPuertaTrasera()))
            peticiones_.indicarOpcMenuSeleccion(QStringLiteral("01"));
        else
            ui().cargarPantallaMenuSeleccion();
        return;
    }
    default:
        reaccionComun(checkRecibir);
        return;
    }
}

void TGestionConexion::interaccionECUDesconocida()
{
    TDatos_Comunicacion& d = datos();
    terminarCualquierEspera();
    d.ECUDesconocida = true;
    // Stays empty for an interactivity value other than 1, 2 or 3; the screen is then loaded with
    // an empty text. The value 3 takes label 4, the values 1 and 2 take label 2.
    QString texto;
    if (d.checkInteractividad == 1 || d.checkInteractividad == 2)
        texto = etiqueta(2) + QStringLiteral("\r\n");
    else if (d.checkInteractividad == 3)
        texto = etiqueta(4) + QStringLiteral("\r\n");
    ui().cargarInteraccionTotal3(texto);
}

void TGestionConexion::conectado()
{
    TDatos_Comunicacion& d = datos();
    const TSistemaPtr sistema = seleccion_peticiones::sistema();
    // Without a selected system the id is -1 and no content variants are looked up, so control
    // falls through to the firmware variant.
    const int32_t idSistema = sistema ? sistema->getId() : -1;
    const TListaPtr contenido = sistema ? TVarianteDAO::getVariantesContenido(idSistema) : nullptr;
    if (contenido && contenido->numElementos() > 0) {
        // Content variants go first: the state changes before the menu is shown, and the firmware
        // variant is not settled in this call.
        gestion_.setEstadoCOM(ecINFOVARIANTES, -1, QString(), QString(), QString());
        terminarCualquierEspera();
        ui().mostrarMenuVariantesContenido(contenido);
        return;
    }
    // Only result 0 makes the connection idle here. Result 1 requests the variants and -2 lets the
    // user choose; both leave the state as it is. Result -1 raises error 23.
    switch (peticiones_.establecerVarianteFirmware()) {
    case 0:
        ui().mostrarProgresoConexion(4, mensaje("Mensaje_ObteniendoDatos"), true);
        gestion_.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
        d.checkEnviar = 0;
        if (!d.funcDiagnosis) {
            ui().cargarPantallaTipoAccion();
            terminarCualquierEspera();
        } else {
            peticiones_.realizarFuncDiagnosis();
        }
        return;
    case -2:
        terminarCualquierEspera();
        ui().mostrarMenuVariantesFirmware(sistema ? TVarianteDAO::getVariantesFirmware(idSistema) : nullptr);
        return;
    case -1:
        gestionarErrorComunicacion(23);
        return;
    case 1:
        ui().mostrarProgresoConexion(4, mensaje("Mensaje_ObteniendoDatos"), true);
        peticiones_.enviarVariantes(true);
        return;
    default:
        return;
    }
}

// Example with maxError004 = 2 and two multiplexer codes, starting from zero: the first two error
// frames repeat the request on code 0, the third resets the counter and asks on code 1, two more
// repeat there, and the sixth raises error 4.
void TGestionConexion::reintentar()
{
    TDatos_Comunicacion& d = datos();
    // The error frame is an answer: the bound of the connection counts again for the request sent next.
    esperarConexionSistema();
    if (d.error004 < d.maxError004) {
        pausa(kPausaReintento);
        ++d.error004;
        peticiones_.enviarPeticionConexion();
        return;
    }
    d.error004 = 0;
    // With an empty code list the last index is -1, so the error is raised at once instead of
    // stepping to a code that does not exist.
    if (d.indexcodMux >= d.codMux.size() - 1) {
        terminarCualquierEspera();
        gestionarErrorComunicacion(4);
        return;
    }
    ++d.indexcodMux;
    peticiones_.enviarPeticionConexion();
}

} // namespace korvex
