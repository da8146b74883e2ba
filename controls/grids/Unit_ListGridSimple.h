// The list and tree grid of most screens: rows of `TObjetoGridSimple` in columns `TColumna`, tree rows that
// open and close, a check mark per row with a count and an all-checked state, a current item with its own
// highlight, hints for cut texts, a column-resize drag and a column-width rule. It draws every cell itself.
#pragma once

#include "controls/grids/DiagnosisGrids.h"
#include "foundation/types/Opcion.h"

#include <QImage>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace korvex {

// A set of font styles, as the focus font style of the list grid holds it.
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

enum TTipoColumna : uint8_t { tcAjustadaTexto, tcAjustada, tcTamanoFijo, tcBoton, tcChecked, tcImagen };
enum TAlineacion : uint8_t { acIzquierda, acCentrar, acDerecha };

class TListGridSimple;
class TObjetoGridSimple;
using TObjetoGridSimplePtr = std::shared_ptr<TObjetoGridSimple>;

using TEvento = std::function<void(TListGridSimple* sender, TObject* objeto, int32_t columna)>;
using TEvento2 = std::function<void(TListGridSimple* sender)>;

// One shown line; a tree node when it has children. A row owns its children.
class TObjetoGridSimple : public TOpcion {
public:
    TObjetoGridSimple(int32_t id, const QString& nombre);

    // The row as new for that id and text with those values added (as addValor adds them), with no
    // children or object, keeping the room of its text list: a list that shows thousands of rows again
    // takes back its rows instead of making new ones. Only for a row no list or parent holds any more.
    void reiniciar(int32_t id, const QString& nombre, std::initializer_list<QString> valores = {});
    void addValor(const QString& valor);
    void setValor(int32_t index, const QString& valor);
    QString getValor(int32_t index) const;
    void setValorSecundario(int32_t index, const QString& valor);
    QString getValorSecundario(int32_t index) const;
    void setValorColorCelda(int32_t index, const QString& valor);
    QString getValorColorCelda(int32_t index) const;
    void setColorCelda(bool color) { colorCelda = color; }
    void setColorEspecial(bool especial) { colorEspecial = especial; }
    void setEstiloComoPadre(bool valor) { estiloComoPadre = valor; }
    void setObjeto(TObjectPtr valor) { objeto = std::move(valor); }
    TObjectPtr getObjeto() const { return objeto; }
    void addChild(const TObjetoGridSimplePtr& child);
    int32_t ChildrenCount() const { return int32_t(objetosHijos.size()); }
    TObjetoGridSimple* getParent() const { return nodoPadre; }

    QStringList textos;
    bool seleccionado = false;
    bool colorEspecial = false;
    bool estiloComoPadre = true;
    std::vector<TObjetoGridSimplePtr> objetosHijos;
    bool nodoAbierto = false;
    bool nodoHijo = false;
    TObjectPtr objeto;                     // the domain object shown; the grid never interprets it
    int32_t nivel = 0;
    TObjetoGridSimple* nodoPadre = nullptr; // not owned: the parent owns this row
    bool colorCelda = false;
    QStringList colores;
    QStringList textosSecundarios;
};

// A column of the list grid.
class TColumna : public TObject {
public:
    TColumna(const QString& cabecera, TAlineacion alineacion, TTipoColumna tipoColumna, int32_t margen, int32_t width,
             const QImage& imagen = QImage(), const QList<QImage>& imagenes = {},
             std::optional<QFont> fuenteBoton = std::nullopt)
        : cabecera(cabecera), tipoColumna(tipoColumna), width(width), alineacion(alineacion), margen(margen),
          imagen(imagen), imagenes(imagenes), fuenteBoton(std::move(fuenteBoton))
    {
    }
    QString cabecera;
    TTipoColumna tipoColumna;
    int32_t width;
    TAlineacion alineacion;
    int32_t margen;
    QImage imagen;
    QList<QImage> imagenes;
    std::optional<QFont> fuenteBoton;
};
using TColumnaPtr = std::shared_ptr<TColumna>;

