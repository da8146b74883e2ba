// The wiring-diagram screen on a started control with the demo installation: the ABS diagram of the H500
// (two pages; A2 in two areas of page 1, the comment C1) opened through the window's loader, its page
// buttons, the component list and its search, a choice on another page, real mouse clicks on areas,
// Continue, the resize fit, the zoom buttons and the host's print data; the page sheet by its pixels.
#include "tests/techinfo_screens/FramesFalsos.h"

#include "techinfo/screens/esquemaelectrico/Frame_EsquemaElectrico.h"
#include "techinfo/screens/simbologia/Frame_Simbologia.h"
#include "screens/selection/system/Frame_SeleccionSistema.h"

#include "catalogue/queries/ImagenContenido.h"
#include "common/ControlHost.h"
#include "common/ImpresionQt.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/RutaContenido.h"
#include "foundation/utils/Unit_Utils.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/print/ImpresionVentana.h"
#include "techinfo/Unit_GestionInformacionTecnica.h"
#include "techinfo/viewers/Visor_EsquemasElectricos.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

// The shared accessor hands out a base pointer; the cast reaches the class that has the
// configuration and component queries. A failed cast gives null, and the callers dereference the
// result without a check.
std::shared_ptr<infotecnica::TGestionInformacionTecnica> gestion()
{
    return std::dynamic_pointer_cast<infotecnica::TGestionInformacionTecnica>(gestionInformacionTecnica());
}

// The folder is created on demand, and the returned path ends in a slash so that callers can
// append a file name directly.
QString carpetaPantallas()
{
    const QString c = QDir(test::binDir() + "/..").absolutePath() + "/screens/";
    QDir().mkpath(c);
    return c;
}

