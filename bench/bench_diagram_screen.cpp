// The wiring-diagram screen on a control started as the host starts it (the demo installation, the demo
// truck open, the ABS diagram shown through the window's loader), against a baseline in the same run:
// - opening the diagram's first page (`cargarFrame` until the fitted page with its area layers is painted)
// - one page step (the next or the previous page, painted)
// each against deciphering and decoding the same page file plus one QImage::scaled with
// Qt::SmoothTransformation to the same fitted size (goal at most 2.5 each). Prints the ratios at the end.
#include "bench/InformeTiempos.h"

#include "bench/ControlBench.h"

#include "screens/selection/system/Frame_SeleccionSistema.h"
#include "techinfo/screens/esquemaelectrico/Frame_EsquemaElectrico.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "foundation/utils/Unit_Utils.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/VentanaPrincipal.h"
#include "techinfo/Unit_GestionInformacionTecnica.h"
#include "techinfo/viewers/Visor_EsquemasElectricos.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace korvex;
using namespace korvex::com;

namespace {

// Shared by the page benchmarks through esquema(). The folder is declared first, so it is
// destroyed last and the installation's files outlast the other members. v and frame are plain
// observing pointers; nothing here deletes them.
struct Esquema {
    QTemporaryDir carpeta;
    QString instalacion;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_EsquemaElectrico* frame = nullptr;
    TConfiguracionSistemaPtr configuracion;
    QImage img;

    Esquema()
    {
        registrarFrame_SeleccionSistema();
        registrarFrame_EsquemaElectrico();
        bench::carpetaEjecucion(carpeta.path());
        mkinstall::TOpcionesInstalacion o;
        o.carpetaDatos = QStringLiteral(KORVEX_SOURCE_DIR "/data");
        o.destino = carpeta.path() + "/inst/";
        mkinstall::construirInstalacion(o);
        // Kept with its trailing slash, because the baseline appends "Files/..." directly to it.
        instalacion = o.destino;
        control = bench::nuevoControl();
        bench::llamadaControl(control, "startKorvexTruck", {Variant::bstr(o.destino), Variant::i4(1), Variant::i4(0)});
        bench::llamadaControl(control, "openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)});
        bench::llamadaControl(control, "select", {Variant::i4(2), Variant::i4(0)});
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        auto g = std::dynamic_pointer_cast<infotecnica::TGestionInformacionTecnica>(gestionInformacionTecnica());
        // Returning here leaves frame null, which the benchmarks that use this object test before
        // running.
        if (!v || !g)
            return;
        v->formulario().resize(1024, 768);
        v->formulario().show();
        configuracion = g->obtenerConfiguracionSistemaById(3003, 5001, 10101, -1);
        TFlujoPantallas::de(*v).cargarEsquemaElectrico(10101, 3003, configuracion);
        frame = v->frameComo<TFrame_EsquemaElectrico>(fEsquemaElectrico);
        // Sized once, after the window has taken its 1024 x 768 size; each later paint reuses this
        // image, so no allocation for it enters the timings.
        if (frame)
            img = QImage(frame->size(), QImage::Format_ARGB32_Premultiplied);
    }
    // Renders synchronously into img, so the paint falls inside the timed iteration without an
    // event loop. Needs a non-null frame.
    void pintar()
    {
        QPainter p(&img);
        frame->render(&p);
    }
};

// Built on the first call, which must come after the QApplication exists. The benchmarks call it
// before their timing loops, so the setup is not measured, but the page left showing by one run is
// what the next one finds.
Esquema& esquema()
{
    static Esquema e;
    return e;
}

void BM_AbrirEsquema(benchmark::State& state)
{
    Esquema& e = esquema();
    if (!e.frame || e.frame->numPaginas() < 2) {
        state.SkipWithError("no diagram");
        return;
    }
    for (auto _ : state) {
        // Releasing first makes each iteration open from a released frame; the release counts in
        // the measured time too.
        e.frame->liberarFrame();
        e.frame->cargarFrame(10101, 3003, e.configuracion);
        e.pintar();
    }
    state.counters["capas"] = double(e.frame->visor()->capas().size());
}
BENCHMARK(BM_AbrirEsquema)->Unit(benchmark::kMillisecond);

void BM_PasoPagina(benchmark::State& state)
{
    Esquema& e = esquema();
    if (!e.frame || e.frame->numPaginas() < 2) {
        state.SkipWithError("no diagram");
        return;
    }
    // The direction comes from the page now showing, since an earlier run may have ended on either
    // one. Three steps from page 0 go 1, 0, 1, so the next run starts with adelante false and
    // steps back.
    bool adelante = e.frame->numImagenSel() == 0;
    for (auto _ : state) {
        if (adelante)
            e.frame->siguientePaginaEsquema();
        else
            e.frame->anteriorPaginaEsquema();
        adelante = !adelante;
        e.pintar();
    }
}
BENCHMARK(BM_PasoPagina)->Unit(benchmark::kMillisecond);

// What the sheet alone costs of a page (watermark, deciphering, decoding, transparency), for the breakdown.
void BM_HojaPagina(benchmark::State& state)
{
    // DoNotOptimize keeps the unused result from being compiled away. Neither ratio in main reads
    // this time.
    for (auto _ : state)
        benchmark::DoNotOptimize(TFrame_EsquemaElectrico::cargarImagenFichero(QStringLiteral("techinfo/esquemas/abs_page1.png")));
}
BENCHMARK(BM_HojaPagina)->Unit(benchmark::kMillisecond);

void BM_DescifrarDecodificarYEscalar(benchmark::State& state)
{
    Esquema& e = esquema();
    if (!e.frame) {
        state.SkipWithError("no diagram");
        return;
    }
    const QString fichero = e.instalacion + "Files/techinfo/esquemas/abs_page1.png";
    // The viewer has already fitted the page, so its size is the exact target and the scaling
    // below can ignore the aspect ratio.
    const QSize tamano = e.frame->visor()->esquemaElectrico()->size();
    for (auto _ : state) {
        std::optional<QByteArray> bytes = encriptacion().desencriptarArchivo(fichero);
        // A failed deciphering gives a null image, and scaling that returns another null image.
        QImage pagina = bytes ? TUtils::streamABitmap(*bytes, true) : QImage();
        benchmark::DoNotOptimize(pagina.scaled(tamano, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}
BENCHMARK(BM_DescifrarDecodificarYEscalar)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin on construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    // These strings must match the benchmark function names. A ratio is printed only when both
    // times are positive, which also rules out dividing by zero: 90 ms over a base of 40 ms prints
    // 2.25, within the goal.
    const double base = informe.tiempo("BM_DescifrarDecodificarYEscalar");
    const double abrir = informe.tiempo("BM_AbrirEsquema"), paso = informe.tiempo("BM_PasoPagina");
    if (base > 0 && abrir > 0)
        std::printf("ratio diagram opened on its first page, fitted and painted / deciphering, decoding and one "
                    "smooth scaling of the page: %.2f (goal <= 2.5)\n",
                    abrir / base);
    if (base > 0 && paso > 0)
        std::printf("ratio page step, fitted and painted / deciphering, decoding and one smooth scaling of the "
                    "page: %.2f (goal <= 2.5)\n",
                    paso / base);
    std::fflush(stdout);
    // The static object outlives main, so the control is released here while the QApplication
    // still exists.
    esquema().control.reset();
    return 0;
}
