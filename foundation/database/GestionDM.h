// Stateless data access of the user database's configuration rows (table TDB19, row number in FLD01), its
// workshop users (TDB29), and the preparation that turns a copy of another installation's user database
// into one that can replace the local one. Routines marked Temp work on the temporary copy (the pair
// BDMantTemp of the database module), the others on the user database itself.
//
// Results: 1 done, -1 the statement failed (configuration rows: -17); checks answer false on failure.
// Values travel as bound parameters; table and column names come only from the fixed table below.
#pragma once

#include "foundation/records/Usuario.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace korvex {

using TListaUsuariosPtr = std::shared_ptr<std::vector<TUsuarioPtr>>;

class TGestionDM {
public:
    // A value read from TDB19 that is missing or cannot be read, and the failure of a TDB19 write.
    static constexpr int32_t kSinValor = -17;

    // --- Configuration rows
    static int32_t leerFila1Temp();
    static int32_t escribirFila1Temp(int32_t valor);
    static int32_t escribirTextoFila1Temp(const QString& texto);
    static int32_t escribirNumeroFila1Temp(int32_t valor);
    // Row 3: the id of the current workshop network. The writes answer 1 when the row was written, -1
    // otherwise.
    static int32_t leerIdRed();
    static int32_t escribirIdRed(int32_t id);
    static int32_t escribirIdRedTemp(int32_t id);
    // Row 4: a value kept across a portfolio import; a stored 0 reads as 1.
    static int32_t leerFila4();
    static int32_t escribirFila4(int32_t valor);
    static int32_t escribirFila4Temp(int32_t valor);
    static int32_t escribirFila5Temp(int32_t valor);

    // --- Checks on the temporary copy
    static bool esFila1ActivaTemp();
    static bool tieneRedTemp();
    static bool tieneDatosEmpresaTemp();
    static bool tieneUsuariosTemp();
    static bool tieneFavoritosTemp();
    static bool existeTDB28Temp();
    // TDB02 carries the network ids of its personal make and model (16 columns or more); TDB03 those of
    // its model (14 columns or more).
    static bool tablaVehiculosAmpliadaTemp();
    static bool tablaInformesAmpliadaTemp();

    // --- Users
    // Live users (state above 0) of the user database; with sinDescifrar the texts stay as stored
    // (enciphered), otherwise they are deciphered with the database cipher. None when the read fails.
    static TListaUsuariosPtr obtenerUsuarios(bool sinDescifrar);
    // Inserts the user with its texts exactly as held (the import passes them in their stored form).
    static int32_t insertarUsuario(const TUsuario& usuario);
    static int32_t borrarUsuariosTemp();

    // --- Workshop-network tables of the temporary copy
    static int32_t borrarTablaRedTemp(const QString& tabla); // TDB24, TDB25, TDB26 or TDB27

    // --- Shared tables of the temporary copy (TDB01 to TDB05, TDB11 to TDB16, TDB20, TDB28)
    // Deletes the rows in state 0 or -1 and, with red, also the rows linked to the workshop network.
    static int32_t purgarTablaTemp(const QString& tabla, bool red);
    // Clears the synchronisation mark and sets state 1 where the mark is set; TDB02 and TDB03 then re-link
    // their personal makes and models.
    static int32_t resetearTablaTemp(const QString& tabla);
    // Cuts the network references (TDB03, TDB05, TDB20, TDB28; other tables: 1, nothing to do).
    static int32_t cortarTablaTemp(const QString& tabla);
    // purge, reset, cut, each only while the one before answered 1.
    static int32_t prepararTablaTemp(const QString& tabla, bool red);

    // The whole preparation of the copy the caller connected as the temporary database. The hub's
    // network id is not touched here: the caller takes it over from the database it finally connects.
    static int32_t prepararImportacion(const QString& path, const QString& nombreBD);
};

} // namespace korvex
