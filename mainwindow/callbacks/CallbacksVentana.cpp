/*
 * Turns the communication engine's callbacks into changes of the main window and answers its
 * questions about the selection, the settings and the files. Steps, measurements and errors arrive
 * here; a screen that is already in use mostly gets just its frame updated, while another one is
 * opened by setting the bar, the information area and the frame, and then loading it. The window's
 * codigoPasoActual and mostrarConexion decide whether a step is new or a repeat. The object can
 * outlive the window, so v_ is tested on entry and again after calls that may run other window
 * code.
 */
#include "mainwindow/snapshot/SnapshotVentana.h"
#include "mainwindow/callbacks/CallbacksVentana.h"

#include "mainwindow/callbacks/MotorVentana.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "mainwindow/scans/ScansVentana.h"

#include "catalogue/queries/ProtocoloSistema.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "communication/errors/GestionErrores_DATA_COM.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/utils/MessagePump.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "platform/forms/FormasVcl.h"
#include "screens/diagnosis/services/FramesDataComVentana.h"
#include "screens/diagnosis/services/FramesValoresRuntime.h"
#include "screens/diagnosis/services/FramesVentana.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"
#include "techinfo/services/GestionAyuda.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStyle>
#include <QVariant>

namespace korvex {

namespace {

// The dynamic property under which de() stores the holder and finds it again.
constexpr const char* kPropiedadCallbacks = "korvexCallbacksVentana";

// Keeps the window's callbacks alive as long as the window; the engine may hold them longer.
class TPortadorCallbacks : public QObject {
public:
    // The window is the QObject parent, so Qt deletes this holder with it. That releases only this
    // shared reference; whoever else holds one keeps the callbacks object alive.
    TPortadorCallbacks(QObject* padre, TCallbacksVentanaPtr c) : QObject(padre), callbacks(std::move(c)) {}
    TCallbacksVentanaPtr callbacks;
};

// Reads a message straight from the configuration and gives an empty text when there is no
// instance. Callers that use it directly bypass fuenteMensajes.
QString textoMensajeCb(const char* clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(QLatin1String(clave)) : QString();
}

// Without a configuration instance tracing counts as off, so snapshotFinal sends nothing.
bool trazaActivaCb()
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h && h->getFicheroRTComKorvex();
}

void comentarioCb(const QString& texto)
{
    if (const TGestionLogPtr l = gestionLog())
        l->escribirComentario(texto);
}

TSistemaPtr sistemaSeleccionadoCb()
{
    return TVentanaPrincipal::seleccionActual().SistemaSel;
}

} // namespace

TCallbacksVentana::TCallbacksVentana(TVentanaPrincipal& ventana) : v_(&ventana) {}

// Returns the window's single callbacks object and creates it on the first call. Later calls find
// it through the property, so the frames and the engine share one object per window.
TCallbacksVentanaPtr TCallbacksVentana::de(TVentanaPrincipal& ventana)
{
    if (auto* p = dynamic_cast<TPortadorCallbacks*>(ventana.property(kPropiedadCallbacks).value<QObject*>()))
        return p->callbacks;
    auto* p = new TPortadorCallbacks(&ventana, std::make_shared<TCallbacksVentana>(ventana));
    // The holder is stored as a plain QObject pointer because the lookup above asks the variant
    // for exactly that type and then casts down.
    ventana.setProperty(kPropiedadCallbacks, QVariant::fromValue(static_cast<QObject*>(p)));
    return p->callbacks;
}

// Joins the label's lines, each closed by CR LF, the last one included: the lines A and B give
// "A\r\nB\r\n". A caller that wants no trailing break trims the result. A null step or one without
// a label gives an empty text.
QString TCallbacksVentana::textoPaso(const TPasoPtr& paso)
{
    QString t;
    if (paso && paso->getEtiquetaDesarrollo())
        for (const QString& l : paso->getEtiquetaDesarrollo()->getTextoEtiquetas())
            t += l + QStringLiteral("\r\n");
    return t;
}

// Takes only the last line of the label, which the waiting panel shows as the current state. No
// step, no label or no lines gives an empty text.
QString TCallbacksVentana::ultimaLinea(const TPasoPtr& paso)
{
    if (!paso || !paso->getEtiquetaDesarrollo())
        return {};
    const QStringList l = paso->getEtiquetaDesarrollo()->getTextoEtiquetas();
    return l.isEmpty() ? QString() : l.last();
}

QString TCallbacksVentana::nombreFicheroSeguro(const QString& nombre)
{
    // The name is cleaned first and then checked: if "..", a slash or a backslash is still in it,
    // it is refused as a whole. An empty result therefore means that there is no usable name, and
    // callers must handle it.
    const QString limpio = TUtils::limpiarNombreFichero(nombre, QStringLiteral("_"));
    if (limpio.contains(QStringLiteral("..")) || limpio.contains(QLatin1Char('/')) ||
        limpio.contains(QLatin1Char('\\')))
        return {};
    return limpio;
}

// --- Helpers.

QString TCallbacksVentana::textoMensaje(const char* clave) const
{
    // fuenteMensajes, when set, replaces the configuration as the source of texts.
    return fuenteMensajes ? fuenteMensajes(QLatin1String(clave)) : textoMensajeCb(clave);
}

// A step is new when its code differs from the last one recorded in the window. A null step is
// never new, so callers need their own null test to tell it from a repeat.
bool TCallbacksVentana::pasoNuevo(const TPasoPtr& paso) const
{
    return paso && v_ && paso->getCodPaso() != v_->codigoPasoActual;
}

bool TCallbacksVentana::infoTecnicaSobreDiagnosis() const
{
    return v_ && v_->formulario().mostrarInfoTecnicaMientrasDiagnosis > 0;
}

// A screen counts as in use in three cases: it is the current one, it lies hidden under the action
// help, or it is the diagnosis screen kept in frameDIAG while technical information is on top. In
// the last two the frame is updated in the background and the user stays where he is.
bool TCallbacksVentana::pantallaCubierta(TFrameActual pantalla) const
{
    return v_ && (v_->frame_Actual == pantalla || (v_->frame_Ocultado == pantalla && v_->frame_Actual == AYUDAACCION) ||
                  (infoTecnicaSobreDiagnosis() && v_->frameDIAG == pantalla));
}

void TCallbacksVentana::terminarEspera()
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
}

// The final snapshot command goes out only while the communication trace is enabled.
void TCallbacksVentana::snapshotFinal()
{
    if (trazaActivaCb())
        motorVentana().sendCommandSnapshot(2);
}

