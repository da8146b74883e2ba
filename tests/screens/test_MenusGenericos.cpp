// The generic road's screens on a control started on the demo: the OBD menu opened by the generic model
// 689 (its two groupings, the system manufacturers' road to the manual selection with the powertrain
// catalogue, the OBD road to the generic system selection), a model group's menu, and the SAE
// manufacturers' tree with its information buttons and the rules of its modes.
#include "screens/selection/manual/Frame_SeleccionManualNafta.h"
#include "screens/selection/sae/Frame_MenuSeleccionOBD.h"
#include "screens/selection/sae/Frame_ModelosSAE.h"

#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/queries/Unit_FabricanteSAEDAO.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/TipoVehiculo.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QCoreApplication>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

// The SAE trade names as the tree names them.
const QString kBMABS = QStringLiteral("BM-ABS, Bendmark ABS");
const QString kNWBCM = QStringLiteral("NW-BCM, Northway body controller");
const QString kNWBRK = QStringLiteral("NW-BRK, Northway brakes");
// The brake units the demo truck's scan finds, listed under their SAE manufacturers too.
const QString kKB7 = QStringLiteral("KB-7, Kestrel brake control");
const QString kKB7T = QStringLiteral("KB-7 T, Kestrel trailer brakes");

class MenusGenericos : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString runtime = carpeta.path() + "run";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        v->formulario().window()->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        int32_t dispid = 0;
        EXPECT_EQ(control->getIDOfName(nombre, &dispid), S_OK);
        Variant r;
        EXPECT_EQ(control->invoke(dispid, DISPATCH_METHOD, args, &r), S_OK) << nombre.toStdString();
        return r;
    }
    void abrir(int32_t modelo)
    {
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(modelo), Variant::i4(0)}), Variant::ui1(1));
    }
    static QStringList columna(TListGridSimple* g, int32_t c = 0)
    {
        QStringList r;
        for (int32_t i = 0; i < g->RowCount() - g->FixedRows(); ++i)
            if (const TObjetoGridSimplePtr o = g->getObjeto(g->FixedRows() + i))
                r << o->getValor(c);
        return r;
    }
    bool habilitado(const char* b) const { return v->componenteHabilitado(QLatin1String(b)); }
    static void guardar(QWidget* w, const QString& nombre)
    {
        const QString fichero = test::binDir() + "/../screens/" + nombre + ".png";
        QDir().mkpath(QFileInfo(fichero).absolutePath());
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->grab().save(fichero)) << fichero.toStdString();
    }
    TFrame_MenuSeleccionOBD* menu() const { return dynamic_cast<TFrame_MenuSeleccionOBD*>(v->frameDe(fMenuSeleccionOBD)); }
    // The SAE tree on the window, loaded with every SAE manufacturer that has a trade name of a type.
    TFrame_ModelosSAE* cargarSAE(int32_t tipoSistema, int32_t info, bool filtrado, int32_t imagenFiltrada = 0)
    {
        auto* sae = dynamic_cast<TFrame_ModelosSAE*>(v->frameDe(fModelosSAE));
        EXPECT_NE(sae, nullptr);
        if (!sae)
            return nullptr;
        const TListaPtr fabricantes = TFabricanteSAEDAO::getFabricantesSAE(TGestionSeleccion::kMarcaSAE, tipoSistema);
        auto todas = std::make_shared<TLista>();
        for (int32_t i = 0; i < fabricantes->numElementos(); ++i) {
            const auto f = fabricantes->getElemento<TFabricanteSAE>(i);
            gestionSeleccion()->seleccionarModelo(f->getId());
            const TListaPtr dens = gestionSeleccion()->obtenerDenominacionesComerciales(-1);
            f->setDenComerciales(dens);
            for (int32_t j = 0; dens && j < dens->numElementos(); ++j) {
                const auto d = dens->getElemento<TDenominacionComercial>(j);
                if (filtrado && d->getIdImagenInfo() == 0)
                    d->setIdImagenInfo(imagenFiltrada);
                todas->setElemento(d);
            }
        }
        v->configurarBotonera(MODELOSSAE);
        v->cargarInformationArea(MODELOSSAE);
        v->cambiarFrame(MODELOSSAE, sae);
        sae->cargarFrame(fabricantes, filtrado ? todas : nullptr, true, info);
        return sae;
    }
    // The data row of the text; -1 when none.
    static int32_t fila(TListGridSimple* g, const QString& texto)
    {
        const QStringList c = columna(g);
        return int32_t(c.indexOf(texto));
    }
    void clic(TFrame_ModelosSAE* sae, const QString& texto)
    {
        const int32_t f = fila(sae->lista(), texto);
        ASSERT_GE(f, 0) << texto.toStdString();
        sae->lista()->setItemIndex(f);
        sae->ListGridSimple_ModelClick();
    }
    TObject* objeto(TFrame_ModelosSAE* sae, const QString& texto)
    {
        const int32_t f = fila(sae->lista(), texto);
        return f >= 0 ? sae->lista()->getObjeto(sae->lista()->FixedRows() + f)->getObjeto().get() : nullptr;
    }

    test::TempFolder carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
};

} // namespace

