// Engines of the catalogue assigned to user-defined models (user table TDB14).
#pragma once

#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

class TMotorizacionPersonalDAO {
public:
    // 1 inserted (owned by `propietario`), 0 when the model already has a row for the engine in any
    // state, -1 when the insert failed. A failing existence read throws EKorvex.
    static int32_t insertarMotorizacion(int32_t idModelo, int32_t idMotorizacion, int32_t propietario);
    // Deletes a never-shared row, marks a shared one deleted (state -1). 1 done, -1 on failure.
    static int32_t eliminarMotorizacion(int32_t idModelo, int32_t idMotorizacion);
    // The catalogue engines (TMotorizacion) of the model's live rows; a failing read throws EKorvex.
    static TListaPtr getMotorizacionesAsignadas(int32_t idModelo);
    // The same without repeated rows; on failure the engines read so far.
    static TListaPtr getMotorizacionesModeloPersonal(int32_t idModelo);
    // The engines of the model's rows in the auxiliary database (every state).
    static TListaPtr getMotorizacionesAsignadasAux(int32_t idModelo);
    // Whether an assigned engine of the model (or of any user-defined model of the make) has technical
    // data; false on failure.
    static bool existenMotorizacionesPersonalesModeloConDatoTecnico(int32_t idModelo);
    static bool existenMotorizacionesPersonalesMarcaConDatoTecnico(int32_t idMarca);
    // The engines with technical data of the make's user-defined models; on failure those read so far.
    static TListaPtr getMotorizacionesPersonalesMarcaConDatoTecnico(int32_t idMarca);
    // As insertarMotorizacion on the temporary database, without owner.
    static int32_t insertarMotorizacionTemp(int32_t idModelo, int32_t idMotorizacion);
    // Network id of the row; -1 when there is none (or on failure).
    static int32_t getIdRedMotorizacion(int32_t idModelo, int32_t idMotorizacion);
};

} // namespace korvex
