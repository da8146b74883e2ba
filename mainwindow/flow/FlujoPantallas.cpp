/*
 * Drives the main window from one screen to the next: it loads screens, and on Continue picks what
 * follows from the screen now shown and the current selection. A load normally sets the button
 * bar, tab order and information area, changes the frame, fills it and then assigns the function
 * keys. Plain screens take these steps from a table, the diagnosis function screens go through
 * cargarFuncion, and some screens run them by hand. The steps are called through IPasosPantalla,
 * so they can be replaced. The handlers share the window's frame and flag fields, and those that
 * start a connection rely on the device lock being taken first.
 */
#include "mainwindow/flow/FlujoPantallas.h"


#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/scans/ScansVentana.h"
#include "screens/diagnosis/services/FramesVentana.h"
#include "screens/diagnosis/services/FramesMedidas.h"
#include "screens/selection/services/FramesNafta.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"

#include "catalogue/selection/SistemaPresente.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/TipoSistema.h"
#include "mainwindow/services/FormularioConexion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Marca.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoVehiculo.h"
#include "foundation/utils/Clock.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "platform/namedlock/NamedLock.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace korvex {

namespace {

// The window's own steps.
class TPasosVentana : public IPasosPantalla {
public:
    // Only a reference to the window is kept, so these steps must not outlive it. They are deleted
    // together with the flow, which is a child of the window.
    explicit TPasosVentana(TVentanaPrincipal& v) : v_(v) {}
    void configurarBotonera(TFrameActual p) override { v_.configurarBotonera(p); }
    void configurarOrdenTabulacion(TFrameActual p) override { v_.configurarOrdenTabulacion(p); }
    void cargarInformationArea(TFrameActual p) override { v_.cargarInformationArea(p); }
    TFrameBase* frameEnPrimerUso(TCampoFrame c) override { return v_.frameEnPrimerUso(c); }
    void cambiarFrame(TFrameActual p, TFrameBase* f) override { v_.cambiarFrame(p, f); }
    // The name is ignored here and serves only other implementations of the interface. The load
    // runs at once, and callers rely on that: their lambdas capture locals by reference.
    void cargaFrame(const QString&, const std::function<void()>& carga) override { carga(); }
    void asignarTeclasFuncion() override { v_.botonera().asignarTeclasFuncion(); }
    void redimensionarBotonera(TFrameActual p) override { v_.botonera().redimensionarBotonera(p); }
    // The flow is looked up through the window, so the steps need no pointer to it and can be
    // built before it exists.
    void reseteoInicioAccion() override { TFlujoPantallas::de(v_).reseteoInicioAccion(); }
    void menuInformacionTecnica(const QString& menu) override
    {
        // The window's menu item of that name, when it has one.
        if (auto* a = v_.formulario().findChild<QAction*>(menu))
            a->trigger();
    }
    void obtenerSistemaSel() override
    {
        // With no adapter from the host, the selected system is simply not asked for.
        if (TAdaptadorActiveX* a = adaptadorActiveXHost())
            a->obtenerSistemaSel(v_.formulario().FEvents);
    }
    void conectarAdaptador(bool botonView) override
    {
        if (TAdaptadorActiveX* a = adaptadorActiveXHost())
            a->conectar(v_.formulario().FEvents, botonView);
    }
    void mostrarMensajeInformacion(const QString& texto) override
    {
        v_.formularioPrincipal().mostrarMensajeInformacion(texto, false, false);
    }
    int32_t cargarFicheroPIC(const QString& fichero, int32_t idSistema) override
    {
        // The 0 given when there is no classic communication reads as nothing to stop for in
        // siguienteConexionesSystemOverview, which goes on to its next trade name.
        const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica();
        return c ? c->cargarFicheroPIC(true, fichero, idSistema) : 0;
    }
    bool preguntar(const QString& cabecera, const QString& texto) override
    {
        // Without a configuration the question is still asked, with empty button texts.
        TConfiguracion* h = TConfiguracion::instancia();
        return v_.formularioPrincipal().mostrarMensajeInformativo(
            cabecera, texto, h ? h->obtenerMensaje(QStringLiteral("Mensaje_Continuar")) : QString(),
            h ? h->obtenerMensaje(QStringLiteral("Mensaje_Cancelar")) : QString());
    }
    void iniciarVehicleSystemScan(const QByteArray& codMux) override
    {
        // With no DATA_COM instance nothing is started. A missing connection form only turns its
        // error and graphics interfaces into null arguments.
        if (!TFDiagDATA_COM::instancia())
            return;
        const IFormularioConexionPtr c = formularioConexion();
        TFDiagDATA_COM::iniciarVehicleSystemScan(codMux, c ? c->iErrores() : nullptr,
                                                 c ? c->iAspectosGraficos() : nullptr, true);
    }
    int32_t conectarSystemOverview(const QString& ruta, const IFormularioConexionPtr& conexion) override
    {
        // Any value other than 0 makes siguienteConexionesSystemOverview return before it shows
        // the overview, so -1 here means the overview stays closed.
        if (!TFDiagDATA_COM::instancia())
            return -1;
        return TFDiagDATA_COM::conectarVCISystemOverview(ruta, conexion ? conexion->iErrores() : nullptr,
                                                         conexion ? conexion->iAspectosGraficos() : nullptr);
    }
    void forzarSalidaSystemOverview() override
    {
        if (const TCallbacksVentanaPtr c = TCallbacksVentana::de(v_))
            c->forzarSalidaSystemOverview();
    }

private:
    TVentanaPrincipal& v_;
};

using F = TFrameActual;

// The plain loaders: screen, frame, Bar, Tab, Info, first use, only when not shown, load, Keys.
const TFilaCargador kCargadores[] = {
    {"cargarSeleccion", SELECCION, fSeleccionSistema, true, true, true, false, false, "cargarFrame", false},
    {"cargarConexiones", CONEXIONES, fSockets, true, true, true, false, false, "cargarFrame", false},
    {"cargarInstrucciones", INSTRUCCIONES, fSafety, true, false, true, false, false, "cargarFrame", false},
    {"cargarAyudaDenComerciales", AYUDADENCOMERCIALES, fHelpDenComerciales, true, false, true, true, false,
     "cargarFrame", false},
    {"cargarPasosSintomatologia", PASOSSINTOMATOLOGIA, fPasosSintomatologia, true, false, true, false, false,
     "cargarFrame", false},
    {"cargarDatosModelo", DATOSMODELO, fModelInfo, true, false, true, false, false, "cargarFrame", false},
    {"cargarTipoDatoTecnicoSistema", DATOSTECNICOSSISTEMA, fTechnicalData, true, false, true, false, false,
     "cargarFrame", false},
    {"cargarComponente", DATOSTECNICOSSISTEMA, fTechnicalData, true, false, true, false, false,
     "cargarFrameComponentes", false},
    {"cargarEsquemaElectrico", ESQUEMAELECTRICO, fEsquemaElectrico, true, true, true, false, false, "cargarFrame",
     false},
    {"cargarInfoComponente", INFOCOMPONENTE, fTechnicalData, true, false, true, false, false, "cargarFrameComponentes",
     false},
    {"cargarInfoComponenteError", INFOCOMPONENTEERROR, fTechnicalData, true, false, true, false, false,
     "cargarFrameComponentes", false},
    {"cargarInfoComponenteComunicadoTecnico", INFOCOMPONENTECOMUNICADO, fInfComponente, true, false, true, false,
     false, "cargarFrame", false},
    {"cargarNotaTecnica", NOTATECNICA, fNotaTecnica, true, true, true, false, false, "cargarFrame", false},
    {"cargarComunicadoTecnico", NOTATECNICA, fNotaTecnica, true, true, true, false, false, "cargarFrame", false},
    {"cargarTroubleShooting", TROUBLESHOOTING, fNotaTecnica, true, true, false, false, false,
     "cargarFrameTroubleShooting", false},
    {"cargarPlaca", NOTATECNICA, fNotaTecnica, true, true, true, false, false, "cargarFramePlaca", false},
    {"cargarTipoDatoTecnicoMotorizacion", DATOSTECNICOSMOTORIZACION, fTechnicalData, true, false, true, false, false,
     "cargarFrame", false},
    {"cargarServicio", SERVICIOS, fService, true, false, true, false, false, "cargarFrame", false},
    {"cargarAyudaAgrupacionModelo", AYUDAAGRUPACION, fAyuda, true, true, true, false, false,
     "cargarImagenAgrupacionModelo", false},
    {"cargarInfo", AYUDAACCION, fAyuda, true, true, true, false, false, "visualizarInfo", false},
    {"cargarAyudaError", AYUDAERROR, fAyudaError, true, false, true, false, true, "cargarFrame", false},
    {"cargarInfoError", INFOERROR, fInfError, true, false, true, false, true, "cargarFrame", true},
    {"cargarInfoError_DATA_COM", INFOERROR, fInfError, true, false, true, false, true, "cargarFrame_DATA_COM", false},
    {"cargarInfoErrorSO", INFOERROROVERVIEW, fInfError, true, false, false, false, true, "cargarFrameSO", true},
    {"cargarInfoErrorSO_DATA_COM", INFOERROROVERVIEW, fInfError, true, false, false, false, true,
     "cargarFrameSO_DATA_COM", false},
    {"cargarAgrupacionAccion", ACCION, fAccion, true, false, true, false, false, "cargarFrame", false},
    {"cargarGruposMedidasUsuario", GRUPOSMEDIDASUSUARIO, fGruposMedidasUsuario, true, false, true, true, false,
     "cargarFrame", true},
    {"cargarTipoAccion", TIPOACCION, fTipoAccion, true, false, true, false, true, "cargarFrame", false},
    {"cargarSystemScan", SYSTEMSCAN, fSystemScan, true, true, true, false, false, "cargarFrame", false},
    {"cargarInfoVSS", INFOVSS, fInfoVSS, true, true, true, false, false, "cargarFrame", false},
    {"cargarFrameIntroducirVIN", INTRODUCIRVIN, fIntroducirVIN, true, false, true, false, false, "cargarFrame", false},
    {"cargarFrameSeleccionManual", SELECCIONMANUALNAFTA, fSeleccionManualNafta, true, false, true, false, false,
     "cargarFrame", false},
    {"cargarFrameUltimosVehiculos", ULTIMOSVEHICULOS, fUltimosVehiculos, true, false, true, false, false,
     "cargarFrame", false},
    {"cargarFrameFavoritos", FAVORITOS, fFavoritos, true, false, true, false, false, "cargarFrame", false},
    {"cargarConexionesNafta", CONEXIONES, fSockets, true, true, true, false, false, "cargarFrame", false},
    {"cargarModelosSAE", MODELOSSAE, fModelosSAE, true, false, true, false, false, "cargarFrame", false},
    {"cargarFrameConfiguracionModelos", CONFIGURACIONMODELO, fConfiguracionModelo, true, true, true, false, false,
     "cargarFrame", false},
    {"cargarSeleccionNafta", SELECCIONNAFTA, fSeleccionNafta, true, false, true, false, false, "cargarFrame", false},
    {"cargarSeleccionModelo", SELECCIONMODELO, fSeleccionModelo, true, true, true, false, false, "cargarFrame", false},
    {"cargarMenuSeleccionOBD", MENUSELECCIONOBD, fMenuSeleccionOBD, true, true, true, true, false, "cargarFrame",
     false},
    {"cargarGrupoModelo", GRUPOMODELO, fMenuSeleccionOBD, true, true, true, true, false, "cargarFrame", false},
};

// Key of the window property that holds the flow. de() both reads and writes it, so the two uses
// must keep the same name.
const char* const kPropiedadFlujo = "korvexFlujoPantallas";

} // namespace

