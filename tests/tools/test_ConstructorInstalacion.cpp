/*
 * Runs the installation builder on the source tree's data folder and reads the result back from
 * disk. The fixture builds one installation for its whole suite, and its tests then open the
 * databases, the settings file, the port table and the design template in that one folder, so a
 * test that changed a file there would affect the others. Texts are deciphered with a cipher
 * created from the installation folder itself, which also shows that its keys fit its data. The
 * plain tests need no built installation: they cover the statement splitter, the schema reader and
 * the cases in which the builder must throw.
 */
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "foundation/types/EKorvex.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/template/gXML.h"
#include "platform/maker/cipher/vqdes20.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

using namespace korvex;
using namespace korvex::mkinstall;

namespace {

QString datos()
{
    return test::sourceDir() + "/data";
}

// Every (table, column) of a SQLite file whose declared type is TEXT, with its values.
struct ColumnaTexto {
    QString tabla, columna;
    // NULLs are left out but empty strings are kept, so callers skip empty values themselves.
    QStringList valores;
};

// The connection gets a fresh UUID as its name, so it cannot replace Qt's default connection or
// one opened elsewhere in the test program. Table and column names go into the SQL as they are and
// must therefore be plain identifiers. The checks are EXPECT because gtest's ASSERT macros need a
// function that returns void.
std::vector<ColumnaTexto> columnasTexto(const QString& fichero)
{
    std::vector<ColumnaTexto> columnas;
    const QString nombre = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
        db.setDatabaseName(fichero);
        EXPECT_TRUE(db.open());
        for (const QString& t : db.tables()) {
            QSqlQuery info(db);
            EXPECT_TRUE(info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(t)));
            while (info.next()) {
                // In a table_info row, value 1 is the column name and value 2 the declared type.
                // The type must be exactly TEXT in any letter case; a column declared VARCHAR(20)
                // would be skipped.
                if (info.value(2).toString().toUpper() != "TEXT")
                    continue;
                ColumnaTexto c{t, info.value(1).toString(), {}};
                // A second query object is needed because info is still stepping through the
                // columns.
                QSqlQuery q(db);
                EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM %2").arg(c.columna, t)));
                while (q.next())
                    if (!q.value(0).isNull())
                        c.valores << q.value(0).toString();
                // A column without values is added too, so the schema check also sees the columns
                // of empty tables.
                columnas.push_back(c);
            }
        }
        db.close();
    }
    // Qt wants a connection removed only after the QSqlDatabase and QSqlQuery objects that use it
    // are gone. The inner block above ends their life first.
    QSqlDatabase::removeDatabase(nombre);
    return columnas;
}

} // namespace

// Of the six semicolons in the input only two end a statement; the others sit in a line comment, a
// literal, a block comment and a quoted name. The doubled quote in 'it''s' must not close the
// literal. Comments and the closing semicolons are dropped, and the blank lines at the end give no
// third statement.
TEST(ConstructorInstalacion, SplitsStatementsOutsideQuotesAndComments)
{
    const QStringList s = separarSentencias("-- a comment; with a semicolon\nINSERT INTO T VALUES ('a;b', "
                                            "'it''s');\n/* x; y */ SELECT \"c;d\";\n\n");
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0], "INSERT INTO T VALUES ('a;b', 'it''s')");
    EXPECT_EQ(s[1], "SELECT \"c;d\"");
}

// The mark is a trailing "-- enc" comment on the column's line, and it must be found both after a
// comma and on a last column that has none. FLD02 exists in both tables, so the lookup has to go
// by table and column together.
TEST(ConstructorInstalacion, SchemaMarksTheEncipheredColumns)
{
    const TEsquemaReferencia e = TEsquemaReferencia::leer(
        "CREATE TABLE TDB1 (\n  FLD01 INTEGER PRIMARY KEY,\n  FLD02 TEXT, -- enc\n  FLD03 TEXT\n);\n"
        "CREATE TABLE TDB2 (\n  FLD01 INTEGER PRIMARY KEY,\n  FLD02 TEXT -- enc\n);\n");
    EXPECT_TRUE(e.cifrada("TDB1", "FLD02"));
    EXPECT_FALSE(e.cifrada("TDB1", "FLD03"));
    EXPECT_TRUE(e.cifrada("TDB2", "FLD02"));
    ASSERT_NE(e.tabla("TDB1"), nullptr);
    // The list holds the TEXT columns whether marked or not, in the order of declaration.
    EXPECT_EQ(e.tabla("TDB1")->columnasTexto, (QStringList{"FLD02", "FLD03"}));
    // The mark is only valid on a TEXT column; on an INTEGER one the reader throws instead of
    // ignoring it.
    EXPECT_THROW(TEsquemaReferencia::leer("CREATE TABLE T (\n  FLD02 INTEGER -- enc\n);\n"), EKorvex);
}

