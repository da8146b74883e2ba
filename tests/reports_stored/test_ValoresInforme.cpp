// End-of-line test reports and the values of stored report documents on a started installation: the
// end-of-line lists with their customer and vehicle texts, the schema upgrade's copies listed at their
// new place, and reading, correcting, moving and marking stored documents written by the control's
// document writer (enciphered files in the report folders).
#include "common/InstalacionPrueba.h"
#include "common/ImpresionQt.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/ActualizacionBDMant.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/InyeccionFallos.h"
#include "foundation/utils/RutaInforme.h"
#include "reports/format/ArbolXML.h"
#include "reports/services/gfXML.h"
#include "reports/widgets/builder/GestionInformesGuardados.h"
#include "reports/widgets/writer/gfXML.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace korvex {
namespace valores_informe {

using informes::TGestionInformesGuardados;

// id, code, customer, vehicle, date, plate, vehicle name, customer name, permisos of each report.
QStringList finLinea(const TListaPtr& l)
{
    // Keeps a missing list apart from an empty one: the first gives this marker, the second no
    // lines at all.
    if (!l)
        return {"<none>"};
    QStringList r;
    for (int32_t i = 0; i < l->numElementos(); ++i) {
        const auto x = l->getElemento<TInformeTestFinLinea>(i);
        const auto c = x->getCabecera();
        // The first four calls fill %1 to %4, the call with four texts fills %5 to %8 and the last
        // fills %9. Texts that were not found show as nothing between two bars.
        r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                 .arg(x->getId())
                 .arg(x->getCodigo())
                 .arg(x->getIdCliente())
                 .arg(x->getIdVehiculo())
                 .arg(x->getFecha(), c->getMatriculaCliente(), c->getModelo(), c->getNombreCliente())
                 .arg(x->getPermisos());
    }
    return r;
}

// Joins twelve values with bars so that a field landing in the wrong place shows up. The sixth is
// the VIN flag as a word: a document with no identified texts gives
// "caller|callerCIF||||noVIN||||||".
QString texto(const REdicionInforme& e)
{
    return QStringList({e.nombreCliente, e.CIF, e.matricula, e.distRecorrida, e.VIN, e.existeNodoVIN ? "VIN" : "noVIN",
                        e.comentarios, e.horas, e.tasa, e.precioNeto, e.impuestos, e.costeTotal})
        .join('|');
}

// Gives each test its own started installation with emptied tables, the report folders and a
// document writer. The writer and the failure hook are global, so they are set and cleared around
// each test.
class ValoresInforme : public ::testing::Test {
protected:
    void SetUp() override
    {
        inicio.setTrazaSesion(false);
        // A fatal failure in SetUp keeps the test body from running on an installation that did
        // not start.
        ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
        // The tests compare complete lists and fixed ids, so rows left from the installation would
        // disturb them.
        for (const char* t : {"TDB01", "TDB02", "TDB03", "TDB05", "TDB20", "TDB24", "TDB28", "TDB34"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // New rows are numbered from 1 again, whatever the demo's rows took.
        sql("DELETE FROM sqlite_sequence");
        // documento() creates no folders itself, so the report folders must be there before it
        // saves.
        for (const QString& c : TRutaInforme::carpetas())
            QDir().mkpath(inst.path() + c);
        // gfXML() hands out this one writer both to documento() and to the save methods under
        // test.
        establecerGfXML(std::make_shared<TgfXML>());
    }
    // Runs even when a test stopped at an ASSERT. An injected failure left in place would make the
    // move fail in later tests of the same process.
    void TearDown() override
    {
        establecerGfXML(nullptr);
        establecerInyeccionFallos({});
    }

    TDataModule_BD& bd() { return *inicio.dataModule(); }
    // Texts are enciphered in the tables. The test enciphers what it inserts, and the lists are
    // expected to return it in plain form.
    static QString enc(const QString& t) { return encriptacion().encriptarBBDD(t); }
    void sql(const QString& s, const TParametrosBD& p = {})
    {
        // A fatal failure here leaves this helper alone; the calling test is marked failed but
        // continues with its next line.
        ASSERT_TRUE(bd().realizar_InsercionBDMant(s, p)) << s.toStdString();
    }
    // Writes plain bytes, not an enciphered document. That is enough where a list merely asks
    // whether the file exists, and it also provides the unenciphered document for the refusal
    // test.
    QString fichero(const QString& relativa, const QByteArray& contenido = "report")
    {
        const QString ruta = inst.path() + relativa;
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    // A stored document written by the control's writer: one list of (ident, text) per page, and the
    // additional information when given.
    QString documento(const QString& relativa, const std::vector<std::vector<std::pair<int, QString>>>& paginas,
                      bool adicional = true)
    {
        TgfXML& w = *gfXML();
        // Page 1 comes with the new document, so a page is inserted from the second list on: two
        // lists lead to one insertarNuevaPagina call, with number 2.
        w.crearFicheroXML(1);
        for (size_t p = 0; p < paginas.size(); ++p) {
            if (p > 0) {
                EXPECT_TRUE(w.insertarNuevaPagina(int32_t(p + 1), 0));
            }
            // The ident goes in as the last argument; it is the number by which the manager later
            // finds the field.
            for (const auto& [ident, t] : paginas[p])
                EXPECT_TRUE(w.insertarComponenteLineaEspecial(1, "", 0, 10, false, false, false, t, "", ident));
        }
        if (adicional) {
            // The values are v1 to v17 followed by "0". The last one is the export mark, so a
            // change to any other value would be visible.
            std::array<QString, 18> v;
            for (int i = 0; i < 17; ++i)
                v[size_t(i)] = QStringLiteral("v%1").arg(i + 1);
            v[17] = "0";
            EXPECT_TRUE(w.insertarInformacionAdicional(v));
        }
        const QString ruta = inst.path() + relativa;
        EXPECT_TRUE(w.saveXML(ruta));
        // The writer is shared, so the document is closed once it has been saved; the next call
        // begins a new one.
        w.terminar();
        return ruta;
    }
    // Every identified text of a stored document, page by page ("page:ident=text"), and the export marks.
    static QStringList contenido(const QString& ruta)
    {
        // Deciphers and parses the file directly instead of through the manager, so that what was
        // written is checked independently of the code that wrote it.
        const std::optional<QByteArray> xml = encriptacion().desencriptarArchivo(ruta);
        if (!xml)
            return {"<unreadable>"};
        TArbolXML arbol = TArbolXML::analizar(*xml);
        QStringList r;
        const TElementoXML* d = arbol.raiz().hijo(QStringLiteral("documento"));
        for (int p = 0; d && p < d->numHijos(); ++p)
            for (int c = 0; c < d->hijo(p).numHijos(); ++c) {
                const TElementoXML& e = d->hijo(p).hijo(c);
                // Components with ident -1 carry no field and are skipped. The others give lines
                // such as "2:7=7" for page 2, ident 7, text 7, in document order.
                if (const QString* i = e.atributo("ident"); i && *i != "-1")
                    r << QStringLiteral("%1:%2=%3").arg(p + 1).arg(*i, e.primerHijo()->texto());
            }
        // A document saved without additional information adds no line here; otherwise its
        // eighteen values form the last line of the result.
        if (const TElementoXML* a = arbol.raiz().hijo(QStringLiteral("ADDINF"))) {
            QStringList v;
            for (int i = 1; i <= 18; ++i)
                v << *a->atributo(QStringLiteral("value%1").arg(i));
            r << v.join(',');
        }
        return r;
    }
    // Gives every ident from 1 to 11 a text made of the prefix and its number: "a" yields a1 to
    // a11. With conVIN false, ident 5, the VIN, is left out.
    static std::vector<std::pair<int, QString>> todos(const QString& prefijo, bool conVIN = true)
    {
        std::vector<std::pair<int, QString>> r;
        for (int i = 1; i <= 11; ++i)
            if (conVIN || i != 5)
                r.emplace_back(i, prefijo + QString::number(i));
        return r;
    }

    // The folder comes before the start-up object, so it is still there while that object is being
    // destroyed.
    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
    TGestionInformesGuardados g;
};

TEST_F(ValoresInforme, EndOfLineListsFillTheirTextsByCustomerAndVehicle)
{
    // Customer 5 is the one most reports name, while customer 7 owns both vehicles through FLD08.
    // The different names reveal which of the two a list took its text from.
    sql("INSERT INTO TDB01 (FLD01, FLD03, FLD14, FLD15) VALUES (5, ?, 1, 0)", {enc("Fleet Five")});
    sql("INSERT INTO TDB01 (FLD01, FLD03, FLD14, FLD15) VALUES (7, ?, 1, 0)", {enc("Seven Cargo")});
    sql("INSERT INTO TDB02 (FLD01, FLD02, FLD03, FLD08, FLD10, FLD13) VALUES (12, ?, ?, 7, 1, 0)",
        {enc("PL-12"), enc("Tractor 12")});
    // Apart from its texts, vehicle 13 differs from 12 in FLD10, 2 instead of 1. The lists then
    // leave its plate and name empty but still show its owner.
    sql("INSERT INTO TDB02 (FLD01, FLD02, FLD03, FLD08, FLD10, FLD13) VALUES (13, ?, ?, 7, 2, 0)",
        {enc("PL-13"), enc("Trailer 13")});
    // id, customer, vehicle, state, with file.
    struct TFila {
        int id, cliente, vehiculo, estado;
        bool conFichero;
    };
    // Each row is one situation: no vehicle, a vehicle of another customer, customer 0, the
    // vehicle with FLD10 at 2, a deleted report, and a live report whose file is missing.
    for (const TFila& f : std::initializer_list<TFila>{{1, 5, -1, 1, true},
                                                        {2, 5, 12, 1, true},
                                                        {3, 0, 12, 1, true},
                                                        {4, 5, 13, 1, true},
                                                        {5, 5, -1, -1, true},
                                                        {6, 5, -1, 2, false}}) {
        const QString ruta = inst.path() + QStringLiteral("LQT Reports/e%1.xml").arg(f.id);
        if (f.conFichero)
            fichero(QStringLiteral("LQT Reports/e%1.xml").arg(f.id));
        // The path is stored enciphered and absolute, also for report 6, whose file was never
        // made.
        sql("INSERT INTO TDB20 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD09) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {f.id, enc(QStringLiteral("E%1").arg(f.id)), enc(ruta), f.vehiculo, enc("18/12/2026"), f.cliente,
             f.estado});
    }
    // The highest id comes first. Report 5 is left out for its state -1 and report 6 for its
    // missing file. Report 4 names customer 5 but shows the owner of vehicle 13, customer 7;
    // report 3 with customer 0 gets no texts at all, even though its vehicle is 12.
    EXPECT_EQ(finLinea(g.searchInformeLQT(-1, -1, -1)),
              QStringList({"4|E4|5|13|18/12/2026|||Seven Cargo|2", "3|E3|0|12|18/12/2026||||2",
                           "2|E2|5|12|18/12/2026|PL-12|Tractor 12|Seven Cargo|2",
                           "1|E1|5|-1|18/12/2026|||Fleet Five|2"}));
    // The first argument acts as a row limit: 0 gives an empty list rather than a null one, and 1
    // keeps just report 4 out of customer 5's reports 4, 2 and 1. With -1 there is no limit.
    EXPECT_EQ(finLinea(g.searchInformeLQT(0, -1, -1)), QStringList());
    EXPECT_EQ(finLinea(g.searchInformeLQT(1, 5, -1)), QStringList({"4|E4|5|13|18/12/2026|||Seven Cargo|2"}));
    EXPECT_EQ(finLinea(g.searchInformeLQT(-1, -1, 12)).size(), 2);
    // The import list: live rows without the file test (6 is listed, the deleted 5 is not).
    EXPECT_EQ(finLinea(g.searchInformeLQTImportacion(-1, 5, -1)),
              QStringList({"6|E6|5|-1|18/12/2026|||Fleet Five|0", "4|E4|5|13|18/12/2026|||Seven Cargo|0",
                           "2|E2|5|12|18/12/2026|PL-12|Tractor 12|Seven Cargo|0",
                           "1|E1|5|-1|18/12/2026|||Fleet Five|0"}));
    // Report 4 is the one row with vehicle 13. Removing its file turns the answer to false while
    // its row stays, so existence means a file on disk, not merely a row.
    EXPECT_TRUE(g.existenInformesLQT(-1, -1, 13));
    QFile::remove(inst.path() + "LQT Reports/e4.xml");
    EXPECT_FALSE(g.existenInformesLQT(-1, -1, 13));
    // Path update, delete (network id 57 keeps the row marked deleted), and the update that does nothing.
    TInformeTestFinLinea e2;
    // Only the id and the new path are set. The list below still shows the old code, date and
    // vehicle, so the path update must leave the other columns alone.
    e2.setId(2);
    e2.setNombreArchivo(fichero("LQT Reports/moved.xml"));
    EXPECT_EQ(g.actualizarRutaInformeLQT(e2), 1);
    g.updateInformeLQT(e2);
    // Row 3 gets its network id before the deletion and row 1 has none, so the two deletions take
    // different ways: a mark for 3, removal for 1.
    sql("UPDATE TDB20 SET FLD08 = 57 WHERE FLD01 = 3");
    g.deleteInformeLQT(3);
    g.deleteInformeLQT(1);
    // Report 2 alone remains: 1 and 3 were deleted just now, 4 lost its file, 5 was deleted from
    // the start and 6 never had a file.
    EXPECT_EQ(finLinea(g.searchInformeLQT(-1, -1, -1)),
              QStringList({"2|E2|5|12|18/12/2026|PL-12|Tractor 12|Seven Cargo|2"}));
    EXPECT_EQ(QFileInfo(g.searchInformeLQT(-1, -1, -1)->getElemento<TInformeTestFinLinea>(0)->getNombreArchivo())
                  .fileName(),
              "moved.xml");
    // The table is read directly because the lists hide a marked row as well as a removed one. Row
    // 3 remains with state -1 and row 1 is gone.
    const TConsultaBDPtr q = bd().realizar_ConsultaBDMant("SELECT FLD01, FLD09 FROM TDB20 WHERE FLD01 IN (1, 3)");
    QStringList filas;
    for (; !q->eof(); q->next())
        filas << QStringLiteral("%1:%2").arg(q->asInteger(0)).arg(q->asInteger(1));
    EXPECT_EQ(filas, QStringList({"3:-1"}));
}

// An installation whose end-of-line table still has its old short form: the start-up's upgrade copies the
// reports into "LQT Reports/" and the lists find them there.
TEST(ValoresInformeArranque, TheUpgradesEndOfLineCopiesAreListedAtTheirNewPlace)
{
    test::InstalacionPrueba inst;
    // Nothing has been started yet, so the cipher is made from the installation folder to write
    // texts that the later start-up can read.
    const TEncriptacionPtr c = TEncriptacion::crear(inst.path());
    // A unique connection name keeps this connection from replacing another one in Qt's global
    // register.
    const QString nombre = QUuid::createUuid().toString();
    {
        // The database and query objects live in this block because Qt wants none of them left
        // when removeDatabase() is called for the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(inst.file("x2Korvex"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The table has to be replaced before the start-up runs, since it is the start-up that
        // finds the short form and upgrades it.
        ASSERT_TRUE(q.exec("DROP TABLE TDB20"));
        ASSERT_TRUE(q.exec(TActualizacionBDMant::sentenciaCrear(*TActualizacionBDMant::tabla("TDB20"), 6)));
        // The second path has a colon right before the file name, so the name must be cut there
        // too: "D:\LQT:B2.xml" is expected to end as B2.xml. No report file is created here; the
        // copies have to come from the start-up.
        for (const auto& [id, ruta] : std::initializer_list<std::pair<int, const char*>>{
                 {1, "C:\\Companion\\Reports\\A1.xml"}, {2, "D:\\LQT:B2.xml"}})
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO TDB20 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES "
                                              "(%1, '%2', '%3', -1, '<r/>', 0)")
                                   .arg(id)
                                   .arg(c->encriptarBBDD(QString::number(id)), c->encriptarBBDD(ruta))));
    }
    QSqlDatabase::removeDatabase(nombre);
    TInicioConfiguracion inicio;
    inicio.setTrazaSesion(false);
    ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
    TGestionInformesGuardados g;
    const TListaPtr lista = g.searchInformeLQT(-1, -1, -1);
    ASSERT_TRUE(lista);
    QStringList rutas;
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        rutas << lista->getElemento<TInformeTestFinLinea>(i)->getNombreArchivo();
    // Report 2 precedes report 1, as in the other lists. Since the list drops reports without a
    // file, finding both also proves that the copies exist on disk.
    EXPECT_EQ(rutas, QStringList({inst.path() + "LQT Reports/B2.xml", inst.path() + "LQT Reports/A1.xml"}));
}

