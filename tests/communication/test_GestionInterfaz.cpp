// The user-interface dispatch of the classic road against the recording main form, frames, host
// adapter and error handler: each routine's whole sequence of calls, the flags it honours and what it
// reaches beyond the form (settings, the connection library's Bluetooth stack, the selection manager).

#include "communication/interface/GestionInterfaz.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/settings/GestionCFG.h"
#include "platform/maker/vci_connection/FakeConexionVCI.h"

#include "InterfazPrueba.h"

#include <functional>

using namespace korvex;
using namespace korvex::test;

namespace {

const QString kTexto = "texto";
// The entry a frame records for an informative message, to be prefixed with the frame's name. The
// same six trailing arguments are expected from each frame that uses it, and the text inside must
// stay equal to kTexto.
const QString kInfo = "escribirMensajeInformativo(texto,false,false,3,13,2,2)";

struct CasoInterfaz {
    const char* nombre;
    // Receives the dispatcher as const, so the generic lambdas in the table deduce a const
    // reference and can call only const routines. Some lambdas also check the returned value,
    // which the list of calls cannot show.
    std::function<void(const TGestionInterfaz&)> llamar;
    QStringList esperado;
};

} // namespace

TEST(GestionInterfaz, CadaRutinaLlegaAlFormularioYSusPantallas)
{
    // The order within a row matters: the chart type is configured before the screen is loaded,
    // and the message is written after it. On the diagnosis screen checkVAL is set even earlier.
    // The preguntar routines repeat the type 2 sequence and then enable the accept and cancel
    // buttons as asked. Rows with an empty list, such as mostrarTextoEspera with 2, require that
    // the form is left alone.
    const std::vector<CasoInterfaz> casos = {
        {"cargarConsultarValores1", [](auto& g) { g.cargarConsultarValores1(); },
         {"frame_ConsultarValores.configurarTipoGrafico(1)", "cargarConsultarValores()"}},
        {"cargarConsultarValores2", [](auto& g) { g.cargarConsultarValores2(kTexto); },
         {"frame_ConsultarValores.configurarTipoGrafico(2)", "cargarConsultarValores()", "frame_ConsultarValores." + kInfo}},
        {"cargarConsultarValores3", [](auto& g) { g.cargarConsultarValores3(kTexto); },
         {"frame_ConsultarValores.configurarTipoGrafico(3)", "cargarConsultarValores()", "frame_ConsultarValores." + kInfo}},
        {"cargarConsultarValores4", [](auto& g) { g.cargarConsultarValores4(kTexto); },
         {"frame_ConsultarValores.configurarTipoGrafico(4)", "cargarConsultarValores()",
          "frame_ConsultarValores.escribirMensajeProcesando(texto)"}},
        {"cargarConsultarValores5", [](auto& g) { g.cargarConsultarValores5(); },
         {"frame_ConsultarValores.configurarTipoGrafico(5)", "cargarConsultarValores()"}},
        {"cargarConsultarValores7", [](auto& g) { g.cargarConsultarValores7(); },
         {"frame_ConsultarValores.configurarTipoGrafico(7)", "cargarConsultarValores()"}},
        {"cargarMedirValores1", [](auto& g) { g.cargarMedirValores1(); },
         {"frame_MedirValores.configurarTipoGrafico(1)", "cargarMedirValores()"}},
        {"cargarMedirValores2", [](auto& g) { g.cargarMedirValores2(kTexto); },
         {"frame_MedirValores.configurarTipoGrafico(2)", "cargarMedirValores()", "frame_MedirValores." + kInfo}},
        {"cargarMedirValores3", [](auto& g) { g.cargarMedirValores3(kTexto); },
         {"frame_MedirValores.configurarTipoGrafico(3)", "cargarMedirValores()", "frame_MedirValores." + kInfo}},
        {"cargarInteraccion1", [](auto& g) { g.cargarInteraccion1(); },
         {"frame_Interaccion.configurarTipoGrafico(1)", "cargarInteraccion()"}},
        {"cargarInteraccion2", [](auto& g) { g.cargarInteraccion2(kTexto); },
         {"frame_Interaccion.configurarTipoGrafico(2)", "cargarInteraccion()", "frame_Interaccion." + kInfo}},
        {"cargarInteraccion3", [](auto& g) { g.cargarInteraccion3(kTexto); },
         {"frame_Interaccion.configurarTipoGrafico(3)", "cargarInteraccion()", "frame_Interaccion." + kInfo}},
        {"cargarInteraccionTotal1", [](auto& g) { g.cargarInteraccionTotal1(); },
         {"frame_InteraccionTotal.configurarTipoGrafico(1)", "cargarInteraccionTotal()"}},
        {"cargarInteraccionTotal3", [](auto& g) { g.cargarInteraccionTotal3(kTexto); },
         {"frame_InteraccionTotal.configurarTipoGrafico(3)", "cargarInteraccionTotal()", "frame_InteraccionTotal." + kInfo}},
        {"cargarDiagnosis1", [](auto& g) { g.cargarDiagnosis1(); },
         {"frame_Diagnosis.set_checkVAL(false)", "frame_Diagnosis.configurarTipoGrafico(1)", "cargarDiagnosis()"}},
        {"cargarDiagnosis2", [](auto& g) { g.cargarDiagnosis2(kTexto, true); },
         {"frame_Diagnosis.set_checkVAL(true)", "frame_Diagnosis.configurarTipoGrafico(2)", "cargarDiagnosis()",
          "frame_Diagnosis." + kInfo, "RoundButton_Back.SetFocus()"}},
        {"cargarDiagnosis3", [](auto& g) { g.cargarDiagnosis3(kTexto, false); },
         {"frame_Diagnosis.set_checkVAL(false)", "frame_Diagnosis.configurarTipoGrafico(3)", "cargarDiagnosis()",
          "frame_Diagnosis." + kInfo}},
        {"cargarDiagnosis4", [](auto& g) { g.cargarDiagnosis4(); },
         {"frame_Diagnosis.set_checkVAL(false)", "frame_Diagnosis.configurarTipoGrafico(4)", "cargarDiagnosis()"}},
        {"cargarDiagnosis5", [](auto& g) { g.cargarDiagnosis5(kTexto); },
         {"frame_Diagnosis.set_checkVAL(true)", "frame_Diagnosis.configurarTipoGrafico(5)", "cargarDiagnosis()",
          "frame_Diagnosis." + kInfo, "RoundButton_Continue.SetFocus()"}},
        {"preguntarDiagnosis", [](auto& g) { g.preguntarDiagnosis(kTexto, true, false); },
         {"frame_Diagnosis.set_checkVAL(true)", "frame_Diagnosis.configurarTipoGrafico(2)", "cargarDiagnosis()",
          "frame_Diagnosis." + kInfo, "RoundButton_Back.SetFocus()", "habilitarAceptar_Cancelar(true,false)"}},
        {"preguntarConsultarValores", [](auto& g) { g.preguntarConsultarValores(kTexto, false, true); },
         {"frame_ConsultarValores.configurarTipoGrafico(2)", "cargarConsultarValores()", "frame_ConsultarValores." + kInfo,
          "habilitarAceptar_Cancelar(false,true)"}},
        {"preguntarMedirValores", [](auto& g) { g.preguntarMedirValores(kTexto, true, true); },
         {"frame_MedirValores.configurarTipoGrafico(2)", "cargarMedirValores()", "frame_MedirValores." + kInfo,
          "habilitarAceptar_Cancelar(true,true)"}},
        {"preguntarInteraccion", [](auto& g) { g.preguntarInteraccion(kTexto, false, false); },
         {"frame_Interaccion.configurarTipoGrafico(2)", "cargarInteraccion()", "frame_Interaccion." + kInfo,
          "habilitarAceptar_Cancelar(false,false)"}},
        {"bloquearDiagnosis", [](auto& g) { g.bloquearDiagnosis(true); }, {"frame_Diagnosis.bloquear(true)"}},
        {"bloquearConsultarValores", [](auto& g) { g.bloquearConsultarValores(false); },
         {"frame_ConsultarValores.bloquear(false)"}},
        {"bloquearMedirValores", [](auto& g) { g.bloquearMedirValores(true); }, {"frame_MedirValores.bloquear(true)"}},
        {"bloquearInteraccion", [](auto& g) { g.bloquearInteraccion(true); }, {"frame_Interaccion.bloquear(true)"}},
        {"bloquearFormulario", [](auto& g) { g.bloquearFormulario(true); }, {"bloquear(true)"}},
        {"cerrarComunicacion", [](auto& g) { g.cerrarComunicacion(); },
         {"cerrarFrameMostradoComunicacion(true)", "resetearDesconexion()"}},
        {"finalizarAccion", [](auto& g) { g.finalizarAccion(); },
         {"cerrarFrameMostradoComunicacion(true)", "reseteoFinalAccion()"}},
        {"resetearErrorComunicacion", [](auto& g) { g.resetearErrorComunicacion(); },
         {"cerrarFrameMostradoComunicacion(true)", "reseteoErrorComunicacion(1)"}},
        {"resetearFrameMostrado", [](auto& g) { g.resetearFrameMostrado(); }, {"resetearFrameMostrado(true)"}},
        {"mostrarTextoEspera 1", [](auto& g) { g.mostrarTextoEspera(1, kTexto); }, {"mostrarEspera(texto,true)"}},
        {"mostrarTextoEspera 2", [](auto& g) { g.mostrarTextoEspera(2, kTexto); }, {}},
        {"cerrarEspera", [](auto& g) { g.cerrarEspera(); }, {"cerrarEspera()"}},
        {"cerrarEsperas", [](auto& g) { g.cerrarEsperas(); }, {"cerrarEspera()", "cerrarEsperaConexion()"}},
        {"mostrarProgresoConexion", [](auto& g) { g.mostrarProgresoConexion(3, kTexto, false); },
         {"mostrarMensajeEspera(3,texto)", "actualizarBarraProgresoConexion(3)"}},
        {"escribirMensajeInformacion", [](auto& g) { g.escribirMensajeInformacion(kTexto, true); },
         {"mensajeInformacion(texto,true)"}},
        {"mostrarMensajeError", [](auto& g) { g.mostrarMensajeError("t", kTexto, false); },
         {"mostrarMensajeError(t,texto,false)"}},
        {"cargarPantallaMenuSeleccion", [](auto& g) { g.cargarPantallaMenuSeleccion(); }, {"cargarMenuSeleccion()"}},
        {"cargarMedidasDinamicas", [](auto& g) { g.cargarMedidasDinamicas(std::make_shared<TLista>()); },
         {"cargarMedidasDinamicas(lista(0))"}},
        {"mostrarMenuVariantesContenido", [](auto& g) { EXPECT_TRUE(g.mostrarMenuVariantesContenido(nullptr)); },
         {"mostrarMenuVariantes(nil,false)"}},
        {"mostrarMenuVariantesFirmware", [](auto& g) { g.mostrarMenuVariantesFirmware(std::make_shared<TLista>()); },
         {"mostrarMenuVariantes(lista(0),true)"}},
        {"finalizarSistemasPresentes 4", [](auto& g) { EXPECT_TRUE(g.finalizarSistemasPresentes(4)); },
         {"cargarModelosSAE()"}},
        {"finalizarSistemasPresentes 7", [](auto& g) { EXPECT_TRUE(g.finalizarSistemasPresentes(7)); }, {}},
    };
    for (const CasoInterfaz& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The recorder is not passed to the routine, which reaches it through shared state, so it
        // has to exist before the call. Creating it inside the loop gives each case default flags
        // and an empty list.
        InterfazGrabadora ui;
        c.llamar(gestionInterfaz());
        EXPECT_EQ(ui.llamadas(), c.esperado);
    }
}

