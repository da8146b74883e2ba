// The screen state and the handlers of the main window on a real form: cambiarFrame, Continue and Back
// with their guards, the enabled state of Continue and Back under technical information, the lock and
// reset of the frame shown, and the events Continue fires before its transition.
#include "common/FramesVentanaGrabadores.h"
#include "common/ServiciosInfoTecnicaGrabadores.h"
#include "common/VentanaPrueba.h"
#include "PasosGrabador.h"

#include "mainwindow/services/CreacionVentana.h"
#include "mainwindow/services/FormularioConexion.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "mainwindow/services/VentanaPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoVehiculo.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "host/com/IAXKorvex_TruckEvents.h"
#include "platform/forms/FormasVcl.h"

#include "common/TestSupport.h"
#include "host/SumideroGrabador.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

QStringList hijosDe(QWidget* w)
{
    QStringList n;
    for (QWidget* h : hijosEnOrden(w))
        n << h->objectName();
    return n;
}

} // namespace

TEST_F(VentanaTest, TheFormIsBuiltAndItsServicesInstalled)
{
    EXPECT_TRUE(hayCreadorVentana());
    EXPECT_EQ(ventanaPrincipal().get(), static_cast<IVentanaPrincipal*>(v));
    ASSERT_NE(formularioPrincipal(), nullptr);
    EXPECT_EQ(formularioPrincipal()->getFrameActual(), INICIAL);
    EXPECT_EQ(form->size(), QSize(784, 513));
    EXPECT_EQ(form->property("screen").toString(), "INICIAL");
    // Every component the screens address exists below the form under its own name.
    for (const char* n : {"Panel_Superior", "Panel_HeadLine", "Label_HeadLine", "Panel_Information", "Panel_Work",
                          "Panel_Buttons", "Label_Nombre", "Panel_BotonesSuperior", "Panel_BotonesAutomaticos",
                          "Panel_Espera", "Panel_EsperaConexion", "AdvSmoothProgressBar1", "Panel_Mensaje",
                          "RoundButton_AceptarMsj", "Panel_Mensaje2", "Panel_MensajeVIN", "Panel_MsjAtencionDataCom",
                          "Panel_Snapshot", "Panel_DeveloperMode", "Panel_MensajeMarcaVal", "ImageButton_Switch"})
        EXPECT_NE(form->findChild<QWidget*>(QLatin1String(n)), nullptr) << n;
    // Design state: the main panels hidden, the name shown, the bar at the bottom.
    EXPECT_FALSE(v->componenteVisible("Panel_Superior"));
    EXPECT_FALSE(v->componenteVisible("Panel_Work"));
    EXPECT_TRUE(v->componenteVisible("Label_Nombre"));
    EXPECT_EQ(v->componente("Panel_Buttons")->geometry(), QRect(0, 473, 784, 40));
    // Showing the head line and the work panel lays them out from the top, the work panel in the rest.
    for (const char* n : {"Panel_Superior", "Panel_Work"})
        v->setComponenteVisible(QLatin1String(n), true);
    EXPECT_EQ(v->componente("Panel_Superior")->geometry(), QRect(0, 0, 784, 56));
    EXPECT_EQ(v->componente("Panel_Work")->geometry(), QRect(0, 56, 784, 417));
    // The function captions given at the opening.
    EXPECT_EQ(v->functionCaption(TBotonVentana::RoundButton_Back), "F11");
    EXPECT_EQ(v->functionCaption(TBotonVentana::RoundButton_Continue), "F12");
    EXPECT_EQ(v->functionCaption(TBotonVentana::RoundButton_AceptarMsj), "ESC");
    form.reset();
    EXPECT_EQ(ventanaPrincipal(), nullptr);
    EXPECT_EQ(formularioPrincipal(), nullptr);
}

