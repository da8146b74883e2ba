// The basic live data screen's page step on the runtime road, end to end: the control started as a host
// starts it on the demo installation, the demo truck opened, its basic-live-data button pressed; the
// screen connects its trade name through the control's own session facade and engine to korvex-vci-sim on
// a pseudo-terminal answering the thirteen measurements of the demo truck; the window shown offscreen, its
// wait panel and page buttons the real ones.
// Every value the simulator sends is its monotonic time of sending in microseconds, so each delivery is
// checked to hold values sent after the step or read began (this request's values, none left from an
// earlier read), and the step is split into its phases.
// - A page step: from Next (or Previous) to the page's six instruments built and painted with the values
//   the engine delivered for them, against the facade's own read of the same six measurements
//   (obtenerMedidasDisponiblesBasicLiveData to its delivery) in the same run: goal at most 1.2.
// - The steps are pressed with the window's page buttons at points spread evenly over the engine's 100 ms
//   poll, as a mechanic's click falls anywhere in it; the waits run in the event loop, as the control's
//   do, so that no wait of the benchmark holds a poll back.
#include "screens/overview/frames/basiclivedata/Frame_BasicLiveData.h"

#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"

#include "bench/CaminoRuntime.h"
#include "bench/ControlBench.h"
#include "bench/InformeTiempos.h"
#include "communication/runtime/SistemaIndividual.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "engine/core/Unit_GestionDATA_COM.h"
#include "engine/core/Unit_GestionTimerDataCom.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/VentanaPrincipal.h"
#include "tests/common/InterfacesDataComGrabadoras.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace korvex;
using korvex::bench::ahoraUs;
using korvex::bench::percentil;

namespace {

constexpr int kPasos = 40;
constexpr int kPeriodoPollMs = TGestionTimerDataCom::kIntervaloDataComMs;

// Runs the event loop until `hecho` holds or `limiteMs` have passed, looking every millisecond; true when
// it held. Unlike a pump that sleeps between rounds, the engine's poll fires on time meanwhile.
bool esperarEnBucle(const std::function<bool()>& hecho, int limiteMs)
{
    if (hecho())
        return true;
    QEventLoop bucle;
    QTimer mirar;
    mirar.setTimerType(Qt::PreciseTimer);
    mirar.setInterval(1);
    QObject::connect(&mirar, &QTimer::timeout, &bucle, [&] {
        if (hecho())
            bucle.quit();
    });
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &bucle, &QEventLoop::quit);
    mirar.start();
    limite.start(limiteMs);
    bucle.exec();
    return hecho();
}

// The simulator's time of sending of the runtime's value slots 0..n-1 (the values of the last request),
// the earliest of them; 0 when any slot holds no time.
int64_t enviadoSlots(int32_t n)
{
    int64_t primero = 0;
    for (int32_t i = 0; i < n; ++i) {
        bool ok = false;
        const int64_t t = TSistemaIndividual::instancia().getString(i).toLongLong(&ok);
        if (!ok || t <= 0)
            return 0;
        primero = primero == 0 ? t : std::min(primero, t);
    }
    return primero;
}

// The screen, noting when a delivery has built and painted a whole page of instruments, and when the
// values it was handed were sent.
class PantallaMedida : public TFrame_BasicLiveData {
public:
    using TFrame_BasicLiveData::TFrame_BasicLiveData;
    void consultarValores_DATA_COM(const TListaPtr& l) override
    {
        const int64_t entrada = ahoraUs();
        const bool nuevos = instrumentos().empty();
        const int64_t enviado = enviadoSlots(l ? l->numElementos() : 0);
        TFrame_BasicLiveData::consultarValores_DATA_COM(l);
        if (nuevos && instrumentos().size() == size_t(kMedidasPagina)) {
            repaint();
            pintadoUs = ahoraUs();
            entregaUs = entrada;
            enviadoUs = enviado;
        }
    }
    int64_t pintadoUs = 0, entregaUs = 0, enviadoUs = 0;
};

// The facade's own read: the time its delivery arrives and when the values it holds were sent.
class Lectura : public test::CVGrabadora {
public:
    void consultarValoresMedidasDisponiblesRP1210_DATA_COM(const TListaPtr& l) override
    {
        entregadoUs = ahoraUs();
        enviadoUs = enviadoSlots(l ? l->numElementos() : 0);
    }
    int64_t entregadoUs = 0, enviadoUs = 0;
};

struct TFases {
    std::vector<double> paso, lectura, fase, peticion, espera, pintura, redLectura;
};

