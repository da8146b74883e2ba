// The user measurement groups on a started control with the demo installation's user database: the groups
// of the chosen system, the notice's version rule, the new-group screen's ticks, names and saves on
// either road, the intersection the live values are shown from and its trace record.
#include "screens/diagnosis/medidasdinamicas/Frame_MedidasDinamicas.h"
#include "screens/selection/groups/Frame_GruposMedidasUsuario.h"
#include "screens/selection/groups/Frame_NuevoGrupoMedidas.h"
#include "screens/selection/system/Frame_SeleccionSistema.h"
#include "screens/selection/usermodels/PanelMensajeUsuario.h"
#include "screens/selection/usermodels/UtilsUsuario.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/userdata/GestionPersonalizados.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/MedidaDataCom.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Etiqueta.h"
#include "foundation/types/MedidaDinamica.h"
#include "foundation/types/Sistema.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

using G = TGestionPersonalizados;

// The action type frame of the live values, as far as the groups use it: it records the runs and ends.
class EjecutorGrabador : public TFrameBase, public IEjecutorAccionMedidas {
public:
    // The name is the one SetUp registers the factory under, so a frame the window asks the
    // registry for by that name is this recorder.
    explicit EjecutorGrabador(QWidget* owner) : TFrameBase(QStringLiteral("TFrame_TipoAccion"), owner) {}
    void realizarAccion(const QString& texto, const TAccionPtr&) override { llamadas << "realizarAccion " + texto; }
    // The bool is formatted as a number, so false gives "terminarAccion 0".
    void terminarAccion(bool vieja) override { llamadas << QStringLiteral("terminarAccion %1").arg(vieja); }
    // Static because the registry's factory makes the frame and the tests hold no pointer to it.
    // The entries outlive the frame, so SetUp has to clear them before each test.
    static inline QStringList llamadas;
};

// The text becomes both the label's text and the measurement's name; the id belongs to the label,
// and it is what the groups store and match.
TObjectPtr medidaDataCom(int32_t idEtiqueta, const QString& texto)
{
    auto m = std::make_shared<TMedidaDataCom>(std::make_shared<TEtiquetaDesarrollo>(idEtiqueta, texto));
    m->setNombre(texto);
    return m;
}

// Keeps the order of the braces, which the sorting and intersection tests rely on as the order the
// system reported.
TListaPtr medidas(std::initializer_list<std::pair<int32_t, const char*>> l)
{
    auto r = std::make_shared<TLista>();
    for (const auto& [id, texto] : l)
        r->setElemento(medidaDataCom(id, QString::fromUtf8(texto)));
    return r;
}

// Reduces three kinds of measurement to comparable ids: the label's id for those read from the
// system or from the classic road, the stored id for those of a saved group. An element of another
// type is skipped, so the result can be shorter than the list.
QList<int32_t> idsDe(const TListaPtr& l)
{
    QList<int32_t> r;
    // A null list ends the loop at once and gives an empty result, so a comparison with an empty
    // list cannot tell null from empty.
    for (int32_t i = 0; l && i < l->numElementos(); ++i) {
        if (auto m = std::dynamic_pointer_cast<TMedidaDataCom>(l->getElemento(i)))
            r << m->getEtiquetaDesarrollo()->getId();
        else if (auto p = std::dynamic_pointer_cast<TMedidaPersonal>(l->getElemento(i)))
            r << p->getId();
        else if (auto d = std::dynamic_pointer_cast<TMedidaDinamica>(l->getElemento(i)))
            r << d->getEtiqueta()->getId();
    }
    return r;
}

