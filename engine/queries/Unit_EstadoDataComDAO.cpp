/*
 * Reads the states of a measurement by going from each state to its item and from there to the
 * action, which ties it to the system. No action is filtered, so items in several actions each
 * contribute their states.
 */
#include "engine/queries/Unit_EstadoDataComDAO.h"

#include "engine/entities/MedidaDataCom.h"
#include "engine/queries/LecturaDataCom.h"

namespace korvex {

TListaPtr TEstadoDataComDAO::getEstadosMedida(int32_t refSistema, int32_t idMedida)
{
    try {
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB156.FLD03, TDB154.FLD02, TDB156.FLD05, TDB156.FLD06 FROM TDB156 "
            "INNER JOIN TDB141 ON TDB156.FLD02 = TDB141.FLD01 INNER JOIN TDB154 ON TDB156.FLD04 = "
            "TDB154.FLD03 "
            "INNER JOIN TDB14 ON TDB141.FLD02 = TDB14.FLD01 "
            "WHERE TDB141.FLD03 = ? AND TDB14.FLD02 = ? AND TDB154.FLD04 = ? ORDER BY TDB156.FLD01"));
        // The measurement is bound before the system, the reverse of the parameter order, because
        // the SQL names it first.
        q.conEntero(idMedida).conEntero(refSistema).conIdioma().ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            auto e = std::make_shared<TEstadoDataCom>(q.entero(0));
            e->setTextoEstado(q.descifrado(1));
            e->setImagenColor(q.texto(2));
            e->setIntervalo(q.texto(3).trimmed());
            lista->setElemento(e);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
