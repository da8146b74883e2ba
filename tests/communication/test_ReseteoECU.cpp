// The ECU reset during a connection end to end: a measurement ends with the switch-off frame, the VCI
// either asks for the switch-on itself (type 1) or goes silent with the ignition (type 2), the user
// confirms through the facade, and the connection is taken up again. The central error handler of the
// control runs on the facade; the wait on a manual clock. The test gives the receive ticks.
#include "communication/requests/GestionPeticiones.h"
#include "common/ImpresionQt.h"
#include "foundation/types/Variante.h"

#include "ValoresPrueba.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// The measurement asks a question at its start and ends on Continue with an ECU reset of the type.
QByteArray escenarioReseteo(int tipo)
{
    return QStringLiteral(R"({"tester": "TOK", "replies": [
        {"request": "000000000000000000", "times": 1, "reply": []}],
        "values": {"actions": [{"action": 300, "start": ["I0%1"], "reset": %2}]}})")
        .arg(kMensajePregunta)
        .arg(tipo)
        .toLatin1();
}

QList<QByteArray> recibidasReseteoECU(SimuladorVCI& sim)
{
    QList<QByteArray> r;
    for (const QByteArray& l : sim.log().split('\n'))
        if (l.startsWith("RX ") && l != "RX 00 54")
            r << QByteArray::fromHex(l.mid(6).replace(' ', ""));
    return r;
}

// The measurement started, its question answered with Continue: the switch-off frame has arrived and
// the reset runs.
void hastaApagado(ConexionValores& c)
{
    ASSERT_EQ(c.facade->enviarPeticionConexion(), 1); // the connection frame the reset sends again
    c.seleccionarAccion(kAccionMedida);
    ASSERT_EQ(c.facade->realizarAccion(kAccionMedida), 1);
    ASSERT_EQ(c.facade->getEstadoCOM(), ecMEDIRVALORES);
    ASSERT_TRUE(c.hasta([&] { return c.d().IDENTTrama == QLatin1String("BODY_FAN_QUESTION"); }));
    EXPECT_TRUE(c.ui.llamadas().contains("frame_MedirValores.configurarTipoGrafico(2)"));
    c.facade->validar();
    ASSERT_TRUE(c.hasta([&] { return c.facade->estaActivoReseteoECU(); }));
    EXPECT_EQ(c.d().IDENTTrama, QStringLiteral("BODY_SWITCH_OFF_SYSTEM"));
    EXPECT_TRUE(c.ui.llamadas().contains("frame_MedirValores.bloquear(true)"));
    EXPECT_TRUE(c.ui.llamadas().contains("habilitarAceptar_Cancelar(false,false)"));
}

// Ticks until `hecho` holds (at most `max`); with `respuesta` the answer to a tester frame is awaited
// before the next tick.
bool ticksHasta(ConexionValores& c, const std::function<bool()>& hecho, int max, bool respuesta = false)
{
    for (int i = 0; i < max && !hecho(); ++i) {
        if (respuesta)
            c.tick();
        else
            c.g().timerCOMTimer();
    }
    return hecho();
}

// The wait the screen keeps for the end of the action runs out (kind 12).
void esperaAgotada(ConexionValores& c)
{
    c.espera.espera->comenzarEspera(250, 1, 12, false, QStringLiteral("..."));
    c.espera.pasar(250 * 40);
}

} // namespace

TEST(ReseteoECU, Tipo1ElVCIPideElEncendidoYSeConfirmaConVAL)
{
    ConexionValores c(escenarioReseteo(1));
    hastaApagado(c);
    // The VCI answers the tester frame and then asks for the switch-on.
    ASSERT_TRUE(ticksHasta(c, [&] { return c.d().IDENTTrama == QLatin1String("BODY_SWITCH_ON_SYSTEM"); }, 60, true));
    EXPECT_EQ(c.g().reseteoECU().getTipoSwitchOFF(), 1);
    EXPECT_TRUE(c.ui.llamadas().contains("habilitarAceptar_Cancelar(true,false)"));

    const int64_t antes = c.espera.reloj->ms();
    EXPECT_TRUE(c.facade->confirmarSWITCH_ON());
    EXPECT_EQ(c.espera.reloj->ms() - antes, 500);
    EXPECT_EQ(c.facade->getCheckSWITCH_ON(), 1);
    EXPECT_EQ(c.facade->getContSWITCH_ON(), 1);
    // The control unit starts up again; the connection frame follows, then its "M" ends the reset.
    ASSERT_TRUE(c.hasta([&] { return !c.facade->estaActivoReseteoECU(); }));
    EXPECT_EQ(c.facade->getEstadoCOM(), ecREPOSO);
    EXPECT_TRUE(c.ui.llamadas().contains("frame_MedirValores.bloquear(false)"));
    EXPECT_EQ(recibidasReseteoECU(c.sim()), (QList<QByteArray>{"000000000000000000", "000000000030000000", "VAL", "VAL",
                                                     "000000000000000000"}));
    EXPECT_TRUE(c.errores->codigos.empty());
}

