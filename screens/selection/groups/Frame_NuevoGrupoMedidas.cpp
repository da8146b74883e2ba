/*
 * Lets the user tick measurements and name them as a group, then stores the result as a new group
 * or a change to an existing one. State and group are set first; cargarMedidas() then picks a
 * loader by element type, and both loaders sort the list, fill the grid and finish in
 * terminarCarga(), which restores saved ticks. Clicks and key releases in the grid decide whether
 * Continue is enabled. siguiente() checks name and ticks, saves through guardarGrupo(), ends the
 * action and schedules the frame's deletion. The loader's clasica_ flag tells guardarGrupo() how
 * to read a row's id.
 */
#include "screens/selection/groups/Frame_NuevoGrupoMedidas.h"

#include "screens/selection/groups/Frame_GruposMedidasUsuario.h"
#include "screens/selection/usermodels/UtilsUsuario.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/userdata/GestionPersonalizados.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/MedidaDataCom.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/types/Etiqueta.h"
#include "foundation/types/MedidaDinamica.h"
#include "foundation/types/Sistema.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

#include <algorithm>

namespace korvex {

using Unit_ImageButton::TImageButton;

namespace nuevo_grupo {

// Gives -1 for an object of another type or one without a label, so the callers need no null
// checks of their own.
int32_t idClasica(const TObjectPtr& o)
{
    const auto m = std::dynamic_pointer_cast<TMedidaDinamica>(o);
    return m && m->getEtiqueta() ? m->getEtiqueta()->getId() : -1;
}

// Counterpart of idClasica() for runtime measurements: the id comes from getEtiquetaDesarrollo(),
// and -1 again stands for a wrong type or a missing label.
int32_t idDataCom(const TObjectPtr& o)
{
    const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(o);
    return m && m->getEtiquetaDesarrollo() ? m->getEtiquetaDesarrollo()->getId() : -1;
}

} // namespace nuevo_grupo

TFrame_NuevoGrupoMedidas::TFrame_NuevoGrupoMedidas(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(784, 424);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    TConfiguracion* h = TConfiguracion::instancia();
    // Without a configuration instance the default-constructed values are used, so the frame can
    // still be built.
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();

    cabeceraNombre_ = new THeaderPanel(this);
    cabeceraNombre_->setObjectName(QStringLiteral("NxHeaderPanel_Nombre"));
    cabeceraNombre_->setHeaderFontColor(info.ColorFuente);
    labelNombre_ = new QLabel(cabeceraNombre_);
    labelNombre_->setObjectName(QStringLiteral("Label_NombreGrupo"));
    labelNombre_->setFont(usuario::arial(15));
    editNombre_ = new QLineEdit(cabeceraNombre_);
    editNombre_->setObjectName(QStringLiteral("Edit_NombreGrupo"));
    editNombre_->setFont(usuario::arial(17));

    cabeceraMedidas_ = new THeaderPanel(this);
    cabeceraMedidas_->setObjectName(QStringLiteral("NxHeaderPanel_Medidas"));
    cabeceraMedidas_->setHeaderFontColor(info.ColorFuente);
    grid_ = crearListaPlantilla(cabeceraMedidas_, QStringLiteral("ListGridSimple_Medidas"));
    // The tick column comes first; the second column shows the one value that each loader adds to
    // its rows.
    grid_->anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcChecked, 7, 27));
    grid_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    grid_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_MedidasClick(); };
    // OnClick covers the mouse only; the filter lets eventFilter() see the grid's key releases as
    // well.
    grid_->installEventFilter(this);

    panelMensaje_ = new QWidget(this);
    panelMensaje_->setObjectName(QStringLiteral("Panel_Mensaje"));
    // The warning panel keeps this size for good; FrameResize() and siguiente() only move it to
    // the centre.
    panelMensaje_->resize(480, 189);
    panelMensaje_->setAutoFillBackground(true);
    QPalette pm = panelMensaje_->palette();
    pm.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    panelMensaje_->setPalette(pm);
    labelMensaje_ = new QLabel(panelMensaje_);
    labelMensaje_->setObjectName(QStringLiteral("Label_Mensaje"));
    labelMensaje_->setTextFormat(Qt::PlainText);
    labelMensaje_->setWordWrap(true);
    labelMensaje_->setFont(usuario::arial(15));
    labelMensaje_->setGeometry(10, 20, 460, 110);
    labelMensaje_->setText(usuario::texto(QStringLiteral("Mensaje_WarningGruposPersonalizados")));
    auto* aceptar = new TImageButton(panelMensaje_);
    aceptar->setObjectName(QStringLiteral("RoundButton_Aceptar"));
    aceptar->setBackground(usuario::imagen(QStringLiteral("BTN130")));
    aceptar->setBackgroundDown(usuario::imagen(QStringLiteral("BTN130Down")));
    aceptar->setBackgroundDisabled(usuario::imagen(QStringLiteral("BTN130Dis")));
    aceptar->setBackgroundSelected(usuario::imagen(QStringLiteral("BTN130Sel")));
    aceptar->setCaption(usuario::texto(QStringLiteral("Mensaje_Aceptar")));
    aceptar->setGeometry(340, 148, 130, 31);
    aceptar->OnClick = [this](QObject*) { RoundButton_AceptarClick(); };
    panelMensaje_->setVisible(false);
    // Qt holds back the resize event of a widget that is not yet visible, so the children get
    // their first geometry from this direct call.
    FrameResize();
}

