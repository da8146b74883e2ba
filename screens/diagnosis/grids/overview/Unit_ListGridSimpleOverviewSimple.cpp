/*
 * Keeps a tree of shared row objects and shows it as a flat list in a string grid. listaRaices
 * holds the top-level rows and listaObjetos the rows listed now, in pre-order; opening or closing
 * a row inserts or removes a run of listaObjetos. After such a change the row count is set first,
 * then dimensionarTras writes the row heights and column widths, and at the end the area that
 * changed is repainted, with the base's own paint requests held back meanwhile by
 * TRepintadoPropio. Row indexes of the grid include the fixed rows, while positions in
 * listaObjetos do not, so methods convert with FixedRows(). Mouse and keys work through
 * FItemIndex, a grid row, and FChange, which tells whether the last selection moved to another
 * row.
 */
#include "screens/diagnosis/grids/overview/Unit_ListGridSimpleOverviewSimple.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QHash>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

#include <algorithm>

namespace korvex::overview {

namespace {

// Written to the application hint's HintHidePause by mostrarHint.
constexpr int32_t kPausaHint = 120000;
// Where a row is listed that a scan reports for a parent the grid does not show: at the end, at the
// level of the faults.
constexpr int32_t kNivelSinPadre = 2;

// What the style draws a scroll bar from, but for the thumb's place: two looks that agree here and differ
// in the thumb differ only in the band the thumb covered and covers.
struct TAspectoBarra {
    // A hidden bar leaves all the other fields at their defaults, so two hidden looks compare
    // equal.
    bool visible = false;
    QRect rect;
    QStyle::State estado;
    QStyle::SubControls activos;
    bool vacia = false, alPrincipio = false, alFinal = false;
    // The palette's cache key: it changes when the palette is modified, so a change of colours
    // counts as a change of look without comparing brushes.
    qint64 paleta = 0;
    QRect surco, subir, bajar;
    QRect pulgar;

    // Leaves pulgar out on purpose. A field added to the struct that affects the drawing must be
    // compared here too, or barrasRepintandoCambio would repaint only the thumb's band and leave
    // the rest of the bar stale.
    bool igualSalvoPulgar(const TAspectoBarra& o) const
    {
        return visible == o.visible && rect == o.rect && estado == o.estado && activos == o.activos &&
               vacia == o.vacia && alPrincipio == o.alPrincipio && alFinal == o.alFinal && paleta == o.paleta &&
               surco == o.surco && subir == o.subir && bajar == o.bajar;
    }
};

// Reaches the scroll bar's own option setup (protected in QScrollBar).
struct TAccesoBarra : QScrollBar {
    using QScrollBar::initStyleOption;
};

// Takes the look from the same style option the bar fills for its own painting, so range, value,
// hover state and palette come from one consistent moment. It is called before and after a change
// and the two results are compared.
TAspectoBarra aspectoBarra(const QScrollBar& sb)
{
    TAspectoBarra a;
    a.visible = sb.isVisible();
    if (!a.visible)
        return a;
    QStyleOptionSlider opt;
    // The using declaration makes the name accessible, but the member still belongs to QScrollBar;
    // the pointer therefore applies to any QScrollBar, with no cast to TAccesoBarra.
    void (QScrollBar::*iniciar)(QStyleOptionSlider*) const = &TAccesoBarra::initStyleOption;
    (sb.*iniciar)(&opt);
    a.rect = opt.rect;
    a.estado = opt.state;
    a.activos = opt.activeSubControls;
    // Only whether the value sits at an end of the range is kept, not the value itself: a step
    // from 5 to 6 in a range of 0 to 20 leaves these three flags alone and shows up in the thumb
    // alone.
    a.vacia = opt.minimum == opt.maximum;
    a.alPrincipio = opt.sliderValue == opt.minimum;
    a.alFinal = opt.sliderValue == opt.maximum;
    a.paleta = opt.palette.cacheKey();
    const QStyle* st = sb.style();
    a.surco = st->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, &sb);
    a.subir = st->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSubLine, &sb);
    a.bajar = st->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, &sb);
    a.pulgar = st->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, &sb);
    return a;
}

} // namespace

// Holds back the grid base's paint requests while an operation runs; the operation repaints what it
// changed itself.
struct TRepintadoPropio {
    // A counter and not a flag, so nested operations work: requests pass again only when the
    // outermost guard is gone. The destructor also runs when an exception leaves the operation.
    // Callers put the guard in an inner block because requestRepaint does nothing while the count
    // is above zero.
    explicit TRepintadoPropio(TListGridSimpleOverviewSimple& g) : grid(g) { ++grid.FSinRepintar; }
    ~TRepintadoPropio() { --grid.FSinRepintar; }
    TListGridSimpleOverviewSimple& grid;
};

// ---- Rows

TObjetoGridSimple::TObjetoGridSimple(int32_t id, const QString& nombre) : TOpcion(id, nombre)
{
    // The name is text 0, so the first addValor fills column 1.
    textos << nombre;
}

void TObjetoGridSimple::addValor(const QString& valor)
{
    textos << valor;
    // -1 marks the row as not measured; altoFila then measures it again at the next sizing.
    // Without it the row would keep the height of its old text.
    claveMedida = -1;
}

// Sets a text at any column, filling the gap with empty texts: on a row that has just its name,
// index 3 grows textos from 1 to 4 entries. A negative index is ignored. The height is not updated
// here, only marked for measuring.
void TObjetoGridSimple::setValor(int32_t index, const QString& valor)
{
    if (index < 0)
        return;
    while (textos.size() <= index)
        textos << QString();
    textos[index] = valor;
    claveMedida = -1;
}

QString TObjetoGridSimple::getValor(int32_t index) const
{
    return index >= 0 && index < textos.size() ? textos.at(index) : QString();
}

// Links both ways: the parent shares ownership of the child, the child points back with a plain
// pointer. The child's nivel is not set here; it is worked out from the parent's when the child is
// listed.
void TObjetoGridSimple::addChild(const TObjetoGridSimplePtr& child)
{
    if (!child)
        return;
    objetosHijos.push_back(child);
    child->nodoHijo = true;
    child->nodoPadre = this;
}

// ---- Construction

