/*
 * Draws the whole push-button face by hand, so the widget style never paints it. The setters and
 * mouse enter or leave change the colour fields and call update(); the repaint then passes the
 * button's state to DrawButtonFace. pintar() sends the same state to the same method, so its image
 * matches the screen. The hover colour is swapped into FBackColor itself, the one field the fill
 * reads, with the previous colour kept aside until the mouse leaves.
 */
#include "controls/colorbutton/ColorButton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

namespace korvex {

using namespace vcl;

namespace {

// The classic push-button frame around R (raised), R shrinks to its inside.
void marcoBoton(QPainter& p, QRect& R)
{
    const int l = R.left();
    const int t = R.top();
    // One past the last column, since QRect::right() would give left + width - 1; b is the same
    // for rows.
    const int r = R.left() + R.width();
    const int b = R.top() + R.height();
    p.setPen(qcolor(clBtnHighlight));
    linea(p, l, b - 1, l, t);
    linea(p, l, t, r - 1, t);
    p.setPen(qcolor(cl3DDkShadow));
    linea(p, r - 1, t, r - 1, b - 1);
    linea(p, l, b - 1, r, b - 1);
    p.setPen(qcolor(cl3DLight));
    linea(p, l + 1, b - 2, l + 1, t + 1);
    linea(p, l + 1, t + 1, r - 2, t + 1);
    p.setPen(qcolor(clBtnShadow));
    linea(p, r - 2, t + 1, r - 2, b - 2);
    linea(p, l + 1, b - 2, r - 1, b - 2);
    R.adjust(2, 2, -2, -2);
}

} // namespace

TColorButton::TColorButton(QWidget* AOwner) : QPushButton(AOwner)
{
}

TColorButton::~TColorButton() = default;

void TColorButton::setBackColor(TColor v)
{
    if (v == FBackColor)
        return;
    FBackColor = v;
    update();
}

void TColorButton::setForeColor(TColor v)
{
    if (v == FForeColor)
        return;
    FForeColor = v;
    update();
}

void TColorButton::setHoverColor(TColor v)
{
    if (v == FHoverColor)
        return;
    FHoverColor = v;
    update();
}

bool TColorButton::IsFocused() const
{
    return isDefault() || (autoDefault() && hasFocus());
}

bool TColorButton::event(QEvent* e)
{
    if (e->type() == QEvent::Enter) {
        // Saved before the overwrite, or Leave would have no colour to return to.
        FBackBeforeHoverColor = FBackColor;
        FBackColor = FHoverColor;
        update();
    } else if (e->type() == QEvent::Leave) {
        FBackColor = FBackBeforeHoverColor;
        update();
    }
    return QPushButton::event(e);
}

void TColorButton::changeEvent(QEvent* e)
{
    QPushButton::changeEvent(e);
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange)
        update();
}

QImage TColorButton::pintar()
{
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    DrawButtonFace(p, rect(), isDown(), hasFocus(), !activo(this));
    return img;
}

void TColorButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DrawButtonFace(p, rect(), isDown(), hasFocus(), !activo(this));
}

void TColorButton::DrawButtonFace(QPainter& p, QRect R, bool seleccionado, bool enfocado, bool desactivado)
{
    const QRect original = R;
    const bool porDefecto = IsFocused();
    p.setBrush(Qt::NoBrush);
    // Each frame shrinks R, so the fill covers what is left: on an unpressed 75 x 25 button, 71 x
    // 21 without this outer frame and 69 x 19 with it.
    if (porDefecto || enfocado) {
        p.setPen(qcolor(clWindowFrame));
        marco(p, R.left(), R.top(), R.left() + R.width(), R.top() + R.height());
        R.adjust(1, 1, -1, -1);
    }
    if (seleccionado) {
        rellenar(p, R, clBtnFace);
        p.setPen(qcolor(clBtnShadow));
        marco(p, R.left(), R.top(), R.left() + R.width(), R.top() + R.height());
        R.adjust(1, 1, -1, -1);
        // The pressed face sits one pixel right and down, taking the fill and the centred caption
        // with it.
        R.translate(1, 1);
    } else {
        marcoBoton(p, R);
    }
    rellenar(p, R, FBackColor);
    p.setFont(font());
    const QString texto = text();
    if (!desactivado) {
        p.setPen(qcolor(FForeColor));
        p.drawText(R, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, texto);
    } else {
        // The disabled-text look: the text embossed, a highlight one pixel down and right under the shadow.
        const QFontMetrics fm(font());
        // Measured without the mnemonic marks: &Save counts as Save, and A&&B as A&B, because one
        // ampersand of a doubled pair is kept.
        const QString visible = QString(texto).remove(QRegularExpression(QStringLiteral("&(?!&)")));
        const int x = (R.width() - fm.horizontalAdvance(visible)) / 2;
        const int y = (R.height() - fm.height()) / 2;
        const QRect caja(x, y, fm.horizontalAdvance(visible) + 2, fm.height());
        p.setPen(qcolor(clBtnHighlight));
        p.drawText(caja.translated(1, 1), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, texto);
        p.setPen(qcolor(clBtnShadow));
        p.drawText(caja, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, texto);
    }
    if (porDefecto && enfocado) {
        QPen punteado(qcolor(clBlack));
        punteado.setStyle(Qt::DotLine);
        p.setPen(punteado);
        // drawRect paints one pixel beyond the width and height, so -5 leaves the same four pixels
        // free at the right and bottom as 4 does at the left and top.
        p.drawRect(original.adjusted(4, 4, -5, -5));
    }
}

} // namespace korvex
