// Live values, measurement and interaction end to end: the communication facade connected to
// korvex-vci-sim on a pseudo-terminal, the state objects the facade registers, the real frames, the
// dispatch and the wait on recording stand-ins. The test gives one receive tick per queued frame.
#include "foundation/types/Sistema.h"
#include "common/ImpresionQt.h"

#include "ValoresPrueba.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// Live values of the engine speed and the coolant temperature (the code 99999 names no measure).
QByteArray escenarioValores(const QString& inicio = QString())
{
    return QStringLiteral(R"({"tester": "TOK", "values": {"frameMs": 5, "actions": [
        {"action": 200, "start": [%1], "measures": [190, 110, 99999],
         "series": [{"start": 800, "step": 50}, {"start": 70.5, "step": 0.5, "decimals": 1}, {"start": 1}]}]}})")
        .arg(inicio)
        .toLatin1();
}

QStringList ordenes(const TListaPtr& l)
{
    QStringList r;
    for (int32_t i = 0; l && i < l->numElementos(); ++i) {
        const auto m = std::dynamic_pointer_cast<TMedidaDinamica>(l->getElemento(i));
        r << QStringLiteral("%1:%2").arg(m->getOrdenComunicacion()).arg(m->getEtiqueta()->getId());
    }
    return r;
}

QList<QByteArray> rxConsultarValores(const QList<QByteArray>& log)
{
    QList<QByteArray> r;
    for (const QByteArray& l : log)
        if (l.startsWith("RX "))
            r << QByteArray::fromHex(l.mid(6).replace(' ', ""));
    return r;
}

// Connected with the live-values action started and its measure list offered to the user.
void listaOfrecida(ConexionValores& c)
{
    c.seleccionarAccion(kAccionValores);
    ASSERT_EQ(c.facade->realizarAccion(kAccionValores), 1);
    ASSERT_EQ(c.facade->getEstadoCOM(), ecCONSULTAVALORES);
    ASSERT_TRUE(c.hasta([&] { return c.ui.llamadas().contains("cargarMedidasDinamicas(lista(2))"); }));
}

} // namespace

TEST(GestionConsultarValores, ListaDeMedidasEleccionCiclosYStop)
{
    ConexionValores c(escenarioValores());
    listaOfrecida(c);
    // The code without a measure still takes its order number.
    EXPECT_EQ(ordenes(c.d().listaMedidasDinamicas), (QStringList{"1:190", "2:110"}));

    ASSERT_EQ(c.facade->mostrarSeleccionMedidas(c.d().listaMedidasDinamicas, 1), 1);
    ASSERT_TRUE(c.hasta([&] { return c.formulario->ciclos.size() >= 3; }));
    EXPECT_EQ(c.formulario->ciclos.mid(0, 3),
              (QStringList{"RÉGIMEN DEL MOTOR|800 rpm|TEMPERATURA DEL REFRIGERANTE|70.5 °C",
                           "RÉGIMEN DEL MOTOR|850 rpm|TEMPERATURA DEL REFRIGERANTE|71.0 °C",
                           "RÉGIMEN DEL MOTOR|900 rpm|TEMPERATURA DEL REFRIGERANTE|71.5 °C"}));
    // Each cycle loads the live-values screen in layout 1 and nothing else.
    EXPECT_EQ(c.ui.llamadas().filter("configurarTipoGrafico").size(), c.formulario->ciclos.size());

    // STOP ends the stream: after it the simulator sends nothing but the answer to the next frame.
    ASSERT_EQ(c.facade->pararValoresTpoReal(), 1);
    EXPECT_EQ(c.logDesde("RX 00 53 54 4F 50"), (QList<QByteArray>{"RX 00 53 54 4F 50", "RX 00 54", "TX 00 54 4F 4B"}));

    // Continue ends the action: back to idle.
    c.facade->validar();
    ASSERT_TRUE(c.hasta([&] { return c.facade->getEstadoCOM() == ecREPOSO; }));
    EXPECT_TRUE(c.ui.llamadas().contains("reseteoFinalAccion()"));
    EXPECT_EQ(c.d().checkEnviar, 0);
}

