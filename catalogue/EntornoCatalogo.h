// What the catalogue readers need of the rest of the system: the reference database, the database
// cipher and the current language. The start-up (or a test) fills it once; the readers only read it.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QVariant>
#include <QString>
#include <cstdint>
#include <functional>

namespace korvex {

class TEntornoCatalogo {
public:
    // The open reference database.
    std::function<QSqlDatabase()> baseReferencia;
    // encriptarBBDD / desencriptarBBDD of the cipher front end.
    std::function<QString(const QString&)> encriptar;
    std::function<QString(const QString&, bool)> desencriptar;
    // The current language id of the settings hub.
    std::function<int32_t()> idioma;
    // Runs a read on the user database under its lock and answers the first column of the first row
    // (a null value when there is no row); throws on failure.
    std::function<QVariant(const QString& sql, const QList<QVariant>& valores)> primerValorUsuario;

    // The one environment of the process; empty until configured.
    static TEntornoCatalogo& instancia();
};

} // namespace korvex
