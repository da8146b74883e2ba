/*
 * Turns requests from the communication side into calls on the main form, its frames, the host
 * adapter and the configuration. The public routines that need the form fetch it afresh through
 * formularioPrincipal() and test it, so a form installed or removed between two calls is noticed.
 * Screen loading goes through the helpers of the first anonymous namespace, which share one order:
 * layout, loader, text. Frames are tested apart from the form, because a form may answer null for
 * a frame. Some routines pump messages, so other event handlers can run before they return.
 */
#include "communication/interface/GestionInterfaz.h"

#include "communication/wait/GestionEspera.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/cipher/Unit_AccesoDLL.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/MessagePump.h"

namespace korvex {

namespace {

// Looks a text up in the configuration by its key. Without a configuration the answer is an empty
// text, so callers can join or show the result without testing it.
QString mensajeInterfaz(const char* clave)
{
    TConfiguracion* hub = TConfiguracion::instancia();
    return hub ? hub->obtenerMensaje(QString::fromLatin1(clave)) : QString();
}

// Accepts a null frame, because the loaders pass on whatever the form answered for it.
void escribirTexto(IFrameComunicacion* frame, const QString& texto)
{
    if (frame)
        frame->escribirMensajeInformativo(texto, false, false, TGestionInterfaz::kAlineacion,
                                          TGestionInterfaz::kTamLetra, TGestionInterfaz::kColorLetra,
                                          TGestionInterfaz::kFormaEscribir);
}

// The loaders of one screen: layout on the frame, then the main form's loader.
template <typename Frame>
Frame* cargar(IFormularioPrincipal& f, Frame* frame, int32_t tipoGrafico, void (IFormularioPrincipal::*cargador)())
{
    // The layout is set before the loader runs, so the loader already finds the frame configured.
    // A null frame skips only this step; the form's loader still runs.
    if (frame)
        frame->configurarTipoGrafico(tipoGrafico);
    (f.*cargador)();
    // Handed back so that the caller can write its text after loading; it may be null.
    return frame;
}

// A null texto means that nothing is written, while a pointer to an empty text is still written.
// The layouts without a text, such as 1, 5 and 7, pass null. The pointer is used only during the
// call, so the address of a caller's parameter is enough.
void cargarConsultar(int32_t tipo, const QString* texto)
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (!f)
        return;
    IFrame_ConsultarValores* frame =
        cargar(*f, f->frame_ConsultarValores(), tipo, &IFormularioPrincipal::cargarConsultarValores);
    if (texto)
        escribirTexto(frame, *texto);
}

// Same sequence as cargarConsultar, on the measuring frame: the text is written only after the
// form's loader has returned.
void cargarMedir(int32_t tipo, const QString* texto)
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (!f)
        return;
    IFrame_MedirValores* frame = cargar(*f, f->frame_MedirValores(), tipo, &IFormularioPrincipal::cargarMedirValores);
    if (texto)
        escribirTexto(frame, *texto);
}

// Serves layouts 1 to 3 of the interaction screen; cargarInterTotal is its counterpart for the
// separate full-interaction frame, which has its own loader.
void cargarInter(int32_t tipo, const QString* texto)
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (!f)
        return;
    IFrame_Interaccion* frame = cargar(*f, f->frame_Interaccion(), tipo, &IFormularioPrincipal::cargarInteraccion);
    if (texto)
        escribirTexto(frame, *texto);
}

void cargarInterTotal(int32_t tipo, const QString* texto)
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (!f)
        return;
    IFrame_InteraccionTotal* frame =
        cargar(*f, f->frame_InteraccionTotal(), tipo, &IFormularioPrincipal::cargarInteraccionTotal);
    if (texto)
        escribirTexto(frame, *texto);
}

// The fault screen: its validation flag is set before it is loaded.
void cargarDiag(int32_t tipo, bool checkVAL, const QString* texto, const TBotonPrincipal* foco)
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (!f)
        return;
    // Fetched here and not inside the cargar call, because the validation flag must reach the
    // frame first.
    IFrame_Diagnosis* frame = f->frame_Diagnosis();
    if (frame)
        frame->set_checkVAL(checkVAL);
    cargar(*f, frame, tipo, &IFormularioPrincipal::cargarDiagnosis);
    if (texto)
        escribirTexto(frame, *texto);
    // The focus comes last, once the screen is loaded and its text written. A null foco leaves the
    // focus as the loader left it; only layouts 2 and 5 name a button.
    if (foco)
        f->enfocarBoton(*foco);
}