struct Entorno {
    QTemporaryDir carpeta;
    QProcess sim;
    com::IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    PantallaMedida* pantalla = nullptr;
    int64_t ultimoTickUs = 0;
    QString error;

    bool preparar()
    {
        // The window makes this screen, which only notes its times, in place of the plain one.
        TRegistroFrames::registrar(QLatin1String(TFrame_BasicLiveData::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new PantallaMedida(owner); });
        bench::carpetaEjecucion(carpeta.path());
        mkinstall::TOpcionesInstalacion o;
        o.carpetaDatos = QStringLiteral(KORVEX_SOURCE_DIR "/data");
        o.destino = carpeta.path() + "/inst/";
        mkinstall::construirInstalacion(o);
        // The demo truck's basic live data as the walk of the screen runs it, every value the simulator's
        // clock, sent only on a request (the stream's next line is far beyond a step).
        QFile f(QStringLiteral(KORVEX_SOURCE_DIR "/tests/walks/scenarios/overview_10_basic_live_data.json"));
        if (!f.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("no scenario ") + f.fileName();
            return false;
        }
        QJsonObject escenario = QJsonDocument::fromJson(f.readAll()).object();
        escenario.insert("runtimeValues", QJsonObject{{"clock", true}, {"periodMs", 60000}});
        QFile e(carpeta.path() + "/escenario.json");
        e.open(QIODevice::WriteOnly);
        e.write(QJsonDocument(escenario).toJson());
        e.close();
        if (!bench::arrancarSimulador(sim, o.destino, e.fileName(), carpeta.path() + "/sim.log", error))
            return false;
        control = bench::nuevoControl();
        bench::llamadaControl(control, "startKorvexTruck", {com::Variant::bstr(o.destino), com::Variant::i4(1), com::Variant::i4(0)});
        bench::llamadaControl(control, "openKorvexTruck", {com::Variant::i4(-1), com::Variant::i4(10103), com::Variant::i4(4)});
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        pantalla = v ? dynamic_cast<PantallaMedida*>(v->frameDe(fBasicLiveData)) : nullptr;
        if (!pantalla) {
            error = QStringLiteral("the control did not start with its basic live data screen");
            return false;
        }
        TConfiguracion::instancia()->setPuerto("COM1");
        v->formulario().resize(1024, 768);
        v->formulario().window()->show();
        // The opened truck's selection has the diagnosis tab up; from the auxiliary functions' tab the
        // basic-live-data button switches to its screen and starts it.
        v->pulsarBoton(TBotonVentana::RoundButton_FuncionesAux);
        v->pulsarBoton(TBotonVentana::RoundButton_BLD);
        if (!esperarEnBucle([this] { return pantalla->instrumentos().size() == 6; }, 30000) ||
            pantalla->getTotalPag() != 3) {
            error = QStringLiteral("basic live data did not show its first page of three (status %1, %2 pages)")
                        .arg(int(pantalla->getStatus()))
                        .arg(pantalla->getTotalPag());
            return false;
        }
        // The end of each of the engine's polls, to press at a known point of its period.
        QObject::connect(&gestionDATA_COM()->gTimerDataCom->TimerDataCom, &QTimer::timeout, pantalla,
                         [this] { ultimoTickUs = ahoraUs(); });
        return true;
    }
    ~Entorno()
    {
        if (pantalla && TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::instancia()->PararMedidas(std::shared_ptr<ICV_DATA_COM>(std::shared_ptr<void>(), pantalla));
        control.reset();
        sim.terminate();
        sim.waitForFinished(10000);
    }

    // The window's page button, clicked.
    void pulsar(const char* boton)
    {
        if (auto* b = qobject_cast<TRoundButton*>(v->componente(QLatin1String(boton))))
            b->Click();
    }

    // Waits for the next poll, then `desfaseUs` more: the step is pressed there. The time since the
    // poll's end, in microseconds.
    int64_t esperarFase(int64_t desfaseUs)
    {
        const int64_t tick = ultimoTickUs;
        esperarEnBucle([&] { return ultimoTickUs != tick; }, 2 * kPeriodoPollMs);
        const int64_t objetivo = ultimoTickUs + desfaseUs;
        esperarEnBucle([&] { return ahoraUs() >= objetivo; }, kPeriodoPollMs);
        return ahoraUs() - ultimoTickUs;
    }

    // One page step between the first two pages, pressed `desfaseUs` after a poll; false on failure or on
    // a page painted with values sent before the step began.
    bool paso(bool siguiente, int64_t desfaseUs, TFases& f)
    {
        pantalla->pintadoUs = 0;
        const int64_t fase = esperarFase(desfaseUs);
        const int64_t inicio = ahoraUs();
        pulsar(siguiente ? "RoundButton_NextAutomatico" : "RoundButton_PrevAutomatico");
        if (!esperarEnBucle([this] { return pantalla->pintadoUs != 0; }, 10000) || pantalla->enviadoUs < inicio) {
            std::fprintf(stderr, "bench_basic_live_data: page step not painted with this request's values\n");
            return false;
        }
        f.fase.push_back(double(fase));
        f.paso.push_back(double(pantalla->pintadoUs - inicio));
        f.peticion.push_back(double(pantalla->enviadoUs - inicio));
        f.espera.push_back(double(pantalla->entregaUs - pantalla->enviadoUs));
        f.pintura.push_back(double(pantalla->pintadoUs - pantalla->entregaUs));
        return true;
    }

    // The facade's read of the six measurements shown; false on failure or on values sent before the
    // read began.
    bool lectura(TFases& f)
    {
        auto seis = std::make_shared<TLista>();
        const TListaPtr& todas = pantalla->getListaMedidas();
        for (int32_t i = pantalla->getPosicion(); i < todas->numElementos() && seis->numElementos() < 6; ++i)
            seis->setElemento(todas->getElemento(i));
        auto l = std::make_shared<Lectura>();
        const int64_t inicio = ahoraUs();
        TFDiagDATA_COM::obtenerMedidasDisponiblesBasicLiveData(seis, l);
        if (!esperarEnBucle([&] { return l->entregadoUs != 0; }, 10000) || l->enviadoUs < inicio)
            return false;
        f.lectura.push_back(double(l->entregadoUs - inicio));
        f.redLectura.push_back(double(l->enviadoUs - inicio));
        return true;
    }
};

Entorno* g_entorno = nullptr;
TFases g_fases;

void BM_PasoPagina(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < kPasos; ++i) {
            // Offsets 0, 2.5 ... 97.5 ms after a poll, in a scattered order.
            const int64_t desfaseUs = int64_t((i * 17) % kPasos) * kPeriodoPollMs * 1000 / kPasos;
            const bool p = g_entorno->paso(i % 2 == 0, desfaseUs, g_fases);
            // The page's polling stops before the facade reads the same six measurements on their own.
            if (TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia())
                motor->PararMedidas(std::shared_ptr<ICV_DATA_COM>(std::shared_ptr<void>(), g_entorno->pantalla));
            if (!p || !g_entorno->lectura(g_fases)) {
                state.SkipWithError("a page step or a read was not delivered with this request's values");
                return;
            }
        }
    }
    state.counters["p50_step_ms"] = percentil(g_fases.paso, 0.5) / 1000;
    state.counters["p50_read_ms"] = percentil(g_fases.lectura, 0.5) / 1000;
}

