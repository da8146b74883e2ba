/*
 * Colour arithmetic and pixel routines for painting button faces. Scaling and gradients resolve a
 * colour to plain RGB first, then split it into channels and rebuild it with red in the low byte.
 * Some routines write into a QImage, others draw through the caller's QPainter. None keeps state
 * between calls, so they can be used in any order.
 */
#include "controls/buttons/Botones.h"

#include "foundation/utils/Unit_Utils.h"

#include <QPainter>

#include <algorithm>

namespace korvex::botones {

namespace {

int canal(TColor c, int desplazamiento)
{
    return (uint32_t(c) >> desplazamiento) & 0xFF;
}

// Channels must already lie in 0 to 255: nothing is masked here, so a larger value would spill
// into the next channel.
TColor rgb(int r, int g, int b)
{
    return TColor(uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16));
}

void ponerPixel(QImage& img, int32_t x, int32_t y, TColor c)
{
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
        img.setPixel(x, y, qcolor(c).rgb());
}

// The picture with its automatic transparent colour (bottom-left pixel) made fully transparent.
QImage conTransparencia(const QImage& img)
{
    QImage r = img.convertToFormat(QImage::Format_ARGB32);
    if (r.isNull() || r.height() == 0)
        return r;
    // Read before the loop, because the loop clears this pixel too. Alpha is forced to 255 here
    // and in the comparison, so only the RGB part decides.
    const QRgb clave = r.pixel(0, r.height() - 1) | 0xFF000000u;
    for (int y = 0; y < r.height(); ++y) {
        auto* fila = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x)
            if ((fila[x] | 0xFF000000u) == clave)
                fila[x] = 0;
    }
    return r;
}

} // namespace

TFont::TFont()
{
    font = QFont(QStringLiteral("Tahoma"));
    font.setPointSize(8);
}

TColor colorRGB(TColor color)
{
    if (color == clNone)
        return color;
    return TUtils::colorARGB(color);
}

// A factor of 128 leaves a channel as it is: 200 with f = 160 gives 250, and with f = 192 gives
// 300, cut to 255.
TColor escalarColor(TColor color, int32_t f)
{
    const TColor c = colorRGB(color);
    auto s = [&](int d) { return std::min(255, canal(c, d) * f / 128); };
    return rgb(s(0), s(8), s(16));
}

void degradadoBandas(QImage& img, int32_t l, int32_t t, int32_t r, int32_t b, TColor desde, TColor hasta)
{
    const int32_t alto = b - t;
    if (alto <= 0 || r <= l)
        return;
    const TColor c1 = colorRGB(desde);
    const TColor c2 = colorRGB(hasta);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 32; ++i) {
        const int32_t arriba = t + i * alto / 31;
        // The extra row prevents gaps from the truncated division. With 40 rows the bands are 2
        // high and start at 0, 1, 2, 3, 5; each later band paints over the overlap. Band 31 would
        // start at b, so the loop ends there.
        const int32_t abajo = std::min(b, arriba + alto / 31 + 1);
        if (arriba >= b)
            break;
        auto mezcla = [&](int d) { return canal(c1, d) + (canal(c2, d) - canal(c1, d)) * i / 31; };
        p.fillRect(QRect(QPoint(l, arriba), QPoint(r - 1, abajo - 1)), qcolor(rgb(mezcla(0), mezcla(8), mezcla(16))));
    }
}

void marcaFocoPunteada(QImage& img, int32_t margen, TColor color)
{
    const int32_t w = img.width();
    const int32_t h = img.height();
    const int32_t izq = margen, arr = margen, der = w - 1 - margen, aba = h - 1 - margen;
    int32_t contador = 0;
    auto paso = [&](int32_t x, int32_t y) {
        ++contador;
        if (contador % 2 == 1)
            ponerPixel(img, x, y, color);
    };
    for (int32_t x = izq; x <= der; ++x)
        paso(x, arr);
    // The corner belongs to both edges, and the extra step gives it the same parity twice: on a
    // top edge of 5 pixels it counts 5, then 7.
    ++contador;
    for (int32_t y = arr; y <= aba; ++y)
        paso(der, y);
    ++contador;
    for (int32_t x = der; x >= izq; --x)
        paso(x, aba);
    ++contador;
    for (int32_t y = aba; y >= arr; --y)
        paso(izq, y);
}

void rectanguloFoco(QPainter& p, const QRect& r, TColor color)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.save();
    p.setPen(QPen(qcolor(color), 1));
    p.setBrush(Qt::NoBrush);
    auto punto = [&](int32_t x, int32_t y) {
        if ((x + y) % 2 == 0)
            p.drawPoint(x, y);
    };
    for (int32_t x = r.left(); x <= r.right(); ++x) {
        punto(x, r.top());
        punto(x, r.bottom());
    }
    // The corners were handled by the loop above, so the sides leave out the first and last row.
    for (int32_t y = r.top() + 1; y < r.bottom(); ++y) {
        punto(r.left(), y);
        punto(r.right(), y);
    }
    p.restore();
}

void dibujarImagen(QPainter& p, int32_t x, int32_t y, const QImage& img, bool transparente)
{
    if (img.isNull())
        return;
    p.drawImage(QPoint(x, y), transparente ? conTransparencia(img) : img);
}

void dibujarImagenParte(QPainter& p, const QRect& destino, const QImage& img, const QRect& origen,
                        bool transparente)
{
    if (img.isNull() || destino.isEmpty() || origen.isEmpty())
        return;
    // The transparent colour is that of the whole picture, whichever part is drawn.
    p.drawImage(destino, transparente ? conTransparencia(img) : img, origen);
}

} // namespace korvex::botones
