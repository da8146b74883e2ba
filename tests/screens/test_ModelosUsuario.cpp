// The user-defined models on a started control: the list screen on the demo installation's user database
// (the pseudo make, the information panel, the update notice and its version rule), the three-step
// editor with its boxes, move buttons, engines question and name step, and what it stores.
#include "screens/selection/usermodels/Frame_ConfiguracionModelo.h"
#include "screens/selection/usermodels/Frame_MantenimientoModelo.h"
#include "screens/selection/usermodels/PanelMensajeUsuario.h"
#include "screens/selection/system/Frame_SeleccionSistema.h"

#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/userdata/GestionPersonalizados.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/lists/Unit_ComboHintsBox.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

using G = TGestionPersonalizados;

class ModelosUsuario : public ::testing::Test {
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
        lista = dynamic_cast<TFrame_ConfiguracionModelo*>(v->frameDe(fConfiguracionModelo));
        ASSERT_NE(lista, nullptr);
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
    // The host opens the user-defined models: model 99999999.
    void abrirModelos()
    {
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(99999999), Variant::i4(0)}),
                  Variant::ui1(1));
        ASSERT_EQ(v->frame_Actual, CONFIGURACIONMODELO);
    }
    // Create on the list: the editor on its systems step.
    TFrame_MantenimientoModelo* crear()
    {
        v->RoundButton_CrearClick();
        EXPECT_EQ(v->frame_Actual, MANTENIMIENTOMODELO);
        return dynamic_cast<TFrame_MantenimientoModelo*>(v->frameDe(fMantenimientoModelo));
    }
    // Chooses the first item of each box of the systems step, as the user would.
    static void elegirModelo(TFrame_MantenimientoModelo* m)
    {
        for (QComboBox* c : std::initializer_list<QComboBox*>{m->comboTipo(), m->comboMarca(), m->comboModelo()}) {
            ASSERT_GT(c->count(), 0) << c->objectName().toStdString();
            c->setCurrentIndex(0);
        }
    }
    static QStringList columna(TListGridSimple* g, int32_t c)
    {
        QStringList r;
        for (int32_t i = 0; i < g->countObjetos(); ++i)
            r << g->getObjeto(g->FixedRows() + i)->getValor(c);
        return r;
    }
    static void marcar(TListGridSimple* g, int32_t fila) { g->SelectCheckItem(g->FixedRows() + fila); }
    static QStringList nombres(const TListaPtr& l)
    {
        QStringList r;
        for (int32_t i = 0; l && i < l->numElementos(); ++i)
            r << l->getElemento<TOpcion>(i)->getNombre();
        return r;
    }
    bool habilitado(const char* b) const { return v->componenteHabilitado(QLatin1String(b)); }
    static bool visible(QWidget* w) { return forms::visiblePropio(w); }
    static TListaPtr modelosGuardados()
    {
        const TMarcaPersonalPtr marca = G::getMarcaPersonal(G::kIdMarcaPersonal, false);
        return marca ? marca->getModelos() : nullptr;
    }
    // A model stored straight in the user database, with the first trade name of catalogue model 100.
    static void guardarModelo(const QString& nombre)
    {
        TMarcaPersonal marca(0, QString::fromLatin1(G::kNombreMarcaPersonal));
        marca.setIdTipoVehiculo(G::kTipoVehiculoMarcaPersonal);
        if (!G::getMarcaPersonal(G::kIdMarcaPersonal, true)) {
            ASSERT_EQ(G::insertarMarcaPersonal(marca, G::kIdMarcaPersonal), 1);
        }
        auto m = std::make_shared<TModeloPersonal>(0, nombre);
        m->setDenComerciales(std::make_shared<TLista>());
        m->setMotorizaciones(std::make_shared<TLista>());
        ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *m), 1);
    }

    test::TempFolder carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_ConfiguracionModelo* lista = nullptr;
};

} // namespace

