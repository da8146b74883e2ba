// The live-values screen on the runtime road: the engine's deliveries build rows, value panels or
// instruments and refresh them by position, the row texts and help, the texts the screen hands to the
// host, the time-profile button and the step summary, the runtime pages of six with a recording engine,
// and the system-display pages with their area panels, placement, trace records and switches.
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"
#include "screens/diagnosis/consultarvalores/MotorValores.h"
#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"
#include "screens/overview/displaylib/Unit_PanelSistemDisplay.h"
#include "screens/overview/displaylib/Unit_PanelesValores.h"
#include "screens/overview/displaylib/resumen/PasoResumen.h"

#include "catalogue/ComunicacionFalsa.h"
#include "communication/ValoresPrueba.h"

#include "controls/grids/Unit_AdvListGrid.h"
#include "engine/entities/Coleccion.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/entities/SystemDisplay.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Sistema.h"
#include "platform/maker/trace/TraceFile.h"
#include "platform/widgets/Image32.h"
#include "platform/widgets/JvSwitch.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// Supplies the demo scenario that the connection is built from, with its frame time cut from 40 ms
// to 5 ms. The replacement matches the exact text including the space, so reformatting that entry
// in the JSON would silently keep the slow value. A failed open is only an EXPECT, so the test
// carries on with empty bytes.
QByteArray escenarioDemoRuntime()
{
    QFile f(sourceDir() + "/data/sim/demo.json");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().replace("\"frameMs\": 40", "\"frameMs\": 5");
}

// What the screen asks of the engine, in order.
struct MotorGrabador : diagnosis::IMotorValores {
    // One line for each call, with its arguments, in call order. Tests compare the whole list, so
    // a call too many fails as surely as a missing one, and they clear it before each step they
    // measure.
    QStringList llamadas;
    // Runs inside mostrarMedidasSeleccionadas, after the call is recorded. It lets a test call
    // back into the screen while a page change is still in progress.
    std::function<void()> alMostrar;
    void mostrarMedidasSeleccionadas(const TListaPtr& l, const ICV_DATA_COMPtr&) override
    {
        QStringList n;
        for (int32_t i = 0; l && i < l->numElementos(); ++i)
            n << l->getElemento<TMedidaDataCom>(i)->getNombre();
        // A null or empty list still leaves a record, the bare method name with a trailing space,
        // so the call itself is never lost.
        llamadas << "mostrarMedidasSeleccionadas " + n.join(',');
        if (alMostrar)
            alMostrar();
    }
    void PararMedidas(const ICV_DATA_COMPtr&) override { llamadas << "PararMedidas"; }
    void mostrarMedidasSystemDisplay(int32_t codigo, const TListaPtr& areas, const ICV_DATA_COMPtr&) override
    {
        // A null area list is written as -1, which keeps it apart from an empty list, written as
        // 0.
        llamadas << QString("mostrarMedidasSystemDisplay %1 %2").arg(codigo).arg(areas ? areas->numElementos() : -1);
    }
    void PararMedidasSystemDisplay() override { llamadas << "PararMedidasSystemDisplay"; }
    void enviarValidMedidasAutomaticas() override { llamadas << "enviarValidMedidasAutomaticas"; }
    void enviarEvento(int32_t e) override { llamadas << QString("enviarEvento %1").arg(e); }
    void setflagSystemDisplay(int32_t e) override { llamadas << QString("setflagSystemDisplay %1").arg(e); }
    void setFlagAccionSystemSisplay(bool b) override { llamadas << QString("setFlagAccionSystemSisplay %1").arg(b); }
};

// The measurement choice's pages of six as the screen reads them.
struct PaginasGrabadas : IFrame_MedidasDinamicasPaginas {
    // Shared with the test, which fills it before using the page buttons; the two methods that
    // depend on the selection recompute from its current size.
    TListaPtr seleccion = std::make_shared<TLista>();
    // Integer division rounded up: 14 measurements give 19 / 6 = 3 pages, 6 give 11 / 6 = 1, and
    // none give 5 / 6 = 0.
    int32_t getTotalPag() const override { return (seleccion->numElementos() + 5) / 6; }
    int32_t getPagina() const override { return 1; }
    int32_t siguientesMedidas(int32_t) override { return 0; }
    int32_t anterioresMedidas() override { return 0; }
    void gestionarMedidasDisponibles(const TListaPtr&) override {}
    // Paging starts at the seventh measurement; exactly six still fit on one page and give false.
    bool modoAutomatico() const override { return seleccion->numElementos() > 6; }
    TListaPtr medidasSeleccionadas() const override { return seleccion; }
};

// Builds a measurement with resolution 0.1. With the default range of 0 to 0 the tests expect
// "n/a" for both limits, so a test that wants limits shown must pass two different numbers.
TMedidaDataComPtr medida(const QString& nombre, const QString& valor, const QString& unidad = QString(),
                         double ini = 0, double fin = 0)
{
    // The counter runs on through the whole test program, so ids are unique but depend on which
    // tests ran before. Expectations must therefore ask the object for its id and not use a
    // literal.
    static int32_t id = 7600;
    // The label's id is the measurement's id plus 50000: the first measurement gets 7601 and its
    // label 57601. Since the two can't be confused, a test can tell which of them ended up in a
    // trace record.
    auto m = std::make_shared<TMedidaDataCom>(std::make_shared<TEtiquetaDesarrollo>(++id + 50000, nombre));
    m->setId(id);
    m->setNombre(nombre);
    m->setUnidad(std::make_shared<TUnidad>(0, unidad));
    m->setIdResolucion(0.1);
    m->setTratamientoResolucion(2);
    m->setRangoVisInicial(ini);
    m->setRangoVisFinal(fin);
    m->setValor(valor);
    return m;
}

// The list refers to the same measurement objects the test holds, so a test changes a value
// through its own pointer and then delivers a list again to see the change on the screen.
TListaPtr lista(const std::vector<TMedidaDataComPtr>& medidas)
{
    auto l = std::make_shared<TLista>();
    for (const auto& m : medidas)
        l->setElemento(m);
    return l;
}