TEST_F(ValoresInforme, ReadingFindsEachFieldOnItsPage)
{
    struct TCaso {
        const char* nombre;
        std::vector<std::vector<std::pair<int, QString>>> paginas;
        QString esperado;
    };
    // Remarks (6) are taken from the page before the last, and the amounts (7 to 11) from the last
    // page. With three pages, remarks on page 1 and a 9 on page 2 are therefore ignored, while the
    // 7 on page 3 is found. A single page serves for all fields. The customer's name and CIF stay
    // as the caller set them, even when the document holds idents 1 and 2.
    const std::vector<TCaso> casos = {
        {"one page", {todos("a")}, "caller|callerCIF|a3|a4|a5|VIN|a6|a7|a8|a9|a10|a11"},
        {"remarks on the page before the last",
         {{{3, "p3"}, {6, "remarks"}}, {{7, "h"}, {11, "t"}}},
         "caller|callerCIF|p3|||noVIN|remarks|h||||t"},
        {"remarks two pages before the last",
         {{{6, "remarks"}}, {{9, "n"}}, {{7, "h"}}},
         "caller|callerCIF||||noVIN||h||||"},
        {"the last of several components decides", {{{3, "x"}, {3, "y"}}}, "caller|callerCIF|y|||noVIN||||||"},
        {"no identified components", {{}}, "caller|callerCIF||||noVIN||||||"},
    };
    for (const TCaso& c : casos) {
        const QString ruta = documento("Reports/read.xml", c.paginas);
        REdicionInforme e;
        e.nombreCliente = "caller";
        e.CIF = "callerCIF";
        // Old remarks are put in to show that a field not found in the document is emptied instead
        // of keeping its former value.
        e.comentarios = "stale";
        g.obtenerValoresInforme(ruta, &e);
        EXPECT_EQ(texto(e), c.esperado) << c.nombre;
    }
}

