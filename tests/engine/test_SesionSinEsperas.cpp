// The user-interface thread while the session waits for the runtime: a connection through the session
// facade, the installation's runtime on the real channel, and korvex-vci-sim on a pseudo-terminal that
// keeps silent where a case says so. The window's events go on being served while the VCI is silent, and
// a message opened at the end of a connection lets the poll go on serving the runtime's requests.
#include "VehiculoPrueba.h"

#include "foundation/utils/Clock.h"

#include <QJsonArray>
#include <QTimer>

using namespace korvex;

using test::VehiculoConSimulador;

namespace {

// The steps of the database with their label texts: code -> (text, placeholders).
class ConsultasTextos : public test::ConsultasVehiculo {
public:
    std::map<int32_t, std::pair<QString, int32_t>> textos;
    TPasoPtr obtenerPaso(int32_t idAccion, int32_t codPaso) override
    {
        TPasoPtr p = test::ConsultasVehiculo::obtenerPaso(idAccion, codPaso);
        const auto it = textos.find(codPaso);
        if (p && it != textos.end()) {
            p->getEtiquetaDesarrollo()->setTexto(it->second.first);
            p->getEtiquetaDesarrollo()->setNumeroVariables(it->second.second);
        }
        return p;
    }
};

// A request of the runtime line the VCI leaves unanswered once, so that the runtime's own wait runs out.
QJsonObject silencio(const char* peticion)
{
    return QJsonObject{{"channel", 1}, {"request", peticion}, {"match", "prefix"}, {"mode", "silence"}, {"times", 1}};
}

// Counts the events the user-interface thread serves while `durante` holds: a zero-interval timer runs
// once per round of the event loop, so a thread that waits without serving its events counts nothing.
class SondaEventos {
public:
    explicit SondaEventos(std::function<bool()> durante) : durante_(std::move(durante))
    {
        t_.setInterval(0);
        QObject::connect(&t_, &QTimer::timeout, [this] {
            if (durante_())
                ++servidos;
        });
        t_.start();
    }
    int servidos = 0;

private:
    std::function<bool()> durante_;
    QTimer t_;
};

// The scenario of an ABS whose connection ends connected, with what the unit offers.
QJsonObject conexionHasta255(const QJsonArray& antes = {})
{
    QJsonArray guion = antes;
    guion.append(QJsonObject{{"available", QJsonObject{{"actions", QJsonArray{3}}, {"measures", QJsonArray{}}}}});
    guion.append(QJsonObject{{"step", 255}});
    return QJsonObject{{"connection", QJsonArray{QJsonValue(guion)}}};
}

} // namespace

TEST(SesionSinEsperas, ConnectionStepTextsAreFilledInPlaceAndSplitIntoTheirLines)
{
    struct Caso {
        int32_t paso;
        const char* texto;
        QStringList variables;
        QStringList lineas;
    };
    const std::vector<Caso> casos = {
        // Empty fields between bars give no line.
        {1000, "|Code: #||Value: #|", {"A", "B"}, {"Code: A", "Value: B"}},
        // Each value takes the first "#" still there: one that holds "#" is filled by the next value.
        {1001, "Value: #|#", {"1#", "2"}, {"Value: 12", "#"}},
        // Places left over stay "#".
        {1002, "#|#|#", {"A"}, {"A", "#", "#"}},
        {1003, "No places", {"A"}, {"No places"}},
    };
    QJsonArray guion{QJsonObject{{"step", 301}}};
    for (const Caso& c : casos) {
        QJsonArray vars;
        for (const QString& v : c.variables)
            vars.append(v);
        guion.append(QJsonObject{{"step", c.paso}, {"vars", vars}});
        guion.append("event");
    }
    VehiculoConSimulador s(QJsonObject{{"runtime", conexionHasta255(guion)}});
    auto consultas = std::make_shared<ConsultasTextos>();
    s.motor().consultas = consultas;
    for (const Caso& c : casos) {
        consultas->pasos[c.paso] = 1;
        consultas->textos[c.paso] = {QString::fromUtf8(c.texto), static_cast<int32_t>(c.variables.size())};
    }
    s.iSeleccion->tipoVisualizacion = 1;
    ASSERT_EQ(s.conectar(), 0);
    TGestionDATA_COM& m = s.motor();
    for (const Caso& c : casos) {
        const QString mostrado = QStringLiteral("mostrarPasoConexion_DATA_COM(%1)").arg(c.paso);
        ASSERT_TRUE(s.esperar([&] { return s.conexion->llamadas().contains(mostrado); })) << c.texto;
        ASSERT_TRUE(m.pasoActualConexion) << c.texto;
        EXPECT_EQ(m.pasoActualConexion->getEtiquetaDesarrollo()->getTextoEtiquetas(), c.lineas) << c.texto;
        s.facade().validarPaso(nullptr);
    }
}

TEST(SesionSinEsperas, TheWindowIsServedWhileTheVCIIsSilentDuringTheSystemConnection)
{
    VehiculoConSimulador s(QJsonObject{{"replies", QJsonArray{silencio("SYSCONN")}}});
    // From the connection string sent until the connection call has returned.
    bool enLlamada = true;
    SondaEventos sonda([&] { return enLlamada && !s.lineas().filter("RX SYSCONN").isEmpty(); });
    EXPECT_EQ(s.conectar(), 0);
    enLlamada = false;
    // The runtime waits 2 s for the answer: the window's events go on at least once per 100 ms of it.
    EXPECT_GE(sonda.servidos, 20);
    EXPECT_EQ(s.errores->llamadas(), QStringList{"mostrarErrorVCI_DATA_COM(6)"});
    EXPECT_FALSE(s.motor().actualizarConexion);
    EXPECT_FALSE(TFDiagDATA_COM::hilosEnProceso());
}

