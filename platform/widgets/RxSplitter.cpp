/*
 * The splitter keeps one picture and one pair of limits and hands them on: the picture to its
 * handles, the limits to the first pane as minimum and maximum widths.
 */
#include "platform/widgets/RxSplitter.h"

#include <QPainter>

#include <algorithm>

namespace korvex::platform {

void TRxSplitterHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (imagen_.isNull())
        p.fillRect(rect(), palette().window());
    else
        p.drawImage(rect(), imagen_);
}

TRxSplitter::TRxSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
{
    setChildrenCollapsible(false);
    setOpaqueResize(true);
}

QSplitterHandle* TRxSplitter::createHandle()
{
    // QSplitter calls this for each pane it takes in, so later handles also start with the current
    // picture.
    auto* h = new TRxSplitterHandle(orientation(), this);
    h->setImagen(imagen_);
    return h;
}

void TRxSplitter::setImagen(const QImage& imagen)
{
    imagen_ = imagen;
    for (int i = 0; i < count(); ++i)
        if (auto* h = qobject_cast<TRxSplitterHandle*>(handle(i)))
            h->setImagen(imagen);
}

void TRxSplitter::setLimites(int minimo, int maximo)
{
    minimo_ = std::max(0, minimo);
    // Raising the maximum to the minimum keeps the range valid for std::clamp: limits 200 and 100
    // become 200 and 200.
    maximo_ = std::max(minimo_, maximo);
    if (QWidget* w = widget(0)) {
        w->setMinimumWidth(minimo_);
        w->setMaximumWidth(maximo_);
    }
}

void TRxSplitter::setAnchoPrimero(int ancho)
{
    if (count() < 2)
        return;
    const int a = std::clamp(ancho, minimo_, maximo_);
    const int total = width() - handleWidth();
    // With width 1000, handle 5 and a = 300, the panes get 300 and 695.
    setSizes({a, std::max(0, total - a)});
}

int TRxSplitter::anchoPrimero() const
{
    const QList<int> s = sizes();
    return s.isEmpty() ? 0 : s.front();
}

} // namespace korvex::platform
