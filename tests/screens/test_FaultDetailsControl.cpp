// The fault details, fault help and manual diagnosis screens on a started control opened on the demo
// installation: a real click on a fault of DIAGNOSIS and Continue give INFOERROR, whose Store hands the
// environmental data to the host's sink; the fault screen's help opens AYUDAERROR with recording help and
// technical-information services; a real click on the bar's fault look-up opens the manual diagnosis with
// the demo's help document, and a code typed by real keys finds its faults. Pictures go to build/screens/.
#include "screens/diagnosis/ayudaerror/Frame_AyudaError.h"
#include "screens/diagnosis/diagnosis/Frame_Diagnosis.h"
#include "screens/diagnosis/diagnosismanual/Frame_DiagnosisManual.h"
#include "screens/diagnosis/inferror/Frame_InfError.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "engine/entities/InfoAdicionalDataCom.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/types/Sistema.h"
#include "host/events/BotonStore.h"
#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/FormularioVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "techinfo/data/LineaAyuda.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/ServiciosInfoTecnicaGrabadores.h"
#include "common/TestSupport.h"
#include "host/SumideroGrabador.h"
#include "screens_diagnosis/ErroresPrueba.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

// Fixture giving each test its own run folder, demo installation, recording sink and started
// control. The control owns the window that v points to, so v must not be used once the control is
// reset.
class FaultDetailsControl : public ::testing::Test {
protected:
    // The order matters: the run folder is set before the control is made, and the sink is
    // attached before the start call so that events raised while starting can be recorded too. A
    // failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        test::carpetaEjecucionPropia(carpeta.path());
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(control->eventSinkChanged(sumidero), S_OK);
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        // A borrowed pointer: the cast checks that the global main window is the concrete form
        // whose components and frames the tests reach into.
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
    }
    void TearDown() override
    {
        // SetUp may have stopped before a control existed, and gtest calls TearDown even then,
        // hence the check.
        if (control)
            llamada("closeKorvexTruck");
        // Released here, while the sink, the demo installation and the temporary folder are still
        // alive; as members they go only when the fixture itself is destroyed.
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        return test::llamarControl(control, nombre, std::move(args));
    }
    // Opens the given model and shows the window at a fixed size, which gives the real clicks a
    // visible target and the pictures the same dimensions. A failed ASSERT leaves only this
    // helper, so the calling test carries on after it.
    void abrir(int32_t modelo)
    {
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(modelo), Variant::i4(4)}), Variant::ui1(1));
        QWidget* ventana = control->widget()->window();
        ventana->resize(1024, 740);
        ventana->show();
    }
    // Clicks a window component found by name. It insists on a visible and enabled button first,
    // because a click on any other would do nothing and the failure would surface later, on a
    // wrong screen. Events are then processed so that queued work is done before the caller
    // checks.
    void clic(const char* boton)
    {
        QWidget* b = v->componente(QLatin1String(boton));
        ASSERT_NE(b, nullptr) << boton;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << boton;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QApplication::processEvents();
    }
    void foto(const QString& nombre) { test::guardarPantalla(control->widget()->window(), nombre); }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    std::shared_ptr<test::SumideroGrabadorHost> sumidero = std::make_shared<test::SumideroGrabadorHost>();
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
};

// Builds one environmental value. The id and the unit are the same for each item, which is why
// speed and operating hours also appear with V in the expected text.
TInfoAdicionalDataComPtr item(const QString& nombre, const QString& valor, double resolucion, int32_t ayuda)
{
    auto i = std::make_shared<TInfoAdicionalDataCom>(1, nombre);
    i->setValue(valor);
    i->setResolucion(resolucion);
    i->setUnidad(std::make_shared<TUnidad>(9901, QStringLiteral("V")));
    i->setAyuda(ayuda);
    return i;
}