TEST_F(VentanaTest, CambiarFrame)
{
    FrameStub* seleccion = stub(fSeleccionSistema);
    FrameStub* otro = stub(fSockets);
    EXPECT_EQ(seleccion->objectName(), "Frame_SeleccionSistema");

    v->cambiarFrame(SELECCION, seleccion);
    EXPECT_EQ(hijosDe(v->panelWork()), QStringList{"Frame_SeleccionSistema"});
    EXPECT_EQ(v->frame_Ocultado, INICIAL);
    EXPECT_EQ(form->property("screen").toString(), "SELECCION");
    EXPECT_EQ(form->property("frameTrabajo").toString(), "Frame_SeleccionSistema");

    // The screen already current: nothing changes, even with another frame object.
    v->cambiarFrame(SELECCION, otro);
    EXPECT_EQ(hijosDe(v->panelWork()), QStringList{"Frame_SeleccionSistema"});
    EXPECT_EQ(v->frame_Ocultado, INICIAL);
    EXPECT_EQ(v->frameMostrado(), seleccion);
    EXPECT_FALSE(otro->isWindow());

    // INICIAL with no frame from any screen: the work panel empties and the screen left is the hidden one;
    // the frame that leaves stays hidden on the form, never a window of its own.
    for (TFrameActual desde : {SELECCION, CONEXIONES, DIAGNOSIS, NOTATECNICA}) {
        SCOPED_TRACE(nombrePantalla(desde).toStdString());
        if (v->frame_Actual != desde)
            v->cambiarFrame(desde, desde == SELECCION ? static_cast<TFrameBase*>(seleccion) : otro);
        v->cambiarFrame(INICIAL, nullptr);
        EXPECT_TRUE(hijosDe(v->panelWork()).isEmpty());
        EXPECT_EQ(v->frame_Ocultado, desde);
        EXPECT_EQ(v->frame_Actual, INICIAL);
        EXPECT_EQ(form->property("frameTrabajo").toString(), "");
        for (FrameStub* f : {seleccion, otro}) {
            EXPECT_FALSE(f->isWindow());
            EXPECT_EQ(f->parentWidget(), form.get());
            EXPECT_FALSE(forms::visiblePropio(f));
        }
    }
}

