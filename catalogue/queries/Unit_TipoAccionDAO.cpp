/*
 * Reads action types from the reference database and turns each row into a TTipoAccion through
 * leerTipoAccion. That reader goes by column position, so both SELECTs must keep the order id,
 * enciphered name, final flag, parent id, display order. Any exception while querying or
 * deciphering ends as nullptr, while a query without rows gives an empty list. The text overload
 * only parses its ids and hands them to the list overload.
 */
#include "catalogue/queries/Unit_TipoAccionDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"

namespace korvex {

namespace {

TTipoAccionPtr leerTipoAccion(const TConsultaReferencia& q)
{
    auto t = std::make_shared<TTipoAccion>(q.entero(0), q.descifrado(1, true));
    t->setFinal(q.booleano(2));
    t->setIdTipoAccionPadre(q.entero(3));
    t->setOrden(q.entero(4));
    return t;
}

} // namespace

TListaPtr TTipoAccionDAO::getTiposAccionSistema(int32_t referencia)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT DISTINCT TDB31.FLD01, TDB71.FLD02, TDB31.FLD03, TDB31.FLD04, TDB31.FLD05 "
                           "FROM TDB31, TDB01, TDB14, TDB71 "
                           "WHERE TDB14.FLD02 = ? AND TDB31.FLD07 <> 0 AND TDB14.FLD03 = TDB01.FLD01 "
                           "AND TDB01.FLD04 = TDB31.FLD01 AND TDB31.FLD01 = TDB71.FLD03 AND TDB71.FLD04 = ? "
                           "ORDER BY TDB31.FLD05, TDB31.FLD01"));
        // Values are bound in the order of the question marks: the reference first, then the
        // language.
        q.conEntero(referencia).conIdioma();
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            TTipoAccionPtr t = leerTipoAccion(q);
            // Rows arrive by display order, so types 5, 16, 9 end up as 16, 5, 9.
            if (t->getId() == kTipoPrimero)
                lista->insertElemento(0, t);
            else
                lista->setElemento(t);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TTipoAccionDAO::getTiposAccionByIds(const QList<int32_t>& ids)
{
    if (ids.isEmpty())
        return nullptr;
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB31.FLD01, TDB71.FLD02, TDB31.FLD03, TDB31.FLD04, TDB31.FLD05 "
                           "FROM TDB31, TDB71 WHERE TDB31.FLD01 = TDB71.FLD03 AND TDB71.FLD04 = ? "
                           "AND TDB31.FLD01 IN (") +
            TConsultaReferencia::marcadores(ids.size()) +
            QStringLiteral(") ORDER BY TDB31.FLD05, TDB31.FLD01"));
        // The language mark stands before the IN marks in this text, so conIdioma has to come
        // before conEnteros.
        q.conIdioma().conEnteros(ids);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente())
            lista->setElemento(leerTipoAccion(q));
        return lista;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TTipoAccionDAO::getTiposAccionByIds(const QString& ids)
{
    // One bad part rejects the whole text: "3, 5" gives 3 and 5, but "3,,5" and an empty text give
    // nullptr, because an empty part does not convert.
    QList<int32_t> valores;
    for (const QString& parte : ids.split(QLatin1Char(','))) {
        bool ok = false;
        const int32_t v = parte.trimmed().toInt(&ok);
        if (!ok)
            return nullptr;
        valores << v;
    }
    return getTiposAccionByIds(valores);
}

} // namespace korvex