TListGridSimpleOverviewSimple::TListGridSimpleOverviewSimple(QWidget* owner) : TDiagnosisStringGrid(owner)
{
    // Qt does not erase the background before painting, so the grid's drawing has to cover the
    // whole area itself.
    setAttribute(Qt::WA_NoSystemBackground);
    setBorderStyle(TBorderStyle::bsNone);
    setDefaultDrawing(false);
    setDefaultRowHeight(14);
    setGridLineWidth(0);
    setRowCount(3);
    QFont f = font();
    f.setFamily(QStringLiteral("Arial"));
    TDiagnosisStringGrid::setFont(f);
    FFontButton = f;
    setColCount(0);
    setFixedCols(0);
}

TListGridSimpleOverviewSimple::~TListGridSimpleOverviewSimple() = default;

// ---- Repaints

void TListGridSimpleOverviewSimple::requestRepaint()
{
    // While an operation runs under TRepintadoPropio the request is dropped, not postponed: the
    // operation has to ask again once its guard is gone.
    if (FSinRepintar > 0)
        return;
    ++FRepintadosPedidos;
    viewport()->update();
}

// Repaints from grid row fila down to the bottom edge, for changes that shift what lies below. It
// does not look at FSinRepintar. With top row 4, fila 6 and heights of 20 and 30 for rows 4 and 5,
// y is 50, and in a client height of 200 the band is 150 high.
void TListGridSimpleOverviewSimple::filasCambiadas(int32_t fila)
{
    const int32_t top = TopRow();
    const int32_t alto = ClientHeight();
    // A change above the first row in view can shift everything shown, so the whole viewport is
    // repainted.
    if (fila < top) {
        ++FRepintadosPedidos;
        viewport()->update();
        return;
    }
    // The rows in view are walked from the top row down to the changed one, and no further than the
    // bottom edge: a change below the view repaints nothing.
    int32_t y = 0;
    for (int32_t r = top; r < fila; ++r) {
        y += RowHeights(r);
        if (y >= alto)
            return;
    }
    ++FRepintadosPedidos;
    viewport()->update(QRect(0, y, viewport()->width(), alto - y));
}

// ---- Row operations

void TListGridSimpleOverviewSimple::listarDescendientes(const TObjetoGridSimplePtr& fila,
                                                        std::vector<TObjetoGridSimplePtr>& destino)
{
    // Appends the whole subtree in pre-order and marks each row on the way as open, rows without
    // children included. The levels are set from the parent's, so fila->nivel must be right before
    // the call.
    fila->nodoAbierto = true;
    for (const auto& h : fila->objetosHijos) {
        h->nivel = fila->nivel + 1;
        destino.push_back(h);
        listarDescendientes(h, destino);
    }
}

// Adds a top-level row to the list without touching the grid's row count; updateObjetos or one of
// its variants must follow for the row to appear. That way many rows can be added with one sizing
// at the end.
void TListGridSimpleOverviewSimple::anadirObjeto(const TObjetoGridSimplePtr& objeto, bool abrirObjeto)
{
    if (!objeto)
        return;
    objeto->nivel = 0;
    listaRaices.push_back(objeto);
    listaObjetos.push_back(objeto);
    for (size_t i = 0; i < listaColumnas.size(); ++i) {
        TColumna& c = *listaColumnas[i];
        if (c.tipoColumna != tcAjustadaTexto)
            continue;
        // Text-fitted columns grow to the widest text seen: a text of 50 pixels with a margin of 4
        // needs 58. They never shrink here; borrarObjetos sets them back to 1.
        const int32_t w = TUtilsTexto::anchoTexto(font(), objeto->getValor(int32_t(i))) + 2 * c.margen;
        if (w > c.width)
            c.width = w;
    }
    if (abrirObjeto)
        listarDescendientes(objeto, listaObjetos);
}

void TListGridSimpleOverviewSimple::actualizarRowCount()
{
    setRowCount(FixedRows() + int32_t(listaObjetos.size()));
}

// Shows the list after rows were added, starting from scratch: no selection and scrolled to the
// top left.
void TListGridSimpleOverviewSimple::updateObjetos()
{
    {
        TRepintadoPropio sin(*this);
        // The row count goes before the sizing, since escribirAltos stops at RowCount() and would
        // leave new rows without a height.
        actualizarRowCount();
        FItemIndex = -1;
        RedimensionarColumnas();
        setTopRow(FixedRows());
        setLeftCol(FixedCols());
    }
    requestRepaint();
}

// Like updateObjetos, but keeps the selection and scrolls only as far as needed to bring
// makeVisible into view. A null row or one that is not listed leaves the scroll position alone.
void TListGridSimpleOverviewSimple::updateObjetosTopRow(const TObjetoGridSimplePtr& makeVisible)
{
    {
        TRepintadoPropio sin(*this);
        actualizarRowCount();
        const auto it = std::find(listaObjetos.begin(), listaObjetos.end(), makeVisible);
        if (makeVisible && it != listaObjetos.end() && DefaultRowHeight() > 0) {
            const int32_t i = int32_t(it - listaObjetos.begin()) + FixedRows();
            // The rows that fit are estimated from the default height. With 140 pixels and a
            // default of 14 that is 10 rows; from top row 1, row 15 is out of view, and the new
            // top row 15 - 10 + 1 = 6 puts it last of rows 6 to 15.
            const int32_t visibles = ClientHeight() / DefaultRowHeight();
            if (TopRow() > i)
                setTopRow(i);
            else if (TopRow() + visibles <= i)
                setTopRow(std::max(FixedRows(), i - visibles + 1));
        }
        RedimensionarColumnas();
    }
    requestRepaint();
}

// Scrolls down to the last row when it lies below the view, and never scrolls up. The row count is
// used as it stands. With 21 rows, 10 visible and top row 1, the new top row is 11, which shows
// rows 11 to 20.
void TListGridSimpleOverviewSimple::updateObjetosTopRowConErrores()
{
    {
        TRepintadoPropio sin(*this);
        if (DefaultRowHeight() > 0 && !listaObjetos.empty() &&
            RowCount() - 1 - FixedRows() < int32_t(listaObjetos.size())) {
            const int32_t visibles = ClientHeight() / DefaultRowHeight();
            if (TopRow() + visibles <= RowCount() - 1)
                setTopRow(std::max(FixedRows(), RowCount() - visibles));
        }
        RedimensionarColumnas();
    }
    requestRepaint();
}

void TListGridSimpleOverviewSimple::borrarObjetos()
{
    {
        TRepintadoPropio sin(*this);
        // Back to the starting width, so that the next set of rows is fitted to its own texts and
        // not to the widest text of the old set.
        for (const auto& c : listaColumnas)
            if (c->tipoColumna == tcAjustadaTexto)
                c->width = 1;
        listaObjetos.clear();
        listaRaices.clear();
        // One row stays below the fixed ones, although the list is empty; getObjeto returns null
        // for it.
        setRowCount(FixedRows() + 1);
        FItemIndex = -1;
        quitarHint();
    }
    requestRepaint();
}