// gtest creates a new fixture object for each test, so the folder and the report are static and
// live from the suite's set-up to its tear-down.
class DemoInstallation : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tmp_ = new test::TempFolder();
        TOpcionesInstalacion o;
        o.carpetaDatos = datos();
        // The name is appended without a separator, which relies on path() ending in a slash. The
        // folder is not created here; that is left to the builder.
        o.destino = tmp_->path() + "inst";
        informe_ = new TInformeInstalacion(construirInstalacion(o));
    }
    static void TearDownTestSuite()
    {
        delete informe_;
        delete tmp_;
    }
    static QString inst() { return tmp_->path() + "inst/"; }

    static test::TempFolder* tmp_;
    static TInformeInstalacion* informe_;
};
test::TempFolder* DemoInstallation::tmp_ = nullptr;
TInformeInstalacion* DemoInstallation::informe_ = nullptr;

TEST_F(DemoInstallation, HoldsTheFilesAndFolders)
{
    for (const char* f : {"keys", "x1Korvex1", "x1Korvex2", "x1KorvexNafta1", "SYS_SGL/libXELN_X0S_SGL.so"})
        EXPECT_TRUE(QFile::exists(inst() + f)) << f;
    for (const char* d : {"Log Files", "Temp", "Files RXP", "SYS_SGL"})
        EXPECT_TRUE(QDir(inst() + d).exists()) << d;
    // Row counts are kept by database file and then by table. value() gives an empty map or 0 for
    // an unknown key, so a missing file or table shows up as a wrong count, not as a crash.
    EXPECT_EQ(informe_->filasReferencia.value("x1Korvex1").value("TDB47"), 2);
    EXPECT_EQ(informe_->filasReferencia.value("x1Korvex2").value("TDB47"), 1);
    EXPECT_TRUE(informe_->texto().contains("x1Korvex1"));
}

TEST_F(DemoInstallation, WritesAnEmptyPortTable)
{
    // The content is compared whole: the comment lines must be there, and a single port entry
    // after them would fail the test.
    QFile f(inst() + "vciports");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("# Ports of the VCI connection library: <port>=<device path>.\n"
                                      "# <port> is the port number of the connection (0..255), or USB for the "
                                      "USB channels.\n"));
    EXPECT_TRUE(informe_->ficheros.contains("vciports"));
}

TEST_F(DemoInstallation, NoPlainTextInAnyEncipheredColumn)
{
    // The builder's own reference schema decides which columns must hold cipher text, so a newly
    // marked column is checked here without a change to the test.
    const TEsquemaReferencia esquema = TEsquemaReferencia::leerFichero(datos() + "/schema/reference.sql");
    const TEncriptacionPtr cifrado = TEncriptacion::crear(inst());
    int cifradas = 0;
    for (const char* f : {"x1Korvex1", "x1Korvex2", "x1KorvexNafta1"}) {
        for (const ColumnaTexto& c : columnasTexto(inst() + f)) {
            // Every text column of the file is known to the schema.
            ASSERT_NE(esquema.tabla(c.tabla), nullptr) << f << " " << c.tabla.toStdString();
            // The ASSERT before this line guards the pointer, as tabla() gives null for a table
            // the schema does not have.
            EXPECT_TRUE(esquema.tabla(c.tabla)->columnasTexto.contains(c.columna)) << c.columna.toStdString();
            if (!esquema.cifrada(c.tabla, c.columna))
                continue;
            for (const QString& v : c.valores) {
                // Empty texts are stored as they are and do not count towards the total below.
                if (v.isEmpty())
                    continue;
                ++cifradas;
                EXPECT_TRUE(vqdes20::formaCifrada(v))
                    << f << " " << c.tabla.toStdString() << "." << c.columna.toStdString() << " holds "
                    << v.toStdString();
                // The form check looks only at the stored text. This one also deciphers it, and a
                // text that comes back unchanged fails.
                EXPECT_NE(cifrado->desencriptarBBDD(v, false), v);
            }
        }
    }
    // A floor on the count keeps the test from passing when the loops found little or nothing to
    // check.
    EXPECT_GT(cifradas, 50);

    // The user databases hold only what their schema code and the demo's workshop records wrote: every text
    // in them is cipher text, but for the names of user-defined makes and models, which the catalogue keeps
    // as typed, and the VIN texts of the history of last vehicles, which the history stores as read.
    int textosUsuario = 0;
    for (const char* f : {"x2Korvex", "x2KorvexNafta"}) {
        for (const ColumnaTexto& c : columnasTexto(inst() + f)) {
            // Here no schema is asked: a text column is checked unless it is excepted. A new plain
            // text column in a user database has to be added to these exceptions or the test
            // fails.
            if ((c.tabla == "TDB11" || c.tabla == "TDB12") && c.columna == "FLD02")
                continue;
            if (c.tabla == "TDB18" && QStringList{"FLD08", "FLD09", "FLD10", "FLD11"}.contains(c.columna))
                continue;
            for (const QString& v : c.valores) {
                if (v.isEmpty())
                    continue;
                ++textosUsuario;
                EXPECT_TRUE(vqdes20::formaCifrada(v)) << f << " " << c.tabla.toStdString() << "." << c.columna.toStdString()
                                                      << " holds " << v.toStdString();
            }
        }
    }
    EXPECT_GT(textosUsuario, 0);
}

