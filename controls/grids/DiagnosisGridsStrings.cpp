// The string grid and its sparse cell store.
#include "controls/grids/DiagnosisGrids.h"

namespace korvex {

namespace {
const char* const kInsertarBorrar = "Cannot insert or delete rows from grid";
}

// ---- TStringSparseList

QString TStringSparseList::Get(int32_t Index) const
{
    // A slot with no stored item reads as an empty string, so callers cannot tell an unused cell
    // from a blank one.
    const TStrItemPtr p = FList.Get(Index);
    return p ? p->FString : QString();
}

TObject* TStringSparseList::GetObject(int32_t Index) const
{
    const TStrItemPtr p = FList.Get(Index);
    return p ? p->FObject : nullptr;
}

void TStringSparseList::Put(int32_t Index, const QString& S)
{
    // The object already kept in the slot is carried over into the new item. An empty text with no
    // object stores null instead of an item, which keeps blank cells out of the sparse list.
    TObject* objeto = GetObject(Index);
    if (S.isEmpty() && !objeto)
        FList.Put(Index, nullptr);
    else
        FList.Put(Index, std::make_shared<TStrItem>(TStrItem{objeto, S}));
    Changed();
}

void TStringSparseList::PutObject(int32_t Index, TObject* AObject)
{
    // An existing item is changed in place and keeps its text. Without an item, a null object
    // creates nothing, while a real one gets an item with an empty text.
    const TStrItemPtr p = FList.Get(Index);
    if (p)
        p->FObject = AObject;
    else if (AObject)
        FList.Put(Index, std::make_shared<TStrItem>(TStrItem{AObject, QString()}));
    Changed();
}

void TStringSparseList::Insert(int32_t Index, const QString& S)
{
    FList.Insert(Index, std::make_shared<TStrItem>(TStrItem{nullptr, S}));
    Changed();
}

void TStringSparseList::Delete(int32_t Index)
{
    FList.Delete(Index);
    Changed();
}

void TStringSparseList::Exchange(int32_t Index1, int32_t Index2)
{
    FList.Exchange(Index1, Index2);
}

void TStringSparseList::Move(int32_t CurIndex, int32_t NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    // Text and object are read before the deletion, which drops the item from its slot. NewIndex
    // therefore counts positions in the list as it is after the removal.
    const QString s = Get(CurIndex);
    TObject* o = GetObject(CurIndex);
    FList.Delete(CurIndex);
    if (s.isEmpty() && !o)
        FList.Insert(NewIndex, nullptr);
    else
        FList.Insert(NewIndex, std::make_shared<TStrItem>(TStrItem{o, s}));
    Changed();
}

void TStringSparseList::Clear()
{
    FList.Clear();
    Changed();
}

// ---- TDiagnosisStringGridStrings

int32_t TDiagnosisStringGridStrings::Count() const
{
    // The sign of FIndex selects the view: n > 0 is grid row n - 1, n < 0 is grid column -n - 1,
    // and 0 is bound to nothing. Rows(2) makes 3 and Cols(2) makes -3, which maps back as -(-3) -
    // 1 = 2.
    if (FIndex == 0)
        return 0;
    return FIndex > 0 ? FGrid->ColCount() : FGrid->RowCount();
}

QString TDiagnosisStringGridStrings::Get(int32_t Index) const
{
    if (FIndex == 0)
        return QString();
    return FIndex > 0 ? FGrid->Cells(Index, FIndex - 1) : FGrid->Cells(-FIndex - 1, Index);
}

void TDiagnosisStringGridStrings::Put(int32_t Index, const QString& S)
{
    if (FIndex > 0)
        FGrid->setCells(Index, FIndex - 1, S);
    else if (FIndex < 0)
        FGrid->setCells(-FIndex - 1, Index, S);
}

TObject* TDiagnosisStringGridStrings::GetObject(int32_t Index) const
{
    if (FIndex == 0)
        return nullptr;
    return FIndex > 0 ? FGrid->Objects(Index, FIndex - 1) : FGrid->Objects(-FIndex - 1, Index);
}

void TDiagnosisStringGridStrings::PutObject(int32_t Index, TObject* AObject)
{
    if (FIndex > 0)
        FGrid->setObjects(Index, FIndex - 1, AObject);
    else if (FIndex < 0)
        FGrid->setObjects(-FIndex - 1, Index, AObject);
}

// Fills the first empty cell of the row or column and returns its position, or -1 when no cell is
// empty. The grid does not grow.
int32_t TDiagnosisStringGridStrings::Add(const QString& S)
{
    const int32_t n = Count();
    for (int32_t i = 0; i < n; ++i) {
        if (Get(i).isEmpty()) {
            // An empty text is stored as one blank, otherwise the next Add would find the same
            // cell empty and take it again.
            Put(i, S.isEmpty() ? QStringLiteral(" ") : S);
            return i;
        }
    }
    return -1;
}

void TDiagnosisStringGridStrings::Clear()
{
    if (FIndex > 0) {
        const int32_t fila = FIndex - 1;
        const TStringSparseListPtr datos = FGrid->FData.Get(fila);
        if (!datos)
            return;
        // The used positions are collected first, because setObjects and setCells change the same
        // list that ForAll is walking.
        std::vector<int32_t> posiciones;
        datos->List().ForAll([&](int32_t i, const TStringSparseList::TStrItemPtr&) {
            posiciones.push_back(i);
            return 0;
        });
        for (int32_t i : posiciones) {
            // The object goes before the text: Put only releases the slot when the text is empty
            // and no object is left in it.
            FGrid->setObjects(i, fila, nullptr);
            FGrid->setCells(i, fila, QString());
        }
    } else if (FIndex < 0) {
        // A column has no list of its own, since the cells are stored by row, so each grid row is
        // visited.
        for (int32_t i = Count() - 1; i >= 0; --i) {
            PutObject(i, nullptr);
            Put(i, QString());
        }
    }
}

void TDiagnosisStringGridStrings::Insert(int32_t, const QString&)
{
    throw EInvalidGridOperation(kInsertarBorrar);
}

void TDiagnosisStringGridStrings::Delete(int32_t)
{
    throw EInvalidGridOperation(kInsertarBorrar);
}

void TDiagnosisStringGridStrings::Assign(const TDiagnosisStringGridStrings& Source)
{
    BeginUpdate();
    // Only the common length is copied. A longer target keeps its remaining cells.
    const int32_t n = std::min(Count(), Source.Count());
    for (int32_t i = 0; i < n; ++i) {
        Put(i, Source.Get(i));
        PutObject(i, Source.GetObject(i));
    }
    EndUpdate();
}

void TDiagnosisStringGridStrings::Assign(const QStringList& Source)
{
    BeginUpdate();
    const int32_t n = std::min(Count(), int32_t(Source.size()));
    for (int32_t i = 0; i < n; ++i) {
        Put(i, Source.at(i));
        // A plain string list carries no objects, so those of the overwritten cells are dropped.
        PutObject(i, nullptr);
    }
    EndUpdate();
}

void TDiagnosisStringGridStrings::BeginUpdate()
{
    FGrid->BeginViewUpdate();
}

void TDiagnosisStringGridStrings::EndUpdate()
{
    FGrid->EndViewUpdate();
}

QStringList TDiagnosisStringGridStrings::toStringList() const
{
    QStringList r;
    for (int32_t i = 0; i < Count(); ++i)
        r << Get(i);
    return r;
}

// ---- TDiagnosisStringGrid

TDiagnosisStringGrid::TDiagnosisStringGrid(QWidget* owner)
    : TDiagnosisDrawGrid(owner), FData(RowCount() > 256 ? TSPAQuantum::SPALarge : TSPAQuantum::SPASmall),
      FRows(RowCount() > 256 ? TSPAQuantum::SPALarge : TSPAQuantum::SPASmall),
      FCols(ColCount() > 512 ? TSPAQuantum::SPALarge : TSPAQuantum::SPASmall)
{
}

TDiagnosisStringGrid::~TDiagnosisStringGrid() = default;

// Returns the stored list of a row and creates it on first use. The block size is chosen from the
// column count at that moment, large above 512 columns, and is not revised later.
TStringSparseList& TDiagnosisStringGrid::EnsureDataRow(int32_t ARow)
{
    TStringSparseListPtr fila = FData.Get(ARow);
    if (!fila) {
        fila = std::make_shared<TStringSparseList>(ColCount() > 512 ? TSPAQuantum::SPALarge : TSPAQuantum::SPASmall);
        FData.Put(ARow, fila);
    }
    return *fila;
}

QString TDiagnosisStringGrid::Cells(int32_t ACol, int32_t ARow) const
{
    const TStringSparseListPtr fila = FData.Get(ARow);
    return fila ? fila->Get(ACol) : QString();
}

void TDiagnosisStringGrid::setCells(int32_t ACol, int32_t ARow, const QString& Value)
{
    EnsureDataRow(ARow).Put(ACol, Value);
    // The results are ignored. The calls only make sure that the column and row views of this cell
    // exist in FCols and FRows.
    Cols(ACol);
    Rows(ARow);
    UpdateCell(ACol, ARow);
}

TObject* TDiagnosisStringGrid::Objects(int32_t ACol, int32_t ARow) const
{
    const TStringSparseListPtr fila = FData.Get(ARow);
    return fila ? fila->GetObject(ACol) : nullptr;
}

void TDiagnosisStringGrid::setObjects(int32_t ACol, int32_t ARow, TObject* Value)
{
    EnsureDataRow(ARow).PutObject(ACol, Value);
    Cols(ACol);
    Rows(ARow);
    UpdateCell(ACol, ARow);
}

TDiagnosisStringGridStrings& TDiagnosisStringGrid::Rows(int32_t Index)
{
    TDiagnosisStringGridStringsPtr v = FRows.Get(Index);
    if (!v) {
        // The shift by one leaves 0 free as the unbound value, so row 0 becomes 1 and column 0
        // becomes -1.
        v = std::make_shared<TDiagnosisStringGridStrings>(this, Index + 1);
        FRows.Put(Index, v);
    }
    return *v;
}

TDiagnosisStringGridStrings& TDiagnosisStringGrid::Cols(int32_t Index)
{
    TDiagnosisStringGridStringsPtr v = FCols.Get(Index);
    if (!v) {
        v = std::make_shared<TDiagnosisStringGridStrings>(this, -Index - 1);
        FCols.Put(Index, v);
    }
    return *v;
}

void TDiagnosisStringGrid::UpdateCell(int32_t ACol, int32_t ARow)
{
    // During a view update the single cells are not invalidated. FNeedsUpdating remembers that
    // something changed, and EndViewUpdate then repaints the whole grid once.
    if (!FUpdating)
        InvalidateCell(ACol, ARow);
    else
        FNeedsUpdating = true;
    // FEditUpdate is above zero while SetEditText is storing a text that came from the editor, and
    // the editor must not be reset by its own input.
    if (ACol == Col() && ARow == Row() && FEditUpdate == 0)
        InvalidateEditor();
}

void TDiagnosisStringGrid::EndViewUpdate()
{
    FUpdating = false;
    if (FNeedsUpdating) {
        InvalidateGrid();
        FNeedsUpdating = false;
    }
}

void TDiagnosisStringGrid::DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState)
{
    // TAdvListGrid turns default drawing off, so for its cells no text is painted here.
    if (DefaultDrawing() && Canvas())
        Canvas()->textRect(ARect, ARect.left() + 2, ARect.top() + 2, Cells(ACol, ARow));
    TDiagnosisDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

QString TDiagnosisStringGrid::GetEditText(int32_t ACol, int32_t ARow)
{
    QString v = Cells(ACol, ARow);
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, v);
    return v;
}

