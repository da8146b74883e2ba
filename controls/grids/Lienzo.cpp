#include "controls/grids/Lienzo.h"

#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QFontMetrics>

#include <cstdlib>

namespace korvex {

void TLienzo::fillRect(const QRect& r)
{
    if (!brushClear_)
        fillRect(r, brushColor_);
}

void TLienzo::fillRect(const QRect& r, TColor color)
{
    if (r.width() > 0 && r.height() > 0)
        p_.fillRect(r, TUtils::aQColor(color));
}

void TLienzo::rectangle(int32_t l, int32_t t, int32_t r, int32_t b)
{
    if (r <= l || b <= t)
        return;
    if (!brushClear_)
        fillRect(QRect(l + 1, t + 1, r - l - 2, b - t - 2), brushColor_);
    const int32_t gx = x_, gy = y_;
    moveTo(l, t);
    lineTo(r - 1, t);
    lineTo(r - 1, b - 1);
    lineTo(l, b - 1);
    lineTo(l, t);
    moveTo(gx, gy);
}

void TLienzo::lineTo(int32_t x, int32_t y)
{
    // Bresenham from the pen position, the end point excluded; a dotted pen sets every other pixel.
    int32_t x0 = x_, y0 = y_;
    const int32_t dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int32_t dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    int32_t err = dx + dy;
    const QColor color = TUtils::aQColor(penColor_);
    // A solid horizontal or vertical line is the same pixels as one rectangle.
    if (!penDotted_ && (dx == 0 || dy == 0) && !(dx == 0 && dy == 0)) {
        if (dy == 0)
            p_.fillRect(sx > 0 ? x0 : x + 1, y0, dx, 1, color);
        else
            p_.fillRect(x0, sy > 0 ? y0 : y + 1, 1, -dy, color);
        x_ = x;
        y_ = y;
        return;
    }
    while (!(x0 == x && y0 == y)) {
        if (!penDotted_ || (contadorPunteado_++ % 2) == 0)
            p_.fillRect(x0, y0, 1, 1, color);
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    x_ = x;
    y_ = y;
}

void TLienzo::pixel(int32_t x, int32_t y, TColor color)
{
    p_.fillRect(x, y, 1, 1, TUtils::aQColor(color));
}

void TLienzo::textRect(const QRect& r, int32_t x, int32_t y, const QString& texto)
{
    drawText(QRect(x, y, r.right() + 1 - x, r.bottom() + 1 - y).intersected(r), Qt::AlignLeft | Qt::AlignTop,
             texto);
}

void TLienzo::drawText(const QRect& r, int flags, const QString& texto)
{
    if (r.width() <= 0 || r.height() <= 0 || texto.isEmpty())
        return;
    p_.save();
    p_.setClipRect(r, Qt::IntersectClip);
    p_.setFont(font_);
    p_.setPen(TUtils::aQColor(fontColor_));
    p_.drawText(r, flags | Qt::TextSingleLine, texto);
    p_.restore();
}

int32_t TLienzo::textWidth(const QString& texto) const
{
    return TUtilsTexto::anchoTexto(font_, texto);
}

int32_t TLienzo::textHeight(const QString&) const
{
    return QFontMetrics(font_).height();
}

} // namespace korvex
