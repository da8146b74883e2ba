/*
 * Writes an element tree as XML text in two passes. The first walks the whole tree and checks that
 * XML 1.0 can hold each name, value and text; the second appends the markup to one string,
 * escaping as it goes. The string is turned into UTF-8 only at the end, so a refused tree yields
 * no output.
 */
#include "reports/format/EscritorXML.h"

#include "foundation/types/EKorvex.h"
#include "reports/format/ArbolXML.h"

namespace korvex {
namespace {

// Judges a single UTF-16 unit. Surrogates pass this test, so the caller has to check their pairing
// first.
bool caracterEscribible(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

// Each source character is escaped once and the output is never rescanned: a literal "&lt;" is
// written as "&amp;lt;" and reads back unchanged.
void escapar(QString& salida, const QString& texto, bool atributo)
{
    for (const QChar ch : texto) {
        switch (ch.unicode()) {
        case u'&': salida += QLatin1String("&amp;"); break;
        case u'<': salida += QLatin1String("&lt;"); break;
        case u'>': salida += QLatin1String("&gt;"); break;
        case u'"': salida += QLatin1String("&quot;"); break;
        case u'\r':
            // An XML reader turns raw line breaks and tabs in attribute values into blanks;
            // character references survive, hence the separate treatment of attributes here and
            // below.
            if (atributo)
                salida += QLatin1String("&#13;");
            else
                salida += ch;
            break;
        case u'\n':
            if (atributo)
                salida += QLatin1String("&#10;");
            else
                salida += ch;
            break;
        case u'\t':
            if (atributo)
                salida += QLatin1String("&#9;");
            else
                salida += ch;
            break;
        default: salida += ch; break;
        }
    }
}

void escribir(QString& salida, const TElementoXML& e)
{
    salida += u'<';
    salida += e.nombre();
    for (const auto& [nombre, valor] : e.atributos()) {
        salida += u' ';
        salida += nombre;
        salida += QLatin1String("=\"");
        escapar(salida, valor, true);
        salida += u'"';
    }
    if (!e.tieneHijos() && e.texto().isEmpty()) {
        salida += QLatin1String("/>");
        return;
    }
    salida += u'>';
    // The tree holds an element's text as one string, so it goes before all children: text read
    // from "a<b/>c" is written as "ac<b/>".
    escapar(salida, e.texto(), false);
    for (int i = 0; i < e.numHijos(); ++i)
        escribir(salida, e.hijo(i));
    salida += QLatin1String("</");
    salida += e.nombre();
    salida += u'>';
}

} // namespace

bool textoEscribibleXML(const QString& texto)
{
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texto.at(i).unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= n || !QChar::isLowSurrogate(texto.at(i + 1).unicode()))
                return false;
            // Skips the low half of the pair, which would otherwise be refused as a lone surrogate
            // on the next turn.
            ++i;
            continue;
        }
        if (QChar::isLowSurrogate(c) || !caracterEscribible(c))
            return false;
    }
    return true;
}

bool textosEscribiblesXML(std::initializer_list<QString> textos)
{
    for (const QString& t : textos)
        if (!textoEscribibleXML(t))
            return false;
    return true;
}

bool arbolEscribibleXML(const TElementoXML& elemento)
{
    // Only the characters of a name are checked, not whether it is a well-formed XML name; a name
    // with a blank passes, so whoever builds the tree must choose valid names.
    if (!textoEscribibleXML(elemento.nombre()) || !textoEscribibleXML(elemento.texto()))
        return false;
    for (const auto& [nombre, valor] : elemento.atributos())
        if (!textoEscribibleXML(nombre) || !textoEscribibleXML(valor))
            return false;
    for (int i = 0; i < elemento.numHijos(); ++i)
        if (!arbolEscribibleXML(elemento.hijo(i)))
            return false;
    return true;
}

QByteArray serializarXML(const TElementoXML& raiz)
{
    // Has to come before the writing, since escribir and escapar copy other characters through
    // without checking them.
    if (!arbolEscribibleXML(raiz))
        throw EKorvex(QStringLiteral("The document holds a character that XML 1.0 cannot hold"));
    QString salida = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    escribir(salida, raiz);
    salida += u'\n';
    return salida.toUtf8();
}

} // namespace korvex
