// The grid family of the control: the grid base with its model, geometry, drawing pass, keyboard, mouse,
// scroll bars on a 0..127 scale and the in-place editor; the draw grid with its cell events; and the string
// grid with one text and one object per cell in a sparse store. Every list grid derives from the string grid.
//
// The grid is a QAbstractScrollArea whose viewport is the client area; it paints everything itself.
// Options, states and hooks keep the names of the grid classes it reproduces. Keys are Qt key codes; a
// handler that sets the key to 0 marks it handled.
#pragma once

#include "controls/grids/Lienzo.h"
#include "controls/vcl/ControlesVcl.h"
#include "foundation/template/InforAplicacion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/Object.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvex {

// The system and plain colours the grids name, as the other controls define them.
using vcl::clBlack;
using vcl::clBtnFace;
using vcl::clHighlight;
using vcl::clHighlightText;
using vcl::clNone;
using vcl::clWhite;
using vcl::clWindow;

class EInvalidGridOperation : public EKorvex {
public:
    using EKorvex::EKorvex;
};

struct TGridCoord {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TGridCoord&) const = default;
};

struct TGridRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    TGridCoord TopLeft() const { return {Left, Top}; }
    TGridCoord BottomRight() const { return {Right, Bottom}; }
    bool contiene(int32_t c, int32_t r) const { return c >= Left && c <= Right && r >= Top && r <= Bottom; }
    bool operator==(const TGridRect&) const = default;
};

struct THotTrackCellInfo {
    TGridCoord Coord{-1, -1};
    bool Pressed = false;
    Qt::MouseButton Button = Qt::NoButton;
};

enum TGridOption : uint32_t {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goDrawFocusSelected = 1u << 5,
    goRowSizing = 1u << 6,
    goColSizing = 1u << 7,
    goRowMoving = 1u << 8,
    goColMoving = 1u << 9,
    goEditing = 1u << 10,
    goTabs = 1u << 11,
    goRowSelect = 1u << 12,
    goAlwaysShowEditor = 1u << 13,
    goThumbTracking = 1u << 14,
    goFixedColClick = 1u << 15,
    goFixedRowClick = 1u << 16,
    goFixedHotTrack = 1u << 17,
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)

enum TGridDrawStateItem : uint32_t {
    gdSelected = 1u << 0,
    gdFocused = 1u << 1,
    gdFixed = 1u << 2,
    gdRowSelected = 1u << 3,
    gdHotTrack = 1u << 4,
    gdPressed = 1u << 5,
};
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateItem)

enum class TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };
enum class TGridDrawingStyle { gdsClassic, gdsThemed, gdsGradient };
enum class TBorderStyle { bsNone, bsSingle };
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Scroll-bar codes of a scroll action.
enum class TScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom, EndScroll };
enum class TScrollBarKind { Horizontal, Vertical };

// Auto-scroll directions (a set).
constexpr int32_t sdLeft = 1, sdRight = 2, sdUp = 4, sdDown = 8;

class TDiagnosisCustomGrid;

// The cell editor: a line edit without frame laid over the current cell.
class TInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TInplaceEdit(TDiagnosisCustomGrid* grid);

    TDiagnosisCustomGrid* grid() const { return FGrid; }
    void Deselect() { deselect(); }
    void Hide();
    void Move(const QRect& loc);
    bool PosEqual(const QRect& rect) const { return geometry() == rect; }
    void UpdateLoc(const QRect& loc);
    bool Visible() const { return !isHidden(); }
    virtual void BoundsChanged() {}
    // Loads the cell's mask, text and limit from the grid.
    virtual void UpdateContents();
    bool EditCanModify() const;
    void setMask(const QString& mask) { setInputMask(mask); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    TDiagnosisCustomGrid* FGrid;
    int64_t FClickTime = 0;
    friend class TDiagnosisCustomGrid;
};

