// The control's runtime road for the benchmarks: a fresh demo installation, the foundation started on
// it, korvex-vci-sim with the benchmark's scenario on a pseudo-terminal, the channel on the serial line and
// the session facade and engine on the installation's runtime, with recording interfaces for the engine's
// callbacks. The engine's 100 ms poll runs on the real clock (a Qt timer, as the control runs it).
#pragma once

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/channel/GestionCanalesCOM.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "platform/maker/vci_connection/ConexionVCI.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "engine/entities/MedidaDataCom.h"
#include "tests/common/InterfacesDataComGrabadoras.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace korvex::bench {

// The values of a delivery that changed since the one before, each being the simulator's time of sending
// in microseconds: with `medir`, their latency up to `momento` is kept. True when any changed.
struct TCambiosValores {
    std::map<int32_t, qint64> vistos;
    std::vector<double> latenciasUs;

    bool registrar(const TListaPtr& l, int64_t momento, bool medir)
    {
        bool cambio = false;
        for (int32_t i = 0; l && i < l->numElementos(); ++i) {
            const auto m = l->getElemento<TMedidaDataCom>(i);
            bool ok = false;
            const qint64 enviado = m ? m->getValor().toLongLong(&ok) : 0;
            if (!ok)
                continue;
            qint64& visto = vistos[i];
            if (enviado != visto) {
                visto = enviado;
                cambio = true;
                if (medir)
                    latenciasUs.push_back(double(momento - enviado));
            }
        }
        return cambio;
    }
};

// korvex-vci-sim (beside the benchmark) on `instalacion` with the scenario file `escenario`, its frames
// logged to `log`: true once it printed its pseudo-terminal; otherwise `error` says why.
inline bool arrancarSimulador(QProcess& sim, const QString& instalacion, const QString& escenario, const QString& log,
                              QString& error)
{
    sim.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/korvex-vci-sim"));
    sim.setArguments({"--install", instalacion, "--scenario", escenario, "--log", log});
    sim.start();
    QDeadlineTimer plazo(10000);
    while (sim.waitForStarted(100) && !sim.canReadLine() && !plazo.hasExpired() && sim.state() == QProcess::Running)
        sim.waitForReadyRead(100);
    if (sim.readLine().startsWith("/dev/"))
        return true;
    error = QStringLiteral("the simulator did not start: ") + QString::fromLocal8Bit(sim.readAllStandardError());
    return false;
}

// The road on a fresh demo installation with the simulator on `escenario`; error() names what failed.
class TCaminoRuntime {
public:
    explicit TCaminoRuntime(const QJsonObject& escenario)
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(tmp_.path()));
        mkinstall::TOpcionesInstalacion o;
        o.destino = tmp_.path() + QStringLiteral("/inst");
        mkinstall::construirInstalacion(o);
        const QString inst = o.destino + QLatin1Char('/');
        if (inicio_.iniciar(inst, 3, false) != 1) {
            error_ = QStringLiteral("start: ") + inicio_.error();
            return;
        }
        QFile f(tmp_.path() + QStringLiteral("/escenario.json"));
        f.open(QIODevice::WriteOnly);
        f.write(QJsonDocument(escenario).toJson());
        f.close();
        log_ = tmp_.path() + QStringLiteral("/sim.log");
        if (!arrancarSimulador(sim_, inst, f.fileName(), log_, error_))
            return;
        vci::instalarImplementacion(nullptr);
        canal_ = std::make_unique<TGestionCanalesCOM>(QStringLiteral("1,2"));
        seleccion_ = std::make_unique<TGestionSeleccion>(0);
        facade_ = std::make_unique<TFDiagDATA_COM>(3, QByteArray("(00:11:22:33:44:55)"), 0);
        iSeleccion->tipoVisualizacion = 1;
        TFDiagDATA_COM::setISeleccion(iSeleccion);
        gestionDATA_COM()->identificarVariantesSustituto = [](int32_t, bool, bool) {
            gestionDATA_COM()->tipoSistema = 1;
            return 1;
        };
    }
    ~TCaminoRuntime()
    {
        if (facade_) {
            TFDiagDATA_COM::stopTimer();
            facade_.reset();
        }
        seleccion_.reset();
        if (canal_)
            canal_->closeConnection();
        canal_.reset();
        sim_.terminate();
        sim_.waitForFinished(10000);
    }
    const QString& error() const { return error_; }
    TFDiagDATA_COM& f() { return *facade_; }
    // The runtime steps the simulator sent so far.
    int64_t pasosEnviados() const
    {
        QFile f(log_);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        int64_t n = 0;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("TX ") && QByteArray::fromHex(l.mid(3)).startsWith("\x01STEP|"))
                ++n;
        return n;
    }

    std::shared_ptr<test::SeleccionGrabadora> iSeleccion = std::make_shared<test::SeleccionGrabadora>();
    std::shared_ptr<test::ErroresGrabadora> errores = std::make_shared<test::ErroresGrabadora>();
    std::shared_ptr<test::AspectosGraficosGrabadora> aspectos = std::make_shared<test::AspectosGraficosGrabadora>();
    std::shared_ptr<test::PasoConexionGrabadora> conexion = std::make_shared<test::PasoConexionGrabadora>();
    std::shared_ptr<test::AccionesGrabadora> acciones = std::make_shared<test::AccionesGrabadora>();
    std::shared_ptr<test::DiagnosisGrabadora> diagnosis = std::make_shared<test::DiagnosisGrabadora>();

private:
    QTemporaryDir tmp_;
    QString log_;
    QProcess sim_;
    TInicioConfiguracion inicio_;
    std::unique_ptr<TGestionCanalesCOM> canal_;
    std::unique_ptr<TGestionSeleccion> seleccion_;
    std::unique_ptr<TFDiagDATA_COM> facade_;
    QString error_;
};

} // namespace korvex::bench
