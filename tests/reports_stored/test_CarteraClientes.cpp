// Customer portfolio: export, backup and import between installations, the preparation of an imported
// user database, and the refusal of portfolios that cannot be imported.
#include "foundation/BDTestSupport.h"

#include "foundation/settings/CarteraClientes.h"
#include "foundation/utils/Clock.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/database/GestionDM.h"
#include "foundation/utils/InyeccionFallos.h"
#include "foundation/settings/ServiciosPersonalizados.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "reports/widgets/builder/GestionInformesGuardados.h"

#include <QDir>
#include <QSqlRecord>

#include <atomic>
#include <thread>
#include <unistd.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// Both installations use this one cipher, so encrypted columns from two databases can be compared
// as stored text without decrypting. That also relies on equal input giving equal output.
const TCifradoBD kCifrado = cifradoDePrueba();

// Produces the text form that the tables store. Inserts pass it through q() to make a literal,
// while expectations compare it directly with what filas() reads back.
QString enc(const QString& s)
{
    return kCifrado.encriptar(s);
}

// Doubles each apostrophe and adds the outer quotes, so D'Arcy becomes 'D''Arcy'. Encrypted text
// goes through it too, since nothing here rules out a quote in the cipher's output.
QString q(const QString& s)
{
    return QStringLiteral("'") + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QStringLiteral("'");
}

// Returns void because ASSERT_TRUE needs a void function. A failed open ends only this helper and
// the calling test carries on, although it is marked as failed.
void escribirFichero(const QString& ruta, const QByteArray& contenido)
{
    // The file's folder is created first, so callers can name report folders that do not exist
    // yet.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

// Rows of a table read with a connection of its own, each as "v1|v2|...", ordered by the given columns.
QStringList filas(const QString& ruta, const QString& tabla, const QString& columnas, const QString& orden)
{
    // The table name goes into the SQL as given, so callers may append a condition, as in "TDB03
    // WHERE FLD01 = 2". A failed query yields the single entry "<no table>", while a file that
    // cannot be opened yields an empty list.
    QStringList r;
    // A fresh connection name for each call keeps this reader apart from the module's own
    // connection and from other calls.
    const QString nombre = QUuid::createUuid().toString();
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        bd.setDatabaseName(ruta);
        // Read-only mode keeps a check from altering the file it inspects, and a missing file
        // makes the open fail instead of being created.
        bd.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (bd.open()) {
            QSqlQuery c(bd);
            if (c.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(columnas, tabla, orden))) {
                while (c.next()) {
                    QStringList v;
                    for (int i = 0; i < c.record().count(); ++i)
                        v << c.value(i).toString();
                    r << v.join(QLatin1Char('|'));
                }
            } else {
                r << QStringLiteral("<no table>");
            }
        }
    }
    // Qt wants no live QSqlDatabase or QSqlQuery on a connection when it is removed, which is why
    // both live in the inner block above.
    QSqlDatabase::removeDatabase(nombre);
    return r;
}

// Every table of a database with every row, for before/after comparisons.
std::string volcado(const QString& ruta)
{
    // Table names are collected over one connection, and filas() then opens its own for each
    // table. The text holds names and rows only, so two files with different bytes but the same
    // content compare equal.
    QStringList tablas;
    const QString nombre = QUuid::createUuid().toString();
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        bd.setDatabaseName(ruta);
        bd.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (bd.open())
            tablas = bd.tables();
    }
    QSqlDatabase::removeDatabase(nombre);
    // Sorted names make the text independent of the order in which the driver lists the tables.
    // Rows are ordered by their first column, through ORDER BY 1.
    tablas.sort();
    QStringList r;
    for (const QString& t : tablas) {
        r << QStringLiteral("## ") + t;
        r << filas(ruta, t, QStringLiteral("*"), QStringLiteral("1"));
    }
    return r.join(QLatin1Char('\n')).toStdString();
}

