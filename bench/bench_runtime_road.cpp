// The runtime road at its real pace: the session facade and engine on the installation's runtime, the
// channel on the serial line and korvex-vci-sim on a pseudo-terminal, the engine's 100 ms poll on the real
// clock (a Qt timer, as the control runs it).
// - Latency of live values: the simulator sends new values of 50 measurements every 137 ms (longer than a
//   poll, never in step with it, so every change is shown itself); each value is the simulator's monotonic
//   time of sending in microseconds. Over 10 000 values, the time from sending to the screen's
//   consultarValores_DATA_COM receiving it, as median and 99th percentile, and their ratio against one
//   poll (goal: the 99th percentile at most 1).
// - System overview of 20 simulated units, each connected, its faults read and cleared, disconnected,
//   against the time the road itself needs: one poll per runtime step the simulator sent (a step is seen
//   on the next poll), each system's diagnosis time after connecting and the reset time after each
//   disconnect. Prints the ratio of the two (goal at most 1.1).
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/channel/GestionCanalesCOM.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/utils/MessagePump.h"
#include "platform/maker/vci_connection/ConexionVCI.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "bench/CaminoRuntime.h"
#include "bench/InformeTiempos.h"
#include "tests/common/InterfacesDataComGrabadoras.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace korvex;
using korvex::bench::ahoraUs;
using korvex::bench::percentil;

