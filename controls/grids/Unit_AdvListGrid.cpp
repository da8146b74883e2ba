/*
 * Draws and runs a list grid with typed columns and an optional tree of rows. The visible rows
 * stand in listaObjetos in display order, so a grid row is a position there plus FixedRows().
 * Changes to rows alter that list first, then the row count, and then need Resize, which fits
 * column widths and row heights. Painting runs from DrawCell to dibujarCelda, which also records
 * where combo boxes lie for the mouse handlers. Mouse cells are kept as points with the row in x
 * and the column in y. The in-place editor and the drop-down list write back into the row objects.
 */
#include "controls/grids/Unit_AdvListGrid.h"

#include "foundation/utils/Clock.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace korvex {

namespace {

// The enabled flags of the cells are kept as these texts. dibujarCelda and MouseUp compare with
// them literally, so every writer has to go through textoBooleano.
const QString kVerdadero = QStringLiteral("-1");
const QString kFalso = QStringLiteral("0");

QString textoBooleano(bool b)
{
    return b ? kVerdadero : kFalso;
}

// The platform's text-to-boolean conversion: any non-zero number is true.
bool aBooleano(const QString& t)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    if (ok)
        return v != 0;
    // Text that is not a number counts as true only when it is the word itself in any case,
    // without blanks around it. Anything else is false.
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Decimal number at the start of a text: digits after an optional sign; an empty text reads as 0.
int32_t digitosIniciales(const QString& t, bool& ok)
{
    // Traced: "12abc" gives 12, an empty text gives 0 with ok true, and "abc" or a lone "-" gives
    // 0 with ok false.
    ok = true;
    if (t.isEmpty())
        return 0;
    qsizetype i = 0;
    if (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+'))
        ++i;
    qsizetype j = i;
    while (j < t.size() && t.at(j).isDigit())
        ++j;
    // No digit followed the optional sign, so there is no number to read.
    if (j == i) {
        ok = false;
        return 0;
    }
    return t.left(j).toInt();
}

bool enteroDecimal(const QString& t, int32_t& v)
{
    bool ok = false;
    v = t.toInt(&ok, 10);
    // toInt tolerates blanks around the number, and the comparison with the trimmed text rejects
    // them. So "7" is accepted while " 7" and "7a" are not.
    return ok && !t.isEmpty() && t.trimmed() == t;
}

// A text document that never loads a resource (pictures, style sheets) named by a text.
class TDocumentoCelda : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

} // namespace

// ---- Mini-HTML

QString htmlCelda(const QString& texto)
{
    // Tags kept: B, I, U, BR, FONT with color, A with href, and their closing tags; anything else is text.
    static const QRegularExpression etiqueta(
        QStringLiteral("<(/?)(b|i|u|br|font|a)((?:\\s+[a-z]+\\s*=\\s*\"[^\"<>]*\")*)\\s*/?>"),
        QRegularExpression::CaseInsensitiveOption);
    // Runs only over the attribute part that the tag pattern has already accepted, so values
    // contain no double quote and no angle bracket.
    static const QRegularExpression atributo(QStringLiteral("([a-z]+)\\s*=\\s*\"([^\"<>]*)\""),
                                             QRegularExpression::CaseInsensitiveOption);
    QString salida;
    qsizetype pos = 0;
    auto it = etiqueta.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        // Whatever lies between two recognised tags is escaped. The text 1 < 2 <B>x</B> becomes 1
        // &lt; 2 <b>x</b>, and an entity already in the text shows up literally.
        salida += texto.mid(pos, m.capturedStart() - pos).toHtmlEscaped();
        const bool cierre = !m.captured(1).isEmpty();
        const QString nombre = m.captured(2).toLower();
        // Attributes of a closing tag are dropped, and a closing BR disappears because that tag
        // has no content to close.
        if (cierre) {
            if (nombre != QLatin1String("br"))
                salida += QStringLiteral("</%1>").arg(nombre);
        } else if (nombre == QLatin1String("br")) {
            salida += QStringLiteral("<br>");
        } else {
            QString attrs;
            auto ia = atributo.globalMatch(m.captured(3));
            while (ia.hasNext()) {
                const auto a = ia.next();
                const QString n = a.captured(1).toLower();
                const QString v = a.captured(2);
                // Only the listed attributes pass and the others vanish without a trace: a FONT
                // tag with color and size keeps its color alone.
                if ((nombre == QLatin1String("font") && (n == QLatin1String("color") || n == QLatin1String("bgcolor"))) ||
                    (nombre == QLatin1String("a") && n == QLatin1String("href")))
                    attrs += QStringLiteral(" %1=\"%2\"").arg(n, v.toHtmlEscaped());
            }
            salida += QStringLiteral("<%1%2>").arg(nombre, attrs);
        }
        pos = m.capturedEnd();
    }
    // The rest after the last tag, or the whole text when there was no tag at all.
    salida += texto.mid(pos).toHtmlEscaped();
    return salida;
}

// ---- Progress painter

void TGDIPProgress::dibujar(QPainter& p, const QRect& r, int32_t posicion, const TGDIPFill* relleno) const
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // A cell may bring its own fill. Without one the bar uses the fill of the column's appearance.
    const TGDIPFill& barra = relleno ? *relleno : ProgressFill;
    TUtilsTexto::dibujarDegradadoLineas(p, r, BackGroundFill.Color, BackGroundFill.ColorTo);
    // Integer division cuts the fraction: a width of 150 at 33 percent gives 4950 / 100 = 49
    // pixels. The position is not limited here, and dibujarCelda passes only 0 to 100.
    const int32_t ancho = (r.width() * posicion) / 100;
    if (ancho > 0)
        TUtilsTexto::dibujarDegradadoLineas(p, QRect(r.left(), r.top(), ancho, r.height()), barra.Color, barra.ColorTo);
    p.save();
    p.setPen(TUtils::aQColor(BackGroundFill.BorderColor));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline drawn by QPainter reaches one pixel beyond the rectangle's width and
    // height, hence the reduction.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

// ---- Combo box, row, column

TAdvListGridComboBox::TAdvListGridComboBox()
    : ButtonWidth(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent))
{
}

// Appends one cell. The four lists grow together, so one column index is valid in all of them. The
// constructors and the add methods all come through here.
void TAdvObjetoGrid::agregar(const QString& texto, bool en, TGDIPFillPtr fill, TAdvListGridComboBoxPtr combo)
{
    textos << texto;
    enabled << textoBooleano(en);
    listProgressFill.push_back(std::move(fill));
    listComboBox.push_back(std::move(combo));
}

TAdvObjetoGrid::TAdvObjetoGrid(int32_t id, const QString& nombre, bool en) : TOpcion(id, nombre)
{
    agregar(nombre.trimmed(), en, nullptr, nullptr);
}

TAdvObjetoGrid::TAdvObjetoGrid(int32_t id, TAdvButtonState button, bool en) : TOpcion(id, QString())
{
    // The state is stored as its number in text form, which GetButtonState and the drawing compare
    // with "1" and "2".
    agregar(QString::number(int(button)), en, nullptr, nullptr);
}

TAdvObjetoGrid::TAdvObjetoGrid(int32_t id, bool checked, bool en) : TOpcion(id, QString())
{
    agregar(checked ? QStringLiteral("1") : QStringLiteral("0"), en, nullptr, nullptr);
}

TAdvObjetoGrid::TAdvObjetoGrid(int32_t id, int32_t state, bool en) : TOpcion(id, QString())
{
    agregar(QString::number(state), en, nullptr, nullptr);
}

TAdvObjetoGrid::TAdvObjetoGrid(int32_t id, int32_t progress, const TGDIPFillPtr& fill, bool en)
    : TOpcion(id, QString())
{
    agregar(QString::number(progress), en, fill, nullptr);
}

TAdvObjetoGrid::TAdvObjetoGrid(int32_t id, const TAdvListGridComboBoxPtr& combo, bool en) : TOpcion(id, QString())
{
    // A combo box cell has an empty text. Its choice lives in the combo box object, not in the
    // row's texts.
    agregar(QString(), en, nullptr, combo);
}

void TAdvObjetoGrid::addValor(const QString& valor, bool en)
{
    agregar(valor.trimmed(), en, nullptr, nullptr);
}

void TAdvObjetoGrid::addButton(TAdvButtonState button, bool en)
{
    agregar(QString::number(int(button)), en, nullptr, nullptr);
}

void TAdvObjetoGrid::addChecked(bool checked, bool en)
{
    agregar(checked ? QStringLiteral("1") : QStringLiteral("0"), en, nullptr, nullptr);
}

void TAdvObjetoGrid::addState(int32_t state, bool en)
{
    agregar(QString::number(state), en, nullptr, nullptr);
}

void TAdvObjetoGrid::addProgressBar(int32_t progress, const TGDIPFillPtr& fill, bool en)
{
    agregar(QString::number(progress), en, fill, nullptr);
}

void TAdvObjetoGrid::addComboBox(const TAdvListGridComboBoxPtr& combo, bool en)
{
    agregar(QString(), en, nullptr, combo);
}

QString TAdvObjetoGrid::getValor(int32_t index) const
{
    // Reading or writing a text outside the row's cells is an error here, unlike getChild or
    // GetProgressFill, which answer null.
    if (!tieneTexto(index))
        throw EKorvex(QStringLiteral("List index out of bounds (%1)").arg(index));
    return textos.at(index);
}

void TAdvObjetoGrid::setValor(int32_t index, const QString& valor)
{
    if (!tieneTexto(index))
        throw EKorvex(QStringLiteral("List index out of bounds (%1)").arg(index));
    textos[index] = valor;
}

void TAdvObjetoGrid::setObjeto(TObjectPtr objeto, int32_t index)
{
    if (index < 0)
        throw EKorvex(QStringLiteral("List index out of bounds (%1)").arg(index));
    // The list grows up to the index and the gap is filled with null. It is independent of the
    // columns; MouseUp hands entry 0 to the click handlers.
    if (size_t(index) >= objetos.size())
        objetos.resize(size_t(index) + 1);
    objetos[size_t(index)] = std::move(objeto);
}

TObjectPtr TAdvObjetoGrid::getObjeto(int32_t index) const
{
    if (index < 0 || size_t(index) >= objetos.size())
        throw EKorvex(QStringLiteral("List index out of bounds (%1)").arg(index));
    return objetos[size_t(index)];
}

void TAdvObjetoGrid::addChild(const TAdvObjetoGridPtr& child)
{
    // Only the relation between the objects is set. A grid that already shows this row learns
    // nothing of the new child; anadirHijo does both. The child must not be null.
    objetosHijos.push_back(child);
    child->nodoPadre = this;
}

TAdvObjetoGridPtr TAdvObjetoGrid::getChild(int32_t index) const
{
    if (index < 0 || size_t(index) >= objetosHijos.size())
        return nullptr;
    return objetosHijos[size_t(index)];
}

TGDIPFillPtr TAdvObjetoGrid::GetProgressFill(int32_t index) const
{
    return index >= 0 && size_t(index) < listProgressFill.size() ? listProgressFill[size_t(index)] : nullptr;
}

void TAdvObjetoGrid::SetProgressFill(int32_t index, const TGDIPFillPtr& fill)
{
    if (index >= 0 && size_t(index) < listProgressFill.size())
        listProgressFill[size_t(index)] = fill;
}

TAdvListGridComboBoxPtr TAdvObjetoGrid::GetAdvListGridComboBox(int32_t index) const
{
    return index >= 0 && size_t(index) < listComboBox.size() ? listComboBox[size_t(index)] : nullptr;
}

void TAdvObjetoGrid::SetAdvListGridComboBox(int32_t index, const TAdvListGridComboBoxPtr& combo)
{
    if (index < 0 || size_t(index) >= listComboBox.size())
        return;
    listComboBox[size_t(index)] = combo;
    if (advListGrid && combo)
        advListGrid->InvalidateCell(combo->FCol, combo->FRow);
}

void TAdvObjetoGrid::setNodoAbierto(bool value)
{
    // The flag is not written here. The grid toggles the node, because opening also inserts rows,
    // and the tree options may leave it as it was. Without a grid nothing happens.
    if (value != nodoAbierto && advListGrid)
        advListGrid->cambiarEstadoNodoObjeto(this);
}

TAdvColumna::TAdvColumna(const QString& cabecera, TAlineacionAdvListGrid alineacion, TAdvTipoColumna tipoColumna,
                         int32_t margen, int32_t width, bool showVertLine)
    : cabecera(cabecera), FCabeceraComboBox(std::make_shared<TAdvListGridComboBox>()), tipoColumna(tipoColumna),
      width(width), alineacion(alineacion), showVertLine(showVertLine), margen(margen)
{
    // Only edit columns get edit settings. For the others rectanguloEdicion finds none and answers
    // with its empty rectangle.
    if (tipoColumna == tcalgEdit)
        FEdit = std::make_shared<TAdvListGridEdit>();
}

// ---- Construction

TAdvListGrid::TAdvListGrid(QWidget* owner) : TDiagnosisStringGrid(owner)
{
    // Both stripe colours start equal, so rows look uniform until another colour is set.
    FColorOther = Color();
    setBorderStyle(TBorderStyle::bsNone);
    // The texts come from the row objects and are painted by dibujarCelda, so the base grid must
    // not draw its own cell strings.
    setDefaultDrawing(false);
    setDefaultRowHeight(14);
    setGridLineWidth(0);
    setRowCount(3);
    QFont f = font();
    f.setFamily(QStringLiteral("Arial"));
    TDiagnosisStringGrid::setFont(f);
    setColCount(0);
    setFixedCols(0);
    setScrollBars(TScrollStyle::ssVertical);
}

TAdvListGrid::~TAdvListGrid() = default;

// ---- Rows

void TAdvListGrid::anadirFilaInterna(const TAdvObjetoGridPtr& objeto, int32_t posicion, bool abrirObjeto)
{
    // Inserts a row as a root at a position of listaObjetos, which must lie between 0 and its
    // size. Row count, layout and repaint are left to the caller.
    objeto->nivel = 0;
    objeto->advListGrid = this;
    listaObjetos.insert(listaObjetos.begin() + posicion, objeto);
    const int32_t filaGrid = posicion + FixedRows();
    for (int32_t c = 0; c < int32_t(listaColumnas.size()); ++c) {
        TAdvColumna& col = *listaColumnas[size_t(c)];
        if (!objeto->tieneTexto(c))
            continue;
        // Such a column only widens, to its widest text plus both margins. borrarObjetos brings it
        // back to the width of its caption.
        if (col.tipoColumna == tcalgAjustadaTexto)
            col.width = std::max(col.width, TUtilsTexto::anchoTexto(font(), objeto->textos.at(c)) + 2 * col.margen);
        if (col.tipoColumna == tcalgChecked) {
            const QString t = objeto->textos.at(c);
            // The mark is first cleared and then set through SetChecked, which returns early on an
            // unchanged value. This way the column's count and the radio rule see each new mark.
            // Any text but "1" ends as "0".
            objeto->textos[c] = QStringLiteral("0");
            SetChecked(c, filaGrid, t == QLatin1String("1"));
        }
    }
    if (abrirObjeto) {
        int32_t p = posicion + 1;
        abrirHijos(objeto, p);
    }
}

