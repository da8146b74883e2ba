// The live-values screen's own rules: the layouts by road and step code, the information and processing
// messages, the grid rows, value panels and instruments built from a classic reply, the step table's
// selection text, the graph playback, the special-parameters instructions, Continue and Back on the
// classic road against korvex-vci-sim, and the measurement choice's bounded wait for the runtime's
// detection and its measurement record.
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"
#include "screens/diagnosis/medidasdinamicas/Frame_MedidasDinamicas.h"
#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"
#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "communication/ValoresPrueba.h"
#include "catalogue/ComunicacionFalsa.h"

#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "engine/entities/Coleccion.h"
#include "engine/entities/MedidaDataCom.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/log/GestionLog.h"
#include "foundation/types/Sistema.h"
#include "foundation/widgets/UtilsTexto.h"
#include "platform/maker/trace/TraceFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// Reads the demo scenario and swaps the frame time of 40 for 5 so the simulated exchanges run
// faster. The swap is plain text matching, blank included: if the JSON spells the entry
// differently, the scenario is returned with its own timing and no error. A file that can't be
// opened fails the test but still returns, with empty content.
QByteArray escenarioDemo()
{
    QFile f(sourceDir() + "/data/sim/demo.json");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().replace("\"frameMs\": 40", "\"frameMs\": 5");
}

// The frame on the recording main form, with the classic facade against the simulator and the selected
// system's road.
class Pantalla {
public:
    // Builds the connection from the scenario first, then the frame as a child of the window.
    // Frame and window get the same 784 x 430 size, which the height checks on the instrument
    // container start from.
    explicit Pantalla(const QByteArray& escenario = escenarioDemo()) : c(escenario)
    {
        cv = new TFrame_ConsultarValores(&ventana);
        cv->resize(784, 430);
        ventana.resize(784, 430);
    }
    // Selects a fresh system whose old-connection flag picks the road. The tests call it before
    // configurarTipoGrafico, because the layout's result depends on the road selected at that
    // moment.
    void road(bool clasica)
    {
        auto s = std::make_shared<TSistema>(3003, QStringLiteral("ABS"));
        s->setConexionVieja(clasica);
        c.seleccion().seleccionarSistema(s);
    }
    // Returns the recorded Continue/Back calls in order, arguments included. It covers what was
    // recorded since the last olvidar(), so a test clears the record just before the step it
    // checks.
    QStringList botones()
    {
        return c.ui.llamadas().filter(QStringLiteral("habilitarAceptar_Cancelar"));
    }
    // Rebuilds the texts the simulator received from its log. From each line starting with "RX "
    // the first six characters are dropped, the blanks are removed and the rest is decoded from
    // hex, so "45 44 49 54" becomes "EDIT". Other log lines are skipped.
    QStringList enviadas()
    {
        QStringList r;
        for (const QByteArray& l : c.sim().log().split('\n'))
            if (l.startsWith("RX "))
                r << QString::fromLatin1(QByteArray::fromHex(l.mid(6).replace(' ', "")));
        return r;
    }
    // Members are destroyed in reverse order, so the window goes first and deletes the frame it
    // owns as Qt parent while the connection still exists. Moving the connection below the window
    // would turn that round.
    ConexionValores c;
    QWidget ventana;
    TFrame_ConsultarValores* cv = nullptr;
};

// The labels of a reply through the foundation's view of the classic road.
class Etiquetas {
public:
    // Saves the current global communication object, then installs a fake that carries the given
    // labels and an action of the given type. The type matters to the screen: the default 5 is
    // used for the grid and instrument cases, 4 for the value panels.
    Etiquetas(QStringList etiquetas, int32_t tipoAccion = 5)
    {
        real_ = fComunicacion();
        falsa_ = std::make_shared<ComunicacionFalsa>();
        falsa_->etiquetas = std::move(etiquetas);
        auto a = std::make_shared<TAccion>(7401, QStringLiteral("Valores"));
        a->setIdTipoAccion(tipoAccion);
        a->setIdTratamiento(2);
        falsa_->setAccion(a);
        establecerFComunicacion(falsa_);
    }
    // Puts the saved object back, so the replacement lasts exactly as long as this object's scope.
    // It has to stay alive until cargarFrame has read the labels.
    ~Etiquetas() { establecerFComunicacion(real_); }

private:
    TFComunicacionPtr real_;
    std::shared_ptr<ComunicacionFalsa> falsa_;
};

