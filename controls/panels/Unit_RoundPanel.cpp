/*
 * Draws a captioned panel with a gradient or picture behind it, an optional border, and text that
 * runs horizontally beside a glyph or upwards. A paint event has pintar() build the whole face in
 * a transparent image, where Paint lays down background, border and text in that order, and then
 * copies it to the widget. Setters and mouse events only change fields and ask for a repaint; the
 * layout is worked out afresh from the current size on each paint. The hover flag kept by
 * MouseEnter and MouseLeave selects the hot colours.
 */
#include "controls/panels/Unit_RoundPanel.h"

#include "foundation/widgets/UtilsTexto.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace korvex {

using namespace vcl;

namespace {

// The panel's horizontal gradient: 32 bands from the left, each one's colour where the next does not
// overpaint it (band i from l + i * w / 31 up to the next band's start), channels truncated. Each band
// is filled only there: the same pixels as overpainting, without filling the panel sixteen times over.
void degradadoHorizontal(QPainter& p, int32_t l, int32_t t, int32_t r, int32_t b, TColor c1, TColor c2)
{
    // With w = 100, band 0 covers columns 0 to 2, band 1 columns 3 to 5 and band 30 columns 96 to
    // 99. Band 31 starts at r and is empty. A channel going from 0 to 255 steps by about 8.23, so
    // band 1 gets 8 and band 30 gets 246.
    const int32_t w = r - l;
    double paso[3];
    for (int k = 0; k < 3; ++k)
        paso[k] = double(canalDe(c2, 8 * k) - canalDe(c1, 8 * k)) / 31.0;
    for (int32_t i = 0; i <= 31; ++i) {
        auto v = [&](int k) { return int(canalDe(c1, 8 * k) + i * paso[k]); };
        const TColor c = TColor(v(0) | (v(1) << 8) | (v(2) << 16));
        const int32_t fin = i < 31 ? l + (i + 1) * w / 31 : r;
        rellenar(p, rectLTRB(l + i * w / 31, t, fin, b), c);
    }
}

TColor mezcla(TColor a, TColor b, double f)
{
    // The clamp matters when FPercent is above 50: with H = 100 and 60 percent, Paint passes (50 -
    // 60) / 50 = -0.2 and 60 / 50 = 1.2, which become 0 and 1.
    return TUtils::mezclarColores(a, b, std::clamp(f, 0.0, 1.0));
}

} // namespace

TRoundPanel::TRoundPanel(QWidget* AOwner) : TPanelBase(AOwner, vcl::bvRaised, 0, vcl::clBtnFace)
{
    setMouseTracking(true);
    FInnerMargins.SetRect(4, 0, 4, 0);
    resize(100, 100);
    // Qt holds back the resize event of a widget not yet shown, so the margins are set here for
    // children laid out before the first show.
    realinear();
}

TRoundPanel::~TRoundPanel() = default;

void TRoundPanel::pintarYa()
{
    // The colour setters paint at once, not at the next paint pass.
    if (isVisible())
        repaint();
}

// Setters that call update() let Qt merge several changes into one paint. Those that call
// pintarYa() paint a visible panel before returning, so a run of them paints once per call.
void TRoundPanel::setStyle(TRoundPanelStyle v) { FStyle = v; update(); }
void TRoundPanel::setBorders(TPanelBorders v) { FBorders = v; update(); }
void TRoundPanel::setAlignment(TAlignment v) { FAlignment = v; update(); }
void TRoundPanel::setLightColor(TColor v) { FLightColor = v; pintarYa(); }
void TRoundPanel::setDarkColor(TColor v) { FDarkColor = v; pintarYa(); }
void TRoundPanel::setIsRound(bool v) { FRound = v; pintarYa(); }
void TRoundPanel::setBorderPen(const TPen& v) { FBorderPen = v; update(); }
void TRoundPanel::setGradient(int32_t v) { FGradient = v; pintarYa(); }
void TRoundPanel::setPercent(int8_t v) { FPercent = v; pintarYa(); }
void TRoundPanel::setWordWrap(bool v) { FWordWrap = v; pintarYa(); }
void TRoundPanel::setLayout(TRoundPanelLayout v) { FLayout = v; pintarYa(); }
void TRoundPanel::setNumGlyphs(int32_t v) { FNumGlyphs = v; update(); }
void TRoundPanel::setCaption(const QString& v) { FCaption = v; update(); }

