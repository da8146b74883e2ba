/*
 * Keeps the trade names given to user-defined models in TDB13 and reads them back joined to the
 * catalogue. A read has two steps: the user rows are copied out first, then one catalogue query
 * over their ids builds the trade names with their systems, and the notes and pictures are
 * attached to the result. The helpers take the database or the optional parts as arguments, so the
 * main, temporary and auxiliary databases go through the same code. Refused inserts and updates
 * throw, while a failed deletion is reported as -1.
 */
#include "catalogue/userdata/Unit_DenComercialPersonalDAO.h"

#include "catalogue/userdata/AccesoUsuario.h"
#include "catalogue/queries/ConsultaReferencia.h"
#include "catalogue/queries/LectorSistema.h"
#include "foundation/types/EKorvex.h"

#include <vector>

namespace korvex {

using namespace usuario;

namespace {

// The bound value of a picture: NULL without one; a blob of exactly its bytes otherwise (also 0 bytes).
QVariant valorImagen(const std::optional<QByteArray>& imagen)
{
    // An empty optional means there is no picture and binds NULL; leerImagen maps NULL back to an
    // empty optional, so "no picture" and "picture of 0 bytes" stay distinct after a round trip.
    if (!imagen)
        return QVariant();
    // A null QByteArray inside a filled optional still counts as a picture, so it is replaced by
    // an empty but non-null array that cannot be mistaken for the NULL of the case above.
    if (imagen->isNull())
        return QVariant(QByteArray("", 0));
    return QVariant(*imagen);
}

// The inverse of valorImagen: a NULL column gives an empty optional, while a blob of 0 bytes gives
// a filled optional holding an empty array.
std::optional<QByteArray> leerImagen(const TConsultaBD& c, int campo)
{
    if (c.esNulo(campo))
        return std::nullopt;
    // The NULL case has already returned, so a null array here can only stand for a stored blob
    // without bytes and is normalised to a non-null one.
    QByteArray bytes = c.asBlob(campo);
    if (bytes.isNull())
        bytes = QByteArray("", 0);
    return bytes;
}

// One TDB13 row as read before the catalogue data is joined to it.
struct FilaTDB13 {
    int32_t idDen;
    QString nota;
    QString nombreImagen;
    std::optional<QByteArray> imagen;
};

// The catalogue trade names and systems of the ids, each as a user-defined trade name carrying the
// note and picture of its rows.
TListaPtr unirConCatalogo(const std::vector<FilaTDB13>& filas, bool conPermisos, int32_t permisos)
{
    auto resultado = std::make_shared<TLista>();
    // Without ids the IN list of the query would be empty, so the empty result is returned before
    // the catalogue is touched.
    if (filas.empty())
        return resultado;
    // Each id is kept once, in the order first seen: rows with ids 7, 9, 7 give the list 7, 9 and
    // therefore two placeholders. The placeholder count and the bound ids both come from this list
    // and must stay equal.
    QList<int32_t> ids;
    for (const FilaTDB13& f : filas)
        if (!ids.contains(f.idDen))
            ids << f.idDen;

    // The columns of the shared trade-name reader; the technical-data sort flag is not taken.
    TConsultaReferencia q(
        QStringLiteral("SELECT TDB46.FLD01, TDB46.FLD02, TDB46.FLD03, TDB50.FLD02, TDB28.FLD01, TDB46.FLD06, "
                       "TDB46.FLD05, TDB46.FLD07, ") +
        lector::columnasSistema() +
        QStringLiteral(" FROM (TDB46 INNER JOIN TDB28 ON TDB46.FLD04 = TDB28.FLD01) LEFT JOIN TDB50 ON "
                       "TDB28.FLD15 = TDB50.FLD03 WHERE TDB46.FLD01 IN (") +
        TConsultaReferencia::marcadores(ids.size()) + QStringLiteral(") AND ") + lector::filtroIdioma() +
        QStringLiteral(" ORDER BY TDB46.FLD01, TDB50.FLD01"));
    // The binding order follows the statement text: first the ids of the IN list, then the
    // language for the filter behind it.
    q.conEnteros(ids).conIdioma();
    q.ejecutar();
    // Eight columns, 0 to 7, stand before those of columnasSistema(), so the system reader starts
    // at 8. A column added in front of them has to move this base as well.
    constexpr int kBaseSistema = 8;
    while (q.siguiente()) {
        auto d = std::make_shared<TDenComercialPersonal>(q.entero(0), q.descifrado(1));
        d->setReferencia(q.descifrado(2));
        QString nombreSistema;
        // Column 3 comes from the LEFT JOIN and is empty when TDB50 has no matching row; the trade
        // name then keeps the name it was built with and the system gets an empty one. Otherwise
        // code "AB" and text "X" give the name "AB, X".
        if (!q.crudo(3).isEmpty()) {
            d->setNombre(d->getCodigo() + QStringLiteral(", ") + q.descifrado(3, true));
            nombreSistema = q.descifrado(3, false);
        }
        auto s = std::make_shared<TSistema>(q.entero(4), nombreSistema);
        lector::leerSistema(q, kBaseSistema, *s, lector::kOrdenTDT);
        d->setDiagnosisManual(q.entero(5));
        d->setModelo(q.entero(6));
        d->setIdImagenInfo(q.entero(7));
        d->setSistema(s);
        // The loop does not stop at the first match: if an id stands on several rows, the later
        // row overwrites the earlier one. An id that the catalogue query does not return is
        // missing from the result, along with its note and picture.
        for (const FilaTDB13& f : filas) {
            if (f.idDen != d->getId())
                continue;
            d->setNota(f.nota);
            d->setNombreImagen(f.nombreImagen);
            d->setImagen(f.imagen);
        }
        // Only reads of the main database carry permissions; for the auxiliary one the object
        // keeps its default.
        if (conPermisos)
            d->setpermisos(permisos);
        resultado->setElemento(d);
    }
    return resultado;
}

// Reads the rest of the query into memory, because the ids of all rows are needed before the
// catalogue can be asked. Every SELECT passed in must start with id, note, picture name and
// picture, as columns 0 to 3; further columns are ignored.
std::vector<FilaTDB13> leerFilas(TConsultaBD& c)
{
    std::vector<FilaTDB13> filas;
    for (; !c.eof(); c.next())
        filas.push_back({c.asInteger(0), c.asString(1), c.asString(2), leerImagen(c, 3)});
    return filas;
}

// The owner is a pointer so that "no owner given" differs from owner 0: with null, FLD10 is left
// out of the INSERT and the column takes whatever the table supplies. The result is 1 or an
// exception, with no other value.
int32_t insertarDenComercialPersonal(TBD bd, int32_t idModelo, const TDenComercialPersonal& den, const int32_t* propietario)
{
    // The order matches FLD02 to FLD06 in both statements; the owner is appended last, as FLD10 is
    // the last column.
    TParametrosBD p{idModelo, den.getId(), den.getNota(), den.getNombreImagen(),
                    valorImagen(den.getImagen())};
    QString sql;
    if (propietario) {
        sql = QStringLiteral("INSERT INTO TDB13 (FLD02,FLD03,FLD04,FLD05,FLD06,FLD10) VALUES (?,?,?,?,?,?)");
        p << *propietario;
    } else {
        sql = QStringLiteral("INSERT INTO TDB13 (FLD02,FLD03,FLD04,FLD05,FLD06) VALUES (?,?,?,?,?)");
    }
    if (!escribir(bd, sql, p))
        throw EKorvex(QStringLiteral("The trade name %1 of the user-defined model %2 could not be stored")
                          .arg(den.getId())
                          .arg(idModelo));
    return 1;
}

} // namespace

int32_t TDenComercialPersonalDAO::insertarDenComercial(int32_t idModelo, const TDenComercialPersonal& den,
                                                       int32_t propietario)
{
    return insertarDenComercialPersonal(TBD::BDMant, idModelo, den, &propietario);
}

int32_t TDenComercialPersonalDAO::insertarDenComercialTemp(int32_t idModelo, const TDenComercialPersonal& den)
{
    return insertarDenComercialPersonal(TBD::BDMantTemp, idModelo, den, nullptr);
}

int32_t TDenComercialPersonalDAO::modificarDenComercial(int32_t idModelo, const TDenComercialPersonal& den)
{
    // Comparing with the stored row avoids setting state 2 on a row that has not changed. If no
    // row was found or the read failed, the comparison is skipped and the UPDATE is tried.
    const TDenComercialPersonalPtr guardada = getDenComercialGuardada(idModelo, den.getId());
    if (guardada && guardada->getNota() == den.getNota() &&
        guardada->getNombreImagen() == den.getNombreImagen() &&
        TDenComercialPersonal::mismaImagen(guardada->getImagen(), den.getImagen()))
        return 1;
    // State 2 is a literal in the middle of the SET list, so the values bound are note, picture
    // name, picture, model and trade name, in that order.
    if (!escribir(
            TBD::BDMant,
            QStringLiteral("UPDATE TDB13 SET FLD04=?, FLD05=?, FLD08=2, FLD06=? WHERE FLD02=? AND FLD03=?"),
            {den.getNota(), den.getNombreImagen(), valorImagen(den.getImagen()), idModelo, den.getId()}))
        throw EKorvex(QStringLiteral("The trade name %1 of the user-defined model %2 could not be changed")
                          .arg(den.getId())
                          .arg(idModelo));
    return 1;
}

int32_t TDenComercialPersonalDAO::eliminarDenComercial(int32_t idModelo, int32_t idDenComercial)
{
    // Only a network id of exactly 0 leads to a real DELETE. The lookup gives -1 for a missing row
    // or a failure, and that counts as shared, so a row whose id could not be read is marked and
    // not removed.
    const bool compartida = getIdRedDenComercial(idModelo, idDenComercial) != 0;
    const bool hecho =
        compartida
            ? escribir(TBD::BDMant,
                       QStringLiteral("UPDATE TDB13 SET FLD08=-1, FLD06=NULL WHERE TDB13.FLD02=? AND "
                                      "TDB13.FLD03=?"),
                       {idModelo, idDenComercial})
            : escribir(TBD::BDMant, QStringLiteral("DELETE FROM TDB13 WHERE TDB13.FLD02=? AND TDB13.FLD03=?"),
                       {idModelo, idDenComercial});
    return hecho ? 1 : -1;
}

TDenComercialPersonalPtr TDenComercialPersonalDAO::getDenComercialGuardada(int32_t idModelo,
                                                                           int32_t idDenComercial)
{
    try {
        // There is no filter on FLD08, so rows marked as deleted are found too; if the pair is
        // stored more than once, the row with the lowest FLD01 is taken.
        const TConsultaBDPtr c =
            leer(TBD::BDMant,
                 QStringLiteral("SELECT TDB13.FLD03, TDB13.FLD04, TDB13.FLD05, TDB13.FLD06 "
                                "FROM TDB13 WHERE FLD02=? AND FLD03=? ORDER BY TDB13.FLD01"),
                 {idModelo, idDenComercial});
        if (c->eof())
            return nullptr;
        // The name stays empty because the catalogue is not consulted here; modificarDenComercial
        // compares only the note and picture fields.
        auto d = std::make_shared<TDenComercialPersonal>(c->asInteger(0), QString());
        d->setNota(c->asString(1));
        d->setNombreImagen(c->asString(2));
        d->setImagen(leerImagen(*c, 3));
        return d;
    } catch (const EKorvex&) {
        return nullptr;
    }
}

TListaPtr TDenComercialPersonalDAO::getDenComercialesModeloPersonal(int32_t idModelo)
{
    if (!conectada(TBD::BDMant))
        return std::make_shared<TLista>();
    const int32_t idRed = idRedActual();
    TConsultaBDPtr c;
    if (idRed == 0) {
        c = leer(TBD::BDMant,
                 QStringLiteral("SELECT TDB13.FLD03, TDB13.FLD04, TDB13.FLD05, TDB13.FLD06 FROM TDB13 "
                                "WHERE TDB13.FLD02=? AND TDB13.FLD08>0 ORDER BY TDB13.FLD01"),
                 {idModelo});
    } else {
        // The join keeps only rows whose owner in FLD10 is listed in TDB24 for the current
        // network, and adds that device's permission as column 5.
        c = leer(TBD::BDMant,
                 QStringLiteral(
                     "SELECT TDB13.FLD03, TDB13.FLD04, TDB13.FLD05, TDB13.FLD06, TDB13.FLD10, TDB24.FLD06 "
                     "FROM TDB13, TDB24 WHERE TDB13.FLD02=? AND TDB13.FLD08>0 AND TDB24.FLD02=? AND "
                     "TDB13.FLD10=TDB24.FLD03 ORDER BY TDB13.FLD01"),
                 {idModelo, idRed});
    }
    // The permission of the first row applies to all of them.
    int32_t permisos = 2;
    // Columns 4 and 5 exist only in the network query, so idRed is tested first. This must run
    // before leerFilas moves the cursor to the end. A first row with owner 3 and permission 1
    // gives 1 to the whole list, while owner 0 keeps 2.
    if (idRed != 0 && !c->eof() && c->asInteger(4) != 0)
        permisos = c->asInteger(5);
    return unirConCatalogo(leerFilas(*c), true, permisos);
}

TListaPtr TDenComercialPersonalDAO::getDenComercialesModeloPersonalAux(int32_t idModelo)
{
    if (!conectada(TBD::BDMantAux))
        return std::make_shared<TLista>();
    const TConsultaBDPtr c =
        leer(TBD::BDMantAux,
             QStringLiteral("SELECT TDB13.FLD03, TDB13.FLD04, TDB13.FLD05, TDB13.FLD06 FROM "
                            "TDB13 WHERE TDB13.FLD02=? ORDER BY TDB13.FLD01"),
             {idModelo});
    return unirConCatalogo(leerFilas(*c), false, 0);
}

int32_t TDenComercialPersonalDAO::getIdRedDenComercial(int32_t idModelo, int32_t idDenComercial)
{
    return valorUnico(TBD::BDMant,
                      QStringLiteral("SELECT FLD07 FROM TDB13 WHERE TDB13.FLD02=? AND TDB13.FLD03=?"),
                      {idModelo, idDenComercial});
}

} // namespace korvex
