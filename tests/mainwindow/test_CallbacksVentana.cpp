// The session engine's callbacks and the vehicle-wide scans on a real form: the connection-step
// bookkeeping, the step data under the action help, the error table, the waits, the host pacing, the
// attention panel's sizing, the selection answers with their safe file names, the system and OBD2 scans
// over a recording engine, the odometer and VIN choice of a vehicle system scan, the dosing-system list
// and the Bluetooth stack.
#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/MotorVentanaGrabador.h"
#include "common/VentanaPrueba.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/callbacks/MotorVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "mainwindow/scans/ScansVentana.h"

#include "catalogue/queries/ProtocoloSistema.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Conector.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/Clock.h"
#include "foundation/widgets/UtilsTexto.h"
#include "platform/com/ServidorClases.h"
#include "platform/forms/FormasVcl.h"
#include "screens/diagnosis/services/FramesDataComVentana.h"

#include "common/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// The engine as the window sees it: every call recorded, the answers set by the test.
// The live-values and selection-menu screens of the runtime road, recorded.
class FrameMenuDataCom : public TFrameBase, public IFrame_MenuSeleccionDataCom {
public:
    explicit FrameMenuDataCom(QWidget* owner) : TFrameBase("TFrame_MenuSeleccion", owner) {}
    void setVolverAyuda(bool) override {}
    // Logs the step's code and the flag. The step is used without a null check, so the caller must
    // pass a real one.
    void cargarFrame_DATA_COM(const TPasoPtr& p, bool m) override
    {
        llamadas << QStringLiteral("cargar %1 %2").arg(p->getCodPaso()).arg(m);
    }
    // Logs only how many elements arrived, not which. The log grows by one entry per call, so a
    // second refresh cannot hide behind the first.
    void mostrarValoresConsultados_DATA_COM(const TListaPtr& l) override
    {
        llamadas << QStringLiteral("valores %1").arg(l->numElementos());
    }
    QStringList llamadas;
};

// Builds a step whose label and step share one code and whose representation kind is the given
// type. The measurement list is set even for 0 measurements, so a test gets an empty list rather
// than a null one. Its elements are bare objects, because these tests depend only on their number.
TPasoPtr paso(int32_t codigo, int32_t tipo, const QStringList& lineas = {}, int medidas = 0)
{
    auto e = std::make_shared<TEtiquetaDesarrollo>(codigo, QString());
    e->setTextoEtiquetas(lineas);
    auto p = std::make_shared<TPaso>(e, codigo);
    p->setIdRepresentacion(tipo);
    auto l = std::make_shared<TLista>();
    for (int i = 0; i < medidas; ++i)
        l->setElemento(std::make_shared<TObject>());
    p->setMedidasPaso(l);
    return p;
}

class Callbacks : public VentanaTest {
protected:
    // The base builds the form first, since the callbacks are fetched for that form at the end.
    // The engine, the cipher and the selection are installed for the whole process in between. The
    // settings hub is built here but not installed by a call of its own; the tests that need it as
    // the instance set it themselves.
    void SetUp() override
    {
        VentanaTest::SetUp();
        motor = std::make_shared<MotorGrabador>();
        establecerMotorVentana(motor);
        hub = std::make_unique<TConfiguracion>(carpeta.path());
        establecerEncriptacion(std::make_shared<TEncriptacion>(TClavesInstalacion::generar()));
        establecerGestionSeleccion(std::make_shared<TGestionSeleccion>(10));
        c = TCallbacksVentana::de(*v);
    }
    // Releases the callbacks before the process-wide objects are taken away, and takes the form
    // down last. The settings instance is a raw pointer to a hub this fixture owns, so it has to
    // be cleared here, before the members are destroyed, even when a test stopped early without
    // clearing it.
    void TearDown() override
    {
        c.reset();
        establecerGestionSeleccion(nullptr);
        TConfiguracion::setInstancia(nullptr);
        establecerEncriptacion(nullptr);
        establecerMotorVentana(nullptr);
        VentanaTest::TearDown();
    }
    bool visible(const char* n) const { return v->componenteVisible(QLatin1String(n)); }

    // The folder is declared first because members are destroyed in reverse order: the callbacks,
    // the engine and the hub are gone before the folder whose path the hub was given.
    TempFolder carpeta;
    std::unique_ptr<TConfiguracion> hub;
    std::shared_ptr<MotorGrabador> motor;
    TCallbacksVentanaPtr c;
};

} // namespace