// One installation: its folder, database module and settings hub, installed as the running ones.
struct Instalacion {
    // Without a template the database starts as an empty file, and connecting must leave the
    // tables in place, because the fill helpers insert straight away. With a template, the copy is
    // made before connecting so that the module opens the prepared data.
    explicit Instalacion(const QString& plantillaBD = QString())
    {
        TDependenciasActualizacionBDMant d;
        d.cifrado = kCifrado;
        d.rutaInstalacion = path();
        // The cipher and the installation folder are handed over before the connection is made, so
        // the module already has them when it first opens the database.
        modulo.setDependenciasActualizacion(d);
        if (plantillaBD.isEmpty())
            crearFicheroVacio(bdMant());
        else
            QFile::copy(plantillaBD, bdMant());
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_EQ(modulo.crear_ConexionBDMant(path(), QStringLiteral("x2Korvex")), 0);
        hub.setDataModule(&modulo);
        hub.setVersionSoft(QStringLiteral("3.7.12"));
        activar();
    }
    // Two installations can be alive in one test. The database module and the hub are therefore
    // cleared only if they are still this object's, so destroying one does not uninstall the
    // other's. The report manager is cleared in either case.
    ~Instalacion()
    {
        korvex::TGestionInforme::setInstancia(nullptr);
        if (TDataModule_BD::instancia() == &modulo)
            TDataModule_BD::setInstancia(nullptr);
        if (TConfiguracion::instancia() == &hub)
            TConfiguracion::setInstancia(nullptr);
    }
    // The running instances are global and the last installation built or activated owns them. A
    // test that goes back to an earlier installation has to call this first.
    void activar()
    {
        TDataModule_BD::setInstancia(&modulo);
        TConfiguracion::setInstancia(&hub);
        // The reports' manager answers the portfolio's report searches.
        korvex::TGestionInforme::setInstancia(std::make_shared<informes::TGestionInformesGuardados>());
    }
    // Callers append names directly, as in path() + "Reports/x", so the folder must come with its
    // closing slash.
    QString path() const { return tmp.path(); }
    QString bdMant() const { return tmp.file(QStringLiteral("x2Korvex")); }
    // Stops at the first statement that fails and prints it. The ASSERT leaves only this method,
    // so the caller goes on with whatever was inserted.
    void sql(const QStringList& sentencias)
    {
        for (const QString& s : sentencias)
            ASSERT_TRUE(modulo.realizar_InsercionBDMant(s)) << s.toStdString();
    }
    // Counts stored rows through the module's live connection, so it also shows that the database
    // is connected. Rows marked as deleted count too, which is why the exporting installation
    // reports 3 customers and not 2.
    int32_t contar(const QString& tabla)
    {
        return modulo.realizar_ConsultaBDMant(QStringLiteral("SELECT COUNT(*) FROM ") + tabla)->asInteger(0);
    }

    // Member order matters. The folder is built first because hub takes its path, and it is
    // destroyed last, after the hub and the module that work on files inside it.
    TempFolder tmp;
    TDataModule_BD modulo;
    TConfiguracion hub{tmp.path()};
};

// The workshop data of the exporting installation: customers, vehicles, user models and groups, reports
// of the four kinds with their files, users and company data.
void llenarOrigen(Instalacion& a)
{
    const QString p = a.path();
    // Customer 3 carries FLD14 = -1 and must be gone after an import. Vehicle 2 refers to the rows
    // 1000000 of TDB11 and 10000000 of TDB12 inserted below, so the import has to keep those
    // numbers for the reference to hold. User ana must not reach the other installation.
    a.sql({
        QStringLiteral("INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04) VALUES (1, %1, %2, %3)")
            .arg(q(enc("C-1")), q(enc("Transportes O'Hara")), q(enc("B123"))),
        QStringLiteral("INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04) VALUES (2, %1, %2, %3)")
            .arg(q(enc("C-2")), q(enc("Frío Sur")), q(enc("B456"))),
        QStringLiteral("INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD14) VALUES (3, 'x', 'deleted', -1)"),
        QStringLiteral(
            "INSERT INTO TDB02 (FLD01, FLD02, FLD03, FLD06, FLD07, FLD08) VALUES (1, %1, %2, 157, 5282, 1)")
            .arg(q(enc("1234-BCD")), q(enc("Tractor"))),
        QStringLiteral("INSERT INTO TDB02 (FLD01, FLD02, FLD03, FLD06, FLD07, FLD08) VALUES (2, %1, %2, "
                       "1000000, 10000000, 2)")
            .arg(q(enc("5678-FGH")), q(enc("Own trailer"))),
        QStringLiteral("INSERT INTO TDB11 (FLD01, FLD02, FLD03) VALUES (1000000, %1, 1)")
            .arg(q(enc("RAMEK"))),
        QStringLiteral("INSERT INTO TDB12 (FLD01, FLD02, FLD03) VALUES (10000000, %1, 1000000)")
            .arg(q(enc("Trailer X"))),
        QStringLiteral("INSERT INTO TDB15 (FLD01, FLD02, FLD03) VALUES (1, %1, 409)")
            .arg(q(enc("Brake group"))),
        QStringLiteral("INSERT INTO TDB16 (FLD01, FLD02, FLD03) VALUES (1, 1, 77)"),
        QStringLiteral("INSERT INTO TDB03 (FLD01, FLD02, FLD03, FLD04) VALUES (1, %1, %2, 1)")
            .arg(q(enc("0000001")), q(enc(p + "Reports/0000001.pdf"))),
        QStringLiteral("INSERT INTO TDB05 (FLD01, FLD02, FLD03, FLD04) VALUES (1, %1, %2, 1)")
            .arg(q(enc("0000001")), q(enc(p + "Service Reports/s1.pdf"))),
        QStringLiteral("INSERT INTO TDB20 (FLD01, FLD02, FLD03, FLD04) VALUES (1, %1, %2, 2)")
            .arg(q(enc("L1")), q(enc(p + "LQT Reports/l1.pdf"))),
        QStringLiteral("INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04) VALUES (1, %1, %2, 2)")
            .arg(q(enc("0000001")), q(enc(p + "Repair Times Reports/t1.pdf"))),
        QStringLiteral("INSERT INTO TDB29 (FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (%1, %2, %3, %4, 0)")
            .arg(q(enc("Ana")), q(enc("Gil")), q(enc("ana")), q(enc("secret-of-A"))),
        QStringLiteral("UPDATE TDB19 SET FLD02 = 1 WHERE FLD01 = 1"),
    });
    // Each report row above has its file here, under the same absolute path that the row stores
    // encrypted. sheet.xlsx has no row, so it shows whether files without one are carried along as
    // well.
    escribirFichero(p + "Reports/0000001.pdf", "diagnosis report");
    escribirFichero(p + "Reports/sheet.xlsx", "sheet");
    escribirFichero(p + "Service Reports/s1.pdf", "service report");
    escribirFichero(p + "LQT Reports/l1.pdf", "end-of-line report");
    escribirFichero(p + "Repair Times Reports/t1.pdf", "repair times report");
}

