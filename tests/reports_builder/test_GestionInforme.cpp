// The report builder on the demo installation: the real selection manager on the demo catalogue, the
// real user database and cipher, and recording screen-side routines in place of the main window.
#include "common/InstalacionPrueba.h"

#include "catalogue/selection/EntornoCatalogo.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/log/GestionLog.h"
#include "foundation/records/GestionDatosEmpresa.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/Clock.h"
#include "reports/records/LineaInformeDAO.h"
#include "reports/services/InformeGrafica.h"
#include "reports/widgets/builder/GestionInforme.h"

#include <gtest/gtest.h>

namespace korvex {
namespace constructor_informe {

using informes::TGestionInforme;

// The line holds exactly the values given, with no padding, so a test can hand over fewer or more
// values than the builder keeps and see how it evens them out.
TLineaInformePtr linea(int32_t tipo, const QStringList& valores)
{
    auto l = std::make_shared<TLineaInforme>();
    l->setTipo(tipo);
    *l->getValores() = valores;
    return l;
}

// Fixture of the builder tests. The screen side is two lambdas that record what they are asked and
// answer with respuesta and aceptar, so a test steers the builder by setting those two flags
// before the call.
class Constructor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is fixed before anything starts, since the heading takes its date and start
        // time from it: the tests expect exactly 04/03/2026 and 09:08:07.
        reloj = std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 3, 4), QTime(9, 8, 7)));
        Clock::install(reloj);
        inicio.setTrazaSesion(false);
        ASSERT_EQ(inicio.iniciar(demo.path(), 1, false), 1) << inicio.error().toStdString();
        TEntornoCatalogo::usarSistema();
        iniciarGestionSeleccion(10);
        // The first colour differs from the other four, so a mix-up between it and them shows in
        // the colour tests. The lambdas capture the fixture, hence the builder must not outlive
        // it.
        builder = std::make_unique<TGestionInforme>(
            16777215, -16777194, -16777194, -16777194, -16777194,
            informes::TPantallaInforme{
                [this](const TInformePtr& i, bool vista) {
                    // Records the report and the preview flag before answering. The answer is
                    // false unless a test changes it, so an export is refused by default.
                    exportados.push_back({i, vista});
                    return respuesta;
                },
                [this](const QString& t, const QString& x, const QString& a, const QString& c) {
                    // The four texts of a question become one string such as
                    // "title|text|accept|cancel", which lets a test compare the whole question at
                    // once.
                    preguntas << QStringList{t, x, a, c}.join('|');
                    return aceptar;
                }});
        builder->OnCreateReport = [this] { ++creados; };
        builder->OnCloseReport = [this] { ++cerrados; };
    }
    void TearDown() override
    {
        // The builder goes first, while the selection manager and the clock are still installed.
        // Both of those are global and are cleared so that the next test starts without them.
        builder.reset();
        establecerGestionSeleccion(nullptr);
        Clock::install(nullptr);
    }
    static TGestionSeleccion& sel() { return *gestionSeleccion(); }
    // Selects from the top down: vehicle type, brand, model, then trade name. A den of 0 leaves
    // the trade name unselected. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    void seleccionarModelo(int32_t modelo = 10101, int32_t den = 50003)
    {
        ASSERT_EQ(sel().seleccionarTipoVehiculo(1), 1);
        ASSERT_EQ(sel().seleccionarMarca(101), 1);
        ASSERT_EQ(sel().seleccionarModelo(modelo), 1);
        if (den > 0)
            sel().seleccionarDenComercial(den, -1);
    }
    // The stored lines as "report:type:v1|..|v5", in order.
    static QStringList filas()
    {
        QStringList r;
        const auto q = TDataModule_BD::instalado().realizar_ConsultaBDMant(
            QStringLiteral("SELECT FLD02 FROM TDB23 ORDER BY FLD01"));
        // The query gives one row per stored line, so a report's id repeats. Keeping only its
        // first appearance reads each report once: rows 4, 4, 5 give the ids 4 and 5.
        QList<int32_t> ids;
        for (; !q->eof(); q->next())
            if (!ids.contains(q->asInteger(0)))
                ids << q->asInteger(0);
        for (int32_t id : ids) {
            // The lines are read back through the DAO and not from the raw table, so the texts
            // compared are the decoded ones a reader of the report would get.
            const TListaPtr l = TLineaInformeDAO::searchLineasInforme(id);
            for (int32_t i = 0; i < l->numElementos(); ++i) {
                const auto li = l->getElemento<TLineaInforme>(i);
                r << QStringLiteral("%1:%2:%3").arg(id).arg(li->getTipo()).arg(li->getValores()->join('|'));
            }
        }
        return r;
    }
    static int32_t cuenta(const char* tabla)
    {
        // The table name is written into the statement itself because SQL takes no parameter in
        // that place. Callers pass literal names.
        return TDataModule_BD::instalado()
            .realizar_ConsultaBDMant(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla)))
            ->asInteger(0);
    }

    // Kept beside the installed pointer so that a test can move the time on while a report is
    // open.
    std::shared_ptr<ManualClock> reloj;
    // Members are destroyed in reverse order, so the installation folder outlives the settings hub
    // started on it.
    test::InstalacionDemo demo;
    TInicioConfiguracion inicio;
    std::unique_ptr<TGestionInforme> builder;
    // Holds the reports themselves, which lets a test check that the very object of the builder
    // was handed over.
    std::vector<std::pair<TInformePtr, bool>> exportados;
    QStringList preguntas;
    bool respuesta = false;
    bool aceptar = false;
    int creados = 0;
    int cerrados = 0;
};

