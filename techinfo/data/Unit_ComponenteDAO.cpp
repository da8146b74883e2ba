#include "techinfo/data/Unit_ComponenteDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "techinfo/data/VariantesFallo.h"

namespace korvex {

bool TComponenteDAO::existeComponentesError(int32_t idSistema, int32_t idModelo, int32_t tipoError,
                                            const QString& codigo, const QString& fmi, int32_t idVariante1,
                                            int32_t idVariante2)
{
    try {
        QList<int32_t> variantes;
        const QString joins = joinsVariantesFallo({idVariante1, idVariante2}, variantes);
        const bool conFmi = tipoError != 7 && !fmi.isEmpty();
        // A component is placed on a diagram of the system for the model when an area of a page of a
        // configuration of the system linked to the model holds it.
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB87.FLD01 FROM TDB117 ") + joins +
            QStringLiteral("INNER JOIN TDB119 ON TDB119.FLD03 = TDB117.FLD01 "
                           "INNER JOIN TDB87 ON TDB87.FLD01 = TDB119.FLD02 "
                           "WHERE TDB117.FLD02 = ? AND ((TDB117.FLD08 = ? AND TDB117.FLD03 = ?)") +
            (conFmi ? QStringLiteral(" OR (TDB117.FLD08 = 6 AND TDB117.FLD03 = ?)) ") : QStringLiteral(") ")) +
            QStringLiteral("AND (TDB87.FLD08 = 2 OR EXISTS (SELECT 1 FROM TDB138 "
                           "INNER JOIN TDB137 ON TDB137.FLD01 = TDB138.FLD02 "
                           "INNER JOIN TDB98 ON TDB98.FLD01 = TDB137.FLD02 "
                           "INNER JOIN TDB95 ON TDB95.FLD04 = TDB98.FLD02 "
                           "INNER JOIN TDB133 ON TDB133.FLD02 = TDB95.FLD01 "
                           "WHERE TDB138.FLD03 = TDB87.FLD01 AND TDB95.FLD03 = ? AND TDB133.FLD03 = ?)) LIMIT 1"));
        q.conEnteros(variantes).conEntero(idSistema).conEntero(tipoError).conTextoCifrado(codigo);
        if (conFmi)
            q.conTextoCifrado(fmi);
        q.conEntero(idSistema).conEntero(idModelo);
        q.ejecutar();
        return q.siguiente();
    } catch (...) {
        return false;
    }
}

} // namespace korvex
