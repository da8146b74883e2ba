// The only door to the system's databases: five SQLite files reached through Qt SQL.
//
// Pairs: BD (reference database, read-only), BDMant (user database, locked), BDVIN (VIN database,
// read-only), BDMantAux (auxiliary user-database file of the portfolio export and import) and
// BDMantTemp (temporary copy of an imported user database).
//
// Rules for callers:
// - Statements are SQLite SQL with placeholders ("?" or ":name"); values travel in TParametrosBD and
//   bind in order of appearance. Values are never spliced into the statement text.
// - Every read returns its own TConsultaBD holding all rows; nothing stays open in the module, so two
//   reads may be interleaved freely and no lock is held while the caller walks the rows.
// - Statements answer a TEjecucionBD: a failure is logged (statement kind and table, never values) and
//   reported to the caller, who decides whether it matters.
// - Qt SQL connections belong to the thread that opened them: each thread gets its own clone of a
//   connection on first use; it is dropped when the thread ends or the connection is closed.
// - The user database is serialised between threads and processes by a recursive in-process mutex and
//   flock on "<user database>.lock", taken in that order for every operation. A caller that needs
//   several statements in one hold (read a counter and store it back) takes EntrarEnCriticalSection().
#pragma once

#include "foundation/database/ActualizacionBDMant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace korvex {

// Values bound to a statement's placeholders, in their order of appearance. A null QString binds as the
// empty text; a default QVariant() (or QVariant::fromValue(nullptr)) binds NULL; a QByteArray binds a blob.
using TParametrosBD = QVariantList;

// The rows of one SELECT, read in full when the statement ran. Fields are addressed by position from 0.
// NULL reads as "" / 0 / 0.0 / false / an empty byte array. The cells are held in one vector, row after
// row (no allocation per row).
class TConsultaBD {
public:
    // celdas: the rows one after another, fieldCount() cells each.
    TConsultaBD(QStringList nombresCampos, std::vector<QVariant> celdas);

    bool eof() const { return actual_ >= filas_; }
    void next();
    void first() { actual_ = 0; }
    int32_t fieldCount() const { return static_cast<int32_t>(nombres_.size()); }
    int32_t recordCount() const { return static_cast<int32_t>(filas_); }
    // Position of a field by its name (compared without regard to case, as SQLite does); -1 when absent.
    int32_t indiceCampo(const QString& nombre) const;
    const QStringList& nombresCampos() const { return nombres_; }

    // Reads of the current row. A position outside the fields, or a read at the end of rows, throws EKorvex.
    QVariant valor(int32_t campo) const;
    // The same cell, read in place (valid while the result lives and stays on this row).
    const QVariant& celda(int32_t campo) const;
    bool esNulo(int32_t campo) const;
    QString asString(int32_t campo) const;
    int32_t asInteger(int32_t campo) const;
    int64_t asInt64(int32_t campo) const;
    double asFloat(int32_t campo) const;
    bool asBoolean(int32_t campo) const; // any number other than 0 is true (stored true is -1)
    QByteArray asBlob(int32_t campo) const;

private:
    friend class TDataModule_BD;
    // One row at a time (recorrer_ConsultaBD): the cells of the current row, refilled for each row.
    explicit TConsultaBD(QStringList nombresCampos);

    QStringList nombres_;
    std::vector<QVariant> celdas_;
    size_t filas_ = 0;
    size_t actual_ = 0;
};
using TConsultaBDPtr = std::shared_ptr<TConsultaBD>;

// Outcome of a statement that returns no rows.
struct TEjecucionBD {
    bool correcto = false;
    int64_t filasAfectadas = 0;
    QVariant ultimoId; // rowid of the last inserted row, when the statement inserted one
    explicit operator bool() const { return correcto; }
};

class TDataModule_BD;

// Holds the user-database lock (in-process mutex, then the cross-process file lock) until destroyed.
// Re-entrant for the thread that holds it: operations run while it is held do not wait for themselves.
class TGuardaBDMant {
public:
    TGuardaBDMant(TGuardaBDMant&& otra) noexcept : modulo_(otra.modulo_) { otra.modulo_ = nullptr; }
    TGuardaBDMant& operator=(TGuardaBDMant&&) = delete;
    TGuardaBDMant(const TGuardaBDMant&) = delete;
    TGuardaBDMant& operator=(const TGuardaBDMant&) = delete;
    ~TGuardaBDMant();

    // Gives the lock back before the guard goes out of scope; later calls do nothing.
    void liberar();

private:
    friend class TDataModule_BD;
    explicit TGuardaBDMant(TDataModule_BD* modulo) : modulo_(modulo) {}
    TDataModule_BD* modulo_;
};

