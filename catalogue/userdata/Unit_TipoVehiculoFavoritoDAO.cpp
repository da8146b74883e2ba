/*
 * Keeps the list of favourite vehicle types in TDB35, where FLD01 gives the order and FLD02 the
 * type id. Reading and inserting work on the main user database, emptying on the temporary one.
 * Failures become null or -1.
 */
#include "catalogue/userdata/Unit_TipoVehiculoFavoritoDAO.h"

#include "catalogue/userdata/AccesoUsuario.h"
#include "foundation/types/EKorvex.h"

namespace korvex {

using namespace usuario;

TListaPtr TTipoVehiculoFavoritoDAO::getTiposVehiculoFavoritos()
{
    // The list is built inside the try block, so a failure midway discards the partial list; an
    // empty table gives an empty list, not null.
    try {
        auto lista = std::make_shared<TLista>();
        for (TConsultaBDPtr c = leer(TBD::BDMant, QStringLiteral("SELECT FLD02 FROM TDB35 ORDER BY FLD01"));
             !c->eof(); c->next()) {
            auto t = std::make_shared<TTipoVehiculoFavorito>();
            t->setIdTipoVehiculo(c->asInteger(0));
            lista->setElemento(t);
        }
        return lista;
    } catch (const EKorvex&) {
        return nullptr;
    }
}

int32_t TTipoVehiculoFavoritoDAO::insertarTipoVehiculo(int32_t idTipoVehiculo)
{
    return escribir(TBD::BDMant, QStringLiteral("INSERT INTO TDB35 (FLD02) VALUES (?)"), {idTipoVehiculo})
               ? 1
               : -1;
}

int32_t TTipoVehiculoFavoritoDAO::eliminarTodos()
{
    return escribir(TBD::BDMantTemp, QStringLiteral("DELETE FROM TDB35")) ? 1 : -1;
}

} // namespace korvex
