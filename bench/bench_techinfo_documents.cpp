// The bulletin tree of a generated make with 2 000 bulletins (20 at the make, the others spread over ten
// families of ten models each, ten models without family, and two trade names per model), read as the
// bulletin menu reads it (the whole make, not lazy), against reading the same rows raw through SQLite and
// deciphering their texts in the same run. Prints the ratios, from the benchmark runs and from
// alternating rounds; the goal is 3 at most.
#include "catalogue/selection/EntornoCatalogo.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "techinfo/data/DocumentoDAO.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "bench/InformeTiempos.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace korvex;

namespace {

constexpr int kMarca = 1;
constexpr int kFamilias = 10;
constexpr int kModelosPorFamilia = 10;
constexpr int kModelosSinFamilia = 10;
constexpr int kBoletines = 2000;
constexpr int kBoletinesMarca = 20;

// State shared by the benchmarks. main fills it before they run and releases it before returning;
// carpeta ends with a slash because file names are appended to it directly.
QString carpeta;
std::shared_ptr<TEncriptacion> cifrado;
TDocumentoDAOPtr documentos;

// Each entry of filas is one complete parenthesised tuple. The list must not be empty, as VALUES
// without a tuple is not valid SQL.
QString insercion(const QString& tabla, const QString& columnas, const QStringList& filas)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES\n").arg(tabla, columnas) + filas.join(QStringLiteral(",\n")) +
           QStringLiteral(";\n");
}

// Builds the SQL of the whole make. The id ranges are families 1 to 10, models 100 to 209, trade
// names 1000 to 1219 and bulletins 1 to 2000. Each bulletin gets exactly one title and one link
// row, which is why both reads can be checked against kBoletines.
QString contenido()
{
    QStringList familias, modelos, denominaciones, docs, titulos, vinculos;
    const int modelosTotal = kFamilias * kModelosPorFamilia + kModelosSinFamilia;
    for (int f = 1; f <= kFamilias; ++f)
        familias << QStringLiteral("(%1, 'Family %1', %2)").arg(f).arg(kMarca);
    for (int m = 0; m < modelosTotal; ++m) {
        // Consecutive blocks of ten models share a family: m = 37 gives family 4, while m = 100 to
        // 109 give 0, meaning no family.
        const int familia = m < kFamilias * kModelosPorFamilia ? m / kModelosPorFamilia + 1 : 0;
        modelos << QStringLiteral("(%1, 'Model %1', %2, %3, 2010, 2020, 'Engine %1')").arg(100 + m).arg(kMarca).arg(familia);
        for (int d = 0; d < 2; ++d)
            denominaciones << QStringLiteral("(%1, 'Trade name %1', 'TN%1', %2, %3)")
                                  .arg(1000 + m * 2 + d)
                                  .arg(1 + d)
                                  .arg(100 + m);
    }
    for (int b = 1; b <= kBoletines; ++b) {
        // The fourth value is 13 for multiples of three and 2 otherwise, the two values the raw
        // query accepts in TDB144.FLD05. The last one repeats the bulletin id and joins the title
        // through TDB145.FLD04.
        docs << QStringLiteral("(%1, 'bulletins/b%1.xml', %2, %3, %1)").arg(b).arg(b % 7 == 0 ? -1 : 0).arg(b % 3 ? 2 : 13);
        titulos << QStringLiteral("('Bulletin %1 on the repair of the system', 1, %1)").arg(b);
        if (b <= kBoletinesMarca) {
            vinculos << QStringLiteral("(%1, %2, 0, 0, 0)").arg(b).arg(kMarca);
            continue;
        }
        // Spreads the bulletins over the 110 models, with b % 3 choosing the level of the link.
        // Bulletin 21 hangs from family 3, bulletin 22 from model 122, and bulletin 23 from trade
        // name 1047 (1000 + 46 + 1). Bulletin 102 falls on model 202, which has no family, so it
        // is linked to the model itself.
        const int m = b % modelosTotal;
        const int modelo = 100 + m;
        const int familia = m < kFamilias * kModelosPorFamilia ? m / kModelosPorFamilia + 1 : 0;
        switch (b % 3) {
        case 0: // at the model's family, or at the model when it has none
            vinculos << (familia ? QStringLiteral("(%1, %2, %3, 0, 0)").arg(b).arg(kMarca).arg(familia)
                                 : QStringLiteral("(%1, %2, 0, %3, 0)").arg(b).arg(kMarca).arg(modelo));
            break;
        case 1: // at the model
            vinculos << QStringLiteral("(%1, %2, %3, %4, 0)").arg(b).arg(kMarca).arg(familia).arg(modelo);
            break;
        default: // at one of its trade names
            vinculos << QStringLiteral("(%1, %2, %3, %4, %5)")
                            .arg(b)
                            .arg(kMarca)
                            .arg(familia)
                            .arg(modelo)
                            .arg(1000 + m * 2 + (b / 3) % 2);
            break;
        }
    }
    // Trade names refer to rows 1 and 2 of TDB28, but TDB50 only has a match for the first. The
    // second trade name of each model therefore gives a null last column in the raw query.
    return QStringLiteral("INSERT INTO TDB21 (FLD01, FLD02, FLD03) VALUES (1, 'Bench make', 1);\n"
                          "INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD15) VALUES (1, 'S1', 5000, 1), (2, 'S2', 5001, 2);\n"
                          "INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES ('Brakes', 1, 1);\n") +
           insercion(QStringLiteral("TDB45"), QStringLiteral("FLD01, FLD02, FLD03"), familias) +
           insercion(QStringLiteral("TDB23"), QStringLiteral("FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08"), modelos) +
           insercion(QStringLiteral("TDB46"), QStringLiteral("FLD01, FLD02, FLD03, FLD04, FLD05"), denominaciones) +
           insercion(QStringLiteral("TDB144"), QStringLiteral("FLD01, FLD03, FLD04, FLD05, FLD06"), docs) +
           insercion(QStringLiteral("TDB145"), QStringLiteral("FLD02, FLD03, FLD04"), titulos) +
           insercion(QStringLiteral("TDB146"), QStringLiteral("FLD02, FLD03, FLD04, FLD05, FLD06"), vinculos);
}

