// What the button units share beyond the common control stand-ins: a font with its colour as the
// platform's font objects carry it, the handler types, and the pixel routines of the painted faces (band
// gradients, channel scaling, the dotted focus mark, pictures drawn with a transparent colour).
#pragma once

#include "controls/vcl/ControlesVcl.h"
#include "foundation/template/InforAplicacion.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <functional>

class QObject;
class QPainter;

namespace korvex::botones {

// The platform stand-ins shared by every control (colours, alignment, the notify event, colour
// conversions) come from ControlesVcl.h.
using namespace korvex::vcl;

// RGB of a colour, system colours resolved (clNone stays clNone).
TColor colorRGB(TColor color);

// A font as the platform's font object: the face with its colour. A new one is the platform's default
// font ("Tahoma", 8 points, black).
struct TFont {
    TFont();
    TFont(const QFont& f, TColor c) : font(f), Color(c) {}
    QFont font;
    TColor Color = clBlack;
    bool operator==(const TFont&) const = default;
};

using TMouseEvent =
    std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;

// S(c, f): each channel min(255, channel * f div 128), system colours resolved first.
TColor escalarColor(TColor color, int32_t f);

// A gradient of 32 bands over (l, t, r, b) from the top: band i starts i * H div 31 below the top, is
// H div 31 + 1 pixels high (cut at the bottom edge) and each channel is moved i/31 of the way from
// `desde` to `hasta`, truncated. An empty rectangle paints nothing.
void degradadoBandas(QImage& img, int32_t l, int32_t t, int32_t r, int32_t b, TColor desde, TColor hasta);

// The dotted focus mark set pixel by pixel at `margen` pixels inside the edges: a counter starts at 0,
// runs the top edge left to right, the right edge downwards, the bottom edge right to left and the left
// edge upwards, rises by 1 per position and by 1 more between edges; a pixel is set when it is odd.
void marcaFocoPunteada(QImage& img, int32_t margen, TColor color);

// The platform's focus rectangle, drawn by the control itself (the style's focus frame depends on how the
// focus came): the one-pixel outline of `r` dotted in `color` on the pixels whose x + y is even, the other
// outline pixels left as they are. The dots keep to the control's origin, as the platform's pattern brush.
void rectanguloFoco(QPainter& p, const QRect& r, TColor color);

// Draws a picture at (x, y); with `transparente` the colour of its bottom-left pixel is left out (the
// platform's automatic transparent colour), otherwise the picture is drawn as it is (with its alpha).
void dibujarImagen(QPainter& p, int32_t x, int32_t y, const QImage& img, bool transparente);
// The same for a part (source rectangle) of the picture into a target rectangle (stretched).
void dibujarImagenParte(QPainter& p, const QRect& destino, const QImage& img, const QRect& origen,
                        bool transparente);

// Runs a handler; an exception it raises is caught and dropped (the buttons stay usable).
template <typename F>
void sinExcepciones(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

} // namespace korvex::botones
