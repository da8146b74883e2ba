/*
 * Draws a tree as a flat list of rows on a string grid, with typed columns for text, tick boxes
 * and image buttons. listaObjetos holds the rows on show: opening a node inserts its children
 * right after it, and closing removes them again. Most methods take grid rows, which are list
 * positions plus FixedRows(), and FItemIndex stores the current row in that form. Adding objects
 * does not touch the grid's row count, so an update call has to follow. Mouse and key handlers
 * change marks, nodes or FItemIndex and ask for a repaint, which dibujarCelda and PaintOverlay
 * then carry out from that state.
 */
#include "techinfo/viewers/Unit_ListGridSimpleComponentes.h"

#include "techinfo/viewers/DibujoGrids.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace korvex::componentes {

// ---- Construction

TListGridSimpleComponentes::TListGridSimpleComponentes(QWidget* owner) : TDiagnosisStringGrid(owner)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setBorderStyle(TBorderStyle::bsNone);
    // dibujarCelda paints the whole cell itself: background, grid lines and content.
    setDefaultDrawing(false);
    setDefaultRowHeight(14);
    setGridLineWidth(0);
    setRowCount(3);
    setColCount(0);
    setFixedCols(0);
    QFont f = font();
    f.setFamily(QStringLiteral("Arial"));
    TDiagnosisStringGrid::setFont(f);
    // Without tracking, Qt sends move events only while a button is held, and MouseMove could not
    // prepare hints or the resize cursor on hover.
    setMouseTracking(true);
}

TListGridSimpleComponentes::~TListGridSimpleComponentes() = default;

// Metrics are cached and rebuilt only when font() differs from the copy they were made for. The
// returned reference points into the cache, so it should not be kept across a font change.
const QFontMetrics& TListGridSimpleComponentes::metricas() const
{
    if (!FMetricas || FFuenteMetricas != font()) {
        FFuenteMetricas = font();
        FMetricas.emplace(FFuenteMetricas);
    }
    return *FMetricas;
}

QString TListGridSimpleComponentes::recortarTexto(const QString& texto, int32_t ancho) const
{
    return gridstecnicos::recortarTexto(metricas(), texto, ancho);
}

// ---- Columns

void TListGridSimpleComponentes::anadirColumna(const TColumnaPtr& columna)
{
    if (!columna)
        return;
    // The position in listaColumnas is the grid column number, so the column count has to grow
    // together with the list.
    listaColumnas.push_back(columna);
    setColCount(int32_t(listaColumnas.size()));
    if (columna->width > 0)
        setColWidths(ColCount() - 1, columna->width);
    RedimensionarColumnas();
}

// Empties the list but leaves ColCount() as it was until a column is added again. DrawCell and
// getColumna therefore check the index against the list, not against the grid.
void TListGridSimpleComponentes::borrarColumnas()
{
    while (!listaColumnas.empty())
        listaColumnas.pop_back();
}

// Returns null outside the list, so callers can pass the column of a mouse position without
// checking it first.
TColumnaPtr TListGridSimpleComponentes::getColumna(int32_t index) const
{
    return index >= 0 && index < int32_t(listaColumnas.size()) ? listaColumnas[size_t(index)] : nullptr;
}

bool TListGridSimpleComponentes::hayColumnaTick() const
{
    return std::any_of(listaColumnas.begin(), listaColumnas.end(),
                       [](const TColumnaPtr& c) { return c->tipoColumna == tcChecked; });
}

// ---- Rows

void TListGridSimpleComponentes::mostrarDescendientes(const TObjetoGridSimplePtr& fila)
{
    // Children are appended at the end of the list, which puts them under their parent only
    // because fila is the last row at the time of the call. Recursing straight after each push
    // keeps that true at every depth.
    if (fila->objetosHijos.empty() || fila->nodoAbierto)
        return;
    fila->nodoAbierto = true;
    for (const auto& h : fila->objetosHijos) {
        h->nivel = fila->nivel + 1;
        listaObjetos.push_back(h);
        mostrarDescendientes(h);
    }
}

// Appends a top-level row, and its descendants if abrirObjeto is set. The grid shows them only
// after updateObjetos or updateObjetosTopRow, so a long list can be filled without a layout per
// row.
void TListGridSimpleComponentes::anadirObjeto(const TObjetoGridSimplePtr& objeto, bool abrirObjeto)
{
    if (!objeto)
        return;
    objeto->nivel = 0;
    listaObjetos.push_back(objeto);
    for (size_t i = 0; i < listaColumnas.size(); ++i) {
        TColumna& c = *listaColumnas[i];
        // The column only ever grows here, to the widest text plus a margin on both sides: a 40
        // pixel text with margen 3 asks for 46. RedimensionarColumnas later applies the stored
        // width.
        if (c.tipoColumna == tcAjustadaTexto)
            c.width = std::max(c.width, metricas().horizontalAdvance(objeto->getValor(int32_t(i))) + 2 * c.margen);
    }
    if (abrirObjeto)
        mostrarDescendientes(objeto);
}

