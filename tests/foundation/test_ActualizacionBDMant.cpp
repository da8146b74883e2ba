/*
 * Exercises the upgrade of the user database's schema that runs inside the connect, and checks the
 * tables, rows and files it leaves. A test usually prepares a file, connects with
 * crear_ConexionBDMant and reads the outcome back through the module; sqlDirecto makes changes
 * from outside, and sentenciaCrear with a column count builds an older layout. A test that reads
 * the file as bytes, or changes it after the module has used it, first closes the module's
 * connection. The report export is also called directly, and the last test reaches the upgrade
 * through the whole start-up of an installation instead of the fixture.
 */
#include "BDTestSupport.h"

#include "foundation/database/ActualizacionBDMant.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/settings/InicioConfiguracion.h"

#include "common/InstalacionPrueba.h"

#include <QDir>
#include <QUuid>

#include <map>

using namespace korvex;
using namespace korvex::test;

namespace {

// Column counts of the final layout of every user table.
const std::map<QString, int> kColumnas = {
    {"TDB00", 2},  {"TDB01", 15}, {"TDB02", 18}, {"TDB03", 14}, {"TDB04", 9},  {"TDB05", 12}, {"TDB06", 6},
    {"TDB07", 4},  {"TDB08", 7},  {"TDB09", 9},  {"TDB10", 3},  {"TDB11", 6},  {"TDB12", 7},  {"TDB13", 10},
    {"TDB14", 7},  {"TDB15", 5},  {"TDB16", 6},  {"TDB17", 5},  {"TDB18", 11}, {"TDB19", 4},  {"TDB20", 14},
    {"TDB21", 5},  {"TDB22", 2},  {"TDB23", 8},  {"TDB24", 11}, {"TDB25", 5},  {"TDB26", 5},  {"TDB27", 6},
    {"TDB28", 11}, {"TDB29", 9},  {"TDB30", 16}, {"TDB35", 2}};

// name|type|default of every column, as SQLite reports the table.
QStringList columnas(TDataModule_BD& m, const QString& tabla)
{
    QStringList r;
    TConsultaBDPtr q = m.realizar_ConsultaBDMant(QString("PRAGMA table_info(%1)").arg(tabla));
    for (; !q->eof(); q->next())
        r << q->asString(1) + "|" + q->asString(2) + "|" + q->asString(4);
    return r;
}

// Reads the first two fields of each row as integers. Rows come in the order of the query, so a
// caller that compares with a fixed list needs an ORDER BY.
QList<QPair<int, int>> filas(TDataModule_BD& m, const QString& sql)
{
    QList<QPair<int, int>> r;
    for (TConsultaBDPtr q = m.realizar_ConsultaBDMant(sql); !q->eof(); q->next())
        r << qMakePair(q->asInteger(0), q->asInteger(1));
    return r;
}

using ActualizacionBDMant = BDFixture;

} // namespace