TEST_F(ValoresInforme, CorrectingWritesEveryFieldAndMovesTheDocument)
{
    // Ident 5 is left out on purpose, and the fields are spread over two pages so that the
    // correction must reach both.
    const QString ruta = documento("Reports/r1.xml", {{{1, "Old Name"}, {2, "OLD-CIF"}, {3, "OLD-3"}, {4, "100"},
                                                        {6, "remark"}},
                                                       {{7, "1"}, {8, "2"}, {9, "3"}, {10, "4"}, {11, "5"}}},
                                   true);
    REdicionInforme e;
    e.nombreCliente = "New Name";
    e.CIF = "NEW-CIF";
    e.matricula = "NEW-3";
    e.distRecorrida = "200";
    e.VIN = "WDB123";
    // Remarks are read but never corrected, so the document must keep "remark" after the change.
    e.comentarios = "not written";
    e.horas = "7";
    e.tasa = "8";
    e.precioNeto = "9";
    e.impuestos = "10";
    e.costeTotal = "11";
    // Without a VIN cell: every other field changes and no VIN is added.
    const QString nueva = inst.path() + "Reports/r1-new.xml";
    // The answer 1 goes with a real move: the old path must be gone, not merely copied.
    EXPECT_EQ(g.modificarValoresInforme(ruta, nueva, &e), 1);
    EXPECT_FALSE(QFileInfo::exists(ruta));
    EXPECT_EQ(contenido(nueva), QStringList({"1:1=New Name", "1:2=NEW-CIF", "1:3=NEW-3", "1:4=200", "1:6=remark",
                                             "2:7=7", "2:8=8", "2:9=9", "2:10=10", "2:11=11",
                                             "v1,v2,v3,v4,v5,v6,v7,v8,v9,v10,v11,v12,v13,v14,v15,v16,v17,0"}));
    REdicionInforme leido;
    g.obtenerValoresInforme(nueva, &leido);
    // Name and CIF are blank although the document now holds the new ones, because reading leaves
    // these two to the caller.
    EXPECT_EQ(texto(leido), "||NEW-3|200||noVIN|remark|7|8|9|10|11");

    // The same path saves in place.
    e.matricula = "SAME";
    EXPECT_EQ(g.modificarValoresInforme(nueva, nueva, &e), 1);
    // Entry 2 is the third identified text of page 1, ident 3, which serves as the marker for each
    // following attempt.
    EXPECT_EQ(contenido(nueva).at(2), "1:3=SAME");

    // An existing new path is refused and nothing is written.
    const QString otro = documento("Reports/other.xml", {{{3, "keep"}}});
    // A new value is set before each attempt, so a write that should not have happened would show
    // in either document.
    e.matricula = "REFUSED";
    EXPECT_EQ(g.modificarValoresInforme(nueva, otro, &e), -1);
    EXPECT_EQ(contenido(nueva).at(2), "1:3=SAME");
    EXPECT_EQ(contenido(otro).at(0), "1:3=keep");

    // A move that fails answers -1 and leaves the corrected document under its path.
    establecerInyeccionFallos([](const QString& paso) { return paso == "stored report move"; });
    e.matricula = "STAYS";
    // The correction is saved under the old path first and moved afterwards. When the move fails
    // the answer is -1, yet "STAYS" is already in the old document and nothing appears at the new
    // path.
    EXPECT_EQ(g.modificarValoresInforme(nueva, inst.path() + "Service Reports/r1.xml", &e), -1);
    EXPECT_EQ(contenido(nueva).at(2), "1:3=STAYS");
    EXPECT_FALSE(QFileInfo::exists(inst.path() + "Service Reports/r1.xml"));
}

