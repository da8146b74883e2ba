/*
 * Takes the user through creating or editing a personal model: a systems step, an optional engines
 * step and a name step, shown by hiding the other step panels. crearModelo or editarModelo must
 * run first, since they set estado_ (1 new, 2 edit) and the modelo_ that siguiente dereferences.
 * Combo choices cascade from type to make to model and fill the grids of available rows; mover and
 * quitar then change the working lists listaDenComerciales_ and listaMotorizaciones_. siguiente
 * advances and finally stores the model through TGestionPersonalizados, anterior steps back, and
 * volverALista hands control to the list screen.
 */
#include "screens/selection/usermodels/Frame_MantenimientoModelo.h"
#include "screens/selection/usermodels/UtilsUsuario.h"

#include "screens/selection/usermodels/Frame_ConfiguracionModelo.h"
#include "screens/selection/usermodels/PanelMensajeUsuario.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/userdata/DenComercialPersonal.h"
#include "catalogue/userdata/GestionPersonalizados.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/lists/Unit_ComboHintsBox.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Marca.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Motorizacion.h"
#include "foundation/types/TipoVehiculo.h"
#include "host/Unit_AXKorvex_Truck.h"

#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

#include <algorithm>

namespace korvex {

using Unit_ImageButton::TImageButton;

namespace mantenimiento_modelo {

// Height of the strip holding the three combo rows. The last row starts at y 105 and is 28 high,
// so it ends at 133 and fits; a fourth row at the same spacing would not.
constexpr int kAltoCajasModelo = 150;






// Matches by id only, because the working lists and the grid rows hold different objects for the
// same item. A null list contains nothing, and elements that are not a TOpcion are passed over.
bool contiene(const TListaPtr& lista, int32_t id)
{
    if (!lista)
        return false;
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        if (auto o = std::dynamic_pointer_cast<TOpcion>(lista->getElemento(i)); o && o->getId() == id)
            return true;
    return false;
}

// The rows of a grid, first data row first.
template <typename F>
void filas(TListGridSimple* g, F&& f)
{
    // Grid rows count the fixed rows, the objects do not: with one fixed row and three objects, f
    // receives rows 1, 2 and 3. f must not add or remove rows, as the count is read again on each
    // turn.
    for (int32_t i = 0; i < g->countObjetos(); ++i)
        f(g->FixedRows() + i, g->getObjeto(g->FixedRows() + i));
}

} // namespace mantenimiento_modelo
using namespace mantenimiento_modelo;

// Builds the three step panels over the same area and leaves only the systems one shown. The texts
// of labels and panel headers are not set here; the object names identify the controls.
TFrame_MantenimientoModelo::TFrame_MantenimientoModelo(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(usuario::kAnchoFrame, usuario::kAltoFrame);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    TConfiguracion* h = TConfiguracion::instancia();
    // Without a configuration instance the default TInforAplicacion supplies the header colour, so
    // the frame can still be built.
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();

    auto cabecera = [&](QWidget* padre, const char* nombre) {
        auto* c = new THeaderPanel(padre);
        c->setObjectName(QLatin1String(nombre));
        c->setHeaderFontColor(info.ColorFuente);
        return c;
    };
    // Column 0 is the tick and column 1 the name. mover and quitar read the name back with
    // getValor(1), so the column order and the way rows are filled have to change together.
    auto grid = [&](QWidget* padre, const char* nombre) {
        TListGridSimple* g = crearListaPlantilla(padre, QLatin1String(nombre));
        g->anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcChecked, 7, 27));
        g->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
        return g;
    };
    // The label spans x 20 to 170 and its box starts at 180, so giving both the same y puts them
    // on one line.
    auto etiqueta = [&](QWidget* padre, const char* nombre, int y) {
        auto* l = new QLabel(padre);
        l->setObjectName(QLatin1String(nombre));
        l->setFont(usuario::arial(15));
        l->setGeometry(20, y, 150, 28);
        return l;
    };
    // Generic on purpose: it returns the concrete type it was given, so the result can go straight
    // into a TComboBoxDiagnosis or a TComboHintsBox member.
    auto caja = [&](auto* c, const char* nombre, int y) {
        c->setObjectName(QLatin1String(nombre));
        c->setFont(usuario::arial(15));
        c->setGeometry(180, y, 485, 28);
        return c;
    };
    // FrameResize centres these buttons using the same width of 75; a new width must be changed
    // there too.
    auto boton = [&](QWidget* padre, const char* nombre, const char* texto) {
        auto* b = new TImageButton(padre);
        b->setObjectName(QLatin1String(nombre));
        b->setBackground(usuario::imagen(QStringLiteral("BTN75")));
        b->setBackgroundDown(usuario::imagen(QStringLiteral("BTN75Down")));
        b->setBackgroundDisabled(usuario::imagen(QStringLiteral("BTN75Dis")));
        b->setBackgroundSelected(usuario::imagen(QStringLiteral("BTN75Sel")));
        b->setCaption(QLatin1String(texto));
        b->resize(75, 31);
        return b;
    };

    // Systems.
    panelSistemas_ = cabecera(this, "NxHeaderPanel_MantenimientoSistemas");
    seleccionModelo_ = new QWidget(panelSistemas_);
    seleccionModelo_->setObjectName(QStringLiteral("Panel_SeleccionModelo"));
    etiqueta(seleccionModelo_, "Label_TipoVeh", 15);
    etiqueta(seleccionModelo_, "Label_Marca", 60);
    etiqueta(seleccionModelo_, "Label_Modelo", 105);
    tipo_ = caja(new TComboBoxDiagnosis(seleccionModelo_), "ComboBox_TipoVeh", 15);
    marca_ = caja(new TComboHintsBox(seleccionModelo_), "ComboHintsBox_Marca", 60);
    modeloCombo_ = caja(new TComboHintsBox(seleccionModelo_), "ComboHintsBox_Modelo", 105);
    cabDens_ = cabecera(panelSistemas_, "NxHeaderPanel_DenComerciales");
    dens_ = grid(cabDens_, "ListGridSimple_DenComerciales");
    botones_ = new QWidget(panelSistemas_);
    botones_->setObjectName(QStringLiteral("Panel_Botones"));
    boton(botones_, "RoundButton_Next", ">")->OnClick = [this](QObject*) { RoundButton_NextClick(); };
    boton(botones_, "RoundButton_Prev", "<")->OnClick = [this](QObject*) { RoundButton_PrevClick(); };
    cabDensSel_ = cabecera(panelSistemas_, "NxHeaderPanel_DenComercialesSeleccionadas");
    densSel_ = grid(cabDensSel_, "ListGridSimple_DenComercialesSeleccionadas");

    // Engines.
    panelMotor_ = cabecera(this, "NxHeaderPanel_MantenimientoMotorizacion");
    seleccionModeloMot_ = new QWidget(panelMotor_);
    seleccionModeloMot_->setObjectName(QStringLiteral("Panel_SeleccionModeloMot"));
    etiqueta(seleccionModeloMot_, "Label_TipoVehicMoto", 15);
    etiqueta(seleccionModeloMot_, "Label_MarcaMotor", 60);
    etiqueta(seleccionModeloMot_, "Label_ModeloMotor", 105);
    tipoMotor_ = caja(new TComboHintsBox(seleccionModeloMot_), "ComboHintsBox_TipoVehicMoto", 15);
    marcaMotor_ = caja(new TComboHintsBox(seleccionModeloMot_), "ComboHintsBox_MarcaMotor", 60);
    modeloMotor_ = caja(new TComboHintsBox(seleccionModeloMot_), "ComboHintsBox_ModeloMotor", 105);
    cabMotores_ = cabecera(panelMotor_, "NxHeaderPanel_Motorizaciones");
    motores_ = grid(cabMotores_, "ListGridSimple_Motorizaciones");
    botonesMotor_ = new QWidget(panelMotor_);
    botonesMotor_->setObjectName(QStringLiteral("Panel_BotonesMotorizaciones"));
    boton(botonesMotor_, "RoundButton_NextMotorizacion", ">")->OnClick = [this](QObject*) {
        RoundButton_NextMotorizacionClick();
    };
    boton(botonesMotor_, "RoundButton_PrevMotorizacion", "<")->OnClick = [this](QObject*) {
        RoundButton_PrevMotorizacionClick();
    };
    cabMotoresSel_ = cabecera(panelMotor_, "NxHeaderPanel_MotorizacionesSeleccionadas");
    motoresSel_ = grid(cabMotoresSel_, "ListGridSimple_MotorizacionesSeleccionadas");

    // Name.
    panelNombre_ = cabecera(this, "NxHeaderPanel_NombreModelo");
    editNombre_ = new QLineEdit(panelNombre_);
    editNombre_->setObjectName(QStringLiteral("Edit_NombreModelo"));
    editNombre_->setFont(usuario::arial(17));
    editNombre_->setGeometry(20, 60, 560, 30);
    connect(editNombre_, &QLineEdit::textChanged, this, [this] { Edit_NombreModeloChange(); });
    labelInfo_ = new QLabel(panelNombre_);
    labelInfo_->setObjectName(QStringLiteral("Label_Info"));
    labelInfo_->setFont(usuario::arial(15));
    labelInfo_->setGeometry(20, 30, 560, 26);

    // Created after the step panels, so Qt stacks it above them and the question is not hidden by
    // the step it belongs to.
    panelMensaje_ = new TPanelMensajeUsuario(this);
    panelMensaje_->alAceptar = [this] { RoundButton_AceptarClick(); };
    panelMensaje_->alCancelar = [this] { RoundButton_CancelarClick(); };

    // The cascade acts on a chosen item only; the frame's own fills block the boxes' signals.
    auto cambio = [this](QComboBox* c, void (TFrame_MantenimientoModelo::*h)()) {
        // c and h are captured by value because the connection outlives this helper. Index -1,
        // which Qt reports when a box is emptied or deselected, is dropped so that no handler runs
        // without a choice.
        connect(c, &QComboBox::currentIndexChanged, this, [this, c, h](int i) {
            if (i >= 0 && c->count() > 0)
                (this->*h)();
        });
    };
    cambio(tipo_, &TFrame_MantenimientoModelo::ComboBox_TipoVehChange);
    cambio(marca_, &TFrame_MantenimientoModelo::ComboHintsBox_MarcaChange);
    cambio(modeloCombo_, &TFrame_MantenimientoModelo::ComboHintsBox_ModeloChange);
    cambio(tipoMotor_, &TFrame_MantenimientoModelo::ComboHintsBox_TipoVehicMotoChange);
    cambio(marcaMotor_, &TFrame_MantenimientoModelo::ComboHintsBox_MarcaMotorChange);
    cambio(modeloMotor_, &TFrame_MantenimientoModelo::ComboHintsBox_ModeloMotorChange);

    panelMotor_->setVisible(false);
    panelNombre_->setVisible(false);
    // Both lists must exist from the start: mover appends to them without a null check.
    listaDenComerciales_ = std::make_shared<TLista>();
    listaMotorizaciones_ = std::make_shared<TLista>();
    // Qt holds back the resize event of a hidden widget until it is shown, so the layout is run
    // once by hand. It has to come last, as it places the children created above.
    FrameResize();
}

