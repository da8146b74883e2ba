/*
 * Paints a panel with a header band and a body, and collapses it to a strip 33 pixels wide and
 * back. Size changes, whether from Qt or from the panel's own setters, meet in tamanoCambiado,
 * which derives the expanded state from the width; setExpanded goes the other way and sets the
 * width from the state, with FExpanding keeping the two from answering each other. Painting goes
 * through FCara, an image of the whole face that the property setters discard and paintEvent
 * renders again when needed. Mouse events become header and glyph clicks.
 */
#include "controls/panels/HeaderPanel.h"

#include "foundation/types/EKorvex.h"
#include "platform/forms/PinturaCubierta.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace korvex {

using namespace vcl;

namespace {

TColor rgbHeaderPanel(int r, int g, int b)
{
    // Red sits in the low byte and blue in the third, the reverse of Qt's QRgb, so pixels need
    // colorDe and rgbDe on the way in and out.
    return TColor(r | (g << 8) | (b << 16));
}

// Per channel (c1 w + c2 (255 - w)) div 256.
TColor blend(TColor c1, TColor c2, int32_t w)
{
    // The weights add up to 255 but the divisor is 256: a channel of 255 at w = 255 gives 65025 /
    // 256 = 254.
    auto mezcla = [&](int d) { return (canalDe(c1, d) * w + canalDe(c2, d) * (255 - w)) / 256; };
    return rgbHeaderPanel(mezcla(0), mezcla(8), mezcla(16));
}

// One colour per pixel row: f = (y - top) / height, each channel rounded half to even; the last row gets
// f = (H - 1) / H.
void degradadoVerticalHeaderPanel(QPainter& p, const QRect& r, TColor c1, TColor c2)
{
    const int alto = r.height();
    if (alto <= 0)
        return;
    for (int i = 0; i < alto; ++i) {
        // Going from 0 to 200 over 4 rows gives 0, 50, 100 and 150; c2 itself is not reached.
        const double f = double(i) / double(alto);
        auto mezcla = [&](int d) { return int(std::nearbyint(canalDe(c1, d) * (1.0 - f) + canalDe(c2, d) * f)); };
        p.setPen(qcolor(rgbHeaderPanel(mezcla(0), mezcla(8), mezcla(16))));
        linea(p, r.left(), r.top() + i, r.left() + r.width(), r.top() + i);
    }
}

} // namespace

// ---- TMaskProvider

int32_t TMaskProvider::GetColorLevel(TColor C)
{
    // The weights add up to 256, so white gives 255 and black 0; pure red gives 77 * 255 / 256 =
    // 76.
    return (77 * canalDe(C, 0) + 151 * canalDe(C, 8) + 28 * canalDe(C, 16)) / 256;
}

TColor TMaskProvider::MixColors(TColor C1, TColor C2, int32_t W1)
{
    // W1 is the share of C1 and 255 - W1 that of C2; outside 0..255 one share would be negative,
    // and the channels could leave their byte.
    if (W1 < 0 || W1 > 255)
        throw EKorvex(QStringLiteral("MixColors: weight %1 outside 0..255").arg(W1));
    return blend(C1, C2, W1);
}

void TMaskProvider::GetRGB(TColor C, uint8_t& R, uint8_t& G, uint8_t& B)
{
    R = uint8_t(canalDe(C, 0));
    G = uint8_t(canalDe(C, 8));
    B = uint8_t(canalDe(C, 16));
}

void TMaskProvider::DrawMaskedImage(QImage& Canvas, int32_t Left, int32_t Top, const QImage& Image,
                                    const QImage& Mask)
{
    // Checked before the first pixel, so a mismatch leaves Canvas untouched; the loop relies on it
    // to read Mask at Image's coordinates.
    if (Image.size() != Mask.size())
        throw EKorvex("Image and Mask size differ");
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            const int cx = Left + x;
            const int cy = Top + y;
            if (!Canvas.valid(cx, cy))
                continue;
            const TColor fondo = colorDe(Canvas.pixel(cx, cy));
            const TColor imagen = colorDe(Image.pixel(x, y));
            // The mask's brightness is the image's weight: black keeps the background, white gives
            // the image, greys mix the two.
            const int32_t nivel = GetColorLevel(colorDe(Mask.pixel(x, y)));
            Canvas.setPixel(cx, cy, rgbDe(MixColors(imagen, fondo, nivel)));
        }
    }
}

