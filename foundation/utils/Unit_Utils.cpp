/*
 * Evaluates postfix formulas, converts between text and numbers, and offers text, file, process,
 * picture and colour helpers that share no stored state. A formula is split into tokens and run on
 * a stack of texts, so intermediate results pass through realATexto and textoAReal and both must
 * agree on the decimal separator of the default locale. The anonymous readers leerReal and
 * leerEntero report failure with false; the public conversions built on them turn that into
 * EKorvex. File copies and program runs process messages while they wait, so other handlers may
 * run before they return.
 */
#include "foundation/utils/Unit_Utils.h"

#include "foundation/types/EKorvex.h"
#include "foundation/utils/InterfazWidgets.h"
#include "foundation/utils/MessagePump.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSaveFile>
#include <QStack>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <malloc.h>

namespace korvex {
namespace {

// With red in the low byte, shifts of 0, 8 and 16 give red, green and blue: 0xD77800 shifted by 8
// gives 0x78.
int canal(TColor c, int desplazamiento)
{
    return (uint32_t(c) >> desplazamiento) & 0xFF;
}

// Clamping comes before packing, because a channel above 255 or below 0 would spill into its
// neighbours. A mix with a weight outside 0 to 1 can produce such values.
TColor rgb(int r, int g, int b)
{
    auto limitar = [](int v) { return std::clamp(v, 0, 255); };
    return TColor(uint32_t(limitar(r)) | (uint32_t(limitar(g)) << 8) | (uint32_t(limitar(b)) << 16));
}

// Default values of the system colours (index = low byte of a negative colour), as $00BBGGRR.
constexpr uint32_t kColoresSistema[] = {
    0xC8C8C8, // scroll bar
    0x000000, // background
    0xD1B499, // active caption
    0xDBCDBF, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xFCF7F4, // inactive border
    0xABABAB, // application workspace
    0xD77800, // highlight
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // gray text
    0x000000, // button text
    0x000000, // inactive caption text
    0xFFFFFF, // button highlight
    0x696969, // 3D dark shadow
    0xE3E3E3, // 3D light
    0x000000, // info text
    0xE1FFFF, // info background
    0x000000, // (unused)
    0xCC6600, // hot light
    0xEAD1B9, // gradient active caption
    0xF2E4D7, // gradient inactive caption
    0xD77800, // menu highlight
    0xF0F0F0, // menu bar
};


// Asks the default locale at each call, so a change made with QLocale::setDefault takes effect at
// once. One character is returned, since the readers compare the separator with a single QChar.
QChar separadorDecimal()
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QChar(u'.') : s.at(0);
}

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Starts an operand in a formula: a digit, a comma or X.
bool iniciaOperando(QChar c)
{
    return esDigito(c) || c == u',' || c == u'X';
}

// Trims characters up to the blank (control characters included) from both ends.
QString recortarUtils(const QString& t)
{
    qsizetype i = 0, j = t.size();
    while (i < j && t.at(i).unicode() <= u' ')
        ++i;
    while (j > i && t.at(j - 1).unicode() <= u' ')
        --j;
    return t.mid(i, j - i);
}

// Reads a number written with the decimal separator sep: blanks around it, an optional sign, digits
// with at most one separator, an optional exponent. Nothing else.
bool leerReal(const QString& texto, QChar sep, double& valor)
{
    const QString t = recortarUtils(texto);
    QByteArray c;
    c.reserve(t.size());
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t.at(i) == u'+' || t.at(i) == u'-'))
        c += static_cast<char>(t.at(i++).unicode());
    int digitos = 0;
    while (i < n && esDigito(t.at(i))) {
        c += static_cast<char>(t.at(i++).unicode());
        ++digitos;
    }
    if (i < n && t.at(i) == sep) {
        c += '.';
        ++i;
        while (i < n && esDigito(t.at(i))) {
            c += static_cast<char>(t.at(i++).unicode());
            ++digitos;
        }
    }
    // Digits on either side of the separator count together, so a sign or a separator alone ends
    // here.
    if (digitos == 0)
        return false;
    if (i < n && (t.at(i) == u'E' || t.at(i) == u'e')) {
        c += 'e';
        ++i;
        if (i < n && (t.at(i) == u'+' || t.at(i) == u'-'))
            c += static_cast<char>(t.at(i++).unicode());
        int exp = 0;
        while (i < n && esDigito(t.at(i))) {
            c += static_cast<char>(t.at(i++).unicode());
            ++exp;
        }
        // An exponent mark needs at least one digit after it: 1E and 1E+ are refused.
        if (exp == 0)
            return false;
    }
    // Anything left over refuses the whole text, for instance a second separator or a unit after
    // the number.
    if (i != n)
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(QString::fromLatin1(c), &ok);
    // A value beyond the range of a double, such as 1E999, is refused instead of being passed on
    // as infinity.
    if (!ok || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

[[noreturn]] void errorConversion(const QString& texto)
{
    throw EKorvex(QStringLiteral("'%1' is not a valid floating point value").arg(texto));
}

// The text of a token with "." and "," read as decimal separators (the rules of esNumeroReal).
bool leerRealFlexible(const QString& texto, double& valor)
{
    QString t = recortarUtils(texto);
    t.remove(u' ');
    const QChar sep = separadorDecimal();
    t.replace(u'.', sep);
    t.replace(u',', sep);
    return leerReal(t, sep, valor);
}

// Leading spaces are skipped but trailing ones are refused. The digits are gathered as an unsigned
// magnitude and the sign is applied last; valor stays untouched on failure.
bool leerEntero(const QString& texto, int32_t& valor)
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
    // A sign or a hexadecimal prefix without digits ends here, as does an empty text.
    if (i >= n)
        return false;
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
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        // Testing after each digit keeps v within 32 bits before the next multiplication, so the
        // 64-bit sum cannot wrap however long the text is.
        if (v > 0xFFFFFFFFull)
            return false;
    }
    int64_t r;
    if (base == 16) {
        // The bit pattern is taken as signed: $FFFFFFFF gives -1 and $7FFFFFFF gives 2147483647.
        r = static_cast<int32_t>(static_cast<uint32_t>(v)); // hexadecimal covers the 32 bits
    } else {
        // The negative side reaches one further, so -2147483648 is accepted while 2147483648 is
        // refused.
        if (v > (negativo ? 2147483648ull : 2147483647ull))
            return false;
        r = static_cast<int64_t>(v);
    }
    if (negativo)
        r = -r;
    // Needed for a signed hexadecimal value: -$80000000 becomes +2147483648 after the negation,
    // which does not fit.
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return false;
    valor = static_cast<int32_t>(r);
    return true;
}

