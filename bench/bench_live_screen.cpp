// The live-values screen on the classic road at its real pace: the communication facade on its 80 ms
// receive timer against korvex-vci-sim on a pseudo-terminal (frames 74 ms apart, as bench_valores runs
// it), 60 cycles of six values, the screen shown offscreen and loaded by the main form's loader rule
// (first reply: the build, every later reply: the refresh), once as grid rows, once as value panels
// (action type 4) and once as virtual instruments; and the actuator-test screen on the same road: a fan
// test of interactivity 2 whose six value panels the VCI refreshes at the same pace.
// - Per cycle, from the loader entered to the refreshed screen painted: the 99th percentile against one
//   receive tick (goal: at most 1).
// - End to end, from the simulator sending a cycle's last value (its value is the simulator's monotonic
//   time of sending, in microseconds) to the screen painted: the 99th percentile against the same
//   latency of a recording screen in the same run (goal: at most 1.1, painting never delays the next tick).
// The runtime road's deliveries in the same process: six runtime measurements whose values change at every
// delivery, as rows, value panels and instruments, and a system-display page of six areas; from the
// delivery entered (consultarValores_DATA_COM, actualizarValoresPaginaSystemDisplay) to the screen painted,
// the 99th percentile against one engine poll of 100 ms (goal: at most 1). The same for the actuator-test
// screen on the runtime road: an actuator step of four buttons whose six measurements show as value panels,
// and the same step's graph page of six curves opened by the instruments button.
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"
#include "screens/diagnosis/graficapaso/GraficaPaso.h"
#include "screens/diagnosis/interaccion/Frame_Interaccion.h"

#include "screens/overview/displaylib/Unit_PanelSistemDisplay.h"

#include "bench/EntornoValores.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/entities/SystemDisplay.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "bench/InformeTiempos.h"
#include "tests/common/FormularioPrincipalGrabador.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace korvex;
using korvex::bench::ahoraUs;
using korvex::bench::percentil;

namespace {

constexpr int kValores = 6;
constexpr int kCiclos = 60;

// The main form: hands each cycle to the live-values screen or the actuator-test screen (when one is given)
// and keeps the times.
class Formulario : public test::FormularioPrincipalGrabador {
public:
    IFrame_ConsultarValores* frame_ConsultarValores() override { return cv; }
    IFrame_Interaccion* frame_Interaccion() override
    {
        return in ? static_cast<IFrame_Interaccion*>(in) : test::FormularioPrincipalGrabador::frame_Interaccion();
    }
    void cargarConsultarValores() override
    {
        medirCarga([this] {
            if (!cv)
                return;
            if (!mostrada) {
                mostrada = true;
                cv->cargarFrame();
            } else {
                cv->mostrarInformacion();
            }
            cv->repaint();
        });
    }
    // The window's loader rule for the actuator-test screen: the first reply loads it, every later one
    // refreshes it; painted into an image (the offscreen platform does not paint a repaint of its own).
    void cargarInteraccion() override
    {
        medirCarga([this] {
            if (!in)
                return;
            if (!mostrada) {
                mostrada = true;
                in->cargarFrame();
            } else {
                in->mostrarInformacion();
            }
            in->window()->render(&imagen);
        });
    }
    void cargarMedidasDinamicas(const TListaPtr& l) override { lista = l; }
    TFrame_ConsultarValores* cv = nullptr;
    TFrame_Interaccion* in = nullptr;
    QImage imagen;
    bool mostrada = false;
    bool midiendo = false;
    int64_t ciclos = 0;
    std::vector<double> cicloUs, extremoUs;
    TListaPtr lista;

private:
    void medirCarga(const std::function<void()>& cargar)
    {
        const int64_t entrada = ahoraUs();
        qint64 enviado = 0;
        if (const comunicacion::TFComunicacionPtr f = comunicacion::fComunicacionClasica()) {
            // The last label is the cycle's last value with its unit: the time the simulator sent it.
            const QString v = f->getEtiqueta(f->getNumEtiquetas() - 1).section(QLatin1Char(' '), 0, 0);
            enviado = v.toLongLong();
        }
        cargar();
        const int64_t pintado = ahoraUs();
        if (midiendo && enviado > 0) {
            cicloUs.push_back(double(pintado - entrada));
            extremoUs.push_back(double(pintado - enviado));
        }
        ++ciclos;
        olvidar();
    }
};

struct Entorno : bench::TEntornoValores {
    std::shared_ptr<Formulario> form = std::make_shared<Formulario>();
    std::unique_ptr<QWidget> ventana;
    TFrame_ConsultarValores* cv = nullptr;