// The control started on the demo installation with the demo truck (H700) open and its ABS chosen on SELECCION; the ABS diagram is the H500's (model 10101).
class ControlEsquema : public ::testing::Test {
protected:
    // The private run folder is set before the control starts. A fatal failure here keeps the test
    // body from running, so the tests can use v without checking it again.
    void SetUp() override
    {
        test::carpetaEjecucionPropia(carpeta.path());
        v = test::arrancarDemo(control, demo.path());
        ASSERT_NE(v, nullptr);
    }
    void TearDown() override
    {
        // The control is released while its folders and environment are still in place. The
        // variable belongs to the whole process, so without the unset its value would carry over
        // into the next test.
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        return test::llamarControl(control, nombre, std::move(args));
    }
    // The system's configuration 5001, or the model's own one (the relays, 5002).
    static TConfiguracionSistemaPtr abrirConfiguracion(int32_t idConfig)
    {
        // Configuration 5002 is not looked up by its number: it is the first element of the
        // model's own list. A missing or empty list gives nullptr, which abrir reports as a failed
        // expectation.
        if (idConfig == 5002) {
            const TListaPtr modelo = gestion()->obtenerConfiguracionModelo(10101);
            return modelo && modelo->numElementos() > 0 ? modelo->getElemento<TConfiguracionSistema>(0) : nullptr;
        }
        return gestion()->obtenerConfiguracionSistemaById(3003, idConfig, 10101, -1);
    }
    // The ABS diagram of configuration `idConfig` opened as the system menu opens it.
    TFrame_EsquemaElectrico* abrir(int32_t idConfig = 5001)
    {
        // The checks are EXPECT and not ASSERT because a function that returns a value cannot use
        // the fatal macros. A failure therefore does not stop the caller, and each test asserts
        // the returned pointer itself.
        const TConfiguracionSistemaPtr config = abrirConfiguracion(idConfig);
        EXPECT_TRUE(config);
        TFlujoPantallas::de(*v).cargarEsquemaElectrico(10101, 3003, config);
        auto* f = v->frameComo<TFrame_EsquemaElectrico>(fEsquemaElectrico);
        EXPECT_NE(f, nullptr);
        EXPECT_EQ(v->frame_Actual, ESQUEMAELECTRICO);
        return f;
    }
    bool habilitado(const char* boton) const { return v->componenteHabilitado(QLatin1String(boton)); }
    // A missing label gives an empty text, so a headline comparison fails with a readable message
    // instead of crashing.
    QString titular() const
    {
        auto* l = qobject_cast<QLabel*>(v->componente(QStringLiteral("Label_HeadLine")));
        return l ? l->text() : QString();
    }
    static QStringList filas(const TFrame_EsquemaElectrico& f)
    {
        QStringList r;
        // countObjetos counts the data rows without the header, while getObjeto counts from the
        // top of the grid; FixedRows bridges the two. The resulting positions start at 0 for the
        // first component.
        for (int32_t i = 0; i < f.lista()->countObjetos(); ++i)
            r << f.lista()->getObjeto(f.lista()->FixedRows() + i)->textos.value(0);
        return r;
    }
    // The list's row of that text made current and clicked as the mouse does.
    static void elegir(TFrame_EsquemaElectrico& f, const QString& texto)
    {
        // The index has the same base as the list built by filas, which is what setItemIndex
        // expects. ASSERT_GE leaves only this helper when the text is absent; the calling test
        // goes on, and its next expectations fail too.
        const int32_t i = filas(f).indexOf(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        // The row is made current before the click handler runs, so that the handler works with
        // the new choice and not with the previous one.
        f.lista()->setItemIndex(i);
        f.ListGridSimple_ComponentesClick();
    }
    // The visible area layers of a component, as rectangles in the picture control.
    static QList<QRect> areasVisibles(const TFrame_EsquemaElectrico& f, int32_t idComponente)
    {
        QList<QRect> r;
        // Layer rectangles are relative to the picture's origin. Adding the origin turns them into
        // coordinates of the picture control, the same ones that grabbed pixels and mouse events
        // use.
        const QPoint o = f.visor()->esquemaElectrico()->origen();
        // Type 1 is an area. The visible flag separates the framed areas of the chosen component
        // from those that merely exist on the page, so an empty result means that nothing is
        // framed for it.
        for (const auto& c : f.visor()->capas())
            if (c->tipo == 1 && c->visible && c->tieneComponente(idComponente))
                r << c->rect.translated(o);
        return r;
    }
    // The middle of the component's first area, or of its comment icon.
    static QPoint centroArea(const TFrame_EsquemaElectrico& f, int32_t idComponente, int32_t tipo = 1)
    {
        // Unlike areasVisibles this ignores the visible flag, because a click must find an area
        // before it is framed. Only the viewer's current layers are searched, and (-1, -1) means
        // that none of them belongs to the component.
        const QPoint o = f.visor()->esquemaElectrico()->origen();
        for (const auto& c : f.visor()->capas())
            if (c->tipo == tipo && c->tieneComponente(idComponente))
                return c->rect.translated(o).center();
        return {-1, -1};
    }
    static void clic(const TFrame_EsquemaElectrico& f, const QPoint& p)
    {
        // Press and release are sent separately, with no double-click event from the test. Two
        // calls at the same point in quick succession are what the viewer has to recognise as a
        // double click.
        QWidget* w = f.visor()->esquemaElectrico();
        QTest::mousePress(w, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    }
    QString nombreDen() const
    {
        TAdaptadorActiveX* a = adaptadorActiveXHost();
        return a ? a->getNombreDenComercialSel() : QString();
    }

    // Members are destroyed in reverse order, so the control goes before the demo installation and
    // the folder it runs on. Keep it declared after them.
    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    // A plain pointer to the window of the started control; it must not be used once control has
    // been reset.
    TVentanaPrincipal* v = nullptr;
};

// The comment C1 is no component of the list.
const QStringList kComponentes{"A12, ABS control unit", "A2, Modulator valve front left",
                               "B1, Wheel speed sensor front left", "X1, Connector X1"};

} // namespace

TEST_F(ControlEsquema, PageButtonsFollowThePageShownAndAStepDisablesContinue)
{
    TFrame_EsquemaElectrico* f = abrir();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->numPaginas(), 2);
    EXPECT_EQ(f->numImagenSel(), 0);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    EXPECT_FALSE(habilitado("RoundButton_Prev"));
    EXPECT_TRUE(habilitado("RoundButton_Next"));
    EXPECT_EQ(filas(*f), kComponentes);
    f->grab().save(carpetaPantallas() + "ESQUEMAELECTRICO-test.png");

