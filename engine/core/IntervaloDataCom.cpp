// Interval texts of the states and exceptions of a measurement: items joined by "+", each a closed
// interval "[low,high]" or a single number, numbers written with "." as the decimal point.
#include "engine/core/Unit_GestionDATA_COM.h"

#include <cmath>
#include <optional>

namespace korvex {

namespace {

// A number written with "." as the decimal point, read the same whatever the locale; blanks around it
// are allowed, infinities and NaN are not numbers.
std::optional<double> numero(const QString& texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

bool TGestionDATA_COM::valorEnIntervalo(const QString& intervalo, const QString& valor)
{
    const std::optional<double> v = numero(valor);
    if (!v)
        return false;
    const qsizetype n = intervalo.size();
    qsizetype p = 0;
    // Reads "low,high]" from p; false when the text ends before the item does.
    const auto leerIntervalo = [&](bool& dentro) {
        const qsizetype coma = intervalo.indexOf(QLatin1Char(','), p);
        if (coma < 0)
            return false;
        const qsizetype cierre = intervalo.indexOf(QLatin1Char(']'), coma + 1);
        if (cierre < 0)
            return false;
        const std::optional<double> bajo = numero(intervalo.mid(p, coma - p));
        const std::optional<double> alto = numero(intervalo.mid(coma + 1, cierre - coma - 1));
        p = cierre + 1;
        dentro = bajo && alto && *bajo <= *v && *v <= *alto;
        return true;
    };
    // Reads a single number from p up to the first of `fin` (or the end).
    const auto leerNumero = [&](const QString& fin) {
        qsizetype q = p;
        while (q < n && !fin.contains(intervalo[q]))
            ++q;
        const std::optional<double> x = numero(intervalo.mid(p, q - p));
        p = q;
        return x && *x == *v;
    };
    while (p < n) {
        const QChar c = intervalo[p];
        bool dentro = false;
        if (c == QLatin1Char('[')) {
            ++p;
            if (!leerIntervalo(dentro))
                return false;
        } else if (c == QLatin1Char('+') && p + 1 < n && intervalo[p + 1] == QLatin1Char('[')) {
            p += 2;
            if (!leerIntervalo(dentro))
                return false;
        } else if (c == QLatin1Char('+')) {
            ++p;
            dentro = leerNumero(QStringLiteral("+"));
        } else {
            dentro = leerNumero(QStringLiteral("+["));
        }
        if (dentro)
            return true;
    }
    return false;
}

} // namespace korvex