// Style of the parent rows of one tree level.
class TParentStyle : public TObject {
public:
    TParentStyle(TColor fontColor, TColor lightColor, TColor color, bool hideVerticalLine, bool bold)
        : FontColor(fontColor), lightColor(lightColor), color(color), HideVerticalLine(hideVerticalLine), bold(bold)
    {
    }
    TColor FontColor;
    TColor lightColor;
    TColor color;
    bool HideVerticalLine;
    bool bold;
};
using TParentStylePtr = std::shared_ptr<TParentStyle>;

// Cuts a text to a width in a font: the longest prefix that fits, then "..." forms (see the .cpp).
QString abreviarTexto(const QFont& fuente, const QString& texto, int32_t ancho);

// The application's hint settings: the display time and the hint in view, timed on the clock service.
class THintAplicacion {
public:
    static THintAplicacion& instancia();
    int32_t HintHidePause = 2500;
    void CancelHint();
    void mostrar(QWidget* control, const QString& texto, const QPoint& global);
    // The hint shown is still in view (shown less than HintHidePause ms ago on the clock).
    bool visible() const;
    QString texto() const { return texto_; }

private:
    QString texto_;
    int64_t mostradoEn_ = 0;
    bool mostrado_ = false;
};

class TListGridSimple : public TDiagnosisStringGrid {
    Q_OBJECT
public:
    explicit TListGridSimple(QWidget* owner = nullptr);
    ~TListGridSimple() override;

    // Rows
    void anadirObjeto(const TObjetoGridSimplePtr& objeto, bool abrirObjeto = false, int32_t niveles = -1);
    TObjetoGridSimplePtr getObjeto(int32_t index) const;
    void updateObjetos();
    void updateObjetosTopRow(const TObjetoGridSimplePtr& makeVisible, int32_t diferentHeight);
    void borrarObjetos();
    void deleteObjeto(int32_t index);
    void setItemIndex(int32_t Value);
    int32_t ItemIndex() const { return FItemIndex; }
    int32_t SelCount() const { return FSelCount; }
    int32_t countObjetos() const { return int32_t(listaObjetos.size()); }
    // The rows shown are the row objects, each column's text the object's.
    int filasDatos() const override { return countObjetos(); }
    int columnasDatos() const override { return ColumnasCount(); }
    QString textoCelda(int columna, int fila) const override;

    // Columns and styles
    void anadirColumna(const TColumnaPtr& columna);
    void borrarColumnas();
    int32_t ColumnasCount() const { return int32_t(listaColumnas.size()); }
    QString getCabeceraColumna(int32_t index) const;
    TColumnaPtr getColumna(int32_t index) const;
    void anadirEstiloPadre(const TParentStylePtr& parentStyle) { listaEstilosPadres.push_back(parentStyle); }
    void anadirEstiloPadreNuevo(const TParentStylePtr& parentStyleNew)
    {
        listaEstilosPadresNuevo.push_back(parentStyleNew);
    }

    // Tree
    void expandirObjeto(int32_t index);
    void cambiarEstadoObjectoSeleccionado();
    void cambiarEstadoObjectoSeleccionadoNew(int32_t identificador);
    void cambiarEstadoObjectoSeleccionadoNewDinamico(int32_t identificador, const TObjetoGridSimplePtr& objetoHijo);

    // Checks and selection
    void SelectItem(int32_t index);
    void SelectCheckItem(int32_t index);
    void DeSeleccionarObjetos();
    void setCheckSeleccionado(bool check) { checkSeleccionado = check; }
    bool ValueCheckFixed() const { return FValueCheckFixed; }