TEST_F(Callbacks, AConnectionStepIsShownWhenNewForcedOrOfKind13AndRecordsItsCode)
{
    struct Caso {
        const char* nombre;
        int32_t codigoActual;
        bool forzar;
        int32_t codigo;
        int32_t tipo;
        QStringList lineas;
        int32_t codigoDespues;
        bool forzarDespues;
        bool esperaConexion;
        int32_t posicion; // posicionProgressBar after the step; -1: unchanged from 7
    };
    const Caso casos[] = {
        {"a repeat, not forced, kind 2: nothing changes", 5, false, 5, 2, {"Reading"}, 5, false, false, -1},
        {"a repeat of kind 13 is shown every time", 5, false, 5, 13, {"Info"}, 5, false, false, -1},
        {"a forced repeat of kind 3 shows nothing but clears the force", 5, true, 5, 3, {}, 5, false, false, -1},
        {"kind 2 whose last line holds the connecting text in other case keeps the bar", 0, false, 7, 2,
         {"first", "CONNECTING to the unit"}, 7, false, true, 3},
        {"kind 2 with another last line sets 2", 0, false, 8, 2, {"Connecting", "Reading the unit"}, 8, false, true, 2},
        {"kind 2 without lines sets 2", 0, false, 9, 2, {}, 9, false, true, 2},
    };
    // The text the comparison looks for.
    c->fuenteMensajes = [](const QString& k) { return k == "Mensaje_Conectando" ? QStringLiteral("Connecting") : k; };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The wait left open by an earlier row is closed, so a visible panel afterwards can only
        // come from this row's step. The bar starts at 7, a value no row expects from a step,
        // which tells "unchanged" apart from "set to 2 or 3".
        v->cerrarEsperaConexion();
        v->codigoPasoActual = k.codigoActual;
        v->mostrarConexion = k.forzar;
        v->posicionProgressBar = 7;
        const TFrameActual antes = v->frame_Actual;
        // Only the last line decides the bar position. With "Connecting" as the text looked for,
        // the lines "first", "CONNECTING to the unit" match without regard to case and give 3,
        // while "Connecting", "Reading the unit" give 2, since the match is in the first line.
        c->mostrarPasoConexion_DATA_COM(paso(k.codigo, k.tipo, k.lineas));
        EXPECT_EQ(v->codigoPasoActual, k.codigoDespues);
        EXPECT_EQ(v->mostrarConexion, k.forzarDespues);
        EXPECT_EQ(visible("Panel_EsperaConexion"), k.esperaConexion);
        if (k.posicion >= 0) {
            EXPECT_EQ(v->posicionProgressBar, k.posicion);
        } else {
            EXPECT_EQ(v->posicionProgressBar, 7);
        }
        // The connection steps of the other kinds work over the current screen and must not change
        // it. Kind 13 is left out of this check because it is shown on its own account.
        if (k.tipo != 13) {
            EXPECT_EQ(v->frame_Actual, antes);
        }
    }
    // The connection wait shows the step's last line as plain text.
    auto* l = qobject_cast<QLabel*>(v->componente(QStringLiteral("Label_EsperaConexion")));
    // The last row left code 9 and no forced display, so code 10 counts as a new step and is
    // shown. Markup characters must come through unchanged.
    c->mostrarPasoConexion_DATA_COM(paso(10, 2, {"a <b>bold</b> & more"}));
    if (l) {
        EXPECT_EQ(l->text(), QStringLiteral("a <b>bold</b> & more"));
    }
}

// The order of the frame changes matters: the menu is shown first and the action help then covers
// it, which makes the menu the hidden frame. The step has the code already current, 40, so it is a
// repeat. The log must hold "valores 2" and no "cargar" entry: the values are refreshed without
// loading the menu again or bringing it forward.
TEST_F(Callbacks, ARepeatedMenuStepUnderTheActionHelpRefreshesTheHiddenMenuOnly)
{
    auto* menu = new FrameMenuDataCom(form.get());
    v->establecerFrame(fMenuSeleccion, menu);
    v->cambiarFrame(MENUSELECCION, menu);
    v->cambiarFrame(AYUDAACCION, nullptr);
    v->codigoPasoActual = 40;
    c->mostrarPaso_DATA_COM(paso(40, 5, {"Choose"}, 2));
    EXPECT_EQ(menu->llamadas, QStringList{"valores 2"});
    EXPECT_EQ(v->frame_Actual, AYUDAACCION);
    EXPECT_EQ(v->frame_Ocultado, MENUSELECCION);
    EXPECT_EQ(v->codigoPasoActual, 40);
    // Without measurements nothing is refreshed.
    c->mostrarPaso_DATA_COM(paso(40, 5, {"Choose"}, 0));
    // The log is not cleared between the two calls, so the single entry is still the one from the
    // first call.
    EXPECT_EQ(menu->llamadas, QStringList{"valores 2"});
}

