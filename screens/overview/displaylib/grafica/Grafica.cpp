/*
 * Draws a chart of curves or bars and keeps its axes, labels and stored points in step. A redraw
 * runs in a fixed order: each curve copies a window of its history into its series, the axis
 * ranges are computed from the resulting points, and then the percentage labels and bar labels are
 * placed from those ranges. The state held by the graph decides whether curves read live values or
 * a snapshot, and it also decides how a new curve is built, so it has to be set before curves are
 * added. The chart owns series and axes once they are added, while histories stay with the caller.
 */
#include "screens/overview/displaylib/grafica/Grafica.h"

#include "screens/overview/displaylib/TextoValor.h"

#include "foundation/settings/Unit_Configuracion.h"
#include "platform/forms/FormasVcl.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvex::grafica {

namespace {

constexpr uint32_t kColorEje = 0x323232;
constexpr uint32_t kColorFondoPlano = 0xDCDCDC;
// Counts intervals, not labels: ten steps give eleven labels, because both ends are marked.
constexpr int32_t kMarcasPorcentaje = 10;
// Vertical gap between the top of a bar and the bottom of its label, in chart coordinates.
constexpr int32_t kSeparacionEtiquetaBarra = 7;

QColor colorGrafica(uint32_t c) { return forms::colorVcl(c); }

// Widens [minimo, maximo] to include every finite value of `valores`.
template <class Valores> void ampliar(const Valores& valores, double& minimo, double& maximo)
{
    // A NaN or an infinity would ruin the whole range, so such values are passed over. With no
    // finite value at all the bounds stay as the caller gave them.
    for (double v : valores) {
        if (!std::isfinite(v))
            continue;
        minimo = std::min(minimo, v);
        maximo = std::max(maximo, v);
    }
}

// Bounds that are not finite leave the axis at its present range, and reversed bounds are swapped,
// so 10 and -5 set -5 to 10. A null axis is accepted because a bar graph has neither a right nor a
// numeric bottom axis.
void ponerRango(QValueAxis* eje, double minimo, double maximo)
{
    if (!eje || !std::isfinite(minimo) || !std::isfinite(maximo))
        return;
    if (maximo < minimo)
        std::swap(minimo, maximo);
    eje->setRange(minimo, maximo);
}

} // namespace

TInforAplicacion inforGrafica()
{
    if (TConfiguracion* h = TConfiguracion::instancia())
        return h->obtenerInforAplicacion();
    TInforAplicacion info;
    info.colorGray30 = 0xC4C4C4;
    info.colorGray60 = 0x999999;
    return info;
}

// The result can serve as the format of a further call, which then adds a second unit behind the
// first. With "%g" and the unit "%" it returns "%g %%", which a printf-style formatter prints as
// the number and one percent sign.
QString formatoConUnidad(const QString& formato, const QString& unidad)
{
    QString u = unidad.toHtmlEscaped();
    u.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return formato + QLatin1Char(' ') + u;
}

// --- TLineaGrafica

TLineaGrafica::TLineaGrafica(TDatoGrafica* dato, int32_t numValores, TColor color, const QString& nombre,
                             TEjeVertical ejeY, Qt::PenStyle style, TObjectPtr objeto)
    : dato_(dato), objeto_(std::move(objeto)), eje_(ejeY), serie_(new QLineSeries), xy_(numValores <= 0)
{
    // A curve never starts with more points than a history can hold. Both lists reserve the same
    // room up front, since they swap roles at each redraw and either may be the one written next.
    const int32_t n = std::clamp(numValores, 0, kLongitudHistoria);
    puntos_.reserve(xy_ ? kMaximoPuntosXY : n);
    libre_.reserve(xy_ ? kMaximoPuntosXY : n);
    // Until the first redraw a time curve is a flat line at 0, with X equal to the point's index.
    for (int32_t i = 0; i < n; ++i)
        puntos_.append(QPointF(i, 0.0));
    if (n > 0)
        serie_->replace(puntos_);
    QPen pen(colorGrafica(uint32_t(color)));
    pen.setStyle(style);
    if (style != Qt::SolidLine) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setWidth(2);
    } else {
        pen.setWidth(3);
    }
    serie_->setPen(pen);
    if (!nombre.isEmpty())
        serie_->setName(nombre);
}