// This installation's own user, company row and row-4 value, kept across an import.
void llenarDestino(Instalacion& b)
{
    // Every value differs from the exporting side's, so a check can tell which installation a row
    // came from. The apostrophe in D'Arcy tests quoting when users are written back. TDB30 is
    // emptied first so that it holds exactly one row.
    b.sql({
        QStringLiteral("INSERT INTO TDB29 (FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (%1, %2, %3, %4, 0)")
            .arg(q(enc("Luis")), q(enc("D'Arcy")), q(enc("luis")), q(enc("stored-password"))),
        QStringLiteral("UPDATE TDB19 SET FLD02 = 5 WHERE FLD01 = 4"),
        QStringLiteral("DELETE FROM TDB30"),
        QStringLiteral("INSERT INTO TDB30 (FLD02, FLD03, FLD04) VALUES (0, '', %1)").arg(q(enc("Taller B"))),
    });
}

// Gives an empty string unless exactly one BackUp_ folder exists, so callers must check for that
// and pass a parent folder used for one export only. Otherwise the result ends in a slash, ready
// for file names.
QString unicaCarpeta(const QString& padre)
{
    const QStringList d = QDir(padre).entryList({QStringLiteral("BackUp_*")}, QDir::Dirs);
    return d.size() == 1 ? padre + d.first() + QLatin1Char('/') : QString();
}

// A portfolio folder written by the exporting installation.
QString exportar(Instalacion& a, const QString& destino)
{
    // Another installation may have been made the running one since this one was built.
    a.activar();
    EXPECT_EQ(a.hub.exportarCarteraClientes(true, destino), 1);
    return unicaCarpeta(destino);
}

// Only columns that should survive an import unchanged are listed. Report paths are left out of
// these lists because the import rewrites them.
const QString kCliente = QStringLiteral("FLD01, FLD02, FLD03, FLD04");
const QString kVehiculo = QStringLiteral("FLD01, FLD02, FLD03, FLD06, FLD07, FLD08");

class CarteraClientes : public ::testing::Test {
protected:
    // The hook is global and the tests' lambdas capture local variables by reference. Clearing it
    // here covers a test that an ASSERT ends early, which would otherwise leave the next test
    // calling into dead variables.
    void TearDown() override { establecerInyeccionFallos({}); }
};

} // namespace