// No recorder is created here, so there is neither a form nor an adapter. Routines without a
// result must simply return, yes-or-no questions must answer false, and the form lookup must give
// null.
TEST(GestionInterfaz, SinFormularioNadaFalla)
{
    const TGestionInterfaz& g = gestionInterfaz();
    g.cargarDiagnosis2("x", true);
    g.cerrarComunicacion();
    // With an adapter present, code 44 would also set its flag, so this call covers the absence of
    // both the form and the adapter.
    g.mostrarErrorComunicacion("t", "x", 44, false);
    g.mostrarSystemScan({}, {});
    EXPECT_FALSE(g.pantallaSinEspera());
    EXPECT_FALSE(g.preguntarAyudaJ1850());
    EXPECT_FALSE(g.mostrarMensajePregunta("t", "x", "a", "c"));
    EXPECT_FALSE(g.exportarInforme(nullptr, true));
    EXPECT_EQ(g.obtenerFormulario("AXKorvex_Truck"), nullptr);
}

TEST(GestionInterfaz, ResetearTrasErrorSegunElCodigo)
{
    // The same two calls that cerrarComunicacion makes: the shown frame is closed first, and then
    // the disconnection reset runs.
    const QStringList cerrar = {"cerrarFrameMostradoComunicacion(true)", "resetearDesconexion()"};
    // Codes 2 and 11 close the frame once on their own and then run the common closing, so that
    // call appears twice. Code 1 resets without closing. Code 44 does nothing here, but the error
    // handler passes 7 for that error, which does take the closing path.
    const std::vector<std::pair<int32_t, QStringList>> casos = {
        {1, {"reseteoErrorComunicacion(1)"}},
        {2, QStringList{"cerrarFrameMostradoComunicacion(true)"} + cerrar},
        {11, QStringList{"cerrarFrameMostradoComunicacion(true)"} + cerrar},
        {6, cerrar}, {7, cerrar}, {16, cerrar}, {47, cerrar},
        {25, {}}, {0, {}}, {5, {}}, {44, {}},
    };
    for (const auto& [codigo, esperado] : casos) {
        SCOPED_TRACE(codigo);
        InterfazGrabadora ui;
        gestionInterfaz().resetearTrasError(codigo);
        EXPECT_EQ(ui.llamadas(), esperado);
    }
}

