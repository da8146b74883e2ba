// A drawing surface with the pen, brush and font state of the platform canvas the grids were written
// for, over a QPainter: rectangles fill [L, R) x [T, B), lines leave out their end pixel, a rectangle's
// outline is drawn inside its bounds, and text is drawn without prefix processing.
#pragma once

#include "foundation/template/InforAplicacion.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdint>

namespace korvex {

// The rectangle of the pixels of a picture that are not fully transparent (empty when none).
QRect zonaConTinta(const QImage& img);

class TLienzo {
public:
    explicit TLienzo(QPainter& painter) : p_(painter) {}

    QPainter& painter() { return p_; }

    // Brush: a colour and whether it is clear (a clear brush fills nothing).
    void setBrushColor(TColor color)
    {
        brushColor_ = color;
        brushClear_ = false;
    }
    TColor brushColor() const { return brushColor_; }
    void setBrushClear(bool clear) { brushClear_ = clear; }
    bool brushClear() const { return brushClear_; }

    // Pen: colour, dotted or solid.
    void setPenColor(TColor color) { penColor_ = color; }
    TColor penColor() const { return penColor_; }
    void setPenDotted(bool dotted) { penDotted_ = dotted; }

    // Font and its colour.
    void setFont(const QFont& font) { font_ = font; }
    const QFont& font() const { return font_; }
    QFont& fontRef() { return font_; }
    void setFontColor(TColor color) { fontColor_ = color; }
    TColor fontColor() const { return fontColor_; }

    void fillRect(const QRect& r);
    void fillRect(const QRect& r, TColor color);
    // Outline in the pen colour on the rectangle's border pixels, inside filled with the brush unless clear.
    void rectangle(int32_t l, int32_t t, int32_t r, int32_t b);
    void moveTo(int32_t x, int32_t y)
    {
        x_ = x;
        y_ = y;
    }
    // A line from the pen position to (x, y) without the end pixel; the pen moves there.
    void lineTo(int32_t x, int32_t y);
    void pixel(int32_t x, int32_t y, TColor color);
    // Text with its top-left corner at (x, y), clipped to the rectangle.
    void textRect(const QRect& r, int32_t x, int32_t y, const QString& texto);
    // Text in the rectangle with Qt alignment flags, clipped to it, never interpreted. Black text painted
    // again as it stands (same text, font, rectangle size and flags: a list's rows at every repaint) is
    // blended from a picture kept the second time it is drawn: the same pixels on white, an anti-aliased
    // edge pixel at most one level apart on a coloured ground.
    void drawText(const QRect& r, int flags, const QString& texto);
    int32_t textWidth(const QString& texto) const;
    int32_t textHeight(const QString& texto) const;

private:
    QPainter& p_;
    TColor brushColor_ = 0xFFFFFF;
    bool brushClear_ = false;
    TColor penColor_ = 0;
    bool penDotted_ = false;
    QFont font_;
    TColor fontColor_ = 0;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t contadorPunteado_ = 0;
};

} // namespace korvex