void TCallbacksVentana::textoError(int32_t idError)
{
    gestionErroresDataCom().textoErrorComunicacion_DATA_COM(idError, this);
}

void TCallbacksVentana::textoErrorRP1210(int32_t idError, int32_t subError)
{
    gestionErroresDataCom().textoErrorRP1210_DATA_COM(idError, subError, this);
}

void TCallbacksVentana::cambiarA(TFrameActual bar, TFrameActual info, TFrameActual pantalla, bool tab, bool teclas)
{
    // The bar and the screen are separate arguments because one frame can go with different bars,
    // as the live values do. The frame is made here on its first use, so a pointer to it must be
    // fetched after this call. Function keys come last, since they go to the buttons visible at
    // that moment; callers that load the frame afterwards pass false and assign them later.
    if (!v_)
        return;
    v_->configurarBotonera(bar);
    if (tab)
        v_->configurarOrdenTabulacion(bar);
    v_->cargarInformationArea(info);
    v_->cambiarFrame(pantalla, v_->frameEnPrimerUso(campoDePantalla(pantalla)));
    if (teclas)
        v_->botonera().asignarTeclasFuncion();
}

// --- IMedidas_DATA_COM.

void TCallbacksVentana::mostrarMedidasDATA_COM(const TListaPtr& listaMedidas)
{
    if (!v_)
        return;
    TFlujoPantallas::de(*v_).cargarMedidasDinamicas(listaMedidas);
}

// --- Connection steps.

void TCallbacksVentana::mostrarPasoConexion_DATA_COM(const TPasoPtr& paso)
{
    if (!v_ || !paso)
        return;
    TVentanaPrincipal& v = *v_;
    const int32_t tipo = paso->getIdRepresentacion();
    // A repeated step is dropped unless the window asked for the connection to be shown again
    // through mostrarConexion. Type 13 always passes, so its text keeps being refreshed.
    if (!pasoNuevo(paso) && !v.mostrarConexion && tipo != 13)
        return;
    // Kept for the interaction menu below, which is opened only for a new step and not when
    // mostrarConexion alone let the step through.
    const bool nuevo = pasoNuevo(paso);
    switch (tipo) {
    case 1:
        terminarEspera();
        v.cerrarEsperaConexion();
        v.mensajeInformacion(textoPaso(paso), true);
        break;
    case 2: {
        // Only the last line goes to the waiting panel. While that line contains the connecting
        // message, posicionProgressBar stays as it is; any other text sets it to 2, the value that
        // indicarComunicacion passes on from then on.
        const QString texto = ultimaLinea(paso);
        mostrarMensajeEspera(3, texto);
        actualizarBarraProgresoConexion(3);
        if (!texto.contains(textoMensaje("Mensaje_Conectando"), Qt::CaseInsensitive))
            v.posicionProgressBar = 2;
        break;
    }
    case 3:
        if (nuevo) {
            terminarEspera();
            v.cerrarEsperaConexion();
            mostrarMenuInteraccion_DATA_COM(paso);
        }
        break;
    case 4:
    case 12:
    case 13:
        // These types change only the information area and its label. The trim removes the line
        // break that textoPaso leaves at the end.
        v.cargarInformationArea(CONSULTARVALORES);
        if (auto* l = qobject_cast<QLabel*>(v.componente(QStringLiteral("Label_Informacion"))))
            l->setText(textoPaso(paso).trimmed());
        break;
    case 5:
    case 20:
        // The waiting panels are closed before the menu opens.
        terminarEspera();
        v.cerrarEsperaConexion();
        cargarMenuSeleccion_DATA_COM(paso);
        break;
    case 8:
        if (auto* c = v.frameComo<IFrame_ConsultarValoresDataCom>(fConsultarValores))
            c->mostrarMenuRunning_DATA_COM(paso);
        break;
    case 21:
    case 22:
        terminarEspera();
        v.cerrarEsperaConexion();
        cargarMenuSeleccionOBD_DATA_COM(paso);
        break;
    default:
        break;
    }
    // The messages and frames opened in the switch may have ended the window.
    if (!v_)
        return;
    // The code is recorded after the switch on purpose. The selection menus test pasoNuevo
    // themselves, so recording it earlier would make them take this step for a repeat and not
    // open.
    v_->codigoPasoActual = paso->getCodPaso();
    v_->mostrarConexion = false;
}

void TCallbacksVentana::finalizarConexion()
{
    if (!v_)
        return;
    // The system is disconnected before the final snapshot is requested. Without a connection form
    // the engine gets a null list of actions.
    motorVentana().desconectarSistema(formularioConexion() ? formularioConexion()->accionesTipoAccion() : nullptr,
                                      true, true);
    snapshotFinal();
}

// --- Step data.

void TCallbacksVentana::mostrarPaso_DATA_COM(const TPasoPtr& paso)
{
    if (!v_ || !paso)
        return;
    TVentanaPrincipal& v = *v_;
    // Taken once at the start, because the methods called below may record the step's code and a
    // later test would then say that it is a repeat.
    const bool nuevo = pasoNuevo(paso);
    const int32_t tipo = paso->getIdRepresentacion();
    auto* consultar = v.frameComo<IFrame_ConsultarValoresDataCom>(fConsultarValores);
    auto* tipoAccion = v.frameComo<IFrame_TipoAccionVentana>(fTipoAccion);
    auto* graficas = v.frameComo<IFrame_TipoAccionDataCom>(fTipoAccion);
    // The value screen gets the step before any of the early returns, so it knows the current step
    // even while another screen is on top.
    if (consultar)
        consultar->setPasoActual(paso);
    // The diagnosis values for the report are collected on a new step only, before the screen can
    // change.
    if (nuevo && tipoAccion)
        tipoAccion->obtenerValoresDiagnosisInforme();
    // Run at the exits that should also update the graph values. The exit for an information
    // screen held in frameDIAG leaves it out.
    const auto fin = [&] {
        if (graficas)
            graficas->obtenerValoresGrafica();
    };
    const bool infoDiag = infoTecnicaSobreDiagnosis();
    // A new step ends the stay in either information screen, whether it is on top or held in
    // frameDIAG, and opens the live values. A repeated one falls to the two tests after the loop,
    // which leave the screen alone.
    for (const TFrameActual p : {INFOCOMPONENTECOMUNICADO, NOTATECNICA})
        if (nuevo && (v.frame_Actual == p || (infoDiag && v.frameDIAG == p))) {
            mostrarFrameConsultarValoresInfo_DATA_COM(paso);
            return fin();
        }
    if (v.frame_Actual == NOTATECNICA || v.frame_Actual == INFOCOMPONENTECOMUNICADO)
        return fin();
    if (infoDiag && (v.frameDIAG == NOTATECNICA || v.frameDIAG == INFOCOMPONENTECOMUNICADO))
        return;
    // A repeat of a menu step only refreshes the values of the menu that is already open. A new
    // step never enters here.
    if (!nuevo && (tipo == 5 || tipo == 20 || tipo == 21 || tipo == 22) && pantallaCubierta(MENUSELECCION)) {
        cargarMenuSeleccion_DATA_COM(paso);
        return fin();
    }
    if (!nuevo && tipo == 3 && pantallaCubierta(INTERACCION)) {
        mostrarFrameInteraccion_DATA_COM(paso);
        return fin();
    }
    // Type 24 asks for the user's attention in a panel. The other types that got this far are
    // shown on the value screen.
    if (tipo == 24)
        mostrarPasoAtencion_DATA_COM(paso);
    else
        mostrarFrameConsultarValoresInfo_DATA_COM(paso);
    fin();
}