// Takes a grid row: with one fixed row, row 3 is position 2. Header rows, -1 and the blank row of
// an empty list all give null, and callers use that as their range check.
TObjetoGridSimplePtr TListGridSimpleComponentes::getObjeto(int32_t index) const
{
    const int32_t p = index - FixedRows();
    return p >= 0 && p < int32_t(listaObjetos.size()) ? listaObjetos[size_t(p)] : nullptr;
}

QString TListGridSimpleComponentes::textoCelda(int columna, int fila) const
{
    // Here fila counts from the first data row, so the fixed rows are added before getObjeto takes
    // them off again.
    const TObjetoGridSimplePtr o = getObjeto(fila + FixedRows());
    return o ? o->getValor(columna) : QString();
}

void TListGridSimpleComponentes::actualizarRowCount()
{
    // At least one data row stays even when the list is empty, so with one fixed row the smallest
    // count is 2. getObjeto returns null for that blank row.
    setRowCount(FixedRows() + std::max<int32_t>(1, int32_t(listaObjetos.size())));
}

void TListGridSimpleComponentes::borrarObjetos()
{
    listaObjetos.clear();
    // anadirObjeto never narrows these columns, so they go back to 1 for the next fill to measure
    // afresh.
    for (const auto& c : listaColumnas)
        if (c->tipoColumna == tcAjustadaTexto)
            c->width = 1;
    setRowCount(FixedRows() + 1);
    FItemIndex = -1;
    FSelCount = 0;
    FValueCheckFixed = false;
    requestRepaint();
}

// Shows the list after a refill: the current row is dropped and the view returns to the top.
// updateObjetosTopRow is the variant that keeps FItemIndex.
void TListGridSimpleComponentes::updateObjetos()
{
    actualizarRowCount();
    FItemIndex = -1;
    RedimensionarColumnas();
    setTopRow(FixedRows());
    requestRepaint();
}

void TListGridSimpleComponentes::updateObjetosTopRow(const TObjetoGridSimplePtr& makeVisible)
{
    actualizarRowCount();
    const auto it = std::find(listaObjetos.begin(), listaObjetos.end(), makeVisible);
    // A null or unlisted object leaves the scroll position alone.
    if (makeVisible && it != listaObjetos.end()) {
        const int32_t fila = int32_t(it - listaObjetos.begin()) + FixedRows();
        // Both max calls matter: the inner one prevents a division by zero, the outer one counts
        // at least one row. With a height of 140 and rows of 14 this gives 10, so row 25 below the
        // view sets the top row to 16.
        const int32_t visibles = std::max(1, ClientHeight() / std::max(1, DefaultRowHeight()));
        if (fila < TopRow())
            setTopRow(fila);
        else if (fila >= TopRow() + visibles)
            setTopRow(std::max(FixedRows(), fila - visibles + 1));
    }
    RedimensionarColumnas();
    requestRepaint();
}

void TListGridSimpleComponentes::setItemIndex(int32_t value)
{
    // The argument counts from the first data row, while FItemIndex holds a grid row: with one
    // fixed row, 0 is stored as 1. Any negative value means no current row. The grid's own Row()
    // is not moved.
    FItemIndex = value < 0 ? -1 : value + FixedRows();
    requestRepaint();
}

// ---- Tree and marks

int32_t TListGridSimpleComponentes::abrirPosicion(int32_t p)
{
    if (p < 0 || p >= int32_t(listaObjetos.size()))
        return 0;
    // The pointer is copied because the inserts below may reallocate the vector, which would leave
    // a reference into it dangling.
    const TObjetoGridSimplePtr fila = listaObjetos[size_t(p)];
    if (fila->nodoAbierto || fila->objetosHijos.empty())
        return 0;
    fila->nodoAbierto = true;
    int32_t i = p + 1;
    for (const auto& h : fila->objetosHijos) {
        h->nivel = fila->nivel + 1;
        // Only direct children are inserted, so each must start closed. A child still flagged open
        // with no rows under it would make cerrarPosicion erase rows that belong to others.
        h->nodoAbierto = false;
        listaObjetos.insert(listaObjetos.begin() + i++, h);
    }
    // p is a list position, not a grid row. The count returned is the number of rows added, and
    // the caller has to refresh the row count.
    return int32_t(fila->objetosHijos.size());
}

