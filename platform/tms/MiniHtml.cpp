/*
 * Turns a small tag language into Qt rich text, then measures, paints and hit-tests it.
 * separarMarcado lifts out what looks like a tag, and textoRenderer puts the tags back among
 * escaped text; traducir rewrites the tags it knows and drops the others. altura, dibujar and
 * anclaEn share documento, which keeps laid-out documents in cache_. For the same text, width,
 * font and container state they work on one layout, so the measured height, the painted lines and
 * the link positions agree.
 */
#include "platform/tms/MiniHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>

#include <cmath>
#include <map>

namespace korvex {

namespace {

// Deeper nesting than this is not shown: the opening tags past it are dropped with their closing tags.
constexpr size_t kProfundidadMaxima = 64;
// Laid-out documents kept; the cache starts afresh when it would grow past this.
constexpr qsizetype kDocumentosMaximos = 4096;

// Only the first character after "<" is tested, so BR passes through its B and IMG through its I,
// but so does an unknown name such as "<address>", which traducir drops later.
bool letraEtiqueta(QChar c)
{
    const QChar u = c.toUpper();
    return c == QLatin1Char('/') || u == QLatin1Char('A') || u == QLatin1Char('F') || u == QLatin1Char('B') ||
           u == QLatin1Char('I') || u == QLatin1Char('U');
}

// The result stands between double quotes in the tag that traducir writes, so a quote in the value
// must not end the attribute. Control characters become spaces.
QString escaparAtributo(const QString& v)
{
    QString r;
    r.reserve(v.size());
    for (QChar c : v) {
        if (c == QLatin1Char('&'))
            r += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            r += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            r += QStringLiteral("&gt;");
        else if (c == QLatin1Char('"'))
            r += QStringLiteral("&quot;");
        else if (c.unicode() < 0x20)
            r += QLatin1Char(' ');
        else
            r += c;
    }
    return r;
}

// The entities of an attribute value that the stored texts use, decoded.
QString decodificarAtributo(QString v)
{
    v.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    v.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    v.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    v.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // "&amp;" comes last so that nothing is decoded twice: "&amp;lt;" ends as "&lt;", not as "<".
    v.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return v;
}

struct TAtributo {
    QString nombre; // upper-cased
    QString valor;
};

// A tag's inside ("FONT color=\"#FF0000\"") as its upper-cased name and its attributes.
QString leerEtiqueta(const QString& t, std::vector<TAtributo>& atributos)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && !t[i].isSpace() && t[i] != QLatin1Char('/'))
        ++i;
    const QString nombre = t.left(i).toUpper();
    while (i < n) {
        // A "/" counts as a separator here, so the slash of "br/" or "img src=x /" starts no
        // attribute.
        while (i < n && (t[i].isSpace() || t[i] == QLatin1Char('/')))
            ++i;
        const qsizetype inicio = i;
        while (i < n && !t[i].isSpace() && t[i] != QLatin1Char('=') && t[i] != QLatin1Char('/'))
            ++i;
        TAtributo a{t.mid(inicio, i - inicio).toUpper(), QString()};
        while (i < n && t[i].isSpace())
            ++i;
        if (i < n && t[i] == QLatin1Char('=')) {
            ++i;
            while (i < n && t[i].isSpace())
                ++i;
            if (i < n && (t[i] == QLatin1Char('"') || t[i] == QLatin1Char('\''))) {
                const QChar comilla = t[i];
                // Without its closing quote a value runs to the end of the tag. For FONT
                // color="#FF0000" the quotes stand at 11 and 19, so the value is the 7 characters
                // from 12 and reading goes on at 20.
                const qsizetype fin = t.indexOf(comilla, i + 1);
                const qsizetype hasta = fin < 0 ? n : fin;
                a.valor = decodificarAtributo(t.mid(i + 1, hasta - i - 1));
                i = fin < 0 ? n : fin + 1;
            } else {
                const qsizetype v = i;
                // An unquoted value ends only at a space, so it may hold "/" and "=".
                while (i < n && !t[i].isSpace())
                    ++i;
                a.valor = decodificarAtributo(t.mid(v, i - v));
            }
        }
        // A stray "=" or trailing spaces leave an attribute without a name; it is dropped together
        // with its value.
        if (a.nombre.isEmpty()) {
            if (i == inicio)
                ++i;
            continue;
        }
        atributos.push_back(std::move(a));
    }
    return nombre;
}

