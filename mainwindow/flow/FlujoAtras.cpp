// Back: one case per screen. The window changes the screen itself (the selection and identification
// screens, the overview and the scan), passes the step to the frame's own `anterior` (the function
// screens, which end the action or the connection and call the resets back), or does nothing; every case
// ends with the function keys. The help, fault-information and technical-information screens have their
// cases in FlujoAtrasInformacion.cpp.
#include "mainwindow/flow/PasosAtras.h"

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/flow/FramesAtras.h"
#include "screens/diagnosis/services/FramesVentana.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "host/com/IAXKorvex_TruckEvents.h"
#include "platform/forms/FormasVcl.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace korvex {

namespace {

// The field of a screen's frame for the returns of Back by the previous screen.
TCampoFrame campoVuelta(TFrameActual p)
{
    // Only these four screens are returned to by name. Any other gives fNinguno, which tells the
    // CONEXIONES case to choose between the system selection and the auxiliary functions.
    switch (p) {
    case ULTIMOSVEHICULOS: return fUltimosVehiculos;
    case FAVORITOS: return fFavoritos;
    case SELECCIONMANUALNAFTA: return fSeleccionManualNafta;
    case INFOVSS: return fInfoVSS;
    default: return fNinguno;
    }
}

} // namespace

// --- Shared steps.

TPasosAtras::TPasosAtras(TFlujoPantallas& flujo)
    : v(flujo.v_), pasos(*flujo.pasos_),
      reseteo(flujo.pasosReseteo_ ? *flujo.pasosReseteo_
                                  : *(flujo.reseteoPropio_ ? flujo.reseteoPropio_
                                                           : (flujo.reseteoPropio_ =
                                                                  crearPasosReseteoVentana(flujo.v_, &flujo)))),
      form(flujo.v_.formulario())
{
}

// The full sequence for returning to a screen. The frame is changed last, when the bar, tab order
// and information area already belong to p. The caller must pass a screen and a field that go
// together, as nothing here checks the pair.
void TPasosAtras::completo(TFrameActual p, TCampoFrame c)
{
    pasos.configurarBotonera(p);
    pasos.configurarOrdenTabulacion(p);
    pasos.cargarInformationArea(p);
    pasos.cambiarFrame(p, frame(c));
}

// As completo but without the tab order, which stays as the screen being left had it.
void TPasosAtras::corto(TFrameActual p, TCampoFrame c)
{
    pasos.configurarBotonera(p);
    pasos.cargarInformationArea(p);
    pasos.cambiarFrame(p, frame(c));
}

void TPasosAtras::reLaid(TFrameActual p, TCampoFrame c)
{
    pasos.configurarBotonera(p);
    // Resizing comes after the bar has been configured for p, since it lays out the buttons of
    // that bar.
    reseteo.redimensionarBotonera(p);
    pasos.cargarInformationArea(p);
    pasos.cambiarFrame(p, frame(c));
}

// The full sequence with the resize added: the tab order is set first, then the bar is laid out,
// then the area and frame follow.
void TPasosAtras::completoReLaid(TFrameActual p, TCampoFrame c)
{
    pasos.configurarBotonera(p);
    pasos.configurarOrdenTabulacion(p);
    reseteo.redimensionarBotonera(p);
    pasos.cargarInformationArea(p);
    pasos.cambiarFrame(p, frame(c));
}

// Replays a click by calling the grid's handler directly, so that whatever depends on the current
// row is refreshed. A missing frame, grid or handler makes it a no-op.
void TPasosAtras::clic(TCampoFrame c, const char* lista) const
{
    TFrameBase* f = frame(c);
    // The lookup matches both object name and type: a widget with this name that is not a
    // TDiagnosisCustomGrid is not found.
    auto* g = f ? f->findChild<TDiagnosisCustomGrid*>(QLatin1String(lista)) : nullptr;
    if (g && g->OnClick)
        g->OnClick(g);
}

void TPasosAtras::enfocar(TCampoFrame c, const char* control) const
{
    TFrameBase* f = frame(c);
    QWidget* w = f ? f->findChild<QWidget*>(QLatin1String(control)) : nullptr;
    // A widget counts as visible only while its ancestors are shown too, so callers set the focus
    // after cambiarFrame; called earlier, the request would be dropped without notice.
    if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
        w->setFocus(Qt::OtherFocusReason);
}

