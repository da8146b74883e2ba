// Listing the workshop's customers with their contacts and vehicles, deciphered and sorted as the report
// side reads them, against reading and deciphering the same rows straight through SQLite with the same
// statements (one for the customers, then one for the contacts and one for the vehicles of each customer);
// 2 000 customers with 2 contacts and 3 vehicles each. Prints the ratio, from the benchmark runs and from
// rounds in which both reads alternate. Goal: at most 2.
//
// Listing 5 000 stored diagnosis reports with their files (searchInforme(-1, -1, -1): the file test of each
// confined path, the vehicle texts of each report) against the bare SQLite read of the same rows with the
// same join, deciphering their texts and testing their files. Goal: at most 2.
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "reports/records/ClienteDAO.h"
#include "reports/records/InformeDAO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "bench/InformeTiempos.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace korvex;

namespace {

// Together these give 2,000 customers, 4,000 contacts and 6,000 vehicles. The count checks and the
// vehicle ids given to the reports are computed from them, so they can be changed here alone.
constexpr int kClientes = 2000;
constexpr int kContactos = 2;
constexpr int kVehiculos = 3;
constexpr int kInformes = 5000;

// Ends in a slash, set so by main; file names are appended to it directly.
QString carpeta;
// One cipher for everything: llenar writes with it, the bare reads decipher with it, and main
// installs the same object for the record classes. It must be set before the tables are filled.
std::shared_ptr<TEncriptacion> cifrado;

void llenar(TDataModule_BD& modulo)
{
    auto enc = [](const QString& t) { return cifrado->encriptarBBDD(t); };
    auto guarda = modulo.EntrarEnCriticalSection();
    // One transaction around all rows, since SQLite would otherwise commit every insert on its
    // own, which is far slower. The guard keeps the critical section until the function returns,
    // after the COMMIT.
    modulo.realizar_InsercionBDMant(QStringLiteral("BEGIN"));
    // These run on across customers and are not reset: customer 2 owns contacts 3 and 4 and
    // vehicles 4, 5 and 6.
    int contacto = 1, vehiculo = 1;
    for (int c = 1; c <= kClientes; ++c) {
        // Names in no particular order, so that the sort has work to do.
        const QString n = QString::number((c * 7919) % kClientes);
        // FLD14 and FLD15 are not set here although leerCrudo filters on them, so the rows are
        // found through the table's defaults. The same holds for FLD07 of the contacts and for
        // FLD10 and FLD13 of the vehicles.
        modulo.realizar_InsercionBDMant(
            QStringLiteral(
                "INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, "
                "FLD10, FLD11, FLD12) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {c, enc("C-" + n), enc("Customer " + n), enc("CIF" + n), enc(n + " Long Road"), enc("500" + n),
             enc("Town " + n), enc("Province"), enc("Country"), enc("+34 976 " + n), enc(""),
             enc("c" + n + "@mail.example")});
        for (int k = 0; k < kContactos; ++k, ++contacto)
            modulo.realizar_InsercionBDMant(
                QStringLiteral(
                    "INSERT INTO TDB04 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES (?, ?, ?, ?, ?)"),
                {contacto, enc(QStringLiteral("Contact %1").arg(contacto)), enc("Fleet manager"),
                 enc(QStringLiteral("+49 %1").arg(contacto)), c});
        for (int k = 0; k < kVehiculos; ++k, ++vehiculo)
            modulo.realizar_InsercionBDMant(
                QStringLiteral(
                    "INSERT INTO TDB02 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD11, FLD12, "
                    "FLD17, FLD18) VALUES (?, ?, ?, 1, 101, 1001, ?, 1, ?, 9001, ?)"),
                {vehiculo, enc(QStringLiteral("%1-ABC").arg(vehiculo)),
                 enc(QStringLiteral("Truck %1").arg(vehiculo)), c,
                 enc(QStringLiteral("YV2RT40A5GB%1").arg(vehiculo, 6, 10, QLatin1Char('0'))),
                 enc("Zeta D13")});
    }
    // The bare reads use a connection of their own, which sees these rows only once they are
    // committed.
    modulo.realizar_InsercionBDMant(QStringLiteral("COMMIT"));
}

// Declared ahead because the report benchmarks use both before their definitions further down.
QSqlDatabase crudo();
int64_t leerFilas(QSqlQuery& q, int columnas, const std::vector<int>& textos);

// Diagnosis reports of the vehicles, each with its file in the report folder.
void llenarInformes(TDataModule_BD& modulo)
{
    auto enc = [](const QString& t) { return cifrado->encriptarBBDD(t); };
    // The folder has to exist first, because opening a file for writing does not create it.
    QDir().mkpath(carpeta + QStringLiteral("Reports"));
    auto guarda = modulo.EntrarEnCriticalSection();
    modulo.realizar_InsercionBDMant(QStringLiteral("BEGIN"));
    for (int i = 1; i <= kInformes; ++i) {
        const QString ruta = carpeta + QStringLiteral("Reports/%1.xml").arg(i, 7, 10, QLatin1Char('0'));
        QFile f(ruta);
        // One byte will do: the bare read asks whether the path is a file and never opens it.
        if (f.open(QIODevice::WriteOnly))
            f.write("r");
        // Report i belongs to vehicle 1 + i % 6000, so report 1 goes to vehicle 2 and report 5000
        // to vehicle 5001. All of these were inserted by llenar, and no two reports share one.
        modulo.realizar_InsercionBDMant(
            QStringLiteral("INSERT INTO TDB03 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD12) VALUES (?, ?, ?, ?, ?, 4711)"),
            {i, enc(QString::number(i)), enc(ruta), 1 + i % (kClientes * kVehiculos), enc("19/12/2026 10:20:30")});
    }
    modulo.realizar_InsercionBDMant(QStringLiteral("COMMIT"));
}

[[gnu::noinline]] void listarInformes(benchmark::State& state)
{
    const TListaPtr l = TInformeDAO::searchInforme(-1, -1, -1);
    // A list of the wrong length marks the run as failed, so that a partial read is not reported
    // as a fast one.
    if (!l || l->numElementos() != kInformes)
        state.SkipWithError("wrong report list");
    benchmark::DoNotOptimize(l);
}

void BM_Informes(benchmark::State& state)
{
    for (auto _ : state)
        listarInformes(state);
}
BENCHMARK(BM_Informes)->Unit(benchmark::kMillisecond);

// Reads in two passes: first the reports, noting their vehicle ids, then one vehicle query per
// noted id. The result counts reports alone, which is why the caller compares it with kInformes.
[[gnu::noinline]] int64_t leerInformesCrudo(QSqlDatabase& db)
{
    QSqlQuery informes(db), vehiculo(db);
    // Forward-only queries spare Qt the caching of rows already passed; next() is the only
    // movement used here.
    informes.setForwardOnly(true);
    vehiculo.setForwardOnly(true);
    informes.prepare(QStringLiteral(
        "SELECT TDB03.FLD01, TDB03.FLD02, TDB03.FLD03, TDB03.FLD04, TDB03.FLD05, TDB03.FLD12, TDB03.FLD13, "
        "TDB03.FLD14 FROM TDB03 LEFT JOIN TDB02 ON TDB03.FLD04 = TDB02.FLD01 AND TDB03.FLD11 = TDB02.FLD13 "
        "WHERE TDB03.FLD08 > 0 AND TDB03.FLD10 = 0 ORDER BY TDB03.FLD01 DESC"));
    // Prepared once and run again with a new id for each report, so the statement is not parsed
    // 5,000 times.
    vehiculo.prepare(QStringLiteral(
        "SELECT TDB02.FLD02, TDB02.FLD03, TDB01.FLD03, TDB01.FLD04, TDB02.FLD13 FROM TDB02 LEFT JOIN TDB01 ON "
        "TDB02.FLD08 = TDB01.FLD01 WHERE TDB02.FLD01 = ? AND TDB02.FLD10 > 0"));
    informes.exec();
    std::vector<int> vehiculos;
    int64_t filas = 0;
    while (informes.next()) {
        const QString ruta = cifrado->desencriptarBBDD(informes.value(2).toString(), false);
        // A report whose file is missing is neither deciphered further nor counted, and its
        // vehicle is not looked up.
        if (!QFileInfo(ruta).isFile())
            continue;
        benchmark::DoNotOptimize(cifrado->desencriptarBBDD(informes.value(1).toString(), false));
        benchmark::DoNotOptimize(cifrado->desencriptarBBDD(informes.value(4).toString(), false));
        vehiculos.push_back(informes.value(3).toInt());
        ++filas;
    }
    for (const int id : vehiculos) {
        vehiculo.bindValue(0, id);
        vehiculo.exec();
        leerFilas(vehiculo, 5, {0, 1, 2, 3});
    }
    return filas;
}

void BM_InformesCrudo(benchmark::State& state)
{
    QSqlDatabase db = crudo();
    for (auto _ : state)
        if (leerInformesCrudo(db) != kInformes)
            state.SkipWithError("wrong report count");
}
BENCHMARK(BM_InformesCrudo)->Unit(benchmark::kMillisecond);

[[gnu::noinline]] void listar(benchmark::State& state)
{
    const TListaPtr l = TClienteDAO::searchClientes(nullptr, false);
    if (!l || l->numElementos() != kClientes)
        state.SkipWithError("wrong customer list");
    benchmark::DoNotOptimize(l);
}

void BM_Clientes(benchmark::State& state)
{
    // One listing before the timing, so that first-use costs stay out of it; BM_Crudo does the
    // same with its own read.
    benchmark::DoNotOptimize(TClienteDAO::searchClientes(nullptr, false));
    for (auto _ : state)
        listar(state);
}
BENCHMARK(BM_Clientes)->Unit(benchmark::kMillisecond);

// Every text cell deciphered, every other cell taken.
int64_t leerFilas(QSqlQuery& q, int columnas, const std::vector<int>& textos)
{
    // The query must already have been executed. The numbers in textos are column positions from 0
    // in the SELECT, so a change in the order of the selected columns must be carried over to the
    // callers' lists.
    int64_t filas = 0;
    while (q.next()) {
        for (int c = 0; c < columnas; ++c) {
            const QVariant v = q.value(c);
            if (std::find(textos.begin(), textos.end(), c) != textos.end())
                benchmark::DoNotOptimize(cifrado->desencriptarBBDD(v.toString(), false));
            else
                benchmark::DoNotOptimize(v);
        }
        ++filas;
    }
    return filas;
}

[[gnu::noinline]] int64_t leerCrudo(QSqlDatabase& db)
{
    QSqlQuery clientes(db), contactos(db), vehiculos(db);
    clientes.setForwardOnly(true);
    contactos.setForwardOnly(true);
    vehiculos.setForwardOnly(true);
    clientes.prepare(
        QStringLiteral("SELECT FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, "
                       "FLD11, FLD12 FROM TDB01 WHERE FLD14 > 0 AND FLD15 = 0 ORDER BY FLD01"));
    contactos.prepare(QStringLiteral(
        "SELECT FLD01, FLD02, FLD03, FLD04, FLD05 FROM TDB04 WHERE FLD05 = ? AND FLD07 > 0 ORDER BY FLD01"));
    vehiculos.prepare(
        QStringLiteral("SELECT FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD12, FLD14, FLD15, FLD16, "
                       "FLD17, FLD18 FROM TDB02 WHERE FLD10 > 0 AND FLD08 = ? AND FLD13 = 0 "
                       "ORDER BY FLD01"));
    clientes.exec();
    std::vector<int> ids;
    int64_t filas = 0;
    while (clientes.next()) {
        ids.push_back(clientes.value(0).toInt());
        // Column 0 is the plain id that the detail queries need; the other eleven were all written
        // enciphered.
        for (int c = 1; c < 12; ++c)
            benchmark::DoNotOptimize(cifrado->desencriptarBBDD(clientes.value(c).toString(), false));
        ++filas;
    }
    for (const int id : ids) {
        contactos.bindValue(0, id);
        contactos.exec();
        filas += leerFilas(contactos, 5, {1, 2, 3});
        vehiculos.bindValue(0, id);
        vehiculos.exec();
        // Positions 1, 2, 6 and 11 are FLD02, FLD03, FLD12 and FLD18, the four vehicle columns
        // that llenar enciphers.
        filas += leerFilas(vehiculos, 12, {1, 2, 6, 11});
    }
    return filas;
}

// 2000 * (1 + 2 + 3) = 12,000: customers and their details, counted the way leerCrudo adds them
// up.
constexpr int64_t kFilas = kClientes * (1 + kContactos + kVehiculos);

QSqlDatabase crudo()
{
    // The named connection is registered once and reused by later calls. The final database() call
    // also opens it if it is not open yet, read-only and apart from the module's own connection.
    if (!QSqlDatabase::contains(QStringLiteral("crudo"))) {
        QSqlDatabase nueva = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crudo"));
        nueva.setDatabaseName(carpeta + QStringLiteral("x2Korvex"));
        nueva.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    return QSqlDatabase::database(QStringLiteral("crudo"));
}

void BM_Crudo(benchmark::State& state)
{
    QSqlDatabase db = crudo();
    leerCrudo(db);
    for (auto _ : state)
        if (leerCrudo(db) != kFilas)
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_Crudo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    carpeta = dir.path() + QLatin1Char('/');

    cifrado = std::make_shared<TEncriptacion>(TClavesInstalacion::generar());
    establecerEncriptacion(cifrado);
    {
        // An empty file counts as a new, empty database for SQLite. The block closes it before the
        // module opens the same path.
        QFile vacio(carpeta + QStringLiteral("x2Korvex"));
        if (!vacio.open(QIODevice::WriteOnly))
            return 1;
    }
    TDataModule_BD modulo;
    TDependenciasActualizacionBDMant d;
    d.cifrado = TCifradoBD::deEncriptacion();
    d.rutaInstalacion = carpeta;
    // Passed on before the connection is made. By the time crear_ConexionBDMant returns 0 the
    // tables must be there, because llenar inserts straight away.
    modulo.setDependenciasActualizacion(d);
    if (modulo.crear_ConexionBDMant(carpeta, QStringLiteral("x2Korvex")) != 0)
        return 1;
    // The global instances point at locals of main, so they are cleared further down before those
    // locals go.
    TDataModule_BD::setInstancia(&modulo);
    TConfiguracion hub(carpeta);
    TConfiguracion::setInstancia(&hub);
    llenar(modulo);
    // Comes after llenar because the reports refer to the vehicles inserted there.
    llenarInformes(modulo);

    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();

    const double base = informe.tiempo("BM_Clientes"), raw = informe.tiempo("BM_Crudo");
    if (base > 0 && raw > 0)
        std::printf(
            "%d customers with details: listed / raw SQLite read of the same rows: %.2f (goal at most 2; "
            "raw %.1f ms, list %.1f ms)\n",
            kClientes, base / raw, raw, base);
    const double informes = informe.tiempo("BM_Informes"), informesCrudo = informe.tiempo("BM_InformesCrudo");
    if (informes > 0 && informesCrudo > 0)
        std::printf("%d stored diagnosis reports with files: listed / raw SQLite read, deciphering and file tests "
                    "of the same rows: %.2f (goal at most 2; raw %.1f ms, list %.1f ms)\n",
                    kInformes, informes / informesCrudo, informesCrudo, informes);

    // Both reads in alternating rounds, so that they meet the machine in the same state.
    {
        // The handle lives in this inner block so that it is gone when the connection is removed
        // at the end; Qt wants no copy in use at that point.
        QSqlDatabase db = crudo();
        constexpr int kRondas = 9;
        std::vector<double> tCrudo, tLista;
        // Runs the read once and returns milliseconds, from a clock in microseconds.
        auto medir = [](auto&& leer) {
            const int64_t t0 = bench::ahoraUs();
            leer();
            return double(bench::ahoraUs() - t0) / 1000.0;
        };
        for (int r = 0; r < kRondas; ++r) {
            tCrudo.push_back(medir([&] { benchmark::DoNotOptimize(leerCrudo(db)); }));
            tLista.push_back(
                medir([&] { benchmark::DoNotOptimize(TClienteDAO::searchClientes(nullptr, false)); }));
        }
        // Medians, so that a single slow round does not shift the ratio.
        const double c = bench::percentil(tCrudo, 0.5), l = bench::percentil(tLista, 0.5);
        std::printf("%d alternating rounds (medians): %.2f (raw %.1f ms, list %.1f ms)\n", kRondas, l / c, c,
                    l);
    }

    // The global pointers are cleared first, then the module's connection is closed and the cipher
    // released.
    TConfiguracion::setInstancia(nullptr);
    TDataModule_BD::setInstancia(nullptr);
    modulo.cerrar_ConexionBDMant();
    establecerEncriptacion(nullptr);
    cifrado.reset();
    // The false fetches the connection without opening it again. The temporary handle ends with
    // this statement, before removeDatabase runs.
    QSqlDatabase::database(QStringLiteral("crudo"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("crudo"));
    return 0;
}