TEST_F(Callbacks, TheErrorTableTakesTheSessionDownAsEachCodeSays)
{
    // No settings hub: the trace is off, so no snapshot is sent.
    struct Caso {
        const char* nombre;
        std::function<void()> llamada;
        bool diagnosisOverview;
        QStringList motor;
    };
    const Caso casos[] = {
        {"error 17: shown without a disconnection or a snapshot", [&] { c->mostrarError_DATA_COM(17); }, false, {}},
        {"error 8: disconnected", [&] { c->mostrarError_DATA_COM(8); }, false, {"desconectarSistema"}},
        {"overview 56 outside a fault reading: state 2, nothing shown", [&] { c->mostrarErrorOverview_DATA_COM(56); },
         false, {"setConectadoOverview 2"}},
        {"overview 4 outside a fault reading: state 2", [&] { c->mostrarErrorOverview_DATA_COM(4); }, false,
         {"setConectadoOverview 2"}},
        {"overview 9 during a fault reading: no faults available", [&] { c->mostrarErrorOverview_DATA_COM(9); }, true,
         {"setErroresDisponibles 2"}},
        {"overview 9 otherwise: aborted", [&] { c->mostrarErrorOverview_DATA_COM(9); }, false,
         {"desconectarSistemaOverview", "setConectadoOverview 4"}},
        {"VCI error", [&] { c->mostrarErrorVCI_DATA_COM(7); }, false, {"desconectarVCI", "stopTimer"}},
        {"scan error", [&] { c->mostrarErrorVSS_DATA_COM(7); }, false, {"stopTimer", "desconectarVCI"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The log and the reading state are set afresh for each row. The state matters for
        // overview code 9: during a fault reading it only marks the faults as unavailable,
        // otherwise it disconnects and sets state 4.
        motor->llamadas.clear();
        motor->diagnosisOverview = k.diagnosisOverview;
        v->paneles().cuadroDialogoVisible = true;
        k.llamada();
        // The whole list is compared in order, so an extra call fails as well. A VCI error
        // disconnects before it stops the timer, a scan error does the reverse, and an empty list
        // means that the engine was not called at all.
        EXPECT_EQ(motor->llamadas, k.motor);
    }
    EXPECT_EQ(c->tratamientoError18(), 2);
}

// The started control on the demo installation with its session trace on: the errors that take the session
// down send the closing snapshot, 17 and the VCI's own errors do not; each shows its numbered text.
TEST(CallbacksControl, TheErrorsThatTakeTheSessionDownSendTheClosingSnapshot)
{
    TempFolder carpeta;
    carpetaEjecucionPropia(carpeta.path());
    InstalacionDemo demo;
    com::IControlLikePtr control = nuevoControl();
    ASSERT_TRUE(control);
    // The rest of the test depends on this start, as the window and the settings instance are
    // taken from the process after it. The fatal assertions end the test before a null pointer
    // could be used.
    ASSERT_EQ(llamarControl(control, "startKorvexTruck",
                            {com::Variant::bstr(demo.path()), com::Variant::i4(1), com::Variant::i4(0)}),
              com::Variant::i4(1));
    auto* v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
    ASSERT_NE(v, nullptr);
    ASSERT_NE(TConfiguracion::instancia(), nullptr);
    // With the trace on, the same scan error that gives "stopTimer", "desconectarVCI" in the
    // fixture's table above gives "snapshot 2" after them.
    TConfiguracion::instancia()->setFicheroRTComKorvex(true);
    auto motor = std::make_shared<MotorGrabador>();
    // The recorder is installed after the start, so calls made while the control starts are not in
    // its log.
    establecerMotorVentana(motor);
    v->paneles().cuadroDialogoVisible = true;
    TCallbacksVentanaPtr c = TCallbacksVentana::de(*v);
    struct Caso {
        const char* nombre;
        std::function<void()> llamada;
        QStringList motor;
        const char* texto;
    };
    const Caso casos[] = {
        {"17: shown, the session kept", [&] { c->mostrarError_DATA_COM(17); }, {},
         "(0017): The system was not switched on again."},
        {"52: disconnected, snapshot", [&] { c->mostrarError_DATA_COM(52); }, {"desconectarSistema", "snapshot 2"},
         "(0052): The system reported a communication error."},
        {"scan error: snapshot", [&] { c->mostrarErrorVSS_DATA_COM(7); }, {"stopTimer", "desconectarVCI", "snapshot 2"},
         "(007): The interface could not be connected."},
        {"VCI error: no snapshot", [&] { c->mostrarErrorVCI_DATA_COM(6); }, {"desconectarVCI", "stopTimer"},
         "(006): The connection with the interface has been lost."},
        {"54 of the bus adapter: snapshot", [&] { c->mostrarErrorRP1210_DATA_COM(54, 3); },
         {"desconectarSistema", "snapshot 2"}, "(0054): Error of the RP1210 protocol. Error code:3"},
    };
    auto* l = v->componente(QStringLiteral("Label_Mensaje"));
    ASSERT_NE(l, nullptr);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        motor->llamadas.clear();
        k.llamada();
        EXPECT_EQ(motor->llamadas, k.motor);
        EXPECT_TRUE(v->componenteVisible(QStringLiteral("Panel_Mensaje")));
        // The number in the text is the code after two zeros, not a fixed width: 17 gives "(0017)"
        // and 7 gives "(007)". For the bus adapter the second argument follows at the end, so (54,
        // 3) ends in "Error code:3".
        EXPECT_EQ(l->property("text").toString().toStdString(), k.texto);
    }
    // The callbacks belong to the control's window, so they are released while that window still
    // exists. The window pointer is not an owner and must not be used once the control has been
    // reset.
    c.reset();
    v->paneles().cuadroDialogoVisible = false;
    establecerMotorVentana(nullptr);
    control.reset();
    // The environment belongs to the process, so a value left here would reach the tests that run
    // later.
    qunsetenv("XDG_RUNTIME_DIR");
}

TEST_F(Callbacks, TheGeneralWaitReplacesTheConnectionWaitAndBothClose)
{
    c->mostrarMensajeEspera(3, QStringLiteral("Connecting.."));
    EXPECT_TRUE(visible("Panel_EsperaConexion"));
    EXPECT_TRUE(c->estaMostradoMensajeEspera_DATA_COM());
    c->mostrarMensajeEspera(1, QStringLiteral("Please wait"));
    EXPECT_FALSE(visible("Panel_EsperaConexion"));
    EXPECT_TRUE(visible("Panel_Espera"));
    // Kind 3 opened the connection wait and kind 1 the general one. A kind that is neither must
    // leave the open wait as it is instead of closing it.
    c->mostrarMensajeEspera(7, QStringLiteral("ignored"));
    EXPECT_TRUE(visible("Panel_Espera"));
    c->cerrarFormularioEspera();
    EXPECT_FALSE(c->estaMostradoMensajeEspera_DATA_COM());
}

TEST_F(Callbacks, TheHostPacingWaitsOnlyTheRestOf170MillisecondsAlsoAcrossTheWrap)
{
    auto reloj = std::make_shared<ManualClock>();
    Clock::install(reloj);
    struct Caso {
        const char* nombre;
        int64_t ahora;
        // The time of the last interaction has 32 bits while the clock has 64, so the elapsed time
        // must be taken modulo 2^32. 0xFFFFFFF6 lies 10 below the wrap; at 20 the elapsed time is
        // 30 and the wait 170 - 30 = 140. Without the wrap the difference would be a huge negative
        // number.
        uint32_t fecha;
        int64_t esperado;
    };
    const Caso casos[] = {
        {"200 ms after the last interaction: at once", 10200, 10000, 0},
        {"50 ms after: the 120 ms left", 10050, 10000, 120},
        {"across the 32-bit wrap, 30 ms after", 20, 0xFFFFFFF6u, 140},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        reloj->setMs(k.ahora);
        v->setFechaInteractivos(k.fecha);
        v->waitInteractivos();
        EXPECT_GE(reloj->ms() - k.ahora, k.esperado);
        // The wait may run past its goal by up to 10 ms, which leaves room for a wait made in
        // steps. It may not end early.
        EXPECT_LT(reloj->ms() - k.ahora, k.esperado + 11);
    }
    Clock::install(nullptr);
}

TEST_F(Callbacks, TheAttentionPanelSizesItsLabelByTheWrappedLines)
{
    auto* l = qobject_cast<QLabel*>(v->componente(QStringLiteral("Label_MensajeMsjAtencion")));
    ASSERT_NE(l, nullptr);
    // The width of a scroll bar depends on the style in use, so it is asked for instead of being
    // written as a number.
    const int barra = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QString cuatro = "one\ntwo\nthree\nfour";
    c->mostrarMensajeAtencion(cuatro);
    EXPECT_TRUE(visible("Panel_MsjAtencionDataCom"));
    EXPECT_EQ(l->size(), QSize(390, 95));
    QStringList veinte;
    for (int i = 0; i < 20; ++i)
        veinte << QStringLiteral("line %1 <b>&amp;</b>").arg(i);
    const QString texto = veinte.join('\n');
    c->mostrarMensajeAtencion(texto);
    // The lines are counted at the width that remains beside the scroll bar, with the label's own
    // font, since a narrower label may wrap more. Each line takes 22 pixels: if none of the 20
    // lines wraps, the label is 440 high. The four-line text above keeps the full 390 width and a
    // height of 95.
    const int n = TUtilsTexto::numeroLineasAjustado(l->font(), 390 - barra, texto);
    EXPECT_EQ(l->size(), QSize(390 - barra, 22 * n));
    EXPECT_EQ(l->text(), texto);
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
    // While the message is shown, the work panel behind it is disabled.
    EXPECT_FALSE(forms::habilitadoPropio(v->panelWork()));
}

TEST_F(Callbacks, TheSelectionAnswersAndTheirSafeFileNames)
{
    TGestionSeleccion& g = *gestionSeleccion();
    // These first answers are for an empty selection and have to be asked before a model is chosen
    // below: the snapshot is then called "VSS", the model id is -1 and the connection text is
    // empty.
    EXPECT_EQ(c->getNameFicheroSnapshot(false), QByteArray("VSS"));
    EXPECT_EQ(c->getNameFicheroSnapshot(true), QByteArray());
    EXPECT_EQ(c->obtenerIdModelo(), -1);
    EXPECT_EQ(c->obtenerCadenaConexionVSS(), QString());
    // Path parts and ".." never leave a bare file name.
    for (const char* nombre : {"../../etc/passwd", "a/b", "..", "x..y"}) {
        SCOPED_TRACE(nombre);
        const QString seguro = TCallbacksVentana::nombreFicheroSeguro(QLatin1String(nombre));
        EXPECT_FALSE(seguro.contains('/'));
        EXPECT_FALSE(seguro.contains(".."));
    }
    // The model name holds both a slash and "..", so it shows that the snapshot name built from a
    // selection keeps the same rule as the plain function above. The exact name is left open.
    g.seleccionarModelo(std::make_shared<TModelo>(10303, "Ridge/../3"));
    const QByteArray snap = c->getNameFicheroSnapshot(false);
    EXPECT_FALSE(snap.contains('/'));
    EXPECT_FALSE(snap.contains(".."));
    TConfiguracion::setInstancia(hub.get());
    // The generic parameter file stays inside "Trailer_Datasets", made when missing.
    const QString generico = c->obtenerGenericPath();
    EXPECT_TRUE(QDir(hub->getPath() + "Trailer_Datasets").exists());
    if (!generico.isEmpty()) {
        // The slash at the end of the prefix matters: without it a neighbouring folder such as
        // "Trailer_Datasets2" would pass as well.
        EXPECT_TRUE(generico.startsWith(QDir::cleanPath(hub->getPath() + "Trailer_Datasets") + "/"));
    }
    // Demo flag 0 (no adapter): "0".
    EXPECT_EQ(c->getDemoStatusHexadecimal(), QStringLiteral("0"));
    // The variant editing screen: shown until the model is remembered.
    hub->setIdModeloSeleccionadoVariantesEdicion(-1);
    EXPECT_TRUE(c->getMenuVariantesEdicion());
    hub->setIdModeloSeleccionadoVariantesEdicion(10303);
    EXPECT_FALSE(c->getMenuVariantesEdicion());
    TConfiguracion::setInstancia(nullptr);
    // Baud rates: the first, and past the end an empty text.
    auto p = std::make_shared<TProtocoloSistema>(1, "J1939");
    auto vel = std::make_shared<TLista>();
    vel->setElemento(QStringLiteral("250000"), nullptr);
    vel->setElemento(QStringLiteral("500000"), nullptr);
    p->setVelocidades(vel);
    EXPECT_EQ(c->obtenerVelocidadesProtocolos(p, 0), QByteArray("250000"));
    // Two rates have the indexes 0 and 1, so 2 is the first one past the end. A negative index
    // gets the same empty answer.
    EXPECT_EQ(c->obtenerVelocidadesProtocolos(p, 2), QByteArray());
    EXPECT_EQ(c->obtenerVelocidadesProtocolos(p, -1), QByteArray());
    EXPECT_EQ(c->obtenerNumeroVelocidadesProtocolos(p), 2);
    // Both connectors: the connection connector becomes the model connector.
    auto modelo = std::make_shared<TConector>(1, "Model");
    auto conexion = std::make_shared<TConector>(2, "Connection");
    g.seleccionarConectorModelo(modelo);
    g.seleccionarConectorConexion(conexion);
    c->guardarConectorEnMemoria();
    EXPECT_EQ(g.obtenerSeleccion().ConectorModelo, conexion);
    EXPECT_EQ(g.obtenerSeleccion().ConectorConexion, conexion);
}

TEST_F(Callbacks, TheVariantEditingMenuReloadsInPlaceWhenShown)
{
    v->cambiarFrame(MENUVARIANTESEDICION, nullptr);
    // The bar is deliberately that of another screen. If the callback built the variant menu's own
    // bar although the menu is already shown, the list of buttons would change.
    v->configurarBotonera(SELECCION);
    const QStringList botones = v->botones();
    c->mostrarMenuVariantesEdicion(nullptr);
    EXPECT_EQ(v->frame_Actual, MENUVARIANTESEDICION);
    EXPECT_EQ(v->botones(), botones);
    // From another screen: the bar of the variant menu.
    v->cambiarFrame(SELECCION, nullptr);
    c->mostrarMenuVariantesEdicion(nullptr);
    EXPECT_EQ(v->frame_Actual, MENUVARIANTESEDICION);
    // A null argument gives a null result, but the variant menu still becomes the current screen.
    EXPECT_EQ(c->mostrarMenuVariantes(nullptr, false), nullptr);
    EXPECT_EQ(v->frame_Actual, MENUVARIANTES);
}

// --- Scans.

TEST_F(Callbacks, TheSystemScanShowsTheFirstListReadAndTheErrorOnlyWhenNoCodeGaveOne)
{
    TGestionSeleccion& g = *gestionSeleccion();
    struct Caso {
        const char* nombre;
        QStringList codigos;
        // The states the engine reports: 2 is a failed connection, 1 a made one and 0 one still
        // undecided. In the first row C1 fails, C2 connects and reads the addresses 128 and 136,
        // so the result is 0 after two connections.
        std::vector<int32_t> estados;
        std::vector<std::vector<int32_t>> direcciones;
        int32_t resultado;
        bool error;
        int conexiones;
    };
    const Caso casos[] = {
        {"first fails, second reads a list", {"C1", "C2"}, {2, 1}, {{}, {128, 136}}, 0, false, 2},
        {"first fails, second connects without a list", {"C1", "C2"}, {2, 1}, {{}, {}}, -1, true, 2},
        {"no multiplexer code", {}, {}, {}, -1, false, 0},
        {"the engine never leaves state 0: the bound ends it as failed", {"C1"}, {0}, {}, -1, true, 1},
    };
    auto reloj = std::make_shared<ManualClock>();
    Clock::install(reloj);
    // The scan road as the system selection leaves it: the disconnection at the scan's end keeps the scan's
    // screen.
    v->flujo.systemScanFirm = true;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        g.seleccionarConexiones(k.codigos);
        motor->llamadas.clear();
        motor->estados = k.estados;
        motor->direcciones = k.direcciones;
        // The recorder's connection number goes back to 0 together with the new lists, so a row
        // does not carry on from where the one before it stopped.
        motor->conexion = 0;
        v->paneles().cuadroDialogoVisible = true;
        // The second row leaves the error panel open. Without hiding it here, the third row, which
        // expects no message, would see the panel of the second.
        forms::setVisiblePropio(v->componente(QStringLiteral("Panel_Mensaje")), false);
        const int64_t antes = reloj->ms();
        EXPECT_EQ(TScansVentana::de(*v).realizarSystemScan(), k.resultado);
        // Counts the connection attempts. The codes begin with C, and the space in the filter
        // keeps "desconectarVCI" out of the count.
        EXPECT_EQ(static_cast<int>(motor->llamadas.filter("conectar C").size()), k.conexiones);
        EXPECT_TRUE(motor->llamadas.contains("desconectarVCI"));
        EXPECT_EQ(visible("Panel_Mensaje"), k.error);
        // An engine that stays in state 0 must not hold the scan for ever. The limit is measured
        // on the manual clock, so the test does not have to sit through it.
        if (k.estados == std::vector<int32_t>{0}) {
            EXPECT_GE(reloj->ms() - antes, TScansVentana::kLimiteEsperaMs);
        }
        if (k.resultado == 0) {
            EXPECT_EQ(v->frame_Actual, SYSTEMSCAN);
        }
    }
    Clock::install(nullptr);
}

