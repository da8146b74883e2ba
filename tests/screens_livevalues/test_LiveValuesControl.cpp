// The classic road's live values on the control as a host starts it, end to end against korvex-vci-sim
// with the demo vehicle: the ABS's live-values function offers its fourteen measurements, the window's
// loader shows them on MEDIDASDINAMICAS, seven are checked and the window's Continue sends "MDS" with the
// first six; the communication side's replies load CONSULTARVALORES through the window's loader, whose six
// rows refresh with every reply, with the page controls of page 1 of 2; the bar's instruments button
// switches to instruments and back; Continue stops and validates; the special-parameters screen of the
// code-25 function runs its action again. A picture of each screen goes to build/screens/.
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"
#include "screens/diagnosis/medidasdinamicas/Frame_MedidasDinamicas.h"
#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"

#include "mainwindow/bar/Botonera.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/SimuladorVCI.h"
#include "common/TestSupport.h"

#include "communication/facade/FComunicacion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "host/Unit_AXKorvex_Truck.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

// Runs the control against a simulated VCI and takes over the receive timer, so the tests decide
// when an incoming frame is handled. Sent messages are read back from the simulator's log instead
// of from the program under test.
class LiveValuesControl : public ::testing::Test {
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
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)}), Variant::ui1(1));
        QFile f(test::sourceDir() + "/data/sim/demo.json");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The port is set before the connection is made, because iniciarConexion takes its channel
        // from this same configuration.
        TConfiguracion::instancia()->setPuerto("COM1");
        sim = std::make_unique<test::SimuladorVCI>(demo.path(), f.readAll());
        com = comunicacion::fComunicacionClasica();
        ASSERT_TRUE(com);
        TGestionComunicacion& g = com->gestion();
        ASSERT_EQ(g.iniciarConexion(TConfiguracion::instancia()->getCanalCOM(), false), 1);
        // With the timer off, frames wait in the queue until hasta calls the tick by hand. Left
        // running, it could consume replies between two checks and make the results depend on
        // timing.
        g.enabledTimer(false);
        g.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
    }
    void TearDown() override
    {
        // com is still null if an ASSERT stopped SetUp early, hence the test. The connection is
        // ended while the simulator is alive to take part, and the facade, the simulator and the
        // control are released after that, in this order.
        if (com)
            com->gestion().terminarConexion(false);
        com.reset();
        sim.reset();
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        return test::llamarControl(control, nombre, std::move(args));
    }
    // One receive tick per frame the VCI sent, until `hecho` holds.
    bool hasta(const std::function<bool()>& hecho, int maxTramas = 600)
    {
        TGestionComunicacion& g = com->gestion();
        // The condition is asked before every tick, so one that already holds consumes no frame,
        // and the loop stops right after the tick that fulfils it. When no frame arrives in time
        // the answer is the condition's last state, not an error.
        for (int i = 0; i < maxTramas && !hecho(); ++i) {
            if (!test::esperarHasta([&] { return g.canal().tramasEnCola() >= 1; }))
                return hecho();
            g.timerCOMTimer();
            // With the counter at 0 on a live connection, the next frame is awaited before the
            // condition is asked again. The result of this wait is ignored, since the wait at the
            // top of the loop decides whether to go on.
            if (g.CONTADOR_TESTER == 0 && g.getEstado_Conexion() == CONECTADO)
                test::esperarHasta([&] { return g.canal().tramasEnCola() >= 1; });
        }
        return hecho();
    }
    QStringList enviadas() const
    {
        QStringList r;
        // The log is written from the simulator's side, so its RX lines are what the program sent.
        // Skipping six characters drops "RX " and the first byte with its space; the rest is hex
        // turned into text, so "RX 05 56 41 4C" reads as "VAL".
        for (const QByteArray& l : sim->log().split('\n'))
            if (l.startsWith("RX "))
                r << QString::fromLatin1(QByteArray::fromHex(l.mid(6).replace(' ', "")));
        return r;
    }
    void foto(const QString& nombre)
    {
        QWidget* w = v->formulario().window();
        // Shown, as a host shows it: the image buttons paint only on a shown window.
        w->show();
        const QString carpetaPantallas = QDir(test::binDir() + "/..").absolutePath() + "/screens/";
        QDir().mkpath(carpetaPantallas);
        QImage imagen(w->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage starts with undefined pixels, so it is filled before rendering; places the
        // widgets leave transparent would otherwise show random content.
        imagen.fill(Qt::white);
        w->render(&imagen);
        EXPECT_TRUE(imagen.save(carpetaPantallas + nombre + ".png", "PNG"));
    }
    // Gives null both when the window has not made the frame and when it is of another type, so
    // callers check the result before using it.
    template <class T> T* frame(TCampoFrame campo) const { return dynamic_cast<T*>(v->frameDe(campo)); }
    QString texto(const char* componente) const
    {
        // A missing component, or one that is neither a label nor a line edit, yields an empty
        // string, so a comparison with the expected text fails instead of crashing.
        QWidget* w = v->componente(QLatin1String(componente));
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        return QString();
    }
    // Makes the action the facade's current one. It does not run anything: the tests then call
    // realizarAccion with the same code, or open a screen whose Continue runs it.
    void accion(int32_t id, int32_t codigo, int32_t sistemaAccion, int32_t tratamiento, int32_t tipo)
    {
        auto a = std::make_shared<TAccion>(id, QStringLiteral("ABS live values"));
        a->setCodigo(codigo);
        a->setIdSistemaAccion(sistemaAccion);
        a->setIdTratamiento(tratamiento);
        a->setIdTipoAccion(tipo);
        com->setAccion(a);
    }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    std::unique_ptr<test::SimuladorVCI> sim;
    comunicacion::TFComunicacionPtr com;
};

