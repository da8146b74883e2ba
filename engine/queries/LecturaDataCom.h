// One read of the runtime road on the reference database: SQLite text with positional placeholders, values
// bound in order (search texts bound in their enciphered form), every row read when the statement runs,
// columns read by position. The reads go through the catalogue's environment (database module, cipher
// front end, current language), so they run exactly as the catalogue's own readers do.
#pragma once

#include "foundation/database/DataModule_BD.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

namespace korvex {

class TLecturaDataCom {
public:
    explicit TLecturaDataCom(QString sql) : sql_(std::move(sql)) {}

    TLecturaDataCom& conEntero(int32_t valor);
    TLecturaDataCom& conEnteros(const QList<int32_t>& valores);
    // The enciphered form of a plain search text.
    TLecturaDataCom& conTextoCifrado(const QString& valorPlano);
    TLecturaDataCom& conTextosCifrados(const QStringList& valoresPlanos);
    TLecturaDataCom& conIdioma();

    // Runs the statement (EKorvex on failure); the first call of siguiente() stands on the first row.
    TLecturaDataCom& ejecutar();
    bool siguiente();
    int32_t filas() const;

    bool nulo(int columna) const;
    int32_t entero(int columna) const;
    double real(int columna) const;
    bool booleano(int columna) const;
    // A text column as stored (NULL reads as empty).
    QString texto(int columna) const;
    // An enciphered text column, deciphered; filtro applies the sub-language term replacement.
    QString descifrado(int columna, bool filtro = true) const;

    static QString cifrar(const QString& valorPlano);
    static int32_t idiomaActual();
    // "?,?,?" for n values (n >= 1).
    static QString marcadores(qsizetype n);

private:
    QVariant celda(int columna) const;

    QString sql_;
    TParametrosBD valores_;
    TConsultaBDPtr filas_;
    bool empezada_ = false;
};

// The platform's text-to-integer rules: leading blanks, an optional sign, then decimal digits, or
// hexadecimal digits after "$" or "0x". The 64-bit form takes hexadecimal over all 64 bits. Both raise
// EKorvex for anything else.
int32_t textoAEntero32(const QString& texto);
int64_t textoAEntero64(const QString& texto);
bool esEntero32(const QString& texto, int32_t& valor);

} // namespace korvex
