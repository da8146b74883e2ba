// The step graph and instruments page as the live-values screen shows it: the instruments button's switch
// on a runtime step, the page kind from the first graph-kind measurement, the heights, the playback
// buttons, the three-axis bounds, the feed and playback through the screen's own handlers, and leaving.
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"
#include "screens_grafica/MedidasGrafica.h"
#include "screens/diagnosis/graficapaso/GraficaPaso.h"
#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"
#include "screens/overview/displaylib/grafica/Unit_PanelMedidaGrafica.h"

#include "common/TestSupport.h"
#include "controls/Galeria.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"

#include <QDir>
#include <QLineSeries>
#include <QMap>
#include <QValueAxis>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::grafica;
using Unit_ImageButton::TImageButton;

namespace {

using test::unidadGrafica;

// Fixes the axis to Y and moves the value into easy reach, as these tests set start values but
// never use an X measurement.
TMedidaDataComPtr medida(const QString& nombre, const TUnidadPtr& u, int32_t representacion, double ini, double fin,
                         const QString& valor = QStringLiteral("0"))
{
    return test::medidaGrafica(nombre, u, representacion, ini, fin, QStringLiteral("Y"), valor);
}

// Makes a runtime step that holds the measurements in the given order. The title is optional; with
// one, the chart gets a greater minimum height.
TPasoPtr paso(std::initializer_list<TMedidaDataComPtr> medidas, const QString& titulo = QString())
{
    auto p = std::make_shared<TPaso>(nullptr, 1);
    auto l = std::make_shared<TLista>();
    for (const auto& m : medidas)
        l->setElemento(m);
    p->setMedidasPaso(l);
    p->setTituloGrafica(titulo);
    return p;
}

// The live-values screen with a stand-in for the main window's buttons: the page is placed on the
// screen's own parts.
struct Pantalla {
    // Members are destroyed from last to first, so the graph page g goes before the button, the
    // map and the screen it points into. The window is declared first and therefore outlives them
    // all.
    QWidget ventana;
    TFrame_ConsultarValores* cv;
    // The starting states are mixed on purpose: Back is disabled, so a restore that merely enabled
    // everything would be noticed.
    QMap<QString, bool> botones{{"RoundButton_Continue", true}, {"RoundButton_Back", false}, {"ImageButton_Switch", true}};
    TImageButton botonIV;
    std::unique_ptr<TGraficaPaso> g;
    TPasoPtr p;

