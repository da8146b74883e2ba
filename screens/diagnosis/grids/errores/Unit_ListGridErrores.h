// The fault grid of the fault-code and manual-diagnosis screens: one header row, one row per fault, a fault
// with several codes as a parent row with its codes below, typed columns (text-fitted, sharing the free
// width, fixed, and the presence column whose texts are coloured like a traffic light), keyboard and mouse
// selection, opening and closing of parent rows, column widths and row heights that follow wrapped text,
// and the hint of a cell whose text does not fit. It draws every cell itself.
//
// Its row, column and style classes carry the names of the general list grid's and live in a namespace
// of their own; a screen builds its rows with these.
#pragma once

#include "controls/grids/DiagnosisGrids.h"
#include "foundation/types/Object.h"
#include "foundation/types/Opcion.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPair>
#include <QPoint>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace korvex::errores {

enum TAlineacion : uint8_t { acIzquierda, acCentrar, acDerecha };
enum TTipoColumna : uint8_t { tcAjustadaTexto, tcAjustada, tcTamanoFijo, tcSemaforo };

// A set of font styles (the selected row's).
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

class TObjetoGridSimple;
using TObjetoGridSimplePtr = std::shared_ptr<TObjetoGridSimple>;

// One row; a row owns its texts and its children.
class TObjetoGridSimple : public TOpcion {
public:
    TObjetoGridSimple(int32_t id, const QString& nombre);

    void addValor(const QString& valor) { textos << valor; }
    // Text `index`, empty when the row has none.
    QString getValor(int32_t index) const;
    void setObjeto(TObjectPtr valor) { objeto = std::move(valor); }
    TObjectPtr getObjeto() const { return objeto; }
    void addChild(const TObjetoGridSimplePtr& child);
    TObjetoGridSimple* getParent() const { return nodoPadre; }

    QStringList textos;
    bool nodoAbierto = false;
    bool nodoHijo = false;
    TObjectPtr objeto; // the caller's object; the grid never looks into it
    int32_t nivel = 0;
    TObjetoGridSimple* nodoPadre = nullptr; // not owned: the parent owns this row
    std::vector<TObjetoGridSimplePtr> objetosHijos;
};

class TColumna : public TObject {
public:
    TColumna(const QString& cabecera, TAlineacion alineacion, TTipoColumna tipoColumna, int32_t margen, int32_t width)
        : cabecera(cabecera), tipoColumna(tipoColumna), width(width), alineacion(alineacion), margen(margen)
    {
    }
    void setValorTrueSemaforo(const QString& v) { valorTrueSemaforo = v; }
    void setValorFalseSemaforo(const QString& v) { valorFalseSemaforo = v; }
    void setValorOthersSemaforo(const QString& v) { valorOthersSemaforo = v; }

    QString cabecera;
    TTipoColumna tipoColumna;
    int32_t width; // -1: a text-fitted column not measured yet
    TAlineacion alineacion;
    int32_t margen;
    QString valorTrueSemaforo;
    QString valorFalseSemaforo;
    QString valorOthersSemaforo;
};
using TColumnaPtr = std::shared_ptr<TColumna>;

// The look of the parent rows of one tree level; the light colour and the vertical-line flag are kept
// for the caller and not drawn.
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

class TListGridErrores : public TDiagnosisStringGrid {
    Q_OBJECT
public:
    // The traffic-light colours after creation (#008000, #FF0000, #FDB409).
    static constexpr TColor kVerde = 0x00008000;
    static constexpr TColor kRojo = 0x000000FF;
    static constexpr TColor kAmbar = 0x0009B4FD;
    // Tree-line dots and the focus frame's dots besides black.
    static constexpr TColor kGrisArbol = 0x00808080;
    static constexpr TColor kColorFoco = 0x00669CD9;
    static constexpr int32_t kExtraAlto = 12;

    explicit TListGridErrores(QWidget* owner = nullptr);
    ~TListGridErrores() override;

    // Columns and styles.
    void anadirColumna(const TColumnaPtr& columna);
    void borrarColumnas();
    TColumnaPtr getColumna(int32_t index) const;
    int32_t ColumnasCount() const { return int32_t(listaColumnas.size()); }
    void anadirEstiloPadre(const TParentStylePtr& parentStyle) { listaEstilosPadres.push_back(parentStyle); }