// Finds a loader row by comparing the text of the name, not the pointer, so any equal string
// works. An unknown name gives nullptr, and cargar then does nothing at all. The row returned
// belongs to the static table and must not be freed.
const TFilaCargador* filaCargador(const char* cargador)
{
    for (const TFilaCargador& f : kCargadores)
        if (std::strcmp(f.cargador, cargador) == 0)
            return &f;
    return nullptr;
}

// The window becomes the Qt parent and deletes the flow with itself. The steps passed in are kept
// twice: pasos_ is the set in use and may be swapped, while propios_ stays as the one to fall back
// to.
TFlujoPantallas::TFlujoPantallas(TVentanaPrincipal& ventana, IPasosPantalla& pasos)
    : QObject(&ventana), v_(ventana), pasos_(&pasos), propios_(&pasos)
{
}

// Gives the one flow of a window, creating it on the first call and storing it as a property of
// the window. Later calls find it there, which is what keeps state such as profundidadMutex_
// common to all callers.
TFlujoPantallas& TFlujoPantallas::de(TVentanaPrincipal& ventana)
{
    // Before the first call the property is unset, its value reads as a null pointer, the cast
    // gives null and a new flow is built below.
    if (auto* f = qobject_cast<TFlujoPantallas*>(ventana.property(kPropiedadFlujo).value<QObject*>()))
        return *f;
    // The window's steps live as long as the flow.
    auto* pasos = new TPasosVentana(ventana);
    auto* flujo = new TFlujoPantallas(ventana, *pasos);
    // destroyed is emitted from the QObject destructor, after the flow's own part has been torn
    // down, so none of its methods can still be using the steps when they are deleted.
    QObject::connect(flujo, &QObject::destroyed, [pasos] { delete pasos; });
    // Stored as a QObject pointer because that is the type the lookup above reads back.
    ventana.setProperty(kPropiedadFlujo, QVariant::fromValue(static_cast<QObject*>(flujo)));
    return *flujo;
}

// Replaces the steps used by all later loads; null brings back those given at construction. The
// flow does not take ownership, so the caller must keep the replacement alive while it is set.
void TFlujoPantallas::setPasos(IPasosPantalla* pasos)
{
    pasos_ = pasos ? pasos : propios_;
}

TAXKorvex_Truck& TFlujoPantallas::form() const
{
    return v_.formulario();
}

// --- Plain loaders.

void TFlujoPantallas::cargar(const TFilaCargador& fila, const std::function<void(TFrameBase*)>& carga)
{
    // A row marked for only when not shown skips bar, tab order, information area and frame change
    // if its screen is already up, but its load still runs. Loading AYUDAERROR while it is shown
    // therefore just fills the frame again.
    const bool cambiar = !fila.soloNoMostrada || v_.frame_Actual != fila.pantalla;
    if (cambiar) {
        if (fila.bar)
            pasos_->configurarBotonera(fila.pantalla);
        if (fila.tab)
            pasos_->configurarOrdenTabulacion(fila.pantalla);
        if (fila.info)
            pasos_->cargarInformationArea(fila.pantalla);
    }
    // The frame may be null. The change is still requested with the null frame, and only the load
    // is left out.
    TFrameBase* f = fila.primerUso ? pasos_->frameEnPrimerUso(fila.frame) : v_.frameDe(fila.frame);
    if (cambiar)
        pasos_->cambiarFrame(fila.pantalla, f);
    // The name in the row is just a label for the step; the work is done by the function passed
    // in. An empty function also skips the load.
    if (f && fila.carga && carga)
        pasos_->cargaFrame(QLatin1String(fila.carga), [&] { carga(f); });
    // Keys come last, when the bar and the frame are in place, and also when the screen was not
    // changed.
    if (fila.teclas)
        pasos_->asignarTeclasFuncion();
}

void TFlujoPantallas::cargar(const char* cargador, const std::function<void(TFrameBase*)>& carga)
{
    // A misspelt name is not reported: no row is found and the screen stays as it was.
    if (const TFilaCargador* f = filaCargador(cargador))
        cargar(*f, carga);
}

void TFlujoPantallas::cargarSeleccion()
{
    // The frame is loaded even when there is no adapter; it then receives a null motorizacion. A
    // frame that does not implement the expected interface is changed to but not filled, as in the
    // other loaders here.
    cargar("cargarSeleccion", [](TFrameBase* f) {
        if (auto* s = dynamic_cast<IFrame_SeleccionSistemaVentana*>(f)) {
            TAdaptadorActiveX* a = adaptadorActiveXHost();
            s->cargarFrame(a ? a->getMotorizacionSel() : TMotorizacionPtr());
        }
    });
}

void TFlujoPantallas::cargarConexiones(bool systemScan)
{
    const bool scan = systemScan;
    cargar("cargarConexiones", [scan](TFrameBase* f) {
        if (auto* s = dynamic_cast<IFrame_SocketsFlujo*>(f))
            s->cargarFrame(scan);
    });
}

void TFlujoPantallas::cargarTipoAccion()
{
    // The panel and Continue are set only on entering the screen. When TIPOACCION is already up
    // their state is kept, and its row then skips everything but the load. The test has to stand
    // before the load, while frame_Actual still tells where the user came from.
    if (v_.frame_Actual != TIPOACCION) {
        v_.setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
        v_.setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), false);
    }
    cargar("cargarTipoAccion", [](TFrameBase* f) {
        if (auto* s = dynamic_cast<IFrameCargaSimple*>(f))
            s->cargarFrame();
    });
}

void TFlujoPantallas::cargarSystemScan()
{
    cargar("cargarSystemScan", [](TFrameBase* f) {
        if (auto* s = dynamic_cast<IFrameCargaSimple*>(f))
            s->cargarFrame();
    });
    // Cleared so that a connection started from the scan screen with conectar(false) runs with the
    // flag off, because conectar never clears it itself.
    v_.error6Ampliado = false;
}