    Pantalla()
    {
        ventana.resize(784, 430);
        cv = new TFrame_ConsultarValores(&ventana);
        cv->resize(784, 430);
        cv->show();
        TComponentesGraficaPaso c;
        c.frame = cv;
        // Parts are looked up by object name. findChild gives null when no child has that name and
        // type, so renaming a part in the screen breaks this fixture.
        c.panelGrafica = cv->findChild<forms::TPanel*>(QStringLiteral("Panel_Grafica"));
        c.headerGrafica = cv->headerGrafica();
        c.botonREW = cv->findChild<TImageButton*>(QStringLiteral("ImageButton_REW"));
        c.botonFF = cv->findChild<TImageButton*>(QStringLiteral("ImageButton_FF"));
        c.botonSTOP = cv->findChild<TImageButton*>(QStringLiteral("ImageButton_STOP"));
        c.gridMedidos = cv->gridMedidos();
        c.roundInstrumentos = cv->findChild<TRoundPanel*>(QStringLiteral("RoundPanel_Instrumentos"));
        c.panelContValores = cv->panel("Panel_ContValores");
        c.headerValores = cv->panel("NxHeaderPanel_Valores");
        c.panelesMensaje = {cv->panel("Panel_MensajeInformativo"), cv->panel("Panel_Procesando"), cv->panel("Panel_Edicion")};
        // These functions capture this, so the page reads and writes the map of this very object;
        // a Pantalla must stay where it was built. An unknown button name reads as disabled.
        c.habilitado = [this](const QString& n) { return botones.value(n); };
        c.setHabilitado = [this](const QString& n, bool e) { botones[n] = e; };
        c.botonInstrumentos = [this] { return &botonIV; };
        g = std::make_unique<TGraficaPaso>(std::move(c));
        ventana.show();
    }
    // Opens the page as a user would: the switch first, then one delivery of values. The step is
    // kept in p because leaving means calling conmutar again with the same step.
    void abrir(TPasoPtr nuevo)
    {
        p = std::move(nuevo);
        g->conmutar(p);
        g->mostrarGraficaPaso_DATA_COM(p, p->getMedidasPaso());
    }
    // Delivers the step's current values once more without touching the switch.
    void entregar() { g->mostrarGraficaPaso_DATA_COM(p, p->getMedidasPaso()); }
    QWidget* parte(const char* n) { return cv->panel(n); }
    TImageButton* boton(const char* n) { return cv->findChild<TImageButton*>(QLatin1String(n)); }
    // Saves a picture of the whole window, once for the gallery and once in the folder of this
    // screen. It checks nothing, so a test's result does not depend on it.
    void foto(const QString& nombre)
    {
        const QImage img = ventana.grab().toImage();
        test::guardarEnGaleria(QStringLiteral("graficapaso-") + nombre, img);
        const QString carpeta = QDir(test::binDir() + "/..").absolutePath() + "/screens/graficapaso/";
        QDir().mkpath(carpeta);
        img.save(carpeta + nombre + ".png", "PNG");
    }
};

TPasoPtr pasoBoost()
{
    // Three measurements of kind 4 in one unit become curves, and the two of kind 1 become grid
    // rows. Tests rely on these counts, 3 panels and 2 rows, and on BOOST PRESSURE being element
    // 0.
    const auto bar = unidadGrafica(1, QStringLiteral("bar"), 1);
    auto limite = medida("BOOST LIMIT", bar, 4, 0, 3, "2.6");
    limite->setEsLimite(true);
    return paso({medida("BOOST PRESSURE", bar, 4, 0, 3, "1.2"), medida("BOOST SETPOINT", bar, 4, 0, 3, "1.4"), limite,
                 medida("ENGINE SPEED", unidadGrafica(5, "rpm", 3), 1, 0, 3000, "1450"),
                 medida("COOLANT TEMPERATURE", unidadGrafica(2, QString::fromUtf8("°C"), 2), 1, -40, 150, "82")},
                QStringLiteral("Boost curve"));
}

} // namespace

TEST(GraficaPaso, TheFirstGraphKindMeasurementChoosesInstrumentsEvenWithLaterCurvesAndBars)
{
    Pantalla s;
    const auto bar = unidadGrafica(1, "bar", 1);
    // SPEED is no graph kind and is passed over, so OIL with 6 decides. BOOST and RAIL then lose
    // their graphs and join SPEED in the grid, which makes the 3 rows.
    s.abrir(paso({medida("SPEED", bar, 1, 0, 3), medida("OIL", bar, 6, 0, 10, "4"), medida("BOOST", bar, 4, 0, 3),
                  medida("RAIL", bar, 5, 0, 3)}));
    EXPECT_EQ(s.g->modo(), TTipoGraficaMedida::tgmINSTRUMENTOS);
    EXPECT_EQ(s.g->grafica(), nullptr);
    ASSERT_EQ(s.g->instrumentos().size(), 1u);
    EXPECT_FALSE(s.parte("RoundPanel_Instrumentos")->isHidden());
    EXPECT_EQ(s.cv->gridMedidos()->countObjetos(), 3);
    // The button's picture shows where the next press leads: one picture while the instruments are
    // open and another after leaving.
    EXPECT_EQ(s.botonIV.property("imagenBase").toString(), QStringLiteral("BTNDigi"));
    // The switch works both ways: the same call on the same step now leaves the page, which also
    // clears the instruments and the grid rows.
    s.g->conmutar(s.p);
    EXPECT_EQ(s.botonIV.property("imagenBase").toString(), QStringLiteral("BTNInst"));
    EXPECT_TRUE(s.g->instrumentos().empty());
    EXPECT_EQ(s.cv->gridMedidos()->countObjetos(), 0);
}

