// What the image button and the round button share: the press that follows the mouse while a button is
// held, the latching of the buttons of one parent with the same GroupIndex, and the mouse-inside state
// with its enter and leave notifications. Each button keeps its own face, its own press and the few ways
// in which it differs (handler exceptions, the lighter refresh, a release outside the button).
#pragma once

#include "controls/buttons/Botones.h"

#include <QWidget>

#include <cstdint>
#include <functional>

namespace korvex::botones {

enum TRoundButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive }; // bsDisabled is never entered

class TBotonPulsable : public QWidget {
    Q_OBJECT
public:
    ~TBotonPulsable() override;

    bool AllowAllUp() const { return FAllowAllUp; }
    void setAllowAllUp(bool v) { FAllowAllUp = v; }
    int32_t GroupIndex() const { return FGroupIndex; }
    void setGroupIndex(int32_t v);
    bool Down() const { return FDown; }
    // Down only within a group; a button down stays down unless AllowAllUp; going down raises the others.
    void setDown(bool Value);
    // Enabled as the control's own flag (whatever its parents).
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // Ends a press in progress: not dragging, state bsUp, mouse outside, then released when allowed.
    void UpButton();
    // The platform's click: OnClick; afterwards a button hidden by it no longer counts the mouse inside.
    virtual void Click();

    // State, for the screens and tests.
    TRoundButtonState State() const { return FState; }
    bool MouseInControl() const { return FMouseInControl; }
    bool Dragging() const { return FDragging; }
    bool EventoClick() const { return FEventoClick; }

protected:
    // `repintarSoltarFuera`: a grouped button released outside itself repaints even when it is not down.
    TBotonPulsable(QWidget* AOwner, bool repintarSoltarFuera);

    // Runs a handler or a step of the button's own work the way the button guards it.
    virtual void avisar(const std::function<void()>& f) { f(); }
    // The refresh of a state change while the mouse moves or is released (at once or on the next paint).
    virtual void refrescar() = 0;
    // The buttons that latch with this one: those of its own kind.
    virtual bool companero(const QObject* o) const = 0;

    virtual void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) = 0;
    virtual void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // A button of the group went down (Sender) or changed its group (Sender == this).
    virtual void CMButtonPressed(int32_t grupo, TBotonPulsable* Sender);
    void CMMouseEnter();
    void CMMouseLeave();
    void UpdateExclusive();
    bool IsMouseInControl() const;
    bool dentro(int X, int Y) const;
    bool mostrando() const;

    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

    int32_t FGroupIndex = 0;
    bool FDown = false;
    bool FDragging = false;
    bool FAllowAllUp = false;
    bool FMouseInControl = false;
    bool FEventoClick = false;
    TRoundButtonState FState = bsUp;

private:
    const bool FRepintarSoltarFuera;
};

} // namespace korvex::botones
