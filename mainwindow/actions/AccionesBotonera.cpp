/*
 * Connects the button bar, the tabs of the upper row and the page edit to their handlers, and runs
 * the clicks according to the screen shown. A handler reads frame_Actual and the flags kept in the
 * main window and its form, such as ayudaOverview, diagManual and accesoFAVSS. It then calls a
 * frame through one of its interfaces, or changes screen through TPasosAtras and TFlujoPantallas.
 * Some handlers leave flags that a later click relies on, so the order of the clicks matters. An
 * interface lookup can give null and is tested before use.
 */
#include "mainwindow/actions/AccionesBotonera.h"

#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/flow/PasosAtras.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "screens/overview/services/FrameSockets.h"
#include "screens/selection/services/FramesGruposUsuario.h"
#include "screens/selection/services/FramesNafta.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"
#include "screens/selection/services/Frame_IdentificacionAutomatica.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/vin/Gestion_VINDecoder.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoVehiculo.h"
#include "foundation/types/VIN.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/events/BotonStore.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

namespace korvex {

namespace {

constexpr const char* kPropiedadAcciones = "korvexAccionesBotonera";
// Also the mark of the selected tab: seleccionada compares the font colour with exactly this
// value, so a tab painted in a different white would count as not selected.
constexpr TColor kBlanco = 0xFFFFFF;
// The bytes run blue, green, red: 0x20 is red 32, 0x4F is green 79 and 0x7D is blue 125.
constexpr TColor kAzul = 0x7D4F20; // RGB (32, 79, 125)

// The screen the fault help was opened from, by ayudaOverview (0 the fault list, 1 the overview, 2 the
// automatic identification).
TCampoFrame campoOrigen(int32_t ayudaOverview)
{
    switch (ayudaOverview) {
    case 1: return fSystemOverview;
    case 2: return fIdentificacionAutomatica;
    // Any number other than 1 and 2 counts as the fault list.
    default: return fDiagnosis;
    }
}

} // namespace

// The window is the QObject parent and deletes this object with its other children. The click
// handlers hold a bare this, so they must not run after that.
TAccionesBotonera::TAccionesBotonera(TVentanaPrincipal& v) : QObject(&v), v_(v)
{
    setObjectName(QStringLiteral("AccionesBotonera"));
    TBotonera& b = v_.botonera();
    // Adapts a member function without arguments to the OnClick signature by dropping the sender.
    auto enlazar = [&](TBotonBarra boton, void (TAccionesBotonera::*h)()) {
        b.boton(boton)->OnClick = [this, h](QObject*) { (this->*h)(); };
    };
    // The three zoom buttons share one handler and differ only in the number, which reaches
    // realizarZoom unchanged.
    b.boton(bZoomMas)->OnClick = [this](QObject*) { RoundButton_ZoomClick(0); };
    b.boton(bZoomMenos)->OnClick = [this](QObject*) { RoundButton_ZoomClick(1); };
    b.boton(bZoomAjuste)->OnClick = [this](QObject*) { RoundButton_ZoomClick(2); };
    enlazar(bNext, &TAccionesBotonera::RoundButton_NextClick);
    enlazar(bPrev, &TAccionesBotonera::RoundButton_PrevClick);
    enlazar(bImagenes, &TAccionesBotonera::RoundButton_ImagenesClick);
    enlazar(bInfo, &TAccionesBotonera::RoundButton_InfoClick);
    enlazar(bInstrumentosVirtuales, &TAccionesBotonera::RoundButton_InstrumentosVirtualesClick);
    enlazar(bHelp, &TAccionesBotonera::RoundButton_HelpClick);
    enlazar(bSimbolos, &TAccionesBotonera::RoundButton_SimbolosClick);
    enlazar(bSystemOverview, &TAccionesBotonera::RoundButton_SystemOverviewClick);
    enlazar(bTroubleShooting, &TAccionesBotonera::RoundButton_TroubleShootingClick);
    enlazar(bComunicadoTrouble, &TAccionesBotonera::RoundButton_ComunicadoTroubleClick);
    enlazar(bDTCLookUp, &TAccionesBotonera::RoundButton_DTCLookUpClick);
    enlazar(bVin, &TAccionesBotonera::RoundButton_VinClick);
    enlazar(bVSS, &TAccionesBotonera::RoundButton_VSSClick);
    enlazar(bManualSelectionVSS, &TAccionesBotonera::RoundButton_ManualSelectionVSSClick);
    enlazar(bEliminar, &TAccionesBotonera::RoundButton_EliminarClick);
    enlazar(bStore, &TAccionesBotonera::RoundButton_StoreClick);
    enlazar(bModificar, &TAccionesBotonera::RoundButton_ModificarClick);
    // The automatic page buttons and the upper row's tabs are form components outside the bar.
    const std::pair<const char*, void (TAccionesBotonera::*)()> otros[] = {
        {"RoundButton_NextAutomatico", &TAccionesBotonera::RoundButton_NextAutomaticoClick},
        {"RoundButton_PrevAutomatico", &TAccionesBotonera::RoundButton_PrevAutomaticoClick},
        {"RoundButton_Diagnosis", &TAccionesBotonera::RoundButton_DiagnosisClick},
        {"RoundButton_FuncionesAux", &TAccionesBotonera::RoundButton_FuncionesAuxClick},
        {"RoundButton_BLD", &TAccionesBotonera::RoundButton_BLDClick},
        {"RoundButton_MenuInfoError", &TAccionesBotonera::RoundButton_MenuInfoErrorClick},
        {"RoundButton_MenuInfoAdicional", &TAccionesBotonera::RoundButton_MenuInfoAdicionalClick},
        {"RoundButton_MenuTroubleShooting", &TAccionesBotonera::RoundButton_MenuTroubleShootingClick},
    };
    // A name without a component, or a component that is not a TBotonPulsable, is passed over and
    // stays without a handler. The capture h = h makes a copy, because C++17 does not let a lambda
    // capture a structured binding by its name alone.
    for (const auto& [nombre, h] : otros)
        if (auto* p = dynamic_cast<botones::TBotonPulsable*>(v_.componente(QLatin1String(nombre))))
            p->OnClick = [this, h = h](QObject*) { (this->*h)(); };
    // Page entry needs the keys typed into the edit, so it is watched with an event filter instead
    // of a click handler.
    if (QWidget* e = v_.componente(QStringLiteral("Edit_PagActual")))
        e->installEventFilter(this);
}

// Finds the instance through a dynamic property of the window and creates it on the first call.
// Creating it is what connects the buttons, and the property keeps later calls from connecting
// them a second time.
TAccionesBotonera& TAccionesBotonera::de(TVentanaPrincipal& v)
{
    if (auto* a = qobject_cast<TAccionesBotonera*>(v.property(kPropiedadAcciones).value<QObject*>()))
        return *a;
    auto* a = new TAccionesBotonera(v);
    v.setProperty(kPropiedadAcciones, QVariant::fromValue(static_cast<QObject*>(a)));
    return *a;
}

bool TAccionesBotonera::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && objeto == v_.componente(QStringLiteral("Edit_PagActual"))) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Return and keypad Enter are recognised by key code and both become 13. Other keys give
        // the first character of their text, or a null QChar when they have none, as with the
        // arrow keys.
        const QChar c = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                            ? QChar(13)
                            : (k->text().isEmpty() ? QChar() : k->text().front());
        Edit_PagActualKeyPress(c);
    }
    // The key is only observed: the base class returns false, so the edit still receives it.
    return QObject::eventFilter(objeto, evento);
}