void TRoundPanel::setGlyph(const QImage& v)
{
    FGlyph = v;
    // Resets the strip count to a single image, so for a strip setNumGlyphs must be called after
    // this setter. With a count of 0 textoHorizontal gives the glyph no width and it is not drawn.
    FNumGlyphs = FGlyph.height() > 0 ? 1 : 0;
    update();
}

void TRoundPanel::setDisabledGlyph(const QImage& v)
{
    FDisabledGlyph = v;
    // The count is shared with the normal glyph, so set it after both images are in place.
    FNumGlyphs = FDisabledGlyph.height() > 0 ? 1 : 0;
    update();
}

void TRoundPanel::setInnerMargins(const TRpMargins& v)
{
    // No realinear() is needed: these margins place the caption and glyph, and AdjustClientRect
    // does not read them.
    FInnerMargins.Assign(v);
    update();
}

void TRoundPanel::setBackground(TPicturePtr v) { FBackground = std::move(v); update(); }
void TRoundPanel::setBackgroundDisabled(TPicturePtr v) { FBackgroundDisabled = std::move(v); update(); }

QRect TRoundPanel::AdjustClientRect() const
{
    // The border width plus one bevel width for each bevel present. With the constructor's outer
    // bevel, no border and a bevel width of 1, d is 1, and a 100 by 100 panel leaves its children
    // the area from 1 up to 99.
    int32_t d = FBorderWidth;
    if (FBevelOuter != bvNone)
        d += FBevelWidth;
    if (FBevelInner != bvNone)
        d += FBevelWidth;
    return rectLTRB(d, d, width() - d, height() - d);
}

void TRoundPanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    realinear();
}

// ---- Mouse

void TRoundPanel::MouseEnter()
{
    // The handler runs first and whether or not hot colours are in use.
    if (OnMouseEnter)
        OnMouseEnter(this);
    if (!FUseHotColor)
        return;
    // Repaints only on a real change from outside to inside, and not while some widget holds the
    // mouse grab. The flag is set even when the repaint is skipped, so the next paint, whatever
    // causes it, already uses the hot colours.
    const bool pintar = !FMouseInControl && activo(this) && QWidget::mouseGrabber() == nullptr;
    FMouseInControl = true;
    if (pintar)
        pintarYa();
}

void TRoundPanel::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
    if (!FUseHotColor)
        return;
    // Unlike on entry, a mouse grab does not hold back this repaint, so the normal colours return
    // at once.
    const bool pintar = FMouseInControl && activo(this);
    FMouseInControl = false;
    if (pintar)
        pintarYa();
}

void TRoundPanel::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    MouseEnter();
}

void TRoundPanel::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    MouseLeave();
}

void TRoundPanel::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    // Qt sends the release to the widget where the button went down, even if the pointer has since
    // been dragged off. The rectangle test keeps such a release from counting as a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick)
        OnClick(this);
}

// ---- Painting