TEST_F(ModelosUsuario, TheFirstVisitCreatesThePseudoMakeAndLaterVisitsReuseIt)
{
    ASSERT_FALSE(G::getMarcaPersonal(G::kIdMarcaPersonal, true));
    abrirModelos();
    const TMarcaPersonalPtr marca = G::getMarcaPersonal(G::kIdMarcaPersonal, true);
    ASSERT_TRUE(marca);
    EXPECT_EQ(marca->getNombre(), "RAMEK");
    EXPECT_EQ(marca->getIdTipoVehiculo(), 1);
    // No model: the information panel covers the list; nothing to continue with, modify or delete.
    EXPECT_TRUE(visible(lista->panelInformativo()));
    EXPECT_EQ(lista->componente("RichEdit_Mensaje")->property("plainText").toString(),
              TConfiguracion::instancia()->obtenerMensaje("Mensaje_NoModelosCustomizados"));
    EXPECT_FALSE(lista->existenModelosPersonalizados());
    for (const char* b : {"RoundButton_Continue", "RoundButton_Modificar", "RoundButton_Eliminar"})
        EXPECT_FALSE(habilitado(b)) << b;
    EXPECT_FALSE(visible(lista->panelMensaje()));
    // Later visits find the make and add none.
    lista->cargarFrame(true);
    lista->cargarFrame(true);
    EXPECT_EQ(G::obtenerMarcasPersonales(1)->numElementos(), 1);
    EXPECT_EQ(lista->marca()->getId(), G::kIdMarcaPersonal);
}

TEST_F(ModelosUsuario, CreatingAModelStoresItsTradeNamesAndItsTrimmedNameAsTyped)
{
    abrirModelos();
    TFrame_MantenimientoModelo* m = crear();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->estado(), 1);
    EXPECT_TRUE(visible(m->panelSistemas()));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    elegirModelo(m);
    TListGridSimple* disp = m->gridDisponibles();
    TListGridSimple* sel = m->gridSeleccionadas();
    ASSERT_GE(disp->countObjetos(), 2);
    const QStringList disponibles = columna(disp, 1);

    // ">" with nothing ticked changes nothing.
    m->RoundButton_NextClick();
    EXPECT_EQ(sel->countObjetos(), 0);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    // Two ticked and moved; ticking one of them again and moving adds nothing twice.
    marcar(disp, 0);
    marcar(disp, 1);
    m->RoundButton_NextClick();
    EXPECT_EQ(columna(sel, 1), (QStringList{disponibles[0], disponibles[1]}));
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    marcar(disp, 0);
    EXPECT_FALSE(disp->getObjeto(disp->FixedRows())->seleccionado);
    marcar(disp, 0);
    m->RoundButton_NextClick();
    EXPECT_EQ(columna(sel, 1), (QStringList{disponibles[0], disponibles[1]}));
    EXPECT_EQ(m->listaDenComerciales()->numElementos(), 2);

    // Continue asks about engines; no skips the engines step, Back from the name returns to the systems.
    m->siguiente();
    ASSERT_TRUE(visible(m->panelMensaje()));
    EXPECT_EQ(m->panelMensaje()->texto(),
              TConfiguracion::instancia()->obtenerMensaje("Mensaje_AsociarMotorizacionesModelo"));
    m->RoundButton_CancelarClick();
    EXPECT_TRUE(visible(m->panelNombre()));
    EXPECT_FALSE(visible(m->panelMotorizacion()));
    EXPECT_FALSE(m->motorizaciones());
    m->anterior();
    EXPECT_TRUE(visible(m->panelSistemas()));
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    m->siguiente();
    m->RoundButton_CancelarClick();
    ASSERT_TRUE(visible(m->panelNombre()));

    // Blanks only are no name: Continue stays disabled and nothing is stored.
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    m->editNombre()->setText("    ");
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    m->siguiente();
    EXPECT_EQ(v->frame_Actual, MANTENIMIENTOMODELO);
    EXPECT_TRUE(modelosGuardados()->vacia());

    // Blanks around the name are cut, the quote inside stays as typed.
    m->editNombre()->setText("  O'Brien's \"T\" 7  ");
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    m->siguiente();
    EXPECT_EQ(v->frame_Actual, CONFIGURACIONMODELO);
    const TListaPtr guardados = modelosGuardados();
    ASSERT_EQ(guardados->numElementos(), 1);
    const auto modelo = guardados->getElemento<TModeloPersonal>(0);
    EXPECT_EQ(modelo->getNombre(), "O'Brien's \"T\" 7");
    EXPECT_EQ(nombres(G::obtenerDenComercialesModeloPersonal(modelo->getId())),
              (QStringList{disponibles[0], disponibles[1]}));
    EXPECT_TRUE(G::obtenerMotorizacionesModeloPersonal(modelo->getId())->vacia());
    // The list shows it, current, with Continue, Modify and Delete enabled.
    EXPECT_EQ(columna(lista->grid(), 0), (QStringList{"O'Brien's \"T\" 7"}));
    EXPECT_FALSE(visible(lista->panelInformativo()));
    for (const char* b : {"RoundButton_Continue", "RoundButton_Modificar", "RoundButton_Eliminar"})
        EXPECT_TRUE(habilitado(b)) << b;

    // Continue opens the model for diagnosis, without engines: the system selection with its trade names.
    v->RoundButton_ContinueClick();
    EXPECT_EQ(lista->idModelo(), modelo->getId());
    EXPECT_EQ(lista->idMotorizacion(), 0);
    ASSERT_EQ(v->frame_Actual, SELECCION);
    auto* seleccion = dynamic_cast<TFrame_SeleccionSistema*>(v->frameDe(fSeleccionSistema));
    ASSERT_NE(seleccion, nullptr);
    QStringList sistemas = columna(seleccion->gridSistemas(), 0);
    sistemas.removeAll(QString());
    EXPECT_EQ(sistemas, (QStringList{"ABS", "Body controller"}));
}