// Each test gets its own folder, demo installation and control. SetUp leaves a system chosen and
// the groups screen created but not yet listed, so a test sets the stored notice answer and its
// groups first and then calls listar().
class GruposMedidas : public ::testing::Test {
protected:
    void SetUp() override
    {
        EjecutorGrabador::llamadas.clear();
        // Registered before the control is created, so that no frame of this name can be built
        // from another factory first.
        TRegistroFrames::registrar("TFrame_TipoAccion", [](QWidget* o) -> TFrameBase* { return new EjecutorGrabador(o); });
        const QString runtime = carpeta.path() + "run";
        QDir().mkpath(runtime);
        // mkpath leaves the mode to the umask, while an XDG runtime directory has to be accessible
        // to its owner alone.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        control = test::nuevoControl();
        // A failed ASSERT leaves SetUp and skips the test body, but TearDown still runs, so
        // TearDown must cope with a control that was never made.
        ASSERT_TRUE(control);
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        // The demo truck with its engine control chosen: the groups are that system's.
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)}),
                  Variant::ui1(1));
        auto* sel = dynamic_cast<TFrame_SeleccionSistema*>(v->frameDe(fSeleccionSistema));
        ASSERT_NE(sel, nullptr);
        // The click handler takes no argument, so the row has to be set before it is called.
        sel->gridSistemas()->setItemIndex(2);
        sel->ListGridSimple_SistemaClick();
        // The reference of this system keys the groups that guardar() writes and guardados()
        // reads.
        sistema = TVentanaPrincipal::seleccionActual().SistemaSel;
        ASSERT_TRUE(sistema);
        // frameDe() gives null for a frame that does not exist yet; frameEnPrimerUso() creates it.
        grupos = dynamic_cast<TFrame_GruposMedidasUsuario*>(v->frameEnPrimerUso(fGruposMedidasUsuario));
        ASSERT_NE(grupos, nullptr);
        // The notice rule compares the stored answer with major.minor, the major padded to two
        // digits: 4.7.2 becomes "04.7". A test that stores "04.7" therefore lists without the
        // notice.
        TConfiguracion::instancia()->setVersionSoft("4.7.2");
    }
    void TearDown() override
    {
        // Released here because the fixture's members are destroyed only after TearDown, when the
        // registration and the environment variable are already gone.
        control.reset();
        TRegistroFrames::quitar("TFrame_TipoAccion");
        qunsetenv("XDG_RUNTIME_DIR");
    }
    // Calls the control as an automation host does, name to dispatch id to invoke. The checks are
    // EXPECT because ASSERT needs a void function; after a failed lookup the invoke is still made,
    // and the test goes on with whatever it returned.
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        int32_t dispid = 0;
        EXPECT_EQ(control->getIDOfName(nombre, &dispid), S_OK);
        Variant r;
        EXPECT_EQ(control->invoke(dispid, DISPATCH_METHOD, args, &r), S_OK) << nombre.toStdString();
        return r;
    }
    // The groups screen as the live-value action's loader shows it.
    void listar()
    {
        v->cambiarFrame(GRUPOSMEDIDASUSUARIO, grupos);
        grupos->cargarFrame("Live values", std::make_shared<TAccion>(7, QStringLiteral("Live values")));
    }
    // Create or Modify: the action reads the measurements and the window shows the new-group screen.
    TFrame_NuevoGrupoMedidas* nuevo(const TListaPtr& leidas)
    {
        // Fetched anew on each call, since the frame deletes itself after a save and an earlier
        // pointer may be dead.
        auto* n = dynamic_cast<TFrame_NuevoGrupoMedidas*>(v->frameEnPrimerUso(fNuevoGrupoMedidas));
        EXPECT_NE(n, nullptr);
        if (!n)
            return nullptr;
        v->cambiarFrame(NUEVOGRUPOMEDIDAS, n);
        // State and group are handed over before the measurements, because loading builds the rows
        // and the stored group decides which of them start ticked.
        n->setEstado(grupos->estado());
        // State 2 is set by modificarGrupo(); after crearGrupo() the state is 1 and there is no
        // group to pass.
        if (grupos->estado() == 2)
            n->setGrupo(grupos->getGrupoMedidasSeleccionado());
        n->cargarMedidas(leidas);
        return n;
    }
    // Writes to the user database without going through the screens, so a group can hold ids the
    // system does not report, such as 99. A failed ASSERT leaves this helper but not the calling
    // test.
    void guardar(const QString& nombre, QList<int32_t> ids)
    {
        TGrupoMedidasPersonal g(-1, nombre);
        auto l = std::make_shared<TLista>();
        for (int32_t id : ids)
            l->setElemento(std::make_shared<TMedidaPersonal>(id));
        g.setMedidas(l);
        g.setRefSistema(QString::number(sistema->getReferencia()));
        ASSERT_EQ(G::insertarGrupoMedidasPersonal(g), 1);
    }
    // Reads the names from the database and not from the grid, so a test can tell what is stored
    // from what is shown.
    QStringList guardados() const
    {
        QStringList r;
        const TListaPtr l = G::obtenerGruposMedidasPersonalesSistema(sistema->getReferencia());
        for (int32_t i = 0; l && i < l->numElementos(); ++i)
            r << l->getElemento<TOpcion>(i)->getNombre();
        return r;
    }
    // The objects start below the fixed header rows: with one fixed row, object 0 is at row 1.
    static QStringList columna(TListGridSimple* g, int32_t c)
    {
        QStringList r;
        for (int32_t i = 0; i < g->countObjetos(); ++i)
            r << g->getObjeto(g->FixedRows() + i)->getValor(c);
        return r;
    }
    static QList<bool> ticks(TListGridSimple* g)
    {
        QList<bool> r;
        for (int32_t i = 0; i < g->countObjetos(); ++i)
            r << g->getObjeto(g->FixedRows() + i)->seleccionado;
        return r;
    }
    // Toggles the tick, so a second call on the same row removes it. The click handler is called
    // afterwards because it brings Continue up to date with the ticks.
    static void marcar(TFrame_NuevoGrupoMedidas* n, int32_t fila)
    {
        n->grid()->SelectCheckItem(n->grid()->FixedRows() + fila);
        n->ListGridSimple_MedidasClick();
    }
    // The index is passed without the fixed rows, unlike in marcar(): elegir(0) picks the first
    // group.
    void elegir(int32_t fila)
    {
        grupos->grid()->setItemIndex(fila);
        grupos->ListGridSimple_GruposMedidasUsuarioClick();
    }
    bool habilitado(const char* b) const { return v->componenteHabilitado(QLatin1String(b)); }
    // QWidget::isVisible() is false for a child while its window is hidden, and these tests do not
    // show the window, so the widget's own visibility is asked.
    static bool visible(QWidget* w) { return forms::visiblePropio(w); }

    // Members are destroyed in reverse order, so the folder and the installation outlive the
    // control that works on them.
    test::TempFolder carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TSistemaPtr sistema;
    TFrame_GruposMedidasUsuario* grupos = nullptr;
};

} // namespace