int32_t contarDocumentos(const TNodoPtr& nodo)
{
    // The cast gives null for a node with no value or with another kind of value, such as a
    // grouping node, so only documents count while their children are still visited.
    int32_t n = std::dynamic_pointer_cast<TDocumento>(nodo->getValue()) ? 1 : 0;
    for (int32_t i = 0; i < nodo->countChild(); ++i)
        n += contarDocumentos(nodo->getChild(i));
    return n;
}

// The measured part of a tree read (--toggle-collect='*leerArbol*').
[[gnu::noinline]] int32_t leerArbol()
{
    // A new root for each read, so nodes of an earlier read cannot add to the count. Counting and
    // freeing the tree are part of the measured time.
    auto raiz = std::make_shared<TNodo>();
    documentos->searchComunicadoTecnicoMarca(raiz, kMarca, false);
    return contarDocumentos(raiz);
}

void BM_ArbolFrio(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied with the timer paused, so the time covers just the read that has to decipher the
        // texts again.
        cifrado->vaciarCacheBBDD();
        state.ResumeTiming();
        if (leerArbol() != kBoletines)
            state.SkipWithError("wrong bulletin count");
    }
}
BENCHMARK(BM_ArbolFrio)->Unit(benchmark::kMillisecond);

void BM_ArbolCaliente(benchmark::State& state)
{
    // Emptying and reading once before the loop gives the same starting cache whichever benchmarks
    // ran earlier.
    cifrado->vaciarCacheBBDD();
    leerArbol();
    for (auto _ : state)
        if (leerArbol() != kBoletines)
            state.SkipWithError("wrong bulletin count");
}
BENCHMARK(BM_ArbolCaliente)->Unit(benchmark::kMillisecond);