// Takes a grid row, fixed rows included. Fixed rows and rows past the list give null, which
// callers use as their test for a data row.
TObjetoGridSimplePtr TListGridSimpleOverviewSimple::getObjeto(int32_t index) const
{
    const int32_t p = index - FixedRows();
    return filaLista(p) ? listaObjetos[size_t(p)] : nullptr;
}

// Here fila is a position in the list, unlike the index of getObjeto, so the fixed rows are not
// subtracted.
QString TListGridSimpleOverviewSimple::textoCelda(int columna, int fila) const
{
    if (!filaLista(fila))
        return QString();
    const TObjetoGridSimple& o = *listaObjetos[size_t(fila)];
    // The button of a system row shows its caption.
    if (columna == 1 && o.nivel == 1 && mostrarBoton) {
        // A child row with no children of its own has nothing to open, so its button has no
        // caption.
        if (o.objetosHijos.empty() && o.nodoHijo)
            return QString();
        return o.nodoAbierto ? FOcultarErrores : FMostrarErrores;
    }
    return o.getValor(columna);
}

void TListGridSimpleOverviewSimple::setItemIndex(int32_t value)
{
    // Takes a list position and stores a grid row: with one fixed row, value 0 becomes 1. A
    // negative value clears the selection.
    FItemIndex = value < 0 ? -1 : value + FixedRows();
    requestRepaint();
}

void TListGridSimpleOverviewSimple::SelectItem(int32_t)
{
    requestRepaint();
}

// ---- Columns and styles

void TListGridSimpleOverviewSimple::anadirColumna(const TColumnaPtr& columna)
{
    if (!columna)
        return;
    listaColumnas.push_back(columna);
    setColCount(int32_t(listaColumnas.size()));
    // A width that is not positive is not passed to the grid; the sizing below settles the width
    // in that case.
    if (columna->width > 0)
        setColWidths(int32_t(listaColumnas.size()) - 1, columna->width);
    RedimensionarColumnas();
}

void TListGridSimpleOverviewSimple::borrarColumnas()
{
    while (!listaColumnas.empty())
        listaColumnas.pop_back();
}

TColumnaPtr TListGridSimpleOverviewSimple::getColumna(int32_t index) const
{
    if (index < 0 || index >= int32_t(listaColumnas.size()))
        return nullptr;
    return listaColumnas[size_t(index)];
}

void TListGridSimpleOverviewSimple::anadirEstiloPadre(const TParentStylePtr& parentStyle)
{
    listaEstilosPadres.push_back(parentStyle);
    requestRepaint();
}

// ---- Pictures and texts

void TListGridSimpleOverviewSimple::setIconOpenError(const QImage* v)
{
    // Null keeps the picture set before. The image is copied, so the caller's object need not
    // outlive the call.
    if (v)
        FIconOpenError = *v;
}

void TListGridSimpleOverviewSimple::setIconCloseError(const QImage* v)
{
    if (v)
        FIconCloseError = *v;
}

void TListGridSimpleOverviewSimple::setIconRootOpen(const QImage* v)
{
    // The width of this picture is part of claveMedidas, since medirFila takes it off the code
    // column of level 3 rows; a picture of another width makes the next sizing measure all rows
    // again.
    if (v)
        FIconRootOpen = *v;
}

void TListGridSimpleOverviewSimple::setIconRootClose(const QImage* v)
{
    if (v)
        FIconRootClose = *v;
}

void TListGridSimpleOverviewSimple::setErrorPresente(const QString& v)
{
    // An empty text is ignored and the former one stays.
    if (v.isEmpty())
        return;
    FErrorPresente = v;
    // The presence field is as wide as the wider of the two presence texts, and it only grows. The
    // new width reaches the row heights with the next sizing, through claveMedidas.
    FWidthColPresencia = std::max(FWidthColPresencia, TUtilsTexto::anchoTexto(font(), v));
}

void TListGridSimpleOverviewSimple::setErrorNoPresente(const QString& v)
{
    if (v.isEmpty())
        return;
    FErrorNoPresente = v;
    FWidthColPresencia = std::max(FWidthColPresencia, TUtilsTexto::anchoTexto(font(), v));
}

// ---- Tree

int32_t TListGridSimpleOverviewSimple::abrirFila(int32_t p)
{
    // The pointer is copied, not referenced: the insert below may move the vector's storage and a
    // reference into it would dangle. The same holds in cerrarFila.
    const TObjetoGridSimplePtr fila = listaObjetos[size_t(p)];
    if (fila->nodoAbierto)
        return 0;
    fila->nodoAbierto = true;
    for (const auto& h : fila->objetosHijos)
        h->nivel = fila->nivel + 1;
    // Lists the direct children only. They show closed because cerrarFila cleared the flags of
    // everything it removed. Row count and heights are left to the caller.
    listaObjetos.insert(listaObjetos.begin() + p + 1, fila->objetosHijos.begin(), fila->objetosHijos.end());
    return int32_t(fila->objetosHijos.size());
}

int32_t TListGridSimpleOverviewSimple::cerrarFila(int32_t p)
{
    const TObjetoGridSimplePtr fila = listaObjetos[size_t(p)];
    if (!fila->nodoAbierto)
        return 0;
    fila->nodoAbierto = false;
    // The rows listed below it and deeper are its descendants: all are closed and leave the list.
    size_t q = size_t(p) + 1;
    while (q < listaObjetos.size() && listaObjetos[q]->nivel > fila->nivel) {
        // Clearing the flag of each removed row keeps flag and list in step. A descendant still
        // marked open would come back without its children listed, and abrirFila would then refuse
        // to open it.
        listaObjetos[q]->nodoAbierto = false;
        ++q;
    }
    // Example: a level 1 row at position 2, followed by levels 2, 3, 2 and 1. The walk stops at q
    // = 6, positions 3 to 5 are erased and the result is 3.
    listaObjetos.erase(listaObjetos.begin() + p + 1, listaObjetos.begin() + qsizetype(q));
    return int32_t(q - size_t(p) - 1);
}

