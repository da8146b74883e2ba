/*
 * Finds the one multi-pin cable that fits a connection and the VCI family in use, and fills it
 * from two sources: its own row with the instructions text, and TConectorDAO for the connector.
 */
#include "catalogue/queries/Unit_MultipuntasDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "catalogue/queries/FamiliaVCI.h"
#include "catalogue/queries/Unit_ConectorDAO.h"

namespace korvex {

TMultipuntasPtr TMultipuntasDAO::getMultipuntasConexion(int32_t idConexion)
{
    try {
        TConsultaReferencia q(QStringLiteral("SELECT TDB27.FLD01, TDB66.FLD02, TDB27.FLD03 "
                                             "FROM TDB27 INNER JOIN TDB66 ON TDB66.FLD03 = TDB27.FLD01 "
                                             "WHERE TDB66.FLD04 = ? AND TDB27.FLD02 = ? AND TDB27.FLD04 = ? "
                                             "ORDER BY TDB27.FLD01, TDB66.FLD01 LIMIT 1"));
        // Binding follows the placeholders: language of the instructions, connection, then VCI
        // family. If several cables match, ORDER BY with LIMIT 1 settles on the lowest cable id.
        q.conIdioma().conEntero(idConexion).conEntero(TFamiliaVCI::actual());
        q.ejecutar();
        if (!q.siguiente())
            return nullptr;
        auto m = std::make_shared<TMultipuntas>(q.entero(0));
        m->setInstrucciones(q.descifrado(1, true));
        const int32_t idConector = q.entero(2);
        // The result is stored without a check, so a cable is returned whatever the connector
        // lookup gives.
        m->setConector(TConectorDAO::getConectorById(idConector));
        return m;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
