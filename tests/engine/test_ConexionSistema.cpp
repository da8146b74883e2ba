// A system connected through the session engine as the control connects it: the engine's facade, the
// installation's runtime on the real channel, and korvex-vci-sim on a pseudo-terminal playing the VCI and
// the control unit. Recording stand-ins take the place of the screens and of the database questions that
// the runtime queries answer.
#include "MotorPrueba.h"

#include "communication/CanalPrueba.h"

#include "foundation/utils/MessagePump.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace korvex;

namespace {

const QByteArray kMac = "(00:11:22:33:44:55)";
// The demo ABS: its mux codes and connection string.
constexpr int32_t kRefAbsConexionSistema = 1418;

class ConsultasGrabadora : public test::Grabadora, public IConsultasSesion_DATA_COM {
public:
    // Steps of the database: code -> representation.
    std::map<int32_t, int32_t> pasos;
    // Dataset values keyed "table.register", so {"T1.R1", "11"} answers table T1, register R1 with
    // 11. To be filled before the connection is pumped.
    QMap<QString, QString> juegos;

    bool tieneJuegoDatos() override
    {
        grabar(QStringLiteral("tieneJuegoDatos()"));
        return !juegos.isEmpty();
    }
    QString obtenerValorJuegoDatos(const QString& tabla, const QString& registro) override
    {
        grabar(QStringLiteral("obtenerValorJuegoDatos(%1, %2)").arg(tabla, registro));
        // A pair that is not in the map answers "---", not an empty text.
        return juegos.value(tabla + "." + registro, QStringLiteral("---"));
    }
    TVarianteDataComPtr obtenerVarianteByValorSistema(const QString& r, int32_t tipo) override
    {
        grabar(QStringLiteral("obtenerVarianteByValorSistema(%1, %2)").arg(r).arg(tipo));
        // The lookups by value and by range both find nothing, which leaves obtenerVarianteBase as
        // the one source of a variant here.
        return nullptr;
    }
    TVarianteDataComPtr obtenerVarianteByRangoSistema(const QString& r, int32_t tipo) override
    {
        grabar(QStringLiteral("obtenerVarianteByRangoSistema(%1, %2)").arg(r).arg(tipo));
        return nullptr;
    }
    TVarianteDataComPtr obtenerVarianteBase() override
    {
        grabar(QStringLiteral("obtenerVarianteBase()"));
        // These values can be followed to the wire: the answer to a variant request carries code
        // and addresses as "B01|0x10;0x20".
        auto v = std::make_shared<TVarianteDataCom>(9, QStringLiteral("Base"));
        v->setCodigo("B01");
        v->setCadenaDirecciones("0x10;0x20");
        return v;
    }
    std::vector<int32_t> obtenerAccionesDeVariantes(int32_t ref, const std::vector<int32_t>& ids) override
    {
        grabar(QStringLiteral("obtenerAccionesDeVariantes(%1, %2)").arg(ref).arg(ids.size()));
        // The same two actions whatever the ids are; only the number of ids is recorded, not their
        // values. They end the variant answer as "3,1600".
        return {3, 1600};
    }
    std::vector<int32_t> obtenerMedidasDeVariantes(int32_t ref, const std::vector<int32_t>& ids) override
    {
        grabar(QStringLiteral("obtenerMedidasDeVariantes(%1, %2)").arg(ref).arg(ids.size()));
        return {501, 502};
    }
    int32_t obtenerReferenciaSistemaPadreMedidas(int32_t ref) override
    {
        grabar(QStringLiteral("obtenerReferenciaSistemaPadreMedidas(%1)").arg(ref));
        return 0;
    }
    void tratarMedidasRTCom(const QString& texto) override
    {
        grabar(QStringLiteral("tratarMedidasRTCom(%1)").arg(texto));
    }
    TPasoPtr obtenerPaso(int32_t idAccion, int32_t codPaso) override
    {
        grabar(QStringLiteral("obtenerPaso(%1, %2)").arg(idAccion).arg(codPaso));
        const auto it = pasos.find(codPaso);
        // A code without an entry is an unknown step and gives null. With {1000: 1, 1001: 5}, code
        // 1001 gives a step of representation 5 and code 255 gives null.
        if (it == pasos.end())
            return nullptr;
        auto p = std::make_shared<TPaso>(std::make_shared<TEtiquetaDesarrollo>(codPaso, QString()), codPaso);
        p->setIdRepresentacion(it->second);
        return p;
    }
};

// The function screen, keeping the tree it was shown.
class AccionesConArbol : public test::AccionesGrabadora {
public:
    // Null until the screen is first given a tree; a later tree replaces it.
    TArbolPtr arbol;
    void mostrarArbolAcciones(const TArbolPtr& a) override
    {
        // The base class records the call only as "mostrarArbolAcciones(obj)", so the tree has to
        // be kept here. It is stored before the call is recorded: a test that waits for the
        // recorded call then finds the tree in place.
        arbol = a;
        test::AccionesGrabadora::mostrarArbolAcciones(a);
    }
};

// A tree as text: one line per node, indented by depth, "type <id>" or "action <code>".
QString textoArbolConexionSistema(const TNodoPtr& nodo, int nivel = 0)
{
    QString t;
    // The root itself gets no line, only its descendants do. A null node fails the loop condition
    // at once and gives an empty text, which also ends the recursion for a null child.
    for (int32_t i = 0; nodo && i < nodo->countChild(); ++i) {
        const TNodoPtr h = nodo->getChild(i);
        const TObjectPtr v = h ? h->getValue() : nullptr;
        t += QString(2 * nivel, ' ');
        // A null value or one of another type fails both casts and prints "?", so an unexpected
        // node shows up in the comparison instead of vanishing from it.
        if (const auto a = std::dynamic_pointer_cast<TAccion>(v))
            t += QStringLiteral("action %1\n").arg(a->getCodigo());
        else if (const auto o = std::dynamic_pointer_cast<TOpcion>(v))
            t += QStringLiteral("type %1\n").arg(o->getId());
        else
            t += QStringLiteral("?\n");
        t += textoArbolConexionSistema(h, nivel + 1);
    }
    return t;
}

// The session trace from record `desde`, the moment of a process record left out.
std::string traza(size_t desde)
{
    // Matches the clock time and the day together, as they differ on each run: the end of a
    // process record becomes "1418 / (time) / 0", and the fields around it are still compared.
    static const QRegularExpression momento(QStringLiteral(" / \\d\\d:\\d\\d:\\d\\d / \\d\\d/\\d\\d/\\d{4}"));
    // The records are joined without a line end after the last one, so expected texts must not end
    // in one either.
    return test::SesionMotor::traza(desde).join("\n").replace(momento, QStringLiteral(" / (time)")).toStdString();
}

// The control's runtime road with the engine on top: foundation, channel and simulator, then the
// selection manager and the session facade (which loads the installation's runtime).
class MotorConSimulador {
public:
    explicit MotorConSimulador(const QByteArray& escenario)
        : c_(escenario), seleccion_(std::make_unique<TGestionSeleccion>(0)),
          facade_(std::make_unique<TFDiagDATA_COM>(3, kMac, 0))
    {
        TFDiagDATA_COM::setISeleccion(iSeleccion);
        motor().consultas = consultas;
        // Takes the place of the variant identification: it notes the call, gives the engine the
        // fixture's tipoSistema and returns 1. The field is read when the call comes, so a test
        // may still change it after construction. The lambda holds a pointer to the fixture and
        // must not be called once that is gone.
        motor().identificarVariantesSustituto = [this](int32_t ref, bool switchOff, bool overview) {
            variantes << QStringLiteral("identificarVariantes(%1, %2, %3)").arg(ref).arg(switchOff).arg(overview);
            motor().tipoSistema = tipoSistema;
            return 1;
        };
    }
    // Takes down in the reverse order of construction: the timer is stopped while the engine can
    // still be reached, then the facade goes, then the selection manager. The channel and the
    // simulator go last, as members.
    ~MotorConSimulador()
    {
        motor().stopTimer();
        facade_.reset();
        seleccion_.reset();
    }

