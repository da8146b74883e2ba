/*
 * Fills a tree grid with a maintenance plan read from the technical-information manager, and later
 * answers questions about a service from those same rows. Each load first runs vaciar(), then
 * hangs sections and services below their headings. A row carries its data object, and
 * servicioDe() tells service rows from headings by that object's type; the grid's events use this
 * test to switch Continue and the comment editor. Typed comments are stored in the rows, so
 * estaChequeado() and getComentarios() walk the row tree and their answers last until the next
 * load. motorizacion_ is shared: both cargarFrame() overloads set it, and cargarFrameShowAll()
 * reads what they left.
 */
#include "techinfo/screens/servicios/Frame_Service.h"

#include "techinfo/screens/comun/PanelInfoTecnica.h"
#include "techinfo/viewers/Unit_ListGridSimpleServices.h"

#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/menus/MenusInformacionTecnica.h"
#include "techinfo/Unit_GestionInformacionTecnica.h"

#include <QPainter>

namespace korvex {

namespace {

constexpr int kAnchoService = 784;
constexpr int kAltoService = 424;
// Grid options: lines and range selection, with and without the in-place editor.
const TGridOptions kOpcionesEdicion =
    TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goEditing);
const TGridOptions kOpcionesLectura =
    TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);

// Null when there is no manager or it is of another type. The loads check for that and then show
// only the headings they were given, without sections or services.
std::shared_ptr<infotecnica::TGestionInformacionTecnica> gestor()
{
    return std::dynamic_pointer_cast<infotecnica::TGestionInformacionTecnica>(gestionInformacionTecnica());
}

// The node pictures of a closed and of an open row: a boxed plus and a boxed minus.
QImage iconoNodo(bool abierto)
{
    // With a pen one pixel wide, a rectangle of 10 x 10 from (0, 0) covers pixels 0 to 10, so the
    // box fills the 11 x 11 picture exactly and pixel 5 is its middle.
    QImage i(11, 11, QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::transparent);
    QPainter p(&i);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(0, 0, 10, 10);
    p.setPen(Qt::black);
    p.drawLine(2, 5, 8, 5);
    if (!abierto)
        p.drawLine(5, 2, 5, 8);
    return i;
}

// Makes a row without an id (-1). The first text becomes the row's name and the others are added
// as values in order, so the texts follow the order of the grid's columns. An empty list gives an
// empty name.
std::shared_ptr<servicios::TObjetoGridSimple> nuevaFila(const QStringList& textos, TObjectPtr objeto)
{
    auto fila = std::make_shared<servicios::TObjetoGridSimple>(-1, textos.value(0));
    for (qsizetype i = 1; i < textos.size(); ++i)
        fila->addValor(textos.at(i));
    fila->setObjeto(std::move(objeto));
    return fila;
}

// Null for a missing row, a row without an object, and a heading whose object is an interval or a
// section. Callers use it as the test for "this is a service row".
TServicioPtr servicioDe(const servicios::TObjetoGridSimple* fila)
{
    return fila ? std::dynamic_pointer_cast<TServicio>(fila->getObjeto()) : nullptr;
}

// Copies a list into a typed vector, dropping null elements and those of another type. A null list
// gives an empty vector, so the loads can loop over a query's result without checking it first.
template <class T> std::vector<std::shared_ptr<T>> elementos(const TListaPtr& lista)
{
    std::vector<std::shared_ptr<T>> r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i)
        if (auto e = std::dynamic_pointer_cast<T>(lista->getElemento(i)))
            r.push_back(e);
    return r;
}

} // namespace

