// The interaction value panel, the actuator-test screen and the full-screen interaction. The classic road
// runs against korvex-vci-sim on a pseudo-terminal: the reply's frames fill the facade's labels, which the
// screens read as the window loads them, and their requests land in the simulator's log. The runtime road
// runs with a recording engine in place of the session facade.
#include "screens/diagnosis/graficapaso/GraficaPaso.h"
#include "screens/diagnosis/interaccion/Frame_Interaccion.h"
#include "screens/diagnosis/interaccion/MotorInteraccion.h"
#include "screens/diagnosis/interacciontotal/Frame_InteraccionTotal.h"

#include "communication/ValoresPrueba.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "engine/entities/Coleccion.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// --- The recording engine.

struct MotorGrabador : diagnosis::IMotorInteraccion {
    // Collects the calls in the order they arrive, so a test can compare the whole list and notice
    // a missing, extra or misplaced call. An interaction is logged by its event number alone; its
    // byte array is ignored.
    QStringList llamadas;
    bool variablesActualizadas = false;
    QString textoNuevo;
    void realizarInteraccion(int32_t evento, const QByteArray&) override { llamadas << QString("evento %1").arg(evento); }
    // The comma operator logs the call first and then yields 1 as the result. cancelarPaso and
    // enviarValidMedidasAutomaticas work the same way.
    int32_t validarPaso(IExtraTest_DATA_COMPtr) override { return llamadas << "validarPaso", 1; }
    int32_t cancelarPaso(IExtraTest_DATA_COMPtr) override { return llamadas << "cancelarPaso", 1; }
    // Plays an engine whose variables may or may not have changed. Only with variablesActualizadas
    // set, and a step given, does it replace the step's labels by textoNuevo; the returned flag is
    // what tells the screen whether there is something new to write.
    bool actualizarVariablesPasoConexion(TPasoPtr& paso) override
    {
        llamadas << "actualizarVariablesPasoConexion";
        if (variablesActualizadas && paso)
            paso->getEtiquetaDesarrollo()->setTextoEtiquetas({textoNuevo});
        return variablesActualizadas;
    }
    int32_t enviarValidMedidasAutomaticas() override { return llamadas << "enviarValidMedidasAutomaticas", 1; }
};

// Installs the recorder for as long as the object lives and takes it out in the destructor, so a
// test that leaves early on a failed ASSERT does not pass its engine on to the next one. Declare
// it before the screens, so that they are destroyed while it is still in place.
struct ConMotor {
    std::shared_ptr<MotorGrabador> m = std::make_shared<MotorGrabador>();
    ConMotor() { diagnosis::establecerMotorInteraccion(m); }
    ~ConMotor() { diagnosis::establecerMotorInteraccion(nullptr); }
};

// Builds a measurement in bar with a resolution of 0.1, so "2.57" is shown as "2.5 bar". The
// default representacion of 0 gives a value without a drawing; the instruments page is tested with
// 4, 5 and 6.
TMedidaDataComPtr medida(const QString& nombre, const QString& valor, int32_t representacion = 0)
{
    auto m = std::make_shared<TMedidaDataCom>(nullptr);
    m->setNombre(nombre);
    m->setUnidad(std::make_shared<TUnidad>(0, QStringLiteral("bar")));
    m->setIdResolucion(0.1);
    m->setTratamientoResolucion(1);
    m->setValor(valor);
    m->setIdRepresentacion(representacion);
    return m;
}

// Builds a complete step for the runtime screens. The button and label counts are taken from the
// lists, so they cannot disagree with them, while the number of variables is passed separately
// because the tests change it on its own.
TPasoPtr paso(int32_t codigo, QStringList botones, QStringList textos, int32_t variables = 0,
              std::vector<TMedidaDataComPtr> medidas = {}, QStringList colecciones = {})
{
    auto e = std::make_shared<TEtiquetaDesarrollo>(codigo, QString());
    auto p = std::make_shared<TPaso>(e, codigo);
    e->setNumeroBotones(int32_t(botones.size()));
    e->setTextoBotones(botones);
    e->setNumeroSegInfo(int32_t(textos.size()));
    e->setTextoEtiquetas(textos);
    e->setNumeroVariables(variables);
    p->setEtiquetaDesarrollo(e);
    p->setCodPaso(codigo);
    p->setIdRepresentacion(3);
    auto M = std::make_shared<TLista>();
    for (auto& m : medidas)
        M->setElemento(m);
    p->setMedidasPaso(M);
    auto C = std::make_shared<TLista>();
    for (const QString& c : colecciones) {
        auto col = std::make_shared<TColeccion>();
        col->setNombre(c);
        // The value is derived from the name, so "Gear" is expected on its panel as "Gear=Gear
        // value".
        col->setValor(c + QStringLiteral(" value"));
        C->setElemento(col);
    }
    p->setColeccionesPaso(C);
    return p;
}

// The actuator-test screen at its designed size on a recording engine.
struct PantallaRuntime {
    // Members are destroyed in reverse order: first f, which takes itself off ventana's list of
    // children, then ventana, then the engine. With f declared above ventana, the window would try
    // to delete a child that was never allocated on the heap.
    ConMotor motor;
    QWidget ventana;
    TFrame_Interaccion f{&ventana};
    PantallaRuntime()
    {
        ventana.resize(788, 424);
        f.setGeometry(0, 0, 788, 424);
    }
};

