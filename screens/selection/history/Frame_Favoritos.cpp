/*
 * Lists the stored favourites in a grid whose rows each carry their favourite object, and acts on
 * the current or the ticked ones. A click on a row copies its model and trade-name ids into
 * members, has the model checked for what it offers, and sets the Continue button by the result.
 * Every load that leaves at least one row runs that click handler itself, because siguiente reads
 * only those members and never looks at the grid. Deletion is a round trip: question, removal of
 * the ticked favourites from storage, then a full reload of the list. A static initialiser at the
 * end makes the screen known to the frame registry.
 */
#include "screens/selection/history/Frame_Favoritos.h"

#include "screens/selection/history/ApoyoNafta.h"
#include "mainwindow/form/ApoyoPantallas.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "techinfo/services/InfoTecnicaSeleccion.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Favorito.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoSistema.h"
#include "foundation/types/TipoVehiculo.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"

#include <QCoreApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QTextEdit>

namespace korvex {


namespace {

// Starting size of the frame; FrameResize works out the children's places from the actual size.
constexpr int kAnchoDisenoFavoritos = 782;
constexpr int kAltoDisenoFavoritos = 422;

// Handles the events already pending and returns. Other handlers can run inside this call, so the
// caller must be in a consistent state when it is made.
void procesarMensajesFavoritos()
{
    QCoreApplication::processEvents();
}

} // namespace

// Builds the widgets once, each with a Qt parent that deletes it, so the raw pointer members own
// nothing. The layout is run by hand as the last step, when all the children FrameResize touches
// exist.
TFrame_Favoritos::TFrame_Favoritos(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(kAnchoDisenoFavoritos, kAltoDisenoFavoritos);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_Favoritos"));
    nafta::configurarCabecera(*cabecera_);
    linea_ = new QWidget(cabecera_);
    linea_->setObjectName(QStringLiteral("Shape1"));
    // 160 is the width of the vehicle-type column and false leaves out the VIN column, so a row
    // takes four texts. The first callback serves a row click, the second a change of a tick.
    grid_ = nafta::crearGridLista(this, *cabecera_, "AdvListGrid_Favoritos", 160, false,
                                  [this] { AdvListGrid_FavoritosClick(); }, [this] { AdvListGrid_FavoritosClickCheck(); });

    panelMensaje_ = pantallas::crearPanelMensaje(this, [this] { RoundButton_AceptarClick(); }, [this] { RoundButton_CancelarClick(); });

    // The notice shown in place of an empty list.
    panelInformativo_ = new QWidget(this);
    panelInformativo_->setObjectName(QStringLiteral("Panel_MensajeInformativo"));
    panelInformativo_->setAutoFillBackground(true);
    panelInformativo_->setPalette(pal);
    cabeceraInformativo_ = new THeaderPanel(panelInformativo_);
    cabeceraInformativo_->setObjectName(QStringLiteral("NxHeaderPanel_Mensaje"));
    nafta::configurarCabecera(*cabeceraInformativo_);
    // This caption and the notice below are read once, in the language current when the frame is
    // built.
    cabeceraInformativo_->setCaption(nafta::mensaje(QStringLiteral("Etiqueta_Informacion")));
    richEdit_ = new QTextEdit(cabeceraInformativo_);
    richEdit_->setObjectName(QStringLiteral("RichEdit_Mensaje"));
    richEdit_->setReadOnly(true);
    richEdit_->setFrameShape(QFrame::NoFrame);
    richEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(17);
    richEdit_->setFont(f);
    richEdit_->setPlainText(nafta::mensaje(QStringLiteral("Mensaje_NoModelosFavoritos")));
    panelInformativo_->setVisible(false);
    FrameResize();
}

// --- Loading.

int32_t TFrame_Favoritos::cargarFrame()
{
    // Gives 1 when the list was loaded and -1 when anything threw, so no exception reaches the
    // caller. Both paths turn updates back on and close the wait notice.
    const IFormularioPrincipalPtr f = formularioPrincipal();
    try {
        cabecera_->raise();
        grid_->setVisible(false);
        if (f)
            f->mostrarEspera(nafta::mensaje(QStringLiteral("Mensaje_Espera")), false);
        // Runs while updates are still on, so that the hidden grid and the wait notice can be
        // painted before the frame is frozen for the rebuild.
        procesarMensajesFavoritos();
        // -1 stands for no trade name until a row has been evaluated.
        idDenComercial_ = -1;
        panelMensaje_->setVisible(false);
        panelInformativo_->setVisible(false);
        setUpdatesEnabled(false);
        grid_->borrarObjetos();
        // Both buttons start disabled; the row click made by cargarFavoritos enables them if the
        // row and the ticks allow it, and with an empty list they stay as set here.
        nafta::habilitar(this, "RoundButton_Continue", false);
        nafta::habilitar(this, "RoundButton_Eliminar", false);
        cargarFavoritos();
        if (f)
            f->cerrarEspera();
        grid_->setVisible(true);
        grid_->setFocus(Qt::OtherFocusReason);
        // The buttons are found by object name, so these names have to match the ones
        // crearPanelMensaje gives them.
        panelMensaje_->findChild<QWidget*>(QStringLiteral("RoundButton_Cancelar"))->setProperty("FunctionCaption", "F3");
        panelMensaje_->findChild<QWidget*>(QStringLiteral("RoundButton_Aceptar"))->setProperty("FunctionCaption", "F4");
        setUpdatesEnabled(true);
        return 1;
    } catch (...) {
        // Without this the frame would stay frozen after a failed load.
        setUpdatesEnabled(true);
        if (f)
            f->cerrarEspera();
        return -1;
    }
}

void TFrame_Favoritos::resetearFrame()
{
    grid_->borrarObjetos();
}

void TFrame_Favoritos::mostrarSinFavoritos()
{
    // Raised because cargarFrame shows the grid again afterwards; the panel then lies over it.
    panelInformativo_->raise();
    panelInformativo_->setVisible(true);
    nafta::habilitar(this, "RoundButton_Continue", false);
    nafta::habilitar(this, "RoundButton_Eliminar", false);
}

void TFrame_Favoritos::cargarFavoritos()
{
    grid_->borrarObjetos();
    TGestionSeleccion* s = gestionSeleccion();
    const TListaPtr favoritos = s ? s->obtenerFavoritos() : nullptr;
    // Without a selection manager the list is null, which is treated like having no favourites.
    if (!favoritos || favoritos->vacia()) {
        mostrarSinFavoritos();
        return;
    }
    for (int32_t i = 0; i < favoritos->numElementos(); ++i) {
        const auto fav = favoritos->getElemento<TFavorito>(i);
        if (!fav)
            continue;
        const std::optional<nafta::TTextosVehiculo> t =
            nafta::textosVehiculo(fav->getIdTipoVehiculo(), fav->getIdMarca(), fav->getIdModelo(), fav->getIdDenComercial());
        // A favourite whose type, make or model left the catalogue is not listed (it stays stored).
        if (!t)
            continue;
        // The row receives the list position i, not a count of rows: if the second of three
        // favourites is skipped, the two rows get 0 and 2. The texts follow in column order after
        // the tick.
        auto fila = std::make_shared<TAdvObjetoGrid>(i, QStringLiteral("0"), true);
        fila->addValor(t->tipoVehiculo);
        fila->addValor(t->marca);
        fila->addValor(t->familia);
        fila->addValor(t->modelo);
        // Slot 0 holds the favourite itself; favoritoActual and the deletion loop cast it back
        // from there.
        fila->setObjeto(fav, 0);
        grid_->anadirObjeto(fila);
    }
    grid_->updateObjetos();
    // Set before the click handler runs, since that handler finds its row through ItemIndex.
    grid_->setItemIndex(0);
    // A list that was not empty can still give no rows when every favourite was skipped above,
    // hence this second check.
    if (grid_->countObjetos() == 0)
        mostrarSinFavoritos();
    else
        AdvListGrid_FavoritosClick();
}

std::shared_ptr<TFavorito> TFrame_Favoritos::favoritoActual() const
{
    // Null when there is no current row or when its slot 0 holds no favourite.
    const TAdvObjetoGridPtr fila = grid_->getObjeto(grid_->ItemIndex());
    return fila ? std::dynamic_pointer_cast<TFavorito>(fila->getObjeto(0)) : nullptr;
}

// --- The current row.

void TFrame_Favoritos::AdvListGrid_FavoritosClick()
{
    const std::shared_ptr<TFavorito> fav = favoritoActual();
    if (!fav)
        return;
    // Cleared before the check, because comprobarModelo can return early and the previous row's
    // flags would then steer siguiente.
    tieneDenComercialesModelo_ = false;
    tieneVSSModelo_ = false;
    idModeloSel_ = fav->getIdModelo();
    idDenComercial_ = fav->getIdDenComercial();
    // The engine list has to follow the current row: siguiente derives the engine argument for
    // opening the model from it.
    if (TVentanaPrincipal* v = nafta::ventana(this))
        v->flujo.listaMotorizacionesNafta = nafta::motorizacionesConDatoTecnico(idModeloSel_);
    // Continue follows the model's check: a model without diagnosis keeps it disabled.
    nafta::habilitar(this, "RoundButton_Continue", comprobarModelo());
    nafta::habilitar(this, "RoundButton_Eliminar", nafta::algunaMarcada(*grid_));
}

bool TFrame_Favoritos::comprobarModelo()
{
    // Falls back to the first data row, just below the fixed header rows, when no row is current.
    // False means no row or no usable system types.
    std::shared_ptr<TFavorito> fav = favoritoActual();
    if (!fav && grid_->countObjetos() > 0)
        if (const TAdvObjetoGridPtr f = grid_->getObjeto(grid_->FixedRows()))
            fav = std::dynamic_pointer_cast<TFavorito>(f->getObjeto(0));
    if (!fav)
        return false;
    const std::optional<nafta::TTiposModelo> tipos = nafta::comprobarTiposModelo(this, fav->getIdModelo());
    if (!tipos)
        return false;
    tieneVSSModelo_ = tipos->vss;
    tieneDenComercialesModelo_ = tipos->denComerciales;
    return tieneVSSModelo_ || tieneDenComercialesModelo_;
}

void TFrame_Favoritos::AdvListGrid_FavoritosClickCheck()
{
    nafta::habilitar(this, "RoundButton_Eliminar", nafta::algunaMarcada(*grid_));
}

// --- Continue.

void TFrame_Favoritos::siguiente()
{
    // The two flags choose the route. Ordinary systems alone open the model directly, a system
    // scan alone leads to the connections screen, and the remaining case, such as a model offering
    // both, loads the VSS information screen.
    TAXKorvex_Truck* form = nafta::formulario(this);
    TVentanaPrincipal* v = nafta::ventana(this);
    const IFormularioPrincipalPtr f = formularioPrincipal();
    nafta::habilitar(this, "RoundButton_Back", true);
    // The origin is kept both in the window and in its flow, so both are set together, and the
    // last-vehicles mark on the form is cleared.
    if (v) {
        v->esFavoritos = true;
        v->flujo.esFavoritos = true;
    }
    if (form)
        form->esUltimosVehiculos = false;
    procesarMensajesFavoritos();
    if (f)
        f->mostrarEspera(nafta::mensaje(QStringLiteral("Mensaje_Espera")), true);
    if (tieneDenComercialesModelo_ && !tieneVSSModelo_) {
        nafta::habilitar(this, "RoundButton_Back", true);
        if (TAdaptadorActiveX* a = adaptadorActiveXHost())
            a->seleccionarVehiculo(idModeloSel_);
        // The stored trade name must be selected before the model is opened, as the window's flags
        // are derived from it.
        nafta::seleccionarTrailerGuardado(this, idDenComercial_);
        if (form)
            form->abrirKorvex(idModeloSel_, nafta::motorizacionApertura(v), false);
    } else if (!tieneDenComercialesModelo_ && tieneVSSModelo_) {
        if (TFlujoPantallas* fl = nafta::flujo(this))
            fl->cargarConexionesNafta();
    } else {
        nafta::habilitar(this, "RoundButton_Back", true);
        nafta::cargarPantalla(this, "cargarInfoVSS");
    }
    if (f)
        f->cerrarEspera();
}

// --- Deletion.

void TFrame_Favoritos::eliminarFavorito()
{
    // Only asks; the removal itself happens in RoundButton_AceptarClick.
    mostrarMensajeEliminar();
}

void TFrame_Favoritos::mostrarMensajeEliminar()
{
    nafta::mostrarPregunta(*panelMensaje_, *cabecera_, *grid_, QStringLiteral("Mensaje_EliminarVehListado"));
    // Cancel gets the focus so that deletion is not the preselected answer.
    panelMensaje_->findChild<QWidget*>(QStringLiteral("RoundButton_Cancelar"))->setFocus(Qt::OtherFocusReason);
}

void TFrame_Favoritos::RoundButton_AceptarClick()
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    nafta::habilitar(this, "Panel_Work", true);
    panelMensaje_->setVisible(false);
    grid_->setEnabled(true);
    grid_->setVisible(false);
    if (f)
        f->mostrarEspera(nafta::mensaje(QStringLiteral("Mensaje_Espera")), false);
    setUpdatesEnabled(false);
    TGestionSeleccion* s = gestionSeleccion();
    // countObjetos counts data rows, while GetChecked and getObjeto take grid rows, hence the
    // offset: with one fixed row, object 0 is row 1. The loop removes favourites from storage
    // only, so the row numbers stay valid until the reload.
    for (int32_t i = 0; i < grid_->countObjetos(); ++i) {
        const int32_t fila = grid_->FixedRows() + i;
        if (!grid_->GetChecked(0, fila))
            continue;
        const TAdvObjetoGridPtr o = grid_->getObjeto(fila);
        const auto fav = o ? std::dynamic_pointer_cast<TFavorito>(o->getObjeto(0)) : nullptr;
        if (fav && s)
            s->eliminarFavorito(fav->getIdTipoVehiculo(), fav->getIdMarca(), fav->getIdModelo(),
                                fav->getIdDenComercial());
    }
    // Disabled before the reload, so that only the new current row can enable them again.
    nafta::habilitar(this, "RoundButton_Continue", false);
    nafta::habilitar(this, "RoundButton_Eliminar", false);
    cargarFavoritos();
    if (f)
        f->cerrarEspera();
    setUpdatesEnabled(true);
    // With nothing left the grid stays hidden and the notice raised by the reload is what remains.
    if (grid_->countObjetos() > 0) {
        grid_->setVisible(true);
        grid_->setFocus(Qt::OtherFocusReason);
    }
    nafta::habilitar(this, "RoundButton_Back", true);
}