// Climbs the QObject parents, starting above this frame, until one is the host form. The result is
// null when the frame sits outside such a form.
TAXKorvex_Truck* TFrame_NuevoGrupoMedidas::formulario() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return f;
    return nullptr;
}

TVentanaPrincipal* TFrame_NuevoGrupoMedidas::ventana() const { return TVentanaPrincipal::de(formulario()); }

// Does nothing when no main window is found, so the loaders can also run without one.
void TFrame_NuevoGrupoMedidas::habilitar(const char* boton, bool estado) const
{
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QLatin1String(boton), estado);
}

// --- Loading.

int32_t TFrame_NuevoGrupoMedidas::cargarMedidas(const TListaPtr& listaMedidas)
{
    // The first element decides for the whole list, so a list must not mix the two kinds. A null
    // or empty list takes the runtime road, which then shows an empty grid.
    if (listaMedidas && !listaMedidas->vacia() && std::dynamic_pointer_cast<TMedidaDinamica>(listaMedidas->getElemento(0)))
        return cargarMedidasClasicas(listaMedidas);
    return cargarMedidasDATA_COM(listaMedidas);
}

// First half of each load. It drops the previous name and rows and disables Continue, which
// terminarCarga() enables again only for an existing group. The grid is not refreshed here,
// because terminarCarga() does that once after the new rows are in.
void TFrame_NuevoGrupoMedidas::prepararCarga()
{
    labelNombre_->move(10, labelNombre_->y());
    editNombre_->move(labelNombre_->x() + labelNombre_->width() + 5, editNombre_->y());
    editNombre_->clear();
    // The measurements' header names the action they were read by.
    QString accion;
    // With no communication object or no action the caption is set to an empty string, which also
    // removes the one from an earlier load.
    if (const TFComunicacionPtr com = fComunicacion())
        if (const TAccionPtr a = com->getAccion())
            accion = a->getNombre();
    cabeceraMedidas_->setCaption(accion);
    habilitar("RoundButton_Continue", false);
    grid_->borrarObjetos();
}

