/*
 * Draws and manages a list with word-wrapped cells whose rows can form a tree, on top of the
 * general string grid. Each row object carries its texts and its children, and `listaObjetos` is
 * the flat list of the rows now visible: opening a node inserts its children below it, closing
 * takes them out. Callers add columns, then objects, then call `updateObjetos`, which sets the row
 * count and measures widths and heights. `FItemIndex` holds the selected row as a grid row number,
 * fixed rows included, and `FixedRows() - 1` means no selection. Mouse and keys change that
 * selection or toggle a node, and painting reads the same lists.
 */
#include "screens/diagnosis/grids/errores/Unit_ListGridErrores.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace korvex::errores {

namespace {

constexpr int32_t kPausaHintErrores = 120000;

// Only these column types can make a row taller. A `tcAjustadaTexto` column is widened to the
// texts of the added objects instead, so it has no say in the wrapping.
bool cuentaParaAltosErrores(TTipoColumna t)
{
    return t == tcAjustada || t == tcTamanoFijo || t == tcSemaforo;
}

} // namespace

// ---- Rows

TObjetoGridSimple::TObjetoGridSimple(int32_t id, const QString& nombre) : TOpcion(id, nombre)
{
    // The name becomes the text of column 0; texts appended later fill the columns after it in
    // order.
    textos << nombre;
}

// A row may hold fewer texts than the grid has columns; the absent ones read as an empty string.
QString TObjetoGridSimple::getValor(int32_t index) const
{
    return index >= 0 && index < textos.size() ? textos.at(index) : QString();
}

// The parent shares ownership of the child, while the child points back with a plain pointer. The
// tree lines follow that pointer upwards, so a parent must stay alive as long as its children are
// shown.
void TObjetoGridSimple::addChild(const TObjetoGridSimplePtr& child)
{
    if (!child)
        return;
    objetosHijos.push_back(child);
    child->nodoHijo = true;
    child->nodoPadre = this;
}

// ---- Construction

TListGridErrores::TListGridErrores(QWidget* owner) : TDiagnosisStringGrid(owner)
{
    // Qt does not clear the background before a paint, so each cell has to fill its whole
    // rectangle itself, as `dibujarCelda` does.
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
    // One less than the first data row, which stands for no selection.
    FItemIndex = FixedRows() - 1;
}

TListGridErrores::~TListGridErrores() = default;

// ---- Columns

void TListGridErrores::anadirColumna(const TColumnaPtr& columna)
{
    if (!columna)
        return;
    // The column goes into the list before the column count grows, because the sizing and the
    // painting look up each grid column in this list.
    listaColumnas.push_back(columna);
    setColCount(int32_t(listaColumnas.size()));
    // A width of zero or less is not handed to the grid here; `tcAjustada` columns get their share
    // in `RedimensionarColumnas`, and -1 marks a text-fitted column that has not been measured
    // yet.
    if (columna->width > 0)
        setColWidths(ColCount() - 1, columna->width);
    RedimensionarColumnas();
}

void TListGridErrores::borrarColumnas()
{
    while (!listaColumnas.empty())
        listaColumnas.pop_back();
}

// Null for an index outside the list, such as the column of a mouse position beyond the cells;
// callers test for it.
TColumnaPtr TListGridErrores::getColumna(int32_t index) const
{
    return index >= 0 && index < int32_t(listaColumnas.size()) ? listaColumnas[size_t(index)] : nullptr;
}

// ---- Rows

void TListGridErrores::abrirRecursivo(const TObjetoGridSimplePtr& fila, int32_t niveles)
{
    // Rows are appended at the end of `listaObjetos`, depth first, so this works only while `fila`
    // is the last visible row, as it is right after `anadirObjeto` has added it.
    if (fila->objetosHijos.empty())
        return;
    // With `niveles` -1 the whole subtree opens. With 1, the root at level 0 opens and its
    // children at level 1 stay closed; with 0 nothing opens.
    if (niveles != -1 && fila->nivel >= niveles)
        return;
    fila->nodoAbierto = true;
    for (const auto& h : fila->objetosHijos) {
        h->nivel = fila->nivel + 1;
        listaObjetos.push_back(h);
        abrirRecursivo(h, niveles);
    }
}

// Adds a root row, and its descendants when asked. The grid's row count and heights are left
// alone, so that many objects can be added before a single `updateObjetos`.
void TListGridErrores::anadirObjeto(const TObjetoGridSimplePtr& objeto, bool abrirObjeto, int32_t niveles)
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
        // The first object after a reset starts the column at its header's width. With a margin of
        // 4, a header of 60 pixels gives 68, and a text of 90 then widens it to 98. Only the
        // root's own text is measured, not those of its children.
        if (c.width == -1)
            c.width = metricas().horizontalAdvance(c.cabecera) + 2 * c.margen;
        const int32_t w = metricas().horizontalAdvance(objeto->getValor(int32_t(i))) + 2 * c.margen;
        if (w > c.width)
            c.width = w;
    }
    if (abrirObjeto)
        abrirRecursivo(objeto, niveles);
}

