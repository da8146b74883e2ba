// Multi-pin cables of a connection for the VCI family in use.
#pragma once

#include "foundation/types/Multipuntas.h"

#include <cstdint>

namespace korvex {

class TMultipuntasDAO {
public:
    // The cable with its instructions in the current language and its connector; null when there is none
    // or on failure.
    static TMultipuntasPtr getMultipuntasConexion(int32_t idConexion);
};

} // namespace korvex
