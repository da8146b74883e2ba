/*
 * Turns mouse events into the states and clicks of a button, which is either a plain push button
 * (group 0) or one that stays down within a group of siblings. The Qt event handlers pass on to
 * the Mouse and CMMouse methods; FDragging marks a press under way, and MouseUp ends it and calls
 * Click. setDown changes the lasting state and tells the siblings through UpdateExclusive and
 * CMButtonPressed. FMouseInControl is kept beside the state, and a change of it can redraw the
 * button on its own.
 */
#include "controls/buttons/BotonPulsable.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>

namespace korvex::botones {

TBotonPulsable::TBotonPulsable(QWidget* AOwner, bool repintarSoltarFuera)
    : QWidget(AOwner), FRepintarSoltarFuera(repintarSoltarFuera)
{
}

TBotonPulsable::~TBotonPulsable() = default;

bool TBotonPulsable::mostrando() const
{
    return !isHidden() && parentWidget() && parentWidget()->isVisible();
}

void TBotonPulsable::setGroupIndex(int32_t v)
{
    if (FGroupIndex == v)
        return;
    FGroupIndex = v;
    // Joining a group while down releases a button that was already down there.
    UpdateExclusive();
}

// Inside for moves and releases: 0 <= X < ClientWidth and 0 <= Y <= ClientHeight (the row below the
// bottom counts as inside).
bool TBotonPulsable::dentro(int X, int Y) const
{
    // For a button 80 wide and 20 high, (79, 20) is inside and (80, 20) is not.
    return X >= 0 && X < width() && Y >= 0 && Y <= height();
}

// The cursor lies strictly inside the control's screen rectangle (edges excluded), and the button is
// showing.
bool TBotonPulsable::IsMouseInControl() const
{
    if (!mostrando())
        return false;
    const QPoint p = QCursor::pos();
    const QPoint o = mapToGlobal(QPoint(0, 0));
    return o.x() < p.x() && p.x() < o.x() + width() && o.y() < p.y() && p.y() < o.y() + height();
}

void TBotonPulsable::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (OnMouseMove)
        avisar([&] { OnMouseMove(this, Shift, X, Y); });
    if (!FDragging)
        return;
    const bool adentro = dentro(X, Y);
    // A button that is already down keeps bsExclusive wherever the mouse goes; otherwise it looks
    // pressed inside and released outside.
    const TRoundButtonState nuevo = FDown ? bsExclusive : (adentro ? bsDown : bsUp);
    if (nuevo != FState) {
        FState = nuevo;
        FMouseInControl = adentro;
        refrescar();
    } else if (adentro != FMouseInControl) {
        FMouseInControl = adentro;
        refrescar();
    }
}

void TBotonPulsable::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    FEventoClick = false;
    avisar([&] {
        if (OnMouseUp)
            OnMouseUp(this, Button, Shift, X, Y);
        // Tested after OnMouseUp has run, so a handler that calls UpButton cancels the click.
        if (!FDragging)
            return;
        FDragging = false;
        const bool DoClick = dentro(X, Y);
        if (FGroupIndex == 0) {
            FState = bsUp;
            FMouseInControl = DoClick;
            if (DoClick)
                refrescar();
        } else if (DoClick) {
            // setDown may refuse: a button that is down in a group without FAllowAllUp stays down,
            // yet the click below still happens.
            setDown(!FDown);
            if (FDown)
                repaint();
        } else if (FDown || FRepintarSoltarFuera) {
            if (FDown)
                FState = bsExclusive;
            repaint();
        }
        // Comes last, so that OnClick already sees the new FDown and a finished press.
        if (DoClick)
            Click();
    });
}

void TBotonPulsable::Click()
{
    if (OnClick)
        OnClick(this);
    // The click may have changed the screen: a button no longer shown does not keep the mouse inside.
    if (!mostrando())
        FMouseInControl = false;
}

// Abandons a press under way without a click; with no press it does nothing. FMouseInControl is
// cleared first, and setDown can set it again if the cursor is still over the button.
void TBotonPulsable::UpButton()
{
    if (!FDragging)
        return;
    FDragging = false;
    FState = bsUp;
    FMouseInControl = false;
    setDown(false);
}

void TBotonPulsable::setDown(bool Value)
{
    // A button outside a group cannot stay down, so a request for true becomes false.
    if (FGroupIndex == 0)
        Value = false;
    if (Value == FDown) {
        if (IsMouseInControl() != FMouseInControl) {
            FMouseInControl = !FMouseInControl;
            repaint();
        }
        return;
    }
    // Here the button is down and is asked to go up, which its group may forbid. Siblings are
    // released in CMButtonPressed, which writes FDown directly and so does not meet this check.
    if (FDown && !FAllowAllUp)
        return;
    FDown = Value;
    if (Value) {
        if (FState == bsUp)
            refrescar();
        FState = bsExclusive;
        // Has to follow the change of FDown, because the siblings release themselves just when
        // they find the sender down.
        UpdateExclusive();
    } else {
        FState = bsUp;
        FMouseInControl = IsMouseInControl();
        repaint();
    }
}

// Tells the group: every button of the same kind of the parent, in creation order, the sender included.
void TBotonPulsable::UpdateExclusive()
{
    if (FGroupIndex == 0 || !parentWidget())
        return;
    // A copy of the list, so that children added or removed during the notices do not disturb the
    // loop.
    const auto hijos = parentWidget()->children();
    for (QObject* o : hijos)
        if (companero(o))
            static_cast<TBotonPulsable*>(o)->CMButtonPressed(FGroupIndex, this);
}

void TBotonPulsable::CMButtonPressed(int32_t grupo, TBotonPulsable* Sender)
{
    if (grupo != FGroupIndex)
        return;
    if (Sender != this) {
        if (Sender->FDown && FDown) {
            FDown = false;
            FState = bsUp;
            repaint();
        }
        // The sender's setting spreads to its siblings, so the whole group follows one rule about
        // having no button down.
        FAllowAllUp = Sender->FAllowAllUp;
    } else if (IsMouseInControl() != FMouseInControl) {
        FMouseInControl = !FMouseInControl;
        repaint();
    }
}

void TBotonPulsable::CMMouseEnter()
{
    if (OnMouseEnter)
        avisar([&] { OnMouseEnter(this); });
    // Worked out before the flag changes, as it needs the old value. While a widget holds the
    // mouse, the flag is still set but nothing is redrawn.
    const bool repintar = !FMouseInControl && Enabled() && QWidget::mouseGrabber() == nullptr;
    FMouseInControl = true;
    if (repintar && Enabled())
        repaint();
}

void TBotonPulsable::CMMouseLeave()
{
    if (OnMouseLeave)
        avisar([&] { OnMouseLeave(this); });
    // During a press the look follows MouseMove, so leaving then updates the flag without a
    // redraw.
    const bool repintar = FMouseInControl && Enabled() && !FDragging;
    FMouseInControl = false;
    if (repintar && Enabled())
        repaint();
}

void TBotonPulsable::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void TBotonPulsable::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseMove(e->modifiers(), p.x(), p.y());
}

void TBotonPulsable::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

// A double click is one more press with the same keys and position: a double click gives two clicks.
void TBotonPulsable::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        mousePressEvent(e);
}

void TBotonPulsable::enterEvent(QEnterEvent*)
{
    CMMouseEnter();
}

void TBotonPulsable::leaveEvent(QEvent*)
{
    CMMouseLeave();
}

} // namespace korvex::botones
