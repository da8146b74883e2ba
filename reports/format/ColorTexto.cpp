/*
 * Reads a colour text strictly: a prefix chooses the base, and whatever is not exactly one 32-bit
 * number throws.
 */
#include "reports/format/ColorTexto.h"

#include "foundation/types/EKorvex.h"

namespace korvex {

std::optional<TColor> leerColorTexto(const QString& texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    const QString t = texto.trimmed();
    bool ok = false;
    qint64 valor = 0;
    if (t.startsWith(QLatin1Char('$')))
        valor = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        valor = t.mid(2).toLongLong(&ok, 16);
    else
        valor = t.toLongLong(&ok, 10);
    // Decimal texts are signed 32-bit values; hexadecimal ones may fill all 32 bits.
    if (!ok || t != texto || valor < INT32_MIN || valor > qint64(UINT32_MAX))
        throw EKorvex(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    // The cast keeps the 32-bit pattern, so "-1" and "$FFFFFFFF" give the same colour.
    return TColor(uint32_t(valor));
}

} // namespace korvex