BENCHMARK(BM_PasoPagina)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

double ms(const std::vector<double>& v, double p) { return percentil(v, p) / 1000; }

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Entorno entorno;
    if (!entorno.preparar()) {
        std::fprintf(stderr, "bench_basic_live_data: %s\n", entorno.error.toLocal8Bit().constData());
        return 1;
    }
    g_entorno = &entorno;
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    const TFases& f = g_fases;
    if (!f.paso.empty() && f.paso.size() == f.lectura.size()) {
        const double paso = percentil(f.paso, 0.5), lectura = percentil(f.lectura, 0.5);
        std::printf("Basic live data page step, %zu steps: Next to six instruments painted, median %.2f ms, against "
                    "the facade's read of the same six measurements, median %.2f ms: %.2f (goal: at most 1.2)\n",
                    f.paso.size(), paso / 1000, lectura / 1000, lectura > 0 ? paso / lectura : 0.0);
        std::printf("  step pressed 0 to %.1f ms after a poll: Next to the reply sent median %.2f ms, reply sent to "
                    "the poll's delivery median %.2f ms (min %.2f, max %.2f), delivery to painted median %.2f ms "
                    "(max %.2f); step min %.2f ms, max %.2f ms\n",
                    ms(f.fase, 1), ms(f.peticion, 0.5), ms(f.espera, 0.5), ms(f.espera, 0), ms(f.espera, 1),
                    ms(f.pintura, 0.5), ms(f.pintura, 1), ms(f.paso, 0), ms(f.paso, 1));
        std::printf("  facade's read: Read to the reply sent median %.2f ms, to its delivery median %.2f ms\n",
                    ms(f.redLectura, 0.5), ms(f.lectura, 0.5));
    }
    g_entorno = nullptr;
    benchmark::Shutdown();
    return 0;
}
