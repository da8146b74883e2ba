// The safety instructions and the auxiliary functions screens on the control as a host starts it (the demo
// installation, the demo truck H700 opened): the instructions text built from plain, bold and line-break
// lines, the function rows, the connection merge and the layout under the upper button panel; pictures
// go to build/screens/.
#include "screens/overview/frames/funcionesauxiliares/Frame_FuncionesAuxiliares.h"
#include "screens/overview/frames/instrucciones/Frame_Safety.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/types/FuncionDiagnosis.h"
#include "foundation/types/Sistema.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/services/GestionAyuda.h"

#include "common/ControlHost.h"
#include "screens_overview/CamionDemo.h"
#include "common/InstalacionPrueba.h"
#include "common/ServiciosInfoTecnicaGrabadores.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

// The help service answering one instructions help and recording what it was asked.
class AyudaInstrucciones : public test::GestionAyudaGrabador {
public:
    // Gives the help the test has placed in `ayuda` whatever id is asked for, so the id can be
    // checked only through the recorded call.
    TAyudaPtr obtenerAyuda(int32_t id, int32_t medida) override
    {
        llamadas << QStringLiteral("obtenerAyuda(%1, %2)").arg(id).arg(medida);
        return ayuda;
    }
};

// Type 0 is plain text and type 1 bold. A line of another type, such as the 2 used below, is not
// shown.
TAyudaPtr ayudaDe(const std::vector<std::pair<int32_t, QString>>& lineas)
{
    auto a = std::make_shared<TAyuda>(7);
    for (const auto& [tipo, texto] : lineas)
        a->getLineas()->setElemento(std::make_shared<TLineaAyuda>(tipo, texto));
    return a;
}

// The shown text with bold runs between "*": one string per paragraph, joined by "\n".
QString mostrado(const QTextEdit* e)
{
    // An empty paragraph adds an empty string, so the line break at the start of the expected
    // texts stands for an empty first paragraph.
    QStringList parrafos;
    for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
        QString p;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Each run of one format is marked on its own, so two neighbouring bold runs of
            // different formats would show as "*a**b*".
            p += f.charFormat().fontWeight() >= QFont::Bold ? QLatin1Char('*') + f.text() + QLatin1Char('*') : f.text();
        }
        parrafos << p;
    }
    return parrafos.join(QLatin1Char('\n'));
}