// Returns -1 for a character that is not a hexadecimal digit; hexAStream relies on that to detect
// bad input.
int valorHexUtils(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

// --- Formulas -------------------------------------------------------------------------------------

QString TUtils::realATexto(double valor)
{
    if (std::isnan(valor))
        return QStringLiteral("NAN");
    if (std::isinf(valor))
        return valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero also compares equal to 0, so it is written without a sign.
    if (valor == 0)
        return QStringLiteral("0");
    // 15 significant digits, then the shortest form of them.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", valor);
    const QString e = QString::fromLatin1(buf);
    const qsizetype posE = e.indexOf(u'e');
    const bool negativo = e.startsWith(u'-');
    QString digitos = e.left(posE).remove(u'-').remove(u'.');
    const int exp = e.mid(posE + 1).toInt();
    // Trailing zeros carry no information here because the exponent is kept apart; one digit must
    // remain.
    while (digitos.size() > 1 && digitos.endsWith(u'0'))
        digitos.chop(1);
    const QChar sep = separadorDecimal();
    QString r;
    // With digits 12345, an exponent of 3 puts four digits before the separator and leaves 5 after
    // it.
    if (exp < 15 && exp >= -4) {
        if (exp >= 0) {
            QString entera = digitos.left(exp + 1);
            // Restores integer zeros removed above: digits 12 with exponent 3 become 1200.
            while (entera.size() < exp + 1)
                entera += u'0';
            const QString fraccion = digitos.mid(exp + 1);
            r = fraccion.isEmpty() ? entera : entera + sep + fraccion;
        } else {
            // Digits 12 with exponent -4 get three zeros after the separator, giving 0.00012 where
            // the separator is a point.
            r = QStringLiteral("0") + sep + QString(-exp - 1, u'0') + digitos;
        }
    } else {
        r = digitos.left(1);
        if (digitos.size() > 1)
            r += sep + digitos.mid(1);
        r += u'E' + QString::number(exp);
    }
    return negativo ? u'-' + r : r;
}

double TUtils::textoAReal(const QString& texto)
{
    double v = 0;
    if (!leerReal(texto, separadorDecimal(), v))
        errorConversion(texto);
    return v;
}

// The value is inserted as text, so the formula sees it with at most 15 significant digits. With
// 100, X$1.8$*32$+ becomes 100$1.8$*32$+, then 180 and finally 212. Only a capital X is replaced.
// NaN or infinity put in place of X leads to EKorvex, as their letters are no operators.
double TUtils::evaluarFormula(const QString& formula, double valor)
{
    QString f = formula;
    f.replace(u'X', realATexto(valor));
    return evaluarPostfija(f);
}

// Splits without judging: a character that is neither an operand nor "$" becomes a token of its
// own, and evaluarPostfija decides whether it is an operator. X$1.8$*32$+ gives X, 1.8, *, 32 and
// +.
QStringList TUtils::separarTokens(const QString& formula)
{
    QStringList tokens;
    QString pendiente;
    auto cerrarPendiente = [&] {
        if (!pendiente.isEmpty())
            tokens << std::exchange(pendiente, QString());
    };
    const qsizetype n = formula.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = formula.at(i);
        // A plus or minus directly before an operand is read as its sign: 5$3$-2$* gives 5, 3, -2
        // and *. Writing 5$3$-$2$* keeps the minus as an operator. The bound on i excludes a sign
        // with just one character after it.
        const bool signo =
            (c == u'+' || c == u'-') && i + 1 < n && iniciaOperando(formula.at(i + 1)) && i < n - 2;
        if (signo || iniciaOperando(c)) {
            // An operand (signed or not) runs to the next "$"; without one, to the end of the text.
            cerrarPendiente();
            qsizetype j = i;
            while (j < n && formula.at(j) != u'$')
                ++j;
            pendiente = formula.mid(i, j - i);
            cerrarPendiente();
            // Steps over the closing "$"; when the operand ran to the end, i passes n and the loop
            // stops.
            i = j + 1;
        } else if (c == u'$') {
            cerrarPendiente();
            ++i;
        } else {
            cerrarPendiente();
            tokens << QString(c);
            ++i;
        }
    }
    cerrarPendiente();
    return tokens;
}

