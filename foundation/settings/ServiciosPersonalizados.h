// What the foundation needs of the user-data manager (user-defined makes, models, measurement groups and
// favourite vehicle types) for the import preparation and the customer portfolio. The user-data manager
// of the catalogue registers its own implementation at start-up; until it does, the foundation's own
// serves the plain lookups and favourites, and the imports of models and groups answer false.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace korvex {

class IServiciosPersonalizados {
public:
    virtual ~IServiciosPersonalizados() = default;

    // Id of the user-defined make (TDB11) or model (TDB12) of the temporary database with that network id
    // and owner; -1 when there is none. A read that fails throws EKorvex, so that the import preparation
    // stops instead of storing -1 for a make that exists.
    virtual int32_t buscarIdMarcaPersonalTemp(int32_t idRed, int32_t propietario) = 0;
    virtual int32_t buscarIdModeloPersonalTemp(int32_t idRed, int32_t propietario) = 0;

    // Favourite vehicle types of the user database (TDB35), in the order read; none when the read fails.
    virtual std::optional<std::vector<int32_t>> obtenerTiposVehiculoFavoritos() = 0;
    // Adds one favourite type to the user database. 1 or -1.
    virtual int32_t insertarTipoVehiculoFavorito(int32_t idTipoVehiculo) = 0;
    // Deletes every favourite type of the temporary database. 1 or -1.
    virtual int32_t eliminarTiposVehiculoFavoritos() = 0;

    // Copy the user-defined models, respectively the measurement groups, from the auxiliary database
    // into the temporary one. False when that could not be done.
    virtual bool importarModelosPersonales() = 0;
    virtual bool importarGruposMedidasPersonales() = 0;
};
using IServiciosPersonalizadosPtr = std::shared_ptr<IServiciosPersonalizados>;

// The foundation's own implementation over the database module's instance.
class TServiciosPersonalizadosBD : public IServiciosPersonalizados {
public:
    int32_t buscarIdMarcaPersonalTemp(int32_t idRed, int32_t propietario) override;
    int32_t buscarIdModeloPersonalTemp(int32_t idRed, int32_t propietario) override;
    std::optional<std::vector<int32_t>> obtenerTiposVehiculoFavoritos() override;
    int32_t insertarTipoVehiculoFavorito(int32_t idTipoVehiculo) override;
    int32_t eliminarTiposVehiculoFavoritos() override;
    // The foundation cannot copy models or groups by itself: both answer false.
    bool importarModelosPersonales() override;
    bool importarGruposMedidasPersonales() override;
};

// The registered implementation, or the foundation's own when none is registered.
IServiciosPersonalizadosPtr serviciosPersonalizados();
// Registers (nullptr: removes) the user-data manager's implementation.
void registrarServiciosPersonalizados(IServiciosPersonalizadosPtr servicios);

} // namespace korvex
