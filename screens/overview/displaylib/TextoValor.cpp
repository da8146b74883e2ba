/*
 * Turns measurement values into display text and back. A value is converted to its display unit,
 * its separators are aligned where needed, and aplicarResolucion then cuts or rounds it. The work
 * is done largely on strings, with textoNumero and leerNumero as the matching pair between text
 * and double, so one call must use the same separator from start to end.
 */
#include "screens/overview/displaylib/TextoValor.h"

#include "foundation/units/GestionConversion.h"

#include <QLocale>

#include <cmath>

namespace korvex::displaylib {

namespace {

constexpr int kMaxMultiplicaciones = 101;

// Number of times the resolution is multiplied by ten, written back as text each time, until it reads "1"
// (at most 101: a resolution that is no power of ten keeps the whole text when cut).
int decimalesResolucion(double resolucion, QChar separador)
{
    // For 0.01 the texts run "0.01", "0.1", "1", giving 2. For 0.05 they run "0.05", "0.5", "5",
    // "50" and never reach "1", so the limit ends the loop. Going through text at each step drops
    // binary rounding noise that would spoil the comparison.
    double r = resolucion;
    int n = 0;
    while (textoNumero(r, separador) != QLatin1String("1") && n < kMaxMultiplicaciones) {
        const std::optional<double> leido = leerNumero(textoNumero(r, separador), separador);
        r = (leido ? *leido : r) * 10.0;
        ++n;
    }
    return n;
}

// Ties to the even neighbour on the grid of 10^digitos (digitos -2: two decimals).
double redondear(double valor, int digitos)
{
    // With digitos -2 the scale is 100, so 12.3456 becomes 1234.56, then 1235, then 12.35. With
    // digitos 0, 2.5 gives 2 and 3.5 gives 4 under the default rounding mode.
    const double escala = std::pow(10.0, -digitos);
    return std::nearbyint(valor * escala) / escala;
}

bool esUnidadSinId(const TUnidadPtr& u)
{
    return !u || u->getId() == 0;
}

bool mismaUnidad(const TUnidadPtr& a, const TUnidadPtr& b)
{
    // A missing unit compares as id 0, so it equals a unit whose id is 0 and does not count as a
    // conversion.
    const int32_t ia = a ? a->getId() : 0;
    const int32_t ib = b ? b->getId() : 0;
    return ia == ib;
}

QString reemplazarSeparadores(QString texto, QChar separador)
{
    // Both marks become the separator, so a text with a grouping mark, such as "1,234.5", ends up
    // with two separators and leerNumero then rejects it.
    texto.replace(QLatin1Char('.'), separador);
    texto.replace(QLatin1Char(','), separador);
    return texto;
}

// The raw value converted into the display unit; `convertido` when the unit changed.
QString convertirValor(const TMedidaDataCom& medida, const QString& valor, bool& convertido)
{
    const TUnidadPtr unidad = medida.getUnidad();
    // Target unit and text start as the measurement's own, so without a conversion manager the raw
    // value comes back and convertido is false.
    TUnidadPtr destino = unidad;
    QString texto = valor;
    if (TGestionConversionPtr g = gestionConversion())
        g->conversion(unidad, valor, destino, texto);
    convertido = !mismaUnidad(unidad, destino);
    return texto;
}

} // namespace

QChar separadorDecimal()
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

QString textoNumero(double valor, QChar separador)
{
    // Zero, including negative zero, has the fixed text "0", which the callers compare against to
    // detect that there is no resolution.
    if (valor == 0.0)
        return QStringLiteral("0");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 reads "0.3".
    QString t = QString::number(valor, 'g', 15);
    // Exponent form as the platform writes it: "1E-5", "1.5E20".
    const qsizetype e = t.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString mantisa = t.left(e);
        QString exponente = t.mid(e + 1);
        bool negativo = exponente.startsWith(QLatin1Char('-'));
        if (exponente.startsWith(QLatin1Char('+')) || negativo)
            exponente.remove(0, 1);
        // Leading zeros go but one digit stays: "1e-05" becomes "1E-5".
        while (exponente.size() > 1 && exponente.startsWith(QLatin1Char('0')))
            exponente.remove(0, 1);
        t = mantisa + QLatin1Char('E') + (negativo ? QStringLiteral("-") : QString()) + exponente;
    }
    t.replace(QLatin1Char('.'), separador);
    return t;
}

