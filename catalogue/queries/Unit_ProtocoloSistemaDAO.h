// Communication protocols of a system and their baud rates.
#pragma once

#include "catalogue/queries/ProtocoloSistema.h"

namespace korvex {

class TProtocoloSistemaDAO {
public:
    // The system's first protocol, listed or not; -1 when it has none.
    static int32_t getIdProtocoloSistema(int32_t idSistema);
    // The protocols listed for the system, each with its offered baud rates.
    static TListaPtr getProtocolosSistema(int32_t idSistema);
    // Baud-rate texts, each as an entry key without an object.
    static TListaPtr getVelocidadesProtocolo(int32_t idSistema, int32_t idProtocolo);
};

} // namespace korvex
