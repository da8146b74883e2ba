/*
 * Builds the main window on the host's form, publishes it as the services other parts use, and
 * switches the screen frames in the work panel. Button clicks are first checked against work in
 * progress, then fire host events where needed and go on to TFlujoPantallas, which picks the next
 * screen. cambiarFrame makes the swap and updates frame_Actual, the value many methods branch on.
 * Frames are held in frames_ by field and stay on the form while hidden. construir must finish
 * before instalar, and the destructor withdraws what instalar published.
 */
#include "mainwindow/form/VentanaPrincipal.h"

#include "mainwindow/userdata/ExportacionImportacion.h"
#include "mainwindow/developer/DeveloperVentana.h"
#include "mainwindow/print/ImpresionVentana.h"
#include "mainwindow/snapshot/SnapshotVentana.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/actions/AccionesBotonera.h"
#include "mainwindow/menus/MenusInformacionTecnica.h"

#include "mainwindow/form/DisenoFormulario.h"
#include "mainwindow/form/FormularioVentana.h"
#include "mainwindow/form/MenusVentana.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "mainwindow/services/CreacionVentana.h"
#include "screens/diagnosis/services/FramesMedidas.h"
#include "screens/overview/services/FrameSockets.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "foundation/types/EstadoComunicacion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "platform/forms/FormasVcl.h"
#include "platform/widgets/AdvSmoothProgressBar.h"
#include "screens/diagnosis/services/FramesVentana.h"
#include "screens/selection/services/FramesGruposUsuario.h"
#include "screens/selection/services/FramesModelosUsuario.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QVariant>

namespace korvex {

namespace {

// The constructor stores the window under this property of the form and de() reads it back, so the
// two must use the same key.
constexpr const char* kPropiedadVentana = "korvexVentanaPrincipal";

// Sets a flag back when the scope ends, whatever way it ends.
struct TRestablecer {
    // Being a reference, the flag must outlive the scope. It ends as false whatever it was before,
    // so the guard is created after the early returns and not ahead of them.
    bool& bandera;
    ~TRestablecer() { bandera = false; }
};

bool esperaEnCurso()
{
    // The local shared pointer keeps the service alive for the test. No service counts as no wait.
    const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion();
    return e && e->mostrandoEspera();
}

TEstadoCOM estadoCOM()
{
    const comunicacion::TFComunicacionPtr f = comunicacion::fComunicacionClasica();
    // Without a communication service the state is the enum's value 0, so callers need no null
    // check.
    return f ? f->getEstadoCOM() : TEstadoCOM(0);
}

QString mensaje(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    // With no configuration loaded the text is empty; the button bar receives this function as its
    // source of messages.
    return h ? h->obtenerMensaje(clave) : QString();
}

// The main window is made when the form is created, in every control that links this library.
const bool kCreadorRegistrado = [] {
    // Registers the creator during static initialisation. Other kinds of form are ignored, and the
    // de() test keeps a second call from giving the same form another window. The form is the
    // window's QObject parent and deletes it.
    establecerCreadorVentana([](QWidget* formulario) {
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(formulario); f && !TVentanaPrincipal::de(f))
            new TVentanaPrincipal(f);
    });
    return true;
}();

} // namespace

// The property is set before construir, so de() already finds the window while its parts are being
// built. The services are published last, once the components exist.
TVentanaPrincipal::TVentanaPrincipal(TAXKorvex_Truck* formulario) : QObject(formulario), form_(formulario)
{
    (void)kCreadorRegistrado;
    setObjectName(QStringLiteral("VentanaPrincipal"));
    form_->setProperty(kPropiedadVentana, QVariant::fromValue(static_cast<QObject*>(this)));
    construir();
    instalar();
}

// The published window reference does not keep this object alive, so it must be withdrawn here or
// it would point at a destroyed window.
TVentanaPrincipal::~TVentanaPrincipal()
{
    // Only this window's own services are removed; another form's stay.
    if (ventanaPrincipal().get() == static_cast<IVentanaPrincipal*>(this))
        establecerVentanaPrincipal(nullptr);
    if (korvex::formularioPrincipal().get() == formularioIf_.get())
        establecerFormularioPrincipal(IFormularioPrincipalPtr());
    if (formularioConexion().get() == conexionIf_.get())
        establecerFormularioConexion(IFormularioConexionPtr());
    // The null test keeps two null pointers from counting as a match.
    if (framesHostIf_ && korvex::framesHost().get() == framesHostIf_.get())
        establecerFramesHost(nullptr);
}

TVentanaPrincipal* TVentanaPrincipal::de(const QWidget* formulario)
{
    if (!formulario)
        return nullptr;
    // A form without the property yields a null object, and the cast passes that null on, so the
    // caller gets null for a form that has no window.
    return qobject_cast<TVentanaPrincipal*>(formulario->property(kPropiedadVentana).value<QObject*>());
}