void TFlujoPantallas::cargarModelosSAE()
{
    // The makes of the selected trade name, for the classic road's SAE models.
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // Without a selected trade name the frame is loaded with a null list of makes.
    const TListaPtr fabricantes = sel.DenComercialSel ? sel.DenComercialSel->getFabricantes() : nullptr;
    cargar("cargarModelosSAE", [fabricantes](TFrameBase* f) {
        if (auto* m = dynamic_cast<IFrame_ModelosSAEFlujo*>(f))
            m->cargarFrame(fabricantes, nullptr, false, 6);
    });
}

void TFlujoPantallas::cargarConexionesNafta()
{
    v_.setComponenteHabilitado(QStringLiteral("ImageButton_Switch"), false);
    // These two flags decide what Continue does on CONEXIONES. With systemScanFirm false and
    // accesoPorVSS true, siguienteConexiones takes the lock and ends in iniciarVehicleSystemScan
    // instead of the instructions, the names menu or a plain connection.
    v_.flujo.systemScanFirm = false;
    form().accesoPorVSS = true;
    cargar("cargarConexionesNafta", [](TFrameBase* f) {
        if (auto* s = dynamic_cast<IFrame_SocketsFlujo*>(f))
            s->cargarFrame(false);
    });
}

// --- The function-screen family.

void TFlujoPantallas::cargarFuncion(const TFilaFuncion& fila, const std::function<void(TFrameBase*)>& refresco,
                                    const std::function<void(TFrameBase*)>& carga, const std::function<void()>& antes,
                                    const std::function<void()>& despues)
{
    // Loads a function screen in one of three ways: refresh it if it is shown, refresh it behind
    // the technical information, or load it in full. The functions refresco and carga must be
    // callable, while antes and despues may be empty. Both of those run only on a full load: antes
    // after the action reset and before the bar is set, despues after the frame is filled and
    // before the keys.
    TAXKorvex_Truck& f = form();
    // A frame that the window does not have is skipped without notice.
    auto refrescar = [&] {
        if (TFrameBase* frame = v_.frameDe(fila.frame))
            pasos_->cargaFrame(QStringLiteral("refresco"), [&] { refresco(frame); });
    };
    // The screen shown, or lying under the action help: only a refresh.
    if (v_.frame_Actual == fila.pantalla || (v_.frame_Ocultado == fila.pantalla && v_.frame_Actual == AYUDAACCION)) {
        // Nothing but the frame's content changes here: no reset, no new bar, no antes or despues.
        // Running the full load would reset an action in progress and pull the user out of the
        // help.
        refrescar();
        return;
    }
    // The diagnosis under technical information is updated behind it.
    if (f.mostrarInfoTecnicaMientrasDiagnosis > 0 &&
        (v_.frameDIAG == fila.pantalla || (v_.frameDIAGOculto == fila.pantalla && v_.frameDIAG == AYUDAACCION))) {
        // frameDIAG and frameDIAGOculto play the part that frame_Actual and frame_Ocultado play
        // above, so the technical information stays in front while the diagnosis is kept current.
        refrescar();
        return;
    }
    if (f.mostrarInfoTecnicaMientrasDiagnosis > 0) {
        // Reached when another function screen is loaded while technical information is open. That
        // mode ends here: Back and Continue return to their saved states, and the counter goes to
        // 0 so that later calls no longer treat the diagnosis as hidden. This is done before the
        // bar is configured, so the new screen's bar has the last word.
        v_.setComponenteHabilitado(QStringLiteral("RoundButton_Back"), v_.estadobotonEnabled[1]);
        v_.setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), v_.estadobotonEnabled[4]);
        f.mostrarInfoTecnicaMientrasDiagnosis = 0;
    }
    pasos_->reseteoInicioAccion();
    if (antes)
        antes();
    // The bar and the tab order follow fila.bar, while the information area and the frame follow
    // fila.pantalla. The two differ for a screen with more than one bar, such as CONSULTARVALORES
    // in automatic mode.
    pasos_->configurarBotonera(fila.bar);
    if (fila.tab)
        pasos_->configurarOrdenTabulacion(fila.bar);
    pasos_->cargarInformationArea(fila.pantalla);
    TFrameBase* frame = fila.primerUso ? pasos_->frameEnPrimerUso(fila.frame) : v_.frameDe(fila.frame);
    pasos_->cambiarFrame(fila.pantalla, frame);
    if (frame)
        pasos_->cargaFrame(QStringLiteral("cargarFrame"), [&] { carga(frame); });
    // Placed after the load so that what it sets, such as Continue on the graph screen, is not
    // overwritten by the bar or by the frame.
    if (despues)
        despues();
    pasos_->asignarTeclasFuncion();
}

namespace {

// The usual refresh function for cargarFuncion. Null, or a frame without IFrameRefresco, is
// ignored.
void mostrarInformacion(TFrameBase* f)
{
    if (auto* r = dynamic_cast<IFrameRefresco*>(f))
        r->mostrarInformacion();
}

// The usual load function, for frames whose cargarFrame takes no arguments. Null and other frame
// types are ignored, so it can be passed whatever frame the window returns.
void cargarSimple(TFrameBase* f)
{
    if (auto* c = dynamic_cast<IFrameCargaSimple*>(f))
        c->cargarFrame();
}

} // namespace

void TFlujoPantallas::cargarDiagnosis()
{
    cargarFuncion({DIAGNOSIS, fDiagnosis, DIAGNOSIS, false, false}, mostrarInformacion, cargarSimple);
}

void TFlujoPantallas::cargarConsultarValores()
{
    // The mode is asked of the measurements frame, not of the screen being loaded. Only the bar
    // changes with it; the screen remains CONSULTARVALORES, so the already-shown test in
    // cargarFuncion works in both modes. Without a measurements frame the normal bar is used.
    const auto* m = v_.frameComo<IFrame_MedidasDinamicasVentana>(fMedidasDinamicas);
    const TFrameActual bar = m && m->modoAutomatico() ? CONSULTARVALORESAUTOMATICO : CONSULTARVALORES;
    cargarFuncion({CONSULTARVALORES, fConsultarValores, bar, true, false}, mostrarInformacion, cargarSimple);
}

void TFlujoPantallas::cargarConsultarValoresEspecialParametros(int32_t tipo)
{
    // Shares screen and frame with cargarConsultarValores and differs only in the calls made on
    // the frame. If CONSULTARVALORES is already shown by either loader, this one just refreshes it
    // for the given tipo.
    auto refresco = [tipo](TFrameBase* f) {
        if (auto* p = dynamic_cast<IFrame_ConsultarValoresEspecialParametros*>(f))
            p->mostrarInformacionEspecialParametros(tipo);
    };
    auto carga = [tipo](TFrameBase* f) {
        if (auto* p = dynamic_cast<IFrame_ConsultarValoresEspecialParametros*>(f))
            p->cargarFrameEspecialParametros(tipo);
    };
    cargarFuncion({CONSULTARVALORES, fConsultarValores, CONSULTARVALORES, true, false}, refresco, carga);
}

void TFlujoPantallas::cargarMedirValores()
{
    cargarFuncion({MEDIRVALORES, fMedirValores, MEDIRVALORES, false, true}, mostrarInformacion, cargarSimple);
}

void TFlujoPantallas::cargarInteraccion()
{
    cargarFuncion({INTERACCION, fInteraccion, INTERACCION, true, false}, mostrarInformacion, cargarSimple);
}

void TFlujoPantallas::cargarInteraccionTotal()
{
    cargarFuncion({INTERACCIONTOTAL, fInteraccionTotal, INTERACCIONTOTAL, false, false}, mostrarInformacion,
                  cargarSimple);
}

void TFlujoPantallas::cargarMenuSeleccion()
{
    // Serves as both refresh and load, so asking for the menu again while it is shown fills it
    // again. The flag is cleared inside as well because the refresh path does not run antes. The 1
    // separates this use of the frame from menuDenominaciones, which loads the same frame with 2.
    auto menu = [](TFrameBase* f) {
        if (auto* m = dynamic_cast<IFrame_MenuSeleccionFlujo*>(f)) {
            m->setVolverAyuda(false);
            m->cargarFrame(1);
        }
    };
    cargarFuncion({MENUSELECCION, fMenuSeleccion, MENUSELECCION, true, false}, menu, menu, [this] {
        if (auto* m = v_.frameComo<IFrame_MenuSeleccionFlujo>(fMenuSeleccion))
            m->setVolverAyuda(false);
    });
}