int32_t TListGridSimpleComponentes::cerrarPosicion(int32_t p)
{
    if (p < 0 || p >= int32_t(listaObjetos.size()))
        return 0;
    const TObjetoGridSimplePtr fila = listaObjetos[size_t(p)];
    if (!fila->nodoAbierto)
        return 0;
    fila->nodoAbierto = false;
    int32_t quitadas = 0;
    // The second condition stops the loop when there are no rows left after the parent.
    for (size_t h = 0; h < fila->objetosHijos.size() && size_t(p) + 1 < listaObjetos.size(); ++h) {
        // The next child is always at p + 1, because each erase moves its sibling up. Its own open
        // branch is closed first, so only the child itself remains to be erased. A node with two
        // children, the first open with three leaves, removes 3 + 1 + 1 = 5 rows.
        quitadas += cerrarPosicion(p + 1);
        listaObjetos.erase(listaObjetos.begin() + p + 1);
        ++quitadas;
    }
    return quitadas;
}

// Takes a grid row and only opens. A leaf or an already open node changes nothing but still
// repaints.
void TListGridSimpleComponentes::expandirObjeto(int32_t index)
{
    if (abrirPosicion(index - FixedRows()) > 0) {
        actualizarRowCount();
        RedimensionarColumnas();
    }
    requestRepaint();
}

void TListGridSimpleComponentes::cambiarEstadoObjectoSeleccionado()
{
    const int32_t p = FItemIndex - FixedRows();
    const TObjetoGridSimplePtr fila = getObjeto(FItemIndex);
    if (!fila)
        return;
    if (fila->nodoAbierto)
        cerrarPosicion(p);
    else
        abrirPosicion(p);
    // The row count goes first, because RedimensionarColumnas adds up the heights of those rows to
    // decide whether a scroll bar takes space. FItemIndex stays valid, since only rows after it
    // were added or removed.
    actualizarRowCount();
    RedimensionarColumnas();
    requestRepaint();
}

void TListGridSimpleComponentes::cambiarEstadoObjectoSeleccionadoNewDinamico(int32_t identificador,
                                                                            const TObjetoGridSimplePtr& objetoHijo)
{
    const TObjetoGridSimplePtr fila = getObjeto(identificador);
    if (!fila || !objetoHijo)
        return;
    fila->nodoAbierto = true;
    objetoHijo->nivel = fila->nivel + 1;
    // This lands after the earlier siblings when objetoHijo is already in objetosHijos and those
    // siblings are on show and closed. A parent at position 4 with three children, the new one
    // included, gives 7, just after the rows at 5 and 6. The clamp keeps the insert position
    // inside the list.
    const int32_t p = identificador - FixedRows() + int32_t(fila->objetosHijos.size());
    listaObjetos.insert(listaObjetos.begin() + std::clamp<int32_t>(p, 0, int32_t(listaObjetos.size())), objetoHijo);
    actualizarRowCount();
    requestRepaint();
}

void TListGridSimpleComponentes::actualizarCheckFixed()
{
    // The header box is ticked only when every counted row is marked. The first test keeps it
    // clear when there are no rows, where 0 would equal 0.
    FValueCheckFixed = FSelCount > 0 && FSelCount == countObjetos();
}

// Toggles the mark and adjusts FSelCount by one instead of recounting. Code that sets seleccionado
// directly must set FSelCount too, as DeSeleccionarObjetos and conmutarCheckFixed do.
void TListGridSimpleComponentes::marcar(const TObjetoGridSimplePtr& fila)
{
    if (!fila)
        return;
    fila->seleccionado = !fila->seleccionado;
    FSelCount += fila->seleccionado ? 1 : -1;
    actualizarCheckFixed();
}

void TListGridSimpleComponentes::SelectItem(int32_t index)
{
    marcar(getObjeto(index));
    requestRepaint();
}

void TListGridSimpleComponentes::DeSeleccionarObjetos()
{
    for (const auto& o : listaObjetos)
        o->seleccionado = false;
    FSelCount = 0;
    FValueCheckFixed = false;
    requestRepaint();
}

void TListGridSimpleComponentes::conmutarCheckFixed()
{
    FValueCheckFixed = !FValueCheckFixed;
    for (const auto& o : listaObjetos)
        o->seleccionado = FValueCheckFixed;
    FSelCount = FValueCheckFixed ? countObjetos() : 0;
    requestRepaint();
    // The handler runs last, so it sees the new marks and the new count.
    if (OnCheckAll)
        OnCheckAll(this);
}

// ---- Sizing