namespace {

constexpr int kMedidas = 50;
constexpr int kValores = 10000;
constexpr int kPeriodoMs = 137;
constexpr int kUnidades = 20;
constexpr int32_t kTDiag = 150;
constexpr int32_t kTReset = 100;
// The demo ABS, connected through the overview on each unit in turn.
constexpr int32_t kRefSistema = 1418;
constexpr int32_t kRefMotorRT = 2301;

// The steps of the overview's actions: an information step the engine confirms by itself, the fault list,
// the clearing's confirmation.
class ConsultasOverview : public IConsultasSesion_DATA_COM {
public:
    bool tieneJuegoDatos() override { return false; }
    QString obtenerValorJuegoDatos(const QString&, const QString&) override { return QStringLiteral("---"); }
    TVarianteDataComPtr obtenerVarianteByValorSistema(const QString&, int32_t) override { return nullptr; }
    TVarianteDataComPtr obtenerVarianteByRangoSistema(const QString&, int32_t) override { return nullptr; }
    TVarianteDataComPtr obtenerVarianteBase() override { return nullptr; }
    std::vector<int32_t> obtenerAccionesDeVariantes(int32_t, const std::vector<int32_t>&) override { return {}; }
    std::vector<int32_t> obtenerMedidasDeVariantes(int32_t, const std::vector<int32_t>&) override { return {}; }
    int32_t obtenerReferenciaSistemaPadreMedidas(int32_t) override { return 0; }
    void tratarMedidasRTCom(const QString&) override {}
    TPasoPtr obtenerPaso(int32_t, int32_t codPaso) override
    {
        static const std::map<int32_t, int32_t> representaciones = {{1000, 1}, {254, 0}, {245, 1}};
        const auto it = representaciones.find(codPaso);
        if (it == representaciones.end())
            return nullptr;
        auto p = std::make_shared<TPaso>(std::make_shared<TEtiquetaDesarrollo>(codPaso, QString()), codPaso);
        p->setIdRepresentacion(it->second);
        return p;
    }
};

// The live-values screen: the latency of every value that changed since the poll before.
class PantallaValores : public test::CVGrabadora {
public:
    void consultarValores_DATA_COM(const TListaPtr& l) override { cambios.registrar(l, ahoraUs(), midiendo); }
    bool midiendo = false;
    bench::TCambiosValores cambios;
};

double g_medianaUs = 0, g_p99Us = 0;
size_t g_valores = 0;
double g_overviewMs = 0, g_caminoMs = 0;

void BM_LatenciaValoresRuntime(benchmark::State& state)
{
    // The unit offers the system's measurements; its values are the simulator's clock.
    const QJsonArray conexion{QJsonValue(QJsonArray{
        QJsonObject{{"available", QJsonObject{{"actions", QJsonArray{3, 1308}}, {"measures", QJsonArray{}}}}},
        QJsonObject{{"step", 255}}})};
    bench::TCaminoRuntime c(QJsonObject{{"runtime", QJsonObject{{"connection", conexion}}},
                         {"runtimeValues", QJsonObject{{"clock", true}, {"periodMs", kPeriodoMs}}}});
    if (!c.error().isEmpty()) {
        state.SkipWithError(c.error().toStdString().c_str());
        return;
    }
    auto pantalla = std::make_shared<PantallaValores>();
    auto medidas = std::make_shared<TLista>();
    for (int i = 0; i < kMedidas; ++i)
        medidas->setElemento(std::make_shared<TMedidaDataCom>(
            std::make_shared<TEtiquetaDesarrollo>(62001 + i, QStringLiteral("M%1").arg(i))));
    if (c.f().conectarSistema(kRefMotorRT, kRefMotorRT, 3301, std::make_shared<QStringList>(QStringList{"M1"}),
                              c.acciones, c.conexion, c.errores, c.aspectos, QStringLiteral("RT"), 1, c.diagnosis,
                              false, "", 0, "", "", -1, QStringLiteral("0A0B")) != 0 ||
        !MessagePump::esperarHasta([&] { return TFDiagDATA_COM::consultarVariableConectado(); }, 20000)) {
        state.SkipWithError("the system did not connect");
        return;
    }
    for (auto _ : state) {
        c.f().mostrarMedidasSeleccionadas(medidas, pantalla);
        // The first changes are left out: the stream and the poll settle.
        MessagePump::esperar(5 * kPeriodoMs);
        pantalla->midiendo = true;
        MessagePump::esperarHasta([&] { return pantalla->cambios.latenciasUs.size() >= size_t(kValores); },
                                  int64_t(kValores / kMedidas + 20) * kPeriodoMs * 2);
        pantalla->midiendo = false;
        c.f().PararMedidas(pantalla);
    }
    const std::vector<double>& l = pantalla->cambios.latenciasUs;
    g_valores = l.size();
    g_medianaUs = percentil(l, 0.5);
    g_p99Us = percentil(l, 0.99);
    state.counters["values"] = double(l.size());
    state.counters["median_ms"] = g_medianaUs / 1000;
    state.counters["p99_ms"] = g_p99Us / 1000;
}

void BM_SystemOverviewRuntime(benchmark::State& state)
{
    // Each unit: connected (step 255), its fault reading (an information step, the fault list, the end)
    // and its clearing (a confirmation, the end).
    const QJsonArray lectura{QJsonObject{{"step", 1000}}, "event", QJsonObject{{"step", 254}},
                             QJsonObject{{"step", 255}}};
    const QJsonArray borrado{QJsonObject{{"step", 245}}, "event", QJsonObject{{"step", 255}}};
    QJsonArray unidades;
    for (int i = 0; i < kUnidades; ++i)
        unidades.append(QJsonObject{{"mux", QStringLiteral("U%1").arg(i)},
                                    {"address", QString::number(128 + i)},
                                    {"protocol", i % 2 ? "J1939" : "J1708"},
                                    {"actions", QJsonObject{{"3", lectura}, {"1600", borrado}}}});
    bench::TCaminoRuntime c(QJsonObject{{"vehicle", QJsonObject{{"units", unidades}, {"waitIdentification", 0}}}});
    if (!c.error().isEmpty()) {
        state.SkipWithError(c.error().toStdString().c_str());
        return;
    }
    gestionDATA_COM()->consultas = std::make_shared<ConsultasOverview>();
    TFDiagDATA_COM::setTiemposEspera(kTReset, kTDiag, false);
    if (TFDiagDATA_COM::conectarVCISystemOverview(QStringLiteral("Overview"), c.errores, c.aspectos) != 0) {
        state.SkipWithError("the VCI was not identified");
        return;
    }
    for (auto _ : state) {
        const int64_t pasosAntes = c.pasosEnviados();
        const auto inicio = std::chrono::steady_clock::now();
        for (int i = 0; i < kUnidades; ++i) {
            TFDiagDATA_COM::setConectadoOverview(0);
            if (TFDiagDATA_COM::conectarSistemaByOverview(
                    kRefSistema, kRefSistema, 3003, QStringLiteral("U%1").arg(i).toLatin1(), c.acciones, c.conexion,
                    c.errores, c.aspectos, QStringLiteral("Unit %1").arg(i), 1, c.diagnosis, "", 0, "", "", -1,
                    "0A0B", 0, false) != 0 ||
                !MessagePump::esperarHasta([] { return TFDiagDATA_COM::getConectadoOverview() != 0; }, 20000)) {
                state.SkipWithError("a unit did not connect");
                return;
            }
            TAccionPtr a;
            const TListaPtr fallos = TFDiagDATA_COM::realizarDiagnosisOverview(a, nullptr);
            if (!fallos || TFDiagDATA_COM::realizarBorradoErroresOverview() != 1) {
                state.SkipWithError("a unit's faults were not read or cleared");
                return;
            }
            TFDiagDATA_COM::desconectarSistemaOverview();
        }
        g_overviewMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        const int64_t pasos = c.pasosEnviados() - pasosAntes;
        g_caminoMs = double(pasos) * TGestionTimerDataCom::kIntervaloDataComMs +
                     double(kUnidades) * (kTDiag + kTReset);
        state.counters["steps"] = double(pasos);
    }
}

BENCHMARK(BM_LatenciaValoresRuntime)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_SystemOverviewRuntime)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    const double poll = TGestionTimerDataCom::kIntervaloDataComMs * 1000.0;
    if (g_p99Us > 0)
        std::printf("runtime road, live values: latency over %zu values: median %.1f ms, 99th percentile %.1f ms; "
                    "against one poll (%d ms): median %.2f, 99th percentile %.2f (goal: at most 1)\n",
                    g_valores, g_medianaUs / 1000, g_p99Us / 1000, TGestionTimerDataCom::kIntervaloDataComMs,
                    g_medianaUs / poll, g_p99Us / poll);
    if (g_caminoMs > 0)
        std::printf("runtime road, system overview of %d units: %.0f ms, the road itself %.0f ms, ratio %.3f "
                    "(goal <= 1.1)\n",
                    kUnidades, g_overviewMs, g_caminoMs, g_overviewMs / g_caminoMs);
    benchmark::Shutdown();
    return 0;
}