    // A component with information enables Continue; a page step disables it again.
    elegir(*f, "A12, ABS control unit");
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    // The result 1 says that the step was made; it is not the page index. The step back from page
    // 1 to page 0 below also returns 1, and a step beyond either end returns -2 and leaves the
    // page as it is.
    EXPECT_EQ(f->siguientePaginaEsquema(), 1);
    EXPECT_EQ(f->numImagenSel(), 1);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    // A page step drops the chosen component, and -1 stands for no choice. That is why Continue
    // goes off with it.
    EXPECT_EQ(f->idComponente(), -1);
    EXPECT_TRUE(habilitado("RoundButton_Prev"));
    EXPECT_FALSE(habilitado("RoundButton_Next"));
    EXPECT_EQ(f->siguientePaginaEsquema(), -2);
    EXPECT_EQ(f->anteriorPaginaEsquema(), 1);
    EXPECT_EQ(f->anteriorPaginaEsquema(), -2);

    // The middle page of three enables both buttons.
    const auto pagina = std::make_shared<TImagenEsquema>(9001, QStringLiteral("techinfo/esquemas/abs_page2.png"));
    // The page goes into the diagram object the frame itself holds, as a third element after the
    // demo's two. Index 1 then has a neighbour on both sides.
    f->esquemaElectrico()->getImagenesEsquema()->setElemento(pagina);
    f->cargarImagenEsquema(1);
    EXPECT_TRUE(habilitado("RoundButton_Prev"));
    EXPECT_TRUE(habilitado("RoundButton_Next"));

    // A one-page diagram: both buttons off.
    f->esquemaElectrico()->getImagenesEsquema()->vaciar();
    // The test's own shared pointer keeps the page alive through vaciar, so the same object can
    // become the only page.
    f->esquemaElectrico()->getImagenesEsquema()->setElemento(pagina);
    f->cargarImagenEsquema(0);
    EXPECT_FALSE(habilitado("RoundButton_Prev"));
    EXPECT_FALSE(habilitado("RoundButton_Next"));

    // A diagram the system's configuration does not reach (the model's relays) has no pages: the window
    // goes back to where it was asked from.
    f->liberarFrame();
    TFlujoPantallas::de(*v).cargarEsquemaElectrico(10101, 3003, abrirConfiguracion(5002));
    EXPECT_NE(v->frame_Actual, ESQUEMAELECTRICO);
    EXPECT_EQ(f->numPaginas(), 0);
}

TEST_F(ControlEsquema, TheSearchTakesTheTextAsTypedAndNoMatchLeavesTheList)
{
    TFrame_EsquemaElectrico* f = abrir();
    ASSERT_NE(f, nullptr);
    struct Caso {
        const char* texto;
        QStringList filas;
    };
    // The cases run in order on one screen and each starts from the list the previous one left. "
    // a1" and "zz" match nothing, so their expected rows are those of the case before. " x1"
    // follows a list holding only A12 and still finds X1, so the search covers all components and
    // not just the rows shown. Letter case does not count, and a text of blanks alone restores the
    // full list.
    const Caso casos[] = {
        {"front left", {"A2, Modulator valve front left", "B1, Wheel speed sensor front left"}},
        {"", kComponentes},
        {"x1", {"X1, Connector X1"}},
        {"   ", kComponentes},
        // "A12" starts the name: with a blank before it nothing matches and the list stays.
        {"a1", {"A12, ABS control unit"}},
        {" a1", {"A12, ABS control unit"}},
        {" x1", {"X1, Connector X1"}},
        {" front", {"A2, Modulator valve front left", "B1, Wheel speed sensor front left"}},
        {"front ", {"A2, Modulator valve front left", "B1, Wheel speed sensor front left"}},
        {"zz", {"A2, Modulator valve front left", "B1, Wheel speed sensor front left"}},
    };
    for (const Caso& c : casos) {
        f->editComponente()->setText(QLatin1String(c.texto));
        // Enter in the box runs the search.
        QTest::keyClick(f->editComponente(), Qt::Key_Return);
        EXPECT_EQ(filas(*f), c.filas) << "\"" << c.texto << "\"";
    }
}

