// The simulated fault memory: the count, one record per "NEXT" with its value frames, the erase, and the
// injected failures.
#include "simulator/ProcesoDiagnosis.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace korvex::sim;

namespace {

// The "%1" sits after the records list but still inside "faults", so a text put there must begin
// with a comma. The third record leaves out the code, the fmi and the kind to exercise the blanks.
const char* kEscenario = R"({ "faults": { "records": [
  { "component": 20101, "type": 21001, "present": 1, "kind": 2, "code": "110", "fmi": "4",
    "info": [["01", "1250"], ["02", "95"]] },
  { "component": 20102, "type": 21003, "present": 0, "kind": 3, "code": "1", "fmi": "5",
    "values": ["3"], "occurrence": "12" },
  { "component": -1, "type": 21002, "values": ["6.5"] } ] %1 } })";

Simulador simulador(const QString& extra = QString())
{
    Simulador s(Escenario::leer(QString::fromLatin1(kEscenario).arg(extra).toLatin1()));
    s.agregarProceso(crearProcesoDiagnosis(s.escenario().documento));
    return s;
}

// Sends one request on channel 0 and gives back the answers without their channel byte. An answer
// with no bytes would make substr throw.
std::vector<std::string> textos(Simulador& s, const std::string& peticion)
{
    std::vector<std::string> r;
    for (const Salida& x : s.recibir(std::string(1, '\0') + peticion))
        r.push_back(x.bytes.substr(1));
    return r;
}

using V = std::vector<std::string>;

} // namespace

TEST(ProcesoDiagnosis, LecturaRegistroARegistroYBorrado)
{
    Simulador s = simulador();
    // The fault-reading action (code 3) of reference 1221, multiplexer 3, no demo.
    EXPECT_EQ(textos(s, "122100003000300000"), (V{"I01502", "V00A3"}));
    // Component 20101 padded to six, type 21001, present 1, then 02 ending in the kind, code 110
    // padded to eleven and fmi 4 padded to five. Then come two infos, each as number, length and
    // text: 01 04 1250 and 02 02 95.
    EXPECT_EQ(textos(s, "NEXT"), (V{"C20101 21001102110        4    0201041250020295"}));
    // The value 3 goes out as V00 and the occurrence 12 follows as V01. This record alone has an
    // occurrence, and its digit after the present flag is 1.
    EXPECT_EQ(textos(s, "NEXT"), (V{"C20102 210030131          5    ", "V00A3", "V01A12"}));
    // Component -1 and the missing code and fmi come out as blanks of full width.
    EXPECT_EQ(textos(s, "NEXT"), (V{"C      21002100                ", "V00A6.5"}));
    // After the last record the reading does not start over.
    EXPECT_EQ(textos(s, "NEXT"), V{});
    EXPECT_EQ(textos(s, "VAL"), V{"M"});
    EXPECT_EQ(textos(s, "VAL"), V{});
    // The erase (code 1600).
    EXPECT_EQ(textos(s, "122100003160000000"), V{"I01504"});
    EXPECT_EQ(textos(s, "ESC"), V{"M"});
}

TEST(ProcesoDiagnosis, FallosInyectados)
{
    struct Caso {
        const char* extra;
        V cuenta;
        V primerNext;
    };
    // The "count0" and "noerror" cases change the answer to the count, yet the first record can
    // still be read.
    for (const Caso& k : {Caso{R"(, "inject": "count0")", {"I01502", "V00A0"}, {"C20101 21001102110        4    0201041250020295"}},
                          Caso{R"(, "inject": "noerror")", {"I01503"}, {"C20101 21001102110        4    0201041250020295"}},
                          Caso{R"(, "inject": "end")", {"L01515"}, {}},
                          Caso{R"(, "inject": "stall", "at": 2)", {"I01502", "V00A3"}, {"C20101 21001102110        4    0201041250020295"}},
                          Caso{R"(, "inject": "silence", "at": 1)", {"I01502", "V00A3"}, {}},
                          Caso{R"(, "inject": "dataset", "request": "003ABC002X1")", {"JDS003ABC002X1"}, {}}}) {
        SCOPED_TRACE(k.extra);
        Simulador s = simulador(QString::fromLatin1(k.extra));
        EXPECT_EQ(textos(s, "122100003000300000"), k.cuenta);
        // Here the count is held back until the tester has answered the data request, so the
        // reading steps below do not apply.
        if (std::string(k.extra).find("dataset") != std::string::npos) {
            EXPECT_EQ(textos(s, "JDS00412.5"), (V{"I01502", "V00A3"}));
            continue;
        }
        EXPECT_EQ(textos(s, "NEXT"), k.primerNext);
        // The second record stops after its first frame: V00A3 and V01A12 stay out.
        if (std::string(k.extra).find("stall") != std::string::npos) {
            EXPECT_EQ(textos(s, "NEXT"), V{"C20102 210030131          5    "});
        }
    }
    // An unknown failure name and an unknown key are both refused while the simulator is being
    // built.
    EXPECT_THROW(simulador(R"(, "inject": "loud")"), std::runtime_error);
    EXPECT_THROW(simulador(R"(, "when": 1)"), std::runtime_error);
}