TEST_F(CarteraClientes, ExportThenImportIntoAFreshInstallationGivesTheSameWorkshopData)
{
    // Declared before the installation, so the exported folder outlives it.
    TempFolder exportacion;
    Instalacion a;
    llenarOrigen(a);
    // The export runs on a worker thread, which gets database connections of its own.
    int32_t exportado = 0;
    std::thread hilo([&] { exportado = a.hub.exportarCarteraClientes(true, exportacion.path()); });
    // The join must come before exportado is read, since the worker writes it through a reference.
    hilo.join();
    ASSERT_EQ(exportado, 1);
    EXPECT_EQ(a.contar("TDB01"), 3); // still connected on this thread
    const QString cartera = unicaCarpeta(exportacion.path());
    ASSERT_FALSE(cartera.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(cartera + "x2Korvex"));
    EXPECT_EQ(leerFichero(cartera + "Reports/0000001.pdf"), "diagnosis report");
    EXPECT_EQ(leerFichero(cartera + "Reports/sheet.xlsx"), "sheet");
    EXPECT_EQ(leerFichero(cartera + "Repair Times Reports/t1.pdf"), "repair times report");

    Instalacion b;
    llenarDestino(b);
    const TResultadoCartera r = b.hub.importarCartera(cartera);
    ASSERT_TRUE(r.correcto()) << r.mensaje.toStdString();
    // One for each row in TDB03, TDB05, TDB20 and TDB28. sheet.xlsx is copied too but has no row,
    // so it does not count.
    EXPECT_EQ(r.informesImportados, 4);
    EXPECT_EQ(r.informesRechazados, 0);

    // The user database keeps its own name and is connected again.
    EXPECT_EQ(b.modulo.getBDMant(), QFileInfo(b.bdMant()).canonicalFilePath());
    // x2qzv is a database name that the import also accepts in a portfolio, as the refusal test
    // below shows. It must not remain beside the user database.
    EXPECT_FALSE(QFileInfo::exists(b.path() + "x2qzv"));
    EXPECT_TRUE(QDir(b.path() + "Temp").entryList(QDir::Files).isEmpty());

    // Customers (the deleted one purged), vehicles, user models and measurement groups.
    EXPECT_EQ(filas(b.bdMant(), "TDB01", kCliente, "FLD01"),
              filas(a.bdMant(), "TDB01 WHERE FLD14 > 0", kCliente, "FLD01"));
    // The comparison above would also pass if both lists were empty, so the size is checked as
    // well: customers 1 and 2 remain.
    EXPECT_EQ(filas(b.bdMant(), "TDB01", kCliente, "FLD01").size(), 2);
    EXPECT_EQ(filas(b.bdMant(), "TDB02", kVehiculo, "FLD01"), filas(a.bdMant(), "TDB02", kVehiculo, "FLD01"));
    for (const char* t : {"TDB11", "TDB12", "TDB15", "TDB16"})
        EXPECT_EQ(filas(b.bdMant(), t, "FLD01, FLD02, FLD03", "FLD01"),
                  filas(a.bdMant(), t, "FLD01, FLD02, FLD03", "FLD01"))
            << t;

    // Only this installation's users, once each, with the password exactly as stored.
    b.activar();
    // No installation is passed here, so the running instances decide which database is asked.
    const TListaUsuariosPtr usuarios = TGestionDM::obtenerUsuarios(true);
    ASSERT_TRUE(usuarios);
    ASSERT_EQ(usuarios->size(), 1u);
    // The fields hold the stored, encrypted text, hence the comparison with enc(). A password
    // encrypted a second time on its way through the import would fail the next check.
    EXPECT_EQ(usuarios->front()->getApellidos(), enc("D'Arcy"));
    EXPECT_EQ(usuarios->front()->getPassword(), enc("stored-password"));
    EXPECT_EQ(TGestionDM::leerFila4(), 5);
    EXPECT_EQ(filas(b.bdMant(), "TDB30", "FLD04", "FLD01"), QStringList{enc("Taller B")});

    // Report rows point at their files inside this installation.
    EXPECT_EQ(filas(b.bdMant(), "TDB03", "FLD03", "FLD01"),
              QStringList{enc(b.path() + "Reports/0000001.pdf")});
    EXPECT_EQ(filas(b.bdMant(), "TDB28", "FLD03", "FLD01"),
              QStringList{enc(b.path() + "Repair Times Reports/t1.pdf")});
    EXPECT_EQ(leerFichero(b.path() + "Service Reports/s1.pdf"), "service report");
    EXPECT_EQ(leerFichero(b.path() + "LQT Reports/l1.pdf"), "end-of-line report");
    EXPECT_EQ(leerFichero(b.path() + "Reports/sheet.xlsx"), "sheet");

    // Importing the same portfolio again keeps one copy of each local user.
    ASSERT_TRUE(b.hub.importarCarteraClientes(cartera));
    EXPECT_EQ(b.contar("TDB29"), 1);
    EXPECT_EQ(b.contar("TDB01"), 2);
}

TEST_F(CarteraClientes, BackUpWritesTheDatabaseAndEveryReportFolder)
{
    Instalacion a;
    llenarOrigen(a);
    TempFolder destino;
    ASSERT_EQ(a.hub.realizarBackUpCarteraClientes(destino.path()), 1);
    const QString carpeta = unicaCarpeta(destino.path());
    ASSERT_FALSE(carpeta.isEmpty());
    // The fourteen digits are day, month, four-digit year, hour, minute and second. CarteraReglas
    // checks the order with a fixed time.
    EXPECT_TRUE(QDir(carpeta).dirName().contains(QRegularExpression("^BackUp_\\d{14}$")));
    EXPECT_TRUE(QFileInfo::exists(carpeta + "x2Korvex"));
    EXPECT_EQ(leerFichero(carpeta + "LQT Reports/l1.pdf"), "end-of-line report");
    EXPECT_EQ(leerFichero(carpeta + "Reports/sheet.xlsx"), "sheet");
    // The user database is connected again after the copy.
    EXPECT_EQ(a.contar("TDB01"), 3);
}

