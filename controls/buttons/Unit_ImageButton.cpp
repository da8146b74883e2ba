/*
 * Paints a focusable push button and handles its press, focus and enable events. A paint runs from
 * paintEvent through pintar to pintarEn: a fresh transparent image gets the face (colour bands, a
 * picture or the style's bevel), then caption, function caption, focus mark, glyph and menu arrow,
 * and goes to the widget in one piece. Events and setters change fields, and the look is worked
 * out again at each paint from FDown, FState, FEventoClick, FMouseInControl and Enabled().
 * Painting is not read-only: pintarEn clears FMouseInControl when it finds the cursor outside.
 */
#include "controls/buttons/Unit_ImageButton.h"

#include <QCursor>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace korvex::Unit_ImageButton {

// ---- Button

TImageButton::TImageButton(QWidget* AOwner) : TBotonPulsable(AOwner, true)
{
    // The owner form's font for the hot-track and function fonts; the function font then grey, 7 points.
    if (AOwner && AOwner->isWindow()) {
        FHTFont = TFont(AOwner->font(), clBlack);
        FFunctionFont = TFont(AOwner->font(), clBlack);
    }
    // Colour and size are set after the owner's font is copied in, because the copy would
    // overwrite both.
    FFunctionFont.Color = clGray;
    FFunctionFont.font.setPointSize(7);
    // Double-buffered: Paint draws into an image, which then goes to the screen in one piece; the
    // control is not opaque, so the parent shows where the face draws nothing.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus); // TabStop true; a press takes the focus itself
    resize(100, 23);
}

TImageButton::~TImageButton() = default;

void TImageButton::setAlignment(TAlignment v)
{
    FAlignment = v;
    repaint();
}

void TImageButton::setCaption(const QString& v)
{
    FCaption = v;
    repaint();
}

void TImageButton::setFunctionCaption(const QString& v)
{
    FFunctionCaption = v;
    repaint();
}

void TImageButton::setColorWhenDown(TColor v)
{
    FColorWhenDown = v;
    repaint();
}

void TImageButton::setInnerMargins(const TRbMargins& v)
{
    FInnerMargins.Assign(v);
    repaint();
}

void TImageButton::setLayout(TRoundButtonLayout v)
{
    FLayout = v;
    repaint();
}

void TImageButton::setLightColor(TColor v)
{
    FLightColor = v;
    repaint();
}

void TImageButton::setDarkColor(TColor v)
{
    FDarkColor = v;
    repaint();
}

void TImageButton::setSelectLightColor(TColor v)
{
    FSelectLightColor = v;
    repaint();
}

void TImageButton::setSelectDarkColor(TColor v)
{
    FSelectDarkColor = v;
    repaint();
}

// A percent of the height: pintarEn puts the row where the light bands meet the dark ones at H *
// FGradient / 100, so 50 splits a 23 pixel face at row 11.
void TImageButton::setGradient(int32_t v)
{
    FGradient = v;
    repaint();
}

void TImageButton::setShadowColor(TColor v)
{
    FShadowColor = v;
    repaint();
}

void TImageButton::setWordWrap(bool v)
{
    FWordWrap = v;
    repaint();
}

// Uses update(), so several changes made before the event loop runs end in one paint, while the
// setters above that call repaint() draw at once.
void TImageButton::setFont(const TFont& v)
{
    FFont = v;
    update();
}

void TImageButton::setColor(TColor v)
{
    FColor = v;
    update();
}

void TImageButton::setEnabled(bool v)
{
    QWidget::setEnabled(v);
}

void TImageButton::setPopupMenu(bool v)
{
    FPopupMenu = v;
    update();
}

void TImageButton::asignarFondo(QImage& campo, const QImage& v)
{
    // A null picture is ignored, so a background can be replaced through its setter but not
    // removed.
    if (v.isNull())
        return;
    // copy() makes a deep copy, so later changes to the caller's image do not reach the button.
    campo = v.copy();
    // A change of a background picture repaints, except while a press is in progress.
    if (!FDragging)
        repaint();
}

void TImageButton::asignarGlyph(const QImage*& campo, const QImage* v)
{
    // Just the pointer is kept: the caller's image must outlive its use here, and a change to its
    // pixels shows at the next paint. Null takes the glyph away.
    campo = v;
    repaint();
}

// ---- Mouse

