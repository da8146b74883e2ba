// The connection instructions (CONEXIONES, CONEXIONESSYSTEMOVERVIEW): how to plug the VCI into the
// vehicle, one page per connection (and per location picture of a connection): the connector or the
// multi-pin cable with the universal adapter, the place of the socket, its pin-out and the instructions.
// Showing a page stores the choice in the selection that the window connects with on Continue.
#pragma once

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/overview/services/FrameSockets.h"

#include "catalogue/queries/Unit_ConexionDirectaSystemOverviewDAO.h"
#include "foundation/types/Conexion.h"
#include "foundation/types/Imagen.h"
#include "foundation/types/Lista.h"

#include <QImage>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QTextEdit;

namespace korvex {

class TAXKorvex_Truck;
class TVentanaPrincipal;
class THeaderPanel;
class TRoundPanel;
class TRxFormatoTexto;
namespace botones {
class TBotonPulsable;
}
namespace Unit_ImageButton {
class TImageButton;
}
namespace Unit_RoundButton {
class TRoundButton;
}
namespace platform {
class TImage32;
}

class TFrame_Sockets : public TFrameBase,
                       public IFrame_SocketsFlujo,
                       public IFrame_SocketsVentana,
                       public IFrame_SocketsSystemOverviewFlujo {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_Sockets";
    // The catalogue id of the connector whose pages come first.
    static constexpr int32_t kIdConectorPrioritario = 122;
    // The hint display time while the pointer is over the information button.
    static constexpr int kTiempoHintInfo = 120000;
    // The smallest font size the fitting of the picture-tab captions goes down to.
    static constexpr int kTamanoMinimoAjuste = 6;

    explicit TFrame_Sockets(QWidget* owner);
    ~TFrame_Sockets() override;

    // --- The window's calls.
    int32_t cargarFrame(bool systemOverview) override;
    int32_t cargarConector() override;
    int32_t cargarMultiPin() override;
    int32_t cargarBotonesConexion() override;
    int32_t getIdConectorSystemOverview() const override;

    // --- Handlers.
    void FrameResize();
    void RoundButton_NextClick();
    void RoundButton_PrevClick();
    void RoundButton_ConnectorClick();
    void RoundButton_UniAdapterClick();
    void RoundButton_SystemImageClick();
    void RoundButton_PinOutClick();
    void RoundButton_ConectorDirectoClick();
    void RoundButton_InfoClick();
    void RoundButton_InfoMouseMove();
    void RoundButton_InfoMouseLeave();

    // --- State read by the window and by tests.
    int32_t index() const { return index_; }
    int32_t numeroPaginas() const { return listaConexiones_ ? listaConexiones_->numElementos() : 0; }
    bool systemOverview() const { return systemOverview_; }
    TConexionPtr conexionSel() const { return conexionSel_; }
    TConexionDirectaSystemOverviewPtr conexionSystemOverviewSel() const { return conexionSystemOverviewSel_; }
    TListaPtr listaConexiones() const { return listaConexiones_; }
    QTextEdit* informacion() const { return rxInformacion_; }
    // The page labels under the picture area, in page order.
    std::vector<QLabel*> etiquetasEstado() const;

    // The picture of a content file ("Files/" + name under the installation), deciphered and decoded; a
    // null picture when the name leaves the installation, the file is missing or cannot be decoded.
    static QImage leerImagen(const QString& nombre);
    static QImage leerImagen(const TImagenPtr& imagen) { return imagen ? leerImagen(imagen->getNombre()) : QImage(); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TAXKorvex_Truck* formulario() const;
    TVentanaPrincipal* ventana() const;
    botones::TBotonPulsable* botonVentana(const char* nombre) const;

    int32_t cargarConexiones();
    int32_t cargarConexionesSystemOverview();
    TListaPtr desglosarConexiones(const TListaPtr& conexiones) const;
    static TListaPtr ordenarConexiones(const TListaPtr& lista);
    static TListaPtr ordenarConexionesSystemOverview(const TListaPtr& lista);
    void mostrarPaginas(int32_t paginas);
    void mostrarConexion(const TConexionPtr& c);
    void mostrarConexionSystemOverview(const TConexionDirectaSystemOverviewPtr& d);
    void mostrarPagina();
    void cargarConectorSystemOverview(const TConexionDirectaSystemOverviewPtr& d);
    int32_t mostrarImagenPinOut();
    int32_t mostrarImagenConector();
    void mostrarTabInferior();
    int32_t mostrarImagen(platform::TImage32* control, QLabel* etiqueta, const TImagenPtr& imagen);
    void mostrarUbicacion(const TImagenPtr& imagen);
    void ajustarBotonesImagen();
    void colocarBotonesImagen();
    void crearEtiquetasEstado();
    void marcarEtiquetaEstado();
    void colocarEtiquetasEstado();
    void escribirInformacion(const QString& texto);
    bool tieneImagenInfoDenComercial() const;
    void pulsar(Unit_ImageButton::TImageButton* b);
    void vaciar();

    Unit_ImageButton::TImageButton* nuevoBotonTab(QWidget* padre, const char* nombre);

    QLabel* labelDescripcion_ = nullptr;
    THeaderPanel* panelInformacion_ = nullptr;
    QTextEdit* rxInformacion_ = nullptr;
    QLineEdit* editAux_ = nullptr;
    Unit_ImageButton::TImageButton* botonInfo_ = nullptr;
    THeaderPanel* panelPinOut_ = nullptr;
    Unit_ImageButton::TImageButton* botonPinOut_ = nullptr;
    Unit_ImageButton::TImageButton* botonConectorDirecto_ = nullptr;
    platform::TImage32* imagePinOut_ = nullptr;
    QLabel* labelNoPinOut_ = nullptr;
    platform::TImage32* imageConectorDirecto_ = nullptr;
    QLabel* labelNoConectorDirecto_ = nullptr;
    Unit_ImageButton::TImageButton* botonConnector_ = nullptr;
    Unit_ImageButton::TImageButton* botonUniAdapter_ = nullptr;
    Unit_ImageButton::TImageButton* botonSystemImage_ = nullptr;
    THeaderPanel* panelImagen_ = nullptr;
    THeaderPanel* panelContImagen_ = nullptr;
    platform::TImage32* imageImagen_ = nullptr;
    platform::TImage32* imageInfoConector_ = nullptr;
    QLabel* labelNoImagen_ = nullptr;
    Unit_ImageButton::TImageButton* botonPrev_ = nullptr;
    Unit_ImageButton::TImageButton* botonNext_ = nullptr;
    TRoundPanel* panelEstado_ = nullptr;
    std::unique_ptr<TRxFormatoTexto> formato_;

    int32_t index_ = 0;
    TConexionPtr conexionSel_;
    TConexionDirectaSystemOverviewPtr conexionSystemOverviewSel_;
    TListaPtr listaConexiones_;
    bool systemOverview_ = false;
    // The hint time saved while the pointer is over the information button.
    int timeHint_ = -1;
    bool sobreInfo_ = false;
};

void registrarFrame_Sockets();

} // namespace korvex
