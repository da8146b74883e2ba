/*
 * Keeps the user's favourite selections as rows of table TDB21, each made of the ids of vehicle
 * type, make, model and trade name. Writes go through the installed TDataModule_BD, while the list
 * is read through the consultaUsuario function of TEntornoCatalogo, which has to be set
 * beforehand. Exceptions are turned into -1 or null, so callers need only test the result.
 */
#include "catalogue/selection/Unit_FavoritoDAO.h"

#include "catalogue/selection/EntornoCatalogo.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/Favorito.h"

namespace korvex {

namespace {

// Shared by insertion and removal. All four ids must match, in the order in which both methods
// pass them.
const QString kBorrar = QStringLiteral(
    "DELETE FROM TDB21 WHERE TDB21.FLD02 = ? AND TDB21.FLD03 = ? AND TDB21.FLD04 = ? AND TDB21.FLD05 = ?");

} // namespace

int32_t TFavoritoDAO::insertarFavorito(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo,
                                       int32_t idDenComercial)
{
    try {
        TDataModule_BD& m = TDataModule_BD::instalado();
        const TParametrosBD ids{idTipoVehiculo, idMarca, idModelo, idDenComercial};
        // Both statements in one hold, so that no other writer sees the favourite missing.
        TGuardaBDMant guarda = m.EntrarEnCriticalSection();
        // Deleting first keeps one row per combination. The insert does not name FLD01, the column
        // getFavoritos sorts on in descending order, so adding an old favourite again moves it to
        // the front.
        if (!m.realizar_BorradoBDMant(kBorrar, ids))
            return -1;
        if (!m.realizar_InsercionBDMant(
                QStringLiteral("INSERT INTO TDB21 (FLD02, FLD03, FLD04, FLD05) VALUES (?, ?, ?, ?)"), ids))
            return -1;
        return 1;
    } catch (...) {
        return -1;
    }
}

int32_t TFavoritoDAO::eliminarFavorito(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo,
                                       int32_t idDenComercial)
{
    try {
        return TDataModule_BD::instalado().realizar_BorradoBDMant(kBorrar, {idTipoVehiculo, idMarca, idModelo, idDenComercial})
                   ? 1
                   : -1;
    } catch (...) {
        return -1;
    }
}

TListaPtr TFavoritoDAO::getFavoritos()
{
    try {
        auto& consulta = TEntornoCatalogo::instancia().consultaUsuario;
        if (!consulta)
            return nullptr;
        TConsultaBDPtr q =
            consulta(QStringLiteral("SELECT TDB21.FLD02, TDB21.FLD03, TDB21.FLD04, TDB21.FLD05 "
                                    "FROM TDB21 ORDER BY TDB21.FLD01 DESC"),
                     {});
        if (!q)
            return nullptr;
        // From here on a table without rows gives an empty list; null is kept for a missing query
        // function, a failed query or an exception.
        auto lista = std::make_shared<TLista>();
        for (q->first(); !q->eof(); q->next()) {
            auto f = std::make_shared<TFavorito>();
            f->setIdTipoVehiculo(q->asInteger(0));
            f->setIdMarca(q->asInteger(1));
            f->setIdModelo(q->asInteger(2));
            f->setIdDenComercial(q->asInteger(3));
            lista->setElemento(f);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