    // Properties
    QString Version() const { return FVersion; }
    void setVersion(const QString&) {}
    bool RowFocus() const { return FRowFocus; }
    void setRowFocus(bool v) { FRowFocus = v; requestRepaint(); }
    bool DrawRectFocus() const { return FDrawRectFocus; }
    void setDrawRectFocus(bool v) { FDrawRectFocus = v; requestRepaint(); }
    bool UseColorOther() const { return FUseOtherColor; }
    void setUseColorOther(bool v) { FUseOtherColor = v; }
    TColor ColorOther() const { return FColorOther; }
    void setColorOther(TColor v) { FColorOther = v; requestRepaint(); }
    TColor HeadColor() const { return FHeadColor; }
    void setHeadColor(TColor v) { FHeadColor = v; requestRepaint(); }
    TColor BorderColor() const { return FBorderColor; }
    void setBorderColor(TColor v) { FBorderColor = v; requestRepaint(); }
    TColor GridColor() const { return FGridColor; }
    void setGridColor(TColor v) { FGridColor = v; requestRepaint(); }
    // The list grid's own focus colours (the grid base's keep their initial value).
    TColor FocusColor() const { return FFocusColorLista; }
    void setFocusColor(TColor v) { FFocusColorLista = v; requestRepaint(); }
    TColor FocusFontColor() const { return FFocusFontColorLista; }
    void setFocusFontColor(TColor v) { FFocusFontColorLista = v; requestRepaint(); }
    TFontStyles FocusFontStyle() const { return FFocusFontStyle; }
    void setFocusFontStyle(TFontStyles v) { FFocusFontStyle = v; }
    bool FocusFontBold() const { return FFocusFontStyle & fsBold; }
    void setFocusFontStyle(bool bold, bool italic)
    {
        setFocusFontStyle(TFontStyles((bold ? fsBold : 0) | (italic ? fsItalic : 0)));
    }
    bool EfectoArbol() const { return FEfectoArbol; }
    void setEfectoArbol(bool v) { FEfectoArbol = v; requestRepaint(); }
    bool LineasArbol() const { return FLineasArbol; }
    void setLineasArbol(bool v) { FLineasArbol = v; requestRepaint(); }
    bool ShowIconRoot() const { return FShowIconRoot; }
    void setShowIconRoot(bool v) { FShowIconRoot = v; requestRepaint(); }
    const QImage& IconRootOpen() const { return FIconRootOpen; }
    void setIconRootOpen(const QImage* v) { if (v) FIconRootOpen = *v; }
    const QImage& IconRootClose() const { return FIconRootClose; }
    void setIconRootClose(const QImage* v) { if (v) FIconRootClose = *v; }
    void setIconCheck(const QImage& v) { FIconCheck = v; }
    void setIconChecked(const QImage& v) { FIconChecked = v; }
    bool OpenRootSimpleClick() const { return FOpenRootSimpleClick; }
    void setOpenRootSimpleClick(bool v) { FOpenRootSimpleClick = v; }
    bool MultiSelect() const { return FMultiSelect; }
    void setMultiSelect(bool v) { FMultiSelect = v; }
    bool CheckFixed() const { return FCheckFixed; }
    void setCheckFixed(bool v) { FCheckFixed = v; }
    bool Scroll() const { return FScroll; }
    void setScroll(bool v) { FScroll = v; }
    bool scrollVerticalVisto() const { return scrollHorizontalVisible; }
    QPoint PosicionCursorGrid() const { return posicionCursorGrid; }
    bool moviendoColumna() const { return moverColumna; }

    // The grid's hint (shown by the application while ShowHint is on).
    QString Hint() const { return FHint; }
    bool ShowHint() const { return FShowHint; }

    TEvento OnClickButton;
    TEvento2 OnCheckAll;

    // Hooks
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y,
                   bool doble = false) override;
    void MouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) override;
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) override;
    void DblClick() override;
    bool DoMouseWheelDown(Qt::KeyboardModifiers Shift, QPoint MousePos) override;
    bool DoMouseWheelUp(Qt::KeyboardModifiers Shift, QPoint MousePos) override;
    void Resize() override;
    void DoEnter() override;
    void DoExit() override;

protected:
    void DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState) override;
    bool SelectCell(int32_t ACol, int32_t ARow) override;
    void PaintOverlay(TLienzo& lienzo) override;
    bool event(QEvent* e) override;

