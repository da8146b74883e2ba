/*
 * Hosts the paragraph grid in a scroll area and moves it through the vertical bar alone. Each
 * search asks the grid for a hit, refits the grid's width, and then scrolls to the top and height
 * the grid returned. Mouse events arrive through the grid's callbacks: a press stores the spot,
 * moves past a threshold scroll the content, and the release ends the drag. That state is shared
 * between pulsadoBoton and TheSpot here and MoverScroll in the grid.
 */
#include "techinfo/viewers/Visor_DatosTecnicos.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

namespace korvex {

namespace {
// Vertical pixels the pointer must travel before a press becomes a drag: 4 are ignored, 5 start
// it.
constexpr int32_t kUmbralArrastre = 5;
}

TVisor_DatosTecnicos::TVisor_DatosTecnicos(QWidget* owner) : QScrollArea(owner)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    viewport()->setAutoFillBackground(true);
    viewport()->setPalette(pal);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area must leave the grid's size alone, because ajustarGrid sets its width.
    setWidgetResizable(false);
    grid_ = new TListGrid_DatosTecnicos(this);
    grid_->move(0, 0);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    grid_->setFont(f);
    grid_->setFontColor(0x000000);
    grid_->setFixedRows(0);
    grid_->setColor(0xFFFFFF);
    grid_->OnMouseDown = [this](TDiagnosisCustomGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t X,
                                int32_t Y) { pulsar(X, Y); };
    grid_->OnMouseMove = [this](TDiagnosisCustomGrid*, Qt::KeyboardModifiers, int32_t X, int32_t Y) { mover(X, Y); };
    grid_->OnMouseUp = [this](TDiagnosisCustomGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) {
        soltar();
    };
    setWidget(grid_);
    grid_->show();
}

int32_t TVisor_DatosTecnicos::posicion() const
{
    return verticalScrollBar()->value();
}

void TVisor_DatosTecnicos::ajustarGrid()
{
    const int32_t ancho = width();
    const int32_t barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The test uses the full width, before any bar is taken off. With a width of 800 and a bar of
    // 16 the grid gets 784 or 800.
    const int32_t w = grid_->superaAltura(ancho, height()) ? ancho - barra : ancho;
    if (grid_->width() != w)
        grid_->resize(w, grid_->height());
    else
        grid_->updateGeometry();
}

void TVisor_DatosTecnicos::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    ajustarGrid();
}

void TVisor_DatosTecnicos::mousePressEvent(QMouseEvent* e)
{
    grid_->setFocus();
    QScrollArea::mousePressEvent(e);
}

void TVisor_DatosTecnicos::focusInEvent(QFocusEvent* e)
{
    // The box never scrolls by itself when it or the grid takes the focus.
    QWidget::focusInEvent(e);
}

// Completa accepts a block lying strictly inside the view, Inferior one whose lower edge is in
// view even if its top is cut off, and Ninguna scrolls without a test.
void TVisor_DatosTecnicos::desplazarA(int32_t top, int32_t height, TVisibilidad prueba)
{
    const int32_t pos = posicion();
    const int32_t cliente = viewport()->height();
    if (prueba == TVisibilidad::Completa && pos < top && cliente + pos > top + height)
        return;
    if (prueba == TVisibilidad::Inferior && top + height > pos && cliente + pos > top + height)
        return;
    const int32_t alto = grid_->height();
    // With less than one view left below top, the bar goes to the end of the grid; a grid that
    // fits stays put.
    if (cliente + top >= alto) {
        if (alto > this->height())
            verticalScrollBar()->setValue(alto - this->height());
    } else {
        verticalScrollBar()->setValue(top);
    }
}

bool TVisor_DatosTecnicos::search(const QString& texto)
{
    int32_t top = 0, h = 0;
    const bool r = grid_->search(texto, top, h);
    // Refit before scrolling, since desplazarA reads the grid's height.
    ajustarGrid();
    if (r)
        desplazarA(top, h, TVisibilidad::Completa);
    return r;
}

bool TVisor_DatosTecnicos::searchNext()
{
    int32_t top = 0, h = 0;
    const bool r = grid_->searchNext(top, h);
    ajustarGrid();
    if (r)
        desplazarA(top, h, TVisibilidad::Completa);
    return r;
}

bool TVisor_DatosTecnicos::searchPrevious()
{
    int32_t top = 0, h = 0;
    const bool r = grid_->searchPrevious(top, h);
    ajustarGrid();
    if (r)
        desplazarA(top, h, TVisibilidad::Inferior);
    return r;
}

bool TVisor_DatosTecnicos::goToReference(const QString& reference)
{
    int32_t top = 0, h = 0;
    const bool r = grid_->goToReference(reference, top, h);
    ajustarGrid();
    if (r)
        desplazarA(top, h, TVisibilidad::Ninguna);
    return r;
}

void TVisor_DatosTecnicos::pulsar(int32_t X, int32_t Y)
{
    // Kept in viewer coordinates, because the grid's own shift under the pointer as it scrolls.
    TheSpot = grid_->mapTo(this, QPoint(X, Y));
    pulsadoBoton = true;
    grid_->MoverScroll = false;
}

void TVisor_DatosTecnicos::mover(int32_t X, int32_t Y)
{
    if (!pulsadoBoton)
        return;
    const QPoint punto = grid_->mapTo(this, QPoint(X, Y));
    if (!grid_->MoverScroll && std::abs(punto.y() - TheSpot.y()) < kUmbralArrastre)
        return;
    // Override cursors stack, so this is pushed just on the move that starts the drag, before
    // MoverScroll is raised.
    if (!grid_->MoverScroll)
        QGuiApplication::setOverrideCursor(Qt::SizeAllCursor);
    // Dragging up by 10 pixels adds 10 to the bar, so the content follows the pointer.
    verticalScrollBar()->setValue(posicion() + TheSpot.y() - punto.y());
    TheSpot = punto;
    grid_->MoverScroll = true;
}

void TVisor_DatosTecnicos::soltar()
{
    pulsadoBoton = false;
    if (grid_->MoverScroll)
        QGuiApplication::restoreOverrideCursor();
    grid_->MoverScroll = false;
}

} // namespace korvex