TEST_F(GruposMedidas, ANewGroupIsStoredAndListedWithItsNameAsTypedAndABlankNameIsRefused)
{
    TConfiguracion::instancia()->guardarMostrarMensaje_GrupoMedidas("04.7");
    listar();
    // With no group stored for the system, the information panel stands in place of the list's
    // header.
    EXPECT_TRUE(visible(grupos->panelInformativo()));
    EXPECT_FALSE(visible(grupos->cabecera()));
    grupos->crearGrupo();
    EXPECT_EQ(grupos->estado(), 1);
    EXPECT_EQ(EjecutorGrabador::llamadas, (QStringList{"realizarAccion Live values"}));
    // The measurements read, sorted by their label's text; the caller's list in that order.
    const TListaPtr leidas = medidas({{13, "Rail pressure"}, {11, "Engine speed"}, {12, "Coolant temperature"}});
    // A QPointer because the frame deletes itself after the save; it turns null then, which is
    // checked below.
    QPointer<TFrame_NuevoGrupoMedidas> n = nuevo(leidas);
    ASSERT_TRUE(n);
    EXPECT_EQ(columna(n->grid(), 1), (QStringList{"COOLANT TEMPERATURE", "ENGINE SPEED", "RAIL PRESSURE"}));
    EXPECT_EQ(idsDe(leidas), (QList<int32_t>{12, 11, 13}));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    // Ticking and unticking the last one disables Continue again.
    marcar(n, 1);
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    marcar(n, 1);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    // Rail pressure (13) is ticked before coolant temperature (12), yet the group is stored as 12,
    // 13: the rows' order counts, not the order of the ticks.
    marcar(n, 2);
    marcar(n, 0);
    // Blanks only: the warning, nothing stored.
    n->editNombre()->setText("   ");
    n->siguiente();
    EXPECT_TRUE(visible(n->panelMensaje()));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    EXPECT_TRUE(guardados().isEmpty());
    n->RoundButton_AceptarClick();
    EXPECT_FALSE(visible(n->panelMensaje()));
    // Closing the warning gives Continue back without a new click on the grid, so the two ticks
    // are still there for the second attempt.
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    // The outer blanks are cut, while the apostrophes have to survive the way into the database
    // and back.
    n->editNombre()->setText("  O'Neil's 'idle' group  ");
    n->siguiente();
    EXPECT_EQ(guardados(), (QStringList{"O'Neil's 'idle' group"}));
    const TListaPtr g = G::obtenerGruposMedidasPersonalesSistema(sistema->getReferencia());
    EXPECT_EQ(idsDe(g->getElemento<TGrupoMedidasPersonal>(0)->getMedidas()), (QList<int32_t>{12, 13}));
    EXPECT_EQ(EjecutorGrabador::llamadas.last(), "terminarAccion 0");
    // The frame frees itself after the save; the window makes a new one on the next use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No event loop runs here, so the deferred delete had to be sent by hand before the pointer
    // could turn null.
    EXPECT_FALSE(n);
    EXPECT_EQ(v->frameDe(fNuevoGrupoMedidas), nullptr);
    listar();
    EXPECT_EQ(columna(grupos->grid(), 0), (QStringList{"O'Neil's 'idle' group"}));
    EXPECT_FALSE(visible(grupos->panelMensaje()));
}

