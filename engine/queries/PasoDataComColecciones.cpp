// Collections of a step and their elements.
#include "engine/queries/Unit_PasoDataComDAO.h"

#include "engine/queries/LecturaDataCom.h"
#include "foundation/types/OrdenacionRapida.h"

#include <utility>
#include <vector>

namespace korvex {

namespace {

// Joins and conditions that reach the step of a system action.
const QString kPasoDeSistema =
    QStringLiteral(" INNER JOIN TDB157 ON %1 = TDB157.FLD01 INNER JOIN TDB14 ON TDB14.FLD01 = TDB157.FLD02 "
                   "WHERE TDB14.FLD03 = ? AND TDB157.FLD05 = ? AND TDB14.FLD02 = ?");

// Expects the columns in the order id, name, code, unit; every SELECT that feeds it must keep that
// order. Name, code and unit are stored enciphered.
TElementoColeccionPtr leerElemento(const TLecturaDataCom& q)
{
    auto e = std::make_shared<TElementoColeccion>(q.entero(0), q.descifrado(1));
    // The code is compared with the runtime's codes: no term replacement.
    e->setCodigo(q.descifrado(2, false));
    // The unit comes from a LEFT JOIN, so an element without one reads NULL here and gets an empty
    // unit.
    e->setUnidad(q.texto(3).isEmpty() ? QString() : q.descifrado(3));
    return e;
}

// Sorts the elements by code, character by character by code value; the list keys stay in place.
void ordenarPorCodigo(TLista& lista)
{
    // Sorts a copy of the pointers and writes them back by position. An object that is not an
    // element raises EKorvex during the sort, before the list has been changed.
    std::vector<TObjectPtr> a;
    a.reserve(size_t(lista.numElementos()));
    for (int32_t i = 0; i < lista.numElementos(); ++i)
        a.push_back(lista.getElemento(i));
    detail::ordenarTodo(a, [](const TObjectPtr& o) -> QString {
        const auto e = TLista::comoClase<TElementoColeccion>(o);
        if (!e)
            throw EKorvex("not a collection element");
        return e->getCodigo();
    });
    for (int32_t i = 0; i < lista.numElementos(); ++i)
        lista.setObjeto(i, a[size_t(i)]);
}

// Shared by the independent and the dependent collection of a table step, which differ only in the
// TDB205 column joined. columnaTabla goes into the SQL text as it is, so it must be a column name
// fixed in the code. Returns null both when there is no row and when the read fails.
TColeccionPtr coleccionTabla(const char* columnaTabla, int32_t refSistema, int32_t idAccion, int32_t codPaso)
{
    try {
        // Each %1 is filled in its own piece before the pieces are joined: the first takes the
        // collection column, the one in kPasoDeSistema takes the step column.
        TLecturaDataCom q(
            QStringLiteral("SELECT TDB179.FLD01, TDB179.FLD02 FROM TDB179 INNER JOIN TDB205 ON %1 = "
                           "TDB179.FLD01")
                .arg(QLatin1String(columnaTabla)) +
            kPasoDeSistema.arg(QStringLiteral("TDB205.FLD02")) +
            QStringLiteral(" GROUP BY TDB179.FLD01, TDB179.FLD02 ORDER BY TDB179.FLD01"));
        // kPasoDeSistema expects action, step and then system, which is not the order of the
        // parameters. All three are integers, so a swap would raise no error and simply match the
        // wrong rows.
        q.conEntero(idAccion).conEntero(codPaso).conEntero(refSistema).ejecutar();
        if (!q.siguiente())
            return nullptr;
        const int32_t id = q.entero(0);
        const int32_t codigo = q.entero(1);
        // This gives null if the elements cannot be read; the collection is still returned, with a
        // null element list.
        TListaPtr elementos = TPasoDataComDAO::getElementosColeccion(id);
        auto c = std::make_shared<TColeccion>(id, QString());
        c->setCodigo(codigo);
        c->setElementosColeccion(elementos);
        return c;
    } catch (...) {
        return nullptr;
    }
}

// The %1 stays open for the placeholders of the codes. The bound values must follow the order
// collection code, element codes, language. Texts with a NULL language also match, so elements
// without a translation are kept.
const QString kElementos = QStringLiteral(
    " FROM TDB180 INNER JOIN TDB154 ON TDB180.FLD04 = TDB154.FLD03 INNER JOIN TDB179 ON TDB179.FLD01 = "
    "TDB180.FLD02 "
    "LEFT JOIN TDB150 ON TDB180.FLD05 = TDB150.FLD01 WHERE TDB179.FLD02 = ? AND TDB180.FLD03 IN (%1) "
    "AND (TDB154.FLD04 = ? OR TDB154.FLD04 IS NULL)");

// Appends to the list instead of replacing it, so that two batches of codes can be gathered in one
// list.
void leerElementos(const QString& sql, int32_t codigoColeccion, const QStringList& codigos, TLista& lista)
{
    TLecturaDataCom q(sql.arg(TLecturaDataCom::marcadores(codigos.size())));
    q.conEntero(codigoColeccion).conTextosCifrados(codigos).conIdioma().ejecutar();
    while (q.siguiente())
        lista.setElemento(leerElemento(q));
}

} // namespace

// Returns an empty list when the step has no collections and null when the read fails.
TListaPtr TPasoDataComDAO::getColeccionesPaso(int32_t refSistema, int32_t idAccion, int32_t codPaso)
{
    try {
        TLecturaDataCom q(QStringLiteral("SELECT TDB179.FLD01, TDB179.FLD02 FROM TDB179 "
                                         "INNER JOIN TDB181 ON TDB181.FLD03 = TDB179.FLD01") +
                          kPasoDeSistema.arg(QStringLiteral("TDB181.FLD02")) +
                          QStringLiteral(" ORDER BY TDB181.FLD01"));
        q.conEntero(idAccion).conEntero(codPaso).conEntero(refSistema).ejecutar();
        // The pairs are gathered first because each name then needs a query of its own. A name
        // that cannot be found leaves the collection in the list with an empty name.
        std::vector<std::pair<int32_t, int32_t>> leidas;
        while (q.siguiente())
            leidas.emplace_back(q.entero(0), q.entero(1));
        auto lista = std::make_shared<TLista>();
        for (const auto& [id, codigo] : leidas) {
            auto c = std::make_shared<TColeccion>(id, getNombreColeccion(id, refSistema));
            c->setCodigo(codigo);
            lista->setElemento(c);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

// Accepts only a text in the current language, with no fallback to texts whose language is NULL.
// No row and a failed read both give an empty name.
QString TPasoDataComDAO::getNombreColeccion(int32_t idColeccion, int32_t refSistema)
{
    try {
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB154.FLD02 FROM TDB154 INNER JOIN TDB178 ON TDB178.FLD04 = TDB154.FLD03 "
            "INNER JOIN TDB28 ON TDB28.FLD01 = TDB178.FLD03 "
            "WHERE TDB28.FLD03 = ? AND TDB178.FLD02 = ? AND TDB154.FLD04 = ? ORDER BY TDB178.FLD01"));
        q.conEntero(refSistema).conEntero(idColeccion).conIdioma().ejecutar();
        return q.siguiente() ? q.descifrado(0) : QString();
    } catch (...) {
        return QString();
    }
}

TColeccionPtr TPasoDataComDAO::getColeccionIndependiente(int32_t refSistema, int32_t idAccion,
                                                         int32_t codPaso)
{
    return coleccionTabla("TDB205.FLD03", refSistema, idAccion, codPaso);
}

TColeccionPtr TPasoDataComDAO::getColeccionDependiente(int32_t refSistema, int32_t idAccion, int32_t codPaso)
{
    return coleccionTabla("TDB205.FLD04", refSistema, idAccion, codPaso);
}

// The title belongs to one pair of collections, so both ids must match as well as the step. The
// placeholders here run system, action, step, unlike those of kPasoDeSistema.
QString TPasoDataComDAO::getTituloTabla(int32_t refSistema, int32_t idAccion, int32_t codPaso,
                                        int32_t idIndependiente, int32_t idDependiente)
{
    try {
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB154.FLD02 FROM TDB205 INNER JOIN TDB154 ON TDB205.FLD05 = TDB154.FLD03 "
            "INNER JOIN TDB157 ON TDB157.FLD01 = TDB205.FLD02 INNER JOIN TDB14 ON TDB14.FLD01 = TDB157.FLD02 "
            "WHERE TDB14.FLD02 = ? AND TDB14.FLD03 = ? AND TDB157.FLD05 = ? AND TDB205.FLD03 = ? "
            "AND TDB205.FLD04 = ? AND (TDB154.FLD04 = ? OR TDB154.FLD04 IS NULL) ORDER BY TDB205.FLD01"));
        q.conEntero(refSistema).conEntero(idAccion).conEntero(codPaso).conEntero(idIndependiente);
        q.conEntero(idDependiente).conIdioma().ejecutar();
        return q.siguiente() ? q.descifrado(0) : QString();
    } catch (...) {
        return QString();
    }
}