// Exactly "#" and six hexadecimal digits. The value is written into a style attribute without
// escaping, so a looser test would let other style text through.
bool colorValido(const QString& v)
{
    if (v.size() != 7 || v[0] != QLatin1Char('#'))
        return false;
    for (qsizetype i = 1; i < 7; ++i) {
        const char16_t c = v[i].unicode();
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

// "#" and a reference, or a symptom link: its id in digits, "_" and its name.
bool hrefValido(const QString& v)
{
    if (v.startsWith(QLatin1Char('#')))
        return true;
    qsizetype i = 0;
    // isDigit also accepts the digits of other scripts; the limit of 128 keeps the id to 0 to 9.
    // "12_abc" passes, "_abc" and "12abc" do not.
    while (i < v.size() && v[i].isDigit() && v[i].unicode() < 128)
        ++i;
    return i > 0 && i < v.size() && v[i] == QLatin1Char('_');
}

// An entity at `i` ("&lt;" ...) the renderer shows; its length, 0 when it is none.
qsizetype entidadConocida(const QString& s, qsizetype i, QString& salida)
{
    static const char* const kEntidades[] = {"&lt;", "&gt;", "&amp;", "&quot;", "&nbsp;", "&#39;"};
    for (const char* e : kEntidades) {
        const QLatin1StringView v(e);
        if (QStringView(s).mid(i).startsWith(v)) {
            salida += v;
            return v.size();
        }
    }
    return 0;
}

// Translates one text per object: traducir moves the output away at its end. The stack of open
// elements keeps the result well nested even where the source tags overlap or are never closed.
class TTraductor {
public:
    TTraductor(const TGDIPPictureContainer* contenedor) : contenedor_(contenedor) {}

    QString traducir(const QString& s)
    {
        salida_.reserve(s.size() + 16);
        const qsizetype n = s.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = s[i];
            if (c == QLatin1Char('<')) {
                // The first ">" ends the tag, even inside a quoted value. With no ">" left, the
                // "<" is shown as text and reading goes on right after it.
                const qsizetype fin = s.indexOf(QLatin1Char('>'), i + 1);
                if (fin < 0) {
                    salida_ += QStringLiteral("&lt;");
                    ++i;
                    continue;
                }
                etiqueta(s.mid(i + 1, fin - i - 1));
                i = fin + 1;
            } else if (c == QLatin1Char('>')) {
                salida_ += QStringLiteral("&gt;");
                ++i;
            } else if (c == QLatin1Char('&')) {
                const qsizetype largo = entidadConocida(s, i, salida_);
                if (largo == 0) {
                    salida_ += QStringLiteral("&amp;");
                    ++i;
                } else {
                    i += largo;
                }
            } else if (c == QLatin1Char('\r')) {
                salida_ += QStringLiteral("<br/>");
                // CR LF is taken as one pair, so it gives one break and not two.
                i += (i + 1 < n && s[i + 1] == QLatin1Char('\n')) ? 2 : 1;
            } else if (c == QLatin1Char('\n')) {
                salida_ += QStringLiteral("<br/>");
                ++i;
            } else {
                // Other control characters, tabs among them, and U+FFFF become a space.
                salida_ += (c.unicode() < 0x20 || c.unicode() == 0xFFFF) ? QChar(QLatin1Char(' ')) : c;
                ++i;
            }
        }
        // Elements still open at the end of the text are closed here, innermost first.
        while (!pila_.empty())
            cerrarArriba();
        return std::move(salida_);
    }

private:
    // Both tags are stored as written, so that cerrar can close an element and later open it again
    // with the same attributes.
    struct TAbierto {
        QString nombre;
        QString apertura;
        QString cierre;
    };

    void etiqueta(const QString& dentro)
    {
        if (dentro.startsWith(QLatin1Char('/'))) {
            std::vector<TAtributo> ignorados;
            cerrar(leerEtiqueta(dentro.mid(1).trimmed(), ignorados));
            return;
        }
        std::vector<TAtributo> atributos;
        const QString nombre = leerEtiqueta(dentro, atributos);
        if (nombre == QLatin1String("BR")) {
            salida_ += QStringLiteral("<br/>");
        } else if (nombre == QLatin1String("IMG")) {
            for (const auto& a : atributos) {
                // Only the first SRC counts. A name that the container does not hold, or a null
                // container, gives no picture at all. The output carries the index, never the name
                // from the text.
                if (a.nombre != QLatin1String("SRC") || !contenedor_)
                    continue;
                const int32_t indice = contenedor_->indice(a.valor);
                if (indice >= 0)
                    salida_ += QStringLiteral("<img src=\"%1\">").arg(TMiniHtml::nombreRecurso(indice));
                break;
            }
        } else if (nombre == QLatin1String("B") || nombre == QLatin1String("I") || nombre == QLatin1String("U")) {
            const QString e = nombre.toLower();
            abrir(nombre, QStringLiteral("<%1>").arg(e), QStringLiteral("</%1>").arg(e));
        } else if (nombre == QLatin1String("FONT")) {
            QString estilo;
            for (const auto& a : atributos) {
                if (a.nombre == QLatin1String("COLOR") && colorValido(a.valor))
                    estilo += QStringLiteral("color:%1;").arg(a.valor);
                else if (a.nombre == QLatin1String("BGCOLOR") && colorValido(a.valor))
                    estilo += QStringLiteral("background-color:%1;").arg(a.valor);
            }
            // A FONT without a usable colour still opens a plain span, so that its closing tag
            // finds its own entry and not that of an outer FONT.
            abrir(nombre, estilo.isEmpty() ? QStringLiteral("<span>") : QStringLiteral("<span style=\"%1\">").arg(estilo),
                  QStringLiteral("</span>"));
        } else if (nombre == QLatin1String("A")) {
            // Anchors do not nest: a new one ends the one before.
            for (const auto& p : pila_)
                if (p.nombre == QLatin1String("A")) {
                    // cerrar changes pila_, which the loop is walking, so the loop must end right
                    // after the call.
                    cerrar(QStringLiteral("A"));
                    break;
                }
            QString href;
            for (const auto& a : atributos)
                if (a.nombre == QLatin1String("HREF") && hrefValido(a.valor))
                    href = a.valor;
            // An anchor without an accepted HREF writes nothing but is still put on the stack, so
            // its closing tag has an entry to remove.
            if (href.isEmpty())
                abrir(nombre, QString(), QString());
            else
                abrir(nombre, QStringLiteral("<a href=\"%1\">").arg(escaparAtributo(href)), QStringLiteral("</a>"));
        }
    }

    void abrir(const QString& nombre, const QString& apertura, const QString& cierre)
    {
        // At the limit the tag is only counted by name. With 64 elements open, "<b>x</b>" adds
        // just "x": the count for B goes to 1 here and back to 0 in cerrar.
        if (pila_.size() >= kProfundidadMaxima) {
            ++descartados_[nombre];
            return;
        }
        salida_ += apertura;
        pila_.push_back({nombre, apertura, cierre});
    }

    void cerrarArriba()
    {
        salida_ += pila_.back().cierre;
        pila_.pop_back();
    }

    // Closes the innermost open element of that name; those opened inside it are closed and opened again.
    void cerrar(const QString& nombre)
    {
        auto d = descartados_.find(nombre);
        if (d != descartados_.end() && d->second > 0) {
            --d->second;
            return;
        }
        size_t k = pila_.size();
        while (k > 0 && pila_[k - 1].nombre != nombre)
            --k;
        if (k == 0)
            return;
        std::vector<TAbierto> dentro(pila_.begin() + qsizetype(k), pila_.end());
        while (pila_.size() >= k)
            cerrarArriba();
        for (auto& e : dentro) {
            salida_ += e.apertura;
            pila_.push_back(std::move(e));
        }
    }

    const TGDIPPictureContainer* contenedor_;
    QString salida_;
    // Open elements, the innermost last; never more than kProfundidadMaxima.
    std::vector<TAbierto> pila_;
    // For each name, the opening tags dropped at the depth limit whose closing tags have not come
    // yet.
    std::map<QString, int32_t> descartados_;
};

} // namespace

