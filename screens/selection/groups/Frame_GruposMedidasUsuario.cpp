/*
 * Lists the personal measurement groups stored for the selected system and lets the user create,
 * change, delete or open one. The command buttons belong to the main window, so the frame enables
 * and disables them by name. cargarFrame must run before an action can be launched: it stores the
 * action and its text, which ejecutarAccion later hands to the frame that carries it out. estado_
 * remembers why the user left (1 create, 2 modify, 3 view values) and decides what the next
 * cargarFrame rebuilds. Once measurements have been read, interseccionMedidas picks out those that
 * belong to the selected group.
 */
#include "screens/selection/groups/Frame_GruposMedidasUsuario.h"

#include "screens/selection/usermodels/PanelMensajeUsuario.h"
#include "screens/selection/usermodels/UtilsUsuario.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/userdata/GestionPersonalizados.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/MedidaDataCom.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Etiqueta.h"
#include "foundation/types/MedidaDinamica.h"
#include "foundation/types/Sistema.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"

#include <QComboBox>
#include <QResizeEvent>
#include <QTextEdit>

#include <algorithm>

namespace korvex {

TFrame_GruposMedidasUsuario::TFrame_GruposMedidasUsuario(QWidget* owner)
    : TFrameBase(QLatin1String(kClase), owner)
{
    resize(784, 424);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    TConfiguracion* h = TConfiguracion::instancia();
    // Without a configuration object the panels take the colours of a default TInforAplicacion
    // instead of failing.
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();

    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_GruposMedidasUsuario"));
    cabecera_->setHeaderFontColor(info.ColorFuente);
    grid_ = crearListaPlantilla(cabecera_, QStringLiteral("ListGridSimple_GruposMedidasUsuario"));
    grid_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    grid_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_GruposMedidasUsuarioClick(); };
    grid_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_GruposMedidasUsuarioDblClick(); };

    panelInformativo_ = new QWidget(this);
    panelInformativo_->setObjectName(QStringLiteral("Panel_MensajeInformativo"));
    cabeceraMensaje_ = new THeaderPanel(panelInformativo_);
    cabeceraMensaje_->setObjectName(QStringLiteral("NxHeaderPanel_Mensaje"));
    cabeceraMensaje_->setHeaderFontColor(info.ColorFuente);
    cabeceraMensaje_->setCaption(usuario::texto(QStringLiteral("Etiqueta_Informacion")));
    richEdit_ = new QTextEdit(cabeceraMensaje_);
    richEdit_->setObjectName(QStringLiteral("RichEdit_Mensaje"));
    richEdit_->setReadOnly(true);
    richEdit_->setFrameShape(QFrame::NoFrame);
    richEdit_->setFont(usuario::arial(17));
    richEdit_->setPlainText(usuario::texto(QStringLiteral("Mensaje_NoGruposPersonalizados")));
    // This panel and the list header occupy the same place; cargarGrupos swaps them when there are
    // no groups.
    panelInformativo_->setVisible(false);

    panelMensaje_ = new TPanelMensajeUsuario(this);
    panelMensaje_->alAceptar = [this] { RoundButton_AceptarClick(); };
    panelMensaje_->alCancelar = [this] { RoundButton_CancelarClick(); };
    panelMensaje_->alOK = [this] { RoundButton_OKClick(); };
    listaGrupos_ = std::make_shared<TLista>();
    // The layout dereferences the panels and the grid, so it has to come after all of them have
    // been created.
    FrameResize();
}

TAXKorvex_Truck* TFrame_GruposMedidasUsuario::formulario() const
{
    // Climbs the chain of Qt parents until it meets the form. The result is null when the frame
    // hangs from some other widget, which is why callers test ventana() before using it.
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return f;
    return nullptr;
}

TVentanaPrincipal* TFrame_GruposMedidasUsuario::ventana() const { return TVentanaPrincipal::de(formulario()); }

void TFrame_GruposMedidasUsuario::habilitar(std::initializer_list<const char*> botones, bool estado) const
{
    // With no main window this does nothing, so handlers can call it unconditionally.
    if (TVentanaPrincipal* v = ventana())
        for (const char* b : botones)
            v->setComponenteHabilitado(QLatin1String(b), estado);
}