// --- Tabs.

void TAccionesBotonera::pestana(const char* nombre, bool sel)
{
    // Painting is the whole change of selection: no separate flag is kept, and no other tab is
    // touched. A handler must therefore also paint the tabs that lose the selection.
    v_.pestanaRoundButton(nombre, sel ? kBlanco : kAzul,
                          sel ? QStringLiteral("BTNOcultarErroresBig") : QStringLiteral("BTNMostrarErroresBig"));
    // Only this tab also has an icon that follows the text colour.
    if (QLatin1String(nombre) != QLatin1String("RoundButton_MenuTroubleShooting"))
        return;
    auto* r = qobject_cast<TRoundButton*>(v_.componente(QLatin1String(nombre)));
    TConfiguracion* h = TConfiguracion::instancia();
    // Without a settings object there is no picture, and the button keeps the glyph it had.
    const TPicturePtr p =
        h ? h->obtenerPicture(sel ? QStringLiteral("iconoOnlineBlanco") : QStringLiteral("iconoOnlineAzul")) : nullptr;
    if (!r || !p)
        return;
    // The button only refers to its glyph: the handlers keep the picture alive.
    imagenes_.push_back(p);
    // Both button states get the same bitmap, so pressing the tab does not bring back the icon of
    // the other colour.
    r->setGlyph(&p->getBitmap());
    r->setGlyphDown(&p->getBitmap());
}

// A missing button, or one of another class, counts as not selected. The click handlers that ask
// here then carry on instead of returning early.
bool TAccionesBotonera::seleccionada(const char* nombre) const
{
    auto* r = qobject_cast<TRoundButton*>(v_.componente(QLatin1String(nombre)));
    return r && r->Font().Color == kBlanco;
}