// ---- THeaderPanel

THeaderPanel::THeaderPanel(QWidget* AOwner) : TPanelBase(AOwner, vcl::bvNone, 1, vcl::clWindow)
{
    // The face covers the whole panel, so Qt need not clear the background before paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hover needs moves without a button held.
    setMouseTracking(true);
    FHeaderFont = font();
    // The initial size is not a size change: the full width stays 0 until the panel is resized.
    resize(245, 245);
    // A resize event that Qt delivers later for this same size finds it already handled and
    // returns at once.
    FTamanoTratado = size();
    realinear();
    FInnerMargins.OnChange = [this](QObject*) {
        aspectoCambiado();
        realinear();
    };
}

THeaderPanel::~THeaderPanel() = default;

void THeaderPanel::setWidth(int32_t w)
{
    resize(w, height());
    // Qt puts off the resize event of a hidden widget, so the change is handled here directly. On
    // a visible one resizeEvent has already handled it and this call returns at the size test.
    tamanoCambiado();
}

void THeaderPanel::setHeight(int32_t h)
{
    resize(width(), h);
    tamanoCambiado();
}

void THeaderPanel::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
    setGeometry(ALeft, ATop, AWidth, AHeight);
    tamanoCambiado();
}

void THeaderPanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    tamanoCambiado();
}

void THeaderPanel::tamanoCambiado()
{
    if (size() == FTamanoTratado)
        return;
    // Stored before anything else, because the calls below can resize the panel and come back in
    // here; they must compare against the newest size.
    FTamanoTratado = size();
    // A header-only panel keeps its client height at the header's.
    if (FDisplayStyle == dsHeaderOnly && height() != FHeaderSize) {
        // The nested call does the rest of the work for the corrected size, hence the return.
        setHeight(FHeaderSize);
        return;
    }
    // While setExpanded is changing the width, that width must not be read as a new state or
    // stored as the full width.
    if (!FLoading && !FExpanding) {
        // The collapsed strip is 33 wide, so 34 is the first width that counts as expanded.
        if (width() >= 34) {
            FFullWidth = width();
            setExpanded(true);
        } else {
            setExpanded(false);
        }
    }
    realinear();
    aspectoCambiado();
}

void THeaderPanel::setExpanded(bool v)
{
    // Even when already collapsed, the panel does not stay narrower than 33, so this comes before
    // the test for an unchanged state.
    if (!v && width() < 33)
        setWidth(33);
    if (v == FExpanded)
        return;
    // Collapsing a panel 245 wide stores 245 in FFullWidth and sets the width to 33; expanding
    // sets 245 again. The flag stays up through OnChange, so a resize made by the handler does not
    // flip the state either.
    FExpanding = true;
    if (v) {
        setWidth(FFullWidth);
    } else {
        FFullWidth = width();
        setWidth(33);
    }
    FExpanded = v;
    if (OnChange)
        OnChange(this);
    // setWidth already called realinear, but with FExpanded still false; it runs again now that
    // the state is set.
    if (v)
        realinear();
    FExpanding = false;
    aspectoCambiado();
}

QRect THeaderPanel::AdjustClientRect() const
{
    int32_t l = 0;
    int32_t t = 0;
    int32_t r = width();
    int32_t b = height();
    // With a header of 27, a border of 1, margins of 2 and a size of 245 by 245, the result runs
    // from 3, 30 to 242, 242. Without a header the top would be 3.
    if (FDisplayStyle != dsPanelOnly)
        t += FHeaderSize;
    l += FBorderWidth;
    t += FBorderWidth;
    r -= FBorderWidth;
    b -= FBorderWidth;
    l += FInnerMargins.Left();
    t += FInnerMargins.Top();
    r -= FInnerMargins.Right();
    b -= FInnerMargins.Bottom();
    return rectLTRB(l, t, r, b);
}

