/*
 * Detects the systems present in the vehicle, retrying on errors, and decides how the detection
 * ends. decidir or code 61 settles the outcome and, where needed, requests the disconnect. The
 * closing screens have to wait for the confirmation, code 6, so the outcome is kept in value until
 * then; 0 stands for a plain close.
 */
#include "communication/states/GestionSistemasPresentes.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/errors/ErrorComunicacion.h"
#include "communication/interface/GestionInterfaz.h"
#include "communication/requests/GestionPeticiones.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/utils/MessagePump.h"

namespace korvex {

namespace {

void terminarEsperaSistemasPresentes()
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
}

void terminarCualquierEsperaSistemasPresentes()
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarCualquierEspera();
}

} // namespace

TGestionSistemasPresentes::TGestionSistemasPresentes(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
    : gestion_(gestion), peticiones_(peticiones)
{
}

// Repeats the request up to maxError004 times, then moves to the next codMux entry with a fresh
// count. With maxError004 2 and two entries, starting at the first, that is three requests for
// each entry; the sixth failure raises error 4.
void TGestionSistemasPresentes::reintentar()
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    if (d.error004 < d.maxError004) {
        MessagePump::esperar(kPausaReintento);
        ++d.error004;
        peticiones_.enviarPeticionSistPre();
        return;
    }
    d.error004 = 0;
    // On the last entry nothing is left to try. The index stays where it is, while the retry count
    // is already back at 0.
    if (d.indexcodMux >= d.codMux.size() - 1) {
        terminarCualquierEsperaSistemasPresentes();
        gestionarErrorComunicacion(4);
        return;
    }
    ++d.indexcodMux;
    peticiones_.enviarPeticionSistPre();
}

// Results 4, 5 and 6 are stored before disconnecting, since code 6 picks the closing steps from
// value.
void TGestionSistemasPresentes::decidir()
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    value = 0;
    if (d.modoDemo) {
        // Detection is not offered in demo mode.
        value = 6;
        peticiones_.desconectar();
        return;
    }
    TGestionSeleccion* seleccion = gestionSeleccion();
    // Without a selection manager the detection ends like result 5.
    const int32_t r = seleccion ? seleccion->establecerSistemaConcreto(d.parametroIdentificacion) : 5;
    switch (r) {
    case 3:
        // Result 3 is reported at once instead of after the disconnection: the state is already
        // idle when the disconnect is requested, and value stays 0.
        gestion_.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
        gestionInterfaz().finalizarSistemasPresentes(3);
        peticiones_.desconectar();
        return;
    case 4:
    case 5:
        value = r;
        peticiones_.desconectar();
        return;
    default:
        return;
    }
}

void TGestionSistemasPresentes::gestionar(int32_t checkRecibir)
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    const TGestionInterfaz& ui = gestionInterfaz();
    switch (checkRecibir) {
    case 3:
        if (d.tratamientoTrama == 3) {
            value = 0;
            reintentar();
        }
        return;
    case 4:
        value = 0;
        ui.comenzarEsperaTexto(d.etiquetas.join(QString()));
        return;
    case 52:
        decidir();
        return;
    case 61:
        value = 0;
        // The end depends on where the detection began: from the initial state the connection is
        // dropped again, from the idle state it is kept and the process returns to pcVCI. The list
        // is shown in both cases.
        if (d.estadoInicio == ecINICIAL) {
            peticiones_.desconectar();
        } else if (d.estadoInicio == ecREPOSO) {
            gestion_.setProcesoCOM(pcVCI, QByteArray(), false, -1, -1);
            gestion_.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
        }
        terminarEsperaSistemasPresentes();
        ui.mostrarSystemScan(d.listaSistPre, d.listaNErrores);
        return;
    case 6: {
        // Copied before the teardown, so the choice below rests on the outcome as it was when the
        // confirmation came.
        const int32_t decision = value;
        gestion_.setEstadoCOM(ecINICIAL, -1, QString(), QString(), QString());
        gestion_.terminarConexion(false);
        switch (decision) {
        case 0:
            ui.cerrarComunicacion();
            break;
        // For 4 the wait ends and the result is reported before the communication closes; for 5
        // and 6 the closing comes first.
        case 4:
            terminarEsperaSistemasPresentes();
            ui.finalizarSistemasPresentes(4);
            ui.cerrarComunicacion();
            break;
        case 5:
        case 6:
            ui.cerrarComunicacion();
            terminarEsperaSistemasPresentes();
            ui.finalizarSistemasPresentes(decision);
            break;
        default:
            break;
        }
        // Back to the plain close, so a later disconnection does not repeat this outcome.
        value = 0;
        return;
    }
    case 57:
        gestion_.reenviarPeticion();
        return;
    case 58:
        gestion_.enviarPeticion("ST71");
        return;
    default:
        return;
    }
}

} // namespace korvex