// Climbs the parent chain and takes the nearest form; null when the frame is not inside one, as
// may happen when it is built on its own.
TAXKorvex_Truck* TFrame_MantenimientoModelo::formulario() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return f;
    return nullptr;
}

TVentanaPrincipal* TFrame_MantenimientoModelo::ventana() const { return TVentanaPrincipal::de(formulario()); }

// Has no effect when there is no main window, so the steps can run without checking for one.
void TFrame_MantenimientoModelo::habilitar(const char* boton, bool estado) const
{
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QLatin1String(boton), estado);
}

// --- Starting.

void TFrame_MantenimientoModelo::limpiarControles()
{
    // Emptying the boxes also forces a fresh read: cargarTiposVehiculo fills a box only while it
    // has no items. The lists are reset along with the boxes because idElegido uses the box index
    // as an index into the list.
    for (QComboBox* c : std::initializer_list<QComboBox*>{tipo_, marca_, modeloCombo_, tipoMotor_, marcaMotor_,
                                                          modeloMotor_}) {
        const QSignalBlocker b(c);
        c->clear();
        c->setCurrentIndex(-1);
    }
    tipos_.reset();
    marcas_.reset();
    modelos_.reset();
    tiposMotor_.reset();
    marcasMotor_.reset();
    modelosMotor_.reset();
    dens_->borrarObjetos();
    motores_->borrarObjetos();
    motoresSel_->borrarObjetos();
    panelMensaje_->setVisible(false);
}

