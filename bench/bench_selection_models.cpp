// The model screen with a make of 2 000 models, on a control started as the host starts it: loading the
// screen (families, every model of the 'all' entry, the first model clicked) and painting it, against the
// selection manager's read of the same models (its choice of the make, which reads them from the
// reference database and deciphers them) in the same run (goal at most 1.5). Prints the ratio at the end.
#include "bench/InformeTiempos.h"

#include "screens/selection/model/Frame_SeleccionModelo.h"

#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/VentanaPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/com/IAXKorvex_Truck.h"
#include "platform/com/ServidorClases.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "bench/ControlBench.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace korvex;
using namespace korvex::com;

namespace {

constexpr int kModelos = 2000;
constexpr int kMarca = 105;

struct Entorno {
    QTemporaryDir carpeta;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_SeleccionModelo* frame = nullptr;
    QImage img{1024, 768, QImage::Format_ARGB32_Premultiplied};

    Variant llamada(const QString& nombre, std::vector<Variant> args)
    {
        return bench::llamadaControl(control, nombre, std::move(args));
    }
    Entorno()
    {
        registrarFrame_SeleccionModelo();
        bench::carpetaEjecucion(carpeta.path());
        mkinstall::TOpcionesInstalacion o;
        o.carpetaDatos = QStringLiteral(KORVEX_SOURCE_DIR "/data");
        o.destino = carpeta.path() + "/inst/";
        // A make of its own with ten families of 200 models each.
        QString sql = QStringLiteral("INSERT INTO TDB21 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES "
                                     "(%1, 'Benchmark make', 1, 0, 0, 0);"
                                     "INSERT INTO TDB45 (FLD01, FLD02, FLD03) VALUES ")
                          .arg(kMarca);
        for (int f = 0; f < 10; ++f)
            sql += QStringLiteral("%1(%2, 'Family %3', %4)")
                       .arg(f ? QStringLiteral(", ") : QString())
                       .arg(90000 + f)
                       .arg(f)
                       .arg(kMarca);
        sql += QStringLiteral("; INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, "
                              "FLD11, FLD12) VALUES ");
        for (int i = 0; i < kModelos; ++i)
            sql += QStringLiteral("%1(%2, 'Model %3', %4, %5, 2010, 0, 'D13', 'Tractor', -1, 0, 0)")
                       .arg(i ? QStringLiteral(", ") : QString())
                       .arg(900000 + i)
                       .arg(i, 4, 10, QLatin1Char('0'))
                       .arg(kMarca)
                       .arg(90000 + i % 10);
        o.contenidoAdicional["x1Korvex1"] << sql + ";";
        mkinstall::construirInstalacion(o);
        control = bench::nuevoControl();
        llamada("startKorvexTruck", {Variant::bstr(o.destino), Variant::i4(1), Variant::i4(0)});
        llamada("openKorvexTruck", {Variant::i4(kMarca), Variant::i4(-1), Variant::i4(0)});
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        frame = v ? dynamic_cast<TFrame_SeleccionModelo*>(v->frameDe(fSeleccionModelo)) : nullptr;
        if (v)
            v->formulario().resize(1024, 768);
    }
    void pintar()
    {
        QPainter p(&img);
        v->formulario().render(&p);
    }
};

Entorno& entorno()
{
    static Entorno e;
    return e;
}

void BM_CargarYPintarModelos(benchmark::State& state)
{
    Entorno& e = entorno();
    for (auto _ : state) {
        e.frame->cargarFrame();
        e.pintar();
    }
    state.counters["filas"] = e.frame->gridModelos()->countObjetos();
}
BENCHMARK(BM_CargarYPintarModelos)->Unit(benchmark::kMillisecond);

void BM_LecturaModelosGestor(benchmark::State& state)
{
    entorno();
    // The make chosen again: the selection manager reads its models from the reference database.
    for (auto _ : state)
        benchmark::DoNotOptimize(gestionSeleccion()->seleccionarMarca(kMarca));
}
BENCHMARK(BM_LecturaModelosGestor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    const double x = informe.tiempo("BM_CargarYPintarModelos"), y = informe.tiempo("BM_LecturaModelosGestor");
    if (x > 0 && y > 0)
        std::printf("ratio model screen load and paint, 2 000 models / the selection manager's read: %.2f "
                    "(goal <= 1.5)\n",
                    x / y);
    std::fflush(stdout);
    entorno().control.reset();
    return 0;
}
