// The diagnosis runtime of the demo installation on the real channel against korvex-vci-sim on a
// pseudo-terminal: the control initialises it with the shared blocks and the channel's routines, the runtime
// identifies the simulated VCI through them on its own channel byte, and its traffic shares the link with
// the classic road's.
#include "communication/runtime/GestionComunicacionXELNIndividual.h"

#include "CanalPrueba.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

using namespace korvex;
using test::bytes;
using test::CanalConSimulador;

namespace {

const QByteArray kMac = "(00:11:22:33:44:55)";
// The interface connection text: a free piece, the demo flag and the setup project in hexadecimal.
const QByteArray kEntrada = "KX000";

QByteArray hexRuntimeVCI(const std::string& t)
{
    return QByteArray::fromStdString(t).toHex(' ').toUpper();
}

// The runtime's line on channel 0x01 as the simulator's frame log shows it.
QByteArray rxRuntimeVCI(const std::string& linea)
{
    return "RX " + hexRuntimeVCI("\x01" + linea) + "\n";
}
QByteArray txRuntimeVCI(const std::string& linea)
{
    return "TX " + hexRuntimeVCI("\x01" + linea) + "\n";
}

// The control's runtime road on the simulator: channel, then the facade (which loads the installation's
// runtime and hands it the channel's routines).
class RuntimeConSimulador {
public:
    explicit RuntimeConSimulador(const QByteArray& escenario, int32_t canal = 3)
        : c_(escenario), x_(canal, kMac, 0)
    {
    }
    ~RuntimeConSimulador() { x_.desconexionVCI(); }

    TGestionComunicacionXELNIndividual& x() { return x_; }
    CanalConSimulador& c() { return c_; }

    // One identification, waited for in the block; the outcome.
    int32_t identificar(const QByteArray& entrada = kEntrada)
    {
        EXPECT_EQ(x_.conexionVCI(entrada.constData(), static_cast<int32_t>(entrada.size())), 0);
        EXPECT_TRUE(test::esperarHasta([&] { return x_.getStatusConnection(); }, 20000));
        return x_.getResponseConnect();
    }

private:
    CanalConSimulador c_;
    TGestionComunicacionXELNIndividual x_;
};

} // namespace

TEST(RuntimeVCI, ConnectInterfaceReturnsAtOnceAndTheIdentityArrivesInTheBlockWithStatusTwoLast)
{
    RuntimeConSimulador r(R"json({"runtime": {"identification": [
        {"outcome": 0, "pn": "KVX200-A", "sn": "120000", "sn2": "000123", "fw": "3.10 (build 7)",
         "fwArm": "1.04", "expert": 1, "hold": true}]}})json");
    TGestionComunicacionXELNIndividual& x = r.x();
    // The library is the installation's, bound at its absolute path.
    EXPECT_EQ(TSistemaIndividual::instancia().binding()->rutaBiblioteca(),
              r.c().sesion().instalacion().path() + "SYS_SGL/libXELN_X0S_SGL.so");

    ASSERT_EQ(x.conexionVCI(kEntrada.constData(), static_cast<int32_t>(kEntrada.size())), 0);
    // The simulator holds its answer: the call has returned and the attempt has not ended.
    ASSERT_TRUE(r.c().sim().esperarLineas(1));
    EXPECT_FALSE(x.getStatusConnection());
    EXPECT_EQ(x.getDeteccionMedidas(), -1);
    ASSERT_EQ(test::escribir(r.c().canal(), "\x01RELEASE"), 1);

    // Whenever status 2 is seen, outcome and identity are there already.
    ASSERT_TRUE(test::esperarHasta([&] { return x.getStatusConnection(); }));
    EXPECT_EQ(x.getResponseConnect(), 0);
    EXPECT_EQ(x.getVCI_PN(), "KVX200");
    EXPECT_EQ(x.getVCI_SN(), "120000");
    EXPECT_EQ(x.getVCI_SN2(), "000123");
    EXPECT_EQ(x.getVCI_FW(), "3.10 (build 7)");
    EXPECT_EQ(x.getVCI_FWARM(), "1.04");
    EXPECT_EQ(x.getCheckExpert(), 1);
    // The demo installation's USB channel, and the Toshiba port stored back.
    EXPECT_EQ(TSistemaIndividual::instancia().dataCom()->canal.load(), 3);

    ASSERT_TRUE(r.c().sim().esperarLineas(3));
    EXPECT_EQ(r.c().sim().log(),
              rxRuntimeVCI("CIF|KX000") + rxRuntimeVCI("RELEASE") + txRuntimeVCI("CIF_R|0|KVX200-A|120000|000123|3.10 (build 7)|1.04|1"));
}