// The order matters: the design's components come first, then the bar that needs Panel_Buttons,
// then the menus and the helpers that look parts up by name. The resize handlers use botonera_ and
// the panels, so they are attached after those exist.
void TVentanaPrincipal::construir()
{
    form_->resize(kAnchoFormulario, kAltoFormulario);
    componentes_ = construirDiseno(form_, disenoFormulario());
    panelWork_ = componentes_[QStringLiteral("Panel_Work")];
    QWidget* panelButtons = componentes_[QStringLiteral("Panel_Buttons")];
    // The cast is unchecked and the pointer is used at once, so the design must contain
    // Panel_Buttons as a TPanel.
    static_cast<forms::TPanel*>(panelButtons)->setColor(0xFFFFFF);
    if (auto* l = qobject_cast<QLabel*>(componentes_[QStringLiteral("Label_Nombre")]))
        l->setAlignment(Qt::AlignCenter);
    // The head line's and the information strip's texts stand vertically centred; the head line wraps.
    if (auto* l = qobject_cast<QLabel*>(componentes_[QStringLiteral("Label_HeadLine")])) {
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setWordWrap(true);
    }
    if (auto* l = qobject_cast<QLabel*>(componentes_[QStringLiteral("Label_Informacion")]))
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The bar gets functions rather than values, so messages, pictures and state are read at the
    // moment it needs them and follow later changes of configuration or selection.
    TBotonera::TServicios s;
    s.obtenerMensaje = mensaje;
    s.obtenerBitmap = [](const QString& nombre) {
        TConfiguracion* h = TConfiguracion::instancia();
        return h ? h->obtenerBitmap(nombre) : QImage();
    };
    s.estado = [this] { return estadoBotonera(); };
    botonera_ = std::make_unique<TBotonera>(form_, panelButtons, std::move(s));
    for (TBotonBarra b = TBotonBarra(0); b < kNumBotonesBarra; b = TBotonBarra(b + 1)) {
        TImageButton* boton = botonera_->boton(b);
        // Adds the bar's buttons to the name index, so componente() finds them just like the parts
        // that come from the design.
        componentes_.porNombre.insert(boton->objectName(), boton);
    }
    if (auto* ok = qobject_cast<TImageButton*>(componentes_[QStringLiteral("RoundButton_AceptarMsj")]))
        ok->setFunctionCaption(QStringLiteral("ESC"));
    // The form's round buttons show their state pictures; the captions are drawn in the buttons' own
    // font (the upper row's tabs in white bold Arial of 16 pixels, centred).
    for (QWidget* w : componentes_.enOrden)
        if (auto* r = qobject_cast<TRoundButton*>(w)) {
            r->setStyle(Unit_RoundButton::rbImagen);
            r->setAlignment(vcl::taCenter);
            // A button sitting directly on Panel_BotonesSuperior is a tab and gets white text; the
            // others get black. One font serves the normal, pressed and selected states, so the
            // caption looks alike in the three until pestanaRoundButton recolours it.
            const bool pestana = w->parentWidget() == componentes_[QStringLiteral("Panel_BotonesSuperior")];
            const botones::TFont f(w->font(), pestana ? vcl::clWhite : vcl::clBlack);
            r->setFont(f);
            r->setDownFont(f);
            r->setSelectedFont(f);
        }
    construirMenus();

    paneles_ = new TPanelesVentana(*this);
    if (auto* barra = qobject_cast<TAdvSmoothProgressBar*>(componentes_[QStringLiteral("AdvSmoothProgressBar1")]))
        barra->OnPositionChanged = [this](QObject* s, double v) { AdvSmoothProgressBar1PositionChanged(s, v); };

    botonera_->boton(bContinue)->OnClick = [this](QObject*) { RoundButton_ContinueClick(); };
    botonera_->boton(bBack)->OnClick = [this](QObject*) { RoundButton_BackClick(); };
    botonera_->boton(bCrear)->OnClick = [this](QObject*) { RoundButton_CrearClick(); };
    botonera_->boton(bModificar)->OnClick = [this](QObject*) { RoundButton_ModificarClick(); };
    botonera_->boton(bEliminar)->OnClick = [this](QObject*) { RoundButton_EliminarClick(); };
    TExportImportUsuario::de(*this);
    // Printing, the recording tools and the developer tools, wired to their buttons.
    TImpresionVentana::de(*this);
    TSnapshotVentana::de(*this);
    TDeveloperVentana::de(*this);
    // The bar's handlers and the technical-information menus take over their buttons.
    TAccionesBotonera::de(*this);
    TMenusInformacionTecnica::de(*this);
    // The connection instructions' views of the connection shown.
    botonera_->boton(bConnector)->OnClick = [this](QObject*) {
        // The frame is looked up at each click instead of being captured, so one created or
        // replaced later is found. Without it the click does nothing.
        if (auto* s = frameComo<IFrame_SocketsVentana>(fSockets))
            s->cargarConector();
    };
    botonera_->boton(bMultiPin)->OnClick = [this](QObject*) {
        if (auto* s = frameComo<IFrame_SocketsVentana>(fSockets))
            s->cargarMultiPin();
    };

    // The handler reads frame_Actual when the resize happens, so the bar is laid out for the
    // screen shown then.
    forms::gestionarDisposicion(panelButtons, [this] { botonera_->alRedimensionar(frame_Actual); });
    forms::gestionarDisposicion(panelWork_, [this] { Panel_WorkResize(); });
    forms::gestionarDisposicion(componentes_[QStringLiteral("Panel_Information")], [this] { Panel_InformationResize(); });
    forms::gestionarDisposicion(componentes_[QStringLiteral("Panel_HeadLine")], [this] { Panel_HeadLineResize(); });
    forms::gestionarDisposicion(form_);
    forms::realinear(form_);

    // The form opens with INICIAL's bar and an empty work panel.
    form_->setProperty("screen", nombrePantalla(frame_Actual));
    form_->setProperty("frameTrabajo", QString());
    // cambiarFrame does not touch the bar, so code that changes the screen sets up bar and tab
    // order itself, as here and in cargarFrameGeneric.
    botonera_->configurarBotonera(INICIAL);
    botonera_->configurarOrdenTabulacion(INICIAL);
}