    TGestionDATA_COM& motor() const { return *gestionDATA_COM(); }
    TFDiagDATA_COM& facade() const { return *facade_; }
    test::CanalConSimulador& c() { return c_; }

    // Starts a connection and returns without waiting for it to finish; the steps and the tree
    // arrive later, while esperar pumps. A return of 0 therefore does not mean connected. The
    // string is hexadecimal text: "0A0B" reaches the VCI as the bytes %0A%0B.
    int32_t conectar(const QStringList& mux = {"M1"}, const QByteArray& cadena = "0A0B")
    {
        return facade_->conectarSistema(kRefAbsConexionSistema, kRefAbsConexionSistema, 3003, std::make_shared<QStringList>(mux), acciones,
                                        conexion, errores, aspectos, QStringLiteral("ABS"), 1, diagnosis, false,
                                        "", 0, "", "", -1, QString::fromLatin1(cadena));
    }
    // Pumps the user-interface thread (the poll runs) until `hecho`.
    static bool esperar(const std::function<bool()>& hecho, int64_t limiteMs = 20000)
    {
        return MessagePump::esperarHasta(hecho, limiteMs);
    }

    // The engine gets these same objects, so a test reads from them directly what the engine
    // called.
    std::shared_ptr<test::SeleccionGrabadora> iSeleccion = std::make_shared<test::SeleccionGrabadora>();
    std::shared_ptr<test::ErroresGrabadora> errores = std::make_shared<test::ErroresGrabadora>();
    std::shared_ptr<test::AspectosGraficosGrabadora> aspectos = std::make_shared<test::AspectosGraficosGrabadora>();
    std::shared_ptr<test::PasoConexionGrabadora> conexion = std::make_shared<test::PasoConexionGrabadora>();
    std::shared_ptr<AccionesConArbol> acciones = std::make_shared<AccionesConArbol>();
    std::shared_ptr<test::DiagnosisGrabadora> diagnosis = std::make_shared<test::DiagnosisGrabadora>();
    std::shared_ptr<ConsultasGrabadora> consultas = std::make_shared<ConsultasGrabadora>();
    QStringList variantes;
    // The variant combination the variant identification finds.
    int32_t tipoSistema = 1;

private:
    // Must stay the first of the three: members are built in the order of declaration, whatever
    // the initialiser list says, and destroyed in reverse, so the channel outlives the selection
    // manager and the facade.
    test::CanalConSimulador c_;
    std::unique_ptr<TGestionSeleccion> seleccion_;
    std::unique_ptr<TFDiagDATA_COM> facade_;
};

QByteArray escenario(const QJsonObject& runtime)
{
    return QJsonDocument(QJsonObject{{"runtime", runtime}}).toJson();
}

// The calls of a stand-in with repeats of the same call in a row shown once (a step is shown on every
// tick while it lasts).
QStringList sinRepetir(const QStringList& l)
{
    // Only neighbours are merged: A, A, B, A becomes A, B, A, so a step that comes back after
    // another one still counts.
    QStringList r;
    for (const QString& s : l)
        if (r.isEmpty() || r.back() != s)
            r << s;
    return r;
}

// The simulator's frame log as "RX line" / "TX line", the channel byte of the runtime's traffic left out.
QStringList lineasSimulador(const QByteArray& log)
{
    QStringList r;
    for (const QByteArray& l : log.split('\n')) {
        // Skips lines too short for the direction prefix, such as the empty piece after the last
        // line end.
        if (l.size() < 3)
            continue;
        // After the three characters of the direction the log holds hexadecimal bytes: "RX 01 43
        // 49 46" becomes "RX CIF". Only one leading 01 byte is dropped; a line without it is kept
        // whole.
        const QByteArray bytes = QByteArray::fromHex(l.mid(3));
        r << QString::fromLatin1(l.left(3)) + QString::fromLatin1(bytes.mid(bytes.startsWith('\x01') ? 1 : 0));
    }
    return r;
}

// A comment record of the session trace as SesionMotor::traza shows it, with its line end.
QString comentarioTraza(const QString& texto, bool especial = false)
{
    // A record has nine fields parted by slashes, here the text and eight empty ones. The special
    // kind differs in its name and in its last number, 0 instead of 1.
    return (especial ? QStringLiteral("ComentarioEspecial | 0,0,0 | ") : QStringLiteral("Comentario | 0,0,1 | ")) +
           texto + QStringLiteral(" /  /  /  /  /  /  /  / \n");
}

// The records of the session trace of one kind, from record `desde` on.
QStringList registros(size_t desde, const QString& tipo)
{
    QStringList r;
    for (const QString& s : test::SesionMotor::traza(desde))
        if (s.startsWith(tipo + " |"))
            r << s;
    return r;
}

} // namespace