int32_t TListGridSimpleComponentes::anchoBarra() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void TListGridSimpleComponentes::RedimensionarColumnas()
{
    // The flag stops a nested call while widths are being set. During a column drag nothing is
    // recalculated either, so the dragged edge does not shift under the pointer.
    if (FRedimensionando || moverColumna)
        return;
    FRedimensionando = true;
    int32_t fijo = 0, flexibles = 0;
    for (const auto& c : listaColumnas) {
        if (c->tipoColumna == tcAjustada)
            ++flexibles;
        else
            fijo += c->width;
    }
    int64_t alto = 0;
    // Adding stops as soon as the rows exceed the widget height, so a long list is not walked in
    // full: with rows of 14 and a height of 300 it ends after 22 rows, at 308.
    for (int32_t r = 0; r < RowCount() && alto <= height(); ++r)
        alto += RowHeights(r);
    scrollHorizontalVisible = height() < alto;
    // What fixed columns and the scroll bar leave is shared among the tcAjustada columns, the
    // first one taking the remainder. With a width of 500, 200 fixed and a bar of 17, 283 pixels
    // are left, which two columns split into 142 and 141.
    const int32_t libre = width() - fijo - (scrollHorizontalVisible ? anchoBarra() : 0);
    const int32_t parte = flexibles > 0 ? libre / flexibles : 0;
    const int32_t resto = flexibles > 0 ? libre % flexibles : 0;
    bool primera = true;
    for (size_t i = 0; i < listaColumnas.size() && int32_t(i) < ColCount(); ++i) {
        const TColumna& c = *listaColumnas[i];
        int32_t w = c.width;
        if (c.tipoColumna == tcAjustada) {
            // If the fixed columns are wider than the widget the share is negative, and the column
            // collapses to 0 instead.
            w = std::max(0, primera ? parte + resto : parte);
            primera = false;
        }
        if (ColWidths(int32_t(i)) != w)
            setColWidths(int32_t(i), w);
    }
    FRedimensionando = false;
}

void TListGridSimpleComponentes::Resize()
{
    TDiagnosisStringGrid::Resize();
    RedimensionarColumnas();
}

// ---- Selection, keys and mouse

bool TListGridSimpleComponentes::SelectCell(int32_t ACol, int32_t ARow)
{
    // With no objects only the blank row exists, and it cannot be selected.
    if (listaObjetos.empty())
        return false;
    // FChange records that the current row moved. MouseUp reads it so that the click which selects
    // a node does not also toggle it.
    if (ARow != FItemIndex)
        FChange = true;
    FItemIndex = ARow;
    // A cell holding "2" turns to "1" when selected. Columns 1 to 3 act as one exclusive choice:
    // picking column 3 while column 1 holds "1" sets column 1 back to "2". Cells with other
    // values, such as "3", are left alone.
    if (const TObjetoGridSimplePtr fila = getObjeto(ARow); fila && fila->getValor(ACol) == QLatin1String("2")) {
        fila->setValor(ACol, QStringLiteral("1"));
        if (ACol >= 1 && ACol <= 3)
            for (int32_t c = 1; c <= 3; ++c)
                if (c != ACol && fila->getValor(c) == QLatin1String("1"))
                    fila->setValor(c, QStringLiteral("2"));
    }
    requestRepaint();
    bool resultado = true;
    // FItemIndex and the cell values are already updated when the handler runs, and the value of
    // resultado after it is what the method returns.
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, resultado);
    return resultado;
}

void TListGridSimpleComponentes::moverItem(int32_t fila)
{
    FItemIndex = fila;
    // FItemIndex can differ from the grid's own row, for instance after setItemIndex. When the
    // grid is already on the target row there is no move to make, so a click is raised instead.
    if (Row() == fila)
        Click();
    else
        setRow(fila);
    requestRepaint();
}

void TListGridSimpleComponentes::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    const bool pad = Shift & Qt::KeypadModifier;
    const int32_t primera = FixedRows();
    // With no objects ultima is one less than primera, so the ultima >= primera tests below block
    // every move.
    const int32_t ultima = FixedRows() + countObjetos() - 1;
    const bool hayItem = FItemIndex >= primera && FItemIndex <= ultima;
    if (Key == Qt::Key_Down || Key == Qt::Key_Right || (pad && Key == Qt::Key_2)) {
        if (!hayItem && ultima >= primera)
            moverItem(primera);
        else if (hayItem && FItemIndex < ultima)
            moverItem(FItemIndex + 1);
        // A zeroed key tells the base KeyDown at the end that the key was used, so it does not act
        // on it a second time.
        Key = 0;
    } else if (Key == Qt::Key_Up || Key == Qt::Key_Left || (pad && Key == Qt::Key_8)) {
        if (!hayItem && ultima >= primera)
            moverItem(primera);
        else if (hayItem && FItemIndex > primera)
            moverItem(FItemIndex - 1);
        Key = 0;
    } else if (Key == Qt::Key_Home || Key == Qt::Key_Backspace) {
        if (FItemIndex != primera && ultima >= primera)
            moverItem(primera);
        Key = 0;
    } else if (Key == Qt::Key_End) {
        if (FItemIndex != ultima && ultima >= primera)
            moverItem(ultima);
        Key = 0;
    } else if (Key == Qt::Key_Space) {
        if (const TObjetoGridSimplePtr fila = hayItem ? getObjeto(FItemIndex) : nullptr) {
            // Space toggles a node that has children. Only a leaf is marked, and only if a tick
            // column exists.
            if (!fila->objetosHijos.empty())
                cambiarEstadoObjectoSeleccionado();
            else if (hayColumnaTick())
                SelectItem(FItemIndex);
        }
        Key = 0;
    }
    TDiagnosisStringGrid::KeyDown(Key, Shift);
}