// Starts an empty model. densSel_ is cleared here because limpiarControles leaves it alone; when
// editing, cargarDatosModelo refills it instead.
void TFrame_MantenimientoModelo::crearModelo()
{
    estado_ = 1;
    limpiarControles();
    // Has to precede the clearing of the name: with the name panel hidden, Edit_NombreModeloChange
    // leaves the Continue button as it is.
    mostrarPanelMantenimientoSistemas();
    dens_->borrarObjetos();
    densSel_->borrarObjetos();
    // Id -1 marks a model that is not stored yet; siguiente puts it back when the insert fails.
    modelo_ = std::make_shared<TModeloPersonal>(-1, QString());
    listaMotorizaciones_ = std::make_shared<TLista>();
    listaDenComerciales_ = std::make_shared<TLista>();
    motorizaciones_ = false;
    editNombre_->clear();
    cargarTiposVehiculo(tipo_, tipos_, -1);
    cargarTiposVehiculo(tipoMotor_, tiposMotor_, -1);
    // Continue stays off until mover or quitar has changed the selection, so a new model cannot
    // leave the systems step untouched.
    habilitar("RoundButton_Continue", false);
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteVisible(QStringLiteral("Panel_ExportImport"), false);
}

// Anything that is not a TModeloPersonal, null included, returns before any state changes. modelo_
// then shares the caller's object rather than a copy, so changes made by siguiente are seen by
// whoever else holds it.
void TFrame_MantenimientoModelo::editarModelo(const TObjectPtr& modelo)
{
    auto m = std::dynamic_pointer_cast<TModeloPersonal>(modelo);
    if (!m)
        return;
    estado_ = 2;
    limpiarControles();
    modelo_ = m;
    motorizaciones_ = false;
    // Shown before cargarDatosModelo writes the name, so that the text change finds the name panel
    // hidden and does not touch Continue.
    mostrarPanelMantenimientoSistemas();
    cargarDatosModelo();
    cargarTiposVehiculo(tipo_, tipos_, -1);
    cargarTiposVehiculo(tipoMotor_, tiposMotor_, -1);
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteVisible(QStringLiteral("Panel_ExportImport"), false);
}

