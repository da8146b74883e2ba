// The advanced list and tree grid: rows of `TAdvObjetoGrid` in typed columns `TAdvColumna` (twelve kinds whose
// values are the row's texts), shared and percentage widths, rows that grow with their text, mini-HTML cells,
// progress bars, check and radio columns, sorting, tree nodes, an in-place editor and drop-down lists.
#pragma once

#include "controls/grids/DiagnosisGrids.h"
#include "foundation/types/Opcion.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QFont>
#include <QImage>
#include <QListWidget>
#include <QMargins>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Turns row objects and column definitions into a grid that can be drawn, edited and sorted. The
// grid keeps the rows shown in one flat list, listaObjetos; a child row belongs to its parent and
// is part of the display only while it is in that list, so row positions shift as nodes open and
// close. Column objects decide how a row's text at the same index is treated. The cell editor and
// the drop-down list are separate widgets that point back to the grid. Row heights rest on two
// caches, text measurements kept in the rows and the last full layout kept in the grid.
class QTextDocument;

namespace korvex {

enum TAlineacionAdvListGrid : uint8_t { aalgIzquierda, aalgCentrar, aalgDerecha };
enum TAdvTipoColumna : uint8_t {
    tcalgAjustadaTexto,
    tcalgAjustada,
    tcalgTamanoFijo,
    tcalgBoton,
    tcalgChecked,
    tcalgEstado,
    tcalgPorcentual,
    tcalgProgressBar,
    tcalgHiperVinculo,
    tcalgComboBox,
    tcalgColor,
    tcalgEdit
};
enum TAdvTipoCabeceraColumna : uint8_t { atccTexto, atccCheckedAll };
enum TAdvParentStyleRow : uint8_t { apstNone, apstColor, apstBackground };
enum TAdvOverStyle : uint8_t { aosNone, aosCell, aosRow };
enum TAdvButtonState : uint8_t { absNone, absEnabled, absDisabled };
enum TAdvTipoOrdenacion : uint8_t { atoAlpha, atoNumber };
enum TGridMouseWheel : uint8_t { gmwSelectCell, gmwMoveScroll };
// The values are single bits, so they combine: lbalgLeft | lbalgRight gives 3, both sides, and 0
// means no side border. A further item would need the value 4, not 3.
enum TLateralBoderItem : uint8_t { lbalgLeft = 1, lbalgRight = 2 };
using TLateralBoder = uint8_t; // set of TLateralBoderItem

// Fill of a progress bar: a vertical gradient from Color to ColorTo with a border.
struct TGDIPFill {
    TColor Color = 0x00D77800;
    TColor ColorTo = 0x00F0B060;
    TColor BorderColor = 0x00A0A0A0;
};
using TGDIPFillPtr = std::shared_ptr<TGDIPFill>;

// The progress painter of a column: background and bar fills.
struct TGDIPProgress {
    // The three values fill Color, ColorTo and BorderColor by position, so reordering the fields
    // of TGDIPFill would silently swap colours here.
    TGDIPFill BackGroundFill{0x00FFFFFF, 0x00F0F0F0, 0x00A0A0A0};
    TGDIPFill ProgressFill;
    TColor FontColor = 0;
    // Draws a bar with minimum 0, maximum 100 and the position into the rectangle.
    void dibujar(QPainter& p, const QRect& r, int32_t posicion, const TGDIPFill* relleno) const;
};

class TAdvListGrid;

// A drop-down value of a cell or a header.
class TAdvListGridComboBox : public TObject {
public:
    TAdvListGridComboBox();
    QStringList Items;
    // Starts at -1, which is no position in Items, so check it before using it as an index.
    int32_t ItemIndex = -1;
    // Has no initializer, unlike the numbers around it, so its value has to come from the
    // constructor.
    int32_t ButtonWidth;
    QFont Font;
    TColor FocusFontColor = 0;
    TColor FocusColor = 0;
    QRect FPosition;
    int32_t FRow = -1;
    int32_t FCol = -1;
    bool FMouseOver = false;
    QMargins Margin;
};
using TAdvListGridComboBoxPtr = std::shared_ptr<TAdvListGridComboBox>;

// The look of the edit box of an edit column.
class TAdvListGridEdit : public TObject {
public:
    TColor BorderColor = 0x00A4A0A0; // clMedGray
    TColor Color = clWindow;
    std::optional<QFont> Font;
};
using TAdvListGridEditPtr = std::shared_ptr<TAdvListGridEdit>;

class TAdvObjetoGrid;
using TAdvObjetoGridPtr = std::shared_ptr<TAdvObjetoGrid>;

// One row: one text per column (the cell value whatever the kind), an enabled flag per column ("-1" / "0"),
// per-column objects, fills and combo boxes. A row owns its children.
class TAdvObjetoGrid : public TOpcion {
public:
    TAdvObjetoGrid(int32_t id, const QString& nombre, bool enabled);
    // Needed for string literals. A const char* converts to bool by a standard conversion, which
    // C++ prefers to the user-defined one to QString, so without this overload TAdvObjetoGrid(1,
    // "abc", true) would choose the checked constructor and lose the text.
    TAdvObjetoGrid(int32_t id, const char* nombre, bool enabled) : TAdvObjetoGrid(id, QString::fromUtf8(nombre), enabled) {}
    TAdvObjetoGrid(int32_t id, TAdvButtonState button, bool enabled);
    TAdvObjetoGrid(int32_t id, bool checked, bool enabled);
    // The type of the second argument alone picks the kind of cell: absEnabled goes to the button
    // constructor, true to the checked one and 1 to this one. An int that is meant as a flag must
    // therefore be turned into a bool first.
    TAdvObjetoGrid(int32_t id, int32_t state, bool enabled);
    TAdvObjetoGrid(int32_t id, int32_t progress, const TGDIPFillPtr& progressFill, bool enabled);
    TAdvObjetoGrid(int32_t id, const TAdvListGridComboBoxPtr& comboBox, bool enabled);

