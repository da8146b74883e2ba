// Back and the resets after a connection or an action ends, on a real form: the screens without a case,
// the returns by the previous screen whatever the entry flags, the time profile ended by Back on the live
// values, the trade-name row restored after the overview and the scan, the VIN keyboard going on with an
// unknown VIN, the measurement-group frames freed and made again; the disconnection's return screen, the
// covered diagnosis restored without the tail, the snapshot question, the end of an action by its code,
// the group being edited and the pending action, the reset of the communication screen shown.
#include "common/VentanaPrueba.h"
#include "PasosGrabador.h"

#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "screens/diagnosis/services/FramesComunicacion.h"
#include "screens/diagnosis/services/FramesVentana.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Sistema.h"
#include "host/SumideroGrabador.h"
#include "host/com/IAXKorvex_TruckEvents.h"

#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// The window operations of Back and the resets, recorded.
class ReseteoGrabador : public IPasosReseteo {
public:
    // The record keeps the screen by its name, so a test expects plain text. Entries of the three
    // recorders are compared in order, which makes a changed order of calls fail as well as a
    // missing one.
    void redimensionarBotonera(TFrameActual p) override { r << "Resize " + nombrePantalla(p); }
    void habilitarBotonSwitch() override { r << "habilitarBotonSwitch"; }
    // QString::arg takes the bool as a number, so false is recorded as memorizarEstadoBotones(0)
    // and true as memorizarEstadoBotones(1). The expectations are written in that form.
    void memorizarEstadoBotones(bool g) override { r << QStringLiteral("memorizarEstadoBotones(%1)").arg(g); }
    void guardarRTComAvanzado() override { r << "guardarRTComAvanzado"; }
    void desconectarSilencioso() override { r << "desconectarSilencioso"; }
    void terminarConexion() override { r << "terminarConexion"; }
    void terminarEspera() override { r << "terminarEspera"; }
    void cargarGruposMedidasUsuario(const QString& texto, const TAccionPtr&) override
    {
        // Only the text is recorded; the action handed over is ignored, so no test here says
        // anything about which action object arrived.
        r << "cargarGruposMedidasUsuario " + texto;
    }
    void cargarConsultarValoresEspecialParametros(int32_t t) override
    {
        r << QStringLiteral("cargarConsultarValoresEspecialParametros(%1)").arg(t);
    }
    void nuevoFicheroSnapshot() override { r << "nuevoFicheroSnapshot"; }
    QStringList r;
};

// A frame whose lists are real list grids recording their clicks, and whose faces record their calls.
class FrameGrabador : public TFrameBase,
                      public IFrameHabilitarContinuar,
                      public IFrameRefrescarBotonera,
                      public IFrame_MedidasDinamicasAtras,
                      public IFrame_AccionReseteo,
                      public IFrame_TipoAccionVentana,
                      public IFrame_SeleccionNaftaAtras,
                      public IFrame_GruposMedidasUsuarioFlujo,
                      public IFrame_GruposMedidasUsuarioReseteo {
public:
    // The record is held by reference and shared by the frames of a test, so their calls land in
    // one list in the order they happened. It must outlive the frame.
    FrameGrabador(const QString& clase, QWidget* owner, QStringList& registro, QStringList listas = {})
        : TFrameBase(clase, owner), registro_(registro)
    {
        // Each name asked for becomes a real list grid, child of the frame, with one fixed row and
        // one column. A screen whose lists the flow looks up by name needs them passed here,
        // because a frame made without names has none.
        for (const QString& l : listas) {
            auto* g = new TListGridSimple(this);
            g->setObjectName(l);
            g->setFixedRows(1);
            g->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
            // The click is recorded as frame, list and event, for example
            // "Frame_Accion.ListGridSimple_Accion.click". The handler captures the frame, which is
            // its grid's parent and so lives at least as long as the grid.
            g->OnClick = [this, l](TDiagnosisCustomGrid*) { registro_ << objectName() + "." + l + ".click"; };
        }
    }
    // The lookup goes by object name and gives null for a list that was not named in the
    // constructor.
    TListGridSimple* lista(const QString& n) { return findChild<TListGridSimple*>(n); }
    void anterior() override { registro_ << objectName() + ".anterior"; }
    void siguiente() override { registro_ << objectName() + ".siguiente"; }
    // The call is recorded before the failure is thrown, so a test can prove both that the reset
    // was tried and that its exception went no further.
    void resetearFrame() override
    {
        registro_ << objectName() + ".resetearFrame";
        if (fallar)
            throw std::runtime_error("reset failed");
    }
    bool habilitarBotonContinuar() override
    {
        registro_ << objectName() + ".habilitarBotonContinuar";
        return continuar;
    }
    int32_t refrescarBotonera() override
    {
        registro_ << objectName() + ".refrescarBotonera";
        return 1;
    }
    // The setters for the automatic mode and the pending action only store the value and record
    // nothing. Tests read the fields afterwards, and the record stays free of these calls.
    void setModoAutomatico(bool m) override { modoAutomatico = m; }
    bool lanzarAccion() const override { return lanzar; }
    void setLanzarAccion(bool l) override { lanzar = l; }
    bool mostrarStore() override { return false; }
    bool mostrarTimeProfile() override { return false; }
    void obtenerValoresDiagnosisInforme() override { registro_ << objectName() + ".obtenerValoresDiagnosisInforme"; }
    bool getIdentificacionAuto() const override { return false; }
    bool getVinInfo() const override { return tieneVinInfo; }
    // This entry and the next carry no frame name, unlike the others, so they are expected as
    // "VINSelStr UNKNOWN" and "continuarRegla97PatternLink".
    void setVINSelStr(const QString& vin) override { registro_ << "VINSelStr " + vin; }
    // The rule is only recorded and moves to no other screen, so a test that reaches it finds the
    // current screen unchanged.
    void continuarRegla97PatternLink() override { registro_ << "continuarRegla97PatternLink"; }
    int32_t estado() const override { return estadoGrupos; }
    TObjectPtr getGrupoMedidasSeleccionado() const override { return nullptr; }
    TListaPtr interseccionMedidas(const TListaPtr& l) override { return l; }
    // This fixed text lets a test recognise the reload of the groups: it comes back as
    // "cargarGruposMedidasUsuario Live data" in the record of the resets.
    QString textoAccion() const override { return "Live data"; }
    TAccionPtr accion() const override { return nullptr; }

    bool continuar = true;
    bool modoAutomatico = true;
    bool lanzar = false;
    bool tieneVinInfo = false;
    bool fallar = false;
    int32_t estadoGrupos = 0;

private:
    QStringList& registro_;
};

