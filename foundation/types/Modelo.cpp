#include "foundation/types/Modelo.h"

#include <charconv>
#include <cstring>

namespace korvex {

namespace {

// A whole number in decimal, as QString::number writes it, without a string of its own.
void anadirNumero(QString& r, int32_t n)
{
    char b[16];
    const auto fin = std::to_chars(b, b + sizeof b, n).ptr;
    r += QLatin1String(b, static_cast<qsizetype>(fin - b));
}

// The years part, appended to r: the same text textoAnos gives.
void anadirAnos(QString& r, int32_t anoInicio, int32_t anoFin)
{
    if (anoInicio <= 0 && anoFin < 1)
        return;
    r += QLatin1String(" [ ");
    if (anoInicio == anoFin) {
        anadirNumero(r, anoInicio);
        r += QLatin1String(" ]");
        return;
    }
    if (anoInicio >= 1)
        anadirNumero(r, anoInicio);
    else
        r += QLatin1String("...");
    r += QLatin1String(" - ");
    if (anoFin > 0)
        anadirNumero(r, anoFin);
    else
        r += QLatin1String("...");
    r += QLatin1String(" ]");
}

} // namespace

QString TModelo::textoAnos(int32_t anoInicio, int32_t anoFin)
{
    QString r;
    anadirAnos(r, anoInicio, anoFin);
    return r;
}

// Written straight into one buffer sized up front: the catalogue computes it for every model of a list
// it sorts.
QString TModelo::getNombreCompleto() const
{
    QString r(longitudMaximaNombreCompleto(), Qt::Uninitialized);
    char16_t* const inicio = reinterpret_cast<char16_t*>(r.data());
    r.truncate(escribirNombreCompleto(inicio) - inicio);
    return r;
}

qsizetype TModelo::longitudMaximaNombreCompleto() const
{
    // The longest tail the years and separators add: " (" ")", " [ " + 11 + " - " + 11 + " ]" and
    // ", engine: ".
    constexpr qsizetype kFijo = 48;
    return nombre_.size() + modelType_.size() + motor_.size() + kFijo;
}

char16_t* TModelo::escribirNombreCompleto(char16_t* p) const
{
    auto texto = [&p](const QString& t) {
        std::memcpy(p, t.constData(), size_t(t.size()) * sizeof(char16_t));
        p += t.size();
    };
    auto latin = [&p](const char* t) {
        while (*t)
            *p++ = char16_t(uint8_t(*t++));
    };
    auto numero = [&p](int32_t n) {
        char b[16];
        const char* const fin = std::to_chars(b, b + sizeof b, n).ptr;
        for (const char* c = b; c != fin; ++c)
            *p++ = char16_t(*c);
    };
    texto(nombre_);
    if (!modelType_.isEmpty()) {
        latin(" (");
        texto(modelType_);
        latin(")");
    }
    // The years part: the same text textoAnos gives.
    if (anoInicio_ > 0 || anoFin_ >= 1) {
        latin(" [ ");
        if (anoInicio_ == anoFin_) {
            numero(anoInicio_);
        } else {
            if (anoInicio_ >= 1)
                numero(anoInicio_);
            else
                latin("...");
            latin(" - ");
            if (anoFin_ > 0)
                numero(anoFin_);
            else
                latin("...");
        }
        latin(" ]");
    }
    if (!motor_.isEmpty()) {
        latin(", engine: ");
        texto(motor_);
    }
    return p;
}

} // namespace korvex
