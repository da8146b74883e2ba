// The graph summary screen on the control as a host starts it (the demo installation, the demo truck H700
// opened): the blocks of two steps in their order, the text blocks with and without caption or value, the
// summary graph's pages, axes and bars, and Print: the report lines compared whole as the graph report
// builder receives them, printed through a recording printer. Pictures go to build/screens/.
#include "screens/overview/frames/grafica/Frame_Grafica.h"

#include "screens/overview/displaylib/grafica/Unit_PanelMedidaGrafica.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "foundation/records/GestionInforme.h"
#include "foundation/utils/Clock.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/bar/Botonera.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "reports/services/InformeGrafica.h"
#include "reports/widgets/viewer/VisorFicheroXML.h"

#include "common/ControlHost.h"
#include "common/ImpresoraGrabadora.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "screens_overview/CamionDemo.h"

#include <QApplication>
#include <QLabel>
#include <QLineSeries>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>

using namespace korvex;
using namespace korvex::com;

namespace {

using Tipo = TFrame_Grafica::TTipoBloque;

// The id doubles as the graphing order, so units made with rising ids (9101, 9102, 9103) also rank
// in that order when a graph holds several.
TUnidadPtr unidad(int32_t id, const char* nombre)
{
    auto u = std::make_shared<TUnidad>(id, QString::fromUtf8(nombre));
    u->setGraficable(1);
    u->setOrdenGraficacion(id);
    return u;
}

// A graphed measurement of representation `repr` with its recorded samples.
TMedidaGraficaPtr graficada(int32_t id, const char* nombre, const TUnidadPtr& u, int32_t repr, const QStringList& valores,
                            double min = 0, double max = 100, const char* eje = "")
{
    // The visible range given here is what the axis tests read back as the chart's scale. An `eje`
    // of "X" makes the measurement the reference the others are drawn against, which is how the
    // "61 with a reference" case gets its single page.
    auto m = std::make_shared<TMedidaDataCom>(nullptr);
    m->setId(id);
    m->setNombre(QString::fromUtf8(nombre));
    m->setUnidad(u);
    m->setIdRepresentacion(repr);
    m->setRangoVisInicial(min);
    m->setRangoVisFinal(max);
    m->setEje(QString::fromUtf8(eje));
    auto g = std::make_shared<TMedidaGrafica>(m);
    // The samples go in as text, so a test can also pass "---" for a measurement without a value.
    g->valores() = valores;
    return g;
}

// The values climb by one and start again after 50 samples, so a sample's value differs from its
// index once past the first run: sample 60 has the value 10, which lets the paging test tell the
// two apart.
QStringList muestras(int n, int desde = 0)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QString::number(desde + i % 50);
    return l;
}

// A pressure building up and settling, within 0 to 10.
QStringList curva(int n)
{
    QStringList l;
    // Starts at 0.0, passes 5.1 at sample 6 (8 x 0.632) and has settled at 8.0 by sample 39, so 40
    // samples stay within the 0 to 10 range. One decimal keeps the texts the same on each run.
    for (int i = 0; i < n; ++i)
        l << QString::number(8.0 * (1.0 - std::exp(-i / 6.0)), 'f', 1);
    return l;
}

// Takes the measurements by value and moves them in, so callers can write them as a braced list.
// Their order is the order of the lines or bars, and it decides which unit counts as the first.
TGraficaResumenPtr grafica(TTipoGraficaMedida tipo, const QString& titulo, std::vector<TMedidaGraficaPtr> medidas)
{
    auto g = std::make_shared<TGraficaResumen>();
    g->setTipoGrafica(tipo);
    g->setTitulo(titulo);
    g->medidas() = std::move(medidas);
    return g;
}

// A report manager that builds graph reports, recording each report it receives, and answering the
// real builder's document.
class InformeGraficaGrabador : public TGestionInforme, public IInformeGrafica {
public:
    // Shares ownership of the builder it forwards to, which therefore lives at least as long as
    // the recorder.
    explicit InformeGraficaGrabador(std::shared_ptr<TGestionInforme> real) : real_(std::move(real)) {}
    QByteArray obtenerInformeGraficaKorvex(const TInforme& informe) const override
    {
        // Stores a copy because the reference belongs to the caller and need not outlive the call.
        recibidos.push_back(std::make_shared<TInforme>(informe));
        // The cast to a reference throws std::bad_cast when the wrapped manager builds no graph
        // reports, so the test checks that before it installs the recorder.
        return dynamic_cast<const IInformeGrafica&>(*real_).obtenerInformeGraficaKorvex(informe);
    }
    // Mutable because the interface's method is const and still has to record.
    mutable std::vector<TInformePtr> recibidos;

private:
    std::shared_ptr<TGestionInforme> real_;
};

