// The simulated VCI's scenario and its processes, frame in, answer out.
#include "simulator/Simulador.h"
#include "simulator/ProcesoRuntime.h"
#include "simulator/ProcesoValores.h"
#include "simulator/ProcesoValoresRuntime.h"

#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <tuple>

using namespace korvex::sim;

namespace {

// Takes the length explicitly because most frames here hold a zero byte, at which a plain literal
// conversion would stop. The length counts the channel byte: "\x00VOLT" is 5. Too small a number
// cuts the frame short without notice.
std::string b(const char* s, size_t n)
{
    return std::string(s, n);
}

// Gives the reason a scenario was refused, or "read" if it was accepted, so a wrongly accepted
// scenario shows up as a plain text difference. Exceptions of other types pass through to the test
// framework.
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
        // The order of the outputs is kept, so delays and the final "end" can be checked in place
        // among the frames. A kind without a case here would add nothing and leave the list one
        // entry short.
        switch (x.tipo) {
        case Salida::Tipo::Trama:
            r.push_back(aHex(x.bytes));
            break;
        case Salida::Tipo::Retardo:
            r.push_back("delay " + std::to_string(x.ms));
            break;
        // Names the kind of damage beside the undamaged bytes, which keeps the comparison exact
        // even for "random".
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

// The messages are compared whole, including the path to the offending value, such as
// replies[0].reply[0], so rewording one in the reader means changing this table too.
TEST(Escenario, AScenarioThatIsNotValidSaysWhy)
{
    // The pair "mode" and "corrupt" is tried from both sides: the mode without its damage, and a
    // damage without the mode. Numbers are tried just past their range, such as 256 for a port and
    // 0 for "times".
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
        {R"({"replies": [{"request": "A", "then": "stop"}]})", "replies[0].then: \"end\" or \"pass\" is expected"},
        {R"({"replies": [{"request": "A", "mode": "silence", "then": "pass"}]})",
         "replies[0].then: \"pass\" goes with a mode that answers"},
        {R"({"replies": [{"request": "A", "channel": 300}]})", "replies[0].channel: a whole number from 0 to 255 is expected"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(error(c.json), c.error) << c.json.toStdString();
}

// One simulator serves the whole table, so the rows depend on their order: uses counted by "times"
// and the position in the "setup" list carry over from row to row.
TEST(Simulador, TheBuiltInAnswersAndTheScriptedTableInOrder)
{
    // Several entries may name the same request; the first one that still has uses left answers.
    // An entry matches the exact text on channel 0 unless it says otherwise. A "hex" reply carries
    // its own channel byte, while a text gets one put before it.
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
    // VOLT is answered by its first entry twice, and the third time falls to the busy entry, 4D
    // 46. VOLTX and the VOLT on channel 6 match nothing. Once the scripted silence is used up, the
    // built-in tester answer 54 4F 4B returns. PLUG has no reply of its own and sends UNPLUGGED,
    // while PLUG2 sends its HALF.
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

// The values of a step's measurements: those of its action's step values first, the plain values for the
// rest and for every other request.
TEST(Simulador, AStepReadsTheStepValuesOfItsAction)
{
    // Action 14701 overrides 101 and 103, leaves 102 to the plain values, and 104 is in neither
    // list, hence 0, 8, --- and --- in the first row below.
    Simulador s(Escenario::leer(R"({
        "runtimeValues": {"values": {"101": ["7"], "102": ["8"]},
                          "stepValues": {"14701": {"101": ["0"], "103": ["---"]}}}})"));
    // The process is built from the document held by the simulator, so the simulator has to exist
    // first.
    s.agregarProceso(crearProcesoValoresRuntime(s.escenario().documento));
    // Joins the answered frames in hexadecimal, turns them back into text and drops the leading
    // channel byte. It suits answers of a single frame: a second frame would leave its channel
    // byte in the middle of the text.
    const auto texto = [&](const std::string& peticion) {
        std::string r;
        for (const std::string& h : respuesta(s, "\x01" + peticion))
            r += h;
        return QString::fromLatin1(QByteArray::fromHex(QByteArray::fromStdString(r).replace(' ', ""))).mid(1);
    };
    // The last row names action 14701 as well, but an "SD" request is not a step's measurement, so
    // it gets the plain 7 instead of the step value 0.
    const struct {
        const char* peticion;
        const char* valores;
    } casos[] = {
        {"STEPMEAS|14701|101,102,103,104", "VALS|4|0|8|---|---"},
        {"STEPMEAS|14702|101,102,103", "VALS|3|7|8|---"},
        {"GET|101,103", "GET_R|2|7|---"},
        {"STEPMEAS|14701|103", "VALS|1|---"},
        {"SD|14701|101", "SD_R|1|7"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(texto(c.peticion).toStdString(), c.valores) << c.peticion;
    // Covers both the reading of the scenario and the building of the process, so a refusal from
    // either one is reported.
    const auto errorValores = [](const char* json) {
        try {
            crearProcesoValoresRuntime(Escenario::leer(json).documento);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("read");
    };
    // An empty list is refused at reading, since it would leave the measurement without a value to
    // send.
    EXPECT_EQ(errorValores(R"({"runtimeValues": {"stepValues": {"14701": {"101": []}}}})"),
              "runtimeValues.stepValues.14701.101: a list of texts is expected");
    EXPECT_EQ(errorValores(R"({"runtimeValues": {"stepValues": {"x": {}}}})"),
              "runtimeValues.stepValues.x: \"x\" is not a whole number");
}

TEST(Simulador, EchoAndSilenceOfTheTester)
{
    // A null tester answer silences the frame 00 54, and the echo does not step in for it.
    Simulador eco(Escenario::leer(R"({"echo": true, "tester": null})"));
    EXPECT_EQ(respuesta(eco, b("\x00T", 2)), std::vector<std::string>{});
    EXPECT_EQ(respuesta(eco, b("\x01X\xC0", 3)), std::vector<std::string>{"01 58 C0"});
    // With the echo on, an empty frame comes back as one empty frame, which differs from no answer
    // at all.
    EXPECT_EQ(respuesta(eco, std::string()), std::vector<std::string>{""});
    // The set-up request keeps its built-in answer: an echo would have been 12 00, without the
    // leading channel 0.
    EXPECT_EQ(respuesta(eco, b("\x12\x00", 2)), std::vector<std::string>{"00 12 00"});

    // A process added later takes what the built-in ones leave, before the echo.
    struct Runtime : Proceso {
        // The return value says whether the frame was taken. On false the simulator goes on, here
        // to the echo, so a process must not add outputs to a frame it declines.
        bool atender(const std::string& t, std::vector<Salida>& salidas) override
        {
            if (t != b("\x01" "CIF", 4))
                return false;
            // The kind is left at its default, which the checks below see as an ordinary frame.
            Salida s;
            s.bytes = b("\x01" "CIF_R", 6);
            salidas.push_back(s);
            return true;
        }
    };
    eco.agregarProceso(std::make_unique<Runtime>());
    EXPECT_EQ(respuesta(eco, b("\x01" "CIF", 4)), std::vector<std::string>{"01 43 49 46 5F 52"});
    // The process declines DIF, so the echo returns it unchanged.
    EXPECT_EQ(respuesta(eco, b("\x01" "DIF", 4)), std::vector<std::string>{"01 44 49 46"});

    // An entry that passes the request on: its damage comes first, then the process's own answer (once;
    // then the process alone).
    Simulador s(Escenario::leer(R"({"replies": [
        {"channel": 1, "request": "CIF", "times": 1, "mode": "corrupt", "corrupt": "escape", "then": "pass"}]})"));
    s.agregarProceso(std::make_unique<Runtime>());
    // The damaged output carries no reply of its own here; the good frame after it comes from the
    // process.
    EXPECT_EQ(respuesta(s, b("\x01" "CIF", 4)), (std::vector<std::string>{"corrupt escape", "01 43 49 46 5F 52"}));
    EXPECT_EQ(respuesta(s, b("\x01" "CIF", 4)), std::vector<std::string>{"01 43 49 46 5F 52"});

    // A muted VCI answers nothing, the tester frame neither, until the next set-up request.
    Simulador m(Escenario::leer(R"({"replies": [{"request": "VOLT", "times": 1, "mode": "mute"}]})"));
    m.agregarProceso(std::make_unique<Runtime>());
    // The mute entry has a single use, yet the second VOLT gets no answer either: the silence is a
    // state of the simulator and does not come from the entry matching again. Both the built-in
    // tester answer and the added process are held back.
    for (const std::string& t : {b("\x00VOLT", 5), b("\x00T", 2), b("\x01" "CIF", 4), b("\x00VOLT", 5)})
        EXPECT_EQ(respuesta(m, t), std::vector<std::string>{}) << aHex(t);
    // The set-up request is itself answered, and the next line shows the tester answering again.
    EXPECT_EQ(respuesta(m, b("\x12\x00", 2)), std::vector<std::string>{"00 12 00"});
    EXPECT_EQ(respuesta(m, b("\x00T", 2)), std::vector<std::string>{"00 54 4F 4B"});
}

TEST(Escenario, TheScenariosOfTheDataFolderRead)
{
    const QDir carpeta(korvex::test::sourceDir() + "/data/sim");
    const QStringList ficheros = carpeta.entryList({"*.json"}, QDir::Files);
    // Without this check a wrong folder would give an empty list and the loop would pass having
    // read nothing.
    ASSERT_FALSE(ficheros.isEmpty());
    for (const QString& f : ficheros)
        EXPECT_NO_THROW(Escenario::leerFichero(carpeta.filePath(f))) << f.toStdString();
}

namespace {

// An installation folder holding only a key file and a reference database with two control units and,
// unless told otherwise, two messages; names and identifiers enciphered as the builder stores them.
class ReferenciaMinima {
public:
    // Writes the key file first and enciphers with those same keys, since the reader has to
    // recover the names with what it finds in the folder. Pass false to leave the message table
    // out altogether, which is different from an empty table.
    explicit ReferenciaMinima(bool conMensajes = true)
    {
        const korvex::TClavesInstalacion claves = korvex::TClavesInstalacion::generar();
        korvex::TFicheroClaves::escribir(korvex::TFicheroClaves::rutaEnInstalacion(path()), claves);
        const korvex::TEncriptacion cifrado(claves);
        {
            // The connection and its query live in this inner block because Qt wants them
            // destroyed before removeDatabase is called. Removing the connection also frees its
            // fixed name for the next object of this class.
            QSqlDatabase bd = QSqlDatabase::addDatabase("QSQLITE", "referencia-minima");
            // The file name is appended directly, so the path must end in a separator.
            bd.setDatabaseName(path() + "x1Korvex1");
            EXPECT_TRUE(bd.open());
            QSqlQuery q(bd);
            EXPECT_TRUE(q.exec("CREATE TABLE TDB28 (FLD01 INTEGER PRIMARY KEY, FLD02 TEXT, FLD03 INTEGER)"));
            for (const auto& [id, nombre, ref] : {std::tuple{3001, "Engine control", 1221}, {3003, "ABS", 1418}}) {
                q.prepare("INSERT INTO TDB28 (FLD01, FLD02, FLD03) VALUES (?, ?, ?)");
                q.addBindValue(id);
                // The name is stored enciphered, while the identifier and the reference stay plain
                // numbers.
                q.addBindValue(cifrado.encriptarBBDD(nombre));
                q.addBindValue(ref);
                EXPECT_TRUE(q.exec());
            }
            if (conMensajes) {
                EXPECT_TRUE(q.exec("CREATE TABLE TDB22 (FLD01 INTEGER PRIMARY KEY, FLD02 TEXT, FLD06 INTEGER)"));
                for (const auto& [id, ident, vars] : {std::tuple{1583, "BODY_SWITCH_ON_SYSTEM", 0}, {77, "BODY_ECU_ERROR", 1}}) {
                    q.prepare("INSERT INTO TDB22 (FLD01, FLD02, FLD06) VALUES (?, ?, ?)");
                    q.addBindValue(id);
                    q.addBindValue(cifrado.encriptarBBDD(ident));
                    q.addBindValue(vars);
                    EXPECT_TRUE(q.exec());
                }
            }
            bd.close();
        }
        QSqlDatabase::removeDatabase("referencia-minima");
    }
    QString path() const { return tmp_.path(); }

private:
    // Holds the files on disk, so keep the object alive while its path is in use.
    korvex::test::TempFolder tmp_;
};

} // namespace

// Goes from a hand-made database with known values to the demo installation, then to the refusals:
// a name that leaves the folder, a file that is not there and a database without messages.
TEST(DatosReferencia, ControlUnitsAndMessagesComeFromTheReferenceDatabase)
{
    ReferenciaMinima ref;
    const DatosReferencia d = DatosReferencia::leer(ref.path());
    ASSERT_TRUE(d.unidad("Engine control"));
    EXPECT_EQ(d.unidad("Engine control")->id, 3001);
    EXPECT_EQ(d.unidad("Engine control")->referencia, 1221);
    // Names are compared with upper and lower case told apart, and an unknown name gives a null
    // pointer instead of an exception.
    EXPECT_EQ(d.unidad("engine control"), nullptr);
    ASSERT_TRUE(d.mensaje("BODY_ECU_ERROR"));
    EXPECT_EQ(d.mensaje("BODY_ECU_ERROR")->id, 77);
    EXPECT_EQ(d.mensaje("BODY_ECU_ERROR")->variables, 1);
    EXPECT_EQ(d.mensaje("BODY_STARTUP"), nullptr);

    // The demo installation's own control units.
    korvex::test::InstalacionPrueba demo;
    const DatosReferencia dd = DatosReferencia::leer(demo.path());
    ASSERT_TRUE(dd.unidad("ABS"));
    EXPECT_EQ(dd.unidad("ABS")->referencia, 1418);

    // Gives the reason the reading failed, or "read" if it went through.
    const auto motivo = [](const QString& carpeta, const QString& base) -> std::string {
        try {
            DatosReferencia::leer(carpeta, base);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "read";
    };
    EXPECT_EQ(motivo(ref.path(), "../x1Korvex1"), "\"../x1Korvex1\" is not a file name of the installation");
    EXPECT_EQ(motivo(ref.path(), "x1Korvex9"), "no reference database " + (ref.path() + "x1Korvex9").toStdString());
    ReferenciaMinima sinMensajes(false);
    // The missing table does not stop the reading; the exception comes when a message is first
    // asked for, so control units remain usable with such a database.
    const DatosReferencia sm = DatosReferencia::leer(sinMensajes.path());
    try {
        sm.mensaje("BODY_ECU_ERROR");
        // Needed because a call that does not throw would otherwise let the test pass.
        ADD_FAILURE() << "a missing message table went unnoticed";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the reference database x1Korvex1 has no messages (TDB22)");
    }
}

TEST(Escenario, NamesOfControlUnitsAndMessagesAreLookedUpInTheReferenceData)
{
    ReferenciaMinima ref;
    std::optional<DatosReferencia> datos;
    std::vector<QString> bases;
    // Notes each database name asked for and keeps the data outside the lambda, since it returns a
    // reference. Another call replaces that data, so a reference from an earlier call must not be
    // used after it.
    const FuenteReferencia fuente = [&](const QString& base) -> const DatosReferencia& {
        bases.push_back(base);
        datos = DatosReferencia::leer(ref.path(), base);
        return *datos;
    };
    Simulador s(Escenario::leer(R"({
        "units": ["ABS", "Engine control"],
        "replies": [
            {"request": "A${unit:ABS:4}", "match": "prefix", "reply": ["SPV02${unit:ABS:4}003${unit:Engine control:4}000"]},
            {"request": "X", "reply": [{"text": "I${message:BODY_SWITCH_ON_SYSTEM}", "channel": 0}, "I${message:BODY_ECU_ERROR:5}"]}
        ]})", fuente));
    // Two units and several placeholders are looked up, yet the source is asked a single time.
    EXPECT_EQ(bases, std::vector<QString>{"x1Korvex1"}); // read once
    ASSERT_EQ(s.escenario().unidades.size(), 2u);
    EXPECT_EQ(s.escenario().unidades[0].nombre, "ABS");
    EXPECT_EQ(s.escenario().unidades[1].referencia, 1221);
    // The placeholders become the references before matching: the request turns into the prefix
    // A1418, which A14180001 begins with. The reply joins SPV02, 1418, 003, 1221 and 000, 19
    // characters plus the channel byte.
    EXPECT_EQ(respuesta(s, b("\x00" "A14180001", 10)), std::vector<std::string>{aHex(b("\x00SPV0214180031221000", 20))});
    // Without a width the identifier goes out as it is, 1583; with width 5 the 77 is filled with
    // zeros to 00077.
    EXPECT_EQ(respuesta(s, b("\x00X", 2)),
              (std::vector<std::string>{aHex(b("\x00I1583", 6)), aHex(b("\x00I00077", 7))}));

    // A scenario without names reads nothing.
    bases.clear();
    Escenario::leer(R"({"replies": [{"request": "A", "reply": ["B"]}]})", fuente);
    EXPECT_TRUE(bases.empty());

    const auto motivo = [&](const QByteArray& json, const FuenteReferencia& f) -> std::string {
        try {
            Escenario::leer(json, f);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "read";
    };
    // A number wider than its field is refused and not cut: 1418 in 3 digits would yield a wrong
    // request. The messages keep the placeholder as written, so the author of a scenario can
    // search for it.
    const struct {
        QByteArray json;
        std::string error;
    } casos[] = {
        {R"({"units": ["Gearbox"]})", "units[0]: no control unit \"Gearbox\" in the reference data"},
        {R"({"units": "ABS"})", "units: a list is expected"},
        {R"({"units": [3001]})", "units[0]: a text is expected"},
        {R"({"reference": "../x1Korvex1"})", "reference: a file name of the installation is expected"},
        {R"({"reference": "x1Korvex9", "units": ["ABS"]})",
         "no reference database " + (ref.path() + "x1Korvex9").toStdString()},
        {R"({"replies": [{"request": "A${unit:ABS:3}"}]})",
         "replies[0].request: 1418 of \"${unit:ABS:3}\" does not fit in 3 digits"},
        {R"({"replies": [{"request": "A${unit:ABS:0}"}]})",
         "replies[0].request: the width in \"${unit:ABS:0}\" is a digit from 1 to 9"},
        {R"({"replies": [{"request": "A${unit:ABS"}]})", "replies[0].request: \"${\" without \"}\""},
        {R"({"replies": [{"request": "A${sistema:ABS}"}]})",
         "replies[0].request: \"${sistema:ABS}\" names neither a unit nor a message"},
        {R"({"replies": [{"request": "A", "reply": ["I${message:BODY_STARTUP}"]}]})",
         "replies[0].reply[0]: no message \"BODY_STARTUP\" in the reference data"},
        {R"({"replies": [{"request": "A", "reply": [{"text": "${unit:}"}]}]})",
         "replies[0].reply[0].text: \"${unit:}\" names neither a unit nor a message"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(motivo(c.json, fuente), c.error) << c.json.toStdString();
    // An empty source is accepted as long as no name needs it; here a unit does.
    EXPECT_EQ(motivo(R"({"units": ["ABS"]})", {}),
              "units[0]: reference data is named, but there is no installation to read it from");
}

// An action whose values stream from its start frames on, without a measure selection (an interaction's
// live values): the start frames at once, then one value frame per gap with a gap more after the cycle,
// until "STOP".
TEST(Simulador, AStreamingActionSendsItsValuesAfterItsStartFramesUntilStop)
{
    Simulador s(Escenario::leer(R"({"values": {"frameMs": 10, "actions": [
        {"action": 201, "start": ["Y0202802"], "stream": 2,
         "series": [{"start": 800, "step": 50}, {"start": 6.5, "step": 0.1, "decimals": 1}]}]}})"));
    s.agregarProceso(crearProcesoValores(s.escenario().documento));
    // Nothing is scheduled until the action has been requested.
    EXPECT_FALSE(s.proximoEnvio());
    EXPECT_EQ(respuesta(s, b("\x00" "000000000020100000", 19)), std::vector<std::string>{"00 59 30 32 30 32 38 30 32"});
    std::vector<std::string> enviadas;
    std::vector<Proceso::Instante> cuando;
    // The simulator is handed the due time it announced, so the test runs through the schedule
    // without waiting. Each of these five rounds sends one value frame.
    for (int i = 0; i < 5; ++i) {
        const std::optional<Proceso::Instante> t = s.proximoEnvio();
        ASSERT_TRUE(t);
        cuando.push_back(*t);
        for (const Salida& x : s.enviarProgramados(*t))
            enviadas.push_back(std::string(x.bytes.begin() + 1, x.bytes.end()));
    }
    // The number after V is the position of the series, and each series advances by its step once
    // per cycle: 800, 850, 900 for the first and 6.5, 6.6 for the second, written with one
    // decimal.
    EXPECT_EQ(enviadas, (std::vector<std::string>{"V00A800", "V01A6.5", "V00A850", "V01A6.6", "V00A900"}));
    EXPECT_EQ(cuando[1] - cuando[0], std::chrono::milliseconds(10));
    // From V01A6.5 to V00A850 a cycle ends, so the 10 ms gap counts twice.
    EXPECT_EQ(cuando[2] - cuando[1], std::chrono::milliseconds(20));
    EXPECT_EQ(respuesta(s, b("\x00STOP", 5)), std::vector<std::string>{});
    // Stopping clears the schedule, so a caller waiting on it has nothing left to wake for.
    EXPECT_FALSE(s.proximoEnvio());

    try {
        // The position is written with two digits, as in V00 and V01, and the accepted range stays
        // within that.
        crearProcesoValores(Escenario::leer(R"({"values": {"actions": [{"action": 201, "stream": 100}]}})").documento);
        ADD_FAILURE() << "a stream of 100 values was read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "values.actions[0].stream: a whole number from 0 to 99 is expected");
    }
}

// A pause in a runtime script: the script goes on by itself once its time has passed (the same step sent
// again, a repetition); an event that comes during a pause is kept for the script's next wait.
TEST(Simulador, APauseOfARuntimeScriptGoesOnByItselfAndKeepsAnEventForLater)
{
    // The script runs until it meets a pause or an "event". A pause leaves a due time behind,
    // whereas an "event" leaves none and waits for the tester.
    Simulador s(Escenario::leer(R"({"runtime": {"connection": [[{"step": 5}, {"pauseMs": 300}, {"step": 5},
        "event", {"step": 7}, {"pauseMs": 50}, "event", {"step": 9}]]}})"));
    s.agregarProceso(std::make_unique<ProcesoRuntime>(s.escenario()));
    // Drops the channel byte, so each output must hold at least one byte.
    const auto lineas = [](const std::vector<Salida>& salidas) {
        std::vector<std::string> r;
        for (const Salida& x : salidas)
            r.push_back(std::string(x.bytes.begin() + 1, x.bytes.end()));
        return r;
    };
    // Taken before the request, so that the due time lies at least 300 ms later however slowly the
    // call runs.
    const Proceso::Instante antes = std::chrono::steady_clock::now();
    EXPECT_EQ(lineas(s.recibir(b("\x01LINK", 5))), (std::vector<std::string>{"LINK_R|0", "STEP|5"}));
    const std::optional<Proceso::Instante> t = s.proximoEnvio();
    ASSERT_TRUE(t);
    EXPECT_GE(*t - antes, std::chrono::milliseconds(300));
    EXPECT_EQ(lineas(s.enviarProgramados(*t)), std::vector<std::string>{"STEP|5"});
    // The script now stands at its first "event", which time alone does not get past.
    EXPECT_FALSE(s.proximoEnvio());
    EXPECT_EQ(lineas(s.recibir(b("\x01" "EVT|1|02", 9))), std::vector<std::string>{"STEP|7"});
    const std::optional<Proceso::Instante> t2 = s.proximoEnvio();
    ASSERT_TRUE(t2);
    // The 50 ms pause is still running, so the event gets no answer yet. It is stored, and once
    // the pause ends the second "event" uses it up at once and step 9 follows in the same sending.
    EXPECT_EQ(lineas(s.recibir(b("\x01" "EVT|2|", 7))), std::vector<std::string>{});
    EXPECT_EQ(lineas(s.enviarProgramados(*t2)), std::vector<std::string>{"STEP|9"});
    // The script has reached its end and leaves nothing scheduled.
    EXPECT_FALSE(s.proximoEnvio());

    try {
        ProcesoRuntime r(Escenario::leer(R"({"runtime": {"connection": [[{"pauseMs": 0}]]}})"));
        ADD_FAILURE() << "a pause of 0 ms was read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "runtime.connection[0][0].pauseMs: from 1 to 60000 is expected");
    }
}
