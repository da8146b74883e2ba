// Listing all models of a make, deciphered and sorted as the catalogue does it, against reading the same
// rows raw through SQLite; for a make of 5 000 models and one of 50 000. The list runs cold (the cache of
// deciphered texts emptied before every listing) and warm (the cache holding the make's texts). Prints
// the ratios per size, from the benchmark runs and from rounds in which the three reads alternate.
#include "catalogue/selection/EntornoCatalogo.h"
#include "catalogue/queries/Unit_ModeloDAO.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "bench/InformeTiempos.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace korvex;

namespace {

// The make of each size: make 1 has 5 000 models, make 2 has 50 000.
constexpr int kTamanos[] = {5000, 50000};

int marcaDe(int64_t modelos)
{
    return modelos == kTamanos[0] ? 1 : 2;
}

QString carpeta;
std::shared_ptr<TEncriptacion> cifrado;

QString contenido()
{
    QString sql = QStringLiteral("INSERT INTO TDB21 (FLD01, FLD02, FLD03) VALUES (1, 'Bench make', 1), "
                                 "(2, 'Large bench make', 2);\n");
    int id = 1;
    for (const int modelos : kTamanos) {
        const int marca = marcaDe(modelos);
        sql += QStringLiteral(
            "INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, "
            "FLD12) VALUES\n");
        for (int i = 0; i < modelos; ++i, ++id) {
            // Names in no particular order, so that the sort has work to do.
            const int n = int((int64_t(i) * 7919) % modelos);
            sql += QStringLiteral("(%1, 'Model %2', %3, %4, %5, %6, 'Engine %7', 'Type %8', -1, %9, 0)%10\n")
                       .arg(id)
                       .arg(n)
                       .arg(marca)
                       .arg(i % 40)
                       .arg(2000 + i % 20)
                       .arg(i % 3 ? 0 : 2020 + i % 5)
                       .arg(i % 17)
                       .arg(i % 5)
                       .arg(n)
                       .arg(i + 1 < modelos ? QLatin1Char(',') : QLatin1Char(';'));
        }
    }
    return sql;
}

// The measured part of a listing (its own function, so that an instruction count can be limited to it:
// valgrind --tool=callgrind --toggle-collect='*listar*').
[[gnu::noinline]] void listar(benchmark::State& state, bool porPosicion)
{
    const TListaPtr lista = TModeloDAO::getModelos(marcaDe(state.range(0)), porPosicion);
    if (!lista || lista->numElementos() != state.range(0))
        state.SkipWithError("wrong model list");
    benchmark::DoNotOptimize(lista);
}

void BM_ListaFria(benchmark::State& state)
{
    benchmark::DoNotOptimize(TModeloDAO::getModelos(marcaDe(state.range(0)), false));
    for (auto _ : state) {
        state.PauseTiming();
        cifrado->vaciarCacheBBDD();
        state.ResumeTiming();
        listar(state, false);
    }
}
BENCHMARK(BM_ListaFria)->Arg(kTamanos[0])->Arg(kTamanos[1])->Unit(benchmark::kMillisecond);

void BM_ListaCaliente(benchmark::State& state)
{
    cifrado->vaciarCacheBBDD();
    benchmark::DoNotOptimize(TModeloDAO::getModelos(marcaDe(state.range(0)), false));
    for (auto _ : state)
        listar(state, false);
}
BENCHMARK(BM_ListaCaliente)->Arg(kTamanos[0])->Arg(kTamanos[1])->Unit(benchmark::kMillisecond);

void BM_ListaCalientePorPosicion(benchmark::State& state)
{
    cifrado->vaciarCacheBBDD();
    benchmark::DoNotOptimize(TModeloDAO::getModelos(marcaDe(state.range(0)), true));
    for (auto _ : state)
        listar(state, true);
}
BENCHMARK(BM_ListaCalientePorPosicion)->Arg(kTamanos[0])->Arg(kTamanos[1])->Unit(benchmark::kMillisecond);

// The rows read raw, every cell taken.
int64_t leerFilas(QSqlDatabase& db, int marca)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT TDB23.FLD01, TDB23.FLD02, TDB23.FLD05, TDB23.FLD06, TDB23.FLD07, "
                             "TDB23.FLD08, TDB23.FLD09, TDB23.FLD10, TDB23.FLD11, TDB23.FLD12 "
                             "FROM TDB23 WHERE TDB23.FLD04 = ? ORDER BY TDB23.FLD01"));
    q.bindValue(0, marca);
    q.exec();
    int64_t filas = 0;
    while (q.next()) {
        for (int c = 0; c < 10; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++filas;
    }
    return filas;
}

