// The screen flow on a real form: each loader's steps in order against its row, the refresh rule of the
// function screens (shown, under the action help, behind technical information), the measurement-group
// branch, and Continue from the first screen and from the connection instructions with the VCI-sharing
// lock held by another program or no connection allowed.
#include "common/InstalacionPrueba.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "common/VentanaPrueba.h"
#include "PasosGrabador.h"

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "techinfo/data/Componente.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/errors/ErrorComunicacion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Conexion.h"
#include "foundation/types/ConexionDirecta.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Marca.h"
#include "catalogue/selection/SistemaPresente.h"
#include "foundation/utils/Clock.h"
#include "host/SumideroGrabador.h"
#include "host/com/IAXKorvex_TruckEvents.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoSistema.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"
#include "host/frame/MarcoMetodo.h"
#include "platform/namedlock/NamedLock.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// A function-screen frame: its refresh and its load are recorded.
class FrameFuncion : public TFrameBase, public IFrameRefresco, public IFrameCargaSimple {
public:
    // The list is held by reference, so it must outlive the frame. Frames built through funcion()
    // share the fixture's one list, which keeps the order of calls across several frames.
    FrameFuncion(const QString& clase, QWidget* owner, QStringList& registro)
        : TFrameBase(clase, owner), registro_(registro)
    {
    }
    // An entry is the frame's object name, a dot and the method, for example
    // "Frame_Diagnosis.mostrarInformacion". A refresh can so be told from a load, which ends in
    // ".cargarFrame".
    void mostrarInformacion() override { registro_ << objectName() + ".mostrarInformacion"; }
    int32_t cargarFrame() override
    {
        registro_ << objectName() + ".cargarFrame";
        return 1;
    }

private:
    QStringList& registro_;
};

// The group screen as the flow sees it: a state number the test sets, a selected group, and an
// intersection that hands back the list it was given, so the measurements reach the next screen
// unfiltered.
class FrameGrupos : public TFrameBase, public IFrame_GruposMedidasUsuarioFlujo {
public:
    explicit FrameGrupos(QWidget* owner) : TFrameBase("TFrame_GruposMedidasUsuario", owner) {}
    int32_t estado() const override { return estado_; }
    TObjectPtr getGrupoMedidasSeleccionado() const override { return grupo; }
    TListaPtr interseccionMedidas(const TListaPtr& l) override { return l; }
    int32_t estado_ = 0;
    // A real object rather than null, so that comparing pointers later shows whether this very
    // group travelled to the new-group screen.
    TObjectPtr grupo = std::make_shared<TObject>();
};

// Receives the state, the group and the measurements, and remembers which group it had at the
// moment the measurements arrived.
class FrameNuevoGrupo : public TFrameBase, public IFrame_NuevoGrupoMedidasFlujo {
public:
    explicit FrameNuevoGrupo(QWidget* owner) : TFrameBase("TFrame_NuevoGrupoMedidas", owner) {}
    void setEstado(int32_t e) override { estado = e; }
    void setGrupo(const TObjectPtr& g) override { grupo = g; }
    int32_t cargarMedidas(const TListaPtr&) override
    {
        // A snapshot of the order of calls. Had cargarMedidas come before setGrupo, this would
        // keep the null that grupo starts with, even though grupo itself would look right at the
        // end.
        grupoAlCargar = grupo;
        return 1;
    }
    int32_t estado = 0;
    TObjectPtr grupo;
    TObjectPtr grupoAlCargar;
};

// Notes each load as "group,engine", so "3,7" means group 3 with engine 7 and "-1,-1" a load with
// neither.
class FrameMenuOBD : public TFrameBase, public IFrame_MenuSeleccionOBDFlujo {
public:
    explicit FrameMenuOBD(QWidget* owner) : TFrameBase("TFrame_MenuSeleccionOBD", owner) {}
    int32_t cargarFrame(int32_t grupo, int32_t motor) override
    {
        cargas << QStringLiteral("%1,%2").arg(grupo).arg(motor);
        return 1;
    }
    QStringList cargas;
};

// Puts a step recorder into the window's flow for the length of one test. A test places the frames
// it needs in their slots, goes to a starting screen, clears the records, calls the flow and
// compares the whole list of steps, so an extra, missing or swapped step fails it.
class Flujo : public VentanaTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: flujo() dereferences the window pointer v, which the next
        // two lines already use.
        VentanaTest::SetUp();
        pasos.ventanaSinPasos = v;
        flujo().setPasos(&pasos);
    }
    void TearDown() override
    {
        // The flow holds the address of a member of this fixture. It is detached while the window
        // still exists, since flujo() goes through v, and before the recorder is destroyed with
        // the fixture.
        flujo().setPasos(nullptr);
        VentanaTest::TearDown();
    }
    TFlujoPantallas& flujo() { return TFlujoPantallas::de(*v); }
    // Builds a frame of type F from the given arguments, puts it in the slot c and returns it so
    // the test can set or read its fields. It is not deleted here; the callers pass the form as
    // its owner.
    template <class F, class... A>
    F* poner(TCampoFrame c, A&&... args)
    {
        auto* f = new F(std::forward<A>(args)...);
        v->establecerFrame(c, f);
        return f;
    }
    // Takes the class name from the slot's own table entry, so the fake frame carries the name
    // that belongs to the slot and cannot drift from it.
    FrameFuncion* funcion(TCampoFrame c)
    {
        return poner<FrameFuncion>(c, QLatin1String(infoCampoFrame(c).clase), form.get(), registro);
    }
    // Goes to a screen directly on the window, with the frame that belongs to it, without passing
    // through a loader. Tests clear the recorded steps afterwards so that the comparison starts at
    // the call under test.
    void irA(TFrameActual p) { v->cambiarFrame(p, v->frameDePantalla(p)); }

    // Holds the steps the flow asked for, and also the canned answers (resultadoPIC, respuesta,
    // resultadoOverview) that some tests set before pressing Continue.
    PasosGrabador pasos;
    // Holds the calls that reached the frames themselves. Comparing it beside pasos shows both
    // that a step was asked for and that the right frame and overload received it.
    QStringList registro;
};

} // namespace