TFrame_Service::TFrame_Service(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    // Qt holds back the resize event of a widget that is not yet shown, so this does not reach
    // colocar() while cabecera_ and grid_ are still null. The constructor calls colocar() itself
    // once both exist.
    resize(kAnchoService, kAltoService);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    cabecera_ = infotecnica::crearCabeceraInfoTecnica(this, "NxHeaderPanel_Service");
    const QFont fuente = pantallas::fuenteLista();

    grid_ = new servicios::TListGridSimpleServices(cabecera_);
    grid_->setObjectName(QStringLiteral("ListGridSimpleServices_Service"));
    grid_->setFont(fuente);
    grid_->setFixedRows(0);
    grid_->setDefaultRowHeight(27);
    grid_->setOptions(kOpcionesLectura);
    grid_->setScrollBars(TScrollStyle::ssVertical);
    grid_->setColor(0xFFFFFF);
    grid_->setColorOther(0xFFFFFF);
    grid_->setFocusFontColorLista(clWhite);
    // A colorAzul75 of 0, as when it is not set, falls back to ColorFoco.
    grid_->setFocusColorLista(info.colorAzul75 ? info.colorAzul75 : info.ColorFoco);
    grid_->setGridColor(info.colorGray60);
    grid_->setDrawFocus(false);
    grid_->setEfectoArbol(true);
    grid_->setShowIconRoot(true);
    grid_->setOpenRootSimpleClick(true);
    grid_->setMultiSelect(false);
    grid_->setIconRootOpen(iconoNodo(false));
    grid_->setIconRootClose(iconoNodo(true));
    for (int i = 0; i < 3; ++i)
        grid_->anadirEstiloPadre(
            std::make_shared<servicios::TParentStyle>(info.colorGray150, info.colorGray20, info.colorGray20, true, true));
    grid_->anadirEstiloComentarios(
        std::make_shared<servicios::TParentStyle>(info.colorGray150, info.colorGray20, info.colorGray20, true, true));
    const QImage info_ = h ? h->obtenerBitmap(QStringLiteral("BTNInfoDatoTecnico")) : QImage();
    // The order in which the columns are added must match kColTick, kColNombre, kColInfo and
    // kColComentario, because the handlers compare cell positions with those constants and
    // filaSeccion() lists its texts in the same order. The button column is 12 pixels wider than
    // its picture.
    grid_->anadirColumna(std::make_shared<servicios::TColumna>(QString(), servicios::acCentrar, servicios::tcChecked, 7, 27));
    grid_->anadirColumna(std::make_shared<servicios::TColumna>(QString(), servicios::acIzquierda, servicios::tcAjustada, 5, -1));
    grid_->anadirColumna(std::make_shared<servicios::TColumna>(QString(), servicios::acCentrar, servicios::tcBoton, 6, info_.width() + 12, info_));
    grid_->anadirColumna(std::make_shared<servicios::TColumna>(QString(), servicios::acCentrar, servicios::tcEditar, 7, kAnchoComentario));
    grid_->setCheckSeleccionado(true);

    grid_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimpleServices_ServiceClick(); };
    grid_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimpleServices_ServiceDblClick(); };
    grid_->OnKeyDown = [this](TDiagnosisCustomGrid*, int&, Qt::KeyboardModifiers) {
        ListGridSimpleServices_ServiceKeyDown();
    };
    grid_->OnMouseDown = [this](TDiagnosisCustomGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
        ListGridSimpleServices_ServiceMouseDown(X, Y);
    };
    grid_->OnSetEditText = [this](TDiagnosisCustomGrid*, int32_t ACol, int32_t ARow, const QString& Value) {
        ListGridSimpleServices_ServiceSetEditText(ACol, ARow, Value);
    };
    colocar();
}

TFrame_Service::~TFrame_Service() = default;

void TFrame_Service::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

void TFrame_Service::colocar()
{
    infotecnica::colocarCabeceraInfoTecnica(this, cabecera_, grid_);
    grid_->RedimensionarColumnas();
}

// Finds the button by its object name through the window helpers, so the name must stay the same
// as the one the window gives it.
void TFrame_Service::habilitarContinuar(bool habilitado) const
{
    pantallas::habilitar(this, "RoundButton_Continue", habilitado);
}

