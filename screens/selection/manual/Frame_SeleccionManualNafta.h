// The North-American manual selection (SELECCIONMANUALNAFTA): make, model family and model in three
// lists side by side, a search above ten models, favourites by a right click, and for the makes that
// read their VIN a VIN panel under the lists: the buttons to type the VIN on the keyboard or to read it
// from the vehicle, or the decoded VIN's name and value pairs. Continue opens the model for diagnosis or
// leads to the sockets or the vehicle-system-scan information.
#pragma once

#include "screens/selection/services/FramesNafta.h"

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"

#include "foundation/types/Lista.h"

#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QMenu;
class QAction;
class QLabel;
class QFrame;

namespace korvex {

class TAlignEdit;
class TListGridSimple;
class TObjetoGridSimple;
class THeaderPanel;
class TRoundPanel;
class TModelo;
class TGestionSeleccion;
namespace Unit_ImageButton {
class TImageButton;
}
namespace platform {
class TRxSplitter;
}

// Reading the VIN from the vehicle: the VCI's connection for the selection's route, one connection
// attempt per multiplexer code of a VIN-reading trade name, its state, the VIN it read, and the ends of
// both. The engine's own is used unless a test puts another in place.
class ILectorVINVehiculo {
public:
    virtual ~ILectorVINVehiculo() = default;
    // 0 when the VCI connected.
    virtual int32_t conectarVCI(const QString& ruta) = 0;
    virtual void conectarSistema(const class TDenominacionComercial& den, const QString& codigoMux) = 0;
    // 0 while the attempt runs, 1 or 3 connected, 2 failed.
    virtual int32_t estado() = 0;
    virtual QString VIN() = 0;
    virtual void desconectarSistema() = 0;
    virtual void desconectarVCI() = 0;
};

class TFrame_SeleccionManualNafta : public TFrameBase, public IFrameCargaSimple, public IFrame_SeleccionManualNaftaVIN {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_SeleccionManualNafta";
    static constexpr int32_t kAltoFila = 27;
    static constexpr int32_t kAltoPanelVIN = 147;
    // The bound of one VIN-reading connection attempt, in ticks (the connection wait's limit).
    static constexpr uint32_t kLimiteIntentoVIN = 5000;

    explicit TFrame_SeleccionManualNafta(QWidget* owner);
    ~TFrame_SeleccionManualNafta() override;

    int32_t cargarFrame() override;
    void resetearFrame() override;
    void siguiente() override;
    void cargarVINCode(const QString& vin) override;
    void cargarVINInfoSeleccionManualNafta(const QString& VIN) override;

    // --- Handlers.
    void ListGridSimple_MarcaClick();
    void ListGridSimple_FamiliaClick();
    void ListGridSimple_ModeloClick();
    void ListGridSimple_ModeloMouseUp(Qt::MouseButton boton, int32_t x, int32_t y);
    void Menu_AddToFavoritoClick();
    void RoundButton_SearchClick();
    void Edit_SearchKeyPress(QChar tecla);
    void RoundButton_EnterVINClick();
    void RoundButton_ObtenerVINClick();
    void RoundButton_AtrasClick();
    void JvxSplitter_SeparadorVINPosChanged();
    void Panel_ContFamModResize();
    void FrameResize();
    void mostrarVINLeido(const QString& vin);

    // --- State, for the window and tests.
    int32_t idMarcaSelecccionada() const { return idMarcaSelecccionada_; }
    int32_t idFamiliaSeleccionada() const { return idFamiliaSeleccionada_; }
    int32_t idModeloSeleccionado() const { return idModeloSeleccionado_; }
    bool tieneDenComercialesModelo() const { return tieneDenComercialesModelo_; }
    bool tieneVSSModelo() const { return tieneVSSModelo_; }
    bool VINAuto() const { return VINAuto_; }
    void setVINAuto(bool v) { VINAuto_ = v; }
    int32_t indiceSeleccionado() const { return indiceSeleccionado_; }
    int32_t widthMax() const { return widthMax_; }
    TListaPtr listaSinFiltro() const { return listaSinFiltro_; }
    TListGridSimple* gridMarcas() const { return gridMarca_; }
    TListGridSimple* gridFamilias() const { return gridFamilia_; }
    TListGridSimple* gridModelos() const { return gridModelo_; }
    TListGridSimple* gridVinInfo() const { return gridVinInfo_; }
    TAlignEdit* editSearch() const { return editSearch_; }
    QMenu* popup() const { return popup_; }
    // The model ids the VIN reading selected, in order (make 24 and 146 read through their own model).
    QList<int32_t> modelosLecturaVIN() const { return modelosLecturaVIN_; }
    // The reader of the vehicle's VIN; null puts the engine's back.
    void setLectorVIN(std::shared_ptr<ILectorVINVehiculo> lector);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The geometry of the panes' headers, lists and search, and of the VIN panel.
    void colocar();
    void cargarMarcas();
    void cargarFamilias();
    void seleccionarModeloGrid();
    bool esModeloFavorito(int32_t idModelo) const;
    void leerFavoritos(TGestionSeleccion* s);
    void ajustarAnchoColumnas();
    // The row of the family's model at `indice` in the list read for the family (made on first use, kept
    // for the searches of the same family), added to the model list.
    void anadirFilaModelo(int32_t indice, const std::shared_ptr<TModelo>& m, const QString& nombre);
    void vaciarModelos();
    void mostrarBusqueda(bool mostrar);
    int32_t anchoScroll() const;
    void mostrarEspera();
    void cerrarEspera();