// The screen on the recording main form with the runtime road of the selected system, an action of the
// given type and id, and a recording engine.
class PantallaRuntime {
public:
    // Puts the process-wide pieces in place before the frame is created: the selected system, the
    // fake communication with its action, the engine and the instruments switch. The destructor
    // undoes the last three, so one test doesn't leak into the next.
    explicit PantallaRuntime(int32_t tipoAccion = 7, int32_t idAccion = 7501, int32_t codigo = 7501)
        : c(escenarioDemoRuntime())
    {
        auto s = std::make_shared<TSistema>(2301, QStringLiteral("Engine control RT"));
        // Puts the system on the runtime road; without it the screen would not take the road that
        // these tests are about.
        s->setConexionVieja(false);
        c.seleccion().seleccionarSistema(s);
        // Kept before the fake replaces it, because the destructor has to hand the real
        // communication back.
        real_ = fComunicacion();
        falsa_ = std::make_shared<ComunicacionFalsa>();
        auto a = std::make_shared<TAccion>(idAccion, QStringLiteral("Live values"));
        a->setIdTipoAccion(tipoAccion);
        a->setIdTratamiento(7);
        a->setCodigo(codigo);
        falsa_->setAccion(a);
        establecerFComunicacion(falsa_);
        diagnosis::establecerMotorValores(motor);
        // The configuration is shared by the whole process, so the switch is forced off here and
        // rows are the starting state. A test that wants instruments must switch them on after
        // building this fixture.
        if (TConfiguracion* h = TConfiguracion::instancia())
            h->setInstrumentosVirtuales(false);
        // The instrument heights expected further down are worked out from this height of 430.
        ventana.resize(784, 430);
        // A child of the window, which deletes it; the fixture must not delete it as well.
        cv = new TFrame_ConsultarValores(&ventana);
        cv->resize(784, 430);
        cv->setPaginasMedidas(&paginas);
    }
    ~PantallaRuntime()
    {
        diagnosis::establecerMotorValores(nullptr);
        establecerFComunicacion(real_);
        if (TConfiguracion* h = TConfiguracion::instancia())
            h->setInstrumentosVirtuales(false);
    }
    // Collects one column over all rows, top to bottom. Rows count from 1, hence the inclusive
    // loop, while columns count from 0.
    QStringList columna(int c) const
    {
        QStringList r;
        for (int32_t f = 1; f <= cv->gridValores()->countObjetos(); ++f)
            r << cv->gridValores()->getObjeto(f)->getValor(c);
        return r;
    }
    ConexionValores c;
    std::shared_ptr<MotorGrabador> motor = std::make_shared<MotorGrabador>();
    // Declared before the window on purpose of lifetime: members are destroyed in reverse order,
    // so the frame, which was given this address, goes away with the window while the pages still
    // exist.
    PaginasGrabadas paginas;
    QWidget ventana;
    TFrame_ConsultarValores* cv = nullptr;

private:
    TFComunicacionPtr real_;
    std::shared_ptr<ComunicacionFalsa> falsa_;
};

// The last record of the session trace, deciphered; empty without a trace.
QStringList registrosTraza(int n)
{
    const TGestionLogPtr log = gestionLog();
    // Without a session trace the list is empty, so a caller has to check for that before taking
    // an element.
    if (!log || !log->getRTCom())
        return {};
    const auto t = trace::readTraceFile(log->getRutaRTCom() + log->getNombreRTCom() + ".vtrx");
    QStringList r;
    // The sizes are unsigned, so the comparison comes before the subtraction. With 2 records and n
    // = 5 the loop starts at 0 and doesn't wrap round to a huge index.
    for (size_t i = t.records.size() >= size_t(n) ? t.records.size() - size_t(n) : 0; i < t.records.size(); ++i)
        r << (t.records[i].texts.empty() ? QString() : encriptacion().desencriptarRT(t.records[i].texts.front()));
    return r;
}

} // namespace

// --- Rows, panels and instruments.

TEST(ConsultarValoresRuntime, RowsShowTheEngineValuesAndRefreshByPosition)
{
    // The five measurements cover a state, a numeric reading that is absent, a text value, a
    // number needing cutting, and a name and value full of separators and markup characters.
    PantallaRuntime p;
    auto estado = medida("Gear", "N");
    estado->setEsEstado(true);
    auto velocidad = medida("Speed", "---", "km/h", 0, 120.5);
    auto modo = medida("Mode", "Idle", "rpm");
    auto rail = medida("Rail", "12.36", "bar", -0.5, 24);
    auto marcas = medida("<b>A&B</b>", "1@2|3", "V");
    p.cv->consultarValores_DATA_COM(lista({estado, velocidad, modo, rail, marcas}));
    ASSERT_EQ(p.cv->gridValores()->countObjetos(), 5);
    EXPECT_FALSE(p.cv->gridValores()->isHidden());
    // Runtime names come upper-cased from their measurement.
    EXPECT_EQ(p.columna(0), (QStringList{"GEAR", "SPEED", "MODE", "RAIL", "<B>A&B</B>"}));
    // The display text is always cut to the resolution: 12.36 at 0.1 shows 12.3 whatever the treatment.
    EXPECT_EQ(p.columna(2), (QStringList{"N", "--- km/h", "Idle", "12.3 bar", "1@2|3"}));
    // Limits are shown as whole numbers with halves going away from zero: -0.5 becomes -1 here and
    // 120.5 becomes 121 in the next column. The three measurements with a range of 0 to 0 show
    // "n/a".
    EXPECT_EQ(p.columna(3), (QStringList{"n/a", "0", "n/a", "-1", "n/a"}));
    EXPECT_EQ(p.columna(4), (QStringList{"n/a", "121", "n/a", "24", "n/a"}));
    // The value alone, without its unit, already cut to the resolution.
    EXPECT_EQ(p.columna(5), (QStringList{"N", "---", "Idle", "12.3", "1@2|3"}));
    // The unit appears only beside a numeric reading or the dashes. "Idle" has the unit rpm and
    // "1@2|3" has V, yet both show none, because they are not numbers.
    EXPECT_EQ(p.columna(6), (QStringList{"", "km/h", "", "bar", ""}));
    // No measurement has help: every marker is "0".
    EXPECT_EQ(p.columna(1), (QStringList{"0", "0", "0", "0", "0"}));

    // A shorter delivery rewrites its rows and leaves the others; a longer one shows no more rows.
    velocidad->setValor("88");
    // Rail changes now but is not part of the next delivery, so its row must go on showing 12.3
    // bar until the full list comes again.
    rail->setValor("13");
    auto otra = medida("Other", "5");
    // Position decides, not identity: a different measurement, Gear2, takes over row 1 that Gear
    // had filled.
    p.cv->consultarValores_DATA_COM(lista({medida("Gear2", "D"), velocidad}));
    EXPECT_EQ(p.columna(0), (QStringList{"GEAR2", "SPEED", "MODE", "RAIL", "<B>A&B</B>"}));
    EXPECT_EQ(p.columna(2), (QStringList{"D", "88 km/h", "Idle", "12.3 bar", "1@2|3"}));
    p.cv->consultarValores_DATA_COM(lista({estado, velocidad, modo, rail, marcas, otra}));
    // Six measurements arrive for five existing rows; the sixth is dropped and Rail, back at
    // position 4, now shows its 13.
    EXPECT_EQ(p.cv->gridValores()->countObjetos(), 5);
    EXPECT_EQ(p.columna(2).at(3), "13 bar");

    // The host's text: every field by the host rule, the names and values literal on the screen.
    p.cv->configurarTipoGrafico(1);
    // The field mark @ and the row mark | inside a value travel as &#64; and &#124;, so the
    // receiver can split the text safely at the bare marks. Angle brackets and ampersands are
    // escaped in the same way.
    EXPECT_EQ(p.cv->obtenerValores(), QStringLiteral("GEAR@N@n/a@n/a|SPEED@88 km/h@0@121|MODE@Idle@n/a@n/a|"
                                                     "RAIL@13 bar@-1@24|&lt;B&gt;A&amp;B&lt;/B&gt;@1&#64;2&#124;3@n/a@n/a"));
}