QImage TRoundPanel::pintar()
{
    QImage lienzo(size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the transparent style paints no background, so
    // without this fill rubbish would show around the text.
    lienzo.fill(Qt::transparent);
    Paint(lienzo);
    return lienzo;
}

void TRoundPanel::paintEvent(QPaintEvent*)
{
    const QImage lienzo = pintar();
    QPainter p(this);
    p.drawImage(0, 0, lienzo);
}

void TRoundPanel::Paint(QImage& lienzo)
{
    QPainter p(&lienzo);
    const int32_t W = width();
    const int32_t H = height();
    const bool encendido = activo(this);
    // The disabled glyph is used only if there is one; otherwise a disabled panel keeps the normal
    // glyph.
    const QImage glyph = (!encendido && FDisabledGlyph.width() >= 1) ? FDisabledGlyph : FGlyph;

    TColor base = FColor;
    TColor claro = FLightColor;
    TColor oscuro = FDarkColor;
    if (FUseHotColor && FMouseInControl) {
        base = FHotColor;
        claro = FHotLightColor;
        oscuro = FHotDarkColor;
    }

    const bool lapizClaro = FBorderPen.Style == psClear;
    const int32_t PW = FBorderPen.Width;
    // The gradient is drawn one pixel in on each side that has a border. With a clear pen these
    // insets are ignored and it fills the whole panel.
    const int32_t L = (FBorders & boLeft) ? 1 : 0;
    const int32_t T = (FBorders & boTop) ? 1 : 0;
    const int32_t R = (FBorders & boRight) ? W - 1 : W;
    const int32_t B = (FBorders & boBottom) ? H - 1 : H;
    // A side without a border has its outline outside the control.
    const int32_t X1 = (FBorders & boLeft) ? (FRound ? 0 : PW / 2) : -PW - 6;
    // With a pen of 1, a missing side lies at -7, or 7 pixels past the far edge. That leaves room
    // for the corner radius of 3 as well, so the adjoining lines run straight to the panel's edge
    // instead of curving.
    const int32_t Y1 = (FBorders & boTop) ? (FRound ? 0 : PW / 2) : -PW - 6;
    const int32_t X2 = (FBorders & boRight) ? W : W + PW / 2 + 7;
    const int32_t Y2 = (FBorders & boBottom) ? H : H + PW / 2 + 7;

    switch (FStyle) {
    case rpsTransparent: break;
    case rpsGradientVertical: {
        if (FPercent <= 0) {
            const int32_t G = H * FGradient / 100;
            // P is zero or negative here. At 0 both halves meet at G; with FPercent = -10 and H =
            // 200, P is -10, so the second half starts 10 rows above G and covers the end of the
            // first, which runs 10 rows below it.
            const int32_t P = (FPercent * H / 100) / 2;
            if (lapizClaro) {
                TUtilsTexto::dibujarDegradadoBandas(p, rectLTRB(0, 0, W, G - P), claro, base);
                TUtilsTexto::dibujarDegradadoBandasInverso(p, rectLTRB(0, G + P, W, H), base, oscuro);
            } else {
                TUtilsTexto::dibujarDegradadoBandas(p, rectLTRB(L, T, R, G - P), claro, base);
                TUtilsTexto::dibujarDegradadoBandasInverso(p, rectLTRB(L, G + P, R, B), base, oscuro);
            }
        } else {
            // A flat-ish middle: four bands meeting at two intermediate colours P1 rows from each end.
            const int32_t P1 = FPercent * H / 100;
            // FGradient plays no part in this branch. With H = 100 and FPercent = 20, P1 is 20 and
            // the factors are 0.6 and 0.4; the bands run 0 to 20, 20 to 50, 50 to 80 and 80 to
            // 100. A panel under two pixels high has mitad = 0, hence the test before each
            // division.
            const int32_t mitad = H / 2;
            const TColor c1 = mezcla(claro, base, mitad > 0 ? double(mitad - P1) / mitad : 1.0);
            const TColor c2 = mezcla(base, oscuro, mitad > 0 ? double(P1) / mitad : 1.0);
            const int32_t l = lapizClaro ? 0 : L;
            const int32_t t = lapizClaro ? 0 : T;
            const int32_t r = lapizClaro ? W : R;
            const int32_t b = lapizClaro ? H : B;
            TUtilsTexto::dibujarDegradadoBandas(p, rectLTRB(l, t, r, P1), claro, c1);
            TUtilsTexto::dibujarDegradadoBandas(p, rectLTRB(l, P1, r, mitad), c1, base);
            TUtilsTexto::dibujarDegradadoBandasInverso(p, rectLTRB(l, mitad, r, H - P1), base, c2);
            TUtilsTexto::dibujarDegradadoBandasInverso(p, rectLTRB(l, H - P1, r, b), c2, oscuro);
        }
        break;
    }
    case rpsGradientHorizontal: {
        // FGradient is the percentage of the width where the base colour is reached: 50 on a
        // 200-pixel panel puts the meeting point at column 100.
        const int32_t G = W * FGradient / 100;
        if (lapizClaro) {
            degradadoHorizontal(p, 0, 0, G, H, claro, base);
            degradadoHorizontal(p, G, 0, W, H, base, oscuro);
        } else {
            degradadoHorizontal(p, L, T, G, B, claro, base);
            degradadoHorizontal(p, G, T, R, B, base, oscuro);
        }
        break;
    }
    case rpsImagen: fondoImagen(p); break;
    }

    // Border.
    if (!lapizClaro) {
        QPen lapiz(qcolor(FBorderPen.Color));
        p.setBrush(Qt::NoBrush);
        if (FRound) {
            lapiz.setWidth(1);
            p.setPen(lapiz);
            // A one-pixel pen outlines a QRect one pixel beyond its width and height, so both are
            // reduced by 1 to keep the far lines on the last column and row.
            p.drawRoundedRect(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1), 3, 3);
            for (int32_t i = 1; i <= FBorderPen.Width - 1; ++i) {
                p.drawRoundedRect(QRect(i, i, W - 2 * i - 1, H - 2 * i - 1), 3, 3);
                marco(p, i, i, W - i, H - i);
            }
        } else if (PW <= 1) {
            lapiz.setWidth(1);
            p.setPen(lapiz);
            marco(p, X1, Y1, X2, Y2);
        } else {
            // A wide pen is centred on the outline.
            p.setPen(Qt::NoPen);
            // For a pen of 3, a is 1 and z is 2; a left border has X1 = 1, so its strip covers
            // columns 0 to 2.
            const int32_t a = PW / 2;
            const int32_t z = PW - a;
            const QColor c = qcolor(FBorderPen.Color);
            p.fillRect(rectLTRB(X1 - a, Y1 - a, X2 - 1 + z, Y1 + z), c);
            p.fillRect(rectLTRB(X1 - a, Y2 - 1 - a, X2 - 1 + z, Y2 - 1 + z), c);
            p.fillRect(rectLTRB(X1 - a, Y1 - a, X1 + z, Y2 - 1 + z), c);
            p.fillRect(rectLTRB(X2 - 1 - a, Y1 - a, X2 - 1 + z, Y2 - 1 + z), c);
        }
    }

    if (FVerticalText)
        textoVertical(p);
    else
        textoHorizontal(p, glyph);
}

