/*
 * Shows the system types of the chosen vehicle on the left and, for the type clicked, the matching
 * trade names on the right, and keeps the window's buttons in step with the selection. Both loads
 * fill the left list and then run its click handler, which fills the right list; a single trade
 * name there is selected at once. The choice itself is held by the selection manager, and the
 * window's flow state and form receive the scan and technical-information flags. Count, width and
 * tick state live in members, so a load must clear them before it adds rows.
 */
#include "screens/selection/system/Frame_SeleccionSistema.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"
#include "techinfo/GestionInformacionTecnica.h"
#include "techinfo/services/InfoTecnicaSeleccion.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Favorito.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoSistema.h"
#include "foundation/types/TipoVehiculo.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "platform/widgets/RxSplitter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>

namespace korvex {

namespace {

constexpr int kAnchoDiseno = 782;
constexpr int kAltoDiseno = 422;
constexpr int kAnchoSplitter = 10;
constexpr int kAltoSearch = 60;
// Id of the select-all row in the type list. The click handler also uses it when a row carries no
// type, so the trade names are then asked for with -1 as well.
constexpr int kIdTodos = -1;

// Text for a key from the configuration. Without a configuration instance it yields an empty
// string, so the screen can still be built, just without captions.
QString mensaje(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

QImage bitmap(const QString& nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerBitmap(nombre) : QImage();
}

QFont fuenteGrid()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(17);
    return f;
}

TListGridSimple* nuevaGrid(QWidget* padre, const char* nombre)
{
    return crearListaPlantilla(padre, QLatin1String(nombre), TFrame_SeleccionSistema::kAltoFila);
}

// The cast gives null both for a missing row and for a row holding an object of another class, so
// callers need a single null check.
TTipoSistemaPtr tipoDeFila(const TObjetoGridSimplePtr& fila)
{
    return fila ? std::dynamic_pointer_cast<TTipoSistema>(fila->getObjeto()) : nullptr;
}

TDenominacionComercialPtr denDeFila(const TObjetoGridSimplePtr& fila)
{
    return fila ? std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto()) : nullptr;
}

// Gives 0 when there is no trade name or it has no system. Callers compare the result with 25 and
// 27, so 0 makes both scan flags false.
int32_t tipoDeDen(const TDenominacionComercialPtr& den)
{
    const TSistemaPtr s = den ? den->getSistema() : nullptr;
    return s ? s->getIdTipoSistema() : 0;
}

// Pending window messages once (the wait panel shows before a long selection).
void procesarMensajes()
{
    QCoreApplication::processEvents();
}

} // namespace

// Builds the children in code and gives them object names. The column layout and the final
// placement come last because they work on grids, panels and the splitter that must exist by then.
TFrame_SeleccionSistema::TFrame_SeleccionSistema(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(kAnchoDiseno, kAltoDiseno);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();

    panelSup_ = new QWidget(this);
    panelSup_->setObjectName(QStringLiteral("Panel_Sup"));
    panelInf_ = new QWidget(this);
    panelInf_->setObjectName(QStringLiteral("Panel_Inf"));
    contenedor_ = new QWidget(this);
    contenedor_->setObjectName(QStringLiteral("Panel_Contenedor"));

    splitter_ = new platform::TRxSplitter(contenedor_);
    splitter_->setObjectName(QStringLiteral("RxSplitter1"));
    splitter_->setHandleWidth(kAnchoSplitter);
    splitter_->setImagen(bitmap(QStringLiteral("Splitter")));

    panelTipo_ = new QWidget(splitter_);
    panelTipo_->setObjectName(QStringLiteral("Panel_TipoSistema"));
    cabeceraTipo_ = new THeaderPanel(panelTipo_);
    cabeceraTipo_->setObjectName(QStringLiteral("NxHeaderPanel_TipoSistema"));
    gridTipos_ = nuevaGrid(panelTipo_, "ListGridSimple_TipoSistema");
    // Check column with a width of 27, followed by the name column. The rows built in anadirTipos
    // carry two texts to match these two columns.
    gridTipos_->anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcChecked, 7, 27));
    gridTipos_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    gridTipos_->setCheckSeleccionado(false);
    gridTipos_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_TipoSistemaClick(); };

    panelSistema_ = new QWidget(splitter_);
    panelSistema_->setObjectName(QStringLiteral("Panel_Sistema"));
    cabeceraSistema_ = new THeaderPanel(panelSistema_);
    cabeceraSistema_->setObjectName(QStringLiteral("NxHeaderPanel_Sistema"));
    gridSistemas_ = nuevaGrid(panelSistema_, "ListGridSimple_Sistema");
    gridSistemas_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_SistemaClick(); };
    gridSistemas_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_SistemaDblClick(); };
    gridSistemas_->OnMouseUp = [this](TDiagnosisCustomGrid*, Qt::MouseButton b, Qt::KeyboardModifiers, int32_t x,
                                      int32_t y) { ListGridSimple_SistemaMouseUp(b, x, y); };
    splitter_->addWidget(panelTipo_);
    splitter_->addWidget(panelSistema_);
    splitter_->setImagen(bitmap(QStringLiteral("Splitter")));

    panelNoDenominaciones_ = new TRoundPanel(panelSistema_);
    panelNoDenominaciones_->setObjectName(QStringLiteral("RoundPanel_NoDenominaciones"));
    panelNoDenominaciones_->setCaption(mensaje(QStringLiteral("Mensaje_DiagnosisNoDisponible")));
    panelNoDenominaciones_->resize(300, 46);
    panelNoDenominaciones_->setVisible(false);

    panelSearch_ = new TRoundPanel(panelSistema_);
    panelSearch_->setObjectName(QStringLiteral("RoundPanel_Search"));
    panelSearch_->resize(300, kAltoSearch);
    panelSearch_->setVisible(false);
    editSearch_ = new QLineEdit(panelSearch_);
    editSearch_->setObjectName(QStringLiteral("Edit_Search"));
    editSearch_->setFont(fuenteGrid());
    // Only the Enter key starts a search. Typing or clearing the text has no effect on the right
    // list by itself, which lets the type click empty this field without a second load.
    connect(editSearch_, &QLineEdit::returnPressed, this, [this] { Edit_SearchKeyPress(QChar(13)); });
    botonSearch_ = new TImageButton(panelSearch_);
    botonSearch_->setObjectName(QStringLiteral("RoundButton_Search"));
    botonSearch_->setBackground(bitmap(QStringLiteral("BTN130")));
    botonSearch_->setBackgroundDown(bitmap(QStringLiteral("BTN130Down")));
    botonSearch_->setBackgroundDisabled(bitmap(QStringLiteral("BTN130Dis")));
    botonSearch_->setBackgroundSelected(bitmap(QStringLiteral("BTN130Sel")));
    botonSearch_->setFunctionCaption(QStringLiteral("F6"));
    botonSearch_->resize(130, 31);
    botonSearch_->OnClick = [this](QObject*) { RoundButton_SearchClick(); };

    // The frame's own question panel; hidden until a selection screen asks.
    panelMensaje_ = new QWidget(this);
    panelMensaje_->setObjectName(QStringLiteral("Panel_Mensaje"));
    panelMensaje_->resize(480, 189);
    panelMensaje_->setVisible(false);
    auto* label = new QLabel(panelMensaje_);
    label->setObjectName(QStringLiteral("Label_Mensaje"));
    label->setTextFormat(Qt::PlainText);
    for (const char* n : {"RoundButton_AceptarMensaje", "RoundButton_CancelarMensaje"}) {
        auto* b = new TRoundButton(panelMensaje_);
        b->setObjectName(QLatin1String(n));
    }

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    menuFavoritos_ = popup_->addAction(mensaje(QStringLiteral("Mensaje_AddFavoritos")));
    menuFavoritos_->setObjectName(QStringLiteral("Menu_AddToFavoritos"));
    connect(menuFavoritos_, &QAction::triggered, this, [this] { Menu_AddToFavoritosClick(); });

    // The search and the empty-list notice in the template's light colours, not the panel's dark default.
    for (TRoundPanel* p : {panelSearch_, panelNoDenominaciones_}) {
        p->setLightColor(0xFFFFFF);
        p->setDarkColor(info.colorGray60 ? info.colorGray60 : 0xA0A0A0);
    }
    for (THeaderPanel* c : {cabeceraTipo_, cabeceraSistema_})
        c->setHeaderFontColor(info.ColorFuente);
    // The notice grows with its translated caption: wrapped lines times the text height, plus 10.
    // Two lines of 20 pixels give a panel 50 high. An empty caption keeps the initial 46.
    if (TUtilsTexto::anchoTexto(panelNoDenominaciones_->font(), panelNoDenominaciones_->Caption()) > 0) {
        const QFont f = panelNoDenominaciones_->font();
        const int lineas = TUtilsTexto::numeroLineasAjustado(f, std::max(1, panelNoDenominaciones_->width() - 10),
                                                             panelNoDenominaciones_->Caption());
        panelNoDenominaciones_->resize(panelNoDenominaciones_->width(), lineas * TUtilsTexto::altoTexto(f) + 10);
    }
    configurarColumnasSistema(1);
    // The generic parameter files of the trailers live in the installation.
    if (h)
        QDir().mkpath(h->getPath() + QStringLiteral("Trailer_Datasets"));
    // Placed by hand once, because Qt holds back the resize event of a widget that is not shown
    // yet; without this call the children would keep their default geometry until then.
    FrameResize();
}

