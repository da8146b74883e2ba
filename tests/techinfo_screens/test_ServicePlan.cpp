// The service plan and the model-information menu on a started control with the demo installation: the
// plan of the H500's D13 read through the technical-information manager, ticks and comments as the print
// data reads them (also inside a closed interval), Continue on a service with a technical note, and the
// menu's technical data, maintenance and bulletin views.
#include "techinfo/screens/datosmodelo/Frame_ModelInfo.h"
#include "techinfo/screens/servicios/Frame_Service.h"
#include "techinfo/viewers/Unit_ListGridSimpleServices.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "techinfo/Unit_GestionInformacionTecnica.h"
#include "platform/desktop/AbridorDocumentos.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

class AbridorGrabadorPlan : public TAbridorDocumentos {
public:
    bool hayVisorPdf() override { return true; }
    bool abrir(const QString& ruta) override
    {
        abiertos << ruta;
        return true;
    }
    QStringList abiertos;
};

class PlanServicios : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::carpetaEjecucionPropia(carpeta.path());
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::i4(1), Variant::i4(0)}), Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        plan = v->frameComo<TFrame_Service>(fService);
        menu = v->frameComo<TFrame_ModelInfo>(fModelInfo);
        ASSERT_NE(plan, nullptr);
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override
    {
        TAbridorDocumentos::establecer(nullptr);
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    Variant llamada(const QString& nombre, std::vector<Variant> args)
    {
        if (nombre == QLatin1String("startKorvexTruck"))
            args.insert(args.begin(), Variant::bstr(demo.path()));
        return test::llamarControl(control, nombre, std::move(args));
    }
    std::shared_ptr<infotecnica::TGestionInformacionTecnica> gestor() const
    {
        return std::dynamic_pointer_cast<infotecnica::TGestionInformacionTecnica>(gestionInformacionTecnica());
    }
    // The engine with its engine-of-model link, as the engine screen hands it over.
    TMotorizacionPtr motor(int32_t id, int32_t enlace) const
    {
        TMotorizacionPtr m = gestor()->obtenerMotorizacion(id);
        if (m)
            m->setIdMotorizacionModelo(enlace);
        return m;
    }
    // A service type of the D13 420 hp of the H500, as the model-information menu opens it: the oil
    // service by default.
    void cargarServicio(int32_t idTipo = 5201, const QString& nombre = QStringLiteral("Oil service"))
    {
        const TMotorizacionPtr m = motor(1, 1);
        ASSERT_TRUE(m);
        auto tipo = std::make_shared<TTipoServicio>(idTipo, nombre);
        tipo->setIntervalos(gestor()->obtenerIntervalosMotorizaciones(1, idTipo));
        TFlujoPantallas::de(*v).cargarServicioNew(m, tipo, tipo->getIntervalos());
        ASSERT_EQ(v->frame_Actual, SERVICIOS);
        QApplication::processEvents();
    }
    servicios::TListGridSimpleServices& grid() const { return *plan->grid(); }
    QStringList filas() const
    {
        QStringList r;
        for (int32_t i = 0; i < grid().countObjetos(); ++i) {
            const auto f = grid().getObjeto(i);
            r << QStringLiteral("%1|%2|%3|%4").arg(f->getValor(0), f->getValor(1), f->getValor(2), f->getValor(3));
        }
        return r;
    }
    int32_t fila(const QString& nombre) const
    {
        for (int32_t i = 0; i < grid().countObjetos(); ++i)
            if (grid().getObjeto(i)->getValor(1) == nombre)
                return i;
        return -1;
    }
    void pulsar(int32_t col, int32_t row)
    {
        const QPoint p = grid().CellRect(col, row).center();
        QTest::mouseMove(grid().viewport(), p);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, p);
    }
    bool habilitado(const char* b) const { return v->componenteHabilitado(QLatin1String(b)); }
    QStringList filasMenu() const
    {
        QStringList r;
        for (int32_t i = 0; i < menu->grid()->countObjetos(); ++i) {
            const auto f = menu->grid()->getObjeto(i);
            r << QStringLiteral("%1 %2").arg(f->getId()).arg(f->getValor(0));
        }
        return r;
    }
    void guardar(const QString& nombre)
    {
        QWidget* ventana = plan->window();
        const QString carpetaPantallas = QDir(test::binDir() + "/..").absolutePath() + "/screens/techinfo/";
        QDir().mkpath(carpetaPantallas);
        QImage imagen(ventana->size(), QImage::Format_ARGB32_Premultiplied);
        ventana->render(&imagen);
        imagen.save(carpetaPantallas + nombre, "PNG");
    }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_Service* plan = nullptr;
    TFrame_ModelInfo* menu = nullptr;
};

} // namespace