TEST(GraficaPaso, ALineGraphWithATitleKeepsItsMinimumHeightAndShowsItsPlaybackButtons)
{
    Pantalla s;
    s.abrir(pasoBoost());
    ASSERT_NE(s.g->grafica(), nullptr);
    EXPECT_EQ(s.g->modo(), TTipoGraficaMedida::tgmGRAFICALINEAL);
    EXPECT_EQ(s.g->alturaMinimaGrafica(), TGraficaPaso::kAltoConTitulo);
    // The title sets a minimum, not a fixed height, so the panel may be taller when there is room.
    EXPECT_GE(s.parte("Panel_Grafica")->height(), TGraficaPaso::kAltoConTitulo);
    EXPECT_EQ(s.g->pagina().paneles.size(), 3u);
    EXPECT_EQ(s.cv->gridMedidos()->countObjetos(), 2);
    for (const char* b : {"ImageButton_REW", "ImageButton_FF", "ImageButton_STOP"})
        EXPECT_FALSE(s.boton(b)->isHidden()) << b;
    // A new page is playing, so there is nothing to step through yet: both replay buttons are
    // disabled and only STOP can be pressed.
    EXPECT_FALSE(s.boton("ImageButton_REW")->isEnabled());
    EXPECT_FALSE(s.boton("ImageButton_FF")->isEnabled());
    EXPECT_TRUE(s.boton("ImageButton_STOP")->isEnabled());
    // The chart and its legend share the width left of the playback buttons.
    const int32_t W = s.cv->headerGrafica()->width() - kReservaBotones;
    // The chart stops one pixel short of the split and the legend starts on it. A width W of 751
    // would give a chart 562 wide and panels at x = 563.
    EXPECT_EQ(s.g->grafica()->width(), W * 75 / 100 - 1);
    EXPECT_EQ(s.g->pagina().paneles[0]->x(), W * 75 / 100);
    // The grid below the page stays within the screen.
    const QWidget* grid = s.cv->gridMedidos();
    // mapTo turns the grid's bottom edge into screen coordinates, since its own y counts from the
    // panel it sits in.
    EXPECT_LE(grid->mapTo(s.cv, QPoint(0, grid->height())).y(), s.cv->height());
    EXPECT_EQ(grid->mapTo(s.cv, QPoint(0, 0)).y(), s.parte("Panel_Grafica")->height());
    s.entregar();
    s.foto(QStringLiteral("CONSULTARVALORES-Grafica"));
}

TEST(GraficaPaso, AGridOnePixelTallerThanItsRoomShowsWholeAndATallerOneIsCut)
{
    Pantalla s;
    s.abrir(pasoBoost());
    TAdvListGrid* grid = s.cv->gridMedidos();
    QWidget* valores = s.parte("NxHeaderPanel_Valores");
    // The height the grid needs to show each of its rows at this width. The cases below are set
    // around it, so they hold whatever the row height is.
    const int32_t total = grid->getTotalHeight(s.parte("Panel_ContValores")->width());
    ASSERT_GT(total, 0);
    // sitio is the room given to the grid and alto the height it must end up with. With a total of
    // 100, room 99 gives 100, room 98 gives 98 and room 140 gives 100: one missing pixel is
    // tolerated, two are not, and spare room is left unused.
    struct Caso {
        int32_t sitio;
        int32_t alto;
    };
    // The room is the values panel's height less the grid's top and 1.
    for (const Caso& c : {Caso{total - 1, total}, Caso{total - 2, total - 2}, Caso{total + 40, total}}) {
        // The values panel follows its outer panel, 5 pixels inside on each side.
        QWidget* exterior = s.parte("Panel_Valores");
        // Works back from the wanted room to the outer panel: the 1 is the pixel taken off the
        // room, and the 10 is the 5 pixel margin at top and bottom.
        exterior->resize(exterior->width(), grid->y() + c.sitio + 1 + 10);
        // Confirms that the inner panel has followed the resize. Otherwise a wrong grid height
        // below could come from the test's own setup.
        ASSERT_EQ(valores->height(), grid->y() + c.sitio + 1);
        s.g->ajustarAlturaMedidos();
        EXPECT_EQ(grid->height(), c.alto) << c.sitio;
    }
}

TEST(GraficaPaso, ABarGraphShowsNoPlaybackButtons)
{
    Pantalla s;
    const auto bar = unidadGrafica(1, "bar", 1);
    // TRAILER starts with dashes so that its bar is null while its panel still counts as number 3.
    s.abrir(paso({medida("FRONT AXLE", bar, 5, 0, 10, "6.5"), medida("REAR AXLE", bar, 5, 0, 10, "7.25"),
                  medida("TRAILER", bar, 5, 0, 10, "---")}));
    EXPECT_EQ(s.g->modo(), TTipoGraficaMedida::tgmGRAFICABARRAS);
    for (const char* b : {"ImageButton_REW", "ImageButton_FF", "ImageButton_STOP"})
        EXPECT_TRUE(s.boton(b)->isHidden()) << b;
    s.entregar();
    EXPECT_TRUE(s.g->grafica()->barras()->esNulo(2));
    EXPECT_EQ(s.g->pagina().paneles[2]->getNombre(), QStringLiteral("3. TRAILER"));
    s.foto(QStringLiteral("CONSULTARVALORES-Barras"));
}

