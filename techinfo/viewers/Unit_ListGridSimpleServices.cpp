/*
 * Shows a tree of rows as a flat list in a grid and lets the user open, tick, select and resize.
 * listaRaices holds the top rows and listaObjetos the rows now shown: opening a row inserts its
 * children right after it, closing erases the deeper rows that follow. Grid row numbers and
 * FItemIndex count the fixed rows, which getObjeto takes off to reach the list. Adding rows leaves
 * the row count alone, so updateObjetos must follow a batch of anadirObjeto calls.
 * RedimensionarColumnas shares out the width, and painting and mouse handling work from the widths
 * it sets.
 */
#include "techinfo/viewers/Unit_ListGridSimpleServices.h"

#include "techinfo/viewers/DibujoGrids.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace korvex::servicios {

// ---- Construction

TListGridSimpleServices::TListGridSimpleServices(QWidget* owner) : TDiagnosisStringGrid(owner)
{
    // Qt then does not erase the widget before painting; dibujarCelda fills the background of the
    // cells itself.
    setAttribute(Qt::WA_NoSystemBackground);
    setBorderStyle(TBorderStyle::bsNone);
    setDefaultDrawing(false);
    setDefaultRowHeight(14);
    setGridLineWidth(0);
    setRowCount(3);
    setColCount(0);
    setFixedCols(0);
    QFont f = font();
    f.setFamily(QStringLiteral("Arial"));
    TDiagnosisStringGrid::setFont(f);
    setScrollBars(TScrollStyle::ssVertical);
    // Without tracking, Qt sends move events only while a button is down, and MouseMove could
    // neither change the cursor over a column edge nor offer the hint.
    setMouseTracking(true);
    // One less than the first data row means that no row is current: getObjeto works out position
    // -1 and returns null.
    FItemIndex = FixedRows() - 1;
}

TListGridSimpleServices::~TListGridSimpleServices() = default;

// ---- Columns

void TListGridSimpleServices::anadirColumna(const TColumnaPtr& columna)
{
    if (!columna)
        return;
    listaColumnas.push_back(columna);
    // The count has to grow first, because ColCount() - 1 just below must already be the new
    // column.
    setColCount(int32_t(listaColumnas.size()));
    if (columna->width > 0)
        setColWidths(ColCount() - 1, columna->width);
    RedimensionarColumnas();
}

// The grid keeps its column count until anadirColumna sets it again. Meanwhile DrawCell returns
// early and getColumna gives null for a column that is no longer in the list.
void TListGridSimpleServices::borrarColumnas()
{
    while (!listaColumnas.empty())
        listaColumnas.pop_back();
}

// An index outside the list gives null, so the mouse methods test the pointer and not the index.
TColumnaPtr TListGridSimpleServices::getColumna(int32_t index) const
{
    return index >= 0 && index < int32_t(listaColumnas.size()) ? listaColumnas[size_t(index)] : nullptr;
}

bool TListGridSimpleServices::hayColumnaTick() const
{
    return std::any_of(listaColumnas.begin(), listaColumnas.end(),
                       [](const TColumnaPtr& c) { return c->tipoColumna == tcChecked; });
}

// ---- Rows

const QFontMetrics& TListGridSimpleServices::metricas() const
{
    // Metrics are needed for each text cell painted and on mouse moves, so they are rebuilt only
    // when the font differs from the one they were made for. The reference returned is good until
    // the next rebuild.
    if (!FMetricas || FFuenteMetricas != font()) {
        FFuenteMetricas = font();
        FMetricas.emplace(FFuenteMetricas);
    }
    return *FMetricas;
}

// Widths only grow here: with a margin of 4, a text 50 pixels wide asks for 58, and a column
// already at 70 stays at 70. The result reaches the grid at the next RedimensionarColumnas.
void TListGridSimpleServices::ensancharColumnas(const TObjetoGridSimple& fila)
{
    for (size_t i = 0; i < listaColumnas.size(); ++i) {
        TColumna& c = *listaColumnas[i];
        if (c.tipoColumna != tcAjustadaTexto)
            continue;
        const int32_t w = metricas().horizontalAdvance(fila.getValor(int32_t(i))) + 2 * c.margen;
        c.width = std::max(c.width, w);
    }
}

