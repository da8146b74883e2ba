#include "foundation/widgets/UtilsTexto.h"

#include "foundation/utils/Unit_Utils.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QHash>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace korvex {

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kPuntos = QStringLiteral("...");

// Removes leading and trailing characters up to the blank (control characters included).
QString recortarBlancos(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto[inicio].unicode() <= 0x20)
        ++inicio;
    while (fin > inicio && texto[fin - 1].unicode() <= 0x20)
        --fin;
    return texto.mid(inicio, fin - inicio);
}

// The next word of `resto`: up to the next blank or the end, cut at the first line break.
struct TPalabra {
    QString texto;        // the word as appended, ending with CR LF when it forces a line end
    qsizetype consumidos; // characters of `resto` it takes, the blank or line break after it included
    bool forzada;         // ends the line
};

TPalabra siguientePalabra(const QString& resto, bool soloCRLF)
{
    const qsizetype blanco = resto.indexOf(QLatin1Char(' '));
    const QString palabra = blanco < 0 ? resto : resto.left(blanco);
    const qsizetype crlf = palabra.indexOf(kCRLF);
    if (crlf >= 0)
        return {palabra.left(crlf + 2), crlf + 2, true};
    if (!soloCRLF) {
        qsizetype salto = palabra.indexOf(QLatin1Char('\n'));
        if (salto < 0)
            salto = palabra.indexOf(QLatin1Char('\r'));
        if (salto >= 0)
            return {palabra.left(salto) + kCRLF, salto + 1, true};
    }
    return {palabra, palabra.size() + (blanco >= 0 ? 1 : 0), false};
}

QString sinSalto(const TPalabra& p)
{
    return p.forzada ? p.texto.left(p.texto.size() - 2) : p.texto;
}

// The widths of the words measured so far, per font: the texts of a screen's lists share most of their
// words, and a word's width in a font never changes. Bounded: a font's table is emptied when it grows past
// kMaxPalabras, and the fonts beyond kMaxFuentes replace the oldest.
constexpr qsizetype kMaxPalabras = 65536;
constexpr size_t kMaxFuentes = 8;

struct TAnchosFuente {
    QFont fuente;
    QHash<QString, int32_t> anchos;
};

int32_t anchoPalabra(const QFont& fuente, const QFontMetrics& metricas, const QString& palabra)
{
    if (palabra.isEmpty())
        return 0;
    static std::vector<TAnchosFuente> tablas;
    auto it = std::find_if(tablas.begin(), tablas.end(), [&](const TAnchosFuente& t) { return t.fuente == fuente; });
    if (it == tablas.end()) {
        if (tablas.size() >= kMaxFuentes)
            tablas.erase(tablas.begin());
        tablas.push_back({fuente, {}});
        it = tablas.end() - 1;
    }
    QHash<QString, int32_t>& anchos = it->anchos;
    if (const auto w = anchos.constFind(palabra); w != anchos.constEnd())
        return *w;
    if (anchos.size() >= kMaxPalabras)
        anchos.clear();
    const int32_t w = metricas.horizontalAdvance(palabra);
    anchos.insert(palabra, w);
    return w;
}

void bandas(QPainter& canvas, const QRect& rect, TColor color1, TColor color2, bool desdeAbajo)
{
    if (rect.isEmpty())
        return;
    const QColor c1 = TUtils::aQColor(color1);
    const QColor c2 = TUtils::aQColor(color2);
    const int alto = rect.height();
    const int altoBanda = alto / 31 + 1;
    const QPen lapiz = canvas.pen();
    const QBrush brocha = canvas.brush();
    canvas.setPen(Qt::NoPen);
    for (int i = 0; i < 32; ++i) {
        const int r = c1.red() + (c2.red() - c1.red()) * i / 31;
        const int g = c1.green() + (c2.green() - c1.green()) * i / 31;
        const int b = c1.blue() + (c2.blue() - c1.blue()) * i / 31;
        QRect banda;
        if (!desdeAbajo) {
            const int arriba = rect.top() + i * altoBanda;
            if (arriba > rect.bottom())
                break;
            banda = QRect(rect.left(), arriba, rect.width(), std::min(altoBanda, rect.bottom() + 1 - arriba));
        } else {
            const int abajo = rect.bottom() - i * altoBanda; // last row of the band
            if (abajo < rect.top())
                break;
            const int arriba = std::max(rect.top(), abajo - altoBanda + 1);
            banda = QRect(rect.left(), arriba, rect.width(), abajo - arriba + 1);
        }
        canvas.fillRect(banda, QColor(r, g, b));
    }
    canvas.setPen(lapiz);
    canvas.setBrush(brocha);
}

} // namespace

// ---- A text measured for wrapping