private:
    void abrirDescendientes(const TObjetoGridSimplePtr& fila, int32_t niveles);
    void abrirFila(int32_t posicion);
    void cerrarFila(int32_t posicion);
    void conmutarFila(int32_t posicion);
    void actualizarRowCount();
    void moverItem(int32_t fila);
    void alternarMarca(const TObjetoGridSimplePtr& fila);
    void recalcularTodoMarcado();
    bool tieneColumnaChecked() const;
    bool algunaFilaConHijos() const;
    bool ultimaDeNivel0(const TObjetoGridSimple* o) const;
    TParentStylePtr estiloNivel(const std::vector<TParentStylePtr>& lista, int32_t nivel) const;
    const TObjetoGridSimple* hermanoPadre(const TObjetoGridSimple* o) const;
    void aplicarEstiloFoco(QFont& f) const;
    // The shown rows changed (added, deleted, opened, closed): the sibling parents are looked up again.
    void filasCambiadas() { FHermanosValidos = false; }
    void mostrarHint(const QString& texto);
    void quitarHint();
    void dibujarCheck(TLienzo& c, int32_t L, int32_t T, int32_t R, int32_t B, const TColumna& col, bool marcado);
    void dibujarFoco(TLienzo& c, int32_t L, int32_t T, int32_t R, int32_t B, TColor k);
    void lineaPunteadaH(TLienzo& c, int32_t x0, int32_t x1, int32_t y);
    void lineaPunteadaV(TLienzo& c, int32_t x, int32_t y0, int32_t y1);
    void dibujarCelda(int32_t ACol, int32_t ARow, QRect ARect);
    int32_t sumaAnchos(int32_t desde, int32_t hasta) const;

    QString FVersion;
    int32_t FItemIndex = 0;
    bool FRowFocus = true;
    bool FDrawRectFocus = true;
    bool FUseOtherColor = false;
    TColor FColorOther = 0;
    TColor FHeadColor = 0;
    TColor FBorderColor = 0;
    TColor FGridColor = 0;
    TColor FFocusColorLista = clHighlight;
    TColor FFocusFontColorLista = clHighlightText;
    TFontStyles FFocusFontStyle = 0;
    bool FEfectoArbol = true;
    bool FLineasArbol = false;
    bool FShowIconRoot = false;
    QImage FIconRootOpen;
    QImage FIconRootClose;
    QImage FIconCheck;
    QImage FIconChecked;
    bool FOpenRootSimpleClick = false;
    bool FChange = false;
    bool FMultiSelect = false;
    int32_t FSelCount = 0;
    bool FCheckFixed = false;
    bool FValueCheckFixed = false;
    std::vector<TObjetoGridSimplePtr> listaObjetos;
    // Per parent and level, the first two shown rows with children there: the sibling parent of a row is
    // the first of them that is not the row itself. Built on the first look-up after the rows change.
    mutable std::map<std::pair<const TObjetoGridSimple*, int32_t>, std::array<const TObjetoGridSimple*, 2>>
        FHermanosPadres;
    mutable bool FHermanosValidos = false;
    std::vector<TParentStylePtr> listaEstilosPadres;
    std::vector<TParentStylePtr> listaEstilosPadresNuevo;
    std::vector<TColumnaPtr> listaColumnas;
    QPoint posicionCursorGrid{-1, -1};
    bool moverColumna = false;
    bool scrollHorizontalVisible = false;
    QPoint resizeColumna;
    int32_t separador = 0;
    int32_t xArrastre = 0;
    bool checkSeleccionado = false;
    bool FScroll = true;
    TColor colorLetraCabecera = 0x00875617;
    QString FHint;
    bool FShowHint = false;
};

// A list in the template's look, as the selection screens show them: Arial 17 px, rows of `altoFila`, a
// vertical scroll bar, one fixed row of height 0 (no header line) and the template's focus, grid and
// alternate-row colours. The caller adds its columns.
TListGridSimple* crearListaPlantilla(QWidget* padre, const QString& nombre, int32_t altoFila = 27);

} // namespace korvex
