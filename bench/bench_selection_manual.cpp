// The North-American manual selection with a family of 2 000 models, on a control started in
// North-American mode as the host starts it, against a baseline measured in the same run:
// - loading the screen (makes, families and the family's models), painting it and one search keystroke
//   against the selection manager's read of the same models (the make's choice, which reads them, and
//   the family's list) (goal at most 1.5).
// Prints the ratio of the medians of five repetitions of each at the end.
#include "bench/InformeTiempos.h"

#include "screens/selection/manual/Frame_SeleccionManualNafta.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/VentanaPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/edits/AlignEdit.h"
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
constexpr int kMarca = 6890;
constexpr int kFamilia = 689001;
// The two lines of the ratio are repeated and their medians taken, so that a moment of load on a shared
// machine moves no ratio.
constexpr int kRepeticiones = 5;

struct Entorno {
    QTemporaryDir carpeta;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_SeleccionManualNafta* frame = nullptr;
    QImage img{1024, 768, QImage::Format_ARGB32_Premultiplied};

    Variant llamada(const QString& nombre, std::vector<Variant> args)
    {
        return bench::llamadaControl(control, nombre, std::move(args));
    }
    Entorno()
    {
        bench::carpetaEjecucion(carpeta.path());
        mkinstall::TOpcionesInstalacion o;
        o.carpetaDatos = QStringLiteral(KORVEX_SOURCE_DIR "/data");
        o.destino = carpeta.path() + "/inst/";
        // A make that sorts first, with one family of 2 000 models, each with an engine control.
        QString sql = QStringLiteral("INSERT INTO TDB21 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES "
                                     "(%1, 'AAA Bench Trucks', 1, 0, 0, 0);"
                                     "INSERT INTO TDB45 (FLD01, FLD02, FLD03) VALUES (%2, 'Bench family', %1);")
                          .arg(kMarca)
                          .arg(kFamilia);
        QString modelos = QStringLiteral("INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, "
                                         "FLD10, FLD11, FLD12) VALUES ");
        QString dens = QStringLiteral("INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES ");
        for (int i = 0; i < kModelos; ++i) {
            const QString coma = i ? QStringLiteral(", ") : QString();
            modelos += QStringLiteral("%1(%2, 'Bench model %3', %4, %5, 2015, 0, 'DD15', 'Tractor', -1, 0, 0)")
                           .arg(coma)
                           .arg(6890000 + i)
                           .arg(i, 4, 10, QLatin1Char('0'))
                           .arg(kMarca)
                           .arg(kFamilia);
            dens += QStringLiteral("%1(%2, 'EMS', 'EMS-%2', 3001, %3, 0, 0)").arg(coma).arg(7890000 + i).arg(6890000 + i);
        }
        o.contenidoAdicional["x1KorvexNafta1"] << sql << modelos + ";" << dens + ";";
        mkinstall::construirInstalacion(o);
        control = bench::nuevoControl();
        llamada("startKorvexTruck", {Variant::bstr(o.destino), Variant::i4(1), Variant::i4(1)});
        llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(0)});
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        frame = v ? dynamic_cast<TFrame_SeleccionManualNafta*>(v->frameDe(fSeleccionManualNafta)) : nullptr;
        if (v)
            v->formulario().resize(1024, 768);
    }
    void cargar()
    {
        gestionSeleccion()->seleccionarTipoVehiculo(1);
        TFlujoPantallas::de(*v).cargar("cargarFrameSeleccionManual", [](TFrameBase* f) {
            if (auto* c = dynamic_cast<IFrameCargaSimple*>(f))
                c->cargarFrame();
        });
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

void BM_CargarPintarBuscarManual(benchmark::State& state)
{
    Entorno& e = entorno();
    for (auto _ : state) {
        e.cargar();
        e.pintar();
        // One keystroke of the search, then the search itself.
        e.frame->editSearch()->PressKey(QLatin1Char('7'));
        e.frame->RoundButton_SearchClick();
    }
    state.counters["modelos"] = e.frame->listaSinFiltro() ? e.frame->listaSinFiltro()->numElementos() : 0;
    state.counters["filas"] = e.frame->gridModelos()->countObjetos();
}
BENCHMARK(BM_CargarPintarBuscarManual)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones);

// The parts of the run above, one by one (for reading where the time goes).
void BM_SoloCargar(benchmark::State& state)
{
    Entorno& e = entorno();
    for (auto _ : state)
        e.cargar();
}
BENCHMARK(BM_SoloCargar)->Unit(benchmark::kMillisecond);

void BM_SoloPintar(benchmark::State& state)
{
    Entorno& e = entorno();
    e.cargar();
    for (auto _ : state)
        e.pintar();
}
BENCHMARK(BM_SoloPintar)->Unit(benchmark::kMillisecond);

void BM_SoloBuscar(benchmark::State& state)
{
    Entorno& e = entorno();
    e.cargar();
    for (auto _ : state) {
        e.frame->editSearch()->setText(QStringLiteral("7"));
        e.frame->RoundButton_SearchClick();
    }
}
BENCHMARK(BM_SoloBuscar)->Unit(benchmark::kMillisecond);

void BM_LecturaGestorModelos(benchmark::State& state)
{
    entorno();
    // The make's models read again from the reference database, as choosing the make reads them, and the
    // family's list of them.
    for (auto _ : state) {
        gestionSeleccion()->seleccionarTipoVehiculo(1);
        gestionSeleccion()->seleccionarMarca(kMarca);
        benchmark::DoNotOptimize(gestionSeleccion()->obtenerModelos(kFamilia));
    }
}
BENCHMARK(BM_LecturaGestorModelos)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    const double x = informe.mediana("BM_CargarPintarBuscarManual"), y = informe.mediana("BM_LecturaGestorModelos");
    if (x > 0 && y > 0)
        std::printf("ratio manual selection load, paint and search keystroke, 2 000 models / the selection "
                    "manager's read: %.2f (goal <= 1.5)\n",
                    x / y);
    std::fflush(stdout);
    entorno().control.reset();
    return 0;
}