bool TListGridSimpleComponentes::zonaBorde(int32_t x, int32_t& columna, bool incluirBorde) const
{
    // x is measured from the first visible column, so scrolled-out columns do not count.
    int32_t izquierda = 0;
    for (int32_t c = LeftCol(); c < ColCount(); ++c) {
        const int32_t derecha = izquierda + ColWidths(c);
        // incluirBorde also accepts the pixel exactly on the right edge, which matters for the
        // last column, where no next column would catch it.
        if (x >= derecha - kZonaBorde && (incluirBorde ? x <= derecha : x < derecha)) {
            columna = c;
            return true;
        }
        // The first pixels of a column still belong to the edge of the one before it. With columns
        // 100 wide and a zone of 3, both x = 98 and x = 102 give column 0. The izquierda > 0 test
        // keeps the left side of the view from naming a column that is not visible.
        if (izquierda > 0 && x >= izquierda && x <= izquierda + kZonaBorde) {
            columna = c - 1;
            return true;
        }
        izquierda = derecha;
    }
    return false;
}

void TListGridSimpleComponentes::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y,
                                           bool doble)
{
    if (!doble && Button == Qt::LeftButton) {
        const TGridCoord celda = MouseCoord(X, Y);
        const TColumnaPtr col = getColumna(celda.X);
        const TObjetoGridSimplePtr fila = celda.Y >= FixedRows() ? getObjeto(celda.Y) : nullptr;
        if (FMultiSelect && fila)
            marcar(fila);
        if (col && col->tipoColumna == tcChecked) {
            // A tick column toggles the row's mark. In the header it switches all rows at once, if
            // FCheckFixed allows it.
            if (fila)
                marcar(fila);
            else if (celda.Y >= 0 && celda.Y < FixedRows() && FCheckFixed)
                conmutarCheckFixed();
        }
        int32_t columna = -1;
        if ((Options() & goColSizing) && zonaBorde(X, columna, false)) {
            moverColumna = true;
            resizeColumna = columna;
            inicioArrastre = X;
            int32_t borde = 0;
            for (int32_t c = LeftCol(); c <= columna; ++c)
                borde += ColWidths(c);
            // separador keeps the distance between pointer and edge, so the guide line does not
            // jump to the pointer. With the edge at 100 and a press at 98 it is -2, and moving to
            // 120 puts the line at 122.
            separador = X - borde;
            xArrastre = borde - 1;
            requestRepaint();
            // Returning here keeps the press from the base class, so starting a resize does not go
            // on to its normal press handling.
            return;
        }
    }
    TDiagnosisStringGrid::MouseDown(Button, Shift, X, Y, doble);
}

bool TListGridSimpleComponentes::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        // Shows the text that the last MouseMove prepared. Returning true marks the event as
        // handled, so Qt's own tooltip processing does not follow.
        if (FShowHint && !FHint.isEmpty())
            THintAplicacion::instancia().mostrar(this, FHint, h->globalPos());
        else
            QToolTip::hideText();
        return true;
    }
    return TDiagnosisStringGrid::event(e);
}

void TListGridSimpleComponentes::MouseMove(Qt::KeyboardModifiers, int32_t X, int32_t Y)
{
    const TGridCoord celda = MouseCoord(X, Y);
    // The point is stored swapped: x() is the row and y() the column. DblClick relies on this.
    posicionCursorGrid = QPoint(celda.Y, celda.X);
    if (moverColumna) {
        // Only the guide line follows the pointer. The width itself changes on release, in
        // MouseUp.
        xArrastre = X - separador;
        requestRepaint();
        return;
    }
    // The hint is dropped on each move and set again only if the cell under the pointer cuts its
    // text.
    FShowHint = false;
    FHint.clear();
    if (celda.Y < FixedRows()) {
        viewport()->unsetCursor();
        return;
    }
    int32_t columna = -1;
    if ((Options() & goColSizing) && zonaBorde(X, columna, true))
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
    const TObjetoGridSimplePtr fila = getObjeto(celda.Y);
    const TColumnaPtr col = getColumna(celda.X);
    if (!fila || !col || col->tipoColumna == tcBoton || celda.X >= fila->textos.size())
        return;
    const QString texto = fila->getValor(celda.X);
    // The room for text is the column width less both margins and the tree indent. In a column of
    // 100 with margen 2 at level 1 that is 100 - 4 - 8 = 88, so a longer text gets a hint.
    if (metricas().horizontalAdvance(texto) > ColWidths(celda.X) - 2 * col->margen - 4 * col->margen * fila->nivel) {
        if (texto != THintAplicacion::instancia().texto())
            THintAplicacion::instancia().CancelHint();
        FHint = texto;
        FShowHint = true;
    }
}

