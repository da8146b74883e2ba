// The paragraph grid of the technical data and of the troubleshooting steps: a one-column owner-drawn
// tree of paragraphs (mark-up text, pictures, link lines, plain text with a link icon) that is always as
// high as its rows and lives inside the viewer TVisor_DatosTecnicos, which scrolls it. It also holds the
// search over all paragraphs (closed ones included) and the jump to a paragraph by its reference.
#pragma once

#include "controls/grids/DiagnosisGrids.h"
#include "platform/tms/MiniHtml.h"

#include <QImage>


#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScrollArea;

namespace korvex {

class TVisor_DatosTecnicos;

enum TTipoParrafo : int32_t { tpTexto = 0, tpImagen = 1, tpHipervinculo = 2, tpRamek = 3 };
// The alignments a paragraph carries (drawing always aligns left).
enum class TAlineacionParrafo { acIzquierda };

// A paragraph's font as the caller gives it: the face and its colour.
struct TFuenteParrafo {
    QFont fuente;
    TColor color = 0;
};

// One paragraph. A row owns its children; the grid owns the top rows given to it.
class TObjetoDatosTecnicos {
public:
    TObjetoDatosTecnicos(int32_t id, const QString& texto) : texto_(texto) { (void)id; }
    TObjetoDatosTecnicos(const TObjetoDatosTecnicos&) = delete;
    TObjetoDatosTecnicos& operator=(const TObjetoDatosTecnicos&) = delete;

    const QString& texto() const { return texto_; }
    void setTexto(const QString& v) { texto_ = v; }
    const std::vector<std::unique_ptr<TObjetoDatosTecnicos>>& objetosHijos() const { return hijos_; }
    TObjetoDatosTecnicos* addChild(std::unique_ptr<TObjetoDatosTecnicos> hijo)
    {
        hijo->nodoPadre_ = this;
        hijos_.push_back(std::move(hijo));
        return hijos_.back().get();
    }
    TObjetoDatosTecnicos* getParent() const { return nodoPadre_; }
    bool tieneHijos() const { return !hijos_.empty(); }

    bool nodoAbierto = false;
    int32_t nivel = 0;
    TObjectPtr FObjeto;
    TTipoParrafo FTipoParrafo = tpTexto;
    std::optional<TFuenteParrafo> FFuente;
    TAlineacionParrafo FAlineacionTexto = TAlineacionParrafo::acIzquierda;
    QImage FImagen;
    QImage FImagenLeyenda;
    TAlineacionParrafo FAlineacionImagen = TAlineacionParrafo::acIzquierda;
    int32_t FIndiceTab = 0;
    int32_t FIdComponente = -1;
    int32_t FIdSistema = -1;
    QImage FIconRootOpen;
    QImage FIconRootClose;
    QImage FIconoNoRoot;
    QString FReference;

private:
    QString texto_;
    std::vector<std::unique_ptr<TObjetoDatosTecnicos>> hijos_;
    TObjetoDatosTecnicos* nodoPadre_ = nullptr;
};
using TObjetoDatosTecnicosPtr = std::unique_ptr<TObjetoDatosTecnicos>;

// One row that holds the search term: its hits and the current one among them (-1: none here).
struct TObjetoBusqueda {
    int32_t FIndex = -1;
    int32_t FTotal = 0;
    TObjetoDatosTecnicos* FObjeto = nullptr;
};

class TListGrid_DatosTecnicos : public TDiagnosisStringGrid {
    Q_OBJECT
public:
    using TEvento = std::function<void(TListGrid_DatosTecnicos* sender, const TObjectPtr& objeto, int32_t columna,
                                       int32_t idComponente, int32_t idSistema)>;
    using TEventoLink =
        std::function<void(TListGrid_DatosTecnicos* sender, TObjetoDatosTecnicos* obj, const TObjectPtr& objeto,
                           int32_t columna, int32_t idComponente, int32_t idSistema, const QString& href)>;

    // The owner is the scroll box the grid lives in; "#" links jump through it when it is the viewer.
    explicit TListGrid_DatosTecnicos(QScrollArea* owner);
    ~TListGrid_DatosTecnicos() override;

    int filasDatos() const override { return int(listaObjetos.size()); }
    QString textoCelda(int columna, int fila) const override;

    void anadirObjeto(TObjetoDatosTecnicosPtr objeto, bool abrirObjeto, int32_t level);
    TObjetoDatosTecnicos* getObjeto(int32_t index) const;
    void borrarObjetos();
    void updateObjetos();
    int32_t getTotalHeight(int32_t realWidth) const;
    // Whether the rows at that width are together higher than `limite` (stops summing once they are).
    bool superaAltura(int32_t realWidth, int32_t limite) const;
    int32_t countObjetos() const { return int32_t(listaObjetos.size()); }
    // The selected grid row (FixedRows - 1: none) and its paragraph.
    int32_t itemIndex() const { return FItemIndex; }
    TObjetoDatosTecnicos* objetoSeleccionado() const { return getObjeto(FItemIndex); }

