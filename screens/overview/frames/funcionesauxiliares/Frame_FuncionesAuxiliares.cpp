/*
 * Fills a grid with the diagnosis functions the selection service returns and turns a click on a
 * row into the current selection. Each row carries its function object, so the click handler can
 * hand that object to TGestionSeleccion, where the following steps read it back: connections
 * first, then Continue, then the information buttons. The order matters because the later steps
 * judge what the earlier ones stored. The VIN message panel is a separate path: it leaves the list
 * alone and, when accepted, leads to the VIN entry screen. The class registers itself by name
 * during static initialisation.
 */
#include "screens/overview/frames/funcionesauxiliares/Frame_FuncionesAuxiliares.h"
#include "screens/overview/frames/ApoyoOverview.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "screens/selection/services/Frame_IdentificacionAutomatica.h"
#include "techinfo/services/InfoTecnicaSeleccion.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/buttons/BotonPulsable.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/types/FuncionDiagnosis.h"
#include "foundation/types/Modelo.h"
#include "foundation/utils/MessagePump.h"
#include "host/Unit_AXKorvex_Truck.h"

#include <QLabel>
#include <QResizeEvent>

namespace korvex {

namespace {

// Height kept free at the top of the header panel for its caption; FrameResize starts the grid
// right below it.
constexpr int kAltoCabeceraAux = 28;

} // namespace

TFrame_FuncionesAuxiliares::TFrame_FuncionesAuxiliares(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(782, 422);
    const TInforAplicacion info = apoyoOverview::informacion();
    cabecera_ = apoyoOverview::vestirPantalla(this, "NxHeaderPanel_FuncionesAux", kAltoCabeceraAux);
    cabecera_->setCaption(apoyoOverview::mensaje("Mensaje_FuncionesAuxiliares"));
    grid_ = crearListaPlantilla(cabecera_, QStringLiteral("ListGridSimple_FuncionesAux"));
    grid_->setEfectoArbol(true);
    grid_->setShowIconRoot(true);
    grid_->setOpenRootSimpleClick(true);
    grid_->setMultiSelect(false);
    grid_->setFocusColor(info.colorAzul75);
    grid_->anadirEstiloPadre(std::make_shared<TParentStyle>(info.colorGray150, info.colorGray20, info.colorGray20, true, true));
    grid_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    grid_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_FuncionesAuxClick(); };
    grid_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_FuncionesAuxDblClick(); };
    panelMensaje_ = pantallas::crearPanelMensaje(this, [this] { RoundButton_AceptarClick(); },
                                                 [this] { RoundButton_CancelarClick(); });
    apoyoOverview::colorear(panelMensaje_, info.color);
    // The message panel's parts are looked up by object name, and a part that is not found simply
    // keeps its text.
    if (auto* l = panelMensaje_->findChild<QLabel*>(QStringLiteral("Label_CabMensaje")))
        l->setText(apoyoOverview::mensaje("Etiqueta_Informacion_Mayus"));
    if (auto* b = panelMensaje_->findChild<Unit_RoundButton::TRoundButton*>(QStringLiteral("RoundButton_Cancelar")))
        b->setCaption(apoyoOverview::mensaje("Mensaje_CancelarMIN"));
    if (auto* b = panelMensaje_->findChild<Unit_RoundButton::TRoundButton*>(QStringLiteral("RoundButton_Aceptar")))
        b->setCaption(apoyoOverview::mensaje("Mensaje_Aceptar"));
}

TVentanaPrincipal* TFrame_FuncionesAuxiliares::ventana() const
{
    return pantallas::ventana(this);
}

// Rebuilds the list from the current selection, so it can be called again whenever the screen is
// shown. Old rows go first, otherwise they would stay above the new ones. The result is 1 even
// without a selection service or functions; the grid is then just empty.
int32_t TFrame_FuncionesAuxiliares::cargarFrame()
{
    panelMensaje_->setVisible(false);
    grid_->borrarObjetos();
    FrameResize();
    TGestionSeleccion* s = gestionSeleccion();
    const TListaPtr funciones = s ? s->obtenerFuncionesDiagnosis() : nullptr;
    if (funciones && funciones->numElementos() > 0) {
        for (int32_t i = 0; i < funciones->numElementos(); ++i) {
            const auto f = funciones->getElemento<TFuncionDiagnosis>(i);
            if (!f)
                continue;
            auto fila = std::make_shared<TObjetoGridSimple>(kFilaFuncion, f->getNombre());
            // The row keeps the function itself, which ListGridSimple_FuncionesAuxClick later
            // casts back to TFuncionDiagnosis.
            fila->setObjeto(f);
            grid_->anadirObjeto(fila, true);
        }
        grid_->updateObjetos();
    }
    if (grid_->isVisible())
        grid_->setFocus();
    return 1;
}