TLineaGrafica::~TLineaGrafica()
{
    // A series added to a chart belongs to the chart.
    if (!serie_->chart())
        delete serie_;
}

// Copies the current window into the points, from the snapshot when `snapshot` is true and from
// the live history otherwise. X-Y curves are left alone because their points are appended, not
// scrolled.
void TLineaGrafica::escribirVentana(bool snapshot)
{
    if (!dato_ || xy_ || puntos_.isEmpty())
        return;
    // Without a snapshot there is nothing to replay, so the curve keeps the picture it already
    // shows.
    if (snapshot && dato_->longitudSTOP() == 0)
        return;
    const int32_t inicio = snapshot ? dato_->getIndMinimoValSTOP() : dato_->getIndMinimoVal();
    // If the history's window is shorter than the curve, the points from n on keep their earlier Y
    // instead of reading past the window.
    const int32_t n = std::min<int32_t>(int32_t(puntos_.size()), dato_->getNumValores());
    // Points keep their X values; only the window's Y values change.
    libre_.resize(puntos_.size());
    for (int32_t i = 0; i < int32_t(puntos_.size()); ++i) {
        const QPointF& p = puntos_.at(i);
        libre_[i] = QPointF(p.x(), i < n ? (snapshot ? dato_->getValorSTOP(inicio + i) : dato_->getValor(inicio + i))
                                         : p.y());
    }
    publicar();
}

// The order matters: the series must take libre_ first. After the swap puntos_ is the list the
// series shares and libre_ is the one it has just let go of, so the next write does not force a
// copy.
void TLineaGrafica::publicar()
{
    serie_->replace(libre_);
    puntos_.swap(libre_);
}

void TLineaGrafica::actualizarLineaGraficaPLAY() { escribirVentana(false); }

// The snapshot window is moved before it is drawn, so one call is one step of the replay. With no
// snapshot the drawing half does nothing.
void TLineaGrafica::actualizarLineaGraficaREW()
{
    if (dato_)
        dato_->actualizarREW();
    escribirVentana(true);
}

void TLineaGrafica::actualizarLineaGraficaFF()
{
    if (dato_)
        dato_->actualizarFF();
    escribirVentana(true);
}

void TLineaGrafica::reseteoSTOP()
{
    if (dato_)
        dato_->crearValoresSTOP();
}

void TLineaGrafica::reseteoPLAY()
{
    if (dato_)
        dato_->borrarValoresSTOP();
}

void TLineaGrafica::insertarValor(const QString& valorX, const QString& valorY)
{
    insertarValor(valorX, valorY, displaylib::separadorDecimal());
}

// Both texts must read as numbers before anything changes, so a bad X or Y drops the whole point.
// With a history attached, Y is first passed through its obtenerValorEje, so what is plotted is
// the axis value and not necessarily the number read.
void TLineaGrafica::insertarValor(const QString& valorX, const QString& valorY, QChar separador)
{
    std::optional<double> y = leerMuestra(valorY, separador);
    const std::optional<double> x = leerMuestra(valorX, separador);
    if (!x || !y)
        return;
    double v = *y;
    if (dato_)
        dato_->obtenerValorEje(v);
    // Full, the oldest point gives way; one replacement per point, so the chart lays the curve out once.
    const qsizetype desde = puntos_.size() >= kMaximoPuntosXY ? puntos_.size() - kMaximoPuntosXY + 1 : 0;
    // Below the limit desde is 0 and the list grows by one, so 5 points become 6. At the limit
    // desde is 1, so with a limit of 2000 the size is 2000 - 1 + 1 = 2000 and the first point is
    // left out of the copy.
    libre_.resize(puntos_.size() - desde + 1);
    std::copy(puntos_.cbegin() + desde, puntos_.cend(), libre_.begin());
    libre_.last() = QPointF(*x, v);
    publicar();
}