// --- The window.

TAXKorvex_Truck* TFrame_SeleccionSistema::formulario() const
{
    // Climbs the parent chain to the first main form. A frame that is not inside one gets null,
    // and ventana() and flujo() pass that on, so each user of these three has to check for null.
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return f;
    return nullptr;
}

TVentanaPrincipal* TFrame_SeleccionSistema::ventana() const
{
    return TVentanaPrincipal::de(formulario());
}

TEstadoFlujo* TFrame_SeleccionSistema::flujo() const
{
    TVentanaPrincipal* v = ventana();
    return v ? &v->flujo : nullptr;
}

void TFrame_SeleccionSistema::habilitar(const char* boton, bool estado) const
{
    // Does nothing when the frame has no main window, so handlers may call it without checking
    // first.
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QLatin1String(boton), estado);
}

bool TFrame_SeleccionSistema::habilitado(const char* boton) const
{
    TVentanaPrincipal* v = ventana();
    return v && v->componenteHabilitado(QLatin1String(boton));
}

// --- Loading.

void TFrame_SeleccionSistema::reiniciar()
{
    // Gives the right list the height of the left one again, undoing the room taken by a visible
    // search bar. The type count must be 0 here because anadirTipos only adds to it, and
    // seleccionado_ must be false because the new rows have no select-all state applied yet.
    // Dropping listaConexiones_ makes the overview test in the type click read it as "no
    // connections" until a list has been loaded.
    gridSistemas_->resize(gridSistemas_->width(), gridTipos_->height());
    panelNoDenominaciones_->setVisible(false);
    numeroTipoSistemas_ = 0;
    seleccionado_ = false;
    gridTipos_->borrarObjetos();
    gridSistemas_->borrarObjetos();
    listaSinFiltro_.reset();
    listaConexiones_.reset();
}

void TFrame_SeleccionSistema::ajustarMargenSuperior()
{
    // The top margin is 20 when either of the window's two upper panels is visible and 5
    // otherwise. FrameResize reads the height set here back from the panel, so the margin survives
    // later resizes.
    TVentanaPrincipal* v = ventana();
    const bool alto = v && (v->componenteVisible(QStringLiteral("Panel_BotonesSuperior")) ||
                            v->componenteVisible(QStringLiteral("Panel_AvailableModels")));
    panelSup_->setGeometry(0, 0, width(), alto ? 20 : 5);
    FrameResize();
}

// Catalogue load. Filling the types already runs the type click and with it the loading of the
// trade names, so everything cleared by reiniciar() has to be cleared before. An exception
// anywhere inside ends in -1 instead of leaving the method.
int32_t TFrame_SeleccionSistema::cargarFrame(const TMotorizacionPtr& motorizacion)
{
    try {
        // Just the starting state: as soon as trade names are loaded, mostrarDenominaciones
        // decides again by their number whether the bar is shown.
        mostrarBusqueda(false);
        reiniciar();
        ajustarMargenSuperior();
        cargarTiposSistemas();
        comprobarInformacionTecnicaModelo(motorizacion);
        // Has to follow the loading of the types, which counts the rows and may have enabled the
        // overview button through the click handler; this check then overrules it. A list with a
        // single row counts 1 and shows the notice, two rows count 2 and do not.
        if (numeroTipoSistemas_ < 2) {
            panelNoDenominaciones_->setVisible(true);
            habilitar("RoundButton_SystemOverview", false);
        }
        if (TVentanaPrincipal* v = ventana())
            v->setComponenteHabilitado(QStringLiteral("Panel_Work"), true);
        gridTipos_->setFocus(Qt::OtherFocusReason);
        return 1;
    } catch (...) {
        return -1;
    }
}

// Same steps as cargarFrame with the generic type list. The count tested below is the length of
// the list received, not the number of rows shown, since cargarTiposSistemasGeneric sets it
// directly.
int32_t TFrame_SeleccionSistema::cargarFrameGenerico(const TMotorizacionPtr& motorizacion)
{
    try {
        editSearch_->clear();
        reiniciar();
        // Shows the bar for the time being. If a type row exists, its click reaches
        // mostrarDenominaciones, which hides the bar again for 10 trade names or fewer.
        mostrarBusqueda(true);
        ajustarMargenSuperior();
        cargarTiposSistemasGeneric();
        comprobarInformacionTecnicaModelo(motorizacion);
        if (numeroTipoSistemas_ < 2) {
            panelNoDenominaciones_->setVisible(true);
            habilitar("RoundButton_SystemOverview", false);
        }
        botonSearch_->setFunctionCaption(QStringLiteral("F6"));
        gridTipos_->setFocus(Qt::OtherFocusReason);
        return 1;
    } catch (...) {
        return -1;
    }
}

