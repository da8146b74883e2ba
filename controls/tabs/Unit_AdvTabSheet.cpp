/*
 * Shows a side tab as a widget masked to the tab's own pixels, and flips it between collapsed and
 * open on a click. Setters and mouse steps store the state, and marcarRegion notes that the mask
 * is stale. The work itself waits for Paint, which takes the picture from imagenActual, places it
 * by alignment and layout, rebuilds a stale mask and then draws. The picture is either drawn by
 * dibujarTab or chosen among the stored images. A mask fits only the picture, position and size it
 * was built from.
 */
#include "controls/tabs/Unit_AdvTabSheet.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <iterator>

namespace korvex {

using namespace vcl;

TAdvTabSheet::TAdvTabSheet(QWidget* AOwner) : QWidget(AOwner)
{
    resize(100, 100);
    // Qt holds back the resize event of a widget not yet shown, so the margins are set here rather
    // than left to resizeEvent.
    realinear();
}

TAdvTabSheet::~TAdvTabSheet() = default;

// Rebuilding is left to the next Paint, where the picture and its position are known, so several
// changes before a paint cost one rebuild.
void TAdvTabSheet::marcarRegion()
{
    FDibujarEspacio = 1;
}

void TAdvTabSheet::copiar(QImage& destino, const QImage* origen)
{
    // A null origin keeps the picture already stored; the mark and the repaint happen either way.
    if (origen)
        destino = *origen;
    marcarRegion();
    update();
}

void TAdvTabSheet::setEstadoTab(TStateTab v)
{
    // Also for the same value: the tab is redrawn and its region rebuilt.
    FEstadoTab = v;
    marcarRegion();
    update();
}

void TAdvTabSheet::setTabWidth(int32_t v) { FTabWidth = v; marcarRegion(); update(); }
void TAdvTabSheet::setTabHeight(int32_t v) { FTabHeight = v; marcarRegion(); update(); }
void TAdvTabSheet::setTabAlignment(TAlignment v) { FTabAlignment = v; marcarRegion(); update(); }
void TAdvTabSheet::setTabLayout(TAdvTabSheetLayout v) { FTabLayout = v; marcarRegion(); update(); }
void TAdvTabSheet::setTabPosition(TAdvTabSheetPosition v) { FTabPosition = v; marcarRegion(); update(); }
void TAdvTabSheet::setColor(TColor v) { FColor = v; update(); }
// Paint draws no bevel: the three bevel setters only change the content margins, so the region
// needs no mark.
void TAdvTabSheet::setBevelInner(TBevelCut v) { FBevelInner = v; realinear(); update(); }
void TAdvTabSheet::setBevelOuter(TBevelCut v) { FBevelOuter = v; realinear(); update(); }
void TAdvTabSheet::setBevelWidth(int32_t v) { FBevelWidth = v; realinear(); update(); }

// With the default outer bevel of width 1, no inner bevel and no border, d is 1, and a 100 x 100
// control gives a 98 x 98 rectangle at (1, 1).
QRect TAdvTabSheet::AdjustClientRect() const
{
    int32_t d = FBorderWidth;
    if (FBevelOuter != bvNone)
        d += FBevelWidth;
    if (FBevelInner != bvNone)
        d += FBevelWidth;
    return rectLTRB(d, d, width() - d, height() - d);
}

void TAdvTabSheet::realinear()
{
    const QRect r = AdjustClientRect();
    // left + width is used because QRect::right() lies one pixel inside the edge; at 100 wide the
    // right margin is 100 - (1 + 98) = 1.
    setContentsMargins(r.left(), r.top(), width() - (r.left() + r.width()), height() - (r.top() + r.height()));
}

// ---- Drawing

QImage TAdvTabSheet::dibujarTab() const
{
    const int32_t W = FTabWidth;
    const int32_t H = FTabHeight;
    // Width and height swap because the tab stands upright: the default 93 x 17 gives an image 17
    // wide and 93 high. A zero or negative size gives a null image, returned before a painter is
    // opened on it.
    QImage img(std::max(0, H), std::max(0, W), QImage::Format_RGB32);
    if (img.isNull())
        return img;
    img.fill(Qt::white);
    QPainter p(&img);
    // Body.
    p.setPen(qcolor(FColor));
    p.setBrush(qcolor(FColor));
    const QPolygon cuerpo({QPoint(0, 0), QPoint(H - 4, H - 3), QPoint(H - 3, H), QPoint(H - 2, H + 2),
                           QPoint(H - 2, W - H - 3), QPoint(H - 3, W - H - 1), QPoint(H - 4, W - H + 2),
                           QPoint(0, W - 1)});
    p.drawPolygon(cuerpo);
    // Outline, an open polyline without its last point.
    p.setPen(qcolor(0x0099A8AC));
    const QPoint borde[] = {QPoint(0, 0),         QPoint(H - 3, H - 3),     QPoint(H - 2, H),
                            QPoint(H - 1, H + 2), QPoint(H - 1, W - H - 3), QPoint(H - 2, W - H - 1),
                            QPoint(H - 3, W - H + 2), QPoint(-1, W)};
    // linea leaves out its end pixel, so each joint is drawn by the segment that starts there; the
    // last end, (-1, W), is outside the image.
    for (size_t i = 0; i + 1 < std::size(borde); ++i)
        linea(p, borde[i].x(), borde[i].y(), borde[i + 1].x(), borde[i + 1].y());
    // Arrow: away from the edge while collapsed, towards it while open.
    const int32_t L = W - 1;
    // For the default size L = 92, q = 23, r = 11, m = 46 and c = 5, so the collapsed arrow has
    // its base at x = 5 from y = 34 to 58 and its tip at (10, 46). The open one swaps the two x
    // values.
    const int32_t q = L / 4;
    const int32_t r = q / 2;
    const int32_t m = L / 2;
    const int32_t c = (H - 6) / 2;
    p.setPen(qcolor(clBlack));
    p.setBrush(qcolor(clBlack));
    if (FEstadoTab == stCerrado)
        p.drawPolygon(QPolygon({QPoint(c, q + r), QPoint(c + 5, m), QPoint(c, L - q - r)}));
    else
        p.drawPolygon(QPolygon({QPoint(c + 5, q + r), QPoint(c, m), QPoint(c + 5, L - q - r)}));
    return img;
}

QImage TAdvTabSheet::imagenActual() const
{
    if (FStyle == atssTab) {
        // White is the transparent colour of the drawn tab.
        QImage img = dibujarTab().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                    img.setPixel(x, y, 0);
        return img;
    }
    const bool cerrado = FEstadoTab == stCerrado;
    // Candidates go in by priority: down, then disabled or over, then the normal picture. The
    // first with a height wins, so a pressed tab without a down picture shows the over one while
    // hovered, else the normal one. Disabled and over exclude each other, so at most three of the
    // four slots fill.
    const QImage* candidatos[4];
    int n = 0;
    if (FDown || FState == sctDown)
        candidatos[n++] = cerrado ? &FBackgroundCerradoDown : &FBackgroundAbiertoDown;
    if (!activo(this))
        candidatos[n++] = cerrado ? &FBackgroundCerradoDisabled : &FBackgroundAbiertoDisabled;
    if (activo(this) && FMouseInControl)
        candidatos[n++] = cerrado ? &FBackgroundCerradoOver : &FBackgroundAbiertoOver;
    candidatos[n++] = cerrado ? &FBackgroundCerrado : &FBackgroundAbierto;
    for (int i = 0; i < n; ++i)
        if (candidatos[i]->height() > 0)
            return imagenTransparente(*candidatos[i]);
    return QImage();
}

void TAdvTabSheet::reconstruirRegion(const QImage& imagen, int32_t x, int32_t y)
{
    if (imagen.isNull() || imagen.width() == 0 || imagen.height() == 0) {
        // Without a mask the widget's whole rectangle is visible and takes the mouse.
        clearMask();
        return;
    }
    // Drawn over pure red and over pure blue: a pixel belongs to the tab unless it let both show through.
    const QSize tam = size();
    QImage rojo(tam, QImage::Format_RGB32);
    QImage azul(tam, QImage::Format_RGB32);
    rojo.fill(qRgb(255, 0, 0));
    azul.fill(qRgb(0, 0, 255));
    {
        QPainter p(&rojo);
        p.drawImage(x, y, imagen);
    }
    {
        QPainter p(&azul);
        p.drawImage(x, y, imagen);
    }
    // Colour 1 (black) marks the pixels of the region.
    QImage mascara(tam, QImage::Format_Mono);
    mascara.setColor(0, qRgb(255, 255, 255));
    mascara.setColor(1, qRgb(0, 0, 0));
    mascara.fill(0);
    bool alguno = false;
    for (int j = 0; j < tam.height(); ++j)
        for (int i = 0; i < tam.width(); ++i) {
            // Two backgrounds are needed to tell the picture's own colours from the fill: an
            // opaque red pixel matches the red surface but stays red on the blue one, so it counts
            // as tab. Partly transparent pixels count too.
            const bool fondo = (rojo.pixel(i, j) & 0xFFFFFF) == 0xFF0000 && (azul.pixel(i, j) & 0xFFFFFF) == 0x0000FF;
            if (!fondo) {
                mascara.setPixel(i, j, 1);
                alguno = true;
            }
        }
    if (!alguno) {
        clearMask();
        return;
    }
    setMask(QRegion(QBitmap::fromImage(mascara)));
}

void TAdvTabSheet::Paint(QImage& lienzo)
{
    const QImage imagen = imagenActual();
    if (imagen.isNull())
        return; // no picture for the state: nothing drawn, the region stays as it was
    const QRect cliente = rect();
    // The default 17 x 93 tab in a 100 x 100 control lands at x = 0, 83 or 41 for left, right or
    // centre, and at y = 3 when centred vertically.
    int32_t x = 0;
    if (FTabAlignment == taRightJustify)
        x = cliente.width() - imagen.width();
    else if (FTabAlignment == taCenter)
        x = (cliente.width() - imagen.width()) / 2;
    int32_t y = 0;
    if (FTabLayout == atslCenter)
        y = (cliente.height() - imagen.height()) / 2;
    else if (FTabLayout == atslBottom)
        y = cliente.height() - imagen.height();
    // A size the region was not built for counts as a resize (Qt delivers a hidden widget's resize late).
    if (size() != FTamanoRegion)
        FDibujarEspacio = 1;
    if (FDibujarEspacio == 1) {
        FDibujarEspacio = 0;
        // The stored size starts at -1 x -1, which no widget has, so the first paint that has a
        // picture builds the region without a mark.
        FTamanoRegion = size();
        reconstruirRegion(imagen, x, y);
    }
    QPainter p(&lienzo);
    p.drawImage(x, y, imagen);
}

QImage TAdvTabSheet::pintar()
{
    QImage lienzo(size(), QImage::Format_ARGB32_Premultiplied);
    lienzo.fill(Qt::transparent);
    // paintEvent calls this, and Qt does not support exceptions leaving an event handler.
    try {
        Paint(lienzo);
    } catch (...) {
        // A failure while painting leaves the control as far as it got.
    }
    return lienzo;
}

void TAdvTabSheet::paintEvent(QPaintEvent*)
{
    const QImage lienzo = pintar();
    QPainter p(this);
    p.drawImage(0, 0, lienzo);
}

// ---- Mouse, size, enabled state

void TAdvTabSheet::Click()
{
    // The state flips before OnClick runs, so the handler reads the new state.
    setEstadoTab(FEstadoTab == stCerrado ? stAbierto : stCerrado);
    if (OnClick)
        OnClick(this);
}

void TAdvTabSheet::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int32_t, int32_t)
{
    if (Button == Qt::LeftButton && activo(this)) {
        if (!FDown) {
            FState = sctDown;
            marcarRegion();
            update();
        }
        // Set only by a left press on an enabled control; mouseReleaseEvent requires it for a
        // click, and MouseUp clears it.
        FDragging = true;
    }
}

