// The screen flow put back in order after a connection or an action ends: the return screen by the entry
// road and the market, a close of the connection that Back deferred, the covered diagnosis restored, and
// the common tail (the VCI-sharing lock, the automatic live values, the switch to technical information
// and the snapshot recording); the reset of the communication screen shown; the head line at the start of
// an action; the return after an action ends; the error kind that ends an action; the bar rebuilt.
#include "mainwindow/developer/DeveloperVentana.h"
#include "mainwindow/flow/PasosAtras.h"
#include "mainwindow/menus/MenusInformacionTecnica.h"

#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "screens/diagnosis/services/FramesComunicacion.h"
#include "screens/diagnosis/services/FramesVentana.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/FuncionDiagnosis.h"
#include "foundation/types/Sistema.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"

#include <QLabel>

namespace korvex {

namespace {

// The window's own operations.
class TPasosReseteoVentana : public QObject, public IPasosReseteo {
public:
    // As a QObject it is deleted with its parent `padre`. It keeps only a reference to the window,
    // so it must not be used after the window is gone.
    TPasosReseteoVentana(TVentanaPrincipal& v, QObject* padre) : QObject(padre), v_(v) {}
    void redimensionarBotonera(TFrameActual p) override { v_.botonera().redimensionarBotonera(p); }
    void habilitarBotonSwitch() override { v_.formularioPrincipal().habilitarBotonSwitch(); }
    void memorizarEstadoBotones(bool guardar) override { TMenusInformacionTecnica::de(v_).memorizarEstadoBotones(guardar); }
    // With no classic communication object the answer is 0, the same value as no communication, so
    // a caller that waits on the busy codes -1 and -2 does not wait.
    int32_t verificarComunicacion() override
    {
        const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica();
        return c ? c->verificarComunicacion() : 0;
    }
    void liberarMutex() override { v_.formulario().liberarMutexNew(); }
    // The advanced-trace question belongs to the developer options, which this window does not offer yet.
    void guardarRTComAvanzado() override { TDeveloperVentana::de(v_).guardarRTComAvanzado(); }
    void desconectarSilencioso() override { v_.desconectarSilencioso(); }
    void terminarConexion() override
    {
        if (const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica())
            c->terminarConexion(false);
    }
    void terminarEspera() override
    {
        if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
            e->terminarEspera();
    }
    // The groups screen's own load: after a save it lists the new group, back from a group's values it keeps
    // the list.
    void cargarGruposMedidasUsuario(const QString& textoAccion, const TAccionPtr& accion) override
    {
        TFlujoPantallas::de(v_).cargarGruposMedidasUsuario(textoAccion, accion);
    }
    void cargarConsultarValoresEspecialParametros(int32_t tipo) override
    {
        TFlujoPantallas::de(v_).cargarConsultarValoresEspecialParametros(tipo);
    }
    void nuevoFicheroSnapshot() override
    {
        // The static setter is reached only when an engine instance exists; on the classic road
        // alone this step does nothing.
        if (TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::setNuevoFicheroSnapshot(true);
    }

private:
    TVentanaPrincipal& v_;
};

// False has two meanings: the selected system is not a classic one, or no system is selected. A
// caller that needs the first must also test SistemaSel, as directaScan does in
// reseteoFinalAccion.
bool sistemaClasico(const TSeleccion& sel)
{
    return sel.SistemaSel && sel.SistemaSel->getConexionVieja();
}

TAccionPtr accionEnCurso()
{
    const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica();
    return c ? c->getAccion() : nullptr;
}

} // namespace

// Returns a raw pointer that `padre` owns; with a null parent the caller has to delete it.
IPasosReseteo* crearPasosReseteoVentana(TVentanaPrincipal& ventana, QObject* padre)
{
    return new TPasosReseteoVentana(ventana, padre);
}

// Only the pointer is stored and no ownership is taken, so the object passed in must outlive its
// use by the flow.
void TFlujoPantallas::setPasosReseteo(IPasosReseteo* pasos)
{
    pasosReseteo_ = pasos;
}

namespace {

// The return to the auxiliary functions after a disconnection.
void funcionesAuxiliares(TPasosAtras& a)
{
    a.completo(FUNCIONESAUXILIARES, fFuncionesAuxiliares);
    a.enfocar(fFuncionesAuxiliares, "ListGridSimple_FuncionesAux");
    a.habilitarContinuar(fFuncionesAuxiliares);
    a.refrescarBotonera(fFuncionesAuxiliares);
}

void seleccion(TPasosAtras& a)
{
    a.completo(SELECCION, fSeleccionSistema);
    a.habilitarContinuar(fSeleccionSistema);
    a.refrescarBotonera(fSeleccionSistema);
}

// The title is copied from the Caption of the overview button, so it follows the button's text;
// when the window has no such button the title is left as it was.
void overviewEnProceso(TPasosAtras& a)
{
    a.completo(SYSTEMOVERVIEW, fSystemOverview);
    a.clic(fSystemOverview, "ListGridSimple_SystemOverview");
    if (QWidget* b = a.v.componente(QStringLiteral("RoundButton_SystemOverview")))
        a.titulo(b->property("Caption").toString());
    a.habilitarContinuar(fSeleccionSistema);
}

// The system click is replayed after the screen is shown, and only if the frame has the expected
// interface. Unlike the other return helpers, this one hands the result of habilitarContinuar on
// to continuar.
void identificacion(TPasosAtras& a)
{
    a.completo(IDENTIFICACIONAUTOMATICA, fIdentificacionAutomatica);
    if (auto* i = a.como<IFrame_IdentificacionAutomaticaAtras>(fIdentificacionAutomatica))
        i->ListBox_SistemaClick();
    a.continuar(a.habilitarContinuar(fIdentificacionAutomatica));
}

// Return to a finished overview: unlike overviewEnProceso it sets no title, but it enables the
// button panel and puts the focus on the grid.
void overview(TPasosAtras& a)
{
    a.completo(SYSTEMOVERVIEW, fSystemOverview);
    a.clic(fSystemOverview, "ListGridSimple_SystemOverview");
    a.v.setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
    a.enfocar(fSystemOverview, "ListGridSimple_SystemOverview");
}

// Gives an empty text when there is no host adapter, so the scan screen then gets an empty title.
QString nombreDenComercialSel()
{
    TAdaptadorActiveX* ad = adaptadorActiveXHost();
    return ad ? ad->getNombreDenComercialSel() : QString();
}

} // namespace

// Picks the return screen by the first condition that holds, so the order of the tests is the
// priority of the entry roads. Each path reaches the tail except a restored diagnosis, which
// returns early and therefore does its own share of the tail.
void TFlujoPantallas::resetearDesconexion()
{
    TPasosAtras a(*this);
    TAXKorvex_Truck& f = a.form;
    // Close step: the close Back deferred is completed and its wait ended.
    auto cierre = [&] {
        // False means that nothing was deferred. The flag is cleared once the connection is
        // closed, so a second call does nothing.
        if (!f.cerrarInfoTecnica)
            return false;
        a.reseteo.terminarConexion();
        f.cerrarInfoTecnica = false;
        a.reseteo.terminarEspera();
        return true;
    };
    // Close step with the restore of a diagnosis that technical information covered; true when the
    // diagnosis came back (the tail is then skipped).
    auto cierreConRestauracion = [&] {
        // cierre() has to stand first: it completes the deferred close even when no diagnosis is
        // covered. If nothing was deferred, a covered diagnosis is not restored, and the tail sets
        // its counter to 0.
        if (!cierre() || f.mostrarInfoTecnicaMientrasDiagnosis <= 0)
            return false;
        pasos_->configurarBotonera(v_.frameDIAG);
        pasos_->cargarInformationArea(v_.frameDIAG);
        pasos_->cambiarFrame(v_.frameDIAG, v_.frameDIAGObj);
        // Set after cambiarFrame so that the saved hidden screen is the value that remains,
        // whatever the change of screen does to it.
        v_.frame_Ocultado = v_.frameDIAGOculto;
        f.mostrarInfoTecnicaMientrasDiagnosis = 0;
        a.reseteo.memorizarEstadoBotones(false);
        // The callers return at once when the diagnosis is back, so the lock released in the tail
        // has to be released here as well.
        f.liberarMutexNew();
        return true;
    };
    // Read once before any screen change, so every later test refers to the screen on which the
    // connection ended, not to the one just shown.
    const TFrameActual actual = v_.frame_Actual;
    const bool fueraSeleccion = actual != SELECCION && actual != CONEXIONES;
    if (actual == SYSTEMOVERVIEW || actual == SELECCIONNAFTA || actual == IDENTIFICACIONAUTOMATICA ||
        actual == MODELOSSAE) {
        // The screen stays.
    } else if (!f.nafta) {
        // In this market a running overview comes before everything else, and here and on the
        // system scan road the close is completed without bringing a covered diagnosis back.
        if (v_.systemOverviewInProcess) {
            // A close deferred by Back ends here too, so that it never outlives the connection.
            cierre();
            overviewEnProceso(a);
        } else if (fueraSeleccion && v_.flujo.systemScanFirm) {
            cierre();
            pasos_->configurarBotonera(SYSTEMSCAN);
            pasos_->configurarOrdenTabulacion(SYSTEMSCAN);
            a.titulo(nombreDenComercialSel());
            pasos_->cambiarFrame(SYSTEMSCAN, a.frame(fSystemScan));
            a.clic(fSystemScan, "ListGridSimple_SystemScan");
            a.ayuda(false);
        } else if (fueraSeleccion && f.accesoPorVSS) {
            if (cierreConRestauracion())
                return;
            identificacion(a);
            v_.setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
            a.enfocar(fIdentificacionAutomatica, "AdvListGrid_SA");
        } else if (fueraSeleccion && f.accesoPorSO) {
            if (cierreConRestauracion())
                return;
            overview(a);
        } else if (actual >= DATOSSISTEMA) {
            // This depends on the numeric order of TFrameActual: a new screen placed before
            // DATOSSISTEMA keeps its place after a disconnection, one placed after it goes back to
            // the selection or the auxiliary functions.
            if (cierreConRestauracion())
                return;
            if (!v_.funcionesAccesoDirecto)
                seleccion(a);
            else
                funcionesAuxiliares(a);
        }
        // INICIAL, SELECCION, CONEXIONES and INSTRUCCIONES keep their screen.
    } else {
        // Tried once ahead of all the branches, so here a covered diagnosis wins even over a
        // running overview, unlike in the other market.
        if (cierreConRestauracion())
            return;
        if (v_.systemOverviewInProcess) {
            overviewEnProceso(a);
        } else if (fueraSeleccion && v_.flujo.systemScanFirm) {
            pasos_->configurarBotonera(SYSTEMSCAN);
            pasos_->configurarOrdenTabulacion(SYSTEMSCAN);
            a.titulo(nombreDenComercialSel());
            pasos_->cambiarFrame(SYSTEMSCAN, a.frame(fSystemScan));
            // The click is replayed only when the grid has a current row; Continue is then
            // switched off in both cases.
            if (a.conFilaActual(fSystemScan, "ListGridSimple_SystemScan"))
                a.clic(fSystemScan, "ListGridSimple_SystemScan");
            a.ayuda(false);
            a.continuar(false);
        } else if (f.modeloMarca) {
            // The overview road is tested before direct access: with accesoPorSO and
            // funcionesAccesoDirecto both set, the overview is shown.
            if (f.accesoPorSO)
                overview(a);
            else if (!v_.funcionesAccesoDirecto)
                seleccion(a);
            else
                funcionesAuxiliares(a);
        } else if (actual == CONEXIONES && f.accesoPorVSS) {
            // The screen stays.
        } else if (actual == BASICLIVEDATA ||
                   (v_.frame_Ocultado == BASICLIVEDATA && (actual == AYUDAACCION || actual == VININFO)) ||
                   (actual != CONEXIONES && f.accesoPorVSS)) {
            // Basic live data leads here even without accesoPorVSS, also when it lies hidden under
            // the action help or the VIN information. For example, AYUDAACCION over BASICLIVEDATA
            // returns to the identification, while AYUDAACCION over another screen does so only
            // with accesoPorVSS.
            identificacion(a);
            a.enfocar(fIdentificacionAutomatica, "AdvListGrid_SA");
        } else if (v_.funcionesAccesoDirecto) {
            funcionesAuxiliares(a);
        } else if (v_.flujo.esFavoritos) {
            a.completo(FAVORITOS, fFavoritos);
        } else if (f.esUltimosVehiculos) {
            a.completo(ULTIMOSVEHICULOS, fUltimosVehiculos);
        } else {
            // The fallback when no road flag is set. CONEXIONES is not exempt here: without
            // accesoPorVSS and with the other flags false, it too ends on the manual selection.
            a.completo(SELECCIONMANUALNAFTA, fSeleccionManualNafta);
        }
    }

    // Tail.
    f.liberarMutexNew();
    // Done whichever screen was chosen, because the frame may exist without being the one shown.
    if (auto* m = a.como<IFrame_MedidasDinamicasAtras>(fMedidasDinamicas))
        m->setModoAutomatico(false);
    // A count left above 0 would make cerrarFrameMostradoComunicacion reset the saved diagnosis
    // screen instead of the current one.
    f.mostrarInfoTecnicaMientrasDiagnosis = 0;
    a.reseteo.habilitarBotonSwitch();
    TConfiguracion* h = TConfiguracion::instancia();
    if (h && h->getFicheroRTComKorvex() && v_.componenteVisible(QStringLiteral("Panel_Snapshot"))) {
        // Hiding the panel also makes the condition above fail on the next disconnection, so the
        // trace is not offered again until the panel is shown once more.
        v_.setComponenteVisible(QStringLiteral("Panel_Snapshot"), false);
        a.reseteo.guardarRTComAvanzado();
        v_.setConfiguracionSnapshot(1);
        // Comes after the trace has been offered, so that the recording just ended is dealt with
        // before the engine moves on to a new file.
        a.reseteo.nuevoFicheroSnapshot();
        v_.flujo.RecordingStop = true;
    }
}

void TFlujoPantallas::cerrarFrameMostradoComunicacion(bool obtenerValores)
{
    // Every failure is dropped: the disconnection and end-of-action sequences must reach their second step.
    try {
        TPasosAtras a(*this);
        // The values for the report are taken before the frame is reset, and also when the screen
        // turns out to be one that needs no reset.
        if (obtenerValores)
            if (auto* t = a.como<IFrame_TipoAccionVentana>(fTipoAccion))
                t->obtenerValoresDiagnosisInforme();
        TFrameActual pantalla = v_.frame_Actual;
        // Technical information is on top, so the current screen is not the communicating one. The
        // saved screen is used, or the one beneath it if that was the help: with frameDIAG =
        // AYUDAACCION and frameDIAGOculto = DIAGNOSIS, the diagnosis frame is reset.
        if (a.form.mostrarInfoTecnicaMientrasDiagnosis > 0)
            pantalla = v_.frameDIAG == AYUDAACCION ? v_.frameDIAGOculto : v_.frameDIAG;
        TCampoFrame campo = fNinguno;
        // A new screen that shows communication data needs a row here; without one the method
        // returns and its frame is not reset.
        switch (pantalla) {
        case DIAGNOSIS: campo = fDiagnosis; break;
        case CONSULTARVALORES: campo = fConsultarValores; break;
        case MEDIRVALORES: campo = fMedirValores; break;
        case INTERACCION: campo = fInteraccion; break;
        case MENUSELECCION: campo = fMenuSeleccion; break;
        case MEDIDASDINAMICAS: campo = fMedidasDinamicas; break;
        case INTERACCIONTOTAL: campo = fInteraccionTotal; break;
        case MENUVARIANTES: campo = fMenuVariantes; break;
        case NUEVOGRUPOMEDIDAS: campo = fNuevoGrupoMedidas; break;
        case MENUVARIANTESEDICION: campo = fMenuVariantesEdicion; break;
        case GRAFICA: campo = fGrafica; break;
        default: return;
        }
        if (TFrameBase* fr = a.frame(campo))
            fr->resetearFrame();
        // The measuring frame is the only one released as well, and only after its reset, which
        // still needs the frame.
        if (campo == fMedirValores)
            a.liberar(fMedirValores);
    } catch (...) {
    }
}

// The title is the name of the selected diagnosis function, otherwise the selection of the
// action-type frame, and empty when neither exists.
void TFlujoPantallas::reseteoInicioAccion()
{
    TPasosAtras a(*this);
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    QString texto;
    if (sel.funcDiagnosisSel)
        texto = sel.funcDiagnosisSel->getNombre();
    else if (auto* t = a.como<IFrame_TipoAccionReseteo>(fTipoAccion))
        texto = t->getSeleccionAccion();
    a.titulo(texto);
    // For the action with id 1308, and only while Shape7 is visible, the head line also carries
    // the whole title as its tool tip.
    const TAccionPtr accion = accionEnCurso();
    if (accion && accion->getId() == 1308 && v_.componenteVisible(QStringLiteral("Shape7")))
        if (QWidget* l = v_.componente(QStringLiteral("Label_HeadLine")))
            l->setToolTip(texto);
}

// The cases are tried in order and the first match decides the screen. Every way out calls fin(),
// so a new early return must call it too or the switch button is not enabled again.
void TFlujoPantallas::reseteoFinalAccion()
{
    TPasosAtras a(*this);
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const TAccionPtr accion = accionEnCurso();
    auto fin = [&] { a.reseteo.habilitarBotonSwitch(); };
    if (accion && accion->getCodigo() == 24 && sistemaClasico(sel) && !v_.copyRXP) {
        // The special-parameter values are shown once after the action of code 24.
        v_.copyRXP = true;
        // copyRXP is set before this load and makes the next end of action pass on: the first end
        // finds it false, shows the values and returns; the second finds it true, clears it below
        // and takes the normal return, so a later action of code 24 shows them again.
        a.reseteo.cargarConsultarValoresEspecialParametros(1);
        fin();
        return;
    }
    v_.copyECU = false;
    v_.copyRXP = false;
    if (const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica())
        c->resetNumErroresDiagnosis();
    a.titulo(QString());
    auto* grupos = a.como<IFrame_GruposMedidasUsuarioFlujo>(fGruposMedidasUsuario);
    // Continue and Back are enabled before the groups are loaded, so the load has the last word on
    // both.
    if (v_.frame_Actual == NUEVOGRUPOMEDIDAS || (grupos && grupos->estado() == 3)) {
        a.continuar(true);
        a.atras(true);
        auto* r = a.como<IFrame_GruposMedidasUsuarioReseteo>(fGruposMedidasUsuario);
        // The text and the action come from a second interface of the same frame; if the frame
        // does not offer it, the load gets an empty text and a null action.
        a.reseteo.cargarGruposMedidasUsuario(r ? r->textoAccion() : QString(), r ? r->accion() : nullptr);
        fin();
        return;
    }
    auto* tipo = a.como<IFrame_TipoAccionReseteo>(fTipoAccion);
    // SistemaSel is tested separately because sistemaClasico is also false with no selection, and
    // the static getter is asked only when the engine instance exists.
    const bool directaScan = !sistemaClasico(sel) && sel.SistemaSel && TFDiagDATA_COM::instancia() &&
                             TFDiagDATA_COM::getDiagDirectaSystemScan();
    if ((tipo && tipo->AgrupacionSelIsFinal() == 1) || directaScan) {
        pasos_->cargarInformationArea(TIPOACCION);
        pasos_->configurarBotonera(TIPOACCION);
        pasos_->cambiarFrame(TIPOACCION, a.frame(fTipoAccion));
        a.enfocar(fTipoAccion, "ListGridSimple_TipoAccion");
        a.continuar(true);
        fin();
        return;
    }
    if (v_.frame_Ocultado == MEDIDASDINAMICAS) {
        // Cleared before the screen is shown and its grid clicked, so both already run with the
        // old measurements kept from a reset.
        v_.reseteaMedidasViejos = false;
        pasos_->cargarInformationArea(MEDIDASDINAMICAS);
        pasos_->configurarBotonera(MEDIDASDINAMICAS);
        pasos_->cambiarFrame(MEDIDASDINAMICAS, a.frame(fMedidasDinamicas));
        a.clic(fMedidasDinamicas, "AdvListGrid_Medidas");
        a.continuar(true);
    } else if (sel.funcDiagnosisSel) {
        // With a function selected, the frame's own anterior() chooses the way back; for a classic
        // system no screen is changed here.
        if (!sistemaClasico(sel))
            if (TFrameBase* t = a.frame(fTipoAccion))
                t->anterior();
    } else {
        auto* lista = a.como<IFrame_AccionReseteo>(fAccion);
        if (lista && lista->lanzarAccion()) {
            // The pending action of the list starts at once: the action list counts as shown without a
            // screen change.
            v_.frame_Ocultado = v_.frame_Actual;
            // The hidden screen was saved on the line before; in the opposite order both fields
            // would hold ACCION and the screen left would be lost.
            v_.frame_Actual = ACCION;
            if (TFrameBase* fa = a.frame(fAccion))
                fa->siguiente();
            // Cleared only after siguiente(), so lanzarAccion() still answers true while the
            // action is being started.
            lista->setLanzarAccion(false);
        } else {
            pasos_->cargarInformationArea(ACCION);
            pasos_->configurarBotonera(ACCION);
            pasos_->cambiarFrame(ACCION, a.frame(fAccion));
            a.continuar(true);
        }
    }
    // Reached by the last group of cases only; the earlier ones have already returned.
    a.atras(true);
    fin();
}

// Only kind 1 ends the action; any other value leaves the screen and the flags untouched.
void TFlujoPantallas::reseteoErrorComunicacion(int32_t tipoReset)
{
    if (tipoReset == 1)
        reseteoFinalAccion();
}

// Rebuilds the bar for the current screen and nothing else: frame, title and information area
// stay.
void TFlujoPantallas::resetearConexion()
{
    pasos_->configurarBotonera(v_.frame_Actual);
}

void TFlujoPantallas::mostrarInformacionPasoConexion(const std::shared_ptr<TPaso>& paso)
{
    // When the live values are already up, only the step's information is renewed; running the
    // full change for each step would rebuild the bar and reset the title every time.
    if (v_.frame_Actual == CONSULTARVALORES) {
        if (auto* c = v_.frameComo<IFrame_ConsultarValoresPaso>(fConsultarValores))
            c->mostrarInformacionPaso_DATA_COM(paso);
        return;
    }
    reseteoInicioAccion();
    pasos_->configurarBotonera(CONSULTARVALORES);
    pasos_->configurarOrdenTabulacion(CONSULTARVALORES);
    pasos_->cargarInformationArea(CONSULTARVALORES);
    // The frame may be null: the screen change still takes place, and both casts below then give
    // null, so the chart type and the load are skipped.
    TFrameBase* f = v_.frameDe(fConsultarValores);
    pasos_->cambiarFrame(CONSULTARVALORES, f);
    if (auto* c = dynamic_cast<IFrameComunicacion*>(f))
        c->configurarTipoGrafico(1);
    // The lambda holds `c` and `paso` by reference, so an implementation of cargaFrame has to run
    // it before returning and must not store it.
    if (auto* c = dynamic_cast<IFrame_ConsultarValoresPaso*>(f))
        pasos_->cargaFrame(QStringLiteral("cargarFrameInfo_DATA_COM"), [&] { c->cargarFrameInfo_DATA_COM(paso); });
    pasos_->asignarTeclasFuncion();
}

} // namespace korvex