// Second half of each load, run once the rows are in the grid. idDe must fit the kind of object
// the loader put in the rows, since its ids are compared with those saved in the group.
void TFrame_NuevoGrupoMedidas::terminarCarga(const std::function<int32_t(const TObjectPtr&)>& idDe)
{
    grid_->updateObjetos();
    // Only state 2 together with a group means editing; in any other case the name stays empty and
    // nothing is ticked. State and group must therefore be set before the load.
    if (estado_ == 2 && grupo_) {
        editNombre_->setText(grupo_->getNombre());
        // Continue is enabled at once, so a group can be renamed without touching a tick;
        // siguiente() still refuses if no row is ticked.
        habilitar("RoundButton_Continue", true);
        const TListaPtr guardadas = grupo_->getMedidas();
        // Objects are counted from 0 but grid rows include the fixed ones: with one fixed row,
        // object 0 is row 1. Saved ids that the system does not report now match no row and get no
        // tick, so saving again leaves them out of the group.
        for (int32_t i = 0; i < grid_->countObjetos(); ++i) {
            const int32_t id = idDe(grid_->getObjeto(grid_->FixedRows() + i)->getObjeto());
            for (int32_t j = 0; guardadas && j < guardadas->numElementos(); ++j)
                if (guardadas->getElemento<TMedidaPersonal>(j)->getId() == id) {
                    grid_->SelectCheckItem(grid_->FixedRows() + i);
                    // Stopping at the first match selects the row once, even if the saved group
                    // holds the same id twice.
                    break;
                }
        }
    }
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QStringLiteral("Panel_Work"), true);
    // With the focus on the grid, the user can work in the list by keyboard straight away.
    grid_->setFocus(Qt::OtherFocusReason);
}

int32_t TFrame_NuevoGrupoMedidas::cargarMedidasDATA_COM(const TListaPtr& listaMedidas)
{
    // Must be set on each load, because guardarGrupo() reads it later to choose the id helper for
    // the rows.
    clasica_ = false;
    prepararCarga();
    if (listaMedidas) {
        // The copy holds shared pointers, which keep the measurements alive while the caller's
        // list is emptied and refilled below.
        std::vector<TObjectPtr> orden;
        for (int32_t i = 0; i < listaMedidas->numElementos(); ++i)
            orden.push_back(listaMedidas->getElemento(i));
        // The sort key is the label's text, while the row shows getNombre(). An element without a
        // label sorts as an empty string.
        auto texto = [](const TObjectPtr& o) {
            const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(o);
            return m && m->getEtiquetaDesarrollo() ? m->getEtiquetaDesarrollo()->getTexto() : QString();
        };
        // A stable sort keeps measurements with equal text in the order in which they were
        // reported.
        std::stable_sort(orden.begin(), orden.end(), [&](const TObjectPtr& a, const TObjectPtr& b) {
            return QString::localeAwareCompare(texto(a), texto(b)) < 0;
        });
        // The caller's list keeps its identity, in the new order.
        listaMedidas->vaciar();
        for (const TObjectPtr& o : orden) {
            listaMedidas->setElemento(o);
            const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(o);
            auto fila = std::make_shared<TObjetoGridSimple>(nuevo_grupo::idDataCom(o), QString());
            fila->addValor(m ? m->getNombre() : QString());
            // The row keeps the measurement itself, from which terminarCarga() and guardarGrupo()
            // later read the id.
            fila->setObjeto(o);
            grid_->anadirObjeto(fila);
        }
    }
    terminarCarga(nuevo_grupo::idDataCom);
    return 1;
}

// Same steps as the runtime loader, but here the sort key and the shown text are both getNombre(),
// and ids come from idClasica(). The caller's list is reordered in place here too.
int32_t TFrame_NuevoGrupoMedidas::cargarMedidasClasicas(const TListaPtr& medidasDinamicas)
{
    clasica_ = true;
    prepararCarga();
    if (medidasDinamicas) {
        std::vector<TObjectPtr> orden;
        for (int32_t i = 0; i < medidasDinamicas->numElementos(); ++i)
            orden.push_back(medidasDinamicas->getElemento(i));
        auto nombre = [](const TObjectPtr& o) {
            const auto m = std::dynamic_pointer_cast<TMedidaDinamica>(o);
            return m ? m->getNombre() : QString();
        };
        std::stable_sort(orden.begin(), orden.end(), [&](const TObjectPtr& a, const TObjectPtr& b) {
            return QString::localeAwareCompare(nombre(a), nombre(b)) < 0;
        });
        medidasDinamicas->vaciar();
        for (const TObjectPtr& o : orden) {
            medidasDinamicas->setElemento(o);
            auto fila = std::make_shared<TObjetoGridSimple>(nuevo_grupo::idClasica(o), QString());
            fila->addValor(nombre(o));
            fila->setObjeto(o);
            grid_->anadirObjeto(fila);
        }
    }
    terminarCarga(nuevo_grupo::idClasica);
    return 1;
}

