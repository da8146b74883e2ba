// The option menu and the tester display on the runtime road, in the control's window: the session
// engine's facade on the installation's runtime, korvex-vci-sim on a pseudo-terminal playing the control
// unit's steps, the window's callbacks in place. What the screens send is read in the simulator's log.
#include "screens/diagnosis/menudisplay/Frame_MenuDisplay.h"
#include "screens/diagnosis/menuseleccion/Frame_MenuSeleccion.h"
#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "engine/VehiculoPrueba.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"

#include "catalogue/queries/FabricanteSAE.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/Coleccion.h"
#include "host/Unit_AXKorvex_Truck.h"

#include <QJsonArray>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace korvex;
using korvex::test::VehiculoConSimulador;

namespace {

// Puts menu and display steps in front of the control's window and checks both what the widgets
// show and which events come back. ConsultasMenus fills in a step by its code as the session
// engine fetches it. Ventana builds the window and hands its one callbacks object to the facade as
// several interfaces; the pointers made by como share that object's ownership. The simulator must
// be created first and outlive Ventana, which keeps a reference to it and restores its selection
// at the end. Connected tests wait for a step, choose, continue and wait for the event line.
template <class I> std::shared_ptr<I> como(const TCallbacksVentanaPtr& c)
{
    return std::shared_ptr<I>(c, static_cast<I*>(c.get()));
}

// Counts from 1 while list rows count from 0, so "Option 3" sits in row 2 and is the one sent as
// "03".
QStringList opciones(int n)
{
    QStringList r;
    for (int i = 1; i <= n; ++i)
        r << QStringLiteral("Option %1").arg(i);
    return r;
}

void menu(TPaso& p, const QString& cabecera, const QStringList& textos)
{
    p.getEtiquetaDesarrollo()->setTextoCabecera(cabecera);
    p.getEtiquetaDesarrollo()->setTextosMenu(textos);
    p.getEtiquetaDesarrollo()->setNumeroOpcMenu(int32_t(textos.size()));
}

// Pairs the two lists by position, so valores must be at least as long as nombres; at() does not
// accept an index past the end.
TListaPtr medidas(const QStringList& nombres, const QStringList& valores)
{
    auto l = std::make_shared<TLista>();
    for (int i = 0; i < nombres.size(); ++i) {
        auto m = std::make_shared<TMedidaDataCom>(std::make_shared<TEtiquetaDesarrollo>(1, QString()));
        m->setId(700 + i);
        m->setNombre(nombres.at(i));
        m->setValor(valores.at(i));
        l->setElemento(m);
    }
    return l;
}

// The database's steps with their menu texts, collections and measurements.
class ConsultasMenus : public test::ConsultasVehiculo {
public:
    // Keyed by step code alone; the action is not looked at. Set the entries before connecting,
    // since they run when a step is fetched.
    std::map<int32_t, std::function<void(TPaso&)>> preparar;
    TPasoPtr obtenerPaso(int32_t idAccion, int32_t codPaso) override
    {
        TPasoPtr p = ConsultasVehiculo::obtenerPaso(idAccion, codPaso);
        // A step the base class does not know stays null and goes back untouched; a known one
        // without an entry keeps what the base gave it.
        if (p)
            if (const auto it = preparar.find(codPaso); it != preparar.end())
                it->second(*p);
        return p;
    }
};

struct Ventana {
    explicit Ventana(VehiculoConSimulador& s) : s(s)
    {
        // The selection is in place before the form is built and is removed only after the form is
        // destroyed, so it covers the form's whole life.
        establecerGestionSeleccion(g);
        form = std::make_unique<TAXKorvex_Truck>();
        v = TVentanaPrincipal::de(form.get());
        v->paneles().cuadroDialogoVisible = true;
        c = TCallbacksVentana::de(*v);
        TFDiagDATA_COM::setISeleccion(como<ISeleccion_DATA_COM>(c));
    }
    ~Ventana()
    {
        // The facade's selection is static and still points at the window's callbacks, so it goes
        // back to the fixture's own before the form is destroyed.
        TFDiagDATA_COM::setISeleccion(s.iSeleccion);
        form.reset();
        establecerGestionSeleccion(nullptr);
    }
    // The tests expect 0 for a connection that has been started; the steps arrive later, so
    // whatever depends on them has to wait.
    int32_t conectar()
    {
        return s.facade().conectarSistema(test::kRefAbsVD, test::kRefAbsVD, 3003,
                                          std::make_shared<QStringList>(QStringList{"M1"}), s.acciones,
                                          como<IPasoConexion_DATA_COM>(c), como<IErrores_DATA_COM>(c),
                                          como<IAspectosGraficos_DATA_COM>(c), QStringLiteral("ABS"), 1,
                                          s.diagnosis, false, "", 0, "", "", -1, QStringLiteral("0A0B0"));
    }
    TFrame_MenuSeleccion* menu() const { return dynamic_cast<TFrame_MenuSeleccion*>(v->frameDe(fMenuSeleccion)); }
    bool continuarHabilitado() const { return v->componenteHabilitado(QStringLiteral("RoundButton_Continue")); }
    // The events the runtime handed the simulator, from the n-th on.
    QStringList eventos()
    {
        return s.lineas().filter(QRegularExpression(QStringLiteral("^RX EVT\\|")));
    }
    // Looks for the whole line anywhere in the log so far, so a line already received satisfies it
    // at once. Waiting for a repeated answer would therefore prove nothing new.
    bool esperarEvento(const QString& linea)
    {
        return s.esperar([&] { return eventos().contains(linea); });
    }

