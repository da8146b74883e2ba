// The technical-document screen on a control started as the host starts it (the demo installation, the
// H500 tractor open, the demo bulletin TB-0001 shown through the window's loader), against a baseline in
// the same run:
// - one page step on the screen (the Next or Previous press until the page is painted)
// - the viewer's own page fetch of the same pages, painted the same way
// Goal: the screen's step at most 1.2 times the viewer's fetch. Prints the ratio at the end.
#include "bench/InformeTiempos.h"

#include "bench/ControlBench.h"

#include "techinfo/screens/NOTATECNICA/Frame_NotaTecnica.h"
#include "techinfo/screens/NOTATECNICA/VisorNotaTecnica.h"

#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/VentanaPrincipal.h"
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

struct Documento {
    QTemporaryDir carpeta;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_NotaTecnica* frame = nullptr;
    QImage img;

    Documento()
    {
        registrarFrame_NotaTecnica();
        bench::carpetaEjecucion(carpeta.path());
        mkinstall::TOpcionesInstalacion o;
        o.carpetaDatos = QStringLiteral(KORVEX_SOURCE_DIR "/data");
        o.destino = carpeta.path() + "/inst/";
        mkinstall::construirInstalacion(o);
        control = bench::nuevoControl();
        bench::llamadaControl(control, "startKorvexTruck", {Variant::bstr(o.destino), Variant::i4(1), Variant::i4(0)});
        bench::llamadaControl(control, "openKorvexTruck", {Variant::i4(-1), Variant::i4(10101), Variant::i4(0)});
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        if (!v)
            return;
        v->formulario().resize(1024, 768);
        v->formulario().show();
        auto d = std::make_shared<TDocumento>(1, QStringLiteral("TB-0001 Air brake modulator"));
        d->setRuta(QStringLiteral("TB-0001.xml"));
        d->setTipoDocumento(2);
        TFlujoPantallas::de(*v).cargarComunicadoTecnico(d, false);
        QApplication::processEvents();
        frame = v->frameComo<TFrame_NotaTecnica>(fNotaTecnica);
        if (frame)
            img = QImage(frame->size(), QImage::Format_ARGB32_Premultiplied);
    }
    bool listo() const { return frame && frame->numTotalPaginas() >= 2; }
    void pintar()
    {
        QPainter p(&img);
        frame->render(&p);
    }
};

Documento& documento()
{
    static Documento d;
    return d;
}

void BM_PasoPaginaPantalla(benchmark::State& state)
{
    Documento& d = documento();
    if (!d.listo()) {
        state.SkipWithError("no bulletin");
        return;
    }
    for (auto _ : state) {
        if (d.frame->numPaginaSel() == 0)
            d.frame->siguientePaginaNota();
        else
            d.frame->anteriorPaginaNota();
        d.pintar();
    }
}
BENCHMARK(BM_PasoPaginaPantalla)->Unit(benchmark::kMillisecond);

void BM_ObtenerPaginaVisor(benchmark::State& state)
{
    Documento& d = documento();
    if (!d.listo()) {
        state.SkipWithError("no bulletin");
        return;
    }
    int32_t pagina = 0;
    for (auto _ : state) {
        pagina = 1 - pagina;
        notatecnica::obtenerPagina(d.frame->visorDocumento(), pagina);
        d.pintar();
    }
}
BENCHMARK(BM_ObtenerPaginaVisor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    const double base = informe.tiempo("BM_ObtenerPaginaVisor");
    const double paso = informe.tiempo("BM_PasoPaginaPantalla");
    if (base > 0 && paso > 0)
        std::printf("ratio page step on the document screen, painted / the viewer's own page fetch, painted: "
                    "%.2f (goal <= 1.2)\n",
                    paso / base);
    std::fflush(stdout);
    documento().control.reset();
    return 0;
}
