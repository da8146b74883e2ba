// The stored reports of a started installation (real SQLite, real cipher, files on disk) through the
// report builder's manager: numbering of each kind, the life of a row (file test, delete, update, the
// sharing size rule), the workshop-network rule, concurrent inserts, and stored paths and texts that must
// not change what a statement or a file operation does.
#include "common/InstalacionPrueba.h"
#include "common/ImpresionQt.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/RutaInforme.h"
#include "reports/records/InformeDAO.h"
#include "reports/records/InformesGuardadosDAO.h"
#include "reports/widgets/builder/GestionInformesGuardados.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>
#include <set>
#include <thread>

namespace korvex {
namespace informes_guardados {

using informes::TGestionInformesGuardados;

// One line per listed diagnosis report: id, number, file name, vehicle, date, plate, vehicle name,
// customer name, tax id, permisos.
QStringList diagnosis(const TListaPtr& l)
{
    if (!l)
        return {"<none>"};
    QStringList r;
    for (int32_t i = 0; i < l->numElementos(); ++i) {
        const auto x = l->getElemento<TInforme>(i);
        const auto c = x->getCabecera();
        // The arg calls fill the lowest free markers in turn: the id takes %1, number and file
        // name %2 and %3, the vehicle %4, the five header texts %5 to %9 and the permisos %10.
        // Adding a field means renumbering the markers and changing every expected line.
        r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
                 .arg(x->getId())
                 .arg(x->getNumFactura(), QFileInfo(x->getNombreArchivo()).fileName())
                 .arg(x->getIdVehiculo())
                 .arg(c->getFecha(), c->getMatriculaCliente(), c->getModelo(), c->getNombreCliente(), c->getCIF())
                 .arg(x->getPermisos());
    }
    return r;
}

// The ids keep the order of the list, so comparing them checks sorting as well as membership. The
// elements are read through TRegistroArchivoInforme, which lets one helper serve the different
// report kinds.
QStringList ids(const TListaPtr& l)
{
    if (!l)
        return {"<none>"};
    QStringList r;
    for (int32_t i = 0; i < l->numElementos(); ++i)
        r << QString::number(l->getElemento<TRegistroArchivoInforme>(i)->getId());
    return r;
}

// Runs each test on a started installation whose tables are emptied and refilled with two
// customers and two vehicles. The tests work at two levels: the manager `g` does what is being
// tested, while sql, entero and fichero prepare or inspect the rows and files behind its back.
class InformesGuardados : public ::testing::Test {
protected:
    void SetUp() override
    {
        inicio.setTrazaSesion(false);
        // The start comes before any database work, because bd() dereferences the data module of
        // `inicio`. A fatal failure here also keeps the test body from running.
        ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
        // A table name cannot be bound as a statement parameter, so it is put into the text;
        // values go through the ? markers.
        for (const char* t : {"TDB01", "TDB02", "TDB03", "TDB05", "TDB20", "TDB24", "TDB28", "TDB34"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // New rows are numbered from 1 again, whatever the demo's rows took.
        sql("DELETE FROM sqlite_sequence");
        // The folder list comes from TRutaInforme itself, so tests that name a file without
        // creating it still find its folder there.
        for (const QString& c : TRutaInforme::carpetas())
            QDir().mkpath(inst.path() + c);
        // Customers 5 and 7; vehicle 12 of customer 7, vehicle 13 of customer 5.
        sql("INSERT INTO TDB01 (FLD01, FLD03, FLD04, FLD14, FLD15) VALUES (?, ?, ?, 1, 0)",
            {5, enc("Fleet Five"), enc("CIF-5")});
        sql("INSERT INTO TDB01 (FLD01, FLD03, FLD04, FLD14, FLD15) VALUES (?, ?, ?, 1, 0)",
            {7, enc("Seven Cargo"), enc("CIF-7")});
        // Texts are stored enciphered and ids plain. FLD08 links the vehicle to its customer, so a
        // report that stores only vehicle 12 is expected to list PL-12, Tractor 12, Seven Cargo
        // and CIF-7.
        sql("INSERT INTO TDB02 (FLD01, FLD02, FLD03, FLD08, FLD10, FLD13) VALUES (?, ?, ?, ?, 1, 0)",
            {12, enc("PL-12"), enc("Tractor 12"), 7});
        sql("INSERT INTO TDB02 (FLD01, FLD02, FLD03, FLD08, FLD10, FLD13) VALUES (?, ?, ?, ?, 1, 0)",
            {13, enc("PL-13"), enc("Trailer 13"), 5});
    }
    // The network id is set on the instance shared through TConfiguracion::instancia(), not on the
    // fixture, so a test that joins a network must not leave it set for the next one.
    void TearDown() override { TConfiguracion::instancia()->setIdRedActual(0); }

    TDataModule_BD& bd() { return *inicio.dataModule(); }
    static QString enc(const QString& t) { return encriptacion().encriptarBBDD(t); }
    static QString dec(const QString& t) { return encriptacion().desencriptarBBDD(t, false); }
    // The ASSERT leaves only this helper, not the calling test. A failed statement marks the test
    // as failed, but the lines after the call still run.
    void sql(const QString& s, const TParametrosBD& p = {})
    {
        ASSERT_TRUE(bd().realizar_InsercionBDMant(s, p)) << s.toStdString();
    }
    // -99 stands for a failed query as well as for no row. It lies outside the states the tests
    // expect (-1, 1 and 2), so the delete test can use it to show that a row is gone.
    int32_t entero(const QString& s, const TParametrosBD& p = {})
    {
        const TConsultaBDPtr q = bd().realizar_ConsultaBDMant(s, p);
        return q && !q->eof() ? q->asInteger(0) : -99;
    }
    // A file inside the installation with some content; its full path.
    QString fichero(const QString& relativa, const QByteArray& contenido = "report")
    {
        // Creating the parent folder first allows any relative path. Opening for writing empties
        // an existing file, and `f` closes when it leaves scope, so the content is on disk before
        // the caller uses the path.
        const QString ruta = inst.path() + relativa;
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    // A diagnosis report row through the manager, with its file.
    TInformePtr diagnosisConFichero(const QString& numero, int32_t idVehiculo, bool conFichero = true)
    {
        // The header gets no plate, vehicle name or customer, so those texts in a listed report
        // must come from the vehicle and customer rows. The number also becomes the file name and
        // therefore must be valid as one.
        auto i = std::make_shared<TInforme>();
        auto c = std::make_shared<TCabeceraInforme>();
        // Date and end time are set apart but listed as one text, "19/12/2026 10:20:30".
        c->setFecha("19/12/2026");
        c->setHoraFin("10:20:30");
        c->setidModelo(4711);
        i->setCabecera(c);
        i->setNumFactura(numero);
        i->setIdVehiculo(idVehiculo);
        const QString rel = "Reports/" + numero + ".xml";
        i->setNombreArchivo(conFichero ? fichero(rel) : inst.path() + rel);
        // The insert writes the new row's id back into the record, which is what lets callers use
        // getId() on the returned report.
        EXPECT_EQ(g.insertarDatosInforme(*i), 1);
        return i;
    }
    // Reads the log afresh on each call, so a test sees the lines written up to that moment. A log
    // that cannot be opened gives an empty list.
    QStringList lineasLog()
    {
        QFile f(inst.path() + "Log Files/korvexTruck.txt");
        QStringList r;
        if (!f.open(QIODevice::ReadOnly))
            return r;
        for (const QString& l : QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts))
            r << (l.size() > 20 && l.at(2) == u'/' ? l.mid(20) : l);
        return r;
    }

    // Members are destroyed in reverse order, so the manager goes first, then the started
    // configuration, and the installation it was started on last. Keep `inst` declared before
    // `inicio`.
    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
    TGestionInformesGuardados g;
};

// The next number of every kind: the table as a list of stored numbers, oldest first (each with its state,
// and whether it is stored enciphered), and the number the kind answers.
TEST_F(InformesGuardados, EachKindNumbersItsReportsAfterTheNewestStoredNumber)
{
    struct TNumero {
        QString texto;
        int estado;
        bool cifrado;
    };
    struct TCaso {
        const char* nombre;
        std::vector<TNumero> filas;
        QString esperado;
    };
    // The row with the highest id that holds a usable number decides: 0000123 gives 123 + 1,
    // padded to 0000124. Seven digits are a minimum width, so 9999999 grows to 10000000 instead of
    // wrapping. Unusable newest rows are passed over, so A-17 after 0000009 still gives 0000010,
    // and with nothing usable the count starts at 0000001.
    const std::vector<TCaso> casos = {
        {"empty table", {}, "0000001"},
        {"after 0000123", {{"0000007", 1, true}, {"0000123", 1, true}}, "0000124"},
        {"past seven digits", {{"9999999", 1, true}}, "10000000"},
        {"a deleted newest row still counts", {{"0000040", 1, true}, {"0000050", -1, true}}, "0000051"},
        {"enciphered empty numbers are skipped", {{"0000005", 1, true}, {"", 1, true}}, "0000006"},
        {"plain empty numbers are skipped", {{"0000008", 1, true}, {"", 1, false}}, "0000009"},
        {"a number not all digits is skipped", {{"0000009", 1, true}, {"A-17", 1, true}}, "0000010"},
        {"only empty numbers", {{"", 1, true}, {"", 1, false}}, "0000001"},
    };
    struct TTipo {
        const char* tabla;
        const char* estado; // null: the table has no state column
        std::function<std::optional<QString>()> obtener;
    };
    // The lambdas capture the fixture to reach `g`. TDB34 has no state column, so its deleted-row
    // case is just an ordinary newer row and expects the same number.
    const std::vector<TTipo> tipos = {
        {"TDB03", "FLD08", [this] { return g.obtenerCodigo(); }},
        {"TDB05", "FLD08", [this] { return g.obtenerCodigoMant(); }},
        {"TDB28", "FLD07", [this] { return g.obtenerCodigoTReparacion(); }},
        {"TDB34", nullptr, [this] { return g.obtenerCodigoOrdenReparacion(); }},
    };
    for (const TTipo& t : tipos) {
        for (const TCaso& c : casos) {
            // Each case starts from an empty table and gives its own ids from 1, so nothing
            // carries over from the case before and the id order is the order of the list.
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t.tabla)));
            int id = 0;
            for (const TNumero& n : c.filas) {
                ++id;
                // The state column differs by table and one table has none, hence two statements;
                // without the column, the state of the case is ignored.
                if (t.estado)
                    sql(QStringLiteral("INSERT INTO %1 (FLD01, FLD02, %2) VALUES (?, ?, ?)")
                            .arg(QLatin1String(t.tabla), QLatin1String(t.estado)),
                        {id, n.cifrado ? enc(n.texto) : n.texto, n.estado});
                else
                    sql(QStringLiteral("INSERT INTO %1 (FLD01, FLD02) VALUES (?, ?)").arg(QLatin1String(t.tabla)),
                        {id, n.cifrado ? enc(n.texto) : n.texto});
            }
            // value_or turns a missing answer into "<error>", which matches no expected number and
            // shows up readably in the failure text.
            EXPECT_EQ(t.obtener().value_or("<error>"), c.esperado) << t.tabla << ": " << c.nombre;
        }
        // A table that cannot be read gives no number, not a made-up one.
        sql(QStringLiteral("ALTER TABLE %1 RENAME TO X%1").arg(QLatin1String(t.tabla)));
        // With the table renamed away the query fails. That must stay distinct from an empty
        // table, which answers 0000001: a first number given after a failed read could repeat one
        // already stored.
        EXPECT_EQ(t.obtener(), std::nullopt) << t.tabla;
        EXPECT_TRUE(lineasLog().contains(
            QStringLiteral("ERROR --> Stored reports: the next report number of %1 cannot be read")
                .arg(QLatin1String(t.tabla))))
            << t.tabla;
        sql(QStringLiteral("ALTER TABLE X%1 RENAME TO %1").arg(QLatin1String(t.tabla)));
    }
}

TEST_F(InformesGuardados, AReportWithoutItsFileIsOnlyInTheExportList)
{
    // Vehicle 12 belongs to customer 7 and vehicle 13 to customer 5, so the three reports split
    // one to two between the customers for the filters below.
    const TInformePtr a = diagnosisConFichero("0000001", 12);
    const TInformePtr b = diagnosisConFichero("0000002", 13);
    const TInformePtr c = diagnosisConFichero("0000003", 13);
    // The new ids are the rows' own, and the row holds what was written.
    EXPECT_EQ(QStringList({QString::number(a->getId()), QString::number(b->getId()), QString::number(c->getId())}),
              QStringList({"1", "2", "3"}));
    EXPECT_EQ(entero("SELECT FLD11 FROM TDB03 WHERE FLD01 = 1"), 0);
    // 4711 is the model id that diagnosisConFichero puts in the header; reading the column
    // directly checks the write without going through the manager's own search.
    EXPECT_EQ(entero("SELECT FLD12 FROM TDB03 WHERE FLD01 = 1"), 4711);
    // Only the file goes; row 2 stays in the table, which is what separates the normal list from
    // the export list below.
    ASSERT_TRUE(QFile::remove(b->getNombreArchivo()));

    // Rows come newest first, and row 2 is left out for its missing file. The last field is the
    // permisos value, 2 for these own reports.
    EXPECT_EQ(diagnosis(g.searchInforme(-1, -1, -1)),
              QStringList({"3|0000003|0000003.xml|13|19/12/2026 10:20:30|PL-13|Trailer 13|Fleet Five|CIF-5|2",
                           "1|0000001|0000001.xml|12|19/12/2026 10:20:30|PL-12|Tractor 12|Seven Cargo|CIF-7|2"}));
    // Filters: a customer's vehicles, one vehicle; the count limits the rows before the file test.
    EXPECT_EQ(ids(g.searchInforme(-1, 5, -1)), QStringList({"3"}));
    EXPECT_EQ(ids(g.searchInforme(-1, -1, 12)), QStringList({"1"}));
    // A count of 2 takes rows 3 and 2, and then row 2 drops out for its missing file, leaving one
    // entry instead of moving on to row 1. A count of 0 sets no limit here, just as -1 does.
    EXPECT_EQ(ids(g.searchInforme(2, -1, -1)), QStringList({"3"}));
    EXPECT_EQ(ids(g.searchInforme(0, -1, -1)), QStringList({"3", "1"}));
    EXPECT_EQ(ids(g.obtenerInformesClientes()), QStringList({"3", "1"}));
    sql("DELETE FROM TDB03 WHERE FLD01 = 3");
    // Customer 5 has only row 2 left, whose file is gone, so the existence test must answer no
    // although a row is there. Customer 7 still has row 1 with its file.
    EXPECT_FALSE(g.exsitenInformes(-1, 5, -1));
    EXPECT_TRUE(g.exsitenInformes(-1, 7, -1));
    // The export list keeps row 2 without its file, and row 3 is absent only because its row was
    // deleted above. Here the tax id stays empty and permisos is 0.
    EXPECT_EQ(diagnosis(g.searchInformeImportacion(-1, -1, -1)),
              QStringList({"2|0000002|0000002.xml|13|19/12/2026 10:20:30|PL-13|Trailer 13|Fleet Five||0",
                           "1|0000001|0000001.xml|12|19/12/2026 10:20:30|PL-12|Tractor 12|Seven Cargo||0"}));
}

// Delete and update of each kind by network id: 0 and -1 remove the row, any other marks it deleted;
// an update of a shared row marks it modified.
TEST_F(InformesGuardados, DeleteAndUpdateFollowTheRowsNetworkId)
{
    // One entry per kind, so the same steps run against each table. The network and state columns
    // sit at different positions, and `listar` and `exportar` are both needed because they
    // disagree on rows marked deleted.
    struct TTipo {
        const char* tabla;
        const char* red;
        const char* estado;
        std::function<void(int32_t)> borrar;
        std::function<int32_t(int32_t, const QString&)> actualizar;
        std::function<QStringList()> listar;
        std::function<QStringList()> exportar;
    };
    // Each update lambda fills only id, path and vehicle, the values the check changes; the id
    // selects the row.
    const std::vector<TTipo> tipos = {
        {"TDB03", "FLD07", "FLD08", [this](int32_t id) { g.deleteInformeDiagnosis(id); },
         [this](int32_t id, const QString& ruta) {
             TInforme i;
             i.setId(id);
             i.setNombreArchivo(ruta);
             i.setIdVehiculo(12);
             return g.updateInforme(i);
         },
         [this] { return ids(g.searchInforme(-1, -1, -1)); },
         [this] { return ids(g.searchInformeImportacion(-1, -1, -1)); }},
        {"TDB05", "FLD07", "FLD08", [this](int32_t id) { g.deleteInformeMantenimiento(id); },
         [this](int32_t id, const QString& ruta) {
             TInformeMantenimiento i;
             i.setId(id);
             i.setNombreArchivo(ruta);
             i.setIdVehiculo(12);
             return g.updateInformeMant(i);
         },
         [this] { return ids(g.searchInformeMant(-1, -1, -1)); },
         [this] { return ids(g.searchInformeMantImportacion(-1, -1, -1)); }},
        {"TDB28", "FLD06", "FLD07", [this](int32_t id) { g.deleteInformeTiemposReparacion(id); },
         [this](int32_t id, const QString& ruta) {
             TInformeTiemposReparacion i;
             i.setId(id);
             i.setNombreArchivo(ruta);
             i.setIdVehiculo(12);
             return g.updateInformeTRep(i);
         },
         [this] { return ids(g.searchInformeTRep(-1, -1)); },
         [this] { return ids(g.searchInformeTRepImportacion()); }},
    };
    for (const TTipo& t : tipos) {
        const QString tabla = QLatin1String(t.tabla);
        // Rows 1 to 3 are for deleting, one for each network id 0, -1 and 57. Rows 4 and 5 remain
        // for the update, one unshared and one shared, and both start on vehicle 13 so that the
        // change to 12 shows.
        for (const auto& [id, red] : std::initializer_list<std::pair<int, int>>{{1, 0}, {2, -1}, {3, 57}, {4, 0}, {5, 57}})
            sql(QStringLiteral("INSERT INTO %1 (FLD01, FLD02, FLD03, FLD04, %2) VALUES (?, ?, ?, 13, ?)")
                    .arg(tabla, QLatin1String(t.red)),
                {id, enc("000000" + QString::number(id)), enc(fichero(QStringLiteral("Reports/%1-%2.xml").arg(tabla).arg(id))), red});
        const QString estado = QStringLiteral("SELECT %1 FROM %2 WHERE FLD01 = ?").arg(QLatin1String(t.estado), tabla);
        for (int32_t id : {1, 2, 3})
            t.borrar(id);
        // -99 means that entero found no row, so rows 1 and 2 are really gone, while shared row 3
        // survives with state -1.
        EXPECT_EQ(entero(estado, {1}), -99) << t.tabla;
        EXPECT_EQ(entero(estado, {2}), -99) << t.tabla;
        EXPECT_EQ(entero(estado, {3}), -1) << t.tabla;
        EXPECT_EQ(t.listar(), QStringList({"5", "4"})) << t.tabla;
        // The row marked deleted leaves the normal list but stays in the export list, so a caller
        // of the export must expect it there.
        EXPECT_EQ(t.exportar(), QStringList({"5", "4", "3"})) << t.tabla;
        // Update: path, vehicle and its owner; a shared row becomes modified and stays listed.
        const QString nueva = fichero(QStringLiteral("Reports/%1-new.xml").arg(tabla));
        EXPECT_EQ(t.actualizar(4, nueva), 1);
        EXPECT_EQ(t.actualizar(5, nueva), 1);
        // The unshared row ends in state 1 and the shared one in state 2. Both still appear in the
        // normal list, so state 2 must not be filtered out like -1.
        EXPECT_EQ(entero(estado, {4}), 1) << t.tabla;
        EXPECT_EQ(entero(estado, {5}), 2) << t.tabla;
        EXPECT_EQ(entero(QStringLiteral("SELECT FLD04 FROM %1 WHERE FLD01 = 5").arg(tabla)), 12);
        EXPECT_EQ(t.listar(), QStringList({"5", "4"})) << t.tabla;
    }
}

TEST_F(InformesGuardados, CountsApplyBeforeOrAfterTheFileTestByKind)
{
    for (int id = 1; id <= 3; ++id) {
        TInformeMantenimiento m;
        m.setNumFactura(QString::number(id));
        m.setNombreArchivo(fichero(QStringLiteral("Service Reports/m%1.xml").arg(id)));
        m.setIdVehiculo(12);
        m.setFechaCreacion("19/12/2026 11:00:00");
        ASSERT_EQ(g.insertarDatosInformeMant(m), 1);
        // As with diagnosis reports, the insert writes the row's id back into the record it was
        // given.
        EXPECT_EQ(m.getId(), id);
    }
    QFile::remove(inst.path() + "Service Reports/m3.xml");
    // For this kind a count of 0 gives no rows, unlike searchInforme, where 0 gives them all. Only
    // -1 means no limit in both.
    EXPECT_EQ(ids(g.searchInformeMant(0, -1, -1)), QStringList());
    // The count applies after the file test here: row 3 is passed over for its missing file and
    // row 2 fills the one place. searchInforme would have spent the place on row 3.
    EXPECT_EQ(ids(g.searchInformeMant(1, -1, -1)), QStringList({"2"}));
    EXPECT_EQ(ids(g.searchInformeMant(-1, -1, -1)), QStringList({"2", "1"}));
    EXPECT_EQ(ids(g.obtenerInformesClientesMant()), QStringList({"2", "1"}));
    // Vehicle 12 belongs to customer 7, so the customer filter finds the report through its
    // vehicle; the plate, names and tax id come from those rows, not from the inserted record.
    const auto m = g.searchInformeMant(1, 7, -1)->getElemento<TInformeMantenimiento>(0);
    EXPECT_EQ(QStringList({m->getNumFactura(), m->getFechaCreacion(), m->getMatricula(), m->getModelo(),
                           m->getNombreCliente(), m->getCIF()}),
              QStringList({"2", "19/12/2026 11:00:00", "PL-12", "Tractor 12", "Seven Cargo", "CIF-7"}));
    EXPECT_TRUE(g.existenInformesMant(-1, -1, 12));
    // The same count of 1 works the other way here: it limits the rows before the file test, so
    // only row 3 is looked at and row 2 is never reached.
    EXPECT_FALSE(g.existenInformesMant(1, -1, 12)); // the newest row has no file
}

// In workshop network 5: own reports, reports of a device sharing them (state 3), of one not sharing them
// (0), of an inactive one (network state 2) and of a device of another network.
TEST_F(InformesGuardados, InAWorkshopNetworkOtherDevicesReportsFollowTheirPermissions)
{
    // Each entry is network, device, network state and report state. Device 0 is the installation
    // itself, and each other device fails or passes on one condition, so a wrong result points to
    // the rule that broke.
    for (const auto& [red, venta, estadoRed, estadoInformes] : std::initializer_list<std::array<int, 4>>{
             {5, 0, 1, 1}, {5, 31, 1, 3}, {5, 32, 1, 0}, {5, 33, 2, 3}, {6, 34, 1, 1}})
        sql("INSERT INTO TDB24 (FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES (?, ?, ?, 1, 0, ?)",
            {red, venta, estadoRed, estadoInformes});
    // A row's id repeats its owner's number, so the results read as a list of devices. Owner 0
    // takes id 1 instead.
    for (const int propietario : {0, 31, 32, 33, 34}) {
        const int id = propietario == 0 ? 1 : propietario;
        sql("INSERT INTO TDB03 (FLD01, FLD02, FLD03, FLD04, FLD10) VALUES (?, ?, ?, -1, ?)",
            {id, enc(QString::number(id)), enc(fichero(QStringLiteral("Reports/n%1.xml").arg(id))), propietario});
        sql("INSERT INTO TDB20 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD12) VALUES (?, ?, ?, -1, 0, ?)",
            {id, enc(QString::number(id)), enc(fichero(QStringLiteral("LQT Reports/n%1.xml").arg(id))), propietario});
    }
    // The two searches return different element types, so each element is cast to find out which
    // it is. The result pairs id and permisos, for example "31:3".
    auto permisos = [](const TListaPtr& l) {
        QStringList r;
        for (int32_t i = 0; l && i < l->numElementos(); ++i) {
            const auto o = l->getElemento(i);
            if (const auto d = std::dynamic_pointer_cast<TInforme>(o))
                r << QStringLiteral("%1:%2").arg(d->getId()).arg(d->getPermisos());
            else if (const auto e = std::dynamic_pointer_cast<TInformeTestFinLinea>(o))
                r << QStringLiteral("%1:%2").arg(e->getId()).arg(e->getPermisos());
        }
        return r;
    };
    // Before a network is set, reports owned by other devices stay hidden, even that of device 31,
    // which shares its own.
    EXPECT_EQ(permisos(g.searchInforme(-1, -1, -1)), QStringList({"1:2"}));
    ASSERT_EQ(TConfiguracion::instancia()->setIdRedActual(5), 1);
    // Device 31 joins with permisos 3, its report state. Device 32 does not share, 33 is inactive
    // and 34 belongs to network 6, so none of them appears. The own report keeps permisos 2.
    EXPECT_EQ(permisos(g.searchInforme(-1, -1, -1)), QStringList({"31:3", "1:2"}));
    EXPECT_EQ(permisos(g.searchInformeLQT(-1, -1, -1)), QStringList({"31:3", "1:2"}));
    // The export list knows no network.
    EXPECT_EQ(ids(g.searchInformeImportacion(-1, -1, -1)), QStringList({"34", "33", "32", "31", "1"}));
}

TEST_F(InformesGuardados, TwoThreadsInsertingAtOnceGetTheirOwnRows)
{
    constexpr int kPorHilo = 25;
    // Each thread appends only to its own vector, so the lists need no lock; the database insert
    // is the only thing the threads compete for.
    std::vector<TInformePtr> informes[2];
    auto insertar = [&](int hilo) {
        for (int k = 0; k < kPorHilo; ++k) {
            auto i = std::make_shared<TInforme>();
            i->setCabecera(std::make_shared<TCabeceraInforme>());
            i->setNumFactura(QStringLiteral("T%1-%2").arg(hilo).arg(k));
            i->setNombreArchivo(inst.path() + "Reports/x.xml");
            // Failed inserts are simply not kept here; they show up after the join, when a list
            // holds fewer than 25 reports.
            if (TInformeDAO::insertarInforme(*i) == 1)
                informes[hilo].push_back(i);
        }
    };
    std::thread a(insertar, 0);
    std::thread b(insertar, 1);
    // Both threads must have ended before the lists are read, since nothing else orders those
    // accesses.
    a.join();
    b.join();
    std::set<int32_t> vistos;
    for (const auto& lista : informes) {
        ASSERT_EQ(lista.size(), size_t(kPorHilo));
        for (const TInformePtr& i : lista) {
            // insert reports false for an id already in the set, so the 50 reports must have 50
            // different ids.
            EXPECT_TRUE(vistos.insert(i->getId()).second) << i->getId();
            // Distinct ids are not enough, as two threads could have received each other's. The
            // row under each id must therefore hold that report's own number, such as T0-3.
            const TConsultaBDPtr q = bd().realizar_ConsultaBDMant("SELECT FLD02 FROM TDB03 WHERE FLD01 = ?", {i->getId()});
            ASSERT_FALSE(q->eof());
            EXPECT_EQ(dec(q->asString(0)), i->getNumFactura());
        }
    }
}

// Size is counted in whole mebibytes: 32505856 bytes are exactly 31 and exceed the limit, while
// one byte less counts as 30 and does not. The real threshold is thus 31 MiB, not one byte over
// 30.
TEST_F(InformesGuardados, ADocumentOfMoreThanThirtyWholeMebibytesIsNotShared)
{
    for (const auto& [bytes, grande] : std::initializer_list<std::pair<qint64, bool>>{
             {32505855, false}, {32505856, true}, {0, false}}) {
        const QString f = fichero("Reports/size.xml", "");
        // resize sets the length without writing any content, so the test needs no large buffer.
        QFile(f).resize(bytes);
        EXPECT_EQ(TGestionInformesGuardados::superaTamanoCompartido(f), grande) << bytes;
    }
    // A missing file has no size to exceed the limit, so the answer is false and not an error.
    EXPECT_FALSE(TGestionInformesGuardados::superaTamanoCompartido(inst.path() + "Reports/none.xml"));
}

// Stored paths that lead out of the report folders are never used: the row counts as without file (said
// once in the log, without the path); texts with quotes are stored and found as they are.
TEST_F(InformesGuardados, StoredPathsOutsideTheReportFoldersCountAsMissing)
{
    // The outside file really exists, so a check of existence alone would accept it; it must be
    // rejected for its location.
    test::TempFolder fuera;
    const QString secreto = fuera.file("x.xml");
    QFile s(secreto);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("secret");
    s.close();
    // The link's own path lies inside Reports, so comparing the text of the path is not enough:
    // only following the link shows that it leads outside.
    ASSERT_TRUE(QFile::link(secreto, inst.path() + "Reports/enlace.xml"));
    // The paths cover climbing with "..", absolute paths, a Windows drive path, the link, a climb
    // behind the right folder prefix, and the existing outside file.
    const QStringList rutas = {"../../etc/passwd", "/srv/x.xml", "C:\\Data\\abc.xml", inst.path() + "Reports/enlace.xml",
                               inst.path() + "Reports/../../x.xml", secreto};
    int id = 0;
    for (const QString& r : rutas)
        sql("INSERT INTO TDB05 (FLD01, FLD02, FLD03, FLD04) VALUES (?, ?, ?, -1)", {++id, enc("1"), enc(r)});
    // The table is read three times in a row, by two searches and an existence test, so that the
    // count of log lines below can show that a repeated read adds no second message.
    EXPECT_EQ(ids(g.searchInformeMant(-1, -1, -1)), QStringList());
    EXPECT_FALSE(g.existenInformesMant(-1, -1, -1));
    EXPECT_EQ(ids(g.searchInformeMant(-1, -1, -1)), QStringList());
    const QStringList lineas = lineasLog();
    for (int k = 1; k <= id; ++k)
        EXPECT_EQ(lineas.count(QStringLiteral("ATTENTION --> Stored reports: the file path of report %1 of TDB05 lies "
                                              "outside the report folders; the report counts as without file")
                                   .arg(k)),
                  1)
            << k;
    // The message names the report by id and table only; neither the stored path nor the outside
    // folder may reach the log.
    for (const QString& l : lineas)
        EXPECT_FALSE(l.contains("passwd") || l.contains(fuera.path())) << l.toStdString();

    // A number and a path with quotes and a comment are stored as they are, change no other row, and
    // are read back whole.
    const QString raro = "0000007' OR 1=1 --";
    // The number contains no slash, so it also works as a file name. Vehicle -1 matches no vehicle
    // row, which is why plate, vehicle name, customer and tax id are empty in the list below.
    const TInformePtr i = diagnosisConFichero(raro, -1);
    diagnosisConFichero("0000008", -1);
    i->setNombreArchivo(fichero("Reports/o'brien' OR '1'='1.xml"));
    // Only row 1 may take the new path. Had the quotes ended the text inside the statement, row 2
    // could have changed too, and the list below would show it.
    EXPECT_EQ(g.actualizarRutaInforme(*i), 1);
    EXPECT_EQ(diagnosis(g.searchInforme(-1, -1, -1)),
              QStringList({"2|0000008|0000008.xml|-1|19/12/2026 10:20:30|||||2",
                           "1|0000007' OR 1=1 --|o'brien' OR '1'='1.xml|-1|19/12/2026 10:20:30|||||2"}));
    // The newest row holds 0000008, so the next number is 0000009; the odd number stored before it
    // does not disturb the count.
    EXPECT_EQ(g.obtenerCodigo().value_or("<error>"), "0000009");
}

} // namespace informes_guardados
} // namespace korvex