    VehiculoConSimulador& s;
    std::shared_ptr<TGestionSeleccion> g = std::make_shared<TGestionSeleccion>(0);
    std::unique_ptr<TAXKorvex_Truck> form;
    TVentanaPrincipal* v = nullptr;
    TCallbacksVentanaPtr c;
};

// Puts an event entry after each step, so {1000, 1001} becomes step 1000, event, step 1001, event:
// the next step comes only after the answer to the one before.
QJsonObject escenarioPasos(std::initializer_list<int> pasos)
{
    QJsonArray items;
    for (int p : pasos) {
        items.append(QJsonObject{{"step", p}});
        items.append(QStringLiteral("event"));
    }
    return QJsonObject{{"runtime", QJsonObject{{"connection", QJsonArray{items}}}}};
}

} // namespace

// Each menu step of the connection, answered as the mechanic chooses: the answer reaches the runtime
// as the step's event 1 with the answer text.
TEST(MenusRuntime, MenuStepsSendTheChosenOptionsToTheRuntime)
{
    VehiculoConSimulador s(escenarioPasos({1000, 1001, 1003}));
    auto consultas = std::make_shared<ConsultasMenus>();
    // Step code to representation: 5 gives a single choice and 20 a multiple choice. 1002 is left
    // out because the test shows it by hand further down.
    consultas->pasos = {{1000, 5}, {1001, 20}, {1003, 5}};
    // 303 characters with an ampersand, tags and a tab, to show that the cell keeps the text whole
    // and unchanged.
    const QString largo = QStringLiteral("&<b>bold</b>\t") + QString(290, QLatin1Char('x'));
    consultas->preparar[1000] = [&](TPaso& p) {
        QStringList t = opciones(12);
        t[3] = largo;
        menu(p, QStringLiteral("Choose the <i>axle</i> & go"), t);
        p.setMedidasPaso(medidas({"Pressure", "Speed"}, {"6.5 bar", "12 km/h"}));
    };
    consultas->preparar[1001] = [](TPaso& p) { menu(p, QStringLiteral("Choose the wheels"), opciones(12)); };
    consultas->preparar[1003] = [](TPaso& p) { menu(p, QStringLiteral("Long list"), opciones(120)); };
    s.motor().consultas = consultas;
    Ventana w(s);
    ASSERT_EQ(w.conectar(), 0);

    // Single choice with values below: row 3 sends "03".
    ASSERT_TRUE(s.esperar([&] { return w.v->codigoPasoActual == 1000 && w.v->frame_Actual == MENUSELECCION; }));
    TFrame_MenuSeleccion* m = w.menu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->cabecera()->Caption().toStdString(), "Choose the <i>axle</i> & go");
    EXPECT_EQ(m->lista()->countObjetos(), 12);
    EXPECT_EQ(m->lista()->textoCelda(0, 3).toStdString(), largo.toStdString());
    EXPECT_FALSE(m->multiseleccion());
    ASSERT_EQ(m->panelesValores().size(), 2u);
    EXPECT_FALSE(m->panelValores()->isHidden());
    EXPECT_EQ(m->panelesValores()[1]->height(), TFrame_MenuSeleccion::kAltoPanelValor);
    EXPECT_FALSE(w.continuarHabilitado());
    // The host's remote select of a row enables Continue as a click does.
    m->setItemIndex(QStringLiteral("ListGridSimple_Menu"), 2);
    m->clickLista(QStringLiteral("ListGridSimple_Menu"));
    EXPECT_TRUE(w.continuarHabilitado());
    // Pressed on the window and not on the frame, so the answer takes the route of the window's
    // own button. Row 2 is the third option, written with two digits as 03.
    w.v->RoundButton_ContinueClick();
    ASSERT_TRUE(w.esperarEvento(QStringLiteral("RX EVT|1|03"))) << w.eventos().join('\n').toStdString();
    QString cab, texto;
    ASSERT_TRUE(m->obtenerValoresPaso(cab, texto));
    EXPECT_EQ(texto.toStdString(), "Option 3");

    // Multiple choice: nothing checked keeps Continue off, unchecking the last check turns it off again;
    // rows 1 and 12 send "0112".
    ASSERT_TRUE(s.esperar([&] { return w.v->codigoPasoActual == 1001; }));
    EXPECT_TRUE(m->multiseleccion());
    // The values of the earlier step went with it.
    EXPECT_TRUE(m->panelesValores().empty());
    EXPECT_TRUE(m->panelValores()->isHidden());
    // SelectCheckItem counts grid rows with the fixed rows included, unlike setItemIndex, which
    // counts options from 0; f0 + 11 is therefore option 12. A second call on the same row takes
    // the check off again.
    const int f0 = m->lista()->FixedRows();
    m->clickLista(QStringLiteral("ListGridSimple_Menu"));
    EXPECT_FALSE(w.continuarHabilitado());
    m->lista()->SelectCheckItem(f0 + 0);
    m->clickLista(QStringLiteral("ListGridSimple_Menu"));
    EXPECT_TRUE(w.continuarHabilitado());
    m->lista()->SelectCheckItem(f0 + 0);
    m->clickLista(QStringLiteral("ListGridSimple_Menu"));
    EXPECT_FALSE(w.continuarHabilitado());
    m->lista()->SelectCheckItem(f0 + 0);
    m->lista()->SelectCheckItem(f0 + 11);
    m->clickLista(QStringLiteral("ListGridSimple_Menu"));
    ASSERT_TRUE(w.continuarHabilitado());
    w.v->RoundButton_ContinueClick();
    // The chosen numbers are joined without a separator, two digits each: 01 and 12 give 0112.
    ASSERT_TRUE(w.esperarEvento(QStringLiteral("RX EVT|1|0112"))) << w.eventos().join('\n').toStdString();
    ASSERT_TRUE(m->obtenerValoresPaso(cab, texto));
    // A multiple choice ends every name with a comma and a space, the last one too; the single
    // choice above has neither.
    EXPECT_EQ(texto.toStdString(), "Option 1, Option 12, ");

    // The 100th option of a long list: "100".
    ASSERT_TRUE(s.esperar([&] { return w.v->codigoPasoActual == 1003; }));
    // Two digits are a minimum and not a limit: index 99 is option 100 and goes out with three.
    m->setItemIndex(QStringLiteral("ListGridSimple_Menu"), 99);
    m->clickLista(QStringLiteral("ListGridSimple_Menu"));
    w.v->RoundButton_ContinueClick();
    ASSERT_TRUE(w.esperarEvento(QStringLiteral("RX EVT|1|100"))) << w.eventos().join('\n').toStdString();

    // The codes of a collection (the runtime names the elements, the database holds them), multiple
    // choice: "A1|B7".
    auto obd = std::make_shared<TPaso>(std::make_shared<TEtiquetaDesarrollo>(1002, QString()), 1002);
    obd->setIdRepresentacion(22);
    {
        auto l = std::make_shared<TLista>();
        for (auto [codigo, nombre] : {std::pair{"A1", "Left sensor"}, std::pair{"B7", "Right sensor"},
                                      std::pair{"C3", "Rear sensor"}}) {
            // All elements share the id -1, so only their codes can tell them apart in the answer;
            // the third stays unchecked and must not appear.
            auto e = std::make_shared<TElementoColeccion>(-1, QLatin1String(nombre));
            e->setCodigo(QLatin1String(codigo));
            l->setElemento(e);
        }
        obd->setDatosTabla(l);
    }
    w.c->mostrarPasoConexion_DATA_COM(obd);
    EXPECT_TRUE(m->obd());
    ASSERT_EQ(m->lista()->countObjetos(), 3);
    m->lista()->SelectCheckItem(f0 + 0);
    m->lista()->SelectCheckItem(f0 + 1);
    m->clickLista(QStringLiteral("ListGridSimple_Menu"));
    w.v->RoundButton_ContinueClick();
    // The runtime's line escapes the field separator inside a field.
    ASSERT_TRUE(w.esperarEvento(QStringLiteral("RX EVT|1|A1%7CB7"))) << w.eventos().join('\n').toStdString();
    ASSERT_TRUE(m->obtenerValoresPaso(cab, texto));
    EXPECT_EQ(texto.toStdString(), "Left sensor, Right sensor, ");
}

