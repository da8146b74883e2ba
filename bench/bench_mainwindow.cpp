// The main window's resize against its repaint: 1000 resizes of the form (the bar's equal-gap layout and
// function keys, the work area's re-centring of a shown overlay, the repaint) against 1000 repaints of
// the same form. Prints the ratio of the two; the goal is at most 1.5.
#include "mainwindow/form/VentanaPrincipal.h"

#include "host/Unit_AXKorvex_Truck.h"

#include "bench/InformeTiempos.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace korvex;

namespace {

constexpr int kVeces = 1000;

struct Formulario {
    Formulario()
    {
        // The form sits in a host's window, as a host places it.
        host.resize(1024, 768);
        form = std::make_unique<TAXKorvex_Truck>(&host);
        v = TVentanaPrincipal::de(form.get());
        for (const char* n : {"Panel_Superior", "Panel_Work", "Panel_Buttons", "Panel_Espera"})
            v->setComponenteVisible(QLatin1String(n), true);
        v->setComponenteVisible(QStringLiteral("Label_Nombre"), false);
        v->configurarBotonera(ESQUEMAELECTRICO);
        form->resize(800, 600);
        host.show();
        QApplication::processEvents();
        img = QImage(form->size() + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    }
    QWidget host;
    std::unique_ptr<TAXKorvex_Truck> form;
    TVentanaPrincipal* v = nullptr;
    QImage img;
};

// Made on first use and freed before the application ends.
std::unique_ptr<Formulario>& instancia()
{
    static std::unique_ptr<Formulario> f;
    return f;
}

Formulario& formulario()
{
    if (!instancia())
        instancia() = std::make_unique<Formulario>();
    return *instancia();
}

void BM_RedimensionarFormulario(benchmark::State& state)
{
    Formulario& f = formulario();
    for (auto _ : state) {
        for (int i = 0; i < kVeces; ++i) {
            f.form->resize(i % 2 ? QSize(800, 600) : QSize(820, 620));
            f.form->render(&f.img);
        }
        benchmark::DoNotOptimize(f.img.bits());
    }
}
BENCHMARK(BM_RedimensionarFormulario)->Unit(benchmark::kMillisecond);

void BM_RepintarFormulario(benchmark::State& state)
{
    Formulario& f = formulario();
    f.form->resize(800, 600);
    for (auto _ : state) {
        for (int i = 0; i < kVeces; ++i)
            f.form->render(&f.img);
        benchmark::DoNotOptimize(f.img.bits());
    }
}
BENCHMARK(BM_RepintarFormulario)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    const double a = informe.tiempo("BM_RedimensionarFormulario");
    const double b = informe.tiempo("BM_RepintarFormulario");
    if (a > 0 && b > 0)
        std::printf("ratio 1000 form resizes (bar layout, re-centring, repaint) / 1000 repaints: %.2f (goal <= 1.5)\n",
                    a / b);
    std::fflush(stdout);
    instancia().reset();
    return 0;
}
