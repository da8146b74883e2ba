// The one layer through which the rest of the system reaches the user's own vehicle data: user-defined
// makes and models with their trade names and engines, measurement groups, favourite vehicle types, and
// the catalogue lists the model-maintenance screen builds a user-defined model from. Stateless; every
// step takes the user-database lock by itself.
//
// Names, notes and picture names travel as the user typed them: they are bound as values, so callers
// must not double single quotes.
#pragma once

#include "catalogue/userdata/GrupoMedidasPersonal.h"
#include "catalogue/userdata/MarcaPersonal.h"
#include "catalogue/userdata/ModeloPersonal.h"
#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

class TGestionPersonalizados {
public:
    // The single user-defined make of the system and its vehicle type.
    static constexpr int32_t kIdMarcaPersonal = 1000000;
    static constexpr const char* kNombreMarcaPersonal = "RAMEK";
    static constexpr int32_t kTipoVehiculoMarcaPersonal = 1;
    // Ids from which makes and models are user-defined.
    static constexpr int32_t kPrimerIdMarcaPersonal = 999999;
    static constexpr int32_t kPrimerIdModeloPersonal = 9999999;

    // --- Composed operations: 1 done, -1 when the first row (make, model or group) was refused.
    static int32_t insertarMarcaPersonal(TMarcaPersonal& marca, int32_t id);
    static int32_t insertarModeloPersonal(int32_t idMarca, TModeloPersonal& modelo);
    static int32_t modificarModeloPersonal(const TModeloPersonal& modelo);
    static void eliminarModeloPersonal(const TModeloPersonal& modelo);
    static int32_t insertarGrupoMedidasPersonal(TGrupoMedidasPersonal& grupo);
    static int32_t modificarGrupoMedidasPersonal(const TGrupoMedidasPersonal& grupo);
    static void eliminarGrupoMedidasPersonal(const TGrupoMedidasPersonal& grupo);
    // The groups of the system reference with their measurements, sorted by id.
    static TListaPtr obtenerGruposMedidasPersonalesSistema(int32_t refSistema);
    // Catalogue engines of the model, or of the whole make when idModelo is -1, sorted by name.
    static TListaPtr obtenerMotorizacionesMarcaModelo(int32_t idMarca, int32_t idModelo);

    // --- Import from another user-database file (connected as the auxiliary database) into the
    // temporary database.
    static void importarModelosPersonales();
    static int32_t importarModeloPersonal(int32_t idMarca, TModeloPersonal& modelo);
    static void importarGruposMedidasPersonales();

    // --- Pass-through reads and lookups.
    static TMarcaPersonalPtr getMarcaPersonal(int32_t id, bool sinModelos);
    static TListaPtr obtenerMarcasPersonales(int32_t idTipoVehiculo);
    static TModeloPersonalPtr obtenerModeloPersonal(int32_t id, bool sinDetalle);
    static TListaPtr obtenerModelosPersonales(int32_t idMarca);
    static TListaPtr obtenerDenComercialesModeloPersonal(int32_t idModelo);
    static TListaPtr obtenerMotorizacionesModeloPersonal(int32_t idModelo);
    static int32_t obtenerMarcaDeModeloPersonal(int32_t idModelo);
    static int32_t getFLD04ModeloPersonal(int32_t idModelo);
    static int32_t getPropietarioModeloPersonal(int32_t idModelo);
    static int32_t obtenerPropietarioMarcaPersonal(int32_t idMarca);
    static int32_t buscarIdMarcaPersonal(int32_t idRed, int32_t propietario);
    static int32_t buscarIdModeloPersonal(int32_t idRed, int32_t propietario);
    static int32_t buscarIdMarcaPersonalTemp(int32_t idRed, int32_t propietario);
    static int32_t buscarIdModeloPersonalTemp(int32_t idRed, int32_t propietario);
    static TListaPtr obtenerTiposVehiculoFavoritos();
    static int32_t insertarTipoVehiculoFavorito(int32_t idTipoVehiculo);
    static int32_t eliminarTiposVehiculoFavoritos();
    // Catalogue lists of the model-maintenance screen.
    static TListaPtr obtenerTiposVehiculoMantenimiento();
    static TListaPtr obtenerMarcasTipoVehiculo(int32_t idTipoVehiculo);
    static TListaPtr obtenerModelosMarca(int32_t idMarca);
    static TListaPtr obtenerDenComercialesModeloSinGenericos(int32_t idModelo);

    // Registers this manager as the foundation's user-data services (import preparation, customer
    // portfolio); the start-up calls it once the catalogue is up. `registrar(false)` removes it again.
    static void registrarServicios(bool registrar = true);
};

} // namespace korvex