// Inserts the descendants depth first from the given position on. The position is shared with the
// recursion and ends behind the last inserted row, so a sibling follows the whole branch before
// it: B with child b, then C, from 1 on gives B 1, b 2, C 3.
void TAdvListGrid::abrirHijos(const TAdvObjetoGridPtr& fila, int32_t& posicion)
{
    // A node already open has its children in the list, and a second pass would insert them twice.
    if (fila->objetosHijos.empty() || fila->nodoAbierto)
        return;
    fila->nodoAbierto = true;
    for (const auto& h : fila->objetosHijos) {
        h->nivel = fila->nivel + 1;
        h->advListGrid = this;
        listaObjetos.insert(listaObjetos.begin() + posicion, h);
        ++posicion;
        abrirHijos(h, posicion);
    }
}

// Appends to the list only. The grid's row count and layout stay as they were until updateObjetos
// or updateObjetosDown is called, which suits filling many rows at once.
void TAdvListGrid::anadirObjeto(const TAdvObjetoGridPtr& objeto, bool abrirObjeto)
{
    if (objeto)
        anadirFilaInterna(objeto, int32_t(listaObjetos.size()), abrirObjeto);
}

void TAdvListGrid::anadirObjeto(const TAdvObjetoGridPtr& objeto, int32_t index, bool abrirObjeto)
{
    if (!objeto)
        return;
    index = std::clamp(index, 0, int32_t(listaObjetos.size()));
    const int32_t objetosAntes = int32_t(listaObjetos.size());
    // Judged before the insertion, while the row count still describes the old state. There must
    // be one grid row for each object: an empty list with one header and one blank row has 0 + 1
    // against 2 rows, so it takes the full layout.
    const bool conDisposicion = FDisposicion.valida && FDisposicion.filas == RowCount() &&
                                objetosAntes + FixedRows() == RowCount();
    anadirFilaInterna(objeto, index, abrirObjeto);
    // Counts the opened descendants too, not just the object itself.
    const int32_t nuevas = int32_t(listaObjetos.size()) - objetosAntes;
    const int32_t antes = RowCount();
    setRowCount(int32_t(listaObjetos.size()) + FixedRows());
    const int32_t k = RowCount() - antes;
    // Rows inserted at or above the current item push it down. With one header, item 3 is position
    // 2, so one row inserted at position 2 moves the item to 4 and it stays on the same object.
    if (FItemIndex - FixedRows() >= index)
        setItemIndex(FItemIndex + k);
    // The new rows alone when nothing else of the layout changed; otherwise the whole layout.
    if (!(conDisposicion && k == nuevas && disponerFilasNuevas(index + FixedRows(), nuevas)))
        Resize();
    if (FItemIndex >= 0 && FItemIndex < RowCount())
        setRow(FItemIndex);
}

TAdvObjetoGridPtr TAdvListGrid::getObjeto(int32_t index) const
{
    // The index is a grid row. Header rows give a negative position, and the blank row shown for
    // an empty list lies past the end; both answer null.
    const int32_t p = index - FixedRows();
    if (p < 0 || p >= int32_t(listaObjetos.size()))
        return nullptr;
    return listaObjetos[size_t(p)];
}

QString TAdvListGrid::textoCelda(int columna, int fila) const
{
    // Here the row counts from the first data row, unlike getObjeto, so the header rows are added.
    const TAdvObjetoGridPtr o = getObjeto(FixedRows() + fila);
    return o && o->tieneTexto(columna) ? o->textos.at(columna) : QString();
}

void TAdvListGrid::borrarObjeto(int32_t index)
{
    const TAdvObjetoGridPtr o = getObjeto(index);
    if (!o)
        return;
    // The parent must forget the object as well, or the row would come back the next time the
    // parent is opened.
    if (o->nodoPadre) {
        auto& h = o->nodoPadre->objetosHijos;
        h.erase(std::remove(h.begin(), h.end(), o), h.end());
    }
    const int32_t p = index - FixedRows();
    int32_t fin = p + 1;
    // The visible branch is the run of following rows with a deeper level. With levels 0, 1, 2, 1,
    // 0, deleting position 1 stops at position 3, so two rows go.
    while (fin < int32_t(listaObjetos.size()) && listaObjetos[size_t(fin)]->nivel > o->nivel)
        ++fin;
    const int32_t n = fin - p - 1;
    const int32_t nivel = o->nivel;
    listaObjetos.erase(listaObjetos.begin() + p, listaObjetos.begin() + fin);
    FDisposicion.valida = false;
    setRowCount(std::max(1, int32_t(listaObjetos.size()) + FixedRows()));
    Resize();
    // If a row of the same level has moved up into the current item's place, it becomes the
    // current one and Click announces it.
    const TAdvObjetoGridPtr ahora = getObjeto(FItemIndex);
    if (ahora && ahora->nivel == nivel) {
        Click();
        return;
    }
    const int32_t candidato = FItemIndex - 1 - n;
    FItemIndex = candidato >= FixedRows() ? candidato + FixedRows() : FixedRows();
    // The item ends on a data row.
    FItemIndex = std::min(FItemIndex, FixedRows() + int32_t(listaObjetos.size()) - 1);
    if (FItemIndex >= 0 && FItemIndex < RowCount())
        setRow(FItemIndex);
}

void TAdvListGrid::borrarObjetos()
{
    listaObjetos.clear();
    FDisposicion.valida = false;
    for (const auto& c : listaColumnas) {
        // Columns fitted to their texts never shrink while rows are added, so the caption's width
        // is the starting point for the next filling.
        if (c->tipoColumna == tcalgAjustadaTexto)
            c->width = TUtilsTexto::anchoTexto(c->FFixedFont ? *c->FFixedFont : font(), c->cabecera) + 2 * c->margen;
        c->selCount = 0;
        c->orderCol = -1;
    }
    // One blank data row remains below the header, although no object stands behind it.
    setRowCount(FixedRows() + 1);
    setItemIndex(-1);
    // The selection is a plain pointer into the rows just released, so it must not be kept.
    FTree.FObjectSelect = nullptr;
}

// Adds a child to the object at grid row index. A position of -1 or outside the children appends
// it at the end.
void TAdvListGrid::anadirHijo(const TAdvObjetoGridPtr& child, int32_t index, int32_t position)
{
    const TAdvObjetoGridPtr padre = getObjeto(index);
    if (!padre || !child)
        return;
    if (position != -1 && position >= 0 && position <= int32_t(padre->objetosHijos.size())) {
        padre->objetosHijos.insert(padre->objetosHijos.begin() + position, child);
        child->nodoPadre = padre.get();
    } else {
        padre->addChild(child);
        position = int32_t(padre->objetosHijos.size()) - 1;
    }
    child->advListGrid = this;
    child->nivel = padre->nivel + 1;
    // Only an open parent has its children in the visible list. For a closed one the child appears
    // when the node is opened.
    if (padre->nodoAbierto) {
        const int32_t pos = (index - FixedRows()) + 1 + position;
        listaObjetos.insert(listaObjetos.begin() + std::min<int32_t>(pos, int32_t(listaObjetos.size())), child);
        setRowCount(int32_t(listaObjetos.size()) + FixedRows());
        requestRepaint();
        Resize();
    }
}

void TAdvListGrid::updateObjetos()
{
    const int32_t filas = int32_t(listaObjetos.size());
    // An empty list under a header still gets one blank row. Without a header it gets none.
    setRowCount(filas == 0 && FixedRows() > 0 ? FixedRows() + 1 : filas + FixedRows());
    setItemIndex(-1);
    Resize();
    setTopRow(FixedRows());
    setLeftCol(0);
}

void TAdvListGrid::updateObjetosDown()
{
    // Same purpose as updateObjetos, but the view ends at the last row instead of the first.
    setRowCount(std::max(1, int32_t(listaObjetos.size()) + FixedRows()));
    setItemIndex(-1);
    Resize();
    int32_t suma = 0, arriba = FixedRows();
    bool cabenTodas = true;
    for (int32_t r = RowCount() - 1; r >= FixedRows(); --r) {
        suma += RowHeights(r);
        // Heights are added from the bottom until they no longer fit, and the row before that goes
        // on top. Without a header, ten rows of 14 in a height of 100: rows 9 to 3 make 98, row 2
        // makes 112, so row 3 is the top row.
        if (suma > ClientHeight()) {
            arriba = r + 1;
            cabenTodas = false;
            break;
        }
    }
    if (cabenTodas)
        arriba = listaObjetos.empty() ? 1 : FixedRows();
    setTopRow(std::max(FixedRows(), std::min(arriba, RowCount() - 1)));
    setLeftCol(0);
}

void TAdvListGrid::setItemIndex(int32_t value)
{
    // Row 0 is a header when there is one, so 0 is taken as the first data row; -1 means no item.
    // Only the item changes here: the base grid's current row is not moved and no event is raised.
    FItemIndex = (value == 0 && FixedRows() > 0) ? FixedRows() : value;
    requestRepaint();
}

// ---- Tree

void TAdvListGrid::conmutarNodo(int32_t r)
{
    // Opens or closes the node at grid row r and adjusts the row count, but lays nothing out.
    // cambiarEstadoNodo does that afterwards.
    const TAdvObjetoGridPtr o = getObjeto(r);
    if (!o)
        return;
    if (!o->nodoAbierto) {
        o->nodoAbierto = true;
        const TAdvObjetoGrid* a = nullptr;
        if (FTree.Enabled && FTree.FObjectSelect) {
            // Climbs from the selected object towards its root to find the direct child of this
            // node on that path, so that opening the node can lead back to the selection.
            for (const TAdvObjetoGrid* s = FTree.FObjectSelect; s; s = s->nodoPadre)
                if (s->nivel == o->nivel + 1 && s->nodoPadre == o.get()) {
                    a = s;
                    break;
                }
        }
        const int32_t p = r - FixedRows();
        FDisposicion.valida = false;
        int32_t posA = -1;
        // The children are inserted from last to first at one and the same place, which leaves
        // them in their own order.
        for (int32_t i = int32_t(o->objetosHijos.size()) - 1; i >= 0; --i) {
            const TAdvObjetoGridPtr& h = o->objetosHijos[size_t(i)];
            h->nivel = o->nivel + 1;
            h->advListGrid = this;
            listaObjetos.insert(listaObjetos.begin() + p + 1, h);
            if (h.get() == a)
                posA = i;
        }
        setRowCount(RowCount() + int32_t(o->objetosHijos.size()));
        if (OnExpanded)
            OnExpanded(this, o.get());
        if (posA >= 0) {
            // Child number posA now stands posA + 1 rows below its parent. It is toggled only
            // while closed, since the same call would close an open node. The recursion goes on
            // down to the selected object.
            const TAdvObjetoGridPtr hijo = getObjeto(r + posA + 1);
            if (hijo && !hijo->nodoAbierto && !hijo->objetosHijos.empty())
                conmutarNodo(r + posA + 1);
        }
    } else {
        cerrarNodo(r);
    }
}

void TAdvListGrid::cerrarNodo(int32_t r)
{
    const TAdvObjetoGridPtr o = getObjeto(r);
    if (!o || !o->nodoAbierto)
        return;
    o->nodoAbierto = false;
    FDisposicion.valida = false;
    const int32_t p = r - FixedRows();
    // The next child is found right below the node each time, because each removal pulls the
    // following row up into that place.
    for (size_t i = 0; i < o->objetosHijos.size(); ++i) {
        if (size_t(p) + 1 >= listaObjetos.size())
            break;
        // A child with children is closed first, so its own rows are gone before it is removed. It
        // also means that a node opened again shows its children closed.
        if (!listaObjetos[size_t(p) + 1]->objetosHijos.empty())
            cerrarNodo(r + 1);
        listaObjetos.erase(listaObjetos.begin() + p + 1);
    }
    // Only the direct children are subtracted. Deeper rows were already taken off by the recursive
    // calls.
    setRowCount(std::max(1, RowCount() - int32_t(o->objetosHijos.size())));
    if (OnCollapsed)
        OnCollapsed(this, o.get());
}

bool TAdvListGrid::cambiarEstadoNodo(int32_t& r)
{
    // False tells the caller that the rows were rearranged and that it must select row r itself; r
    // may have been changed. True means the click goes on as usual.
    bool resultado = true;
    const TAdvObjetoGridPtr o = getObjeto(r);
    if (!o)
        return resultado;
    if (FTree.AlwaysOneNodeOpen && FTree.OnlyOneNodeOpen) {
        // With one node kept open, a click on the open node does nothing. Otherwise the first open
        // node is closed before the requested one opens.
        if (!o->nodoAbierto) {
            for (int32_t i = 0; i < int32_t(listaObjetos.size()); ++i) {
                if (listaObjetos[size_t(i)]->nodoAbierto) {
                    const int32_t filaAbierta = i + FixedRows();
                    const int32_t antes = int32_t(listaObjetos.size());
                    conmutarNodo(filaAbierta);
                    // Closing a node above moves the requested row up by the rows removed. With r
                    // = 8, an open node at 2 and three visible descendants, r becomes 5.
                    if (r > filaAbierta) {
                        r -= antes - int32_t(listaObjetos.size());
                        resultado = false;
                    }
                    break;
                }
            }
            conmutarNodo(r);
            // The selection is to rest on a row without children, so it passes to the first child
            // of the opened node.
            if (FTree.GoToFinalNode) {
                ++r;
                resultado = false;
            }
        }
    } else if (FTree.OnlyOneNodeOpen) {
        // nothing happens
    } else {
        conmutarNodo(r);
        resultado = false;
    }
    // conmutarNodo changed only the rows. Their heights and the column widths, which depend on the
    // scroll bar, are fitted here.
    if (FTree.Enabled)
        Resize();
    requestRepaint();
    return resultado;
}

bool TAdvListGrid::cambiarEstadoObjeto(int32_t index)
{
    // The index is a copy, so a row shifted by the change is not reported back.
    return cambiarEstadoNodo(index);
}

bool TAdvListGrid::cambiarEstadoNodoObjeto(TAdvObjetoGrid* objeto)
{
    for (int32_t i = 0; i < int32_t(listaObjetos.size()); ++i)
        if (listaObjetos[size_t(i)].get() == objeto) {
            int32_t r = i + FixedRows();
            return cambiarEstadoNodo(r);
        }
    // An object inside a closed branch is not in the visible list, and then nothing is toggled.
    return true;
}

// ---- Columns

