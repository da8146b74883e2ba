/*
 * Paints a push button without focus that can also act as one tab of a row, and keeps the buttons
 * of a group in step. paintEvent asks pintar for an image; pintarEn settles hover, glyph and font,
 * and DrawButton draws the face by style (colour bands, picture or DrawTab), then caption, glyph
 * and menu arrow. MouseDown puts the button in its pressed state; CMButtonPressed takes a group
 * member's press, releases this button if both are down and records the active tab, which DrawTab
 * needs to decide how neighbouring tabs overlap.
 */
#include "controls/buttons/Unit_RoundButton.h"

#include "foundation/widgets/UtilsTexto.h"

#include <QCursor>
#include <QEnterEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace korvex::Unit_RoundButton {

// ---- Button

TRoundButton::TRoundButton(QWidget* AOwner) : TBotonPulsable(AOwner, false)
{
    if (AOwner && AOwner->isWindow())
        FHTFont = TFont(AOwner->font(), clBlack);
    // Windowless in the platform: no focus, nothing painted where the face draws nothing.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    setMouseTracking(true);
    resize(100, 23);
}

TRoundButton::~TRoundButton() = default;

bool TRoundButton::companero(const QObject* o) const
{
    // CMButtonPressed casts its sender to TRoundButton without a check, so what is accepted as a
    // companion here has to be of that type.
    return qobject_cast<const TRoundButton*>(o) != nullptr;
}

void TRoundButton::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // Set before the handler and the repaint: DrawButton shows the Down colours and font while it
    // is set and the Selected ones once it is clear.
    FEventoClick = true;
    // Called without a guard: an exception from the handler leaves the method before the press
    // begins.
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
    // Tested after the handler, which can thus stop the press by disabling the button.
    if (Button == Qt::LeftButton && Enabled()) {
        if (!FDown) {
            FState = bsDown;
            update();
        }
        // Also set for a latched button, whose look does not change on the press.
        FDragging = true;
    }
}

void TRoundButton::CMButtonPressed(int32_t grupo, TBotonPulsable* SenderBoton)
{
    // A press in another group changes nothing here.
    if (grupo != FGroupIndex)
        return;
    // Only round buttons latch with a round button.
    auto* Sender = static_cast<TRoundButton*>(SenderBoton);
    bool cambio = false;
    // Every button that gets the message stores the sender's tab number, so inactive tabs know on
    // which side the active one lies. For tabs this alone can change the shape, hence the redraw.
    if (FIndexActiveTab != Sender->FIndexTab) {
        FIndexActiveTab = Sender->FIndexTab;
        cambio = true;
    }
    if (Sender != this) {
        // Gives way only if the sender has ended up down. A sender that was just released leaves
        // the others as they are.
        if (Sender->FDown && FDown) {
            FDown = false;
            FState = bsUp;
            cambio = true;
        }
        if (cambio)
            update();
        // The group shares one AllowAllUp value: the members take it over from whichever button
        // was pressed.
        FAllowAllUp = Sender->FAllowAllUp;
    } else {
        if (cambio)
            update();
        // The sender checks its hover flag against the real cursor position, as the press may have
        // been handled with the flag out of date.
        if (IsMouseInControl() != FMouseInControl) {
            FMouseInControl = !FMouseInControl;
            repaint();
        }
    }
}

// ---- Drawing

void TRoundButton::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange) {
        // The base handler runs only for a change of the button's own flag, and it is what
        // schedules the redraw. A parent being enabled or disabled returns below without painting.
        if (Enabled() != FHabilitadoPintado) {
            FHabilitadoPintado = Enabled();
            QWidget::changeEvent(e);
        }
        return;
    }
    QWidget::changeEvent(e);
}

void TRoundButton::paintEvent(QPaintEvent*)
{
    if (!mostrando())
        return;
    QImage img = pintar();
    QPainter p(this);
    p.drawImage(0, 0, img);
}

QImage TRoundButton::pintar()
{
    // Never smaller than 1 by 1, since QPainter cannot draw on the null image a zero size would
    // give.
    QImage img(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32_Premultiplied);
    // Clears the undefined pixels of the new image; what the face leaves free, such as the outside
    // of a tab's round corner, stays transparent.
    img.fill(Qt::transparent);
    pintarEn(img);
    return img;
}