// Collects one grid column from top to bottom. Objects are addressed by grid row, starting at 1,
// so the loop runs up to and including countObjetos(); an empty grid gives an empty list.
QStringList columna(const TFrame_ConsultarValores& cv, int c)
{
    QStringList r;
    for (int32_t f = 1; f <= cv.gridValores()->countObjetos(); ++f)
        r << cv.gridValores()->getObjeto(f)->getValor(c);
    return r;
}

} // namespace

// Each case gives layout code, road, step code and the expected button calls. Road and step both
// count: code 2 with step 242 expects (true,false) on the runtime road but (true,true) on the
// classic one, and step 245 turns the runtime result into (true,true). An empty list means that no
// call is made, which differs from a call with both values false.
TEST(ConsultarValoresPantalla, LayoutsSetContinueAndBackByRoadAndStepCode)
{
    Pantalla p;
    struct Caso {
        int32_t codigo;
        bool clasica;
        int32_t paso;
        QStringList botones;
    } casos[] = {
        {6, true, 0, {}},
        {8, false, 0, {}},
        {99, false, 0, {}},
        {2, false, 242, {"habilitarAceptar_Cancelar(true,false)"}},
        {2, false, 245, {"habilitarAceptar_Cancelar(true,true)"}},
        {3, false, 242, {"habilitarAceptar_Cancelar(true,false)"}},
        {11, false, 242, {"habilitarAceptar_Cancelar(true,false)"}},
        {11, false, 245, {"habilitarAceptar_Cancelar(true,true)"}},
        {2, true, 242, {"habilitarAceptar_Cancelar(true,true)"}},
        {3, true, 242, {"habilitarAceptar_Cancelar(true,true)"}},
        {11, true, 242, {}},
        {10, true, 242, {"habilitarAceptar_Cancelar(true,false)"}},
        {4, true, 0, {"habilitarAceptar_Cancelar(false,false)"}},
        {16, false, 0, {"habilitarAceptar_Cancelar(false,false)"}},
        {17, false, 0, {"habilitarAceptar_Cancelar(false,true)"}},
    };
    for (const Caso& k : casos) {
        // Road and step code are set before the layout, which reads them. Layout 1 then gives
        // every case the same starting panels, whatever the case before it left behind.
        p.road(k.clasica);
        p.cv->setCodigoPasoSwitchOff(k.paso);
        p.cv->configurarTipoGrafico(1);
        const QList<bool> antes{p.cv->panel("Panel_Valores")->isHidden(), p.cv->panel("Panel_MensajeInformativo")->isHidden()};
        // Drops the calls made while setting up with layout 1; otherwise they would be counted as
        // the tested layout's own.
        p.c.ui.olvidar();
        p.cv->configurarTipoGrafico(k.codigo);
        EXPECT_EQ(p.cv->tipoGrafico(), k.codigo);
        EXPECT_EQ(p.botones(), k.botones) << k.codigo << (k.clasica ? " classic" : " runtime") << " step " << k.paso;
        // A code that is only stored changes no panel.
        if (k.codigo == 6 || k.codigo == 8 || k.codigo == 99) {
            EXPECT_EQ((QList<bool>{p.cv->panel("Panel_Valores")->isHidden(),
                                   p.cv->panel("Panel_MensajeInformativo")->isHidden()}),
                      antes)
                << k.codigo;
        }
    }
    // The processing layouts start the animation; the others stop it.
    p.cv->configurarTipoGrafico(4);
    EXPECT_TRUE(p.cv->checkProcesando());
    EXPECT_TRUE(p.cv->timerCambio().isActive());
    p.cv->configurarTipoGrafico(1);
    EXPECT_FALSE(p.cv->checkProcesando());
    EXPECT_FALSE(p.cv->timerCambio().isActive());
}