// Appends at the end of the list, so fila must be the last row in it when this is called. The
// level is set before the recursion because the next depth reads it: a root with children A and B,
// where A has a child A1, gives root, A, A1, B with levels 0, 1, 2, 1.
void TListGridSimpleServices::anadirDescendientes(const TObjetoGridSimplePtr& fila)
{
    if (fila->objetosHijos.empty())
        return;
    fila->nodoAbierto = true;
    for (const auto& h : fila->objetosHijos) {
        h->nivel = fila->nivel + 1;
        listaObjetos.push_back(h);
        anadirDescendientes(h);
    }
}

// Puts the row in both lists, since a root is always shown. Neither the row count nor the scroll
// position changes here; updateObjetos does that once for the whole batch.
void TListGridSimpleServices::anadirObjeto(const TObjetoGridSimplePtr& objeto, bool abrirObjeto)
{
    if (!objeto)
        return;
    objeto->nivel = 0;
    listaRaices.push_back(objeto);
    listaObjetos.push_back(objeto);
    ensancharColumnas(*objeto);
    if (abrirObjeto)
        anadirDescendientes(objeto);
}

// Walks the whole tree from the roots, closed rows included, parents before children, until f
// returns true. The stack holds raw pointers, so f must not add or remove rows.
void TListGridSimpleServices::recorrerArbol(const std::function<bool(const TObjetoGridSimple&)>& f) const
{
    std::vector<const TObjetoGridSimple*> pila;
    // Pushed in reverse so that they pop in order: for roots A (children a1, a2) and B the visits
    // are A, a1, a2, B.
    for (auto it = listaRaices.rbegin(); it != listaRaices.rend(); ++it)
        pila.push_back(it->get());
    while (!pila.empty()) {
        const TObjetoGridSimple* fila = pila.back();
        pila.pop_back();
        if (f(*fila))
            return;
        for (auto it = fila->objetosHijos.rbegin(); it != fila->objetosHijos.rend(); ++it)
            pila.push_back(it->get());
    }
}

TObjetoGridSimplePtr TListGridSimpleServices::getObjeto(int32_t index) const
{
    // With one fixed row, index 3 is position 2 in the list. Fixed rows come out negative and give
    // null.
    const int32_t p = index - FixedRows();
    return p >= 0 && p < int32_t(listaObjetos.size()) ? listaObjetos[size_t(p)] : nullptr;
}

QString TListGridSimpleServices::textoCelda(int columna, int fila) const
{
    // Here fila counts data rows from 0, so the fixed rows are added before getObjeto takes them
    // off again.
    const TObjetoGridSimplePtr o = getObjeto(fila + FixedRows());
    return o ? o->getValor(columna) : QString();
}

void TListGridSimpleServices::actualizarRowCount()
{
    // An empty list still keeps one row below the fixed ones. It has no object, so dibujarCelda
    // stops after its background and lines.
    setRowCount(FixedRows() + std::max<int32_t>(1, int32_t(listaObjetos.size())));
}

void TListGridSimpleServices::borrarObjetos()
{
    listaObjetos.clear();
    listaRaices.clear();
    // ensancharColumnas never narrows a column, so the widths go back to 1 to let the next rows
    // set them afresh. The columns themselves stay.
    for (const auto& c : listaColumnas)
        if (c->tipoColumna == tcAjustadaTexto)
            c->width = 1;
    setRowCount(FixedRows() + 1);
    FItemIndex = FixedRows() - 1;
    FSelCount = 0;
    requestRepaint();
}

// Call it after adding rows. The row count is set before the sizing because RedimensionarColumnas
// adds up row heights to decide whether the scroll bar takes room. The current row is dropped and
// the view goes back to the top.
void TListGridSimpleServices::updateObjetos()
{
    actualizarRowCount();
    FItemIndex = FixedRows() - 1;
    RedimensionarColumnas();
    setTopRow(FixedRows());
    requestRepaint();
}

// Takes a position from 0, unlike SelectItem and expandirObjeto, which take a grid row. With one
// fixed row, 0 is stored as 1, and -1 leaves no current row. It does not call OnSelectCell or move
// the grid's own row.
void TListGridSimpleServices::setItemIndex(int32_t index)
{
    FItemIndex = index + FixedRows();
    requestRepaint();
}

