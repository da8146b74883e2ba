/*
 * Drives the screens that show values, with one shared reaction to replies and the live-values
 * screen built on top of it. gestionar first offers each reply to gestionarPropio and handles only
 * what that refuses; the virtual frame methods then let a state replace single reactions. Two
 * helpers decide how an action ends: finAccion clears the pending request and cierreReseteo closes
 * an ECU reset. Their results together decide whether the connection may go idle.
 */
#include "communication/states/GestionConsultarValores.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/errors/ErrorComunicacion.h"
#include "communication/interface/GestionInterfaz.h"
#include "communication/lookups/ConsultasMedidasCOM.h"
#include "communication/lookups/SistemaSeleccionado.h"
#include "communication/requests/GestionPeticiones.h"
#include "communication/states/GestionDiagnosis.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/Unit_Utils.h"

namespace korvex {

namespace {

const QString kSalto = QStringLiteral("\r\n");

} // namespace

TEstadoAccionValores::TEstadoAccionValores(TGestionComunicacion& gestion, TGestionPeticiones& peticiones,
                                           Pantalla pantalla)
    : TEstadoClasico(gestion, peticiones), pantalla_(pantalla)
{
}

QString TEstadoAccionValores::etiqueta0ConSalto() const
{
    return etiqueta(0) + kSalto;
}

// The screen fixed at construction selects the dispatch call, which lets the shared reactions ask,
// load and lock without knowing which state they serve.
void TEstadoAccionValores::preguntar(const QString& texto, bool aceptar, bool cancelar) const
{
    switch (pantalla_) {
    case Pantalla::ConsultarValores:
        ui().preguntarConsultarValores(texto, aceptar, cancelar);
        break;
    case Pantalla::MedirValores:
        ui().preguntarMedirValores(texto, aceptar, cancelar);
        break;
    case Pantalla::Interaccion:
        ui().preguntarInteraccion(texto, aceptar, cancelar);
        break;
    }
}

void TEstadoAccionValores::cargar2(const QString& texto) const
{
    switch (pantalla_) {
    case Pantalla::ConsultarValores:
        ui().cargarConsultarValores2(texto);
        break;
    case Pantalla::MedirValores:
        ui().cargarMedirValores2(texto);
        break;
    case Pantalla::Interaccion:
        ui().cargarInteraccion2(texto);
        break;
    }
}

void TEstadoAccionValores::bloquear(bool bloqueo) const
{
    switch (pantalla_) {
    case Pantalla::ConsultarValores:
        ui().bloquearConsultarValores(bloqueo);
        break;
    case Pantalla::MedirValores:
        ui().bloquearMedirValores(bloqueo);
        break;
    case Pantalla::Interaccion:
        ui().bloquearInteraccion(bloqueo);
        break;
    }
}

// Clearing checkEnviar makes the end happen once: with checkEnviar 3 and no reset the first call
// returns 1, and a second call finds 0 and returns -1. A running reset lifts that check, so each
// call then closes the screen if asked.
int32_t TEstadoAccionValores::finAccion(bool cerrarPantalla)
{
    TDatos_Comunicacion& d = datos();
    if (d.checkEnviar != 2 && d.checkEnviar != 3 && d.checkEnviar != 15 &&
        !gestion_.reseteoECU().estaActivoReseteoECU())
        return -1;
    d.checkEnviar = 0;
    if (cerrarPantalla)
        ui().finalizarAccion();
    return 1;
}

int32_t TEstadoAccionValores::cierreReseteo(bool conVariantes)
{
    TDatos_Comunicacion& d = datos();
    TGestionReseteoECU& reseteo = gestion_.reseteoECU();
    if (!reseteo.estaActivoReseteoECU())
        return 1;
    // Variants are asked for only on a normal end; an error passes false and closes the reset
    // directly. With a diagnosis function chosen nothing is requested, and 1 is returned with the
    // reset still active.
    if (conVariantes && (d.varianteCont || d.varianteFW)) {
        if (d.funcDiagnosis)
            return 1;
        reseteo.enviarPetVariantes();
        return 2;
    }
    reseteo.terminarReseteoECU();
    bloquear(false);
    return 1;
}

void TEstadoAccionValores::gestionar(int32_t checkRecibir)
{
    TDatos_Comunicacion& d = datos();
    // A reply taken here must not reach the switch below, or it would be handled twice.
    if (gestionarPropio(checkRecibir))
        return;
    switch (checkRecibir) {
    case 2:
        accionTerminada();
        return;
    case 3:
        switch (d.tratamientoTrama) {
        case 2:
            tramaInformacion();
            return;
        case 3:
            terminarCualquierEspera();
            // finAccion comes before cierreReseteo because it looks at whether a reset is active.
            // With the order swapped, an error during a reset with checkEnviar 0 would find the
            // reset already ended and leave the screen open.
            finAccion(true);
            cierreReseteo(false);
            gestionarErrorComunicacion(4);
            return;
        case 4:
            tramaDatos();
            return;
        case 5:
            tramaTexto();
            return;
        default:
            return;
        }
    case 4:
        tramaProcesando();
        return;
    case 6:
        terminarCualquierEspera();
        desconexionConfirmada();
        return;
    case 7:
        if (d.tratamientoTrama == 4) {
            terminarCualquierEspera();
            finAccion(true);
            ui().cargarInteraccion1();
        } else if (d.tratamientoTrama == 5) {
            terminarCualquierEspera();
            finAccion(true);
            QString texto;
            if (d.checkInteractividad == 1 || d.checkInteractividad == 2)
                texto = etiqueta(2) + kSalto;
            else if (d.checkInteractividad == 3)
                texto = etiqueta(4) + kSalto;
            ui().cargarInteraccion3(texto);
        }
        return;
    case 9:
        // The action is closed before a reset can start. The switch-off prompt then locks the
        // screen and offers neither accept nor cancel.
        finAccion(true);
        terminarCualquierEspera();
        if (d.IDENTTrama == QLatin1String("BODY_SWITCH_OFF_SYSTEM")) {
            gestion_.reseteoECU().iniciarReseteoECU();
            bloquear(true);
            preguntar(etiquetasSinSeparador(), false, false);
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

void TEstadoAccionValores::accionTerminada()
{
    TDatos_Comunicacion& d = datos();
    // Tested before the wait is ended, so the wait of the outstanding connection request keeps
    // running.
    if (d.checkEnviar == 34)
        return;
    terminarCualquierEspera();
    // When the state takes the reply itself, the action stays open: neither checkEnviar nor the
    // connection state is changed here.
    if (accionTerminadaPropia())
        return;
    const int32_t fin = finAccion(!d.funcDiagnosis);
    const int32_t cierre = cierreReseteo(true);
    // Both results must be 1. During a reset with variants cierre is 2, so the state stays until a
    // later reply; with no pending answer and no reset fin is -1 and nothing changes.
    if (fin == 1 && cierre == 1) {
        gestion_.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
        // For a diagnosis function the screen was left open above; the live values are stopped
        // before the disconnection is requested.
        if (d.funcDiagnosis) {
            peticiones_.pararValoresTpoReal();
            peticiones_.desconectar();
        }
    }
}

void TEstadoAccionValores::tramaInformacion()
{
    TDatos_Comunicacion& d = datos();
    terminarCualquierEspera();
    finAccion(true);
    const QString texto = etiquetasConSalto();
    // The switch-on frame is tested before the running reset, since both ask the user but only
    // this frame also sets the switch-off type to 1.
    if (d.IDENTTrama == QLatin1String("BODY_SWITCH_ON_SYSTEM")) {
        preguntar(texto, true, false);
        gestion_.reseteoECU().setTipoSwitchOFF(1);
    } else if (gestion_.reseteoECU().estaActivoReseteoECU()) {
        preguntar(texto, true, false);
    } else {
        cargar2(texto);
    }
}

void TEstadoAccionValores::tramaDatos()
{
    // A start-up frame during a reset means asking for the connection again; the wait and the
    // screen are left as they are. Outside a reset the same frame counts as ordinary data.
    if (datos().IDENTTrama == QLatin1String("BODY_STARTUP") && gestion_.reseteoECU().estaActivoReseteoECU()) {
        gestion_.reseteoECU().enviarPetConexion();
        return;
    }
    terminarCualquierEspera();
    finAccion(true);
    if (pantalla_ == Pantalla::ConsultarValores)
        ui().cargarConsultarValores1();
    else
        ui().cargarMedirValores1();
}

void TEstadoAccionValores::tramaProcesando()
{
    esperarConEtiquetas();
}

// The VCI asks for a data-set value by name and key, and the looked-up value is sent straight
// back. The wait is not touched. A malformed request throws in leerPeticionJDS, before anything is
// sent.
void TEstadoAccionValores::valorJuegoDatos()
{
    QString nombre, clave;
    TGestionDiagnosis::leerPeticionJDS(datos().JDS, nombre, clave);
    peticiones_.peticionEnvioValorElemento(
        consultasMedidasCOM().obtenerValorJuegoDatos(idSistemaSeleccionado(), nombre, clave));
}

// --- Live values.

TGestionConsultarValores::TGestionConsultarValores(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
    : TEstadoAccionValores(gestion, peticiones, Pantalla::ConsultarValores)
{
}

bool TGestionConsultarValores::gestionarPropio(int32_t checkRecibir)
{
    switch (checkRecibir) {
    case 13:
        terminarCualquierEspera();
        gestionInterfaz().cargarConsultarValores5();
        return true;
    case 28:
        listaMedidas();
        return true;
    case 29:
        resultadosMedidas();
        return true;
    default:
        return false;
    }
}

// Takes the reply only if further measures were asked for and the frame is one of the two named
// here. The selected measures are then requested and the shown frame is reset, so the action goes
// on instead of ending. The caller has already ended the wait.
bool TGestionConsultarValores::accionTerminadaPropia()
{
    const QString& id = datos().IDENTTrama;
    if (!peticiones_.getOtrasMedidas() ||
        (id != QLatin1String("NOTHING") && id != QLatin1String("BODY_RETARDO_SELECCION_MEDIDAS")))
        return false;
    peticiones_.peticionOtrasMedidas(datos().listaMedidasDinamicasSel);
    gestionInterfaz().resetearFrameMostrado();
    return true;
}

void TGestionConsultarValores::tramaTexto()
{
    terminarCualquierEspera();
    finAccion(true);
    gestionInterfaz().cargarConsultarValores3(etiqueta0ConSalto());
}

void TGestionConsultarValores::tramaProcesando()
{
    // Only treatment 5 has its own display; other "processing" frames use the shared wait with the
    // labels.
    if (datos().tratamientoTrama != 5) {
        esperarConEtiquetas();
        return;
    }
    // The screen's own "processing" line; the wait shows no panel.
    finAccion(true);
    gestionInterfaz().cargarConsultarValores4(etiqueta0ConSalto());
    terminarCualquierEspera();
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->comenzarEspera(-1, 2, 1, false, QString());
}

// Treatment 4 goes through tramaDatos and so keeps its start-up check during a reset. Treatment 8
// only ends the action and loads no further screen; a treatment not listed leaves the wait
// running.
void TGestionConsultarValores::resultadosMedidas()
{
    switch (datos().tratamientoTrama) {
    case 4:
        tramaDatos();
        return;
    case 7:
        terminarCualquierEspera();
        finAccion(true);
        gestionInterfaz().cargarConsultarValores7();
        return;
    case 8:
        terminarCualquierEspera();
        finAccion(true);
        return;
    default:
        return;
    }
}

void TGestionConsultarValores::listaMedidas()
{
    TDatos_Comunicacion& d = datos();
    terminarCualquierEspera();
    // A fresh list for each reply, so no measure of an earlier list remains. It is handed to the
    // screen even if no code could be resolved.
    d.listaMedidasDinamicas = std::make_shared<TLista>();
    // Both variant ids stay -1 when there is no selection manager, and the action's system id is 0
    // when no action is selected; the lookup still runs with these values.
    int32_t idVC = -1, idVFW = -1;
    if (const TGestionSeleccion* seleccion = gestionSeleccion())
        seleccion->obtenerIdentificadoresVariantes(idVC, idVFW);
    const int32_t idSistemaAccion = d.accionSel ? d.accionSel->getIdSistemaAccion() : 0;
    const QString& codigos = d.medidasDinamicas;
    // Example: "00012ABCDE00034" gives code 12 with order 1, skips the middle group and gives code
    // 34 with order 3. The order thus reflects the position in the VCI's text, not in the
    // resulting list.
    int32_t orden = 1;
    // Groups of five characters from position 1 while the position is inside the text; a last group may
    // be shorter. A group that is not a number names no measure but still takes its order number.
    for (qsizetype p = 1; p < codigos.size(); p += 5, ++orden) {
        int32_t codigo = -1;
        try {
            codigo = TLectorCampos::numero(codigos.mid(p - 1, 5));
        } catch (const EKorvex&) {
            continue;
        }
        // A code the lookup does not know is left out of the list, but its order number is used up
        // all the same.
        if (TMedidaDinamicaPtr m = consultasMedidasCOM().obtenerMedidaDinamica(codigo, idSistemaAccion, idVC, idVFW)) {
            m->setOrdenComunicacion(orden);
            d.listaMedidasDinamicas->setElemento(m);
        }
    }
    gestionInterfaz().cargarMedidasDinamicas(d.listaMedidasDinamicas);
}

} // namespace korvex