// Adds one row per type, with the entry at index `primero` moved to the top and the rest in list
// order; -1 moves nothing. Types 7, 25, 8 with primero = 1 become 25, 7, 8. Type 725 is left out
// on both roads and type 25 on the generic one. widthMax_ keeps the widest name seen, so the
// callers set it to 0 beforehand.
void TFrame_SeleccionSistema::anadirTipos(const TListaPtr& lista, int32_t primero, bool generico)
{
    const QFont f = gridTipos_->font();
    auto anadir = [&](const TTipoSistemaPtr& t) {
        if (!t || t->getId() == 725 || (generico && t->getId() == 25))
            return;
        // The first text stands in the check column; the name is the second.
        auto fila = std::make_shared<TObjetoGridSimple>(t->getId(), t->getNombre());
        fila->addValor(t->getNombre());
        fila->setObjeto(t);
        gridTipos_->anadirObjeto(fila);
        // On the generic road the count was already set from the list length, so counting here too
        // would double it.
        if (!generico)
            ++numeroTipoSistemas_;
        widthMax_ = std::max(widthMax_, TUtilsTexto::anchoTexto(f, t->getNombre()));
    };
    if (primero >= 0)
        anadir(lista->getElemento<TTipoSistema>(primero));
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        if (i != primero)
            anadir(lista->getElemento<TTipoSistema>(i));
}

// Selects the starting row and runs its click, which loads the right side; an empty list skips
// both. The requested index is limited to the last row: asking for 1 with a single row selects 0.
void TFrame_SeleccionSistema::terminarTipos(int32_t preseleccion)
{
    gridTipos_->updateObjetos();
    if (gridTipos_->countObjetos() > 0) {
        gridTipos_->setItemIndex(std::min(preseleccion, gridTipos_->countObjetos() - 1));
        gridTipos_->SelectItem(gridTipos_->ItemIndex());
        ListGridSimple_TipoSistemaClick();
    }
    // Turns the widest name into a pane width by adding 39, so a name of 150 pixels gives 189. If
    // the rows are higher than the grid, the scroll bar's width is added as well and conScroll_
    // records it, so that ajustarAnchoPaneles does not add it a second time.
    widthMax_ += 39;
    if (kAltoFila * gridTipos_->countObjetos() > gridTipos_->height()) {
        widthMax_ += QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        conScroll_ = true;
    }
    ajustarAnchoPaneles();
}

void TFrame_SeleccionSistema::cargarTiposSistemas()
{
    habilitar("RoundButton_Continue", false);
    TGestionSeleccion* s = gestionSeleccion();
    const TListaPtr lista = s ? s->obtenerTiposSistemas(true) : std::make_shared<TLista>();
    widthMax_ = 0;
    conScroll_ = false;
    int32_t scan = -1;
    // Looks for type 25, which goes to the top of the list. The loop condition stops at the first
    // match.
    for (int32_t i = 0; lista && i < lista->numElementos() && scan < 0; ++i)
        if (const TTipoSistemaPtr t = lista->getElemento<TTipoSistema>(i); t && t->getId() == 25)
            scan = i;
    if (lista)
        anadirTipos(lista, scan, false);
    // With type 25 on top, the row below it is the starting row, so opening the screen does not
    // begin on the scan entry unless it is the only one.
    terminarTipos(scan >= 0 ? 1 : 0);
}

void TFrame_SeleccionSistema::cargarTiposSistemasGeneric()
{
    habilitar("RoundButton_Continue", false);
    TGestionSeleccion* s = gestionSeleccion();
    const TListaPtr lista = s ? s->obtenerTiposSistemasGeneric() : std::make_shared<TLista>();
    widthMax_ = 0;
    conScroll_ = false;
    // Counts the whole list received, including entries that anadirTipos leaves out on this road.
    numeroTipoSistemas_ = lista ? lista->numElementos() : 0;
    int32_t generico = -1;
    for (int32_t i = 0; lista && i < lista->numElementos() && generico < 0; ++i)
        if (const TTipoSistemaPtr t = lista->getElemento<TTipoSistema>(i); t && t->getId() == 39)
            generico = i;
    // Without a type 39 in the list no row is added at all, and terminarTipos then has nothing to
    // select.
    if (generico >= 0)
        anadirTipos(lista, generico, true);
    terminarTipos(generico >= 0 ? 1 : 0);
}

// --- The system types.