void TCallbacksVentana::mostrarPasoAtencion_DATA_COM(const TPasoPtr& paso)
{
    // A repeat does not open the panel again unless mostrarConexion is set. The code is recorded
    // before the message is shown, so the next arrival of the same step stops here.
    if (!v_ || !paso || (!pasoNuevo(paso) && !v_->mostrarConexion))
        return;
    v_->mostrarConexion = false;
    v_->codigoPasoActual = paso->getCodPaso();
    mostrarMensajeAtencion(textoPaso(paso));
}

void TCallbacksVentana::mostrarMensajeAtencion(const QString& texto)
{
    if (!v_)
        return;
    TVentanaPrincipal& v = *v_;
    TPanelesVentana& p = v.paneles();
    // The bars are disabled while the attention panel waits for an answer.
    p.habilitarBarras(false);
    QWidget* panel = v.componente(QStringLiteral("Panel_MsjAtencionDataCom"));
    if (!panel)
        return;
    // The panel is centred on every call, since the window may have changed size since the last
    // message.
    p.centrarTop(panel);
    p.centrarLeft(panel);
    forms::setVisiblePropio(panel, true);
    panel->raise();
    auto* label = qobject_cast<QLabel*>(v.componente(QStringLiteral("Label_MensajeMsjAtencion")));
    if (label) {
        // Plain text keeps Qt from reading markup into a step text that contains angle brackets.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setText(texto);
        // Up to four lines fit the normal size. From five on, the label gives up the width of a
        // scroll bar and the lines are counted again, because narrower text can wrap into more of
        // them: if five become six, the height is 6 * kAltoLineaAtencion.
        const int n = TUtilsTexto::numeroLineasAjustado(label->font(), kAnchoAtencion, texto);
        if (n < 5) {
            label->setFixedSize(kAnchoAtencion, kAltoAtencion);
        } else {
            const int ancho = kAnchoAtencion - QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            const int lineas = TUtilsTexto::numeroLineasAjustado(label->font(), ancho, texto);
            label->setFixedSize(ancho, kAltoLineaAtencion * lineas);
        }
    }
    const IGestionAyudaPtr ayuda = gestionAyuda();
    QWidget* info = v.componente(QStringLiteral("RoundButton_InfoMsjAtencion"));
    QWidget* ok = v.componente(QStringLiteral("RoundButton_AceptarMsjAtencion"));
    // When the action has help, the Info button is shown and OK moves to x = 275 to leave it room.
    // Otherwise OK is centred: in a panel of 400 with a button of 100 it goes to 150.
    if (ayuda && ayuda->existeAyudaAccion()) {
        forms::setVisiblePropio(info, true);
        if (ok)
            ok->move(275, ok->y());
    } else {
        forms::setVisiblePropio(info, false);
        if (ok)
            ok->move((panel->width() - ok->width()) / 2, ok->y());
    }
}

// --- Runtime display family.

void TCallbacksVentana::mostrarFrameConsultarValoresInfo_DATA_COM(const TPasoPtr& paso)
{
    if (!v_)
        return;
    auto* c = v_->frameComo<IFrame_ConsultarValoresDataCom>(fConsultarValores);
    // With the screen already in use only the step's data is refreshed. Switching again would pull
    // the user out of the help or the technical information on top of it.
    if (pantallaCubierta(CONSULTARVALORES)) {
        if (c)
            c->mostrarInformacionPaso_DATA_COM(paso);
        return;
    }
    // The diagnosis buttons are restored before the new bar is configured, so that the bar's own
    // settings have the last word.
    v_->restaurarBotonesDiagnosis();
    cambiarA(CONSULTARVALORES, CONSULTARVALORES, CONSULTARVALORES, true, false);
    // The screen change creates the frame on its first use.
    c = v_ ? v_->frameComo<IFrame_ConsultarValoresDataCom>(fConsultarValores) : nullptr;
    if (c) {
        // The graph type is set before the frame loads the step.
        c->configurarTipoGrafico(1);
        c->cargarFrameInfo_DATA_COM(paso);
    }
    // Loading the frame may end the window, and it may also change the visible buttons, so the
    // keys are assigned only now and after a new test.
    if (v_)
        v_->botonera().asignarTeclasFuncion();
}

void TCallbacksVentana::mostrarFrameConsultarValores_DATA_COM(const TListaPtr& listaMedidas)
{
    if (!v_)
        return;
    auto* c = v_->frameComo<IFrame_ConsultarValoresRuntime>(fConsultarValores);
    if (pantallaCubierta(CONSULTARVALORES)) {
        if (c)
            c->mostrarInformacion_DATA_COM(listaMedidas);
        return;
    }
    v_->restaurarBotonesDiagnosis();
    // More measurements chosen than a page holds: the bar with the page buttons.
    const auto* m = v_->frameComo<IFrame_MedidasDinamicasVentana>(fMedidasDinamicas);
    // Only the bar depends on automatic paging; the information area and the frame are those of
    // CONSULTARVALORES in both cases. Without the measurement choice frame the normal bar is used.
    const TFrameActual bar = m && m->modoAutomatico() ? CONSULTARVALORESAUTOMATICO : CONSULTARVALORES;
    cambiarA(bar, CONSULTARVALORES, CONSULTARVALORES, true, false);
    // Fetched again, as the first pointer is null when the frame did not exist before the change.
    c = v_ ? v_->frameComo<IFrame_ConsultarValoresRuntime>(fConsultarValores) : nullptr;
    if (c) {
        c->configurarTipoGrafico(1);
        c->cargarFrame_DATA_COM(listaMedidas);
    }
    if (v_)
        v_->botonera().asignarTeclasFuncion();
}

