// The form's text label: a QLabel that keeps the plain text it drew as a picture of the text's rows and
// paints that picture again while nothing that shapes the text has changed (text, size, font, colour,
// alignment, word wrap, margin, enabled state, style). A text is drawn directly the first time it is
// painted; the picture is made when the same text is painted again, so a text that changes at every
// showing costs no more than a label's own drawing. On white the blended picture gives the very pixels of
// drawing the text; on other grounds an anti-aliased edge pixel may round one level apart. Rich text,
// pictures, frames, indents, buddies and selectable text are painted by QLabel itself.
#pragma once

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QString>

namespace korvex {

class TEtiquetaTexto : public QLabel {
    Q_OBJECT
public:
    explicit TEtiquetaTexto(QWidget* padre = nullptr);
    // Whether the last paint came from the kept picture (for tests).
    bool pintadaDesdeCache() const { return desdeCache_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Clave {
        QString texto;
        QRect rect;
        int alineacion = 0;
        bool habilitada = true;
        qreal dpr = 1;
        QBrush pincel;
        bool operator==(const Clave&) const = default;
    };
    bool pintableDesdeCache() const;
    Clave claveActual(const QRect& r) const;
    int banderas() const;
    void dibujarTexto(QPainter& p, const QRect& r) const;
    void construirCache(const Clave& c);

    Clave clave_;
    bool claveValida_ = false;
    // The picture of the rows that hold text, and where it lies in the label.
    QImage cache_;
    QPoint origenCache_;
    bool cacheValida_ = false;
    bool desdeCache_ = false;
};

} // namespace korvex
