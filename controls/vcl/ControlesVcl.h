// What every control shares: the system colours they name, the notify
// event, the bevel and alignment kinds of the platform controls they copy, and small pixel helpers that
// keep the platform canvas's rules (a rectangle fills [Left, Right) x [Top, Bottom), a line leaves out its
// end pixel).
#pragma once

#include "foundation/template/InforAplicacion.h"
#include "foundation/utils/Unit_Utils.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace korvex {

// An event with only its sender.
using TNotifyEvent = std::function<void(QObject* Sender)>;

namespace vcl {

// System colours (high byte 0xFF, index in the low byte), clNone and the plain colours the controls name.
inline constexpr TColor clActiveCaption = TColor(0xFF000002);
inline constexpr TColor clWindow = TColor(0xFF000005);
inline constexpr TColor clWindowFrame = TColor(0xFF000006);
inline constexpr TColor clHighlight = TColor(0xFF00000D);
inline constexpr TColor clHighlightText = TColor(0xFF00000E);
inline constexpr TColor clBtnFace = TColor(0xFF00000F);
inline constexpr TColor clBtnShadow = TColor(0xFF000010);
inline constexpr TColor clGrayText = TColor(0xFF000011);
inline constexpr TColor clBtnText = TColor(0xFF000012);
inline constexpr TColor clBtnHighlight = TColor(0xFF000014);
inline constexpr TColor cl3DDkShadow = TColor(0xFF000015);
inline constexpr TColor cl3DLight = TColor(0xFF000016);
inline constexpr TColor clInfoBk = TColor(0xFF000018);
inline constexpr TColor clNone = TColor(0x1FFFFFFF);
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clOlive = 0x008080;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// The control's own Enabled flag, whatever its parents (as the platform reads it).
inline bool activo(const QWidget* w)
{
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

// The colour as Qt draws it (system colours resolved).
inline QColor qcolor(TColor c)
{
    return TUtils::aQColor(c);
}

// A pixel of an image as a TColor ($00BBGGRR), alpha ignored.
inline TColor colorDe(QRgb p)
{
    return TColor(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

// One channel (0 red, 8 green, 16 blue) of a colour, system colours resolved.
inline int canalDe(TColor c, int desplazamiento)
{
    return (TUtils::colorARGB(c) >> desplazamiento) & 0xFF;
}

inline QRgb rgbDe(TColor c)
{
    const TColor v = TUtils::colorARGB(c);
    return qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// The rectangle with corners (l, t) and (r, b), the right and bottom edge outside it.
inline QRect rectLTRB(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return QRect(l, t, r - l, b - t);
}

// Fills [l, r) x [t, b) with a colour (nothing when empty).
inline void rellenar(QPainter& p, const QRect& r, TColor c)
{
    if (r.width() > 0 && r.height() > 0)
        p.fillRect(r, qcolor(c));
}

// Content insets of a control: Left and Top here, Right and Bottom in TMargenes. Every set, and SetRect
// once for all four, calls Changed, which calls OnChange. Copying takes the four values, not the handler.
class TSangria {
public:
    TSangria() = default;
    TSangria(const TSangria&) = delete;
    TSangria& operator=(const TSangria&) = delete;
    virtual ~TSangria() = default;
    int32_t Left() const { return FLeft; }
    void setLeft(int32_t v)
    {
        FLeft = v;
        Changed();
    }
    int32_t Top() const { return FTop; }
    void setTop(int32_t v)
    {
        FTop = v;
        Changed();
    }
    TNotifyEvent OnChange;

protected:
    virtual void Changed()
    {
        if (OnChange)
            OnChange(nullptr);
    }
    int32_t FLeft = 9;
    int32_t FTop = 5;
};

class TMargenes : public TSangria {
public:
    TMargenes() = default;
    TMargenes(int32_t l, int32_t t, int32_t r, int32_t b)
    {
        FLeft = l;
        FTop = t;
        FRight = r;
        FBottom = b;
    }
    TMargenes(const TMargenes& o) : TSangria() { Assign(o); }
    TMargenes& operator=(const TMargenes& o)
    {
        Assign(o);
        return *this;
    }
    int32_t Bottom() const { return FBottom; }
    void setBottom(int32_t v)
    {
        FBottom = v;
        Changed();
    }
    int32_t Right() const { return FRight; }
    void setRight(int32_t v)
    {
        FRight = v;
        Changed();
    }
    void SetRect(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom)
    {
        FLeft = ALeft;
        FTop = ATop;
        FRight = ARight;
        FBottom = ABottom;
        Changed();
    }
    // (Left, Top) to (Width - Right, Height - Bottom), the right and bottom edge outside.
    QRect AsRect(int32_t Width, int32_t Height) const
    {
        return rectLTRB(FLeft, FTop, Width - FRight, Height - FBottom);
    }
    // Copies the four values (one change notification).
    void Assign(const TMargenes& o) { SetRect(o.FLeft, o.FTop, o.FRight, o.FBottom); }

private:
    int32_t FBottom = 4;
    int32_t FRight = 8;
};

// The image as the platform draws a transparent bitmap: an image with alpha keeps it, any other has the
// colour of its bottom-left pixel made transparent.
QImage imagenTransparente(const QImage& img);

// A line from (x1, y1) to (x2, y2) without its end pixel, 1 pixel wide, in the painter's pen.
void linea(QPainter& p, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The outline of [l, r) x [t, b) on its border pixels, 1 pixel wide, in the painter's pen.
void marco(QPainter& p, int32_t l, int32_t t, int32_t r, int32_t b);

} // namespace vcl
} // namespace korvex