TEST_F(ModelosUsuario, RemovingEveryTradeNameKeepsContinueAndTheModelIsStoredWithoutThem)
{
    abrirModelos();
    TFrame_MantenimientoModelo* m = crear();
    ASSERT_NE(m, nullptr);
    elegirModelo(m);
    TListGridSimple* disp = m->gridDisponibles();
    TListGridSimple* sel = m->gridSeleccionadas();
    marcar(disp, 0);
    m->RoundButton_NextClick();
    ASSERT_EQ(sel->countObjetos(), 1);
    // "<" with nothing ticked on the chosen side changes nothing.
    m->RoundButton_PrevClick();
    EXPECT_EQ(sel->countObjetos(), 1);
    marcar(sel, 0);
    m->RoundButton_PrevClick();
    EXPECT_EQ(sel->countObjetos(), 0);
    EXPECT_FALSE(disp->getObjeto(disp->FixedRows())->seleccionado);
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    // Yes to the engines question: the engines step, then the name.
    m->siguiente();
    m->RoundButton_AceptarClick();
    EXPECT_TRUE(visible(m->panelMotorizacion()));
    EXPECT_TRUE(m->motorizaciones());
    m->siguiente();
    ASSERT_TRUE(visible(m->panelNombre()));
    // Back from the name after yes: the engines step.
    m->anterior();
    EXPECT_TRUE(visible(m->panelMotorizacion()));
    m->siguiente();
    m->editNombre()->setText("Empty");
    m->siguiente();
    ASSERT_EQ(v->frame_Actual, CONFIGURACIONMODELO);
    const TListaPtr guardados = modelosGuardados();
    ASSERT_EQ(guardados->numElementos(), 1);
    EXPECT_EQ(guardados->getElemento<TModeloPersonal>(0)->getNombre(), "Empty");
    EXPECT_TRUE(G::obtenerDenComercialesModeloPersonal(guardados->getElemento<TModeloPersonal>(0)->getId())->vacia());
}