// --- Loading.

int32_t TFrame_GruposMedidasUsuario::cargarFrame(const QString& textoAccion, const TAccionPtr& accion)
{
    // Returns 1 when loaded and -1 when anything throws. The visibility of the three panels is
    // reset first because cargarGrupos hides the list header when it finds no groups and never
    // shows it again itself.
    try {
        textoAccion_ = textoAccion;
        accion_ = accion;
        panelMensaje_->setVisible(false);
        panelInformativo_->setVisible(false);
        cabecera_->setVisible(true);
        cargarComboExportImport();
        // Back from the live values of a group: the list stays as it was.
        if (estado_ != 3) {
            // These three buttons act on a selected row, and the reload leaves none selected. They
            // stay off until the user clicks a group.
            habilitar({"RoundButton_Modificar", "RoundButton_Continue", "RoundButton_Eliminar"}, false);
            grid_->borrarObjetos();
            cargarGrupos();
        }
        // The notice appears only on a fresh entry (state 0) with a list on show, not on the way
        // back from creating, modifying or viewing. isVisibleTo is used because isVisible would be
        // false while the frame itself is still hidden.
        if (estado_ == 0 && cabecera_->isVisibleTo(this)) {
            TConfiguracion* h = TConfiguracion::instancia();
            if (h) {
                const QString respuesta = h->obtenerMostrarMensaje_GrupoMedidas();
                // The stored answer is either "1", show the notice, or "0" followed by the version
                // for which the user silenced it. For example, "012" silences it while the current
                // version reads 12; once that reads 13, mid(1) no longer matches and the notice
                // returns.
                if (respuesta == QLatin1String("1")) {
                    mostrarMensajeAsignaciones();
                } else if (respuesta.mid(1) != TConfiguracion::getVersionOCXMant(h->getVersionSoft())) {
                    // Storing "1" keeps the notice coming back on later entries until the user
                    // ticks the box again.
                    h->guardarMostrarMensaje_GrupoMedidas(QStringLiteral("1"));
                    mostrarMensajeAsignaciones();
                }
            }
        }
        // The state serves for one return only. It is also cleared on failure, so a failed load
        // cannot make the next one skip rebuilding the list.
        estado_ = 0;
        FrameResize();
        return 1;
    } catch (...) {
        estado_ = 0;
        return -1;
    }
}

void TFrame_GruposMedidasUsuario::cargarComboExportImport()
{
    TVentanaPrincipal* v = ventana();
    auto* caja = v ? qobject_cast<QComboBox*>(v->componente(QStringLiteral("JvComboBox_ExportImport"))) : nullptr;
    if (!caja)
        return;
    // Clearing and refilling change the current index; blocking the signals keeps that from
    // looking like a choice made by the user.
    const QSignalBlocker bloqueo(caja);
    // Texts are cut to the combo width less 20 pixels, so a 180 pixel combo leaves 160 for them.
    // The lower limit of 0 covers a combo narrower than the margin.
    const int ancho = std::max(0, caja->width() - 20);
    caja->clear();
    for (const char* clave : {"Mensaje_ImportarGrupos", "Mensaje_ExportarGrupos"})
        caja->addItem(TUtilsTexto::recortarTextoAncho(caja->font(), ancho, usuario::texto(QLatin1String(clave))));
    // Qt shows the placeholder only while no entry is current, hence the index of -1 after
    // filling.
    caja->setCurrentIndex(-1);
    caja->setPlaceholderText(
        TUtilsTexto::recortarTextoAncho(caja->font(), ancho, usuario::texto(QStringLiteral("Mensaje_ImportExport"))));
}