void TFrame_SeleccionSistema::ListGridSimple_TipoSistemaClick()
{
    // Runs for user clicks and at the end of each load. The buttons tied to a trade name go off
    // first, because the old one no longer applies; they come back through
    // ListGridSimple_SistemaClick when a trade name is picked. The order after that is ticks,
    // trade names, scan flags and overview button, each step using results of the earlier ones.
    habilitar("RoundButton_Continue", false);
    habilitar("RoundButton_SystemData", false);
    habilitar("RoundButton_DTCLookUp", false);
    if (gridTipos_->countObjetos() == 0)
        return;
    int32_t indice = gridTipos_->ItemIndex();
    // An index outside the data rows falls back to the first data row, so a click on no valid row
    // still loads a type.
    if (indice < gridTipos_->FixedRows() || indice >= gridTipos_->FixedRows() + gridTipos_->countObjetos())
        indice = gridTipos_->FixedRows();
    const TObjetoGridSimplePtr r = gridTipos_->getObjeto(indice);
    const TTipoSistemaPtr tipo = tipoDeFila(r);
    // The old rows and the old trade name go before the new list is loaded.
    // ListGridSimple_SistemaClick returns early when the clicked trade name is already the
    // selected one, which would leave the buttons just disabled as they are.
    gridSistemas_->borrarObjetos();
    if (TGestionSeleccion* s = gestionSeleccion())
        s->seleccionarDenComercial(-1, -1);

    // The ticks follow the select-all row; only the first one found counts.
    TObjetoGridSimplePtr todos;
    std::vector<TObjetoGridSimplePtr> filas;
    for (int32_t i = 0; i < gridTipos_->countObjetos(); ++i) {
        const TObjetoGridSimplePtr f = gridTipos_->getObjeto(gridTipos_->FixedRows() + i);
        const TTipoSistemaPtr t = tipoDeFila(f);
        if (!todos && t && t->getId() == kIdTodos)
            todos = f;
        else
            filas.push_back(f);
    }
    // Tells whether a row other than the select-all row is ticked, leaving out `salvo`. Null
    // leaves out none.
    auto algunaMarcada = [&](const TObjetoGridSimplePtr& salvo) {
        return std::any_of(filas.begin(), filas.end(),
                           [&](const TObjetoGridSimplePtr& f) { return f != salvo && f->seleccionado; });
    };
    bool ningunaMarcada = false;
    // Click on the select-all row. seleccionado_ remembers the state already applied to the other
    // rows, so they are rewritten only when the tick has really changed. Ticked with seleccionado_
    // false ticks all; unticked with seleccionado_ true clears all. Merely selecting the unticked
    // row changes nothing and just finds out whether another row is ticked.
    if (todos && r == todos) {
        if (todos->seleccionado && !seleccionado_) {
            for (const auto& f : filas)
                f->seleccionado = true;
            seleccionado_ = true;
        } else if (!todos->seleccionado && seleccionado_) {
            for (const auto& f : filas)
                f->seleccionado = false;
            seleccionado_ = false;
            ningunaMarcada = true;
        } else if (!todos->seleccionado) {
            ningunaMarcada = !algunaMarcada(nullptr);
        }
    } else if (!r->seleccionado) {
        // An unticked row means that not all are ticked, so the select-all tick goes too.
        // seleccionado_ must be cleared with it, or the next tick on the select-all row would be
        // taken as already applied.
        if (todos && todos->seleccionado)
            todos->seleccionado = false;
        seleccionado_ = false;
        ningunaMarcada = !algunaMarcada(r);
    } else {
        // Ticking the last open row ticks the select-all row as well. With three types, two of
        // them ticked, a tick on the third sets it; with only one ticked before, the select-all
        // row stays or becomes unticked.
        const bool todasOtras = std::all_of(filas.begin(), filas.end(),
                                            [&](const TObjetoGridSimplePtr& f) { return f == r || f->seleccionado; });
        if (todos && todasOtras && !todos->seleccionado) {
            todos->seleccionado = true;
            seleccionado_ = true;
        } else if (todos && !todasOtras && todos->seleccionado) {
            todos->seleccionado = false;
            seleccionado_ = false;
        }
    }
    gridTipos_->update();

    const int32_t idTipo = tipo ? tipo->getId() : kIdTodos;
    // Comes before the overview test below, because loading the trade names is what fills
    // listaConexiones_.
    cargarDenominacionesTipoSistema(idTipo);

    TEstadoFlujo* e = flujo();
    TAXKorvex_Truck* form = formulario();
    // Types 25 and 27 each raise their own flag and lower the other one, so at most one of the two
    // is set. Neither offers the system overview.
    if (idTipo == 25 || idTipo == 27) {
        if (e)
            e->systemScanFirm = idTipo == 25;
        if (form)
            form->accesoPorVSS = idTipo == 27;
        habilitar("RoundButton_SystemOverview", false);
    } else {
        // Both flags must be lowered here, otherwise a scan type clicked earlier would still count
        // for an ordinary type.
        if (e)
            e->systemScanFirm = false;
        if (form)
            form->accesoPorVSS = false;
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        const int32_t idModelo = sel.ModeloSel ? sel.ModeloSel->getId() : 0;
        // The overview needs direct connections and a model, vehicle type and access road that are
        // not ruled out. The checks for types 27 and 39 ask the catalogue about the whole model,
        // not about the row clicked. Independently of all this, the button also stays off while no
        // type is ticked.
        const bool sinOverview =
            !listaConexiones_ || listaConexiones_->vacia() || idModelo == 690 || idModelo == 689 ||
            modeloConTipo(27) || (sel.TipoVehiculoSel && sel.TipoVehiculoSel->getId() == 7) || modeloConTipo(39) ||
            modeloExcluidoSystemOverview() ||
            (form && form->habilitarModelosDisponibles && form->modeloPersonalizado);
        habilitar("RoundButton_SystemOverview", !sinOverview && !ningunaMarcada);
    }
    editSearch_->clear();
}

// True when the current selection has at least one trade name of this type. A missing manager or a
// null list counts as none.
bool TFrame_SeleccionSistema::modeloConTipo(int32_t idTipo) const
{
    TGestionSeleccion* s = gestionSeleccion();
    const TListaPtr l = s ? s->obtenerDenominacionesComerciales(idTipo) : nullptr;
    return l && !l->vacia();
}

// Keeps the unfiltered list in listaSinFiltro_, from which the search later filters without asking
// the catalogue again.
void TFrame_SeleccionSistema::cargarDenominacionesTipoSistema(int32_t idTipo)
{
    TGestionSeleccion* s = gestionSeleccion();
    listaSinFiltro_ = s ? s->obtenerDenominacionesComerciales(idTipo) : nullptr;
    mostrarDenominaciones();
}

// Collects the objects of the ticked rows in display order. A ticked select-all row is part of the
// result, because its row carries a type object too, the one with id -1. With nothing ticked the
// list is empty, not null.
TListaPtr TFrame_SeleccionSistema::tiposSistemaMarcados() const
{
    auto l = std::make_shared<TLista>();
    for (int32_t i = 0; i < gridTipos_->countObjetos(); ++i) {
        const TObjetoGridSimplePtr f = gridTipos_->getObjeto(gridTipos_->FixedRows() + i);
        if (f && f->getObjeto() && f->seleccionado)
            l->setElemento(f->getObjeto());
    }
    return l;
}

// --- The trade names.

void TFrame_SeleccionSistema::mostrarBusqueda(bool mostrar)
{
    panelSearch_->setVisible(mostrar);
    FrameResize();
}

// Picks the column layout from the widest code: 3 as soon as one code is wider than half the grid,
// else 1. In a grid 400 wide, a code of 201 pixels gives 3 and one of 200 still gives 1.
int32_t TFrame_SeleccionSistema::valorVision(const TLista& lista) const
{
    const QFont f = gridSistemas_->font();
    const int mitad = gridSistemas_->width() / 2;
    for (int32_t i = 0; i < lista.numElementos(); ++i)
        if (const auto d = lista.getElemento<TDenominacionComercial>(i);
            d && TUtilsTexto::anchoTexto(f, d->getCodigo()) > mitad)
            return 3;
    return 1;
}

// A row's values are, by index, 0 the name, 1 the code and 2 the favourite mark. Index 2 is read
// by the right-click handler and written by the menu handler, so the order of the addValor calls
// must not change. The system's name is preferred; the trade name's own stands in when there is no
// system.
void TFrame_SeleccionSistema::anadirFila(const TDenominacionComercialPtr& den, bool marcaFavorito)
{
    const TSistemaPtr s = den->getSistema();
    const QString nombre = s ? s->getNombre() : den->getNombre();
    auto fila = std::make_shared<TObjetoGridSimple>(den->getId(), nombre);
    fila->addValor(den->getCodigo());
    TAXKorvex_Truck* form = formulario();
    fila->addValor(marcaFavorito && form && form->nafta && esFavorito(den->getId()) ? QStringLiteral("1") : QString());
    fila->setObjeto(den);
    gridSistemas_->anadirObjeto(fila);
}

