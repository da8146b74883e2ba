// The grid of the maintenance-services screen: an owner-drawn tree of intervals, sections, comment
// headings and services, with a tick column, a name, an information button and a comment cell that the
// screen lets the user edit in place. Rows open and close as in the technical-data grid; a tick follows a
// press on the box (or on the name with checkSeleccionado) and Space.
//
// Its row, column and style classes carry the names of the general list grid's and live in a namespace
// of their own; the screen builds its rows with these.
#pragma once

#include "controls/grids/DiagnosisGrids.h"
#include "techinfo/viewers/FilaArbol.h"
#include "foundation/types/Object.h"
#include "foundation/types/Opcion.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvex::servicios {

enum TAlineacion : uint8_t { acIzquierda, acCentrar, acDerecha };
enum TTipoColumna : uint8_t { tcAjustadaTexto, tcAjustada, tcTamanoFijo, tcBoton, tcChecked, tcEditar };

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

class TObjetoGridSimple;
using TObjetoGridSimplePtr = std::shared_ptr<TObjetoGridSimple>;

// One row: one text per column, its children (owned), the tick, whether it is a comments heading, and
// whether it is drawn in its level's parent style even without children (a section holding no service).
class TObjetoGridSimple : public gridstecnicos::TFilaArbol<TObjetoGridSimple> {
public:
    using TFilaArbol::TFilaArbol;
    void setNodoComentario(bool comentario) { nodoComentario = comentario; }
    void setEstiloPadre(bool padre) { estiloPadre = padre; }
    bool nodoComentario = false;
    bool estiloPadre = false;
};

class TColumna : public TObject {
public:
    TColumna(const QString& cabecera, TAlineacion alineacion, TTipoColumna tipoColumna, int32_t margen, int32_t width,
             const QImage& imagen = QImage())
        : cabecera(cabecera), tipoColumna(tipoColumna), width(width), alineacion(alineacion), margen(margen),
          imagen(imagen)
    {
    }
    QString cabecera;
    TTipoColumna tipoColumna;
    int32_t width;
    TAlineacion alineacion;
    int32_t margen;
    QImage imagen; // the picture of a button column
};
using TColumnaPtr = std::shared_ptr<TColumna>;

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

class TListGridSimpleServices : public TDiagnosisStringGrid {
    Q_OBJECT
public:
    static constexpr TColor kColorFoco = 0x00669CD9;
    static constexpr TColor kGrisCaja = 0x00808080;
    static constexpr int32_t kAnchoMinimoColumna = 20;
    static constexpr int32_t kZonaBorde = 5;

    explicit TListGridSimpleServices(QWidget* owner = nullptr);
    ~TListGridSimpleServices() override;

    // Columns and styles.
    void anadirColumna(const TColumnaPtr& columna);
    void borrarColumnas();
    TColumnaPtr getColumna(int32_t index) const;
    int32_t ColumnasCount() const { return int32_t(listaColumnas.size()); }
    void anadirEstiloPadre(const TParentStylePtr& parentStyle) { listaEstilosPadres.push_back(parentStyle); }
    void anadirEstiloComentarios(const TParentStylePtr& commentsStyle) { listaEstilosComentarios.push_back(commentsStyle); }

    // Rows.
    void anadirObjeto(const TObjetoGridSimplePtr& objeto, bool abrirObjeto);
    TObjetoGridSimplePtr getObjeto(int32_t index) const;
    void borrarObjetos();
    void updateObjetos();
    int32_t countObjetos() const { return int32_t(listaObjetos.size()); }
    // The top rows with every descendant, shown or not, in tree order.
    const std::vector<TObjetoGridSimplePtr>& raices() const { return listaRaices; }
    // Every row of the tree, shown or inside a closed row, in tree order, until `f` answers true.
    void recorrerArbol(const std::function<bool(const TObjetoGridSimple&)>& f) const;
    void setCheckSeleccionado(bool check) { checkSeleccionado = check; }
    bool CheckSeleccionado() const { return checkSeleccionado; }
    void setItemIndex(int32_t index);
    int32_t ItemIndex() const { return FItemIndex; }
    void SelectItem(int32_t index);
    void cambiarEstadoObjectoSeleccionado();
    void expandirObjeto(int32_t index);
    void DeSeleccionarObjetos();
    int32_t SelCount() const { return FSelCount; }

    int filasDatos() const override { return countObjetos(); }
    int columnasDatos() const override { return ColumnasCount(); }
    QString textoCelda(int columna, int fila) const override;

    // Sizing (step 7 of the drawing rules): widths of the columns for the grid's width.
    void RedimensionarColumnas();
    bool scrollVerticalVisto() const { return scrollHorizontalVisible; }

    // A text cut to a width with the grid's font: whole when it fits, else a prefix ending in "...".
    QString recortarTexto(const QString& texto, int32_t ancho) const;