void TFlujoPantallas::cargarMedidasDinamicas(const TListaPtr& lista)
{
    // Used for refresh and load alike: new measurements replace the content of the frame in either
    // case. The list is captured by value, so the lambda holds its own reference to it.
    auto carga = [lista](TFrameBase* f) {
        if (auto* m = dynamic_cast<IFrame_MedidasDinamicasFlujo*>(f))
            m->cargarFrame(lista);
    };
    TAXKorvex_Truck& form = this->form();
    const bool mostrada = v_.frame_Actual == MEDIDASDINAMICAS ||
                          (v_.frame_Ocultado == MEDIDASDINAMICAS && v_.frame_Actual == AYUDAACCION);
    // The same condition as the background refresh in cargarFuncion. It keeps the group branch
    // below from taking over when the measurements screen is only hidden behind technical
    // information and a refresh is enough.
    const bool detras = form.mostrarInfoTecnicaMientrasDiagnosis > 0 &&
                        (v_.frameDIAG == MEDIDASDINAMICAS ||
                         (v_.frameDIAGOculto == MEDIDASDINAMICAS && v_.frameDIAG == AYUDAACCION));
    if (!mostrada && !detras && v_.frame_Actual == GRUPOSMEDIDASUSUARIO) {
        // The user is building a measurement group: the group's screens take the measurements.
        auto* grupos = v_.frameComo<IFrame_GruposMedidasUsuarioFlujo>(fGruposMedidasUsuario);
        // A missing groups frame counts as state 0 and leads to the plain measurements screen
        // below. States 1 and 2 therefore guarantee that grupos is not null.
        const int32_t estado = grupos ? grupos->estado() : 0;
        // State 1 opens the new-group screen with the measurements; state 2 also hands it the
        // group selected on the groups screen. The calls run in the order setEstado, setGrupo,
        // cargarMedidas.
        if (estado == 1 || estado == 2) {
            pasos_->configurarBotonera(NUEVOGRUPOMEDIDAS);
            pasos_->cargarInformationArea(NUEVOGRUPOMEDIDAS);
            TFrameBase* f = pasos_->frameEnPrimerUso(fNuevoGrupoMedidas);
            pasos_->cambiarFrame(NUEVOGRUPOMEDIDAS, f);
            if (auto* n = dynamic_cast<IFrame_NuevoGrupoMedidasFlujo*>(f)) {
                pasos_->cargaFrame(QStringLiteral("setEstado"), [&] { n->setEstado(estado); });
                if (estado == 2)
                    pasos_->cargaFrame(QStringLiteral("setGrupo"), [&] { n->setGrupo(grupos->getGrupoMedidasSeleccionado()); });
                pasos_->cargaFrame(QStringLiteral("cargarMedidas"), [&] { n->cargarMedidas(lista); });
            }
            pasos_->asignarTeclasFuncion();
            return;
        }
        // In any other state the measurements screen opens from the groups screen. The flag is
        // raised before the frame is filled, as antes does in the general case below.
        v_.reseteaMedidasViejos = true;
        pasos_->configurarBotonera(MEDIDASDINAMICAS);
        pasos_->cargarInformationArea(MEDIDASDINAMICAS);
        TFrameBase* f = v_.frameDe(fMedidasDinamicas);
        pasos_->cambiarFrame(MEDIDASDINAMICAS, f);
        if (f)
            pasos_->cargaFrame(QStringLiteral("cargarFrame"), [&] {
                carga(f);
                (void)grupos;
            });
        // With a groups frame the measurements are loaded a second time, now with the list that
        // interseccionMedidas returns for them. Without one, the full list loaded above stays.
        if (auto* m = dynamic_cast<IFrame_MedidasDinamicasFlujo*>(f); m && grupos)
            m->cargarFrame(grupos->interseccionMedidas(lista));
        return;
    }
    // The flag is set in antes, so it is raised only on a full load. A refresh of the shown screen
    // leaves it alone.
    cargarFuncion({MEDIDASDINAMICAS, fMedidasDinamicas, MEDIDASDINAMICAS, true, false}, carga, carga,
                  [this] { v_.reseteaMedidasViejos = true; });
}

void TFlujoPantallas::cargarGraficas(const TListaPtr& graficasResumen, const TListaPtr& pasosResumen,
                                     bool desconectarSistema)
{
    // Shown already (or under the action help): the graphs are not loaded again, only the keys change.
    if (v_.frame_Actual == GRAFICA || (v_.frame_Ocultado == GRAFICA && v_.frame_Actual == AYUDAACCION)) {
        pasos_->asignarTeclasFuncion();
        return;
    }
    // Capturing by reference works because cargarFuncion runs the load before it returns.
    auto carga = [&](TFrameBase* f) {
        if (auto* g = dynamic_cast<IFrame_GraficaFlujo*>(f))
            g->cargarGraficas(graficasResumen, pasosResumen, desconectarSistema);
    };
    // The refresh function is empty on purpose of the rule above: graphs lying behind technical
    // information are not loaded again either. Continue is enabled in despues, after the bar has
    // been configured.
    cargarFuncion({GRAFICA, fGrafica, GRAFICA, false, false}, [](TFrameBase*) {}, carga, {}, [this] {
        v_.setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), true);
    });
}

void TFlujoPantallas::cargarImagenInfo(const QString& ruta, const TAyudaPtr& ayudaImagen)
{
    // INICIAL stands for no destination. From a screen not listed below, no image is shown and
    // only the keys are assigned. The listed screens all use the fInfTroubleShooting frame but get
    // a screen value of their own, so the window still knows where the image was opened: from
    // MODELOSSAE it becomes INFOIMAGENMODELOSSAE.
    TFrameActual destino = INICIAL;
    switch (v_.frame_Actual) {
    case DATOSTECNICOSSISTEMA: destino = INFODATOTECNICOSISTEMA; break;
    case DATOSTECNICOSMOTORIZACION: destino = INFODATOTECNICOMOTORIZACION; break;
    case INFOCOMPONENTE: destino = INFOIMAGENCOMPONENTE; break;
    case INFOCOMPONENTEERROR: destino = INFOIMAGENCOMPONENTEERROR; break;
    case PASOSSINTOMATOLOGIA: destino = INFOTROUBLESHOOTING; break;
    case IDENTIFICACIONAUTOMATICA: destino = INFOIMAGENIDENTIFICACION; break;
    case MODELOSSAE: destino = INFOIMAGENMODELOSSAE; break;
    default: break;
    }
    if (destino != INICIAL) {
        pasos_->configurarBotonera(destino);
        // Of these destinations only this one has its tab order set.
        if (destino == INFOTROUBLESHOOTING)
            pasos_->configurarOrdenTabulacion(destino);
        pasos_->cargarInformationArea(destino);
        TFrameBase* f = v_.frameDe(fInfTroubleShooting);
        pasos_->cambiarFrame(destino, f);
        if (auto* i = dynamic_cast<IFrame_InfTroubleShootingFlujo*>(f))
            pasos_->cargaFrame(QStringLiteral("cargarFrame"), [&] { i->cargarFrame(ruta, ayudaImagen); });
    }
    pasos_->asignarTeclasFuncion();
}

void TFlujoPantallas::cargarAyuda(int32_t idAyuda, bool, int32_t idMedida, const TAyudaPtr& ayuda)
{
    TFrameBase* f = v_.frameDe(fAyuda);
    // When the help is already up only its content is replaced. Entering again would save the
    // help's own Back state over that of the screen beneath it.
    if (v_.frame_Actual != AYUDAACCION) {
        // Must be read before configurarBotonera, which sets up the help's buttons.
        v_.anteriorBack = v_.componenteHabilitado(QStringLiteral("RoundButton_Back"));
        pasos_->configurarBotonera(AYUDAACCION);
        pasos_->configurarOrdenTabulacion(AYUDAACCION);
        pasos_->cargarInformationArea(AYUDAACCION);
        pasos_->cambiarFrame(AYUDAACCION, f);
    }
    if (auto* a = dynamic_cast<IFrame_AyudaFlujo*>(f))
        pasos_->cargaFrame(QStringLiteral("cargarFrame"), [&] { a->cargarFrame(idAyuda, idMedida, ayuda); });
}

// --- Continue.

bool TFlujoPantallas::tomarMutexVCI()
{
    // Takes the device lock, or counts one more use if it is already held. On false the caller
    // must stop and not connect. The count restarts at 1 on a fresh lock, and code that calls
    // liberarMutexNew sets it to 0 in the same place; the two have to stay together.
    TAXKorvex_Truck& f = form();
    platform::NamedLock* m = f.Mutex();
    if (m && m->locked()) {
        ++profundidadMutex_;
        return true;
    }
    if (!f.comprobarEstadoMutexNew())
        return false;
    profundidadMutex_ = 1;
    return true;
}

void TFlujoPantallas::avisarDispositivoEnUso()
{
    TConfiguracion* h = TConfiguracion::instancia();
    pasos_->mostrarMensajeInformacion(h ? h->obtenerMensaje(QStringLiteral("Mensaje_DispositivoEnUso2")) : QString());
}

