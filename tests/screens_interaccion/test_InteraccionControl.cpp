// The actuator-test screen and the full-screen interaction on a started control with the demo
// installation, reached through the window's loaders and engine callbacks (the function-group screens
// that lead to them on a real session are not part of this test): the classic fan test as the reply of
// its start leaves the labels, the runtime actuator step with its graph page opened and closed by the
// instruments button, and the brake control's connection question on the runtime road. Pictures go to
// build/screens/.
#include "screens/diagnosis/interaccion/Frame_Interaccion.h"
#include "screens/diagnosis/interaccion/MotorInteraccion.h"
#include "screens/diagnosis/interacciontotal/Frame_InteraccionTotal.h"

#include "communication/facade/FComunicacion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/FormularioVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

// Stands in for the interaction engine and records the calls it gets in order, so a test can
// compare the whole list: a call too many fails as surely as a missing one.
struct MotorPasos : diagnosis::IMotorInteraccion {
    QStringList llamadas;
    void realizarInteraccion(int32_t evento, const QByteArray&) override { llamadas << QString("evento %1").arg(evento); }
    // The comma operator appends the name first and then yields 1, so one expression both records
    // the call and answers it. The bytes handed to realizarInteraccion are dropped, so a check on
    // events covers just their numbers.
    int32_t validarPaso(IExtraTest_DATA_COMPtr) override { return llamadas << "validarPaso", 1; }
    int32_t cancelarPaso(IExtraTest_DATA_COMPtr) override { return llamadas << "cancelarPaso", 1; }
    // Answers false and leaves no trace in llamadas, so polling through this method cannot upset
    // the exact list comparisons.
    bool actualizarVariablesPasoConexion(TPasoPtr&) override { return false; }
    int32_t enviarValidMedidasAutomaticas() override { return llamadas << "enviarValidMedidasAutomaticas", 1; }
};

TMedidaDataComPtr medida(const QString& nombre, const QString& valor, const QString& unidad, int32_t representacion)
{
    auto m = std::make_shared<TMedidaDataCom>(nullptr);
    m->setNombre(nombre);
    m->setUnidad(std::make_shared<TUnidad>(0, unidad));
    m->setIdResolucion(1);
    m->setTratamientoResolucion(1);
    m->setValor(valor);
    m->setIdRepresentacion(representacion);
    return m;
}

// Builds a step as the runtime road would hand it over. The button and text counts come from the
// lists themselves, so they cannot drift from the captions: four captions and two texts give
// counts of 4 and 2. The code goes to the label, the step's constructor and setCodPaso alike.
TPasoPtr paso(int32_t codigo, QStringList botones, QStringList textos, std::vector<TMedidaDataComPtr> medidas)
{
    auto e = std::make_shared<TEtiquetaDesarrollo>(codigo, QString());
    e->setNumeroBotones(int32_t(botones.size()));
    e->setTextoBotones(botones);
    e->setNumeroSegInfo(int32_t(textos.size()));
    e->setTextoEtiquetas(textos);
    auto p = std::make_shared<TPaso>(e, codigo);
    p->setCodPaso(codigo);
    p->setIdRepresentacion(3);
    auto M = std::make_shared<TLista>();
    for (auto& m : medidas)
        M->setElemento(m);
    p->setMedidasPaso(M);
    // A step without collections gets an empty list here instead of being left unset.
    p->setColeccionesPaso(std::make_shared<TLista>());
    return p;
}

class InteraccionControl : public ::testing::Test {
protected:
    // The order matters: the run folder is set before the control exists, the control must start
    // before it opens, and the window is looked up after both. A failed ASSERT here keeps the test
    // body from running, but TearDown still runs.
    void SetUp() override
    {
        test::carpetaEjecucionPropia(carpeta.path());
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}), Variant::i4(1));
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)}), Variant::ui1(1));
        // A borrowed pointer: the fixture holds no ownership of the window through v, so v must
        // not be used once TearDown has released the control.
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        control->widget()->resize(1024, 768);
        control->widget()->show();
        // Registered last, so llamadas does not hold anything the start, the opening or the first
        // show may have asked of an engine.
        diagnosis::establecerMotorInteraccion(motor);
    }
    void TearDown() override
    {
        // The registration outlives the fixture's own scope, so it is withdrawn first; otherwise
        // the window's teardown or a later test could still reach this test's recorder.
        diagnosis::establecerMotorInteraccion(nullptr);
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        return test::llamarControl(control, nombre, std::move(args));
    }
    void foto(const QString& nombre)
    {
        // Pending layout and paint events run before the size is read, so the picture shows the
        // settled screen. Saving is checked with EXPECT, which lets the rest of the test go on if
        // the picture cannot be written.
        QApplication::processEvents();
        QWidget* w = control->widget()->window();
        const QString carpetaPantallas = QDir(test::binDir() + "/..").absolutePath() + "/screens/";
        QDir().mkpath(carpetaPantallas);
        QImage imagen(w->size(), QImage::Format_ARGB32_Premultiplied);
        w->render(&imagen);
        EXPECT_TRUE(imagen.save(carpetaPantallas + nombre + ".png", "PNG"));
    }
    bool habilitado(const char* boton) const { return v->componenteHabilitado(QLatin1String(boton)); }
    void click(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QApplication::processEvents();
    }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    // Members are destroyed in reverse order, so control is declared after the folder and the
    // installation: even without TearDown it would go before the files it was started on.
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    std::shared_ptr<MotorPasos> motor = std::make_shared<MotorPasos>();
};

} // namespace

