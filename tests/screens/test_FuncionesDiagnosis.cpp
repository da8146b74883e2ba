// The function groups and the function menu on a started control: the groups of a tree and their
// final rule, Continue into the menu, the runtime road's engine call of each treatment (through a
// recording engine), Back while engine threads run, the menu's order with the live-value functions first
// and the measurement-groups entry, and the step summaries the screens keep for the report.
#include "screens/diagnosis/accion/Frame_Accion.h"
#include "screens/diagnosis/tipoaccion/Frame_TipoAccion.h"
#include "screens/overview/displaylib/resumen/PasoResumen.h"
#include "screens/selection/system/Frame_SeleccionSistema.h"

#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"

#include "catalogue/queries/Unit_TipoAccion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/entities/Paso.h"
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/types/Sistema.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/MotorVentanaGrabador.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

TNodoPtr tipo(int32_t id, const QString& nombre, bool final)
{
    auto t = std::make_shared<TTipoAccion>(id, nombre);
    t->setFinal(final);
    return std::make_shared<TNodo>(t);
}

TNodoPtr funcion(int32_t id, const QString& nombre, int32_t tratamiento, int32_t orden = 0)
{
    auto a = std::make_shared<TAccion>(id, nombre);
    a->setIdTratamiento(tratamiento);
    a->setCodigo(id);
    a->setOrden(orden);
    return std::make_shared<TNodo>(a);
}

TNodoPtr con(TNodoPtr n, std::initializer_list<TNodoPtr> hijos)
{
    for (const TNodoPtr& h : hijos)
        n->addChild(h);
    return n;
}

QStringList filas(TListGridSimple* g)
{
    QStringList r;
    for (int32_t i = 0; i < g->countObjetos(); ++i) {
        const auto o = g->getObjeto(i);
        r << QString(o->nivel > 0 ? "  " : "") + o->getValor(0);
    }
    return r;
}

class FuncionesDiagnosis : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::carpetaEjecucionPropia(carpeta.path());
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        tipoAccion = dynamic_cast<TFrame_TipoAccion*>(v->frameDe(fTipoAccion));
        accion = dynamic_cast<TFrame_Accion*>(v->frameDe(fAccion));
        ASSERT_NE(tipoAccion, nullptr);
        ASSERT_NE(accion, nullptr);
        motor = std::make_shared<test::MotorGrabador>();
        establecerMotorVentana(motor);
    }
    void TearDown() override
    {
        establecerMotorVentana(nullptr);
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        return test::llamarControl(control, nombre, std::move(args));
    }
    // The demo truck's system of that trade name chosen on the system choice.
    void elegir(const QString& denominacion)
    {
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)}),
                  Variant::ui1(1));
        auto* sel = dynamic_cast<TFrame_SeleccionSistema*>(v->frameDe(fSeleccionSistema));
        ASSERT_NE(sel, nullptr);
        TListGridSimple* g = sel->gridSistemas();
        for (int32_t i = 0; i < g->countObjetos(); ++i)
            if (g->getObjeto(g->FixedRows() + i)->getValor(0) == denominacion) {
                g->setItemIndex(i);
                sel->ListGridSimple_SistemaClick();
            }
        ASSERT_TRUE(TVentanaPrincipal::seleccionActual().SistemaSel);
    }
    void mostrarGrupos(const TArbolPtr& arbol)
    {
        v->cambiarFrame(TIPOACCION, tipoAccion);
        ASSERT_EQ(tipoAccion->cargarTipoAcciones(arbol), 1);
    }
    void elegirFila(TListGridSimple* g, int32_t fila, bool enAccion)
    {
        g->setItemIndex(fila);
        if (enAccion)
            accion->ListGridSimple_AccionClick();
        else
            tipoAccion->ListGridSimple_TipoAccionClick();
    }
    bool continuar() const { return v->componenteHabilitado("RoundButton_Continue"); }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_TipoAccion* tipoAccion = nullptr;
    TFrame_Accion* accion = nullptr;
    std::shared_ptr<test::MotorGrabador> motor;
};

} // namespace

