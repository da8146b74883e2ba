// The channel on the real serial line against korvex-vci-sim on a pseudo-terminal: frames of every size
// and byte value both ways, the set-up exchange, the tester frame, scripted replies, the simulator's
// failures, and closing while frames stream in.
#include "CanalPrueba.h"

#include "platform/maker/vci_connection/Slip.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <thread>

using namespace korvex;
using test::bytes;
using test::CanalConSimulador;
using test::RespuestasRuntime;

namespace {

const QByteArray kEco = R"({"echo": true, "tester": "TOK"})";

// Frame i of the round trip: `longitud` bytes counting up from a start that moves with i, so that the
// frames together hold every byte value (0xC0 and 0xDB, the line's framing bytes, among them).
std::string tramaPrueba(int i, int longitud)
{
    std::string t(static_cast<size_t>(longitud), '\0');
    for (int k = 0; k < longitud; ++k)
        t[static_cast<size_t>(k)] = static_cast<char>((i * 37 + k) & 0xFF);
    return t;
}

} // namespace

TEST(CanalVCI, FramesOfEverySizeAndByteValueGoOutAndComeBackWholeAndInOrder)
{
    CanalConSimulador c(kEco);
    ASSERT_EQ(c.abrir(), 1);
    std::vector<std::string> enviadas;
    std::vector<int> longitudes = {0, 1, 2, 3, 254, 255, 256, 257, 999, 1000, 1001, 4000};
    for (int l = 5; l < 4000; l += 191)
        longitudes.push_back(l);
    for (size_t i = 0; i < longitudes.size() * 3; ++i) {
        std::string t = tramaPrueba(static_cast<int>(i), longitudes[i % longitudes.size()]);
        if (t == bytes("\x00T", 2) || t == bytes("\x12\x00", 2))
            t += 'x'; // the tester and set-up frames have answers of their own
        enviadas.push_back(t);
    }
    std::vector<std::string> cola, runtime;
    for (const std::string& t : enviadas) {
        ASSERT_EQ(test::escribir(c.canal(), t), 1) << t.size();
        if (!t.empty() && (t[0] == '\x00' || t[0] == '\x06'))
            cola.push_back(t);
        else
            runtime.push_back(t);
    }
    ASSERT_FALSE(cola.empty());
    std::vector<std::string> recibidas;
    ASSERT_TRUE(test::esperarHasta([&] {
        for (auto& t : test::leerTodas(c.canal()))
            recibidas.push_back(std::move(t));
        return recibidas.size() >= cola.size() && RespuestasRuntime::cuantas() >= runtime.size();
    }));
    EXPECT_EQ(recibidas, cola);
    EXPECT_EQ(RespuestasRuntime::todas(), runtime);
    std::array<bool, 256> valores{};
    for (const std::string& t : enviadas)
        for (const char b : t)
            valores[static_cast<uint8_t>(b)] = true;
    EXPECT_EQ(std::count(valores.begin(), valores.end(), true), 256);
}

TEST(CanalVCI, TheSetUpExchangeAnswersAsTheScenarioSays)
{
    const struct {
        QByteArray escenario;
        std::vector<std::string> respuestas; // to three set-up requests
    } casos[] = {
        {R"({})", {bytes("\x00\x12\x00", 3), bytes("\x00\x12\x00", 3), bytes("\x00\x12\x00", 3)}},
        {R"({"setup": ["busy", "ok"]})", {bytes("\x00MF", 3), bytes("\x00\x12\x00", 3), bytes("\x00\x12\x00", 3)}},
        {R"({"setup": "refused"})", {bytes("\x00\x12\x01", 3), bytes("\x00\x12\x01", 3), bytes("\x00\x12\x01", 3)}},
        {R"({"setup": ["silence", "busy", "ok"]})", {bytes("\x00MF", 3), bytes("\x00\x12\x00", 3)}},
    };
    for (const auto& caso : casos) {
        CanalConSimulador c(caso.escenario);
        ASSERT_EQ(c.abrir(), 1);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(test::escribir(c.canal(), bytes("\x12\x00", 2)), 1);
        // The tester frame last: once its answer is there, every answer before it is.
        ASSERT_EQ(test::escribir(c.canal(), bytes("\x00T", 2)), 1);
        std::vector<std::string> recibidas;
        ASSERT_TRUE(test::esperarHasta([&] {
            for (auto& t : test::leerTodas(c.canal()))
                recibidas.push_back(std::move(t));
            return !recibidas.empty() && recibidas.back() == bytes("\x00TOK", 4);
        })) << caso.escenario.toStdString();
        recibidas.pop_back();
        EXPECT_EQ(recibidas, caso.respuestas) << caso.escenario.toStdString();
    }
}