TEST_F(GruposMedidas, EditingTicksTheStoredMeasurementsAndDropsOneTheSystemNoLongerReports)
{
    TConfiguracion::instancia()->guardarMostrarMensaje_GrupoMedidas("04.7");
    // 99 is not among the measurements read below; it has no row in the grid and so cannot be
    // saved again.
    guardar("Idle", {11, 99, 13});
    listar();
    elegir(0);
    EXPECT_TRUE(habilitado("RoundButton_Modificar"));
    grupos->modificarGrupo();
    EXPECT_EQ(grupos->estado(), 2);
    TFrame_NuevoGrupoMedidas* n = nuevo(medidas({{11, "Engine speed"}, {12, "Coolant temperature"}, {13, "Rail pressure"}}));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->editNombre()->text(), "Idle");
    // Sorted by text the rows are coolant temperature (12), engine speed (11) and rail pressure
    // (13); the group holds 11 and 13, hence false, true, true.
    EXPECT_EQ(ticks(n->grid()), (QList<bool>{false, true, true}));
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    n->siguiente();
    const TListaPtr g = G::obtenerGruposMedidasPersonalesSistema(sistema->getReferencia());
    // Still one group: saving in state 2 replaces the stored group and does not add a second.
    ASSERT_EQ(g->numElementos(), 1);
    EXPECT_EQ(idsDe(g->getElemento<TGrupoMedidasPersonal>(0)->getMedidas()), (QList<int32_t>{11, 13}));
}

TEST_F(GruposMedidas, TheNoticeFollowsTheStoredAnswerAndTheMajorMinorAndBackFromTheValuesKeepsTheList)
{
    TConfiguracion* h = TConfiguracion::instancia();
    guardar("Idle", {11});
    // The stored answer, whether the notice shows, and what is stored after the listing.
    struct Caso {
        const char* guardada;
        bool aviso;
        const char* despues;
    };
    // "04.71" begins with "04.7" but is another version, so the comparison must be of the whole
    // text. An answer for another version is put back to "1".
    for (const Caso& c : {Caso{"1", true, "1"}, Caso{"04.7", false, "04.7"}, Caso{"04.6", true, "1"},
                          Caso{"04.71", true, "1"}}) {
        SCOPED_TRACE(c.guardada);
        h->guardarMostrarMensaje_GrupoMedidas(c.guardada);
        listar();
        EXPECT_EQ(visible(grupos->panelMensaje()), c.aviso);
        // Checked before OK is clicked: the listing itself resets an outdated answer.
        EXPECT_EQ(h->obtenerMostrarMensaje_GrupoMedidas(), c.despues);
        if (c.aviso)
            grupos->RoundButton_OKClick();
    }
    // Ticked: "0" and the major.minor; the next listing is quiet.
    h->guardarMostrarMensaje_GrupoMedidas("1");
    listar();
    grupos->panelMensaje()->setMarcado(true);
    grupos->RoundButton_OKClick();
    EXPECT_EQ(h->obtenerMostrarMensaje_GrupoMedidas(), "04.7");
    listar();
    EXPECT_FALSE(visible(grupos->panelMensaje()));

    // Continue runs the action with the group; back from its values the list is as it was, no notice.
    h->guardarMostrarMensaje_GrupoMedidas("1");
    elegir(0);
    auto* iv = qobject_cast<TImageButton*>(v->componente("RoundButton_InstrumentosVirtuales"));
    ASSERT_TRUE(iv);
    // Blanked first, so that the pictures compared below can only have been set by siguiente().
    iv->setBackground(QImage());
    grupos->siguiente();
    EXPECT_EQ(grupos->estado(), 3);
    EXPECT_FALSE(h->getInstrumentosVirtuales());
    // The window's instruments button carries the instruments' three pictures.
    EXPECT_EQ(iv->Background(), usuario::imagen("BTNInst"));
    EXPECT_EQ(iv->BackgroundDown(), usuario::imagen("BTNInstDown"));
    EXPECT_EQ(iv->BackgroundDisabled(), usuario::imagen("BTNInstDis"));
    // Without this check, two null images would compare equal and the comparison above would pass
    // with no picture at all.
    EXPECT_FALSE(iv->Background().isNull());
    // Stored while the screen is in state 3, so its absence from the next listing shows that the
    // old rows were kept and not read again.
    guardar("Added meanwhile", {12});
    listar();
    EXPECT_EQ(columna(grupos->grid(), 0), (QStringList{"Idle"}));
    EXPECT_FALSE(visible(grupos->panelMensaje()));
    EXPECT_EQ(grupos->estado(), 0);
    // After an import the list is read again, without the notice.
    grupos->setEstado(4);
    listar();
    EXPECT_EQ(columna(grupos->grid(), 0), (QStringList{"Idle", "Added meanwhile"}));
    // The stored answer is still "1", which would show the notice on an ordinary listing.
    EXPECT_FALSE(visible(grupos->panelMensaje()));
}