TEST_F(Callbacks, TheForcedReturnFromTheOverviewClicksTheTypeGridWhenNoSystemRowIsChosen)
{
    auto* f = new FrameStub(QStringLiteral("TFrame_SeleccionSistema"), form.get());
    f->setObjectName(QStringLiteral("Frame_SeleccionSistema"));
    v->establecerFrame(fSeleccionSistema, f);
    auto* sistemas = new TListGridSimple(f);
    // The grids are not handed to the callback. Their place under the registered frame and their
    // object names are what it has to find them by.
    sistemas->setObjectName(QStringLiteral("ListGridSimple_Sistema"));
    auto* tipos = new TListGridSimple(f);
    tipos->setObjectName(QStringLiteral("ListGridSimple_TipoSistema"));
    QStringList clics;
    sistemas->OnClick = [&](TDiagnosisCustomGrid*) { clics << "Sistema"; };
    tipos->OnClick = [&](TDiagnosisCustomGrid*) { clics << "TipoSistema"; };
    sistemas->setItemIndex(-1);
    v->systemOverviewInProcess = true;
    v->cambiarFrame(SYSTEMOVERVIEW, nullptr);
    c->forzarSalidaSystemOverview();
    EXPECT_FALSE(v->systemOverviewInProcess);
    EXPECT_EQ(v->frame_Actual, SELECCION);
    EXPECT_EQ(clics, QStringList{"TipoSistema"});
    // A chosen system row is clicked again instead.
    sistemas->setItemIndex(0);
    // Cleared after the row is chosen, so a click caused by the choice itself would not count. The
    // second call runs with the overview already closed and must still click the grid.
    clics.clear();
    c->forzarSalidaSystemOverview();
    EXPECT_EQ(clics, QStringList{"Sistema"});
}