// Flattens the panels to "name=value" in their display order, so one list comparison covers
// number, order, names and values.
QStringList nombres(const std::vector<TPanel_Interaccion*>& paneles)
{
    QStringList r;
    for (auto* p : paneles)
        r << p->getNombre() + QStringLiteral("=") + p->getValor();
    return r;
}

// --- The classic road: the facade connected to the simulator, the screens the window would show.

QList<QByteArray> peticiones(const QList<QByteArray>& log)
{
    // Keeps the received lines of the log and turns their hex back into text. mid(6) skips "RX "
    // and the two-digit field with its space, so "RX 00 49 4F 50 43 31" becomes "IOPC1". A lone
    // "T" is dropped, which leaves the expected lists with just the requests under test.
    QList<QByteArray> r;
    for (const QByteArray& l : log)
        if (l.startsWith("RX ")) {
            const QByteArray t = QByteArray::fromHex(l.mid(6).replace(' ', ""));
            if (t != "T")
                r << t;
        }
    return r;
}

// The interaction action answered with the message `mensaje` (its value frames after it) and, on the
// option requests, with the frames given.
QByteArray escenario(const QString& inicio, const QString& on = QStringLiteral("{}"))
{
    // Both texts go into one arg call, which fills %1 and %2 in a single pass, so a percent sign
    // inside the first text is not taken for a placeholder. The default "{}" gives the option
    // requests no frames of their own.
    return QStringLiteral(R"({"tester": "TOK", "values": {"actions": [
        {"action": 500, "start": [%1], "on": %2}]}})")
        .arg(inicio, on)
        .toUtf8();
}

struct Clasica {
    // Declared first and so destroyed last: the window and its two screens go while the facade
    // they use still exists. The screens are created with new and belong to ventana, which deletes
    // them.
    ConexionValores c;
    QWidget ventana;
    TFrame_Interaccion* frame = nullptr;
    TFrame_InteraccionTotal* total = nullptr;
    explicit Clasica(const QByteArray& esc) : c(esc)
    {
        auto sistema = std::make_shared<TSistema>(3001, QStringLiteral("Engine control"));
        sistema->setConexionVieja(true);
        c.seleccion().seleccionarSistema(sistema);
        ventana.resize(788, 424);
        frame = new TFrame_Interaccion(&ventana);
        frame->setGeometry(0, 0, 788, 424);
        total = new TFrame_InteraccionTotal(&ventana);
        total->setGeometry(0, 0, 788, 424);
        total->hide();
        ventana.show();
        c.seleccionarAccion(kAccionInteraccion);
        // EXPECT is used because the ASSERT macros return from the function on failure, which a
        // constructor does not allow. A failed start therefore does not stop the test here.
        EXPECT_EQ(c.facade->realizarAccion(kAccionInteraccion), 1);
        // The window's loader: the layout the state chose, then the first display.
        EXPECT_TRUE(c.hasta([&] { return c.ui.llamadas().contains("cargarInteraccion()"); }));
        // The layout comes from the call recorded by the fake window, so it must be read before
        // olvidar empties that record. Emptying it matters too: refresco waits for
        // cargarInteraccion() and would otherwise find this first one at once.
        frame->configurarTipoGrafico(tipoPedido());
        frame->cargarFrame();
        c.ui.olvidar();
    }
    int32_t tipoPedido() const
    {
        // The text searched for is 40 characters long, so position 40 holds the first character of
        // the argument. Only that one digit is read, which is enough for a layout number from 0 to
        // 9. Without such a call the result is 0.
        for (const QString& l : c.ui.llamadas())
            if (l.startsWith("frame_Interaccion.configurarTipoGrafico("))
                return l.mid(40, 1).toInt();
        return 0;
    }
    // Ticks until the screen was loaded again, then the window's refresh.
    bool refresco()
    {
        // The wait ends when the reply has caused another load. The record is then emptied, so the
        // next refresh needs a new reply, and the screen is redrawn even after a failed wait;
        // callers have to check the returned flag.
        const bool ok = c.hasta([&] { return c.ui.llamadas().contains("cargarInteraccion()"); });
        c.ui.olvidar();
        frame->mostrarInformacion();
        return ok;
    }
    // The bytes 49 4F 50 43 spell "IOPC", the beginning of an option's start request. Starting
    // there leaves the connection and the opening of the action out of the list.
    QList<QByteArray> enviadas() { return peticiones(c.logDesde("RX 00 49 4F 50 43")); }
};

// Sends the event directly, so the button's handler has finished when this returns. A press
// reports the left button as held and a release reports none held, which is how Qt describes the
// state after each event.
void pulsar(QWidget* b, QEvent::Type tipo)
{
    const QPointF p(10, 10);
    QMouseEvent e(tipo, p, b->mapToGlobal(p), Qt::LeftButton,
                  tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &e);
}

// The message frame comes first and the numbered value frames after it: "V00N0" fills the first
// pair, shown as 0 rpm, and "V01N86" the second, shown as 86 °C.
const QString kFan = QStringLiteral(R"("Y0229001", "V00N0", "V01N86")");
// Answers are keyed by the request that brings them. Pressing option 1 sends "IOPC1" and raises
// the speed to 1450; releasing it sends "FOPC1" and brings it back to 0.
const QString kFanOn = QStringLiteral(R"({"IOPC1": ["Y0229001", "V00N1450", "V01N86"],
                                          "FOPC1": ["Y0229001", "V00N0", "V01N87"]})");

} // namespace

// --- The interaction value panel.