// The marker in column 1 says whether a measurement has help, and a click on that column asks the
// host for it. The arguments of the click are column first, then row.
TEST(ConsultarValoresRuntime, HelpMarkersAndTheRowHelpAskForTheMeasurement)
{
    PantallaRuntime p;
    auto conAyuda = medida("Boost", "1.2", "bar");
    conAyuda->setIdAyuda(41);
    auto sinAyuda = medida("Temp", "80", "C");
    p.cv->consultarValores_DATA_COM(lista({conAyuda, sinAyuda}));
    EXPECT_EQ(p.columna(1), (QStringList{"1", "0"}));
    // Forgets the calls made while the screen was being set up, leaving only those caused by the
    // clicks.
    p.c.ui.olvidar();
    p.cv->AdvListGrid_ValoresClickButton(1, 2);
    p.cv->AdvListGrid_ValoresClickButton(2, 1); // only column 1 counts
    p.cv->AdvListGrid_ValoresClickButton(1, 1);
    // The request carries the help id and the measurement id. The row without help still asks,
    // with -1 as its help id, and the click on column 2 leaves no entry.
    EXPECT_EQ(p.c.ui.llamadas().filter("cargarAyuda"),
              (QStringList{QString("cargarAyuda(-1,true,%1,nil)").arg(sinAyuda->getId()),
                           QString("cargarAyuda(41,true,%1,nil)").arg(conAyuda->getId())}));
}

// With two collections in front, the measurement at index 0 lands in row 3. A refresh has to apply
// the same shift, which the second delivery proves by changing one row of each sort.
TEST(ConsultarValoresRuntime, CollectionsComeFirstAndMeasurementsFollowThem)
{
    PantallaRuntime p;
    auto col = [](const QString& n, const QString& v) {
        auto c = std::make_shared<TColeccion>(0, n);
        c->setValor(v);
        return c;
    };
    auto colecciones = std::make_shared<TLista>();
    colecciones->setElemento(col("Axle", "Front"));
    colecciones->setElemento(col("Side", "Left"));
    auto m0 = medida("Pressure", "7.5", "bar", 0, 10);
    p.cv->mostrarValoresConsultados_DATA_COM(lista({m0, medida("Wear", "3", "mm"), medida("Temp", "40", "C")}),
                                             colecciones);
    // Collection names stay as they were given, whereas measurement names are upper-cased.
    EXPECT_EQ(p.columna(0), (QStringList{"Axle", "Side", "PRESSURE", "WEAR", "TEMP"}));
    EXPECT_EQ(p.columna(2).mid(0, 3), (QStringList{"Front", "Left", "7.5 bar"}));
    EXPECT_EQ(p.columna(3).mid(0, 2), (QStringList{"n/a", "n/a"}));
    m0->setValor("8.1");
    // List indexes count from 0, so this is the second collection, "Side".
    colecciones->getElemento<TColeccion>(1)->setValor("Right");
    p.cv->mostrarValoresConsultados_DATA_COM(lista({m0, medida("Wear", "3", "mm"), medida("Temp", "40", "C")}),
                                             colecciones);
    EXPECT_EQ(p.columna(2).mid(0, 3), (QStringList{"Front", "Right", "8.1 bar"}));
}

// The action type outranks the instruments switch: types 4 and 17 get value panels although the
// switch is on, and the fixture's default type 7 gets instruments.
TEST(ConsultarValoresRuntime, ValuePanelsForActionTypesFourAndSeventeenInstrumentsOtherwise)
{
    for (const int32_t tipo : {4, 17}) {
        PantallaRuntime p(tipo);
        // Has to follow the fixture, whose constructor turns the switch off.
        TConfiguracion::instancia()->setInstrumentosVirtuales(true);
        p.cv->consultarValores_DATA_COM(lista({medida("A", "1", "V"), medida("B", "<5"), medida("C", "3", "V")}));
        ASSERT_EQ(p.cv->panelesValores().size(), 3u) << tipo;
        for (size_t i = 0; i < 3; ++i) {
            auto* v = qobject_cast<TPanel_ConsultaValores*>(p.cv->panelesValores()[i]);
            ASSERT_TRUE(v);
            // Panels are stacked without gaps at 92 pixels each, at 0, 92 and 184, which makes the
            // container 276 high for three.
            EXPECT_EQ(v->geometry().top(), int(92 * i));
            EXPECT_EQ(v->getIdAyuda(), -1);
        }
        EXPECT_EQ(p.cv->panel("Panel_ContValores")->height(), 3 * 92);
        p.cv->configurarTipoGrafico(3);
        // In this arrangement the host text carries just name and value with unit, without the
        // limits, and the "<" of "<5" is escaped.
        EXPECT_EQ(p.cv->obtenerValores(), QStringLiteral("A@1 V|B@&lt;5|C@3 V"));
        // These two arrangements hand over no values at all, even though the panels are still
        // there.
        for (const int32_t disposicion : {2, 12}) {
            p.cv->configurarTipoGrafico(disposicion);
            EXPECT_EQ(p.cv->obtenerValores(), QString());
        }
    }
    // Container height by number of instruments: 6 fit the frame at 430 - 16 = 414, while 7 and 8
    // need another row and give 430 + 215 - 19 = 626. With 9 the height is back at 414, so the
    // height doesn't simply grow with the count.
    const struct {
        int n;
        int alto;
    } casos[] = {{6, 430 - 16}, {7, 430 + 215 - 19}, {8, 430 + 215 - 19}, {9, 430 - 16}};
    for (const auto& c : casos) {
        PantallaRuntime p;
        TConfiguracion::instancia()->setInstrumentosVirtuales(true);
        std::vector<TMedidaDataComPtr> v;
        for (int i = 0; i < c.n; ++i)
            v.push_back(medida(QString("M%1").arg(i), QString::number(i), "V", 0, 10));
        p.cv->consultarValores_DATA_COM(lista(v));
        ASSERT_EQ(int(p.cv->panelesValores().size()), c.n);
        EXPECT_EQ(p.cv->panel("Panel_ContValores")->height(), c.alto) << c.n;
        for (QWidget* w : p.cv->panelesValores()) {
            auto* iv = qobject_cast<TPanel_InstrumentosVirtuales*>(w);
            ASSERT_TRUE(iv);
            EXPECT_EQ(iv->getIdAyuda(), -1);
            EXPECT_EQ(iv->getIdMedida(), -1);
        }
    }
}

