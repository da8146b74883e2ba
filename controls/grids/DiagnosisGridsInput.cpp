// The grid base: keyboard, mouse, wheel, scroll bars on the 0..127 scale and the in-place editor.
#include "controls/grids/DiagnosisGrids.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace korvex {

namespace {

const char* const kIndiceFueraEntrada = "Grid index out of range";
// Both bars work on this fixed scale whatever the number of rows or columns, so on a long grid one
// step of the thumb stands for several rows.
constexpr int32_t kMaxEscala = 127;

// Multiply then divide with a 64-bit intermediate, rounded to the nearest (halves away from zero); -1 for a
// divisor of 0.
int32_t mulDiv(int64_t a, int64_t b, int64_t c)
{
    // UpdateScrollPos gets here when the furthest top-left equals the first scrollable cell. Its
    // -1 then passes through posicionMostrada as -78 * (127 - tam) / 10000, which truncates to 0,
    // so the bar rests at its start.
    if (c == 0)
        return -1;
    const int64_t p = a * b;
    const bool negativo = (p < 0) != (c < 0);
    const int64_t ap = std::llabs(p), ac = std::llabs(c);
    // Adding half the divisor before dividing rounds the magnitude, and the sign is put back
    // afterwards: 490 * 127 / 980 is 63.5 and gives 64.
    const int64_t q = (ap + ac / 2) / ac;
    return int32_t(negativo ? -q : q);
}

} // namespace

// ---- Making cells current, the anchor and the top-left cell

void TDiagnosisCustomGrid::MoveCurrent(int32_t ACol, int32_t ARow, bool moverAncla, bool Show)
{
    // The range check comes before SelectCell, so that hook is never asked about a cell outside
    // the grid. A refusal by SelectCell leaves the current cell, the anchor and the view as they
    // were.
    if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount)
        throw EInvalidGridOperation(kIndiceFueraEntrada);
    if (!SelectCell(ACol, ARow))
        return;
    FCurrent = {ACol, ARow};
    // Closing the editor after FCurrent has changed still writes the text to the right cell,
    // because UpdateText goes by FInplaceCol and FInplaceRow, not by FCurrent.
    if (!(FOptions & goAlwaysShowEditor))
        HideEditor();
    // Without goRangeSelect the anchor follows the current cell even when the caller asked to keep
    // it, so the selection cannot grow beyond one cell or one row.
    if (moverAncla || !(FOptions & goRangeSelect)) {
        FAnchor = FCurrent;
        if (FOptions & goRowSelect)
            FAnchor.X = FColCount - 1;
    }
    // In row selection the current cell sits in the first scrollable column and the anchor in the
    // last one, so the rectangle between them covers the whole row.
    if (FOptions & goRowSelect)
        FCurrent.X = FFixedCols;
    if (Show)
        ClampInView(FCurrent);
    requestRepaint();
}

void TDiagnosisCustomGrid::ClampInView(const TGridCoord& c)
{
    // A cell left of or above the top-left becomes the top-left; one beyond the last wholly visible cell
    // moves the top-left just enough to show it.
    TGridDrawInfo di;
    CalcDrawInfo(di);
    // Nothing moves while the cell is wholly visible on both axes. Otherwise the axes are settled
    // separately, so a cell that is only too far down leaves the left column alone.
    if (c.X <= di.Horz.LastFullVisibleCell && c.Y <= di.Vert.LastFullVisibleCell && c.X >= FTopLeft.X &&
        c.Y >= FTopLeft.Y)
        return;
    const TGridCoord maximo = CalcMaxTopLeft(c, di);
    TGridCoord nuevo = FTopLeft;
    if (c.X < FTopLeft.X)
        nuevo.X = c.X;
    else if (c.X > di.Horz.LastFullVisibleCell)
        nuevo.X = maximo.X;
    if (c.Y < FTopLeft.Y)
        nuevo.Y = c.Y;
    else if (c.Y > di.Vert.LastFullVisibleCell)
        nuevo.Y = maximo.Y;
    MoveTopLeft(nuevo.X, nuevo.Y);
}

void TDiagnosisCustomGrid::FocusCell(int32_t ACol, int32_t ARow, bool moverAncla)
{
    // UpdateEdit has to follow the move because it loads the editor from FCurrent. An index out of
    // range throws here, and then neither the editor update nor Click happens; a refusal by
    // SelectCell does not stop Click.
    MoveCurrent(ACol, ARow, moverAncla, true);
    UpdateEdit();
    Click();
}

void TDiagnosisCustomGrid::MoveAnchor(const TGridCoord& NewAnchor)
{
    // The anchor can move alone only with range selection on and editing off. In the other modes
    // the call becomes an ordinary move of the current cell, which also goes through SelectCell.
    if ((FOptions & goRangeSelect) && !(FOptions & goEditing)) {
        if (NewAnchor.X < 0 || NewAnchor.Y < 0 || NewAnchor.X >= FColCount || NewAnchor.Y >= FRowCount)
            throw EInvalidGridOperation(kIndiceFueraEntrada);
        FAnchor = NewAnchor;
        if (FOptions & goRowSelect)
            FAnchor.X = FColCount - 1;
        // The view follows the cell asked for and not FAnchor, whose column row selection has just
        // set to the last one; using FAnchor would scroll the grid sideways to its end.
        ClampInView(NewAnchor);
        requestRepaint();
    } else {
        MoveCurrent(NewAnchor.X, NewAnchor.Y, true, true);
    }
}

void TDiagnosisCustomGrid::MoveTopLeft(int32_t ALeft, int32_t ATop)
{
    if (ALeft == FTopLeft.X && ATop == FTopLeft.Y)
        return;
    // The new position is stored first because UpdateScrollPos and CellRect work from it. There is
    // no range check here, so callers must pass a top-left already within limits.
    FTopLeft = {ALeft, ATop};
    UpdateScrollPos();
    InvalidateGrid();
    TopLeftChanged();
}

void TDiagnosisCustomGrid::TopLeftChanged()
{
    // The editor is a child widget placed over the current cell, so it has to be moved by hand
    // whenever the cells scroll beneath it.
    if (FEditorMode && FInplaceEdit)
        FInplaceEdit->UpdateLoc(CellRect(FCurrent.X, FCurrent.Y));
}

void TDiagnosisCustomGrid::Click()
{
    if (OnClick)
        OnClick(this);
}

void TDiagnosisCustomGrid::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TDiagnosisCustomGrid::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TDiagnosisCustomGrid::DoExit()
{
    // The handler runs before the editor closes, and it is HideEditor that saves the editor's text
    // and clears FEditorMode.
    if (OnExit)
        OnExit(this);
    if (!(FOptions & goAlwaysShowEditor))
        HideEditor();
}

void TDiagnosisCustomGrid::Resize()
{
    if (OnResize)
        OnResize(this);
}

void TDiagnosisCustomGrid::MouseLeave()
{
    // A coordinate of -1, -1 means that no fixed cell is highlighted; testing for it avoids a
    // repaint when there is nothing to clear.
    if (FHotTrackCell.Coord.X != -1 || FHotTrackCell.Coord.Y != -1) {
        FHotTrackCell.Coord = {-1, -1};
        FHotTrackCell.Pressed = false;
        requestRepaint();
    }
}

