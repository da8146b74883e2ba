/*
 * Shows the models of the personal brand in a one-column grid and lets the user delete, edit or
 * continue with the current one. A load runs from cargarFrame through cargarMarcaModelos, which
 * fetches or creates the brand, to cargarListaModelos, which fills the grid and settles three of
 * the buttons. The buttons and the import/export combo belong to the main window and are reached
 * by name, so without a window those steps do nothing. One message panel serves both the update
 * notice and the delete question; while either is up, the grid and five bar buttons are disabled,
 * and the panel's callbacks restore them.
 */
#include "screens/selection/usermodels/Frame_ConfiguracionModelo.h"
#include "screens/selection/usermodels/UtilsUsuario.h"

#include "screens/selection/usermodels/PanelMensajeUsuario.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/userdata/GestionPersonalizados.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"

#include <QComboBox>
#include <QResizeEvent>
#include <QTextEdit>

#include <algorithm>

namespace korvex {


TFrame_ConfiguracionModelo::TFrame_ConfiguracionModelo(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(usuario::kAnchoFrame, usuario::kAltoFrame);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();

    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_ConfiguracionModelo"));
    cabecera_->setHeaderFontColor(info.ColorFuente);
    grid_ = crearListaPlantilla(cabecera_, QStringLiteral("ListGridSimple_ConfiguracionModelo"));
    grid_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    // A double click counts as Continue, but only while that button is enabled, so it cannot get
    // past a state in which the button is off.
    grid_->OnDblClick = [this](TDiagnosisCustomGrid*) {
        TVentanaPrincipal* v = ventana();
        if (v && v->componenteHabilitado(QStringLiteral("RoundButton_Continue")))
            v->RoundButton_ContinueClick();
    };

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
    richEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richEdit_->setFont(usuario::arial(17));
    richEdit_->setPlainText(usuario::texto(QStringLiteral("Mensaje_NoModelosCustomizados")));
    panelInformativo_->setVisible(false);

    panelMensaje_ = new TPanelMensajeUsuario(this);
    panelMensaje_->alAceptar = [this] { RoundButton_AceptarClick(); };
    panelMensaje_->alCancelar = [this] { RoundButton_CancelarClick(); };
    panelMensaje_->alOK = [this] { RoundButton_OKClick(); };
    // Has to come last: the layout dereferences the panels and the grid created above.
    FrameResize();
}

// Climbs the parent chain until it meets the control. The result is null when the frame has no
// such ancestor, which ventana() and siguiente() allow for.
TAXKorvex_Truck* TFrame_ConfiguracionModelo::formulario() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return f;
    return nullptr;
}

TVentanaPrincipal* TFrame_ConfiguracionModelo::ventana() const { return TVentanaPrincipal::de(formulario()); }

void TFrame_ConfiguracionModelo::habilitar(std::initializer_list<const char*> botones, bool estado) const
{
    if (TVentanaPrincipal* v = ventana())
        for (const char* b : botones)
            v->setComponenteHabilitado(QLatin1String(b), estado);
}

// --- Loading.

bool TFrame_ConfiguracionModelo::event(QEvent* e)
{
    // The window's loader shows the frame in the work panel (also while the window itself is hidden):
    // every entry to the screen lists the models afresh from the user database.
    if (e->type() == QEvent::ShowToParent)
        cargarFrame(true);
    // The event goes on to the base class whether or not it triggered a load.
    return TFrameBase::event(e);
}

