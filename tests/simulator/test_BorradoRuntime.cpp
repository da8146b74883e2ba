// The simulated control unit's fault memory on the runtime road: an erasing action empties the fault
// lists of the reading actions it names for the rest of the session, and a malformed "erase" says why.
#include "simulator/ProcesoRuntime.h"

#include "platform/runtime/LineaRuntime.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace korvex;
using namespace korvex::sim;

namespace {

Escenario escenarioBorrado(const char* json)
{
    return Escenario::leer(QByteArray(json));
}

// The lines answered to one runtime line, without their channel byte.
std::vector<std::string> lineasRuntime(ProcesoRuntime& p, const std::string& linea)
{
    std::vector<Salida> salidas;
    EXPECT_TRUE(p.atender(std::string(1, '\x01') + linea, salidas)) << linea;
    std::vector<std::string> r;
    for (const Salida& s : salidas)
        r.push_back(s.bytes.substr(1));
    return r;
}

std::string errorBorrado(const char* json)
{
    try {
        ProcesoRuntime p(escenarioBorrado(json));
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "read";
}

constexpr const char* kUnidad = R"({"runtime": {
    "actions": {
        "3": [{"faults": [{"kind": 1, "occurrence": 2, "presence": 1, "code": "520", "fmi": "3"}]},
              {"step": 254}, "event", {"step": 255}],
        "4": [{"faults": [{"kind": 1, "occurrence": 1, "presence": 0, "code": "610", "fmi": "2"}]},
              {"step": 254}],
        "1600": [{"step": 255}]},
    "erase": {"1600": [3]}}})";

} // namespace

TEST(BorradoRuntime, AnEraseEmptiesTheNamedFaultListsForTheRestOfTheSession)
{
    ProcesoRuntime p(escenarioBorrado(kUnidad));
    const std::vector<std::string> conFallos{"SLOTS|1|1|2|1||520|3|0", "STEP|254"};
    const std::vector<std::string> vacia{"SLOTS|0", "STEP|254"};
    const std::vector<std::string> otra{"SLOTS|1|1|1|0||610|2|0", "STEP|254"};
    const struct {
        std::string linea;
        std::vector<std::string> respuesta;
    } casos[] = {
        {"ACT|3", conFallos},
        {"EVT|1|", {"STEP|255"}},
        {"ACT|3", conFallos}, // read again: the same memory
        {"ACT|1600", {"STEP|255"}},
        {"ACT|3", vacia},
        {"EVT|1|", {"STEP|255"}},
        {"ACT|4", otra}, // an action the erase does not name keeps its faults
        {"ACT|3", vacia},
    };
    for (const auto& c : casos)
        EXPECT_EQ(lineasRuntime(p, c.linea), c.respuesta) << c.linea;
}

TEST(BorradoRuntime, AMalformedEraseSaysWhy)
{
    const struct {
        const char* json;
        std::string error;
    } casos[] = {
        {R"({"runtime": {"erase": []}})", "runtime.erase: an object is expected"},
        {R"({"runtime": {"erase": {"x": [3]}}})", "runtime.erase: \"x\" is not an action code"},
        {R"({"runtime": {"erase": {"1600": 3}}})", "runtime.erase.1600: a list of whole numbers is expected"},
        {R"({"runtime": {"actions": {"1600": []}, "erase": {"1600": [3]}}})",
         "runtime.erase.1600: the action 3 has no script"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(errorBorrado(c.json), c.error) << c.json;
}