// The same bulletin rows raw with their family, model and trade-name texts, every text deciphered
// (--toggle-collect='*leerCrudo*').
[[gnu::noinline]] int64_t leerCrudo(QSqlDatabase& db, bool vaciar)
{
    // Done inside the call, so the callers' timings include the emptying.
    if (vaciar)
        cifrado->vaciarCacheBBDD();
    QSqlQuery q(db);
    // Forward-only spares Qt from keeping the rows already passed, which would add to the
    // baseline.
    q.setForwardOnly(true);
    // The LEFT JOINs keep bulletins whose family, model or trade name is 0, since no row has that
    // id; inner joins there would drop them and the row count would fall short of kBoletines. The
    // other joins match at most one row each, so no bulletin is repeated.
    q.prepare(QStringLiteral(
        "SELECT TDB146.FLD04, TDB146.FLD05, TDB146.FLD06, TDB144.FLD01, TDB145.FLD02, TDB144.FLD03, TDB144.FLD04, "
        "TDB144.FLD05, TDB45.FLD02, TDB23.FLD02, TDB23.FLD06, TDB23.FLD07, TDB23.FLD08, TDB46.FLD02, TDB50.FLD02 "
        "FROM TDB146 INNER JOIN TDB144 ON TDB144.FLD01 = TDB146.FLD02 "
        "INNER JOIN TDB145 ON TDB145.FLD04 = TDB144.FLD06 AND TDB145.FLD03 = 1 "
        "LEFT JOIN TDB45 ON TDB45.FLD01 = TDB146.FLD04 LEFT JOIN TDB23 ON TDB23.FLD01 = TDB146.FLD05 "
        "LEFT JOIN TDB46 ON TDB46.FLD01 = TDB146.FLD06 LEFT JOIN TDB28 ON TDB28.FLD01 = TDB46.FLD04 "
        "LEFT JOIN TDB50 ON TDB50.FLD03 = TDB28.FLD15 WHERE TDB146.FLD03 = ? AND TDB144.FLD05 IN (2, 13)"));
    q.bindValue(0, kMarca);
    q.exec();
    int64_t filas = 0;
    while (q.next()) {
        // Column positions follow the SELECT list: these are the numeric ones, and the next loop
        // takes the texts. Changing the list means changing both sets.
        for (int c : {0, 1, 2, 3, 6, 7, 10, 11})
            benchmark::DoNotOptimize(q.value(c).toInt());
        for (int c : {4, 5, 8, 9, 12, 13, 14}) {
            const QString v = q.value(c).toString();
            // Columns without a match in a LEFT JOIN arrive as empty strings and have nothing to
            // decipher.
            if (!v.isEmpty())
                benchmark::DoNotOptimize(cifrado->desencriptarBBDD(v, false));
        }
        ++filas;
    }
    return filas;
}

