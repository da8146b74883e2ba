/*
 * Paints and drives a list grid whose rows can form a tree: listaObjetos holds the rows shown, and
 * opening or closing a node inserts or removes its children right below it. Grid row numbers
 * include the fixed rows, so list position p is grid row p + FixedRows(), and an FItemIndex of
 * FixedRows() - 1 means no current row. Rows are added first; an update call then sets the row
 * count and lays out the columns. Mouse and keyboard handlers change FItemIndex, the marks and
 * FSelCount, then request a repaint, which reaches dibujarCelda through DrawCell.
 */
#include "controls/grids/Unit_ListGridSimple.h"

#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QHash>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <vector>

namespace korvex {

namespace {

constexpr TColor kGris = 0x00808080;
constexpr TColor kGrisClaro = 0x00C8C6C5;
constexpr TColor kColorFoco = 0x00669CD9;
constexpr TColor kBlanco = 0x00FFFFFF;
// Handed to QToolTip::showText as its display time in milliseconds, so a hint stays for up to two
// minutes.
constexpr int32_t kPausaHint = 120000;

EKorvex errorIndiceLista(int32_t i)
{
    return EKorvex(QStringLiteral("List index out of bounds (%1)").arg(i));
}

// Guard shared by the indexed getters and setters of a row: a negative index, or one equal to the
// size, throws EKorvex. With 2 texts only 0 and 1 pass.
void comprobar(const QStringList& l, int32_t i)
{
    if (i < 0 || i >= l.size())
        throw errorIndiceLista(i);
}

// A bitmap drawn transparently: the colour of its bottom-left pixel is see-through.
QImage transparente(const QImage& bmp)
{
    // A null image has no pixel to take the key from, and one with an alpha channel already says
    // what is see-through, so both go back unchanged.
    if (bmp.isNull() || bmp.hasAlphaChannel())
        return bmp;
    QImage r = bmp.convertToFormat(QImage::Format_ARGB32);
    // The key is read before the loop starts, because the loop clears this very pixel too. Only
    // the low 24 bits are compared, so alpha plays no part in the match.
    const QRgb clave = r.pixel(0, r.height() - 1);
    for (int y = 0; y < r.height(); ++y) {
        auto* linea = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x)
            if ((linea[x] & 0xFFFFFF) == (clave & 0xFFFFFF))
                linea[x] = 0;
    }
    return r;
}

// Accepts a text only when the whole of it is a decimal integer: "12" gives 12, while "12 ", "1a"
// and an empty text are refused. "-1" is accepted, so the caller has to check the range, and must
// not use valor after a refusal.
bool esEnteroDecimal(const QString& t, int32_t& valor)
{
    bool ok = false;
    const QString s = t.trimmed();
    if (s.isEmpty() || s != t)
        return false;
    valor = s.toInt(&ok, 10);
    return ok;
}

} // namespace

// ---- Rows

namespace {

// The lists of n "0" (1 to kCerosCompartidos) that every new row's colour and secondary lists share
// until a value of them is set (which gives the row a list of its own): no list is made per row.
constexpr qsizetype kCerosCompartidos = 4;

// n must lie between 1 and kCerosCompartidos, since listas[n - 1] is read without a check. The
// table is built once, on the first call, and its entry i holds i + 1 zeros.
const QStringList& cerosFila(qsizetype n)
{
    static const std::array<QStringList, kCerosCompartidos> listas = [] {
        std::array<QStringList, kCerosCompartidos> l;
        for (qsizetype i = 0; i < kCerosCompartidos; ++i)
            for (qsizetype j = 0; j <= i; ++j)
                l[size_t(i)] << QStringLiteral("0");
        return l;
    }();
    return listas[size_t(n - 1)];
}

// Equal data pointers show that the list is still a shared one, so it is swapped for the next
// longer: a row going from 2 to 3 texts takes cerosFila(3). A list that was written to has its own
// buffer and gets the "0" appended, as does a shared list of 4, which Qt then detaches into a list
// of the row's own.
void anadirCeroFila(QStringList& l)
{
    const qsizetype n = l.size();
    if (n == 0 || (n < kCerosCompartidos && l.constData() == cerosFila(n).constData()))
        l = cerosFila(n + 1);
    else
        l << QStringLiteral("0");
}

} // namespace

// A new row has one text, its name, and one "0" in each of the two companion lists. addValor and
// reiniciar keep the three lists equally long, so a column index that is valid in one is valid in
// all.
TObjetoGridSimple::TObjetoGridSimple(int32_t id, const QString& nombre) : TOpcion(id, nombre)
{
    // Most rows carry a second column: room for it from the start spares a reallocation.
    textos.reserve(2);
    textos << nombre;
    colores = cerosFila(1);
    textosSecundarios = cerosFila(1);
}

// Brings a used row back to the state of a new one whose texts are nombre followed by valores, so
// the object can be used again. Its children are let go, not reset.
void TObjetoGridSimple::reiniciar(int32_t id, const QString& nombre, std::initializer_list<QString> valores)
{
    id_ = id;
    nombre_ = nombre;
    // Shortened in place, so the list keeps its room (a list shared with a copy gets a list of its own).
    textos.resize(1);
    textos.first() = nombre;
    for (const QString& v : valores)
        textos << v;
    seleccionado = false;
    colorEspecial = false;
    estiloComoPadre = true;
    // A child may live on through other holders, so its parent pointer is cleared before the list
    // is emptied. The comparison spares a child that addChild has since given to another parent.
    for (const TObjetoGridSimplePtr& h : objetosHijos)
        if (h && h->nodoPadre == this)
            h->nodoPadre = nullptr;
    objetosHijos.clear();
    nodoAbierto = false;
    nodoHijo = false;
    objeto.reset();
    nivel = 0;
    nodoPadre = nullptr;
    colorCelda = false;
    // One "0" per text, as a new row and addValor give them.
    const qsizetype n = textos.size();
    // With 6 texts both lists start as the shared list of 4 and the loop adds the other 2. Up to 4
    // texts the loop does not run and both stay shared.
    colores = cerosFila(std::min(n, kCerosCompartidos));
    textosSecundarios = colores;
    for (qsizetype i = kCerosCompartidos; i < n; ++i) {
        anadirCeroFila(colores);
        anadirCeroFila(textosSecundarios);
    }
}

void TObjetoGridSimple::addValor(const QString& valor)
{
    textos << valor;
    anadirCeroFila(colores);
    anadirCeroFila(textosSecundarios);
}

void TObjetoGridSimple::setValor(int32_t index, const QString& valor)
{
    comprobar(textos, index);
    textos[index] = valor;
}

QString TObjetoGridSimple::getValor(int32_t index) const
{
    comprobar(textos, index);
    return textos.at(index);
}

void TObjetoGridSimple::setValorSecundario(int32_t index, const QString& valor)
{
    comprobar(textosSecundarios, index);
    textosSecundarios[index] = valor;
}

QString TObjetoGridSimple::getValorSecundario(int32_t index) const
{
    comprobar(textosSecundarios, index);
    return textosSecundarios.at(index);
}

void TObjetoGridSimple::setValorColorCelda(int32_t index, const QString& valor)
{
    comprobar(colores, index);
    colores[index] = valor;
}

QString TObjetoGridSimple::getValorColorCelda(int32_t index) const
{
    comprobar(colores, index);
    return colores.at(index);
}

// Links both ways: this row lists the child, and the child points back to this row. child must not
// be null, as it is dereferenced. nivel is not set here; the grid gives it when the child enters
// its list of shown rows.
void TObjetoGridSimple::addChild(const TObjetoGridSimplePtr& child)
{
    objetosHijos.push_back(child);
    child->nodoHijo = true;
    child->nodoPadre = this;
}

