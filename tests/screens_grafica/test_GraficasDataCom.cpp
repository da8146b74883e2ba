// Graph pages of runtime steps as the page builder makes them: axes by unit, curves and their colours,
// the legend panels and their places, bars, X-Y pages, the feed and bad input; and the legend panel's
// own rules (the last visible curve, the cut name, "---").
#include "screens/overview/displaylib/grafica/GraficasDataCom.h"
#include "screens_grafica/MedidasGrafica.h"

#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"
#include "screens/overview/displaylib/grafica/Unit_PanelMedidaGrafica.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_AdvListGrid.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>

using namespace korvex;
using namespace korvex::grafica;

namespace {

using test::unidadGrafica;

// Elements go in one at a time, so list positions match the order in the braces. The tests count
// on this when they take element 0 or compare curve i with the i-th measurement.
TListaPtr lista(std::initializer_list<TMedidaDataComPtr> medidas)
{
    auto l = std::make_shared<TLista>();
    for (const auto& m : medidas)
        l->setElemento(m);
    return l;
}

// One built page with all it needs to live. Construction first sorts the measurements' units into
// axes, then builds the chart, panels and grid rows from them; a test then sets values on the
// measurements and calls alimentar() to push them through.
struct Pagina {
    QWidget contenedor;
    TAdvListGrid grid{nullptr};
    TListaPtr medidas;
    std::vector<TUnidadEjePtr> ejes;
    TUnidadEjePtr unidadX;
    TPaginaGrafica pagina;
    std::vector<TPanel_InstrumentosVirtuales*> instrumentos;
    TTipoGraficaMedida tipo;

    // The defaults give an untitled line page with a value grid. With resumen the summary builder
    // is called instead, which takes no grid.
    explicit Pagina(TListaPtr l, TTipoGraficaMedida t = TTipoGraficaMedida::tgmGRAFICALINEAL,
                    const QString& titulo = QString(), bool resumen = false)
        : medidas(std::move(l)), tipo(t)
    {
        // The size must be set before the page is built, because the chart and panel places are
        // worked out from it. The geometry test's numbers start from this 800.
        contenedor.resize(800, 300);
        // Fills ejes and unidadX, which both builders below read, so it has to come first. unidadX
        // stays null unless a measurement is marked for the X axis.
        obtenerUnidadesEje(ejes, unidadX, tipo != TTipoGraficaMedida::tgmNONE, medidas.get());
        if (resumen)
            crearGraficaResumen_DATA_COM(ejes, unidadX, titulo, tipo, &contenedor, 299, pagina, medidas.get());
        else
            crearGrafica_DATA_COM(ejes, unidadX, titulo, tipo, &contenedor, &grid, 299, pagina, medidas.get());
    }
    // The destructor body runs before any member is destroyed, so the page is released while its
    // container and grid still exist.
    ~Pagina() { pagina.liberar(); }
    TGrafica& g() { return *pagina.grafica; }
    // One delivery: the values the measurements hold now go to the curves or bars, the panels and
    // the grid. Call setValor first, as nothing is redrawn by setting a value alone.
    void alimentar() { actualizarMedidasGrafica_DATA_COM(tipo, medidas.get(), unidadX, pagina, &grid, instrumentos); }
    // The index counts curves, not measurements. They match on a plain line page, but an X
    // measurement has a panel and no curve.
    TLineaGrafica* curva(size_t i) { return g().getLineasGraficas().at(i); }
};

} // namespace

