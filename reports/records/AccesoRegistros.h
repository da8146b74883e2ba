// What the data access of the workshop records (vehicles, customers, contacts) shares: the one way their
// statements are built, the read through the database module, the database text cipher and the workshop
// network of the settings hub.
//
// A statement's text grows only from literal pieces of the code; every value (ids included) enters as a
// bound parameter through a "?" of its piece, so no stored or typed value can change what a statement does.
#pragma once

#include "foundation/database/DataModule_BD.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace korvex::registros {

class TSentencia {
public:
    explicit TSentencia(const char* texto) : sql_(QLatin1String(texto)) {}

    // Appends a literal piece without values.
    TSentencia& anadir(const char* texto);
    // Appends a literal piece holding exactly one "?" and binds the value to it.
    TSentencia& anadir(const char* texto, const QVariant& valor);
    // Appends " AND " and a condition piece holding exactly one "?", bound to the value.
    TSentencia& y(const char* condicion, const QVariant& valor);

    const QString& sql() const { return sql_; }
    const TParametrosBD& parametros() const { return parametros_; }

private:
    QString sql_;
    TParametrosBD parametros_;
};

// Runs the read on the user database; the module holds its lock for the statement alone and releases it
// before the rows are walked. Throws EKorvex on failure or without a database module.
TConsultaBDPtr leer(const TSentencia& sentencia);

// The deciphered text of a stored text column. A value with the cipher-text form that does not decipher
// gives the empty text (the cipher front end says so in the log once); a value without that form is taken
// as it is stored.
QString descifrar(const QString& almacenado);
// The text enciphered as the user database stores it. Throws EKorvex when no cipher is set up.
QString cifrar(const QString& texto);

// Network id of this installation's workshop network; 0 without one (or without a settings hub).
int32_t idRedActual();

// One warning line of a failed operation: what failed and on which table, never a value.
void avisarFallo(const char* operacion, const char* tabla);

} // namespace korvex::registros
