// The lines of the session report being built (TDB23): report id, line type and five values, every value
// enciphered with the database text cipher; the first value is stored as the UTF-8 of its cipher text in
// the blob FLD04.
#pragma once

#include "reports/informe/Informe.h"

#include <cstdint>

namespace korvex {

class TLineaInformeDAO {
public:
    // A new list of new TLineaInforme, each with its type and exactly five values in column order; none
    // on failure.
    static TListaPtr searchLineasInforme(int32_t idInforme);
    // Stores the line's type and first five values under the report id. 1; -1 for a line with fewer than
    // five values or on failure.
    static int32_t insertarLineaInforme(const TLineaInforme& linea, int32_t idInforme);
    // Deletes every line of every session report.
    static void borrarLineasInforme();
};

} // namespace korvex