TEST(GestionConsultarValores, OtraSeleccionAparcadaSaleConElMenu)
{
    ConexionValores c(escenarioValores());
    listaOfrecida(c);
    ASSERT_EQ(c.facade->mostrarSeleccionMedidas(c.d().listaMedidasDinamicas, 1), 1);
    ASSERT_TRUE(c.hasta([&] { return c.formulario->ciclos.size() >= 1; }));

    // The user picks the coolant temperature alone while the values run: the selection waits.
    auto otra = std::make_shared<TLista>();
    otra->setElemento(c.d().listaMedidasDinamicas->getElemento(1));
    EXPECT_EQ(c.facade->mostrarDistintaSeleccionMedidas(otra), 0);
    EXPECT_TRUE(c.facade->peticiones().getOtrasMedidas());
    c.facade->pararValoresTpoReal();
    c.facade->validar();
    // The "M" of the VCI's menu sends the parked selection and the action goes on.
    c.formulario->ciclos.clear();
    c.ui.olvidar();
    ASSERT_TRUE(c.hasta([&] { return c.formulario->ciclos.size() >= 2; }));
    EXPECT_EQ(c.formulario->ciclos.mid(0, 2), (QStringList{"TEMPERATURA DEL REFRIGERANTE|70.5 °C",
                                                           "TEMPERATURA DEL REFRIGERANTE|71.0 °C"}));
    EXPECT_FALSE(c.facade->peticiones().getOtrasMedidas());
    EXPECT_EQ(c.facade->getEstadoCOM(), ecCONSULTAVALORES);
    // The menu frame: the waits end and the screen shown is reset.
    EXPECT_EQ(c.ui.llamadas().mid(0, 3),
              (QStringList{"cerrarEspera()", "cerrarEsperaConexion()", "resetearFrameMostrado(true)"}));
    const QList<QByteArray> enviadas = rxConsultarValores(c.logDesde("RX 00 53 54 4F 50"));
    EXPECT_EQ(enviadas.mid(0, 3), (QList<QByteArray>{"STOP", "VAL", "MDS002"}));
}

TEST(GestionConsultarValores, ProcesandoConTratamiento5SinPanel)
{
    ConexionValores c(escenarioValores(QStringLiteral(R"("R0%1")").arg(kMensajeCalculando)));
    c.seleccionarAccion(kAccionValores);
    ASSERT_EQ(c.facade->realizarAccion(kAccionValores), 1);
    ASSERT_TRUE(c.hasta([&] { return c.d().checkRecibir == 4; }));
    EXPECT_EQ(c.ui.llamadas(), (QStringList{"frame_ConsultarValores.configurarTipoGrafico(4)", "cargarConsultarValores()",
                                            "frame_ConsultarValores.escribirMensajeProcesando(Calculando\r\n)",
                                            "cerrarEspera()", "cerrarEsperaConexion()"}));
    // An endless wait of kind 1 runs, shown on no panel.
    EXPECT_TRUE(c.espera.espera->mostrandoEspera());
    EXPECT_EQ(c.espera.espera->getTpoMax(), -1);
    EXPECT_EQ(c.espera.espera->getTipoEspera(), 1);
    EXPECT_FALSE(c.ui.formulario->panelEspera);
}

TEST(GestionConsultarValores, ModosDeLosResultadosYTramaD)
{
    // The display mode of the chosen measures sets the treatment of the results: 1 the value screen in
    // layout 1, 2 the layout 7, 3 no screen. (The action goes on: the VCI answers no Continue, so the end
    // of action does nothing.) A "D" frame before the measure list loads layout 5.
    const QStringList esperas = {"cerrarEspera()", "cerrarEsperaConexion()"};
    const struct {
        int32_t modo;
        QStringList llamadas;
    } casos[] = {
        {1, esperas + QStringList{"frame_ConsultarValores.configurarTipoGrafico(1)", "cargarConsultarValores()"}},
        {2, esperas + QStringList{"frame_ConsultarValores.configurarTipoGrafico(7)", "cargarConsultarValores()"}},
        {3, esperas},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.modo);
        ConexionValores c(escenarioValores(QStringLiteral(R"("D")")));
        c.seleccionarAccion(kAccionValores);
        ASSERT_EQ(c.facade->realizarAccion(kAccionValores), 1);
        ASSERT_TRUE(c.hasta([&] { return c.ui.llamadas().contains("cargarMedidasDinamicas(lista(2))"); }));
        const QStringList d = esperas + QStringList{"frame_ConsultarValores.configurarTipoGrafico(5)",
                                                    "cargarConsultarValores()"};
        EXPECT_EQ(c.ui.llamadas().mid(0, 4), d);
        c.ui.olvidar();
        ASSERT_EQ(c.facade->mostrarSeleccionMedidas(c.d().listaMedidasDinamicas, k.modo), 1);
        // The results and the first cycle of values are handed over together.
        ASSERT_TRUE(c.hasta([&] { return !c.ui.llamadas().isEmpty(); }));
        EXPECT_EQ(c.d().checkRecibir, 29);
        EXPECT_EQ(c.ui.llamadas(), k.llamadas);
        EXPECT_EQ(c.facade->getEstadoCOM(), ecCONSULTAVALORES);
    }
}