TEST(CanalVCI, TheFrameLogHoldsEveryFrameSeenAndSent)
{
    CanalConSimulador c(R"({"setup": ["busy", "ok"], "replies": [{"request": "VOLT", "reply": [{"hex": "00 56 4F 4C 54 0C 35"}]}]})");
    ASSERT_EQ(c.abrir(), 1);
    for (const std::string& t : {bytes("\x12\x00", 2), bytes("\x12\x00", 2), bytes("\x00VOLT", 5),
                                 bytes("\x00T", 2), bytes("\x00NADA", 5)})
        ASSERT_EQ(test::escribir(c.canal(), t), 1);
    ASSERT_TRUE(c.sim().esperarLineas(9));
    EXPECT_EQ(c.sim().log(), "RX 12 00\n"
                             "TX 00 4D 46\n"
                             "RX 12 00\n"
                             "TX 00 12 00\n"
                             "RX 00 56 4F 4C 54\n"
                             "TX 00 56 4F 4C 54 0C 35\n"
                             "RX 00 54\n"
                             "TX 00 54 4F 4B\n"
                             "RX 00 4E 41 44 41\n");
}

TEST(CanalVCI, ScriptedRepliesWithDelaysPrefixesUsesAndSilence)
{
    CanalConSimulador c(R"({"replies": [
        {"request": "VOLT", "times": 1, "reply": [{"delayMs": 30}, "VOLT\f5"]},
        {"request": "VOLT", "mode": "silence"},
        {"request": "INIT", "match": "prefix", "reply": ["I1", {"text": "V01", "channel": 6}]},
        {"channel": 1, "request": "CIF", "reply": ["CIF_R|0"]},
        {"request": "BUSY", "mode": "busy"}
    ]})");
    ASSERT_EQ(c.abrir(), 1);
    for (const std::string& t : {bytes("\x00VOLT", 5), bytes("\x00VOLT", 5), bytes("\x00INIT0102", 9),
                                 bytes("\x01" "CIF", 4), bytes("\x00" "BUSY", 5), bytes("\x00T", 2)})
        ASSERT_EQ(test::escribir(c.canal(), t), 1);
    std::vector<std::string> recibidas;
    ASSERT_TRUE(test::esperarHasta([&] {
        for (auto& t : test::leerTodas(c.canal()))
            recibidas.push_back(std::move(t));
        return !recibidas.empty() && recibidas.back() == bytes("\x00TOK", 4);
    }));
    EXPECT_EQ(recibidas, (std::vector<std::string>{bytes("\x00VOLT\f5", 7), bytes("\x00I1", 3),
                                                   bytes("\x06V01", 4), bytes("\x00MF", 3), bytes("\x00TOK", 4)}));
    EXPECT_EQ(RespuestasRuntime::todas(), std::vector<std::string>{bytes("\x01" "CIF_R|0", 8)});
}

TEST(CanalVCI, DamagedFramesAreDroppedAndTheNextFrameArrives)
{
    for (const char* dano : {"escape", "overlong", "random"}) {
        CanalConSimulador c(QByteArray(R"({"replies": [{"request": "BAD", "mode": "corrupt", "corrupt": ")") + dano +
                            R"(", "reply": ["GOOD"]}]})");
        ASSERT_EQ(c.abrir(), 1);
        const uint64_t perdidas = vci::tramasPerdidas();
        ASSERT_EQ(test::escribir(c.canal(), bytes("\x00" "BAD", 4)), 1);
        EXPECT_EQ(test::esperarTrama(c.canal()), bytes("\x00GOOD", 5)) << dano;
        EXPECT_EQ(vci::tramasPerdidas(), perdidas + 1) << dano;
        EXPECT_TRUE(test::leerTodas(c.canal()).empty());
        EXPECT_EQ(RespuestasRuntime::cuantas(), 0u) << dano;
        ASSERT_TRUE(c.sim().esperarLineas(3));
        EXPECT_EQ(c.sim().log(), QByteArray("RX 00 42 41 44\nTX! ") + dano + "\nTX 00 47 4F 4F 44\n");
    }
}