bool TPasosAtras::conFilaActual(TCampoFrame c, const char* lista) const
{
    TFrameBase* f = frame(c);
    auto* g = f ? f->findChild<TListGridSimple*>(QLatin1String(lista)) : nullptr;
    if (!g)
        return false;
    // ItemIndex counts the fixed rows, so they are taken off first. With 1 fixed row and 3
    // objects, index 1 gives row 0 and index 3 gives row 2, both valid; index 0 gives -1 and index
    // 4 gives 3, both refused.
    const int32_t fila = g->ItemIndex() - g->FixedRows();
    return fila >= 0 && fila < g->countObjetos();
}

void TPasosAtras::continuar(bool h) const
{
    v.setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), h);
}

void TPasosAtras::atras(bool h) const
{
    v.setComponenteHabilitado(QStringLiteral("RoundButton_Back"), h);
}

void TPasosAtras::ayuda(bool h) const
{
    v.setComponenteHabilitado(QStringLiteral("RoundButton_Help"), h);
}

bool TPasosAtras::habilitarContinuar(TCampoFrame c) const
{
    // The system selection has its own interface, tried first. If its frame does not offer it, the
    // general one below is still tried.
    if (c == fSeleccionSistema)
        if (auto* s = como<IFrame_SeleccionSistemaVentana>(c))
            return s->habilitarBotonContinuar();
    if (auto* h = como<IFrameHabilitarContinuar>(c))
        return h->habilitarBotonContinuar();
    // A missing frame, or one with neither interface, counts as not ready to continue.
    return false;
}

void TPasosAtras::refrescarBotonera(TCampoFrame c) const
{
    if (auto* r = como<IFrameRefrescarBotonera>(c))
        r->refrescarBotonera();
}

void TPasosAtras::liberar(TCampoFrame c) const
{
    if (TFrameBase* f = frame(c)) {
        // The field is cleared before the frame goes, so that later lookups find no frame instead
        // of one about to be destroyed.
        v.establecerFrame(c, nullptr);
        f->hide();
        // Destruction waits for the event loop, because Back may be running inside a handler of
        // this very frame or of one of its children.
        f->deleteLater();
    }
}

void TPasosAtras::titulo(const QString& texto) const
{
    if (auto* l = qobject_cast<QLabel*>(v.componente(QStringLiteral("Label_HeadLine"))))
        l->setText(texto);
}

// Refreshes from the system list whether or not it has a current row, then leaves the focus on the
// type list. pasoA3 and seleccionConFilas test the row first.
void TPasosAtras::pasoA1()
{
    completo(SELECCION, fSeleccionSistema);
    clic(fSeleccionSistema, "ListGridSimple_Sistema");
    enfocar(fSeleccionSistema, "ListGridSimple_TipoSistema");
}

void TPasosAtras::pasoA2()
{
    pasos.configurarBotonera(SELECCION);
    pasos.configurarOrdenTabulacion(SELECCION);
    // Here the frame works out Continue between the tab order and the information area. The result
    // is dropped; the call alone is wanted, and no list is clicked afterwards.
    habilitarContinuar(fSeleccionSistema);
    pasos.cargarInformationArea(SELECCION);
    pasos.cambiarFrame(SELECCION, frame(fSeleccionSistema));
    enfocar(fSeleccionSistema, "ListGridSimple_TipoSistema");
}

void TPasosAtras::pasoA3()
{
    pasos.configurarBotonera(SELECCION);
    pasos.configurarOrdenTabulacion(SELECCION);
    habilitarContinuar(fSeleccionSistema);
    pasos.cargarInformationArea(SELECCION);
    pasos.cambiarFrame(SELECCION, frame(fSeleccionSistema));
    // With a current system its list is refreshed and focused; otherwise the type list is, so the
    // user resumes at the level where the choice was left.
    if (conFilaActual(fSeleccionSistema, "ListGridSimple_Sistema")) {
        clic(fSeleccionSistema, "ListGridSimple_Sistema");
        enfocar(fSeleccionSistema, "ListGridSimple_Sistema");
    } else {
        clic(fSeleccionSistema, "ListGridSimple_TipoSistema");
        enfocar(fSeleccionSistema, "ListGridSimple_TipoSistema");
    }
}