// Opens or closes the selected row; does nothing when FItemIndex points to no listed row.
void TListGridSimpleOverviewSimple::conmutarSeleccionada()
{
    const int32_t p = FItemIndex - FixedRows();
    if (!filaLista(p))
        return;
    {
        TRepintadoPropio sin(*this);
        const TObjetoGridSimplePtr fila = listaObjetos[size_t(p)];
        if (fila->nodoAbierto) {
            cerrarFila(p);
        } else {
            abrirFila(p);
            // Without the buttons, the children open with their parent: two levels at once.
            if (!mostrarBoton) {
                int32_t q = p + 1;
                // Each child moves q past itself and the rows it has just inserted. With p = 4 and
                // 3 rows under the first child, q goes from 5 to 5 + 1 + 3 = 9, where the second
                // child now is.
                for (size_t i = 0; i < fila->objetosHijos.size() && filaLista(q); ++i)
                    q += 1 + abrirFila(q);
            }
        }
        actualizarRowCount();
        // The whole list is passed, since the rows below have moved to other grid rows; rows
        // already measured are not measured again, only written.
        dimensionarTras(0, countObjetos() - 1);
    }
    filasCambiadas(p + FixedRows());
}

void TListGridSimpleOverviewSimple::expandirTodo()
{
    {
        TRepintadoPropio sin(*this);
        // Every row opened: the list is every row of the tree in pre-order.
        std::vector<TObjetoGridSimplePtr> nueva;
        // The present list size is just a first guess for the capacity; the new list can be
        // longer.
        nueva.reserve(listaObjetos.size());
        // Built from the roots and not from the present list, so rows hidden under closed parents
        // come in as well.
        for (const auto& r : listaRaices) {
            nueva.push_back(r);
            listarDescendientes(r, nueva);
        }
        listaObjetos.swap(nueva);
        actualizarRowCount();
        dimensionarTras(0, countObjetos() - 1);
    }
    requestRepaint();
}

// Closes the level 1 rows and takes everything below them off the list. Rows of level 0 stay as
// they are, so the level 1 rows remain visible.
void TListGridSimpleOverviewSimple::contraerTodo()
{
    {
        TRepintadoPropio sin(*this);
        // Clears the flags down the open branches only; a closed row has no open descendants as
        // long as rows are closed through cerrarFila.
        std::function<void(TObjetoGridSimple&)> cerrar = [&](TObjetoGridSimple& o) {
            o.nodoAbierto = false;
            for (const auto& h : o.objetosHijos)
                if (h->nodoAbierto)
                    cerrar(*h);
        };
        // Looks for a level 1 ancestor through the parent links. A row listed at level 2 without a
        // parent, as the scan can add, is not below one and stays in the list.
        auto bajoSistema = [](const TObjetoGridSimple& o) {
            for (const TObjetoGridSimple* a = o.nodoPadre; a; a = a->nodoPadre)
                if (a->nivel == 1)
                    return true;
            return false;
        };
        std::vector<TObjetoGridSimplePtr> nueva;
        nueva.reserve(listaObjetos.size());
        for (const auto& o : listaObjetos) {
            if (o->nivel > 1 && o->nodoPadre && bajoSistema(*o))
                continue;
            if (o->nivel == 1 && o->nodoAbierto)
                cerrar(*o);
            nueva.push_back(o);
        }
        listaObjetos.swap(nueva);
        actualizarRowCount();
        dimensionarTras(0, countObjetos() - 1);
    }
    requestRepaint();
}

// True when no listed row that has children is closed. Rows whose id is kIdError are left out, so
// closed details of a fault do not count; an empty list gives true.
bool TListGridSimpleOverviewSimple::estaExpandido() const
{
    for (const auto& o : listaObjetos)
        if (!o->nodoAbierto && !o->objetosHijos.empty() && o->getId() != kIdError)
            return false;
    return true;
}

// Goes by the open state: true as soon as one row with id kIdSistema that has children is open.
// Its negation, estaContraidoTodo, is therefore also true for an empty list.
bool TListGridSimpleOverviewSimple::estaContraidoAlguno() const
{
    for (const auto& o : listaObjetos)
        if (o->getId() == kIdSistema && !o->objetosHijos.empty() && o->nodoAbierto)
            return true;
    return false;
}

bool TListGridSimpleOverviewSimple::estaContraidoTodo() const
{
    return !estaContraidoAlguno();
}

void TListGridSimpleOverviewSimple::expandirObjetoDenComercial(int32_t indexDenComercial)
{
    expandirObjeto(indexDenComercial);
}

// Takes a grid row and only opens: a row already open is left alone, with no sizing and no
// repaint.
void TListGridSimpleOverviewSimple::expandirObjeto(int32_t index)
{
    const int32_t p = index - FixedRows();
    if (!filaLista(p) || listaObjetos[size_t(p)]->nodoAbierto)
        return;
    {
        TRepintadoPropio sin(*this);
        abrirFila(p);
        actualizarRowCount();
        dimensionarTras(0, countObjetos() - 1);
    }
    filasCambiadas(index);
}

// Toggles the row at the given grid row, whatever the selection is. Only one level opens, unlike
// conmutarSeleccionada without the buttons.
void TListGridSimpleOverviewSimple::cambiarEstadoObjectoSeleccionadoNew(int32_t identificador)
{
    const int32_t p = identificador - FixedRows();
    if (!filaLista(p))
        return;
    {
        TRepintadoPropio sin(*this);
        if (listaObjetos[size_t(p)]->nodoAbierto)
            cerrarFila(p);
        else
            abrirFila(p);
        actualizarRowCount();
        dimensionarTras(0, countObjetos() - 1);
    }
    filasCambiadas(identificador);
}

