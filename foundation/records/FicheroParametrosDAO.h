// The parameter-file rows of the user database (TDB06): one row per saved parameter sheet, its invoice
// number, file, vehicle, creation date and backup copy, all texts enciphered.
#pragma once

#include "foundation/records/FicheroParametros.h"
#include "foundation/types/Lista.h"

#include <QString>

#include <cstdint>

namespace korvex {
namespace TFicheroParametrosDAO {

// The next invoice number: the last stored one plus 1, at least seven digits ("0000001" for an empty
// table). When the last number cannot be read as one, or the read fails, "0000001" and a log line.
QString obtenerCodigoFicheroParametros();
// Stores a row. 1 when stored, -1 when the statement failed (logged).
int32_t insertarDatosFicheroParametros(const TFicheroParametros& fichero);
// The stored files, newest first: at most top (when top > 0), of one customer's vehicles (idCliente >
// 0) or of one vehicle (idVehiculo > 0). Rows whose file no longer exists are left out (and kept in the
// table). Null on failure.
TListaPtr obtenerFicherosParametros(int32_t top, int32_t idCliente, int32_t idVehiculo);

} // namespace TFicheroParametrosDAO
} // namespace korvex
