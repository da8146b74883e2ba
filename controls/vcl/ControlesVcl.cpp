/*
 * Pixel helpers that turn the platform canvas's exclusive end points into Qt's inclusive lines,
 * and give images without alpha a transparent colour.
 */
#include "controls/vcl/ControlesVcl.h"

#include <cstdlib>

namespace korvex::vcl {

void linea(QPainter& p, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (x1 == x2 && y1 == y2)
        return;
    if (y1 == y2) {
        // drawLine includes both ends, so the end moves one pixel back towards the start: x 2 to 6
        // draws 2 to 5.
        p.drawLine(x1, y1, x2 > x1 ? x2 - 1 : x2 + 1, y1);
        return;
    }
    if (x1 == x2) {
        p.drawLine(x1, y1, x1, y2 > y1 ? y2 - 1 : y2 + 1);
        return;
    }
    // Bresenham, every pixel but the last.
    const int32_t dx = std::abs(x2 - x1);
    const int32_t dy = -std::abs(y2 - y1);
    const int32_t sx = x1 < x2 ? 1 : -1;
    const int32_t sy = y1 < y2 ? 1 : -1;
    int32_t err = dx + dy;
    int32_t x = x1;
    int32_t y = y1;
    // From (0, 0) to (3, 1) this draws (0, 0), (1, 0) and (2, 1), then stops on the end point
    // undrawn.
    while (x != x2 || y != y2) {
        p.drawPoint(x, y);
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

QImage imagenTransparente(const QImage& img)
{
    if (img.isNull() || img.hasAlphaChannel())
        return img;
    QImage r = img.convertToFormat(QImage::Format_ARGB32);
    // The key is read before the loop, which clears this very pixel.
    const QRgb clave = r.pixel(0, r.height() - 1) & 0xFFFFFF;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if ((r.pixel(x, y) & 0xFFFFFF) == clave)
                r.setPixel(x, y, 0);
    return r;
}

void marco(QPainter& p, int32_t l, int32_t t, int32_t r, int32_t b)
{
    if (r <= l || b <= t)
        return;
    // One pixel wide or high, the outline collapses into a single line.
    if (r - l == 1 || b - t == 1) {
        p.drawLine(l, t, r - 1, b - 1);
        return;
    }
    p.drawLine(l, t, r - 1, t);
    p.drawLine(l, b - 1, r - 1, b - 1);
    p.drawLine(l, t, l, b - 1);
    p.drawLine(r - 1, t, r - 1, b - 1);
}

} // namespace korvex::vcl