// ---- Text cutting and hints

namespace {

// The cuts made before, by text, font and width: a list paints the same rows again at every paint, and
// each cut measures the text (shaping it) as many times as it tries a length. One store per thread (rows
// may be painted away from the window's thread); full, it starts over.
struct TCorteGuardado {
    QFont fuente;
    int32_t ancho = 0;
    QString corto;
};

// Maps a text to its cuts, one for each font and width asked for. buscar returns a pointer into
// the store that holds only until the next anadir, which may move or clear the entries, so the
// string has to be copied at once.
class TCortesTexto {
public:
    static constexpr int kMaximo = 1024;
    const QString* buscar(const QString& texto, const QFont& f, int32_t ancho) const
    {
        const auto it = cortes_.constFind(texto);
        if (it == cortes_.constEnd())
            return nullptr;
        for (const TCorteGuardado& c : *it)
            if (c.ancho == ancho && c.fuente == f)
                return &c.corto;
        return nullptr;
    }
    void anadir(const QString& texto, const QFont& f, int32_t ancho, const QString& corto)
    {
        // n_ counts cuts, not texts. The limit is tested before adding, so the 1025th cut empties
        // the store and becomes its only entry. Duplicates are not looked for: anadir belongs
        // after a buscar that found nothing.
        if (n_ >= kMaximo) {
            cortes_.clear();
            n_ = 0;
        }
        ++n_;
        cortes_[texto].push_back({f, ancho, corto});
    }

private:
    QHash<QString, std::vector<TCorteGuardado>> cortes_;
    int n_ = 0;
};

// Finds the longest prefix that fits, then gives up as many as two of its characters to make room
// for the dots. With characters 10 wide, dots 5 wide and ancho 48, "ABCDEFG" has the prefix "ABCD"
// (40); 40 + 15 is too wide, 30 + 15 fits, and the result is "ABC...".
QString cortarTexto(const QFont& fuente, const QString& texto, int32_t ancho)
{
    const QFontMetrics fm(fuente);
    auto cabe = [&](const QString& t) { return fm.horizontalAdvance(t) <= ancho; };
    if (cabe(texto))
        return texto;
    qsizetype n = 0;
    while (n < texto.size() && cabe(texto.left(n + 1)))
        ++n;
    const QString p = texto.left(n);
    const QString puntos = QStringLiteral("...");
    if (cabe(p + puntos))
        return p + puntos;
    if (p.size() >= 1 && cabe(p.left(p.size() - 1) + puntos))
        return p.left(p.size() - 1) + puntos;
    if (p.size() >= 2 && cabe(p.left(p.size() - 2) + puntos))
        return p.left(p.size() - 2) + puntos;
    // Last resort when dropping two characters is not enough: a prefix of more than 3 characters
    // swaps its last three for dots without measuring again, and a shorter one is returned without
    // dots. If not even one character fits, the result is empty.
    if (p.size() > 3)
        return p.left(p.size() - 3) + QStringLiteral("...");
    return p;
}

} // namespace

// Measures only when the store has no answer. Texts that fit are stored too, as their own cut. The
// font is part of the key, so a bold row does not receive the cut made for the plain font.
QString abreviarTexto(const QFont& fuente, const QString& texto, int32_t ancho)
{
    thread_local TCortesTexto cortes;
    if (const QString* c = cortes.buscar(texto, fuente, ancho))
        return *c;
    const QString corto = cortarTexto(fuente, texto, ancho);
    cortes.anadir(texto, fuente, ancho, corto);
    return corto;
}

THintAplicacion& THintAplicacion::instancia()
{
    static THintAplicacion h;
    return h;
}

void THintAplicacion::CancelHint()
{
    mostrado_ = false;
    texto_.clear();
    if (QToolTip::isVisible())
        QToolTip::hideText();
}

// Text, flag and time are noted together with the showing, because visible() judges by them and
// not by the tooltip widget.
void THintAplicacion::mostrar(QWidget* control, const QString& texto, const QPoint& global)
{
    texto_ = texto;
    mostrado_ = true;
    mostradoEn_ = Clock::current()->ms();
    QToolTip::showText(global, texto, control, QRect(), HintHidePause);
}

// With a pause of 120000 ms, a hint shown at 1000 counts as visible up to 120999, unless
// CancelHint clears the flag before.
bool THintAplicacion::visible() const
{
    return mostrado_ && Clock::current()->ms() - mostradoEn_ < HintHidePause;
}

// ---- Construction

TListGridSimple::TListGridSimple(QWidget* owner) : TDiagnosisStringGrid(owner)
{
    try {
        // With this attribute Qt does not paint a background first, so what appears is what the
        // grid itself paints.
        setAttribute(Qt::WA_NoSystemBackground);
        setBorderStyle(TBorderStyle::bsNone);
        setDefaultDrawing(false);
        setDefaultRowHeight(14);
        setGridLineWidth(0);
        setRowCount(3);
        QFont f = font();
        f.setFamily(QStringLiteral("Arial"));
        TDiagnosisStringGrid::setFont(f);
        setColCount(0);
        setFixedCols(0);
    } catch (...) {
        // A grid is always returned.
    }
}

TListGridSimple::~TListGridSimple() = default;

// ---- Row operations

void TListGridSimple::anadirObjeto(const TObjetoGridSimplePtr& objeto, bool abrirObjeto, int32_t niveles)
{
    // A null row is ignored; any other enters at the end of the list as a root, with nivel 0. The
    // row count is not set here, so a batch of additions needs one updateObjetos or
    // updateObjetosTopRow after it.
    if (!objeto)
        return;
    objeto->nivel = 0;
    listaObjetos.push_back(objeto);
    filasCambiadas();
    for (int32_t i = 0; i < int32_t(listaColumnas.size()); ++i) {
        TColumna& c = *listaColumnas[size_t(i)];
        // Columns of this kind widen to their longest text and do not shrink here: with margen 5 a
        // text of 80 asks for 90, which replaces a width of 60 but not one of 100. Only the added
        // row is measured, not the descendants opened with it, and Resize later carries c.width to
        // the grid.
        if (c.tipoColumna != tcAjustadaTexto)
            continue;
        // A row without a text for the column counts as an empty text.
        const QString t = i < objeto->textos.size() ? objeto->textos.at(i) : QString();
        const int32_t w = TUtilsTexto::anchoTexto(font(), t) + 2 * c.margen;
        if (w > c.width)
            c.width = w;
    }
    if (abrirObjeto)
        abrirDescendientes(objeto, niveles);
}

// Appends the descendants depth first at the end of the list, which is the right place only while
// fila is the last row, as it is when anadirObjeto calls. niveles limits the depth: -1 opens
// everything, 0 nothing, and 1 opens a root but not its children.
void TListGridSimple::abrirDescendientes(const TObjetoGridSimplePtr& fila, int32_t niveles)
{
    if (fila->objetosHijos.empty() || fila->nodoAbierto)
        return;
    if (niveles != -1 && fila->nivel >= niveles)
        return;
    fila->nodoAbierto = true;
    for (const auto& hijo : fila->objetosHijos) {
        listaObjetos.push_back(hijo);
        // Has to be set before the recursive call, which compares nivel with niveles.
        hijo->nivel = fila->nivel + 1;
        abrirDescendientes(hijo, niveles);
    }
}