    // Rows.
    void anadirObjeto(const TObjetoGridSimplePtr& objeto, bool abrirObjeto, int32_t niveles);
    void updateObjetos();
    void borrarObjetos();
    TObjetoGridSimplePtr getObjeto(int32_t index) const;
    void setItemIndex(int32_t value);
    int32_t ItemIndex() const { return FItemIndex; }
    int32_t countObjetos() const { return int32_t(listaObjetos.size()); }
    int filasDatos() const override { return countObjetos(); }
    int columnasDatos() const override { return ColumnasCount(); }
    QString textoCelda(int columna, int fila) const override;
    // The number of lines a cell's text takes at a width (the word wrap of the cell's drawing).
    int32_t lineas(const QString& texto, int32_t ancho) const;

    // Tree.
    void expandirObjeto(int32_t index);
    void cerrarObjeto(int32_t indice);
    void cambiarEstadoObjectoSeleccionado();

    // Sizing.
    void RedimensionarColumnas();
    int32_t getTotalHeight(int32_t realWidth) const;

    // Properties.
    bool RowFocus() const { return FRowFocus; }
    void setRowFocus(bool v) { FRowFocus = v; requestRepaint(); }
    bool DrawRectFocus() const { return FDrawRectFocus; }
    void setDrawRectFocus(bool v) { FDrawRectFocus = v; requestRepaint(); }
    bool HideFocus() const { return FHideFocus; }
    void setHideFocus(bool v) { FHideFocus = v; requestRepaint(); }
    TColor ColorOther() const { return FColorOther; }
    void setColorOther(TColor v) { FColorOther = v; requestRepaint(); }
    TColor HeadColor() const { return FHeadColor; }
    void setHeadColor(TColor v) { FHeadColor = v; requestRepaint(); }
    TColor BorderColor() const { return FBorderColor; }
    void setBorderColor(TColor v) { FBorderColor = v; requestRepaint(); }
    TColor GridColor() const { return FGridColor; }
    void setGridColor(TColor v) { FGridColor = v; requestRepaint(); }
    TColor FocusColor() const { return FFocusColorLista; }
    void setFocusColor(TColor v) { FFocusColorLista = v; requestRepaint(); }
    TColor FocusFontColor() const { return FFocusFontColorLista; }
    void setFocusFontColor(TColor v) { FFocusFontColorLista = v; requestRepaint(); }
    TFontStyles FocusFontStyle() const { return FFocusFontStyle; }
    void setFocusFontStyle(TFontStyles v) { FFocusFontStyle = v; requestRepaint(); }
    bool HideVertLinesFixed() const { return FHideVertLinesFixed; }
    void setHideVertLinesFixed(bool v) { FHideVertLinesFixed = v; requestRepaint(); }
    TColor ColorTrueSemaforo() const { return FColorTrueSemaforo; }
    void setColorTrueSemaforo(TColor v) { FColorTrueSemaforo = v; requestRepaint(); }
    TColor ColorFalseSemaforo() const { return FColorFalseSemaforo; }
    void setColorFalseSemaforo(TColor v) { FColorFalseSemaforo = v; requestRepaint(); }
    TColor ColorOthersSemaforo() const { return FColorOthersSemaforo; }
    void setColorOthersSemaforo(TColor v) { FColorOthersSemaforo = v; requestRepaint(); }
    bool EfectoArbol() const { return FEfectoArbol; }
    void setEfectoArbol(bool v) { FEfectoArbol = v; requestRepaint(); }
    bool LineasArbol() const { return FLineasArbol; }
    void setLineasArbol(bool v) { FLineasArbol = v; requestRepaint(); }
    bool ShowIconRoot() const { return FShowIconRoot; }
    void setShowIconRoot(bool v) { FShowIconRoot = v; requestRepaint(); }
    const QImage& IconRootOpen() const { return FIconRootOpen; }
    void setIconRootOpen(const QImage& v) { FIconRootOpen = v; }
    const QImage& IconRootClose() const { return FIconRootClose; }
    void setIconRootClose(const QImage& v) { FIconRootClose = v; }
    bool OpenRootSimpleClick() const { return FOpenRootSimpleClick; }
    void setOpenRootSimpleClick(bool v) { FOpenRootSimpleClick = v; }
    // Row heights follow wrapped text: on from creation.
    bool AdjustHeightRow() const { return FAdjustHeightRow; }

