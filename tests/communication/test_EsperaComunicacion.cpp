// The wait of the classic road on a manual clock: the kind raised at exactly the limit, endless waits,
// the screens that take no wait, the count resets and the panels each way of ending closes.

#include "communication/interface/GestionInterfaz.h"

#include "InterfazPrueba.h"

using namespace korvex;
using namespace korvex::test;

namespace {

class Espera : public ::testing::Test {
protected:
    // Declared before e, so it is built first and destroyed last: the recorder is there for the
    // whole life of the wait.
    InterfazGrabadora ui;
    EsperaPrueba e;
};

// The order counts, as the tests compare the complete list of calls. A button added to the
// interaction frame needs a line in both this list and the one for release.
const QStringList kBotonesBloqueados = {
    "frame_Interaccion.RoundButton_Opc1.Enabled(false)", "frame_Interaccion.RoundButton_Opc2.Enabled(false)",
    "frame_Interaccion.RoundButton_Opc3.Enabled(false)", "frame_Interaccion.RoundButton_Opc4.Enabled(false)",
    "frame_Interaccion.RoundButton_CambiarEje.Enabled(false)"};
const QStringList kBotonesLibres = {
    "frame_Interaccion.RoundButton_Opc1.Enabled(true)", "frame_Interaccion.RoundButton_Opc2.Enabled(true)",
    "frame_Interaccion.RoundButton_Opc3.Enabled(true)", "frame_Interaccion.RoundButton_Opc4.Enabled(true)",
    "frame_Interaccion.RoundButton_CambiarEje.Enabled(true)"};

} // namespace

TEST_F(Espera, ElTipoSeLanzaJustoAlLimiteYTrasCerrarElPanel)
{
    struct Caso {
        int32_t limite;
        int32_t tipo;
    };
    for (const Caso c : {Caso{150, 24}, Caso{250, 12}, Caso{300, 11}, Caso{2000, 2}, Caso{3000, 1}, Caso{10000, 36}}) {
        SCOPED_TRACE(c.limite);
        ui.olvidar();
        // The arguments are the limit in ticks, the display configuration, the error kind raised
        // at the limit, whether the count may be reset, and the text.
        e.espera->comenzarEspera(c.limite, 1, c.tipo, false, "esperando");
        EXPECT_EQ(ui.llamadas(), QStringList{"mostrarEspera(esperando,true)"});
        ui.olvidar();
        // A tick lasts 40 ms. For a limit of 150 this is 149 * 40 + 39 = 5999 ms, which leaves the
        // count at 149; the next millisecond completes tick 150 and raises the error.
        e.pasar(int64_t(c.limite - 1) * 40 + 39); // one millisecond short of the limit
        EXPECT_EQ(e.espera->getCont(), c.limite - 1);
        EXPECT_TRUE(e.espera->mostrandoEspera());
        EXPECT_TRUE(ui.llamadas().isEmpty());
        e.pasar(1);
        // The panel has to close before the error is raised, so the error handler never runs with
        // the wait still on screen.
        EXPECT_EQ(ui.llamadas(), (QStringList{"cerrarEspera()", QString("gestionarErrorComunicacion(%1)").arg(c.tipo)}));
        EXPECT_FALSE(e.espera->mostrandoEspera());
        ui.olvidar();
        e.pasar(1000000);
        EXPECT_TRUE(ui.llamadas().isEmpty()) << "a wait that timed out raises nothing more";
    }
}

TEST_F(Espera, SinLimiteNuncaSeLanza)
{
    e.espera->comenzarEspera(-1, 1, 1, false, "x");
    // Ten steps of 400000 ms are 4000000 ms, or 100000 ticks of 40 ms. The count keeps running
    // without a limit; it just never raises anything.
    for (int i = 0; i < 10; ++i)
        e.pasar(400000);
    EXPECT_TRUE(e.espera->mostrandoEspera());
    EXPECT_EQ(e.espera->getCont(), 100000);
    EXPECT_FALSE(ui.llamadas().join("|").contains("gestionarErrorComunicacion"));
}

TEST_F(Espera, NingunaEsperaEnLasPantallasDeMedidasDinamicas)
{
    for (TFrameActual pantalla : {MEDIDASDINAMICAS, NUEVOGRUPOMEDIDAS}) {
        SCOPED_TRACE(int(pantalla));
        // The screen is read when the wait is started, so setting it beforehand is enough to have
        // the wait refused.
        ui.formulario->frameActual = pantalla;
        ui.olvidar();
        e.espera->comenzarEspera(150, 1, 24, false, "x");
        // Changing a wait must be refused too, or it would start a count on a screen that takes
        // none. The time passed next equals the limit, so a count started by mistake would show up
        // as an error.
        e.espera->cambiarEspera(150, 1, 24, false);
        EXPECT_FALSE(e.espera->mostrandoEspera());
        e.pasar(150 * 40);
        EXPECT_TRUE(ui.llamadas().isEmpty()) << ui.llamadas().join("|").toStdString();
        // The owner's later end only closes a panel that is not shown.
        e.espera->terminarEspera();
        EXPECT_EQ(ui.llamadas(), QStringList{"cerrarEspera()"});
        // The foundation's waits reach the same wait and are refused alike.
        ui.olvidar();
        gestionEspera().comenzarEspera(-1, 1, 1, false, "copia");
        EXPECT_TRUE(ui.llamadas().isEmpty());
    }
}