// Fixture that puts recorders in place of the window steps and the reset operations of the flow,
// while the form and the flow are real. Three records result: pasos for the steps of a screen
// change, reseteo for the reset operations, registro for the calls on the frames.
class Atras : public VentanaTest {
protected:
    void SetUp() override
    {
        // The base goes first because it provides the window that the next lines use.
        VentanaTest::SetUp();
        pasos.ventanaSinPasos = v;
        flujo().setPasos(&pasos);
        flujo().setPasosReseteo(&reseteo);
    }
    void TearDown() override
    {
        // The recorders are members of the fixture, so the flow lets go of them before the base
        // tears down. Otherwise it would keep pointers to objects about to be destroyed.
        flujo().setPasos(nullptr);
        flujo().setPasosReseteo(nullptr);
        VentanaTest::TearDown();
    }
    TFlujoPantallas& flujo() { return TFlujoPantallas::de(*v); }
    // Makes a recording frame of the class listed for the field and puts it in the window. The
    // form owns it, so the test must not delete it. Records show the object name, for example
    // "Frame_Accion", and not the class name.
    FrameGrabador* frame(TCampoFrame c, QStringList listas = {})
    {
        auto* f = new FrameGrabador(QLatin1String(infoCampoFrame(c).clase), form.get(), registro, listas);
        v->establecerFrame(c, f);
        return f;
    }
    // The screen shown after `anterior`, and nothing recorded yet.
    void en(TFrameActual anterior, TFrameActual actual)
    {
        // Showing the screen makes records of its own, so they are wiped before the step under
        // test. Whatever is set up after this call must not record anything, or it would appear in
        // the expectation.
        mostrarTras(*v, anterior, actual);
        limpiar();
    }
    void limpiar()
    {
        pasos.pasos.clear();
        reseteo.r.clear();
        registro.clear();
    }
    bool habilitado(const char* b) const { return v->componenteHabilitado(QLatin1String(b)); }
    void habilitar(const char* b, bool h) { v->setComponenteHabilitado(QLatin1String(b), h); }
    // The four steps of a full screen change, in their order. For SELECCION with
    // "Frame_SeleccionSistema" they are "Bar SELECCION", "Tab SELECCION", "Info SELECCION" and
    // "Change SELECCION Frame_SeleccionSistema"; without a frame the last is just "Change
    // SELECCION". Returns that leave out the tab or use another order are written out in their
    // tests.
    static QStringList completo(TFrameActual p, const QString& frame = {})
    {
        const QString n = nombrePantalla(p);
        return {"Bar " + n, "Tab " + n, "Info " + n, "Change " + n + (frame.isEmpty() ? QString() : " " + frame)};
    }

    PasosGrabador pasos;
    ReseteoGrabador reseteo;
    QStringList registro;
};

} // namespace

// --- Back.

TEST_F(Atras, TheScreensWithoutACaseOnlyGiveTheFunctionKeysAgain)
{
    for (TFrameActual p : {INICIAL, DATOSMOTORIZACION, CONSULTARVALORESPARAMETROS, CONSULTARVALORESAUTOMATICO,
                           CONFIGURACIONMODELO, SELECCIONMODELO, SELECCIONNAFTA, MENUSELECCIONOBD, GRUPOMODELO,
                           CONSULTARVALORESSYSTEMDISPLAY}) {
        SCOPED_TRACE(nombrePantalla(p).toStdString());
        en(SELECCION, p);
        // Continue is disabled beforehand so that the check at the end means something: a return
        // that enabled it by mistake would show.
        habilitar("RoundButton_Continue", false);
        flujo().anteriorFrame();
        EXPECT_EQ(pasos.pasos, QStringList{"Keys"});
        EXPECT_EQ(v->frame_Actual, p);
        EXPECT_FALSE(habilitado("RoundButton_Continue"));
    }
}