// --- The texts handed over.

TEST(ConsultarValoresRuntime, TimeProfileTextAndStepSummaries)
{
    // Time-profile records hold row number, name, value, unit, both limits and a closing flag,
    // here 1 for the numeric Speed and 0 for Mode. Each record ends with |, the last one too,
    // unlike the text of obtenerValores.
    PantallaRuntime p;
    p.cv->consultarValores_DATA_COM(lista({medida("Speed", "+55", "km/h", 0, 100), medida("Mode", "-----")}));
    // A leading plus is dropped, "-----" is no value; only the first row has a unit.
    EXPECT_EQ(p.cv->obtenerValoresTimeProfile(), QStringLiteral("1@SPEED@55@km/h@0@100@1|2@MODE@@@n/a@n/a@0|"));
    EXPECT_TRUE(p.cv->medidasGraficables());

    // What a step summary receives for each arrangement: its texts and how many measurements.
    // Arrangements 5 and 99 take no measurements, though two are on the screen.
    const struct {
        int32_t disposicion;
        QString text, textValue, text2;
        int medidas;
    } casos[] = {
        {1, "", "", "", 2}, {5, "Insert a value and push Continue button", "K42", "", 0}, {99, "Reading...", "", "", 0},
        {4, "Working", "", "", 2},  {16, "", "", "Working", 2},
    };
    // All three text sources are filled before each case, so an expected empty field shows that
    // the arrangement leaves that source out, not that the source was empty.
    for (const auto& c : casos) {
        p.cv->configurarTipoGrafico(c.disposicion);
        p.cv->editEdicion()->setText("K42");
        // The blanks around this text and the running text are there to show that both are trimmed
        // on the way to the summary.
        p.cv->labelTextoProcesando()->setText(" Working ");
        p.cv->setTextRunning(" Reading... ");
        // A fresh summary for each case, so texts and measurements of the previous arrangement
        // can't be counted again.
        auto paso = std::make_shared<TPasoResumen>();
        p.cv->obtenerValoresPaso(paso);
        EXPECT_EQ(paso->getText(), c.text) << c.disposicion;
        EXPECT_EQ(paso->getTextValue(), c.textValue) << c.disposicion;
        EXPECT_EQ(paso->getText2(), c.text2) << c.disposicion;
        EXPECT_EQ(paso->medidasCount(), c.medidas) << c.disposicion;
    }
}

// --- The runtime pages of six.

TEST(ConsultarValoresRuntime, PagesOfSixThroughFourteenMeasurements)
{
    // Fourteen measurements make pages of 6, 6 and 2. The argument of siguienteAutomatico is 0 for
    // the next page or else a page number counted from 1.
    PantallaRuntime p;
    std::vector<TMedidaDataComPtr> todas;
    for (int i = 1; i <= 14; ++i) {
        todas.push_back(medida(QString("M%1").arg(i), QString::number(i), "V"));
        // The page buttons draw on the full selection, while the delivery below holds just the
        // first six, as the engine would send for page 1.
        p.paginas.seleccion->setElemento(todas.back());
    }
    p.cv->consultarValores_DATA_COM(lista({todas.begin(), todas.begin() + 6}));
    p.cv->habilitarBotonesAutomaticos_DATA_COM();
    // The engine calls expected for one page change: stop the running reading, validate, then show
    // the measurements of the new page. The comparison fixes the order as well.
    auto pagina = [&](int desde, int hasta) {
        QStringList n;
        for (int i = desde; i <= hasta; ++i)
            n << QString("M%1").arg(i);
        return QStringList{"PararMedidas", "enviarValidMedidasAutomaticas", "mostrarMedidasSeleccionadas " + n.join(',')};
    };
    p.cv->siguienteAutomatico(0);
    EXPECT_EQ(p.motor->llamadas, pagina(7, 12));
    // The cursor is the index from 0 of the page's first measurement: 6 stands for M7, the start
    // of page 2.
    EXPECT_EQ(p.cv->posicionCursorMedidas(), 6);
    EXPECT_TRUE(p.cv->nextAutomatico());
    EXPECT_TRUE(p.cv->prevAutomatico());
    p.motor->llamadas.clear();
    p.cv->siguienteAutomatico(0);
    EXPECT_EQ(p.motor->llamadas, pagina(13, 14));
    // On the last page, next is off and previous stays on; page 1 is the reverse.
    EXPECT_FALSE(p.cv->nextAutomatico());
    EXPECT_TRUE(p.cv->prevAutomatico());
    p.motor->llamadas.clear();
    p.cv->siguienteAutomatico(1);
    EXPECT_EQ(p.motor->llamadas, pagina(1, 6));
    EXPECT_TRUE(p.cv->nextAutomatico());
    EXPECT_FALSE(p.cv->prevAutomatico());
    // Previous from page 1 does nothing; a page typed beyond the last shows the last.
    p.motor->llamadas.clear();
    p.cv->anteriorAutomatico();
    EXPECT_TRUE(p.motor->llamadas.isEmpty());
    // Page 9 of 3 is brought down to 3. System-display pages behave differently: there a number
    // beyond the end changes nothing.
    p.cv->siguienteAutomatico(9);
    EXPECT_EQ(p.motor->llamadas, pagina(13, 14));
    p.motor->llamadas.clear();
    p.cv->anteriorAutomatico();
    EXPECT_EQ(p.motor->llamadas, pagina(7, 12));

    // A second page change while one runs is refused.
    p.motor->llamadas.clear();
    // The hook asks for another page from inside the engine call, when the first change has not
    // finished. Were it accepted, further calls would follow the three expected ones.
    p.motor->alMostrar = [&] { p.cv->siguienteAutomatico(0); };
    p.cv->siguienteAutomatico(0);
    EXPECT_EQ(p.motor->llamadas, pagina(13, 14));

    // The page record names the page's measurements.
    const QStringList r = registrosTraza(1);
    // Stops the test here when there is no trace, since front() on an empty list is not allowed.
    ASSERT_FALSE(r.isEmpty());
    // The ids in the record are those of the labels, not of the measurements, and a comma follows
    // each of them, the last included. Indexes 12 and 13 are M13 and M14.
    EXPECT_EQ(r.front(), QString(" 2 MEDIDAS SELECCIONADAS: %1, %2, ")
                                 .arg(todas[12]->getEtiquetaDesarrollo()->getId())
                                 .arg(todas[13]->getEtiquetaDesarrollo()->getId()));
}

