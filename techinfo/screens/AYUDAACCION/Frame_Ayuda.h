// The help screen (AYUDAACCION, AYUDAAGRUPACION): the help text of a measurement, an action, a step or
// a button with bold and underlined headings, and the help's pictures one at a time, framed, with a
// counter, previous and next, and each picture's own help on a side tab. The text view shows the text
// alone or as a 400-pixel column beside the pictures; the picture view shows the pictures alone.
#pragma once

#include "foundation/template/InforAplicacion.h"
#include "foundation/types/Ayuda.h"
#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/FrameBase.h"

#include <QImage>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace korvex {

class THeaderPanel;
namespace Unit_ImageButton {
class TImageButton;
}
namespace platform {
class TImage32;
}

enum TAyudaVisualizacion : int32_t { vaInformacion = 0, vaImagenes = 1 };

class TFrame_Ayuda : public TFrameBase, public IFrame_AyudaFlujo, public IFrame_AyudaInfoFlujo, public IFrame_AyudaVista {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_Ayuda";
    static constexpr int32_t kAnchoTexto = 400;
    static constexpr int32_t kAnchoInfoImagen = 201;

    explicit TFrame_Ayuda(QWidget* owner);
    ~TFrame_Ayuda() override;

    int32_t cargarFrame(int32_t idAyuda, int32_t idMedida, const TAyudaPtr& ayuda) override;
    void visualizarAyuda(int32_t visualizacion) override;
    void visualizarInfo(const QString& info) override;
    int32_t cargarImagenAgrupacionModelo(int32_t idImagen) override;
    void liberarFrame() override;

    void RoundButton_PrevClick();
    // A picture button's caption fitted to its inside: as it is when it fits on one line, else 10 points
    // word-wrapped, else 8 points with the inner margins 10 pixels wider on each side.
    static void ajustarCaption(Unit_ImageButton::TImageButton* b);
    void RoundButton_NextClick();
    void AdvTabSheet_InfoImagenClick();

    // A picture framed as the help and troubleshooting screens show it: drawn at (3, 3) on a bitmap 6
    // wider and 5 higher, three rectangles around it (colorGray60 less 0x202020, less 0x404040 one
    // pixel in, black two pixels in; plain subtraction on the colour value).
    static QImage enmarcarImagen(const QImage& imagen, TColor colorGray60);
    // A picture below the content folder, deciphered, decoded and framed; empty when it is refused,
    // missing or damaged.
    static QImage imagenEnmarcada(const QString& ruta, TColor colorGray60);
    // A help's lines into a rich-text editor in its own text colour: CR LF lines as one CR, type 0 plain,
    // type 1 bold, type 2 bold and underlined when `conTipo2` (left out otherwise), other types nothing.
    static void escribirLineas(QTextEdit* editor, const TAyudaPtr& ayuda, bool conTipo2);
    // A screen's frame at its form size in the template's background; the template's colours.
    static TInforAplicacion vestirFrame(QWidget* frame);
    // The read-only Arial 12 editor of a help text, without border or tab stop.
    static QTextEdit* nuevoEditor(QWidget* padre, const QString& nombre);
    // The side tab "AdvTabSheet_InfoImagen" of a picture's help, hidden.
    static QPushButton* nuevaPestana(QWidget* padre);
    // A panel in the template's background holding a header panel in its header colours; the header
    // is returned through `cabecera`.
    static QWidget* nuevoPanelCabecera(QWidget* padre, const QString& panel, const QString& nombreCabecera,
                                       const TInforAplicacion& info, THeaderPanel*& cabecera);

    // What the tests look at.
    int32_t numImagenSel() const { return numImagenSel_; }
    bool tieneInfoImagen() const { return tieneInfoImagen_; }
    const TAyudaPtr& ayuda() const { return ayuda_; }
    QWidget* panelInformacion() const { return panelInformacion_; }
    QWidget* panelImagenes() const { return panelImagenes_; }
    QWidget* panelInfoImagen() const { return panelInfoImagen_; }
    QPushButton* pestanaInfoImagen() const { return pestana_; }
    QLabel* labelNumImagenes() const { return labelNum_; }
    Unit_ImageButton::TImageButton* botonPrev() const { return botonPrev_; }
    Unit_ImageButton::TImageButton* botonNext() const { return botonNext_; }
    QTextEdit* editorInformacion() const { return editorInformacion_; }
    QTextEdit* editorInfoImagen() const { return editorInfoImagen_; }
    platform::TImage32* imagen() const { return imagen_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void escribirAyuda(QTextEdit* editor, const TAyudaPtr& ayuda, bool textoAyuda);
    void areaImagenes();
    int32_t numImagenes() const;
    void mostrarImagen(int32_t i);
    void dibujarImagen(const QString& ruta);
    void botonesImagen();
    void colocar();
    void ventanaVisible(const char* boton, bool visible);

    TInforAplicacion info_;
    QLineEdit* editAux_ = nullptr;
    QWidget* panelInformacion_ = nullptr;
    THeaderPanel* cabeceraInformacion_ = nullptr;
    QTextEdit* editorInformacion_ = nullptr;
    QWidget* panelImagenes_ = nullptr;
    THeaderPanel* cabeceraImagen_ = nullptr;
    QLabel* labelNum_ = nullptr;
    platform::TImage32* imagen_ = nullptr;
    QWidget* botonera_ = nullptr;
    Unit_ImageButton::TImageButton* botonPrev_ = nullptr;
    Unit_ImageButton::TImageButton* botonNext_ = nullptr;
    QPushButton* pestana_ = nullptr;
    QWidget* panelInfoImagen_ = nullptr;
    QTextEdit* editorInfoImagen_ = nullptr;
    QWidget* splitter_ = nullptr;

    TAyudaPtr ayuda_;
    int32_t numImagenSel_ = -1;
    bool tieneInfoImagen_ = false;
    int32_t estadoTab_ = 0;
    // The text column beside the pictures; false when the text fills the frame or is hidden.
    bool columnaTexto_ = false;
};

void registrarFrame_Ayuda();

} // namespace korvex
