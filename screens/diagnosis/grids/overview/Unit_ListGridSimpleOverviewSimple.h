// The tree grid of a vehicle's systems: level 0 rows are system groups, level 1 rows systems with a button
// that shows or hides their faults, level 2 rows faults drawn as one ruled table (code, description,
// presence as a traffic-light text, occurrence), level 3 rows sub-entries of a fault. The screens fill it
// while a scan runs, one system and one fault at a time, and read the selected row back.
//
// A scan adds rows one at a time with sizing after each: every row keeps the height it was measured at,
// so an addition measures only the new row, and it repaints only when the rows it touched are in view.
#pragma once

#include "controls/grids/DiagnosisGrids.h"
#include "foundation/types/Object.h"
#include "foundation/types/Opcion.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPair>
#include <QImage>
#include <QPoint>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <functional>
#include <memory>
#include <vector>

namespace korvex::overview {

enum TTipoColumna : uint8_t { tcAjustadaTexto, tcAjustada, tcTamanoFijo, tcBoton };
enum TAlineacion : uint8_t { acIzquierda, acCentrar, acDerecha };

// A set of font styles (the focus font style).
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

class TObjetoGridSimple;
using TObjetoGridSimplePtr = std::shared_ptr<TObjetoGridSimple>;

// One line of the grid; a row owns its children.
class TObjetoGridSimple : public TOpcion {
public:
    TObjetoGridSimple(int32_t id, const QString& nombre);

    void addValor(const QString& valor);
    // Replaces text `index`; an index past the texts appends empty texts up to it.
    void setValor(int32_t index, const QString& valor);
    // Text `index`, empty when the row has none.
    QString getValor(int32_t index) const;
    void setColorEspecial(bool especial) { colorEspecial = especial; }
    void setObjeto(TObjectPtr valor) { objeto = std::move(valor); }
    TObjectPtr getObjeto() const { return objeto; }
    void addChild(const TObjetoGridSimplePtr& child);
    TObjetoGridSimple* getParent() const { return nodoPadre; }

    QStringList textos;
    bool nodoHijo = false;
    TObjectPtr objeto; // the caller's object; the grid never looks into it
    bool nodoAbierto = false;
    int32_t nivel = 0;
    TObjetoGridSimple* nodoPadre = nullptr; // not owned: the parent owns this row
    std::vector<TObjetoGridSimplePtr> objetosHijos;
    bool colorEspecial = false;

    // The height the row's texts need and the layout it was measured for (-1: not measured).
    int32_t altoMedido = -1;
    int64_t claveMedida = -1;
};

// A column: this grid draws no header, `cabecera` is kept for the caller.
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
    QImage imagen;
};
using TColumnaPtr = std::shared_ptr<TColumna>;

// The look of every row of one tree level.
class TParentStyle : public TObject {
public:
    TParentStyle(TColor fontColor, TColor lightColor, TColor color, bool hideVerticalLine, bool bold, int32_t size)
        : FontColor(fontColor), lightColor(lightColor), color(color), HideVerticalLine(hideVerticalLine),
          bold(bold), size(size)
    {
    }
    TColor FontColor;
    TColor lightColor;
    TColor color;
    bool HideVerticalLine;
    bool bold;
    int32_t size; // points
};
using TParentStylePtr = std::shared_ptr<TParentStyle>;

class TListGridSimpleOverviewSimple : public TDiagnosisStringGrid {
    Q_OBJECT
public:
    // Row ids the grid itself tests.
    static constexpr int32_t kIdSistema = 2;   // counted by estaContraidoAlguno / estaContraidoTodo
    static constexpr int32_t kIdError = 3;     // ignored by estaExpandido
    static constexpr int32_t kIdSubError = 100; // a level 3 row drawn and sized like a fault

    explicit TListGridSimpleOverviewSimple(QWidget* owner = nullptr);
    ~TListGridSimpleOverviewSimple() override;

    // Rows
    void anadirObjeto(const TObjetoGridSimplePtr& objeto, bool abrirObjeto);
    void updateObjetos();
    void updateObjetosTopRow(const TObjetoGridSimplePtr& makeVisible);
    void updateObjetosTopRowConErrores();
    void borrarObjetos();
    TObjetoGridSimplePtr getObjeto(int32_t index) const;
    void setItemIndex(int32_t value);
    int32_t ItemIndex() const { return FItemIndex; }
    void SelectItem(int32_t index);
    int32_t countObjetos() const { return int32_t(listaObjetos.size()); }
    int filasDatos() const override { return countObjetos(); }
    int columnasDatos() const override { return int32_t(listaColumnas.size()); }
    QString textoCelda(int columna, int fila) const override;

    // Columns and styles
    void anadirColumna(const TColumnaPtr& columna);
    void borrarColumnas();
    TColumnaPtr getColumna(int32_t index) const;
    void anadirEstiloPadre(const TParentStylePtr& parentStyle);