// Returns 1 on success and -1 when any step throws. The exception stops here, and whatever was
// done before it stays done.
int32_t TFrame_ConfiguracionModelo::cargarFrame(bool inicio)
{
    try {
        panelMensaje_->setVisible(false);
        panelInformativo_->setVisible(false);
        cabecera_->setVisible(true);
        // These three start disabled and come back on only when cargarListaModelos finds rows, so
        // a load that fails before that leaves them off.
        habilitar({"RoundButton_Modificar", "RoundButton_Continue", "RoundButton_Eliminar"}, false);
        grid_->borrarObjetos();
        cargarMarcaModelos();
        cargarComboExportImport();
        // The models must already be loaded, since cargarListaModelos sets
        // existenModelosPersonalizados_. With an empty list primeraVez_ stays true, so the notice
        // is still considered on a later entry that has models.
        if (inicio && primeraVez_ && existenModelosPersonalizados_) {
            // The notice is weighed once per load of the control.
            primeraVez_ = false;
            TConfiguracion* h = TConfiguracion::instancia();
            if (h) {
                // The stored answer is "1" to show the notice, or "0" followed by the version for
                // which it was dismissed. If the version text were "12", a stored "012" gives "12"
                // after mid(1) and nothing is shown; once the version becomes "13" the two differ,
                // the answer is reset to "1" and the notice appears.
                const QString respuesta = h->obtenerMostrarMensaje_VehicleConfiguration();
                const QString version = TConfiguracion::getVersionOCXMant(h->getVersionSoft());
                if (respuesta == QLatin1String("1")) {
                    mostrarAvisoActualizacion();
                } else if (respuesta.mid(1) != version) {
                    h->guardarMostrarMensaje_VehicleConfiguration(QStringLiteral("1"));
                    mostrarAvisoActualizacion();
                }
            }
        }
        FrameResize();
        return 1;
    } catch (...) {
        return -1;
    }
}

void TFrame_ConfiguracionModelo::cargarMarcaModelos()
{
    marca_ = TGestionPersonalizados::getMarcaPersonal(TGestionPersonalizados::kIdMarcaPersonal, false);
    if (marca_) {
        // A brand that comes back without a list gets an empty one here, so the code below need
        // not test for null.
        listaModelos_ = marca_->getModelos() ? marca_->getModelos() : std::make_shared<TLista>();
    } else {
        // With no brand found, one is built with an empty list and inserted at once, and the
        // screen then goes through the same empty-list path as a brand without models.
        marca_ = std::make_shared<TMarcaPersonal>(TGestionPersonalizados::kIdMarcaPersonal, QString::fromLatin1(TGestionPersonalizados::kNombreMarcaPersonal));
        marca_->setIdTipoVehiculo(TGestionPersonalizados::kTipoVehiculoMarcaPersonal);
        listaModelos_ = std::make_shared<TLista>();
        marca_->setModelos(listaModelos_);
        TGestionPersonalizados::insertarMarcaPersonal(*marca_, TGestionPersonalizados::kIdMarcaPersonal);
    }
    cargarListaModelos();
}

void TFrame_ConfiguracionModelo::cargarListaModelos()
{
    listaModelos_->ordenarOpcionesPorId();
    // Needed although cargarFrame clears the grid too: after a deletion this runs again through
    // cargarMarcaModelos alone.
    grid_->borrarObjetos();
    if (listaModelos_->vacia()) {
        panelInformativo_->setVisible(true);
        // The information panel has the same rectangle as the grid's header panel, so it must be
        // raised to cover it.
        panelInformativo_->raise();
        habilitar({"RoundButton_Modificar", "RoundButton_Continue", "RoundButton_Eliminar"}, false);
        existenModelosPersonalizados_ = false;
        return;
    }
    for (int32_t i = 0; i < listaModelos_->numElementos(); ++i) {
        const TModeloPersonalPtr m = listaModelos_->getElemento<TModeloPersonal>(i);
        auto fila = std::make_shared<TObjetoGridSimple>(m->getId(), m->getNombre());
        // The row carries the model itself; modeloActual gets it back from there.
        fila->setObjeto(m);
        grid_->anadirObjeto(fila);
    }
    grid_->updateObjetos();
    grid_->setEnabled(true);
    grid_->setItemIndex(0);
    habilitar({"RoundButton_Modificar", "RoundButton_Continue", "RoundButton_Eliminar"}, true);
    existenModelosPersonalizados_ = true;
}