// Fills the right list from listaSinFiltro_. The steps depend on each other: sort, reorder, choose
// the columns for the final list, load the favourites, then add the rows that look them up.
// Returns 1 also for an empty list, and -1 when something inside throws.
int32_t TFrame_SeleccionSistema::mostrarDenominaciones()
{
    try {
        // The search bar appears from 11 trade names on; 10 are still shown without it.
        mostrarBusqueda(listaSinFiltro_ && listaSinFiltro_->numElementos() > 10);
        if (!listaSinFiltro_ || listaSinFiltro_->vacia())
            return 1;
        listaSinFiltro_->ordenarOpcionesPorNombre();
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        // For model 123 the configured manufacturer order overrides the sort by name. With order
        // 5, 2 and sorted entries A(2), B(9), C(5), D(2), the result is C, A, D, B: within a
        // manufacturer the name order stays, and entries of manufacturers not listed follow at the
        // end. `tomada` keeps an entry from being added twice if a manufacturer is repeated in the
        // order.
        if (sel.ModeloSel && sel.ModeloSel->getId() == 123) {
            TConfiguracion* h = TConfiguracion::instancia();
            const QList<int32_t> orden = h ? h->obtenerInforAplicacion().OrdenTrailerFabricantes : QList<int32_t>();
            auto nueva = std::make_shared<TLista>();
            std::vector<bool> tomada(size_t(listaSinFiltro_->numElementos()), false);
            for (int32_t fabricante : orden)
                for (int32_t i = 0; i < listaSinFiltro_->numElementos(); ++i) {
                    const auto d = listaSinFiltro_->getElemento<TDenominacionComercial>(i);
                    if (!tomada[size_t(i)] && d && d->getSistema() && d->getSistema()->getIdFabricante() == fabricante) {
                        nueva->setElemento(d);
                        tomada[size_t(i)] = true;
                    }
                }
            for (int32_t i = 0; i < listaSinFiltro_->numElementos(); ++i)
                if (!tomada[size_t(i)])
                    nueva->setElemento(listaSinFiltro_->getElemento(i));
            listaSinFiltro_ = nueva;
        }
        configurarColumnasSistema(valorVision(*listaSinFiltro_));
        TGestionSeleccion* s = gestionSeleccion();
        // Must be loaded before the rows are added, because anadirFila asks esFavorito for the
        // mark.
        listaFavoritos_ = s ? s->obtenerFavoritos() : nullptr;
        for (int32_t i = 0; i < listaSinFiltro_->numElementos(); ++i)
            if (const auto d = listaSinFiltro_->getElemento<TDenominacionComercial>(i))
                anadirFila(d, true);
        gridSistemas_->updateObjetos();
        // A single trade name needs no choice by the user, so it is selected as if clicked, and
        // the buttons follow.
        if (listaSinFiltro_->numElementos() == 1) {
            gridSistemas_->setItemIndex(0);
            ListGridSimple_SistemaClick();
        }
        listaConexiones_ = s ? s->obtenerConexionesDirectasSystemOverview(*listaSinFiltro_) : nullptr;
        TAXKorvex_Truck* form = formulario();
        // Only with the nafta flag does a trade name stored by another screen get selected again.
        // The last-vehicles screen is asked first; the favourites screen is asked only if that
        // gave -1, so a stored vehicle wins when both flags are set.
        if (form && form->nafta) {
            TVentanaPrincipal* v = ventana();
            int32_t id = -1;
            TEstadoFlujo* e = flujo();
            // The last-vehicles screen hands over the trade name it stored, else the favourites screen.
            if (form->esUltimosVehiculos)
                if (auto* u = v ? v->frameComo<IFrame_UltimosVehiculosVentana>(fUltimosVehiculos) : nullptr)
                    id = u->getIdDenComercial();
            if (id == -1 && e && e->esFavoritos)
                if (auto* fv = v ? v->frameComo<IFrame_FavoritosVentana>(fFavoritos) : nullptr)
                    id = fv->getIdDenComercial();
            if (id != -1)
                seleccionarFilaDenComercial(id);
        }
        // Done after the rows are in, since the width chosen depends on whether their names fit.
        ajustarAnchoPaneles();
        return 1;
    } catch (...) {
        return -1;
    }
}

// Selects the first row with this trade name through the normal click handler, so the buttons and
// the selection follow. If the list does not contain it, nothing changes.
void TFrame_SeleccionSistema::seleccionarFilaDenComercial(int32_t idDenComercial)
{
    for (int32_t i = 0; i < gridSistemas_->countObjetos(); ++i) {
        const TObjetoGridSimplePtr f = gridSistemas_->getObjeto(gridSistemas_->FixedRows() + i);
        const TDenominacionComercialPtr d = denDeFila(f);
        if (d && d->getId() == idDenComercial) {
            gridSistemas_->setItemIndex(i);
            ListGridSimple_SistemaClick();
            gridSistemas_->updateObjetosTopRow(f, 0);
            return;
        }
    }
}

// Linear search in the favourites loaded by mostrarDenominaciones. Without a list, no trade name
// counts as a favourite.
bool TFrame_SeleccionSistema::esFavorito(int32_t idDenComercial) const
{
    if (!listaFavoritos_)
        return false;
    for (int32_t i = 0; i < listaFavoritos_->numElementos(); ++i)
        if (const auto f = listaFavoritos_->getElemento<TFavorito>(i); f && f->getIdDenComercial() == idDenComercial)
            return true;
    return false;
}

void TFrame_SeleccionSistema::ListGridSimple_SistemaClick()
{
    // Passes the clicked trade name to the selection manager and then sets the three buttons. They
    // must come after the selection, because their conditions are read from the current selection
    // and not from the row. A row without a trade name switches all three off.
    const int32_t indice = gridSistemas_->ItemIndex();
    const TObjetoGridSimplePtr fila =
        indice >= gridSistemas_->FixedRows() ? gridSistemas_->getObjeto(indice) : TObjetoGridSimplePtr();
    const TDenominacionComercialPtr den = denDeFila(fila);
    if (!den) {
        habilitar("RoundButton_Continue", false);
        habilitar("RoundButton_SystemData", false);
        habilitar("RoundButton_DTCLookUp", false);
        return;
    }
    TGestionSeleccion* s = gestionSeleccion();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // Clicking the selected row again skips the wait panel and the reload, and the buttons keep
    // their state. Code that disables them must therefore also reset the selected trade name, as
    // the type click and the search do.
    if (sel.DenComercialSel && sel.DenComercialSel->getId() == den->getId())
        return;
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (f)
        f->mostrarEspera(mensaje(QStringLiteral("Mensaje_CargandoInfoSistema")), false);
    procesarMensajes();
    if (s)
        s->seleccionarDenComercial(den->getId(), -1);
    habilitarBotonContinuar();
    habilitarBotonSystemData();
    habilitarBotonDTCLookUp();
    if (f)
        f->cerrarEspera();
}

