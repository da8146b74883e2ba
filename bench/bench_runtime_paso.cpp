// Assembling one runtime step with 20 measurements (label, measurements with units, reference ranges,
// states and exception values, collections), deciphered as the step reader does it, against reading the
// same rows raw through SQLite: the very statements the step reader ran, with the same bound values, every
// column of every row read and nothing deciphered or built. The step runs cold (the cache of deciphered
// texts emptied before every read) and warm. Prints the ratios.
#include "catalogue/selection/EntornoCatalogo.h"
#include "engine/queries/Unit_PasoDataComDAO.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "bench/InformeTiempos.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace korvex;

namespace {

// completo() checks the step against this count. The ids built in contenido() stay apart for up to
// 100 measurements; with i = 100 the first state text would get 5000 + 1000 = 6000, already the
// first exception text of measurement 0.
constexpr int kMedidas = 20;
// These three select the step and must agree with the numbers written literally in contenido():
// 2301 and 202 in the TDB14 row, 2 in the TDB157 row.
constexpr int32_t kRef = 2301;
constexpr int32_t kAccion = 202;
constexpr int32_t kCodPaso = 2;

// Ends with a slash, because file names are appended to it directly.
QString carpeta;
std::shared_ptr<TEncriptacion> cifrado;

// One statement with its bound values in placeholder order, so that it can be run again exactly as
// it was.
struct Sentencia {
    QString sql;
    TParametrosBD valores;
};
// Filled once in main, by a single step read before the benchmarks start; BM_Crudo replays it in
// that order.
std::vector<Sentencia> sentencias;

// One system action with one step of 20 measurements: every fourth a state measurement with three states,
// every fifth with two exception values, the gauges with three reference ranges; two collections of four
// elements.
QString contenido()
{
    // The rows written once: system, action, step, two units and two collections. The loops below
    // refer to them by id, such as action 10 and units 1 and 2.
    QString s = QStringLiteral(
        "INSERT INTO TDB28 (FLD01, FLD02, FLD03) VALUES (1, 'Bench system', 2301);\n"
        "INSERT INTO TDB14 (FLD01, FLD02, FLD03) VALUES (10, 2301, 202);\n"
        "INSERT INTO TDB22 (FLD01, FLD04, FLD05, FLD06) VALUES (100, 1, 1, 0);\n"
        "INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES ('Graph|Engine values of the bench', 100, 1);\n"
        "INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD05, FLD06) VALUES (1, 10, 100, 2, 1);\n"
        "INSERT INTO TDB150 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (1, 'bar', 1, 1, 1, 1), "
        "(2, '°C', 2, 1, 2, NULL);\n"
        "INSERT INTO TDB153 (FLD01, FLD02) VALUES (1, 0.5);\n"
        "INSERT INTO TDB179 (FLD01, FLD02) VALUES (1, 41), (2, 42);\n"
        "INSERT INTO TDB181 (FLD02, FLD03) VALUES (1, 1), (1, 2);\n"
        "INSERT INTO TDB178 (FLD02, FLD03, FLD04) VALUES (1, 1, 900), (2, 1, 901);\n"
        "INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES ('Gears of the bench', 900, 1), ('Wheels of the "
        "bench', 901, 1);\n");
    for (int i = 0; i < kMedidas; ++i) {
        const int m = 1000 + i, item = 2000 + i;
        // Of the 20 measurements, 0, 4, 8, 12 and 16 have states and 0, 5, 10 and 15 have
        // exception values, so measurement 0 has both and 15 are gauges.
        const bool estado = i % 4 == 0, excepciones = i % 5 == 0;
        s += QStringLiteral("INSERT INTO TDB22 (FLD01, FLD05) VALUES (%1, 1);\n").arg(m);
        s += QStringLiteral(
                 "INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES ('Bench measurement number %1:', %2, 1);\n")
                 .arg(i)
                 .arg(m);
        s +=
            QStringLiteral(
                "INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES ('Label of bench measurement %1', %2, 1);\n")
                .arg(i)
                .arg(3000 + i);
        // A state measurement has no unit (NULL). A gauge takes unit 1 + i % 2: measurement 1 gets
        // unit 2, measurement 2 gets unit 1. The flags in FLD11 and FLD17 use -1 for true, and
        // have to match the state and exception rows added below.
        s += QStringLiteral(
                 "INSERT INTO TDB141 (FLD01, FLD02, FLD03, FLD05, FLD06, FLD07, FLD09, FLD10, FLD11, FLD17) "
                 "VALUES (%1, 10, %2, %3, %4, %5, 100, 1, %6, %7);\n")
                 .arg(item)
                 .arg(m)
                 .arg(i)
                 .arg(3000 + i)
                 .arg(estado ? QStringLiteral("NULL") : QString::number(1 + i % 2))
                 .arg(estado ? -1 : 0)
                 .arg(excepciones ? -1 : 0);
        s += QStringLiteral(
                 "INSERT INTO TDB158 (FLD01, FLD02, FLD03, FLD04, FLD12) VALUES (%1, %2, 1, %3, %4);\n")
                 .arg(4000 + i)
                 .arg(item)
                 .arg(i)
                 .arg(estado ? 0 : 1);
        // State texts are numbered 5000 + i * 10 + k, so measurement 4 owns 5040 to 5042. A gauge
        // instead gets the ranges 0-30, 30-60 and 60-90, tied by 4000 + i to its TDB158 row, with
        // 255, 65280 and 16711680 in FLD05.
        if (estado)
            for (int k = 0; k < 3; ++k)
                s += QStringLiteral(
                         "INSERT INTO TDB156 (FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (%1, %2, %3, "
                         "'state%2.png', '%2');\n"
                         "INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES ('State %2 of measurement %4', "
                         "%3, 1);\n")
                         .arg(item)
                         .arg(k)
                         .arg(5000 + i * 10 + k)
                         .arg(i);
        else
            for (int k = 0; k < 3; ++k)
                s += QStringLiteral("INSERT INTO TDB173 (FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (0, %1, "
                                    "%2, %3, %4);\n")
                         .arg(k * 30)
                         .arg(k * 30 + 30)
                         .arg(255 << (k * 8))
                         .arg(4000 + i);
        // The values come out as '65534' and '65535', since 4 + k is appended to 6553.
        if (excepciones)
            for (int k = 0; k < 2; ++k)
                s += QStringLiteral(
                         "INSERT INTO TDB208 (FLD02, FLD03, FLD04, FLD05) VALUES (%1, '6553%2', %3, '');\n"
                         "INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES ('Exception %2 of measurement %4', "
                         "%3, 1);\n")
                         .arg(item)
                         .arg(4 + k)
                         .arg(6000 + i * 10 + k)
                         .arg(i);
    }
    // Collection 1 uses texts 7010 to 7013 and collection 2 uses 7020 to 7023.
    for (int c = 1; c <= 2; ++c)
        for (int k = 0; k < 4; ++k)
            s += QStringLiteral("INSERT INTO TDB180 (FLD02, FLD03, FLD04) VALUES (%1, 'C%2', %3);\n"
                                "INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES ('Element %2 of collection "
                                "%1', %3, 1);\n")
                     .arg(c)
                     .arg(k)
                     .arg(7000 + c * 10 + k);
    return s;
}

TPasoPtr leerPaso()
{
    return TPasoDataComDAO::getPaso(kRef, kAccion, kCodPaso);
}

// Tests the pointers before the counts, so a step that was not found, or has no lists, gives false
// instead of a null access.
bool completo(const TPasoPtr& p)
{
    return p && p->getMedidasPaso() && p->getMedidasPaso()->numElementos() == kMedidas &&
           p->getColeccionesPaso() && p->getColeccionesPaso()->numElementos() == 2;
}

void BM_PasoFrio(benchmark::State& state)
{
    for (auto _ : state) {
        // Emptying the cache stays outside the measured time; only the read that has to decipher
        // everything again is counted.
        state.PauseTiming();
        cifrado->vaciarCacheBBDD();
        state.ResumeTiming();
        const TPasoPtr p = leerPaso();
        // SkipWithError does not leave the loop body: the rest of this pass still runs, and the
        // loop ends at the next check.
        if (!completo(p))
            state.SkipWithError("incomplete step");
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_PasoFrio)->Unit(benchmark::kMicrosecond);

void BM_PasoCaliente(benchmark::State& state)
{
    // Emptying the cache and reading once, both untimed, gives the same starting state whichever
    // benchmark ran before.
    cifrado->vaciarCacheBBDD();
    leerPaso();
    for (auto _ : state) {
        const TPasoPtr p = leerPaso();
        if (!completo(p))
            state.SkipWithError("incomplete step");
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_PasoCaliente)->Unit(benchmark::kMicrosecond);

void BM_Crudo(benchmark::State& state)
{
    // The library may call this function several times while it looks for an iteration count, so
    // the named connection is registered only the first time.
    if (!QSqlDatabase::contains(QStringLiteral("crudo"))) {
        QSqlDatabase nueva = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crudo"));
        nueva.setDatabaseName(carpeta + QStringLiteral("x1Korvex1"));
        nueva.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    // Opens the connection if it is not open yet; there is no separate call to open().
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("crudo"));
    for (auto _ : state) {
        int64_t filas = 0;
        for (const Sentencia& s : sentencias) {
            QSqlQuery q(db);
            // Spares Qt from keeping rows already passed, which would add work to the baseline.
            q.setForwardOnly(true);
            q.prepare(s.sql);
            for (const QVariant& v : s.valores)
                q.addBindValue(v);
            q.exec();
            const int columnas = q.record().count();
            while (q.next()) {
                // Each value is fetched through Qt and kept from being optimised away, so the
                // baseline pays for reading every column.
                for (int c = 0; c < columnas; ++c)
                    benchmark::DoNotOptimize(q.value(c));
                ++filas;
            }
        }
        // Statements that yield nothing would give a very short time and a meaningless ratio.
        if (filas == 0)
            state.SkipWithError("no rows");
    }
}
BENCHMARK(BM_Crudo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    carpeta = dir.path() + QLatin1Char('/');

    // The keys are new in each run, so the same object must encipher the database below and
    // decipher it during the reads.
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

    // The statements of one step read, kept for the raw baseline.
    auto& entorno = TEntornoCatalogo::instancia();
    // This must be a copy: through a reference, the wrapper assigned next would end up calling
    // itself.
    const auto consulta = entorno.consultaReferencia;
    entorno.consultaReferencia = [&consulta](const QString& sql, const TParametrosBD& p) {
        sentencias.push_back({sql, p});
        return consulta(sql, p);
    };
    const bool bien = completo(leerPaso());
    // Restored before measuring, so that the timed reads neither pay for the recording nor
    // lengthen the list.
    entorno.consultaReferencia = consulta;
    if (!bien) {
        std::fprintf(stderr, "the bench step did not read completely\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();

    // The names must match the benchmark functions.
    const double crudo = informe.tiempo("BM_Crudo");
    const double frio = informe.tiempo("BM_PasoFrio");
    const double caliente = informe.tiempo("BM_PasoCaliente");
    // All three times must be positive, which also keeps the divisions valid. With raw 100 us and
    // warm 150 us the warm ratio prints as 1.50.
    if (crudo > 0 && frio > 0 && caliente > 0)
        std::printf(
            "Step of %d measurements (%zu statements): assembled and deciphered / raw SQLite read of the "
            "same "
            "rows: warm cache %.2f, cold cache %.2f (raw %.0f us, warm %.0f us, cold %.0f us; goal <= 2)\n",
            kMedidas, sentencias.size(), caliente / crudo, frio / crudo, crudo, caliente, frio);

    TEntornoCatalogo::usarSistema();
    // The instance points to a local of main, so it is withdrawn before that object is destroyed.
    TDataModule_BD::setInstancia(nullptr);
    establecerEncriptacion(nullptr);
    cifrado.reset();
    // The false argument avoids opening the connection just to close it. The temporary handle is
    // gone by the end of this statement, as removeDatabase requires that no handle remains in use.
    QSqlDatabase::database(QStringLiteral("crudo"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("crudo"));
    return 0;
}