TEST(GraficasDataCom, BarAndDegreesOnALinePageGiveTwoAxesLeftWithTheUnitOnceAndRight)
{
    const auto bar = unidadGrafica(1, QStringLiteral("bar"), 1);
    const auto grados = unidadGrafica(2, QString::fromUtf8("°C"), 2);
    // Graph order, not arrival, puts bar first.
    Pagina p(lista({test::medidaGrafica("COOLANT", grados, 4, -40, 120), test::medidaGrafica("BOOST", bar, 4, 0, 3),
                    test::medidaGrafica("RAIL", bar, 4, -1, 2)}));
    ASSERT_EQ(p.ejes.size(), 2u);
    EXPECT_EQ(p.ejes[0]->Unidad->getId(), 1);
    // Both bar measurements share one axis, which spans their joint range: BOOST 0..3 and RAIL
    // -1..2 give -1..3.
    EXPECT_DOUBLE_EQ(p.ejes[0]->Min, -1);
    EXPECT_DOUBLE_EQ(p.ejes[0]->Max, 3);
    // With two units the first in order goes left and the last goes right. Curve 0 is COOLANT in
    // °C, hence right.
    EXPECT_EQ(p.curva(0)->eje(), TEjeVertical::derecho);
    EXPECT_EQ(p.curva(1)->eje(), TEjeVertical::izquierdo);
    EXPECT_EQ(p.curva(2)->eje(), TEjeVertical::izquierdo);
    EXPECT_EQ(p.g().ejeIzquierdo()->labelFormat(), QStringLiteral("%g bar"));
    EXPECT_EQ(p.g().ejeDerecho()->labelFormat(), QString::fromUtf8("%g °C"));
    // Percentage ranges are needed only when several units share the left axis; here bar has it
    // alone.
    EXPECT_TRUE(p.g().rangosPorcentajesLeft().empty());
}

TEST(GraficasDataCom, ThreeUnitsPutTheHighestOrderRightAndTheOthersLeftInPercent)
{
    // EGT arrives in the middle, but order 9 is the highest of the three, so it alone gets the
    // right axis with its real values.
    Pagina p(lista({test::medidaGrafica("BOOST", unidadGrafica(1, "bar", 1), 4, -10, 10),
                    test::medidaGrafica("EGT", unidadGrafica(3, "K", 9), 4, 0, 1000),
                    test::medidaGrafica("COOLANT", unidadGrafica(2, QString::fromUtf8("°C"), 2), 4, 0, 200)}));
    ASSERT_EQ(p.ejes.size(), 3u);
    EXPECT_EQ(p.curva(0)->eje(), TEjeVertical::izquierdo);
    EXPECT_EQ(p.curva(1)->eje(), TEjeVertical::derecho);
    EXPECT_EQ(p.curva(2)->eje(), TEjeVertical::izquierdo);
    // bar and °C share the left axis, so each keeps its own range for turning values into
    // percentages.
    ASSERT_EQ(p.g().rangosPorcentajesLeft().size(), 2u);
    // Halfway up the axis means a different value for each unit: the middle of -10..10 bar is 0
    // and the middle of 0..200 °C is 100.
    EXPECT_EQ(p.g().etiquetaPorcentaje(50), QString::fromUtf8("0 bar / 100 °C"));
    EXPECT_FALSE(p.g().ejeIzquierdo()->labelFormat().contains(QStringLiteral("bar"))) << "percentage curves pass no unit";
    EXPECT_EQ(p.g().ejeDerecho()->labelFormat(), QStringLiteral("%g K"));
    // 5 bar lies 15 above the minimum of a range 20 wide, so the curve must hold 15 / 20 = 75 %
    // and not the raw 5.
    std::dynamic_pointer_cast<TMedidaDataCom>(p.medidas->getElemento(0))->setValor(QStringLiteral("5"));
    p.alimentar();
    // The arguments are the left maximum and minimum, then the right ones. The left pair is 100
    // and 0 because that axis now runs in percent.
    p.g().actualizarGrafica_DATA_COM(100, 0, 1000, 0, false);
    EXPECT_DOUBLE_EQ(p.curva(0)->valoresY().back(), 75.0);
    EXPECT_DOUBLE_EQ(p.g().ejeIzquierdo()->max(), 100.0);
    // Category 5 carries the same text as the 50 % label, which fits one category for every 10 %
    // starting at 0.
    EXPECT_EQ(p.g().ejePorcentajes()->categoriesLabels().at(5), QString::fromUtf8("0 bar / 100 °C"));
}

