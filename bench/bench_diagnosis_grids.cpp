// The diagnosis screens' grids with a whole vehicle's scan, each against a baseline measured in the same
// run. System overview grid:
// - a scan of 500 systems with 20 faults each in three groups, every system and fault added one by one
//   as the scan reports it, and the grid painted after each system (the paint the event loop does for
//   what the grid asked to repaint), against filling the same 10 500 rows into the general list grid
//   once and painting it; goal: at most 2;
// - show all then hide all on the scanned grid, with the paint that follows, against one repaint of the
//   grid; goal: at most 3.
// Fault grid:
// - filling and painting 10 000 fault rows (1 000 faults with 9 codes each, descriptions that wrap)
//   against filling and painting the same texts in the general list grid; goal: at most 1.5;
// - a scroll with the down key through the filled grid, per key with the paint that follows, against the
//   same in the list grid; goal: at most 1.5.
// Prints the ratios at the end.
#include "bench/InformeTiempos.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "screens/diagnosis/grids/errores/Unit_ListGridErrores.h"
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

// ---- The fault grid against the list grid with the same texts.

constexpr int kPadres = 1000;
constexpr int kHijos = 9;
constexpr int kTeclas = 200;

// A description of the fault-code screen's kind: one in three needs two or three lines in its column.
QString descripcionError(int p, int h)
{
    QString t = QStringLiteral("Sensor de velocidad de rueda %1, circuito %2: senal erratica").arg(h).arg(p);
    if ((p + h) % 3 == 0)
        t += QStringLiteral(" o intermitente con el vehiculo en marcha por encima de 30 km/h y el freno pisado");
    return t;
}

template <class G> void columnasErrores(G& g)
{
    g.setGeometry(0, 0, kAncho, kAlto);
    g.setOptions(TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    g.setDefaultRowHeight(28);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(16);
    f.setBold(true);
    g.setFont(f);
}

errores::TListGridErrores& rejillaErrores()
{
    static errores::TListGridErrores* g = nullptr;
    if (!g) {
        g = new errores::TListGridErrores(&ventana());
        columnasErrores(*g);
        namespace fe = korvex::errores;
        g->anadirColumna(std::make_shared<fe::TColumna>("CODIGO", fe::acCentrar, fe::tcTamanoFijo, 5, 175));
        g->anadirColumna(std::make_shared<fe::TColumna>("Descripcion", fe::acIzquierda, fe::tcAjustada, 5, -1));
        auto s = std::make_shared<fe::TColumna>("Presencia", fe::acCentrar, fe::tcSemaforo, 5, 110);
        s->setValorTrueSemaforo("No presente");
        s->setValorFalseSemaforo("Presente");
        g->anadirColumna(s);
        g->anadirColumna(std::make_shared<fe::TColumna>("Ocurrencia", fe::acCentrar, fe::tcAjustadaTexto, 5, -1));
        g->anadirEstiloPadre(std::make_shared<fe::TParentStyle>(0x808080, 0xF0EDEA, 0xF0EDEA, true, true));
        ventana().show();
    }
    return *g;
}

TListGridSimple& rejillaListaErrores()
{
    static TListGridSimple* g = nullptr;
    if (!g) {
        g = new TListGridSimple(&ventana());
        columnasErrores(*g);
        g->anadirColumna(std::make_shared<TColumna>("CODIGO", acCentrar, tcTamanoFijo, 5, 175));
        g->anadirColumna(std::make_shared<TColumna>("Descripcion", acIzquierda, tcAjustada, 5, -1));
        g->anadirColumna(std::make_shared<TColumna>("Presencia", acCentrar, tcTamanoFijo, 5, 110));
        g->anadirColumna(std::make_shared<TColumna>("Ocurrencia", acCentrar, tcAjustadaTexto, 5, 110));
        ventana().show();
    }
    return *g;
}

template <class Fila, class G> void llenarErrores(G& g)
{
    g.borrarObjetos();
    for (int p = 0; p < kPadres; ++p) {
        auto padre = std::make_shared<Fila>(p, QString());
        padre->addValor(QStringLiteral("Varios codigos PID:%1 FMI:4").arg(p));
        padre->addValor(p % 2 ? QStringLiteral("Presente") : QStringLiteral("No presente"));
        padre->addValor(QString::number(p % 17));
        padre->addValor(QStringLiteral("0"));
        for (int h = 0; h < kHijos; ++h) {
            auto hijo = std::make_shared<Fila>(h, QStringLiteral("PID:%1 FMI:%2").arg(p).arg(h));
            hijo->addValor(descripcionError(p, h));
            hijo->addValor(QString());
            hijo->addValor(QString());
            hijo->addValor(QStringLiteral("0"));
            padre->addChild(hijo);
        }
        g.anadirObjeto(padre, true, -1);
    }
    g.updateObjetos();
    g.setItemIndex(0);
    g.viewport()->repaint();
}

void BM_ErroresLlenarYPintar(benchmark::State& state)
{
    auto& g = rejillaErrores();
    for (auto _ : state)
        llenarErrores<errores::TObjetoGridSimple>(g);
    state.counters["filas"] = g.countObjetos();
}
BENCHMARK(BM_ErroresLlenarYPintar)->Unit(benchmark::kMillisecond);

void BM_ListaErroresLlenarYPintar(benchmark::State& state)
{
    auto& g = rejillaListaErrores();
    for (auto _ : state)
        llenarErrores<TObjetoGridSimple>(g);
    state.counters["filas"] = g.countObjetos();
}
BENCHMARK(BM_ListaErroresLlenarYPintar)->Unit(benchmark::kMillisecond);

// kTeclas presses of the down key from the first row, each with the paint that follows.
template <class G> void bajar(G& g)
{
    g.setItemIndex(0);
    g.setTopRow(1);
    for (int i = 0; i < kTeclas; ++i) {
        int k = Qt::Key_Down;
        g.KeyDown(k, Qt::NoModifier);
        g.viewport()->repaint();
    }
}

void BM_ErroresTeclaAbajo(benchmark::State& state)
{
    auto& g = rejillaErrores();
    if (g.countObjetos() == 0)
        llenarErrores<errores::TObjetoGridSimple>(g);
    for (auto _ : state)
        bajar(g);
    state.counters["teclas"] = kTeclas;
}
BENCHMARK(BM_ErroresTeclaAbajo)->Unit(benchmark::kMillisecond);

void BM_ListaTeclaAbajo(benchmark::State& state)
{
    auto& g = rejillaListaErrores();
    if (g.countObjetos() == 0)
        llenarErrores<TObjetoGridSimple>(g);
    for (auto _ : state)
        bajar(g);
    state.counters["teclas"] = kTeclas;
}
BENCHMARK(BM_ListaTeclaAbajo)->Unit(benchmark::kMillisecond);

void ratio(const bench::InformeTiempos& inf, const char* que, const std::string& a, const std::string& b,
           double meta)
{
    const double ta = inf.tiempoCpu(a), tb = inf.tiempoCpu(b);
    if (ta > 0 && tb > 0)
        std::printf("ratio %s: %.2f (goal at most %g)\n", que, ta / tb, meta);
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
    ratio(inf, "fault grid filled and painted / list grid with the same texts", "BM_ErroresLlenarYPintar",
          "BM_ListaErroresLlenarYPintar", 1.5);
    ratio(inf, "fault grid down key with its paint / list grid", "BM_ErroresTeclaAbajo", "BM_ListaTeclaAbajo", 1.5);
    std::fflush(stdout);
    return 0;
}