void TCallbacksVentana::mostrarFrameConsultarValoresSystemDisplay_DATA_COM(const TSystemDisplayPtr& systemDisplay)
{
    if (!v_)
        return;
    // Unlike the two methods above, the display is loaded on every call; only the change of screen
    // is skipped when the live values are already in use.
    if (!pantallaCubierta(CONSULTARVALORES)) {
        v_->restaurarBotonesDiagnosis();
        // The display's bar: its page buttons.
        cambiarA(CONSULTARVALORESSYSTEMDISPLAY, CONSULTARVALORES, CONSULTARVALORES, true, false);
    }
    auto* c = v_ ? v_->frameComo<IFrame_ConsultarValoresRuntime>(fConsultarValores) : nullptr;
    if (c) {
        c->configurarTipoGrafico(1);
        c->cargarFrameSystemDisplay_DATA_COM(systemDisplay);
    }
    if (v_)
        v_->botonera().asignarTeclasFuncion();
}

void TCallbacksVentana::mostrarFrameInteraccion_DATA_COM(const TPasoPtr& paso)
{
    if (!v_)
        return;
    auto* i = v_->frameComo<IFrame_InteraccionDataCom>(fInteraccion);
    // While the interaction is in use, a step only refreshes it and the bar stays as it is.
    if (pantallaCubierta(INTERACCION)) {
        if (i)
            i->mostrarInformacion_DATA_COM(paso);
        return;
    }
    v_->restaurarBotonesDiagnosis();
    cambiarA(INTERACCION, INTERACCION, INTERACCION, true, false);
    if (i)
        i->cargarFrame_DATA_COM(paso);
}

void TCallbacksVentana::mostrarMenuInteraccion_DATA_COM(const TPasoPtr& paso)
{
    if (!v_)
        return;
    v_->restaurarBotonesDiagnosis();
    // No tab order or function keys are set for this screen. The frame is fetched further down,
    // once the change has made it.
    cambiarA(INTERACCIONTOTAL, INTERACCIONTOTAL, INTERACCIONTOTAL, false, false);
    // The headline shows the commercial name held by the host adapter. Without an adapter the
    // label keeps its text.
    if (auto* l = qobject_cast<QLabel*>(v_->componente(QStringLiteral("Label_HeadLine"))))
        if (TAdaptadorActiveX* a = adaptadorActiveXHost())
            l->setText(a->getNombreDenComercialSel());
    if (auto* t = v_->frameComo<IFrame_InteraccionTotalDataCom>(fInteraccionTotal))
        t->cargarFrame_DATA_COM(paso);
}

void TCallbacksVentana::cargarMenuSeleccion_DATA_COM(const TPasoPtr& paso)
{
    if (!v_ || !paso)
        return;
    auto* m = v_->frameComo<IFrame_MenuSeleccionDataCom>(fMenuSeleccion);
    const int32_t tipo = paso->getIdRepresentacion();
    // A repeat brings at most new values for the open menu, and a step without measurements
    // changes nothing. Only a new step rebuilds the menu.
    if (!pasoNuevo(paso)) {
        const TListaPtr medidas = paso->getMedidasPaso();
        if (m && medidas && medidas->numElementos() > 0)
            m->mostrarValoresConsultados_DATA_COM(medidas);
        return;
    }
    // The return-from-help mark is cleared on the existing frame before the change.
    if (m)
        m->setVolverAyuda(false);
    cambiarA(MENUSELECCION, MENUSELECCION, MENUSELECCION, true, false);
    // The change makes the frame on its first use.
    m = v_ ? v_->frameComo<IFrame_MenuSeleccionDataCom>(fMenuSeleccion) : nullptr;
    // The second argument is true for types 20 and 22 and false for 5 and 21.
    if (m)
        m->cargarFrame_DATA_COM(paso, tipo == 20 || tipo == 22);
    if (v_)
        v_->botonera().asignarTeclasFuncion();
}

void TCallbacksVentana::cargarMenuSeleccionOBD_DATA_COM(const TPasoPtr& paso)
{
    // A repeated step is ignored completely here, with no refresh of values as in the method
    // above.
    if (!v_ || !paso || !pasoNuevo(paso))
        return;
    auto* m = v_->frameComo<IFrame_MenuSeleccionDataCom>(fMenuSeleccion);
    if (m)
        m->setVolverAyuda(false);
    cambiarA(MENUSELECCION, MENUSELECCION, MENUSELECCION, true, false);
    m = v_ ? v_->frameComo<IFrame_MenuSeleccionDataCom>(fMenuSeleccion) : nullptr;
    if (m)
        m->cargarFrame_DATA_COM(paso, paso->getIdRepresentacion() == 22);
    if (v_)
        v_->botonera().asignarTeclasFuncion();
}

void TCallbacksVentana::cargarDiagnosisDATA_COM(const TPasoPtr& paso)
{
    if (!v_)
        return;
    auto* d = v_->frameComo<IFrame_DiagnosisDataCom>(fDiagnosis);
    // If the diagnosis is in use, its list is refreshed in place; tipoDiagnosis matters only when
    // the screen is loaded anew.
    if (pantallaCubierta(DIAGNOSIS)) {
        if (d)
            d->mostrarInformacion_DATACOM(paso);
        return;
    }
    v_->restaurarBotonesDiagnosis();
    cambiarA(DIAGNOSIS, DIAGNOSIS, DIAGNOSIS, false, false);
    if (d && v_)
        d->cargarFrame_DATACOM(paso, v_->tipoDiagnosis);
    if (v_)
        v_->botonera().asignarTeclasFuncion();
}