void TListGridSimpleComponentes::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)
{
    if (moverColumna) {
        TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
        if (resizeColumna >= 0 && resizeColumna < ColCount()) {
            // The width changes by the distance dragged: 80 wide, pressed at 98 and released at
            // 120 gives 102. A result wider than the widget is cut to it, less the scroll bar, and
            // kAnchoMinimoColumna is the lower limit.
            int32_t w = ColWidths(resizeColumna) + X - inicioArrastre;
            if (w > width())
                w = width() - (scrollHorizontalVisible ? anchoBarra() : 0);
            w = std::max(kAnchoMinimoColumna, w);
            setColWidths(resizeColumna, w);
            // Storing the width makes RedimensionarColumnas keep it. A tcAjustada column gets its
            // width from the free space, so its dragged size lasts only until the next
            // calculation.
            if (const TColumnaPtr c = getColumna(resizeColumna); c && c->tipoColumna != tcAjustada)
                c->width = w;
        }
        // Cleared only after the width is set, because until then RedimensionarColumnas returns at
        // once.
        moverColumna = false;
        resizeColumna = -1;
        requestRepaint();
        return;
    }
    const TGridCoord celda = MouseCoord(X, Y);
    posicionCursorGrid = QPoint(celda.Y, celda.X);
    TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
    if (celda.Y < FixedRows())
        return;
    const TObjetoGridSimplePtr actual = getObjeto(FItemIndex);
    // With FOpenRootSimpleClick a node toggles on a click that did not change the current row, so
    // the first click selects and the next one opens or closes.
    if (actual && FOpenRootSimpleClick && FEfectoArbol && !actual->objetosHijos.empty() && !FChange) {
        cambiarEstadoObjectoSeleccionado();
    } else if (actual) {
        const TColumnaPtr col = getColumna(celda.X);
        // Only a button cell holding "1" raises the event, the value SelectCell gives to a cell
        // that held "2".
        if (col && col->tipoColumna == tcBoton && actual->getValor(celda.X) == QLatin1String("1") && OnClickButton)
            OnClickButton(this, actual->getObjeto(), celda.X);
    }
    FChange = false;
}

void TListGridSimpleComponentes::DblClick()
{
    // x() is the row under the pointer, so a double click on the header does nothing even when a
    // row is current.
    const TObjetoGridSimplePtr actual = posicionCursorGrid.x() >= FixedRows() ? getObjeto(FItemIndex) : nullptr;
    if (!actual)
        return;
    // Left out when a single click already toggles nodes, since the double click would undo part
    // of that.
    if (!FOpenRootSimpleClick && FEfectoArbol && !actual->objetosHijos.empty())
        cambiarEstadoObjectoSeleccionado();
    TDiagnosisStringGrid::DblClick();
}

bool TListGridSimpleComponentes::DoMouseWheelDown(Qt::KeyboardModifiers, QPoint)
{
    // The wheel scrolls by one line and leaves the current row as it is.
    ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::LineDown, 0);
    return true;
}

bool TListGridSimpleComponentes::DoMouseWheelUp(Qt::KeyboardModifiers, QPoint)
{
    ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::LineUp, 0);
    return true;
}

void TListGridSimpleComponentes::DoEnter()
{
    TDiagnosisStringGrid::DoEnter();
    // This is the row PaintOverlay frames: the current one, or the first data row if there is
    // none.
    if (FRowFocus && FDrawRectFocus && hasFocus())
        InvalidateRow(FItemIndex >= FixedRows() ? FItemIndex : FixedRows());
}

void TListGridSimpleComponentes::DoExit()
{
    TDiagnosisStringGrid::DoExit();
    // hasFocus() is not tested here, because the frame has to be erased once focus is gone.
    if (FRowFocus && FDrawRectFocus)
        InvalidateRow(FItemIndex >= FixedRows() ? FItemIndex : FixedRows());
}

// ---- Drawing

const TParentStyle* TListGridSimpleComponentes::estiloDe(const TObjetoGridSimple& fila) const
{
    // Only rows with children have a style, chosen by level. listaEstilosPadresNuevo serves just
    // the levels beyond the end of listaEstilosPadres: with 2 and 4 entries, level 1 comes from
    // the first list and level 3 from the second. The list keeps ownership of the result.
    if (fila.objetosHijos.empty() || fila.nivel < 0)
        return nullptr;
    if (fila.nivel < int32_t(listaEstilosPadres.size()))
        return listaEstilosPadres[size_t(fila.nivel)].get();
    if (fila.nivel < int32_t(listaEstilosPadresNuevo.size()))
        return listaEstilosPadresNuevo[size_t(fila.nivel)].get();
    return nullptr;
}