void TFrame_MantenimientoModelo::cargarDatosModelo()
{
    // The full name is preferred and the plain one used when it is empty. siguiente saves whatever
    // text stands here as the plain name.
    editNombre_->setText(modelo_->getNombreCompleto().isEmpty() ? modelo_->getNombre() : modelo_->getNombreCompleto());
    // The model read for the list carries no detail: its lists come from the user database.
    TListaPtr d = modelo_->getDenComerciales();
    // Only a null list triggers the read; an empty list counts as already loaded and is kept.
    if (!d)
        d = TGestionPersonalizados::obtenerDenComercialesModeloPersonal(modelo_->getId());
    TListaPtr m = modelo_->getMotorizaciones();
    if (!m)
        m = TGestionPersonalizados::obtenerMotorizacionesModeloPersonal(modelo_->getId());
    // A read that yields null becomes an empty list, which keeps the rule that the working lists
    // are never null once a model is loaded.
    listaDenComerciales_ = d ? d : std::make_shared<TLista>();
    listaMotorizaciones_ = m ? m : std::make_shared<TLista>();
    cargarDenComercialesSeleccionadas();
    cargarMotorizacionesSeleccionadas();
}

// Fills the box only when it is empty, then selects idTipo if it is given; -1 leaves the choice
// open. Signals are blocked, so neither the fill nor the selection starts the cascade.
void TFrame_MantenimientoModelo::cargarTiposVehiculo(TComboBoxDiagnosis* caja, TListaPtr& lista, int32_t idTipo)
{
    const QSignalBlocker b(caja);
    if (caja->count() == 0) {
        lista = std::make_shared<TLista>();
        const TListaPtr todos = TGestionPersonalizados::obtenerTiposVehiculoMantenimiento();
        for (int32_t i = 0; todos && i < todos->numElementos(); ++i) {
            const auto t = std::dynamic_pointer_cast<TTipoVehiculo>(todos->getElemento(i));
            // Skipped types go into neither the list nor the box. The two must stay index for
            // index: if the second of three types is skipped, the third sits at index 1 in both.
            if (!t || t->getAgrupacionPadre() < 0)
                continue;
            lista->setElemento(t);
            caja->addItem(t->getNombre());
        }
        caja->setCurrentIndex(-1);
    }
    for (int32_t i = 0; idTipo != -1 && lista && i < lista->numElementos(); ++i)
        if (lista->getElemento<TOpcion>(i)->getId() == idTipo)
            caja->setCurrentIndex(i);
}

// Replaces the box items and the list together, keeping the same index in both. Signals are
// blocked and nothing is left selected, so the handler of this box does not run and the caller has
// to empty whatever depends on it.
void TFrame_MantenimientoModelo::cargarMarcas(TComboBoxDiagnosis* caja, TListaPtr& lista, int32_t idTipo)
{
    const QSignalBlocker b(caja);
    caja->clear();
    lista = TGestionPersonalizados::obtenerMarcasTipoVehiculo(idTipo);
    if (!lista)
        lista = std::make_shared<TLista>();
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        caja->addItem(lista->getElemento<TOpcion>(i)->getNombre());
    caja->setCurrentIndex(-1);
}

// Works like cargarMarcas, one level down the cascade.
void TFrame_MantenimientoModelo::cargarModelos(TComboBoxDiagnosis* caja, TListaPtr& lista, int32_t idMarca)
{
    const QSignalBlocker b(caja);
    caja->clear();
    lista = TGestionPersonalizados::obtenerModelosMarca(idMarca);
    if (!lista)
        lista = std::make_shared<TLista>();
    for (int32_t i = 0; i < lista->numElementos(); ++i) {
        const auto m = std::dynamic_pointer_cast<TModelo>(lista->getElemento(i));
        const QString completo = m ? m->getNombreCompleto() : QString();
        // Shows the full name when the model has one and falls back to the plain name, so that an
        // item is not blank merely because the full name is missing.
        caja->addItem(completo.isEmpty() ? lista->getElemento<TOpcion>(i)->getNombre() : completo);
    }
    caja->setCurrentIndex(-1);
}

// --- The cascade.

