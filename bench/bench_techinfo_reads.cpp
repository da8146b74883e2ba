// The technical data of a generated engine of 2 000 items (two types of ten sections, a hundred items
// each, every item with its name, value, information and formats, every tenth with composed information
// of three paragraphs), read as the technical-data screen reads it: types, sections, items, composed
// information and formats, texts deciphered. Against reading the same rows raw through SQLite in the
// same run. Prints the ratios, from the benchmark runs and from alternating rounds; the goal is 2.5 at
// most.
#include "catalogue/selection/EntornoCatalogo.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "techinfo/data/TipoDatoTecnico.h"
#include "techinfo/data/Unit_DatoTecnicoDAO.h"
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

// Builds a throwaway enciphered database and times two ways of reading it: through the
// technical-data DAO and through plain SQL on a second, read-only connection. `contenido`
// generates the rows, `main` writes them to a temporary folder and installs the process-wide
// cipher, data module and catalogue settings that the DAO reads depend on. The benchmarks then
// run, and the alternating rounds call the same two read functions, `leerDatosMotor` and
// `leerCrudo`. Both sides must report `kDatos` items, which ties the ratio to equal work. The
// global state is taken down again before its owners go out of scope.
constexpr int kMotor = 1;
constexpr int kTipos = 2;
constexpr int kSeccionesPorTipo = 10;
constexpr int kDatosPorSeccion = 100;
// 2 types x 10 sections x 100 items = 2000. The benchmarks compare their counts with this, so
// changing a factor above changes both the data and the check.
constexpr int kDatos = kTipos * kSeccionesPorTipo * kDatosPorSeccion;

// Ends in a slash, because the database file name is appended to it directly. `main` sets it
// before anything calls `baseCruda`.
QString carpeta;
// The one cipher object of the run: it enciphers the texts while the database is built, is
// installed for the reads, and is the one whose cache the cold runs empty. A second object with
// other keys could not stand in for it.
std::shared_ptr<TEncriptacion> cifrado;

// Rows "(...)" joined into one INSERT of `tabla` with `columnas`.
QString insercion(const QString& tabla, const QString& columnas, const QStringList& filas)
{
    // The rows are pasted in as they are, so each must already be valid SQL with as many values as
    // `columnas` names.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES\n").arg(tabla, columnas) + filas.join(QStringLiteral(",\n")) +
           QStringLiteral(";\n");
}

