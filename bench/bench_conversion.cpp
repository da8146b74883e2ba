// Converting a live value with the formula cache (the converter reads each formula once) against
// reading and deciphering the formula for every value and evaluating it. Prints the ratio of the two.
#include "foundation/database/DataModule_BD.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/units/GestionConversion.h"
#include "foundation/units/UnidadDAO.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/utils/Unit_Utils.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "bench/InformeTiempos.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace korvex;

namespace {

// Benchmark functions receive only their state, so main passes the converter through this pointer.
// It refers to a local of main and is valid only while the benchmarks run.
TGestionConversion* conversor = nullptr;

TUnidadPtr unidadPsi()
{
    auto u = std::make_shared<TUnidad>(3, QStringLiteral("psi"));
    u->setIdGrupoUnidad(1);
    return u;
}

void BM_ConversionConCache(benchmark::State& state)
{
    const TUnidadPtr psi = unidadPsi();
    double valor = 0;
    for (auto _ : state) {
        // The call returns whether it converted and leaves the result in valor. The unit is built
        // before the loop, so its allocation is not timed.
        if (!conversor->conversion(psi, 29.0, valor))
            state.SkipWithError("no conversion");
        benchmark::DoNotOptimize(valor);
    }
}
BENCHMARK(BM_ConversionConCache);

void BM_ConversionLeyendoFormula(benchmark::State& state)
{
    for (auto _ : state) {
        // Fetching the formula inside the loop makes every iteration pay for it, besides
        // evaluating it with the same 29.0 the cached benchmark converts.
        const QString formula = TUnidadDAO::obtenerFactorConversion(3, 1);
        if (formula.isEmpty())
            state.SkipWithError("no formula");
        benchmark::DoNotOptimize(TUtils::evaluarFormula(formula, 29.0));
    }
}
BENCHMARK(BM_ConversionLeyendoFormula);

// A file that cannot be opened gives a null string, which the caller cannot tell from an empty
// file by its content.
QString leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The trailing slash matters because file names are appended directly to this path.
    const QString carpeta = dir.path() + QLatin1Char('/');

    // The keys are new in each run, so the object that enciphers the database texts below must
    // also be the one installed for reading them.
    auto cifrado = std::make_shared<TEncriptacion>(TClavesInstalacion::generar());
    establecerEncriptacion(cifrado);
    const QString datos = QStringLiteral(KORVEX_DATA_DIR);
    const auto esquema =
        mkinstall::TEsquemaReferencia::leerFichero(datos + QStringLiteral("/schema/reference.sql"));
    mkinstall::construirBDReferencia(carpeta + QStringLiteral("x1Korvex1"), esquema,
                                     {leer(datos + QStringLiteral("/demo/units.sql"))},
                                     [&](const QString& t) { return cifrado->encriptarBBDD(t); });
    TDataModule_BD modulo;
    modulo.crear_ConexionBD(carpeta, QStringLiteral("x1Korvex1"));
    TDataModule_BD::setInstancia(&modulo);
    {
        // The inner scope destroys the QFile, closing the new empty file before TGestionCFG is
        // given its name.
        QFile cfg(carpeta + QStringLiteral("cfg"));
        cfg.open(QIODevice::WriteOnly);
    }
    auto cfg = std::make_shared<TGestionCFG>(carpeta, QStringLiteral("cfg"), false);
    // The converter gets a raw pointer, so cfg is declared first and thus destroyed after it.
    TGestionConversion gestion(cfg.get());
    gestion.verificarConfiguracion(1);
    gestion.setConversionMedidas(true);
    conversor = &gestion;

    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();

    const double a = informe.tiempo("BM_ConversionLeyendoFormula");
    const double b = informe.tiempo("BM_ConversionConCache");
    // Requiring both times to be positive also avoids dividing by zero. For example, 500 against
    // 100 prints 5.0.
    if (a > 0 && b > 0)
        std::printf("ratio formula read per value / cached formula: %.1f\n", a / b);

    // The global pointers are cleared while the locals they refer to still exist.
    conversor = nullptr;
    TDataModule_BD::setInstancia(nullptr);
    establecerEncriptacion(nullptr);
    return 0;
}
