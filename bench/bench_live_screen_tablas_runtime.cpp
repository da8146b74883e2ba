// The live-values screen's dynamic step table on the runtime road, end to end: the session facade and
// engine on the installation's runtime, korvex-vci-sim on a pseudo-terminal running the service control's
// report (system 14201, a kind-25 step) with 40 rows and 8 columns named by the unit, and the control's
// window showing every step the engine hands it. The engine hands the same step again at every 100 ms
// poll, its cells read anew from the runtime.
// - A repetition (same code, cells refreshed), from the window's dispatch to the refreshed table painted:
//   the 99th percentile against one poll (goal: at most 1).
// - The same table as a new step (the engine's step under a new code each time: rows and columns asked of
//   the engine, cells, painted) against the same rows, columns and cells filled into a bare
//   TListGridSimple of the same size and painted (goal: at most 2).
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "host/Unit_AXKorvex_Truck.h"

#include "bench/CaminoRuntime.h"
#include "bench/InformeTiempos.h"
#include "bench/TablaDesnuda.h"
#include "foundation/utils/MessagePump.h"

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

constexpr int kFilas = 40;
constexpr int kColumnas = 8;
constexpr int kRepeticiones = 200;
constexpr int kNuevos = 50;
constexpr int32_t kRefServicio = 1349;
constexpr int32_t kSistemaServicio = 14201;
constexpr int32_t kAccionServicio = 14201;
constexpr int32_t kTipoTablaDinamica = 25;

QStringList codigos(const QString& prefijo, int n)
{
    QStringList c;
    for (int i = 0; i < n; ++i)
        c << QStringLiteral("%1%2").arg(prefijo).arg(i + 1, 2, 10, QLatin1Char('0'));
    return c;
}

// The report's one table step: rows and columns without a collection (the unit names them by code), the
// cells as the unit sends them, then the step, which stays until the mechanic answers.
QJsonObject escenario()
{
    const QJsonArray conexion{QJsonValue(QJsonArray{
        QJsonObject{{"available", QJsonObject{{"actions", QJsonArray{kAccionServicio}}, {"measures", QJsonArray{}}}}},
        QJsonObject{{"step", 255}}})};
    const QJsonArray informe{
        QJsonObject{{"stepRows", QJsonObject{{"collection", 0}, {"codes", QJsonArray::fromStringList(codigos("S", kFilas))}}}},
        QJsonObject{{"stepColumns", QJsonObject{{"collection", 0}, {"codes", QJsonArray::fromStringList(codigos("C", kColumnas))}}}},
        QJsonObject{{"step", 1}}, QStringLiteral("event"), QJsonObject{{"step", 255}}};
    QJsonArray tabla;
    for (int i = 0; i < kFilas * kColumnas; ++i)
        tabla.append(QJsonArray{QStringLiteral("0"), QString::number(1000 + 7 * i), i % 5 == 0 ? "1" : "0"});
    return QJsonObject{{"runtime", QJsonObject{{"connection", conexion},
                                               {"actions", QJsonObject{{QString::number(kAccionServicio), informe}}}}},
                       {"runtimeValues", QJsonObject{{"table", tabla}}}};
}

template <class I> std::shared_ptr<I> como(const TCallbacksVentanaPtr& c)
{
    return std::shared_ptr<I>(c, static_cast<I*>(c.get()));
}

// The engine's steps to the window's display, each timed from the dispatch to the table painted; the
// repetitions of the table step are kept while `midiendo`.
class PasosMedidos : public IExtraTest_DATA_COM {
public:
    void mostrarPaso_DATA_COM(const TPasoPtr& paso) override
    {
        const bool repeticion = paso && paso->getIdRepresentacion() == kTipoTablaDinamica && ultimo &&
                                ultimo->getCodPaso() == paso->getCodPaso();
        const int64_t t0 = ahoraUs();
        c->mostrarPaso_DATA_COM(paso);
        if (TFrame_ConsultarValores* f = cv())
            f->gridTabla()->repaint();
        if (repeticion && midiendo)
            repeticionesUs.push_back(double(ahoraUs() - t0));
        if (paso && paso->getIdRepresentacion() == kTipoTablaDinamica)
            ultimo = paso;
    }
    void finalizarAccion_DATA_COM() override { c->finalizarAccion_DATA_COM(); }
    TFrame_ConsultarValores* cv() const
    {
        return dynamic_cast<TFrame_ConsultarValores*>(v->frameDe(fConsultarValores));
    }