void TListGridSimpleOverviewSimple::cambiarEstadoObjectoSeleccionadoNewDinamico(int32_t identificador,
                                                                                const TObjetoGridSimplePtr& objetoHijo,
                                                                                bool abrir)
{
    // Lists one new row under the row at grid row identificador, without rebuilding the list. The
    // row is only listed here: the link to the parent comes from addChild. A row not linked that
    // way would leave the list when the parent closes and not return when it opens.
    if (!objetoHijo)
        return;
    const int32_t p = identificador - FixedRows();
    const int32_t topAntes = TopRow();
    const int32_t filasAntes = RowCount();
    size_t q;
    int32_t insertadas = 1;
    bool padreCambia = true;
    {
        TRepintadoPropio sin(*this);
        if (filaLista(p)) {
            const TObjetoGridSimplePtr padre = listaObjetos[size_t(p)];
            // The parent looks different once it opens or gets its first child (its button, its icon).
            padreCambia = !padre->nodoAbierto || padre->objetosHijos.size() <= 1;
            padre->nodoAbierto = true;
            objetoHijo->nivel = padre->nivel + 1;
            // The new row goes after the last descendant of the parent. For a parent of level 1 at
            // position 3 followed by levels 2, 3 and 1, q ends at 6, in front of the next level 1
            // row.
            q = size_t(p) + 1;
            while (q < listaObjetos.size() && listaObjetos[q]->nivel > padre->nivel)
                ++q;
        } else {
            // No row at that index: the new row is listed at the end, and the grid keeps it.
            objetoHijo->nivel = kNivelSinPadre;
            listaRaices.push_back(objetoHijo);
            q = listaObjetos.size();
        }
        listaObjetos.insert(listaObjetos.begin() + qsizetype(q), objetoHijo);
        if (abrir && !objetoHijo->objetosHijos.empty()) {
            objetoHijo->nodoAbierto = true;
            for (const auto& h : objetoHijo->objetosHijos)
                h->nivel = objetoHijo->nivel + 1;
            listaObjetos.insert(listaObjetos.begin() + qsizetype(q) + 1, objetoHijo->objetosHijos.begin(),
                                objetoHijo->objetosHijos.end());
            insertadas += int32_t(objetoHijo->objetosHijos.size());
        }
        // The scroll bars follow after this turn's events (a scan adds many rows at once).
        const TScrollStyle barras = FScrollBars;
        FScrollBars = TScrollStyle::ssNone;
        actualizarRowCount();
        FScrollBars = barras;
        barrasDespues();
        // The heights of the rows the growth appended move to where the rows were inserted.
        const int32_t crecidas = RowCount() - filasAntes;
        const int32_t fila = int32_t(q) + FixedRows();
        // Example: a row count that grows from 10 to 12 gives crecidas = 2; with q = 4 and one
        // fixed row, two heights are inserted at grid row 5, and the rows below keep their heights
        // without being measured.
        if (crecidas > 0 && fila + crecidas <= RowCount())
            insertarAltosFilas(fila, crecidas);
        // The range runs one row past the inserted ones, because altoFila takes a pixel off a row
        // according to the level of the row above it, and the row that follows now has another one
        // above.
        dimensionarTras(int32_t(q), int32_t(q) + insertadas, true);
    }
    // If the view scrolled, everything in it moved. Otherwise it is enough to repaint from the
    // parent, when its look changed, or from the new row.
    if (TopRow() != topAntes)
        requestRepaint();
    else
        filasCambiadas((filaLista(p) && padreCambia ? p : int32_t(q)) + FixedRows());
}

// Removes the children of a row for good, not just from view. The row is closed first, while the
// levels of the listed descendants still tell which rows to take off the list.
void TListGridSimpleOverviewSimple::eliminarHijos(int32_t index)
{
    const int32_t p = index - FixedRows();
    if (!filaLista(p))
        return;
    {
        TRepintadoPropio sin(*this);
        cerrarFila(p);
        const TObjetoGridSimplePtr fila = listaObjetos[size_t(p)];
        for (const auto& h : fila->objetosHijos) {
            // Someone else may still hold a child; its plain pointer back must not outlive the
            // link to this parent.
            h->nodoPadre = nullptr;
            h->nodoHijo = false;
        }
        fila->objetosHijos.clear();
        actualizarRowCount();
        dimensionarTras(0, countObjetos() - 1);
    }
    filasCambiadas(index);
}

void TListGridSimpleOverviewSimple::SetHabilitado(bool value)
{
    // Mouse, keys and selection test this flag themselves; the bar is a widget of its own and has
    // to be switched separately.
    FHabilitado = value;
    verticalScrollBar()->setEnabled(value);
}

// ---- Sizing

int64_t TListGridSimpleOverviewSimple::claveMedidas() const
{
    // A hash of everything the measured heights depend on; altoFila compares it with the key
    // stored in each row. A new value that enters medirFila must be added to it, or rows would
    // keep outdated heights. The call also renews the font's metrics, so it must run before
    // lineasTexto or medirFila, which use FMetricas and FAltoLinea without a check.
    auto* yo = const_cast<TListGridSimpleOverviewSimple*>(this);
    const QFont f = font();
    if (!FMetricas || !(f == FFuenteMedida)) {
        yo->FFuenteMedida = f;
        yo->FMetricas.emplace(f);
        yo->FAltoLinea = TUtilsTexto::altoTexto(f);
        yo->FClaveFuente = qHash(f.key());
        yo->FAnchosLatin.fill(-1);
        // The counts are kept by text and width, not by font, so they are worthless once the font
        // changes.
        FLineasCortas.clear();
    }
    return int64_t(qHashMulti(FClaveFuente, ClientWidth(), DefaultRowHeight(), FWidthCodigoError, FWidthColPresencia,
                              FWidthOcurrenciaError, FMargenError, FIconRootOpen.width()));
}

int32_t TListGridSimpleOverviewSimple::lineasTexto(const QString& texto, int32_t ancho) const
{
    if (!texto.isEmpty() && !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r'))) {
        // A text on one line that fits needs no wrapping; most fault texts are short. The sum of the
        // characters' rounded advances plus one pixel each bounds the text's width from above (rounding
        // and kerning move each character by less): below the width, the text fits without measuring it.
        // The same sum less one pixel each bounds it from below: above the width, the text is wrapped
        // without measuring it whole first (the wrapping gives one line for a text that fits anyway).
        const QFontMetrics& fm = *FMetricas;
        // Example with advances of 7 and 6: suma is 8 + 7 = 15 and minimo 6 + 5 = 11. A width of
        // 15 or more gives one line at once, one of 10 goes straight to wrapping, and 11 to 14
        // need the text measured.
        int64_t suma = 0, minimo = 0;
        bool latin = true;
        for (const QChar ch : texto) {
            // The table covers 256 characters only. Past it the sums are incomplete and prove
            // nothing, so the text is measured.
            if (ch.unicode() > 255) {
                latin = false;
                break;
            }
            int16_t& a = FAnchosLatin[ch.unicode()];
            if (a < 0)
                a = int16_t(fm.horizontalAdvance(ch));
            suma += a + 1;
            minimo += std::max(a - 1, 0);
        }
        if (latin && suma <= ancho)
            return 1;
        return lineasTextoMedidas(texto, ancho, !latin || minimo <= ancho);
    }
    return lineasTextoMedidas(texto, ancho, false);
}