namespace {

bool presenteRoundButton(const QImage* img)
{
    return img && img->height() > 0;
}

int alineacionQtRoundButton(TAlignment a)
{
    switch (a) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// GDI rectangles: (l, t, r, b) with r and b excluded; the outline lies on the border pixels inside.
QRect rectGDI(int32_t l, int32_t t, int32_t r, int32_t b)
{
    // QRect includes both corner points, hence the - 1: (0, 0, 100, 23) gives a rectangle 100 wide
    // and 23 high.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

void rectangulo(QPainter& p, int32_t l, int32_t t, int32_t r, int32_t b)
{
    if (r - l < 1 || b - t < 1)
        return;
    // A one-pixel pen draws one column and one row beyond the given size. With l 0 and r 100 the
    // width passed is 99 and the outline covers columns 0 to 99.
    p.drawRect(QRect(l, t, r - l - 1, b - t - 1));
}

void rectanguloRedondeado(QPainter& p, int32_t l, int32_t t, int32_t r, int32_t b, int32_t elipse)
{
    if (r - l < 1 || b - t < 1)
        return;
    // The half-pixel offset runs the pen through the centres of the border pixels. elipse is the
    // full corner diameter and Qt wants radii, so 6 becomes 3.
    p.drawRoundedRect(QRectF(l + 0.5, t + 0.5, r - l - 1, b - t - 1), elipse / 2.0, elipse / 2.0);
}

} // namespace

void TRoundButton::pintarEn(QImage& img)
{
    const int32_t W = width();
    const int32_t H = height();
    const bool habilitado = Enabled();
    // Hover re-check: both ends of the screen rectangle count as inside here.
    if (FMouseInControl) {
        // Painting corrects a stale hover flag before the glyph, the font and, in DrawButton, the
        // colours depend on it.
        const QPoint c = QCursor::pos();
        const QPoint o = mapToGlobal(QPoint(0, 0));
        if (!(o.x() <= c.x() && c.x() <= o.x() + W && o.y() <= c.y() && c.y() <= o.y() + H))
            FMouseInControl = false;
    }
    const bool abajo = FDown || FState == bsDown;
    const QImage* glyph = nullptr;
    // Takes the first state that applies and has a picture. abajo is not limited by Enabled(), so
    // a disabled latched button without a disabled glyph can show its Selected or Down one.
    if (!habilitado && presenteRoundButton(FGlyphDisabled))
        glyph = FGlyphDisabled;
    else if (abajo && !FEventoClick && presenteRoundButton(FGlyphSelected))
        glyph = FGlyphSelected;
    else if (abajo && presenteRoundButton(FGlyphDown))
        glyph = FGlyphDown;
    else if (habilitado && FMouseInControl && presenteRoundButton(FGlyphOver))
        glyph = FGlyphOver;
    else if (presenteRoundButton(FGlyph))
        glyph = FGlyph;
    const TFont& fuente = (FMouseInControl && FUseHTFont && !FDown) ? FHTFont : FFont;
    DrawButton(img, FCaption, fuente, glyph, abajo, FPopupMenu);
}

void TRoundButton::DrawButton(QImage& img, const QString& caption, const TFont& fuentePaint, const QImage* glyph,
                              bool down, bool popup)
{
    const int32_t W = width();
    const int32_t H = height();
    const bool habilitado = Enabled();
    // A disabled button is drawn raised even if latched. From here on down implies enabled, which
    // is why the colour choice below can test down first.
    if (!habilitado)
        down = false;
    // The pressed shift of one pixel; tabs stay in place so that they keep in line with their
    // neighbours.
    const int32_t off = (down && FStyle != rbTab) ? 1 : 0;

    TColor claro, principal, oscuro;
    if (down && !FEventoClick) {
        claro = FSelectLightColor, principal = FSelectColor, oscuro = FSelectDarkColor;
    } else if (down) {
        claro = FDownLightColor, principal = FDownColor, oscuro = FDownDarkColor;
    } else if (!habilitado) {
        claro = FDisabledLightColor, principal = FDisabledColor, oscuro = FDisabledDarkColor;
    } else if (FMouseInControl) {
        claro = FHotLightColor, principal = FHotColor, oscuro = FHotDarkColor;
    } else {
        claro = FLightColor, principal = FColor, oscuro = FDarkColor;
    }

    QPainter p(&img);
    if (FStyle == rbButton3D) {
        const int32_t B = FBorder ? 1 : 0;
        // FPercent sets the height of a plain middle band around the split. With H 40, FGradient
        // 50 and FPercent 20, G is 20 and D is 4, so the light bands end at row 16 and the dark
        // ones start at 24.
        const int32_t G = H * FGradient / 100;
        const int32_t D = (FPercent * H / 100) / 2;
        const int32_t T1 = G - D;
        const int32_t T2 = G + D;
        // Filled first with the main colour: the gradients cover the top and bottom, and the
        // middle band, plus the row a pressed face frees at the top, keeps this fill.
        p.fillRect(rectGDI(B, B, W - B, H - B), qcolor(principal));
        TUtilsTexto::dibujarDegradadoBandas(p, rectGDI(B, B + off, W - B, T1 + off), claro, principal);
        TUtilsTexto::dibujarDegradadoBandasInverso(p, rectGDI(B, T2 + off, W - B, H - B), principal, oscuro);
        if (FBorder) {
            p.setBrush(Qt::NoBrush);
            p.setPen(qcolor(habilitado ? FShadowColor : TColor(0x00BAC7C9)));
            if (FRound)
                rectanguloRedondeado(p, 0, 0, W, H, 6);
            else
                rectangulo(p, 0, 0, W, H);
        }
    } else if (FStyle == rbImagen) {
        const QImage* fondo = nullptr;
        // Falls through to the next picture when one is absent, ending with the normal background;
        // with none at all the face stays transparent.
        if (!habilitado && presenteRoundButton(FBackgroundDisabled))
            fondo = FBackgroundDisabled;
        else if (down && !FEventoClick && presenteRoundButton(FBackgroundSelected))
            fondo = FBackgroundSelected;
        else if (down && presenteRoundButton(FBackgroundDown))
            fondo = FBackgroundDown;
        else if (habilitado && FMouseInControl && presenteRoundButton(FBackgroundOver))
            fondo = FBackgroundOver;
        else if (presenteRoundButton(FBackground))
            fondo = FBackground;
        if (fondo) {
            const QImage& f = *fondo;
            const int32_t w = f.width();
            const int32_t h = f.height();
            const bool t = FBackgroundTransparent;
            // A picture at least as large as the button in the stretch direction has nothing to
            // stretch, so it is centred at its own size and cut at the edges.
            if (FBackgroundStyle == rbbsNormal || (FBackgroundStyle == rbbsStretchHorz && w >= W) ||
                (FBackgroundStyle == rbbsStretchVert && h >= H)) {
                dibujarImagen(p, (W - w) / 2, (H - h) / 2, f, t);
            } else if (FBackgroundStyle == rbbsStretchHorz) {
                // Both halves unscaled at the ends, the middle column stretched between them.
                const int32_t k = w / 2;
                // With w 21 and W 100, k is 10: source columns 0 to 9 go to the left end, 11 to 20
                // to the right end from 90, and column 10 fills the 80 pixels between. The height
                // is not scaled and the picture starts at the top.
                dibujarImagenParte(p, QRect(0, 0, k, h), f, QRect(0, 0, k, h), t);
                dibujarImagenParte(p, QRect(W - k, 0, k, h), f, QRect(w - k, 0, k, h), t);
                dibujarImagenParte(p, QRect(k, 0, W - 2 * k, h), f, QRect(k, 0, 1, h), t);
            } else {
                // The same idea from top to bottom: with h 20 and H 50 the halves take rows 0 to 9
                // and 40 to 49, and source row 10 fills the 30 rows between.
                const int32_t k = h / 2;
                const int32_t y2 = H - k + (h % 2 == 1 ? 1 : 0);
                dibujarImagenParte(p, QRect(0, 0, w, k), f, QRect(0, 0, w, k), t);
                dibujarImagenParte(p, QRect(0, y2, w, k), f, QRect(0, k, w, k), t);
                dibujarImagenParte(p, QRect(0, k, w, y2 - k), f, QRect(0, k, w, 1), t);
            }
        }
    } else {
        // Passes FDown, not down: a tab looks active once it is latched, not while it is merely
        // pressed, and keeps that look when disabled.
        DrawTab(p, FDown, FIndexTab, FTotalTabs);
    }
    p.setBrush(Qt::NoBrush);

    const int32_t gw = glyph ? glyph->width() : 0;
    const int32_t gh = glyph ? glyph->height() : 0;
    // With neither text nor glyph the drawing ends here, before the menu arrow.
    if (caption.isEmpty() && gw <= 0)
        return;
    const TRbMargins& M = FInnerMargins;
    int32_t gx = 0, gy = 0;
    if (!caption.isEmpty()) {
        TFont fuente = fuentePaint;
        // The Selected and Down fonts replace the one handed in, so a hot-track font does not show
        // on a down button.
        if (down && !FEventoClick)
            fuente = FSelectedFont;
        else if (down)
            fuente = FDownFont;
        if (!habilitado)
            fuente.Color = FColorDisabledFont;
        const int flags = Qt::TextWordWrap | alineacionQtRoundButton(FAlignment);
        const bool lateral = FLayout == blGlyphLeft || FLayout == blGlyphRight;
        // Text width after the insets and, with the glyph at a side, the glyph and its gap. W 100,
        // insets 4 and 4, a glyph of 16 and a gap of 14 leave 62.
        int32_t a = W - M.Left() - M.Right();
        if (lateral && gw > 0)
            a -= gw + FMarginHorzGlyph;
        a = std::max(0, a);
        const QFontMetrics fm(fuente.font);
        QString texto = caption;
        if (!FWordWrap) {
            if (FWordPuntos)
                texto = TUtilsTexto::recortarTextoAncho(fuente.font, a, texto);
            else
                while (!texto.isEmpty() && fm.horizontalAdvance(texto) > a)
                    texto.chop(1);
        }
        int32_t tw = 0, th = 0;
        if (!texto.isEmpty()) {
            // Measured with the wrapping used for drawing, so th is the height of all the lines
            // and the block can be centred.
            const QRect medida = fm.boundingRect(QRect(0, 0, a, 0), Qt::TextWordWrap, texto);
            tw = medida.width();
            th = medida.height();
        }
        int32_t x = 0, y = 0;
        if (lateral) {
            y = (H - th) / 2 + off + M.Top();
            x = M.Left() + off;
            if (glyph) {
                gy = (H - gh) / 2 + off + M.Top();
                if (FLayout == blGlyphLeft) {
                    x += gw + FMarginHorzGlyph;
                    gx = M.Left() + off;
                    // The glyph moves by the free width so that it stays next to the text. With a
                    // 62, tw 30 and x 34, right alignment adds 32: the glyph spans 36 to 52 and
                    // the text starts at 66, 14 pixels on. Centred it adds 16 and keeps the same
                    // gap.
                    if (tw < a) {
                        if (FAlignment == taRightJustify)
                            gx += a - tw;
                        else if (FAlignment == taCenter)
                            gx += (a - tw) / 2;
                    }
                } else {
                    // On the right the glyph stays at the right inset whatever the alignment.
                    gx = W - gw - M.Right() + off;
                }
            }
        } else {
            // Glyph and text are centred as one block, with 4 pixels counted for the gap when
            // there is a glyph. FMarginHorzGlyph and the top inset play no part in this layout.
            const int32_t total = th + (gh > 0 ? gh + 4 : 0);
            x = M.Left() + off;
            if (FLayout == blGlyphTop) {
                y = (H - total) / 2 + gh + off;
                gy = (H - total) / 2 + off;
            } else {
                y = (H - total) / 2 + off;
                gy = (H - total) / 2 + th + off;
            }
            if (FAlignment == taLeftJustify)
                gx = off + 4;
            else if (FAlignment == taRightJustify)
                gx = W - gw - 4 + off;
            else
                gx = (W - gw) / 2 + off;
        }
        if (!texto.isEmpty()) {
            p.setFont(fuente.font);
            p.setPen(qcolor(fuente.Color));
            p.drawText(QRect(x, y, a, th), flags, texto);
        }
    } else {
        // Without a caption FLayout does not matter: the glyph alone is placed by alignment and
        // insets.
        gy = (H - gh) / 2 + off + M.Top();
        if (FAlignment == taLeftJustify)
            gx = M.Left() + off;
        else if (FAlignment == taRightJustify)
            gx = W - gw - M.Right() + off;
        else
            gx = (W - gw) / 2 + off;
    }
    if (glyph)
        p.drawImage(QPoint(gx, gy), *glyph);
    if (popup) {
        // The small arrow of a button with a popup menu: a black triangle 7 pixels wide pointing down.
        p.setPen(Qt::black);
        // Each row loses one pixel at both ends: with W 100 the rows start at columns 89 to 92 and
        // end at 95 to 92.
        for (int i = 0; i < 4; ++i)
            p.drawLine(W - 11 + i, H / 2 - 1 + i, W - 11 + 6 - i, H / 2 - 1 + i);
    }
}

// One tab of a row of TotalTabs tabs numbered from 1; the down tab is the active one. Only the upper
// corners show: each shape ends 8 pixels below the control; a square in DisabledColor squares off the
// corner that touches the neighbouring tab.
void TRoundButton::DrawTab(QPainter& p, bool down, int32_t indexTab, int32_t totalTabs)
{
    const int32_t W = width();
    const int32_t H = height();
    p.setPen(qcolor(FTabBorderColor));
    // Called before forma, so the rounded shape covers the square and leaves it visible just
    // outside the curve, as if the neighbouring tab went on behind it.
    auto cuadro = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
        p.setBrush(qcolor(FDisabledColor));
        rectangulo(p, l, t, r, b);
    };
    auto forma = [&](int32_t l, int32_t r, TColor relleno) {
        p.setBrush(qcolor(relleno));
        // The lower round corners fall in the 8 rows below the image and are cut off, leaving
        // straight sides down to the bottom.
        rectanguloRedondeado(p, l, 0, r, H + 8, 12);
    };
    // Tab 1 is tested before the last tab, so a single tab lands here and, with no neighbour,
    // keeps both top corners free of squares.
    if (indexTab == 1 && down) {
        if (totalTabs > 1)
            cuadro(W - 8, 0, W + 1, 8);
        forma(0, W, FColor);
    } else if (indexTab == 1) {
        // Running 8 pixels past the right edge pushes the right corner and border out of the
        // image, so the tab seems to pass under the next one.
        forma(0, W + 8, FDisabledColor);
    } else if (indexTab == totalTabs && down) {
        // Starting at -1 puts the square's left border outside the image, so no line shows where
        // the tabs meet.
        cuadro(-1, 0, 8, 8);
        forma(0, W, FColor);
    } else if (indexTab == totalTabs) {
        forma(-8, W, FDisabledColor);
    } else if (down) {
        // An active tab in the middle has neighbours on both sides; one strip across the full
        // width backs both corners.
        cuadro(-1, 0, W + 1, 8);
        forma(0, W, FColor);
    } else if (indexTab < FIndexActiveTab) {
        // Left of the active tab the rounded corner is on the left and the shape runs on to the
        // right; the last branch mirrors this for tabs on the other side.
        cuadro(-1, 0, 8, 8);
        forma(0, W + 8, FDisabledColor);
    } else {
        cuadro(W - 8, 0, W + 1, 8);
        forma(-8, W, FDisabledColor);
    }
    // Inactive tabs get a border line along the bottom row. The active one has none, so it opens
    // onto the area below it.
    if (!down) {
        p.setPen(qcolor(FTabBorderColor));
        p.drawLine(0, H - 1, W - 1, H - 1);
    }
}

} // namespace korvex::Unit_RoundButton