// ---- Keyboard

void TDiagnosisCustomGrid::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    // No case below matches 0, so a refused key moves nothing and just the clamping at the end
    // still runs.
    if (!CanGridAcceptKey(Key, Shift))
        Key = 0;
    TGridCoord nuevoActual = FCurrent, nuevoTopLeft = FTopLeft;
    TGridDrawInfo di;
    CalcDrawInfo(di);
    // A page is one cell less than the wholly visible span, so one row carries over: with row 10
    // on top and row 19 the last full one, the page is 9 and row 19 becomes the new top. The
    // minimum of 1 keeps the key working when a single cell fills the view.
    const int32_t anchoPagina = std::max(1, di.Horz.LastFullVisibleCell - FTopLeft.X);
    const int32_t altoPagina = std::max(1, di.Vert.LastFullVisibleCell - FTopLeft.Y);
    const bool filaSel = FOptions & goRowSelect;
    if (Shift & Qt::ControlModifier) {
        switch (Key) {
        // Ctrl with Up or Down scrolls the view by one row and leaves the current cell where it
        // is, even if it goes out of sight.
        case Qt::Key_Up: --nuevoTopLeft.Y; break;
        case Qt::Key_Down: ++nuevoTopLeft.Y; break;
        case Qt::Key_Left:
            if (!filaSel) {
                nuevoActual.X -= anchoPagina;
                nuevoTopLeft.X -= anchoPagina;
            }
            break;
        case Qt::Key_Right:
            if (!filaSel) {
                nuevoActual.X += anchoPagina;
                nuevoTopLeft.X += anchoPagina;
            }
            break;
        case Qt::Key_PageUp: nuevoActual.Y = FTopLeft.Y; break;
        case Qt::Key_PageDown: nuevoActual.Y = di.Vert.LastFullVisibleCell; break;
        case Qt::Key_Home: nuevoActual = {FFixedCols, FFixedRows}; break;
        case Qt::Key_End: nuevoActual = {FColCount - 1, FRowCount - 1}; break;
        default: break;
        }
    } else {
        switch (Key) {
        case Qt::Key_Up: --nuevoActual.Y; break;
        case Qt::Key_Down: ++nuevoActual.Y; break;
        case Qt::Key_Left:
            // With whole rows selected a sideways move would have no meaning, so Left and Right
            // step through the rows instead.
            if (filaSel)
                --nuevoActual.Y;
            else
                --nuevoActual.X;
            break;
        case Qt::Key_Right:
            if (filaSel)
                ++nuevoActual.Y;
            else
                ++nuevoActual.X;
            break;
        case Qt::Key_PageDown:
            // The current row and the top row move by the same distance, so the current cell keeps
            // its place on screen until one of them meets a limit.
            nuevoActual.Y += altoPagina;
            nuevoTopLeft.Y += altoPagina;
            break;
        case Qt::Key_PageUp:
            nuevoActual.Y -= altoPagina;
            nuevoTopLeft.Y -= altoPagina;
            break;
        case Qt::Key_Home:
            if (filaSel)
                nuevoActual.Y = FFixedRows;
            else
                nuevoActual.X = FFixedCols;
            break;
        case Qt::Key_End:
            if (filaSel)
                nuevoActual.Y = FRowCount - 1;
            else
                nuevoActual.X = FColCount - 1;
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (!(Shift & Qt::AltModifier)) {
                // The direction is fixed before the loop because the loop clears Shift from the
                // modifiers; reading it again on a second pass would turn a backward search into a
                // forward one.
                const bool atras = (Shift & Qt::ShiftModifier) || Key == Qt::Key_Backtab;
                int32_t vueltas = 0;
                // Columns that are not tab stops are skipped, wrapping from one row to the next
                // and from the last row to the first. With 5 columns, 1 of them fixed, Tab in
                // column 4 of row 2 goes to column 1 of row 3. The search ends on returning to the
                // starting column, and the counter ends it when that column is a fixed one the
                // loop cannot reach again.
                do {
                    if (atras) {
                        --nuevoActual.X;
                        if (nuevoActual.X < FFixedCols) {
                            nuevoActual.X = FColCount - 1;
                            --nuevoActual.Y;
                            if (nuevoActual.Y < FFixedRows)
                                nuevoActual.Y = FRowCount - 1;
                        }
                        // Shift only meant "backwards" here. Left set, it would make the final
                        // FocusCell call keep the anchor and extend the selection.
                        Shift &= ~Qt::ShiftModifier;
                    } else {
                        ++nuevoActual.X;
                        if (nuevoActual.X >= FColCount) {
                            nuevoActual.X = FFixedCols;
                            ++nuevoActual.Y;
                            if (nuevoActual.Y >= FRowCount)
                                nuevoActual.Y = FFixedRows;
                        }
                    }
                } while (!TabStops(nuevoActual.X) && nuevoActual.X != FCurrent.X && ++vueltas < FColCount + 1);
            }
            break;
        case Qt::Key_F2: setEditorMode(true); break;
        default: break;
        }
    }
    // This is the furthest useful top-left, the one that shows the last row and column, so paging
    // cannot scroll into empty space.
    TGridCoord maximo = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, di);
    auto limitar = [](TGridCoord& c, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
        if (c.X > maxX)
            c.X = maxX;
        else if (c.X < minX)
            c.X = minX;
        if (c.Y > maxY)
            c.Y = maxY;
        else if (c.Y < minY)
            c.Y = minY;
    };
    limitar(nuevoTopLeft, FFixedCols, FFixedRows, maximo.X, maximo.Y);
    // The view moves before the cell does. When FocusCell then checks visibility it measures the
    // new view and, after a page key, normally has nothing more to scroll.
    if (!(nuevoTopLeft == FTopLeft))
        MoveTopLeft(nuevoTopLeft.X, nuevoTopLeft.Y);
    limitar(nuevoActual, FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1);
    // Without Shift the anchor goes along with the current cell; with Shift it stays behind, which
    // is what stretches the range.
    if (!(nuevoActual == FCurrent))
        FocusCell(nuevoActual.X, nuevoActual.Y, !(Shift & Qt::ShiftModifier));
}

void TDiagnosisCustomGrid::KeyPress(QChar& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
    // Enter opens or closes the editor and is then cleared to a null character, which tells the
    // editor's own key handler to stop. When the editor is always shown, Enter is left for that
    // handler to use.
    if (!(FOptions & goAlwaysShowEditor) && Key == QChar('\r')) {
        if (FEditorMode)
            HideEditor();
        else
            ShowEditor();
        Key = QChar(0);
    }
}

void TDiagnosisCustomGrid::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    // Both Enter keys are given the same code, so handlers need to test for one only. KeyDown gets
    // a local copy, and the event itself keeps its original key and text.
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    // The numeric pad keeps its own codes: with the keypad modifier, digits stay digits.
    KeyDown(key, e->modifiers());
    const QString texto = e->text();
    if (!texto.isEmpty()) {
        QChar c = texto.at(0);
        // Typing on an editable cell opens the editor and sends it a copy of the key, so the first
        // character is not lost. A newly loaded editor has all its text selected, so that
        // character replaces the cell's content, and Backspace (8) clears it.
        if ((FOptions & goEditing) && !(FOptions & goRowSelect) && (c == QChar(8) || c.unicode() >= 32)) {
            ShowEditor();
            if (FInplaceEdit && FInplaceEdit->Visible()) {
                QKeyEvent copia(QEvent::KeyPress, e->key(), e->modifiers(), texto);
                QApplication::sendEvent(FInplaceEdit, &copia);
            }
            return;
        }
        KeyPress(c);
    }
    e->accept();
}