TEST(PanelInteraccion, TheNameShrinksUntilItFitsNeverBelowSixPoints)
{
    QWidget padre;
    padre.resize(600, 400);
    auto crear = [&] {
        auto* p = new TPanel_Interaccion(&padre, -1, -1);
        p->establecerDimensiones(300, 102, 0, 0);
        p->establecerCaracteristicas();
        p->establecerComponentes();
        return p;
    };
    auto* p = crear();
    // Both labels follow from the panel's width of 300: a margin of 6 on each side leaves 288 for
    // the name, and one of 16 leaves 268 for the value. The 288 and 45 are the space that the
    // fitting check below works with.
    EXPECT_EQ(p->labelNombreValor()->geometry(), QRect(6, 6, 288, 45));
    EXPECT_EQ(p->labelDato()->geometry(), QRect(16, 56, 268, 35));
    const QString corto = QStringLiteral("Fan speed");
    const QString largo = QStringLiteral("Coolant temperature at the outlet of the engine before the thermostat housing");
    const QString enorme = largo.repeated(6);
    for (const QString& nombre : {corto, largo, enorme}) {
        // The same panel is reused, so it is emptied first. The size found for one name must not
        // depend on the size that the name before it needed.
        p->actualizarDato_Text(nombre, QString());
        p->actualizarDatoColeccion_DATA_COM(nullptr);
        auto c = std::make_shared<TColeccion>();
        c->setNombre(nombre);
        p->actualizarDatoColeccion_DATA_COM(c.get());
        const QFont f = p->labelNombreValor()->font();
        // Works out independently whether the name fits at a given size: the number of wrapped
        // lines at 288 pixels times the line height must not exceed 45.
        const auto cabe = [&](int pt) {
            QFont g = f;
            g.setPointSize(pt);
            return TUtilsTexto::numeroLineasAjustado(g, 288, nombre) * TUtilsTexto::altoTexto(g) <= 45;
        };
        const int pt = f.pointSize();
        EXPECT_LE(pt, 9) << nombre.toStdString();
        EXPECT_GE(pt, 6);
        // Together with the next check this pins the size down as the largest one that fits. A
        // size of 8, for example, must fit while 9 must not. At 6 the fit is not required, because
        // the floor applies even to a name that is still too long.
        if (pt > 6) {
            EXPECT_TRUE(cabe(pt));
        }
        if (pt < 9) {
            EXPECT_FALSE(cabe(pt + 1));
        }
    }
    EXPECT_EQ(p->labelNombreValor()->font().pointSize(), 6); // the enormous name stops at the floor
    p->actualizarDato_Text(QString(), QString());
    EXPECT_EQ(p->getNombre(), QString());
    EXPECT_EQ(p->getValor(), QString());
}

TEST(PanelInteraccion, RuntimeValuesFollowTheValueTextRule)
{
    QWidget padre;
    auto* p = new TPanel_Interaccion(&padre, -1, -1);
    p->establecerDimensiones(400, 102, 0, 0);
    p->establecerComponentes();
    const struct {
        const char* valor;
        bool estado;
        // Text that is no number still gets its unit, a state gets none, and 2.57 is cut to the
        // resolution of 0.1 instead of being rounded up to 2.6.
        const char* esperado;
    } casos[] = {{"---", false, "--- bar"}, {"OPEN <b>", true, "OPEN <b>"}, {"2.57", false, "2.5 bar"}};
    for (const auto& c : casos) {
        auto m = medida(QStringLiteral("Rail & pressure"), QString::fromUtf8(c.valor));
        m->setEsEstado(c.estado);
        p->actualizarDato_DATA_COM(m.get());
        EXPECT_EQ(p->getValor(), QString::fromUtf8(c.esperado)) << c.valor;
        // Values come from the control unit, so "OPEN <b>" must appear letter by letter. With
        // automatic format detection the label could take it for markup.
        EXPECT_EQ(p->labelDato()->textFormat(), Qt::PlainText);
    }
    p->actualizarDato_DATA_COM(nullptr);
    EXPECT_EQ(p->getValor(), QStringLiteral("-----"));
}

// --- The actuator-test screen, classic road.