TEST_F(Constructor, ColoursAreKeptAsDecimalTexts)
{
    EXPECT_EQ(builder->getColorNaranja(), "16777215");
    for (const QString& c : {builder->getColorCabeceraInforme(), builder->getColorFuenteAzul(),
                             builder->getColorCabeceraPausarSO(), builder->getColorFuenteGris()})
        EXPECT_EQ(c, "-16777194");
    // Before the first line there is neither a report nor a session, and -1 stands for no session
    // model.
    EXPECT_EQ(builder->getInforme(), nullptr);
    EXPECT_EQ(builder->getIdModeloSesion(), -1);
}

TEST(ConstructorInstalado, TheSessionStartInstallsTheBuilderAsTheReportManager)
{
    // Both lookups must be empty at first, otherwise the checks below could pass on a builder left
    // by another test.
    EXPECT_EQ(informes::gestionInforme(), nullptr);
    EXPECT_EQ(informeGrafica(), nullptr);
    // The session start's hook of reports/services, as the host calls it.
    const std::shared_ptr<korvex::TGestionInforme> creado = crearGestionInformeSesion();
    // The hook returns the base type of the services; the cast proves that the object behind it is
    // the builder.
    const auto b = std::dynamic_pointer_cast<TGestionInforme>(creado);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(informes::gestionInforme(), b.get());
    EXPECT_EQ(&korvex::TGestionInforme::instancia(), b.get());
    // The cast to the interface comes before the comparison because a base part may lie at another
    // address than the whole object.
    EXPECT_EQ(informeGrafica(), static_cast<IInformeGrafica*>(b.get()));
    EXPECT_EQ(QStringList({b->getColorNaranja(), b->getColorCabeceraInforme(), b->getColorFuenteGris()}),
              QStringList({"16777215", "-16777194", "-16777194"}));
    // Clearing the instance empties both lookups at once and leaves no global builder to later
    // tests.
    korvex::TGestionInforme::setInstancia(nullptr);
    EXPECT_EQ(informes::gestionInforme(), nullptr);
    EXPECT_EQ(informeGrafica(), nullptr);
}