TEST(ConsultarValoresPantalla, TheTextEntryLeavesAShownStepGraphOnlyOnTheRuntimeRoad)
{
    Pantalla p;
    for (bool clasica : {false, true}) {
        p.road(clasica);
        // Shown again in each pass, so that a hidden panel afterwards can be put down to the
        // layout call. The checks use isHidden because the window is never shown here, and
        // isVisible would be false for every child.
        p.cv->panel("Panel_Grafica")->setVisible(true);
        p.cv->configurarTipoGrafico(5);
        EXPECT_EQ(p.cv->panel("Panel_Grafica")->isHidden(), clasica);
        EXPECT_TRUE(p.cv->panel("Panel_Valores")->isHidden());
        EXPECT_EQ(p.cv->panel("Panel_Edicion")->y(), 2);
    }
}

TEST(ConsultarValoresPantalla, MessagesAndTheProcessingBox)
{
    Pantalla p;
    p.cv->escribirMensajeInformativo(QStringLiteral("Compruebe los sensores"), false, false, 3, 13, 2, 1);
    EXPECT_EQ(p.cv->richEditMensaje()->toPlainText(), QStringLiteral("Compruebe los sensores"));
    // The same text with blanks around it leaves the box as it is: nothing is appended.
    p.cv->escribirMensajeInformativo(QStringLiteral("  Compruebe los sensores \n"), true, false, 3, 13, 2, 1);
    EXPECT_EQ(p.cv->richEditMensaje()->toPlainText(), QStringLiteral("Compruebe los sensores"));
    // A different text replaces the old one instead of being added below it.
    p.cv->escribirMensajeInformativo(QStringLiteral("Otro"), false, false, 3, 13, 2, 2);
    EXPECT_EQ(p.cv->richEditMensaje()->toPlainText(), QStringLiteral("Otro"));

    // The line height is taken from the label's own font, so the expected heights hold whatever
    // font the machine supplies.
    const int32_t h = TUtilsTexto::altoTexto(p.cv->labelTextoProcesando()->font());
    // Joins n numbered lines without a trailing line break, so the text has exactly n lines.
    auto lineas = [](int n) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << QStringLiteral("Linea %1").arg(i + 1);
        return l.join('\n');
    };
    QWidget* procesando = p.cv->panel("Panel_Procesando");
    p.cv->escribirMensajeProcesando(lineas(5));
    // Five lines fit the base height of 114. Beyond that the box grows by one line height per
    // line, up to ten: 20 lines would need 15 more but get 10, and 8 lines get 3.
    EXPECT_EQ(procesando->height(), 114);
    p.cv->escribirMensajeProcesando(lineas(20));
    EXPECT_EQ(procesando->height(), 114 + 10 * h);
    p.cv->escribirMensajeProcesando(lineas(8));
    // Going from 20 lines to 8 shrinks the box, which shows that the height is worked out from the
    // base each time and not added to the previous one.
    EXPECT_EQ(procesando->height(), 114 + 3 * h);
    EXPECT_EQ(p.cv->labelTextoProcesando()->text(), lineas(8));
}

// Checks how a flat label list becomes rows. Layout 1 reads name and value pairs from the first
// label; layout 3 skips one leading label, so "T", "A", "1" gives the row A = 1. Names come out in
// upper case, values keep theirs, and markup signs stay literal.
TEST(ConsultarValoresPantalla, RowsAndPanelsFromTheLabelsOfAReply)
{
    Pantalla p;
    p.road(true);
    const QString largo = QString(200, QLatin1Char('x'));
    struct Caso {
        int32_t layout;
        QStringList etiquetas;
        QStringList nombres, valores;
    } casos[] = {
        {1, {"A", "1", "B", "2"}, {"A", "B"}, {"1", "2"}},
        {3, {"T", "A", "1"}, {"A"}, {"1"}},
        // A trailing name without its value leaves no row.
        {1, {"A", "1", "B", "2", "C"}, {"A", "B"}, {"1", "2"}},
        {3, {"T", "A", "1", "B", "2", "C"}, {"A", "B"}, {"1", "2"}},
        // Texts of the VCI show as they are.
        {1, {"<b>&amp;", "a<b & c", largo, largo}, {"<B>&AMP;", largo.toUpper()}, {"a<b & c", largo}},
    };
    for (const Caso& k : casos) {
        // A new reply per case; the previous one is taken down at the end of its pass, before the
        // next is installed.
        Etiquetas e(k.etiquetas);
        p.cv->configurarTipoGrafico(k.layout);
        p.cv->cargarFrame();
        EXPECT_EQ(columna(*p.cv, 0), k.nombres) << k.etiquetas.join('|').toStdString();
        EXPECT_EQ(columna(*p.cv, 2), k.valores) << k.etiquetas.join('|').toStdString();
        // No help without chosen measurements.
        for (const QString& m : columna(*p.cv, 1))
            EXPECT_EQ(m, QStringLiteral("0"));
    }
    // An action of type 4: value panels 102 pixels high, one under the other.
    Etiquetas e({"Presion 1", "6.5", "Presion 2", "6.4"}, 4);
    p.cv->configurarTipoGrafico(1);
    p.cv->cargarFrame();
    const auto& paneles = p.cv->panelesValores();
    ASSERT_EQ(paneles.size(), 2u);
    EXPECT_EQ(paneles[0]->y(), 0);
    EXPECT_EQ(paneles[1]->y(), 102);
    // The container is as high as its panels together: two panels of 102 pixels make 204.
    EXPECT_EQ(p.cv->findChild<QWidget*>(QStringLiteral("Panel_ContValores"))->height(), 204);
    // Panels follow the order of the label pairs, so the second one holds the second pair's value.
    EXPECT_EQ(qobject_cast<TPanel_ConsultaValores*>(paneles[1])->getValor(), QStringLiteral("6.4"));
}