TTextoMedido::TTextoMedido(const QFont& fuente, const QString& texto)
    : texto_(texto), fuente_(fuente), metricas_(fuente)
{
    // The words as the wrap takes them: up to the next blank, cut at the first line break (CR LF, LF or CR).
    const QStringView t(texto_);
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype blanco = t.indexOf(QLatin1Char(' '), i);
        const qsizetype fin = blanco < 0 ? n : blanco;
        const QStringView palabra = t.mid(i, fin - i);
        TPalabra p;
        p.inicio = int32_t(i);
        const qsizetype crlf = palabra.indexOf(kCRLF);
        qsizetype salto = palabra.indexOf(QLatin1Char('\n'));
        if (salto < 0)
            salto = palabra.indexOf(QLatin1Char('\r'));
        if (crlf >= 0 || salto >= 0) {
            const QStringView antes = palabra.left(crlf >= 0 ? crlf : salto);
            // A line break before the word's first CR LF, or a CR before its first LF, stays in the word.
            if (antes.contains(QLatin1Char('\r')) || antes.contains(QLatin1Char('\n')))
                saltosDentro_ = true;
        }
        if (crlf >= 0) {
            p.largo = int32_t(crlf);
            p.forzada = true;
            i += crlf + 2;
        } else if (salto >= 0) {
            p.largo = int32_t(salto);
            p.forzada = true;
            i += salto + 1;
        } else {
            p.largo = int32_t(palabra.size());
            i = fin + (blanco >= 0 ? 1 : 0);
        }
        palabras_.push_back(p);
    }
}

int32_t TTextoMedido::medir(const TPalabra& p, bool blanco, bool conSalto, int32_t& guardado) const
{
    if (guardado < 0) {
        QString s;
        s.reserve(p.largo + 3);
        if (blanco)
            s += QLatin1Char(' ');
        s += QStringView(texto_).mid(p.inicio, p.largo);
        if (conSalto && p.forzada)
            s += kCRLF;
        guardado = anchoPalabra(fuente_, metricas_, s);
    }
    return guardado;
}

// Greedy word wrap: a word goes on the current line when it fits after a blank, else it starts a new line;
// a word that ends in a line break still goes on the line when it fits without the break. Returns the number
// of lines (CR LF ends a line, a final line break adds no line) and, when asked, the wrapped text.
int32_t TTextoMedido::envolver(int32_t ancho, QString* salida) const
{
    int32_t actual = 0;
    int32_t saltos = 0;
    bool cola = false; // text after the last line break
    bool vacio = true;
    auto anadir = [&](const TPalabra& p, bool blanco) {
        if (salida) {
            if (blanco)
                *salida += QLatin1Char(' ');
            *salida += QStringView(texto_).mid(p.inicio, p.largo);
            if (p.forzada)
                *salida += kCRLF;
        }
        if (p.forzada) {
            ++saltos;
            cola = false;
            vacio = false;
        } else if (blanco || p.largo > 0) {
            cola = true;
            vacio = false;
        }
    };
    for (TPalabra& p : palabras_) {
        const bool blanco = actual != 0;
        const int32_t w = blanco ? medir(p, true, true, p.conBlanco) : medir(p, false, true, p.sola);
        if (actual + w > ancho) {
            const int32_t sinSalto =
                p.forzada ? (blanco ? medir(p, true, false, p.conBlancoSin) : medir(p, false, false, p.solaSin)) : 0;
            if (p.forzada && actual + sinSalto <= ancho) {
                anadir(p, blanco);
            } else {
                if (!vacio) {
                    if (salida)
                        *salida += kCRLF;
                    ++saltos;
                    cola = false;
                }
                anadir(p, false);
                actual = medir(p, false, true, p.sola);
            }
        } else {
            anadir(p, blanco);
            actual += w;
        }
        if (p.forzada)
            actual = 0;
    }
    return saltos + (cola ? 1 : 0);
}

QString TTextoMedido::ajustar(int32_t ancho) const
{
    QString salida;
    salida.reserve(texto_.size() + 8);
    envolver(ancho, &salida);
    return salida;
}

int32_t TTextoMedido::lineas(int32_t ancho) const
{
    if (saltosDentro_)
        return int32_t(TUtilsTexto::lineasTexto(ajustar(ancho)).size());
    return envolver(ancho, nullptr);
}

// ---- Text measuring and wrapping

int32_t TUtilsTexto::anchoTexto(const QFont& fuente, const QString& texto)
{
    if (texto.isEmpty())
        return 0;
    return QFontMetrics(fuente).horizontalAdvance(texto);
}

int32_t TUtilsTexto::altoTexto(const QFont& fuente)
{
    // The height of a line of "Hello": the font's ascent plus descent, whatever the letters.
    return QFontMetrics(fuente).height();
}

int32_t TUtilsTexto::anchoMaximoLineas(const QFont& fuente, const QString& texto)
{
    int32_t maximo = 0;
    for (const QString& linea : lineasTexto(texto))
        maximo = std::max(maximo, anchoTexto(fuente, linea));
    return maximo;
}

QStringList TUtilsTexto::lineasTexto(const QString& texto)
{
    QStringList lineas;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = texto[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lineas.append(texto.mid(inicio, i - inicio));
            if (c == QLatin1Char('\r') && i + 1 < n && texto[i + 1] == QLatin1Char('\n'))
                ++i;
            inicio = ++i;
        } else {
            ++i;
        }
    }
    if (inicio < n)
        lineas.append(texto.mid(inicio));
    return lineas;
}

