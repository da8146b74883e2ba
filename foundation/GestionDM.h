// Configuration rows of the user database (table TDB19, row number in FLD01).
#pragma once

#include <cstdint>

namespace korvex {

class TGestionDM {
public:
    // A value read from TDB19 that is missing or cannot be read.
    static constexpr int32_t kSinValor = -17;

    // Row 3: the id of the current workshop network.
    static int32_t leerIdRed();
    // 1 when the row was written, -1 otherwise.
    static int32_t escribirIdRed(int32_t id);
    static int32_t escribirIdRedTemp(int32_t id);
};

} // namespace korvex