void TCallbacksVentana::recargarErroresDiagnosis()
{
    if (!v_)
        return;
    // The shown communication frame is closed before the same action is run again.
    v_->formularioPrincipal().cerrarFrameMostradoComunicacion(true);
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const comunicacion::TFComunicacionPtr clasica = comunicacion::fComunicacionClasica();
    const TAccionPtr accion = clasica ? clasica->getAccion() : nullptr;
    // On the old connection the classic facade simply repeats its current action by code, and
    // nothing of the step state below applies.
    if (sel.SistemaSel && sel.SistemaSel->getConexionVieja()) {
        if (clasica && accion)
            clasica->realizarAccion(accion->getCodigo());
        return;
    }
    terminarEspera();
    // Clearing the recorded code makes the diagnosis's next step count as new even if it has the
    // code of the last one, unless that code is 0.
    v_->codigoPasoActual = 0;
    // Pending events are handled before the new run. They may close the window, which is why v_ is
    // tested again right after.
    MessagePump::procesarMensajes();
    if (!v_ || !accion || accion->getIdTratamiento() != 4)
        return;
    v_->tipoDiagnosis = 0;
    if (const TGestionLogPtr log = gestionLog()) {
        TGestionSeleccion* g = gestionSeleccion();
        log->escribirAccion(2, accion->getId(), accion->getNombre(),
                            g ? g->obtenerNombreAccionEsp(accion->getId()) : QString(), accion->getIdSistemaAccion(),
                            accion->getCodigo());
    }
    const IFormularioConexionPtr c = formularioConexion();
    // The interface pointer shares ownership with the object from de(), so while the engine holds
    // it the whole callbacks object stays alive.
    motorVentana().realizarDiagnosis(accion->getId(), accion->getCodigo(), c ? c->diagnosisFrame() : nullptr,
                                     IExtraTest_DATA_COMPtr(de(*v_), static_cast<IExtraTest_DATA_COM*>(this)));
}

void TCallbacksVentana::mostrarMenuDisplay(int32_t tipoVisualizacion, const QByteArray& textos)
{
    if (!v_)
        return;
    TFrameBase* f = v_->frameEnPrimerUso(fMenuDisplay);
    auto* m = dynamic_cast<IFrame_MenuDisplayDataCom*>(f);
    // The first call opens the screen and loads it with its display type. While it stays open,
    // further calls replace only the texts, and tipoVisualizacion is ignored.
    if (v_->frame_Actual != MENUDISPLAY) {
        v_->configurarBotonera(MENUDISPLAY);
        v_->cargarInformationArea(MENUDISPLAY);
        v_->cambiarFrame(MENUDISPLAY, f);
        if (m)
            m->cargarFrame(tipoVisualizacion, textos);
        v_->botonera().asignarTeclasFuncion();
    } else if (m) {
        m->actualizarFrame(textos);
    }
}

// --- End of an action.

void TCallbacksVentana::finalizarAccion_DATA_COM()
{
    if (!v_)
        return;
    terminarEspera();
    // The report's values are read before the frames below are closed or reset.
    if (auto* t = v_->frameComo<IFrame_TipoAccionVentana>(fTipoAccion))
        t->obtenerValoresDiagnosisInforme();
    auto* g = v_->frameComo<IFrame_TipoAccionDataCom>(fTipoAccion);
    // If the graph summary is shown, the screen stays open for it. Otherwise the communication
    // frame is closed and the action's final reset follows.
    if (!g || !g->mostarGraficasResume()) {
        v_->formularioPrincipal().cerrarFrameMostradoComunicacion(false);
        if (v_)
            v_->formularioPrincipal().reseteoFinalAccion();
    }
    if (v_ && v_->componenteVisible(QStringLiteral("Panel_EsperaConexion")))
        v_->cerrarEsperaConexion();
}

// --- Errors.

void TCallbacksVentana::mostrarError_DATA_COM(int32_t idError)
{
    MessagePump::procesarMensajes();
    // Error 17 only shows its text: the system stays connected and no snapshot is requested. Every
    // other code disconnects first, so the message appears with the connection already closed.
    if (idError != 17) {
        const IFormularioConexionPtr c = formularioConexion();
        motorVentana().desconectarSistema(c ? c->accionesTipoAccion() : nullptr, true, true);
        snapshotFinal();
    }
    textoError(idError);
}

void TCallbacksVentana::mostrarErrorVCI_DATA_COM(int32_t idError)
{
    MessagePump::procesarMensajes();
    // An interface error drops the interface and stops the timer, without going through the
    // system's disconnection or the final snapshot.
    motorVentana().desconectarVCI();
    motorVentana().stopTimer();
    textoError(idError);
}

void TCallbacksVentana::mostrarErrorVSS_DATA_COM(int32_t idError)
{
    // The timer is stopped before the interface is disconnected, so that it does not fire against
    // a closed connection.
    motorVentana().stopTimer();
    motorVentana().desconectarVCI();
    snapshotFinal();
    textoError(idError);
}

void TCallbacksVentana::mostrarErrorRP1210_DATA_COM(int32_t idError, int32_t subError)
{
    const IFormularioConexionPtr c = formularioConexion();
    motorVentana().desconectarSistema(c ? c->accionesTipoAccion() : nullptr, true, true);
    snapshotFinal();
    textoErrorRP1210(idError, subError);
}

void TCallbacksVentana::mostrarErrorRP1210VSS_DATA_COM(int32_t idError, int32_t subError)
{
    motorVentana().stopTimer();
    motorVentana().desconectarVCI();
    snapshotFinal();
    textoErrorRP1210(idError, subError);
}

void TCallbacksVentana::mostrarErrorOverview_DATA_COM(int32_t idError)
{
    IMotorVentana& m = motorVentana();
    // During an overview's diagnosis the error is only logged and marked with state 2, and the
    // user sees no message.
    if (m.getDiagnosisOverview()) {
        comentarioCb(QStringLiteral("Error de comunicación %1 al realizar diagnosis").arg(idError));
        m.setErroresDisponibles(2);
    } else if (idError == 4 || idError == 56) {
        if (const TGestionLogPtr l = gestionLog())
            l->escribirComentarioEspecial(idError == 4 ? QStringLiteral("Error 004") : QStringLiteral("Error 056"));
        m.setConectadoOverview(2);
    } else {
        // Any other code disconnects the overview's system and sets state 4. The user sees text 77
        // rather than the text of idError.
        m.desconectarSistemaOverview();
        m.setConectadoOverview(4);
        textoError(77);
    }
}

void TCallbacksVentana::mostrarErrorOverviewVCI_DATA_COM(int32_t idError)
{
    motorVentana().setConectadoOverview(4);
    motorVentana().desconectarVCI();
    textoError(idError);
}

int32_t TCallbacksVentana::tratamientoError18()
{
    // The partial disconnection is reset before going back, since volverFrameConectores acts only
    // if the action-type screen is the current one by then. The result is always 2.
    resetearDesconexionParcial_DATA_COM();
    volverFrameConectores_DATA_COM();
    return 2;
}

// --- IAspectosGraficos_DATA_COM.

void TCallbacksVentana::reseteoConexion_DATA_COM()
{
    // The connection's reset belongs to the disconnection reset of the screen flow; without it the screen
    // stays as it is.
    if (v_)
        v_->formularioPrincipal().resetearFrameMostrado(false);
}

void TCallbacksVentana::reseteoDesconexion_DATA_COM()
{
    if (v_)
        v_->formularioPrincipal().resetearDesconexion();
}

