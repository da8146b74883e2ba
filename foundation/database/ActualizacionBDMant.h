// Creation and in-place upgrade of the user database, run by every connect of it
// (TDataModule_BD::crear_ConexionBDMant). Missing tables are created, tables short of columns get the
// missing columns with their defaults, a few tables get their seed rows; nothing is ever removed. On a
// current database it only reads table names and column counts.
#pragma once

#include "foundation/cipher/CifradoBD.h"
#include "foundation/records/DatosEmpresa.h"

#include <QString>

#include <functional>
#include <vector>

namespace korvex {

class TDataModule_BD;
class TGestionCFG;

// What the upgrade needs from outside the database module. The start-up fills it from the settings hub
// and the cipher front end before it opens the user database.
struct TDependenciasActualizacionBDMant {
    // Database text cipher for the texts of the company row and the moved report paths; when empty, the
    // cipher front end's (TEncriptacion) is used.
    TCifradoBD cifrado;
    // Company data kept in the settings file (the hub's obtenerDatosEmpresaCFG). When empty, the settings
    // file the start-up installed (gestionCFG()) is read with datosEmpresaDeCFG; a null answer, or no
    // settings file, gives an empty company row.
    std::function<TDatosEmpresaPtr()> obtenerDatosEmpresaCFG;
    // Installation folder, ending with a separator: the logo is read from "Backups/lg" in it, the stored
    // end-of-line test reports are moved to "LQT Reports/" in it.
    QString rutaInstalacion;
    // Moves the end-of-line test reports out of TDB20 after it gained its columns FLD07 to FLD14. Empty:
    // the upgrade's own exportarArchivosLQT does it.
    std::function<void()> exportarArchivos;
};

// One column of a user table: name, SQLite type and, for columns that have one, the default.
struct TColumnaBDMant {
    const char* nombre;
    const char* tipo;
    const char* defecto; // nullptr: none
};

// One table of the final layout, in the order of the upgrade.
struct TTablaBDMant {
    const char* nombre;
    bool autonumerica;                    // FLD01 is an automatically numbered key
    std::vector<TColumnaBDMant> columnas; // FLD01 first
    std::vector<int> inicios;             // column counts of earlier layouts that are brought up to date
};

class TActualizacionBDMant {
public:
    explicit TActualizacionBDMant(TDataModule_BD& modulo);

    // Runs every step in order. Failures of single statements are logged and the next step runs.
    void ejecutar();

    // The company row of a new TDB30 from the settings file's company data; an empty row when that fails.
    bool insertarDatosEmpresa();

    // Writes the stored content of every end-of-line test report that is not deleted (TDB20.FLD05, where
    // the five- and six-column layouts keep it) to "LQT Reports/" under the report's own file name and
    // points FLD03 at the new file, row by row, only after the file was written. Names that are empty or
    // not plain file names are skipped.
    void exportarArchivosLQT();

    // The company record of the settings file: name, telephone, address and tax id from its company
    // section, fax, post code, town, e-mail and web empty, then logo name, rate, currency and taxes.
    static TDatosEmpresaPtr datosEmpresaDeCFG(TGestionCFG& cfg);

    // The final layout of the user tables.
    static const std::vector<TTablaBDMant>& tablas();
    static const TTablaBDMant* tabla(const QString& nombre);
    // "CREATE TABLE ..." of a table with its first numColumnas columns (all when -1).
    static QString sentenciaCrear(const TTablaBDMant& tabla, int numColumnas = -1);

private:
    void actualizarTabla(const TTablaBDMant& tabla);
    void anadirColumnas(const TTablaBDMant& tabla, int desde);
    void sembrarTDB00(bool creada);
    void sembrarTDB19(bool creada);

    TDataModule_BD& modulo_;
    const TDependenciasActualizacionBDMant& dependencias_;
    const TCifradoBD cifrado_;
};

} // namespace korvex