void TListGridSimpleComponentes::DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState)
{
    if (listaColumnas.empty() || ACol < 0 || ACol >= int32_t(listaColumnas.size()))
        return;
    TDiagnosisStringGrid::DrawCell(ACol, ARow, ARect, AState);
    TLienzo* lienzo = Canvas();
    if (!lienzo)
        return;
    // Qt does not support exceptions leaving an event handler, so one thrown while painting ends
    // here and the cell stays as far as it was drawn.
    try {
        dibujarCelda(*lienzo, ACol, ARow, ARect);
    } catch (...) {
    }
}

void TListGridSimpleComponentes::dibujarCaja(TLienzo& cv, const QRect& r, const TColumna& c, bool marcada)
{
    const QImage& icono = marcada ? FIconChecked : FIconCheck;
    if (!icono.isNull()) {
        // QRect::right() is the last pixel inside the rectangle, hence the + 1 when aligning to
        // the right.
        const int32_t x = c.alineacion == acIzquierda ? r.left() + c.margen
                          : c.alineacion == acDerecha ? r.right() + 1 - icono.width() - c.margen
                                                      : r.left() + (r.width() - icono.width()) / 2;
        cv.painter().drawImage(x, r.top() + (r.height() - icono.height()) / 2, icono);
        return;
    }
    // With no icon loaded the box is drawn by hand at the left margin, whatever the alignment. Its
    // side comes from the shorter dimension: a 20 by 14 cell with margen 2 gives 10.
    cv.fillRect(r, Color());
    const int32_t lado = std::min(r.width(), r.height()) - 2 * c.margen;
    const int32_t x1 = r.left() + c.margen, y1 = r.top() + c.margen, x2 = x1 + lado, y2 = y1 + lado;
    cv.setBrushClear(true);
    cv.setPenColor(kGris);
    cv.rectangle(x1, y1, x2, y2);
    cv.setBrushClear(false);
    if (marcada) {
        cv.setPenColor(clBlack);
        cv.moveTo(x1 + 1, y1 + 1);
        cv.lineTo(x2 - 1, y2 - 1);
        cv.moveTo(x2 - 2, y1 + 1);
        cv.lineTo(x1, y2 - 1);
    }
}