    TVentanaPrincipal* v = nullptr;
    TCallbacksVentanaPtr c;
    TPasoPtr ultimo;
    bool midiendo = false;
    std::vector<double> repeticionesUs;
};

struct Entorno {
    std::unique_ptr<bench::TCaminoRuntime> camino;
    QWidget host;
    std::unique_ptr<TAXKorvex_Truck> form;
    std::shared_ptr<PasosMedidos> pasos = std::make_shared<PasosMedidos>();
    QString error;

    bool preparar()
    {
        camino = std::make_unique<bench::TCaminoRuntime>(escenario());
        if (!camino->error().isEmpty()) {
            error = camino->error();
            return false;
        }
        host.resize(1024, 768);
        form = std::make_unique<TAXKorvex_Truck>(&host);
        pasos->v = TVentanaPrincipal::de(form.get());
        pasos->v->paneles().cuadroDialogoVisible = true;
        pasos->c = TCallbacksVentana::de(*pasos->v);
        for (const char* n : {"Panel_Superior", "Panel_Work", "Panel_Buttons"})
            pasos->v->setComponenteVisible(QLatin1String(n), true);
        form->resize(1024, 700);
        host.show();
        const TCallbacksVentanaPtr& c = pasos->c;
        if (camino->f().conectarSistema(kRefServicio, kRefServicio, kSistemaServicio,
                                        std::make_shared<QStringList>(QStringList{"M1"}), camino->acciones,
                                        como<IPasoConexion_DATA_COM>(c), como<IErrores_DATA_COM>(c),
                                        como<IAspectosGraficos_DATA_COM>(c), QStringLiteral("RT"), 1,
                                        camino->diagnosis, false, "", 0, "", "", -1, QStringLiteral("0A0B")) != 0 ||
            !MessagePump::esperarHasta([] { return TFDiagDATA_COM::consultarVariableConectado(); }, 20000)) {
            error = QStringLiteral("the system did not connect");
            return false;
        }
        if (camino->f().realizarAccionExtraTest(kAccionServicio, kAccionServicio, pasos) != 0 ||
            !MessagePump::esperarHasta([&] { return tablaLlena(); }, 20000)) {
            error = QStringLiteral("the table step did not come");
            return false;
        }
        return true;
    }
    // The step shown with its 40 x 8 cells, the first read from the unit.
    bool tablaLlena() const
    {
        const TPasoPtr& p = pasos->ultimo;
        const TListaPtr d = p ? p->getDatosTabla() : nullptr;
        return d && d->numElementos() == kFilas * kColumnas && !d->getElemento<TDatosTabla>(0)->getValor().isEmpty() &&
               pasos->cv() && pasos->cv()->gridTabla()->countObjetos() == kFilas;
    }
    ~Entorno()
    {
        if (camino)
            TFDiagDATA_COM::stopTimer();
        form.reset();
        camino.reset();
    }
};

Entorno* g_entorno = nullptr;
double g_repeticionP99 = -1, g_nuevoP50 = -1, g_desnudoP50 = -1;
size_t g_repeticiones = 0;

void BM_RepeticionTablaRuntime(benchmark::State& state)
{
    PasosMedidos& p = *g_entorno->pasos;
    for (auto _ : state) {
        p.repeticionesUs.clear();
        p.midiendo = true;
        MessagePump::esperarHasta([&] { return p.repeticionesUs.size() >= size_t(kRepeticiones); },
                                  int64_t(kRepeticiones) * 100 * 3);
        p.midiendo = false;
    }
    g_repeticiones = p.repeticionesUs.size();
    if (g_repeticiones < size_t(kRepeticiones)) {
        state.SkipWithError("the engine repeated the step too few times");
        return;
    }
    g_repeticionP99 = percentil(p.repeticionesUs, 0.99);
    state.counters["p99_ms"] = g_repeticionP99 / 1000;
}