TEST_F(Espera, EnLaInteraccionBloqueaYLiberaLosBotonesDeOpcion)
{
    ui.formulario->frameActual = INTERACCION;
    e.espera->comenzarEspera(250, 1, 15, false, "fin");
    // The panel comes first, then the five buttons are blocked. Ending the wait keeps the same
    // order: panel closed, then buttons freed.
    EXPECT_EQ(ui.llamadas(), QStringList{"mostrarEspera(fin,true)"} + kBotonesBloqueados);
    ui.olvidar();
    e.espera->terminarEspera();
    EXPECT_EQ(ui.llamadas(), QStringList{"cerrarEspera()"} + kBotonesLibres);
}

TEST_F(Espera, TerminarCualquieraCierraTambienElPanelDeConexion)
{
    e.espera->comenzarEspera(2000, 1, 2, false, "x");
    ui.olvidar();
    // terminarEspera closes just the wait panel; this call closes the connection panel as well,
    // after it.
    e.espera->terminarCualquierEspera();
    EXPECT_EQ(ui.llamadas(), (QStringList{"cerrarEspera()", "cerrarEsperaConexion()"}));
    EXPECT_FALSE(e.espera->mostrandoEspera());
}

TEST_F(Espera, ElReinicioDelConteoSoloConCheckReseteo)
{
    e.espera->comenzarEspera(150, 0, 24, false, "x");
    e.pasar(100 * 40);
    // The wait was started with the reset flag false, so this call is ignored: the count stays at
    // 100, and 50 more ticks reach the limit of 150.
    e.espera->resetearTiempoEspera();
    EXPECT_EQ(e.espera->getCont(), 100);
    e.pasar(50 * 40);
    EXPECT_FALSE(e.espera->mostrandoEspera()) << "the count went on to the limit";

    ui.olvidar();
    e.espera->comenzarEspera(150, 0, 24, true, "x");
    e.pasar(100 * 40);
    e.espera->resetearTiempoEspera();
    EXPECT_EQ(e.espera->getCont(), 0);
    // With the flag true the count went back to 0, so 149 ticks are still one short. Without the
    // reset it would have ended after 50.
    e.pasar(149 * 40);
    EXPECT_TRUE(e.espera->mostrandoEspera());
    e.pasar(40);
    EXPECT_EQ(ui.llamadas(), (QStringList{"cerrarEspera()", "gestionarErrorComunicacion(24)"}));
}

TEST_F(Espera, CambiarEsperaCuentaDesdeCeroConOtroLimiteYSinMostrarTexto)
{
    // With the panel not shown, the change of wait has no visible text to touch.
    ui.formulario->panelEspera = false;
    e.espera->comenzarEspera(3000, 1, 1, false, "leyendo");
    e.pasar(2000 * 40);
    ui.olvidar();
    // The old count of 2000 is already beyond the new limit of 250. Unless it restarts at zero,
    // the error would come at once instead of after 250 full ticks. The stored text "leyendo" is
    // kept.
    e.espera->cambiarEspera(250, 1, 12, false);
    EXPECT_TRUE(ui.llamadas().isEmpty());
    EXPECT_EQ(e.espera->getTextoEspera(), "leyendo");
    e.pasar(249 * 40);
    EXPECT_TRUE(e.espera->mostrandoEspera());
    e.pasar(40);
    EXPECT_EQ(ui.llamadas(), (QStringList{"cerrarEspera()", "gestionarErrorComunicacion(12)"}));
}

TEST_F(Espera, TextoYReinicio)
{
    e.espera->comenzarEspera(300, 2, 11, false, "a");
    // Configuration 2 keeps the new text without drawing it, so the getter changes while no call
    // reaches the screen.
    e.espera->actualizarMensajeEspera("b");
    EXPECT_EQ(e.espera->getTextoEspera(), "b");
    EXPECT_TRUE(ui.llamadas().isEmpty()) << "configuration 2 shows no text";

    e.espera->comenzarEspera(300, 1, 11, false, "a");
    e.espera->actualizarMensajeEspera("b"); // the panel is up now: its text changes
    e.pasar(200 * 40);
    e.espera->terminarEspera();
    ui.olvidar();
    // The restart works after the wait has ended: it shows the last text set, "b" and not the
    // initial "a", and counts from 0 rather than from the 200 ticks already passed.
    e.espera->reiniciarEspera();
    EXPECT_EQ(ui.llamadas(), QStringList{"mostrarEspera(b,true)"});
    EXPECT_EQ(e.espera->getCont(), 0);
    EXPECT_TRUE(e.espera->mostrandoEspera());
}

TEST_F(Espera, LasEsperasDeLaBaseSonEstaEspera)
{
    // gestionEspera() is the foundation's access to waiting. Starting, updating and ending through
    // it must all act on the same object the fixture holds in e.
    gestionEspera().comenzarEspera(-1, 1, 1, false, "copiando");
    gestionEspera().actualizarMensajeEspera("50%");
    EXPECT_TRUE(e.espera->mostrandoEspera());
    gestionEspera().terminarEspera();
    EXPECT_FALSE(e.espera->mostrandoEspera());
    EXPECT_EQ(ui.llamadas(), (QStringList{"mostrarEspera(copiando,true)", "actualizarMensajeEspera(50%)", "cerrarEspera()"}));
}