bool TUtils::esOperador(QChar c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/';
}

bool TUtils::esNumeroReal(const QString& texto)
{
    double v;
    return leerRealFlexible(texto, v);
}

// The first two tests look at the shape alone, so 1A counts as an operand and fails later, when
// its value is read. Signed numbers are recognised by the last test.
bool TUtils::esOperando(const QString& token)
{
    if (token.contains(u'X'))
        return true;
    if (!token.isEmpty() && (esDigito(token.at(0)) || token.at(0) == u','))
        return true;
    return esNumeroReal(QString(token).remove(u'$'));
}

// Not the plain opposite of esNumeroNoNegativo: for a token that is not a number both answer
// false.
bool TUtils::esNumeroNegativo(const QString& token)
{
    double v;
    return leerRealFlexible(QString(token).remove(u'$'), v) && v < 0;
}

bool TUtils::esNumeroNoNegativo(const QString& token)
{
    double v;
    return leerRealFlexible(QString(token).remove(u'$'), v) && v >= 0;
}

// Operands are pushed and operators replace their operands with the result, kept as text. Each
// result is therefore rounded to 15 significant digits before its next use, which affects the last
// digits of long calculations.
double TUtils::evaluarPostfija(const QString& formula)
{
    const QChar sep = separadorDecimal();
    auto leerOperando = [sep](QString t) {
        t.replace(u',', sep);
        t.replace(u'.', sep);
        return textoAReal(t);
    };
    QStack<QString> pila;
    for (const QString& token : separarTokens(formula)) {
        if (esOperando(token)) {
            pila.push(token);
            continue;
        }
        if (token.size() != 1 || !esOperador(token.at(0)))
            throw EKorvex(QStringLiteral("formula \"%1\": '%2' is not an operator").arg(formula, token));
        const QChar op = token.at(0);
        double r = 0;
        // With a single entry on the stack, minus negates it and plus leaves it as it is: 5$-
        // gives -5.
        if ((op == u'-' || op == u'+') && pila.size() == 1) {
            r = textoAReal(pila.pop());
            if (op == u'-')
                r = -r;
        } else {
            if (pila.size() < 2)
                throw EKorvex(
                    QStringLiteral("formula \"%1\": operator '%2' lacks an operand").arg(formula, token));
            // The right operand was pushed last, so it is popped first; swapping these two lines
            // would turn 7$2$- from 5 into -5.
            const double b = leerOperando(pila.pop());
            const double a = leerOperando(pila.pop());
            if (op == u'+')
                r = a + b;
            else if (op == u'-')
                r = a - b;
            else if (op == u'*')
                r = a * b;
            else {
                if (b == 0)
                    throw EKorvex(QStringLiteral("formula \"%1\": division by zero").arg(formula));
                r = a / b;
            }
            // Must precede the push: realATexto would write infinity as INF, and the error would
            // surface later as a number that cannot be read.
            if (!std::isfinite(r))
                throw EKorvex(QStringLiteral("formula \"%1\": floating point overflow").arg(formula));
        }
        pila.push(realATexto(r));
    }
    // A formula without tokens leaves nothing to read and raises the conversion error with an
    // empty text.
    if (pila.isEmpty())
        errorConversion(QString());
    return textoAReal(pila.top());
}