void TVentanaPrincipal::construirMenus()
{
    // The three popup menus and their entries, in menu order; the captions come with the set-up.
    static const std::array<std::pair<const char*, std::vector<const char*>>, 3> kMenus = {{
        {"PopupMenu1", {"Menu_DatosTecnicos", "Menu_Servicios", "Menu_ComunicadosTecnicos", "Menu_Sintomatologia"}},
        {"PopupMenu2",
         {"Menu_EsquemaElectrico", "Menu_DatosTecnicosSistema", "Menu_ComunicadosTecnicosSistema",
          "Menu_SintomatologiaSistema", "Menu_DiagnosisManual"}},
        {"PopupMenu3",
         {"MenuItem_Diagnosis", "Menu_EsquemaElectricoDIAG", "Menu_DatosTecnicosMotoDIAG",
          "Menu_DatosTecnicosSistemaDIAG"}},
    }};
    // The table's size must match menus_. The form owns the menus.
    for (size_t i = 0; i < kMenus.size(); ++i) {
        auto* m = new TPopupMenu(form_);
        m->setObjectName(QLatin1String(kMenus[i].first));
        for (const char* e : kMenus[i].second)
            m->agregar(QLatin1String(e));
        menus_[i] = m;
        // The menus join the name index but their entries do not; entradaMenu finds those.
        componentes_.porNombre.insert(m->objectName(), m);
    }
}

TPopupMenu* TVentanaPrincipal::menu(const QString& nombre) const
{
    // The null test covers a call made before construirMenus has filled the slots.
    for (TPopupMenu* m : menus_)
        if (m && m->objectName() == nombre)
            return m;
    return nullptr;
}

TMenuItem* TVentanaPrincipal::entradaMenu(const QString& nombre) const
{
    // Returns the first match in menu order. Names must therefore differ across the three menus,
    // not just within one: hence "Menu_DatosTecnicosSistema" beside
    // "Menu_DatosTecnicosSistemaDIAG".
    for (TPopupMenu* m : menus_)
        if (TMenuItem* e = m ? m->entrada(nombre) : nullptr)
            return e;
    return nullptr;
}

// The window's own reference is made with an empty owner: get() returns the window, yet no count
// is kept, so holding it does not prolong the window's life.
void TVentanaPrincipal::instalar()
{
    // The services are shared references without ownership: the form owns the window.
    establecerVentanaPrincipal(IVentanaPrincipalPtr(std::shared_ptr<void>(), static_cast<IVentanaPrincipal*>(this)));
    // These adapters are real shared objects. The members keep the very pointers that are handed
    // out, because the destructor compares them to tell its own services from those of another
    // form.
    formularioIf_ = std::make_shared<TFormularioVentana>(*this);
    framesHostIf_ = std::make_shared<TFramesHostVentana>(*this);
    // The host's print data read the screens through it.
    establecerFramesHost(framesHostIf_);
    establecerFormularioPrincipal(formularioIf_);
    conexionIf_ = std::make_shared<TFormularioConexionVentana>(*this);
    establecerFormularioConexion(conexionIf_);
}

QWidget* TVentanaPrincipal::componente(const QString& nombre) const
{
    return componentes_[nombre];
}

// Returns a selection by value, an empty one when there is no selection manager, so callers test
// its fields for null and not the result.
TSeleccion TVentanaPrincipal::seleccionActual()
{
    TGestionSeleccion* g = gestionSeleccion();
    return g ? g->obtenerSeleccion() : TSeleccion{};
}