    // Tree
    void expandirTodo();
    void contraerTodo();
    bool estaExpandido() const;
    bool estaContraidoAlguno() const;
    bool estaContraidoTodo() const;
    void expandirObjetoDenComercial(int32_t indexDenComercial);
    void expandirObjeto(int32_t index);
    void cambiarEstadoObjectoSeleccionadoNew(int32_t identificador);
    void cambiarEstadoObjectoSeleccionadoNewDinamico(int32_t identificador, const TObjetoGridSimplePtr& objetoHijo,
                                                     bool abrir);
    void eliminarHijos(int32_t index);

    // Switched off, the grid takes no selections, clicks or keys and its vertical scroll bar is disabled.
    bool Habilitado() const { return FHabilitado; }
    void SetHabilitado(bool value);

    // Column widths and row heights.
    void RedimensionarColumnas();

    // Properties
    bool RowFocus() const { return FRowFocus; }
    void setRowFocus(bool v) { FRowFocus = v; TDiagnosisStringGrid::requestRepaint(); }
    bool DrawRectFocus() const { return FDrawRectFocus; }
    void setDrawRectFocus(bool v) { FDrawRectFocus = v; TDiagnosisStringGrid::requestRepaint(); }
    TColor BorderColor() const { return FBorderColor; }
    void setBorderColor(TColor v) { FBorderColor = v; }
    TColor GridColor() const { return FGridColor; }
    void setGridColor(TColor v) { FGridColor = v; TDiagnosisStringGrid::requestRepaint(); }
    TColor FocusColor() const { return FFocusColorLista; }
    void setFocusColor(TColor v) { FFocusColorLista = v; TDiagnosisStringGrid::requestRepaint(); }
    TColor FocusFontColor() const { return FFocusFontColorLista; }
    void setFocusFontColor(TColor v) { FFocusFontColorLista = v; TDiagnosisStringGrid::requestRepaint(); }
    TFontStyles FocusFontStyle() const { return FFocusFontStyle; }
    void setFocusFontStyle(TFontStyles v) { FFocusFontStyle = v; TDiagnosisStringGrid::requestRepaint(); }
    TColor ColorErrorPresente() const { return FColorErrorPresente; }
    void setColorErrorPresente(TColor v) { FColorErrorPresente = v; }
    TColor ColorErrorNoPresente() const { return FColorErrorNoPresente; }
    void setColorErrorNoPresente(TColor v) { FColorErrorNoPresente = v; }
    TColor ColorErrorOthers() const { return FColorErrorOthers; }
    void setColorErrorOthers(TColor v) { FColorErrorOthers = v; }
    const QFont& FontButton() const { return FFontButton; }
    void setFontButton(const QFont& f) { FFontButton = f; }
    // Pictures are copied; a null picture is ignored.
    const QImage& IconOpenError() const { return FIconOpenError; }
    void setIconOpenError(const QImage* v);
    const QImage& IconCloseError() const { return FIconCloseError; }
    void setIconCloseError(const QImage* v);
    const QImage& IconRootOpen() const { return FIconRootOpen; }
    void setIconRootOpen(const QImage* v);
    const QImage& IconRootClose() const { return FIconRootClose; }
    void setIconRootClose(const QImage* v);
    // An empty text is ignored; the presence field widens to fit the texts of present and not present.
    QString ErrorPresente() const { return FErrorPresente; }
    void setErrorPresente(const QString& v);
    QString ErrorNoPresente() const { return FErrorNoPresente; }
    void setErrorNoPresente(const QString& v);
    QString ErrorOthers() const { return FErrorOthers; }
    void setErrorOthers(const QString& v) { FErrorOthers = v; }
    QString MostrarErrores() const { return FMostrarErrores; }
    void setMostrarErrores(const QString& v) { FMostrarErrores = v; }
    QString OcultarErrores() const { return FOcultarErrores; }
    void setOcultarErrores(const QString& v) { FOcultarErrores = v; }
    int32_t MargenError() const { return FMargenError; }
    void setMargenError(int32_t v) { FMargenError = v; }
    int32_t WidthCodigoError() const { return FWidthCodigoError; }
    void setWidthCodigoError(int32_t v) { FWidthCodigoError = v; }
    int32_t WidthOcurrenciaError() const { return FWidthOcurrenciaError; }
    void setWidthOcurrenciaError(int32_t v) { FWidthOcurrenciaError = v; }
    int32_t WidthColPresencia() const { return FWidthColPresencia; }
    bool scrollVerticalVisto() const { return scrollHorizontalVisible; }
    QPoint PosicionCursorGrid() const { return posicionCursorGrid; }
    QPoint HintMostrado() const { return FHintMostrado; }
    QString Hint() const { return FHint; }
    bool ShowHint() const { return FShowHint; }

    // Column 1 of system rows is the show/hide-faults button (on after creation).
    bool mostrarBoton = true;

    // Hooks
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y,
                   bool doble = false) override;
    void MouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) override;
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) override;
    bool DoMouseWheelDown(Qt::KeyboardModifiers Shift, QPoint MousePos) override;
    bool DoMouseWheelUp(Qt::KeyboardModifiers Shift, QPoint MousePos) override;
    void Resize() override;
    void DoEnter() override;
    void DoExit() override;

    // Paint requests the grid made since creation that reached the client area (for inspection).
    int64_t repintadosPedidos() const { return FRepintadosPedidos; }