// Extents: per-column widths, per-row heights or tab stops, absent while all are default. Keeps the sum of
// its values, so that the total extent of an axis costs nothing to read.
class TExtents {
public:
    bool existe() const { return valores_.has_value(); }
    int32_t leer(int32_t i, int32_t porDefecto) const
    {
        if (!valores_ || i < 0 || i >= int32_t(valores_->size()))
            return porDefecto;
        return (*valores_)[size_t(i)];
    }
    void crear(int32_t n, int32_t porDefecto)
    {
        valores_ = std::vector<int32_t>(size_t(n), porDefecto);
        suma_ = int64_t(n) * porDefecto;
    }
    void escribir(int32_t i, int32_t v)
    {
        int32_t& actual = (*valores_)[size_t(i)];
        suma_ += int64_t(v) - actual;
        actual = v;
    }
    void redimensionar(int32_t n, int32_t porDefecto)
    {
        if (!valores_)
            return;
        auto& v = *valores_;
        for (size_t i = size_t(std::max(n, 0)); i < v.size(); ++i)
            suma_ -= v[i];
        if (size_t(std::max(n, 0)) > v.size())
            suma_ += int64_t(size_t(n) - v.size()) * porDefecto;
        v.resize(size_t(std::max(n, 0)), porDefecto);
    }
    void mover(int32_t desde, int32_t hasta);
    // The last n values (those a growth added) move to position `posicion`, the values from there on move n
    // places up: n entries inserted at `posicion`.
    void insertar(int32_t posicion, int32_t n);
    void quitar()
    {
        valores_.reset();
        suma_ = 0;
    }
    int32_t cuenta() const { return valores_ ? int32_t(valores_->size()) : 0; }
    // The sum of the first n values (n: the count the extents are kept for).
    int64_t suma(int32_t n, int32_t porDefecto) const { return valores_ ? suma_ : int64_t(n) * porDefecto; }

private:
    std::optional<std::vector<int32_t>> valores_;
    int64_t suma_ = 0;
};

// Where the cells of an axis are: the fixed part, the scrolled part from the top-left index on.
struct TGridAxisDrawInfo {
    int32_t EffectiveLineWidth = 0;
    int32_t FixedBoundary = 0;
    int32_t GridBoundary = 0;
    int32_t GridExtent = 0;
    int32_t LastFullVisibleCell = 0;
    int32_t FullVisBoundary = 0;
    int32_t FixedCellCount = 0;
    int32_t FirstGridCell = 0;
    int32_t GridCellCount = 0;
    std::function<int32_t(int32_t)> GetExtent;
};
struct TGridDrawInfo {
    TGridAxisDrawInfo Horz;
    TGridAxisDrawInfo Vert;
};

class TDiagnosisCustomGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TDiagnosisCustomGrid(QWidget* owner = nullptr);
    ~TDiagnosisCustomGrid() override;

    // What the grid shows, by name through the meta-object (a host's scripted checks): the data rows
    // below the fixed rows, the columns, and the text shown in a cell of the data rows (row 0 is the
    // first data row).
    Q_INVOKABLE virtual int filasDatos() const { return std::max(0, RowCount() - FixedRows()); }
    Q_INVOKABLE virtual int columnasDatos() const { return ColCount(); }
    Q_INVOKABLE virtual QString textoCelda(int columna, int fila) const
    {
        (void)columna;
        (void)fila;
        return QString();
    }

    // --- Properties
    int32_t ColCount() const { return FColCount; }
    void setColCount(int32_t value);
    int32_t RowCount() const { return FRowCount; }
    void setRowCount(int32_t value);
    int32_t FixedCols() const { return FFixedCols; }
    void setFixedCols(int32_t value);
    int32_t FixedRows() const { return FFixedRows; }
    void setFixedRows(int32_t value);
    int32_t ColWidths(int32_t index) const { return FColWidths.leer(index, FDefaultColWidth); }
    void setColWidths(int32_t index, int32_t value);
    int32_t RowHeights(int32_t index) const { return FRowHeights.leer(index, FDefaultRowHeight); }
    void setRowHeights(int32_t index, int32_t value);
    bool TabStops(int32_t index) const { return FTabStops.leer(index, 1) != 0; }
    void setTabStops(int32_t index, bool value);
    int32_t DefaultColWidth() const { return FDefaultColWidth; }
    void setDefaultColWidth(int32_t value);
    int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
    void setDefaultRowHeight(int32_t value);
    int32_t Col() const { return FCurrent.X; }
    void setCol(int32_t value);
    int32_t Row() const { return FCurrent.Y; }
    void setRow(int32_t value);
    int32_t LeftCol() const { return FTopLeft.X; }
    void setLeftCol(int32_t value);
    int32_t TopRow() const { return FTopLeft.Y; }
    void setTopRow(int32_t value);
    TGridRect Selection() const;
    void setSelection(const TGridRect& value);
    int32_t VisibleColCount() const;
    int32_t VisibleRowCount() const;
    TGridOptions Options() const { return FOptions; }
    void setOptions(TGridOptions value);
    TGridDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void setDrawingStyle(TGridDrawingStyle value);
    TGridDrawingStyle InternalDrawingStyle() const { return FInternalDrawingStyle; }
    TColor FixedColor() const { return FFixedColor; }
    void setFixedColor(TColor value);
    TColor GradientStartColor() const { return FGradientStartColor; }
    void setGradientStartColor(TColor value);
    TColor GradientEndColor() const { return FGradientEndColor; }
    void setGradientEndColor(TColor value);
    int32_t GridLineWidth() const { return FGridLineWidth; }
    void setGridLineWidth(int32_t value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void setBorderStyle(TBorderStyle value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void setScrollBars(TScrollStyle value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void setDefaultDrawing(bool value);
    TColor Color() const { return FColor; }
    void setColor(TColor value);
    TColor FocusColor() const { return FFocusColor; }
    void setFocusColor(TColor value);
    TColor FocusFontColor() const { return FFocusFontColor; }
    void setFocusFontColor(TColor value);
    bool DrawFocus() const { return FDrawFocus; }
    void setDrawFocus(bool value);
    bool SelectFixedCol() const { return FSelectFixedCol; }
    void setSelectFixedCol(bool value) { FSelectFixedCol = value; }
    bool EditorMode() const { return FEditorMode; }
    void setEditorMode(bool value);
    int32_t GridWidth() const;
    int32_t GridHeight() const;
    int32_t VerticalScrollSize() const { return FVerticalScrollSize; }
    int32_t HorizantalScrollSize() const { return FHorizantalScrollSize; }
    int32_t ColOffset() const { return FColOffset; }
    TGridState GridState() const { return FGridState; }
    TGridCoord Anchor() const { return FAnchor; }
    THotTrackCellInfo HotTrackCell() const { return FHotTrackCell; }
    TInplaceEdit* InplaceEditor() const { return FInplaceEdit; }
    // Colour of the font (the font itself carries no colour).
    TColor FontColor() const { return FFontColor; }
    void setFontColor(TColor value)
    {
        FFontColor = value;
        requestRepaint();
    }
    // The font the cells are drawn with (the control's font).
    QFont Font() const { return font(); }
    void setFont(const QFont& f);
    // Client size: the viewport.
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;
    // The control's own Visible and Enabled flags.
    bool Visible() const { return !isHidden(); }
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

    // --- Cells
    QRect CellRect(int32_t ACol, int32_t ARow) const;
    void MouseToCell(int32_t X, int32_t Y, int32_t& ACol, int32_t& ARow) const;
    TGridCoord MouseCoord(int32_t X, int32_t Y) const;
    virtual void InvalidateCell(int32_t ACol, int32_t ARow);
    void InvalidateRow(int32_t ARow);
    void InvalidateCol(int32_t ACol);
    void InvalidateGrid();
    void ShowEditor();
    void HideEditor();
    // Deleting and moving columns and rows (data operations of the grid).
    virtual void DeleteColumn(int32_t ACol);
    virtual void DeleteRow(int32_t ARow);
    void MoveColumn(int32_t FromIndex, int32_t ToIndex);
    void MoveRow(int32_t FromIndex, int32_t ToIndex);

    // --- Hooks called by the window, overridden by the grids below
    virtual void KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    virtual void KeyPress(QChar& Key);
    virtual void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y,
                           bool doble = false);
    virtual void MouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    virtual void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    virtual bool DoMouseWheelDown(Qt::KeyboardModifiers Shift, QPoint MousePos);
    virtual bool DoMouseWheelUp(Qt::KeyboardModifiers Shift, QPoint MousePos);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void DblClick();
    virtual void Click();
    virtual void Resize();
    virtual void TopLeftChanged();
    virtual void MouseLeave();
    // A scroll action on a bar (what the scroll bars send).
    void ModifyScrollBar(TScrollBarKind ScrollBar, TScrollCode ScrollCode, int32_t Pos);
    // Cancels a running mouse operation (sizing, moving, selecting).
    void CancelMode();
    // One tick of the auto-scroll timer.
    void TimerTick();
    bool autoScrollActivo() const { return FTimer.isActive(); }

    // --- Events
    std::function<void(TDiagnosisCustomGrid*)> OnClick;
    std::function<void(TDiagnosisCustomGrid*)> OnDblClick;
    std::function<void(TDiagnosisCustomGrid*)> OnEnter;
    std::function<void(TDiagnosisCustomGrid*)> OnExit;
    std::function<void(TDiagnosisCustomGrid*)> OnResize;
    std::function<void(TDiagnosisCustomGrid*, int& key, Qt::KeyboardModifiers)> OnKeyDown;
    std::function<void(TDiagnosisCustomGrid*, QChar& key)> OnKeyPress;
    std::function<void(TDiagnosisCustomGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t)> OnMouseDown;
    std::function<void(TDiagnosisCustomGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t)> OnMouseUp;
    std::function<void(TDiagnosisCustomGrid*, Qt::KeyboardModifiers, int32_t, int32_t)> OnMouseMove;
    std::function<bool(TDiagnosisCustomGrid*, Qt::KeyboardModifiers, QPoint)> OnMouseWheelDown;
    std::function<bool(TDiagnosisCustomGrid*, Qt::KeyboardModifiers, QPoint)> OnMouseWheelUp;
    std::function<void(TDiagnosisCustomGrid*, int32_t ACol, int32_t ARow)> OnFixedCellClick;

protected:
    // --- Virtual operations of the family
    virtual bool CalcSizingState(int32_t X, int32_t Y, TGridState& State, int32_t& Index, int32_t& SizingPos,
                                 int32_t& SizingOfs);
    virtual TInplaceEdit* CreateEditor();
    virtual bool CanEditShow();
    virtual void DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState) = 0;
    virtual void DrawCellBackground(const QRect& ARect, TColor AColor, TGridDrawState AState, int32_t ACol,
                                    int32_t ARow);
    virtual void DrawCellHighlight(const QRect& ARect, TGridDrawState AState, int32_t ACol, int32_t ARow);
    virtual bool SelectCell(int32_t ACol, int32_t ARow);
    virtual bool CanEditAcceptKey(QChar) { return true; }
    virtual bool CanGridAcceptKey(int, Qt::KeyboardModifiers) { return true; }
    virtual bool CanEditModify() { return FCanEditModify; }
    virtual void FixedCellClick(int32_t ACol, int32_t ARow);
    virtual QString GetEditText(int32_t, int32_t) { return QString(); }
    virtual void SetEditText(int32_t, int32_t, const QString&) {}
    virtual int32_t GetEditLimit() { return 0; }
    virtual QString GetEditMask(int32_t, int32_t) { return QString(); }
    virtual void ColumnMoved(int32_t, int32_t) {}
    virtual void RowMoved(int32_t, int32_t) {}
    virtual void SizeChanged(int32_t, int32_t) {}
    virtual void TimedScroll(int32_t Direction);
    virtual void ColWidthsChanged();
    // Writes a row height without the follow-up of setRowHeights (scroll bars, editor, repaint): true when
    // it changed. A caller that writes many heights calls RowHeightsChanged once afterwards.
    bool escribirAltoFila(int32_t index, int32_t value);
    // The heights of the last n rows (just added by a larger RowCount) move to row `fila`, the rows from
    // there on keep their heights n rows further down: n rows inserted at `fila`.
    void insertarAltosFilas(int32_t fila, int32_t n) { FRowHeights.insertar(fila, n); }
    virtual void RowHeightsChanged();
    virtual bool BeginColumnDrag(int32_t&, int32_t&, QPoint) { return true; }
    virtual bool BeginRowDrag(int32_t&, int32_t&, QPoint) { return true; }
    virtual bool CheckColumnDrag(int32_t&, int32_t&, QPoint) { return true; }
    virtual bool CheckRowDrag(int32_t&, int32_t&, QPoint) { return true; }
    virtual bool EndColumnDrag(int32_t&, int32_t&, QPoint) { return true; }
    virtual bool EndRowDrag(int32_t&, int32_t&, QPoint) { return true; }

    // --- Helpers for the grids below
    void MoveCurrent(int32_t ACol, int32_t ARow, bool MoveAnchor, bool Show);
    void FocusCell(int32_t ACol, int32_t ARow, bool MoveAnchor);
    void MoveAnchor(const TGridCoord& NewAnchor);
    void UpdateEdit();
    void UpdateText();
    void InvalidateEditor();
    void UpdateScrollRange();
    void UpdateScrollPos();
    void CalcDrawInfo(TGridDrawInfo& DrawInfo) const;
    void CalcFixedInfo(TGridDrawInfo& DrawInfo) const;
    TGridCoord CalcMaxTopLeft(const TGridCoord& Coord, const TGridDrawInfo& DrawInfo) const;
    void MoveTopLeft(int32_t ALeft, int32_t ATop);
    void ClampInView(const TGridCoord& Coord);
    bool hasFocusGrid() const;
    // The drawing surface during a paint pass (null outside one).
    TLienzo* Canvas() const { return FCanvas; }
    // Paints the grid onto a painter (the viewport's paint pass).
    void Paint(QPainter& painter, const QRect& region);
    // Asks for a repaint of the client area; a grid that tracks which rows changed narrows it.
    virtual void requestRepaint() { viewport()->update(); }
    // Drawn over the cells at the end of a paint pass (drag lines and markers).
    virtual void PaintOverlay(TLienzo&) {}

    bool viewportEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }
    void scrollContentsBy(int, int) override {}

    // --- State, in the order of the grid classes
    bool FSelectFixedCol = false;
    int32_t FVerticalScrollSize = 0;
    int32_t FHorizantalScrollSize = 0;
    TGridCoord FAnchor{1, 1};
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
    bool FCanEditModify = true;
    int32_t FColCount = 5;
    TGridCoord FCurrent{1, 1};
    int32_t FDefaultColWidth = 64;
    int32_t FDefaultRowHeight = 24;
    TGridDrawingStyle FDrawingStyle = TGridDrawingStyle::gdsThemed;
    int32_t FFixedCols = 1;
    int32_t FFixedRows = 1;
    TColor FFixedColor = clBtnFace;
    TColor FGradientEndColor;
    TColor FGradientStartColor = clWhite;
    int32_t FGridLineWidth = 1;
    TGridOptions FOptions;
    int32_t FRowCount = 5;
    TScrollStyle FScrollBars = TScrollStyle::ssBoth;
    TGridCoord FTopLeft{1, 1};
    int32_t FSizingIndex = 0;
    int32_t FSizingPos = 0;
    int32_t FSizingOfs = 0;
    int32_t FMoveIndex = 0;
    int32_t FMovePos = 0;
    TInplaceEdit* FInplaceEdit = nullptr;
    int32_t FInplaceCol = -1;
    int32_t FInplaceRow = -1;
    int32_t FColOffset = 0;
    bool FDefaultDrawing = true;
    bool FEditorMode = false;
    TColor FFocusColor = 0;
    TColor FFocusFontColor = 0;
    bool FDrawFocus = false;
    TExtents FColWidths;
    TExtents FRowHeights;
    TExtents FTabStops;
    TGridState FGridState = TGridState::gsNormal;
    TColor FInternalColor = clWindow;
    TGridDrawingStyle FInternalDrawingStyle = TGridDrawingStyle::gdsClassic;
    THotTrackCellInfo FHotTrackCell;
    TColor FColor = clWindow;
    TColor FFontColor = clBlack;
    bool FEditorTienefoco = false;

