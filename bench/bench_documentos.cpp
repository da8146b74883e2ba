// Drawing a 20-page document (the demo bulletin's texts, spaces and pictures repeated) page by page
// against drawing the same texts and pictures with bare QPainter calls into 20 pictures of the same
// size. Prints the ratio of the two.
#include "bench/InformeTiempos.h"
#include "reports/format/Base64Documento.h"
#include "reports/reader/gXMLcom.h"
#include "reports/widgets/render/DibujoPagina.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

using namespace korvex;

namespace {

constexpr int kPaginas = 20;

// The bulletin's first two pages (texts, spaces, pictures), alternated over 20 pages.
QByteArray documentoVeintePaginas()
{
    QFile f(QStringLiteral(KORVEX_SOURCE_DIR "/data/demo/DFilesB/TB-0001.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray xml = f.readAll();
    QByteArray paginas[2];
    for (int i = 0; i < 2; ++i) {
        const QByteArray inicio = "<pagina orden=\"" + QByteArray::number(i + 1) + "\">";
        const qsizetype desde = xml.indexOf(inicio) + inicio.size();
        paginas[i] = xml.mid(desde, xml.indexOf("</pagina>", desde) - desde);
    }
    QByteArray doc = "<CT><idiomas><idioma id=\"1\"/></idiomas><documento>";
    for (int i = 0; i < kPaginas; ++i)
        doc += "<pagina orden=\"" + QByteArray::number(i + 1) + "\">" + paginas[i % 2] + "</pagina>";
    return doc + "</documento></CT>";
}

struct Documento {
    TgXMLcom lector;
    Documento() { lector.cargarComunicado(documentoVeintePaginas(), 1); }
};

Documento& documento()
{
    static Documento d;
    return d;
}

void BM_DibujoPaginas(benchmark::State& state)
{
    TDibujoPagina dibujo;
    dibujo.setGeometria(TDibujoPagina::geometriaDocumentoTecnico());
    const TListaPtr paginas = documento().lector.getListaPaginas();
    // Once untimed: the faces and glyphs of every size are loaded on first use.
    for (int i = 0; i < paginas->numElementos(); ++i)
        benchmark::DoNotOptimize(dibujo.dibujarPagina(*paginas->getElemento<TPaginaXML>(i), kPaginas).bits());
    for (auto _ : state) {
        for (int i = 0; i < paginas->numElementos(); ++i) {
            QImage pagina = dibujo.dibujarPagina(*paginas->getElemento<TPaginaXML>(i), kPaginas);
            benchmark::DoNotOptimize(pagina.bits());
        }
    }
}
BENCHMARK(BM_DibujoPaginas)->Unit(benchmark::kMillisecond);

// The same texts and pictures, each picture decoded and scaled by 1.6, drawn straight onto the page.
void BM_QPainterMismosElementos(benchmark::State& state)
{
    const TListaPtr paginas = documento().lector.getListaPaginas();
    const QString arial = QStringLiteral("Arial");
    for (auto _ : state) {
        for (int i = 0; i < paginas->numElementos(); ++i) {
            QImage pagina(1653, 2339, QImage::Format_ARGB32);
            pagina.fill(0xFFFFFFFFu);
            QPainter p(&pagina);
            int y = 200;
            for (const auto& e : paginas->getElemento<TPaginaXML>(i)->getPaginas()->entradas()) {
                if (const auto t = std::dynamic_pointer_cast<TTextoXML>(e.objeto)) {
                    QFont f(arial);
                    f.setPixelSize(int(std::nearbyint(std::nearbyint(t->getTamTexto() * 1.6) * 96 / 72)));
                    f.setBold(t->getNegrita());
                    p.setFont(f);
                    const QRect r = p.boundingRect(QRect(220, y, 1323, 2000), Qt::TextWordWrap, t->getTexto());
                    p.drawText(r, Qt::TextWordWrap, t->getTexto());
                    y = r.bottom() + 1;
                } else if (const auto s = std::dynamic_pointer_cast<TEspaciadoXML>(e.objeto)) {
                    y += int(std::nearbyint(s->getEspaciado() * 1.5));
                } else if (const auto im = std::dynamic_pointer_cast<TImagenXML>(e.objeto)) {
                    const QImage fuente = QImage::fromData(decodificarBase64(im->getImage()));
                    if (fuente.isNull())
                        continue;
                    const QImage grande = fuente.scaled(fuente.width() * 8 / 5, fuente.height() * 8 / 5,
                                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                    p.setOpacity(210.0 / 255);
                    p.drawImage(220, y, grande);
                    p.setOpacity(1);
                    y += grande.height();
                }
            }
            p.drawText(QRect(1500, 2200, 153, 70), Qt::AlignLeft, QStringLiteral("%1/%2").arg(i + 1).arg(kPaginas));
            p.end();
            benchmark::DoNotOptimize(pagina.bits());
        }
    }
}
BENCHMARK(BM_QPainterMismosElementos)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    // CPU time of the measuring thread: a busy machine's waits for a core are left out of the ratio.
    const double documento = informe.tiempoCpu("BM_DibujoPaginas");
    const double base = informe.tiempoCpu("BM_QPainterMismosElementos");
    if (documento > 0 && base > 0)
        std::printf("ratio 20 document pages drawn / the same texts and pictures with bare QPainter: %.1f (goal at most 3)\n",
                    documento / base);
    return 0;
}