void TRoundPanel::fondoImagen(QPainter& p)
{
    TPicturePtr pic;
    // The disabled picture needs some height to be chosen; failing that the normal one serves both
    // states, and with neither the background stays unpainted.
    if (!activo(this) && FBackgroundDisabled && FBackgroundDisabled->getBitmap().height() > 0)
        pic = FBackgroundDisabled;
    else if (FBackground && FBackground->getBitmap().height() > 0)
        pic = FBackground;
    if (!pic)
        return;
    const QImage img = FBackgroundTransparent ? imagenTransparente(pic->getBitmap()) : pic->getBitmap();
    const int32_t W = width();
    const int32_t H = height();
    const int32_t pw = img.width();
    const int32_t ph = img.height();
    // A picture already as large as the panel in the stretch direction is centred instead. The
    // offset may then be negative, cropping both ends: 120 pixels in a width of 100 starts at -10.
    if (FBackgroundStyle == rpbsNormal || (FBackgroundStyle == rpbsStretchHorz && pw >= W) ||
        (FBackgroundStyle == rpbsStretchVert && ph >= H)) {
        p.drawImage((W - pw) / 2, (H - ph) / 2, img);
        return;
    }
    if (FBackgroundStyle == rpbsStretchHorz) {
        // The ends keep their size and only the middle grows. A 20-pixel picture in a width of 100
        // gives h = 10 and derecha = 90: its right half lands on columns 90 to 99 and the gap is
        // 10 to 89.
        const int32_t h = pw / 2;
        const int32_t derecha = W - h + (pw % 2);
        p.drawImage(0, 0, img);
        p.drawImage(derecha, 0, img.copy(h, 0, pw - h, ph));
        // The gap takes, row by row, the colour of the picture's middle column.
        for (int32_t y = 0; y < ph; ++y) {
            const QRgb c = img.pixel(h, y);
            if (qAlpha(c) == 0)
                continue;
            p.fillRect(rectLTRB(h, y, derecha, y + 1), QColor::fromRgba(c));
        }
        return;
    }
    const int32_t h = ph / 2;
    const int32_t abajo = H - h + (ph % 2);
    p.drawImage(0, 0, img.copy(0, 0, pw, h));
    p.drawImage(0, abajo, img.copy(0, h, pw, ph - h));
    // One row, the first of the lower half, is stretched over the gap between the two ends.
    p.drawImage(rectLTRB(0, h, W, abajo), img.copy(0, h, pw, 1));
}