    // The add methods fill the columns from left to right, after the value given to the
    // constructor. A row built with a name, then addChecked and addState, has its name in column
    // 0, the check in column 1 and the state in column 2, so the calls must follow the order of
    // the grid's columns.
    void addValor(const QString& valor, bool enabled = true);
    void addButton(TAdvButtonState button, bool enabled = true);
    void addChecked(bool checked, bool enabled = true);
    void addState(int32_t state, bool enabled = true);
    void addProgressBar(int32_t progress, const TGDIPFillPtr& progressFill, bool enabled = true);
    void addComboBox(const TAdvListGridComboBoxPtr& comboBox, bool enabled = true);
    QString getValor(int32_t index) const;
    void setValor(int32_t index, const QString& valor);
    void setObjeto(TObjectPtr objeto, int32_t index);
    TObjectPtr getObjeto(int32_t index) const;
    // Use this instead of pushing into the public objetosHijos: a bare push leaves the child's
    // nodoPadre null and its nivel at 0, so the child would look like a top-level row.
    void addChild(const TAdvObjetoGridPtr& child);
    TAdvObjetoGrid* getParent() const { return nodoPadre; }
    int32_t getNivel() const { return nivel; }
    int32_t getChildCount() const { return int32_t(objetosHijos.size()); }
    TAdvObjetoGridPtr getChild(int32_t index) const;
    void setIconNode(int32_t index) { iconNode = index; }
    TGDIPFillPtr GetProgressFill(int32_t index) const;
    void SetProgressFill(int32_t index, const TGDIPFillPtr& fill);
    TAdvListGridComboBoxPtr GetAdvListGridComboBox(int32_t index) const;
    void SetAdvListGridComboBox(int32_t index, const TAdvListGridComboBoxPtr& combo);
    void setNodoAbierto(bool value);
    // Covers rows with fewer texts than the grid has columns: with three texts, column 2 gives
    // true, while 3 and -1 give false.
    bool tieneTexto(int32_t columna) const { return columna >= 0 && columna < textos.size(); }

    QStringList enabled;
    QStringList textos;
    std::vector<TAdvObjetoGridPtr> objetosHijos;
    bool nodoAbierto = false;
    // Begins with one null entry, so index 0 exists before an object has been set and the size is
    // 1, not 0, on a new row.
    std::vector<TObjectPtr> objetos{nullptr};
    int32_t nivel = 0;
    TAdvObjetoGrid* nodoPadre = nullptr; // not owned: the parent owns this row
    // A plain back pointer that keeps nothing alive; it is null until the row is tied to a grid,
    // so test it before use.
    TAdvListGrid* advListGrid = nullptr;
    int32_t iconNode = -1;
    std::vector<TGDIPFillPtr> listProgressFill;
    std::vector<TAdvListGridComboBoxPtr> listComboBox;