TEST(GestionInterfaz, PantallasYBanderasDelFormulario)
{
    // One recorder serves all the steps below, so flags set on the form stay set until changed.
    // Each olvidar() starts a fresh list, and the expected lists hold only the calls made since
    // then.
    InterfazGrabadora ui;
    const TGestionInterfaz& g = gestionInterfaz();
    FormularioPrincipalGrabador& f = *ui.formulario;

    // Called once with the flag down and once with it up. The single expected entry proves that
    // the first call did nothing.
    g.resetearSiInfoTecnica();
    f.cerrarInfoTecnica = true;
    g.resetearSiInfoTecnica();
    EXPECT_EQ(ui.llamadas(), QStringList{"resetearDesconexion()"});

    ui.olvidar();
    // The step back is taken only from the action type screen; from the diagnosis screen the same
    // call must leave the form untouched.
    f.frameActual = DIAGNOSIS;
    g.volverDeTipoAccion();
    f.frameActual = TIPOACCION;
    g.volverDeTipoAccion();
    EXPECT_EQ(ui.llamadas(), QStringList{"anteriorFrame()"});

    // Walks the enum by its numeric values, which relies on them running without gaps between
    // these two names. A screen added after BASICLIVEDATA would not be covered until the bound is
    // moved.
    for (int p = INICIAL; p <= BASICLIVEDATA; ++p) {
        f.frameActual = static_cast<TFrameActual>(p);
        // Exactly two screens in the range, 20 and 42, answer true. The value is printed on
        // failure to show which screen changed.
        EXPECT_EQ(g.pantallaSinEspera(), p == 20 || p == 42) << p;
    }

    ui.olvidar();
    f.frameActual = DIAGNOSIS;
    g.bloquearBotonesInteraccion(true);
    EXPECT_TRUE(ui.llamadas().isEmpty()) << "only on the interaction screen";
    f.frameActual = INTERACCION;
    // The argument says whether to block, so it is inverted on its way to the buttons: false must
    // give Enabled(true) on all five.
    g.bloquearBotonesInteraccion(false);
    EXPECT_EQ(ui.llamadas(), (QStringList{"frame_Interaccion.RoundButton_Opc1.Enabled(true)",
                                          "frame_Interaccion.RoundButton_Opc2.Enabled(true)",
                                          "frame_Interaccion.RoundButton_Opc3.Enabled(true)",
                                          "frame_Interaccion.RoundButton_Opc4.Enabled(true)",
                                          "frame_Interaccion.RoundButton_CambiarEje.Enabled(true)"}));

    ui.olvidar();
    // With the wait panel already up, only its text is replaced. Without it, as in the table of
    // the first test, the same call opens the panel through mostrarEspera.
    f.panelEspera = true;
    g.mostrarTextoEspera(1, "otro");
    EXPECT_EQ(ui.llamadas(), QStringList{"actualizarMensajeEspera(otro)"});

    // The connection progress: the bar alone while its panel is up and no text is asked for.
    ui.olvidar();
    f.panelEsperaConexion = true;
    g.mostrarProgresoConexion(4, "sin cambio", false);
    // The last argument forces the text to be written although the panel is up. The 3 in the
    // expected mostrarMensajeEspera is fixed and is not the progress step: the step here is 5 and
    // reaches only the bar.
    g.mostrarProgresoConexion(5, "nuevo", true);
    EXPECT_EQ(ui.llamadas(), (QStringList{"actualizarBarraProgresoConexion(4)", "mostrarMensajeEspera(3,nuevo)",
                                          "actualizarBarraProgresoConexion(5)"}));

    f.infoTecnica = true;
    f.versionFW = "7.12";
    EXPECT_TRUE(g.visualizandoInfoTecnica());
    EXPECT_EQ(g.obtenerVersionFWPlantilla(), "7.12");
    // The name must match exactly: the lookups below show that a change of case or a leading T
    // finds nothing.
    EXPECT_EQ(g.obtenerFormulario("AXKorvex_Truck"), ui.formulario);
    EXPECT_EQ(g.obtenerFormulario("axkorvex_truck"), nullptr);
    EXPECT_EQ(g.obtenerFormulario("TAXKorvex_Truck"), nullptr);
}