// Each call flips between rows and instruments and builds the page at the cursor again from the
// selection, without any delivery from the engine in between.
TEST(ConsultarValoresRuntime, TheInstrumentsSwitchBuildsThePageShownAgain)
{
    PantallaRuntime p;
    for (int i = 1; i <= 8; ++i)
        p.paginas.seleccion->setElemento(medida(QString("M%1").arg(i), QString::number(i), "V", 0, 10));
    // Index 6 of eight measurements is the start of page 2, which holds M7 and M8, so two panels
    // are expected and not eight.
    p.cv->setPosicionCursorMedidas(6);
    p.cv->visualizarInstrumentosVirtuales();
    ASSERT_EQ(p.cv->panelesValores().size(), 2u);
    EXPECT_EQ(qobject_cast<TPanel_InstrumentosVirtuales*>(p.cv->panelesValores()[1])->getNombre(), "M8");
    p.cv->visualizarInstrumentosVirtuales();
    EXPECT_TRUE(p.cv->panelesValores().empty());
    EXPECT_EQ(p.columna(0), (QStringList{"M7", "M8"}));
}

// Six is the border case: one page and no automatic mode. The buttons must not stop the running
// reading, because there is no other page to show.
TEST(ConsultarValoresRuntime, SixOrFewerMeasurementsKeepTheirReadingOnThePageButtons)
{
    PantallaRuntime p;
    for (int i = 1; i <= 6; ++i)
        p.paginas.seleccion->setElemento(medida(QString("M%1").arg(i), "1"));
    p.cv->consultarValores_DATA_COM(p.paginas.seleccion);
    p.cv->siguienteAutomatico(0);
    p.cv->anteriorAutomatico();
    EXPECT_TRUE(p.motor->llamadas.isEmpty());
    EXPECT_EQ(p.cv->gridValores()->countObjetos(), 6);
}

// --- System displays.

namespace {

// The records of the session trace from `desde` on, as kind, numbers and deciphered texts.
QStringList traza(size_t desde)
{
    const TGestionLogPtr log = gestionLog();
    if (!log || !log->getRTCom())
        return {};
    const auto t = trace::readTraceFile(log->getRutaRTCom() + log->getNombreRTCom() + ".vtrx");
    QStringList out;
    for (size_t i = desde; i < t.records.size(); ++i) {
        QStringList textos;
        for (const QString& x : t.records[i].texts)
            textos << encriptacion().desencriptarRT(x);
        out << trace::recordKindName(t.records[i].kind) + " | " + textos.join(" / ");
    }
    return out;
}

// Taken as a mark before an action and handed to traza afterwards. Without a trace it is 0, and
// traza then returns an empty list.
size_t registros()
{
    const TGestionLogPtr log = gestionLog();
    if (!log || !log->getRTCom())
        return 0;
    return trace::readTraceFile(log->getRutaRTCom() + log->getNombreRTCom() + ".vtrx").records.size();
}

// A picture enciphered below the installation's "Files" folder.
void guardarImagen(const QString& rel, int ancho, int alto, QColor color)
{
    QImage img(ancho, alto, QImage::Format_ARGB32);
    img.fill(color);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    const QString ruta = TConfiguracion::instancia()->getPath() + "Files/" + rel;
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    // A fatal assertion leaves only this helper, not the test that called it, which goes on
    // without the picture.
    ASSERT_NE(encriptacion().encriptarArchivo(png, ruta), -1);
}

// Builds an area at a corner given in ten-thousandths of the page picture, so 5000 is the middle.
// An action id links a switch with the areas it reveals; the action object with its code is
// attached only when a code is given.
TAreaSystemDisplayDataComPtr area(int32_t tipo, int32_t x1, int32_t y1, TMedidaDataComPtr m = nullptr,
                                  int32_t idAccion = 0, int32_t codigoAccion = 0)
{
    static int32_t id = 900;
    auto a = std::make_shared<TAreaSystemDisplayDataCom>(++id, "area");
    a->setTipoRepresentacion(tipo);
    a->setX1(x1);
    a->setY1(y1);
    a->setMedidaArea(m);
    // An area without a measurement carries id 0 here, which no measurement made by this file has.
    a->setIdMedida(m ? m->getId() : 0);
    a->setIdAccion(idAccion);
    if (codigoAccion) {
        auto ac = std::make_shared<TAccion>(codigoAccion, QStringLiteral("Pump test"));
        ac->setCodigo(codigoAccion);
        a->setAccionArea(ac);
    }
    return a;
}

// Page numbers start at 1, and all pages share the one picture path. An empty inner vector becomes
// a page with an empty area list, not a null one.
TSystemDisplayPtr display(const std::vector<std::vector<TAreaSystemDisplayDataComPtr>>& paginas,
                          const QString& ruta = "sd/page.png")
{
    auto sd = std::make_shared<TSystemDisplay>(1, QStringLiteral("Display"));
    auto l = std::make_shared<TLista>();
    int32_t n = 0;
    for (const auto& areas : paginas) {
        auto p = std::make_shared<TPaginaSystemDisplay>(++n, ruta);
        auto a = std::make_shared<TLista>();
        for (const auto& x : areas)
            a->setElemento(x);
        p->setAreas(a);
        l->setElemento(p);
    }
    sd->setPaginasSystemDisplay(l);
    return sd;
}

} // namespace