TEST_F(ControlEsquema, ChoosingAComponentShowsItsPageAndFramesEachOfItsAreas)
{
    TFrame_EsquemaElectrico* f = abrir();
    ASSERT_NE(f, nullptr);
    // This is the background for the blend check, so it must be grabbed on page 0 while nothing is
    // framed, before the page step below.
    const QImage sinSeleccion = f->visor()->esquemaElectrico()->grab().toImage();
    ASSERT_EQ(f->siguientePaginaEsquema(), 1);
    // A2 sits only on page 1, in two areas.
    elegir(*f, "A2, Modulator valve front left");
    // The step above had moved to page 1; the choice brings page 0 back because A2 has no area on
    // the other page.
    EXPECT_EQ(f->numImagenSel(), 0);
    EXPECT_EQ(f->idComponente(), 5002);
    EXPECT_EQ(titular(), nombreDen() + " A2, Modulator valve front left");
    // A2 is chosen and framed but carries no information, so Continue stays off. Having a choice
    // is not enough to enable it.
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    const QList<QRect> areas = areasVisibles(*f, 5002);
    ASSERT_EQ(areas.size(), 2);
    // The frame: colorAzulOscuro blended over the page at the layer's master alpha (90 of 255).
    const QImage pantalla = f->visor()->esquemaElectrico()->grab().toImage();
    const QColor oscuro = TUtils::aQColor(TConfiguracion::instancia()->obtenerInforAplicacion().colorAzulOscuro);
    // Each channel mixes 90 parts of the frame colour with 165 parts of the page. For example, a
    // channel of 40 over white gives (40 * 90 + 255 * 165) / 255 = 179.
    const auto mezcla = [](int c, int fondo) { return (c * 90 + fondo * (255 - 90)) / 255; };
    // The middle of the left edge and the middle of the top edge are sampled, which lie on the
    // frame line itself. The same point is read in both grabs, which holds only while the picture
    // keeps its size and origin between them.
    for (const QRect& a : areas)
        for (const QPoint& p : {QPoint(a.left(), a.center().y()), QPoint(a.center().x(), a.top())}) {
            const QColor antes(sinSeleccion.pixel(p));
            const QColor ahora(pantalla.pixel(p));
            // The tolerance of 3 absorbs rounding differences in the blending.
            EXPECT_NEAR(ahora.red(), mezcla(oscuro.red(), antes.red()), 3) << p.x() << "," << p.y();
            EXPECT_NEAR(ahora.green(), mezcla(oscuro.green(), antes.green()), 3) << p.x() << "," << p.y();
            EXPECT_NEAR(ahora.blue(), mezcla(oscuro.blue(), antes.blue()), 3) << p.x() << "," << p.y();
        }
    pantalla.save(carpetaPantallas() + "ESQUEMAELECTRICO-test-A2.png");

    // The host's remote selection chooses from the list as a click does.
    ASSERT_EQ(llamada("select", {Variant::i4(1), Variant::i4(0)}), Variant::i4(1));
    EXPECT_EQ(f->idComponente(), 5001);
    EXPECT_EQ(titular(), nombreDen() + " A12, ABS control unit");
    EXPECT_TRUE(habilitado("RoundButton_Continue"));

    // A component on no page changes only the headline and Continue.
    auto nada = std::make_shared<TComponente>(9901, QStringLiteral("Z9"), QStringLiteral("Nowhere"));
    f->listaComponentes()->setElemento(nada);
    f->editComponente()->clear();
    // Running the search with an empty box fills the rows again from listaComponentes. This puts
    // Z9 among the texts elegir looks through.
    f->buscarComponente();
    ASSERT_EQ(f->siguientePaginaEsquema(), 1);
    // A12 has an area on both pages, so choosing it here leaves page 1 shown and switches Continue
    // on. The choice of Z9 then has something to undo.
    elegir(*f, "A12, ABS control unit");
    ASSERT_TRUE(habilitado("RoundButton_Continue"));
    elegir(*f, "Z9, Nowhere");
    EXPECT_EQ(f->numImagenSel(), 1);
    EXPECT_EQ(titular(), nombreDen() + " Z9, Nowhere");
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    // The page stays, but the frame of the previous choice is withdrawn, so no area of A12 may
    // still be visible.
    EXPECT_TRUE(areasVisibles(*f, 5001).isEmpty());
}