TEST_F(Callbacks, OdometerTextsAreReadWithTheProcessDecimalSeparator)
{
    const QLocale coma(QLocale::Spanish, QLocale::Spain);
    // Point and comma are both read as the decimal separator and written back with the one of the
    // given locale; blanks around the number are dropped. A text that is no number, or is blank,
    // gives an empty result.
    EXPECT_EQ(TScansVentana::distanciaLocal("987.5", coma), QStringLiteral("987,5"));
    EXPECT_EQ(TScansVentana::distanciaLocal(" 12,25 ", QLocale::c()), QStringLiteral("12.25"));
    EXPECT_EQ(TScansVentana::distanciaLocal("abc", coma), QString());
    EXPECT_EQ(TScansVentana::distanciaLocal("  ", coma), QString());
    // At the end of a scan the first entry that converts is kept.
    TScansVentana& s = TScansVentana::de(*v);
    s.formatoNumeros = coma;
    gestionSeleccion()->seleccionarModelo(std::make_shared<TModelo>(10103, "M"));
    v->paneles().cuadroDialogoVisible = true;
    const QStringList distancias{"", "no number", "987.5", "12"};
    QString elegida;
    // The list is tried in order: "" and "no number" do not convert, "987.5" does and is kept as
    // "987,5", and the later "12" does not replace it.
    s.cargarSistemasVSS_DataCom(QString(), nullptr, &distancias, false, elegida, false);
    EXPECT_EQ(elegida, QStringLiteral("987,5"));
    // A manufacturer text with markup or 300 characters is stored as it came.
    TDenominacionComercialPtr d;
    QString vin, dist;
    const QString largo(300, 'x');
    EXPECT_NO_THROW(s.vehicleSystemScanDataCom("128", "0", "<b>ACME</b>", "", largo, "1.5", d, vin, dist));
    EXPECT_EQ(dist, QStringLiteral("1,5"));
}