// A repeated menu step refreshes its value panels in place; a new step builds them again.
TEST(MenusRuntime, ARepeatedStepRefreshesItsValuePanelsAndANewOneRebuildsThem)
{
    // No scenario steps and no connection here: the steps are handed to the window's callbacks
    // directly, so only the drawing is under test.
    VehiculoConSimulador s(QJsonObject{});
    Ventana w(s);
    auto paso = [](int32_t codigo, const QStringList& valores) {
        auto p = std::make_shared<TPaso>(std::make_shared<TEtiquetaDesarrollo>(codigo, QString()), codigo);
        p->setIdRepresentacion(5);
        menu(*p, QStringLiteral("Menu"), opciones(2));
        QStringList nombres;
        for (int i = 0; i < valores.size(); ++i)
            nombres << QStringLiteral("Value %1").arg(i + 1);
        p->setMedidasPaso(medidas(nombres, valores));
        return p;
    };
    w.v->mostrarConexion = true;
    w.c->mostrarPasoConexion_DATA_COM(paso(2000, {"1 V", "2 V"}));
    TFrame_MenuSeleccion* m = w.menu();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(w.v->frame_Actual, MENUSELECCION);
    ASSERT_EQ(m->panelesValores().size(), 2u);
    // A copy of the panel pointers. Comparing it afterwards shows that the same widgets were kept,
    // which equal texts alone would not.
    const std::vector<TPanel_ConsultaValores*> antes = m->panelesValores();
    w.c->mostrarPaso_DATA_COM(paso(2000, {"3 V", "4 V"}));
    EXPECT_EQ(m->panelesValores(), antes);
    EXPECT_EQ(m->panelesValores()[1]->getValor().toStdString(), "4 V");
    // Another step code, 2001 after 2000, makes the frame rebuild, here from two panels to three,
    // stacked from the top.
    w.c->mostrarPasoConexion_DATA_COM(paso(2001, {"5 V", "6 V", "7 V"}));
    ASSERT_EQ(m->panelesValores().size(), 3u);
    EXPECT_EQ(m->panelesValores()[2]->getValor().toStdString(), "7 V");
    EXPECT_EQ(m->panelesValores()[2]->y(), 2 * TFrame_MenuSeleccion::kAltoPanelValor);
}