// Each case plays its outcomes to a fresh engine and checks the return value, the error shown, the
// stored outcome and the number of identifications. Four times -99 gives the first try and three
// retries: four identifications, three retry comments, and error 6 shown once.
TEST(ConexionSistema, EveryIdentificationOutcomeReachesItsErrorCode)
{
    struct Caso {
        std::vector<int32_t> vci; // what the VCI answers, one per identification
        int32_t resultado;
        QStringList errores;
        int identificaciones;
    };
    const std::vector<Caso> casos = {
        {{-1}, -1, {"mostrarErrorVCI_DATA_COM(7)"}, 1},
        {{-2}, -1, {"mostrarErrorVCI_DATA_COM(7)"}, 1},
        {{-3}, -1, {"mostrarErrorVCI_DATA_COM(7)"}, 1},
        {{-4}, -1, {"mostrarErrorVCI_DATA_COM(7)"}, 1},
        // -5 and -6 become -105 and -106: not the engine's codes, not shown.
        {{-5}, 0, {}, 1},
        {{-6}, 0, {}, 1},
        {{-7}, -1, {"mostrarErrorVCI_DATA_COM(44)"}, 1},
        {{-98}, -1, {"mostrarErrorVCI_DATA_COM(47)"}, 1},
        // Error 006 is retried three times, then shown.
        {{-99, -99, -99, -99}, -1, {"mostrarErrorVCI_DATA_COM(6)"}, 4},
        {{-100}, -1, {"mostrarErrorVCI_DATA_COM(25)"}, 1},
    };
    for (const Caso& caso : casos) {
        QJsonArray lista;
        for (int32_t v : caso.vci)
            lista.append(QJsonObject{{"outcome", v}});
        // Built inside the loop, so the engine of one case is taken down before the next one is
        // built; motor() goes through a global accessor, and two fixtures at a time would share
        // it.
        MotorConSimulador s(escenario(QJsonObject{{"identification", lista}}));
        // Taken before connecting, so that the records of earlier cases are not counted.
        const size_t desde = test::SesionMotor::registrosTraza();
        EXPECT_EQ(s.conectar(), caso.resultado) << caso.vci[0];
        EXPECT_EQ(s.errores->llamadas(), caso.errores) << caso.vci[0];
        // Outcomes -5 to -7 are stored lowered by 100. So -7 is kept as -107 and yet shown as
        // error 44, while -98, -99 and -100 are kept as they came.
        EXPECT_EQ(s.motor().identificacionVCI, caso.vci[0] >= -7 && caso.vci[0] <= -5 ? caso.vci[0] - 100
                                                                                      : caso.vci[0]);
        // Each identification one CIF; nothing more reaches the VCI.
        ASSERT_TRUE(s.c().sim().esperarLineas(caso.identificaciones * 2));
        // The filter looks for a part of the text, so it finds both the request "RX CIF" and the
        // answer "TX CIF_R": two lines for each identification.
        EXPECT_EQ(lineasSimulador(s.c().sim().log()).filter("CIF").size(), 2 * caso.identificaciones)
            << caso.vci[0];
        // No unit is connected after these outcomes, not even after -5 and -6, for which conectar
        // returns 0.
        EXPECT_EQ(lineasSimulador(s.c().sim().log()).filter("SYSCONN").size(), 0);
        EXPECT_FALSE(s.motor().bConectandoSistema);
        QStringList reintentos;
        for (const QString& r : registros(desde, "Comentario"))
            if (r.contains("Reintento"))
                reintentos << r;
        EXPECT_EQ(reintentos.size(), caso.identificaciones - 1);
    }
}