// Covers the path from an empty file to the final layout: column counts, declared types, defaults,
// seed rows and the company row.
TEST_F(ActualizacionBDMant, FreshDatabaseGetsEveryTableColumnAndSeed)
{
    // The company data must be set before conectarNueva, because the fixture's callback hands out
    // this member when the schema code asks for it during the connect.
    datosEmpresa = std::make_shared<TDatosEmpresa>("Talleres O'Neil", "0034 976", "", "", "C/ Mayor 1", "",
                                                   "", "", "B0012");
    datosEmpresa->setMoneda("EUR");
    datosEmpresa->setTasa(45.5);
    datosEmpresa->setImpuestos(21.0);
    conectarNueva();
    const TCifradoBD cifrado = cifradoDePrueba();

    for (const auto& [tabla, n] : kColumnas) {
        EXPECT_TRUE(modulo.existeTablaBDMant(tabla)) << tabla.toStdString();
        EXPECT_EQ(modulo.obtenerNumColumnasTablaBDMant(tabla), n) << tabla.toStdString();
        for (const QString& c : columnas(modulo, tabla)) {
            const QString tipo = c.section('|', 1, 1);
            EXPECT_TRUE(tipo == "INTEGER" || tipo == "TEXT" || tipo == "BLOB" || tipo == "REAL")
                << tabla.toStdString() << " " << c.toStdString();
        }
    }
    // mid(8) skips the first eight columns, so the comparison starts at FLD09 and covers the
    // remaining ten of the 18. It pins order, type and default together, which the count check
    // above cannot do.
    EXPECT_EQ(columnas(modulo, "TDB02").mid(8),
              QStringList({"FLD09|INTEGER|0", "FLD10|INTEGER|1", "FLD11|INTEGER|0", "FLD12|TEXT|",
                           "FLD13|INTEGER|0", "FLD14|INTEGER|0", "FLD15|INTEGER|0", "FLD16|INTEGER|0",
                           "FLD17|INTEGER|-1", "FLD18|TEXT|"}));
    EXPECT_EQ(columnas(modulo, "TDB30").mid(12),
              QStringList({"FLD13|BLOB|", "FLD14|REAL|", "FLD15|TEXT|", "FLD16|REAL|"}));

    EXPECT_EQ(filas(modulo, "SELECT FLD01, FLD02 FROM TDB00 ORDER BY FLD01"),
              (QList<QPair<int, int>>{{1, 999999}, {2, 9999999}, {3, 0}}));
    // The ids have a gap: there is no row 2 in a new TDB19.
    EXPECT_EQ(filas(modulo, "SELECT FLD01, FLD02 FROM TDB19 ORDER BY FLD01"),
              (QList<QPair<int, int>>{{1, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));

    // Automatic ids and defaults of the workshop tables.
    ASSERT_TRUE(modulo.realizar_InsercionBDMant("INSERT INTO TDB02 (FLD02, FLD08) VALUES (?, ?)", {"Z1", 1}));
    // Neither insert gives FLD01 or FLD17, so the ids 1 and 2 come from the database and -1 from
    // the column default.
    ASSERT_TRUE(modulo.realizar_InsercionBDMant("INSERT INTO TDB02 (FLD02, FLD08) VALUES (?, ?)", {"Z2", 1}));
    EXPECT_EQ(filas(modulo, "SELECT FLD01, FLD17 FROM TDB02 ORDER BY FLD01"),
              (QList<QPair<int, int>>{{1, -1}, {2, -1}}));

    // The company row: texts enciphered, numbers as given, no logo.
    TConsultaBDPtr q = modulo.realizar_ConsultaBDMant(
        "SELECT FLD02, FLD03, FLD04, FLD05, FLD06, FLD08, FLD12, FLD13, FLD14, FLD15, FLD16 FROM TDB30");
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->asInteger(0), 0);
    EXPECT_EQ(q->asString(1), "");
    EXPECT_EQ(q->asString(2), cifrado.encriptar("Talleres O'Neil"));
    EXPECT_EQ(q->asString(3), cifrado.encriptar("0034 976"));
    EXPECT_EQ(q->asString(4), cifrado.encriptar(""));
    EXPECT_EQ(q->asString(5), cifrado.encriptar("C/ Mayor 1"));
    EXPECT_EQ(q->asString(6), cifrado.encriptar("B0012"));
    EXPECT_TRUE(q->esNulo(7));
    EXPECT_DOUBLE_EQ(q->asFloat(8), 45.5);
    EXPECT_EQ(q->asString(9), cifrado.encriptar("EUR"));
    EXPECT_DOUBLE_EQ(q->asFloat(10), 21.0);
}

// Guards idempotence: the upgrade runs on each connect, so on a finished file it must find nothing
// to do.
TEST_F(ActualizacionBDMant, SecondRunOnAnUpgradedFileChangesNothing)
{
    conectarNueva();
    modulo.cerrar_ConexionBDMant();
    // Comparing the raw bytes is stricter than comparing rows, since it also shows a table that
    // was rebuilt with the same content. The connection is closed first so that the file is
    // complete when it is read.
    const QByteArray antes = leerFichero(rutaBD());
    ASSERT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex"), 0);
    modulo.cerrar_ConexionBDMant();
    EXPECT_EQ(leerFichero(rutaBD()), antes);
}

TEST_F(ActualizacionBDMant, AnUpgradeThatCannotBeginItsTransactionLeavesTheFileForTheNextConnect)
{
    conectarNueva();
    modulo.cerrar_ConexionBDMant();
    // Dropping a table gives the upgrade something to do; on a complete schema, an upgrade that
    // was skipped and one that ran would look the same.
    sqlDirecto(rutaBD(), {"DROP TABLE TDB22"});
    const QByteArray antes = leerFichero(rutaBD());

    // Another connection holds the file's write lock: the upgrade cannot begin its transaction and does
    // nothing statement by statement either; the connect goes on and says why the schema is not upgraded.
    const QString otra = QUuid::createUuid().toString();
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), otra);
        bd.setDatabaseName(rutaBD());
        ASSERT_TRUE(bd.open());
        QSqlQuery q(bd);
        // BEGIN IMMEDIATE takes the write lock at once without changing anything. Other
        // connections can still read, so the module can connect and query while its own write
        // transaction is refused.
        ASSERT_TRUE(q.exec("BEGIN IMMEDIATE")) << q.lastError().text().toStdString();
        // A short wait, because the lock is held throughout the connect and waiting longer could
        // not succeed.
        modulo.setEsperaOcupadoSQLite(50);
        // The message handler must be a plain function pointer, so the lambda cannot capture and
        // reaches the list only because it is static. A static list outlives one run of the test,
        // hence the clear().
        static QStringList avisos;
        avisos.clear();
        const QtMessageHandler anterior = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext& c, const QString& m) {
                if (QLatin1String(c.category) == QLatin1String("korvex.bd"))
                    avisos << m;
            });
        const int8_t r = modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex");
        // The previous handler goes back before the expectations, so their own output is not
        // collected and a failure cannot leave this handler installed.
        qInstallMessageHandler(anterior);
        EXPECT_EQ(r, 0);
        // The list must hold exactly one matching message: a repeated warning would fail as well
        // as a missing one.
        EXPECT_EQ(avisos.filter("schema upgrade"),
                  QStringList{"user database: the schema upgrade cannot begin its transaction; not upgraded now, "
                              "it runs again on the next connect"})
            << avisos.join("\n").toStdString();
        EXPECT_FALSE(modulo.existeTablaBDMant("TDB22"));
        modulo.cerrar_ConexionBDMant();
        EXPECT_EQ(leerFichero(rutaBD()), antes);
        ASSERT_TRUE(q.exec("ROLLBACK"));
    }
    // removeDatabase comes after the block because the connection and its query must be destroyed
    // first; Qt warns when a connection is removed while still in use.
    QSqlDatabase::removeDatabase(otra);

    // Once the file is free, the next connect upgrades it.
    ASSERT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex"), 0);
    EXPECT_EQ(columnas(modulo, "TDB22").size(), kColumnas.at("TDB22"));
}

