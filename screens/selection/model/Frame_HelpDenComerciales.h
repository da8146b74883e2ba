// The trade-name help (AYUDADENCOMERCIALES): the instruction for choosing a trade name by the listing
// kind of the selected system, in a read-only memo that never keeps the caret, and for brake listings the
// picture of the brake modulators, deciphered from the installation's "Files" folder and shown centred.
#pragma once

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"

#include "controls/richtext/Unit_RxFormatoTexto.h"

#include <QImage>

class QLineEdit;
class QTextEdit;

namespace korvex {

class THeaderPanel;
class TVentanaPrincipal;

// The picture control: the picture centred, scaled down to fit with nearest-neighbour resampling.
class TImage32Ayuda : public QWidget {
    Q_OBJECT
public:
    explicit TImage32Ayuda(QWidget* parent) : QWidget(parent) {}
    void setImagen(const QImage& imagen);
    const QImage& imagen() const { return imagen_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage imagen_;
};

class TFrame_HelpDenComerciales : public TFrameBase, public IFrameCargaSimple {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_HelpDenComerciales";
    // The brake-modulator picture of the instruction.
    static constexpr int32_t kIdImagenModuladores = 3840;

    explicit TFrame_HelpDenComerciales(QWidget* owner);

    int32_t cargarFrame() override;
    void RxRichEdit_InformacionEnter();

    QTextEdit* memo() const { return memo_; }
    TImage32Ayuda* imagen() const { return imagen_; }
    QLineEdit* editAux() const { return editAux_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    TVentanaPrincipal* ventana() const;
    void escribirInstrucciones(const QString& texto);
    void mostrarImagenModuladores();
    void colocar();

    THeaderPanel* cabecera_ = nullptr;
    QTextEdit* memo_ = nullptr;
    TImage32Ayuda* imagen_ = nullptr;
    QLineEdit* editAux_ = nullptr;
    TRxFormatoTexto escritor_;
    TColor color_ = 0xFFFFFF;
};

void registrarFrame_HelpDenComerciales();

} // namespace korvex