// --- Texts and numbers -----------------------------------------------------------------------------

QString TUtils::reemplazarTexto(const QString& texto, const QString& buscado, const QString& reemplazo)
{
    // QString::replace would insert the replacement around each character when the searched text
    // is empty, so the text is returned unchanged.
    if (buscado.isEmpty())
        return texto;
    return QString(texto).replace(buscado, reemplazo, Qt::CaseSensitive);
}

QString TUtils::reemplazarTextoW(const QString& texto, const QString& buscado, const QString& reemplazo)
{
    return reemplazarTexto(texto, buscado, reemplazo);
}

// An empty searched text is found in any text, as QString::contains defines it.
bool TUtils::contieneTexto(const QString& texto, const QString& buscado)
{
    return texto.contains(buscado, Qt::CaseSensitive);
}

QString TUtils::mayusculas(const QString& texto)
{
    QString r(texto.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(r.data());
    const char16_t* o = reinterpret_cast<const char16_t*>(texto.constData());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = o[i];
        // One character outside ASCII discards the partial copy and hands the whole text to Qt,
        // whose result can differ in length: ß becomes SS.
        if (c >= 0x80)
            return texto.toUpper();
        d[i] = c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
    }
    return r;
}

bool TUtils::esAscii(QStringView texto)
{
    for (const QChar c : texto)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Both texts must be ASCII and buscado in upper case, which is not checked here. j1 and j2 hold
// the next place of the first letter in upper and lower case, and the nearer one is tried first.
// Searching NAN in Banana starts at the n in position 2 and matches there.
bool TUtils::contieneMayusculasAscii(QStringView texto, QStringView buscado)
{
    const qsizetype n = texto.size(), m = buscado.size();
    if (m == 0)
        return true;
    // The places of the first letter, in either case, come from Qt's character search; the rest of the
    // text is compared there letter by letter.
    const char16_t b0 = buscado[0].unicode();
    const bool letra = b0 >= u'A' && b0 <= u'Z';
    const QChar mayuscula0(b0), minuscula0(letra ? char16_t(b0 + (u'a' - u'A')) : b0);
    qsizetype j1 = texto.indexOf(mayuscula0);
    qsizetype j2 = letra ? texto.indexOf(minuscula0) : -1;
    while (j1 >= 0 || j2 >= 0) {
        const bool primero = j2 < 0 || (j1 >= 0 && j1 < j2);
        const qsizetype j = primero ? j1 : j2;
        // j is the nearer of the two candidates, so if the text is too short from here, it is too
        // short for the remaining ones as well.
        if (j + m > n)
            return false;
        qsizetype k = 1;
        for (; k < m; ++k) {
            const char16_t c = texto[j + k].unicode();
            if ((c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c) != buscado[k].unicode())
                break;
        }
        if (k == m)
            return true;
        // Only the candidate just tried moves on; the other still marks a place that has not been
        // compared.
        if (primero)
            j1 = texto.indexOf(mayuscula0, j + 1);
        else
            j2 = texto.indexOf(minuscula0, j + 1);
    }
    return false;
}

QString TUtils::escaparXML(const QString& texto)
{
    QString r = recortarUtils(texto);
    // The ampersand must go first: done later, it would escape the entities made by the other
    // lines, turning &lt; into &amp;lt;.
    r.replace(u'&', QStringLiteral("&amp;"));
    r.replace(u'<', QStringLiteral("&lt;"));
    r.replace(u'>', QStringLiteral("&gt;"));
    r.replace(u'"', QStringLiteral("&quot;"));
    r.replace(u'\'', QStringLiteral("&apos;"));
    return r;
}

// Each character listed is replaced separately, so two in a row give two replacements, and an
// empty reemplazo simply drops them. With "-", Orden 1/2 becomes Orden 1-2.
QString TUtils::limpiarNombreFichero(const QString& texto, const QString& reemplazo)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        switch (c.unicode()) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            r += reemplazo;
            break;
        default:
            r += c;
        }
    }
    return r;
}