    // The row's texts as its grid last measured them for fitted row heights, per column: the grid keeps
    // them and measures again only what changed (text, HTML flag, width or the grid's font).
    struct TMedidaCelda {
        bool valida = false;
        bool html = false;
        // The text the figures belong to. Comparing it with the current text shows a change even
        // when textos, which is public, was written directly.
        QString texto;
        TTextoMedido palabras;     // a plain text's words, measured in the grid's font
        // Entry i of ancho goes with entry i of alto. The value -1 equals no real width, so an
        // unused slot cannot be taken for a hit. Two slots let a text be asked for at two widths
        // in turn, as with and without a scroll bar, without being measured again each time.
        int32_t ancho[2] = {-1, -1}; // the last two widths asked for and the text height at each
        int32_t alto[2] = {0, 0};
        int32_t siguiente = 0;
    };
    // Mutable because altoTextoCelda receives the row as const and still has to be able to store
    // what it measured.
    mutable std::vector<TMedidaCelda> medidas;
    // Starts at 0 while the grid's FGeneracionMedidas starts at 1, so a new row does not match and
    // its texts are measured the first time.
    mutable uint32_t generacionMedidas = 0;

private:
    // Takes the text, the flag, the fill and the combo box together because textos, enabled,
    // listProgressFill and listComboBox are parallel lists indexed by column. A kind without a
    // fill or a combo box still needs a null entry there; if one list fell behind, later columns
    // would find their entry at the wrong index.
    void agregar(const QString& texto, bool enabled, TGDIPFillPtr fill, TAdvListGridComboBoxPtr combo);
};

// A column of the advanced grid.
class TAdvColumna : public TObject {
public:
    // The fields tipoColumna, width, alineacion, showVertLine and margen have no default value
    // below, so they depend on these arguments.
    TAdvColumna(const QString& cabecera, TAlineacionAdvListGrid alineacion, TAdvTipoColumna tipoColumna, int32_t margen,
                int32_t width, bool showVertLine);

    void setCabecera(const QString& v) { cabecera = v; }
    void setTipoCabecera(TAdvTipoCabeceraColumna v) { tipoCabecera = v; }
    void setTipoColumna(TAdvTipoColumna v) { tipoColumna = v; }
    // Sets the switch and the way of comparing together, because cell values are texts: as
    // atoAlpha "10" comes before "9", as atoNumber 9 comes before 10.
    void setOrdenacion(bool v, TAdvTipoOrdenacion tipo)
    {
        ordenacion = v;
        tipoOrdenacion = tipo;
    }
    void setWidth(int32_t v) { width = v; }
    void setAlineacion(TAlineacionAdvListGrid v) { alineacion = v; }
    void setAlineacionCabecera(TAlineacionAdvListGrid v) { alineacionCabecera = int32_t(v); }
    // The header follows the alignment of the cells until it gets its own. With alineacion at
    // aalgDerecha and no header value the result is aalgDerecha; after
    // setAlineacionCabecera(aalgIzquierda) the field holds 0 and the result is left. The field is
    // an int32_t so that -1 can mean not set, since 0 is already a real alignment.
    TAlineacionAdvListGrid getAlineacionCabecera() const
    {
        return alineacionCabecera != -1 ? TAlineacionAdvListGrid(alineacionCabecera) : alineacion;
    }
    void setMargen(int32_t v) { margen = v; }
    void setButton(const QImage& v) { imagen = v; }
    void setButtonOver(const QImage& v) { imagenOver = v; }
    void setButtonDown(const QImage& v) { imagenDown = v; }
    void setButtonFocus(const QImage& v) { imagenFocus = v; }
    void setButtonDisabled(const QImage& v) { imagenDisabled = v; }
    void setButtonHint(const QString& v) { hintImagen = v; }
    // Writes the same field as setButton, so on one column the later of the two calls wins. The
    // picture for the checked state has its own field, imagenChecked.
    void setCheck(const QImage& v) { imagen = v; }
    void setChecked(const QImage& v) { imagenChecked = v; }
    void setHeigthProgressBar(int32_t v) { HeightProgressBar = v; }
    void setFuenteHipervinculo(const QFont& v) { fuenteHipervinculo = v; }
    void setCheckAsRadioButton(bool v) { CheckAsRadioButton = v; }
    void setButtonCursor(Qt::CursorShape v) { cursorButton = v; }
    void setAlineacionOrdenacion(TAlineacionAdvListGrid v) { alineacionOrdenacion = v; }
    void SetFixedFont(const QFont& v) { FFixedFont = v; }
    void setTextHTML(bool v) { TextHTML = v; }
    void setCabeceraGrafica(const QImage* v)
    {
        if (v)
            FCabeceraGrafica = *v;
    }
    // As with the other glyph setters, a null pointer leaves the present picture as it is. To
    // remove a glyph, pass the address of an empty QImage. The picture is assigned by value, so
    // the caller's QImage need not outlive the call.
    void setGlyphAsc(const QImage* v) { copiar(FGlyphAsc, v); }
    void setGlyphAscDown(const QImage* v) { copiar(FGlyphAscDown, v); }
    void setGlyphAscDisabled(const QImage* v) { copiar(FGlyphAscDisabled, v); }
    void setGlyphAscOver(const QImage* v) { copiar(FGlyphAscOver, v); }
    void setGlyphAscSelected(const QImage* v) { copiar(FGlyphAscSelected, v); }
    void setGlyphDec(const QImage* v) { copiar(FGlyphDec, v); }
    void setGlyphDecDown(const QImage* v) { copiar(FGlyphDecDown, v); }
    void setGlyphDecDisabled(const QImage* v) { copiar(FGlyphDecDisabled, v); }
    void setGlyphDecOver(const QImage* v) { copiar(FGlyphDecOver, v); }
    void setGlyphDecSelected(const QImage* v) { copiar(FGlyphDecSelected, v); }
    TAdvTipoColumna getTipoColumna() const { return tipoColumna; }
    int32_t getWidth() const { return width; }
    // Returns a reference to the column's own painter settings, so changes made through it act on
    // the column at once and no setter is called.
    TGDIPProgress& getProgressBarAppearance() { return Appearance; }
    // Keeps pictures and hints at matching indexes: the first call fills index 0 of both lists,
    // the second index 1. Pass an empty hint for a state without one; pushing only a picture into
    // estados would shift the hints of later states.
    void addEstado(const QImage& picture, const QString& hint)
    {
        estados.push_back(picture);
        estadosHint << hint;
    }