// ---- Mouse

bool TDiagnosisCustomGrid::CalcSizingState(int32_t X, int32_t Y, TGridState& State, int32_t& Index,
                                           int32_t& SizingPos, int32_t& SizingOfs)
{
    // State and Index are reset on every call, so a false result leaves gsNormal and -1. SizingPos
    // and SizingOfs are written only when a border is found and must not be read otherwise.
    State = TGridState::gsNormal;
    Index = -1;
    if (!(FOptions & (goColSizing | goRowSizing)))
        return false;
    TGridDrawInfo di;
    CalcDrawInfo(di);
    auto eje = [&](const TGridAxisDrawInfo& a, int32_t pos, TGridState nuevo) {
        int32_t linea = a.FixedBoundary;
        int32_t rango = a.EffectiveLineWidth, atras = 0;
        // Thin lines get a grab zone based on 7 pixels. For a 1-pixel line at 100, atras is 3 and
        // positions 97 to 104 take hold of it.
        if (rango < 7) {
            rango = 7;
            atras = (rango - a.EffectiveLineWidth) >> 1;
        }
        for (int32_t i = a.FirstGridCell; i < a.GridCellCount; ++i) {
            linea += a.GetExtent(i);
            if (linea > a.GridBoundary)
                break;
            if (pos >= linea - atras && pos <= linea - atras + rango) {
                State = nuevo;
                SizingPos = linea;
                // The offset between the pointer and the line is kept and added back while
                // dragging, so the line does not jump on the first move: grabbed at 98 with the
                // line at 100, a move to 130 puts the line at 132.
                SizingOfs = linea - pos;
                Index = i;
                return;
            }
            linea += a.EffectiveLineWidth;
        }
        // A cell cut off by the edge has its border out of view, so the last few pixels of the
        // axis stand in for it and give the index after the last wholly visible cell.
        if (a.GridBoundary == a.GridExtent && pos >= a.GridExtent - atras && pos <= a.GridExtent) {
            State = nuevo;
            SizingPos = a.GridExtent;
            SizingOfs = a.GridExtent - pos;
            Index = a.LastFullVisibleCell + 1;
        }
    };
    // Columns are resized from the fixed rows and rows from the fixed columns. A press among the
    // scrollable cells is never taken for sizing.
    if (X > di.Horz.FixedBoundary && (FOptions & goColSizing)) {
        if (Y >= di.Vert.FixedBoundary)
            return false;
        eje(di.Horz, X, TGridState::gsColSizing);
    } else if (Y > di.Vert.FixedBoundary && (FOptions & goRowSizing)) {
        if (X >= di.Horz.FixedBoundary)
            return false;
        eje(di.Vert, Y, TGridState::gsRowSizing);
    }
    return State != TGridState::gsNormal;
}

void TDiagnosisCustomGrid::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y,
                                     bool doble)
{
    bool marcaMover = false;
    // Pending text is saved before the press can move the current cell. The editor is hidden
    // without clearing FEditorMode, and the -1 indexes make the next UpdateEdit load it again.
    if (FInplaceEdit) {
        UpdateText();
        FInplaceCol = -1;
        FInplaceRow = -1;
        FInplaceEdit->Hide();
    }
    if (focusPolicy() != Qt::NoFocus && Enabled() && Visible()) {
        setFocus(Qt::MouseFocusReason);
        // If the focus did not arrive, the whole press is dropped, OnMouseDown included.
        if (!hasFocusGrid())
            return;
    }
    if (Button == Qt::LeftButton && doble) {
        DblClick();
    } else if (Button == Qt::LeftButton) {
        // Sizing is tested before any cell is chosen, because borders lie within reach of the
        // cells. FGridState is passed as the output, so a hit switches the grid into sizing mode,
        // and a miss sets it to gsNormal.
        if (CalcSizingState(X, Y, FGridState, FSizingIndex, FSizingPos, FSizingOfs)) {
            requestRepaint();
            return;
        }
        const TGridCoord hit = MouseCoord(X, Y);
        auto seleccionar = [&] {
            FGridState = TGridState::gsSelecting;
            // The timer keeps the selection growing when the pointer is held outside the cells,
            // where no further mouse moves arrive.
            FTimer.start();
            if (Shift & Qt::ShiftModifier)
                MoveAnchor(hit);
            else
                MoveCurrent(hit.X, hit.Y, true, true);
        };
        if (hit.X >= FFixedCols && hit.Y >= FFixedRows) {
            if (FOptions & goEditing) {
                // Unless the editor is always shown, the first click on a cell only makes it
                // current, since MoveCurrent closes the editor. A second click finds the cell
                // already current and opens it.
                if (hit == FCurrent)
                    ShowEditor();
                else {
                    MoveCurrent(hit.X, hit.Y, true, true);
                    UpdateEdit();
                }
                Click();
            } else {
                seleccionar();
            }
        } else if (FSelectFixedCol && hit.X >= 0 && hit.X < FFixedCols && hit.Y >= FFixedRows) {
            seleccionar();
        } else {
            // Whatever is left is a fixed cell or an empty area. Marking the highlighted cell as
            // pressed changes how it looks; the click itself is raised on release.
            if (FHotTrackCell.Coord.X != -1 && FHotTrackCell.Coord.Y != -1) {
                FHotTrackCell.Pressed = true;
                FHotTrackCell.Button = Button;
                InvalidateCell(FHotTrackCell.Coord.X, FHotTrackCell.Coord.Y);
            }
            // Rows are dragged by their fixed columns and columns by their fixed rows. The two
            // tests ask for opposite things of hit.X, so they cannot both hold.
            const bool filas = (FOptions & goRowMoving) && hit.X >= 0 && hit.X < FFixedCols && hit.Y >= FFixedRows;
            const bool cols = (FOptions & goColMoving) && hit.Y >= 0 && hit.Y < FFixedRows && hit.X >= FFixedCols;
            if (filas || cols) {
                FMoveIndex = filas ? hit.Y : hit.X;
                // The destination starts equal to the source, so releasing without having moved
                // changes nothing.
                FMovePos = FMoveIndex;
                const bool acepta = filas ? BeginRowDrag(FMoveIndex, FMovePos, QPoint(X, Y))
                                          : BeginColumnDrag(FMoveIndex, FMovePos, QPoint(X, Y));
                if (acepta) {
                    FGridState = filas ? TGridState::gsRowMoving : TGridState::gsColMoving;
                    marcaMover = true;
                    FTimer.start();
                    requestRepaint();
                }
            }
        }
    }
    try {
        if (OnMouseDown)
            OnMouseDown(this, Button, Shift, X, Y);
    } catch (...) {
        if (marcaMover)
            requestRepaint();
        throw;
    }
}