// puedeCaber false skips the one-line measurement, either because the text is known to be too wide
// or because it is empty or has line breaks.
int32_t TListGridSimpleOverviewSimple::lineasTextoMedidas(const QString& texto, int32_t ancho, bool puedeCaber) const
{
    // Short texts (presence, occurrence) repeat on every fault row: their counts are kept by text and width.
    constexpr qsizetype kCorto = 12;
    constexpr qsizetype kMaxCortas = 1024;
    auto medir = [&] {
        if (puedeCaber && FMetricas->horizontalAdvance(texto) <= ancho)
            return 1;
        return TUtilsTexto::numeroLineasAjustado(font(), ancho, texto);
    };
    if (texto.size() > kCorto)
        return medir();
    const QPair<QString, int32_t> clave(texto, ancho);
    const auto it = FLineasCortas.constFind(clave);
    if (it != FLineasCortas.constEnd())
        return it.value();
    const int32_t n = medir();
    // Emptied whole when full, which bounds the memory; the counts are simply worked out again
    // when asked for.
    if (FLineasCortas.size() >= kMaxCortas)
        FLineasCortas.clear();
    FLineasCortas.insert(clave, n);
    return n;
}

// The height of a row is that of its tallest cell and never below the default: 2 lines of 16
// pixels give 2 * 16 + 12 = 44. The widths used here are those of the fault row's fields, not the
// grid's column widths.
int32_t TListGridSimpleOverviewSimple::medirFila(const TObjetoGridSimple& o) const
{
    const int32_t alto = FAltoLinea;
    const int32_t m = FMargenError;
    int32_t resultado = DefaultRowHeight();
    int32_t ancho3 = FWidthOcurrenciaError;
    for (int32_t c = 0; c < o.textos.size(); ++c) {
        int32_t ancho;
        switch (c) {
        case 0:
            ancho = FWidthCodigoError - (o.nivel == 3 ? FIconRootOpen.width() + m : 0);
            break;
        case 1:
            // The description takes what the other fields leave. With a client width of 800,
            // fields of 100, 80 and 60 and a margin of 5, that is 800 - 240 - 5 - 40 - 10 = 505.
            // It depends on the client width, which is why a scroll bar that appears changes the
            // heights.
            ancho = ClientWidth() - FWidthCodigoError - FWidthColPresencia - FWidthOcurrenciaError - 5 - 8 * m - 10;
            break;
        case 2:
            ancho = FWidthColPresencia;
            break;
        default:
            ancho = ancho3;
            break;
        }
        resultado = std::max(resultado, lineasTexto(o.textos.at(c), ancho) * alto + 12);
    }
    return resultado;
}

// Rows that pareceError does not pick out, or with one text at most, have the default height. The
// others are measured once and reused until the key or a text changes.
int32_t TListGridSimpleOverviewSimple::altoFila(int32_t p)
{
    TObjetoGridSimple& o = *listaObjetos[size_t(p)];
    if (!pareceError(o) || o.textos.size() <= 1)
        return DefaultRowHeight();
    if (o.claveMedida != FClaveActual) {
        o.altoMedido = medirFila(o);
        o.claveMedida = FClaveActual;
    }
    // Consecutive fault boxes share a line.
    if (p > 0 && listaObjetos[size_t(p) - 1]->nivel == 2)
        return o.altoMedido - 1;
    return o.altoMedido;
}

// Writes the heights of list positions desde to hasta, both included and clipped to the list, and
// tells whether any height differed from before.
bool TListGridSimpleOverviewSimple::escribirAltos(int32_t desde, int32_t hasta)
{
    bool cambio = false;
    desde = std::max(desde, 0);
    hasta = std::min(hasta, countObjetos() - 1);
    for (int32_t p = desde; p <= hasta; ++p) {
        const int32_t r = p + FixedRows();
        // The list can be longer than the grid between anadirObjeto and the next
        // actualizarRowCount.
        if (r >= RowCount())
            break;
        cambio |= escribirAltoFila(r, altoFila(p));
    }
    return cambio;
}

// Shares the width left by the other columns among the tcAjustada ones. It runs after the heights
// are written, since their sum decides whether room for the vertical bar must be taken off.
void TListGridSimpleOverviewSimple::anchosColumnas()
{
    int32_t fijo = 0, n = 0;
    for (const auto& c : listaColumnas) {
        if (c->tipoColumna == tcAjustada)
            ++n;
        else
            fijo += c->width;
    }
    const int64_t total = FRowHeights.suma(RowCount(), DefaultRowHeight());
    const int32_t barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    int32_t libre;
    if (height() < total) {
        // Despite its name the flag tells of the vertical bar: it is set when the rows are higher
        // than the control.
        scrollHorizontalVisible = true;
        libre = width() - fijo - barra;
    } else {
        scrollHorizontalVisible = false;
        libre = width() - fijo;
    }
    int32_t parte = 0, resto = 0;
    if (n > 0) {
        // The first shared column takes the remainder, so no strip is left over: 302 pixels for 3
        // columns give 102, 100 and 100.
        parte = libre / n;
        resto = libre % n;
    }
    bool primera = true;
    bool cambio = false;
    for (int32_t i = 0; i < ColCount() && i < int32_t(listaColumnas.size()); ++i) {
        const TColumna& c = *listaColumnas[size_t(i)];
        int32_t w = c.width;
        if (c.tipoColumna == tcAjustada) {
            w = primera && resto > 0 ? parte + resto : parte;
            primera = false;
        }
        if (ColWidths(i) != w) {
            setColWidths(i, w);
            cambio = true;
        }
    }
    if (cambio && FSinRepintar > 0) {
        // requestRepaint would drop the request while the guard is held, and callers may later
        // repaint just the rows from the changed one down. New column widths affect the whole
        // view, so the viewport is updated directly.
        ++FRepintadosPedidos;
        viewport()->update();
    }
}

void TListGridSimpleOverviewSimple::barrasDespues()
{
    // One pending update serves any number of calls before the event loop runs it, so a burst of
    // new rows costs a single adjustment.
    if (FBarrasPendientes)
        return;
    FBarrasPendientes = true;
    // With this as the context object, Qt drops the queued call if the grid is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            FBarrasPendientes = false;
            barrasRepintandoCambio([this] { UpdateScrollRange(); });
        },
        Qt::QueuedConnection);
}