TEST(RuntimeVCI, EveryIdentificationOutcomeOfTheVCIReachesTheBlock)
{
    // One identification per outcome, in this order; -99 four times (the engine retries it three times).
    const std::vector<int32_t> resultados = {-1, -2, -3, -4, -5, -6, -7, -98, -99, -99, -99, -99, -100, 0};
    QJsonArray lista;
    for (const int32_t v : resultados)
        lista.append(QJsonObject{{"outcome", v}, {"pn", QStringLiteral("PN%1").arg(-v)}});
    RuntimeConSimulador r(
        QJsonDocument(QJsonObject{{"runtime", QJsonObject{{"identification", lista}}}}).toJson());
    // A failed attempt writes no identity: the texts of the one before stay.
    std::memset(TSistemaIndividual::instancia().interfaceData()->pn, 0, KX_VCI_TEXTO_LARGO);
    for (const int32_t v : resultados) {
        EXPECT_EQ(r.identificar(), v);
        EXPECT_EQ(r.x().getVCI_PN(), v == 0 ? "PN0" : "") << v;
    }
}

TEST(RuntimeVCI, WithoutAnAnswerFromTheVCITheOutcomeIsMinus99)
{
    RuntimeConSimulador r(R"({"runtime": {"identification": ["silence", {"outcome": 0}]}})");
    EXPECT_EQ(r.identificar(), -99);
    EXPECT_EQ(r.identificar(), 0);
    ASSERT_TRUE(r.c().sim().esperarLineas(3));
    EXPECT_EQ(r.c().sim().log(),
              rxRuntimeVCI("CIF|KX000") + rxRuntimeVCI("CIF|KX000") + txRuntimeVCI("CIF_R|0|KVX200|120000|000123|3.10|1.04|0"));
}

TEST(RuntimeVCI, WithoutAnAnswerTheSystemConnectionIsMinus2AndAScanStartRaisesErrorFifteen)
{
    RuntimeConSimulador r(R"({})");
    ASSERT_EQ(r.identificar(), 0);
    // The link closed: nothing the runtime sends reaches the VCI, so nothing is answered.
    r.x().desconexionVCI();
    EXPECT_EQ(r.x().setSystemConnection("\x0A\x0B", 2), -2);
    EXPECT_EQ(r.x().getLastError(), 0);
    // A scan or second identification that never started would never end: the runtime's error 15
    // (no frame received, connection lost) tells the control.
    for (const auto& iniciar : {std::function<int32_t()>([&] { return r.x().startVehicleSystemScan(); }),
                                std::function<int32_t()>([&] { return r.x().startSystemIdentification(); })}) {
        EXPECT_EQ(iniciar(), -1);
        ASSERT_TRUE(test::esperarHasta([&] { return r.x().getLastError() != 0; }, 20000));
        EXPECT_EQ(r.x().getLastError(), 15);
        r.x().clearError();
    }
}

TEST(RuntimeVCI, ALinkTheChannelCannotOpenGivesItsResultAndSendsNothing)
{
    {
        // Another program holds "LQT".
        RuntimeConSimulador r(R"({})");
        test::CompanionLQT lqt;
        EXPECT_EQ(r.identificar(), -100);
        lqt.soltar();
        EXPECT_EQ(r.identificar(), 0);
        ASSERT_TRUE(r.c().sim().esperarLineas(2));
        EXPECT_EQ(r.c().sim().log(), rxRuntimeVCI("CIF|KX000") + txRuntimeVCI("CIF_R|0|KVX200|120000|000123|3.10|1.04|0"));
    }
    {
        // Bluetooth (channel 2) on the port the connection text names, the stack refused.
        RuntimeConSimulador r(R"({"port": 4})", 2);
        vci::establecerRechazoPila(true);
        EXPECT_EQ(r.identificar("COM4;KX000"), -7);
        vci::establecerRechazoPila(false);
        EXPECT_EQ(r.identificar("COM4;KX000"), 0);
        ASSERT_TRUE(r.c().sim().esperarLineas(2));
        EXPECT_EQ(r.c().sim().log(), rxRuntimeVCI("CIF|COM4;KX000") + txRuntimeVCI("CIF_R|0|KVX200|120000|000123|3.10|1.04|0"));
    }
}

