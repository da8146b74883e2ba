// Vehicle types and their groupings.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/TipoVehiculo.h"

namespace korvex {

class TTipoVehiculoDAO {
public:
    // Null when the type does not exist or has no name in the current language.
    static TTipoVehiculoPtr getTipoVehiculoById(int32_t id);
    // Every named type, ascending by id.
    static TListaPtr getTiposVehiculos();
    // The fixed subset of types offered for user-defined vehicles, ascending by id.
    static TListaPtr getTiposVehiculosPersonales();
    // The types of one grouping (never groupings themselves).
    static TListaPtr getTiposVehiculosAgrupacion(int32_t idAgrupacion);
    // The vehicle type of a model's make; -1 when none.
    static int32_t getIdTipoVehiculoDeModelo(int32_t idModelo);
    // The vehicle type of a user-defined model's make (user database); -1 when none.
    static int32_t getIdTipoVehiculoDeModeloPersonal(int32_t idModelo);
};

} // namespace korvex