private:
    void ChangeSize(int32_t NewColCount, int32_t NewRowCount);
    void ResizeExtents(int32_t oldCols, int32_t oldRows);
    void InitializeGrid();
    void ScrollAction(TScrollBarKind kind, int action);
    void ScrollDataInfo(const TGridAxisDrawInfo& AxisInfo, int32_t DataPos, int32_t& Offset);
    void ModifyPixelScrollBar(TScrollCode Code, int32_t Pos);
    bool viewportEventInput(QEvent* e);
    void calcAxisExterno(TGridDrawInfo& di, int32_t w, int32_t h) const;
    static int32_t posicionMostrada(int32_t logica, int32_t tam);
    void drawSizingLine(QPainter& painter);
    void SetScrollBarsInternal();
    void pintarViewport(QPaintEvent* e);

    TLienzo* FCanvas = nullptr;
    QTimer FTimer;
    bool FAjustandoBarras = false;
    bool FLineaDimension = false;
    friend class TInplaceEdit;
};

// The draw grid: the grid base with cell events.
class TDiagnosisCustomDrawGrid : public TDiagnosisCustomGrid {
    Q_OBJECT
public:
    using TDiagnosisCustomGrid::TDiagnosisCustomGrid;

    std::function<void(TDiagnosisCustomGrid*, int32_t From, int32_t To)> OnColumnMoved;
    std::function<void(TDiagnosisCustomGrid*, int32_t ACol, int32_t ARow, QRect Rect, TGridDrawState)> OnDrawCell;
    std::function<void(TDiagnosisCustomGrid*, int32_t ACol, int32_t ARow, QString& Value)> OnGetEditMask;
    std::function<void(TDiagnosisCustomGrid*, int32_t ACol, int32_t ARow, QString& Value)> OnGetEditText;
    std::function<void(TDiagnosisCustomGrid*, int32_t From, int32_t To)> OnRowMoved;
    std::function<void(TDiagnosisCustomGrid*, int32_t ACol, int32_t ARow, bool& CanSelect)> OnSelectCell;
    std::function<void(TDiagnosisCustomGrid*, int32_t ACol, int32_t ARow, const QString& Value)> OnSetEditText;
    std::function<void(TDiagnosisCustomGrid*)> OnTopLeftChanged;

protected:
    void ColumnMoved(int32_t FromIndex, int32_t ToIndex) override;
    QString GetEditMask(int32_t ACol, int32_t ARow) override;
    QString GetEditText(int32_t ACol, int32_t ARow) override;
    void RowMoved(int32_t FromIndex, int32_t ToIndex) override;
    void SetEditText(int32_t ACol, int32_t ARow, const QString& Value) override;
    void TopLeftChanged() override;
    void DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState) override;
    bool SelectCell(int32_t ACol, int32_t ARow) override;
};