QString contenido()
{
    // One list of row tuples per table, filled together in the loops below so that the ids agree
    // across tables.
    QStringList tipos, nombresTipo, vinculos, secciones, nombresSeccion, datos, nombres, valores, infos, compuestos;
    for (int t = 1; t <= kTipos; ++t) {
        // The id also serves as the text key: type 1 is linked to the name row whose FLD04 is 1.
        // The link rows below tie each type to `kMotor`, which is what every raw statement filters
        // on.
        tipos << QStringLiteral("(%1, %1, 0, -1)").arg(t);
        nombresTipo << QStringLiteral("(%1, 'Data type %1', 1, %1)").arg(t);
        vinculos << QStringLiteral("(%1, %1, %2, %1)").arg(t).arg(kMotor);
    }
    int idDato = 1;
    for (int s = 1; s <= kTipos * kSeccionesPorTipo; ++s) {
        // Sections 1 to 10 hang from link 1 and 11 to 20 from link 2: (10 - 1) / 10 + 1 = 1, (11 -
        // 1) / 10 + 1 = 2. The order written below is `s % 10`, so section 10 gets 0 and sorts
        // ahead of section 1, while orders stay distinct within a type.
        const int vinculo = (s - 1) / kSeccionesPorTipo + 1;
        secciones << QStringLiteral("(%1, %2, %1, %3)").arg(s).arg(vinculo).arg(s % kSeccionesPorTipo);
        nombresSeccion << QStringLiteral("(%1, 'Section %1 of the engine', 1, %1)").arg(s);
        // `idDato` runs on across sections and is never reset, so ids go from 1 to 2000 and can
        // key the name, value and information rows as well.
        for (int i = 0; i < kDatosPorSeccion; ++i, ++idDato) {
            // Orders in no particular order, so that the sort has work to do; every tenth item composed.
            const int orden = int((int64_t(i) * 37) % kDatosPorSeccion);
            // Zero means no composed information. Otherwise the item's own id names the group of
            // paragraphs: items 1, 11, 21 and so on, ten in each section.
            const int compuesta = i % 10 == 0 ? idDato : 0;
            // Every fourth item points to the one just before it. With `i % 4 == 3` that row is
            // always in the same section, for instance item 4 (i = 3) points to item 3.
            const int padre = i % 4 == 3 ? idDato - 1 : 0;
            // `%1` fills four columns: the item's id and its three text keys. FLD12 cycles through
            // formats 1 to 3, while FLD13 is format 4 for odd ids and 0 for even ones; no format
            // has id 0, so those rows find no match in the raw read's left join.
            datos << QStringLiteral("(%1, %2, %1, %1, %1, %3, %4, %5, %6, %7, %8)")
                         .arg(idDato)
                         .arg(s)
                         .arg(i == 0 ? -1 : 0)
                         .arg(orden)
                         .arg(compuesta)
                         .arg(1 + idDato % 3)
                         .arg(idDato % 2 ? 4 : 0)
                         .arg(padre);
            nombres << QStringLiteral("(%1, 'Tightening torque of bolt %1', 1, %1)").arg(idDato);
            valores << QStringLiteral("(%1, '%2 Nm + 90 degrees', 1, %1)").arg(idDato).arg(20 + idDato % 200);
            infos << QStringLiteral("(%1, 'Oil the thread of bolt %1 before fitting it.', 1, %1)").arg(idDato);
            if (compuesta) {
                for (int p = 1; p <= 3; ++p) {
                    // Paragraph texts share a table with the item informations, so their ids start
                    // above 100000, clear of 1 to 2000. Three ids per item cannot collide: item 1
                    // takes 100004 to 100006, item 2 would start at 100007.
                    const int texto = 100000 + idDato * 3 + p;
                    // The middle paragraph is only a line break, written as an SQL expression
                    // instead of a quoted literal.
                    infos << (p == 2 ? QStringLiteral("(%1, char(13) || char(10), 1, %1)").arg(texto)
                                     : QStringLiteral("(%1, 'Paragraph %2 of the note of item %3.', 1, %1)")
                                           .arg(texto)
                                           .arg(p)
                                           .arg(idDato));
                    compuestos << QStringLiteral("(%1, %2, %1, %3)").arg(texto).arg(compuesta).arg(p);
                }
            }
        }
    }
    // The column lists must keep the order of the tuples built above. TDB103 skips some columns,
    // among them FLD09, which the raw read still selects and which therefore holds whatever the
    // schema gives by default.
    return insercion(QStringLiteral("TDB74"), QStringLiteral("FLD01, FLD03, FLD04, FLD05"), tipos) +
           insercion(QStringLiteral("TDB75"), QStringLiteral("FLD01, FLD02, FLD03, FLD04"), nombresTipo) +
           insercion(QStringLiteral("TDB101"), QStringLiteral("FLD01, FLD02, FLD03, FLD04"), vinculos) +
           insercion(QStringLiteral("TDB102"), QStringLiteral("FLD01, FLD02, FLD03, FLD04"), secciones) +
           insercion(QStringLiteral("TDB78"), QStringLiteral("FLD01, FLD02, FLD03, FLD04"), nombresSeccion) +
           insercion(QStringLiteral("TDB103"),
                     QStringLiteral("FLD01, FLD02, FLD03, FLD04, FLD05, FLD07, FLD08, FLD11, FLD12, FLD13, FLD15"), datos) +
           insercion(QStringLiteral("TDB81"), QStringLiteral("FLD01, FLD02, FLD03, FLD04"), nombres) +
           insercion(QStringLiteral("TDB83"), QStringLiteral("FLD01, FLD02, FLD03, FLD04"), valores) +
           insercion(QStringLiteral("TDB85"), QStringLiteral("FLD01, FLD02, FLD03, FLD04"), infos) +
           insercion(QStringLiteral("TDB218"), QStringLiteral("FLD01, FLD02, FLD03, FLD04"), compuestos) +
           QStringLiteral("INSERT INTO TDB228 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES "
                          "(1, 10, -1, 0, 0, '', '255;0;0', 0), (2, 9, 0, -1, 0, '', '0;128;0', 1), "
                          "(3, 0, 0, 0, -1, 'warning', '', 2), (4, 8, 0, 0, 0, '', '0;0;255', 0);\n");
}