void TListGridSimpleServices::conmutarTick(const TObjetoGridSimplePtr& fila)
{
    if (!fila)
        return;
    fila->seleccionado = !fila->seleccionado;
    // The mark has already been flipped, so the test reads the new state and the counter follows
    // it by one up or down.
    FSelCount += fila->seleccionado ? 1 : -1;
}

void TListGridSimpleServices::SelectItem(int32_t index)
{
    conmutarTick(getObjeto(index));
    requestRepaint();
}

void TListGridSimpleServices::DeSeleccionarObjetos()
{
    for (const auto& o : listaObjetos)
        o->seleccionado = false;
    FSelCount = 0;
    requestRepaint();
}

// ---- Tree

int32_t TListGridSimpleServices::abrirPosicion(int32_t p)
{
    if (p < 0 || p >= int32_t(listaObjetos.size()))
        return 0;
    // A copy of the pointer, not a reference: the inserts below can reallocate the vector and
    // leave a reference dangling.
    const TObjetoGridSimplePtr fila = listaObjetos[size_t(p)];
    if (fila->nodoAbierto || fila->objetosHijos.empty())
        return 0;
    fila->nodoAbierto = true;
    // Children take the places right after their parent, in order: opening position 2 with three
    // children fills positions 3, 4 and 5.
    int32_t i = p + 1;
    for (const auto& h : fila->objetosHijos) {
        h->nivel = fila->nivel + 1;
        // Only one level opens. A child may still be flagged open from before its parent was
        // closed, while its own children are not in the list, so the flag is reset to match.
        h->nodoAbierto = false;
        listaObjetos.insert(listaObjetos.begin() + i, h);
        ++i;
    }
    return int32_t(fila->objetosHijos.size());
}

int32_t TListGridSimpleServices::cerrarPosicion(int32_t p)
{
    if (p < 0 || p >= int32_t(listaObjetos.size()))
        return 0;
    const TObjetoGridSimplePtr fila = listaObjetos[size_t(p)];
    if (!fila->nodoAbierto)
        return 0;
    fila->nodoAbierto = false;
    // Every shown row deeper than this one right after it belongs to it.
    size_t fin = size_t(p) + 1;
    // Levels tell where the branch ends: for shown levels 0, 1, 2, 1, 0, closing position 0 stops
    // at position 4 and removes three rows. This relies on each level having been set when its row
    // went into the list.
    while (fin < listaObjetos.size() && listaObjetos[fin]->nivel > fila->nivel)
        ++fin;
    const int32_t quitadas = int32_t(fin - size_t(p) - 1);
    listaObjetos.erase(listaObjetos.begin() + p + 1, listaObjetos.begin() + std::ptrdiff_t(fin));
    return quitadas;
}

// Takes a list position. Rows come and go only after p, so when p is the current row FItemIndex
// still points at it. The widths are worked out again because the change in rows can bring or
// remove the scroll bar.
void TListGridSimpleServices::conmutarPosicion(int32_t p)
{
    if (p < 0 || p >= int32_t(listaObjetos.size()))
        return;
    if (listaObjetos[size_t(p)]->nodoAbierto)
        cerrarPosicion(p);
    else
        abrirPosicion(p);
    actualizarRowCount();
    RedimensionarColumnas();
}

void TListGridSimpleServices::cambiarEstadoObjectoSeleccionado()
{
    conmutarPosicion(FItemIndex - FixedRows());
    requestRepaint();
}

void TListGridSimpleServices::expandirObjeto(int32_t index)
{
    // A row that is open already or has no children returns 0, and then count and widths need no
    // work.
    if (abrirPosicion(index - FixedRows()) > 0) {
        actualizarRowCount();
        RedimensionarColumnas();
    }
    requestRepaint();
}

// ---- Sizing