TEST(InteraccionClasica, TheFanTestHoldsTheOptionWhileTheButtonIsDown)
{
    Clasica k(escenario(kFan, kFanOn));
    TFrame_Interaccion& f = *k.frame;
    EXPECT_EQ(f.tipoGrafico(), 3);
    // Interactivity 2: two option buttons and the axis button on F7; labels 0 and 1 are the buttons, label 2
    // the message, the pairs start at label 3.
    EXPECT_EQ(f.botonOpc(1)->Caption(), QStringLiteral("Ventilador on"));
    EXPECT_EQ(f.botonOpc(2)->Caption(), QStringLiteral("Ventilador off"));
    EXPECT_TRUE(f.botonOpc(3)->isHidden());
    EXPECT_TRUE(f.botonOpc(4)->isHidden());
    EXPECT_FALSE(f.botonCambiarEje()->isHidden());
    EXPECT_EQ(f.botonCambiarEje()->FunctionCaption(), QStringLiteral("F7"));
    EXPECT_EQ(f.botonOpc(1)->FunctionCaption(), QStringLiteral("F5"));
    // Two value pairs and one line for the chosen option, which shows "_" until an option is
    // pressed. Each panel takes 102 pixels of the container, hence 3 * 102 below.
    EXPECT_EQ(nombres(f.panelesValores()),
              (QStringList{"Régimen del ventilador=0 rpm", "Temperatura del refrigerante=86 °C", "Opción elegida=_"}));
    EXPECT_EQ(f.panelContValores()->height(), 3 * 102);
    EXPECT_EQ(f.panelRaya(), 2);

    pulsar(f.botonOpc(1), QEvent::MouseButtonPress);
    // The state of option 1 is 2 while the button is held and 3 once the release has been handled.
    EXPECT_EQ(f.sem(1), 2);
    ASSERT_TRUE(k.refresco());
    // The reply refreshes the values; the chosen option's line keeps the caption.
    EXPECT_EQ(nombres(f.panelesValores()),
              (QStringList{"Régimen del ventilador=1450 rpm", "Temperatura del refrigerante=86 °C", "Opción elegida=Ventilador on"}));
    // The same rows as the panels in the form used for the host: "@" between name and value, "|"
    // between rows.
    EXPECT_EQ(f.obtenerValores(), QStringLiteral("Régimen del ventilador@1450 rpm|Temperatura del refrigerante@86 °C|Opción elegida@Ventilador on"));
    pulsar(f.botonOpc(1), QEvent::MouseButtonRelease);
    EXPECT_EQ(f.sem(1), 3);
    ASSERT_TRUE(k.refresco());
    EXPECT_EQ(k.enviadas(), (QList<QByteArray>{"IOPC1", "FOPC1"}));
    // Continue ends the test: "STOP" and "VAL" follow.
    f.siguiente();
    // The bytes 53 54 4F 50 spell "STOP", so the list starts at the end of the test and leaves out
    // the option requests checked above.
    EXPECT_EQ(peticiones(k.c.logDesde("RX 00 53 54 4F 50")), (QList<QByteArray>{"STOP", "VAL"}));
    EXPECT_TRUE(k.c.errores->codigos.empty());
}

