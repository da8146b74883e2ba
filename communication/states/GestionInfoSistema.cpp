/*
 * Turns the message-driven fault reading of one system into a blocking call. obtenerErrores sends
 * the request and pumps messages, during which gestionar receives the frames, asks for record
 * after record and finally sets mutex. A nonzero mutex releases the caller: 1 means the faults can
 * be copied into the list, other values are returned as the error.
 */
#include "communication/states/GestionInfoSistema.h"

#include "communication/interface/GestionInterfaz.h"
#include "communication/lookups/ConsultasMedidasCOM.h"
#include "communication/requests/GestionPeticiones.h"
#include "communication/states/GestionDiagnosis.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/utils/MessagePump.h"
#include "foundation/utils/Unit_Utils.h"

namespace korvex {

namespace {

void terminarEsperaInfoSistema()
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
}

} // namespace

TGestionInfoSistema::TGestionInfoSistema(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
    : gestion_(gestion), peticiones_(peticiones)
{
}

// The caller's list is replaced on success alone; with a negative result it keeps what it held.
int32_t TGestionInfoSistema::obtenerErrores(const QString& referenciaQuorvin, const QString& paramConexion,
                                            TListaPtr& listaErrores)
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    numErrores = -1;
    // Fields in fixed order: the reference with width 4, the connection parameter with width 5,
    // the action code with width 4 (from 0 when no action is selected), "0000", and a last
    // character that is 1 in demo mode.
    const QByteArray texto = rellenarCeros(referenciaQuorvin, 4).toLatin1() + rellenarCeros(paramConexion, 5).toLatin1() +
                             rellenarCeros(QString::number(d.accionSel ? d.accionSel->getCodigo() : 0), 4).toLatin1() +
                             "0000" + (d.modoDemo ? "1" : "0");
    // Cleared before sending, because a value left by an earlier query would end the wait at once.
    mutex = 0;
    if (gestion_.enviarPeticion(texto) != 1)
        return -5;
    if (!MessagePump::esperarHasta([this] { return mutex != 0; }, kEsperaErrores))
        return -1;
    if (mutex != 1)
        return mutex;
    listaErrores = std::make_shared<TLista>();
    // The loop stops at the smaller of the announced count and the records held: with 3 announced
    // and 2 held, the list gets 2. A count of -1 becomes 0 before the unsigned cast.
    const size_t n = static_cast<size_t>(std::max(0, numErrores));
    for (size_t i = 0; i < n && i < d.errores_Diagnosis.size(); ++i)
        listaErrores->setElemento(d.errores_Diagnosis[i]);
    return 1;
}

void TGestionInfoSistema::gestionar(int32_t checkRecibir)
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    switch (checkRecibir) {
    case 3:
        if (d.tratamientoTrama == 2) {
            if (d.IDENTTrama == QLatin1String("BODY_ECU_NOERROR")) {
                // No faults is a success: the caller gets result 1 and an empty list, whatever
                // records an earlier reading left behind.
                numErrores = 0;
                mutex = 1;
            }
        } else if (d.tratamientoTrama == 3) {
            terminarEsperaInfoSistema();
            mutex = -4;
        } else if (d.tratamientoTrama == 4) {
            // During an ECU reset the start-up message is not a fault count, so it is answered
            // with the switch-off request and the count below is not read.
            if (d.IDENTTrama == QLatin1String("BODY_STARTUP") && gestion_.reseteoECU().estaActivoReseteoECU()) {
                peticiones_.reEnviarPetConexionSWITCHOFF();
                return;
            }
            const int32_t n = TLectorCampos::numero(d.numErrores);
            if (n < 1) {
                numErrores = 0;
                mutex = 1;
                return;
            }
            numErrores = n;
            // One empty slot per announced fault has to exist before the first record is
            // requested. mutex stays 0 until code 5 reports the end of the reading.
            d.errores_Diagnosis.assign(static_cast<size_t>(n), nullptr);
            peticiones_.siguienteErrorDiagnosis();
        }
        return;
    case 5:
        numErrores = TLectorCampos::numero(d.numErrores);
        mutex = 1;
        return;
    case 11:
        terminarEsperaInfoSistema();
        gestionInterfaz().cargarPantallaMenuSeleccion();
        return;
    case 56: {
        QString nombre, clave;
        // Raises EKorvex on a bad length, and then no value is sent. The lookup below uses the
        // manager's idSistemaSO as the system.
        TGestionDiagnosis::leerPeticionJDS(d.JDS, nombre, clave);
        peticiones_.peticionEnvioValorElemento(
            consultasMedidasCOM().obtenerValorJuegoDatos(gestion_.idSistemaSO, nombre, clave));
        return;
    }
    default:
        return;
    }
}

} // namespace korvex
