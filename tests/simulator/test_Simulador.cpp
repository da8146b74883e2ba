// The simulated VCI's scenario and its processes, frame in, answer out.
#include "simulator/Simulador.h"

#include "common/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace korvex::sim;

namespace {

std::string b(const char* s, size_t n)
{
    return std::string(s, n);
}

std::string error(const QByteArray& json)
{
    try {
        Escenario::leer(json);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "read";
}

// The answer as text: frames in hexadecimal, the rest by name.
std::vector<std::string> respuesta(Simulador& s, const std::string& trama)
{
    std::vector<std::string> r;
    for (const Salida& x : s.recibir(trama)) {
        switch (x.tipo) {
        case Salida::Tipo::Trama:
            r.push_back(aHex(x.bytes));
            break;
        case Salida::Tipo::Retardo:
            r.push_back("delay " + std::to_string(x.ms));
            break;
        case Salida::Tipo::Corrupta:
            r.push_back("corrupt " + x.corrupcion);
            break;
        case Salida::Tipo::Desenchufar:
            r.push_back("unplug " + aHex(x.bytes));
            break;
        case Salida::Tipo::Terminar:
            r.push_back("end");
            break;
        }
    }
    return r;
}

} // namespace

TEST(Escenario, AScenarioThatIsNotValidSaysWhy)
{
    const struct {
        QByteArray json;
        std::string error;
    } casos[] = {
        {"{", "not JSON at offset 1: unterminated object"},
        {"[]", "a scenario is a JSON object"},
        {R"({"sertup": "ok"})", "scenario: unknown key \"sertup\""},
        {R"({"port": "COM3"})", "port: \"USB\" or a number from 0 to 255 is expected"},
        {R"({"port": 256})", "port: a whole number from 0 to 255 is expected"},
        {R"({"setup": "maybe"})", "setup: unknown answer \"maybe\""},
        {R"({"setup": []})", "setup: the list is empty"},
        {R"({"echo": 1})", "echo: true or false is expected"},
        {R"({"replies": {}})", "replies: a list is expected"},
        {R"({"replies": [{"reply": ["X"]}]})", "replies[0]: \"request\" or \"requestHex\" is needed"},
        {R"({"replies": [{"request": "A", "mode": "loud"}]})", "replies[0].mode: unknown mode \"loud\""},
        {R"({"replies": [{"request": "A", "mode": "corrupt"}]})",
         "replies[0]: \"corrupt\" goes with the mode \"corrupt\", and only there"},
        {R"({"replies": [{"request": "A", "corrupt": "escape"}]})",
         "replies[0]: \"corrupt\" goes with the mode \"corrupt\", and only there"},
        {R"({"replies": [{"request": "A", "mode": "corrupt", "corrupt": "bent"}]})",
         "replies[0].corrupt: unknown damage \"bent\""},
        {R"({"replies": [{"requestHex": "1"}]})", "\"1\" has an odd number of digits"},
        {R"({"replies": [{"requestHex": "ZZ"}]})", "\"ZZ\" is not hexadecimal"},
        {R"({"replies": [{"request": "A", "times": 0}]})", "replies[0].times: a whole number from 1 to 1000000 is expected"},
        {R"({"replies": [{"request": "A", "reply": [{"delayMs": 5, "text": "X"}]}]})",
         "replies[0].reply[0]: a delay stands alone"},
        {R"({"replies": [{"request": "A", "reply": [{"texto": "X"}]}]})",
         "replies[0].reply[0]: unknown key \"texto\""},
        {R"({"replies": [{"request": "A", "then": "stop"}]})", "replies[0].then: only \"end\" is known"},
        {R"({"replies": [{"request": "A", "channel": 300}]})", "replies[0].channel: a whole number from 0 to 255 is expected"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(error(c.json), c.error) << c.json.toStdString();
}

TEST(Simulador, TheBuiltInAnswersAndTheScriptedTableInOrder)
{
    Simulador s(Escenario::leer(R"({
        "setup": ["busy", "refused", "ok"],
        "replies": [
            {"request": "VOLT", "times": 2, "reply": [{"delayMs": 40}, {"hex": "00 56 0C 35"}]},
            {"request": "VOLT", "mode": "busy"},
            {"request": "INIT", "match": "prefix", "reply": ["I1", {"text": "V", "channel": 6}], "then": "end"},
            {"requestHex": "00 54", "times": 1, "mode": "silence"},
            {"channel": 1, "request": "CIF", "mode": "corrupt", "corrupt": "random", "reply": ["CIF_R|0"]},
            {"request": "PLUG", "mode": "unplug"},
            {"request": "PLUG2", "mode": "unplug", "reply": ["HALF"]}
        ]})"));
    const struct {
        std::string trama;
        std::vector<std::string> respuesta;
    } casos[] = {
        {b("\x12\x00", 2), {"00 4D 46"}},
        {b("\x12\x00", 2), {"00 12 01"}},
        {b("\x12\x00", 2), {"00 12 00"}},
        {b("\x12\x00", 2), {"00 12 00"}}, // the last answer repeats
        {b("\x00VOLT", 5), {"delay 40", "00 56 0C 35"}},
        {b("\x00VOLT", 5), {"delay 40", "00 56 0C 35"}},
        {b("\x00VOLT", 5), {"00 4D 46"}},
        {b("\x00VOLTX", 6), {}},
        {b("\x06VOLT", 5), {}},
        {b("\x00T", 2), {}}, // the scripted silence, once
        {b("\x00T", 2), {"00 54 4F 4B"}},
        {b("\x01" "CIF", 4), {"corrupt random", "01 43 49 46 5F 52 7C 30"}},
        {b("\x00PLUG", 5), {"unplug 00 55 4E 50 4C 55 47 47 45 44"}},
        {b("\x00PLUG2", 6), {"unplug 00 48 41 4C 46"}},
        {b("\x00INIT0102", 9), {"00 49 31", "06 56", "end"}},
        {std::string(), {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(respuesta(s, c.trama), c.respuesta) << aHex(c.trama);
}

TEST(Simulador, EchoAndSilenceOfTheTester)
{
    Simulador eco(Escenario::leer(R"({"echo": true, "tester": null})"));
    EXPECT_EQ(respuesta(eco, b("\x00T", 2)), std::vector<std::string>{});
    EXPECT_EQ(respuesta(eco, b("\x01X\xC0", 3)), std::vector<std::string>{"01 58 C0"});
    EXPECT_EQ(respuesta(eco, std::string()), std::vector<std::string>{""});
    EXPECT_EQ(respuesta(eco, b("\x12\x00", 2)), std::vector<std::string>{"00 12 00"});

    // A process added later takes what the built-in ones leave, before the echo.
    struct Runtime : Proceso {
        bool atender(const std::string& t, std::vector<Salida>& salidas) override
        {
            if (t != b("\x01" "CIF", 4))
                return false;
            Salida s;
            s.bytes = b("\x01" "CIF_R", 6);
            salidas.push_back(s);
            return true;
        }
    };
    eco.agregarProceso(std::make_unique<Runtime>());
    EXPECT_EQ(respuesta(eco, b("\x01" "CIF", 4)), std::vector<std::string>{"01 43 49 46 5F 52"});
    EXPECT_EQ(respuesta(eco, b("\x01" "DIF", 4)), std::vector<std::string>{"01 44 49 46"});
}

TEST(Escenario, TheScenariosOfTheDataFolderRead)
{
    const QDir carpeta(korvex::test::sourceDir() + "/data/sim");
    const QStringList ficheros = carpeta.entryList({"*.json"}, QDir::Files);
    ASSERT_FALSE(ficheros.isEmpty());
    for (const QString& f : ficheros)
        EXPECT_NO_THROW(Escenario::leerFichero(carpeta.filePath(f))) << f.toStdString();
}