// The lines as "type|value|value..." one per line; a picture line shows its size only.
QString texto(const TListaPtr& lineas)
{
    QStringList r;
    // A null list ends the loop at once and gives an empty text, so a report without lines shows
    // up as a failed comparison instead of a crash.
    for (int32_t i = 0; lineas && i < lineas->numElementos(); ++i) {
        const auto l = lineas->getElemento<TLineaInforme>(i);
        // Works on a copy of the values, so that masking the picture below leaves the recorded
        // line untouched for the later comparison of both prints.
        QStringList v = *l->getValores();
        // Type 16 is the picture line. Its long first value is replaced by a mark, and a value
        // that does not start with "Qk" becomes "<?>", so a picture in another encoding still
        // fails the comparison. Width and height stay as they are.
        if (l->getTipo() == 16 && !v.isEmpty())
            v[0] = v[0].startsWith(QLatin1String("Qk")) ? QStringLiteral("<BMP>") : QStringLiteral("<?>");
        r << QString::number(l->getTipo()) + QLatin1Char('|') + v.join(QLatin1Char('|'));
    }
    return r.join(QLatin1Char('\n'));
}

// Each test runs on a control of its own. SetUp opens it and finds the window and the frame, the
// helpers build steps and show them, and the tests read the frame's blocks back. `v` and `frame`
// are borrowed from that control and must not be used once TearDown has released it.
class Grafica : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fills `control` and returns its main window. A fatal assertion here makes GoogleTest
        // skip the test body but still run TearDown, which copes with an empty control.
        v = test::abrirCamionDemo(control, carpeta.path(), demo.path());
        ASSERT_NE(v, nullptr);
        // The cast gives null when the frame registered under this id is of another type, which
        // the next line turns into a failure.
        frame = dynamic_cast<TFrame_Grafica*>(v->frameDe(fGrafica));
        ASSERT_NE(frame, nullptr);
        // A fixed size gives the layout and the saved pictures the same starting point on each
        // run.
        frame->resize(784, 424);
    }
    void TearDown() override
    {
        // Released here and not left to the destructor, so that the control goes while the folder,
        // the demo installation and the graphs it may still point at exist.
        control.reset();
        // Removes the variable from the process, so that no value of it carries over into the next
        // test.
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // A step showing only `g` (kept by the test: a step only points at its graph).
    TPasoResumenPtr pasoGrafica(const TGraficaResumenPtr& g)
    {
        graficas.push_back(g);
        auto p = std::make_shared<TPasoResumen>();
        p->setGrafica(g);
        return p;
    }

    // Shows the steps in the order given, replacing what the frame showed before. The first
    // argument of the call stays null because these tests look at the summary steps alone.
    void mostrar(const std::vector<TPasoResumenPtr>& pasos, bool desconectar = false)
    {
        auto l = std::make_shared<TLista>();
        for (const auto& p : pasos)
            l->setElemento(p);
        frame->cargarGraficas(nullptr, l, desconectar);
    }

    QString tipos() const
    {
        // Indexed by the block type's integer value, so the names must stand in the order of the
        // enumeration. A new block type needs a name here too, or the lookup reads past the end of
        // the array.
        static const char* kNombres[] = {"texto", "tabla", "grafica", "paneles", "medidas", "separador"};
        QStringList r;
        for (const auto& b : frame->bloques())
            r << QLatin1String(kNombres[int(b.tipo)]);
        return r.join(QLatin1Char(' '));
    }

    // The reference points into the frame's own blocks, so fetch it again after each call to
    // `mostrar`, which replaces them.
    const grafica::TGraficaResumenBloque& bloqueGrafica(size_t n = 0) const
    {
        for (const auto& b : frame->bloques())
            if (b.grafica && n-- == 0)
                return *b.grafica;
        throw std::runtime_error("no graph block");
    }

    // Writes to a screens folder next to the folder of the test binaries and creates it when
    // needed. A picture that cannot be written fails the test without stopping it.
    static void guardar(QWidget* w, const QString& nombre)
    {
        const QString dir = QDir(test::binDir() + "/..").absolutePath() + "/screens/";
        QDir().mkpath(dir);
        EXPECT_TRUE(w->grab().save(dir + nombre, "PNG"));
    }

    // Two steps, each with two texts, a graph and a measurement table.
    std::vector<TPasoResumenPtr> dosPasos()
    {
        // Both steps share one unit object, as both graphs show the same measurement.
        const TUnidadPtr bar = unidad(9101, "bar");
        std::vector<TPasoResumenPtr> r;
        // The step number goes into the caption, the value and the note (Result 1 with 7.1 bar,
        // Result 2 with 7.2 bar), so a swapped or repeated step shows in the comparisons.
        for (int i = 1; i <= 2; ++i) {
            auto p = std::make_shared<TPasoResumen>();
            p->setCabText(QStringLiteral("Result %1").arg(i));
            p->setText(QStringLiteral("Pressure held"));
            p->setTextValue(QStringLiteral("7.%1 bar").arg(i));
            p->setCabText2(QStringLiteral("Note"));
            p->setText2(QStringLiteral("Check the hoses of circuit %1").arg(i));
            auto g = grafica(TTipoGraficaMedida::tgmGRAFICALINEAL, QStringLiteral("Supply pressure"),
                             {graficada(1, "Supply pressure", bar, 4, curva(40), 0, 10)});
            // The step does not keep its graph alive, so the fixture does, in step order. The
            // print test relies on that order when it takes the first one for its picture.
            graficas.push_back(g);
            p->setGrafica(g);
            // The texts are name, value, minimum and maximum, in the order of the report's table
            // columns.
            p->addMedida(QStringLiteral("Supply pressure"), QStringLiteral("7.2 bar"), QStringLiteral("6.0 bar"),
                         QStringLiteral("8.1 bar"));
            r.push_back(p);
        }
        return r;
    }

    // The folder and the demo installation are declared before the control, so they are also
    // destroyed after it, even if TearDown did not release it.
    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_Grafica* frame = nullptr;
    // Keeps the shown graphs alive until the fixture is destroyed, by which time TearDown has
    // already released the control and its frame.
    std::vector<TGraficaResumenPtr> graficas;
};