TEST_F(GruposMedidas, TheIntersectionKeepsTheGroupsOrderAndItsTraceRecordIsWrittenWhole)
{
    TConfiguracion::instancia()->guardarMostrarMensaje_GrupoMedidas("04.7");
    guardar("Partly reported", {13, 11, 77});
    guardar("Never reported", {98, 99});
    listar();
    const TListaPtr leidas = medidas({{11, "Engine speed"}, {12, "Coolant temperature"}, {13, "Rail pressure"}});
    elegir(0);
    const TListaPtr parte = grupos->interseccionMedidas(leidas);
    // The readings come as 11, 12, 13, but the result follows the group: 13, 11. 77 was not read
    // and drops out.
    EXPECT_EQ(idsDe(parte), (QList<int32_t>{13, 11}));
    // Every id is followed by a comma and a blank, the last one too; an empty list leaves just the
    // count and the heading.
    EXPECT_EQ(TFrame_GruposMedidasUsuario::registroMedidasSeleccionadas(*parte),
              QByteArray(" 2 MEDIDAS SELECCIONADAS: 13, 11, "));
    elegir(1);
    const TListaPtr nada = grupos->interseccionMedidas(leidas);
    // Without a common measurement the result is an empty list, not null; the next check
    // dereferences it.
    EXPECT_TRUE(nada->vacia());
    EXPECT_EQ(TFrame_GruposMedidasUsuario::registroMedidasSeleccionadas(*nada),
              QByteArray(" 0 MEDIDAS SELECCIONADAS: "));
    // The classic road matches by label id.
    auto clasicas = std::make_shared<TLista>();
    // The labels have no text, so a match can only come from the id.
    for (int32_t id : {11, 13})
        clasicas->setElemento(std::make_shared<TMedidaDinamica>(std::make_shared<TEtiqueta>(id, QString()), 0));
    elegir(0);
    EXPECT_EQ(idsDe(grupos->interseccionMedidas(clasicas)), (QList<int32_t>{13, 11}));
}

TEST_F(GruposMedidas, ContinueHandsTheGroupsMeasurementsToTheLiveValuesThroughTheWindowsLoader)
{
    TConfiguracion::instancia()->guardarMostrarMensaje_GrupoMedidas("04.7");
    guardar("Two of three", {13, 11});
    listar();
    elegir(0);
    grupos->siguiente();
    ASSERT_EQ(grupos->estado(), 3);
    // The action's measurement callback reaches the window's loader with the system's measurements: the
    // live-measurement screen opens with the group's, in the group's order.
    TFlujoPantallas::de(*v).cargarMedidasDinamicas(
        medidas({{11, "Engine speed"}, {12, "Coolant temperature"}, {13, "Rail pressure"}}));
    EXPECT_EQ(v->frame_Actual, MEDIDASDINAMICAS);
    auto* md = dynamic_cast<TFrame_MedidasDinamicas*>(v->frameDe(fMedidasDinamicas));
    ASSERT_NE(md, nullptr);
    // 12 was read but is not in the group, so it does not reach the screen.
    EXPECT_EQ(idsDe(md->listaMedidas()), (QList<int32_t>{13, 11}));
}
