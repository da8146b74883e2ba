/*
 * Builds trade names, with their systems, from the reference tables and works out the candidate
 * manufacturers of North-American systems. The list queries compose FROM and WHERE text and pass
 * it with the bound values to getDenComercialesFromWhere, which adds the columns, runs the
 * statement and builds the objects. Values are bound by position, so text and value list must grow
 * in the same order. crearDenComercialSistemaSAE starts from scanned data instead, then may call
 * establecerFabricantesSAE and agregarFabricanteGenerico, in that order. The VIN search picks a
 * rule from a fixed table and turns it into such a query. Query failures come back as null, -1, 0
 * or empty text, while the two manufacturer steps throw.
 */
#include "catalogue/queries/Unit_DenominacionComercialDAO.h"

#include "catalogue/queries/LectorSistema.h"
#include "catalogue/selection/SistemaPresente.h"
#include "catalogue/queries/Unit_FabricanteSAEDAO.h"
#include "foundation/types/EKorvex.h"

namespace korvex {

namespace {

// Trade name, system name, system id, then the system block from column 8.
const QString& selectDC()
{
    // getDenComercialesFromWhere reads these columns by index 0 to 7, so a column added here
    // shifts its indexes and kBaseSistemaDC as well.
    static const QString select = QStringLiteral("SELECT TDB46.FLD01, TDB46.FLD02, TDB46.FLD03, TDB50.FLD02, "
                                                 "TDB28.FLD01, TDB46.FLD06, TDB46.FLD05, TDB46.FLD07, ") +
                                  lector::columnasSistema() + QLatin1Char(' ');
    return select;
}
constexpr int kBaseSistemaDC = 8;

// The LEFT JOIN supplies the system name from TDB50; the inner join drops a trade name whose
// system row is missing.
const QString kFromDC = QStringLiteral("FROM (TDB46 INNER JOIN TDB28 ON TDB46.FLD04 = TDB28.FLD01) LEFT JOIN "
                                       "TDB50 ON TDB28.FLD15 = TDB50.FLD03 ");

// For columns stored enciphered: the search text is enciphered the same way and compared as it
// stands, so such columns can be tested for equality but not for ranges or parts of a text.
QVariant enc(const QString& texto)
{
    return QVariant(TConsultaReferencia::cifrar(texto));
}
// Value for the placeholder inside lector::filtroIdioma(); it must stand in the value list exactly
// where the filter stands in the statement.
QVariant lang()
{
    return QVariant(TConsultaReferencia::idiomaActual());
}

// The number in a count text; -1 when it is not a whole number.
int32_t numero(const QString& texto)
{
    bool ok = false;
    // "12" gives 12 and "0" gives 0, while "" and "3a" give -1, so an unreadable count stays
    // distinct from no faults.
    const int32_t n = texto.toInt(&ok);
    return ok ? n : -1;
}

TDenominacionComercialPtr primero(const TListaPtr& lista)
{
    // A failed query (null list) and one without rows both end as null, so callers cannot tell
    // them apart.
    if (!lista || lista->numElementos() == 0)
        return nullptr;
    return lista->getElemento<TDenominacionComercial>(0);
}

// The address part of the North-American queries: the MID, else the SA, else nothing.
QString parteDireccion(const QString& mid, const QString& sa, QList<QVariant>& valores)
{
    // The MID wins when both are given: with mid "136" and sa "11" only TDB28.FLD25 is compared.
    // The value is appended here, so the caller must already have added the values of all earlier
    // placeholders and must add the later ones afterwards.
    if (!mid.isEmpty()) {
        valores.append(enc(mid));
        return QStringLiteral(" TDB28.FLD25 = ? AND ");
    }
    if (!sa.isEmpty()) {
        valores.append(enc(sa));
        return QStringLiteral(" TDB28.FLD28 = ? AND ");
    }
    // Even without an address a space is returned, because some callers end their text in "AND"
    // and go on directly with a column name.
    return QStringLiteral(" ");
}

// Trade names of the brand whose system has the given address and shares a protocol with
// idSistema. A null idFabricante means no restriction on the manufacturer; it is a pointer so that
// no id has to serve as a marker.
TListaPtr mismoMIDSA(int32_t idMarca, int32_t idSistema, const int32_t* idFabricante, const QString& mid,
                     const QString& sa)
{
    static const QString from = QStringLiteral(
        "FROM ((TDB46 INNER JOIN (TDB28 LEFT JOIN TDB50 ON TDB28.FLD15 = TDB50.FLD03) ON TDB46.FLD04 = "
        "TDB28.FLD01) "
        "INNER JOIN TDB23 ON TDB46.FLD05 = TDB23.FLD01) INNER JOIN TDB169 ON TDB28.FLD01 = TDB169.FLD01 ");
    try {
        // The final order is language, brand, address if there is one, manufacturer if given, and
        // system, matching the order in which the conditions are added below.
        QList<QVariant> valores{lang(), QVariant(idMarca)};
        QString where =
            QStringLiteral("WHERE ") + lector::filtroIdioma() + QStringLiteral(" AND TDB23.FLD04 = ? AND ");
        where += parteDireccion(mid, sa, valores);
        // The manufacturer form also demands TDB28.FLD16 = 0, the opposite of the counterpart
        // search in crearDenComercialSistemaSAE, which looks for rows with a value other than 0.
        if (idFabricante) {
            where += QStringLiteral("TDB28.FLD05 = ? AND TDB28.FLD16 = 0 AND ");
            valores.append(QVariant(*idFabricante));
        }
        where += QStringLiteral("TDB169.FLD02 IN (SELECT T.FLD02 FROM TDB169 AS T WHERE T.FLD01 = ?)");
        // The subquery yields the protocols of idSistema; one protocol in common is enough for a
        // row to qualify.
        valores.append(QVariant(idSistema));
        return TDenominacionComercialDAO::getDenComercialesFromWhere(from, where, valores, false);
    } catch (...) {
        return nullptr;
    }
}

// Candidate manufacturers of the trade names D: one per model id, sorted by name, each with its
// trade names sorted by name.
TListaPtr candidatos(const TListaPtr& d, int32_t idDenParaConexiones)
{
    // Passes a failed query on as null; an empty D gives an empty list instead.
    if (!d)
        return nullptr;
    auto f = std::make_shared<TLista>();
    for (int32_t i = 0; i < d->numElementos(); ++i) {
        auto den = d->getElemento<TDenominacionComercial>(i);
        // -1 stands for "not given" and leaves the value in the trade name as it is.
        if (idDenParaConexiones != -1)
            den->setIdDenParaConexiones(idDenParaConexiones);
        bool esta = false;
        // Looks for the model among the manufacturers collected so far: models 7, 7, 9 give two
        // manufacturers, not three.
        for (int32_t k = 0; k < f->numElementos() && !esta; ++k)
            esta = f->getElemento<TFabricanteSAE>(k)->getId() == den->getModelo();
        if (!esta) {
            // A model without a manufacturer record is skipped, and its trade names then appear
            // under no manufacturer.
            if (auto fab = TFabricanteSAEDAO::getFabricanteSAEById(den->getModelo()))
                f->setElemento(fab);
        }
    }
    f->ordenarOpcionesPorNombre();
    // Second pass, once the manufacturers are known: each takes the trade names of its model. The
    // lists hold the same objects as D, so a later change to one is visible through both.
    for (int32_t k = 0; k < f->numElementos(); ++k) {
        auto fab = f->getElemento<TFabricanteSAE>(k);
        auto suyas = std::make_shared<TLista>();
        for (int32_t i = 0; i < d->numElementos(); ++i) {
            auto den = d->getElemento<TDenominacionComercial>(i);
            if (den->getModelo() == fab->getId())
                suyas->setElemento(den);
        }
        suyas->ordenarOpcionesPorNombre();
        fab->setDenComerciales(suyas);
    }
    return f;
}

// Gives each manufacturer of `fabricantes` the trade names of D of its model; a manufacturer
// without any is removed.
void distribuir(TLista& fabricantes, const TLista& d, int32_t idDenParaConexiones)
{
    // Runs backwards because eliminar(k) moves the later entries down: removing index 1 of three
    // shifts index 2 to 1, and index 2 has already been handled.
    for (int32_t k = fabricantes.numElementos() - 1; k >= 0; --k) {
        auto fab = fabricantes.getElemento<TFabricanteSAE>(k);
        auto suyas = std::make_shared<TLista>();
        for (int32_t i = 0; i < d.numElementos(); ++i) {
            auto den = d.getElemento<TDenominacionComercial>(i);
            if (den->getModelo() != fab->getId())
                continue;
            // Set only on trade names that found a manufacturer; the others in D stay unchanged.
            if (idDenParaConexiones != -1)
                den->setIdDenParaConexiones(idDenParaConexiones);
            suyas->setElemento(den);
        }
        if (suyas->numElementos() == 0) {
            // The caller's list is edited in place and may end up empty.
            fabricantes.eliminar(k);
        } else {
            suyas->ordenarOpcionesPorNombre();
            fab->setDenComerciales(suyas);
        }
    }
}

} // namespace

// Common path of the trade-name list queries. `valores` must follow the order of the placeholders
// in `from` and then `where`, and `from` must bring in TDB46, TDB28 and TDB50, whose columns are
// selected. No rows gives an empty list; an exception gives null.
TListaPtr TDenominacionComercialDAO::getDenComercialesFromWhere(const QString& from, const QString& where,
                                                                const QList<QVariant>& valores, bool presente)
{
    try {
        // Ordering by trade-name id makes the result repeatable, and primero() depends on it when
        // several rows match. TDB50.FLD01 settles the order when one trade name joins several name
        // texts.
        TConsultaReferencia q(selectDC() + from + QLatin1Char(' ') + where +
                              QStringLiteral(" ORDER BY TDB46.FLD01, TDB50.FLD01"));
        q.conValores(valores);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            auto d = std::make_shared<TDenominacionComercial>(q.entero(0), q.descifrado(1));
            d->setReferencia(q.descifrado(2));
            QString nombreSistema;
            // Without a name text the trade name keeps what its constructor gave it and the system
            // gets an empty name. With one, the display name is the code, a comma and the system
            // name.
            if (!q.crudo(3).isEmpty()) {
                d->setNombre(d->getCodigo() + QStringLiteral(", ") + q.descifrado(3, true));
                nombreSistema = q.descifrado(3, false);
            }
            // Callers that cast the system to TSistemaPresente to store a fault count must pass
            // presente = true, as the cast is unchecked.
            TSistemaPtr s = presente ? std::make_shared<TSistemaPresente>(q.entero(4), nombreSistema)
                                     : std::make_shared<TSistema>(q.entero(4), nombreSistema);
            // The system block is read from its own offset, so its columns can change without
            // touching indexes 0 to 7.
            lector::leerSistema(q, kBaseSistemaDC, *s);
            d->setDiagnosisManual(q.entero(5));
            d->setModelo(q.entero(6));
            d->setIdImagenInfo(q.entero(7));
            d->setSistema(s);
            lista->setElemento(d);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

TDenominacionComercialPtr TDenominacionComercialDAO::getDenComercialById(int32_t id)
{
    try {
        // The values are the id, then the language, in the order of the two conditions.
        return primero(getDenComercialesFromWhere(
            kFromDC, QStringLiteral("WHERE TDB46.FLD01 = ? AND ") + lector::filtroIdioma(),
            {QVariant(id), lang()}, false));
    } catch (...) {
        return nullptr;
    }
}

TDenominacionComercialPtr TDenominacionComercialDAO::getDenComercialSystemScan(int32_t idModelo)
{
    try {
        // Should a model have several systems of type 25, the trade name with the lowest id is
        // taken.
        return primero(getDenComercialesFromWhere(
            kFromDC,
            QStringLiteral("WHERE TDB46.FLD05 = ? AND TDB28.FLD06 = 25 AND ") + lector::filtroIdioma(),
            {QVariant(idModelo), lang()}, false));
    } catch (...) {
        return nullptr;
    }
}

TDenominacionComercialPtr TDenominacionComercialDAO::getDenComercialVehicleSystemScan(int32_t idModelo)
{
    try {
        // Same selection as getDenComercialSystemScan but for system type 27.
        return primero(getDenComercialesFromWhere(
            kFromDC,
            QStringLiteral("WHERE TDB46.FLD05 = ? AND TDB28.FLD06 = 27 AND ") + lector::filtroIdioma(),
            {QVariant(idModelo), lang()}, false));
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TDenominacionComercialDAO::getDenComercialesTiposSistema(int32_t idModelo,
                                                                   const QList<int32_t>& tipos)
{
    // The statement has no valid form with an empty list: it fails, and the answer is null.
    if (tipos.isEmpty())
        return nullptr;
    try {
        // Order is model, types, language. With two types that makes four values for one model
        // placeholder, two type placeholders and one language placeholder.
        QList<QVariant> valores{QVariant(idModelo)};
        for (int32_t t : tipos)
            valores.append(QVariant(t));
        valores.append(lang());
        return getDenComercialesFromWhere(kFromDC,
                                          QStringLiteral("WHERE TDB46.FLD05 = ? AND TDB28.FLD06 IN (") +
                                              TConsultaReferencia::marcadores(tipos.size()) +
                                              QStringLiteral(") AND ") + lector::filtroIdioma(),
                                          valores, false);
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TDenominacionComercialDAO::getDenComercialesSinTiposSistema(int32_t idModelo,
                                                                      const QList<int32_t>& tipos)
{
    // The statement has no valid form with an empty list: it fails, and the answer is null.
    if (tipos.isEmpty())
        return nullptr;
    try {
        QList<QVariant> valores{QVariant(idModelo)};
        // As usual in SQL, NOT IN also leaves out rows whose TDB28.FLD06 is null.
        QString where = QStringLiteral("WHERE TDB46.FLD05 = ? AND TDB28.FLD06 NOT IN (") +
                        TConsultaReferencia::marcadores(tipos.size()) + QStringLiteral(") AND ");
        // The types come after the model and before the language, since their placeholders stand
        // between the two.
        for (int32_t t : tipos)
            valores.append(QVariant(t));
        valores.append(lang());
        return getDenComercialesFromWhere(kFromDC, where + lector::filtroIdioma(), valores, false);
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TDenominacionComercialDAO::getDenComercialesSystemOverview(int32_t idModelo)
{
    try {
        auto lista = getDenComercialesFromWhere(
            kFromDC, QStringLiteral("WHERE TDB46.FLD05 = ? AND ") + lector::filtroIdioma(),
            {QVariant(idModelo), lang()}, false);
        if (!lista)
            return nullptr;
        // Runs one further query for each entry whose system names a type to list. The sub-entries
        // are separate objects read anew, and their own sublists are not filled, so the tree has
        // one level below the top.
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            auto d = lista->getElemento<TDenominacionComercial>(i);
            const int32_t tipo = d->getSistema()->getTipoSistemaAListar();
            // Type 0 means there is nothing to list below this entry.
            if (tipo == 0)
                continue;
            auto sub = getDenComercialesFromWhere(kFromDC,
                                                  QStringLiteral("WHERE TDB46.FLD05 = ? AND ") +
                                                      lector::filtroIdioma() +
                                                      QStringLiteral(" AND TDB28.FLD06 = ?"),
                                                  {QVariant(idModelo), lang(), QVariant(tipo)}, false);
            // One failed sub-query discards the whole overview, so the caller does not receive a
            // partly filled one; a sub-query without rows just sets an empty list.
            if (!sub)
                return nullptr;
            d->setDenComerciales(sub);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

int32_t TDenominacionComercialDAO::getIdDenComercialByReferencia(const QString& referencia)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB46.FLD01 FROM TDB46 WHERE TDB46.FLD03 = ? ORDER BY TDB46.FLD01"));
        // TDB46.FLD03 is stored enciphered, so the reference is bound in enciphered form.
        q.conTextoCifrado(referencia);
        q.ejecutar();
        // If several trade names carry the reference, the lowest id is returned; -1 stands for
        // none as well as for a failure.
        return q.siguiente() ? q.entero(0) : -1;
    } catch (...) {
        return -1;
    }
}

QString TDenominacionComercialDAO::getReferenciaDenComercialDeModelo(int32_t idModelo, int32_t refSistema)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB46.FLD03 FROM TDB46, TDB28 WHERE TDB28.FLD03 = ? "
                           "AND TDB28.FLD01 = TDB46.FLD04 AND TDB46.FLD05 = ? ORDER BY TDB46.FLD01"));
        // Bound in statement order, system reference first, which is the reverse of the parameter
        // order.
        q.conEntero(refSistema).conEntero(idModelo);
        q.ejecutar();
        // The first trade name by id decides; an empty text means either no match or a failure.
        return q.siguiente() ? q.descifrado(0) : QString();
    } catch (...) {
        return QString();
    }
}

TImagenInfoPtr TDenominacionComercialDAO::getImagenInfoDenComercial(int32_t idImagenInfo)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB92.FLD03, TDB92.FLD01, TDB92.FLD04 FROM TDB92 WHERE TDB92.FLD01 = ?"));
        q.conEntero(idImagenInfo);
        q.ejecutar();
        if (!q.siguiente())
            return nullptr;
        auto img = std::make_shared<TImagenInfo>(q.descifrado(0));
        img->setOrden(0);
        // The signature is the prefix followed by the picture's id: id 42 gives "9Z42".
        img->setFirma(QStringLiteral("9Z") + QString::number(q.entero(1)));
        img->setIdAyuda(q.entero(2));
        return img;
    } catch (...) {
        return nullptr;
    }
}

// Trade names present on the vehicle, from parallel lists: nErrores[i] is the fault count for
// address ids[i]. Each address is queried separately, and one without matches adds nothing. With
// `agrupar`, several matches for one address are put under a single group entry.
TListaPtr TDenominacionComercialDAO::getDenComercialesPresentes(const QStringList& ids,
                                                                const QStringList& nErrores, bool agrupar,
                                                                int32_t idProtocolo, int32_t idModelo)
{
    try {
        auto r = std::make_shared<TLista>();
        // Protocol 0 means any protocol: the join to TDB169 is left out, along with its condition
        // and its value further down.
        const QString from =
            idProtocolo == 0 ? kFromDC
                             : QStringLiteral("FROM ((TDB46 INNER JOIN TDB28 ON TDB46.FLD04 = TDB28.FLD01) "
                                              "LEFT JOIN TDB50 ON TDB28.FLD15 = TDB50.FLD03) "
                                              "INNER JOIN TDB169 ON TDB46.FLD04 = TDB169.FLD01 ");
        // J1939 addresses are source addresses, every other protocol's are MIDs.
        const QString columna =
            idProtocolo == 3 ? QStringLiteral("TDB28.FLD28") : QStringLiteral("TDB28.FLD25");
        QString where = QStringLiteral("WHERE TDB46.FLD05 = ? AND ") + columna + QStringLiteral(" = ? AND ") +
                        lector::filtroIdioma();
        if (idProtocolo != 0)
            where += QStringLiteral(" AND TDB169.FLD02 = ?");

        for (qsizetype i = 0; i < ids.size(); ++i) {
            // A missing count aborts the whole call, since the throw ends in the null of the catch
            // below; surplus counts are ignored.
            if (i >= nErrores.size())
                throw EKorvex("fewer fault counts than addresses");
            // Model, address and language, then the protocol if one is given, as in the WHERE
            // text.
            QList<QVariant> valores{QVariant(idModelo), enc(ids[i]), lang()};
            if (idProtocolo != 0)
                valores.append(QVariant(idProtocolo));
            // Asks for TSistemaPresente systems, which the static casts below rely on.
            auto l = getDenComercialesFromWhere(from, where, valores, true);
            if (!l)
                return nullptr;
            // An unreadable count becomes -1 and the address is still listed.
            const int32_t cuenta = numero(nErrores[i]);
            // A single match goes straight into the result even when grouping is asked for.
            // Ungrouped matches of one address all carry the same count.
            if (l->numElementos() == 1 || (l->numElementos() > 1 && !agrupar)) {
                for (int32_t k = 0; k < l->numElementos(); ++k) {
                    auto d = l->getElemento<TDenominacionComercial>(k);
                    std::static_pointer_cast<TSistemaPresente>(d->getSistema())->setNErrores(cuenta);
                    r->setElemento(d);
                }
            } else if (l->numElementos() > 1) {
                // The group is not a database row: its id is the negated position of the address,
                // so the third address gets -2.
                auto g =
                    std::make_shared<TDenominacionComercial>(-int32_t(i), QStringLiteral("MID ") + ids[i]);
                auto s = std::make_shared<TSistemaPresente>(-1, QString());
                // The group is marked with type 26 and takes the type to list from its first
                // member, the one with the lowest trade-name id.
                s->setIdTipoSistema(26);
                s->setTipoSistemaAListar(
                    l->getElemento<TDenominacionComercial>(0)->getSistema()->getIdTipoSistema());
                s->setNErrores(cuenta);
                g->setSistema(s);
                // The members get the count too, so it is available both on the group and below
                // it.
                for (int32_t k = 0; k < l->numElementos(); ++k) {
                    auto d = l->getElemento<TDenominacionComercial>(k);
                    std::static_pointer_cast<TSistemaPresente>(d->getSistema())->setNErrores(cuenta);
                }
                g->setDenComerciales(l);
                r->setElemento(g);
            }
        }
        // Sorted at the very end, so groups and single trade names are mixed by name and the order
        // of `ids` is lost.
        r->ordenarOpcionesPorNombre();
        return r;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TDenominacionComercialDAO::getDenComercialesMismoMIDSA(int32_t idMarca, int32_t idSistema,
                                                                 const QString& mid, const QString& sa)
{
    // A null manufacturer pointer leaves out both the manufacturer condition and the TDB28.FLD16
    // one.
    return mismoMIDSA(idMarca, idSistema, nullptr, mid, sa);
}

TListaPtr TDenominacionComercialDAO::getDenComercialesMismoMIDSAFabricante(int32_t idMarca, int32_t idSistema,
                                                                           int32_t idFabricante,
                                                                           const QString& mid,
                                                                           const QString& sa)
{
    // The address of the parameter is enough, because mismoMIDSA reads it before returning.
    return mismoMIDSA(idMarca, idSistema, &idFabricante, mid, sa);
}

TListaPtr TDenominacionComercialDAO::getFabricantesSAEByModeloSistema(const QString& modeloSistema,
                                                                      int32_t idFabricante, int32_t idMarca,
                                                                      int32_t idProtocolo, const QString& mid,
                                                                      const QString& sa,
                                                                      int32_t idDenParaConexiones)
{
    // TDB183 ties systems to system models and TDB169 ties them to protocols; both joins are
    // needed for the first two conditions.
    static const QString from = QStringLiteral(
        "FROM ((((TDB46 INNER JOIN TDB28 ON TDB46.FLD04 = TDB28.FLD01) LEFT JOIN TDB50 ON TDB28.FLD15 = "
        "TDB50.FLD03) "
        "INNER JOIN TDB23 ON TDB46.FLD05 = TDB23.FLD01) INNER JOIN TDB183 ON TDB28.FLD01 = TDB183.FLD02) "
        "INNER JOIN TDB169 ON TDB28.FLD01 = TDB169.FLD01 ");
    try {
        // The address value is appended by parteDireccion between these two and the manufacturer,
        // brand and language values below.
        QList<QVariant> valores{enc(modeloSistema), QVariant(idProtocolo)};
        // Ends in "AND" without a space because the address part begins with one.
        QString where = QStringLiteral("WHERE TDB183.FLD03 = ? AND TDB169.FLD02 = ? AND");
        where += parteDireccion(mid, sa, valores);
        where += QStringLiteral("TDB28.FLD05 = ? AND TDB23.FLD04 = ? AND ") + lector::filtroIdioma();
        valores << QVariant(idFabricante) << QVariant(idMarca) << lang();
        // candidatos() turns a null from the query into null, so a failure does not look like an
        // empty choice.
        return candidatos(getDenComercialesFromWhere(from, where, valores, false), idDenParaConexiones);
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TDenominacionComercialDAO::getFabricantesSAEByProtocolo(int32_t idFabricante, int32_t idMarca,
                                                                  int32_t idProtocolo, const QString& mid,
                                                                  const QString& sa,
                                                                  int32_t idDenParaConexiones)
{
    // The joins of getFabricantesSAEByModeloSistema without TDB183, as no system model is asked
    // for here.
    static const QString from = QStringLiteral(
        "FROM (((TDB46 INNER JOIN TDB28 ON TDB46.FLD04 = TDB28.FLD01) LEFT JOIN TDB50 ON TDB28.FLD15 = "
        "TDB50.FLD03) "
        "INNER JOIN TDB23 ON TDB46.FLD05 = TDB23.FLD01) INNER JOIN TDB169 ON TDB28.FLD01 = TDB169.FLD01 ");
    try {
        // Protocol first, then the address if there is one, then manufacturer, brand and language.
        QList<QVariant> valores{QVariant(idProtocolo)};
        QString where = QStringLiteral("WHERE TDB169.FLD02 = ? AND");
        where += parteDireccion(mid, sa, valores);
        where += QStringLiteral("TDB28.FLD05 = ? AND TDB23.FLD04 = ? AND ") + lector::filtroIdioma();
        valores << QVariant(idFabricante) << QVariant(idMarca) << lang();
        return candidatos(getDenComercialesFromWhere(from, where, valores, false), idDenParaConexiones);
    } catch (...) {
        return nullptr;
    }
}

// Sets on `t` the manufacturers of the brand that have matching trade names. Unlike the queries it
// throws on failure, so callers have to catch; by then `t` may already hold a new list that has
// not been reduced.
void TDenominacionComercialDAO::establecerFabricantesSAE(const TDenominacionComercialPtr& t, int32_t idMarca,
                                                         int32_t idDenParaConexiones)
{
    if (!t)
        return;
    TSistemaPtr s = t->getSistema();
    if (!s)
        throw EKorvex("trade name without a system");
    // The runtime type decides the path: a plain system takes part only if flagged as SAE, a
    // North-American one in any case.
    auto americano = std::dynamic_pointer_cast<TSistemaAmericano>(s);
    TListaPtr d;
    if (!americano) {
        if (!s->getEsSAE())
            return;
        // Without a brand there are no candidates to look for, so the flag is cleared and the
        // system counts as an ordinary one from here on.
        if (idMarca == -1) {
            s->setEsSAE(false);
            return;
        }
        t->setFabricantes(TFabricanteSAEDAO::getFabricantesSAE(idMarca, s->getIdTipoSistema()));
        d = getDenComercialesMismoMIDSA(idMarca, s->getId(), s->getMID(), s->getSA());
    } else {
        t->setFabricantes(TFabricanteSAEDAO::getFabricantesSAE(idMarca, s->getIdTipoSistema()));
        // With the manufacturer unknown (-1) the system is flagged SAE and trade names of any
        // manufacturer qualify; otherwise the search is narrowed to the known one.
        if (americano->getIdFabricante() == -1) {
            americano->setEsSAE(true);
            d = getDenComercialesMismoMIDSA(idMarca, s->getId(), s->getMID(), s->getSA());
        } else {
            d = getDenComercialesMismoMIDSAFabricante(idMarca, s->getId(), americano->getIdFabricante(),
                                                      s->getMID(), s->getSA());
        }
    }
    // Both must have been read: distribuir() takes them by reference, and a null would be
    // dereferenced.
    if (!t->getFabricantes() || !d)
        throw EKorvex("the manufacturer candidates could not be read");
    // Removes the manufacturers without a matching trade name, so an empty list remains if nothing
    // fits.
    distribuir(*t->getFabricantes(), *d, idDenParaConexiones);
}

// Appends a manufacturer "Generic" with one trade name that stands for the system itself. It must
// run after establecerFabricantesSAE, which replaces the list, and the entry stays last because
// nothing is sorted afterwards.
void TDenominacionComercialDAO::agregarFabricanteGenerico(const TDenominacionComercialPtr& t)
{
    if (!t)
        return;
    auto s = std::dynamic_pointer_cast<TSistemaAmericano>(t->getSistema());
    if (!s || !t->getFabricantes())
        throw EKorvex("the generic manufacturer needs a North-American system and a manufacturer list");
    // The id is shifted by 100 to differ from that of `t`: id 7 gives -93. The name joins protocol
    // and system name, as in "J1939, ABS".
    auto c = std::make_shared<TDenominacionComercial>(
        t->getId() - 100, s->getProtocolo() + QStringLiteral(", ") + s->getNombre());
    c->setReferencia(t->getReferencia());
    c->setDiagnosisManual(t->getDiagnosisManual());
    c->setModelo(t->getModelo());
    c->setIdDenParaConexiones(t->getIdDenParaConexiones());
    // A plain copy of every system field.
    auto copia = std::make_shared<TSistema>(static_cast<const TSistema&>(*s));
    copia->setReferencia(s->getReferenciaReal());
    // As a plain system without the SAE flag, the copy makes establecerFabricantesSAE return at
    // once, so no candidates are looked up for the generic entry.
    copia->setEsSAE(false);
    c->setSistema(copia);
    auto generico = std::make_shared<TFabricanteSAE>(-1, QStringLiteral("Generic"));
    auto lista = std::make_shared<TLista>();
    lista->setElemento(c);
    generico->setDenComerciales(lista);
    t->getFabricantes()->setElemento(generico);
}

// Builds a trade name for a scanned system that is looked up by its reference in TDB28 rather than
// through TDB46. Manufacturer and protocol are then resolved, and the result is either tied to a
// counterpart system or given a list of candidate manufacturers. A reference that is not a number,
// an unknown system or an exception gives null.
TDenominacionComercialPtr TDenominacionComercialDAO::crearDenComercialSistemaSAE(
    int32_t idDenComercial, const QString& referencia, const QString& nErrores, const QString& acronimo,
    const QString& modeloSistema, int32_t idMarca, int32_t idDenParaConexiones)
{
    try {
        bool ok = false;
        const int32_t ref = referencia.toInt(&ok);
        if (!ok)
            return nullptr;

        TDenominacionComercialPtr t;
        TSistemaAmericanoPtr s;
        {
            // Each query lives in its own block, so it is destroyed before the next statement
            // starts.
            TConsultaReferencia q(
                QStringLiteral("SELECT TDB28.FLD01, TDB50.FLD02, ") + lector::columnasSistema() +
                QStringLiteral(" FROM TDB28 LEFT JOIN TDB50 ON TDB28.FLD15 = TDB50.FLD03 "
                               "WHERE TDB28.FLD03 = ? AND ") +
                lector::filtroIdioma() + QStringLiteral(" ORDER BY TDB28.FLD01, TDB50.FLD01"));
            q.conEntero(ref).conIdioma();
            q.ejecutar();
            if (!q.siguiente())
                return nullptr;
            // Here the name is column 1 and the system block starts at column 2, hence the offset
            // 2 below instead of kBaseSistemaDC.
            t = std::make_shared<TDenominacionComercial>(idDenComercial, q.descifrado(1, true));
            t->setReferencia(QString());
            // There is no trade-name row behind this object, so manual diagnosis and model are set
            // to -1.
            t->setDiagnosisManual(-1);
            t->setModelo(-1);
            if (idDenParaConexiones != -1)
                t->setIdDenParaConexiones(idDenParaConexiones);
            s = std::make_shared<TSistemaAmericano>(q.entero(0), q.descifrado(1));
            lector::leerSistema(q, 2, *s, lector::kFabricanteScanInfo);
            // Must use the same offset as leerSistema above, as both read the same block.
            s->setAgrupacion(lector::agrupacion(q, 2));
            s->setNErrores(numero(nErrores));
            s->setAcronimo(acronimo);
            s->setModeloSistema(modeloSistema);
            t->setSistema(s);
        }
        {
            // Resolves the acronym through TDB187; if it maps to several manufacturers, the first
            // by TDB187.FLD01 is used.
            TConsultaReferencia q(QStringLiteral("SELECT TDB10.FLD01, TDB10.FLD02 FROM TDB10 "
                                                 "INNER JOIN TDB187 ON TDB187.FLD02 = TDB10.FLD01 "
                                                 "WHERE TDB187.FLD03 = ? ORDER BY TDB187.FLD01"));
            q.conTextoCifrado(acronimo);
            q.ejecutar();
            if (q.siguiente()) {
                s->setIdFabricante(q.entero(0));
                s->setFabricante(q.descifrado(1));
            } else {
                // -1 skips the counterpart search below and makes establecerFabricantesSAE accept
                // any manufacturer.
                s->setIdFabricante(-1);
            }
        }
        {
            // Of several protocols of the system, the one with the lowest TDB169.FLD03 is used.
            TConsultaReferencia q(QStringLiteral("SELECT TDB168.FLD01, TDB168.FLD02 FROM TDB168 "
                                                 "INNER JOIN TDB169 ON TDB168.FLD01 = TDB169.FLD02 "
                                                 "WHERE TDB169.FLD01 = ? ORDER BY TDB169.FLD03"));
            q.conEntero(s->getId());
            q.ejecutar();
            if (q.siguiente()) {
                s->setIdProtocolo(q.entero(0));
                s->setProtocolo(q.descifrado(1));
            } else {
                s->setIdProtocolo(-1);
            }
        }
        // A counterpart is a system with the same protocol, manufacturer and address whose
        // TDB28.FLD16 is not 0. It can be searched for only when both ids were resolved.
        bool contraparte = false;
        if (s->getIdFabricante() != -1 && s->getIdProtocolo() != -1) {
            QList<QVariant> valores{QVariant(s->getIdProtocolo()), QVariant(s->getIdFabricante())};
            // Has to run before conValores, because it appends the address value after protocol
            // and manufacturer.
            const QString direccion = parteDireccion(s->getMID(), s->getSA(), valores);
            TConsultaReferencia q(QStringLiteral("SELECT TDB28.FLD01, TDB28.FLD04 FROM TDB28 "
                                                 "INNER JOIN TDB169 ON TDB28.FLD01 = TDB169.FLD01 "
                                                 "WHERE TDB169.FLD02 = ? AND TDB28.FLD05 = ? AND") +
                                  direccion + QStringLiteral("TDB28.FLD16 <> 0 ORDER BY TDB28.FLD01"));
            q.conValores(valores);
            q.ejecutar();
            if (q.siguiente()) {
                contraparte = true;
                s->setSystemScan(true);
                // The old reference is saved before the next line overwrites it with the
                // counterpart's; swapping the two would lose it.
                s->setRefTemp(s->getReferenciaQuorvin());
                s->setReferenciaQuorvin(q.entero(1));
            }
        }
        if (!contraparte) {
            s->setSystemScan(false);
            // For a North-American system this either sets the manufacturer list or throws, so the
            // next call finds the list it requires.
            establecerFabricantesSAE(t, idMarca, idDenParaConexiones);
            agregarFabricanteGenerico(t);
        }
        return t;
    } catch (...) {
        return nullptr;
    }
}

// ---- VIN rule table of North-American systems ----------------------------------------------------

namespace {

// Groups A and C are recognised by the first three characters of the VIN alone.
const QStringList kGrupoA{
    QStringLiteral("1HP"), QStringLiteral("1HS"), QStringLiteral("1HT"), QStringLiteral("1HV"),
    QStringLiteral("2HP"), QStringLiteral("2HS"), QStringLiteral("2HT"), QStringLiteral("2HV"),
    QStringLiteral("3HA"), QStringLiteral("3HB"), QStringLiteral("3HC"), QStringLiteral("3HR"),
    QStringLiteral("3HS"), QStringLiteral("3HT"), QStringLiteral("3HV"), QStringLiteral("4DR"),
    QStringLiteral("4KA"), QStringLiteral("5B4"), QStringLiteral("5TA"), QStringLiteral("5WE")};
// These prefixes are not enough for group B: the model code must also be in kModelosB.
const QStringList kGrupoB{QStringLiteral("1FU"), QStringLiteral("1FV"), QStringLiteral("3AK"),
                          QStringLiteral("3AL"), QStringLiteral("RSA"), QStringLiteral("RSB")};
const QStringList kModelosB{QStringLiteral("GA"), QStringLiteral("GB"), QStringLiteral("GC"),
                            QStringLiteral("GD"), QStringLiteral("GE"), QStringLiteral("GF"),
                            QStringLiteral("GG"), QStringLiteral("GH"), QStringLiteral("GJ"),
                            QStringLiteral("GK"), QStringLiteral("GL"), QStringLiteral("HA"),
                            QStringLiteral("HB")};
const QStringList kGrupoC{QStringLiteral("1XK"), QStringLiteral("1NK"), QStringLiteral("2NK"),
                          QStringLiteral("6F5"), QStringLiteral("3BK"), QStringLiteral("2XK"),
                          QStringLiteral("3NK"), QStringLiteral("3WK"), QStringLiteral("1XP"),
                          QStringLiteral("2XP"), QStringLiteral("2NP"), QStringLiteral("1NP"),
                          QStringLiteral("3BP"), QStringLiteral("3NM")};

// A VIN that is too short yields empty parts, and those match no list.
bool contiene(const QStringList& lista, const QString& texto)
{
    return !texto.isEmpty() && lista.contains(texto, Qt::CaseInsensitive);
}

} // namespace

// Fields in order: group, system reference, accepted year characters, flag for "year is not a
// digit", references to search for, and the answer to return. An empty year text accepts any year
// unless the flag is set. The rows for one group and reference do not overlap; keep it so, because
// the first match wins.
const QList<TDenominacionComercialDAO::ReglaVIN>& TDenominacionComercialDAO::reglasVIN()
{
    static const QList<ReglaVIN> reglas{
        {'A', 1217, {}, false, {1161}, 1},
        {'A', 1221, QStringLiteral("01234567"), false, {1160}, 1},
        {'A', 1221, QStringLiteral("89ABCDEFGH"), false, {1945}, 1},
        {'B', 1408, {}, false, {2383}, 1},
        {'B', 1221, {}, false, {2380}, 1},
        {'B', 1418, {}, false, {2381}, 1},
        {'B', 1425, {}, false, {2382}, 1},
        {'B', 1229, {}, false, {2384}, 1},
        {'B', 1446, {}, false, {2379}, 1},
        {'B', 1450, {}, false, {2385}, 1},
        {'C', 1411, {}, false, {978}, 1},
        {'C', 1512, {}, false, {985}, 1},
        {'C', 1458, {}, false, {1851}, 1},
        {'C', 1425, QStringLiteral("789"), false, {3039}, 1},
        {'C', 1425, QStringLiteral("456"), false, {3024}, 1},
        {'C', 1425, {}, true, {3000, 3008, 3012}, 2},
    };
    return reglas;
}

// Returns a pointer into the static table, valid for the rest of the run and not to be deleted, or
// null when no rule applies.
const TDenominacionComercialDAO::ReglaVIN* TDenominacionComercialDAO::buscarReglaVIN(int32_t refSistema,
                                                                                     const QString& VIN)
{
    // Characters 1 to 3, 5 to 6 and 10 of the VIN. For a VIN starting "1FUJGA" they give "1FU" and
    // "GA", which is group B; with reference 1221 the rule for 2380 follows, whatever the year.
    const QString wmi = VIN.size() >= 3 ? VIN.left(3) : QString();
    const QString modelo = VIN.size() >= 6 ? VIN.mid(4, 2) : QString();
    const QString ano = VIN.size() >= 10 ? VIN.mid(9, 1) : QString();

    char grupo = 0;
    if (contiene(kGrupoA, wmi))
        grupo = 'A';
    else if (contiene(kGrupoB, wmi) && contiene(kModelosB, modelo))
        grupo = 'B';
    else if (contiene(kGrupoC, wmi))
        grupo = 'C';
    if (!grupo)
        return nullptr;

    // Also false when the year is missing, so a VIN shorter than ten characters can still match a
    // rule with noDigito.
    const bool esDigito = ano.size() == 1 && ano[0] >= QLatin1Char('0') && ano[0] <= QLatin1Char('9');
    for (const ReglaVIN& r : reglasVIN()) {
        if (r.grupo != grupo || r.refSistema != refSistema)
            continue;
        // In group C, reference 1425: year "8" finds 3039, "5" finds 3024, "A" finds the rule with
        // three references, and "2" finds none.
        if (r.noDigito) {
            if (!esDigito)
                return &r;
        } else if (r.anos.isEmpty() || (ano.size() == 1 && r.anos.contains(ano, Qt::CaseInsensitive))) {
            return &r;
        }
    }
    return nullptr;
}

// Returns the answer of the rule, or 0 when no rule applies, nothing is found or the query fails;
// in those cases both output parameters stay untouched. The answer comes from the rule and not
// from the number of rows found, so it does not tell which of the two result forms below was used.
int32_t TDenominacionComercialDAO::buscarDenComercialesPorVIN(TDenominacionComercialPtr& denComercial,
                                                              TFabricanteSAEPtr& fabricante,
                                                              int32_t refSistema, const QString& VIN,
                                                              int32_t idMarca)
{
    const ReglaVIN* regla = buscarReglaVIN(refSistema, VIN);
    if (!regla)
        return 0;
    TListaPtr lista;
    try {
        static const QString from =
            QStringLiteral("FROM (((TDB46 INNER JOIN TDB28 ON TDB46.FLD04 = TDB28.FLD01) LEFT JOIN TDB50 ON "
                           "TDB28.FLD15 = TDB50.FLD03) "
                           "INNER JOIN TDB23 ON TDB46.FLD05 = TDB23.FLD01) ");
        // The references come first, then brand and language, as their placeholders do.
        QList<QVariant> valores;
        for (int32_t r : regla->referencias)
            valores.append(QVariant(r));
        valores << QVariant(idMarca) << lang();
        lista = getDenComercialesFromWhere(from,
                                           QStringLiteral("WHERE TDB28.FLD03 IN (") +
                                               TConsultaReferencia::marcadores(regla->referencias.size()) +
                                               QStringLiteral(") AND TDB23.FLD04 = ? AND ") +
                                               lector::filtroIdioma(),
                                           valores, false);
    } catch (...) {
        return 0;
    }
    if (!lista || lista->numElementos() == 0)
        return 0;
    if (lista->numElementos() == 1) {
        denComercial = lista->getElemento<TDenominacionComercial>(0);
        // May be null if the model has no manufacturer record, even though the answer is not 0.
        fabricante = TFabricanteSAEDAO::getFabricanteSAEById(denComercial->getModelo());
        return regla->respuesta;
    }
    // With several rows a placeholder trade name with id -1, no name and no system carries the
    // choice as a manufacturer list; `fabricante` is not assigned in this case.
    auto pseudo = std::make_shared<TDenominacionComercial>(-1, QString());
    auto fabricantes = std::make_shared<TLista>();
    for (int32_t i = 0; i < lista->numElementos(); ++i) {
        const int32_t idModelo = lista->getElemento<TDenominacionComercial>(i)->getModelo();
        bool esta = false;
        for (int32_t k = 0; k < fabricantes->numElementos() && !esta; ++k)
            esta = fabricantes->getElemento<TFabricanteSAE>(k)->getId() == idModelo;
        if (esta)
            continue;
        if (auto f = TFabricanteSAEDAO::getFabricanteSAEById(idModelo)) {
            // Starts with an empty list that the next loop fills in place.
            f->setDenComerciales(std::make_shared<TLista>());
            fabricantes->setElemento(f);
        }
    }
    // Groups the rows under their manufacturers. These keep the order of their first row, while
    // the trade names inside each are sorted by name.
    for (int32_t k = 0; k < fabricantes->numElementos(); ++k) {
        auto f = fabricantes->getElemento<TFabricanteSAE>(k);
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            auto d = lista->getElemento<TDenominacionComercial>(i);
            if (d->getModelo() == f->getId())
                f->getDenComerciales()->setElemento(d);
        }
        f->getDenComerciales()->ordenarOpcionesPorNombre();
    }
    pseudo->setFabricantes(fabricantes);
    // Assigned only after everything has been collected, so an exception on the way leaves the
    // caller's trade name as it was.
    denComercial = pseudo;
    return regla->respuesta;
}

} // namespace korvex

namespace korvex {

int32_t TDenominacionComercialDAO::getIdParrafoVarianteEdicion(int32_t idSistema, int32_t idModelo)
{
    try {
        // If the system occurs more than once for the model, the trade name with the lowest id
        // supplies the paragraph.
        TConsultaReferencia q(QStringLiteral("SELECT TDB46.FLD08 FROM TDB46 WHERE TDB46.FLD04 = ? AND "
                                             "TDB46.FLD05 = ? ORDER BY TDB46.FLD01 LIMIT 1"));
        q.conEntero(idSistema).conEntero(idModelo);
        q.ejecutar();
        // 0 stands for no row, and the catch below returns the same value for a failure.
        return q.siguiente() ? q.entero(0) : 0;
    } catch (...) {
        return 0;
    }
}

} // namespace korvex