TListaPtr TPasoDataComDAO::getElementosColeccion(int32_t idColeccion)
{
    try {
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB180.FLD01, TDB154.FLD02, TDB180.FLD03, TDB150.FLD02 FROM TDB180 "
            "INNER JOIN TDB154 ON TDB180.FLD04 = TDB154.FLD03 LEFT JOIN TDB150 ON TDB180.FLD05 = "
            "TDB150.FLD01 "
            "WHERE TDB180.FLD02 = ? AND (TDB154.FLD04 = ? OR TDB154.FLD04 IS NULL) ORDER BY TDB180.FLD01"));
        q.conEntero(idColeccion).conIdioma().ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente())
            lista->setElemento(leerElemento(q));
        // The sort happens here and not in the SQL because the codes are stored enciphered, and
        // their stored order is not the order of the plain codes.
        ordenarPorCodigo(*lista);
        return lista;
    } catch (...) {
        return nullptr;
    }
}

// Looks up the elements for a list of codes and guarantees an element for each code asked for. No
// codes, or a failure in either query, gives null and not a partial list.
TListaPtr TPasoDataComDAO::getElementosColecciones(int32_t codigoColeccion,
                                                   const QStringList& codigosNecesarios)
{
    try {
        if (codigosNecesarios.isEmpty())
            return nullptr;
        auto lista = std::make_shared<TLista>();
        // Grouping with MIN leaves one row per element even when several texts match, for example
        // one in the current language and one without a language.
        leerElementos(
            QStringLiteral("SELECT TDB180.FLD01, MIN(TDB154.FLD02), TDB180.FLD03, TDB150.FLD02") +
                kElementos +
                QStringLiteral(" GROUP BY TDB180.FLD01, TDB180.FLD03, TDB150.FLD02 ORDER BY TDB180.FLD01"),
            codigoColeccion, codigosNecesarios.mid(0, kCodigosPrimeraConsulta), *lista);
        // The codes beyond the first batch go to a second query. DISTINCT removes only identical
        // rows, so here an element with two different texts appears twice.
        if (codigosNecesarios.size() > kCodigosPrimeraConsulta)
            leerElementos(
                QStringLiteral("SELECT DISTINCT TDB180.FLD01, TDB154.FLD02, TDB180.FLD03, TDB150.FLD02") +
                    kElementos + QStringLiteral(" ORDER BY TDB180.FLD01"),
                codigoColeccion, codigosNecesarios.mid(kCodigosPrimeraConsulta), *lista);
        // Sorting comes before the missing codes are added, so those stay at the end in the order
        // requested. If "C", "B", "A" are asked for and only "A" and "C" exist, the result is A,
        // C, B.
        ordenarPorCodigo(*lista);
        for (const QString& codigo : codigosNecesarios) {
            bool hay = false;
            // The element count is read again on each pass, so a missing code requested twice
            // finds the element added the first time and is not added again.
            for (int32_t i = 0; i < lista->numElementos() && !hay; ++i)
                hay = lista->getElemento<TElementoColeccion>(i)->getCodigo() == codigo;
            if (!hay) {
                // Id 0 and the code used as its own name stand for an element the database does
                // not have.
                auto e = std::make_shared<TElementoColeccion>(0, codigo);
                e->setCodigo(codigo);
                lista->setElemento(e);
            }
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

// A code without a text in the current language is returned unchanged, so the caller still has
// something to show; only a failed read gives an empty string.
QString TPasoDataComDAO::getValorColeccion(int32_t idColeccion, const QString& codigo)
{
    try {
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB154.FLD02 FROM TDB154 INNER JOIN TDB180 ON TDB154.FLD03 = TDB180.FLD04 "
            "WHERE TDB154.FLD04 = ? AND TDB180.FLD02 = ? AND TDB180.FLD03 = ? ORDER BY TDB180.FLD01"));
        q.conIdioma().conEntero(idColeccion).conTextoCifrado(codigo).ejecutar();
        return q.siguiente() ? q.descifrado(0) : codigo;
    } catch (...) {
        return QString();
    }
}

} // namespace korvex