void TDiagnosisCustomGrid::MouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    switch (FGridState) {
    case TGridState::gsSelecting:
    case TGridState::gsColMoving:
    case TGridState::gsRowMoving: {
        const TGridCoord hit = MouseCoord(X, Y);
        // One cell past the last whole one is allowed, so a partly visible cell can still be
        // reached. Fixed cells and places outside are ignored here and left to the timer, which
        // scrolls towards them.
        if (hit.X >= FFixedCols && hit.Y >= FFixedRows && hit.X <= di.Horz.LastFullVisibleCell + 1 &&
            hit.Y <= di.Vert.LastFullVisibleCell + 1) {
            if (FGridState == TGridState::gsSelecting) {
                if (!(hit == FAnchor))
                    MoveAnchor(hit);
            } else if (FGridState == TGridState::gsColMoving) {
                int32_t destino = hit.X;
                // The check works on a copy, so a refused destination leaves FMovePos at the last
                // one accepted.
                if (CheckColumnDrag(FMoveIndex, destino, QPoint(X, Y)))
                    FMovePos = destino;
                requestRepaint();
            } else {
                int32_t destino = hit.Y;
                if (CheckRowDrag(FMoveIndex, destino, QPoint(X, Y)))
                    FMovePos = destino;
                requestRepaint();
            }
        }
        break;
    }
    case TGridState::gsRowSizing:
    case TGridState::gsColSizing:
        FSizingPos = (FGridState == TGridState::gsRowSizing ? Y : X) + FSizingOfs;
        requestRepaint();
        break;
    default: {
        const TGridCoord hit = MouseCoord(X, Y);
        // Only fixed cells that can be clicked are highlighted, and the repaint is asked for when
        // the highlighted cell changes, not at every mouse move.
        const bool sobreFija = hit.X >= 0 && hit.Y >= 0 &&
                               (((FOptions & goFixedRowClick) && hit.Y < FFixedRows) ||
                                ((FOptions & goFixedColClick) && hit.X < FFixedCols));
        if (sobreFija) {
            if (!(hit == FHotTrackCell.Coord)) {
                FHotTrackCell.Coord = hit;
                FHotTrackCell.Pressed = false;
                requestRepaint();
            }
        } else if (FHotTrackCell.Coord.X != -1 || FHotTrackCell.Coord.Y != -1) {
            FHotTrackCell.Coord = {-1, -1};
            FHotTrackCell.Pressed = false;
            requestRepaint();
        }
        TGridState estado;
        int32_t i, p, o;
        // Hovering uses local variables so that it cannot overwrite FGridState or the FSizing
        // fields of a real drag. The position and offset are not read afterwards, as they stay
        // unset without a hit.
        const bool borde = CalcSizingState(X, Y, estado, i, p, o);
        viewport()->setCursor(!borde ? Qt::ArrowCursor
                                     : (estado == TGridState::gsColSizing ? Qt::SplitHCursor : Qt::SplitVCursor));
        break;
    }
    }
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TDiagnosisCustomGrid::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)
{
    // The destructor returns the grid to its normal state on every way out, even when a handler
    // throws. It runs last, so OnMouseUp is still called with the state of the finished gesture.
    struct Final {
        TDiagnosisCustomGrid* g;
        ~Final()
        {
            g->FGridState = TGridState::gsNormal;
            g->FHotTrackCell.Pressed = false;
            g->requestRepaint();
        }
    } final{this};
    TGridDrawInfo di;
    CalcDrawInfo(di);
    switch (FGridState) {
    case TGridState::gsSelecting:
        // The release point is handled as one last move, so the selection ends under the pointer;
        // this also raises OnMouseMove before OnMouseUp.
        MouseMove(Shift, X, Y);
        FTimer.stop();
        UpdateEdit();
        Click();
        break;
    case TGridState::gsRowSizing:
    case TGridState::gsColSizing: {
        const TGridAxisDrawInfo& a = FGridState == TGridState::gsColSizing ? di.Horz : di.Vert;
        // The start of the resized cell is found by adding up the cells before it, and its new
        // size is the distance to the dragged line. With a fixed boundary at 50 and one 64-pixel
        // cell with a 1-pixel line before it, the start is 115, so a line at 195 gives 80.
        int32_t inicio = a.FixedBoundary;
        for (int32_t i = a.FirstGridCell; i < FSizingIndex; ++i)
            inicio += a.GetExtent(i) + a.EffectiveLineWidth;
        const int32_t nuevo = FSizingPos - inicio;
        // A size of 1 or less is discarded and the old one stays, so dragging cannot collapse a
        // cell to nothing.
        if (nuevo > 1) {
            if (FGridState == TGridState::gsColSizing)
                setColWidths(FSizingIndex, nuevo);
            else
                setRowHeights(FSizingIndex, nuevo);
        }
        break;
    }
    case TGridState::gsColMoving:
        FTimer.stop();
        // EndColumnDrag is called even when the position has not changed, because it comes first
        // in the condition; the column moves only if it accepts and the positions differ.
        if (EndColumnDrag(FMoveIndex, FMovePos, QPoint(X, Y)) && FMoveIndex != FMovePos)
            MoveColumn(FMoveIndex, FMovePos);
        UpdateEdit();
        break;
    case TGridState::gsRowMoving:
        FTimer.stop();
        if (EndRowDrag(FMoveIndex, FMovePos, QPoint(X, Y)) && FMoveIndex != FMovePos)
            MoveRow(FMoveIndex, FMovePos);
        UpdateEdit();
        break;
    default:
        UpdateEdit();
        // A fixed cell must be highlighted for the click to count, and the cell reported is the
        // one under the pointer at release.
        if (Button == Qt::LeftButton && FHotTrackCell.Coord.X != -1 && FHotTrackCell.Coord.Y != -1) {
            const TGridCoord c = MouseCoord(X, Y);
            if (((FOptions & goFixedColClick) && c.X >= 0 && c.X < FFixedCols) ||
                ((FOptions & goFixedRowClick) && c.Y >= 0 && c.Y < FFixedRows))
                FixedCellClick(c.X, c.Y);
        }
        break;
    }
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TDiagnosisCustomGrid::CancelMode()
{
    // The gesture is abandoned without calling the end-of-drag hooks, so no row or column moves
    // and no new size is applied.
    FTimer.stop();
    FGridState = TGridState::gsNormal;
    requestRepaint();
}

void TDiagnosisCustomGrid::TimerTick()
{
    if (FGridState != TGridState::gsSelecting && FGridState != TGridState::gsRowMoving &&
        FGridState != TGridState::gsColMoving)
        return;
    // The position is read from the cursor itself, since a pointer held still sends no events. A
    // tick then scrolls one step towards the side where the pointer lies beyond the cells.
    const QPoint pt = viewport()->mapFromGlobal(QCursor::pos());
    TGridDrawInfo di;
    CalcDrawInfo(di);
    int32_t direccion = 0;
    if (pt.x() < di.Horz.FixedBoundary)
        direccion |= sdLeft;
    else if (pt.x() > di.Horz.FullVisBoundary)
        direccion |= sdRight;
    if (pt.y() < di.Vert.FixedBoundary)
        direccion |= sdUp;
    else if (pt.y() > di.Vert.FullVisBoundary)
        direccion |= sdDown;
    if (direccion == 0)
        return;
    if (FGridState == TGridState::gsSelecting) {
        TimedScroll(direccion);
    } else {
        // A dragged row scrolls only up or down and a dragged column only sideways. Scrolling here
        // does not touch FMovePos, which waits for the next mouse move over a cell.
        if (FGridState == TGridState::gsRowMoving && (direccion & (sdUp | sdDown)))
            ModifyScrollBar(TScrollBarKind::Vertical, (direccion & sdUp) ? TScrollCode::LineUp : TScrollCode::LineDown,
                            0);
        if (FGridState == TGridState::gsColMoving && (direccion & (sdLeft | sdRight)))
            ModifyScrollBar(TScrollBarKind::Horizontal,
                            (direccion & sdLeft) ? TScrollCode::LineUp : TScrollCode::LineDown, 0);
    }
}

void TDiagnosisCustomGrid::TimedScroll(int32_t Direction)
{
    // The anchor advances one cell per tick on each axis and stops at the first scrollable and the
    // last cell. MoveAnchor does the scrolling, and it is skipped when no step was possible.
    TGridCoord nuevo = FAnchor;
    if ((Direction & sdLeft) && FAnchor.X > FFixedCols)
        --nuevo.X;
    if ((Direction & sdRight) && FAnchor.X < FColCount - 1)
        ++nuevo.X;
    if ((Direction & sdUp) && FAnchor.Y > FFixedRows)
        --nuevo.Y;
    if ((Direction & sdDown) && FAnchor.Y < FRowCount - 1)
        ++nuevo.Y;
    if (!(nuevo == FAnchor))
        MoveAnchor(nuevo);
}

bool TDiagnosisCustomGrid::DoMouseWheelDown(Qt::KeyboardModifiers Shift, QPoint MousePos)
{
    // A handler that returns true takes the wheel over; otherwise the current cell moves one row,
    // within the scrollable rows. The result is true even at the last row, so the wheel counts as
    // used there too.
    if (OnMouseWheelDown && OnMouseWheelDown(this, Shift, MousePos))
        return true;
    if (FCurrent.Y < FRowCount - 1)
        setRow(FCurrent.Y + 1);
    return true;
}

bool TDiagnosisCustomGrid::DoMouseWheelUp(Qt::KeyboardModifiers Shift, QPoint MousePos)
{
    if (OnMouseWheelUp && OnMouseWheelUp(this, Shift, MousePos))
        return true;
    if (FCurrent.Y > FFixedRows)
        setRow(FCurrent.Y - 1);
    return true;
}

// ---- Window events

bool TDiagnosisCustomGrid::viewportEventInput(QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton && FInplaceEdit)
            FInplaceEdit->FClickTime = 0;
        MouseDown(m->button(), m->modifiers(), m->position().toPoint().x(), m->position().toPoint().y(),
                  e->type() == QEvent::MouseButtonDblClick);
        return true;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        MouseMove(m->modifiers(), m->position().toPoint().x(), m->position().toPoint().y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        MouseUp(m->button(), m->modifiers(), m->position().toPoint().x(), m->position().toPoint().y());
        return true;
    }
    case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(e);
        const int delta = w->angleDelta().y();
        // Qt reports 120 for one ordinary wheel notch. A delta of 240 gives two steps and a small
        // one of 30 still gives one; a delta of 0, as from a purely horizontal wheel, is stopped
        // by the loop condition.
        const int pasos = std::max(1, std::abs(delta) / 120);
        for (int i = 0; i < pasos && delta != 0; ++i) {
            if (delta < 0)
                DoMouseWheelDown(w->modifiers(), w->position().toPoint());
            else
                DoMouseWheelUp(w->modifiers(), w->position().toPoint());
        }
        w->accept();
        return true;
    }
    // False lets the usual handling of the event go on after the highlight has been cleared.
    case QEvent::Leave: MouseLeave(); return false;
    default: return false;
    }
}