TEST_F(InteraccionControl, TheRuntimeActuatorStepWithItsGraphPage)
{
    // Drives the screen through the callbacks a runtime step would use. The four captions and
    // three measurements in the step fix what is checked later: a fourth option button that is not
    // hidden and three value panels.
    auto callbacks = TCallbacksVentana::de(*v);
    TPasoPtr p = paso(65022, {"Start", "Stop", "Low", "High"}, {"Cooling fan", "Hold a button to drive the fan"},
                      {medida("Fan speed", "1450", "rpm", 4), medida("Fan duty", "60", "%", 0),
                       medida("Coolant temperature", "88", "°C", 0)});
    p->setTituloGrafica(QStringLiteral("Fan speed"));
    auto* frame = dynamic_cast<TFrame_Interaccion*>(v->frameDe(fInteraccion));
    if (!frame) {
        // Made on first use by the window: the dispatcher's layout goes to the frame once it exists.
        callbacks->mostrarFrameInteraccion_DATA_COM(p);
        frame = dynamic_cast<TFrame_Interaccion*>(v->frameDe(fInteraccion));
    }
    ASSERT_NE(frame, nullptr);
    frame->setShowBotonIV(true);
    frame->configurarTipoGrafico_DATA_COM(3, p);
    // Another screen is loaded into the information area first, so the callback that follows has
    // to bring the interaction screen up itself.
    v->cargarInformationArea(CONSULTARVALORES);
    callbacks->mostrarFrameInteraccion_DATA_COM(p);
    EXPECT_EQ(v->frame_Actual, INTERACCION);
    frame->configurarTipoGrafico_DATA_COM(3, p);
    frame->cargarFrame_DATA_COM(p);
    ASSERT_EQ(frame->panelesValores().size(), 3u);
    // The panel joins value and unit with a space: "1450" and "rpm" from the step become "1450
    // rpm".
    EXPECT_EQ(frame->panelesValores()[0]->getValor(), QStringLiteral("1450 rpm"));
    EXPECT_FALSE(frame->botonOpc(4)->isHidden());
    foto(QStringLiteral("INTERACCION-runtime"));

    // Opc3 held: event 5 at the press, nothing at the release.
    QTest::mousePress(frame->botonOpc(3), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseRelease(frame->botonOpc(3), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(motor->llamadas, QStringList{"evento 5"});

    // The instruments button opens the page: Continue, Back and the switch button locked until it closes.
    v->setComponenteHabilitado(QStringLiteral("ImageButton_Switch"), false);
    // The states before the page opens are kept, because closing must put back what was there and
    // not simply enable both buttons.
    const bool continuar = habilitado("RoundButton_Continue");
    const bool atras = habilitado("RoundButton_Back");
    QWidget* botonIV = v->componente(QStringLiteral("RoundButton_InstrumentosVirtuales"));
    ASSERT_NE(botonIV, nullptr);
    EXPECT_FALSE(botonIV->isHidden());
    click(botonIV);
    EXPECT_EQ(frame->tipoGraficaMedida(), TTipoGraficaMedida::tgmGRAFICALINEAL);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    EXPECT_FALSE(habilitado("RoundButton_Back"));
    // The same step arrives again while the page is open, as a refresh would; the graph must stay
    // on screen and keep its height.
    callbacks->mostrarFrameInteraccion_DATA_COM(p);
    EXPECT_FALSE(frame->panelGrafica()->isHidden());
    EXPECT_GE(frame->panelGrafica()->height(), 309);
    foto(QStringLiteral("INTERACCION-Grafica"));
    // Switch was disabled before the page opened and is enabled by hand here. The final check
    // still expects it disabled, which shows that closing restores the earlier state and does not
    // keep the current one.
    v->setComponenteHabilitado(QStringLiteral("ImageButton_Switch"), true);
    click(botonIV);
    EXPECT_EQ(frame->tipoGraficaMedida(), TTipoGraficaMedida::tgmNONE);
    EXPECT_TRUE(frame->panelGrafica()->isHidden());
    EXPECT_EQ(habilitado("RoundButton_Continue"), continuar);
    EXPECT_EQ(habilitado("RoundButton_Back"), atras);
    EXPECT_FALSE(habilitado("ImageButton_Switch"));
}

TEST_F(InteraccionControl, TheClassicFanTestAndTheHostText)
{
    // The labels and interactivity the fan test's reply leaves in the classic road's record.
    comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica();
    std::shared_ptr<comunicacion::TFComunicacion> propia;
    // An existing classic facade is used as it is. If there is none, propia owns a new one and
    // also serves as the mark that this test registered it, so the end of the test withdraws just
    // its own.
    if (!com) {
        propia = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
        comunicacion::establecerFComunicacionClasica(propia);
        com = propia;
    }
    // A reference into the facade's record, not a copy: what is written here is what the screen
    // finds when it loads.
    TDatos_Comunicacion& d = com->gestion().datos_Comunicacion;
    // Nine labels: two button captions, one message, then three name and value pairs. The pairs
    // become the three panels, and obtenerValores joins each as name@value with a bar between
    // them, so "Fan speed" and "1450 rpm" give "Fan speed@1450 rpm".
    d.etiquetas = QStringList{"Fan on", "Fan off", "Hold Fan on to drive the cooling fan, release it to stop",
                              "Fan speed", "1450 rpm", "Coolant temperature", "86 °C", "Selected option", "_"};
    d.checkInteractividad = 2;
    IFormularioPrincipalPtr form = formularioPrincipal();
    ASSERT_TRUE(form);
    form->cargarInteraccion();
    IFrame_Interaccion* f = form->frame_Interaccion();
    ASSERT_NE(f, nullptr);
    f->configurarTipoGrafico(3);
    v->cargarInformationArea(INTERACCION);
    // Set by hand to a different screen, so the later check for INTERACCION cannot pass on a value
    // left by the first load; the second cargarInteraccion has to write it.
    v->frame_Actual = CONSULTARVALORES;
    form->cargarInteraccion();
    f->escribirMensajeInformativo(d.etiquetas[2] + "\r\n", false, false, 3, 13, 2, 2);
    EXPECT_EQ(v->frame_Actual, INTERACCION);
    auto* frame = dynamic_cast<TFrame_Interaccion*>(f);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->panelesValores().size(), 3u);
    EXPECT_EQ(frame->botonOpc(1)->Caption(), QStringLiteral("Fan on"));
    EXPECT_EQ(frame->botonCambiarEje()->FunctionCaption(), QStringLiteral("F7"));
    foto(QStringLiteral("INTERACCION"));
    TFramesHostVentana host(*v);
    ASSERT_NE(host.frame_Interaccion(), nullptr);
    EXPECT_EQ(host.frame_Interaccion()->obtenerValores(),
              QStringLiteral("Fan speed@1450 rpm|Coolant temperature@86 °C|Selected option@_"));
    if (propia)
        comunicacion::establecerFComunicacionClasica(nullptr);
}

TEST_F(InteraccionControl, TheBrakeControlsConnectionQuestionOnTheRuntimeRoad)
{
    auto callbacks = TCallbacksVentana::de(*v);
    // Two captions and one measurement, so the full-screen frame must end up with "Continue" on
    // its first button and exactly one value panel.
    TPasoPtr p = paso(3, {"Continue", "Cancel"}, {"Brake control RT", "Apply the parking brake and press Continue"},
                      {medida("Brake pressure", "6", "bar", 0)});
    callbacks->mostrarMenuInteraccion_DATA_COM(p);
    EXPECT_EQ(v->frame_Actual, INTERACCIONTOTAL);
    auto* total = dynamic_cast<TFrame_InteraccionTotal*>(v->frameDe(fInteraccionTotal));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->tipoGrafico(), 3);
    EXPECT_EQ(total->botonOpc(1)->Caption(), QStringLiteral("Continue"));
    ASSERT_EQ(total->panelesValores().size(), 1u);
    foto(QStringLiteral("INTERACCIONTOTAL-runtime"));
    // Back on this screen reaches the engine as event 2, and the exact list shows that
    // cancelarPaso is not called along with it.
    v->RoundButton_BackClick();
    EXPECT_EQ(motor->llamadas, QStringList{"evento 2"});
    // The search covers the whole widget tree below the container, so hiding the panels would not
    // be enough. The test processes no events after the click, so a panel merely queued for
    // deletion would still be found.
    EXPECT_TRUE(total->panelContValores()->findChildren<TPanel_Interaccion*>().isEmpty());
}