TEST(GestionInterfaz, ErrorDeComunicacionOcultoUnaVezYBanderaDelAdaptador)
{
    InterfazGrabadora ui;
    const TGestionInterfaz& g = gestionInterfaz();
    // Hiding works for one error only: the call skips the message and clears the flag, so the next
    // error is shown again. The adapter still gets its flag, so whoever reads it learns of the
    // failure even when the user sees nothing.
    ui.formulario->ocultarError = true;
    g.mostrarErrorComunicacion("Error", "sin respuesta", 6, false);
    EXPECT_EQ(ui.llamadas(), QStringList{"adaptador.setMutex(-6)"});
    EXPECT_FALSE(ui.formulario->ocultarError);
    ui.olvidar();
    g.mostrarErrorComunicacion("Error", "sin respuesta", 6, true);
    // The message is shown before the adapter's flag is set, and checkVAL reaches the form
    // unchanged as the last argument.
    EXPECT_EQ(ui.llamadas(), (QStringList{"mensajeError(Error,sin respuesta,6,true)", "adaptador.setMutex(-6)"}));

    // Each pair is an error code and the flag left in the adapter. The flag is not simply the
    // negated code: 5 shares -6 with 6, 44 becomes -12 and 47 becomes -11. The remaining codes
    // tried, including 0, give the general -99.
    const std::vector<std::pair<int32_t, int32_t>> banderas = {
        {5, -6}, {6, -6}, {7, -7}, {16, -16}, {44, -12}, {47, -11}, {24, -99}, {1, -99}, {0, -99}, {118, -99}};
    for (const auto& [codigo, bandera] : banderas) {
        for (bool oculto : {false, true}) {
            SCOPED_TRACE(codigo);
            // Set again on each pass because a hidden error clears it. Both values must lead to
            // the same adapter flag.
            ui.formulario->ocultarError = oculto;
            // Zero is not among the expected flags, so a value left over from the previous pass
            // cannot satisfy the check; codes 5 and 6, for example, both expect -6.
            ui.adaptador->mutex = 0;
            g.mostrarErrorComunicacion("t", "x", codigo, false);
            EXPECT_EQ(ui.adaptador->mutex, bandera);
        }
    }
}

