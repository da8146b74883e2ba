/*
 * Draws and drives a one-column tree of paragraphs inside a scroll area. The trees in raices_ own
 * the paragraphs; listaObjetos holds raw pointers to the rows now shown, in display order, and
 * drawing, selection and search work from that list. Opening or closing a node edits the list and
 * the row count, after which recalcularTamano measures the rows and makes the grid as high as
 * their sum, so the scroll area does the scrolling. Rows added with anadirObjeto need a call to
 * updateObjetos before they are laid out. Measuring, drawing and hit testing each work out the
 * same text area, so a change of spacing has to be made in all three.
 */
#include "techinfo/viewers/ListGrid_DatosTecnicos.h"

#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "techinfo/viewers/Visor_DatosTecnicos.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>

namespace korvex {

namespace {

// Lower limit for the height of a tpTexto row; the other kinds use the grid's default row height.
constexpr int32_t kAltoMinimoTexto = 40;
constexpr int32_t kPasoTab = 10;

// Writes the low byte first, because a TColor keeps red there, blue in the third byte. A value of
// 0x80FFFF from colorARGB gives "#FFFF80".
QString colorHtml(TColor c)
{
    const TColor rgb = TUtils::colorARGB(c);
    return QStringLiteral("#%1%2%3")
        .arg(rgb & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((rgb >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((rgb >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Non-overlapping positions of the term in the text.
std::vector<qsizetype> posicionesTermino(const QString& texto, const QString& termino)
{
    std::vector<qsizetype> r;
    // An empty term would never move the search position forward, so the loop below would not end.
    if (termino.isEmpty())
        return r;
    qsizetype p = texto.indexOf(termino);
    while (p >= 0) {
        r.push_back(p);
        // Goes on after the whole hit, so hits do not overlap: "aa" is found in "aaaa" at 0 and 2,
        // and in "aaa" at 0 alone.
        p = texto.indexOf(termino, p + termino.size());
    }
    return r;
}

} // namespace

// Search positions found in the upper-case text are used to cut the original, so both must have
// the same length. When the locale's conversion changes the length, characters are converted
// singly and those that would grow stay as they are: "straße" would become the longer "STRASSE",
// so the result is "STRAßE".
QString mayusculasLocales(const QString& texto)
{
    const QLocale locale;
    QString r = locale.toUpper(texto);
    if (r.size() == texto.size())
        return r;
    r = texto;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QString u = locale.toUpper(QString(texto[i]));
        if (u.size() == 1)
            r[i] = u[0];
    }
    return r;
}

// The owner is required; a null one throws. visor_ stays null when the owner is a scroll area of
// another class, and then the width adjustment and the "#" jumps are skipped.
TListGrid_DatosTecnicos::TListGrid_DatosTecnicos(QScrollArea* owner)
    : TDiagnosisStringGrid(owner), Scroll(owner), visor_(dynamic_cast<TVisor_DatosTecnicos*>(owner))
{
    if (!owner)
        throw EInvalidGridOperation(QStringLiteral("Invalid class typecast"));
    setBorderStyle(TBorderStyle::bsNone);
    setDefaultDrawing(false);
    setDefaultRowHeight(14);
    setGridLineWidth(0);
    setRowCount(3);
    QFont f(QStringLiteral("Arial"));
    setFont(f);
    setFixedCols(0);
    setColCount(1);
    setScrollBars(TScrollStyle::ssNone);
    setOptions(Options() & ~TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine));
    // One less than the first data row means that nothing is selected.
    FItemIndex = FixedRows() - 1;
}

TListGrid_DatosTecnicos::~TListGrid_DatosTecnicos() = default;

// Here `fila` counts paragraphs from 0, while getObjeto expects a grid row, so the fixed rows are
// added. The mark-up is removed from the text.
QString TListGrid_DatosTecnicos::textoCelda(int columna, int fila) const
{
    (void)columna;
    const auto* row = getObjeto(fila + FixedRows());
    return row ? TMiniHtml::separarMarcado(row->texto()).plano : QString();
}

void TListGrid_DatosTecnicos::setPictureContainer(TGDIPPictureContainer* c)
{
    if (c == FPictureContainer)
        return;
    FPictureContainer = c;
    requestRepaint();
}

// --- Rows.

void TListGrid_DatosTecnicos::anadirObjeto(TObjetoDatosTecnicosPtr objeto, bool abrirObjeto, int32_t level)
{
    if (!objeto)
        return;
    objeto->nivel = 0;
    TObjetoDatosTecnicos* raiz = objeto.get();
    raices_.push_back(std::move(objeto));
    listaObjetos.push_back(raiz);
    if (!abrirObjeto || (level <= 0 && level != -1))
        return;
    // A std::function, so that the lambda can call itself. A child is listed before its own
    // children, which gives the display order.
    std::function<void(TObjetoDatosTecnicos*)> abrir = [&](TObjetoDatosTecnicos* row) {
        row->nodoAbierto = true;
        for (const auto& h : row->objetosHijos()) {
            h->nivel = row->nivel + 1;
            h->nodoAbierto = false;
            listaObjetos.push_back(h.get());
            if (h->tieneHijos() && (level == -1 || h->nivel < level))
                abrir(h.get());
        }
    };
    abrir(raiz);
}

// Takes a grid row, fixed rows included. Fixed rows, the blank row of an empty grid and indexes
// out of range give null, which callers use as "no paragraph here".
TObjetoDatosTecnicos* TListGrid_DatosTecnicos::getObjeto(int32_t index) const
{
    const int32_t i = index - FixedRows();
    if (i < 0 || i >= int32_t(listaObjetos.size()))
        return nullptr;
    return listaObjetos[size_t(i)];
}

// Drops the list of hits but not FSearch, which textoDibujado still uses to highlight.
void TListGrid_DatosTecnicos::liberarBusqueda()
{
    listaObjetosBusqueda.clear();
    FIndexBusqueda = -1;
}

void TListGrid_DatosTecnicos::borrarObjetos()
{
    // The hit list and listaObjetos point into the trees of raices_, so both are emptied before
    // the rows are destroyed.
    liberarBusqueda();
    FPosBusqueda = -1;
    FTotalBusqueda = 0;
    listaObjetos.clear();
    raices_.clear();
    // One blank data row remains; getObjeto gives null for it and DrawCell paints just its
    // background.
    setRowCount(FixedRows() + 1);
    FItemIndex = FixedRows() - 1;
    requestRepaint();
}

// Brings the grid into line with listaObjetos after rows were added: row count, no selection,
// width, heights, and the view back at the first row.
void TListGrid_DatosTecnicos::updateObjetos()
{
    setUpdatesEnabled(false);
    const int32_t n = int32_t(listaObjetos.size());
    // An empty grid still keeps one data row: with one fixed row and no paragraphs the count is 2,
    // and with no fixed rows the next check raises 0 to 1.
    setRowCount(n + FixedRows() + ((n == 0 && FixedRows() > 0) ? 1 : 0));
    if (RowCount() == 0)
        setRowCount(1);
    FItemIndex = FixedRows() - 1;
    // The viewer first gives the grid its width (with or without a scroll bar), so that the rows are laid
    // out once, at the width they are shown at.
    if (visor_)
        visor_->ajustarGrid();
    recalcularTamano();
    setUpdatesEnabled(true);
    setTopRow(FixedRows());
    setLeftCol(0);
    requestRepaint();
}

QFont TListGrid_DatosTecnicos::fuenteDe(const TObjetoDatosTecnicos& row) const
{
    return row.FFuente ? row.FFuente->fuente : font();
}

TColor TListGrid_DatosTecnicos::colorDe(const TObjetoDatosTecnicos& row) const
{
    return row.FFuente ? row.FFuente->color : FontColor();
}

// Gives the text area from the margins, the row's tab and its node icon. In a cell 400 wide
// starting at 0, with tab 2 and no tree effect, it starts at 35 and is 350 wide. `icono` is
// written only when the tree effect and its icons are on.
QRect TListGrid_DatosTecnicos::areaTexto(const TObjetoDatosTecnicos& row, const QRect& celda, QImage* icono) const
{
    QRect r(QPoint(celda.left() + FMargen + row.FIndiceTab * kPasoTab, celda.top()),
            QPoint(celda.right() - FMargen, celda.bottom()));
    if (EfectoArbol && ShowIconRoot) {
        QImage ic;
        // A closed node takes the "open" icon, the action a click would perform; an open one takes
        // the "close" icon. The row's own icon goes before the grid's.
        if (row.tieneHijos() && !row.nodoAbierto)
            ic = !row.FIconRootOpen.isNull() ? row.FIconRootOpen : (IconRootOpen.height() > 0 ? IconRootOpen : QImage());
        else if (row.tieneHijos())
            ic = !row.FIconRootClose.isNull() ? row.FIconRootClose
                                              : (IconRootClose.height() > 0 ? IconRootClose : QImage());
        else
            ic = !row.FIconoNoRoot.isNull() ? row.FIconoNoRoot : IconNoRoot;
        // Both icon margins count even when the row has no icon.
        r.setLeft(r.left() + LeftMarginIconNode + (ic.isNull() ? 0 : ic.width()) + RightMarginIconNode);
        if (icono)
            *icono = ic;
    }
    return r;
}

// Measures a row for a grid width without changing anything. The widths must match those used in
// DrawCell, or the text would wrap into a different number of lines than the row has room for.
int32_t TListGrid_DatosTecnicos::alturaFila(const TObjetoDatosTecnicos& row, int32_t ancho) const
{
    const int32_t minimo = row.FTipoParrafo == tpTexto ? kAltoMinimoTexto : DefaultRowHeight();
    const QRect area = areaTexto(row, QRect(0, 0, ancho, 1));
    int32_t w = area.width();
    int32_t h = 0;
    switch (row.FTipoParrafo) {
    case tpRamek: {
        const QFont f = fuenteDe(row);
        // The 54 pixels kept free on the right leave space for the link icon after the last line;
        // DrawCell and enZona use the same number. Two lines of 16 pixels give a height of 2 * 16
        // + 12 = 44.
        const QString envuelto = TUtilsTexto::ajustarTextoAncho(f, w - 54, row.texto().trimmed());
        h = TUtils::numeroLineas(envuelto) * TUtilsTexto::altoTexto(f) + 12;
        break;
    }
    case tpImagen:
        h = row.FImagen.height() + 12;
        break;
    case tpTexto:
    case tpHipervinculo:
        if (!row.FImagen.isNull())
            w -= row.FImagen.width() + 5;
        // The height is that of the kept mark-up: search highlights only colour the text.
        h = renderer_.altura(TMiniHtml::textoRenderer(row.texto()), w, fuenteDe(row), FPictureContainer) + 12;
        break;
    }
    // A tpTexto row with a single 16-pixel line needs 28 and is raised to 40.
    return std::max(minimo, h);
}

// Measures the rows afresh for the given width and leaves the stored row heights alone, so a width
// can be tried before the grid takes it.
int32_t TListGrid_DatosTecnicos::getTotalHeight(int32_t realWidth) const
{
    int32_t total = 0;
    for (int32_t i = 0; i < FixedRows(); ++i)
        total += RowHeights(i);
    for (const auto* row : listaObjetos)
        total += alturaFila(*row, realWidth);
    return total;
}

bool TListGrid_DatosTecnicos::superaAltura(int32_t realWidth, int32_t limite) const
{
    int32_t total = 0;
    for (int32_t i = 0; i < FixedRows(); ++i)
        total += RowHeights(i);
    for (const auto* row : listaObjetos) {
        // Tested before the next row is measured, since measuring lays out text. With a limit of
        // 100 and rows of 40, the sum reaches 120 after three rows and a fourth is not measured. A
        // sum equal to the limit does not exceed it.
        if (total > limite)
            return true;
        total += alturaFila(*row, realWidth);
    }
    return total > limite;
}

// Lays out the shown rows at the current width and gives the grid their total height. Whatever
// changes listaObjetos or the width must end here before positions are read from RowHeights.
void TListGrid_DatosTecnicos::recalcularTamano()
{
    // The resize below leads back here through Resize(); the flag stops that inner call.
    if (recalculando_)
        return;
    recalculando_ = true;
    const int32_t ancho = width();
    setColWidths(0, ancho);
    bool cambio = false;
    int32_t total = 0;
    for (int32_t i = 0; i < FixedRows(); ++i)
        total += RowHeights(i);
    for (size_t i = 0; i < listaObjetos.size(); ++i) {
        const int32_t fila = int32_t(i) + FixedRows();
        const int32_t h = alturaFila(*listaObjetos[i], ancho);
        total += h;
        // Between anadirObjeto and updateObjetos the list can be longer than the grid's row count,
        // and such rows have no height to write yet.
        if (fila < RowCount())
            cambio |= escribirAltoFila(fila, h);
    }
    // Announced once after all heights are written, not once for each row.
    if (cambio)
        RowHeightsChanged();
    // Without paragraphs the loop added nothing, so the height is that of the fixed rows plus the
    // blank row.
    if (listaObjetos.empty())
        total = getTotalHeight(ancho) + (RowCount() > FixedRows() ? RowHeights(FixedRows()) : 0);
    if (height() != total)
        resize(ancho, total);
    // A resize made inside the grid's own resize event leaves the scroll area's client at the size of that
    // event; the grid has no frame, margins or scroll bars, so its client is the whole grid.
    if (viewport()->size() != size())
        viewport()->setGeometry(rect());
    recalculando_ = false;
}

void TListGrid_DatosTecnicos::Resize()
{
    TDiagnosisStringGrid::Resize();
    recalcularTamano();
}

// The row must be closed, as its children would otherwise be listed twice. Entries after `indice`
// move down by the number returned, so an index taken earlier for a later row is no longer valid.
int32_t TListGrid_DatosTecnicos::abrirEn(size_t indice)
{
    TObjetoDatosTecnicos* row = listaObjetos[indice];
    row->nodoAbierto = true;
    std::vector<TObjetoDatosTecnicos*> hijos;
    for (const auto& h : row->objetosHijos()) {
        h->nivel = row->nivel + 1;
        hijos.push_back(h.get());
    }
    listaObjetos.insert(listaObjetos.begin() + qsizetype(indice) + 1, hijos.begin(), hijos.end());
    // The rows' heights are set again by the size recomputation that follows every opening.
    const int32_t n = int32_t(hijos.size());
    if (n > 0)
        setRowCount(RowCount() + n);
    return n;
}

// Removes the row's shown descendants from the list; the paragraphs themselves stay with their
// parents.
void TListGrid_DatosTecnicos::cerrarEn(size_t indice)
{
    TObjetoDatosTecnicos* row = listaObjetos[indice];
    row->nodoAbierto = false;
    const size_t hijos = row->objetosHijos().size();
    for (size_t k = 0; k < hijos && indice + 1 < listaObjetos.size(); ++k) {
        TObjetoDatosTecnicos* siguiente = listaObjetos[indice + 1];
        // The next direct child is always at indice + 1. If it is open, its own descendants go
        // first, so that erasing it brings its next sibling to the same place. With children A
        // (open, one child) and B, the order is A's child, A, B.
        if (siguiente->tieneHijos() && siguiente->nodoAbierto)
            cerrarEn(indice + 1);
        listaObjetos.erase(listaObjetos.begin() + qsizetype(indice) + 1);
    }
    // Only direct children are subtracted, as the nested calls have already subtracted theirs.
    setRowCount(std::max(RowCount() - int32_t(hijos), FixedRows() + 1));
}

void TListGrid_DatosTecnicos::abrirCerrarSeleccionado()
{
    const int32_t i = FItemIndex - FixedRows();
    if (i < 0 || i >= int32_t(listaObjetos.size()) || !listaObjetos[size_t(i)]->tieneHijos())
        return;
    TObjetoDatosTecnicos* row = listaObjetos[size_t(i)];
    if (row->nodoAbierto)
        cerrarEn(size_t(i));
    else
        abrirEn(size_t(i));
    recalcularTamano();
    requestRepaint();
    // Scrolls so that the opened node stands at the top of the view, or to the end of the grid
    // when too little lies below it. With a grid of 1000 and a client of 300, a node at 200
    // scrolls to 200; one at 800 goes to the end. The grid already has its new height here.
    if (subirNodo && row->nodoAbierto && Scroll) {
        int32_t top = 0, h = 0;
        if (OpenAndViewNode(row, top, h)) {
            const int32_t cliente = Scroll->viewport()->height();
            if (cliente + top >= height()) {
                if (Scroll->height() < height())
                    Scroll->verticalScrollBar()->setValue(height() - Scroll->height());
            } else {
                Scroll->verticalScrollBar()->setValue(top);
            }
        }
    }
}

// --- Drawing.

QString TListGrid_DatosTecnicos::textoDibujado(const TObjetoDatosTecnicos& row) const
{
    const TMarcadoSeparado s = TMiniHtml::separarMarcado(row.texto());
    if (FSearch.isEmpty())
        return TMiniHtml::textoRenderer(s);
    // FSearch is already in upper case. The conversion keeps the length, so these positions also
    // fit s.plano.
    const std::vector<qsizetype> hits = posicionesTermino(mayusculasLocales(s.plano), FSearch);
    if (hits.empty())
        return TMiniHtml::textoRenderer(s);
    // Only the row of the current search entry has a hit drawn in SearchSelectColor; -1 matches no
    // hit.
    int32_t actual = -1;
    if (FIndexBusqueda >= 0 && FIndexBusqueda < int32_t(listaObjetosBusqueda.size()) &&
        listaObjetosBusqueda[size_t(FIndexBusqueda)].FObjeto == &row)
        actual = listaObjetosBusqueda[size_t(FIndexBusqueda)].FIndex;
    QString r;
    qsizetype desde = 0;
    const qsizetype largo = FSearch.size();
    for (size_t k = 0; k < hits.size(); ++k) {
        r += TMiniHtml::escaparPlano(s.plano.mid(desde, hits[k] - desde));
        r += QStringLiteral("<FONT bgcolor=\"%1\"")
                 .arg(colorHtml(int32_t(k) == actual ? SearchSelectColor : SearchColor));
        if (int32_t(k) == actual && SearchSelectTextColor != clNone)
            r += QStringLiteral(" color=\"#FFFFFF\"");
        r += QLatin1Char('>') + TMiniHtml::escaparPlano(s.plano.mid(hits[k], largo)) + QStringLiteral("</FONT>");
        desde = hits[k] + largo;
    }
    TMarcadoSeparado resto;
    resto.plano = s.plano.mid(desde);
    // Tag positions count from 1. With `desde` at 10, a tag at 15 stands at index 14 and becomes
    // position 5 of the remainder.
    for (const auto& e : s.etiquetas)
        if (e.posicion - 1 >= desde)
            resto.etiquetas.push_back({int32_t(e.posicion - desde), e.etiqueta});
    r += TMiniHtml::textoRenderer(resto);
    return r;
}

void TListGrid_DatosTecnicos::DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState)
{
    TDiagnosisStringGrid::DrawCell(ACol, ARow, ARect, AState);
    TLienzo* c = Canvas();
    if (!c)
        return;
    const QRect celda(ARect.left(), ARect.top(), ARect.width(), ARect.height());
    // Covers the whole cell, including whatever the base class has just painted.
    c->fillRect(celda, Color());
    const TObjetoDatosTecnicos* row = getObjeto(ARow);
    if (!row)
        return;
    QPainter& p = c->painter();
    const int32_t i = ARow - FixedRows();
    if (EfectoArbol && ShowLineasArbol) {
        const TObjetoDatosTecnicos* sig =
            size_t(i) + 1 < listaObjetos.size() ? listaObjetos[size_t(i) + 1] : nullptr;
        // A line goes under a childless top row, under the last row shown, and where a row of
        // level 0 or 1 is followed by a top row. An open top row has none between itself and its
        // first child.
        const bool linea = (!row->tieneHijos() && row->nivel == 0) || !sig ||
                           (row->nivel == 0 && sig->nivel == 0) || (row->nivel == 1 && sig->nivel == 0);
        if (linea) {
            c->setPenColor(GridColor);
            c->moveTo(celda.left(), celda.bottom());
            c->lineTo(celda.left() + celda.width(), celda.bottom());
        }
    }
    QImage icono;
    QRect area = areaTexto(*row, celda, &icono);
    if (!icono.isNull()) {
        // The same start as in areaTexto, before the icon's width is added; the two must change
        // together.
        const int32_t x = celda.left() + FMargen + row->FIndiceTab * kPasoTab + LeftMarginIconNode;
        p.drawImage(x, celda.top() + (celda.height() - icono.height()) / 2, icono);
    }
    switch (row->FTipoParrafo) {
    case tpRamek: {
        const QFont f = fuenteDe(*row);
        c->setFont(f);
        c->setFontColor(colorDe(*row));
        // Wrapped as in alturaFila and drawn without the renderer, so neither mark-up nor search
        // highlights are applied to this kind of row.
        const QString envuelto = TUtilsTexto::ajustarTextoAncho(f, area.width() - 54, row->texto().trimmed());
        const QStringList lineas = TUtilsTexto::lineasTexto(envuelto);
        const int32_t alto = c->textHeight(QStringLiteral("Ag"));
        // Centres the block of lines: two lines of 16 in a cell of 44 start 6 pixels down.
        area.setTop(area.top() + (celda.height() - alto * int32_t(lineas.size())) / 2);
        c->drawText(area, Qt::AlignLeft | Qt::AlignTop, lineas.join(QLatin1Char('\n')));
        if (!IconHipervinculo.isNull()) {
            const int32_t ultimo = lineas.isEmpty() ? 0 : TUtilsTexto::anchoTexto(f, lineas.back());
            // The icon follows the end of the last line by 5 pixels; enZona computes the same
            // horizontal place.
            p.drawImage(area.left() + ultimo + 5, celda.top() + celda.height() - IconHipervinculo.height() - 8,
                        IconHipervinculo);
        }
        break;
    }
    case tpTexto:
    case tpHipervinculo: {
        if (!row->FImagen.isNull()) {
            p.drawImage(area.left(), celda.top() + (celda.height() - row->FImagen.height()) / 2, row->FImagen);
            // alturaFila takes the same width and 5 pixels off, and anclaFila shifts its area
            // likewise.
            area.setLeft(area.left() + row->FImagen.width() + 5);
        }
        renderer_.dibujar(p, area, textoDibujado(*row), fuenteDe(*row), vcl::qcolor(colorDe(*row)), FPictureContainer);
        break;
    }
    case tpImagen: {
        const QImage& img = row->FImagen;
        const int32_t y = celda.top() + (celda.height() - img.height()) / 2;
        if (DrawCuadroImagen) {
            c->setPenColor(clBlack);
            // Without a fill, the frame leaves the background as it is; it runs one pixel outside
            // the picture.
            c->setBrushClear(true);
            c->rectangle(area.left() - 1, y - 1, area.left() + img.width() + 1, y + img.height() + 1);
        }
        p.drawImage(area.left(), y, img);
        if (!row->FImagenLeyenda.isNull())
            p.drawImage(area.left() - 11, y, row->FImagenLeyenda);
        break;
    }
    }
}

// --- Selection, keys, mouse.

bool TListGrid_DatosTecnicos::SelectCell(int32_t ACol, int32_t ARow)
{
    // Keeps the blank row of an empty grid from being selected.
    if (listaObjetos.empty())
        return false;
    // Set before the handler runs, so that objetoSeleccionado() already gives the new paragraph
    // there.
    FItemIndex = ARow;
    requestRepaint();
    bool puede = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, puede);
    return puede;
}

void TListGrid_DatosTecnicos::seleccionarFila(int32_t fila)
{
    FItemIndex = fila;
    // The base grid's own row can differ from FItemIndex, which updateObjetos resets to "none".
    // When the base already stands on the wanted row there is no move to make, so Click is called
    // instead.
    if (Row() != FItemIndex)
        setRow(FItemIndex);
    else
        Click();
    requestRepaint();
}

void TListGrid_DatosTecnicos::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    const int32_t n = int32_t(listaObjetos.size());
    const int32_t primera = FixedRows();
    const int32_t ultima = FixedRows() + n - 1;
    // With nothing selected, any arrow key goes to the first paragraph.
    const bool ninguna = FItemIndex < primera || FItemIndex > ultima;
    int32_t nueva = FItemIndex;
    switch (Key) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        nueva = ninguna ? primera : std::min(FItemIndex + 1, ultima);
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        nueva = ninguna ? primera : std::max(FItemIndex - 1, primera);
        break;
    case Qt::Key_Home:
    case Qt::Key_Backspace:
        nueva = primera;
        break;
    case Qt::Key_End:
        nueva = ultima;
        break;
    default:
        TDiagnosisStringGrid::KeyDown(Key, Shift);
        return;
    }
    // Marks the key as used even if the selection is already at the end and does not move.
    Key = 0;
    if (n == 0 || nueva == FItemIndex)
        return;
    seleccionarFila(nueva);
}

// Vertical start of a row counted from the first scrolled row, to be compared with a mouse
// position. With TopRow 0 and heights 40 and 28, row 2 starts at 68.
int32_t TListGrid_DatosTecnicos::topFila(int32_t filaGrid) const
{
    int32_t t = 0;
    for (int32_t r = TopRow(); r < filaGrid && r < RowCount(); ++r)
        t += RowHeights(r);
    return t;
}

// Returns true only when the matching callback is set; MouseUp relies on this and calls it without
// testing again. Text is wrapped again as for drawing, so the zone follows the visible text and
// not the whole cell.
bool TListGrid_DatosTecnicos::enZona(const TObjetoDatosTecnicos& row, int32_t filaGrid, int32_t X, int32_t Y) const
{
    const QRect celda = CellRect(0, filaGrid);
    const QRect area = areaTexto(row, celda);
    const int32_t T = topFila(filaGrid);
    const int32_t x = area.left();
    const QFont f = fuenteDe(row);
    const int32_t alto = TUtilsTexto::altoTexto(f);
    switch (row.FTipoParrafo) {
    case tpImagen:
        // Only X is tested, so the strip above and below the picture counts as well.
        return OnClickImagen && X >= x && X <= x + row.FImagen.width();
    case tpHipervinculo: {
        if (!OnClickHipervinculo)
            return false;
        const QStringList lineas = TUtilsTexto::lineasTexto(
            TUtilsTexto::ajustarTextoAncho(f, area.width(), TMiniHtml::separarMarcado(row.texto()).plano));
        if (lineas.isEmpty())
            return false;
        if (lineas.size() == 1)
            return X >= x && X <= x + TUtilsTexto::anchoTexto(f, lineas[0]);
        // With two lines, the upper half is checked against the width of the first and the lower
        // half against that of the second.
        if (Y <= T + int32_t(lineas.size()) * alto / 2)
            return X >= x && X <= x + TUtilsTexto::anchoTexto(f, lineas[0]);
        return X >= x && X <= x + TUtilsTexto::anchoTexto(f, lineas[1]);
    }
    case tpRamek: {
        if (!OnClickHipervinculo)
            return false;
        const QStringList lineas =
            TUtilsTexto::lineasTexto(TUtilsTexto::ajustarTextoAncho(f, area.width() - 54, row.texto().trimmed()));
        const int32_t desde = x + (lineas.isEmpty() ? 0 : TUtilsTexto::anchoTexto(f, lineas.back())) + 5;
        if (X < desde || X > desde + IconHipervinculo.width())
            return false;
        // With one line the zone is the icon's height from 6 pixels down; with more it reaches
        // from just below the first line to the end of the text. Two lines of 16 give T + 19 to T
        // + 37.
        if (lineas.size() <= 1)
            return Y >= T + 6 && Y <= T + 6 + IconHipervinculo.height();
        return Y >= T + alto + 3 && Y <= T + int32_t(lineas.size()) * alto + 5;
    }
    case tpTexto:
        break;
    }
    return false;
}

TAnclaMarcado TListGrid_DatosTecnicos::anclaFila(const TObjetoDatosTecnicos& row, int32_t filaGrid, int32_t X,
                                                 int32_t Y)
{
    if (row.FTipoParrafo != tpTexto)
        return {};
    // A row without tags has no link, which spares the renderer's layout on each mouse move.
    if (TMiniHtml::separarMarcado(row.texto()).etiquetas.empty())
        return {};
    QRect area = areaTexto(row, CellRect(0, filaGrid));
    if (!row.FImagen.isNull())
        area.setLeft(area.left() + row.FImagen.width() + 5);
    // The renderer gets the same text, font and width as in DrawCell, so the point is matched
    // against the layout on screen.
    return renderer_.anclaEn(textoDibujado(row), area, fuenteDe(row), FPictureContainer, QPoint(X, Y));
}

void TListGrid_DatosTecnicos::MouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)
{
    posicionCursorGrid = MouseCoord(X, Y);
    const TObjetoDatosTecnicos* row = getObjeto(posicionCursorGrid.Y);
    if (row) {
        bool mano = false;
        if (row->FTipoParrafo == tpTexto)
            mano = anclaFila(*row, posicionCursorGrid.Y, X, Y).encontrada;
        else
            mano = enZona(*row, posicionCursorGrid.Y, X, Y);
        viewport()->setCursor(mano ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    TDiagnosisStringGrid::MouseMove(Shift, X, Y);
}

// A "#" link first jumps inside the viewer, with the "#" removed; the callback then receives the
// full href, for those links too.
void TListGrid_DatosTecnicos::seguirAncla(TObjetoDatosTecnicos* row, const QString& href)
{
    if (href.startsWith(QLatin1Char('#')) && visor_)
        visor_->goToReference(href.mid(1));
    if (OnClickHipervinculo)
        OnClickHipervinculo(this, row, row->FObjeto, 0, row->FIdComponente, row->FIdSistema, href);
}

void TListGrid_DatosTecnicos::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)
{
    posicionCursorGrid = MouseCoord(X, Y);
    if (MoverScroll) {
        TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
        return;
    }
    // Acts on the selected row, not on the one under the pointer.
    TObjetoDatosTecnicos* row = getObjeto(FItemIndex);
    if (!row) {
        TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
        return;
    }
    // Kept together with `row`, because handlers run by the base call could change FItemIndex.
    const int32_t fila = FItemIndex;
    if (OpenRootSimpleClick && row->tieneHijos() && EfectoArbol && ShowIconRoot) {
        // Looked up before the node is toggled, since toggling lays the rows out anew. A link in a
        // node's text wins over opening or closing it, and the return below prevents a second
        // action for the same click.
        const TAnclaMarcado ancla = anclaFila(*row, fila, X, Y);
        if (ancla.encontrada) {
            TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
            seguirAncla(row, ancla.href);
        } else {
            abrirCerrarSeleccionado();
            TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
        }
        return;
    }
    TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
    switch (row->FTipoParrafo) {
    case tpImagen:
        if (enZona(*row, fila, X, Y))
            OnClickImagen(this, row->FObjeto, 0, 0, 0);
        break;
    case tpHipervinculo:
    case tpRamek:
        if (enZona(*row, fila, X, Y))
            OnClickHipervinculo(this, row, row->FObjeto, 0, row->FIdComponente, row->FIdSistema, QString());
        break;
    case tpTexto: {
        const TAnclaMarcado ancla = anclaFila(*row, fila, X, Y);
        if (ancla.encontrada)
            seguirAncla(row, ancla.href);
        break;
    }
    }
}

bool TListGrid_DatosTecnicos::DoMouseWheelDown(Qt::KeyboardModifiers, QPoint)
{
    // The grid is as high as its rows, so the wheel moves the surrounding scroll area; its bar
    // keeps the value within range.
    if (Scroll)
        Scroll->verticalScrollBar()->setValue(Scroll->verticalScrollBar()->value() + 10);
    return true;
}

bool TListGrid_DatosTecnicos::DoMouseWheelUp(Qt::KeyboardModifiers, QPoint)
{
    if (Scroll)
        Scroll->verticalScrollBar()->setValue(Scroll->verticalScrollBar()->value() - 10);
    return true;
}

// --- Search and navigation.

bool TListGrid_DatosTecnicos::subarbolContieneTermino(const TObjetoDatosTecnicos& row) const
{
    for (const auto& h : row.objetosHijos())
        if (mayusculasLocales(h->texto()).contains(FSearch) || subarbolContieneTermino(*h))
            return true;
    return false;
}

// Compares addresses, so two paragraphs with equal text are not confused.
bool TListGrid_DatosTecnicos::subarbolContiene(const TObjetoDatosTecnicos& row, const TObjetoDatosTecnicos* buscado)
{
    for (const auto& h : row.objetosHijos())
        if (h.get() == buscado || subarbolContiene(*h, buscado))
            return true;
    return false;
}

// Index among the shown rows, without the fixed ones; -1 for a row inside a closed node.
int32_t TListGrid_DatosTecnicos::indiceDe(const TObjetoDatosTecnicos* row) const
{
    for (size_t i = 0; i < listaObjetos.size(); ++i)
        if (listaObjetos[i] == row)
            return int32_t(i);
    return -1;
}

// Sums the stored heights, fixed rows included, so recalcularTamano must have run after the last
// opening. When the row is not shown, `height` is left untouched.
bool TListGrid_DatosTecnicos::posicionDe(const TObjetoDatosTecnicos* row, int32_t& top, int32_t& height) const
{
    const int32_t i = indiceDe(row);
    if (i < 0) {
        top = 0;
        return false;
    }
    top = 0;
    for (int32_t r = 0; r < i + FixedRows(); ++r)
        top += RowHeights(r);
    height = RowHeights(i + FixedRows());
    return true;
}

// Collects the hits of the whole tree, opening closed nodes that have hits below them, and makes
// the first hit current. A blank text ends the search and removes the highlights. FPosBusqueda
// counts from 1, and is -1 without hits.
bool TListGrid_DatosTecnicos::search(const QString& text, int32_t& top, int32_t& height)
{
    top = 0;
    FPosBusqueda = -1;
    FTotalBusqueda = 0;
    FSearch = mayusculasLocales(text.trimmed());
    liberarBusqueda();
    if (!FSearch.isEmpty()) {
        for (size_t i = 0; i < listaObjetos.size(); ++i) {
            TObjetoDatosTecnicos* row = listaObjetos[i];
            // abrirEn inserts the children right after `i`, so this same loop visits them next and
            // opens deeper nodes in turn. `row` stays valid, because only the list of pointers
            // moves.
            if (row->tieneHijos() && !row->nodoAbierto && subarbolContieneTermino(*row)) {
                abrirEn(i);
            }
            const int32_t hits = int32_t(posicionesTermino(mayusculasLocales(row->texto()), FSearch).size());
            if (hits > 0) {
                listaObjetosBusqueda.push_back({-1, hits, row});
                FTotalBusqueda += hits;
            }
        }
    }
    bool r = false;
    if (FTotalBusqueda > 0) {
        FPosBusqueda = 1;
        FIndexBusqueda = 0;
        listaObjetosBusqueda[0].FIndex = 0;
    }
    // Rows opened on the way change the grid's height.
    recalcularTamano();
    // Read only after the recalculation, when the opened rows have their heights.
    if (FTotalBusqueda > 0)
        r = posicionDe(listaObjetosBusqueda[0].FObjeto, top, height);
    requestRepaint();
    return r;
}

// Opens the closed ancestors of a row and tells whether it opened any; false also means that there
// was nothing to open, as for a top row.
bool TListGrid_DatosTecnicos::mostrarEnArbol(TObjetoDatosTecnicos* row)
{
    bool todosAbiertos = true;
    for (auto* p = row->getParent(); p; p = p->getParent())
        todosAbiertos &= p->nodoAbierto && indiceDe(p) >= 0;
    if (todosAbiertos)
        return false;
    bool abierto = false;
    for (size_t i = 0; i < listaObjetos.size(); ++i) {
        TObjetoDatosTecnicos* r = listaObjetos[i];
        if (r == row)
            break;
        // Each opening lists the next ancestor further on, so one pass opens the path from the top
        // down.
        if (r->tieneHijos() && !r->nodoAbierto && subarbolContiene(*r, row)) {
            abrirEn(i);
            abierto = true;
        }
    }
    if (abierto)
        recalcularTamano();
    return abierto;
}

// The user may have closed a node since the search, so the hit's row is brought back into the list
// first. The callers have checked that FIndexBusqueda is valid.
bool TListGrid_DatosTecnicos::irAlActual(int32_t& top, int32_t& height)
{
    TObjetoDatosTecnicos* row = listaObjetosBusqueda[size_t(FIndexBusqueda)].FObjeto;
    mostrarEnArbol(row);
    requestRepaint();
    return posicionDe(row, top, height);
}

// Moves through the hits of a row and then to the next row, without wrapping round. With rows of 2
// and 1 hits, the pairs of entry and hit are (0,0), (0,1), (1,0) for positions 1 to 3; a further
// call returns false.
bool TListGrid_DatosTecnicos::searchNext(int32_t& top, int32_t& height)
{
    top = 0;
    if (FPosBusqueda + 1 > FTotalBusqueda || FIndexBusqueda < 0)
        return false;
    TObjetoBusqueda& actual = listaObjetosBusqueda[size_t(FIndexBusqueda)];
    if (actual.FIndex + 1 < actual.FTotal) {
        ++actual.FIndex;
    } else {
        // Just one entry has a hit index of 0 or more. A next entry exists here, since
        // FTotalBusqueda is the sum of the entries' totals and the position is still below it.
        actual.FIndex = -1;
        ++FIndexBusqueda;
        listaObjetosBusqueda[size_t(FIndexBusqueda)].FIndex = 0;
    }
    ++FPosBusqueda;
    return irAlActual(top, height);
}

bool TListGrid_DatosTecnicos::searchPrevious(int32_t& top, int32_t& height)
{
    top = 0;
    if (FPosBusqueda - 1 < 1 || FIndexBusqueda < 0)
        return false;
    TObjetoBusqueda& actual = listaObjetosBusqueda[size_t(FIndexBusqueda)];
    if (actual.FIndex - 1 >= 0) {
        --actual.FIndex;
    } else {
        actual.FIndex = -1;
        --FIndexBusqueda;
        auto& previo = listaObjetosBusqueda[size_t(FIndexBusqueda)];
        // Going backwards, a row is entered at its last hit.
        previo.FIndex = previo.FTotal - 1;
    }
    --FPosBusqueda;
    return irAlActual(top, height);
}

// Makes a row visible, opens it as well when it has children, and returns its place in the grid.
bool TListGrid_DatosTecnicos::OpenAndViewNode(TObjetoDatosTecnicos* objeto, int32_t& top, int32_t& height)
{
    top = 0;
    if (!objeto)
        return false;
    bool abierto = mostrarEnArbol(objeto);
    // Looked up after the ancestors were opened, as that shifts the indexes.
    const int32_t i = indiceDe(objeto);
    if (i >= 0 && objeto->tieneHijos() && !objeto->nodoAbierto) {
        abrirEn(size_t(i));
        abierto = true;
    }
    if (abierto)
        recalcularTamano();
    requestRepaint();
    return posicionDe(objeto, top, height);
}

// Finds the first paragraph with this reference, depth first and through closed nodes too, and
// shows it. Without a match, `top` and `height` are not written.
bool TListGrid_DatosTecnicos::goToReference(const QString& reference, int32_t& top, int32_t& height)
{
    std::function<TObjetoDatosTecnicos*(TObjetoDatosTecnicos*)> buscar = [&](TObjetoDatosTecnicos* r) {
        if (r->FReference == reference)
            return r;
        for (const auto& h : r->objetosHijos())
            if (auto* e = buscar(h.get()))
                return e;
        // The cast gives all returns of the lambda one type, which its deduced return type
        // requires.
        return static_cast<TObjetoDatosTecnicos*>(nullptr);
    };
    const std::vector<TObjetoDatosTecnicos*> mostradas = listaObjetos;
    for (auto* r : mostradas) {
        // Rows with a parent are skipped, because the search from their top row already covers
        // them.
        if (r->getParent())
            continue;
        if (auto* e = buscar(r))
            return OpenAndViewNode(e, top, height);
    }
    return false;
}

} // namespace korvex