QStringList TFrame_FuncionesAuxiliares::unirConexiones(const QStringList& directas, const QStringList& identificacion)
{
    QStringList r = directas;
    // Without a direct connection the result stays empty: the identification codes complete a list
    // but do not replace a missing one.
    if (r.isEmpty())
        return r;
    // The check runs against the growing result, so a code repeated in the identification is added
    // once: {A, B} with {B, C, C} gives {A, B, C}.
    for (const QString& c : identificacion)
        if (!r.contains(c))
            r << c;
    return r;
}

void TFrame_FuncionesAuxiliares::ListGridSimple_FuncionesAuxClick()
{
    // The row count is checked before the index is used, so an empty grid gives a null row and the
    // click ends without touching the selection.
    const TObjetoGridSimplePtr fila = grid_->countObjetos() > 0 ? grid_->getObjeto(grid_->ItemIndex()) : nullptr;
    const auto funcion = fila && fila->getId() == kFilaFuncion
                             ? std::dynamic_pointer_cast<TFuncionDiagnosis>(fila->getObjeto())
                             : nullptr;
    TGestionSeleccion* s = gestionSeleccion();
    if (!funcion || !s)
        return;
    TVentanaPrincipal* v = ventana();
    if (v)
        v->mostrarEspera(apoyoOverview::mensaje("Mensaje_CargandoInfoSistema"), false);
    // Lets the wait message paint before the selection work below keeps this thread busy.
    MessagePump::procesarMensajes();
    // The trade name and the function must be stored before seleccionarConexionesFuncion, which
    // takes the function from the selection and not from the row. Continue comes after the
    // connections because it looks at the stored codes.
    s->seleccionarDenComercial(funcion->getIdDenComercial(), -1);
    s->seleccionarFuncDiagnosis(funcion);
    seleccionarConexionesFuncion();
    habilitarBotonContinuar();
    actualizarBotonesInformacion();
    if (v)
        v->cerrarEspera();
}

// Chooses the connection codes for the function just selected. The direct connections of its trade
// name are merged in when that id is 0 or more and esMP is false; in the other cases the
// identification codes are passed as they are.
void TFrame_FuncionesAuxiliares::seleccionarConexionesFuncion()
{
    TAXKorvex_Truck* f = pantallas::formulario(this);
    TVentanaPrincipal* v = ventana();
    TGestionSeleccion* s = gestionSeleccion();
    // Without accesoFAVSS the method leaves the connections already selected as they are.
    if (!f || !v || !s || !f->accesoFAVSS)
        return;
    const TSeleccion sel = s->obtenerSeleccion();
    if (sel.ModeloSel && sel.ModeloSel->getId() == kModeloOBD2)
        return;
    const TFuncionDiagnosisPtr funcion = sel.funcDiagnosisSel;
    auto* identificacion = v->frameComo<IFrame_IdentificacionAutomatica>(fIdentificacionAutomatica);
    const QStringList codigos = identificacion ? identificacion->obtenerCodMux() : QStringList();
    auto* nafta = v->frameComo<IFrame_SeleccionNaftaIdentificacion>(fSeleccionNafta);
    const bool autoNafta = f->nafta && nafta && nafta->getIdentificacionAuto();
    // -1 stands for no function, which rules out the merge below.
    const int32_t idDen = funcion ? funcion->getIdDenComercial() : -1;
    if (autoNafta && idDen < 0)
        s->seleccionarConexiones(codigos);
    else if (idDen >= 0 && !sel.esMP)
        s->seleccionarConexiones(unirConexiones(s->obtenerCodMuxConexionesDirectas(idDen), codigos));
    else
        s->seleccionarConexiones(codigos);
}

void TFrame_FuncionesAuxiliares::actualizarBotonesInformacion()
{
    apoyoOverview::actualizarInformacionTecnicaSistema(this);
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const IInfoTecnicaSeleccionPtr info = infoTecnicaSeleccion();
    pantallas::habilitar(this, "RoundButton_DTCLookUp",
                         info && sel.DenComercialSel && info->existeErroresDiagnosis(sel.DenComercialSel->getId()));
}