// Saving a report's document: the writer's document is written enciphered under the report's path and a
// small one stays shareable; a path the writer refuses stops the save with false.
TEST_F(ValoresInforme, SavingAReportWritesItsDocumentOrStops)
{
    TInforme i;
    i.setCabecera(std::make_shared<TCabeceraInforme>());
    i.setNombreArchivo(inst.path() + "Reports/saved.xml");
    // The rows are inserted before the documents are saved, because the saves are later checked
    // through a column of these rows.
    ASSERT_EQ(g.insertarDatosInforme(i), 1);
    TInformeOrdenReparacion o;
    o.setNombreArchivo(inst.path() + "Repair Orders/order.xml");
    ASSERT_EQ(g.insertarDatosInformeOrdenReparacion(o), 1);
    gfXML()->crearFicheroXML(1);
    ASSERT_TRUE(gfXML()->insertarComponenteLineaEspecial(1, "", 0, 10, false, false, false, "Saved", "", 1));
    // Both saves use the writer's one open document, so saving must not close it; the test closes
    // it at the end.
    EXPECT_TRUE(g.guardarInformeDiagnosis(i));
    EXPECT_TRUE(g.guardarInformeOrdenReparacion(o));
    EXPECT_EQ(contenido(i.getNombreArchivo()), QStringList({"1:1=Saved"}));
    EXPECT_EQ(contenido(o.getNombreArchivo()), QStringList({"1:1=Saved"}));
    // UNION ALL keeps equal rows. A plain UNION would merge the two zeros into one and hide a
    // missing row.
    const TConsultaBDPtr q = bd().realizar_ConsultaBDMant("SELECT FLD07 FROM TDB03 UNION ALL SELECT FLD06 FROM TDB34");
    QStringList redes;
    for (; !q->eof(); q->next())
        redes << QString::number(q->asInteger(0));
    EXPECT_EQ(redes, QStringList({"0", "0"}));
    TInformeMantenimiento m;
    // This path lies outside the installation's report folders, so the save is refused whatever
    // the writer holds.
    m.setNombreArchivo("/srv/x.xml");
    EXPECT_FALSE(g.guardarinformeMantenimiento(m));
    TInformeTiemposReparacion t;
    // The place is allowed here but the subfolder does not exist; saving does not create it and
    // answers false.
    t.setNombreArchivo(inst.path() + "Repair Times Reports/missing-folder/t.xml");
    EXPECT_FALSE(g.guardarInformeTiemposReparacion(t));
    gfXML()->terminar();
}