bool TImageButton::companero(const QObject* o) const
{
    // The cast succeeds for TImageButton and classes derived from it, so another kind of
    // TBotonPulsable does not count as a companion.
    return qobject_cast<const TImageButton*>(o) != nullptr;
}

void TImageButton::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // Set before the handler and any repaint, since pintarEn reads it: a down button with the flag
    // set takes the Down look, and with the flag clear the Selected look.
    FEventoClick = true;
    // The steps share one guarded block, so a handler that throws also skips what follows it: no
    // focus change, no bsDown and no FDragging.
    sinExcepciones([&] {
        if (OnMouseDown)
            OnMouseDown(this, Button, Shift, X, Y);
        // Tested after OnMouseDown has run, so a handler that disables or hides the button keeps
        // the press from starting.
        if (Button == Qt::LeftButton && Enabled() && mostrando()) {
            // The TabFocus policy gives no focus on a click, so it has to be asked for here.
            setFocus(Qt::MouseFocusReason);
            // A latched button already looks down and keeps its FState.
            if (!FDown) {
                FState = bsDown;
                repaint();
            }
            if (!FFoco) {
                FFoco = true;
                repaint();
            }
            // Set for a latched button too. While it is set, asignarFondo stores new pictures
            // without repainting.
            FDragging = true;
        }
    });
}

void TImageButton::focusInEvent(QFocusEvent*)
{
    repaint();
}

void TImageButton::focusOutEvent(QFocusEvent*)
{
    repaint();
}

void TImageButton::changeEvent(QEvent* e)
{
    // The face follows the button's own Enabled flag (a themed face also the platform's state): a change
    // of its own flag repaints at once; a parent disabled or enabled leaves the face as it is and paints
    // nothing.
    if (e->type() == QEvent::EnabledChange) {
        // Enabled() is compared with the value kept from the last change, which separates a change
        // of the own flag from one that comes from a parent.
        if (Enabled() != FHabilitadoPintado) {
            FHabilitadoPintado = Enabled();
            QWidget::changeEvent(e);
            repaint();
        } else if (FStyle == rbThemed) {
            // QWidget::changeEvent schedules an update for this event. The themed face wants that;
            // for the other styles the call is left out so that a parent's change causes no paint.
            QWidget::changeEvent(e);
        }
        return;
    }
    QWidget::changeEvent(e);
}

// ---- Drawing

void TImageButton::paintEvent(QPaintEvent*)
{
    if (!mostrando())
        return;
    QImage img = pintar();
    QPainter p(this);
    p.drawImage(0, 0, img);
}