// Brings the screen back to its empty state before a load: Continue off, no note chosen, editor
// closed and editing disabled. The old rows must still be there when the comments are cleared,
// because the tree is counted to know how many cells to empty; borrarObjetos() therefore comes
// last.
void TFrame_Service::vaciar()
{
    habilitarContinuar(false);
    idNotaTecnica_ = 0;
    grid_->HideEditor();
    grid_->setOptions(kOpcionesLectura);
    // The cell editor's store of the comments, then the rows: every row the plan could show, also those
    // below the rows shown after an interval was closed.
    int32_t filas = 0;
    // The comma expression counts the row and returns false, which lets the walk go on to the end
    // of the tree.
    grid_->recorrerArbol([&](const servicios::TObjetoGridSimple&) { return ++filas, false; });
    // The larger count wins. With 12 rows in the tree and 5 shown, 12 comment cells are emptied;
    // otherwise a comment typed on row 9 could turn up beside another service after the next load.
    for (int32_t r = 0; r < std::max(filas, grid_->RowCount()); ++r)
        grid_->setCells(kColComentario, r, QString());
    grid_->borrarObjetos();
}

// Builds one section branch: the section's row, a row with the comment column's heading, then one
// row per service. The section must not be null; the callers take it from elementos(), which drops
// nulls. An unset engine asks for services with the id -1.
std::shared_ptr<servicios::TObjetoGridSimple> TFrame_Service::filaSeccion(const TSeccionServiciosPtr& seccion) const
{
    auto fila = nuevaFila({QString(), seccion->getNombre()}, seccion);
    // A section keeps the section look when it holds no service.
    fila->setEstiloPadre(true);
    const auto g = gestor();
    const int32_t idMotorizacionModelo = motorizacion_ ? motorizacion_->getIdMotorizacionModelo() : -1;
    const auto servicios = elementos<TServicio>(
        g ? g->obtenerServiciosMotorizaciones(idMotorizacionModelo, seccion->getIdTipoServicio(),
                                              seccion->getIdIntervalo(), seccion->getId())
          : nullptr);
    if (!servicios.empty()) {
        // The heading text sits in the fourth place, the comment column. The row has no object, so
        // servicioDe() gives null for it and it can be neither edited nor taken for a service.
        auto comentarios =
            nuevaFila({QString(), QString(), QString(), pantallas::mensaje(QStringLiteral("Mensaje_ObservacionesComentarios"))},
                      nullptr);
        comentarios->setNodoComentario(true);
        fila->addChild(comentarios);
    }
    for (const TServicioPtr& s : servicios) {
        // The note id has to be stored in the service before its row is made, because the row's
        // third text depends on it. ListGridSimpleServices_ServiceClick() reads the same id later.
        if (g)
            s->setNotaTecnica(g->obtenerNotaTecnicaServiciosMotorizacion(
                seccion->getIdMotorizacion(), seccion->getIdTipoServicio(), seccion->getIdIntervalo(),
                seccion->getId(), s->getId()));
        // The leading "1" is what the click handler looks for in the row's name. The third text is
        // "1" only with a note id above 0, and the empty fourth text is the place of the comment
        // that the mechanic's typing fills.
        auto f = nuevaFila({QStringLiteral("1"), s->getNombre(), s->getNotaTecnica() > 0 ? QStringLiteral("1") : QString(),
                            QString()},
                           s);
        fila->addChild(f);
    }
    return fila;
}

// Loads intervals, their sections and their services as a three-level tree. It returns 1 even for
// a null or empty list, which leaves an empty grid. The member values are set before the rows are
// built because filaSeccion() reads motorizacion_.
int32_t TFrame_Service::cargarFrame(const TMotorizacionPtr& motorizacion, const TTipoServicioPtr& tipoServicio,
                                    const TListaPtr& listaIntervalos)
{
    intervalo_.reset();
    motorizacion_ = motorizacion;
    tipoServicio_ = tipoServicio;
    listadoIntervalos_ = listaIntervalos;
    nombreTipoServicio_ = tipoServicio ? tipoServicio->getNombre() : QString();
    vaciar();
    cabecera_->setCaption(nombreTipoServicio_);
    const auto g = gestor();
    const int32_t idMotorizacionModelo = motorizacion_ ? motorizacion_->getIdMotorizacionModelo() : -1;
    for (const TIntervaloPtr& i : elementos<TIntervalo>(listaIntervalos)) {
        // Overwritten in each round, so after the load intervalo_ holds the last interval of the
        // list, or null when there was none.
        intervalo_ = i;
        auto fila = nuevaFila({QString(), i->getNombre()}, i);
        const auto secciones = elementos<TSeccionServicios>(
            g ? g->obtenerSeccionServiciosMotorizaciones(idMotorizacionModelo, i->getIdTipoServicio(), i->getId())
              : nullptr);
        for (const TSeccionServiciosPtr& s : secciones)
            fila->addChild(filaSeccion(s));
        grid_->anadirObjeto(fila, true);
    }
    return 1;
}