TEST_F(Constructor, TheFirstLineStartsTheReportWithItsHeadingAndSectionsOpenOncePerTradeName)
{
    seleccionarModelo();
    // Read before the first line, because starting the report moves the session number on by one.
    const int32_t sesion = gestionLog() ? gestionLog()->getNumSesion() : 0;
    auto primera = linea(2, {"Label", "Value"});
    builder->insertarLineaInforme(primera);
    EXPECT_EQ(creados, 1);
    ASSERT_TRUE(builder->getInforme());
    const int32_t id = builder->getInforme()->getId();
    EXPECT_GT(id, 0);
    EXPECT_EQ(builder->getIdModeloSesion(), 10101);
    // The caller's own line is changed: its two values are filled up with empty texts to six. Five
    // of them reach the database, as the stored rows below show.
    EXPECT_EQ(*primera->getValores(), QStringList({"Label", "Value", "", "", "", ""}));
    if (gestionLog()) {
        EXPECT_EQ(gestionLog()->getNumSesion(), sesion + 1);
    }
    const TCabeceraInformePtr c = builder->getInforme()->getCabecera();
    ASSERT_TRUE(c);
    // The end time stays empty while the report is open; the export fills it in.
    EXPECT_EQ(QStringList(
                  {c->getTipoVehiculo(), c->getMarca(), c->getFecha(), c->getHoraInicio(), c->getHoraFin()}),
              QStringList({"Trucks", "Halvorsen", "04/03/2026", "09:08:07", ""}));
    EXPECT_EQ(c->getidModelo(), 10101);
    // The flag is true after a section has been opened and false after a call that found the
    // section already open.
    EXPECT_TRUE(builder->insertarDatoECUConexion);

    // The same trade name again opens nothing; another one a second section.
    builder->insertarDenComercial();
    EXPECT_FALSE(builder->insertarDatoECUConexion);
    builder->insertarLineaInforme(linea(10, {"Three", "values", "here"}));
    // Seven values go in and only the first five are stored: "", Seven, 3, 4 and 5.
    builder->insertarLineaInforme(linea(9, {"", "Seven", "3", "4", "5", "6", "7"}));
    sel().seleccionarDenComercial(50001, -1);
    builder->insertarDenComercial();
    EXPECT_TRUE(builder->insertarDatoECUConexion);
    EXPECT_EQ(creados, 1);
    const QString p = QString::number(id) + ':';
    // The type 7 rows are the section headings. The first one stands before the label line
    // although the test inserted only that line, because the builder opens the section first.
    EXPECT_EQ(filas(),
              QStringList({p + "7:ABS, ABS||||", p + "2:Label|Value|||", p + "10:Three|values|here||",
                           p + "9:|Seven|3|4|5", p + "7:EMS, Engine control||||"}));
}

TEST_F(Constructor, ACounterThatCannotBeStoredLosesTheLinesWithoutStartingReportsAgain)
{
    seleccionarModelo();
    // Without this table the builder cannot store the counter of the new report, and the report's
    // id stays -1.
    ASSERT_TRUE(TDataModule_BD::instalado().realizar_BorradoBDMant(QStringLiteral("DROP TABLE TDB22")));
    builder->insertarLineaInforme(linea(2, {"Label", "Value"}));
    // One insertion opens the section and then adds the line. A count of 1 shows that the id -1
    // did not make the second step start another report.
    EXPECT_EQ(creados, 1);
    ASSERT_TRUE(builder->getInforme());
    EXPECT_EQ(builder->getInforme()->getId(), -1);
    EXPECT_EQ(cuenta("TDB23"), 0);
    // The next line tries a new report again.
    builder->insertarLineaInforme(linea(2, {"Label", "Value"}));
    EXPECT_EQ(creados, 2);
    EXPECT_EQ(cuenta("TDB23"), 0);
}

TEST_F(Constructor, TheLayoutPassOpensEverySectionWithABlankLineAndTabulatesItsLabels)
{
    TLista lineas;
    // Pairs of line type and label length; the labels are runs of x of that length.
    const std::pair<int32_t, int> tabla[] = {{7, 1}, {2, 5}, {2, 8}, {1, 1}, {10, 16}};
    for (const auto& [tipo, largo] : tabla)
        lineas.setElemento(linea(tipo, {QString(largo, 'x'), "v", "", "", ""}));
    TGestionInforme::calcularTabulaciones(lineas);
    QStringList r;
    for (int32_t i = 0; i < lineas.numElementos(); ++i) {
        const auto l = lineas.getElemento<TLineaInforme>(i);
        r << QStringLiteral("%1/%2/%3")
                 .arg(l->getTipo())
                 .arg(l->getTabulacion())
                 .arg(l->getValores()->size());
    }
    // Five lines go in and six come out. The first section has labels of 1, 5 and 8 characters and
    // gets 8 throughout. The type 1 line begins a second section, so a type 0 line is put before
    // it, and the longest label there gives 16. No blank line goes before the first section.
    EXPECT_EQ(r, QStringList({"7/8/5", "2/8/5", "2/8/5", "0/16/5", "1/16/5", "10/16/5"}));
}