int32_t contarDatos(const TListaPtr& tipos)
{
    // A null list of types or sections counts as empty, whereas a section's item list is expected
    // to exist. The getters are called inside the timed read, so any work they do is measured too.
    int32_t n = 0;
    for (int32_t i = 0; tipos && i < tipos->numElementos(); ++i) {
        const TListaPtr secciones = tipos->getElemento<TTipoDatoTecnico>(i)->getSecciones();
        for (int32_t j = 0; secciones && j < secciones->numElementos(); ++j)
            n += secciones->getElemento<TSeccion>(j)->getDatosTecnicos()->numElementos();
    }
    return n;
}

// The measured part of a read (--toggle-collect='*leerDatosMotor*').
[[gnu::noinline]] int32_t leerDatosMotor()
{
    // Kept out of line so that the function exists under its own name for the profiler's toggle
    // pattern. The count makes the result depend on the whole tree that was read.
    return contarDatos(TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoRelevantesMotorizacion(kMotor, true));
}

void BM_DatosFrio(benchmark::State& state)
{
    // Cold refers to the cipher's cache alone: it is emptied before each iteration with the clock
    // stopped, while the database connection stays open throughout.
    for (auto _ : state) {
        state.PauseTiming();
        cifrado->vaciarCacheBBDD();
        state.ResumeTiming();
        if (leerDatosMotor() != kDatos)
            state.SkipWithError("wrong item count");
    }
}
BENCHMARK(BM_DatosFrio)->Unit(benchmark::kMillisecond);

void BM_DatosCaliente(benchmark::State& state)
{
    // Emptying and then reading once, outside the timed loop, gives the same starting point
    // whether or not another benchmark ran before.
    cifrado->vaciarCacheBBDD();
    leerDatosMotor();
    for (auto _ : state)
        if (leerDatosMotor() != kDatos)
            state.SkipWithError("wrong item count");
}
BENCHMARK(BM_DatosCaliente)->Unit(benchmark::kMillisecond);