// The tester display: its two views, text replaced by later output, and each key's event in the
// simulator's log.
TEST(MenusRuntime, TheTesterDisplaySendsItsKeysAndReplacesOnlyItsText)
{
    VehiculoConSimulador s(escenarioPasos({1000}));
    s.consultas->pasos = {{1000, 2}};
    Ventana w(s);
    ASSERT_EQ(w.conectar(), 0);
    ASSERT_TRUE(s.esperar([&] { return w.v->codigoPasoActual == 1000; }));
    w.c->mostrarMenuDisplay(2, QByteArray("MENU 1"));
    auto* d = dynamic_cast<TFrame_MenuDisplay*>(w.v->frameDe(fMenuDisplay));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(w.v->frame_Actual, MENUDISPLAY);
    EXPECT_EQ(d->textoDisplay().toStdString(), "MENU 1");
    EXPECT_EQ(d->cabecera()->Caption().toStdString(), "New Holland Tester");
    EXPECT_FALSE(d->componente(QStringLiteral("RoundPanel_DisplayFlechas"))->isHidden());
    EXPECT_TRUE(d->componente(QStringLiteral("RoundPanel_DisplayNumerico"))->isHidden());
    // A second output of another kind only replaces the text; not valid UTF-8 shows replacement marks.
    w.c->mostrarMenuDisplay(3, QByteArray("<b>&\xff"));
    EXPECT_EQ(d->tipoVisualizacion(), 2);
    EXPECT_EQ(d->textoDisplay(), QStringLiteral("<b>&") + QChar(0xFFFD));
    // Holding Up sends 25 at once and 24 on release; Down 27 and 26; HH Menu 28.
    d->mouseDown(QStringLiteral("RoundButton_Up"));
    ASSERT_TRUE(w.esperarEvento(QStringLiteral("RX EVT|25|")));
    // 25 has arrived and no 24 with it: the release code must depend on mouseUp and not follow the
    // press by itself.
    EXPECT_FALSE(w.eventos().contains(QStringLiteral("RX EVT|24|")));
    d->mouseUp(QStringLiteral("RoundButton_Up"));
    d->mouseDown(QStringLiteral("RoundButton_Down"));
    d->mouseUp(QStringLiteral("RoundButton_Down"));
    d->click(QStringLiteral("RoundButton_HHMenu"));
    ASSERT_TRUE(w.esperarEvento(QStringLiteral("RX EVT|28|")));
    // The keypad view: each click one event, 0 -> 8 and F -> 23.
    d->cargarFrame(3, QByteArray("12.5"));
    EXPECT_FALSE(d->componente(QStringLiteral("RoundPanel_DisplayNumerico"))->isHidden());
    EXPECT_EQ(d->textoDisplay().toStdString(), "12.5");
    EXPECT_EQ(d->cabecera()->Caption().toStdString(), "Display Tester");
    // The digits sampled are 8 plus their value, so Nueve gives 17; the letters sampled run on
    // from A at 18, so F gives 18 + 5 = 23.
    for (const char* k : {"Cero", "Nueve", "A", "F"})
        d->click(QStringLiteral("RoundButton_") + QLatin1String(k));
    ASSERT_TRUE(w.esperarEvento(QStringLiteral("RX EVT|23|")));
    QStringList enviados = w.eventos();
    // Event 1 is a step's answer and not a key, so its empty form is taken out before the key
    // sequence is compared in order.
    enviados.removeAll(QStringLiteral("RX EVT|1|"));
    EXPECT_EQ(enviados.join(' ').toStdString(),
              "RX EVT|25| RX EVT|24| RX EVT|27| RX EVT|26| RX EVT|28| RX EVT|8| RX EVT|17| RX EVT|18| RX EVT|23|");
    // Another view kind keeps the panels and the header and shows no text.
    d->cargarFrame(7, QByteArray("hidden"));
    EXPECT_FALSE(d->componente(QStringLiteral("RoundPanel_DisplayNumerico"))->isHidden());
    EXPECT_EQ(d->cabecera()->Caption().toStdString(), "Display Tester");
    EXPECT_TRUE(d->textoDisplay().isEmpty());
}