namespace {

// The main form: the unknown-reference message is modal; while it is open the runtime asks for data sets,
// and the message closes once `respuestas` of them have been answered (or its bound has passed).
class AspectosModal : public test::AspectosGraficosGrabadora {
public:
    std::function<void()> alAbrir;
    void mostrarMensajeInformacionQuorvinFeedback_DATA_COM(const QString& sms) override
    {
        test::AspectosGraficosGrabadora::mostrarMensajeInformacionQuorvinFeedback_DATA_COM(sms);
        if (alAbrir)
            alAbrir();
    }
};

} // namespace

TEST(SesionSinEsperas, AMessageOpenedAtTheEndOfAConnectionLetsThePollServeTheRuntime)
{
    VehiculoConSimulador s(QJsonObject{{"runtime", conexionHasta255({QJsonObject{{"step", 301}}})}});
    auto aspectos = std::make_shared<AspectosModal>();
    s.aspectos = aspectos;
    s.iSeleccion->tipoVisualizacion = 1;
    TGestionDATA_COM& m = s.motor();
    // A system with firmware variants whose value matches none: the message is shown.
    m.identificarVariantesSustituto = [&m](int32_t, bool, bool) {
        m.tipoSistema = 2;
        return 1;
    };
    TGestionComunicacionXELNIndividual& x = *m.gComunicacionXELNIndividual;
    constexpr int kRespuestas = 5;
    int respuestas = 0;
    int ticks = 0;
    aspectos->alAbrir = [&] {
        m.juegoDatos = true;
        QMetaObject::Connection c =
            QObject::connect(&m.gTimerDataCom->TimerDataCom, &QTimer::timeout, [&ticks] { ++ticks; });
        // The runtime's side: a data-set request of no data set, asked again once answered.
        const auto pedir = [&x] {
            x.setStringResponse(0, "0");
            x.setStringRequest(1, "0");
            x.setStringRequest(0, "1");
        };
        pedir();
        MessagePump::esperarHasta(
            [&] {
                if (x.getStringResponse(0) == QLatin1String("1")) {
                    ++respuestas;
                    if (respuestas < kRespuestas)
                        pedir();
                }
                return respuestas >= kRespuestas;
            },
            10000);
        QObject::disconnect(c);
    };
    ASSERT_EQ(s.conectar(), 0);
    ASSERT_TRUE(s.esperar([&] { return !s.acciones->llamadas().isEmpty() || !s.errores->llamadas().isEmpty(); }));
    EXPECT_EQ(aspectos->llamadas().filter("QuorvinFeedback").size(), 1);
    // Every request made while the message was open was answered by a tick of the poll.
    EXPECT_EQ(respuestas, kRespuestas);
    EXPECT_GE(ticks, kRespuestas);
    EXPECT_FALSE(m.modalMostrada);
}

TEST(SesionSinEsperas, TheWindowIsServedWhileTheVCIIsSilentOnTheFirmwareValue)
{
    VehiculoConSimulador s(
        QJsonObject{{"runtime", conexionHasta255({QJsonObject{{"step", 301}}})}, {"replies", QJsonArray{silencio("FWVAL")}}});
    s.iSeleccion->tipoVisualizacion = 1;
    TGestionDATA_COM& m = s.motor();
    m.identificarVariantesSustituto = [&m](int32_t, bool, bool) {
        m.tipoSistema = 2;
        return 1;
    };
    // From the firmware value asked until the engine has gone on without it.
    SondaEventos sonda([&] {
        return s.aspectos->llamadas().filter("QuorvinFeedback").isEmpty() && !s.lineas().filter("RX FWVAL").isEmpty();
    });
    ASSERT_EQ(s.conectar(), 0);
    ASSERT_TRUE(s.esperar([&] { return !s.aspectos->llamadas().filter("QuorvinFeedback").isEmpty(); }));
    EXPECT_GE(sonda.servidos, 20);
    // No value: the reference is unknown and the connection goes on with the base variant.
    EXPECT_TRUE(m.referenciaECUDesconocida);
}

TEST(SesionSinEsperas, AConnectionStringThatIsNotHexadecimalIsRefusedWithErrorFortySix)
{
    struct Caso {
        const char* nombre;
        std::function<int32_t(VehiculoConSimulador&)> ejecutar;
        QStringList errores;
    };
    const std::vector<Caso> casos = {
        {"connection", [](VehiculoConSimulador& s) { return s.conectar("0A0G"); }, {"mostrarErrorVCI_DATA_COM(46)"}},
        {"reconnection after a switch-off",
         [](VehiculoConSimulador& s) {
             if (s.conectar() != 0 ||
                 !s.esperar([&s] { return !s.acciones->llamadas().isEmpty() || !s.errores->llamadas().isEmpty(); }))
                 return -2;
             s.errores->olvidar();
             s.motor().cadenaConexion = "ZZ";
             return s.motor().reconectarTrasSwitchOff();
         },
         {"mostrarErrorVCI_DATA_COM(46)"}},
    };
    for (const Caso& c : casos) {
        VehiculoConSimulador s(QJsonObject{{"runtime", conexionHasta255({QJsonObject{{"step", 301}}})}});
        s.iSeleccion->tipoVisualizacion = 1;
        const int32_t r = c.ejecutar(s);
        EXPECT_NE(r, -2) << c.nombre;
        EXPECT_EQ(s.errores->llamadas(), c.errores) << c.nombre;
        // The runtime was not handed the string.
        EXPECT_EQ(s.lineas().filter("SYSCONN").size(), c.nombre == std::string("connection") ? 0 : 2) << c.nombre;
    }
}