// Chooses the list as pasoA3 does, but does not ask the frame about Continue: a current system row
// enables it outright.
void TPasosAtras::seleccionConFilas()
{
    completo(SELECCION, fSeleccionSistema);
    if (conFilaActual(fSeleccionSistema, "ListGridSimple_Sistema")) {
        clic(fSeleccionSistema, "ListGridSimple_Sistema");
        enfocar(fSeleccionSistema, "ListGridSimple_Sistema");
        // Comes after the click, so the handler cannot undo it. In the other branch Continue stays
        // as the steps and the click leave it.
        continuar(true);
    } else {
        clic(fSeleccionSistema, "ListGridSimple_TipoSistema");
        enfocar(fSeleccionSistema, "ListGridSimple_TipoSistema");
    }
}

// The same order as pasoA2, for the auxiliary functions: no click, and the focus goes to the
// function list.
void TPasosAtras::pasoB()
{
    pasos.configurarBotonera(FUNCIONESAUXILIARES);
    pasos.configurarOrdenTabulacion(FUNCIONESAUXILIARES);
    habilitarContinuar(fFuncionesAuxiliares);
    pasos.cargarInformationArea(FUNCIONESAUXILIARES);
    pasos.cambiarFrame(FUNCIONESAUXILIARES, frame(fFuncionesAuxiliares));
    enfocar(fFuncionesAuxiliares, "ListGridSimple_FuncionesAux");
}

void terminarPerfilTiempo(TAXKorvex_Truck& form)
{
    // The end is announced only for a running profile. The mark is cleared even without a
    // listener, so a second call does not announce it again.
    if (form.profileStart) {
        if (form.FEvents)
            form.FEvents->OnTimeProfileEnd();
        form.profileStart = false;
    }
    // The file is removed whether or not a profile was running, which also clears one left from
    // before. Without a configuration there is no path to build, and the step is skipped.
    if (TConfiguracion* h = TConfiguracion::instancia()) {
        const QString fichero = h->getPath() + QStringLiteral("Temp/timeProfile.txt");
        if (QFileInfo(fichero).isFile())
            QFile::remove(fichero);
    }
}

// --- Back.

namespace {

// The selected model's id; -1 without one.
int32_t idModeloSeleccionado()
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    return sel.ModeloSel ? sel.ModeloSel->getId() : -1;
}

// No selected system counts as not classic, so the new-group screen then takes the reset road
// instead of cancelling.
bool sistemaClasico()
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    return sel.SistemaSel && sel.SistemaSel->getConexionVieja();
}

// Hands Back to the frame itself, which may change the window's current screen; callers that read
// frame_Actual afterwards rely on that. A missing frame does nothing.
void anteriorDe(TPasosAtras& a, TCampoFrame c)
{
    if (TFrameBase* f = a.frame(c))
        f->anterior();
}

// The North-American entry screen shown again with its load.
void entradaNafta(TPasosAtras& a)
{
    a.corto(SELECCIONNAFTA, fSeleccionNafta);
    if (auto* c = a.como<IFrameCargaSimple>(fSeleccionNafta))
        c->cargarFrame();
}

// Live values: automatic paging and virtual instruments off, the page counter hidden, the frame's own
// Back, the time profile ended, and the screen it led to refreshed by a click on its list.
void atrasConsultarValores(TPasosAtras& a)
{
    TVentanaPrincipal& v = a.v;
    if (auto* m = a.como<IFrame_MedidasDinamicasAtras>(fMedidasDinamicas))
        m->setModoAutomatico(false);
    TConfiguracion* h = TConfiguracion::instancia();
    if (h)
        h->setInstrumentosVirtuales(false);
    for (const char* c : {"Label_NumPaginas", "Shape7", "Edit_PagActual"})
        v.setComponenteVisible(QLatin1String(c), false);
    // The frame's Back comes before the switch on frame_Actual below: the switch needs the screen
    // it led to, not the live values being left.
    anteriorDe(a, fConsultarValores);
    // Off for whatever screen was reached; the MEDIDASDINAMICAS case below turns it on again.
    a.continuar(false);
    const comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica();
    // Without a communication object there is no action to test, and the time profile is left
    // alone.
    const TAccionPtr accion = com ? com->getAccion() : nullptr;
    if (accion && accion->getId() == 1308)
        terminarPerfilTiempo(a.form);
    auto* cv = a.como<IFrame_ConsultarValoresAtras>(fConsultarValores);
    // In system display mode the frame is also reset; in other modes it keeps its content.
    if (cv && cv->modoSystemDisplay())
        if (TFrameBase* f = a.frame(fConsultarValores))
            f->resetearFrame();
    switch (v.frame_Actual) {
    case ACCION: a.clic(fAccion, "ListGridSimple_Accion"); break;
    case GRUPOSMEDIDASUSUARIO: a.clic(fGruposMedidasUsuario, "ListGridSimple_GruposMedidasUsuario"); break;
    case MEDIDASDINAMICAS:
        // The click goes first, so that its handler cannot leave Continue off after it has been
        // enabled.
        a.clic(fMedidasDinamicas, "AdvListGrid_Medidas");
        a.continuar(true);
        break;
    case FUNCIONESAUXILIARES: a.clic(fFuncionesAuxiliares, "ListGridSimple_FuncionesAux"); break;
    case SELECCION: a.clic(fSeleccionSistema, "ListGridSimple_TipoSistema"); break;
    default: break;
    }
}

