// Two screens of a connection and its functions, each against a baseline in the same run:
// - a page change of the connection instructions (CONEXIONES, the demo truck's engine control on a control
//   started as the host starts it) whose pictures are 1 024 x 768, resampled to their boxes and painted,
//   against deciphering and decoding the page's two pictures alone (goal at most 3);
// - loading a group of 1 000 functions into the action menu screen (its sort, the live-value functions
//   moved first, the rows and the measurement-groups entry) and painting it, against the same 1 000 rows
//   added to a bare list grid of the same size and painted (goal at most 1.5).
// Prints the ratios at the end.
#include "bench/InformeTiempos.h"

#include "bench/ControlBench.h"

#include "screens/diagnosis/accion/Frame_Accion.h"
#include "screens/overview/sockets/Frame_Sockets.h"
#include "screens/selection/system/Frame_SeleccionSistema.h"

#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/VentanaPrincipal.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/types/Conexion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/com/IAXKorvex_Truck.h"
#include "platform/com/ServidorClases.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "catalogue/queries/Unit_TipoAccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/types/Accion.h"

#include <QApplication>
#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace korvex;
using namespace korvex::com;

namespace {

// The demo installation whose connection pictures are all 1 024 x 768, the control started on it and the
// engine control's connection instructions shown.
struct Conexiones {
    QTemporaryDir carpeta;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_Sockets* frame = nullptr;
    QStringList imagenes;
    QImage img{1024, 768, QImage::Format_ARGB32_Premultiplied};

    Conexiones()
    {
        registrarFrame_Sockets();
        bench::carpetaEjecucion(carpeta.path());
        mkinstall::TOpcionesInstalacion o;
        o.carpetaDatos = QStringLiteral(KORVEX_SOURCE_DIR "/data");
        o.destino = carpeta.path() + "/inst/";
        mkinstall::construirInstalacion(o);
        // Every connection picture replaced by a large one, enciphered as the installation keeps them.
        const TEncriptacionPtr cifrado = TEncriptacion::crear(o.destino);
        QDirIterator it(o.destino + "Files/connections", QDir::Files);
        int n = 0;
        while (it.hasNext()) {
            const QString f = it.next();
            QImage grande(1024, 768, QImage::Format_RGB32);
            QPainter p(&grande);
            QLinearGradient g(0, 0, 1024, 768);
            g.setColorAt(0, QColor::fromHsv((n * 40) % 360, 200, 230));
            g.setColorAt(1, Qt::white);
            p.fillRect(grande.rect(), g);
            p.setPen(Qt::black);
            for (int y = 0; y < 768; y += 16)
                p.drawLine(0, y, 1023, 767 - y);
            p.end();
            QByteArray png;
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            grande.save(&b, "PNG");
            cifrado->encriptarArchivo(png, f);
            imagenes << "connections/" + QFileInfo(f).fileName();
            ++n;
        }
        control = bench::nuevoControl();
        bench::llamadaControl(control, "startKorvexTruck", {Variant::bstr(o.destino), Variant::i4(1), Variant::i4(0)});
        bench::llamadaControl(control, "openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)});
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        if (!v)
            return;
        v->formulario().resize(1024, 768);
        auto* sel = dynamic_cast<TFrame_SeleccionSistema*>(v->frameDe(fSeleccionSistema));
        TListGridSimple* g = sel ? sel->gridSistemas() : nullptr;
        for (int32_t i = 0; g && i < g->countObjetos(); ++i)
            if (g->getObjeto(g->FixedRows() + i)->getValor(0) == QLatin1String("Engine control")) {
                g->setItemIndex(i);
                sel->ListGridSimple_SistemaClick();
            }
        v->pulsarBoton(TBotonVentana::RoundButton_Continue);
        frame = dynamic_cast<TFrame_Sockets*>(v->frameDe(fSockets));
    }
    void pintar()
    {
        QPainter p(&img);
        v->formulario().render(&p);
    }
};

Conexiones& conexiones()
{
    static Conexiones c;
    return c;
}

void BM_CambioPaginaConexiones(benchmark::State& state)
{
    Conexiones& c = conexiones();
    if (!c.frame || c.frame->numeroPaginas() < 2) {
        state.SkipWithError("no connection pages");
        return;
    }
    bool adelante = true;
    for (auto _ : state) {
        if (adelante)
            c.frame->RoundButton_NextClick();
        else
            c.frame->RoundButton_PrevClick();
        adelante = !adelante;
        c.pintar();
    }
    state.counters["paginas"] = c.frame->numeroPaginas();
}
BENCHMARK(BM_CambioPaginaConexiones)->Unit(benchmark::kMillisecond);

void BM_DescifrarYDecodificarDosImagenes(benchmark::State& state)
{
    Conexiones& c = conexiones();
    if (c.imagenes.size() < 2) {
        state.SkipWithError("no pictures");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(TFrame_Sockets::leerImagen(c.imagenes[0]));
        benchmark::DoNotOptimize(TFrame_Sockets::leerImagen(c.imagenes[1]));
    }
}
BENCHMARK(BM_DescifrarYDecodificarDosImagenes)->Unit(benchmark::kMillisecond);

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
    const double p = informe.tiempo("BM_CambioPaginaConexiones"),
                 q = informe.tiempo("BM_DescifrarYDecodificarDosImagenes");
    if (p > 0 && q > 0)
        std::printf("ratio connection page change with two 1 024 x 768 pictures, resampled and painted / "
                    "deciphering and decoding the two pictures: %.2f (goal <= 3)\n",
                    p / q);
    const double x = informe.tiempo("BM_MenuAcciones"), y = informe.tiempo("BM_ListGridSimpleSola");
    if (x > 0 && y > 0)
        std::printf("ratio action menu of 1 000 functions filled and painted / the same rows in a bare list grid: "
                    "%.2f (goal <= 1.5)\n",
                    x / y);
    std::fflush(stdout);
    conexiones().control.reset();
    return 0;
}