int32_t TAdvListGrid::anchoLinea(int32_t i) const
{
    const TAdvColumna& c = *listaColumnas[size_t(i)];
    const bool vert = Options() & goVertLine, fijaVert = Options() & goFixedVertLine;
    if (!(vert || (fijaVert && c.showVertLine)))
        return 0;
    // The first column may carry its left border in addition to the line on its right, hence 2.
    if (i == 0 && ((fijaVert && (FFixedLateralBorders & lbalgLeft)) || (vert && (FLateralBorders & lbalgLeft))))
        return 2;
    // The line right of the last column is the outer border and counts only when a right border is
    // asked for.
    if (i == int32_t(listaColumnas.size()) - 1)
        return ((FFixedLateralBorders & lbalgRight) || (FLateralBorders & lbalgRight)) ? 1 : 0;
    return 1;
}

void TAdvListGrid::anadirColumna(const TAdvColumnaPtr& columna)
{
    listaColumnas.push_back(columna);
    setColCount(int32_t(listaColumnas.size()));
    // A width of 0 or less leaves the base grid's width. Resize then sets the final widths for the
    // columns of the list.
    if (columna->width > 0)
        setColWidths(int32_t(listaColumnas.size()) - 1, columna->width);
    Resize();
}

void TAdvListGrid::insertarColumna(int32_t index, const TAdvColumnaPtr& columna)
{
    index = std::clamp(index, 0, int32_t(listaColumnas.size()));
    listaColumnas.insert(listaColumnas.begin() + index, columna);
    setColCount(int32_t(listaColumnas.size()));
    // Widths move one place to the right, starting from the end, so that each is copied before it
    // is overwritten. The texts of the rows are not shifted.
    for (int32_t i = ColCount() - 1; i > index; --i)
        setColWidths(i, ColWidths(i - 1));
    if (columna->width > 0)
        setColWidths(index, columna->width);
    Resize();
}

void TAdvListGrid::borrarColumna(int32_t index)
{
    if (index < 0 || index >= int32_t(listaColumnas.size()))
        return;
    listaColumnas.erase(listaColumnas.begin() + index);
    // The widths behind the column move left before the grid loses its last column. As with
    // insertion, the rows keep their texts at the same indexes.
    for (int32_t i = index; i + 1 < ColCount(); ++i)
        setColWidths(i, ColWidths(i + 1));
    setColCount(int32_t(listaColumnas.size()));
}

void TAdvListGrid::borrarColumnas()
{
    // The base grid keeps its column count, so DrawCell has to cope with cells that have no
    // column.
    while (!listaColumnas.empty())
        listaColumnas.pop_back();
}

TAdvColumnaPtr TAdvListGrid::getColumna(int32_t index) const
{
    if (index < 0 || index >= int32_t(listaColumnas.size()))
        return nullptr;
    return listaColumnas[size_t(index)];
}

// ---- Cell values

bool TAdvListGrid::GetChecked(int32_t ACol, int32_t ARow) const
{
    const TAdvColumnaPtr c = getColumna(ACol);
    const TAdvObjetoGridPtr o = getObjeto(ARow);
    // A cell of another column kind, a missing row or a missing text all read as not checked.
    return c && o && c->tipoColumna == tcalgChecked && o->tieneTexto(ACol) && o->textos.at(ACol) == QLatin1String("1");
}

void TAdvListGrid::SetChecked(int32_t ACol, int32_t ARow, bool Value)
{
    const TAdvColumnaPtr c = getColumna(ACol);
    const TAdvObjetoGridPtr o = getObjeto(ARow);
    if (!c || !o || c->tipoColumna != tcalgChecked || !o->tieneTexto(ACol))
        return;
    const QString nuevo = Value ? QStringLiteral("1") : QStringLiteral("0");
    // An unchanged value must not reach the counting below, or selCount would drift from the
    // number of marks.
    if (o->textos.at(ACol) == nuevo)
        return;
    // In a radio column a mark cannot be taken away by itself; it only moves to another row.
    if (c->CheckAsRadioButton && !Value)
        return;
    // The old mark is cleared and the new one set, so the count stays at 1. With no mark yet,
    // selCount is 0 and the code below sets the first one.
    if (c->CheckAsRadioButton && Value && c->selCount == 1) {
        for (const auto& f : listaObjetos)
            if (f->tieneTexto(ACol) && f->textos.at(ACol) == QLatin1String("1"))
                f->textos[ACol] = QStringLiteral("0");
        o->textos[ACol] = nuevo;
        // The row that lost its mark may be anywhere in view, so the whole grid is repainted
        // instead of one cell.
        requestRepaint();
        return;
    }
    c->selCount += Value ? 1 : -1;
    o->textos[ACol] = nuevo;
    InvalidateCell(ACol, ARow);
}

int32_t TAdvListGrid::GetEstado(int32_t ACol, int32_t ARow) const
{
    const TAdvColumnaPtr c = getColumna(ACol);
    const TAdvObjetoGridPtr o = getObjeto(ARow);
    // -1 stands for no state: wrong column kind, missing row or missing text, and below also a
    // text without leading digits. An empty text reads as state 0.
    if (!c || !o || c->tipoColumna != tcalgEstado || !o->tieneTexto(ACol))
        return -1;
    bool ok;
    const int32_t v = digitosIniciales(o->textos.at(ACol), ok);
    return ok ? v : -1;
}

void TAdvListGrid::SetEstado(int32_t ACol, int32_t ARow, int32_t Value)
{
    const TAdvColumnaPtr c = getColumna(ACol);
    const TAdvObjetoGridPtr o = getObjeto(ARow);
    if (!c || !o || c->tipoColumna != tcalgEstado || !o->tieneTexto(ACol))
        return;
    if (o->textos.at(ACol) != QString::number(Value)) {
        o->textos[ACol] = QString::number(Value);
        InvalidateCell(ACol, ARow);
    }
}

TAdvButtonState TAdvListGrid::GetButtonState(int32_t ACol, int32_t ARow) const
{
    const TAdvColumnaPtr c = getColumna(ACol);
    const TAdvObjetoGridPtr o = getObjeto(ARow);
    if (!c || !o || c->tipoColumna != tcalgBoton || !o->tieneTexto(ACol))
        return absNone;
    // Any other text, such as the "E" with a number that is drawn as a state picture, counts as no
    // button.
    const QString& t = o->textos.at(ACol);
    if (t == QLatin1String("1"))
        return absEnabled;
    if (t == QLatin1String("2"))
        return absDisabled;
    return absNone;
}

void TAdvListGrid::SetButtonState(int32_t ACol, int32_t ARow, TAdvButtonState Value)
{
    const TAdvColumnaPtr c = getColumna(ACol);
    const TAdvObjetoGridPtr o = getObjeto(ARow);
    if (!c || !o || c->tipoColumna != tcalgBoton || !o->tieneTexto(ACol))
        return;
    const QString t = QString::number(int(Value));
    if (o->textos.at(ACol) != t) {
        o->textos[ACol] = t;
        InvalidateCell(ACol, ARow);
    }
}

bool TAdvListGrid::GetEnabledCell(int32_t ACol, int32_t ARow) const
{
    const TAdvObjetoGridPtr o = getObjeto(ARow);
    // A cell without a flag is treated as enabled, and so is a missing row or column.
    if (!getColumna(ACol) || !o || ACol >= o->enabled.size())
        return true;
    return aBooleano(o->enabled.at(ACol));
}

void TAdvListGrid::SetEnabledCell(int32_t ACol, int32_t ARow, bool Value)
{
    const TAdvObjetoGridPtr o = getObjeto(ARow);
    if (!getColumna(ACol) || !o || ACol >= o->enabled.size())
        return;
    // Compared as text, so a flag stored in another spelling is brought to the form that
    // textoBooleano gives.
    if (o->enabled.at(ACol) != textoBooleano(Value)) {
        o->enabled[ACol] = textoBooleano(Value);
        InvalidateCell(ACol, ARow);
    }
}

void TAdvListGrid::checkAll(bool checked, int32_t indexCol)
{
    const TAdvColumnaPtr c = getColumna(indexCol);
    if (!c || c->tipoColumna != tcalgChecked)
        return;
    // Works on the visible rows and writes the texts directly, so neither the radio rule nor
    // SetChecked takes part. The count is therefore set as a whole below.
    for (const auto& f : listaObjetos)
        if (f->tieneTexto(indexCol))
            f->textos[indexCol] = checked ? QStringLiteral("1") : QStringLiteral("0");
    c->selCount = checked ? int32_t(listaObjetos.size()) : 0;
    requestRepaint();
}

int32_t TAdvListGrid::checkedCount(int32_t indexCol) const
{
    const TAdvColumnaPtr c = getColumna(indexCol);
    // Returns the running count kept by SetChecked and checkAll instead of looking through the
    // rows.
    return c ? c->selCount : 0;
}

void TAdvListGrid::setHabilitado(bool value)
{
    // The flag is consulted by the key, wheel and mouse handlers, and the drawing shows buttons as
    // disabled. The widget itself stays enabled.
    FHabilitado = value;
    verticalScrollBar()->setEnabled(value);
}

// ---- Sorting

void TAdvListGrid::ordenarByColumna(int32_t columnaIndex, bool asc)
{
    // Index -1 removes the sort marks from the headers. The rows keep the order they have.
    if (columnaIndex == -1) {
        for (const auto& c : listaColumnas)
            c->orderCol = -1;
        requestRepaint();
        return;
    }
    const TAdvColumnaPtr c = getColumna(columnaIndex);
    if (!c)
        return;
    // Deliberately the opposite of the wanted order, because ordenarColumna flips it: for
    // ascending, 1 is set here and becomes 0 there.
    c->orderCol = asc ? 1 : 0;
    ordenarColumna(columnaIndex);
}

void TAdvListGrid::ordenarColumna(int32_t c)
{
    const TAdvColumnaPtr col = getColumna(c);
    if (!col)
        return;
    for (const auto& otra : listaColumnas)
        if (otra != col)
            otra->orderCol = -1;
    // 0 is ascending, 1 descending and -1 unsorted. A column sorted for the first time goes from
    // -1 to 0, and later calls alternate.
    col->orderCol = col->orderCol == 0 ? 1 : 0;
    const bool desc = col->orderCol == 1;
    const bool numero = col->tipoOrdenacion == atoNumber;
    const QLocale local;
    auto valor = [&](const TAdvObjetoGridPtr& o) {
        const QString t = o->tieneTexto(c) ? o->textos.at(c) : QString();
        bool ok = false;
        // Numbers are read by the rules of the default locale. A missing or unreadable text counts
        // as 0 and sorts among the zeros.
        const double d = local.toDouble(t, &ok);
        return ok ? d : 0.0;
    };
    auto comparar = [&](const TAdvObjetoGridPtr& a, const TAdvObjetoGridPtr& b) -> int {
        int r;
        if (numero) {
            const double x = valor(a), y = valor(b);
            r = x < y ? -1 : (x > y ? 1 : 0);
        } else {
            const QString ta = a->tieneTexto(c) ? a->textos.at(c) : QString();
            const QString tb = b->tieneTexto(c) ? b->textos.at(c) : QString();
            // Compares character codes, with upper and lower case kept apart, not the alphabetical
            // order of a language.
            r = ta.compare(tb, Qt::CaseSensitive);
            r = r < 0 ? -1 : (r > 0 ? 1 : 0);
        }
        // Descending only turns the sign around, so both directions share the same comparison.
        return desc ? -r : r;
    };
    // Quicksort with the middle element as pivot.
    std::function<void(std::vector<TAdvObjetoGridPtr>&, int, int)> rapido =
        [&](std::vector<TAdvObjetoGridPtr>& v, int L, int R) {
            int I;
            do {
                I = L;
                int J = R;
                // The pivot is held by its own pointer, since the swaps below may move another
                // element into the middle position.
                const TAdvObjetoGridPtr pivote = v[size_t((L + R) >> 1)];
                do {
                    while (comparar(v[size_t(I)], pivote) < 0)
                        ++I;
                    while (comparar(v[size_t(J)], pivote) > 0)
                        --J;
                    if (I <= J) {
                        std::swap(v[size_t(I)], v[size_t(J)]);
                        ++I;
                        --J;
                    }
                } while (I <= J);
                // The left part is sorted by recursion and the right part by the next turn of the
                // loop. Rows that compare equal may change their relative order.
                if (L < J)
                    rapido(v, L, J);
                L = I;
            } while (I < R);
        };
    std::vector<TAdvObjetoGridPtr> nueva;
    try {
        // Sorts one group of siblings and writes each row followed by its open branch, so children
        // stay below their parent. The vector is a copy: objetosHijos keeps its own order, which
        // returns when the node is closed and opened again.
        std::function<void(std::vector<TAdvObjetoGridPtr>)> volcar = [&](std::vector<TAdvObjetoGridPtr> filas) {
            if (filas.size() > 1)
                rapido(filas, 0, int(filas.size()) - 1);
            for (const auto& f : filas) {
                nueva.push_back(f);
                if (f->nodoAbierto)
                    volcar(f->objetosHijos);
            }
        };
        std::vector<TAdvObjetoGridPtr> raices;
        // The visible list mixes all levels. Only the roots are gathered here, and volcar reaches
        // the others through their parents.
        for (const auto& f : listaObjetos)
            if (f->nivel == 0)
                raices.push_back(f);
        volcar(raices);
        // The new order is taken over only if it holds as many rows as before, so a list that does
        // not match its tree loses no row.
        if (nueva.size() == listaObjetos.size()) {
            listaObjetos = nueva;
            FDisposicion.valida = false;
        }
    } catch (...) {
        // The part sorted so far stays.
    }
    requestRepaint();
}

// ---- Selection and keys

bool TAdvListGrid::SelectCell(int32_t ACol, int32_t ARow)
{
    if (listaObjetos.empty())
        return true;
    const TAdvObjetoGridPtr o = getObjeto(ARow);
    if (FTree.Enabled && FTree.GoToFinalNode && o && !o->objetosHijos.empty()) {
        if (ARow != FItemIndex) {
            // A row with children cannot be selected in this mode. The search runs from that row
            // back towards the current item and takes the first childless row: from item 2 to row
            // 5, with 5 and 4 being parents, it lands on 3.
            const int32_t paso = FItemIndex > ARow ? 1 : -1;
            for (int32_t r = ARow; r != FItemIndex + paso; r += paso) {
                const TAdvObjetoGridPtr f = getObjeto(r);
                if (f && f->objetosHijos.empty()) {
                    setRow(r);
                    break;
                }
            }
        }
        // The requested cell is refused in any case, as setRow has already made the move if there
        // was one.
        return false;
    }
    setItemIndex(ARow);
    // conmutarNodo uses this to find the way back to the selection when a parent is opened.
    if (FTree.Enabled && o)
        FTree.FObjectSelect = o.get();
    bool resultado = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, resultado);
    return resultado;
}

void TAdvListGrid::moverA(int32_t fila)
{
    if (fila < 0 || fila >= RowCount())
        return;
    // On the row that is already current there is no move to make, so the click is raised
    // directly.
    if (Row() == fila)
        Click();
    else
        setRow(fila);
    // Read back from the grid, because SelectCell may have refused the row or chosen another one.
    setItemIndex(Row());
}

