// The model, engine and trade-name help screens on a started control: make 101 of the demo opened by the
// host, its families with the 'all' entry first and every model preselected; Continue opening the model
// with the engine argument by its engines with technical data (a recording technical-information
// manager); the engine list without a preselected row; the help's texts by listing kind, the brake
// picture and the memo that never keeps the focus; a refused, missing or undecipherable picture.
#include "screens/selection/model/Frame_HelpDenComerciales.h"
#include "screens/selection/model/Frame_Motorizaciones.h"
#include "screens/selection/model/Frame_SeleccionModelo.h"
#include "screens/selection/system/Frame_SeleccionSistema.h"

#include "mainwindow/form/VentanaPrincipal.h"
#include "techinfo/GestionInformacionTecnica.h"
#include "techinfo/services/InfoTecnicaSeleccion.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Motorizacion.h"
#include "foundation/types/Sistema.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "platform/widgets/RxSplitter.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

// The technical information as far as these screens ask it: the engines with technical data of a model
// and the engine-of-model ids, each call recorded.
class InformacionTecnicaGrabadora : public TGestionInformacionTecnica {
public:
    TMotorizacionPtr obtenerMotorizacion(int32_t) override { return nullptr; }
    // Keeps its two arguments inside the recorded text, so a test can read which engine argument
    // Continue passed. The answer is the same -1 for each model and engine.
    int32_t obtenerIdMotorizacionModelo(int32_t idModelo, int32_t idMotorizacion) override
    {
        llamadas << QStringLiteral("obtenerIdMotorizacionModelo(%1,%2)").arg(idModelo).arg(idMotorizacion);
        return -1;
    }
    // Model 10101 gets a list of one engine; any other id gets an empty list, not null. That
    // difference decides the engine argument of Continue: 10101 leads to -3, 10103 to 0.
    TListaPtr obtenerMotorizacionesConDatoTecnico(int32_t idModelo) override
    {
        llamadas << QStringLiteral("obtenerMotorizacionesConDatoTecnico(%1)").arg(idModelo);
        auto l = std::make_shared<TLista>();
        if (idModelo == 10101)
            l->setElemento(std::make_shared<TMotorizacion>(1, "D13 420 hp"));
        return l;
    }
    // Calls in the order they came. Starting the control and opening a make may add entries too,
    // so a test clears the list just before the action it checks.
    QStringList llamadas;
};

// Engine 1 has technical data, engine 2 has none.
class InfoSeleccionMotores : public IInfoTecnicaSeleccion {
public:
    bool existenDatosTecnicos(const TDenominacionComercialPtr&) override { return false; }
    bool existenEsquemasElectricos(const TDenominacionComercialPtr&) override { return false; }
    bool existenComunicadosTecnicosSistema(int32_t) override { return false; }
    bool existeErroresDiagnosis(int32_t) override { return false; }
    bool existenComponentes(int32_t, int32_t, int32_t) override { return false; }
    bool existeSintomatologiaSistema(int32_t, int32_t) override { return false; }
    // Engine 1 must answer true and engine 2 false: the engine list test reads the state of
    // Continue from this difference.
    bool existenDatosTecnicosMotorizaciones(int32_t id) override { return id == 1; }
    bool existenTipoServiciosMotorizaciones(int32_t) override { return false; }
    bool existenComunicadosTecnicosKorvex(int32_t, int32_t, int32_t) override { return false; }
    bool existeSintomatologiaModelo(int32_t) override { return false; }
};

// Reads column 0 of each data row. Grid rows count the fixed ones, so data row i is found at
// FixedRows() + i and headings never enter the result.
QStringList textos(TListGridSimple* g)
{
    QStringList r;
    for (int32_t i = 0; i < g->countObjetos(); ++i)
        r << g->getObjeto(g->FixedRows() + i)->getValor(0);
    return r;
}

