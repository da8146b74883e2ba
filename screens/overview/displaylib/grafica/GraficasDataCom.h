// Graph and instruments pages of a runtime step: the step's measurements grouped into value axes by unit,
// a live graph with one curve (or bar) and one legend panel per graphed measurement, a grid row for every
// measurement that is not graphed, or a page of virtual instruments; and the feed that appends one sample
// per delivery. Plain operations: the screen that shows the page keeps what they create and frees it with
// the page. User-interface thread only.
#pragma once

#include "screens/overview/displaylib/grafica/Grafica.h"
#include "screens/overview/displaylib/resumen/PasoResumen.h"

#include "engine/entities/MedidaDataCom.h"
#include "foundation/types/Lista.h"
#include "foundation/units/Unidad.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace korvex {

class TAdvListGrid;
class TPanel_InstrumentosVirtuales;
class TPanel_MedidaGrafica;
class TRoundPanel;

namespace grafica {

// One value axis of a page, in its display unit; the X axis also names the measurement giving X.
struct TUnidadEje {
    TUnidadPtr Unidad;
    double Min = 0;
    double Max = 0;
    TMedidaDataComPtr Medida;
};
using TUnidadEjePtr = std::shared_ptr<TUnidadEje>;

// Page geometry and sizes.
inline constexpr int32_t kNumValoresTiempo = 120;
inline constexpr int32_t kReservaBotones = 49;
inline constexpr int32_t kMargenGrafica = 12;
inline constexpr int32_t kAltoTituloGrafica = 27;
inline constexpr int32_t kMargenSuperiorBarras = 29;

TColor colorLineaGrafica(int32_t indice);
TColor colorBarraGrafica(int32_t indice);

// Whether a measurement is drawn (representation 4 curve, 5 bar) or is an instrument (6).
bool esGraficada(const TMedidaDataCom& medida);
// The page kind of the first measurement of representation 4, 5 or 6; tgmNONE without one.
TTipoGraficaMedida tipoGraficaMedidas(const TLista* medidas);

// The axes of a step: with `soloGraficadas` only measurements of representation 4 or 5 count, otherwise
// those whose unit can be drawn. Axes ascend by the unit's graph order, equal orders in arrival order; an
// "X" measurement becomes the X axis (the last one wins).
void obtenerUnidadesEje(std::vector<TUnidadEjePtr>& ejes, TUnidadEjePtr& unidadX, bool soloGraficadas,
                        const TLista* medidas);
void anadirUnidadEje(std::vector<TUnidadEjePtr>& ejes, const TMedidaDataComPtr& medida, TUnidadEjePtr& unidadX);

// What a graph page keeps; the screen owns it and frees it with the page.
struct TPaginaGrafica {
    TGrafica* grafica = nullptr;
    std::vector<TDatoGraficaPtr> datos;
    std::vector<TPanel_MedidaGrafica*> paneles;
    TRoundPanel* titulo = nullptr;
    // The bars of a bar page while the page is built; the chart owns them afterwards.
    TLineaGraficaBarra* barrasPendientes = nullptr;
    // Curves on the left and on the right axis.
    int32_t curvasIzquierda = 0;
    int32_t curvasDerecha = 0;
    // Width the graph and its panels share, and the chart's top.
    int32_t ancho = 0;
    int32_t topGrafica = 0;
    bool conEjeX = false;
    bool resumen = false;
    TTipoGraficaMedida tipo = TTipoGraficaMedida::tgmNONE;
    int32_t numValores = kNumValoresTiempo;
    // Frees the chart, the legend panels, the title bar and the histories.
    void liberar();
};

// Builds a graph page on `contenedor` (chart, legend panels, the title bar when `titulo` is not empty)
// and fills `grid` with a row per measurement that is not graphed. `alto` is the chart's height from the
// container's top. The caller redraws once and shows the chart.
void crearGrafica_DATA_COM(const std::vector<TUnidadEjePtr>& ejes, const TUnidadEjePtr& unidadX,
                           const QString& titulo, TTipoGraficaMedida tipo, QWidget* contenedor, TAdvListGrid* grid,
                           int32_t alto, TPaginaGrafica& pagina, const TLista* medidas);
// The same for a summary graph: chart and title at the container's top, legend panels of aspect 3.
void crearGraficaResumen_DATA_COM(const std::vector<TUnidadEjePtr>& ejes, const TUnidadEjePtr& unidadX,
                                  const QString& titulo, TTipoGraficaMedida tipo, QWidget* contenedor, int32_t alto,
                                  TPaginaGrafica& pagina, const TLista* medidas);
// The curve (or bar) and legend panel of the measurement at `indice` of the step's list.
void crearLineaGrafica_DATA_COM(const std::vector<TUnidadEjePtr>& ejes, const TMedidaDataComPtr& medida,
                                int32_t indice, QWidget* contenedor, TPaginaGrafica& pagina);
// One delivery: a sample to every curve (or the bars' heights), legend panels, instruments and grid rows.
// The chart is not redrawn.
void actualizarMedidasGrafica_DATA_COM(TTipoGraficaMedida tipo, const TLista* medidas, const TUnidadEjePtr& unidadX,
                                       TPaginaGrafica& pagina, TAdvListGrid* grid,
                                       const std::vector<TPanel_InstrumentosVirtuales*>& instrumentos);
// An instruments page: one instrument per measurement of representation 6, a grid row for the others.
void crearInstrumentosVirtuales_DATA_COM(const TLista* medidas, TAdvListGrid* grid, QWidget* contenedor,
                                         std::vector<TPanel_InstrumentosVirtuales*>& instrumentos);

} // namespace grafica
} // namespace korvex