QRect THeaderPanel::HeaderRect() const
{
    return rectLTRB(0, 0, width(), FHeaderSize);
}

QRect THeaderPanel::ExpandButtonRect() const
{
    // An 18 pixel square, 3 pixels from the right edge: in a strip 33 wide it spans 12 to 30.
    // Collapsed with diRightToLeft it spans 4 to 22 instead.
    const int32_t l = (!FExpanded && FDrawDirection == diRightToLeft) ? 4 : width() - 21;
    const int32_t t = FHeaderSize / 2 - 9;
    return rectLTRB(l, t, l + 18, t + 18);
}

QRect THeaderPanel::GlyphRect() const
{
    // Must match the position Paint gives to dibujarGlyph, or clicks would miss the drawn glyph.
    // Without a glyph the rectangle is empty and contains no point.
    return QRect(5, FHeaderSize / 2 - FGlyph.height() / 2, FGlyph.width(), FGlyph.height());
}

// ---- Properties

void THeaderPanel::setCaption(const QString& v)
{
    FCaption = v;
    aspectoCambiado();
}

void THeaderPanel::setColorScheme(TColorScheme v)
{
    FColorScheme = v;
    aspectoCambiado();
}

void THeaderPanel::setDisplayStyle(TDisplayStyle v)
{
    FDisplayStyle = v;
    // Only this style forces a height; switching to another one leaves the height as it stands.
    if (v == dsHeaderOnly && height() != FHeaderSize)
        setHeight(FHeaderSize);
    aspectoCambiado();
    realinear();
}

void THeaderPanel::setDrawDirection(TDirection v)
{
    FDrawDirection = v;
    aspectoCambiado();
}

void THeaderPanel::setGlyph(const QImage& v)
{
    FGlyph = v;
    aspectoCambiado();
}

void THeaderPanel::setHeaderColor(TColor v)
{
    FHeaderColor = v;
    aspectoCambiado();
}

void THeaderPanel::setHeaderFont(const QFont& v)
{
    FHeaderFont = v;
    // A header font set by hand ends the link to the control's font, so later font changes leave
    // it alone. Setting the header's colour does the same.
    FParentHeaderFont = false;
    aspectoCambiado();
}

void THeaderPanel::setHeaderFontColor(TColor v)
{
    FHeaderFontColor = v;
    FParentHeaderFont = false;
    aspectoCambiado();
}

void THeaderPanel::setFontColor(TColor v)
{
    FFontColor = v;
    if (FParentHeaderFont)
        FHeaderFontColor = v;
    aspectoCambiado();
}

void THeaderPanel::setHeaderSize(int32_t v)
{
    FHeaderSize = v;
    // The client rectangle starts below the header, so its top moves with this value.
    realinear();
    aspectoCambiado();
}

void THeaderPanel::setHeaderStyle(THeaderStyle v)
{
    FHeaderStyle = v;
    aspectoCambiado();
}

void THeaderPanel::setIndent(int32_t v)
{
    FIndent = v;
    aspectoCambiado();
}

void THeaderPanel::setParentHeaderFont(bool v)
{
    FParentHeaderFont = v;
    // Turning the link on copies the present font and colour at once; turning it off keeps what
    // the header has.
    if (v) {
        FHeaderFont = font();
        FHeaderFontColor = FFontColor;
        aspectoCambiado();
    }
}

void THeaderPanel::setPicture(const QImage& v)
{
    FPicture = v;
    aspectoCambiado();
}

void THeaderPanel::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The face does not show the Enabled state: a font, palette, style or direction change paints it again.
    if (e->type() != QEvent::EnabledChange)
        FCara = QImage();
    // The control's font changed (its own or the parent's): the header font follows while it may.
    if (e->type() == QEvent::FontChange && FParentHeaderFont) {
        FHeaderFont = font();
        aspectoCambiado();
    }
}

