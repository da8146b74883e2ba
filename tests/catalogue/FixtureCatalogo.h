// A small reference database for the catalogue tests, built by the installation builder's code from
// the reference schema and the fixture rows (tests/catalogue/fixture_catalogo.sql), enciphered with a
// cipher front end on fresh keys and opened through a database module. The catalogue environment
// points at them while the fixture lives. The term filter of the cipher turns "~" into "*".
#pragma once

#include "common/TestSupport.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace korvex {
class TDataModule_BD;
class TEncriptacion;
} // namespace korvex

namespace korvex::test {

class FixtureCatalogo {
public:
    // `extra`: further plain SQL run after the fixture rows, before enciphering.
    explicit FixtureCatalogo(const QString& extra = QString());
    ~FixtureCatalogo();
    FixtureCatalogo(const FixtureCatalogo&) = delete;
    FixtureCatalogo& operator=(const FixtureCatalogo&) = delete;

    void setIdioma(int32_t idioma) { idioma_ = idioma; }
    // Opens an empty user database (brought to the current schema) through the fixture's module.
    TDataModule_BD& abrirBDUsuario();
    // A writable connection of its own to the fixture file (the module opens it read-only).
    QSqlDatabase db();

private:
    TempFolder carpeta_;
    QString conexion_;
    std::shared_ptr<TEncriptacion> cifrado_;
    std::unique_ptr<TDataModule_BD> modulo_;
    int32_t idioma_ = 1;
};

} // namespace korvex::test