TEST(ReseteoECU, Tipo2ElVCICallaSeReabreYSeReactiva)
{
    ConexionValores c(escenarioReseteo(2));
    hastaApagado(c);
    // Silence: after 50 silent ticks the manager feeds itself the switch-on frame; the type is 2.
    ASSERT_TRUE(ticksHasta(c, [&] { return c.d().IDENTTrama == QLatin1String("BODY_SWITCH_ON_SYSTEM"); }, 60));
    EXPECT_EQ(c.g().reseteoECU().getTipoSwitchOFF(), 2);
    // Continue while the link is still open: the reactivation refuses.
    EXPECT_FALSE(c.facade->confirmarSWITCH_ON());
    // The silence goes on: the link closes without an error.
    ASSERT_TRUE(ticksHasta(c, [&] { return c.g().getEstado_Conexion() == NO_CONECTADO; }, 60));
    EXPECT_TRUE(c.errores->codigos.empty());
    EXPECT_TRUE(c.facade->estaActivoReseteoECU());

    // Continue: the link opens again (no service exchange) and "INIT" goes out.
    EXPECT_TRUE(c.facade->confirmarSWITCH_ON());
    c.g().enabledTimer(false);
    EXPECT_TRUE(c.g().reseteoECU().seHaReactivadoComunicacion());
    EXPECT_EQ(c.facade->getContSWITCH_ON(), 1);
    EXPECT_FALSE(c.ui.llamadas().filter("[Mensaje_IdentificandoInterface]").isEmpty());
    ASSERT_TRUE(c.hasta([&] { return !c.facade->estaActivoReseteoECU(); }));
    EXPECT_EQ(c.facade->getEstadoCOM(), ecREPOSO);
    const QList<QByteArray> r = recibidasReseteoECU(c.sim());
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r.mid(0, 3), (QList<QByteArray>{"000000000000000000", "000000000030000000", "VAL"}));
    EXPECT_TRUE(r[3].startsWith("INIT0")) << r[3].toStdString();
    EXPECT_EQ(r[4], "000000000000000000");
    EXPECT_TRUE(c.errores->codigos.empty());
}

TEST(ReseteoECU, TresConfirmacionesYOtraEsperaAgotadaDanElError6)
{
    ConexionValores c(escenarioReseteo(1));
    hastaApagado(c);
    ASSERT_TRUE(ticksHasta(c, [&] { return c.d().IDENTTrama == QLatin1String("BODY_SWITCH_ON_SYSTEM"); }, 60, true));
    // Each end-of-action wait that runs out confirms the switch-on again, up to three times.
    for (int i = 1; i <= 3; ++i) {
        esperaAgotada(c);
        EXPECT_EQ(c.facade->getContSWITCH_ON(), i);
        EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
    }
    c.ui.olvidar();
    esperaAgotada(c);
    EXPECT_EQ(c.errores->codigos, (std::vector<int32_t>{12, 12, 12, 12}));
    // Handled as the lost connection: the link is closed and the reset ends.
    EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
    EXPECT_FALSE(c.facade->estaActivoReseteoECU());
    EXPECT_EQ(c.ui.llamadas().filter("mensajeError").size(), 1);
    EXPECT_TRUE(c.ui.llamadas().filter("mensajeError").value(0).contains(",6,")) << c.ui.llamadas().join('\n').toStdString();
    // The answer to the question and the three confirmations reached the VCI.
    EXPECT_TRUE(esperarHasta([&] { return recibidasReseteoECU(c.sim()).count("VAL") == 1 + 3; }))
        << recibidasReseteoECU(c.sim()).count("VAL");
}