void TAccionesBotonera::RoundButton_DiagnosisClick()
{
    // A click on the tab already selected must not load its screen again.
    if (seleccionada("RoundButton_Diagnosis"))
        return;
    pestana("RoundButton_BLD", false);
    pestana("RoundButton_FuncionesAux", false);
    v_.funcionesAccesoDirecto = false;
    pestana("RoundButton_Diagnosis", true);
    TPasosAtras a(TFlujoPantallas::de(v_));
    TAXKorvex_Truck& f = v_.formulario();
    // accesoFAVSS remembers that the other tabs were entered from the automatic identification or
    // from the live data. For example, pressing RoundButton_FuncionesAux on
    // IDENTIFICACIONAUTOMATICA sets it, and this tab then leads back there; from a screen other
    // than those two it is false, and the system selection is opened.
    if (f.accesoFAVSS || v_.frame_Actual == BASICLIVEDATA) {
        a.completo(IDENTIFICACIONAUTOMATICA, fIdentificacionAutomatica);
        if (auto* i = a.como<IFrame_IdentificacionAutomaticaAtras>(fIdentificacionAutomatica))
            i->ListBox_SistemaClick();
        a.continuar(a.habilitarContinuar(fIdentificacionAutomatica));
        a.enfocar(fIdentificacionAutomatica, "AdvListGrid_SA");
        // RoundButton_FuncionesAuxClick cleared accesoPorVSS on the way out, so it is set again
        // here. The return mark has been used and is cleared.
        f.accesoPorVSS = true;
        f.accesoFAVSS = false;
    } else {
        a.completo(SELECCION, fSeleccionSistema);
        a.clic(fSeleccionSistema, "ListGridSimple_TipoSistema");
        a.clic(fSeleccionSistema, "ListGridSimple_Sistema");
        a.enfocar(fSeleccionSistema, "ListGridSimple_TipoSistema");
    }
    a.pasos.asignarTeclasFuncion();
}

void TAccionesBotonera::RoundButton_FuncionesAuxClick()
{
    if (seleccionada("RoundButton_FuncionesAux"))
        return;
    pestana("RoundButton_BLD", false);
    pestana("RoundButton_Diagnosis", false);
    TAXKorvex_Truck& f = v_.formulario();
    v_.funcionesAccesoDirecto = true;
    v_.flujo.systemScanFirm = false;
    f.accesoPorVSS = false;
    pestana("RoundButton_FuncionesAux", true);
    // Read before completo moves to the new screen, while frame_Actual still names the one being
    // left. The assignment also clears a mark from an earlier visit when the tab is pressed
    // elsewhere.
    f.accesoFAVSS = v_.frame_Actual == IDENTIFICACIONAUTOMATICA || v_.frame_Actual == BASICLIVEDATA;
    TPasosAtras a(TFlujoPantallas::de(v_));
    a.completo(FUNCIONESAUXILIARES, fFuncionesAuxiliares);
    if (auto* fa = a.como<IFrame_FuncionesAuxiliaresAcciones>(fFuncionesAuxiliares))
        a.pasos.cargaFrame(QStringLiteral("cargarFrame"), [&] { fa->cargarFrame(); });
    v_.setComponenteHabilitado(QStringLiteral("RoundButton_SystemOverview"), false);
    if (TFrameBase* fr = a.frame(fFuncionesAuxiliares))
        if (auto* g = fr->findChild<TListGridSimple*>(QStringLiteral("ListGridSimple_FuncionesAux")))
            g->setItemIndex(0);
    a.clic(fFuncionesAuxiliares, "ListGridSimple_FuncionesAux");
    a.pasos.asignarTeclasFuncion();
}

void TAccionesBotonera::RoundButton_BLDClick()
{
    if (seleccionada("RoundButton_BLD"))
        return;
    pestana("RoundButton_FuncionesAux", false);
    pestana("RoundButton_Diagnosis", false);
    pestana("RoundButton_BLD", true);
    TPasosAtras a(TFlujoPantallas::de(v_));
    a.completo(BASICLIVEDATA, fBasicLiveData);
    if (auto* b = a.como<IFrame_BasicLiveDataAtras>(fBasicLiveData))
        b->visualizarBasicLiveData();
    // Set whatever screen the tab was pressed on, unlike in RoundButton_FuncionesAuxClick: from
    // the live data, RoundButton_Diagnosis goes to the automatic identification.
    v_.formulario().accesoFAVSS = true;
    a.pasos.asignarTeclasFuncion();
}

