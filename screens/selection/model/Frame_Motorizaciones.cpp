/*
 * Lists the engines it is handed and passes the one clicked to the host's adaptor. Loading stores
 * the list and rebuilds the grid, tying each row to its engine object. A click reads the engine
 * back from the row, notifies the adaptor and enables Continue only if technical data exists for
 * that engine. A double click then continues through that same button state, so the click handler
 * has to run first.
 */
#include "screens/selection/model/Frame_Motorizaciones.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "techinfo/GestionInformacionTecnica.h"
#include "techinfo/services/InfoTecnicaSeleccion.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Motorizacion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"

#include <QResizeEvent>

namespace korvex {

TFrame_Motorizaciones::TFrame_Motorizaciones(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(782, 422);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_Motorizaciones"));
    cabecera_->setCaption(h ? h->obtenerMensaje(QStringLiteral("Mensaje_SeleccioneMotorizacionModelo")) : QString());
    cabecera_->setHeaderFontColor(info.ColorFuente);
    grid_ = crearListaPlantilla(cabecera_, QStringLiteral("ListGridSimple_Motorizaciones"));
    grid_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    grid_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_MotorizacionesClick(); };
    grid_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_MotorizacionesDblClick(); };
}

TVentanaPrincipal* TFrame_Motorizaciones::ventana() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return TVentanaPrincipal::de(f);
    return nullptr;
}

int32_t TFrame_Motorizaciones::cargarFrame(const TListaPtr& lista)
{
    // An exception while filling the grid becomes the result -1, so it doesn't reach the caller.
    try {
        listaMotorizaciones_ = lista;
        mostrarMotorizaciones();
        return 1;
    } catch (...) {
        return -1;
    }
}

void TFrame_Motorizaciones::mostrarMotorizaciones()
{
    grid_->borrarObjetos();
    // A null list leaves the grid empty, and elements that yield no engine are skipped.
    for (int32_t i = 0; listaMotorizaciones_ && i < listaMotorizaciones_->numElementos(); ++i) {
        const auto m = listaMotorizaciones_->getElemento<TMotorizacion>(i);
        if (!m)
            continue;
        auto fila = std::make_shared<TObjetoGridSimple>(m->getId(), m->getNombre());
        fila->addValor(m->getNombre());
        // The row carries its engine because skipped elements make row positions differ from list
        // positions; the click handler must not index the list.
        fila->setObjeto(m);
        grid_->anadirObjeto(fila);
    }
    grid_->updateObjetos();
    // No row is preselected: the user chooses the engine.
    grid_->setItemIndex(-1 - grid_->FixedRows());
}

void TFrame_Motorizaciones::ListGridSimple_MotorizacionesClick()
{
    const int32_t i = grid_->ItemIndex();
    // Accepted indices start after the fixed rows: with one fixed row and three engines they are 1
    // to 3.
    if (i < grid_->FixedRows() || i >= grid_->FixedRows() + grid_->countObjetos())
        return;
    const TObjetoGridSimplePtr fila = grid_->getObjeto(i);
    const auto motor = fila ? std::dynamic_pointer_cast<TMotorizacion>(fila->getObjeto()) : nullptr;
    if (!motor)
        return;
    idMotorizacionSel_ = motor->getId();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const TGestionInformacionTecnicaPtr info = gestionInformacionTecnica();
    // The id tying the engine to the selected model is -1 when there is no technical information
    // or no model; the adaptor is still called with it.
    const int32_t idMotorModelo =
        info && sel.ModeloSel ? info->obtenerIdMotorizacionModelo(sel.ModeloSel->getId(), idMotorizacionSel_) : -1;
    if (TAdaptadorActiveX* a = adaptadorActiveXHost()) {
        a->seleccionarMotorizacionModeloMarca(idMotorizacionSel_, idMotorModelo);
        a->seleccionarMotorizacion(idMotorizacionSel_, idMotorModelo);
    }
    // Without a technical data service Continue is disabled, whichever engine was clicked.
    const IInfoTecnicaSeleccionPtr datos = infoTecnicaSeleccion();
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QStringLiteral("RoundButton_Continue"),
                                   datos && datos->existenDatosTecnicosMotorizaciones(idMotorizacionSel_));
}

void TFrame_Motorizaciones::ListGridSimple_MotorizacionesDblClick()
{
    // No row is checked here: the state of Continue alone decides, so an engine without data can't
    // be opened by a double click.
    TVentanaPrincipal* v = ventana();
    if (v && v->componenteHabilitado(QStringLiteral("RoundButton_Continue")))
        v->RoundButton_ContinueClick();
}

void TFrame_Motorizaciones::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    // The grid starts 27 pixels down, below the header's caption, and leaves 2 free at the bottom:
    // a height of 422 gives it 393. The constructor does no layout, so the first resize event
    // places both controls.
    cabecera_->setGeometry(0, 0, width(), height());
    grid_->setGeometry(1, 27, std::max(0, width() - 2), std::max(0, height() - 29));
}

void registrarFrame_Motorizaciones()
{
    // Registering only when absent lets this function be called again after the static initialiser
    // below.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_Motorizaciones::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_Motorizaciones::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_Motorizaciones(owner); });
}

namespace {
const bool kRegistradoMotorizaciones = [] {
    registrarFrame_Motorizaciones();
    return true;
}();
} // namespace

} // namespace korvex