// A first run with a passive hook records the name of each step. The import is then repeated from
// the same starting database, failing at step 0, then at step 1, and so on, and the content is
// compared with the start each time.
TEST_F(CarteraClientes, AnImportInterruptedAtAnyStepLeavesTheUserDatabaseUnchanged)
{
    TempFolder exportacion;
    QString cartera;
    {
        Instalacion a;
        llenarOrigen(a);
        cartera = exportar(a, exportacion.path());
    }
    ASSERT_FALSE(cartera.isEmpty());
    TempFolder plantilla;
    {
        Instalacion b;
        llenarDestino(b);
        // The connection is closed before the file is copied, so the template holds everything
        // that was written.
        b.modulo.cerrar_ConexionBDMant();
        ASSERT_TRUE(QFile::copy(b.bdMant(), plantilla.file("x2Korvex")));
    }
    // One dump serves all the runs, as each starts from a copy of the template. This also requires
    // that connecting to an already prepared database changes none of its rows.
    const std::string antes = volcado(plantilla.file("x2Korvex"));

    // A full run names every step.
    QStringList pasos;
    std::mutex m;
    {
        Instalacion b(plantilla.file("x2Korvex"));
        establecerInyeccionFallos([&](const QString& paso) {
            // The lock keeps the list intact should steps be reported from more than one thread.
            // Returning false lets the step go ahead.
            std::lock_guard<std::mutex> g(m);
            pasos << paso;
            return false;
        });
        ASSERT_TRUE(b.hub.importarCartera(cartera).correcto());
        establecerInyeccionFallos({});
    }
    // Guards the loop below: if the steps were no longer reported, it would have little or nothing
    // to try and the test would prove nothing.
    ASSERT_GT(pasos.size(), 30);
    // Every step up to the one that puts the prepared copy in place; later steps only copy report files.
    const int sustitucion = pasos.indexOf("replace the user database");
    // indexOf gives -1 for an unknown name, and the loop would then not run at all. Renaming that
    // step therefore fails here.
    ASSERT_GT(sustitucion, 0);

    for (int i = 0; i <= sustitucion; ++i) {
        Instalacion b(plantilla.file("x2Korvex"));
        std::atomic<int> n{0};
        // True for exactly one call. With i = 2, calls 0 and 1 pass, the third fails, and any
        // later one passes again, so the recovery after the failure runs undisturbed.
        establecerInyeccionFallos([&](const QString&) { return n++ == i; });
        const TResultadoCartera r = b.hub.importarCartera(cartera);
        // Removed before the checks, which use the database themselves, and before n goes out of
        // scope.
        establecerInyeccionFallos({});
        EXPECT_FALSE(r.correcto()) << "step " << i << ": " << pasos[i].toStdString();
        EXPECT_FALSE(r.mensaje.isEmpty());
        // Unchanged, still connected under its own name, and usable.
        EXPECT_EQ(b.modulo.getBDMant(), QFileInfo(b.bdMant()).canonicalFilePath());
        // The connection is closed for the dump and reopened for the two checks that follow. The
        // insert comes last because it changes the database.
        b.modulo.cerrar_ConexionBDMant();
        ASSERT_EQ(volcado(b.bdMant()), antes) << "step " << i << ": " << pasos[i].toStdString();
        ASSERT_EQ(b.modulo.crear_ConexionBDMant(b.path(), "x2Korvex"), 0);
        EXPECT_EQ(b.contar("TDB29"), 1);
        EXPECT_TRUE(b.modulo.realizar_InsercionBDMant("INSERT INTO TDB01 (FLD02) VALUES ('after')"));
    }
}

TEST_F(CarteraClientes, PortfoliosThatCannotBeImportedAreRefusedAndChangeNothing)
{
    struct Caso {
        const char* nombre;
        // Receives a folder path that ends in a slash and does not exist yet, so each case has to
        // create it.
        std::function<void(const QString& carpeta)> preparar;
        TResultadoCartera::TEstado esperado;
    };
    const std::vector<Caso> casos = {
        {"no database", [](const QString& c) { QDir().mkpath(c); }, TResultadoCartera::TEstado::SinBaseDatos},
        {"not SQLite", [](const QString& c) { escribirFichero(c + "x2qzv", "Standard Jet DB, not really"); },
         TResultadoCartera::TEstado::NoEsSQLite},
        {"empty file", [](const QString& c) { escribirFichero(c + "x2qzv", ""); },
         TResultadoCartera::TEstado::BaseDatosVacia},
        {"damaged",
         [](const QString& c) {
             // The length 16 takes in the terminating zero, which makes the complete SQLite file
             // signature. The 4000 bytes after it are no valid database, so a check of the
             // signature alone would let this file through.
             QByteArray b("SQLite format 3", 16);
             b.append(QByteArray(4000, '\x5a'));
             escribirFichero(c + "x2qzv", b);
         },
         TResultadoCartera::TEstado::NoEsSQLite},
        {"no user tables",
         [](const QString& c) {
             QDir().mkpath(c);
             // A valid database with a row in it, yet without the user tables, is reported in the
             // same way as a file of zero bytes.
             sqlDirecto(c + "x2qzv", {"CREATE TABLE other (x INTEGER)", "INSERT INTO other VALUES (1)"});
         },
         TResultadoCartera::TEstado::BaseDatosVacia},
    };
    for (const Caso& caso : casos) {
        Instalacion b;
        llenarDestino(b);
        b.modulo.cerrar_ConexionBDMant();
        const std::string antes = volcado(b.bdMant());
        // Connected again because the import is to be refused while the user database is in normal
        // use.
        ASSERT_EQ(b.modulo.crear_ConexionBDMant(b.path(), "x2Korvex"), 0);
        TempFolder carpeta;
        caso.preparar(carpeta.path() + "p/");
        const TResultadoCartera r = b.hub.importarCartera(carpeta.path() + "p/");
        EXPECT_EQ(r.estado, caso.esperado) << caso.nombre << ": " << r.mensaje.toStdString();
        EXPECT_FALSE(r.mensaje.isEmpty());
        // The variant that returns a bool must refuse the same folder, so the comparison below
        // covers two refused imports in a row.
        EXPECT_FALSE(b.hub.importarCarteraClientes(carpeta.path() + "p/")) << caso.nombre;
        b.modulo.cerrar_ConexionBDMant();
        EXPECT_EQ(volcado(b.bdMant()), antes) << caso.nombre;
    }
}