    TAdvTipoCabeceraColumna tipoCabecera = atccTexto;
    QString cabecera;
    QImage FCabeceraGrafica;
    bool FCabeceraComboBoxVisible = false;
    TAdvListGridComboBoxPtr FCabeceraComboBox;
    TAdvTipoColumna tipoColumna;
    int32_t width;
    TAlineacionAdvListGrid alineacion;
    int32_t alineacionCabecera = -1;
    bool showVertLine;
    bool ordenacion = false;
    TAdvTipoOrdenacion tipoOrdenacion = atoAlpha;
    TAlineacionAdvListGrid alineacionOrdenacion = aalgIzquierda;
    int32_t margen;
    QImage imagen, imagenOver, imagenDown, imagenFocus, imagenDisabled, imagenChecked;
    QString hintImagen;
    std::vector<QImage> estados;
    QStringList estadosHint;
    Qt::CursorShape cursorButton = Qt::ArrowCursor;
    bool TextHTML = false;
    int32_t border = 0;
    int32_t selCount = 0;
    bool CheckAsRadioButton = false;
    int8_t orderCol = -1;
    // The sort glyphs; the header draws FGlyphAsc, FGlyphAscOver, FGlyphAscSelected and FGlyphDecSelected,
    // the others are kept for the screens that set them.
    QImage FGlyphAsc, FGlyphAscDown, FGlyphAscDisabled, FGlyphAscOver, FGlyphAscSelected;
    QImage FGlyphDec, FGlyphDecDown, FGlyphDecDisabled, FGlyphDecOver, FGlyphDecSelected;
    int32_t HeightProgressBar = 0;
    TGDIPProgress Appearance;
    // An optional, so that a column without a link font can be told from one given a default
    // QFont.
    std::optional<QFont> fuenteHipervinculo;
    std::optional<QFont> FFixedFont;
    // Null until assigned. The column has no setter for it, so callers write the field directly,
    // as they do for FCabeceraComboBox.
    TAdvListGridEditPtr FEdit;

private:
    static void copiar(QImage& destino, const QImage* origen)
    {
        if (origen)
            destino = *origen;
    }
};
using TAdvColumnaPtr = std::shared_ptr<TAdvColumna>;

// Style of the rows with children of one tree level.
class TAdvParentStyle : public TObject {
public:
    void setStyleRow(TAdvParentStyleRow v) { styleRow = v; }
    void setBackgroundOpen(const QImage& v) { backgroundOpen = v; }
    void setBackgroundOpenOver(const QImage& v) { backgroundOpenOver = v; }
    void setBackgroundClose(const QImage& v) { backgroundClose = v; }
    void setBackgroundCloseOver(const QImage& v) { backgroundCloseOver = v; }
    void setUseFontColors(bool v) { UseFontColors = v; }
    void setFontColorOpen(TColor v) { FontColorOpen = v; }
    void setFontColorOpenOver(TColor v) { FontColorOpenOver = v; }
    void setFontColorClose(TColor v) { FontColorClose = v; }
    void setFontColorCloseOver(TColor v) { FontColorCloseOver = v; }
    void setUseHeight(bool v) { useHeight = v; }
    void setHeight(int32_t v) { Height = v; }

