/*
 * Converts the name/value texts of the application template into typed record fields, and fields
 * back into text. The field list macro is expanded once into a table whose rows carry a setter and
 * a getter; a lookup finds the row by template name and its setter runs the conversion for that
 * field. Failed conversions surface as EKorvex, while an unknown name is only reported as false.
 */
#include "foundation/template/InforAplicacion.h"

#include "foundation/types/EKorvex.h"

#include <QStringList>

#include <limits>

namespace korvex {

namespace {

// Accepts ASCII digits only and gives -1 for anything else. Decimal callers must still reject
// results of 10 to 15 themselves.
int valorHexInforAplicacion(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

[[noreturn]] void falloConversion(const QString& nombre, const QString& valor, const char* que)
{
    // The three texts go into one arg() call, so a "%1" inside the value is not substituted again.
    // The value is cut to 64 characters to keep the message short.
    throw EKorvex(QStringLiteral("Template value of \"%1\" is not %2: \"%3\"")
                      .arg(nombre, QString::fromLatin1(que), valor.left(64)));
}

// The overload is picked by the field's C++ type, not by the unnamed conversion tag, so Entero and
// Color fields share the int32_t version.
void convertir(QString& destino, const QString& valor, const QString&, TConversionCampo)
{
    destino = valor;
}

void convertir(bool& destino, const QString& valor, const QString&, TConversionCampo)
{
    // Any other text, such as "true" or an empty one, gives false without an error.
    destino = valor == QLatin1String("1");
}

void convertir(int32_t& destino, const QString& valor, const QString& nombre, TConversionCampo)
{
    if (!convertirEnteroPlantilla(valor, destino))
        falloConversion(nombre, valor, "a whole number");
}

void convertir(QList<int32_t>& destino, const QString& valor, const QString& nombre, TConversionCampo)
{
    // Filled locally so that a bad element throws before the field changes. The split keeps empty
    // parts, so "1,,2" and an empty text are both rejected.
    QList<int32_t> lista;
    const QStringList partes = valor.split(QLatin1Char(','));
    for (const QString& parte : partes) {
        int32_t n = 0;
        if (!convertirEnteroPlantilla(parte, n))
            falloConversion(nombre, valor, "a list of whole numbers");
        lista.append(n);
    }
    destino = lista;
}

QString comoTexto(const QString& v)
{
    return v;
}
QString comoTexto(bool v)
{
    return v ? QStringLiteral("1") : QStringLiteral("0");
}
QString comoTexto(int32_t v)
{
    // Colours come out as signed decimals: $FF00000F becomes "-16777201", which reads back to the
    // same bits.
    return QString::number(v);
}
QString comoTexto(const QList<int32_t>& v)
{
    QStringList partes;
    for (int32_t n : v)
        partes.append(QString::number(n));
    return partes.join(QLatin1Char(','));
}

std::vector<TCampoInforAplicacion> construirTabla()
{
    std::vector<TCampoInforAplicacion> tabla;
// The lambdas capture nothing, which is what lets them be stored as plain function pointers.
#define KORVEX_FILA_CAMPO(campo_, tipo, conversion_, nombre)                                                 \
    tabla.push_back(TCampoInforAplicacion{#campo_, QStringLiteral(nombre), TConversionCampo::conversion_,    \
                                          [](TInforAplicacion& r, const QString& v) {                        \
                                              convertir(r.campo_, v, QStringLiteral(nombre),                 \
                                                        TConversionCampo::conversion_);                      \
                                          },                                                                 \
                                          [](const TInforAplicacion& r) { return comoTexto(r.campo_); }});
    KORVEX_CAMPOS_INFOR_APLICACION(KORVEX_FILA_CAMPO)
#undef KORVEX_FILA_CAMPO
    return tabla;
}

} // namespace

bool convertirEnteroPlantilla(const QString& texto, int32_t& resultado)
{
    qsizetype i = 0;
    const qsizetype n = texto.size();
    bool negativo = false;
    if (i < n && (texto[i] == QLatin1Char('+') || texto[i] == QLatin1Char('-'))) {
        negativo = texto[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n && texto[i] == QLatin1Char('$')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && texto[i] == QLatin1Char('0') &&
               (texto[i + 1] == QLatin1Char('x') || texto[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // Rejects an empty text, a lone sign and a prefix without digits.
    if (i >= n)
        return false;

    uint64_t valor = 0;
    // A negative decimal may reach 2147483648, one more than a positive one, so the lowest int32_t
    // can be read.
    const uint64_t limite = hex ? std::numeric_limits<uint32_t>::max()
                                : (negativo ? uint64_t(std::numeric_limits<int32_t>::max()) + 1
                                            : uint64_t(std::numeric_limits<int32_t>::max()));
    for (; i < n; ++i) {
        int d = valorHexInforAplicacion(texto[i]);
        if (d < 0 || (!hex && d > 9))
            return false;
        valor = valor * (hex ? 16 : 10) + uint64_t(d);
        // Checking after each digit keeps the 64-bit accumulator from overflowing, however long
        // the text is.
        if (valor > limite)
            return false;
    }
    // Hexadecimal texts carry the 32-bit pattern; decimal ones the value itself.
    const uint32_t bits = uint32_t(valor);
    // Negating as unsigned avoids signed overflow: "-2147483648" keeps the pattern 0x80000000, and
    // "-$1" gives 0xFFFFFFFF, that is -1.
    const uint32_t conSigno = negativo ? uint32_t(0) - bits : bits;
    resultado = static_cast<int32_t>(conSigno);
    return true;
}

int32_t enteroPlantilla(const QString& texto, const QString& contexto)
{
    int32_t n = 0;
    if (!convertirEnteroPlantilla(texto, n))
        throw EKorvex(QStringLiteral("Template element \"%1\" is not a whole number: \"%2\"")
                          .arg(contexto, texto.left(64)));
    return n;
}

const std::vector<TCampoInforAplicacion>& camposInforAplicacion()
{
    // Built on the first call and constant afterwards, so row pointers handed out by the lookup
    // stay valid.
    static const std::vector<TCampoInforAplicacion> tabla = construirTabla();
    return tabla;
}

const TCampoInforAplicacion* buscarCampoInforAplicacion(const QString& nombrePlantilla)
{
    for (const TCampoInforAplicacion& fila : camposInforAplicacion())
        if (fila.nombrePlantilla == nombrePlantilla)
            return &fila;
    return nullptr;
}

bool asignarCampoInforAplicacion(TInforAplicacion& registro, const QString& nombrePlantilla,
                                 const QString& valor)
{
    const TCampoInforAplicacion* fila = buscarCampoInforAplicacion(nombrePlantilla);
    if (!fila)
        return false;
    fila->asignar(registro, valor);
    return true;
}

} // namespace korvex