// Collects afresh on each call what the bar needs to decide on its buttons. Facts whose source is
// absent, such as a frame not yet made or a missing action, keep the defaults of TEstadoBotonera.
TEstadoBotonera TVentanaPrincipal::estadoBotonera() const
{
    TEstadoBotonera e;
    const TSeleccion sel = seleccionActual();
    // -1 stands for no selected model.
    e.idModelo = sel.ModeloSel ? sel.ModeloSel->getId() : -1;
    e.sistemaClasico = sel.SistemaSel && sel.SistemaSel->getConexionVieja();
    if (const comunicacion::TFComunicacionPtr f = comunicacion::fComunicacionClasica())
        if (const TAccionPtr a = f->getAccion())
            e.idAccion = a->getId();
    e.accesoFAVSS = form_->accesoFAVSS;
    e.modoInfo = form_->mostrarInfoTecnicaMientrasDiagnosis > 0;
    e.esNotaTecnicaPlaca = esNotaTecnicaPlaca;
    e.esDocumentoPaso = esDocumentoPaso;
    if (auto* t = frameComo<IFrame_TipoAccionVentana>(fTipoAccion)) {
        e.mostrarStore = t->mostrarStore();
        e.mostrarTimeProfile = t->mostrarTimeProfile();
    }
    if (auto* i = frameComo<IFrame_BotonIVVentana>(fInteraccion))
        e.showBotonIVInteraccion = i->showBotonIV();
    if (auto* c = frameComo<IFrame_BotonIVVentana>(fConsultarValores))
        e.showBotonIVConsultar = c->showBotonIV();
    if (auto* m = frameComo<IFrame_MedidasDinamicasVentana>(fMedidasDinamicas))
        e.modoAutomatico = m->modoAutomatico();
    if (TConfiguracion* h = TConfiguracion::instancia())
        e.colorGray60 = h->obtenerInforAplicacion().colorGray60;
    return e;
}

// --- Frames.

TFrameBase* TVentanaPrincipal::frameDe(TCampoFrame campo) const
{
    // The range test also catches fNinguno, which is 255, so a screen without a frame gives null
    // instead of reading past the array.
    return campo < kNumCamposFrame ? frames_[campo].data() : nullptr;
}

TFrameBase* TVentanaPrincipal::frameDePantalla(TFrameActual pantalla) const
{
    // Null has two meanings here: the screen has no frame field, or the field's frame has not been
    // made.
    return frameDe(campoDePantalla(pantalla));
}

void TVentanaPrincipal::establecerFrame(TCampoFrame campo, TFrameBase* frame)
{
    if (campo >= kNumCamposFrame)
        return;
    // A frame already on the form or in the work panel keeps its parent, so registering the frame
    // on show does not pull it out of view. A null frame clears the field; the frame held before
    // is not deleted here.
    if (frame && frame->parentWidget() != form_ && frame->parentWidget() != panelWork_)
        frame->setParent(form_);
    frames_[campo] = frame;
}

TFrameBase* TVentanaPrincipal::frameMostrado() const
{
    // Relies on cambiarFrame, which empties the panel before it puts one frame in, so the first
    // child is the shown frame. The result is null for an empty panel.
    const std::vector<QWidget*> hijos = hijosEnOrden(panelWork_);
    return hijos.empty() ? nullptr : qobject_cast<TFrameBase*>(hijos.front());
}

void TVentanaPrincipal::crearFrame(const QString& claseFrame)
{
    const TCampoFrame c = campoDeClase(claseFrame);
    // An unknown class or a field already filled is left alone, so repeated calls do not make a
    // second frame. With no factory the field stays null.
    if (c == fNinguno || frames_[c])
        return;
    if (TFrameBase* f = TRegistroFrames::crear(claseFrame, form_))
        establecerFrame(c, f);
}

TFrameBase* TVentanaPrincipal::frameEnPrimerUso(TCampoFrame campo)
{
    if (campo >= kNumCamposFrame)
        return nullptr;
    if (!frames_[campo]) {
        TFrameBase* f = TRegistroFrames::crear(QLatin1String(infoCampoFrame(campo).clase), form_);
        if (!f)
            return nullptr;
        establecerFrame(campo, f);
        // The control texts are loaded just once, right after creation; crearFrame does not load
        // them. Later calls return the stored frame directly.
        if (TConfiguracion* h = TConfiguracion::instancia())
            h->cargarTextoControlFrame(form_->objectName(), f);
    }
    return frames_[campo];
}

void TVentanaPrincipal::liberarFrame(TFrameActual pantalla)
{
    // Calls the frame's own release method; the field is not cleared here.
    if (TFrameBase* f = frameDePantalla(pantalla))
        f->liberarFrame();
}

// --- Screen change.