void TFlujoPantallas::conectar(bool error6)
{
    // The flag is raised only once the lock is held, so a device in use leaves it untouched.
    // Passing false does not clear it, it just leaves it as it was.
    if (!tomarMutexVCI()) {
        avisarDispositivoEnUso();
        return;
    }
    if (error6)
        v_.error6Ampliado = true;
    conectarSinMutex();
}

void TFlujoPantallas::conectarSinMutex(bool botonView)
{
    // The caller must already hold the lock. The buttons are disabled after this load because it
    // enables the button panel and configures the bar, which could otherwise switch them on again.
    // The connection starts last, when the user can no longer press them.
    cargarTipoAccion();
    for (const char* b : {"ImageButton_Switch", "RoundButton_Continue", "RoundButton_Back"})
        v_.setComponenteHabilitado(QLatin1String(b), false);
    pasos_->conectarAdaptador(botonView);
}

void TFlujoPantallas::reseteoFlags()
{
    // Run when a new selection starts, so that marks from an earlier diagnosis do not carry over
    // to it.
    v_.funcionesAccesoDirecto = false;
    v_.diagManual = false;
    v_.ayudaOverview = 0;
    v_.setCont(false);
    v_.setFecha(Clock::current()->tickCount());
}

void TFlujoPantallas::siguienteInicial()
{
    TAXKorvex_Truck& f = form();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // A missing model becomes -1, which matches neither of the ids tested below.
    const int32_t idModelo = sel.ModeloSel ? sel.ModeloSel->getId() : -1;
    auto menuOBD = [&] {
        cargar("cargarMenuSeleccionOBD", [](TFrameBase* fr) {
            if (auto* m = dynamic_cast<IFrame_MenuSeleccionOBDFlujo*>(fr))
                m->cargarFrame(-1, -1);
        });
    };
    // The order of the tests matters: nafta wins over access by make, and that over a customised
    // model. Each of the first three blocks returns, so the configuration screen at the end is
    // left for a customised model alone.
    if (f.nafta) {
        if (!f.modeloMarca) {
            cargar("cargarSeleccionNafta", [](TFrameBase* fr) { cargarSimple(fr); });
            return;
        }
        // Flags are reset only when the selection itself begins, not when the user is first sent
        // to choose a model.
        reseteoFlags();
        if (idModelo == 690 || idModelo == 689)
            menuOBD();
        else
            cargarSeleccion();
        return;
    }
    if (f.accesoPorMarca) {
        cargar("cargarSeleccionModelo", [](TFrameBase* fr) { cargarSimple(fr); });
        return;
    }
    if (!f.modeloCustomizado) {
        reseteoFlags();
        // A model group is tested before the model id: with agrupacionModelo 3 and model 690 the
        // group menu opens, with agrupacionModelo 0 and model 690 the OBD menu does. Both use the
        // same kind of frame; the OBD menu passes -1 and -1 in place of the group and its engine.
        if (f.agrupacionModelo > 0)
            cargar("cargarGrupoModelo", [&f](TFrameBase* fr) {
                if (auto* m = dynamic_cast<IFrame_MenuSeleccionOBDFlujo*>(fr))
                    m->cargarFrame(f.agrupacionModelo, f.idEngineAgrupacion);
            });
        else if (idModelo == 690 || idModelo == 689)
            menuOBD();
        else
            cargarSeleccion();
        return;
    }
    cargar("cargarFrameConfiguracionModelos", [](TFrameBase* fr) {
        if (auto* c = dynamic_cast<IFrame_ConfiguracionModeloFlujo*>(fr))
            c->cargarFrame(true);
    });
    v_.cerrarEspera();
    v_.cerrarEsperaConexion();
}

void TFlujoPantallas::siguienteConexiones()
{
    v_.diagManual = false;
    v_.ayudaOverview = 0;
    v_.systemOverviewInProcess = false;
    TGestionSeleccion* s = gestionSeleccion();
    // Both kinds of scan need the device at once, so the lock is taken here. The plain route
    // further down leaves it to conectar or to the Continue of the instructions and names screens.
    if (v_.flujo.systemScanFirm || form().accesoPorVSS) {
        if (!tomarMutexVCI()) {
            avisarDispositivoEnUso();
            return;
        }
        // Asked after the lock is taken, which is why a refusal has to give it back before
        // returning. A missing selection manager counts as a refusal.
        if (!s || !s->permitirConectar()) {
            // No connection is allowed for the selection: the lock goes back and the user is told.
            form().liberarMutexNew();
            profundidadMutex_ = 0;
            TConfiguracion* h = TConfiguracion::instancia();
            pasos_->mostrarMensajeInformacion(
                h ? h->obtenerMensaje(QStringLiteral("Mensaje_DiagnosisNoDisponible")) : QString());
            return;
        }
        if (v_.flujo.systemScanFirm) {
            // The scan of the present systems runs under the general wait; the lock stays taken for it, as
            // after any connection start.
            if (const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion()) {
                // A wait still running is ended first, so the detection message starts with a wait
                // of its own.
                espera->terminarEspera();
                TConfiguracion* h = TConfiguracion::instancia();
                espera->comenzarEspera(5000, 1, 2, false,
                                       h ? h->obtenerMensaje(QStringLiteral("Mensaje_DetectandoSistemas")) : QString());
            }
            TScansVentana::de(v_).realizarSystemScan();
            return;
        }
        v_.error6Ampliado = true;
        // The panels are disabled before processEvents below, which also delivers user input.
        // Otherwise a second press of Continue could enter this method again while the scan is
        // being prepared.
        v_.setComponenteHabilitado(QStringLiteral("Panel_Buttons"), false);
        v_.setComponenteHabilitado(QStringLiteral("Panel_Work"), false);
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        if (v_.developerMode && sel.SistemaSel && !sel.SistemaSel->getConexionVieja())
            v_.mostrarMensajeDeveloperMode(false);
        TConfiguracion* h = TConfiguracion::instancia();
        v_.mostrarMensajeEspera(3, (h ? h->obtenerMensaje(QStringLiteral("Mensaje_Conectando")) : QString()) +
                                       QStringLiteral(".."));
        v_.actualizarBarraProgresoConexion(1);
        // Lets the waiting message and the first progress step be drawn before the calls that
        // follow.
        QCoreApplication::processEvents();
        // An earlier connection is dropped before the scan starts on the same device.
        v_.desconectarSilencioso();
        // The codes as one text, each line ended by a line break.
        QString codigos;
        // The conditional yields a list by value, which the loop keeps alive until it ends. Codes
        // A and B give A, CR LF, B, CR LF; a null paramConexion gives an empty text, and the scan
        // is started with that.
        for (const QString& l : sel.paramConexion ? *sel.paramConexion : QStringList())
            codigos += l + QStringLiteral("\r\n");
        pasos_->iniciarVehicleSystemScan(codigos.toLatin1());
        return;
    }
    // Instructions come before the names menu when a system has both. Continue on the instructions
    // screen then tests getTipoSistemaAListar again, so the menu is not lost.
    const TSistemaPtr sistema = TVentanaPrincipal::seleccionActual().SistemaSel;
    if (sistema && sistema->getIdInstrucciones() > 0)
        cargar("cargarInstrucciones", [](TFrameBase* fr) { cargarSimple(fr); });
    else if (sistema && sistema->getTipoSistemaAListar() > 0)
        menuDenominaciones(false);
    else
        conectar(true);
}

void TFlujoPantallas::menuDenominaciones(bool volverAyuda)
{
    // Shows the trade names on the same frame as MENUSELECCION, so volverAyuda must be set on each
    // entry or the value of the previous use would remain. It is true when coming from
    // AYUDADENCOMERCIALES and false from the connections and instructions screens.
    TFrameBase* f = v_.frameDe(fMenuSeleccion);
    if (auto* m = dynamic_cast<IFrame_MenuSeleccionFlujo*>(f))
        m->setVolverAyuda(volverAyuda);
    // The frame is emptied first, because it may still hold the entries of its other use.
    if (f)
        f->resetearFrame();
    pasos_->configurarBotonera(MENUDENOMINACIONES);
    pasos_->cargarInformationArea(MENUDENOMINACIONES);
    pasos_->cambiarFrame(MENUDENOMINACIONES, f);
    if (auto* m = dynamic_cast<IFrame_MenuSeleccionFlujo*>(f))
        pasos_->cargaFrame(QStringLiteral("cargarFrame"), [&] { m->cargarFrame(2); });
}

