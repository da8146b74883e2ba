// The system selection with a model of 5 000 trade names, on a control started as the host starts it,
// each against a baseline measured in the same run:
// - loading the screen and painting it against the selection manager's read of the same trade names
//   (its choice of the model, which reads and sorts them)
//   (goal at most 1.5);
// - one search keystroke (the search over the whole list with the grid refilled) against the same
//   upper-cased filter in a plain loop over the same names (goal at most 3);
// - Continue from the selection to the connection instructions, painted, against painting the connection
//   instructions alone (goal at most 2).
// Prints the ratios at the end.
#include "bench/InformeTiempos.h"

#include "screens/selection/system/Frame_SeleccionSistema.h"

#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/VentanaPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/types/DenominacionComercial.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/com/IAXKorvex_Truck.h"
#include "platform/com/ServidorClases.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

extern "C" korvex::com::HRESULT DllGetClassObject(const korvex::com::Guid*, const korvex::com::Guid*, void**);

using namespace korvex;
using namespace korvex::com;

namespace {

constexpr int kDenominaciones = 5000;

struct Entorno {
    QTemporaryDir carpeta;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_SeleccionSistema* frame = nullptr;
    QImage img{1024, 768, QImage::Format_ARGB32_Premultiplied};

    Variant llamada(const QString& nombre, std::vector<Variant> args)
    {
        int32_t dispid = 0;
        control->getIDOfName(nombre, &dispid);
        Variant r;
        control->invoke(dispid, DISPATCH_METHOD, args, &r);
        return r;
    }
    Entorno()
    {
        const QString runtime = carpeta.path() + "/run";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        mkinstall::TOpcionesInstalacion o;
        o.carpetaDatos = QStringLiteral(KORVEX_SOURCE_DIR "/data");
        o.destino = carpeta.path() + "/inst/";
        // The H700 (10103) with 5 000 more trade names of its engine control.
        QString sql = QStringLiteral("INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES ");
        for (int i = 0; i < kDenominaciones; ++i)
            sql += QStringLiteral("%1(%2, 'EMS %3', 'EMS-%2', 3001, 10103, 0, 0)")
                       .arg(i ? QStringLiteral(", ") : QString())
                       .arg(700000 + i)
                       .arg(i, 4, 10, QLatin1Char('0'));
        o.contenidoAdicional["x1Korvex1"] << sql + ";";
        mkinstall::construirInstalacion(o);
        void* pv = nullptr;
        const Guid clsid = libreriaKorvex_Truck().clsid;
        DllGetClassObject(&clsid, &IID_IClassFactory, &pv);
        static_cast<IClassFactoryLike*>(pv)->createInstance(IID_IDispatch, &control);
        llamada("startKorvexTruck", {Variant::bstr(o.destino), Variant::i4(1), Variant::i4(0)});
        llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)});
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        frame = v ? dynamic_cast<TFrame_SeleccionSistema*>(v->frameDe(fSeleccionSistema)) : nullptr;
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

void BM_CargarYPintarSeleccion(benchmark::State& state)
{
    Entorno& e = entorno();
    for (auto _ : state) {
        e.frame->cargarFrame(TMotorizacionPtr());
        e.pintar();
    }
    state.counters["filas"] = e.frame->gridSistemas()->countObjetos();
}
BENCHMARK(BM_CargarYPintarSeleccion)->Unit(benchmark::kMillisecond);

void BM_LecturaGestor(benchmark::State& state)
{
    entorno();
    // The model's trade names read again from the reference database, as opening the model reads them.
    for (auto _ : state)
        benchmark::DoNotOptimize(gestionSeleccion()->seleccionarModelo(10103));
}
BENCHMARK(BM_LecturaGestor)->Unit(benchmark::kMillisecond);

// Part of the load: the direct connections of the system overview for the listed trade names.
void BM_ConexionesOverview(benchmark::State& state)
{
    Entorno& e = entorno();
    e.frame->cargarFrame(TMotorizacionPtr());
    const TListaPtr lista = e.frame->listaSinFiltro();
    for (auto _ : state)
        benchmark::DoNotOptimize(gestionSeleccion()->obtenerConexionesDirectasSystemOverview(*lista));
}
BENCHMARK(BM_ConexionesOverview)->Unit(benchmark::kMillisecond);

void BM_TeclaBusqueda(benchmark::State& state)
{
    Entorno& e = entorno();
    e.frame->cargarFrame(TMotorizacionPtr());
    auto* edit = e.frame->findChild<QLineEdit*>("Edit_Search");
    for (auto _ : state) {
        edit->setText(QStringLiteral("ems 12"));
        e.frame->RoundButton_SearchClick();
    }
}
BENCHMARK(BM_TeclaBusqueda)->Unit(benchmark::kMillisecond);

void BM_FiltroPlano(benchmark::State& state)
{
    Entorno& e = entorno();
    const TListaPtr lista = e.frame->listaSinFiltro();
    for (auto _ : state) {
        int n = 0;
        const QString buscado = QStringLiteral("ems 12").toUpper();
        for (int32_t i = 0; lista && i < lista->numElementos(); ++i)
            n += lista->getElemento<TDenominacionComercial>(i)->getNombre().toUpper().contains(buscado);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FiltroPlano)->Unit(benchmark::kMillisecond);

void BM_ContinuarAConexiones(benchmark::State& state)
{
    Entorno& e = entorno();
    for (auto _ : state) {
        state.PauseTiming();
        e.v->cambiarFrame(SELECCION, e.v->frameDe(fSeleccionSistema));
        state.ResumeTiming();
        e.v->siguienteFrame();
        e.pintar();
    }
}
BENCHMARK(BM_ContinuarAConexiones)->Unit(benchmark::kMillisecond);

void BM_PintarConexiones(benchmark::State& state)
{
    Entorno& e = entorno();
    e.v->cambiarFrame(CONEXIONES, nullptr);
    for (auto _ : state)
        e.pintar();
}
BENCHMARK(BM_PintarConexiones)->Unit(benchmark::kMillisecond);

void ratio(bench::InformeTiempos& inf, const char* texto, const char* a, const char* b, double meta)
{
    const double x = inf.tiempo(a), y = inf.tiempo(b);
    if (x > 0 && y > 0)
        std::printf("ratio %s: %.2f (goal <= %.1f)\n", texto, x / y, meta);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    ratio(informe, "selection load and paint, 5 000 trade names / the selection manager's read", "BM_CargarYPintarSeleccion",
          "BM_LecturaGestor", 1.5);
    ratio(informe, "search keystroke / plain filter loop", "BM_TeclaBusqueda", "BM_FiltroPlano", 3);
    ratio(informe, "Continue to the connection instructions, painted / painting them", "BM_ContinuarAConexiones",
          "BM_PintarConexiones", 2);
    std::fflush(stdout);
    entorno().control.reset();
    return 0;
}