    QWidget* panelSup_ = nullptr;
    QWidget* panelInf_ = nullptr;
    QWidget* contenedor_ = nullptr;
    platform::TRxSplitter* splitter1_ = nullptr;
    QWidget* panelMarca_ = nullptr;
    THeaderPanel* cabeceraMarca_ = nullptr;
    TListGridSimple* gridMarca_ = nullptr;
    QWidget* panelFamMod_ = nullptr;
    QWidget* panelGridFamMod_ = nullptr;
    platform::TRxSplitter* splitter2_ = nullptr;
    QWidget* panelFamilia_ = nullptr;
    THeaderPanel* cabeceraFamilia_ = nullptr;
    TListGridSimple* gridFamilia_ = nullptr;
    QWidget* panelModelo_ = nullptr;
    THeaderPanel* cabeceraModelo_ = nullptr;
    TListGridSimple* gridModelo_ = nullptr;
    TRoundPanel* panelSearch_ = nullptr;
    TAlignEdit* editSearch_ = nullptr;
    Unit_ImageButton::TImageButton* botonSearch_ = nullptr;
    QWidget* separadorVIN_ = nullptr;
    QWidget* panelVIN_ = nullptr;
    QWidget* panelIntroducirVIN_ = nullptr;
    QFrame* shapeIntroducirVIN_ = nullptr;
    QLabel* labelInfoIntroducirVIN_ = nullptr;
    Unit_ImageButton::TImageButton* botonEnterVIN_ = nullptr;
    Unit_ImageButton::TImageButton* botonObtenerVIN_ = nullptr;
    QWidget* panelInfoVIN_ = nullptr;
    THeaderPanel* cabeceraInfoVIN_ = nullptr;
    TListGridSimple* gridVinInfo_ = nullptr;
    Unit_ImageButton::TImageButton* botonAtras_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* menuFavorito_ = nullptr;

    int32_t idMarcaSelecccionada_ = -1;
    int32_t idFamiliaSeleccionada_ = -1;
    int32_t idModeloSeleccionado_ = -1;
    bool tieneDenComercialesModelo_ = false;
    bool tieneVSSModelo_ = false;
    QSet<int32_t> modelosFavoritos_;
    int32_t indiceSeleccionado_ = -1;
    int32_t widthMax_ = 0;
    bool conScroll_ = false;
    int32_t widthMaxFam_ = 0;
    bool conScrollFam_ = false;
    TListaPtr listaSinFiltro_;
    QStringList nombresSinFiltro_;
    // Per model of listaSinFiltro_: its row, once made, with the estimate and width of its name (-1 while
    // not worked out) and whether the name is of ASCII letters (-1 while not known).
    struct TFilaModelo {
        std::shared_ptr<TObjetoGridSimple> fila;
        int32_t estimado = -1;
        int32_t ancho = -1;
        int8_t ascii = -1;
    };
    std::vector<TFilaModelo> filasSinFiltro_;
    // The previous family's rows while a family is listed, taken back place by place.
    std::vector<TFilaModelo> filasAnteriores_;
    bool VINAuto_ = false;
    QList<int32_t> modelosLecturaVIN_;
    std::shared_ptr<ILectorVINVehiculo> lectorVIN_;
    bool colocando_ = false;
    QFontMetrics metricasModelo_;
    // The width of the widest model name listed.
    int32_t anchoModeloMax_ = 0;
    int32_t estimadoModeloMax_ = 0;
    // The advance of each letter in the list's font: Latin-1 letters in a table, the others by letter.
    static constexpr char16_t kLetrasLatin = 256;
    std::array<int32_t, kLetrasLatin> avanceLatin_;
    QHash<QChar, int32_t> avanceLetra_;
    // The width of a header's caption in its font, measured again only when either changes (the column
    // layout reads both headers on every call).
    struct TAnchoCabecera {
        QFont fuente;
        QString texto;
        int32_t ancho = -1;
        int32_t de(const QFont& f, const QString& t);
    };
    TAnchoCabecera anchoCabeceraMarca_, anchoCabeceraFamilia_;
};

void registrarFrame_SeleccionManualNafta();

} // namespace korvex