TEST(GestionConsultarValores, InteraccionConOpcionesEsperaYJuegoDeDatos)
{
    // The fan test: the options frame, an option started ("IOPC1": a wait text) and ended ("FOPC1": the
    // VCI asks for a data-set value of the selected system), the question that follows, then Continue.
    ConexionValores c(QStringLiteral(R"({"tester": "TOK", "values": {"actions": [
        {"action": 500, "start": ["Y0102803"],
         "on": {"IOPC1": ["R02801"], "FOPC1": ["JDS003ABC002X1"], "JDS": ["I02802"]}}]}})")
                          .toLatin1());
    auto motor = std::make_shared<TSistema>(3001, QStringLiteral("Engine control"));
    c.seleccion().seleccionarSistema(motor);
    c.seleccionarAccion(kAccionInteraccion);
    ASSERT_EQ(c.facade->realizarAccion(kAccionInteraccion), 1);
    ASSERT_EQ(c.facade->getEstadoCOM(), ecINTERACCION);
    ASSERT_TRUE(c.hasta([&] { return c.d().checkRecibir == 7; }));
    // Interactivity 1: label 2 of the options.
    EXPECT_EQ(c.ui.llamadas(), (QStringList{"cerrarEspera()", "cerrarEsperaConexion()",
                                            "frame_Interaccion.configurarTipoGrafico(3)", "cargarInteraccion()",
                                            "frame_Interaccion.escribirMensajeInformativo(Velocidad lenta\r\n,false,false,3,13,2,2)"}));
    c.ui.olvidar();
    ASSERT_EQ(c.facade->inicioOpcInteractiva(1), 1);
    ASSERT_TRUE(c.hasta([&] { return c.d().checkRecibir == 4; }));
    EXPECT_TRUE(c.espera.espera->mostrandoEspera());
    EXPECT_EQ(c.espera.espera->getTipoEspera(), 1);
    EXPECT_EQ(c.espera.espera->getTpoMax(), -1);
    EXPECT_EQ(c.ui.llamadas(), QStringList{"mostrarEspera(Calculandoespere,true)"});
    c.ui.olvidar();
    ASSERT_EQ(c.facade->finOpcInteractiva(1), 1);
    ASSERT_TRUE(c.hasta([&] { return c.d().IDENTTrama == QLatin1String("BODY_FAN_QUESTION"); }));
    EXPECT_EQ(c.ui.llamadas(), (QStringList{"cerrarEspera()", "cerrarEsperaConexion()",
                                            "frame_Interaccion.configurarTipoGrafico(2)", "cargarInteraccion()",
                                            "frame_Interaccion.escribirMensajeInformativo(¿Gira el ventilador?\r\nCompruébelo\r\n,false,false,3,13,2,2)"}));
    c.facade->validar();
    ASSERT_TRUE(c.hasta([&] { return c.facade->getEstadoCOM() == ecREPOSO; }));
    QList<QByteArray> enviadas = rxConsultarValores(c.logDesde("RX 00 49 4F 50 43 31"));
    enviadas.removeAll("T");
    EXPECT_EQ(enviadas, (QList<QByteArray>{"IOPC1", "FOPC1", "JDS00412.5", "VAL"}));
    EXPECT_TRUE(c.errores->codigos.empty());
}