namespace mantenimiento_modelo {
// Turns the box position into the id at the same position of its list. With ids 12, 30 and 41 and
// index 1 it gives 30; with no choice, no list or an index past the end it gives -1, which the
// grid loaders treat as nothing to show.
int32_t idElegido(QComboBox* c, const TListaPtr& lista)
{
    const int i = c->currentIndex();
    return lista && i >= 0 && i < lista->numElementos() ? lista->getElemento<TOpcion>(i)->getId() : -1;
}
} // namespace mantenimiento_modelo
using namespace mantenimiento_modelo;

// cargarMarcas blocks the make box, so the next handler does not run and the model box and its
// list are emptied here. Otherwise models of the previous type could still be chosen.
void TFrame_MantenimientoModelo::ComboBox_TipoVehChange()
{
    cargarMarcas(marca_, marcas_, idElegido(tipo_, tipos_));
    dens_->borrarObjetos();
    dens_->updateObjetos();
    const QSignalBlocker b(modeloCombo_);
    modeloCombo_->clear();
    modelos_.reset();
    // The next box opens by itself only when the frame is on screen; a change made while it is
    // hidden must not raise a popup.
    if (isVisible())
        marca_->showPopup();
}

void TFrame_MantenimientoModelo::ComboHintsBox_MarcaChange()
{
    cargarModelos(modeloCombo_, modelos_, idElegido(marca_, marcas_));
    motores_->borrarObjetos();
    motores_->updateObjetos();
    if (isVisible())
        modeloCombo_->showPopup();
}

void TFrame_MantenimientoModelo::ComboHintsBox_ModeloChange()
{
    cargarDenComercialesDisponibles(idElegido(modeloCombo_, modelos_));
}

// The engines side of the same cascade: the rows, the model box and its list all go, since they
// belonged to the previous type.
void TFrame_MantenimientoModelo::ComboHintsBox_TipoVehicMotoChange()
{
    cargarMarcas(marcaMotor_, marcasMotor_, idElegido(tipoMotor_, tiposMotor_));
    motores_->borrarObjetos();
    motores_->updateObjetos();
    const QSignalBlocker b(modeloMotor_);
    modeloMotor_->clear();
    modelosMotor_.reset();
    if (isVisible())
        marcaMotor_->showPopup();
}

void TFrame_MantenimientoModelo::ComboHintsBox_MarcaMotorChange()
{
    const int32_t idMarca = idElegido(marcaMotor_, marcasMotor_);
    cargarModelos(modeloMotor_, modelosMotor_, idMarca);
    // Engines are already listed once the make is known, with -1 standing for no model;
    // ComboHintsBox_ModeloMotorChange asks again with the chosen model.
    cargarMotorizacionesDisponibles(idMarca, -1);
}

void TFrame_MantenimientoModelo::ComboHintsBox_ModeloMotorChange()
{
    cargarMotorizacionesDisponibles(idElegido(marcaMotor_, marcasMotor_), idElegido(modeloMotor_, modelosMotor_));
}

// Rebuilds the available rows for one model; a negative id leaves the grid empty.
void TFrame_MantenimientoModelo::cargarDenComercialesDisponibles(int32_t idModelo)
{
    dens_->borrarObjetos();
    const TListaPtr lista = idModelo >= 0 ? TGestionPersonalizados::obtenerDenComercialesModeloSinGenericos(idModelo) : nullptr;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
        const auto d = lista->getElemento<TOpcion>(i);
        auto fila = std::make_shared<TObjetoGridSimple>(d->getId(), QString());
        fila->addValor(d->getNombre());
        fila->setObjeto(lista->getElemento(i));
        dens_->anadirObjeto(fila);
    }
    dens_->updateObjetos();
    // Ticks the rows already in the working list, so that coming back to a model shows what was
    // picked earlier. SelectCheckItem is used here to tick and in quitar to untick, hence the test
    // of seleccionado before the call.
    filas(dens_, [&](int32_t r, const TObjetoGridSimplePtr& f) {
        if (contiene(listaDenComerciales_, f->getId()) && !f->seleccionado)
            dens_->SelectCheckItem(r);
    });
}

// Only the make is required: a negative idMarca empties the grid, while idModelo may be -1. Rows
// already chosen are ticked afterwards, as for the systems.
void TFrame_MantenimientoModelo::cargarMotorizacionesDisponibles(int32_t idMarca, int32_t idModelo)
{
    motores_->borrarObjetos();
    const TListaPtr lista = idMarca >= 0 ? TGestionPersonalizados::obtenerMotorizacionesMarcaModelo(idMarca, idModelo) : nullptr;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
        const auto m = lista->getElemento<TOpcion>(i);
        auto fila = std::make_shared<TObjetoGridSimple>(m->getId(), QString());
        fila->addValor(m->getNombre());
        fila->setObjeto(lista->getElemento(i));
        motores_->anadirObjeto(fila);
    }
    motores_->updateObjetos();
    filas(motores_, [&](int32_t r, const TObjetoGridSimplePtr& f) {
        if (contiene(listaMotorizaciones_, f->getId()) && !f->seleccionado)
            motores_->SelectCheckItem(r);
    });
}