// Every cell of a statement's rows.
int64_t leerCeldas(QSqlDatabase& db, const QString& sql, int columnas)
{
    // The statement must have exactly one placeholder, the engine, and `columnas` must equal the
    // number of selected columns.
    QSqlQuery q(db);
    // Forward-only lets Qt drop each row after it is read instead of caching the result set, which
    // would weigh on the raw time. It has to be set before the query is executed.
    q.setForwardOnly(true);
    q.prepare(sql);
    q.bindValue(0, kMotor);
    q.exec();
    int64_t filas = 0;
    while (q.next()) {
        // Each cell is fetched as a variant, and `DoNotOptimize` keeps the compiler from
        // discarding values nobody uses.
        for (int c = 0; c < columnas; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++filas;
    }
    return filas;
}

// The same rows raw: the types, the sections, the items with their texts and formats, the paragraphs of
// the composed information, one statement each (--toggle-collect='*leerCrudo*').
[[gnu::noinline]] int64_t leerCrudo(QSqlDatabase& db)
{
    // The types of the engine: 2 rows with this data.
    leerCeldas(db,
               QStringLiteral("SELECT TDB101.FLD01, TDB75.FLD02, TDB101.FLD02, TDB74.FLD04, TDB74.FLD05, TDB101.FLD04 "
                              "FROM TDB101 INNER JOIN TDB75 ON TDB75.FLD04 = TDB101.FLD02 INNER JOIN TDB74 ON "
                              "TDB74.FLD01 = TDB101.FLD02 WHERE TDB101.FLD03 = ?"),
               6);
    // The sections of those types: 20 rows.
    leerCeldas(db,
               QStringLiteral("SELECT TDB102.FLD01, TDB78.FLD02, TDB102.FLD04 FROM TDB101 INNER JOIN TDB102 ON "
                              "TDB102.FLD02 = TDB101.FLD01 INNER JOIN TDB78 ON TDB78.FLD04 = TDB102.FLD03 "
                              "WHERE TDB101.FLD03 = ?"),
               3);
    // One row per item, 2000 in all, and the only count that is returned. The texts and formats
    // use left joins so that an item without one, such as an even id with format 0, still gives
    // its row; an inner join would lose it and break the count.
    const int64_t filas = leerCeldas(
        db,
        QStringLiteral("SELECT TDB103.FLD01, TDB81.FLD02, TDB83.FLD02, TDB85.FLD02, TDB103.FLD07, TDB103.FLD08, "
                       "TDB103.FLD09, TDB103.FLD11, TDB103.FLD15, FV.FLD02, FV.FLD03, FV.FLD04, FV.FLD05, FV.FLD06, "
                       "FV.FLD07, FV.FLD08, FI.FLD02, FI.FLD03, FI.FLD04, FI.FLD05, FI.FLD06, FI.FLD07, FI.FLD08 "
                       "FROM TDB101 INNER JOIN TDB102 ON TDB102.FLD02 = TDB101.FLD01 "
                       "INNER JOIN TDB103 ON TDB103.FLD02 = TDB102.FLD01 "
                       "LEFT JOIN TDB81 ON TDB81.FLD04 = TDB103.FLD03 LEFT JOIN TDB83 ON TDB83.FLD04 = TDB103.FLD04 "
                       "LEFT JOIN TDB85 ON TDB85.FLD04 = TDB103.FLD05 LEFT JOIN TDB228 AS FV ON FV.FLD01 = TDB103.FLD12 "
                       "LEFT JOIN TDB228 AS FI ON FI.FLD01 = TDB103.FLD13 WHERE TDB101.FLD03 = ?"),
        23);
    // The paragraphs in display order within each group: 200 composed items x 3 = 600 rows.
    leerCeldas(db,
               QStringLiteral("SELECT TDB218.FLD02, TDB85.FLD02 FROM TDB101 INNER JOIN TDB102 ON TDB102.FLD02 = "
                              "TDB101.FLD01 INNER JOIN TDB103 ON TDB103.FLD02 = TDB102.FLD01 INNER JOIN TDB218 ON "
                              "TDB218.FLD02 = TDB103.FLD11 INNER JOIN TDB85 ON TDB85.FLD04 = TDB218.FLD03 "
                              "WHERE TDB101.FLD03 = ? ORDER BY TDB218.FLD02, TDB218.FLD04"),
               2);
    return filas;
}

QSqlDatabase baseCruda()
{
    // The connection is created on the first call and then found by name. The local handle may go
    // out of scope because Qt's registry keeps the connection, and `database` opens it when
    // needed. It reads the same file as the module, read-only, and leaves the texts enciphered.
    if (!QSqlDatabase::contains(QStringLiteral("crudo"))) {
        QSqlDatabase nueva = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crudo"));
        nueva.setDatabaseName(carpeta + QStringLiteral("x1Korvex1"));
        nueva.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    return QSqlDatabase::database(QStringLiteral("crudo"));
}

void BM_Crudo(benchmark::State& state)
{
    // This is what creates the raw connection, so a benchmark filter that leaves this one out also
    // skips the alternating rounds in `main`.
    QSqlDatabase db = baseCruda();
    leerCrudo(db); // the connection's pages read once, as the module's are
    for (auto _ : state)
        if (leerCrudo(db) != kDatos)
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_Crudo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    carpeta = dir.path() + QLatin1Char('/');

    // Fresh keys for each run. The cipher must exist before the database is built, since the
    // builder enciphers through it, and must be installed before the DAO reads.
    cifrado = std::make_shared<TEncriptacion>(TClavesInstalacion::generar());
    establecerEncriptacion(cifrado);
    const auto esquema = mkinstall::TEsquemaReferencia::leerFichero(QStringLiteral(KORVEX_DATA_DIR) +
                                                                    QStringLiteral("/schema/reference.sql"));
    // The generated SQL goes in as the only content script; the callback enciphers with the same
    // object that later deciphers.
    mkinstall::construirBDReferencia(carpeta + QStringLiteral("x1Korvex1"), esquema, {contenido()},
                                     [&](const QString& t) { return cifrado->encriptarBBDD(t); });
    // Declared after `dir`, so it is destroyed before the temporary folder is removed.
    TDataModule_BD modulo;
    modulo.crear_ConexionBD(carpeta, QStringLiteral("x1Korvex1"));
    TDataModule_BD::setInstancia(&modulo);
    TEntornoCatalogo::usarSistema([] { return 1; });

    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();

    using Lectura = double (bench::InformeTiempos::*)(const std::string&) const;
    // Each pass reads the reporter through a different member function: wall time first, then CPU
    // time.
    for (const auto& [tiempo, que] : {std::pair<Lectura, const char*>{&bench::InformeTiempos::tiempo, ""},
                                      std::pair<Lectura, const char*>{&bench::InformeTiempos::tiempoCpu, " (CPU time)"}}) {
        // These strings must match the registered function names. A line is printed only if all
        // three times are positive, which also keeps the divisions defined.
        const double crudo = (informe.*tiempo)("BM_Crudo");
        const double frio = (informe.*tiempo)("BM_DatosFrio");
        const double caliente = (informe.*tiempo)("BM_DatosCaliente");
        if (crudo > 0 && frio > 0 && caliente > 0)
            std::printf("%d items%s: technical data / raw SQLite read of the same rows: cold cache %.2f, warm cache "
                        "%.2f, goal 2.5 at most (raw %.1f ms, cold %.1f ms, warm %.1f ms)\n",
                        kDatos, que, frio / crudo, caliente / crudo, crudo, frio, caliente);
    }

    // The reads in alternating rounds, so that both meet the machine in the same state.
    if (QSqlDatabase::contains(QStringLiteral("crudo"))) {
        QSqlDatabase db = baseCruda();
        constexpr int kRondas = 15;
        std::vector<double> crudo, frio, caliente;
        // Takes one reading in milliseconds from the microsecond clock.
        auto medir = [](auto&& leer) {
            const int64_t t0 = bench::ahoraUs();
            leer();
            return double(bench::ahoraUs() - t0) / 1000.0;
        };
        // The order matters: the warm read uses the cache that the previous round's cold read
        // filled, and the cache is emptied outside the timed call. Round 0 takes whatever state
        // the benchmarks left, and the median of 15 rounds keeps one odd value from deciding the
        // result.
        for (int r = 0; r < kRondas; ++r) {
            crudo.push_back(medir([&] { benchmark::DoNotOptimize(leerCrudo(db)); }));
            caliente.push_back(medir([&] { benchmark::DoNotOptimize(leerDatosMotor()); }));
            cifrado->vaciarCacheBBDD();
            frio.push_back(medir([&] { benchmark::DoNotOptimize(leerDatosMotor()); }));
        }
        // Medians first, then their ratio: 10 ms raw and 22 ms cold print as 2.20, within the
        // goal.
        const double c = bench::percentil(crudo, 0.5), f = bench::percentil(frio, 0.5),
                     w = bench::percentil(caliente, 0.5);
        std::printf("%d items, %d alternating rounds (medians): cold cache %.2f, warm cache %.2f, goal 2.5 at most "
                    "(raw %.1f ms, cold %.1f ms, warm %.1f ms)\n",
                    kDatos, kRondas, f / c, w / c, c, f, w);
    }

    // The module is a local of `main`, so the shared pointer to it is cleared before it is
    // destroyed.
    TEntornoCatalogo::usarSistema();
    TDataModule_BD::setInstancia(nullptr);
    establecerEncriptacion(nullptr);
    cifrado.reset();
    // The `false` avoids opening the connection just to close it. Qt wants no handle left when a
    // connection is removed: `db` ended with its block and this temporary ends with its statement.
    QSqlDatabase::database(QStringLiteral("crudo"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("crudo"));
    return 0;
}
