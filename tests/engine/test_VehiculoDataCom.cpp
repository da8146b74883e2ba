// A whole vehicle through the session engine as the control drives it: the engine's facade, the
// installation's runtime on the real channel, and korvex-vci-sim on a pseudo-terminal playing the VCI and
// the vehicle's control units. Recording stand-ins take the place of the screens and of the database
// questions the runtime queries answer.
#include "MotorPrueba.h"

#include "communication/CanalPrueba.h"

#include "foundation/utils/MessagePump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace korvex;

namespace {

constexpr int32_t kRefAbsVD = 1418;

class ConsultasVehiculo : public test::Grabadora, public IConsultasSesion_DATA_COM {
public:
    // Steps of the database: code -> representation.
    std::map<int32_t, int32_t> pasos;

    bool tieneJuegoDatos() override { return false; }
    QString obtenerValorJuegoDatos(const QString&, const QString&) override { return QStringLiteral("---"); }
    TVarianteDataComPtr obtenerVarianteByValorSistema(const QString&, int32_t) override { return nullptr; }
    TVarianteDataComPtr obtenerVarianteByRangoSistema(const QString&, int32_t) override { return nullptr; }
    TVarianteDataComPtr obtenerVarianteBase() override { return nullptr; }
    std::vector<int32_t> obtenerAccionesDeVariantes(int32_t, const std::vector<int32_t>&) override { return {}; }
    std::vector<int32_t> obtenerMedidasDeVariantes(int32_t, const std::vector<int32_t>&) override { return {}; }
    int32_t obtenerReferenciaSistemaPadreMedidas(int32_t) override { return 0; }
    void tratarMedidasRTCom(const QString&) override {}
    TPasoPtr obtenerPaso(int32_t idAccion, int32_t codPaso) override
    {
        grabar(QStringLiteral("obtenerPaso(%1, %2)").arg(idAccion).arg(codPaso));
        const auto it = pasos.find(codPaso);
        if (it == pasos.end())
            return nullptr;
        auto p = std::make_shared<TPaso>(std::make_shared<TEtiquetaDesarrollo>(codPaso, QString()), codPaso);
        p->setIdRepresentacion(it->second);
        return p;
    }
};

// The control's runtime road with the engine on top: foundation, channel and simulator, then the
// selection manager and the session facade (which loads the installation's runtime).
class VehiculoConSimulador {
public:
    explicit VehiculoConSimulador(const QJsonObject& escenario)
        : c_(QJsonDocument(escenario).toJson()), seleccion_(std::make_unique<TGestionSeleccion>(0)),
          facade_(std::make_unique<TFDiagDATA_COM>(3, QByteArray("(00:11:22:33:44:55)"), 0))
    {
        TFDiagDATA_COM::setISeleccion(iSeleccion);
        motor().consultas = consultas;
    }
    ~VehiculoConSimulador()
    {
        motor().stopTimer();
        facade_.reset();
        seleccion_.reset();
    }

    TGestionDATA_COM& motor() const { return *gestionDATA_COM(); }
    TFDiagDATA_COM& facade() const { return *facade_; }
    test::CanalConSimulador& c() { return c_; }

    // A connection of the demo ABS through the facade, as the connection screen starts it.
    int32_t conectar(const QByteArray& cadena = "0A0B0")
    {
        return facade_->conectarSistema(kRefAbsVD, kRefAbsVD, 3003, std::make_shared<QStringList>(QStringList{"M1"}),
                                        acciones, conexion, errores, aspectos, QStringLiteral("ABS"), 1, diagnosis,
                                        false, "", 0, "", "", -1, QString::fromLatin1(cadena));
    }
    static bool esperar(const std::function<bool()>& hecho, int64_t limiteMs = 20000)
    {
        return MessagePump::esperarHasta(hecho, limiteMs);
    }
    // The simulator's frame log as "RX line" / "TX line", the channel byte of the runtime's traffic left out.
    QStringList lineas()
    {
        QStringList r;
        for (const QByteArray& l : c_.sim().log().split('\n')) {
            if (l.size() < 3)
                continue;
            const QByteArray bytes = QByteArray::fromHex(l.mid(3));
            r << QString::fromLatin1(l.left(3)) + QString::fromLatin1(bytes.mid(bytes.startsWith('\x01') ? 1 : 0));
        }
        return r;
    }

