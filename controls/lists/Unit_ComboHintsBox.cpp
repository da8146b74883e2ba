/*
 * Shows the full text of a drop-down item that does not fit the list's width. The constructor puts
 * an event filter on the viewport of the combo's view; a mouse move there finds the item under the
 * pointer, measures its text and shows or hides one hint window, made when first needed. FIndice
 * holds the row shown and keeps repeated moves over one item from laying the hint out again.
 * Closing the list hides the hint.
 */
#include "controls/lists/Unit_ComboHintsBox.h"

#include "foundation/widgets/UtilsTexto.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace korvex {

using namespace vcl;

TVentanaHintCombo::TVentanaHintCombo(QWidget* duenno) : QWidget(duenno, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The hint lies over the item under the pointer: if it took the mouse, the list would stop
    // getting the moves that hide it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TVentanaHintCombo::ActivateHint(const QRect& rect, const QString& texto)
{
    texto_ = texto;
    setGeometry(rect);
    show();
    raise();
    update();
}

void TVentanaHintCombo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qcolor(clInfoBk));
    p.setPen(qcolor(clBlack));
    p.setFont(font());
    p.drawText(rect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, texto_);
}

TComboHintsBox::TComboHintsBox(QWidget* AOwner) : TComboBoxDiagnosis(AOwner)
{
    engancharLista();
}

void TComboHintsBox::engancharLista()
{
    // The list's messages come first to the combo box (in place of replacing its window procedure).
    FIndice = -1;
    // An earlier viewport must lose the filter first; one already destroyed reads as null here,
    // FListHandle being a QPointer.
    if (FListHandle)
        FListHandle->removeEventFilter(this);
    FListHandle = view() ? view()->viewport() : nullptr;
    if (FListHandle) {
        // Without tracking, moves would arrive only while a button is held.
        FListHandle->setMouseTracking(true);
        FListHandle->installEventFilter(this);
    }
}

bool TComboHintsBox::eventFilter(QObject* o, QEvent* e)
{
    if (o == FListHandle)
        return HintListWndProc(e);
    return TComboBoxDiagnosis::eventFilter(o, e);
}

bool TComboHintsBox::HintListWndProc(QEvent* e)
{
    if (e->type() == QEvent::MouseMove && FListHandle) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        // A viewport 200 wide leaves r 196 wide: a text of 197 pixels gets a hint, one of 196 does
        // not.
        const QRect r = FListHandle->rect().adjusted(2, 0, -2, 0);
        if (r.contains(p)) {
            const QModelIndex i = view()->indexAt(p);
            const QString texto = i.isValid() ? itemText(i.row()) : QString();
            if (i.isValid() && TUtilsTexto::anchoTexto(font(), texto) > r.width())
                ShowItemHint(i.row(), texto);
            else
                HideItemHint();
        } else {
            HideItemHint();
        }
    }
    // Every message then goes on to the list.
    return false;
}

void TComboHintsBox::ShowItemHint(int32_t index, const QString& text)
{
    if (index == FIndice)
        return;
    FIndice = index;
    if (!FHintWindow)
        FHintWindow = new TVentanaHintCombo(this);
    FHintWindow->setFont(font());
    // Lines wrap at the combo's width plus 120; the height of 0 does not limit the result.
    const QRect medida =
        QFontMetrics(font()).boundingRect(QRect(0, 0, width() + 120, 0), Qt::TextWordWrap | Qt::AlignLeft, text);
    const QRect item = view()->visualRect(model()->index(index, modelColumn()));
    const QPoint esquina = FListHandle ? FListHandle->mapToGlobal(item.topLeft()) : item.topLeft();
    FHintWindow->ActivateHint(QRect(esquina.x() - 1, esquina.y() - 3, medida.width() + 1, medida.height()), text);
}

void TComboHintsBox::HideItemHint()
{
    if (FHintWindow && FHintWindow->isVisible())
        FHintWindow->hide();
    // Back to -1 so that ShowItemHint does not take the same item for one already shown.
    FIndice = -1;
}

void TComboHintsBox::CloseUp()
{
    TComboBoxDiagnosis::CloseUp();
    HideItemHint();
}

} // namespace korvex
