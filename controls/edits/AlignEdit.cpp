#include "controls/edits/AlignEdit.h"

#include <QWheelEvent>

namespace korvex {

TAlignEdit::TAlignEdit(QWidget* parent) : QLineEdit(parent) {}

void TAlignEdit::wheelEvent(QWheelEvent* event)
{
    const int pasos = event->angleDelta().y() / 120;
    for (int i = 0; i < -pasos; ++i)
        emit ruedaAbajo();
    for (int i = 0; i < pasos; ++i)
        emit ruedaArriba();
    event->accept();
}

} // namespace korvex