TEST(TipoAccionTratamientos, EachTreatmentHasItsEngineCallTraceKindAndDiagnosisKind)
{
    using L = TFrame_TipoAccion::TLlamadaMotor;
    struct Caso {
        int32_t tratamiento;
        int32_t tipoDiagnosis;
        int32_t traza;
        L llamada;
    };
    const Caso casos[] = {
        {3, 1, 7, L::ExtraTest},      {4, 0, 2, L::Diagnosis},       {5, 1, 7, L::ExtraTest},
        {6, -1, 5, L::MedidasDinamicas}, {7, -1, 6, L::MedidasDinamicas}, {8, 1, 7, L::ExtraTest},
        {9, -1, 3, L::DatosECU},      {10, -1, 4, L::DatosECUGrupo}, {11, -1, 8, L::SystemDisplay},
        {12, 1, 7, L::ExtraTest},
    };
    for (const Caso& c : casos) {
        const auto t = TFrame_TipoAccion::tratamiento(c.tratamiento);
        EXPECT_EQ(t.tipoDiagnosis, c.tipoDiagnosis) << c.tratamiento;
        EXPECT_EQ(t.tipoTraza, c.traza) << c.tratamiento;
        EXPECT_EQ(t.llamada, c.llamada) << c.tratamiento;
    }
}

TEST_F(FuncionesDiagnosis, TheGroupsTheirFinalRuleAndContinue)
{
    elegir("Engine control");
    // One final type; two types; one type that is not final; a group without types.
    auto arbol = std::make_shared<TArbol>();
    const TNodoPtr raiz = arbol->getRoot();
    raiz->addChild(con(tipo(21, "Faults & <b>codes</b>", false),
                       {con(tipo(2, "Fault codes", true), {funcion(301, "Read fault codes", 4)})}));
    raiz->addChild(con(tipo(23, "Live values", false),
                       {con(tipo(5, "Engine", true), {funcion(302, "Engine values", 6)}),
                        con(tipo(6, "Brakes", true), {funcion(303, "Brake values", 6)})}));
    raiz->addChild(con(tipo(31, "Service", false), {con(tipo(8, "Tests", false), {funcion(304, "Fan test", 5)})}));
    raiz->addChild(tipo(40, "Empty", false));
    mostrarGrupos(arbol);
    EXPECT_EQ(filas(tipoAccion->grid()), QStringList({"Faults & <b>codes</b>", "Live values", "Service", "Empty"}));
    EXPECT_TRUE(forms::visiblePropio(tipoAccion->componente("Panel_TipoAcciones")));
    EXPECT_EQ(tipoAccion->arbolAcciones(), arbol);

    tipoAccion->grid()->setItemIndex(-1);
    EXPECT_EQ(tipoAccion->AgrupacionSelIsFinal(), -2);
    const int32_t finales[] = {1, -1, -1, 1};
    for (int32_t i = 0; i < 4; ++i) {
        tipoAccion->grid()->setItemIndex(i);
        EXPECT_EQ(tipoAccion->AgrupacionSelIsFinal(), finales[i]) << i;
        EXPECT_EQ(tipoAccion->getAgrupacion(), QList<int32_t>({21, 23, 31, 40})[i]);
    }

    // Continue on an empty group does nothing; on a group of two types it opens the menu.
    v->setComponenteHabilitado("RoundButton_Continue", false);
    elegirFila(tipoAccion->grid(), 3, false);
    EXPECT_TRUE(continuar());
    tipoAccion->siguiente();
    EXPECT_EQ(v->frame_Actual, TIPOACCION);
    EXPECT_TRUE(motor->llamadas.isEmpty());
    elegirFila(tipoAccion->grid(), 1, false);
    tipoAccion->siguiente();
    EXPECT_EQ(v->frame_Actual, ACCION);
    EXPECT_EQ(accion->nodoAgrupacion(), raiz->getChild(1));
    EXPECT_EQ(qobject_cast<THeaderPanel*>(accion->componente("NxHeaderPanel_Accion"))->Caption(), "Live values");

    // A group of one final type starts its first function under the group's name.
    mostrarGrupos(arbol);
    elegirFila(tipoAccion->grid(), 0, false);
    tipoAccion->siguiente();
    EXPECT_EQ(motor->llamadas, QStringList({"realizarDiagnosis"}));
    EXPECT_EQ(tipoAccion->seleccionAccion(), "FAULTS & <B>CODES</B>");
    EXPECT_EQ(v->tipoDiagnosis, 0);
    ASSERT_TRUE(fComunicacion());
    EXPECT_EQ(fComunicacion()->getAccion()->getId(), 301);

    // Names of 300 characters with markup show as they stand, on both lists and the menu's header, and
    // the lists keep their width.
    const QString largo = "<b>Group</b> & " + QString(300, QChar('x'));
    const QString funcionLarga = "<i>Function</i> && " + QString(300, QChar('y'));
    auto largos = std::make_shared<TArbol>();
    largos->getRoot()->addChild(con(tipo(41, largo, false), {con(tipo(5, "Engine & more", false),
                                                                  {funcion(305, funcionLarga, 5)}),
                                                              con(tipo(8, "Tests", true), {funcion(306, "Fan", 5)})}));
    mostrarGrupos(largos);
    const int anchoGrupos = tipoAccion->grid()->width();
    EXPECT_EQ(filas(tipoAccion->grid()), QStringList({largo}));
    EXPECT_EQ(tipoAccion->grid()->width(), anchoGrupos);
    elegirFila(tipoAccion->grid(), 0, false);
    tipoAccion->siguiente();
    ASSERT_EQ(v->frame_Actual, ACCION);
    EXPECT_EQ(qobject_cast<THeaderPanel*>(accion->componente("NxHeaderPanel_Accion"))->Caption(), largo);
    EXPECT_EQ(filas(accion->grid()), QStringList({"Engine & more", "  " + funcionLarga, "Tests"}));
    EXPECT_LE(accion->grid()->width(), v->frameDe(fAccion)->width());
}