// Continue needs diagnosis to be permitted but not manual, a row at the grid's current index, and
// either permitirConexiones or at least one stored code. The returned value is the state just
// given to the button.
bool TFrame_FuncionesAuxiliares::habilitarBotonContinuar()
{
    TGestionSeleccion* s = gestionSeleccion();
    bool habilitado = false;
    if (s && !s->permitirDiagnosisManual() && s->permitirDiagnosis()) {
        const bool filaActual = grid_->countObjetos() > 0 && grid_->getObjeto(grid_->ItemIndex()) != nullptr;
        habilitado = (s->permitirConexiones() || !s->obtenerCodMux().isEmpty()) && filaActual;
    }
    pantallas::habilitar(this, "RoundButton_Continue", habilitado);
    return habilitado;
}

// Can switch Continue off but not on; switching it on is left to habilitarBotonContinuar, which
// also checks the row and the connections.
int32_t TFrame_FuncionesAuxiliares::refrescarBotonera()
{
    TGestionSeleccion* s = gestionSeleccion();
    if (!s || !s->permitirDiagnosis())
        pantallas::habilitar(this, "RoundButton_Continue", false);
    return 1;
}

// Presses the window's own Continue button, so a double click follows the same path as the button
// and does nothing while it is disabled.
void TFrame_FuncionesAuxiliares::ListGridSimple_FuncionesAuxDblClick()
{
    if (!pantallas::habilitado(this, "RoundButton_Continue"))
        return;
    if (TVentanaPrincipal* v = ventana())
        if (auto* b = qobject_cast<botones::TBotonPulsable*>(v->componente(QStringLiteral("RoundButton_Continue"))))
            b->Click();
}

// Leaves 15 pixels more at the top while the window's upper button panel is visible. For a frame
// of 782 by 422 the header is then 772 by 397 and the grid 770 by 368; without that panel the
// heights are 412 and 383.
void TFrame_FuncionesAuxiliares::FrameResize()
{
    if (pantallas::visibleEnVentana(this, "Panel_BotonesSuperior"))
        cabecera_->setGeometry(5, 20, width() - 10, height() - 25);
    else
        cabecera_->setGeometry(5, 5, width() - 10, height() - 10);
    grid_->setGeometry(1, kAltoCabeceraAux, cabecera_->width() - 2, cabecera_->height() - kAltoCabeceraAux - 1);
    // isVisibleTo also holds while the frame itself is still hidden, so the message is already
    // centred when the frame appears.
    if (panelMensaje_->isVisibleTo(this))
        panelMensaje_->move((width() - panelMensaje_->width()) / 2, (height() - panelMensaje_->height()) / 2);
}

void TFrame_FuncionesAuxiliares::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

void TFrame_FuncionesAuxiliares::mostrarMensaje()
{
    if (auto* l = panelMensaje_->findChild<QLabel*>(QStringLiteral("Label_Mensaje")))
        l->setText(apoyoOverview::mensaje("Mensaje_ErrorVIN4"));
    // The panel has to be visible before FrameResize, which centres it only in that state; raise
    // puts it above the header and grid.
    panelMensaje_->setVisible(true);
    panelMensaje_->raise();
    FrameResize();
}

void TFrame_FuncionesAuxiliares::RoundButton_AceptarClick()
{
    if (TVentanaPrincipal* v = ventana()) {
        // Set before the VIN screen is loaded, so the value is already in place while that screen
        // starts.
        v->flujo.vinPantallaAnterior = 4;
        pantallas::habilitar(this, "RoundButton_Back", false);
        pantallas::cargarPantalla(this, "cargarFrameIntroducirVIN");
    }
    panelMensaje_->setVisible(false);
}

void TFrame_FuncionesAuxiliares::RoundButton_CancelarClick()
{
    panelMensaje_->setVisible(false);
}

void registrarFrame_FuncionesAuxiliares()
{
    // The check makes repeated calls harmless, as both the initialiser below and an explicit call
    // may get here.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_FuncionesAuxiliares::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_FuncionesAuxiliares::kClase), [](QWidget* owner) -> TFrameBase* {
            return new TFrame_FuncionesAuxiliares(owner);
        });
}

namespace {
const bool kRegistradoAux = [] {
    registrarFrame_FuncionesAuxiliares();
    return true;
}();
} // namespace

} // namespace korvex