void TCallbacksVentana::mostrarMensajeInformacion_DATA_COM(const QString& sms)
{
    if (v_)
        v_->mostrarMensajeInformacion(sms, false);
}

void TCallbacksVentana::mostrarMensajeInformacionQuorvinFeedback_DATA_COM(const QString& sms)
{
    cerrarFormularioEspera();
    mostrarMensajeInformacion_DATA_COM(sms);
}

void TCallbacksVentana::mostrarMensajeEspera(int32_t configEspera, const QString& sms)
{
    if (v_)
        v_->paneles().mostrarMensajeEspera(configEspera, sms);
}

void TCallbacksVentana::cerrarFormularioEspera()
{
    // Without a window there is no panel to close, but the wait itself must still be ended or its
    // caller would go on waiting.
    if (v_)
        v_->paneles().cerrarFormularioEspera();
    else
        terminarEspera();
}

void TCallbacksVentana::resetearDesconexionParcial_DATA_COM()
{
    if (!v_)
        return;
    v_->formularioPrincipal().cerrarFrameMostradoComunicacion(true);
    // Closing the frame may run window code, so the pointer is tested again before the reset.
    if (v_)
        v_->formularioPrincipal().resetearDesconexion();
}

void TCallbacksVentana::volverFrameConectores_DATA_COM()
{
    if (v_ && v_->frame_Actual == TIPOACCION)
        v_->anteriorFrame();
}

void TCallbacksVentana::mostrarMensajeError_DATA_COM(const QString& cabecera, const QString& texto, int32_t codError,
                                                     bool checkVAL)
{
    if (v_)
        v_->mensajeError(cabecera, texto, codError, checkVAL);
}

bool TCallbacksVentana::estaMostradoMensajeEspera_DATA_COM()
{
    return v_ && (v_->componenteVisible(QStringLiteral("Panel_Espera")) ||
                  v_->componenteVisible(QStringLiteral("Panel_EsperaConexion")));
}

TVarianteDataComPtr TCallbacksVentana::mostrarMenuVariantes(const TListaPtr& listadoVariantes, bool fw)
{
    if (!v_)
        return nullptr;
    // A waiting panel still open would cover the menu, so it is closed first.
    if (estaMostradoMensajeEspera_DATA_COM())
        cerrarFormularioEspera();
    TFrameBase* f = v_->frameEnPrimerUso(fMenuVariantes);
    v_->configurarBotonera(MENUVARIANTES);
    v_->cargarInformationArea(MENUSELECCION);
    v_->cambiarFrame(MENUVARIANTES, f);
    // The result stays null if the frame does not offer the variants interface. Otherwise it is
    // whatever cargarFrame returns, and it is handed back even if the window ended meanwhile.
    TVarianteDataComPtr r;
    if (auto* m = dynamic_cast<IFrame_MenuVariantesDataCom*>(f))
        r = m->cargarFrame(listadoVariantes, fw);
    if (!v_)
        return r;
    v_->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
    v_->botonera().asignarTeclasFuncion();
    return r;
}

void TCallbacksVentana::mostrarMenuVariantesEdicion(const TListaPtr& listadoVariantesContenido)
{
    if (!v_)
        return;
    if (estaMostradoMensajeEspera_DATA_COM())
        cerrarFormularioEspera();
    TFrameBase* f = v_->frameEnPrimerUso(fMenuVariantesEdicion);
    // The screen is changed only once, with the bar of MENUVARIANTES; further calls just load the
    // new contents into the open frame.
    if (v_->frame_Actual != MENUVARIANTESEDICION) {
        v_->configurarBotonera(MENUVARIANTES);
        v_->cargarInformationArea(MENUSELECCION);
        v_->cambiarFrame(MENUVARIANTESEDICION, f);
    }
    if (auto* m = dynamic_cast<IFrame_MenuVariantesEdicionDataCom*>(f))
        m->cargarFrame(listadoVariantesContenido);
    if (!v_)
        return;
    v_->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
    v_->botonera().asignarTeclasFuncion();
}

void TCallbacksVentana::indicarComunicacion()
{
    // The communication indicator of the information area pulses with the bar's own animation.
    if (v_)
        v_->actualizarBarraProgresoConexion(v_->posicionProgressBar);
}

void TCallbacksVentana::reseteoErrorComunicacion(int32_t tipoReset)
{
    if (v_)
        v_->formularioPrincipal().reseteoErrorComunicacion(tipoReset);
}

QString TCallbacksVentana::obtenerVersionFWDesigntemplate()
{
    const TAdaptadorActiveX* a = adaptadorActiveXHost();
    return a ? a->getVersionFW() : QString();
}

int32_t TCallbacksVentana::vehicleSystemScanDataCom(const QString& sistPre, const QString& numErrores,
                                                    const QString& fabricante, const QString& VIN,
                                                    const QString& modeloSistema, const QString& distanciaRecorrida,
                                                    TDenominacionComercialPtr& denComercial, QString& VINSel,
                                                    QString& DistanciaRecorridaSel)
{
    if (!v_)
        return -1;
    return TScansVentana::de(*v_).vehicleSystemScanDataCom(sistPre, numErrores, fabricante, VIN, modeloSistema,
                                                           distanciaRecorrida, denComercial, VINSel,
                                                           DistanciaRecorridaSel);
}

int32_t TCallbacksVentana::cargarSistemasVSS_DataCom(const QString& VINSel, const QStringList* VINs,
                                                     const QStringList* distancias, bool errorNavistar,
                                                     QString& DistanciaRecorridaSel, bool error)
{
    if (!v_)
        return -1;
    return TScansVentana::de(*v_).cargarSistemasVSS_DataCom(VINSel, VINs, distancias, errorNavistar,
                                                            DistanciaRecorridaSel, error);
}

bool TCallbacksVentana::getMenuVariantesEdicion()
{
    TConfiguracion* h = TConfiguracion::instancia();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const int32_t idModelo = sel.ModeloSel ? sel.ModeloSel->getId() : -1;
    // True when the selected model is not the one stored for the variants edition, or when there
    // is no configuration. No selected model counts as -1 in the comparison.
    return !h || idModelo != h->getIdModeloSeleccionadoVariantesEdicion();
}

void TCallbacksVentana::gestionarVariantesModoSilencioso(const TListaPtr& listadoVariantesContenido)
{
    if (!v_)
        return;
    // The frame is made if needed but never brought to the front: the variants are handled without
    // a change of screen.
    if (auto* m = dynamic_cast<IFrame_MenuVariantesEdicionDataCom*>(v_->frameEnPrimerUso(fMenuVariantesEdicion)))
        m->gestionarVariantesModoSilencioso(listadoVariantesContenido);
}