TEST_F(FuncionesDiagnosis, TheRuntimeRoadCallsTheEngineOfEachTreatmentOnceAndBackWaitsForItsThreads)
{
    elegir("Engine control");
    ASSERT_FALSE(TVentanaPrincipal::seleccionActual().SistemaSel->getConexionVieja());
    const struct {
        int32_t tratamiento;
        QString llamada;
        int32_t tipoDiagnosis;
    } casos[] = {
        {4, "realizarDiagnosis", 0},
        {6, "realizarMedidasDinamicas 406", 7},
        {7, "realizarMedidasDinamicas 407", 7},
        {9, "realizarDatosECU 409 0", 7},
        {10, "realizarDatosECU 410 1", 7},
        {11, "realizarSystemDisplay 411", 7},
        {5, "realizarAccionExtraTest 405 405", 1},
        {13, "realizarAccionExtraTest 413 413", 1},
    };
    for (const auto& c : casos) {
        motor->llamadas.clear();
        v->tipoDiagnosis = 7;
        v->codigoPasoActual = 99;
        const auto a = std::dynamic_pointer_cast<TAccion>(funcion(400 + c.tratamiento, "Function", c.tratamiento)->getValue());
        tipoAccion->realizarAccion("route > function", a);
        EXPECT_EQ(motor->llamadas, QStringList({c.llamada})) << c.tratamiento;
        EXPECT_EQ(v->tipoDiagnosis, c.tipoDiagnosis) << c.tratamiento;
        EXPECT_EQ(v->codigoPasoActual, 0);
        EXPECT_EQ(tipoAccion->seleccionAccion(), "ROUTE > FUNCTION");
    }
    // The erase request of the engine runs under its own title.
    motor->llamadas.clear();
    tipoAccion->realizarAccion_DATA_COM(std::dynamic_pointer_cast<TAccion>(funcion(1600, "Erase", 4)->getValue()),
                                        1600);
    EXPECT_EQ(tipoAccion->seleccionAccion(), "CLEAR FAULT MEMORY");
    EXPECT_EQ(motor->llamadas, QStringList({"realizarDiagnosis"}));

    motor->llamadas.clear();
    motor->hilos = true;
    tipoAccion->anterior();
    EXPECT_TRUE(motor->llamadas.isEmpty());
    motor->hilos = false;
    tipoAccion->anterior();
    EXPECT_EQ(motor->llamadas, QStringList({"desconectarSistema"}));
}