class TDiagnosisDrawGrid : public TDiagnosisCustomDrawGrid {
    Q_OBJECT
public:
    using TDiagnosisCustomDrawGrid::TDiagnosisCustomDrawGrid;
};

// ---- The sparse cell store

// Section quantum of a sparse array: 16 or 256 slots per section.
enum class TSPAQuantum { SPASmall, SPALarge };

// A sparse array of values; a value-initialised V is "nil". Memory is spent only on sections that were
// written; the last read is cached.
template <class V> class TSparsePointerArray {
public:
    explicit TSparsePointerArray(TSPAQuantum q)
        : indexMask(q == TSPAQuantum::SPASmall ? 15 : 255), secShift(q == TSPAQuantum::SPASmall ? 4 : 8),
          FSectionSize(q == TSPAQuantum::SPASmall ? 16 : 256)
    {
    }
    V GetAt(int32_t Index) const
    {
        if (Index == cachedIndex)
            return cachedValue;
        const int32_t sec = Index >> secShift;
        V valor{};
        if (Index >= 0 && sec < int32_t(secDir.size()) && secDir[size_t(sec)])
            valor = (*secDir[size_t(sec)])[size_t(Index & indexMask)];
        cachedIndex = Index;
        cachedValue = valor;
        return valor;
    }
    void PutAt(int32_t Index, const V& Item)
    {
        if (Item == V{} && GetAt(Index) == V{})
            return;
        *MakeAt(Index) = Item;
        if (Item == V{}) {
            int32_t alto = -1;
            ForAllConst([&](int32_t i, const V&) {
                if (i <= FHighBound)
                    alto = std::max(alto, i);
                return 0;
            });
            FHighBound = alto;
        }
    }
    template <class F> int32_t ForAll(F f) const { return ForAllConst(f); }
    int32_t HighBound() const { return FHighBound; }
    int32_t SectionSize() const { return FSectionSize; }
    int32_t Sections() const
    {
        int32_t n = 0;
        for (const auto& s : secDir)
            n += s ? 1 : 0;
        return n;
    }

private:
    V* MakeAt(int32_t Index)
    {
        const int32_t sec = Index >> secShift;
        if (sec >= int32_t(secDir.size()))
            secDir.resize(size_t(sec) + 1);
        if (!secDir[size_t(sec)])
            secDir[size_t(sec)] = std::make_unique<std::vector<V>>(size_t(FSectionSize));
        if (Index > FHighBound)
            FHighBound = Index;
        cachedIndex = -1;
        cachedValue = V{};
        return &(*secDir[size_t(sec)])[size_t(Index & indexMask)];
    }
    template <class F> int32_t ForAllConst(F f) const
    {
        for (size_t s = 0; s < secDir.size(); ++s) {
            if (!secDir[s])
                continue;
            for (size_t i = 0; i < size_t(FSectionSize); ++i) {
                const V& v = (*secDir[s])[i];
                if (!(v == V{})) {
                    const int32_t r = f(int32_t((s << secShift) + i), v);
                    if (r != 0)
                        return r;
                }
            }
        }
        return 0;
    }

    std::vector<std::unique_ptr<std::vector<V>>> secDir;
    uint16_t indexMask;
    uint16_t secShift;
    int32_t FHighBound = -1;
    uint16_t FSectionSize;
    mutable int32_t cachedIndex = -1;
    mutable V cachedValue{};
};