// Turns a grid row number into its row object. A fixed row, the blank row of an empty list and a
// number past the end all give null, so callers test the result instead of the range.
TObjetoGridSimplePtr TListGridSimple::getObjeto(int32_t index) const
{
    const int32_t p = index - FixedRows();
    if (p < 0 || p >= int32_t(listaObjetos.size()))
        return nullptr;
    return listaObjetos[size_t(p)];
}

// fila counts data rows from 0 here, hence the sum before asking getObjeto. A missing row or
// column gives an empty text, where getValor would throw.
QString TListGridSimple::textoCelda(int columna, int fila) const
{
    const TObjetoGridSimplePtr o = getObjeto(FixedRows() + fila);
    return o && columna >= 0 && columna < o->textos.size() ? o->textos.at(columna) : QString();
}

void TListGridSimple::actualizarRowCount()
{
    // An empty list keeps one empty row, so that the fixed rows stay fixed.
    filasCambiadas();
    const int32_t filas = int32_t(listaObjetos.size());
    setRowCount(FixedRows() + (filas == 0 ? 1 : filas));
}

// Meant for a refilled list: it drops the current row and goes back to the top. The row count has
// to be set first, because Resize adds up the heights of RowCount() rows to decide whether a
// scroll bar takes part of the width.
void TListGridSimple::updateObjetos()
{
    actualizarRowCount();
    FItemIndex = FixedRows() - 1;
    Resize();
    setTopRow(FixedRows());
    requestRepaint();
}

void TListGridSimple::updateObjetosTopRow(const TObjetoGridSimplePtr& makeVisible, int32_t diferentHeight)
{
    // The row count is updated in every case. Scrolling, layout and repaint follow only when the
    // grid is visible and makeVisible is in the list; FItemIndex stays as it was.
    actualizarRowCount();
    if (!makeVisible || !isVisible())
        return;
    const auto it = std::find(listaObjetos.begin(), listaObjetos.end(), makeVisible);
    if (it == listaObjetos.end())
        return;
    if (DefaultRowHeight() <= 0)
        return;
    const int32_t k = int32_t(it - listaObjetos.begin());
    // Number of whole rows that fit once diferentHeight is added to the client height: (200 + 40)
    // / 20 gives 12. The test above keeps a row height of 0 out of this division.
    const int32_t visibles = (ClientHeight() + diferentHeight) / DefaultRowHeight();
    const int32_t T = TopRow();
    const int32_t filas = int32_t(listaObjetos.size());
    if (k < T) {
        setTopRow(std::max(FixedRows(), k));
    } else {
        if (T + visibles <= k)
            setTopRow(k - visibles + 1);
        if (filas < T + visibles && filas >= visibles)
            setTopRow(filas - visibles);
    }
    Resize();
    requestRepaint();
}

void TListGridSimple::borrarObjetos()
{
    FValueCheckFixed = false;
    // Columns fitted to their text fall back to the width of their header, so the rows added next
    // widen them from there again.
    for (const auto& c : listaColumnas)
        if (c->tipoColumna == tcAjustadaTexto)
            c->width = TUtilsTexto::anchoTexto(font(), c->cabecera) + 2 * c->margen;
    listaObjetos.clear();
    filasCambiadas();
    setRowCount(FixedRows() + 1);
    FItemIndex = FixedRows() - 1;
    FSelCount = 0;
    requestRepaint();
}

void TListGridSimple::deleteObjeto(int32_t index)
{
    const int32_t p = index - FixedRows();
    if (p < 0 || p >= int32_t(listaObjetos.size()))
        return;
    listaObjetos.erase(listaObjetos.begin() + p);
    filasCambiadas();
    // Only a grid with fixed rows keeps a blank row when its last object goes; without them the
    // row count drops to 0.
    if (listaObjetos.empty() && FixedRows() > 0)
        setRowCount(FixedRows() + 1);
    else
        setRowCount(FixedRows() + int32_t(listaObjetos.size()));
    Resize();
    requestRepaint();
}

// Value counts data rows from 0: with one fixed row, 0 becomes grid row 1, and -1 leaves no
// current row. The range is not checked and OnSelectCell is not called.
void TListGridSimple::setItemIndex(int32_t Value)
{
    FItemIndex = Value + FixedRows();
    requestRepaint();
}

// ---- Columns

void TListGridSimple::anadirColumna(const TColumnaPtr& columna)
{
    listaColumnas.push_back(columna);
    // The count grows first because the width below is set by the index of the new last column.
    // Resize then lays out all the columns again, the new one included.
    setColCount(int32_t(listaColumnas.size()));
    if (columna->width > 0)
        setColWidths(int32_t(listaColumnas.size()) - 1, columna->width);
    Resize();
}

void TListGridSimple::borrarColumnas()
{
    // The grid's column count is not touched here. While the list is empty, DrawCell returns
    // before painting.
    while (!listaColumnas.empty())
        listaColumnas.pop_back();
}

QString TListGridSimple::getCabeceraColumna(int32_t index) const
{
    const TColumnaPtr c = getColumna(index);
    return c ? c->cabecera : QString();
}

TColumnaPtr TListGridSimple::getColumna(int32_t index) const
{
    if (index < 0 || index >= int32_t(listaColumnas.size()))
        return nullptr;
    return listaColumnas[size_t(index)];
}

// ---- Tree

void TListGridSimple::abrirFila(int32_t p)
{
    // Held by value and not by reference, because the inserts below can move the storage of
    // listaObjetos. p is a list position that the callers have already checked.
    const TObjetoGridSimplePtr fila = listaObjetos[size_t(p)];
    if (fila->nodoAbierto)
        return;
    fila->nodoAbierto = true;
    // Each child goes in at p + 1, so walking them backwards leaves them in their own order: for A
    // and B, B is inserted first and A then lands in front of it.
    for (auto it = fila->objetosHijos.rbegin(); it != fila->objetosHijos.rend(); ++it) {
        (*it)->nivel = fila->nivel + 1;
        listaObjetos.insert(listaObjetos.begin() + p + 1, *it);
    }
    actualizarRowCount();
}

void TListGridSimple::cerrarFila(int32_t p)
{
    const TObjetoGridSimplePtr fila = listaObjetos[size_t(p)];
    if (!fila->nodoAbierto)
        return;
    fila->nodoAbierto = false;
    // Relies on the children standing right below their parent. With P, A, A1, B shown and A open,
    // the first pass closes A, which removes A1, and then erases A; the second pass finds B at p +
    // 1. Nested nodes end up closed as well, so opening P again shows one level only.
    for (size_t i = 0; i < fila->objetosHijos.size(); ++i) {
        if (size_t(p) + 1 >= listaObjetos.size())
            break;
        if (!listaObjetos[size_t(p) + 1]->objetosHijos.empty())
            cerrarFila(p + 1);
        listaObjetos.erase(listaObjetos.begin() + p + 1);
    }
    actualizarRowCount();
}

void TListGridSimple::conmutarFila(int32_t p)
{
    if (listaObjetos[size_t(p)]->nodoAbierto)
        cerrarFila(p);
    else
        abrirFila(p);
}

// Opens and never closes: a row that is already open stays as it is, unlike with the cambiarEstado
// methods, which toggle.
void TListGridSimple::expandirObjeto(int32_t index)
{
    const int32_t p = index - FixedRows();
    if (p < 0 || p >= int32_t(listaObjetos.size()))
        return;
    abrirFila(p);
    requestRepaint();
}

void TListGridSimple::cambiarEstadoObjectoSeleccionado()
{
    const int32_t p = FItemIndex - FixedRows();
    if (p < 0 || p >= int32_t(listaObjetos.size()))
        return;
    conmutarFila(p);
    requestRepaint();
}