// The two layouts of the tester display by the frame's size.
TEST(MenusRuntime, TheTesterDisplayTakesTheLargeLayoutFrom801By416)
{
    QWidget padre;
    TFrame_MenuDisplay d(&padre);
    // Both limits must be met: 801 by 416 is just enough, while 1000 by 415 falls one short in
    // height and keeps the small layout.
    struct Caso {
        int ancho, alto;
        bool grande;
        int topCero, topF, topEdit, topArriba, ancho1;
    } casos[] = {{788, 424, false, 199, 327, 29, 175, 150}, {801, 416, true, 281, 464, 60, 290, 300},
                 {1000, 415, false, 199, 327, 29, 175, 150}};
    // One frame goes through all the cases, so the last one also shows that a large layout shrinks
    // back, with Cero returning from 281 to 199.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ancho);
        d.resize(k.ancho, k.alto);
        // The parent is not shown, and Qt holds back resize events of hidden widgets, so the
        // layout is run by hand.
        d.FrameResize();
        EXPECT_EQ(d.disposicionGrande(), k.grande);
        EXPECT_EQ(d.componente(QStringLiteral("RoundButton_Cero"))->y(), k.topCero);
        EXPECT_EQ(d.componente(QStringLiteral("RoundButton_F"))->y(), k.topF);
        EXPECT_EQ(d.componente(QStringLiteral("Edit1"))->y(), k.topEdit);
        EXPECT_EQ(d.componente(QStringLiteral("RoundButton_Up"))->y(), k.topArriba);
        EXPECT_EQ(d.componente(QStringLiteral("Panel1"))->width(), k.ancho1);
        EXPECT_EQ(d.componente(QStringLiteral("Panel2"))->width(), k.ancho1);
    }
}