void atrasInstrucciones(TPasosAtras& a)
{
    TVentanaPrincipal& v = a.v;
    // The tests are in order of priority: an overview in progress wins over a system scan, and
    // that over access by VSS. The connections screen is what remains when none of them holds.
    if (v.systemOverviewInProcess) {
        auto* m = a.como<IFrame_MenuSeleccionAtras>(fMenuSeleccion);
        // A missing selection menu counts as one that does not return to the help, so the road
        // leads to the overview.
        if (!(m && m->volverAyuda())) {
            a.completo(SYSTEMOVERVIEW, fSystemOverview);
            a.habilitarContinuar(fSeleccionSistema);
        } else {
            a.pasos.configurarBotonera(MENUDENOMINACIONES);
            a.pasos.cargarInformationArea(MENUDENOMINACIONES);
            a.pasos.cambiarFrame(MENUDENOMINACIONES, a.frame(fMenuSeleccion));
        }
    } else if (v.flujo.systemScanFirm) {
        a.completo(SYSTEMSCAN, fSystemScan);
    } else if (a.form.accesoPorVSS) {
        a.completo(IDENTIFICACIONAUTOMATICA, fIdentificacionAutomatica);
    } else {
        a.pasos.configurarBotonera(CONEXIONES);
        // The connection buttons are loaded on top of the freshly configured bar, before the
        // screen is shown.
        if (auto* s = a.como<IFrame_SocketsAtras>(fSockets))
            s->cargarBotonesConexion();
        a.pasos.cargarInformationArea(CONEXIONES);
        a.pasos.cambiarFrame(CONEXIONES, a.frame(fSockets));
    }
}

void atrasMenuDenominaciones(TPasosAtras& a)
{
    auto* m = a.como<IFrame_MenuSeleccionAtras>(fMenuSeleccion);
    // Without a return to the help, or without the menu's frame, this is a plain return to the
    // system selection with Continue enabled after its click.
    if (!(m && m->volverAyuda())) {
        a.pasoA1();
        a.continuar(true);
        return;
    }
    // Opened from the system overview: back to the trade-name help over it.
    a.clic(fSystemOverview, "ListGridSimple_SystemOverview");
    // The headline is taken from the caption of the overview's button; if there is no such button
    // the title is left alone.
    if (QWidget* b = a.v.componente(QStringLiteral("RoundButton_SystemOverview")))
        a.titulo(b->property("Caption").toString());
    a.pasos.configurarBotonera(AYUDADENCOMERCIALES);
    a.pasos.cargarInformationArea(AYUDADENCOMERCIALES);
    TFrameBase* ayuda = a.frame(fHelpDenComerciales);
    // The help's own Back releases its frame, so it may be gone by now and is then requested as on
    // a first use.
    if (!ayuda)
        ayuda = a.pasos.frameEnPrimerUso(fHelpDenComerciales);
    a.pasos.cambiarFrame(AYUDADENCOMERCIALES, ayuda);
    a.continuar(true);
    // Loaded after the change of screen, whether the frame is new or was still there.
    if (auto* c = dynamic_cast<IFrameCargaSimple*>(ayuda))
        a.pasos.cargaFrame(QStringLiteral("cargarFrame"), [&] { c->cargarFrame(); });
}

