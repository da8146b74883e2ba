/*
 * Completes a connection after the variants were sent. Code 44 is the turning point: it either
 * finishes an ECU reset or moves to the idle state and opens the action screen or a pending
 * diagnosis function. The other codes show texts, raise an error or take the connection down, and
 * nearly all of them first end whatever wait is running.
 */
#include "communication/states/GestionInfoVariantes.h"

#include "communication/errors/ErrorComunicacion.h"
#include "communication/interface/GestionInterfaz.h"
#include "communication/requests/GestionPeticiones.h"
#include "communication/wait/GestionEspera.h"

namespace korvex {

namespace {

void terminarCualquierEsperaInfoVariantes()
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarCualquierEspera();
}

} // namespace

TGestionInfoVariantes::TGestionInfoVariantes(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
    : gestion_(gestion), peticiones_(peticiones)
{
}

void TGestionInfoVariantes::gestionar(int32_t checkRecibir)
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    const TGestionInterfaz& ui = gestionInterfaz();
    switch (checkRecibir) {
    case 44:
        // A reset in progress takes precedence: it unlocks the form and goes idle, without opening
        // the action screen or starting a pending function.
        if (gestion_.reseteoECU().estaActivoReseteoECU()) {
            terminarCualquierEsperaInfoVariantes();
            gestion_.reseteoECU().terminarReseteoECU();
            ui.bloquearFormulario(false);
            gestion_.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
            return;
        }
        gestion_.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
        d.checkEnviar = 0;
        // With a pending diagnosis function the wait is left running while the function starts;
        // without one, the wait ends once the action screen is loaded.
        if (!d.funcDiagnosis) {
            ui.cargarPantallaTipoAccion();
            terminarCualquierEsperaInfoVariantes();
        } else {
            peticiones_.realizarFuncDiagnosis();
        }
        return;
    case 3:
        if (d.tratamientoTrama == 2) {
            terminarCualquierEsperaInfoVariantes();
            // Each label becomes a line of its own, so two labels give two lines, both ending in a
            // line break.
            QString texto;
            for (const QString& e : d.etiquetas)
                texto += e + QStringLiteral("\r\n");
            ui.escribirMensajeInformacion(texto, true);
        } else if (d.tratamientoTrama == 3) {
            terminarCualquierEsperaInfoVariantes();
            gestionarErrorComunicacion(4);
        }
        return;
    case 4:
        if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion()) {
            // While the system connection shows its percentage, the running wait is changed and
            // the label text is not passed on. Otherwise a new wait starts with the labels joined
            // as its text.
            if (!gestion_.getPorcentajeConexionSistema())
                e->comenzarEspera(-1, 1, 3, false, d.etiquetas.join(QString()));
            else
                e->cambiarEspera(-1, 1, 3, false);
        }
        return;
    case 6:
        terminarCualquierEsperaInfoVariantes();
        gestion_.setEstadoCOM(ecINICIAL, -1, QString(), QString(), QString());
        gestion_.terminarConexion(false);
        // The communication is closed in the interface just for a connection begun from the
        // initial or the idle state; for other starting states the teardown stops at the manager.
        if (d.estadoInicio == ecINICIAL || d.estadoInicio == ecREPOSO)
            ui.cerrarComunicacion();
        return;
    default:
        return;
    }
}

} // namespace korvex
