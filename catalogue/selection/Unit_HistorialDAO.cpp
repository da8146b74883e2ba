/*
 * Keeps the last used vehicles in table TDB18 of the BDMant database. Storing goes through
 * insertar, which replaces an equal entry, so a vehicle used again moves to the front, and then
 * cuts the table to the wanted length. Vehicles and VINs share the table: a VIN row has -1 in
 * FLD02 to FLD07 and its texts in FLD08 to FLD11. FLD01 is both row key and age, because the
 * inserts leave its value to the database and the readings sort by it.
 */
#include "catalogue/selection/Unit_HistorialDAO.h"

#include "catalogue/userdata/AccesoUsuario.h"
#include "catalogue/queries/ConsultaReferencia.h"
#include "catalogue/userdata/GestionPersonalizados.h"
#include "foundation/database/AvisoBD.h"
#include "foundation/types/EKorvex.h"

#include <algorithm>

namespace korvex {

using namespace usuario;

namespace {

// Family and trade name are not compared, so storing or deleting a plain model also removes the
// entries of that model that carry a trade name.
const QString kBorrarModelo =
    QStringLiteral("DELETE FROM TDB18 WHERE FLD02=? AND FLD03=-1 AND FLD04=? AND FLD05=?");
// Here family and trade name must match too, so entries of the same model with another trade name
// stay.
const QString kBorrarDenComercial = QStringLiteral(
    "DELETE FROM TDB18 WHERE FLD02=? AND FLD03=-1 AND FLD04=? AND FLD05=? AND FLD06=? AND FLD07=?");
// NOCASE ignores the case of ASCII letters, so storing "abc1" replaces an entry "ABC1".
const QString kBorrarVIN = QStringLiteral("DELETE FROM TDB18 WHERE FLD08=? COLLATE NOCASE");

// Removes the equal entries, inserts the new one and trims to the newest n, as one unit.
int32_t insertar(const QString& borrado, const TParametrosBD& claves, const QString& insercion,
                 const TParametrosBD& valores, int32_t numeroRegistros)
{
    try {
        // The lock is declared before the transaction and is therefore released after it, so the
        // transaction ends while the lock is still held.
        auto guarda = bloquear(TBD::BDMant);
        TTransaccion t(TBD::BDMant);
        // Each step runs only if the one before it succeeded, and the commit comes last, so a
        // failed step answers -1 without committing. The trim must follow the insert for the new
        // row to count: with rows 4, 5 and 6, a new row 7 and a limit of 3, row 4 goes. A limit
        // below 1 is raised to 1, which keeps the row just stored.
        if (!t.iniciada() || !escribir(TBD::BDMant, borrado, claves) ||
            !escribir(TBD::BDMant, insercion, valores) ||
            !escribir(
                TBD::BDMant,
                QStringLiteral("DELETE FROM TDB18 WHERE TDB18.FLD01 NOT IN (SELECT TDB18.FLD01 FROM TDB18 "
                               "ORDER BY TDB18.FLD01 DESC LIMIT ?)"),
                {std::max(numeroRegistros, 1)}) ||
            !t.confirmar())
            return -1;
        return 1;
    } catch (const EKorvex& e) {
        avisoBD() << "history: the entry could not be stored:" << e.mensaje();
        return -1;
    }
}

} // namespace

int32_t THistorialDAO::insertarHistorialModelo(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo,
                                               int32_t numeroRegistros)
{
    // FLD03 gets the fixed -1 that kBorrarModelo looks for; with another value a repeated vehicle
    // would not be found and would be listed twice.
    return insertar(kBorrarModelo, {idTipoVehiculo, idMarca, idModelo},
                    QStringLiteral("INSERT INTO TDB18 (FLD02,FLD03,FLD04,FLD05) VALUES (?,-1,?,?)"),
                    {idTipoVehiculo, idMarca, idModelo}, numeroRegistros);
}

int32_t THistorialDAO::insertarHistorialDenComercial(int32_t idTipoVehiculo, int32_t idMarca,
                                                     int32_t idModelo, int32_t idFamiliaModelo,
                                                     int32_t idDenComercial, int32_t numeroRegistros)
{
    // One list serves both statements because their placeholders follow the same order: FLD02,
    // then FLD04 to FLD07.
    const TParametrosBD v{idTipoVehiculo, idMarca, idModelo, idFamiliaModelo, idDenComercial};
    return insertar(
        kBorrarDenComercial, v,
        QStringLiteral("INSERT INTO TDB18 (FLD02,FLD03,FLD04,FLD05,FLD06,FLD07) VALUES (?,-1,?,?,?,?)"), v,
        numeroRegistros);
}

int32_t THistorialDAO::insertarHistorialVIN(const QString& VIN, const QString& tipoVehiculoVIN,
                                            const QString& marcaVIN, const QString& modeloVIN,
                                            int32_t numeroRegistros)
{
    return insertar(
        kBorrarVIN, {VIN},
        QStringLiteral("INSERT INTO TDB18 (FLD02,FLD03,FLD04,FLD05,FLD06,FLD07,FLD08,FLD09,FLD10,FLD11) "
                       "VALUES (-1,-1,-1,-1,-1,-1,?,?,?,?)"),
        {VIN, tipoVehiculoVIN, marcaVIN, modeloVIN}, numeroRegistros);
}

void THistorialDAO::eliminarHistorialModelo(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo)
{
    escribir(TBD::BDMant, kBorrarModelo, {idTipoVehiculo, idMarca, idModelo});
}

void THistorialDAO::eliminarHistorialDenComercial(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo,
                                                  int32_t idFamiliaModelo, int32_t idDenComercial)
{
    escribir(TBD::BDMant, kBorrarDenComercial,
             {idTipoVehiculo, idMarca, idModelo, idFamiliaModelo, idDenComercial});
}

void THistorialDAO::eliminarHistorialVIN(const QString& VIN)
{
    escribir(TBD::BDMant, kBorrarVIN, {VIN});
}

TListaPtr THistorialDAO::getHistorial(int32_t numeroRegistros)
{
    try {
        auto lista = std::make_shared<TLista>();
        // Newest first. SQLite takes a negative LIMIT as no limit, so a negative count is raised
        // to 0 and gives an empty list; null is kept for a failed read. FLD03 is not selected, so
        // column 1 is FLD04.
        for (TConsultaBDPtr c =
                 leer(TBD::BDMant,
                      QStringLiteral("SELECT TDB18.FLD02, TDB18.FLD04, TDB18.FLD05, TDB18.FLD06, "
                                     "TDB18.FLD07, TDB18.FLD08, TDB18.FLD09, TDB18.FLD10, TDB18.FLD11 "
                                     "FROM TDB18 ORDER BY TDB18.FLD01 DESC LIMIT ?"),
                      {std::max(numeroRegistros, 0)});
             !c->eof(); c->next()) {
            auto h = std::make_shared<THistorial>();
            h->setIdTipoVehiculo(c->asInteger(0));
            h->setIdMarca(c->asInteger(1));
            h->setIdModelo(c->asInteger(2));
            h->setIdFamiliaModelo(c->asInteger(3));
            h->setIdDenComercial(c->asInteger(4));
            h->setVIN(c->asString(5));
            h->setTipoVehiculoVIN(c->asString(6));
            h->setMarcaVIN(c->asString(7));
            h->setModeloVIN(c->asString(8));
            lista->setElemento(h);
        }
        return lista;
    } catch (const EKorvex&) {
        return nullptr;
    }
}

void THistorialDAO::eliminarTodoHistorial()
{
    escribir(TBD::BDMant, QStringLiteral("DELETE FROM TDB18"));
}

TListaPtr THistorialDAO::getHistorialTiposVehiculo(const QList<int32_t>& idsTiposVehiculo)
{
    // No vehicle types gives null, the same answer as a failed read; an empty list means that the
    // query ran and no entry was left.
    if (idsTiposVehiculo.isEmpty())
        return nullptr;
    TListaPtr lista;
    try {
        lista = std::make_shared<TLista>();
        // The placeholders are made to match the number of ids, which are bound as values. The
        // order is oldest first, the reverse of getHistorial.
        for (TConsultaBDPtr c = leer(TBD::BDMant,
                                     QStringLiteral("SELECT FLD01,FLD04,FLD05 FROM TDB18 WHERE FLD02 IN (") +
                                         TConsultaReferencia::marcadores(idsTiposVehiculo.size()) +
                                         QStringLiteral(") ORDER BY FLD01"),
                                     TParametrosBD(idsTiposVehiculo.begin(), idsTiposVehiculo.end()));
             !c->eof(); c->next()) {
            auto h = std::make_shared<THistorial>();
            h->setId(c->asInteger(0));
            h->setIdMarca(c->asInteger(1));
            h->setIdModelo(c->asInteger(2));
            lista->setElemento(h);
        }
    } catch (const EKorvex&) {
        return nullptr;
    }
    // Vehicles of user-defined makes received from another device of the workshop network are left out.
    for (int32_t i = lista->numElementos() - 1; i >= 0; --i) {
        const int32_t idMarca = lista->getElemento<THistorial>(i)->getIdMarca();
        // The owner is looked up only for makes from 999999 up; make 157, for example, stays
        // without a look-up.
        if (idMarca >= 999999 && TGestionPersonalizados::obtenerPropietarioMarcaPersonal(idMarca) > 0)
            lista->eliminar(i);
    }
    return lista;
}

TListaPtr THistorialDAO::getHistorialTiposVehiculo(const QString& idsTiposVehiculo)
{
    QList<int32_t> ids;
    if (!idsTiposVehiculo.trimmed().isEmpty()) {
        // "7, 12" gives 7 and 12. One part that is not a number, including the empty one in
        // "7,,12", makes the whole answer null instead of a partial list.
        for (const QString& parte : idsTiposVehiculo.split(QLatin1Char(','))) {
            bool ok = false;
            const int32_t id = parte.trimmed().toInt(&ok);
            if (!ok)
                return nullptr;
            ids << id;
        }
    }
    return getHistorialTiposVehiculo(ids);
}

void THistorialDAO::actualizarHistorialTipoVehiculoMarca(int32_t id, int32_t idTipoVehiculo, int32_t idMarca)
{
    // FLD01 is not changed, so the entry keeps its place in the history, and so does its model in
    // FLD05.
    escribir(TBD::BDMant, QStringLiteral("UPDATE TDB18 SET FLD02=?, FLD04=? WHERE FLD01=?"),
             {idTipoVehiculo, idMarca, id});
}

} // namespace korvex