// ---- Painting

QImage THeaderPanel::pintar()
{
    QImage lienzo(size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    lienzo.fill(Qt::black);
    Paint(lienzo);
    return lienzo;
}

void THeaderPanel::aspectoCambiado()
{
    // A null image measures 0 by 0, which differs from the panel's size, so the next paintEvent
    // renders the face anew.
    FCara = QImage();
    update();
}

void THeaderPanel::paintEvent(QPaintEvent* e)
{
    // The face is kept until a property it shows or the size changes: a repaint of what lies around the
    // panel copies it, where the panel's lists and panels do not paint over it.
    if (FCara.size() != size())
        FCara = pintar();
    QPainter p(this);
    for (const QRect& r : forms::regionSinHijosOpacos(*this, e->region()))
        p.drawImage(r.topLeft(), FCara, r);
}

TColor THeaderPanel::colorEsquema() const
{
    // The bottom line of the normal header, one colour per scheme.
    switch (FColorScheme) {
    // Colours read blue, green, red from the high byte down: 0x00B5834F is red 4F, green 83, blue
    // B5.
    case csBlack: return 0x00404040;
    case csBlue: return 0x00B5834F;
    case csSilver: return 0x00A9A2A0;
    case csDefault: break;
    }
    return clBtnShadow;
}

void THeaderPanel::Paint(QImage& lienzo)
{
    const int32_t cw = width();
    const int32_t ch = height();
    const int32_t bw = FBorderWidth;
    {
        // This painter lives in its own block because an image takes one painter at a time and the
        // header methods open their own.
        QPainter p(&lienzo);
        if (FDisplayStyle == dsPanelOnly) {
            rellenar(p, rectLTRB(0, 0, cw, ch), FBorderColor);
            rellenar(p, rectLTRB(bw, bw, cw - bw, ch - bw), FColor);
            return;
        }
        // The whole area gets the border colour first; the body and header drawn over it, inset by
        // bw, leave the border showing as a frame.
        rellenar(p, rectLTRB(0, 0, cw, ch), FBorderColor);
        if (FDisplayStyle == dsNormal) {
            const QRect cuerpo = rectLTRB(bw, FHeaderSize + bw, cw - bw, ch - bw);
            if (!FPicture.isNull())
                p.drawImage(cuerpo, FPicture);
            else
                rellenar(p, cuerpo, FColor);
        }
    }
    const QRect cabecera = rectLTRB(bw, bw, cw - bw, FHeaderSize + bw);
    switch (FHeaderStyle) {
    case sFlat: DrawFlatHeader(lienzo, cabecera); break;
    case sNormal: DrawNormalHeader(lienzo, cabecera); break;
    case sSectionHeader: DrawSectionHeader(lienzo, cabecera); break;
    case sVista: DrawVistaHeader(lienzo, cabecera); break;
    }
    // The caption starts after the indent and the border, and a glyph moves it on by its width
    // plus 7: indent 7, border 0 and a glyph of 16 give 30. A collapsed panel shows neither glyph
    // nor caption.
    int32_t izquierda = FIndent + bw;
    if (FExpanded && !FGlyph.isNull()) {
        dibujarGlyph(lienzo, 5, FHeaderSize / 2 - FGlyph.height() / 2);
        izquierda += FGlyph.width() + 7;
    }
    if (FExpanded) {
        QPainter p(&lienzo);
        p.setFont(FHeaderFont);
        p.setPen(qcolor(FHeaderFontColor));
        const QRect r = rectLTRB(izquierda, bw, cw, FHeaderSize + bw);
        // One line, never mirrored, never interpreted, an ellipsis when it does not fit.
        const QString texto = QFontMetrics(FHeaderFont).elidedText(FCaption, Qt::ElideRight, std::max(0, r.width()));
        p.setLayoutDirection(Qt::LeftToRight);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texto);
    }
}

