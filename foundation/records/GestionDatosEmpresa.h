// The workshop's company data in the user database (TDB30, one row per network device; this
// installation's row has sale id 0). Every caller reaches it through TGestionDatosEmpresa, which forwards
// to the stateless TDatosEmpresaDAO. Texts are stored enciphered with the database text cipher; the
// serial number (FLD03) is stored as it is.
#pragma once

#include "foundation/cipher/CifradoBD.h"
#include "foundation/records/DatosEmpresa.h"

#include <cstdint>

namespace korvex {

class TDataModule_BD;

class TDatosEmpresaDAO {
public:
    // modulo null: the running control's database module. cifrado empty: the cipher front end's.
    explicit TDatosEmpresaDAO(TDataModule_BD* modulo = nullptr, TCifradoBD cifrado = {});

    // The first row of the sale id; the texts deciphered unless sinDescifrar. None when there is no row or
    // the read fails.
    TDatosEmpresaPtr getDatosEmpresa(int32_t idVenta, bool sinDescifrar) const;
    // Rewrites the rows of the sale id: FLD03 = sn as it is, the texts enciphered when cifrar and as held
    // otherwise (the portfolio import copies them in their stored form). 1, also when no row matched;
    // -1 on failure.
    int32_t actualizarDatosEmpresa(int32_t idVenta, const QString& sn, bool cifrar,
                                   const TDatosEmpresa& datos) const;
    // A row for the device with the company texts exactly as held (already in their stored form). 1 or -1.
    int32_t insertarDatosEmpresa(const TDispositivoRed& dispositivo) const;
    // Deletes every company row of the temporary copy of an imported database (BDMantTemp). 1 or -1.
    int32_t borrarDatosEmpresa() const;

private:
    TDataModule_BD& modulo() const;
    TDataModule_BD* modulo_;
    TCifradoBD cifrado_;
};

class TGestionDatosEmpresa {
public:
    explicit TGestionDatosEmpresa(TDataModule_BD* modulo = nullptr, TCifradoBD cifrado = {})
        : dao_(modulo, std::move(cifrado))
    {
    }

    TDatosEmpresaPtr obtenerDatosEmpresa(int32_t idVenta, bool sinDescifrar) const
    {
        return dao_.getDatosEmpresa(idVenta, sinDescifrar);
    }
    int32_t actualizarDatosEmpresa(int32_t idVenta, const QString& sn, bool cifrar,
                                   const TDatosEmpresa& datos) const
    {
        return dao_.actualizarDatosEmpresa(idVenta, sn, cifrar, datos);
    }
    int32_t insertarDatosEmpresa(const TDispositivoRed& dispositivo) const
    {
        return dao_.insertarDatosEmpresa(dispositivo);
    }
    int32_t borrarDatosEmpresa() const { return dao_.borrarDatosEmpresa(); }

private:
    TDatosEmpresaDAO dao_;
};

} // namespace korvex