TEST_F(Constructor, SelectionChecksFollowTheOpenSession)
{
    EXPECT_EQ(builder->modeloSeldentroSession(), 1); // no session, nothing selected
    EXPECT_TRUE(builder->denComercialSeldentroSession());
    seleccionarModelo();
    builder->comenzarInforme();
    // 2 means that the selected model is the one of the open session; after another model is
    // chosen the answer is -1.
    EXPECT_EQ(builder->modeloSeldentroSession(), 2);
    builder->insertarDenComercial();
    EXPECT_TRUE(builder->denComercialSeldentroSession());
    sel().seleccionarDenComercial(50001, -1);
    EXPECT_FALSE(builder->denComercialSeldentroSession());
    ASSERT_EQ(sel().seleccionarModelo(10102), 1);
    EXPECT_EQ(builder->modeloSeldentroSession(), -1);

    // A session opened by VIN, the same VIN selected.
    ASSERT_EQ(sel().seleccionarTipoVehiculo(1), 1);
    auto vin = std::make_shared<TVIN>(0, QStringLiteral("Titan 4x2 2016"));
    vin->setVIN(QStringLiteral("WBM1234567890123"));
    sel().seleccionarVIN(vin);
    builder->comenzarInforme();
    // A session opened by VIN has no catalogue model and carries the fixed id 99999 instead.
    EXPECT_EQ(builder->getIdModeloSesion(), 99999);
    EXPECT_EQ(builder->modeloSeldentroSession(), 2);
}

TEST_F(Constructor, AVINSessionWhoseDecoderFailsGetsAHeaderWithTheVINAndTheSystemsOnly)
{
    ASSERT_EQ(sel().seleccionarTipoVehiculo(1), 1);
    auto vin = std::make_shared<TVIN>(0, QStringLiteral("Titan 4x2 2016"));
    vin->setVIN(QStringLiteral("WBM1234567890123"));
    sel().seleccionarVIN(vin);
    builder->comenzarInforme();
    const TCabeceraInformePtr c = builder->getInforme()->getCabecera();
    // Until the American header is set, the model text of the heading is the VIN itself.
    EXPECT_EQ(c->getModelo(), "WBM1234567890123");
    EXPECT_EQ(c->getidModelo(), 99999);
    EXPECT_EQ(c->getMarca(), "");

    auto sistemas = std::make_shared<TLista>();
    sistemas->setElemento(std::make_shared<TStringList>(QStringList{"ABS", "OK"}));
    builder->setCabeceraAmericana(sistemas);
    const TCabeceraAmericanaPtr a = builder->getInforme()->getCabeceraAmericana();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getVIN(), "WBM1234567890123");
    // With a failed decoder the information is an empty list and not a null one, so its elements
    // can be counted.
    EXPECT_EQ(a->getVINInformation()->numElementos(), 0);
    EXPECT_EQ(a->getDenComercialesDet(), sistemas);
    // c was fetched before the call, so the existing heading was changed in place: the VIN gives
    // way to the vehicle's name.
    EXPECT_EQ(c->getModelo(), "Titan 4x2 2016");
}