void TListGridSimple::cambiarEstadoObjectoSeleccionadoNew(int32_t identificador)
{
    const int32_t p = identificador - FixedRows();
    if (p < 0 || p >= int32_t(listaObjetos.size()))
        return;
    conmutarFila(p);
    Resize();
    requestRepaint();
}

// Shows one more child below a row that is marked as open. objetoHijo must already be in
// fila->objetosHijos, since that size gives the place: with p = 2 and 3 children, the new one
// included, it goes to position 5, behind its siblings at 3 and 4. The siblings are taken to be
// closed, one row each.
void TListGridSimple::cambiarEstadoObjectoSeleccionadoNewDinamico(int32_t identificador,
                                                                  const TObjetoGridSimplePtr& objetoHijo)
{
    const int32_t p = identificador - FixedRows();
    if (p < 0 || p >= int32_t(listaObjetos.size()) || !objetoHijo)
        return;
    const TObjetoGridSimplePtr fila = listaObjetos[size_t(p)];
    fila->nodoAbierto = true;
    objetoHijo->nivel = fila->nivel + 1;
    const size_t destino = std::min(listaObjetos.size(), size_t(p) + fila->objetosHijos.size());
    listaObjetos.insert(listaObjetos.begin() + qsizetype(destino), objetoHijo);
    filasCambiadas();
    setRowCount(RowCount() + 1);
    requestRepaint();
}

// ---- Checks

void TListGridSimple::alternarMarca(const TObjetoGridSimplePtr& fila)
{
    // Flips one mark and moves FSelCount along with it. Code that writes seleccionado directly has
    // to set the count itself, as DeSeleccionarObjetos does.
    fila->seleccionado = !fila->seleccionado;
    FSelCount += fila->seleccionado ? 1 : -1;
}

void TListGridSimple::recalcularTodoMarcado()
{
    // True only when the count of marks equals the number of listed rows: 5 of 5, but not 4 of 5.
    // Without the first test an empty list, 0 of 0, would count as fully marked.
    FValueCheckFixed = FSelCount > 0 && FSelCount == int32_t(listaObjetos.size());
}

void TListGridSimple::SelectItem(int32_t index)
{
    const TObjetoGridSimplePtr fila = getObjeto(index);
    if (fila) {
        FItemIndex = index;
        alternarMarca(fila);
    }
    recalcularTodoMarcado();
    requestRepaint();
}

// Marks like SelectItem but leaves FItemIndex where it is.
void TListGridSimple::SelectCheckItem(int32_t index)
{
    const TObjetoGridSimplePtr fila = getObjeto(index);
    if (fila)
        alternarMarca(fila);
    recalcularTodoMarcado();
    requestRepaint();
}

void TListGridSimple::DeSeleccionarObjetos()
{
    for (const auto& f : listaObjetos)
        f->seleccionado = false;
    FSelCount = 0;
}

bool TListGridSimple::tieneColumnaChecked() const
{
    return std::any_of(listaColumnas.begin(), listaColumnas.end(),
                       [](const TColumnaPtr& c) { return c->tipoColumna == tcChecked; });
}

bool TListGridSimple::algunaFilaConHijos() const
{
    return std::any_of(listaObjetos.begin(), listaObjetos.end(),
                       [](const TObjetoGridSimplePtr& o) { return !o->objetosHijos.empty(); });
}

// Searches from the end, so the first row of level 0 it meets is the last root; the rows passed on
// the way are of deeper levels. The tree drawing uses it to decide whether a root's line runs on
// downwards.
bool TListGridSimple::ultimaDeNivel0(const TObjetoGridSimple* o) const
{
    for (auto it = listaObjetos.rbegin(); it != listaObjetos.rend(); ++it)
        if ((*it)->nivel == 0)
            return it->get() == o;
    return false;
}

// ---- Width rule and selection

int32_t TListGridSimple::sumaAnchos(int32_t desde, int32_t hasta) const
{
    // Both ends count. When hasta is below desde the sum is 0, which the mouse code gets as the
    // left edge of the first visible column.
    int32_t s = 0;
    for (int32_t i = desde; i <= hasta; ++i)
        s += ColWidths(i);
    return s;
}

void TListGridSimple::Resize()
{
    TDiagnosisStringGrid::Resize();
    // While a column is being dragged the widths are left alone, so that sharing them out does not
    // work against the drag.
    if (moverColumna)
        return;
    int32_t fijo = 0, n = 0;
    for (const auto& c : listaColumnas) {
        if (c->tipoColumna == tcAjustada)
            ++n;
        else
            fijo += c->width;
    }
    int32_t total = 0;
    for (int32_t r = 0; r < RowCount(); ++r)
        total += RowHeights(r);
    const int32_t barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    int32_t libre;
    // Set when the rows together are taller than the control, so it is the vertical bar whose
    // thickness is taken off the width here. MouseUp reads the flag again to limit a dragged
    // column.
    if (height() < total && FScroll) {
        scrollHorizontalVisible = true;
        libre = width() - fijo - barra;
    } else {
        scrollHorizontalVisible = false;
        libre = width() - fijo;
    }
    int32_t parte = 0, resto = 0;
    // With a width of 400, a bar of 17, other columns of 100 and 3 of kind tcAjustada, libre is
    // 283, parte 94 and resto 1: the first gets 95, the others 94, and no pixel is left over. The
    // test also avoids dividing by 0.
    if (n > 0) {
        parte = libre / n;
        resto = libre % n;
    }
    bool primera = true;
    for (int32_t i = 0; i < ColCount() && i < int32_t(listaColumnas.size()); ++i) {
        const TColumna& c = *listaColumnas[size_t(i)];
        if (c.tipoColumna == tcAjustada) {
            setColWidths(i, primera && resto > 0 ? parte + resto : parte);
            primera = false;
        } else {
            setColWidths(i, c.width);
        }
    }
}

bool TListGridSimple::SelectCell(int32_t ACol, int32_t ARow)
{
    bool resultado = true;
    if (!listaObjetos.empty()) {
        // Has to be worked out before FItemIndex is overwritten. MouseUp reads it to tell a click
        // that moved to another row from a click on the row that was already current.
        FChange = ARow != FItemIndex;
        FItemIndex = ARow;
        requestRepaint();
        if (OnSelectCell)
            OnSelectCell(this, ACol, ARow, resultado);
    }
    return resultado;
}

// ---- Keyboard

void TListGridSimple::moverItem(int32_t fila)
{
    FItemIndex = fila;
    // setItemIndex changes FItemIndex alone, so it can differ from Row(). If the grid already
    // stands on the target row there is no move to make, and Click is called directly instead.
    if (Row() == fila)
        Click();
    else
        setRow(fila);
    requestRepaint();
}

