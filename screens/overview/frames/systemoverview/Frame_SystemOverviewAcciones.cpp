// What the mechanic does with a row of the overview grid: the row's system becomes the selection (with
// the technical information it has), a fault row tells what help, symptom steps, troubleshooting and
// details it offers, and the window's fault menu opens them through this screen; show all opens or
// closes every system row.
#include "screens/overview/frames/systemoverview/Frame_SystemOverview.h"
#include "screens/overview/frames/ApoyoOverview.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/MessagePump.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"
#include "techinfo/services/ExistenciaInformacionTecnica.h"
#include "techinfo/services/InformacionTecnicaErrores.h"

namespace korvex {

using Unit_ImageButton::TImageButton;
using FilaGridPtr = overview::TObjetoGridSimplePtr;

namespace {

// Font colours of the show-all button: white while it offers to hide the faults, the other one
// while it offers to show them.
constexpr TColor kBlancoSO = 0xFFFFFF;
constexpr TColor kAzulBotonSO = 0x7D4F20;

// The window's button of that name, pressed so that whatever its click does runs.
void pulsar(TVentanaPrincipal& v, const char* nombre)
{
    // findChild searches the whole child tree by object name; when no TImageButton has that name
    // the press does nothing.
    if (auto* b = v.findChild<TImageButton*>(QLatin1String(nombre)))
        b->Click();
}

} // namespace

// --- The show-all button's two states.

void TFrame_SystemOverview::botonShowAllMostrar()
{
    // The caption is more than a label: showAllContraido compares it with this same message to
    // know which way the next click goes, so both places must use the same key.
    botonShowAll_->setCaption(apoyoOverview::mensaje("Mensaje_MostrarTodosErrores"));
    botones::TFont f = botonShowAll_->Font();
    f.Color = kAzulBotonSO;
    botonShowAll_->setFont(f);
    botones::TFont d = botonShowAll_->DownFont();
    d.Color = kAzulBotonSO;
    botonShowAll_->setDownFont(d);
    botonShowAll_->setBackground(&fondoMostrar_);
}

// Counterpart of botonShowAllMostrar. The two messages must differ in text, otherwise
// showAllContraido would answer true in both states and the button could only expand.
void TFrame_SystemOverview::botonShowAllOcultar()
{
    botonShowAll_->setCaption(apoyoOverview::mensaje("Mensaje_OcultarTodosErrores"));
    botones::TFont f = botonShowAll_->Font();
    f.Color = kBlancoSO;
    botonShowAll_->setFont(f);
    botones::TFont d = botonShowAll_->DownFont();
    d.Color = kBlancoSO;
    botonShowAll_->setDownFont(d);
    botonShowAll_->setBackground(&fondoOcultar_);
}

// True while the button offers to show all. The message is fetched again at each call, so a
// caption set from a different text counts as the other state.
bool TFrame_SystemOverview::showAllContraido() const
{
    // The state is read back from the caption.
    return botonShowAll_->Caption() == apoyoOverview::mensaje("Mensaje_MostrarTodosErrores");
}

void TFrame_SystemOverview::RoundButton_ShowAllClick()
{
    // A run keeps window messages flowing while its wait panel is up, so a click can arrive in the
    // middle of it; it is dropped so the rows are not opened or closed during the run.
    if (forms::visiblePropio(panelEspera_))
        return;
    TVentanaPrincipal* v = ventana();
    if (v)
        v->mostrarMensajeEspera(1, apoyoOverview::mensaje("Mensaje_Espera"));
    // Lets the wait message paint before the grid work holds the thread. Other handlers may run
    // here, which is why the button's state is read only afterwards.
    MessagePump::procesarMensajes();
    if (showAllContraido()) {
        grid_->expandirTodo();
        botonShowAllOcultar();
    } else {
        grid_->contraerTodo();
        botonShowAllMostrar();
    }
    if (v)
        v->paneles().cerrarFormularioEspera();
    // Opening or closing rows can leave the current index on another row or on none, so the
    // selection, idError and the buttons are worked out again.
    ListGridSimple_SystemOverviewClick();
}

// Only brings the show-all button into line with the grid after a click on a system row; it opens
// or closes nothing itself.
void TFrame_SystemOverview::ListGridSimple_SystemOverviewMouseUp(Qt::MouseButton, int32_t x, int32_t y)
{
    const FilaGridPtr fila = grid_->getObjeto(grid_->ItemIndex());
    if (!fila || fila->getId() != kFilaSistema)
        return;
    int32_t col = -1, row = -1;
    // Only the column is used from the mouse position; the row tested above is the grid's current
    // one.
    grid_->MouseToCell(x, y, col, row);
    if (col != 1)
        return;
    // The caption changes to hide only once the grid reports itself expanded, but returns to show
    // as soon as it reports some or all rows closed. If caption and grid already agree, neither
    // branch runs.
    if (showAllContraido() && grid_->estaExpandido())
        botonShowAllOcultar();
    else if (!showAllContraido() && (grid_->estaContraidoAlguno() || grid_->estaContraidoTodo()))
        botonShowAllMostrar();
}

// A double click stands for Continue, and only while that button is both enabled and visible, so
// it cannot get past a state in which the button is barred.
void TFrame_SystemOverview::ListGridSimple_SystemOverviewDblClick()
{
    TVentanaPrincipal* v = ventana();
    if (v && v->componenteHabilitado(QStringLiteral("RoundButton_Continue")) &&
        v->componenteVisible(QStringLiteral("RoundButton_Continue")))
        pulsar(*v, "RoundButton_Continue");
}

// --- Selection.

TDenominacionComercialPtr TFrame_SystemOverview::denComercialEncima(int32_t indice) const
{
    // Walks up from the row itself to the nearest one holding a trade name, passing empty rows and
    // other objects. With a system at row 5, its fault at 6 and a code at 7, asking for 7 gives
    // the trade name of row 5. A negative index gives null.
    for (int32_t i = indice; i >= 0; --i)
        if (const FilaGridPtr f = grid_->getObjeto(i))
            if (auto d = std::dynamic_pointer_cast<TDenominacionComercial>(f->getObjeto()))
                return d;
    return nullptr;
}

void TFrame_SystemOverview::seleccionarDenComercial(const TDenominacionComercialPtr& den)
{
    if (den)
        apoyoOverview::seleccionarDenComercial(this, *den, nullptr);
}

void TFrame_SystemOverview::actualizarInformacionTecnicaSistema()
{
    apoyoOverview::actualizarInformacionTecnicaSistema(this);
}

void TFrame_SystemOverview::ListGridSimple_SystemOverviewClick()
{
    // idError is a grid row index, not a fault's id; errorActual reads the row through it, so it
    // is set before any early return.
    idError = grid_->ItemIndex();
    // Both buttons start disabled on each click, so nothing offered for the previous row remains;
    // estadoError enables troubleshooting again if the new row earns it.
    habilitar("RoundButton_SystemData", false);
    habilitar("RoundButton_TroubleShooting", false);
    const FilaGridPtr fila = grid_->getObjeto(idError);
    if (!fila) {
        habilitar("RoundButton_Continue", false);
        return;
    }
    const auto den = std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto());
    if (fila->getId() == kFilaSistema && den) {
        seleccionarDenComercial(den);
    } else if (fila->getId() == kFilaError && !fila->objetosHijos.empty()) {
        // A multiple-code fault: its system row's trade name.
        if (const overview::TObjetoGridSimple* padre = fila->getParent())
            seleccionarDenComercial(std::dynamic_pointer_cast<TDenominacionComercial>(padre->getObjeto()));
    } else {
        habilitar("RoundButton_Continue", false);
    }
    // Only rows without children carry a single fault to act on. A plain fault row has already
    // passed through the last branch above, and gets its system selected here.
    if ((fila->getId() == kFilaError || fila->getId() == kFilaCodigo) && fila->objetosHijos.empty()) {
        // The selection must come before estadoError, which takes the system and model from it.
        if (const TDenominacionComercialPtr d = denComercialEncima(idError))
            seleccionarDenComercial(d);
        if (std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(fila->getObjeto()) ||
            std::dynamic_pointer_cast<TErrorDiagnosis>(fila->getObjeto()))
            estadoError(fila);
    }
}

