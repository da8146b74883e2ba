// The component information screen (INFOCOMPONENTECOMUNICADO): one component picked in a technical
// bulletin, as its text (plain), its pictures (a counter and Previous/Next) or both side by side. The
// window's Pictures and Information buttons switch the view.
#pragma once

#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/FrameBase.h"
#include "reports/services/VisorDocumento.h"
#include "techinfo/services/FramesImpresion.h"

#include <QImage>
#include <QStringList>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace korvex {

class THeaderPanel;
namespace Unit_ImageButton {
class TImageButton;
}

// The picture of the component: the bitmap centred, shrunk to fit through the Lanczos kernel.
class TImagenComponente : public QWidget {
public:
    explicit TImagenComponente(QWidget* padre);
    void setBitmap(const QImage& bitmap);
    const QImage& bitmap() const { return bitmap_; }
    // Times the bitmap was set (a redraw of the picture).
    int32_t cambios() const { return cambios_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void escalar();
    QImage bitmap_;
    QImage escalada_;
    int32_t cambios_ = 0;
};

class TFrame_InfComponente : public TFrameBase,
                             public IFrame_InfComponenteFlujo,
                             public IFrame_InfComponenteVista,
                             public IFrame_InfComponenteComunicado {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_InfComponente";
    enum TVisualizacion : int32_t { vInformacion = 0, vImagenes = 1 };
    static constexpr int32_t kAnchoTexto = 400;

    explicit TFrame_InfComponente(QWidget* owner);

    int32_t cargarFrame(const std::shared_ptr<TComponenteComunicado>& componente) override;
    void visualizarComponenteComunicado(int32_t visualizacion) override;
    void cargarImagenComunicado(int32_t numImagen);
    void liberarFrame() override;
    void RoundButton_NextClick();
    void RoundButton_PrevClick();

    // The component shown, for the host's print data.
    TComponenteComunicadoPtr componenteComunicadoTecnico() const override { return componente_; }
    int32_t numImagenSel() const { return numImagenSel_; }
    QWidget* panelInformacion() const { return panelInformacion_; }
    QWidget* panelImagenes() const { return panelImagenes_; }
    QWidget* panelBotonera() const { return panelBotonera_; }
    QLabel* labelNumImagenes() const { return labelNumImagenes_; }
    QPlainTextEdit* texto() const { return texto_; }
    TImagenComponente* imagen() const { return imagen_; }
    Unit_ImageButton::TImageButton* botonPrev() const { return prev_; }
    Unit_ImageButton::TImageButton* botonNext() const { return next_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void colocar();
    void focoAtras();
    bool conTexto() const;

    QWidget* panelInformacion_ = nullptr;
    THeaderPanel* cabeceraInformacion_ = nullptr;
    QPlainTextEdit* texto_ = nullptr;
    QLineEdit* editAux_ = nullptr;
    QWidget* panelImagenes_ = nullptr;
    THeaderPanel* cabeceraImagen_ = nullptr;
    TImagenComponente* imagen_ = nullptr;
    QLabel* labelNumImagenes_ = nullptr;
    QWidget* panelBotonera_ = nullptr;
    Unit_ImageButton::TImageButton* prev_ = nullptr;
    Unit_ImageButton::TImageButton* next_ = nullptr;
    std::shared_ptr<TComponenteComunicado> componente_;
    QStringList imagenesComunicado_;
    int32_t numImagenSel_ = -1;
    int32_t visualizacion_ = vInformacion;
};

void registrarFrame_InfComponente();

} // namespace korvex