void TListGridSimpleServices::RedimensionarColumnas()
{
    // The first flag stops a second entry if setting a width leads back here through Resize; the
    // second leaves the columns alone during a drag.
    if (FRedimensionando || moverColumna)
        return;
    FRedimensionando = true;
    int64_t alto = 0;
    // Stops adding as soon as the rows pass the height, so a long list is not walked to its end.
    for (int32_t r = 0; r < RowCount() && alto <= height(); ++r)
        alto += RowHeights(r);
    // True when the rows are taller than the widget, that is, when room must be left for the
    // vertical bar.
    scrollHorizontalVisible = alto > height();
    int32_t libre = width();
    if (scrollHorizontalVisible)
        libre -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    int32_t ajustadas = 0;
    for (const auto& c : listaColumnas) {
        if (c->tipoColumna == tcAjustada)
            ++ajustadas;
        else
            libre -= c->width;
    }
    // The tcAjustada columns share what the others leave, and the first also takes the remainder:
    // a width of 403 with 200 used and two such columns leaves 203, so they get 102 and 101.
    const int32_t parte = ajustadas > 0 ? libre / ajustadas : 0;
    const int32_t resto = ajustadas > 0 ? libre % ajustadas : 0;
    bool primera = true;
    for (size_t i = 0; i < listaColumnas.size() && int32_t(i) < ColCount(); ++i) {
        const TColumna& c = *listaColumnas[i];
        int32_t w = c.width;
        if (c.tipoColumna == tcAjustada) {
            // When the other columns are wider than the grid, the share is negative and is held at
            // 0.
            w = std::max(0, primera ? parte + resto : parte);
            primera = false;
        }
        if (ColWidths(int32_t(i)) != w)
            setColWidths(int32_t(i), w);
    }
    FRedimensionando = false;
}

void TListGridSimpleServices::Resize()
{
    TDiagnosisStringGrid::Resize();
    RedimensionarColumnas();
}

QString TListGridSimpleServices::recortarTexto(const QString& texto, int32_t ancho) const
{
    return gridstecnicos::recortarTexto(metricas(), texto, ancho);
}

// ---- Selection, keys and mouse

bool TListGridSimpleServices::SelectCell(int32_t ACol, int32_t ARow)
{
    // With no rows, the one left under the header is just a filler and must not become the current
    // row.
    if (listaObjetos.empty())
        return true;
    bool resultado = true;
    // Tells MouseUp that this press moved to another row, so that the click selects the row
    // without also opening or closing it.
    if (ARow != FItemIndex)
        FChange = true;
    // Set before OnSelectCell runs, so a handler that reads the current row sees the new one.
    FItemIndex = ARow;
    requestRepaint();
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, resultado);
    return resultado;
}

void TListGridSimpleServices::moverItem(int32_t fila)
{
    FItemIndex = fila;
    // setItemIndex and updateObjetos change FItemIndex without moving the grid's row, so the two
    // can differ. If the grid already stands on the target row, Click takes the place of a move.
    if (Row() == fila)
        Click();
    else
        setRow(fila);
    requestRepaint();
}

void TListGridSimpleServices::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    const bool pad = Shift & Qt::KeypadModifier;
    const int32_t primera = FixedRows();
    // With no rows this is one less than primera, so hayItem is false and the ultima >= primera
    // tests stop the moves. With one fixed row and three rows the range is 1 to 3.
    const int32_t ultima = FixedRows() + int32_t(listaObjetos.size()) - 1;
    const bool hayItem = FItemIndex >= primera && FItemIndex <= ultima;
    if (Key == Qt::Key_Down || (pad && Key == Qt::Key_2)) {
        if (!hayItem && ultima >= primera)
            moverItem(primera);
        else if (hayItem && FItemIndex < ultima)
            moverItem(FItemIndex + 1);
        // A key dealt with here goes on to the base as 0, so the base does not act on it a second
        // time. The same holds for the other keys below.
        Key = 0;
    } else if (Key == Qt::Key_Up || (pad && Key == Qt::Key_8)) {
        if (hayItem && FItemIndex > primera)
            moverItem(FItemIndex - 1);
        Key = 0;
    } else if (Key == Qt::Key_Home) {
        if (FItemIndex != primera && ultima >= primera)
            moverItem(primera);
        Key = 0;
    } else if (Key == Qt::Key_End) {
        if (FItemIndex != ultima && ultima >= primera)
            moverItem(ultima);
        Key = 0;
    } else if (Key == Qt::Key_Space) {
        const TObjetoGridSimplePtr fila = hayItem ? getObjeto(FItemIndex) : nullptr;
        // A row with children is never ticked by Space: it opens or closes, or does nothing when
        // FEfectoArbol is off. Ticking is for rows without children, and needs a check column.
        if (fila && !fila->objetosHijos.empty()) {
            if (FEfectoArbol)
                cambiarEstadoObjectoSeleccionado();
        } else if (fila && hayColumnaTick()) {
            SelectItem(FItemIndex);
        }
        Key = 0;
    }
    TDiagnosisStringGrid::KeyDown(Key, Shift);
}