TEST_F(PlanServicios, TheOilServiceShowsEveryIntervalSectionAndServiceWithBoxesNotesAndComments)
{
    ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10101), Variant::i4(0)}), Variant::ui1(1));
    cargarServicio();
    EXPECT_EQ(plan->cabecera()->Caption(), QStringLiteral("Oil service"));
    // Interval and section rows have no box; a section with services starts with the comments heading;
    // only the oil filter and the gearbox oil have a technical note.
    EXPECT_EQ(filas(), (QStringList{
                           "|Every 60 000 km||",
                           "|Engine||",
                           "|||Comments",
                           "1|Change engine oil||",
                           "1|Replace oil filter|1|",
                           "|Chassis||",
                           "|||Comments",
                           "1|Grease chassis points||",
                           "|Every 120 000 km||",
                           "|Transmission||",
                           "|||Comments",
                           "1|Change gearbox oil|1|",
                           "1|Check clutch wear||",
                           "1|Inspect propeller shaft <U-joints> & centre bearing||",
                       }));
    guardar("SERVICIOS-control.png");
}

TEST_F(PlanServicios, ASectionWithoutServicesShowsItsRowWithoutTheCommentsHeading)
{
    // The D13's inspection every 60 000 km holds the section "Cab" with no service yet.
    ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10101), Variant::i4(0)}), Variant::ui1(1));
    cargarServicio(5202, QStringLiteral("Inspection"));
    EXPECT_EQ(filas(), (QStringList{
                           "|Every 60 000 km||",
                           "|Engine||",
                           "|||Comments",
                           "1|Check drive belts||",
                           "|Chassis||",
                           "|||Comments",
                           "1|Check brake linings||",
                           "|Cab||",
                       }));
    const int32_t cab = fila("Cab");
    ASSERT_GE(cab, 0);
    EXPECT_TRUE(grid().getObjeto(cab)->objetosHijos.empty());
    guardar("SERVICIOS-empty-section.png");
}

TEST_F(PlanServicios, ContinueOnlyOnAServiceWithANoteAndItShowsThatNote)
{
    ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10101), Variant::i4(0)}), Variant::ui1(1));
    cargarServicio();
    pulsar(2, fila("Check clutch wear"));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    pulsar(2, fila("Change gearbox oil"));
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    EXPECT_EQ(plan->idNotaTecnica(), 12);
    pulsar(2, fila("Every 120 000 km"));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    pulsar(2, fila("Change gearbox oil"));
    plan->visualizarNotaTecnica();
    EXPECT_EQ(v->frame_Actual, NOTATECNICA);
}

TEST_F(PlanServicios, TicksAndCommentsAreWhatThePrintDataReadsAlsoInsideAClosedInterval)
{
    ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10101), Variant::i4(0)}), Variant::ui1(1));
    cargarServicio();
    // A press on the name ticks and a second unticks; Space likewise.
    const int32_t aceite = fila("Change engine oil");
    pulsar(1, aceite);
    EXPECT_EQ(plan->estaChequeado(5101), "YES");
    pulsar(1, aceite);
    EXPECT_EQ(plan->estaChequeado(5101), "NO");
    QTest::keyClick(&grid(), Qt::Key_Space);
    EXPECT_EQ(plan->estaChequeado(5101), "YES");
    // A comment typed into the gearbox oil's comment cell: press to select it, press again to edit.
    const int32_t caja = fila("Change gearbox oil");
    pulsar(0, caja);
    EXPECT_EQ(plan->estaChequeado(8806), "YES");
    pulsar(3, caja);
    pulsar(3, caja);
    ASSERT_NE(grid().InplaceEditor(), nullptr);
    ASSERT_TRUE(grid().InplaceEditor()->Visible());
    QTest::keyClicks(grid().InplaceEditor(), QStringLiteral("<b>\"75W-80\" & done"));
    EXPECT_EQ(plan->getComentarios(8806), QStringLiteral("<b>\"75W-80\" & done"));
    EXPECT_EQ(plan->getComentarios(5101), QString());
    EXPECT_EQ(plan->estaChequeado(424242), "NO");
    guardar("SERVICIOS-ticked.png");

    // The interval closed: its services are no longer shown but keep their tick and comment.
    QTest::keyClick(&grid(), Qt::Key_Return);
    pulsar(1, fila("Every 120 000 km"));
    pulsar(1, fila("Every 120 000 km"));
    ASSERT_EQ(fila("Change gearbox oil"), -1);
    EXPECT_EQ(plan->estaChequeado(8806), "YES");
    EXPECT_EQ(plan->getComentarios(8806), QStringLiteral("<b>\"75W-80\" & done"));
    EXPECT_EQ(v->estaCheckeadoServicio(8806), "YES");
    EXPECT_EQ(v->obtenerComentarios(8806), QStringLiteral("<b>\"75W-80\" & done"));

    // A new load empties ticks and comments.
    cargarServicio();
    EXPECT_EQ(plan->estaChequeado(8806), "NO");
    EXPECT_EQ(plan->getComentarios(8806), QString());
    for (int32_t r = 0; r < grid().RowCount(); ++r)
        EXPECT_EQ(grid().Cells(3, r), QString()) << r;
}