void TRoundPanel::dibujarGlyph(QPainter& p, const QImage& glyph, int32_t x, int32_t y, int32_t gw, int32_t gh)
{
    if (gw <= 0 || gh <= 0 || glyph.isNull())
        return;
    // Strips of several images: cell 0 enabled, 1 disabled, 3 enabled with more than three cells.
    int32_t celda = 0;
    if (FNumGlyphs > 1) {
        if (!activo(this))
            celda = 1;
        else if (FNumGlyphs > 3)
            celda = 3;
        if (celda >= FNumGlyphs)
            celda = 0;
    }
    // gw is the width of one cell, not of the strip: with four 16-pixel images an enabled panel
    // copies from x = 48.
    p.drawImage(x, y, imagenTransparente(glyph.copy(celda * gw, 0, gw, gh)));
}

void TRoundPanel::textoHorizontal(QPainter& p, const QImage& glyph)
{
    const int32_t W = width();
    const int32_t H = height();
    const QFont f = font();
    const QFontMetrics fm(f);
    const int32_t celdas = std::max(1, FNumGlyphs);
    const int32_t GW = FNumGlyphs != 0 ? glyph.width() / celdas : 0;
    const int32_t GH = glyph.height();
    int alinear = Qt::AlignHCenter;
    if (FAlignment == taLeftJustify)
        alinear = Qt::AlignLeft;
    else if (FAlignment == taRightJustify)
        alinear = Qt::AlignRight;
    const int banderas = Qt::TextWordWrap | alinear | Qt::AlignTop;
    const int32_t ML = FInnerMargins.Left();
    const int32_t MR = FInnerMargins.Right();
    const int32_t MT = FInnerMargins.Top();

    // Width left for the caption. A 100-pixel panel with side margins of 4 has 92, and a 16-pixel
    // glyph beside the text takes 16 plus a gap of 4, leaving 72. The floor of 0 covers panels
    // narrower than that.
    int32_t A = W - ML - MR;
    if ((FLayout == blGlyphLeft || FLayout == blGlyphRight) && GW > 0)
        A -= GW + 4;
    A = std::max(0, A);
    QString texto = FCaption;
    // Without word wrap the caption loses characters from its end until it fits, with no ellipsis.
    // The empty test ends the loop when not even one character fits.
    if (!FWordWrap)
        while (!texto.isEmpty() && TUtilsTexto::anchoTexto(f, texto) > A)
            texto.chop(1);
    const QRect medida = texto.isEmpty() ? QRect() : fm.boundingRect(QRect(0, 0, A, 0), banderas, texto);
    const int32_t TH = texto.isEmpty() ? 0 : medida.height();
    const int32_t TWc = texto.isEmpty() ? 0 : medida.width();
    int32_t textoIzq = ML;
    int32_t textoArr = 0;
    int32_t glyphIzq = 0;
    int32_t glyphArr = 0;
    if (FLayout == blGlyphLeft || FLayout == blGlyphRight) {
        textoArr = (H - TH) / 2 + MT;
        glyphArr = (H - GH) / 2 + MT;
        // The glyph has to follow the text, which drawText aligns by itself within A, so the text
        // width plus a gap of 4 enters the formulas below. With W = 100, GW = 16 and a centred
        // text of 40, the glyph on the left lands at 42 - 22 = 20 and the text at 40, 4 pixels
        // after it.
        const int32_t TW = FCaption.isEmpty() ? 0 : TWc + 4;
        if (FLayout == blGlyphLeft) {
            if (GW > 0)
                textoIzq += GW + 4;
            glyphIzq = ML;
            if (!FWordWrap) {
                if (FAlignment == taRightJustify)
                    glyphIzq = W - 4 - GW - TW;
                else if (FAlignment == taCenter)
                    glyphIzq = (W - GW) / 2 - TW / 2;
            }
        } else {
            // Wrapped text can fill the whole of A, so the glyph stays at the panel's edge
            // whatever the alignment.
            if (FWordWrap)
                glyphIzq = W - 4 - GW;
            else if (FAlignment == taLeftJustify)
                glyphIzq = textoIzq + TW;
            else if (FAlignment == taRightJustify)
                glyphIzq = W - 4 - GW;
            else
                glyphIzq = (W - GW) / 2 + TW / 2;
        }
    } else {
        // Text and glyph are centred as one block; the top margin is not added here. With H = 100,
        // TH = 15 and GH = 16, K is 35, so a glyph on top starts at 32 and the text at 48.
        const int32_t K = TH + (GH > 0 ? GH + 4 : 0);
        if (FLayout == blGlyphTop) {
            glyphArr = (H - K) / 2;
            textoArr = glyphArr + GH;
        } else {
            textoArr = (H - K) / 2;
            glyphArr = textoArr + TH;
        }
        if (FAlignment == taLeftJustify)
            glyphIzq = 4;
        else if (FAlignment == taRightJustify)
            glyphIzq = W - GW - 4;
        else
            glyphIzq = (W - GW) / 2;
    }
    p.setFont(f);
    p.setPen(qcolor(activo(this) ? FFontColor : FColorDisabledFont));
    p.drawText(rectLTRB(textoIzq, textoArr, textoIzq + A, textoArr + TH), banderas, texto);
    dibujarGlyph(p, glyph, glyphIzq, glyphArr, GW, GH);
}

