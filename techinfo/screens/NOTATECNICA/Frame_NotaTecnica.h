// The technical-document screen (NOTATECNICA and TROUBLESHOOTING): a technical note, a bulletin (also one
// of a diagnosis step), a plate handed over in memory or the troubleshooting document of a fault (the
// component and failure-mode documents merged) in the document viewer, page by page, zoomed with the
// window's buttons. A component marked in a bulletin opens its information screen; Continue confirms a
// step's document and prints a plate.
#pragma once

#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/FrameBase.h"
#include "reports/services/VisorDocumento.h"
#include "techinfo/data/Documento.h"
#include "techinfo/services/FramesImpresion.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;

namespace korvex {

class TVisor_FicheroXML;
class TErrorDiagnosis;
class TErrorDiagnosis_DataCom;
namespace Unit_ImageButton {
class TImageButton;
}

class TFrame_NotaTecnica : public TFrameBase,
                           public IFrame_NotaTecnicaFlujo,
                           public IFrame_PaginasZoom,
                           public IFrame_NotaTecnicaAtras,
                           public IFrame_NotaTecnica {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_NotaTecnica";
    enum TTipoZoomNota : int32_t { tzMasNota = 0, tzMenosNota = 1, tzAjusteNota = 2 };

    explicit TFrame_NotaTecnica(QWidget* owner);

    // --- Loads (the window's loaders call them after configEstadoBotonesPagina).
    int32_t cargarFrame(int32_t idNotaTecnica) override;
    int32_t cargarFrame(const std::shared_ptr<TDocumento>& comunicadoTecnico, bool esDocumentoPaso) override;
    int32_t cargarFrameTroubleShooting(const TObjectPtr& error) override;
    int32_t cargarFramePlaca(const QByteArray& placa, const QString& nombre) override;
    void liberarFrame() override;
    void siguiente() override;

    // --- Pages: 1 done, -2 at an end, -1 failure.
    int32_t siguientePaginaNota();
    int32_t anteriorPaginaNota();
    void siguientePagina() override { siguientePaginaNota(); }
    void anteriorPagina() override { anteriorPaginaNota(); }
    void realizarZoom(int32_t tipoZoom) override;
    void configEstadoBotonesPagina() override;

    bool esDocumentoPaso() const override { return esDocumentoPaso_; }
    QString nombreNotaTecnica() const override { return nombreNotaTecnica_; }
    bool getEsPlaca() const override { return esPlaca_; }
    // What the host's print data read: the note or bulletin shown (0: none) and the viewer.
    int32_t notaTecnica() const override { return notaTecnica_ ? notaTecnica_->getId() : 0; }
    int32_t comunicadoTecnico() const override { return comunicadoTecnico_ ? comunicadoTecnico_->getId() : 0; }
    IVisor_FicheroXML* visor() override;
    int32_t numTotalPaginas() const { return numTotalPaginas_; }
    int32_t numPaginaSel() const { return numPaginaSel_; }
    TComponenteComunicadoPtr componente() const { return componente_; }
    TVisor_FicheroXML& visorDocumento() const { return *visor_; }
    // The watermark sheet the portrait setup hands the viewer.
    const QImage& marcaAguaHoja() const { return marcaAguaHoja_; }
    QWidget* panelMensaje() const { return panelMensaje_; }
    // What Continue does with a step: print the plate (true when a printer exists), validate the step.
    // The window's print and the session engine by default; tests replace them.
    std::function<bool()> hayImpresora;
    std::function<void()> validarPaso;

    // The deciphered content of a stored document "DFilesB/" + ruta inside the installation; none when
    // the name is refused, the file is missing or it does not decipher.
    static std::optional<QByteArray> leerDocumento(const QString& ruta);

    void Visor_InformeDiagnosisAreaSelected(TListaPtr componentes);
    void Visor_InformeDiagnosisDblClickComponent(TListaPtr componentes);
    void RoundButton_AceptarClick();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void prepararHoja();
    void prepararPlaca();
    // Loads a document's content into the viewer and shows page 0; false (and no page) when it is not
    // a document of the format.
    bool mostrarDocumento(const QByteArray& contenido);
    void mostrarPagina(int32_t n);
    void mostrarAviso();
    void mostrarError();
    void titular(const QString& nombre);
    void habilitarContinuar(bool habilitado);
    void abrirComponente();
    int32_t pasoPagina(int32_t paso);
    std::optional<QByteArray> documentoTroubleShooting(int32_t tipo, int32_t idSistema, int32_t ntipo,
                                                       const QString& tipoTexto, int32_t idModelo,
                                                       int32_t& tipoDocumento);

    TVisor_FicheroXML* visor_ = nullptr;
    QWidget* panelMensaje_ = nullptr;
    QLabel* labelCabMensaje_ = nullptr;
    QLabel* labelMensaje_ = nullptr;
    QWidget* aceptar_ = nullptr;
    QImage marcaAguaHoja_;
    int32_t numTotalPaginas_ = 0;
    int32_t numPaginaSel_ = -1;
    QString nombreArchivo_;
    QString nombreNotaTecnica_;
    QString dc_;
    QByteArray placa_;
    TComponenteComunicadoPtr componente_;
    TDocumentoPtr notaTecnica_;
    TDocumentoPtr comunicadoTecnico_;
    TObjectPtr error_;
    bool esErrorDataCom_ = false;
    bool esPlaca_ = false;
    bool esDocumentoPaso_ = false;
};

void registrarFrame_NotaTecnica();

} // namespace korvex