TEST_F(ModelosUsuario, TheUpdateNoticeShowsOncePerLoadOnlyWithModelsAndFollowsTheWholeMajorMinor)
{
    TConfiguracion* h = TConfiguracion::instancia();
    const QString textoAviso = h->obtenerMensaje("Mensaje_AsignacionesActualizacion");
    // Without models no notice, and the load does not use up its turn.
    h->guardarMostrarMensaje_VehicleConfiguration("1");
    abrirModelos();
    EXPECT_FALSE(visible(lista->panelMensaje()));
    guardarModelo("A");
    struct Caso {
        const char* guardada;  // the stored answer before the load
        const char* version;   // the running software version
        bool aviso;            // the notice shows
        const char* despues;   // the stored answer after the load
    };
    const Caso casos[] = {
        {"1", "3.12.7.1", true, "1"},
        {"03.12", "3.12.9", false, "03.12"},
        // A major.minor of five characters: the whole of it is compared.
        {"010.12", "10.12.0", false, "010.12"},
        {"010.12", "10.13.0", true, "1"},
        {"03.1", "3.12.0", true, "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.guardada) + " " + c.version);
        h->guardarMostrarMensaje_VehicleConfiguration(QString::fromLatin1(c.guardada));
        h->setVersionSoft(QString::fromLatin1(c.version));
        lista->setPrimeraVez(true);
        lista->cargarFrame(true);
        EXPECT_EQ(visible(lista->panelMensaje()), c.aviso);
        EXPECT_EQ(h->obtenerMostrarMensaje_VehicleConfiguration(), QString::fromLatin1(c.despues));
        if (c.aviso) {
            EXPECT_EQ(lista->panelMensaje()->texto(), textoAviso);
            EXPECT_FALSE(habilitado("RoundButton_Continue"));
            lista->RoundButton_OKClick();
            EXPECT_TRUE(habilitado("RoundButton_Continue"));
        }
        // A second listing in the same load shows nothing.
        lista->cargarFrame(true);
        EXPECT_FALSE(visible(lista->panelMensaje()));
    }
    // Ticked: "0" and the major.minor stored, and the next load stays quiet until the version changes.
    h->guardarMostrarMensaje_VehicleConfiguration("1");
    h->setVersionSoft("10.12.3");
    lista->setPrimeraVez(true);
    lista->cargarFrame(true);
    ASSERT_TRUE(visible(lista->panelMensaje()));
    lista->panelMensaje()->setMarcado(true);
    lista->RoundButton_OKClick();
    EXPECT_EQ(h->obtenerMostrarMensaje_VehicleConfiguration(), "010.12");
    lista->setPrimeraVez(true);
    lista->cargarFrame(true);
    EXPECT_FALSE(visible(lista->panelMensaje()));
    h->setVersionSoft("10.2.0");
    lista->setPrimeraVez(true);
    lista->cargarFrame(true);
    EXPECT_TRUE(visible(lista->panelMensaje()));
}

TEST_F(ModelosUsuario, ModifyEditsTheStoredModelAndDeleteRemovesItAfterTheQuestion)
{
    guardarModelo("First");
    guardarModelo("Second");
    TConfiguracion::instancia()->guardarMostrarMensaje_VehicleConfiguration("0" +
        TConfiguracion::getVersionOCXMant(TConfiguracion::instancia()->getVersionSoft()));
    abrirModelos();
    EXPECT_EQ(columna(lista->grid(), 0), (QStringList{"First", "Second"}));
    EXPECT_FALSE(visible(lista->panelMensaje()));
    v->RoundButton_ModificarClick();
    ASSERT_EQ(v->frame_Actual, MANTENIMIENTOMODELO);
    auto* m = dynamic_cast<TFrame_MantenimientoModelo*>(v->frameDe(fMantenimientoModelo));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->estado(), 2);
    EXPECT_EQ(m->editNombre()->text(), "First");
    m->siguiente();
    EXPECT_EQ(m->panelMensaje()->texto(),
              TConfiguracion::instancia()->obtenerMensaje("Mensaje_ModificarMotorizacionesModelo"));
    m->RoundButton_CancelarClick();
    // An edited model keeps its name in the box.
    EXPECT_EQ(m->editNombre()->text(), "First");
    m->editNombre()->setText(" Renamed ");
    m->siguiente();
    ASSERT_EQ(v->frame_Actual, CONFIGURACIONMODELO);
    EXPECT_EQ(columna(lista->grid(), 0), (QStringList{"Renamed", "Second"}));

    // Delete asks; Cancel keeps the model, Accept removes it.
    v->RoundButton_EliminarClick();
    ASSERT_TRUE(visible(lista->panelMensaje()));
    EXPECT_EQ(lista->panelMensaje()->texto(),
              TConfiguracion::instancia()->obtenerMensaje("Mensaje_EliminarModeloPersonalizado"));
    lista->RoundButton_CancelarClick();
    EXPECT_EQ(modelosGuardados()->numElementos(), 2);
    v->RoundButton_EliminarClick();
    lista->RoundButton_AceptarClick();
    EXPECT_EQ(nombres(modelosGuardados()), (QStringList{"Second"}));
    EXPECT_EQ(columna(lista->grid(), 0), (QStringList{"Second"}));
}