void informacion(IFormularioPrincipal& f, const char* clave)
{
    f.mostrarMensajeInformacion(mensajeInterfaz(clave), false, false);
}

// Sets the reply flag alone. Without a host adapter the value is dropped, so a run with no adapter
// needs no special case in the callers.
void fijarMutexAdaptador(int32_t valor)
{
    if (const IAdaptadorActiveXPtr a = adaptadorActiveX())
        a->setMutex(valor);
}

// Both outcome slots of the host adapter: the identification of the connection tests and the MAC read.
void fijarResultadoAdaptador(int32_t valor)
{
    if (const IAdaptadorActiveXPtr a = adaptadorActiveX()) {
        // Both slots get the same value, so a caller waiting on either one learns of the outcome.
        // For example, error code 7 leaves -7 in both.
        a->setEstadoActivacion(valor);
        a->setMutex(valor);
    }
}

} // namespace

const TGestionInterfaz& gestionInterfaz()
{
    // Created on the first call and kept until the program ends. A const reference is enough for
    // callers because the routines are const and the object has no fields to change.
    static const TGestionInterfaz instancia;
    return instancia;
}

// --- Screen loaders.

void TGestionInterfaz::cargarConsultarValores1() const { cargarConsultar(1, nullptr); }
void TGestionInterfaz::cargarConsultarValores2(const QString& texto) const { cargarConsultar(2, &texto); }
void TGestionInterfaz::cargarConsultarValores3(const QString& texto) const { cargarConsultar(3, &texto); }

void TGestionInterfaz::cargarConsultarValores4(const QString& texto) const
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (!f)
        return;
    // Does not go through cargarConsultar, since that would write the text as an informative
    // message instead of on the processing line.
    IFrame_ConsultarValores* frame =
        cargar(*f, f->frame_ConsultarValores(), 4, &IFormularioPrincipal::cargarConsultarValores);
    if (frame)
        frame->escribirMensajeProcesando(texto);
}

void TGestionInterfaz::cargarConsultarValores5() const { cargarConsultar(5, nullptr); }
void TGestionInterfaz::cargarConsultarValores7() const { cargarConsultar(7, nullptr); }
void TGestionInterfaz::cargarMedirValores1() const { cargarMedir(1, nullptr); }
void TGestionInterfaz::cargarMedirValores2(const QString& texto) const { cargarMedir(2, &texto); }
void TGestionInterfaz::cargarMedirValores3(const QString& texto) const { cargarMedir(3, &texto); }
void TGestionInterfaz::cargarInteraccion1() const { cargarInter(1, nullptr); }
void TGestionInterfaz::cargarInteraccion2(const QString& texto) const { cargarInter(2, &texto); }
void TGestionInterfaz::cargarInteraccion3(const QString& texto) const { cargarInter(3, &texto); }
void TGestionInterfaz::cargarInteraccionTotal1() const { cargarInterTotal(1, nullptr); }
void TGestionInterfaz::cargarInteraccionTotal3(const QString& texto) const { cargarInterTotal(3, &texto); }
void TGestionInterfaz::cargarDiagnosis1() const { cargarDiag(1, false, nullptr, nullptr); }

void TGestionInterfaz::cargarDiagnosis2(const QString& texto, bool checkVAL) const
{
    // Layout 2 puts the focus on Back, and layout 5 puts it on Continue. The local lives until
    // cargarDiag returns, which is as long as its address is used.
    const TBotonPrincipal foco = TBotonPrincipal::RoundButton_Back;
    cargarDiag(2, checkVAL, &texto, &foco);
}

void TGestionInterfaz::cargarDiagnosis3(const QString& texto, bool checkVAL) const
{
    cargarDiag(3, checkVAL, &texto, nullptr);
}

void TGestionInterfaz::cargarDiagnosis4() const { cargarDiag(4, false, nullptr, nullptr); }

void TGestionInterfaz::cargarDiagnosis5(const QString& texto) const
{
    const TBotonPrincipal foco = TBotonPrincipal::RoundButton_Continue;
    cargarDiag(5, true, &texto, &foco);
}

// --- Questions.

namespace {
// Fetches the form again because the screen loaders called before it return nothing. The two flags
// are independent, so a question can offer either button, both or neither.
void botonesPregunta(bool aceptar, bool cancelar)
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->habilitarAceptar_Cancelar(aceptar, cancelar);
}
} // namespace