TEST_F(FuncionesDiagnosis, TheMenuPutsLiveValueFunctionsFirstAndOffersTheMeasurementGroups)
{
    elegir("Engine control");
    // One type: the two live-value functions lead, the later one in name order first; the groups entry
    // ends the list.
    const TNodoPtr unTipo = con(tipo(23, "Live values", false),
                                {con(tipo(5, "Engine", false),
                                     {funcion(501, "Alpha test", 5, 1), funcion(502, "Beta values", 6, 2),
                                      funcion(503, "Delta test", 5, 4), funcion(504, "Gamma values", 6, 3)})});
    v->cargarAgrupacionAccion(unTipo);
    ASSERT_EQ(v->frame_Actual, ACCION);
    EXPECT_EQ(filas(accion->grid()),
              QStringList({"Gamma values", "Beta values", "Alpha test", "Delta test", "User-defined measurement groups"}));
    EXPECT_FALSE(continuar());
    elegirFila(accion->grid(), 4, true);
    EXPECT_TRUE(continuar());

    // Several types whose first begins with a live-value function: the groups entry is the first type's
    // last sub-row and opens the groups for the grid's second row; a type that is not final keeps
    // Continue off, a final type and a function without sub-functions allow it.
    const TNodoPtr variosTipos =
        con(tipo(24, "Mixed & more", false),
            {con(tipo(5, "Engine", false), {funcion(601, "Oil values", 6, 1), funcion(602, "Coolant test", 5, 2)}),
             con(tipo(8, "Tests", true), {funcion(603, "Fan test", 5)})});
    v->cargarAgrupacionAccion(variosTipos);
    EXPECT_EQ(filas(accion->grid()), QStringList({"Engine", "  Oil values", "  Coolant test",
                                                  "  User-defined measurement groups", "Tests"}));
    const bool esperado[] = {false, true, true, true, true};
    for (int32_t i = 0; i < 5; ++i) {
        elegirFila(accion->grid(), i, true);
        EXPECT_EQ(continuar(), esperado[i]) << i;
    }
    // A final type starts its first function, with no plate printing asked for.
    elegirFila(accion->grid(), 4, true);
    accion->siguiente();
    EXPECT_EQ(motor->llamadas, QStringList({"realizarAccionExtraTest 603 603"}));
    EXPECT_FALSE(forms::visiblePropio(accion->panelMensaje()));

    elegirFila(accion->grid(), 3, true);
    accion->siguiente();
    EXPECT_EQ(v->frame_Actual, GRUPOSMEDIDASUSUARIO);
}

TEST_F(FuncionesDiagnosis, APrintingCompanionThatIsNotPresentStartsTheFunctionAtOnce)
{
    elegir("Engine control");
    const TNodoPtr f = funcion(701, "Injector test", 5);
    std::dynamic_pointer_cast<TAccion>(f->getValue())->setIdAccionImpresionPlaca(1003);
    v->cargarAgrupacionAccion(con(tipo(31, "Service", false), {con(tipo(8, "Tests", false), {f})}));
    elegirFila(accion->grid(), 0, true);
    accion->siguiente();
    ASSERT_TRUE(accion->accionImpresion());
    EXPECT_EQ(accion->accionImpresion()->getCodigo(), 10);
    EXPECT_FALSE(forms::visiblePropio(accion->panelMensaje()));
    EXPECT_EQ(motor->llamadas, QStringList({"realizarAccionExtraTest 701 701"}));
    EXPECT_FALSE(accion->lanzarAccion());
}