// Each test gets its own started control. The pointers v and modelo are borrowed from it and are
// not to be used once TearDown has reset it.
class SeleccionModelo : public ::testing::Test {
protected:
    void SetUp() override
    {
        registrarFrame_SeleccionSistema();
        registrarFrame_SeleccionModelo();
        registrarFrame_Motorizaciones();
        registrarFrame_HelpDenComerciales();
        const QString runtime = carpeta.path() + "run";
        QDir().mkpath(runtime);
        // The XDG rules ask for a runtime folder that its owner alone can reach (mode 0700), and
        // Qt checks this, so the rights are set before the variable points there.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        // Installed before the control starts, so that calls made while the first screen loads are
        // recorded too.
        establecerGestionInformacionTecnica(info);
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests may use v and
        // modelo without checking them again.
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(instalacion()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        modelo = dynamic_cast<TFrame_SeleccionModelo*>(v->frameDe(fSeleccionModelo));
        ASSERT_NE(modelo, nullptr);
    }
    // Virtual so that a derived fixture can start the control on another installation. SetUp calls
    // it when the whole object is built, so the override and its members are ready.
    virtual QString instalacion() { return demo.path(); }
    void TearDown() override
    {
        // The control goes first, while the managers its screens may ask are still installed; the
        // global pointers and the variable are cleared after it. The selection service is reset
        // here even for tests that never set one.
        control.reset();
        establecerGestionInformacionTecnica(nullptr);
        establecerInfoTecnicaSeleccion(nullptr);
        qunsetenv("XDG_RUNTIME_DIR");
    }
    // Calls by name as a late-bound host does: first the name's id, then invoke. It returns a
    // value, which rules out ASSERT, so a failed call is reported and an empty Variant may come
    // back.
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        int32_t dispid = 0;
        EXPECT_EQ(control->getIDOfName(nombre, &dispid), S_OK);
        Variant r;
        EXPECT_EQ(control->invoke(dispid, DISPATCH_METHOD, args, &r), S_OK) << nombre.toStdString();
        return r;
    }
    // The host's call takes make, model and a third argument; -1 stands for the one not given. A
    // failed ASSERT here leaves this helper and not the calling test.
    void abrirMarca(int32_t marca)
    {
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(marca), Variant::i4(-1), Variant::i4(0)}), Variant::ui1(1));
        ASSERT_EQ(v->frame_Actual, SELECCIONMODELO);
    }
    bool habilitado(const char* b) const { return v->componenteHabilitado(QLatin1String(b)); }
    // The help over the selection of trade name `den` of model `idModelo`, as the trade-name menu shows it.
    TFrame_HelpDenComerciales* ayudaDe(int32_t idModelo, int32_t den)
    {
        EXPECT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(idModelo), Variant::i4(0)}),
                  Variant::ui1(1));
        // The trade name must be selected before the frame is loaded, since the help's text and
        // picture follow the current selection. 50150 gives the brake help and 50001 the engine
        // help.
        gestionSeleccion()->seleccionarDenComercial(den, -1);
        auto* ayuda = dynamic_cast<TFrame_HelpDenComerciales*>(v->frameEnPrimerUso(fHelpDenComerciales));
        EXPECT_NE(ayuda, nullptr);
        v->configurarBotonera(AYUDADENCOMERCIALES);
        v->cargarInformationArea(AYUDADENCOMERCIALES);
        v->cambiarFrame(AYUDADENCOMERCIALES, ayuda);
        if (ayuda)
            ayuda->cargarFrame();
        return ayuda;
    }
    // Expected texts come from the same configuration the screens use, so the tests do not depend
    // on the wording of the messages.
    static QString texto(const char* clave) { return TConfiguracion::instancia()->obtenerMensaje(clave); }

    // Members are destroyed in reverse order, so both folders declared here outlive the control,
    // even where SetUp stops halfway.
    test::TempFolder carpeta;
    test::InstalacionDemo demo;
    std::shared_ptr<InformacionTecnicaGrabadora> info = std::make_shared<InformacionTecnicaGrabadora>();
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_SeleccionModelo* modelo = nullptr;
};

} // namespace

