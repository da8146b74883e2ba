// The live-values screen's step tables in the control's window: a table step of 40 rows and 8 columns
// handed to the window's step display as the session engine hands it at every 100 ms poll.
// - A repetition of the step (same code, new cell values), from the window's dispatch to the refreshed
//   table painted: the 99th percentile against one poll (goal: at most 1).
// - The same table as a new step (a new code each time: rows, columns, cells, painted) against the same
//   columns, rows and cells filled into a bare TListGridSimple of the same size and painted (goal: at
//   most 2).
// The rows and columns come from the step's collections (kind 13): the engine's dynamic tables (kinds 25
// and 26) build the same grid from the lists the engine fills.
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "engine/entities/Coleccion.h"
#include "host/Unit_AXKorvex_Truck.h"

#include "bench/InformeTiempos.h"
#include "bench/TablaDesnuda.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <memory>
#include <vector>

using namespace korvex;
using korvex::bench::ahoraUs;
using korvex::bench::percentil;

namespace {

constexpr int kFilas = 40;
constexpr int kColumnas = 8;
constexpr int kVeces = 200;
constexpr double kPollUs = 100000.0;

TColeccionPtr coleccion(const QString& prefijo, int n, bool unidad)
{
    auto c = std::make_shared<TColeccion>(1, prefijo);
    auto l = std::make_shared<TLista>();
    for (int i = 0; i < n; ++i) {
        auto e = std::make_shared<TElementoColeccion>(i, QStringLiteral("%1 %2").arg(prefijo).arg(i + 1));
        e->setCodigo(QString::number(i));
        if (unidad)
            e->setUnidad(QStringLiteral("km"));
        l->setElemento(e);
    }
    c->setElementosColeccion(l);
    return c;
}

TListaPtr celdas(int vuelta)
{
    auto l = std::make_shared<TLista>();
    for (int i = 0; i < kFilas * kColumnas; ++i) {
        auto d = std::make_shared<TDatosTabla>(-1, QString());
        d->setValor(QString::number(vuelta * 7 + i));
        d->setCodigoEstado(i % 3);
        d->setFormato(i % 5 == 0 ? 1 : 0);
        l->setElemento(d);
    }
    return l;
}

TPasoPtr paso(int32_t codigo, int vuelta)
{
    auto p = std::make_shared<TPaso>(std::make_shared<TEtiquetaDesarrollo>(codigo, QString()), codigo);
    p->setIdRepresentacion(13);
    p->setTituloTabla(QStringLiteral("Service report"));
    p->setColeccionDependiente(coleccion(QStringLiteral("Service"), kFilas, true));
    p->setColeccionIndependiente(coleccion(QStringLiteral("Item"), kColumnas, false));
    p->setDatosTabla(celdas(vuelta));
    return p;
}

struct Ventana {
    Ventana()
    {
        host.resize(1024, 768);
        form = std::make_unique<TAXKorvex_Truck>(&host);
        v = TVentanaPrincipal::de(form.get());
        v->paneles().cuadroDialogoVisible = true;
        c = TCallbacksVentana::de(*v);
        for (const char* n : {"Panel_Superior", "Panel_Work", "Panel_Buttons"})
            v->setComponenteVisible(QLatin1String(n), true);
        form->resize(1024, 700);
        host.show();
        c->mostrarPaso_DATA_COM(paso(1, 0));
        QApplication::processEvents();
    }
    TFrame_ConsultarValores* cv() const { return dynamic_cast<TFrame_ConsultarValores*>(v->frameDe(fConsultarValores)); }
    QWidget host;
    std::unique_ptr<TAXKorvex_Truck> form;
    TVentanaPrincipal* v = nullptr;
    TCallbacksVentanaPtr c;
};

std::vector<TElementoColeccionPtr> elementos(const TColeccionPtr& c)
{
    std::vector<TElementoColeccionPtr> r;
    const TListaPtr l = c->getElementosColeccion();
    for (int32_t i = 0; i < l->numElementos(); ++i)
        r.push_back(l->getElemento<TElementoColeccion>(i));
    return r;
}

std::unique_ptr<Ventana>& ventana()
{
    static std::unique_ptr<Ventana> v;
    if (!v)
        v = std::make_unique<Ventana>();
    return v;
}

double g_repeticionP99 = -1, g_nuevoP50 = -1, g_desnudoP50 = -1;

// Each step handed to the window's step display and the table painted: the times in microseconds.
std::vector<double> mostrarPasos(const std::vector<TPasoPtr>& pasos)
{
    Ventana& w = *ventana();
    std::vector<double> us;
    for (const TPasoPtr& p : pasos) {
        const int64_t t0 = ahoraUs();
        w.c->mostrarPaso_DATA_COM(p);
        w.cv()->gridTabla()->repaint();
        us.push_back(double(ahoraUs() - t0));
    }
    return us;
}

void BM_RepeticionTabla(benchmark::State& state)
{
    std::vector<TPasoPtr> pasos;
    for (int i = 0; i < kVeces; ++i)
        pasos.push_back(paso(500, i));
    ventana()->c->mostrarPaso_DATA_COM(pasos.front());
    std::vector<double> us;
    for (auto _ : state)
        us = mostrarPasos(pasos);
    g_repeticionP99 = percentil(us, 0.99);
    state.counters["p99_ms"] = g_repeticionP99 / 1000;
}

void BM_TablaNueva(benchmark::State& state)
{
    std::vector<TPasoPtr> pasos;
    for (int i = 0; i < kVeces / 4; ++i)
        pasos.push_back(paso(1000 + i, i));
    std::vector<double> us;
    for (auto _ : state)
        us = mostrarPasos(pasos);
    g_nuevoP50 = percentil(us, 0.5);
    state.counters["p50_ms"] = g_nuevoP50 / 1000;
}

// The same rows, columns and cells into a bare grid of the same size, painted.
void BM_GridDesnudo(benchmark::State& state)
{
    Ventana& w = *ventana();
    QWidget* padre = w.cv()->gridTabla()->parentWidget();
    auto* g = new TListGridSimple(padre);
    g->setGeometry(w.cv()->gridTabla()->geometry());
    g->setDefaultRowHeight(30);
    g->show();
    w.cv()->gridTabla()->hide();
    std::vector<double> us;
    for (auto _ : state) {
        us.clear();
        for (int vuelta = 0; vuelta < kVeces / 4; ++vuelta) {
            const TPasoPtr p = paso(2000 + vuelta, vuelta);
            QStringList filas, unidades, columnas;
            for (const auto& e : elementos(p->getColeccionDependiente())) {
                filas << e->getNombre();
                unidades << e->getUnidad();
            }
            for (const auto& e : elementos(p->getColeccionIndependiente()))
                columnas << e->getNombre();
            const int64_t t0 = ahoraUs();
            bench::llenarTablaDesnuda(*g, filas, unidades, columnas, p->getDatosTabla());
            us.push_back(double(ahoraUs() - t0));
        }
    }
    g_desnudoP50 = percentil(us, 0.5);
    state.counters["p50_ms"] = g_desnudoP50 / 1000;
    delete g;
    w.cv()->gridTabla()->show();
}

BENCHMARK(BM_RepeticionTabla)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablaNueva)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridDesnudo)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("table step of %d x %d, repetition: dispatch to painted, 99th percentile %.2f ms, against one poll "
                "(100 ms) %.3f (goal: at most 1)\n",
                kFilas, kColumnas, g_repeticionP99 / 1000, g_repeticionP99 / kPollUs);
    std::printf("table step of %d x %d as a new step: median %.2f ms, against the same cells in a bare grid %.2f ms "
                "%.2f (goal: at most 2)\n",
                kFilas, kColumnas, g_nuevoP50 / 1000, g_desnudoP50 / 1000,
                g_desnudoP50 > 0 ? g_nuevoP50 / g_desnudoP50 : 0.0);
    ventana().reset();
    benchmark::Shutdown();
    return 0;
}