void TDiagnosisCustomGrid::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    // Focus that arrives for OtherFocusReason while the editor is on screen, as when
    // ModifyScrollBar takes it, must not load or move the editor again.
    if (!(QApplication::focusWidget() == this && FInplaceEdit && e->reason() == Qt::OtherFocusReason &&
          FInplaceEdit->Visible())) {
        requestRepaint();
        UpdateEdit();
    }
}

void TDiagnosisCustomGrid::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    requestRepaint();
    // Focus passing to the grid's own editor does not count as leaving. In other cases the text is
    // saved and the editor hidden, but FEditorMode is kept, so UpdateEdit in focusInEvent can
    // bring it back.
    if (!(FInplaceEdit && QApplication::focusWidget() == FInplaceEdit)) {
        UpdateText();
        if (FInplaceEdit && !(FOptions & goAlwaysShowEditor)) {
            FInplaceCol = -1;
            FInplaceRow = -1;
            FInplaceEdit->Hide();
        }
    }
}

void TDiagnosisCustomGrid::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The ranges are brought up to date before Resize, so an OnResize handler finds the scroll
    // bars already matching the new size.
    UpdateScrollRange();
    Resize();
}

void TDiagnosisCustomGrid::showEvent(QShowEvent* e)
{
    QAbstractScrollArea::showEvent(e);
    UpdateScrollRange();
}

// ---- Scroll bars

