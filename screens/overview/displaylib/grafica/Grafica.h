// The live graph: a chart of curves that scroll in from the right, each reading a window of its value
// history, or one bar series of bars. A line graph can be stopped and its snapshot replayed backwards and
// forwards five samples per redraw; samples keep arriving meanwhile, so playing on jumps to the newest
// window. Curves of several units may share the left axis in percent of their ranges, the axis labels
// then showing every unit's real value. An X-Y page appends points instead of scrolling.
//
// Qt Charts: no legend, no zoom, no OpenGL. Every redraw only rewrites the Y values of the points a curve
// was created with. User-interface thread only.
#pragma once

#include "screens/overview/displaylib/grafica/DatoGrafica.h"

#include "foundation/template/InforAplicacion.h"
#include "foundation/types/Object.h"

#include <QChartView>
#include <QString>

#include <cstdint>
#include <vector>

QT_BEGIN_NAMESPACE
class QBarSeries;
class QBarSet;
class QBarCategoryAxis;
class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QValueAxis;
QT_END_NAMESPACE

namespace korvex::grafica {

enum TTipoGrafica : uint8_t { tgLINEAL, tgBARRAS };
enum TEstadoGrafica : uint8_t { egNONE, egPLAY, egSTOP, egREW, egFF };

// Which value axis a curve is drawn on.
enum class TEjeVertical : uint8_t { izquierdo, derecho };

// Points an X-Y curve keeps at most; older points are dropped.
inline constexpr int32_t kMaximoPuntosXY = kLongitudHistoria;

// The template's colours of the graph pages; the usual greys without a template.
TInforAplicacion inforGrafica();

// A printf-style axis label format: `formato`, a blank and `unidad` with "%" doubled and marks escaped.
QString formatoConUnidad(const QString& formato, const QString& unidad);

class TLineaGrafica {
public:
    // A curve of `dato` (not owned) pre-filled with its numValores points at X 0..numValores - 1; none
    // for an X-Y curve (numValores 0). A style other than solid is drawn 2 wide with flat ends, solid 3.
    TLineaGrafica(TDatoGrafica* dato, int32_t numValores, TColor color, const QString& nombre, TEjeVertical ejeY,
                  Qt::PenStyle style, TObjectPtr objeto);
    ~TLineaGrafica();
    TLineaGrafica(const TLineaGrafica&) = delete;
    TLineaGrafica& operator=(const TLineaGrafica&) = delete;

    void actualizarLineaGraficaPLAY();
    void actualizarLineaGraficaREW();
    void actualizarLineaGraficaFF();
    void reseteoSTOP();
    void reseteoPLAY();
    // Appends the point (X, Y) given as texts; nothing when either is no number. At most 2000 points.
    void insertarValor(const QString& valorX, const QString& valorY);
    void insertarValor(const QString& valorX, const QString& valorY, QChar separador);

    TDatoGrafica* getDatoGrafica() const { return dato_; }
    TObjectPtr getObjeto() const { return objeto_; }
    TEjeVertical eje() const { return eje_; }
    QLineSeries* serie() const { return serie_; }
    bool esXY() const { return xy_; }
    // The series' Y values in point order.
    std::vector<double> valoresY() const;

private:
    void escribirVentana(bool snapshot);
    // Hands the points written into libre_ to the series and keeps them as puntos_: the series shares the
    // list it is given and lets go of the one it had, so the two lists take turns and a redraw allocates
    // no points.
    void publicar();

    TDatoGrafica* dato_;
    TObjectPtr objeto_;
    TEjeVertical eje_;
    QLineSeries* serie_;
    // The series' points: the time window, or the X-Y points of an X-Y curve; libre_ the list the next
    // redraw writes.
    QList<QPointF> puntos_;
    QList<QPointF> libre_;
    bool xy_;
};

// The bars of a bar page: one set, every bar in one colour. A null bar draws neither bar nor label.
class TLineaGraficaBarra {
public:
    explicit TLineaGraficaBarra(TColor color);
    ~TLineaGraficaBarra();
    TLineaGraficaBarra(const TLineaGraficaBarra&) = delete;
    TLineaGraficaBarra& operator=(const TLineaGraficaBarra&) = delete;

