// The user's favourite vehicle selections (user database).
#pragma once

#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

class TFavoritoDAO {
public:
    // Stores the favourite as the newest one (an equal favourite is removed first): 1, or -1 when a
    // statement fails.
    static int32_t insertarFavorito(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo,
                                    int32_t idDenComercial);
    // Deletes every favourite with exactly these four ids: 1, or -1 on failure.
    static int32_t eliminarFavorito(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo,
                                    int32_t idDenComercial);
    // Every favourite (TFavorito), newest first; null on failure.
    static TListaPtr getFavoritos();
};

} // namespace korvex