TEST_F(SeleccionModelo, TheAllFamilyAndItsFirstModelArePreselectedSoContinueIsEnabledAtOnce)
{
    abrirMarca(101);
    EXPECT_EQ(textos(modelo->gridFamilias()),
              (QStringList{"All", "H-Series", "L-Series", "M-Series", "R-Series", "Vocational", "X-Series"}));
    EXPECT_EQ(modelo->idFamiliaSeleccionada(), -1);
    // ItemIndex() gives a grid row, so the first data row equals FixedRows(). setItemIndex() takes
    // the data row counted from 0: 1 is "H-Series", the row after "All".
    EXPECT_EQ(modelo->gridFamilias()->ItemIndex(), modelo->gridFamilias()->FixedRows());
    // Every model of the make, by its full name; the first is the current one and may be continued.
    const QStringList modelos = textos(modelo->gridModelos());
    EXPECT_EQ(modelos.size(), 24);
    EXPECT_EQ(modelo->gridModelos()->ItemIndex(), modelo->gridModelos()->FixedRows());
    // The expected id is read from the first row itself, which ties the selected model to the row
    // shown as current.
    EXPECT_EQ(modelo->idModeloSeleccionado(),
              modelo->gridModelos()->getObjeto(modelo->gridModelos()->FixedRows())->getId());
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    EXPECT_FALSE(habilitado("RoundButton_Back"));
    // The first model is the H500 whose engine has technical data.
    EXPECT_EQ(info->llamadas, QStringList{"obtenerMotorizacionesConDatoTecnico(10101)"});
    EXPECT_EQ(modelo->getListadoMotorizaciones()->numElementos(), 1);
    // A family shows only its models; the selection manager holds no model until Continue.
    modelo->gridFamilias()->setItemIndex(1);
    // The test moves the current row and then calls the click handler itself; the handler is what
    // lists the family's models, here 8 of the 24.
    modelo->ListGridSimple_FamiliaClick();
    EXPECT_EQ(modelo->idFamiliaSeleccionada(), 1011);
    EXPECT_EQ(textos(modelo->gridModelos()),
              (QStringList{"H500 (Tractor) [ 2010 - 2016 ], engine: D13", "H500 (Tractor) [ 2017 - ... ], engine: D13 Euro 6",
                           "H500 LNG (Tractor) [ 2021 - ... ], engine: G13", "H600 (Tractor) [ 2018 - ... ], engine: D13",
                           "H600 LNG (Tractor) [ 2021 - ... ], engine: G13", "H650 (Rigid) [ 2019 - ... ], engine: D13",
                           "H650 Tipper (Tipper) [ 2020 - ... ], engine: D13",
                           "H700 (Heavy haul) [ 2014 - ... ], engine: D16"}));
    EXPECT_FALSE(TVentanaPrincipal::seleccionActual().ModeloSel);
    // The splitter keeps the family pane between its limits.
    EXPECT_GE(modelo->splitter()->anchoPrimero(), modelo->splitter()->minimo());
    EXPECT_LE(modelo->splitter()->anchoPrimero(), modelo->splitter()->maximo());
}

// Runs the same path twice on one control, once with an engine that has technical data and once
// without, so the second round also shows that nothing of the first is left.
TEST_F(SeleccionModelo, ContinueOpensTheModelWithMinus3WhenAnEngineHasTechnicalDataElse0)
{
    struct Caso {
        int32_t idModelo;
        QString apertura;
    };
    for (const Caso& c : {Caso{10101, "obtenerIdMotorizacionModelo(10101,-3)"},
                          Caso{10103, "obtenerIdMotorizacionModelo(10103,0)"}}) {
        SCOPED_TRACE(c.idModelo);
        abrirMarca(101);
        TListGridSimple* g = modelo->gridModelos();
        // Stays -1 when the model is not listed, and the ASSERT after the loop then stops the test
        // before a wrong row is chosen.
        int32_t fila = -1;
        for (int32_t i = 0; i < g->countObjetos(); ++i)
            if (g->getObjeto(g->FixedRows() + i)->getId() == c.idModelo)
                fila = i;
        ASSERT_GE(fila, 0);
        g->setItemIndex(fila);
        modelo->ListGridSimple_ModeloClick();
        // Opening the make has already recorded a request for the engines. With the list emptied,
        // the exact comparison below also proves that Continue makes one call and does not ask for
        // the engines again.
        info->llamadas.clear();
        v->RoundButton_ContinueClick();
        EXPECT_EQ(info->llamadas, QStringList{c.apertura});
        EXPECT_EQ(v->frame_Actual, SELECCION);
        EXPECT_TRUE(habilitado("RoundButton_Back"));
        EXPECT_EQ(TVentanaPrincipal::seleccionActual().ModeloSel->getId(), c.idModelo);
        // The list stays for the system selection and the model information after the screen is left.
        EXPECT_EQ(modelo->getListadoMotorizaciones()->numElementos(), c.idModelo == 10101 ? 1 : 0);
    }
}