void TRoundPanel::textoVertical(QPainter& p)
{
    const int32_t W = width();
    const int32_t H = height();
    const QFont f = font();
    const QFontMetrics fm(f);
    const int32_t ML = FInnerMargins.Left();
    const int32_t MR = FInnerMargins.Right();
    const int32_t MT = FInnerMargins.Top();
    // The text runs along the height, so the left margin applies at the bottom, where it begins,
    // and the right margin at the top.
    const int32_t A = H - ML - MR;
    p.setFont(f);
    p.setPen(qcolor(activo(this) ? FFontColor : FColorDisabledFont));
    // Gives the y where a line of this length begins, its lower end. Centred, with H = 100 and a
    // length of 40, that is 70, and the line ends at 30.
    auto yPara = [&](int32_t ancho) {
        if (FAlignment == taLeftJustify)
            return H - ML;
        if (FAlignment == taRightJustify)
            return ancho + MR;
        return H - (H - ancho) / 2;
    };
    // The text rises from (x, y): its top faces the left edge.
    auto escribir = [&](int32_t x, int32_t y, const QString& t) {
        p.save();
        p.translate(x, y);
        p.rotate(-90);
        // After the rotation the baseline offset runs to the right, so the ascent puts the top of
        // the letters at x. The save and restore keep one line's rotation from carrying over to
        // the next.
        p.drawText(0, fm.ascent(), t);
        p.restore();
    };
    const int32_t LH = TUtilsTexto::altoTexto(f);
    if (!FWordWrap) {
        QString texto = FCaption;
        while (!texto.isEmpty() && TUtilsTexto::anchoTexto(f, texto) > A)
            texto.chop(1);
        escribir((W - LH) / 2 + MT, yPara(TUtilsTexto::anchoTexto(f, texto)), texto);
        return;
    }
    const QStringList lineas = TUtilsTexto::lineasTexto(TUtilsTexto::ajustarTextoAncho(f, H, FCaption));
    const int32_t N = int32_t(lineas.size());
    // Lines become columns from left to right, centred as a block: with W = 100, two lines of 15
    // and no top margin, they start at 35 and 50. A top margin shifts them to the right.
    for (int32_t i = 0; i < N; ++i)
        escribir((W - N * LH) / 2 + MT + LH * i, yPara(TUtilsTexto::anchoTexto(f, lineas.at(i))), lineas.at(i));
}

} // namespace korvex