// A help document of two texts and two pictures.
class LectorDosImagenes : public ILectorDocumentoAyuda {
public:
    // Accepts any bytes without reading them, so the texts and pictures below appear whatever
    // document the screen loads.
    bool cargar(const QByteArray&) override { return true; }
    QStringList textos() const override
    {
        // The angle brackets and the ampersand are plain text that a label could take for markup;
        // the middle entry is a single space, not an empty string.
        return {"Press the diagnosis switch for two seconds: the ABS lamp flashes the stored codes <12> & <15>.",
                " ", "Count the long and the short flashes; enter the two digits as one code."};
    }
    std::vector<QByteArray> imagenes() const override
    {
        std::vector<QByteArray> r;
        // Each picture is a plain 300 by 200 colour encoded to PNG in memory. The two colours
        // differ so that the pages can be told apart in the saved pictures.
        for (QColor c : {QColor(0x20, 0x60, 0xA0), QColor(0xA0, 0x60, 0x20)}) {
            QImage i(300, 200, QImage::Format_RGB32);
            i.fill(c);
            QByteArray b;
            QBuffer buf(&b);
            buf.open(QIODevice::WriteOnly);
            i.save(&buf, "PNG");
            r.push_back(b);
        }
        return r;
    }
};

} // namespace

TEST_F(FaultDetailsControl, AClickedFaultAndContinueShowItsEnvironmentalDataAndStoreHandsThemOver)
{
    abrir(10103);
    auto freno = std::make_shared<TSistema>(3101, QStringLiteral("Brake control"));
    // False selects the runtime connection rather than the classic one, matching the DATA_COM step
    // loaded further down.
    freno->setConexionVieja(false);
    gestionSeleccion()->seleccionarSistema(freno, false);
    auto lectura = std::make_shared<TAccion>(31, QStringLiteral("Read fault memory"));
    lectura->setCodigo(3);
    lectura->setIdTratamiento(4);
    lectura->settingDiagnosis(true, true, true);
    fComunicacion()->setAccion(lectura);

    auto sensor = test::errorDataCom(1, "789", "2", "Wheel speed sensor front left", 1, 4, "Signal erratic");
    auto items = std::make_shared<TLista>();
    // The resolutions are chosen to show that values are cut, not rounded: 24.3456 at 0.01 gives
    // 24.34, where rounding would give 24.35, and 1520.75 at 1 gives 1520, not 1521. 62.5 is
    // already a multiple of 0.5 and stays as it is.
    items->setElemento(item("Supply voltage", "24.3456", 0.01, 0));
    items->setElemento(item("Vehicle speed <km/h> & ABS", "62.5", 0.5, 7301));
    items->setElemento(item("Operating hours", "1520.75", 1, 0));
    sensor->setInfoAdicional(items);
    // Kept equal to the number of items put in the list above.
    sensor->setParesInformacion(3);
    auto paso = std::make_shared<TPaso>(nullptr, 1);
    auto lista = std::make_shared<TLista>();
    lista->setElemento(sensor);
    paso->setErroresPaso(lista);
    TCallbacksVentana::de(*v)->cargarDiagnosisDATA_COM(paso);
    ASSERT_EQ(v->getFrameActual(), DIAGNOSIS);
    auto* diag = v->frameComo<TFrame_Diagnosis>(fDiagnosis);
    ASSERT_NE(diag, nullptr);
    errores::TListGridErrores* g = diag->grid();
    // The click goes to the viewport, the widget that receives the mouse in a scrolling grid, at
    // the centre of the cell rectangle.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(1, 1).center());
    QApplication::processEvents();
    EXPECT_EQ(diag->idError(), 1);
    clic("RoundButton_Continue");
    ASSERT_EQ(v->getFrameActual(), INFOERROR);
    auto* inf = v->frameComo<TFrame_InfError>(fInfError);
    ASSERT_NE(inf, nullptr);
    // Three items give four grid objects, so this count is not simply the number of environmental
    // values.
    EXPECT_EQ(inf->grid()->countObjetos(), 4);
    EXPECT_TRUE(v->componenteVisible("RoundButton_Store"));
    foto("INFOERROR-runtime");

    // The whole text is compared, so element order, the spelling of the tags, the escaping of <, >
    // and & in names, and the space before the unit are all fixed here. The code comes from the
    // fault itself instead of being written out again.
    const QString esperado =
        "<truck_errorsEnvironmentalData><error><code>" + sensor->getCodigoError() +
        "</code><description>Wheel speed sensor front left</description><status>1</status><ocurrence>4</ocurrence>"
        "<environmentalInformation>"
        "<environmental><name>Supply voltage</name><value>24.34 V</value></environmental>"
        "<environmental><name>Vehicle speed &lt;km/h&gt; &amp; ABS</name><value>62.5 V</value></environmental>"
        "<environmental><name>Operating hours</name><value>1520 V</value></environmental>"
        "</environmentalInformation></error></truck_errorsEnvironmentalData>";
    // Drops what starting, opening and loading recorded, so the count of one below concerns Store
    // alone.
    sumidero->eventos.clear();
    TFramesHostVentana frames(*v);
    TEntornoStore entorno;
    entorno.ventana = v;
    // The environment holds plain pointers to the window and to this local adapter, so both must
    // outlive the click handler called below.
    entorno.frames = &frames;
    entorno.FEvents = formularioPrincipal()->getFEvents();
    entorno.obtenerMensaje = [](const QString& k) { return TConfiguracion::instancia()->obtenerMensaje(k); };
    ASSERT_TRUE(entorno.FEvents);
    // The handler is called directly with a hand-made environment; that the button is on offer was
    // checked earlier.
    TBotonStore::RoundButton_StoreClick(entorno);
    const QStringList eventos = sumidero->eventos.filter("onErrorsEnvironmentalData");
    ASSERT_EQ(eventos.size(), 1) << sumidero->eventos.join("\n").toStdString();
    EXPECT_TRUE(eventos.at(0).endsWith("onErrorsEnvironmentalData(VT_BSTR \"" + esperado + "\")")) << eventos.at(0).toStdString();

    // Back returns to the fault list.
    clic("RoundButton_Back");
    EXPECT_EQ(v->getFrameActual(), DIAGNOSIS);
}