TEST(GraficaPaso, ThreeAxesPutTheLeftAxisAtZeroToHundred)
{
    Pantalla s;
    // Three units force the shared left axis. °F has the highest order, so it goes right with its
    // real range, while bar and °C share the left in percent: 1.5 bar in -1..3 is 62.5 % and 90 °C
    // in 0..120 is 75 %.
    s.abrir(paso({medida("BOOST", unidadGrafica(1, "bar", 1), 4, -1, 3, "1.5"),
                  medida("COOLANT", unidadGrafica(2, QString::fromUtf8("°C"), 2), 4, 0, 120, "90"),
                  medida("EGT", unidadGrafica(3, QString::fromUtf8("°F"), 9), 4, 0, 1500, "900")}));
    // The left bounds are 0 and 100 and not -1 and 120, because no single unit's range fits an
    // axis that two units share.
    EXPECT_EQ(s.g->minimoRVL(), 0.0);
    EXPECT_EQ(s.g->maximoRVL(), 100.0);
    EXPECT_EQ(s.g->minimoRVR(), 0.0);
    EXPECT_EQ(s.g->maximoRVR(), 1500.0);
    EXPECT_DOUBLE_EQ(s.g->grafica()->ejeIzquierdo()->min(), 0.0);
    EXPECT_DOUBLE_EQ(s.g->grafica()->ejeIzquierdo()->max(), 100.0);
    // Nothing is checked after this; the repeated deliveries only give the curves some length for
    // the picture.
    for (int i = 0; i < 30; ++i)
        s.entregar();
    s.foto(QStringLiteral("CONSULTARVALORES-Porcentaje"));
}

TEST(GraficaPaso, LeavingRestoresTheButtonsAndPanelsAsTheyWereOnEntry)
{
    Pantalla s;
    // The panels must be set before the page opens, since their states are recorded on entry. One
    // of the three is hidden, so showing all of them on leaving would fail.
    s.parte("Panel_MensajeInformativo")->setVisible(true);
    s.parte("Panel_Procesando")->setVisible(false);
    s.parte("Panel_Edicion")->setVisible(true);
    s.abrir(pasoBoost());
    // While the page is open the surrounding buttons are disabled, even those that were enabled
    // before.
    EXPECT_FALSE(s.botones.value("RoundButton_Continue"));
    EXPECT_FALSE(s.botones.value("ImageButton_Switch"));
    EXPECT_TRUE(s.parte("Panel_MensajeInformativo")->isHidden());
    EXPECT_TRUE(s.parte("Panel_Edicion")->isHidden());
    // Changed while the page is open: leaving gives back the states of the entry.
    s.botones["RoundButton_Back"] = true;
    // Leaving puts back what was recorded on entry. Back was switched on in between, yet it must
    // return to false, so later changes to these buttons are lost.
    s.g->conmutar(s.p);
    EXPECT_EQ(s.botones.value("RoundButton_Continue"), true);
    EXPECT_EQ(s.botones.value("RoundButton_Back"), false);
    EXPECT_EQ(s.botones.value("ImageButton_Switch"), true);
    EXPECT_FALSE(s.parte("Panel_MensajeInformativo")->isHidden());
    EXPECT_TRUE(s.parte("Panel_Procesando")->isHidden());
    EXPECT_FALSE(s.parte("Panel_Edicion")->isHidden());
    EXPECT_TRUE(s.parte("Panel_Grafica")->isHidden());
    EXPECT_EQ(s.g->grafica(), nullptr);
    EXPECT_TRUE(s.g->pagina().datos.empty()) << "the histories go with the chart";
    EXPECT_EQ(s.botonIV.property("imagenBase").toString(), QStringLiteral("BTNTimeProfile"));
    EXPECT_EQ(s.g->modo(), TTipoGraficaMedida::tgmNONE);
}