// Lays out the tabs of the fault help and shows the first content the origin frame has: symptoms,
// then the communication, then the fault help, then the additional information. It reads
// ayudaOverview, which must be set before the call. Repainting a tab does not show its content, so
// the two last cases move the selection and also call the matching mostrar method.
void TAccionesBotonera::activarPestanaTroubleShooting()
{
    v_.setComponenteVisible(QStringLiteral("RoundButton_MenuInfoAdicional"), false);
    QWidget* fila = v_.componente(QStringLiteral("Panel_BotonesSuperior"));
    // Starts from the narrow row for two tabs; it is widened to 488 below when the third tab is
    // shown.
    if (fila)
        fila->resize(325, fila->height());
    pestana("RoundButton_MenuInfoError", false);
    pestana("RoundButton_MenuTroubleShooting", true);
    const int32_t origen = v_.ayudaOverview;
    auto* s = v_.frameComo<IFrame_OrigenAyudaError>(campoOrigen(origen));
    // Without the origin frame the method ends here, with the troubleshooting tab painted as
    // selected and the row narrow.
    if (!s)
        return;
    // Only a help opened from the overview (1) or the automatic identification (2) has the tab for
    // additional information.
    const bool lejano = origen == 1 || origen == 2;
    if (lejano) {
        v_.setComponenteVisible(QStringLiteral("RoundButton_MenuInfoAdicional"), true);
        if (fila)
            fila->resize(488, fila->height());
        pestana("RoundButton_MenuInfoAdicional", false);
        v_.setComponenteHabilitado(QStringLiteral("RoundButton_MenuInfoAdicional"), s->tieneInfoAdicional());
    }
    const int32_t tipo = s->tipoAyudaError();
    // Type 2 disables the fault help tab for each origin, type 0 only for the overview. With
    // origin 2 and type 0 the tab is enabled here, and the last branch below disables it if there
    // are neither symptoms nor a communication.
    v_.setComponenteHabilitado(QStringLiteral("RoundButton_MenuInfoError"), tipo != 2 && !(origen == 1 && tipo == 0));
    // Symptoms come first, with argument 1. A communication that exists as well does not replace
    // them but stays within reach through its own button.
    if (s->tieneSintomatologia()) {
        v_.setComponenteHabilitado(QStringLiteral("RoundButton_MenuTroubleShooting"), true);
        v_.setComponenteHabilitado(QStringLiteral("RoundButton_ComunicadoTrouble"), s->tieneComunicadoTrouble());
        s->SintomatologiaTroubleShooting(1);
    } else if (s->tieneComunicadoTrouble()) {
        // Only the communication exists, so it is asked for directly with argument 2.
        v_.setComponenteHabilitado(QStringLiteral("RoundButton_MenuTroubleShooting"), true);
        s->SintomatologiaTroubleShooting(2);
    } else if (!lejano || tipo != 0) {
        // From the fault list this branch is taken for any type, as lejano is false. With origin 1
        // or 2 it needs a type other than 0. The selection painted at the start is taken back and
        // given to the fault help.
        v_.setComponenteHabilitado(QStringLiteral("RoundButton_MenuTroubleShooting"), false);
        pestana("RoundButton_MenuTroubleShooting", false);
        pestana("RoundButton_MenuInfoError", true);
        s->mostrarAyudaError();
    } else {
        // Left for origin 1 or 2 with type 0 and neither symptoms nor a communication: only the
        // additional information remains, so both other tabs are disabled and the selection moves
        // there.
        v_.setComponenteHabilitado(QStringLiteral("RoundButton_MenuTroubleShooting"), false);
        v_.setComponenteHabilitado(QStringLiteral("RoundButton_MenuInfoError"), false);
        pestana("RoundButton_MenuTroubleShooting", false);
        pestana("RoundButton_MenuInfoAdicional", true);
        s->mostrarInfoAdicional();
    }
}

void TAccionesBotonera::RoundButton_MenuTroubleShootingClick()
{
    // A click on the selected tab would lay out the row and load the content again.
    if (!seleccionada("RoundButton_MenuTroubleShooting"))
        activarPestanaTroubleShooting();
}

void TAccionesBotonera::RoundButton_MenuInfoErrorClick()
{
    auto* s = v_.frameComo<IFrame_OrigenAyudaError>(campoOrigen(v_.ayudaOverview));
    // Type 2 stops the click here too, whatever the state of the button. A missing origin frame
    // does not stop it: the tabs are repainted, but no content is shown.
    if ((s && s->tipoAyudaError() == 2) || seleccionada("RoundButton_MenuInfoError"))
        return;
    pestana("RoundButton_MenuTroubleShooting", false);
    // The third tab is shown for these two origins only, so only then does it need repainting.
    if (v_.ayudaOverview == 1 || v_.ayudaOverview == 2)
        pestana("RoundButton_MenuInfoAdicional", false);
    pestana("RoundButton_MenuInfoError", true);
    if (s)
        s->mostrarAyudaError();
}

void TAccionesBotonera::RoundButton_MenuInfoAdicionalClick()
{
    // There is no test for an already selected tab here, so another click shows the information
    // again.
    pestana("RoundButton_MenuTroubleShooting", false);
    pestana("RoundButton_MenuInfoError", false);
    pestana("RoundButton_MenuInfoAdicional", true);
    TAXKorvex_Truck& f = v_.formulario();
    // The origin comes from the access flags, not from ayudaOverview as in the other two tabs.
    // accesoPorSO wins when both are set; with neither, fNinguno is looked up.
    const TCampoFrame c = f.accesoPorSO ? fSystemOverview : (f.accesoPorVSS ? fIdentificacionAutomatica : fNinguno);
    if (auto* s = v_.frameComo<IFrame_OrigenAyudaError>(c))
        s->mostrarInfoAdicional();
}

// --- Zoom and pages.

void TAccionesBotonera::RoundButton_ZoomClick(int32_t tipo)
{
    v_.mostrarMensajeEspera(1, textoMensaje("Mensaje_Espera"));
    // Lets the wait message be painted before the zoom occupies the thread. Other pending events
    // run here too, so frame_Actual is read only afterwards.
    QCoreApplication::processEvents();
    // The technical note frame serves both NOTATECNICA and TROUBLESHOOTING; screens other than
    // these and the wiring diagram give fNinguno.
    const TCampoFrame c = v_.frame_Actual == ESQUEMAELECTRICO ? fEsquemaElectrico
                          : (v_.frame_Actual == NOTATECNICA || v_.frame_Actual == TROUBLESHOOTING) ? fNotaTecnica
                                                                                                  : fNinguno;
    if (auto* z = v_.frameComo<IFrame_PaginasZoom>(c))
        z->realizarZoom(tipo);
    // Closed whether or not a frame was found, as the message was shown before the lookup.
    v_.cerrarEspera();
    v_.cerrarEsperaConexion();
}

