// An edit with an alignment of its text. The document viewer also places one of zero width as an
// invisible holder of the keyboard focus, which passes the mouse-wheel steps it receives on.
#pragma once

#include <QLineEdit>

namespace korvex {

class TAlignEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TAlignEdit(QWidget* parent = nullptr);

    void setAlignment(Qt::Alignment alineacion) { QLineEdit::setAlignment(alineacion); }

signals:
    // One wheel step down (toward the end of a document) or up.
    void ruedaAbajo();
    void ruedaArriba();

protected:
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace korvex