TEST_F(FuncionesDiagnosis, APresentPrintingCompanionAsksFirstAndRunsBothOnAccept)
{
    elegir("Engine control");
    TGestionDatosSeleccionDATA_COM* datos = gestionDatosSeleccionDATA_COM();
    ASSERT_NE(datos, nullptr);
    TConfiguracion* h = TConfiguracion::instancia();
    ASSERT_NE(h, nullptr);
    // The companion of system action 1003 is action 3, of code 10; the control unit reports it present.
    datos->accionesPresentesFinal = {10};
    const TNodoPtr f = funcion(701, "Injector test", 5);
    std::dynamic_pointer_cast<TAccion>(f->getValue())->setIdAccionImpresionPlaca(1003);
    const auto cargar = [&] {
        v->cargarAgrupacionAccion(con(tipo(31, "Service", false), {con(tipo(8, "Tests", false), {f})}));
        elegirFila(accion->grid(), 0, true);
        motor->llamadas.clear();
    };

    // Declined: the question closes and the chosen function starts alone; the setting stays on.
    h->setMensajeImpresionPrevia(true);
    cargar();
    accion->siguiente();
    ASSERT_TRUE(forms::visiblePropio(accion->panelMensaje()));
    EXPECT_TRUE(motor->llamadas.isEmpty());
    EXPECT_FALSE(continuar());
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_Back"));
    EXPECT_FALSE(accion->grid()->isEnabled());
    EXPECT_EQ(accion->panelMensaje()->findChild<QLabel*>("Label_Mensaje")->text(),
              "The control unit can print its data plate first. Do you want to print the plate before the function?");
    const QString carpetaPantallas = QDir(test::binDir() + "/..").absolutePath() + "/screens/";
    QDir().mkpath(carpetaPantallas);
    // Shown, as on the host: the buttons paint only on a visible window.
    QWidget* ventana = accion->window();
    ventana->show();
    QApplication::processEvents();
    EXPECT_TRUE(accion->panelMensaje()->findChild<QWidget*>("RoundButton_Aceptar")->isVisible());
    QImage imagen(ventana->size(), QImage::Format_ARGB32_Premultiplied);
    ventana->render(&imagen);
    imagen.save(carpetaPantallas + "ACCION-Panel_Mensaje.png", "PNG");
    accion->RoundButton_CancelarClick();
    EXPECT_FALSE(forms::visiblePropio(accion->panelMensaje()));
    EXPECT_EQ(motor->llamadas, QStringList({"realizarAccionExtraTest 701 701"}));
    EXPECT_TRUE(h->getMensajeImpresionPrevia());
    EXPECT_TRUE(accion->grid()->isEnabled());

    // Accepted with "do not show again": the companion runs first, the setting goes off, and the end of
    // the companion starts the chosen function without a second question.
    cargar();
    accion->siguiente();
    ASSERT_TRUE(forms::visiblePropio(accion->panelMensaje()));
    accion->panelMensaje()->findChild<QCheckBox*>("Check_MostrarMensaje")->setChecked(true);
    accion->RoundButton_AceptarClick();
    EXPECT_EQ(motor->llamadas, QStringList({"realizarAccionExtraTest 3 10"}));
    EXPECT_TRUE(accion->lanzarAccion());
    EXPECT_FALSE(h->getMensajeImpresionPrevia());
    motor->llamadas.clear();
    formularioPrincipal()->reseteoFinalAccion();
    EXPECT_EQ(motor->llamadas, QStringList({"realizarAccionExtraTest 701 701"}));
    EXPECT_FALSE(accion->lanzarAccion());
    EXPECT_FALSE(forms::visiblePropio(accion->panelMensaje()));

    // With the setting off the question does not come back.
    cargar();
    accion->siguiente();
    EXPECT_FALSE(forms::visiblePropio(accion->panelMensaje()));
    EXPECT_EQ(motor->llamadas, QStringList({"realizarAccionExtraTest 701 701"}));
    h->setMensajeImpresionPrevia(true);
    datos->accionesPresentesFinal.clear();
}