    TAdvParentStyleRow styleRow = apstNone;
    QImage backgroundOpen, backgroundOpenOver, backgroundClose, backgroundCloseOver;
    bool UseFontColors = false;
    TColor FontColorOpen = 0, FontColorOpenOver = 0, FontColorClose = 0, FontColorCloseOver = 0;
    bool useHeight = false;
    // Holds 24 even when no height was chosen, so useHeight, not this number, tells whether a
    // height applies.
    int32_t Height = 24;
};
using TAdvParentStylePtr = std::shared_ptr<TAdvParentStyle>;

// Tree settings of the grid and its selected node.
class TTree {
public:
    bool Enabled = false;
    TAlineacionAdvListGrid Position = aalgIzquierda;
    // The default -1 names no column, so setting Enabled alone does not say where the nodes go;
    // set both.
    int32_t Column = -1;
    int32_t LeftMarginIconNode = 4;
    int32_t RightMarginIconNode = 4;
    int32_t MarginStruct = 30;
    bool IncludeMarginStruct = true;
    bool ShowIconToFinalNode = false;
    bool FinalNodeIncludeMarginStruct = true;
    bool OnlyOneNodeOpen = false;
    bool AlwaysOneNodeOpen = false;
    bool GoToFinalNode = false;
    QImage IconNode, IconNodeOver, IconNodeOpen, IconNodeOpenOver, IconNodeClose, IconNodeCloseOver;
    std::vector<QImage> IconsNode;
    TColor ColorFontNodeSelect = clNone;
    TColor ColorNodeSelect = clNone;
    // Not owned. The rows live through shared pointers elsewhere, so this must be cleared or moved
    // to another row before the selected row is destroyed.
    TAdvObjetoGrid* FObjectSelect = nullptr;
};

// Mini-HTML of the cells: the tags B, I, U, BR, FONT (color) and A (href) are rendered; every other "<" and
// ">" of a text is shown as written. No resource is ever loaded.
QString htmlCelda(const QString& texto);

// The drop-down list of combo-box cells and headers.
class TAdvPopupListbox : public QListWidget {
    Q_OBJECT
public:
    explicit TAdvPopupListbox(TAdvListGrid* grid);
    void CloseUp(bool accept);
    TAdvListGrid* FAdvListGrid;
    // Not owned: the combo box belongs to a row or a column header, which must stay alive while
    // the list is open for it.
    TAdvListGridComboBox* FAdvListGridComboBox = nullptr;
    int32_t indice = -1;
    void ocultarHint();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

using TEventoAdv = std::function<void(QObject* sender, TObject* objeto, int32_t columna, int32_t fila)>;
using TEventoKeyPress = std::function<void(QObject* sender, TObject* objeto, int32_t columna, int32_t fila, QChar& key)>;
using TEventoCheck = std::function<void(QObject* sender, TObject* objeto, int32_t columna, int32_t fila, bool checked)>;
using TEventoEstado = std::function<void(QObject* sender, TObject* objeto, int32_t columna, int32_t fila, int32_t estado)>;
using TEventoLink =
    std::function<void(QObject* sender, TObject* objeto, int32_t columna, int32_t fila, const QString& href)>;
using TEventoArbol = std::function<void(QObject* sender, TAdvObjetoGrid* objeto)>;
using TEventoCombobox = std::function<void(QObject* sender, TAdvListGridComboBox* combo, int32_t columna, int32_t fila)>;

class TAdvListGrid : public TDiagnosisStringGrid {
    Q_OBJECT
public:
    // The cell editor of edit columns: the row's text follows every keystroke.
    class TInplaceEdit : public QLineEdit {
    public:
        explicit TInplaceEdit(TAdvListGrid* grid);
        void UpdateContents();
        void Move(const QRect& r);
        // Separate from QWidget::hide, since C++ names are case-sensitive; a call to the
        // lower-case name does not run this method.
        void Hide();
        TAdvListGrid* FAdvListGrid;
        bool updateText = false;
        int64_t FClickTime = 0; // clock time of the click that started editing, 0 none

    protected:
        void keyPressEvent(QKeyEvent* e) override;
        void mousePressEvent(QMouseEvent* e) override;
        // Empty on purpose of behaviour: the default QWidget handler ignores the wheel, which
        // passes it on to the parent, whereas here the event stays accepted, so turning the wheel
        // over the editor does not scroll the grid beneath it.
        void wheelEvent(QWheelEvent*) override {}
    };

    explicit TAdvListGrid(QWidget* owner = nullptr);
    ~TAdvListGrid() override;