// Runs a change of the scroll bar and then repaints just the part of the bar that looks different.
// The change itself runs in every case, also when the bar is hidden or its updates are already
// off.
void TListGridSimpleOverviewSimple::barrasRepintandoCambio(const std::function<void()>& cambio)
{
    QScrollBar* sb = verticalScrollBar();
    if (!sb->isVisible() || !sb->updatesEnabled() || sb->orientation() != Qt::Vertical) {
        cambio();
        return;
    }
    // A whole bar repainted for each thumb step costs the style's fills over its whole height; the
    // change runs with the bar's repaints held, and the bar then repaints what its look changed.
    const TAspectoBarra antes = aspectoBarra(*sb);
    // The attribute is set directly because setUpdatesEnabled(true) would repaint the whole bar on
    // the way back, which is what this method avoids.
    sb->setAttribute(Qt::WA_UpdatesDisabled, true);
    try {
        cambio();
    } catch (...) {
        // The bar must not stay frozen when the change throws; with its state unknown it is
        // repainted whole.
        sb->setAttribute(Qt::WA_UpdatesDisabled, false);
        sb->update();
        throw;
    }
    sb->setAttribute(Qt::WA_UpdatesDisabled, false);
    const TAspectoBarra despues = aspectoBarra(*sb);
    if (!despues.igualSalvoPulgar(antes)) {
        sb->update();
        return;
    }
    if (despues.pulgar == antes.pulgar)
        return;
    // The band from the old thumb to the new one, across the bar, with a margin for the thumb's outline.
    constexpr int kMargen = 2;
    // Example: a thumb that moves from 10..39 to 25..54 gives the band from 8 to 56, and 56 - 8 +
    // 1 = 49 pixels are repainted, since bottom() is the last pixel inside the rectangle.
    const int arriba = std::min(antes.pulgar.top(), despues.pulgar.top()) - kMargen;
    const int abajo = std::max(antes.pulgar.bottom(), despues.pulgar.bottom()) + kMargen;
    sb->update(QRect(0, arriba, sb->width(), abajo - arriba + 1));
}

void TListGridSimpleOverviewSimple::dimensionarTras(int32_t desde, int32_t hasta, bool barrasDiferidas)
{
    // A change of the layout the heights were measured for (width, font, field widths) measures all
    // rows; so does a scroll bar that the new heights show or hide, since it changes the client width.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        const int64_t clave = claveMedidas();
        if (clave != FClaveActual) {
            FClaveActual = clave;
            desde = 0;
            hasta = countObjetos() - 1;
        } else if (vuelta > 0) {
            break;
        }
        if (escribirAltos(desde, hasta)) {
            if (barrasDiferidas) {
                barrasDespues();
            } else {
                UpdateScrollRange();
                if (FSinRepintar > 0 && vuelta > 0) {
                    ++FRepintadosPedidos;
                    viewport()->update();
                }
            }
        }
        anchosColumnas();
        // The bars have not been updated yet, so a second pass would find nothing new from them.
        if (barrasDiferidas)
            break;
    }
}

void TListGridSimpleOverviewSimple::RedimensionarColumnas()
{
    dimensionarTras(0, countObjetos() - 1);
}

void TListGridSimpleOverviewSimple::Resize()
{
    // The base goes first, then the sizing. A new client width changes the key, and all rows are
    // measured again.
    TDiagnosisStringGrid::Resize();
    RedimensionarColumnas();
}

// ---- Selection and keys

bool TListGridSimpleOverviewSimple::SelectCell(int32_t ACol, int32_t ARow)
{
    if (!FHabilitado)
        return false;
    if (listaObjetos.empty())
        return false;
    // Compared before FItemIndex is overwritten. MouseDown and MouseUp read it to tell a click
    // that only selects a row from one on the row already selected, which opens or closes it.
    FChange = ARow != FItemIndex;
    FItemIndex = ARow;
    requestRepaint();
    bool resultado = true;
    // The handler can refuse the selection through resultado, which is passed on as the answer.
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, resultado);
    return resultado;
}

void TListGridSimpleOverviewSimple::moverItem(int32_t fila)
{
    // Set before setRow, so a SelectCell for this row finds no change and leaves FChange false:
    // moving by keys does not count as a fresh selection for the next click.
    FItemIndex = fila;
    if (Row() == fila)
        Click();
    else
        setRow(fila);
    requestRepaint();
}

void TListGridSimpleOverviewSimple::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    if (FHabilitado && !listaObjetos.empty()) {
        const bool pad = Shift & Qt::KeypadModifier;
        const int32_t primera = FixedRows();
        const int32_t ultima = FixedRows() + countObjetos() - 1;
        // False with nothing selected (-1) or an index past the rows listed now; the arrow keys
        // then go to the first row, whatever their direction.
        const bool hayItem = FItemIndex >= primera && FItemIndex <= ultima;
        if (Key == Qt::Key_Down || Key == Qt::Key_Right || (pad && Key == Qt::Key_2)) {
            if (!hayItem)
                moverItem(primera);
            else if (FItemIndex < ultima)
                moverItem(FItemIndex + 1);
            // A key handled here is set to 0 before the base gets it, so the base does not act on
            // it a second time. At either end of the list the key is consumed as well.
            Key = 0;
        } else if (Key == Qt::Key_Up || Key == Qt::Key_Left || (pad && Key == Qt::Key_8)) {
            if (!hayItem)
                moverItem(primera);
            else if (FItemIndex > primera)
                moverItem(FItemIndex - 1);
            Key = 0;
        } else if (Key == Qt::Key_Home || Key == Qt::Key_Backspace) {
            if (FItemIndex != primera)
                moverItem(primera);
            Key = 0;
        } else if (Key == Qt::Key_End) {
            if (FItemIndex != ultima)
                moverItem(ultima);
            Key = 0;
        } else if (Key == Qt::Key_Space) {
            const TObjetoGridSimplePtr fila = hayItem ? getObjeto(FItemIndex) : nullptr;
            // Space is consumed even on a row without children, where there is nothing to open.
            if (fila && !fila->objetosHijos.empty())
                conmutarSeleccionada();
            Key = 0;
        }
    }
    TDiagnosisStringGrid::KeyDown(Key, Shift);
}

// ---- Mouse