// Loads a single interval, with its sections as the top rows. Technical notes are not looked up
// and there is no comment heading. Unlike the other loads, it updates the grid and takes the focus
// itself, work that they leave to actualizarServicios().
int32_t TFrame_Service::cargarFrame(const TMotorizacionPtr& motorizacion, const TIntervaloPtr& intervalo)
{
    motorizacion_ = motorizacion;
    intervalo_ = intervalo;
    vaciar();
    cabecera_->setCaption(intervalo ? intervalo->getNombre() : QString());
    const auto g = gestor();
    const int32_t idMotorizacionModelo = motorizacion_ ? motorizacion_->getIdMotorizacionModelo() : -1;
    if (intervalo && g) {
        for (const TSeccionServiciosPtr& s : elementos<TSeccionServicios>(g->obtenerSeccionServiciosMotorizaciones(
                 idMotorizacionModelo, intervalo->getIdTipoServicio(), intervalo->getId()))) {
            // Only the names: the section and its services as plain rows.
            auto fila = std::make_shared<servicios::TObjetoGridSimple>(-1, s->getNombre());
            fila->setObjeto(s);
            for (const TServicioPtr& sv : elementos<TServicio>(g->obtenerServiciosMotorizaciones(
                     idMotorizacionModelo, s->getIdTipoServicio(), s->getIdIntervalo(), s->getId()))) {
                auto h = std::make_shared<servicios::TObjetoGridSimple>(-1, sv->getNombre());
                h->setObjeto(sv);
                fila->addChild(h);
            }
            grid_->anadirObjeto(fila, true);
        }
    }
    grid_->updateObjetos();
    grid_->setFocus();
    return 1;
}

// Adds a level above the intervals, one row per service type. The engine is not a parameter: the
// queries use the motorizacion_ of an earlier cargarFrame(), or the id -1 if there was none.
int32_t TFrame_Service::cargarFrameShowAll(const TListaPtr& listaTiposServicios)
{
    tipoServicio_.reset();
    intervalo_.reset();
    listaTiposServicios_ = listaTiposServicios;
    vaciar();
    cabecera_->setCaption(pantallas::mensaje(QStringLiteral("Etiqueta_Datos_Mantenimiento")));
    const auto g = gestor();
    const int32_t idMotorizacionModelo = motorizacion_ ? motorizacion_->getIdMotorizacionModelo() : -1;
    for (const TTipoServicioPtr& t : elementos<TTipoServicio>(listaTiposServicios)) {
        // The name is left empty and the type's name goes in as the next value, which puts it in
        // the name column and keeps the tick column blank. The row gets no object, so the handlers
        // treat it as a heading.
        auto fila = std::make_shared<servicios::TObjetoGridSimple>(t->getId(), QString());
        fila->addValor(t->getNombre());
        for (const TIntervaloPtr& i : elementos<TIntervalo>(t->getIntervalos())) {
            auto fi = std::make_shared<servicios::TObjetoGridSimple>(i->getId(), QString());
            fi->addValor(i->getNombre());
            fi->setObjeto(i);
            for (const TSeccionServiciosPtr& s : elementos<TSeccionServicios>(
                     g ? g->obtenerSeccionServiciosMotorizaciones(idMotorizacionModelo, i->getIdTipoServicio(), i->getId())
                       : nullptr))
                fi->addChild(filaSeccion(s));
            fila->addChild(fi);
        }
        grid_->anadirObjeto(fila, true);
    }
    return 1;
}

void TFrame_Service::actualizarServicios()
{
    grid_->updateObjetos();
    grid_->setFocus();
}