// Drives single panels without the screen. The set-up order is dimensions, characteristics,
// components; data, switch and resizing come after that.
TEST(PanelSistemDisplay, KindsHintsSizesAndTheSwitch)
{
    ConexionValores c(escenarioDemoRuntime());
    QWidget padre;
    padre.resize(600, 400);
    // An area with both an action and a measurement starts hidden.
    TPanel_SistemDisplay oculta(area(1, 0, 0, medida("Flow", "1"), 3, 0), &padre);
    EXPECT_TRUE(oculta.isHidden());

    // Kind 1: the unit label is 46 % of the width as built, 48 % after a resize.
    auto largo = medida("A very long measurement name that cannot fit in two lines of this small box", "12", "bar");
    TPanel_SistemDisplay k1(area(1, 0, 0, largo), &padre);
    k1.establecerDimensiones(200, 84, 0, 0);
    k1.establecerCaracteristicas();
    k1.establecerComponentes();
    // 46 % of 200 is 92, so the label starts at 200 - 92 = 108 and fills the bottom 40 of 84
    // pixels. After the resize 48 % gives 96 and a start at 104.
    EXPECT_EQ(k1.labelUnidad()->geometry(), QRect(108, 84 - 40, 92, 40));
    k1.actualizarDato_DATA_COM(nullptr, 0);
    // The tooltip keeps the full upper-cased name when the label has to show a shortened one.
    EXPECT_EQ(k1.labelNombreMedida()->toolTip(), largo->getNombre().toUpper());
    EXPECT_NE(k1.labelNombreMedida()->text(), largo->getNombre().toUpper());
    EXPECT_EQ(k1.textoDato(), "12");
    EXPECT_EQ(k1.labelUnidad()->text(), "bar");
    // The data text is the bare value, while getValor joins value and unit.
    EXPECT_EQ(k1.getValor(), "12 bar");
    k1.redimensionarPanel(200, 84, 0, 0);
    EXPECT_EQ(k1.labelUnidad()->geometry(), QRect(104, 84 - 40, 96, 40));

    // Kind 5: one event per change; the screen's end says so; the lock changes only the off picture.
    TPanel_SistemDisplay k5(area(5, 0, 0, nullptr, 3, 1205), &padre);
    k5.establecerDimensiones(40, 40, 0, 0);
    k5.establecerCaracteristicas();
    k5.establecerComponentes();
    QStringList eventos;
    k5.FAccion = [&](QObject* s, int32_t id, int32_t codigo, bool mostrar, bool terminada) {
        // Each event reads: sent by this panel, action id, action code, show flag, ended flag. "1
        // 3 1205 1 0" is thus a switch-on of action 3.
        eventos << QString("%1 %2 %3 %4 %5").arg(s == &k5).arg(id).arg(codigo).arg(mostrar).arg(terminada);
    };
    // Ending an action that was never switched on must stay silent.
    k5.terminarAccion();
    EXPECT_TRUE(eventos.isEmpty());
    k5.switchAccion()->setStateOn(true);
    k5.terminarAccion();
    // The second ending finds the switch already off and adds nothing, so exactly two events
    // remain.
    k5.terminarAccion();
    EXPECT_EQ(eventos, (QStringList{"1 3 1205 1 0", "1 3 1205 0 1"}));
    const QImage on = k5.switchAccion()->GlyphOn();
    k5.deshabilitarSwitch(false);
    EXPECT_EQ(k5.nombreImagenOff(), "BTNFFDis");
    EXPECT_EQ(k5.switchAccion()->GlyphOn(), on);
    // Resizing a disabled switch must not bring the normal off picture back.
    k5.setEnabled(false);
    k5.redimensionarPanel(40, 40, 0, 0);
    EXPECT_EQ(k5.nombreImagenOff(), "BTNFFDis");
}

// The state "OFF" has an empty picture path. The value follows the new state, while the picture of
// "ON" stays on show.
TEST(PanelSistemDisplay, AStateWithoutAPictureKeepsThePictureShown)
{
    ConexionValores c(escenarioDemoRuntime());
    guardarImagen("sd/lamp_on.png", 20, 20, Qt::green);
    QWidget padre;
    auto m = medida("Lamp", "ON");
    m->setEsEstado(true);
    auto estados = std::make_shared<TLista>();
    for (const auto& [texto, imagen] : {std::pair{"ON", "sd/lamp_on.png"}, std::pair{"OFF", ""}}) {
        auto e = std::make_shared<TEstadoDataCom>(estados->numElementos());
        e->setTextoEstado(texto);
        e->setImagenColor(imagen);
        estados->setElemento(e);
    }
    m->setEstados(estados);
    TPanel_SistemDisplay k3(area(3, 0, 0, m), &padre);
    k3.establecerDimensiones(27, 27, 0, 0);
    k3.establecerCaracteristicas();
    k3.establecerComponentes();
    k3.actualizarDato_DATA_COM(nullptr, 0);
    ASSERT_FALSE(k3.imagenEstado()->Empty());
    // The stored picture is 20 x 20 and is scaled to the 27 pixels of the panel.
    EXPECT_EQ(k3.imagenEstado()->Bitmap().Width(), 27);
    EXPECT_EQ(k3.imagenEstado()->toolTip(), "LAMP");
    m->setValor("OFF");
    k3.actualizarDato_DATA_COM(nullptr, 0);
    EXPECT_FALSE(k3.imagenEstado()->Empty());
    EXPECT_EQ(k3.getValor(), "OFF");
}