TEST_F(FaultDetailsControl, TheFaultScreensHelpOpensTheFaultHelpWithItsLinesAndComponents)
{
    abrir(10103);
    auto ayuda = std::make_shared<test::GestionAyudaGrabador>();
    auto info = std::make_shared<test::InformacionTecnicaErroresGrabador>();
    auto a = std::make_shared<TAyuda>(1);
    auto lineas = std::make_shared<TLista>();
    // Lines of type 1 carry the headings and type 0 the running text. The {\b} looks like a
    // rich-text command and must reach the reader as typed, which the plain-text check at the end
    // confirms.
    for (const auto& [tipo, texto] : std::vector<std::pair<int32_t, QString>>{
             {1, "Possible cause: "}, {0, "the sensor gap is too wide or the sensor is dirty {\\b}."}, {0, "\r\n"},
             {1, "Check: "}, {0, "resistance between pins 1 and 2 of X1 (1.0 to 2.4 kOhm) & the tone ring."}})
        lineas->setElemento(std::make_shared<TLineaAyuda>(tipo, texto));
    a->setLineas(lineas);
    ayuda->ayuda = a;
    info->componentes = std::make_shared<TLista>();
    info->componentes->setElemento(std::make_shared<TComponente>(8801, "B1", "Wheel speed sensor front left"));
    info->componentes->setElemento(std::make_shared<TComponente>(8802, "X1", "Sensor plug <front left>"));
    // Both recorders are installed globally before the fault is loaded, because the fault grid
    // already asks whether help exists. They are taken out again at the end so that later tests do
    // not meet them.
    establecerGestionAyuda(ayuda);
    establecerInformacionTecnicaErrores(info);

    // The fault of the fault screen opens its help as the window's fault menu does.
    auto freno = std::make_shared<TSistema>(3302, QStringLiteral("Brake control RT"));
    freno->setConexionVieja(false);
    gestionSeleccion()->seleccionarSistema(freno, false);
    auto e = test::errorDataCom(1, "789", "2", "Wheel speed sensor front left", 1, 4);
    e->setCodigoNoVisibleError("789");
    e->setCodigoNoVisibleFMI("2");
    TCallbacksVentana::de(*v)->cargarDiagnosisDATA_COM(test::pasoConErrores({e}));
    ASSERT_EQ(v->getFrameActual(), DIAGNOSIS);
    auto* diag = v->frameComo<TFrame_Diagnosis>(fDiagnosis);
    ASSERT_NE(diag, nullptr);
    // No click is needed here: the only fault loaded is already the current one.
    ASSERT_EQ(diag->errorActual(), e);
    diag->mostrarAyudaError();
    ASSERT_EQ(v->getFrameActual(), AYUDAERROR);
    // The fault grid's help rule asked first; the help screen then reads the fault's help.
    EXPECT_EQ(ayuda->llamadas, (QStringList{"existeAyudaError(2, 789, 2, -1, -1, -1)",
                                            "obtenerAyudaError(3302, 2, 789, 2, -1, -1, -1)"}));
    auto* f = v->frameComo<TFrame_AyudaError>(fAyudaError);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->grid()->countObjetos(), 2);
    EXPECT_FALSE(f->panelInformacion()->isHidden());
    EXPECT_TRUE(f->richEdit()->toPlainText().contains("{\\b}"));
    foto("AYUDAERROR");
    establecerGestionAyuda(nullptr);
    establecerInformacionTecnicaErrores(nullptr);
}