// Redraws a chosen grid from its working list. The list is the source and the grid a view of it,
// so a change goes into the list first and is then shown through here.
void TFrame_MantenimientoModelo::rellenarElegidas(TListGridSimple* elegidas, const TListaPtr& lista)
{
    elegidas->borrarObjetos();
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
        const auto o = lista->getElemento<TOpcion>(i);
        auto fila = std::make_shared<TObjetoGridSimple>(o->getId(), QString());
        fila->addValor(o->getNombre());
        fila->setObjeto(lista->getElemento(i));
        elegidas->anadirObjeto(fila);
    }
    elegidas->updateObjetos();
}

void TFrame_MantenimientoModelo::cargarDenComercialesSeleccionadas() { rellenarElegidas(densSel_, listaDenComerciales_); }
void TFrame_MantenimientoModelo::cargarMotorizacionesSeleccionadas()
{
    rellenarElegidas(motoresSel_, listaMotorizaciones_);
}

// --- Moving between the lists.

void TFrame_MantenimientoModelo::mover(TListGridSimple* disponibles, TListGridSimple* elegidas, TListaPtr& lista,
                                       bool motores)
{
    // With nothing ticked the press has no effect, and Continue keeps its present state.
    bool alguna = false;
    filas(disponibles, [&](int32_t, const TObjetoGridSimplePtr& f) { alguna = alguna || f->seleccionado; });
    if (!alguna)
        return;
    filas(disponibles, [&](int32_t, const TObjetoGridSimplePtr& f) {
        // Keeps ids unique in the list. With 4 already chosen and 4 and 9 ticked, only 9 is added,
        // giving 4 and 9; pressing again adds nothing.
        if (!f->seleccionado || contiene(lista, f->getId()))
            return;
        const QString nombre = f->getValor(1);
        // A new object of the type the model stores is built from id and name; the catalogue
        // object carried by the row is not put in the list.
        if (motores)
            lista->setElemento(std::make_shared<TMotorizacion>(f->getId(), nombre));
        else
            lista->setElemento(std::make_shared<TDenComercialPersonal>(f->getId(), nombre));
    });
    rellenarElegidas(elegidas, lista);
    filas(disponibles, [&](int32_t r, const TObjetoGridSimplePtr& f) {
        if (contiene(lista, f->getId()) && !f->seleccionado)
            disponibles->SelectItem(r);
    });
    habilitar("RoundButton_Continue", true);
}

// Removes the ticked rows of the chosen grid. lista is taken by reference because the frame's
// member itself is replaced by a new list.
void TFrame_MantenimientoModelo::quitar(TListGridSimple* disponibles, TListGridSimple* elegidas, TListaPtr& lista,
                                        bool motores)
{
    bool alguna = false;
    filas(elegidas, [&](int32_t, const TObjetoGridSimplePtr& f) { alguna = alguna || f->seleccionado; });
    if (!alguna)
        return;
    // The rows that stay are copied to a new list and the ids that go are noted. From 4, 9 and 12
    // with 9 ticked, nueva holds 4 and 12 and quitados holds 9.
    auto nueva = std::make_shared<TLista>();
    QList<int32_t> quitados;
    filas(elegidas, [&](int32_t, const TObjetoGridSimplePtr& f) {
        if (f->seleccionado) {
            quitados << f->getId();
            return;
        }
        const QString nombre = f->getValor(1);
        if (motores)
            nueva->setElemento(std::make_shared<TMotorizacion>(f->getId(), nombre));
        else
            nueva->setElemento(std::make_shared<TDenComercialPersonal>(f->getId(), nombre));
    });
    lista = nueva;
    rellenarElegidas(elegidas, lista);
    // Unticks the removed items on the available side, otherwise the next mover would add them
    // again. Only rows listed for the current choice can be affected.
    filas(disponibles, [&](int32_t r, const TObjetoGridSimplePtr& f) {
        if (quitados.contains(f->getId()) && f->seleccionado)
            disponibles->SelectCheckItem(r);
    });
    habilitar("RoundButton_Continue", true);
}

void TFrame_MantenimientoModelo::RoundButton_NextClick() { mover(dens_, densSel_, listaDenComerciales_, false); }
void TFrame_MantenimientoModelo::RoundButton_PrevClick() { quitar(dens_, densSel_, listaDenComerciales_, false); }
void TFrame_MantenimientoModelo::RoundButton_NextMotorizacionClick()
{
    mover(motores_, motoresSel_, listaMotorizaciones_, true);
}
void TFrame_MantenimientoModelo::RoundButton_PrevMotorizacionClick()
{
    quitar(motores_, motoresSel_, listaMotorizaciones_, true);
}

