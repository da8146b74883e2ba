// The information screen of the vehicle system scan (INFOVSS): three paragraphs telling that the chosen
// vehicle can be identified by a vehicle system scan; the bar offers the scan or going on with the manual
// selection, which opens the chosen model.
#pragma once

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"

#include "controls/richtext/Unit_FormatoTexto.h"

class QLineEdit;
class QTextEdit;

namespace korvex {

class THeaderPanel;

class TFrame_InfoVSS : public TFrameBase, public IFrameCargaSimple, public IFrame_InfoVSSVentana {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_InfoVSS";

    explicit TFrame_InfoVSS(QWidget* owner);

    int32_t cargarFrame() override;
    // The bar's manual-selection button: the chosen model opened for the manual selection.
    void siguienteFrame() override;
    void escribirMensaje(const QString& texto, bool negrita, bool subrayado, int32_t alineacion, int32_t tamLetra,
                         int32_t colorLetra, int32_t formaEscribir);
    void RichEdit_MensajeEnter();

    QTextEdit* RichEdit_Mensaje() const { return richEdit_; }
    QLineEdit* Edit_Aux() const { return editAux_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FrameResize();

    THeaderPanel* cabecera_ = nullptr;
    QLineEdit* editAux_ = nullptr;
    QTextEdit* richEdit_ = nullptr;
    TFormatoTexto formato_;
};

// Registers the screen's frame factory (also done when the control's library is loaded).
void registrarFrame_InfoVSS();

} // namespace korvex
