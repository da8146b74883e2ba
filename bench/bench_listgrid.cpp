// Filling and painting a list grid of 10 000 rows against painting the same visible texts with bare
// QPainter calls. Prints the ratio of the two.
#include "controls/grids/Unit_ListGridSimple.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace korvex;

namespace {

constexpr int kFilas = 10000;
constexpr int kAncho = 600;
constexpr int kAlto = 400;

QString textoFila(int i)
{
    return QStringLiteral("Fila %1 del sistema de frenos y suspension").arg(i);
}

void BM_ListGridLlenarYPintar(benchmark::State& state)
{
    QImage img(kAncho, kAlto, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        TListGridSimple g;
        g.resize(kAncho, kAlto);
        g.setDefaultRowHeight(27);
        g.setFixedRows(0);
        g.setScrollBars(TScrollStyle::ssVertical);
        g.anadirColumna(std::make_shared<TColumna>(QStringLiteral("c"), acIzquierda, tcAjustada, 5, -1));
        g.anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcChecked, 7, 27));
        for (int i = 0; i < kFilas; ++i) {
            auto f = std::make_shared<TObjetoGridSimple>(i, textoFila(i));
            f->addValor(QStringLiteral("0"));
            g.anadirObjeto(f);
        }
        g.updateObjetos();
        g.setItemIndex(0);
        g.render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_ListGridLlenarYPintar)->Unit(benchmark::kMillisecond);

void BM_QPainterMismosTextos(benchmark::State& state)
{
    QImage img(kAncho, kAlto, QImage::Format_ARGB32_Premultiplied);
    QFont f(QStringLiteral("Arial"));
    for (auto _ : state) {
        QStringList textos;
        for (int i = 0; i < kFilas; ++i)
            textos << textoFila(i);
        QPainter p(&img);
        p.setFont(f);
        const int visibles = kAlto / 27 + 1;
        for (int r = 0; r < visibles; ++r) {
            p.fillRect(0, r * 27, kAncho, 27, r % 2 ? Qt::white : Qt::lightGray);
            p.drawText(QRect(5, r * 27, kAncho - 37, 27), Qt::AlignLeft | Qt::AlignVCenter, textos.at(r));
            p.drawRect(kAncho - 20, r * 27 + 7, 12, 12);
        }
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_QPainterMismosTextos)->Unit(benchmark::kMillisecond);

class Informe : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.iterations > 0)
                tiempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> tiempos;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    const auto a = informe.tiempos.find("BM_ListGridLlenarYPintar");
    const auto b = informe.tiempos.find("BM_QPainterMismosTextos");
    if (a != informe.tiempos.end() && b != informe.tiempos.end() && b->second > 0)
        std::printf("ratio list grid fill and paint / bare QPainter texts: %.1f\n", a->second / b->second);
    return 0;
}