// Continue needs three answers from the selection manager: no manual diagnosis, diagnosis allowed,
// connections allowed. The last is asked only when the first two hold. Without a manager the
// button goes off. The result is returned so that the double click can rely on a fresh answer.
bool TFrame_SeleccionSistema::habilitarBotonContinuar()
{
    TGestionSeleccion* s = gestionSeleccion();
    bool continuar = false;
    if (s && !s->permitirDiagnosisManual() && s->permitirDiagnosis())
        continuar = s->permitirConexiones();
    habilitar("RoundButton_Continue", continuar);
    return continuar;
}

int32_t TFrame_SeleccionSistema::refrescarBotonera()
{
    // One-way refresh: it can switch Continue off when diagnosis is no longer allowed, but leaves
    // switching it on to habilitarBotonContinuar.
    TGestionSeleccion* s = gestionSeleccion();
    if (!s || !s->permitirDiagnosis())
        habilitar("RoundButton_Continue", false);
    return 1;
}

void TFrame_SeleccionSistema::actualizarVariableSystemScan()
{
    // Sets the scan flags from the system type of the current trade name, whereas the type click
    // sets them from the row on the left. This matters when the select-all row is active, where
    // trade names of several types can stand together. With no current row the type is 0 and both
    // flags go down.
    const int32_t indice = gridSistemas_->ItemIndex();
    const TDenominacionComercialPtr den =
        denDeFila(indice >= gridSistemas_->FixedRows() ? gridSistemas_->getObjeto(indice) : nullptr);
    const int32_t tipo = tipoDeDen(den);
    if (TEstadoFlujo* e = flujo())
        e->systemScanFirm = tipo == 25;
    if (TAXKorvex_Truck* form = formulario())
        form->accesoPorVSS = tipo == 27;
}

void TFrame_SeleccionSistema::habilitarBotonSystemData()
{
    // Fills the flow state's flags for the selected trade name and enables the button if one of
    // four kinds of information exists. Without a trade name or the information service the flags
    // become false. Without a flow state nothing is touched.
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const TDenominacionComercialPtr t = sel.DenComercialSel;
    const TSistemaPtr s = sel.SistemaSel;
    const IInfoTecnicaSeleccionPtr info = infoTecnicaSeleccion();
    TEstadoFlujo* e = flujo();
    if (!e)
        return;
    e->tieneDatosTecnicosSistema = info && t && info->existenDatosTecnicos(t);
    e->tieneEsquemaElectrico = info && t && info->existenEsquemasElectricos(t);
    // Second chance for the technical data: components of the system for this model and make count
    // as data too, and are looked up only when the first query found none.
    if (!e->tieneDatosTecnicosSistema)
        e->tieneDatosTecnicosSistema =
            info && t && s && info->existenComponentes(s->getIdSistemaInfo(), t->getModelo(), sel.IdFabricante);
    e->tieneComunicadosTecnicosSistema = info && t && info->existenComunicadosTecnicosSistema(t->getId());
    e->tieneDiagnosisManual = false;
    // The reference list of the maker's documents is read by the window; none is known here yet.
    e->tieneSintomatologiaSistema = info && t && s && info->existeSintomatologiaSistema(t->getModelo(), s->getId());
    habilitar("RoundButton_SystemData", e->tieneDatosTecnicosSistema || e->tieneEsquemaElectrico ||
                                            e->tieneComunicadosTecnicosSistema || e->tieneSintomatologiaSistema);
    // Called last, once the flags above hold the values of the new trade name.
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->habilitarBotonSwitch();
}

void TFrame_SeleccionSistema::habilitarBotonDTCLookUp()
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const IInfoTecnicaSeleccionPtr info = infoTecnicaSeleccion();
    habilitar("RoundButton_DTCLookUp",
              info && sel.DenComercialSel && info->existeErroresDiagnosis(sel.DenComercialSel->getId()));
}

int32_t TFrame_SeleccionSistema::comprobarInformacionTecnicaModelo(const TMotorizacionPtr& motorizacion)
{
    // Finds out which information exists for the model and sets the model-information button. With
    // an engine given, the queries go straight to it. Without one, the engines come from one of
    // three sources: the user-defined model, the road by make, or the model itself. With no model
    // selected, the model and family ids are -1.
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const IInfoTecnicaSeleccionPtr info = infoTecnicaSeleccion();
    TEstadoFlujo* e = flujo();
    if (!e)
        return 1;
    const int32_t idModelo = sel.ModeloSel ? sel.ModeloSel->getId() : -1;
    const int32_t idFamilia = sel.ModeloSel ? sel.ModeloSel->getIdFamiliaModelo() : -1;
    auto comunicados = [&] {
        return info && sel.MarcaSel && info->existenComunicadosTecnicosKorvex(sel.MarcaSel->getId(), idFamilia, idModelo);
    };
    if (motorizacion) {
        e->tieneDatosTecnicos = info && info->existenDatosTecnicosMotorizaciones(motorizacion->getId());
        // Services hang on the engine's id within the model, not on the engine's own id used for
        // the technical data one line above.
        e->tieneServicios = info && info->existenTipoServiciosMotorizaciones(motorizacion->getIdMotorizacionModelo());
        e->tieneComunicadosTecnicos = comunicados();
        e->tieneSintomatologia = info && info->existeSintomatologiaModelo(idModelo);
        if (e->tieneDatosTecnicos || e->tieneServicios || e->tieneComunicadosTecnicos || e->tieneSintomatologia)
            habilitar("RoundButton_ModelInfo", true);
        return 1;
    }
    // Cleared first, because the branches below may find no engines and then leave these flags
    // alone.
    e->tieneDatosTecnicos = false;
    e->tieneServicios = false;
    TAXKorvex_Truck* form = formulario();
    TVentanaPrincipal* v = ventana();
    // True at the first engine with technical data. A null list or a missing service gives false.
    auto conDatosTecnicos = [&](const TListaPtr& motores) {
        for (int32_t i = 0; info && motores && i < motores->numElementos(); ++i)
            if (const auto m = motores->getElemento<TMotorizacion>(i); m && info->existenDatosTecnicosMotorizaciones(m->getId()))
                return true;
        return false;
    };
    // The first engine whose engine of the model has services becomes the adapter's engine.
    auto primeraConServicios = [&](const TListaPtr& motores) {
        const TGestionInformacionTecnicaPtr gestion = gestionInformacionTecnica();
        for (int32_t i = 0; gestion && info && motores && i < motores->numElementos(); ++i) {
            const auto m = motores->getElemento<TMotorizacion>(i);
            if (!m)
                continue;
            // The id within the model has to be looked up for each engine; -1 means there is none.
            // With engines 10, 11 and 12, where 10 gives -1, 11 gives 70 without services and 12
            // gives 71 with services, engine 12 is taken.
            const int32_t idMotorizacionModelo = gestion->obtenerIdMotorizacionModelo(idModelo, m->getId());
            if (idMotorizacionModelo == -1 || !info->existenTipoServiciosMotorizaciones(idMotorizacionModelo))
                continue;
            e->tieneServicios = true;
            // Written into the engine object before it goes to the adapter, so the adapter
            // receives it with the id just found.
            m->setIdMotorizacionModelo(idMotorizacionModelo);
            if (TAdaptadorActiveX* a = adaptadorActiveXHost())
                a->setMotorizacionSel(m);
            return;
        }
    };
    if (form && form->modeloPersonalizado) {
        // A user-defined model: the engines the model configuration holds.
        const auto* c = v ? v->frameComo<IFrame_ConfiguracionModeloMotorizaciones>(fConfiguracionModelo) : nullptr;
        e->tieneDatosTecnicos = c && conDatosTecnicos(c->getMotorizacionesModelo());
    } else if (form && form->modeloMarca) {
        // Opened by make: the North-American engine list, else the model selection's engines.
        TListaPtr motores;
        // These two access roads keep their engine list in the flow state; other roads by make ask
        // the model selection screen. If that screen is absent, the list stays null, which both
        // helpers accept as empty.
        if (form->nafta || form->accesoManufacturers) {
            motores = e->listaMotorizacionesNafta;
        } else if (const auto* m = v ? v->frameComo<IFrame_SeleccionModeloVentana>(fSeleccionModelo) : nullptr) {
            motores = m->getListaMotorizaciones();
        }
        primeraConServicios(motores);
        e->tieneDatosTecnicos = conDatosTecnicos(motores);
    } else if (idModelo != -1) {
        // The model's own engines (no technical-data check on this road).
        TGestionSeleccion* s = gestionSeleccion();
        primeraConServicios(s && info ? s->getMotorizacionesModelo(idModelo) : nullptr);
    }
    e->tieneComunicadosTecnicos = sel.MarcaSel ? comunicados() : false;
    e->tieneSintomatologia = info && info->existeSintomatologiaModelo(idModelo);
    habilitar("RoundButton_ModelInfo",
              e->tieneDatosTecnicos || e->tieneServicios || e->tieneComunicadosTecnicos || e->tieneSintomatologia);
    return 1;
}

