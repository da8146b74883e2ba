// The application's popup list: one object that sees every popup menu of the application open and close,
// as menu-loop messages (entering the loop, a menu closed, leaving the loop), and the system's variant of
// it that reports the end of each menu loop through one event. A menu loop is a popup menu with all the
// submenus opened from it: the event comes once, when the last of them closes, whether or not an entry was
// chosen.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <vector>

class QMenu;

namespace korvex {

// Menu-loop messages, with the platform's numbers.
inline constexpr uint32_t WM_MENUSELECT = 0x011F;
inline constexpr uint32_t WM_ENTERMENULOOP = 0x0211;
inline constexpr uint32_t WM_EXITMENULOOP = 0x0212;

struct TMessage {
    uint32_t Msg = 0;
    uint32_t WParam = 0; // WM_MENUSELECT: item in the low word, flags in the high word
    uintptr_t LParam = 0; // WM_MENUSELECT: the menu (0 when the menu closed)
};

// The platform's popup list: it follows the application's menus and hands each message to WndProc.
class TPopupList : public QObject {
    Q_OBJECT
public:
    explicit TPopupList(QObject* parent = nullptr);
    ~TPopupList() override;
    virtual void WndProc(TMessage& Message);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void menuAbierto(QMenu* m);
    void menuCerrado(QObject* m);
    std::vector<QPointer<QObject>> abiertos_;
};

using TEventoPopUp = std::function<void()>;

class TPopupListEx : public TPopupList {
    Q_OBJECT
public:
    explicit TPopupListEx(QObject* parent = nullptr) : TPopupList(parent) {}
    void setOnClose(TEventoPopUp close) { onClose = std::move(close); }
    void WndProc(TMessage& Message) override;

private:
    TEventoPopUp onClose;
};

// The application's popup list: a TPopupListEx, made on first use (with an application object) and freed
// with the application.
TPopupList* PopupList();
// Sets (or, with an empty handler, removes) the close handler of the application's popup list.
void setOnCloseGlobal(TEventoPopUp close);

} // namespace korvex
