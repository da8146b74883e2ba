// The developer tools on a real form: developer mode from the installation's settings only, the
// developer panel's boxes and the settings Accept stores, the advanced trace handed to the host, and the
// validation mark: when the panel opens, its comment box and label, and the trace record Accept writes,
// read back from the session trace.
#include "VentanaHerramientas.h"

#include "mainwindow/developer/DeveloperVentana.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "common/ImpresionQt.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/log/GestionLog.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "host/SumideroGrabador.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"
#include "platform/maker/trace/TraceFile.h"
#include "screens/selection/services/Frame_IdentificacionAutomatica.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

using namespace korvex;
using namespace korvex::test;

namespace korvex {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of TMarcaValidacion. A failed comparison of two marks then shows their fields; the texts stand
// in quotes so that an empty one is still visible.
void PrintTo(const TMarcaValidacion& m, std::ostream* os)
{
    *os << m.valoracion << " " << m.tipo << " " << m.idSistemaAccion << " " << m.codigoAccion << " \""
        << m.comentario.toStdString() << "\" \"" << m.medidas.toStdString() << "\" \"" << m.referencias.toStdString()
        << "\" \"" << m.referenciasNo.toStdString() << "\"";
}
} // namespace korvex

namespace {

// A scan screen whose finished state the test switches through `terminado`. Its reference list is
// fixed and ends in a comma, and the trace record is expected to carry it in just that form.
class FrameScanGrabador : public TFrameBase, public IFrame_SystemScanMarca {
public:
    explicit FrameScanGrabador(QWidget* owner) : TFrameBase(QStringLiteral("TFrame_SystemScan"), owner) {}
    bool systemScanTerminado() const override { return terminado; }
    QString refDetectadas() const override { return "2877,1500,"; }
    bool terminado = true;
};

// The ids are not in ascending order on purpose: the record must read "12,7,", which shows that
// the order of choice is kept and that each id is followed by a comma.
class FrameMedidasGrabador : public TFrameBase, public IFrame_MedidasDinamicasSeleccion {
public:
    explicit FrameMedidasGrabador(QWidget* owner) : TFrameBase(QStringLiteral("TFrame_MedidasDinamicas"), owner) {}
    std::vector<int32_t> idsMedidasSeleccionadas() const override { return {12, 7}; }
};

// The helpers look controls up by name and cast them without a check, so a name that is misspelt
// or belongs to another control type gives a null pointer that the tests dereference at once.
class DeveloperTest : public VentanaHerramientasTest {
protected:
    TDeveloperVentana& d() { return TDeveloperVentana::de(*v); }
    QCheckBox* caja(const char* n) { return qobject_cast<QCheckBox*>(c(n)); }
    QPlainTextEdit* memo() { return qobject_cast<QPlainTextEdit*>(c("Memo_ComentarioMarcaVal")); }
    // Presses the button directly instead of through mouse events. The tests check the outcome on
    // the following line, so they rely on the handler having run when this returns.
    void pulsar(const char* n) { qobject_cast<botones::TBotonPulsable*>(c(n))->Click(); }
};

} // namespace