void TFlujoPantallas::conexionOverview()
{
    // Selects the connection for the row chosen in the overview. If row 7 is selected and 7 and 6
    // are not trade names but 5 is, the parameter of row 5 is used. With no frame, no selected row
    // or no trade name above it, seleccionarConexion receives an empty text.
    auto* o = v_.frameComo<IFrame_SystemOverviewFlujo>(fSystemOverview);
    QString parametro;
    // The selected row's trade name, else the nearest trade name above it.
    for (int32_t i = o ? o->filaSeleccionada() : -1; i >= 0; --i)
        if (const auto den = std::dynamic_pointer_cast<TDenominacionComercial>(o->objetoFila(i))) {
            parametro = den->getParametroMultiplexorOverview();
            break;
        }
    if (TGestionSeleccion* s = gestionSeleccion())
        s->seleccionarConexion(parametro);
}

void TFlujoPantallas::siguienteInstrucciones()
{
    const TSistemaPtr sistema = TVentanaPrincipal::seleccionActual().SistemaSel;
    // The lock is not taken on this path, since nothing connects until the user continues from the
    // names menu.
    if (sistema && sistema->getTipoSistemaAListar() > 0) {
        menuDenominaciones(false);
        return;
    }
    if (!tomarMutexVCI()) {
        avisarDispositivoEnUso();
        return;
    }
    // An overview in process takes its connection from the selected row and leaves error6Ampliado
    // alone, as does a firm system scan. Only the remaining case raises it.
    if (v_.systemOverviewInProcess)
        conexionOverview();
    else if (!v_.flujo.systemScanFirm)
        v_.error6Ampliado = true;
    conectarSinMutex();
}

void TFlujoPantallas::siguienteMenuDenominaciones()
{
    // The frame acts first and the selection is read afterwards, so the tests below see the system
    // the user has just chosen in the menu.
    frameSiguiente(fMenuSeleccion);
    const TSistemaPtr sistema = TVentanaPrincipal::seleccionActual().SistemaSel;
    if (sistema && sistema->getIdInstrucciones() > 0) {
        cargar("cargarInstrucciones", [](TFrameBase* fr) { cargarSimple(fr); });
        return;
    }
    if (!tomarMutexVCI()) {
        avisarDispositivoEnUso();
        return;
    }
    v_.error6Ampliado = true;
    if (v_.systemOverviewInProcess)
        conexionOverview();
    // The same start as conectarSinMutex, except that the adapter is asked for the selected system
    // just before it connects.
    cargarTipoAccion();
    for (const char* b : {"ImageButton_Switch", "RoundButton_Continue", "RoundButton_Back"})
        v_.setComponenteHabilitado(QLatin1String(b), false);
    pasos_->obtenerSistemaSel();
    pasos_->conectarAdaptador(false);
}

void TFlujoPantallas::siguienteSystemOverview()
{
    // Read later by the Continue of the instructions and names screens: while it is set they call
    // conexionOverview before connecting. It must therefore be set before either of those screens
    // can open.
    v_.systemOverviewInProcess = true;
    v_.diagManual = false;
    v_.ayudaOverview = 0;
    const TSistemaPtr sistema = TVentanaPrincipal::seleccionActual().SistemaSel;
    if (sistema && sistema->getIdInstrucciones() > 0) {
        cargar("cargarInstrucciones", [](TFrameBase* fr) { cargarSimple(fr); });
        return;
    }
    // Systems with names to list or with a system scan pass through the trade name help, whose
    // Continue opens the names menu. Only the others connect directly from the overview.
    if (sistema && (sistema->getTipoSistemaAListar() > 0 || sistema->getSystemScan())) {
        cargar("cargarAyudaDenComerciales", [](TFrameBase* fr) { cargarSimple(fr); });
        return;
    }
    if (!tomarMutexVCI()) {
        avisarDispositivoEnUso();
        return;
    }
    cargarTipoAccion();
    for (const char* b : {"ImageButton_Switch", "RoundButton_Continue", "RoundButton_Back"})
        v_.setComponenteHabilitado(QLatin1String(b), false);
    // The connection must be selected before the adapter connects, or it would use the one
    // selected earlier.
    conexionOverview();
    pasos_->conectarAdaptador(false);
}

void TFlujoPantallas::siguienteAyudaAccion()
{
    // The content of the help is released first, while its frame is still at hand.
    if (TFrameBase* f = v_.frameDe(fAyuda))
        f->liberarFrame();
    // Copied once, so that the bar, the information area and the frame below all follow the same
    // screen even if a step changes the window's field.
    const TFrameActual oculto = v_.frame_Ocultado;
    pasos_->configurarBotonera(oculto);
    pasos_->redimensionarBotonera(oculto);
    pasos_->cargarInformationArea(oculto);
    // The screen under the help comes back without a reload.
    switch (oculto) {
    // Only these screens are put back as frames. For any other hidden screen the bar and the
    // information area are restored and the frame is not changed.
    case DIAGNOSIS:
    case CONSULTARVALORES:
    case MEDIRVALORES:
    case INTERACCION:
    case MENUSELECCION:
    case MEDIDASDINAMICAS:
    case GRAFICA:
        pasos_->cambiarFrame(oculto, v_.frameDePantalla(oculto));
        break;
    default:
        break;
    }
}

// The caller must hold the device lock. It stays held if the SAE models screen opens, and
// siguienteModelosSAE then connects without asking for it. botonView is handed to that screen too,
// so that it reaches the adapter later by the same value.
void TFlujoPantallas::siguienteIdentificacionAutomatica(bool botonView)
{
    v_.diagManual = false;
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // The type of the system decides this, by a cast; a null system counts as not American.
    const bool americano = std::dynamic_pointer_cast<TSistemaAmericano>(sel.SistemaSel) != nullptr;
    const TListaPtr fabricantes = sel.DenComercialSel ? sel.DenComercialSel->getFabricantes() : nullptr;
    if (americano && fabricantes && !fabricantes->vacia()) {
        // The makes of the trade name come first: the SAE models screen.
        pasos_->configurarBotonera(MODELOSSAE);
        pasos_->cargarInformationArea(MODELOSSAE);
        TFrameBase* f = v_.frameDe(fModelosSAE);
        pasos_->cambiarFrame(MODELOSSAE, f);
        if (auto* m = dynamic_cast<IFrame_ModelosSAEFlujo*>(f))
            pasos_->cargaFrame(QStringLiteral("cargarFrame"),
                               [&] { m->cargarFrame(fabricantes, nullptr, botonView, 0); });
        return;
    }
    v_.setComponenteHabilitado(QStringLiteral("Panel_Buttons"), false);
    // For an American system without makes to choose from, the work and upper panels are blocked
    // as well before connecting.
    if (americano) {
        v_.setComponenteHabilitado(QStringLiteral("Panel_Work"), false);
        v_.setComponenteHabilitado(QStringLiteral("Panel_BotonesSuperior"), false);
    }
    pasos_->obtenerSistemaSel();
    pasos_->conectarAdaptador(botonView);
}

void TFlujoPantallas::seleccionarConexionesCodMux()
{
    // Works out which connection codes to use after the SAE models screen and selects them.
    // Without a selection manager nothing is selected.
    TGestionSeleccion* s = gestionSeleccion();
    if (!s)
        return;
    auto* sae = v_.frameComo<IFrame_ModelosSAEFlujo>(fModelosSAE);
    QStringList codigos;
    // With info 0 the codes are those of the automatic identification, or none if that frame is
    // missing. Any other value, or no SAE frame, takes them from the selection manager.
    if (sae && sae->info() == 0) {
        if (auto* id = v_.frameComo<IFrame_IdentificacionAutomaticaFlujo>(fIdentificacionAutomatica))
            codigos = id->obtenerCodMux();
    } else {
        codigos = s->obtenerCodMux();
    }
    const TDenominacionComercialPtr den = sae ? sae->denComercialSeleccionada() : nullptr;
    // Done before seleccionActual is read below, so esMP is that of the trade name chosen here.
    // With none chosen, null and -1 are passed.
    s->seleccionarDenComercial(den, den ? den->getModelo() : -1, true);
    const TDenominacionComercialPtr sistema = sae ? sae->sistemaGrid() : nullptr;
    const int32_t id = sistema ? sistema->getId() : -1;
    QStringList resultado;
    if (id < 0 || TVentanaPrincipal::seleccionActual().esMP) {
        resultado = codigos;
    } else {
        // The system's direct connections first, then the other codes found; none when it has none.
        resultado = s->obtenerCodMuxConexionesDirectas(id);
        if (!resultado.isEmpty())
            for (const QString& c : codigos)
                if (!resultado.contains(c))
                    resultado << c;
    }
    s->seleccionarConexiones(resultado);
}