TEST(InteraccionClasica, AReleaseDuringTheStartRequestIsSentAfterItAndASecondPressIsRefused)
{
    {
    Clasica k(escenario(kFan, kFanOn));
    TFrame_Interaccion& f = *k.frame;
    // The release is queued before the press: the start request handles pending events before it goes out,
    // so the release arrives while "IOPC1" is being sent.
    const QPointF p(10, 10);
    // The event is created with new because a posted event belongs to Qt's queue, which deletes it
    // after delivery. pulsar can use one on the stack, since it sends it directly.
    QApplication::postEvent(f.botonOpc(1), new QMouseEvent(QEvent::MouseButtonRelease, p, f.botonOpc(1)->mapToGlobal(p),
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    pulsar(f.botonOpc(1), QEvent::MouseButtonPress);
    // Already 3 when the press returns: the queued release was noted during the start request and
    // its own request followed without another mouse event.
    EXPECT_EQ(f.sem(1), 3);
    ASSERT_TRUE(k.refresco());
    EXPECT_EQ(k.enviadas(), (QList<QByteArray>{"IOPC1", "FOPC1"}));
    }

    // Held, a second press before the release sends nothing; a release without a press sends nothing.
    Clasica k2(escenario(kFan, kFanOn));
    TFrame_Interaccion& g = *k2.frame;
    // Option 2 was never pressed, so this release must send nothing. An "FOPC2" would appear in
    // the list at the end if it did.
    g.RoundButton_OpcMouseUp(2);
    g.RoundButton_OpcMouseDown(1);
    g.RoundButton_OpcMouseDown(1);
    EXPECT_EQ(g.sem(1), 2);
    g.RoundButton_OpcMouseUp(1);
    ASSERT_TRUE(k2.refresco());
    EXPECT_EQ(k2.enviadas(), (QList<QByteArray>{"IOPC1", "FOPC1"}));
}

TEST(InteraccionClasica, LayoutsAndLabelsOfEachReply)
{
    // Each case gives the start frames and what must come of them: the layout, the visible
    // buttons, the axis button, the panels and the text for the host. In that last text markup is
    // escaped, so "5&6 bar" becomes "5&amp;6 bar", while the panels keep the plain characters.
    const struct {
        QString inicio;
        int32_t tipo;
        QStringList botones;
        bool eje;
        QStringList paneles;
        QString host;
    } casos[] = {
        // Interactivity 3 with layout 3: the buttons take labels 0 to 3, label 4 is the message, pairs from 5.
        {QStringLiteral(R"("Y0329002", "V00N1250")"), 3, {"Inyector 1", "Inyector 2", "Inyector 3", "Inyector 4"}, false,
         {"Presión del rail=1250 bar", "Inyector elegido=_"}, "Presión del rail@1250 bar|Inyector elegido@_"},
        // Markup, an ampersand and a long caption from the control unit show literally; the trailing single
        // label gets no panel.
        {QStringLiteral(R"("Y0129004", "V00N5&6")"), 3,
         {"<b>Start</b> & go", "Stop the pump, then wait for the pressure to fall before you open any line or hose of the system"},
         false, {"Name & <i>value</i>=5&6 bar"}, "Name &amp; &lt;i&gt;value&lt;/i&gt;@5&amp;6 bar"},
    };
    for (const auto& c : casos) {
        Clasica k(escenario(c.inicio));
        TFrame_Interaccion& f = *k.frame;
        EXPECT_EQ(f.tipoGrafico(), c.tipo);
        QStringList botones;
        // Only visible buttons count. A caption that was shortened keeps its full text in the tool
        // tip, so the tip is preferred where there is one and the comparison sees the whole
        // caption.
        for (int n = 1; n <= 4; ++n)
            if (!f.botonOpc(n)->isHidden())
                botones << (f.botonOpc(n)->toolTip().isEmpty() ? f.botonOpc(n)->Caption() : f.botonOpc(n)->toolTip());
        EXPECT_EQ(botones, c.botones);
        EXPECT_EQ(!f.botonCambiarEje()->isHidden(), c.eje);
        EXPECT_EQ(nombres(f.panelesValores()), c.paneles);
        EXPECT_EQ(f.panelContValores()->height(), int(c.paneles.size()) * 102);
        EXPECT_EQ(f.obtenerValores(), c.host);
        // Four options occupy F5 to F8, which pushes the axis button from F7, its key beside two
        // options, to F9.
        if (c.botones.size() == 4) {
            EXPECT_EQ(f.botonOpc(3)->FunctionCaption(), QStringLiteral("F7"));
            EXPECT_EQ(f.botonOpc(4)->FunctionCaption(), QStringLiteral("F8"));
            EXPECT_EQ(f.botonCambiarEje()->FunctionCaption(), QStringLiteral("F9"));
        } else {
            // The long caption: cut to two lines at a smaller size, the whole text as its hint.
            EXPECT_LT(f.botonOpc(2)->Font().font.pointSize(), 12);
            EXPECT_LE(TUtilsTexto::lineasTexto(f.botonOpc(2)->Caption()).size(), 2);
            EXPECT_FALSE(f.botonOpc(2)->toolTip().isEmpty());
        }
    }
}

// --- The actuator-test screen, runtime road.

TEST(InteraccionRuntime, ButtonsSendTheirEventOnPressAndNothingOnRelease)
{
    ConMotor motor;
    QWidget ventana;
    TFrame_Interaccion f(&ventana);
    // Four buttons fill all the option places, so the fourth is visible and the axis button is
    // hidden.
    TPasoPtr p = paso(40, {"A", "B", "C", "D"}, {"Test the valves"}, 0, {medida("Rail", "1.5")});
    f.configurarTipoGrafico_DATA_COM(3, p);
    f.cargarFrame_DATA_COM(p);
    EXPECT_FALSE(f.botonOpc(4)->isHidden());
    EXPECT_TRUE(f.botonCambiarEje()->isHidden());
    pulsar(f.botonOpc(3), QEvent::MouseButtonPress);
    pulsar(f.botonOpc(3), QEvent::MouseButtonRelease);
    // Button 3 sends event 5. The list holds that one entry after both press and release, so on
    // this road, unlike the classic one, letting go sends nothing.
    EXPECT_EQ(motor.m->llamadas, QStringList{"evento 5"});
    f.siguiente();
    f.anterior();
    EXPECT_EQ(motor.m->llamadas, (QStringList{"evento 5", "validarPaso", "cancelarPaso"}));
}

TEST(InteraccionRuntime, CollectionsComeFirstAndTheMessageFollowsTheVariables)
{
    ConMotor motor;
    QWidget ventana;
    TFrame_Interaccion f(&ventana);
    TPasoPtr p = paso(41, {"On", "Off"}, {"Cooling fan", "Speed 10"}, 0,
                      {medida("Speed", "10"), medida("Duty", "50"), medida("Current", "2.5")}, {"Gear", "Wheel"});
    f.configurarTipoGrafico_DATA_COM(3, p);
    f.cargarFrame_DATA_COM(p);
    // The two collections precede the three measurements. Measurement names are shown in capitals
    // while collection names keep their spelling, and the order within each kind is that of the
    // step.
    EXPECT_EQ(nombres(f.panelesValores()), (QStringList{"Gear=Gear value", "Wheel=Wheel value", "SPEED=10 bar",
                                                        "DUTY=50 bar", "CURRENT=2.5 bar"}));
    for (size_t i = 0; i < f.panelesValores().size(); ++i)
        EXPECT_EQ(f.panelesValores()[i]->geometry().top(), int(i) * 102);
    EXPECT_EQ(f.panelContValores()->height(), 5 * 102);
    EXPECT_EQ(f.richEditMensaje()->toPlainText(), QStringLiteral("Cooling fan\nSpeed 10"));
    // A repetition without variables leaves the message; with variables it is written again.
    p->getEtiquetaDesarrollo()->setTextoEtiquetas({"Cooling fan", "Speed 20"});
    f.mostrarInformacion_DATA_COM(p);
    EXPECT_EQ(f.richEditMensaje()->toPlainText(), QStringLiteral("Cooling fan\nSpeed 10"));
    p->getEtiquetaDesarrollo()->setNumeroVariables(1);
    f.mostrarInformacion_DATA_COM(p);
    EXPECT_EQ(f.richEditMensaje()->toPlainText(), QStringLiteral("Cooling fan\nSpeed 20"));
    // Section 2 is the third row, counted from 0: behind Gear and Wheel comes the first
    // measurement.
    EXPECT_EQ(f.obtenerValores().section('|', 2, 2), QStringLiteral("SPEED@10 bar"));
    // With layout 2 there are no value rows to report, so the host text is empty although the step
    // still has its measurements.
    f.configurarTipoGrafico_DATA_COM(2, p);
    EXPECT_EQ(f.obtenerValores(), QString());
}

TEST(InteraccionRuntime, TheInstrumentsButtonOpensThePageOnlyForAGraphedMeasurement)
{
    PantallaRuntime pantalla;
    TFrame_Interaccion& f = pantalla.f;
    // This measurement has representation 0 and so nothing to draw. The button must then leave the
    // page closed.
    TPasoPtr sinCurva = paso(42, {"On", "Off"}, {"Fan"}, 0, {medida("Speed", "10")});
    f.configurarTipoGrafico_DATA_COM(3, sinCurva);
    f.cargarFrame_DATA_COM(sinCurva);
    f.visualizarInstrumentosVirtuales();
    EXPECT_EQ(f.tipoGraficaMedida(), TTipoGraficaMedida::tgmNONE);
    // The page is the live-values screen's component: a chart with its play buttons on a time line, none
    // on a bar page, instruments on their own panel; the value that is not drawn goes to the grid.
    const struct {
        int32_t representacion;
        TTipoGraficaMedida tipo;
        QString titulo;
        int alto;
        bool grafica, reproductor;
    } casos[] = {{4, TTipoGraficaMedida::tgmGRAFICALINEAL, "Fan speed", 309, true, true},
                 {4, TTipoGraficaMedida::tgmGRAFICALINEAL, "", 269, true, true},
                 {5, TTipoGraficaMedida::tgmGRAFICABARRAS, "", 269, true, false},
                 {6, TTipoGraficaMedida::tgmINSTRUMENTOS, "", 0, false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.representacion);
        // Duty has no drawing and Speed has the case's representation. So one value goes to the
        // page and one to the grid, which is why gridMedidos is expected to hold exactly one row
        // below.
        TPasoPtr p = paso(43, {"On", "Off"}, {"Fan"}, 0, {medida("Duty", "5"), medida("Speed", "10", c.representacion)});
        p->setTituloGrafica(c.titulo);
        f.cargarFrame_DATA_COM(p);
        f.visualizarInstrumentosVirtuales();
        EXPECT_EQ(f.tipoGraficaMedida(), c.tipo);
        f.mostrarInformacion_DATA_COM(p);
        EXPECT_EQ(f.panelGrafica()->isHidden(), !c.grafica);
        EXPECT_EQ(f.graficaPaso().grafica() != nullptr, c.grafica);
        EXPECT_EQ(f.roundInstrumentos()->isHidden(), c.grafica);
        if (c.grafica) {
            // Only a minimum is checked. The title accounts for the difference between 309 and
            // 269, that is, 40 pixels.
            EXPECT_GE(f.panelGrafica()->height(), c.alto);
        }
        EXPECT_EQ(f.botonSTOP()->isHidden(), !c.reproductor);
        EXPECT_EQ(f.botonREW()->isHidden(), !c.reproductor);
        if (c.reproductor) {
            EXPECT_FALSE(f.botonREW()->isEnabled());
            EXPECT_FALSE(f.botonFF()->isEnabled());
            EXPECT_TRUE(f.botonSTOP()->isEnabled());
        }
        EXPECT_EQ(f.gridMedidos()->countObjetos(), 1);
        EXPECT_TRUE(f.panelesValores().empty());
        EXPECT_TRUE(f.panelMensajeInformativo()->isHidden());
        // A second delivery feeds the page instead of building another.
        grafica::TGrafica* antes = f.graficaPaso().grafica();
        f.mostrarInformacion_DATA_COM(p);
        // The same pointer means that the chart was kept and fed. On the instruments page there is
        // no chart, and both are null.
        EXPECT_EQ(f.graficaPaso().grafica(), antes);
        // The same call closes the page again. The frame is shared by all the cases, so each must
        // leave the page closed; otherwise the next case's first call would close it instead of
        // opening it.
        f.visualizarInstrumentosVirtuales();
        EXPECT_EQ(f.tipoGraficaMedida(), TTipoGraficaMedida::tgmNONE);
        EXPECT_TRUE(f.panelGrafica()->isHidden());
        EXPECT_TRUE(f.roundInstrumentos()->isHidden());
        EXPECT_EQ(f.graficaPaso().grafica(), nullptr);
        EXPECT_EQ(f.gridMedidos()->countObjetos(), 0);
        EXPECT_FALSE(f.panelMensajeInformativo()->isHidden());
        // The value panels come back at the next delivery.
        f.mostrarInformacion_DATA_COM(p);
        // Closing the page does not rebuild the panels by itself. After the next delivery Duty and
        // Speed each have one again.
        EXPECT_EQ(f.panelesValores().size(), 2u);
    }
}

TEST(InteraccionRuntime, TheStepSummaryHoldsTheMessageThePanelsAndTheCurves)
{
    PantallaRuntime pantalla;
    TFrame_Interaccion& f = pantalla.f;
    // Writes a row as name=value|second|third. The measurements here have only one value, so their
    // rows end in "||".
    auto filas = [](const TPasoResumenPtr& r) {
        QStringList l;
        for (int32_t i = 0; i < r->medidasCount(); ++i)
            l << r->GetMedidaName(i) + "=" + r->GetMedidaValue(i) + "|" + r->GetMedidaValue2(i) + "|" + r->GetMedidaValue3(i);
        return l;
    };
    TPasoPtr p = paso(44, {"On", "Off"}, {"Fan test"}, 0, {medida("Duty", "5"), medida("Speed", "10", 4)});
    const auto grafica = std::make_shared<TGraficaResumen>();
    // By layout: 1 only the rows, 2 and 3 the message and the rows; with a summary graph the curve's panel
    // is left out (the graph has it).
    const struct {
        int32_t disposicion;
        bool conGrafica;
        QString texto;
        QStringList filas;
    } casos[] = {{1, false, "", {"DUTY=5 bar||", "SPEED=10 bar||"}},
                 {3, false, "Fan test", {"DUTY=5 bar||", "SPEED=10 bar||"}},
                 {3, true, "Fan test", {"DUTY=5 bar||"}},
                 {2, false, "Fan test", {"DUTY=5 bar||", "SPEED=10 bar||"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.disposicion);
        f.configurarTipoGrafico_DATA_COM(c.disposicion, p);
        f.cargarFrame_DATA_COM(p);
        auto r = std::make_shared<TPasoResumen>();
        // The graph has to be in the summary before obtenerValoresPaso runs, since its presence
        // decides whether Speed, the measurement with a curve, is written as a row.
        if (c.conGrafica)
            r->setGrafica(grafica);
        f.obtenerValoresPaso(r);
        EXPECT_EQ(r->getStyle(), TPasoStyle::psPaneles);
        EXPECT_EQ(r->getText().trimmed(), c.texto);
        EXPECT_EQ(filas(r), c.filas);
    }
    // With the graph page open and no summary graph, the page's curves follow the panels' rows.
    f.configurarTipoGrafico_DATA_COM(1, p);
    f.cargarFrame_DATA_COM(p);
    f.visualizarInstrumentosVirtuales();
    f.mostrarInformacion_DATA_COM(p);
    auto r = std::make_shared<TPasoResumen>();
    f.obtenerValoresPaso(r);
    // While the page is open there are no value panels, and Duty sits in the grid, so the curve's
    // row is the only one in the summary.
    EXPECT_EQ(filas(r), (QStringList{"SPEED=10 bar||"}));
}

// --- The full-screen interaction.

TEST(InteraccionTotalRuntime, LayoutAndButtonsFromTheStep)
{
    ConMotor motor;
    // The layout follows from what the step holds: 2 for text alone, 4 for text with buttons, 3
    // for values with text and 1 for values without text. The last case has three buttons: the bar
    // is shown, but neither of the two option buttons is.
    const struct {
        int medidas, textos;
        QStringList botones;
        int32_t tipo;
        bool barra, opc1, opc2;
    } casos[] = {
        {0, 1, {}, 2, false, false, false},
        {0, 1, {"Yes", "No"}, 4, true, true, true},
        {2, 1, {"Yes"}, 3, true, true, false},
        {2, 0, {"Yes", "No", "Maybe"}, 1, true, false, false},
    };
    for (const auto& c : casos) {
        QWidget ventana;
        TFrame_InteraccionTotal f(&ventana);
        std::vector<TMedidaDataComPtr> m;
        for (int i = 0; i < c.medidas; ++i)
            m.push_back(medida(QString("M%1").arg(i), "1"));
        QStringList textos;
        for (int i = 0; i < c.textos; ++i)
            textos << "Apply the brake";
        f.cargarFrame_DATA_COM(paso(50, c.botones, textos, 0, m));
        EXPECT_EQ(f.tipoGrafico(), c.tipo);
        EXPECT_EQ(!f.panelBotonesInteractivos()->isHidden(), c.barra) << c.tipo;
        EXPECT_EQ(!f.botonOpc(1)->isHidden(), c.opc1) << c.tipo;
        EXPECT_EQ(!f.botonOpc(2)->isHidden(), c.opc2) << c.tipo;
        EXPECT_EQ(int(f.panelesValores().size()), c.medidas);
    }
}

TEST(InteraccionTotalRuntime, OptionTwoRewritesOnlyAfterAnUpdateAndContinueLeavesNoPanel)
{
    ConMotor motor;
    QWidget ventana;
    TFrame_InteraccionTotal f(&ventana);
    // The step declares one variable, and its message can change when the engine updates it. The
    // recorder starts with variablesActualizadas off, so the first round below must leave the text
    // alone.
    TPasoPtr p = paso(51, {"Yes", "No"}, {"Apply the brake"}, 1, {medida("Pressure", "6")});
    f.cargarFrame_DATA_COM(p);
    EXPECT_EQ(f.richEditMensaje()->toPlainText(), QStringLiteral("Apply the brake\n"));
    f.RoundButton_Opc2Click();
    EXPECT_TRUE(f.timerOpc2()->isActive());
    // Calls the timer's handler directly, so the test needs neither the delay nor the event loop.
    f.Timer_Opc2Timer();
    EXPECT_EQ(f.richEditMensaje()->toPlainText(), QStringLiteral("Apply the brake\n"));
    motor.m->variablesActualizadas = true;
    motor.m->textoNuevo = QStringLiteral("Release the brake");
    f.RoundButton_Opc2Click();
    f.Timer_Opc2Timer();
    EXPECT_EQ(f.richEditMensaje()->toPlainText(), QStringLiteral("Release the brake\n"));
    f.RoundButton_Opc1Click();
    // The result is -1 even though the recorder returned 1 for the request, and no value panel may
    // remain in the container afterwards.
    EXPECT_EQ(f.siguienteInteraccionTotal(), -1);
    EXPECT_TRUE(f.panelContValores()->findChildren<TPanel_Interaccion*>().isEmpty());
    f.anterior();
    // The order shows the numbering: option 2 sends event 4, option 1 event 3 and going back event
    // 2. Each round of option 2 asks for the variables once, after its event and from the timer's
    // handler.
    EXPECT_EQ(motor.m->llamadas, (QStringList{"evento 4", "actualizarVariablesPasoConexion", "evento 4",
                                              "actualizarVariablesPasoConexion", "evento 3",
                                              "enviarValidMedidasAutomaticas", "evento 2"}));
}

TEST(InteraccionTotalClasica, TheAnswerDecidesWhetherTheConnectionGoesOn)
{
    // Option 1 goes on with the connection: the result is 1 and "VAL" follows "STOP". Option 2
    // gives it up: the result is -1 and "DESCON" follows instead.
    const struct {
        int opcion;
        int32_t resultado;
        QList<QByteArray> enviadas;
    } casos[] = {{1, 1, {"STOP", "VAL"}}, {2, -1, {"STOP", "DESCON"}}};
    for (const auto& c : casos) {
        Clasica k(escenario(QStringLiteral(R"("Y0129003")")));
        TFrame_InteraccionTotal& t = *k.total;
        // Clasica leaves this screen hidden and loads only the other one, so it has to be shown,
        // given its layout and loaded here.
        t.show();
        t.configurarTipoGrafico(3);
        t.cargarFrame();
        EXPECT_EQ(t.botonOpc(1)->Caption(), QStringLiteral("Continuar"));
        EXPECT_EQ(nombres(t.panelesValores()), (QStringList{"Marcha engranada=N", "Respuesta=_"}));
        c.opcion == 1 ? t.RoundButton_Opc1Click() : t.RoundButton_Opc2Click();
        EXPECT_EQ(t.opcSelect(), c.opcion);
        // The last row repeats the caption of the chosen button, where it showed "_" before the
        // answer.
        EXPECT_EQ(nombres(t.panelesValores()).last(), QStringLiteral("Respuesta=") + t.botonOpc(c.opcion)->Caption());
        EXPECT_EQ(t.siguienteInteraccionTotal(), c.resultado);
        EXPECT_EQ(peticiones(k.c.logDesde("RX 00 53 54 4F 50")), c.enviadas);
    }
    // Interactivity 3: the reply carries four option labels, the pairs start at label 5.
    Clasica k(escenario(QStringLiteral(R"("Y0329002", "V00N1250")")));
    k.total->configurarTipoGrafico(3);
    k.total->cargarFrame();
    EXPECT_EQ(nombres(k.total->panelesValores()), (QStringList{"Presión del rail=1250 bar", "Inyector elegido=_"}));
}

// --- Waits and the ECU reset on the classic road.

TEST(InteraccionClasicaEspera, ContinueAndBackWaitWithError15AndAFailedSwitchOnReports17)
{
    // %1 takes kMensajePregunta, so the action opens with the question that the last part of the
    // test waits for and answers. "reset" makes that answer lead into the ECU reset.
    const QByteArray reseteo = QStringLiteral(R"({"tester": "TOK", "replies": [
        {"request": "000000000000000000", "times": 1, "reply": []}],
        "values": {"actions": [{"action": 300, "start": ["I0%1"], "reset": 1}]}})")
                                   .arg(kMensajePregunta)
                                   .toLatin1();
    // Back on either screen starts the communication wait, which runs out into error 15.
    for (int pantalla = 0; pantalla < 2; ++pantalla) {
        ConexionValores c(reseteo);
        auto sistema = std::make_shared<TSistema>(3001, QStringLiteral("Engine control"));
        sistema->setConexionVieja(true);
        c.seleccion().seleccionarSistema(sistema);
        QWidget ventana;
        TFrame_Interaccion interaccion(&ventana);
        TFrame_InteraccionTotal total(&ventana);
        pantalla == 0 ? interaccion.anterior() : total.anterior();
        // Going back must not report anything at once. The error may come only when the wait has
        // run out.
        EXPECT_TRUE(c.errores->codigos.empty());
        // Moves the replaced wait forward by 250 * 40 = 10000 in one step, enough to exhaust it
        // without real waiting. Exactly one error 15 must result.
        c.espera.pasar(250 * 40);
        EXPECT_EQ(c.errores->codigos, (std::vector<int32_t>{15})) << pantalla;
    }
    // Continue during an ECU reset whose switch-on confirmation fails.
    ConexionValores c(reseteo);
    auto sistema = std::make_shared<TSistema>(3001, QStringLiteral("Engine control"));
    sistema->setConexionVieja(true);
    c.seleccion().seleccionarSistema(sistema);
    // The steps up to siguiente build on each other: connect, start the action, receive the
    // question, confirm it, enter the reset, and have the switch-on check answer -1. They are
    // ASSERTs because error 17 would mean nothing if one of these states had not been reached.
    ASSERT_EQ(c.facade->enviarPeticionConexion(), 1);
    c.seleccionarAccion(kAccionMedida);
    ASSERT_EQ(c.facade->realizarAccion(kAccionMedida), 1);
    ASSERT_TRUE(c.hasta([&] { return c.d().IDENTTrama == QLatin1String("BODY_FAN_QUESTION"); }));
    c.facade->validar();
    ASSERT_TRUE(c.hasta([&] { return c.facade->estaActivoReseteoECU(); }));
    ASSERT_EQ(c.facade->getCheckSWITCH_ON(), -1);
    QWidget ventana;
    TFrame_Interaccion frame(&ventana);
    frame.siguiente();
    EXPECT_EQ(c.errores->codigos, (std::vector<int32_t>{17}));
}
