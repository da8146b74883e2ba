// The system selection with a model of 5 000 trade names, on a control started as the host starts it,
// each against a baseline measured in the same run:
// - loading the screen and painting it against the selection manager's read of the same trade names
//   (its choice of the model, which reads and sorts them)
//   (goal at most 1.5);
// - one search keystroke (the search over the whole list with the grid refilled) against the same
//   upper-cased filter in a plain loop over the same names (goal at most 3);
// - Continue from the selection to the connection instructions, painted, against painting the connection
//   instructions alone (goal at most 2).
// - the automatic identification: listing, grouping and naming 60 scanned systems into its grid, painted,
//   against filling the same rows into the grid directly and painting it (goal at most 2).
// Prints the ratios at the end.
#include "bench/InformeTiempos.h"

#include "screens/selection/identification/Frame_IdentificacionAutomatica.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/types/Accion.h"
#include "catalogue/selection/SistemaPresente.h"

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
#include <QXmlStreamWriter>

#include "bench/ControlBench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

using namespace korvex;
using namespace korvex::com;

namespace {

// Rows inserted as ids 700000 to 704999; the four-digit padding of their names holds up to 9999,
// so raising this past 10 000 would mix name lengths.
constexpr int kDenominaciones = 5000;

// Shared by the benchmarks through entorno(), so what one leaves on the screen is what the next
// one finds. v and frame are plain pointers taken from the running application and own nothing.
// The folder is declared before the control, so on destruction the control goes first and the
// installation's files after it.
struct Entorno {
    QTemporaryDir carpeta;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_SeleccionSistema* frame = nullptr;
    // Same size as the form is given in the constructor, so that a render covers the whole form
    // and no more.
    QImage img{1024, 768, QImage::Format_ARGB32_Premultiplied};

    Variant llamada(const QString& nombre, std::vector<Variant> args)
    {
        return bench::llamadaControl(control, nombre, std::move(args));
    }
    // The order matters: the extra rows go into the options before the installation is built from
    // them, the control is started on that installation, and only after the model is opened are
    // the window and its selection screen looked up.
    Entorno()
    {
        bench::carpetaEjecucion(carpeta.path());
        mkinstall::TOpcionesInstalacion o;
        o.carpetaDatos = QStringLiteral(KORVEX_SOURCE_DIR "/data");
        o.destino = carpeta.path() + "/inst/";
        // The H700 (10103) with 5 000 more trade names of its engine control.
        QString sql = QStringLiteral("INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES ");
        // Builds a single INSERT with a comma before every row but the first. i = 0 gives
        // "(700000, 'EMS 0000', 'EMS-700000', 3001, 10103, 0, 0)" and i = 1 gives ", (700001, 'EMS
        // 0001', 'EMS-700001', 3001, 10103, 0, 0)"; %2 is used twice, so the id also ends the
        // second text.
        for (int i = 0; i < kDenominaciones; ++i)
            sql += QStringLiteral("%1(%2, 'EMS %3', 'EMS-%2', 3001, 10103, 0, 0)")
                       .arg(i ? QStringLiteral(", ") : QString())
                       .arg(700000 + i)
                       .arg(i, 4, 10, QLatin1Char('0'));
        o.contenidoAdicional["x1Korvex1"] << sql + ";";
        mkinstall::construirInstalacion(o);
        control = bench::nuevoControl();
        llamada("startKorvexTruck", {Variant::bstr(o.destino), Variant::i4(1), Variant::i4(0)});
        // The model opened is the 10103 that the inserted rows point to; with another one the long
        // list would not be the one measured.
        llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)});
        // A window of another type leaves v null, and then frame stays null and the resize is
        // skipped.
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        frame = v ? dynamic_cast<TFrame_SeleccionSistema*>(v->frameDe(fSeleccionSistema)) : nullptr;
        if (v)
            v->formulario().resize(1024, 768);
    }
    // Renders the form straight into the image within the call, with no event loop and no visible
    // window needed, so the cost of painting falls inside the caller's timing.
    void pintar()
    {
        QPainter p(&img);
        v->formulario().render(&p);
    }
};