// Works on a control of its own for each test, with the help service swapped for the recorder.
// `v`, `safety` and `aux` are borrowed from that control and end with it.
class InstruccionesFuncionesAux : public ::testing::Test {
protected:
    void SetUp() override
    {
        v = test::abrirCamionDemo(control, carpeta.path(), demo.path());
        ASSERT_NE(v, nullptr);
        safety = dynamic_cast<TFrame_Safety*>(v->frameDe(fSafety));
        aux = dynamic_cast<TFrame_FuncionesAuxiliares*>(v->frameDe(fFuncionesAuxiliares));
        ASSERT_NE(safety, nullptr);
        ASSERT_NE(aux, nullptr);
        // The control's own service is remembered before it is replaced, both for TearDown and for
        // the test that reads the real demo instructions.
        anterior = gestionAyuda();
        establecerGestionAyuda(ayuda);
    }
    void TearDown() override
    {
        // The service goes back before the control is released, so the control shuts down with the
        // one it started with.
        establecerGestionAyuda(anterior);
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // The safety screen finds its instructions through the selected system, so this has to come
    // before `cargarFrame`.
    void seleccionarSistema(int32_t idInstrucciones)
    {
        auto s = std::make_shared<TSistema>(901, QStringLiteral("Brake control"));
        s->setIdInstrucciones(idInstrucciones);
        gestionSeleccion()->seleccionarSistema(s, false);
    }

    static void guardar(QWidget* w, const QString& nombre)
    {
        const QString dir = QDir(test::binDir() + "/..").absolutePath() + "/screens/";
        QDir().mkpath(dir);
        EXPECT_TRUE(w->grab().save(dir + nombre, "PNG"));
    }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_Safety* safety = nullptr;
    TFrame_FuncionesAuxiliares* aux = nullptr;
    std::shared_ptr<AyudaInstrucciones> ayuda = std::make_shared<AyudaInstrucciones>();
    IGestionAyudaPtr anterior;
};

TEST_F(InstruccionesFuncionesAux, SafetyWritesTheLinesOfTheHelp)
{
    const QString crlf = QStringLiteral("\r\n");
    struct Caso {
        const char* nombre;
        int32_t id;
        std::vector<std::pair<int32_t, QString>> lineas;
        QString esperado;
        QStringList llamadas;
    };
    // The service is asked once, with the system's id and -1 as the measurement. For the ids 0 and
    // -1 it must not be asked at all.
    const QStringList pide7{QStringLiteral("obtenerAyuda(7, -1)")};
    // Texts are trimmed and joined without a space until a line-break line starts a new paragraph,
    // so " Danger " and " Chock the wheels. " become "*Danger*Chock the wheels.". A break counts
    // whether its type is plain or bold: two of them after the empty first paragraph give three
    // line breaks in all.
    const Caso casos[] = {
        {"no instructions id", 0, {{0, QStringLiteral("x")}}, QStringLiteral("\nInformation not available"), {}},
        {"instructions id -1", -1, {{0, QStringLiteral("x")}}, QStringLiteral("\nInformation not available"), {}},
        {"a help without lines", 7, {}, QStringLiteral("\nInformation not available"), pide7},
        {"only line breaks", 7, {{0, crlf}, {1, crlf}}, QStringLiteral("\n\n\n"), pide7},
        {"bold and plain on one line, a break between", 7,
         {{1, QStringLiteral(" Danger ")}, {0, QStringLiteral(" Chock the wheels. ")}, {0, crlf},
          {0, QStringLiteral("Switch the ignition off.")}, {2, QStringLiteral("hidden")}},
         QStringLiteral("\n*Danger*Chock the wheels.\nSwitch the ignition off."), pide7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The recorder is shared by all cases, so the calls of the previous one are dropped first.
        ayuda->llamadas.clear();
        ayuda->ayuda = ayudaDe(c.lineas);
        seleccionarSistema(c.id);
        // Loading reports 1 in each case, also when there is no information to show.
        EXPECT_EQ(safety->cargarFrame(), 1);
        EXPECT_EQ(mostrado(safety->informacion()), c.esperado);
        EXPECT_EQ(ayuda->llamadas, c.llamadas);
    }
}

TEST_F(InstruccionesFuncionesAux, SafetyEnteredTwiceShowsTheTextOnce)
{
    ayuda->ayuda = ayudaDe({{1, QStringLiteral("Warning")}, {0, QStringLiteral("Apply the parking brake.")}});
    seleccionarSistema(7);
    safety->resize(782, 422);
    safety->cargarFrame();
    safety->cargarFrame();
    // The second entry must replace the text, not add to it.
    EXPECT_EQ(mostrado(safety->informacion()), QStringLiteral("\n*Warning*Apply the parking brake."));
    // The text stands in the editor's own colour, not in the frame's background.
    EXPECT_NE(safety->informacion()->textCursor().charFormat().foreground().color(),
              safety->palette().color(QPalette::Window));
}

TEST_F(InstruccionesFuncionesAux, SafetyReadsTheDemoInstructionsThroughTheHelpService)
{
    // The control's own help service on the demo installation (help 9460: bold, plain, bold, plain).
    ASSERT_TRUE(anterior);
    // Undoes the swap made in SetUp for this test. TearDown sets the same service once more, which
    // changes nothing.
    establecerGestionAyuda(anterior);
    seleccionarSistema(9460);
    safety->resize(782, 422);
    EXPECT_EQ(safety->cargarFrame(), 1);
    // The help has no line-break lines, so its four texts run together in one paragraph, with no
    // space between a bold text and the plain one after it.
    EXPECT_EQ(mostrado(safety->informacion()),
              QStringLiteral("\n*Warning:*chock the wheels and apply the parking brake before the brake system is "
                             "tested.*Note:*the air pressure must stay above 6 bar during the test."));
    guardar(safety, QStringLiteral("INSTRUCCIONES.png"));
}

TEST_F(InstruccionesFuncionesAux, ConnectionsMergeDirectCodesWithTheIdentification)
{
    struct Caso {
        QStringList directas, identificacion, esperado;
    };
    const QString a = QStringLiteral("C0101"), b = QStringLiteral("C0202"), c = QStringLiteral("C0303");
    // The direct codes come first in their own order, followed by the identified codes not yet
    // listed: C0101 with C0303, C0101, C0202 gives C0101, C0303, C0202. Without direct codes the
    // result stays empty, whatever the identification found.
    const Caso casos[] = {
        {{a, b}, {b}, {a, b}},
        {{a, b}, {c}, {a, b, c}},
        {{}, {c}, {}},
        {{a}, {}, {a}},
        {{a}, {c, a, b}, {a, c, b}},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(TFrame_FuncionesAuxiliares::unirConexiones(k.directas, k.identificacion), k.esperado)
            << k.directas.join(',').toStdString() << " + " << k.identificacion.join(',').toStdString();
}

TEST_F(InstruccionesFuncionesAux, FunctionRowSelectsFunctionAndKeepsConnectionsFromOtherScreens)
{
    TGestionSeleccion* s = gestionSeleccion();
    const TListaPtr funciones = s->obtenerFuncionesDiagnosis();
    ASSERT_TRUE(funciones);
    ASSERT_GE(funciones->numElementos(), 1);
    // Stands for opening the screen from neither the identification nor the basic live data, so
    // the first click must leave the connections alone.
    pantallas::formulario(aux)->accesoFAVSS = false;

    aux->resize(782, 422);
    EXPECT_EQ(aux->cargarFrame(), 1);
    ASSERT_EQ(aux->grid()->countObjetos(), funciones->numElementos());
    const int32_t ultima = funciones->numElementos() - 1;
    // The list's first row is its hidden fixed row.
    const int32_t fija = aux->grid()->FixedRows();
    for (int32_t i = 0; i <= ultima; ++i) {
        ASSERT_TRUE(aux->grid()->getObjeto(fija + i));
        EXPECT_EQ(aux->grid()->getObjeto(fija + i)->getNombre(), funciones->getElemento<TFuncionDiagnosis>(i)->getNombre());
        // All function rows carry the same id, so a function is told by its position in the list
        // and not by its row id.
        EXPECT_EQ(aux->grid()->getObjeto(fija + i)->getId(), TFrame_FuncionesAuxiliares::kFilaFuncion);
    }
    const auto f = funciones->getElemento<TFuncionDiagnosis>(ultima);
    // The connections the selection itself gives the function, which the row leaves as they are when the
    // screen was not opened from the identification or the basic live data.
    s->seleccionarDenComercial(f->getIdDenComercial(), -1);
    s->seleccionarFuncDiagnosis(f);
    // Copied by value, because the clicks below work on the same selection.
    const QStringList propias = *s->obtenerSeleccion().paramConexion;
    // Clears the trade name, so that the click has to select it again together with the function.
    s->seleccionarDenComercial(-1, -1);
    // The item index counts from the first function, without the fixed row that `getObjeto`
    // includes.
    aux->grid()->setItemIndex(ultima);
    aux->ListGridSimple_FuncionesAuxClick();
    EXPECT_EQ(s->obtenerSeleccion().funcDiagnosisSel, f);
    EXPECT_EQ(*s->obtenerSeleccion().paramConexion, propias);
    // Opened from the identification (which found nothing): the trade name's direct codes, or none.
    pantallas::formulario(aux)->accesoFAVSS = true;
    aux->ListGridSimple_FuncionesAuxClick();
    // A negative id means that the function has no trade name and therefore no direct codes.
    EXPECT_EQ(*s->obtenerSeleccion().paramConexion,
              f->getIdDenComercial() >= 0 ? s->obtenerCodMuxConexionesDirectas(f->getIdDenComercial()) : QStringList());
    guardar(aux, QStringLiteral("FUNCIONESAUXILIARES.png"));
}

TEST_F(InstruccionesFuncionesAux, ContinueFollowsTheDiagnosisKindAndTheConnections)
{
    aux->resize(782, 422);
    aux->cargarFrame();
    ASSERT_GE(aux->grid()->countObjetos(), 1);
    // A row is selected first, since both the check and the double click act on the current one.
    aux->grid()->setItemIndex(0);
    struct Caso {
        const char* nombre;
        bool soft, info;
        QStringList conexiones;
        bool continuar;
    };
    // Continue needs a system with `soft` set and at least one connection. `info` alone is not
    // enough, and a connection does not help a system without `soft`.
    const Caso casos[] = {
        {"manual diagnosis only", false, true, {QStringLiteral("C0101")}, false},
        {"diagnosis with a connection", true, false, {QStringLiteral("C0101")}, true},
        {"diagnosis without any connection", true, false, {}, false},
        {"neither", false, false, {QStringLiteral("C0101")}, false},
    };
    TGestionSeleccion* s = gestionSeleccion();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto sis = std::make_shared<TSistema>(902, QStringLiteral("Retarder"));
        sis->setSoft(c.soft);
        sis->setInfo(c.info);
        // The trade name is cleared first and the connections are set last, so the check sees
        // exactly those of the case.
        s->seleccionarDenComercial(-1, -1);
        s->seleccionarSistema(sis, true);
        s->seleccionarConexiones(c.conexiones);
        EXPECT_EQ(aux->habilitarBotonContinuar(), c.continuar);
        // The button on the window must agree with the value returned.
        EXPECT_EQ(pantallas::habilitado(aux, "RoundButton_Continue"), c.continuar);
        if (!c.continuar) {
            // A double click on a row that cannot be run leaves the screen where it is.
            const TFrameActual antes = v->frame_Actual;
            aux->ListGridSimple_FuncionesAuxDblClick();
            EXPECT_EQ(v->frame_Actual, antes);
        }
    }
}

TEST_F(InstruccionesFuncionesAux, UpperButtonPanelMovesTheListFrame)
{
    aux->resize(782, 422);
    // The panel belongs to the window and not to the frame, which only has to make room for it.
    QWidget* superior = v->componente(QStringLiteral("Panel_BotonesSuperior"));
    ASSERT_NE(superior, nullptr);
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        superior->setVisible(visible);
        // Called directly, because changing the panel's visibility does not resize the frame.
        aux->FrameResize();
        // Asks for the visibility in the window instead of using `visible`, since a widget set
        // visible inside a hidden parent still does not show.
        const bool mostrado = pantallas::visibleEnVentana(aux, "Panel_BotonesSuperior");
        // Margins of 5 on the sides and the bottom leave a width of 782 - 10 = 772. With the panel
        // shown the list starts at 20 and is 397 high, otherwise at 5 and 412 high.
        EXPECT_EQ(aux->cabecera()->geometry(),
                  mostrado ? QRect(5, 20, 772, 422 - 25) : QRect(5, 5, 772, 422 - 10));
    }
}

TEST_F(InstruccionesFuncionesAux, VinMessagePanelOpensCentredAndCancelCloses)
{
    aux->resize(782, 422);
    aux->cargarFrame();
    aux->mostrarMensaje();
    // Visibility is asked relative to the frame, so it holds even while the frame itself is not on
    // the screen.
    ASSERT_TRUE(aux->panelMensaje()->isVisibleTo(aux));
    // Half of the space left over on each axis, in whole pixels, so an odd remainder is rounded
    // down.
    EXPECT_EQ(aux->panelMensaje()->pos(), QPoint((782 - aux->panelMensaje()->width()) / 2,
                                                 (422 - aux->panelMensaje()->height()) / 2));
    aux->RoundButton_CancelarClick();
    EXPECT_FALSE(aux->panelMensaje()->isVisibleTo(aux));
}

} // namespace