    bool scrollVerticalVisto() const { return scrollHorizontalVisible; }
    QPoint PosicionCursorGrid() const { return posicionCursorGrid; }
    QString Hint() const { return FHint; }
    bool ShowHint() const { return FShowHint; }

    // Header text colour (white after creation).
    TColor colorLetraCabecera = 0x00FFFFFF;

    // Hooks.
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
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
    bool event(QEvent* e) override;

private:
    void abrirRecursivo(const TObjetoGridSimplePtr& fila, int32_t niveles);
    // Opens or closes the row of list position p; the count of rows inserted or removed.
    int32_t abrirPosicion(int32_t p);
    int32_t cerrarPosicion(int32_t p);
    void actualizarRowCount();
    void moverItem(int32_t fila);
    void conmutarSeleccionada();
    void repintarFilaSeleccionada();

    // Widths for a control width (with or without the scroll bar) and the height of one row for them.
    std::vector<int32_t> anchosPara(int32_t anchoControl) const;
    int32_t altoFilaPara(int32_t fila, const std::vector<int32_t>& anchos) const;
    // The grid font's metrics, taken again when the font changes.
    const QFontMetrics& metricas() const;
    // From the characters' advances alone: 1 the text fits the width with room to spare, -1 it plainly
    // does not fit, 0 only measuring the text tells.
    int32_t cabeHolgado(const QString& texto, int32_t ancho) const;
    // The word wrap's line count of a text without line breaks (-1 for one with them), and the kept
    // width of a word, alone or after a blank, in the grid font.
    int32_t lineasSinSaltos(QStringView texto, int32_t ancho) const;
    int32_t anchoPalabra(QStringView palabra, bool trasBlanco) const;

    void dibujarCelda(TLienzo& cv, int32_t ACol, int32_t ARow, QRect ARect);
    void dibujarFoco(TLienzo& cv, int32_t L, int32_t T, int32_t R, int32_t B);
    bool esUltimaRaiz(const TObjetoGridSimple* o) const;
    void mostrarHint(const QString& texto);
    void quitarHint();

    std::vector<TObjetoGridSimplePtr> listaObjetos;  // the rows shown
    std::vector<TObjetoGridSimplePtr> listaRaices;   // the top-level rows, owned
    std::vector<TColumnaPtr> listaColumnas;
    std::vector<TParentStylePtr> listaEstilosPadres;
    int32_t FItemIndex = 0;
    QPoint posicionCursorGrid{-1, -1};
    bool FChange = false;
    bool scrollHorizontalVisible = false;
    bool FAdjustHeightRow = true;

    bool FRowFocus = false;
    bool FDrawRectFocus = false;
    bool FHideFocus = false;
    TColor FColorOther = 0;
    TColor FHeadColor = 0;
    TColor FBorderColor = 0;
    TColor FGridColor = 0;
    TColor FFocusColorLista = clHighlight;
    TColor FFocusFontColorLista = clHighlightText;
    TFontStyles FFocusFontStyle = 0;
    bool FHideVertLinesFixed = true;
    TColor FColorTrueSemaforo = kVerde;
    TColor FColorFalseSemaforo = kRojo;
    TColor FColorOthersSemaforo = kAmbar;
    bool FEfectoArbol = true;
    bool FLineasArbol = false;
    bool FShowIconRoot = false;
    QImage FIconRootOpen;
    QImage FIconRootClose;
    bool FOpenRootSimpleClick = false;
    QString FHint;
    bool FShowHint = false;
    bool FRedimensionando = false;
    mutable QFont FFuenteMetricas;
    mutable std::optional<QFontMetrics> FMetricas;
    // Line counts of short texts by text and width, in the grid font.
    mutable QHash<QPair<QString, int32_t>, int32_t> FLineasCortas;
    // The advance of each Latin-1 character in the grid font, -1 until measured.
    mutable std::array<int16_t, 256> FAnchosLatin{};
    // The widths of the words of the texts measured, alone and after a blank, looked up by a view of
    // the word; emptied when the font changes or when they grow past kMaxPalabras.
    struct THashVista {
        using is_transparent = void;
        size_t operator()(QStringView v) const noexcept { return qHash(v); }
    };
    struct TIgualVista {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
    };
    static constexpr size_t kMaxPalabras = 20000;
    mutable std::unordered_map<QString, int32_t, THashVista, TIgualVista> FAnchosPalabras[2];
};

} // namespace korvex::errores