// A key dealt with here is set to 0 before the base class receives it, so that it is not acted on
// twice. Left and Right move by rows like Up and Down, and 2 and 8 count only from the keypad.
// Without FScroll all keys are dropped.
void TListGridSimple::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    if (!FScroll) {
        Key = 0;
    } else {
        const bool pad = Shift & Qt::KeypadModifier;
        const int32_t primera = FixedRows();
        // For an empty list this is FixedRows() - 1, one below primera, which is why End compares
        // the two before moving.
        const int32_t ultima = FixedRows() + int32_t(listaObjetos.size()) - 1;
        const bool hayItem = FItemIndex >= FixedRows();
        if (Key == Qt::Key_Down || Key == Qt::Key_Right || (pad && Key == Qt::Key_2)) {
            if (!hayItem)
                moverItem(primera);
            else if (FItemIndex < ultima)
                moverItem(FItemIndex + 1);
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
            if (FItemIndex != ultima && ultima >= primera)
                moverItem(ultima);
            Key = 0;
        } else if (Key == Qt::Key_Space) {
            const TObjetoGridSimplePtr fila = hayItem ? getObjeto(FItemIndex) : nullptr;
            if (fila) {
                // A row with children is opened or closed; only a leaf has its mark flipped, and
                // only when the grid has a tcChecked column.
                if (!fila->objetosHijos.empty())
                    cambiarEstadoObjectoSeleccionado();
                else if (tieneColumnaChecked())
                    SelectItem(FItemIndex);
            }
            Key = 0;
        }
    }
    TDiagnosisStringGrid::KeyDown(Key, Shift);
}

// ---- Mouse

void TListGridSimple::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y, bool doble)
{
    const TGridCoord celda = MouseCoord(X, Y);
    const int32_t r = celda.Y, c = celda.X;
    const TColumnaPtr col = getColumna(c);
    const TObjetoGridSimplePtr fila = r >= FixedRows() ? getObjeto(r) : nullptr;
    if (FMultiSelect && fila) {
        alternarMarca(fila);
        requestRepaint();
    }
    if (fila && c >= FixedCols() && col && (col->tipoColumna == tcChecked || checkSeleccionado)) {
        alternarMarca(fila);
        recalcularTodoMarcado();
        requestRepaint();
    }
    if (r >= 0 && r < FixedRows() && c >= FixedCols() && col && col->tipoColumna == tcChecked && FCheckFixed) {
        // Sets all the rows to one value, so FSelCount is assigned outright: with 8 rows it
        // becomes 8 or 0. OnCheckAll comes last and finds the marks and the count already in
        // agreement.
        FValueCheckFixed = !FValueCheckFixed;
        for (const auto& f : listaObjetos)
            f->seleccionado = FValueCheckFixed;
        FSelCount = FValueCheckFixed ? int32_t(listaObjetos.size()) : 0;
        requestRepaint();
        if (OnCheckAll)
            OnCheckAll(this);
    }
    if ((Options() & goColSizing) && c >= 0) {
        const int32_t xr = sumaAnchos(LeftCol(), c);
        const int32_t xl = sumaAnchos(LeftCol(), c - 1);
        int32_t columna = -1, borde = 0;
        // The last 5 pixels of a cell grip its own column, the first 5 the column before it. With
        // columns 100 wide and no scrolling, X = 197 takes column 1 (borde 200, separador -3) and
        // X = 102 takes column 0 (borde 100, separador 2). xl > 0 leaves out the first visible
        // column, whose left edge has no column before it.
        if (xr - 5 <= X && X < xr) {
            columna = c;
            borde = xr;
        } else if (xl > 0 && xl <= X && X < xl + 5) {
            columna = c - 1;
            borde = xl;
        }
        if (columna >= 0) {
            moverColumna = true;
            // The point serves as a pair: x keeps where the drag began and y the column number,
            // and MouseUp reads both. The return below skips the base class, so starting a drag is
            // not handled as an ordinary press on a cell.
            resizeColumna = QPoint(X, columna);
            separador = X - borde;
            xArrastre = borde - 1 + separador;
            requestRepaint();
            return;
        }
    }
    TDiagnosisStringGrid::MouseDown(Button, Shift, X, Y, doble);
}

void TListGridSimple::PaintOverlay(TLienzo& lienzo)
{
    if (!moverColumna)
        return;
    lienzo.setPenColor(clBlack);
    lienzo.setPenDotted(true);
    // Taking separador off puts the line on the column border and not under the pointer: at the
    // press x is borde - 1, and afterwards it follows the mouse at the same distance.
    const int32_t x = xArrastre - separador;
    lienzo.moveTo(x, 0);
    lienzo.lineTo(x, ClientHeight());
    lienzo.setPenDotted(false);
}

void TListGridSimple::mostrarHint(const QString& texto)
{
    // The same text returns at once; otherwise each move within a cell would cancel the tooltip
    // being shown. Only the state changes here, and event() does the showing when Qt sends the
    // tooltip event.
    if (texto == FHint && FShowHint)
        return;
    THintAplicacion::instancia().CancelHint();
    FHint = texto;
    FShowHint = true;
    THintAplicacion::instancia().HintHidePause = kPausaHint;
}

void TListGridSimple::quitarHint()
{
    FShowHint = false;
    FHint.clear();
}

bool TListGridSimple::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        if (FShowHint && !FHint.isEmpty())
            THintAplicacion::instancia().mostrar(this, FHint, h->globalPos());
        else
            QToolTip::hideText();
        // Reported as handled in both cases, so the base class does not get the tooltip event.
        return true;
    }
    return TDiagnosisStringGrid::event(e);
}

void TListGridSimple::MouseMove(Qt::KeyboardModifiers, int32_t X, int32_t Y)
{
    const TGridCoord celda = MouseCoord(X, Y);
    // The row is stored in x and the column in y; DblClick relies on this when it reads x() as a
    // row.
    posicionCursorGrid = QPoint(celda.Y, celda.X);
    if (moverColumna) {
        xArrastre = X;
        requestRepaint();
    }
    const int32_t r = celda.Y, c = celda.X;
    if (r < 0 || c < 0) {
        quitarHint();
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    const TColumnaPtr col = getColumna(c);
    if (r >= FixedRows()) {
        if (Options() & goColSizing) {
            const int32_t xr = sumaAnchos(LeftCol(), c), xl = sumaAnchos(LeftCol(), c - 1);
            const bool borde = (xr - 5 <= X && X <= xr) || (xl >= 1 && xl <= X && X < xl + 5);
            viewport()->setCursor(borde ? Qt::SplitHCursor : Qt::ArrowCursor);
        }
        const TObjetoGridSimplePtr fila = getObjeto(r);
        if (fila && col && c < fila->textos.size() && col->tipoColumna != tcBoton) {
            const QString& t = fila->textos.at(c);
            // Room left after both margins and the indent of the level: a width of 100 with margen
            // 2 and nivel 1 leaves 100 - 4 - 8 = 88, so a text of 90 brings up a hint with the
            // whole text.
            const int32_t disponible = ColWidths(c) - 2 * col->margen - 4 * col->margen * fila->nivel;
            if (TUtilsTexto::anchoTexto(font(), t) > disponible)
                mostrarHint(t);
            else
                quitarHint();
        } else {
            quitarHint();
        }
    } else {
        if (col && col->tipoColumna == tcBoton)
            return;
        if (col && TUtilsTexto::anchoTexto(font(), col->cabecera) > ColWidths(c) - 2 * col->margen)
            mostrarHint(col->cabecera);
        else
            quitarHint();
    }
}

void TListGridSimple::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)
{
    if (moverColumna) {
        TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
        const int32_t columna = resizeColumna.y();
        // The old width plus the distance dragged: a column of 100 pressed at 197 and released at
        // 227 becomes 130. The upper limit is applied before the lower one, so in a very narrow
        // control the 20 pixels win.
        int32_t w = ColWidths(columna) + X - resizeColumna.x();
        if (w > width())
            w = scrollHorizontalVisible ? width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
                                        : width();
        if (w < 20)
            w = 20;
        setColWidths(columna, w);
        moverColumna = false;
        requestRepaint();
        return;
    }
    const TGridCoord celda = MouseCoord(X, Y);
    posicionCursorGrid = QPoint(celda.Y, celda.X);
    TDiagnosisStringGrid::MouseUp(Button, Shift, X, Y);
    if (celda.Y >= FixedRows()) {
        const TObjetoGridSimplePtr actual = getObjeto(FItemIndex);
        const TColumnaPtr col = getColumna(celda.X);
        // FChange still tells whether this click moved the current row: the first click on a node
        // selects it, the next one toggles it. A button counts as pressed only if its text starts
        // with '1', the same condition under which dibujarCelda paints it.
        if (FOpenRootSimpleClick && actual && !actual->objetosHijos.empty() && FEfectoArbol && !FChange) {
            cambiarEstadoObjectoSeleccionado();
        } else if (col && col->tipoColumna == tcBoton && actual && celda.X < actual->textos.size() &&
                   actual->textos.at(celda.X).startsWith(QLatin1Char('1'))) {
            if (OnClickButton)
                OnClickButton(this, actual->objeto.get(), celda.X);
        }
    }
    // Cleared last, since the test above needs it. It starts false for the next click, and
    // SelectCell sets it again.
    FChange = false;
}