// Works out what the fault row offers and keeps it in the flags that the IFrame_OrigenAyudaError
// getters return. Either service may be null; its lookups are then skipped and the fault's stored
// values are used.
void TFrame_SystemOverview::estadoError(const FilaGridPtr& fila)
{
    tipoAyudaError_ = 0;
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const int32_t sistema = sel.SistemaSel ? sel.SistemaSel->getId() : 0;
    const int32_t modelo = sel.DenComercialSel ? sel.DenComercialSel->getModelo() : -1;
    const IExistenciaInformacionTecnicaPtr x = existenciaInformacionTecnica();
    // The fault's symptom (looked up once), whose steps the troubleshooting tab opens.
    const IInformacionTecnicaErroresPtr t = informacionTecnicaErrores();
    int32_t idSintoma = 0;
    bool trouble = false;
    bool ambos = false;
    TListaPtr info;
    if (const auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(fila->getObjeto())) {
        // A fault that names its own ascending system is looked up under that one; 0 means it has
        // none and the selected system serves.
        const int32_t s = e->getSistemaAscendenteError() != 0 ? e->getSistemaAscendenteError() : sistema;
        if (x) {
            // The lookup results are stored in the fault before its troubleshooting getters are
            // read below.
            e->setTipoTroubleShootingError(x->existeTroubleShooting(s, e->getNTipoDeComponente(), e->getCodigoNoVisibleError(), modelo));
            if (!e->getCodFMI().isEmpty())
                e->setTipoTroubleShootingFmi(x->existeTroubleShooting(s, 6, e->getCodigoNoVisibleFMI(), modelo));
        }
        // The symptom id stays in the fault, so later clicks on the row skip the lookup; an id of
        // 0 or less is looked up again.
        if (t && e->getIdSintomatologia() <= 0)
            e->setIdSintomatologia(t->obtenerIdSintomatologiaError(s, e->getCodigoNoVisibleError()));
        idSintoma = e->getIdSintomatologia();
        trouble = e->getTroubleShooting();
        ambos = e->getSintomatologiaYTroubleShooting();
        info = e->getInfoAdicional();
    } else if (const auto c = std::dynamic_pointer_cast<TErrorDiagnosis>(fila->getObjeto())) {
        if (x) {
            // Classic faults are always looked up under the selected system.
            c->setTipoTroubleShootingError(x->existeTroubleShooting(sistema, c->getNTipoDeComponente(), c->getTipoDeComponente(), modelo));
            if (!c->getFMI().isEmpty())
                c->setTipoTroubleShootingFmi(x->existeTroubleShooting(sistema, 6, c->getFMI(), modelo));
        }
        if (t && c->getIdSintomatologia() <= 0)
            c->setIdSintomatologia(t->obtenerIdSintomatologiaError(sistema, c->getTipoDeComponente()));
        idSintoma = c->getIdSintomatologia();
        trouble = c->getTroubleShooting();
        ambos = c->getSintomatologiaYTroubleShooting();
        info = c->getInfoAdicional();
    }
    tieneSintomatologia_ = idSintoma >= 1;
    tieneComunicadoTrouble_ = trouble;
    // Column 4 of the row carries the help mark as a number; text that is not a number counts as
    // 0, no help.
    const bool ayuda = fila->getValor(4).toInt() != 0;
    // 3 is help together with symptom steps and document, 1 help without that pair, 2 the pair
    // without help, 0 neither. A row with "1" in column 4 and ambos false gives 1.
    tipoAyudaError_ = ayuda && ambos ? 3 : ayuda ? 1 : ambos ? 2 : 0;
    tieneInfoAdicional_ = info && !info->vacia();
    // Additional details are enough to enable the button even when the help type is 0.
    habilitar("RoundButton_TroubleShooting", tieneInfoAdicional_ || tipoAyudaError_ >= 1);
}

