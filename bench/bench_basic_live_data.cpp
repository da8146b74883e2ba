// The basic live data screen's page step on the runtime road, end to end: the demo installation's basic
// live data trade name connected by the screen itself through the session facade and engine, korvex-vci-sim
// on a pseudo-terminal answering the thirteen measurements of the demo truck, the screen shown offscreen.
// - A page step: from Next (or Previous) to the page's six instruments built and painted with the values
//   the engine delivered for them, against the facade's own read of the same six measurements
//   (obtenerMedidasDisponiblesBasicLiveData to its delivery) in the same run: goal at most 1.2.
#include "screens/overview/frames/basiclivedata/Frame_BasicLiveData.h"

#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"

#include "bench/CaminoRuntime.h"
#include "bench/InformeTiempos.h"
#include "engine/entities/MedidaDataCom.h"
#include "foundation/utils/MessagePump.h"
#include "tests/common/FormularioPrincipalGrabador.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QJsonArray>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace korvex;
using korvex::bench::ahoraUs;
using korvex::bench::percentil;

namespace {

constexpr int kPasos = 40;

// The screen, noting when a delivery has built and painted a whole page of instruments.
class PantallaMedida : public TFrame_BasicLiveData {
public:
    using TFrame_BasicLiveData::TFrame_BasicLiveData;
    void consultarValores_DATA_COM(const TListaPtr& l) override
    {
        const bool nuevos = instrumentos().empty();
        TFrame_BasicLiveData::consultarValores_DATA_COM(l);
        if (nuevos && instrumentos().size() == size_t(kMedidasPagina)) {
            repaint();
            pintadoUs = ahoraUs();
        }
    }
    int64_t pintadoUs = 0;
};

// The facade's own read: the time its delivery arrives.
class Lectura : public test::CVGrabadora {
public:
    void consultarValoresMedidasDisponiblesRP1210_DATA_COM(const TListaPtr&) override { entregadoUs = ahoraUs(); }
    int64_t entregadoUs = 0;
};

struct Entorno {
    std::unique_ptr<bench::TCaminoRuntime> camino;
    std::shared_ptr<test::FormularioPrincipalGrabador> form = std::make_shared<test::FormularioPrincipalGrabador>();
    std::unique_ptr<QWidget> ventana;
    PantallaMedida* pantalla = nullptr;
    QString error;

    bool preparar()
    {
        // The demo truck's basic live data: the thirteen measurements offered and answered.
        QJsonArray medidas;
        QJsonObject valores;
        for (int i = 0; i < 13; ++i) {
            medidas.append(13760 + i);
            valores.insert(QString::number(13760 + i), QJsonArray{QString::number(10 + i)});
        }
        const QJsonArray conexion{QJsonValue(QJsonArray{
            QJsonObject{{"available", QJsonObject{{"actions", QJsonArray{3, 1308}}, {"measures", medidas}}}},
            QJsonObject{{"step", 255}}})};
        camino = std::make_unique<bench::TCaminoRuntime>(QJsonObject{
            {"runtime", QJsonObject{{"connection", conexion}}}, {"runtimeValues", QJsonObject{{"values", valores}}}});
        if (!camino->error().isEmpty()) {
            error = camino->error();
            return false;
        }
        establecerFormularioPrincipal(form);
        // The control's selection on the installation, as the screen reads it.
        iniciarGestionSeleccion(0);
        ventana = std::make_unique<QWidget>();
        ventana->resize(784, 430);
        pantalla = new PantallaMedida(ventana.get());
        pantalla->resize(784, 430);
        ventana->show();
        pantalla->visualizarBasicLiveData();
        if (!MessagePump::esperarHasta([this] { return pantalla->instrumentos().size() == 6; }, 30000) ||
            pantalla->getTotalPag() != 3) {
            error = QStringLiteral("basic live data did not show its first page of three (status %1, %2 pages): ")
                        .arg(int(pantalla->getStatus()))
                        .arg(pantalla->getTotalPag()) +
                    form->llamadas().join(QStringLiteral("; "));
            return false;
        }
        return true;
    }
    ~Entorno()
    {
        if (pantalla && TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::instancia()->PararMedidas(std::shared_ptr<ICV_DATA_COM>(std::shared_ptr<void>(), pantalla));
        ventana.reset();
        camino.reset();
        establecerGestionSeleccion(nullptr);
        establecerFormularioPrincipal(nullptr);
    }

    // One page step between the first two pages: its time in microseconds, or a negative one on failure.
    double paso(bool siguiente)
    {
        pantalla->pintadoUs = 0;
        const int64_t inicio = ahoraUs();
        if (siguiente)
            pantalla->siguientesAutomatico();
        else
            pantalla->anteriorAutomatico();
        if (!MessagePump::esperarHasta([this] { return pantalla->pintadoUs != 0; }, 10000))
            return -1;
        return double(pantalla->pintadoUs - inicio);
    }

    // The facade's read of the six measurements shown: its time in microseconds.
    double lectura()
    {
        auto seis = std::make_shared<TLista>();
        const TListaPtr& todas = pantalla->getListaMedidas();
        for (int32_t i = pantalla->getPosicion(); i < todas->numElementos() && seis->numElementos() < 6; ++i)
            seis->setElemento(todas->getElemento(i));
        auto l = std::make_shared<Lectura>();
        const int64_t inicio = ahoraUs();
        TFDiagDATA_COM::obtenerMedidasDisponiblesBasicLiveData(seis, l);
        if (!MessagePump::esperarHasta([&] { return l->entregadoUs != 0; }, 10000))
            return -1;
        return double(l->entregadoUs - inicio);
    }
};

Entorno* g_entorno = nullptr;
std::vector<double> g_pasos, g_lecturas;

void BM_PasoPagina(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < kPasos; ++i) {
            const double p = g_entorno->paso(i % 2 == 0);
            // The page's polling stops before the facade reads the same six measurements on their own.
            if (TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia())
                motor->PararMedidas(std::shared_ptr<ICV_DATA_COM>(std::shared_ptr<void>(), g_entorno->pantalla));
            const double l = g_entorno->lectura();
            if (p < 0 || l < 0) {
                state.SkipWithError("a page step or a read was not delivered");
                return;
            }
            g_pasos.push_back(p);
            g_lecturas.push_back(l);
        }
    }
    state.counters["p50_step_ms"] = percentil(g_pasos, 0.5) / 1000;
    state.counters["p50_read_ms"] = percentil(g_lecturas, 0.5) / 1000;
}

BENCHMARK(BM_PasoPagina)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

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
    if (!g_pasos.empty()) {
        const double paso = percentil(g_pasos, 0.5), lectura = percentil(g_lecturas, 0.5);
        std::printf("Basic live data page step, %zu steps: Next to six instruments painted, median %.2f ms, against "
                    "the facade's read of the same six measurements, median %.2f ms: %.2f (goal: at most 1.2)\n",
                    g_pasos.size(), paso / 1000, lectura / 1000, lectura > 0 ? paso / lectura : 0.0);
    }
    g_entorno = nullptr;
    benchmark::Shutdown();
    return 0;
}
