// The live-values screen on the runtime road at its real pace, end to end: the session facade and engine on
// the installation's runtime, korvex-vci-sim on a pseudo-terminal sending new values of six measurements
// every 137 ms (never in step with the engine's 100 ms poll), each value the simulator's monotonic time of
// sending in microseconds. The engine's deliveries go to the live-values screen shown offscreen, as grid
// rows, as value panels (action type 4) and as instruments.
// - From the delivery entered (consultarValores_DATA_COM) to the screen painted: the 99th percentile
//   against one poll (goal: at most 1).
// - From the simulator sending a value to the screen painted with it: the 99th percentile against the
//   road's own figure in the same run, the same latency to a recording ICV_DATA_COM as bench_runtime_road
//   measures it (goal: at most 1.1: painting never delays the next poll).
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"

#include "controls/grids/Unit_AdvListGrid.h"

#include "bench/CaminoRuntime.h"
#include "bench/InformeTiempos.h"
#include "engine/entities/MedidaDataCom.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/utils/MessagePump.h"
#include "tests/catalogue/ComunicacionFalsa.h"
#include "tests/common/FormularioPrincipalGrabador.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QJsonArray>

#include <cstdio>
#include <memory>
#include <vector>

using namespace korvex;
using korvex::bench::ahoraUs;
using korvex::bench::percentil;

namespace {

constexpr int kMedidas = 6;
constexpr int kValores = 240;
constexpr int kPeriodoMs = 137;
constexpr int32_t kRefMotorRT = 2301;

// The engine's deliveries: handed to the screen (when one is given) and painted, the time of each value
// that changed since the poll before from its sending to the delivery done.
class Entrega : public test::CVGrabadora {
public:
    void consultarValores_DATA_COM(const TListaPtr& l) override
    {
        const int64_t entrada = ahoraUs();
        if (cv) {
            cv->consultarValores_DATA_COM(l);
            cv->repaint();
        }
        const int64_t hecho = ahoraUs();
        if (cambios.registrar(l, hecho, midiendo) && midiendo)
            entregaUs.push_back(double(hecho - entrada));
    }
    TFrame_ConsultarValores* cv = nullptr;
    bool midiendo = false;
    bench::TCambiosValores cambios;
    std::vector<double> entregaUs;
};

std::vector<bench::TContraCamino> g_resultados;

struct Entorno {
    std::unique_ptr<bench::TCaminoRuntime> camino;
    std::shared_ptr<test::ComunicacionFalsa> comunicacion = std::make_shared<test::ComunicacionFalsa>();
    std::shared_ptr<test::FormularioPrincipalGrabador> form = std::make_shared<test::FormularioPrincipalGrabador>();
    std::unique_ptr<QWidget> ventana;
    TFrame_ConsultarValores* cv = nullptr;
    TListaPtr medidas = std::make_shared<TLista>();
    QString error;

    bool preparar()
    {
        // The unit offers the engine's measurements; its values are the simulator's clock.
        const QJsonArray conexion{QJsonValue(QJsonArray{
            QJsonObject{{"available", QJsonObject{{"actions", QJsonArray{3, 1308}}, {"measures", QJsonArray{}}}}},
            QJsonObject{{"step", 255}}})};
        camino = std::make_unique<bench::TCaminoRuntime>(
            QJsonObject{{"runtime", QJsonObject{{"connection", conexion}}},
                        {"runtimeValues", QJsonObject{{"clock", true}, {"periodMs", kPeriodoMs}}}});
        if (!camino->error().isEmpty()) {
            error = camino->error();
            return false;
        }
        establecerFComunicacion(comunicacion);
        establecerFormularioPrincipal(form);
        for (int i = 0; i < kMedidas; ++i) {
            auto m = std::make_shared<TMedidaDataCom>(
                std::make_shared<TEtiquetaDesarrollo>(62001 + i, QStringLiteral("Measurement %1").arg(i + 1)));
            m->setId(900 + i);
            m->setNombre(QStringLiteral("Measurement %1").arg(i + 1));
            m->setUnidad(std::make_shared<TUnidad>(0, QStringLiteral("us")));
            m->setIdResolucion(1);
            m->setTratamientoResolucion(1);
            m->setRangoVisFinal(1e12);
            medidas->setElemento(m);
        }
        if (camino->f().conectarSistema(kRefMotorRT, kRefMotorRT, 3301,
                                        std::make_shared<QStringList>(QStringList{"M1"}), camino->acciones,
                                        camino->conexion, camino->errores, camino->aspectos, QStringLiteral("RT"), 1,
                                        camino->diagnosis, false, "", 0, "", "", -1, QStringLiteral("0A0B")) != 0 ||
            !MessagePump::esperarHasta([] { return TFDiagDATA_COM::consultarVariableConectado(); }, 20000)) {
            error = QStringLiteral("the system did not connect");
            return false;
        }
        ventana = std::make_unique<QWidget>();
        ventana->resize(784, 430);
        cv = new TFrame_ConsultarValores(ventana.get());
        cv->resize(784, 430);
        ventana->show();
        return true;
    }
    ~Entorno()
    {
        ventana.reset();
        camino.reset();
        establecerFormularioPrincipal(nullptr);
        establecerFComunicacion(nullptr);
    }

