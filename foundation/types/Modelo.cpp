#include "foundation/types/Modelo.h"

namespace korvex {

QString TModelo::textoAnos(int32_t anoInicio, int32_t anoFin)
{
    if (anoInicio <= 0 && anoFin < 1)
        return QString();
    if (anoInicio == anoFin)
        return QStringLiteral(" [ %1 ]").arg(anoInicio);
    QString r = anoInicio >= 1 ? QStringLiteral(" [ %1 - ").arg(anoInicio) : QStringLiteral(" [ ... - ");
    r += anoFin > 0 ? QStringLiteral("%1 ]").arg(anoFin) : QStringLiteral("... ]");
    return r;
}

QString TModelo::getNombreCompleto() const
{
    QString r = nombre_;
    if (!modelType_.isEmpty())
        r += QStringLiteral(" (") + modelType_ + QLatin1Char(')');
    r += textoAnos(anoInicio_, anoFin_);
    if (!motor_.isEmpty())
        r += QStringLiteral(", engine: ") + motor_;
    return r;
}

} // namespace korvex