// One data row remains even with no objects; it has no object behind it, so `getObjeto` answers
// null for it and it is painted blank.
void TListGridErrores::actualizarRowCount()
{
    setRowCount(FixedRows() + std::max<int32_t>(1, int32_t(listaObjetos.size())));
}

// Closes a batch of `anadirObjeto` calls: the selection is dropped and the first scrollable column
// comes back into view.
void TListGridErrores::updateObjetos()
{
    // The new row count can show or hide the scroll bar, whose resize would measure every row at once;
    // the measuring below does it once, with the bar's width known.
    const bool previo = FRedimensionando;
    FRedimensionando = true;
    actualizarRowCount();
    // The guard must be back at its earlier value before the measuring, which returns at once
    // while it is set.
    FRedimensionando = previo;
    FItemIndex = FixedRows() - 1;
    RedimensionarColumnas();
    setLeftCol(FixedCols());
    requestRepaint();
}

void TListGridErrores::borrarObjetos()
{
    listaObjetos.clear();
    listaRaices.clear();
    // Widths grown to fit the old texts are forgotten; -1 makes the next `anadirObjeto` start
    // again from the header.
    for (const auto& c : listaColumnas)
        if (c->tipoColumna == tcAjustadaTexto)
            c->width = -1;
    setRowCount(FixedRows() + 1);
    FItemIndex = FixedRows() - 1;
    requestRepaint();
}

// `index` is a grid row, so the fixed rows are taken off first. Header rows and the blank row of
// an empty list give null.
TObjetoGridSimplePtr TListGridErrores::getObjeto(int32_t index) const
{
    const int32_t p = index - FixedRows();
    return p >= 0 && p < int32_t(listaObjetos.size()) ? listaObjetos[size_t(p)] : nullptr;
}

// Here `fila` counts data rows from 0, unlike `getObjeto`, hence the added fixed rows.
QString TListGridErrores::textoCelda(int columna, int fila) const
{
    const TObjetoGridSimplePtr o = getObjeto(fila + FixedRows());
    return o ? o->getValor(columna) : QString();
}

// `value` counts data rows from 0; -1 clears the selection. The grid's own current row is not
// moved and `OnSelectCell` is not called from here.
void TListGridErrores::setItemIndex(int32_t value)
{
    FItemIndex = value + FixedRows();
    requestRepaint();
}

// ---- Tree

int32_t TListGridErrores::abrirPosicion(int32_t p)
{
    if (p < 0 || p >= int32_t(listaObjetos.size()))
        return 0;
    const TObjetoGridSimplePtr fila = listaObjetos[size_t(p)];
    if (fila->nodoAbierto)
        return 0;
    fila->nodoAbierto = true;
    int32_t i = p + 1;
    for (const auto& h : fila->objetosHijos) {
        h->nivel = fila->nivel + 1;
        listaObjetos.insert(listaObjetos.begin() + i, h);
        ++i;
    }
    return int32_t(fila->objetosHijos.size());
}

// Closes the node at `p` and returns how many rows left the list. The row at `p + 1` is the next
// child to go; its own open subtree is closed first, so that the child is again a single row. With
// two children, the first open over three rows, the result is 3 + 1 + 1 = 5.
int32_t TListGridErrores::cerrarPosicion(int32_t p)
{
    if (p < 0 || p >= int32_t(listaObjetos.size()))
        return 0;
    const TObjetoGridSimplePtr fila = listaObjetos[size_t(p)];
    if (!fila->nodoAbierto)
        return 0;
    fila->nodoAbierto = false;
    int32_t quitadas = 0;
    for (const auto& h : fila->objetosHijos) {
        if (p + 1 >= int32_t(listaObjetos.size()))
            break;
        if (!h->objetosHijos.empty())
            quitadas += cerrarPosicion(p + 1);
        listaObjetos.erase(listaObjetos.begin() + p + 1);
        ++quitadas;
    }
    return quitadas;
}

void TListGridErrores::expandirObjeto(int32_t index)
{
    // Sizes are taken again only if rows were added, and after the row count, since the measuring
    // walks every grid row.
    if (abrirPosicion(index - FixedRows()) > 0) {
        actualizarRowCount();
        RedimensionarColumnas();
    }
    requestRepaint();
}

void TListGridErrores::cerrarObjeto(int32_t indice)
{
    if (cerrarPosicion(indice - FixedRows()) > 0) {
        actualizarRowCount();
        RedimensionarColumnas();
    }
    requestRepaint();
}

