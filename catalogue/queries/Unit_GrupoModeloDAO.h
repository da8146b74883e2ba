// Model groups: several models shown under one picture and help text.
#pragma once

#include "foundation/types/GrupoModelo.h"

#include <QString>
#include <cstdint>

namespace korvex {

class TGrupoModeloDAO {
public:
    // The group with its models (in row order), help id and picture id; null when it has no row or on
    // failure.
    static TGrupoModeloPtr getGrupoModelo(int32_t idGrupoModelo);
    // The picture's file path; empty when none or on failure.
    static QString getRutaImagenGrupoModelo(int32_t idImagen);
    // The group of a model; -1 when none or on failure.
    static int32_t getIdGrupoModelo(int32_t idModelo);
};

} // namespace korvex