void TCallbacksVentana::actualizarBarraProgresoConexion(int32_t posicion)
{
    if (v_)
        v_->actualizarBarraProgresoConexion(posicion);
}

void TCallbacksVentana::guardarConectorEnMemoria()
{
    TGestionSeleccion* g = gestionSeleccion();
    if (!g)
        return;
    const TSeleccion sel = g->obtenerSeleccion();
    // The two connectors of the selection are brought into line. The connection's connector wins
    // when both are set, the model's fills in when it is the only one, and with neither nothing
    // changes.
    if (sel.ConectorConexion)
        g->seleccionarConectorModelo(sel.ConectorConexion);
    else if (sel.ConectorModelo)
        g->seleccionarConectorConexion(sel.ConectorModelo);
}

void TCallbacksVentana::showKorvexticketWindow()
{
    if (v_)
        v_->formulario().showKorvexticketWindow();
}

void TCallbacksVentana::guargarGenericPath(const QString& pathGEneric)
{
    if (v_)
        v_->formulario().guargarGenericPath(pathGEneric);
}

void TCallbacksVentana::mostrarMensajeInformacionAceptarCancelar_DATA_COM(const QString& sms)
{
    // The waiting panel is closed before the question appears, and closing it may end the window.
    // Only accepting opens the ticket window.
    cerrarFormularioEspera();
    if (!v_)
        return;
    if (v_->mostrarMensajeInformativo(textoMensajeCb("Etiqueta_Informacion"), sms, textoMensajeCb("Mensaje_Continuar"),
                                      textoMensajeCb("Mensaje_Cancelar")))
        showKorvexticketWindow();
}

int32_t TCallbacksVentana::establecerSistemaConcretoSegundaIdentificacion(const QString& parametroIdentificacion)
{
    // The connectors are aligned before the identification, because it works on the selection they
    // belong to.
    guardarConectorEnMemoria();
    TGestionSeleccion* g = gestionSeleccion();
    if (!g || !v_)
        return -1;
    const int32_t r = g->establecerSistemaConcreto(parametroIdentificacion);
    TAdaptadorActiveX* a = adaptadorActiveXHost();
    // Three outcomes: connect when it is allowed; tell the user when the selection permits no
    // connections at all; do nothing when connections exist but connecting is not allowed now.
    const auto conectarOAvisar = [&] {
        if (g->permitirConectar()) {
            if (a && v_)
                a->conectar(v_->formulario().FEvents, false);
        } else if (!g->permitirConexiones() && v_) {
            v_->paneles().mostrarMensaje(textoMensajeCb("Mensaje_Informativo1"), textoMensajeCb("Mensaje_NoTieneConexiones"), false);
        }
    };
    if (r == 3) {
        conectarOAvisar();
    } else if (r == 4) {
        MessagePump::procesarMensajes();
        const TSeleccion sel = g->obtenerSeleccion();
        const TListaPtr fabricantes = sel.DenComercialSel ? sel.DenComercialSel->getFabricantes() : nullptr;
        // Result 4 offers the SAE models if the commercial name has manufacturers to choose from.
        // With none it is treated like result 3.
        if (fabricantes && fabricantes->numElementos() > 0 && v_) {
            v_->configurarBotonera(MODELOSSAE);
            v_->cargarInformationArea(MODELOSSAE);
            v_->cambiarFrame(MODELOSSAE, v_->frameDe(fModelosSAE));
            cerrarFormularioEspera();
            TFlujoPantallas::de(*v_).cargarModelosSAE();
        } else {
            conectarOAvisar();
        }
    } else if (r == 5) {
        // Result 5 clears both connectors after the message, so no later connection uses the ones
        // of this attempt. Results other than 3, 4 and 5 are only returned.
        v_->mostrarMensajeInformacion(textoMensajeCb("Mensaje_SistemasPresentesConcretos0"), false);
        g->seleccionarConectorModelo(nullptr);
        g->seleccionarConectorConexion(nullptr);
    }
    return r;
}

// --- IDatosVCI_DATA_COM.

void TCallbacksVentana::setDatosDispositivo(const QString&, const QString&, const QString&)
{
    // The device data itself is not used; its arrival ends the wait.
    terminarEspera();
}

// --- ISeleccion_DATA_COM.

TListaPtr TCallbacksVentana::obtenerListadoProtocolos(int32_t idSistema)
{
    TGestionSeleccion* g = gestionSeleccion();
    return g ? g->getProtocolosDllIndividual(idSistema) : nullptr;
}

int32_t TCallbacksVentana::obtenerIdModelo()
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    return sel.ModeloSel ? sel.ModeloSel->getId() : -1;
}

int32_t TCallbacksVentana::obtenerIdDenominacionComercial()
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    return sel.DenComercialSel ? sel.DenComercialSel->getId() : -1;
}

int32_t TCallbacksVentana::getTipoVisualizacionSistema()
{
    return v_ ? TScansVentana::de(*v_).getTipoVisualizacionSistema() : 0;
}

QByteArray TCallbacksVentana::obtenerNombreDenominacionComercial()
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // The engine takes Latin-1 bytes, so characters outside that set do not survive the
    // conversion.
    return sel.DenComercialSel ? sel.DenComercialSel->getCodigo().toLatin1() : QByteArray();
}

QByteArray TCallbacksVentana::obtenerCodigoProtocolos(const TObjectPtr& protocolo)
{
    // An object of another type, like a null one, gives an empty code instead of a bad cast.
    const auto p = std::dynamic_pointer_cast<TProtocoloSistema>(protocolo);
    return p ? p->getCodigo().toLatin1() : QByteArray();
}

QByteArray TCallbacksVentana::obtenerVelocidadesProtocolos(const TObjectPtr& protocolo, int32_t posicion)
{
    const auto p = std::dynamic_pointer_cast<TProtocoloSistema>(protocolo);
    const TListaPtr v = p ? p->getVelocidades() : nullptr;
    // Valid positions run from 0 to the count minus one; outside them the answer is empty. The
    // speed is the key of the list entry, not its object.
    if (!v || posicion < 0 || posicion >= v->numElementos())
        return {};
    return v->getClave(posicion).toLatin1();
}

int32_t TCallbacksVentana::obtenerNumeroVelocidadesProtocolos(const TObjectPtr& protocolo)
{
    const auto p = std::dynamic_pointer_cast<TProtocoloSistema>(protocolo);
    const TListaPtr v = p ? p->getVelocidades() : nullptr;
    return v ? v->numElementos() : 0;
}