bool TFrame_SeleccionSistema::modeloExcluidoSystemOverview() const
{
    TConfiguracion* h = TConfiguracion::instancia();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // Without a configuration or a selected model nothing is excluded.
    if (!h || !sel.ModeloSel)
        return false;
    const QStringList lista = h->getDatoBasico(QStringLiteral("Modelos_Excluidos_SystemOverview"), QChar(','), -1);
    // Compares whole entries as text: model 12 matches the entry "12" but not "123".
    return lista.contains(QString::number(sel.ModeloSel->getId()));
}

// --- Search.

void TFrame_SeleccionSistema::RoundButton_SearchClick()
{
    // Rows, buttons and selected trade name are reset before the filter runs, so a search without
    // a match leaves an empty list with nothing to continue with. The reset also lets a trade name
    // that was selected before be selected anew from the result.
    gridSistemas_->borrarObjetos();
    habilitar("RoundButton_Continue", false);
    habilitar("RoundButton_SystemData", false);
    habilitar("RoundButton_DTCLookUp", false);
    TGestionSeleccion* s = gestionSeleccion();
    if (s)
        s->seleccionarDenComercial(TDenominacionComercialPtr(), -1, true);
    if (!listaSinFiltro_)
        return;
    const QString texto = editSearch_->text();
    // An empty search text brings back the full list. Otherwise both sides are put in upper case,
    // so the match ignores case, and the text may stand anywhere in the name.
    TListaPtr resultado = listaSinFiltro_;
    if (!texto.isEmpty()) {
        resultado = std::make_shared<TLista>();
        const QString buscado = texto.toUpper();
        for (int32_t i = 0; i < listaSinFiltro_->numElementos(); ++i)
            if (const auto d = listaSinFiltro_->getElemento<TDenominacionComercial>(i);
                d && TUtils::contieneTexto(d->getNombre().toUpper(), buscado))
                resultado->setElemento(d);
    }
    if (resultado->vacia())
        return;
    resultado->ordenarOpcionesPorNombre();
    // The filtered codes may be narrower than those of the full list, so the layout is chosen
    // again for what is shown now.
    configurarColumnasSistema(valorVision(*resultado));
    for (int32_t i = 0; i < resultado->numElementos(); ++i)
        if (const auto d = resultado->getElemento<TDenominacionComercial>(i))
            anadirFila(d, false);
    gridSistemas_->updateObjetos();
    // As after a normal load, a single hit is selected without a click.
    if (resultado->numElementos() == 1) {
        gridSistemas_->setItemIndex(0);
        ListGridSimple_SistemaClick();
    }
}

void TFrame_SeleccionSistema::Edit_SearchKeyPress(QChar tecla)
{
    if (tecla == QChar(13))
        RoundButton_SearchClick();
}

// --- Mouse.

void TFrame_SeleccionSistema::ListGridSimple_SistemaDblClick()
{
    // Asks again instead of trusting the button's present state, so a double click cannot go on
    // with a selection for which Continue would be disabled.
    if (!habilitarBotonContinuar())
        return;
    if (TVentanaPrincipal* v = ventana())
        v->RoundButton_ContinueClick();
}

void TFrame_SeleccionSistema::ListGridSimple_SistemaMouseUp(Qt::MouseButton boton, int32_t x, int32_t y)
{
    // Offers the favourites menu on a right click. It needs a real data row that is not marked
    // yet, the nafta flag and a selected vehicle type with id 2; in any other case nothing opens.
    if (boton != Qt::RightButton)
        return;
    int32_t col = 0, fila = 0;
    gridSistemas_->MouseToCell(x, y, col, fila);
    const TObjetoGridSimplePtr o = fila >= gridSistemas_->FixedRows() ? gridSistemas_->getObjeto(fila) : nullptr;
    TAXKorvex_Truck* form = formulario();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    if (!o || o->getValor(2) == QLatin1String("1") || !form || !form->nafta || !sel.TipoVehiculoSel ||
        sel.TipoVehiculoSel->getId() != 2)
        return;
    menuFavoritos_->setVisible(true);
    // popup() returns at once and the menu entry fires later, so the row has to be remembered for
    // Menu_AddToFavoritosClick.
    indiceSeleccionado_ = fila;
    popup_->popup(gridSistemas_->mapToGlobal(QPoint(x, y)));
}