void THeaderPanel::dibujarGlyph(QImage& lienzo, int32_t x, int32_t y)
{
    // FGlyph must not be null, as Paint checks before the call: without alpha, the transparent
    // colour is read from its last row.
    if (FGlyph.hasAlphaChannel()) {
        // Blended by hand: every pixel is the glyph over what lies under it, weighted by its alpha.
        const QImage g = FGlyph.convertToFormat(QImage::Format_ARGB32);
        for (int j = 0; j < g.height(); ++j)
            for (int i = 0; i < g.width(); ++i) {
                // Parts of the glyph that reach outside the image are skipped, as when it is
                // taller than the panel.
                if (!lienzo.valid(x + i, y + j))
                    continue;
                const QRgb px = g.pixel(i, j);
                const TColor mezcla =
                    TMaskProvider::MixColors(colorDe(px), colorDe(lienzo.pixel(x + i, y + j)), qAlpha(px));
                lienzo.setPixel(x + i, y + j, rgbDe(mezcla));
            }
        return;
    }
    // The bottom-left pixel's colour is transparent.
    const QRgb clave = FGlyph.pixel(0, FGlyph.height() - 1) & 0xFFFFFF;
    for (int j = 0; j < FGlyph.height(); ++j)
        for (int i = 0; i < FGlyph.width(); ++i) {
            // Only the three colour bytes are compared; the pixel is then stored with full alpha.
            const QRgb px = FGlyph.pixel(i, j);
            if ((px & 0xFFFFFF) != clave && lienzo.valid(x + i, y + j))
                lienzo.setPixel(x + i, y + j, px | 0xFF000000);
        }
}

void THeaderPanel::DrawFlatHeader(QImage& lienzo, const QRect& Rect)
{
    QPainter p(&lienzo);
    rellenar(p, Rect, FHeaderColor);
}

void THeaderPanel::DrawNormalHeader(QImage& lienzo, const QRect& Rect)
{
    QPainter p(&lienzo);
    const int32_t cw = width();
    // For a Rect of rows 0 to 26, bottom is 27: the white line takes row 0, the scheme's line row
    // 26, and the gradient rows 1 to 25, so it does not cover either.
    const int32_t bottom = Rect.top() + Rect.height();
    p.setPen(qcolor(clWhite));
    linea(p, 0, bottom, 0, Rect.top());
    linea(p, 0, Rect.top(), cw, Rect.top());
    p.setPen(qcolor(colorEsquema()));
    linea(p, 0, bottom - 1, cw, bottom - 1);
    degradadoVerticalHeaderPanel(p, rectLTRB(Rect.left() + 1, Rect.top() + 1, Rect.left() + Rect.width(), bottom - 1), clWindow,
                      FHeaderColor);
}

void THeaderPanel::DrawSectionHeader(QImage& lienzo, const QRect& Rect)
{
    QPainter p(&lienzo);
    // The lower end keeps 170 / 256 of each channel, about two thirds: 240 becomes 159.
    degradadoVerticalHeaderPanel(p, Rect, FHeaderColor, blend(FHeaderColor, clBlack, 170));
}

void THeaderPanel::DrawVistaHeader(QImage& lienzo, const QRect& Rect)
{
    {
        QPainter p(&lienzo);
        rellenar(p, Rect, clBlack);
    }
    // Glass: the top half (rows up to Rect.Bottom div 2) is lightened towards white, 7 less per row.
    const int32_t filas = (Rect.top() + Rect.height()) / 2;
    int32_t peso = 150;
    // Over black the first row becomes grey 149 and the second 142. The weight runs out after 22
    // rows (150 down to 3), and the test for 0 stops a taller header there, as blend does not
    // check its weight.
    for (int32_t j = 0; j < filas && peso >= 0; ++j, peso -= 7) {
        const int32_t y = Rect.top() + j;
        for (int32_t x = Rect.left(); x < Rect.left() + Rect.width(); ++x)
            if (lienzo.valid(x, y))
                lienzo.setPixel(x, y, rgbDe(blend(clWhite, colorDe(lienzo.pixel(x, y)), peso)));
    }
}