// Two failures stay within the three retries, so no error is shown. Nothing is pumped after
// conectar, so the engine is still connecting when it is checked and the trace ends at the mux
// command. The serial number in the trace is sn and sn2 joined: 120000 and 000123 give
// 120000000123.
TEST(ConexionSistema, AnErrorSixTwiceIsRetriedAndTheThirdIdentificationConnects)
{
    MotorConSimulador s(escenario(QJsonObject{
        {"identification", QJsonArray{QJsonObject{{"outcome", -99}}, QJsonObject{{"outcome", -99}},
                                      QJsonObject{{"outcome", 0}, {"pn", "KVX200"}, {"sn", "120000"},
                                                  {"sn2", "000123"}}}}}));
    const size_t desde = test::SesionMotor::registrosTraza();
    EXPECT_EQ(s.conectar({"M7"}, "0A0B0"), 0);
    EXPECT_EQ(s.errores->llamadas(), QStringList());
    EXPECT_TRUE(s.motor().bConectandoSistema);
    EXPECT_TRUE(s.motor().actualizarConexion);
    EXPECT_EQ(s.variantes, QStringList{"identificarVariantes(1418, 0, 0)"});
    const char* esperada = "Thread | 0,0,1 | Conexión / USB / Establecimiento de la Conexión: 0 /  /  /  /  /  / \n"
                           "Proceso | 0,0,7 | COMUNICACION_SISTEMA / USB / ABS / 1 / 0 / 1418 / (time) / 0\n"
                           "Accion | 0,0,1 | CONEXION /  /  /  /  /  /  /  / \n"
                           "Comentario | 0,0,1 | Reintento Conexión 1 tras error 006 /  /  /  /  /  /  /  / \n"
                           "Comentario | 0,0,1 | Reintento Conexión 2 tras error 006 /  /  /  /  /  /  /  / \n"
                           "Comentario | 0,0,1 | IDENTIFICACION LINK: PN=KVX200 SN=120000000123 FW=3.10 1.04 "
                           "/  /  /  /  /  /  /  / \n"
                           "Comentario | 0,0,1 | COMANDO MX = M7 /  /  /  /  /  /  /  / ";
    EXPECT_EQ(traza(desde), esperada);
}