TObjectPtr TFrame_SystemOverview::errorActual() const
{
    // Resolved at each call, so it follows the row last clicked; null when that index has no row.
    const FilaGridPtr f = grid_->getObjeto(idError);
    return f ? f->getObjeto() : nullptr;
}

// --- The fault's help, details, symptom steps and troubleshooting document.

void TFrame_SystemOverview::mostrarAyudaError()
{
    TVentanaPrincipal* v = ventana();
    if (const TObjectPtr o = errorActual(); v && o)
        pantallas::abrirAyudaError(*v, o);
}

void TFrame_SystemOverview::mostrarInfoAdicional()
{
    TVentanaPrincipal* v = ventana();
    if (const TObjectPtr o = errorActual(); v && o)
        pantallas::abrirInfoAdicional(*v, o, denComercialEncima(grid_->ItemIndex()));
}

void TFrame_SystemOverview::SintomatologiaTroubleShooting(int32_t parametro)
{
    TVentanaPrincipal* v = ventana();
    if (!v)
        return;
    // The steps of the selected fault's symptom for the trade name's model.
    pantallas::sintomatologiaTroubleShooting(*v, parametro, errorActual(), [this]() -> TListaPtr {
        // Cleared first, so a fault without a symptom, or a missing service, yields null instead
        // of the steps of the fault opened before.
        listaPasos.reset();
        const TObjectPtr o = errorActual();
        int32_t idSintoma = 0;
        if (const auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(o))
            idSintoma = e->getIdSintomatologia();
        else if (const auto c = std::dynamic_pointer_cast<TErrorDiagnosis>(o))
            idSintoma = c->getIdSintomatologia();
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        if (const IInformacionTecnicaErroresPtr t = informacionTecnicaErrores(); t && idSintoma >= 1)
            listaPasos = t->obtenerPasosSintomatologia(
                idSintoma, sel.DenComercialSel ? sel.DenComercialSel->getModelo() : -1, true);
        return listaPasos;
    });
}

} // namespace korvex