TEST_F(MenusGenericos, TheGroupingMenuAndTheSystemManufacturersRoadByDoubleClick)
{
    abrir(689);
    ASSERT_EQ(v->frame_Actual, MENUSELECCIONOBD);
    TFrame_MenuSeleccionOBD* m = menu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(columna(m->lista()), (QStringList{"OBD", "System manufacturers"}));
    EXPECT_EQ(qobject_cast<THeaderPanel*>(m->componente("NxHeaderPanel_Menu"))->Caption(), "Select the configuration");
    EXPECT_FALSE(forms::visiblePropio(m->richEditMensaje()));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    guardar(&v->formulario(), "generic/MENUSELECCIONOBD");

    // A double click continues at once: the powertrain catalogue, then the manual selection.
    m->lista()->setItemIndex(1);
    m->ListGridSimple_MenuClick();
    EXPECT_EQ(m->opcionSel(), TFrame_MenuSeleccionOBD::kOpcionFabricantes);
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    m->ListGridSimple_MenuDblClick();
    EXPECT_EQ(v->frame_Actual, SELECCIONMANUALNAFTA);
    EXPECT_TRUE(v->formulario().accesoManufacturers);
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    ASSERT_TRUE(sel.TipoVehiculoSel);
    EXPECT_EQ(sel.TipoVehiculoSel->getId(), 7);
    auto* manual = dynamic_cast<TFrame_SeleccionManualNafta*>(v->frameDe(fSeleccionManualNafta));
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(columna(manual->gridMarcas()), (QStringList{"Durapower"}));
    // Outside the North-American market there is no VIN panel.
    EXPECT_FALSE(forms::visiblePropio(manual->componente("Panel_VIN")));
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    // Continue opens the chosen model (no history outside the North-American market).
    v->RoundButton_ContinueClick();
    EXPECT_EQ(v->frame_Actual, SELECCION);
    EXPECT_EQ(TVentanaPrincipal::seleccionActual().ModeloSel->getId(), 70101);
}

TEST_F(MenusGenericos, TheOBDGroupingOpensTheGenericSystems)
{
    abrir(689);
    TFrame_MenuSeleccionOBD* m = menu();
    ASSERT_NE(m, nullptr);
    m->lista()->setItemIndex(0);
    m->ListGridSimple_MenuClick();
    m->ListGridSimple_MenuDblClick();
    EXPECT_EQ(v->frame_Actual, SELECCION);
    EXPECT_FALSE(v->formulario().accesoManufacturers);
    EXPECT_EQ(TVentanaPrincipal::seleccionActual().ModeloSel->getId(), TFrame_MenuSeleccionOBD::kModeloOBD);
}

TEST_F(MenusGenericos, AModelGroupListsItsModelsWithItsTextAndHelpPicture)
{
    abrir(6820);
    ASSERT_EQ(v->frame_Actual, GRUPOMODELO);
    TFrame_MenuSeleccionOBD* m = menu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->agrupacionModelo(), 68);
    EXPECT_EQ(columna(m->lista()), (QStringList{"Generic HD-OBD J1939", "Generic HD-OBD J1708"}));
    EXPECT_TRUE(forms::visiblePropio(m->richEditMensaje()));
    EXPECT_TRUE(m->richEditMensaje()->toPlainText().startsWith("Select the model of the group."));
    EXPECT_EQ(m->lista()->y(), 94);
    EXPECT_TRUE(habilitado("RoundButton_Info"));
    EXPECT_EQ(m->visualizarAyuda(), 1);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    m->lista()->setItemIndex(1);
    m->ListGridSimple_MenuClick();
    EXPECT_EQ(m->opcionSel(), 6821);
    m->ListGridSimple_MenuDblClick();
    EXPECT_EQ(v->frame_Actual, SELECCION);
    EXPECT_EQ(TVentanaPrincipal::seleccionActual().ModeloSel->getId(), 6821);
}