TEST(GestionInterfaz, PantallaTipoAccionConLasAccionesAgrupadasDeLaSeleccion)
{
    InterfazGrabadora ui;
    // The screen takes its grouped actions from the selection manager, so one has to be in place
    // before the call. Nothing has been chosen in it, and the tree handed to the frame is recorded
    // as arbol(0).
    TGestionSeleccion* seleccion = iniciarGestionSeleccion(10);
    gestionInterfaz().cargarPantallaTipoAccion();
    // The selection manager is shared by the whole process, so it is detached here to keep later
    // tests from finding this one.
    establecerGestionSeleccion(nullptr);
    // The three buttons are disabled before the screen loads and its actions are filled in.
    // Afterwards the switch button is handled by habilitarBotonSwitch and Back is enabled
    // directly, while Continue stays disabled.
    EXPECT_EQ(ui.llamadas(), (QStringList{"RoundButton_Continue.Enabled(false)", "ImageButton_Switch.Enabled(false)",
                                          "RoundButton_Back.Enabled(false)", "cargarTipoAccion()",
                                          "frame_TipoAccion.cargarTipoAcciones(arbol(0))", "habilitarBotonSwitch()",
                                          "RoundButton_Back.Enabled(true)"}));
    (void)seleccion;
}

namespace {

class InterfazConSesion : public ::testing::Test {
protected:
    // Declared before the recorder, so the session is built first and destroyed last, and the
    // recorder lives entirely within it.
    SesionComunicacion sesion;
    InterfazGrabadora ui;
};

} // namespace

