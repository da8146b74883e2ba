/*
 * Links user-defined models to catalogue engines. The links are TDB14 rows in a user database,
 * while the engine data is in TDB100 and TDB101, read through TConsultaReferencia. Reads therefore
 * take two steps: the engine ids are collected from TDB14, then used as an IN list on the
 * catalogue. Writes touch TDB14 alone, and a link's network id decides between deleting and
 * marking it. Some reads pass EKorvex on, while others catch it and answer with what they have.
 */
#include "catalogue/userdata/Unit_MotorizacionPersonalDAO.h"

#include "catalogue/userdata/AccesoUsuario.h"
#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/Motorizacion.h"

namespace korvex {

using namespace usuario;

namespace {

// Reads column 0 of every row into memory, so the user-database query is finished before the
// catalogue is asked. Failures of the read pass through to the caller.
QList<int32_t> ids(TBD bd, const QString& sql, const TParametrosBD& parametros)
{
    QList<int32_t> r;
    for (TConsultaBDPtr c = leer(bd, sql, parametros); !c->eof(); c->next())
        r << c->asInteger(0);
    return r;
}

// The engine ids of the model's live rows.
QList<int32_t> idsAsignados(int32_t idModelo)
{
    return ids(TBD::BDMant,
               QStringLiteral("SELECT TDB14.FLD03 FROM TDB14 WHERE TDB14.FLD02=? AND TDB14.FLD05>0 ORDER BY "
                              "TDB14.FLD01"),
               {idModelo});
}

// The make is not in TDB14, so it is reached through the model's row in TDB12. An engine assigned
// to two models of the make appears twice here, which is harmless in an IN list.
QList<int32_t> idsMarca(int32_t idMarca)
{
    return ids(TBD::BDMant,
               QStringLiteral("SELECT TDB14.FLD03 FROM TDB14 INNER JOIN TDB12 ON TDB12.FLD01 = TDB14.FLD02 "
                              "WHERE TDB12.FLD03=? AND TDB14.FLD05>0 ORDER BY TDB14.FLD01"),
               {idMarca});
}

// The catalogue engines of `select` + "TDB100.FLD01 IN (ids)" (or the given condition), appended to
// `lista` row by row, so that a failure leaves the engines read so far.
void leerMotorizaciones(TLista& lista, const QString& select, const QString& condicion,
                        const QList<int32_t>& ids)
{
    // No ids means no engines; without this return the statement would contain an empty IN list.
    if (ids.isEmpty())
        return;
    // `select` must end in "WHERE " and give id, name and the two years in that order, because the
    // loop reads columns by position. One marker is written per id, so the count has to match what
    // conEnteros binds. The result is in engine id order whatever the order of `ids`: assigned ids
    // 7, 3 come back as 3, 7.
    TConsultaReferencia q(select + condicion + QStringLiteral(" IN (") +
                          TConsultaReferencia::marcadores(ids.size()) +
                          QStringLiteral(") ORDER BY TDB100.FLD01"));
    q.conEnteros(ids);
    q.ejecutar();
    while (q.siguiente()) {
        // The name is stored encrypted in the catalogue, hence descifrado before trimming.
        auto m = std::make_shared<TMotorizacion>(q.entero(0), q.descifrado(1).trimmed());
        m->setAgnoInicio(q.entero(2));
        m->setAgnoFin(q.entero(3));
        lista.setElemento(m);
    }
}

const QString kSelect =
    QStringLiteral("SELECT TDB100.FLD01, TDB100.FLD02, TDB100.FLD04, TDB100.FLD05 FROM TDB100 WHERE ");
const QString kSelectDistinct = QStringLiteral(
    "SELECT DISTINCT TDB100.FLD01, TDB100.FLD02, TDB100.FLD04, TDB100.FLD05 FROM TDB100 WHERE ");

// One matching TDB101 row is enough, so the statement stops at the first and only its presence is
// used.
bool hayDatoTecnico(const QList<int32_t>& ids)
{
    if (ids.isEmpty())
        return false;
    TConsultaReferencia q(QStringLiteral("SELECT TDB101.FLD01 FROM TDB101 WHERE TDB101.FLD03 IN (") +
                          TConsultaReferencia::marcadores(ids.size()) + QStringLiteral(") LIMIT 1"));
    q.conEnteros(ids);
    q.ejecutar();
    return q.siguiente();
}

// `propietario` may be null: FLD07 is then left out of the insert and takes the table's default,
// as FLD04 and FLD05 do in both forms.
int32_t insertarMotorizacionPersonal(TBD bd, int32_t idModelo, int32_t idMotorizacion, const int32_t* propietario)
{
    // There is no test on FLD05, so a row marked deleted (-1) also counts as existing and gives 0;
    // it is not revived.
    const TConsultaBDPtr existe = leer(
        bd, QStringLiteral("SELECT FLD01 FROM TDB14 WHERE FLD02=? AND FLD03=?"), {idModelo, idMotorizacion});
    if (!existe->eof())
        return 0;
    const bool hecho =
        propietario ? escribir(bd, QStringLiteral("INSERT INTO TDB14 (FLD02,FLD03,FLD07) VALUES (?,?,?)"),
                               {idModelo, idMotorizacion, *propietario})
                    : escribir(bd, QStringLiteral("INSERT INTO TDB14 (FLD02,FLD03) VALUES (?,?)"),
                               {idModelo, idMotorizacion});
    return hecho ? 1 : -1;
}

} // namespace

int32_t TMotorizacionPersonalDAO::insertarMotorizacion(int32_t idModelo, int32_t idMotorizacion,
                                                       int32_t propietario)
{
    // The existence test and the insert in one hold, so that two writers cannot both insert.
    auto guarda = bloquear(TBD::BDMant);
    return insertarMotorizacionPersonal(TBD::BDMant, idModelo, idMotorizacion, &propietario);
}

int32_t TMotorizacionPersonalDAO::insertarMotorizacionTemp(int32_t idModelo, int32_t idMotorizacion)
{
    return insertarMotorizacionPersonal(TBD::BDMantTemp, idModelo, idMotorizacion, nullptr);
}

int32_t TMotorizacionPersonalDAO::eliminarMotorizacion(int32_t idModelo, int32_t idMotorizacion)
{
    // Only a network id of 0 means never shared. The -1 that getIdRedMotorizacion gives for a
    // missing row or a failed read also counts as shared, so a doubtful case leads to the UPDATE
    // and never to the DELETE.
    const bool compartida = getIdRedMotorizacion(idModelo, idMotorizacion) != 0;
    const bool hecho =
        compartida
            ? escribir(TBD::BDMant,
                       QStringLiteral("UPDATE TDB14 SET FLD05=-1 WHERE TDB14.FLD02=? AND TDB14.FLD03=?"),
                       {idModelo, idMotorizacion})
            : escribir(TBD::BDMant, QStringLiteral("DELETE FROM TDB14 WHERE TDB14.FLD02=? AND TDB14.FLD03=?"),
                       {idModelo, idMotorizacion});
    return hecho ? 1 : -1;
}

TListaPtr TMotorizacionPersonalDAO::getMotorizacionesAsignadas(int32_t idModelo)
{
    auto lista = std::make_shared<TLista>();
    if (!conectada(TBD::BDMant))
        return lista;
    // Nothing is caught here: a failure in either step reaches the caller, unlike in
    // getMotorizacionesModeloPersonal.
    leerMotorizaciones(*lista, kSelect, QStringLiteral("TDB100.FLD01"), idsAsignados(idModelo));
    return lista;
}

TListaPtr TMotorizacionPersonalDAO::getMotorizacionesModeloPersonal(int32_t idModelo)
{
    auto lista = std::make_shared<TLista>();
    if (!conectada(TBD::BDMant))
        return lista;
    // The list is created before the try block so that engines appended before a failure are still
    // returned. When the id read itself fails, the list is empty.
    try {
        leerMotorizaciones(*lista, kSelectDistinct, QStringLiteral("TDB100.FLD01"), idsAsignados(idModelo));
    } catch (const EKorvex&) {
    }
    return lista;
}

TListaPtr TMotorizacionPersonalDAO::getMotorizacionesAsignadasAux(int32_t idModelo)
{
    auto lista = std::make_shared<TLista>();
    if (!conectada(TBD::BDMantAux))
        return lista;
    // Only the ids come from the auxiliary database; the engines are looked up in the same
    // catalogue as for the other lists.
    leerMotorizaciones(
        *lista, kSelect, QStringLiteral("TDB100.FLD01"),
        ids(TBD::BDMantAux,
            QStringLiteral("SELECT TDB14.FLD03 FROM TDB14 WHERE TDB14.FLD02=? ORDER BY TDB14.FLD01"),
            {idModelo}));
    return lista;
}

bool TMotorizacionPersonalDAO::existenMotorizacionesPersonalesModeloConDatoTecnico(int32_t idModelo)
{
    if (!conectada(TBD::BDMant))
        return false;
    try {
        return hayDatoTecnico(idsAsignados(idModelo));
    } catch (const EKorvex&) {
        return false;
    }
}

bool TMotorizacionPersonalDAO::existenMotorizacionesPersonalesMarcaConDatoTecnico(int32_t idMarca)
{
    if (!conectada(TBD::BDMant))
        return false;
    try {
        return hayDatoTecnico(idsMarca(idMarca));
    } catch (const EKorvex&) {
        return false;
    }
}

TListaPtr TMotorizacionPersonalDAO::getMotorizacionesPersonalesMarcaConDatoTecnico(int32_t idMarca)
{
    auto lista = std::make_shared<TLista>();
    if (!conectada(TBD::BDMant))
        return lista;
    try {
        // An engine can have several TDB101 rows, which the join would repeat; DISTINCT reduces
        // them to one. An engine without such a row drops out through the inner join.
        leerMotorizaciones(
            *lista,
            QStringLiteral("SELECT DISTINCT TDB100.FLD01, TDB100.FLD02, TDB100.FLD04, TDB100.FLD05 "
                           "FROM TDB101 INNER JOIN TDB100 ON TDB101.FLD03 = TDB100.FLD01 WHERE "),
            QStringLiteral("TDB101.FLD03"), idsMarca(idMarca));
    } catch (const EKorvex&) {
    }
    return lista;
}

int32_t TMotorizacionPersonalDAO::getIdRedMotorizacion(int32_t idModelo, int32_t idMotorizacion)
{
    return valorUnico(TBD::BDMant,
                      QStringLiteral("SELECT FLD04 FROM TDB14 WHERE TDB14.FLD02=? AND TDB14.FLD03=?"),
                      {idModelo, idMotorizacion});
}

} // namespace korvex