void TVentanaPrincipal::cambiarFrame(TFrameActual pantalla, TFrameBase* frame)
{
    // Asking for the current screen changes nothing, even if a different frame is passed.
    if (frame_Actual == pantalla)
        return;
    // Remembers the screen being left, before frame_Actual is overwritten further down.
    frame_Ocultado = frame_Actual;
    // The frames leave the work panel without being freed: hidden, and kept on the form.
    for (QWidget* w : hijosEnOrden(panelWork_)) {
        w->setVisible(false);
        w->setParent(form_);
        // Hidden again after the change of parent, so the frame stays explicitly hidden and does
        // not appear when the form is shown.
        w->setVisible(false);
    }
    if (frame) {
        // Changing a widget's parent hides it, so showing comes after; the final realignment then
        // fits the frame to the panel.
        frame->setParent(panelWork_);
        forms::setAlign(frame, forms::alClient);
        frame->setVisible(true);
        forms::realinear(panelWork_);
    }
    // Updated after the swap, so code that runs during it, such as a resize handler, still sees
    // the previous screen. The two properties mirror the state on the form: screen name and frame
    // name, empty when no frame is given.
    frame_Actual = pantalla;
    form_->setProperty("screen", nombrePantalla(frame_Actual));
    form_->setProperty("frameTrabajo", frame ? frame->objectName() : QString());
}

// Sends the host the selection events that belong to the current screen, then moves on. Moving
// comes last because the tests depend on frame_Actual still being the screen the user confirmed.
void TVentanaPrincipal::RoundButton_ContinueClick()
{
    TAXKorvex_Truck& f = *form_;
    // A click arriving while another is being handled, or while the wait display is up, is
    // dropped, not queued.
    if (f.processingEvent || esperaEnCurso())
        return;
    f.processingEvent = true;
    // Clears the flag on exceptions too; left set, it would block Continue and Back from then on.
    const TRestablecer restablecer{f.processingEvent};
    TAdaptadorActiveX* a = adaptadorActiveXHost();
    const TSeleccion sel = seleccionActual();
    if (a && f.nafta && (frame_Actual == SELECCION || frame_Actual == SYSTEMOVERVIEW) && sel.TipoVehiculoSel &&
        sel.TipoVehiculoSel->getId() == 2)
        a->obtenerVehiculoSelTrailerNafta(f.FEvents);
    if (f.nafta && frame_Actual == FAVORITOS) {
        if (a)
            a->obtenerVehiculoSelNafta(f.FEvents, false);
    } else if (f.nafta && frame_Actual == ULTIMOSVEHICULOS) {
        auto* u = frameComo<IFrame_UltimosVehiculosVentana>(fUltimosVehiculos);
        if (u && !u->esVolvoMack()) {
            // The list's click handler runs before the host event, so the event follows whatever
            // selection that handler makes.
            u->AdvListGrid_UltimosVehiculosClick();
            if (a)
                a->obtenerVehiculoSelNafta(f.FEvents, false);
        }
    }
    // A selection without a system fires no system event (the original read the missing system).
    if (a && (frame_Actual == SELECCION || frame_Actual == SYSTEMOVERVIEW || frame_Actual == MODELOSSAE)) {
        // Read anew, since the list click and the events above may have changed the selection; sel
        // dates from before them.
        const TSeleccion ahora = seleccionActual();
        if (ahora.SistemaSel && ahora.SistemaSel->getTipoSistemaAListar() <= 0)
            a->obtenerSistemaSel(f.FEvents);
    }
    if (a && f.nafta && frame_Actual == SELECCIONMANUALNAFTA)
        a->obtenerVehiculoSelNafta(f.FEvents, false);
    siguienteFrame();
}

void TVentanaPrincipal::RoundButton_BackClick()
{
    TAXKorvex_Truck& f = *form_;
    if (f.processingEvent || esperaEnCurso())
        return;
    const TEstadoCOM e = estadoCOM();
    // Back is ignored during connection and identification, except on MENUSELECCION. This return
    // comes before processingEvent is set, so the flag needs no reset on it.
    if ((e == ecCONEXION || e == ecIDENTIFICACION) && frame_Actual != MENUSELECCION)
        return;
    f.processingEvent = true;
    const TRestablecer restablecer{f.processingEvent};
    anteriorFrame();
}

void TVentanaPrincipal::RoundButton_CrearClick()
{
    // Creating a group and a user model belong to their screens; without the frames nothing happens.
    if (frame_Actual == CONFIGURACIONMODELO) {
        // The maintenance frame is made on first use.
        if (!frameEnPrimerUso(fMantenimientoModelo))
            return;
        // The frame is made sure of first, so a missing factory leaves the old screen and its bar
        // intact. Bar, tab order and information area are prepared before the swap, and
        // crearModelo runs once the frame is in place.
        botonera_->configurarBotonera(MANTENIMIENTOMODELO);
        botonera_->configurarOrdenTabulacion(MANTENIMIENTOMODELO);
        cargarInformationArea(MANTENIMIENTOMODELO);
        cambiarFrame(MANTENIMIENTOMODELO, frameEnPrimerUso(fMantenimientoModelo));
        if (auto* m = frameComo<IFrame_MantenimientoModeloVentana>(fMantenimientoModelo))
            m->crearModelo();
    } else if (frame_Actual == GRUPOSMEDIDASUSUARIO) {
        if (auto* g = frameComo<IFrame_GruposMedidasUsuarioVentana>(fGruposMedidasUsuario))
            g->crearGrupo();
    }
}