    bool preparar()
    {
        // The fan test: interactivity 2 ("Y02" + message 2802), two option buttons, the message and six
        // name and value pairs, whose values the VCI streams from the start on; the last is the clock.
        if (!TEntornoValores::preparar(R"({"tester": "TOK", "values": {"frameMs": 74, "actions": [
            {"action": 200, "measures": [190], "series": [{"clock": true}]},
            {"action": 201, "start": ["Y0202802"], "stream": 6, "series": [
                {"start": 800, "step": 35, "min": 0, "max": 3000}, {"start": 40, "step": 1, "min": 0, "max": 120},
                {"start": 12.5, "step": 0.3, "min": 0, "max": 30, "decimals": 1},
                {"start": 6.5, "step": 0.1, "min": 0, "max": 10, "decimals": 1},
                {"start": 24.2, "step": 0.1, "min": 20, "max": 30, "decimals": 1}, {"clock": true}]}]}})",
                                       form,
                                       {"INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES "
                                        "(2802, 'Prueba del ventilador', 201, 5, 5, 2802);",
                                        "INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES ('Fan test', 2802, 1), "
                                        "('Prueba del ventilador', 2802, 3);",
                                        "INSERT INTO TDB22 (FLD01, FLD02, FLD03) VALUES (2802, 'BENCH_FAN_TEST', 5);",
                                        "INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES ('Fan on|Fan off|Hold Fan on "
                                        "to run the fan, release it to stop|Fan speed|# rpm|Coolant temperature|# "
                                        "°C|Fan current|# A|Clutch pressure|# bar|Supply voltage|# V|Sent at|# us', "
                                        "2802, 1), ('Ventilador on|Ventilador off|Mantenga Ventilador on para "
                                        "accionar el ventilador, suéltelo para parar|Régimen del ventilador|# rpm|"
                                        "Temperatura del refrigerante|# °C|Corriente del ventilador|# A|Presión del "
                                        "embrague|# bar|Tensión de alimentación|# V|Enviado|# us', 2802, 3);"}))
            return false;
        ventana = std::make_unique<QWidget>();
        ventana->resize(784, 430);
        cv = new TFrame_ConsultarValores(ventana.get());
        cv->resize(784, 430);
        ventana->show();
        ventanaInteraccion = std::make_unique<QWidget>();
        ventanaInteraccion->resize(788, 424);
        in = new TFrame_Interaccion(ventanaInteraccion.get());
        in->setGeometry(0, 0, 788, 424);
        ventanaInteraccion->show();
        form->imagen = QImage(ventanaInteraccion->size(), QImage::Format_ARGB32_Premultiplied);
        return true;
    }
    ~Entorno()
    {
        ventana.reset();
        ventanaInteraccion.reset();
    }

    std::unique_ptr<QWidget> ventanaInteraccion;
    TFrame_Interaccion* in = nullptr;

    // One run of kCiclos cycles of the fan test's six values: with the actuator-test screen or with the
    // recording form alone; the per-cycle and end-to-end 99th percentiles in microseconds.
    bool medirInteraccion(bool conPantalla, double& p99Ciclo, double& p99Extremo)
    {
        seleccionarAccion(5, 5, 2802, 201);
        form->cv = nullptr;
        form->in = conPantalla ? in : nullptr;
        form->mostrada = false;
        form->ciclos = 0;
        const int32_t r = facade->realizarAccion(201);
        if (r != 1 || !correr([&] { return form->ciclos >= 5; }, 10000)) {
            std::fprintf(stderr, "the fan test sent no values (%d, state %d)\n", r, int(facade->getEstadoCOM()));
            return false;
        }
        form->cicloUs.clear();
        form->extremoUs.clear();
        form->midiendo = true;
        correr([&] { return form->cicloUs.size() >= size_t(kCiclos); }, kCiclos * 2000);
        form->midiendo = false;
        const bool paneles = !conPantalla || in->panelesValores().size() == size_t(kValores);
        p99Ciclo = percentil(form->cicloUs, 0.99);
        p99Extremo = percentil(form->extremoUs, 0.99);
        form->in = nullptr;
        pararValores();
        if (!paneles)
            std::fprintf(stderr, "the actuator-test screen shows %zu value panels\n", in->panelesValores().size());
        return paneles && form->cicloUs.size() >= size_t(kCiclos);
    }

    // One run of kCiclos cycles of six values: with the screen (action type `tipo`, display mode `modo`)
    // or with the recording form alone; the per-cycle and end-to-end 99th percentiles in microseconds.
    bool medir(bool conPantalla, int32_t tipo, int32_t modo, double& p99Ciclo, double& p99Extremo)
    {
        seleccionarAccion(tipo, 2);
        cv->resetearFrame();
        form->cv = conPantalla ? cv : nullptr;
        form->mostrada = false;
        form->lista.reset();
        if (facade->realizarAccion(kAccion) != 1 || !correr([&] { return bool(form->lista); }, 10000) ||
            form->lista->numElementos() < 1) {
            std::fprintf(stderr, "the action did not offer its measures\n");
            return false;
        }
        auto sel = std::make_shared<TLista>();
        for (int i = 0; i < kValores; ++i)
            sel->setElemento(form->lista->getElemento(0));
        form->ciclos = 0;
        if (facade->mostrarSeleccionMedidas(sel, modo) != 1) {
            std::fprintf(stderr, "the choice was not sent\n");
            return false;
        }
        correr([&] { return form->ciclos >= 5; }, 10000);
        form->cicloUs.clear();
        form->extremoUs.clear();
        form->midiendo = true;
        correr([&] { return form->cicloUs.size() >= size_t(kCiclos); }, kCiclos * 2000);
        form->midiendo = false;
        p99Ciclo = percentil(form->cicloUs, 0.99);
        p99Extremo = percentil(form->extremoUs, 0.99);
        pararValores();
        if (form->cicloUs.size() < size_t(kCiclos))
            std::fprintf(stderr, "%zu cycles of %lld measured\n", form->cicloUs.size(), (long long)form->ciclos);
        return form->cicloUs.size() >= size_t(kCiclos);
    }
};