    // Rows
    void anadirObjeto(const TAdvObjetoGridPtr& objeto, bool abrirObjeto = false);
    // Give all three arguments. With two, as in anadirObjeto(o, 3), the other overload is chosen
    // and 3 becomes true for abrirObjeto, so the row is not placed at index 3.
    void anadirObjeto(const TAdvObjetoGridPtr& objeto, int32_t index, bool abrirObjeto);
    TAdvObjetoGridPtr getObjeto(int32_t index) const;
    int32_t countObjetos() const { return int32_t(listaObjetos.size()); }
    // The rows shown are the row objects, each column's text the object's.
    int filasDatos() const override { return countObjetos(); }
    int columnasDatos() const override { return countColumnas(); }
    QString textoCelda(int columna, int fila) const override;
    void borrarObjeto(int32_t index);
    void borrarObjetos();
    void anadirHijo(const TAdvObjetoGridPtr& child, int32_t index, int32_t position);
    void updateObjetos();
    void updateObjetosDown();
    bool cambiarEstadoObjeto(int32_t index);
    bool cambiarEstadoNodoObjeto(TAdvObjetoGrid* objeto);
    void setItemIndex(int32_t value);
    int32_t ItemIndex() const { return FItemIndex; }
    // Only stores the pointer: it does not change FItemIndex, repaint or keep the row alive.
    void setObjectSelect(TAdvObjetoGrid* objeto) { FTree.FObjectSelect = objeto; }
    TAdvObjetoGrid* getObjectSelect() const { return FTree.FObjectSelect; }

    // Columns
    void anadirColumna(const TAdvColumnaPtr& columna);
    void insertarColumna(int32_t index, const TAdvColumnaPtr& columna);
    void borrarColumna(int32_t index);
    void borrarColumnas();
    int32_t countColumnas() const { return int32_t(listaColumnas.size()); }
    TAdvColumnaPtr getColumna(int32_t index) const;
    // A style holds no level number, so its place in the list is all that tells it apart: the
    // first call fills entry 0, the second entry 1. Add them in level order.
    void anadirEstiloPadre(const TAdvParentStylePtr& s) { listaEstilosPadres.push_back(s); }

    // Cell values
    bool GetChecked(int32_t ACol, int32_t ARow) const;
    void SetChecked(int32_t ACol, int32_t ARow, bool Value);
    int32_t GetEstado(int32_t ACol, int32_t ARow) const;
    void SetEstado(int32_t ACol, int32_t ARow, int32_t Value);
    TAdvButtonState GetButtonState(int32_t ACol, int32_t ARow) const;
    void SetButtonState(int32_t ACol, int32_t ARow, TAdvButtonState Value);
    bool GetEnabledCell(int32_t ACol, int32_t ARow) const;
    void SetEnabledCell(int32_t ACol, int32_t ARow, bool Value);
    void checkAll(bool checked, int32_t indexCol);
    int32_t checkedCount(int32_t indexCol) const;
    void ordenarByColumna(int32_t columnaIndex, bool asc);
    void setHabilitado(bool value);
    // Changes only the flag that Habilitado returns; the widget's own enabled state stays as it
    // was and no repaint is requested.
    void setHabilitadoExtra(bool value) { FHabilitado = value; }
    bool Habilitado() const { return FHabilitado; }

    // Layout
    void Resize() override;
    int32_t getTotalHeight(int32_t realWidth);
    int32_t margenArbol(const TAdvObjetoGrid* objeto, int32_t columna) const;

    // Properties
    TTree& Tree() { return FTree; }
    int32_t Multiline() const { return FMultiline; }
    // Like the other inline setters of this group, it only stores the value. Rows already laid out
    // keep their heights until the next layout, so set such values before filling the grid or call
    // Resize afterwards.
    void setMultiline(int32_t v) { FMultiline = v; }
    int32_t FixedRowHeight() const { return FFixedRowHeight; }
    void setFixedRowHeight(int32_t v) { FFixedRowHeight = v; }
    bool AdjustRowHeigh() const { return FAdjustRowHeight; }
    void setAdjustRowHeigh(bool v) { FAdjustRowHeight = v; }
    void setAdjustRowHeightMin(int32_t v) { FAdjustRowHeightMin = v; }
    void setMarginVertical(int32_t v) { FMarginVertical = v; }
    void setMouseWheel(TGridMouseWheel v) { FMouseWheel = v; }
    void setGridVerticalLineColor(TColor v) { FGridVerticalLineColor = v; }
    void setGridHorizontalLineColor(TColor v) { FGridHorizontalLineColor = v; }
    void setFixedVerticalLineColor(TColor v) { FFixedVerticalLineColor = v; }
    void setFixedHorizontalLineColor(TColor v) { FFixedHorizontalLineColor = v; }
    void setFixedFontColor(TColor v) { FFixedFontColor = v; }
    void setLateralBorders(TLateralBoder v) { FLateralBorders = v; }
    void setFixedLateralBorders(TLateralBoder v) { FFixedLateralBorders = v; }
    TColor ColorOther() const { return FColorOther; }
    void setColorOther(TColor v) { FColorOther = v; }
    void setFocusColor(TColor v) { FFocusColorAdv = v; }
    void setFocusFontColor(TColor v) { FFocusFontColorAdv = v; }
    void setHideFocus(bool v) { FHideFocus = v; }
    void setOverColor(TColor v) { FOverColor = v; }
    void setOverFontColor(TColor v) { FOverFontColor = v; }
    void setOverStyle(TAdvOverStyle v) { FOverStyle = v; }
    void setHorzLineFinal(TColor v) { FHorzLineFinal = v; }
    QString Version() const { return FVersion; }
    QString Hint() const { return FHint; }
    bool ShowHint() const { return FShowHint; }
    QPoint PosicionCursorGrid() const { return posicionCursorGrid; }
    TAdvPopupListbox* PickList() const { return FPickList; }
    bool ListVisible() const { return FListVisible; }
    TInplaceEdit* EditorCelda() const { return FInplaceEditAdv; }
    int32_t InplaceCol() const { return FInplaceColAdv; }
    int32_t InplaceRow() const { return FInplaceRowAdv; }
    // Height of one line of the drop-down list.
    int32_t altoItemLista() const;

