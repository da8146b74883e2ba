// The component grid: an owner-drawn list and tree of rows with typed columns, check boxes with a
// check-all box in the header, option-button cells that act as one radio group over columns 1 to 3, texts
// cut with "..." and shown whole as a hint, column widths dragged by their edges, and tree rows opened by
// click, double click and Space.
//
// Its row, column and style classes carry the names of the general list grid's and live in a namespace
// of their own.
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

namespace korvex::componentes {

// These plain enums put their names straight into the namespace, which is why each value carries
// its own prefix. With uint8_t below it, a value takes one byte in a column.
enum TAlineacion : uint8_t { acIzquierda, acCentrar, acDerecha };
enum TTipoColumna : uint8_t { tcAjustadaTexto, tcAjustada, tcTamanoFijo, tcBoton, tcChecked };

// Each value is a separate bit, so a set of styles is their OR held in a TFontStyles: bold with
// underline is 1 | 4 = 5, and testing one style means masking with &. A new style needs the next
// free power of two, and eight is the most the byte can hold.
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

// Declared ahead so that the pointer alias exists before the class, whose base takes the class
// itself as its template argument.
class TObjetoGridSimple;
using TObjetoGridSimplePtr = std::shared_ptr<TObjetoGridSimple>;

// One row: one text per column, its children (owned), its mark, and whether its text is grey.
class TObjetoGridSimple : public gridstecnicos::TFilaArbol<TObjetoGridSimple> {
public:
    using TFilaArbol::TFilaArbol;
    // Sets the flag and nothing more. A row holds no link to the grid here, so whoever changes it
    // also has to ask the grid for a repaint.
    void setColorEspecial(bool especial) { colorEspecial = especial; }
    bool colorEspecial = false;
};

// Describes one column. The grid keeps it by shared pointer, so a caller that holds on to the same
// pointer changes the grid's own column when it writes to a field.
class TColumna : public TObject {
public:
    // The argument order differs from the field order: alignment comes before type, margin before
    // width, and the images arrive as enabled, disabled, selected while the fields start with the
    // selected one. Margin and width are both int32_t, so swapping them still compiles.
    TColumna(const QString& cabecera, TAlineacion alineacion, TTipoColumna tipoColumna, int32_t margen, int32_t width,
             const QImage& imagenHabilitado = QImage(), const QImage& imagenDeshabilitado = QImage(),
             const QImage& imagenSeleccionado = QImage())
        : cabecera(cabecera), tipoColumna(tipoColumna), width(width), alineacion(alineacion), margen(margen),
          imagenSeleccionado(imagenSeleccionado), imagenHabilitado(imagenHabilitado),
          imagenDeshabilitado(imagenDeshabilitado)
    {
    }
    QString cabecera;
    TTipoColumna tipoColumna;
    int32_t width;
    TAlineacion alineacion;
    int32_t margen;
    QImage imagenSeleccionado;  // state "1"
    QImage imagenHabilitado;    // state "2"
    QImage imagenDeshabilitado; // state "3"
};
using TColumnaPtr = std::shared_ptr<TColumna>;

// A set of colours and flags for drawing a row, shared by pointer between the grid's style lists
// and whoever created it.
class TParentStyle : public TObject {
public:
    // Three colours of one type follow each other as font, light, base; the compiler accepts them
    // in any order, so check calls by position.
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

// The content lives in two vectors of shared pointers, listaObjetos for rows and listaColumnas for
// columns, with the styles in two more. The properties read and write the F fields, and the
// overrides are where the base grid hands over keys, mouse, focus, sizing and painting. Q_OBJECT
// means the class has to go through Qt's moc.
class TListGridSimpleComponentes : public TDiagnosisStringGrid {
    Q_OBJECT
public:
    static constexpr TColor kColorFoco = 0x00669CD9;
    static constexpr TColor kGris = 0x00808080;
    static constexpr int32_t kAnchoMinimoColumna = 20;
    static constexpr int32_t kZonaBorde = 5;
    static constexpr int32_t kDesplazamientoOpcion = 60;

    explicit TListGridSimpleComponentes(QWidget* owner = nullptr);
    ~TListGridSimpleComponentes() override;

