// Measurement groups of the user (user tables TDB15 and TDB16, id counter TDB00 row 3).
#pragma once

#include "catalogue/userdata/GrupoMedidasPersonal.h"
#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

class TGrupoMedidasPersonalDAO {
public:
    // Hands out and stores the next group id in one transaction under the lock; -1 on failure.
    static int32_t siguienteIdGrupo();
    static int32_t siguienteIdGrupoTemp();
    // Stores the group under the next id and gives the object that id: 1 done, -1 when the id or the
    // row could not be written (nothing is then stored).
    static int32_t insertarGrupo(TGrupoMedidasPersonal& grupo);
    static int32_t insertarGrupoTemp(TGrupoMedidasPersonal& grupo);
    // Writes the name and state 2, whether or not the name changed. 1 done, -1 on failure.
    static int32_t modificarGrupo(const TGrupoMedidasPersonal& grupo);
    // Deletes a never-shared group; marks a shared one deleted (state -1). 1 done, -1 on failure.
    static int32_t eliminarGrupo(int32_t idGrupo);
    static int32_t getIdRedGrupo(int32_t idGrupo);
    // Live groups of a system reference (-1: all), in id order. With measurements, a group none of whose
    // measurements is live is left out. On failure the groups built so far.
    static TListaPtr getGruposMedidas(int32_t refSistema, bool sinMedidas);
    // Groups of the auxiliary database in any state; groups without measurements are kept.
    static TListaPtr getGruposMedidasAux(int32_t refSistema, bool sinMedidas);
};

class TMedidaPersonalDAO {
public:
    // 1 inserted, 0 when the group already has the label id in any state, -1 when the insert failed.
    // A failing existence read throws EKorvex.
    static int32_t insertarMedida(int32_t idGrupo, int32_t idMedida);
    static int32_t insertarMedidaTemp(int32_t idGrupo, int32_t idMedida);
    // Deletes a never-shared row, marks a shared one deleted. 1 done, -1 on failure.
    static int32_t eliminarMedida(int32_t idGrupo, int32_t idMedida);
    static int32_t getIdRedMedida(int32_t idGrupo, int32_t idMedida);
    // The live measurements of the group; empty when not connected; a failing read throws EKorvex.
    static TListaPtr getMedidasGrupo(int32_t idGrupo);
    static TListaPtr getMedidasGrupoAux(int32_t idGrupo);
};

} // namespace korvex
