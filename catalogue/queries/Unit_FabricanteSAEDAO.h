// North-American system manufacturers (models of the North-American make).
#pragma once

#include "catalogue/queries/FabricanteSAE.h"

namespace korvex {

class TFabricanteSAEDAO {
public:
    static TFabricanteSAEPtr getFabricanteSAEById(int32_t id);
    // The make's manufacturers that have a trade name of that system type, sorted by name.
    static TListaPtr getFabricantesSAE(int32_t idMarca, int32_t idTipoSistema);
};

} // namespace korvex