TEST(ConsultarValoresPantalla, InstrumentContainerFollowsTheirCount)
{
    Pantalla p;
    p.road(true);
    QWidget* contenedor = p.cv->findChild<QWidget*>(QStringLiteral("Panel_ContValores"));
    // Expected heights are derived from the frame's height, read before any instruments are
    // loaded.
    const int32_t H = p.cv->height();
    for (int n : {6, 7, 8, 9}) {
        QStringList l;
        // Each instrument takes two labels, a name and a value, so n instruments need 2n labels.
        for (int i = 0; i < n; ++i)
            l << QStringLiteral("V%1").arg(i) << QString::number(i);
        Etiquetas e(l);
        p.cv->configurarTipoGrafico(7);
        p.cv->cargarFrame();
        ASSERT_EQ(int(p.cv->panelesValores().size()), n);
        // With seven or eight instruments the container is about one and a half frames high; with
        // six or nine it fits in one. For a frame of 430 pixels that is 430 + 215 - 19 = 626
        // against 430 - 16 = 414. The count of nine also checks that the height comes back down
        // after eight.
        const int32_t esperado = (n == 7 || n == 8) ? H + H / 2 - 19 : H - 16;
        EXPECT_EQ(contenedor->height(), esperado) << n;
        // A resize without a change of size must arrive at the same height as loading did, so the
        // two calculations have to agree.
        p.cv->FrameResize();
        EXPECT_EQ(contenedor->height(), esperado) << n;
        EXPECT_TRUE(qobject_cast<TPanel_InstrumentosVirtuales*>(p.cv->panelesValores().back()));
    }
}

