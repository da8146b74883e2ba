#include "mainwindow/form/EtiquetaTexto.h"

#include "controls/grids/Lienzo.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

namespace korvex {

TEtiquetaTexto::TEtiquetaTexto(QWidget* padre) : QLabel(padre) {}

bool TEtiquetaTexto::pintableDesdeCache() const
{
    const Qt::TextFormat f = textFormat();
    const QString t = text();
    if (t.isEmpty() || f == Qt::RichText || f == Qt::MarkdownText || (f == Qt::AutoText && Qt::mightBeRichText(t)))
        return false;
    if (!pixmap().isNull() || !picture().isNull() || movie())
        return false;
    if (frameShape() != QFrame::NoFrame || indent() > 0 || buddy() || hasScaledContents())
        return false;
    return !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
}

int TEtiquetaTexto::banderas() const
{
    // As QLabel draws a plain text: the visual alignment, word wrap in it, the text's own direction.
    const Qt::LayoutDirection dir = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    int f = int(QStyle::visualAlignment(dir, alignment())) | Qt::TextExpandTabs;
    if (wordWrap())
        f |= Qt::TextWordWrap;
    return f | (dir == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
}

TEtiquetaTexto::Clave TEtiquetaTexto::claveActual(const QRect& r) const
{
    return {text(), r, banderas(), isEnabled(), devicePixelRatio(), palette().brush(foregroundRole())};
}

void TEtiquetaTexto::dibujarTexto(QPainter& p, const QRect& r) const
{
    QStyleOption opt;
    opt.initFrom(this);
    style()->drawItemText(&p, r, banderas(), opt.palette, isEnabled(), text(), foregroundRole());
}

void TEtiquetaTexto::construirCache(const Clave& c)
{
    const qreal dpr = c.dpr;
    QImage img((QSizeF(c.rect.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setFont(font());
        dibujarTexto(p, QRect(QPoint(0, 0), c.rect.size()));
    }
    // Only the band of rows and columns that holds text is kept: fewer pixels to blend at every paint.
    const QRect zona = zonaConTinta(img);
    if (zona.isEmpty()) {
        cache_ = QImage();
        origenCache_ = c.rect.topLeft();
    } else {
        // Whole pixels of the label at a fractional device pixel ratio: the band is widened to them.
        const int l = int(zona.left() / dpr), t = int(zona.top() / dpr);
        const int x0 = int(l * dpr), y0 = int(t * dpr);
        cache_ = img.copy(x0, y0, zona.right() - x0 + 1, zona.bottom() - y0 + 1);
        cache_.setDevicePixelRatio(dpr);
        origenCache_ = c.rect.topLeft() + QPoint(l, t);
    }
    cacheValida_ = true;
}

void TEtiquetaTexto::paintEvent(QPaintEvent* e)
{
    desdeCache_ = false;
    // An empty label without a frame or picture shows nothing: no painter, no style call.
    if (text().isEmpty() && frameShape() == QFrame::NoFrame && pixmap().isNull() && picture().isNull() && !movie()) {
        claveValida_ = cacheValida_ = false;
        return;
    }
    if (!pintableDesdeCache()) {
        claveValida_ = cacheValida_ = false;
        QLabel::paintEvent(e);
        return;
    }
    QRect r = contentsRect();
    r.adjust(margin(), margin(), -margin(), -margin());
    const Clave c = claveActual(r);
    QPainter p(this);
    if (claveValida_ && c == clave_) {
        if (!cacheValida_)
            construirCache(c);
        if (!cache_.isNull())
            p.drawImage(origenCache_, cache_);
        desdeCache_ = true;
        return;
    }
    // A new text or look: drawn directly, kept in a picture if it is painted again as it stands.
    clave_ = c;
    claveValida_ = true;
    cacheValida_ = false;
    cache_ = QImage();
    dibujarTexto(p, r);
}

void TEtiquetaTexto::changeEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        claveValida_ = cacheValida_ = false;
        break;
    default:
        break;
    }
    QLabel::changeEvent(e);
}

} // namespace korvex
