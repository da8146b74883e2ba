// The live graph on Qt Charts: curves reading their histories' windows, the axis ranges, the percentage
// labels of the left axis, the pens, the play state, X-Y points and bars.
#include "screens/overview/displaylib/grafica/Grafica.h"

#include "screens_grafica/MedidasGrafica.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>

using namespace korvex;
using namespace korvex::grafica;

namespace {

void muestra(TDatoGrafica& d, double v) { d.insertarNuevoValor(QString::number(v), QLatin1Char('.')); }

// A page with one line graph. The curves get plain pointers to their histories, so datos keeps
// these alive; holding them by unique_ptr means their addresses do not change when the vector
// grows.
struct Lineal {
    QWidget pagina;
    TGrafica* g;
    std::vector<std::unique_ptr<TDatoGrafica>> datos;
    Lineal()
    {
        pagina.resize(700, 300);
        g = new TGrafica(&pagina, tgLINEAL);
        g->establecerCaracteristicas();
        g->establecerDimensiones(500, 280, 0, 0);
    }
    // Adds a curve over the given history, or over a new one with a window of 20 whose id is the
    // number of histories so far. It returns the curve, so that a test can look at its series.
    TLineaGrafica* curva(TEjeVertical eje = TEjeVertical::izquierdo, Qt::PenStyle estilo = Qt::SolidLine,
                         std::unique_ptr<TDatoGrafica> d = nullptr, const QString& unidad = QString())
    {
        datos.push_back(d ? std::move(d) : std::make_unique<TDatoGrafica>(int32_t(datos.size()), 20));
        return g->insertarNuevaLinea(datos.back().get(), 0xFF0000, estilo, nullptr, QStringLiteral("C"), unidad, eje);
    }
};

} // namespace

// The first four arguments of the update are maximum and minimum of the left axis, then of the
// right; the last one asks for widening by one. The samples run from -4 to 12 and exceed the
// bounds 2 to 8, so the left axis becomes -5 to 13.
TEST(Grafica, FiveLeftCurvesWidenTheLeftRangeByOneAndNoRightCurveLeavesTheRightAxis)
{
    Lineal l;
    for (int i = 0; i < 5; ++i)
        l.curva();
    const double muestras[5][3] = {{1, 2, 3}, {-4, 0, 2}, {10, 11, 12}, {5, 5, 5}, {0, 7, 3}};
    for (int i = 0; i < 5; ++i)
        for (double v : muestras[i])
            muestra(*l.datos[size_t(i)], v);
    // The update also passes 50 and 40 for the right axis, but with no curve on that side they
    // must not be applied, hence the comparison with the earlier range.
    const double derAntes[2] = {l.g->ejeDerecho()->min(), l.g->ejeDerecho()->max()};
    l.g->actualizarGrafica_DATA_COM(8, 2, 50, 40, true);
    EXPECT_DOUBLE_EQ(l.g->ejeIzquierdo()->min(), -5.0);
    EXPECT_DOUBLE_EQ(l.g->ejeIzquierdo()->max(), 13.0);
    EXPECT_EQ(l.g->ejeDerecho()->min(), derAntes[0]);
    EXPECT_EQ(l.g->ejeDerecho()->max(), derAntes[1]);
    EXPECT_FALSE(l.g->ejeDerecho()->isVisible());
    // The given bounds count too; without widening the axis takes them exactly.
    l.g->actualizarGrafica_DATA_COM(100, -50, 0, 0, true);
    EXPECT_DOUBLE_EQ(l.g->ejeIzquierdo()->min(), -51.0);
    EXPECT_DOUBLE_EQ(l.g->ejeIzquierdo()->max(), 101.0);
    // The curves still hold -4 and 12, but without widening they are not taken into account.
    l.g->actualizarGrafica_DATA_COM(9, 1, 0, 0, false);
    EXPECT_DOUBLE_EQ(l.g->ejeIzquierdo()->min(), 1.0);
    EXPECT_DOUBLE_EQ(l.g->ejeIzquierdo()->max(), 9.0);
}

