#include "foundation/types/Modelo.h"

#include <charconv>

namespace korvex {

namespace {

// A whole number in decimal, as QString::number writes it, without a string of its own.
void anadirNumero(QString& r, int32_t n)
{
    char b[16];
    const auto fin = std::to_chars(b, b + sizeof b, n).ptr;
    r += QLatin1String(b, static_cast<qsizetype>(fin - b));
}

// The years part, appended to r: the same text textoAnos gives.
void anadirAnos(QString& r, int32_t anoInicio, int32_t anoFin)
{
    if (anoInicio <= 0 && anoFin < 1)
        return;
    r += QLatin1String(" [ ");
    if (anoInicio == anoFin) {
        anadirNumero(r, anoInicio);
        r += QLatin1String(" ]");
        return;
    }
    if (anoInicio >= 1)
        anadirNumero(r, anoInicio);
    else
        r += QLatin1String("...");
    r += QLatin1String(" - ");
    if (anoFin > 0)
        anadirNumero(r, anoFin);
    else
        r += QLatin1String("...");
    r += QLatin1String(" ]");
}

} // namespace

QString TModelo::textoAnos(int32_t anoInicio, int32_t anoFin)
{
    QString r;
    anadirAnos(r, anoInicio, anoFin);
    return r;
}

// Built in one buffer sized up front: the catalogue computes it for every model of a list it sorts.
QString TModelo::getNombreCompleto() const
{
    QString r;
    r.reserve(nombre_.size() + modelType_.size() + motor_.size() + 40);
    r += nombre_;
    if (!modelType_.isEmpty()) {
        r += QLatin1String(" (");
        r += modelType_;
        r += QLatin1Char(')');
    }
    anadirAnos(r, anoInicio_, anoFin_);
    if (!motor_.isEmpty()) {
        r += QLatin1String(", engine: ");
        r += motor_;
    }
    return r;
}

} // namespace korvex