Entorno* g_entorno = nullptr;
std::vector<bench::TContraCamino> g_resultados;

void medirForma(benchmark::State& state, const char* nombre, int32_t tipo, int32_t modo)
{
    // The road's own figure first, then the screen, in the same run.
    bench::TContraCamino r{nombre};
    if (!bench::medirContraCamino(state, r, [&](bool conPantalla, double& p, double& e) {
            return g_entorno->medir(conPantalla, tipo, modo, p, e);
        }))
        return;
    state.counters["p99_cycle_ms"] = r.paso / 1000;
    g_resultados.push_back(r);
}

void BM_Filas(benchmark::State& s) { medirForma(s, "grid rows", 5, 1); }
void BM_Paneles(benchmark::State& s) { medirForma(s, "value panels", 4, 1); }
void BM_Instrumentos(benchmark::State& s) { medirForma(s, "instruments", 5, 2); }

// The actuator-test screen on the classic road: the fan test's six value panels at the VCI's pace.
void BM_InteraccionClasica(benchmark::State& state)
{
    bench::TContraCamino r{"actuator test, value panels"};
    if (!bench::medirContraCamino(state, r, [&](bool conPantalla, double& p, double& e) {
            return g_entorno->medirInteraccion(conPantalla, p, e);
        }))
        return;
    state.counters["p99_cycle_ms"] = r.paso / 1000;
    g_resultados.push_back(r);
}

BENCHMARK(BM_Filas)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Paneles)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Instrumentos)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_InteraccionClasica)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// --- The runtime road's deliveries.

constexpr int kEntregas = 300;
constexpr double kPollUs = 100000.0;