TEST_F(ValoresInforme, TheExportMarkChangesOnlyValue18)
{
    const QString ruta = documento("Reports/mark.xml", {{{3, "x"}}});
    // The mark goes from "0" to "1" in value18; v1 to v17 and the text on the page must come back
    // as they were.
    g.modificarValorExportacion(ruta, "1");
    EXPECT_EQ(contenido(ruta), QStringList({"1:3=x", "v1,v2,v3,v4,v5,v6,v7,v8,v9,v10,v11,v12,v13,v14,v15,v16,v17,1"}));
    // A document without its additional information is saved unchanged.
    const QString sin = documento("Reports/nomark.xml", {{{3, "y"}}}, false);
    g.modificarValorExportacion(sin, "1");
    EXPECT_EQ(contenido(sin), QStringList({"1:3=y"}));
}

// Documents that cannot be read and paths out of the report folders: nothing is read, written or moved.
TEST_F(ValoresInforme, BadDocumentsAndPathsAreNeverUsed)
{
    // Well-formed XML with a proper field, but not enciphered. It must be turned down for that
    // reason alone.
    const QByteArray xmlPlano("<CT><documento><p><c ident=\"3\"><texto>x</texto></c></p></documento></CT>");
    const QString plano = fichero("Reports/plain.xml", xmlPlano);
    const QString basura = inst.path() + "Reports/garbage.xml";
    // This one deciphers correctly and fails at parsing; the next parses but its component has no
    // text element. Together with the plain file and the missing one, each stage of reading is
    // made to fail once.
    ASSERT_EQ(encriptacion().encriptarArchivo("not xml at all <<<", basura), 1);
    const QString sinTexto = inst.path() + "Reports/notext.xml";
    ASSERT_EQ(encriptacion().encriptarArchivo("<CT><documento><p><c ident=\"3\"/></p></documento></CT>", sinTexto), 1);
    for (const QString& r : {plano, basura, sinTexto, inst.path() + "Reports/none.xml"}) {
        // The result is filled beforehand to show what a failed read does: the caller's name is
        // kept, while the plate is emptied and the VIN flag is cleared.
        REdicionInforme e;
        e.nombreCliente = "caller";
        e.matricula = "stale";
        e.existeNodoVIN = true;
        g.obtenerValoresInforme(r, &e);
        EXPECT_EQ(texto(e), "caller|||||noVIN||||||") << r.toStdString();
        EXPECT_EQ(g.modificarValoresInforme(r, r, &e), -1) << r.toStdString();
    }
    // Read again after the correction attempts: a refused document must keep its exact bytes, not
    // be saved anew in enciphered form.
    QFile p(plano);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_EQ(p.readAll(), xmlPlano);

    test::TempFolder fuera;
    const QString secreto = fuera.file("s.xml");
    // A valid enciphered document with a readable field, so its place outside the installation is
    // the one reason left for refusing it.
    ASSERT_EQ(encriptacion().encriptarArchivo("<CT><documento><p><c ident=\"3\"><texto>s</texto></c></p></documento></CT>",
                                              secreto),
              1);
    // The bytes are taken before any attempt; the lambda closes the file again when it returns.
    const QByteArray antes = [&] {
        QFile f(secreto);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The link's own path lies inside Reports but leads outside, so comparing path texts is not
    // enough to refuse it.
    ASSERT_TRUE(QFile::link(secreto, inst.path() + "Reports/link.xml"));
    const QString bueno = documento("Reports/good.xml", {{{3, "good"}}});
    // The cases are a relative path that climbs out, an absolute one, a Windows path, the link and
    // the outside document itself.
    for (const QString& r : {QString("../../etc/passwd"), QString("/srv/x.xml"), QString("C:\\Data\\abc.xml"),
                             inst.path() + "Reports/link.xml", secreto}) {
        REdicionInforme e;
        e.matricula = "W";
        g.obtenerValoresInforme(r, &e);
        EXPECT_EQ(e.matricula, "") << r.toStdString();
        EXPECT_EQ(g.modificarValoresInforme(r, r, &e), -1) << r.toStdString();
        // Here the source is good and just the destination is refused. The source must then stay
        // uncorrected, which the last check confirms by finding "good" instead of "W".
        EXPECT_EQ(g.modificarValoresInforme(bueno, r, &e), -1) << r.toStdString();
        g.modificarValorExportacion(r, "1");
    }
    // The export mark call gives no result to test, so its refusal shows in the outside document's
    // unchanged bytes.
    QFile f(secreto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_EQ(contenido(bueno), QStringList({"1:3=good", "v1,v2,v3,v4,v5,v6,v7,v8,v9,v10,v11,v12,v13,v14,v15,v16,v17,0"}));
}

} // namespace valores_informe
} // namespace korvex
