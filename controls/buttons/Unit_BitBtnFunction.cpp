/*
 * Draws and runs a push button with a glyph, a caption and a small second caption in its corner.
 * Setters store a value and request a repaint; painting then composes the whole face in an
 * off-screen image, asking the glyph object for the cell of the current state, which is cut or
 * derived on first use and cached. A standard kind fills in the default and cancel flags, the
 * modal result and a drawn glyph, and stops counting as that kind once these are found changed.
 * Clicks arrive through Qt's clicked signal and lead to closing the window, asking for help, or a
 * dialog result followed by the handler.
 */
#include "controls/buttons/Unit_BitBtnFunction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <map>

namespace korvex::Unit_BitBtnFunction {

namespace {

// Indexed by TBitBtnKind, so the order must follow that enum: bkOK gives 1, bkYes 6, bkAll 12.
// Zero means that a click sets no dialog result.
constexpr int32_t kModalResults[] = {0, 1, 2, 0, 6, 7, 0, 3, 4, 5, 12};

// QColor::rgb() returns alpha 255, which is why recortarCelda forces the alpha of each pixel to
// 255 before comparing it with the key.
QRgb opaco(TColor c)
{
    return qcolor(c).rgb();
}

// The cell `indice` of a picture of `n` cells as wide as `ancho` each, pixels of `clave` left out.
QImage recortarCelda(const QImage& img, int32_t indice, int32_t ancho, TColor clave)
{
    QImage c = img.copy(indice * ancho, 0, ancho, img.height()).convertToFormat(QImage::Format_ARGB32);
    const QRgb k = opaco(clave);
    for (int y = 0; y < c.height(); ++y) {
        auto* fila = reinterpret_cast<QRgb*>(c.scanLine(y));
        for (int x = 0; x < c.width(); ++x)
            if ((fila[x] | 0xFF000000u) == k)
                fila[x] = 0;
    }
    return c;
}

TColor esquinaInferiorIzquierda(const QImage& img)
{
    if (img.isNull())
        return clOlive;
    return colorDe(img.pixel(0, img.height() - 1));
}

} // namespace

// ---- Glyph

TButtonGlyph::TButtonGlyph() = default;

// Both arrays are cleared together: celda trusts FConstruido alone, and a flag left set would hand
// out a cell of the former picture.
void TButtonGlyph::invalidar()
{
    FIndexs = {};
    FConstruido = {};
}

// The new picture is in place before setNumGlyphs runs, since that call may already notify
// OnChange; when the count changes, OnChange therefore fires twice. A 36 x 18 picture gives 2
// cells, 90 x 18 gives 5 and so falls back to 1, and 40 x 18 is no multiple and keeps the former
// count. A null picture keeps both the count and the transparent colour.
void TButtonGlyph::setGlyph(const QImage& v)
{
    invalidar();
    FOriginal = v.copy();
    if (!v.isNull() && v.height() > 0) {
        FTransparentColor = esquinaInferiorIzquierda(v);
        if (v.width() % v.height() == 0) {
            int32_t n = v.width() / v.height();
            if (n > 4)
                n = 1;
            setNumGlyphs(n);
        }
    }
    if (OnChange)
        OnChange(nullptr);
}

void TButtonGlyph::setGlyphDisabled(const QImage& v)
{
    FOriginalDisabled = v.copy();
}

void TButtonGlyph::setNumGlyphs(int32_t v)
{
    // The lower limit also keeps the divisions by FNumGlyphs in tamanoCelda and celda away from
    // zero.
    v = std::clamp(v, 1, 4);
    if (v == FNumGlyphs)
        return;
    invalidar();
    FNumGlyphs = v;
    if (OnChange)
        OnChange(nullptr);
}

QSize TButtonGlyph::tamanoCelda() const
{
    if (FOriginal.isNull() || FOriginal.height() == 0)
        return QSize(0, 0);
    return QSize(FOriginal.width() / FNumGlyphs, FOriginal.height());
}

QImage TButtonGlyph::celda(TButtonState State)
{
    // Without a main picture there is no cell at all, even when a disabled picture is set, because
    // the cell width comes from the main one.
    if (FOriginal.isNull() || FOriginal.width() == 0 || FOriginal.height() == 0)
        return QImage();
    // The fallback comes before the cache lookup, so a state without its own cell shares the cache
    // slot of bsUp instead of building a second copy.
    if (State == bsDown && FNumGlyphs < 3)
        State = bsUp;
    if (State == bsExclusive && FNumGlyphs < 4)
        State = bsUp;
    if (FConstruido[State])
        return FIndexs[State];
    const int32_t ancho = FOriginal.width() / FNumGlyphs;
    QImage r;
    if (State != bsDisabled) {
        // The enum value serves as the cell index, so the order of TButtonState must match the
        // order of the cells in the picture.
        r = recortarCelda(FOriginal, int32_t(State), ancho, FTransparentColor);
    } else if (!FOriginalDisabled.isNull() && FOriginalDisabled.height() > 0) {
        // The disabled cell from the second picture: cell 1 with several cells, else cell 0; its mask
        // colour is its own bottom-left pixel (automatic transparency).
        const int32_t indice = FNumGlyphs > 1 ? 1 : 0;
        // The second picture is cut with the cell width of the main glyph but keeps its own
        // height, so its cells must be as wide as those of the main glyph.
        r = recortarCelda(FOriginalDisabled, indice, ancho, esquinaInferiorIzquierda(FOriginalDisabled));
    } else if (FNumGlyphs > 1) {
        r = recortarCelda(FOriginal, 1, ancho, FTransparentColor);
    } else {
        // Derived: the glyph's shape embossed in the highlight and shadow colours.
        const QImage normal = recortarCelda(FOriginal, 0, ancho, FTransparentColor);
        r = QImage(normal.size(), QImage::Format_ARGB32);
        r.fill(0);
        // Tests the untouched normal cell and not r, so pixels already written by the embossing
        // never count as part of the shape.
        auto forma = [&](int x, int y) {
            const QRgb p = normal.pixel(x, y);
            return qAlpha(p) != 0 && (p | 0xFF000000u) != 0xFFFFFFFFu;
        };
        // The highlight pass must be complete before the shadow pass. A shape pixel at (3, 3) puts
        // highlight at (4, 4); if (4, 4) belongs to the shape too, the shadow then covers it, and
        // light remains only along the lower right edges.
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                if (forma(x, y) && x + 1 < r.width() && y + 1 < r.height())
                    r.setPixel(x + 1, y + 1, opaco(clBtnHighlight));
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                if (forma(x, y))
                    r.setPixel(x, y, opaco(clBtnShadow));
    }
    FIndexs[State] = r;
    FConstruido[State] = true;
    return r;
}

// ---- Button

TBitBtnFunction::TBitBtnFunction(QWidget* AOwner) : QPushButton(AOwner)
{
    FGlyph.OnChange = [this](QObject*) { update(); };
    // Only the face of the owner's font survives from here: the colour and point size are replaced
    // just below, whether or not the owner is a window.
    if (AOwner && AOwner->isWindow())
        FFunctionFont = TFont(AOwner->font(), clBlack);
    FFunctionFont.Color = clGray;
    FFunctionFont.font.setPointSize(7);
    // Qt makes a push button inside a QDialog auto-default, so it would become the default on
    // getting the focus. With this off, setDefault decides.
    setAutoDefault(false);
    resize(75, 25);
    // The lambda calls the virtual Click, so a subclass that overrides it also receives clicks
    // from the mouse and the keyboard.
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

TBitBtnFunction::~TBitBtnFunction() = default;

// One function object shared by all buttons, returned by reference so that the host can assign it.
// It is empty until then, which Click checks before calling it.
std::function<void(int32_t)>& TBitBtnFunction::ayudaAplicacion()
{
    static std::function<void(int32_t)> ayuda;
    return ayuda;
}

void TBitBtnFunction::setCaption(const QString& v)
{
    setText(v);
    update();
}

// Marks the glyph as the screen's own, which makes Kind read bkCustom from then on. setKind avoids
// the mark by going to FGlyph directly.
void TBitBtnFunction::setGlyph(const QImage& v)
{
    FGlyph.setGlyph(v);
    FModifiedGlyph = true;
    update();
}

void TBitBtnFunction::setNumGlyphs(int32_t v)
{
    FGlyph.setNumGlyphs(v);
    update();
}

void TBitBtnFunction::setGlyphDisabled(const QImage& v)
{
    FGlyph.setGlyphDisabled(v);
    FModifiedGlyph = true;
    update();
}

void TBitBtnFunction::setLayout(TButtonLayout v)
{
    FLayout = v;
    update();
}

// Values below -1 become -1, the request for centring. Spacing is stored unclamped, as any
// negative value there asks pintarEn to work out the gap.
void TBitBtnFunction::setMargin(int32_t v)
{
    FMargin = std::max(-1, v);
    update();
}

void TBitBtnFunction::setSpacing(int32_t v)
{
    FSpacing = v;
    update();
}

void TBitBtnFunction::setWordWrap(bool v)
{
    FWordWrap = v;
    update();
}

// Two flags are kept in step: FDefault feeds Kind and activo, while the base flag lets Enter
// trigger the button in a dialog. The base method is not virtual, so a call through a QPushButton
// pointer leaves FDefault unchanged.
void TBitBtnFunction::setDefault(bool v)
{
    FDefault = v;
    QPushButton::setDefault(v);
    update();
}

void TBitBtnFunction::setFont(const TFont& v)
{
    FFont = v;
    update();
}

void TBitBtnFunction::setFunctionCaption(const QString& v)
{
    FFunctionCaption = v;
    update();
}

// Reading the kind can change it, hence no const. After setKind(bkOK), a modal result of 5 no
// longer equals 1, so the next read stores bkCustom, and restoring the 1 does not bring bkOK back.
// Click looks at FKind directly, without this check.
TBitBtnKind TBitBtnFunction::Kind()
{
    if (FKind != bkCustom) {
        const bool porDefecto = FKind == bkOK || FKind == bkYes;
        const bool cancelar = FKind == bkCancel || FKind == bkNo;
        if (porDefecto != FDefault || cancelar != FCancel || FModalResult != kModalResults[FKind] || FModifiedGlyph)
            FKind = bkCustom;
    }
    return FKind;
}

// A standard kind sets Default, Cancel, ModalResult, the kind's glyph with two cells and clears the
// modified mark; the caption stays what the screen gave it.
void TBitBtnFunction::setKind(TBitBtnKind v)
{
    if (v == FKind)
        return;
    // Going to bkCustom changes the kind alone; flags, modal result and glyph of the former kind
    // stay.
    if (v != bkCustom) {
        setDefault(v == bkOK || v == bkYes);
        FCancel = v == bkCancel || v == bkNo;
        FModalResult = kModalResults[v];
        FGlyph.setGlyph(glyphDeClase(v));
        FGlyph.setNumGlyphs(2);
        // Cleared after the glyph is set, since an earlier setGlyph on the button may have left
        // the mark, and Kind would then drop the new kind at once.
        FModifiedGlyph = false;
    }
    FKind = v;
    update();
}

void TBitBtnFunction::Click()
{
    // Closing the window or asking for help ends the click, without modal result or OnClick. A
    // bkClose button that is itself the window, or a bkHelp button with no context or no help
    // function, goes on as a plain button.
    if (FKind == bkClose) {
        if (QWidget* w = window(); w && w != this) {
            w->close();
            return;
        }
    } else if (FKind == bkHelp) {
        const QWidget* c = this;
        int32_t contexto = 0;
        // Climbs from the button to the outermost parent and stops at the first context other than
        // 0. Other widgets carry theirs in the dynamic property HelpContext; where it is absent,
        // toInt() gives 0 and the climb goes on.
        while (c) {
            if (const auto* b = qobject_cast<const TBitBtnFunction*>(c))
                contexto = b->FHelpContext;
            else
                contexto = c->property("HelpContext").toInt();
            if (contexto != 0)
                break;
            c = c->parentWidget();
        }
        if (contexto != 0 && ayudaAplicacion()) {
            ayudaAplicacion()(contexto);
            return;
        }
    }
    // The platform's button: the dialog's modal result, then OnClick.
    if (auto* dialogo = qobject_cast<QDialog*>(window()); dialogo && FModalResult != 0)
        dialogo->done(FModalResult);
    // The handler runs after done(), so the dialog already has its result, but before a pending
    // exec() returns to its caller.
    if (OnClick)
        OnClick(this);
}

// The button is drawn as the active one: it has the focus, or it is the Default button and the focus is
// on no other button.
bool TBitBtnFunction::activo() const
{
    if (hasFocus())
        return true;
    if (!FDefault)
        return false;
    // With no focus widget the cast gives null, so the Default button counts as active then, just
    // as it does while an edit field has the focus.
    return !qobject_cast<QAbstractButton*>(QApplication::focusWidget());
}

void TBitBtnFunction::paintEvent(QPaintEvent*)
{
    QImage img = pintar();
    QPainter p(this);
    p.drawImage(0, 0, img);
}

QImage TBitBtnFunction::pintar()
{
    // At least 1 x 1, because a QImage of zero width or height is null and a painter cannot work
    // on it.
    QImage img(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    pintarEn(img);
    return img;
}

// R is the area still free: each frame drawn takes its border off R, and what remains places the
// glyph and caption. The order matters, as each layer is painted over the one before it.
void TBitBtnFunction::pintarEn(QImage& img)
{
    const int32_t W = width();
    const int32_t H = height();
    const bool IsDown = isDown();
    const bool IsFocused = activo();
    const bool habilitado = Enabled();
    QPainter p(&img);
    QRect R(0, 0, W, H);
    auto linea = [&](int x1, int y1, int x2, int y2, TColor c) {
        p.setPen(qcolor(c));
        p.drawLine(x1, y1, x2, y2);
    };
    if (IsFocused) {
        p.setPen(qcolor(clWindowFrame));
        p.setBrush(Qt::NoBrush);
        // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's size,
        // so the size is reduced by 1: 74 x 24 fills columns 0 to 74 of a button 75 wide.
        p.drawRect(R.adjusted(0, 0, -1, -1));
        R.adjust(1, 1, -1, -1);
    }
    if (IsDown) {
        p.setPen(qcolor(clBtnShadow));
        p.setBrush(qcolor(clBtnFace));
        p.drawRect(R.adjusted(0, 0, -1, -1));
        R.adjust(1, 1, -1, -1);
    } else {
        p.fillRect(R, qcolor(clBtnFace));
        // QRect::right() and bottom() are the last pixels inside the rectangle, so these lines
        // stay within R without further correction.
        const int l = R.left(), t = R.top(), r = R.right(), b = R.bottom();
        linea(l, t, r - 1, t, clBtnHighlight);
        linea(l, t, l, b - 1, clBtnHighlight);
        linea(l, b, r, b, cl3DDkShadow);
        linea(r, t, r, b, cl3DDkShadow);
        linea(l + 1, t + 1, r - 2, t + 1, cl3DLight);
        linea(l + 1, t + 1, l + 1, b - 2, cl3DLight);
        linea(l + 1, b - 1, r - 1, b - 1, clBtnShadow);
        linea(r - 1, t + 1, r - 1, b - 1, clBtnShadow);
    }
    // A pressed and focused face has shrunk R twice. Setting it back gives the layout the same
    // area as when released, so the content moves by exactly the 1 pixel of the shift below.
    if (IsFocused)
        R = QRect(1, 1, W - 2, H - 2);
    if (IsDown)
        R.translate(1, 1);

    // Glyph and caption laid out in R.
    const TButtonState estado = !habilitado ? bsDisabled : IsDown ? bsDown : bsUp;
    const QSize celda = FGlyph.tamanoCelda();
    const int32_t GW = celda.width(), GH = celda.height();
    const int32_t CW = R.width(), CH = R.height();
    const QString caption = text();
    const QFontMetrics fm(FFont.font);
    int32_t TW = 0, TH = 0;
    const int flagsTexto = Qt::AlignHCenter | Qt::AlignVCenter | (FWordWrap ? Qt::TextWordWrap : 0);
    if (!caption.isEmpty()) {
        // Measured from height 0 because only the width limits the text; the rectangle returned
        // grows as far down as the lines need.
        const QRect m = fm.boundingRect(QRect(0, 0, CW, 0), FWordWrap ? Qt::TextWordWrap : 0, caption);
        TW = m.width();
        TH = m.height();
    }
    const bool lateral = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    int32_t gx = 0, gy = 0, tx = 0, ty = 0;
    // Centres across the layout axis, rounding a positive odd remainder up: a glyph 18 high in 25
    // rows gets (25 - 18 + 1) / 2 = 4. The switch below sets the other axis.
    if (lateral) {
        gy = (CH - GH + 1) / 2;
        ty = (CH - TH + 1) / 2;
    } else {
        gx = (CW - GW + 1) / 2;
        tx = (CW - TW + 1) / 2;
    }
    int32_t spacing = FSpacing, margin = FMargin;
    // Also replaces a negative spacing, so a lone glyph or caption is truly centred instead of
    // being placed at a third: 18 pixels in 75 start at 29.
    if (TW == 0 || GW == 0)
        spacing = 0;
    // For 75 columns, a glyph of 18 and a caption of 30: spacing 4 gives margin (75 - 52 + 1) / 2
    // = 12 and puts the caption at 34. A negative spacing gives three equal parts of 27 / 3 = 9,
    // with the caption at 36. A fixed margin of 5 with negative spacing leaves a gap of (75 - 23 -
    // 30) / 2 = 11.
    if (margin == -1) {
        if (spacing < 0) {
            margin = lateral ? (CW - (GW + TW)) / 3 : (CH - (GH + TH)) / 3;
            spacing = margin;
        } else {
            margin = lateral ? (CW - (GW + spacing + TW) + 1) / 2 : (CH - (GH + spacing + TH) + 1) / 2;
        }
    } else if (spacing < 0) {
        spacing = lateral ? (CW - (margin + GW) - TW) / 2 : (CH - (margin + GH) - TH) / 2;
    }
    switch (FLayout) {
    case blGlyphLeft:
        gx = margin;
        tx = gx + GW + spacing;
        break;
    case blGlyphRight:
        gx = CW - margin - GW;
        tx = gx - spacing - TW;
        break;
    case blGlyphTop:
        gy = margin;
        ty = gy + GH + spacing;
        break;
    case blGlyphBottom:
        gy = CH - margin - GH;
        ty = gy - spacing - TH;
        break;
    }
    const QImage imagen = FGlyph.celda(estado);
    if (!imagen.isNull())
        p.drawImage(QPoint(R.left() + gx, R.top() + gy), imagen);
    if (!caption.isEmpty()) {
        const QRect limites(R.left() + tx, R.top() + ty, TW, TH);
        p.setFont(FFont.font);
        // The light copy goes first, so that the shadow text drawn in place covers it where the
        // two overlap.
        if (estado == bsDisabled) {
            p.setPen(qcolor(clBtnHighlight));
            p.drawText(limites.translated(1, 1), flagsTexto, caption);
            p.setPen(qcolor(clBtnShadow));
            p.drawText(limites, flagsTexto, caption);
        } else {
            p.setPen(qcolor(FFont.Color));
            p.drawText(limites, flagsTexto, caption);
        }
    }
    // A Default button drawn as active without having the focus gets the outer frame but no dotted
    // rectangle.
    if (IsFocused && hasFocus()) {
        rectanguloFoco(p, QRect(4, 4, W - 8, H - 8), clWindowFrame);
    }

    // The function caption: right-aligned 4 pixels inside the upper right corner, whatever the state
    // (not moved when pressed, not greyed when disabled).
    if (!FFunctionCaption.isEmpty()) {
        const QFontMetrics fmf(FFunctionFont.font);
        const int32_t w = fmf.horizontalAdvance(FFunctionCaption);
        p.setFont(FFunctionFont.font);
        p.setPen(qcolor(FFunctionFont.Color));
        p.setBrush(Qt::NoBrush);
        // The rectangle is exactly as wide as the text, which right-aligns it: with W = 75 and w =
        // 12 it spans columns 59 to 70, leaving 4 free. Both corner points are inclusive, hence
        // the extra - 1.
        p.drawText(QRect(QPoint(W - 4 - w, 4), QPoint(W - 4 - 1, H - 4 - 1)), Qt::AlignHCenter | Qt::TextWordWrap,
                   FFunctionCaption);
    }
}

// ---- The glyphs of the standard kinds: two cells of 18 x 18 on olive (the transparent colour), the
// second the disabled look in grey. Drawn once and kept for the life of the program.
const QImage& TBitBtnFunction::glyphDeClase(TBitBtnKind kind)
{
    // Entries are never removed, and a std::map does not move its elements on insertion, so the
    // references handed out stay valid as more kinds are added.
    static std::map<TBitBtnKind, QImage> cache;
    static const QImage vacia;
    if (kind == bkCustom)
        return vacia;
    auto it = cache.find(kind);
    if (it != cache.end())
        return it->second;
    // The size makes setGlyph count 36 / 18 = 2 cells. The bottom-left pixel must stay olive in
    // every drawing, because setGlyph takes the transparent colour from it.
    QImage img(36, 18, QImage::Format_RGB32);
    img.fill(qcolor(clOlive));
    for (int c = 0; c < 2; ++c) {
        // A fresh painter for each cell resets pen, brush and translation, so nothing carries over
        // from the coloured cell to the grey one.
        QPainter p(&img);
        p.translate(c * 18, 0);
        auto color = [&](QColor normal) { return c == 0 ? normal : QColor(128, 128, 128); };
        QPen lapiz(Qt::black, 2);
        switch (kind) {
        case bkOK:
        case bkYes:
        case bkAll:
            lapiz.setColor(color(QColor(0, 128, 0)));
            p.setPen(lapiz);
            p.drawPolyline(QPolygon({QPoint(3, 9), QPoint(7, 13), QPoint(15, 4)}));
            if (kind == bkAll)
                p.drawPolyline(QPolygon({QPoint(3, 4), QPoint(6, 7)}));
            break;
        case bkCancel:
        case bkAbort:
            lapiz.setColor(color(QColor(192, 0, 0)));
            p.setPen(lapiz);
            p.drawLine(4, 4, 14, 14);
            p.drawLine(14, 4, 4, 14);
            if (kind == bkAbort)
                p.drawEllipse(QRect(2, 2, 14, 14));
            break;
        case bkNo:
            lapiz.setColor(color(QColor(192, 0, 0)));
            p.setPen(lapiz);
            p.drawEllipse(QRect(3, 3, 12, 12));
            p.drawLine(5, 13, 13, 5);
            break;
        case bkHelp: {
            p.setPen(color(QColor(0, 0, 160)));
            QFont f(QStringLiteral("Arial"));
            f.setPixelSize(16);
            f.setBold(true);
            p.setFont(f);
            p.drawText(QRect(0, 0, 18, 18), Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
        case bkClose:
            p.setPen(color(QColor(0, 0, 0)));
            p.setBrush(color(QColor(128, 64, 0)));
            p.drawRect(QRect(4, 2, 9, 14));
            break;
        case bkRetry:
            lapiz.setColor(color(QColor(0, 128, 0)));
            p.setPen(lapiz);
            // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. This
            // one runs from the top round the left to three o'clock, leaving the upper right
            // quarter open, and the short line starts at its top end.
            p.drawArc(QRect(3, 3, 12, 12), 90 * 16, 270 * 16);
            p.drawLine(9, 3, 12, 1);
            break;
        case bkIgnore:
            lapiz.setColor(color(QColor(0, 0, 0)));
            p.setPen(lapiz);
            p.drawLine(3, 9, 15, 9);
            break;
        case bkCustom:
            break;
        }
    }
    return cache.emplace(kind, img).first->second;
}

} // namespace korvex::Unit_BitBtnFunction