// Follows a display of three pages from building through placement and refresh to the page
// buttons. Page 3 has no areas, and page 1 mixes the kinds with one area lying beyond the picture.
TEST(SystemDisplay, PagesPlacementRecordsAndPageButtons)
{
    PantallaRuntime p(11, 7601, 1310);
    guardarImagen("sd/page.png", 800, 400, Qt::darkGray);
    auto velocidad = medida("Speed", "50", "km/h");
    auto sinUnidad = medida("Mode", "2");
    auto otra = medida("Other", "1");
    // The kind 0 area makes panel indexes differ from area indexes on page 1: panels 0 to 3 belong
    // to areas 0, 2, 3 and 4.
    auto tres = std::vector<std::vector<TAreaSystemDisplayDataComPtr>>{
        {area(1, 2500, 0, velocidad), area(0, 0, 0, sinUnidad), area(3, 0, 5000), area(2, 0, 0), area(1, 12000, 0)},
        {area(1, 0, 0, otra)},
        {}};
    // Marks the end of the trace before the display is shown, so earlier tests' records stay out
    // of the comparison.
    const size_t desde = registros();
    p.cv->consultarSystemDisplay_DATA_COM(display(tres));
    ASSERT_EQ(p.cv->numTotalPaginasSD(), 3);
    EXPECT_EQ(p.cv->numPaginaSelSD(), 0);
    EXPECT_FALSE(p.cv->prevAutomatico());
    EXPECT_TRUE(p.cv->nextAutomatico());
    // The engine gets the action's code, not its id 7601, and just the two areas that have a
    // measurement out of the five on the page.
    EXPECT_EQ(p.motor->llamadas, QStringList{"mostrarMedidasSystemDisplay 1310 2"});
    // Kind 0 gets no panel, its measurement is read and traced.
    EXPECT_EQ(p.cv->panelesValoresSystemDisplay().size(), 4u);
    EXPECT_EQ(p.cv->listaMedidasPaginaSD()->numElementos(), 2);
    const QStringList t = traza(desde);
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(t.mid(t.size() - 2).join('\n').toStdString(),
                  QString("Medida |  2 MEDIDAS SYSTEM DISPLAY (PAGINA=1) :%1, %2,  /  /  /  /  /  /  /  / \n"
                          "Trama | SPEED (km/h)|#|MODE|#|4|1 /  /  /  /  /  /  /  / ")
                      .arg(velocidad->getEtiquetaDesarrollo()->getId())
                      .arg(sinUnidad->getEtiquetaDesarrollo()->getId())
                      .toStdString());

    // The picture of 800 x 400 drawn 400 x 200: sizes halved, corners in ten-thousandths of the drawing;
    // halves round to even; an area beyond the picture is placed as given.
    p.cv->imagenSystemDisplay()->resize(400, 200);
    // Panel positions follow the current size of the picture, so the resize has to come first.
    p.cv->redimensionarPanelesSystemDisplay();
    const auto& paneles = p.cv->panelesValoresSystemDisplay();
    // The scale is 400 / 800 = 0.5. The corner is 2500 / 10000 x 400 = 100, and 84 pixels of
    // height become 42.
    EXPECT_EQ(paneles[0]->geometry(), QRect(100, 0, 80, 42));
    // Half the height is 5000 / 10000 x 200 = 100. A side of 27 halved is 13.5, which rounds to
    // 14.
    EXPECT_EQ(paneles[1]->geometry(), QRect(0, 100, 14, 14));
    EXPECT_EQ(paneles[2]->geometry().height(), 20);
    // 12000 / 10000 x 400 = 480, to the right of a picture 400 wide; the position is not clipped.
    EXPECT_EQ(paneles[3]->geometry().left(), 480);

    // The values refresh by measurement id.
    velocidad->setValor("61");
    auto leidas = std::make_shared<TLista>();
    leidas->setElemento(tres[0][0]);
    p.cv->actualizarValoresPaginaSystemDisplay(leidas);
    EXPECT_EQ(paneles[0]->textoDato(), "61");

    p.motor->llamadas.clear();
    const size_t antes = registros();
    p.cv->siguienteAutomatico(0);
    // The first page needed no stop; a change of page stops the running reading and validates
    // before the next page is asked for.
    EXPECT_EQ(p.motor->llamadas, (QStringList{"PararMedidasSystemDisplay", "enviarValidMedidasAutomaticas",
                                              "mostrarMedidasSystemDisplay 1310 1"}));
    // The selected page counts from 0, whereas the trace record below calls the same page
    // PAGINA=2.
    EXPECT_EQ(p.cv->numPaginaSelSD(), 1);
    EXPECT_TRUE(p.cv->prevAutomatico());
    EXPECT_TRUE(p.cv->nextAutomatico());
    const QStringList t2 = traza(antes);
    ASSERT_GE(t2.size(), 2);
    EXPECT_EQ(t2.mid(t2.size() - 2).join('\n').toStdString(),
              QString("Medida |  1 MEDIDAS SYSTEM DISPLAY (PAGINA=2) :%1,  /  /  /  /  /  /  /  / \n"
                      "Trama | OTHER|#|4|1 /  /  /  /  /  /  /  / ")
                  .arg(otra->getEtiquetaDesarrollo()->getId())
                  .toStdString());
    // Moves to the page without areas, which still counts as a page and turns next off.
    p.cv->siguienteAutomatico(0);
    EXPECT_EQ(p.cv->numPaginaSelSD(), 2);
    EXPECT_TRUE(p.cv->prevAutomatico());
    EXPECT_FALSE(p.cv->nextAutomatico());
    // Beyond the last page nothing changes.
    p.motor->llamadas.clear();
    p.cv->siguienteAutomatico(7);
    EXPECT_TRUE(p.motor->llamadas.isEmpty());
    EXPECT_EQ(p.cv->numPaginaSelSD(), 2);

    // One page: both buttons off.
    p.cv->consultarSystemDisplay_DATA_COM(display({{area(1, 0, 0, medida("A", "1"))}}));
    EXPECT_FALSE(p.cv->prevAutomatico());
    EXPECT_FALSE(p.cv->nextAutomatico());
}

// The measurement area and the last switch share action id 3, so that switch reveals it; the
// switch of action 4 is the one to be locked.
TEST(SystemDisplay, ASwitchShowsItsGroupLocksTheOthersAndItsStopSends29)
{
    PantallaRuntime p(11, 7601, 1310);
    guardarImagen("sd/page.png", 800, 400, Qt::darkGray);
    auto grupo = area(1, 0, 0, medida("Pump flow", "0", "l/h"), 3);
    auto otroSwitch = area(5, 5000, 0, nullptr, 4, 1206);
    auto sw = area(5, 0, 5000, nullptr, 3, 1205);
    p.cv->consultarSystemDisplay_DATA_COM(display({{grupo, otroSwitch, sw}}));
    const auto& paneles = p.cv->panelesValoresSystemDisplay();
    ASSERT_EQ(paneles.size(), 3u);
    EXPECT_TRUE(paneles[0]->isHidden());
    p.motor->llamadas.clear();
    paneles[2]->switchAccion()->setStateOn(true);
    // Switching on sends the action's own event first and raises the two flags after it.
    EXPECT_EQ(p.motor->llamadas,
              (QStringList{"enviarEvento 1205", "setflagSystemDisplay 1", "setFlagAccionSystemSisplay 1"}));
    EXPECT_EQ(p.cv->codigoAccionSD(), 1205);
    EXPECT_FALSE(paneles[0]->isHidden());
    EXPECT_FALSE(paneles[1]->isEnabled());
    EXPECT_EQ(paneles[1]->nombreImagenOff(), "BTNFFDis");
    // The user stops it: event 29; the group hides again and the other switch is free.
    p.motor->llamadas.clear();
    paneles[2]->switchAccion()->setStateOn(false);
    // Switching off runs the other way round: the action flag drops first, then event 29 goes out,
    // then the display flag drops.
    EXPECT_EQ(p.motor->llamadas,
              (QStringList{"setFlagAccionSystemSisplay 0", "enviarEvento 29", "setflagSystemDisplay 0"}));
    EXPECT_TRUE(paneles[0]->isHidden());
    EXPECT_TRUE(paneles[1]->isEnabled());
    // The engine ends it: no event 29.
    paneles[2]->switchAccion()->setStateOn(true);
    // Cleared after switching on, so the empty list below speaks for the ending alone.
    p.motor->llamadas.clear();
    p.cv->terminarAccionSD();
    EXPECT_TRUE(p.motor->llamadas.isEmpty());
    EXPECT_FALSE(paneles[2]->switchAccion()->StateOn());
}