// Tries each starting column count that a table lists in inicios, one table at a time, and expects
// the same columns as in a fresh database.
TEST_F(ActualizacionBDMant, EarlierLayoutsAreBroughtToTheSameEndState)
{
    // The final layout as a fresh database has it.
    conectarNueva();
    std::map<QString, QStringList> final;
    for (const auto& t : TActualizacionBDMant::tablas())
        final[t.nombre] = columnas(modulo, t.nombre);
    modulo.cerrar_ConexionBDMant();
    // Each case starts again from this image, so what one case did to the file cannot influence
    // the next.
    const QByteArray fresca = leerFichero(rutaBD());

    for (const auto& t : TActualizacionBDMant::tablas()) {
        for (int n : t.inicios) {
            SCOPED_TRACE(QString("%1 from %2 columns").arg(t.nombre).arg(n).toStdString());
            {
                // WriteOnly truncates the old file, and the end of the block flushes and closes
                // the new one before sqlDirecto opens it.
                QFile f(rutaBD());
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(fresca);
            }
            // The table is recreated with only its first n columns and one row, whose id 5 is also
            // one of TDB19's seed ids. There the upgrade adds 3, 4 and 6 but not a second 5, which
            // gives the four rows expected below.
            sqlDirecto(rutaBD(),
                       {QString("DROP TABLE %1").arg(t.nombre), TActualizacionBDMant::sentenciaCrear(t, n),
                        QString("INSERT INTO %1 (FLD01) VALUES (5)").arg(t.nombre)});
            ASSERT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex"), 0);
            EXPECT_EQ(columnas(modulo, t.nombre), final[t.nombre]);
            // The row that was there reads the defaults of the added columns.
            TConsultaBDPtr q = modulo.realizar_ConsultaBDMant(QString("SELECT * FROM %1").arg(t.nombre));
            // TDB19 also gets its configuration rows 3, 4 and 6 (row 1 only comes with a new table).
            ASSERT_EQ(q->recordCount(), t.nombre == QString("TDB19") ? 4 : 1);
            // Columns count from zero, so index n is the first one added: from 6 columns, the
            // check starts at index 6, the seventh column. A null defecto means that the column
            // has no default and the old row must read NULL.
            for (size_t i = static_cast<size_t>(n); i < t.columnas.size(); ++i) {
                if (t.columnas[i].defecto)
                    EXPECT_EQ(q->asString(static_cast<int>(i)), t.columnas[i].defecto)
                        << t.columnas[i].nombre;
                else
                    EXPECT_TRUE(q->esNulo(static_cast<int>(i))) << t.columnas[i].nombre;
            }
            modulo.cerrar_ConexionBDMant();
        }
    }
}