void atrasIdentificacion(TPasosAtras& a)
{
    TAXKorvex_Truck& f = a.form;
    // The connection is closed before anything else, whichever screen the tests below choose.
    a.reseteo.desconectarSilencioso();
    f.accesoFAVSS = false;
    if (TFrameBase* i = a.frame(fIdentificacionAutomatica))
        i->resetearFrame();
    TGestionSeleccion* s = gestionSeleccion();
    if (f.nafta) {
        auto* n = a.como<IFrame_SeleccionNaftaAtras>(fSeleccionNafta);
        // An automatic identification started on the entry screen returns there, ahead of the
        // favourites and last-vehicles tests.
        if (n && n->getIdentificacionAuto()) {
            // An empty pointer is passed for the vehicle type, so the entry screen is reached
            // without the one chosen before.
            if (s)
                s->seleccionarTipoVehiculo(TTipoVehiculoPtr());
            a.completo(SELECCIONNAFTA, fSeleccionNafta);
            if (auto* c = a.como<IFrameCargaSimple>(fSeleccionNafta))
                c->cargarFrame();
            f.esUltimosVehiculos = false;
            a.v.flujo.esFavoritos = false;
            f.accesoPorVSS = false;
        } else if (a.v.flujo.esFavoritos) {
            a.completo(FAVORITOS, fFavoritos);
            a.clic(fFavoritos, "AdvListGrid_Favoritos");
            // esFavoritos is kept here on purpose of the order of roads: the INFOVSS case still
            // reads it to find the list. The last-vehicles branch likewise keeps
            // esUltimosVehiculos and clears the other two marks.
            f.accesoPorVSS = false;
            f.esUltimosVehiculos = false;
        } else if (f.esUltimosVehiculos) {
            a.completo(ULTIMOSVEHICULOS, fUltimosVehiculos);
            a.clic(fUltimosVehiculos, "AdvListGrid_UltimosVehiculos");
            f.accesoPorVSS = false;
            a.v.flujo.esFavoritos = false;
        } else {
            // No list was the origin, so the manual selection is shown and all three road marks
            // are cleared.
            a.completo(SELECCIONMANUALNAFTA, fSeleccionManualNafta);
            a.clic(fSeleccionManualNafta, "ListGridSimple_Modelo");
            a.continuar(true);
            f.accesoPorVSS = false;
            f.esUltimosVehiculos = false;
            a.v.flujo.esFavoritos = false;
        }
        return;
    }
    // Outside the North-American road the selected model is selected again, or -1 is passed when
    // there is none, before the lists are refreshed.
    if (s)
        s->seleccionarModelo(idModeloSeleccionado());
    a.seleccionConFilas();
}

void atrasVinInfo(TPasosAtras& a)
{
    TVentanaPrincipal& v = a.v;
    auto cinco = [&](TFrameActual p, TCampoFrame c) { a.completoReLaid(p, c); };
    // The return depends on the screen that was hidden, not on the current one. A screen without a
    // case leaves the window as it is.
    switch (v.frame_Ocultado) {
    case FUNCIONESAUXILIARES:
        cinco(FUNCIONESAUXILIARES, fFuncionesAuxiliares);
        a.continuar(a.habilitarContinuar(fFuncionesAuxiliares));
        break;
    case IDENTIFICACIONAUTOMATICA:
        cinco(IDENTIFICACIONAUTOMATICA, fIdentificacionAutomatica);
        a.continuar(a.habilitarContinuar(fIdentificacionAutomatica));
        break;
    case INTRODUCIRVIN:
        // The VIN entry was reached from several screens, so a second value decides: 1 returns to
        // the entry itself, 2 to the identification, 4 to the auxiliary functions. Another value,
        // such as 0, changes nothing.
        switch (v.flujo.vinPantallaAnterior) {
        case 1: cinco(INTRODUCIRVIN, fIntroducirVIN); break;
        case 2:
            cinco(IDENTIFICACIONAUTOMATICA, fIdentificacionAutomatica);
            // The system list's click handler runs before Continue is worked out, so the answer
            // reflects the refreshed list.
            if (auto* i = a.como<IFrame_IdentificacionAutomaticaAtras>(fIdentificacionAutomatica))
                i->ListBox_SistemaClick();
            a.continuar(a.habilitarContinuar(fIdentificacionAutomatica));
            break;
        case 4:
            cinco(FUNCIONESAUXILIARES, fFuncionesAuxiliares);
            a.clic(fFuncionesAuxiliares, "ListGridSimple_FuncionesAux");
            a.continuar(a.habilitarContinuar(fFuncionesAuxiliares));
            break;
        default: break;
        }
        break;
    case BASICLIVEDATA:
        cinco(BASICLIVEDATA, fBasicLiveData);
        if (auto* b = a.como<IFrame_BasicLiveDataAtras>(fBasicLiveData))
            b->visualizarBasicLiveData();
        break;
    default: break;
    }
}

