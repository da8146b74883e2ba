/*
 * Drives the diagnosis screen: it shows the VCI's messages, starts the reading of the stored
 * errors and carries the ECU reset. gestionar dispatches by reply number; information frames go to
 * tramaInformacion, which chooses the screen by the frame's identifier, and error counts go to
 * lecturaErrores, which prepares the list and requests the first entry. An action ends through
 * finAccion and then cierreReseteo, and the connection goes idle only if both return 1.
 */
#include "communication/states/GestionDiagnosis.h"

#include "communication/errors/ErrorComunicacion.h"
#include "communication/interface/GestionInterfaz.h"
#include "communication/lookups/ConsultasMedidasCOM.h"
#include "communication/lookups/SistemaSeleccionado.h"
#include "communication/requests/GestionPeticiones.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/Unit_Utils.h"

namespace korvex {

TGestionDiagnosis::TGestionDiagnosis(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
    : TEstadoClasico(gestion, peticiones)
{
}

int32_t TGestionDiagnosis::finAccion(bool cerrarPantalla)
{
    TDatos_Comunicacion& d = datos();
    if (d.checkEnviar != 2 && d.checkEnviar != 3 && d.checkEnviar != 15 &&
        !gestion_.reseteoECU().estaActivoReseteoECU())
        return -1;
    // A chosen diagnosis function ends by stopping the live values and disconnecting. Returning -1
    // keeps the caller from setting the idle state while that disconnection is under way.
    if (d.funcDiagnosis) {
        peticiones_.pararValoresTpoReal();
        peticiones_.desconectar();
        return -1;
    }
    d.checkEnviar = 0;
    if (cerrarPantalla)
        ui().finalizarAccion();
    return 1;
}

int32_t TGestionDiagnosis::cierreReseteo(bool conVariantes)
{
    TDatos_Comunicacion& d = datos();
    if (!gestion_.reseteoECU().estaActivoReseteoECU())
        return 1;
    // A reset with variants ends in two steps: the variants are requested first and 2 is returned,
    // which keeps the state from going idle. Without variants, or after an error, the reset ends
    // at once and the screen is unlocked.
    if (conVariantes && (d.varianteCont || d.varianteFW)) {
        if (d.funcDiagnosis)
            return 1;
        gestion_.reseteoECU().enviarPetVariantes();
        return 2;
    }
    gestion_.reseteoECU().terminarReseteoECU();
    ui().bloquearDiagnosis(false);
    return 1;
}

void TGestionDiagnosis::gestionar(int32_t checkRecibir)
{
    TDatos_Comunicacion& d = datos();
    switch (checkRecibir) {
    case 2: {
        if (d.checkEnviar == 34)
            return;
        terminarCualquierEspera();
        // Must run before cierreReseteo, because an active reset is one of the conditions under
        // which finAccion acts.
        const int32_t fin = finAccion(!d.funcDiagnosis);
        const int32_t cierre = cierreReseteo(true);
        d.checkDiagDirecta = false;
        if (fin == 1 && cierre == 1)
            gestion_.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
        return;
    }
    case 3:
        if (d.tratamientoTrama == 2) {
            tramaInformacion();
        } else if (d.tratamientoTrama == 3) {
            terminarCualquierEspera();
            cierreReseteo(false);
            gestionarErrorComunicacion(4);
        } else if (d.tratamientoTrama == 4) {
            lecturaErrores();
        }
        return;
    case 4:
        esperarConEtiquetas();
        return;
    case 5:
        terminarCualquierEspera();
        // A failed reading adds a message, but the diagnosis screen is loaded either way.
        if (d.checkFalloLecturaErrores)
            ui().escribirMensajeInformacion(mensaje("Mensaje_FalloLecturaErrores"), false);
        ui().cargarDiagnosis1();
        return;
    case 6:
        terminarCualquierEspera();
        desconexionConfirmada();
        return;
    case 9:
        finAccion(true);
        terminarCualquierEspera();
        if (d.IDENTTrama == QLatin1String("BODY_SWITCH_OFF_SYSTEM") ||
            d.IDENTTrama == QLatin1String("BODY_SWITCH_OFF_SYSTEM_2")) {
            gestion_.reseteoECU().iniciarReseteoECU();
            ui().bloquearDiagnosis(true);
            ui().preguntarDiagnosis(etiquetasSinSeparador(), false, false);
        }
        return;
    case 11:
        terminarCualquierEspera();
        ui().cargarPantallaMenuSeleccion();
        return;
    case 56:
        valorJuegoDatos();
        return;
    case kRespuestaOcupado:
        reaccionComun(checkRecibir);
        return;
    default:
        return;
    }
}

// The order of the tests matters. The identifiers named here are matched before the general reset
// branch, so "BODY_PROCESSING" during a reset only ends the wait and asks nothing, and the
// switch-off-and-on text is shown as information rather than as a question.
void TGestionDiagnosis::tramaInformacion()
{
    TDatos_Comunicacion& d = datos();
    terminarCualquierEspera();
    const QString texto = etiquetasConSalto();
    const QString& id = d.IDENTTrama;
    if (id == QLatin1String("BODY_ECU_ERRORS_CLEARED") || id == QLatin1String("BODY_STRALIS_BC_INFO_CLEARED")) {
        ui().cargarDiagnosis5(texto);
    } else if (id == QLatin1String("BODY_ECU_NOERROR")) {
        ui().cargarDiagnosis3(texto, true);
        gestion_.resetNumErroresDiagnosis();
    } else if (id == QLatin1String("BODY_SWITCH_ON_SYSTEM")) {
        ui().preguntarDiagnosis(texto, true, false);
        gestion_.reseteoECU().setTipoSwitchOFF(1);
    } else if (id == QLatin1String("BODY_PROCESSING")) {
        // nothing more
    } else if (id == QLatin1String("BODY_SWITCH_OFF_AND_ON_SYSTEM")) {
        ui().cargarDiagnosis2(texto, true);
    } else if (gestion_.reseteoECU().estaActivoReseteoECU()) {
        ui().preguntarDiagnosis(texto, true, false);
    } else {
        ui().cargarDiagnosis2(texto, true);
    }
}

void TGestionDiagnosis::lecturaErrores()
{
    TDatos_Comunicacion& d = datos();
    if (d.IDENTTrama == QLatin1String("BODY_STARTUP") && gestion_.reseteoECU().estaActivoReseteoECU()) {
        gestion_.reseteoECU().enviarPetConexion();
        return;
    }
    const int32_t numErrores = TLectorCampos::numero(d.numErrores);
    // A count below 1 shows label 0 and requests nothing, which also keeps a negative number out
    // of the size conversion below.
    if (numErrores < 1) {
        terminarCualquierEspera();
        ui().cargarDiagnosis3(etiqueta(0), false);
        return;
    }
    if (const TGestionLogPtr log = gestionLog()) {
        const QString cabecera = QStringList{mensaje("Mensaje_Codigo"), mensaje("Mensaje_DescripcionError"),
                                             mensaje("Mensaje_Presencia"), mensaje("Etiqueta_OcurrenciaError")}
                                     .join(QLatin1Char('|')) +
                                 QStringLiteral("|1|") + QString::number(-1);
        // The log gets the column titles joined by "|" and followed by "|1|-1", ahead of the error
        // entries.
        log->escribirTramaA(cabecera.toLatin1(), 5);
    }
    ui().cargarDiagnosis4();
    terminarCualquierEspera();
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->comenzarEspera(kEsperaErrores, 1, 1, false, mensaje("Mensaje_CargarErrores"));
    // One empty slot per announced error, so a count of 3 gives three null entries and drops those
    // of an earlier reading. This must precede the request, as the replies may need the slots.
    d.errores_Diagnosis.assign(static_cast<size_t>(numErrores), nullptr);
    peticiones_.siguienteErrorDiagnosis();
}

// Splits a text made of two fields, each preceded by its length in three digits. Example:
// "003ABC002XY" gives l1 = 3 and the name "ABC", then reads "002" at position 6 and takes the key
// "XY" from position 9.
void TGestionDiagnosis::leerPeticionJDS(const QString& JDS, QString& nombre, QString& clave)
{
    const int32_t l1 = TLectorCampos::numero(JDS.mid(0, 3));
    // QString::mid takes a negative length as "up to the end", so without this check a bad length
    // would yield a wrong name instead of an error.
    if (l1 < 0)
        throw ETramaNoValida(QStringLiteral("JDS: negative length"));
    nombre = JDS.mid(3, l1);
    const int32_t l2 = TLectorCampos::numero(JDS.mid(3 + l1, 3));
    if (l2 < 0)
        throw ETramaNoValida(QStringLiteral("JDS: negative length"));
    clave = JDS.mid(6 + l1, l2);
}

void TGestionDiagnosis::valorJuegoDatos()
{
    QString nombre, clave;
    leerPeticionJDS(datos().JDS, nombre, clave);
    const QString valor = consultasMedidasCOM().obtenerValorJuegoDatos(idSistemaSeleccionado(), nombre, clave);
    peticiones_.peticionEnvioValorElemento(valor);
}

} // namespace korvex