void TGestionInterfaz::preguntarDiagnosis(const QString& texto, bool aceptar, bool cancelar) const
{
    // The validation flag is fixed at true for questions. The buttons follow the screen, so the
    // requested button state is applied after the loader has run; the other three questions keep
    // the same order.
    cargarDiagnosis2(texto, true);
    botonesPregunta(aceptar, cancelar);
}

void TGestionInterfaz::preguntarConsultarValores(const QString& texto, bool aceptar, bool cancelar) const
{
    cargarConsultarValores2(texto);
    botonesPregunta(aceptar, cancelar);
}

void TGestionInterfaz::preguntarMedirValores(const QString& texto, bool aceptar, bool cancelar) const
{
    cargarMedirValores2(texto);
    botonesPregunta(aceptar, cancelar);
}

void TGestionInterfaz::preguntarInteraccion(const QString& texto, bool aceptar, bool cancelar) const
{
    cargarInteraccion2(texto);
    botonesPregunta(aceptar, cancelar);
}

// --- Locks.

void TGestionInterfaz::bloquearDiagnosis(bool bloqueo) const
{
    // A lock needs both the form and the frame; if either is missing the request is dropped and
    // not remembered for a frame created later.
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        if (IFrame_Diagnosis* frame = f->frame_Diagnosis())
            frame->bloquear(bloqueo);
}

void TGestionInterfaz::bloquearConsultarValores(bool bloqueo) const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        if (IFrame_ConsultarValores* frame = f->frame_ConsultarValores())
            frame->bloquear(bloqueo);
}

void TGestionInterfaz::bloquearMedirValores(bool bloqueo) const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        if (IFrame_MedirValores* frame = f->frame_MedirValores())
            frame->bloquear(bloqueo);
}

void TGestionInterfaz::bloquearInteraccion(bool bloqueo) const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        if (IFrame_Interaccion* frame = f->frame_Interaccion())
            frame->bloquear(bloqueo);
}

void TGestionInterfaz::bloquearFormulario(bool bloqueo) const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->bloquear(bloqueo);
}

// --- Resets and closing.

void TGestionInterfaz::cerrarComunicacion() const
{
    // This routine and the two after it first close the communication frame shown and then differ
    // only in the reset: disconnection here, end of action in finalizarAccion, communication error
    // in resetearErrorComunicacion.
    if (const IFormularioPrincipalPtr f = formularioPrincipal()) {
        f->cerrarFrameMostradoComunicacion(true);
        f->resetearDesconexion();
    }
}

void TGestionInterfaz::finalizarAccion() const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal()) {
        f->cerrarFrameMostradoComunicacion(true);
        f->reseteoFinalAccion();
    }
}

void TGestionInterfaz::resetearErrorComunicacion() const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal()) {
        f->cerrarFrameMostradoComunicacion(true);
        f->reseteoErrorComunicacion(1);
    }
}

void TGestionInterfaz::resetearTrasError(int32_t codigo) const
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (!f)
        return;
    // Chooses the clean-up by error code. Code 1 resets the error state and leaves the frame shown
    // open, unlike resetearErrorComunicacion. Codes 2, 6, 7, 11, 16 and 47 end in
    // cerrarComunicacion, that is, in a disconnection reset. Any other code, 5 or 44 for example,
    // changes nothing on the form.
    switch (codigo) {
    case 1:
        f->reseteoErrorComunicacion(1);
        break;
    case 2:
    case 11:
        f->cerrarFrameMostradoComunicacion(true);
        cerrarComunicacion();
        break;
    case 6:
    case 7:
    case 16:
    case 47:
        cerrarComunicacion();
        break;
    default:
        break;
    }
}

void TGestionInterfaz::resetearSiInfoTecnica() const
{
    // The disconnection reset runs only while the form's getCerrarInfoTecnica flag is set, and no
    // frame is closed here.
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        if (f->getCerrarInfoTecnica())
            f->resetearDesconexion();
}

void TGestionInterfaz::volverDeTipoAccion() const
{
    // Steps back only if the action-type screen is the current one, so a call made from another
    // screen does not move the user.
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        if (f->getFrameActual() == TIPOACCION)
            f->anteriorFrame();
}

void TGestionInterfaz::resetearFrameMostrado() const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->resetearFrameMostrado(true);
}

// --- Waits and progress.

