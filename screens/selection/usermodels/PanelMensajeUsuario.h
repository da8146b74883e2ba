// The question and notice panel of the user-data screens (480 x 189): a header strip, the text in a scroll
// box, the buttons Cancel, OK and Accept (130 x 31) and the "do not show again" check box; hidden until a
// screen asks.
#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QScrollArea;

namespace korvex {

namespace Unit_ImageButton {
class TImageButton;
}

class TPanelMensajeUsuario : public QWidget {
    Q_OBJECT
public:
    explicit TPanelMensajeUsuario(QWidget* padre);

    // The question form: Accept and Cancel shown, OK and the check box hidden.
    void pregunta(const QString& texto);
    // The notice form: OK and the check box (as wide as its caption plus 20) shown.
    void aviso(const QString& texto);
    // Centred over `sobre` (a sibling or the parent).
    void centrar(const QWidget* sobre);
    QString texto() const;
    bool marcado() const;
    void setMarcado(bool marcado);

    std::function<void()> alAceptar, alCancelar, alOK;

    Unit_ImageButton::TImageButton* boton(const char* nombre) const;

private:
    QLabel* cabecera_ = nullptr;
    QLabel* texto_ = nullptr;
    QScrollArea* caja_ = nullptr;
    QCheckBox* check_ = nullptr;
};

} // namespace korvex