// Reads from the series itself, so the axis ranges are computed from what is really on screen, X-Y
// points included.
std::vector<double> TLineaGrafica::valoresY() const
{
    std::vector<double> r;
    const QList<QPointF> p = serie_->points();
    r.reserve(size_t(p.size()));
    for (const QPointF& q : p)
        r.push_back(q.y());
    return r;
}

// --- TLineaGraficaBarra

TLineaGraficaBarra::TLineaGraficaBarra(TColor color)
    : color_(color), serie_(new QBarSeries), set_(new QBarSet(QString()))
{
    set_->setColor(colorGrafica(uint32_t(color)));
    set_->setBorderColor(colorGrafica(kColorEje));
    // Appending hands the set to the series, so deleting the series also frees the set and set_
    // needs no delete of its own.
    serie_->append(set_);
}

TLineaGraficaBarra::~TLineaGraficaBarra()
{
    if (!serie_->chart())
        delete serie_;
}

// set_ and nulos_ grow together and must keep the same length, since setNulo checks the index
// against one and writes the other. Both are therefore extended before setNulo is called. A height
// that is not finite is stored as 0 and marked null.
void TLineaGraficaBarra::AnadirValor(double /*x*/, double y, const QString& /*etiqueta*/)
{
    set_->append(std::isfinite(y) ? y : 0.0);
    nulos_.push_back(!std::isfinite(y));
    setNulo(int32_t(nulos_.size()) - 1, !std::isfinite(y));
}

int32_t TLineaGraficaBarra::count() const { return int32_t(set_->count()); }

double TLineaGraficaBarra::valor(int32_t k) const { return k >= 0 && k < count() ? set_->at(k) : 0.0; }

// A height that is not finite makes the bar null, and a finite one makes a null bar visible again.
// An index out of range is ignored.
void TLineaGraficaBarra::setValor(int32_t k, double y)
{
    if (k < 0 || k >= count())
        return;
    if (!std::isfinite(y)) {
        setNulo(k, true);
        return;
    }
    set_->replace(k, y);
    setNulo(k, false);
}

// Marking a bar null overwrites its height with 0. Clearing the mark does not bring the old height
// back; setValor does both steps together.
void TLineaGraficaBarra::setNulo(int32_t k, bool nulo)
{
    if (k < 0 || k >= count())
        return;
    nulos_[size_t(k)] = nulo;
    // A null bar draws nothing.
    if (nulo)
        set_->replace(k, 0.0);
}

// --- TGrafica

TGrafica::TGrafica(QWidget* AOwner, TTipoGrafica tipoGrafica) : QChartView(AOwner), aspecto_(tipoGrafica)
{
    setObjectName(QStringLiteral("Grafica"));
    auto* c = new QChart;
    setChart(c);
    c->legend()->hide();
    c->setAnimationOptions(QChart::NoAnimation);
    setRubberBand(QChartView::NoRubberBand);
    setRenderHint(QPainter::Antialiasing, true);
    setFrameShape(QFrame::NoFrame);
    ejeIzq_ = new QValueAxis;
    c->addAxis(ejeIzq_, Qt::AlignLeft);
    // A line graph starts playing and has its right axis hidden until a curve needs it. A bar
    // graph stays in egNONE with a category axis at the bottom, so ejeDer_ and ejeAbajo_ remain
    // null there and are tested before use elsewhere.
    if (aspecto_ == tgLINEAL) {
        estado_ = egPLAY;
        ejeDer_ = new QValueAxis;
        c->addAxis(ejeDer_, Qt::AlignRight);
        ejeDer_->setVisible(false);
        ejeAbajo_ = new QValueAxis;
        c->addAxis(ejeAbajo_, Qt::AlignBottom);
    } else {
        ejeBarras_ = new QBarCategoryAxis;
        c->addAxis(ejeBarras_, Qt::AlignBottom);
    }
}

