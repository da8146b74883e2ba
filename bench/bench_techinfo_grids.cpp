// The technical information's grids with long lists, each against a baseline measured in the same run:
// filling and painting the services grid (a plan of 10 000 service rows under their intervals and
// sections, with tick boxes and comments) and the component grid (10 000 rows with a check column) against
// painting the same visible texts with bare QPainter calls. Prints the ratios at the end.
#include "bench/InformeTiempos.h"
#include "techinfo/viewers/Unit_ListGridSimpleComponentes.h"
#include "techinfo/viewers/Unit_ListGridSimpleServices.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace korvex;

namespace {

constexpr int kFilas = 10000;
constexpr int kAncho = 772;
constexpr int kAlto = 385;
constexpr int kAltoFila = 27;

QString textoFila(int i)
{
    return QStringLiteral("Service %1: check the brake linings and the wheel bearings").arg(i);
}

QImage& lienzo()
{
    static QImage img(kAncho, kAlto, QImage::Format_ARGB32_Premultiplied);
    return img;
}

void BM_ServiciosLlenarYPintar(benchmark::State& state)
{
    namespace sv = servicios;
    QImage& img = lienzo();
    for (auto _ : state) {
        sv::TListGridSimpleServices g;
        g.resize(kAncho, kAlto);
        g.setDefaultRowHeight(kAltoFila);
        g.setFixedRows(0);
        g.setOptions(TGridOptions(goVertLine | goHorzLine | goRangeSelect));
        g.anadirColumna(std::make_shared<sv::TColumna>(QString(), sv::acCentrar, sv::tcChecked, 7, 27));
        g.anadirColumna(std::make_shared<sv::TColumna>(QString(), sv::acIzquierda, sv::tcAjustada, 5, -1));
        g.anadirColumna(std::make_shared<sv::TColumna>(QString(), sv::acCentrar, sv::tcBoton, 6, 30));
        g.anadirColumna(std::make_shared<sv::TColumna>(QString(), sv::acCentrar, sv::tcEditar, 7, 230));
        // One interval of 100 sections of 100 services each.
        auto intervalo = std::make_shared<sv::TObjetoGridSimple>(-1, QString());
        intervalo->addValor(QStringLiteral("Every 60 000 km"));
        for (int s = 0; s < kFilas / 100; ++s) {
            auto seccion = std::make_shared<sv::TObjetoGridSimple>(-1, QString());
            seccion->addValor(QStringLiteral("Section %1").arg(s));
            for (int i = 0; i < 100; ++i) {
                auto f = std::make_shared<sv::TObjetoGridSimple>(-1, QStringLiteral("1"));
                f->addValor(textoFila(s * 100 + i));
                f->addValor(i % 7 ? QString() : QStringLiteral("1"));
                f->addValor(QString());
                seccion->addChild(f);
            }
            intervalo->addChild(seccion);
        }
        g.anadirObjeto(intervalo, true);
        g.updateObjetos();
        g.setItemIndex(2);
        g.render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_ServiciosLlenarYPintar)->Unit(benchmark::kMillisecond);

void BM_ComponentesLlenarYPintar(benchmark::State& state)
{
    namespace cp = componentes;
    QImage& img = lienzo();
    for (auto _ : state) {
        cp::TListGridSimpleComponentes g;
        g.resize(kAncho, kAlto);
        g.setDefaultRowHeight(kAltoFila);
        g.setFixedRows(0);
        g.setOptions(TGridOptions(goVertLine | goHorzLine | goRangeSelect));
        g.anadirColumna(std::make_shared<cp::TColumna>(QString(), cp::acCentrar, cp::tcChecked, 7, 27));
        g.anadirColumna(std::make_shared<cp::TColumna>(QString(), cp::acIzquierda, cp::tcAjustada, 5, -1));
        g.anadirColumna(std::make_shared<cp::TColumna>(QString(), cp::acIzquierda, cp::tcTamanoFijo, 5, 230));
        for (int i = 0; i < kFilas; ++i) {
            auto f = std::make_shared<cp::TObjetoGridSimple>(i, QString());
            f->addValor(textoFila(i));
            f->addValor(QStringLiteral("A%1").arg(i));
            g.anadirObjeto(f);
        }
        g.updateObjetos();
        g.setItemIndex(0);
        g.render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_ComponentesLlenarYPintar)->Unit(benchmark::kMillisecond);

// The same visible rows drawn with bare QPainter calls: the texts made, the visible cells filled, their
// texts and boxes drawn.
void BM_QPainterMismosTextos(benchmark::State& state)
{
    QImage& img = lienzo();
    QFont f(QStringLiteral("Arial"));
    for (auto _ : state) {
        QStringList textos;
        for (int i = 0; i < kFilas; ++i)
            textos << textoFila(i);
        QPainter p(&img);
        p.setFont(f);
        const int visibles = kAlto / kAltoFila + 1;
        for (int r = 0; r < visibles; ++r) {
            p.fillRect(0, r * kAltoFila, kAncho, kAltoFila, r % 2 ? Qt::white : Qt::lightGray);
            p.drawRect(7, r * kAltoFila + 7, 13, 13);
            p.drawText(QRect(32, r * kAltoFila, kAncho - 300, kAltoFila), Qt::AlignLeft | Qt::AlignVCenter, textos.at(r));
            p.drawLine(0, r * kAltoFila + kAltoFila - 1, kAncho, r * kAltoFila + kAltoFila - 1);
        }
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_QPainterMismosTextos)->Unit(benchmark::kMillisecond);

// The ratio of the CPU times (the machine may be shared: CPU time leaves out the waits for a core).
void ratio(const bench::InformeTiempos& inf, const char* que, const std::string& a, const std::string& b)
{
    const double ta = inf.tiempoCpu(a), tb = inf.tiempoCpu(b);
    if (ta > 0 && tb > 0)
        std::printf("ratio %s: %.2f\n", que, ta / tb);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos inf;
    benchmark::RunSpecifiedBenchmarks(&inf);
    benchmark::Shutdown();
    ratio(inf, "services grid fill and paint / bare QPainter texts", "BM_ServiciosLlenarYPintar", "BM_QPainterMismosTextos");
    ratio(inf, "component grid fill and paint / bare QPainter texts", "BM_ComponentesLlenarYPintar",
          "BM_QPainterMismosTextos");
    return 0;
}