std::vector<TMedidaDataComPtr> medidasRuntime()
{
    std::vector<TMedidaDataComPtr> v;
    for (int i = 0; i < kValores; ++i) {
        auto m = std::make_shared<TMedidaDataCom>(std::make_shared<TEtiquetaDesarrollo>(62001 + i, QString()));
        m->setId(900 + i);
        m->setNombre(QStringLiteral("Measurement %1").arg(i + 1));
        m->setUnidad(std::make_shared<TUnidad>(0, QStringLiteral("bar")));
        m->setIdResolucion(0.1);
        m->setTratamientoResolucion(1);
        m->setRangoVisFinal(100);
        v.push_back(m);
    }
    return v;
}

struct ResultadoRuntime {
    const char* nombre;
    double p99 = -1;
};
std::vector<ResultadoRuntime> g_runtime;

void medirRuntime(benchmark::State& state, const char* nombre, int32_t tipo, bool instrumentos, bool display)
{
    ResultadoRuntime r{nombre};
    for (auto _ : state) {
        g_entorno->seleccionarAccion(tipo, 7);
        TConfiguracion::instancia()->setInstrumentosVirtuales(instrumentos);
        TFrame_ConsultarValores* cv = g_entorno->cv;
        cv->resetearFrame();
        const std::vector<TMedidaDataComPtr> medidas = medidasRuntime();
        auto lista = std::make_shared<TLista>();
        auto areas = std::make_shared<TLista>();
        for (int i = 0; i < kValores; ++i) {
            lista->setElemento(medidas[size_t(i)]);
            auto a = std::make_shared<TAreaSystemDisplayDataCom>(i + 1, "area");
            a->setTipoRepresentacion(i % 2 ? 2 : 1);
            a->setX1(500 + 1500 * i);
            a->setY1(1000 * i);
            a->setMedidaArea(medidas[size_t(i)]);
            a->setIdMedida(medidas[size_t(i)]->getId());
            areas->setElemento(a);
        }
        auto entrega = [&](int k) {
            for (int i = 0; i < kValores; ++i)
                medidas[size_t(i)]->setValor(QString::number(10.0 + i + 0.37 * (k % 50), 'f', 2));
        };
        entrega(0);
        if (display) {
            auto sd = std::make_shared<TSystemDisplay>(1, QStringLiteral("Display"));
            auto pg = std::make_shared<TPaginaSystemDisplay>(1, QStringLiteral("rt\\brakes_overview.png"));
            pg->setAreas(areas);
            auto paginas = std::make_shared<TLista>();
            paginas->setElemento(pg);
            sd->setPaginasSystemDisplay(paginas);
            cv->consultarSystemDisplay_DATA_COM(sd);
        } else {
            cv->consultarValores_DATA_COM(lista);
        }
        cv->repaint();
        std::vector<double> us;
        for (int k = 1; k <= kEntregas; ++k) {
            entrega(k);
            const int64_t t0 = ahoraUs();
            if (display)
                cv->actualizarValoresPaginaSystemDisplay(areas);
            else
                cv->consultarValores_DATA_COM(lista);
            cv->repaint();
            us.push_back(double(ahoraUs() - t0));
        }
        r.p99 = percentil(us, 0.99);
        cv->resetearFrame();
        TConfiguracion::instancia()->setInstrumentosVirtuales(false);
    }
    state.counters["p99_delivery_ms"] = r.p99 / 1000;
    g_runtime.push_back(r);
}

void BM_RuntimeFilas(benchmark::State& s) { medirRuntime(s, "runtime grid rows", 5, false, false); }
void BM_RuntimePaneles(benchmark::State& s) { medirRuntime(s, "runtime value panels", 4, false, false); }
void BM_RuntimeInstrumentos(benchmark::State& s) { medirRuntime(s, "runtime instruments", 5, true, false); }
void BM_RuntimeDisplay(benchmark::State& s) { medirRuntime(s, "system-display page of 6 areas", 5, false, true); }