void TFlujoPantallas::siguienteModelosSAE()
{
    auto* sae = v_.frameComo<IFrame_ModelosSAEFlujo>(fModelosSAE);
    // Values 0 and 6 connect, and 1 to 5 open an entry of the technical information menu. A
    // missing frame gives -1 and does nothing, which is why sae can be used without a test in the
    // first case.
    switch (sae ? sae->info() : -1) {
    case 0:
    case 6:
        v_.setComponenteHabilitado(QStringLiteral("Panel_Buttons"), false);
        // The codes must be selected before the adapter connects, because the connection is made
        // with the selection.
        seleccionarConexionesCodMux();
        pasos_->conectarAdaptador(sae->botonView());
        break;
    case 1: pasos_->menuInformacionTecnica(QStringLiteral("Menu_EsquemaElectrico")); break;
    case 2: pasos_->menuInformacionTecnica(QStringLiteral("Menu_DiagnosisManual")); break;
    case 3: pasos_->menuInformacionTecnica(QStringLiteral("Menu_DatosTecnicosSistema")); break;
    case 4: pasos_->menuInformacionTecnica(QStringLiteral("Menu_ComunicadosTecnicosSistema")); break;
    case 5: pasos_->menuInformacionTecnica(QStringLiteral("Menu_SintomatologiaSistema")); break;
    default: break;
    }
}

void TFlujoPantallas::siguienteModeloSeleccionado()
{
    // The frame acts first so that the model read from the selection below is the one just chosen.
    frameSiguiente(fSeleccionModelo);
    TAXKorvex_Truck& f = form();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // Without a listener for the events, or without a model, nothing is reported to the host. A
    // missing make alone does not stop it: an empty name is sent.
    if (!f.FEvents || !sel.ModeloSel)
        return;
    // The model id as an integer, the model's and the make's names as strings, all by reference.
    Variant id = Variant::i4(sel.ModeloSel->getId());
    Variant modelo = Variant::bstr(sel.ModeloSel->getNombre());
    Variant marca = Variant::bstr(sel.MarcaSel ? sel.MarcaSel->getNombre() : QString());
    f.FEvents->onModelSelected(id, modelo, marca);
}

bool TFlujoPantallas::esperarComunicacionLibre(const std::function<int32_t()>& estado)
{
    // The classic road answers -1 or -2 while a request is pending; the wait started before bounds it.
    const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
    // True means the request has ended, with whatever result. Answers of -1, -2 and 0 take two
    // turns and give true. If the wait closes first, or none was started, a pending request gives
    // false, so the caller must begin the wait before calling.
    int32_t r = estado();
    while ((r == -1 || r == -2) && espera && espera->mostrandoEspera()) {
        // Events have to be handled in the loop, since otherwise neither the wait nor the
        // communication could move on. The limit of 10 ms keeps the state checked often.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        r = estado();
    }
    return r != -1 && r != -2;
}

void TFlujoPantallas::siguienteConexionesSystemOverview()
{
    // Runs in a fixed order under the lock: wait for the classic communication and end it, try the
    // file for the ticked systems, drop the old connection, connect the overview and only then
    // show it.
    if (!tomarMutexVCI()) {
        avisarDispositivoEnUso();
        return;
    }
    v_.error6Ampliado = true;
    TConfiguracion* h = TConfiguracion::instancia();
    const QString texto = h ? h->obtenerMensaje(QStringLiteral("Mensaje_EsperaConexion")) : QString();
    const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
    const comunicacion::TFComunicacionPtr clasica = comunicacion::fComunicacionClasica();
    // Starts the same wait each time. It is needed again after the classic connection is ended and
    // after the user has answered a question, because the wait is stopped in both places.
    auto comenzar = [&] {
        if (espera)
            espera->comenzarEspera(5000, 1, 2, false, texto);
    };
    comenzar();
    // Skipped when there is no classic communication, as there is then no request to wait for.
    if (clasica && !esperarComunicacionLibre([&] { return clasica->verificarComunicacion(); })) {
        // The classic request did not end within the wait: its time-out has reported error 2.
        form().liberarMutexNew();
        profundidadMutex_ = 0;
        return;
    }
    if (espera)
        espera->terminarEspera();
    if (clasica)
        clasica->terminarConexion(false);
    v_.diagManual = false;
    if (espera)
        espera->terminarEspera();
    if (v_.developerMode)
        v_.mostrarMensajeDeveloperMode(false);
    comenzar();
    QCoreApplication::processEvents();

    // The system types ticked on the selection, top to bottom.
    auto* seleccion = v_.frameComo<IFrame_SeleccionSistemaVentana>(fSeleccionSistema);
    // Without a selection frame the list is empty: no file is tried, and the overview connects and
    // loads with no types.
    const TListaPtr tipos = seleccion ? seleccion->tiposSistemaMarcados() : std::make_shared<TLista>();
    bool ok = true;
    TGestionSeleccion* s = gestionSeleccion();
    // The name is added directly to the path, so getPath has to end with a separator.
    const QString fichero = (h ? h->getPath() : QString()) + QStringLiteral("Files RXP/Fichero5.zcf");
    bool parar = false;
    for (int32_t i = 0; i < tipos->numElementos() && !parar; ++i) {
        const auto tipo = tipos->getElemento<TTipoSistema>(i);
        const int32_t id = tipo ? tipo->getId() : -1;
        // The -1 covers an element that is not a system type; the other three ids are left out of
        // the file test. They remain in the list passed to the overview at the end.
        if (id == -1 || id == 25 || id == 27 || id == 725)
            continue;
        const TListaPtr dens = s ? s->obtenerDenominacionesComerciales(id) : nullptr;
        for (int32_t j = 0; dens && j < dens->numElementos() && !parar; ++j) {
            const auto den = dens->getElemento<TDenominacionComercial>(j);
            const TSistemaPtr sistema = den ? den->getSistema() : nullptr;
            if (!sistema)
                continue;
            // Results 0 and 2 go on to the next trade name, and any other ends both loops. So 1
            // stops without a question, as does -7, while -3 stops and asks the user whether to
            // continue.
            const int32_t r = pasos_->cargarFicheroPIC(fichero, sistema->getId());
            if (r == 0 || r == 2)
                continue;
            parar = true;
            if (r < 0 && r != -7) {
                // The wait is stopped while the question is open, so that it does not run out
                // while the user decides, and starts again after either answer.
                if (espera)
                    espera->terminarEspera();
                ok = pasos_->preguntar(h ? h->obtenerMensaje(QStringLiteral("Etiqueta_AtencionMAY")) : QString(),
                                       h ? h->obtenerMensaje(QStringLiteral("Mensaje_ErrorPWM")) : QString());
                comenzar();
            }
        }
    }
    // The user chose not to continue: the wait, the overview and the lock are all given up before
    // leaving.
    if (!ok) {
        if (espera)
            espera->terminarEspera();
        pasos_->forzarSalidaSystemOverview();
        form().liberarMutexNew();
        profundidadMutex_ = 0;
        return;
    }
    v_.desconectarSilencioso();
    const IFormularioConexionPtr conexion = formularioConexion();
    const QString ruta = s ? s->getRuta() : QString();
    // Only 0 goes on to show the overview. The bar is configured after this call, so a failed
    // connection leaves the present screen in place.
    const int32_t res = pasos_->conectarSystemOverview(ruta, conexion);
    v_.error6Ampliado = false;
    if (res != 0)
        return;
    pasos_->configurarBotonera(SYSTEMOVERVIEW);
    pasos_->cargarInformationArea(SYSTEMOVERVIEW);
    form().accesoPorSO = true;
    TFrameBase* overview = v_.frameDe(fSystemOverview);
    pasos_->cambiarFrame(SYSTEMOVERVIEW, overview);
    // Set after the bar and the frame change, which would otherwise decide the state of the
    // button.
    v_.setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), true);
    if (auto* o = dynamic_cast<IFrame_SystemOverviewFlujo*>(overview)) {
        const auto* sockets = v_.frameComo<IFrame_SocketsSystemOverviewFlujo>(fSockets);
        // The connector is read from the sockets frame, where the user chose it; -1 is passed when
        // that frame is missing.
        const int32_t conector = sockets ? sockets->getIdConectorSystemOverview() : -1;
        pasos_->cargaFrame(QStringLiteral("cargarFrame"), [&] { o->cargarFrame(conector, 0, tipos); });
    }
    pasos_->asignarTeclasFuncion();
}

// Lets other code make the same connection with the current steps and connection form. It returns
// their result as it is, 0 being success for siguienteConexionesSystemOverview.
int32_t TFlujoPantallas::conectarSystemOverview(const QString& ruta)
{
    return pasos_->conectarSystemOverview(ruta, formularioConexion());
}

// Hands Continue to the frame itself, for screens that know their own next step. A frame that does
// not exist is ignored.
void TFlujoPantallas::frameSiguiente(TCampoFrame campo)
{
    if (TFrameBase* f = v_.frameDe(campo))
        f->siguiente();
}

