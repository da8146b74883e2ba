// The receive tick against korvex-vci-sim on a pseudo-terminal: tester frames, the silence limits of each
// situation, what resets the silence count, and the drop with error 6. The test gives the ticks itself
// (the timer is stopped), so that 400 ticks of 80 ms take no real time; the simulator's log, compared
// whole up to a frame sent last, shows which frames went out.
#include "GestionPrueba.h"

#include "communication/errors/ErrorComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/utils/Clock.h"

using namespace korvex;
using test::GestionConSimulador;

namespace {

// No answer to anything: the VCI is silent.
const QByteArray kMudo = R"({"tester": null, "replies": [{"request": "NADA", "reply": ["OKX"]}]})";
const std::string kT = "RX 00 54\n";
const std::string kNada = "RX 00 4E 41 44 41\nTX 00 4F 4B 58\n";

std::string veces(const std::string& linea, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += linea;
    return r;
}

} // namespace

TEST(GestionComunicacionTick, ATesterFrameGoesOutEvery25TicksAndSilenceDropsTheLinkAt50WithError6)
{
    GestionConSimulador c(R"({"tester": null})");
    c.conectar();
    auto diagnosis = c.estado(ecDIAGNOSIS);
    diagnosis->mutex = 0;
    c.ticks(24);
    EXPECT_EQ(c.logHasta("X1"), "RX 00 58 31\n");
    c.ticks(1);
    EXPECT_EQ(c.logHasta("X2"), "RX 00 58 31\nRX 00 54\nRX 00 58 32\n");
    c.ticks(24);
    EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
    EXPECT_TRUE(c.servicios.errores.empty());
    c.ticks(1);
    EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
    EXPECT_EQ(c.servicios.errores, std::vector<int32_t>{6});
    EXPECT_EQ(diagnosis->mutex, -6);
    EXPECT_FALSE(c.g().timerActivo());
    EXPECT_EQ(c.g().getEstadoCOM(), ecINICIAL); // the record was reset with the close
    EXPECT_EQ(c.g().CONTADOR_CONEXION, 0);
    // Closed: further ticks do nothing.
    c.ticks(100);
    EXPECT_EQ(c.servicios.errores, std::vector<int32_t>{6});
    EXPECT_TRUE(diagnosis->codigos.empty());
}

TEST(GestionComunicacionTick, IdentificationAndAReactivatedResetUseTheLimits100And200)
{
    struct Caso {
        const char* nombre;
        std::function<void(GestionConSimulador&)> preparar;
        std::vector<int32_t> errores;
    };
    const Caso casos[] = {
        {"identification", [](GestionConSimulador& c) { c.estado(ecIDENTIFICACION); }, {6}},
        {"reset reactivated",
         [](GestionConSimulador& c) {
             c.estado(ecDIAGNOSIS);
             c.g().reseteoECU().iniciarReseteoECU();
             c.g().reseteoECU().setTipoSwitchOFF(2);
             c.g().reseteoECU().setCheckReActivacion(true);
         },
         {}}, // during a reset silence ends the connection without an error
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        GestionConSimulador c(R"({"tester": null})");
        c.conectar();
        caso.preparar(c);
        c.ticks(99);
        EXPECT_EQ(c.logHasta("X1"), "RX 00 58 31\n");
        c.ticks(1);
        EXPECT_EQ(c.logHasta("X2"), "RX 00 58 31\nRX 00 54\nRX 00 58 32\n");
        c.ticks(99);
        EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
        c.ticks(1);
        EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
        EXPECT_EQ(c.servicios.errores, caso.errores);
    }
}

TEST(GestionComunicacionTick, AResetNotYetReactivatedKeepsTheNormalLimitsAndSilenceFeedsTheSwitchOnFrame)
{
    GestionConSimulador c(R"({"tester": null})");
    c.conectar();
    auto diagnosis = c.estado(ecDIAGNOSIS);
    c.g().reseteoECU().iniciarReseteoECU();
    c.ticks(50);
    // Type 0 (the VCI went quiet with the ignition): no drop; the next read is the switch-on frame.
    EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
    EXPECT_EQ(c.g().reseteoECU().getTipoSwitchOFF(), 2);
    EXPECT_TRUE(c.g().reseteoECU().getAutoEnvioXELN());
    c.ticks(1);
    EXPECT_FALSE(c.g().reseteoECU().getAutoEnvioXELN());
    EXPECT_EQ(c.tramas().llamadas,
              std::vector<std::string>{"mensaje:I1583 code 3 id 1583 interactividad 0 seleccion 0"});
    EXPECT_EQ(c.g().CONTADOR_CONEXION, 0);
    EXPECT_EQ(c.servicios.reseteosEspera, 1);
    // Type now known: the next silence ends the connection, still without error 6.
    c.ticks(49);
    EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
    EXPECT_EQ(c.logHasta("X1"), veces(kT, 4) + "RX 00 58 31\n");
    c.ticks(1);
    EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
    EXPECT_TRUE(c.servicios.errores.empty());
    EXPECT_EQ(diagnosis->mutex, 0);
}

