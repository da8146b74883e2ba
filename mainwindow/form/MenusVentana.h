// The popup menus of the main window as the form platform has them: a menu owns a root item whose
// sub-items are its entries; every item has a name, a caption ("&" marks a mnemonic, "&&" one "&"), and,
// in an owner-drawn menu, its own draw and measure handlers. The menu is a QMenu that shows the root's
// sub-items; owner-drawn, it paints each entry through the entry's draw handler and takes the entry's size
// from its measure handler (an entry without a handler gets the style's look and size).
#pragma once

#include <QAction>
#include <QMenu>
#include <QString>

#include <functional>
#include <vector>

class QPainter;
class QStyleOptionMenuItem;

namespace korvex {

class TPopupMenu;

class TMenuItem : public QAction {
    Q_OBJECT
public:
    using TDrawItem = std::function<void(TMenuItem* Sender, QPainter& ACanvas, const QRect& ARect, bool Selected)>;
    using TMeasureItem = std::function<void(TMenuItem* Sender, QPainter& ACanvas, int& Width, int& Height)>;

    explicit TMenuItem(QObject* owner);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // The item above this one; null for a menu's root.
    TMenuItem* Parent() const { return parent_; }
    // The position in the parent's sub-items; -1 for a root.
    int MenuIndex() const;
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(size_t(i)); }
    // Appends a sub-item (which then has this item as its parent).
    void Add(TMenuItem* item);

    TDrawItem OnDrawItem;
    TMeasureItem OnMeasureItem;

private:
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
};

class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget* owner);

    // The root item; its sub-items are the menu's entries.
    TMenuItem* Items() const { return raiz_; }
    // A new entry at the end of the menu, named `nombre`.
    TMenuItem* agregar(const QString& nombre);
    // The entry of that name; null when none.
    TMenuItem* entrada(const QString& nombre) const;

    // The platform menu's settings: the entries draw and measure themselves; the menu opens only when the
    // form asks (Popup), tracking the left button.
    bool OwnerDraw = true;
    bool AutoPopup = false;
    Qt::MouseButton TrackButton = Qt::LeftButton;
    // Opens the menu at a point of the screen.
    void Popup(int X, int Y) { popup(QPoint(X, Y)); }

    // The size an entry's measure handler gives it (the style's size without a handler or owner draw).
    QSize tamanoEntrada(TMenuItem* item, QSize propuesto) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;

private:
    friend class TEstiloMenu;
    TMenuItem* raiz_;
    // The entry whose style option was made last: the style measures that entry next.
    mutable const QAction* midiendo_ = nullptr;
};

} // namespace korvex
