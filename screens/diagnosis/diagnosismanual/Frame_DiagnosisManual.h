// The manual diagnosis screen (DIAGNOSISMANUAL): without a connection the mechanic types the fault code
// the vehicle shows (with its FMI and, for some trade names, a component kind), looks it up in the
// reference data and lists the faults found; from a fault he opens its help, symptom steps or
// troubleshooting document. Before a search the screen shows the trade name's manual-diagnosis help
// document: its texts beside its pictures, paged one picture at a time.
#pragma once

#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/diagnosis/grids/errores/Unit_ListGridErrores.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Lista.h"
#include "techinfo/data/Documento.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;

namespace korvex {

class THeaderPanel;

namespace forms {
class TPanel;
}
namespace platform {
class TImage32;
}

// What the screen reads of a help document: its texts (a single blank for a spacing) and its pictures
// (the bytes of each picture file), in document order.
class ILectorDocumentoAyuda {
public:
    virtual ~ILectorDocumentoAyuda() = default;
    // False when the bytes are not a document of the system's format.
    virtual bool cargar(const QByteArray& documento) = 0;
    virtual QStringList textos() const = 0;
    virtual std::vector<QByteArray> imagenes() const = 0;
};

// The reader over the reports' document viewer, made hidden as the child "Visor_AyudaDM" of `padre`.
std::unique_ptr<ILectorDocumentoAyuda> crearLectorVisor(QWidget* padre);

class TFrame_DiagnosisManual : public TFrameBase,
                               public IFrame_DiagnosisManualAcciones,
                               public IFrame_OrigenAyudaError {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_DiagnosisManual";
    static constexpr int32_t kTicksEsperaSintomas = 5000;
    static constexpr int32_t kErrorEsperaSintomas = 12;

    explicit TFrame_DiagnosisManual(QWidget* owner);
    ~TFrame_DiagnosisManual() override;

    // --- IFrame_DiagnosisManualAcciones.
    int32_t cargarFrame(int32_t idModelo, const TDenominacionComercialPtr& denComercial) override;
    void FrameResize() override;
    void rellenarCombo() override;
    std::optional<int32_t> valorFilaActual() const override;

    // --- The screen protocol.
    void siguiente() override;
    void liberarFrame() override;
    // Back from a search result to the help document.
    void cargarAyuda();

    // --- IFrame_OrigenAyudaError.
    int32_t tipoAyudaError() const override { return tipoAyudaError_; }
    bool tieneSintomatologia() const override { return tieneSintomatologia_; }
    bool tieneComunicadoTrouble() const override { return tieneComunicadoTrouble_; }
    void SintomatologiaTroubleShooting(int32_t parametro) override;
    void mostrarAyudaError() override { siguiente(); }
    TObjectPtr errorActual() const override;

    // --- Handlers.
    void RoundButton_BuscadorClick();
    void RoundButton_NextClick();
    void RoundButton_PrevClick();
    void ListGridErrores_ErroresClick();

    // The document's texts joined: each text as it is, a single blank a paragraph break (two line breaks
    // at the start or after a text, one after another blank).
    static QString ensamblarTextos(const QStringList& textos);
    // A picture on the frame of three rectangles, 5 pixels wider and 6 higher than the picture.
    static QImage enmarcarImagen(const QImage& imagen, uint32_t colorGray60);

    // --- Seams: the document reader, the file decipherer, the installation folder and the fault kinds
    // of the combo (the production ones unless a test sets its own).
    void setLectorDocumento(std::unique_ptr<ILectorDocumentoAyuda> lector);
    std::function<std::optional<QByteArray>(const QString& ruta)> descifrador;
    std::function<TListaPtr()> fuenteTiposError;
    QString carpetaInstalacion;

    // --- State, for tests.
    QString codigoDM() const { return codigoDM_; }
    int32_t numeroImagen() const { return numeroImagen_; }
    int32_t numeroImagenes() const { return int32_t(imagenes_.size()); }
    bool tieneDocumento() const { return conDocumento_; }
    int32_t mostrado = 0;

private:
    void cargarDocumento();
    void mostrarImagen(int32_t i);
    void colocarEntrada();
    void ajustarTextoBoton(TImageButton* b);
    bool caminoClasico() const;
    int32_t tipoEntrada() const;

    forms::TPanel* panelContenedor_ = nullptr;
    THeaderPanel* headerTexto_ = nullptr;
    THeaderPanel* headerImagen_ = nullptr;
    QLabel* labelNoTexto_ = nullptr;
    QLabel* labelNoImagen_ = nullptr;
    QLabel* labelNumImagenes_ = nullptr;
    QLineEdit* editAux_ = nullptr;
    QTextEdit* richEdit_ = nullptr;
    platform::TImage32* imagen_ = nullptr;
    forms::TPanel* botoneraImagen_ = nullptr;
    TImageButton* botonPrev_ = nullptr;
    TImageButton* botonNext_ = nullptr;
    THeaderPanel* headerNombre_ = nullptr;
    forms::TPanel* panelCodigo_ = nullptr;
    QLabel* labelIntroducir_ = nullptr;
    QComboBox* combo_ = nullptr;
    QLineEdit* editCodigo_ = nullptr;
    QLabel* labelFMI_ = nullptr;
    QLineEdit* editFMI_ = nullptr;
    TImageButton* botonBuscador_ = nullptr;
    forms::TPanel* panelErrores_ = nullptr;
    THeaderPanel* headerErrores_ = nullptr;
    errores::TListGridErrores* grid_ = nullptr;
    std::unique_ptr<ILectorDocumentoAyuda> lector_;

    int32_t idModelo_ = -1;
    TDenominacionComercialPtr denComercial_;
    QString codigoDM_;
    TListaPtr listaErrores_;
    TDocumentoPtr documentoAyuda_;
    QStringList textos_;
    std::vector<QImage> imagenes_;
    int32_t numeroImagen_ = 0;
    bool controlaResize_ = false;
    bool conDocumento_ = false;
    TListaPtr listaPasos_;
    int32_t tipoAyudaError_ = 0;
    bool tieneComunicadoTrouble_ = false;
    bool tieneSintomatologia_ = false;
    int32_t idError_ = -1;
    int32_t itemIndex_ = 0;
    uint32_t colorGray60_ = 0x00999999;
};

void registrarFrame_DiagnosisManual();

} // namespace korvex