TEST_F(FuncionesDiagnosis, TheSummaryGraphsAreOfferedAtTheFunctionsEndAndShownOnlyWhenAccepted)
{
    elegir("Engine control");
    v->formulario().window()->show();
    QCoreApplication::processEvents();
    // The window's question answered as the mechanic does, its text noted.
    QStringList preguntas;
    bool aceptar = true;
    QTimer contestador;
    contestador.setInterval(5);
    QObject::connect(&contestador, &QTimer::timeout, [&] {
        QWidget* panel = v->componente(QStringLiteral("Panel_Mensaje2"));
        if (!panel || !forms::visiblePropio(panel))
            return;
        auto* l = qobject_cast<QLabel*>(v->componente(QStringLiteral("Label_Mensaje2")));
        preguntas << (l ? l->text() : QString());
        if (aceptar)
            v->paneles().RoundButton_AceptarClick();
        else
            v->paneles().RoundButton_CancelarClick();
    });
    contestador.start();
    // A step whose measurements ask for a line graph, sampled twice.
    const auto graficable = [&] {
        auto m = std::make_shared<TMedidaDataCom>(nullptr);
        m->setId(7);
        m->setNombre("Rail pressure");
        m->setIdRepresentacion(4);
        m->setValor("512");
        auto medidas = std::make_shared<TLista>();
        medidas->setElemento(m);
        auto paso = std::make_shared<TPaso>(nullptr, 3);
        paso->setMedidasPaso(medidas);
        tipoAccion->setPasoGraficable(true, paso);
        tipoAccion->obtenerValoresGrafica();
        tipoAccion->obtenerValoresGrafica();
    };
    const QString pregunta = "The function recorded graphs. Do you want to see them?";
    const struct {
        bool especial;
        bool aceptar;
        bool resultado;
        bool grafica;
    } casos[] = {
        {false, true, true, true},   // accepted: the graph screen, "shown"
        {false, false, false, false}, // declined: nothing shown
        {true, true, false, true},   // a special function accepted: the graphs, the function does not go on
        {true, false, true, false},  // a special function declined: it goes on
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("special %1, accepted %2").arg(c.especial).arg(c.aceptar).toStdString());
        v->cambiarFrame(TIPOACCION, tipoAccion);
        preguntas.clear();
        aceptar = c.aceptar;
        graficable();
        const bool r = c.especial ? tipoAccion->finalizarFuncionEspecial() : tipoAccion->mostarGraficasResume();
        EXPECT_EQ(r, c.resultado);
        EXPECT_EQ(preguntas, QStringList({pregunta}));
        EXPECT_EQ(v->frame_Actual == GRAFICA, c.grafica);
        // The summaries went with the answer: a second end asks nothing.
        preguntas.clear();
        EXPECT_FALSE(tipoAccion->mostarGraficasResume());
        EXPECT_TRUE(preguntas.isEmpty());
    }
    // Summaries without a graph are discarded without a question.
    v->cambiarFrame(TIPOACCION, tipoAccion);
    tipoAccion->setPasoGraficable(false, nullptr);
    EXPECT_FALSE(tipoAccion->mostarGraficasResume());
    EXPECT_TRUE(tipoAccion->finalizarFuncionEspecial());
    EXPECT_TRUE(preguntas.isEmpty());
    contestador.stop();
}