// Splits "a<b>x</b>" into the plain text "ax" and the tags "<b>" at position 2 and "</b>" at
// position 3. Positions count in the plain text, so tags that follow each other directly share
// one.
TMarcadoSeparado TMiniHtml::separarMarcado(const QString& texto)
{
    TMarcadoSeparado r;
    r.plano.reserve(texto.size());
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        const qsizetype menor = texto.indexOf(QLatin1Char('<'), i);
        const qsizetype mayor = texto.indexOf(QLatin1Char('>'), i);
        // At least one character must stand between the brackets, so "<>" stays text.
        if (menor >= 0 && mayor >= menor + 2 && letraEtiqueta(texto[menor + 1])) {
            r.plano += QStringView(texto).mid(i, menor - i);
            r.etiquetas.push_back({int32_t(r.plano.size()) + 1, texto.mid(menor, mayor - menor + 1)});
            i = mayor + 1;
        } else if (menor >= 0 && mayor >= 0) {
            // The nearer bracket belongs to no tag. Text is copied up to and including it, and the
            // search starts again behind it, so in "3 < 5 <b>" the "<b>" is still found.
            const qsizetype hasta = std::min(menor, mayor);
            r.plano += QStringView(texto).mid(i, hasta - i + 1);
            i = hasta + 1;
        } else {
            r.plano += QStringView(texto).mid(i);
            break;
        }
    }
    return r;
}