TEST(GraficasDataCom, AnXMeasurementGivesAnXYPageWithoutScrollingKeepingTheNewest2000Points)
{
    const auto rpm = unidadGrafica(5, "rpm", 1);
    // The last argument marks this measurement as the X axis; the others default to being curves.
    auto x = test::medidaGrafica("ENGINE SPEED", rpm, 4, 600, 2400, QStringLiteral("X"));
    auto y = test::medidaGrafica("BOOST", unidadGrafica(1, "bar", 2), 4, 0, 3);
    Pagina p(lista({x, y}));
    ASSERT_NE(p.unidadX, nullptr);
    // rpm is kept out of the vertical axes and handed over as unidadX, leaving only bar.
    EXPECT_EQ(p.ejes.size(), 1u);
    EXPECT_EQ(p.g().getEstado(), egNONE);
    // The X axis is one wider than the measurement's range at each end: 600..2400 becomes
    // 599..2401.
    EXPECT_DOUBLE_EQ(p.g().ejeInferior()->min(), 599);
    EXPECT_DOUBLE_EQ(p.g().ejeInferior()->max(), 2401);
    EXPECT_TRUE(p.g().ejeInferior()->labelsVisible());
    EXPECT_EQ(p.g().ejeInferior()->labelFormat(), QStringLiteral("%g rpm"));
    ASSERT_EQ(p.g().getLineasGraficas().size(), 1u) << "the X measurement has a panel, no curve";
    ASSERT_EQ(p.pagina.paneles.size(), 2u);
    EXPECT_EQ(p.pagina.paneles[1]->getSerie(), nullptr);
    EXPECT_EQ(p.curva(0)->serie()->count(), 0);
    // 3000 deliveries are 1000 more than a curve keeps, so the oldest points have to be dropped.
    // Both values are set before each delivery, because one delivery makes one point from the
    // pair.
    for (int i = 0; i < 3000; ++i) {
        x->setValor(QString::number(600 + i % 1800));
        y->setValor(QString::number(i % 3));
        p.alimentar();
    }
    EXPECT_EQ(p.curva(0)->serie()->count(), 2000);
    // The newest point is the last one. For i = 2999 it is x = 600 + 1199 = 1799 and y = 2, which
    // shows that points are dropped from the front.
    EXPECT_EQ(p.curva(0)->serie()->at(1999), QPointF(600 + 2999 % 1800, 2999 % 3));
}

TEST(GraficasDataCom, ColoursRunThroughTheTableLimitsAreBlackDottedAndUseAnIndex)
{
    const auto bar = unidadGrafica(1, "bar", 1);
    auto limite = test::medidaGrafica("LIMIT", bar, 4, 0, 3);
    // The limit mark must be set before the page is built, since the curve already has its pen
    // when the constructor returns.
    limite->setEsLimite(true);
    auto l = lista({test::medidaGrafica("A", bar, 4, 0, 3), limite});
    for (int i = 0; i < 6; ++i)
        l->setElemento(test::medidaGrafica(QStringLiteral("C%1").arg(i), bar, 4, 0, 3));
    Pagina p(l);
    ASSERT_EQ(p.g().getLineasGraficas().size(), 8u);
    // The limit at index 1 is black but still uses up that index, so C0 takes the third colour,
    // green, and not the second. The table has six entries; indexes 6 and 7 fall back to black.
    const QColor esperados[] = {QColor(0, 0, 255), Qt::black, QColor(0, 255, 0), QColor(128, 0, 128),
                                QColor(255, 128, 0), QColor(128, 64, 0), Qt::black, Qt::black};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(p.curva(i)->serie()->pen().color(), esperados[i]) << i;
    EXPECT_EQ(p.curva(1)->serie()->pen().style(), Qt::DotLine);
    EXPECT_EQ(p.curva(6)->serie()->pen().style(), Qt::SolidLine) << "the seventh curve is black and solid";
    EXPECT_EQ(colorLineaGrafica(1), 0x0000FF);
    EXPECT_EQ(colorBarraGrafica(1), 0x359CF3);
    // An index outside the table gives 0, black, and not an error: 6 here for the bars and -1
    // below for the curves.
    EXPECT_EQ(colorBarraGrafica(6), 0);
    EXPECT_EQ(colorLineaGrafica(-1), 0);
}