    // Events
    TEventoAdv OnClickButton;
    // The events are std::function objects and start empty; calling an empty one throws
    // std::bad_function_call, so test an event before raising it.
    TEventoAdv OnChangeTextEdit;
    // The key is passed by reference, so a handler can replace it and the code that raised the
    // event sees the new value.
    TEventoKeyPress OnKeyPressEdit;
    TEventoAdv OnRightClick;
    TEventoCheck OnClickCheck;
    TEventoEstado OnClickEstado;
    TEventoLink OnClickHiperVinculo;
    TEventoArbol OnCollapsed;
    TEventoArbol OnExpanded;
    TEventoCombobox OnComboBoxChange;

    // Hooks
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y,
                   bool doble = false) override;
    void MouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) override;
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) override;
    void MouseLeave() override;
    void DblClick() override;
    bool DoMouseWheelDown(Qt::KeyboardModifiers Shift, QPoint MousePos) override;
    bool DoMouseWheelUp(Qt::KeyboardModifiers Shift, QPoint MousePos) override;
    void DoExit() override;
    void TopLeftChanged() override;
    // The drop-down list closed (called by the list).
    void listaCerrada(bool accept);
    // Takes the row first, while GetEstado, DrawCell and the events take the column first. Both
    // are int32_t, so the compiler does not notice a swap; check the order at each call.
    QRect rectanguloEdicion(int32_t row, int32_t col) const;
    // The lines of a cell text wrapped at a width, cut to Multiline (rows that do not adjust) and to m lines.
    QStringList ajustarLineasCelda(const QFont& f, int32_t ancho, const QString& texto, int32_t m) const;

protected:
    void DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState) override;
    bool SelectCell(int32_t ACol, int32_t ARow) override;
    // Qt reports a new widget font through this handler. That is the moment for FGeneracionMedidas
    // to move on, since rows would otherwise keep heights measured in the old font.
    void changeEvent(QEvent* e) override;

