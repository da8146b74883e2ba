/*
 * A left click or Space goes through setStateOn, which stores the state, asks for a repaint and
 * then raises OnOn or OnOff; painting picks the picture from the stored state.
 */
#include "platform/widgets/JvSwitch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace korvex::platform {

TJvSwitch::TJvSwitch(QWidget* padre) : QWidget(padre)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void TJvSwitch::setStateOn(bool on)
{
    // A handler that sets the same state again ends here instead of recursing.
    if (on == on_)
        return;
    on_ = on;
    update();
    // The handler may delete or re-state the switch: nothing of it is read after the call.
    if (on) {
        if (OnOn)
            OnOn(this);
    } else if (OnOff) {
        OnOff(this);
    }
}

void TJvSwitch::setGlyphOff(const QImage& imagen)
{
    off_ = imagen;
    update();
}

void TJvSwitch::setGlyphOn(const QImage& imagen)
{
    onImg_ = imagen;
    update();
}

void TJvSwitch::paintEvent(QPaintEvent*)
{
    const QImage& img = on_ ? onImg_ : off_;
    if (img.isNull())
        return;
    QPainter p(this);
    // Centred without scaling: a 60-pixel picture in a 40-pixel switch starts at x = -10 and is
    // cropped evenly.
    p.drawImage(QPoint((width() - img.width()) / 2, (height() - img.height()) / 2), img);
}

void TJvSwitch::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint())) {
        setStateOn(!on_);
        // The handler may have deleted the switch, so only the event is touched after setStateOn.
        e->accept();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void TJvSwitch::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && isEnabled()) {
        setStateOn(!on_);
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace korvex::platform