TEST(ReseteoECU, ContinuarAntesDeTiempoDaElError17)
{
    ConexionValores c(escenarioReseteo(1));
    hastaApagado(c);
    // The switch-on was not asked for yet: after the pause the confirmation fails and sends nothing.
    const int64_t antes = c.espera.reloj->ms();
    const qsizetype lineas = c.sim().log().count('\n');
    EXPECT_FALSE(c.facade->confirmarSWITCH_ON());
    EXPECT_EQ(c.espera.reloj->ms() - antes, 500);
    EXPECT_EQ(c.facade->getContSWITCH_ON(), 0);
    EXPECT_EQ(c.facade->getCheckSWITCH_ON(), -1);
    // The screen raises error 17; the reset keeps running, so the user can try again.
    c.ui.olvidar();
    gestionarErrorComunicacion(17);
    EXPECT_EQ(c.ui.llamadas().filter("mensajeError").size(), 1);
    EXPECT_TRUE(c.ui.llamadas().filter("mensajeError").value(0).contains(",17,")) << c.ui.llamadas().join('\n').toStdString();
    EXPECT_TRUE(c.facade->estaActivoReseteoECU());
    EXPECT_EQ(c.sim().log().count('\n'), lineas);
}

TEST(ReseteoECU, EnLaLecturaDeAveriasConYSinVarianteDeLaConexion)
{
    // The fault reading (code 3, the fault state) asks a question, ends on Continue with the switch-off;
    // the VCI asks for the switch-on, Continue sends VAL, the control unit starts up again and the fault
    // state sends the connection frame again. Its "M" ends the reset at once, or, with a firmware
    // variant on the connection, after the variants were sent again and confirmed.
    for (const bool variante : {false, true}) {
        SCOPED_TRACE(variante);
        ConexionValores c(QStringLiteral(R"({"tester": "TOK", "values": {"actions": [
            {"action": 3, "start": ["I0%1"], "reset": 1}]}})")
                              .arg(kMensajePregunta)
                              .toLatin1());
        ASSERT_EQ(c.facade->enviarPeticionConexion(), 1);
        c.seleccionarAccion(3);
        ASSERT_EQ(c.facade->realizarAccion(3), 1);
        ASSERT_EQ(c.facade->getEstadoCOM(), ecDIAGNOSIS);
        ASSERT_TRUE(c.hasta([&] { return c.d().IDENTTrama == QLatin1String("BODY_FAN_QUESTION"); }));
        EXPECT_TRUE(c.ui.llamadas().contains("frame_Diagnosis.configurarTipoGrafico(2)"));
        c.facade->validar();
        ASSERT_TRUE(c.hasta([&] { return c.facade->estaActivoReseteoECU(); }));
        EXPECT_TRUE(c.ui.llamadas().contains("frame_Diagnosis.bloquear(true)"));
        ASSERT_TRUE(ticksHasta(c, [&] { return c.d().IDENTTrama == QLatin1String("BODY_SWITCH_ON_SYSTEM"); }, 60, true));
        EXPECT_EQ(c.g().reseteoECU().getTipoSwitchOFF(), 1);
        EXPECT_TRUE(c.ui.llamadas().contains("habilitarAceptar_Cancelar(true,false)"));
        if (variante) {
            auto v = std::make_shared<TVariante>(7, QStringLiteral("B"));
            v->setCodigo("00777");
            v->setCadenaDirecciones("C3");
            c.d().varianteFW = v;
        }
        c.ui.olvidar();
        EXPECT_TRUE(c.facade->confirmarSWITCH_ON());
        ASSERT_TRUE(c.hasta([&] { return !c.facade->estaActivoReseteoECU(); }));
        EXPECT_EQ(c.facade->getEstadoCOM(), ecREPOSO);
        QList<QByteArray> esperadas{"000000000000000000", "000000000000300000", "VAL", "VAL", "000000000000000000"};
        if (variante) {
            const QByteArray vrt = TGestionPeticiones::textoVRT(nullptr, c.d().varianteFW);
            esperadas << vrt;
            // The variants state ends the reset and unlocks the main form; the fault screen stays locked.
            EXPECT_TRUE(c.ui.llamadas().contains("bloquear(false)"));
            EXPECT_FALSE(c.ui.llamadas().contains("frame_Diagnosis.bloquear(false)"));
        } else {
            EXPECT_TRUE(c.ui.llamadas().contains("frame_Diagnosis.bloquear(false)"));
        }
        EXPECT_EQ(recibidasReseteoECU(c.sim()), esperadas);
        EXPECT_TRUE(c.errores->codigos.empty());
    }
}