// Every state that can see "MODO2" answers it with "ST71", as the state objects do; that answer asks for
// nothing, so neither the request's bound (200 ticks) nor the identification's limit ends the link: only
// the silence limit of the mode does.
TEST(GestionComunicacionTick, AfterMODO2NoTesterFrameGoesOutAndTheLinkSurvives399SilentTicksButNot400)
{
    // With whether the state's object is one whose mutex the manager sets.
    for (const auto& [estado, conMutex] : {std::pair{ecIDENTIFICACION, true}, std::pair{ecCONEXION, false},
                                          std::pair{ecDIAGNOSIS, true}, std::pair{ecSISTEMASPRESENTES, false},
                                          std::pair{ecACCIONESPRESENTES, true}, std::pair{ecEOBD, false}}) {
        SCOPED_TRACE("state " + std::to_string(estado));
        GestionConSimulador c(R"({"tester": null, "replies": [{"request": "PIDE", "reply": ["MODO2"]}]})");
        c.conectar();
        auto objeto = c.estado(estado);
        objeto->alGestionar = [&](int32_t codigo) {
            if (codigo == 58)
                c.g().enviarPeticion("ST71");
        };
        ASSERT_EQ(c.g().enviarPeticion("PIDE"), 1);
        ASSERT_TRUE(c.esperarCola(1));
        c.ticks(1);
        EXPECT_EQ(objeto->codigos, std::vector<int32_t>{58});
        c.ticks(200);
        EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
        c.ticks(199);
        EXPECT_EQ(c.g().maxE, 200);
        EXPECT_EQ(c.g().maxR, 400);
        EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
        EXPECT_TRUE(c.servicios.errores.empty());
        EXPECT_EQ(c.logHasta("X1"), "RX 00 50 49 44 45\nTX 00 4D 4F 44 4F 32\nRX 00 53 54 37 31\nRX 00 58 31\n");
        c.ticks(1);
        EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
        EXPECT_EQ(c.servicios.errores, std::vector<int32_t>{6});
        EXPECT_EQ(objeto->mutex, conMutex ? -6 : 0);
    }
}

TEST(GestionComunicacionTick, NoTesterFramesInMACConfigurationOrFirmwareLoadingWhereSilenceIsTolerated)
{
    {
        GestionConSimulador c(R"({"tester": null})");
        c.conectar();
        c.estado(ecCONFIGURACIONMAC);
        c.ticks(49);
        EXPECT_EQ(c.logHasta("X1"), "RX 00 58 31\n");
        c.ticks(1);
        EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
        EXPECT_EQ(c.servicios.errores, std::vector<int32_t>{6});
    }
    {
        GestionConSimulador c(R"({"tester": null})");
        c.conectar();
        c.g().setEstadoCOM(ecFICHEROPIC, -1, QString(), QString(), QString());
        c.ticks(1000);
        EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
        // Frames of firmware loading go on channel 0x06.
        ASSERT_EQ(c.g().enviarPeticion("X1"), 1);
        ASSERT_TRUE(test::esperarHasta([&] { return c.sim().log().contains("RX 06 58 31\n"); }));
        EXPECT_EQ(c.sim().log().toStdString(), "RX 06 58 31\n");
        EXPECT_TRUE(c.servicios.errores.empty());
    }
}

TEST(GestionComunicacionTick, SilenceIsToleratedWhileTheVoltageRequestIsOutstandingAndDetectedOnceItIsNot)
{
    GestionConSimulador c(R"({"tester": null})");
    c.conectar();
    c.estado(ecREPOSO);
    c.g().datos_Comunicacion.checkEnviar = 49;
    c.ticks(120);
    EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
    EXPECT_TRUE(c.servicios.errores.empty());
    // The voltage request settled without a reply: the silence that outlasted it drops the link at once.
    c.g().datos_Comunicacion.checkEnviar = 0;
    c.ticks(1);
    EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
    EXPECT_EQ(c.servicios.errores, std::vector<int32_t>{6});
}

TEST(GestionComunicacionTick, AnyReceivedFrameResetsTheSilenceCountEvenOneThatMatchesNoKeyword)
{
    GestionConSimulador c(kMudo);
    c.conectar();
    auto diagnosis = c.estado(ecDIAGNOSIS);
    c.ticks(49);
    ASSERT_EQ(c.g().enviarPeticion("NADA"), 1);
    ASSERT_TRUE(c.esperarCola(1));
    c.ticks(1);
    EXPECT_EQ(c.g().CONTADOR_CONEXION, 0);
    EXPECT_EQ(c.servicios.reseteosEspera, 1);
    EXPECT_TRUE(diagnosis->codigos.empty()); // "OKX" matches nothing: no hand-over
    EXPECT_EQ(c.g().datos_Comunicacion.checkRecibir, 0);
    c.ticks(49);
    EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
    EXPECT_EQ(c.logHasta("X1"), kT + kNada + veces(kT, 2) + "RX 00 58 31\n");
    c.ticks(1);
    EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
}