private:
    enum class EstadoCelda { pressed, hover, item, normal };
    int32_t altoTextoCelda(const TAdvObjetoGrid& o, int32_t c, int32_t w, bool html, int32_t altoLinea) const;
    std::vector<int32_t> anchosSinBarra(int32_t realWidth) const;
    // The conditions of a layout as plain numbers, so that two layouts can be compared by
    // comparing vectors. A new setting that affects row heights has to be added here, or inserted
    // rows would be joined to a layout made under other conditions.
    std::vector<int32_t> huellaDisposicion() const;
    // The short way for insertions: with 100 rows laid out and 2 inserted at position 10, only
    // rows 10 and 11 need measuring and their heights go on top of the known sum. This holds only
    // while the column widths stay the same; if the added height makes a scroll bar appear, the
    // widths shrink and the older heights no longer fit.
    bool disponerFilasNuevas(int32_t posicion, int32_t nuevas);
    int32_t anchoLinea(int32_t i) const;
    void anadirFilaInterna(const TAdvObjetoGridPtr& objeto, int32_t posicion, bool abrirObjeto);
    // The position is a reference so that nested calls can share it: after a child and its open
    // descendants are inserted, the next sibling goes behind all of them, not directly behind the
    // child.
    void abrirHijos(const TAdvObjetoGridPtr& fila, int32_t& posicion);
    void conmutarNodo(int32_t r);
    void cerrarNodo(int32_t r);
    // The index is a reference because it can change during the call. If the node is row 8 and an
    // open node at row 2 with three visible children closes first, the same node is then row 5.
    bool cambiarEstadoNodo(int32_t& r);
    void ordenarColumna(int32_t c);
    void moverA(int32_t fila);
    int32_t altoFila(const TAdvObjetoGrid* o, const std::vector<int32_t>& anchos, bool conBorde);
    void dibujarTexto(TLienzo& c, QRect r, const QString& texto, TAlineacionAdvListGrid alin, int32_t lineas);
    void dibujarHTML(TLienzo& c, const QRect& r, const QString& texto);
    void dibujarImagen(TLienzo& c, const QRect& r, const QImage& img, const TAdvColumna& col);
    void dibujarFondo(TLienzo& c, const QRect& r, const QImage& img);
    void dibujarComboBox(TLienzo& c, TAdvListGridComboBox& b, int32_t col, int32_t row, EstadoCelda estado,
                         bool habilitada);
    void dibujarCelda(int32_t ACol, int32_t ARow, QRect ARect);
    EstadoCelda estadoCelda(int32_t col, int32_t row) const;
    void quitarHint();
    void ponerHint(const QString& texto);
    void abrirListaComboBox(TAdvListGridComboBox& b, int32_t X, int32_t Y);
    void iniciarEdicion(int32_t row, int32_t col, int32_t X, int32_t Y, bool habiaEdicion);
    void mostrarEditor(int32_t row, int32_t col);
    bool finalizarEdicion();
    void reubicarEditor();
    QString anclaEn(int32_t row, int32_t col, int32_t X, int32_t Y) const;
    QRect rectCelda(int32_t row, int32_t col) const;

    QString FVersion;
    bool FHabilitado = true;
    int32_t FItemIndex = 0;
    TColor FFixedVerticalLineColor = clBlack;
    TColor FFixedHorizontalLineColor = clBlack;
    int32_t FFixedRowHeight = 14;
    TColor FFixedFontColor = clWhite;
    TLateralBoder FFixedLateralBorders = 0;
    int32_t FMarginVertical = 2;
    TLateralBoder FLateralBorders = 0;
    int32_t FMultiline = 1;
    bool FAdjustRowHeight = false;
    int32_t FAdjustRowHeightMin = 14;
    // The one colour here without a default value, so it has to be set in the constructor before
    // it is read.
    TColor FColorOther;
    TColor FGridVerticalLineColor = clBlack;
    TColor FGridHorizontalLineColor = clBlack;
    TColor FFocusColorAdv = clHighlight;
    TColor FFocusFontColorAdv = clHighlightText;
    bool FHideFocus = false;
    std::vector<TAdvObjetoGridPtr> listaObjetos;
    std::vector<TAdvColumnaPtr> listaColumnas;
    std::vector<TAdvParentStylePtr> listaEstilosPadres;
    // The pair (-1, -1) means no cell; a default QPoint is (0, 0), which would name the first
    // cell.
    QPoint posicionCursorGrid{-1, -1};
    QPoint downGrid{-1, -1};
    TGridMouseWheel FMouseWheel = gmwSelectCell;
    TTree FTree;
    TColor FOverColor = clNone;
    TColor FOverFontColor = clNone;
    TAdvOverStyle FOverStyle = aosNone;
    TColor FHorzLineFinal = clNone;
    TAdvPopupListbox* FPickList = nullptr;
    bool FListVisible = false;
    bool FIgnorarMouseUp = false;
    QRect FRectEdit;
    TInplaceEdit* FInplaceEditAdv = nullptr;
    // This and FInplaceRowAdv start at -1, so InplaceCol and InplaceRow name no cell before the
    // first edit.
    int32_t FInplaceColAdv = -1;
    int32_t FInplaceRowAdv = -1;
    QString FHint;
    bool FShowHint = false;
    // Counts the grid's font changes: a row measured under another count is measured again.
    uint32_t FGeneracionMedidas = 1;
    // The last full layout (Resize): what it depended on, the row count, the widths it measured at and the
    // total height. Rows inserted under the same conditions are laid out alone (disponerFilasNuevas).
    struct TDisposicion {
        // False until a full layout has been made; before that there is no sum to which inserted
        // rows could be added.
        bool valida = false;
        std::vector<int32_t> huella;
        // The number of rows that suma covers. If it differs from the rows present before an
        // insertion, the sum belongs to another list and cannot be extended.
        int32_t filas = 0;
        std::vector<int32_t> anchosTotal, anchosFinal;
        int32_t suma = 0;
        bool barra = false;
    };
    TDisposicion FDisposicion;
    // Lets the list reach private state such as FListVisible, so look in its code too before
    // changing how that state is kept.
    friend class TAdvPopupListbox;
};

} // namespace korvex
