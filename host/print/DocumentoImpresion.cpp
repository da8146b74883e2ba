#include "host/print/DocumentoImpresion.h"

#include "foundation/utils/Unit_Utils.h"

namespace korvex {

namespace {

// Characters of XML 1.0: tab, line feed, carriage return, U+0020 to U+D7FF, U+E000 to U+FFFD and the
// characters beyond the basic plane (a surrogate pair); a lone surrogate is left out as well.
QString soloCaracteresXML(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < s.size() && QChar::isLowSurrogate(s.at(i + 1).unicode())) {
                r += s.at(i);
                r += s.at(++i);
            }
            continue;
        }
        if (QChar::isLowSurrogate(c))
            continue;
        if (c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xFFFD))
            r += QChar(c);
    }
    return r;
}

} // namespace

TDocumentoImpresion::TDocumentoImpresion(const char* raiz) : raiz_(raiz)
{
    xml_ = QLatin1String(kDeclaracion);
    abrir(raiz);
}

TDocumentoImpresion TDocumentoImpresion::fragmentoSuelto()
{
    return TDocumentoImpresion();
}

void TDocumentoImpresion::abrir(const char* nombre)
{
    xml_ += QLatin1Char('<') + QLatin1String(nombre) + QLatin1Char('>');
}

void TDocumentoImpresion::cerrar(const char* nombre)
{
    xml_ += QLatin1String("</") + QLatin1String(nombre) + QLatin1Char('>');
}

void TDocumentoImpresion::texto(const char* nombre, const QString& valor)
{
    abrir(nombre);
    xml_ += escapar(valor);
    cerrar(nombre);
}

void TDocumentoImpresion::entero(const char* nombre, int32_t valor)
{
    abrir(nombre);
    xml_ += QString::number(valor);
    cerrar(nombre);
}

void TDocumentoImpresion::ruta(const char* nombre, const QString& valor)
{
    abrir(nombre);
    xml_ += escaparSinRecortar(valor);
    cerrar(nombre);
}

void TDocumentoImpresion::vacio(const char* nombre)
{
    abrir(nombre);
    cerrar(nombre);
}

QString TDocumentoImpresion::terminar()
{
    if (raiz_)
        cerrar(raiz_);
    raiz_ = nullptr;
    return xml_;
}

QString TDocumentoImpresion::escapar(const QString& valor)
{
    return soloCaracteresXML(TUtils::escaparXML(valor));
}

QString TDocumentoImpresion::escaparSinRecortar(const QString& valor)
{
    // escaparXML trims the blanks and control characters at both ends; they are kept here.
    qsizetype i = 0, j = valor.size();
    while (i < j && valor.at(i).unicode() <= u' ')
        ++i;
    while (j > i && valor.at(j - 1).unicode() <= u' ')
        --j;
    return soloCaracteresXML(valor.left(i) + TUtils::escaparXML(valor) + valor.mid(j));
}

} // namespace korvex
