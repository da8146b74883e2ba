// The list grids with long lists, each against a baseline measured in the same run:
// - filling and painting a list grid of 10 000 rows against painting the same visible texts with bare
//   QPainter calls;
// - a flat list and a tree of 10 000 and 100 000 rows in the list grid (repaint, a key step up or down with
//   its repaint, a wheel notch with its repaint) against a plain QTableView over the same rows;
// - the advanced grid with row heights fitted to their texts at 10 000 and 100 000 rows (refill, a change of
//   the grid's width, one appended row) against the same rows' texts laid out once with QTextLayout at the
//   text column's width, the least work the screen needs.
// Prints the ratios at the end.
#include "bench/InformeTiempos.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/grids/Unit_ListGridSimple.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>
#include <QTextLayout>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace korvex;

namespace {

constexpr int kFilas = 10000;
constexpr int kAncho = 600;
constexpr int kAlto = 400;
constexpr int kAltoFila = 27;

QString textoFila(int i)
{
    return QStringLiteral("Fila %1 del sistema de frenos y suspension").arg(i);
}

// A word of a vocabulary of 4 000 made of syllables, as the words of a fault catalogue.
QString palabra(int j)
{
    static const char* const silabas[] = {"fre", "no", "sen", "sor", "pre", "sion", "cir", "cui", "to", "e",
                                          "je", "tra", "se", "ro", "va", "lor", "mar", "gen", "ar", "ran"};
    QString p;
    for (int k = 0; k < 1 + j % 4; ++k, j /= 20)
        p += QLatin1String(silabas[j % 20]);
    return p;
}

// A fault text long enough to wrap to two or three lines in the advanced grid's text column: its number and
// 20 words of the vocabulary.
QString textoAveria(int i)
{
    QString t = QStringLiteral("Averia %1:").arg(i);
    for (int k = 0; k < 20; ++k)
        t += QLatin1Char(' ') + palabra(int((int64_t(i) * 7919 + int64_t(k) * 104729) % 4000));
    return t;
}

QImage& lienzo()
{
    static QImage img(kAncho, kAlto, QImage::Format_ARGB32_Premultiplied);
    return img;
}

void BM_ListGridLlenarYPintar(benchmark::State& state)
{
    QImage& img = lienzo();
    for (auto _ : state) {
        TListGridSimple g;
        g.resize(kAncho, kAlto);
        g.setDefaultRowHeight(kAltoFila);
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
            p.drawText(QRect(5, r * kAltoFila, kAncho - 37, kAltoFila), Qt::AlignLeft | Qt::AlignVCenter, textos.at(r));
            p.drawRect(kAncho - 20, r * kAltoFila + 7, 12, 12);
        }
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_QPainterMismosTextos)->Unit(benchmark::kMillisecond);

// ---- The list grid with long lists

// The list grid of n rows, built once per size and kind and kept for the runs: a flat list, or a tree of
// parents (one row in ten) with nine open children each and a parent style for the first level.
TListGridSimple& listaLarga(int n, bool arbol)
{
    // Kept to the end of the program (never destroyed: widgets must not outlive the application object).
    static auto* grids = new std::map<std::pair<int, bool>, std::unique_ptr<TListGridSimple>>;
    auto& g = (*grids)[{n, arbol}];
    if (!g) {
        g = std::make_unique<TListGridSimple>();
        g->resize(kAncho, kAlto);
        g->setDefaultRowHeight(kAltoFila);
        g->setFixedRows(0);
        g->setScrollBars(TScrollStyle::ssVertical);
        g->anadirColumna(std::make_shared<TColumna>(QStringLiteral("c"), acIzquierda, tcAjustada, 5, -1));
        g->anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcChecked, 7, 27));
        if (arbol)
            g->anadirEstiloPadre(std::make_shared<TParentStyle>(clWhite, 0x00FFE0C0, 0x00804000, false, true));
        for (int i = 0; i < n;) {
            auto f = std::make_shared<TObjetoGridSimple>(i, textoFila(i));
            f->addValor(QStringLiteral("0"));
            ++i;
            if (arbol) {
                for (int h = 0; h < 9 && i < n; ++h, ++i) {
                    auto hijo = std::make_shared<TObjetoGridSimple>(i, textoFila(i));
                    hijo->addValor(QStringLiteral("0"));
                    f->addChild(hijo);
                }
            }
            g->anadirObjeto(f, arbol);
        }
        g->updateObjetos();
        // The current row and the view in the middle of the list.
        g->setItemIndex(n / 2);
        g->setTopRow(n / 2 - 3);
        g->show();
    }
    return *g;
}

// The same rows' texts (name and check text) for a plain table view.
class ModeloFilas : public QAbstractTableModel {
public:
    explicit ModeloFilas(int n) : n_(n) {}
    int rowCount(const QModelIndex& = QModelIndex()) const override { return n_; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 2; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        return i.column() == 0 ? QVariant(textoFila(i.row())) : QVariant(QStringLiteral("0"));
    }

private:
    int n_;
};

