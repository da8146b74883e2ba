// The permission rows of the workshop network (TDB24): what one device shares in one network. Stateless.
#pragma once

#include "foundation/records/DatosEmpresa.h"

#include <cstdint>

namespace korvex {

class TDataModule_BD;

class TPermisosDAO {
public:
    // modulo null: the running control's database module.
    explicit TPermisosDAO(TDataModule_BD* modulo = nullptr) : modulo_(modulo) {}

    // The permissions of the device (sale id) in the network, from the first of its rows; none when it
    // has no row there or the read fails.
    TPermisosPtr getPermisos(int32_t idRed, int32_t idVenta) const;

private:
    TDataModule_BD* modulo_;
};

} // namespace korvex
