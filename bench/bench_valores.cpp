// Live values on the classic road at its real pace: the communication facade on its 80 ms receive timer
// against korvex-vci-sim on a pseudo-terminal, the live-values screen a recording main form.
// - Latency: over 1000 cycles of one value, the time from the simulator writing a cycle's last frame
//   (the value is the simulator's monotonic time of sending, in microseconds) to the screen service
//   receiving the cycle, as median and 99th percentile, and their ratio against one tick (goal: the
//   99th percentile at most 1).
//   Also the shares of cycles later than one and two ticks, the share of cycles later than one tick that
//   were handed over on the second tick after a tester frame (the tester's answer took the tick before,
//   one frame per tick) with the 99th percentile of the other cycles, and how late a plain timer of one
//   tick fires on the same thread meanwhile: the part of the latency that the machine's load alone brings.
// - CPU: the process's own CPU time per second of wall time, for an idle connected link (tester frames
//   only; goal under 1 % of a core) and for live values at the road's full rate, cycles of 12 values one
//   frame every 74 ms plus one gap per cycle, 12.5 frames per second (goal under 3 %).
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "platform/maker/vci_connection/ConexionVCI.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "bench/EntornoValores.h"
#include "bench/InformeTiempos.h"
#include "tests/common/FormularioPrincipalGrabador.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

using namespace korvex;
using korvex::bench::ahoraUs;
using korvex::bench::percentil;

namespace {

constexpr int32_t kAccion = 200;
constexpr int kCiclos = 1000;
constexpr int kValoresPlenos = 12;
constexpr int kSegundosCPU = 10;

double cpuSegundos()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The live-values screen: each cycle's labels as the screen reads them through the facade.
class Pantalla : public test::FormularioPrincipalGrabador {
public:
    void cargarConsultarValores() override
    {
        const int64_t llegada = ahoraUs();
        if (const comunicacion::TFComunicacionPtr f = comunicacion::fComunicacionClasica()) {
            // Label 1 is the value with its unit: the time the simulator sent it.
            const QString v = f->getEtiqueta(1).section(QLatin1Char(' '), 0, 0);
            bool ok = false;
            const qint64 enviado = v.toLongLong(&ok);
            if (ok && midiendo) {
                latenciasUs.push_back(double(llegada - enviado));
                // The tick counts itself before it reads: 2 on the second tick after the tester frame.
                trasTester.push_back(f->gestion().CONTADOR_TESTER == 2);
            }
        }
        ++ciclos;
        olvidar();
    }
    void cargarMedidasDinamicas(const TListaPtr& l) override { lista = l; }
    std::vector<double> latenciasUs;
    // Per measured cycle: handed over on the second tick after a tester frame.
    std::vector<bool> trasTester;
    int64_t ciclos = 0;
    bool midiendo = false;
    TListaPtr lista;
};

struct Entorno : bench::TEntornoValores {
    std::shared_ptr<Pantalla> pantalla = std::make_shared<Pantalla>();

    bool preparar()
    {
        return TEntornoValores::preparar(R"({"tester": "TOK", "values": {"frameMs": 74, "actions": [
            {"action": 200, "measures": [190], "series": [{"clock": true}]}]}})",
                                         pantalla);
    }

    // The action started and `n` copies of its measure chosen: the stream runs.
    bool comenzarValores(int n)
    {
        pantalla->lista.reset();
        if (facade->realizarAccion(kAccion) != 1 || !correr([&] { return bool(pantalla->lista); }, 10000) ||
            pantalla->lista->numElementos() < 1)
            return false;
        auto sel = std::make_shared<TLista>();
        for (int i = 0; i < n; ++i)
            sel->setElemento(pantalla->lista->getElemento(0));
        return facade->mostrarSeleccionMedidas(sel, 1) == 1;
    }
};

Entorno* g_entorno = nullptr;
double g_medianaUs = 0, g_p99Us = 0, g_cpuInactivo = -1, g_cpuPleno = -1;
double g_sobreUnTick = 0, g_sobreDosTicks = 0; // shares of the cycles later than one and two ticks
// The share of the cycles later than one tick that came on the second tick after a tester frame, and the
// 99th percentile of all other cycles (microseconds).
double g_tardeTrasTester = 0, g_p99SinTesterUs = 0;
// How late a plain precise timer of one tick fired on the same thread while the cycles were measured:
// what the machine's load alone adds to any tick (median and 99th percentile, microseconds).
double g_retrasoMedianaUs = 0, g_retrasoP99Us = 0;

// The share of one core the process used while the loop ran for `segundos`.
double cpuDurante(int segundos)
{
    const double c0 = cpuSegundos();
    const auto t0 = std::chrono::steady_clock::now();
    Entorno::correr({}, segundos * 1000);
    const double pared = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return (cpuSegundos() - c0) / pared * 100.0;
}

void BM_CPUEnlaceInactivo(benchmark::State& state)
{
    for (auto _ : state)
        g_cpuInactivo = cpuDurante(kSegundosCPU);
    state.counters["cpu_pct"] = g_cpuInactivo;
}