void TAdvTabSheet::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t)
{
    // The button is not looked at: any release ends the press, and without a press nothing is
    // repainted.
    if (FDragging) {
        FDragging = false;
        FState = sctUp;
        marcarRegion();
        update();
    }
}

void TAdvTabSheet::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    const QPoint p = e->position().toPoint();
    MouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void TAdvTabSheet::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    const QPoint p = e->position().toPoint();
    // As the platform: the click (released inside) comes before the mouse-up step.
    if (e->button() == Qt::LeftButton && FDragging && rect().contains(p))
        Click();
    MouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

void TAdvTabSheet::Resize()
{
    marcarRegion();
}

void TAdvTabSheet::resizeEvent(QResizeEvent* e)
{
    Resize();
    realinear();
    QWidget::resizeEvent(e);
}

void TAdvTabSheet::MouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
    // Only the picture style has an over look, so the drawn tab stops after the notification.
    if (FStyle != atssImagen)
        return;
    // Worked out before the flag changes, so a repeated enter does not repaint. While a widget has
    // grabbed the mouse, the hover is recorded without asking for a repaint.
    const bool repintar = !FMouseInControl && activo(this) && QWidget::mouseGrabber() == nullptr;
    FMouseInControl = true;
    if (repintar) {
        marcarRegion();
        update();
    }
}

void TAdvTabSheet::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
    if (FStyle != atssImagen)
        return;
    const bool repintar = FMouseInControl && activo(this);
    FMouseInControl = false;
    if (repintar) {
        marcarRegion();
        update();
    }
}

void TAdvTabSheet::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    MouseEnter();
}

void TAdvTabSheet::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    MouseLeave();
}

void TAdvTabSheet::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The disabled picture may have another shape, so the region is marked too. The event also
    // comes when a parent is disabled, but activo reads only the control's own flag.
    if (e->type() == QEvent::EnabledChange) {
        marcarRegion();
        update();
    }
}

} // namespace korvex
