// The function menu with a long list: loading a group of 1 000 functions into the action menu screen (its
// sort, the live-value functions moved first, the rows and the measurement-groups entry) and painting it,
// against the same 1 000 rows added to a bare list grid of the same size and painted (goal at most 1.5).
// Prints the ratio at the end.
#include "bench/InformeTiempos.h"

#include "screens/diagnosis/accion/Frame_Accion.h"

#include "catalogue/queries/Unit_TipoAccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/types/Accion.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace korvex;

namespace {

constexpr int kFunciones = 1000;

QString nombreFuncion(int i)
{
    return QStringLiteral("Function %1 of the benchmark group").arg((i * 7919) % kFunciones, 4, 10, QLatin1Char('0'));
}

// A group of one function type with 1 000 functions, one in ten a live-value function.
TNodoPtr grupo()
{
    auto tipo = std::make_shared<TTipoAccion>(5, QStringLiteral("Live values"));
    auto nodoTipo = std::make_shared<TNodo>(tipo);
    for (int i = 0; i < kFunciones; ++i) {
        auto a = std::make_shared<TAccion>(10000 + i, nombreFuncion(i));
        a->setIdTratamiento(i % 10 == 0 ? 6 : 5);
        a->setOrden(i);
        nodoTipo->addChild(std::make_shared<TNodo>(a));
    }
    auto g = std::make_shared<TNodo>(std::make_shared<TTipoAccion>(23, QStringLiteral("Benchmark group")));
    g->addChild(nodoTipo);
    return g;
}

void BM_MenuAcciones(benchmark::State& state)
{
    TFrame_Accion frame(nullptr);
    frame.resize(784, 424);
    QImage img(784, 424, QImage::Format_ARGB32_Premultiplied);
    // The menu sorts the group in place: every load sorts it and moves its live-value functions again.
    const TNodoPtr g = grupo();
    for (auto _ : state) {
        frame.cargarFrame(g);
        QPainter p(&img);
        frame.render(&p);
    }
    state.counters["filas"] = frame.grid()->countObjetos();
}
BENCHMARK(BM_MenuAcciones)->Unit(benchmark::kMillisecond);

void BM_ListGridSimpleSola(benchmark::State& state)
{
    TListGridSimple grid;
    grid.setFixedRows(0);
    grid.setDefaultRowHeight(28);
    grid.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    // The frame's grid sits inside its header panel, inset 5 with a header strip.
    grid.resize(772, 384);
    QImage img(772, 384, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid.borrarObjetos();
        for (int i = 0; i < kFunciones; ++i) {
            auto fila = std::make_shared<TObjetoGridSimple>(10000 + i, nombreFuncion(i));
            fila->addValor(nombreFuncion(i));
            grid.anadirObjeto(fila, true, 1);
        }
        grid.updateObjetos();
        QPainter p(&img);
        grid.render(&p);
    }
    state.counters["filas"] = grid.countObjetos();
}
BENCHMARK(BM_ListGridSimpleSola)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    const double x = informe.tiempo("BM_MenuAcciones"), y = informe.tiempo("BM_ListGridSimpleSola");
    if (x > 0 && y > 0)
        std::printf("ratio action menu of 1 000 functions filled and painted / the same rows in a bare list grid: "
                    "%.2f (goal <= 1.5)\n",
                    x / y);
    std::fflush(stdout);
    return 0;
}
