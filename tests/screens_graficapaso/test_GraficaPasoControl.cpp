// The step graph page on the control as a host starts it: the demo installation, CONSULTARVALORES
// showing a runtime step, the bar's instruments button pressed as the mechanic presses it, the step's
// deliveries feeding the page, the playback buttons clicked, and the button pressed again to leave. A
// picture of each page kind goes to build/screens/.
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"
#include "screens_grafica/MedidasGrafica.h"
#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"
#include "screens/overview/displaylib/grafica/Unit_PanelMedidaGrafica.h"

#include "mainwindow/bar/Botonera.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "host/Unit_AXKorvex_Truck.h"

#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;
using namespace korvex::grafica;
using Unit_ImageButton::TImageButton;

namespace {

using test::unidadGrafica;

// Everything is driven through one live control: SetUp starts it and fetches the main window and
// the CONSULTARVALORES frame, mostrarPaso installs a step, boton enters or leaves its graph page,
// and entregar feeds that page. v and cv are plain pointers that own nothing, so they are of use
// only while control is alive.
class GraficaPasoControl : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp and makes the framework skip the test body, so tests may use
    // v and cv without checking them. TearDown still runs in that case.
    void SetUp() override
    {
        // The run folder is set up before the control is created, so the control starts with it
        // already in place.
        test::carpetaEjecucionPropia(carpeta.path());
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(test::llamarControl(control, "startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(test::llamarControl(control, "openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)}),
                  Variant::ui1(1));
        cv = dynamic_cast<TFrame_ConsultarValores*>(v->frameDe(fConsultarValores));
        ASSERT_NE(cv, nullptr);
        // Nothing in the fixture runs a real step, so the frame, the information area and the bar
        // are put in place by hand, all for the same screen id.
        v->cambiarFrame(CONSULTARVALORES, cv);
        v->cargarInformationArea(CONSULTARVALORES);
        v->configurarBotonera(CONSULTARVALORES);
        cv->configurarTipoGrafico(1);
        // The window has to be shown before the tests send mouse events to its buttons and render
        // it.
        v->formulario().window()->show();
        // The bar buttons get a known state here. Continue and Back start enabled, so a test can
        // tell when the graph page disables them and what it restores on leaving.
        v->setComponenteVisible(QStringLiteral("RoundButton_InstrumentosVirtuales"), true);
        v->setComponenteHabilitado(QStringLiteral("RoundButton_InstrumentosVirtuales"), true);
        v->setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), true);
        v->setComponenteHabilitado(QStringLiteral("RoundButton_Back"), true);
    }
    void TearDown() override
    {
        // The control goes first, while the demo installation and the temporary folder still
        // exist; member destruction would come only after this method.
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    // The step's list and the fixture's vector hold the same measurement objects, so a value that
    // entregar sets through the vector is what the page reads from the step. The delivery counter
    // n is not reset for a new step.
    void mostrarPaso(std::vector<TMedidaDataComPtr> medidas, const QString& titulo = QString())
    {
        paso = std::make_shared<TPaso>(nullptr, 7);
        auto l = std::make_shared<TLista>();
        for (const auto& m : medidas)
            l->setElemento(m);
        paso->setMedidasPaso(l);
        paso->setTituloGrafica(titulo);
        cv->setPasoActual(paso);
        // The parameter hides the member of the same name, hence this->. The move comes last
        // because the loop above still reads the vector.
        this->medidas = std::move(medidas);
    }
    // Calls the click handler directly, with no mouse event. The button is a toggle: the first
    // call opens the graph page and the next one leaves it, so a test that shows several steps
    // must call it in pairs.
    void boton() { v->botonera().boton(bInstrumentosVirtuales)->OnClick(nullptr); }
    // One delivery: every measurement's value from `valor`, as the runtime sends them.
    void entregar(const std::function<QString(size_t, int)>& valor, int veces = 1)
    {
        // k only counts the repeats of this call, while n runs on through the whole test. After
        // one delivery and then 130, the callback has seen n from 0 to 130, so curves continue
        // smoothly from one call to the next.
        for (int k = 0; k < veces; ++k, ++n) {
            for (size_t i = 0; i < medidas.size(); ++i)
                medidas[i]->setValor(valor(i, n));
            // The page is told once per delivery, after all the measurements have their new value,
            // so it never draws a mix of old and new values.
            cv->mostrarGraficaPaso_DATA_COM(paso, paso->getMedidasPaso());
        }
    }
    // Looks the button up by its Qt object name among the frame's descendants; the result is null
    // when no button has that name.
    TImageButton* parte(const char* nombre) const { return cv->findChild<TImageButton*>(QLatin1String(nombre)); }
    void foto(const QString& nombre)
    {
        QWidget* w = v->formulario().window();
        const QString dir = QDir(test::binDir() + "/..").absolutePath() + "/screens/";
        QDir().mkpath(dir);
        QImage imagen(w->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined content, so it is filled before the window is painted over
        // it.
        imagen.fill(Qt::white);
        w->render(&imagen);
        EXPECT_TRUE(imagen.save(dir + nombre + ".png", "PNG"));
    }

    // Declared first and therefore destroyed last, so the folder outlives the control and the demo
    // installation.
    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_ConsultarValores* cv = nullptr;
    TPasoPtr paso;
    std::vector<TMedidaDataComPtr> medidas;
    int n = 0;
};

// A sine of amplitude 0.5 around 1.0 + 0.4 * i, shifted by i so that the curves do not coincide.
// Curve 0 stays within 0.5 to 1.5 and curve 1 within 0.9 to 1.9, inside the 0 to 3 range, and one
// wave takes about 38 deliveries.
QString onda(size_t i, int n) { return QString::number(1.0 + 0.4 * double(i) + 0.5 * std::sin(n / 6.0 + double(i)), 'f', 2); }

} // namespace