void TAccionesBotonera::RoundButton_NextClick()
{
    switch (v_.frame_Actual) {
    case ESQUEMAELECTRICO:
    case NOTATECNICA:
    case TROUBLESHOOTING:
        if (auto* z = v_.frameComo<IFrame_PaginasZoom>(v_.frame_Actual == ESQUEMAELECTRICO ? fEsquemaElectrico : fNotaTecnica))
            z->siguientePagina();
        break;
    case CONSULTARVALORES:
        // The argument 0 names no page. Edit_PagActualKeyPress passes a page number through the
        // same method, but never one below 1, so the two uses cannot be confused.
        if (auto* cv = v_.frameComo<IFrame_ConsultarValoresAcciones>(fConsultarValores))
            cv->siguienteAutomatico(0);
        break;
    default: break;
    }
}

void TAccionesBotonera::RoundButton_PrevClick()
{
    switch (v_.frame_Actual) {
    case ESQUEMAELECTRICO:
    case NOTATECNICA:
    case TROUBLESHOOTING:
        if (auto* z = v_.frameComo<IFrame_PaginasZoom>(v_.frame_Actual == ESQUEMAELECTRICO ? fEsquemaElectrico : fNotaTecnica))
            z->anteriorPagina();
        break;
    case CONSULTARVALORES:
        if (auto* cv = v_.frameComo<IFrame_ConsultarValoresAcciones>(fConsultarValores))
            cv->anteriorAutomatico();
        break;
    default: break;
    }
}

void TAccionesBotonera::automaticoPerfil()
{
    // A time profile being recorded ends before the values page on.
    terminarPerfilTiempo(v_.formulario());
}

void TAccionesBotonera::RoundButton_NextAutomaticoClick()
{
    // Done before the screen is examined, so a recording ends even where the click pages nothing.
    automaticoPerfil();
    if (v_.frame_Actual == CONSULTARVALORES) {
        if (auto* cv = v_.frameComo<IFrame_ConsultarValoresAcciones>(fConsultarValores))
            cv->siguienteAutomatico(0);
    } else if (v_.frame_Actual == BASICLIVEDATA) {
        // Takes no page, unlike the similarly named siguienteAutomatico, which
        // Edit_PagActualKeyPress uses to jump to a given page.
        if (auto* b = v_.frameComo<IFrame_BasicLiveDataAcciones>(fBasicLiveData))
            b->siguientesAutomatico();
    }
}

void TAccionesBotonera::RoundButton_PrevAutomaticoClick()
{
    automaticoPerfil();
    if (v_.frame_Actual == CONSULTARVALORES) {
        if (auto* cv = v_.frameComo<IFrame_ConsultarValoresAcciones>(fConsultarValores))
            cv->anteriorAutomatico();
    } else if (v_.frame_Actual == BASICLIVEDATA) {
        if (auto* b = v_.frameComo<IFrame_BasicLiveDataAcciones>(fBasicLiveData))
            b->anteriorAutomatico();
    }
}

void TAccionesBotonera::Edit_PagActualKeyPress(QChar Key)
{
    if (Key != QChar(13))
        return;
    auto* e = qobject_cast<QLineEdit*>(v_.componente(QStringLiteral("Edit_PagActual")));
    bool numero = false;
    // The whole text must be a number: " 3 " gives 3, while "3a" and an empty text fail. A missing
    // edit leaves numero false, so it ends at the same test.
    const int32_t p = e ? e->text().trimmed().toInt(&numero) : 0;
    if (!numero || p < 1)
        return;
    if (v_.frame_Actual == BASICLIVEDATA) {
        auto* b = v_.frameComo<IFrame_BasicLiveDataAcciones>(fBasicLiveData);
        // A page beyond the last is ignored: with 5 pages, typing 7 changes nothing.
        if (b && p <= b->getTotalPag())
            b->siguienteAutomatico(p);
        return;
    }
    // Two frames work together here: the dynamic measurements give the number of pages and the
    // value screen does the paging, so both must exist. Screens other than BASICLIVEDATA all take
    // this path.
    auto* m = v_.frameComo<IFrame_MedidasDinamicasPaginas>(fMedidasDinamicas);
    auto* cv = v_.frameComo<IFrame_ConsultarValoresAcciones>(fConsultarValores);
    if (m && cv && p <= m->getTotalPag())
        cv->siguienteAutomatico(p);
}

// --- Pictures, information and help.

