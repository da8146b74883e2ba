// Direct connections of a connection for the VCI family in use, and the texts of connection instructions.
#pragma once

#include "foundation/types/ConexionDirecta.h"

#include <QString>
#include <cstdint>

namespace korvex {

class TConexionDirectaDAO {
public:
    // The direct connection with its multiplexer code, connector and instructions; null when there is none
    // or on failure.
    static TConexionDirectaPtr getConexionDirectaConexion(int32_t idConexion);
    // The texts of the instruction steps in step order, in the current language or of every language,
    // joined with nothing between them. On failure, the text joined before it.
    static QString getTextoInstrucciones(int32_t idInstrucciones);
};

} // namespace korvex