class TDataModule_BD {
public:
    enum class TBaseDatos { BD, BDMant, BDVIN, BDMantAux, BDMantTemp };

    TDataModule_BD();
    ~TDataModule_BD(); // closes every connection
    TDataModule_BD(const TDataModule_BD&) = delete;
    TDataModule_BD& operator=(const TDataModule_BD&) = delete;

    // The one instance of the running control (not owned). The start-up installs it; tests install their own.
    static TDataModule_BD* instancia();
    // The same, for callers that cannot go on without it: raises EKorvex when none is installed.
    static TDataModule_BD& instalado();
    static void setInstancia(TDataModule_BD* modulo);

    // --- Reference database (opened read-only). path ends with a folder separator. Reads take turns: a
    // read waits while another thread's read runs (at most the lock bound below, then EKorvex).
    void crear_ConexionBD(const QString& path, const QString& nombreBD); // throws EKorvex on failure
    void abrir_ConexionBD();                                             // reconnects; throws on failure
    TConsultaBDPtr realizar_ConsultaBD(const QString& consulta, const TParametrosBD& parametros = {});
    // The same read walked row by row: fila is called with each row in turn (the result holds that row
    // alone, valid during the call) and no row is kept, so a long list is never held twice. Failures as
    // realizar_ConsultaBD's (EKorvex, after the rows read before the failure); an exception of fila ends
    // the walk and passes on.
    void recorrer_ConsultaBD(const QString& consulta, const TParametrosBD& parametros,
                             const std::function<void(const TConsultaBD& fila)>& fila);
    TEjecucionBD realizar_BorradoBD(const QString& borrado, const TParametrosBD& parametros = {});
    TEjecucionBD realizar_InsercionBD(const QString& insercion, const TParametrosBD& parametros = {});
    void cerrar_ConexionBD();

    // --- User database. Result of the connect: 0 done, -1 file not found, -2 symbolic link whose target
    // cannot be resolved; a file that cannot be opened as a database throws EKorvex. The connect brings
    // the schema up to date (TActualizacionBDMant) before it answers 0.
    int8_t crear_ConexionBDMant(const QString& path, const QString& nombreBD);
    void abrir_ConexionBDMant();
    // Throws EKorvex on failure; the lock is released in every case.
    TConsultaBDPtr realizar_ConsultaBDMant(const QString& consulta, const TParametrosBD& parametros = {});
    TEjecucionBD realizar_BorradoBDMant(const QString& borrado, const TParametrosBD& parametros = {});
    TEjecucionBD realizar_InsercionBDMant(const QString& insercion, const TParametrosBD& parametros = {});
    void cerrar_ConexionBDMant();
    [[nodiscard]] TGuardaBDMant EntrarEnCriticalSection();       // throws EKorvex when the wait bound passes
    QString getBDMant() const;                                   // resolved path of the open user database
    bool existeTablaBDMant(const QString& tabla);                // exact, case-sensitive; false on failure
    int32_t obtenerNumColumnasTablaBDMant(const QString& tabla); // 0 on failure
    int32_t obtenerNumFilasTablaBDMant(const QString& tabla);    // 0 on failure

    // What the schema upgrade of the connect needs from outside (cipher, company data, installation folder).
    void setDependenciasActualizacion(TDependenciasActualizacionBDMant d) { dependencias_ = std::move(d); }
    const TDependenciasActualizacionBDMant& getDependenciasActualizacion() const { return dependencias_; }
    // Whether the user database last connected cannot store changes (the file, its folder or its journal
    // not writable); said once in the log at the connect.
    bool bdMantSoloLectura() const { return soloLecturaBDMant_; }

    // Bound on every wait for the user-database lock and for a turn to read the reference database
    // (default 60 s); a wait that passes it fails with EKorvex.
    void setEsperaMaximaBloqueo(int32_t milisegundos) { esperaMaxima_.store(milisegundos); }
    int32_t getEsperaMaximaBloqueo() const { return esperaMaxima_.load(); }
    // How long a statement waits for a lock another connection holds on a database file before it fails
    // (SQLite's busy timeout, default 10 s); taken by the connections opened after the call.
    void setEsperaOcupadoSQLite(int32_t milisegundos);

    // The most reference-database reads that ever ran at the same moment (1 once any read ran).
    int32_t getMaxLectoresBD() const { return maxLectoresBD_.load(); }

