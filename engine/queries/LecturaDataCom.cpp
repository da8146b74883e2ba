/*
 * Runs one statement through the functions held by the catalogue environment and hands its cells
 * out converted. A reader is filled with the con... calls, run with ejecutar and walked with
 * siguiente; the typed getters all go through celda, which raises EKorvex while there is no
 * result. NULL cells become 0, false or empty text, so a caller that must tell them apart asks
 * nulo first. The text-to-integer functions at the end share one parser, leerEntero.
 */
#include "engine/queries/LecturaDataCom.h"

#include "catalogue/selection/EntornoCatalogo.h"
#include "foundation/types/EKorvex.h"

#include <limits>

namespace korvex {

namespace {

TEntornoCatalogo& entorno()
{
    return TEntornoCatalogo::instancia();
}

// Parses the whole text as an integer of 32 or 64 bits. It returns false for empty text, a lone
// sign or prefix, a stray character (a trailing blank included) or a value out of range, and then
// leaves valor untouched.
bool leerEntero(const QString& texto, int bits, int64_t& valor)
{
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && texto.at(i) == u' ')
        ++i;
    bool negativo = false;
    if (i < n && (texto.at(i) == u'+' || texto.at(i) == u'-'))
        negativo = texto.at(i++) == u'-';
    int base = 10;
    if (i < n && texto.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && texto.at(i) == u'0' && (texto.at(i + 1) == u'x' || texto.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;
    // Hexadecimal may fill all the bits of the width, while decimal stops at the largest signed
    // value.
    const uint64_t maxHex = bits == 64 ? std::numeric_limits<uint64_t>::max() : 0xFFFFFFFFull;
    const uint64_t maxDec = bits == 64 ? uint64_t(std::numeric_limits<int64_t>::max()) : 2147483647ull;
    uint64_t v = 0;
    for (; i < n; ++i) {
        const char16_t u = texto.at(i).unicode();
        int d = -1;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (base == 16 && u >= 'a' && u <= 'f')
            d = u - 'a' + 10;
        else if (base == 16 && u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        if (d < 0)
            return false;
        // A negative decimal may be one larger in magnitude: "-2147483648" fits in 32 bits,
        // "2147483648" does not.
        const uint64_t limite = base == 16 ? maxHex : maxDec + (negativo ? 1 : 0);
        // Tests the overflow before multiplying, so v itself cannot wrap. With the limit
        // 2147483647 and v = 214748364, the digit 7 gives (2147483647 - 7) / 10 = 214748364 and
        // passes; the digit 8 gives 214748363 and is refused.
        if (v > (limite - uint64_t(d)) / uint64_t(base))
            return false;
        v = v * uint64_t(base) + uint64_t(d);
    }
    int64_t r;
    // The 32-bit form goes through int32_t to extend the sign, so "$FFFFFFFF" reads as -1.
    if (base == 16)
        r = bits == 64 ? int64_t(v) : int64_t(int32_t(uint32_t(v))); // hexadecimal covers all the bits
    else if (negativo && v == maxDec + 1)
        r = bits == 64 ? std::numeric_limits<int64_t>::min() : int64_t(std::numeric_limits<int32_t>::min());
    else
        r = int64_t(v);
    // The smallest value was already assigned with its sign above, so it must not be negated
    // again.
    if (negativo && !(base == 10 && v == maxDec + 1))
        r = -r;
    valor = r;
    return true;
}

} // namespace

TLecturaDataCom& TLecturaDataCom::conEntero(int32_t valor)
{
    valores_.append(QVariant(valor));
    return *this;
}

TLecturaDataCom& TLecturaDataCom::conEnteros(const QList<int32_t>& valores)
{
    for (int32_t v : valores)
        valores_.append(QVariant(v));
    return *this;
}

TLecturaDataCom& TLecturaDataCom::conTextoCifrado(const QString& valorPlano)
{
    valores_.append(QVariant(cifrar(valorPlano)));
    return *this;
}

TLecturaDataCom& TLecturaDataCom::conTextosCifrados(const QStringList& valoresPlanos)
{
    for (const QString& v : valoresPlanos)
        conTextoCifrado(v);
    return *this;
}

// Binds the language at the point of the call, so the call must come where the language
// placeholder stands in the statement.
TLecturaDataCom& TLecturaDataCom::conIdioma()
{
    return conEntero(idiomaActual());
}

QString TLecturaDataCom::cifrar(const QString& valorPlano)
{
    if (!entorno().encriptar)
        throw EKorvex("runtime queries: no database cipher configured");
    return entorno().encriptar(valorPlano);
}

int32_t TLecturaDataCom::idiomaActual()
{
    if (!entorno().idioma)
        throw EKorvex("runtime queries: no current language configured");
    return entorno().idioma();
}

TLecturaDataCom& TLecturaDataCom::ejecutar()
{
    if (!entorno().consultaReferencia)
        throw EKorvex("runtime queries: no reference database configured");
    filas_ = entorno().consultaReferencia(sql_, valores_);
    if (!filas_)
        throw EKorvex("runtime queries: the reference database gave no result");
    // Without this reset, a second run of the same reader would skip its first row.
    empezada_ = false;
    return *this;
}

bool TLecturaDataCom::siguiente()
{
    if (!filas_)
        return false;
    // The result already stands on its first row after ejecutar, so only later calls advance. This
    // lets the same method serve both a single "if" and a "while" loop.
    if (empezada_)
        filas_->next();
    empezada_ = true;
    return !filas_->eof();
}

int32_t TLecturaDataCom::filas() const
{
    return filas_ ? filas_->recordCount() : 0;
}

QVariant TLecturaDataCom::celda(int columna) const
{
    if (!filas_)
        throw EKorvex("runtime queries: no rows");
    return filas_->valor(columna);
}

bool TLecturaDataCom::nulo(int columna) const
{
    return celda(columna).isNull();
}

int32_t TLecturaDataCom::entero(int columna) const
{
    const QVariant v = celda(columna);
    if (v.isNull())
        return 0;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok)
        throw EKorvex(QStringLiteral("runtime queries: column %1 is not a whole number").arg(columna));
    return int32_t(n);
}

double TLecturaDataCom::real(int columna) const
{
    const QVariant v = celda(columna);
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw EKorvex(QStringLiteral("runtime queries: column %1 is not a number").arg(columna));
    return d;
}

bool TLecturaDataCom::booleano(int columna) const
{
    return entero(columna) != 0;
}

QString TLecturaDataCom::texto(int columna) const
{
    const QVariant v = celda(columna);
    return v.isNull() ? QString() : v.toString();
}

QString TLecturaDataCom::descifrado(int columna, bool filtro) const
{
    const QString t = texto(columna);
    // An empty or NULL cell returns before the cipher check, so it needs no configured cipher.
    if (t.isEmpty())
        return t;
    if (!entorno().desencriptar)
        throw EKorvex("runtime queries: no database cipher configured");
    return entorno().desencriptar(t, filtro);
}

QString TLecturaDataCom::marcadores(qsizetype n)
{
    QString s;
    s.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i) {
        if (i)
            s += QLatin1Char(',');
        s += QLatin1Char('?');
    }
    return s;
}

bool esEntero32(const QString& texto, int32_t& valor)
{
    int64_t v = 0;
    if (!leerEntero(texto, 32, v))
        return false;
    valor = int32_t(v);
    return true;
}

int32_t textoAEntero32(const QString& texto)
{
    int32_t v = 0;
    if (!esEntero32(texto, v))
        throw EKorvex(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    return v;
}

int64_t textoAEntero64(const QString& texto)
{
    int64_t v = 0;
    if (!leerEntero(texto, 64, v))
        throw EKorvex(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    return v;
}

} // namespace korvex