TEST_F(InterfazConSesion, MensajesDeLosSistemasPresentes)
{
    const TGestionInterfaz& g = gestionInterfaz();
    // Two empty lists mean that no system answered: the user is told so, and the automatic
    // identification frame is restored instead of the scan screen being loaded.
    g.mostrarSystemScan({}, {});
    EXPECT_EQ(ui.llamadas(), (QStringList{"mostrarMensajeInformacion(Ningún sistema del vehículo ha respondido.,false,false)",
                                          "frame_IdentificacionAutomatica.restablecerFrame()"}));

    // Type 5 expects a literal text and type 6 a message key, recognisable by its brackets. Both
    // still return true, although all they do is inform the user.
    const std::vector<std::pair<int32_t, QString>> casos = {
        {5, "mostrarMensajeInformacion(Ninguna unidad de control concreta corresponde a la respuesta de la identificación.,false,false)"},
        {6, "mostrarMensajeInformacion([mensaje_NoPosModoDemo],false,false)"},
    };
    for (const auto& [tipo, esperado] : casos) {
        ui.olvidar();
        EXPECT_TRUE(g.finalizarSistemasPresentes(tipo));
        EXPECT_EQ(ui.llamadas(), QStringList{esperado});
    }
}

TEST_F(InterfazConSesion, SistemasPresentesConectaPorElAdaptadorOAvisaSinConexiones)
{
    const TGestionInterfaz& g = gestionInterfaz();
    TGestionSeleccion* seleccion = iniciarGestionSeleccion(10);
    ASSERT_TRUE(seleccion);

    // Nothing to connect and no connections at all.
    g.finalizarSistemasPresentes(3);
    EXPECT_EQ(ui.llamadas(), QStringList{"mostrarMensajeInformacion(Este sistema no tiene conexiones.,false,false)"});

    // A connection parameter chosen: the adapter connects with the form's host sink.
    ui.olvidar();
    // Choosing this parameter is what turns the same finalizarSistemasPresentes(3) call from a
    // notice into a connection.
    seleccion->seleccionarConexion("0003");
    // Checked as a precondition: if the selection did not allow connecting, the expectations below
    // would fail for a reason unrelated to the dispatcher.
    ASSERT_TRUE(seleccion->permitirConectar());
    g.finalizarSistemasPresentes(3);
    EXPECT_EQ(ui.llamadas(), QStringList{"adaptador.conectar(FEvents,false)"});
    // The recorded call identifies the sink only by a label; this comparison shows that the
    // adapter received the form's own event object.
    EXPECT_EQ(ui.adaptador->ultimosEventos, ui.formulario->eventos);

    // Detected systems go to the selection manager, then the scan screen.
    ui.olvidar();
    g.mostrarSystemScan({"128", "130"}, {"2", "0"});
    // The request mark shows that the detected systems reached the selection manager, which the
    // form's list of calls cannot reveal.
    EXPECT_EQ(seleccion->getSolicitudSistemasPresentes(), 1);
    EXPECT_EQ(ui.llamadas(), QStringList{"cargarSystemScan()"});
    establecerGestionSeleccion(nullptr);
}

TEST_F(InterfazConSesion, PreguntaDeAyudaJ1850)
{
    // The prepared answer stands for the user choosing the second button, and the routine must
    // hand that answer back as its result.
    ui.formulario->respuestaInformativo = false;
    EXPECT_FALSE(gestionInterfaz().preguntarAyudaJ1850());
    // The expected layout is an opening line, two tab-indented lines, a further paragraph and the
    // question, with blank lines between the blocks. The line ends are \r\n, and the comparison is
    // exact.
    const QString texto = "[Mensaje_AyudaJ1850_1]\r\n\r\n\t[Mensaje_AyudaJ1850_2]\r\n\t[Mensaje_AyudaJ1850_3]\r\n\r\n"
                          "[Mensaje_AyudaJ1850_4]\r\n\r\n[MENSAJE_DESEACONTINUAR]";
    EXPECT_EQ(ui.llamadas(), QStringList{"mostrarMensajeInformativo([Etiqueta_AtencionMAY]," + texto +
                                         ",Continuar,Cancelar)"});
}