TEST_F(ControlEsquema, AClickOnTheCommentOpensItAtOnceWithItsNameAsItsNote)
{
    TFrame_EsquemaElectrico* f = abrir();
    ASSERT_NE(f, nullptr);
    // Type 2 asks for the comment icon instead of an area.
    const QPoint c1 = centroArea(*f, 5005, 2);
    ASSERT_NE(c1, QPoint(-1, -1));
    clic(*f, c1);
    EXPECT_EQ(v->frame_Actual, INFOCOMPONENTE);
    // The technical-data frame is a recorder that notes the calls it receives as text. Comparing
    // its whole list also proves that the click caused no second call.
    auto* datos = v->frameComo<test::TFrameDatosTecnicosGrabador>(fTechnicalData);
    ASSERT_NE(datos, nullptr);
    EXPECT_EQ(datos->llamadas, QStringList{"cargarInformacion(C1, Fuse F12 sits in the cab: C1, Fuse F12 sits in the cab)"});
}

TEST_F(ControlEsquema, ADoubleClickOpensTheComponentsWithInformationAndTheHostPrintsBoth)
{
    TFrame_EsquemaElectrico* f = abrir();
    ASSERT_NE(f, nullptr);
    const QString temp = demo.path() + "Temp/techinfo/";
    // The same host call answers according to the screen shown: here the whole diagram with its
    // components, and further down, once A12 is open, that component alone.
    const Variant esquema = llamada("getPrintInformation");
    ASSERT_EQ(esquema.vt(), VT_BSTR) << esquema.describe().toStdString();
    // The comparison is exact, so element order and empty elements count. Components follow the
    // list order and the comment C1 is left out. Several notes of one component are joined without
    // a separator, as in "cab.Connector X1", and picture paths point into the Temp folder.
    EXPECT_EQ(esquema.toText(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><truck_wiringDiagram_components><system><id>50015</id>"
              "<name>ABS, ABS</name><code>ABS</code></system><configuration>ABS 4S/4M</configuration><wiringDiagram>"
              "<pictures><picture>" + temp + "esquemas/abs_page1.png</picture><picture>" + temp +
              "esquemas/abs_page2.png</picture></pictures></wiringDiagram><components><component><code>A12</code>"
              "<name>ABS control unit</name><text>Mounted on the frame behind the cab.Connector X1, 18 pins.</text>"
              "<pictures><picture>" + temp + "abs_ecu_location.png</picture></pictures><technicalData></technicalData>"
              "</component><component><code>A2</code><name>Modulator valve front left</name><text></text><pictures>"
              "</pictures><technicalData></technicalData></component><component><code>B1</code><name>Wheel speed "
              "sensor front left</name><text>Sensor on the front axleCable to X1</text><pictures><picture>" + temp + "wheel_sensor.png</picture>"
              "</pictures><technicalData><types><type><name>Brake system data</name><sections><section><name>Wheel "
              "speed sensors</name><technicalDataList><technicalData><name>Front axle sensors</name><value></value>"
              "<text></text><pictures></pictures></technicalData><technicalData><name>Air gap</name><value>0.7 mm at "
              "most</value><text>Push the sensor against the pole wheel before measuring.</text><pictures></pictures>"
              "</technicalData><technicalData><name>Sensor resistance</name><value>1.0 to 2.4 kOhm</value><text>"
              "Measured at 20 \u00B0C.\r\nDisconnect the sensor from the ABS control unit first.</text><pictures>"
              "<picture>" + temp + "abs_sensor_gap.png</picture></pictures></technicalData><technicalData><name>"
              "Sensor test</name><value></value><text></text><pictures></pictures></technicalData></technicalDataList>"
              "</section></sections></type></types></technicalData></component><component><code>X1</code><name>"
              "Connector X1</name><text></text><pictures></pictures><technicalData></technicalData></component>"
              "</components></truck_wiringDiagram_components>");

    auto* datos = v->frameComo<test::TFrameDatosTecnicosGrabador>(fTechnicalData);
    ASSERT_NE(datos, nullptr);
    // Set before the clicks so that the recorder can already look components up by number when the
    // second click opens it. The lambda captures nothing and asks the manager each time.
    datos->leer = [](int32_t id) { return gestion()->obtenerComponente(id, 10101, -1); };
    // A click selects A12; the second press within the double-click time opens it.
    const QPoint a12 = centroArea(*f, 5001);
    clic(*f, a12);
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    EXPECT_EQ(v->frame_Actual, ESQUEMAELECTRICO);
    // Nothing slow may be put between this click and the first one: past the double-click interval
    // it would count as another single click and the screen would not change.
    clic(*f, a12);
    EXPECT_EQ(v->frame_Actual, INFOCOMPONENTE);
    // Only A12 and B1 are passed on, since A2 and X1 have no information. 5001 is the component
    // that was clicked.
    EXPECT_EQ(datos->llamadas,
              QStringList{"cargarFrameComponentes(A12, ABS control unit; B1, Wheel speed sensor front left, 5001, 0)"});
    const Variant componente = llamada("getPrintInformation");
    ASSERT_EQ(componente.vt(), VT_BSTR) << componente.describe().toStdString();
    EXPECT_EQ(componente.toText(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><truck_component><system><id>50015</id><name>ABS, ABS</name>"
              "<code>ABS</code></system><configuration>ABS 4S/4M</configuration><component><code>A12</code><name>ABS "
              "control unit</name><text>Mounted on the frame behind the cab.Connector X1, 18 pins.</text><pictures>"
              "<picture>" + temp + "abs_ecu_location.png</picture></pictures><technicalData></technicalData>"
              "</component></truck_component>");
}

TEST_F(ControlEsquema, EveryResizeFitsThePageAndTheZoomButtonsWaitForTheZoom)
{
    TFrame_EsquemaElectrico* f = abrir();
    ASSERT_NE(f, nullptr);
    const QSize antes = f->visor()->esquemaElectrico()->size();
    f->resize(f->width() - 200, f->height() - 100);
    // Pending events are delivered first, so that the viewer has its new size and has fitted the
    // page before it is measured.
    QCoreApplication::processEvents();
    const QSize despues = f->visor()->esquemaElectrico()->size();
    EXPECT_NE(antes, despues);
    // The fitted size: the page's proportions inside the viewer.
    const int32_t w = f->visor()->width();
    const int32_t h = f->visor()->height();
    // The smaller ratio wins, so that the whole page fits. A viewer of 900 x 600 gives 0.4 and
    // about 0.495; 0.4 is taken and the page becomes 900 x 484. The 1.5 pixel tolerance below
    // covers rounding to whole pixels.
    const double escala = std::min(double(w) / 2250, double(h) / 1211);
    EXPECT_NEAR(despues.width(), 2250 * escala, 1.5);
    EXPECT_NEAR(despues.height(), 1211 * escala, 1.5);

    // During each zoom the three buttons are disabled; afterwards they follow the viewer's limits.
    for (int32_t tipo : {tzMas, tzMas, tzMas, tzMas, tzMas, tzMas, tzMenos, tzAjuste}) {
        QStringList durante;
        // A zero timer fires only when events are processed, so it runs inside realizarZoom and
        // sees the buttons in the middle of the zoom. If the zoom processed no events, durante
        // would stay empty and the comparison would fail. It is captured by reference, so the
        // timer has to fire within this pass.
        QTimer::singleShot(0, [&] {
            for (const char* b : {"RoundButton_ZoomMas", "RoundButton_ZoomMenos", "RoundButton_ZoomAjuste"})
                durante << QString::number(habilitado(b));
        });
        f->realizarZoom(tipo);
        EXPECT_EQ(durante, (QStringList{"0", "0", "0"})) << tipo;
        EXPECT_EQ(habilitado("RoundButton_ZoomMas"), f->visor()->canZoomMas()) << tipo;
        EXPECT_EQ(habilitado("RoundButton_ZoomMenos"), f->visor()->canZoomMenos()) << tipo;
        EXPECT_TRUE(habilitado("RoundButton_ZoomAjuste"));
    }
    // Zoomed in to the page's own height: zoom-in is off.
    f->realizarZoom(tzMas);
    // The bound of 10 ends the loop even if the limit is never reached; the expectation after it
    // then fails instead of the test hanging.
    for (int i = 0; i < 10 && f->visor()->canZoomMas(); ++i)
        f->realizarZoom(tzMas);
    EXPECT_FALSE(habilitado("RoundButton_ZoomMas"));
    EXPECT_TRUE(habilitado("RoundButton_ZoomMenos"));
}

// --- The sheet.

class HojaEsquema : public ControlEsquema {
protected:
    // An enciphered page file of the installation below "Files/techinfo/prueba/".
    QString pagina(const QString& nombre, const QByteArray& contenido)
    {
        const QString ruta = demo.path() + "Files/techinfo/prueba/" + nombre;
        // The folder must exist before the file is written; absolutePath drops the file name and
        // leaves the folder.
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        EXPECT_EQ(encriptacion().encriptarArchivo(contenido, ruta), 1);
        // The path is returned without "Files/", which is the form cargarImagenFichero takes.
        return "techinfo/prueba/" + nombre;
    }
    static QByteArray png(const QImage& i)
    {
        // PNG is lossless, so the tests can compare pixels exactly after the round trip through
        // the file.
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        i.save(&buf, "PNG");
        return b;
    }
    static QImage marcaAgua()
    {
        // The expected sheet is drawn with the program's own watermark routine on white at the
        // full sheet size, so the comparisons do not depend on a stored picture.
        QImage hoja(2250, 1211, QImage::Format_ARGB32_Premultiplied);
        hoja.fill(Qt::white);
        QPainter p(&hoja);
        TImpresionVentana::insertarMarcaAguaHojaESQ(p, 2250, 1211);
        return hoja;
    }
    QStringList lineasLog() const
    {
        QFile f(demo.path() + "Log Files/korvexTruck.txt");
        // A log that cannot be opened gives an empty list, so the expected message is simply not
        // found.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList r;
        // Each line loses its first 20 characters, the prefix before the message, so that only the
        // message is compared.
        for (const QString& l : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            r << l.mid(20);
        return r;
    }
};

TEST_F(HojaEsquema, ThePagesBottomLeftColourLetsTheWatermarkShowThrough)
{
    const QImage fondo = marcaAgua();
    // The watermark is not plain white.
    int32_t marcados = 0;
    // Every seventh pixel in both directions is enough: 322 columns by 173 rows, 55706 samples.
    // Each comparison adds 0 or 1.
    for (int y = 0; y < fondo.height(); y += 7)
        for (int x = 0; x < fondo.width(); x += 7)
            marcados += fondo.pixel(x, y) != qRgb(255, 255, 255);
    // Without visible marks the comparison below would pass even if the page covered the watermark
    // completely.
    ASSERT_GT(marcados, 100);

    QImage p(2250, 1211, QImage::Format_RGB32);
    // White also fills the bottom-left pixel, which makes white the colour that lets the watermark
    // through.
    p.fill(Qt::white);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter q(&p);
        q.fillRect(100, 100, 50, 40, Qt::black);
    }
    const QImage hoja = TFrame_EsquemaElectrico::cargarImagenFichero(pagina("blanca.png", png(p)));
    ASSERT_EQ(hoja.size(), QSize(2250, 1211));
    int32_t distintos = 0;
    for (int y = 0; y < hoja.height(); ++y)
        for (int x = 0; x < hoja.width(); ++x) {
            // The upper bounds are exclusive: the block covers x 100 to 149 and y 100 to 139, 2000
            // pixels that must stay black.
            const bool cuadro = x >= 100 && x < 150 && y >= 100 && y < 140;
            const QRgb esperado = cuadro ? qRgb(0, 0, 0) : fondo.pixel(x, y);
            // Differences are counted instead of expected one by one: the sheet has 2724750
            // pixels, and a fault should give one failure message, not millions.
            distintos += hoja.pixel(x, y) != esperado;
        }
    EXPECT_EQ(distintos, 0);
}

TEST_F(HojaEsquema, ALargerPageIsCutAtTheSheetsEdges)
{
    // The demo's second page is 2400 x 1300.
    QFile f(test::sourceDir() + "/data/demo/Files/techinfo/esquemas/abs_page2.png");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QImage original = QImage::fromData(f.readAll());
    ASSERT_EQ(original.size(), QSize(2400, 1300));
    const QImage hoja = TFrame_EsquemaElectrico::cargarImagenFichero(QStringLiteral("techinfo/esquemas/abs_page2.png"));
    ASSERT_EQ(hoja.size(), QSize(2250, 1211));
    int32_t distintos = 0;
    int32_t tinta = 0;
    // Both pictures are read at the same coordinates, so the page must start at the top left and
    // keep its scale. The 150 columns and 89 rows beyond the sheet are never read.
    for (int y = 0; y < hoja.height(); ++y)
        for (int x = 0; x < hoja.width(); ++x) {
            const QRgb o = original.pixel(x, y);
            // White pixels are skipped because the watermark may show there; only the drawing
            // itself has to match.
            if (o != qRgb(255, 255, 255)) {
                ++tinta;
                distintos += hoja.pixel(x, y) != o;
            }
        }
    // This keeps the check from passing on a page with hardly any drawing to compare.
    EXPECT_GT(tinta, 10000);
    EXPECT_EQ(distintos, 0);
}

TEST_F(HojaEsquema, ABadOrRefusedPageFileGivesTheWatermarkSheetAndOneLogLine)
{
    const QImage fondo = marcaAgua();
    QImage p(300, 200, QImage::Format_RGB32);
    p.fill(Qt::red);
    // The bottom-left pixel decides which colour becomes transparent. Left red, the whole page
    // would vanish into the watermark, and the good file could not be told from a refused one at
    // the end.
    p.setPixel(0, 199, qRgb(255, 255, 255));
    const QByteArray entero = png(p);
    const QString absoluta = demo.path() + "Files/techinfo/prueba/entera.png";
    // The good file is written first, so that the odd spellings of its path below are turned down
    // for their form and not because the file is absent.
    pagina("entera.png", entero);
    struct Caso {
        QString ruta;
        // An empty text only says that the path itself is refused; the wording is taken from the
        // path check in the loop.
        const char* motivo; // null: the file is found but is no picture
    };
    // Building the array already writes the bad files, through the calls to pagina: an empty one,
    // the first half of a PNG and plain text.
    const Caso casos[] = {
        {QStringLiteral("techinfo/prueba/falta.png"), ""},
        {pagina("vacia.png", QByteArray()), nullptr},
        {pagina("cortada.png", entero.left(entero.size() / 2)), nullptr},
        {pagina("texto.png", QByteArray("not a picture at all")), nullptr},
        {QStringLiteral("techinfo/../techinfo/prueba/entera.png"), ""},
        {QStringLiteral("../Files/techinfo/prueba/entera.png"), ""},
        {absoluta, ""},
    };
    for (const Caso& c : casos) {
        const QImage hoja = TFrame_EsquemaElectrico::cargarImagenFichero(c.ruta);
        EXPECT_EQ(hoja, fondo) << c.ruta.toStdString();
        const QString nombre = "files/" + c.ruta;
        // The expected reason comes from passing the same path through TImagenContenido::ruta, so
        // a changed wording there does not break this test.
        const QString motivo = c.motivo ? " (" + TImagenContenido::ruta(demo.path(), c.ruta).motivo() + ")"
                                        : QStringLiteral(" (not a picture)");
        // The last log line is read after each load, so it must belong to the current case. With
        // an empty log the index is -1 and value gives an empty text, which fails the comparison
        // without crashing.
        EXPECT_EQ(lineasLog().value(lineasLog().size() - 1), "Wiring-diagram page not shown: " + nombre + motivo)
            << c.ruta.toStdString();
    }
    // The same file by its proper name is shown.
    EXPECT_NE(TFrame_EsquemaElectrico::cargarImagenFichero(QStringLiteral("techinfo/prueba/entera.png")), fondo);
}