// Toggles the selected node and adjusts the row count only. The measuring is left to
// `cambiarEstadoObjectoSeleccionado`, which is what the mouse and the keys call.
void TListGridErrores::conmutarSeleccionada()
{
    const TObjetoGridSimplePtr fila = getObjeto(FItemIndex);
    if (!fila)
        return;
    const int32_t p = FItemIndex - FixedRows();
    const int32_t n = fila->nodoAbierto ? cerrarPosicion(p) : abrirPosicion(p);
    if (n > 0)
        actualizarRowCount();
}

void TListGridErrores::cambiarEstadoObjectoSeleccionado()
{
    conmutarSeleccionada();
    RedimensionarColumnas();
    requestRepaint();
}

// ---- Sizing

std::vector<int32_t> TListGridErrores::anchosPara(int32_t anchoControl) const
{
    // Columns other than `tcAjustada` keep their width and the shared ones split the rest, the
    // first of them taking the remainder. For 400 pixels with 97 fixed and two shared columns, 303
    // remain: 151 each and 1 over, so 152 and 151.
    int32_t fijo = 0, n = 0;
    for (const auto& c : listaColumnas) {
        if (c->tipoColumna == tcAjustada)
            ++n;
        else
            fijo += c->width;
    }
    const int32_t libre = anchoControl - fijo;
    const int32_t parte = n > 0 ? libre / n : 0;
    const int32_t resto = n > 0 ? libre % n : 0;
    std::vector<int32_t> anchos;
    anchos.reserve(listaColumnas.size());
    bool primera = true;
    for (const auto& c : listaColumnas) {
        if (c->tipoColumna == tcAjustada) {
            anchos.push_back(primera && resto >= 1 ? parte + resto : parte);
            primera = false;
        } else {
            anchos.push_back(c->width);
        }
    }
    return anchos;
}

// Every cached width and line count belongs to one font. A font change is noticed here and empties
// them all together, so this must run before a cache is read.
const QFontMetrics& TListGridErrores::metricas() const
{
    if (!FMetricas || FFuenteMetricas != font()) {
        FFuenteMetricas = font();
        FMetricas.emplace(FFuenteMetricas);
        FLineasCortas.clear();
        FAnchosLatin.fill(-1);
        FAnchosPalabras[0].clear();
        FAnchosPalabras[1].clear();
    }
    return *FMetricas;
}

// Quick estimate from single-character advances: 1 fits, -1 does not fit, 0 undecided. The slack
// allows for the difference between that sum and the shaped text. For a width of 200 it is 14, so
// up to 186 fits, above 214 does not, and between them the caller must measure.
int32_t TListGridErrores::cabeHolgado(const QString& t, int32_t ancho) const
{
    const QFontMetrics& m = metricas();
    const int32_t holgura = 4 + ancho / 20;
    int32_t suma = 0;
    for (const QChar ch : t) {
        const char16_t u = ch.unicode();
        // Characters beyond the table have no cached advance, so the text is left for an exact
        // measurement.
        if (u >= FAnchosLatin.size())
            return 0;
        int16_t& a = FAnchosLatin[u];
        if (a < 0)
            a = int16_t(m.horizontalAdvance(ch));
        suma += a;
        if (suma > ancho + holgura)
            return -1;
    }
    return suma <= ancho - holgura ? 1 : 0;
}

int32_t TListGridErrores::anchoPalabra(QStringView palabra, bool trasBlanco) const
{
    // An empty word after a blank is not skipped: it stands for a further blank in a run, and that
    // blank's width counts.
    if (palabra.isEmpty() && !trasBlanco)
        return 0;
    auto& tabla = FAnchosPalabras[trasBlanco ? 1 : 0];
    if (const auto it = tabla.find(palabra); it != tabla.end())
        return it->second;
    if (tabla.size() >= kMaxPalabras)
        tabla.clear();
    // Blank and word are measured as one string, because their joint advance can differ from the
    // sum of the two. This is why each word has two tables.
    const QString medida = trasBlanco ? QStringLiteral(" ") + palabra.toString() : palabra.toString();
    const int32_t w = metricas().horizontalAdvance(medida);
    tabla.emplace(palabra.toString(), w);
    return w;
}

int32_t TListGridErrores::lineasSinSaltos(QStringView t, int32_t ancho) const
{
    // The greedy wrap of TTextoMedido: a word goes on the line when it fits after a blank, else it starts a
    // new line; no word is cut. Each word's width (alone or after its blank) is measured once in the grid
    // font and kept, as the wrap measures it.
    int32_t actual = 0;
    bool vacio = true;
    int32_t lineas = 1;
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n) {
        qsizetype j = i;
        while (j < n && t[j] != QLatin1Char(' ')) {
            if (t[j] == QLatin1Char('\r') || t[j] == QLatin1Char('\n'))
                return -1;
            ++j;
        }
        const QStringView palabra = t.mid(i, j - i);
        const bool conBlanco = actual != 0;
        const int32_t w = anchoPalabra(palabra, conBlanco);
        if (actual + w > ancho) {
            if (!vacio)
                ++lineas;
            actual = anchoPalabra(palabra, false);
        } else {
            actual += w;
        }
        if (conBlanco || !palabra.isEmpty())
            vacio = false;
        i = j + 1;
    }
    return lineas;
}