TEST_F(InterfazConSesion, PreguntaDeDosBotonesConLaRespuestaDelUsuario)
{
    // Both answers are tried, so a routine that returned a constant would fail. The title, the
    // text and the two button labels must pass through unaltered and in this order.
    for (const bool respuesta : {true, false}) {
        ui.olvidar();
        ui.formulario->respuestaInformativo = respuesta;
        EXPECT_EQ(gestionInterfaz().mostrarMensajePregunta("Title", "Text", "Yes", "No"), respuesta);
        EXPECT_EQ(ui.llamadas(), QStringList{"mostrarMensajeInformativo(Title,Text,Yes,No)"});
    }
}

TEST_F(InterfazConSesion, MACGuardadaEntreParentesisEnElDispositivoYLosAjustes)
{
    const TGestionInterfaz& g = gestionInterfaz();
    TDispositivoPtr dispositivo = sesion.hub()->getDispositivo();
    ASSERT_TRUE(dispositivo);
    // Kept to compare with after the failed read, because the device may already hold an address
    // at this point.
    const QByteArray antes = dispositivo->getMAC();

    // A result of -1 with no address sets the adapter's flag to 0 and must not touch the stored
    // MAC. The result 1 below sets the flag to 1 and does store it.
    g.guardarMACDispositivo(-1, "");
    EXPECT_EQ(ui.llamadas(), QStringList{"adaptador.setMutex(0)"});
    EXPECT_EQ(dispositivo->getMAC(), antes);

    ui.olvidar();
    g.guardarMACDispositivo(1, "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(ui.llamadas(), QStringList{"adaptador.setMutex(1)"});
    EXPECT_EQ(dispositivo->getMAC(), QByteArray("(00:1A:2B:3C:4D:5E)"));
    // The settings must return the same text as the device, parentheses included, so the address
    // was saved in both places.
    EXPECT_EQ(sesion.inicio().gestionCFG()->leer_MAC_Dispositivo(), "(00:1A:2B:3C:4D:5E)");
}

TEST_F(InterfazConSesion, ProyectoDeLaAplicacionCifradoParaLaTraza)
{
    const QString cifrado = gestionInterfaz().obtenerInfoAplicacionEncriptada();
    // Guards against the number being passed on as plain text. The check after it decrypts the
    // result and expects the decimal project number back, so the value has to be recoverable too.
    EXPECT_NE(cifrado, QString::number(sesion.hub()->obtenerInforAplicacion().ProyectoSetup));
    EXPECT_EQ(encriptacion().desencriptarRT(cifrado), QString::number(sesion.hub()->obtenerInforAplicacion().ProyectoSetup));
}

TEST(GestionInterfaz, PilaBluetoothDelFormularioALaBiblioteca)
{
    InterfazGrabadora ui;
    auto fake = std::make_shared<vci::FakeConexionVCI>();
    // The implementation is installed for the whole process, so it must be in place before the
    // dispatcher is called and removed at the end of the test.
    vci::instalarImplementacion(fake);
    ui.formulario->pilaBT = 3;
    EXPECT_TRUE(gestionInterfaz().establecerPilaBluetooth());
    // A result of 0 from the library means the stack was not set, and the dispatcher must report
    // it as false. The first call used the fake's default result and succeeded.
    fake->resultadoPila = 0;
    ui.formulario->pilaBT = 1;
    EXPECT_FALSE(gestionInterfaz().establecerPilaBluetooth());
    // Both stack numbers, 3 and then 1, arrive as the form gave them, and the rejected one is
    // recorded as well: the library is asked each time rather than the value being filtered
    // beforehand.
    EXPECT_EQ(fake->pilas(), (std::vector<uint8_t>{3, 1}));
    // Removes the fake so that later tests in the same process do not reach it.
    vci::instalarImplementacion(nullptr);
}