TEST_F(MenusGenericos, TheSAETreeAndItsRows)
{
    abrir(10103);
    TFrame_ModelosSAE* sae = cargarSAE(3, 6, false);
    ASSERT_NE(sae, nullptr);
    EXPECT_EQ(v->frame_Actual, MODELOSSAE);
    EXPECT_TRUE(sae->botonView());
    EXPECT_EQ(sae->info(), 6);
    // Manufacturers with their own trade names under them, the picture mark on the second column.
    EXPECT_EQ(columna(sae->lista()), (QStringList{"Bendmark Brakes", kBMABS, "Kestrel Brakes", kKB7,
                                                  "Kestrel Trailer Systems", kKB7T, "Northway Controls", kNWBCM,
                                                  kNWBRK}));
    EXPECT_EQ(columna(sae->lista(), 1), (QStringList{"", "0", "", "0", "", "0", "", "1", "0"}));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    guardar(&v->formulario(), "MODELOSSAE");

    // Mode 6: a trade name enables Continue and changes neither the selection nor the flags.
    const TSeleccion antes = TVentanaPrincipal::seleccionActual();
    v->flujo.tieneDatosTecnicosSistema = true;
    v->flujo.tieneEsquemaElectrico = true;
    clic(sae, kNWBCM);
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    EXPECT_EQ(sae->filaSistemaGrid()->getValor(0), kNWBCM);
    EXPECT_EQ(TVentanaPrincipal::seleccionActual().DenComercialSel, antes.DenComercialSel);
    EXPECT_TRUE(v->flujo.tieneDatosTecnicosSistema);
    EXPECT_TRUE(v->flujo.tieneEsquemaElectrico);
    // A manufacturer row after a trade-name row: Continue off again.
    clic(sae, "Northway Controls");
    EXPECT_FALSE(habilitado("RoundButton_Continue"));

    // Technical data of the system (mode 3): the trade name is selected with its manufacturer.
    sae = cargarSAE(3, 3, false);
    clic(sae, kNWBRK);
    const TSeleccion ahora = TVentanaPrincipal::seleccionActual();
    ASSERT_TRUE(ahora.DenComercialSel);
    EXPECT_EQ(ahora.DenComercialSel->getId(), 680102);
    EXPECT_EQ(ahora.IdFabricante, 15704);
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
}

TEST_F(MenusGenericos, TheInformationButtonByPictureId)
{
    abrir(10103);
    TFrame_ModelosSAE* sae = cargarSAE(3, 6, false);
    ASSERT_NE(sae, nullptr);
    // Picture id 0: no information screen.
    sae->ListGridSimple_ModelClickButton(sae->lista(), objeto(sae, kNWBRK), 1);
    EXPECT_EQ(v->frame_Actual, MODELOSSAE);
    EXPECT_TRUE(sae->rutaImagenMostrada().isEmpty());
    // Another column: nothing either.
    sae->ListGridSimple_ModelClickButton(sae->lista(), objeto(sae, kNWBCM), 0);
    EXPECT_EQ(v->frame_Actual, MODELOSSAE);
    // The picture's button on the trade name that has one opens its picture screen.
    sae->ListGridSimple_ModelClickButton(sae->lista(), objeto(sae, kNWBCM), 1);
    EXPECT_EQ(sae->rutaImagenMostrada(), "Files/info/engine_location.png");
    EXPECT_EQ(v->frame_Actual, INFOIMAGENMODELOSSAE);

    // The filtered tree: a negative picture id counts as none, for the mark and for the button.
    sae = cargarSAE(3, 6, true, -1);
    EXPECT_EQ(columna(sae->lista()), (QStringList{"Bendmark Brakes", kBMABS, "Kestrel Brakes", kKB7,
                                                  "Kestrel Trailer Systems", kKB7T, "Northway Controls", kNWBCM,
                                                  kNWBRK}));
    EXPECT_EQ(columna(sae->lista(), 1), (QStringList{"", "0", "", "0", "", "0", "", "1", "0"}));
    const QString antes = sae->rutaImagenMostrada();
    sae->ListGridSimple_ModelClickButton(sae->lista(), objeto(sae, kNWBRK), 1);
    EXPECT_EQ(v->frame_Actual, MODELOSSAE);
    EXPECT_EQ(sae->rutaImagenMostrada(), antes);
}