TEST_F(Grafica, TwoStepsShowTextsGraphAndTableInOrderWithASeparator)
{
    mostrar(dosPasos());
    // Four blocks for each step and one separator between the two make 2 x 4 + 1 = 9. None follows
    // the last step.
    EXPECT_EQ(tipos(), QStringLiteral("texto tabla grafica medidas separador texto tabla grafica medidas"));
    const auto& b = frame->bloques();
    // A value with a caption: the caption bar over an interaction panel, 110 high.
    EXPECT_EQ(b[0].contenedor->height(), 110);
    // Found by object name, so renaming the caption panel in the frame breaks this lookup.
    auto* caption = b[0].contenedor->findChild<TRoundPanel*>(QStringLiteral("RoundPanel_Caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Caption().trimmed(), QStringLiteral("Result 1"));
    // The second text has a caption but no value: a one-cell table headed by the caption.
    ASSERT_NE(b[1].grid, nullptr);
    EXPECT_EQ(b[1].grid->FixedRows(), 1);
    EXPECT_EQ(b[1].grid->getColumna(0)->cabecera, QStringLiteral("Note"));
    // Rows count from the top of the grid, headers included. With one fixed row, the first data
    // row is number 1.
    EXPECT_EQ(b[1].grid->getObjeto(1)->getValor(0), QStringLiteral("Check the hoses of circuit 1"));
    // The graph block: 298 with its title; the table: a header and one row of four texts.
    EXPECT_EQ(b[2].contenedor->height(), 298);
    ASSERT_NE(b[3].grid, nullptr);
    EXPECT_EQ(b[3].grid->countObjetos(), 1);
    const TAdvObjetoGridPtr fila = b[3].grid->getObjeto(1);
    // Column 1 is left out of the comparison. The four texts stand in columns 0, 2, 3 and 4.
    EXPECT_EQ(QStringList({fila->getValor(0), fila->getValor(2), fila->getValor(3), fila->getValor(4)}),
              QStringList({"Supply pressure", "7.2 bar", "6.0 bar", "8.1 bar"}));
    EXPECT_EQ(b[4].contenedor->height(), 20);
    // Top to bottom in the scroll area.
    for (size_t i = 1; i < b.size(); ++i)
        EXPECT_GT(b[i].contenedor->y(), b[i - 1].contenedor->y()) << i;
    frame->show();
    // Lets the pending layout and paint events run before the frame is grabbed.
    QApplication::processEvents();
    guardar(frame, QStringLiteral("GRAFICA-steps.png"));

    // Shown again: the earlier blocks are gone.
    mostrar(dosPasos());
    // Nine again and not eighteen: loading replaces the blocks instead of adding to them. The
    // reference `b` taken above must not be used for its old elements from here on.
    EXPECT_EQ(frame->bloques().size(), 9u);
    frame->resetearFrame();
    EXPECT_TRUE(frame->bloques().empty());
}

TEST_F(Grafica, TextBlocksWithoutCaptionOrValue)
{
    // No caption is set at all for the first text, while the second gets an explicitly null one.
    // Both must count as having no caption.
    auto p = std::make_shared<TPasoResumen>();
    p->setText(QStringLiteral("Valve"));
    p->setTextValue(QStringLiteral("open"));
    p->setCabText2(QString());
    p->setText2(QStringLiteral("Only a text"));
    auto paneles = std::make_shared<TPasoResumen>();
    // The style turns the measurements into one block of panels where the default style gives a
    // table.
    paneles->setStyle(TPasoStyle::psPaneles);
    paneles->addMedida(QStringLiteral("Lamp"), QStringLiteral("on"), QString(), QString());
    paneles->addMedida(QStringLiteral("Buzzer"), QStringLiteral("off"), QString(), QString());
    // A step without any content adds no block of its own, yet the separator before it is still
    // written. That is why the expected order ends in "separador".
    auto vacio = std::make_shared<TPasoResumen>();
    mostrar({p, paneles, vacio});
    EXPECT_EQ(tipos(), QStringLiteral("texto tabla separador paneles separador"));
    const auto& b = frame->bloques();
    // A value without caption: an 83-pixel panel and no caption bar.
    EXPECT_EQ(b[0].contenedor->height(), 83);
    EXPECT_EQ(b[0].contenedor->findChild<TRoundPanel*>(QStringLiteral("RoundPanel_Caption")), nullptr);
    // A text without caption or value: a table without header row.
    EXPECT_EQ(b[1].grid->FixedRows(), 0);
    // One panel of 82 pixels for each of the two measurements, 164 in all.
    EXPECT_EQ(b[3].contenedor->height(), 2 * 82);
}

TEST_F(Grafica, LineGraphPagesAxesAndBars)
{
    const TUnidadPtr bar = unidad(9101, "bar");
    const TUnidadPtr rpm = unidad(9102, "rpm");
    const TUnidadPtr grados = unidad(9103, "C");
    const TUnidadPtr s = unidad(9104, "s");
    // `barra` says whether a scroll bar is expected. It goes with the page count: there is one
    // just when the graph has more than one page.
    struct Caso {
        const char* nombre;
        TGraficaResumenPtr g;
        int32_t paginas;
        bool barra;
    } casos[] = {
        {"61 samples", grafica(TTipoGraficaMedida::tgmGRAFICALINEAL, {}, {graficada(1, "P", bar, 4, muestras(61))}), 2, true},
        {"60 samples", grafica(TTipoGraficaMedida::tgmGRAFICALINEAL, {}, {graficada(1, "P", bar, 4, muestras(60))}), 1, false},
        {"121 samples", grafica(TTipoGraficaMedida::tgmGRAFICALINEAL, {}, {graficada(1, "P", bar, 4, muestras(121))}), 3, true},
        {"61 with a reference",
         grafica(TTipoGraficaMedida::tgmGRAFICALINEAL, {},
                 {graficada(1, "P", bar, 4, muestras(61)), graficada(2, "T", s, 4, muestras(61), 0, 100, "X")}),
         1, false},
    };
    for (const Caso& c : casos) {
        // Builds the step by hand because `casos` already keeps the graphs alive for the whole
        // test.
        auto p = std::make_shared<TPasoResumen>();
        p->setGrafica(c.g);
        mostrar({p});
        const auto& g = bloqueGrafica();
        EXPECT_EQ(g.numPaginas(), c.paginas) << c.nombre;
        EXPECT_EQ(g.barra() != nullptr, c.barra) << c.nombre;
        // A graph without a title is 258 high, 40 less than the 298 of the titled one in the first
        // test. The scroll bar makes no difference to the height.
        EXPECT_EQ(frame->bloques().front().contenedor->height(), 258) << c.nombre;
    }
    // The scroll bar turns the chart's page: page 2 shows sample 60 alone.
    {
        auto p = std::make_shared<TPasoResumen>();
        p->setGrafica(casos[0].g);
        mostrar({p});
        const auto& g = bloqueGrafica();
        // Taken once and read again after the page turn, so turning must refill this same series
        // and not replace it.
        auto* serie = g.grafica()->getLineasGraficas().front()->serie();
        EXPECT_EQ(serie->count(), 60);
        // Pages count from 0, so the value 1 is the second page. The change acts at once, with no
        // event loop run in between.
        g.barra()->setValue(1);
        EXPECT_EQ(g.paginaActual(), 1);
        ASSERT_EQ(serie->count(), 1);
        // The horizontal value is the sample's index in the whole recording and not on the page,
        // and the vertical one is 60 % 50 = 10. The lower axis starts at 60 for the same reason.
        EXPECT_EQ(serie->at(0), QPointF(60, 10));
        EXPECT_EQ(g.grafica()->ejeInferior()->min(), 60);
    }

    // One or two units: the left axis on the first unit's range; three: 0 to 100.
    {
        // This graph exists nowhere else, so it goes through `pasoGrafica`, which keeps it alive
        // while the frame shows it.
        mostrar({pasoGrafica(grafica(TTipoGraficaMedida::tgmGRAFICALINEAL, {},
                                     {graficada(1, "P", bar, 4, muestras(5), 0, 10),
                                      graficada(2, "N", rpm, 4, muestras(5), 0, 3000)}))});
        EXPECT_EQ(std::pair(bloqueGrafica().minimoIzquierdo(), bloqueGrafica().maximoIzquierdo()), std::pair(0.0, 10.0));
        // The right side takes the range of the last unit: the rpm one here, and -40 to 120 with
        // the third unit added below.
        EXPECT_EQ(std::pair(bloqueGrafica().minimoDerecho(), bloqueGrafica().maximoDerecho()), std::pair(0.0, 3000.0));
        mostrar({pasoGrafica(grafica(TTipoGraficaMedida::tgmGRAFICALINEAL, {},
                                     {graficada(1, "P", bar, 4, muestras(5), 0, 10),
                                      graficada(2, "N", rpm, 4, muestras(5), 0, 3000),
                                      graficada(3, "T", grados, 4, muestras(5), -40, 120)}))});
        const auto& g = bloqueGrafica();
        EXPECT_EQ(std::pair(g.minimoIzquierdo(), g.maximoIzquierdo()), std::pair(0.0, 100.0));
        // Reads the chart's axis as well, so the range the block calculates and the one actually
        // drawn are both covered.
        EXPECT_EQ(g.grafica()->ejeIzquierdo()->min(), 0);
        EXPECT_EQ(g.grafica()->ejeIzquierdo()->max(), 100);
        EXPECT_EQ(std::pair(g.minimoDerecho(), g.maximoDerecho()), std::pair(-40.0, 120.0));
    }

    // Bars: a first value "---" shows no bar and still lists its numbered side panel.
    {
        mostrar({pasoGrafica(grafica(TTipoGraficaMedida::tgmGRAFICABARRAS, QStringLiteral("Wear"),
                                     {graficada(1, "Pad front", bar, 5, {"---"}), graficada(2, "Pad rear", bar, 5, {"6.5"})}))});
        const auto& g = bloqueGrafica();
        grafica::TLineaGraficaBarra* barras = g.grafica()->barras();
        ASSERT_NE(barras, nullptr);
        // Bars are numbered from 0 in the order of the measurements, while the side panels show
        // the numbers from 1.
        EXPECT_TRUE(barras->esNulo(0));
        EXPECT_FALSE(barras->esNulo(1));
        EXPECT_DOUBLE_EQ(barras->valor(1), 6.5);
        ASSERT_EQ(g.paneles().size(), 2u);
        // The panel's text is the number, a point and the name in capitals: "Pad front" becomes
        // "1. PAD FRONT". The measurement without a value keeps its place, so the next one stays
        // number 2.
        EXPECT_EQ(g.paneles()[0]->textoOriginal(), QStringLiteral("1. PAD FRONT"));
        EXPECT_EQ(g.paneles()[1]->textoOriginal(), QStringLiteral("2. PAD REAR"));
        frame->show();
        QApplication::processEvents();
        guardar(frame, QStringLiteral("GRAFICA-bars.png"));
    }
}

TEST_F(Grafica, PrintHandsTheReportLinesToTheBuilderAndPrintsPortrait)
{
    // Opening the control must already have installed a manager that builds graph reports.
    ASSERT_NE(informeGrafica(), nullptr);
    // A builder of the control's own, kept by the recorder that stands in front of it.
    const std::shared_ptr<TGestionInforme> real = crearGestionInformeSesion();
    ASSERT_NE(dynamic_cast<IInformeGrafica*>(real.get()), nullptr);
    auto grabador = std::make_shared<InformeGraficaGrabador>(real);
    // The manager is global to the process, so the recorder has to be in place before the first
    // print and out again before the test ends.
    TGestionInforme::setInstancia(grabador);
    auto impresora = std::make_shared<test::TImpresoraGrabadora>();
    impresora->rango = {1, 1};
    // The frame prints through its viewer, so replacing the viewer's printer is enough to catch
    // the jobs.
    frame->visor()->setImpresora(impresora);
    // A clock that moves only when told makes the job titles predictable. 15:04:09 on 19 December
    // 2026 becomes 19122026150409.
    auto reloj = std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 12, 19), QTime(15, 4, 9)));
    // Puts the clock in for this scope and takes it out again at its end, also when an assertion
    // leaves the test early.
    ScopedClock guardaReloj(reloj);

    // The head line becomes the first line of the report, so it is set before printing.
    v->setHeadLine(QStringLiteral("SERVICE FUNCTIONS - EBS"));
    mostrar(dosPasos());
    frame->cargarInforme();
    // 31 seconds pass between the prints: the job titles must differ while the report lines stay
    // equal.
    reloj->setNow(QDateTime(QDate(2026, 12, 19), QTime(15, 4, 40)));
    frame->cargarInforme();
    // Done before the first ASSERT that follows, so a failure there cannot leave the recorder
    // installed for other tests.
    TGestionInforme::setInstancia(real);

    ASSERT_EQ(grabador->recibidos.size(), 2u);
    // Each step gives its caption (14) and text (9) lines, then the graph's title (30) and picture
    // (16), then the table's header (42) and row (43). A text with a value shares one line, split
    // by a carriage return and line feed. The 27 line stands between the steps and not after the
    // last.
    const QString esperado = QStringLiteral("7|SERVICE FUNCTIONS - EBS\n"
                                            "14||Result 1\n"
                                            "9||Pressure held\r\n7.1 bar\n"
                                            "14||Note\n"
                                            "9||Check the hoses of circuit 1\n"
                                            "30|Supply pressure\n"
                                            "16|<BMP>|908|266\n"
                                            "42|Name|Value|Minimum|Maximum\n"
                                            "43|Supply pressure|7.2 bar|6.0 bar|8.1 bar\n"
                                            "27| \n"
                                            "14||Result 2\n"
                                            "9||Pressure held\r\n7.2 bar\n"
                                            "14||Note\n"
                                            "9||Check the hoses of circuit 2\n"
                                            "30|Supply pressure\n"
                                            "16|<BMP>|908|266\n"
                                            "42|Name|Value|Minimum|Maximum\n"
                                            "43|Supply pressure|7.2 bar|6.0 bar|8.1 bar");
    // Compared as standard strings, for which GoogleTest prints a readable difference of long
    // texts.
    EXPECT_EQ(texto(grabador->recibidos[0]->getCuerpo()->getLineas()).toStdString(), esperado.toStdString());
    // Two prints carry the same lines, the picture too.
    const auto l0 = grabador->recibidos[0]->getCuerpo()->getLineas();
    const auto l1 = grabador->recibidos[1]->getCuerpo()->getLineas();
    // Fatal, because the loop below reads both lists by the same index.
    ASSERT_EQ(l0->numElementos(), l1->numElementos());
    // Compares the raw values, since `texto` hides the picture's content and would miss two prints
    // drawing it differently.
    for (int32_t i = 0; i < l0->numElementos(); ++i)
        EXPECT_EQ(*l0->getElemento<TLineaInforme>(i)->getValores(), *l1->getElemento<TLineaInforme>(i)->getValores()) << i;

    // Each print is a portrait job titled with the trade name and its own time.
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // Without a selected trade name the title starts at the underscore.
    const QString den = sel.DenComercialSel ? sel.DenComercialSel->getNombre() : QString();
    // The recorder logs each printer call as text, and filtering by the word leaves the calls that
    // start a job.
    QStringList trabajos = impresora->llamadas.filter(QStringLiteral("comenzar"));
    EXPECT_EQ(trabajos, QStringList({QStringLiteral("comenzar %1_19122026150409 portrait 1").arg(den),
                                     QStringLiteral("comenzar %1_19122026150440 portrait 1").arg(den)}));
    ASSERT_FALSE(impresora->paginas.empty());
    // The page image is taller than wide, in line with the portrait job.
    EXPECT_EQ(impresora->paginas.front().size(), QSize(1653, 2339));

    // The report picture of a graph: 908 x 266, not blank.
    const QImage imagen = grafica::TGraficaResumenBloque::imagenInforme(*graficas.front());
    EXPECT_EQ(imagen.size(), QSize(908, 266));
    // Fails only when both pairs of pixels match. One pair that differs is enough to show that
    // something was drawn.
    EXPECT_NE(imagen.pixel(100, 100) == imagen.pixel(600, 200) && imagen.pixel(10, 10) == imagen.pixel(300, 130), true);
    const QString dir = QDir(test::binDir() + "/..").absolutePath() + "/screens/";
    QDir().mkpath(dir);
    EXPECT_TRUE(imagen.save(dir + "GRAFICA-report-graph.png", "PNG"));
}

} // namespace