TEST(Grafica, ARightCurveSetsTheRightAxisAndNonFiniteBoundsAreRefused)
{
    Lineal l;
    l.curva();
    l.curva(TEjeVertical::derecho);
    muestra(*l.datos[1], 300);
    // The right window holds 19 zeros and the sample 300. Zero lies below the given minimum of
    // 100, so the range 0 to 300 widens to -1 to 301.
    l.g->actualizarGrafica_DATA_COM(10, 0, 200, 100, true);
    EXPECT_TRUE(l.g->ejeDerecho()->isVisible());
    EXPECT_DOUBLE_EQ(l.g->ejeDerecho()->min(), -1.0) << "the curve's zeros count";
    EXPECT_DOUBLE_EQ(l.g->ejeDerecho()->max(), 301.0);
    // A NaN maximum on the left and an infinite one on the right must not reach the axes.
    l.g->actualizarGrafica_DATA_COM(std::nan(""), 0, INFINITY, 0, false);
    EXPECT_TRUE(std::isfinite(l.g->ejeIzquierdo()->max()));
    EXPECT_TRUE(std::isfinite(l.g->ejeDerecho()->max()));
}

// Curves measured in percent share the left axis, so each label translates its percentage back
// into the real value of every distinct range. The first two curves have range id 1 and count
// once. At 50 the range -10 to 10 gives 0 bar and 0 to 200 gives 100 °C.
TEST(Grafica, PercentRangesOfOneIdAddOneEntryAndTheLabelsShowEachRealValue)
{
    Lineal l;
    l.curva(TEjeVertical::izquierdo, Qt::SolidLine, std::make_unique<TDatoGrafica>(0, 20, true, 1, -10, 10, QStringLiteral("bar")));
    l.curva(TEjeVertical::izquierdo, Qt::SolidLine, std::make_unique<TDatoGrafica>(1, 20, true, 1, -10, 10, QStringLiteral("bar")));
    l.curva(TEjeVertical::izquierdo, Qt::SolidLine,
            std::make_unique<TDatoGrafica>(2, 20, true, 2, 0, 200, QString::fromUtf8("°C")));
    ASSERT_EQ(l.g->rangosPorcentajesLeft().size(), 2u);
    EXPECT_EQ(l.g->etiquetaPorcentaje(50), QString::fromUtf8("0 bar / 100 °C"));
    EXPECT_EQ(l.g->etiquetaPorcentaje(0), QString::fromUtf8("-10 bar / 0 °C"));
    // The percentage axis is checked after an update. It takes the place of the plain left axis,
    // which is then hidden.
    l.g->actualizarGrafica_DATA_COM(100, 0, 0, 0, false);
    ASSERT_NE(l.g->ejePorcentajes(), nullptr);
    EXPECT_FALSE(l.g->ejeIzquierdo()->isVisible());
    const QStringList etiquetas = l.g->ejePorcentajes()->categoriesLabels();
    // One label for every ten percent from 0 to 100 makes 11, so index 5 is the one for 50.
    ASSERT_EQ(etiquetas.size(), 11);
    EXPECT_EQ(etiquetas.at(5), QString::fromUtf8("0 bar / 100 °C"));
    EXPECT_DOUBLE_EQ(l.g->ejePorcentajes()->endValue(etiquetas.at(5)), 50.0);
    EXPECT_DOUBLE_EQ(l.g->ejePorcentajes()->max(), 100.0);
}

// The unit becomes part of a printf-style label format, so a percent sign has to be doubled or it
// would start a conversion. Angle brackets are escaped so that they are not taken for rich text.
TEST(Grafica, UnitNamesStayLiteralInTheAxisFormats)
{
    EXPECT_EQ(formatoConUnidad(QStringLiteral("%g"), QStringLiteral("%")), QStringLiteral("%g %%"));
    EXPECT_EQ(formatoConUnidad(QStringLiteral("%g"), QStringLiteral("<V>")), QStringLiteral("%g &lt;V&gt;"));
    Lineal l;
    l.curva(TEjeVertical::izquierdo, Qt::SolidLine, nullptr, QStringLiteral("bar"));
    l.curva(TEjeVertical::izquierdo, Qt::SolidLine, nullptr, QStringLiteral("%"));
    // The units of the curves on one axis are joined in the order the curves were added.
    EXPECT_EQ(l.g->ejeIzquierdo()->labelFormat(), QStringLiteral("%g bar %%"));
    l.curva(TEjeVertical::izquierdo, Qt::SolidLine,
            std::make_unique<TDatoGrafica>(9, 20, true, 7, 0, 100, QStringLiteral("<%>")));
    // The percentage label is a finished text and not a format, so the unit appears there
    // unescaped.
    EXPECT_EQ(l.g->etiquetaPorcentaje(10), QStringLiteral("10 <%>"));
}

