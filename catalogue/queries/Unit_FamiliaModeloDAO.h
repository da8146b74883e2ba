// Model families of a make.
#pragma once

#include "foundation/types/FamiliaModelo.h"
#include "foundation/types/Lista.h"

namespace korvex {

class TFamiliaModeloDAO {
public:
    static TFamiliaModeloPtr getFamiliaModeloById(int32_t id);
    static TListaPtr getFamiliasModelos(int32_t idMarca);
};

} // namespace korvex