QSqlDatabase baseCruda()
{
    // Registers the named connection on first use only, because adding the same name again would
    // replace the connection. The options are set before database() opens it, as they have no
    // effect on an open connection.
    if (!QSqlDatabase::contains(QStringLiteral("crudo"))) {
        QSqlDatabase nueva = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crudo"));
        nueva.setDatabaseName(carpeta + QStringLiteral("x1Korvex1"));
        nueva.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    return QSqlDatabase::database(QStringLiteral("crudo"));
}

void BM_CrudoFrio(benchmark::State& state)
{
    QSqlDatabase db = baseCruda();
    // An untimed first read, so that opening the connection and first touching the file stay out
    // of the loop.
    leerCrudo(db, false);
    for (auto _ : state)
        if (leerCrudo(db, true) != kBoletines)
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_CrudoFrio)->Unit(benchmark::kMillisecond);

void BM_CrudoCaliente(benchmark::State& state)
{
    QSqlDatabase db = baseCruda();
    // Besides opening the connection, this read fills the decipher cache that the timed reads then
    // find warm.
    leerCrudo(db, false);
    for (auto _ : state)
        if (leerCrudo(db, false) != kBoletines)
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_CrudoCaliente)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    carpeta = dir.path() + QLatin1Char('/');

    // The same cipher object must encrypt the reference database and decipher it later, so it is
    // set up before the database is built. The keys are generated anew on each run.
    cifrado = std::make_shared<TEncriptacion>(TClavesInstalacion::generar());
    establecerEncriptacion(cifrado);
    const auto esquema = mkinstall::TEsquemaReferencia::leerFichero(QStringLiteral(KORVEX_DATA_DIR) +
                                                                    QStringLiteral("/schema/reference.sql"));
    mkinstall::construirBDReferencia(carpeta + QStringLiteral("x1Korvex1"), esquema, {contenido()},
                                     [&](const QString& t) { return cifrado->encriptarBBDD(t); });
    TDataModule_BD modulo;
    modulo.crear_ConexionBD(carpeta, QStringLiteral("x1Korvex1"));
    // The instance points at a local of main, so it is set back to null before modulo goes out of
    // scope.
    TDataModule_BD::setInstancia(&modulo);
    TEntornoCatalogo::usarSistema([] { return 1; });
    documentos = TDocumentoDAO::crear();

    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();

    using Lectura = double (bench::InformeTiempos::*)(const std::string&) const;
    // Goes through the results twice by pointer to member, first with elapsed times and then with
    // CPU times, so both lines share one format.
    for (const auto& [tiempo, que] : {std::pair<Lectura, const char*>{&bench::InformeTiempos::tiempo, ""},
                                      std::pair<Lectura, const char*>{&bench::InformeTiempos::tiempoCpu, " (CPU time)"}}) {
        const double crudoFrio = (informe.*tiempo)("BM_CrudoFrio");
        const double crudoCaliente = (informe.*tiempo)("BM_CrudoCaliente");
        const double frio = (informe.*tiempo)("BM_ArbolFrio");
        const double caliente = (informe.*tiempo)("BM_ArbolCaliente");
        if (crudoFrio > 0 && crudoCaliente > 0 && frio > 0 && caliente > 0)
            std::printf("%d bulletins%s: bulletin tree / raw SQLite read and deciphering of the same rows: cold cache "
                        "%.2f, warm cache %.2f, goal 3 at most (raw %.1f / %.1f ms, tree %.1f / %.1f ms)\n",
                        kBoletines, que, frio / crudoFrio, caliente / crudoCaliente, crudoFrio, crudoCaliente, frio,
                        caliente);
    }

    // The reads in alternating rounds, so that both meet the machine in the same state.
    if (QSqlDatabase::contains(QStringLiteral("crudo"))) {
        // The connection exists only if a raw benchmark ran, so a command-line filter without them
        // also skips these rounds.
        QSqlDatabase db = baseCruda();
        constexpr int kRondas = 15;
        std::vector<double> crudo, arbol;
        // Times one call and turns microseconds into milliseconds: 12 500 gives 12.5.
        auto medir = [](auto&& leer) {
            const int64_t t0 = bench::ahoraUs();
            leer();
            return double(bench::ahoraUs() - t0) / 1000.0;
        };
        for (int r = 0; r < kRondas; ++r) {
            crudo.push_back(medir([&] { benchmark::DoNotOptimize(leerCrudo(db, true)); }));
            // The raw read empties the cache itself; the tree read does not, and without this it
            // would find the texts the raw read has just deciphered.
            cifrado->vaciarCacheBBDD();
            arbol.push_back(medir([&] { benchmark::DoNotOptimize(leerArbol()); }));
        }
        // Medians, so a single disturbed round among the fifteen hardly moves the ratio.
        const double c = bench::percentil(crudo, 0.5), a = bench::percentil(arbol, 0.5);
        std::printf("%d bulletins, %d alternating rounds (medians, cold cache): %.2f, goal 3 at most (raw %.1f ms, "
                    "tree %.1f ms)\n",
                    kBoletines, kRondas, a / c, c, a);
    }

    // The globals would outlive main, so they are released here, while the application object and
    // modulo still exist.
    documentos.reset();
    TEntornoCatalogo::usarSistema();
    TDataModule_BD::setInstancia(nullptr);
    establecerEncriptacion(nullptr);
    cifrado.reset();
    // Passing false avoids opening the connection just to close it. Qt wants no QSqlDatabase
    // copies in use when a connection is removed; those of the benchmarks and of the rounds are
    // out of scope by now. The file is also closed before the temporary folder is deleted.
    QSqlDatabase::database(QStringLiteral("crudo"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("crudo"));
    return 0;
}