QTableView& vistaPlana(int n)
{
    static auto* vistas = new std::map<int, std::pair<std::unique_ptr<ModeloFilas>, std::unique_ptr<QTableView>>>;
    auto& v = (*vistas)[n];
    if (!v.second) {
        v.first = std::make_unique<ModeloFilas>(n);
        v.second = std::make_unique<QTableView>();
        QTableView& t = *v.second;
        t.setModel(v.first.get());
        t.resize(kAncho, kAlto);
        t.horizontalHeader()->hide();
        t.verticalHeader()->hide();
        t.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        t.verticalHeader()->setDefaultSectionSize(kAltoFila);
        t.setColumnWidth(0, kAncho - 27 - 20);
        t.setColumnWidth(1, 27);
        t.setFont(QFont(QStringLiteral("Arial")));
        t.setCurrentIndex(v.first->index(n / 2, 0));
        t.scrollTo(v.first->index(n / 2 - 3, 0), QAbstractItemView::PositionAtTop);
        t.show();
    }
    return *v.second;
}

void ruedaUnaMuesca(QWidget* destino, bool abajo)
{
    const QPointF p(10, 10);
    QWheelEvent e(p, destino->mapToGlobal(p), QPoint(), QPoint(0, abajo ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(destino, &e);
}

void teclaArribaAbajo(QWidget* destino, bool arriba)
{
    QKeyEvent e(QEvent::KeyPress, arriba ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(destino, &e);
}

// state.range(0): rows; state.range(1): 1 for the tree.
void BM_ListaRepintar(benchmark::State& state)
{
    TListGridSimple& g = listaLarga(int(state.range(0)), state.range(1) != 0);
    QImage& img = lienzo();
    for (auto _ : state) {
        g.render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_ListaRepintar)->Args({10000, 0})->Args({100000, 0})->Args({10000, 1})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// Up, then Down on the next run, so that the current row stays in the middle; each key with its repaint.
void BM_ListaTeclaArriba(benchmark::State& state)
{
    TListGridSimple& g = listaLarga(int(state.range(0)), state.range(1) != 0);
    QImage& img = lienzo();
    bool arriba = true;
    for (auto _ : state) {
        teclaArribaAbajo(&g, arriba);
        arriba = !arriba;
        g.render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_ListaTeclaArriba)->Args({10000, 0})->Args({100000, 0})->Args({10000, 1})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// One wheel notch down, then up on the next run, each with its repaint.
void BM_ListaRueda(benchmark::State& state)
{
    TListGridSimple& g = listaLarga(int(state.range(0)), state.range(1) != 0);
    QImage& img = lienzo();
    bool abajo = true;
    for (auto _ : state) {
        ruedaUnaMuesca(g.viewport(), abajo);
        abajo = !abajo;
        g.render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_ListaRueda)->Args({10000, 0})->Args({100000, 0})->Args({10000, 1})->Args({100000, 1})->Unit(benchmark::kMillisecond);

void BM_VistaPlanaRepintar(benchmark::State& state)
{
    QTableView& t = vistaPlana(int(state.range(0)));
    QImage& img = lienzo();
    for (auto _ : state) {
        t.render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_VistaPlanaRepintar)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_VistaPlanaRueda(benchmark::State& state)
{
    QTableView& t = vistaPlana(int(state.range(0)));
    QImage& img = lienzo();
    bool abajo = true;
    for (auto _ : state) {
        ruedaUnaMuesca(t.viewport(), abajo);
        abajo = !abajo;
        t.render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_VistaPlanaRueda)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- The advanced grid with fitted row heights

const QStringList& textosAverias(int n)
{
    static std::map<int, QStringList> textos;
    QStringList& t = textos[n];
    if (t.isEmpty())
        for (int i = 0; i < n; ++i)
            t << textoAveria(i);
    return t;
}

TAdvObjetoGridPtr filaAveria(int i, const QString& texto)
{
    auto f = std::make_shared<TAdvObjetoGrid>(i, texto, true);
    f->addValor(QStringLiteral("P%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
    return f;
}

void prepararAvanzada(TAdvListGrid& g)
{
    g.resize(kAncho, kAlto);
    g.setFixedRows(0);
    g.setAdjustRowHeigh(true);
    g.setAdjustRowHeightMin(18);
    g.anadirColumna(std::make_shared<TAdvColumna>(QStringLiteral("Texto"), aalgIzquierda, tcalgAjustada, 5, -1, true));
    g.anadirColumna(std::make_shared<TAdvColumna>(QStringLiteral("Codigo"), aalgIzquierda, tcalgTamanoFijo, 5, 80, true));
}

void llenarAvanzada(TAdvListGrid& g, const QStringList& textos)
{
    g.borrarObjetos();
    for (int i = 0; i < textos.size(); ++i)
        g.anadirObjeto(filaAveria(i, textos.at(i)));
    g.updateObjetos();
}

// The text column's width in the grid (the shared column, less its margins).
int anchoTextoAvanzada(TAdvListGrid& g)
{
    return g.ColWidths(0) - 2 * 5;
}

TAdvListGrid& avanzadaLlena(int n)
{
    static auto* grids = new std::map<int, std::unique_ptr<TAdvListGrid>>;
    auto& g = (*grids)[n];
    if (!g) {
        g = std::make_unique<TAdvListGrid>();
        prepararAvanzada(*g);
        llenarAvanzada(*g, textosAverias(n));
    }
    return *g;
}

// Emptying the grid, making and adding the rows, and laying them out.
void BM_AvanzadaRellenar(benchmark::State& state)
{
    const QStringList& textos = textosAverias(int(state.range(0)));
    TAdvListGrid g;
    prepararAvanzada(g);
    for (auto _ : state)
        llenarAvanzada(g, textos);
}
BENCHMARK(BM_AvanzadaRellenar)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The grid's width changes by one pixel each run, through 64 widths, and the rows are laid out again.
void BM_AvanzadaCambioAncho(benchmark::State& state)
{
    TAdvListGrid& g = avanzadaLlena(int(state.range(0)));
    int paso = 0;
    for (auto _ : state) {
        g.resize(kAncho - (paso++ % 64), kAlto);
        g.Resize();
    }
    g.resize(kAncho, kAlto);
}
BENCHMARK(BM_AvanzadaCambioAncho)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One row added at the end with its layout.
void BM_AvanzadaAnadirFila(benchmark::State& state)
{
    const int n = int(state.range(0));
    TAdvListGrid& g = avanzadaLlena(n);
    const QString texto = textoAveria(n);
    // Each run appends one more row after the last: the list grows from n rows by one row per run, and
    // nothing else happens between the runs (a deletion between them lays out the whole list again and
    // leaves its freed memory and cold caches to the next timed append). The grid keeps the added rows:
    // the benchmarks after this one read only its font and column widths.
    // Laid out at its own size first: a benchmark before may have left another width without a layout,
    // and the first append would lay out the whole list for it.
    g.resize(kAncho, kAlto);
    g.Resize();
    int filas = g.RowCount() - g.FixedRows();
    for (auto _ : state) {
        g.anadirObjeto(filaAveria(n, texto), filas, false);
        ++filas;
    }
}
// A fixed count of runs, so that both row counts grow by the same rows, and enough of them that the rare
// run in which a row vector doubles its storage (a copy of the whole vector) weighs as it does on average.
BENCHMARK(BM_AvanzadaAnadirFila)->Arg(10000)->Arg(100000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The least work: every row's text laid out once with QTextLayout at the text column's width.
void BM_QTextLayoutUnaPasada(benchmark::State& state)
{
    const QStringList& textos = textosAverias(int(state.range(0)));
    const int ancho = anchoTextoAvanzada(avanzadaLlena(int(state.range(0))));
    const QFont f = avanzadaLlena(int(state.range(0))).font();
    for (auto _ : state) {
        int64_t lineas = 0;
        for (const QString& t : textos) {
            QTextLayout l(t, f);
            l.beginLayout();
            for (QTextLine linea = l.createLine(); linea.isValid(); linea = l.createLine())
                linea.setLineWidth(ancho);
            l.endLayout();
            lineas += l.lineCount();
        }
        benchmark::DoNotOptimize(lineas);
    }
}
BENCHMARK(BM_QTextLayoutUnaPasada)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
    ratio(inf, "list grid fill and paint / bare QPainter texts", "BM_ListGridLlenarYPintar", "BM_QPainterMismosTextos");
    for (const char* n : {"10000", "100000"}) {
        const std::string s(n);
        for (const char* tipo : {"0", "1"}) {
            const std::string k = s + "/" + tipo;
            const std::string cual = std::string(tipo[0] == '1' ? "tree " : "flat list ") + s;
            ratio(inf, ("list grid repaint / plain view repaint, " + cual).c_str(), "BM_ListaRepintar/" + k,
                  "BM_VistaPlanaRepintar/" + s);
            ratio(inf, ("list grid Up key / plain view repaint, " + cual).c_str(), "BM_ListaTeclaArriba/" + k,
                  "BM_VistaPlanaRepintar/" + s);
            ratio(inf, ("list grid wheel notch / plain view wheel notch, " + cual).c_str(), "BM_ListaRueda/" + k,
                  "BM_VistaPlanaRueda/" + s);
        }
        ratio(inf, ("advanced grid refill / one QTextLayout pass, " + s).c_str(), "BM_AvanzadaRellenar/" + s,
              "BM_QTextLayoutUnaPasada/" + s);
        ratio(inf, ("advanced grid width change / one QTextLayout pass, " + s).c_str(), "BM_AvanzadaCambioAncho/" + s,
              "BM_QTextLayoutUnaPasada/" + s);
    }
    ratio(inf, "list grid repaint 100 000 / 10 000 rows, flat list", "BM_ListaRepintar/100000/0", "BM_ListaRepintar/10000/0");
    ratio(inf, "list grid repaint 100 000 / 10 000 rows, tree", "BM_ListaRepintar/100000/1", "BM_ListaRepintar/10000/1");
    ratio(inf, "advanced grid appended row 100 000 / 10 000 rows", "BM_AvanzadaAnadirFila/100000/iterations:1000",
          "BM_AvanzadaAnadirFila/10000/iterations:1000");
    std::fflush(stdout);
    return 0;
}