TEST(CanalVCI, AnUnpluggedLineDropsThePartialFrameAndANewOpenWorks)
{
    CanalConSimulador c(R"({"replies": [{"request": "PLUG", "mode": "unplug", "reply": ["A reply that never arrives whole"]}]})");
    ASSERT_EQ(c.abrir(), 1);
    ASSERT_EQ(test::escribir(c.canal(), bytes("\x00PLUG", 5)), 1);
    ASSERT_TRUE(c.sim().esperarFin());
    EXPECT_EQ(c.sim().codigoSalida(), 0);
    EXPECT_EQ(c.sim().log(), "RX 00 50 4C 55 47\nUNPLUG\n");
    // The line is gone: writes fail, and nothing of the partial frame was delivered; the runtime's
    // function got the notice of the lost line only.
    EXPECT_TRUE(test::esperarHasta([&] { return test::escribir(c.canal(), bytes("\x00T", 2)) == 0; }));
    EXPECT_TRUE(test::leerTodas(c.canal()).empty());
    EXPECT_TRUE(test::esperarHasta([] { return RespuestasRuntime::todas() == std::vector<std::string>{RespuestasRuntime::kLineaPerdida}; }))
        << RespuestasRuntime::cuantas();
    // Plugged in again (a new simulator enters its line in the port table): the open reopens.
    c.nuevoSimulador(kEco);
    ASSERT_EQ(c.abrir(), 1);
    ASSERT_EQ(test::escribir(c.canal(), bytes("\x00T", 2)), 1);
    EXPECT_EQ(test::esperarTrama(c.canal()), bytes("\x00TOK", 4));
    EXPECT_EQ(c.canal().closeConnection(), 1);
}

TEST(CanalVCI, TheDemoInstallationsOwnSettingsOpenTheSimulatorsLine)
{
    // The channel and port the builder wrote into the settings file, the port table it wrote, and the
    // simulator's entry in it fit together.
    CanalConSimulador c(kEco);
    TConfiguracion* hub = c.sesion().hub();
    ASSERT_TRUE(hub);
    int32_t toshiba = hub->getPuertoToshiba();
    ASSERT_EQ(c.canal().openConnection(hub->getCanalCOM(), hub->getPuerto().constData(), "", 0, toshiba, 1), 1);
    ASSERT_EQ(test::escribir(c.canal(), bytes("\x00T", 2)), 1);
    EXPECT_EQ(test::esperarTrama(c.canal()), bytes("\x00TOK", 4));
    EXPECT_EQ(c.canal().closeConnection(), 1);
}