// Empties the list and the name but leaves estado_ and grupo_ as they were, so a following load in
// state 2 fills in the same group again.
void TFrame_NuevoGrupoMedidas::resetearFrame()
{
    grid_->borrarObjetos();
    grid_->updateObjetos();
    editNombre_->clear();
}

// --- Ticks and saving.

void TFrame_NuevoGrupoMedidas::ListGridSimple_MedidasClick()
{
    bool alguna = false;
    for (int32_t i = 0; i < grid_->countObjetos(); ++i)
        alguna = alguna || grid_->getObjeto(grid_->FixedRows() + i)->seleccionado;
    habilitar("RoundButton_Continue", alguna);
}

bool TFrame_NuevoGrupoMedidas::eventFilter(QObject* o, QEvent* e)
{
    // A tick by the keyboard weighs Continue as a click does.
    if (o == grid_ && e->type() == QEvent::KeyRelease)
        ListGridSimple_MedidasClick();
    // The event still goes on to the base class, so watching the keys does not take them away from
    // the grid.
    return TFrameBase::eventFilter(o, e);
}

// Runs on Continue and has three outcomes: the warning panel when the name or the ticks are
// missing, a message when saving fails, or the end of the frame when the group is stored. Only the
// last one ends the action.
void TFrame_NuevoGrupoMedidas::siguiente()
{
    bool alguna = false;
    for (int32_t i = 0; i < grid_->countObjetos(); ++i)
        alguna = alguna || grid_->getObjeto(grid_->FixedRows() + i)->seleccionado;
    // A name of blanks only is no name: the warning, as for a missing one.
    if (editNombre_->text().trimmed().isEmpty() || !alguna) {
        panelMensaje_->move((width() - panelMensaje_->width()) / 2, (height() - panelMensaje_->height()) / 2);
        panelMensaje_->raise();
        panelMensaje_->setVisible(true);
        // Grid, Continue and Back stay locked while the warning is up; RoundButton_AceptarClick()
        // undoes all three.
        grid_->setEnabled(false);
        habilitar("RoundButton_Continue", false);
        habilitar("RoundButton_Back", false);
        return;
    }
    // Only 1 counts as success. Leaving here keeps the action open, so the user can press Continue
    // again.
    if (guardarGrupo() != 1) {
        // Nothing was stored: the user is told and keeps the group on the screen.
        if (TVentanaPrincipal* v = ventana())
            v->mostrarMensajeInformacion(usuario::texto(QStringLiteral("Mensaje_ErrorGuardarGrupo")), false);
        return;
    }
    TVentanaPrincipal* v = ventana();
    const TSistemaPtr sistema = TVentanaPrincipal::seleccionActual().SistemaSel;
    // The action is ended only if its frame exists and implements the interface. With no selected
    // system the argument is false.
    if (auto* e = v ? dynamic_cast<IEjecutorAccionMedidas*>(v->frameDe(fTipoAccion)) : nullptr)
        e->terminarAccion(sistema && sistema->getConexionVieja());
    habilitar("RoundButton_Continue", false);
    if (v) {
        // Runs the group list's own click handler after the save, so that frame can react to the
        // stored data.
        if (auto* grupos = dynamic_cast<TFrame_GruposMedidasUsuario*>(v->frameDe(fGruposMedidasUsuario)))
            grupos->ListGridSimple_GruposMedidasUsuarioClick();
        // The window's entry is cleared before the deletion so that it does not keep a pointer to
        // a freed frame. The comparison leaves the entry alone if another frame has taken this
        // place.
        if (v->frameDe(fNuevoGrupoMedidas) == this)
            v->establecerFrame(fNuevoGrupoMedidas, nullptr);
    }
    // Deletion waits for the event loop, because this method may be running inside a call that
    // still uses the frame.
    deleteLater();
}

// Lifts the lock set by siguiente(). Both conditions are checked anew at the next Continue, so
// nothing is checked here.
void TFrame_NuevoGrupoMedidas::RoundButton_AceptarClick()
{
    panelMensaje_->setVisible(false);
    habilitar("RoundButton_Continue", true);
    habilitar("RoundButton_Back", true);
    grid_->setEnabled(true);
}

