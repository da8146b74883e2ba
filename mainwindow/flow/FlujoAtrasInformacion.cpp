// Back from the help, fault-information and technical-information screens. Technical information opened
// from the selection first closes the classic road's communication (step C); opened over a running
// diagnosis it returns to that diagnosis through the menus and touches no connection; a document inside
// the technical information returns one level within it.
#include "mainwindow/flow/PasosAtras.h"

#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/menus/MenusInformacionTecnica.h"
#include "screens/diagnosis/services/FramesVentana.h"

#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Opcion.h"
#include "foundation/types/Sistema.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/services/FormularioConexion.h"

#include <QCoreApplication>

#include <optional>

namespace korvex {

namespace {

// Step C: the classic road's communication closed before leaving technical information opened from the
// selection. True when it was closed; false when the close waits for the request in progress (deferred
// to the disconnection reset) or the communication did not come free within the general wait's bound.
bool pasoC(TPasosAtras& a, bool overview)
{
    TVentanaPrincipal& v = a.v;
    v.mostrarEspera(textoMensaje("Mensaje_Espera"), false);
    // The result steers the whole step: -1 means a process is still running and is worth polling
    // again, -2 means the close has to be left for later, and any other value lets the connection
    // be ended here.
    int32_t r = a.reseteo.verificarComunicacion();
    if (r == -1) {
        // A process still running: the general wait (5000 ticks, error 2 at its end) bounds the polling.
        const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
        if (espera)
            espera->comenzarEspera(5000, 1, 2, false, textoMensaje("Mensaje_Espera"));
        // processEvents keeps the window alive for up to 10 ms per turn, so the running process
        // can finish while this loop waits. The loop ends when the result changes or the wait is
        // no longer showing. Without a wait object it never starts, because nothing would bound
        // it, and the -1 falls through to the return below.
        while (r == -1 && espera && espera->mostrandoEspera()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            r = a.reseteo.verificarComunicacion();
        }
        // Still -1 here means the wait ended first or there was none. Nothing has been closed, so
        // the caller must stay on its screen.
        if (r == -1)
            return false;
        // The process finished within the time, so the wait is ended here, before its own limit is
        // reached.
        if (espera)
            espera->terminarEspera();
    }
    if (r == -2) {
        // The flag records that leaving technical information is still pending. The false return
        // stops callers from running pasoD now, since the connection is still in use.
        a.form.cerrarInfoTecnica = true;
        return false;
    }
    // Clears a pending request left by an earlier -2, so that it is not acted on after this direct
    // close. The connection is ended before its mutex is released.
    a.form.cerrarInfoTecnica = false;
    a.reseteo.terminarConexion();
    a.reseteo.liberarMutex();
    v.cerrarEspera();
    v.cerrarEsperaConexion();
    // Callers pass overview as true when they leave system data, model data or the symptoms; the
    // manual diagnosis and the engine list leave this flag as it is.
    if (overview)
        v.systemOverviewInProcess = false;
    return true;
}

// Step D, restricted to the tests given (1 identification, 2 overview, 3 scan, 4 and 5 selection or
// auxiliary functions).
void pasoD(TPasosAtras& a, bool todos, bool conIdentificacion)
{
    TAXKorvex_Truck& f = a.form;
    if (conIdentificacion && f.accesoPorVSS) {
        a.completo(IDENTIFICACIONAUTOMATICA, fIdentificacionAutomatica);
        a.continuar(a.habilitarContinuar(fIdentificacionAutomatica));
    } else if (todos && f.accesoPorSO) {
        a.reLaid(SYSTEMOVERVIEW, fSystemOverview);
    } else if (todos && a.v.flujo.systemScanFirm) {
        a.reLaid(SYSTEMSCAN, fSystemScan);
    } else if (!a.v.funcionesAccesoDirecto) {
        a.pasoA2();
    } else {
        a.pasoB();
    }
}

// Step E: the fault list, with its head line.
void pasoE(TPasosAtras& a, bool clicYContinuar)
{
    // With clicYContinuar the current fault is also clicked and Continue enabled. The
    // troubleshooting return passes false, so the list is not clicked again, and sets Continue
    // itself where it wants it.
    a.pasos.configurarBotonera(DIAGNOSIS);
    if (auto* t = a.como<IFrame_TipoAccionReseteo>(fTipoAccion))
        a.titulo(t->getSeleccionAccion());
    a.reseteo.redimensionarBotonera(DIAGNOSIS);
    a.pasos.cargarInformationArea(DIAGNOSIS);
    a.pasos.cambiarFrame(DIAGNOSIS, a.frame(fDiagnosis));
    a.enfocar(fDiagnosis, "ListGridErrores_Errores");
    if (clicYContinuar) {
        a.clic(fDiagnosis, "ListGridErrores_Errores");
        a.continuar(true);
    }
}

// Continue on the manual diagnosis: the number of its current fault row is not 0; without a current
// row there is no number, and Continue stays disabled.
bool continuarDiagnosisManual(TPasosAtras& a)
{
    auto* d = a.como<IFrame_DiagnosisManualAcciones>(fDiagnosisManual);
    // A missing frame and a missing row both give nullopt and so false. A row value of 0 gives
    // false as well, while a value of 3 gives true.
    const std::optional<int32_t> valor = d ? d->valorFilaActual() : std::nullopt;
    return valor && *valor != 0;
}

// Step F: the manual diagnosis; Continue from its current fault row (disabled without a row).
void pasoF(TPasosAtras& a, bool conContinuar)
{
    a.corto(DIAGNOSISMANUAL, fDiagnosisManual);
    a.enfocar(fDiagnosisManual, "ListGridErrores_Errores");
    if (conContinuar) {
        a.continuar(continuarDiagnosisManual(a));
    }
}

// Shared by pasoG and pasoH, which both leave the help screen that uses the additional-information
// button. The upper button panel goes to a width of 325 and keeps its height.
void ocultarInfoAdicional(TPasosAtras& a)
{
    a.v.setComponenteVisible(QStringLiteral("RoundButton_MenuInfoAdicional"), false);
    if (QWidget* p = a.v.componente(QStringLiteral("Panel_BotonesSuperior")))
        p->resize(325, p->height());
}

// Steps G and H: from the help back to the overview or the automatic identification.
void pasoG(TPasosAtras& a)
{
    ocultarInfoAdicional(a);
    a.completo(SYSTEMOVERVIEW, fSystemOverview);
    a.ayuda(true);
    a.continuar(true);
}

// Unlike pasoG, this step does not set Continue itself; it clicks the identification grid so that
// the current row is processed again as if the user had chosen it.
void pasoH(TPasosAtras& a)
{
    ocultarInfoAdicional(a);
    a.completo(IDENTIFICACIONAUTOMATICA, fIdentificacionAutomatica);
    a.clic(fIdentificacionAutomatica, "AdvListGrid_SA");
}

// Continue on the model information's return: a current row whose id is neither 5 nor 6.
bool continuarModelInfo(TPasosAtras& a)
{
    TFrameBase* f = a.frame(fModelInfo);
    auto* g = f ? f->findChild<TListGridSimple*>(QStringLiteral("ListGridSimple_ModelInfo")) : nullptr;
    if (!g)
        return false;
    // The grid hands out the object of its current row; a null object means there is nothing to
    // continue with.
    const TObjetoGridSimplePtr fila = g->getObjeto(g->ItemIndex());
    if (!fila)
        return false;
    // The option the row carries; a row without one stands for itself.
    const auto o = std::dynamic_pointer_cast<TOpcion>(fila->getObjeto());
    // The option's id takes precedence over the row's own. A row with id 5 that carries an option
    // with id 12 is judged by 12 and allows Continue; the same row without an option is judged by
    // 5 and does not.
    const int32_t id = o ? o->getId() : fila->getId();
    return id != 5 && id != 6;
}

// The frame of the screen the help was opened over (its field, fNinguno for none).
TCampoFrame campoBajoAyuda(TFrameActual o)
{
    // Both connection screens share the sockets frame. INFOERROROVERVIEW is not listed and yields
    // fNinguno, so atrasAyuda handles it in a branch of its own; a new screen that can open the
    // help needs an entry here or a branch there.
    switch (o) {
    case DIAGNOSIS: return fDiagnosis;
    case CONSULTARVALORES: return fConsultarValores;
    case MEDIRVALORES: return fMedirValores;
    case INTERACCION: return fInteraccion;
    case MENUSELECCION: return fMenuSeleccion;
    case MEDIDASDINAMICAS: return fMedidasDinamicas;
    case INFOERROR: return fInfError;
    case MENUVARIANTES: return fMenuVariantes;
    case SIMBOLOGIA: return fSimbologia;
    case MENUVARIANTESEDICION: return fMenuVariantesEdicion;
    case GRUPOMODELO: return fMenuSeleccionOBD;
    case GRAFICA: return fGrafica;
    case ACCION: return fAccion;
    case TIPOACCION: return fTipoAccion;
    case CONEXIONES:
    case CONEXIONESSYSTEMOVERVIEW: return fSockets;
    case BASICLIVEDATA: return fBasicLiveData;
    default: return fNinguno;
    }
}

// Rebuilds the screen under the help in a fixed order: bar and information area, adjustments that
// depend on the screen, the frame change, then what has to be applied on top of the restored
// frame.
void atrasAyuda(TPasosAtras& a)
{
    TVentanaPrincipal& v = a.v;
    // The hidden screen is copied first because frame_Ocultado can be changed further down; all
    // later tests must still see the screen the help was opened over.
    const TFrameActual o = v.frame_Ocultado;
    if (TFrameBase* f = a.frame(fAyuda))
        f->liberarFrame();
    a.pasos.configurarBotonera(o);
    a.reseteo.redimensionarBotonera(o);
    a.pasos.cargarInformationArea(o);
    const TCampoFrame c = campoBajoAyuda(o);
    if (o == CONSULTARVALORES) {
        auto* m = v.frameComo<IFrame_MedidasDinamicasVentana>(fMedidasDinamicas);
        auto* cv = a.como<IFrame_ConsultarValoresAtras>(fConsultarValores);
        // The values screen has variants with their own bar and tab order, which replace the
        // general bar set above. Automatic mode is tested first and wins over system display. It
        // shows the page label, the shape and the page edit, while system display shows only the
        // label.
        if (m && m->modoAutomatico()) {
            a.pasos.configurarBotonera(CONSULTARVALORESAUTOMATICO);
            a.pasos.configurarOrdenTabulacion(CONSULTARVALORESAUTOMATICO);
            for (const char* n : {"Label_NumPaginas", "Shape7", "Edit_PagActual"})
                v.setComponenteVisible(QLatin1String(n), true);
        } else if (cv && cv->modoSystemDisplay()) {
            a.pasos.configurarBotonera(CONSULTARVALORESSYSTEMDISPLAY);
            a.pasos.configurarOrdenTabulacion(CONSULTARVALORESSYSTEMDISPLAY);
            v.setComponenteVisible(QStringLiteral("Label_NumPaginas"), true);
        }
    } else if (o == TIPOACCION) {
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        // Only for a system that does not use the old connection, and only while the engine is
        // still connecting: the flag asks for the connection display again, which the help had
        // covered.
        if (sel.SistemaSel && !sel.SistemaSel->getConexionVieja() && TFDiagDATA_COM::instancia() &&
            TFDiagDATA_COM::getEstaConectandoSistema())
            v.mostrarConexion = true;
    } else if (o == CONEXIONES) {
        if (auto* s = a.como<IFrame_SocketsAtras>(fSockets))
            s->cargarBotonesConexion();
    } else if (o == CONEXIONESSYSTEMOVERVIEW) {
        // This screen takes its title from the caption of the overview button; if the component is
        // missing or is not an image button, the title stays as it is.
        if (auto* b = qobject_cast<TImageButton*>(v.componente(QStringLiteral("RoundButton_SystemOverview"))))
            a.titulo(b->Caption());
    }
    if (c != fNinguno) {
        // The real screen value goes in, not its variant: automatic values still change to
        // CONSULTARVALORES with the values frame, and only their bar differs.
        a.pasos.cambiarFrame(o, a.frame(c));
    } else if (o == INFOERROROVERVIEW) {
        a.pasos.configurarBotonera(INFOERROROVERVIEW);
        a.pasos.cargarInformationArea(INFOERROROVERVIEW);
        a.pasos.cambiarFrame(INFOERROROVERVIEW, a.frame(fInfError));
    }
    if (o == CONSULTARVALORES) {
        // This runs after the frame change. The button bar is laid out again only when Store has
        // just been made visible, because the earlier layout was computed without that button.
        if (!v.componenteVisible(QStringLiteral("RoundButton_Store"))) {
            auto* cv = a.como<IFrame_ConsultarValoresAcciones>(fConsultarValores);
            if (cv && cv->mostrarStore()) {
                v.setComponenteVisible(QStringLiteral("RoundButton_Store"), true);
                a.reseteo.redimensionarBotonera(CONSULTARVALORES);
            }
        }
        const comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica();
        const TAccionPtr accion = com ? com->getAccion() : nullptr;
        // Under action 1308 the hidden screen is recorded as the dynamic measurements, although
        // the screen restored here is the values one. The local copy o is not affected.
        if (accion && accion->getId() == 1308)
            v.frame_Ocultado = MEDIDASDINAMICAS;
    } else if (o == TIPOACCION) {
        // The message panel has to be brought to the front again, since the frame change may have
        // put the restored frame over it.
        if (QWidget* p = v.componente(QStringLiteral("Panel_Mensaje")))
            p->raise();
    } else if (o == BASICLIVEDATA) {
        if (auto* b = a.como<IFrame_BasicLiveDataAtras>(fBasicLiveData))
            b->visualizarBasicLiveData();
    }
    // Back is only ever switched off here; when anteriorBack is set, its state is left as the
    // steps above made it.
    if (!v.anteriorBack)
        a.atras(false);
    // The session engine's attention panel stays modal over the restored screen.
    if (v.componenteVisible(QStringLiteral("Panel_MsjAtencionDataCom"))) {
        if (QWidget* p = v.componente(QStringLiteral("Panel_MsjAtencionDataCom")))
            p->raise();
        // Raising the panel alone would not block the screen beneath, so the buttons and the work
        // area are disabled too.
        v.setComponenteHabilitado(QStringLiteral("Panel_Buttons"), false);
        v.setComponenteHabilitado(QStringLiteral("Panel_Work"), false);
    }
}

// Chooses the screen that the fault help was opened from. Manual diagnosis is tested first, then
// ayudaOverview with 1 for the overview and 2 for the identification; any other value means the
// fault list.
void atrasAyudaError(TPasosAtras& a)
{
    TVentanaPrincipal& v = a.v;
    if (v.frame_Ocultado == DIAGNOSISMANUAL || v.diagManual) {
        // Either condition leads here, so the flag is set to agree with the screen about to be
        // shown; later returns, such as those from troubleshooting and the symptom steps, test
        // diagManual.
        v.diagManual = true;
        if (TFrameBase* f = a.frame(fAyudaError))
            f->liberarFrame();
        a.completoReLaid(DIAGNOSISMANUAL, fDiagnosisManual);
        a.enfocar(fDiagnosisManual, "ListGridErrores_Errores");
        if (auto* d = a.como<IFrame_DiagnosisManualAcciones>(fDiagnosisManual))
            d->rellenarCombo();
        a.continuar(true);
    } else if (v.ayudaOverview == 1) {
        pasoG(a);
    } else if (v.ayudaOverview == 2) {
        pasoH(a);
    } else {
        if (TFrameBase* f = a.frame(fAyudaError))
            f->liberarFrame();
        pasoE(a, true);
    }
}

// The fault's context after a troubleshooting document: manual diagnosis, overview, identification or
// the fault list.
void atrasTroubleShooting(TPasosAtras& a)
{
    TVentanaPrincipal& v = a.v;
    const TFrameActual o = v.frame_Ocultado;
    // Troubleshooting documents are shown in the technical-note frame, so that is the frame to
    // free when leaving one.
    if (TFrameBase* f = a.frame(fNotaTecnica))
        f->liberarFrame();
    // The screen hidden under the document decides first. Where that screen can belong to several
    // contexts, diagManual is tested before ayudaOverview, and the fault list is the fallback. For
    // example, AYUDAERROR with diagManual false and ayudaOverview 2 goes to the identification.
    switch (o) {
    case DIAGNOSIS: pasoE(a, false); a.continuar(true); break;
    case AYUDAERROR:
        if (v.diagManual)
            pasoF(a, true);
        else if (v.ayudaOverview == 1)
            pasoG(a);
        else if (v.ayudaOverview == 2)
            pasoH(a);
        else {
            pasoE(a, false);
            a.continuar(true);
        }
        break;
    case DIAGNOSISMANUAL:
        v.diagManual = true;
        pasoF(a, true);
        break;
    // Overview and identification are laid out again with reLaid here rather than through pasoG
    // and pasoH, so the additional-information button and the upper panel's width are not touched.
    case INFOCOMPONENTECOMUNICADO:
        if (v.diagManual)
            pasoF(a, true);
        else if (v.ayudaOverview == 1)
            a.reLaid(SYSTEMOVERVIEW, fSystemOverview);
        else if (v.ayudaOverview == 2) {
            a.reLaid(IDENTIFICACIONAUTOMATICA, fIdentificacionAutomatica);
            a.clic(fIdentificacionAutomatica, "AdvListGrid_SA");
        } else {
            pasoE(a, false);
            a.continuar(true);
        }
        break;
    case PASOSSINTOMATOLOGIA: a.corto(PASOSSINTOMATOLOGIA, fPasosSintomatologia); break;
    case SYSTEMOVERVIEW: a.reLaid(SYSTEMOVERVIEW, fSystemOverview); break;
    default:
        // For other origins the manual diagnosis is restored without setting Continue, and the
        // fault list likewise; the caller's branches above are the ones that decide it.
        if (v.diagManual) {
            v.diagManual = true;
            pasoF(a, false);
        } else if (v.ayudaOverview == 1) {
            v.setComponenteVisible(QStringLiteral("RoundButton_MenuInfoAdicional"), false);
            a.reLaid(SYSTEMOVERVIEW, fSystemOverview);
        } else if (v.ayudaOverview == 2) {
            v.setComponenteVisible(QStringLiteral("RoundButton_MenuInfoAdicional"), false);
            a.reLaid(IDENTIFICACIONAUTOMATICA, fIdentificacionAutomatica);
            a.clic(fIdentificacionAutomatica, "AdvListGrid_SA");
        } else {
            pasoE(a, false);
        }
        break;
    }
}

// Info, bar and change to a screen (the returns of the picture views and the symptom steps).
void infoBarCambio(TPasosAtras& a, TFrameActual p, TCampoFrame c, bool tab = false)
{
    // The frame change comes last, once the information area, the optional tab order and the bar
    // already belong to the target screen p.
    a.pasos.cargarInformationArea(p);
    if (tab)
        a.pasos.configurarOrdenTabulacion(p);
    a.pasos.configurarBotonera(p);
    a.pasos.cambiarFrame(p, a.frame(c));
}

// Back first walks through the steps already visited and leaves the screen only when that stack is
// empty. With two entries stacked, the first two presses stay inside and the third goes to the
// origin.
void atrasPasosSintomatologia(TPasosAtras& a)
{
    TVentanaPrincipal& v = a.v;
    auto* p = a.como<IFrame_PasosSintomatologiaAtras>(fPasosSintomatologia);
    if (p && p->tamanoPilaVolver() > 0) {
        p->volver_pilaVolver();
        return;
    }
    // The kind of steps tells the origin: 1 the symptoms, 2 a fault, 3 the engine's technical data
    // and 4 the system's. A missing frame counts as 0 and changes nothing.
    switch (p ? p->tipoPasos() : 0) {
    case 1: infoBarCambio(a, SINTOMATOLOGIA, fSintomatologia, true); break;
    case 2:
        if (v.diagManual) {
            infoBarCambio(a, DIAGNOSISMANUAL, fDiagnosisManual, true);
            a.enfocar(fDiagnosisManual, "ListGridErrores_Errores");
            a.continuar(continuarDiagnosisManual(a));
        } else if (v.ayudaOverview == 1) {
            pasoG(a);
        } else if (v.ayudaOverview == 2) {
            pasoH(a);
        } else {
            pasoE(a, true);
        }
        break;
    case 3: infoBarCambio(a, DATOSTECNICOSMOTORIZACION, fTechnicalData, true); break;
    case 4: infoBarCambio(a, DATOSTECNICOSSISTEMA, fTechnicalData, true); break;
    default: break;
    }
}

// Separates a document that belongs to a running diagnostic step from one opened by browsing. The
// first is left by cancelling the step in the engine; the second returns to services, model
// information, symptom steps or system data, tested in that order.
void atrasNotaTecnica(TPasosAtras& a)
{
    TVentanaPrincipal& v = a.v;
    TEstadoInformacionTecnica& e = TMenusInformacionTecnica::de(v).estado;
    auto* n = a.como<IFrame_NotaTecnicaAtras>(fNotaTecnica);
    if (n && n->esDocumentoPaso()) {
        // A step document opened from the services keeps its frame; other step documents are freed
        // before the step is cancelled.
        if (!e.notaTecnicaServicio)
            if (TFrameBase* f = a.frame(fNotaTecnica))
                f->liberarFrame();
        // The session engine's callbacks restore the step's screen.
        if (TFDiagDATA_COM::instancia()) {
            // The extra test comes from the connection form; without a form the cancel is still
            // sent, with a null argument.
            const IFormularioConexionPtr c = formularioConexion();
            TFDiagDATA_COM::instancia()->cancelarPaso(c ? c->iExtraTest() : nullptr);
        }
        return;
    }
    if (TFrameBase* f = a.frame(fNotaTecnica))
        f->liberarFrame();
    if (e.notaTecnicaServicio) {
        a.corto(SERVICIOS, fService);
        a.continuar(true);
        a.enfocar(fService, "ListGridSimpleServices_Service");
    } else if (a.form.comunicadoModelo) {
        a.pasos.configurarBotonera(DATOSMODELO);
        a.continuar(continuarModelInfo(a));
        a.pasos.cargarInformationArea(DATOSMODELO);
        a.pasos.cambiarFrame(DATOSMODELO, a.frame(fModelInfo));
        auto* m = a.como<IFrame_ModelInfoAcciones>(fModelInfo);
        // The Info button is shown only for visualization type 1, and the bar is laid out again
        // afterwards so that it makes room for it.
        if (m && m->tipoVisualizacion() == 1) {
            v.setComponenteVisible(QStringLiteral("RoundButton_Info"), true);
            a.reseteo.redimensionarBotonera(DATOSMODELO);
        }
        a.enfocar(fModelInfo, "ListGridSimple_ModelInfo");
    } else if (e.comunicadoTrouble) {
        // The flag is used up by this return. Left set, it would send the next technical note
        // opened from the system data back to the symptom steps.
        e.comunicadoTrouble = false;
        if (TFrameBase* f = a.frame(fInfTroubleShooting))
            f->liberarFrame();
        infoBarCambio(a, PASOSSINTOMATOLOGIA, fPasosSintomatologia);
    } else {
        a.pasos.configurarBotonera(DATOSSISTEMA);
        a.pasos.configurarOrdenTabulacion(DATOSSISTEMA);
        a.continuar(true);
        a.pasos.cargarInformationArea(DATOSSISTEMA);
        a.pasos.cambiarFrame(DATOSSISTEMA, a.frame(fSystemData));
        a.enfocar(fSystemData, "ListGridSimple_SystemData");
    }
}

// Closes a component document and shows the note or troubleshooting document beneath it. That
// document's frame is not freed, so it comes back as it was left. From any other hidden screen
// nothing happens.
void atrasComponenteComunicado(TPasosAtras& a)
{
    TVentanaPrincipal& v = a.v;
    const TFrameActual o = v.frame_Ocultado;
    if (o != NOTATECNICA && o != TROUBLESHOOTING)
        return;
    v.mostrarMensajeEspera(1, textoMensaje("Mensaje_Espera"));
    // Lets the wait message be painted before the frame work below occupies the thread.
    QCoreApplication::processEvents();
    if (TFrameBase* f = a.frame(fInfComponente))
        f->liberarFrame();
    auto* n = a.como<IFrame_NotaTecnicaAtras>(fNotaTecnica);
    if (o == NOTATECNICA) {
        // The page and zoom buttons are shared with the component document, so the note sets their
        // state again before its bar is configured.
        if (auto* z = a.como<IFrame_PaginasZoom>(fNotaTecnica))
            z->configEstadoBotonesPagina();
        v.esNotaTecnicaPlaca = false;
        a.pasos.configurarBotonera(NOTATECNICA);
        a.pasos.cambiarFrame(NOTATECNICA, a.frame(fNotaTecnica));
        a.titulo(n ? n->nombreNotaTecnica() : QString());
    } else {
        v.esNotaTecnicaPlaca = false;
        a.pasos.configurarBotonera(TROUBLESHOOTING);
        // troubleshootingErrores tells a document opened from a fault from one opened from a
        // symptom. Only the fault case loads the help's information area, and the title text
        // follows the same flag.
        if (v.troubleshootingErrores)
            a.pasos.cargarInformationArea(AYUDAERROR);
        a.pasos.cambiarFrame(TROUBLESHOOTING, a.frame(fNotaTecnica));
        a.titulo(textoMensaje(v.troubleshootingErrores ? "mensaje_Troubleshooting" : "Mensaje_TroubleshootingSintoma"));
    }
    v.cerrarEspera();
    v.cerrarEsperaConexion();
}

// Returns from the wiring diagram to whichever screen set a flag in the shared
// technical-information state. Each flag is cleared once used, so a later diagram opened from the
// system data does not inherit an old origin.
void atrasEsquema(TPasosAtras& a)
{
    TEstadoInformacionTecnica& e = TMenusInformacionTecnica::de(a.v).estado;
    if (TFrameBase* f = a.frame(fEsquemaElectrico))
        f->liberarFrame();
    if (e.esquemaSintomatologia) {
        a.corto(PASOSSINTOMATOLOGIA, fPasosSintomatologia);
        e.esquemaSintomatologia = false;
    } else if (e.esquemaComponente) {
        infoBarCambio(a, INFOCOMPONENTEERROR, fTechnicalData);
        auto* ae = a.como<IFrame_AyudaErrorAtras>(fAyudaError);
        // The component view is filled again from the list and the selection still held by the
        // fault-help frame, after the frame change. Without that frame both arguments are null.
        TFlujoPantallas::de(a.v).cargarInfoComponente(ae ? ae->listaComponentes() : nullptr,
                                                      ae ? ae->componenteSel() : nullptr);
        e.esquemaComponente = false;
    } else {
        a.completo(DATOSSISTEMA, fSystemData);
        a.continuar(true);
        a.enfocar(fSystemData, "ListGridSimple_SystemData");
    }
}

// The return to the diagram (component and legend): Continue as it was before.
void vueltaEsquema(TPasosAtras& a)
{
    auto* e = a.como<IFrame_EsquemaElectricoAcciones>(fEsquemaElectrico);
    // The diagram frame holds the former state of the button; if the frame is missing, Continue is
    // disabled.
    a.continuar(e && e->estadoBotonContinuar());
}

} // namespace

// Looks up a message by key in the settings; before a settings instance exists it returns an empty
// string instead of failing.
QString textoMensaje(const char* clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(QLatin1String(clave)) : QString();
}

// Dispatches Back by the current screen. True means the screen belongs to this group, even when
// nothing changed, for instance because pasoC refused to leave; false means it is none of these
// and the caller has to handle it.
bool anteriorFrameInformacion(TPasosAtras& a)
{
    TVentanaPrincipal& v = a.v;
    TAXKorvex_Truck& f = a.form;
    // A counter above 0 means that technical information lies over a running diagnosis; the data
    // and engine screens then skip pasoC, which would end that diagnosis's connection.
    const bool sobreDiagnosis = f.mostrarInfoTecnicaMientrasDiagnosis > 0;
    switch (v.frame_Actual) {
    // --- Help and fault screens.
    case AYUDAACCION:
    case AYUDAAGRUPACION: atrasAyuda(a); break;
    case AYUDAERROR: atrasAyudaError(a); break;
    case INFOCOMPONENTEERROR: {
        if (TFrameBase* fr = a.frame(fInfComponente))
            fr->liberarFrame();
        a.pasos.configurarBotonera(AYUDAERROR);
        a.pasos.cargarInformationArea(AYUDAERROR);
        // The fault-help frame was kept alive under the component, so it is shown again and only
        // its title, the fault code, has to be restored.
        a.pasos.cambiarFrame(AYUDAERROR, a.frame(fAyudaError));
        auto* ae = a.como<IFrame_AyudaErrorAtras>(fAyudaError);
        a.titulo(ae ? ae->codigoError() : QString());
        break;
    }
    case INFOERROR:
        if (TFrameBase* fr = a.frame(fInfComponente))
            fr->liberarFrame();
        a.pasos.configurarBotonera(DIAGNOSIS);
        a.pasos.cambiarFrame(DIAGNOSIS, a.frame(fDiagnosis));
        a.enfocar(fDiagnosis, "ListGridErrores_Errores");
        break;
    case TROUBLESHOOTING: atrasTroubleShooting(a); break;
    case DIAGNOSISMANUAL:
        if (TFrameBase* fr = a.frame(fDiagnosisManual))
            fr->liberarFrame();
        // pasoD runs only after a successful close. On false the user is not moved on, as the
        // communication may still be in use.
        if (pasoC(a, false))
            pasoD(a, false, true);
        break;

    // --- Technical-information screens opened from the selection or over a diagnosis.
    case DATOSSISTEMA:
        if (sobreDiagnosis)
            TMenusInformacionTecnica::de(v).MenuItem_DiagnosisClick(nullptr);
        else if (pasoC(a, true))
            pasoD(a, true, true);
        break;
    case DATOSMODELO:
        if (sobreDiagnosis)
            TMenusInformacionTecnica::de(v).MenuItem_DiagnosisClick(nullptr);
        else if (pasoC(a, true))
            pasoD(a, false, false);
        break;
    case MOTORIZACIONESDISPONIBLES:
        if (sobreDiagnosis) {
            TMenusInformacionTecnica::de(v).MenuItem_DiagnosisClick(nullptr);
        } else if (pasoC(a, false)) {
            // This screen goes straight to the system selection instead of through pasoD, so how
            // the vehicle was accessed plays no part.
            a.pasos.cargarInformationArea(SELECCION);
            a.pasos.configurarBotonera(SELECCION);
            a.pasos.cambiarFrame(SELECCION, a.frame(fSeleccionSistema));
        }
        break;
    case SINTOMATOLOGIA:
        if (pasoC(a, true))
            pasoD(a, true, true);
        break;

    // --- Inside the technical information.
    case ESQUEMAELECTRICO: atrasEsquema(a); break;
    case INFOCOMPONENTE:
        if (TFrameBase* fr = a.frame(fInfComponente))
            fr->liberarFrame();
        if (auto* z = a.como<IFrame_PaginasZoom>(fEsquemaElectrico))
            z->configEstadoBotonesPagina();
        a.pasos.configurarBotonera(ESQUEMAELECTRICO);
        a.pasos.configurarOrdenTabulacion(ESQUEMAELECTRICO);
        a.pasos.cambiarFrame(ESQUEMAELECTRICO, a.frame(fEsquemaElectrico));
        vueltaEsquema(a);
        break;
    case SIMBOLOGIA:
        v.mostrarMensajeEspera(1, textoMensaje("Mensaje_Espera"));
        QCoreApplication::processEvents();
        infoBarCambio(a, ESQUEMAELECTRICO, fEsquemaElectrico, true);
        vueltaEsquema(a);
        v.cerrarEspera();
        v.cerrarEsperaConexion();
        // The legend is released only after the diagram has replaced it on screen, unlike most
        // branches here, which free their frame first.
        a.liberar(fSimbologia);
        break;
    case DATOSTECNICOSSISTEMA:
        if (TFrameBase* fr = a.frame(fTechnicalData))
            fr->liberarFrame();
        a.pasos.configurarBotonera(DATOSSISTEMA);
        // The grid's click handler is called directly to process its current row again before the
        // frame is shown. It runs after the bar is configured, so what it does to the buttons is
        // not overwritten by that step.
        if (auto* s = a.como<IFrame_SystemDataAcciones>(fSystemData))
            s->ListGridSimple_SystemDataClick();
        a.pasos.cargarInformationArea(DATOSSISTEMA);
        a.pasos.cambiarFrame(DATOSSISTEMA, a.frame(fSystemData));
        a.enfocar(fSystemData, "ListGridSimple_SystemData");
        break;
    case DATOSTECNICOSMOTORIZACION:
        if (TFrameBase* fr = a.frame(fTechnicalData))
            fr->liberarFrame();
        a.pasos.configurarBotonera(DATOSMODELO);
        if (auto* m = a.como<IFrame_ModelInfoAcciones>(fModelInfo))
            m->ListGridSimple_ModelInfoClick();
        a.pasos.cargarInformationArea(DATOSMODELO);
        a.pasos.cambiarFrame(DATOSMODELO, a.frame(fModelInfo));
        a.enfocar(fModelInfo, "ListGridSimple_ModelInfo");
        break;
    case INFODATOTECNICOSISTEMA:
    case INFODATOTECNICOMOTORIZACION:
    case INFOIMAGENCOMPONENTE:
    case INFOIMAGENCOMPONENTEERROR:
    case INFOTROUBLESHOOTING: {
        // These picture views share one frame, so a single release serves them all, and only the
        // target screen differs.
        if (TFrameBase* fr = a.frame(fInfTroubleShooting))
            fr->liberarFrame();
        const TFrameActual p = v.frame_Actual;
        // Each view returns to the screen it was opened from, one level up: INFOIMAGENCOMPONENTE
        // gives INFOCOMPONENTE, for example. What matches none of the tests can only be
        // INFOTROUBLESHOOTING, because the case labels admit nothing else.
        const TFrameActual t = p == INFODATOTECNICOSISTEMA        ? DATOSTECNICOSSISTEMA
                               : p == INFODATOTECNICOMOTORIZACION ? DATOSTECNICOSMOTORIZACION
                               : p == INFOIMAGENCOMPONENTE        ? INFOCOMPONENTE
                               : p == INFOIMAGENCOMPONENTEERROR   ? INFOCOMPONENTEERROR
                                                                  : PASOSSINTOMATOLOGIA;
        // The symptom steps have a frame of their own; the other targets, including both component
        // screens, are shown in the technical-data frame.
        infoBarCambio(a, t, t == PASOSSINTOMATOLOGIA ? fPasosSintomatologia : fTechnicalData);
        break;
    }
    case SERVICIOS: {
        if (TFrameBase* fr = a.frame(fService))
            fr->liberarFrame();
        a.pasos.configurarBotonera(DATOSMODELO);
        // Continue depends on the current model row, so it is worked out again rather than simply
        // enabled.
        a.continuar(continuarModelInfo(a));
        a.pasos.cargarInformationArea(DATOSMODELO);
        a.pasos.cambiarFrame(DATOSMODELO, a.frame(fModelInfo));
        auto* m = a.como<IFrame_ModelInfoAcciones>(fModelInfo);
        // A note id above 0 shows the Info button; an id of 0 or a missing frame hides it. The bar
        // is laid out afterwards because its content may have changed either way.
        v.setComponenteVisible(QStringLiteral("RoundButton_Info"), m && m->idNotaTecnica() > 0);
        a.reseteo.redimensionarBotonera(DATOSMODELO);
        a.enfocar(fModelInfo, "ListGridSimple_ModelInfo");
        break;
    }
    case NOTATECNICA: atrasNotaTecnica(a); break;
    case INFOCOMPONENTECOMUNICADO: atrasComponenteComunicado(a); break;
    case PASOSSINTOMATOLOGIA: atrasPasosSintomatologia(a); break;
    default: return false;
    }
    return true;
}

} // namespace korvex