TEST_F(VentanaTest, ContinueAndBackGuards)
{
    auto espera = std::make_shared<comunicacion::TGestionEspera>();
    comunicacion::establecerEsperaComunicacion(espera);
    auto facade = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
    comunicacion::establecerFComunicacionClasica(facade);
    QStringList transiciones;
    QObject::connect(v, &TVentanaPrincipal::transicionIniciada, v, [&](bool siguiente) {
        transiciones << (siguiente ? "next" : "back");
        if (transiciones.size() == 1) {
            // The first transition shows a wait and the user presses Continue and Back again.
            espera->comenzarEspera(5000, 0, 0, false, "wait");
            boton(bContinue)->Click();
            boton(bBack)->Click();
            espera->terminarEspera();
        }
    });
    boton(bContinue)->Click();
    EXPECT_EQ(transiciones, QStringList{"next"});
    EXPECT_FALSE(form->processingEvent);

    // A wait shown alone also drops both.
    espera->comenzarEspera(5000, 0, 0, false, "wait");
    boton(bContinue)->Click();
    v->RoundButton_BackClick();
    espera->terminarEspera();
    EXPECT_EQ(transiciones, QStringList{"next"});

    // Back while connecting or identifying runs only on MENUSELECCION.
    struct Caso {
        TEstadoCOM estado;
        TFrameActual pantalla;
        bool corre;
    };
    const Caso casos[] = {{ecCONEXION, SELECCION, false}, {ecIDENTIFICACION, DIAGNOSIS, false},
                          {ecCONEXION, MENUSELECCION, true}, {ecIDENTIFICACION, MENUSELECCION, true},
                          {TEstadoCOM(0), SELECCION, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(nombrePantalla(c.pantalla).toStdString() + " " + std::to_string(c.estado));
        facade->setEstadoCOM(c.estado, 0, "", "");
        v->frame_Actual = c.pantalla;
        transiciones.clear();
        transiciones << "-";
        v->RoundButton_BackClick();
        EXPECT_EQ(transiciones.size() == 2, c.corre);
        EXPECT_FALSE(form->processingEvent);
    }
    // A transition that raises leaves Continue and Back usable.
    v->frame_Actual = SELECCION;
    facade->setEstadoCOM(TEstadoCOM(0), 0, "", "");
    QObject::disconnect(v, &TVentanaPrincipal::transicionIniciada, nullptr, nullptr);
    QObject::connect(v, &TVentanaPrincipal::transicionIniciada, v, [](bool) { throw std::runtime_error("fails"); });
    EXPECT_THROW(v->RoundButton_ContinueClick(), std::runtime_error);
    EXPECT_FALSE(form->processingEvent);
    comunicacion::establecerFComunicacionClasica(nullptr);
    comunicacion::establecerEsperaComunicacion(nullptr);
}

TEST_F(VentanaTest, AcceptCancelUnderTechnicalInformation)
{
    boton(bContinue)->setEnabled(true);
    boton(bBack)->setEnabled(true);
    form->mostrarInfoTecnicaMientrasDiagnosis = 2;
    formularioPrincipal()->habilitarAceptar_Cancelar(false, true);
    EXPECT_TRUE(forms::habilitadoPropio(boton(bContinue)));
    EXPECT_TRUE(forms::habilitadoPropio(boton(bBack)));
    EXPECT_FALSE(v->estadobotonEnabled[4]);
    EXPECT_TRUE(v->estadobotonEnabled[1]);
    // The diagnosis is shown again: the stored states are applied and the cover is given up.
    v->restaurarBotonesDiagnosis();
    EXPECT_FALSE(forms::habilitadoPropio(boton(bContinue)));
    EXPECT_TRUE(forms::habilitadoPropio(boton(bBack)));
    EXPECT_EQ(form->mostrarInfoTecnicaMientrasDiagnosis, 0);
    // Without a cover the restore changes nothing; the call sets the buttons directly.
    boton(bContinue)->setEnabled(true);
    v->estadobotonEnabled[4] = false;
    v->restaurarBotonesDiagnosis();
    EXPECT_TRUE(forms::habilitadoPropio(boton(bContinue)));
    formularioPrincipal()->habilitarAceptar_Cancelar(false, true);
    EXPECT_FALSE(forms::habilitadoPropio(boton(bContinue)));
    EXPECT_TRUE(forms::habilitadoPropio(boton(bBack)));
}

TEST_F(VentanaTest, TheConnectionFaceIsInstalledOnTheForm)
{
    const IFormularioConexionPtr c = formularioConexion();
    ASSERT_NE(c, nullptr);
    c->setCodigoPasoActual(17);
    c->setConfiguracionSnapshot(3);
    EXPECT_EQ(ventanaPrincipal()->getCodigoPasoActual(), 17);
    EXPECT_EQ(ventanaPrincipal()->getConfiguracionSnapshot(), 3);
    // No action-type or fault frame yet: their callbacks are null.
    EXPECT_EQ(c->accionesTipoAccion(), nullptr);
    EXPECT_EQ(c->diagnosisFrame(), nullptr);
    form.reset();
    EXPECT_EQ(formularioConexion(), nullptr);
}

TEST_F(VentanaTest, LockAndResetOfTheFrameShown)
{
    // Nothing shown: nothing happens.
    v->bloquear(true);
    FrameStub* diagnosis = stub(fDiagnosis);
    FrameStub* accion = stub(fAccion);
    FrameStub* tipo = stub(fTipoAccion);
    v->cambiarFrame(DIAGNOSIS, diagnosis);
    v->bloquear(true);
    v->bloquear(false);
    EXPECT_EQ(diagnosis->bloqueos, "BD");
    // The action frame is not locked: Continue and Back are enabled instead.
    v->cambiarFrame(ACCION, accion);
    boton(bContinue)->setEnabled(false);
    v->bloquear(true);
    EXPECT_EQ(accion->bloqueos, "");
    EXPECT_TRUE(forms::habilitadoPropio(boton(bContinue)));
    // Other frames are not touched.
    v->cambiarFrame(TIPOACCION, tipo);
    v->bloquear(true);
    EXPECT_EQ(tipo->bloqueos, "");
    // The reset goes by the screen; a failing reset is dropped.
    v->frame_Actual = DIAGNOSIS;
    diagnosis->fallar = true;
    EXPECT_NO_THROW(v->resetearFrameMostrado(true));
    EXPECT_EQ(diagnosis->reseteos, 1);
    v->frame_Actual = SELECCION;
    v->resetearFrameMostrado(false);
    EXPECT_EQ(diagnosis->reseteos, 1);
}

TEST_F(VentanaTest, ContinueOnSelectionFiresTheTrailerThenTheSystemEvent)
{
    auto sumidero = std::make_shared<SumideroGrabadorHost>();
    form->FEvents = std::make_shared<TEventosDespacho>(sumidero);
    TempFolder carpeta;
    TConfiguracion hub(carpeta.path());
    TConfiguracion::setInstancia(&hub);
    establecerAdaptadorActiveXHost(std::make_shared<TAdaptadorActiveX>());
    establecerGestionSeleccion(std::make_shared<TGestionSeleccion>(10));
    auto sistema = std::make_shared<TSistema>(7, "EBS");
    auto den = std::make_shared<TDenominacionComercial>(41, "TRL-EBS");
    den->setNombre("Trailer EBS");
    den->setSistema(sistema);
    gestionSeleccion()->seleccionarTipoVehiculo(std::make_shared<TTipoVehiculo>(2, "Trailers"));
    gestionSeleccion()->seleccionarDenComercial(den, -1, false);
    // The transition after the events is only recorded: this hub has no template for the bar.
    PasosGrabador pasos;
    TFlujoPantallas::de(*v).setPasos(&pasos);

    struct Caso {
        const char* nombre;
        bool nafta;
        TFrameActual pantalla;
        int32_t listar;
        QStringList eventos;
    };
    const QString trailer = "226 onVehicleNaftaSelected(VT_BSTR \"Trailers\", VT_BSTR \"\", VT_BSTR \"TRL-EBS\", VT_BSTR \"\")";
    const QString sistemaSel = "209 OnSystemSelected(VT_I4 41, VT_BSTR \"Trailer EBS\", VT_BSTR \"\")";
    const Caso casos[] = {
        {"North-American trailer on SELECCION", true, SELECCION, 0, {trailer, sistemaSel}},
        {"on SYSTEMOVERVIEW", true, SYSTEMOVERVIEW, 0, {trailer, sistemaSel}},
        {"a system that lists trade names", true, SELECCION, 1, {trailer}},
        {"another market", false, SELECCION, 0, {sistemaSel}},
        {"MODELOSSAE: no trailer event", true, MODELOSSAE, 0, {sistemaSel}},
        {"another screen", true, INFOCOMPONENTE, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        sumidero->eventos.clear();
        sistema->setTipoSistemaAListar(c.listar);
        form->nafta = c.nafta;
        v->frame_Actual = c.pantalla;
        v->RoundButton_ContinueClick();
        EXPECT_EQ(sumidero->eventos.join("\n").toStdString(), c.eventos.join("\n").toStdString());
    }
    TFlujoPantallas::de(*v).setPasos(nullptr);
    establecerGestionSeleccion(nullptr);
    establecerAdaptadorActiveXHost(nullptr);
    TConfiguracion::setInstancia(nullptr);
}

TEST_F(VentanaTest, TheBarReadsTheScreensOfItsFields)
{
    // Without the frames every rule reads false.
    v->configurarBotonera(CONSULTARVALORES);
    EXPECT_FALSE(forms::visiblePropio(boton(bStore)));
    EXPECT_FALSE(forms::visiblePropio(boton(bInstrumentosVirtuales)));
    EXPECT_EQ(v->estaCheckeadoServicio(3), "NO");
    EXPECT_EQ(v->obtenerComentarios(3), "");

    auto* tipo = new FrameTipoAccionGrabador(form.get());
    v->establecerFrame(fTipoAccion, tipo);
    auto* consultar = new FrameBotonIVGrabador("TFrame_ConsultarValores", form.get());
    v->establecerFrame(fConsultarValores, consultar);
    auto* medidas = new FrameMedidasDinamicasGrabador(form.get());
    v->establecerFrame(fMedidasDinamicas, medidas);
    auto* servicio = new FrameServiceGrabador(form.get());
    v->establecerFrame(fService, servicio);
    tipo->store = true;
    consultar->iv = true;
    v->configurarBotonera(CONSULTARVALORES);
    EXPECT_TRUE(forms::visiblePropio(boton(bStore)));
    EXPECT_TRUE(forms::visiblePropio(boton(bInstrumentosVirtuales)));
    EXPECT_EQ(tipo->llamadas.mid(0, 2), QStringList({"mostrarStore", "mostrarTimeProfile"}));
    // Automatic paging: InstrumentosVirtuales is the right anchor at the right edge.
    medidas->automatico = true;
    v->configurarBotonera(CONSULTARVALORES);
    EXPECT_EQ(boton(bInstrumentosVirtuales)->x(), 784 - 75 - 5);
    EXPECT_LT(boton(bStore)->x(), boton(bInstrumentosVirtuales)->x());
    // The report values of the action are collected before a reset that asks for them.
    tipo->llamadas.clear();
    v->resetearFrameMostrado(true);
    EXPECT_EQ(tipo->llamadas, QStringList{"obtenerValoresDiagnosisInforme"});
    servicio->marcado = 3;
    EXPECT_EQ(v->estaCheckeadoServicio(3), "YES");
    EXPECT_EQ(v->obtenerComentarios(3), "checked");
    // The host's and the communication side's faces answer null for frames that do not exist.
    EXPECT_EQ(v->framesHost().frame_Diagnosis(), nullptr);
    EXPECT_EQ(formularioPrincipal()->frame_Diagnosis(), nullptr);
    EXPECT_EQ(v->frame(TFramePantalla::frame_Service), servicio);
    EXPECT_EQ(v->frame(TFramePantalla::frame_Diagnosis), nullptr);
}

TEST_F(VentanaTest, ContinueOnTheLastVehiclesTakesTheGridRowUnlessFlagged)
{
    auto* ultimos = new FrameUltimosVehiculosGrabador(form.get());
    v->establecerFrame(fUltimosVehiculos, ultimos);
    // The frame's own Continue follows; the steps after it are only recorded (no settings hub here).
    PasosGrabador pasos;
    TFlujoPantallas::de(*v).setPasos(&pasos);
    form->nafta = true;
    v->frame_Actual = ULTIMOSVEHICULOS;
    v->RoundButton_ContinueClick();
    EXPECT_EQ(ultimos->llamadas, QStringList{"AdvListGrid_UltimosVehiculosClick"});
    ultimos->llamadas.clear();
    ultimos->volvoMack = true;
    v->RoundButton_ContinueClick();
    EXPECT_TRUE(ultimos->llamadas.isEmpty());
    EXPECT_EQ(pasos.pasos, (QStringList{"Keys", "Keys"}));
    TFlujoPantallas::de(*v).setPasos(nullptr);
}

TEST(InformacionTecnica, ExistenceChecksAnswerNoneUntilTheServiceIsInstalled)
{
    const auto existen = [](IExistenciaInformacionTecnica& e) { return e.existenEsquemasElectricos(12, 10101, 3); };
    EXPECT_FALSE(existeInformacionTecnica(existen));
    auto g = std::make_shared<ExistenciaInformacionTecnicaGrabador>();
    g->existen << "existenEsquemasElectricos";
    establecerExistenciaInformacionTecnica(g);
    EXPECT_TRUE(existeInformacionTecnica(existen));
    EXPECT_FALSE(existeInformacionTecnica([](IExistenciaInformacionTecnica& e) { return e.existeSintomatologiaModelo(7); }));
    EXPECT_EQ(g->llamadas, (QStringList{"existenEsquemasElectricos(12, 10101, 3)", "existeSintomatologiaModelo(7)"}));
    establecerExistenciaInformacionTecnica(nullptr);
}
