// One read on the reference database through the database module: SQLite text with positional placeholders,
// values bound in order (search texts bound in their enciphered form), columns read by position.
#pragma once

#include "foundation/database/DataModule_BD.h"
#include <QList>

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

namespace korvex {

class TConsultaReferencia {
public:
    explicit TConsultaReferencia(const QString& sql);

    // Binds the next placeholder.
    TConsultaReferencia& conEntero(int32_t valor);
    TConsultaReferencia& conEnteros(const QList<int32_t>& valores);
    // Binds the next placeholder with the enciphered form of a plain search text.
    TConsultaReferencia& conTextoCifrado(const QString& valorPlano);
    // The current language id.
    TConsultaReferencia& conIdioma();
    // Binds values prepared by the caller (see cifrar and idiomaActual).
    TConsultaReferencia& conValores(const QList<QVariant>& valores);

    // The enciphered form of a plain search text, and the current language id.
    static QString cifrar(const QString& valorPlano);
    static int32_t idiomaActual();

    // Runs the statement; throws EKorvex on failure.
    void ejecutar();
    // Moves to the next row (the first on the first call).
    bool siguiente();
    // Runs the statement and calls porFila once per row, in order; the column readers read that row
    // during the call. The running control's reference database is walked row by row without keeping
    // the rows; another reader's result is read whole first. Throws EKorvex on failure.
    void recorrer(const std::function<void()>& porFila);
    // The number of rows the statement gave.
    int32_t filas() const { return filas_ ? filas_->recordCount() : 0; }

    bool nulo(int columna) const;
    int32_t entero(int columna) const;
    bool booleano(int columna) const;
    // A plain text column (NULL reads as empty).
    QString texto(int columna) const;
    // An enciphered text column, deciphered; filtro applies the sub-language term replacement.
    QString descifrado(int columna, bool filtro = false) const;
    // The stored text of an enciphered column as descifrado deciphers it (a NULL cell gives a null text),
    // for descifrarVarios.
    QString cifrado(int columna) const;
    // descifrado of texts read with cifrado, each replaced by what it gives, as one batch (a long list's
    // texts are found in the cache side by side); empty texts stay as they are.
    static void descifrarVarios(std::vector<QString>& textos, bool filtro = false);
    // The stored text of a column before deciphering.
    QString crudo(int columna) const { return texto(columna); }

    // "?,?,?" for n values (n >= 1); integer lists are bound value by value.
    static QString marcadores(qsizetype n);

private:
    const QVariant& celda(int columna) const;
    // The result the column readers read: the row being walked, or the rows read whole.
    const TConsultaBD& tabla() const;

    QString sql_;
    TParametrosBD valores_;
    TConsultaBDPtr filas_;
    const TConsultaBD* fila_ = nullptr; // the row recorrer is on
    bool empezada_ = false;
};

} // namespace korvex