void THeaderPanel::DrawButtonBackground(QImage& lienzo, const QRect& Rect)
{
    QPainter p(&lienzo);
    if (FBtnState & btDown)
        degradadoVerticalHeaderPanel(p, Rect, 0x00087FE8, 0x007AD9F7);
    else if (FBtnState & btHover)
        degradadoVerticalHeaderPanel(p, Rect, 0x00DCFFFF, 0x005FC2F8);
}

void THeaderPanel::DrawExpandButton(QImage& lienzo, const QRect& Rect)
{
    DrawButtonBackground(lienzo, Rect);
    // A small arrow: towards the body's edge when expanded (collapse), away from it when collapsed.
    bool haciaIzquierda = FExpanded;
    if (FDrawDirection == diRightToLeft)
        haciaIzquierda = !haciaIzquierda;
    const QPoint c = Rect.center() + QPoint(1, 1);
    const QPoint o = c - QPoint(4, 3);
    QPainter p(&lienzo);
    p.setPen(Qt::NoPen);
    p.setBrush(qcolor(clBlack));
    const QPolygon flecha = haciaIzquierda ? QPolygon({o + QPoint(6, 0), o + QPoint(2, 3), o + QPoint(6, 6)})
                                           : QPolygon({o + QPoint(2, 0), o + QPoint(6, 3), o + QPoint(2, 6)});
    p.drawPolygon(flecha);
}

// ---- Mouse

void THeaderPanel::cambiarBtnState(TButtonState nuevo)
{
    // Mouse moves call this repeatedly; an unchanged state must not discard the kept face each
    // time.
    if (nuevo == FBtnState)
        return;
    FBtnState = nuevo;
    FCara = QImage();
    update(ExpandButtonRect());
}

void THeaderPanel::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y)
{
    // Remembers that the press began in the header, since MouseUp raises a click only when both
    // press and release fall there. The button pressed makes no difference.
    if (HeaderRect().contains(X, Y))
        FHeaderMouseDown = true;
    if (ExpandButtonRect().contains(X, Y))
        cambiarBtnState(FBtnState | btDown);
}

void THeaderPanel::MouseMove(Qt::KeyboardModifiers, int32_t X, int32_t Y)
{
    if (ExpandButtonRect().contains(X, Y))
        cambiarBtnState(FBtnState | btHover);
    else
        cambiarBtnState(FBtnState & ~btHover);
}

void THeaderPanel::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y)
{
    if (HeaderRect().contains(X, Y) && FHeaderMouseDown) {
        // A release on the glyph raises both events, the header's first.
        DoHeaderClick();
        if (GlyphRect().contains(X, Y))
            DoGlyphClick();
    }
    // Clears hover along with the pressed state, even with the pointer still over the button; the
    // next move sets hover again.
    cambiarBtnState(0);
    FHeaderMouseDown = false;
}

void THeaderPanel::MouseLeave()
{
    // Only hover goes; a pressed state lasts until MouseUp.
    cambiarBtnState(FBtnState & ~btHover);
}

void THeaderPanel::DoGlyphClick()
{
    if (OnGlyphClick)
        OnGlyphClick(this);
}

void THeaderPanel::DoHeaderClick()
{
    if (OnHeaderClick)
        OnHeaderClick(this);
}

void THeaderPanel::mousePressEvent(QMouseEvent* e)
{
    // QWidget's handler leaves the event ignored, so the press also travels on to the parent
    // widget.
    QWidget::mousePressEvent(e);
    const QPoint p = e->position().toPoint();
    MouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void THeaderPanel::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    const QPoint p = e->position().toPoint();
    MouseMove(e->modifiers(), p.x(), p.y());
}

void THeaderPanel::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    const QPoint p = e->position().toPoint();
    MouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

void THeaderPanel::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    MouseLeave();
}

} // namespace korvex