void TVentanaPrincipal::RoundButton_ModificarClick()
{
    if (frame_Actual == CONFIGURACIONMODELO) {
        // Both frames are checked before the screen changes, so a missing one leaves things as
        // they are.
        auto* lista = frameComo<IFrame_ConfiguracionModeloVentana>(fConfiguracionModelo);
        if (!lista || !frameEnPrimerUso(fMantenimientoModelo))
            return;
        botonera_->configurarBotonera(MANTENIMIENTOMODELO);
        botonera_->configurarOrdenTabulacion(MANTENIMIENTOMODELO);
        cargarInformationArea(MANTENIMIENTOMODELO);
        cambiarFrame(MANTENIMIENTOMODELO, frameEnPrimerUso(fMantenimientoModelo));
        // The list frame starts the edit although it has just been hidden; it is still alive on
        // the form.
        lista->modificarModelo();
    }
}

void TVentanaPrincipal::RoundButton_EliminarClick()
{
    if (frame_Actual == CONFIGURACIONMODELO)
        if (auto* lista = frameComo<IFrame_ConfiguracionModeloVentana>(fConfiguracionModelo))
            lista->eliminarModelo();
}

void TVentanaPrincipal::siguienteFrame()
{
    // Emitted before the flow runs, so a directly connected listener still sees the old screen.
    // True means forward, false in anteriorFrame means back.
    emit transicionIniciada(true);
    TFlujoPantallas::de(*this).siguienteFrame();
}

void TVentanaPrincipal::anteriorFrame()
{
    emit transicionIniciada(false);
    TFlujoPantallas::de(*this).anteriorFrame();
}

// Gives a tab its text colour and background. The fonts come as copies, so they are changed and
// set back. The selected state's font is not touched.
void TVentanaPrincipal::pestanaRoundButton(const char* nombre, TColor color, const QString& imagen)
{
    auto* b = qobject_cast<TRoundButton*>(componentes_[QLatin1String(nombre)]);
    if (!b)
        return;
    botones::TFont f = b->Font();
    f.Color = color;
    b->setFont(f);
    botones::TFont d = b->DownFont();
    d.Color = color;
    b->setDownFont(d);
    TConfiguracion* h = TConfiguracion::instancia();
    const TPicturePtr p = h ? h->obtenerPicture(imagen) : TPicturePtr();
    // Without a picture the new text colour remains and the old background stays.
    if (!p)
        return;
    // The button only refers to the picture: the window keeps it alive.
    imagenes_.push_back(p);
    b->setBackground(&p->getBitmap());
}

// Returns to the selection screen with the tabs in their basic look. If SELECCION is already
// shown, cambiarFrame returns at once, but the frame is still reloaded with the adapter's engine,
// or with a null one when there is no adapter.
void TVentanaPrincipal::cargarFrameGeneric()
{
    pestanaRoundButton("RoundButton_FuncionesAux", 0x7D4F20, QStringLiteral("BTNMostrarErroresBig"));
    funcionesAccesoDirecto = false;
    pestanaRoundButton("RoundButton_Diagnosis", 0xFFFFFF, QStringLiteral("BTNOcultarErroresBig"));
    form_->habilitarModelosDisponibles = false;
    botonera_->configurarBotonera(SELECCION);
    botonera_->configurarOrdenTabulacion(SELECCION);
    cargarInformationArea(SELECCION);
    cambiarFrame(SELECCION, frameDe(fSeleccionSistema));
    if (auto* s = frameComo<IFrame_SeleccionSistemaVentana>(fSeleccionSistema)) {
        TAdaptadorActiveX* a = adaptadorActiveXHost();
        s->cargarFrameGeneric(a ? a->getMotorizacionSel() : TMotorizacionPtr());
    }
}

void TVentanaPrincipal::bloquear(bool bloqueo)
{
    TFrameBase* f = frameMostrado();
    if (!f)
        return;
    // The action frame ignores the requested lock: both Continue and Back are enabled whether
    // bloqueo is true or false.
    if (f == frameDe(fAccion)) {
        habilitarAceptar_Cancelar(true, true);
        return;
    }
    // Just these four frames receive the lock; for other frames the call has no effect.
    if ((f == frameDe(fDiagnosis) || f == frameDe(fConsultarValores) || f == frameDe(fMedirValores) ||
         f == frameDe(fInteraccion)))
        f->bloquear(bloqueo);
}

void TVentanaPrincipal::habilitarAceptar_Cancelar(bool aceptar, bool cancelar)
{
    // While technical information covers the diagnosis, the wanted states are stored instead of
    // applied: slot 4 for Continue, slot 1 for Back. With the counter at 1, a call with (true,
    // false) leaves the buttons alone; restaurarBotonesDiagnosis later enables Continue and
    // disables Back.
    if (form_->mostrarInfoTecnicaMientrasDiagnosis > 0) {
        estadobotonEnabled[4] = aceptar;
        estadobotonEnabled[1] = cancelar;
        return;
    }
    botonera_->boton(bContinue)->setEnabled(aceptar);
    botonera_->boton(bBack)->setEnabled(cancelar);
}