// Built on the first call, which has to come after main has created the QApplication, since the
// constructor makes widgets. The benchmarks call it ahead of their timed loop, so building the
// installation and starting the control is not counted in any of them.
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
    // Read once after the loop: the rows the last load left in the grid, to check that the long
    // list was really shown.
    state.counters["filas"] = e.frame->gridSistemas()->countObjetos();
}
BENCHMARK(BM_CargarYPintarSeleccion)->Unit(benchmark::kMillisecond);

void BM_LecturaGestor(benchmark::State& state)
{
    // Called only for its effect: the manager can read the model once the control has been started
    // on the installation. Choosing 10103 again keeps the model that the other benchmarks work
    // with.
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
    // Taken before the loop, so that only the connections query is timed and not the load that
    // produced the list.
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
        // From the second run on the text is already the same, and QLineEdit does not signal a
        // change for equal text; the direct call to the click handler is what makes the search run
        // every time.
        edit->setText(QStringLiteral("ems 12"));
        e.frame->RoundButton_SearchClick();
    }
}
BENCHMARK(BM_TeclaBusqueda)->Unit(benchmark::kMillisecond);

void BM_FiltroPlano(benchmark::State& state)
{
    Entorno& e = entorno();
    // Makes no load of its own: it filters the list left by the last cargarFrame, which in
    // registration order is the one of BM_TeclaBusqueda. That keeps both sides of the ratio on the
    // same names.
    const TListaPtr lista = e.frame->listaSinFiltro();
    for (auto _ : state) {
        int n = 0;
        // Upper-cased inside the timed loop, because a search has to do it once per keystroke too.
        // Of the inserted 'EMS nnnn' texts, 'EMS 1200' to 'EMS 1299' contain "EMS 12", 100 of the
        // 5 000; 'EMS 0012' does not.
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
        // Going back to the selection is left out of the time, but it is needed in each run:
        // without it the second siguienteFrame would start from the screen the first one reached.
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
    // The change of screen is done once before the loop, so the baseline holds painting alone.
    e.v->cambiarFrame(CONEXIONES, nullptr);
    for (auto _ : state)
        e.pintar();
}
BENCHMARK(BM_PintarConexiones)->Unit(benchmark::kMillisecond);

// 60 scanned systems of five types; 20 of them the J1939 twins of J1708 units (one grouping each).
TListaPtr sistemasEscaneados()
{
    auto l = std::make_shared<TLista>();
    for (int i = 0; i < 60; ++i) {
        const bool gemelo = i >= 40;
        const int unidad = gemelo ? i - 40 : i;
        auto s = std::make_shared<TSistemaAmericano>(9000 + i, QStringLiteral("Control unit %1").arg(unidad));
        s->setIdTipoSistema(1 + unidad % 5);
        if (gemelo)
            s->setSA(QString::number(unidad));
        else
            s->setMID(QString::number(128 + unidad));
        s->setIdProtocolo(gemelo ? 3 : 2);
        s->setProtocolo(gemelo ? QStringLiteral("J1939") : QStringLiteral("J1708"));
        s->setAgrupacion(unidad < 20 ? 100 + unidad : 0);
        s->setFabricante(QStringLiteral("Maker %1").arg(unidad % 7));
        s->setReferencia(2000 + i);
        // Negative ids, -1 to -60, so they stay distinct from each other and from the positive ids
        // inserted in the database.
        auto d = std::make_shared<TDenominacionComercial>(-1 - i, QStringLiteral("UNIT-%1").arg(unidad));
        d->setSistema(s);
        d->setIdentificacion(1);
        l->setElemento(d);
    }
    return l;
}

void BM_ListarIdentificacion(benchmark::State& state)
{
    Entorno& e = entorno();
    auto* f = dynamic_cast<TFrame_IdentificacionAutomatica*>(e.v->frameDe(fIdentificacionAutomatica));
    const TListaPtr lista = sistemasEscaneados();
    // Set ahead of cambiarFrame, so that a read of the present systems during the change already
    // gets this list.
    f->motor().presentes = [&] { return lista; };
    e.v->cambiarFrame(IDENTIFICACIONAUTOMATICA, f);
    for (auto _ : state) {
        state.PauseTiming();
        // Each run names the scan's own trade names afresh.
        const TListaPtr nuevos = sistemasEscaneados();
        // Captured by value: the function stays in the motor after this run's variable is gone,
        // and the shared pointer keeps its list alive until the next run replaces it.
        f->motor().presentes = [nuevos] { return nuevos; };
        state.ResumeTiming();
        f->cargarFrameSistemaVSS();
        e.pintar();
    }
    state.counters["filas"] = f->grid()->countObjetos();
}
BENCHMARK(BM_ListarIdentificacion)->Unit(benchmark::kMillisecond);

// Builds by hand the result of the grouping: one parent row per type and 40 unit rows below them,
// with the texts made by plain formatting, so that the difference to BM_ListarIdentificacion is
// the work of grouping and naming.
void BM_FilasIdentificacionDirectas(benchmark::State& state)
{
    Entorno& e = entorno();
    auto* f = dynamic_cast<TFrame_IdentificacionAutomatica*>(e.v->frameDe(fIdentificacionAutomatica));
    e.v->cambiarFrame(IDENTIFICACIONAUTOMATICA, f);
    overview::TListGridSimpleOverviewSimple* g = f->grid();
    const TListaPtr lista = sistemasEscaneados();
    for (auto _ : state) {
        g->borrarObjetos();
        // Made anew in each run, since the grid has just been emptied and type rows from the run
        // before must not be reused.
        std::map<int32_t, overview::TObjetoGridSimplePtr> tipos;
        // Stops at 40 because the remaining 20 entries are the twins, which get no row of their
        // own; they show as "J1708 / J1939" on units 0 to 19.
        for (int32_t i = 0; i < 40; ++i) {
            const auto d = lista->getElemento<TDenominacionComercial>(i);
            const int32_t t = d->getSistema()->getIdTipoSistema();
            // The first access to a type inserts a null pointer, which the block below fills
            // through this reference, so each type is added to the grid once, at its first unit.
            auto& tipo = tipos[t];
            if (!tipo) {
                tipo = std::make_shared<overview::TObjetoGridSimple>(t, QStringLiteral("Type %1").arg(t));
                tipo->addValor(QString());
                tipo->addValor(QStringLiteral("0"));
                g->anadirObjeto(tipo, true);
            }
            // Unit 7 becomes a row of type 3 reading "MID 135, Maker 0, Control unit 7".
            auto fila = std::make_shared<overview::TObjetoGridSimple>(
                t, QStringLiteral("MID %1, Maker %2, Control unit %3").arg(128 + i).arg(i % 7).arg(i));
            fila->addValor(i < 20 ? QStringLiteral("J1708 / J1939") : QStringLiteral("J1708"));
            fila->addValor(QStringLiteral("0"));
            fila->addValor(QStringLiteral("-1"));
            fila->setObjeto(d);
            tipo->addChild(fila);
            int32_t p = 0;
            // Finds the type's current position by comparing pointers. The loop has no upper
            // bound: it ends because the type was added to this grid before, so that step must
            // stay ahead of it.
            while (g->getObjeto(p) != tipo)
                ++p;
            g->cambiarEstadoObjectoSeleccionadoNewDinamico(p, fila, false);
        }
        g->updateObjetos();
        e.pintar();
    }
    state.counters["filas"] = g->countObjetos();
}
BENCHMARK(BM_FilasIdentificacionDirectas)->Unit(benchmark::kMillisecond);

// The overview payload: 60 listed units of five types, each with 20 faults read.
constexpr int kUnidadesPayload = 60;
constexpr int kFaltasPayload = 20;

// Gives the same fault for the same unit and index, so both payload benchmarks write equal data.
// Unit 3, fault 7 has number 307, component 107, FMI 7, presence 1 and 7 occurrences; numbers stay
// unique while there are at most 100 faults per unit. The "&" and "<" in the text make the writer
// escape them.
TErrorDiagnosis_DataComPtr faltaPayload(int u, int k)
{
    auto e = std::make_shared<TErrorDiagnosis_DataCom>();
    e->setNumError(u * 100 + k);
    e->setNTipoDeComponente(1);
    e->setCodComponente(QString::number(100 + k));
    e->setCodFMI(QString::number(k % 12));
    e->setTextoComponente(QStringLiteral("Component %1 & circuit <%2>").arg(k).arg(u));
    e->setPresencia(k % 2);
    e->setOcurrencia(k);
    return e;
}

// Prepares the screen in the order it needs: the source of present systems, the change of screen,
// the listing, and then the results, which refer to units already listed.
TFrame_IdentificacionAutomatica* identificacionConFaltas()
{
    Entorno& e = entorno();
    auto* f = dynamic_cast<TFrame_IdentificacionAutomatica*>(e.v->frameDe(fIdentificacionAutomatica));
    auto lista = std::make_shared<TLista>();
    for (int i = 0; i < kUnidadesPayload; ++i) {
        auto s = std::make_shared<TSistemaAmericano>(9500 + i, QStringLiteral("Control unit %1").arg(i));
        s->setIdTipoSistema(1 + i % 5);
        s->setMID(QString::number(128 + i));
        s->setIdProtocolo(2);
        s->setProtocolo(QStringLiteral("J1708"));
        s->setFabricante(QStringLiteral("Maker %1").arg(i % 7));
        s->setReferencia(3000 + i);
        auto d = std::make_shared<TDenominacionComercial>(-100 - i, QStringLiteral("UNIT-%1").arg(i));
        d->setSistema(s);
        d->setIdentificacion(1);
        lista->setElemento(d);
    }
    f->motor().presentes = [lista] { return lista; };
    e.v->cambiarFrame(IDENTIFICACIONAUTOMATICA, f);
    f->cargarFrameSistemaVSS();
    auto accion = std::make_shared<TAccion>(3, QStringLiteral("Faults"));
    accion->settingDiagnosis(true, true, false);
    for (int i = 0; i < kUnidadesPayload; ++i) {
        auto r = std::make_shared<TDenOverview>();
        r->ident = 1;
        // The very object that was listed, not a copy, so the result and the listed unit share one
        // identity.
        r->denComercial = lista->getElemento<TDenominacionComercial>(i);
        r->accionDiagnosis = accion;
        r->borrado = 253;
        r->errores = std::make_shared<TLista>();
        for (int k = 0; k < kFaltasPayload; ++k)
            r->errores->setElemento(faltaPayload(i, k));
        // Hands over one unit per call, 60 calls in all; this is setup and happens before any
        // timing.
        f->mostrarResultadosTipoSistema({r});
    }
    return f;
}

void BM_PayloadOverview(benchmark::State& state)
{
    TFrame_IdentificacionAutomatica* f = identificacionConFaltas();
    // Kept outside the loop so that the length of the last text can be reported; comparing it with
    // the counter of BM_PayloadXmlStreamWriter shows whether both write texts of similar size.
    qsizetype n = 0;
    for (auto _ : state) {
        const QString x = f->obtenerValoresSystemOverview();
        n = x.size();
        benchmark::DoNotOptimize(x.constData());
    }
    state.counters["caracteres"] = static_cast<double>(n);
}
BENCHMARK(BM_PayloadOverview)->Unit(benchmark::kMillisecond);

// The same tree (types, units, faults) written by QXmlStreamWriter from plain data.
void BM_PayloadXmlStreamWriter(benchmark::State& state)
{
    struct Falta {
        int id;
        QString codigo, texto;
        int presencia, veces;
    };
    // Filled before the loop, so that the getters of the fault objects are not part of the
    // baseline's time.
    std::vector<std::vector<Falta>> faltas(kUnidadesPayload);
    for (int i = 0; i < kUnidadesPayload; ++i)
        for (int k = 0; k < kFaltasPayload; ++k) {
            const auto e = faltaPayload(i, k);
            faltas[i].push_back({e->getNumError(), e->getCodigoError(), e->getTextoComponente(), e->getPresencia(),
                                 e->getOcurrencia()});
        }
    qsizetype n = 0;
    for (auto _ : state) {
        QString x;
        QXmlStreamWriter w(&x);
        w.writeStartElement(QStringLiteral("truck_onErrorsSystemOverviewSaved"));
        w.writeStartElement(QStringLiteral("systemTypes"));
        for (int t = 1; t <= 5; ++t) {
            w.writeStartElement(QStringLiteral("systemType"));
            w.writeTextElement(QStringLiteral("name"), QStringLiteral("Type %1").arg(t));
            w.writeStartElement(QStringLiteral("systems"));
            // Steps through the units of type t by the rule 1 + i % 5: t = 2 takes units 1, 6, 11
            // up to 56, twelve per type and 60 in total.
            for (int i = t - 1; i < kUnidadesPayload; i += 5) {
                w.writeStartElement(QStringLiteral("system"));
                w.writeTextElement(QStringLiteral("name"), QStringLiteral("MID %1, Maker %2, UNIT-%3").arg(128 + i).arg(i % 7).arg(i));
                w.writeTextElement(QStringLiteral("numberOfErrors"), QString::number(kFaltasPayload));
                w.writeStartElement(QStringLiteral("errors"));
                for (const Falta& e : faltas[i]) {
                    w.writeStartElement(QStringLiteral("error"));
                    w.writeTextElement(QStringLiteral("id"), QString::number(e.id));
                    w.writeTextElement(QStringLiteral("code"), e.codigo.trimmed());
                    w.writeTextElement(QStringLiteral("textualInfo"), e.texto.trimmed());
                    w.writeTextElement(QStringLiteral("state"), QString::number(e.presencia));
                    w.writeTextElement(QStringLiteral("numberTimes"), QString::number(e.veces));
                    w.writeEndElement();
                }
                // writeEndElement closes the innermost open element, so the calls must mirror the
                // starts: here "errors" and then "system", after the loop "systems" and
                // "systemType", and at the end "systemTypes" and the root.
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
        n = x.size();
        benchmark::DoNotOptimize(x.constData());
    }
    state.counters["caracteres"] = static_cast<double>(n);
}
BENCHMARK(BM_PayloadXmlStreamWriter)->Unit(benchmark::kMillisecond);

// Divides the time of a by that of b: 30 ms against 20 ms prints 1.50. Nothing is printed unless
// both times are above 0, which also rules out a division by zero. The goal is only printed;
// missing it does not change the exit code.
void ratio(bench::InformeTiempos& inf, const char* texto, const char* a, const char* b, double meta)
{
    const double x = inf.tiempo(a), y = inf.tiempo(b);
    if (x > 0 && y > 0)
        std::printf("ratio %s: %.2f (goal <= %.1f)\n", texto, x / y, meta);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the QApplication is constructed, so this has to be set
    // before; it lets the benchmark run on a machine with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Passed as the reporter of the run, so the times it gathers are there for the ratios
    // afterwards.
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    // Times are looked up by benchmark name, so these strings have to follow any renaming of the
    // functions.
    ratio(informe, "selection load and paint, 5 000 trade names / the selection manager's read", "BM_CargarYPintarSeleccion",
          "BM_LecturaGestor", 1.5);
    ratio(informe, "search keystroke / plain filter loop", "BM_TeclaBusqueda", "BM_FiltroPlano", 3);
    ratio(informe, "Continue to the connection instructions, painted / painting them", "BM_ContinuarAConexiones",
          "BM_PintarConexiones", 2);
    ratio(informe, "identification: 60 scanned systems listed, grouped and painted / the same rows filled directly",
          "BM_ListarIdentificacion", "BM_FilasIdentificacionDirectas", 2);
    ratio(informe, "identification: the overview payload of 60 units with 20 faults each / QXmlStreamWriter writing it",
          "BM_PayloadOverview", "BM_PayloadXmlStreamWriter", 1.5);
    std::fflush(stdout);
    // The static environment is destroyed only after main returns, when the QApplication no longer
    // exists; the control is released here while it still does.
    entorno().control.reset();
    return 0;
}