void TListGridSimpleServices::keyPressEvent(QKeyEvent* e)
{
    // Space ticks or opens a row and never starts the cell editor; while the editor is open it is typed
    // into the comment.
    int key = e->key();
    const bool editando = InplaceEditor() && InplaceEditor()->Visible();
    if (key == Qt::Key_Space && !editando) {
        KeyDown(key, e->modifiers());
        e->accept();
        return;
    }
    TDiagnosisStringGrid::keyPressEvent(e);
}

// Finds the column whose right edge is near x, counting from the first visible column. With widths
// 100 and 80 and a kZonaBorde of 5, x from 95 to 100 gives column 0 by the first test, and 101 to
// 105 gives it by the second, seen from the column to its right.
bool TListGridSimpleServices::zonaBorde(int32_t x, int32_t& columna) const
{
    int32_t izquierda = 0;
    for (int32_t c = LeftCol(); c < ColCount(); ++c) {
        const int32_t derecha = izquierda + ColWidths(c);
        if (x >= derecha - kZonaBorde && x <= derecha) {
            columna = c;
            return true;
        }
        if (izquierda > 0 && x >= izquierda && x <= izquierda + kZonaBorde) {
            columna = c - 1;
            return true;
        }
        izquierda = derecha;
    }
    return false;
}

void TListGridSimpleServices::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y,
                                        bool doble)
{
    int32_t columna = -1;
    // The edge is tested before the cells and returns without calling the base, so grabbing an
    // edge neither ticks nor selects a row.
    if (!doble && Button == Qt::LeftButton && (Options() & goColSizing) && zonaBorde(X, columna)) {
        moverColumna = true;
        resizeColumna = columna;
        inicioArrastre = X;
        int32_t borde = 0;
        for (int32_t c = LeftCol(); c <= columna; ++c)
            borde += ColWidths(c);
        // Keeps the distance from cursor to edge so that the line does not jump: with the edge at
        // 100 and a press at 97 it is -3, and moving to 117 puts the line at 120.
        separador = X - borde;
        xArrastre = borde - 1;
        requestRepaint();
        return;
    }
    if (!doble && Button == Qt::LeftButton) {
        const TGridCoord celda = MouseCoord(X, Y);
        const TObjetoGridSimplePtr fila = celda.Y >= FixedRows() ? getObjeto(celda.Y) : nullptr;
        if (fila) {
            if (FMultiSelect)
                conmutarTick(fila);
            const TColumnaPtr col = getColumna(celda.X);
            if ((col && col->tipoColumna == tcChecked && !fila->getValor(celda.X).isEmpty()) ||
                (celda.X == 1 && checkSeleccionado))
                conmutarTick(fila);
        }
    }
    TDiagnosisStringGrid::MouseDown(Button, Shift, X, Y, doble);
}

void TListGridSimpleServices::mostrarHint(const QString& texto)
{
    // Leaves a hint already set for the same text alone, so moving within a cell does not cancel
    // it each time.
    if (texto == FHint && FShowHint)
        return;
    THintAplicacion::instancia().CancelHint();
    FHint = texto;
    FShowHint = true;
}

void TListGridSimpleServices::quitarHint()
{
    FShowHint = false;
    FHint.clear();
}

bool TListGridSimpleServices::event(QEvent* e)
{
    // Qt sends this event when the mouse rests. MouseMove has already chosen the text, so this
    // just shows it or hides the old one, and returning true keeps the event from the base.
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

void TListGridSimpleServices::MouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)
{
    // During a drag only the dotted line moves; the column gets its width in MouseUp.
    if (moverColumna) {
        xArrastre = X - separador;
        requestRepaint();
        return;
    }
    int32_t columna = -1;
    if ((Options() & goColSizing) && zonaBorde(X, columna))
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
    const TGridCoord celda = MouseCoord(X, Y);
    const TObjetoGridSimplePtr fila = celda.Y >= FixedRows() ? getObjeto(celda.Y) : nullptr;
    const TColumnaPtr col = getColumna(celda.X);
    // Button and check columns draw no text, so there is nothing to show whole.
    if (fila && col && col->tipoColumna != tcBoton && col->tipoColumna != tcChecked) {
        const QString texto = fila->getValor(celda.X);
        const int32_t interior = ColWidths(celda.X) - 2 * col->margen - 4 * col->margen * fila->nivel;
        if (!texto.isEmpty() && metricas().horizontalAdvance(texto) > interior) {
            mostrarHint(texto);
            TDiagnosisStringGrid::MouseMove(Shift, X, Y);
            return;
        }
    }
    quitarHint();
    TDiagnosisStringGrid::MouseMove(Shift, X, Y);
}