namespace {

// A character of plain text as the renderer is given it: "<" and ">" as entities.
void anadirPlano(QString& r, QChar c)
{
    if (c == QLatin1Char('<'))
        r += QStringLiteral("&lt;");
    else if (c == QLatin1Char('>'))
        r += QStringLiteral("&gt;");
    else
        r += c;
}

} // namespace

// "&" is left as it is; traducir decides later whether it begins a known entity.
QString TMiniHtml::escaparPlano(const QString& plano)
{
    QString r;
    r.reserve(plano.size());
    for (QChar c : plano)
        anadirPlano(r, c);
    return r;
}

QString TMiniHtml::textoRenderer(const TMarcadoSeparado& s)
{
    QString r;
    r.reserve(s.plano.size() + 32);
    size_t k = 0;
    // The loop also visits the position after the last character, where closing tags often stand.
    // The tags must be in ascending order of position, as separarMarcado leaves them: one out of
    // order would hold back all those after it.
    for (qsizetype i = 0; i <= s.plano.size(); ++i) {
        while (k < s.etiquetas.size() && s.etiquetas[k].posicion == i + 1)
            r += s.etiquetas[k++].etiqueta;
        if (i == s.plano.size())
            break;
        anadirPlano(r, s.plano[i]);
    }
    return r;
}

QString TMiniHtml::traducir(const QString& marcado, const TGDIPPictureContainer* contenedor)
{
    return TTraductor(contenedor).traducir(marcado);
}