QByteArray TCallbacksVentana::getNameFicheroSnapshot(bool conectSistema)
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    QString nombre;
    // For a connected system the file takes the commercial name's code. Otherwise it takes the
    // model's name, or VSS when no model is selected. The result may be empty if the name is
    // refused.
    if (conectSistema)
        nombre = sel.DenComercialSel ? sel.DenComercialSel->getCodigo() : QString();
    else
        nombre = sel.ModeloSel ? sel.ModeloSel->getNombre() : QStringLiteral("VSS");
    return nombreFicheroSeguro(nombre).toLatin1();
}

void TCallbacksVentana::setTextoSnapshot(int32_t configuraciones)
{
    if (v_)
        TSnapshotVentana::de(*v_).setTextoSnapshot(configuraciones);
}

void TCallbacksVentana::habilitarPanelSnapshot()
{
    if (v_)
        TSnapshotVentana::de(*v_).habilitarPanelSnapshot();
}

QString TCallbacksVentana::obtenerGenericPath()
{
    TConfiguracion* h = TConfiguracion::instancia();
    if (!v_ || !h)
        return {};
    // The folder name is appended directly, so the configured path must end with a separator.
    const QDir carpeta(h->getPath() + QStringLiteral("Trailer_Datasets"));
    // Only the last part of the form's path is kept: "data/sets/a.bin" gives "a.bin", which is
    // then looked for in the datasets folder.
    const QString nombre = QFileInfo(v_->formulario().obtenerGenericPath()).fileName();
    const QString seguro = nombreFicheroSeguro(nombre);
    // The folder is created on demand; a refused name or a failed creation gives an empty path.
    if (seguro.isEmpty() || !QDir().mkpath(carpeta.absolutePath()))
        return {};
    const QString ruta = QDir::cleanPath(carpeta.absoluteFilePath(seguro));
    // The file stays inside the folder.
    if (!ruta.startsWith(QDir::cleanPath(carpeta.absolutePath()) + QLatin1Char('/')))
        return {};
    return ruta;
}

bool TCallbacksVentana::getDemoStatus()
{
    const TAdaptadorActiveX* a = adaptadorActiveXHost();
    return a && a->getFlagDemo() == 1;
}

QString TCallbacksVentana::getDemoStatusHexadecimal()
{
    const TAdaptadorActiveX* a = adaptadorActiveXHost();
    const int32_t flag = a ? a->getFlagDemo() : 0;
    comentarioCb(flag == 1 ? QStringLiteral("Modo Demo") : QStringLiteral("Modo Real"));
    // Upper-case hexadecimal without a prefix: 26 gives "1A". The unsigned cast makes a negative
    // flag print as its 32 bits, so -1 gives "FFFFFFFF".
    return QString::number(static_cast<uint32_t>(flag), 16).toUpper();
}

void TCallbacksVentana::resetearDenComercialesPresentes()
{
    if (TGestionSeleccion* g = gestionSeleccion())
        g->resetearDenComercialesPresentes();
}

int32_t TCallbacksVentana::establecerSistemaConcreto(TDenominacionComercialPtr& denComercialPrincipal,
                                                     const QString& parametroIdentificacion, bool& errorNavistar)
{
    return v_ ? TScansVentana::de(*v_).establecerSistemaConcreto(denComercialPrincipal, parametroIdentificacion,
                                                                 errorNavistar)
              : -1;
}

int32_t TCallbacksVentana::getVersionProyecto()
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerInforAplicacion().id : 0;
}

QString TCallbacksVentana::obtenerCadenaConexionVSS()
{
    return v_ ? TScansVentana::de(*v_).obtenerCadenaConexionVSS() : QString();
}

QString TCallbacksVentana::obtenerValorResolucion_DataCom(const TMedidaDataComPtr&, const QString& valor)
{
    // The value as the runtime gives it: the live-value screens format it with their resolution.
    return valor;
}

int32_t TCallbacksVentana::obtenerTipoHerencia()
{
    const TSistemaPtr s = sistemaSeleccionadoCb();
    return s ? s->getTipoHerencia() : -1;
}

TAccionPtr TCallbacksVentana::accionSeleccionada()
{
    const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica();
    return c ? c->getAccion() : nullptr;
}

// --- Services for other parts.

QString TCallbacksVentana::estaCheckeadoServicio(int32_t idServicio)
{
    // Without a window a service counts as not checked.
    return v_ ? v_->estaCheckeadoServicio(idServicio) : QStringLiteral("NO");
}

QString TCallbacksVentana::obtenerComentarios(int32_t idServicio)
{
    return v_ ? v_->obtenerComentarios(idServicio) : QString();
}

void TCallbacksVentana::forzarSalidaSystemOverview()
{
    if (!v_)
        return;
    TVentanaPrincipal& v = *v_;
    // The overview is marked as finished before the selection screen is rebuilt.
    v.systemOverviewInProcess = false;
    v.configurarBotonera(SELECCION);
    v.configurarOrdenTabulacion(SELECCION);
    if (auto* s = v.frameComo<IFrame_SeleccionSistemaVentana>(fSeleccionSistema))
        s->habilitarBotonContinuar();
    v.cargarInformationArea(SELECCION);
    TFrameBase* f = v.frameDe(fSeleccionSistema);
    v.cambiarFrame(SELECCION, f);
    // Without the selection frame there is no grid to restore, and the bar and the information
    // area are already in place.
    if (!f)
        return;
    // The row chosen before the overview is applied again: the system's, or else the system type's.
    auto* sistemas = f->findChild<TListGridSimple*>(QStringLiteral("ListGridSimple_Sistema"));
    // With one fixed row, ItemIndex 1 gives 0 and the system grid is used; ItemIndex 0 gives -1,
    // so the type grid is used instead.
    auto* tipos = f->findChild<TListGridSimple*>(QStringLiteral("ListGridSimple_TipoSistema"));
    // The grid's item index counts its fixed rows: a data row is current from FixedRows on.
    TListGridSimple* grid = sistemas && sistemas->ItemIndex() - sistemas->FixedRows() > -1 ? sistemas : tipos;
    if (!grid)
        return;
    // The handler is called directly to apply the current row as a click would, because the row
    // itself has not changed.
    if (grid->OnClick)
        grid->OnClick(grid);
    // Focus is given only to a grid that can be reached at this moment.
    if (forms::alcanzable(grid))
        grid->setFocus(Qt::OtherFocusReason);
}

} // namespace korvex