protected:
    void DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState) override;
    bool SelectCell(int32_t ACol, int32_t ARow) override;
    void requestRepaint() override;
    bool event(QEvent* e) override;

private:
    // Tree operations on list positions.
    int32_t abrirFila(int32_t p);
    int32_t cerrarFila(int32_t p);
    void conmutarSeleccionada();
    void listarDescendientes(const TObjetoGridSimplePtr& fila, std::vector<TObjetoGridSimplePtr>& destino);
    void actualizarRowCount();
    void moverItem(int32_t fila);
    bool filaLista(int32_t p) const { return p >= 0 && p < int32_t(listaObjetos.size()); }

    // Sizing: the layout key of the measures, one row's height, the heights of a range of positions.
    int64_t claveMedidas() const;
    int32_t altoFila(int32_t p);
    int32_t medirFila(const TObjetoGridSimple& o) const;
    int32_t lineasTexto(const QString& texto, int32_t ancho) const;
    int32_t lineasTextoMedidas(const QString& texto, int32_t ancho, bool puedeCaber) const;
    bool escribirAltos(int32_t desde, int32_t hasta);
    void anchosColumnas();
    void dimensionarTras(int32_t desde, int32_t hasta, bool barrasDiferidas = false);
    // The scroll bars follow the rows once the events of this turn are handled: one update for many rows
    // added in a row.
    void barrasDespues();
    // Runs a change of the scroll range and position; the vertical bar then repaints only what changed:
    // a thumb that only moved or resized repaints the band between its old and new places.
    void barrasRepintandoCambio(const std::function<void()>& cambio);

    // Repaints: the rows from grid row `fila` down changed.
    void filasCambiadas(int32_t fila);

    // Drawing
    void dibujarCelda(int32_t ACol, int32_t ARow, QRect ARect);
    void dibujarError(TLienzo& cv, const TObjetoGridSimple& o, int32_t ARow, int32_t T, int32_t B, int32_t celdaL,
                      int32_t celdaR);
    void dibujarFoco(TLienzo& cv, int32_t L, int32_t T, int32_t R, int32_t B, TColor k);
    void mostrarHint(const QString& texto);
    void quitarHint();
    int32_t anchoFilas() const;

    std::vector<TObjetoGridSimplePtr> listaObjetos; // the shown rows; the top-level ones are owned here too
    std::vector<TObjetoGridSimplePtr> listaRaices;  // the top-level rows, in order
    std::vector<TColumnaPtr> listaColumnas;
    std::vector<TParentStylePtr> listaEstilosPadres;
    int32_t FItemIndex = -1;
    QPoint posicionCursorGrid{-1, -1};
    bool FChange = false;
    QPoint FHintMostrado{0, 0};
    bool FHabilitado = true;
    int32_t FWidthColPresencia = 0;
    bool scrollHorizontalVisible = false;

    bool FRowFocus = true;
    bool FDrawRectFocus = true;
    TColor FBorderColor = 0;
    TColor FGridColor = 0;
    TColor FFocusColorLista = clHighlight;
    TColor FFocusFontColorLista = clHighlightText;
    TFontStyles FFocusFontStyle = 0;
    TColor FColorErrorPresente = 0x000000FF;
    TColor FColorErrorNoPresente = 0x00008000;
    TColor FColorErrorOthers = 0x0009B4FD;
    QFont FFontButton;
    QImage FIconOpenError;
    QImage FIconCloseError;
    QImage FIconRootOpen;
    QImage FIconRootClose;
    QString FErrorPresente;
    QString FErrorNoPresente;
    QString FErrorOthers;
    QString FMostrarErrores;
    QString FOcultarErrores;
    int32_t FMargenError = 5;
    int32_t FWidthCodigoError = 200;
    int32_t FWidthOcurrenciaError = 34;
    QString FHint;
    bool FShowHint = false;

    // While above 0, paint requests of the grid base are held back: the operation repaints what it changed.
    int32_t FSinRepintar = 0;
    int64_t FClaveActual = -1; // the layout the stored row heights were measured for
    bool FBarrasPendientes = false;
    // The grid font's measures, taken again when the font changes: metrics, line height and the advance
    // of each Latin-1 character (-1 until measured).
    QFont FFuenteMedida;
    std::optional<QFontMetrics> FMetricas;
    int32_t FAltoLinea = 0;
    size_t FClaveFuente = 0;
    mutable std::array<int16_t, 256> FAnchosLatin{};
    // The line counts of short texts that do not plainly fit (presence, occurrence) by text and width, for
    // the same font: every fault row repeats a few of them.
    mutable QHash<QPair<QString, int32_t>, int32_t> FLineasCortas;
    int64_t FRepintadosPedidos = 0;
    friend struct TRepintadoPropio;
};

// A fault-like row: a fault (level 2) or a sub-entry drawn like one (level 3 with id kIdSubError).
inline bool pareceError(const TObjetoGridSimple& o)
{
    return o.nivel == 2 || (o.nivel == 3 && o.getId() == TListGridSimpleOverviewSimple::kIdSubError);
}

} // namespace korvex::overview