QString TMiniHtml::nombreRecurso(int32_t indice)
{
    return QStringLiteral("kvx-img:%1").arg(indice);
}

void TMiniHtml::prepararDocumento(QTextDocument& documento, const QString& marcado, int32_t ancho,
                                  const QFont& fuente, const TGDIPPictureContainer* contenedor)
{
    documento.setUndoRedoEnabled(false);
    documento.setDocumentMargin(0);
    documento.setDefaultFont(fuente);
    if (contenedor)
        for (int32_t i = 0; i < contenedor->cuenta(); ++i)
            documento.addResource(QTextDocument::ImageResource, QUrl(nombreRecurso(i)), contenedor->imagen(i));
    documento.setHtml(traducir(marcado, contenedor));
    // Any negative width becomes -1, Qt's value for no wrapping, and 0 becomes 1.
    documento.setTextWidth(ancho < 0 ? -1 : std::max(ancho, 1));
}

// The reference stays good until the cache is emptied, by vaciarCache or by a later call that
// finds it full, so callers use it at once and do not keep it.
QTextDocument& TMiniHtml::documento(const QString& marcado, int32_t ancho, const QFont& fuente,
                                    const TGDIPPictureContainer* contenedor)
{
    // The container's version is in the key, so a changed picture leads to a new document. The
    // free text comes last, where a "|" in it cannot be taken for a separator.
    const QString clave = QStringLiteral("%1|%2|%3|%4|")
                              .arg(ancho)
                              .arg(fuente.key())
                              .arg(quintptr(contenedor))
                              .arg(contenedor ? contenedor->version() : 0) +
                          marcado;
    auto it = cache_.find(clave);
    if (it != cache_.end())
        return **it;
    if (cache_.size() >= kDocumentosMaximos)
        cache_.clear();
    auto doc = std::make_shared<QTextDocument>();
    prepararDocumento(*doc, marcado, ancho, fuente, contenedor);
    return **cache_.insert(clave, std::move(doc));
}

int32_t TMiniHtml::altura(const QString& marcado, int32_t ancho, const QFont& fuente,
                          const TGDIPPictureContainer* contenedor)
{
    // Rounded up, so that a height of 30.2 gives 31 and the last line is not cut.
    return int32_t(std::ceil(documento(marcado, ancho, fuente, contenedor).size().height()));
}

void TMiniHtml::dibujar(QPainter& painter, const QRect& rect, const QString& marcado, const QFont& fuente,
                        const QColor& color, const TGDIPPictureContainer* contenedor)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    QTextDocument& doc = documento(marcado, rect.width(), fuente, contenedor);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The origin moves first because the document draws from (0, 0); the clip below is given in
    // those moved coordinates. IntersectClip keeps the clip the caller had already set.
    painter.translate(rect.topLeft());
    const QRectF clip(0, 0, rect.width(), rect.height());
    painter.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // The colour for text that has none of its own; a FONT colour in the mark-up goes before it.
    ctx.palette.setColor(QPalette::Text, color);
    ctx.clip = clip;
    doc.documentLayout()->draw(&painter, ctx);
    painter.restore();
}

TAnclaMarcado TMiniHtml::anclaEn(const QString& marcado, const QRect& rect, const QFont& fuente,
                                 const TGDIPPictureContainer* contenedor, const QPoint& punto)
{
    TAnclaMarcado r;
    if (rect.width() <= 0 || !rect.contains(punto))
        return r;
    QTextDocument& doc = documento(marcado, rect.width(), fuente, contenedor);
    // The point is made relative to the rectangle, matching the shift in dibujar. The rectangle's
    // width must be the one painted with, or the lines would wrap differently and the link would
    // be missed.
    r.href = doc.documentLayout()->anchorAt(QPointF(punto - rect.topLeft()));
    r.encontrada = !r.href.isEmpty();
    return r;
}

} // namespace korvex