TEST_F(Callbacks, TheSilentDisconnectPausesThreeSecondsOnTheClockWithTheEventsRunning)
{
    auto reloj = std::make_shared<ManualClock>();
    Clock::install(reloj);
    motor->conectado = true;
    bool atendido = false;
    // A timer of zero fires only when events are processed. The flag therefore shows that the
    // pause keeps the event loop running instead of blocking it.
    QTimer::singleShot(0, [&] { atendido = true; });
    const int64_t antes = reloj->ms();
    TScansVentana::de(*v).desconectarSilencioso();
    EXPECT_EQ(motor->llamadas, QStringList{"desconectarSistema"});
    EXPECT_GE(reloj->ms() - antes, TScansVentana::kPausaDesconexionMs);
    EXPECT_LT(reloj->ms() - antes, TScansVentana::kPausaDesconexionMs + 100);
    EXPECT_TRUE(atendido);
    // Nothing connected: nothing taken down and no pause.
    motor->conectado = false;
    motor->llamadas.clear();
    const int64_t despues = reloj->ms();
    TScansVentana::de(*v).desconectarSilencioso();
    EXPECT_EQ(motor->llamadas, QStringList());
    // The times must be equal, not merely close: with nothing connected, even a short wait would
    // move the clock.
    EXPECT_EQ(reloj->ms(), despues);
    Clock::install(nullptr);
}

