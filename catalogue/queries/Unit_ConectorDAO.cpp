/*
 * Reads diagnostic connectors from the reference database and works out which of them are of use
 * for a model. TDB189 holds exclusions, so a connector counts as usable when its number of
 * exclusion rows differs from the model's number of trade names. Both model queries ask
 * TFamiliaVCI for the family in use on every call, so their results follow a change of family.
 * Failures end here as null, false or a shortened list and do not reach the caller as exceptions.
 */
#include "catalogue/queries/Unit_ConectorDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "catalogue/queries/FamiliaVCI.h"

namespace korvex {

namespace {

// The number of trade names of the model, which a connector that reaches none of them has TDB189 rows
// for.
const QString kNumDenominaciones =
    QStringLiteral("(SELECT COUNT(TDB46.FLD01) FROM TDB46 WHERE TDB46.FLD05 = ?)");

} // namespace

TConectorPtr TConectorDAO::crearConector(int32_t id, const QString& nombre, const QString& imagen)
{
    auto c = std::make_shared<TConector>(id, nombre);
    auto img = std::make_shared<TImagen>(imagen, QStringLiteral("ZC") + QString::number(id));
    img->setDescripcion(nombre);
    c->setImagen(img);
    return c;
}

TConectorPtr TConectorDAO::getConectorById(int32_t idConector)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB06.FLD01, TDB06.FLD02, TDB06.FLD03 FROM TDB06 WHERE TDB06.FLD01 = ?"));
        q.conEntero(idConector);
        q.ejecutar();
        if (!q.siguiente())
            return nullptr;
        return crearConector(q.entero(0), q.descifrado(1), q.descifrado(2));
    } catch (...) {
        return nullptr;
    }
}

bool TConectorDAO::existenConectoresModelo(int32_t idModelo)
{
    try {
        TConsultaReferencia q(QStringLiteral("SELECT TDB184.FLD04, COUNT(TDB189.FLD01), ") +
                              kNumDenominaciones +
                              QStringLiteral(" FROM TDB184 LEFT JOIN TDB189 ON TDB184.FLD01 = TDB189.FLD03 "
                                             "WHERE TDB184.FLD02 = ? AND TDB184.FLD03 = ? "
                                             "GROUP BY TDB184.FLD04"));
        // The model id is bound twice: the first placeholder sits in the trade name subquery of
        // the select list, ahead of the two in WHERE.
        q.conEntero(idModelo).conEntero(idModelo).conEntero(TFamiliaVCI::actual());
        q.ejecutar();
        // With 5 trade names, 5 exclusion rows mean that the connector reaches none, while 3 rows
        // mean that it reaches 2. The LEFT JOIN keeps a connector without exclusions, with a count
        // of 0. A model without trade names or exclusions compares 0 with 0 and gives false.
        while (q.siguiente())
            if (q.entero(1) != q.entero(2))
                return true;
        return false;
    } catch (...) {
        return false;
    }
}

TListaPtr TConectorDAO::getConectoresModelo(int32_t idModelo)
{
    auto lista = std::make_shared<TLista>();
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB06.FLD01, MIN(TDB06.FLD02), MIN(TDB06.FLD03), COUNT(TDB189.FLD01), ") +
            kNumDenominaciones +
            QStringLiteral(" FROM (TDB06 INNER JOIN TDB184 ON TDB06.FLD01 = TDB184.FLD04) "
                           "LEFT JOIN TDB189 ON TDB189.FLD03 = TDB184.FLD01 "
                           "WHERE TDB184.FLD02 = ? AND TDB184.FLD03 = ? "
                           "GROUP BY TDB06.FLD01 ORDER BY TDB06.FLD01"));
        q.conEntero(idModelo).conEntero(idModelo).conEntero(TFamiliaVCI::actual());
        q.ejecutar();
        while (q.siguiente()) {
            if (q.entero(3) == q.entero(4))
                continue;
            lista->setElemento(crearConector(q.entero(0), q.descifrado(1), q.descifrado(2)));
        }
    } catch (...) {
        // The connectors read so far.
    }
    return lista;
}

} // namespace korvex