void TDiagnosisStringGrid::SetEditText(int32_t ACol, int32_t ARow, const QString& Value)
{
    ++FEditUpdate;
    // The counter has to go back down on an exception too, or the editor would no longer be
    // refreshed by UpdateCell.
    try {
        if (Value != Cells(ACol, ARow))
            setCells(ACol, ARow, Value);
    } catch (...) {
        --FEditUpdate;
        throw;
    }
    --FEditUpdate;
    // The handler is told even when the text was equal and nothing was stored.
    if (OnSetEditText)
        OnSetEditText(this, ACol, ARow, Value);
}

void TDiagnosisStringGrid::RowMoved(int32_t FromIndex, int32_t ToIndex)
{
    FData.Move(FromIndex, ToIndex);
    InvalidateGrid();
    if (OnRowMoved)
        OnRowMoved(this, FromIndex, ToIndex);
}

void TDiagnosisStringGrid::ColumnMoved(int32_t FromIndex, int32_t ToIndex)
{
    // Rows without a stored list have nothing to move and are not visited.
    FData.ForAll([&](int32_t, const TStringSparseListPtr& fila) {
        fila->Move(FromIndex, ToIndex);
        return 0;
    });
    InvalidateGrid();
    if (OnColumnMoved)
        OnColumnMoved(this, FromIndex, ToIndex);
}

} // namespace korvex