void atrasIntroducirVIN(TPasosAtras& a)
{
    TVentanaPrincipal& v = a.v;
    // Kept in a local so that the switch tests the same screen the bar and information area were
    // set for, whatever later steps change.
    const TFrameActual o = v.frame_Ocultado;
    a.pasos.configurarBotonera(o);
    a.pasos.cargarInformationArea(o);
    switch (o) {
    case FUNCIONESAUXILIARES:
    case IDENTIFICACIONAUTOMATICA: {
        const TCampoFrame c = o == FUNCIONESAUXILIARES ? fFuncionesAuxiliares : fIdentificacionAutomatica;
        auto* n = a.como<IFrame_SeleccionNaftaAtras>(fSeleccionNafta);
        // With VIN information the hidden screen returns and its frame decides Continue. Without
        // it no frame is changed here; the entry's frame carries on by itself.
        if (n && n->getVinInfo()) {
            a.pasos.cambiarFrame(o, a.frame(c));
            a.continuar(a.habilitarContinuar(c));
        } else {
            // No VIN information: the entry goes on with an unknown VIN.
            v.setComponenteVisible(QStringLiteral("Panel_MensajeVIN"), false);
            if (n) {
                TConfiguracion* h = TConfiguracion::instancia();
                // The message lookup needs the configuration; without one an empty text is given,
                // and the next call still runs.
                n->setVINSelStr(h ? h->obtenerMensaje(QStringLiteral("Etiqueta_DESCONOCIDO")) : QString());
                n->continuarRegla97PatternLink();
            }
        }
        break;
    }
    case SELECCIONNAFTA:
    case VININFO:
        // The manual selection is reset before the entry is shown, so an earlier choice there is
        // not carried into the new start.
        if (TFrameBase* m = a.frame(fSeleccionManualNafta))
            m->resetearFrame();
        entradaNafta(a);
        break;
    case SELECCIONMANUALNAFTA:
        a.corto(SELECCIONMANUALNAFTA, fSeleccionManualNafta);
        // The splitter's handler is called by hand, after the frame has been put back on screen.
        if (auto* m = a.como<IFrame_SeleccionManualNaftaAtras>(fSeleccionManualNafta))
            m->JvxSplitter_SeparadorVINPosChanged();
        break;
    default: break;
    }
}

// The manual selection and the favourites: the North-American entry again, or the OBD menu.
void atrasManualOFavoritos(TPasosAtras& a, bool enTodoMercado)
{
    // enTodoMercado is true only from the last-vehicles screen, which returns to the entry in any
    // market; the other two do so only when nafta is set.
    if (a.form.nafta || enTodoMercado) {
        if (TGestionSeleccion* s = gestionSeleccion())
            s->seleccionarTipoVehiculo(TTipoVehiculoPtr());
        if (TFrameBase* m = a.frame(fSeleccionManualNafta))
            m->resetearFrame();
        entradaNafta(a);
        // Both marks of origin are cleared, as the entry screen starts a new road; the OBD menu
        // road below leaves them as they are.
        a.form.esUltimosVehiculos = false;
        a.v.flujo.esFavoritos = false;
        return;
    }
    a.corto(MENUSELECCIONOBD, fMenuSeleccionOBD);
    a.continuar(true);
}

void atrasModelosSAE(TPasosAtras& a)
{
    // Either sign is enough: the identification was the hidden screen, or access was by VSS.
    // Otherwise the return is to the system selection.
    if (a.v.frame_Ocultado == IDENTIFICACIONAUTOMATICA || a.form.accesoPorVSS) {
        a.completoReLaid(IDENTIFICACIONAUTOMATICA, fIdentificacionAutomatica);
        a.clic(fIdentificacionAutomatica, "AdvListGrid_SA");
        a.continuar(a.habilitarContinuar(fIdentificacionAutomatica));
    } else {
        a.seleccionConFilas();
    }
    // Released on both roads, after the new screen is in place.
    a.form.liberarMutexNew();
}

} // namespace