// A sparse list: positions with a count (highest used position + 1).
template <class V> class TSparseList {
public:
    explicit TSparseList(TSPAQuantum q) : FQuantum(q), FList(std::make_unique<TSparsePointerArray<V>>(q)) {}
    int32_t Count() const { return FCount; }
    V Get(int32_t Index) const
    {
        if (Index < 0)
            throw EKorvex(QStringLiteral("List index out of bounds (%1)").arg(Index));
        return FList->GetAt(Index);
    }
    void Put(int32_t Index, const V& Item)
    {
        if (Index < 0)
            throw EKorvex(QStringLiteral("List index out of bounds (%1)").arg(Index));
        FList->PutAt(Index, Item);
        FCount = FList->HighBound() + 1;
    }
    void Insert(int32_t Index, const V& Item)
    {
        if (Index < 0)
            throw EKorvex(QStringLiteral("List index out of bounds (%1)").arg(Index));
        for (int32_t i = FCount; i > Index; --i)
            FList->PutAt(i, FList->GetAt(i - 1));
        FList->PutAt(Index, Item);
        if (Index > FCount)
            FCount = Index;
        ++FCount;
    }
    void Delete(int32_t Index)
    {
        if (Index < 0 || Index >= FCount)
            return;
        for (int32_t i = Index; i < FCount - 1; ++i)
            FList->PutAt(i, FList->GetAt(i + 1));
        FList->PutAt(FCount - 1, V{});
        --FCount;
    }
    void Exchange(int32_t a, int32_t b)
    {
        const V t = Get(a);
        Put(a, Get(b));
        Put(b, t);
    }
    void Move(int32_t CurIndex, int32_t NewIndex)
    {
        if (CurIndex == NewIndex)
            return;
        const V item = Get(CurIndex);
        Delete(CurIndex);
        Insert(NewIndex, item);
    }
    void Clear()
    {
        FList = std::make_unique<TSparsePointerArray<V>>(FQuantum);
        FCount = 0;
    }
    template <class F> int32_t ForAll(F f) const { return FList->ForAll(f); }
    TSPAQuantum Quantum() const { return FQuantum; }
    const TSparsePointerArray<V>& Array() const { return *FList; }

private:
    TSPAQuantum FQuantum;
    std::unique_ptr<TSparsePointerArray<V>> FList;
    int32_t FCount = 0;
};

