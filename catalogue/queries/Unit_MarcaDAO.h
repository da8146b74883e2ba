// Makes.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Marca.h"

namespace korvex {

class TMarcaDAO {
public:
    // These three leave ordenarModelos False; only getMarcas reads it.
    static TMarcaPtr getMarcaById(int32_t id);
    static TMarcaPtr getMarcaByWMI(const QString& wmi);
    static TMarcaPtr getMarcaDeModelo(int32_t idModelo);
    // The makes of a vehicle type that are not hidden.
    static TListaPtr getMarcas(int32_t idTipoVehiculo);
    // Whether the vehicle type has any make, hidden ones included.
    static bool existenMarcasTipoVehiculo(int32_t idTipoVehiculo);
    static int32_t getIdMarcaDeModelo(int32_t idModelo);
    // The make of the model of the trade name with that reference text; -1 when none.
    static int32_t getIdMarcaByReferenciaDenComercial(const QString& referencia);
    // The makes of a vehicle type with at least one model that has repair times.
    static TListaPtr getMarcasConTiemposReparacion(int32_t idTipoVehiculo);
};

} // namespace korvex