void TAccionesBotonera::RoundButton_ImagenesClick()
{
    TPasosAtras a(TFlujoPantallas::de(v_));
    if (v_.frame_Actual == AYUDAACCION || v_.frame_Actual == AYUDAAGRUPACION) {
        // Argument 1 is the counterpart of the 0 that RoundButton_InfoClick passes to the same
        // method; the component view below is split in the same way.
        if (auto* h = a.como<IFrame_AyudaVista>(fAyuda))
            h->visualizarAyuda(1);
    } else if (v_.frame_Actual == INFOCOMPONENTECOMUNICADO) {
        a.pasos.configurarOrdenTabulacion(INFOCOMPONENTECOMUNICADO);
        if (auto* c = a.como<IFrame_InfComponenteVista>(fInfComponente))
            c->visualizarComponenteComunicado(1);
    }
    a.pasos.asignarTeclasFuncion();
    // The focus moves only to a button that can take it; otherwise it stays where it was.
    if (QWidget* b = v_.componente(QStringLiteral("RoundButton_Back")); b && b->isVisible() && b->isEnabled())
        b->setFocus(Qt::OtherFocusReason);
}

void TAccionesBotonera::RoundButton_InfoClick()
{
    TPasosAtras a(TFlujoPantallas::de(v_));
    switch (v_.frame_Actual) {
    case INFOCOMPONENTECOMUNICADO:
        if (auto* c = a.como<IFrame_InfComponenteVista>(fInfComponente))
            c->visualizarComponenteComunicado(0);
        break;
    case DATOSMODELO:
        if (auto* m = a.como<IFrame_ModelInfoAcciones>(fModelInfo))
            m->visualizarNotaTecnica();
        break;
    case AYUDAACCION:
    case AYUDAAGRUPACION:
        if (auto* h = a.como<IFrame_AyudaVista>(fAyuda))
            h->visualizarAyuda(0);
        break;
    case MENUVARIANTES:
    case MENUVARIANTESEDICION: {
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        // Without a selected system there is no help identifier to ask for, so the click loads
        // nothing.
        if (sel.SistemaSel)
            TFlujoPantallas::de(v_).cargarAyuda(sel.SistemaSel->getIdAyudaVariantes(), true, -1, nullptr);
        break;
    }
    case GRUPOMODELO:
        if (auto* o = a.como<IFrame_VisualizarAyuda>(fMenuSeleccionOBD))
            o->visualizarAyuda();
        break;
    default: break;
    }
    a.pasos.asignarTeclasFuncion();
}

void TAccionesBotonera::RoundButton_InstrumentosVirtualesClick()
{
    // Each screen other than INTERACCION falls back to the value screen.
    const TCampoFrame c = v_.frame_Actual == INTERACCION ? fInteraccion : fConsultarValores;
    if (auto* i = v_.frameComo<IFrame_InstrumentosVirtuales>(c))
        i->visualizarInstrumentosVirtuales();
}

void TAccionesBotonera::RoundButton_HelpClick()
{
    // Both pointers are views of the same frame: one tells whether it is in system display mode,
    // the other supplies the help object for that mode.
    auto* modo = v_.frameComo<IFrame_ConsultarValoresAtras>(fConsultarValores);
    auto* cv = v_.frameComo<IFrame_ConsultarValoresAcciones>(fConsultarValores);
    // System display passes -1 and its own help object, which is null if the second interface is
    // missing. The other case passes 0 and no object.
    if (modo && modo->modoSystemDisplay())
        TFlujoPantallas::de(v_).cargarAyuda(-1, true, -1, cv ? cv->obtenerAyudaSystemDisplay() : nullptr);
    else
        TFlujoPantallas::de(v_).cargarAyuda(0, true, -1, nullptr);
    TPasosAtras(TFlujoPantallas::de(v_)).pasos.asignarTeclasFuncion();
}

void TAccionesBotonera::RoundButton_SimbolosClick()
{
    v_.mostrarMensajeEspera(1, textoMensaje("Mensaje_Espera"));
    QCoreApplication::processEvents();
    TPasosAtras a(TFlujoPantallas::de(v_));
    // The state of the Continue button is handed to the wiring diagram before continuar(false)
    // below changes it; read later, it would no longer be the state the user left.
    if (auto* e = a.como<IFrame_EsquemaElectricoAcciones>(fEsquemaElectrico))
        e->setEstadoBotonContinuar(v_.componenteHabilitado(QStringLiteral("RoundButton_Continue")));
    a.pasos.configurarBotonera(SIMBOLOGIA);
    a.continuar(false);
    a.pasos.cargarInformationArea(SIMBOLOGIA);
    // The symbols frame may not exist yet; frameEnPrimerUso supplies it in that case. If that
    // gives null as well, the cast below yields null and the load is skipped.
    TFrameBase* f = a.frame(fSimbologia) ? a.frame(fSimbologia) : a.pasos.frameEnPrimerUso(fSimbologia);
    a.pasos.cambiarFrame(SIMBOLOGIA, f);
    if (auto* c = dynamic_cast<IFrameCargaSimple*>(f))
        a.pasos.cargaFrame(QStringLiteral("cargarFrame"), [&] { c->cargarFrame(); });
    v_.cerrarEspera();
    v_.cerrarEsperaConexion();
    a.enfocar(fSimbologia, "ListGridSimple_Simbolos");
}

