/*
 * Asks the control unit which actions of a group it offers and adds them as children of the
 * group's node. accionesPresentes sends the request and stays in the message pump until gestionar,
 * called with the reply codes meanwhile, moves mutex away from 0. Success takes two replies in
 * order: code 14 brings the list and raises checkAP, then code 2 closes the query with 1. Codes 3
 * and 6 end it with a negative result.
 */
#include "communication/states/GestionAccionesPresentes.h"

#include "catalogue/queries/Unit_AccionDAO.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/errors/ErrorComunicacion.h"
#include "communication/interface/GestionInterfaz.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Nodo.h"
#include "foundation/utils/MessagePump.h"

namespace korvex {

namespace {

void terminarEspera()
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
}

} // namespace

TGestionAccionesPresentes::TGestionAccionesPresentes(TGestionComunicacion& gestion) : gestion_(gestion) {}

int32_t TGestionAccionesPresentes::accionesPresentes(const QByteArray& valor)
{
    // Both are cleared before sending, so neither the result nor a half-finished list of an
    // earlier query can end this one.
    checkAP = false;
    mutex = 0;
    if (gestion_.enviarPeticion(valor) != 1)
        return -5;
    if (!MessagePump::esperarHasta([this] { return mutex != 0; }, kLimiteConsulta)) {
        gestion_.terminarConexion(false);
        return -6;
    }
    return mutex;
}

void TGestionAccionesPresentes::agregarAcciones()
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    const TNodoPtr nodo = d.nodoAccion;
    if (!nodo)
        return;
    const TAccionPtr grupo = nodo->getValue<TAccion>();
    // Both variant identifiers stay -1 when there is no selection manager, and the lookup runs
    // with those values.
    int32_t idVC = -1;
    int32_t idVFW = -1;
    if (TGestionSeleccion* seleccion = gestionSeleccion())
        seleccion->obtenerIdentificadoresVariantes(idVC, idVFW);
    TAccionDAO* dao = accionDAO();
    for (const QString& entrada : d.listaAccPre) {
        bool ok = false;
        const int32_t codigo = entrada.toInt(&ok);
        TAccionPtr accion;
        // An entry that is not a number, a node without a group or a missing data source also
        // leaves accion null, so the node still gains one child per list entry, in list order.
        if (ok && grupo && dao)
            accion = dao->getAccionByCodigo(codigo, grupo->getIdSistemaAccion(), grupo->getCodigo(), idVC, idVFW);
        // A code the reference data does not hold keeps its place as an empty child.
        nodo->addChild(accion ? std::make_shared<TNodo>(accion) : nullptr);
    }
}

void TGestionAccionesPresentes::gestionar(int32_t checkRecibir)
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    switch (checkRecibir) {
    case 14:
        agregarAcciones();
        d.checkEnviar = 0;
        checkAP = true;
        return;
    case 2:
        // A code 2 with no list before it is ignored. Clearing checkAP below keeps a repeated
        // closing reply from changing the state again.
        if (checkAP) {
            gestion_.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
            checkAP = false;
            mutex = 1;
        }
        return;
    case 3:
        if (d.tratamientoTrama == 3) {
            terminarEspera();
            mutex = -4;
            gestionarErrorComunicacion(4);
        }
        return;
    case 4:
        if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion()) {
            // Outside a system connection in progress a new endless wait opens with the labels as
            // its text; otherwise the existing wait is only changed to an endless one and the
            // labels are not shown.
            if (!gestion_.getPorcentajeConexionSistema())
                e->comenzarEspera(-1, 1, 1, false, d.etiquetas.join(QString()));
            else
                e->cambiarEspera(-1, 1, 1, false);
        }
        return;
    case 6:
        terminarEspera();
        gestion_.setEstadoCOM(ecINICIAL, -1, QString(), QString(), QString());
        gestion_.terminarConexion(false);
        mutex = -1;
        if (d.estadoInicio == ecINICIAL || d.estadoInicio == ecREPOSO)
            gestionInterfaz().cerrarComunicacion();
        return;
    default:
        return;
    }
}

} // namespace korvex