BENCHMARK(BM_RuntimeFilas)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_RuntimePaneles)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_RuntimeInstrumentos)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_RuntimeDisplay)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The actuator-test screen: a runtime actuator step's deliveries, as value panels or on its graph page.
void medirInteraccion(benchmark::State& state, const char* nombre, bool grafica)
{
    ResultadoRuntime r{nombre};
    for (auto _ : state) {
        QWidget ventana;
        ventana.resize(788, 424);
        auto* f = new TFrame_Interaccion(&ventana);
        f->setGeometry(0, 0, 788, 424);
        ventana.show();
        const std::vector<TMedidaDataComPtr> medidas = medidasRuntime();
        auto lista = std::make_shared<TLista>();
        for (const TMedidaDataComPtr& m : medidas) {
            m->setIdRepresentacion(grafica ? 4 : 0);
            lista->setElemento(m);
        }
        auto e = std::make_shared<TEtiquetaDesarrollo>(65022, QString());
        e->setNumeroBotones(4);
        e->setTextoBotones({"Start", "Stop", "Low", "High"});
        e->setNumeroSegInfo(1);
        e->setTextoEtiquetas({"Hold a button to drive the fan"});
        auto paso = std::make_shared<TPaso>(e, 65022);
        paso->setEtiquetaDesarrollo(e);
        paso->setCodPaso(65022);
        paso->setIdRepresentacion(3);
        paso->setMedidasPaso(lista);
        auto entrega = [&](int k) {
            for (int i = 0; i < kValores; ++i)
                medidas[size_t(i)]->setValor(QString::number(10.0 + i + 0.37 * (k % 50), 'f', 2));
        };
        entrega(0);
        f->configurarTipoGrafico_DATA_COM(3, paso);
        f->cargarFrame_DATA_COM(paso);
        if (grafica) {
            f->visualizarInstrumentosVirtuales();
            f->mostrarInformacion_DATA_COM(paso);
        }
        // Painted into an image: the offscreen platform does not paint a repaint of its own.
        QImage imagen(ventana.size(), QImage::Format_ARGB32_Premultiplied);
        ventana.render(&imagen);
        std::vector<double> us;
        for (int k = 1; k <= kEntregas; ++k) {
            entrega(k);
            const int64_t t0 = ahoraUs();
            f->mostrarInformacion_DATA_COM(paso);
            ventana.render(&imagen);
            us.push_back(double(ahoraUs() - t0));
        }
        if (grafica && !f->graficaPaso().grafica()) {
            state.SkipWithError("the graph page was not built");
            return;
        }
        if (!grafica && f->panelesValores().size() != size_t(kValores)) {
            state.SkipWithError("the value panels were not built");
            return;
        }
        r.p99 = percentil(us, 0.99);
    }
    state.counters["p99_delivery_ms"] = r.p99 / 1000;
    g_runtime.push_back(r);
}

void BM_InteraccionPaneles(benchmark::State& s) { medirInteraccion(s, "actuator step, value panels", false); }
void BM_InteraccionGrafica(benchmark::State& s) { medirInteraccion(s, "actuator step, graph page of 6 curves", true); }

BENCHMARK(BM_InteraccionPaneles)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_InteraccionGrafica)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Entorno entorno;
    if (!entorno.preparar()) {
        std::fprintf(stderr, "bench_live_screen: %s\n", entorno.error.toLocal8Bit().constData());
        return 1;
    }
    g_entorno = &entorno;
    benchmark::RunSpecifiedBenchmarks();
    const double tick = TGestionComunicacion::kIntervaloTimer * 1000.0;
    for (const bench::TContraCamino& r : g_resultados)
        std::printf("%s, %d values: loader to painted, 99th percentile %.2f ms, against one tick (%d ms) %.3f (goal: at "
                    "most 1); send to painted, 99th percentile %.1f ms, against the road's own %.1f ms %.2f (goal: at most "
                    "1.1)\n",
                    r.nombre, kValores, r.paso / 1000, TGestionComunicacion::kIntervaloTimer, r.paso / tick,
                    r.extremo / 1000, r.referencia / 1000, r.referencia > 0 ? r.extremo / r.referencia : 0.0);
    for (const ResultadoRuntime& r : g_runtime)
        std::printf("%s, %d values: delivery to painted, 99th percentile %.2f ms, against one poll (100 ms) %.3f "
                    "(goal: at most 1)\n",
                    r.nombre, kValores, r.p99 / 1000, r.p99 / kPollUs);
    g_entorno = nullptr;
    benchmark::Shutdown();
    return 0;
}
