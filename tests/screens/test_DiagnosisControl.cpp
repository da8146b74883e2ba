// The fault-code screen on a started control, opened on the demo truck: the window's engine callback
// shows the brake control's runtime faults as DIAGNOSIS (a fault with three codes as a parent row), real
// clicks close and open the parent, the host's select picks a row as a click does, and the Store run
// hands the fault list to the host's sink. Pictures of each state go to build/screens/.
#include "screens/diagnosis/diagnosis/Frame_Diagnosis.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/types/Sistema.h"
#include "host/events/BotonStore.h"
#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/FormularioVentana.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "common/ControlHost.h"
#include "common/ImpresionQt.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "screens_diagnosis/ErroresPrueba.h"
#include "host/SumideroGrabador.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

class DiagnosisControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::carpetaEjecucionPropia(carpeta.path());
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(control->eventSinkChanged(sumidero), S_OK);
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
    }
    void TearDown() override
    {
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        return test::llamarControl(control, nombre, std::move(args));
    }
    void foto(const QString& nombre) { test::guardarPantalla(control->widget()->window(), nombre); }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    std::shared_ptr<test::SumideroGrabadorHost> sumidero = std::make_shared<test::SumideroGrabadorHost>();
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
};

} // namespace

TEST_F(DiagnosisControl, TheBrakeControlsFaultsOnTheScreenClickedSelectedAndStored)
{
    ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)}), Variant::ui1(1));
    QWidget* ventana = control->widget()->window();
    ventana->resize(1024, 740);
    ventana->show();
    // The brake control on the runtime road, its fault reading with presence, occurrence and erase.
    auto freno = std::make_shared<TSistema>(3101, QStringLiteral("Brake control"));
    freno->setConexionVieja(false);
    gestionSeleccion()->seleccionarSistema(freno, false);
    auto lectura = std::make_shared<TAccion>(31, QStringLiteral("Read fault memory"));
    lectura->setCodigo(3);
    lectura->setIdTratamiento(4);
    lectura->settingDiagnosis(true, true, true);
    fComunicacion()->setAccion(lectura);

    auto modulador = test::errorDataCom(1, "520", "4", "Modulator", 1, 3, QString());
    auto codigos = std::make_shared<TLista>();
    codigos->setElemento(test::errorDataCom(2, "1", "2", "Wheel speed sensor front left", 1, 0, "Signal erratic"));
    codigos->setElemento(test::errorDataCom(3, "2", "3", "Wheel speed sensor front right", 1, 0, "Voltage above normal"));
    codigos->setElemento(test::errorDataCom(4, "3", "5", "Pressure control valve", 0, 0, "Current below normal"));
    modulador->setListaErroresMultiples(codigos);
    auto tension = test::errorDataCom(5, "168", "1", "Supply voltage <min> & plug \"X1\"", 0, 7,
                                      QString("too low for the modulator's valves to switch reliably ").repeated(4).trimmed());
    auto paso = std::make_shared<TPaso>(nullptr, 1);
    auto lista = std::make_shared<TLista>();
    lista->setElemento(modulador);
    lista->setElemento(tension);
    paso->setErroresPaso(lista);

    // The engine's callback: the window shows the fault screen.
    TCallbacksVentana::de(*v)->cargarDiagnosisDATA_COM(paso);
    EXPECT_EQ(v->getFrameActual(), DIAGNOSIS);
    auto* frame = v->frameComo<TFrame_Diagnosis>(fDiagnosis);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->grid()->countObjetos(), 5);
    EXPECT_FALSE(frame->grid()->isHidden());
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_Continue")); // the parent is selected
    EXPECT_TRUE(v->componenteVisible("RoundButton_Store"));
    // The two buttons of the table tell themselves apart by their control texts.
    EXPECT_EQ(frame->botonLeer()->Caption(), "Read again");
    EXPECT_EQ(frame->botonBorrar()->Caption(), "Erase");
    EXPECT_EQ(frame->botonLeer()->toolTip(), "<p>Read the fault memory of the control unit again</p>");
    EXPECT_EQ(frame->botonBorrar()->toolTip(), "<p>Erase the fault memory of the control unit</p>");
    EXPECT_EQ(frame->headerErrores()->Caption(), "Faults read: 2");
    foto("DIAGNOSIS");

    // A real click on the selected parent closes it, a second opens it again.
    errores::TListGridErrores* g = frame->grid();
    const QPoint p = g->CellRect(1, 1).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
    EXPECT_EQ(g->countObjetos(), 2);
    foto("DIAGNOSIS-Cerrado");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
    EXPECT_EQ(g->countObjetos(), 5);
    foto("DIAGNOSIS-Abierto");

    // The host's select picks the last row as a click does: Continue on.
    EXPECT_EQ(llamada("select", {Variant::i4(1), Variant::i4(4)}), Variant::i4(1));
    EXPECT_EQ(frame->idError(), 5);
    EXPECT_EQ(g->ItemIndex(), 5);
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_Continue"));
    EXPECT_EQ(llamada("select", {Variant::i4(1), Variant::i4(5)}), Variant::i4(-4));
    foto("DIAGNOSIS-Select");

    // Store: the fault list to the host, whole.
    const QString varios = TConfiguracion::instancia()->obtenerMensaje("Mensaje_VariosCodError");
    const QString esperado =
        "1@" + modulador->getCodigoError() + "@" + varios + " " + modulador->getCodigoErrorSIMPLE() + "@1@3" +
        "|@" + codigos->getElemento<TErrorDiagnosis_DataCom>(0)->getCodigoError() +
        "@Wheel speed sensor front left\r\n Signal erratic@@" + "|@" +
        codigos->getElemento<TErrorDiagnosis_DataCom>(1)->getCodigoError() +
        "@Wheel speed sensor front right\r\n Voltage above normal@@" + "|@" +
        codigos->getElemento<TErrorDiagnosis_DataCom>(2)->getCodigoError() +
        "@Pressure control valve\r\n Current below normal@@" + "|5@" + tension->getCodigoError() +
        "@Supply voltage &lt;min&gt; &amp; plug &quot;X1&quot;\r\n " +
        QString(tension->getTextoFMI()).replace("'", "&apos;") + "@0@7";
    EXPECT_EQ(frame->obtenerValores(), esperado);
    // The Store run of the window's bar on the started control: its screen rule, the frame's text and
    // the host's sink.
    sumidero->eventos.clear();
    TFramesHostVentana frames(*v);
    TEntornoStore entorno;
    entorno.ventana = v;
    entorno.frames = &frames;
    entorno.FEvents = formularioPrincipal()->getFEvents();
    entorno.obtenerMensaje = [](const QString& k) { return TConfiguracion::instancia()->obtenerMensaje(k); };
    ASSERT_TRUE(entorno.FEvents);
    TBotonStore::RoundButton_StoreClick(entorno);
    EXPECT_EQ(sumidero->eventos.filter("OnErrorsMemorySaved"),
              QStringList{"211 OnErrorsMemorySaved(VT_BSTR \"" + esperado + "\")"});
}
