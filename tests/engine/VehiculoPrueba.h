// A whole vehicle through the session engine as the control drives it: the engine's facade, the
// installation's runtime on the real channel, and korvex-vci-sim on a pseudo-terminal playing the VCI and
// the vehicle's control units. Recording stand-ins take the place of the screens and of the database
// questions the runtime queries answer.
#pragma once

#include "MotorPrueba.h"

#include "communication/CanalPrueba.h"

#include "foundation/utils/MessagePump.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <memory>

namespace korvex::test {

constexpr int32_t kRefAbsVD = 1418;

class ConsultasVehiculo : public Grabadora, public IConsultasSesion_DATA_COM {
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
    explicit VehiculoConSimulador(const QJsonObject& escenario, const QString& bibliotecaSustituta = QString())
        : c_(QJsonDocument(escenario).toJson(), QStringLiteral("1,2"), bibliotecaSustituta), seleccion_(std::make_unique<TGestionSeleccion>(0)),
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
    CanalConSimulador& c() { return c_; }
    // The lines the recorder build of the runtime wrote, when the vehicle runs on it.
    QStringList grabacion()
    {
        QFile f(c_.sesion().instalacion().path() + "SYS_SGL/grabacion.txt");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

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

    std::shared_ptr<SeleccionGrabadora> iSeleccion = std::make_shared<SeleccionGrabadora>();
    std::shared_ptr<ErroresGrabadora> errores = std::make_shared<ErroresGrabadora>();
    std::shared_ptr<AspectosGraficosGrabadora> aspectos = std::make_shared<AspectosGraficosGrabadora>();
    std::shared_ptr<PasoConexionGrabadora> conexion = std::make_shared<PasoConexionGrabadora>();
    std::shared_ptr<AccionesGrabadora> acciones = std::make_shared<AccionesGrabadora>();
    std::shared_ptr<DiagnosisGrabadora> diagnosis = std::make_shared<DiagnosisGrabadora>();
    std::shared_ptr<ConsultasVehiculo> consultas = std::make_shared<ConsultasVehiculo>();

private:
    CanalConSimulador c_;
    std::unique_ptr<TGestionSeleccion> seleccion_;
    std::unique_ptr<TFDiagDATA_COM> facade_;
};

} // namespace korvex::test
