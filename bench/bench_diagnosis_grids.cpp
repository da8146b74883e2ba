// The diagnosis screens' grids with a whole vehicle's scan, each against a baseline measured in the same
// run. System overview grid:
// - a scan of 500 systems with 20 faults each in three groups, every system and fault added one by one
//   as the scan reports it, and the grid painted after each system (the paint the event loop does for
//   what the grid asked to repaint), against filling the same 10 500 rows into the general list grid
//   once and painting it; goal: at most 2;
// - show all then hide all on the scanned grid, with the paint that follows, against one repaint of the
//   grid; goal: at most 3.
// Prints the ratios at the end.
#include "bench/InformeTiempos.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "screens/diagnosis/grids/overview/Unit_ListGridSimpleOverviewSimple.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace korvex;
namespace ov = korvex::overview;

namespace {

constexpr int kSistemas = 500;
constexpr int kErrores = 20;
constexpr int kGrupos = 3;
constexpr int kAncho = 800;
constexpr int kAlto = 600;

const char* const kGruposNombres[kGrupos] = {"Frenos", "Motor y transmision", "Carroceria"};

// A fault description as a catalogue holds them: most fit one line of the description field, one in ten
// needs two.
QString descripcion(int s, int e)
{
    QString t = QStringLiteral("Sensor %1 del circuito %2: senal fuera de rango").arg(e).arg(s);
    if ((s + e) % 10 == 0)
        t += QStringLiteral(" durante el arranque con el motor en marcha y el vehiculo detenido en pendiente");
    return t;
}

QString nombreSistema(int s)
{
    return QStringLiteral("Sistema %1 del vehiculo").arg(s);
}

// The group of system s: the scan goes through the system types in order.
int grupoDe(int s)
{
    return s * kGrupos / kSistemas;
}

QWidget& ventana()
{
    static auto* w = new QWidget;
    return *w;
}

ov::TListGridSimpleOverviewSimple& rejillaOverview()
{
    static ov::TListGridSimpleOverviewSimple* g = nullptr;
    if (!g) {
        g = new ov::TListGridSimpleOverviewSimple(&ventana());
        g->setGeometry(0, 0, kAncho, kAlto);
        g->setFixedRows(0);
        g->setScrollBars(TScrollStyle::ssVertical);
        g->setOptions({});
        g->setColor(clWhite);
        g->setDefaultRowHeight(27);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(12);
        g->setFont(f);
        QFont b = f;
        b.setBold(true);
        g->setFontButton(b);
        QImage abrir(150, 21, QImage::Format_RGB32), cerrar(150, 21, QImage::Format_RGB32);
        abrir.fill(QColor(200, 224, 240));
        cerrar.fill(QColor(48, 80, 160));
        g->setIconOpenError(&abrir);
        g->setIconCloseError(&cerrar);
        g->setErrorPresente(QStringLiteral("Presente"));
        g->setErrorNoPresente(QStringLiteral("No presente"));
        g->setErrorOthers(QStringLiteral("Intermitente"));
        g->setMostrarErrores(QStringLiteral("Mostrar errores"));
        g->setOcultarErrores(QStringLiteral("Ocultar errores"));
        g->anadirColumna(std::make_shared<ov::TColumna>(QString(), ov::acIzquierda, ov::tcAjustada, 5, -1));
        g->anadirColumna(std::make_shared<ov::TColumna>(QString(), ov::acCentrar, ov::tcTamanoFijo, 5, 160));
        g->anadirEstiloPadre(std::make_shared<ov::TParentStyle>(clWhite, clWhite, 0x007D4F20, false, true, 10));
        g->anadirEstiloPadre(std::make_shared<ov::TParentStyle>(clBlack, clWhite, 0x00EBEBEB, false, false, 9));
        g->anadirEstiloPadre(std::make_shared<ov::TParentStyle>(clBlack, clWhite, clWhite, false, false, 9));
        ventana().resize(kAncho, kAlto);
        ventana().show();
        QApplication::processEvents();
    }
    return *g;
}

TListGridSimple& rejillaLista()
{
    static TListGridSimple* g = nullptr;
    if (!g) {
        static auto* w = new QWidget;
        g = new TListGridSimple(w);
        g->setGeometry(0, 0, kAncho, kAlto);
        g->setFixedRows(0);
        g->setScrollBars(TScrollStyle::ssVertical);
        g->setDefaultRowHeight(27);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(12);
        g->setFont(f);
        g->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
        g->anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcTamanoFijo, 5, 160));
        g->anadirEstiloPadre(std::make_shared<TParentStyle>(clWhite, clWhite, 0x007D4F20, false, true));
        g->anadirEstiloPadre(std::make_shared<TParentStyle>(clBlack, clWhite, 0x00EBEBEB, false, false));
        w->resize(kAncho, kAlto);
        w->show();
        QApplication::processEvents();
    }
    return *g;
}

