// The customer portfolio of the settings hub: the user database file together with every stored report
// file, written to a dated folder "BackUp_DDMMYYYYHHMMSS" and read back from one; the export of the user
// database stamped with the program version; the import of user-defined models and measurement groups
// from another user-database file. TConfiguracion offers these operations and forwards to this class.
//
// The import works on a copy: the portfolio database is copied to "Temp/", prepared there on a worker
// thread (its own database connections), given this installation's users, company data and favourites,
// and only then put in place of the user database in one atomic rename. Any failure before that rename
// leaves the user database exactly as it was.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korvex {

class TConfiguracion;
class TDataModule_BD;

// Outcome of a portfolio import, with a text for the log and the caller.
struct TResultadoCartera {
    enum class TEstado {
        Importada,          // the portfolio database replaced the user database
        SinBaseDatos,       // the folder holds no portfolio database
        NoEsSQLite,         // the portfolio database is not an SQLite database, or is damaged
        BaseDatosVacia,     // the portfolio database is an empty file or has none of the user tables
        DatosLocales,       // what this installation keeps across the import could not be read
        CopiaFallida,       // a copy of the database file failed
        PreparacionFallida, // the preparation of the copy did not answer 1
        EscrituraFallida,   // the kept data or a report path could not be written into the copy
        SustitucionFallida, // the prepared copy could not be put in place of the user database
    };
    TEstado estado = TEstado::SinBaseDatos;
    QString mensaje;
    int32_t resultadoPreparacion = 0;
    int32_t informesImportados = 0; // report files copied into the installation
    int32_t informesRechazados = 0; // report file names refused (not a bare name, or a ".." in it)

    bool correcto() const { return estado == TEstado::Importada; }
};

class TCarteraClientes {
public:
    // Database file names of the portfolio and of the user database.
    static constexpr const char* kNombreCartera = "x2qzv";
    static constexpr const char* kNombreBDMant = "x2Korvex";
    // The private copy of a file chosen for an import, in the installation's working folder.
    static constexpr const char* kNombreOrigenImportacion = "import_source";

    TCarteraClientes(TConfiguracion& hub, TDataModule_BD& bd) : hub_(hub), bd_(bd) {}

    int32_t exportarBDMantKorvex(const QString& rutaExport, const QString& nameExportFile,
                                 const QString& nombreBDAExportar);
    int32_t importarModelosPersonalizados(const QString& pathBDImportar, const QString& pathBDTemp,
                                          const QString& nombreBD);
    int32_t importarGruposMedidasPersonalizados(const QString& pathBDImportar, const QString& pathBDTemp,
                                                const QString& nombreBD);
    void establecerVersionBDMantAux(const QString& version);
    // Empties every table of the auxiliary database but those of the user-defined models and groups.
    bool dejarSoloPersonalizados();
    QString getVersionBDMant();

    int32_t exportarCarteraClientes(bool exportInformes, const QString& rutaExport);
    int32_t realizarBackUpCarteraClientes(const QString& rutaExport);
    TResultadoCartera importarCarteraClientes(const QString& rutaBackUp);
    int32_t adaptarImportacionHZT(const QString& path, const QString& nombreBD);
    void vaciarCarpetaTemp();

    // The version stamp of a program version: the text before its second ".".
    static QString selloVersion(const QString& version);
    // The bare file name of a stored report path (the part after the last "\", "/" or ":"); empty when
    // the path is refused: a ".." component, or nothing usable as a file name.
    static QString nombreArchivoSeguro(const QString& ruta);
    // What one report of a list of `total` adds to the progress of the export and import (each of the
    // four report kinds is given 25 %): 25 div total.
    static int32_t incrementoPorcentaje(int32_t total);
    // The dated folder name "BackUp_" + DDMMYYYYHHMMSS of the clock service's current time.
    static QString nombreCarpetaBackUp();

private:
    enum class TImportacion { Modelos, Grupos };
    int32_t importarPersonalizados(TImportacion tipo, const QString& pathBDImportar, const QString& nombreBD);
    QString rutaBDMant() const;
    QString rutaBDExportar() const;
    bool copiarBDMant(const QString& carpeta);
    void copiarInformes(const QString& carpeta, bool conEspera);
    QString textoCompletado();
    void reconectarBDMant(const QString& ruta);

    TConfiguracion& hub_;
    TDataModule_BD& bd_;
};

} // namespace korvex