// Covers three separate mechanisms in one frame: the row click that builds the selection text, the
// playback states with their timer, and the animation counter. The step is built by hand, with one
// column element of code 7 and one row element of code 12.
TEST(ConsultarValoresPantalla, TableSelectionAndPlayback)
{
    Pantalla p;
    auto paso = std::make_shared<TPaso>(std::make_shared<TEtiquetaDesarrollo>(1, QStringLiteral("Tabla")), 300);
    auto independiente = std::make_shared<TColeccion>(1, QStringLiteral("Columnas"));
    auto elementos = std::make_shared<TLista>();
    auto columnaE = std::make_shared<TElementoColeccion>(1, QStringLiteral("C"));
    columnaE->setCodigo(QStringLiteral("7"));
    elementos->setElemento(columnaE);
    independiente->setElementosColeccion(elementos);
    paso->setColeccionIndependiente(independiente);
    auto filaE = std::make_shared<TElementoColeccion>(2, QStringLiteral("R"));
    filaE->setCodigo(QStringLiteral("12"));
    auto fila = std::make_shared<TObjetoGridSimple>(1, QStringLiteral("R"));
    // The row carries its element as attached object; the selection text takes the code from
    // there, not from the visible text "R".
    fila->setObjeto(filaE);
    p.cv->gridTabla()->anadirObjeto(fila);
    p.cv->gridTabla()->setItemIndex(0);
    p.cv->setPasoActual(paso);
    // Another kind of step leaves the text as it was.
    paso->setIdRepresentacion(13);
    p.cv->ListGridSimple_TablaClick();
    EXPECT_EQ(p.cv->filaSeleccionadaTabla(), QByteArray());
    // With representation 23 the click writes the row's code, a comma and the column's code:
    // "12,7".
    paso->setIdRepresentacion(23);
    p.cv->ListGridSimple_TablaClick();
    EXPECT_EQ(p.cv->filaSeleccionadaTabla(), QByteArray("12,7"));

    // STOP twice from PLAY is PLAY again; from no state the first press plays.
    p.cv->setEstadoGrafica(egPLAY);
    p.cv->ImageButton_STOPClick();
    EXPECT_EQ(p.cv->estadoGrafica(), egSTOP);
    p.cv->ImageButton_STOPClick();
    EXPECT_EQ(p.cv->estadoGrafica(), egPLAY);
    p.cv->setEstadoGrafica(egNONE);
    p.cv->ImageButton_STOPClick();
    EXPECT_EQ(p.cv->estadoGrafica(), egPLAY);
    // Holding a move button replays; releasing it stops.
    p.cv->ImageButton_FFMouseDown();
    EXPECT_EQ(p.cv->estadoGrafica(), egREW);
    EXPECT_TRUE(p.cv->timerGrafica().isActive());
    // Fires one playback tick by hand while the button is held, without waiting for the real
    // timer.
    p.cv->Timer_GraficaTimer();
    p.cv->ImageButton_FFMouseUp();
    EXPECT_EQ(p.cv->estadoGrafica(), egSTOP);
    EXPECT_FALSE(p.cv->timerGrafica().isActive());

    // The animation's ten frames wrap after the last.
    for (int i = 0; i < 9; ++i)
        p.cv->Timer_CambioTimer();
    // Nine ticks lead from frame 0 to frame 9, the last of the ten; the next one returns to 0.
    EXPECT_EQ(p.cv->frameAnimacion(), 9);
    p.cv->Timer_CambioTimer();
    EXPECT_EQ(p.cv->frameAnimacion(), 0);
}

TEST(ConsultarValoresPantalla, SpecialParametersContinueAndBack)
{
    Pantalla p;
    p.road(true);
    auto a = std::make_shared<TAccion>(7404, QStringLiteral("Copia de parámetros"));
    // The code 25 is what the test looks for in the sent frames at the end, written there as
    // "0025".
    a->setCodigo(25);
    a->setIdSistemaAccion(7414);
    p.c.facade->setAccion(a);

    p.cv->cargarFrameEspecialParametros(1);
    EXPECT_TRUE(p.cv->parametros());
    // The message separates its lines with CR LF; empty ones are skipped so that spacing between
    // the steps doesn't affect the comparison.
    const QStringList impresas = p.cv->mensajeParametros().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(impresas,
              (QStringList{"1. Pulse Continuar", "2. Salga del sistema", "3. Vuelva a seleccionar el sistema",
                           "4. Pulse con el botón derecho el fichero de parámetros",
                           "5. Seleccione el nombre del fichero", "Recomendado:",
                           "6. Borre del PC los parámetros impresos"}));
    // The box shows the recommended step indented by a tab, while the message text compared above
    // has none.
    EXPECT_TRUE(p.cv->richEditMensaje()->toPlainText().contains(QStringLiteral("\t6. Borre del PC")));
    EXPECT_FALSE(p.cv->panel("Panel_MensajeInformativo")->isHidden());
    // Kind 1: Continue ends the function.
    p.c.ui.olvidar();
    p.cv->siguiente();
    EXPECT_TRUE(p.c.ui.llamadas().contains(QStringLiteral("reseteoFinalAccion()")));
    EXPECT_FALSE(p.cv->parametros());

    // Back ends the function whatever the kind, and sends nothing.
    p.cv->cargarFrameEspecialParametros(2);
    p.c.ui.olvidar();
    // Remembers how many texts were sent so far, so that Back can be shown to add none.
    const qsizetype n = p.enviadas().size();
    p.cv->anterior();
    EXPECT_TRUE(p.c.ui.llamadas().contains(QStringLiteral("reseteoFinalAccion()")));
    EXPECT_EQ(p.enviadas().size(), n);

    // Kind 2: Continue runs the action again.
    ASSERT_EQ(p.c.facade->enviarPeticionConexion(), 1);
    (void)p.c.hasta([&] { return p.c.facade->getEstadoCOM() == ecREPOSO; }, 40);
    p.cv->cargarFrameEspecialParametros(2);
    EXPECT_EQ(p.cv->mensajeParametros().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 6);
    p.cv->siguiente();
    EXPECT_FALSE(p.cv->parametros());
    // Waits for an 18-character frame with "0025" at characters 9 to 12, counted from 0. The
    // connection was opened and brought to rest beforehand, so the action can be sent when
    // Continue is pressed.
    ASSERT_TRUE(esperarHasta([&] {
        const QStringList enviadas = p.enviadas();
        return std::any_of(enviadas.begin(), enviadas.end(),
                           [](const QString& t) { return t.size() == 18 && t.mid(9, 4) == QLatin1String("0025"); });
    })) << p.enviadas().join('\n').toStdString();
}