TEST(GraficasDataCom, LegendPanelsStandRightOfTheChartByAspect)
{
    const auto bar = unidadGrafica(1, "bar", 1);
    {
        Pagina p(lista({test::medidaGrafica("A", bar, 4, 0, 3), test::medidaGrafica("B", bar, 4, 0, 3)}));
        // 800 less 49 for the playback buttons; the chart takes 75 %.
        EXPECT_EQ(p.g().geometry(), QRect(0, 1, 562, 298));
        EXPECT_EQ(p.pagina.paneles[0]->getAspecto(), 1);
        // 800 - 49 = 751 and 75 % of it is 563, where the panels begin; they get the remaining 751
        // - 563 = 188. The second panel starts at 44 although the first ends at 45, so their edges
        // overlap by one pixel.
        EXPECT_EQ(p.pagina.paneles[0]->geometry(), QRect(563, 1, 188, 44));
        EXPECT_EQ(p.pagina.paneles[1]->geometry(), QRect(563, 44, 188, 44));
    }
    {
        Pagina p(lista({test::medidaGrafica("A", bar, 5, 0, 3), test::medidaGrafica("B", bar, 5, 0, 3)}), TTipoGraficaMedida::tgmGRAFICABARRAS);
        EXPECT_EQ(p.pagina.paneles[0]->getAspecto(), 2);
        // A bar page keeps no room for playback buttons, so the split is 75 % of the full 800,
        // which is 600. These panels are 22 high and do not overlap: 31 + 22 = 53.
        EXPECT_EQ(p.pagina.paneles[0]->geometry(), QRect(600, 31, 188, 22));
        EXPECT_EQ(p.pagina.paneles[1]->geometry(), QRect(600, 53, 188, 22));
        // The upper panel leaves out its bottom border because the next panel's top border draws
        // that line; only the last panel has all four.
        EXPECT_EQ(p.pagina.paneles[0]->Borders(), boLeft | boTop | boRight);
        EXPECT_EQ(p.pagina.paneles[1]->Borders(), kTodosLosBordes);
    }
    {
        Pagina p(lista({test::medidaGrafica("A", bar, 4, 0, 3), test::medidaGrafica("B", bar, 4, 0, 3)}), TTipoGraficaMedida::tgmGRAFICALINEAL,
                 QStringLiteral("Boost curve"), true);
        EXPECT_EQ(p.pagina.paneles[0]->getAspecto(), 3);
        ASSERT_NE(p.pagina.titulo, nullptr);
        EXPECT_EQ(p.pagina.titulo->geometry(), QRect(0, 0, 800, 27));
        // The title takes the top 27 pixels and the panels start 12 below it. Each is 24 high but
        // the step is 23, so neighbours share one pixel line.
        EXPECT_EQ(p.pagina.paneles[0]->geometry(), QRect(563, 27 + 12, 176, 24));
        EXPECT_EQ(p.pagina.paneles[1]->geometry(), QRect(563, 27 + 12 + 23, 176, 24));
    }
}

TEST(GraficasDataCom, BarsTakeTheirValuesAndAnUnreadableOneIsNullWithItsPanelNumbered)
{
    const auto bar = unidadGrafica(1, "bar", 1);
    auto a = test::medidaGrafica("BOOST", bar, 5, 0, 3);
    auto b = test::medidaGrafica("RAIL", bar, 5, 0, 3);
    auto otra = test::medidaGrafica("SPEED", unidadGrafica(4, "km/h", 3), 1, 0, 100);
    // SPEED stands between the two bars on purpose: bar indexes and panel numbers must count only
    // the graphed measurements, so RAIL is bar 1 although it is element 2.
    Pagina p(lista({a, otra, b}), TTipoGraficaMedida::tgmGRAFICABARRAS);
    TLineaGraficaBarra* barras = p.g().barras();
    ASSERT_NE(barras, nullptr);
    EXPECT_EQ(barras->count(), 2);
    EXPECT_EQ(p.grid.countObjetos(), 1) << "the measurement that is not graphed is a grid row";
    a->setValor(QStringLiteral("1.5"));
    b->setValor(QStringLiteral("---"));
    otra->setValor(QStringLiteral("88"));
    p.alimentar();
    EXPECT_DOUBLE_EQ(barras->valor(0), 1.5);
    // "---" is not a number. The bar becomes null instead of 0, and its label is empty and hidden,
    // so no false reading is shown.
    EXPECT_TRUE(barras->esNulo(1));
    EXPECT_EQ(p.g().etiquetaBarra(0), QStringLiteral("1.5 bar"));
    EXPECT_EQ(p.g().etiquetaBarra(1), QString());
    EXPECT_EQ(p.g().etiquetasBarras().at(0)->text(), QStringLiteral("1.5 bar"));
    EXPECT_FALSE(p.g().etiquetasBarras().at(1)->isVisible()) << "the feed writes the labels";
    // The number in front of the name follows the bar's position, not the list's, so RAIL is 2 and
    // not 3.
    EXPECT_EQ(p.pagina.paneles[0]->getNombre(), QStringLiteral("1. BOOST"));
    EXPECT_EQ(p.pagina.paneles[1]->getNombre(), QStringLiteral("2. RAIL"));
    // Rows before FixedRows() are headings, so this is the first row of data. Column 0 holds the
    // name and column 2 the value with its unit.
    EXPECT_EQ(p.grid.getObjeto(p.grid.FixedRows())->getValor(0), QStringLiteral("SPEED"));
    EXPECT_EQ(p.grid.getObjeto(p.grid.FixedRows())->getValor(2), QStringLiteral("88 km/h"));
}