void TFrame_SeleccionSistema::Menu_AddToFavoritosClick()
{
    // Stores the favourite through the selection manager, then marks the remembered row by hand.
    // This spares a reload of the list, and the mark keeps the menu from being offered again for
    // that row.
    if (TGestionSeleccion* s = gestionSeleccion())
        s->insertarSeleccionFavorito();
    if (const TObjetoGridSimplePtr o = gridSistemas_->getObjeto(indiceSeleccionado_))
        o->setValor(2, QStringLiteral("1"));
    gridSistemas_->update();
}

// --- Columns and panes.

void TFrame_SeleccionSistema::configurarColumnasSistema(int32_t valor)
{
    // Rebuilding is skipped when the layout already fits, so reloading similar lists leaves the
    // columns alone. The two layouts differ only in how the code column adapts: tcAjustadaTexto
    // for 1, tcAjustada for 3.
    if (vision_ == valor)
        return;
    vision_ = valor;
    gridSistemas_->borrarColumnas();
    gridSistemas_->setColCount(0);
    gridSistemas_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    gridSistemas_->anadirColumna(
        std::make_shared<TColumna>(QString(), acIzquierda, valor == 1 ? tcAjustadaTexto : tcAjustada, 5, 0));
    TAXKorvex_Truck* form = formulario();
    // The favourite column belongs to the nafta road only. It comes third, in line with value 2 of
    // the rows, and is 6 pixels wider than its image.
    if (form && form->nafta) {
        const QImage favorito = bitmap(QStringLiteral("Favorito"));
        gridSistemas_->anadirColumna(
            std::make_shared<TColumna>(QString(), acCentrar, tcBoton, 0, favorito.width() + 6, favorito));
    }
}

void TFrame_SeleccionSistema::ajustarAnchoPaneles()
{
    // Works out the left pane's width and its limits. With a container 782 wide and widthMax_ at
    // 189, the splitter may move between 194 and 386. It starts at 386, half of the space without
    // the handle, or at 194 if a system name does not fit its column.
    const int scroll = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool desborda = kAltoFila * gridTipos_->countObjetos() > gridTipos_->height();
    // The scroll bar's width is added or removed only when the need for it changes. conScroll_
    // holds what widthMax_ already includes, so repeated calls do not let the pane grow or shrink
    // step by step.
    if (desborda && !conScroll_) {
        widthMax_ += scroll;
        conScroll_ = true;
    } else if (!desborda && conScroll_) {
        widthMax_ -= scroll;
        conScroll_ = false;
    }
    // The width is first limited to about half the container and then raised to fit the header
    // text. In this order a long header wins over the limit.
    const int mitad = contenedor_->width() / 2 - 10;
    if (mitad > 0)
        widthMax_ = std::min(widthMax_, mitad);
    widthMax_ = std::max(widthMax_, TUtilsTexto::anchoTexto(cabeceraTipo_->font(), cabeceraTipo_->Caption()) + 10);
    int ancho = (contenedor_->width() - kAnchoSplitter) / 2;
    const QFont f = gridSistemas_->font();
    const TColumnaPtr primera = gridSistemas_->getColumna(0);
    const int anchoCol = primera ? gridSistemas_->ColWidths(0) : 0;
    for (int32_t i = 0; i < gridSistemas_->countObjetos(); ++i) {
        const TObjetoGridSimplePtr o = gridSistemas_->getObjeto(gridSistemas_->FixedRows() + i);
        // One name too wide for its column, less 10 pixels of margin, is enough to shrink the left
        // pane to its minimum and give the right one the rest.
        if (o && TUtilsTexto::anchoTexto(f, o->getValor(0)) > anchoCol - 10) {
            ancho = widthMax_ + 5;
            break;
        }
    }
    // The upper limit is raised to at least the lower one, so a narrow container cannot produce a
    // reversed range.
    splitter_->setLimites(widthMax_ + 5, std::max(widthMax_ + 5, mitad + 5));
    splitter_->setAnchoPrimero(ancho);
    FrameResize();
}

void TFrame_SeleccionSistema::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

void TFrame_SeleccionSistema::FrameResize()
{
    // Lays out all children from the frame's size. The top margin is taken from the panel itself,
    // as set by ajustarMargenSuperior. At a height of 422 with margins of 5, the container is 412
    // high and the grids 383, after 27 for the header and 2 for the border.
    const int sup = panelSup_->height() > 0 ? panelSup_->height() : 5;
    panelSup_->setGeometry(0, 0, width(), sup);
    panelInf_->setGeometry(0, height() - 5, width(), 5);
    contenedor_->setGeometry(0, sup, width(), std::max(0, height() - sup - 5));
    splitter_->setGeometry(0, 0, contenedor_->width(), contenedor_->height());
    const int alto = contenedor_->height();
    const int cab = 27;
    auto panel = [&](QWidget* p, THeaderPanel* c, TListGridSimple* g, int altoGrid) {
        const int w = p->width();
        c->setGeometry(0, 0, std::max(0, w - 5), std::max(0, alto - 2));
        g->setGeometry(1, cab, std::max(0, w - 7), std::max(0, altoGrid));
    };
    const int altoGrid = alto - cab - 2;
    panel(panelTipo_, cabeceraTipo_, gridTipos_, altoGrid);
    // isHidden() tells whether the bar itself was switched off. isVisible() would also be false
    // while a parent is hidden, and the list would then be laid out over a bar about to appear.
    // With the bar, 383 shrinks to 323, so the list starting at 27 ends at 350, exactly where the
    // bar begins.
    const int altoSistemas = panelSearch_->isHidden() ? altoGrid : altoGrid - kAltoSearch;
    panel(panelSistema_, cabeceraSistema_, gridSistemas_, altoSistemas);
    const int ws = std::max(0, panelSistema_->width() - 5);
    panelNoDenominaciones_->setGeometry(0, cab, ws, panelNoDenominaciones_->height());
    panelSearch_->setGeometry(0, alto - kAltoSearch - 2, ws, kAltoSearch);
    // The button is 130 wide with 10 pixels of margin on the right, and the edit field leaves 10
    // before it. For a width of 386 the field runs from 10 to 236 and the button from 246 to 376.
    botonSearch_->move(std::max(0, ws - 140), (kAltoSearch - 31) / 2);
    editSearch_->setGeometry(10, (kAltoSearch - 28) / 2, std::max(0, ws - 160), 28);
    // The frame's question panel stays centred in the frame.
    panelMensaje_->move((width() - panelMensaje_->width()) / 2, (height() - panelMensaje_->height()) / 2);
}

// --- Registration.

void registrarFrame_SeleccionSistema()
{
    // The check makes repeated calls harmless: the class is registered once, whether the call
    // comes from the initializer below or from elsewhere.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_SeleccionSistema::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_SeleccionSistema::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_SeleccionSistema(owner); });
}

namespace {
// Its initializer registers the frame during static initialization, so the registry can create the
// screen by its class name without this class being named there.
const bool kRegistrado = [] {
    registrarFrame_SeleccionSistema();
    return true;
}();
} // namespace

} // namespace korvex
