// A whole start of the control on the demo installation against the same start on a settings file
// with 100 000 extra lines and on one with a 5 MB value. The settings file is read on every access but
// parsed again only when it changed, so the three should stay close. Prints the ratios.
#include "foundation/settings/InicioConfiguracion.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace korvex;

namespace {

// Installation folders with a trailing slash, filled by main before the benchmarks run, since the
// benchmark functions can only take a State.
QString g_demo;
QString g_lineas;
QString g_valor;

void arrancar(benchmark::State& state, const QString& path)
{
    // A fresh object per iteration, so its construction and destruction are timed along with the
    // start. Any result but 1 marks the benchmark as failed.
    for (auto _ : state) {
        TInicioConfiguracion inicio;
        if (inicio.iniciar(path, 1, false) != 1)
            state.SkipWithError(("start failed: " + inicio.error()).toStdString().c_str());
    }
}

void BM_InicioDemo(benchmark::State& state)
{
    arrancar(state, g_demo);
}
BENCHMARK(BM_InicioDemo)->Unit(benchmark::kMillisecond);

void BM_InicioCfg100000Lineas(benchmark::State& state)
{
    arrancar(state, g_lineas);
}
BENCHMARK(BM_InicioCfg100000Lineas)->Unit(benchmark::kMillisecond);

void BM_InicioCfgValor5MB(benchmark::State& state)
{
    arrancar(state, g_valor);
}
BENCHMARK(BM_InicioCfgValor5MB)->Unit(benchmark::kMillisecond);

class Informe : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Keeps the times by benchmark name for the ratios in main, then leaves the usual printing
        // to the base class. A later run under the same name replaces the earlier one.
        for (const Run& r : runs)
            if (r.iterations > 0)
                tiempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> tiempos;
};

QString construir(const QString& carpeta, const QByteArray& extra)
{
    mkinstall::TOpcionesInstalacion o;
    o.destino = carpeta;
    mkinstall::construirInstalacion(o);
    QFile cfg(carpeta + QStringLiteral("/cfg"));
    // Appending keeps the settings the installer wrote, and an empty extra leaves the file as
    // generated, which gives the baseline.
    if (!extra.isEmpty() && cfg.open(QIODevice::Append))
        cfg.write(extra);
    return carpeta + QLatin1Char('/');
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QByteArray lineas;
    // 24 bytes is the longest line: "clave99999=valor 99999" has 22 characters, plus CR and LF.
    lineas.reserve(100000 * 24);
    // The leading line break keeps the section header off the end of the file's last line.
    lineas += "\r\n[extra]\r\n";
    for (int i = 0; i < 100000; ++i)
        lineas += "clave" + QByteArray::number(i) + "=valor " + QByteArray::number(i) + "\r\n";
    g_demo = construir(dir.path() + QStringLiteral("/demo"), {});
    g_lineas = construir(dir.path() + QStringLiteral("/lineas"), lineas);
    g_valor = construir(dir.path() + QStringLiteral("/valor"),
                        "\r\n[extra]\r\ngrande=" + QByteArray(5 * 1024 * 1024, 'x') + "\r\n");

    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();

    const auto base = informe.tiempos.find("BM_InicioDemo");
    // A benchmark left out by a command-line filter has no entry in the map, so its ratio is
    // skipped.
    for (const char* nombre : {"BM_InicioCfg100000Lineas", "BM_InicioCfgValor5MB"}) {
        const auto t = informe.tiempos.find(nombre);
        if (base != informe.tiempos.end() && t != informe.tiempos.end() && base->second > 0)
            std::printf("ratio %s / BM_InicioDemo: %.2f\n", nombre, t->second / base->second);
    }
    return 0;
}