// Follows the typed text from the edit box to the wire: layout 5 and mostrarInformacion bring up
// the entry, and Continue sends "1234" as "EDIT041234". The wait is needed because the text
// reaches the simulator's log some time after siguiente returns.
TEST(ConsultarValoresPantalla, ClassicTextEntryContinueSendsTheText)
{
    Pantalla p;
    p.road(true);
    ASSERT_EQ(p.c.facade->enviarPeticionConexion(), 1);
    p.cv->configurarTipoGrafico(5);
    p.cv->mostrarInformacion();
    EXPECT_FALSE(p.cv->panel("Panel_Edicion")->isHidden());
    p.cv->editEdicion()->setText(QStringLiteral("1234"));
    p.cv->siguiente();
    ASSERT_TRUE(esperarHasta([&] { return p.enviadas().contains(QStringLiteral("EDIT041234")); }))
        << p.enviadas().join('\n').toStdString();
}

TEST(ConsultarValoresPantalla, ContinueDuringAnEcuResetWithAFailedConfirmationReports17)
{
    // The scenario leaves the first request of eighteen zeros without a reply and gives action 300
    // a question to start with and a reset. The message number of the question is filled in at %1,
    // so the JSON must hold no other percent placeholder.
    const QByteArray escenario = QStringLiteral(R"({"tester": "TOK", "replies": [
        {"request": "000000000000000000", "times": 1, "reply": []}],
        "values": {"actions": [{"action": 300, "start": ["I0%1"], "reset": 1}]}})")
                                     .arg(kMensajePregunta)
                                     .toLatin1();
    Pantalla p(escenario);
    p.road(true);
    ASSERT_EQ(p.c.facade->enviarPeticionConexion(), 1);
    p.c.seleccionarAccion(kAccionMedida);
    ASSERT_EQ(p.c.facade->realizarAccion(kAccionMedida), 1);
    // The order matters: the question has to arrive before validar() can answer it, and the reset
    // has to be active before the confirmation is tried.
    ASSERT_TRUE(p.c.hasta([&] { return p.c.d().IDENTTrama == QLatin1String("BODY_FAN_QUESTION"); }));
    p.c.facade->validar();
    ASSERT_TRUE(p.c.hasta([&] { return p.c.facade->estaActivoReseteoECU(); }));
    // The confirmation fails with -1 here, and the reset state is what Continue then meets.
    ASSERT_EQ(p.c.facade->getCheckSWITCH_ON(), -1);
    p.cv->siguiente();
    EXPECT_EQ(p.c.errores->codigos, (std::vector<int32_t>{17}));
    // Back's wait, never ended, runs out into error 12.
    p.c.errores->codigos.clear();
    p.cv->anterior();
    // Moves the test's wait on by 10000 without anything ending it, so the time limit is reached
    // without real waiting.
    p.c.espera.pasar(250 * 40);
    EXPECT_EQ(p.c.errores->codigos, (std::vector<int32_t>{12}));
}