void TVentanaPrincipal::restaurarBotonesDiagnosis()
{
    // Outside that mode the stored states may be stale, so they are not applied.
    if (form_->mostrarInfoTecnicaMientrasDiagnosis <= 0)
        return;
    botonera_->boton(bBack)->setEnabled(estadobotonEnabled[1]);
    botonera_->boton(bContinue)->setEnabled(estadobotonEnabled[4]);
    // Goes straight to 0 whatever the count was, so one call ends the mode and later changes reach
    // the buttons directly.
    form_->mostrarInfoTecnicaMientrasDiagnosis = 0;
}

void TVentanaPrincipal::resetearFrameMostrado(bool obtenerValores)
{
    try {
        // The report values are taken before the reset. An exception here also skips the reset, as
        // both sit in the same try block.
        if (obtenerValores)
            if (auto* t = frameComo<IFrame_TipoAccionVentana>(fTipoAccion))
                t->obtenerValoresDiagnosisInforme();
        TCampoFrame c = fNinguno;
        switch (frame_Actual) {
        case DIAGNOSIS:
            c = fDiagnosis;
            break;
        case CONSULTARVALORES:
            c = fConsultarValores;
            break;
        case MEDIRVALORES:
            c = fMedirValores;
            break;
        case INTERACCION:
            c = fInteraccion;
            break;
        default:
            break;
        }
        // On other screens c is still fNinguno, for which frameDe gives null, so nothing is reset.
        if (TFrameBase* f = frameDe(c))
            f->resetearFrame();
    } catch (...) {
        // A failing reset is dropped: the flow goes on.
    }
}

void TVentanaPrincipal::resetearLabel_Informacion()
{
    QWidget* info = componentes_[QStringLiteral("Panel_Information")];
    auto* l = qobject_cast<QLabel*>(componentes_[QStringLiteral("Label_Informacion")]);
    auto* m = qobject_cast<QLabel*>(componentes_[QStringLiteral("Label_MedidasSeleccionadas")]);
    if (!info || !l)
        return;
    // Leaves 20 pixels of the strip free: a panel 800 wide gives a label of 780.
    if (l->width() != info->width() - 20)
        l->resize(info->width() - 20, l->height());
    // The selected-measurements label is emptied and shrunk to width 0, so it takes no room beside
    // the information text.
    if (m && !m->text().isEmpty()) {
        m->clear();
        m->resize(0, m->height());
    }
}

// Places the floating panels over the work area. With a work height of 500, an information strip
// of 40 and a panel 100 high, the top is (500 - 100) / 2 + 40 = 240.
void TVentanaPrincipal::Panel_WorkResize()
{
    const int anchoVentana = form_->width();
    const int workH = panelWork_->height();
    QWidget* info = componentes_[QStringLiteral("Panel_Information")];
    const int infoH = info ? info->height() : 0;
    auto centrar = [&](QWidget* p, int top) {
        // A hidden panel is not moved, so one that becomes visible later needs another pass to be
        // centred.
        if (p && forms::visiblePropio(p))
            p->move((anchoVentana - p->width()) / 2, top);
    };
    auto propio = [&](const char* n) { return componentes_[QLatin1String(n)]; };
    auto deFrame = [&](TCampoFrame c, const char* n) -> QWidget* {
        // Uses findChild rather than the frame's componente, which would throw; a frame or panel
        // that does not exist is simply skipped.
        TFrameBase* f = frameDe(c);
        return f ? f->findChild<QWidget*>(QLatin1String(n)) : nullptr;
    };
    auto medio = [&](QWidget* p) { return p ? (workH - p->height()) / 2 : 0; };
    for (const char* n : {"Panel_Espera", "Panel_EsperaConexion"})
        centrar(propio(n), medio(propio(n)) + infoH);
    centrar(propio("Panel_Mensaje"), medio(propio("Panel_Mensaje")) + panelWork_->y());
    if (QWidget* p = deFrame(fSystemOverview, "Panel_Espera"))
        centrar(p, medio(p) + infoH);
    if (QWidget* p = deFrame(fSystemOverview, "Panel_Mensaje"))
        centrar(p, medio(p) + infoH - 30);
    if (QWidget* p = deFrame(fIdentificacionAutomatica, "Panel_Espera"))
        centrar(p, medio(p) + infoH);
    if (QWidget* p = deFrame(fIdentificacionAutomatica, "Panel_Seleccion")) {
        TFrameBase* f = frameDe(fIdentificacionAutomatica);
        QWidget* cab = f->findChild<QWidget*>(QStringLiteral("NxHeaderPanel_SA"));
        // Centred on the header panel, not on the work area: a header of 300 and a panel of 200
        // give 50 + 7 = 57. Across, it still uses the form's width.
        centrar(p, ((cab ? cab->height() : 0) - p->height()) / 2 + 7);
    }
    if (QWidget* p = deFrame(fSeleccionSistema, "Panel_Mensaje"))
        centrar(p, medio(p) + infoH - 30);
    for (const char* n : {"Panel_Mensaje2", "Panel_MensajeVIN"})
        centrar(propio(n), medio(propio(n)) + infoH);
    if (QWidget* s = propio("Panel_Snapshot"))
        centrar(s, infoH + workH - s->height());
    for (const char* n : {"Panel_DeveloperMode", "Panel_MensajeMarcaVal", "Panel_MsjAtencionDataCom"})
        centrar(propio(n), medio(propio(n)) + infoH);
}