TEST(GestionComunicacionTick, AStalledFaultReadIsHandedToTheFrameSequencesOnEvery61stTick)
{
    GestionConSimulador c(R"({"tester": "TOK"})");
    c.conectar();
    c.estado(ecDIAGNOSIS);
    c.g().datos_Comunicacion.leyendoErrorDiagnosis = true;
    c.g().datos_Comunicacion.checkEnviar = 49; // keeps the silent link up for the count
    c.ticks(60);
    EXPECT_TRUE(c.tramas().llamadas.empty());
    c.ticks(1);
    EXPECT_EQ(c.tramas().llamadas, std::vector<std::string>{"tiempo"});
    c.ticks(60);
    EXPECT_EQ(c.tramas().llamadas, std::vector<std::string>{"tiempo"});
    c.ticks(1);
    EXPECT_EQ(c.tramas().llamadas, (std::vector<std::string>{"tiempo", "tiempo"}));
}

TEST(GestionComunicacionTick, WithoutHooksTheErrorReachesTheInstalledHandlerAndAFrameRestartsTheWaitShown)
{
    struct Errores : IGestionErrores {
        void gestionarErrorComunicacion(int32_t codigo) override { codigos.push_back(codigo); }
        std::vector<int32_t> codigos;
    };
    auto errores = std::make_shared<Errores>();
    establecerGestionErrores(errores);
    auto reloj = std::make_shared<ManualClock>(0);
    ScopedClock sc(reloj);
    auto espera = std::make_shared<comunicacion::TGestionEspera>();
    comunicacion::establecerEsperaComunicacion(espera);
    {
        GestionConSimulador c(kMudo);
        c.g().servicios() = TServiciosComunicacion();
        c.conectar();
        c.estado(ecDIAGNOSIS);
        espera->comenzarEspera(100, 0, 12, true, "espera");
        reloj->advance(5 * comunicacion::TGestionEspera::kIntervaloMs);
        espera->Timer_EsperaTimer();
        EXPECT_EQ(espera->getCont(), 5);
        ASSERT_EQ(c.g().enviarPeticion("NADA"), 1);
        ASSERT_TRUE(c.esperarCola(1));
        c.ticks(1);
        EXPECT_EQ(espera->getCont(), 0);
        c.ticks(50);
        EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
        EXPECT_EQ(errores->codigos, std::vector<int32_t>{6});
    }
    comunicacion::establecerEsperaComunicacion(nullptr);
    establecerGestionErrores(nullptr);
}

// A request of the fault diagnosis that the VCI answers with another process's reply ends at the
// identification's silence limit (200 ticks) with error 6, as a VCI that keeps answering the tester
// frame but never the request; a reply the state reacts to ("MF" here) answers it. The present actions do
// not send their request again on "MF": there it answers nothing. (The silence itself is tolerated here,
// as while the voltage request is outstanding, so that only this bound counts.)
TEST(GestionComunicacionTick, ARequestAnsweredOnlyByAnotherProcessEndsAt200TicksWithError6)
{
    struct Caso {
        TEstadoCOM estado;
        const char* respuesta;
        bool cae;
    };
    for (const Caso caso : {Caso{ecDIAGNOSIS, "OKPIC", true}, Caso{ecDIAGNOSIS, "MF", false},
                            Caso{ecACCIONESPRESENTES, "MF", true}, Caso{ecACCIONESPRESENTES, "M", false}}) {
        SCOPED_TRACE(std::string(caso.respuesta) + " in state " + std::to_string(caso.estado));
        GestionConSimulador c(QByteArray(R"({"tester": null, "replies": [{"request": "PIDE", "reply": [")") +
                              caso.respuesta + R"("]}]})");
        c.conectar();
        c.estado(caso.estado);
        ASSERT_EQ(c.g().enviarPeticion("PIDE"), 1);
        c.g().datos_Comunicacion.checkEnviar = 49;
        ASSERT_TRUE(c.esperarCola(1));
        c.ticks(199);
        EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
        EXPECT_TRUE(c.servicios.errores.empty());
        c.ticks(1);
        EXPECT_EQ(c.g().getEstado_Conexion(), caso.cae ? NO_CONECTADO : CONECTADO);
        EXPECT_EQ(c.servicios.errores, caso.cae ? std::vector<int32_t>{6} : std::vector<int32_t>{});
    }
}