// Only the last part of a stored path is kept, and the table decides the folder. Row 3 of TDB03
// turns from C:\Korvex\Reports\0000003.pdf into Reports/0000003.pdf under the importing
// installation, and row 2 of TDB05 ends up in Service Reports.
TEST_F(CarteraClientes, ReportPathsFromTheImportedDatabaseBecomeBareNamesInsideTheInstallation)
{
    TempFolder exportacion;
    QString cartera;
    {
        Instalacion a;
        llenarOrigen(a);
        a.sql({QStringLiteral("INSERT INTO TDB03 (FLD01, FLD03) VALUES (2, %1)").arg(q(enc("../../x"))),
               QStringLiteral("INSERT INTO TDB03 (FLD01, FLD03) VALUES (3, %1)")
                   .arg(q(enc("C:\\Korvex\\Reports\\0000003.pdf"))),
               QStringLiteral("INSERT INTO TDB03 (FLD01, FLD03) VALUES (4, %1)").arg(q(enc("Reports/.."))),
               QStringLiteral("INSERT INTO TDB05 (FLD01, FLD03) VALUES (2, %1)")
                   .arg(q(enc("/etc/cron.d/evil")))});
        cartera = exportar(a, exportacion.path());
    }
    // Files a hostile portfolio could aim at.
    escribirFichero(cartera + "Reports/x", "escape");
    escribirFichero(cartera + "Reports/0000003.pdf", "third");
    escribirFichero(cartera + "Service Reports/evil", "evil");

    Instalacion b;
    const TResultadoCartera r = b.hub.importarCartera(cartera);
    ASSERT_TRUE(r.correcto()) << r.mensaje.toStdString();
    EXPECT_EQ(r.informesRechazados, 2); // "../../x" and "Reports/.."
    EXPECT_FALSE(QFileInfo::exists(b.path() + "../../x"));
    // The portfolio does hold Reports/x, so its absence here shows that the refused row brought
    // nothing in.
    EXPECT_FALSE(QFileInfo::exists(b.path() + "Reports/x"));
    EXPECT_EQ(leerFichero(b.path() + "Reports/0000003.pdf"), "third");
    EXPECT_EQ(leerFichero(b.path() + "Service Reports/evil"), "evil");
    // A refused row is kept with its stored path as it was. The import as a whole still succeeds.
    EXPECT_EQ(filas(b.bdMant(), "TDB03 WHERE FLD01 = 2", "FLD03", "FLD01"), QStringList{enc("../../x")});
    EXPECT_EQ(filas(b.bdMant(), "TDB05 WHERE FLD01 = 2", "FLD03", "FLD01"),
              QStringList{enc(b.path() + "Service Reports/evil")});
}

namespace {

// The log lines of an installation's log without their date and time, blank lines dropped.
QStringList lineasLog(const QString& instalacion)
{
    // A line longer than 20 characters with a slash at index 2 is taken to start with a date and
    // loses its first 20. A stamp such as dd/MM/yyyy hh:mm:ss has 19 characters, and the space
    // after it makes 20. Other lines stay whole.
    QStringList r;
    for (const QString& l :
         QString::fromUtf8(leerFichero(instalacion + "Log Files/korvexTruck.txt")).split("\r\n", Qt::SkipEmptyParts))
        r << (l.size() > 20 && l.at(2) == u'/' ? l.mid(20) : l);
    return r;
}

// Installs the log of an installation for the life of the object.
struct LogDe {
    explicit LogDe(const QString& path) { establecerFicheroLog(std::make_shared<TFicheroLog>(path)); }
    ~LogDe() { establecerFicheroLog(nullptr); }
};

} // namespace