// Counts the lines a cell text needs, at least 1, trying the cheapest way first: character sum,
// exact width, cached words. The full wrap at the end serves texts with line breaks inside, since
// the word count answers for all the others.
int32_t TListGridErrores::lineas(const QString& texto, int32_t ancho) const
{
    if (texto.isEmpty())
        return 1;
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 1;
    const bool salto = t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'));
    // A one-line text that plainly fits needs no wrap: the sum of its characters' advances, well inside
    // the width, decides without shaping the text.
    if (!salto) {
        const int32_t cabe = cabeHolgado(t, ancho);
        if (cabe == 1 || (cabe == 0 && metricas().horizontalAdvance(t) <= ancho))
            return 1;
    }
    if (!salto) {
        const int32_t n = lineasSinSaltos(t, ancho);
        if (n > 0)
            return n;
    }
    // Short texts (codes, presence, occurrence) repeat from row to row: their counts are kept.
    constexpr qsizetype kCorto = 40;
    if (t.size() <= kCorto) {
        // The width is part of the key, because the same text wraps differently in another column
        // or after a resize.
        const auto clave = qMakePair(t, ancho);
        const auto it = FLineasCortas.constFind(clave);
        if (it != FLineasCortas.constEnd())
            return *it;
        if (FLineasCortas.size() > 4096)
            FLineasCortas.clear();
        const int32_t n = std::max(1, TTextoMedido(font(), t).lineas(ancho));
        FLineasCortas.insert(clave, n);
        return n;
    }
    return std::max(1, TTextoMedido(font(), t).lineas(ancho));
}

// Each line takes the font's height, `kExtraAlto` is added once per cell, and the tallest cell
// decides, with the default row height as the minimum. Fetching the metrics first also empties
// caches of an earlier font before `lineas` reads them.
int32_t TListGridErrores::altoFilaPara(int32_t fila, const std::vector<int32_t>& anchos) const
{
    const int32_t alto = metricas().height();
    int32_t h = DefaultRowHeight();
    if (fila < FixedRows()) {
        for (size_t c = 0; c < listaColumnas.size(); ++c) {
            const TColumna& col = *listaColumnas[c];
            h = std::max(h, lineas(col.cabecera, anchos[c] - 2 * col.margen) * alto + kExtraAlto);
        }
        return h;
    }
    const TObjetoGridSimplePtr o = getObjeto(fila);
    // A row without an object, as in an empty list, keeps the height it has.
    if (!o)
        return RowHeights(fila);
    for (size_t c = 0; c < listaColumnas.size(); ++c) {
        const TColumna& col = *listaColumnas[c];
        if (!cuentaParaAltosErrores(col.tipoColumna) || int32_t(c) >= o->textos.size())
            continue;
        h = std::max(h, lineas(o->textos.at(int32_t(c)), anchos[c] - 2 * col.margen) * alto + kExtraAlto);
    }
    return h;
}

// Height the rows would need at a given width, without changing the grid or setting aside room for
// a scroll bar; 0 when rows do not adjust their height. The sum runs in 64 bits and is capped, so
// that a very long list cannot overflow the result.
int32_t TListGridErrores::getTotalHeight(int32_t realWidth) const
{
    if (!FAdjustHeightRow)
        return 0;
    const std::vector<int32_t> anchos = anchosPara(realWidth);
    int64_t total = 0;
    for (int32_t r = 0; r < RowCount(); ++r)
        total += altoFilaPara(r, anchos);
    return int32_t(std::min<int64_t>(total, INT32_MAX));
}

// Setting widths or heights can resize the grid and come back here through `Resize`; the flag
// makes such a nested call return at once.
void TListGridErrores::RedimensionarColumnas()
{
    if (FRedimensionando)
        return;
    FRedimensionando = true;
    const int32_t barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    std::vector<int32_t> anchos = anchosPara(width());
    // The heights at the full width tell whether the rows overflow (known as soon as their sum passes the
    // control's height); then the shared columns give up the scroll bar's width and the heights are taken
    // at the narrower widths.
    std::vector<int32_t> altos(static_cast<size_t>(RowCount()));
    int64_t total = 0;
    int32_t medidas = 0;
    // If the loop stops early, the rows overflow and all heights are measured again below; if it
    // does not, each row has been measured. Either way `altos` is complete.
    for (; medidas < RowCount() && total <= height(); ++medidas) {
        altos[size_t(medidas)] = altoFilaPara(medidas, anchos);
        total += altos[size_t(medidas)];
    }
    // Despite its name, the field tells that the rows are taller than the control, which is when
    // room for the vertical bar is needed.
    scrollHorizontalVisible = height() < total;
    if (scrollHorizontalVisible) {
        anchos = anchosPara(width() - barra);
        for (int32_t r = 0; r < RowCount(); ++r)
            altos[size_t(r)] = altoFilaPara(r, anchos);
    }
    if (!listaColumnas.empty())
        for (int32_t i = 0; i < ColCount() && i < int32_t(anchos.size()); ++i)
            if (ColWidths(i) != anchos[size_t(i)])
                setColWidths(i, anchos[size_t(i)]);
    // Only heights that differ are written, and `RowHeightsChanged` runs once after the last of
    // them instead of once per row.
    bool cambio = false;
    for (int32_t r = 0; r < RowCount(); ++r)
        if (RowHeights(r) != altos[size_t(r)])
            cambio |= escribirAltoFila(r, altos[size_t(r)]);
    if (cambio)
        RowHeightsChanged();
    FRedimensionando = false;
}