void TListGridSimpleServices::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)
{
    if (moverColumna) {
        moverColumna = false;
        if (resizeColumna >= 0 && resizeColumna < ColCount()) {
            // The width changes by the distance dragged since the press: 80 wide, pressed at 97
            // and released at 117, gives 100. Dragging far left stops at kAnchoMinimoColumna.
            int32_t w = std::max(kAnchoMinimoColumna, ColWidths(resizeColumna) + X - inicioArrastre);
            if (w > width())
                w = width() - (scrollHorizontalVisible
                                   ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
                                   : 0);
            setColWidths(resizeColumna, w);
            // Stored in the column as well, or the next RedimensionarColumnas would put the old
            // width back. A tcAjustada column is still worked out from the free space there.
            if (TColumnaPtr c = getColumna(resizeColumna))
                c->width = w;
        }
        resizeColumna = -1;
        requestRepaint();
        return;
    }
    const TGridCoord celda = MouseCoord(X, Y);
    TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
    const TObjetoGridSimplePtr actual = getObjeto(FItemIndex);
    // With FOpenRootSimpleClick the first click on a row selects it, and a further click opens or
    // closes it, because FChange is then false.
    if (actual && FOpenRootSimpleClick && !actual->objetosHijos.empty() && FEfectoArbol && !FChange) {
        cambiarEstadoObjectoSeleccionado();
    } else if (actual) {
        const TColumnaPtr col = getColumna(celda.X);
        // Only a text of "1" makes a live button, the same test dibujarCelda uses to draw its
        // image.
        if (col && col->tipoColumna == tcBoton && actual->getValor(celda.X) == QLatin1String("1") && OnClickButton)
            OnClickButton(this, actual->getObjeto(), celda.X);
    }
    FChange = false;
}

void TListGridSimpleServices::DblClick()
{
    const TObjetoGridSimplePtr actual = getObjeto(FItemIndex);
    // Left out when a single click already opens rows, since the double click would toggle the row
    // once more.
    if (actual && !FOpenRootSimpleClick && !actual->objetosHijos.empty() && FEfectoArbol)
        cambiarEstadoObjectoSeleccionado();
    TDiagnosisStringGrid::DblClick();
}

bool TListGridSimpleServices::DoMouseWheelDown(Qt::KeyboardModifiers, QPoint)
{
    // Scrolls one line a call and leaves FItemIndex alone, so the current row can leave the view.
    ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::LineDown, 0);
    return true;
}

bool TListGridSimpleServices::DoMouseWheelUp(Qt::KeyboardModifiers, QPoint)
{
    ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::LineUp, 0);
    return true;
}

void TListGridSimpleServices::DoEnter()
{
    TDiagnosisStringGrid::DoEnter();
    // Repaints the row that carries the focus frame. With no current row that is the first data
    // row, the same choice PaintOverlay makes.
    if (hasFocus())
        InvalidateRow(FItemIndex >= FixedRows() ? FItemIndex : FixedRows());
}

void TListGridSimpleServices::DoExit()
{
    TDiagnosisStringGrid::DoExit();
    InvalidateRow(FItemIndex >= FixedRows() ? FItemIndex : FixedRows());
}

QString TListGridSimpleServices::GetEditText(int32_t ACol, int32_t ARow)
{
    // The editor starts from the row's own text, wherever the row stands after opening and closing.
    if (const TObjetoGridSimplePtr fila = getObjeto(ARow))
        return fila->getValor(ACol);
    return TDiagnosisStringGrid::GetEditText(ACol, ARow);
}

// ---- Drawing

const TParentStyle* TListGridSimpleServices::estiloDe(const TObjetoGridSimple& fila) const
{
    // A comment row takes the first comment style whatever its level. Other rows need children or
    // estiloPadre, and a style for their level: with two styles, levels 0 and 1 have one and level
    // 2 gets null, which means plain drawing.
    if (fila.nodoComentario)
        return listaEstilosComentarios.empty() ? nullptr : listaEstilosComentarios.front().get();
    if ((!fila.objetosHijos.empty() || fila.estiloPadre) && fila.nivel >= 0 &&
        fila.nivel < int32_t(listaEstilosPadres.size()))
        return listaEstilosPadres[size_t(fila.nivel)].get();
    return nullptr;
}

