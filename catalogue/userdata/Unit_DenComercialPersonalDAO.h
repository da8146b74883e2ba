// Trade names assigned to user-defined models (user table TDB13), read together with the catalogue's
// trade names and systems. Names, notes and picture names are bound as values, never spliced.
#pragma once

#include "catalogue/userdata/DenComercialPersonal.h"
#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

class TDenComercialPersonalDAO {
public:
    // Inserts the assignment with its note, picture name and picture, owned by `propietario`. 1 done;
    // a refused statement throws EKorvex.
    static int32_t insertarDenComercial(int32_t idModelo, const TDenComercialPersonal& den,
                                        int32_t propietario);
    // Writes note, picture name and picture (state 2) when any of them differs from the stored row;
    // otherwise writes nothing. 1 done; a refused statement throws EKorvex.
    static int32_t modificarDenComercial(int32_t idModelo, const TDenComercialPersonal& den);
    // Deletes a row that was never shared; marks a shared one deleted (state -1) and drops its picture.
    // 1 done, -1 when the statement failed.
    static int32_t eliminarDenComercial(int32_t idModelo, int32_t idDenComercial);
    // The stored row in any state: id, note, picture name and picture only; null when none (or on failure).
    static TDenComercialPersonalPtr getDenComercialGuardada(int32_t idModelo, int32_t idDenComercial);
    // The model's live trade names with their systems, in catalogue order; empty when the user database
    // is not connected. A failing read throws EKorvex.
    static TListaPtr getDenComercialesModeloPersonal(int32_t idModelo);
    // The same from the auxiliary database (every state, no permissions).
    static TListaPtr getDenComercialesModeloPersonalAux(int32_t idModelo);
    // Inserts into the temporary database (owner 0). 1 done; a refused statement throws EKorvex.
    static int32_t insertarDenComercialTemp(int32_t idModelo, const TDenComercialPersonal& den);
    // Network id of the row; -1 when there is none (or on failure).
    static int32_t getIdRedDenComercial(int32_t idModelo, int32_t idDenComercial);
};

} // namespace korvex