// Handles the capitals listed, as single precomposed characters. Lower-case accented letters and Ü
// stay as they are, so mixed text has to be put in upper case first.
QString TUtils::quitarAcentos(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r) {
        switch (c.unicode()) {
        case u'Á':
            c = u'A';
            break;
        case u'É':
            c = u'E';
            break;
        case u'Í':
            c = u'I';
            break;
        case u'Ó':
            c = u'O';
            break;
        case u'Ú':
            c = u'U';
            break;
        case u'Ñ':
            c = u'N';
            break;
        default:
            break;
        }
    }
    return r;
}

bool TUtils::esEntero(const QString& texto)
{
    int32_t v;
    return leerEntero(texto, v);
}

// Shares leerEntero with esEntero, so a text that esEntero accepts does not raise here.
int32_t TUtils::textoAEntero(const QString& texto)
{
    int32_t v = 0;
    if (!leerEntero(texto, v))
        throw EKorvex(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    return v;
}

// With ";" as delimiter, "1; 2 3" gives 1, 2 and 3. Empty parts are kept while splitting and then
// fail as integers, so "1;;2" and "1;2;" raise EKorvex, whereas an empty text gives an empty
// vector.
std::vector<int32_t> TUtils::textoAArrayEnteros(QChar delimitador, const QString& texto)
{
    // Delimited text: blanks and control characters around parts are skipped and also separate parts;
    // a part may be quoted ("" inside quotes is one quote); a delimiter at the very end adds an empty part.
    // As in the original, the text ends at its first NUL character (a NUL inside a part would
    // otherwise stop the scan without moving on).
    QStringList partes;
    const qsizetype nul = texto.indexOf(QChar(u'\0'));
    const qsizetype n = nul < 0 ? texto.size() : nul;
    auto blanco = [&](qsizetype i) {
        return i < n && texto.at(i).unicode() >= 1 && texto.at(i).unicode() <= u' ';
    };
    qsizetype i = 0;
    while (blanco(i))
        ++i;
    while (i < n) {
        QString parte;
        if (texto.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (texto.at(i) == u'"') {
                    ++i;
                    // A second quote right after the first stands for a quote character; any other
                    // character means the part has ended.
                    if (i < n && texto.at(i) == u'"') {
                        parte += u'"';
                        ++i;
                    } else {
                        break;
                    }
                } else {
                    parte += texto.at(i++);
                }
            }
        } else {
            const qsizetype inicio = i;
            while (i < n && texto.at(i).unicode() > u' ' && texto.at(i) != delimitador)
                ++i;
            parte = texto.mid(inicio, i - inicio);
        }
        partes << parte;
        while (blanco(i))
            ++i;
        if (i < n && texto.at(i) == delimitador) {
            if (i + 1 == n)
                partes << QString();
            // Steps over the delimiter at least once, then over the blanks behind it. Without that
            // first step the loop would stay on the same delimiter.
            do
                ++i;
            while (blanco(i));
        }
    }
    std::vector<int32_t> r;
    r.reserve(static_cast<size_t>(partes.size()));
    for (const QString& p : partes)
        r.push_back(textoAEntero(p));
    return r;
}