TEST_F(Atras, TheSelectionAndTheAuxiliaryFunctionsLeadToTheOBDMenuWithContinueEnabled)
{
    frame(fMenuSeleccionOBD);
    for (TFrameActual p : {SELECCION, FUNCIONESAUXILIARES}) {
        SCOPED_TRACE(nombrePantalla(p).toStdString());
        en(MENUSELECCIONOBD, p);
        // Disabled first, so the enabled state found afterwards can only come from Back. It is set
        // again on each pass because the previous one left the button enabled.
        habilitar("RoundButton_Continue", false);
        flujo().anteriorFrame();
        EXPECT_EQ(pasos.pasos, completo(MENUSELECCIONOBD, "Frame_MenuSeleccionOBD") + QStringList{"Keys"});
        EXPECT_EQ(v->frame_Actual, MENUSELECCIONOBD);
        EXPECT_TRUE(habilitado("RoundButton_Continue"));
    }
}

// Four previous screens win over the entry flags; only when the previous screen is none of them
// does the flag of the auxiliary functions decide between those and the system selection.
TEST_F(Atras, TheConnectionInstructionsReturnToTheNorthAmericanScreenShownBeforeWhateverTheFlags)
{
    frame(fSeleccionSistema, {"ListGridSimple_TipoSistema", "ListGridSimple_Sistema"});
    frame(fFuncionesAuxiliares, {"ListGridSimple_FuncionesAux"});
    struct Caso {
        TFrameActual anterior;
        TCampoFrame campo;
    };
    for (const Caso& c : {Caso{ULTIMOSVEHICULOS, fUltimosVehiculos}, Caso{FAVORITOS, fFavoritos},
                          Caso{SELECCIONMANUALNAFTA, fSeleccionManualNafta}, Caso{INFOVSS, fInfoVSS}}) {
        SCOPED_TRACE(nombrePantalla(c.anterior).toStdString());
        frame(c.campo);
        // Flags that would lead elsewhere.
        v->funcionesAccesoDirecto = true;
        // Both flags stay set through the whole loop, so each of the four returns is proved
        // against them. This one is still set in the two cases after the loop, where only the
        // other flag changes.
        form->accesoPorVSS = true;
        en(c.anterior, CONEXIONES);
        flujo().anteriorFrame();
        EXPECT_EQ(pasos.pasos, completo(c.anterior, v->frameDe(c.campo)->objectName()) + QStringList{"Keys"});
        EXPECT_EQ(v->frame_Actual, c.anterior);
    }
    // Otherwise the system selection (step A1): its trade-name list clicked.
    v->funcionesAccesoDirecto = false;
    en(SELECCION, CONEXIONES);
    flujo().anteriorFrame();
    EXPECT_EQ(pasos.pasos, completo(SELECCION, "Frame_SeleccionSistema") + QStringList{"Keys"});
    // The frame has both lists, so the single entry also proves that the type list is not clicked
    // on this return.
    EXPECT_EQ(registro, QStringList{"Frame_SeleccionSistema.ListGridSimple_Sistema.click"});
    // Entered through the auxiliary functions: back to them.
    v->funcionesAccesoDirecto = true;
    en(FUNCIONESAUXILIARES, CONEXIONES);
    flujo().anteriorFrame();
    EXPECT_EQ(pasos.pasos, completo(FUNCIONESAUXILIARES, "Frame_FuncionesAuxiliares") + QStringList{"Keys"});
    form->accesoPorVSS = false;
    v->funcionesAccesoDirecto = false;
}