void TAdvListGrid::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    if (FHabilitado) {
        const bool pad = Shift & Qt::KeypadModifier;
        // Counted from the objects and not from RowCount(), which would include the blank row of
        // an empty list. With no objects it lies above the first data row.
        const int32_t ultima = FixedRows() + int32_t(listaObjetos.size()) - 1;
        // Left and right act like up and down, since the list moves by whole rows. The digits 2
        // and 8 count only when they come from the keypad.
        if (Key == Qt::Key_Down || Key == Qt::Key_Right || (pad && Key == Qt::Key_2)) {
            if (FItemIndex == -1)
                moverA(FixedRows());
            else if (FItemIndex + 1 <= ultima)
                moverA(FItemIndex + 1);
            // A key set to 0 is used up, so the base grid, called at the end, does not move a
            // second time.
            Key = 0;
        } else if (Key == Qt::Key_Up || Key == Qt::Key_Left || (pad && Key == Qt::Key_8)) {
            if (FItemIndex == -1)
                moverA(FixedRows());
            else if (FItemIndex - 1 >= FixedRows())
                moverA(FItemIndex - 1);
            Key = 0;
        } else if (Key == Qt::Key_Home || Key == Qt::Key_Backspace) {
            // On an empty list this goes to the blank row, whereas the End key does nothing there.
            if (FItemIndex != FixedRows())
                moverA(FixedRows());
            Key = 0;
        } else if (Key == Qt::Key_End) {
            if (FItemIndex != ultima && ultima >= FixedRows())
                moverA(ultima);
            Key = 0;
        } else if (Key == Qt::Key_Space) {
            const TAdvObjetoGridPtr o = getObjeto(FItemIndex);
            // The space bar toggles the mark of a row without children. Only the first column with
            // a check-all header is looked at, and the search stops there even if its cells are of
            // another kind.
            if (o && o->objetosHijos.empty()) {
                for (int32_t c = 0; c < int32_t(listaColumnas.size()); ++c) {
                    if (listaColumnas[size_t(c)]->tipoCabecera == atccCheckedAll) {
                        if (listaColumnas[size_t(c)]->tipoColumna == tcalgChecked)
                            SetChecked(c, FItemIndex, !GetChecked(c, FItemIndex));
                        break;
                    }
                }
                requestRepaint();
            }
            Key = 0;
        }
    }
    TDiagnosisStringGrid::KeyDown(Key, Shift);
}

void TAdvListGrid::DblClick()
{
    const TAdvObjetoGridPtr o = getObjeto(FItemIndex);
    // The x of the cursor point is the grid row. Double clicks on the header, on an empty place or
    // on a row with children are swallowed.
    if (posicionCursorGrid.x() >= FixedRows() && o && o->objetosHijos.empty())
        TDiagnosisStringGrid::DblClick();
}

bool TAdvListGrid::DoMouseWheelDown(Qt::KeyboardModifiers Shift, QPoint MousePos)
{
    // True means the wheel event is used up, here without any effect.
    if (!FHabilitado)
        return true;
    // In this mode the view scrolls and the current item stays. Otherwise the base grid decides
    // what the wheel does.
    if (FMouseWheel == gmwMoveScroll)
        ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::LineDown, 0);
    else
        TDiagnosisStringGrid::DoMouseWheelDown(Shift, MousePos);
    return true;
}

bool TAdvListGrid::DoMouseWheelUp(Qt::KeyboardModifiers Shift, QPoint MousePos)
{
    if (!FHabilitado)
        return true;
    if (FMouseWheel == gmwMoveScroll)
        ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::LineUp, 0);
    else
        TDiagnosisStringGrid::DoMouseWheelUp(Shift, MousePos);
    return true;
}

void TAdvListGrid::DoExit()
{
    TDiagnosisStringGrid::DoExit();
    // Leaving the grid ends a running edit, which copies the editor's text into its row.
    finalizarEdicion();
}

void TAdvListGrid::TopLeftChanged()
{
    // Scrolling moves the edited cell, so the editor follows it, or closes when its cell is no
    // longer fully in view.
    reubicarEditor();
    TDiagnosisStringGrid::TopLeftChanged();
}

// ---- Layout

int32_t TAdvListGrid::margenArbol(const TAdvObjetoGrid* o, int32_t columna) const
{
    if (!FTree.Enabled || !o || columna != FTree.Column)
        return 0;
    const bool k = !o->objetosHijos.empty();
    // Parents and childless rows have separate switches for the indentation, which is one
    // MarginStruct for each level.
    const int32_t indent =
        ((k && FTree.IncludeMarginStruct) || (!k && FTree.FinalNodeIncludeMarginStruct)) ? FTree.MarginStruct * o->nivel : 0;
    if ((!k && !FTree.ShowIconToFinalNode) || FTree.Position != aalgIzquierda)
        return indent;
    const QImage& icono = k ? (o->nodoAbierto ? FTree.IconNodeOpen : FTree.IconNodeClose) : FTree.IconNode;
    // For example level 2 with a step of 10 and an icon 9 wide with margins 3 and 4 gives 20 + 3 +
    // 9 + 4 = 36.
    return indent + FTree.LeftMarginIconNode + icono.width() + FTree.RightMarginIconNode;
}

// Wraps a text to the width and shortens what does not fit. The last argument is the number of
// lines the cell has room for, and 0 or less sets no limit.
QStringList TAdvListGrid::ajustarLineasCelda(const QFont& f, int32_t ancho, const QString& texto, int32_t m) const
{
    QStringList lineas = TUtilsTexto::lineasTexto(TUtilsTexto::ajustarTextoAncho(f, ancho, texto));
    bool cortado = false;
    if (!FAdjustRowHeight && lineas.size() > FMultiline && FMultiline > 0) {
        // The first hidden line is joined to the last visible one before the cut, so the cut falls
        // in the text that runs on. With a limit of 2, lines a, b, c become a and "b c" cut to the
        // width.
        lineas[FMultiline - 1] =
            TUtilsTexto::recortarTextoAncho(f, ancho, lineas[FMultiline - 1] + QLatin1Char(' ') + lineas[FMultiline]);
        lineas = lineas.mid(0, FMultiline);
        cortado = true;
    }
    // Wrapping leaves a line too wide when a single word exceeds the width, so the last line is
    // shortened on its own.
    if (!cortado && !lineas.isEmpty() && TUtilsTexto::anchoTexto(f, lineas.last()) > ancho)
        lineas.last() = TUtilsTexto::recortarTextoAncho(f, ancho, lineas.last());
    // A second, separate limit for the height of the cell, worked in the same way on the lines
    // that are left.
    if (m > 0 && lineas.size() > m) {
        lineas[m - 1] = TUtilsTexto::recortarTextoAncho(f, ancho, lineas[m - 1] + QLatin1Char(' ') + lineas[m]);
        lineas = lineas.mid(0, m);
    }
    return lineas;
}

int32_t TAdvListGrid::altoTextoCelda(const TAdvObjetoGrid& o, int32_t c, int32_t w, bool html, int32_t altoLinea) const
{
    // The measures are kept in the row object. A changed generation means another font, and the
    // old measures are dropped when the row is next asked for.
    if (o.generacionMedidas != FGeneracionMedidas) {
        o.medidas.clear();
        o.generacionMedidas = FGeneracionMedidas;
    }
    if (int32_t(o.medidas.size()) <= c)
        o.medidas.resize(size_t(c) + 1);
    TAdvObjetoGrid::TMedidaCelda& m = o.medidas[size_t(c)];
    const QString& texto = o.textos.at(c);
    // A changed text or a switch between plain and HTML discards the widths remembered for this
    // cell.
    if (!m.valida || m.html != html || m.texto != texto) {
        m = TAdvObjetoGrid::TMedidaCelda();
        m.valida = true;
        m.html = html;
        m.texto = texto;
        // The text is measured once here and then only broken again for each new width.
        if (!html)
            m.palabras = TTextoMedido(font(), texto);
    }
    // Two widths are remembered, because a layout asks for two: one for the total height without
    // line widths and one for the final column.
    for (int32_t i = 0; i < 2; ++i)
        if (m.ancho[i] == w)
            return m.alto[i];
    int32_t t;
    if (html) {
        TDocumentoCelda doc;
        // Same font and zero margin as in dibujarHTML, so the measured height is that of the
        // painted text.
        doc.setDefaultFont(font());
        doc.setDocumentMargin(0);
        doc.setHtml(htmlCelda(texto));
        doc.setTextWidth(std::max(1, w));
        t = int32_t(doc.size().height());
    } else {
        t = m.palabras.lineas(w) * altoLinea;
    }
    m.ancho[m.siguiente] = w;
    m.alto[m.siguiente] = t;
    // Switches between 0 and 1, so the older of the two results is overwritten next.
    m.siguiente = 1 - m.siguiente;
    return t;
}

// Height a row needs with the given column widths. conBorde tells whether these include the line
// widths: those of the grid do, those of anchosSinBarra do not.
int32_t TAdvListGrid::altoFila(const TAdvObjetoGrid* o, const std::vector<int32_t>& anchos, bool conBorde)
{
    int32_t h = FAdjustRowHeight ? FAdjustRowHeightMin : DefaultRowHeight();
    // A parent row whose level has a style with its own height ignores the texts altogether.
    if (!o->objetosHijos.empty() && o->nivel < int32_t(listaEstilosPadres.size()) &&
        listaEstilosPadres[size_t(o->nivel)]->useHeight)
        return listaEstilosPadres[size_t(o->nivel)]->Height;
    if (!FAdjustRowHeight)
        return h;
    const int32_t altoLinea = TUtilsTexto::altoTexto(font());
    for (int32_t c = 0; c < int32_t(listaColumnas.size()); ++c) {
        const TAdvColumna& col = *listaColumnas[size_t(c)];
        // Only these two column kinds can make a row higher. Texts of the other kinds do not
        // count.
        if ((col.tipoColumna != tcalgAjustada && col.tipoColumna != tcalgTamanoFijo) || !o->tieneTexto(c))
            continue;
        // What remains for the text: a column of 120 with a 1 pixel line and margins of 4, outside
        // the tree column, leaves 120 - 1 - 8 = 111.
        const int32_t w = anchos[size_t(c)] - (conBorde ? col.border : 0) - 2 * col.margen - margenArbol(o, c);
        // The tallest cell decides, with the vertical margin above and below it.
        h = std::max(h, altoTextoCelda(*o, c, w, col.TextHTML, altoLinea) + 2 * FMarginVertical);
    }
    return h;
}

void TAdvListGrid::changeEvent(QEvent* e)
{
    // Raising the number makes the measures of all rows stale at once, without visiting them.
    if (e->type() == QEvent::FontChange)
        ++FGeneracionMedidas;
    TDiagnosisStringGrid::changeEvent(e);
}

void TAdvListGrid::Resize()
{
    TDiagnosisStringGrid::Resize();
    // Stays invalid until the end, so an early return leaves no layout for disponerFilasNuevas to
    // build on.
    FDisposicion.valida = false;
    if (listaColumnas.empty())
        return;
    const int32_t n = int32_t(listaColumnas.size());
    int32_t fijo = 0, compartidas = 0;
    for (int32_t i = 0; i < n; ++i) {
        TAdvColumna& c = *listaColumnas[size_t(i)];
        c.border = anchoLinea(i);
        if (c.tipoColumna == tcalgAjustada)
            ++compartidas;
        // Shared and percentage columns add only their line here, as their width comes out of what
        // the others leave.
        if (c.tipoColumna == tcalgAjustada || c.tipoColumna == tcalgPorcentual)
            fijo += c.border;
        else
            fijo += c.width + c.border;
    }
    int32_t avail = width() - fijo;
    // The total is taken as if there were no scroll bar. If it is higher than the grid, the bar
    // will appear and its width is reserved.
    const int32_t total = getTotalHeight(width());
    if (total > height())
        avail -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int32_t base = avail;
    for (const auto& c : listaColumnas)
        if (c->tipoColumna == tcalgPorcentual)
            avail -= (c->width * base) / 100;
    int32_t parte = 0, resto = 0;
    if (compartidas > 0) {
        // The pixels that cannot be shared evenly go to the first shared column. With 301 pixels,
        // a 25 percent column takes 75; three shared columns get 226 / 3 = 75 each, and the first
        // one 76.
        resto = avail % compartidas;
        parte = avail / compartidas;
    }
    bool primera = true;
    for (int32_t i = 0; i < n && i < ColCount(); ++i) {
        const TAdvColumna& c = *listaColumnas[size_t(i)];
        int32_t w;
        if (c.tipoColumna == tcalgAjustada) {
            w = parte + c.border + (primera ? resto : 0);
            primera = false;
        } else if (c.tipoColumna == tcalgPorcentual) {
            w = (c.width * base) / 100 + c.border;
        } else {
            w = c.width + c.border;
        }
        if (ColWidths(i) != w)
            setColWidths(i, w);
    }
    std::vector<int32_t> anchos;
    // The widths are read back from the grid, so the heights are worked out with those really in
    // force.
    for (int32_t i = 0; i < n; ++i)
        anchos.push_back(ColWidths(i));
    // The heights are written together and the scroll bars follow once.
    bool cambio = false;
    for (int32_t r = 0; r < RowCount(); ++r) {
        int32_t h;
        if (r < FixedRows()) {
            h = FFixedRowHeight;
        } else {
            const TAdvObjetoGridPtr o = getObjeto(r);
            // A row without an object, such as the blank one of an empty list, keeps its height.
            if (!o)
                continue;
            h = altoFila(o.get(), anchos, true);
        }
        // The write stands on the left so that it is carried out for each row, even after a change
        // has been noted.
        cambio = escribirAltoFila(r, h) || cambio;
    }
    if (cambio)
        RowHeightsChanged();
    FDisposicion.valida = true;
    // Taken after the widths have been written, because the fingerprint contains them.
    FDisposicion.huella = huellaDisposicion();
    FDisposicion.filas = RowCount();
    FDisposicion.anchosTotal = anchosSinBarra(width());
    FDisposicion.anchosFinal = std::move(anchos);
    FDisposicion.suma = total;
    FDisposicion.barra = total > height();
    reubicarEditor();
}

// The column widths of getTotalHeight: the width steps without the scroll-bar reduction and without the
// line widths.
std::vector<int32_t> TAdvListGrid::anchosSinBarra(int32_t realWidth) const
{
    // Follows the same steps as Resize. A change to the sharing rules there has to be made here
    // too, or the scroll bar would be foreseen from other widths.
    int32_t fijo = 0, compartidas = 0;
    for (const auto& c : listaColumnas) {
        if (c->tipoColumna == tcalgAjustada)
            ++compartidas;
        if (c->tipoColumna != tcalgAjustada && c->tipoColumna != tcalgPorcentual)
            fijo += c->width;
    }
    int32_t avail = realWidth - fijo;
    // The scroll bar's width is not taken off, since the result serves to find out whether a bar
    // is needed.
    const int32_t base = avail;
    for (const auto& c : listaColumnas)
        if (c->tipoColumna == tcalgPorcentual)
            avail -= (c->width * base) / 100;
    const int32_t parte = compartidas > 0 ? avail / compartidas : 0;
    const int32_t resto = compartidas > 0 ? avail % compartidas : 0;
    std::vector<int32_t> anchos;
    bool primera = true;
    for (const auto& c : listaColumnas) {
        if (c->tipoColumna == tcalgAjustada) {
            anchos.push_back(parte + (primera ? resto : 0));
            primera = false;
        } else if (c->tipoColumna == tcalgPorcentual) {
            anchos.push_back((c->width * base) / 100);
        } else {
            anchos.push_back(c->width);
        }
    }
    return anchos;
}