TEST(CanalVCI, TheSimulatorAnswersWithTheInstallationsControlUnitsAndRefusesAnUnknownOne)
{
    CanalConSimulador c(R"({"units": ["ABS"], "replies": [{"request": "A${unit:ABS:4}", "reply": ["SPV01${unit:ABS:4}000"]}]})");
    ASSERT_EQ(c.abrir(), 1);
    ASSERT_EQ(test::escribir(c.canal(), bytes("\x00" "A1418", 6)), 1);
    EXPECT_EQ(test::esperarTrama(c.canal()), bytes("\x00SPV011418000", 13));
    // A control unit the reference data does not hold stops the start with the reason.
    test::ProgramaPrueba p;
    test::TempFolder tmp;
    QFile f(tmp.file("e.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"units": ["Gearbox"]})");
    f.close();
    ASSERT_TRUE(p.iniciar(test::binDir() + "/korvex-vci-sim",
                          {"--install", c.sesion().instalacion().path(), "--scenario", f.fileName()}));
    ASSERT_TRUE(p.esperarFin(20000));
    EXPECT_EQ(p.codigoSalida(), 2);
    EXPECT_EQ(p.salida(), QByteArray());
    EXPECT_EQ(p.errores(), QByteArray("korvex-vci-sim: units[0]: no control unit \"Gearbox\" in the reference data\n"));
}

TEST(CanalVCI, NoPortInTheTableOrNoSimulatorFailsTheOpen)
{
    CanalConSimulador c(kEco);
    int32_t toshiba = 0;
    // Port 7 is not in the table.
    EXPECT_EQ(c.canal().openConnection(1, "COM7", "", 0, toshiba, 1), -2);
    // The simulator gone: its entry went with it.
    c.sim().parar();
    EXPECT_EQ(c.abrir(), -2);
    EXPECT_EQ(c.canal().closeConnection(), 0);
}

TEST(CanalVCI, TheRealLibraryRefusingTheStackGivesMinus7)
{
    CanalConSimulador c(R"({"port": 4})");
    int32_t toshiba = 0;
    vci::establecerRechazoPila(true);
    EXPECT_EQ(c.canal().openConnection(2, "COM4", "(00:11:22:33:44:55)", 0, toshiba, 1), -7);
    vci::establecerRechazoPila(false);
    EXPECT_EQ(c.canal().openConnection(2, "COM4", "(00:11:22:33:44:55)", 0, toshiba, 1), 1);
    ASSERT_EQ(test::escribir(c.canal(), bytes("\x00T", 2)), 1);
    EXPECT_EQ(test::esperarTrama(c.canal()), bytes("\x00TOK", 4));
}

TEST(CanalVCI, CloseWhileFramesStreamInLeavesNoCallbackBehind)
{
    // One request brings 3000 frames for the runtime and 3000 for the queue.
    QJsonArray respuesta;
    for (int i = 0; i < 3000; ++i) {
        respuesta.append(QJsonObject{{"text", QStringLiteral("STEP|%1").arg(i)}, {"channel", 1}});
        respuesta.append(QStringLiteral("V%1").arg(i));
    }
    QJsonObject entrada{{"request", "STREAM"}, {"reply", respuesta}};
    const QByteArray escenario = QJsonDocument(QJsonObject{{"replies", QJsonArray{entrada}}}).toJson();
    CanalConSimulador c(escenario);
    for (int ronda = 0; ronda < 3; ++ronda) {
        RespuestasRuntime::borrar();
        c.canal().borrarBuffer();
        ASSERT_EQ(c.abrir(), 1);
        ASSERT_EQ(test::escribir(c.canal(), bytes("\x00STREAM", 7)), 1);
        // Close in the middle of the stream, from this (the user-interface) thread.
        ASSERT_TRUE(test::esperarHasta([] { return RespuestasRuntime::cuantas() >= 100; }));
        ASSERT_EQ(c.canal().closeConnection(), 1);
        const size_t alCerrar = RespuestasRuntime::cuantas();
        test::leerTodas(c.canal()); // what came before the close
        // The simulator goes on sending until it has sent everything; no callback follows the close.
        ASSERT_TRUE(c.sim().esperarLineas((ronda + 1) * 6001, 30000));
        EXPECT_EQ(RespuestasRuntime::cuantas(), alCerrar);
        EXPECT_TRUE(test::leerTodas(c.canal()).empty());
    }
}

TEST(CanalVCI, AThousandOpensAndClosesInARow)
{
    CanalConSimulador c(kEco);
    const auto descriptores = [] {
        return QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size();
    };
    const qsizetype antes = descriptores();
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(c.abrir(), 1) << i;
        if (i % 100 == 0) {
            // Echoes of earlier rounds may come first.
            ASSERT_EQ(test::escribir(c.canal(), bytes("\x00T", 2)), 1);
            std::optional<std::string> t;
            do
                t = test::esperarTrama(c.canal());
            while (t == bytes("\x00" "ECHO", 5));
            ASSERT_EQ(t, bytes("\x00TOK", 4)) << i;
        } else {
            ASSERT_EQ(test::escribir(c.canal(), bytes("\x00" "ECHO", 5)), 1);
        }
        ASSERT_EQ(c.canal().closeConnection(), 1) << i;
    }
    EXPECT_EQ(c.canal().closeConnection(), 0);
    // Every device, pipe and lock file opened on the way was closed again.
    EXPECT_EQ(descriptores(), antes);
}
