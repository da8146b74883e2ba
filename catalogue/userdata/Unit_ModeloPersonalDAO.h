// User-defined models (user table TDB12) and their id counter (TDB00 row 2).
#pragma once

#include "catalogue/userdata/ModeloPersonal.h"
#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

class TModeloPersonalDAO {
public:
    // Hands out and stores the next model id in one transaction under the user-database lock, so two
    // programs sharing the database never get the same id. -1 when the database fails.
    static int32_t siguienteIdModelo();
    static int32_t siguienteIdModeloTemp();
    // Stores the model under the next id, owned by `propietario`, and gives the object that id. The id
    // and the row are written together: 1 done, -1 when either failed (nothing is then stored).
    static int32_t insertarModelo(int32_t idMarca, TModeloPersonal& modelo, int32_t propietario);
    static int32_t insertarModeloTemp(int32_t idMarca, TModeloPersonal& modelo);
    // Writes a changed name (state 2); an unchanged name writes nothing. 1 done, -1 when the model is no
    // longer stored or the statement failed.
    static int32_t modificarModelo(const TModeloPersonal& modelo);
    // Deletes a never-shared model; marks a shared one deleted (state -1). 1 done, -1 on failure.
    static int32_t eliminarModelo(int32_t idModelo);
    // The live model, with or without its engines and trade names; null when not found or on failure.
    static TModeloPersonalPtr getModeloPersonalById(int32_t id, bool sinDetalle);
    // Live models of a make (-1: all) in id order; empty when not connected. Failures throw EKorvex.
    static TListaPtr getModelosPersonales(int32_t idMarca, bool sinDetalle);
    // Models of the auxiliary database in any state; empty when not connected.
    static TListaPtr getModelosPersonalesAux(int32_t idMarca, bool sinDetalle);
    // Single values; -1 when there is no such row.
    static int32_t getIdRedModelo(int32_t idModelo);
    static int32_t getPropietarioModelo(int32_t idModelo);
    static int32_t getIdMarcaModelo(int32_t idModelo);
    static int32_t getIdModeloPorIdRed(int32_t idRed, int32_t propietario);
    static int32_t getIdModeloPorIdRedTemp(int32_t idRed, int32_t propietario);
};

} // namespace korvex