TEST(MedidasDinamicasRuntime, TheDetectionWaitEndsAtItsBoundWithTheMessage)
{
    ConexionValores c(escenarioDemo());
    QWidget ventana;
    TFrame_MedidasDinamicas md(&ventana);
    int32_t deteccion = 0;
    // The detection result is read through a reference, so changing the variable later changes
    // what the next poll sees. 0 keeps the wait going.
    md.setDeteccionMedidas([&] { return deteccion; });
    md.RoundButton_AceptarClick();
    EXPECT_TRUE(md.esperandoDeteccion());
    EXPECT_TRUE(c.ui.llamadas().contains(QStringLiteral("reseteoFinalAccion()")));
    // One millisecond short of the limit the wait must still be on; the one added below lands
    // exactly on it and must end it, so the limit itself already counts as expired.
    c.espera.reloj->advance(TFrame_MedidasDinamicas::kLimiteDeteccionMs - 1);
    md.pasoEsperaDeteccion();
    EXPECT_TRUE(md.esperandoDeteccion());
    c.espera.reloj->advance(1);
    // The clock is advanced by hand, so the poll is called by hand too; moving the clock alone
    // isn't relied on to end the wait.
    md.pasoEsperaDeteccion();
    EXPECT_FALSE(md.esperandoDeteccion());
    EXPECT_FALSE(md.richEditMensaje()->isHidden());
    EXPECT_EQ(md.richEditMensaje()->toPlainText(), QStringLiteral("La unidad de control no ofrece valores en tiempo real"));
    EXPECT_TRUE(c.ui.llamadas().contains(QStringLiteral("cerrarEspera()")));
    // With no measurements loaded the counter reads 0/0.
    EXPECT_EQ(md.labelContador()->text(), QStringLiteral("0/0"));

    // A detection that ends in time ends the wait at once.
    md.RoundButton_AceptarClick();
    deteccion = 1;
    md.pasoEsperaDeteccion();
    EXPECT_FALSE(md.esperandoDeteccion());
}

// Selects seven measurements, presses Continue and reads the last trace record back. Seven need
// two pages, and the record lists the six of the first page, leaving out 62027.
TEST(MedidasDinamicasRuntime, ContinueWritesTheMeasurementRecord)
{
    ConexionValores c(escenarioDemo());
    QWidget ventana;
    TFrame_MedidasDinamicas md(&ventana);
    md.setDeteccionMedidas([] { return 1; });
    auto lista = std::make_shared<TLista>();
    for (int i = 0; i < 7; ++i) {
        auto m = std::make_shared<TMedidaDataCom>(
            std::make_shared<TEtiquetaDesarrollo>(62021 + i, QStringLiteral("Medida %1").arg(i + 1)));
        // The measurement's own id, 900 and up, differs on purpose from its label's id, 62021 and
        // up: the record must show the label ids, and equal numbers would hide a mix-up.
        m->setId(900 + i);
        m->setNombre(QStringLiteral("Medida %1").arg(i + 1));
        lista->setElemento(m);
    }
    md.cargarFrame(lista);
    ASSERT_EQ(md.gridMedidas()->countObjetos(), 7);
    for (int32_t f = 1; f <= 7; ++f)
        md.gridMedidas()->SetChecked(0, f, true);
    // Called directly after the boxes are ticked from code, so that the frame takes in the new
    // selection before Continue uses it.
    md.AdvListGrid_MedidasClickCheck();
    const TGestionLogPtr log = gestionLog();
    ASSERT_TRUE(log);
    md.siguiente();
    EXPECT_TRUE(md.modoAutomatico());
    EXPECT_EQ(md.getTotalPag(), 2);
    // The page checks above hold without a trace; from here on the test needs the trace file, so
    // it is skipped where none is kept.
    if (!log->getRTCom())
        GTEST_SKIP() << "the installation keeps no session trace";
    const auto t = trace::readTraceFile(log->getRutaRTCom() + log->getNombreRTCom() + ".vtrx");
    ASSERT_FALSE(t.records.empty());
    ASSERT_FALSE(t.records.back().texts.empty());
    // The text is stored encrypted and is decrypted before the comparison. The leading blank and
    // the comma and blank after the last number belong to the record's format.
    EXPECT_EQ(encriptacion().desencriptarRT(t.records.back().texts.front()),
              QStringLiteral(" 6 MEDIDAS SELECCIONADAS: 62021, 62022, 62023, 62024, 62025, 62026, "));
}