// The systems list of the selection: the trade names the selected one stands for, each with its
// system's name and its code; under a system-scan system those of every manufacturer, manufacturer by
// manufacturer. Continue selects the chosen trade name.
TEST(MenusRuntime, TheSystemsListShowsTheTradeNamesManufacturerByManufacturer)
{
    VehiculoConSimulador s(QJsonObject{});
    Ventana w(s);
    auto den = [](int32_t id, const char* codigo, const char* sistema) {
        auto d = std::make_shared<TDenominacionComercial>(id, QLatin1String(codigo));
        d->setSistema(std::make_shared<TSistema>(id + 1000, QLatin1String(sistema)));
        return d;
    };
    auto lista = [](std::initializer_list<TObjectPtr> objetos) {
        auto l = std::make_shared<TLista>();
        for (const TObjectPtr& o : objetos)
            l->setElemento(o);
        return l;
    };
    // Both cases fill the chosen name's own list and the manufacturers' lists; systemScan alone
    // decides which is shown, so the rows tell which source was read.
    struct Caso {
        bool systemScan;
        const char* filas;
    } casos[] = {{false, "ABS <b>&</b>|ABS-1\nEBS|EBS-2"}, {true, "Engine ACME|E-A\nBrakes ACME|B-A\nEngine Kestrel|E-K"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.systemScan);
        auto sistema = std::make_shared<TSistema>(77, QStringLiteral("Systems"));
        sistema->setSystemScan(k.systemScan);
        sistema->setTipoSistemaAListar(3);
        auto elegida = std::make_shared<TDenominacionComercial>(-77, QStringLiteral("LIST"));
        elegida->setSistema(sistema);
        elegida->setDenComerciales(lista({den(1, "ABS-1", "ABS <b>&</b>"), den(2, "EBS-2", "EBS")}));
        auto acme = std::make_shared<TFabricanteSAE>(1, QStringLiteral("ACME"));
        acme->setDenComerciales(lista({den(3, "E-A", "Engine ACME"), den(4, "B-A", "Brakes ACME")}));
        auto kestrel = std::make_shared<TFabricanteSAE>(2, QStringLiteral("Kestrel"));
        kestrel->setDenComerciales(lista({den(5, "E-K", "Engine Kestrel")}));
        elegida->setFabricantes(lista({acme, kestrel}));
        // The frame reads the trade name from the selection, so choosing it comes before loading;
        // w.g is the selection Ventana installed.
        w.g->seleccionarDenComercial(elegida, -1, false);
        auto* m = dynamic_cast<TFrame_MenuSeleccion*>(w.v->frameEnPrimerUso(fMenuSeleccion));
        ASSERT_NE(m, nullptr);
        m->cargarFrame(2);
        EXPECT_EQ(m->cabecera()->Caption().toStdString(), "Sistemas del vehículo");
        QStringList filas;
        for (int i = 0; i < m->lista()->countObjetos(); ++i)
            filas << m->lista()->textoCelda(0, i) + "|" + m->lista()->textoCelda(1, i);
        EXPECT_EQ(filas.join('\n').toStdString(), k.filas);
        // No row is chosen after loading, so Continue is off, in the second pass too, where the
        // same window already had a choice.
        EXPECT_FALSE(w.continuarHabilitado());
        m->setItemIndex(QStringLiteral("ListGridSimple_Menu"), 1);
        m->clickLista(QStringLiteral("ListGridSimple_Menu"));
        EXPECT_TRUE(w.continuarHabilitado());
        m->siguiente();
        // Nothing of the demo's technical information belongs to these trade names.
        EXPECT_FALSE(w.v->flujo.tieneDatosTecnicosSistema);
        EXPECT_FALSE(w.v->flujo.tieneEsquemaElectrico);
    }
}