TEST_F(CarteraClientes, TheExportCopiesOnlyReportFilesInsideTheInstallation)
{
    TempFolder exportacion;
    TempFolder otro;
    Instalacion a;
    // Declared after the installation, so the log is uninstalled before the folder holding its
    // file is removed.
    LogDe log(a.path());
    llenarOrigen(a);
    // Stored paths naming files elsewhere on the machine: an absolute path, a relative one climbing
    // out, and a path inside the installation through a link that leads out.
    escribirFichero(otro.path() + "secret.pdf", "not the workshop's");
    // The link itself lies in Reports, so its path looks like an ordinary report. Only resolving
    // it shows that the file is elsewhere.
    ASSERT_TRUE(QFile::link(otro.path() + "secret.pdf", a.path() + "Reports/enlace.pdf"));
    a.sql({QStringLiteral("INSERT INTO TDB03 (FLD01, FLD02, FLD03, FLD04) VALUES (2, %1, %2, 1)")
               .arg(q(enc("0000002")), q(enc(otro.path() + "secret.pdf"))),
           QStringLiteral("INSERT INTO TDB03 (FLD01, FLD02, FLD03, FLD04) VALUES (3, %1, %2, 1)")
               .arg(q(enc("0000003")), q(enc(a.path() + "Reports/enlace.pdf"))),
           QStringLiteral("INSERT INTO TDB05 (FLD01, FLD02, FLD03, FLD04) VALUES (2, %1, %2, 1)")
               .arg(q(enc("0000002")), q(enc(QDir(a.path()).relativeFilePath(otro.path() + "secret.pdf"))))});
    const QString cartera = exportar(a, exportacion.path());
    ASSERT_FALSE(cartera.isEmpty());
    EXPECT_EQ(leerFichero(cartera + "Reports/0000001.pdf"), "diagnosis report");
    // These are the names the files would have had if the export had copied them under their last
    // path part.
    EXPECT_FALSE(QFileInfo::exists(cartera + "Reports/secret.pdf"));
    EXPECT_FALSE(QFileInfo::exists(cartera + "Reports/enlace.pdf"));
    EXPECT_FALSE(QFileInfo::exists(cartera + "Service Reports/secret.pdf"));
    // The report lists leave them out as reports without file, each said once without its path.
    const QStringList lineas = lineasLog(a.path());
    for (const char* fila : {"report 2 of TDB03", "report 3 of TDB03", "report 2 of TDB05"})
        EXPECT_EQ(lineas.count(QStringLiteral("ATTENTION --> Stored reports: the file path of %1 lies outside the "
                                              "report folders; the report counts as without file")
                                   .arg(QLatin1String(fila))),
                  1)
            << lineas.join('\n').toStdString();
    // No line may show where the outside file lies. The messages identify a report by its row
    // number and table instead.
    for (const QString& l : lineas)
        EXPECT_FALSE(l.contains(otro.path())) << l.toStdString();
}

TEST_F(CarteraClientes, AReportMissingFromThePortfolioNamesThisInstallationsFolder)
{
    TempFolder exportacion;
    QString cartera;
    QString origen;
    {
        Instalacion a;
        llenarOrigen(a);
        // Kept because the exporting installation, and its folder, are gone by the time the paths
        // are compared.
        origen = a.path();
        cartera = exportar(a, exportacion.path());
    }
    ASSERT_TRUE(QFile::remove(cartera + "Service Reports/s1.pdf"));
    Instalacion b;
    LogDe log(b.path());
    const TResultadoCartera r = b.hub.importarCartera(cartera);
    ASSERT_TRUE(r.correcto()) << r.mensaje.toStdString();
    // Four report rows less the one whose file was removed. A missing file lowers the count but
    // does not fail the import.
    EXPECT_EQ(r.informesImportados, 3);
    // Before, the row kept the exporting installation's path.
    EXPECT_EQ(filas(b.bdMant(), "TDB05 WHERE FLD01 = 1", "FLD03", "FLD01"),
              QStringList{enc(b.path() + "Service Reports/s1.pdf")});
    // If both installations had the same folder, the path check above would pass without any
    // rewriting.
    EXPECT_NE(origen, b.path());
    EXPECT_FALSE(QFileInfo::exists(b.path() + "Service Reports/s1.pdf"));
    EXPECT_TRUE(lineasLog(b.path())
                    .contains("ATTENTION --> Portfolio import: the report file s1.pdf is not in the portfolio; its "
                              "path now names " +
                              b.path() + "Service Reports/s1.pdf"))
        << lineasLog(b.path()).join('\n').toStdString();
}

TEST(CarteraReglas, BareFileNamesFolderNamesAndVersionStamps)
{
    struct Caso {
        const char* ruta;
        const char* nombre;
    };
    // Both slash kinds and a drive prefix separate parts. An empty result means refused: a ".."
    // part anywhere is enough, so a\..\b gives nothing even though its last part is b, and so do a
    // closing slash or a line break in the name.
    for (const Caso& c :
         {Caso{"C:\\Korvex\\Reports\\0000001.pdf", "0000001.pdf"}, Caso{"/srv/a/b.pdf", "b.pdf"},
          Caso{"b.pdf", "b.pdf"}, Caso{"C:b.pdf", "b.pdf"}, Caso{"../../x", ""}, Caso{"a\\..\\b", ""},
          Caso{"Reports/", ""}, Caso{"..", ""}, Caso{".", ""}, Caso{"", ""}, Caso{"a/b\nc", ""}})
        EXPECT_EQ(TCarteraClientes::nombreArchivoSeguro(QString::fromUtf8(c.ruta)),
                  QString::fromUtf8(c.nombre))
            << c.ruta;

    // With the clock fixed at 9 March 2026, 17:05:41, the parts 09, 03, 2026, 17, 05 and 41 follow
    // BackUp_ in that order.
    Clock::install(std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 3, 9), QTime(17, 5, 41))));
    EXPECT_EQ(TCarteraClientes::nombreCarpetaBackUp(), "BackUp_09032026170541");
    Clock::install(nullptr);
    // Only the first two parts of the version are kept, so 3.7.12 and 3.7 give the same stamp.
    EXPECT_EQ(TCarteraClientes::selloVersion("3.7.12"), "3.7");
    EXPECT_EQ(TCarteraClientes::selloVersion("3.7"), "3.7");
}