void TAccionesBotonera::RoundButton_SystemOverviewClick()
{
    TPasosAtras a(TFlujoPantallas::de(v_));
    if (auto* m = a.como<IFrame_MenuSeleccionFlujo>(fMenuSeleccion))
        m->setVolverAyuda(false);
    a.pasos.configurarBotonera(CONEXIONESSYSTEMOVERVIEW);
    a.pasos.cargarInformationArea(CONEXIONESSYSTEMOVERVIEW);
    a.pasos.cambiarFrame(CONEXIONESSYSTEMOVERVIEW, a.frame(fSockets));
    a.continuar(true);
    if (auto* s = a.como<IFrame_SocketsFlujo>(fSockets))
        a.pasos.cargaFrame(QStringLiteral("cargarFrame"), [&] { s->cargarFrame(true); });
    // The title repeats the caption of the button, so the two texts cannot differ.
    if (auto* b = qobject_cast<TImageButton*>(v_.componente(QStringLiteral("RoundButton_SystemOverview"))))
        a.titulo(b->Caption());
    if (TGestionSeleccion* g = gestionSeleccion())
        g->seleccionarDenComercial(-1, -1);
    a.pasos.asignarTeclasFuncion();
}

// --- Troubleshooting.

void TAccionesBotonera::RoundButton_TroubleShootingClick()
{
    v_.esDocumentoPaso = false;
    const bool manual = v_.diagManual;
    // The origin has to be stored before activarPestanaTroubleShooting reads it. In manual
    // diagnosis, on a screen other than these two, the earlier value is kept.
    if (v_.frame_Actual == SYSTEMOVERVIEW)
        v_.ayudaOverview = 1;
    else if (v_.frame_Actual == IDENTIFICACIONAUTOMATICA)
        v_.ayudaOverview = 2;
    else if (!manual)
        v_.ayudaOverview = 0;
    // The two screens take precedence over manual diagnosis: on SYSTEMOVERVIEW the fault help
    // opens even with diagManual set.
    if (v_.frame_Actual == SYSTEMOVERVIEW || v_.frame_Actual == IDENTIFICACIONAUTOMATICA || !manual) {
        v_.troubleshootingErrores = true;
        TPasosAtras a(TFlujoPantallas::de(v_));
        a.corto(AYUDAERROR, fAyudaError);
        activarPestanaTroubleShooting();
        a.pasos.asignarTeclasFuncion();
        return;
    }
    // Manual diagnosis opens no fault help screen and lays out no tabs; its own frame is asked for
    // the symptoms directly.
    auto* d = v_.frameComo<IFrame_OrigenAyudaError>(fDiagnosisManual);
    if (!d)
        return;
    if (d->tieneSintomatologia()) {
        v_.setComponenteHabilitado(QStringLiteral("RoundButton_ComunicadoTrouble"), d->tieneComunicadoTrouble());
        d->SintomatologiaTroubleShooting(1);
    } else {
        d->SintomatologiaTroubleShooting(2);
    }
}

void TAccionesBotonera::RoundButton_ComunicadoTroubleClick()
{
    // The communication is reached from the symptom steps only; on other screens the click does
    // nothing.
    if (v_.frame_Actual != PASOSSINTOMATOLOGIA)
        return;
    if (TGestionSeleccion* g = gestionSeleccion())
        g->setModuloInfoSel(QStringLiteral("CT"));
    // Manual diagnosis is tested first because ayudaOverview can still hold the origin of an
    // earlier fault help.
    const TCampoFrame c = v_.diagManual ? fDiagnosisManual : campoOrigen(v_.ayudaOverview);
    auto* s = v_.frameComo<IFrame_OrigenAyudaError>(c);
    const TObjectPtr error = s ? s->errorActual() : nullptr;
    // On -1 the window goes back to the previous screen. The error can be null, and the call is
    // made all the same.
    if (TFlujoPantallas::de(v_).cargarTroubleShooting(error) == -1)
        v_.anteriorFrame();
}

// --- Manual diagnosis, VIN and vehicle system scan.

void TAccionesBotonera::RoundButton_DTCLookUpClick()
{
    TFlujoPantallas& flujo = TFlujoPantallas::de(v_);
    // Taken before anything is changed: if the device is in use, only the message appears, and
    // both diagManual and the screen stay as they were.
    if (!flujo.tomarMutexVCI()) {
        v_.mostrarMensajeInformacion(textoMensaje("Mensaje_DispositivoEnUso2"), false);
        return;
    }
    v_.diagManual = true;
    TPasosAtras a(flujo);
    a.completo(DIAGNOSISMANUAL, fDiagnosisManual);
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    if (auto* d = a.como<IFrame_DiagnosisManualAcciones>(fDiagnosisManual))
        a.pasos.cargaFrame(QStringLiteral("cargarFrame"), [&] {
            // Without a commercial name the frame is loaded with -1 and a null object. The resize
            // belongs to the same load step and follows it, so it works on the loaded frame.
            d->cargarFrame(sel.DenComercialSel ? sel.DenComercialSel->getModelo() : -1, sel.DenComercialSel);
            d->FrameResize();
        });
    a.pasos.asignarTeclasFuncion();
}