void TGestionInterfaz::mostrarTextoEspera(int32_t configEspera, const QString& texto) const
{
    // Only configuration 1 shows a text; any other value returns before the form is looked up.
    if (configEspera != 1)
        return;
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (!f)
        return;
    // A panel already open only has its text replaced; otherwise a new one is shown. Repeated
    // calls during one wait therefore reuse the same panel.
    if (f->panelEsperaVisible())
        f->actualizarMensajeEspera(texto);
    else
        f->mostrarEspera(texto, true);
}

void TGestionInterfaz::cerrarEspera() const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->cerrarEspera();
}

void TGestionInterfaz::cerrarEsperas() const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal()) {
        // The ordinary wait and the connection wait are closed by separate calls. cerrarEspera
        // alone leaves the connection panel as it is.
        f->cerrarEspera();
        f->cerrarEsperaConexion();
    }
}

void TGestionInterfaz::comenzarEsperaTexto(const QString& texto) const
{
    // Goes through the wait manager and not the form, so this wait does not depend on a form
    // lookup here. Without a manager no wait starts.
    if (const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion())
        espera->comenzarEspera(-1, 1, 1, false, texto);
}

void TGestionInterfaz::mostrarProgresoConexion(int32_t posicion, const QString& texto, bool mostrarTexto) const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal()) {
        // Only the bar moves when no text is wanted and the panel is already open. If the panel is
        // closed it is opened with the text even when mostrarTexto is false, because the bar needs
        // a panel to show on. For example, position 40 with mostrarTexto false on a closed panel
        // shows the text and then sets the bar to 40.
        if (!mostrarTexto && f->panelEsperaConexionVisible()) {
            f->actualizarBarraProgresoConexion(posicion);
        } else {
            f->mostrarMensajeEspera(3, texto);
            f->actualizarBarraProgresoConexion(posicion);
        }
    }
    // Lets the new position be painted while the caller keeps the thread busy. It runs even
    // without a form, and event handlers may run inside it, so callers must expect state to change
    // across this call.
    MessagePump::procesarMensajes();
}

bool TGestionInterfaz::pantallaSinEspera() const
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (!f)
        return false;
    // Without a form the answer was already false, which reads as a screen that does take a wait.
    const TFrameActual actual = f->getFrameActual();
    return actual == MEDIDASDINAMICAS || actual == NUEVOGRUPOMEDIDAS;
}

void TGestionInterfaz::bloquearBotonesInteraccion(bool bloquear) const
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    // The buttons are touched only while the interaction screen is the current one; on other
    // screens the call has no effect and is not kept for later.
    if (!f || f->getFrameActual() != INTERACCION)
        return;
    IFrame_Interaccion* frame = f->frame_Interaccion();
    if (!frame)
        return;
    // The four option buttons and the axis button change together. The flag is inverted, since the
    // frame takes "enabled": bloquear true gives false for all five.
    for (TBotonInteraccion b : {TBotonInteraccion::RoundButton_Opc1, TBotonInteraccion::RoundButton_Opc2,
                                TBotonInteraccion::RoundButton_Opc3, TBotonInteraccion::RoundButton_Opc4,
                                TBotonInteraccion::RoundButton_CambiarEje})
        frame->setBotonHabilitado(b, !bloquear);
}

// --- Messages.

void TGestionInterfaz::escribirMensajeInformacion(const QString& texto, bool checkVAL) const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->mensajeInformacion(texto, checkVAL);
}

// Maps an error code to the negative flag handed to the host adapter. The result is not always the
// code with its sign changed: 5 and 6 both give -6, 44 gives -12 and 47 gives -11. Codes without a
// case, such as 1 or 2, give -99, so a new code stays indistinct until it gets a case here.
int32_t TGestionInterfaz::valorMutexError(int32_t codError)
{
    switch (codError) {
    case 5:
    case 6:
        return -6;
    case 7:
        return -7;
    case 16:
        return -16;
    case 44:
        return -12;
    case 47:
        return -11;
    default:
        return -99;
    }
}

void TGestionInterfaz::mostrarErrorComunicacion(const QString& titulo, const QString& texto, int32_t codError,
                                                bool checkVAL) const
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    // The hiding flag suppresses only the message. The adapter is informed below either way, so a
    // host still gets its answer when the user sees nothing.
    if (f && !f->getOcultarError())
        f->mensajeError(titulo, texto, codError, checkVAL);
    fijarResultadoAdaptador(valorMutexError(codError));
    // Cleared on every call, whether or not it hid something, so one setting covers at most one
    // error. It must come after the test above, or the message could never be hidden.
    if (f)
        f->setOcultarError(false);
}