void BM_LatenciaCiclos(benchmark::State& state)
{
    Entorno& e = *g_entorno;
    for (auto _ : state) {
        if (!e.comenzarValores(1)) {
            state.SkipWithError("the live values did not start");
            return;
        }
        // The first cycles are left out: the stream and the timer settle.
        Entorno::correr([&] { return e.pantalla->ciclos >= 5; }, 10000);
        e.pantalla->latenciasUs.clear();
        e.pantalla->trasTester.clear();
        e.pantalla->midiendo = true;
        QTimer sonda;
        sonda.setTimerType(Qt::PreciseTimer);
        sonda.setInterval(TGestionComunicacion::kIntervaloTimer);
        std::vector<double> retrasos;
        int64_t anterior = 0;
        QObject::connect(&sonda, &QTimer::timeout, [&] {
            const int64_t t = ahoraUs();
            if (anterior)
                retrasos.push_back(std::max<double>(0, double(t - anterior) - TGestionComunicacion::kIntervaloTimer * 1000.0));
            anterior = t;
        });
        sonda.start();
        Entorno::correr([&] { return e.pantalla->latenciasUs.size() >= size_t(kCiclos); }, kCiclos * 400);
        sonda.stop();
        g_retrasoMedianaUs = percentil(retrasos, 0.5);
        g_retrasoP99Us = percentil(retrasos, 0.99);
        e.pantalla->midiendo = false;
        e.pararValores();
    }
    const std::vector<double>& l = e.pantalla->latenciasUs;
    g_medianaUs = percentil(l, 0.5);
    g_p99Us = percentil(l, 0.99);
    const double tickUs = TGestionComunicacion::kIntervaloTimer * 1000.0;
    if (!l.empty()) {
        g_sobreUnTick = double(std::count_if(l.begin(), l.end(), [&](double v) { return v > tickUs; })) / double(l.size());
        g_sobreDosTicks =
            double(std::count_if(l.begin(), l.end(), [&](double v) { return v > 2 * tickUs; })) / double(l.size());
        const std::vector<bool>& t = e.pantalla->trasTester;
        std::vector<double> otros;
        size_t tarde = 0, tardeTrasTester = 0;
        for (size_t i = 0; i < l.size(); ++i) {
            if (l[i] > tickUs) {
                ++tarde;
                tardeTrasTester += t[i] ? 1 : 0;
            }
            if (!t[i])
                otros.push_back(l[i]);
        }
        g_tardeTrasTester = tarde ? double(tardeTrasTester) / double(tarde) : 0;
        g_p99SinTesterUs = percentil(otros, 0.99);
    }
    state.counters["cycles"] = double(l.size());
    state.counters["median_ms"] = g_medianaUs / 1000;
    state.counters["p99_ms"] = g_p99Us / 1000;
}

void BM_CPUValoresPlenos(benchmark::State& state)
{
    Entorno& e = *g_entorno;
    for (auto _ : state) {
        if (!e.comenzarValores(kValoresPlenos)) {
            state.SkipWithError("the live values did not start");
            return;
        }
        Entorno::correr([&] { return e.pantalla->ciclos >= 3; }, 10000);
        g_cpuPleno = cpuDurante(kSegundosCPU);
        e.pararValores();
    }
    state.counters["cpu_pct"] = g_cpuPleno;
}

BENCHMARK(BM_CPUEnlaceInactivo)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_LatenciaCiclos)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CPUValoresPlenos)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Entorno entorno;
    if (!entorno.preparar()) {
        std::fprintf(stderr, "bench_valores: %s\n", entorno.error.toLocal8Bit().constData());
        return 1;
    }
    g_entorno = &entorno;
    benchmark::RunSpecifiedBenchmarks();
    const double tick = TGestionComunicacion::kIntervaloTimer * 1000.0;
    if (g_p99Us > 0)
        std::printf("latency over %d cycles: median %.1f ms, 99th percentile %.1f ms; against one tick (%d ms): "
                    "median %.2f, 99th percentile %.2f (goal: at most 1)\n",
                    kCiclos, g_medianaUs / 1000, g_p99Us / 1000, TGestionComunicacion::kIntervaloTimer,
                    g_medianaUs / tick, g_p99Us / tick);
    if (g_p99Us > 0)
        std::printf("cycles later than one tick: %.1f %%, later than two ticks: %.1f %%; a plain tick timer of the "
                    "same thread fired late by median %.1f ms, 99th percentile %.1f ms (the load)\n",
                    g_sobreUnTick * 100, g_sobreDosTicks * 100, g_retrasoMedianaUs / 1000, g_retrasoP99Us / 1000);
    if (g_p99Us > 0)
        std::printf("of the cycles later than one tick, %.1f %% came on the second tick after a tester frame (its "
                    "answer read the tick before); the other cycles: 99th percentile %.2f ticks\n",
                    g_tardeTrasTester * 100, g_p99SinTesterUs / tick);
    if (g_cpuInactivo >= 0)
        std::printf("CPU, idle connected link: %.2f %% of a core (goal under 1 %%)\n", g_cpuInactivo);
    if (g_cpuPleno >= 0)
        std::printf("CPU, live values at 12.5 frames/s: %.2f %% of a core (goal under 3 %%); against the idle "
                    "link %.2f\n",
                    g_cpuPleno, g_cpuInactivo > 0 ? g_cpuPleno / g_cpuInactivo : 0.0);
    g_entorno = nullptr;
    benchmark::Shutdown();
    return 0;
}