void TFlujoPantallas::siguienteFrame()
{
    // The screen is read once, on entry, so a handler that changes it does not run a second case.
    // The handlers return early in many places, but control comes back here and the keys are
    // assigned at the end.
    switch (v_.frame_Actual) {
    case INICIAL:
        siguienteInicial();
        break;
    case SELECCION: {
        TAXKorvex_Truck& f = form();
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        if (f.nafta && sel.TipoVehiculoSel && sel.TipoVehiculoSel->getId() == 2)
            if (TGestionSeleccion* s = gestionSeleccion())
                s->insertarSeleccionHistorialKorvex(30);
        // Updated before the connections screen loads and before Continue there can read the scan
        // state.
        if (auto* s = v_.frameComo<IFrame_SeleccionSistemaVentana>(fSeleccionSistema))
            s->actualizarVariableSystemScan();
        if (auto* m = v_.frameComo<IFrame_MenuSeleccionFlujo>(fMenuSeleccion))
            m->setVolverAyuda(false);
        cargarConexiones(false);
        break;
    }
    case CONEXIONES:
        siguienteConexiones();
        break;
    case DATOSSISTEMA:
        if (auto* f = v_.frameComo<IFrame_OpcionInformacionTecnicaFlujo>(fSystemData))
            f->cargarOpcionInformacionTecnica();
        break;
    case DATOSMODELO:
        if (auto* f = v_.frameComo<IFrame_OpcionInformacionTecnicaFlujo>(fModelInfo))
            f->cargarOpcionInformacionTecnica();
        break;
    case SERVICIOS:
        if (auto* f = v_.frameComo<IFrame_ServiceFlujo>(fService))
            f->visualizarNotaTecnica();
        break;
    case INTERACCIONTOTAL:
        // Only a result of 1 leads to the action screen; with any other the screen stays.
        if (auto* f = v_.frameComo<IFrame_InteraccionTotalFlujo>(fInteraccionTotal); f && f->siguienteInteraccionTotal() == 1) {
            cargarTipoAccion();
            // Needed again although cargarTipoAccion disables the button, because it does so
            // before the bar is configured.
            v_.setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), false);
        }
        break;
    case SINTOMATOLOGIA:
        // Emptied before the load, so steps of a symptom seen earlier do not remain.
        if (TFrameBase* f = v_.frameDe(fPasosSintomatologia))
            f->resetearFrame();
        cargar("cargarPasosSintomatologia", [](TFrameBase* fr) { cargarSimple(fr); });
        break;
    case MOTORIZACIONESDISPONIBLES: {
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        const int32_t idModelo = sel.ModeloSel ? sel.ModeloSel->getId() : -1;
        TAdaptadorActiveX* a = adaptadorActiveXHost();
        // Null without an adapter; together with a model id of -1 the frame is still loaded.
        const TMotorizacionPtr motorizacion = a ? a->getMotorizacionModeloMarcaSel() : nullptr;
        cargar("cargarDatosModelo", [&](TFrameBase* fr) {
            if (auto* m = dynamic_cast<IFrame_ModelInfoFlujo*>(fr))
                m->cargarFrame(idModelo, motorizacion, 0);
        });
        pasos_->asignarTeclasFuncion();
        break;
    }
    case TIPOACCION:
        // The loader row of this screen does not set the tab order, so it is set here before the
        // frame continues.
        pasos_->configurarOrdenTabulacion(TIPOACCION);
        frameSiguiente(fTipoAccion);
        break;
    case ESQUEMAELECTRICO: frameSiguiente(fEsquemaElectrico); break;
    case ACCION: frameSiguiente(fAccion); break;
    case DIAGNOSIS: frameSiguiente(fDiagnosis); break;
    case CONSULTARVALORES: {
        frameSiguiente(fConsultarValores);
        const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica();
        // Read after the frame has continued. For action 1308 this also closes the time profile.
        const TAccionPtr accion = c ? c->getAccion() : nullptr;
        if (accion && accion->getId() == 1308) {
            TAXKorvex_Truck& f = form();
            // The flag is cleared after the event, so the end of a profile is reported once. It is
            // cleared even if nobody listens.
            if (f.profileStart) {
                if (f.FEvents)
                    f.FEvents->OnTimeProfileEnd();
                f.profileStart = false;
            }
            if (TConfiguracion* h = TConfiguracion::instancia()) {
                const QString fichero = h->getPath() + QStringLiteral("Temp/timeProfile.txt");
                // The file is removed whether or not a profile was running. Its existence is
                // tested first, and a folder of that name is left alone.
                if (QFileInfo(fichero).isFile())
                    QFile::remove(fichero);
            }
        }
        break;
    }
    case CONEXIONESSYSTEMOVERVIEW:
        siguienteConexionesSystemOverview();
        break;
    case MEDIRVALORES: frameSiguiente(fMedirValores); break;
    case INTERACCION: frameSiguiente(fInteraccion); break;
    case MENUSELECCION: frameSiguiente(fMenuSeleccion); break;
    case MEDIDASDINAMICAS: frameSiguiente(fMedidasDinamicas); break;
    case AYUDAERROR: frameSiguiente(fAyudaError); break;
    case MENUDENOMINACIONES: siguienteMenuDenominaciones(); break;
    case INSTRUCCIONES: siguienteInstrucciones(); break;
    case SYSTEMOVERVIEW: siguienteSystemOverview(); break;
    case AYUDAACCION: siguienteAyudaAccion(); break;
    case AYUDADENCOMERCIALES:
        menuDenominaciones(true);
        break;
    case MENUVARIANTES:
        // Switched off before the frame continues, so that they cannot be pressed while it works.
        for (const char* b : {"ImageButton_Switch", "RoundButton_Continue", "RoundButton_Back", "RoundButton_Info"})
            v_.setComponenteHabilitado(QLatin1String(b), false);
        frameSiguiente(fMenuVariantes);
        break;
    case DIAGNOSISMANUAL: frameSiguiente(fDiagnosisManual); break;
    case NOTATECNICA:
    case TROUBLESHOOTING: frameSiguiente(fNotaTecnica); break;
    case FUNCIONESAUXILIARES:
        // This access connects straight away. Otherwise the user goes through the connections
        // screen, which is told whether a firm scan is under way.
        if (form().accesoFAVSS) {
            conectar(true);
        } else {
            if (auto* m = v_.frameComo<IFrame_MenuSeleccionFlujo>(fMenuSeleccion))
                m->setVolverAyuda(false);
            cargarConexiones(v_.flujo.systemScanFirm);
        }
        break;
    case SYSTEMSCAN: {
        // If this stayed set from an earlier overview, Continue on the instructions screen would
        // take its connection from the row selected there.
        v_.systemOverviewInProcess = false;
        v_.diagManual = false;
        v_.ayudaOverview = 0;
        const TSistemaPtr sistema = TVentanaPrincipal::seleccionActual().SistemaSel;
        if (sistema && sistema->getIdInstrucciones() > 0)
            cargar("cargarInstrucciones", [](TFrameBase* fr) { cargarSimple(fr); });
        else
            conectar(false);
        break;
    }
    case GRUPOSMEDIDASUSUARIO: frameSiguiente(fGruposMedidasUsuario); break;
    case NUEVOGRUPOMEDIDAS: frameSiguiente(fNuevoGrupoMedidas); break;
    case SIMBOLOGIA: frameSiguiente(fSimbologia); break;
    case CONFIGURACIONMODELO: frameSiguiente(fConfiguracionModelo); break;
    case MANTENIMIENTOMODELO: frameSiguiente(fMantenimientoModelo); break;
    case SELECCIONMODELO: siguienteModeloSeleccionado(); break;
    case IDENTIFICACIONAUTOMATICA:
        // siguienteIdentificacionAutomatica expects the lock to be held, so it is taken here, and
        // a device in use only brings the message.
        if (!tomarMutexVCI()) {
            avisarDispositivoEnUso();
            break;
        }
        siguienteIdentificacionAutomatica(false);
        break;
    case MODELOSSAE: siguienteModelosSAE(); break;
    case MENUVARIANTESEDICION: frameSiguiente(fMenuVariantesEdicion); break;
    case INTRODUCIRVIN: frameSiguiente(fIntroducirVIN); break;
    case SELECCIONMANUALNAFTA: frameSiguiente(fSeleccionManualNafta); break;
    case ULTIMOSVEHICULOS: frameSiguiente(fUltimosVehiculos); break;
    // Both screens are shown on the same frame, as their rows in the loader table say, so they
    // continue through it alike.
    case MENUSELECCIONOBD:
    case GRUPOMODELO: frameSiguiente(fMenuSeleccionOBD); break;
    case FAVORITOS: frameSiguiente(fFavoritos); break;
    case GRAFICA: frameSiguiente(fGrafica); break;
    default:
        break;
    }
    // Runs after every case, also for screens with no action of their own, so the keys match the
    // buttons as they are left.
    pasos_->asignarTeclasFuncion();
}

} // namespace korvex