    // The live-values action of the given type on the runtime road (treatment 7).
    void seleccionarAccion(int32_t tipo)
    {
        auto a = std::make_shared<TAccion>(13301, QStringLiteral("Engine live values"));
        a->setCodigo(13301);
        a->setIdTipoAccion(tipo);
        a->setIdTratamiento(7);
        comunicacion->setAccion(a);
    }

    // One run of kValores changed values: with the screen or with the recording interface alone; the
    // 99th percentiles of delivery to painted and of sending to painted, in microseconds.
    bool medir(bool conPantalla, int32_t tipo, bool instrumentos, double& p99Entrega, double& p99Extremo)
    {
        seleccionarAccion(tipo);
        TConfiguracion::instancia()->setInstrumentosVirtuales(instrumentos);
        cv->resetearFrame();
        auto e = std::make_shared<Entrega>();
        e->cv = conPantalla ? cv : nullptr;
        camino->f().mostrarMedidasSeleccionadas(medidas, e);
        // The first changes are left out: the stream, the poll and the first build settle.
        MessagePump::esperar(5 * kPeriodoMs);
        e->midiendo = true;
        MessagePump::esperarHasta([&] { return e->cambios.latenciasUs.size() >= size_t(kValores); },
                                  int64_t(kValores / kMedidas + 20) * kPeriodoMs * 2);
        e->midiendo = false;
        camino->f().PararMedidas(e);
        MessagePump::esperar(2 * kPeriodoMs);
        p99Entrega = percentil(e->entregaUs, 0.99);
        p99Extremo = percentil(e->cambios.latenciasUs, 0.99);
        // The screen showed the six measurements as asked: rows, or value panels for action type 4.
        const size_t mostradas = tipo == 4 ? cv->panelesValores().size() : size_t(cv->gridValores()->countObjetos());
        if (conPantalla && !instrumentos && mostradas != size_t(kMedidas)) {
            std::fprintf(stderr, "the screen shows %zu of %d measurements\n", mostradas, kMedidas);
            return false;
        }
        cv->resetearFrame();
        TConfiguracion::instancia()->setInstrumentosVirtuales(false);
        if (e->cambios.latenciasUs.size() < size_t(kValores))
            std::fprintf(stderr, "%zu values of %d measured\n", e->cambios.latenciasUs.size(), kValores);
        return e->cambios.latenciasUs.size() >= size_t(kValores);
    }
};

Entorno* g_entorno = nullptr;

void medirForma(benchmark::State& state, const char* nombre, int32_t tipo, bool instrumentos)
{
    // The road's own figure first, then the screen, in the same run.
    bench::TContraCamino r{nombre};
    if (!bench::medirContraCamino(state, r, [&](bool conPantalla, double& p, double& e) {
            return g_entorno->medir(conPantalla, tipo, instrumentos, p, e);
        }))
        return;
    state.counters["p99_delivery_ms"] = r.paso / 1000;
    g_resultados.push_back(r);
}

void BM_Filas(benchmark::State& s) { medirForma(s, "runtime grid rows", 5, false); }
void BM_Paneles(benchmark::State& s) { medirForma(s, "runtime value panels", 4, false); }
void BM_Instrumentos(benchmark::State& s) { medirForma(s, "runtime instruments", 5, true); }

BENCHMARK(BM_Filas)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Paneles)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Instrumentos)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Entorno entorno;
    if (!entorno.preparar()) {
        std::fprintf(stderr, "bench_live_screen_runtime: %s\n", entorno.error.toLocal8Bit().constData());
        return 1;
    }
    g_entorno = &entorno;
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    const double poll = TGestionTimerDataCom::kIntervaloDataComMs * 1000.0;
    for (const bench::TContraCamino& r : g_resultados)
        std::printf("%s, %d values: delivery to painted, 99th percentile %.2f ms, against one poll (%d ms) %.3f (goal: "
                    "at most 1); send to painted, 99th percentile %.1f ms, against the road's own %.1f ms %.2f (goal: "
                    "at most 1.1)\n",
                    r.nombre, kMedidas, r.paso / 1000, TGestionTimerDataCom::kIntervaloDataComMs, r.paso / poll,
                    r.extremo / 1000, r.referencia / 1000, r.referencia > 0 ? r.extremo / r.referencia : 0.0);
    g_entorno = nullptr;
    benchmark::Shutdown();
    return 0;
}