void TFrame_GruposMedidasUsuario::cargarGrupos()
{
    grid_->borrarObjetos();
    const TSistemaPtr sistema = TVentanaPrincipal::seleccionActual().SistemaSel;
    // With no system selected there is nothing to query. The null result is replaced below by an
    // empty list, so listaGrupos_ can be used without a null check.
    listaGrupos_ = sistema ? TGestionPersonalizados::obtenerGruposMedidasPersonalesSistema(sistema->getReferencia())
                           : nullptr;
    if (!listaGrupos_)
        listaGrupos_ = std::make_shared<TLista>();
    if (listaGrupos_->vacia()) {
        panelInformativo_->setVisible(true);
        cabecera_->setVisible(false);
        return;
    }
    for (int32_t i = 0; i < listaGrupos_->numElementos(); ++i) {
        const auto g = listaGrupos_->getElemento<TGrupoMedidasPersonal>(i);
        auto fila = std::make_shared<TObjetoGridSimple>(g->getId(), g->getNombre());
        // The row carries the group itself, which is how getGrupoMedidasSeleccionado gets from the
        // grid selection back to the group.
        fila->setObjeto(g);
        grid_->anadirObjeto(fila);
    }
    grid_->updateObjetos();
    // No row is preselected: the user's click enables the buttons.
    grid_->setItemIndex(-1);
}

TObjectPtr TFrame_GruposMedidasUsuario::getGrupoMedidasSeleccionado() const
{
    const TObjetoGridSimplePtr fila = grid_->getObjeto(grid_->ItemIndex());
    return fila ? fila->getObjeto() : nullptr;
}

// --- The buttons.

void TFrame_GruposMedidasUsuario::ListGridSimple_GruposMedidasUsuarioClick()
{
    if (getGrupoMedidasSeleccionado())
        habilitar({"RoundButton_Continue", "RoundButton_Modificar", "RoundButton_Eliminar"}, true);
}

void TFrame_GruposMedidasUsuario::ListGridSimple_GruposMedidasUsuarioDblClick()
{
    TVentanaPrincipal* v = ventana();
    // The enabled state of Continue is the gate: a double click does nothing while that button is
    // off, and otherwise follows the same path as pressing it.
    if (v && v->componenteHabilitado(QStringLiteral("RoundButton_Continue")))
        v->RoundButton_ContinueClick();
}

void TFrame_GruposMedidasUsuario::ejecutarAccion()
{
    TVentanaPrincipal* v = ventana();
    // The target is found by the window's frame key and used through its interface. If the window,
    // the frame or the interface is missing, the action is silently not launched.
    if (auto* e = v ? dynamic_cast<IEjecutorAccionMedidas*>(v->frameDe(fTipoAccion)) : nullptr)
        e->realizarAccion(textoAccion_, accion_);
}

void TFrame_GruposMedidasUsuario::crearGrupo()
{
    // Set before the action runs, so that the next cargarFrame reloads the list, with any new
    // group in it, and skips the notice.
    estado_ = 1;
    ejecutarAccion();
}

void TFrame_GruposMedidasUsuario::modificarGrupo()
{
    if (!getGrupoMedidasSeleccionado())
        return;
    estado_ = 2;
    ejecutarAccion();
}

void TFrame_GruposMedidasUsuario::siguiente() { realizarAccionGrupo(); }

void TFrame_GruposMedidasUsuario::realizarAccionGrupo()
{
    if (!getGrupoMedidasSeleccionado())
        return;
    // The group's values show as plain values, not virtual instruments; the window's instruments button
    // offers them.
    if (TConfiguracion* h = TConfiguracion::instancia())
        h->setInstrumentosVirtuales(false);
    if (TVentanaPrincipal* v = ventana())
        if (auto* b = qobject_cast<TImageButton*>(v->componente(QStringLiteral("RoundButton_InstrumentosVirtuales")))) {
            // The button's three pictures are changed together so that its normal, pressed and
            // disabled looks agree with the plain-value mode just set.
            b->setBackground(usuario::imagen(QStringLiteral("BTNInst")));
            b->setBackgroundDown(usuario::imagen(QStringLiteral("BTNInstDown")));
            b->setBackgroundDisabled(usuario::imagen(QStringLiteral("BTNInstDis")));
        }
    // State 3 makes the next cargarFrame leave the grid and the row buttons alone, so the user
    // comes back to the same selected group.
    estado_ = 3;
    ejecutarAccion();
}