// The count rises once for each stretch of text together with the break that ends it. An empty
// text has 0 lines, "a" has 1, and "a", CR LF, "b", LF has 2.
int32_t TUtils::numeroLineas(const QString& texto)
{
    int32_t lineas = 0;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && texto.at(i) != u'\r' && texto.at(i) != u'\n')
            ++i;
        ++lineas;
        // CR is tested before LF so that a CR LF pair is consumed as one break.
        if (i < n && texto.at(i) == u'\r')
            ++i;
        if (i < n && texto.at(i) == u'\n')
            ++i;
    }
    return lineas;
}

bool TUtils::esSaltoLinea(const QString& texto)
{
    return texto == QLatin1String("\r\n");
}

// Splits off the whole hours, rounds the smallest unit shown and carries upwards. Without seconds,
// 1.999 hours leave 59.94 minutes, which round to 60 and carry, giving 02.00 rather than 01.60. A
// separador other than 0 gives a colon.
QString TUtils::formatearHoras(double horas, bool conSegundos, int32_t separador)
{
    int64_t h = static_cast<int64_t>(std::trunc(horas));
    const double fraccion = horas - static_cast<double>(h);
    int64_t m = 0;
    int64_t s = 0;
    if (!conSegundos) {
        m = static_cast<int64_t>(std::nearbyint(fraccion * 60));
    } else {
        const double minutos = fraccion * 60;
        m = static_cast<int64_t>(std::trunc(minutos));
        s = static_cast<int64_t>(std::nearbyint((minutos - static_cast<double>(m)) * 60));
    }
    // Seconds carry before minutes, because a full minute gained here may complete an hour:
    // 1.99999 hours become 1, 59 and 60, then 02:00:00.
    if (s >= 60) {
        m += s / 60;
        s %= 60;
    }
    if (m >= 60) {
        h += m / 60;
        m %= 60;
    }
    const QString sep = separador == 0 ? QStringLiteral(".") : QStringLiteral(":");
    // Two is a minimum width, so 100 hours keep their three digits.
    auto dos = [](int64_t v) { return QString::asprintf("%.2lld", static_cast<long long>(v)); };
    QString r = dos(h) + sep + dos(m);
    if (conSegundos)
        r += sep + dos(s);
    return r;
}

QByteArray TUtils::hexAStream(const QString& texto)
{
    // Checked first, so that the loop always finds a complete pair. An empty text passes and gives
    // an empty array; "0AFF" gives the bytes 0x0A and 0xFF.
    if (texto.size() % 2 != 0)
        throw EKorvex(QStringLiteral("hexadecimal text of odd length (%1 digits)").arg(texto.size()));
    QByteArray r;
    r.reserve(texto.size() / 2);
    for (qsizetype i = 0; i + 1 < texto.size(); i += 2) {
        const int hi = valorHexUtils(texto.at(i));
        const int lo = valorHexUtils(texto.at(i + 1));
        if (hi < 0 || lo < 0)
            throw EKorvex(QStringLiteral("'%1' is not a valid integer value").arg(texto.mid(i, 2)));
        r += static_cast<char>(hi * 16 + lo);
    }
    return r;
}

// --- Streams, files and processes -----------------------------------------------------------------

QString TUtils::streamABase64(const QByteArray& stream)
{
    return QString::fromLatin1(stream.toBase64());
}

