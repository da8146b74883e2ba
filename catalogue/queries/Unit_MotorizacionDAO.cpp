/*
 * Looks up engines and their links by running fixed SQL with bound ids. Many public methods only
 * choose the SQL and the ids, then hand both to a helper in the unnamed namespace, which binds,
 * executes, reads and turns an exception into null, -1 or false. Methods whose rows have another
 * shape run the same sequence themselves: build the query, bind one value for each placeholder in
 * textual order, call ejecutar, then siguiente before reading columns. Longer engine queries are
 * put together from shared SQL parts, so the column order of those parts and leerMotorizacion must
 * change together. Nothing is kept between calls.
 */
#include "catalogue/queries/Unit_MotorizacionDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/types/TipoVehiculo.h"

namespace korvex {

namespace {

// Must stay above the constants built from it, because constants of one source file are
// initialised from top to bottom. The order fixes the column numbers 1, 2, 3, 4 that
// listaMotorizaciones passes on, and the trailing space separates the FROM that follows.
const QString kColumnasMotorizacion =
    QStringLiteral("SELECT TDB100.FLD01, TDB100.FLD02, TDB100.FLD04, TDB100.FLD05, TDB100.FLD08 ");

// The parts of the engine queries, each with one placeholder for the id.
const QString kParteModelosMarca =
    kColumnasMotorizacion + QStringLiteral("FROM (TDB23 INNER JOIN TDB104 ON TDB23.FLD01 = TDB104.FLD03) "
                               "INNER JOIN TDB100 ON TDB104.FLD02 = TDB100.FLD01 WHERE TDB23.FLD04 = ?");
// Reaches the engines through the make's model families: TDB45 gives the families of the make and
// TDB140 links them to engines.
const QString kParteFamiliasMarca =
    kColumnasMotorizacion + QStringLiteral("FROM (TDB45 INNER JOIN TDB140 ON TDB45.FLD01 = TDB140.FLD03) "
                               "INNER JOIN TDB100 ON TDB140.FLD02 = TDB100.FLD01 WHERE TDB45.FLD03 = ?");
const QString kParteMarca =
    kColumnasMotorizacion + QStringLiteral("FROM TDB100 INNER JOIN TDB139 ON TDB100.FLD01 = TDB139.FLD02 "
                               "WHERE TDB139.FLD03 = ?");
// Stops before WHERE so that callers can filter by make (TDB23.FLD04) or by family (TDB23.FLD05).
// The inner join to TDB101 drops engines without technical data and repeats an engine for each
// data row it has; the UNION in the finished statement removes the repeats.
const QString kFromModelosConDatoTecnico =
    QStringLiteral("FROM (TDB23 INNER JOIN TDB104 ON TDB23.FLD01 = TDB104.FLD03) "
                   "INNER JOIN (TDB101 INNER JOIN TDB100 ON TDB101.FLD03 = TDB100.FLD01) "
                   "ON TDB104.FLD02 = TDB101.FLD03 ");
const QString kParteFamilia =
    kColumnasMotorizacion + QStringLiteral("FROM TDB100 INNER JOIN TDB140 ON TDB100.FLD01 = TDB140.FLD02 "
                               "WHERE TDB140.FLD03 = ?");

// Joins complete SELECT statements, so two parts A and B become "A UNION B". Every part needs the
// same number of columns in the same order. The parts carry no DISTINCT of their own and rely on
// UNION to drop equal rows, so changing it to UNION ALL would list an engine once for each route
// that reaches it.
QString unir(std::initializer_list<QString> partes)
{
    QString sql;
    for (const QString& p : partes) {
        // The text is still empty only before the first part, which keeps a separator from leading
        // the statement.
        if (!sql.isEmpty())
            sql += QStringLiteral(" UNION ");
        sql += p;
    }
    return sql;
}

// The engine row reader: id, name, years and, when selected, the sort flag in column `columnaOrden`.
TMotorizacionPtr leerMotorizacion(const TConsultaReferencia& q, int columnaNombre, int columnaInicio,
                                  int columnaFin, int columnaOrden)
{
    // The id is expected in column 0 whatever the other positions are. The name is stored
    // encrypted, so it is trimmed only after decryption.
    auto m = std::make_shared<TMotorizacion>(q.entero(0), q.descifrado(columnaNombre).trimmed());
    m->setAgnoInicio(q.entero(columnaInicio));
    m->setAgnoFin(q.entero(columnaFin));
    // A query that doesn't select the flag passes -1, and the engine then keeps the value its
    // constructor gave it.
    if (columnaOrden >= 0)
        m->setOrdenarTDTySecciones(q.booleano(columnaOrden));
    return m;
}

// Runs `sql` with the id bound to each of its `veces` placeholders and reads the standard engine columns.
// On failure: null, or with `parcial` the engines read so far.
TListaPtr listaMotorizaciones(const QString& sql, int32_t id, int veces, bool parcial = false)
{
    // Declared outside the try block so that the handler can still return the engines already
    // added when `parcial` is set.
    auto lista = std::make_shared<TLista>();
    try {
        TConsultaReferencia q(sql);
        // `veces` must equal the number of placeholders in the SQL. For united statements that is
        // one per part, hence 3 for the make queries and 2 for the family query.
        for (int i = 0; i < veces; ++i)
            q.conEntero(id);
        q.ejecutar();
        while (q.siguiente())
            lista->setElemento(leerMotorizacion(q, 1, 2, 3, 4));
        return lista;
    } catch (...) {
        return parcial ? lista : nullptr;
    }
}

// Column 0 of the first row as a whole number; -1 when there is no row or on failure.
int32_t valor(const QString& sql, std::initializer_list<int32_t> ids)
{
    // The ids are bound in list order, so callers must give them in the order of the placeholders.
    // A stored value of -1 can't be told apart from a missing row.
    try {
        TConsultaReferencia q(sql);
        for (int32_t id : ids)
            q.conEntero(id);
        q.ejecutar();
        return q.siguiente() ? q.entero(0) : -1;
    } catch (...) {
        return -1;
    }
}

// True when the statement gives a row; false on failure.
bool existe(const QString& sql, int32_t id, int veces = 1)
{
    // Only the presence of a row counts, not its content. A COUNT query without grouping gives a
    // row even when it counts nothing, so such statements belong in contar.
    try {
        TConsultaReferencia q(sql);
        for (int i = 0; i < veces; ++i)
            q.conEntero(id);
        q.ejecutar();
        return q.siguiente();
    } catch (...) {
        return false;
    }
}

// True when the count in column 0 is above 0; false on failure.
bool contar(const QString& sql, int32_t id)
{
    try {
        TConsultaReferencia q(sql);
        q.conEntero(id);
        q.ejecutar();
        // The row itself proves nothing here, because COUNT also returns one for zero matches; a
        // count of 0 gives false and a count of 4 gives true.
        return q.siguiente() && q.entero(0) > 0;
    } catch (...) {
        return false;
    }
}

} // namespace

TMotorizacionPtr TMotorizacionDAO::getMotorizacionById(int32_t idMotorizacion)
{
    try {
        TConsultaReferencia q(QStringLiteral("SELECT TDB100.FLD01, TDB100.FLD02, TDB100.FLD04, TDB100.FLD05, "
                                             "TDB100.FLD08 FROM TDB100 WHERE TDB100.FLD01 = ?"));
        q.conEntero(idMotorizacion);
        q.ejecutar();
        if (!q.siguiente())
            return nullptr;
        TMotorizacionPtr m = leerMotorizacion(q, 1, 2, 3, 4);
        m->setId(idMotorizacion);
        return m;
    } catch (...) {
        return nullptr;
    }
}

int32_t TMotorizacionDAO::getIdMotorizacionDeMotorizacionModelo(int32_t idMotorizacionModelo)
{
    return valor(QStringLiteral("SELECT TDB104.FLD02 FROM TDB104 WHERE TDB104.FLD01 = ?"),
                 {idMotorizacionModelo});
}

// The SQL tests the engine first and the model second, so the ids are bound in the reverse of the
// parameter order. If the pair is linked more than once, the ORDER BY makes the lowest link id
// win.
int32_t TMotorizacionDAO::getIdMotorizacionModelo(int32_t idModelo, int32_t idMotorizacion)
{
    return valor(QStringLiteral("SELECT TDB104.FLD01 FROM TDB104 WHERE TDB104.FLD02 = ? AND TDB104.FLD03 = ? "
                                "ORDER BY TDB104.FLD01"),
                 {idMotorizacion, idModelo});
}

int32_t TMotorizacionDAO::getIdNotaTecnicaMotorizacionModelo(int32_t idMotorizacionModelo)
{
    return valor(QStringLiteral("SELECT TDB104.FLD04 FROM TDB104 WHERE TDB104.FLD01 = ?"),
                 {idMotorizacionModelo});
}

TListaPtr TMotorizacionDAO::getMotorizacionesMarca(int32_t idMarca)
{
    return listaMotorizaciones(unir({kParteModelosMarca, kParteFamiliasMarca, kParteMarca}), idMarca, 3);
}

TListaPtr TMotorizacionDAO::getMotorizacionesModelo(int32_t idModelo)
{
    // DISTINCT keeps an engine from appearing twice when several TDB104 rows link it to the same
    // model.
    return listaMotorizaciones(QStringLiteral("SELECT DISTINCT TDB100.FLD01, TDB100.FLD02, TDB100.FLD04, "
                                              "TDB100.FLD05, TDB100.FLD08 FROM TDB104 INNER JOIN TDB100 "
                                              "ON TDB104.FLD02 = TDB100.FLD01 WHERE TDB104.FLD03 = ?"),
                               idModelo, 1);
}

TListaPtr TMotorizacionDAO::getMotorizacionesMarcaConDatoTecnico(int32_t idMarca)
{
    // Only the first part asks for technical data. The family and make parts are those of
    // getMotorizacionesMarca, so engines reached that way are listed even without a TDB101 row.
    // getIdMotorizacionesMarcaConDatoTecnico tests the same three routes and should be changed
    // together with this query.
    return listaMotorizaciones(
        unir({kColumnasMotorizacion + kFromModelosConDatoTecnico + QStringLiteral("WHERE TDB23.FLD04 = ?"),
              kParteFamiliasMarca, kParteMarca}),
        idMarca, 3);
}

TListaPtr TMotorizacionDAO::getMotorizacionesFamiliaModeloConDatoTecnico(int32_t idFamilia)
{
    return listaMotorizaciones(
        unir({kColumnasMotorizacion + kFromModelosConDatoTecnico + QStringLiteral("WHERE TDB23.FLD05 = ?"),
              kParteFamilia}),
        idFamilia, 2);
}

TListaPtr TMotorizacionDAO::getMotorizacionesModeloConDatoTecnico(int32_t idModelo)
{
    // The join to TDB101 gives one row per technical value, so an engine with five values would
    // appear five times without DISTINCT. The final argument asks for the partial list on failure,
    // so callers get a list, possibly empty, and not null.
    return listaMotorizaciones(
        QStringLiteral("SELECT DISTINCT TDB100.FLD01, TDB100.FLD02, TDB100.FLD04, "
                       "TDB100.FLD05, TDB100.FLD08 "
                       "FROM (TDB104 INNER JOIN TDB101 ON TDB104.FLD02 = TDB101.FLD03) "
                       "INNER JOIN TDB100 ON TDB104.FLD02 = TDB100.FLD01 "
                       "WHERE TDB104.FLD03 = ?"),
        idModelo, 1, true);
}

TListaPtr TMotorizacionDAO::getMotorizacionesDenComercialConDatoTecnico(int32_t idDenComercial)
{
    return listaMotorizaciones(
        QStringLiteral("SELECT DISTINCT TDB100.FLD01, TDB100.FLD02, TDB100.FLD04, "
                       "TDB100.FLD05, TDB100.FLD08 "
                       "FROM (TDB232 INNER JOIN TDB101 ON TDB232.FLD02 = TDB101.FLD03) "
                       "INNER JOIN TDB100 ON TDB232.FLD02 = TDB100.FLD01 "
                       "WHERE TDB232.FLD03 = ?"),
        idDenComercial, 1, true);
}

TListaPtr TMotorizacionDAO::getMotorizacionesModeloConServicio(int32_t idModelo)
{
    // Doesn't use listaMotorizaciones because each row also carries data of the link between
    // engine and model. The link id is part of the DISTINCT row, so an engine with two serviced
    // links to the model gives two entries, each with its own ids.
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT DISTINCT TDB100.FLD01, TDB100.FLD02, TDB104.FLD01, TDB100.FLD04, "
                           "TDB100.FLD05, TDB104.FLD04 "
                           "FROM (TDB100 INNER JOIN TDB104 ON TDB100.FLD01 = TDB104.FLD02) "
                           "INNER JOIN TDB105 ON TDB104.FLD01 = TDB105.FLD02 WHERE TDB104.FLD03 = ?"));
        q.conEntero(idModelo);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            // The link id sits in column 2, which moves the years to 3 and 4; the sort flag isn't
            // selected, hence -1.
            TMotorizacionPtr m = leerMotorizacion(q, 1, 3, 4, -1);
            m->setIdMotorizacionModelo(q.entero(2));
            m->setIdNotaTecnica(q.entero(5));
            lista->setElemento(m);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TMotorizacionDAO::getMotorizacionesConTiemposReparacion(int32_t idModelo)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT DISTINCT TDB100.FLD01, TDB100.FLD02, TDB100.FLD04, TDB100.FLD05 "
                           "FROM TDB100 INNER JOIN TDB209 ON TDB100.FLD01 = TDB209.FLD03 "
                           "WHERE TDB209.FLD02 = ?"));
        q.conEntero(idModelo);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente())
            lista->setElemento(leerMotorizacion(q, 1, 2, 3, -1));
        return lista;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TMotorizacionDAO::getTiposVehiculoMotorizacion(int32_t idMotorizacion)
{
    try {
        const QString select = QStringLiteral("SELECT TDB35.FLD01, TDB35.FLD03 ");
        // Each part follows one route from the engine to a make (TDB21) and on to its vehicle
        // type: directly, through a family, or through a model. A type reached by several routes
        // or makes comes out once, because UNION compares the id and grouping pair.
        TConsultaReferencia q(unir(
            {select + QStringLiteral("FROM (TDB139 INNER JOIN TDB21 ON TDB139.FLD03 = TDB21.FLD01) "
                                     "INNER JOIN TDB35 ON TDB21.FLD03 = TDB35.FLD01 WHERE TDB139.FLD02 = ?"),
             select + QStringLiteral("FROM TDB140 INNER JOIN (TDB45 INNER JOIN (TDB21 INNER JOIN TDB35 "
                                     "ON TDB21.FLD03 = TDB35.FLD01) ON TDB45.FLD03 = TDB21.FLD01) "
                                     "ON TDB140.FLD03 = TDB45.FLD01 WHERE TDB140.FLD02 = ?"),
             select + QStringLiteral("FROM TDB104 INNER JOIN (TDB23 INNER JOIN (TDB21 INNER JOIN TDB35 "
                                     "ON TDB21.FLD03 = TDB35.FLD01) ON TDB23.FLD04 = TDB21.FLD01) "
                                     "ON TDB104.FLD03 = TDB23.FLD01 WHERE TDB104.FLD02 = ?")}));
        q.conEntero(idMotorizacion).conEntero(idMotorizacion).conEntero(idMotorizacion);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            auto t = std::make_shared<TTipoVehiculo>(q.entero(0), QString());
            t->setAgrupacionPadre(q.entero(1));
            lista->setElemento(t);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

bool TMotorizacionDAO::existenDatosTecnicosMotorizacion(int32_t idMotorizacion)
{
    return existe(QStringLiteral("SELECT TDB101.FLD01 FROM TDB101 WHERE TDB101.FLD03 = ? LIMIT 1"),
                  idMotorizacion);
}

bool TMotorizacionDAO::getIdMotorizacionesMarcaConDatoTecnico(int32_t idMarca)
{
    // Gives a yes or no, not ids, despite the name. Any engine linked to a family of the make or
    // to the make itself is enough for true; TDB101 is consulted only for engines reached through
    // models.
    return existe(
        unir({QStringLiteral(
                  "SELECT TDB101.FLD03 FROM (TDB23 INNER JOIN TDB104 ON TDB23.FLD01 = TDB104.FLD03) "
                  "INNER JOIN TDB101 ON TDB104.FLD02 = TDB101.FLD03 WHERE TDB23.FLD04 = ?"),
              QStringLiteral("SELECT TDB140.FLD02 FROM TDB45 INNER JOIN TDB140 ON TDB45.FLD01 = TDB140.FLD03 "
                             "WHERE TDB45.FLD03 = ?"),
              QStringLiteral("SELECT TDB139.FLD02 FROM TDB139 WHERE TDB139.FLD03 = ?")}),
        idMarca, 3);
}

bool TMotorizacionDAO::getIdMotorizacionesFamiliaModeloConDatoTecnico(int32_t idFamilia)
{
    return existe(
        unir({QStringLiteral(
                  "SELECT TDB101.FLD03 FROM (TDB23 INNER JOIN TDB104 ON TDB23.FLD01 = TDB104.FLD03) "
                  "INNER JOIN TDB101 ON TDB104.FLD02 = TDB101.FLD03 WHERE TDB23.FLD05 = ?"),
              QStringLiteral("SELECT TDB140.FLD02 FROM TDB140 WHERE TDB140.FLD03 = ?")}),
        idFamilia, 2);
}

bool TMotorizacionDAO::contarDatosTecnicosMotorizacionesModelo(int32_t idModelo)
{
    return contar(QStringLiteral("SELECT COUNT(TDB101.FLD01) FROM TDB101 INNER JOIN TDB104 "
                                 "ON TDB101.FLD03 = TDB104.FLD02 WHERE TDB104.FLD03 = ?"),
                  idModelo);
}

bool TMotorizacionDAO::contarDatosTecnicosMotorizacionesDenComercial(int32_t idDenComercial)
{
    return contar(QStringLiteral("SELECT COUNT(TDB101.FLD01) FROM TDB101 INNER JOIN TDB232 "
                                 "ON TDB101.FLD03 = TDB232.FLD02 WHERE TDB232.FLD03 = ?"),
                  idDenComercial);
}

bool TMotorizacionDAO::contarServiciosMotorizacionesModelo(int32_t idModelo)
{
    return contar(QStringLiteral("SELECT COUNT(TDB104.FLD01) FROM TDB104 INNER JOIN TDB105 "
                                 "ON TDB104.FLD01 = TDB105.FLD02 WHERE TDB104.FLD03 = ?"),
                  idModelo);
}

bool TMotorizacionDAO::existeTipoDatoTecnicoRelevanteMotorizacion(int32_t idMotorizacion)
{
    // One relevant value is enough here, whatever else the engine has;
    // contarTiposDatoTecnicoMotorizacion is the stricter test.
    return existe(
        QStringLiteral("SELECT TDB101.FLD01 FROM TDB101 INNER JOIN TDB74 ON TDB101.FLD02 = TDB74.FLD01 "
                       "WHERE TDB101.FLD03 = ? AND TDB74.FLD05 <> 0 LIMIT 1"),
        idMotorizacion);
}

bool TMotorizacionDAO::contarTiposDatoTecnicoMotorizacion(int32_t idMotorizacion)
{
    try {
        // Per engine: the number of its values of non-relevant types and of relevant types.
        TConsultaReferencia q(QStringLiteral(
            "SELECT TDB101.FLD03, "
            "(SELECT COUNT(TDB74.FLD01) FROM TDB101 INNER JOIN TDB74 ON TDB101.FLD02 = TDB74.FLD01 "
            "WHERE TDB74.FLD05 = 0 AND TDB101.FLD03 = ?), "
            "(SELECT COUNT(TDB74.FLD01) FROM TDB101 INNER JOIN TDB74 ON TDB101.FLD02 = TDB74.FLD01 "
            "WHERE TDB74.FLD05 <> 0 AND TDB101.FLD03 = ?) "
            "FROM TDB101 INNER JOIN TDB74 ON TDB101.FLD02 = TDB74.FLD01 WHERE TDB101.FLD03 = ? "
            "GROUP BY TDB101.FLD03"));
        // The same engine id fills both counting subqueries and the outer filter.
        q.conEntero(idMotorizacion).conEntero(idMotorizacion).conEntero(idMotorizacion);
        q.ejecutar();
        // GROUP BY yields no row for an engine without matching technical data, so this case ends
        // in false before the counts are read.
        if (!q.siguiente())
            return false;
        // Column 1 counts the non-relevant values and column 2 the relevant ones: 0 and 3 give
        // true, while 1 and 3 give false.
        return q.entero(1) == 0 && q.entero(2) >= 1;
    } catch (...) {
        return false;
    }
}

} // namespace korvex