QImage TImageButton::pintar()
{
    // At least 1 by 1, because a zero-sized QImage is null and cannot be painted on. pintarEn
    // still works with the real width() and height(), which may be 0.
    QImage img(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill, places the face leaves free would
    // show noise instead of the parent.
    img.fill(Qt::transparent);
    pintarEn(img);
    return img;
}

namespace {

bool presente(const QImage* img)
{
    // A null pointer and an empty image both count as absent, so the choices in pintarEn pass on
    // to their next candidate.
    return img && img->height() > 0;
}

bool presente(const QImage& img)
{
    return img.height() > 0;
}

int alineacionQt(TAlignment a)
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

// The caption cut letter by letter until its single-line width is at most `ancho`.
QString cortarLetras(const QFontMetrics& fm, QString texto, int32_t ancho)
{
    // With letters 6 pixels wide and a limit of 20, "HELLO" (30) is cut to "HEL" (18). If not even
    // one letter fits, the result is empty.
    while (!texto.isEmpty() && fm.horizontalAdvance(texto) > ancho)
        texto.chop(1);
    return texto;
}

} // namespace

// The small arrow drawn for a button with a popup menu: a black triangle 7 pixels wide pointing down.
static void flechaMenu(QPainter& p, int x, int y)
{
    // Row i runs from x + i to x + 6 - i: 7, 5, 3 and 1 pixels over four rows.
    p.setPen(Qt::black);
    for (int i = 0; i < 4; ++i)
        p.drawLine(x + i, y + i, x + 6 - i, y + i);
}

void TImageButton::pintarEn(QImage& img)
{
    const int32_t W = width();
    const int32_t H = height();
    const bool habilitado = Enabled();

    // Stale hover: the cursor left without a leave notification (inside includes both edges here).
    if (FMouseInControl) {
        // Corrected before any state is read, so glyph, font and background all see the same hover
        // value in this paint.
        const QPoint c = QCursor::pos();
        const QPoint o = mapToGlobal(QPoint(0, 0));
        if (!(o.x() <= c.x() && c.x() <= o.x() + W && o.y() <= c.y() && c.y() <= o.y() + H))
            FMouseInControl = false;
    }
    // abajo ignores Enabled() and IsDown does not. A disabled latched button therefore gets no
    // pressed face and no one-pixel shift O, yet its glyph can still be the Selected or Down one
    // if there is no disabled glyph.
    const bool abajo = FDown || FState == bsDown;
    const bool IsDown = abajo && habilitado;
    const int32_t O = IsDown ? 1 : 0;
    const bool seleccionado = IsDown && !FEventoClick;

    // The first state that applies and has a picture wins. A pressed button without a Down glyph
    // falls on to the Over glyph if hovered, then to the normal one.
    const QImage* glyph = nullptr;
    if (!habilitado && presente(FGlyphDisabled))
        glyph = FGlyphDisabled;
    else if (abajo && !FEventoClick && presente(FGlyphSelected))
        glyph = FGlyphSelected;
    else if (abajo && presente(FGlyphDown))
        glyph = FGlyphDown;
    else if (habilitado && FMouseInControl && presente(FGlyphOver))
        glyph = FGlyphOver;
    else if (presente(FGlyph))
        glyph = FGlyph;

    // The test is on FDown alone, so a hovered button keeps the hot-track font while it is pressed
    // but not latched.
    const TFont& fuenteCaption = (FMouseInControl && FUseHTFont && !FDown) ? FHTFont : FFont;

    // Declared outside the style branches because the themed focus mark further down needs the
    // same option again.
    QStyleOptionButton opcion;
    if (FStyle == rbButton3D) {
        TColor base = colorRGB(FColor);
        if (IsDown && FColorWhenDown != clNone)
            base = colorRGB(FColorWhenDown);
        // With H 23 and FGradient 50, G is 11: the raised face has its bands in rows 1 to 11 and
        // 11 to 22. Pressed, the start and the split move down one row, to 2 and 12, and the
        // bottom stays at 22.
        const int32_t G = H * FGradient / 100;
        if (!IsDown) {
            degradadoBandas(img, 1, 1, W - 1, G, FLightColor, base);
            degradadoBandas(img, 1, G, W - 1, H - 1, base, FDarkColor);
        } else {
            degradadoBandas(img, 1, 2, W - 1, G + 1, FSelectLightColor, base);
            degradadoBandas(img, 1, G + 1, W - 1, H - 1, base, FSelectDarkColor);
            // The sunken edge, pixel by pixel.
            auto px = [&](int x, int y) -> TColor {
                // Reads outside the image give 0 and writes outside are dropped, so the edge code
                // needs no size checks of its own on a very small button.
                if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
                    return 0;
                return colorDe(img.pixel(x, y));
            };
            auto set = [&](int x, int y, TColor c) {
                if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
                    img.setPixel(x, y, qcolor(c).rgb());
            };
            auto fila = [&](int y, TColor c) {
                for (int x = 1; x <= W - 2; ++x)
                    set(x, y, c);
            };
            // Row 1 lies above the pressed bands, so its colour is taken from row 2. The order
            // counts: row 2 must be read before the next line overwrites it, and likewise row H -
            // 3 before row H - 4 is used to fill it.
            fila(1, escalarColor(px(1, 2), 80));
            fila(2, escalarColor(px(1, 3), 90));
            fila(H - 2, escalarColor(px(1, H - 3), 80));
            fila(H - 3, escalarColor(px(1, H - 4), 90));
            // The sides scale each pixel's own colour, as the gradient changes from row to row.
            // The range 3 to H - 4 leaves out the rows already darkened, which would otherwise be
            // scaled twice.
            for (int y = 3; y <= H - 4; ++y) {
                set(1, y, escalarColor(px(1, y), 80));
                set(2, y, escalarColor(px(2, y), 90));
                set(W - 2, y, escalarColor(px(W - 2, y), 80));
                set(W - 3, y, escalarColor(px(W - 3, y), 90));
            }
            for (const QPoint q : {QPoint(3, 3), QPoint(W - 4, 3), QPoint(3, H - 4), QPoint(W - 4, H - 4)})
                set(q.x(), q.y(), escalarColor(px(q.x(), q.y()), 100));
        }
        // Opened after the direct pixel writes and closed at the end of this branch, since an
        // image may have one active painter at a time.
        QPainter p(&img);
        p.setBrush(Qt::NoBrush);
        p.setPen(qcolor(habilitado ? FShadowColor : FBorderDisabled));
        p.drawRoundedRect(QRectF(0.5, 0.5, W - 1, H - 1), 3, 3);
    } else if (FStyle == rbImagen) {
        // Same fall-through as for the glyph, but the down cases use IsDown, so a disabled button
        // does not get the Selected or Down background.
        const QImage* fondo = nullptr;
        if (seleccionado && presente(FBackgroundSelected))
            fondo = &FBackgroundSelected;
        else if (IsDown && presente(FBackgroundDown))
            fondo = &FBackgroundDown;
        else if (!habilitado && presente(FBackgroundDisabled))
            fondo = &FBackgroundDisabled;
        else if (habilitado && FMouseInControl && presente(FBackgroundOver))
            fondo = &FBackgroundOver;
        else if (presente(FBackground))
            fondo = &FBackground;
        if (fondo) {
            QPainter p(&img);
            // Centred and not scaled: on a button 100 wide, a picture of 80 starts at 10 and one
            // of 120 at -10, losing 10 pixels on each side.
            dibujarImagen(p, (W - fondo->width()) / 2, (H - fondo->height()) / 2, *fondo, FBackgroundTransparent);
        }
    } else {
        // Themed: the style's push button in the state pressed, disabled, hot, defaulted or normal.
        opcion.initFrom(this);
        opcion.rect = QRect(0, 0, W, H);
        // initFrom fills the state from the widget. It is cleared so that just the flags chosen
        // below, based on the button's own Enabled flag, reach the style.
        opcion.state = QStyle::State_None;
        if (IsDown)
            opcion.state |= QStyle::State_Sunken | QStyle::State_Enabled;
        else if (!habilitado)
            opcion.state |= QStyle::State_Raised; // disabled: no State_Enabled
        else if (FMouseInControl)
            opcion.state |= QStyle::State_MouseOver | QStyle::State_Enabled | QStyle::State_Raised;
        else if (hasFocus()) {
            // Defaulted; the focus mark is the button's own (below), not the style's focus frame.
            opcion.state |= QStyle::State_Enabled | QStyle::State_Raised;
            opcion.features |= QStyleOptionButton::DefaultButton;
        } else
            opcion.state |= QStyle::State_Enabled | QStyle::State_Raised;
        QPainter p(&img);
        // The bevel element draws the frame without a label; caption and glyph are drawn below in
        // the same way for all styles.
        style()->drawControl(QStyle::CE_PushButtonBevel, &opcion, &p, this);
    }

    QPainter p(&img);
    p.setBrush(Qt::NoBrush);
    const int32_t GW = glyph ? glyph->width() : 0;
    const int32_t GH = glyph ? glyph->height() : 0;
    const int32_t MH = FMarginHorzGlyph;
    const TRbMargins& M = FInnerMargins;
    const int flags = Qt::TextWordWrap | alineacionQt(FAlignment);

    // Caption and glyph layout.
    TFont fuente = seleccionado ? FSelectedFont : fuenteCaption;
    // fuente is a copy, so the disabled colour does not touch the stored fonts.
    if (!habilitado)
        fuente.Color = FColorDisabledFont;
    const QFontMetrics fm(fuente.font);
    QString texto = FCaption;
    int32_t A = 0;
    int32_t TH = 0, TWc = 0;
    int32_t textoX = 0, textoY = 0, glyphX = 0, glyphY = 0;
    const bool lateral = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    // Width left for the text. With W 100, side insets of 4, a glyph 16 wide and MH 14 it is 100 -
    // 8 - 30 = 62.
    A = W - M.Left() - M.Right();
    if (lateral && GW > 0)
        A -= GW + MH;
    A = std::max(0, A);
    // Without wrapping the caption is cut to A beforehand, because measuring and drawing both use
    // the word-wrap flag and would break a longer text into lines.
    if (!FWordWrap)
        texto = cortarLetras(fm, texto, A);
    if (!texto.isEmpty()) {
        const QRect medida = fm.boundingRect(QRect(0, 0, A, 0), Qt::TextWordWrap | alineacionQt(FAlignment), texto);
        TH = medida.height();
        TWc = medida.width();
    }
    if (lateral) {
        textoY = (H - TH) / 2 + O + M.Top();
        textoX = M.Left() + O;
        glyphY = (H - GH) / 2 + O + M.Top();
        // Text width plus gap, used to place the glyph beside the text. With W 100, GW 16, text 30
        // and MH 14, TW is 44; a centred left glyph lands at 42 - 22 = 20 and ends at 36, and the
        // text in its 62-pixel box from 34 starts at 50, 14 further on.
        const int32_t TW = FCaption.isEmpty() ? 0 : TWc + MH;
        if (FLayout == blGlyphLeft) {
            if (GW > 0)
                textoX += GW + MH;
            glyphX = M.Left() + O;
            // Wrapped text may fill its whole box, so the glyph then stays at the left inset
            // instead of following the text.
            if (!FWordWrap) {
                if (FAlignment == taRightJustify)
                    glyphX = W - MH - GW - TW + O;
                else if (FAlignment == taCenter)
                    glyphX = (W - GW) / 2 + O - TW / 2;
            }
        } else if (FWordWrap) {
            glyphX = W + O - MH - GW;
        } else if (FAlignment == taLeftJustify) {
            glyphX = textoX + TW;
        } else if (FAlignment == taRightJustify) {
            glyphX = W - MH - GW + O;
        } else {
            // Mirror of the left case: with the numbers above the text spans 20 to 50 and the
            // glyph starts at 42 + 22 = 64.
            glyphX = (W - GW) / 2 + O + TW / 2;
        }
    } else {
        // The gap counts only when there is a glyph, so a caption alone is centred by its own
        // height. The top inset is not used in this branch.
        const int32_t K = TH + (GH > 0 ? GH + MH : 0);
        textoX = M.Left() + O;
        if (FLayout == blGlyphTop) {
            glyphY = (H - K) / 2 + O;
            textoY = (H - K) / 2 + GH + O;
        } else {
            textoY = (H - K) / 2 + O;
            glyphY = (H - K) / 2 + TH + O;
        }
        if (FAlignment == taLeftJustify)
            glyphX = MH + O;
        else if (FAlignment == taRightJustify)
            glyphX = W - GW - MH + O;
        else
            glyphX = (W - GW) / 2 + O;
    }
    if (!texto.isEmpty()) {
        p.setFont(fuente.font);
        p.setPen(qcolor(fuente.Color));
        p.drawText(QRect(textoX, textoY, A, TH), flags, texto);
    }

    // Function caption at the top right, 3 pixels from the edges.
    if (!FFunctionCaption.isEmpty()) {
        const QFontMetrics fmf(FFunctionFont.font);
        const int32_t fw = fmf.horizontalAdvance(FFunctionCaption);
        p.setFont(FFunctionFont.font);
        p.setPen(qcolor(FFunctionFont.Color));
        // QRect takes both corner points as inside, hence the extra - 1. With W 100 and fw 20 the
        // box covers columns 77 to 96, exactly 20 pixels.
        p.drawText(QRect(QPoint(W - 3 - fw, 3), QPoint(W - 3 - 1, H - 3 - 1)), flags, FFunctionCaption);
        p.setFont(FFont.font);
    }

    // Focus mark.
    if (hasFocus()) {
        if (FStyle == rbThemed) {
            rectanguloFoco(p, style()->subElementRect(QStyle::SE_PushButtonContents, &opcion, this), clWindowFrame);
        } else {
            // marcaFocoPunteada works on the image itself, so the painter is closed around the
            // call. begin() resets pen, brush and font; whatever is drawn later must set its own.
            p.end();
            marcaFocoPunteada(img, 3, clBlack);
            p.begin(&img);
        }
    }

    // Drawn after the caption and the focus mark, so the glyph covers them where they overlap.
    if (glyph)
        p.drawImage(QPoint(glyphX, glyphY), *glyph);

    // On a 100 by 23 button the arrow fills columns 89 to 95 from row 10. It does not move with
    // the pressed shift O.
    if (FPopupMenu)
        flechaMenu(p, W - 11, H / 2 - 1);
}

} // namespace korvex::Unit_ImageButton
