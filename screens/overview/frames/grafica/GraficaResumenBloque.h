// The chart of a step's summary graph on the graph summary screen and in its printed report: the
// recorded samples of the graphed measurements drawn as lines (against a reference measurement when
// the graph has one, else against the sample number, 60 samples a page) or as one bar per measurement
// from its first sample, with a legend panel per curve beside the chart (the display library's summary
// page). The block keeps every point so that a page change only rewrites the series.
#pragma once

#include "screens/overview/displaylib/grafica/GraficasDataCom.h"
#include "screens/overview/displaylib/resumen/PasoResumen.h"

#include <QImage>
#include <QList>
#include <QPointF>

#include <cstdint>
#include <memory>
#include <vector>

class QScrollBar;
class QWidget;

namespace korvex::grafica {

// Samples shown at once by a line graph without a reference measurement.
inline constexpr int32_t kPuntosPagina = 60;
// The report's graph picture.
inline constexpr int32_t kAnchoImagenInforme = 908;
inline constexpr int32_t kAltoImagenInforme = 266;

class TGraficaResumenBloque {
public:
    // Builds the chart and its legend panels on `contenedor` (its current size; the chart takes 75 % of
    // its width). With `paginar` a line graph of more than 60 samples and no reference shows pages of 60
    // with a scroll bar below the chart.
    TGraficaResumenBloque(const TGraficaResumen& grafica, QWidget* contenedor, bool paginar);
    ~TGraficaResumenBloque();
    TGraficaResumenBloque(const TGraficaResumenBloque&) = delete;
    TGraficaResumenBloque& operator=(const TGraficaResumenBloque&) = delete;

    // Shows chart page `pagina` (from 0; clamped to the pages).
    void mostrarPagina(int32_t pagina);
    // Lays the chart, its legend panels and its scroll bar out for a container `ancho` wide.
    void redimensionar(int32_t ancho);

    TGrafica* grafica() const { return pagina_.grafica; }
    const std::vector<TPanel_MedidaGrafica*>& paneles() const { return pagina_.paneles; }
    QScrollBar* barra() const { return barra_; }
    int32_t numPaginas() const { return paginas_; }
    int32_t paginaActual() const { return actual_; }
    // The left and right axis ranges set on the chart.
    double minimoIzquierdo() const { return minL_; }
    double maximoIzquierdo() const { return maxL_; }
    double minimoDerecho() const { return minR_; }
    double maximoDerecho() const { return maxR_; }
    // Every point of each curve, in the chart's line order.
    const std::vector<QList<QPointF>>& puntos() const { return puntos_; }

    // The report's picture of a graph: drawn off screen on a white 908 x 266 panel without paging.
    static QImage imagenInforme(const TGraficaResumen& grafica);

private:
    TPaginaGrafica pagina_;
    // The graphed measurements as the chart draws them (copies; the engine's may be gone).
    std::shared_ptr<TLista> medidas_;
    std::vector<QList<QPointF>> puntos_;
    QScrollBar* barra_ = nullptr;
    QWidget* contenedor_ = nullptr;
    int32_t paginas_ = 1;
    int32_t actual_ = 0;
    bool conReferencia_ = false;
    double minL_ = 0, maxL_ = 0, minR_ = 0, maxR_ = 0;
};

} // namespace korvex::grafica