void TGestionInterfaz::mostrarMensajeError(const QString& titulo, const QString& texto, bool checkVAL) const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->mostrarMensajeError(titulo, texto, checkVAL);
}

bool TGestionInterfaz::preguntarAyudaJ1850() const
{
    // Builds the question from four messages and a closing one. Messages 2 and 3 are indented by a
    // tab on lines of their own, and blank lines separate the groups. toUpper applies to the
    // closing message alone. trimmed removes outer white space, so when all the lookups are empty
    // the result is an empty text and not a run of line breaks.
    const QString texto = (mensajeInterfaz("Mensaje_AyudaJ1850_1") + "\r\n\r\n\t" + mensajeInterfaz("Mensaje_AyudaJ1850_2") + "\r\n\t" +
                           mensajeInterfaz("Mensaje_AyudaJ1850_3") + "\r\n\r\n" + mensajeInterfaz("Mensaje_AyudaJ1850_4") + "\r\n\r\n" +
                           mensajeInterfaz("Mensaje_DeseaContinuar").toUpper())
                              .trimmed();
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (!f)
        return false;
    return f->mostrarMensajeInformativo(mensajeInterfaz("Etiqueta_AtencionMAY"), texto, mensajeInterfaz("Mensaje_Continuar"),
                                        mensajeInterfaz("Mensaje_Cancelar"));
}

bool TGestionInterfaz::mostrarMensajePregunta(const QString& titulo, const QString& texto, const QString& aceptar,
                                              const QString& cancelar) const
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (!f)
        return false;
    // The form's answer is passed on unchanged; a missing form counts as a refusal, so callers do
    // not go ahead without the user's consent.
    return f->mostrarMensajeInformativo(titulo, texto, aceptar, cancelar);
}

bool TGestionInterfaz::exportarInforme(const std::shared_ptr<TInforme>&, bool) const
{
    return false;
}

// --- Screens after a detection or a connection.

void TGestionInterfaz::cargarPantallaTipoAccion() const
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (!f)
        return;
    // The three buttons are disabled before messages are pumped, so a click already waiting in the
    // queue cannot start another navigation while the screen changes.
    f->setBotonHabilitado(TBotonPrincipal::RoundButton_Continue, false);
    f->setBotonHabilitado(TBotonPrincipal::ImageButton_Switch, false);
    f->setBotonHabilitado(TBotonPrincipal::RoundButton_Back, false);
    MessagePump::procesarMensajes();
    f->cargarTipoAccion();
    if (IFrame_TipoAccion* frame = f->frame_TipoAccion()) {
        TGestionSeleccion* seleccion = gestionSeleccion();
        // The frame is filled after the form has loaded the screen. Without a selection manager it
        // gets a null tree instead of keeping its earlier actions.
        frame->cargarTipoAcciones(seleccion ? seleccion->obtenerAccionesAgrupadas() : TArbolPtr());
    }
    // The form itself decides on the switch button, while Back is enabled outright. Continue is
    // not enabled again here and stays disabled unless a call on the form changes it.
    f->habilitarBotonSwitch();
    f->setBotonHabilitado(TBotonPrincipal::RoundButton_Back, true);
}

void TGestionInterfaz::cargarPantallaMenuSeleccion() const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->cargarMenuSeleccion();
}

void TGestionInterfaz::cargarMedidasDinamicas(const TListaPtr& lista) const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->cargarMedidasDinamicas(lista);
}

bool TGestionInterfaz::mostrarMenuVariantesContenido(const TListaPtr& lista) const
{
    // The second argument tells the two menus apart: false for content variants here, true in
    // mostrarMenuVariantesFirmware.
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->mostrarMenuVariantes(lista, false);
    // True is returned without a form as well, so it does not prove that a menu was shown.
    return true;
}

void TGestionInterfaz::mostrarMenuVariantesFirmware(const TListaPtr& lista) const
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->mostrarMenuVariantes(lista, true);
}