void TDiagnosisCustomGrid::UpdateScrollRange()
{
    if (FScrollBars == TScrollStyle::ssNone || FAjustandoBarras)
        return;
    // Changing ranges and showing or hiding bars makes Qt send resize events and slider actions
    // that lead back into this class. The flag makes those nested calls return at once.
    FAjustandoBarras = true;
    const TGridCoord oldTopLeft = FTopLeft;
    const int32_t barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The client size is worked out from the whole area less the bars' thickness, because the
    // viewport still has its old size until the policies are set at the end.
    const QSize total = contentsRect().size();
    const bool horz = FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth;
    const bool vert = FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth;
    bool hVisible = false, vVisible = false;
    int32_t clientW = total.width(), clientH = total.height();

    // One bar: range 0..127 with a page proportional to the visible part, or 0..0.
    auto ponerEje = [&](bool esHorz) -> bool {
        TGridDrawInfo di;
        CalcFixedInfo(di);
        calcAxisExterno(di, clientW, clientH);
        const TGridCoord maximo = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, di);
        QScrollBar* sb = esHorz ? horizontalScrollBar() : verticalScrollBar();
        const int32_t fijas = esHorz ? FFixedCols : FFixedRows;
        const int32_t max = esHorz ? maximo.X : maximo.Y;
        bool visible = false;
        // A bar is needed only if the furthest top-left lies beyond the first scrollable cell;
        // otherwise all of them fit.
        if (fijas < max) {
            // The rows' total comes from the kept sum of their heights (a long list is not walked).
            int64_t totalEje = 0;
            if (esHorz) {
                for (int32_t i = 0; i < FColCount; ++i)
                    totalEje += di.Horz.GetExtent(i);
            } else {
                totalEje = FRowHeights.suma(FRowCount, FDefaultRowHeight);
            }
            const int32_t cliente = esHorz ? clientW : clientH;
            // With 300 visible pixels out of 3000, pagina is 12, the kept size 11, the page step
            // 12 and the range 0..116. The product is 64-bit because pixels times 127 can overflow
            // 32 bits.
            int32_t pagina = totalEje > 0 ? int32_t((int64_t(cliente) * kMaxEscala) / totalEje) : 0;
            // The thumb needs a size below the scale: at most 126, and none for an empty axis.
            const int32_t tam = std::clamp(pagina - 1, 0, kMaxEscala - 1);
            pagina = tam + 1;
            (esHorz ? FHorizantalScrollSize : FVerticalScrollSize) = tam;
            // The range ends at 127 less the thumb size. UpdateScrollPos and ModifyScrollBar
            // convert with the same stored size, so the two must change together.
            sb->setRange(0, kMaxEscala - tam);
            sb->setPageStep(pagina);
            sb->setSingleStep(1);
            visible = true;
        } else {
            sb->setRange(0, 0);
        }
        int32_t& actual = esHorz ? FTopLeft.X : FTopLeft.Y;
        const int32_t viejo = esHorz ? oldTopLeft.X : oldTopLeft.Y;
        // After rows are removed or the window grows, the old top-left may lie too far on and is
        // pulled back. It is written directly, so the repaint and TopLeftChanged are done at the
        // end of UpdateScrollRange.
        if (viejo > max)
            actual = max;
        return visible;
    };
    auto ponerHorz = [&] {
        if (!horz)
            return;
        // A single column has no other column to scroll to, so its bar works in pixels: a width of
        // 500 in a client of 320 gives a range of 0..180.
        if (FColCount == 1) {
            const int32_t rango = std::max(0, ColWidths(0) - clientW);
            horizontalScrollBar()->setRange(0, rango);
            horizontalScrollBar()->setPageStep(std::max(1, clientW));
            hVisible = rango > 0;
        } else {
            hVisible = ponerEje(true);
        }
        clientH = total.height() - (hVisible ? barra : 0);
    };
    // The bars depend on each other. The horizontal one takes height from the rows, so it is
    // settled first; if the vertical one then takes width, the horizontal one is worked out again
    // with less room.
    ponerHorz();
    if (vert) {
        vVisible = ponerEje(false);
        const int32_t w = total.width() - (vVisible ? barra : 0);
        if (w != clientW) {
            clientW = w;
            ponerHorz();
        }
    }
    setHorizontalScrollBarPolicy(hVisible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vVisible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The flag has to be cleared first, since UpdateScrollPos returns at once while it is set.
    FAjustandoBarras = false;
    UpdateScrollPos();
    if (!(FTopLeft == oldTopLeft)) {
        InvalidateGrid();
        TopLeftChanged();
    }
}

void TDiagnosisCustomGrid::calcAxisExterno(TGridDrawInfo& di, int32_t w, int32_t h) const
{
    TGridDrawInfo completo;
    CalcFixedInfo(completo);
    // Same as CalcDrawInfo with a given client size.
    di = completo;
    auto axis = [](TGridAxisDrawInfo& a, int32_t extent) {
        a.GridExtent = extent;
        a.GridBoundary = a.FixedBoundary;
        a.FullVisBoundary = a.FixedBoundary;
        a.LastFullVisibleCell = a.FirstGridCell;
        for (int32_t i = a.FirstGridCell; i < a.GridCellCount; ++i) {
            a.GridBoundary += a.GetExtent(i) + a.EffectiveLineWidth;
            // A cell counts as wholly visible when its own pixels fit, even if its separating line
            // falls outside. With a fixed boundary of 20, an extent of 100 and cells of 39 plus a
            // 1-pixel line, the ends are 60, 100 and 140, so two cells fit and the boundary is cut
            // to 100.
            if (a.GridBoundary > a.GridExtent + a.EffectiveLineWidth) {
                a.GridBoundary = a.GridExtent;
                break;
            }
            a.LastFullVisibleCell = i;
            a.FullVisBoundary = a.GridBoundary;
        }
    };
    axis(di.Horz, w);
    axis(di.Vert, h);
}

int32_t TDiagnosisCustomGrid::posicionMostrada(int32_t logica, int32_t tam)
{
    // The 0..127 position is squeezed into the range the thumb leaves free. With a size of 11, 64
    // becomes 5039 * 116 / 10000 = 58 and 127 becomes 116, the end of the bar.
    return ((logica * 10000) / kMaxEscala) * (kMaxEscala - tam) / 10000;
}

void TDiagnosisCustomGrid::UpdateScrollPos()
{
    if (FScrollBars == TScrollStyle::ssNone || FAjustandoBarras)
        return;
    TGridDrawInfo di;
    CalcDrawInfo(di);
    const TGridCoord maximo = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, di);
    auto poner = [this](QScrollBar* sb, int32_t valor) {
        // A thumb held by the user is not moved, or it would slip away from the pointer.
        if (sb->isSliderDown() || sb->value() == valor)
            return;
        // Setting the slider position makes Qt raise a slider action of its own; the flag keeps
        // ScrollAction from treating it as the user's.
        FAjustandoBarras = true;
        sb->setSliderPosition(valor);
        sb->setValue(valor);
        FAjustandoBarras = false;
    };
    if (FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth) {
        if (FColCount == 1) {
            const int32_t ancho = ColWidths(0);
            const int32_t espacio = ClientWidth() - di.Horz.FixedBoundary;
            // When the space has grown past the end of the column, the offset is pulled back to
            // close the gap: width 500, offset 180 and space 400 give a new offset of 100. The
            // nested UpdateScrollPos then finds no gap and just places the bar.
            if (FColOffset > 0 && espacio > ancho - FColOffset)
                ModifyPixelScrollBar(TScrollCode::ThumbPosition, ancho - espacio);
            else
                poner(horizontalScrollBar(), FColOffset);
        } else {
            const int32_t v = mulDiv(FTopLeft.X - FFixedCols, kMaxEscala, maximo.X - FFixedCols);
            poner(horizontalScrollBar(), posicionMostrada(v, FHorizantalScrollSize));
        }
    }
    if (FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth) {
        const int32_t v = mulDiv(FTopLeft.Y - FFixedRows, kMaxEscala, maximo.Y - FFixedRows);
        poner(verticalScrollBar(), posicionMostrada(v, FVerticalScrollSize));
    }
}

void TDiagnosisCustomGrid::ScrollAction(TScrollBarKind kind, int action)
{
    if (FAjustandoBarras)
        return;
    QScrollBar* sb = kind == TScrollBarKind::Vertical ? verticalScrollBar() : horizontalScrollBar();
    TScrollCode code;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = TScrollCode::LineDown; break;
    case QAbstractSlider::SliderSingleStepSub: code = TScrollCode::LineUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = TScrollCode::PageDown; break;
    case QAbstractSlider::SliderPageStepSub: code = TScrollCode::PageUp; break;
    case QAbstractSlider::SliderToMinimum: code = TScrollCode::Top; break;
    case QAbstractSlider::SliderToMaximum: code = TScrollCode::Bottom; break;
    case QAbstractSlider::SliderMove: code = TScrollCode::ThumbTrack; break;
    default: return;
    }
    // Qt has already put the requested position in sliderPosition, while value still holds the old
    // one.
    const int32_t pos = sb->sliderPosition();
    ModifyScrollBar(kind, code, pos);
    // The bar shows the grid's position, not the one the action computed.
    if (code != TScrollCode::ThumbTrack) {
        // Qt copies the slider position into the value once the action has been handled. Putting
        // the shown value back prevents its own step from overriding the position the grid chose.
        // During a thumb drag this is skipped so the thumb stays with the pointer.
        const int32_t mostrado = sb->value();
        FAjustandoBarras = true;
        sb->setSliderPosition(mostrado);
        FAjustandoBarras = false;
    }
}

