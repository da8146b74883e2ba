// Data access of the workshop vehicles (TDB02). Stateless: each operation runs its statement through the
// database module, catches its own failures and answers its failure value.
#pragma once

#include "foundation/types/Lista.h"
#include "reports/records/Vehiculo.h"

#include <cstdint>

namespace korvex {

class TVehiculoDAO {
public:
    // Make ids from which a make is user-defined, as the vehicle list reads them.
    static constexpr int32_t kPrimeraMarcaPersonal = 999999;

    // The vehicle of the id in any state (deleted ones too); none when there is no row or on failure.
    static TVehiculoPtr getVehiculoById(int32_t idVehiculo);
    // The live vehicles of the customer (idCliente 0: the vehicles whose FLD11 is 0, whatever their
    // customer) that this installation may see, in table order; none on failure.
    static TListaPtr searchVehiculosCliente(int32_t idCliente);
    // The owner (sale id of the creating device) of the vehicle; -1 when there is no row or on failure.
    static int32_t getPropietarioVehiculo(int32_t idVehiculo);
};

} // namespace korvex