    bool search(const QString& text, int32_t& top, int32_t& height);
    bool searchNext(int32_t& top, int32_t& height);
    bool searchPrevious(int32_t& top, int32_t& height);
    bool goToReference(const QString& reference, int32_t& top, int32_t& height);
    bool OpenAndViewNode(TObjetoDatosTecnicos* objeto, int32_t& top, int32_t& height);
    int32_t PosBusqueda() const { return FPosBusqueda; }
    int32_t TotalBusqueda() const { return FTotalBusqueda; }
    const QString& textoBuscado() const { return FSearch; }

    // The text the renderer is given for a row (kept mark-up, search hits highlighted).
    QString textoDibujado(const TObjetoDatosTecnicos& row) const;
    // The row's text area in a cell and its node icon (none: a null picture).
    QRect areaTexto(const TObjetoDatosTecnicos& row, const QRect& celda, QImage* icono = nullptr) const;
    TMiniHtml& renderer() { return renderer_; }

    TGDIPPictureContainer* PictureContainer() const { return FPictureContainer; }
    void setPictureContainer(TGDIPPictureContainer* c);

    TColor GridColor = 0;
    bool DrawCuadroImagen = true;
    bool EfectoArbol = false;
    bool ShowIconRoot = false;
    QImage IconRootOpen;
    QImage IconRootClose;
    QImage IconNoRoot;
    QImage IconHipervinculo;
    bool ShowLineasArbol = true;
    bool OpenRootSimpleClick = false;
    int32_t LeftMarginIconNode = 0;
    int32_t RightMarginIconNode = 0;
    bool MoverScroll = false;
    TColor SearchColor = 0x80FFFF;
    TColor SearchSelectColor = 0x4080FF;
    TColor SearchSelectTextColor = clNone;
    bool subirNodo = false;
    TEvento OnClickImagen;
    TEventoLink OnClickHipervinculo;
    QString Version() const { return QString(); }

    static constexpr int32_t FMargen = 15;

protected:
    void DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState) override;
    bool SelectCell(int32_t ACol, int32_t ARow) override;
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void MouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) override;
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) override;
    bool DoMouseWheelDown(Qt::KeyboardModifiers Shift, QPoint MousePos) override;
    bool DoMouseWheelUp(Qt::KeyboardModifiers Shift, QPoint MousePos) override;
    void Resize() override;

private:
    int32_t alturaFila(const TObjetoDatosTecnicos& row, int32_t ancho) const;
    QFont fuenteDe(const TObjetoDatosTecnicos& row) const;
    TColor colorDe(const TObjetoDatosTecnicos& row) const;
    void recalcularTamano();
    // Opens a closed row: its children right after it, one level deeper. Returns how many were inserted.
    int32_t abrirEn(size_t indice);
    void cerrarEn(size_t indice);
    void abrirCerrarSeleccionado();
    bool subarbolContieneTermino(const TObjetoDatosTecnicos& row) const;
    static bool subarbolContiene(const TObjetoDatosTecnicos& row, const TObjetoDatosTecnicos* buscado);
    bool mostrarEnArbol(TObjetoDatosTecnicos* row);
    int32_t indiceDe(const TObjetoDatosTecnicos* row) const;
    bool posicionDe(const TObjetoDatosTecnicos* row, int32_t& top, int32_t& height) const;
    bool irAlActual(int32_t& top, int32_t& height);
    int32_t topFila(int32_t filaGrid) const;
    // The click zone of a row at a point of the grid (a picture, a link line, the link icon).
    bool enZona(const TObjetoDatosTecnicos& row, int32_t filaGrid, int32_t X, int32_t Y) const;
    TAnclaMarcado anclaFila(const TObjetoDatosTecnicos& row, int32_t filaGrid, int32_t X, int32_t Y);
    void seguirAncla(TObjetoDatosTecnicos* row, const QString& href);
    void seleccionarFila(int32_t fila);
    void liberarBusqueda();

    QScrollArea* Scroll;
    TVisor_DatosTecnicos* visor_ = nullptr;
    std::vector<TObjetoDatosTecnicosPtr> raices_;
    std::vector<TObjetoDatosTecnicos*> listaObjetos;
    std::vector<TObjetoBusqueda> listaObjetosBusqueda;
    int32_t FIndexBusqueda = -1;
    QString FSearch;
    int32_t FPosBusqueda = 0;
    int32_t FTotalBusqueda = 0;
    int32_t FItemIndex = -1;
    TGridCoord posicionCursorGrid{-1, -1};
    TGDIPPictureContainer* FPictureContainer = nullptr;
    mutable TMiniHtml renderer_;
    bool recalculando_ = false;
};

// Upper case with the locale's rules, one character for one so that positions stay the same.
QString mayusculasLocales(const QString& texto);

} // namespace korvex