void TDiagnosisCustomGrid::ModifyScrollBar(TScrollBarKind ScrollBar, TScrollCode ScrollCode, int32_t Pos)
{
    // Using the scroll bar gives the grid the focus, as a click on its cells would.
    if (focusPolicy() != Qt::NoFocus && Visible() && Enabled() && !hasFocus())
        setFocus(Qt::OtherFocusReason);
    TGridDrawInfo di;
    CalcDrawInfo(di);
    const bool horz = ScrollBar == TScrollBarKind::Horizontal;
    if (horz && FColCount == 1) {
        ModifyPixelScrollBar(ScrollCode, Pos);
        return;
    }
    const TGridCoord maximo = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, di);
    const int32_t minimo = horz ? FFixedCols : FFixedRows;
    const int32_t max = horz ? maximo.X : maximo.Y;
    const int32_t tam = horz ? FHorizantalScrollSize : FVerticalScrollSize;
    auto paso = [&](int32_t valor) {
        int32_t r = valor;
        switch (ScrollCode) {
        case TScrollCode::LineUp: r -= 1; break;
        case TScrollCode::LineDown: r += 1; break;
        case TScrollCode::PageUp: {
            // Taking the present top-left as the last cell to show gives the top-left one page
            // back, so the page is measured with the sizes of the cells above, not of those now
            // visible.
            const TGridCoord m = CalcMaxTopLeft(FTopLeft, di);
            r -= std::max(1, horz ? FTopLeft.X - m.X : FTopLeft.Y - m.Y);
            break;
        }
        case TScrollCode::PageDown:
            r += std::max(1, horz ? di.Horz.LastFullVisibleCell - FTopLeft.X : di.Vert.LastFullVisibleCell - FTopLeft.Y);
            break;
        case TScrollCode::ThumbPosition:
        case TScrollCode::ThumbTrack: {
            const int64_t divisor = kMaxEscala - tam;
            // This undoes posicionMostrada and then scales to cells. With a size of 11, position
            // 58 gives 63 on the 127 scale; for a minimum of 1 and a maximum of 981 that is 1 +
            // 486, row 487. Position 116 gives 127 and so exactly the maximum.
            const int64_t q = divisor > 0 ? ((int64_t(Pos) * 10000) / divisor) * kMaxEscala / 10000 : 0;
            r = minimo + mulDiv(q, max - minimo, kMaxEscala);
            break;
        }
        case TScrollCode::Bottom: r = max; break;
        case TScrollCode::Top: r = minimo; break;
        default: break;
        }
        return r;
    };
    TGridCoord nuevo = FTopLeft;
    int32_t& eje = horz ? nuevo.X : nuevo.Y;
    int32_t anterior;
    // The step is repeated over cells of zero size, which could not be seen as the top-left. It
    // stops at either limit, tested before the size is looked up, or when the step no longer
    // changes anything, as with thumb positions, which give the same result each time.
    do {
        anterior = eje;
        eje = paso(eje);
    } while (!(eje <= minimo || eje >= max || (horz ? ColWidths(eje) : RowHeights(eje)) > 0 || anterior == eje));
    nuevo.X = std::max(FFixedCols, std::min(maximo.X, nuevo.X));
    nuevo.Y = std::max(FFixedRows, std::min(maximo.Y, nuevo.Y));
    if (!(nuevo == FTopLeft))
        MoveTopLeft(nuevo.X, nuevo.Y);
}

void TDiagnosisCustomGrid::ModifyPixelScrollBar(TScrollCode Code, int32_t Pos)
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    int32_t nuevo = FColOffset;
    const int32_t ancho = ColWidths(di.Horz.FirstGridCell);
    const int32_t espacio = ClientWidth() - di.Horz.FixedBoundary;
    switch (Code) {
    // One line step is the width of a "0" in the grid's font, so it grows with the text.
    case TScrollCode::LineUp: nuevo -= QFontMetrics(font()).horizontalAdvance(QStringLiteral("0")); break;
    case TScrollCode::LineDown: nuevo += QFontMetrics(font()).horizontalAdvance(QStringLiteral("0")); break;
    case TScrollCode::PageUp: nuevo -= espacio; break;
    case TScrollCode::PageDown: nuevo += espacio; break;
    case TScrollCode::ThumbPosition: nuevo = Pos; break;
    case TScrollCode::ThumbTrack:
        if (FOptions & goThumbTracking)
            nuevo = Pos;
        break;
    case TScrollCode::Top: nuevo = 0; break;
    case TScrollCode::Bottom: nuevo = ancho - espacio; break;
    default: break;
    }
    // The upper limit is applied before the lower one. For a column of 200 in a space of 320 the
    // upper limit is -120, and the second test brings it back to 0, so a column that fits is never
    // shifted.
    if (nuevo >= ancho - espacio)
        nuevo = ancho - espacio;
    if (nuevo < 0)
        nuevo = 0;
    if (nuevo != FColOffset) {
        FColOffset = nuevo;
        InvalidateGrid();
        UpdateScrollPos();
    }
}

// ---- In-place editor

TInplaceEdit* TDiagnosisCustomGrid::CreateEditor()
{
    return new TInplaceEdit(this);
}

bool TDiagnosisCustomGrid::CanEditShow()
{
    // Masking both options at once asks for goEditing on and goRowSelect off. The editor also
    // needs FEditorMode, and either goAlwaysShowEditor or the focus within the grid.
    if ((FOptions & (goRowSelect | goEditing)) != TGridOptions(goEditing) || !FEditorMode)
        return false;
    return (FOptions & goAlwaysShowEditor) || hasFocusGrid();
}

void TDiagnosisCustomGrid::setEditorMode(bool value)
{
    if (!value)
        HideEditor();
    else {
        ShowEditor();
        // Loading selects the whole text; dropping that selection means the next key adds to the
        // text instead of replacing it.
        if (FInplaceEdit)
            FInplaceEdit->Deselect();
    }
}

void TDiagnosisCustomGrid::ShowEditor()
{
    // The mode is set first because UpdateEdit does nothing while CanEditShow finds it off.
    FEditorMode = true;
    UpdateEdit();
}

void TDiagnosisCustomGrid::HideEditor()
{
    FEditorMode = false;
    if (FInplaceEdit) {
        // The text has to be saved before the indexes are cleared, since they say which cell it
        // belongs to.
        UpdateText();
        FInplaceCol = -1;
        FInplaceRow = -1;
        FInplaceEdit->Hide();
    }
}

void TDiagnosisCustomGrid::UpdateText()
{
    // An index of -1 means the editor holds no cell, and then nothing is written. Using the loaded
    // cell, not FCurrent, keeps the text going to its own cell after the current one has moved.
    if (FInplaceEdit && FInplaceCol != -1 && FInplaceRow != -1)
        SetEditText(FInplaceCol, FInplaceRow, FInplaceEdit->text());
}