// A page without its picture must still build its panels and take new values. The three paths
// stand for no file, a path leading out of the "Files" folder, and a file that is not an
// enciphered picture.
TEST(SystemDisplay, AMissingForeignOrBrokenPictureShowsAnEmptyPageThatStillRefreshes)
{
    PantallaRuntime p(11, 7601, 1310);
    const QString instalacion = TConfiguracion::instancia()->getPath();
    QDir().mkpath(instalacion + "Files/sd");
    QFile roto(instalacion + "Files/sd/broken.png");
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    // Written as plain bytes, past the cipher, so that reading it as a picture fails.
    roto.write("not a picture");
    roto.close();
    for (const QString& ruta : {QString("sd/missing.png"), QString("../x"), QString("sd/broken.png")}) {
        auto m = medida("Speed", "10", "km/h");
        auto a = area(1, 20000, 0, m);
        p.cv->consultarSystemDisplay_DATA_COM(display({{a}}, ruta));
        EXPECT_TRUE(p.cv->imagenSystemDisplay()->Empty()) << ruta.toStdString();
        // The screen is reused for all three paths, so a count of one also shows that the previous
        // display's panels are gone.
        ASSERT_EQ(p.cv->panelesValoresSystemDisplay().size(), 1u);
        m->setValor("11");
        auto l = std::make_shared<TLista>();
        l->setElemento(a);
        p.cv->actualizarValoresPaginaSystemDisplay(l);
        EXPECT_EQ(p.cv->panelesValoresSystemDisplay()[0]->getValor(), "11 km/h");
    }
}

// --- Pictures of the screen under build/screens/.

namespace {

// Renders the window to a PNG in the "screens" folder beside the program's folder. These pictures
// are for looking at; the test checks only that saving works.
void foto(QWidget& w, const QString& nombre)
{
    w.show();
    // The window shows its screens; here the screen is shown by hand.
    for (QWidget* hijo : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        hijo->show();
    // Lets pending layout and paint events run before rendering.
    QCoreApplication::processEvents();
    const QString carpeta = QDir(binDir() + "/..").absolutePath() + "/screens/";
    QDir().mkpath(carpeta);
    QImage imagen(w.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content, so it is filled before anything is drawn on it.
    imagen.fill(Qt::white);
    w.render(&imagen);
    EXPECT_TRUE(imagen.save(carpeta + nombre + ".png", "PNG"));
}

} // namespace

// Walks one screen through rows, instruments and display pages, saving a picture at each stage.
// The stages build on one another, so their order matters.
TEST(ConsultarValoresRuntime, PicturesOfTheRowsTheInstrumentsAndTheDisplayPages)
{
    PantallaRuntime p;
    std::vector<TMedidaDataComPtr> v{medida("Engine speed", "1480", "rpm", 0, 3000),
                                     medida("Coolant temperature", "86.4", "°C", -40, 150),
                                     medida("Vehicle speed", "---", "km/h", 0, 120),
                                     medida("Boost pressure", "1.35", "bar", 0, 4),
                                     medida("Operating mode", "Idle"),
                                     medida("Battery voltage", "27.6", "V", 0, 32)};
    p.cv->consultarValores_DATA_COM(lista(v));
    v[0]->setValor("1510");
    // The second delivery refreshes the rows built by the first, so the picture shows 1510 and not
    // 1480.
    p.cv->consultarValores_DATA_COM(lista(v));
    foto(p.ventana, "CONSULTARVALORES-Runtime");

    TConfiguracion::instancia()->setInstrumentosVirtuales(true);
    // Clears the rows, so that the next delivery builds instruments instead of refreshing by
    // position what is already there.
    p.cv->resetearFrame();
    p.cv->consultarValores_DATA_COM(lista(v));
    foto(p.ventana, "CONSULTARVALORES-RuntimeInstrumentos");
    TConfiguracion::instancia()->setInstrumentosVirtuales(false);

    // The brake control's display as the demo stores it: its pictures under the installation's "Files".
    auto presion = medida("Brake pressure front", "6.2", "bar", 0, 10);
    auto grupo = medida("Brake pressure rear", "5.9", "bar", 0, 10);
    auto luz = medida("Brake light", "Off");
    // Marks it as a state, so its value is matched with the texts "Off" and "On" listed below;
    // neither state has a picture.
    luz->setEsEstado(true);
    auto estados = std::make_shared<TLista>();
    for (const char* t : {"Off", "On"}) {
        auto e = std::make_shared<TEstadoDataCom>(estados->numElementos());
        e->setTextoEstado(t);
        estados->setElemento(e);
    }
    luz->setEstados(estados);
    auto sd = std::make_shared<TSystemDisplay>(1, QStringLiteral("Brakes"));
    auto paginas = std::make_shared<TLista>();
    // On the first page the switch and the rear pressure share action id 23103, so the pressure
    // stays hidden until the switch goes on. The area order matters, because the panels are
    // addressed by index below.
    const struct {
        const char* ruta;
        std::vector<TAreaSystemDisplayDataComPtr> areas;
    } def[] = {{"rt\\brakes_overview.png",
                {area(1, 500, 1778, presion), area(2, 500, 4222, medida("Axle load", "7.1", "t")),
                 area(5, 6000, 7333, nullptr, 23103, 2019), area(1, 500, 6444, grupo, 23103)}},
               {"rt\\brakes_detail.png", {area(4, 5500, 1778, luz), area(1, 500, 1778, medida("Wear", "3", "mm"))}}};
    for (const auto& d : def) {
        auto pg = std::make_shared<TPaginaSystemDisplay>(paginas->numElementos() + 1, QString::fromLatin1(d.ruta));
        auto a = std::make_shared<TLista>();
        for (const auto& x : d.areas)
            a->setElemento(x);
        pg->setAreas(a);
        paginas->setElemento(pg);
    }
    sd->setPaginasSystemDisplay(paginas);
    p.cv->consultarSystemDisplay_DATA_COM(sd);
    auto leidas = std::make_shared<TLista>();
    // Takes all four areas of the first page; the bound has to follow if that list changes.
    for (int32_t i = 0; i < 4; ++i)
        leidas->setElemento(def[0].areas[size_t(i)]);
    p.cv->actualizarValoresPaginaSystemDisplay(leidas);
    ASSERT_FALSE(p.cv->imagenSystemDisplay()->Empty());
    foto(p.ventana, "CONSULTARVALORES-SystemDisplay");
    // No area here is of kind 0, so panel indexes equal area indexes: 2 is the switch and 3 the
    // pressure it reveals.
    p.cv->panelesValoresSystemDisplay()[2]->switchAccion()->setStateOn(true);
    EXPECT_FALSE(p.cv->panelesValoresSystemDisplay()[3]->isHidden());
    foto(p.ventana, "CONSULTARVALORES-SystemDisplay-Switch");
    p.cv->siguienteAutomatico(0);
    // A new list for the second page, so the refresh holds that page's areas only.
    leidas = std::make_shared<TLista>();
    for (const auto& a : def[1].areas)
        leidas->setElemento(a);
    p.cv->actualizarValoresPaginaSystemDisplay(leidas);
    EXPECT_EQ(p.cv->numPaginaSelSD(), 1);
    foto(p.ventana, "CONSULTARVALORES-SystemDisplay2");
}
