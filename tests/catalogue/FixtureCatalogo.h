// A small reference database for the catalogue tests: the reference schema, the fixture rows in plain
// text, then every column the schema marks as enciphered enciphered in place. The catalogue
// environment points at it while the fixture lives.
#pragma once

#include "common/TestSupport.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace korvex::test {

class FixtureCatalogo {
public:
    // `extra`: further plain SQL run after the fixture rows, before enciphering.
    explicit FixtureCatalogo(const QString& extra = QString());
    ~FixtureCatalogo();
    FixtureCatalogo(const FixtureCatalogo&) = delete;
    FixtureCatalogo& operator=(const FixtureCatalogo&) = delete;

    void setIdioma(int32_t idioma) { idioma_ = idioma; }
    QSqlDatabase db() const;
    QString rutaBD() const { return ruta_; }

    // The test cipher: deterministic, reversible, a letter prefix; the term filter turns "~" into "*".
    static QString encriptar(const QString& plano);
    static QString desencriptar(const QString& cifrado, bool filtro);

    // Table -> enciphered columns, as marked in a schema text.
    static QMap<QString, QStringList> columnasCifradas(const QString& esquema);
    // The statements of an SQL text (comments dropped, split at semicolons outside quotes).
    static QStringList sentencias(const QString& sql);
    // Runs an SQL text and enciphers the marked columns: the same steps build the benchmark database.
    static void construir(QSqlDatabase& db, const QString& esquema, const QStringList& datos,
                          QString (*cifrar)(const QString&));

private:
    TempFolder carpeta_;
    QString conexion_;
    QString ruta_;
    int32_t idioma_ = 1;
};

} // namespace korvex::test