// The upgrade acts on the listed starting counts only. TDB02 with 17 of its 18 columns, for
// example, stays at 17 and does not receive the last one, and the connect still answers 0.
TEST_F(ActualizacionBDMant, CountsOutsideTheListedOnesAreLeftAsTheyAre)
{
    conectarNueva();
    modulo.cerrar_ConexionBDMant();
    const struct {
        const char* tabla;
        int n;
    } casos[] = {{"TDB01", 13}, {"TDB02", 9}, {"TDB02", 14}, {"TDB02", 15}, {"TDB02", 17}, {"TDB03", 6}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("%1 with %2 columns").arg(c.tabla).arg(c.n).toStdString());
        const TTablaBDMant* t = TActualizacionBDMant::tabla(c.tabla);
        ASSERT_NE(t, nullptr);
        sqlDirecto(rutaBD(),
                   {QString("DROP TABLE %1").arg(c.tabla), TActualizacionBDMant::sentenciaCrear(*t, c.n)});
        ASSERT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex"), 0);
        EXPECT_EQ(modulo.obtenerNumColumnasTablaBDMant(c.tabla), c.n);
        modulo.cerrar_ConexionBDMant();
        // Without a count, sentenciaCrear gives the full layout. Restoring it means that the next
        // case has just one table with an unusual count.
        sqlDirecto(rutaBD(),
                   {QString("DROP TABLE %1").arg(c.tabla), TActualizacionBDMant::sentenciaCrear(*t)});
    }
}

TEST_F(ActualizacionBDMant, SeedsAreCompletedWithoutDuplicates)
{
    // SQLite creates the file when this connection opens it, so no empty file is needed first.
    // Both tables lack some seed ids, and the ids present hold values other than the seeds'.
    sqlDirecto(rutaBD(), {"CREATE TABLE TDB00 (FLD01 INTEGER PRIMARY KEY, FLD02 INTEGER)",
                          "INSERT INTO TDB00 VALUES (1, 1000004)", "INSERT INTO TDB00 VALUES (2, 10000002)",
                          "CREATE TABLE TDB19 (FLD01 INTEGER PRIMARY KEY, FLD02 INTEGER)",
                          "INSERT INTO TDB19 VALUES (1, -1)", "INSERT INTO TDB19 VALUES (4, 7)"});
    ASSERT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex"), 0);
    // Only the missing ids are inserted: 1 keeps 1000004 instead of going back to 999999, and just
    // row 3 is new.
    EXPECT_EQ(filas(modulo, "SELECT FLD01, FLD02 FROM TDB00 ORDER BY FLD01"),
              (QList<QPair<int, int>>{{1, 1000004}, {2, 10000002}, {3, 0}}));
    EXPECT_EQ(filas(modulo, "SELECT FLD01, FLD02 FROM TDB19 ORDER BY FLD01"),
              (QList<QPair<int, int>>{{1, -1}, {3, 0}, {4, 7}, {5, 0}, {6, 0}}));
    EXPECT_EQ(modulo.obtenerNumColumnasTablaBDMant("TDB19"), 4);
    // A second connect must find every id present and leave the counts at 3 and 5.
    ASSERT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex"), 0);
    EXPECT_EQ(modulo.obtenerNumFilasTablaBDMant("TDB00"), 3);
    EXPECT_EQ(modulo.obtenerNumFilasTablaBDMant("TDB19"), 5);
}