TEST(GestionConsultarValores, OpcionInteractivaVaciaLaColaAntesDeEnviar)
{
    // A second options frame is still queued when the option starts: it is dropped, and the VCI's
    // answer to "IOPC1", however fast it comes, is kept.
    ConexionValores c(QStringLiteral(R"({"tester": "TOK", "values": {"actions": [
        {"action": 500, "start": ["Y0102803", "Y0302803"], "on": {"IOPC1": ["R02801"]}}]}})")
                          .toLatin1());
    c.seleccionarAccion(kAccionInteraccion);
    ASSERT_EQ(c.facade->realizarAccion(kAccionInteraccion), 1);
    ASSERT_TRUE(c.hasta([&] { return c.d().checkRecibir == 7; }));
    ASSERT_TRUE(c.esperarCola(1));
    c.ui.olvidar();
    ASSERT_EQ(c.facade->inicioOpcInteractiva(1), 1);
    ASSERT_TRUE(c.hasta([&] { return c.d().checkRecibir == 4; }));
    EXPECT_EQ(c.ui.llamadas(), QStringList{"mostrarEspera(Calculandoespere,true)"});
    EXPECT_EQ(c.d().checkInteractividad, 1);
    EXPECT_TRUE(c.errores->codigos.empty());
}

TEST(GestionConsultarValores, TramaYEnLosTresEstadosDeValores)
{
    // A frame "Y" at the start of the live-values, the measurement and the interaction action: with
    // treatment 4 the interaction screen in layout 1; with treatment 5 and interactivity 3 the layout 3
    // with label 4 of the options. The unknown control unit is not this state's business.
    const QStringList esperas = {"cerrarEspera()", "cerrarEsperaConexion()"};
    const struct {
        int32_t accion;
        TEstadoCOM estado;
        QString trama;
        QStringList llamadas;
    } casos[] = {
        {kAccionValores, ecCONSULTAVALORES, QStringLiteral("Y010%1").arg(kMensajeListo),
         esperas + QStringList{"frame_Interaccion.configurarTipoGrafico(1)", "cargarInteraccion()"}},
        {kAccionMedida, ecMEDIRVALORES, QStringLiteral("Y010%1").arg(kMensajeListo),
         esperas + QStringList{"frame_Interaccion.configurarTipoGrafico(1)", "cargarInteraccion()"}},
        {kAccionInteraccion, ecINTERACCION, QStringLiteral("Y010%1").arg(kMensajeListo),
         esperas + QStringList{"frame_Interaccion.configurarTipoGrafico(1)", "cargarInteraccion()"}},
        {kAccionValores, ecCONSULTAVALORES, QStringLiteral("Y030%1").arg(kMensajeOpciones),
         esperas + QStringList{"frame_Interaccion.configurarTipoGrafico(3)", "cargarInteraccion()",
                               "frame_Interaccion.escribirMensajeInformativo(Velocidad rápida\r\n,false,false,3,13,2,2)"}},
        {kAccionMedida, ecMEDIRVALORES, QStringLiteral("Y030%1").arg(kMensajeOpciones),
         esperas + QStringList{"frame_Interaccion.configurarTipoGrafico(3)", "cargarInteraccion()",
                               "frame_Interaccion.escribirMensajeInformativo(Velocidad rápida\r\n,false,false,3,13,2,2)"}},
        {kAccionInteraccion, ecINTERACCION, QStringLiteral("Y030%1").arg(kMensajeOpciones),
         esperas + QStringList{"frame_Interaccion.configurarTipoGrafico(3)", "cargarInteraccion()",
                               "frame_Interaccion.escribirMensajeInformativo(Velocidad rápida\r\n,false,false,3,13,2,2)"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.accion).arg(k.trama).toStdString());
        ConexionValores c(QStringLiteral(R"({"tester": "TOK", "values": {"actions": [{"action": %1, "start": ["%2"]}]}})")
                              .arg(k.accion)
                              .arg(k.trama)
                              .toLatin1());
        c.seleccionarAccion(k.accion);
        ASSERT_EQ(c.facade->realizarAccion(k.accion), 1);
        ASSERT_EQ(c.facade->getEstadoCOM(), k.estado);
        ASSERT_TRUE(c.hasta([&] { return c.d().checkRecibir == 7; }));
        EXPECT_EQ(c.ui.llamadas(), k.llamadas);
        EXPECT_EQ(c.d().checkInteractividad, k.trama.mid(1, 2).toInt());
        EXPECT_FALSE(c.d().ECUDesconocida);
        EXPECT_EQ(c.facade->getEstadoCOM(), k.estado);
        EXPECT_FALSE(c.espera.espera->mostrandoEspera());
        EXPECT_TRUE(c.errores->codigos.empty());
    }
}