void TListGridSimpleComponentes::dibujarCelda(TLienzo& cv, int32_t ACol, int32_t ARow, QRect ARect)
{
    const TColumna& c = *listaColumnas[size_t(ACol)];
    // R and B lie one past the last pixel, so widths are plain differences and the lines on the
    // far edges are drawn at R - 1 and B - 1.
    const int32_t L = ARect.left(), T = ARect.top(), R = ARect.right() + 1, B = ARect.bottom() + 1;
    const QRect celda(L, T, R - L, B - T);
    cv.setPenDotted(false);
    QFont fuente = font();
    TColor letra = FontColor();
    if (ARow < FixedRows()) {
        cv.fillRect(celda, FHeadColor);
        cv.setBrushClear(true);
        cv.setPenColor(FBorderColor);
        cv.moveTo(L, T);
        cv.lineTo(R, T);
        cv.moveTo(L, B - 1);
        cv.lineTo(R, B - 1);
        cv.setBrushClear(false);
        // A tick column never shows its caption; its header is either the box for all rows or
        // blank.
        if (c.tipoColumna == tcChecked) {
            if (FCheckFixed)
                dibujarCaja(cv, celda, c, FValueCheckFixed);
            return;
        }
        cv.setFont(fuente);
        cv.setFontColor(colorLetraCabecera);
        const QRect area(L + c.margen, T, std::max(0, R - L - 2 * c.margen), B - T);
        cv.drawText(area, Qt::AlignVCenter | (c.alineacion == acCentrar ? Qt::AlignHCenter
                                              : c.alineacion == acDerecha ? Qt::AlignRight
                                                                          : Qt::AlignLeft),
                    recortarTexto(c.cabecera, area.width()));
        return;
    }
    const TObjetoGridSimplePtr fila = getObjeto(ARow);
    // In multiple selection the highlight follows each row's mark instead of FItemIndex.
    const bool actual = fila && ARow == FItemIndex && !FMultiSelect && FRowFocus;
    TColor fondo = (ARow % 2 == 0) ? Color() : FColorOther;
    const TParentStyle* estilo = fila ? estiloDe(*fila) : nullptr;
    if (actual || (fila && FMultiSelect && fila->seleccionado)) {
        fondo = FFocusColorLista;
        letra = FFocusFontColorLista;
        fuente.setBold(FFocusFontStyle & fsBold);
        fuente.setItalic(FFocusFontStyle & fsItalic);
        fuente.setUnderline(FFocusFontStyle & fsUnderline);
        if (estilo)
            fuente.setBold(estilo->bold);
    }
    // A styled parent keeps its gradient and colours even when marked in multiple selection; only
    // the current row replaces them with the focus colours.
    if (estilo && !actual) {
        letra = estilo->FontColor;
        fuente.setBold(estilo->bold);
        TUtilsTexto::dibujarDegradadoLineas(cv.painter(), celda, estilo->lightColor, estilo->color);
    } else {
        if (fila && fila->colorEspecial && !actual)
            letra = kGris;
        cv.fillRect(celda, fondo);
    }
    const bool hijoSinHijos = fila && fila->nodoHijo && fila->objetosHijos.empty();
    if ((Options() & goVertLine) && (hijoSinHijos || !(estilo && estilo->HideVerticalLine)) && R - 1 < width()) {
        cv.setPenColor(FGridColor);
        cv.moveTo(R - 1, T);
        cv.lineTo(R - 1, B - 1);
    }
    if (fila) {
        int32_t derecha = R - c.margen;
        if (FEfectoArbol && FShowIconRoot && !fila->objetosHijos.empty() && ACol == ColCount() - 1) {
            const QImage& icono = fila->nodoAbierto ? FIconRootClose : FIconRootOpen;
            if (!icono.isNull()) {
                cv.painter().drawImage(R - c.margen - icono.width(), T + (B - T - icono.height()) / 2, icono);
                // Text must end before the icon. With R = 200, margen 3 and a 12 pixel icon, the
                // icon starts at 185 and the text limit drops from 197 to 179.
                derecha -= 2 * c.margen + icono.width();
            }
        }
        if (c.tipoColumna == tcChecked) {
            dibujarCaja(cv, celda, c, fila->seleccionado);
        } else {
            int32_t izquierda = L + c.margen;
            // Only the first column is indented, by four margins per level: with margen 2, level 2
            // starts 16 pixels further in.
            if (ACol == 0)
                izquierda += 4 * c.margen * fila->nivel;
            const QString texto = fila->getValor(ACol);
            const QImage* opcion = nullptr;
            if (c.tipoColumna == tcBoton) {
                if (texto == QLatin1String("1"))
                    opcion = &c.imagenSeleccionado;
                else if (texto == QLatin1String("2"))
                    opcion = &c.imagenHabilitado;
                else if (texto == QLatin1String("3"))
                    opcion = &c.imagenDeshabilitado;
            }
            // A recognised button value is never drawn as text, so if its image is not loaded the
            // cell stays empty. Other values in a button column fall through to the text branch.
            if (opcion) {
                if (!opcion->isNull())
                    cv.painter().drawImage(izquierda + kDesplazamientoOpcion, T + (B - T - opcion->height()) / 2,
                                           *opcion);
            } else if (!texto.isEmpty() && derecha > izquierda) {
                cv.setFont(fuente);
                cv.setFontColor(letra);
                const QString corto = recortarTexto(texto, derecha - izquierda);
                // The text is centred by its measured height: a 10 pixel text in a 14 pixel row
                // starts 2 below the top.
                const int32_t arriba = T + (B - T - cv.textHeight(corto)) / 2;
                const int alineacion = c.alineacion == acCentrar ? Qt::AlignHCenter
                                       : c.alineacion == acDerecha ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
                cv.drawText(QRect(izquierda, arriba, derecha - izquierda, B - arriba), alineacion | Qt::AlignTop, corto);
            }
        }
    }
    if (Options() & goHorzLine) {
        cv.setPenColor(FGridColor);
        cv.moveTo(L, B - 1);
        cv.lineTo(R, B - 1);
    }
}

void TListGridSimpleComponentes::PaintOverlay(TLienzo& cv)
{
    if (listaColumnas.empty())
        return;
    if (FRowFocus && FDrawRectFocus && hasFocus() && !listaObjetos.empty()) {
        // Without a current row the frame goes round the first data row in white, so keyboard
        // focus still shows.
        const bool hay = getObjeto(FItemIndex) != nullptr;
        const int32_t fila = hay ? FItemIndex : FixedRows();
        const QRect r = CellRect(0, fila);
        int32_t ancho = 0;
        for (int32_t c = 0; c < ColCount(); ++c)
            ancho += ColWidths(c);
        if (r.height() > 0)
            gridstecnicos::dibujarFoco(cv, 0, r.top(), ancho,
                                       (Options() & goHorzLine) ? r.bottom() : r.bottom() + 1,
                                       hay ? kColorFoco : clWhite);
    }
    if (moverColumna) {
        cv.setPenDotted(true);
        cv.setPenColor(clBlack);
        cv.moveTo(xArrastre, 0);
        cv.lineTo(xArrastre, height());
        // The dotted pen is switched off again because cv belongs to the caller and later drawing
        // would inherit it.
        cv.setPenDotted(false);
    }
}

} // namespace korvex::componentes
