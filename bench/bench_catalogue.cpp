// Listing all models of a make with 5 000 models, deciphered and sorted as the catalogue does it,
// against reading the same rows raw through SQLite. Prints the ratio of the two.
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

using namespace korvex;

namespace {

constexpr int kModelos = 5000;
constexpr int kMarca = 1;

QString carpeta;

QString contenido()
{
    QString sql = QStringLiteral("INSERT INTO TDB21 (FLD01, FLD02, FLD03) VALUES (1, 'Bench make', 1);\n");
    sql += QStringLiteral(
        "INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, "
        "FLD12) VALUES\n");
    for (int i = 0; i < kModelos; ++i) {
        // Names in no particular order, so that the sort has work to do.
        const int n = (i * 7919) % kModelos;
        sql += QStringLiteral("(%1, 'Model %2', %3, %4, %5, %6, 'Engine %7', 'Type %8', -1, %9, 0)%10\n")
                   .arg(i + 1)
                   .arg(n)
                   .arg(kMarca)
                   .arg(i % 40)
                   .arg(2000 + i % 20)
                   .arg(i % 3 ? 0 : 2020 + i % 5)
                   .arg(i % 17)
                   .arg(i % 5)
                   .arg(n)
                   .arg(i + 1 < kModelos ? QLatin1Char(',') : QLatin1Char(';'));
    }
    return sql;
}

void BM_ModelosDescifrados(benchmark::State& state)
{
    for (auto _ : state) {
        TListaPtr lista = TModeloDAO::getModelos(kMarca, false);
        if (!lista || lista->numElementos() != kModelos)
            state.SkipWithError("wrong model list");
        benchmark::DoNotOptimize(lista);
    }
}
BENCHMARK(BM_ModelosDescifrados)->Unit(benchmark::kMillisecond);

void BM_ModelosDescifradosPorPosicion(benchmark::State& state)
{
    for (auto _ : state) {
        TListaPtr lista = TModeloDAO::getModelos(kMarca, true);
        if (!lista || lista->numElementos() != kModelos)
            state.SkipWithError("wrong model list");
        benchmark::DoNotOptimize(lista);
    }
}
BENCHMARK(BM_ModelosDescifradosPorPosicion)->Unit(benchmark::kMillisecond);

void BM_ModelosCrudosSQLite(benchmark::State& state)
{
    if (!QSqlDatabase::contains(QStringLiteral("crudo"))) {
        QSqlDatabase nueva = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crudo"));
        nueva.setDatabaseName(carpeta + QStringLiteral("x1Korvex1"));
        nueva.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("crudo"));
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT TDB23.FLD01, TDB23.FLD02, TDB23.FLD05, TDB23.FLD06, TDB23.FLD07, "
                                 "TDB23.FLD08, TDB23.FLD09, TDB23.FLD10, TDB23.FLD11, TDB23.FLD12 "
                                 "FROM TDB23 WHERE TDB23.FLD04 = ? ORDER BY TDB23.FLD01"));
        q.bindValue(0, kMarca);
        q.exec();
        int filas = 0;
        while (q.next()) {
            for (int c = 0; c < 10; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++filas;
        }
        if (filas != kModelos)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_ModelosCrudosSQLite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    carpeta = dir.path() + QLatin1Char('/');

    auto cifrado = std::make_shared<TEncriptacion>(TClavesInstalacion::generar());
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

    const double a = informe.tiempo("BM_ModelosDescifrados");
    const double b = informe.tiempo("BM_ModelosCrudosSQLite");
    if (a > 0 && b > 0)
        std::printf("ratio deciphered catalogue list / raw SQLite read: %.1f\n", a / b);

    TEntornoCatalogo::usarSistema();
    TDataModule_BD::setInstancia(nullptr);
    establecerEncriptacion(nullptr);
    QSqlDatabase::database(QStringLiteral("crudo"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("crudo"));
    return 0;
}