void TFlujoPantallas::anteriorFrame()
{
    // Built anew for each Back. It refers to the flow's own window and steps, and its constructor
    // creates the window's reset steps if the flow has none yet.
    TPasosAtras a(*this);
    TAXKorvex_Truck& f = a.form;
    switch (v_.frame_Actual) {
    // --- Selection and identification screens.
    case SELECCION:
    case FUNCIONESAUXILIARES:
        a.completo(MENUSELECCIONOBD, fMenuSeleccionOBD);
        a.continuar(true);
        break;
    case CONEXIONES: {
        // Example: coming from FAVORITOS gives fFavoritos, so the favourites return. Coming from
        // SELECCION gives fNinguno, and funcionesAccesoDirecto then chooses between the system
        // selection and the auxiliary functions.
        const TCampoFrame vuelta = campoVuelta(v_.frame_Ocultado);
        if (vuelta != fNinguno)
            a.completo(v_.frame_Ocultado, vuelta);
        else if (!v_.funcionesAccesoDirecto)
            a.pasoA1();
        else {
            a.completo(FUNCIONESAUXILIARES, fFuncionesAuxiliares);
            a.enfocar(fFuncionesAuxiliares, "ListGridSimple_FuncionesAux");
        }
        break;
    }
    case INSTRUCCIONES: atrasInstrucciones(a); break;
    case MENUDENOMINACIONES: atrasMenuDenominaciones(a); break;
    case CONEXIONESSYSTEMOVERVIEW: a.pasoA1(); break;
    case AYUDADENCOMERCIALES:
        a.completo(SYSTEMOVERVIEW, fSystemOverview);
        a.habilitarContinuar(fSeleccionSistema);
        // Released only after the overview has replaced it; the trade-name menu asks for a new one
        // when it needs the help again.
        a.liberar(fHelpDenComerciales);
        break;
    case MANTENIMIENTOMODELO: anteriorDe(a, fMantenimientoModelo); break;
    case IDENTIFICACIONAUTOMATICA:
    case BASICLIVEDATA: atrasIdentificacion(a); break;
    case VININFO: atrasVinInfo(a); break;
    case INTRODUCIRVIN: atrasIntroducirVIN(a); break;
    case SELECCIONMANUALNAFTA:
    case FAVORITOS: atrasManualOFavoritos(a, false); break;
    case ULTIMOSVEHICULOS:
        // Cleared before the shared road, and without effect when the frame does not exist.
        if (auto* u = a.como<IFrame_UltimosVehiculosAtras>(fUltimosVehiculos))
            u->setTieneVSSVIN(false);
        atrasManualOFavoritos(a, true);
        break;
    case INFOVSS:
        // The marks kept by the identification's Back are read here: favourites first, then last
        // vehicles, and the manual selection when neither is set.
        if (v_.flujo.esFavoritos)
            a.corto(FAVORITOS, fFavoritos);
        else if (f.esUltimosVehiculos)
            a.corto(ULTIMOSVEHICULOS, fUltimosVehiculos);
        else
            a.corto(SELECCIONMANUALNAFTA, fSeleccionManualNafta);
        break;
    case MODELOSSAE: atrasModelosSAE(a); break;
    case INFOIMAGENMODELOSSAE:
        // The image is held by the trouble-shooting frame, which frees its content before the list
        // returns.
        if (TFrameBase* t = a.frame(fInfTroubleShooting))
            t->liberarFrame();
        pasos_->cargarInformationArea(MODELOSSAE);
        pasos_->configurarBotonera(MODELOSSAE);
        pasos_->cambiarFrame(MODELOSSAE, a.frame(fModelosSAE));
        break;
    case INFOIMAGENIDENTIFICACION:
        if (TFrameBase* t = a.frame(fInfTroubleShooting))
            t->liberarFrame();
        pasos_->cargarInformationArea(IDENTIFICACIONAUTOMATICA);
        pasos_->configurarBotonera(IDENTIFICACIONAUTOMATICA);
        pasos_->cambiarFrame(IDENTIFICACIONAUTOMATICA, a.frame(fIdentificacionAutomatica));
        // Placed last because configuring the bar may set the state of Back as well.
        a.atras(false);
        break;

    // --- System overview and scan.
    case SYSTEMOVERVIEW:
    case SYSTEMSCAN:
        // The current screen is tested before pasoA3 changes it: the overview drops its access
        // mark, the scan its firm choice.
        if (v_.frame_Actual == SYSTEMOVERVIEW)
            f.accesoPorSO = false;
        else
            v_.flujo.systemScanFirm = false;
        v_.systemOverviewInProcess = false;
        // The host adapter may be absent. When present it is told the selected model again, or -1
        // without one.
        if (TAdaptadorActiveX* ad = adaptadorActiveXHost())
            ad->seleccionarVehiculo(idModeloSeleccionado());
        a.pasoA3();
        break;
    case INFOERROROVERVIEW:
        v_.setComponenteVisible(QStringLiteral("RoundButton_MenuInfoAdicional"), false);
        // Only the width is set, to 325; the height stays as it was.
        if (QWidget* p = v_.componente(QStringLiteral("Panel_BotonesSuperior")))
            p->resize(325, p->height());
        if (f.accesoPorVSS) {
            a.completo(IDENTIFICACIONAUTOMATICA, fIdentificacionAutomatica);
            a.clic(fIdentificacionAutomatica, "AdvListGrid_SA");
        } else {
            a.completo(SYSTEMOVERVIEW, fSystemOverview);
        }
        break;

    // --- Diagnosis-function screens.
    case TIPOACCION: anteriorDe(a, fTipoAccion); break;
    case MENUDISPLAY:
        // The display menu goes first, and the Back taken is that of the action-type frame, not
        // its own.
        a.liberar(fMenuDisplay);
        anteriorDe(a, fTipoAccion);
        break;
    case ACCION:
        pasos_->configurarBotonera(TIPOACCION);
        a.continuar(true);
        pasos_->cargarInformationArea(TIPOACCION);
        pasos_->cambiarFrame(TIPOACCION, a.frame(fTipoAccion));
        a.enfocar(fTipoAccion, "ListGridSimple_TipoAccion");
        break;
    case DIAGNOSIS: anteriorDe(a, fDiagnosis); break;
    case CONSULTARVALORES: atrasConsultarValores(a); break;
    case MEDIRVALORES:
        anteriorDe(a, fMedirValores);
        a.continuar(false);
        // Released after its own Back has run, since that call still needs the frame.
        a.liberar(fMedirValores);
        break;
    case INTERACCION:
    case INTERACCIONTOTAL:
    case MENUSELECCION: {
        const TFrameActual p = v_.frame_Actual;
        anteriorDe(a, p == INTERACCION ? fInteraccion : (p == INTERACCIONTOTAL ? fInteraccionTotal : fMenuSeleccion));
        a.continuar(false);
        break;
    }
    case MEDIDASDINAMICAS:
        anteriorDe(a, fMedidasDinamicas);
        // The action list is refreshed only if the frame's Back really led to the action screen.
        if (v_.frame_Actual == ACCION)
            a.clic(fAccion, "ListGridSimple_Accion");
        break;
    case MENUVARIANTES: anteriorDe(a, fMenuVariantes); break;
    case MENUVARIANTESEDICION: anteriorDe(a, fMenuVariantesEdicion); break;
    case GRUPOSMEDIDASUSUARIO:
        pasos_->cargarInformationArea(ACCION);
        pasos_->configurarBotonera(ACCION);
        pasos_->cambiarFrame(ACCION, a.frame(fAccion));
        a.continuar(false);
        a.atras(true);
        // The click follows the two button settings, so the action list's handler can still change
        // Continue for its current row.
        a.clic(fAccion, "ListGridSimple_Accion");
        a.liberar(fGruposMedidasUsuario);
        break;
    case NUEVOGRUPOMEDIDAS:
        // A classic system cancels through its communication object, if there is one; other
        // systems go through the final-action reset.
        if (sistemaClasico()) {
            if (const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica())
                c->cancelar();
        } else {
            reseteoFinalAccion();
        }
        a.continuar(false);
        a.liberar(fNuevoGrupoMedidas);
        break;
    case GRAFICA:
        // The graph is left through the frame's siguiente, where the other screens use anterior.
        if (TFrameBase* g = a.frame(fGrafica))
            g->siguiente();
        break;

    // The help, fault-information and technical-information screens (FlujoAtrasInformacion.cpp). No case:
    // INICIAL, the unused values, the bar variants of the live values, the model, entry and OBD menus.
    default:
        // The same helper object is passed on, so the information screens use the same steps and
        // reset as the cases above.
        anteriorFrameInformacion(a);
        break;
    }
    // Cases must leave by break, not return, to reach this. The keys are assigned last, when the
    // bar is that of the screen Back ended on.
    pasos_->asignarTeclasFuncion();
}

} // namespace korvex