// Height of all rows including the header for a grid of the given width. It changes neither widths
// nor heights of the grid.
int32_t TAdvListGrid::getTotalHeight(int32_t realWidth)
{
    int32_t suma = 0;
    try {
        const std::vector<int32_t> anchos = anchosSinBarra(realWidth);
        for (int32_t r = 0; r < RowCount(); ++r) {
            if (r < FixedRows()) {
                suma += FFixedRowHeight;
                continue;
            }
            const int32_t p = r - FixedRows();
            // A row without an object counts with the height it has now.
            suma += p < int32_t(listaObjetos.size()) ? altoFila(listaObjetos[size_t(p)].get(), anchos, false)
                                                     : RowHeights(r);
        }
    } catch (...) {
        // The sum so far.
    }
    return suma;
}

// Everything a row's fitted height depends on besides its own texts: the grid's size and font, the row
// settings, the columns, the tree's indents and icons and the parent styles' heights.
std::vector<int32_t> TAdvListGrid::huellaDisposicion() const
{
    // Values are compared one by one in this order. A new setting that influences altoFila or the
    // widths must be added here, otherwise disponerFilasNuevas would keep outdated heights.
    std::vector<int32_t> h = {width(), height(), FixedRows(), FAdjustRowHeight ? 1 : 0, FAdjustRowHeightMin,
                              DefaultRowHeight(), FMarginVertical, FFixedRowHeight, int32_t(FGeneracionMedidas),
                              ColCount(), style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this),
                              int32_t(Options())};
    for (int32_t i = 0; i < int32_t(listaColumnas.size()); ++i) {
        const TAdvColumna& c = *listaColumnas[size_t(i)];
        // A column that the base grid does not have yet is marked with -1 in place of its width.
        h.insert(h.end(), {int32_t(c.tipoColumna), c.width, c.margen, c.TextHTML ? 1 : 0, c.showVertLine ? 1 : 0,
                           i < ColCount() ? ColWidths(i) : -1});
    }
    h.insert(h.end(), {int32_t(FFixedLateralBorders), int32_t(FLateralBorders), FTree.Enabled ? 1 : 0, FTree.Column,
                       int32_t(FTree.Position), FTree.LeftMarginIconNode, FTree.RightMarginIconNode,
                       FTree.MarginStruct, FTree.IncludeMarginStruct ? 1 : 0, FTree.ShowIconToFinalNode ? 1 : 0,
                       FTree.FinalNodeIncludeMarginStruct ? 1 : 0, FTree.IconNode.width(),
                       FTree.IconNodeOpen.width(), FTree.IconNodeClose.width()});
    // The number of entries varies with columns and styles, so adding or removing one changes the
    // result as well.
    for (const auto& e : listaEstilosPadres)
        h.insert(h.end(), {e->useHeight ? 1 : 0, e->Height});
    return h;
}

// Lays out `nuevas` rows just inserted at grid row `posicion` after a full layout, under the same
// conditions: only they are measured, the other rows keep their heights. False (nothing laid out) when the
// total height crosses the grid's height, which changes the shared widths: then the whole layout runs.
// Texts changed in other rows since the last layout are measured by the next full layout.
bool TAdvListGrid::disponerFilasNuevas(int32_t posicion, int32_t nuevas)
{
    // Any changed setting makes the kept sum and widths useless, and the caller then runs the full
    // layout.
    if (FDisposicion.huella != huellaDisposicion())
        return false;
    // The stored heights from this row on move down first, so each old row keeps its own height
    // behind the new ones.
    insertarAltosFilas(posicion, nuevas);
    int32_t suma = FDisposicion.suma;
    // Measured with the same widths as the kept total, since a sum over different widths could not
    // be compared with the height.
    for (int32_t r = posicion; r < posicion + nuevas; ++r)
        suma += altoFila(listaObjetos[size_t(r - FixedRows())].get(), FDisposicion.anchosTotal, false);
    // In a grid 200 high, a total of 190 plus a new row of 14 gives 204: the bar would appear and
    // narrow the shared columns, so the short way is given up.
    if ((suma > height()) != FDisposicion.barra)
        return false;
    // The base version is called on purpose. The override would start the complete layout that is
    // being avoided here.
    TDiagnosisStringGrid::Resize();
    bool cambio = false;
    // As in Resize, the write comes first so that no row is skipped. These are the final widths,
    // which include the lines.
    for (int32_t r = posicion; r < posicion + nuevas; ++r)
        cambio = escribirAltoFila(r, altoFila(listaObjetos[size_t(r - FixedRows())].get(), FDisposicion.anchosFinal,
                                             true)) ||
                 cambio;
    if (cambio)
        RowHeightsChanged();
    // The kept total moves along with the rows, so the next insertion can start from it.
    FDisposicion.suma = suma;
    FDisposicion.filas = RowCount();
    reubicarEditor();
    return true;
}

// ---- Drawing

TAdvListGrid::EstadoCelda TAdvListGrid::estadoCelda(int32_t col, int32_t row) const
{
    // Row in x and column in y, the order used for posicionCursorGrid and downGrid.
    const QPoint celda(row, col);
    if (posicionCursorGrid == celda && downGrid == celda)
        return EstadoCelda::pressed;
    // Nothing is highlighted while a button is held down on another cell or while a drop-down list
    // is open.
    if (downGrid == QPoint(-1, -1) && posicionCursorGrid == celda && !FListVisible)
        return EstadoCelda::hover;
    if (row == FItemIndex)
        return EstadoCelda::item;
    return EstadoCelda::normal;
}

void TAdvListGrid::dibujarImagen(TLienzo& c, const QRect& r, const QImage& img, const TAdvColumna& col)
{
    if (img.isNull())
        return;
    // Centred by height; the column's alignment decides the horizontal place.
    const int32_t y = r.top() + (r.height() - img.height()) / 2;
    int32_t x = r.left();
    if (col.alineacion == aalgCentrar)
        x = r.left() + (col.width - img.width()) / 2;
    else if (col.alineacion == aalgDerecha)
        x = r.right() + 1 - img.width();
    c.painter().drawImage(x, y, img);
}

void TAdvListGrid::dibujarFondo(TLienzo& c, const QRect& r, const QImage& img)
{
    if (img.isNull())
        return;
    const int32_t w = img.width();
    // A picture at least as wide as the cell is centred and not stretched.
    if (w >= r.width()) {
        c.painter().drawImage(r.left() + (r.width() - w) / 2, r.top(), img);
        return;
    }
    // A narrower picture keeps its two ends and the middle is filled. With 10 pixels in a cell of
    // 100, the picture is at 0 to 9, its right half again at 95 to 99, and 5 to 94 takes the
    // colours of its column 5.
    const int32_t mitad = w / 2 + (w % 2);
    c.painter().drawImage(r.left(), r.top(), img);
    c.painter().drawImage(r.left() + r.width() - mitad, r.top(), img, mitad, 0, w - mitad, img.height());
    const int32_t medio = r.width() - 2 * mitad;
    // Filled line by line, so a vertical gradient continues through the middle. Below the
    // picture's height nothing is painted.
    for (int32_t y = 0; y < std::min(img.height(), r.height()) && medio > 0; ++y)
        c.painter().fillRect(r.left() + mitad, r.top() + y, medio, 1, img.pixelColor(std::min(mitad, w - 1), y));
}

void TAdvListGrid::dibujarTexto(TLienzo& c, QRect r, const QString& texto, TAlineacionAdvListGrid alin, int32_t)
{
    const int32_t altoH = QFontMetrics(c.font()).height();
    // Number of whole lines that fit. In a cell 40 high with lines of 15 it is 2.
    const int32_t m = altoH > 0 ? r.height() / altoH : 0;
    const QStringList lineas = ajustarLineasCelda(c.font(), r.width(), texto, m);
    // The block of lines is centred by height: two lines of 15 in 40 leave 10, so it starts 5
    // lower.
    r.setTop(r.top() + (r.height() - int32_t(lineas.size()) * altoH) / 2);
    const int flags = alin == aalgCentrar ? Qt::AlignHCenter : (alin == aalgDerecha ? Qt::AlignRight : Qt::AlignLeft);
    c.painter().save();
    c.painter().setClipRect(r.intersected(QRect(r.left(), r.top(), r.width(), r.height())), Qt::IntersectClip);
    c.painter().setFont(c.font());
    c.painter().setPen(TUtils::aQColor(c.fontColor()));
    // The lines are already broken and shortened, and no wrapping flag is passed, so the painter
    // keeps these breaks.
    c.painter().drawText(r, flags | Qt::AlignTop, lineas.join(QLatin1Char('\n')));
    c.painter().restore();
}

void TAdvListGrid::dibujarHTML(TLienzo& c, const QRect& r, const QString& texto)
{
    // Built like the documents in altoTextoCelda and anclaEn, so that height, picture and link
    // positions fit together.
    TDocumentoCelda doc;
    doc.setDefaultFont(c.font());
    doc.setDocumentMargin(0);
    // The style sheet has to be set before the HTML, as QTextDocument applies it only to content
    // loaded afterwards. A FONT tag with a color can still override it.
    doc.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(TUtils::aQColor(c.fontColor()).name()));
    doc.setHtml(htmlCelda(texto));
    doc.setTextWidth(std::max(1, r.width()));
    c.painter().save();
    c.painter().setRenderHint(QPainter::Antialiasing);
    c.painter().setRenderHint(QPainter::TextAntialiasing);
    // The document draws from its own origin, so the painter is moved to the cell. The rectangle
    // below is therefore in document coordinates.
    c.painter().translate(r.topLeft());
    doc.drawContents(&c.painter(), QRectF(0, 0, r.width(), r.height()));
    c.painter().restore();
}

// Paints the box at FPosition, which the caller must have set just before, and records cell and
// hover state for the mouse handlers and for listaCerrada.
void TAdvListGrid::dibujarComboBox(TLienzo& c, TAdvListGridComboBox& b, int32_t col, int32_t row, EstadoCelda estado,
                                   bool habilitada)
{
    const QPoint raton = viewport()->mapFromGlobal(QCursor::pos());
    // One extra pixel to the right and below, the same test as in MouseMove and
    // abrirListaComboBox. MouseMove compares with this result to see whether a repaint is due.
    b.FMouseOver = b.FPosition.adjusted(0, 0, 1, 1).contains(raton);
    b.FCol = col;
    b.FRow = row;
    c.setFont(b.Font);
    const QRect& p = b.FPosition;
    // The button leaves 2 pixels free at the edge: a box from 0 with a width of 100 and a button
    // of 17 has it at 81 to 97.
    const QRect boton(p.right() + 1 - b.ButtonWidth - 2, p.top() + 2, b.ButtonWidth, p.height() - 4);
    c.fillRect(p, 0x00FFFFFF);
    // Sunken edge.
    c.painter().fillRect(p.left(), p.top(), p.width(), 1, TUtils::aQColor(0x00A0A0A0));
    c.painter().fillRect(p.left(), p.top(), 1, p.height(), TUtils::aQColor(0x00A0A0A0));
    c.painter().fillRect(p.left(), p.bottom(), p.width(), 1, TUtils::aQColor(0x00E3E3E3));
    c.painter().fillRect(p.right(), p.top(), 1, p.height(), TUtils::aQColor(0x00E3E3E3));
    const bool abierta = FListVisible && FPickList && FPickList->FAdvListGridComboBox == &b;
    // The button also looks pressed as long as the list belonging to this very box is open.
    const bool pulsado = (estado == EstadoCelda::pressed && b.FMouseOver) || abierta;
    c.fillRect(boton, !habilitada ? 0x00E0E0E0 : (pulsado ? 0x00C0C0C0 : (b.FMouseOver ? 0x00F8E8D8 : 0x00F0F0F0)));
    // Arrow of the button.
    const QColor flecha = TUtils::aQColor(habilitada ? 0x00000000 : 0x00A0A0A0);
    const int32_t cx = boton.center().x(), cy = boton.center().y();
    // Four lines of 7, 5, 3 and 1 pixels, each starting one pixel further in, make the triangle.
    for (int32_t i = 0; i < 4; ++i)
        c.painter().fillRect(cx - 3 + i, cy - 1 + i, 7 - 2 * i, 1, flecha);
    c.setFontColor(habilitada ? clBlack : 0x00A0A0A0);
    // An index outside the items, such as -1 for no choice, shows an empty box.
    const QString texto = b.ItemIndex >= 0 && b.ItemIndex < b.Items.size() ? b.Items.at(b.ItemIndex) : QString();
    c.drawText(QRect(p.left() + 5, p.top(), p.width() - 8 - b.ButtonWidth, p.height()), Qt::AlignLeft | Qt::AlignVCenter,
               texto);
}

void TAdvListGrid::DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState)
{
    // After borrarColumnas the base grid can still ask for cells that have no column; they are
    // just filled.
    if (listaColumnas.empty() || !getColumna(ACol)) {
        if (Canvas())
            Canvas()->fillRect(ARect);
        return;
    }
    TDiagnosisStringGrid::DrawCell(ACol, ARow, ARect, AState);
    try {
        // An exception in one cell, for example from a link column without a font, must not stop
        // the painting of the others.
        dibujarCelda(ACol, ARow, ARect);
    } catch (...) {
        // What was painted stays.
    }
}