    // Rows.
    void anadirObjeto(const TObjetoGridSimplePtr& objeto, bool abrirObjeto = false);
    // The result shares ownership, so a row obtained here stays alive in the caller's hands even
    // after the grid lets go of it.
    TObjetoGridSimplePtr getObjeto(int32_t index) const;
    void borrarObjetos();
    void updateObjetos();
    void updateObjetosTopRow(const TObjetoGridSimplePtr& makeVisible);
    // Counts the entries of listaObjetos itself and not the base grid's row count, and filasDatos
    // passes the same figure to the base.
    int32_t countObjetos() const { return int32_t(listaObjetos.size()); }
    int filasDatos() const override { return countObjetos(); }
    int columnasDatos() const override { return ColumnasCount(); }
    QString textoCelda(int columna, int fila) const override;

    // Columns and styles.
    void anadirColumna(const TColumnaPtr& columna);
    void borrarColumnas();
    int32_t ColumnasCount() const { return int32_t(listaColumnas.size()); }
    TColumnaPtr getColumna(int32_t index) const;
    // Appends without a null test and without a repaint. Styles keep the order of the calls, so
    // the first one added has position 0.
    void anadirEstiloPadre(const TParentStylePtr& s) { listaEstilosPadres.push_back(s); }
    // Goes to a list of its own, whose positions start at 0 again and do not follow on from
    // anadirEstiloPadre.
    void anadirEstiloPadreNuevo(const TParentStylePtr& s) { listaEstilosPadresNuevo.push_back(s); }

    // Tree and marks.
    void expandirObjeto(int32_t index);
    void SelectItem(int32_t index);
    void cambiarEstadoObjectoSeleccionado();
    void cambiarEstadoObjectoSeleccionadoNewDinamico(int32_t identificador, const TObjetoGridSimplePtr& objetoHijo);
    void DeSeleccionarObjetos();
    void setItemIndex(int32_t value);
    int32_t ItemIndex() const { return FItemIndex; }
    // Returns a stored counter and does not go through the rows, so code that changes a row's mark
    // must keep FSelCount in step.
    int32_t SelCount() const { return FSelCount; }
    // The state of the box, with no setter beside it; CheckFixed further down is a separate flag
    // that the owner sets.
    bool ValueCheckFixed() const { return FValueCheckFixed; }
    // The check-all box of the header's check columns, as a press on it toggles it.
    void conmutarCheckFixed();

    // Sizing and cutting.
    void RedimensionarColumnas();
    // Both names stand for one flag: the answer about the vertical bar is kept in
    // scrollHorizontalVisible.
    bool scrollVerticalVisto() const { return scrollHorizontalVisible; }
    QString recortarTexto(const QString& texto, int32_t ancho) const;

    // Properties.
    bool RowFocus() const { return FRowFocus; }
    // Like the other setters that repaint, it does not compare with the old value, so setting the
    // same value again still asks for a repaint.
    void setRowFocus(bool v) { FRowFocus = v; requestRepaint(); }
    bool DrawRectFocus() const { return FDrawRectFocus; }
    void setDrawRectFocus(bool v) { FDrawRectFocus = v; requestRepaint(); }
    bool UseColorOther() const { return FUseColorOther; }
    void setUseColorOther(bool v) { FUseColorOther = v; }
    TColor ColorOther() const { return FColorOther; }
    void setColorOther(TColor v) { FColorOther = v; requestRepaint(); }
    TColor HeadColor() const { return FHeadColor; }
    void setHeadColor(TColor v) { FHeadColor = v; requestRepaint(); }
    TColor BorderColor() const { return FBorderColor; }
    void setBorderColor(TColor v) { FBorderColor = v; requestRepaint(); }
    TColor GridColor() const { return FGridColor; }
    void setGridColor(TColor v) { FGridColor = v; requestRepaint(); }
    TColor FocusColorLista() const { return FFocusColorLista; }
    void setFocusColorLista(TColor v) { FFocusColorLista = v; requestRepaint(); }
    TColor FocusFontColorLista() const { return FFocusFontColorLista; }
    void setFocusFontColorLista(TColor v) { FFocusFontColorLista = v; requestRepaint(); }
    TFontStyles FocusFontStyle() const { return FFocusFontStyle; }
    void setFocusFontStyle(TFontStyles v) { FFocusFontStyle = v; requestRepaint(); }
    bool EfectoArbol() const { return FEfectoArbol; }
    void setEfectoArbol(bool v) { FEfectoArbol = v; requestRepaint(); }
    bool ShowIconRoot() const { return FShowIconRoot; }
    void setShowIconRoot(bool v) { FShowIconRoot = v; requestRepaint(); }
    // A null image is ignored and the current icon stays. copy() makes a deep copy, so the icon
    // does not depend on a pixel buffer that the caller owns.
    void setIconRootOpen(const QImage& v) { if (!v.isNull()) FIconRootOpen = v.copy(); }
    void setIconRootClose(const QImage& v) { if (!v.isNull()) FIconRootClose = v.copy(); }
    // No null test here, unlike the root icons: copying a null image gives a null image, so
    // passing one clears the icon.
    void setIconCheck(const QImage& v) { FIconCheck = v.copy(); }
    void setIconChecked(const QImage& v) { FIconChecked = v.copy(); }
    bool OpenRootSimpleClick() const { return FOpenRootSimpleClick; }
    void setOpenRootSimpleClick(bool v) { FOpenRootSimpleClick = v; }
    bool MultiSelect() const { return FMultiSelect; }
    void setMultiSelect(bool v) { FMultiSelect = v; }
    bool CheckFixed() const { return FCheckFixed; }
    void setCheckFixed(bool v) { FCheckFixed = v; requestRepaint(); }
    QString Version() const { return {}; }
    QString Hint() const { return FHint; }
    bool ShowHint() const { return FShowHint; }
    // A plain field, so assigning it asks for no repaint, unlike the colour setters above.
    TColor colorLetraCabecera = 0x00FFFFFF;