QStringList columna(TAdvListGrid* g, int c)
{
    // Rows count from 1 to countObjetos inclusive, as in the SetChecked calls of the tests. An
    // empty grid gives an empty list.
    QStringList r;
    for (int32_t f = 1; f <= g->countObjetos(); ++f)
        r << g->getObjeto(f)->getValor(c);
    return r;
}

} // namespace

TEST_F(LiveValuesControl, TheClassicRoadFromTheChoiceToRefreshingValuesAndBack)
{
    // The live-values screen is made with the window.
    auto* cv = frame<TFrame_ConsultarValores>(fConsultarValores);
    ASSERT_NE(cv, nullptr);
    // The folder name is appended without a separator, so demo.path() has to end with one; the
    // time profile's path further down relies on the same.
    EXPECT_TRUE(QDir(demo.path() + "Trailer_Datasets").exists());

    accion(7401, 74, 1200, 6, 5);
    ASSERT_EQ(com->realizarAccion(74), 1);
    ASSERT_TRUE(hasta([&] { return v->frame_Actual == MEDIDASDINAMICAS; }));
    auto* md = frame<TFrame_MedidasDinamicas>(fMedidasDinamicas);
    ASSERT_NE(md, nullptr);
    EXPECT_EQ(md->gridMedidas()->countObjetos(), 14);
    EXPECT_EQ(md->labelContador()->text(), QStringLiteral("0 / 14"));
    EXPECT_FALSE(v->componenteHabilitado(QStringLiteral("RoundButton_Continue")));
    foto(QStringLiteral("MEDIDASDINAMICAS"));

    for (int32_t f = 1; f <= 7; ++f)
        md->gridMedidas()->SetChecked(0, f, true);
    // The check handler is called by hand once all seven boxes are set; the counter and the state
    // of Continue are read after it.
    md->AdvListGrid_MedidasClickCheck();
    EXPECT_EQ(md->labelContador()->text(), QStringLiteral("7 / 14"));
    EXPECT_TRUE(v->componenteHabilitado(QStringLiteral("RoundButton_Continue")));
    foto(QStringLiteral("MEDIDASDINAMICAS-seleccion"));
    // Read before Continue leaves this screen. Seven are checked but a page holds six, so the
    // first six names must reappear in column 0 of the value grid, and the seventh accounts for
    // the second page.
    const QStringList elegidas = columna(md->gridMedidas(), 1).mid(0, 6);

    v->RoundButton_ContinueClick();
    EXPECT_TRUE(md->modoAutomatico());
    // Both conditions are needed: the screen may already be the current one while its rows are
    // still missing.
    ASSERT_TRUE(hasta([&] { return v->frame_Actual == CONSULTARVALORES && cv->gridValores()->countObjetos() == 6; }));
    const QStringList mds = enviadas().filter(QRegularExpression("^MDS"));
    ASSERT_EQ(mds.size(), 1);
    // The request is "MDS" followed by three characters for each of the six measurements, 3 + 18 =
    // 21 in total. A seventh measurement would make it 24.
    EXPECT_EQ(mds.front().size(), 3 + 6 * 3);
    EXPECT_EQ(columna(cv->gridValores(), 0), elegidas);
    // Page 1 of 2: Prev off, Next on, "/2".
    EXPECT_FALSE(v->componenteHabilitado(QStringLiteral("RoundButton_PrevAutomatico")));
    EXPECT_TRUE(v->componenteHabilitado(QStringLiteral("RoundButton_NextAutomatico")));
    EXPECT_EQ(texto("Label_NumPaginas"), QStringLiteral("/2"));
    EXPECT_EQ(texto("Edit_PagActual"), QStringLiteral("1"));
    // A snapshot of the value column; a difference in any one row is enough to prove that a later
    // reply refreshed the grid.
    const QStringList antes = columna(cv->gridValores(), 2);
    ASSERT_TRUE(hasta([&] { return columna(cv->gridValores(), 2) != antes; }));
    foto(QStringLiteral("CONSULTARVALORES"));

    // The bar's instruments button: instruments from the next reply on, and back to digital values.
    v->botonera().boton(bInstrumentosVirtuales)->OnClick(nullptr);
    EXPECT_TRUE(TConfiguracion::instancia()->getInstrumentosVirtuales());
    // The setting flips at the click, but the screen is rebuilt by a later reply, so the change
    // has to be awaited by ticking. Graphic type 7 goes with the six instrument panels and type 1
    // with the grid.
    ASSERT_TRUE(hasta([&] { return cv->tipoGrafico() == 7 && cv->panelesValores().size() == 6; }));
    EXPECT_TRUE(qobject_cast<TPanel_InstrumentosVirtuales*>(cv->panelesValores().front()));
    (void)hasta([&] { return false; }, 14);
    // The call just above has a condition that cannot hold, so it merely spends up to 14 more
    // ticks and lets further replies reach the instruments before the picture.
    foto(QStringLiteral("CONSULTARVALORES-Instrumentos"));
    v->botonera().boton(bInstrumentosVirtuales)->OnClick(nullptr);
    EXPECT_FALSE(TConfiguracion::instancia()->getInstrumentosVirtuales());
    ASSERT_TRUE(hasta([&] { return cv->tipoGrafico() == 1 && cv->gridValores()->countObjetos() == 6; }));

    // Continue stops the values and validates.
    const qsizetype n = enviadas().size();
    v->RoundButton_ContinueClick();
    ASSERT_TRUE(test::esperarHasta([&] { return enviadas().mid(n).contains(QStringLiteral("VAL")); }));
    const QStringList tras = enviadas().mid(n);
    // Other messages may come before STOP, but the two taken from its position must be exactly
    // STOP and VAL, so nothing may be sent between them.
    EXPECT_EQ(tras.mid(tras.indexOf(QStringLiteral("STOP")), 2), (QStringList{"STOP", "VAL"}));
}