// One row's cells: text and object per position.
class TStringSparseList {
public:
    struct TStrItem {
        TObject* FObject = nullptr; // not owned
        QString FString;
    };
    using TStrItemPtr = std::shared_ptr<TStrItem>;

    explicit TStringSparseList(TSPAQuantum q) : FList(q) {}
    int32_t Count() const { return FList.Count(); }
    QString Get(int32_t Index) const;
    TObject* GetObject(int32_t Index) const;
    void Put(int32_t Index, const QString& S);
    void PutObject(int32_t Index, TObject* AObject);
    void Insert(int32_t Index, const QString& S);
    void Delete(int32_t Index);
    void Exchange(int32_t Index1, int32_t Index2);
    void Move(int32_t CurIndex, int32_t NewIndex);
    void Clear();
    const TSparseList<TStrItemPtr>& List() const { return FList; }
    std::function<void()> FOnChange;

private:
    void Changed()
    {
        if (FOnChange)
            FOnChange();
    }
    TSparseList<TStrItemPtr> FList;
};
using TStringSparseListPtr = std::shared_ptr<TStringSparseList>;

class TDiagnosisStringGrid;

// One row or one column of a string grid as a list of strings.
class TDiagnosisStringGridStrings {
public:
    // index: row r as r + 1, column c as -(c + 1), 0 for no line.
    TDiagnosisStringGridStrings(TDiagnosisStringGrid* grid, int32_t index) : FGrid(grid), FIndex(index) {}
    int32_t Count() const;
    QString Get(int32_t Index) const;
    void Put(int32_t Index, const QString& S);
    TObject* GetObject(int32_t Index) const;
    void PutObject(int32_t Index, TObject* AObject);
    int32_t Add(const QString& S);
    void Clear();
    void Insert(int32_t Index, const QString& S);
    void Delete(int32_t Index);
    void Assign(const TDiagnosisStringGridStrings& Source);
    void Assign(const QStringList& Source);
    void BeginUpdate();
    void EndUpdate();
    QStringList toStringList() const;

private:
    TDiagnosisStringGrid* FGrid;
    int32_t FIndex;
};
using TDiagnosisStringGridStringsPtr = std::shared_ptr<TDiagnosisStringGridStrings>;