TEST(GraficaPaso, TheButtonOnAStepWithoutGraphKindMeasurementsChangesNothing)
{
    Pantalla s;
    const auto bar = unidadGrafica(1, "bar", 1);
    const auto antes = s.botones;
    // Kinds 1 and 3 are no graph kinds, so conmutar finds nothing to open, and the delivery that
    // abrir makes after it must not build a page either.
    s.abrir(paso({medida("SPEED", bar, 1, 0, 3), medida("RAIL", bar, 3, 0, 3)}));
    EXPECT_EQ(s.g->modo(), TTipoGraficaMedida::tgmNONE);
    EXPECT_EQ(s.botones, antes);
    EXPECT_FALSE(s.g->construida());
    EXPECT_TRUE(s.parte("Panel_Grafica")->isHidden());
    // An invalid property means the button's picture was never set, not even back to its default.
    EXPECT_FALSE(s.botonIV.property("imagenBase").isValid());
}

TEST(GraficaPaso, TheScreensPlaybackFreezesReplaysAndPlaysOnTheStepGraph)
{
    Pantalla real;
    // The screen's own page: entered by the screen's instruments button on the step it shows.
    real.p = pasoBoost();
    // This test leaves the fixture's own page g unused and works on the one inside the screen. The
    // step must be set first, because the screen's button opens the page for its current step.
    real.cv->setPasoActual(real.p);
    real.cv->visualizarInstrumentosVirtuales();
    EXPECT_EQ(real.cv->graficandoMedidasPaso(), TTipoGraficaMedida::tgmGRAFICALINEAL);
    auto boost = std::dynamic_pointer_cast<TMedidaDataCom>(real.p->getMedidasPaso()->getElemento(0));
    // Sends the values desde to desde + n - 1, one per delivery. Each value names its own
    // delivery, so the last value drawn tells exactly which sample the chart ends on.
    auto entregar = [&](int desde, int n) {
        for (int i = desde; i < desde + n; ++i) {
            boost->setValor(QString::number(i));
            real.cv->mostrarGraficaPaso_DATA_COM(real.p, real.p->getMedidasPaso());
        }
    };
    entregar(1, 30);
    TGrafica* g = real.cv->graficaPaso().grafica();
    ASSERT_NE(g, nullptr);
    // The last drawn value of curve 0, BOOST PRESSURE: the newest one while playing, and the
    // replay position once stopped.
    const auto ultimo = [&] { return g->getLineasGraficas()[0]->valoresY().back(); };
    EXPECT_EQ(ultimo(), 30.0);
    EXPECT_EQ(real.cv->estadoGrafica(), egPLAY);
    real.cv->ImageButton_STOPClick();
    EXPECT_EQ(g->getEstado(), egSTOP);
    // Values 31 to 40 arrive while the chart stands still. They are not drawn, but they are kept,
    // as the jump to 40 at the end shows.
    entregar(31, 10);
    EXPECT_EQ(ultimo(), 30.0) << "stopped";
    // The FF button replays backwards, as its pictures show.
    real.cv->ImageButton_FFMouseDown();
    EXPECT_EQ(ultimo(), 25.0);
    real.cv->Timer_GraficaTimer();
    EXPECT_EQ(ultimo(), 20.0);
    // Releasing keeps the position reached and returns to the stopped state; it does not resume
    // playing.
    real.cv->ImageButton_FFMouseUp();
    EXPECT_EQ(g->getEstado(), egSTOP);
    // REW moves the other way, 5 samples towards the newest, so 20 becomes 25.
    real.cv->ImageButton_REWMouseDown();
    EXPECT_EQ(ultimo(), 25.0);
    real.cv->ImageButton_REWMouseUp();
    // The same button that stopped the chart starts it again, so the handler acts on the current
    // state.
    real.cv->ImageButton_STOPClick();
    EXPECT_EQ(g->getEstado(), egPLAY);
    EXPECT_EQ(ultimo(), 40.0) << "playing on jumps to the newest";
    // The screen's button also closes the page and the chart goes with it, so the pointer g must
    // not be used from here on.
    real.cv->visualizarInstrumentosVirtuales();
    EXPECT_EQ(real.cv->graficandoMedidasPaso(), TTipoGraficaMedida::tgmNONE);
    EXPECT_EQ(real.cv->graficaPaso().grafica(), nullptr);
}