TEST(Resumen, GraphsRecordOneValueOrEverySamplingAndSummariesOutliveTheStep)
{
    auto nueva = [](int32_t id, int32_t repr, const QString& valor) {
        auto m = std::make_shared<TMedidaDataCom>(nullptr);
        m->setId(id);
        m->setNombre("Speed:");
        m->setIdRepresentacion(repr);
        m->setValor(valor);
        return m;
    };
    auto barra = nueva(1, 5, "10");
    auto linea = nueva(2, 4, "20");
    TGraficaResumen barras;
    barras.setTipoGrafica(TTipoGraficaMedida::tgmGRAFICABARRAS);
    barras.medidas().push_back(std::make_shared<TMedidaGrafica>(barra));
    auto lineas = std::make_shared<TGraficaResumen>();
    lineas->setTipoGrafica(TTipoGraficaMedida::tgmGRAFICALINEAL);
    lineas->medidas().push_back(std::make_shared<TMedidaGrafica>(linea));
    for (int i = 0; i < 5; ++i) {
        barra->setValor(QString::number(10 + i));
        linea->setValor(QString::number(20 + i));
        barras.obtenerValoresMedidas();
        lineas->obtenerValoresMedidas();
    }
    EXPECT_EQ(barras.medidas()[0]->valores(), QStringList({"14"}));
    EXPECT_EQ(lineas->medidas()[0]->valores(), QStringList({"20", "21", "22", "23", "24"}));

    // The step goes: the graph keeps the measurement's texts and records nothing more.
    const TMedidaGraficaPtr m = lineas->medidas()[0];
    linea.reset();
    lineas->obtenerValoresMedidas();
    EXPECT_EQ(m->valores().size(), 5);
    EXPECT_EQ(m->nombre(), "SPEED");
    EXPECT_EQ(m->id(), 2);
    EXPECT_EQ(m->idRepresentacion(), 4);

    // A step summary does not own its graph; rows are read back in order.
    auto paso = std::make_shared<TPasoResumen>();
    EXPECT_EQ(paso->medidasCount(), 0);
    paso->setGrafica(lineas);
    paso->addMedida("A", "1", "2", "3");
    paso->addMedida("B", "4", "", "");
    EXPECT_EQ(paso->medidasCount(), 2);
    EXPECT_EQ(paso->GetMedidaName(1) + paso->GetMedidaValue(1) + paso->GetMedidaValue3(0), "B43");
    std::weak_ptr<TGraficaResumen> g = lineas;
    paso.reset();
    EXPECT_FALSE(g.expired());
}

TEST_F(FuncionesDiagnosis, OnTheClassicRoadARequestForASelectionAndCode25SendNothingAndLeaveNoWait)
{
    elegir("ABS");
    ASSERT_TRUE(TVentanaPrincipal::seleccionActual().SistemaSel->getConexionVieja());
    const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
    ASSERT_TRUE(espera);
    // On the function groups a wait runs (the test's own, ended by the next start).
    v->cambiarFrame(TIPOACCION, tipoAccion);
    espera->comenzarEspera(250, 1, 1, false, "x");
    ASSERT_TRUE(espera->mostrandoEspera());

    // A function that only asks the control unit for a selection: the end-of-function reset, and the
    // wait just started is ended (no error 1 once its 250 ticks would have run out).
    const auto peticion = std::dynamic_pointer_cast<TAccion>(funcion(801, "Choose", 1)->getValue());
    peticion->setEsPeticionASeleccion(true);
    tipoAccion->realizarAccion("choose", peticion);
    EXPECT_FALSE(espera->mostrandoEspera());

    // Code 25 the first time: the special parameters of kind 2, nothing sent, no wait left running.
    const auto ecu = std::dynamic_pointer_cast<TAccion>(funcion(802, "Copy parameters", 1)->getValue());
    ecu->setCodigo(25);
    v->copyECU = false;
    v->copyRXP = true;
    tipoAccion->realizarAccion("copy", ecu);
    EXPECT_TRUE(v->copyECU);
    EXPECT_FALSE(v->copyRXP);
    EXPECT_FALSE(espera->mostrandoEspera());
    EXPECT_EQ(fComunicacion()->getAccion(), ecu);
    EXPECT_TRUE(motor->llamadas.isEmpty());

    // The store rule of the classic road: groups 20, 21 and 23.
    auto arbol = std::make_shared<TArbol>();
    for (int32_t id : {19, 20, 21, 22, 23})
        arbol->getRoot()->addChild(con(tipo(id, QString::number(id), false),
                                       {con(tipo(2, "Fault codes", true), {funcion(301, "Read", 4)})}));
    v->cambiarFrame(TIPOACCION, tipoAccion);
    tipoAccion->cargarTipoAcciones(arbol);
    tipoAccion->grid()->setItemIndex(-1);
    EXPECT_FALSE(tipoAccion->mostrarStore());
    const bool store[] = {false, true, true, false, true};
    for (int32_t i = 0; i < 5; ++i) {
        tipoAccion->grid()->setItemIndex(i);
        EXPECT_EQ(tipoAccion->mostrarStore(), store[i]) << i;
    }
}