TEST_F(ActualizacionBDMant, CompanyRowTakesTheLogoFileOrIsEmptyWithoutCompanyData)
{
    // Steps of 7 modulo 256 run through all byte values, starting with zero, so a logo handled as
    // text somewhere on the way would be cut short or altered.
    QByteArray logo;
    for (int i = 0; i < 1000; ++i)
        logo.append(static_cast<char>((i * 7) % 256));
    ASSERT_TRUE(QDir().mkpath(tmp.file("Backups")));
    {
        QFile f(tmp.file("Backups/lg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(logo);
    }
    datosEmpresa = std::make_shared<TDatosEmpresa>("N", "T", "", "", "D", "", "", "", "C");
    // The name set here differs from that of the file written above, Backups/lg, yet the row must
    // receive the bytes of lg.
    datosEmpresa->setNombreLogo(" logo.bmp ");
    conectarNueva();
    TConsultaBDPtr q = modulo.realizar_ConsultaBDMant("SELECT FLD13 FROM TDB30");
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->asBlob(0), logo);
    modulo.cerrar_ConexionBDMant();

    // No company data in the settings file: an empty row, enciphered empty texts, no logo.
    QFile::remove(rutaBD());
    // The callback reads the member at the time of the call, so clearing it is enough and the
    // dependencies need not be set again.
    datosEmpresa.reset();
    conectarNueva();
    const QString e = cifradoDePrueba().encriptar("");
    q = modulo.realizar_ConsultaBDMant("SELECT FLD04, FLD12, FLD13, FLD14, FLD15, FLD16 FROM TDB30");
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->asString(0), e);
    EXPECT_EQ(q->asString(1), e);
    // The missing logo stays NULL, while the missing texts are stored as the enciphered empty
    // text.
    EXPECT_TRUE(q->esNulo(2));
    EXPECT_EQ(q->asFloat(3), 0.0);
    EXPECT_EQ(q->asString(4), e);
}

TEST_F(ActualizacionBDMant, EndOfLineReportsLeaveTheTableOnlyOnceWritten)
{
    conectarNueva();
    const TCifradoBD c = cifradoDePrueba();
    // The length is given because the constructor would otherwise stop at the first zero byte,
    // after "<xml>". The 15 bytes are 5 + 3 + 6 characters and the literal's closing zero.
    const QByteArray contenido("<xml>\0\x01\xff</xml>", 15);
    // Rows 1 and 2 are exported under the last part of their path, so the "..\\" steps of row 2 do
    // not lead out of the folder. Row 3 is held back by its state of -1, row 4 by having no
    // content, and row 5 because its last part is "..", which is no file name.
    const struct {
        int id;
        const char* ruta;
        int estado;
        bool conContenido;
    } filasLQT[] = {{1, "C:\\Korvex\\LQT Reports\\A1.xml", 1, true},
                    {2, "..\\..\\etc\\B2.xml", 1, true},
                    {3, "D:\\gone\\C3.xml", -1, true},
                    {4, "E:\\x\\D4.xml", 1, false},
                    {5, "F:\\y\\..", 1, true}};
    for (const auto& f : filasLQT)
        ASSERT_TRUE(modulo.realizar_InsercionBDMant(
            "INSERT INTO TDB20 (FLD01, FLD03, FLD05, FLD09) VALUES (?, ?, ?, ?)",
            {f.id, c.encriptar(f.ruta), f.conContenido ? QVariant(contenido) : QVariant(), f.estado}));
    TActualizacionBDMant(modulo).exportarArchivosLQT();

    const QString carpeta = tmp.file("LQT Reports/");
    EXPECT_EQ(leerFichero(carpeta + "A1.xml"), contenido);
    EXPECT_EQ(leerFichero(carpeta + "B2.xml"), contenido);
    EXPECT_FALSE(QFile::exists(carpeta + "C3.xml")) << "deleted reports stay where they are";
    // Exactly two files: rows 4 and 5 must not leave an empty or oddly named one behind.
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 2);
    TConsultaBDPtr q = modulo.realizar_ConsultaBDMant("SELECT FLD01, FLD03 FROM TDB20 ORDER BY FLD01");
    QStringList rutas;
    for (; !q->eof(); q->next())
        rutas << c.desencriptar(q->asString(1));
    // Only the rows whose file was written point to the new place; the other three keep their old
    // path unchanged.
    EXPECT_EQ(rutas, QStringList({carpeta + "A1.xml", carpeta + "B2.xml", "D:\\gone\\C3.xml", "E:\\x\\D4.xml",
                                  "F:\\y\\.."}));
}