// Dotted and dashed curves share the thinner pen. The flat cap matters at that width: a square cap
// would lengthen every dot and eat into the gaps.
TEST(Grafica, DottedCurvesAreTwoPixelsWideAndSolidOnesThree)
{
    Lineal l;
    const QPen punteada = l.curva(TEjeVertical::izquierdo, Qt::DotLine)->serie()->pen();
    const QPen trazos = l.curva(TEjeVertical::izquierdo, Qt::DashLine)->serie()->pen();
    const QPen solida = l.curva()->serie()->pen();
    EXPECT_EQ(punteada.width(), 2);
    EXPECT_EQ(punteada.style(), Qt::DotLine);
    EXPECT_EQ(punteada.capStyle(), Qt::FlatCap);
    EXPECT_EQ(trazos.width(), 2);
    EXPECT_EQ(solida.width(), 3);
    EXPECT_EQ(solida.style(), Qt::SolidLine);
    // The colour number has blue in its highest byte, the reverse of the usual RGB notation.
    EXPECT_EQ(solida.color(), QColor(0, 0, 255)) << "$FF0000 is blue";
}

// setEstado selects the mode, reseteoGrafica is called after switching to stop and to play, and
// actualizarGrafica then moves the window. While stopped, rewinding or forwarding, the curve reads
// the history's snapshot; while playing, the live window.
TEST(Grafica, TheCurvesFollowTheWindowFreezeOnStopReplayAndJumpToTheNewestOnPlay)
{
    Lineal l;
    TLineaGrafica* c = l.curva();
    TDatoGrafica& d = *l.datos[0];
    EXPECT_EQ(c->serie()->count(), 20);
    EXPECT_EQ(l.g->getEstado(), egPLAY);
    for (int k = 1; k <= 30; ++k) {
        muestra(d, k);
        l.g->actualizarGrafica_DATA_COM(1, 0, 1, 0, true);
    }
    EXPECT_EQ(c->valoresY(), test::ventanaHistoria(d));
    EXPECT_EQ(c->valoresY().back(), 30.0);
    // From here the curve stays at sample 30, while samples 31 to 40 go on entering the live
    // history.
    l.g->setEstado(egSTOP);
    l.g->reseteoGrafica();
    for (int k = 31; k <= 40; ++k) {
        muestra(d, k);
        l.g->actualizarGrafica_DATA_COM(1, 0, 1, 0, true);
    }
    EXPECT_EQ(c->valoresY().back(), 30.0) << "stopped: frozen while samples arrive";
    // The window the chart shows, as its properties tell it: 20 zeros and 30 samples, the newest at 49.
    EXPECT_EQ(l.g->property("finVentana").toInt(), 49);
    EXPECT_EQ(l.g->property("muestrasAtras").toInt(), 0);
    l.g->setEstado(egREW);
    // One update in this state makes one step of 5: the window end goes from 49 to 44 and the
    // newest value shown from 30 to 25.
    l.g->actualizarGrafica_DATA_COM(1, 0, 1, 0, true);
    EXPECT_EQ(c->valoresY().back(), 25.0);
    EXPECT_EQ(l.g->property("finVentana").toInt(), 44);
    EXPECT_EQ(l.g->property("muestrasAtras").toInt(), 5);
    l.g->setEstado(egFF);
    // Forwarding ends at 30, the end of the snapshot, and not at the live sample 40.
    l.g->actualizarGrafica_DATA_COM(1, 0, 1, 0, true);
    EXPECT_EQ(c->valoresY().back(), 30.0);
    l.g->setEstado(egPLAY);
    // Returning to play discards the snapshot, and the next update jumps to the newest sample at
    // index 19 + 40 = 59.
    l.g->reseteoGrafica();
    EXPECT_EQ(d.longitudSTOP(), 0);
    l.g->actualizarGrafica_DATA_COM(1, 0, 1, 0, true);
    EXPECT_EQ(c->valoresY().back(), 40.0);
    EXPECT_EQ(l.g->property("finVentana").toInt(), 59);
    EXPECT_EQ(l.g->property("muestrasAtras").toInt(), 0);
    EXPECT_EQ(c->serie()->count(), 20) << "the series never grows";
}