// Programs carry no version resource here. The version of a file is read, in this order, from
// "<file>.version" beside it (first line "major.minor.release.build", optional second line the
// description) or from the numbers after ".so." in the name the file resolves to
// (libX.so -> libX.so.1.2.3 gives 1.2.3.0).
QString TUtils::versionFichero(const QString& fichero)
{
    // Normalises one to four numbers to exactly four: 1.2 becomes 1.2.0.0. An empty part, a
    // non-number or a value above 65535 rejects the whole version with an empty text.
    auto cuatro = [](const QStringList& partes) -> QString {
        if (partes.isEmpty() || partes.size() > 4)
            return QString();
        QStringList r;
        for (const QString& p : partes) {
            bool ok = false;
            const uint v = p.toUInt(&ok, 10);
            if (!ok || p.isEmpty() || v > 65535)
                return QString();
            r << QString::number(v);
        }
        while (r.size() < 4)
            r << QStringLiteral("0");
        return r.join(u'.');
    };
    const QFileInfo info(fichero);
    if (!info.exists())
        return QString();
    QFile lateral(fichero + QStringLiteral(".version"));
    if (lateral.open(QIODevice::ReadOnly)) {
        // Reading is capped at 4096 bytes, so a large file beside the program is not loaded whole.
        // The lines are trimmed later, which also removes the CR of CR LF endings.
        const QStringList lineas = QString::fromUtf8(lateral.read(4096)).split(u'\n');
        const QString version = cuatro(lineas.value(0).trimmed().split(u'.'));
        // An unusable first line is no error: the search goes on with the file name.
        if (!version.isEmpty()) {
            const QString descripcion = lineas.value(1).trimmed();
            return descripcion.isEmpty() ? version : version + u' ' + descripcion;
        }
    }
    const QString nombre = QFileInfo(info.canonicalFilePath()).fileName();
    const qsizetype so = nombre.indexOf(QStringLiteral(".so."));
    if (so >= 0)
        return cuatro(nombre.mid(so + 4).split(u'.'));
    return QString();
}

// ---- Images

TTipoImagen TUtils::tipoImagenStream(const QByteArray& stream)
{
    return tipoImagenDatos(stream);
}

// The stream is emptied after loading, so an exception from cargar leaves that step undone. The
// same order holds in the two functions below.
QImage TUtils::streamABitmap(QByteArray& stream, bool liberar)
{
    TPicture picture;
    picture.cargar(stream, false);
    if (liberar)
        stream.clear();
    return picture.getBitmap();
}

void TUtils::streamAPicture(QByteArray& stream, TPicture& picture, bool liberar)
{
    picture.cargar(stream, false);
    if (liberar)
        stream.clear();
}

// The caller shares ownership of the new picture; if loading raises, the picture is released with
// the local pointer.
TPicturePtr TUtils::streamANuevaPicture(QByteArray& stream, bool liberar)
{
    auto picture = std::make_shared<TPicture>();
    picture->cargar(stream, true);
    if (liberar)
        stream.clear();
    return picture;
}

QString TUtils::bitmapARTF(const QImage& bitmap)
{
    if (bitmap.isNull())
        return QString();
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    constexpr int kCabeceraArchivo = 14; // the file header precedes the device-independent bitmap
    // A failed save, or output no longer than the file header, gives an empty text, the same
    // answer as for a null image.
    if (!bitmap.save(&buffer, "BMP") || bmp.size() <= kCabeceraArchivo)
        return QString();
    return QStringLiteral("{\\pict\\dibitmap ") +
           QString::fromLatin1(bmp.mid(kCabeceraArchivo).toHex().toUpper()) + QStringLiteral(" BITMAPF}");
}

// ---- Colours

TColor TUtils::colorARGB(TColor color)
{
    if (color >= 0)
        return color;
    const uint32_t indice = uint32_t(color) & 0xFF;
    if (indice < std::size(kColoresSistema))
        return TColor(kColoresSistema[indice]);
    return 0;
}