namespace {

// Stands in for the user-data manager: counts the imports it is asked for.
struct ServiciosDePrueba : TServiciosPersonalizadosBD {
    int modelos = 0;
    int grupos = 0;
    // The counter is raised before the comparison, so the answer is true on each call and the hub
    // sees a successful import.
    bool importarModelosPersonales() override { return ++modelos > 0; }
    bool importarGruposMedidasPersonales() override { return ++grupos > 0; }
};

} // namespace

TEST_F(CarteraClientes, ExportedDatabaseCarriesTheVersionStampThatTheModelImportChecks)
{
    Instalacion a;
    llenarOrigen(a);
    TempFolder destino;
    ASSERT_EQ(a.hub.exportarBDMantKorvex(destino.path(), "export.db", "x2Korvex"), 1);
    EXPECT_EQ(a.contar("TDB01"), 3); // connected again
    // The third argument names the source inside the installation. One that does not exist gives
    // -1.
    EXPECT_EQ(a.hub.exportarBDMantKorvex(destino.path(), "other.db", "missing"), -1);

    auto servicios = std::make_shared<ServiciosDePrueba>();
    registrarServiciosPersonalizados(servicios);
    // The model imports take a working folder and the name of the database in it, so Temp is given
    // a copy of the user database.
    QDir().mkpath(a.path() + "Temp");
    QFile::copy(a.bdMant(), a.path() + "Temp/x2Korvex");
    EXPECT_EQ(a.hub.importarModelosPersonalizados(destino.file("export.db"), a.path() + "Temp", "x2Korvex"),
              1);
    EXPECT_EQ(
        a.hub.importarGruposMedidasPersonalizados(destino.file("export.db"), a.path() + "Temp", "x2Korvex"),
        1);
    EXPECT_EQ(servicios->modelos, 1);
    EXPECT_EQ(servicios->grupos, 1);

    // The export was stamped under 3.7.12, that is 3.7, so a program at 3.8 refuses it with -2.
    a.hub.setVersionSoft("3.8.0");
    EXPECT_EQ(a.hub.importarModelosPersonalizados(destino.file("export.db"), a.path() + "Temp", "x2Korvex"),
              -2);
    // Back to a version whose stamp is again 3.7, so the -2 that follows comes from the missing
    // stamp and not from a different one.
    a.hub.setVersionSoft("3.7.99");
    EXPECT_EQ(a.hub.importarModelosPersonalizados(a.bdMant(), a.path() + "Temp", "x2Korvex"), -2); // no stamp
    EXPECT_EQ(a.hub.importarModelosPersonalizados(destino.file("none.db"), a.path() + "Temp", "x2Korvex"), 0);
    escribirFichero(destino.file("text.db"), "plain text, not a database");
    // -3 marks a file that exists but is not a usable database, as opposed to 0 for a file that is
    // not there.
    EXPECT_EQ(a.hub.importarModelosPersonalizados(destino.file("text.db"), a.path() + "Temp", "x2Korvex"),
              -3);
    // Still the one call from the successful import: the refusals above never got as far as the
    // user-data manager.
    EXPECT_EQ(servicios->modelos, 1);
    // The chosen file is only read: importing the user's own database leaves it byte for byte, and an
    // export whose tables are not those the merge reads is refused as not valid.
    {
        QFile f(a.bdMant());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        EXPECT_EQ(a.hub.importarModelosPersonalizados(a.bdMant(), a.path() + "Temp", "x2Korvex"), -2);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes);
        // No working copy of the chosen file may stay in Temp after a refusal.
        EXPECT_FALSE(QFileInfo::exists(a.path() + "Temp/import_source"));
    }
    {
        // The copy keeps the version stamp, so the refusal below can only come from the dropped
        // table.
        QFile::copy(destino.file("export.db"), destino.file("cut.db"));
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "cut");
        db.setDatabaseName(destino.file("cut.db"));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("DROP TABLE TDB13");
        db.close();
        // db still refers to the connection, so it is reset before the connection is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("cut");
        EXPECT_EQ(a.hub.importarModelosPersonalizados(destino.file("cut.db"), a.path() + "Temp", "x2Korvex"), -3);
        // The same file passes here, because the group import does not need TDB13.
        EXPECT_EQ(a.hub.importarGruposMedidasPersonalizados(destino.file("cut.db"), a.path() + "Temp", "x2Korvex"),
                  1);
    }
    registrarServiciosPersonalizados(nullptr);

    // Root can write regardless of folder permissions, so the failure could not be provoked and
    // the check is skipped.
    if (::geteuid() != 0) {
        TempFolder cerrada;
        QFile::setPermissions(cerrada.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // The source exists but the destination cannot be written, which gives -2 and not the -1
        // of a missing source.
        EXPECT_EQ(a.hub.exportarBDMantKorvex(cerrada.path(), "export.db", "x2Korvex"), -2);
        // Write permission is given back so that the temporary folder can be cleaned up.
        QFile::setPermissions(cerrada.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}