// The baseline's measured part (--toggle-collect='*leerCrudo*').
[[gnu::noinline]] int64_t leerCrudo(QSqlDatabase& db, int marca)
{
    return leerFilas(db, marca);
}

void BM_Crudo(benchmark::State& state)
{
    if (!QSqlDatabase::contains(QStringLiteral("crudo"))) {
        QSqlDatabase nueva = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crudo"));
        nueva.setDatabaseName(carpeta + QStringLiteral("x1Korvex1"));
        nueva.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("crudo"));
    leerFilas(db, marcaDe(state.range(0))); // the connection's pages read once, as the lists' are
    for (auto _ : state)
        if (leerCrudo(db, marcaDe(state.range(0))) != state.range(0))
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_Crudo)->Arg(kTamanos[0])->Arg(kTamanos[1])->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    carpeta = dir.path() + QLatin1Char('/');

    cifrado = std::make_shared<TEncriptacion>(TClavesInstalacion::generar());
    establecerEncriptacion(cifrado);
    const auto esquema = mkinstall::TEsquemaReferencia::leerFichero(QStringLiteral(KORVEX_DATA_DIR) +
                                                                    QStringLiteral("/schema/reference.sql"));
    mkinstall::construirBDReferencia(carpeta + QStringLiteral("x1Korvex1"), esquema, {contenido()},
                                     [&](const QString& t) { return cifrado->encriptarBBDD(t); });
    TDataModule_BD modulo;
    modulo.crear_ConexionBD(carpeta, QStringLiteral("x1Korvex1"));
    TDataModule_BD::setInstancia(&modulo);
    TEntornoCatalogo::usarSistema([] { return 1; });

    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();

    // Wall time, then CPU time (which leaves out the waits for a core of a busy machine).
    using Lectura = double (bench::InformeTiempos::*)(const std::string&) const;
    for (const int modelos : kTamanos) {
        const std::string n = "/" + std::to_string(modelos);
        for (const auto& [tiempo, que] : {std::pair<Lectura, const char*>{&bench::InformeTiempos::tiempo, ""},
                                          std::pair<Lectura, const char*>{&bench::InformeTiempos::tiempoCpu,
                                                                          " (CPU time)"}}) {
            const double crudo = (informe.*tiempo)("BM_Crudo" + n);
            const double frio = (informe.*tiempo)("BM_ListaFria" + n);
            const double caliente = (informe.*tiempo)("BM_ListaCaliente" + n);
            if (crudo > 0 && frio > 0 && caliente > 0)
                std::printf("%d models%s: deciphered list / raw SQLite read of the same rows: warm cache %.2f, "
                            "cold cache %.2f (raw %.1f ms, warm %.1f ms, cold %.1f ms)\n",
                            modelos, que, caliente / crudo, frio / crudo, crudo, caliente, frio);
        }
    }

    // The same three reads in alternating rounds, so that the list and its baseline meet the machine in
    // the same state (a busy or drifting machine slows whole stretches of a run, not single reads).
    if (QSqlDatabase::contains(QStringLiteral("crudo"))) {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("crudo"));
        constexpr int kRondas = 15;
        for (const int modelos : kTamanos) {
            const int marca = marcaDe(modelos);
            std::vector<double> crudo, caliente, frio;
            auto medir = [](auto&& leer) {
                const int64_t t0 = bench::ahoraUs();
                leer();
                return double(bench::ahoraUs() - t0) / 1000.0;
            };
            benchmark::DoNotOptimize(TModeloDAO::getModelos(marca, false));
            for (int r = 0; r < kRondas; ++r) {
                crudo.push_back(medir([&] { benchmark::DoNotOptimize(leerCrudo(db, marca)); }));
                caliente.push_back(
                    medir([&] { benchmark::DoNotOptimize(TModeloDAO::getModelos(marca, false)); }));
                cifrado->vaciarCacheBBDD();
                frio.push_back(
                    medir([&] { benchmark::DoNotOptimize(TModeloDAO::getModelos(marca, false)); }));
            }
            const double c = bench::percentil(crudo, 0.5), w = bench::percentil(caliente, 0.5),
                         f = bench::percentil(frio, 0.5);
            std::printf(
                "%d models, %d alternating rounds (medians): warm cache %.2f, cold cache %.2f (raw %.1f ms, "
                "warm %.1f ms, cold %.1f ms)\n",
                modelos, kRondas, w / c, f / c, c, w, f);
        }
    }

    TEntornoCatalogo::usarSistema();
    TDataModule_BD::setInstancia(nullptr);
    establecerEncriptacion(nullptr);
    cifrado.reset();
    QSqlDatabase::database(QStringLiteral("crudo"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("crudo"));
    return 0;
}