TEST_F(Flujo, EachLoaderTakesTheStepsOfItsRowInOrder)
{
    // Four slots get a frame. The system scan and the measuring screen are left without one on
    // purpose, which is what their two rows in the table check.
    funcion(fTipoAccion);
    funcion(fDiagnosis);
    funcion(fConsultarValores);
    funcion(fInteraccion);
    struct Caso {
        const char* nombre;
        std::function<void()> cargar;
        QStringList pasos;
    };
    // A frame's name after the screen in a "Change" step means the slot held a frame. "Change
    // MEDIRVALORES" has none, because "Create frame_MedirValores" is recorded but puts nothing in
    // the slot here, and so no "cargarFrame" follows it.
    const Caso casos[] = {
        {"cargarTipoAccion", [&] { flujo().cargarTipoAccion(); },
         {"Bar TIPOACCION", "Info TIPOACCION", "Change TIPOACCION Frame_TipoAccion", "cargarFrame"}},
        {"cargarDiagnosis", [&] { flujo().cargarDiagnosis(); },
         {"ResetStart", "Bar DIAGNOSIS", "Info DIAGNOSIS", "Change DIAGNOSIS Frame_Diagnosis", "cargarFrame", "Keys"}},
        {"cargarConsultarValores", [&] { flujo().cargarConsultarValores(); },
         {"ResetStart", "Bar CONSULTARVALORES", "Tab CONSULTARVALORES", "Info CONSULTARVALORES",
          "Change CONSULTARVALORES Frame_ConsultarValores", "cargarFrame", "Keys"}},
        {"cargarInteraccion", [&] { flujo().cargarInteraccion(); },
         {"ResetStart", "Bar INTERACCION", "Tab INTERACCION", "Info INTERACCION", "Change INTERACCION Frame_Interaccion",
          "cargarFrame", "Keys"}},
        // The function screens reset the start of an action first. Without a frame: bar, information area and
        // screen, no load.
        {"cargarSystemScan", [&] { flujo().cargarSystemScan(); },
         {"Bar SYSTEMSCAN", "Tab SYSTEMSCAN", "Info SYSTEMSCAN", "Change SYSTEMSCAN"}},
        {"cargarMedirValores (first use)", [&] { flujo().cargarMedirValores(); },
         {"ResetStart", "Bar MEDIRVALORES", "Info MEDIRVALORES", "Create frame_MedirValores", "Change MEDIRVALORES", "Keys"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each row starts from the initial screen, since a loader called on its own screen takes a
        // shorter road, as the check after the loop shows. The steps are cleared after this change
        // so that it cannot count as one of the loader's.
        v->cambiarFrame(INICIAL, nullptr);
        pasos.pasos.clear();
        c.cargar();
        EXPECT_EQ(pasos.pasos, c.pasos) << pasos.pasos.join(" | ").toStdString();
    }
    // The last row ran without a frame, yet the screen has changed: a missing frame skips the
    // load, not the change.
    EXPECT_EQ(v->frame_Actual, MEDIRVALORES);
    // The action types shown already: only the load again.
    irA(TIPOACCION);
    pasos.pasos.clear();
    flujo().cargarTipoAccion();
    EXPECT_EQ(pasos.pasos, QStringList{"cargarFrame"});
}

TEST_F(Flujo, AFunctionScreenShownOrUnderTheHelpOnlyRefreshes)
{
    funcion(fDiagnosis);
    funcion(fConsultarValores);
    irA(DIAGNOSIS);
    // Kept to show that a refresh does not pass through a screen change, which could replace the
    // remembered hidden screen.
    const TFrameActual oculto = v->frame_Ocultado;
    pasos.pasos.clear();
    flujo().cargarDiagnosis();
    EXPECT_EQ(pasos.pasos, QStringList{"refresco"});
    // One refresh and no ".cargarFrame" entry: the frame keeps what it had loaded.
    EXPECT_EQ(registro, QStringList{"Frame_Diagnosis.mostrarInformacion"});
    EXPECT_EQ(v->frame_Ocultado, oculto);
    // The live values under the action help: the hidden frame refreshes, the help stays.
    irA(CONSULTARVALORES);
    // The order matters: the live values must be the current screen when the help opens, because
    // that is how they become the hidden screen that the loader then finds.
    v->cambiarFrame(AYUDAACCION, nullptr);
    // The list still holds the refresh of the diagnosis frame from the first half, which would
    // otherwise spoil the comparison.
    registro.clear();
    pasos.pasos.clear();
    flujo().cargarConsultarValores();
    EXPECT_EQ(registro, QStringList{"Frame_ConsultarValores.mostrarInformacion"});
    EXPECT_EQ(v->frame_Actual, AYUDAACCION);
}

// With technical information open over a function screen, asking for the covered screen and asking
// for a different one lead to different roads. Both are driven here one after the other, so the
// second half relies on the state of 2 that the first must leave untouched.
TEST_F(Flujo, AnotherFunctionScreenOverTechnicalInformationRestoresContinueAndBackFirst)
{
    funcion(fInteraccion);
    funcion(fDiagnosis);
    form->mostrarInfoTecnicaMientrasDiagnosis = 2;
    // Names the function screen that lies under the technical information. The loader for this
    // screen refreshes; a loader for another one ends the technical information.
    v->frameDIAG = INTERACCION;
    // The covered screen itself: refreshed behind the technical information.
    flujo().cargarInteraccion();
    EXPECT_EQ(registro, QStringList{"Frame_Interaccion.mostrarInformacion"});
    EXPECT_EQ(form->mostrarInfoTecnicaMientrasDiagnosis, 2);
    // Another screen: the saved states of Continue (4) and Back (1) come back before it is shown.
    v->estadobotonEnabled[1] = true;
    // The saved states are the opposite of the live ones set next: Back is saved on and live off,
    // Continue saved off and live on. A restore that did not happen, or that swapped the two,
    // therefore shows in the checks.
    v->estadobotonEnabled[4] = false;
    v->setComponenteHabilitado("RoundButton_Back", false);
    v->setComponenteHabilitado("RoundButton_Continue", true);
    pasos.pasos.clear();
    flujo().cargarDiagnosis();
    // Zero means that the technical information no longer covers a function screen. It was 2
    // before the call and stayed 2 after the mere refresh.
    EXPECT_EQ(form->mostrarInfoTecnicaMientrasDiagnosis, 0);
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_Back"));
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_Continue"));
    EXPECT_EQ(v->frame_Actual, DIAGNOSIS);
}

TEST_F(Flujo, MeasurementsWhileAGroupIsEditedGoToTheNewGroupWithItsGroupFirst)
{
    auto* grupos = poner<FrameGrupos>(fGruposMedidasUsuario, form.get());
    auto* nuevo = poner<FrameNuevoGrupo>(fNuevoGrupoMedidas, form.get());
    irA(GRUPOSMEDIDASUSUARIO);
    // The state that marks a group as being edited in this test. With it, the dynamic measurements
    // go to the new-group screen, and the same value 2 is expected there as its state.
    grupos->estado_ = 2;
    pasos.pasos.clear();
    // An empty list is enough: the branch is chosen by the group screen's state, and the fake
    // screen ignores the contents.
    flujo().cargarMedidasDinamicas(std::make_shared<TLista>());
    EXPECT_EQ(pasos.pasos, (QStringList{"Bar NUEVOGRUPOMEDIDAS", "Info NUEVOGRUPOMEDIDAS", "Create frame_NuevoGrupoMedidas",
                                        "Change NUEVOGRUPOMEDIDAS Frame_NuevoGrupoMedidas", "setEstado", "setGrupo",
                                        "cargarMedidas", "Keys"}));
    EXPECT_EQ(nuevo->estado, 2);
    // Compares pointers taken at load time: the group selected on the group screen was already set
    // when the measurements came in.
    EXPECT_EQ(nuevo->grupoAlCargar, grupos->grupo);
}

// Continue on the first screen chooses between the North-American selection, the generic OBD menu
// and the ordinary selection. The market flag, the model's id and the model group decide, and one
// row stands for each road.
TEST_F(Flujo, ContinueOnTheFirstScreenByMarketAndModel)
{
    auto* obd = poner<FrameMenuOBD>(fMenuSeleccionOBD, form.get());
    TempFolder carpeta;
    // The configuration is a local object installed as the global instance. It must be taken out
    // again before the function returns, or the global pointer would be left pointing at a
    // destroyed object.
    TConfiguracion hub(carpeta.path());
    TConfiguracion::setInstancia(&hub);
    establecerGestionSeleccion(std::make_shared<TGestionSeleccion>(10));
    struct Caso {
        const char* nombre;
        bool nafta;
        bool modeloMarca;
        int32_t modelo;
        int32_t grupo;
        QStringList pasos;
        QStringList cargas;
    };
    // The two generic rows share one frame but end on different screens: model 689 without a group
    // loads "-1,-1" on MENUSELECCIONOBD, model 690 in group 3 loads "3,7" on GRUPOMODELO. The rows
    // without a generic model expect no load at all.
    const Caso casos[] = {
        {"North-American market without a model: no tab order", true, false, 10101, -1,
         {"Bar SELECCIONNAFTA", "Info SELECCIONNAFTA", "Change SELECCIONNAFTA", "Keys"}, {}},
        {"generic model 689", false, false, 689, -1,
         {"Bar MENUSELECCIONOBD", "Tab MENUSELECCIONOBD", "Info MENUSELECCIONOBD", "Create frame_MenuSeleccionOBD",
          "Change MENUSELECCIONOBD Frame_MenuSeleccionOBD", "cargarFrame", "Keys"},
         {"-1,-1"}},
        {"generic model 690 in a model group", false, false, 690, 3,
         {"Bar GRUPOMODELO", "Tab GRUPOMODELO", "Info GRUPOMODELO", "Create frame_MenuSeleccionOBD",
          "Change GRUPOMODELO Frame_MenuSeleccionOBD", "cargarFrame", "Keys"},
         {"3,7"}},
        {"a catalogue model", false, false, 10103, -1,
         {"Bar SELECCION", "Tab SELECCION", "Info SELECCION", "Change SELECCION", "Keys"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        v->cambiarFrame(INICIAL, nullptr);
        form->nafta = c.nafta;
        form->modeloMarca = c.modeloMarca;
        // -1 stands for no model group.
        form->agrupacionModelo = c.grupo;
        // Set in all rows but expected in just one: the engine reaches the load with a model
        // group, giving "3,7", while the row without a group still gets "-1,-1".
        form->idEngineAgrupacion = 7;
        auto modelo = std::make_shared<TModelo>(c.modelo, "M");
        // A new selection replaces the previous row's model before Continue reads it.
        gestionSeleccion()->seleccionarModelo(modelo);
        pasos.pasos.clear();
        obd->cargas.clear();
        // Raised before each Continue so that the check below can see the flow take it down again.
        v->setCont(true);
        flujo().siguienteFrame();
        EXPECT_EQ(pasos.pasos, c.pasos) << pasos.pasos.join(" | ").toStdString();
        EXPECT_EQ(obd->cargas, c.cargas);
        // The North-American row is left out of this check; its value of the flag is not pinned
        // here.
        if (!c.nafta) {
            EXPECT_FALSE(v->getCont());
        }
    }
    form->nafta = false;
    // The selection and the configuration are global, so both are withdrawn here and the next test
    // starts without them.
    establecerGestionSeleccion(nullptr);
    TConfiguracion::setInstancia(nullptr);
}

// Continue from the connection instructions in three situations that build on one another: the
// lock held elsewhere, the lock free but no connection allowed, and a vehicle system scan that
// starts. The last part checks how the lock is counted when taken twice.
TEST_F(Flujo, ConnectionInstructionsWithTheVCIHeldElsewhereOrNoConnectionAllowed)
{
    TempFolder carpeta;
    // A runtime folder inside the temporary one, open to its owner alone as the XDG rules ask. The
    // variable is set before any lock is created, so this test cannot collide with a lock of a
    // program running on the same machine.
    const QString runtime = carpeta.path() + "run";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    establecerGestionSeleccion(std::make_shared<TGestionSeleccion>(10));
    v->flujo.systemScanFirm = true;
    v->cambiarFrame(CONEXIONES, nullptr);
    // A wait manager is installed so the test can see that none is shown: with the lock held
    // elsewhere, Continue must give up before it starts a wait.
    auto espera = std::make_shared<comunicacion::TGestionEspera>();
    comunicacion::establecerEsperaComunicacion(espera);
    {
        // Another program holds the lock: its message and nothing else, no wait.
        platform::NamedLock otro(TMarcoMetodo::kNombreMutex);
        // A second lock object with the same name plays the other program. If it could not take
        // the lock, the checks below would say nothing, so the test stops here. The lock is
        // released at the end of the block.
        ASSERT_TRUE(otro.tryLock());
        pasos.pasos.clear();
        flujo().siguienteFrame();
        EXPECT_EQ(pasos.pasos, (QStringList{"Message ", "Keys"}));
        // The form did not get the lock, and it must not believe it did.
        EXPECT_FALSE(form->Mutex()->locked());
        EXPECT_FALSE(espera->mostrandoEspera());
    }
    comunicacion::establecerEsperaComunicacion(nullptr);
    // The lock is free but the selection allows no connection: the lock goes back and the user is told.
    pasos.pasos.clear();
    flujo().siguienteFrame();
    // The same two steps as in the first case but reached by another road: here the lock could be
    // taken and has to be given back, which the next check confirms.
    EXPECT_EQ(pasos.pasos, (QStringList{"Message ", "Keys"}));
    EXPECT_FALSE(form->Mutex()->locked());
    // A refused connection leaves the user on the instructions, so Continue can be pressed again.
    EXPECT_EQ(v->frame_Actual, CONEXIONES);
    // The vehicle system scan with a connection chosen: the scan starts over its codes.
    v->flujo.systemScanFirm = false;
    // Turns Continue into the start of a vehicle system scan; systemScanFirm, used by the two
    // cases above, has just been switched off.
    form->accesoPorVSS = true;
    gestionSeleccion()->seleccionarConexiones({"C0000", "C0001"});
    pasos.pasos.clear();
    flujo().siguienteFrame();
    // Each code is followed by a line end, the last one too: C0000 and C0001 give
    // "C0000\r\nC0001\r\n".
    EXPECT_EQ(pasos.pasos, (QStringList{"VehicleSystemScan C0000\r\nC0001\r\n", "Keys"}));
    EXPECT_TRUE(v->error6Ampliado);
    // The buttons are off once the scan has started, and unlike the refused cases the lock stays
    // with the form.
    EXPECT_FALSE(v->componenteHabilitado("Panel_Buttons"));
    EXPECT_TRUE(form->Mutex()->locked());
    // The scan keeps the lock, so it is given back by hand. The depth of 1 found after the next
    // taking depends on this.
    form->liberarMutexNew();
    form->accesoPorVSS = false;
    // A lock this control holds already counts as its own.
    EXPECT_TRUE(flujo().tomarMutexVCI());
    // The first call really takes the lock and brings the depth to 1. The second succeeds too, on
    // a lock already held, and counts to 2 instead of failing against itself.
    EXPECT_TRUE(form->Mutex()->locked());
    EXPECT_EQ(flujo().profundidadMutex(), 1);
    EXPECT_TRUE(flujo().tomarMutexVCI());
    EXPECT_EQ(flujo().profundidadMutex(), 2);
    form->liberarMutexNew();
    establecerGestionSeleccion(nullptr);
    // The variable belongs to the whole process and names a temporary folder, so it must not stay
    // set for later tests.
    qunsetenv("XDG_RUNTIME_DIR");
}

namespace {

// The system selection with a list of ticked types that the test fills. The other methods do
// nothing or return fixed values, since the flow needs them to exist but these tests do not look
// at them.
class FrameSeleccionMarcas : public TFrameBase, public IFrame_SeleccionSistemaVentana {
public:
    explicit FrameSeleccionMarcas(QWidget* owner) : TFrameBase("TFrame_SeleccionSistema", owner) {}
    void cargarFrameGeneric(const TMotorizacionPtr&) override {}
    int32_t cargarFrame(const TMotorizacionPtr&) override { return 1; }
    bool habilitarBotonContinuar() override { return false; }
    void actualizarVariableSystemScan() override {}
    // Hands out the same list object that the test fills through marcados, so types added after
    // the frame was placed are seen as well.
    TListaPtr tiposSistemaMarcados() const override { return marcados; }
    TListaPtr marcados = std::make_shared<TLista>();
};

// The lock of the VCI sharing lives in a runtime folder of the test's own.
struct CarpetaCerrojo {
    TempFolder carpeta;
    // Creates the folder, restricts it to its owner and points XDG_RUNTIME_DIR at it. A test must
    // create this object before its first Continue, because that is where the lock is taken.
    CarpetaCerrojo()
    {
        const QString runtime = carpeta.path() + "run";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    // The body runs before the member carpeta is destroyed, so the variable never names a folder
    // that is already gone.
    ~CarpetaCerrojo() { qunsetenv("XDG_RUNTIME_DIR"); }
};

} // namespace

TEST_F(Flujo, TheOverviewStartWithNoTypeTickedLoadsNoFileAndConnectsWithAnEmptyList)
{
    CarpetaCerrojo cerrojo;
    // The marks added next are four ids, -1, 25, 27 and 725, that do not stand for a system to
    // load. The proof is in the expected steps: neither row has a "PIC" step, the one recorded
    // when a parameter file is loaded.
    auto* seleccion = poner<FrameSeleccionMarcas>(fSeleccionSistema, form.get());
    // The pseudo types and the select-all entry never reach the file loading.
    for (int32_t id : {-1, 25, 27, 725})
        seleccion->marcados->setElemento(std::make_shared<TTipoSistema>(id, "pseudo"));
    establecerGestionSeleccion(std::make_shared<TGestionSeleccion>(10));
    v->cambiarFrame(CONEXIONESSYSTEMOVERVIEW, nullptr);
    struct Caso {
        int32_t resultado;
        QStringList pasos;
        TFrameActual pantalla;
    };
    // The path is read from the selection rather than written out, as the overview's connection
    // step is expected to carry it.
    const QString ruta = gestionSeleccion()->getRuta();
    // The failing result must come first. The starting screen is set once before the loop, -3
    // leaves it in place, and the 0 row then starts from it and moves on to the overview. "Keys"
    // appears twice there: once with the loading of the overview and once at the end of Continue.
    for (const Caso& c : {Caso{-3, {"Overview " + ruta, "Keys"}, CONEXIONESSYSTEMOVERVIEW},
                          Caso{0, {"Overview " + ruta, "Bar SYSTEMOVERVIEW", "Info SYSTEMOVERVIEW",
                                   "Change SYSTEMOVERVIEW", "Keys", "Keys"},
                               SYSTEMOVERVIEW}}) {
        SCOPED_TRACE(c.resultado);
        pasos.pasos.clear();
        // The recorder's canned answer for the overview connection: -3 ends the road after the
        // connection step, 0 lets the overview screen load.
        pasos.resultadoOverview = c.resultado;
        flujo().siguienteFrame();
        EXPECT_EQ(pasos.pasos, c.pasos) << pasos.pasos.join(" | ").toStdString();
        EXPECT_EQ(v->frame_Actual, c.pantalla);
        EXPECT_FALSE(v->error6Ampliado);
        // Gives back whatever the round has taken, so the second round does not begin with a lock
        // already counted.
        form->liberarMutexNew();
    }
    // The access is marked as one through the overview even though no type was ticked.
    EXPECT_TRUE(form->accesoPorSO);
    establecerGestionSeleccion(nullptr);
}

// Two rounds over the same failing parameter file, differing in the user's answer. The demo
// installation is needed because both the file to load and the text of the question come from its
// catalogue.
TEST_F(Flujo, AParameterFileThatFailsAsksAndCancellingLeavesTheOverviewForTheSystemSelection)
{
    InstalacionDemo demo;
    TInicioConfiguracion inicio;
    // A start that does not return 1 makes the rest pointless, so the test stops and prints the
    // installation's own error.
    ASSERT_EQ(inicio.iniciar(demo.path(), 1, false), 1) << inicio.error().toStdString();
    CarpetaCerrojo cerrojo;
    auto* seleccion = poner<FrameSeleccionMarcas>(fSeleccionSistema, form.get());
    // One real type, unlike the pseudo types of the test before, so there is a file to load:
    // together with model 10103 it leads to the step "PIC 3003".
    seleccion->marcados->setElemento(std::make_shared<TTipoSistema>(3, "Brakes"));
    auto g = std::make_shared<TGestionSeleccion>(10);
    establecerGestionSeleccion(g);
    g->seleccionarModelo(10103);
    const QString ruta = g->getRuta();
    TConfiguracion* h = TConfiguracion::instancia();
    // The question is read from the message catalogue, so the test follows its wording. A missing
    // configuration instance gives an empty text here instead of a crash.
    const QString pregunta = "Question " + (h ? h->obtenerMensaje("Mensaje_ErrorPWM") : QString());
    // The demo ABS's parameter file fails: Cancel goes back to the system selection without connecting,
    // Continue connects the overview all the same.
    for (const bool seguir : {false, true}) {
        // Cancel is tried first, then going on. The screen, the steps and the canned answers are
        // set again in each round, because the cancelled round has left the overview.
        SCOPED_TRACE(seguir);
        v->cambiarFrame(CONEXIONESSYSTEMOVERVIEW, nullptr);
        pasos.pasos.clear();
        pasos.resultadoPIC = -3;
        pasos.respuesta = seguir;
        // Even when the user goes on, the connection itself answers -3. That keeps the flow from
        // loading the overview screen, so the expected list can end at "Overview" and "Keys".
        pasos.resultadoOverview = -3;
        flujo().siguienteFrame();
        // Both answers share the load and the question. After that "LeaveOverview" replaces the
        // connection when the user cancels.
        const QStringList esperadas = seguir ? QStringList{"PIC 3003", pregunta, "Overview " + ruta, "Keys"}
                                             : QStringList{"PIC 3003", pregunta, "LeaveOverview", "Keys"};
        EXPECT_EQ(pasos.pasos, esperadas) << pasos.pasos.join(" | ").toStdString();
        form->liberarMutexNew();
    }
    establecerGestionSeleccion(nullptr);
}

namespace {

// Collects the communication errors that would otherwise go to the error manager, so a test can
// check both the code and how many times it was reported.
class ErroresGrabador : public IGestionErrores {
public:
    void gestionarErrorComunicacion(int32_t codigo) override { codigos << codigo; }
    QList<int32_t> codigos;
};

} // namespace

// Drives the wait with a clock moved by hand and ticks called directly, so a time-out of thousands
// of intervals runs without real waiting or an event loop.
TEST_F(Flujo, TheWaitForABusyClassicRoadEndsWithItsTimeOut)
{
    auto reloj = std::make_shared<ManualClock>();
    ScopedClock instalado(reloj);
    auto errores = std::make_shared<ErroresGrabador>();
    establecerGestionErrores(errores);
    auto espera = std::make_shared<comunicacion::TGestionEspera>();
    comunicacion::establecerEsperaComunicacion(espera);
    // Two of these arguments come back in the checks: 5000 is the number of polls made before the
    // wait gives up, and 2 is the error code reported at that moment.
    espera->comenzarEspera(5000, 1, 2, false, QString());
    int32_t preguntas = 0;
    // The classic road stays busy (-1, then -2); each poll lets one tick of the wait pass.
    const bool libre = TFlujoPantallas::esperarComunicacionLibre([&] {
        // Called once per poll. It moves the clock by one interval and calls the timer's handler
        // itself, so polls and ticks stay in step.
        ++preguntas;
        reloj->advance(comunicacion::TGestionEspera::kIntervaloMs);
        espera->Timer_EsperaTimer();
        // The first poll is number 1 and gives -1, the second gives -2, and so on. Neither value
        // may be taken for a free road.
        return preguntas % 2 ? -1 : -2;
    });
    EXPECT_FALSE(libre);
    // The list has exactly one element, so the time-out is reported once and not again on later
    // polls.
    EXPECT_EQ(errores->codigos, QList<int32_t>{2});
    EXPECT_FALSE(espera->mostrandoEspera());
    // One tick per poll and a limit of 5000 ticks make 5000 polls: the loop stops on the very tick
    // that ends the wait.
    EXPECT_EQ(preguntas, 5000);
    // A free road ends the wait at once.
    espera->comenzarEspera(5000, 1, 2, false, QString());
    // The first wait has timed out, so a new one was started. The answer 0 means free, and the
    // call returns true without a single tick of the clock.
    EXPECT_TRUE(TFlujoPantallas::esperarComunicacionLibre([] { return 0; }));
    espera->terminarEspera();
    // Both global managers are withdrawn; the error recorder and the wait belong to this test.
    comunicacion::establecerEsperaComunicacion(nullptr);
    establecerGestionErrores(nullptr);
}

// With a time profile running, Continue on the live values has to tell the host, lower the flag
// and remove the profile file. The second Continue shows that the end is told once.
TEST_F(Flujo, ContinueOnTheTimeProfileEndsItOnce)
{
    auto sumidero = std::make_shared<SumideroGrabadorHost>();
    // The form's events are routed to a recording sink, which notes an event as its number, name
    // and arguments, for example "220 OnTimeProfileEnd()".
    form->FEvents = std::make_shared<TEventosDespacho>(sumidero);
    TempFolder carpeta;
    TConfiguracion hub(carpeta.path());
    TConfiguracion::setInstancia(&hub);
    auto facade = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
    comunicacion::establecerFComunicacionClasica(facade);
    // The communication facade carries the time-profile action; it is installed as the classic one
    // so the flow can find out which action is running.
    facade->setAccion(std::make_shared<TAccion>(1308, "Time profile"));
    QDir().mkpath(hub.getPath() + "Temp");
    const QString perfil = hub.getPath() + "Temp/timeProfile.txt";
    QFile f(perfil);
    // An empty file is enough, as the test looks at whether it exists and not at what it holds. It
    // is closed before Continue so that no open handle stands in the way of its removal.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    form->profileStart = true;
    v->cambiarFrame(CONSULTARVALORES, nullptr);
    flujo().siguienteFrame();
    EXPECT_EQ(sumidero->eventos, QStringList{"220 OnTimeProfileEnd()"});
    EXPECT_FALSE(form->profileStart);
    EXPECT_FALSE(QFileInfo::exists(perfil));
    // With the flag down and the file gone, the same Continue on the same screen must leave the
    // sink empty.
    sumidero->eventos.clear();
    flujo().siguienteFrame();
    EXPECT_TRUE(sumidero->eventos.isEmpty());
    comunicacion::establecerFComunicacionClasica(nullptr);
    TConfiguracion::setInstancia(nullptr);
    // The sink is released here, while the form lives on until the fixture's tear-down.
    form->FEvents.reset();
}

TEST_F(Flujo, PicturesOutsideTheirScreensHelpAgainAndGraphsShownOnlyChangeKeys)
{
    // A picture asked for on a screen outside the list: only the keys.
    v->cambiarFrame(DIAGNOSIS, nullptr);
    // The diagnosis screen is not one that may open a picture, so the request ends without a
    // screen change and just the keys are updated.
    pasos.pasos.clear();
    flujo().cargarImagenInfo("Files/info/engine_location.png", nullptr);
    EXPECT_EQ(pasos.pasos, QStringList{"Keys"});
    // On the symptom steps: the picture screen with its tab order.
    v->cambiarFrame(PASOSSINTOMATOLOGIA, nullptr);
    pasos.pasos.clear();
    flujo().cargarImagenInfo("Files/info/engine_location.png", nullptr);
    EXPECT_EQ(pasos.pasos, (QStringList{"Bar INFOTROUBLESHOOTING", "Tab INFOTROUBLESHOOTING",
                                        "Info INFOTROUBLESHOOTING", "Change INFOTROUBLESHOOTING", "Keys"}));
    // The help: Back's state is kept when it opens, and left alone when it is open already.
    v->cambiarFrame(CONSULTARVALORES, nullptr);
    // Back is on when the help opens, and that state is what anteriorBack must remember.
    v->setComponenteHabilitado("RoundButton_Back", true);
    flujo().cargarAyuda(5, false, 1, nullptr);
    EXPECT_TRUE(v->anteriorBack);
    EXPECT_EQ(v->frame_Actual, AYUDAACCION);
    // Back is switched off while the help is open. A second call that saved the state again would
    // store false, so the value still being true proves that the saved state was left alone.
    v->setComponenteHabilitado("RoundButton_Back", false);
    pasos.pasos.clear();
    flujo().cargarAyuda(6, false, 1, nullptr);
    EXPECT_TRUE(v->anteriorBack);
    // The second help causes no step at all, not even a new bar, because its screen is already
    // there.
    EXPECT_TRUE(pasos.pasos.isEmpty());
    // The graphs shown: no reload, only the keys.
    v->cambiarFrame(GRAFICA, nullptr);
    pasos.pasos.clear();
    flujo().cargarGraficas(nullptr, nullptr, false);
    EXPECT_EQ(pasos.pasos, QStringList{"Keys"});
}

namespace {

// The SAE model list. Its purpose number (info_) and the system in its grid are set by the tests,
// and both decide what Continue does and which connections are chosen.
class FrameModelosSAE : public TFrameBase, public IFrame_ModelosSAEFlujo {
public:
    explicit FrameModelosSAE(QWidget* owner) : TFrameBase("TFrame_ModelosSAE", owner) {}
    int32_t info() const override { return info_; }
    bool botonView() const override { return botonView_; }
    TDenominacionComercialPtr denComercialSeleccionada() const override { return seleccionada; }
    TDenominacionComercialPtr sistemaGrid() const override { return sistema; }
    int32_t cargarFrame(const TListaPtr& f, const TListaPtr&, bool view, int32_t i) override
    {
        // A null list is noted as -1 so it can be told from an empty one, and a bool prints as 0
        // or 1. Two makes on the plain road give "2 makes, view 0, info 0".
        cargas << QStringLiteral("%1 makes, view %2, info %3").arg(f ? f->numElementos() : -1).arg(view).arg(i);
        return 1;
    }
    int32_t info_ = 0;
    bool botonView_ = true;
    // The selected trade name has id 40 and the system in the grid 41. Different ids let the
    // checks tell which of the two the flow has used.
    TDenominacionComercialPtr seleccionada = std::make_shared<TDenominacionComercial>(40, "SAE 40");
    TDenominacionComercialPtr sistema = std::make_shared<TDenominacionComercial>(41, "SAE 41");
    QStringList cargas;
};

class FrameIdentificacion : public TFrameBase, public IFrame_IdentificacionAutomaticaFlujo {
public:
    explicit FrameIdentificacion(QWidget* owner) : TFrameBase("TFrame_IdentificacionAutomatica", owner) {}
    QStringList obtenerCodMux() override { return codigos; }
    // M3 also appears among the direct codes of system 41 below, so the merge meets a duplicate.
    QStringList codigos{"M2", "M3"};
};

// An overview whose rows are plain objects in a list, reached by index. A selection of -1 means no
// row.
class FrameOverview : public TFrameBase, public IFrame_SystemOverviewFlujo {
public:
    explicit FrameOverview(QWidget* owner) : TFrameBase("TFrame_SystemOverview", owner) {}
    int32_t filaSeleccionada() const override { return seleccionada; }
    TObjectPtr objetoFila(int32_t i) const override { return filas->getElemento<TObject>(i); }
    int32_t cargarFrame(int32_t, int32_t, const TListaPtr&) override { return 1; }
    TListaPtr filas = std::make_shared<TLista>();
    int32_t seleccionada = -1;
};

// Builds a list of connections whose direct part carries the given multiplexer codes. Ids run from
// 1 in the order of the codes, and no codes give an empty list, not null.
TListaPtr conexionesDirectas(const QStringList& codigos)
{
    auto l = std::make_shared<TLista>();
    for (const QString& c : codigos) {
        auto conexion = std::make_shared<TConexion>(l->numElementos() + 1);
        auto directa = std::make_shared<TConexionDirecta>(conexion->getId());
        directa->setCodMux(c);
        conexion->setConexionDirecta(directa);
        l->setElemento(conexion);
    }
    return l;
}

} // namespace

// First the choice of connection codes for an SAE system, then what Continue does for each purpose
// the screen can be opened for. Both halves change the same frame and selection, so the state is
// put right between them.
TEST_F(Flujo, TheSaeModelsConnectionsAndWhatContinueDoesByTheScreensPurpose)
{
    auto* sae = poner<FrameModelosSAE>(fModelosSAE, form.get());
    poner<FrameIdentificacion>(fIdentificacionAutomatica, form.get());
    auto gs = std::make_shared<TGestionSeleccion>(10);
    establecerGestionSeleccion(gs);
    QMap<int32_t, QStringList> directas{{41, {"D1", "M3"}}};
    // The lookup captures the local map by reference and may therefore be called just while this
    // test runs. An id that is not in the map, such as 42, yields no codes and so an empty list.
    gs->fuentes().conexionesDenComercial = [&](int32_t id) { return conexionesDirectas(directas.value(id)); };
    // The connections chosen: the system's direct codes first, then the other codes found.
    struct CasoCodMux {
        const char* nombre;
        int32_t info;
        int32_t idSistema;
        bool multipuntas;
        QStringList previas;
        QStringList resultado;
    };
    // In the first row the direct codes are D1 and M3 and the identification gives M2 and M3. The
    // direct ones go first, M2 is added, and the second M3 is dropped: D1, M3, M2. With purpose 6
    // the codes come from the earlier selection, so S1 is appended instead.
    const CasoCodMux codmux[] = {
        {"codes of the identification, merged after the direct ones", 0, 41, false, {}, {"D1", "M3", "M2"}},
        {"codes of the selection", 6, 41, false, {"S1"}, {"D1", "M3", "S1"}},
        {"no direct connections: none, whatever the codes", 0, 42, false, {}, {}},
        {"a system without id keeps the codes", 0, -1, false, {}, {"M2", "M3"}},
    };
    for (const CasoCodMux& c : codmux) {
        SCOPED_TRACE(c.nombre);
        sae->info_ = c.info;
        sae->sistema = std::make_shared<TDenominacionComercial>(c.idSistema, "SAE");
        // These are the codes held before the call. The last two rows show the extremes: a system
        // with no direct connections ends with none, and one with id -1 keeps the identification's
        // codes unchanged.
        gs->seleccionarConexiones(c.previas);
        gs->seleccionarMultipuntas(c.multipuntas);
        flujo().seleccionarConexionesCodMux();
        EXPECT_EQ(*gs->obtenerSeleccion().paramConexion, c.resultado);
        // The trade name stored is the one selected on the screen (id 40), not the system from the
        // grid, though the grid's id drives the lookup.
        EXPECT_EQ(gs->obtenerSeleccion().DenComercialSel, sae->seleccionada);
    }
    gs->seleccionarMultipuntas(false);
    // The last row of the table left a system with id -1; Continue needs one with an id again.
    sae->sistema = std::make_shared<TDenominacionComercial>(41, "SAE");
    // Continue by what the screen was opened for.
    struct Caso {
        int32_t info;
        QStringList pasos;
    };
    // Purposes 0 and 6 connect, 1 to 5 each open one menu of the system, and 7 does nothing beyond
    // the keys.
    const Caso casos[] = {
        {0, {"Connect true", "Keys"}},
        {6, {"Connect true", "Keys"}},
        {1, {"Menu Menu_EsquemaElectrico", "Keys"}},
        {2, {"Menu Menu_DiagnosisManual", "Keys"}},
        {3, {"Menu Menu_DatosTecnicosSistema", "Keys"}},
        {4, {"Menu Menu_ComunicadosTecnicosSistema", "Keys"}},
        {5, {"Menu Menu_SintomatologiaSistema", "Keys"}},
        {7, {"Keys"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.info);
        v->cambiarFrame(MODELOSSAE, sae);
        // The connecting rows leave the buttons off, so they are switched on again before each
        // row. Otherwise the row after purpose 6 or 0 would fail the check below.
        v->setComponenteHabilitado("Panel_Buttons", true);
        sae->info_ = c.info;
        pasos.pasos.clear();
        flujo().siguienteFrame();
        EXPECT_EQ(pasos.pasos, c.pasos) << pasos.pasos.join(" | ").toStdString();
        EXPECT_EQ(v->componenteHabilitado("Panel_Buttons"), c.info != 0 && c.info != 6);
        // Neither the connection step nor a menu changes the screen in this table, as there is no
        // "Change" step in any row.
        EXPECT_EQ(v->frame_Actual, MODELOSSAE);
    }
    establecerGestionSeleccion(nullptr);
}

TEST_F(Flujo, ContinueOnTheAutomaticIdentificationShowsTheMakesOfANorthAmericanSystemOrConnects)
{
    CarpetaCerrojo cerrojo;
    auto* sae = poner<FrameModelosSAE>(fModelosSAE, form.get());
    auto gs = std::make_shared<TGestionSeleccion>(10);
    establecerGestionSeleccion(gs);
    // Two plain objects are enough, because the screen's fake counts the makes without reading
    // them.
    auto fabricantes = std::make_shared<TLista>();
    fabricantes->setElemento(std::make_shared<TObject>());
    fabricantes->setElemento(std::make_shared<TObject>());
    struct Caso {
        const char* nombre;
        bool americano;
        bool conFabricantes;
        QStringList pasos;
        bool work;
    };
    // Two conditions must hold for the SAE models to appear: a North-American system and a list of
    // makes. The second row lacks the makes and the third has them on an ordinary system; both
    // connect directly.
    const Caso casos[] = {
        {"a North-American system with makes: the SAE models", true, true,
         {"Bar MODELOSSAE", "Info MODELOSSAE", "Change MODELOSSAE Frame_ModelosSAE", "cargarFrame", "Keys"}, true},
        {"a North-American system without makes: connected, the work panel off", true, false,
         {"SystemSelected", "Connect false", "Keys"}, false},
        {"another system: connected", false, true, {"SystemSelected", "Connect false", "Keys"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new trade name for each row, so a list of makes given to one row cannot be left over
        // in the next.
        auto den = std::make_shared<TDenominacionComercial>(7, "ECU");
        den->setSistema(c.americano ? std::make_shared<TSistemaAmericano>(70, "ECM")
                                    : std::make_shared<TSistema>(70, "ECM"));
        if (c.conFabricantes)
            den->setFabricantes(fabricantes);
        gs->seleccionarDenComercial(den, -1, false);
        v->cambiarFrame(IDENTIFICACIONAUTOMATICA, nullptr);
        // Both panels are switched on again because connecting may leave them off. The row without
        // makes is the one that expects Panel_Work off afterwards.
        for (const char* p : {"Panel_Buttons", "Panel_Work"})
            v->setComponenteHabilitado(p, true);
        // Raised so that the check can see Continue take it down, whichever road the row follows.
        v->diagManual = true;
        pasos.pasos.clear();
        sae->cargas.clear();
        flujo().siguienteFrame();
        EXPECT_EQ(pasos.pasos, c.pasos) << pasos.pasos.join(" | ").toStdString();
        EXPECT_FALSE(v->diagManual);
        EXPECT_EQ(v->componenteHabilitado("Panel_Work"), c.work);
        // The row that opens the SAE models has five steps and the connecting rows have three, so
        // the number of steps tells whether a load of the makes is expected.
        const QStringList cargas = c.pasos.size() > 3 ? QStringList{"2 makes, view 0, info 0"} : QStringList{};
        EXPECT_EQ(sae->cargas, cargas);
        // The connecting rows take the VCI lock. It must be given back before the next row, and
        // before the block below, where another lock object has to get it.
        form->liberarMutexNew();
    }
    {
        // The VCI held by another program: its message and nothing else.
        platform::NamedLock otro(TMarcoMetodo::kNombreMutex);
        // This part goes on from the last row of the table, which connected without a screen
        // change, so the identification is still the current screen and its trade name still
        // selected.
        ASSERT_TRUE(otro.tryLock());
        pasos.pasos.clear();
        flujo().siguienteFrame();
        EXPECT_EQ(pasos.pasos, (QStringList{"Message ", "Keys"}));
    }
    establecerGestionSeleccion(nullptr);
}

// Continue on the instructions, the trade-name menu, the overview and the action help. The
// system's properties pick the road: instructions to read, trade names to list or a scan system
// lead to another screen, and otherwise the flow connects.
TEST_F(Flujo, ContinueAfterTheInstructionsTheTradeNameMenuTheOverviewAndTheActionHelp)
{
    CarpetaCerrojo cerrojo;
    auto* overview = poner<FrameOverview>(fSystemOverview, form.get());
    // Without a frame in this slot, "Change CONSULTARVALORES" in the action-help case would carry
    // no frame name.
    auto* consultar = funcion(fConsultarValores);
    // The overview's rows: a type row, a trade name with its multiplexer parameter, a message row under it.
    auto den = std::make_shared<TDenominacionComercial>(8, "EBS");
    // Two codes in one text, separated by a line end. When the connection comes from the
    // overview's row they must arrive as the list P8, P9.
    den->setParametroMultiplexorOverview("P8\r\nP9");
    overview->filas->setElemento(std::make_shared<TTipoSistema>(3, "Brakes"));
    overview->filas->setElemento(den);
    overview->filas->setElemento(std::make_shared<TObject>());
    // Row 2 is the message row, which carries no trade name itself. The flow has to find the one
    // above it, in row 1, to get P8 and P9.
    overview->seleccionada = 2;
    auto gs = std::make_shared<TGestionSeleccion>(10);
    establecerGestionSeleccion(gs);
    // The road shared by the rows that connect. No frame is placed for the action types here, so
    // the change has no frame name and no load follows.
    const QStringList conectar{"Bar TIPOACCION", "Info TIPOACCION", "Change TIPOACCION", "Connect false", "Keys"};
    struct Caso {
        const char* nombre;
        TFrameActual pantalla;
        int32_t instrucciones;
        int32_t aListar;
        bool systemScan;
        bool enOverview;
        QStringList pasos;
        bool error6;
        bool conexionOverview;
    };
    // Compare the rows that connect. From the instructions, error6Ampliado is raised outside the
    // overview and stays down within it. From the trade-name menu it is raised even with the
    // overview in process, although the codes then come from the overview's row. From the overview
    // itself it stays down.
    const Caso casos[] = {
        {"instructions, a system listing trade names: the menu", INSTRUCCIONES, 0, 2, false, false,
         {"Bar MENUDENOMINACIONES", "Info MENUDENOMINACIONES", "Change MENUDENOMINACIONES", "Keys"}, false, false},
        {"instructions: connected", INSTRUCCIONES, 0, 0, false, false, conectar, true, false},
        {"instructions on the overview: its row's connection", INSTRUCCIONES, 0, 0, false, true, conectar, false, true},
        {"trade-name menu, a system with instructions", MENUDENOMINACIONES, 4, 0, false, false,
         {"Bar INSTRUCCIONES", "Info INSTRUCCIONES", "Change INSTRUCCIONES", "Keys"}, false, false},
        {"trade-name menu: the host hears the system, connected", MENUDENOMINACIONES, 0, 0, false, true,
         {"Bar TIPOACCION", "Info TIPOACCION", "Change TIPOACCION", "SystemSelected", "Connect false", "Keys"}, true, true},
        {"overview, a system with instructions", SYSTEMOVERVIEW, 4, 0, false, false,
         {"Bar INSTRUCCIONES", "Info INSTRUCCIONES", "Change INSTRUCCIONES", "Keys"}, false, false},
        {"overview, a scan system: the trade-name help", SYSTEMOVERVIEW, 0, 0, true, false,
         {"Bar AYUDADENCOMERCIALES", "Info AYUDADENCOMERCIALES", "Create frame_HelpDenComerciales",
          "Change AYUDADENCOMERCIALES", "Keys"},
         false, false},
        {"overview: its row's connection", SYSTEMOVERVIEW, 0, 0, false, false, conectar, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The trade name stays the same object, since the overview's list holds it, and gets a new
        // system with this row's properties.
        auto sistema = std::make_shared<TSistema>(80, "EBS");
        sistema->setIdInstrucciones(c.instrucciones);
        sistema->setTipoSistemaAListar(c.aListar);
        sistema->setSystemScan(c.systemScan);
        den->setSistema(sistema);
        gs->seleccionarDenComercial(den, -1, false);
        // Put back for each row, because a connection from the overview replaces it with P8 and
        // P9. A row that does not use the overview must still find C1 at the end.
        gs->seleccionarConexiones({"C1"});
        v->cambiarFrame(c.pantalla, nullptr);
        v->systemOverviewInProcess = c.enOverview;
        v->error6Ampliado = false;
        pasos.pasos.clear();
        flujo().siguienteFrame();
        EXPECT_EQ(pasos.pasos, c.pasos) << pasos.pasos.join(" | ").toStdString();
        EXPECT_EQ(v->error6Ampliado, c.error6);
        const QStringList esperadas = c.conexionOverview ? QStringList{"P8", "P9"} : QStringList{"C1"};
        EXPECT_EQ(*gs->obtenerSeleccion().paramConexion, esperadas);
        // The overview rows start with the flag down, so Continue on that screen has raised it
        // itself, even where the road ends on the instructions or the help.
        if (c.pantalla == SYSTEMOVERVIEW) {
            EXPECT_TRUE(v->systemOverviewInProcess);
        }
        form->liberarMutexNew();
    }
    // Leaving the action help: the bar of the screen under it, laid out again; a function screen comes
    // back without a reload, another screen only gets its bar.
    struct CasoAyuda {
        // The screen that lies under the action help when Continue is pressed.
        TFrameActual oculto;
        QStringList pasos;
    };
    // The live values are a function screen and come back with their frame, so "Change" is among
    // the steps. The selection is not, so its bar, layout and information area are set without a
    // change.
    for (const CasoAyuda& c :
         {CasoAyuda{CONSULTARVALORES, {"Bar CONSULTARVALORES", "Resize CONSULTARVALORES", "Info CONSULTARVALORES",
                                       "Change CONSULTARVALORES Frame_ConsultarValores", "Keys"}},
          CasoAyuda{SELECCION, {"Bar SELECCION", "Resize SELECCION", "Info SELECCION", "Keys"}}}) {
        SCOPED_TRACE(nombrePantalla(c.oculto).toStdString());
        // First the screen itself, then the help over it: the first becomes the hidden screen that
        // Continue goes back to.
        v->cambiarFrame(c.oculto, v->frameDePantalla(c.oculto));
        v->cambiarFrame(AYUDAACCION, nullptr);
        registro.clear();
        pasos.pasos.clear();
        flujo().siguienteFrame();
        EXPECT_EQ(pasos.pasos, c.pasos) << pasos.pasos.join(" | ").toStdString();
        // Neither a load nor a refresh reached the live-values frame; it comes back as it was
        // left.
        EXPECT_TRUE(registro.isEmpty());
    }
    // The last case had no "Change" step, so the help is still the current screen.
    EXPECT_EQ(v->frame_Actual, AYUDAACCION);
    (void)consultar;
    establecerGestionSeleccion(nullptr);
}

TEST_F(Flujo, ContinueOnTheModelSelectionTellsTheHostTheModelAsAnIntegerAndTwoStrings)
{
    auto sumidero = std::make_shared<SumideroGrabadorHost>();
    form->FEvents = std::make_shared<TEventosDespacho>(sumidero);
    auto gs = std::make_shared<TGestionSeleccion>(10);
    establecerGestionSeleccion(gs);
    // A frame that notes the call to siguiente(), which Continue has to make on the model
    // selection besides telling the host.
    struct FrameModelo : TFrameBase {
        explicit FrameModelo(QWidget* owner) : TFrameBase("TFrame_SeleccionModelo", owner) {}
        void siguiente() override { llamadas << "siguiente"; }
        QStringList llamadas;
    };
    auto* frame = poner<FrameModelo>(fSeleccionModelo, form.get());
    // The names hold an ampersand, angle brackets and quotes, which must reach the host just as
    // they are, without escaping.
    gs->seleccionarMarca(std::make_shared<TMarca>(3, "Korvex & <Sons>"));
    gs->seleccionarModelo(std::make_shared<TModelo>(10101, "H500 'Ridge'"));
    v->cambiarFrame(SELECCIONMODELO, frame);
    flujo().siguienteFrame();
    EXPECT_EQ(frame->llamadas, QStringList{"siguiente"});
    // The size is checked first, and the test stops if it is not 1, because the next line reads
    // element 0.
    ASSERT_EQ(sumidero->eventos.size(), 1);
    // The order of the arguments is part of the event: the model's id as a 32-bit integer, then
    // the model's name, then the make's.
    EXPECT_EQ(sumidero->eventos[0].toStdString(), "222 onModelSelected(VT_I4 10101, VT_BSTR \"H500 'Ridge'\", VT_BSTR \"Korvex & <Sons>\")");
    // Without a model nothing is told.
    sumidero->eventos.clear();
    // An empty model pointer clears the selection; the make stays chosen, so a make alone is not
    // enough for the event.
    gs->seleccionarModelo(TModeloPtr());
    flujo().siguienteFrame();
    EXPECT_TRUE(sumidero->eventos.isEmpty());
    establecerGestionSeleccion(nullptr);
    form->FEvents.reset();
}

namespace {

// A frame of the technical-information, service, total actuator test and symptom screens: what Continue
// calls on it is recorded with the frame's name.
class FrameOpciones : public TFrameBase,
                      public IFrame_OpcionInformacionTecnicaFlujo,
                      public IFrame_ServiceFlujo,
                      public IFrame_InteraccionTotalFlujo,
                      public IFrame_ModelInfoFlujo,
                      public IFrameCargaSimple {
public:
    // One class serves six different slots. The object name in front of each entry tells which of
    // them was called, and the list is shared with the fixture.
    FrameOpciones(const QString& clase, QWidget* owner, QStringList& registro) : TFrameBase(clase, owner), r_(registro) {}
    void cargarOpcionInformacionTecnica() override { r_ << objectName() + ".cargarOpcionInformacionTecnica"; }
    void visualizarNotaTecnica() override { r_ << objectName() + ".visualizarNotaTecnica"; }
    int32_t siguienteInteraccionTotal() override
    {
        // The configured result is noted and returned: 1 lets the flow go on to the action types,
        // 0 keeps it on the total test.
        r_ << objectName() + QStringLiteral(".siguiente %1").arg(resultado);
        return resultado;
    }
    int32_t cargarFrame(int32_t idModelo, const TMotorizacionPtr& m, int32_t opcion) override
    {
        // A missing engine is noted as -1, so "(10103, -1, 0)" is a load for the model alone.
        r_ << objectName() + QStringLiteral(".cargarFrame(%1, %2, %3)").arg(idModelo).arg(m ? m->getId() : -1).arg(opcion);
        return 1;
    }
    int32_t cargarFrame() override
    {
        r_ << objectName() + ".cargarFrame";
        return 1;
    }
    void resetearFrame() override { r_ << objectName() + ".resetearFrame"; }
    int32_t resultado = 1;

private:
    QStringList& r_;
};

} // namespace

// One Continue per screen, checked on both sides: the steps asked of the recorder and the calls
// that reached the frames. The first three rows stay on their screen and the others lead on.
TEST_F(Flujo, ContinueOnTheTechnicalInformationServiceTotalTestAndSymptomScreens)
{
    auto gs = std::make_shared<TGestionSeleccion>(10);
    establecerGestionSeleccion(gs);
    gs->seleccionarModelo(std::make_shared<TModelo>(10103, "H700"));
    for (TCampoFrame c : {fSystemData, fModelInfo, fService, fInteraccionTotal, fPasosSintomatologia, fTipoAccion})
        poner<FrameOpciones>(c, QLatin1String(infoCampoFrame(c).clase), form.get(), registro);
    struct Caso {
        TFrameActual pantalla;
        QStringList pasos;
        QStringList llamadas;
    };
    // In the symptom row the frame is reset before it loads, which shows in the frame's calls but
    // not as a step. The engine list ends with "Keys" twice, once from the loading of the model
    // information and once from Continue itself.
    const Caso casos[] = {
        {DATOSSISTEMA, {"Keys"}, {"Frame_SystemData.cargarOpcionInformacionTecnica"}},
        {DATOSMODELO, {"Keys"}, {"Frame_ModelInfo.cargarOpcionInformacionTecnica"}},
        {SERVICIOS, {"Keys"}, {"Frame_Service.visualizarNotaTecnica"}},
        {INTERACCIONTOTAL,
         {"Bar TIPOACCION", "Info TIPOACCION", "Change TIPOACCION Frame_TipoAccion", "cargarFrame", "Keys"},
         {"Frame_InteraccionTotal.siguiente 1", "Frame_TipoAccion.cargarFrame"}},
        {SINTOMATOLOGIA,
         {"Bar PASOSSINTOMATOLOGIA", "Info PASOSSINTOMATOLOGIA", "Change PASOSSINTOMATOLOGIA Frame_PasosSintomatologia",
          "cargarFrame", "Keys"},
         {"Frame_PasosSintomatologia.resetearFrame", "Frame_PasosSintomatologia.cargarFrame"}},
        // Without an engine chosen on the engine list: the model alone.
        {MOTORIZACIONESDISPONIBLES,
         {"Bar DATOSMODELO", "Info DATOSMODELO", "Change DATOSMODELO Frame_ModelInfo", "cargarFrame", "Keys", "Keys"},
         {"Frame_ModelInfo.cargarFrame(10103, -1, 0)"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(nombrePantalla(c.pantalla).toStdString());
        v->cambiarFrame(c.pantalla, nullptr);
        // Switched on again for each row, because the total actuator test leaves Continue off on
        // its way to the action types.
        v->setComponenteHabilitado("RoundButton_Continue", true);
        pasos.pasos.clear();
        registro.clear();
        flujo().siguienteFrame();
        EXPECT_EQ(pasos.pasos, c.pasos) << pasos.pasos.join(" | ").toStdString();
        EXPECT_EQ(registro, c.llamadas) << registro.join(" | ").toStdString();
        EXPECT_EQ(v->componenteHabilitado("RoundButton_Continue"), c.pantalla != INTERACCIONTOTAL);
    }
    // The total test not ended yet: nothing follows.
    static_cast<FrameOpciones*>(v->frameDe(fInteraccionTotal))->resultado = 0;
    // The frame was placed in the loop above as a FrameOpciones, which is what makes the cast to
    // set its result valid. With 0 the same Continue that led to the action types just updates the
    // keys.
    v->cambiarFrame(INTERACCIONTOTAL, nullptr);
    pasos.pasos.clear();
    flujo().siguienteFrame();
    EXPECT_EQ(pasos.pasos, QStringList{"Keys"});
    establecerGestionSeleccion(nullptr);
}

// Continue from two screens leads to the same connection instructions with the same steps. The
// difference lies in the flag given to the sockets frame, so that is recorded separately.
TEST_F(Flujo, TheSelectionLoadsTheInstructionsOffTheScanRoadAndTheAuxiliaryFunctionsOnTheirs)
{
    struct FrameSockets : TFrameBase, IFrame_SocketsFlujo {
        explicit FrameSockets(QWidget* owner) : TFrameBase("TFrame_Sockets", owner) {}
        int32_t cargarFrame(bool scan) override
        {
            // The flag would not show among the recorded steps, where both roads read just
            // "cargarFrame".
            cargas << scan;
            return 1;
        }
        QList<bool> cargas;
    };
    auto* sockets = poner<FrameSockets>(fSockets, form.get());
    auto* seleccion = poner<FrameSeleccionMarcas>(fSeleccionSistema, form.get());
    (void)seleccion;
    for (const TFrameActual p : {SELECCION, FUNCIONESAUXILIARES}) {
        SCOPED_TRACE(nombrePantalla(p).toStdString());
        // Set in both rounds, so the false recorded for the selection does not come from this flag
        // being down: the selection leaves the scan road whatever it finds here.
        v->flujo.systemScanFirm = true;
        form->accesoFAVSS = false;
        v->cambiarFrame(p, nullptr);
        pasos.pasos.clear();
        flujo().siguienteFrame();
        EXPECT_EQ(pasos.pasos, (QStringList{"Bar CONEXIONES", "Tab CONEXIONES", "Info CONEXIONES",
                                            "Change CONEXIONES Frame_Sockets", "cargarFrame", "Keys"}));
    }
    // In the order of the loop: false from the selection, true from the auxiliary functions.
    EXPECT_EQ(sockets->cargas, (QList<bool>{false, true}));
    v->flujo.systemScanFirm = false;
}

namespace {

// A frame of the technical-information, document, help, fault-information, action and entry screens:
// each load is recorded with the frame's name and its arguments.
class FrameCargas : public TFrameBase,
                    public IFrame_TechnicalDataFlujo,
                    public IFrame_EsquemaElectricoFlujo,
                    public IFrame_InfComponenteFlujo,
                    public IFrame_NotaTecnicaFlujo,
                    public IFrame_ServiceCargaFlujo,
                    public IFrame_PasosSintomatologiaFlujo,
                    public IFrame_AyudaInfoFlujo,
                    public IFrame_AyudaErrorFlujo,
                    public IFrame_InfErrorFlujo,
                    public IFrame_AccionFlujo,
                    public IFrame_GruposMedidasUsuarioCargaFlujo,
                    public IFrame_ConfiguracionModeloFlujo,
                    public IFrameCargaSimple {
public:
    // The interfaces declare many overloads of cargarFrame, and this one class answers them. The
    // text of an entry shows which overload the flow reached, as a step named "cargarFrame" alone
    // cannot.
    FrameCargas(const QString& clase, QWidget* owner, QStringList& registro) : TFrameBase(clase, owner), r_(registro) {}
    int32_t cargarFrame(const std::shared_ptr<TTipoDatoTecnico>& t, int32_t s) override
    {
        // Just whether a type was given is noted, so the tests can pass null for objects they do
        // not need.
        return anotar(QStringLiteral("cargarFrame(tipo %1, %2)").arg(t ? "set" : "nil").arg(s));
    }
    int32_t cargarFrameComponentes(const TListaPtr& l, int32_t id, bool e) override
    {
        // The bool prints as 0 or 1, which is how "(1, 5, 0)" for a plain component list differs
        // from "(1, 5, 1)" for the components of a fault.
        return anotar(QStringLiteral("cargarFrameComponentes(%1, %2, %3)").arg(l ? l->numElementos() : -1).arg(id).arg(e));
    }
    int32_t cargarInformacion(const std::shared_ptr<TComponente>& c) override
    {
        return anotar(QStringLiteral("cargarInformacion(%1)").arg(c ? c->getId() : -1));
    }
    int32_t cargarFrame(int32_t m, int32_t s, const std::shared_ptr<TConfiguracionSistema>&) override
    {
        return anotar(QStringLiteral("cargarFrame(%1, %2)").arg(m).arg(s));
    }
    int32_t cargarFrame(const std::shared_ptr<TComponenteComunicado>&) override { return anotar("cargarFrame(componente)"); }
    void configEstadoBotonesPagina() override { anotar("configEstadoBotonesPagina"); }
    int32_t cargarFrame(int32_t id) override { return anotar(QStringLiteral("cargarFrame(%1)").arg(id)); }
    int32_t cargarFrame(const std::shared_ptr<TDocumento>&, bool paso) override
    {
        return anotar(QStringLiteral("cargarFrame(documento, %1)").arg(paso));
    }
    int32_t cargarFrameTroubleShooting(const TObjectPtr&) override
    {
        anotar("cargarFrameTroubleShooting");
        // Not 1 like the other loads, so the test can tell that the loader passes this frame's own
        // result back to its caller.
        return 7;
    }
    int32_t cargarFramePlaca(const QByteArray& p, const QString& n) override
    {
        return anotar(QStringLiteral("cargarFramePlaca(%1 bytes, %2)").arg(p.size()).arg(n));
    }
    int32_t cargarFrame(const std::shared_ptr<TMotorizacion>&, const std::shared_ptr<TIntervalo>&) override
    {
        return anotar("cargarFrame(motorizacion, intervalo)");
    }
    int32_t cargarFrame(const std::shared_ptr<TMotorizacion>&, const std::shared_ptr<TTipoServicio>&, const TListaPtr&) override
    {
        return anotar("cargarFrame(motorizacion, tipoServicio, intervalos)");
    }
    void actualizarServicios() override { anotar("actualizarServicios"); }
    int32_t cargarFrame(const TListaPtr&, int32_t tipo) override { return anotar(QStringLiteral("cargarFrame(pasos, %1)").arg(tipo)); }
    int32_t cargarImagenAgrupacionModelo(int32_t id) override
    {
        return anotar(QStringLiteral("cargarImagenAgrupacionModelo(%1)").arg(id));
    }
    void visualizarInfo(const QString& i) override { anotar("visualizarInfo(" + i + ")"); }
    int32_t cargarFrame(int32_t m, int32_t s, int32_t n, const QString& t, const QString& fmi, const QString& c,
                        const TObjectPtr&) override
    {
        // The three texts go in with one call of arg, which replaces them together. A percent sign
        // followed by a digit in one of them is therefore not mistaken for a place to fill.
        return anotar(QStringLiteral("cargarFrame(%1, %2, %3, %4, %5, %6)").arg(m).arg(s).arg(n).arg(t, fmi, c));
    }
    int32_t cargarFrame(const std::shared_ptr<TErrorDiagnosis>&) override { return anotar("cargarFrame(error)"); }
    int32_t cargarFrame_DATA_COM(const std::shared_ptr<TErrorDiagnosis_DataCom>&) override
    {
        return anotar("cargarFrame_DATA_COM(error)");
    }
    int32_t cargarFrameSO(const std::shared_ptr<TErrorDiagnosis>&, const std::shared_ptr<TDenominacionComercial>&) override
    {
        return anotar("cargarFrameSO(error, denominacion)");
    }
    int32_t cargarFrameSO_DATA_COM(const std::shared_ptr<TErrorDiagnosis_DataCom>&,
                                   const std::shared_ptr<TDenominacionComercial>&) override
    {
        return anotar("cargarFrameSO_DATA_COM(error, denominacion)");
    }
    int32_t cargarFrame(const std::shared_ptr<TNodo>&) override { return anotar("cargarFrame(nodo)"); }
    int32_t cargarFrame(const QString& texto, const std::shared_ptr<TAccion>&) override
    {
        return anotar("cargarFrame(" + texto + ", accion)");
    }
    int32_t cargarFrame(bool inicio) override { return anotar(QStringLiteral("cargarFrame(%1)").arg(inicio)); }
    int32_t cargarFrame() override { return anotar("cargarFrame()"); }
    void resetearFrame() override { anotar("resetearFrame"); }

private:
    // Adds the frame's name in front and returns 1, the result these fakes give for a successful
    // load, so an override can note and answer in one statement.
    int32_t anotar(const QString& que)
    {
        r_ << objectName() + "." + que;
        return 1;
    }
    QStringList& r_;
};

} // namespace

// A table of loaders, each called from a given starting screen. Steps, calls on the frame, and the
// flags and buttons are compared, and the flags a row does not touch must keep their starting
// values.
TEST_F(Flujo, TheInformationHelpFaultActionAndEntryLoadersTakeTheStepsOfTheirRows)
{
    for (TCampoFrame c : {fTechnicalData, fEsquemaElectrico, fInfComponente, fNotaTecnica, fService,
                          fPasosSintomatologia, fAyuda, fAyudaError, fInfError, fAccion, fGruposMedidasUsuario,
                          fConfiguracionModelo, fIntroducirVIN, fFavoritos})
        poner<FrameCargas>(c, QLatin1String(infoCampoFrame(c).clase), form.get(), registro);
    // A list with one component of id 5, and a separate component with the same id to be picked
    // from it. The entry "cargarFrameComponentes(1, 5, ...)" is the count of the list followed by
    // that id.
    auto componentes = std::make_shared<TLista>();
    componentes->setElemento(std::make_shared<TComponente>(5, "A12", "Valve"));
    auto componente = std::make_shared<TComponente>(5, "A12", "Valve");
    // The technical note and the bulletin take the same steps; they differ in the overload called
    // on the frame and in the document flag.
    const QStringList documento{"Bar NOTATECNICA", "Tab NOTATECNICA", "Info NOTATECNICA",
                                "Change NOTATECNICA Frame_NotaTecnica", "cargarFrame"};
    struct Caso {
        const char* nombre;
        TFrameActual desde;
        std::function<void()> cargar;
        QStringList pasos;
        QStringList llamadas;
    };
    // The starting screen matters in four rows. From the diagram a component opens alone, from the
    // diagnosis as part of a fault, and the two rows that start on their own screen just load
    // again. In the row of service by type the load comes before the bar, and the services are
    // updated after the change.
    const Caso casos[] = {
        {"system technical data", INICIAL, [&] { flujo().cargarTipoDatoTecnicoSistema(nullptr, 3); },
         {"Bar DATOSTECNICOSSISTEMA", "Info DATOSTECNICOSSISTEMA", "Change DATOSTECNICOSSISTEMA Frame_TechnicalData",
          "cargarFrame"},
         {"Frame_TechnicalData.cargarFrame(tipo nil, 3)"}},
        {"components", INICIAL, [&] { flujo().cargarComponente(componentes, 5); },
         {"Bar DATOSTECNICOSSISTEMA", "Info DATOSTECNICOSSISTEMA", "Change DATOSTECNICOSSISTEMA Frame_TechnicalData",
          "cargarFrameComponentes"},
         {"Frame_TechnicalData.cargarFrameComponentes(1, 5, 0)"}},
        {"wiring diagram", INICIAL, [&] { flujo().cargarEsquemaElectrico(10101, 3003, nullptr); },
         {"Bar ESQUEMAELECTRICO", "Tab ESQUEMAELECTRICO", "Info ESQUEMAELECTRICO",
          "Change ESQUEMAELECTRICO Frame_EsquemaElectrico", "cargarFrame"},
         {"Frame_EsquemaElectrico.cargarFrame(10101, 3003)"}},
        {"a component of the diagram alone", ESQUEMAELECTRICO, [&] { flujo().cargarInfoComponente(nullptr, componente); },
         {"Bar INFOCOMPONENTE", "Info INFOCOMPONENTE", "Change INFOCOMPONENTE Frame_TechnicalData",
          "cargarFrameComponentes"},
         {"Frame_TechnicalData.cargarInformacion(5)"}},
        {"a component of a fault", DIAGNOSIS, [&] { flujo().cargarInfoComponente(componentes, componente); },
         {"Bar INFOCOMPONENTEERROR", "Info INFOCOMPONENTEERROR", "Change INFOCOMPONENTEERROR Frame_TechnicalData",
          "cargarFrameComponentes"},
         {"Frame_TechnicalData.cargarFrameComponentes(1, 5, 1)"}},
        {"a document's component", INICIAL, [&] { flujo().cargarInfoComponenteComunicadoTecnico(nullptr); },
         {"Bar INFOCOMPONENTECOMUNICADO", "Info INFOCOMPONENTECOMUNICADO",
          "Change INFOCOMPONENTECOMUNICADO Frame_InfComponente", "cargarFrame"},
         {"Frame_InfComponente.cargarFrame(componente)"}},
        {"technical note", INICIAL, [&] { flujo().cargarNotaTecnica(8410); }, documento,
         {"Frame_NotaTecnica.configEstadoBotonesPagina", "Frame_NotaTecnica.cargarFrame(8410)"}},
        {"bulletin of a step", INICIAL, [&] { flujo().cargarComunicadoTecnico(nullptr, true); }, documento,
         {"Frame_NotaTecnica.configEstadoBotonesPagina", "Frame_NotaTecnica.cargarFrame(documento, 1)"}},
        {"troubleshooting: no information area", INICIAL, [&] { EXPECT_EQ(flujo().cargarTroubleShooting(nullptr), 7); },
         {"Bar TROUBLESHOOTING", "Tab TROUBLESHOOTING", "Change TROUBLESHOOTING Frame_NotaTecnica",
          "cargarFrameTroubleShooting"},
         {"Frame_NotaTecnica.configEstadoBotonesPagina", "Frame_NotaTecnica.cargarFrameTroubleShooting"}},
        {"plate", INICIAL, [&] { flujo().cargarPlaca(QByteArray(3, 'x'), "plate.bmp"); },
         {"Bar NOTATECNICA", "Tab NOTATECNICA", "Info NOTATECNICA", "Change NOTATECNICA Frame_NotaTecnica",
          "cargarFramePlaca"},
         {"Frame_NotaTecnica.configEstadoBotonesPagina", "Frame_NotaTecnica.cargarFramePlaca(3 bytes, plate.bmp)"}},
        {"engine technical data", INICIAL, [&] { flujo().cargarTipoDatoTecnicoMotorizacion(nullptr, 2); },
         {"Bar DATOSTECNICOSMOTORIZACION", "Info DATOSTECNICOSMOTORIZACION",
          "Change DATOSTECNICOSMOTORIZACION Frame_TechnicalData", "cargarFrame"},
         {"Frame_TechnicalData.cargarFrame(tipo nil, 2)"}},
        {"service by interval", INICIAL, [&] { flujo().cargarServicio(nullptr, nullptr); },
         {"Bar SERVICIOS", "Info SERVICIOS", "Change SERVICIOS Frame_Service", "cargarFrame"},
         {"Frame_Service.cargarFrame(motorizacion, intervalo)"}},
        {"service by type: loaded before the change", INICIAL, [&] { flujo().cargarServicioNew(nullptr, nullptr, nullptr); },
         {"cargarFrame", "Bar SERVICIOS", "Info SERVICIOS", "Change SERVICIOS Frame_Service", "actualizarServicios"},
         {"Frame_Service.cargarFrame(motorizacion, tipoServicio, intervalos)", "Frame_Service.actualizarServicios"}},
        {"symptom steps", INICIAL, [&] { flujo().cargarPasosSintomatologia(nullptr, 2); },
         {"Bar PASOSSINTOMATOLOGIA", "Info PASOSSINTOMATOLOGIA", "Change PASOSSINTOMATOLOGIA Frame_PasosSintomatologia",
          "cargarFrame"},
         {"Frame_PasosSintomatologia.resetearFrame", "Frame_PasosSintomatologia.cargarFrame(pasos, 2)"}},
        {"model group help", INICIAL, [&] { flujo().cargarAyudaAgrupacionModelo(12); },
         {"Bar AYUDAAGRUPACION", "Tab AYUDAAGRUPACION", "Info AYUDAAGRUPACION", "Change AYUDAAGRUPACION Frame_Ayuda",
          "cargarImagenAgrupacionModelo"},
         {"Frame_Ayuda.cargarImagenAgrupacionModelo(12)"}},
        {"information text", INICIAL, [&] { flujo().cargarInfo("Pin 16: supply"); },
         {"Bar AYUDAACCION", "Tab AYUDAACCION", "Info AYUDAACCION", "Change AYUDAACCION Frame_Ayuda", "visualizarInfo"},
         {"Frame_Ayuda.visualizarInfo(Pin 16: supply)"}},
        {"fault help", INICIAL, [&] { flujo().cargarAyudaError(10101, 3003, 7, "Sensor", "4", "1001", nullptr); },
         {"Bar AYUDAERROR", "Info AYUDAERROR", "Change AYUDAERROR Frame_AyudaError", "cargarFrame"},
         {"Frame_AyudaError.cargarFrame(10101, 3003, 7, Sensor, 4, 1001)"}},
        {"fault help shown: only the load", AYUDAERROR,
         [&] { flujo().cargarAyudaErrorSO(10101, 3003, 7, "Sensor", "4", "1002", nullptr); }, {"cargarFrame"},
         {"Frame_AyudaError.cargarFrame(10101, 3003, 7, Sensor, 4, 1002)"}},
        {"fault information", INICIAL, [&] { flujo().cargarInfoError(nullptr); },
         {"Bar INFOERROR", "Info INFOERROR", "Change INFOERROR Frame_InfError", "cargarFrame", "Keys"},
         {"Frame_InfError.cargarFrame(error)"}},
        {"fault information of the runtime road: no keys", INICIAL, [&] { flujo().cargarInfoError_DATA_COM(nullptr); },
         {"Bar INFOERROR", "Info INFOERROR", "Change INFOERROR Frame_InfError", "cargarFrame_DATA_COM"},
         {"Frame_InfError.cargarFrame_DATA_COM(error)"}},
        {"overview fault information: no information area", INICIAL, [&] { flujo().cargarInfoErrorSO(nullptr, nullptr); },
         {"Bar INFOERROROVERVIEW", "Change INFOERROROVERVIEW Frame_InfError", "cargarFrameSO", "Keys"},
         {"Frame_InfError.cargarFrameSO(error, denominacion)"}},
        {"overview fault information shown, runtime road", INFOERROROVERVIEW,
         [&] { flujo().cargarInfoErrorSO_DATA_COM(nullptr, nullptr); }, {"cargarFrameSO_DATA_COM"},
         {"Frame_InfError.cargarFrameSO_DATA_COM(error, denominacion)"}},
        {"actions of a group", INICIAL, [&] { flujo().cargarAgrupacionAccion(nullptr); },
         {"Bar ACCION", "Info ACCION", "Change ACCION Frame_Accion", "cargarFrame"}, {"Frame_Accion.cargarFrame(nodo)"}},
        {"user measurement groups", INICIAL, [&] { flujo().cargarGruposMedidasUsuario("Live values", nullptr); },
         {"Bar GRUPOSMEDIDASUSUARIO", "Info GRUPOSMEDIDASUSUARIO", "Create frame_GruposMedidasUsuario",
          "Change GRUPOSMEDIDASUSUARIO Frame_GruposMedidasUsuario", "cargarFrame", "Keys"},
         {"Frame_GruposMedidasUsuario.cargarFrame(Live values, accion)"}},
        {"user-defined models: information area, tab order and bar", INICIAL,
         [&] { flujo().cargarFrameConfiguracionModelos(); },
         {"Info CONFIGURACIONMODELO", "Tab CONFIGURACIONMODELO", "Bar CONFIGURACIONMODELO",
          "Change CONFIGURACIONMODELO Frame_ConfiguracionModelo", "cargarFrame"},
         {"Frame_ConfiguracionModelo.cargarFrame(0)"}},
        {"VIN entry", INICIAL, [&] { flujo().cargarFrameIntroducirVIN(); },
         {"Bar INTRODUCIRVIN", "Info INTRODUCIRVIN", "Change INTRODUCIRVIN Frame_IntroducirVIN", "cargarFrame"},
         {"Frame_IntroducirVIN.cargarFrame()"}},
        {"favourites", INICIAL, [&] { flujo().cargarFrameFavoritos(); },
         {"Bar FAVORITOS", "Info FAVORITOS", "Change FAVORITOS Frame_Favoritos", "cargarFrame"},
         {"Frame_Favoritos.cargarFrame()"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Rows that start on their own screen need its frame as well, so the frame that belongs to
        // the starting screen is set with it.
        v->cambiarFrame(c.desde, v->frameDePantalla(c.desde));
        // From here on, the panel, Continue and the flags are given the value that a row would
        // change: panel hidden, Continue on, ayudaOverview 2, the others false. A row that sets
        // one of them then shows, and so does a row that should not.
        v->setComponenteVisible("Panel_Buttons", false);
        v->setComponenteHabilitado("RoundButton_Continue", true);
        v->ayudaOverview = 2;
        v->anteriorBack = false;
        v->esNotaTecnicaPlaca = false;
        v->esDocumentoPaso = false;
        pasos.pasos.clear();
        registro.clear();
        c.cargar();
        EXPECT_EQ(pasos.pasos, c.pasos) << pasos.pasos.join(" | ").toStdString();
        EXPECT_EQ(registro, c.llamadas) << registro.join(" | ").toStdString();
        // The expectations below are chosen by the row's name, so renaming a row in the table
        // changes what is expected of it. "fault help" sets ayudaOverview to 0, while "fault help
        // shown" leaves it at 2, since it merely loads again.
        const QString nombre = QLatin1String(c.nombre);
        // The flags and buttons some rows set on the way.
        EXPECT_EQ(v->ayudaOverview, nombre == "fault help" ? 0 : 2);
        // The information text opens over another screen and saves Back's state, as the action
        // help does; the other rows leave the saved state at false.
        EXPECT_EQ(v->anteriorBack, nombre == "information text");
        EXPECT_EQ(v->esNotaTecnicaPlaca, nombre == "plate");
        EXPECT_EQ(v->esDocumentoPaso, nombre == "bulletin of a step");
        EXPECT_EQ(v->componenteHabilitado("RoundButton_Continue"), nombre != "actions of a group");
        // isHidden() tells whether the panel itself was hidden, whereas isVisible() would also be
        // false if the form around it were not shown. The two entry screens are the ones that
        // bring the panel back.
        EXPECT_EQ(!form->findChild<QWidget*>("Panel_Buttons")->isHidden(),
                  nombre == "VIN entry" || nombre == "favourites");
    }
}