TEST_F(Callbacks, TheScanKeepsTheLastVinTheDecoderCanRead)
{
    // The decoder is passed in as a function, so the choice can be tested apart from real
    // decoding: here a text counts as readable when it begins with "OK".
    const auto decodificable = [](const QString& vin) { return vin.startsWith(QLatin1String("OK")); };
    struct Caso {
        QStringList vins;
        const char* elegido;
    } casos[] = {
        {{"OK-FIRST", "OK-SECOND"}, "OK-SECOND"},
        {{"OK-FIRST", "unreadable"}, "OK-FIRST"},
        {{"unreadable", "-"}, ""},
        {{}, ""},
    };
    // The search favours the end of the list, unlike the odometer, where the first usable entry
    // wins. "OK-FIRST", "unreadable" gives "OK-FIRST", because the unreadable last entry is passed
    // over. With no readable entry, or no entry at all, the answer is empty.
    for (const Caso& k : casos)
        EXPECT_EQ(TScansVentana::ultimoVINDecodificable(k.vins, decodificable), QString(k.elegido))
            << k.vins.join(",").toStdString();
}

TEST_F(Callbacks, TheDosingSystemListAndTheBluetoothStack)
{
    TConfiguracion::setInstancia(hub.get());
    TScansVentana& s = TScansVentana::de(*v);
    const QString carpetaKlva = hub->getPath() + "KLVA Files";
    EXPECT_FALSE(s.sistemaKelvaro(200));
    QDir().mkpath(carpetaKlva);
    // Opening for writing only empties the file, so each text replaces the one before. The file is
    // closed when the function ends, before the list is read. A failed open leaves only this
    // function, not the whole test.
    const auto escribir = [&](const QByteArray& texto) {
        QFile f(carpetaKlva + "/docs");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    escribir("100,200,");
    EXPECT_TRUE(s.sistemaKelvaro(200));
    EXPECT_TRUE(s.sistemaKelvaro(100));
    // 20 is the beginning of the entry 200 but must not match it: a number counts only as a whole
    // entry.
    EXPECT_FALSE(s.sistemaKelvaro(20));
    // An entry is ended by its comma. Without the last comma, 200 is no longer found although its
    // digits are there.
    escribir("100,200");
    EXPECT_FALSE(s.sistemaKelvaro(200));
    escribir("");
    EXPECT_FALSE(s.sistemaKelvaro(100));
    // No selected system for -1.
    EXPECT_FALSE(s.sistemaKelvaro(-1));
    TConfiguracion::setInstancia(nullptr);

    TempFolder config;
    // Set before the path is asked for, so that the settings file is looked for in this test's own
    // folder.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const QString ini = TScansVentana::ficheroPilaBT();
    // A missing file answers -2, which differs from the 4 given below for a file that exists but
    // lacks the key.
    EXPECT_EQ(s.getPilaBT(), -2);
    QDir().mkpath(QFileInfo(ini).absolutePath());
    struct Caso {
        const char* texto;
        int32_t pila;
    };
    // BTT gives 4 and BTH gives 2. A missing key gives 4 too, and so does the key under another
    // section: "BTH" below "[Other]" is not taken into account.
    for (const Caso& k : {Caso{"[Bluetooth]\nBluetoothStack=BTT\n", 4}, Caso{"[Bluetooth]\nBluetoothStack=BTH\n", 2},
                          Caso{"[Bluetooth]\n", 4}, Caso{"[Other]\nBluetoothStack=BTH\n", 4}}) {
        SCOPED_TRACE(k.texto);
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(k.texto);
        // Closed by hand because the file object is still alive when the stack is read; the text
        // has to be written out by then.
        f.close();
        EXPECT_EQ(s.getPilaBT(), k.pila);
    }
    qunsetenv("XDG_CONFIG_HOME");
}