TEST_F(LiveValuesControl, TheTimeProfileIsWrittenOnEveryRefreshNeverOnTheFirstBuild)
{
    auto* cv = frame<TFrame_ConsultarValores>(fConsultarValores);
    ASSERT_NE(cv, nullptr);
    accion(1308, 74, 1200, 6, 5);
    // Switched on before the action runs, so the first build of the grid happens with profiling
    // active and the missing file below really tests that case.
    v->formulario().profileStart = true;
    ASSERT_EQ(com->realizarAccion(74), 1);
    ASSERT_TRUE(hasta([&] { return v->frame_Actual == MEDIDASDINAMICAS; }));
    auto* md = frame<TFrame_MedidasDinamicas>(fMedidasDinamicas);
    for (int32_t f = 1; f <= 2; ++f)
        md->gridMedidas()->SetChecked(0, f, true);
    md->AdvListGrid_MedidasClickCheck();
    v->RoundButton_ContinueClick();
    const QString fichero = demo.path() + "Temp/timeProfile.txt";
    ASSERT_TRUE(hasta([&] { return cv->gridValores()->countObjetos() == 2; }));
    // hasta returned right after the tick that filled the two rows, so no refresh has been handled
    // yet and the file must not exist.
    EXPECT_FALSE(QFile::exists(fichero));
    // Reads the file afresh on each call, because it grows while ticks run. A file not yet there
    // gives an empty list, and skipping empty parts drops the piece after the last line break.
    auto lineas = [&] {
        QFile f(fichero);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                                           : QStringList();
    };
    // Two measurements write two lines per refresh, so four lines mean two refreshes. The same
    // pairing explains the prefixes 1@ and 2@ and the even line count.
    ASSERT_TRUE(hasta([&] { return lineas().size() >= 4; }));
    const QStringList l = lineas();
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("1@"))) << l[0].toStdString();
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("2@"))) << l[1].toStdString();
    EXPECT_TRUE(l[0].endsWith(QLatin1Char('|')));
    EXPECT_EQ(l.size() % 2, 0);
    v->formulario().profileStart = false;
}