void TFrame_ConfiguracionModelo::cargarComboExportImport()
{
    TVentanaPrincipal* v = ventana();
    auto* caja = v ? qobject_cast<QComboBox*>(v->componente(QStringLiteral("JvComboBox_ExportImport"))) : nullptr;
    if (!caja)
        return;
    // Clearing and filling a combo box changes its current index, and without the blocker that
    // would reach the window's handlers as if the user had chosen an entry.
    const QSignalBlocker bloqueo(caja);
    // Leaves 20 pixels of the width out of the text: a combo 120 wide trims to 100, and one
    // narrower than 20 trims to 0 instead of a negative width.
    const int ancho = std::max(0, caja->width() - 20);
    caja->clear();
    caja->addItem(TUtilsTexto::recortarTextoAncho(caja->font(), ancho, usuario::texto(QStringLiteral("Mensaje_ImportarModelos"))));
    caja->addItem(TUtilsTexto::recortarTextoAncho(caja->font(), ancho, usuario::texto(QStringLiteral("Mensaje_ExportarModelos"))));
    // Adding the first item selects it, so the index is put back to -1; the placeholder shows only
    // while nothing is selected.
    caja->setCurrentIndex(-1);
    caja->setPlaceholderText(TUtilsTexto::recortarTextoAncho(caja->font(), ancho, usuario::texto(QStringLiteral("Mensaje_ImportExport"))));
}

TModeloPersonalPtr TFrame_ConfiguracionModelo::modeloActual() const
{
    const int32_t i = grid_->ItemIndex();
    // Item indexes include the fixed rows. With 1 fixed row and 3 models, 1 to 3 are accepted,
    // while 0 and 4 give null.
    if (i < grid_->FixedRows() || i >= grid_->FixedRows() + grid_->countObjetos())
        return nullptr;
    const TObjetoGridSimplePtr fila = grid_->getObjeto(i);
    return fila ? std::dynamic_pointer_cast<TModeloPersonal>(fila->getObjeto()) : nullptr;
}

// --- The notice and the delete question.

void TFrame_ConfiguracionModelo::mostrarAvisoActualizacion()
{
    // Runs after the list has enabled its buttons, and so overrides them until
    // RoundButton_OKClick.
    habilitar({"RoundButton_Back", "RoundButton_Crear", "RoundButton_Modificar", "RoundButton_Continue",
               "RoundButton_Eliminar"},
              false);
    grid_->setEnabled(false);
    panelMensaje_->aviso(usuario::texto(QStringLiteral("Mensaje_AsignacionesActualizacion")));
    panelMensaje_->centrar(cabecera_);
}

void TFrame_ConfiguracionModelo::RoundButton_OKClick()
{
    // All five can be enabled without a check, because cargarFrame shows the notice only when
    // there are models.
    habilitar({"RoundButton_Back", "RoundButton_Crear", "RoundButton_Modificar", "RoundButton_Continue",
               "RoundButton_Eliminar"},
              true);
    panelMensaje_->setVisible(false);
    grid_->setEnabled(true);
    TConfiguracion* h = TConfiguracion::instancia();
    // Only a ticked box stores the dismissal. Otherwise the answer stays "1" and the notice
    // returns the next time the control is loaded.
    if (h && panelMensaje_->marcado())
        h->guardarMostrarMensaje_VehicleConfiguration(QStringLiteral("0") +
                                                      TConfiguracion::getVersionOCXMant(h->getVersionSoft()));
}

void TFrame_ConfiguracionModelo::eliminarModelo()
{
    if (modeloActual())
        mostrarPreguntaEliminar();
}

void TFrame_ConfiguracionModelo::mostrarPreguntaEliminar()
{
    habilitar({"RoundButton_Back", "RoundButton_Crear", "RoundButton_Modificar", "RoundButton_Continue",
               "RoundButton_Eliminar"},
              false);
    grid_->setEnabled(false);
    panelMensaje_->pregunta(usuario::texto(QStringLiteral("Mensaje_EliminarModeloPersonalizado")));
    panelMensaje_->centrar(cabecera_);
}

void TFrame_ConfiguracionModelo::RoundButton_AceptarClick()
{
    panelMensaje_->setVisible(false);
    // The model is looked up again on acceptance; the grid was disabled during the question, so
    // the user could not move to another row meanwhile.
    if (const TModeloPersonalPtr m = modeloActual())
        TGestionPersonalizados::eliminarModeloPersonal(*m);
    grid_->setEnabled(true);
    cargarMarcaModelos();
    // Only these two are enabled here. The reload has already set the other three by whether
    // models remain, and enabling them too would leave them on after the last model is deleted.
    habilitar({"RoundButton_Back", "RoundButton_Crear"}, true);
}

