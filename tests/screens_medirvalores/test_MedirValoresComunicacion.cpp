// The measure-value screen's Continue and Back on the classic road, against korvex-vci-sim: the wait it
// starts runs out into error 13, and Continue during an ECU reset whose switch-on confirmation fails
// reports error 17, both through the central error handler.
#include "screens/diagnosis/medirvalores/Frame_MedirValores.h"

#include "communication/ValoresPrueba.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

QByteArray escenarioReseteo()
{
    return QStringLiteral(R"({"tester": "TOK", "replies": [
        {"request": "000000000000000000", "times": 1, "reply": []}],
        "values": {"actions": [{"action": 300, "start": ["I0%1"], "reset": 1}]}})")
        .arg(kMensajePregunta)
        .toLatin1();
}

} // namespace

TEST(MedirValoresComunicacion, AWaitThatRunsOutReportsError13)
{
    ConexionValores c(escenarioReseteo());
    QWidget ventana;
    TFrame_MedirValores frame(&ventana);
    frame.anterior();
    EXPECT_TRUE(c.errores->codigos.empty());
    c.espera.pasar(250 * 40);
    EXPECT_EQ(c.errores->codigos, (std::vector<int32_t>{13}));
}

TEST(MedirValoresComunicacion, ContinueDuringAnEcuResetWithAFailedConfirmationReports17)
{
    ConexionValores c(escenarioReseteo());
    ASSERT_EQ(c.facade->enviarPeticionConexion(), 1);
    c.seleccionarAccion(kAccionMedida);
    ASSERT_EQ(c.facade->realizarAccion(kAccionMedida), 1);
    ASSERT_TRUE(c.hasta([&] { return c.d().IDENTTrama == QLatin1String("BODY_FAN_QUESTION"); }));
    c.facade->validar();
    ASSERT_TRUE(c.hasta([&] { return c.facade->estaActivoReseteoECU(); }));
    ASSERT_EQ(c.facade->getCheckSWITCH_ON(), -1);
    QWidget ventana;
    TFrame_MedirValores frame(&ventana);
    c.ui.olvidar();
    frame.siguiente();
    EXPECT_EQ(c.errores->codigos, (std::vector<int32_t>{17}));
    EXPECT_TRUE(c.ui.llamadas().filter("mensajeError").value(0).contains(",17,")) << c.ui.llamadas().join('\n').toStdString();
    EXPECT_TRUE(c.facade->estaActivoReseteoECU());
}