// Continue is enabled only together with a fresh idNotaTecnica_, so visualizarNotaTecnica() opens
// the note of the row just clicked. Any other row disables the button and leaves the id as it was.
void TFrame_Service::ListGridSimpleServices_ServiceClick()
{
    const auto fila = grid_->getObjeto(grid_->ItemIndex());
    const TServicioPtr s = servicioDe(fila.get());
    if (fila && fila->getNombre() == QLatin1String("1") && s && s->getNotaTecnica() > 0) {
        idNotaTecnica_ = s->getNotaTecnica();
        habilitarContinuar(true);
    } else {
        habilitarContinuar(false);
    }
}

// Withdraws editing when the current row is not a service. On a service row the options stay as
// the last mouse press set them.
void TFrame_Service::ListGridSimpleServices_ServiceKeyDown()
{
    if (!servicioDe(grid_->getObjeto(grid_->ItemIndex()).get()))
        grid_->setOptions(kOpcionesLectura);
}

// Editing is allowed only when the pressed cell lies in the comment column, its row is the current
// one and that row is a service. A press anywhere else takes goEditing away again.
void TFrame_Service::ListGridSimpleServices_ServiceMouseDown(int32_t X, int32_t Y)
{
    const TGridCoord celda = grid_->MouseCoord(X, Y);
    const bool comentario =
        servicioDe(grid_->getObjeto(grid_->ItemIndex()).get()) && celda.X == kColComentario && celda.Y == grid_->ItemIndex();
    grid_->setOptions(comentario ? kOpcionesEdicion : kOpcionesLectura);
}

// Copies the typed text from the cell into the row object. getComentarios() reads the row, not the
// cell, so without this copy it would return the old text.
void TFrame_Service::ListGridSimpleServices_ServiceSetEditText(int32_t ACol, int32_t ARow, const QString& Value)
{
    const auto fila = grid_->getObjeto(ARow);
    if (ACol == kColComentario && servicioDe(fila.get()))
        fila->setValor(kColComentario, Value);
}

void TFrame_Service::visualizarNotaTecnica()
{
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (!v)
        return;
    // Set before the call, so that whatever runs inside cargarNotaTecnica() already finds the note
    // marked as one opened from a service.
    TMenusInformacionTecnica::de(*v).estado.notaTecnicaServicio = true;
    TFlujoPantallas::de(*v).cargarNotaTecnica(idNotaTecnica_);
}

// Calls f with the row and its service, skipping headings. A true result from f ends the walk and
// false continues it.
template <class F> void TFrame_Service::recorrerServicios(F&& f) const
{
    // The whole row model, not only the rows shown: a service inside a closed interval keeps its tick
    // and comment for the print data.
    grid_->recorrerArbol([&](const servicios::TObjetoGridSimple& fila) {
        const TServicioPtr s = servicioDe(&fila);
        return s && f(fila, *s);
    });
}

// Answers YES if any row of the service is ticked. If service 7 stands in two sections, unticked
// in the first and ticked in the second, the first row yields false, the walk goes on and the
// second stops it with true. An unknown id gives NO.
QString TFrame_Service::estaChequeado(int32_t idServicio) const
{
    bool chequeado = false;
    recorrerServicios([&](const servicios::TObjetoGridSimple& fila, const TServicio& s) {
        chequeado = s.getId() == idServicio && fila.seleccionado;
        return chequeado;
    });
    return chequeado ? QStringLiteral("YES") : QStringLiteral("NO");
}

// Takes the first row with this id, even when its comment is empty; later rows of the same service
// are not read. An unknown id gives an empty text.
QString TFrame_Service::getComentarios(int32_t idServicio) const
{
    QString comentario;
    recorrerServicios([&](const servicios::TObjetoGridSimple& fila, const TServicio& s) {
        if (s.getId() != idServicio)
            return false;
        comentario = fila.getValor(kColComentario);
        return true;
    });
    return comentario;
}

// --- Registration.

void registrarFrame_Service()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_Service::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_Service::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_Service(owner); });
}

namespace {
// Registers the screen class during static initialisation. The registrada() test lets
// registrarFrame_Simbologia's counterpart here, registrarFrame_Service(), be called again without
// a second entry.
const bool kRegistradoService = [] {
    registrarFrame_Service();
    return true;
}();
} // namespace

} // namespace korvex
