// The picture resampling worker against Qt's own smooth scaling of the same wiring-diagram-sized page,
// at the two sizes the viewer shows most (the screen's design size and the 1250-wide window), and the
// longest gap of a 10 ms timer of the user-interface thread while the wiring-diagram viewer fits the
// page. Prints the two ratios and the gap.
#include "bench/InformeTiempos.h"

#include "foundation/utils/HiloReSample.h"
#include "foundation/utils/MessagePump.h"
#include "platform/graphics32/KernelResampler.h"
#include "techinfo/viewers/Visor_EsquemasElectricos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>

#include <cstdio>
#include <random>

namespace korvex {
namespace {

const QImage& pagina()
{
    static const QImage imagen = [] {
        QImage i(2250, 1211, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::white);
        QPainter p(&i);
        std::mt19937 azar(83);
        for (int k = 0; k < 400; ++k) {
            p.setPen(QPen(QColor(int(azar() % 120), int(azar() % 120), int(azar() % 200)), 1 + int(azar() % 3)));
            p.drawLine(int(azar() % 2250), int(azar() % 1211), int(azar() % 2250), int(azar() % 1211));
        }
        p.end();
        return i;
    }();
    return imagen;
}

void BM_Lanczos(benchmark::State& state)
{
    const int w = int(state.range(0));
    const int h = int(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            graphics32::remuestrear(pagina(), w, h, {graphics32::TKernelMode::kmTableNearest, 32}).constBits());
}
BENCHMARK(BM_Lanczos)->Args({782, 421})->Args({1250, 673})->Unit(benchmark::kMillisecond);

void BM_QtSmooth(benchmark::State& state)
{
    const int w = int(state.range(0));
    const int h = int(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            pagina().scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).constBits());
}
BENCHMARK(BM_QtSmooth)->Args({782, 421})->Args({1250, 673})->Unit(benchmark::kMillisecond);

// The longest interval between two ticks of a 10 ms timer while a 1250 x 700 viewer fits the page
// (scaling it to 1250 x 673 on the worker) and the user-interface thread waits for it.
double huecoMaximoMs()
{
    double hueco = 0;
    TVisor_EsquemasElectricos visor;
    visor.resize(1250, 700);
    visor.show();
    visor.cargarEsquemaElectrico(pagina(), {});
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        QElapsedTimer reloj;
        qint64 ultimo = 0;
        QTimer tic;
        tic.setInterval(10);
        QObject::connect(&tic, &QTimer::timeout, [&] {
            const qint64 ahora = reloj.nsecsElapsed();
            hueco = std::max(hueco, double(ahora - ultimo) / 1e6);
            ultimo = ahora;
        });
        visor.esquemaElectrico()->resize(1, 1);
        tic.start();
        reloj.start();
        visor.Ajustar();
        const qint64 fin = reloj.nsecsElapsed();
        hueco = std::max(hueco, double(fin - ultimo) / 1e6);
        tic.stop();
    }
    return hueco;
}

} // namespace
} // namespace korvex

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    korvex::bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    // Wall time: Qt's smooth scaling spreads one picture over its own pool of threads, so the measuring
    // thread's CPU time would leave most of its work out.
    for (const char* caso : {"782/421", "1250/673"}) {
        const double nuestro = informe.tiempo(std::string("BM_Lanczos/") + caso);
        const double qt = informe.tiempo(std::string("BM_QtSmooth/") + caso);
        if (nuestro > 0 && qt > 0)
            std::printf("ratio lanczos/qt-smooth 2250x1211->%s: %.1f (goal at most 10)\n",
                        QString::fromLatin1(caso).replace('/', 'x').toLatin1().constData(), nuestro / qt);
    }
    std::printf("max gap of a 10 ms timer during Ajustar of 2250x1211 in a 1250x700 viewer: %.1f ms (goal at most 30)\n",
                korvex::huecoMaximoMs());
    return 0;
}