    // Properties.
    bool RowFocus() const { return FRowFocus; }
    void setRowFocus(bool v) { FRowFocus = v; requestRepaint(); }
    bool DrawRectFocus() const { return FDrawRectFocus; }
    void setDrawRectFocus(bool v) { FDrawRectFocus = v; requestRepaint(); }
    TColor FocusColorLista() const { return FFocusColorLista; }
    void setFocusColorLista(TColor v) { FFocusColorLista = v; requestRepaint(); }
    TColor FocusFontColorLista() const { return FFocusFontColorLista; }
    void setFocusFontColorLista(TColor v) { FFocusFontColorLista = v; requestRepaint(); }
    TFontStyles FocusFontStyle() const { return FFocusFontStyle; }
    void setFocusFontStyle(TFontStyles v) { FFocusFontStyle = v; requestRepaint(); }
    TColor ColorOther() const { return FColorOther; }
    void setColorOther(TColor v) { FColorOther = v; requestRepaint(); }
    TColor GridColor() const { return FGridColor; }
    void setGridColor(TColor v) { FGridColor = v; requestRepaint(); }
    bool EfectoArbol() const { return FEfectoArbol; }
    void setEfectoArbol(bool v) { FEfectoArbol = v; requestRepaint(); }
    bool ShowIconRoot() const { return FShowIconRoot; }
    void setShowIconRoot(bool v) { FShowIconRoot = v; requestRepaint(); }
    const QImage& IconRootOpen() const { return FIconRootOpen; }
    void setIconRootOpen(const QImage& v) { if (!v.isNull()) FIconRootOpen = v.copy(); }
    const QImage& IconRootClose() const { return FIconRootClose; }
    void setIconRootClose(const QImage& v) { if (!v.isNull()) FIconRootClose = v.copy(); }
    const QImage& IconCheck() const { return FIconCheck; }
    void setIconCheck(const QImage& v) { FIconCheck = v; }
    const QImage& IconChecked() const { return FIconChecked; }
    void setIconChecked(const QImage& v) { FIconChecked = v; }
    bool OpenRootSimpleClick() const { return FOpenRootSimpleClick; }
    void setOpenRootSimpleClick(bool v) { FOpenRootSimpleClick = v; }
    bool MultiSelect() const { return FMultiSelect; }
    void setMultiSelect(bool v) { FMultiSelect = v; }
    QString Version() const { return {}; }
    QString Hint() const { return FHint; }
    bool ShowHint() const { return FShowHint; }

    // (grid, the row's object, the column) on a click on a button cell showing its picture.
    std::function<void(TListGridSimpleServices*, const TObjectPtr&, int32_t)> OnClickButton;

    // Hooks.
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
    QString GetEditText(int32_t ACol, int32_t ARow) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void PaintOverlay(TLienzo& cv) override;

private:
    void anadirDescendientes(const TObjetoGridSimplePtr& fila);
    void ensancharColumnas(const TObjetoGridSimple& fila);
    int32_t abrirPosicion(int32_t p);
    int32_t cerrarPosicion(int32_t p);
    void conmutarPosicion(int32_t p);
    void actualizarRowCount();
    void moverItem(int32_t fila);
    void conmutarTick(const TObjetoGridSimplePtr& fila);
    bool hayColumnaTick() const;
    // The column whose border zone holds x (its index in `columna`, true for a left-edge zone).
    bool zonaBorde(int32_t x, int32_t& columna) const;
    const QFontMetrics& metricas() const;
    const TParentStyle* estiloDe(const TObjetoGridSimple& fila) const;
    void dibujarCelda(TLienzo& cv, int32_t ACol, int32_t ARow, QRect ARect);
    void dibujarFoco(TLienzo& cv, int32_t ARow, QRect ARect);
    void mostrarHint(const QString& texto);
    void quitarHint();

    std::vector<TObjetoGridSimplePtr> listaObjetos; // the rows shown, in display order
    std::vector<TObjetoGridSimplePtr> listaRaices;  // the top rows, owned
    std::vector<TColumnaPtr> listaColumnas;
    std::vector<TParentStylePtr> listaEstilosPadres;
    std::vector<TParentStylePtr> listaEstilosComentarios;
    int32_t FItemIndex = -1;
    int32_t FSelCount = 0;
    bool FChange = false;
    bool checkSeleccionado = false;
    bool scrollHorizontalVisible = false;
    // Column drag: the column, the press x and the offset between the press and the border.
    bool moverColumna = false;
    int32_t resizeColumna = -1;
    int32_t inicioArrastre = 0;
    int32_t separador = 0;
    int32_t xArrastre = 0;

    bool FRowFocus = true;
    bool FDrawRectFocus = true;
    TColor FFocusColorLista = clHighlight;
    TColor FFocusFontColorLista = clHighlightText;
    TFontStyles FFocusFontStyle = 0;
    TColor FColorOther = 0;
    TColor FGridColor = 0;
    bool FEfectoArbol = true;
    bool FShowIconRoot = false;
    QImage FIconRootOpen;
    QImage FIconRootClose;
    QImage FIconCheck;
    QImage FIconChecked;
    bool FOpenRootSimpleClick = false;
    bool FMultiSelect = false;
    QString FHint;
    bool FShowHint = false;
    bool FRedimensionando = false;
    mutable QFont FFuenteMetricas;
    mutable std::optional<QFontMetrics> FMetricas;
};

} // namespace korvex::servicios