TEST(RuntimeVCI, RuntimeAndClassicTrafficShareTheLinkWithoutTakingEachOthersFrames)
{
    // The classic replies look like the runtime's answers, and the runtime's like classic frames: each road
    // still gets only its own.
    RuntimeConSimulador r(R"({
        "replies": [{"request": "VOLT", "reply": ["VIN_R|0|CLASSIC", {"text": "V01", "channel": 6}]}],
        "runtime": {"vin": {"rc": 0, "vin": "1M2AX04C0RM000001"}}})");
    ASSERT_EQ(r.identificar(), 0);
    constexpr int kVueltas = 200;
    std::atomic<int> vinesBien{0};
    std::thread runtime([&] {
        for (int i = 0; i < kVueltas; ++i)
            if (r.x().getVinAutomatico() == "1M2AX04C0RM000001")
                ++vinesBien;
    });
    std::vector<std::string> recibidas;
    for (int i = 0; i < kVueltas; ++i) {
        ASSERT_EQ(test::escribir(r.c().canal(), bytes("\x00VOLT", 5)), 1);
        for (int k = 0; k < 2; ++k) {
            const std::optional<std::string> t = test::esperarTrama(r.c().canal());
            ASSERT_TRUE(t);
            recibidas.push_back(*t);
        }
    }
    runtime.join();
    EXPECT_EQ(vinesBien.load(), kVueltas);
    for (int i = 0; i < kVueltas; ++i) {
        EXPECT_EQ(recibidas[2 * i], bytes("\x00VIN_R|0|CLASSIC", 16)) << i;
        EXPECT_EQ(recibidas[2 * i + 1], bytes("\x06V01", 4)) << i;
    }
    EXPECT_TRUE(test::leerTodas(r.c().canal()).empty());
}

TEST(RuntimeVCI, AQuickCallIsNotHeldUpByAnExchangeInProgress)
{
    RuntimeConSimulador r(R"({"runtime": {"identification": [{"outcome": 0, "hold": true}],
                                          "vin": {"rc": 0, "vin": "1M2AX04C0RM000001"}}})");
    ASSERT_EQ(r.x().conexionVCI(kEntrada.constData(), static_cast<int32_t>(kEntrada.size())), 0);
    // The identification waits for its held answer while the VIN is asked and answered.
    ASSERT_TRUE(r.c().sim().esperarLineas(1));
    EXPECT_EQ(r.x().getVinAutomatico(), "1M2AX04C0RM000001");
    EXPECT_FALSE(r.x().getStatusConnection());
    ASSERT_EQ(test::escribir(r.c().canal(), "\x01RELEASE"), 1);
    ASSERT_TRUE(test::esperarHasta([&] { return r.x().getStatusConnection(); }));
    EXPECT_EQ(r.x().getResponseConnect(), 0);
}

TEST(RuntimeVCI, VCIQueriesAreBoundedByTheControlsBuffers)
{
    QJsonArray direcciones, errores;
    for (int i = 0; i < 600; ++i)
        direcciones.append(i + 1);
    errores.append(7);
    const QJsonObject runtime{
        {"vin", QJsonObject{{"rc", 3}, {"vin", "1M2AX04C0RM000001"}}},
        {"ecu", QJsonObject{{"rc", 0}, {"addresses", direcciones}, {"errors", errores}}}};
    RuntimeConSimulador r(QJsonDocument(QJsonObject{{"runtime", runtime}}).toJson());
    ASSERT_EQ(r.identificar(), 0);
    // A VIN with a result other than 0 is no VIN, even though the runtime filled the buffer.
    EXPECT_EQ(r.x().getVinAutomatico(), "");
    int32_t n = -1;
    const std::vector<int32_t> a = r.x().getEcuAddressesDetected(n);
    EXPECT_EQ(n, 500);
    ASSERT_EQ(a.size(), 500u);
    EXPECT_EQ(a.front(), 1);
    EXPECT_EQ(a.back(), 500);
    std::vector<int32_t> e;
    const std::vector<int32_t> b = r.x().getEcuAddressesDetectedAndErrors(e, n);
    EXPECT_EQ(n, 500);
    EXPECT_EQ(b, a);
    ASSERT_EQ(e.size(), 500u);
    EXPECT_EQ(e[0], 7);
    EXPECT_EQ(std::count(e.begin(), e.end(), 0), 499);
}

TEST(RuntimeVCI, TheExpertKeyNeverReachesTheLink)
{
    RuntimeConSimulador r(R"({})");
    ASSERT_EQ(r.identificar(), 0);
    r.x().setExpertMode("SECRETO", 7, 15, 1);
    r.x().setUserCode(4242);
    ASSERT_TRUE(r.c().sim().esperarLineas(4));
    EXPECT_EQ(r.c().sim().log(), rxRuntimeVCI("CIF|KX000") + txRuntimeVCI("CIF_R|0|KVX200|120000|000123|3.10|1.04|0") +
                                     rxRuntimeVCI("EXPERT|1|15") + rxRuntimeVCI("USER|4242"));
}