TEST_F(DemoInstallation, SettingsFileReadsBackThroughTheSettingsReaders)
{
    const TEncriptacionPtr cifrado = TEncriptacion::crear(inst());
    TGestionCFG cfg(inst(), "cfg", false, cifradoCFG(cifrado));
    // The file must be opened, with 1 as the result, before the readers below are called.
    ASSERT_EQ(cfg.abrirCFG(), 1);
    // The source is fixed at 1, while the measurement system read below must come out as 2.
    cfg.setFuenteConfiguracionUnidades([] { return 1; });
    EXPECT_EQ(cfg.leer_Idioma(), 1);
    EXPECT_EQ(cfg.leer_SubIdioma(), -1);
    EXPECT_EQ(cfg.leer_Modo(), "3");
    EXPECT_EQ(cfg.leer_Puerto(), QByteArray("COM1"));
    EXPECT_EQ(cfg.leer_SN(), "1200000123");
    EXPECT_EQ(cfg.leer_visualizacionGrafica(), "Korvex");
    EXPECT_TRUE(cfg.leer_GeneracionInformes());
    EXPECT_EQ(cfg.leer_SistemaUnidadesMedidas(), 2);
    EXPECT_EQ(cfg.leer_NombreEmpresa(), "Demo Workshop");
    EXPECT_DOUBLE_EQ(cfg.leer_TasaEmpresa(), 45.5);
    EXPECT_EQ(cfg.leer_EmailContactoFeedback(), "mechanic@workshop.example");
    // Nothing in the file is legible.
    QFile f(inst() + "cfg");
    // The raw bytes are searched for values that the readers above returned in clear, such as the
    // company name and the serial number.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bruto = f.readAll();
    for (const char* plano : {"CFG_S", "Demo Workshop", "Workshop Road", "Korvex", "1200000123"})
        EXPECT_FALSE(bruto.contains(plano)) << plano;
}

TEST_F(DemoInstallation, TemplateIsEncipheredAndLoads)
{
    QFile f(inst() + "designtemplate");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("<application>"));
    const TEncriptacionPtr cifrado = TEncriptacion::crear(inst());
    // The XML reader gets the cipher as a function that turns a file path into deciphered content,
    // so it needs no knowledge of the keys.
    TgXML lector(inst(), [cifrado](const QString& r) { return cifrado->desencriptarArchivo(r); });
    lector.iniciar("designtemplate", QString(), QString());
    EXPECT_EQ(lector.getPlantillaXML()->getInforAplicacion().id, 7);
    // An ASSERT, because the next line uses the pointer. Language 31 must name language 3 as its
    // parent.
    ASSERT_NE(lector.getPlantillaXML()->obtenerIdioma(31), nullptr);
    EXPECT_EQ(lector.getPlantillaXML()->obtenerIdioma(31)->getIdIdiomaPadre(), 3);
}

TEST(ConstructorInstalacion, RefusesAFolderThatIsNotEmptyAndMissingSources)
{
    test::TempFolder tmp;
    QFile f(tmp.file("x"));
    // Opening for writing is enough to create the file; even one empty file makes the folder count
    // as not empty.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TOpcionesInstalacion o;
    o.carpetaDatos = datos();
    o.destino = tmp.path();
    EXPECT_THROW(construirInstalacion(o), EKorvex);
    // The destination moves to an unused path, so the missing data folder is the only reason left
    // for the second throw.
    o.destino = tmp.path() + "other";
    o.carpetaDatos = tmp.path() + "nodata";
    EXPECT_THROW(construirInstalacion(o), EKorvex);
}

TEST_F(DemoInstallation, EachMessageKeyIsDefinedOnce)
{
    // A message or control text defined twice (two demo files adding the same key) reads as whichever row
    // comes first: kind, form, component and text kind name one row.
    const TEncriptacionPtr cifrado = TEncriptacion::crear(inst());
    for (const char* f : {"x1Korvex1", "x1Korvex2", "x1KorvexNafta1"}) {
        const QString nombre = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
            db.setDatabaseName(inst() + f);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT FLD01, FLD02, FLD03, FLD04, FLD05 FROM TDB29")));
            // Maps each key to the ids (FLD01) of the rows that carry it. If rows 10 and 57 shared
            // one key, its list would have size 2 and the failure would print both ids. Form and
            // component are deciphered so that the printed key is readable.
            QMap<QString, QStringList> filas;
            while (q.next())
                filas[QStringLiteral("%1 %2.%3 (%4)")
                          .arg(q.value(1).toString(), cifrado->desencriptarBBDD(q.value(2).toString(), false),
                               cifrado->desencriptarBBDD(q.value(3).toString(), false), q.value(4).toString())]
                    << q.value(0).toString();
            for (auto i = filas.cbegin(); i != filas.cend(); ++i)
                EXPECT_EQ(i.value().size(), 1) << f << ": " << i.key().toStdString() << " in rows "
                                               << i.value().join(", ").toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(nombre);
    }
}
