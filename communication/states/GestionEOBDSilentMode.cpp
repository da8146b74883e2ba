/*
 * Runs a diagnosis session without a screen, driven by the codes that reach gestionar. The first
 * code 2 asks for the protocol; later ones hand over what a flag marks as pending. Data frames go
 * to tramaDatos, which answers the start-up message, opens the fault reading or collects live
 * values. Working fields are kept apart from the delivered copies, so resetting the session does
 * not lose the last results.
 */
#include "communication/states/GestionEOBDSilentMode.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/errors/ErrorComunicacion.h"
#include "communication/requests/GestionPeticiones.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/utils/Unit_Utils.h"

#include <algorithm>

namespace korvex {

TGestionEOBDSilentMode::TGestionEOBDSilentMode(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
    : TEstadoClasico(gestion, peticiones)
{
}

void TGestionEOBDSilentMode::comenzarAccion()
{
    contValores = 0;
    checkAction = true;
    valores.clear();
}

// Clears the working fields, not the delivered results. With checkConnect false again, the next
// code 2 asks for the protocol as in a new session.
void TGestionEOBDSilentMode::reiniciar()
{
    checkConnect = false;
    contValores = 0;
    valores.clear();
    checkAction = false;
    checkAP = false;
}

// The -1 marks mean "nothing delivered yet", which differs from a fault count of 0.
void TGestionEOBDSilentMode::entregarResultadoVacio()
{
    valoresEntregados_.clear();
    protocoloEntregado_ = -1;
    textoErrores_.clear();
    numErroresEntregado_ = -1;
}

void TGestionEOBDSilentMode::tramaDatos()
{
    TDatos_Comunicacion& d = datos();
    if (d.IDENTTrama == QLatin1String("BODY_STARTUP")) {
        d.checkEnviar = 0;
        if (TConfiguracion* hub = TConfiguracion::instancia())
            if (const TDispositivoPtr vci = hub->getDispositivo())
                vci->guardarFWInterface();
        peticiones_.enviarPetConexionEOBDSilentMode();
        return;
    }
    if (d.IDENTTrama == QLatin1String("BODY_ECU_ERROR")) {
        // Makes one empty slot per announced fault, 3 slots for a count of 3, before the first
        // record is requested. A negative count becomes 0, because the cast to size_t would turn
        // it into a huge size.
        d.errores_Diagnosis.assign(static_cast<size_t>(std::max(0, TLectorCampos::numero(d.numErrores))), nullptr);
        peticiones_.siguienteErrorDiagnosis();
        return;
    }
    // A value frame: the first five pass, the values are collected on the sixth.
    if (contValores < kTramasValores) {
        ++contValores;
        return;
    }
    // The count goes back to 0 here as well, so a further collection lets five frames pass again
    // even without comenzarAccion.
    contValores = 0;
    valores.append(d.listaVariables);
    peticiones_.pararValoresTpoReal();
    peticiones_.validar();
}

void TGestionEOBDSilentMode::gestionar(int32_t checkRecibir)
{
    TDatos_Comunicacion& d = datos();
    switch (checkRecibir) {
    case 2:
        // One code 2 serves one purpose, in this order: connection, values, protocol. If
        // checkAction and checkAP are both set, the values go first and the protocol waits for the
        // next code 2.
        if (!checkConnect) {
            checkConnect = true;
            peticiones_.enviarPetProtocolo();
        } else if (checkAction) {
            checkAction = false;
            valoresEntregados_ = valores;
            valores.clear();
        } else if (checkAP) {
            checkAP = false;
            protocoloEntregado_ = d.protocolo;
        }
        return;
    case 16:
        if (TGestionSeleccion* seleccion = gestionSeleccion())
            seleccion->seleccionarAccion(kAccionEOBD, 0);
        peticiones_.pedirAccionesPresentesEOBDSilentMode(kAccionEOBD);
        return;
    case 14:
        checkAP = true;
        return;
    case 3:
        if (d.tratamientoTrama == 2) {
            if (d.IDENTTrama == QLatin1String("BODY_ECU_NOERROR")) {
                peticiones_.validar();
                textoErrores_.clear();
                // A fault memory read as empty delivers 0, not -1.
                numErroresEntregado_ = 0;
                d.errores_Diagnosis.clear();
            }
        } else if (d.tratamientoTrama == 3) {
            gestionarErrorComunicacion(4);
            reiniciar();
        } else if (d.tratamientoTrama == 4 || d.tratamientoTrama == 5) {
            tramaDatos();
        }
        return;
    case 5: {
        QString texto;
        for (const TErrorDiagnosisPtr& e : d.errores_Diagnosis) {
            // A missing record still takes up its column: it adds 11 blanks. A type of 5
            // characters gets 6 blanks in front, and one longer than 11 is kept whole.
            const QString tipo = e ? e->getTipoDeComponente() : QString();
            texto += tipo.size() < kAnchoTipo ? tipo.rightJustified(kAnchoTipo, QLatin1Char(' ')) : tipo;
        }
        textoErrores_ = texto;
        numErroresEntregado_ = TLectorCampos::numero(d.numErrores);
        return;
    }
    case 6:
        gestion_.terminarConexion(false);
        reiniciar();
        entregarResultadoVacio();
        gestion_.setEstadoCOM(ecINICIAL, -1, QString(), QString(), QString());
        return;
    default:
        return;
    }
}

} // namespace korvex