TEST_F(ActualizacionBDMant, ShortEndOfLineTableTriggersTheReportMove)
{
    conectarNueva();
    modulo.cerrar_ConexionBDMant();
    sqlDirecto(rutaBD(), {"DROP TABLE TDB20",
                          TActualizacionBDMant::sentenciaCrear(*TActualizacionBDMant::tabla("TDB20"), 6)});
    int llamadas = 0;
    // The getter's result is edited and set again, so the cipher and paths from SetUp stay in
    // force and only the export is replaced by a counter.
    TDependenciasActualizacionBDMant d = modulo.getDependenciasActualizacion();
    d.exportarArchivos = [&] { ++llamadas; };
    modulo.setDependenciasActualizacion(d);
    ASSERT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex"), 0);
    EXPECT_EQ(llamadas, 1);
    EXPECT_EQ(modulo.obtenerNumColumnasTablaBDMant("TDB20"), 14);
    ASSERT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex"), 0);
    // The first connect widened the table to 14 columns, so the condition for the export is gone
    // and the count stays at 1.
    EXPECT_EQ(llamadas, 1);
}

// A demo installation whose user database still has an old end-of-line report table: the start-up's
// upgrade writes each stored report to "LQT Reports/" and points its row at the file.
TEST(ActualizacionBDMantDemo, TheStartMovesOldEndOfLineReportsIntoTheirFolder)
{
    for (const int columnas : {5, 6}) {
        test::InstalacionPrueba inst;
        // The cipher is created from the installation's own folder, so that the start-up can
        // decipher the rows written here.
        const TEncriptacionPtr c = TEncriptacion::crear(inst.path());
        const QByteArray a1("<report id=\"A1\">pressure test</report>");
        const QByteArray b2("<report id=\"B2\">ñ</report>");
        QStringList sql = {QStringLiteral("DROP TABLE TDB20"),
                           TActualizacionBDMant::sentenciaCrear(*TActualizacionBDMant::tabla("TDB20"), columnas)};
        // The five fields used exist in both old layouts. The three texts go into one arg() call,
        // which replaces them in a single pass, so a "%" followed by a digit inside one text is
        // not taken for a placeholder.
        auto fila = [&](int id, const char* ruta, const QByteArray& contenido) {
            return QStringLiteral("INSERT INTO TDB20 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES (%1, '%2', '%3', -1, "
                                  "'%4')")
                .arg(id)
                .arg(c->encriptarBBDD(QString::number(id)), c->encriptarBBDD(QString::fromUtf8(ruta)),
                     QString::fromUtf8(contenido));
        };
        // The second path has a colon just before the file name, so the name must be cut there
        // too, giving B2.xml. Its content has a non-ASCII letter, which must reach the file as the
        // same UTF-8 bytes.
        sql << fila(1, "C:\\Companion\\Reports\\A1.xml", a1) << fila(2, "D:\\LQT:B2.xml", b2);
        sqlDirecto(inst.file("x2Korvex"), sql);

        TInicioConfiguracion inicio;
        inicio.setTrazaSesion(false);
        // Success is 1 here, unlike the 0 of crear_ConexionBDMant.
        ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
        TDataModule_BD& bd = *inicio.dataModule();
        EXPECT_EQ(bd.obtenerNumColumnasTablaBDMant("TDB20"), 14);
        const QString carpeta = inst.path() + "LQT Reports/";
        EXPECT_EQ(leerFichero(carpeta + "A1.xml"), a1) << columnas;
        EXPECT_EQ(leerFichero(carpeta + "B2.xml"), b2) << columnas;
        const TConsultaBDPtr q = bd.realizar_ConsultaBDMant("SELECT FLD03 FROM TDB20 ORDER BY FLD01");
        QStringList rutas;
        // The false leaves out the term replacement, so the paths are compared just as they were
        // stored.
        for (; !q->eof(); q->next())
            rutas << c->desencriptarBBDD(q->asString(0), false);
        EXPECT_EQ(rutas, QStringList({carpeta + "A1.xml", carpeta + "B2.xml"})) << columnas;
    }
}