void TFrame_Favoritos::RoundButton_CancelarClick()
{
    panelMensaje_->setVisible(false);
    nafta::habilitar(this, "Panel_Work", true);
    nafta::habilitar(this, "RoundButton_Back", true);
    grid_->setEnabled(true);
    // Continue and Delete as the current row and the ticks allow, as before the question.
    AdvListGrid_FavoritosClick();
    // The click handler returns before its own Delete update when no row is current, so the ticks
    // are applied here as well.
    nafta::habilitar(this, "RoundButton_Eliminar", nafta::algunaMarcada(*grid_));
}

// --- Layout.

void TFrame_Favoritos::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

void TFrame_Favoritos::FrameResize()
{
    nafta::colocarLista(*cabecera_, *linea_, *grid_);
    // Keeps a 5 pixel margin on each side: a frame of 782 by 422 gives a panel of 772 by 412. The
    // lower bound of 0 avoids negative sizes in a frame smaller than 10 pixels.
    panelInformativo_->setGeometry(5, 5, std::max(0, width() - 10), std::max(0, height() - 10));
    cabeceraInformativo_->SetBounds(0, 0, panelInformativo_->width(), panelInformativo_->height());
    // The text box goes inside what the header leaves free, so the header panel must have its new
    // bounds first.
    const QRect ri = cabeceraInformativo_->AdjustClientRect();
    richEdit_->setGeometry(ri.adjusted(5, 5, -5, -5));
    panelMensaje_->move((width() - panelMensaje_->width()) / 2, (height() - panelMensaje_->height()) / 2);
}

// --- Registration.

void registrarFrame_Favoritos()
{
    // Registers the class name once; further calls change nothing.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_Favoritos::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_Favoritos::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_Favoritos(owner); });
}

namespace {
// Runs during static initialisation, so the factory is registered without an explicit call.
const bool kRegistradoFavoritos = [] {
    registrarFrame_Favoritos();
    return true;
}();
} // namespace

} // namespace korvex