// Builds the measurement list from the ticked rows, in grid order, and returns the storage
// routine's result, where 1 is success. A blank name gives -1 before anything is changed or
// stored.
int32_t TFrame_NuevoGrupoMedidas::guardarGrupo()
{
    auto medidas = std::make_shared<TLista>();
    for (int32_t i = 0; i < grid_->countObjetos(); ++i) {
        const TObjetoGridSimplePtr f = grid_->getObjeto(grid_->FixedRows() + i);
        if (f->seleccionado)
            medidas->setElemento(std::make_shared<TMedidaPersonal>(
                clasica_ ? nuevo_grupo::idClasica(f->getObjeto()) : nuevo_grupo::idDataCom(f->getObjeto())));
    }
    // The user-data routines bind the name: it is stored as typed, trimmed.
    const QString nombre = editNombre_->text().trimmed();
    if (nombre.isEmpty())
        return -1;
    // An existing group is changed in place, and the object is shared with whoever passed it to
    // setGrupo(). If storing fails, the old name and list are put back so that it does not show
    // values that were never saved.
    if (estado_ == 2 && grupo_) {
        const QString anterior = grupo_->getNombre();
        const TListaPtr anteriores = grupo_->getMedidas();
        grupo_->setNombre(nombre);
        grupo_->setMedidas(medidas);
        const int32_t r = TGestionPersonalizados::modificarGrupoMedidasPersonal(*grupo_);
        if (r != 1) {
            grupo_->setNombre(anterior);
            grupo_->setMedidas(anteriores);
        }
        return r;
    }
    // A new group starts with id -1. It is a local object, so grupo_ stays untouched and a failed
    // insert leaves nothing to restore.
    TGrupoMedidasPersonal grupo(-1, nombre);
    grupo.setMedidas(medidas);
    const TSistemaPtr sistema = TVentanaPrincipal::seleccionActual().SistemaSel;
    // The reference is stored as text: a system with reference 42 gives "42", and no selected
    // system gives "0".
    grupo.setRefSistema(QString::number(sistema ? sistema->getReferencia() : 0));
    return TGestionPersonalizados::insertarGrupoMedidasPersonal(grupo);
}

// --- Layout.

void TFrame_NuevoGrupoMedidas::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

// At the initial 784 x 424, w is 774 and the measurements panel is 424 - 90 = 334 high. With a 100
// wide label the edit starts at 10 + 100 + 5 = 115 and is min(560, 774 - 100 - 30) = 560 wide. The
// max(0, ...) calls keep sizes from going negative in a very small window.
void TFrame_NuevoGrupoMedidas::FrameResize()
{
    const int w = std::max(0, width() - 10);
    cabeceraNombre_->setGeometry(5, 5, w, 75);
    labelNombre_->setGeometry(10, 35, std::max(60, TUtilsTexto::anchoTexto(labelNombre_->font(), labelNombre_->text()) + 4), 28);
    editNombre_->setGeometry(labelNombre_->x() + labelNombre_->width() + 5, 34, std::min(560, std::max(0, w - labelNombre_->width() - 30)), 30);
    cabeceraMedidas_->setGeometry(5, 85, w, std::max(0, height() - 90));
    grid_->setGeometry(1, usuario::kAltoCabeceraPanel, std::max(0, w - 2),
                       std::max(0, cabeceraMedidas_->height() - usuario::kAltoCabeceraPanel - 1));
    panelMensaje_->move((width() - panelMensaje_->width()) / 2, (height() - panelMensaje_->height()) / 2);
}

// The check makes repeated calls harmless, which matters because the constant below already calls
// this once.
void registrarFrame_NuevoGrupoMedidas()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_NuevoGrupoMedidas::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_NuevoGrupoMedidas::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_NuevoGrupoMedidas(owner); });
}

namespace {
// Initialising this constant registers the frame during static initialisation, so the registry
// must already be usable at that point.
const bool kRegistradoNuevoGrupo = [] {
    registrarFrame_NuevoGrupoMedidas();
    return true;
}();
} // namespace

} // namespace korvex