// R starts as the whole cell and shrinks as lines, tree and margins take their share. What is left
// holds the content, so the order of the numbered steps matters.
void TAdvListGrid::dibujarCelda(int32_t ACol, int32_t ARow, QRect ARect)
{
    TLienzo* lienzo = Canvas();
    if (!lienzo)
        return;
    TLienzo& cv = *lienzo;
    const TAdvColumna& col = *listaColumnas[size_t(ACol)];
    const bool ultimaCol = ACol == int32_t(listaColumnas.size()) - 1;
    QRect R = ARect;
    // The full horizontal extent is kept for the bottom line, since R has become narrower by then.
    const int32_t L0 = R.left(), R0 = R.right() + 1;
    cv.setFont(font());
    cv.setFontColor(FontColor());
    const EstadoCelda estado = estadoCelda(ACol, ARow);
    bool bordeIzq, bordeDer, lineaAbajo;
    TColor colorVert, colorHorz;
    if (ARow < FixedRows()) {
        const bool fv = Options() & goFixedVertLine;
        bordeIzq = ACol == 0 && fv && (FFixedLateralBorders & lbalgLeft);
        bordeDer = fv && col.showVertLine && (!ultimaCol || (FFixedLateralBorders & lbalgRight));
        lineaAbajo = Options() & goFixedHorzLine;
        colorVert = FFixedVerticalLineColor;
        colorHorz = FFixedHorizontalLineColor;
        cv.fillRect(R, FixedColor());
        if (col.FFixedFont)
            cv.setFont(*col.FFixedFont);
        else
            cv.setFontColor(FFixedFontColor);
        if (col.tipoColumna == tcalgChecked && col.tipoCabecera == atccCheckedAll) {
            // The header shows the checked picture only when the count reaches all visible rows.
            // An empty list shows it unchecked.
            const bool todas = !listaObjetos.empty() && col.selCount == int32_t(listaObjetos.size());
            dibujarImagen(cv, R, todas ? col.imagenChecked : col.imagen, col);
        } else if (!col.FCabeceraGrafica.isNull()) {
            // dibujarImagen takes the alignment from the column, so a copy with the header's
            // alignment is passed.
            TAdvColumna copia = col;
            copia.alineacion = col.getAlineacionCabecera();
            dibujarImagen(cv, R, col.FCabeceraGrafica, copia);
        }
    } else {
        const bool gv = Options() & goVertLine;
        bordeIzq = ACol == 0 && gv && (FLateralBorders & lbalgLeft);
        bordeDer = gv && col.showVertLine && (!ultimaCol || (FLateralBorders & lbalgRight));
        colorVert = FGridVerticalLineColor;
        const bool ultimaFila = ARow == RowCount() - 1;
        // The last row may end in its own line colour, which is drawn even when the horizontal
        // grid lines are off.
        if (ultimaFila && FHorzLineFinal != clNone && !listaObjetos.empty()) {
            lineaAbajo = true;
            colorHorz = FHorzLineFinal;
        } else {
            lineaAbajo = Options() & goHorzLine;
            colorHorz = FGridHorizontalLineColor;
        }
        const TAdvObjetoGridPtr o = getObjeto(ARow);
        // Only rows with children have a parent style, chosen by level. Levels beyond the list are
        // painted like ordinary rows, the same rule as in altoFila.
        const TAdvParentStylePtr estilo = o && !o->objetosHijos.empty() && o->nivel < int32_t(listaEstilosPadres.size())
                                              ? listaEstilosPadres[size_t(o->nivel)]
                                              : nullptr;
        const bool encima = estado == EstadoCelda::pressed || estado == EstadoCelda::hover;
        QImage fondo;
        TColor colorFondo = cv.brushColor();
        bool rellenar = true;
        // Colours of an ordinary row. In the first data row ARow equals FixedRows(), so the sum is
        // even and it gets Color() whatever the number of headers; the next one gets FColorOther.
        auto filaNormal = [&](bool pulsadoComoHover) {
            const bool hover = estado == EstadoCelda::hover || (pulsadoComoHover && estado == EstadoCelda::pressed);
            if (FOverStyle != aosNone && hover && FOverColor != clNone)
                colorFondo = FOverColor;
            else
                colorFondo = (FixedRows() + ARow) % 2 == 0 ? Color() : FColorOther;
            if (FOverStyle != aosNone && hover && FOverFontColor != clNone)
                cv.setFontColor(FOverFontColor);
        };
        // The first match decides: parent style, then the object selected in the tree, then the
        // current item, and last the ordinary row.
        if (estilo) {
            if (estilo->styleRow == apstColor || estilo->styleRow == apstBackground) {
                if (o->nodoAbierto)
                    fondo = encima && !estilo->backgroundOpenOver.isNull() ? estilo->backgroundOpenOver : estilo->backgroundOpen;
                else
                    fondo = encima && !estilo->backgroundCloseOver.isNull() ? estilo->backgroundCloseOver : estilo->backgroundClose;
                // A background picture runs through the full height, so no line is drawn under it.
                if (estilo->styleRow == apstBackground)
                    lineaAbajo = false;
            }
            if (estilo->UseFontColors)
                cv.setFontColor(o->nodoAbierto ? (encima ? estilo->FontColorOpenOver : estilo->FontColorOpen)
                                               : (encima ? estilo->FontColorCloseOver : estilo->FontColorClose));
        } else if (FTree.Enabled && (FTree.ColorNodeSelect != clNone || FTree.ColorFontNodeSelect != clNone) && o &&
                   o.get() == FTree.FObjectSelect) {
            colorFondo = FTree.ColorNodeSelect != clNone ? FTree.ColorNodeSelect : FFocusColorAdv;
            cv.setFontColor(FTree.ColorFontNodeSelect != clNone ? FTree.ColorFontNodeSelect : FFocusFontColorAdv);
        } else if (ARow == FItemIndex && !FHideFocus) {
            // When the tree marks its selected object with colours of its own, the current row
            // gets no second marking and looks ordinary.
            if ((FTree.Enabled && FTree.ColorNodeSelect != clNone) || FTree.ColorFontNodeSelect != clNone) {
                filaNormal(true);
            } else {
                colorFondo = FFocusColorAdv;
                cv.setFontColor(FFocusFontColorAdv);
            }
        } else {
            filaNormal(false);
        }
        if (fondo.isNull() && rellenar) {
            cv.setBrushColor(colorFondo);
            cv.fillRect(R);
        } else if (!fondo.isNull()) {
            dibujarFondo(cv, R, fondo);
        }
    }

    // 6. Borders.
    if (bordeIzq && width() > R.right() + 1) {
        cv.setPenColor(colorVert);
        cv.moveTo(R.left(), R.top());
        cv.lineTo(R.left(), R.bottom() + 1);
        R.setLeft(R.left() + 1);
    }
    if (bordeDer && width() > R.right() + 1) {
        cv.setPenColor(colorVert);
        cv.moveTo(R.right(), R.top());
        // lineTo leaves out its end pixel, so the target lies one below the last row of pixels.
        cv.lineTo(R.right(), R.bottom() + 1);
        R.setRight(R.right() - 1);
    }
    const TAdvObjetoGridPtr o = ARow >= FixedRows() ? getObjeto(ARow) : nullptr;
    const EstadoCelda e = estado;
    const bool encima = e == EstadoCelda::pressed || e == EstadoCelda::hover;

    // 7. Tree.
    if (o && FTree.Enabled && ACol == FTree.Column) {
        const bool k = !o->objetosHijos.empty();
        const int32_t indent = ((k && FTree.IncludeMarginStruct) || (!k && FTree.FinalNodeIncludeMarginStruct))
                                   ? FTree.MarginStruct * o->nivel
                                   : 0;
        // The indentation applies even when no icon is drawn.
        R.setLeft(R.left() + indent);
        if ((k || FTree.ShowIconToFinalNode) && FTree.Position == aalgIzquierda) {
            QImage icono;
            // Pointed-at pictures are used only if they exist; otherwise the normal one stays. A
            // childless row may choose its own icon from IconsNode, and that one has no pointed-at
            // variant.
            if (k && o->nodoAbierto)
                icono = encima && FTree.IconNodeOpenOver.width() > 0 ? FTree.IconNodeOpenOver : FTree.IconNodeOpen;
            else if (k)
                icono = encima && FTree.IconNodeCloseOver.width() > 0 ? FTree.IconNodeCloseOver : FTree.IconNodeClose;
            else if (o->iconNode >= 0 && size_t(o->iconNode) < FTree.IconsNode.size())
                icono = FTree.IconsNode[size_t(o->iconNode)];
            else
                icono = (encima || o.get() == FTree.FObjectSelect) && FTree.IconNodeOver.width() > 0 ? FTree.IconNodeOver
                                                                                                     : FTree.IconNode;
            const int32_t x = R.left() + FTree.LeftMarginIconNode;
            if (!icono.isNull())
                cv.painter().drawImage(x, R.top() + (R.height() - icono.height()) / 2, icono);
            // The text begins behind the icon and its margins, as margenArbol reckons.
            R.setLeft(x + icono.width() + FTree.RightMarginIconNode);
        }
    }

    // 8. Margins.
    R.setLeft(R.left() + col.margen);
    R.setRight(R.right() - col.margen);

    if (ARow < FixedRows()) {
        // 9. Header content.
        if (col.ordenacion) {
            // A sorted column shows the glyph of its direction; one that is not sorted shows the
            // neutral one, or its variant under the mouse.
            QImage glifo = col.orderCol == 0   ? col.FGlyphAscSelected
                           : col.orderCol == 1 ? col.FGlyphDecSelected
                           : (e == EstadoCelda::hover && col.FGlyphAscOver.width() > 0) ? col.FGlyphAscOver
                                                                                       : col.FGlyphAsc;
            if (col.alineacionOrdenacion == aalgIzquierda) {
                cv.painter().drawImage(R.left(), R.top() + (R.height() - glifo.height()) / 2, glifo);
                // The glyph takes its width from the caption's room, so the two do not overlap.
                R.setLeft(R.left() + glifo.width());
            } else if (col.alineacionOrdenacion == aalgDerecha) {
                cv.painter().drawImage(R.right() + 1 - glifo.width(), R.top() + (R.height() - glifo.height()) / 2, glifo);
                R.setRight(R.right() - glifo.width());
            }
        }
        if (col.FCabeceraComboBoxVisible && col.FCabeceraComboBox) {
            TAdvListGridComboBox& b = *col.FCabeceraComboBox;
            // The mouse handlers test against this rectangle, so a click on the box relies on the
            // header having been painted.
            b.FPosition = R.marginsRemoved(b.Margin);
            R.setRight(b.FPosition.left() - 1);
            dibujarTexto(cv, R, col.cabecera, col.getAlineacionCabecera(), 0);
            dibujarComboBox(cv, b, ACol, ARow, e, true);
        } else if (!(col.tipoColumna == tcalgChecked && col.tipoCabecera == atccCheckedAll)) {
            dibujarTexto(cv, R, col.cabecera, col.getAlineacionCabecera(), 0);
        }
    } else if (o) {
        // 10. Data content by kind.
        const QString texto = o->tieneTexto(ACol) ? o->textos.at(ACol) : QString();
        const bool habilitada = GetEnabledCell(ACol, ARow);
        switch (col.tipoColumna) {
        case tcalgBoton: {
            // A disabled grid shows its active buttons as disabled without changing their stored
            // state.
            if (texto == QLatin1String("2") || (texto == QLatin1String("1") && !FHabilitado)) {
                dibujarImagen(cv, R, col.imagenDisabled, col);
            } else if (texto == QLatin1String("1")) {
                // Pressed comes before pointed at and that before the current row. Each step is
                // skipped when the column has no picture for it.
                const QImage& img = (e == EstadoCelda::pressed && !col.imagenDown.isNull())  ? col.imagenDown
                                    : (e == EstadoCelda::hover && !col.imagenOver.isNull()) ? col.imagenOver
                                    : (ARow == FItemIndex && !col.imagenFocus.isNull())     ? col.imagenFocus
                                                                                            : col.imagen;
                dibujarImagen(cv, R, img, col);
            } else if (texto.startsWith(QLatin1Char('E'))) {
                int32_t n;
                if (enteroDecimal(texto.mid(1), n) && n >= 0 && size_t(n) < col.estados.size())
                    dibujarImagen(cv, R, col.estados[size_t(n)], col);
            }
            break;
        }
        case tcalgChecked:
            // A cell that is not enabled shows the disabled picture whether or not it is checked.
            if (o->tieneTexto(ACol) && ACol < o->enabled.size() && o->enabled.at(ACol) == kFalso)
                dibujarImagen(cv, R, col.imagenDisabled, col);
            else if (texto == QLatin1String("1"))
                dibujarImagen(cv, R, col.imagenChecked, col);
            else if (texto == QLatin1String("0"))
                dibujarImagen(cv, R, col.imagen, col);
            break;
        case tcalgEstado:
            // A text in quotation marks is shown as words instead of a picture. The first and last
            // characters are cut off, so five characters leave the middle three.
            if (texto.startsWith(QLatin1Char('"'))) {
                dibujarTexto(cv, R, texto.mid(1, texto.size() - 2), col.alineacion, 0);
            } else {
                int32_t n;
                if (enteroDecimal(texto, n) && n >= 0 && size_t(n) < col.estados.size())
                    dibujarImagen(cv, R, col.estados[size_t(n)], col);
            }
            break;
        case tcalgProgressBar: {
            int32_t n;
            // Anything that is not a plain number from 0 to 100 leaves the cell empty.
            if (enteroDecimal(texto, n) && n >= 0 && n <= 100) {
                const int32_t alto = col.HeightProgressBar;
                const QRect barra(R.left(), R.top() + (R.height() - alto) / 2, R.width(), alto);
                const TGDIPFillPtr relleno = o->GetProgressFill(ACol);
                col.Appearance.dibujar(cv.painter(), barra, n, relleno.get());
                cv.setFontColor(col.Appearance.FontColor);
                cv.drawText(R, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(n) + QStringLiteral(" %"));
            }
            break;
        }
        case tcalgComboBox: {
            const TAdvListGridComboBoxPtr b = o->GetAdvListGridComboBox(ACol);
            if (b) {
                // Set again at each painting, because scrolling and layout move the cell. Clicks
                // and the list's position depend on it.
                b->FPosition = R.marginsRemoved(b->Margin);
                dibujarComboBox(cv, *b, ACol, ARow, e, habilitada);
            }
            break;
        }
        case tcalgColor:
            if (!texto.isEmpty())
                cv.fillRect(R, TColor(texto.toLongLong()));
            break;
        case tcalgEdit:
            if (col.FEdit) {
                const QFont fuente = col.FEdit->Font ? *col.FEdit->Font : font();
                // Text height plus 8, the same box that rectanguloEdicion calculates, so the
                // editor fits into the painted frame.
                const int32_t alto = TUtilsTexto::altoTexto(fuente) + 8;
                const QRect caja(R.left(), R.top() + (R.height() - alto) / 2, R.width(), alto);
                cv.setBrushColor(col.FEdit->Color);
                cv.setPenColor(col.FEdit->BorderColor);
                cv.rectangle(caja.left(), caja.top(), caja.right() + 1, caja.bottom() + 1);
                // The cell being edited leaves its text to the editor lying over it.
                if (!(FInplaceColAdv == ACol && FInplaceRowAdv == ARow)) {
                    cv.setFont(fuente);
                    cv.setFontColor(habilitada ? FontColor() : 0x006D6D6D);
                    cv.drawText(caja.adjusted(3, 3, -3, 0), Qt::AlignLeft | Qt::AlignTop, texto);
                }
            }
            break;
        case tcalgHiperVinculo:
            // The exception is caught in DrawCell, and the cell keeps what has been painted up to
            // here.
            if (!col.fuenteHipervinculo)
                throw EKorvex("no link font");
            cv.setFont(*col.fuenteHipervinculo);
            dibujarTexto(cv, R, texto, col.alineacion, 0);
            break;
        default:
            if (col.TextHTML)
                dibujarHTML(cv, R, texto);
            else
                dibujarTexto(cv, R, texto, col.alineacion, 0);
            break;
        }
    }

    // 11. Bottom line.
    if (lineaAbajo) {
        cv.setPenColor(colorHorz);
        // Drawn last and over the full width, so that no content covers it.
        cv.moveTo(L0, ARect.bottom());
        cv.lineTo(R0, ARect.bottom());
    }
}

