// What the data access of the user's own records (user-defined vehicles, measurement groups, history,
// favourite vehicle types) shares: the three user-database pairs of the database module, the workshop
// network of the settings hub, the id counters of TDB00 and nested transactions.
#pragma once

#include "foundation/database/DataModule_BD.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace korvex::usuario {

using TBD = TDataModule_BD::TBaseDatos;

// The running database module; throws EKorvex when none is installed.
TDataModule_BD& modulo();
// True when a module is installed and the pair is connected.
bool conectada(TBD bd);
// Network id of the workshop network of this workstation; 0 without one (or without a settings hub).
int32_t idRedActual();

// A read; throws EKorvex on failure (after the module released its locks).
TConsultaBDPtr leer(TBD bd, const QString& sql, const TParametrosBD& parametros = {});
// A statement; false when it failed (the module logged it).
bool escribir(TBD bd, const QString& sql, const TParametrosBD& parametros = {});
// Column 0 of the first row as an integer; -1 when there is no row or the read fails.
int32_t valorUnico(TBD bd, const QString& sql, const TParametrosBD& parametros);

// Holds the user-database lock while alive when bd is the user database; the other pairs take no lock.
// Throws EKorvex when the lock cannot be had within the module's wait bound.
// Inside a TOperacion of this thread the lock is already held and nothing more is taken.
std::optional<TGuardaBDMant> bloquear(TBD bd);

// Holds the user-database lock for a composed operation of several data-access steps; the steps' own
// bloquear() calls on this thread then take nothing (no nested hold is reported).
class TOperacion {
public:
    TOperacion();
    ~TOperacion();
    TOperacion(const TOperacion&) = delete;
    TOperacion& operator=(const TOperacion&) = delete;

private:
    std::optional<TGuardaBDMant> guarda_;
};

// A nested transaction (SQLite savepoint) on the calling thread's connection: everything written
// between its start and confirmar() is kept, or undone when it is dropped without confirmar(). The
// caller holds the user-database lock for its whole life.
class TTransaccion {
public:
    explicit TTransaccion(TBD bd);
    ~TTransaccion();
    TTransaccion(const TTransaccion&) = delete;
    TTransaccion& operator=(const TTransaccion&) = delete;

    bool iniciada() const { return iniciada_; }
    // Keeps the writes; false when they could not be committed (they are then undone).
    bool confirmar();

private:
    TBD bd_;
    QString nombre_;
    bool iniciada_ = false;
};

// Id counters of TDB00: key 2 models (seed 9999999), key 3 measurement groups (seed 0).
struct TContador {
    int32_t clave;
    const char* tabla; // table whose FLD01 the counter hands out
    int32_t semilla;
};
inline constexpr TContador kContadorModelos{2, "TDB12", 9999999};
inline constexpr TContador kContadorGrupos{3, "TDB15", 0};

// Hands out the next id of the counter and stores it, inside the caller's transaction and lock: the
// new id is above the stored value and above every id in the table (a counter row that is missing or
// behind the table is mended). -1 when the database fails.
int32_t avanzarContador(TBD bd, const TContador& contador);
// The same as one operation of its own: lock, transaction, counter. -1 on failure.
int32_t siguienteId(TBD bd, const TContador& contador);

} // namespace korvex::usuario
