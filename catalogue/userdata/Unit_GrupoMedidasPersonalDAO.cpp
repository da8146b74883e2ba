/*
 * Stores measurement groups in TDB15 and their label ids in TDB16. A new group draws its id from a
 * counter and writes its row in one locked transaction; a listing reads the groups first and then
 * the measurements of each. Deletion depends on the network id: with 0 the row is removed,
 * otherwise its state becomes -1, which reads outside the auxiliary database filter out. The
 * public methods mostly choose the database for the shared helpers.
 */
#include "catalogue/userdata/Unit_GrupoMedidasPersonalDAO.h"

#include "catalogue/userdata/AccesoUsuario.h"
#include "foundation/database/AvisoBD.h"
#include "foundation/types/EKorvex.h"

namespace korvex {

using namespace usuario;

namespace {

// The system reference goes into an integer column: bound as a number when it is one.
QVariant valorRefSistema(const QString& refSistema)
{
    // Spaces around the number are ignored, so " 12 " is bound as 12; text such as "12a" or an
    // empty string fails the conversion and is bound unchanged as text.
    bool ok = false;
    const int32_t n = refSistema.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(refSistema);
}

int32_t insertarGrupoMedidasPersonal(TBD bd, TGrupoMedidasPersonal& grupo)
{
    try {
        // The lock is declared before the transaction and so is released after it: the transaction
        // has ended by the time another holder of the lock can reach the counter.
        auto guarda = bloquear(bd);
        TTransaccion t(bd);
        if (!t.iniciada())
            return -1;
        const int32_t id = avanzarContador(bd, kContadorGrupos);
        if (id < 0)
            return -1;
        // The commit is attempted only when the INSERT succeeded. Leaving on any earlier return
        // means confirmar() was not reached, so the counter step is not kept either.
        if (!escribir(bd, QStringLiteral("INSERT INTO TDB15 (FLD01,FLD02,FLD03) VALUES (?,?,?)"),
                      {id, grupo.getNombre(), valorRefSistema(grupo.getRefSistema())}) ||
            !t.confirmar())
            return -1;
        // The object receives the id only after the commit; on failure it still has the id it came
        // with.
        grupo.setId(id);
        return 1;
    } catch (const EKorvex& e) {
        avisoBD() << "user data: the measurement group could not be stored:" << e.mensaje();
        return -1;
    }
}

TListaPtr medidas(TBD bd, int32_t idGrupo)
{
    auto lista = std::make_shared<TLista>();
    if (!conectada(bd))
        return lista;
    // The auxiliary database is read in every state; elsewhere only rows with a positive state
    // count as live.
    const QString sql =
        bd == TBD::BDMantAux
            ? QStringLiteral("SELECT TDB16.FLD03 FROM TDB16 WHERE TDB16.FLD02=? ORDER BY TDB16.FLD01")
            : QStringLiteral("SELECT TDB16.FLD03 FROM TDB16 WHERE TDB16.FLD02=? AND TDB16.FLD05>0 "
                             "ORDER BY TDB16.FLD01");
    for (TConsultaBDPtr c = leer(bd, sql, {idGrupo}); !c->eof(); c->next())
        lista->setElemento(std::make_shared<TMedidaPersonal>(c->asInteger(0)));
    return lista;
}

TListaPtr grupos(TBD bd, int32_t refSistema, bool sinMedidas)
{
    auto lista = std::make_shared<TLista>();
    if (!conectada(bd))
        return lista;
    const bool aux = bd == TBD::BDMantAux;
    try {
        QString sql = QStringLiteral("SELECT TDB15.FLD01, TDB15.FLD02, TDB15.FLD03 FROM TDB15");
        TParametrosBD p;
        // Outside the auxiliary database there is already a WHERE, so the reference is added with
        // AND; the auxiliary statement has none yet and must open its own.
        if (!aux)
            sql += QStringLiteral(" WHERE TDB15.FLD05>0");
        if (refSistema != -1) {
            sql += aux ? QStringLiteral(" WHERE TDB15.FLD03=?") : QStringLiteral(" AND TDB15.FLD03=?");
            p << refSistema;
        }
        sql += QStringLiteral(" ORDER BY TDB15.FLD01");
        // The query lives only as long as this loop, so it is released before medidas() runs one
        // query per group below.
        for (TConsultaBDPtr c = leer(bd, sql, p); !c->eof(); c->next()) {
            auto g = std::make_shared<TGrupoMedidasPersonal>(c->asInteger(0), c->asString(1));
            g->setRefSistema(c->asString(2));
            lista->setElemento(g);
        }
        // Runs from the last group to the first because groups may be removed on the way: taking
        // out index 2 of 0 to 3 shifts only index 3, which has already been handled.
        for (int32_t i = lista->numElementos() - 1; i >= 0; --i) {
            auto g = lista->getElemento<TGrupoMedidasPersonal>(i);
            // The empty list attached here says nothing about the stored measurements, so the
            // removal test below must be skipped or every group would vanish.
            if (sinMedidas) {
                g->setMedidas(std::make_shared<TLista>());
                continue;
            }
            g->setMedidas(medidas(bd, g->getId()));
            // A group all of whose measurements were deleted is not shown.
            if (!aux && g->getMedidas()->vacia())
                lista->eliminar(i);
        }
    } catch (const EKorvex&) {
    }
    // Also reached after a failed read. Groups that the backward loop had not finished then still
    // have a null measurement list.
    return lista;
}

int32_t insertarMedidaEn(TBD bd, int32_t idGrupo, int32_t idMedida)
{
    // The lock covers both the check and the INSERT, so two callers that take it cannot both find
    // the pair absent and insert it twice.
    auto guarda = bloquear(bd);
    // The state is not tested, so a measurement marked as deleted also counts as present and gives
    // 0.
    const TConsultaBDPtr existe =
        leer(bd, QStringLiteral("SELECT FLD01 FROM TDB16 WHERE FLD02=? AND FLD03=?"), {idGrupo, idMedida});
    if (!existe->eof())
        return 0;
    return escribir(bd, QStringLiteral("INSERT INTO TDB16 (FLD02,FLD03) VALUES (?,?)"), {idGrupo, idMedida})
               ? 1
               : -1;
}

} // namespace

int32_t TGrupoMedidasPersonalDAO::siguienteIdGrupo()
{
    return siguienteId(TBD::BDMant, kContadorGrupos);
}

int32_t TGrupoMedidasPersonalDAO::siguienteIdGrupoTemp()
{
    return siguienteId(TBD::BDMantTemp, kContadorGrupos);
}

int32_t TGrupoMedidasPersonalDAO::insertarGrupo(TGrupoMedidasPersonal& grupo)
{
    return insertarGrupoMedidasPersonal(TBD::BDMant, grupo);
}

int32_t TGrupoMedidasPersonalDAO::insertarGrupoTemp(TGrupoMedidasPersonal& grupo)
{
    return insertarGrupoMedidasPersonal(TBD::BDMantTemp, grupo);
}

int32_t TGrupoMedidasPersonalDAO::modificarGrupo(const TGrupoMedidasPersonal& grupo)
{
    // The system reference in FLD03 is not part of the UPDATE, so a change to it in the object is
    // not stored.
    return escribir(TBD::BDMant, QStringLiteral("UPDATE TDB15 SET FLD02=?, FLD05=2 WHERE FLD01=?"),
                    {grupo.getNombre(), grupo.getId()})
               ? 1
               : -1;
}

int32_t TGrupoMedidasPersonalDAO::eliminarGrupo(int32_t idGrupo)
{
    // A lookup result of -1, for no row or a failure, is not 0 and takes the marking branch, so
    // nothing is erased on a doubtful answer. Neither statement addresses the measurement rows in
    // TDB16.
    const bool hecho =
        getIdRedGrupo(idGrupo) == 0
            ? escribir(TBD::BDMant, QStringLiteral("DELETE FROM TDB15 WHERE TDB15.FLD01=?"), {idGrupo})
            : escribir(TBD::BDMant, QStringLiteral("UPDATE TDB15 SET FLD05=-1 WHERE TDB15.FLD01=?"),
                       {idGrupo});
    return hecho ? 1 : -1;
}

int32_t TGrupoMedidasPersonalDAO::getIdRedGrupo(int32_t idGrupo)
{
    return valorUnico(TBD::BDMant, QStringLiteral("SELECT FLD04 FROM TDB15 WHERE TDB15.FLD01=?"), {idGrupo});
}

TListaPtr TGrupoMedidasPersonalDAO::getGruposMedidas(int32_t refSistema, bool sinMedidas)
{
    return grupos(TBD::BDMant, refSistema, sinMedidas);
}

TListaPtr TGrupoMedidasPersonalDAO::getGruposMedidasAux(int32_t refSistema, bool sinMedidas)
{
    return grupos(TBD::BDMantAux, refSistema, sinMedidas);
}

int32_t TMedidaPersonalDAO::insertarMedida(int32_t idGrupo, int32_t idMedida)
{
    return insertarMedidaEn(TBD::BDMant, idGrupo, idMedida);
}

int32_t TMedidaPersonalDAO::insertarMedidaTemp(int32_t idGrupo, int32_t idMedida)
{
    return insertarMedidaEn(TBD::BDMantTemp, idGrupo, idMedida);
}

int32_t TMedidaPersonalDAO::eliminarMedida(int32_t idGrupo, int32_t idMedida)
{
    // The same choice as for groups, but the network id belongs to the single measurement row, so
    // a shared and an unshared measurement of one group are treated differently.
    const bool hecho =
        getIdRedMedida(idGrupo, idMedida) == 0
            ? escribir(TBD::BDMant, QStringLiteral("DELETE FROM TDB16 WHERE TDB16.FLD02=? AND TDB16.FLD03=?"),
                       {idGrupo, idMedida})
            : escribir(TBD::BDMant,
                       QStringLiteral("UPDATE TDB16 SET FLD05=-1 WHERE TDB16.FLD02=? AND TDB16.FLD03=?"),
                       {idGrupo, idMedida});
    return hecho ? 1 : -1;
}

int32_t TMedidaPersonalDAO::getIdRedMedida(int32_t idGrupo, int32_t idMedida)
{
    return valorUnico(TBD::BDMant,
                      QStringLiteral("SELECT FLD04 FROM TDB16 WHERE TDB16.FLD02=? AND TDB16.FLD03=?"),
                      {idGrupo, idMedida});
}

TListaPtr TMedidaPersonalDAO::getMedidasGrupo(int32_t idGrupo)
{
    return medidas(TBD::BDMant, idGrupo);
}

TListaPtr TMedidaPersonalDAO::getMedidasGrupoAux(int32_t idGrupo)
{
    return medidas(TBD::BDMantAux, idGrupo);
}

} // namespace korvex
