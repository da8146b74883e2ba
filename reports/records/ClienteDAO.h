// Data access of the workshop customers (TDB01) and their contact persons (TDB04). Stateless: each
// operation runs its statement through the database module, catches its own failures and answers none.
#pragma once

#include "foundation/types/Lista.h"
#include "reports/records/Cliente.h"
#include "reports/records/Contacto.h"

namespace korvex {

class TClienteDAO {
public:
    // The live customers this installation may see, sorted by name. The filter, when given, narrows them:
    // its id when above 0, its code and its name when not empty, each matched exactly. Unless sinDetalle,
    // each customer carries its contacts and vehicles (none where that read failed). None on failure.
    static TListaPtr searchClientes(const TCliente* filtro, bool sinDetalle);
};

class TContactoDAO {
public:
    // The live contacts of the customer in table order; none on failure.
    static TListaPtr searchContactosCliente(int32_t idCliente);
};

} // namespace korvex