TGrafica::~TGrafica()
{
    // Curves and bars must go while the chart still exists, because their destructors ask the
    // series for its chart to decide who frees it. The base class takes the chart down afterwards.
    for (TLineaGrafica* l : lineas_)
        delete l;
    delete barras_;
}

// The arguments come as top, then left, the reverse of what setGeometry takes. Negative sizes are
// raised to 0.
void TGrafica::establecerDimensiones(int32_t width, int32_t height, int32_t top, int32_t left)
{
    setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TGrafica::aplicarEstiloEje(QValueAxis* eje, bool conGrid)
{
    if (!eje)
        return;
    QPen linea(colorGrafica(kColorEje));
    linea.setWidth(1);
    eje->setLinePen(linea);
    eje->setGridLineColor(Qt::white);
    eje->setGridLineVisible(conGrid);
    eje->setMinorTickCount(0);
    eje->setMinorGridLineVisible(false);
    QFont f = eje->labelsFont();
    // The size is read back from the axis and raised by one point, so a second call on the same
    // axis enlarges its labels again.
    f.setPointSizeF(f.pointSizeF() + 1);
    f.setBold(true);
    eje->setLabelsFont(f);
    eje->setLabelsColor(colorGrafica(kColorEje));
}

void TGrafica::establecerCaracteristicas()
{
    QChart* c = chart();
    c->setBackgroundBrush(Qt::white);
    c->setBackgroundRoundness(0);
    c->setPlotAreaBackgroundBrush(colorGrafica(kColorFondoPlano));
    c->setPlotAreaBackgroundPen(QPen(colorGrafica(0x969696), 1));
    c->setPlotAreaBackgroundVisible(true);
    c->legend()->setVisible(false);
    c->setMargins(QMargins(12, 12, 12, 12));
    aplicarEstiloEje(ejeIzq_, true);
    aplicarEstiloEje(ejeDer_, false);
    aplicarEstiloEje(ejeAbajo_, true);
    if (ejeBarras_) {
        ejeBarras_->setLinePen(QPen(colorGrafica(kColorEje), 1));
        ejeBarras_->setGridLineVisible(false);
        ejeBarras_->setLabelsColor(colorGrafica(kColorEje));
    }
    // The bottom axis stays hidden until mostrarEjeInferior is called.
    if (ejeAbajo_)
        ejeAbajo_->setVisible(false);
}

void TGrafica::mostrarEjeInferior(bool conEtiquetas, const QString& unidad)
{
    if (!ejeAbajo_)
        return;
    ejeAbajo_->setVisible(true);
    ejeAbajo_->setLabelsVisible(conEtiquetas);
    ejeAbajo_->setGridLineVisible(true);
    if (conEtiquetas && !unidad.isEmpty())
        ejeAbajo_->setLabelFormat(formatoConUnidad(QStringLiteral("%g"), unidad));
}

void TGrafica::setRangoInferior(double minimo, double maximo) { ponerRango(ejeAbajo_, minimo, maximo); }

TLineaGrafica* TGrafica::insertarNuevaLinea(TDatoGrafica* dato, TColor color, Qt::PenStyle style, TObjectPtr objeto,
                                            const QString& nombre, const QString& unidad, TEjeVertical ejeY)
{
    // On a line graph egNONE means an X-Y page. The state must be set before the curve is added,
    // because n = 0 makes the new curve an X-Y curve for good. A null history has the same effect.
    const bool xy = ejeAbajo_ && estado_ == egNONE;
    const int32_t n = dato && !xy ? dato->getNumValores() : 0;
    auto* l = new TLineaGrafica(dato, n, color, nombre, ejeY, style, std::move(objeto));
    lineas_.push_back(l);
    // The series has to be in the chart before axes can be attached to it.
    chart()->addSeries(l->serie());
    // A curve asked for on the right falls back to the left axis when the graph has no right one.
    QValueAxis* eje = ejeY == TEjeVertical::izquierdo || !ejeDer_ ? ejeIzq_ : ejeDer_;
    l->serie()->attachAxis(eje);
    if (ejeAbajo_)
        l->serie()->attachAxis(ejeAbajo_);
    if (eje == ejeDer_)
        ejeDer_->setVisible(true);
    // The axis ends exactly on the first and last point: 100 values give 0 to 99.
    if (ejeAbajo_ && n > 0)
        ejeAbajo_->setRange(0, n - 1);
    // The stored pointer leads into the history, so the history must outlive this graph. Ranges
    // are compared by id, not by address, so a second curve with the same id adds no second value
    // to the labels.
    if (eje == ejeIzq_ && dato && dato->getDatoPorcentaje()) {
        const TDatoPorcentaje* r = dato->getDatoPorcentaje();
        const bool conocido = std::any_of(rangosIzq_.begin(), rangosIzq_.end(),
                                          [&](const TDatoPorcentaje* p) { return p->id() == r->id(); });
        if (!conocido) {
            rangosIzq_.push_back(r);
            reconstruirEtiquetasPorcentaje();
        }
    }
    // The format accumulates per axis: after "V" it is "%g V", and a later "A" makes it "%g V A".
    // A caller that wants one unit passes it with the first curve of that side and an empty text
    // afterwards.
    if (!unidad.isEmpty()) {
        QString& formato = eje == ejeIzq_ ? formatoIzq_ : formatoDer_;
        formato = formatoConUnidad(formato, unidad);
        eje->setLabelFormat(formato);
    }
    return l;
}

// A graph takes one bar series, and later calls are ignored. Add all bars beforehand, because the
// categories "1", "2" and so on and the label items are created here from the count at this
// moment.
void TGrafica::insertarBarras(TLineaGraficaBarra* barras)
{
    if (!barras || barras_)
        return;
    barras_ = barras;
    chart()->addSeries(barras->serie());
    QStringList categorias;
    for (int32_t k = 0; k < barras->count(); ++k)
        categorias << QString::number(k + 1);
    if (ejeBarras_) {
        ejeBarras_->clear();
        ejeBarras_->append(categorias);
        barras->serie()->attachAxis(ejeBarras_);
    }
    barras->serie()->attachAxis(ejeIzq_);
    if (!barras->unidad().isEmpty()) {
        formatoIzq_ = formatoConUnidad(formatoIzq_, barras->unidad());
        ejeIzq_->setLabelFormat(formatoIzq_);
    }
    for (int32_t k = 0; k < barras->count(); ++k) {
        // The chart is the parent item and frees the labels.
        auto* t = new QGraphicsSimpleTextItem(chart());
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        t->setBrush(colorGrafica(kColorEje));
        t->setZValue(10);
        etiquetasBarras_.push_back(t);
    }
    colocarEtiquetasBarras();
}

// An empty result is what makes colocarEtiquetasBarras hide the label, so null bars and indexes
// out of range both return it.
QString TGrafica::etiquetaBarra(int32_t k) const
{
    if (!barras_ || k < 0 || k >= barras_->count() || barras_->esNulo(k))
        return QString();
    QString t = displaylib::textoNumero(barras_->valor(k), displaylib::separadorDecimal());
    if (!barras_->unidad().isEmpty())
        t += QLatin1Char(' ') + barras_->unidad();
    return t;
}

void TGrafica::colocarEtiquetasBarras()
{
    if (!barras_)
        return;
    for (int32_t k = 0; k < int32_t(etiquetasBarras_.size()); ++k) {
        QGraphicsSimpleTextItem* t = etiquetasBarras_[size_t(k)];
        const QString texto = etiquetaBarra(k);
        t->setVisible(!texto.isEmpty());
        if (texto.isEmpty())
            continue;
        t->setText(texto);
        // Bar k is centred on X = k of the category axis. If its top maps to (100, 50) and the
        // text is 30 wide and 12 high, the label goes to (85, 31): 100 - 15 and 50 - 12 - 7. The
        // text has to be set before it is measured.
        const QPointF cima = chart()->mapToPosition(QPointF(k, barras_->valor(k)), barras_->serie());
        const QRectF r = t->boundingRect();
        t->setPos(cima.x() - r.width() / 2, cima.y() - r.height() - kSeparacionEtiquetaBarra);
    }
}

bool TGrafica::hayCurvaDerecha() const
{
    return std::any_of(lineas_.begin(), lineas_.end(),
                       [](const TLineaGrafica* l) { return l->eje() == TEjeVertical::derecho; });
}

QString TGrafica::etiquetaPorcentaje(double p) const
{
    QStringList partes;
    // Values follow the order in which the ranges arrived, and a value that is not finite is
    // written as 0.
    for (const TDatoPorcentaje* r : rangosIzq_) {
        const double v = r->desdePorcentaje(p);
        partes << displaylib::textoNumero(std::isfinite(v) ? v : 0.0, displaylib::separadorDecimal()) +
                      QLatin1Char(' ') + r->nombre();
    }
    return partes.join(QStringLiteral(" / "));
}

void TGrafica::reconstruirEtiquetasPorcentaje()
{
    if (rangosIzq_.empty())
        return;
    // The labelled axis is created with the first percentage range and replaces the plain left
    // axis on screen. The curves stay attached to ejeIzq_, which is hidden but still holds the
    // range that the labels are made from.
    if (!ejePorcentaje_) {
        ejePorcentaje_ = new QCategoryAxis;
        ejePorcentaje_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // The axis widens to its labels: every unit's value stays readable.
        ejePorcentaje_->setTruncateLabels(false);
        chart()->addAxis(ejePorcentaje_, Qt::AlignLeft);
        aplicarEstiloEje(ejePorcentaje_, false);
        ejeIzq_->setVisible(false);
    }
    const double minimo = ejeIzq_->min();
    const double maximo = ejeIzq_->max();
    // Rebuilding all labels at each redraw would be wasted work, so this returns when the bounds,
    // the label count and the number of ranges are unchanged. The number of ranges is kept on the
    // axis as a property, because a new unit changes the texts even if the bounds stay.
    if (minimo == rangoPorcentajeMin_ && maximo == rangoPorcentajeMax_ && !ejePorcentaje_->categoriesLabels().isEmpty() &&
        ejePorcentaje_->count() == kMarcasPorcentaje + 1 && ejePorcentaje_->property("rangos").toInt() == int(rangosIzq_.size()))
        return;
    rangoPorcentajeMin_ = minimo;
    rangoPorcentajeMax_ = maximo;
    ejePorcentaje_->setProperty("rangos", int(rangosIzq_.size()));
    // The loop walks a copy of the label list, so removing entries from the axis does not disturb
    // it.
    for (const QString& c : ejePorcentaje_->categoriesLabels())
        ejePorcentaje_->remove(c);
    const double paso = (maximo - minimo) / kMarcasPorcentaje;
    // The first category starts slightly below its own label value and so has some width. For 0 to
    // 100 the step is 10 and the start is -0.00001; for an empty range the 1e-9 floor applies.
    ejePorcentaje_->setStartValue(minimo - std::max(1e-9, std::abs(paso) * 1e-6));
    // Bounds of -1 and 101 give a step of 10.2 and labels at -1, 9.2 and so on up to 101.
    for (int32_t i = 0; i <= kMarcasPorcentaje; ++i) {
        const double p = minimo + paso * i;
        // Category labels are rich text: the units' names are shown as they are written.
        ejePorcentaje_->append(etiquetaPorcentaje(p).toHtmlEscaped(), p);
    }
    // Same bounds as the hidden value axis, otherwise the labels would not line up with the
    // curves.
    ejePorcentaje_->setRange(minimo, maximo);
}

namespace {

// The history of the first curve over time.
const TDatoGrafica* primeraHistoria(const std::vector<TLineaGrafica*>& lineas)
{
    for (const TLineaGrafica* l : lineas)
        if (l->getDatoGrafica() && !l->esXY())
            return l->getDatoGrafica();
    return nullptr;
}

// True in the stopped, rewind and forward states as long as a snapshot exists; otherwise the live
// window counts.
bool repitiendo(TEstadoGrafica e, const TDatoGrafica& d) { return e != egPLAY && e != egNONE && d.longitudSTOP() > 0; }

} // namespace

int TGrafica::finVentana() const
{
    const TDatoGrafica* d = primeraHistoria(lineas_);
    if (!d)
        return -1;
    return repitiendo(estado_, *d) ? d->getIndMaximoValSTOP() : d->getIndMaximoVal();
}

int TGrafica::muestrasAtras() const
{
    const TDatoGrafica* d = primeraHistoria(lineas_);
    if (!d)
        return -1;
    // A snapshot of 500 samples whose window ends at index 489 gives 500 - 1 - 489 = 10 samples
    // behind.
    return repitiendo(estado_, *d) ? d->longitudSTOP() - 1 - d->getIndMaximoValSTOP() : 0;
}

void TGrafica::actualizarGrafica_DATA_COM(double maximoL, double minimoL, double maximoR, double minimoR,
                                          bool aumentarRangos)
{
    // In egSTOP and egNONE no curve is rewritten: a stopped graph stands still, and X-Y curves
    // have already received their points through insertarValor.
    for (TLineaGrafica* l : lineas_) {
        switch (estado_) {
        case egPLAY:
            l->actualizarLineaGraficaPLAY();
            break;
        case egREW:
            l->actualizarLineaGraficaREW();
            break;
        case egFF:
            l->actualizarLineaGraficaFF();
            break;
        default:
            break;
        }
    }
    double minIzq = minimoL, maxIzq = maximoL, minDer = minimoR, maxDer = maximoR;
    // The given bounds are the starting point, so the range can grow but not shrink below them.
    // Bounds 0 and 100 with a point at 120 give -1 to 121.
    if (aumentarRangos) {
        for (TLineaGrafica* l : lineas_) {
            const std::vector<double> y = l->valoresY();
            if (l->eje() == TEjeVertical::izquierdo)
                ampliar(y, minIzq, maxIzq);
            else
                ampliar(y, minDer, maxDer);
        }
        if (barras_) {
            std::vector<double> y;
            // Null bars are left out, because the 0 stored for them would pull the range towards
            // 0.
            for (int32_t k = 0; k < barras_->count(); ++k)
                if (!barras_->esNulo(k))
                    y.push_back(barras_->valor(k));
            ampliar(y, minIzq, maxIzq);
        }
        minIzq -= 1;
        maxIzq += 1;
        minDer -= 1;
        maxDer += 1;
    }
    ponerRango(ejeIzq_, minIzq, maxIzq);
    if (hayCurvaDerecha())
        ponerRango(ejeDer_, minDer, maxDer);
    // Reads the range of ejeIzq_, so it must follow the ponerRango call for that axis. The bar
    // labels below depend on the new range in the same way.
    if (ejePorcentaje_)
        reconstruirEtiquetasPorcentaje();
    colocarEtiquetasBarras();
}

// Acts on the state already set. While rewinding, forwarding or in egNONE it leaves the snapshots
// as they are.
void TGrafica::reseteoGrafica()
{
    if (estado_ == egPLAY) {
        for (TLineaGrafica* l : lineas_)
            l->reseteoPLAY();
    } else if (estado_ == egSTOP) {
        for (TLineaGrafica* l : lineas_)
            l->reseteoSTOP();
    }
}

void TGrafica::resizeEvent(QResizeEvent* event)
{
    // The base class resizes the chart first; the labels are placed from the new plot area.
    QChartView::resizeEvent(event);
    colocarEtiquetasBarras();
}

} // namespace korvex::grafica
