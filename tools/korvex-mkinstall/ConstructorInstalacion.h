// Builds an installation folder from the plain sources in data/: the reference databases (schema from
// data/schema/reference.sql, content from the SQL files the demo manifest names, every text column the
// schema marks "-- enc" enciphered), the user databases created by the system's own schema code, the
// settings file "cfg", the application template "designtemplate" and the key file "keys", each written
// through the system's own writers, the content files below data/demo/Files/ enciphered by the file cipher
// into the installation's "Files" folder, and the folders the control expects. The demo installation and the
// fixtures of the tests are built by this code.
#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace korvex::mkinstall {

// The reference schema as the builder reads it: every table with its text columns and, among them, the
// enciphered ones (a column line that ends with the comment "-- enc").
class TEsquemaReferencia {
public:
    struct Tabla {
        QString nombre;
        QStringList columnasTexto;
        QSet<QString> cifradas;
    };

    static TEsquemaReferencia leer(const QString& sql);
    static TEsquemaReferencia leerFichero(const QString& fichero);

    const QString& sql() const { return sql_; }
    const std::vector<Tabla>& tablas() const { return tablas_; }
    const Tabla* tabla(const QString& nombre) const;
    bool cifrada(const QString& tabla, const QString& columna) const;

private:
    QString sql_;
    std::vector<Tabla> tablas_;
};

// Splits an SQL text into its statements (";" outside quotes and comments ends one); comments dropped.
QStringList separarSentencias(const QString& sql);

using TCifrador = std::function<QString(const QString&)>;

// Builds one reference-database file from the schema and the content texts (plain SQL), enciphering the
// marked columns with `cifrar`. An existing file is replaced. Throws EKorvex with the failing statement's
// error.
void construirBDReferencia(const QString& fichero, const TEsquemaReferencia& esquema,
                           const QStringList& contenidos, const TCifrador& cifrar);

struct TOpcionesInstalacion {
    // The data/ folder of the sources (schema/ and demo/ below it).
    QString carpetaDatos = QStringLiteral(KORVEX_DATA_DIR);
    // The installation folder to build; it must not exist or be empty.
    QString destino;
    // The diagnosis runtime library placed as "SYS_SGL/libXELN_X0S_SGL.so".
    QString bibliotecaRuntime = QStringLiteral(KORVEX_RUNTIME_LIB);
    // Extra content per reference-database file, after the manifest's SQL files (tests add rows here).
    QMap<QString, QStringList> contenidoAdicional;
};

struct TInformeInstalacion {
    QString destino;
    // Reference-database file -> table -> number of rows.
    QMap<QString, QMap<QString, int64_t>> filasReferencia;
    QStringList bdUsuario;
    QStringList ficheros; // every file written, relative to the installation folder
    QString texto() const;
};

// Builds the whole installation. Throws EKorvex with a clear reason on any failure.
TInformeInstalacion construirInstalacion(const TOpcionesInstalacion& opciones);

// Writes the user databases of an installation anew (its key file and settings in place): the last step
// of construirInstalacion, for a copy of an installation made elsewhere (the databases hold the
// installation folder's path). Appends what it writes to `informe.ficheros`.
void construirBDUsuario(const TOpcionesInstalacion& opciones, TInformeInstalacion& informe);

} // namespace korvex::mkinstall
