// The diagnosis reports of the user database: the stored reports (TDB03), and the session-report counter
// (TDB22), one row per started session report holding the model id of its header, whose id is the
// report's id while the report is being built.
//
// Stateless: each operation runs its statement through the database module with bound values, catches its
// own failures and answers its failure value (see reports/records/TablasInforme.h for the shared rules).
#pragma once

#include "foundation/types/Lista.h"
#include "reports/informe/Informe.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace korvex {

class TInformeDAO {
public:
    // --- Stored diagnosis reports (TDB03).
    // The next report number ("0000001" for an empty table); none when the table cannot be read.
    static std::optional<QString> obtenerCodigo();
    // Inserts the report's row (state 1, network id 0, owner 0) and sets its id to the new row's. 1, or
    // -1 on failure (the id then stays as it was).
    static int32_t insertarInforme(TInforme& informe);
    // Live reports whose file is present, highest id first, with their header's texts; numInformes above 0
    // limits the rows read (before the file test). None on failure.
    static TListaPtr searchInforme(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    static bool existenInformes(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    // Every row of the selection, without state, owner, network or file conditions.
    static TListaPtr searchInformeImportacion(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    static int32_t actualizarRuta(const TRegistroArchivoInforme& informe);
    static void deleteInforme(int32_t idInforme);
    static int32_t obtenerIdRed(int32_t idInforme);
    static int32_t marcarNoCompartido(const TRegistroArchivoInforme& informe);
    // Plate, vehicle name, customer name and tax id of the report's vehicle into its header.
    static void completarDatosVehiculo(TInforme& informe);
    static int32_t updateInforme(const TInforme& informe);

    // --- The session-report counter (TDB22).
    // Inserts a counter row with the model id and sets the report's id to the new row's id, read on the
    // same connection within the insert's own lock hold. 1, or -1 on failure (the id then stays as it was).
    static int32_t insertarInformeSesion(TInforme& informe, int32_t idModelo);
    // The highest counter id; -1 when the table is empty or on failure.
    static int32_t obtenerIdInformeSesion();
    // Deletes every session-report line, then every counter row.
    static void borrarInformesSesion();
};

} // namespace korvex