    // Adds a bar at x (1 for the first) with height y; `etiqueta` is not shown.
    void AnadirValor(double x, double y, const QString& etiqueta);
    int32_t count() const;
    double valor(int32_t k) const;
    void setValor(int32_t k, double y);
    bool esNulo(int32_t k) const { return k >= 0 && k < int32_t(nulos_.size()) && nulos_[size_t(k)]; }
    void setNulo(int32_t k, bool nulo);
    TColor color() const { return color_; }
    // Appended after each bar's value in its label.
    void setUnidad(const QString& unidad) { unidad_ = unidad; }
    const QString& unidad() const { return unidad_; }
    QBarSeries* serie() const { return serie_; }
    QBarSet* conjunto() const { return set_; }

private:
    TColor color_;
    QBarSeries* serie_;
    QBarSet* set_;
    std::vector<bool> nulos_;
    QString unidad_;
};

class TGrafica : public QChartView {
    Q_OBJECT
    // The window the curves show: the history index of its newest sample, and how many samples it stands
    // behind the newest one kept (0 while playing). -1 without a curve over time.
    Q_PROPERTY(int finVentana READ finVentana)
    Q_PROPERTY(int muestrasAtras READ muestrasAtras)
public:
    TGrafica(QWidget* AOwner, TTipoGrafica tipoGrafica);
    ~TGrafica() override;

    void establecerDimensiones(int32_t width, int32_t height, int32_t top, int32_t left);
    // The fixed look: no legend, no zoom or panning, manual axis ranges; a line graph hides its bottom axis.
    void establecerCaracteristicas();
    // Adds a curve on the axis `ejeY`; a non-empty `unidad` is appended to that axis's label format. A
    // curve's history in percent adds its range to the left axis's labels once per range id.
    TLineaGrafica* insertarNuevaLinea(TDatoGrafica* dato, TColor color, Qt::PenStyle style, TObjectPtr objeto,
                                      const QString& nombre, const QString& unidad, TEjeVertical ejeY);
    // The bar series of a bar graph (owned by the chart from now on).
    void insertarBarras(TLineaGraficaBarra* barras);
    // Redraws every curve for the state and sets the axis ranges: with `aumentarRangos` each axis runs
    // from its lowest to its highest point, the given bounds included, widened by 1 on both sides.
    void actualizarGrafica_DATA_COM(double maximoL, double minimoL, double maximoR, double minimoR,
                                    bool aumentarRangos);
    // In egPLAY drops every snapshot, in egSTOP takes one; set the state first.
    void reseteoGrafica();
    void setEstado(TEstadoGrafica nuevoEstado) { estado_ = nuevoEstado; }
    TEstadoGrafica getEstado() const { return estado_; }
    TTipoGrafica getAspecto() const { return aspecto_; }
    const std::vector<TLineaGrafica*>& getLineasGraficas() const { return lineas_; }
    TLineaGraficaBarra* barras() const { return barras_; }
    // The percentage ranges on the left axis, one per id, in order of arrival (not owned).
    const std::vector<const TDatoPorcentaje*>& rangosPorcentajesLeft() const { return rangosIzq_; }
    // The left-axis label of percentage p: "v unit" per range, joined with " / ".
    QString etiquetaPorcentaje(double p) const;

    QValueAxis* ejeIzquierdo() const { return ejeIzq_; }
    QValueAxis* ejeDerecho() const { return ejeDer_; }
    QValueAxis* ejeInferior() const { return ejeAbajo_; }
    QCategoryAxis* ejePorcentajes() const { return ejePorcentaje_; }
    QBarCategoryAxis* ejeBarras() const { return ejeBarras_; }
    bool hayCurvaDerecha() const;
    int finVentana() const;
    int muestrasAtras() const;
    // Shows the bottom axis; its labels (with `unidad` appended) only for an X-Y page.
    void mostrarEjeInferior(bool conEtiquetas, const QString& unidad);
    void setRangoInferior(double minimo, double maximo);
    // The label shown over bar k; empty for a null bar.
    QString etiquetaBarra(int32_t k) const;
    // Writes and places the bars' labels after their values changed.
    void colocarEtiquetasBarras();
    const std::vector<QGraphicsSimpleTextItem*>& etiquetasBarras() const { return etiquetasBarras_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reconstruirEtiquetasPorcentaje();
    void aplicarEstiloEje(QValueAxis* eje, bool conGrid);

    TTipoGrafica aspecto_;
    TEstadoGrafica estado_ = egNONE;
    std::vector<TLineaGrafica*> lineas_;
    std::vector<const TDatoPorcentaje*> rangosIzq_;
    TLineaGraficaBarra* barras_ = nullptr;
    std::vector<QGraphicsSimpleTextItem*> etiquetasBarras_;
    QValueAxis* ejeIzq_ = nullptr;
    QValueAxis* ejeDer_ = nullptr;
    QValueAxis* ejeAbajo_ = nullptr;
    QCategoryAxis* ejePorcentaje_ = nullptr;
    QBarCategoryAxis* ejeBarras_ = nullptr;
    QString formatoIzq_ = QStringLiteral("%g");
    QString formatoDer_ = QStringLiteral("%g");
    double rangoPorcentajeMin_ = 0;
    double rangoPorcentajeMax_ = -1;
};

} // namespace korvex::grafica