void TFrame_ConfiguracionModelo::RoundButton_CancelarClick()
{
    panelMensaje_->setVisible(false);
    habilitar({"RoundButton_Back", "RoundButton_Continue", "RoundButton_Crear", "RoundButton_Modificar",
               "RoundButton_Eliminar"},
              true);
    grid_->setEnabled(true);
}

// --- Modify and Continue.

void TFrame_ConfiguracionModelo::modificarModelo()
{
    TVentanaPrincipal* v = ventana();
    const TModeloPersonalPtr m = modeloActual();
    if (!v || !m)
        return;
    // A missing maintenance frame, or one without this interface, makes the cast null and the
    // request is dropped.
    auto* mant = dynamic_cast<IFrame_MantenimientoModeloVentana*>(v->frameDe(fMantenimientoModelo));
    if (mant)
        mant->editarModelo(m);
}

void TFrame_ConfiguracionModelo::siguiente()
{
    const TModeloPersonalPtr m = modeloActual();
    TAXKorvex_Truck* f = formulario();
    if (!m || !f)
        return;
    modelo_ = m;
    idModelo_ = m->getId();
    idMotorizacion_ = 0;
    if (TAdaptadorActiveX* a = adaptadorActiveXHost())
        a->seleccionarVehiculo(idModelo_);
    const TListaPtr motores = TGestionPersonalizados::obtenerMotorizacionesModeloPersonal(idModelo_);
    // Both calls open the same model; the second argument is -2 when it has motorisations and 0
    // when the list is null or empty.
    if (motores && !motores->vacia())
        f->abrirKorvex(idModelo_, -2, true);
    else
        f->abrirKorvex(idModelo_, 0, true);
}

// --- Layout.

void TFrame_ConfiguracionModelo::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

void TFrame_ConfiguracionModelo::FrameResize()
{
    // A 5 pixel margin on each side: a frame of 800 by 600 gives a panel of 790 by 590, and the
    // grid inside it is 788 wide. The max calls keep very small frames from producing negative
    // sizes.
    const QRect r(5, 5, std::max(0, width() - 10), std::max(0, height() - 10));
    cabecera_->setGeometry(r);
    grid_->setGeometry(1, usuario::kAltoCabeceraPanel, std::max(0, r.width() - 2), std::max(0, r.height() - usuario::kAltoCabeceraPanel - 1));
    panelInformativo_->setGeometry(r);
    cabeceraMensaje_->setGeometry(0, 0, r.width(), r.height());
    richEdit_->setGeometry(1, usuario::kAltoCabeceraPanel, std::max(0, r.width() - 2), std::max(0, r.height() - usuario::kAltoCabeceraPanel - 1));
    // Centred on the header panel, so its geometry must be set first.
    panelMensaje_->centrar(cabecera_);
    TVentanaPrincipal* v = ventana();
    QWidget* exportImport = v ? v->componente(QStringLiteral("Panel_ExportImport")) : nullptr;
    // Keeps the panel's right edge 17 pixels short of the work panel's width and leaves its height
    // position alone: widths of 1000 and 200 put it at x = 783.
    if (exportImport && v->panelWork())
        exportImport->move(v->panelWork()->width() - exportImport->width() - 17, exportImport->y());
}

// --- Registration.

void registrarFrame_ConfiguracionModelo()
{
    // The check makes repeated calls harmless, as registration can come both from the initialiser
    // below and from an explicit call.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_ConfiguracionModelo::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_ConfiguracionModelo::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_ConfiguracionModelo(owner); });
}

namespace lista_modelos {
// Initialising this constant registers the frame during static initialisation; its value is not
// otherwise used here.
const bool kRegistrado_lista_modelos = [] {
    registrarFrame_ConfiguracionModelo();
    return true;
}();
} // namespace lista_modelos

} // namespace korvex
