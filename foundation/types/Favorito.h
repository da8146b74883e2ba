// A favourite vehicle selection.
#pragma once

#include "foundation/types/Object.h"

#include <cstdint>

namespace korvex {

// Keeps the selection as plain ids with no object pointers, so a favourite keeps no catalogue
// object alive. The setters are independent: changing the make leaves the model, family and trade
// name ids as they were, so a caller switching to another vehicle must set them all.
class TFavorito : public TObject {
public:
    TFavorito() = default;

    int32_t getIdTipoVehiculo() const { return idTipoVehiculo_; }
    void setIdTipoVehiculo(int32_t idTipoVehiculo) { idTipoVehiculo_ = idTipoVehiculo; }
    int32_t getIdMarca() const { return idMarca_; }
    void setIdMarca(int32_t idMarca) { idMarca_ = idMarca; }
    int32_t getIdModelo() const { return idModelo_; }
    void setIdModelo(int32_t idModelo) { idModelo_ = idModelo; }
    int32_t getIdFamiliaModelo() const { return idFamiliaModelo_; }
    void setIdFamiliaModelo(int32_t idFamiliaModelo) { idFamiliaModelo_ = idFamiliaModelo; }
    int32_t getIdDenComercial() const { return idDenComercial_; }
    void setIdDenComercial(int32_t idDenComercial) { idDenComercial_ = idDenComercial; }

private:
    // Each id is 0 until its setter runs.
    int32_t idTipoVehiculo_ = 0;
    int32_t idMarca_ = 0;
    int32_t idModelo_ = 0;
    int32_t idFamiliaModelo_ = 0;
    int32_t idDenComercial_ = 0;
};

using TFavoritoPtr = std::shared_ptr<TFavorito>;

} // namespace korvex