void TListGridErrores::Resize()
{
    TDiagnosisStringGrid::Resize();
    RedimensionarColumnas();
}

// ---- Selection and keys

bool TListGridErrores::SelectCell(int32_t ACol, int32_t ARow)
{
    // An empty grid offers nothing to select.
    if (listaObjetos.empty())
        return false;
    bool resultado = true;
    // Remembers whether this click moved the selection; `MouseUp` uses it to tell selecting a node
    // from toggling it.
    FChange = ARow != FItemIndex;
    FItemIndex = ARow;
    requestRepaint();
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, resultado);
    return resultado;
}

void TListGridErrores::moverItem(int32_t fila)
{
    FItemIndex = fila;
    // When the grid already stands on that row, setting it again would be no change, so `Click` is
    // called directly.
    if (Row() == fila)
        Click();
    else
        setRow(fila);
    requestRepaint();
}

// Handled keys are set to 0 before the base class sees them, so that the grid does not move a
// second time. Right acts as Down and Left as Up. With nothing selected, Down goes to the first
// row and Up does nothing.
void TListGridErrores::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    const bool pad = Shift & Qt::KeypadModifier;
    const int32_t primera = FixedRows();
    // One less than `primera` when the list is empty, which is what the `ultima >= primera` tests
    // rely on.
    const int32_t ultima = FixedRows() + int32_t(listaObjetos.size()) - 1;
    const bool hayItem = FItemIndex >= FixedRows() && FItemIndex <= ultima;
    if (Key == Qt::Key_Down || Key == Qt::Key_Right || (pad && Key == Qt::Key_2)) {
        if (!hayItem && ultima >= primera)
            moverItem(primera);
        else if (hayItem && FItemIndex < ultima)
            moverItem(FItemIndex + 1);
        Key = 0;
    } else if (Key == Qt::Key_Up || Key == Qt::Key_Left || (pad && Key == Qt::Key_8)) {
        if (hayItem && FItemIndex > primera)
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
        const TObjetoGridSimplePtr fila = hayItem ? getObjeto(FItemIndex) : nullptr;
        if (fila && !fila->objetosHijos.empty())
            cambiarEstadoObjectoSeleccionado();
        Key = 0;
    }
    TDiagnosisStringGrid::KeyDown(Key, Shift);
}

// ---- Mouse

void TListGridErrores::mostrarHint(const QString& texto)
{
    // Mouse moves inside a cell keep asking for the same text; returning here keeps its hint from
    // being cancelled each time.
    if (texto == FHint && FShowHint)
        return;
    THintAplicacion::instancia().CancelHint();
    FHint = texto;
    FShowHint = true;
    THintAplicacion::instancia().HintHidePause = kPausaHintErrores;
}

void TListGridErrores::quitarHint()
{
    FShowHint = false;
    FHint.clear();
}

bool TListGridErrores::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        if (FShowHint && !FHint.isEmpty())
            THintAplicacion::instancia().mostrar(this, FHint, h->globalPos());
        else
            QToolTip::hideText();
        // The tooltip event ends here in both cases, so the base class does not show a tooltip of
        // its own.
        return true;
    }
    return TDiagnosisStringGrid::event(e);
}

void TListGridErrores::MouseMove(Qt::KeyboardModifiers, int32_t X, int32_t Y)
{
    const TGridCoord celda = MouseCoord(X, Y);
    // The point holds the row in x and the column in y; `DblClick` reads its x as a row.
    posicionCursorGrid = QPoint(celda.Y, celda.X);
    const TObjetoGridSimplePtr fila = celda.Y >= FixedRows() ? getObjeto(celda.Y) : nullptr;
    const TColumnaPtr col = getColumna(celda.X);
    if (celda.X < 0 || !fila || !col || celda.X >= fila->textos.size()) {
        quitarHint();
        return;
    }
    const int32_t interior = ColWidths(celda.X) - 2 * col->margen;
    const QString& texto = fila->textos.at(celda.X);
    const QString preparado = FAdjustHeightRow ? TUtilsTexto::ajustarTextoAncho(font(), interior, texto)
                                               : TUtilsTexto::recortarTextoAncho(font(), interior, texto);
    // The hint appears only when the prepared text still has a line wider than the cell's
    // interior.
    if (TUtilsTexto::anchoMaximoLineas(font(), preparado) > interior)
        mostrarHint(preparado);
    else
        quitarHint();
}