// Runs Back twice on the live values, once with the profile running and once with it stopped. Only
// the first may send the end event, while the file, the automatic mode, the virtual instruments
// and Continue are cleared in both.
TEST_F(Atras, LiveValuesOfTheTimeProfileActionEndTheProfileOnceAndDeleteItsFile)
{
    auto sumidero = std::make_shared<SumideroGrabadorHost>();
    form->FEvents = std::make_shared<TEventosDespacho>(sumidero);
    TempFolder carpeta;
    TConfiguracion hub(carpeta.path());
    // The configuration becomes the global instance though it lives on the stack of this test, so
    // it has to be taken out again before the test returns.
    TConfiguracion::setInstancia(&hub);
    auto facade = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
    comunicacion::establecerFComunicacionClasica(facade);
    facade->setAccion(std::make_shared<TAccion>(1308, "Time profile"));
    auto* medidas = frame(fMedidasDinamicas);
    frame(fConsultarValores);
    QDir().mkpath(hub.getPath() + "Temp");
    const QString perfil = hub.getPath() + "Temp/timeProfile.txt";
    struct Caso {
        bool perfilEnMarcha;
        QStringList eventos;
    };
    for (const Caso& c : {Caso{true, {"220 OnTimeProfileEnd()"}}, Caso{false, {}}}) {
        SCOPED_TRACE(c.perfilEnMarcha);
        // An empty file is made on each pass because the previous Back deleted it. Its absence
        // afterwards then proves a deletion in that pass, even with no profile running.
        QFile f(perfil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        form->profileStart = c.perfilEnMarcha;
        hub.setInstrumentosVirtuales(true);
        // This and the other states are switched on again on each pass, since the pass before left
        // them off and the checks would otherwise hold without Back doing anything.
        medidas->modoAutomatico = true;
        en(TIPOACCION, CONSULTARVALORES);
        habilitar("RoundButton_Continue", true);
        sumidero->eventos.clear();
        flujo().anteriorFrame();
        EXPECT_EQ(registro, QStringList{"Frame_ConsultarValores.anterior"});
        EXPECT_EQ(sumidero->eventos, c.eventos);
        EXPECT_FALSE(form->profileStart);
        EXPECT_FALSE(QFileInfo::exists(perfil));
        EXPECT_FALSE(medidas->modoAutomatico);
        EXPECT_FALSE(hub.getInstrumentosVirtuales());
        EXPECT_FALSE(habilitado("RoundButton_Continue"));
    }
    // The facade and the configuration are global and the event sink belongs to this test, so all
    // three are released here to keep later tests from reaching them.
    comunicacion::establecerFComunicacionClasica(nullptr);
    TConfiguracion::setInstancia(nullptr);
    form->FEvents.reset();
}

// Crosses the two screens with a trade-name row selected or not, four cases in all. Continue is
// recomputed first and then exactly one list is clicked: the trade names if one was selected, the
// types if not.
TEST_F(Atras, TheOverviewAndTheScanRestoreTheTradeNameRowOrElseTheTypeRow)
{
    auto* seleccion = frame(fSeleccionSistema, {"ListGridSimple_TipoSistema", "ListGridSimple_Sistema"});
    frame(fSystemOverview);
    frame(fSystemScan);
    TListGridSimple* sistemas = seleccion->lista("ListGridSimple_Sistema");
    sistemas->anadirObjeto(std::make_shared<TObjetoGridSimple>(50013, "EMS"));
    for (TFrameActual p : {SYSTEMOVERVIEW, SYSTEMSCAN}) {
        for (bool conFila : {true, false}) {
            SCOPED_TRACE(nombrePantalla(p).toStdString() + (conFila ? " with a trade name" : " without"));
            // Index 0 is the EMS row just added, and -2 is used for the case without a trade name.
            // The row itself stays in the list in both cases, so it is the selection that decides
            // and not whether the list is empty.
            sistemas->setItemIndex(conFila ? 0 : -2);
            form->accesoPorSO = true;
            v->systemOverviewInProcess = true;
            v->flujo.systemScanFirm = true;
            en(SELECCION, p);
            flujo().anteriorFrame();
            EXPECT_EQ(pasos.pasos, completo(SELECCION, "Frame_SeleccionSistema") + QStringList{"Keys"});
            const QString lista = conFila ? "ListGridSimple_Sistema" : "ListGridSimple_TipoSistema";
            EXPECT_EQ(registro, (QStringList{"Frame_SeleccionSistema.habilitarBotonContinuar",
                                             "Frame_SeleccionSistema." + lista + ".click"}));
            EXPECT_FALSE(v->systemOverviewInProcess);
            // Each screen clears only its own mark: the overview ends accesoPorSO and leaves
            // systemScanFirm, the scan does the opposite. Both marks were set before Back, so
            // clearing one too many would fail here.
            if (p == SYSTEMOVERVIEW) {
                EXPECT_FALSE(form->accesoPorSO);
                EXPECT_TRUE(v->flujo.systemScanFirm);
            } else {
                EXPECT_TRUE(form->accesoPorSO);
                EXPECT_FALSE(v->flujo.systemScanFirm);
            }
        }
    }
    form->accesoPorSO = false;
    v->flujo.systemScanFirm = false;
}

// Back does not leave the keyboard while there is no VIN information: it hands over the text
// UNKNOWN and goes on with the rule. With information it is an ordinary return to the screen
// before.
TEST_F(Atras, TheVINKeyboardWithoutVINInformationGoesOnWithTheUnknownVIN)
{
    InstalacionPrueba inst;
    TInicioConfiguracion inicio;
    // The start of the configuration is asserted, because a failure here should stop the test with
    // its own message and not appear as a wrong VIN text.
    ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
    auto* nafta = frame(fSeleccionNafta);
    frame(fFuncionesAuxiliares);
    frame(fIdentificacionAutomatica);
    for (TFrameActual o : {FUNCIONESAUXILIARES, IDENTIFICACIONAUTOMATICA}) {
        SCOPED_TRACE(nombrePantalla(o).toStdString());
        nafta->tieneVinInfo = false;
        en(o, INTRODUCIRVIN);
        v->setComponenteVisible("Panel_MensajeVIN", true);
        flujo().anteriorFrame();
        EXPECT_EQ(registro, (QStringList{"VINSelStr UNKNOWN", "continuarRegla97PatternLink"}));
        EXPECT_FALSE(v->componenteVisible("Panel_MensajeVIN"));
        // The screen is unchanged because the recording frame does not carry the rule out. The
        // check proves that Back itself does not move as well.
        EXPECT_EQ(v->frame_Actual, INTRODUCIRVIN);
        // With VIN information: back to the screen before, Continue by its rule.
        nafta->tieneVinInfo = true;
        en(o, INTRODUCIRVIN);
        flujo().anteriorFrame();
        EXPECT_EQ(v->frame_Actual, o);
        EXPECT_EQ(registro, QStringList{v->frameDePantalla(o)->objectName() + ".habilitarBotonContinuar"});
    }
}

// The frame leaves its field at once but is destroyed later, through Qt's deferred deletion. The
// test follows both moments and then asks for the field again, which must call the factory a
// second time.
TEST_F(Atras, TheMeasurementGroupScreensFreeTheirFramesAndTheNextOpeningMakesNewOnes)
{
    QStringList hechos;
    // The factory replaces the real class in the global register and captures locals of this test
    // by reference, so it has to be removed before they go out of scope.
    TRegistroFrames::registrar("TFrame_GruposMedidasUsuario", [&](QWidget* owner) -> TFrameBase* {
        hechos << "grupos";
        return new FrameGrabador("TFrame_GruposMedidasUsuario", owner, registro);
    });
    frame(fAccion, {"ListGridSimple_Accion"});
    // A QPointer turns null when its object is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<TFrameBase> grupos = v->frameEnPrimerUso(fGruposMedidasUsuario);
    ASSERT_TRUE(grupos);
    en(ACCION, GRUPOSMEDIDASUSUARIO);
    habilitar("RoundButton_Back", false);
    flujo().anteriorFrame();
    EXPECT_EQ(pasos.pasos, (QStringList{"Info ACCION", "Bar ACCION", "Change ACCION Frame_Accion", "Keys"}));
    EXPECT_EQ(registro, QStringList{"Frame_Accion.ListGridSimple_Accion.click"});
    EXPECT_TRUE(habilitado("RoundButton_Back"));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    // The field is already empty here though the object may still exist, so a new opening cannot
    // get the frame that is waiting to be deleted.
    EXPECT_EQ(v->frameDe(fGruposMedidasUsuario), nullptr);
    // No event loop runs in the test, so the deferred deletion is delivered by hand. Without this
    // line the pointer checked next would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(grupos);
    EXPECT_NE(v->frameEnPrimerUso(fGruposMedidasUsuario), nullptr);
    // One entry from the first use and one from the opening after Back: the count proves that the
    // frame was made anew and not kept.
    EXPECT_EQ(hechos, (QStringList{"grupos", "grupos"}));
    TRegistroFrames::quitar("TFrame_GruposMedidasUsuario");

    // The new group on the runtime road: the action's end, then the frame freed.
    QPointer<TFrameBase> nuevo = frame(fNuevoGrupoMedidas);
    en(GRUPOSMEDIDASUSUARIO, NUEVOGRUPOMEDIDAS);
    flujo().anteriorFrame();
    EXPECT_EQ(reseteo.r, (QStringList{"cargarGruposMedidasUsuario Live data", "habilitarBotonSwitch"}));
    EXPECT_EQ(v->frameDe(fNuevoGrupoMedidas), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(nuevo);
}

// The market flag is tried both ways and must change nothing: same screen, same three steps, and
// the manual selection reset each time.
TEST_F(Atras, TheLastVehiclesGoToTheNorthAmericanEntryInEveryMarket)
{
    frame(fSeleccionNafta);
    frame(fSeleccionManualNafta);
    frame(fUltimosVehiculos);
    for (bool nafta : {true, false}) {
        SCOPED_TRACE(nafta);
        form->nafta = nafta;
        form->esUltimosVehiculos = true;
        // The screen is reached with the mark of the last vehicles set, and Back has to clear it.
        // It is set on each pass because the one before cleared it.
        en(SELECCIONNAFTA, ULTIMOSVEHICULOS);
        flujo().anteriorFrame();
        EXPECT_EQ(pasos.pasos, (QStringList{"Bar SELECCIONNAFTA", "Info SELECCIONNAFTA",
                                            "Change SELECCIONNAFTA Frame_SeleccionNafta", "Keys"}));
        EXPECT_EQ(registro, QStringList{"Frame_SeleccionManualNafta.resetearFrame"});
        EXPECT_FALSE(form->esUltimosVehiculos);
    }
    form->nafta = false;
}

// --- The disconnection reset.

TEST_F(Atras, ADisconnectionOnTheOverviewEntryIdentificationOrSAEKeepsTheScreenButRunsTheTail)
{
    auto* medidas = frame(fMedidasDinamicas);
    for (TFrameActual p : {SYSTEMOVERVIEW, SELECCIONNAFTA, IDENTIFICACIONAUTOMATICA, MODELOSSAE}) {
        for (bool nafta : {false, true}) {
            SCOPED_TRACE(nombrePantalla(p).toStdString() + (nafta ? " NA" : ""));
            form->nafta = nafta;
            v->systemOverviewInProcess = true;
            medidas->modoAutomatico = true;
            form->mostrarInfoTecnicaMientrasDiagnosis = 0;
            en(SELECCION, p);
            flujo().resetearDesconexion();
            EXPECT_TRUE(pasos.pasos.isEmpty());
            EXPECT_EQ(v->frame_Actual, p);
            EXPECT_EQ(reseteo.r, QStringList{"habilitarBotonSwitch"});
            EXPECT_FALSE(medidas->modoAutomatico);
        }
    }
    form->nafta = false;
    v->systemOverviewInProcess = false;
}

// The same four screens are disconnected twice. Without an overview the screen stays and only the
// tail runs; with one the flow returns to the overview, and a pending close of the technical
// information is completed before the tail.
TEST_F(Atras, OutsideNorthAmericaTheSelectionAndTheInstructionsKeepTheirScreenUnlessAnOverviewRuns)
{
    frame(fSeleccionSistema, {"ListGridSimple_TipoSistema", "ListGridSimple_Sistema"});
    frame(fSystemOverview, {"ListGridSimple_SystemOverview"});
    for (TFrameActual p : {INICIAL, SELECCION, CONEXIONES, INSTRUCCIONES}) {
        SCOPED_TRACE(nombrePantalla(p).toStdString());
        v->systemOverviewInProcess = false;
        // The entry road of the scan counts only away from the selection and its instructions.
        form->accesoPorVSS = p == SELECCION || p == CONEXIONES;
        en(SELECCION, p);
        flujo().resetearDesconexion();
        EXPECT_TRUE(pasos.pasos.isEmpty());
        EXPECT_EQ(v->frame_Actual, p);
        EXPECT_EQ(reseteo.r, QStringList{"habilitarBotonSwitch"});
        // An overview in process: back to it, a close deferred by Back completed on the way.
        v->systemOverviewInProcess = true;
        form->cerrarInfoTecnica = true;
        en(SELECCION, p);
        flujo().resetearDesconexion();
        EXPECT_EQ(pasos.pasos, completo(SYSTEMOVERVIEW, "Frame_SystemOverview"));
        // The order matters: the connection and the wait are ended first, and the switch button is
        // enabled only after that.
        EXPECT_EQ(reseteo.r, (QStringList{"terminarConexion", "terminarEspera", "habilitarBotonSwitch"}));
        EXPECT_FALSE(form->cerrarInfoTecnica);
        // The list of the overview is clicked, not that of the selection, and then Continue is
        // recomputed by the selection frame, though the overview is the screen shown.
        EXPECT_EQ(registro, (QStringList{"Frame_SystemOverview.ListGridSimple_SystemOverview.click",
                                         "Frame_SeleccionSistema.habilitarBotonContinuar"}));
    }
    // A later screen: back to the selection, its Continue and its buttons recomputed.
    v->systemOverviewInProcess = false;
    form->accesoPorVSS = false;
    en(SELECCION, TIPOACCION);
    flujo().resetearDesconexion();
    EXPECT_EQ(pasos.pasos, completo(SELECCION, "Frame_SeleccionSistema"));
    EXPECT_EQ(registro, (QStringList{"Frame_SeleccionSistema.habilitarBotonContinuar",
                                     "Frame_SeleccionSistema.refrescarBotonera"}));
}

// A diagnosis lies under the technical information and the close was put off. The connection is
// ended, the covered screen comes back and the flow stops there, so no habilitarBotonSwitch is
// recorded.
TEST_F(Atras, TechnicalInformationOverADiagnosisWithADeferredCloseShowsTheDiagnosisAgainWithoutTheTail)
{
    auto* diagnosis = frame(fDiagnosis);
    frame(fSeleccionSistema);
    en(TIPOACCION, DATOSSISTEMA);
    form->cerrarInfoTecnica = true;
    form->mostrarInfoTecnicaMientrasDiagnosis = 1;
    // These three fields are what the flow restores from: the covered screen becomes the current
    // one, the one hidden behind it becomes frame_Ocultado again, and the object is the frame
    // shown.
    v->frameDIAG = DIAGNOSIS;
    v->frameDIAGOculto = TIPOACCION;
    v->frameDIAGObj = diagnosis;
    // With the panel hidden the question about the advanced trace cannot come up, so the record
    // holds only the operations of the deferred close.
    v->setComponenteVisible("Panel_Snapshot", false);
    flujo().resetearDesconexion();
    EXPECT_EQ(reseteo.r, (QStringList{"terminarConexion", "terminarEspera", "memorizarEstadoBotones(0)"}));
    EXPECT_EQ(pasos.pasos, (QStringList{"Bar DIAGNOSIS", "Info DIAGNOSIS", "Change DIAGNOSIS Frame_Diagnosis"}));
    EXPECT_EQ(v->frame_Actual, DIAGNOSIS);
    EXPECT_EQ(v->frame_Ocultado, TIPOACCION);
    EXPECT_EQ(form->mostrarInfoTecnicaMientrasDiagnosis, 0);
    EXPECT_FALSE(form->cerrarInfoTecnica);
}

// The first disconnection runs the tail, asks for the advanced trace and opens a new snapshot
// file, in that order. It also hides the panel, and that is why the second one records nothing but
// the tail.
TEST_F(Atras, WithTraceFilesAndTheSnapshotPanelShownTheAdvancedTraceIsAskedOnceAndTheNextSnapshotIsNew)
{
    TempFolder carpeta;
    TConfiguracion hub(carpeta.path());
    TConfiguracion::setInstancia(&hub);
    hub.setFicheroRTComKorvex(true);
    v->setComponenteVisible("Panel_Snapshot", true);
    // Set to 2 so that the 1 found after the reset is seen to come from it.
    v->setConfiguracionSnapshot(2);
    en(SELECCION, SYSTEMOVERVIEW);
    flujo().resetearDesconexion();
    EXPECT_EQ(reseteo.r, (QStringList{"habilitarBotonSwitch", "guardarRTComAvanzado", "nuevoFicheroSnapshot"}));
    EXPECT_FALSE(v->componenteVisible("Panel_Snapshot"));
    EXPECT_EQ(v->getConfiguracionSnapshot(), 1);
    EXPECT_TRUE(v->flujo.RecordingStop);
    // The panel hidden: the next disconnection asks nothing.
    limpiar();
    flujo().resetearDesconexion();
    EXPECT_EQ(reseteo.r, QStringList{"habilitarBotonSwitch"});
    TConfiguracion::setInstancia(nullptr);
}

// --- The end of an action.

TEST_F(Atras, TheEndOfActionCode24OnTheClassicRoadShowsTheSpecialParametersOnceThenResetsAsUsual)
{
    establecerGestionSeleccion(std::make_shared<TGestionSeleccion>(10));
    auto sistema = std::make_shared<TSistema>(3001, "Engine control");
    // The old connection is marked before the system is selected, and the action with code 24 is
    // placed in the classic facade. Both are part of the case under test.
    sistema->setConexionVieja(true);
    gestionSeleccion()->seleccionarSistema(sistema, false);
    auto facade = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
    comunicacion::establecerFComunicacionClasica(facade);
    auto accion = std::make_shared<TAccion>(77, "Special parameters");
    accion->setCodigo(24);
    facade->setAccion(accion);
    frame(fAccion);
    en(TIPOACCION, CONSULTARVALORES);
    flujo().reseteoFinalAccion();
    EXPECT_EQ(reseteo.r, (QStringList{"cargarConsultarValoresEspecialParametros(1)", "habilitarBotonSwitch"}));
    EXPECT_TRUE(v->copyRXP);
    // Loading the special parameters is only recorded, so no screen change follows. What counts is
    // that the flow does not also go to the action list.
    EXPECT_TRUE(pasos.pasos.isEmpty());
    // The next end: the action list again, Continue and Back enabled.
    limpiar();
    habilitar("RoundButton_Back", false);
    flujo().reseteoFinalAccion();
    EXPECT_EQ(reseteo.r, QStringList{"habilitarBotonSwitch"});
    EXPECT_EQ(pasos.pasos, (QStringList{"Info ACCION", "Bar ACCION", "Change ACCION Frame_Accion"}));
    EXPECT_FALSE(v->copyRXP);
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    EXPECT_TRUE(habilitado("RoundButton_Back"));
    // The facade and the selection are global and would otherwise carry this system and action
    // into the next test.
    comunicacion::establecerFComunicacionClasica(nullptr);
    establecerGestionSeleccion(nullptr);
}

// Two different ends: with the groups in state 3 they are loaded again with the text of the
// action, and with state 0 a pending action is started through siguiente of the action frame.
TEST_F(Atras, TheEndOfAnActionWhileAGroupIsEditedReloadsTheGroupsAndAPendingActionStartsAtOnce)
{
    auto* grupos = frame(fGruposMedidasUsuario);
    auto* accion = frame(fAccion);
    grupos->estadoGrupos = 3;
    en(TIPOACCION, MEDIDASDINAMICAS);
    habilitar("RoundButton_Continue", false);
    habilitar("RoundButton_Back", false);
    flujo().reseteoFinalAccion();
    EXPECT_EQ(reseteo.r, (QStringList{"cargarGruposMedidasUsuario Live data", "habilitarBotonSwitch"}));
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    EXPECT_TRUE(habilitado("RoundButton_Back"));
    // No function selected and an action of the list waiting: it starts without a screen change.
    grupos->estadoGrupos = 0;
    accion->lanzar = true;
    en(ACCION, INTERACCION);
    flujo().reseteoFinalAccion();
    EXPECT_TRUE(pasos.pasos.isEmpty());
    EXPECT_EQ(registro, QStringList{"Frame_Accion.siguiente"});
    // The current and the hidden screen change places although no step was recorded: the test
    // arrived at INTERACCION from ACCION and ends with ACCION current and INTERACCION hidden.
    EXPECT_EQ(v->frame_Actual, ACCION);
    EXPECT_EQ(v->frame_Ocultado, INTERACCION);
    // The mark is cleared as the action starts, so the next end does not start it again.
    EXPECT_FALSE(accion->lanzar);
}

// Which frame is reset depends on the screen really in front of the communication. Technical
// information and help are looked through until the covered screen is found, and an exception from
// the frame is swallowed.
TEST_F(Atras, TheCommunicationScreenResetIsOnlyTheReportValuesOnAnotherScreenAndDropsFailures)
{
    frame(fTipoAccion);
    auto* diagnosis = frame(fDiagnosis);
    frame(fConsultarValores);
    en(TIPOACCION, SELECCION);
    flujo().cerrarFrameMostradoComunicacion(true);
    EXPECT_EQ(registro, QStringList{"Frame_TipoAccion.obtenerValoresDiagnosisInforme"});
    // Technical information over a help over the live values: the live values are reset.
    en(TIPOACCION, DATOSSISTEMA);
    // Two layers to resolve: the technical information covers AYUDAACCION, which in turn covers
    // CONSULTARVALORES. The reset must reach the last one and no other frame.
    form->mostrarInfoTecnicaMientrasDiagnosis = 1;
    v->frameDIAG = AYUDAACCION;
    v->frameDIAGOculto = CONSULTARVALORES;
    flujo().cerrarFrameMostradoComunicacion(false);
    EXPECT_EQ(registro, QStringList{"Frame_ConsultarValores.resetearFrame"});
    form->mostrarInfoTecnicaMientrasDiagnosis = 0;
    // A reset that fails is dropped.
    diagnosis->fallar = true;
    en(TIPOACCION, DIAGNOSIS);
    // The frame records the call before it throws, so the entry checked next shows that the reset
    // was attempted and its failure dropped, not that it was skipped.
    EXPECT_NO_THROW(flujo().cerrarFrameMostradoComunicacion(false));
    EXPECT_EQ(registro, QStringList{"Frame_Diagnosis.resetearFrame"});
    // Only kind 1 of the error reset ends the action.
    limpiar();
    // Kind 2 leaves both records empty. The same call with kind 1 on the same screen then enables
    // the switch button, so the kind alone makes the difference.
    flujo().reseteoErrorComunicacion(2);
    EXPECT_TRUE(pasos.pasos.isEmpty());
    EXPECT_TRUE(reseteo.r.isEmpty());
    flujo().reseteoErrorComunicacion(1);
    EXPECT_EQ(reseteo.r, QStringList{"habilitarBotonSwitch"});
}

namespace {

// The live values of the runtime road's information step.
class FrameValoresPaso : public TFrameBase, public IFrameComunicacion, public IFrame_ConsultarValoresPaso {
public:
    // The class name given to the base is that of the live values, which is why the expected steps
    // name Frame_ConsultarValores although this is another class.
    FrameValoresPaso(QWidget* owner, QStringList& registro) : TFrameBase("TFrame_ConsultarValores", owner), r_(registro) {}
    // This call and the informative message are accepted and not recorded, so the expectations
    // hold only the chart type and the two ways of handing over a step.
    void bloquear(bool) override {}
    void configurarTipoGrafico(int32_t t) override { r_ << QStringLiteral("configurarTipoGrafico(%1)").arg(t); }
    void escribirMensajeInformativo(const QString&, bool, bool, int32_t, int32_t, int32_t, int32_t) override {}
    void mostrarInformacionPaso_DATA_COM(const std::shared_ptr<TPaso>&) override { r_ << "mostrarInformacionPaso_DATA_COM"; }
    void cargarFrameInfo_DATA_COM(const std::shared_ptr<TPaso>&) override { r_ << "cargarFrameInfo_DATA_COM"; }

private:
    QStringList& r_;
};

} // namespace

// The same call has two results. From another screen it makes the full change, sets the chart type
// and loads the step; with the live values already current it only passes the step to the frame.
TEST_F(Atras, TheInformationStepShowsTheLiveValuesAfterTheStartOfAnActionOrRefreshesThem)
{
    auto* valores = new FrameValoresPaso(form.get(), registro);
    v->establecerFrame(fConsultarValores, valores);
    en(TIPOACCION, ACCION);
    // The step is null because the recorders never look into it; the test is about the path taken
    // and not the contents.
    flujo().mostrarInformacionPasoConexion(nullptr);
    EXPECT_EQ(pasos.pasos, (QStringList{"Bar CONSULTARVALORES", "Tab CONSULTARVALORES", "Info CONSULTARVALORES",
                                        "Change CONSULTARVALORES Frame_ConsultarValores", "cargarFrameInfo_DATA_COM",
                                        "Keys"}));
    // The load appears in both records, once among the window steps and once on the frame, where
    // it comes after the chart type has been set.
    EXPECT_EQ(registro, (QStringList{"configurarTipoGrafico(1)", "cargarFrameInfo_DATA_COM"}));
    // Shown already: the step goes to the screen, nothing else changes.
    limpiar();
    // The screen is not set up again: the first call left the live values current, and that is the
    // condition for this second path.
    flujo().mostrarInformacionPasoConexion(nullptr);
    EXPECT_TRUE(pasos.pasos.isEmpty());
    EXPECT_EQ(registro, QStringList{"mostrarInformacionPaso_DATA_COM"});
}