TEST(ConexionSistema, ConnectionStepsAreShownAnsweredAndTheTreeOfTheUnitIsBuilt)
{
    // Step 1000 information, 1001 a selection, 1002 an unknown step; then the unit is connected.
    const QJsonArray guion{
        QJsonObject{{"step", 301}},
        QJsonObject{{"step", 1000}},
        "event",
        QJsonObject{{"step", 1001}},
        "event",
        QJsonObject{{"available", QJsonObject{{"actions", QJsonArray{3, 1600, 60}},
                                              {"measures", QJsonArray{}}}}},
        QJsonObject{{"step", 255}},
    };
    // The QJsonValue wrapper makes the script one element of the connection list; a bare array in
    // the braces could be taken as a copy of the list itself. The simulator sends the script up to
    // an "event" and goes on when an EVT line arrives.
    MotorConSimulador s(escenario(QJsonObject{{"connection", QJsonArray{QJsonValue(guion)}}}));
    // Representation 1 is traced as INFORMACION and 5 as SELECCION. Steps 301 and 255 have no
    // entry: 301 leaves no step record, while 255 is still traced as FINAL.
    s.consultas->pasos = {{1000, 1}, {1001, 5}};
    s.iSeleccion->tipoVisualizacion = 1;
    // The configuration is one shared object, not part of the fixture. Expert mode shows in the
    // conversation as "EXPERT|1|1"; the retry test expects "EXPERT|0|1" and so needs the mode off
    // again when it starts.
    TConfiguracion::instancia()->modoExpertoActivado = true;
    // A recognisable text, so that the end of the test can look for it in all that was written.
    TConfiguracion::instancia()->claveCorrecta = "CLAVE-SECRETA-77";
    TConfiguracion::instancia()->setFicheroRTComKorvex(true);
    // The colon and the slash are there on purpose: the name must reach the file system as
    // "ABS_1_x", which the last check matches.
    s.iSeleccion->nombreFicheroSnapshot = "ABS:1/x";
    const size_t desde = test::SesionMotor::registrosTraza();

    ASSERT_EQ(s.conectar(), 0);
    TGestionDATA_COM& m = s.motor();
    // The answer may only be given once the step is on the screen. The test asks whether the call
    // is present, not how often, because a step is shown again on each tick.
    ASSERT_TRUE(s.esperar([&] { return s.conexion->llamadas().contains("mostrarPasoConexion_DATA_COM(1000)"); }));
    // A confirmed step sends an empty event, "EVT|1|"; the selection below sends its option,
    // "EVT|1|B".
    s.facade().validarPaso(nullptr);
    ASSERT_TRUE(s.esperar([&] { return s.conexion->llamadas().contains("mostrarPasoConexion_DATA_COM(1001)"); }));
    s.facade().realizarSeleccion("B", nullptr);
    // The tree is the first thing the function screen is given, so any call on it marks the end of
    // the connection.
    ASSERT_TRUE(s.esperar([&] { return !s.acciones->llamadas().isEmpty(); }));

    EXPECT_EQ(sinRepetir(s.conexion->llamadas()),
              (QStringList{"mostrarPasoConexion_DATA_COM(1000)", "mostrarPasoConexion_DATA_COM(1001)"}));
    EXPECT_EQ(s.acciones->llamadas(), QStringList{"mostrarArbolAcciones(obj)"});
    ASSERT_TRUE(s.acciones->arbol);
    // Present: fault reading, erasing and the modulator test; the brake values group has no measurement
    // present, so it goes with its wheel speeds, and its type with it.
    EXPECT_EQ(textoArbolConexionSistema(s.acciones->arbol->getRoot()).toStdString(),
              "type 2\n  action 3\ntype 8\n  action 60\ntype 22\n  action 1600\n");
    EXPECT_EQ(s.errores->llamadas(), QStringList());
    EXPECT_TRUE(m.conectado);
    EXPECT_FALSE(m.bConectandoSistema);
    EXPECT_FALSE(m.actualizarConexion);
    // What the unit offers, as the tree query got it.
    const TGestionDatosSeleccionDATA_COM& d = *gestionDatosSeleccionDATA_COM();
    EXPECT_EQ(d.getAccionesPresentesFinal(), (TIntArray{3, 1600, 60}));
    EXPECT_TRUE(d.tieneAccionBorrado);

    // Connection steps as step records; the selection's answer as its comment.
    const char* esperada =
        "Thread | 0,0,1 | Conexión / USB / Establecimiento de la Conexión: 0 /  /  /  /  /  / \n"
        "Proceso | 0,0,7 | COMUNICACION_SISTEMA / USB / ABS / 1 / 0 / 1418 / (time) / 0\n"
        "Accion | 0,0,1 | CONEXION /  /  /  /  /  /  /  / \n"
        "Comentario | 0,0,1 | SNAPSHOT INICIADO--> COMMAND=0 /  /  /  /  /  /  /  / \n"
        "Comentario | 0,0,1 | IDENTIFICACION LINK: PN=KVX200 SN=120000000123 FW=3.10 1.04 /  /  /  /  /  /  /  / \n"
        "Comentario | 0,0,1 | COMANDO MX = M1 /  /  /  /  /  /  /  / \n"
        "Paso | 0,0,1000 | INFORMACION /  /  /  /  /  /  /  / \n"
        "ComentarioEspecial | 0,0,0 | VALID /  /  /  /  /  /  /  / \n"
        "Paso | 0,0,1001 | SELECCION /  /  /  /  /  /  /  / \n"
        "ComentarioEspecial | 0,0,0 | Opción Seleccionada: B /  /  /  /  /  /  /  / \n"
        "Paso | 0,0,255 | FINAL /  /  /  /  /  /  /  / \n"
        "InfoConexion | 0,0,4 | ACCESO DIRECTO->  / 0 /  /  /  /  /  /  / \n"
        "InfoConexion | 0,0,3 | A->  / 3, 1600, 60,  /  /  /  /  /  /  / \n"
        "Medida | 0,0,0 |  /  /  /  /  /  /  /  / ";
    EXPECT_EQ(traza(desde), esperada);
    // The whole conversation with the VCI: the unit's connection string as bytes, the expert mode on with
    // the content version and no key.
    EXPECT_EQ(lineasSimulador(s.c().sim().log()).join("\n").toStdString(),
              "RX CIF|COM1;00A\nTX CIF_R|0|KVX200|120000|000123|3.10|1.04|0\nRX MUX|M1\nRX SYSCONN|%0A%0B\n"
              "TX SYSCONN_R|0\nRX LINK\nTX LINK_R|0\nTX STEP|301\nTX STEP|1000\nRX SOSTATUS|0\nRX ADV|0\n"
              "RX EXPERT|1|1\nRX USER|0\nRX EVT|1|\nTX STEP|1001\nRX EVT|1|B\nTX AVAIL|3,1600,60|\nTX STEP|255");

    // No file the run wrote holds the key: the installation (traces, comtraces, snapshot) and the
    // simulator's files.
    QStringList ficheros;
    // Hidden files and subdirectories are included, so the search covers the whole installation
    // folder.
    QDirIterator it(s.c().sesion().instalacion().path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
        const QByteArray contenido = file.readAll();
        EXPECT_FALSE(contenido.contains("CLAVE-SECRETA-77")) << f.toStdString();
        // Traces may hold traffic as hexadecimal text, where a search for the plain key would find
        // nothing.
        EXPECT_FALSE(contenido.contains(QByteArray("CLAVE-SECRETA-77").toHex())) << f.toStdString();
        if (f.contains("comtraces/"))
            ficheros << f.section('/', -1);
    }
    const QByteArray clave = "CLAVE-SECRETA-77";
    // The simulator writes its bytes in upper case with spaces between them, so the key is
    // searched in that form as well as in plain text.
    EXPECT_FALSE(s.c().sim().log().contains(clave.toHex(' ').toUpper()));
    EXPECT_FALSE(s.c().sim().log().contains(clave));
    ASSERT_EQ(ficheros.size(), 1);
    EXPECT_TRUE(QRegularExpression("^comtrace_ABS_1_x_\\d{6}_\\d{6}$").match(ficheros[0]).hasMatch())
        << ficheros[0].toStdString();
}