void TListGridSimpleServices::DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState)
{
    if (listaColumnas.empty() || ACol < 0 || ACol >= int32_t(listaColumnas.size()))
        return;
    TDiagnosisStringGrid::DrawCell(ACol, ARow, ARect, AState);
    if (TLienzo* lienzo = Canvas())
        dibujarCelda(*lienzo, ACol, ARow, ARect);
}

void TListGridSimpleServices::dibujarCelda(TLienzo& cv, int32_t ACol, int32_t ARow, QRect ARect)
{
    const TColumna& c = *listaColumnas[size_t(ACol)];
    const TObjetoGridSimplePtr fila = getObjeto(ARow);
    // QRect::right() and bottom() are the last pixel inside, so adding 1 gives an exclusive edge:
    // left 10 and width 50 give right() 59 and R 60.
    const int32_t L = ARect.left(), T = ARect.top(), R = ARect.right() + 1, B = ARect.bottom() + 1;
    const QRect celda(L, T, R - L, B - T);
    QFont fuente = font();
    const bool seleccionada = fila && ARow == FItemIndex && !FMultiSelect && FRowFocus;
    TColor fondo = (ARow % 2 == 0) ? Color() : FColorOther;
    TColor letra = FontColor();
    // With FMultiSelect the highlight follows each row's mark; without it, the current row, and
    // only if FRowFocus is on.
    if (seleccionada || (FMultiSelect && fila && fila->seleccionado)) {
        fondo = FFocusColorLista;
        letra = FFocusFontColorLista;
        fuente.setBold(FFocusFontStyle & fsBold);
        fuente.setItalic(FFocusFontStyle & fsItalic);
        fuente.setUnderline(FFocusFontStyle & fsUnderline);
    }
    const TParentStyle* estilo = fila ? estiloDe(*fila) : nullptr;
    // The style's weight replaces the focus one even on the current row, while its colours and
    // gradient give way to the highlight there.
    if (estilo)
        fuente.setBold(estilo->bold);
    if (estilo && !seleccionada) {
        letra = estilo->FontColor;
        TUtilsTexto::dibujarDegradadoLineas(cv.painter(), celda, estilo->lightColor, estilo->color);
    } else {
        cv.fillRect(celda, fondo);
    }
    // Vertical and horizontal lines.
    if ((Options() & goVertLine) && !(estilo && estilo->HideVerticalLine) && R <= width()) {
        cv.setPenColor(FGridColor);
        cv.moveTo(R - 1, T);
        cv.lineTo(R - 1, B);
    }
    if (Options() & goHorzLine) {
        cv.setPenColor(FGridColor);
        cv.moveTo(L, B - 1);
        cv.lineTo(R, B - 1);
    }
    if (!fila)
        return;
    cv.setFont(fuente);
    cv.setFontColor(letra);
    const QString texto = fila->getValor(ACol);
    int32_t derecha = R - c.margen;
    // Node icon, in the last column.
    if (FEfectoArbol && FShowIconRoot && !fila->objetosHijos.empty() && ACol == ColCount() - 1) {
        // The icon shows what a press would do, so an open row gets the close icon.
        const QImage& icono = fila->nodoAbierto ? FIconRootClose : FIconRootOpen;
        if (icono.height() > 0) {
            cv.painter().drawImage(R - c.margen - icono.width(), T + (B - T - icono.height()) / 2, icono);
            // Takes the icon's room from the text: with a margin of 4 and an icon 16 wide, the
            // icon spans R - 20 to R - 4 and the text ends at R - 28.
            derecha -= 2 * c.margen + icono.width();
        }
    }
    if (c.tipoColumna == tcChecked) {
        // An empty text means the row has no box in this column, and MouseDown does not tick it
        // there either.
        if (texto.isEmpty())
            return;
        int32_t x1, y1, x2, y2;
        // The shorter side sets the size so that the box stays square: a cell 40 by 14 with a
        // margin of 2 gives a box 10 by 10 at its left.
        if (R - L > B - T) {
            x1 = L + c.margen, y1 = T + c.margen, x2 = L + (B - T) - c.margen, y2 = B - c.margen;
        } else {
            x1 = L + c.margen, y1 = T + c.margen, x2 = R - c.margen, y2 = T + (R - L) - c.margen;
        }
        const QImage& icono = fila->seleccionado ? FIconChecked : FIconCheck;
        if (!icono.isNull()) {
            cv.painter().drawImage(L + (R - L - icono.width()) / 2, T + (B - T - icono.height()) / 2, icono);
            return;
        }
        cv.fillRect(celda, Color());
        // A clear brush leaves just the outline of the box. It is switched back afterwards because
        // the canvas goes on to draw other cells.
        cv.setBrushClear(true);
        cv.setPenColor(kGrisCaja);
        cv.rectangle(x1, y1, x2, y2);
        cv.setBrushClear(false);
        if (fila->seleccionado) {
            cv.setPenColor(clBlack);
            cv.moveTo(x2 - 3, y1 + 2), cv.lineTo(x1 + 3, y2 - 4);
            cv.moveTo(x2 - 3, y1 + 3), cv.lineTo(x1 + 4, y2 - 4);
            cv.moveTo(x2 - 3, y1 + 4), cv.lineTo(x1 + 4, y2 - 3), cv.lineTo(x1 + 1, y2 - 6);
            cv.moveTo(x1 + 4, y2 - 4), cv.lineTo(x1 + 1, y2 - 7);
            cv.moveTo(x1 + 4, y2 - 5), cv.lineTo(x1 + 1, y2 - 8);
        }
        return;
    }
    int32_t izquierda = L + c.margen;
    // Column 1 is indented by depth only when column 0 is empty: a margin of 3 at level 2 adds 12
    // pixels.
    if (ACol == 1 && fila->getValor(0).isEmpty())
        izquierda += 2 * c.margen * fila->nivel;
    if (c.tipoColumna == tcBoton) {
        if (texto == QLatin1String("1") && !c.imagen.isNull())
            cv.painter().drawImage(izquierda, T + (B - T - c.imagen.height()) / 2, c.imagen);
        return;
    }
    // A narrow column or a wide icon can leave no room, and then no width of zero or less reaches
    // recortarTexto.
    if (texto.isEmpty() || derecha <= izquierda)
        return;
    const QString corto = recortarTexto(texto, derecha - izquierda);
    const int32_t alto = cv.textHeight(corto);
    const int32_t arriba = T + (B - T - alto) / 2;
    const int alineacion = c.alineacion == acCentrar ? Qt::AlignHCenter
                           : c.alineacion == acDerecha ? Qt::AlignRight
                                                       : Qt::AlignLeft;
    cv.drawText(QRect(izquierda, arriba, derecha - izquierda, B - arriba), alineacion | Qt::AlignTop, corto);
}