// --- The steps.

void TFrame_MantenimientoModelo::mostrarPanelMantenimientoSistemas()
{
    panelSistemas_->setVisible(true);
    panelMotor_->setVisible(false);
    panelNombre_->setVisible(false);
}

void TFrame_MantenimientoModelo::mostrarPanelMantenimientoMotorizacion()
{
    panelSistemas_->setVisible(false);
    panelMotor_->setVisible(true);
    panelNombre_->setVisible(false);
}

// Asks whether to go on to the engines, worded by estado_ for a new or an existing model. The
// answer arrives later through alAceptar or alCancelar, so the systems step stays shown underneath
// until then.
void TFrame_MantenimientoModelo::mostrarPreguntaMotorizaciones()
{
    panelMensaje_->pregunta(usuario::texto(estado_ == 1 ? QStringLiteral("Mensaje_AsociarMotorizacionesModelo")
                                                 : QStringLiteral("Mensaje_ModificarMotorizacionesModelo")));
    panelMensaje_->centrar(this);
}

void TFrame_MantenimientoModelo::RoundButton_AceptarClick()
{
    panelMensaje_->setVisible(false);
    mostrarPanelMantenimientoMotorizacion();
    // Records that the engines step was taken: anterior uses it to choose where to return from the
    // name step, and siguiente to decide whether a new model keeps its engines.
    motorizaciones_ = true;
}

// Skips the engines step. The working list is not emptied, but siguiente ignores it for a new
// model once motorizaciones_ is false.
void TFrame_MantenimientoModelo::RoundButton_CancelarClick()
{
    panelMensaje_->setVisible(false);
    mostrarPanelNombre();
    motorizaciones_ = false;
}

void TFrame_MantenimientoModelo::mostrarPanelNombre()
{
    // A new model starts this step blank each time, so a name typed before going back is lost;
    // when editing, the text is kept.
    if (estado_ == 1)
        editNombre_->clear();
    panelSistemas_->setVisible(false);
    panelMotor_->setVisible(false);
    panelNombre_->setVisible(true);
    // Called by hand because textChanged does not fire when the text stays the same, for example
    // when an empty box is cleared. The panel must be shown first, since the check is skipped
    // while it is hidden.
    Edit_NombreModeloChange();
    editNombre_->setFocus(Qt::OtherFocusReason);
}

QString TFrame_MantenimientoModelo::nombreEscrito() const { return editNombre_->text().trimmed(); }

void TFrame_MantenimientoModelo::Edit_NombreModeloChange()
{
    // A name of blanks only is no name.
    if (panelNombre_->isVisibleTo(this))
        habilitar("RoundButton_Continue", !nombreEscrito().isEmpty());
}

// Acts on whichever step is shown. isVisibleTo(this) asks about the panel within the frame, so it
// gives the right step even while the frame itself is hidden.
void TFrame_MantenimientoModelo::siguiente()
{
    // The systems panel is still shown behind an open question, so without this test the same
    // question would be put again.
    if (panelMensaje_->isVisibleTo(this))
        return;
    if (panelSistemas_->isVisibleTo(this)) {
        modelo_->setDenComerciales(listaDenComerciales_);
        mostrarPreguntaMotorizaciones();
        return;
    }
    if (panelMotor_->isVisibleTo(this)) {
        modelo_->setMotorizaciones(listaMotorizaciones_);
        mostrarPanelNombre();
        return;
    }
    const QString nombre = nombreEscrito();
    if (nombre.isEmpty())
        return;
    // The user-data routines bind the name: it is stored as typed, trimmed.
    const QString anterior = modelo_->getNombre();
    modelo_->setNombre(nombre);
    modelo_->setDenComerciales(listaDenComerciales_);
    // A new model whose question was last answered with no gets no engines, even if some were
    // picked on an earlier pass. When editing, a no keeps listaMotorizaciones_, which
    // cargarDatosModelo filled with the model's own engines.
    if (!motorizaciones_ && estado_ == 1)
        modelo_->setMotorizaciones(std::make_shared<TLista>());
    else
        modelo_->setMotorizaciones(listaMotorizaciones_);
    const int32_t r = estado_ == 1 ? TGestionPersonalizados::insertarModeloPersonal(TGestionPersonalizados::kIdMarcaPersonal, *modelo_)
                                   : TGestionPersonalizados::modificarModeloPersonal(*modelo_);
    // Only a result of 1 counts as stored.
    if (r != 1) {
        // Nothing was stored: the user is told and stays on the name step.
        if (estado_ == 1)
            modelo_->setId(-1);
        // When editing, modelo_ is the object passed to editarModelo, so the old name is put back
        // to keep it from showing a name that was not saved. The typed text stays in the box for
        // another try.
        modelo_->setNombre(anterior);
        if (TVentanaPrincipal* v = ventana())
            v->mostrarMensajeInformacion(usuario::texto(QStringLiteral("Mensaje_ErrorGuardarModelo")), false);
        return;
    }
    volverALista();
}