TEST_F(PlanServicios, TheMenuListsTheEnginesTypesServiceTypesWithTheirNoteAndTheBulletins)
{
    ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10101), Variant::i4(0)}), Variant::ui1(1));
    v->frame_Actual = DATOSMODELO;
    // Technical data: the D13 lists its listed type; the D16 has relevant types only, so the header alone.
    EXPECT_EQ(menu->cargarFrame(10101, motor(1, 1), 0), 1);
    EXPECT_EQ(filasMenu(), (QStringList{"5 Technical data", "1 Service specifications"}));
    EXPECT_EQ(menu->cargarFrame(10103, motor(4, 4), 0), 1);
    EXPECT_EQ(filasMenu(), (QStringList{"5 Technical data"}));

    // Maintenance: the D13 of the H500 with its note 12 shows Info; the header enables Info, not Continue.
    EXPECT_EQ(menu->cargarFrame(10101, motor(1, 1), 1), 1);
    EXPECT_EQ(filasMenu(), (QStringList{"6 Maintenance", "3 Oil service", "3 Inspection"}));
    EXPECT_EQ(menu->idNotaTecnica(), 12);
    EXPECT_TRUE(v->componenteVisible(QStringLiteral("RoundButton_Info")));
    menu->grid()->setItemIndex(0);
    menu->ListGridSimple_ModelInfoClick();
    EXPECT_TRUE(habilitado("RoundButton_Info"));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    menu->grid()->setItemIndex(1);
    menu->ListGridSimple_ModelInfoClick();
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    // The type's intervals come with it; Continue opens its plan.
    const auto tipo = std::dynamic_pointer_cast<TTipoServicio>(menu->grid()->getObjeto(1)->getObjeto());
    ASSERT_TRUE(tipo && tipo->getIntervalos());
    EXPECT_EQ(tipo->getIntervalos()->numElementos(), 2);
    menu->cargarOpcionInformacionTecnica();
    EXPECT_EQ(v->frame_Actual, SERVICIOS);
    EXPECT_EQ(plan->tipoServicio(), tipo);
    EXPECT_NE(fila("Change gearbox oil"), -1);

    // The D13 of the H5xx: a service type whose engine has no technical note hides Info.
    v->frame_Actual = DATOSMODELO;
    EXPECT_EQ(menu->cargarFrame(10102, motor(1, 3), 1), 1);
    EXPECT_EQ(filasMenu(), (QStringList{"6 Maintenance", "3 Inspection"}));
    EXPECT_EQ(menu->idNotaTecnica(), 0);
    EXPECT_FALSE(v->componenteVisible(QStringLiteral("RoundButton_Info")));
}

TEST_F(PlanServicios, TheDosingLeafOpensItsPdfAndNoModelShowsNoBulletins)
{
    // No model selected: nothing shown, result 0.
    EXPECT_EQ(menu->cargarFrame(-1, nullptr, 2), 0);
    EXPECT_EQ(menu->grid()->countObjetos(), 0);

    ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10104), Variant::i4(0)}), Variant::ui1(1));
    auto abridor = std::make_shared<AbridorGrabadorPlan>();
    TAbridorDocumentos::establecer(abridor);
    const QString klva = demo.path() + "KLVA Files/";
    QDir().mkpath(klva);
    {
        QFile f(klva + "2009_123.pdf");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    // The selection's content check of the bulletins leaves the dosing entries on.
    gestor()->getDocumentoDAO()->setSistemaKelva(true);
    EXPECT_EQ(menu->cargarFrame(10104, nullptr, 2), 1);
    const QStringList r = filasMenu();
    ASSERT_GE(r.size(), 3);
    EXPECT_EQ(r.at(0), QStringLiteral("8 Technical bulletins"));
    const qsizetype kelva = r.indexOf(QStringLiteral("10 Dosing system manual"));
    ASSERT_NE(kelva, -1) << r.join(" / ").toStdString();
    menu->grid()->setItemIndex(int32_t(kelva));
    menu->ListGridSimple_ModelInfoClick();
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    menu->cargarOpcionInformacionTecnica();
    // Language 1 has no file of its own: the fall-back file of language 123.
    EXPECT_EQ(abridor->abiertos, QStringList{klva + "2009_123.pdf"});
}
