/*
 * Takes out of a paint region the parts that a widget's child widgets fill with opaque pixels,
 * walking down the child tree and bringing each child's cover back up into its parent's
 * coordinates.
 */
#include "platform/forms/PinturaCubierta.h"

#include <QWidget>

namespace korvex::forms {

namespace {

bool esOpaco(const QWidget& w)
{
    if (w.testAttribute(Qt::WA_OpaquePaintEvent) || w.testAttribute(Qt::WA_PaintOnScreen))
        return true;
    if (!w.autoFillBackground())
        return false;
    const QBrush& fondo = w.palette().brush(w.backgroundRole());
    return fondo.style() != Qt::NoBrush && fondo.isOpaque();
}

QRegion cubierto(const QWidget& w)
{
    QRegion r;
    for (QObject* o : w.children()) {
        const auto* hijo = qobject_cast<const QWidget*>(o);
        if (!hijo || hijo->isHidden() || hijo->isWindow() || hijo->graphicsEffect())
            continue;
        QRegion h = esOpaco(*hijo) ? QRegion(hijo->rect()) : cubierto(*hijo);
        // An empty mask means that none is set; intersecting with it would erase the child's whole
        // cover.
        if (!h.isEmpty() && !hijo->mask().isEmpty())
            h &= hijo->mask();
        if (!h.isEmpty())
            r += h.translated(hijo->pos());
    }
    // Children may reach past their parent, but Qt clips them to it.
    return r & w.rect();
}

} // namespace

QRegion regionSinHijosOpacos(const QWidget& w, const QRegion& region)
{
    return region - cubierto(w);
}

} // namespace korvex::forms