// Used both after a save and when backing out of the first step. Without a main window there is
// nowhere to go and the frame stays as it is.
void TFrame_MantenimientoModelo::volverALista()
{
    TVentanaPrincipal* v = ventana();
    if (!v)
        return;
    // The window reloads the list itself: no update notice on this return.
    if (auto* lista = dynamic_cast<TFrame_ConfiguracionModelo*>(v->frameDe(fConfiguracionModelo)))
        lista->setPrimeraVez(false);
    // Comes after setPrimeraVez, because this call loads the list screen and the flag has to be in
    // place by then.
    TFlujoPantallas::de(*v).cargar("cargarFrameConfiguracionModelos");
}

// Goes back one step: from systems to the list, from engines to systems. From the name step it
// returns to engines if they were visited and to systems otherwise.
void TFrame_MantenimientoModelo::anterior()
{
    if (panelMensaje_->isVisibleTo(this))
        panelMensaje_->setVisible(false);
    if (panelSistemas_->isVisibleTo(this)) {
        volverALista();
    } else if (panelMotor_->isVisibleTo(this) || !motorizaciones_) {
        mostrarPanelMantenimientoSistemas();
    } else {
        mostrarPanelMantenimientoMotorizacion();
    }
    // An empty name may have switched Continue off on the name step; it has to work again on the
    // step returned to.
    habilitar("RoundButton_Continue", true);
}

// --- Layout.

void TFrame_MantenimientoModelo::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

// Lays out both grid steps with one helper, hidden panels included, so that switching steps needs
// no new layout. The std::max calls keep sizes from going negative in a very small frame.
void TFrame_MantenimientoModelo::FrameResize()
{
    const QRect r(5, 5, std::max(0, width() - 10), std::max(0, height() - 10));
    auto colocar = [&](THeaderPanel* panel, QWidget* cajas, THeaderPanel* cabA, TListGridSimple* a, QWidget* bot,
                       THeaderPanel* cabB, TListGridSimple* b) {
        panel->setGeometry(r);
        const int w = r.width();
        cajas->setGeometry(1, usuario::kAltoCabeceraPanel, std::max(0, w - 2), kAltoCajasModelo);
        // Each grid takes half the width less 42, leaving the middle for the buttons. For w 1000,
        // ancho is 458 and anchoBot 83, a button sits at x 4 within its strip, and the right grid
        // runs from 542 to 1000.
        const int ancho = std::max(0, w / 2 - 42);
        const int alto = std::max(0, r.height() - kAltoCajasModelo - usuario::kAltoCabeceraPanel - 1);
        const int top = usuario::kAltoCabeceraPanel + kAltoCajasModelo;
        cabA->setGeometry(0, top, ancho, alto);
        a->setGeometry(1, usuario::kAltoCabeceraPanel, std::max(0, ancho - 2), std::max(0, alto - usuario::kAltoCabeceraPanel - 1));
        const int anchoBot = std::max(0, w - 2 * ancho - 1);
        bot->setGeometry(ancho + 1, top + 5, anchoBot, alto);
        const auto botones = bot->findChildren<TImageButton*>();
        // Buttons are placed by their index in the strip: the first at y 60, the next at 105.
        for (int i = 0; i < botones.size(); ++i)
            botones[i]->move(std::max(0, (anchoBot - 75) / 2), 60 + i * 45);
        cabB->setGeometry(ancho + 1 + anchoBot, top, ancho, alto);
        b->setGeometry(1, usuario::kAltoCabeceraPanel, std::max(0, ancho - 2), std::max(0, alto - usuario::kAltoCabeceraPanel - 1));
    };
    colocar(panelSistemas_, seleccionModelo_, cabDens_, dens_, botones_, cabDensSel_, densSel_);
    colocar(panelMotor_, seleccionModeloMot_, cabMotores_, motores_, botonesMotor_, cabMotoresSel_, motoresSel_);
    panelNombre_->setGeometry(r);
    // The message panel is centred again because its position depends on the frame's size.
    panelMensaje_->centrar(this);
}

// --- Registration.

void registrarFrame_MantenimientoModelo()
{
    // The test makes repeated calls harmless, so this can be called directly as well as by the
    // initialiser below.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_MantenimientoModelo::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_MantenimientoModelo::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_MantenimientoModelo(owner); });
}

namespace mantenimiento_modelo {
// Registers the class during static initialisation, so TRegistroFrames has to be usable that
// early. The bool exists only to make the lambda run.
const bool kRegistrado_mantenimiento_modelo = [] {
    registrarFrame_MantenimientoModelo();
    return true;
}();
} // namespace mantenimiento_modelo

} // namespace korvex