void TListGridSimple::DblClick()
{
    // A row below FixedRows() covers both the header and the negative row that stands for a point
    // outside the cells.
    if (posicionCursorGrid.x() < FixedRows())
        return;
    const TObjetoGridSimplePtr actual = getObjeto(FItemIndex);
    if (!actual)
        return;
    // With FOpenRootSimpleClick on, MouseUp does the toggling; a second toggle here would undo it.
    if (!FOpenRootSimpleClick && !actual->objetosHijos.empty() && FEfectoArbol)
        cambiarEstadoObjectoSeleccionado();
    if (OnDblClick)
        OnDblClick(this);
}

bool TListGridSimple::DoMouseWheelDown(Qt::KeyboardModifiers, QPoint)
{
    ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::LineDown, 0);
    return true;
}

bool TListGridSimple::DoMouseWheelUp(Qt::KeyboardModifiers, QPoint)
{
    ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::LineUp, 0);
    return true;
}

void TListGridSimple::DoEnter()
{
    if (FRowFocus && FDrawRectFocus && hasFocus())
        requestRepaint();
}

void TListGridSimple::DoExit()
{
    // Unlike DoEnter, this does not ask for hasFocus(), because the focus is what is being lost;
    // the repaint takes the rectangle away.
    if (FRowFocus && FDrawRectFocus)
        requestRepaint();
}

// ---- Drawing

TParentStylePtr TListGridSimple::estiloNivel(const std::vector<TParentStylePtr>& lista, int32_t nivel) const
{
    // A level without a style of its own gives null, which the callers take as a sign to look
    // elsewhere or to paint a plain row.
    if (nivel < 0 || nivel >= int32_t(lista.size()))
        return nullptr;
    return lista[size_t(nivel)];
}

// All four attributes are set or cleared, so the focus style replaces that of the font instead of
// adding to it.
void TListGridSimple::aplicarEstiloFoco(QFont& f) const
{
    f.setBold(FFocusFontStyle & fsBold);
    f.setItalic(FFocusFontStyle & fsItalic);
    f.setUnderline(FFocusFontStyle & fsUnderline);
    f.setStrikeOut(FFocusFontStyle & fsStrikeOut);
}

// Finds a row with children, other than o, that has the same parent and level, so that a leaf can
// borrow its style. Two are kept for each group because the first may be o itself, which then gets
// the second or null. The map holds plain pointers to listed rows, so it must be rebuilt, through
// FHermanosValidos, after listaObjetos changes.
const TObjetoGridSimple* TListGridSimple::hermanoPadre(const TObjetoGridSimple* o) const
{
    if (!FHermanosValidos) {
        FHermanosPadres.clear();
        for (const auto& f : listaObjetos) {
            if (f->objetosHijos.empty())
                continue;
            auto& primeros = FHermanosPadres.try_emplace({f->nodoPadre, f->nivel}).first->second;
            if (!primeros[0])
                primeros[0] = f.get();
            else if (!primeros[1])
                primeros[1] = f.get();
        }
        FHermanosValidos = true;
    }
    const auto it = FHermanosPadres.find({o->nodoPadre, o->nivel});
    if (it == FHermanosPadres.end())
        return nullptr;
    return it->second[0] != o ? it->second[0] : it->second[1];
}

