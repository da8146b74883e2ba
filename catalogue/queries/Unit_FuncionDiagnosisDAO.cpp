/*
 * Builds diagnosis functions by joining system actions to trade names, starting either from one
 * model or from a given list of trade names. Both readers put their own joins and conditions after
 * a shared column list, bind the values and pass the query to one routine that runs it and builds
 * the list. An exception on the way gives null, while a statement without rows gives an empty
 * list.
 */
#include "catalogue/queries/Unit_FuncionDiagnosisDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/types/DenominacionComercial.h"

namespace korvex {

namespace {

// The column order is fixed by leer, which reads by position. The text ends in a blank so that a
// caller's join can follow directly. It names TDB46 and TDB72 in the columns without joining them,
// so each caller must add both.
const QString& columnasYTablas()
{
    static const QString s =
        QStringLiteral("SELECT TDB14.FLD01, TDB46.FLD02, TDB72.FLD02, TDB46.FLD01, TDB28.FLD06 "
                       "FROM TDB01 INNER JOIN TDB14 ON TDB01.FLD01 = TDB14.FLD03 "
                       "INNER JOIN TDB28 ON TDB28.FLD03 = TDB14.FLD02 ");
    return s;
}

// Runs the query itself, so every placeholder must be bound before the call.
TListaPtr leer(TConsultaReferencia& q)
{
    q.ejecutar();
    auto lista = std::make_shared<TLista>();
    while (q.siguiente()) {
        // A trade name "abs" with the function text "Bleeding" becomes "ABS - Bleeding".
        const QString nombre = q.descifrado(1).toUpper() + QStringLiteral(" - ") + q.descifrado(2);
        auto f = std::make_shared<TFuncionDiagnosis>(q.entero(0), nombre);
        f->setIdDenComercial(q.entero(3));
        f->setIdTipoSistema(q.entero(4));
        lista->setElemento(f);
    }
    return lista;
}

} // namespace

TListaPtr TFuncionDiagnosisDAO::getFuncionesDiagnosisModelo(int32_t idModelo)
{
    try {
        // The model's placeholder stands in the join, ahead of the language's in the condition,
        // hence the binding order below. The inner join on TDB72 drops a function that has no text
        // in that language.
        TConsultaReferencia q(
            columnasYTablas() +
            QStringLiteral("INNER JOIN TDB46 ON (TDB46.FLD04 = TDB28.FLD01 AND TDB46.FLD05 = ?) "
                           "INNER JOIN TDB72 ON TDB72.FLD03 = TDB14.FLD17 "
                           "WHERE TDB14.FLD16 <> 0 AND TDB72.FLD04 = ? "
                           "ORDER BY TDB46.FLD01, TDB14.FLD01"));
        q.conEntero(idModelo).conIdioma();
        return leer(q);
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TFuncionDiagnosisDAO::getFuncionesDiagnosisDenComerciales(const TLista& listaDenComerciales)
{
    // An empty list has no statement to run: the answer is nil, as a failing statement's.
    if (listaDenComerciales.vacia())
        return nullptr;
    try {
        QList<int32_t> ids;
        for (const auto& e : listaDenComerciales.entradas()) {
            auto dc = TLista::comoClase<TDenominacionComercial>(e.objeto);
            // One entry that is not a trade name voids the whole answer, not just that entry.
            if (!dc)
                return nullptr;
            ids << dc->getId();
        }
        // The list gets one placeholder per id, so three ids need three markers; the ids are bound
        // first, then the language.
        TConsultaReferencia q(
            columnasYTablas() +
            QStringLiteral("INNER JOIN TDB46 ON TDB46.FLD04 = TDB28.FLD01 "
                           "INNER JOIN TDB72 ON TDB72.FLD03 = TDB14.FLD17 WHERE TDB46.FLD01 IN (") +
            TConsultaReferencia::marcadores(ids.size()) +
            QStringLiteral(") AND TDB14.FLD16 <> 0 AND TDB72.FLD04 = ? "
                           "ORDER BY TDB46.FLD01, TDB14.FLD01"));
        q.conEnteros(ids).conIdioma();
        return leer(q);
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
