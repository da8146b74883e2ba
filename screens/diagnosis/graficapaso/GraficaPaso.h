// The graph and instruments page of a runtime step: the instruments button switches a step whose
// measurements include one meant for a curve, a bar or an instrument into a live line graph, a live bar
// graph or a page of instruments, each over a grid of the step's other values; every later delivery of
// the step's values feeds the page instead of the value display. One component, placed by the live-values
// screen on its own panels (and by any screen that has the same parts). While the page is open the main
// window's Continue, Back and Switch are disabled; leaving gives them back their earlier states and the
// screen's message panels their earlier visibilities. User-interface thread only.
#pragma once

#include "screens/overview/displaylib/grafica/GraficasDataCom.h"

#include "engine/entities/Paso.h"
#include "foundation/types/Lista.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace korvex {

class TAdvListGrid;
class THeaderPanel;
class TPanel_InstrumentosVirtuales;
class TRoundPanel;
class TVentanaPrincipal;
namespace forms {
class TPanel;
}
namespace Unit_ImageButton {
class TImageButton;
}

// The screen's parts the page lies on.
struct TComponentesGraficaPaso {
    QWidget* frame = nullptr;
    forms::TPanel* panelGrafica = nullptr;
    THeaderPanel* headerGrafica = nullptr;
    Unit_ImageButton::TImageButton* botonREW = nullptr;
    Unit_ImageButton::TImageButton* botonFF = nullptr;
    Unit_ImageButton::TImageButton* botonSTOP = nullptr;
    TAdvListGrid* gridMedidos = nullptr;
    TRoundPanel* roundInstrumentos = nullptr;
    QWidget* panelContValores = nullptr;
    QWidget* headerValores = nullptr;
    // The information, processing and edition panels the page hides while it is open.
    std::array<QWidget*, 3> panelesMensaje{};
    // The screen's option-button bar, when it has one: while it shows, it takes 51 pixels from the values'
    // room and adds 40 to the grid's allowance.
    QWidget* barraBotones = nullptr;
    // The main window's side: a button's enabled state by name, and its instruments button (null when
    // there is no window).
    std::function<bool(const QString&)> habilitado;
    std::function<void(const QString&, bool)> setHabilitado;
    std::function<Unit_ImageButton::TImageButton*()> botonInstrumentos;

    // The three above from the main window the screen lies in (`ventana` answers null outside one).
    void conVentana(std::function<TVentanaPrincipal*()> ventana);
};

class TGraficaPaso {
public:
    static constexpr int32_t kAltoConTitulo = 309;
    static constexpr int32_t kAltoSinTitulo = 269;
    static constexpr int32_t kAltoSoloGrid = 54;
    static constexpr int32_t kReservaInstrumentos = 36;
    static constexpr int32_t kReservaBarra = 51;
    static constexpr int32_t kAltoBarra = 40;
    static constexpr int32_t kMaximoPorcentaje = 100;
    static constexpr int32_t kMaximoSinModo = 9;
    static constexpr const char* kBotones[3] = {"RoundButton_Continue", "RoundButton_Back", "ImageButton_Switch"};

    explicit TGraficaPaso(TComponentesGraficaPaso c);
    ~TGraficaPaso();
    TGraficaPaso(const TGraficaPaso&) = delete;
    TGraficaPaso& operator=(const TGraficaPaso&) = delete;

    // The instruments button on a step with measurements: leaves an open mode, or enters the mode of the
    // step's first measurement of representation 4, 5 or 6 (a step without one changes nothing). The page
    // itself is built at the next delivery.
    void conmutar(const TPasoPtr& paso);
    // A delivery of the step's values while a mode is active: builds the page the first time, feeds it later.
    void mostrarGraficaPaso_DATA_COM(const TPasoPtr& paso, const TListaPtr& medidas);
    void crearGraficaPaso_DATA_COM(const TPasoPtr& paso, const TListaPtr& medidas);
    void actualizarGraficaPaso_DATA_COM(const TListaPtr& medidas);
    void ajustarAlturaMedidos();
    void redimensionarGraficaPaso();
    void cerrarGraficaPaso();
    // Frees the page's chart, side panels and instruments and gives the message panels back, keeping the
    // mode: the next delivery builds the page again.
    void liberarPagina();

    // Playback: STOP toggles play and stop; a held replay button moves the snapshot on every redraw.
    void pulsarSTOP();
    void replay(grafica::TEstadoGrafica estado);
    void soltarReplay();
    // The play buttons' handlers: a held replay button in `estado` (egREW or egFF) and its 100 ms tick; STOP
    // toggles play and stop with the button's pictures and the replay buttons enabled only while stopped.
    void pulsarReplay(grafica::TEstadoGrafica estado);
    void tickReplay();
    void pulsarBotonSTOP();
    // Redraws the chart with the page's bounds.
    void redibujar();

    TTipoGraficaMedida modo() const { return modo_; }
    bool construida() const { return construida_; }
    grafica::TGrafica* grafica() const { return pagina_.grafica; }
    const grafica::TPaginaGrafica& pagina() const { return pagina_; }
    const std::vector<TPanel_InstrumentosVirtuales*>& instrumentos() const { return instrumentos_; }
    const grafica::TUnidadEjePtr& unidadX() const { return unidadX_; }
    double maximoRVL() const { return maximoRVL_; }
    double minimoRVL() const { return minimoRVL_; }
    double maximoRVR() const { return maximoRVR_; }
    double minimoRVR() const { return minimoRVR_; }
    int32_t alturaMinimaGrafica() const { return alturaMinimaGrafica_; }

private:
    void ponerImagenesBotonIV(const QString& base);
    void ponerImagenesSTOP(const QString& base);
    bool lineaConTiempo() const;
    bool conBarra() const;

    TComponentesGraficaPaso c_;
    TTipoGraficaMedida modo_ = TTipoGraficaMedida::tgmNONE;
    bool construida_ = false;
    grafica::TPaginaGrafica pagina_;
    std::vector<TPanel_InstrumentosVirtuales*> instrumentos_;
    grafica::TUnidadEjePtr unidadX_;
    std::vector<grafica::TUnidadEjePtr> ejes_;
    double maximoRVL_ = 0, minimoRVL_ = 0, maximoRVR_ = 0, minimoRVR_ = 0;
    int32_t alturaMinimaGrafica_ = kAltoSinTitulo;
    std::array<bool, 3> estadoBotones_{};
    std::array<bool, 3> visiblesMensaje_{};
    grafica::TEstadoGrafica estadoReplay_ = grafica::egSTOP;
};

// The columns of a page's grid of measured values: name, help button, value, minimum and maximum.
void anadirColumnasMedidos(TAdvListGrid& grid);

} // namespace korvex