// Dots fall on even canvas coordinates and are not counted from the start of the line, so pieces
// drawn by neighbouring cells continue one pattern. The two ends may come in either order.
void TListGridSimple::lineaPunteadaH(TLienzo& c, int32_t x0, int32_t x1, int32_t y)
{
    for (int32_t x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        if (x % 2 == 0)
            c.pixel(x, y, kGris);
}

// Draws nothing when y1 is less than y0. The tree drawing depends on this: it passes T - 1 to mean
// no line.
void TListGridSimple::lineaPunteadaV(TLienzo& c, int32_t x, int32_t y0, int32_t y1)
{
    for (int32_t y = y0; y <= y1; ++y)
        if (y % 2 == 0)
            c.pixel(x, y, kGris);
}

void TListGridSimple::dibujarCheck(TLienzo& c, int32_t L, int32_t T, int32_t R, int32_t B, const TColumna& col,
                                   bool marcado)
{
    const int32_t W = R - L, H = B - T, m = col.margen;
    int32_t bl, bt, br, bb;
    // The box is a square on the shorter side less the margins: W 30, H 14 and margen 2 give 10 by
    // 10 pixels. In a cell taller than wide it sits at the top.
    if (W <= H) {
        bl = L + m;
        bt = T + m;
        br = R - m;
        bb = T + W - m;
    } else {
        bl = L + m;
        bt = T + m;
        br = L + H - m;
        bb = B - m;
    }
    const QImage& icono = marcado ? FIconChecked : FIconCheck;
    // An icon takes the place of the drawn box and follows the column's alignment, over the
    // background already there. The drawn box starts at the left margin whatever the alignment.
    if (icono.height() > 0) {
        const int32_t y = T + (H - icono.height()) / 2;
        int32_t x = L + m;
        if (col.alineacion == acCentrar)
            x = L + (W - icono.width()) / 2;
        else if (col.alineacion == acDerecha)
            x = R - icono.width() - m;
        c.painter().drawImage(x, y, icono);
        return;
    }
    c.setBrushColor(Color());
    c.fillRect(QRect(L, T, W, H));
    c.setPenColor(kGris);
    c.rectangle(bl, bt, br, bb);
    if (marcado) {
        c.setPenColor(clBlack);
        c.moveTo(bl + 1, bt + 1);
        c.lineTo(br - 1, bb - 1);
        c.moveTo(br - 2, bt + 1);
        c.lineTo(bl, bb - 1);
    }
}

void TListGridSimple::dibujarFoco(TLienzo& c, int32_t L, int32_t T, int32_t R, int32_t B, TColor k)
{
    // Leaves the last line of pixels to the horizontal grid line when there is one.
    const int32_t Bp = (Options() & goHorzLine) ? B - 1 : B;
    int32_t contador = 0;
    auto punto = [&](int32_t x, int32_t y) {
        c.pixel(x, y, contador % 2 == 0 ? k : clBlack);
        ++contador;
    };
    for (int32_t x = L; x <= R - 1; ++x)
        punto(x, T);
    // A corner is painted by two sides. Skipping one count gives it the same parity, and so the
    // same colour, both times: a top side of 10 pixels ends on count 9 and the right side starts
    // there on count 11.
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

void TListGridSimple::DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState)
{
    if (listaColumnas.empty())
        return;
    TDiagnosisStringGrid::DrawCell(ACol, ARow, ARect, AState);
    try {
        dibujarCelda(ACol, ARow, ARect);
    } catch (...) {
        // A failing cell stays partly painted; the next one is painted normally.
    }
}

// The steps paint over one another, so their order matters: background, lines of the tree,
// content, then grid line and focus. L moves to the right as the tree takes room and narrows the
// cell for the content, while L0 and R0 keep the full edges for the last line.
void TListGridSimple::dibujarCelda(int32_t ACol, int32_t ARow, QRect ARect)
{
    TLienzo* lienzo = Canvas();
    if (!lienzo)
        return;
    TLienzo& cv = *lienzo;
    const TColumnaPtr colPtr = getColumna(ACol);
    if (!colPtr)
        return;
    const TColumna& c = *colPtr;
    const bool cabecera = ARow < FixedRows();
    const TObjetoGridSimplePtr oPtr = cabecera ? nullptr : getObjeto(ARow);
    const TObjetoGridSimple* o = oPtr.get();
    const int32_t nivel = o ? o->nivel : 0;
    const TAlineacion alin = c.alineacion;
    QString texto;
    if (cabecera)
        texto = c.cabecera;
    else if (o && ACol < o->textos.size())
        texto = o->textos.at(ACol);
    const bool hojaHija = o && o->nodoHijo && o->objetosHijos.empty();
    bool ocultarLinea = false;
    // Cell rectangle with exclusive right and bottom edges.
    int32_t L = ARect.left(), T = ARect.top(), R = ARect.right() + 1, B = ARect.bottom() + 1;
    const int32_t L0 = L, R0 = R;
    const int32_t H = B - T;
    const bool esActual = ARow == FItemIndex;

    // 1. Pen and font.
    cv.setPenDotted(false);
    cv.setFont(font());
    cv.setFontColor(FontColor());
    auto negrita = [&](bool b) { cv.fontRef().setBold(b); };
    auto degradado = [&](const TParentStyle& s) {
        cv.setBrushColor(s.color);
        cv.setFontColor(s.FontColor);
        negrita(s.bold);
        TUtilsTexto::dibujarDegradadoLineas(cv.painter(), QRect(L, T, R - L, H), s.lightColor, s.color);
        // Leaves the brush clear, so what is drawn next does not fill over the gradient.
        cv.setBrushClear(true);
    };

    if (cabecera) {
        // 2. Header rows.
        cv.setBrushColor(FHeadColor);
        cv.fillRect(QRect(L, T, R - L, H));
        cv.setBrushClear(true);
        cv.setPenColor(FHeadColor);
        cv.rectangle(0, 1, width(), B - 1);
        cv.setPenColor(FBorderColor);
        // Starts at -1 and ends past the width, so the sides of the frame fall outside the control
        // and only its top and bottom lines show.
        cv.rectangle(-1, T, width() + 1, B);
        cv.setFontColor(colorLetraCabecera);
        if (c.tipoColumna == tcChecked && FCheckFixed)
            dibujarCheck(cv, L, T, R, B, c, FValueCheckFixed);
    } else {
        // 3. Data rows.
        if (esActual && !FMultiSelect && FRowFocus) {
            cv.setBrushColor(FFocusColorLista);
            cv.setFontColor(FFocusFontColorLista);
            aplicarEstiloFoco(cv.fontRef());
            // The bold of the level's style overrides that of the focus style, so it has to be set
            // after aplicarEstiloFoco. A node takes it from its own level, a leaf from the node
            // that hermanoPadre finds.
            if (o && !o->objetosHijos.empty() && estiloNivel(listaEstilosPadres, o->nivel)) {
                negrita(estiloNivel(listaEstilosPadres, o->nivel)->bold);
            } else if (o && o->estiloComoPadre) {
                const TObjetoGridSimple* h = hermanoPadre(o);
                if (h && estiloNivel(listaEstilosPadres, h->nivel))
                    negrita(estiloNivel(listaEstilosPadres, h->nivel)->bold);
            }
        } else {
            // Adding FixedRows() makes the first data row even whatever the number of fixed rows:
            // with 1, row 1 gives 2 and row 2 gives 3. The stripes therefore begin with Color().
            cv.setBrushColor((ARow + FixedRows()) % 2 == 0 ? Color() : FColorOther);
        }
        if (!o) {
            cv.fillRect(QRect(L, T, R - L, H));
        } else {
            if (o->seleccionado && FMultiSelect) {
                cv.setBrushColor(FFocusColorLista);
                cv.setFontColor(FFocusFontColorLista);
                aplicarEstiloFoco(cv.fontRef());
            }
            const bool padre = !o->objetosHijos.empty();
            const TParentStylePtr s1 = padre ? estiloNivel(listaEstilosPadres, o->nivel) : nullptr;
            // The second list is asked only when the first has no style for the level.
            const TParentStylePtr s2 = padre && !s1 ? estiloNivel(listaEstilosPadresNuevo, o->nivel) : nullptr;
            bool comoHoja = false;
            if (s1 || s2) {
                const TParentStyle& s = s1 ? *s1 : *s2;
                // The current row gets a flat fill with the brush chosen above, so that its focus
                // colour is not hidden under the gradient.
                if (!esActual)
                    degradado(s);
                else
                    cv.fillRect(QRect(L, T, R - L, H));
                ocultarLinea = s.HideVerticalLine;
            } else if (o->estiloComoPadre && !esActual) {
                const TObjetoGridSimple* h = hermanoPadre(o);
                TParentStylePtr s;
                if (h) {
                    s = estiloNivel(listaEstilosPadres, h->nivel);
                    if (!s)
                        s = estiloNivel(listaEstilosPadresNuevo, h->nivel);
                }
                if (s)
                    degradado(*s);
                else
                    comoHoja = true;
            } else {
                comoHoja = true;
            }
            if (comoHoja) {
                // Plain rows: leaves with no style to borrow, nodes without a style in either
                // list, and a current row that has none of its own. The grey brush must be chosen
                // before the fill, and needs both colorCelda on the row and "1" in this column of
                // colores.
                if (o->colorEspecial) {
                    cv.setFontColor(kGris);
                    cv.fontRef().setItalic(true);
                }
                if (o->colorCelda && ACol < o->colores.size() && o->colores.at(ACol) == QLatin1String("1"))
                    cv.setBrushColor(kGrisClaro);
                cv.fillRect(QRect(L, T, R - L, H));
            }
        }
    }

    // 4. Vertical grid line.
    if ((Options() & goVertLine) && width() > R && (hojaHija || !ocultarLinea)) {
        cv.setPenColor(FGridColor);
        cv.moveTo(R - 1, T);
        cv.lineTo(R - 1, B - 1);
    }

    // 5. Tree part.
    if (ACol == 0 && o && FEfectoArbol && FShowIconRoot) {
        const int32_t m = c.margen;
        const int32_t iconW = FIconRootOpen.width(), iconH = FIconRootOpen.height();
        const int32_t yMid = T + H / 2;
        // Centre of the guide line of a level: margen 2, iconW 9 and level 1 give 4 + 8 + 4 = 16.
        auto xL = [&](int32_t lv) { return 2 * m + 4 * m * lv + iconW / 2; };
        const bool padre = !o->objetosHijos.empty();
        // Draws the guide lines from the row's own level up to 0, stepping to nodoPadre each time.
        // At its own level a last child's line stops in the middle of the cell, otherwise it
        // reaches B. At an outer level the line passes only if that ancestor has siblings after
        // it.
        auto bucle = [&](bool esPadre) {
            const TObjetoGridSimple* n = o;
            for (int32_t lv = nivel; lv >= 0; --lv) {
                int32_t yEnd = yMid;
                if (lv == nivel) {
                    if (esPadre)
                        lineaPunteadaH(cv, xL(lv) + iconW / 2, xL(lv) + iconW / 2 + m / 2, yMid);
                    else
                        lineaPunteadaH(cv, xL(lv), xL(lv) + iconW / 2 + m / 2, yMid);
                }
                if (n && n->nivel != 0) {
                    const TObjetoGridSimple* p = n->nodoPadre;
                    const bool ultimo = p && !p->objetosHijos.empty() && p->objetosHijos.back().get() == n;
                    if (!ultimo)
                        yEnd = B;
                    else if (lv != nivel)
                        yEnd = T - 1;
                    n = p;
                } else if (n) {
                    // A root has no parent whose children could be asked, so its place is judged
                    // by the rows in the list. T - 1 leaves out the line below the last root.
                    yEnd = ultimaDeNivel0(n) ? T - 1 : B;
                }
                if (esPadre && lv == nivel) {
                    lineaPunteadaV(cv, xL(lv), T, T + (H - iconH) / 2);
                    lineaPunteadaV(cv, xL(lv), T + (H - iconH) / 2 + iconW, yEnd);
                } else {
                    lineaPunteadaV(cv, xL(lv), T, yEnd);
                }
            }
        };
        if (padre) {
            if (FLineasArbol)
                bucle(true);
            const QImage& icono = (o->nodoAbierto && FIconRootClose.height() > 0) ? FIconRootClose : FIconRootOpen;
            const QImage dibujo = transparente(icono);
            const int32_t y = T + (H - icono.height()) / 2;
            const int32_t x = alin == acCentrar ? L + m + 4 * m * nivel + (c.width - icono.width()) / 2
                                                : L + 2 * m + 4 * m * nivel;
            if (!dibujo.isNull())
                cv.painter().drawImage(x, y, dibujo);
            // Makes room for the icon only; step 6 adds the margin and the indent. With the cell
            // at 0, margen 2, an icon 9 wide and nivel 1, a left-aligned icon covers 12 to 20, L
            // becomes 13 and the text starts at 13 + 2 + 8 = 23.
            L += 2 * m + icono.width();
        } else if (o->nodoPadre) {
            if (FLineasArbol)
                bucle(false);
            L += 2 * m + iconW;
        } else if (algunaFilaConHijos()) {
            if (FLineasArbol) {
                lineaPunteadaH(cv, xL(0), xL(0) + iconW / 2 + m / 2, yMid);
                lineaPunteadaV(cv, xL(0), T, ultimaDeNivel0(o) ? yMid : B);
            }
            // Roots without children move over as well once some row has an icon, so that the
            // texts of a level line up. In a flat list nothing moves.
            L += 2 * m + iconW;
        }
    }

    // 6. Content by column kind.
    if (c.tipoColumna == tcChecked) {
        // The header of this kind of column shows no caption; its check, if there is one, was
        // painted in step 2.
        if (!cabecera && o)
            dibujarCheck(cv, L, T, R, B, c, o->seleccionado);
    } else if (c.tipoColumna == tcImagen && !cabecera) {
        int32_t k = -1;
        // The text of the cell is an index into c.imagenes: with 4 images "3" draws the last one,
        // while "4", "x" or an empty text draw nothing.
        if (!c.imagenes.isEmpty() && esEnteroDecimal(texto, k) && k >= 0 && k < c.imagenes.size()) {
            const QImage& img = c.imagenes.at(k);
            const int32_t y = T + (H - img.height()) / 2;
            int32_t x = L;
            if (alin == acCentrar)
                x = L + ((R - L) - img.width()) / 2;
            else if (alin == acDerecha)
                x = R - img.width();
            cv.painter().drawImage(x, y, img);
        }
    } else {
        L += c.margen;
        R -= c.margen;
        if (ACol == 0)
            L += 4 * c.margen * nivel;
        bool dibujarTexto = true;
        if (c.tipoColumna == tcBoton) {
            // "1Abrir" draws the image with "Abrir" centred on it and "1" the image alone; with
            // another first character the cell stays empty. The flag after this block lets only
            // the header draw its text in the usual way.
            if (!texto.isEmpty() && texto.startsWith(QLatin1Char('1')) && !c.imagen.isNull()) {
                const QImage& img = c.imagen;
                const int32_t y = T + (H - img.height()) / 2;
                if (alin == acCentrar)
                    L += (c.width - img.width()) / 2;
                cv.painter().drawImage(L, y, img);
                if (texto.size() > 1) {
                    const QFont anterior = cv.font();
                    if (c.fuenteBoton)
                        cv.setFont(*c.fuenteBoton);
                    const int32_t alto = cv.textHeight(texto);
                    const QRect rc(L, y + (img.height() - alto) / 2, img.width(), B - (y + (img.height() - alto) / 2));
                    cv.setBrushClear(true);
                    cv.drawText(rc, Qt::AlignHCenter | Qt::AlignTop, texto.mid(1));
                    cv.setFont(anterior);
                }
            }
            dibujarTexto = cabecera;
        }
        if (dibujarTexto) {
            const int32_t alto = cv.textHeight(texto);
            const int32_t top = T + ((B - T) - alto) / 2;
            // Measured with the font now on the canvas, so the bold or italic chosen in step 3
            // counts towards the width.
            const QString corto = abreviarTexto(cv.font(), texto, R - L);
            const int flags = alin == acCentrar ? Qt::AlignHCenter : (alin == acDerecha ? Qt::AlignRight : Qt::AlignLeft);
            cv.drawText(QRect(L, top, R - L, B - top), flags | Qt::AlignTop, corto);
        }
    }

    // 7. Horizontal grid line.
    if (Options() & goHorzLine) {
        cv.setPenColor(FGridColor);
        cv.moveTo(L0, B - 1);
        cv.lineTo(R0, B - 1);
    }

    // 8. Focus rectangle around the row.
    if (FRowFocus && FDrawRectFocus && hasFocus() && ARow >= FixedRows()) {
        const int32_t anchoFila = sumaAnchos(0, ColCount() - 1);
        // Each cell draws the rectangle of the whole row again, because its background has just
        // covered its own part. Without a current row the first data row gets a white one, so the
        // focus can still be seen.
        if (FItemIndex >= FixedRows()) {
            if (esActual)
                dibujarFoco(cv, 0, T, anchoFila, B, kColorFoco);
        } else if (ARow == FixedRows()) {
            dibujarFoco(cv, 0, T, anchoFila, B, kBlanco);
        }
    }
}

TListGridSimple* crearListaPlantilla(QWidget* padre, const QString& nombre, int32_t altoFila)
{
    auto* g = new TListGridSimple(padre);
    g->setObjectName(nombre);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(17);
    g->setFont(f);
    g->setDefaultRowHeight(altoFila);
    g->setScrollBars(TScrollStyle::ssVertical);
    g->setFixedRows(1);
    // The header row is kept but has no height, so it is not seen while data rows still start at
    // grid row 1.
    g->setRowHeights(0, 0);
    TConfiguracion* h = TConfiguracion::instancia();
    // Without a configuration object the colours come from a default-built TInforAplicacion.
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    g->setFocusColor(info.ColorFoco);
    g->setFocusFontColor(info.ColorFuenteFoco);
    g->setGridColor(info.ColorGrid1);
    g->setColor(0xFFFFFF);
    g->setColorOther(info.ColorOtherGrid1);
    return g;
}

} // namespace korvex