TEST_F(SeleccionModelo, TheEngineListHasNoPreselectedRowAndContinueFollowsTheTechnicalData)
{
    auto seleccion = std::make_shared<InfoSeleccionMotores>();
    establecerInfoTecnicaSeleccion(seleccion);
    // The engines of the H500 as the model information hands them in.
    ASSERT_EQ(adaptadorActiveXHost()->seleccionarVehiculo(10101), 1);
    auto* motores = dynamic_cast<TFrame_Motorizaciones*>(v->frameDe(fMotorizacionesDisponibles));
    ASSERT_NE(motores, nullptr);
    auto lista = std::make_shared<TLista>();
    // Engine 2 stands first on purpose: row 0 holds id 2 and row 1 holds id 1, so a row number
    // taken for an id would fail the test.
    lista->setElemento(std::make_shared<TMotorizacion>(2, "D13 380 hp"));
    lista->setElemento(std::make_shared<TMotorizacion>(1, "D13 420 hp"));
    // Puts the button in a known state, so that finding it off after the empty click and after
    // engine 2 does not depend on the screen shown before.
    v->setComponenteHabilitado("RoundButton_Continue", false);
    ASSERT_EQ(motores->cargarFrame(lista), 1);
    EXPECT_EQ(textos(motores->grid()), (QStringList{"D13 380 hp", "D13 420 hp"}));
    // A current row below FixedRows() means that no data row is chosen.
    EXPECT_LT(motores->grid()->ItemIndex(), motores->grid()->FixedRows());
    // A click with no current row does nothing.
    motores->ListGridSimple_MotorizacionesClick();
    EXPECT_EQ(motores->idMotorizacionSel(), -1);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    info->llamadas.clear();
    motores->grid()->setItemIndex(0);
    motores->ListGridSimple_MotorizacionesClick();
    EXPECT_EQ(motores->idMotorizacionSel(), 2);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    motores->grid()->setItemIndex(1);
    motores->ListGridSimple_MotorizacionesClick();
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    // Both engine selections of the adapter ask the engine-of-model id once each click.
    EXPECT_EQ(info->llamadas.filter("obtenerIdMotorizacionModelo(10101,2)").size(), 1);
}

TEST_F(SeleccionModelo, TheBrakeHelpJoinsBothTextsAndShowsThePictureTheEngineHelpShowsNoPicture)
{
    v->formulario().resize(784, 513);
    v->formulario().show();
    TFrame_HelpDenComerciales* ayuda = ayudaDe(10150, 50150);
    ASSERT_NE(ayuda, nullptr);
    ASSERT_EQ(TVentanaPrincipal::seleccionActual().SistemaSel->getTipoSistemaAListar(), 1);
    // Without these two checks, missing messages would make both sides of the text comparison
    // equally empty and it would still pass.
    ASSERT_FALSE(texto("Mensaje_InstruccionesDenComercialesBrakes1").isEmpty());
    ASSERT_FALSE(texto("Mensaje_InstruccionesDenComercialesBrakes2").isEmpty());
    EXPECT_EQ(ayuda->memo()->toPlainText(),
              "\n" + texto("Mensaje_InstruccionesDenComercialesBrakes1") +
                  texto("Mensaje_InstruccionesDenComercialesBrakes2"));
    // isVisibleTo asks whether the picture would show together with the frame, so the answer does
    // not depend on the windows above it being open.
    EXPECT_TRUE(ayuda->imagen()->isVisibleTo(ayuda));
    EXPECT_EQ(ayuda->imagen()->imagen().size(), QSize(560, 260));
    // A click into the memo leaves the focus on the auxiliary edit.
    QApplication::setActiveWindow(&v->formulario());
    // Qt gives the focus within the active window, hence the activation before. The events are run
    // so that a queued move of the focus takes place before the checks.
    ayuda->memo()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(ayuda->memo()->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), ayuda->editAux());
    // Saving a picture does not create its folder, so the folder is made first.
    QDir().mkpath(test::binDir() + "/../screens");
    EXPECT_TRUE(v->formulario().grab().save(test::binDir() + "/../screens/AYUDADENCOMERCIALES.png"));
    // An engine listing: the engine text and no picture.
    ayuda = ayudaDe(10101, 50001);
    ASSERT_NE(ayuda, nullptr);
    EXPECT_EQ(ayuda->memo()->toPlainText(), "\n" + texto("Mensaje_InstruccionesDenComercialesEngine"));
    // The brake help has just shown its picture on this control, so this also covers a picture
    // left over from the listing before.
    EXPECT_FALSE(ayuda->imagen()->isVisibleTo(ayuda));
}