void TListGridSimpleServices::dibujarFoco(TLienzo& cv, int32_t ARow, QRect ARect)
{
    int32_t ancho = 0;
    for (int32_t c = 0; c < ColCount(); ++c)
        ancho += ColWidths(c);
    // With horizontal lines on, the frame ends one pixel higher and leaves the row's bottom line
    // visible.
    const int32_t B = (Options() & goHorzLine) ? ARect.bottom() : ARect.bottom() + 1;
    gridstecnicos::dibujarFoco(cv, 0, ARect.top(), ancho, B, ARow == FItemIndex ? kColorFoco : clWhite);
}

void TListGridSimpleServices::PaintOverlay(TLienzo& cv)
{
    if (hasFocus() && FRowFocus && FDrawRectFocus && !listaObjetos.empty()) {
        // With no current row the frame goes round the first data row, and dibujarFoco paints it
        // white because that row is not FItemIndex.
        const int32_t fila = FItemIndex >= FixedRows() && getObjeto(FItemIndex) ? FItemIndex : FixedRows();
        const QRect r = CellRect(0, fila);
        if (r.height() > 0)
            dibujarFoco(cv, fila, r);
    }
    // Shows where the edge would land, over the full height, while MouseMove keeps updating
    // xArrastre.
    if (moverColumna) {
        cv.setPenDotted(true);
        cv.setPenColor(clBlack);
        cv.moveTo(xArrastre, 0);
        cv.lineTo(xArrastre, height());
        cv.setPenDotted(false);
    }
}

} // namespace korvex::servicios
