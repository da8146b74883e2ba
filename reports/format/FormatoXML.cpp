/*
 * Turns the attribute texts of the document format into numbers, booleans and colours, and tells a
 * component's kind from its attributes. The readers report a bad text through their result instead
 * of throwing, and the boolean and colour readers fall back on the integer reader, so its range
 * and sign rules hold for them too.
 */
#include "reports/format/FormatoXML.h"

#include "foundation/utils/Unit_Utils.h"
#include "reports/format/ArbolXML.h"

#include <limits>

namespace korvex::formato {

QString valorADDINF(int n)
{
    return QStringLiteral("value%1").arg(n);
}

std::optional<int32_t> textoAEntero(const QString& texto)
{
    qsizetype i = 0;
    const qsizetype n = texto.size();
    bool negativo = false;
    if (i < n && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+'))) {
        negativo = texto[i] == QLatin1Char('-');
        ++i;
    }
    // Refuses the empty text and a sign alone.
    if (i == n)
        return std::nullopt;
    int64_t valor = 0;
    for (; i < n; ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        valor = valor * 10 + (c - u'0');
        // The bound is one above the 32-bit maximum so that "-2147483648" gets through while its
        // sign is still pending. Stopping here also keeps a long run of digits from overflowing
        // the 64-bit sum.
        if (valor > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (negativo)
        valor = -valor;
    // Without a minus sign, 2147483648 passed the loop and is refused here.
    if (valor < std::numeric_limits<int32_t>::min() || valor > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(valor);
}

std::optional<bool> textoABooleano(const QString& texto)
{
    if (texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (texto.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // The words were tried first; "0" gives false, "2" and "-1" give true, and "yes" gives no
    // value.
    if (const auto entero = textoAEntero(texto))
        return *entero != 0;
    return std::nullopt;
}

std::optional<TColor> textoAColor(const QString& texto, bool& valido)
{
    // An empty result alone is ambiguous: `valido` tells "no colour" from a text that could not be
    // read.
    valido = true;
    if (texto.isEmpty())
        return std::nullopt;
    if (texto.startsWith(QLatin1Char('$'))) {
        const QString digitos = texto.mid(1);
        bool ok = false;
        const qulonglong v = digitos.toULongLong(&ok, 16);
        // Up to eight digits: the 32-bit pattern, so "$FF000016" is the system colour it spells.
        if (ok && !digitos.isEmpty() && digitos.size() <= 8 && !digitos.startsWith(QLatin1Char('+')) &&
            !digitos.startsWith(QLatin1Char('-')))
            return TColor(uint32_t(v));
        valido = false;
        return std::nullopt;
    }
    // Decimal texts must fit a signed 32-bit integer, so the colour "$FF000016" is "-16777194" in
    // decimal, and "4278190102" is refused.
    if (const auto entero = textoAEntero(texto))
        return *entero;
    valido = false;
    return std::nullopt;
}

QColor colorDibujo(TColor color)
{
    return TUtils::aQColor(color);
}

bool esLineaOTabla(const TElementoXML& componente)
{
    return componente.tieneAtributo(kColorRelleno) || componente.tieneAtributo(kBorderr);
}

TClaseComponente claseComponente(const TElementoXML& componente, int32_t tipo)
{
    // The order matters: an element with both attributes is a line, and either attribute outranks
    // `tipo`.
    if (componente.tieneAtributo(kColorRelleno))
        return TClaseComponente::ccLinea;
    if (componente.tieneAtributo(kBorderr))
        return TClaseComponente::ccTabla;
    switch (tipo) {
    case kTipoTexto:
        return TClaseComponente::ccTexto;
    case kTipoImagen:
        return TClaseComponente::ccImagen;
    case kTipoEspaciado:
        return TClaseComponente::ccEspaciado;
    case kTipoImagenTexto:
        return TClaseComponente::ccImagenTexto;
    case kTipoImagenInteractiva:
        return TClaseComponente::ccImagenInteractiva;
    // Codes 5 and 6 also end here, because tables and lines are recognised by their attributes
    // alone.
    default:
        return TClaseComponente::ccNinguna;
    }
}

} // namespace korvex::formato