TEST(ModoDesarrollador, OnlyTheInstallationsDeveloperSettingTurnsItOn)
{
    TempFolder tmp;
    // Truncation makes each case replace the one before it. The file is closed when `f` goes out
    // of scope, so the text is on disk before the mode is read. The lambda returns nothing because
    // ASSERT_TRUE needs a void function.
    const auto escribir = [&](const QByteArray& contenido) {
        QFile f(tmp.path() + "developer.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    };
    // Has to come before the first `escribir`, while the folder holds no settings file.
    EXPECT_FALSE(TDeveloperVentana::modoDesarrolladorInstalacion(tmp.path())) << "no file";
    EXPECT_FALSE(TDeveloperVentana::modoDesarrolladorInstalacion(QString()));
    // Blanks around the 1 are accepted, but a word such as "yes" does not count as on. The key
    // must stand in the [Developer] section: without a section or under another one it is ignored,
    // and content that is no settings text gives off instead of an error.
    const std::pair<QByteArray, bool> casos[] = {
        {"[Developer]\nMode=0\n", false}, {"[Developer]\nMode=1\n", true},  {"[Developer]\nMode= 1 \n", true},
        {"[Developer]\nMode=yes\n", false}, {"Mode=1\n", false},             {"\xff\xfe[[[\x01", false},
        {"[Other]\nMode=1\n", false},
    };
    for (const auto& [contenido, activo] : casos) {
        escribir(contenido);
        EXPECT_EQ(TDeveloperVentana::modoDesarrolladorInstalacion(tmp.path()), activo) << contenido.toStdString();
    }
}

TEST_F(DeveloperTest, TheBuiltInstallationLeavesDeveloperModeOff)
{
    QFile f(inst.path() + "developer.ini");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "[Developer]\nMode=0\n");
    EXPECT_FALSE(v->developerMode);
    // Written on: the next start of the window's texts reads it.
    f.close();
    // QFile refuses to open a file that is already open, hence the close before this. The close
    // after the write is needed too: it flushes the new text before the window reads the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Developer]\nMode=1\n");
    f.close();
    v->cargarTextosControles();
    EXPECT_TRUE(v->developerMode);
}

TEST_F(DeveloperTest, WithoutFirmwareVariantsOnlyTheRecorderIsAskedAndAcceptStoresWhatWasTicked)
{
    // With this set, the call below returns while the panel is still open, so its state can be
    // checked. The test of the waiting panel leaves the flag alone, and there the call comes back
    // only after Accept.
    v->paneles().cuadroDialogoVisible = true;
    TConfiguracion* h = TConfiguracion::instancia();
    struct Caso {
        bool puertaAntes, grabadora;
    };
    for (const Caso k : {Caso{false, true}, Caso{true, false}, Caso{false, false}}) {
        h->setPuertaTrasera(k.puertaAntes);
        // Stores the opposite of what will be ticked, so the value read after Accept can only come
        // from the box. In the first case false is stored, the box is ticked and true must come
        // back.
        h->setFicheroRTComKorvex(!k.grabadora);
        v->mostrarMensajeDeveloperMode(false);
        EXPECT_TRUE(forms::visiblePropio(c("Panel_DeveloperMode")));
        EXPECT_FALSE(forms::visiblePropio(caja("CheckBox_ControlVariantes")));
        EXPECT_TRUE(forms::visiblePropio(caja("CheckBox_RtComAvanzado")));
        // Without the variants box the recorder box stands alone at y 66, halfway between the two
        // places used when both are shown: (40 + 92) / 2.
        EXPECT_EQ(caja("CheckBox_RtComAvanzado")->geometry(), QRect(30, 66, 411, 46));
        // The box does not mirror the stored setting: in the cases with `grabadora` false the
        // setting is true at this point and the box still opens unticked.
        EXPECT_FALSE(caja("CheckBox_RtComAvanzado")->isChecked());
        // The button bar is locked while the panel is open, and Accept must release it again.
        EXPECT_FALSE(v->componenteHabilitado("Panel_Buttons"));
        caja("CheckBox_RtComAvanzado")->setChecked(k.grabadora);
        pulsar("RoundButton_AceptarDev");
        EXPECT_FALSE(forms::visiblePropio(c("Panel_DeveloperMode")));
        EXPECT_TRUE(v->componenteHabilitado("Panel_Buttons"));
        EXPECT_EQ(h->getFicheroRTComKorvex(), k.grabadora);
        // The advanced mode is not forced on: it stays as it was.
        EXPECT_EQ(h->getPuertaTrasera(), k.puertaAntes);
    }
}

TEST_F(DeveloperTest, WithFirmwareVariantsBothBoxesStartUntickedAndAcceptStoresThem)
{
    v->paneles().cuadroDialogoVisible = true;
    TConfiguracion* h = TConfiguracion::instancia();
    // Both settings and the variants box start on, so unticked boxes after opening prove that
    // opening clears them, whatever was stored or left ticked.
    h->setPuertaTrasera(true);
    h->setFicheroRTComKorvex(true);
    caja("CheckBox_ControlVariantes")->setChecked(true);
    v->mostrarMensajeDeveloperMode(true);
    EXPECT_TRUE(forms::visiblePropio(caja("CheckBox_ControlVariantes")));
    EXPECT_EQ(caja("CheckBox_ControlVariantes")->geometry(), QRect(30, 40, 411, 46));
    EXPECT_EQ(caja("CheckBox_RtComAvanzado")->geometry(), QRect(30, 92, 411, 46));
    EXPECT_FALSE(caja("CheckBox_ControlVariantes")->isChecked());
    EXPECT_FALSE(caja("CheckBox_RtComAvanzado")->isChecked());
    QWidget* p = c("Panel_DeveloperMode");
    EXPECT_EQ(p->x(), (784 - 480) / 2);
    // The panel is centred in the work area's height and then moved down by the height of the
    // information panel; 189 is its own height.
    EXPECT_EQ(p->y(), (v->panelWork()->height() - 189) / 2 + c("Panel_Information")->height());
    // Accepting two unticked boxes switches both settings off. When the panel opens without
    // variants, Accept leaves the first of them untouched.
    pulsar("RoundButton_AceptarDev");
    EXPECT_FALSE(h->getPuertaTrasera());
    EXPECT_FALSE(h->getFicheroRTComKorvex());
    v->mostrarMensajeDeveloperMode(true);
    // Ticking one box only shows that each goes to its own setting: swapped targets would give
    // false and true instead of true and false.
    caja("CheckBox_ControlVariantes")->setChecked(true);
    pulsar("RoundButton_AceptarDev");
    EXPECT_TRUE(h->getPuertaTrasera());
    EXPECT_FALSE(h->getFicheroRTComKorvex());
}

TEST_F(DeveloperTest, ThePanelWaitsUntilAcceptPassingTheHostItsTurns)
{
    auto sumidero = std::make_shared<SumideroGrabadorHost>();
    form->FEvents = std::make_shared<TEventosDespacho>(sumidero);
    int vueltas = 0;
    // Runs inside the waiting call below, which raises event 215 on each turn. Other events do not
    // count, because the id is tested before the counter is raised. On the third turn it ticks the
    // box and presses Accept, which is what lets the call return.
    sumidero->respuesta = [&](int32_t dispid, std::span<com::Variant>) {
        if (dispid == 215 && ++vueltas == 3) {
            caja("CheckBox_RtComAvanzado")->setChecked(true);
            pulsar("RoundButton_AceptarDev");
        }
    };
    v->mostrarMensajeDeveloperMode(false);
    // Still three after the return: no further turn is passed to the host once Accept has been
    // pressed.
    EXPECT_EQ(vueltas, 3);
    EXPECT_TRUE(TConfiguracion::instancia()->getFicheroRTComKorvex());
    // The answer lambda refers to locals of this test, so the form must let go of the sink before
    // they disappear.
    form->FEvents = nullptr;
}

TEST_F(DeveloperTest, AcceptHandsBothTracePathsToTheHost)
{
    auto sumidero = std::make_shared<SumideroGrabadorHost>();
    form->FEvents = std::make_shared<TEventosDespacho>(sumidero);
    TDeveloperVentana& dev = d();
    const TGestionLogPtr log = gestionLog();
    const QString estandar = log->getRutaRTCom() + log->getNombreRTCom() + ".vtrx";
    // Cancel: nothing.
    QTimer::singleShot(0, [this] { pulsar("RoundButton_Cancelar"); });
    // The call asks its question and waits for a button, so the press has to be queued beforehand;
    // the zero timer fires once the call processes events.
    dev.guardarRTComAvanzado();
    EXPECT_EQ(qobject_cast<QLabel*>(c("Label_Mensaje2"))->text(), texto("Mensaje_GuardarRTCOM"));
    EXPECT_EQ(sumidero->eventos.filter("onAdvancedRtCom"), QStringList());
    QTimer::singleShot(0, [this] { pulsar("RoundButton_Aceptar"); });
    dev.guardarRTComAvanzado();
    // The engine is not started here: its advanced path is empty.
    EXPECT_EQ(sumidero->eventos.filter("onAdvancedRtCom"),
              QStringList({"227 onAdvancedRtCom(VT_BSTR \"" + estandar + "\", VT_BSTR \"\")"}));
    form->FEvents = nullptr;
}

TEST_F(DeveloperTest, TheValidationPanelOpensOnlyWhenThereIsSomethingToMark)
{
    // With no action running, only the current screen decides whether there is something to mark.
    d().accionEnCurso = [] { return TAccionPtr(); };
    v->frame_Actual = SELECCION;
    v->mostrarPanelMarcaValidacion();
    EXPECT_FALSE(forms::visiblePropio(c("Panel_MensajeMarcaVal")));
    auto* scan = new FrameScanGrabador(form.get());
    v->establecerFrame(fSystemScan, scan);
    v->frame_Actual = SYSTEMSCAN;
    scan->terminado = false;
    v->mostrarPanelMarcaValidacion();
    EXPECT_FALSE(forms::visiblePropio(c("Panel_MensajeMarcaVal")));
    scan->terminado = true;

    // The label has one trailing colon however often the panel opens; OK checked and an empty comment.
    auto* etiqueta = qobject_cast<QLabel*>(c("Label_CabComentarioMarcaVal"));
    ASSERT_EQ(etiqueta->text(), "Comment");
    // Each round first spoils the choice and the comment, so the defaults found afterwards come
    // from the opening itself. Repeating it would expose a colon added each time, as in
    // "Comment::".
    for (int i = 0; i < 3; ++i) {
        qobject_cast<QRadioButton*>(c("RadioButton_Indef"))->setChecked(true);
        memo()->setPlainText("old");
        v->mostrarPanelMarcaValidacion();
        EXPECT_EQ(etiqueta->text(), "Comment:");
        EXPECT_TRUE(qobject_cast<QRadioButton*>(c("RadioButton_OK"))->isChecked());
        EXPECT_EQ(memo()->toPlainText(), "");
        pulsar("RoundButton_CancelarMarcaVal");
    }
    QWidget* p = c("Panel_MensajeMarcaVal");
    EXPECT_EQ(p->size(), QSize(530, 189));
    EXPECT_EQ(p->x(), (784 - 530) / 2);
    EXPECT_EQ(c("Memo_ComentarioMarcaVal")->geometry(), QRect(127, 78, 380, 58));

    // Three comment lines show no scroll bar; the fourth brings the vertical one.
    v->mostrarPanelMarcaValidacion();
    memo()->setPlainText("one\ntwo\nthree");
    EXPECT_EQ(memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    memo()->appendPlainText("four");
    EXPECT_EQ(memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    memo()->setPlainText("one");
    EXPECT_EQ(memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(DeveloperTest, MarksWriteTheirRecordsWholeToTheSessionTrace)
{
    // Records already in the session trace are skipped, so only those written by this test are
    // compared.
    const size_t desde = registrosTraza();
    TAccionPtr accion;
    // Captured by reference: the test changes or clears `accion` later and the panel sees the new
    // value without the function being set again.
    d().accionEnCurso = [&] { return accion; };

    // A finished system scan: kind 2, no action, the detected references and no unknown ones.
    auto* scan = new FrameScanGrabador(form.get());
    v->establecerFrame(fSystemScan, scan);
    v->frame_Actual = SYSTEMSCAN;
    v->mostrarPanelMarcaValidacion();
    qobject_cast<QRadioButton*>(c("RadioButton_NOOK"))->setChecked(true);
    // The markup characters and the line break must reach the record unchanged.
    memo()->setPlainText("Brakes & <ABS> fine\nsecond line");
    pulsar("RoundButton_AceptarMarcaVal");
    EXPECT_FALSE(forms::visiblePropio(c("Panel_MensajeMarcaVal")));
    EXPECT_TRUE(v->componenteHabilitado("Panel_Work"));

    // The live values of a runtime action of treatment 6 on the dynamic-measurements screen: the
    // measurements chosen there.
    accion = std::make_shared<TAccion>(500, "Live values");
    accion->setIdTratamiento(6);
    accion->setIdSistemaAccion(3003);
    accion->setCodigo(41);
    auto* medidas = new FrameMedidasGrabador(form.get());
    v->establecerFrame(fMedidasDinamicas, medidas);
    v->frame_Actual = MEDIDASDINAMICAS;
    v->mostrarPanelMarcaValidacion();
    // Accepted without touching anything, so this record also shows the defaults: OK and an empty
    // comment.
    pulsar("RoundButton_AceptarMarcaVal");

    // An action of another treatment: kind 0 without measurements; undefined.
    accion->setIdTratamiento(2);
    // The measurements screen is still current and still offers 12 and 7, so the empty
    // measurements text in this record is due to the treatment alone.
    v->mostrarPanelMarcaValidacion();
    qobject_cast<QRadioButton*>(c("RadioButton_Indef"))->setChecked(true);
    pulsar("RoundButton_AceptarMarcaVal");

    // A finished identification of another model: kind 3 with its references.
    accion.reset();
    v->frame_Actual = SELECCION;
    v->mostrarPanelMarcaValidacion(); // nothing to mark here
    EXPECT_FALSE(forms::visiblePropio(c("Panel_MensajeMarcaVal")));

    // Each record reads: rating as text and as number, comment, kind, system, action code,
    // measurements, detected references, unknown references. Without an action, system and code
    // are -1. An empty text leaves a gap between two separators. Three records for four openings:
    // the one on the selection screen wrote nothing.
    EXPECT_EQ(registrosTraza(trace::RecordKind::MarcaValidacion, desde), QStringList({
                                      "NO OK / 1 / Brakes & <ABS> fine\nsecond line / 2 / -1 / -1 /  / 2877,1500, / ",
                                      "OK / 0 /  / 1 / 3003 / 41 / 12,7, /  / ",
                                      "INDEFINIDO / 2 /  / 0 / 3003 / 41 /  /  / ",
                                  }));
}

namespace {

// An identification that is always finished, with one reference recognised and one not, so that a
// swap of the two lists would show in the mark.
class FrameIdentificacionGrabador : public TFrameBase, public IFrame_IdentificacionAutomatica {
public:
    explicit FrameIdentificacionGrabador(QWidget* owner)
        : TFrameBase(QStringLiteral("TFrame_IdentificacionAutomatica"), owner)
    {
    }
    void restablecerFrame() override {}
    bool VSSTerminado() const override { return true; }
    QString getRefIdentificadas() const override { return "2877,"; }
    QString getRefNoIdentificadas() const override { return "99,"; }
};

} // namespace

TEST_F(DeveloperTest, AFinishedIdentificationIsKindTwoOnlyForTheGenericObd2Model)
{
    d().accionEnCurso = [] { return TAccionPtr(); };
    v->establecerFrame(fIdentificacionAutomatica, new FrameIdentificacionGrabador(form.get()));
    v->frame_Actual = IDENTIFICACIONAUTOMATICA;
    auto g = std::make_shared<TGestionSeleccion>(0);
    establecerGestionSeleccion(g);
    // The screen and its references stay the same in both rounds; only the model differs, so it
    // alone turns kind 3 into kind 2.
    for (const auto& [modelo, tipo] : {std::pair{10103, 3}, std::pair{5282, 2}}) {
        g->seleccionarModelo(std::make_shared<TModelo>(modelo, "Model"));
        // Stops the test here if the selection did not take the model, since the next line
        // dereferences it.
        ASSERT_TRUE(TVentanaPrincipal::seleccionActual().ModeloSel) << modelo;
        EXPECT_EQ(TVentanaPrincipal::seleccionActual().ModeloSel->getId(), modelo);
        v->mostrarPanelMarcaValidacion();
        ASSERT_TRUE(forms::visiblePropio(c("Panel_MensajeMarcaVal")));
        // The mark is read while the panel is open and then cancelled, so this test writes no
        // record of it.
        const TMarcaValidacion m = d().marcaActual();
        // The fields are rating, kind, system, action code, comment, measurements, identified and
        // unidentified references. The outer parentheses keep the macro from splitting the braces
        // at their commas.
        EXPECT_EQ(m, (TMarcaValidacion{0, tipo, -1, -1, "", "", "2877,", "99,"})) << modelo;
        pulsar("RoundButton_CancelarMarcaVal");
    }
    // The selection is shared beyond this test, so it is taken back for the tests that follow.
    establecerGestionSeleccion(nullptr);
}