    std::shared_ptr<test::SeleccionGrabadora> iSeleccion = std::make_shared<test::SeleccionGrabadora>();
    std::shared_ptr<test::ErroresGrabadora> errores = std::make_shared<test::ErroresGrabadora>();
    std::shared_ptr<test::AspectosGraficosGrabadora> aspectos = std::make_shared<test::AspectosGraficosGrabadora>();
    std::shared_ptr<test::PasoConexionGrabadora> conexion = std::make_shared<test::PasoConexionGrabadora>();
    std::shared_ptr<test::AccionesGrabadora> acciones = std::make_shared<test::AccionesGrabadora>();
    std::shared_ptr<test::DiagnosisGrabadora> diagnosis = std::make_shared<test::DiagnosisGrabadora>();
    std::shared_ptr<ConsultasVehiculo> consultas = std::make_shared<ConsultasVehiculo>();

private:
    test::CanalConSimulador c_;
    std::unique_ptr<TGestionSeleccion> seleccion_;
    std::unique_ptr<TFDiagDATA_COM> facade_;
};

QJsonArray identificaciones(const std::vector<int32_t>& resultados)
{
    QJsonArray a;
    for (int32_t r : resultados)
        a.append(QJsonObject{{"outcome", r}});
    return a;
}

// The comment records of the session trace from record `desde` on, their text only.
QStringList comentarios(size_t desde)
{
    QStringList r;
    for (const QString& s : test::SesionMotor::traza(desde))
        if (s.startsWith("Comentario |"))
            r << s.section(" | ", 2).section(" / ", 0, 0);
    return r;
}

} // namespace

TEST(VehiculoDataCom, TheReconnectionAfterASwitchOffEndsAfterAFixedNumberOfRounds)
{
    struct Caso {
        const char* nombre;
        std::vector<int32_t> vci; // after the connection's own identification; the last repeats
        int32_t sysconn;
        int32_t resultado;
        QStringList errores;
        QStringList comentarios;
        int32_t identificaciones; // of the reconnection
    };
    const QStringList reintentos = {"Reintento Conexión 1 tras error 006", "Reintento Conexión 2 tras error 006",
                                    "Reintento Conexión 3 tras error 006"};
    const QStringList mux = {"COMANDO MX = M1"};
    const std::vector<Caso> casos = {
        {"connected", {0}, 0, 1, {}, mux, 1},
        {"an unknown outcome", {-8}, 0, 0, {}, {}, 1},
        {"no VCI, every round", {-1}, 0, -1,
         {"mostrarError_DATA_COM(17)", "mostrarError_DATA_COM(17)", "mostrarError_DATA_COM(17)"}, {},
         TGestionDATA_COM::kRondasSwitchOff},
        {"no VCI once", {-98, 0}, 0, 1, {"mostrarError_DATA_COM(17)"}, mux, 2},
        {"error 006 four times", {-99}, 0, -1, {"mostrarError_DATA_COM(6)"}, reintentos, 4},
        {"error 006 once", {-99, 0}, 0, 1, {}, QStringList{reintentos[0]} + mux, 2},
        {"the system may not be accessed", {0}, -1, -1, {"mostrarErrorVCI_DATA_COM(46)"}, mux, 1},
        {"no answer to the connection string", {0}, -2, -1, {"mostrarErrorVCI_DATA_COM(6)"}, mux, 1},
        {"error 25", {-100}, 0, -1, {"mostrarError_DATA_COM(25)"}, {}, 1},
        // The runtime's -6 is not the engine's -6 (that one is a variant failure, never after a switch-off).
        {"the runtime's -6", {-6}, 0, 0, {}, {}, 1},
    };
    for (const Caso& k : casos) {
        std::vector<int32_t> vci{0};
        vci.insert(vci.end(), k.vci.begin(), k.vci.end());
        // The connection's own string is answered 0; the reconnection's as the case says.
        VehiculoConSimulador s(QJsonObject{{"runtime", QJsonObject{{"identification", identificaciones(vci)},
                                                                   {"sysconn", k.sysconn}}}});
        ASSERT_EQ(s.conectar(), 0) << k.nombre;
        TGestionDATA_COM& m = s.motor();
        const int antes = s.lineas().filter("RX CIF").size();
        s.errores->olvidar();
        const size_t desde = test::SesionMotor::registrosTraza();
        EXPECT_EQ(m.reconectarTrasSwitchOff(), k.resultado) << k.nombre;
        EXPECT_EQ(s.errores->llamadas(), k.errores) << k.nombre;
        EXPECT_EQ(comentarios(desde).filter(QRegularExpression("^(Reintento|COMANDO)")), k.comentarios) << k.nombre;
        EXPECT_EQ(s.lineas().filter("RX CIF").size() - antes, k.identificaciones) << k.nombre;
        if (k.resultado == 1) {
            // The connection string as bytes, the odd last digit left out.
            EXPECT_EQ(s.lineas().filter("SYSCONN|").last(), "RX SYSCONN|%0A%0B") << k.nombre;
        }
    }
}