// The order of the cases matters: the first removes the file, and the second writes it anew with
// bytes that are no picture. In both, the help must still show its full text.
TEST_F(SeleccionModelo, AMissingOrUndecipherablePictureFileHidesThePictureAndKeepsTheText)
{
    const QString fichero = demo.path() + "Files/modulators_brakes.png";
    for (const char* caso : {"missing", "undecipherable"}) {
        SCOPED_TRACE(caso);
        if (QString(caso) == "missing")
            ASSERT_TRUE(QFile::remove(fichero));
        else {
            // Opening for writing creates the file again after the first case removed it. The
            // block's end closes f and flushes the bytes before the help reads them.
            QFile f(fichero);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not an enciphered picture");
        }
        TFrame_HelpDenComerciales* ayuda = ayudaDe(10150, 50150);
        ASSERT_NE(ayuda, nullptr);
        EXPECT_FALSE(ayuda->imagen()->isVisibleTo(ayuda));
        // Checks the picture itself and not just its visibility: a hidden widget that still held
        // an old image would fail here.
        EXPECT_TRUE(ayuda->imagen()->imagen().isNull());
        EXPECT_EQ(ayuda->memo()->toPlainText(),
                  "\n" + texto("Mensaje_InstruccionesDenComercialesBrakes1") +
                      texto("Mensaje_InstruccionesDenComercialesBrakes2"));
    }
}

namespace {

// The demo with the brake picture named outside the "Files" folder.
class SeleccionModeloNombreFuera : public SeleccionModelo {
protected:
    // Called from the base SetUp, it builds an installation of its own under otra and returns its
    // path, so the control starts there instead of on the demo folder.
    QString instalacion() override
    {
        mkinstall::TOpcionesInstalacion o;
        o.carpetaDatos = test::sourceDir() + "/data";
        o.destino = otra.path() + "inst/";
        // The row is deleted before it is inserted, so id 3840 stands once, with the new name.
        // Seen from "Files", that name leads back into the same folder, so the refusal comes from
        // its form and not from where it ends.
        o.contenidoAdicional["x1Korvex1"]
            << "DELETE FROM TDB93 WHERE FLD01 = 3840;"
               "INSERT INTO TDB93 (FLD01, FLD03) VALUES (3840, '../Files/modulators_brakes.png');";
        korvex::test::construirInstalacionCompartida(o);
        return o.destino;
    }
    // Destroyed before the base fixture's members, which is harmless because TearDown has already
    // let the control go.
    test::TempFolder otra;
};

} // namespace

TEST_F(SeleccionModeloNombreFuera, APictureNameWithDotDotIsRefusedWithALogLineAndThePictureHidden)
{
    TFrame_HelpDenComerciales* ayuda = ayudaDe(10150, 50150);
    ASSERT_NE(ayuda, nullptr);
    EXPECT_FALSE(ayuda->imagen()->isVisibleTo(ayuda));
    EXPECT_TRUE(ayuda->imagen()->imagen().isNull());
    // The refused picture must not take the text with it.
    EXPECT_FALSE(ayuda->memo()->toPlainText().trimmed().isEmpty());
    QFile log(otra.path() + "inst/Log Files/korvexTruck.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The line after its date and time ("DD/MM/YYYY HH:MM:SS ").
    QStringList lineas;
    // The date and time take 10 + 1 + 8 + 1 = 20 characters, so mid(20) leaves the bare message,
    // which can be compared whatever the time of the run.
    for (const QString& l : QString::fromUtf8(log.readAll()).split("\r\n"))
        if (l.contains("Brake modulator"))
            lineas << l.mid(20);
    // Comparing whole lists also requires the refusal to be logged exactly once.
    EXPECT_EQ(lineas,
              QStringList{"Brake modulator picture not shown: refused file name \"../Files/modulators_brakes.png\""});
}