TEST_F(LiveValuesControl, TheSpecialParametersScreenRunsTheActionAgain)
{
    accion(7404, 25, 7414, 1, 10);
    TFlujoPantallas::de(*v).cargarConsultarValoresEspecialParametros(2);
    EXPECT_EQ(v->frame_Actual, CONSULTARVALORES);
    auto* cv = frame<TFrame_ConsultarValores>(fConsultarValores);
    ASSERT_NE(cv, nullptr);
    EXPECT_TRUE(cv->parametros());
    EXPECT_TRUE(cv->richEditMensaje()->toPlainText().contains(QStringLiteral("1. Leave the system")));
    EXPECT_TRUE(v->componenteVisible(QStringLiteral("RoundButton_Print")));
    foto(QStringLiteral("CONSULTARVALORESPARAMETROS"));
    // The count of messages so far marks the start of this step, so an earlier message cannot
    // satisfy the search below.
    const qsizetype n = enviadas().size();
    v->RoundButton_ContinueClick();
    ASSERT_TRUE(test::esperarHasta([&] {
        const QStringList e = enviadas().mid(n);
        // The message sought has 18 characters and carries the action code, padded to four digits,
        // at positions 9 to 12: code 25 appears there as "0025".
        return std::any_of(e.begin(), e.end(), [](const QString& t) { return t.size() == 18 && t.mid(9, 4) == "0025"; });
    })) << enviadas().join('\n').toStdString();
}

// The action-type screen asks the window itself for the special parameters before the parameter copy runs:
// after live values were shown, the instructions take the screen and the last values' grid is gone.
TEST_F(LiveValuesControl, TheWindowsSpecialParametersLoaderShowsTheInstructionsAfterLiveValues)
{
    auto* cv = frame<TFrame_ConsultarValores>(fConsultarValores);
    ASSERT_NE(cv, nullptr);
    accion(7401, 74, 1200, 6, 5);
    ASSERT_EQ(com->realizarAccion(74), 1);
    ASSERT_TRUE(hasta([&] { return v->frame_Actual == MEDIDASDINAMICAS; }));
    auto* md = frame<TFrame_MedidasDinamicas>(fMedidasDinamicas);
    ASSERT_NE(md, nullptr);
    for (int32_t f = 1; f <= 6; ++f)
        md->gridMedidas()->SetChecked(0, f, true);
    md->AdvListGrid_MedidasClickCheck();
    v->RoundButton_ContinueClick();
    ASSERT_TRUE(hasta([&] { return v->frame_Actual == CONSULTARVALORES && cv->gridValores()->countObjetos() == 6; }));
    const qsizetype n = enviadas().size();
    v->RoundButton_ContinueClick();
    ASSERT_TRUE(test::esperarHasta([&] { return enviadas().mid(n).contains(QStringLiteral("VAL")); }));
    // Ticks go on until the window has left the live values; without this, the check for
    // CONSULTARVALORES after the loader could pass on the old screen.
    ASSERT_TRUE(hasta([&] { return v->frame_Actual != CONSULTARVALORES; }));

    accion(7404, 25, 7414, 1, 10);
    v->cargarConsultarValoresEspecialParametros(2);
    EXPECT_EQ(v->frame_Actual, CONSULTARVALORES);
    EXPECT_TRUE(cv->parametros());
    EXPECT_TRUE(cv->richEditMensaje()->toPlainText().contains(QStringLiteral("1. Leave the system")))
        << cv->richEditMensaje()->toPlainText().toStdString();
    // The frame is the one that just showed six rows, so zero here proves that the loader emptied
    // it. isVisibleTo asks about the grid relative to its frame and does not depend on the window
    // being shown.
    EXPECT_EQ(cv->gridValores()->countObjetos(), 0);
    EXPECT_FALSE(cv->gridValores()->isVisibleTo(cv));
    // Print is one of the bar's middle buttons: Help, Switch, Print, left to right, none over another.
    QWidget* help = v->componente(QStringLiteral("RoundButton_Help"));
    QWidget* cambio = v->componente(QStringLiteral("ImageButton_Switch"));
    QWidget* imprimir = v->componente(QStringLiteral("RoundButton_Print"));
    ASSERT_TRUE(help && cambio && imprimir);
    EXPECT_TRUE(imprimir->isVisibleTo(imprimir->parentWidget()));
    // right() is x + width - 1, so the strict comparison lets buttons touch but not overlap: one
    // at x 100 with width 50 ends at 149, and its neighbour may start at 150. The positions are
    // relative to each button's parent.
    EXPECT_LT(help->geometry().right(), cambio->x());
    EXPECT_LT(cambio->geometry().right(), imprimir->x());
}