void TFrame_GruposMedidasUsuario::eliminarGrupo()
{
    if (getGrupoMedidasSeleccionado())
        mostrarMensajeEliminar();
}

void TFrame_GruposMedidasUsuario::mostrarMensajeEliminar()
{
    // The grid is locked while the question is open because accepting reads the selection again:
    // the group deleted must be the one asked about.
    grid_->setEnabled(false);
    panelMensaje_->pregunta(usuario::texto(QStringLiteral("Mensaje_EliminarGrupoPersonalizado")));
    panelMensaje_->centrar(cabecera_);
}

void TFrame_GruposMedidasUsuario::RoundButton_AceptarClick()
{
    panelMensaje_->setVisible(false);
    // The deletion has to precede cargarGrupos, which empties the grid and with it the selection
    // that identifies the group.
    if (auto g = std::dynamic_pointer_cast<TGrupoMedidasPersonal>(getGrupoMedidasSeleccionado()))
        TGestionPersonalizados::eliminarGrupoMedidasPersonal(*g);
    grid_->setEnabled(true);
    habilitar({"RoundButton_Modificar", "RoundButton_Continue", "RoundButton_Eliminar"}, false);
    // If that was the last group, this reload replaces the list with the information panel.
    cargarGrupos();
    habilitar({"RoundButton_Back", "RoundButton_Crear"}, true);
}

void TFrame_GruposMedidasUsuario::RoundButton_CancelarClick()
{
    panelMensaje_->setVisible(false);
    // Nothing was deleted and the row is still selected, so the buttons that need a selection are
    // enabled along with Back and Crear.
    habilitar({"RoundButton_Back", "RoundButton_Continue", "RoundButton_Crear", "RoundButton_Modificar",
               "RoundButton_Eliminar"},
              true);
    grid_->setEnabled(true);
}

void TFrame_GruposMedidasUsuario::mostrarMensajeAsignaciones()
{
    // Only Back and Crear need switching off here, since cargarFrame has already disabled the row
    // buttons before the notice opens.
    habilitar({"RoundButton_Back", "RoundButton_Crear"}, false);
    grid_->setEnabled(false);
    panelMensaje_->aviso(usuario::texto(QStringLiteral("Mensaje_AsignacionesActualizacion")));
    panelMensaje_->centrar(cabecera_);
}

void TFrame_GruposMedidasUsuario::RoundButton_OKClick()
{
    habilitar({"RoundButton_Back", "RoundButton_Crear"}, true);
    panelMensaje_->setVisible(false);
    grid_->setEnabled(true);
    TConfiguracion* h = TConfiguracion::instancia();
    // Ticking the box stores "0" plus the current version, the form cargarFrame compares. Left
    // unticked, the stored "1" remains and the notice shows on the next fresh entry.
    if (h && panelMensaje_->marcado())
        h->guardarMostrarMensaje_GrupoMedidas(QStringLiteral("0") + TConfiguracion::getVersionOCXMant(h->getVersionSoft()));
}

// --- The group's measurements among those read.

QByteArray TFrame_GruposMedidasUsuario::registroMedidasSeleccionadas(const TLista& medidas)
{
    // Builds one log line; ids 7 and 3 give " 2 MEDIDAS SELECCIONADAS: 7, 3, ", trailing separator
    // included. An element of another type or without a label is written as 0.
    QByteArray r = " " + QByteArray::number(medidas.numElementos()) + " MEDIDAS SELECCIONADAS: ";
    for (int32_t i = 0; i < medidas.numElementos(); ++i) {
        const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(medidas.getElemento(i));
        const TEtiquetaDesarrolloPtr e = m ? m->getEtiquetaDesarrollo() : nullptr;
        r += QByteArray::number(e ? e->getId() : 0) + ", ";
    }
    return r;
}

