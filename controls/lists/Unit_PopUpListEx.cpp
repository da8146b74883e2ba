/*
 * Turns the show and hide events of QMenu widgets, seen through an event filter on the application
 * object, into menu-loop messages for WndProc. abiertos_ keeps the open menus: the first to open
 * sends WM_ENTERMENULOOP, one that closes sends WM_MENUSELECT, and the last to close adds
 * WM_EXITMENULOOP, on which TPopupListEx calls its handler.
 */
#include "controls/lists/Unit_PopUpListEx.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

#include <algorithm>

namespace korvex {

TPopupList::TPopupList(QObject* parent) : QObject(parent)
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

TPopupList::~TPopupList()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void TPopupList::WndProc(TMessage&)
{
    // Qt's menus handle their own loop; nothing more is done here.
}

bool TPopupList::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Show || e->type() == QEvent::Hide) {
        if (auto* m = qobject_cast<QMenu*>(o)) {
            if (e->type() == QEvent::Show)
                menuAbierto(m);
            else
                menuCerrado(m);
        }
    }
    return QObject::eventFilter(o, e);
}

// For a menu A with a submenu B: A shows, enter; B shows, no message; B hides, menu closed; A
// hides, menu closed and then exit.
void TPopupList::menuAbierto(QMenu* m)
{
    if (std::find(abiertos_.begin(), abiertos_.end(), m) != abiertos_.end())
        return;
    // Entries of destroyed menus go before the empty test, or a stale one would hold back the
    // enter message.
    std::erase_if(abiertos_, [](const QPointer<QObject>& p) { return p.isNull(); });
    if (abiertos_.empty()) {
        TMessage entrar{WM_ENTERMENULOOP, 0, 0};
        WndProc(entrar);
    }
    abiertos_.emplace_back(m);
    // A menu destroyed while open closes as well.
    connect(m, &QObject::destroyed, this, &TPopupList::menuCerrado, Qt::UniqueConnection);
}

void TPopupList::menuCerrado(QObject* m)
{
    // The size tells whether an entry went. A menu that hides and is destroyed later calls this
    // twice, and the second call finds nothing and sends nothing.
    const auto antes = abiertos_.size();
    // A destroyed menu's pointer is already null when its destroyed signal arrives, so null
    // entries count as closed too.
    std::erase_if(abiertos_, [m](const QPointer<QObject>& p) { return p.isNull() || p.data() == m; });
    if (abiertos_.size() == antes)
        return;
    TMessage cerrado{WM_MENUSELECT, 0xFFFFu << 16, 0};
    WndProc(cerrado);
    if (abiertos_.empty()) {
        TMessage salir{WM_EXITMENULOOP, 0, 0};
        WndProc(salir);
    }
}

void TPopupListEx::WndProc(TMessage& Message)
{
    const bool menuCerrado = Message.Msg == WM_MENUSELECT && Message.LParam == 0 && (Message.WParam >> 16) == 0xFFFF;
    if (menuCerrado || Message.Msg == WM_ENTERMENULOOP || Message.Msg == WM_EXITMENULOOP) {
        // The handler runs once per loop, when it ends.
        if (onClose && Message.Msg == WM_EXITMENULOOP)
            onClose();
    }
    TPopupList::WndProc(Message);
}

namespace {
QPointer<TPopupListEx> gPopupList;
}

TPopupList* PopupList()
{
    if (!gPopupList && QCoreApplication::instance())
        gPopupList = new TPopupListEx(QCoreApplication::instance());
    return gPopupList.data();
}

void setOnCloseGlobal(TEventoPopUp close)
{
    // Without an application object PopupList answers null, the cast gives null as well, and the
    // handler is dropped.
    if (auto* l = qobject_cast<TPopupListEx*>(PopupList()))
        l->setOnClose(std::move(close));
}

} // namespace korvex
