// Favourite vehicle types of the workstation (user table TDB35).
#pragma once

#include "catalogue/userdata/TipoVehiculoFavorito.h"
#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

class TTipoVehiculoFavoritoDAO {
public:
    // The stored favourites in the order stored; null on failure.
    static TListaPtr getTiposVehiculoFavoritos();
    // 1 stored, -1 when it could not be.
    static int32_t insertarTipoVehiculo(int32_t idTipoVehiculo);
    // Empties the table of the temporary database (the import target): 1 done, -1 on failure.
    static int32_t eliminarTodos();
};

} // namespace korvex