namespace {

// The background picture of a strip: a bitmap of the panel's size in one template colour.
void rellenarFondo(QWidget* imagen, QSize tamano, TColor color)
{
    auto* l = qobject_cast<QLabel*>(imagen);
    // A size with no width or height would give a null pixmap, so the old background is kept.
    if (!l || tamano.isEmpty())
        return;
    QPixmap p(tamano);
    p.fill(TUtils::aQColor(color));
    l->setPixmap(p);
}

} // namespace

void TVentanaPrincipal::Panel_InformationResize()
{
    QWidget* panel = componentes_[QStringLiteral("Panel_Information")];
    TConfiguracion* h = TConfiguracion::instancia();
    // The colour comes from the configuration, so without one the strip is not repainted.
    if (panel && panel->width() > 0 && h)
        rellenarFondo(componentes_[QStringLiteral("Image_InfoFondo")], panel->size(),
                      h->obtenerInforAplicacion().colorInfoYellow);
}

void TVentanaPrincipal::Panel_HeadLineResize()
{
    QWidget* panel = componentes_[QStringLiteral("Panel_HeadLine")];
    if (!panel || panel->width() <= 0)
        return;
    // A missing configuration skips just the background; the label is still placed.
    if (TConfiguracion* h = TConfiguracion::instancia())
        rellenarFondo(componentes_[QStringLiteral("Image_HeadFondo")], panel->size(),
                      h->obtenerInforAplicacion().colorGray30);
    auto* label = qobject_cast<QLabel*>(componentes_[QStringLiteral("Label_HeadLine")]);
    QWidget* shape = componentes_[QStringLiteral("Shape7")];
    if (!label)
        return;
    // The text fills the head line less 3 pixels above and below; a head line lower than one line of text
    // (the band above the information strip) keeps the label just below its edge, so no part of the text
    // shows in it.
    const int linea = QFontMetrics(label->font()).height();
    // With a line height of 16, a panel of 30 gives a label at y 3 and 24 high. A panel of 20
    // leaves 14, too little, so the label goes to y 20, outside the visible strip.
    if (panel->height() - 6 >= linea)
        label->setGeometry(label->x(), 3, label->width(), panel->height() - 6);
    else
        label->setGeometry(label->x(), panel->height(), label->width(), linea);
    if (!forms::visiblePropio(label))
        return;
    bool perfil = false;
    // Only action 1308 takes the shortened-text path.
    if (const comunicacion::TFComunicacionPtr f = comunicacion::fComunicacionClasica())
        if (const TAccionPtr a = f->getAccion())
            perfil = a->getId() == 1308;
    if (perfil && shape && forms::visiblePropio(shape)) {
        // The full text stays in the hint; a text wider than the label is shown cut with "...".
        label->resize(shape->x() - 24, label->height());
        // Once the text has been cut, the hint holds the full version, so it is preferred as the
        // source. Measuring the label's own text would shorten an already shortened text at each
        // resize, and widening the window could not bring the full text back.
        const QString texto = label->toolTip().isEmpty() ? label->text() : label->toolTip();
        if (TUtilsTexto::anchoTexto(label->font(), texto) > label->width()) {
            label->setToolTip(texto);
            label->setText(TUtilsTexto::recortarTextoAncho(label->font(), label->width(), texto));
        } else {
            label->setText(texto);
            label->setToolTip(QString());
        }
    } else {
        // Here the label may use the whole strip: a panel 800 wide gives 776.
        label->resize(panel->width() - 24, label->height());
        label->setToolTip(QString());
    }
}

void TVentanaPrincipal::waitInteractivos()
{
    // The host's automation is paced: 170 ms after its last interaction, on the clock service.
    const std::shared_ptr<Clock> reloj = Clock::current();
    // If 100 ms have passed, this waits about 70 more in steps of 10; from 170 on it returns at
    // once. Events are processed meanwhile, so other handlers can run inside this call.
    // fechaInteractivos_ is read again each round, so an interaction recorded during the wait
    // prolongs it.
    while (Clock::ticksElapsed(fechaInteractivos_, reloj->tickCount()) < 170) {
        QCoreApplication::processEvents();
        reloj->sleepMs(10);
    }
}

} // namespace korvex