    // Called with the pair, the text and the values of every statement before it runs (tests check with
    // it that values travel bound, never in a statement's text). Set it while no statement runs; an
    // empty function removes it.
    using TObservadorSentencias =
        std::function<void(TBaseDatos bd, const QString& sql, const TParametrosBD& parametros)>;
    void setObservadorSentencias(TObservadorSentencias observador) { observador_ = std::move(observador); }

    // --- VIN database (opened read-only).
    void crear_ConexionBDVIN(const QString& path, const QString& nombreBD); // throws EKorvex on failure
    void abrir_ConexionBDVIN();
    TConsultaBDPtr realizar_ConsultaBDVIN(const QString& consulta, const TParametrosBD& parametros = {});
    void cerrar_ConexionBDVIN();

    // --- Auxiliary user-database file: 1 done, -1 on any failure (a missing file included). Creates its
    // version table TDB000 when missing.
    int32_t crear_ConexionBDMantAux(const QString& path, const QString& nombreBD);
    void abrir_ConexionBDMantAux();
    TConsultaBDPtr realizar_ConsultaBDMantAux(const QString& consulta, const TParametrosBD& parametros = {});
    TEjecucionBD realizar_BorradoBDMantAux(const QString& borrado, const TParametrosBD& parametros = {});
    TEjecucionBD realizar_InsercionBDMantAux(const QString& insercion, const TParametrosBD& parametros = {});
    void cerrar_ConexionBDMantAux();
    bool existeTablaBDMantAux(const QString& tabla);

    // --- Temporary copy of an imported user database.
    void crear_ConexionBDMantTemp(const QString& path, const QString& nombreBD); // throws EKorvex on failure
    void abrir_ConexionBDMantTemp();
    TConsultaBDPtr realizar_ConsultaBDMantTemp(const QString& consulta, const TParametrosBD& parametros = {});
    TEjecucionBD realizar_BorradoBDMantTemp(const QString& borrado, const TParametrosBD& parametros = {});
    TEjecucionBD realizar_InsercionBDMantTemp(const QString& insercion, const TParametrosBD& parametros = {});
    void cerrar_ConexionBDMantTemp();
    bool existeTablaBDMantTemp(const QString& tabla);
    int32_t obtenerNumColumnasTablaBDTemp(const QString& tabla);

    // --- The same operations addressed by pair, for code that serves more than one database.
    // consulta throws EKorvex on failure; ejecutar reports it. The user database is locked as above.
    TConsultaBDPtr consulta(TBaseDatos bd, const QString& sql, const TParametrosBD& parametros = {});
    TEjecucionBD ejecutar(TBaseDatos bd, const QString& sql, const TParametrosBD& parametros = {});
    bool existeTabla(TBaseDatos bd, const QString& tabla);
    int32_t numColumnas(TBaseDatos bd, const QString& tabla);
    int32_t numFilas(TBaseDatos bd, const QString& tabla);
    bool conectada(TBaseDatos bd) const;
    QString rutaBD(TBaseDatos bd) const; // file the pair is connected to, empty when not connected

private:
    friend class TGuardaBDMant;
    class TConexion;

    TConexion& conexion(TBaseDatos bd) const;
    void entrarBDMant(bool avisarAnidado);
    void salirBDMant() noexcept;
    TConsultaBDPtr consultaSinBloqueo(TBaseDatos bd, const QString& sql, const TParametrosBD& parametros);
    TEjecucionBD ejecutarSinBloqueo(TBaseDatos bd, const QString& sql, const TParametrosBD& parametros);
    TConsultaBDPtr consultaBD(const QString& sql, const TParametrosBD& parametros);
    // Runs `leer` as the one reader of the reference database (waits for another thread's read).
    template <class F> auto comoLectorBD(F&& leer);
    void recorrerSinBloqueo(TBaseDatos bd, const QString& sql, const TParametrosBD& parametros,
                            const std::function<void(const TConsultaBD&)>& fila);

    std::unique_ptr<TConexion> conexiones_[5];

    // User-database lock.
    std::recursive_timed_mutex cs1_;
    int32_t profundidad_ = 0; // holds of the thread that owns cs1_; touched only by that thread
    int descriptorBloqueo_ = -1;
    QString rutaBloqueo_;
    std::atomic<int32_t> esperaMaxima_{60000};
    // Reference-database reads.
    std::timed_mutex lecturaBD_;
    std::atomic<int32_t> lectoresBD_{0};
    std::atomic<int32_t> maxLectoresBD_{0};
    TDependenciasActualizacionBDMant dependencias_;
    bool soloLecturaBDMant_ = false;
    TObservadorSentencias observador_;
};

} // namespace korvex