TListaPtr TFrame_GruposMedidasUsuario::interseccionMedidas(const TListaPtr& listaMedidas)
{
    auto resultado = std::make_shared<TLista>();
    const auto grupo = std::dynamic_pointer_cast<TGrupoMedidasPersonal>(getGrupoMedidasSeleccionado());
    // No selected group or nothing read gives an empty list, never null, and writes no log entry.
    if (!grupo || !listaMedidas || listaMedidas->vacia())
        return resultado;
    const TListaPtr delGrupo = grupo->getMedidas();
    // The first element decides how the ids of the whole list are read, so the list must hold a
    // single kind of measurement. An element of the other kind gets the id -1.
    const bool clasica = static_cast<bool>(std::dynamic_pointer_cast<TMedidaDinamica>(listaMedidas->getElemento(0)));
    auto idDe = [clasica](const TObjectPtr& o) -> int32_t {
        if (clasica) {
            const auto m = std::dynamic_pointer_cast<TMedidaDinamica>(o);
            return m && m->getEtiqueta() ? m->getEtiqueta()->getId() : -1;
        }
        const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(o);
        return m && m->getEtiquetaDesarrollo() ? m->getEtiquetaDesarrollo()->getId() : -1;
    };
    // The group drives the outer loop, so matches are added in the group's order, not in reading
    // order: a group with 7, 3 against readings 3, 5, 7 adds 7 and then 3. Group entries that were
    // not read are skipped.
    for (int32_t g = 0; delGrupo && g < delGrupo->numElementos(); ++g) {
        const auto mp = std::dynamic_pointer_cast<TMedidaPersonal>(delGrupo->getElemento(g));
        // The search does not stop at the first match, so several readings with the same id are
        // all added.
        for (int32_t i = 0; mp && i < listaMedidas->numElementos(); ++i)
            if (idDe(listaMedidas->getElemento(i)) == mp->getId())
                resultado->setElemento(listaMedidas->getElemento(i));
    }
    // Only the TMedidaDataCom kind is logged; the registro function casts to that type and would
    // write 0 for the classic one.
    if (!clasica)
        if (const TGestionLogPtr log = gestionLog())
            log->escribirMedida(registroMedidasSeleccionadas(*resultado));
    return resultado;
}

// --- Layout.

void TFrame_GruposMedidasUsuario::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

void TFrame_GruposMedidasUsuario::FrameResize()
{
    // A 5 pixel margin on each side: a 784 by 424 frame gives a 774 by 414 header, with the grid
    // 772 wide inside its border. The limits at 0 keep a very small frame from producing negative
    // sizes.
    const QRect r(5, 5, std::max(0, width() - 10), std::max(0, height() - 10));
    cabecera_->setGeometry(r);
    grid_->setGeometry(1, usuario::kAltoCabeceraPanel, std::max(0, r.width() - 2),
                       std::max(0, r.height() - usuario::kAltoCabeceraPanel - 1));
    panelInformativo_->setGeometry(r.x(), r.y(), r.width(), 96);
    cabeceraMensaje_->setGeometry(0, 0, r.width(), 96);
    richEdit_->setGeometry(1, usuario::kAltoCabeceraPanel, std::max(0, r.width() - 2), 96 - usuario::kAltoCabeceraPanel - 1);
    panelMensaje_->centrar(cabecera_);
    TVentanaPrincipal* v = ventana();
    QWidget* exportImport = v ? v->componente(QStringLiteral("Panel_ExportImport")) : nullptr;
    // The import/export panel belongs to the window but is placed from here, 17 pixels from the
    // right edge of the work panel: with widths of 1000 and 200 it goes to x = 783. Its vertical
    // position is kept.
    if (exportImport && v->panelWork())
        exportImport->move(v->panelWork()->width() - exportImport->width() - 17, exportImport->y());
}

void registrarFrame_GruposMedidasUsuario()
{
    // The check makes repeated calls harmless, as this function is public and also runs during
    // static initialisation.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_GruposMedidasUsuario::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_GruposMedidasUsuario::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_GruposMedidasUsuario(owner); });
}

namespace {
// The constant's value is not used; it exists so that its initialiser registers the frame when the
// program loads.
const bool kRegistradoGrupos = [] {
    registrarFrame_GruposMedidasUsuario();
    return true;
}();
} // namespace

} // namespace korvex