TEST_F(Constructor, ExportKeepsTheSessionUntilTheScreenSideTakesTheReport)
{
    // The company's texts reach the footer as written.
    ASSERT_EQ(TGestionDatosEmpresa().actualizarDatosEmpresa(
                  0, QString(), true,
                  TDatosEmpresa("O'Brien & Sons", "555-0100", "", "", "1 Quay St", "", "", "", "B-'77")),
              1);
    seleccionarModelo();
    builder->insertarLineaInforme(linea(2, {"Label", "Value"}));
    // Time moves on so that the end time can be told from the start time.
    reloj->setNow(QDateTime(QDate(2026, 3, 4), QTime(10, 0, 1)));

    // The screen side answers false, so the session, its stored rows and the report all stay, and
    // the export can be tried again.
    EXPECT_FALSE(builder->exportarInformeToIDD(false));
    ASSERT_EQ(exportados.size(), 1u);
    EXPECT_FALSE(exportados[0].second);
    const TInformePtr informe = builder->getInforme();
    EXPECT_EQ(exportados[0].first, informe);
    EXPECT_TRUE(builder->getSession());
    EXPECT_EQ(cerrados, 0);
    EXPECT_EQ(cuenta("TDB23"), 2);
    // Footer, end time and body are filled in even though the report was refused, because the
    // screen side receives the finished report.
    ASSERT_TRUE(informe->getPie());
    EXPECT_EQ(QStringList({informe->getPie()->getNombreEmpresa(), informe->getPie()->getDireccion(),
                           informe->getPie()->getCIF(), informe->getPie()->getTelefono()}),
              QStringList({"O'Brien & Sons", "1 Quay St", "B-'77", "555-0100"}));
    EXPECT_EQ(informe->getCabecera()->getHoraFin(), "10:00:01");
    // Two lines: the section heading and the label line.
    EXPECT_EQ(informe->getCuerpo()->getLineas()->numElementos(), 2);

    respuesta = true;
    EXPECT_TRUE(builder->exportarInformeToIDD(false));
    EXPECT_FALSE(builder->getSession());
    EXPECT_EQ(builder->getIdModeloSesion(), -1);
    EXPECT_EQ(builder->getSessionDenComercial(), -1);
    EXPECT_EQ(cerrados, 1);
    // Once the report is taken, both its counter and its lines leave the database.
    EXPECT_EQ(cuenta("TDB22"), 0);
    EXPECT_EQ(cuenta("TDB23"), 0);
    EXPECT_EQ(builder->getInforme(), informe); // kept until the next start
}

TEST_F(Constructor, AStartWithoutModelOrVINRaisesAndStoresNothing)
{
    ASSERT_EQ(sel().seleccionarTipoVehiculo(1), 1);
    EXPECT_THROW(builder->comenzarInforme(), EKorvex);
    // Inserting a line starts the report by itself and so meets the same refusal.
    EXPECT_THROW(builder->insertarLineaInforme(linea(2, {"a", "b"})), EKorvex);
    EXPECT_EQ(creados, 0);
    EXPECT_FALSE(builder->getSession());
    EXPECT_EQ(cuenta("TDB22"), 0);
    EXPECT_EQ(cuenta("TDB23"), 0);
    // A model without a trade name or system: the report starts, the section cannot open.
    seleccionarModelo(10101, 0);
    EXPECT_THROW(builder->insertarLineaInforme(linea(2, {"a", "b"})), EKorvex);
    // The label line is not stored without its section, so a failed section leaves no row behind.
    EXPECT_EQ(cuenta("TDB23"), 0);
}

TEST_F(Constructor, TheClosingQuestionsExportOnAcceptAndAbandonOnCancel)
{
    seleccionarModelo();
    builder->insertarLineaInforme(linea(2, {"Label", "Value"}));
    builder->mostrarMensajePreguntaFinalizarInforme();
    ASSERT_EQ(preguntas.size(), 1);
    EXPECT_EQ(exportados.size(), 0u);
    // Abandoning also drops the report object, unlike a finished export, which keeps it until the
    // next start.
    EXPECT_EQ(builder->getInforme(), nullptr);
    EXPECT_FALSE(builder->getSession());
    EXPECT_EQ(cuenta("TDB23"), 0);
    EXPECT_EQ(cerrados, 1);

    builder->insertarLineaInforme(linea(2, {"Label", "Value"}));
    aceptar = true;
    builder->mostrarMensajePreguntaSalir();
    ASSERT_EQ(exportados.size(), 1u);
    // respuesta is still false here, so a preview ends the session even when the screen side
    // answers false.
    EXPECT_TRUE(exportados[0].second); // exported as a preview: the session ends
    EXPECT_FALSE(builder->getSession());
    EXPECT_EQ(cuenta("TDB23"), 0);
    EXPECT_EQ(cerrados, 2);
    // Both questions, on finishing and on leaving, show the same text and buttons.
    EXPECT_EQ(
        preguntas,
        QStringList(2, "ATTENTION|A diagnosis report is open. Do you want to finish it?|OK|Cancel"));
}

} // namespace constructor_informe
} // namespace korvex