TEST_F(GraficaPasoControl, TheBoostCurveStepFromTheBarButtonThroughPlaybackAndBack)
{
    const auto bar = unidadGrafica(1, QStringLiteral("bar"), 1);
    auto limite = test::medidaGrafica(QStringLiteral("Boost limit"), bar, 4, 0, 3);
    limite->setEsLimite(true);
    mostrarPaso({test::medidaGrafica(QStringLiteral("Boost pressure"), bar, 4, 0, 3), test::medidaGrafica(QStringLiteral("Boost set point"), bar, 4, 0, 3),
                 limite, test::medidaGrafica(QStringLiteral("Engine speed"), unidadGrafica(5, QStringLiteral("rpm"), 3), 1, 0, 3000)},
                QStringLiteral("Boost pressure curve"));
    // Back is disabled before entering while Continue stays enabled. On leaving, each must return
    // to its own earlier state, which a page that simply enabled both would fail.
    v->setComponenteHabilitado(QStringLiteral("RoundButton_Back"), false);
    boton();
    EXPECT_EQ(cv->graficandoMedidasPaso(), TTipoGraficaMedida::tgmGRAFICALINEAL);
    EXPECT_FALSE(v->componenteHabilitado(QStringLiteral("RoundButton_Continue")));
    auto valores = [&](size_t i, int k) { return i == 2 ? QStringLiteral("2.6") : i == 3 ? QString::number(1400 + k) : onda(i, k); };
    // The mode is set by the button press alone, but the panels are read only after this first
    // delivery, which builds the page.
    entregar(valores);
    const auto& paneles = cv->graficaPaso().pagina().paneles;
    // The three measurements created with 4, the limit included, get a panel each; the engine
    // speed, created with 1, is the one entry in the grid.
    ASSERT_EQ(paneles.size(), 3u);
    EXPECT_EQ(paneles[0]->getNombre(), QStringLiteral("BOOST PRESSURE"));
    EXPECT_EQ(cv->gridMedidos()->countObjetos(), 1);
    const QString antes = paneles[0]->getValor();
    // The first delivery gave 1.00 for the boost pressure; the last of these, n = 130, gives 1.16,
    // so an unchanged legend cannot pass by chance.
    entregar(valores, 130);
    EXPECT_NE(paneles[0]->getValor(), antes) << "the legend follows the values";
    foto(QStringLiteral("CONSULTARVALORES-Grafica"));

    // STOP freezes the curves while the values keep coming; the held replay button moves back.
    TGrafica* g = cv->graficaPaso().grafica();
    QLineSeries* s = g->getLineasGraficas()[0]->serie();
    QTest::mouseClick(parte("ImageButton_STOP"), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(g->getEstado(), egSTOP);
    // points() returns a list of its own, so this snapshot does not follow later changes to the
    // series.
    const QList<QPointF> congelada = s->points();
    entregar(valores, 20);
    EXPECT_EQ(s->points(), congelada);
    // Pressing and releasing are separate events because the replay lasts only while the button is
    // held: the press enters egREW and the release returns to egSTOP.
    QTest::mousePress(parte("ImageButton_FF"), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(g->getEstado(), egREW);
    // The timer handler is called directly, so the replay advances without waiting for real time.
    cv->Timer_GraficaTimer();
    QTest::mouseRelease(parte("ImageButton_FF"), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(g->getEstado(), egSTOP);
    // Index size - 11 lies ten points before the last one, so each of the two replay steps covers
    // five points.
    EXPECT_EQ(s->points().back().y(), congelada.at(congelada.size() - 11).y()) << "two replay steps back";
    QTest::mouseClick(parte("ImageButton_STOP"), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(g->getEstado(), egPLAY);
    // Back in play, the curve ends at the newest value, n = 150, which is 0.93. The 20 deliveries
    // made while stopped were therefore not lost.
    EXPECT_DOUBLE_EQ(s->points().back().y(), medidas[0]->getValor().toDouble());

    boton();
    EXPECT_EQ(cv->graficandoMedidasPaso(), TTipoGraficaMedida::tgmNONE);
    EXPECT_TRUE(v->componenteHabilitado(QStringLiteral("RoundButton_Continue")));
    EXPECT_FALSE(v->componenteHabilitado(QStringLiteral("RoundButton_Back")));
}

TEST_F(GraficaPasoControl, BarsPercentInstrumentsAndXYPages)
{
    const auto bar = unidadGrafica(1, QStringLiteral("bar"), 1);
    const auto grados = unidadGrafica(2, QString::fromUtf8("°C"), 2);
    mostrarPaso({test::medidaGrafica(QStringLiteral("Front axle"), bar, 5, 0, 10), test::medidaGrafica(QStringLiteral("Rear axle"), bar, 5, 0, 10),
                 test::medidaGrafica(QStringLiteral("Trailer"), bar, 5, 0, 10), test::medidaGrafica(QStringLiteral("Coolant"), grados, 1, -40, 150)});
    boton();
    // The text "---" stands for a measurement without a value: its bar must become null and its
    // label must be hidden, while the bars at 6.5 and 7.5 stay.
    entregar([](size_t i, int) { return i == 2 ? QStringLiteral("---") : i == 3 ? QStringLiteral("84") : QString::number(6.5 + double(i)); }, 2);
    EXPECT_TRUE(cv->graficaPaso().grafica()->barras()->esNulo(2));
    EXPECT_FALSE(cv->graficaPaso().grafica()->etiquetasBarras().at(2)->isVisible());
    foto(QStringLiteral("CONSULTARVALORES-Barras"));
    // Leaves the page so that the next press opens one for the new step.
    boton();

    mostrarPaso({test::medidaGrafica(QStringLiteral("Boost pressure"), bar, 4, -1, 3), test::medidaGrafica(QStringLiteral("Coolant"), grados, 4, 0, 120),
                 test::medidaGrafica(QStringLiteral("Exhaust gas"), unidadGrafica(3, QStringLiteral("K"), 9), 4, 300, 1200)});
    boton();
    // n continues from 2 here, so k runs from 2 to 121 and the third value from 706 to 1063. All
    // three curves stay inside their ranges.
    entregar([](size_t i, int k) { return QString::number(i == 0 ? 1 + std::sin(k / 8.0) : i == 1 ? 80 + k % 20 : 700 + 3 * k); }, 120);
    // Three measurements with three different units share one scale, which must end at 100 rather
    // than at a measurement's own maximum.
    EXPECT_EQ(cv->graficaPaso().maximoRVL(), 100.0);
    foto(QStringLiteral("CONSULTARVALORES-Porcentaje"));
    boton();

    auto oil = test::medidaGrafica(QStringLiteral("Oil pressure"), bar, 6, 0, 6);
    auto temp = test::medidaGrafica(QStringLiteral("Oil temperature"), grados, 6, 0, 150);
    temp->setRepresentacionIVirtualPaso(1);
    mostrarPaso({oil, temp, test::medidaGrafica(QStringLiteral("Engine speed"), unidadGrafica(5, QStringLiteral("rpm"), 3), 1, 0, 3000)});
    boton();
    entregar([](size_t i, int) { return i == 0 ? QStringLiteral("3.4") : i == 1 ? QStringLiteral("96") : QStringLiteral("1450"); });
    // The engine speed was created with 1 instead of 6, so it does not count as an instrument.
    EXPECT_EQ(cv->graficaPaso().instrumentos().size(), 2u);
    foto(QStringLiteral("CONSULTARVALORES-InstrumentosPaso"));
    boton();

    // The "X" argument makes the engine speed the horizontal axis, so torque is plotted against
    // speed instead of time.
    mostrarPaso({test::medidaGrafica(QStringLiteral("Engine speed"), unidadGrafica(5, QStringLiteral("rpm"), 3), 4, 600, 2400, QStringLiteral("X")),
                 test::medidaGrafica(QStringLiteral("Torque"), unidadGrafica(6, QStringLiteral("Nm"), 1), 4, 0, 2500)});
    boton();
    // x sweeps from 600 to 2385 in 120 deliveries and then starts again. The torque is a parabola
    // with its top of 2400 at x = 1500, falling to 1050 at x = 600, so it stays inside 0 to 2500.
    entregar([](size_t i, int k) { const double x = 600 + 15 * (k % 120); return QString::number(i == 0 ? x : 2400 - (x - 1500) * (x - 1500) / 600); }, 200);
    // The first delivery builds the page, each later one adds a point.
    EXPECT_EQ(cv->graficaPaso().grafica()->getLineasGraficas()[0]->serie()->count(), 199);
    for (const char* b : {"ImageButton_REW", "ImageButton_FF", "ImageButton_STOP"})
        EXPECT_TRUE(parte(b)->isHidden()) << b;
    foto(QStringLiteral("CONSULTARVALORES-XY"));
    boton();
}

// Calls the axis calculation directly and opens no page; the fixture is still needed because the
// started control brings the demo's units.
TEST_F(GraficaPasoControl, ARangeConvertedIntoTheDisplayUnitWidensToWholeNumbersAndAnUnconvertedOneStays)
{
    // The demo's units: bar shown in psi, volts in volts.
    auto bar = unidadGrafica(1, QStringLiteral("bar"), 1);
    bar->setIdGrupoUnidad(1);
    auto voltios = unidadGrafica(11, QStringLiteral("V"), 4);
    voltios->setIdGrupoUnidad(4);
    auto l = std::make_shared<TLista>();
    // Dividing by the psi in one bar makes the converted range -0.4 to 12.2 psi, which widens
    // outwards to -1 and 13. The battery has the same figures in volts and no conversion, so it
    // keeps them exactly.
    l->setElemento(test::medidaGrafica(QStringLiteral("Boost"), bar, 4, -0.4 / 14.5037738, 12.2 / 14.5037738));
    l->setElemento(test::medidaGrafica(QStringLiteral("Battery"), voltios, 4, -0.4, 12.2));
    std::vector<TUnidadEjePtr> ejes;
    TUnidadEjePtr x;
    obtenerUnidadesEje(ejes, x, true, l.get());
    // The axes follow the order of the list: boost first, then battery.
    ASSERT_EQ(ejes.size(), 2u);
    EXPECT_EQ(ejes[0]->Unidad->getNombre(), QStringLiteral("psi"));
    EXPECT_DOUBLE_EQ(ejes[0]->Min, -1);
    EXPECT_DOUBLE_EQ(ejes[0]->Max, 13);
    EXPECT_EQ(ejes[1]->Unidad->getNombre(), QStringLiteral("V"));
    EXPECT_DOUBLE_EQ(ejes[1]->Min, -0.4);
    EXPECT_DOUBLE_EQ(ejes[1]->Max, 12.2);
}
