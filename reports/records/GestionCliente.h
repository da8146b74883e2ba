// The customer manager: what the report side asks of the workshop's customers and vehicles. Stateless;
// forwards to the data-access classes.
#pragma once

#include "foundation/types/Lista.h"
#include "reports/records/Cliente.h"
#include "reports/records/Vehiculo.h"

#include <cstdint>

namespace korvex {

class TGestionCliente {
public:
    // As TClienteDAO::searchClientes.
    static TListaPtr obtenerClientes(const TCliente* filtro, bool sinDetalle);
    // As TVehiculoDAO::getVehiculoById.
    static TVehiculoPtr obtenerVehiculo(int32_t idVehiculo);
};

} // namespace korvex