TEST_F(FaultDetailsControl, TheBarsFaultLookUpOpensTheManualDiagnosisWithTheDemoDocumentAndFindsTheBlinkCode)
{
    abrir(10101);
    gestionSeleccion()->seleccionarDenComercial(50003, -1);
    // The test sets the flag and the button's state itself, since clic refuses a hidden or
    // disabled button.
    v->flujo.tieneDiagnosisManual = true;
    v->setComponenteVisible("RoundButton_DTCLookUp", true);
    v->setComponenteHabilitado("RoundButton_DTCLookUp", true);
    clic("RoundButton_DTCLookUp");
    ASSERT_EQ(v->getFrameActual(), DIAGNOSISMANUAL);
    auto* f = v->frameComo<TFrame_DiagnosisManual>(fDiagnosisManual);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->tieneDocumento());
    foto("DIAGNOSISMANUAL");

    // A document with pictures (the demo's has none): texts beside the framed picture, paged.
    f->setLectorDocumento(std::make_unique<LectorDosImagenes>());
    ASSERT_EQ(f->cargarFrame(10101, TVentanaPrincipal::seleccionActual().DenComercialSel), 1);
    f->FrameResize();
    EXPECT_EQ(f->numeroImagenes(), 2);
    foto("DIAGNOSISMANUAL-Documento");
    // Moves from the first of the two pictures to the second, so the counter must read 2/2.
    f->RoundButton_NextClick();
    EXPECT_EQ(f->findChild<QLabel*>("Label_NumImagenes")->text(), "2/2");

    auto* codigo = f->findChild<QLineEdit*>("Edit_CodDiagManual");
    ASSERT_NE(codigo, nullptr);
    codigo->setFocus();
    // The keys go through the edit's own input handling, so the text check shows that both digits
    // are accepted as typed.
    QTest::keyClicks(codigo, "12");
    EXPECT_EQ(codigo->text(), "12");
    auto* buscar = f->findChild<QWidget*>("RoundButton_Buscador");
    ASSERT_NE(buscar, nullptr);
    QTest::mouseClick(buscar, Qt::LeftButton, {}, buscar->rect().center());
    QApplication::processEvents();
    auto* g = f->findChild<errores::TListGridErrores*>("ListGridErrores_Errores");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->countObjetos(), 3);
    // Asks for the panel's own hidden flag, which does not depend on whether its parents are on
    // screen.
    EXPECT_FALSE(f->findChild<QWidget*>("Panel_Errores")->isHidden());
    foto("DIAGNOSISMANUAL-Resultado");
}
