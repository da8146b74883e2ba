/*
 * Reads system types as pairs of id and deciphered name, by id, by model or by a set of ids. The
 * two list queries only prepare their SQL and bind values; leerTiposSistema then runs them and
 * builds the list. Exceptions from either stage are caught in the public method and become
 * nullptr, which differs from the empty list given when no row matches.
 */
#include "catalogue/queries/Unit_TipoSistemaDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"

namespace korvex {

namespace {

// Expects a query with all its values bound and not yet run, selecting the id in column 0 and the
// enciphered name in column 1.
TListaPtr leerTiposSistema(TConsultaReferencia& q)
{
    q.ejecutar();
    auto lista = std::make_shared<TLista>();
    while (q.siguiente())
        lista->setElemento(std::make_shared<TTipoSistema>(q.entero(0), q.descifrado(1, true)));
    return lista;
}

} // namespace

TTipoSistemaPtr TTipoSistemaDAO::getTipoSistemaById(int32_t id)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB34.FLD01, TDB49.FLD02 FROM TDB34, TDB49 "
                           "WHERE TDB34.FLD01 = ? AND TDB34.FLD01 = TDB49.FLD03 AND TDB49.FLD04 = ? "
                           "ORDER BY TDB49.FLD01"));
        // Only the first row is used; the ORDER BY on the name table settles which one if several
        // names match.
        q.conEntero(id).conIdioma();
        q.ejecutar();
        return q.siguiente() ? std::make_shared<TTipoSistema>(q.entero(0), q.descifrado(1, true)) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TTipoSistemaDAO::getTiposSistemasModelo(int32_t idModelo)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT DISTINCT TDB34.FLD01, TDB49.FLD02 FROM TDB34, TDB49, TDB28, TDB46 "
                           "WHERE TDB34.FLD01 = TDB49.FLD03 AND TDB49.FLD04 = ? "
                           "AND TDB28.FLD06 = TDB34.FLD01 AND TDB28.FLD01 = TDB46.FLD04 "
                           "AND TDB46.FLD05 = ? ORDER BY TDB34.FLD01"));
        q.conIdioma().conEntero(idModelo);
        return leerTiposSistema(q);
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TTipoSistemaDAO::getTiposSistemas(const QList<int32_t>& ids)
{
    try {
        // The IN condition is added only when there are ids. Its marks come before the language
        // mark, so the ids are bound first below; with no ids, the language is the only mark left
        // in the text.
        QString sql = ids.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral("SELECT DISTINCT ");
        sql +=
            QStringLiteral("TDB34.FLD01, TDB49.FLD02 FROM TDB34, TDB49 WHERE TDB34.FLD01 = TDB49.FLD03 AND ");
        if (!ids.isEmpty())
            sql += QStringLiteral("TDB34.FLD01 IN (") + TConsultaReferencia::marcadores(ids.size()) +
                   QStringLiteral(") AND ");
        sql += QStringLiteral("TDB49.FLD04 = ? ORDER BY TDB34.FLD01");
        TConsultaReferencia q(sql);
        q.conEnteros(ids).conIdioma();
        return leerTiposSistema(q);
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
