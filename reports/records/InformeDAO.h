// The session-report counter of the user database (TDB22): one row per started session report, holding
// the model id of its header; the row's id is the report's id while the report is being built.
#pragma once

#include "reports/informe/Informe.h"

#include <cstdint>

namespace korvex {

class TInformeDAO {
public:
    // Inserts a counter row with the model id and sets the report's id to the new row's id, read on the
    // same connection within the insert's own lock hold. 1, or -1 on failure (the id then stays as it was).
    static int32_t insertarInformeSesion(TInforme& informe, int32_t idModelo);
    // The highest counter id; -1 when the table is empty or on failure.
    static int32_t obtenerIdInformeSesion();
    // Deletes every session-report line, then every counter row.
    static void borrarInformesSesion();
};

} // namespace korvex