void TGestionInterfaz::mostrarSystemScan(const QStringList& mids, const QStringList& numErrores) const
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    // With MIDs found, the selection receives them before the scan screen is loaded, so the screen
    // can be built from the new list. This happens even without a form; only the screen is then
    // skipped.
    if (!mids.isEmpty()) {
        MessagePump::procesarMensajes();
        if (TGestionSeleccion* seleccion = gestionSeleccion())
            seleccion->establecerSistemasPresentesMID(mids, numErrores, false, true, TProtocoloDeteccion::pdJ1708);
        if (f)
            f->cargarSystemScan();
        return;
    }
    if (!f)
        return;
    // No MID was found: the user is told so, and the identification frame is restored afterwards
    // so that it can be used again.
    informacion(*f, "Mensaje_SistemasPresentes0");
    if (IFrame_IdentificacionAutomatica* frame = f->frame_IdentificacionAutomatica())
        frame->restablecerFrame();
}

bool TGestionInterfaz::finalizarSistemasPresentes(int32_t tipo) const
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    switch (tipo) {
    case 3: {
        TGestionSeleccion* seleccion = gestionSeleccion();
        // Three outcomes. If connecting is allowed, the adapter is asked to connect, with a null
        // events object when there is no form. If connecting is refused but connections are
        // permitted, nothing happens and no message appears. If there is no selection, or it
        // permits no connections, the user is told that there are none.
        if (seleccion && seleccion->permitirConectar()) {
            if (const IAdaptadorActiveXPtr a = adaptadorActiveX())
                a->conectar(f ? f->getFEvents() : IAXKorvex_TruckEventsPtr(), false);
        } else if (!(seleccion && seleccion->permitirConexiones())) {
            if (f)
                informacion(*f, "Mensaje_NoTieneConexiones");
        }
        break;
    }
    case 4:
        // Pending events are handled before the SAE models screen is loaded, and this happens
        // without a form too.
        MessagePump::procesarMensajes();
        if (f)
            f->cargarModelosSAE();
        break;
    case 5:
        if (f)
            informacion(*f, "Mensaje_SistemasPresentesConcretos0");
        break;
    case 6:
        if (f)
            informacion(*f, "mensaje_NoPosModoDemo");
        break;
    default:
        break;
    }
    // The answer does not depend on the kind or on what was shown; an unlisted kind such as 1 also
    // gives true.
    return true;
}

// --- Services used outside the communication side.

bool TGestionInterfaz::visualizandoInfoTecnica() const
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    return f && f->visualizandoInfoTecnica();
}

QString TGestionInterfaz::obtenerVersionFWPlantilla() const
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    return f ? f->obtenerVersionFWDesigntemplate() : QString();
}

void TGestionInterfaz::guardarMACDispositivo(int32_t resultado, const QString& mac) const
{
    // Only 1 counts as a successful read. Any other result sets the reply flag to 0 and leaves the
    // stored address untouched.
    if (resultado != 1) {
        fijarMutexAdaptador(0);
        return;
    }
    // The address is kept in parentheses, so "AABB" is stored as "(AABB)". The current device, if
    // there is one, and the configuration get the same text.
    const QString texto = QStringLiteral("(") + mac + QStringLiteral(")");
    if (TConfiguracion* hub = TConfiguracion::instancia()) {
        if (const TDispositivoPtr dispositivo = hub->getDispositivo())
            dispositivo->setMAC(texto);
        hub->guardarMAC_Dispositivo(texto);
    }
    // Set last, so that whoever waits on the flag sees 1 only after the storing steps have run.
    fijarMutexAdaptador(1);
}

bool TGestionInterfaz::establecerPilaBluetooth() const
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    const int32_t pila = f ? f->getPilaBT() : 0;
    // Without a form, stack 0 is passed on. The library takes one byte, so only the low eight bits
    // count: 258 would arrive as 2. Only a reply of exactly 1 is reported as success.
    return AccesoDLL::setStack(static_cast<uint8_t>(pila & 0xFF)) == 1;
}

IFormularioPrincipalPtr TGestionInterfaz::obtenerFormulario(const QString& nombreClase) const
{
    // The comparison is case-sensitive, and the name is checked before the form is looked up. A
    // null answer can therefore mean either a different name or no form installed.
    if (nombreClase != QLatin1String(IFormularioPrincipal::kNombreClase))
        return nullptr;
    return formularioPrincipal();
}

QString TGestionInterfaz::obtenerInfoAplicacionEncriptada() const
{
    TConfiguracion* hub = TConfiguracion::instancia();
    if (!hub)
        return QString();
    // The number is turned into decimal text before it is enciphered, so 12 is enciphered as the
    // two characters "12". Without a configuration the answer is empty and the cipher is not
    // called.
    return encriptacion().encriptarRT(QString::number(hub->obtenerInforAplicacion().ProyectoSetup));
}

} // namespace korvex