// A whole scan as the identification screen runs it: each group created when its first system comes,
// then each system and each of its faults listed one by one, and a paint after each system.
void escanear(ov::TListGridSimpleOverviewSimple& g)
{
    g.borrarObjetos();
    ov::TObjetoGridSimplePtr grupo;
    int grupoActual = -1;
    int indiceGrupo = -1;
    for (int s = 0; s < kSistemas; ++s) {
        if (grupoDe(s) != grupoActual) {
            grupoActual = grupoDe(s);
            grupo = std::make_shared<ov::TObjetoGridSimple>(1, QString::fromLatin1(kGruposNombres[grupoActual]));
            grupo->addValor(QString());
            g.anadirObjeto(grupo, true);
            g.updateObjetosTopRow(grupo);
            // Every later row goes below the group: its index stays.
            indiceGrupo = g.countObjetos() - 1;
        }
        auto sistema = std::make_shared<ov::TObjetoGridSimple>(2, nombreSistema(s));
        sistema->addValor(QString());
        grupo->addChild(sistema);
        g.cambiarEstadoObjectoSeleccionadoNewDinamico(indiceGrupo, sistema, false);
        const int indiceSistema = g.countObjetos() - 1;
        for (int e = 0; e < kErrores; ++e) {
            auto error = std::make_shared<ov::TObjetoGridSimple>(3, QStringLiteral("C%1-%2").arg(1000 + s).arg(e));
            error->addValor(descripcion(s, e));
            error->addValor(QString::number(e % 3));
            error->addValor(QString::number(1 + e % 7));
            sistema->addChild(error);
            g.cambiarEstadoObjectoSeleccionadoNewDinamico(indiceSistema, error, false);
        }
        QApplication::processEvents();
    }
}

void BM_OverviewEscaneo(benchmark::State& state)
{
    auto& g = rejillaOverview();
    const int64_t antes = g.repintadosPedidos();
    for (auto _ : state)
        escanear(g);
    state.counters["filas"] = g.countObjetos();
    state.counters["repintes"] = double(g.repintadosPedidos() - antes) / double(state.iterations());
}
BENCHMARK(BM_OverviewEscaneo)->Unit(benchmark::kMillisecond);

void BM_ListaLlenarYPintar(benchmark::State& state)
{
    TListGridSimple& g = rejillaLista();
    for (auto _ : state) {
        g.borrarObjetos();
        for (int k = 0; k < kGrupos; ++k) {
            auto grupo = std::make_shared<TObjetoGridSimple>(1, QString::fromLatin1(kGruposNombres[k]));
            grupo->addValor(QString());
            for (int s = 0; s < kSistemas; ++s) {
                if (grupoDe(s) != k)
                    continue;
                auto sistema = std::make_shared<TObjetoGridSimple>(2, nombreSistema(s));
                sistema->addValor(QString());
                for (int e = 0; e < kErrores; ++e) {
                    auto error = std::make_shared<TObjetoGridSimple>(3, QStringLiteral("C%1-%2").arg(1000 + s).arg(e));
                    error->addValor(descripcion(s, e));
                    error->addValor(QString::number(e % 3));
                    error->addValor(QString::number(1 + e % 7));
                    sistema->addChild(error);
                }
                grupo->addChild(sistema);
            }
            g.anadirObjeto(grupo, true);
        }
        g.updateObjetos();
        QApplication::processEvents();
    }
    state.counters["filas"] = g.countObjetos();
}
BENCHMARK(BM_ListaLlenarYPintar)->Unit(benchmark::kMillisecond);

// The scanned grid, for the show-all and hide-all runs.
ov::TListGridSimpleOverviewSimple& escaneada()
{
    static bool hecho = false;
    auto& g = rejillaOverview();
    if (!hecho || g.countObjetos() == 0) {
        escanear(g);
        hecho = true;
    }
    return g;
}

void BM_OverviewExpandirYContraer(benchmark::State& state)
{
    auto& g = escaneada();
    for (auto _ : state) {
        g.expandirTodo();
        g.contraerTodo();
        QApplication::processEvents();
    }
    state.counters["filas"] = g.countObjetos();
}
BENCHMARK(BM_OverviewExpandirYContraer)->Unit(benchmark::kMillisecond);

void BM_OverviewRepintar(benchmark::State& state)
{
    auto& g = escaneada();
    g.expandirTodo();
    QApplication::processEvents();
    for (auto _ : state)
        g.viewport()->repaint();
}
BENCHMARK(BM_OverviewRepintar)->Unit(benchmark::kMillisecond);

void ratio(const bench::InformeTiempos& inf, const char* que, const std::string& a, const std::string& b,
           double meta)
{
    const double ta = inf.tiempoCpu(a), tb = inf.tiempoCpu(b);
    if (ta > 0 && tb > 0)
        std::printf("ratio %s: %.2f (goal at most %.0f)\n", que, ta / tb, meta);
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
    ratio(inf, "overview scan, one by one with a paint per system / list grid filled once and painted",
          "BM_OverviewEscaneo", "BM_ListaLlenarYPintar", 2);
    ratio(inf, "overview show all then hide all / one repaint", "BM_OverviewExpandirYContraer", "BM_OverviewRepintar",
          3);
    std::fflush(stdout);
    return 0;
}