TEST(GraficasDataCom, ABarMeasurementOnALinePageIsDrawnAsACurve)
{
    const auto bar = unidadGrafica(1, "bar", 1);
    // B asks for a bar (5), but the page kind decides how it is drawn. On a line page it gets a
    // curve and the line panel's aspect, and no bar set is made.
    Pagina p(lista({test::medidaGrafica("A", bar, 4, 0, 3), test::medidaGrafica("B", bar, 5, 0, 3)}));
    EXPECT_EQ(p.g().getLineasGraficas().size(), 2u);
    EXPECT_EQ(p.g().barras(), nullptr);
    EXPECT_EQ(p.pagina.paneles[1]->getAspecto(), 1);
}

TEST(GraficasDataCom, TheLastVisibleCurveCannotBeHiddenByItsPanel)
{
    const auto bar = unidadGrafica(1, "bar", 1);
    Pagina p(lista({test::medidaGrafica("A", bar, 4, 0, 3), test::medidaGrafica("B", bar, 4, 0, 3)}));
    TPanel_MedidaGrafica* a = p.pagina.paneles[0];
    TPanel_MedidaGrafica* b = p.pagina.paneles[1];
    ASSERT_NE(a->botonCheck(), nullptr);
    p.contenedor.show();
    QTest::mouseClick(a->botonCheck(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(p.curva(0)->serie()->isVisible());
    // A was hidden by the click, so B is now the only curve showing and the toggle is refused.
    b->conmutarSerie();
    EXPECT_TRUE(p.curva(1)->serie()->isVisible()) << "the last visible curve stays";
    // A click on the name toggles too.
    QTest::mouseClick(a->labelNombreValor(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(p.curva(0)->serie()->isVisible());
    // The same call now works because A is visible again; the refusal depends on the current state
    // and locks nothing.
    b->conmutarSerie();
    EXPECT_FALSE(p.curva(1)->serie()->isVisible());
}

TEST(GraficasDataCom, PanelNamesAreCutWithTheFullNameAsHintAndDashesShowWithoutUnit)
{
    // The unit holds both markup and a percent sign, so one string tests the plain-text panel and
    // the axis format, where each needs its own escaping.
    const auto bar = unidadGrafica(1, QStringLiteral("<b>%</b>"), 1);
    const QString largo = QString(200, QLatin1Char('W'));
    auto m = test::medidaGrafica(largo, bar, 4, 0, 3);
    auto corto = test::medidaGrafica("AB", bar, 4, 0, 3);
    Pagina p(lista({m, corto}));
    TPanel_MedidaGrafica* panel = p.pagina.paneles[0];
    EXPECT_TRUE(panel->getNombre().endsWith(QStringLiteral("...")));
    EXPECT_LT(panel->getNombre().size(), 200);
    EXPECT_EQ(panel->toolTip(), largo);
    EXPECT_EQ(p.pagina.paneles[1]->toolTip(), QString());
    // An empty name does not wipe the panel: it keeps the full original text, not the cut one.
    panel->actualizarNombre(QString());
    EXPECT_EQ(panel->textoOriginal(), largo);
    m->setValor(QStringLiteral("---"));
    corto->setValor(QStringLiteral("2.5"));
    p.alimentar();
    // A value of dashes is shown alone; adding the unit would make it look like a reading.
    EXPECT_EQ(panel->getValor(), QStringLiteral("---"));
    EXPECT_EQ(p.pagina.paneles[1]->getValor(), QStringLiteral("2.5 <b>%</b>"));
    EXPECT_EQ(panel->labelNombreValor()->textFormat(), Qt::PlainText);
    // The axis format is in printf style, so a literal percent sign must be doubled. Qt Charts
    // draws axis labels as rich text, so the angle brackets are escaped too.
    EXPECT_EQ(p.g().ejeIzquierdo()->labelFormat(), QStringLiteral("%g &lt;b&gt;%%&lt;/b&gt;"));
}

TEST(GraficasDataCom, NonNumbersRepeatTheLastSampleAndTheAxesStayFinite)
{
    const auto bar = unidadGrafica(1, "bar", 1);
    auto m = test::medidaGrafica("A", bar, 4, 0, 3);
    Pagina p(lista({m}));
    // Only "2" is a usable number. "nan" does parse but is not finite, "1e400" overflows a double,
    // and the last two do not parse; each must repeat the 2 before it.
    for (const char* v : {"2", "nan", "1e400", "", "abc"}) {
        m->setValor(QString::fromLatin1(v));
        p.alimentar();
        p.g().actualizarGrafica_DATA_COM(p.ejes[0]->Max, p.ejes[0]->Min, 0, 0, false);
    }
    const std::vector<double> y = p.curva(0)->valoresY();
    // Only the last five samples are compared, one per delivery, so the check does not depend on
    // how much history stands before them.
    EXPECT_EQ(std::vector<double>(y.end() - 5, y.end()), std::vector<double>(5, 2.0));
    EXPECT_TRUE(std::isfinite(p.g().ejeIzquierdo()->min()));
    EXPECT_TRUE(std::isfinite(p.g().ejeIzquierdo()->max()));
}

TEST(GraficasDataCom, TheFirstGraphKindMeasurementChoosesThePageKind)
{
    const auto bar = unidadGrafica(1, "bar", 1);
    // A is no graph kind and is passed over, then B's 6 settles the page as instruments; C and D
    // come too late to matter.
    EXPECT_EQ(tipoGraficaMedidas(lista({test::medidaGrafica("A", bar, 1, 0, 1), test::medidaGrafica("B", bar, 6, 0, 1), test::medidaGrafica("C", bar, 4, 0, 1),
                                        test::medidaGrafica("D", bar, 5, 0, 1)})
                                     .get()),
              TTipoGraficaMedida::tgmINSTRUMENTOS);
    EXPECT_EQ(tipoGraficaMedidas(lista({test::medidaGrafica("A", bar, 5, 0, 1), test::medidaGrafica("C", bar, 4, 0, 1)}).get()),
              TTipoGraficaMedida::tgmGRAFICABARRAS);
    EXPECT_EQ(tipoGraficaMedidas(lista({test::medidaGrafica("A", bar, 1, 0, 1)}).get()), TTipoGraficaMedida::tgmNONE);
    // A null list is allowed and means no graph page, the same answer as a list without graph
    // kinds.
    EXPECT_EQ(tipoGraficaMedidas(nullptr), TTipoGraficaMedida::tgmNONE);
}

TEST(GraficasDataCom, AnInstrumentsPageHasOneInstrumentPerRepresentationSixAndRowsForTheRest)
{
    const auto bar = unidadGrafica(1, "bar", 1);
    auto a = test::medidaGrafica("A", bar, 6, 0, 3);
    a->setRepresentacionIVirtualPaso(2);
    auto b = test::medidaGrafica("B", bar, 1, 0, 3);
    auto l = lista({a, b});
    QWidget contenedor;
    contenedor.resize(780, 400);
    TAdvListGrid grid(nullptr);
    std::vector<TPanel_InstrumentosVirtuales*> iv;
    crearInstrumentosVirtuales_DATA_COM(l.get(), &grid, &contenedor, iv);
    ASSERT_EQ(iv.size(), 1u);
    // The instrument takes a third of the width less 5 and half of the height less 11, so 780 x
    // 400 gives 255 x 189.
    EXPECT_EQ(iv[0]->size(), QSize(780 / 3 - 5, 400 / 2 - 11));
    EXPECT_EQ(grid.countObjetos(), 1);
    EXPECT_EQ(grid.getObjeto(grid.FixedRows())->getValor(1), QStringLiteral("0"));
    // The instruments came back as raw pointers and are deleted here. A QObject takes itself off
    // its parent when deleted, so the container cannot delete it again later.
    for (auto* i : iv)
        delete i;
}