// ---- Mouse, hints, editing and lists

QRect TAdvListGrid::rectCelda(int32_t row, int32_t col) const
{
    // Callers here name the row first, while CellRect expects the column first.
    return CellRect(col, row);
}

void TAdvListGrid::quitarHint()
{
    viewport()->setCursor(Qt::ArrowCursor);
    FShowHint = false;
    FHint.clear();
}

void TAdvListGrid::ponerHint(const QString& texto)
{
    // The same hint is left alone, so small mouse movements do not make it flicker.
    if (FHint == texto && FShowHint)
        return;
    // A tip still showing belongs to the former text. Here the new one is only recorded.
    if (QToolTip::isVisible())
        QToolTip::hideText();
    FHint = texto;
    FShowHint = true;
}

// Returns the link target under a mouse position in an HTML cell, or an empty text. The cell is
// laid out afresh, as no document is kept from the painting.
QString TAdvListGrid::anclaEn(int32_t row, int32_t col, int32_t X, int32_t Y) const
{
    const TAdvObjetoGridPtr o = getObjeto(row);
    const TAdvColumnaPtr c = getColumna(col);
    if (!o || !c || !o->tieneTexto(col))
        return QString();
    int32_t izq = 0;
    for (int32_t i = LeftCol(); i < col; ++i)
        izq += ColWidths(i);
    izq += c->margen + margenArbol(o.get(), col);
    int32_t arriba = 0;
    for (int32_t r = TopRow(); r < row; ++r)
        arriba += RowHeights(r);
    const int32_t avail = ColWidths(col) - 2 * c->margen - c->border - margenArbol(o.get(), col);
    TDocumentoCelda doc;
    doc.setDefaultFont(font());
    doc.setDocumentMargin(0);
    doc.setHtml(htmlCelda(o->textos.at(col)));
    // The width has to equal that of the painted text, or the lines would break elsewhere and the
    // link under the mouse would differ.
    doc.setTextWidth(std::max(1, avail));
    return doc.documentLayout()->anchorAt(QPointF(X - izq, Y - arriba));
}

void TAdvListGrid::MouseMove(Qt::KeyboardModifiers, int32_t X, int32_t Y)
{
    // While a list is open the grid shows no hover effects and changes no cursor.
    if (FListVisible)
        return;
    const TGridCoord celda = MouseCoord(X, Y);
    const QPoint nueva(celda.Y, celda.X);
    // Only a change of cell repaints; movements inside one cell leave the highlight as it is.
    if (nueva != posicionCursorGrid) {
        posicionCursorGrid = nueva;
        requestRepaint();
    }
    const TAdvColumnaPtr c = getColumna(celda.X);
    if (celda.Y < 0 || !c) {
        quitarHint();
        return;
    }
    if (celda.Y < FixedRows()) {
        if (c->FCabeceraComboBoxVisible && c->FCabeceraComboBox) {
            const bool dentro = c->FCabeceraComboBox->FPosition.adjusted(0, 0, 1, 1).contains(X, Y);
            if (dentro)
                quitarHint();
            // FMouseOver holds the state at the last painting, so a repaint is needed only when
            // the mouse crosses the edge of the box.
            if (dentro != c->FCabeceraComboBox->FMouseOver)
                requestRepaint();
            return;
        }
        if (c->cabecera.isEmpty()) {
            quitarHint();
            return;
        }
        const QFont f = c->FFixedFont ? *c->FFixedFont : font();
        const int32_t ancho = ColWidths(celda.X) - 2 * c->margen - c->border - (c->ordenacion ? c->FGlyphAscOver.width() : 0);
        const QStringList lineas = TUtilsTexto::lineasTexto(TUtilsTexto::ajustarTextoAncho(f, ancho, c->cabecera));
        const int32_t altoL = TUtilsTexto::altoTexto(f);
        const int32_t visibles = altoL > 0 ? RowHeights(celda.Y) / altoL : 0;
        // The caption needs a hint if it has more lines than FMultiline or than the row can show,
        // or if its last permitted line is too wide.
        const bool cabe = lineas.size() <= FMultiline &&
                          !(lineas.size() == FMultiline && !lineas.isEmpty() && TUtilsTexto::anchoTexto(f, lineas.last()) > ancho) &&
                          lineas.size() <= visibles;
        if (cabe)
            quitarHint();
        else
            ponerHint(c->cabecera);
        return;
    }
    const TAdvObjetoGridPtr o = getObjeto(celda.Y);
    const int32_t col = celda.X, row = celda.Y;
    if (c->tipoColumna == tcalgComboBox) {
        quitarHint();
        if (o) {
            const TAdvListGridComboBoxPtr b = o->GetAdvListGridComboBox(col);
            if (b && b->FPosition.adjusted(0, 0, 1, 1).contains(X, Y) != b->FMouseOver)
                requestRepaint();
        }
        return;
    }
    if (c->tipoColumna == tcalgEdit && o && GetEnabledCell(col, row)) {
        if (FInplaceColAdv == col && FInplaceRowAdv == row) {
            quitarHint();
        } else {
            const QRect r = rectanguloEdicion(row, col);
            quitarHint();
            // The text cursor appears only inside the frame of the edit box, the same area in
            // which MouseDown starts the editor.
            if (r.left() >= 0 && X > r.left() && X < r.right() && Y > r.top() && Y < r.bottom())
                viewport()->setCursor(Qt::IBeamCursor);
        }
        return;
    }
    if (!o || !o->tieneTexto(col)) {
        quitarHint();
        return;
    }
    const QString texto = o->textos.at(col);
    const int32_t avail = ColWidths(col) - 2 * c->margen - c->border - margenArbol(o.get(), col);
    if (c->TextHTML) {
        // HTML cells have no hint; the hand cursor shows that a link lies under the mouse.
        FShowHint = false;
        FHint.clear();
        viewport()->setCursor(anclaEn(row, col, X, Y).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        return;
    }
    switch (c->tipoColumna) {
    case tcalgChecked:
        viewport()->setCursor(c->cursorButton);
        FShowHint = false;
        FHint.clear();
        return;
    case tcalgEstado: {
        int32_t n;
        if (enteroDecimal(texto, n) && n >= 0 && size_t(n) < c->estados.size()) {
            viewport()->setCursor(c->cursorButton);
            // A state without a hint text of its own sets an empty one, which replaces the hint of
            // the cell before.
            ponerHint(n < c->estadosHint.size() ? c->estadosHint.at(n) : QString());
        } else {
            quitarHint();
        }
        return;
    }
    case tcalgBoton:
        if (texto == QLatin1String("1")) {
            viewport()->setCursor(c->cursorButton);
            ponerHint(c->hintImagen);
        } else {
            quitarHint();
        }
        return;
    default: break;
    }
    const bool enlace = c->tipoColumna == tcalgHiperVinculo;
    const QFont f = enlace && c->fuenteHipervinculo ? *c->fuenteHipervinculo : font();
    // The text is wrapped again at the room the cell offers, to learn whether the painted version
    // was shortened.
    const QStringList lineas = TUtilsTexto::lineasTexto(TUtilsTexto::ajustarTextoAncho(f, avail, texto));
    int32_t masAncha = 0;
    for (const auto& l : lineas)
        masAncha = std::max(masAncha, TUtilsTexto::anchoTexto(f, l));
    const int32_t altoL = TUtilsTexto::altoTexto(f);
    const int32_t visibles = altoL > 0 ? RowHeights(row) / altoL : 0;
    if (enlace) {
        viewport()->setCursor(Qt::PointingHandCursor);
        // With fitted row heights a link shows all its lines, so no hint is needed.
        if (FAdjustRowHeight) {
            FShowHint = false;
            FHint.clear();
            return;
        }
        if (lineas.isEmpty())
            viewport()->setCursor(Qt::ArrowCursor);
    } else {
        viewport()->setCursor(Qt::ArrowCursor);
    }
    bool cabe;
    // Fitted rows have room for all lines, and only a word wider than the column can be cut. Fixed
    // rows must also keep to the line limit and the row's height.
    if (FAdjustRowHeight)
        cabe = masAncha <= avail;
    else
        cabe = lineas.size() <= FMultiline && lineas.size() <= visibles && masAncha <= avail;
    if (cabe) {
        FShowHint = false;
        FHint.clear();
    } else {
        ponerHint(texto);
    }
}

void TAdvListGrid::MouseLeave()
{
    TDiagnosisStringGrid::MouseLeave();
    // The point (-1, -1) means no cell, so no cell counts as pointed at any more.
    posicionCursorGrid = QPoint(-1, -1);
    requestRepaint();
}

int32_t TAdvListGrid::altoItemLista() const
{
    // Without an open box the grid's own font is the measure. The sum matches the item height used
    // in abrirListaComboBox.
    const QFont f = FPickList && FPickList->FAdvListGridComboBox ? FPickList->FAdvListGridComboBox->Font : font();
    return QFontMetrics(f).height() + 2;
}

// Opens the list below the box if the point lies on it, and otherwise does nothing. The callers
// look at FListVisible to learn which it was.
void TAdvListGrid::abrirListaComboBox(TAdvListGridComboBox& b, int32_t X, int32_t Y)
{
    if (!b.FPosition.adjusted(0, 0, 1, 1).contains(X, Y))
        return;
    // The release belonging to this click would otherwise be handled as a click on the cell.
    FIgnorarMouseUp = true;
    // One list serves all boxes. It is created on first use, belongs to the grid and is filled
    // anew each time.
    if (!FPickList)
        FPickList = new TAdvPopupListbox(this);
    FPickList->clear();
    FPickList->indice = -1;
    FPickList->FAdvListGridComboBox = &b;
    FPickList->setFont(b.Font);
    FPickList->addItems(b.Items);
    FPickList->setCurrentRow(b.ItemIndex);
    const int32_t altoItem = QFontMetrics(b.Font).height() + 2;
    for (int i = 0; i < FPickList->count(); ++i)
        FPickList->item(i)->setSizeHint(QSize(b.FPosition.width(), altoItem));
    const int32_t n = int32_t(b.Items.size());
    // Up to six items are shown in full and more are scrolled. With items 18 high, four give 74
    // and six or more give 110.
    const int32_t alto = n < 7 ? n * altoItem + 2 : 6 * altoItem + 2;
    FPickList->resize(b.FPosition.width(), alto);
    QPoint p = viewport()->mapToGlobal(QPoint(b.FPosition.left(), b.FPosition.bottom() + 1));
    const QScreen* pantalla = screen();
    const int32_t altoPantalla = pantalla ? pantalla->geometry().height() : 768;
    // If the list would pass the lower edge of the screen it goes above the box, raised by its own
    // height and that of the box.
    if (altoPantalla < p.y() + alto)
        p.setY(p.y() - alto - b.FPosition.height());
    FPickList->move(p);
    FPickList->show();
    FListVisible = true;
    FPickList->setFocus(Qt::PopupFocusReason);
    requestRepaint();
}

// Single exit for the list, whether a choice was accepted or not. A second call finds FListVisible
// false and does nothing.
void TAdvListGrid::listaCerrada(bool accept)
{
    if (!FListVisible || !FPickList)
        return;
    TAdvListGridComboBox* b = FPickList->FAdvListGridComboBox;
    FPickList->ocultarHint();
    FPickList->hide();
    FListVisible = false;
    if (b) {
        // Without acceptance the box keeps its former choice.
        if (accept && FPickList->currentRow() != b->ItemIndex)
            b->ItemIndex = FPickList->currentRow();
        requestRepaint();
        // The handler is called on each acceptance, even if the same item was chosen again. Column
        // and row are those recorded when the box was last painted.
        if (accept && OnComboBoxChange)
            OnComboBoxChange(this, b, b->FCol, b->FRow);
    }
}

// Frame of the edit box in a cell. If the cell cannot be edited, the result has a left edge of -1,
// which the callers test for.
QRect TAdvListGrid::rectanguloEdicion(int32_t row, int32_t col) const
{
    const TAdvColumnaPtr c = getColumna(col);
    if (!c || !c->FEdit)
        return QRect(QPoint(-1, -1), QPoint(-2, -2));
    const QRect celda = CellRect(col, row);
    // A cell cut off by the edge of the view has less height than its row, and no editor is placed
    // there.
    if (celda.isEmpty() || celda.height() != RowHeights(row))
        return QRect(QPoint(-1, -1), QPoint(-2, -2));
    const QFont f = c->FEdit->Font ? *c->FEdit->Font : font();
    const int32_t alto = TUtilsTexto::altoTexto(f);
    // The box is 8 higher than the text and centred: a cell of 30 with a text height of 14 has a
    // box of 22, starting 4 below the cell's top.
    const int32_t top = celda.top() + (celda.height() - alto - 8) / 2;
    return QRect(QPoint(celda.left() + c->margen, top), QPoint(celda.right() + 1 - c->margen - 1, top + alto + 8 - 1));
}

// Puts the editor on a cell at FRectEdit, which the caller must have set. An edit in another cell
// is finished first, so its text is stored.
void TAdvListGrid::mostrarEditor(int32_t row, int32_t col)
{
    if (FInplaceEditAdv && FInplaceColAdv == col && FInplaceRowAdv == row) {
        FInplaceEditAdv->Move(FRectEdit);
        return;
    }
    if (FInplaceEditAdv && FInplaceColAdv != -1)
        finalizarEdicion();
    if (!FInplaceEditAdv)
        FInplaceEditAdv = new TInplaceEdit(this);
    // UpdateContents reads the cell from these two fields, so they have to be set before it is
    // called.
    FInplaceColAdv = col;
    FInplaceRowAdv = row;
    FInplaceEditAdv->UpdateContents();
    FInplaceEditAdv->Move(FRectEdit);
}

void TAdvListGrid::iniciarEdicion(int32_t row, int32_t col, int32_t X, int32_t Y, bool habiaEdicion)
{
    // The editor lies inside the painted frame, so the border stays visible. reubicarEditor uses
    // the same offsets.
    FRectEdit = rectanguloEdicion(row, col).adjusted(3, 3, -3, -1);
    mostrarEditor(row, col);
    TDiagnosisStringGrid::MouseDown(Qt::LeftButton, {}, X, Y);
    if (habiaEdicion)
        FInplaceEditAdv->FClickTime = 0;
    FInplaceEditAdv->setFocus(Qt::MouseFocusReason);
    // The caret lands where the user clicked.
    FInplaceEditAdv->setCursorPosition(FInplaceEditAdv->cursorPositionAt(QPoint(X, Y) - FRectEdit.topLeft()));
    // Starts the time span in which the next press on the editor counts as the second click of a
    // double click.
    FInplaceEditAdv->FClickTime = Clock::current()->ms();
}

// Stores the text and closes the editor. The result tells whether an edit was really running, not
// whether the text changed.
bool TAdvListGrid::finalizarEdicion()
{
    if (!FInplaceEditAdv)
        return false;
    const bool activa = FInplaceColAdv != -1 && FInplaceRowAdv != -1;
    // The text is stored before the cell fields are reset, as they say which row it belongs to.
    if (activa) {
        const TAdvObjetoGridPtr o = getObjeto(FInplaceRowAdv);
        if (o && o->tieneTexto(FInplaceColAdv))
            o->textos[FInplaceColAdv] = FInplaceEditAdv->text();
    }
    FInplaceColAdv = -1;
    FInplaceRowAdv = -1;
    FInplaceEditAdv->Hide();
    requestRepaint();
    return activa;
}

void TAdvListGrid::reubicarEditor()
{
    if (!FInplaceEditAdv || FInplaceColAdv == -1)
        return;
    // Called after scrolling and after a layout, when the edited cell may have another place or
    // size.
    const QRect r = rectanguloEdicion(FInplaceRowAdv, FInplaceColAdv);
    // The cell is no longer fully in view, so the edit ends and its text is stored.
    if (r.left() < 0) {
        finalizarEdicion();
        return;
    }
    FRectEdit = r.adjusted(3, 3, -3, -1);
    FInplaceEditAdv->Move(FRectEdit);
}

void TAdvListGrid::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y, bool doble)
{
    // With the list open, a click in the grid only closes it, without a choice. Its release is
    // ignored as well.
    if (FListVisible) {
        FIgnorarMouseUp = true;
        listaCerrada(false);
        setFocus(Qt::MouseFocusReason);
        downGrid = QPoint(-1, -1);
        requestRepaint();
        return;
    }
    // The edit ends before the click is evaluated, so the handlers already find the new text in
    // the row.
    const bool habiaEdicion = finalizarEdicion();
    const TGridCoord celda = MouseCoord(X, Y);
    // Remembered for MouseUp, which acts on a cell only if press and release hit the same one.
    downGrid = QPoint(celda.Y, celda.X);
    const TAdvColumnaPtr c = getColumna(celda.X);
    if (FHabilitado && c && celda.Y >= 0) {
        if (celda.Y < FixedRows()) {
            if (c->FCabeceraComboBoxVisible && c->FCabeceraComboBox) {
                abrirListaComboBox(*c->FCabeceraComboBox, X, Y);
                // A click beside the box leaves the list closed and goes on to the base grid like
                // any other.
                if (FListVisible)
                    return;
            }
        } else {
            const TAdvObjetoGridPtr o = getObjeto(celda.Y);
            if (FTree.Enabled && o && celda.X == FTree.Column) {
                if (!o->objetosHijos.empty()) {
                    int32_t r = celda.Y;
                    // The row is handed over by reference and may come back shifted. False means
                    // that the rows changed and the selection must be made here.
                    if (!cambiarEstadoNodo(r)) {
                        // Follows the node to its new row, as the old one may now show another
                        // object.
                        downGrid.setX(r);
                        setItemIndex(r);
                        Click();
                        SelectCell(celda.X, r);
                        if (r >= 0 && r < RowCount())
                            setRow(r);
                        return;
                    }
                } else {
                    FTree.FObjectSelect = o.get();
                }
            }
            // Disabled cells do not open their list and, below, do not start the editor. Their
            // click still reaches the base grid and can select the row.
            if (c->tipoColumna == tcalgComboBox && o && GetEnabledCell(celda.X, celda.Y)) {
                const TAdvListGridComboBoxPtr b = o->GetAdvListGridComboBox(celda.X);
                if (b) {
                    abrirListaComboBox(*b, X, Y);
                    if (FListVisible)
                        return;
                }
            }
            if (c->tipoColumna == tcalgEdit && o && GetEnabledCell(celda.X, celda.Y)) {
                const QRect r = rectanguloEdicion(celda.Y, celda.X);
                // Only a click inside the frame starts an edit; one beside it just selects the
                // row.
                if (r.left() >= 0 && X > r.left() && X < r.right() && Y > r.top() && Y < r.bottom()) {
                    iniciarEdicion(celda.Y, celda.X, X, Y, habiaEdicion);
                    return;
                }
            }
        }
    }
    TDiagnosisStringGrid::MouseDown(Button, Shift, X, Y, doble);
}

