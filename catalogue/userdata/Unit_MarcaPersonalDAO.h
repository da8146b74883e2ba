// User-defined makes (user table TDB11).
#pragma once

#include "catalogue/userdata/MarcaPersonal.h"
#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

class TMarcaPersonalDAO {
public:
    // Stores the make under the given id and gives the object that id. 1 done, -1 when the row was refused.
    static int32_t insertarMarca(TMarcaPersonal& marca, int32_t id);
    // The live make; with sinModelos false also its live models with engines and trade names. Null when
    // not found, not connected or on failure.
    static TMarcaPersonalPtr getMarcaPersonalById(int32_t id, bool sinModelos);
    // Owner device of the make (0 = this workstation); -1 when there is no such row.
    static int32_t getPropietarioMarca(int32_t idMarca);
    // The live makes of a vehicle type (-1: all) without models; without a workshop network only the
    // makes of this workstation. A failing read throws EKorvex.
    static TListaPtr getMarcasPersonales(int32_t idTipoVehiculo);
    // The make known in the workshop network under idRed and owned by `propietario`; -1 when none.
    static int32_t getIdMarcaPorIdRed(int32_t idRed, int32_t propietario);
    static int32_t getIdMarcaPorIdRedTemp(int32_t idRed, int32_t propietario);
};

} // namespace korvex