namespace {

// The summary as the function's end hands it to the window: GRAFICA with Print and Continue, Print's
// button printing through the frame's viewer, Continue leaving the screen.
TEST_F(Grafica, TheWindowShowsTheSummaryAndItsPrintAndContinueButtonsAct)
{
    // The recording printer goes in before the Print button is used, because the button's handler
    // prints through the frame's viewer.
    auto impresora = std::make_shared<test::TImpresoraGrabadora>();
    impresora->rango = {1, 1};
    frame->visor()->setImpresora(impresora);
    auto pasos = std::make_shared<TLista>();
    // The temporary vector lives until the loop ends. After that the list shares the steps, and
    // the fixture keeps their graphs.
    for (const TPasoResumenPtr& p : dosPasos())
        pasos->setElemento(p);
    // Goes through the window and not the frame, so the change of screen and its buttons are
    // covered as well. The false at the end is what the frame reports back as not disconnecting
    // the system.
    v->cargarGraficas(std::make_shared<TLista>(), pasos, false);
    EXPECT_EQ(v->frame_Actual, GRAFICA);
    EXPECT_EQ(frame->bloques().size(), 9u);
    EXPECT_FALSE(frame->getDesconectarSistema());
    for (const char* b : {"RoundButton_Print", "RoundButton_Continue"}) {
        EXPECT_TRUE(v->componenteVisible(QLatin1String(b))) << b;
        EXPECT_TRUE(v->componenteHabilitado(QLatin1String(b))) << b;
    }
    // Takes the whole window, so the picture also shows the buttons, which lie outside the frame.
    QWidget* w = v->formulario().window();
    QImage imagen(w->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is filled before the window is painted on it.
    imagen.fill(Qt::white);
    w->render(&imagen);
    const QString dir = QDir(test::binDir() + "/..").absolutePath() + "/screens/";
    QDir().mkpath(dir);
    EXPECT_TRUE(imagen.save(dir + "GRAFICA.png", "PNG"));

    // Calls the button's handler directly, without a mouse event.
    v->botonera().boton(bPrint)->OnClick(nullptr);
    EXPECT_EQ(impresora->llamadas.filter(QStringLiteral("comenzar")).size(), 1);
    // The clock runs freely here, so only the end of the title is compared. `value(0)` gives an
    // empty string when there was no job, which fails the check without reading past the list.
    EXPECT_TRUE(impresora->llamadas.filter(QStringLiteral("comenzar")).value(0).endsWith(QLatin1String(" portrait 1")));
    EXPECT_EQ(impresora->llamadas.filter(QStringLiteral("dibujarPagina")).size(), 1);

    // Checked last, since it leaves the screen that the lines above look at.
    v->botonera().boton(bContinue)->OnClick(nullptr);
    EXPECT_NE(v->frame_Actual, GRAFICA);
}

} // namespace