void TDiagnosisCustomGrid::InvalidateEditor()
{
    // Clearing the indexes without saving makes UpdateEdit see a different cell and load it afresh
    // from the grid; its own UpdateText then has no cell to write to, so the old text cannot
    // overwrite the new value.
    FInplaceCol = -1;
    FInplaceRow = -1;
    UpdateEdit();
}

void TDiagnosisCustomGrid::UpdateEdit()
{
    if (!CanEditShow())
        return;
    auto cargar = [this] {
        FInplaceCol = FCurrent.X;
        FInplaceRow = FCurrent.Y;
        FInplaceEdit->UpdateContents();
        // A limit of -1 marks the cell as read-only: the editor still opens, so the text can be
        // selected and copied.
        FCanEditModify = GetEditLimit() != -1;
        FInplaceEdit->setReadOnly(!FCanEditModify);
        FInplaceEdit->selectAll();
    };
    if (!FInplaceEdit) {
        FInplaceEdit = CreateEditor();
        // The editor belongs to the viewport so that the rectangles from CellRect can be used
        // directly as its geometry.
        FInplaceEdit->setParent(viewport());
        FInplaceEdit->setFont(font());
        cargar();
    } else if (FCurrent.X != FInplaceCol || FCurrent.Y != FInplaceRow) {
        // The old cell's text is saved before the new cell is loaded over it.
        UpdateText();
        FInplaceCol = -1;
        FInplaceRow = -1;
        FInplaceEdit->Hide();
        cargar();
    }
    // The test is repeated because saving the text and moving the focus run other code, which may
    // have closed the editor in the meantime.
    if (CanEditShow())
        FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
}

TInplaceEdit::TInplaceEdit(TDiagnosisCustomGrid* grid) : QLineEdit(nullptr), FGrid(grid)
{
    setFrame(false);
    setTextMargins(2, 2, 2, 0);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    hide();
    // Qt sends textEdited for the user's changes but not for setText, so typing reaches the grid
    // at once while loading a cell does not write back to it.
    connect(this, &QLineEdit::textEdited, this, [this] { FGrid->UpdateText(); });
}

void TInplaceEdit::Hide()
{
    // The focus is noted before hiding, as a hidden widget loses it. The grid takes it back so
    // that the keyboard goes on working there.
    const bool teniaFoco = hasFocus();
    hide();
    if (teniaFoco)
        FGrid->setFocus(Qt::OtherFocusReason);
}

void TInplaceEdit::Move(const QRect& loc)
{
    setGeometry(loc);
    if (isHidden()) {
        show();
        // The editor takes the focus only from the grid, so an editor that is always shown does
        // not steal it from another control.
        if (FGrid->hasFocus())
            setFocus(Qt::OtherFocusReason);
    }
}

void TInplaceEdit::UpdateLoc(const QRect& loc)
{
    // An empty rectangle hides the editor but keeps the cell loaded, unlike HideEditor, which
    // saves the text and clears the mode.
    if (loc.isEmpty())
        hide();
    else
        setGeometry(loc);
}

void TInplaceEdit::UpdateContents()
{
    // The old text is removed first so that it is not fitted to the new cell's mask, and the mask
    // is set before the new text so that it applies to it.
    setText(QString());
    setInputMask(FGrid->GetEditMask(FGrid->Col(), FGrid->Row()));
    setText(FGrid->GetEditText(FGrid->Col(), FGrid->Row()));
    const int32_t limite = FGrid->GetEditLimit();
    // A limit of 0 or -1 sets no limit of its own and falls back to 32767, the usual maximum of
    // QLineEdit.
    setMaxLength(limite > 0 ? limite : 32767);
}

bool TInplaceEdit::EditCanModify() const
{
    return FGrid->CanEditModify();
}

void TInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    auto alGrid = [&] {
        int k = key;
        FGrid->KeyDown(k, mods);
        e->accept();
    };
    // A fully selected text counts as being at both ends, so the arrow keys leave a cell that has
    // just been entered. An empty text also passes this test.
    const bool todo = selectedText() == text();
    const bool alInicio = (!hasSelectedText() && cursorPosition() == 0) || todo;
    const bool alFinal = (!hasSelectedText() && cursorPosition() == text().size()) || todo;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape: alGrid(); return;
    case Qt::Key_Insert:
        // Plain Insert goes to the grid. Shift+Insert pastes, so it is stopped on a read-only
        // cell, and other combinations go on to the line edit.
        if (mods == Qt::NoModifier) {
            alGrid();
            return;
        }
        if ((mods & Qt::ShiftModifier) && !EditCanModify())
            return;
        break;
    case Qt::Key_Left:
    case Qt::Key_Home:
        // Left and Home move the caret until it reaches the start of the text; there, or with
        // Ctrl, they go to the grid, but only if the editor is always shown. Right and End do the
        // same at the other end.
        if ((FGrid->Options() & goAlwaysShowEditor) && (ctrl || alInicio)) {
            alGrid();
            return;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_End:
        if ((FGrid->Options() & goAlwaysShowEditor) && (ctrl || alFinal)) {
            alGrid();
            return;
        }
        break;
    case Qt::Key_F2:
        if (FGrid->OnKeyDown)
            FGrid->OnKeyDown(FGrid, key, mods);
        // The text is deselected only if the handler left the key unchanged.
        if (key == Qt::Key_F2)
            Deselect();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!(mods & Qt::AltModifier)) {
            alGrid();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (ctrl) {
            alGrid();
            return;
        }
        if (!EditCanModify())
            return;
        break;
    default:
        if (FGrid->OnKeyDown)
            FGrid->OnKeyDown(FGrid, key, mods);
        if (key == 0)
            return;
        break;
    }
    // Characters: the grid's own character handling first.
    const QString t = e->text();
    if (!t.isEmpty()) {
        QChar c = t.at(0);
        FGrid->KeyPress(c);
        // A null character means the grid has used it, as when Enter closes the editor.
        if (c.isNull())
            return;
        if (c.unicode() >= 32 && !FGrid->CanEditAcceptKey(c)) {
            QApplication::beep();
            return;
        }
        if (c == QChar('\t') || c == QChar(27))
            return;
        // Enter gets this far when the editor is always shown, and then it switches between
        // selecting all the text and none.
        if (c == QChar('\r')) {
            if (todo)
                deselect();
            else
                selectAll();
            return;
        }
        // On a read-only cell Backspace, printable characters, paste and cut are stopped here,
        // while copying and moving the caret still reach the line edit.
        const bool modifica = c == QChar(8) || c.unicode() >= 32 || (ctrl && (key == Qt::Key_V || key == Qt::Key_X));
        if (modifica && !EditCanModify())
            return;
    }
    QLineEdit::keyPressEvent(e);
}

void TInplaceEdit::keyReleaseEvent(QKeyEvent* e)
{
    QApplication::sendEvent(FGrid, e);
}

void TInplaceEdit::mouseDoubleClickEvent(QMouseEvent*)
{
    // This replaces the line edit's own word selection, so a double click over the editor raises
    // the same event as one on the grid.
    FGrid->DblClick();
}

void TInplaceEdit::wheelEvent(QWheelEvent* e)
{
    // The wheel goes to the viewport, so it moves through the rows even with the pointer over the
    // editor.
    QApplication::sendEvent(FGrid->viewport(), e);
}

} // namespace korvex