// The engine's step under new codes, each built by the window as a new step. The poll is stopped so that
// no repetition comes in between; the rows and columns stay in the runtime's slots.
void BM_TablaNuevaRuntime(benchmark::State& state)
{
    PasosMedidos& p = *g_entorno->pasos;
    const TPasoPtr motor = p.ultimo;
    std::vector<TPasoPtr> nuevos;
    for (int i = 0; i < kNuevos; ++i) {
        auto n = std::make_shared<TPaso>(motor->getEtiquetaDesarrollo(), 1000 + i);
        n->setIdRepresentacion(kTipoTablaDinamica);
        n->setTituloTabla(motor->getTituloTabla());
        n->setColeccionDependiente(motor->getColeccionDependiente());
        n->setColeccionIndependiente(motor->getColeccionIndependiente());
        n->setDatosTabla(motor->getDatosTabla());
        nuevos.push_back(n);
    }
    TFDiagDATA_COM::stopTimer();
    std::vector<double> us;
    for (auto _ : state) {
        us.clear();
        for (const TPasoPtr& n : nuevos) {
            const int64_t t0 = ahoraUs();
            p.c->mostrarPaso_DATA_COM(n);
            p.cv()->gridTabla()->repaint();
            us.push_back(double(ahoraUs() - t0));
        }
    }
    if (p.cv()->gridTabla()->countObjetos() != kFilas) {
        state.SkipWithError("the new step does not show its rows");
        return;
    }
    g_nuevoP50 = percentil(us, 0.5);
    state.counters["p50_ms"] = g_nuevoP50 / 1000;
}

void BM_GridDesnudoRuntime(benchmark::State& state)
{
    PasosMedidos& p = *g_entorno->pasos;
    TListGridSimple* tabla = p.cv()->gridTabla();
    const TListaPtr datos = p.ultimo->getDatosTabla();
    const QStringList filas = codigos("S", kFilas);
    const QStringList columnas = codigos("C", kColumnas);
    auto* g = new TListGridSimple(tabla->parentWidget());
    g->setGeometry(tabla->geometry());
    g->setDefaultRowHeight(30);
    g->show();
    tabla->hide();
    std::vector<double> us;
    for (auto _ : state) {
        us.clear();
        for (int vuelta = 0; vuelta < kNuevos; ++vuelta) {
            const int64_t t0 = ahoraUs();
            bench::llenarTablaDesnuda(*g, filas, QStringList(), columnas, datos);
            us.push_back(double(ahoraUs() - t0));
        }
    }
    g_desnudoP50 = percentil(us, 0.5);
    state.counters["p50_ms"] = g_desnudoP50 / 1000;
    delete g;
    tabla->show();
}

BENCHMARK(BM_RepeticionTablaRuntime)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablaNuevaRuntime)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridDesnudoRuntime)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Entorno entorno;
    if (!entorno.preparar()) {
        std::fprintf(stderr, "bench_live_screen_tablas_runtime: %s\n", entorno.error.toLocal8Bit().constData());
        return 1;
    }
    g_entorno = &entorno;
    benchmark::RunSpecifiedBenchmarks();
    const double poll = TGestionTimerDataCom::kIntervaloDataComMs * 1000.0;
    std::printf("runtime table step (kind 25) of %d x %d, %zu repetitions from the engine: dispatch to painted, 99th "
                "percentile %.2f ms, against one poll (%d ms) %.3f (goal: at most 1)\n",
                kFilas, kColumnas, g_repeticiones, g_repeticionP99 / 1000, TGestionTimerDataCom::kIntervaloDataComMs,
                g_repeticionP99 / poll);
    std::printf("runtime table step (kind 25) of %d x %d as a new step: median %.2f ms, against the same cells in a "
                "bare grid %.2f ms %.2f (goal: at most 2)\n",
                kFilas, kColumnas, g_nuevoP50 / 1000, g_desnudoP50 / 1000,
                g_desnudoP50 > 0 ? g_nuevoP50 / g_desnudoP50 : 0.0);
    g_entorno = nullptr;
    benchmark::Shutdown();
    return 0;
}