// With error 8 and three mux codes the link is tried three times, and only the last failure is
// shown, as code 4. With error 17 and one code there is nothing left to try, so code 56 is shown
// after the first attempt.
TEST(ConexionSistema, ErrorsEightAndSeventeenWhileConnectingRetryTheNextMuxCodeThenShowTheirCode)
{
    struct Caso {
        int32_t error;
        QStringList mux;
        QString mostrado;
    };
    const std::vector<Caso> casos = {
        {8, {"M1", "M2", "M3"}, "mostrarError_DATA_COM(4)"},
        {17, {"M1"}, "mostrarError_DATA_COM(56)"},
    };
    for (const Caso& c : casos) {
        const QJsonArray guion{QJsonObject{{"step", 301}}, QJsonObject{{"error", c.error}}};
        // The list holds a single script, yet the expected log has it played again on each new
        // link.
        MotorConSimulador s(escenario(QJsonObject{{"connection", QJsonArray{QJsonValue(guion)}}}));
        const size_t desde = test::SesionMotor::registrosTraza();
        ASSERT_EQ(s.conectar(c.mux), 0);
        ASSERT_TRUE(s.esperar([&] { return !s.errores->llamadas().isEmpty(); })) << c.error;
        EXPECT_EQ(s.errores->llamadas(), QStringList{c.mostrado});
        EXPECT_FALSE(s.motor().actualizarConexion);
        EXPECT_FALSE(s.motor().bConectandoSistema);
        // The index counts from zero and stays on the last code tried: 2 for three codes, 0 for
        // one.
        EXPECT_EQ(s.motor().indexCodMux, c.mux.size() - 1);

        // Each retry: the system disconnected, the next code, the connection string and the link again.
        QString esperado = "RX CIF|COM1;00A\nTX CIF_R|0|KVX200|120000|000123|3.10|1.04|0\n";
        QString traza;
        // Builds the expected conversation and the expected trace side by side, one round per mux
        // code. Every round after the first begins with the disconnection and its two comments.
        for (qsizetype i = 0; i < c.mux.size(); ++i) {
            if (i > 0) {
                esperado += "RX DISSYS|0\nTX DISSYS_R|0\n";
                traza += comentarioTraza("Desconexión correcta del sistema 1418") +
                         comentarioTraza("--- Reintento Conexión (MEMORIA DE CONECTOR o VARIOS CODIGOS MX) ---", true);
            }
            esperado += "RX MUX|" + c.mux[i] + "\nRX SYSCONN|%0A%0B\nTX SYSCONN_R|0\nRX LINK\nTX LINK_R|0\n"
                        "TX STEP|301\nTX ERR|" + QString::number(c.error) + "|0\n"
                        "RX SOSTATUS|0\nRX ADV|0\nRX EXPERT|0|1\nRX USER|0\n";
            traza += comentarioTraza("COMANDO MX = " + c.mux[i]);
        }
        // The joined log has no line end after its last line, so the one left by the loop is
        // removed.
        esperado.chop(1);
        EXPECT_EQ(lineasSimulador(s.c().sim().log()).join("\n").toStdString(), esperado.toStdString());
        // The bare prefix takes in the special comments too, as each retry writes one of each
        // kind; registros() would leave the special ones out.
        QStringList registrosRetry;
        for (const QString& r : test::SesionMotor::traza(desde))
            if (r.startsWith("Comentario"))
                registrosRetry << r;
        registrosRetry.removeFirst(); // the identification
        // comentarioTraza ends each record with a line end, so the joined records need one more to
        // match.
        EXPECT_EQ(registrosRetry.join("\n").toStdString() + "\n", traza.toStdString());
    }
}