void TListGridSimpleOverviewSimple::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X,
                                              int32_t Y, bool doble)
{
    if (!FHabilitado) {
        TDiagnosisStringGrid::MouseDown(Button, Shift, X, Y, doble);
        return;
    }
    // A press always comes where the mouse last moved: the cell under it is the recorded one.
    const TGridCoord celda = MouseCoord(X, Y);
    // The row goes into x and the column into y, the other way round from TGridCoord. MouseUp,
    // MouseMove and the hint's cell keep the same order.
    posicionCursorGrid = QPoint(celda.Y, celda.X);
    const TObjetoGridSimplePtr fila = celda.Y >= 0 ? getObjeto(celda.Y) : nullptr;
    // The button of a level 1 row acts on the press. MouseUp leaves level 1 out for that reason;
    // otherwise one click would open the row and close it again.
    if (fila && fila->nivel == 1 && !fila->objetosHijos.empty() && celda.X == 1 && !FChange && mostrarBoton) {
        const int32_t p = celda.Y - FixedRows();
        {
            TRepintadoPropio sin(*this);
            if (fila->nodoAbierto)
                cerrarFila(p);
            else
                abrirFila(p);
            actualizarRowCount();
            dimensionarTras(0, countObjetos() - 1);
        }
        filasCambiadas(celda.Y);
        Click();
        // On a row not selected yet the base still gets the press. On the selected one it is left
        // out.
        if (celda.Y != FItemIndex)
            TDiagnosisStringGrid::MouseDown(Button, Shift, X, Y, doble);
        return;
    }
    TDiagnosisStringGrid::MouseDown(Button, Shift, X, Y, doble);
}

void TListGridSimpleOverviewSimple::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)
{
    const TGridCoord celda = MouseCoord(X, Y);
    posicionCursorGrid = QPoint(celda.Y, celda.X);
    if (!FHabilitado) {
        TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
        return;
    }
    // A release outside the data rows goes to the base alone and toggles nothing.
    if (!getObjeto(celda.Y)) {
        TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
        return;
    }
    const TObjetoGridSimplePtr sel = getObjeto(FItemIndex);
    // Needs a selected row with children that was already selected before this click, at level 0
    // or 2.
    const bool conmutar = sel && !sel->objetosHijos.empty() && !FChange && (sel->nivel == 0 || sel->nivel == 2);
    // The order differs by level: a level 2 row toggles before the base handles the release, a
    // level 0 row after it.
    if (conmutar && sel->nivel == 2) {
        conmutarSeleccionada();
        TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
    } else if (conmutar) {
        TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
        conmutarSeleccionada();
    } else {
        TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
    }
    // Cleared once the click is over, so the next click on the same row can toggle it.
    FChange = false;
}

void TListGridSimpleOverviewSimple::mostrarHint(const QString& texto)
{
    // The hint on show is withdrawn before the new text is stored, so the old text does not linger
    // over another cell.
    THintAplicacion::instancia().CancelHint();
    FHint = texto;
    FShowHint = true;
    THintAplicacion::instancia().HintHidePause = kPausaHint;
}

void TListGridSimpleOverviewSimple::quitarHint()
{
    FShowHint = false;
    FHint.clear();
}

bool TListGridSimpleOverviewSimple::event(QEvent* e)
{
    // Qt asks for the tooltip here, and the text is the one MouseMove prepared for the cell.
    // Returning true ends the handling, so the base does not see the event.
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        if (FShowHint && !FHint.isEmpty())
            THintAplicacion::instancia().mostrar(this, FHint, h->globalPos());
        else
            QToolTip::hideText();
        return true;
    }
    return TDiagnosisStringGrid::event(e);
}

void TListGridSimpleOverviewSimple::MouseMove(Qt::KeyboardModifiers, int32_t X, int32_t Y)
{
    const TGridCoord celda = MouseCoord(X, Y);
    posicionCursorGrid = QPoint(celda.Y, celda.X);
    const TObjetoGridSimplePtr fila = celda.Y >= 0 ? getObjeto(celda.Y) : nullptr;
    const TColumnaPtr col = getColumna(celda.X);
    auto sinHint = [&] {
        quitarHint();
        FHintMostrado = QPoint(0, 0);
        viewport()->setCursor(Qt::ArrowCursor);
    };
    // Checked in this order, so that col and fila are not null when used and textos.at below stays
    // in range. Rows picked out by pareceError get no hint: altoFila makes them high enough for
    // their wrapped text.
    if (!fila || !col || celda.X >= fila->textos.size() || col->tipoColumna == tcBoton || pareceError(*fila)) {
        sinHint();
        return;
    }
    const QPoint aqui(celda.Y, celda.X);
    if (celda.X == 1 && fila->nivel == 1 && !fila->getValor(2).isEmpty()) {
        // Still on the same cell: cursor and hint are already set, and repeating this on each
        // mouse move would cancel the hint again and again.
        if (FHintMostrado == aqui)
            return;
        FHintMostrado = aqui;
        viewport()->setCursor(!fila->objetosHijos.empty() && mostrarBoton ? Qt::PointingHandCursor : Qt::ArrowCursor);
        THintAplicacion::instancia().CancelHint();
        // With the text empty, the tooltip event takes the branch that hides the tooltip.
        FHint.clear();
        FShowHint = true;
        return;
    }
    const QString& texto = fila->textos.at(celda.X);
    // The text has the column width less both margins: in a column of 100 with a margin of 4, a
    // text of 93 pixels exceeds the 92 left and gets a hint, one of 92 does not.
    if (TUtilsTexto::anchoTexto(font(), texto) > ColWidths(celda.X) - 2 * col->margen) {
        if (FHintMostrado == aqui && FShowHint && FHint == texto)
            return;
        FHintMostrado = aqui;
        viewport()->setCursor(Qt::ArrowCursor);
        mostrarHint(texto);
    } else {
        quitarHint();
    }
}

bool TListGridSimpleOverviewSimple::DoMouseWheelDown(Qt::KeyboardModifiers, QPoint)
{
    // One scroll line for each call, whatever the selection, which does not move. True reports the
    // wheel as handled.
    ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::LineDown, 0);
    return true;
}

bool TListGridSimpleOverviewSimple::DoMouseWheelUp(Qt::KeyboardModifiers, QPoint)
{
    ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::LineUp, 0);
    return true;
}

void TListGridSimpleOverviewSimple::DoEnter()
{
    TDiagnosisStringGrid::DoEnter();
    // Focus shows only in the frame around the selected row, so without that frame there is
    // nothing to repaint.
    if (FRowFocus && FDrawRectFocus && hasFocus())
        requestRepaint();
}

void TListGridSimpleOverviewSimple::DoExit()
{
    TDiagnosisStringGrid::DoExit();
    if (FRowFocus && FDrawRectFocus)
        requestRepaint();
}

} // namespace korvex::overview