// System colours are resolved first, because the channels of a negative value are no real colour.
// 0xD77800 gives red 0, green 0x78 and blue 0xD7.
QColor TUtils::aQColor(TColor color)
{
    const TColor c = colorARGB(color);
    return QColor(canal(c, 0), canal(c, 8), canal(c, 16));
}

TColor TUtils::mezclarColores(TColor color1, TColor color2, double f)
{
    const TColor c1 = colorARGB(color1);
    const TColor c2 = colorARGB(color2);
    auto mezcla = [&](int d) { return int(std::nearbyint(canal(c2, d) * f + canal(c1, d) * (1.0 - f))); };
    return rgb(mezcla(0), mezcla(8), mezcla(16));
}

bool TUtils::copiarFicheroConProgreso(const QString& origen, const QString& destino, QObject* barra)
{
    constexpr qint64 kBloque = 8194;
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes to a temporary file and replaces the destination on commit, so the early
    // returns below leave an existing destination as it was.
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly))
        return false;
    const qint64 tamano = entrada.size();
    // The bar counts bytes; a file beyond its range counts in KiB.
    const int escala = tamano > std::numeric_limits<int>::max() ? 1024 : 1;
    // The bar is driven through its slots, so that this code needs no widgets.
    if (barra) {
        QMetaObject::invokeMethod(barra, "setRange", Qt::DirectConnection, Q_ARG(int, 0),
                                  Q_ARG(int, static_cast<int>(tamano / escala)));
        QMetaObject::invokeMethod(barra, "setValue", Qt::DirectConnection, Q_ARG(int, 0));
    }
    qint64 copiado = 0;
    QByteArray bloque;
    while (!(bloque = entrada.read(kBloque)).isEmpty()) {
        if (salida.write(bloque) != bloque.size())
            return false;
        copiado += bloque.size();
        if (barra)
            QMetaObject::invokeMethod(barra, "setValue", Qt::DirectConnection,
                                      Q_ARG(int, static_cast<int>(copiado / escala)));
        // Handlers run here between blocks, so the object behind barra must stay alive until the
        // copy returns.
        MessagePump::procesarMensajes();
    }
    // An empty block means either the end of the file or a read error; this check keeps a partial
    // copy from being committed.
    if (entrada.error() != QFileDevice::NoError)
        return false;
    return salida.commit();
}

int32_t TUtils::ejecutarYEsperar(const QString& programa, const QStringList& argumentos, int32_t mostrar,
                                 int32_t limiteSegundos)
{
    Q_UNUSED(mostrar);
    QProcess proceso;
    proceso.setProgram(programa);
    proceso.setArguments(argumentos);
    proceso.setWorkingDirectory(QDir::currentPath());
    // The program's output goes straight to this process's own output channels, so it is not
    // buffered here.
    proceso.setProcessChannelMode(QProcess::ForwardedChannels);
    proceso.start();
    if (!proceso.waitForStarted())
        return -1;
    QElapsedTimer reloj;
    reloj.start();
    while (proceso.state() != QProcess::NotRunning) {
        // Returns as soon as the program ends, or false after a second, which gives pending
        // messages their turn.
        if (proceso.waitForFinished(1000))
            break;
        MessagePump::procesarMensajes();
        // A negative limit means waiting without end. The check runs about once a second, so the
        // stop can come slightly after the limit.
        if (limiteSegundos >= 0 && reloj.elapsed() > qint64(limiteSegundos) * 1000) {
            qWarning().noquote() << "ejecutarYEsperar:" << programa << "still running after" << limiteSegundos
                                 << "s; stopped";
            proceso.kill();
            // Gives the killed process up to five seconds to end before the QProcess object is
            // destroyed.
            proceso.waitForFinished(5000);
            return -1;
        }
    }
    // The beep is optional and sounds after a crash too, but not after a failed start or a
    // timeout, which return earlier.
    if (interfazWidgets().pitido)
        interfazWidgets().pitido();
    // After a crash the exit code has no meaning, so it is tested before exitCode is read.
    if (proceso.exitStatus() != QProcess::NormalExit)
        return -1;
    return proceso.exitCode();
}

void TUtils::liberarMemoriaProceso()
{
    ::malloc_trim(0);
}

} // namespace korvex