    // Both callbacks start empty, and calling an empty std::function throws
    // std::bad_function_call, so test them before each call.
    std::function<void(TListGridSimpleComponentes*, const TObjectPtr&, int32_t)> OnClickButton;
    std::function<void(TListGridSimpleComponentes*)> OnCheckAll;

    // Hooks.
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    // C++ takes a default argument from the static type of the call, so an override that declares
    // another default for doble would give different results depending on the pointer type used.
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
    bool event(QEvent* e) override;
    void PaintOverlay(TLienzo& cv) override;

private:
    void mostrarDescendientes(const TObjetoGridSimplePtr& fila);
    int32_t abrirPosicion(int32_t p);
    int32_t cerrarPosicion(int32_t p);
    void actualizarRowCount();
    void moverItem(int32_t fila);
    void marcar(const TObjetoGridSimplePtr& fila);
    void actualizarCheckFixed();
    bool hayColumnaTick() const;
    bool zonaBorde(int32_t x, int32_t& columna, bool incluirBorde) const;
    int32_t anchoBarra() const;
    const QFontMetrics& metricas() const;
    // A raw pointer that owns nothing: it is good for use at once, not for keeping after the style
    // lists change.
    const TParentStyle* estiloDe(const TObjetoGridSimple& fila) const;
    void dibujarCaja(TLienzo& cv, const QRect& r, const TColumna& c, bool marcada);
    void dibujarCelda(TLienzo& cv, int32_t ACol, int32_t ARow, QRect ARect);

    std::vector<TObjetoGridSimplePtr> listaObjetos;
    std::vector<TColumnaPtr> listaColumnas;
    std::vector<TParentStylePtr> listaEstilosPadres;
    std::vector<TParentStylePtr> listaEstilosPadresNuevo;
    // Starts at -1, which is no valid position.
    int32_t FItemIndex = -1;
    int32_t FSelCount = 0;
    bool FValueCheckFixed = false;
    bool FChange = false;
    QPoint posicionCursorGrid{-1, -1}; // (row, column)
    bool moverColumna = false;
    int32_t resizeColumna = -1;
    int32_t inicioArrastre = 0;
    int32_t separador = 0;
    int32_t xArrastre = 0;
    bool scrollHorizontalVisible = false;

    bool FRowFocus = true;
    bool FDrawRectFocus = true;
    bool FUseColorOther = false;
    TColor FColorOther = clWindow;
    TColor FHeadColor = clBtnFace;
    TColor FBorderColor = clBtnFace;
    TColor FGridColor = clBtnFace;
    TColor FFocusColorLista = clHighlight;
    TColor FFocusFontColorLista = clHighlightText;
    TFontStyles FFocusFontStyle = 0;
    bool FEfectoArbol = true;
    bool FShowIconRoot = false;
    QImage FIconRootOpen;
    QImage FIconRootClose;
    QImage FIconCheck;
    QImage FIconChecked;
    bool FOpenRootSimpleClick = false;
    bool FMultiSelect = false;
    bool FCheckFixed = false;
    QString FHint;
    bool FShowHint = false;
    bool FRedimensionando = false;
    mutable QFont FFuenteMetricas;
    // QFontMetrics has no default constructor, hence the optional. Both members are mutable so
    // that a const method such as metricas() can fill them.
    mutable std::optional<QFontMetrics> FMetricas;
};

} // namespace korvex::componentes