QString TUtilsTexto::ajustarTextoAncho(const QFont& fuente, int32_t ancho, const QString& texto)
{
    return TTextoMedido(fuente, texto).ajustar(ancho);
}

QString TUtilsTexto::ajustarTextoAnchoInforme(const QFont& fuente, int32_t ancho, const QString& texto)
{
    QString resultado;
    QString resto = texto;
    resto.replace(QLatin1Char('\n'), kCRLF);
    int32_t actual = 0;
    while (!resto.isEmpty()) {
        const TPalabra palabra = siguientePalabra(resto, true);
        const QString separador = actual != 0 ? QStringLiteral(" ") : QString();
        const QString sinCRLF = sinSalto(palabra);
        const int32_t w = anchoTexto(fuente, separador + sinCRLF);
        if (actual + w >= ancho) {
            resultado += kCRLF + palabra.texto;
            actual = anchoTexto(fuente, sinCRLF);
        } else {
            resultado += separador + palabra.texto;
            actual += w;
        }
        if (palabra.forzada)
            actual = 0;
        resto.remove(0, palabra.consumidos);
    }
    return resultado;
}

int32_t TUtilsTexto::numeroLineasAjustado(const QFont& fuente, int32_t ancho, const QString& texto)
{
    return TTextoMedido(fuente, texto).lineas(ancho);
}

int32_t TUtilsTexto::numeroLineasAjustadoInforme(const QFont& fuente, int32_t ancho, const QString& texto)
{
    return int32_t(lineasTexto(ajustarTextoAnchoInforme(fuente, ancho, texto)).size());
}

QString TUtilsTexto::recortarTextoAncho(const QFont& fuente, int32_t ancho, const QString& texto)
{
    const QFontMetrics m(fuente);
    qsizetype n = 0;
    while (n < texto.size() && m.horizontalAdvance(texto.left(n + 1)) <= ancho)
        ++n;
    if (n == texto.size())
        return texto;
    for (qsizetype quitar = 0; quitar <= 2 && n - quitar >= 0; ++quitar) {
        const QString candidato = texto.left(n - quitar) + kPuntos;
        if (m.horizontalAdvance(candidato) <= ancho)
            return candidato;
    }
    if (n > 3)
        return texto.left(n - 3) + kPuntos;
    return texto.left(n);
}

QString TUtilsTexto::ajustarTextoLineas(const QFont& fuente, int32_t ancho, int32_t maxLineas,
                                        const QString& texto)
{
    QStringList lineas = lineasTexto(ajustarTextoAncho(fuente, ancho, texto));
    if (lineas.size() > maxLineas) {
        if (maxLineas <= 0)
            return QString();
        lineas[maxLineas - 1] = recortarTextoAncho(fuente, ancho, lineas[maxLineas - 1] + kPuntos);
        lineas = lineas.mid(0, maxLineas);
    }
    return recortarBlancos(lineas.join(kCRLF));
}

QString TUtilsTexto::ajustarTextoLineasRecortado(const QFont& fuente, int32_t ancho, bool& recortado,
                                                 int32_t maxLineas, const QString& texto)
{
    recortado = false;
    QStringList lineas = lineasTexto(ajustarTextoAncho(fuente, ancho, texto));
    if (lineas.size() > maxLineas) {
        recortado = true;
        if (maxLineas <= 0)
            return QString();
        lineas[maxLineas - 1] =
            recortarTextoAncho(fuente, ancho, lineas[maxLineas - 1] + QStringLiteral(" ") + kPuntos);
        lineas = lineas.mid(0, maxLineas);
    } else if (maxLineas > 0 && lineas.size() == maxLineas &&
               anchoTexto(fuente, lineas[maxLineas - 1]) > ancho) {
        recortado = true;
        lineas[maxLineas - 1] = recortarTextoAncho(fuente, ancho, lineas[maxLineas - 1]);
    }
    return recortarBlancos(lineas.join(kCRLF));
}

// ---- Gradients

void TUtilsTexto::dibujarDegradadoLineas(QPainter& canvas, const QRect& rect, TColor color1, TColor color2)
{
    if (rect.isEmpty())
        return;
    const int alto = rect.height();
    const QPen lapiz = canvas.pen();
    for (int i = 0; i < alto; ++i) {
        const double f = alto > 1 ? double(i) / double(alto - 1) : 0.0;
        canvas.setPen(TUtils::aQColor(TUtils::mezclarColores(color1, color2, f)));
        const int y = rect.top() + i;
        canvas.drawLine(rect.left(), y, rect.right(), y);
    }
    canvas.setPen(lapiz);
}

void TUtilsTexto::dibujarDegradadoBandas(QPainter& canvas, const QRect& rect, TColor color1, TColor color2)
{
    bandas(canvas, rect, color1, color2, false);
}

void TUtilsTexto::dibujarDegradadoBandasInverso(QPainter& canvas, const QRect& rect, TColor color1,
                                                TColor color2)
{
    bandas(canvas, rect, color2, color1, true);
}

// ---- Printers

bool TUtilsTexto::hayImpresora()
{
    // The print support needs the GUI application object.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

} // namespace korvex