void TAccionesBotonera::RoundButton_VinClick()
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    TGestion_VINDecoder* decoder = gestionVINDecoder();
    QStringList info;
    // A missing decoder or VIN gives -1 and is treated like a failed decoding, since only 1 opens
    // the information screen.
    const int32_t r = decoder && sel.VINSel ? decoder->obtenerVINDATA(sel.VINSel->getVIN(), info) : -1;
    TPasosAtras a(TFlujoPantallas::de(v_));
    if (r == 1) {
        a.completo(VININFO, fVinInfo);
        if (auto* c = a.como<IFrameCargaSimple>(fVinInfo))
            a.pasos.cargaFrame(QStringLiteral("cargarFrame"), [&] { c->cargarFrame(); });
        a.pasos.asignarTeclasFuncion();
        return;
    }
    // No VIN information: the entry screen knows it, and the screen shown says so.
    if (auto* n = a.como<IFrame_SeleccionNaftaVIN>(fSeleccionNafta))
        n->setVinInfo(false);
    // The message goes to the identification screen only while that is the one shown; on other
    // screens it goes to the auxiliary functions frame, if there is one.
    if (v_.frame_Actual == IDENTIFICACIONAUTOMATICA) {
        if (auto* i = a.como<IFrame_IdentificacionAutomatica>(fIdentificacionAutomatica))
            i->mostrarMensaje(textoMensaje("Mensaje_ErrorVIN4"), 2);
    } else if (auto* fa = a.como<IFrame_FuncionesAuxiliaresAcciones>(fFuncionesAuxiliares)) {
        fa->mostrarMensajeVIN();
    }
}

void TAccionesBotonera::RoundButton_VSSClick()
{
    TGestionSeleccion* g = gestionSeleccion();
    if (g) {
        const TSeleccion sel = g->obtenerSeleccion();
        // Vehicle type 2 adds no history entry; a selection without a type does. The entry is made
        // before the system scan is selected, while the earlier selection still stands.
        if (!(sel.TipoVehiculoSel && sel.TipoVehiculoSel->getId() == 2))
            g->insertarSeleccionHistorialKorvex(30);
        g->seleccionarVehicleSystemScan();
    }
    // Runs even without a selection manager; only the history and the selection are skipped then.
    TFlujoPantallas::de(v_).cargarConexionesNafta();
}

void TAccionesBotonera::RoundButton_ManualSelectionVSSClick()
{
    if (auto* i = v_.frameComo<IFrame_InfoVSSVentana>(fInfoVSS))
        i->siguienteFrame();
}

// --- Store.

void TAccionesBotonera::RoundButton_StoreClick()
{
    // The host's run of the Store button: the screen's result text handed to the host's sink.
    v_.RoundButton_StoreClick();
}

// --- Delete and modify.

void TAccionesBotonera::RoundButton_EliminarClick()
{
    // Run before the deletion is started, so that a second press of these buttons cannot interfere
    // with it. Nothing in this handler enables them again.
    auto apagar = [this](std::initializer_list<const char*> nombres) {
        for (const char* n : nombres)
            v_.setComponenteHabilitado(QLatin1String(n), false);
    };
    switch (v_.frame_Actual) {
    case GRUPOSMEDIDASUSUARIO:
        apagar({"RoundButton_Crear", "RoundButton_Modificar", "RoundButton_Eliminar", "RoundButton_Continue",
                "RoundButton_Back"});
        if (auto* g = v_.frameComo<IFrame_GruposMedidasUsuarioVentana>(fGruposMedidasUsuario))
            g->eliminarGrupo();
        break;
    case CONFIGURACIONMODELO:
        apagar({"RoundButton_Crear", "RoundButton_Modificar", "RoundButton_Eliminar", "RoundButton_Continue",
                "RoundButton_Back"});
        // The method of the same name in the main window, not a call back into this handler.
        v_.RoundButton_EliminarClick();
        break;
    case ULTIMOSVEHICULOS:
        apagar({"RoundButton_Continue", "RoundButton_Back", "RoundButton_Eliminar"});
        if (auto* u = v_.frameComo<IFrame_UltimosVehiculosVentana>(fUltimosVehiculos))
            u->mostrarMensajeEliminar();
        break;
    case FAVORITOS:
        // The favourites and the last vehicles switch off three buttons; the two screens above
        // also switch off those for creating and modifying.
        apagar({"RoundButton_Continue", "RoundButton_Back", "RoundButton_Eliminar"});
        if (auto* f = v_.frameComo<IFrame_FavoritosVentana>(fFavoritos))
            f->eliminarFavorito();
        break;
    default: break;
    }
}

void TAccionesBotonera::RoundButton_ModificarClick()
{
    if (v_.frame_Actual == GRUPOSMEDIDASUSUARIO) {
        if (auto* g = v_.frameComo<IFrame_GruposMedidasUsuarioVentana>(fGruposMedidasUsuario))
            g->modificarGrupo();
    } else if (v_.frame_Actual == CONFIGURACIONMODELO) {
        // The model configuration is modified by the main window itself, while the user's groups
        // are handled by their frame.
        v_.RoundButton_ModificarClick();
    }
}

} // namespace korvex