void TListGridErrores::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)
{
    const TGridCoord celda = MouseCoord(X, Y);
    posicionCursorGrid = QPoint(celda.Y, celda.X);
    TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
    if (celda.Y >= FixedRows()) {
        const TObjetoGridSimplePtr actual = getObjeto(FItemIndex);
        // In single-click mode, a click on the node already selected toggles it, while the click
        // that selects it only selects. `FChange` is cleared afterwards so that the next click
        // starts afresh.
        if (FOpenRootSimpleClick && FEfectoArbol && !FChange && actual && !actual->objetosHijos.empty())
            cambiarEstadoObjectoSeleccionado();
        FChange = false;
    }
}

// Double clicks on the header are ignored. The toggle happens only when single clicks do not
// already do it, and before the base class handles the event, which then finds the node in its new
// state.
void TListGridErrores::DblClick()
{
    if (posicionCursorGrid.x() < FixedRows())
        return;
    const TObjetoGridSimplePtr actual = getObjeto(FItemIndex);
    if (!actual)
        return;
    if (!FOpenRootSimpleClick && FEfectoArbol && !actual->objetosHijos.empty())
        cambiarEstadoObjectoSeleccionado();
    TDiagnosisStringGrid::DblClick();
}

bool TListGridErrores::DoMouseWheelDown(Qt::KeyboardModifiers, QPoint)
{
    ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::LineDown, 0);
    return true;
}

bool TListGridErrores::DoMouseWheelUp(Qt::KeyboardModifiers, QPoint)
{
    ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::LineUp, 0);
    return true;
}

// With no selection, the first data row is repainted instead.
void TListGridErrores::repintarFilaSeleccionada()
{
    InvalidateRow(FItemIndex >= FixedRows() ? FItemIndex : FixedRows());
}

void TListGridErrores::DoEnter()
{
    TDiagnosisStringGrid::DoEnter();
    if (FRowFocus && FDrawRectFocus && hasFocus())
        repintarFilaSeleccionada();
}

void TListGridErrores::DoExit()
{
    TDiagnosisStringGrid::DoExit();
    // No `hasFocus` test here, unlike `DoEnter`: the row must be repainted because the focus is
    // going, to remove its frame.
    if (FRowFocus && FDrawRectFocus)
        repintarFilaSeleccionada();
}

// ---- Drawing

bool TListGridErrores::esUltimaRaiz(const TObjetoGridSimple* o) const
{
    // Searching from the end, the first row at level 0 is the last root, whatever descendants are
    // open below it.
    for (auto it = listaObjetos.rbegin(); it != listaObjetos.rend(); ++it)
        if ((*it)->nivel == 0)
            return it->get() == o;
    return false;
}

// Dots alternate between two colours around the rectangle. Neighbouring sides share a corner
// pixel, and the extra step between sides gives it the same colour both times: on a 4-pixel top
// side the corner is dot 3, and the next side starts at 5, also odd.
void TListGridErrores::dibujarFoco(TLienzo& cv, int32_t L, int32_t T, int32_t R, int32_t B)
{
    const int32_t Bp = (Options() & goHorzLine) ? B - 1 : B;
    int32_t contador = 0;
    auto punto = [&](int32_t x, int32_t y) {
        cv.pixel(x, y, contador % 2 == 0 ? kColorFoco : clBlack);
        ++contador;
    };
    for (int32_t x = L; x <= R - 1; ++x)
        punto(x, T);
    ++contador;
    for (int32_t y = T; y <= Bp - 1; ++y)
        punto(R - 1, y);
    ++contador;
    for (int32_t x = R - 1; x >= L; --x)
        punto(x, Bp - 1);
    ++contador;
    for (int32_t y = Bp - 1; y >= T; --y)
        punto(L, y);
}

void TListGridErrores::DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState)
{
    // The grid can have more columns than the list, for instance after `borrarColumnas`; those
    // cells are not painted.
    if (listaColumnas.empty() || ACol < 0 || ACol >= int32_t(listaColumnas.size()))
        return;
    TDiagnosisStringGrid::DrawCell(ACol, ARow, ARect, AState);
    TLienzo* lienzo = Canvas();
    if (!lienzo)
        return;
    try {
        dibujarCelda(*lienzo, ACol, ARow, ARect);
    } catch (...) {
        // A failing cell stays partly painted; the next one is painted normally.
    }
}

