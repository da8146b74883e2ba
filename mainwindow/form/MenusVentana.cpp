/*
 * Builds popup menus whose entries can measure and draw themselves. For sizing, initStyleOption
 * notes the entry in midiendo_, and the menu's private style then reads it in sizeFromContents and
 * asks tamanoEntrada for the size. For painting, paintEvent draws the panel and frame and hands
 * each visible entry to its handler or to the style. Entries live both in the root item's list and
 * in QMenu's actions, and agregar keeps the two in the same order.
 */
#include "mainwindow/form/MenusVentana.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace korvex {

// The application's style with the entries' own sizes: the menu says which entry it measures.
class TEstiloMenu : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        const QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type != CT_MenuItem)
            return base;
        const auto* menu = qobject_cast<const TPopupMenu*>(widget);
        if (!menu)
            return base;
        // The cast drops const because the measure handler takes a modifiable item. An action that
        // is not a TMenuItem gives null and keeps the style's size.
        auto* item = qobject_cast<TMenuItem*>(const_cast<QAction*>(menu->midiendo_));
        return item ? menu->tamanoEntrada(item, base) : base;
    }
};

// --- Items.

TMenuItem::TMenuItem(QObject* owner) : QAction(owner) {}

int TMenuItem::MenuIndex() const
{
    if (!parent_)
        return -1;
    const auto& h = parent_->items_;
    return int(std::find(h.begin(), h.end(), this) - h.begin());
}

void TMenuItem::Add(TMenuItem* item)
{
    // An item that already has a parent is refused, so it cannot end up in two lists and MenuIndex
    // stays unambiguous.
    if (!item || item->parent_)
        return;
    item->parent_ = this;
    items_.push_back(item);
}

// --- Menus.

TPopupMenu::TPopupMenu(QWidget* owner) : QMenu(owner), raiz_(new TMenuItem(this))
{
    auto* estilo = new TEstiloMenu;
    // QWidget::setStyle takes no ownership, so the menu is made the style's parent to have it
    // deleted along with the menu.
    estilo->setParent(this);
    setStyle(estilo);
}

TMenuItem* TPopupMenu::agregar(const QString& nombre)
{
    auto* item = new TMenuItem(this);
    item->setObjectName(nombre);
    raiz_->Add(item);
    addAction(item);
    return item;
}

TMenuItem* TPopupMenu::entrada(const QString& nombre) const
{
    for (int i = 0; i < raiz_->Count(); ++i)
        if (raiz_->Items(i)->objectName() == nombre)
            return raiz_->Items(i);
    return nullptr;
}

QSize TPopupMenu::tamanoEntrada(TMenuItem* item, QSize propuesto) const
{
    if (!OwnerDraw || !item || !item->OnMeasureItem)
        return propuesto;
    // The handler measures on a canvas of the menu's font.
    QImage lienzo(1, 1, QImage::Format_ARGB32_Premultiplied);
    // One pixel is enough, as the painter serves for text measuring and the image is discarded.
    // Width and height start from the proposed size, so a handler that sets just one keeps the
    // other; a result of -4 becomes 0.
    QPainter p(&lienzo);
    p.setFont(font());
    int ancho = propuesto.width();
    int alto = propuesto.height();
    item->OnMeasureItem(item, p, ancho, alto);
    return QSize(std::max(0, ancho), std::max(0, alto));
}

void TPopupMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    // Painting an entry without a draw handler also comes through here, so the pointer is
    // meaningful just after this call.
    midiendo_ = action;
}

void TPopupMenu::paintEvent(QPaintEvent* e)
{
    if (!OwnerDraw) {
        QMenu::paintEvent(e);
        return;
    }
    QPainter p(this);
    // The menu's panel and frame as the style draws them, then every entry by its own handler.
    QStyleOptionMenuItem fondo;
    fondo.initFrom(this);
    fondo.state = QStyle::State_None;
    fondo.checkType = QStyleOptionMenuItem::NotCheckable;
    fondo.menuItemType = QStyleOptionMenuItem::EmptyArea;
    fondo.rect = rect();
    style()->drawPrimitive(QStyle::PE_PanelMenu, &fondo, &p, this);
    QStyleOptionFrame marco;
    marco.initFrom(this);
    marco.rect = rect();
    marco.state = QStyle::State_None;
    marco.lineWidth = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    marco.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_FrameMenu, &marco, &p, this);
    for (QAction* a : actions()) {
        if (!a->isVisible())
            continue;
        const QRect r = actionGeometry(a);
        if (!r.isValid() || !e->rect().intersects(r))
            continue;
        // Save and restore keep the clip, and whatever pen or font a handler sets, from reaching
        // the next entry.
        p.save();
        p.setClipRect(r);
        auto* item = qobject_cast<TMenuItem*>(a);
        if (item && item->OnDrawItem) {
            item->OnDrawItem(item, p, r, activeAction() == a);
        } else {
            QStyleOptionMenuItem o;
            initStyleOption(&o, a);
            o.rect = r;
            style()->drawControl(QStyle::CE_MenuItem, &o, &p, this);
        }
        p.restore();
    }
}

} // namespace korvex
