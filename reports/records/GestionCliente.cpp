/*
 * Hands customer and vehicle requests straight to the data-access classes; their results,
 * including null on failure, reach the caller unchanged.
 */
#include "reports/records/GestionCliente.h"

#include "reports/records/ClienteDAO.h"
#include "reports/records/VehiculoDAO.h"

namespace korvex {

TListaPtr TGestionCliente::obtenerClientes(const TCliente* filtro, bool sinDetalle)
{
    return TClienteDAO::searchClientes(filtro, sinDetalle);
}

TVehiculoPtr TGestionCliente::obtenerVehiculo(int32_t idVehiculo)
{
    return TVehiculoDAO::getVehiculoById(idVehiculo);
}

} // namespace korvex