std::optional<double> leerNumero(const QString& texto, QChar separador)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Only the separator given counts as one: a "." under a comma separator makes the text no number.
    if (separador != QLatin1Char('.') && t.contains(QLatin1Char('.')))
        return std::nullopt;
    if (t.count(separador) > 1)
        return std::nullopt;
    t.replace(separador, QLatin1Char('.'));
    // "12." reads as 12, as the platform's conversion reads it.
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // This filter also stops texts that the C locale conversion would accept, such as "inf", "nan"
    // or a grouped "1,234".
    for (QChar c : t)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+') ||
              c == QLatin1Char('e') || c == QLatin1Char('E')))
            return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString aplicarResolucion(const QString& entrada, double resolucion, int32_t tratamiento, bool convertido,
                          QChar separador)
{
    QString texto = entrada;
    QString sufijo;
    // Whatever follows a colon is set aside and put back unchanged, so in "14.72:1" only "14.72"
    // is cut or rounded.
    const qsizetype dosPuntos = texto.indexOf(QLatin1Char(':'));
    if (dosPuntos >= 0) {
        sufijo = texto.mid(dosPuntos);
        texto = texto.left(dosPuntos);
    }
    // One past the separator: for "12.3456" it is 3, so left(s) is "12." and left(s + n) keeps n
    // decimals.
    const qsizetype s = texto.indexOf(separador) + 1; // 0 when there is none

    // A converted value ignores resolution and treatment and is cut after the third decimal:
    // "12.3456" becomes "12.345".
    if (convertido) {
        if (s > 0)
            texto = texto.left(s + 3);
        return texto + sufijo;
    }

    // Without a resolution, or for a text with no decimals, the value stays as it is, even under
    // the treatments that round or add a step.
    const QString res = textoNumero(resolucion, separador);
    if (res == QLatin1String("0") || s == 0)
        return texto + sufijo;

    // A text that holds the separator but is no number cannot be rounded: it is shown as no value.
    auto numero = [&](const QString& t, double& v) {
        const std::optional<double> leido = leerNumero(t, separador);
        if (!leido)
            return false;
        v = *leido;
        return true;
    };
    double v = 0.0;
    if (res == QLatin1String("1")) {
        // With a resolution of 1, "12.7" becomes "12" under treatments 1 and 3, and "13" under 2
        // and 4. They differ at "12.5", where 2 gives "12" (tie to even) and 4 still gives "13",
        // since it drops the decimals and adds one. Other treatments leave the text alone.
        switch (tratamiento) {
        case 1:
        case 3: texto = texto.left(s - 1); break;
        case 2:
            if (!numero(texto, v))
                return QString::fromLatin1(kSinValor);
            texto = textoNumero(redondear(v, 0), separador);
            break;
        case 4:
            if (!numero(texto.left(s), v))
                return QString::fromLatin1(kSinValor);
            texto = textoNumero(v + 1.0, separador);
            break;
        default: break;
        }
    } else {
        // With a resolution of 0.01, n is 2 and "12.3456" is cut to "12.34" under treatments 1 and
        // 3.
        const int n = decimalesResolucion(resolucion, separador);
        switch (tratamiento) {
        case 1:
        case 3: texto = texto.left(s + n); break;
        case 2: {
            const qsizetype posRes = res.indexOf(separador) + 1;
            // For "0.01" the separator position plus one is 2 and the length is 4, so d is -2 and
            // the value is rounded to two decimals.
            const int d = int(posRes) - int(res.size());
            if (!numero(texto, v))
                return QString::fromLatin1(kSinValor);
            texto = textoNumero(redondear(v, d), separador);
            break;
        }
        case 4:
            // Cuts first and then adds one resolution step: "12.3456" at 0.01 gives 12.34 and then
            // "12.35".
            if (!numero(texto.left(s + n), v))
                return QString::fromLatin1(kSinValor);
            texto = textoNumero(v + resolucion, separador);
            break;
        default: break;
        }
    }
    return texto + sufijo;
}

QString obtenerValorResolucion_DATA_COM(const TMedidaDataCom& medida, QChar separador)
{
    if (medida.getEsEstado())
        return medida.getValor();
    bool convertido = false;
    QString texto = convertirValor(medida, medida.getValor(), convertido);
    // Separators are aligned before the resolution is applied because aplicarResolucion searches
    // for the given separator only; a value with the other mark would look like a whole number and
    // pass unrounded.
    if (esUnidadSinId(medida.getUnidad()) && textoNumero(medida.getIdResolucion(), separador) != QLatin1String("0"))
        texto = reemplazarSeparadores(texto, separador);
    return aplicarResolucion(texto, medida.getIdResolucion(), medida.getTratamientoResolucion(), convertido,
                             separador);
}

namespace {

// Shared by the functions below, which choose the value, the treatment and whether to convert. A
// state's value is returned untouched, since it is not treated as a number.
QString textoResolucion(const TMedidaDataCom& medida, const QString& valor, bool convertir, int32_t tratamiento,
                        QChar separador)
{
    if (medida.getEsEstado())
        return valor;
    QString texto;
    bool convertido = false;
    if (convertir) {
        texto = convertirValor(medida, valor, convertido);
        if (esUnidadSinId(medida.getUnidad()) &&
            textoNumero(medida.getIdResolucion(), separador) != QLatin1String("0"))
            texto = reemplazarSeparadores(texto, separador);
    } else {
        // Without conversion, convertido stays false, so the resolution still applies to the raw
        // value.
        texto = reemplazarSeparadores(valor, separador);
    }
    return aplicarResolucion(texto, medida.getIdResolucion(), tratamiento, convertido, separador);
}

} // namespace

QString obtenerValorResolucionMedida_DATA_COM(const TMedidaDataCom& medida, const QString& valor, bool convertir,
                                              QChar separador)
{
    return textoResolucion(medida, valor, convertir, medida.getTratamientoResolucion(), separador);
}

QString obtenerValorTextoMedida_DATA_COM(const TMedidaDataCom& medida, bool convertir, QChar separador)
{
    // Passing treatment 1 forces a plain cut whatever the measurement's own treatment: 12.349 at a
    // resolution of 0.01 gives "12.34".
    return textoResolucion(medida, medida.getValor(), convertir, 1, separador);
}

QString obtenerValorMedidaActual_DATA_COM(const TMedidaDataCom& medida, bool convertir, QChar separador)
{
    return obtenerValorResolucionMedida_DATA_COM(medida, medida.getValor(), convertir, separador);
}

double convertirTextoValor(const QString& texto, QChar separador)
{
    // Blanks inside the text are removed too and either decimal mark is accepted, so "1 234,5"
    // reads as 1234.5. A text that is no number gives 0.0, which the caller cannot tell from a
    // real zero.
    QString t = texto.trimmed();
    t.remove(QLatin1Char(' '));
    t = reemplazarSeparadores(t, separador);
    const std::optional<double> v = leerNumero(t, separador);
    return v ? *v : 0.0;
}

} // namespace korvex::displaylib