void TAdvListGrid::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)
{
    const TGridCoord celda = MouseCoord(X, Y);
    // Copied before the reset. The pressed look must end with the release even if nothing else is
    // done.
    const QPoint pulsada = downGrid;
    downGrid = QPoint(-1, -1);
    posicionCursorGrid = QPoint(celda.Y, celda.X);
    requestRepaint();
    if (!FHabilitado)
        return;
    TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
    // The press opened or closed a list, and its release must not count as a click on the cell
    // below.
    if (FIgnorarMouseUp) {
        FIgnorarMouseUp = false;
        return;
    }
    const TAdvColumnaPtr c = getColumna(celda.X);
    if (!c || celda.Y < 0)
        return;
    const int32_t col = celda.X, row = celda.Y;
    if (row < FixedRows()) {
        if (c->tipoColumna == tcalgChecked && c->tipoCabecera == atccCheckedAll && !listaObjetos.empty()) {
            // If all rows are checked the click clears them, otherwise it checks them all. A
            // partial selection therefore becomes a complete one.
            const bool todas = int32_t(listaObjetos.size()) == c->selCount;
            checkAll(!todas, col);
            if (OnClickCheck)
                OnClickCheck(this, nullptr, col, row, c->selCount != 0);
        }
        if (c->ordenacion)
            ordenarColumna(col);
        return;
    }
    // Pressing on one cell and releasing on another is no click.
    if (pulsada != QPoint(row, col))
        return;
    TAdvObjetoGridPtr o = getObjeto(FItemIndex);
    if (Button == Qt::RightButton && OnRightClick) {
        TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
        // For a right click the row under the mouse counts, and it also becomes the current one.
        o = getObjeto(row);
        if (row < RowCount())
            setRow(row);
    }
    if (!o || !o->tieneTexto(col))
        return;
    TObject* slot0 = o->objetos.empty() ? nullptr : o->objetos[0].get();
    const QString texto = o->textos.at(col);
    // HTML is tested first, so such a cell reacts only to its links, whatever the kind of its
    // column.
    if (c->TextHTML) {
        const QString href = anclaEn(row, col, X, Y);
        if (!href.isEmpty() && OnClickHiperVinculo)
            OnClickHiperVinculo(this, slot0, col, row, href);
    } else if (c->tipoColumna == tcalgBoton && texto == QLatin1String("1")) {
        if (OnClickButton)
            OnClickButton(this, slot0, col, row);
    } else if (c->tipoColumna == tcalgHiperVinculo) {
        if (OnClickHiperVinculo)
            OnClickHiperVinculo(this, slot0, col, row, QString());
    } else if (c->tipoColumna == tcalgChecked) {
        if (col < o->enabled.size() && o->enabled.at(col) == kVerdadero) {
            SetChecked(col, row, !GetChecked(col, row));
            // The header picture depends on whether all rows are checked, which this click may
            // have changed.
            if (c->tipoCabecera == atccCheckedAll && FixedRows() > 0)
                InvalidateCell(col, 0);
            if (OnClickCheck)
                OnClickCheck(this, slot0, col, row, GetChecked(col, row));
        }
    } else if (c->tipoColumna == tcalgEstado) {
        int32_t estado;
        // A text that is no plain number, for instance one in quotation marks, is reported as
        // state -1.
        if (!enteroDecimal(texto, estado))
            estado = -1;
        if (OnClickEstado)
            OnClickEstado(this, slot0, col, row, estado);
    } else if (Button == Qt::RightButton && OnRightClick) {
        OnRightClick(this, slot0, 0, Row());
    }
}

// ---- In-place editor

TAdvListGrid::TInplaceEdit::TInplaceEdit(TAdvListGrid* grid) : QLineEdit(grid->viewport()), FAdvListGrid(grid)
{
    // The editor is a child of the viewport, so cell rectangles can be used as its geometry
    // without conversion.
    setFrame(false);
    setTextMargins(2, 2, 2, 0);
    hide();
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Texts set by UpdateContents are no input by the user and must not be written back or
        // reported.
        if (!updateText)
            return;
        const int32_t col = FAdvListGrid->FInplaceColAdv, row = FAdvListGrid->FInplaceRowAdv;
        const TAdvObjetoGridPtr o = FAdvListGrid->getObjeto(row);
        if (o && o->tieneTexto(col)) {
            // The row takes each change at once, so the handler already finds the new text in the
            // object.
            o->textos[col] = t;
            if (FAdvListGrid->OnChangeTextEdit)
                FAdvListGrid->OnChangeTextEdit(this, o.get(), col, row);
        }
    });
}

void TAdvListGrid::TInplaceEdit::UpdateContents()
{
    // From here until the flag is raised again the change signal has no effect, or clearing the
    // field would empty the cell just entered.
    updateText = false;
    setText(QString());
    setInputMask(QString());
    const TAdvObjetoGridPtr o = FAdvListGrid->getObjeto(FAdvListGrid->FInplaceRowAdv);
    if (o && o->tieneTexto(FAdvListGrid->FInplaceColAdv))
        setText(o->textos.at(FAdvListGrid->FInplaceColAdv));
    setMaxLength(32767);
    updateText = true;
    const TAdvColumnaPtr c = FAdvListGrid->getColumna(FAdvListGrid->FInplaceColAdv);
    if (c && c->FEdit) {
        QPalette pal = palette();
        pal.setColor(QPalette::Base, TUtils::aQColor(c->FEdit->Color));
        setPalette(pal);
        // The same choice of font as in dibujarCelda, so the text does not jump when the editor
        // appears.
        setFont(c->FEdit->Font ? *c->FEdit->Font : FAdvListGrid->font());
    }
}

void TAdvListGrid::TInplaceEdit::Move(const QRect& r)
{
    if (r.isEmpty()) {
        Hide();
        return;
    }
    setGeometry(r);
    show();
    // The focus moves to the editor only if the grid has it. A mere change of place must not take
    // it from another control.
    if (FAdvListGrid->hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void TAdvListGrid::TInplaceEdit::Hide()
{
    if (isHidden())
        return;
    // Asked before hiding, since a hidden widget loses the focus. Only a focus the editor held is
    // returned to the grid.
    const bool foco = hasFocus();
    hide();
    if (foco)
        FAdvListGrid->setFocus(Qt::OtherFocusReason);
}

void TAdvListGrid::TInplaceEdit::mousePressEvent(QMouseEvent* e)
{
    // A press soon after the click that started editing is the second click of a double click.
    if (e->button() == Qt::LeftButton && FClickTime != 0 &&
        Clock::current()->ms() - FClickTime < QApplication::doubleClickInterval()) {
        FClickTime = 0;
        QLineEdit::mouseDoubleClickEvent(e);
        return;
    }
    FClickTime = 0;
    QLineEdit::mousePressEvent(e);
}

void TAdvListGrid::TInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    // Only keys that produce a text are offered to the handler; arrows and other control keys
    // without one go straight to the field.
    if (!t.isEmpty() && FAdvListGrid->OnKeyPressEdit) {
        QChar k = t.at(0);
        const TAdvObjetoGridPtr o = FAdvListGrid->getObjeto(FAdvListGrid->FInplaceRowAdv);
        FAdvListGrid->OnKeyPressEdit(this, o.get(), FAdvListGrid->FInplaceColAdv, FAdvListGrid->FInplaceRowAdv, k);
        // The handler answers through k: a null character suppresses the key.
        if (k.isNull())
            return;
        if (k != t.at(0)) {
            // For another character a new event is built with the same key and modifiers, as the
            // text of the original cannot be replaced.
            QKeyEvent cambiado(e->type(), e->key(), e->modifiers(), QString(k));
            QLineEdit::keyPressEvent(&cambiado);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

// ---- Drop-down list

TAdvPopupListbox::TAdvPopupListbox(TAdvListGrid* grid)
    : QListWidget(grid), FAdvListGrid(grid)
{
    // A top-level tool window that the grid owns.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The list appears without activating its window; abrirListaComboBox then gives it the focus
    // explicitly.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, moves would arrive only with a button held down and the hints for long
    // items would not appear.
    setMouseTracking(true);
    hide();
}

void TAdvPopupListbox::mouseMoveEvent(QMouseEvent* e)
{
    QListWidget::mouseMoveEvent(e);
    const QPoint p = e->position().toPoint();
    if (!viewport()->rect().adjusted(2, 0, -2, 0).contains(p))
        return;
    QListWidgetItem* it = itemAt(p);
    const QFont f = FAdvListGridComboBox ? FAdvListGridComboBox->Font : font();
    // An item that fits needs no hint, and one left over from another item is removed.
    if (!it || TUtilsTexto::anchoTexto(f, it->text()) <= viewport()->width()) {
        ocultarHint();
        return;
    }
    const int32_t i = row(it);
    // indice holds the item whose hint is showing, so moving within it does not show the tip
    // again.
    if (i == indice)
        return;
    indice = i;
    // Laid over the item, 3 pixels higher and 1 further left, as wide as its text (at most the list + 120).
    const QRect r = visualItemRect(it);
    QToolTip::showText(viewport()->mapToGlobal(r.topLeft() - QPoint(1, 3)), it->text(), this, QRect(),
                       -1);
}

void TAdvPopupListbox::leaveEvent(QEvent* e)
{
    QListWidget::leaveEvent(e);
    ocultarHint();
}

void TAdvPopupListbox::ocultarHint()
{
    // The tip window is shared by the whole program, so it is hidden only if this list had put up
    // a hint.
    if (indice != -1 && QToolTip::isVisible())
        QToolTip::hideText();
    indice = -1;
}

void TAdvPopupListbox::CloseUp(bool accept)
{
    FAdvListGrid->listaCerrada(accept);
}

void TAdvPopupListbox::mouseReleaseEvent(QMouseEvent* e)
{
    // The base class goes first, so the current row below is set after its own handling.
    QListWidget::mouseReleaseEvent(e);
    const QPoint p = e->position().toPoint();
    const bool dentro = p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() < height();
    if (dentro) {
        QListWidgetItem* item = itemAt(p);
        if (item)
            setCurrentItem(item);
    }
    // A release inside accepts the current row, even on the empty area below the items. One
    // outside closes the list without a choice.
    CloseUp(dentro);
    FAdvListGrid->setFocus(Qt::OtherFocusReason);
}

void TAdvPopupListbox::focusOutEvent(QFocusEvent* e)
{
    QListWidget::focusOutEvent(e);
    // Hiding the list also takes its focus away. By then it is no longer visible, so the closing
    // is not started again from here.
    if (isVisible())
        CloseUp(false);
}

void TAdvPopupListbox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        CloseUp(false);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Arrow keys only move the current row in the list. The box takes the choice over with
        // this call and not before.
        CloseUp(true);
        return;
    }
    QListWidget::keyPressEvent(e);
}

} // namespace korvex