// The string grid: one text and one object per cell, kept in the sparse store.
class TDiagnosisStringGrid : public TDiagnosisDrawGrid {
    Q_OBJECT
public:
    explicit TDiagnosisStringGrid(QWidget* owner = nullptr);
    ~TDiagnosisStringGrid() override;

    QString Cells(int32_t ACol, int32_t ARow) const;
    void setCells(int32_t ACol, int32_t ARow, const QString& Value);
    QString textoCelda(int columna, int fila) const override { return Cells(columna, FixedRows() + fila); }
    TObject* Objects(int32_t ACol, int32_t ARow) const;
    void setObjects(int32_t ACol, int32_t ARow, TObject* Value);
    TDiagnosisStringGridStrings& Rows(int32_t Index);
    TDiagnosisStringGridStrings& Cols(int32_t Index);
    void setRows(int32_t Index, const QStringList& Value) { Rows(Index).Assign(Value); }
    void setCols(int32_t Index, const QStringList& Value) { Cols(Index).Assign(Value); }

    // The store, for inspection.
    const TSparseList<TStringSparseListPtr>& Data() const { return FData; }
    const TSparseList<TDiagnosisStringGridStringsPtr>& RowViews() const { return FRows; }
    const TSparseList<TDiagnosisStringGridStringsPtr>& ColViews() const { return FCols; }

protected:
    void DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState) override;
    QString GetEditText(int32_t ACol, int32_t ARow) override;
    void SetEditText(int32_t ACol, int32_t ARow, const QString& Value) override;
    void RowMoved(int32_t FromIndex, int32_t ToIndex) override;
    void ColumnMoved(int32_t FromIndex, int32_t ToIndex) override;

private:
    TStringSparseList& EnsureDataRow(int32_t ARow);
    void UpdateCell(int32_t ACol, int32_t ARow);
    void BeginViewUpdate() { FUpdating = true; }
    void EndViewUpdate();

    bool FUpdating = false;
    bool FNeedsUpdating = false;
    int32_t FEditUpdate = 0;
    TSparseList<TStringSparseListPtr> FData;
    TSparseList<TDiagnosisStringGridStringsPtr> FRows;
    TSparseList<TDiagnosisStringGridStringsPtr> FCols;
    friend class TDiagnosisStringGridStrings;
};

// Colour helpers of the drawing styles: a luminance shift in HLS space (positive lighter).
TColor colorSombra(TColor color, int32_t luminancia);
TColor colorResaltado(TColor color, int32_t luminancia);

} // namespace korvex

Q_DECLARE_OPERATORS_FOR_FLAGS(korvex::TGridOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(korvex::TGridDrawState)
