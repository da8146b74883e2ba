// The technical-data viewer with a long section, against a baseline measured in the same run:
// - a section of 2 000 items (mark-up texts with FONT and B tags, 50 pictures) loaded into the viewer, laid
//   out and the viewer painted once, then a search for a term with 500 hits and ten steps to the next hit,
//   the viewer painted again at the hit;
// - the same texts laid out and painted with bare QTextDocument into one image, the least work the screen
//   needs to show them.
// Prints the ratio at the end.
#include "bench/InformeTiempos.h"
#include "techinfo/viewers/Visor_DatosTecnicos.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace korvex;

namespace {

constexpr int kFilas = 2000;
constexpr int kImagenes = 50;
constexpr int kAncho = 600;
constexpr int kAlto = 400;

// Item i: every fourth holds the searched term once (500 hits); every 40th is a picture.
QString textoFila(int i)
{
    return QStringLiteral("<b>Item %1</b>: <FONT color=\"#0000FF\">%2 Nm</FONT> tightening torque of the %3 bolt")
        .arg(i)
        .arg(10 + i % 90)
        .arg(i % 4 == 0 ? QStringLiteral("drain") : QStringLiteral("cover"));
}

bool esImagen(int i)
{
    return i % (kFilas / kImagenes) == kFilas / kImagenes - 1;
}

const QImage& foto()
{
    static const QImage img = [] {
        QImage i(200, 120, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::darkCyan);
        return i;
    }();
    return img;
}

QImage& lienzo()
{
    static QImage img(kAncho, kAlto, QImage::Format_ARGB32_Premultiplied);
    return img;
}

void BM_VisorSeccionBusqueda(benchmark::State& state)
{
    QImage& img = lienzo();
    for (auto _ : state) {
        TVisor_DatosTecnicos visor;
        visor.resize(kAncho, kAlto);
        TListGrid_DatosTecnicos* g = visor.ListGrid_DatosTecnicos();
        for (int i = 0; i < kFilas; ++i) {
            auto r = std::make_unique<TObjetoDatosTecnicos>(-1, esImagen(i) ? QString() : textoFila(i));
            if (esImagen(i)) {
                r->FTipoParrafo = tpImagen;
                r->FImagen = foto();
            }
            g->anadirObjeto(std::move(r), false, -1);
        }
        g->updateObjetos();
        visor.ajustarGrid();
        visor.render(&img);
        if (!visor.search(QStringLiteral("drain")) || g->TotalBusqueda() != 500)
            state.SkipWithError("search");
        for (int k = 0; k < 10; ++k)
            visor.searchNext();
        visor.render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_VisorSeccionBusqueda)->Unit(benchmark::kMillisecond);

void BM_QTextDocumentMismosTextos(benchmark::State& state)
{
    QImage& img = lienzo();
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    for (auto _ : state) {
        QPainter p(&img);
        int y = 0;
        for (int i = 0; i < kFilas; ++i) {
            if (esImagen(i)) {
                p.drawImage(15, y % kAlto, foto());
                y += foto().height() + 12;
                continue;
            }
            QTextDocument doc;
            doc.setDefaultFont(f);
            doc.setDocumentMargin(0);
            doc.setHtml(textoFila(i));
            doc.setTextWidth(kAncho - 30);
            const int alto = int(doc.size().height()) + 12;
            p.save();
            p.translate(15, y % kAlto);
            doc.drawContents(&p);
            p.restore();
            y += std::max(alto, 40);
        }
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_QTextDocumentMismosTextos)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos inf;
    benchmark::RunSpecifiedBenchmarks(&inf);
    benchmark::Shutdown();
    const double ta = inf.tiempoCpu("BM_VisorSeccionBusqueda"), tb = inf.tiempoCpu("BM_QTextDocumentMismosTextos");
    if (ta > 0 && tb > 0)
        std::printf("ratio technical-data section, search and ten next / bare QTextDocument texts: %.2f\n", ta / tb);
    std::fflush(stdout);
    return 0;
}