// With the state egNONE the curve is not tied to a window: it starts empty and grows with each
// point inserted. A point is dropped as a whole if either coordinate is unreadable or overflows,
// so one of the first three remains.
TEST(Grafica, AnXYCurveAppendsReadablePointsAndKeepsTheNewest2000)
{
    QWidget pagina;
    auto* g = new TGrafica(&pagina, tgLINEAL);
    g->setEstado(egNONE);
    TDatoGrafica d(0, 1);
    TLineaGrafica* c = g->insertarNuevaLinea(&d, 0, Qt::SolidLine, nullptr, QStringLiteral("P"), QString(),
                                             TEjeVertical::izquierdo);
    EXPECT_EQ(c->serie()->count(), 0);
    c->insertarValor(QStringLiteral("1.5"), QStringLiteral("<2"), QLatin1Char('.'));
    c->insertarValor(QStringLiteral("x"), QStringLiteral("2"), QLatin1Char('.'));
    c->insertarValor(QStringLiteral("2"), QStringLiteral("1e400"), QLatin1Char('.'));
    ASSERT_EQ(c->serie()->count(), 1);
    EXPECT_EQ(c->serie()->at(0), QPointF(1.5, 2));
    // With the point already there this makes 3001, so the oldest 1001 go: that first point and
    // those for i from 0 to 999. The series then begins at i = 1000.
    for (int i = 0; i < 3000; ++i)
        c->insertarValor(QString::number(i), QString::number(i * 2), QLatin1Char('.'));
    EXPECT_EQ(c->serie()->count(), kMaximoPuntosXY);
    EXPECT_EQ(c->serie()->at(0), QPointF(1000, 2000));
    EXPECT_EQ(c->serie()->at(kMaximoPuntosXY - 1), QPointF(2999, 5998));
}

TEST(Grafica, ANullBarHasNeitherBarNorLabel)
{
    QWidget pagina;
    pagina.resize(600, 300);
    auto* g = new TGrafica(&pagina, tgBARRAS);
    g->establecerCaracteristicas();
    g->establecerDimensiones(400, 280, 0, 0);
    EXPECT_EQ(g->getEstado(), egNONE);
    auto* b = new TLineaGraficaBarra(0xFF0000);
    b->setUnidad(QStringLiteral("bar"));
    // The label is built from the value and the unit, so the text given here does not appear.
    b->AnadirValor(1, 2.5, QStringLiteral("ignored"));
    b->AnadirValor(2, 4, QString());
    g->insertarBarras(b);
    // Bars are addressed from 0 here, so index 1 is the second bar, the one with value 4.
    b->setNulo(1, true);
    g->actualizarGrafica_DATA_COM(0, 0, 0, 0, true);
    EXPECT_EQ(g->etiquetaBarra(0), QStringLiteral("2.5 bar"));
    EXPECT_EQ(g->etiquetaBarra(1), QString());
    EXPECT_EQ(b->conjunto()->at(1), 0.0);
    // The remaining bar of 2.5 widened by one gives 3.5; counting the null bar would have given 5.
    EXPECT_DOUBLE_EQ(g->ejeIzquierdo()->max(), 3.5) << "a null bar takes no part in the range";
    // Setting a value also lifts the null mark, and the label comes back.
    b->setValor(1, 6);
    EXPECT_FALSE(b->esNulo(1));
    EXPECT_EQ(g->etiquetaBarra(1), QStringLiteral("6 bar"));
}
