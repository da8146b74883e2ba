/*
 * Reads the exception values of a measurement through the same item and action joins that the
 * states use, with the text in the current language. No match gives an empty list; only a failed
 * read gives nil.
 */
#include "engine/queries/Unit_ExcepcionDataComDAO.h"

#include "engine/entities/MedidaDataCom.h"
#include "engine/queries/LecturaDataCom.h"

namespace korvex {

TListaPtr TExcepcionDataComDAO::getExcepcionesMedida(int32_t refSistema, int32_t idMedida)
{
    try {
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB208.FLD03, TDB154.FLD02, TDB208.FLD05 FROM TDB208 "
            "INNER JOIN TDB141 ON TDB208.FLD02 = TDB141.FLD01 INNER JOIN TDB154 ON TDB208.FLD04 = "
            "TDB154.FLD03 "
            "INNER JOIN TDB14 ON TDB141.FLD02 = TDB14.FLD01 "
            "WHERE TDB141.FLD03 = ? AND TDB14.FLD02 = ? AND TDB154.FLD04 = ? ORDER BY TDB208.FLD01"));
        // The order follows the markers: measurement, system, language. Both ids are integers, so
        // swapping them would raise no error and would simply match other rows.
        q.conEntero(idMedida).conEntero(refSistema).conIdioma().ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            // The exception value is compared with runtime values: no term replacement.
            auto e = std::make_shared<TExcepcionDataCom>(q.descifrado(0, false));
            e->setTextoExcepcion(q.descifrado(1));
            e->setIntervalo(q.texto(2));
            lista->setElemento(e);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