void TListGridErrores::dibujarCelda(TLienzo& cv, int32_t ACol, int32_t ARow, QRect ARect)
{
    const TColumna& c = *listaColumnas[size_t(ACol)];
    const bool cabecera = ARow < FixedRows();
    const bool seleccionada = !cabecera && ARow == FItemIndex;
    // QRect's right and bottom are the last pixels inside; adding 1 turns them into exclusive
    // edges, so that widths are plain differences. `L0` and `R0` keep the cell's edges while `L`
    // and `R` shrink to the text area.
    int32_t L = ARect.left(), T = ARect.top(), R = ARect.right() + 1, B = ARect.bottom() + 1;
    const int32_t L0 = L, R0 = R, H = B - T;

    cv.setPenDotted(false);
    cv.setFont(font());
    cv.setFontColor(FontColor());
    QString texto;
    int32_t nivel = 0;
    const TObjetoGridSimplePtr oPtr = cabecera ? nullptr : getObjeto(ARow);
    const TObjetoGridSimple* o = oPtr.get();

    if (cabecera) {
        cv.setBrushColor(FHeadColor);
        cv.fillRect(QRect(L, T, R - L, H));
        if (FHideVertLinesFixed) {
            cv.setBrushClear(true);
            cv.setPenColor(FHeadColor);
            cv.rectangle(0, 1, width(), B - 1);
            cv.setPenColor(FBorderColor);
            // The frame is wider than the control, so its left and right sides fall outside and
            // only the top and bottom lines show across the header.
            cv.rectangle(-1, T, width() + 1, B);
        }
        cv.setFontColor(colorLetraCabecera);
        texto = c.cabecera;
    } else {
        if (seleccionada && !FHideFocus) {
            cv.setBrushColor(FFocusColorLista);
            cv.setFontColor(FFocusFontColorLista);
            QFont& f = cv.fontRef();
            f.setBold(FFocusFontStyle & fsBold);
            f.setItalic(FFocusFontStyle & fsItalic);
            f.setUnderline(FFocusFontStyle & fsUnderline);
            f.setStrikeOut(FFocusFontStyle & fsStrikeOut);
        } else {
            // The first data row gets `Color()` whatever the number of fixed rows, since that
            // number is added to itself there and the sum is even; the rows after it alternate.
            cv.setBrushColor((FixedRows() + ARow) % 2 == 0 ? Color() : FColorOther);
        }
        if (o) {
            nivel = o->nivel;
            texto = o->getValor(ACol);
            // Parents take the style of their level, if there is one. A selected parent keeps the
            // selection colours, but its bold setting comes from the level style.
            if (!o->objetosHijos.empty() && nivel >= 0 && nivel < int32_t(listaEstilosPadres.size())) {
                const TParentStyle& s = *listaEstilosPadres[size_t(nivel)];
                cv.fontRef().setBold(s.bold);
                if (!seleccionada) {
                    cv.setBrushColor(s.color);
                    cv.setFontColor(s.FontColor);
                }
            }
        }
        cv.fillRect(QRect(L, T, R - L, H));
    }

    // Vertical grid line.
    const bool lineaV = (Options() & goVertLine) && !(cabecera && FHideVertLinesFixed);
    if (lineaV && width() > R) {
        cv.setPenColor(FGridColor);
        cv.moveTo(R - 1, T);
        cv.lineTo(R - 1, B);
    }

    // Tree decoration in the first column.
    if (ACol == 0 && o && FEfectoArbol && FShowIconRoot) {
        const int32_t m = c.margen;
        const int32_t w = FIconRootOpen.width(), h = FIconRootOpen.height();
        const int32_t yMid = T + H / 2;
        // Centre of the icon column of a level, each level lying `4 * m` further right. With a
        // margin of 4 and an icon 9 wide, level 0 is at 8 + 4 = 12 and level 1 at 28.
        auto xNivel = [&](int32_t i) { return L0 + 2 * m + 4 * m * i + w / 2; };
        auto puntosH = [&](int32_t x0, int32_t x1, int32_t y) {
            for (int32_t x = x0; x <= x1; ++x)
                if (x % 2 == 0)
                    cv.pixel(x, y, kGrisArbol);
        };
        auto puntosV = [&](int32_t x, int32_t y0, int32_t y1) {
            // The dots follow the parity of the absolute coordinate, not the distance from the
            // cell's edge, so the pattern runs on unbroken from row to row.
            for (int32_t y = y0; y <= y1; ++y)
                if (y % 2 == 0)
                    cv.pixel(x, y, kGrisArbol);
        };
        const bool padre = !o->objetosHijos.empty();
        // Walks from the row's node up to its root, one vertical line per level. At its own level
        // a last child's line ends at mid-height and others run to the bottom; at ancestor levels
        // a last sibling draws nothing. Thus the last child of a root that is not the last gets a
        // half line at level 1 and a full one at level 0.
        auto lineas = [&](bool conIcono) {
            const TObjetoGridSimple* nodo = o;
            for (int32_t i = nivel; i >= 0; --i) {
                int32_t yEnd = yMid;
                if (nodo && nodo->nodoPadre) {
                    const auto& hermanos = nodo->nodoPadre->objetosHijos;
                    const bool ultimo = !hermanos.empty() && hermanos.back().get() == nodo;
                    if (!ultimo)
                        yEnd = B;
                    else if (i != nivel)
                        yEnd = T - 1;
                } else if (nodo) {
                    yEnd = esUltimaRaiz(nodo) ? T - 1 : B;
                }
                const int32_t x = xNivel(i);
                if (i == nivel) {
                    if (conIcono) {
                        puntosH(x + w / 2, x + w / 2 + m / 2, yMid);
                        puntosV(x, T, T + (H - h) / 2);
                        puntosV(x, T + (H - h) / 2 + h, yEnd);
                    } else {
                        puntosH(x, x + w / 2 + m / 2, yMid);
                        puntosV(x, T, yEnd);
                    }
                } else {
                    puntosV(x, T, yEnd);
                }
                if (nodo)
                    nodo = nodo->nodoPadre;
            }
        };
        if (padre) {
            if (FLineasArbol)
                lineas(true);
            const QImage& icono = (o->nodoAbierto && FIconRootClose.height() > 0) ? FIconRootClose
                                  : (!o->nodoAbierto && FIconRootOpen.height() > 0) ? FIconRootOpen
                                                                                    : FIconRootOpen;
            const int32_t y = T + (H - icono.height()) / 2;
            const int32_t x = c.alineacion == acCentrar ? L + (c.width - icono.width()) / 2 : L + 2 * m + 4 * m * nivel;
            if (!icono.isNull())
                cv.painter().drawImage(x, y, icono);
            // A centred icon ignores the level, so the indentation added to the text further down
            // is taken off here in advance.
            if (c.alineacion == acCentrar)
                L += m + icono.width() - 4 * m * nivel;
            else
                L += 2 * m + icono.width();
        } else if (o->nodoPadre) {
            if (FLineasArbol)
                lineas(false);
            // A child without children leaves the icon's space free, so its text lines up with
            // that of parents at the same level.
            L += 2 * m + w;
        }
    }

    // Text rectangle, traffic light, text.
    L += c.margen;
    R -= c.margen;
    if (ACol == 0)
        L += 4 * c.margen * nivel;
    // The cell's text is compared exactly with the column's three values; any other text keeps its
    // colour. The selected row keeps the selection's font colour.
    if (!cabecera && !seleccionada && c.tipoColumna == tcSemaforo) {
        if (texto == c.valorTrueSemaforo)
            cv.setFontColor(FColorTrueSemaforo);
        else if (texto == c.valorFalseSemaforo)
            cv.setFontColor(FColorFalseSemaforo);
        else if (texto == c.valorOthersSemaforo)
            cv.setFontColor(FColorOthersSemaforo);
    }
    if (!texto.isEmpty() && R > L) {
        const QString preparado = FAdjustHeightRow ? TUtilsTexto::ajustarTextoAncho(cv.font(), R - L, texto)
                                                   : TUtilsTexto::recortarTextoAncho(cv.font(), R - L, texto);
        const QStringList partes = TUtilsTexto::lineasTexto(preparado);
        const int32_t alto = cv.textHeight(preparado);
        // Centres the block of lines vertically. When it is taller than the cell, `y` starts above
        // it: two lines of 14 in a cell of 20 start 4 pixels higher, and the clip cuts both ends
        // equally.
        int32_t y = T + ((B - T) - alto * std::max<int32_t>(1, int32_t(partes.size()))) / 2;
        const int flags = c.alineacion == acCentrar ? Qt::AlignHCenter
                          : c.alineacion == acDerecha ? Qt::AlignRight
                                                      : Qt::AlignLeft;
        // Line by line inside the cell's clip: a text taller than its cell is cut by the cell's edges.
        cv.painter().save();
        cv.painter().setClipRect(QRect(L0, T, R0 - L0, H), Qt::IntersectClip);
        for (const QString& linea : partes) {
            cv.drawText(QRect(L, y, R - L, alto), flags | Qt::AlignTop, linea);
            y += alto;
        }
        cv.painter().restore();
    }

    // Horizontal grid line.
    if (Options() & goHorzLine) {
        cv.setPenColor(FGridColor);
        cv.moveTo(L0, B - 1);
        cv.lineTo(R0, B - 1);
    }

    // Focus frame around the selected row while the grid has the focus.
    if (FRowFocus && FDrawRectFocus && hasFocus() && seleccionada) {
        // The frame surrounds the whole row, yet every cell of that row draws it again, because
        // the background fill of a cell painted later covers the part already drawn there.
        int32_t anchoFila = 0;
        for (int32_t i = 0; i < ColCount(); ++i)
            anchoFila += ColWidths(i);
        dibujarFoco(cv, 0, T, anchoFila, B);
    }
}

} // namespace korvex::errores
