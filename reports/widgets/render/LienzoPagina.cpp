/*
 * Paints pictures, frames, lines and text onto an ARGB32 page and repeats each of these drawings
 * on an Alpha8 mask of the same size. The mask lets componerImagen tell white that was painted
 * from blank paper, since both read 0xFFFFFFFF on the page. marcoPixeles goes another way: it
 * writes zero pixels straight into the page and stores the outline, which hacerOpaca later makes
 * opaque before it relabels the page's format. Font, pen and brush persist between calls, so a
 * drawing depends on the setters called before it.
 */
#include "reports/widgets/render/LienzoPagina.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace korvex {

namespace {

// The canvas' font when no element set one.
const QString kFuentePorDefecto = QStringLiteral("Tahoma");
constexpr int32_t kTamanoPorDefecto = 8;
constexpr QRgb kBlanco = 0xFFFFFFFFu;
constexpr QRgb kGris = 0xFF7F7F7Fu;
constexpr double kOpacidadImagen = 210.0 / 255.0;

// A line as drawn: a stray CR or LF left by the wrapping is not a glyph.
QString lineaVisible(const QString& linea)
{
    QString s = linea;
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

} // namespace

int32_t TLienzoPagina::formatoAlineacion(int32_t alineacion)
{
    // Only the two low bits survive: 0x12 becomes 2, right-aligned, and returns 0x802.
    int32_t a = alineacion & 0x3;
    if (a == 0x3) // both bits: the text drawing centres
        a = kCentro;
    return a | kSinPrefijo;
}

TLienzoPagina::TLienzoPagina(int32_t ancho, int32_t alto)
    : pagina_(ancho, alto, QImage::Format_ARGB32),
      marcas_(ancho, alto, QImage::Format_Alpha8),
      fuenteNombre_(kFuentePorDefecto),
      fuenteTamano_(kTamanoPorDefecto),
      fuenteColor_(Qt::black),
      penColor_(Qt::black),
      brushColor_(Qt::white)
{
    // QImage does not clear its memory, so both pictures are filled here. An unfilled mask would
    // report arbitrary pixels as drawn.
    pagina_.fill(kBlanco);
    marcas_.fill(0);
}

QFont TLienzoPagina::fuente() const
{
    return fuenteDe(fuenteNombre_, fuenteTamano_, negrita_, cursiva_, subrayado_);
}

QFont TLienzoPagina::fuenteDe(const QString& nombre, int32_t puntos, bool negrita, bool cursiva, bool subrayado)
{
    QFont f(nombre);
    // Points become pixels at 96 dots per inch: 8 gives 10.67 and so 11, 9 gives exactly 12. The
    // floor of 1 keeps zero and negative sizes, which Qt rejects, away from setPixelSize.
    f.setPixelSize(std::max(1, int(std::nearbyint(puntos * 96.0 / 72.0))));
    f.setBold(negrita);
    f.setItalic(cursiva);
    f.setUnderline(subrayado);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void TLienzoPagina::dibujarImagen(int x, int y, const QImage& imagen, const QColor* transparente)
{
    if (imagen.isNull())
        return;
    // The rows below are edited as QRgb, which needs a 32-bit format. scanLine detaches shared
    // data, so the caller's picture stays as it was.
    QImage fuente = imagen.convertToFormat(QImage::Format_ARGB32);
    if (transparente) {
        // Alpha is left out of the comparison, so a half-transparent pixel of the same colour is
        // cleared too.
        const QRgb t = transparente->rgb() & 0x00FFFFFFu;
        for (int fy = 0; fy < fuente.height(); ++fy) {
            auto* fila = reinterpret_cast<QRgb*>(fuente.scanLine(fy));
            for (int fx = 0; fx < fuente.width(); ++fx)
                if ((fila[fx] & 0x00FFFFFFu) == t)
                    fila[fx] = 0;
        }
    }
    {
        QPainter p(&pagina_);
        p.drawImage(x, y, fuente);
    }
    // The mask keeps only alpha: transparent pixels of the picture leave no mark, opaque ones do,
    // white included.
    QPainter m(&marcas_);
    m.drawImage(x, y, fuente);
}

void TLienzoPagina::grabar(const QString& linea)
{
    if (grabando_)
        registro_.append(linea);
}

QString TLienzoPagina::estadoTexto() const
{
    return QStringLiteral("pen %1 brush %2").arg(penColor_.name(), brushSolido_ ? brushColor_.name() : QStringLiteral("clear"));
}

void TLienzoPagina::marco(int32_t l, int32_t t, int32_t r, int32_t b)
{
    // Recorded before the size test, so a frame too small to draw still appears in the record.
    grabar(QStringLiteral("frame (%1,%2)-(%3,%4) %5").arg(l).arg(t).arg(r).arg(b).arg(estadoTexto()));
    if (r - l < 1 || b - t < 1)
        return;
    const QRect interior(l, t, r - l, b - t);
    QPainter p(&pagina_);
    QPainter m(&marcas_);
    if (brushSolido_) {
        p.fillRect(interior, brushColor_);
        m.fillRect(interior, Qt::black);
    }
    for (QPainter* q : {&p, &m}) {
        // Width 0 is Qt's cosmetic pen, one pixel wide.
        q->setPen(QPen(q == &p ? penColor_ : QColor(Qt::black), 0));
        q->setBrush(Qt::NoBrush);
        // An outline drawn by drawRect covers one pixel more than the width and height it is
        // given, hence the extra minus one: l = 10 and r = 20 give width 9 and the columns 10 to
        // 19.
        q->drawRect(QRect(l, t, r - l - 1, b - t - 1));
    }
}

void TLienzoPagina::linea(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    grabar(QStringLiteral("line (%1,%2)-(%3,%4) pen %5").arg(x0).arg(y0).arg(x1).arg(y1).arg(penColor_.name()));
    // A line of no length has only its end point, which is not drawn.
    if (x0 == x1 && y0 == y1)
        return;
    // The end point is left out, as the platform's line drawing does.
    int32_t xf = x1, yf = y1;
    // A horizontal line from 10 to 20 stops at 19, one from 20 to 10 stops at 11.
    if (y0 == y1)
        xf += x1 > x0 ? -1 : 1;
    else if (x0 == x1)
        yf += y1 > y0 ? -1 : 1;
    QPainter p(&pagina_);
    QPainter m(&marcas_);
    for (QPainter* q : {&p, &m}) {
        q->setPen(QPen(q == &p ? penColor_ : QColor(Qt::black), 0));
        q->drawLine(x0, y0, xf, yf);
    }
}

void TLienzoPagina::marcoPixeles(int32_t l, int32_t t, int32_t r, int32_t b)
{
    grabar(QStringLiteral("pixel frame (%1,%2)-(%3,%4)").arg(l).arg(t).arg(r).arg(b));
    // A QRect built from two points includes both, so hacerOpaca reads the same l, t, r and b back
    // from it.
    marcosPixeles_.emplace_back(QPoint(l, t), QPoint(r, b));
    // Points off the page are skipped one by one, so an outline that hangs over an edge still
    // shows its inner part.
    const auto poner = [this](int32_t x, int32_t y) {
        if (x >= 0 && y >= 0 && x < pagina_.width() && y < pagina_.height())
            reinterpret_cast<QRgb*>(pagina_.scanLine(y))[x] = 0;
    };
    for (int32_t x = l; x <= r; ++x) {
        poner(x, t);
        poner(x, b);
    }
    for (int32_t y = t; y <= b; ++y) {
        poner(l, y);
        poner(r, y);
    }
}

void TLienzoPagina::hacerOpaca()
{
    // Setting alpha by OR leaves the colour bits alone: the 0 written by marcoPixeles becomes
    // 0xFF000000, black.
    constexpr QRgb kAlfa = 0xFF000000u;
    const auto opaco = [this](int32_t x, int32_t y) {
        if (x >= 0 && y >= 0 && x < pagina_.width() && y < pagina_.height())
            reinterpret_cast<QRgb*>(pagina_.scanLine(y))[x] |= kAlfa;
    };
    for (const QRect& m : marcosPixeles_) {
        for (int32_t x = m.left(); x <= m.right(); ++x) {
            opaco(x, m.top());
            opaco(x, m.bottom());
        }
        for (int32_t y = m.top(); y <= m.bottom(); ++y) {
            opaco(m.left(), y);
            opaco(m.right(), y);
        }
    }
    marcosPixeles_.clear();
    // This changes the label and converts no pixel, so the alphas have to be full by now.
    pagina_.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
}

void TLienzoPagina::dibujarTexto(const QString& texto, const QRect& rect, int32_t formato)
{
    if (grabando_) {
        QString estilo;
        if (negrita_)
            estilo += QLatin1Char('B');
        if (cursiva_)
            estilo += QLatin1Char('I');
        if (subrayado_)
            estilo += QLatin1Char('U');
        QString visible = texto;
        visible.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
        // The right and bottom edges are computed because QRect::right() and bottom() are one
        // less. The text goes in last, so a percent marker inside it is not filled by a later arg.
        grabar(QStringLiteral("text (%1,%2)-(%3,%4) $%5 %6 %7 %8 %9 brush %10 \"%11\"")
                   .arg(rect.left())
                   .arg(rect.top())
                   .arg(rect.left() + rect.width())
                   .arg(rect.top() + rect.height())
                   .arg(QString::number(formato, 16))
                   .arg(fuenteNombre_)
                   .arg(fuenteTamano_)
                   .arg(estilo.isEmpty() ? QStringLiteral("-") : estilo)
                   .arg(fuenteColor_.name())
                   .arg(brushSolido_ ? brushColor_.name() : QStringLiteral("clear"))
                   .arg(visible));
    }
    if (texto.isEmpty() || rect.isEmpty())
        return;
    const QFont f = fuente();
    const QFontMetrics fm(f);
    const int alto = fm.height();
    const int alineacion = formato & 0x3;
    const bool tabuladores = (formato & kExpandirTabuladores) != 0;
    const int paso = 8 * fm.averageCharWidth();

    QPainter p(&pagina_);
    QPainter m(&marcas_);
    for (QPainter* q : {&p, &m}) {
        q->setClipRect(rect);
        q->setFont(f);
        q->setPen(q == &p ? fuenteColor_ : QColor(Qt::black));
    }
    const QStringList lineas = texto.split(QStringLiteral("\r\n"));
    int y = rect.top();
    for (const QString& bruta : lineas) {
        // bottom() is the last row inside. The loop stops at the first line that starts below it;
        // a line cut by the edge is left to the clip.
        if (y >= rect.bottom() + 1)
            break;
        const QString linea = lineaVisible(bruta);
        // Pieces between tabs, each at its own x.
        QStringList piezas = tabuladores ? linea.split(QLatin1Char('\t')) : QStringList{linea};
        std::vector<int> xs;
        int ancho = 0;
        for (int i = 0; i < piezas.size(); ++i) {
            // Tab stops count from the start of the line. With a step of 40, a piece after 45
            // pixels begins at 80, and so does one after exactly 40.
            if (i > 0)
                ancho = paso > 0 ? (ancho / paso + 1) * paso : ancho;
            xs.push_back(ancho);
            ancho += fm.horizontalAdvance(piezas[i]);
        }
        int x = rect.left();
        // A line wider than the rectangle starts to the left of it here, and the clip cuts what
        // sticks out.
        if (alineacion == kCentro)
            x = rect.left() + (rect.width() - ancho) / 2;
        else if (alineacion == kDerecha)
            x = rect.left() + rect.width() - ancho;
        if (brushSolido_ && ancho > 0) {
            p.fillRect(QRect(x, y, ancho, alto), brushColor_);
            m.fillRect(QRect(x, y, ancho, alto), Qt::black);
        }
        for (int i = 0; i < piezas.size(); ++i) {
            if (piezas[i].isEmpty())
                continue;
            // drawText takes the baseline, so the ascent is added to the top of the line.
            for (QPainter* q : {&p, &m})
                q->drawText(QPoint(x + xs[size_t(i)], y + fm.ascent()), piezas[i]);
        }
        y += alto;
    }
}

void TLienzoPagina::componerImagen(const QImage& imagen, const QRect& destino)
{
    grabar(QStringLiteral("compose (%1,%2)-(%3,%4) %5x%6")
               .arg(destino.left())
               .arg(destino.top())
               .arg(destino.left() + destino.width())
               .arg(destino.top() + destino.height())
               .arg(imagen.width())
               .arg(imagen.height()));
    // Clipped to the page, because the row pointers below are valid only inside it.
    const QRect zona = destino.intersected(pagina_.rect());
    for (int y = zona.top(); y <= zona.bottom(); ++y) {
        auto* fila = reinterpret_cast<QRgb*>(pagina_.scanLine(y));
        const uchar* marcas = marcas_.constScanLine(y);
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (fila[x] != kBlanco || marcas[x] != 0)
                fila[x] = kGris;
    }
    // With a null picture the greying above has already been done; only the blending is left out.
    if (imagen.isNull() || destino.isEmpty())
        return;
    QPainter p(&pagina_);
    p.setOpacity(kOpacidadImagen);
    p.drawImage(QRectF(destino), imagen);
}

} // namespace korvex