TEST(ConexionSistema, TheRuntimesRequestsAreAnsweredThroughTheLink)
{
    // The step comes last on purpose: once it is on the screen, the three requests before it have
    // been dealt with.
    const QJsonArray guion{
        QJsonObject{{"dataset", QJsonArray{QJsonArray{"T1", "R1"}, QJsonArray{"T2", "R2"}}}},
        QJsonObject{{"variant", "REF7"}},
        QJsonObject{{"console", "HOLA"}},
        QJsonObject{{"step", 1000}},
    };
    MotorConSimulador s(escenario(QJsonObject{{"connection", QJsonArray{QJsonValue(guion)}}}));
    s.consultas->juegos = {{"T1.R1", "11"}, {"T2.R2", "22"}};
    s.consultas->pasos = {{1000, 1}};
    ASSERT_EQ(s.conectar(), 0);
    // The variant identification and a system presented through its display set these.
    s.motor().variantesInformacion = true;
    // Set after conectar, which only starts the connection, and before the pump, in which the
    // console text is handled. The 2 comes back as the first argument of mostrarDisplay.
    s.motor().visualizacionDisplay = true;
    s.motor().tipoVisualizacion = 2;
    ASSERT_TRUE(s.esperar([&] { return s.conexion->llamadas().contains("mostrarPasoConexion_DATA_COM(1000)"); }));
    EXPECT_EQ(s.acciones->llamadas(), QStringList{"mostrarDisplay(2, HOLA)"});
    // The first filter keeps the answers, the second those the simulator received. Its own
    // answers, such as CIF_R and LINK_R, are TX lines and drop out. The dataset values come in the
    // order of the request: T1.R1 is 11, T2.R2 is 22.
    QStringList respuestas = lineasSimulador(s.c().sim().log()).filter("_R|").filter("RX ");
    EXPECT_EQ(respuestas.join("\n").toStdString(),
              "RX DATASET_R|11|22\nRX VARREQ_R|B01|0x10;0x20|501,502|3,1600");
}
