// The document viewer: shows one page of a document of the system's XML format at a time inside a
// scroll area, fitted or zoomed, with clickable areas over interactive pictures, an information panel
// over them, and printing and export of the loaded document.
#pragma once

#include "foundation/types/Lista.h"
#include "reports/reader/gXMLcom.h"
#include "reports/services/VisorDocumento.h"
#include "reports/widgets/render/DibujoPagina.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace korvex {

class TAlignEdit;
class TVisor_FicheroXML;
class IImpresoraDocumento;

// A layer over the shown page: the base layer (id 0) or the layer of one area (1 + its position),
// with the area's components (the same objects as the document model's) and its place in bitmap
// pixels.
struct TBitmapLayer_Componente {
    int32_t id = 0;
    uint32_t ultimoClick = 0;
    bool dobleClick = false;
    std::vector<TComponenteComunicadoPtr> listaComponentes;
    QRect location;
    bool visible = true;

    int32_t getId() const { return id; }
    void setId(int32_t v) { id = v; }
    void setComponente(TComponenteComunicadoPtr c) { listaComponentes.push_back(std::move(c)); }
    TComponenteComunicadoPtr getComponente(int32_t index) const { return listaComponentes.at(size_t(index)); }
};

// The information panel: a picture with the id of the area layer whose content it holds.
class TImage_Componente : public QWidget {
public:
    explicit TImage_Componente(QWidget* parent);
    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    void setBitmap(const QImage& bitmap);
    const QImage& bitmap() const { return bitmap_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int32_t id_ = -1;
    QImage bitmap_;
};

// The page control: paints the shown bitmap centred and the visible area layers over it, and hands
// mouse events to the layer under the cursor (the topmost area layer, else the base layer).
class TComunicadoTecnico : public QWidget {
public:
    TComunicadoTecnico(TVisor_FicheroXML& visor, QWidget* parent);

    void setBitmap(const QImage& bitmap) { bitmap_ = bitmap; update(); }
    const QImage& bitmap() const { return bitmap_; }
    // The shown bitmap's top-left corner in the control (the bitmap is centred).
    QPoint origenBitmap() const;
    std::vector<std::unique_ptr<TBitmapLayer_Componente>>& layers() { return layers_; }
    // The layer at a point of the control: the last area layer holding it, else the base layer; null
    // without layers.
    TBitmapLayer_Componente* layerEn(QPoint p) const;
    // The page with its visible layers as shown.
    QImage componer() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void pintar(QPainter& p) const;

    TVisor_FicheroXML& visor_;
    QImage bitmap_;
    std::vector<std::unique_ptr<TBitmapLayer_Componente>> layers_;
    // The layer that took the last press: it gets the moves and the release.
    TBitmapLayer_Componente* capturada_ = nullptr;
};

class TVisor_FicheroXML : public QScrollArea, public IVisor_FicheroXML {
public:
    enum TAreaStyle { asBorde = 0, asOpacidad = 1 };
    enum TRedimensionImagen { riHorizontal = 0, riVertical = 1 };
    // An event of the viewer: the sender and a new list of the components, which the handler owns.
    using TEvento = std::function<void(TVisor_FicheroXML& sender, TListaPtr componentes)>;

    explicit TVisor_FicheroXML(QWidget* parent = nullptr);
    ~TVisor_FicheroXML() override;

    // Where the cursor is, in screen coordinates; tests and walks replace it.
    static void setPosicionCursor(std::function<QPoint()> fuente);
    static QPoint posicionCursor();

    int32_t cargarFicheroXML(const QByteArray& ficheroXmlStream);
    int32_t nrPaginas() const;
    bool obtenerPagina(int32_t indice);
    void limpiarComponente();
    void ocultarImagen();
    void Ajustar();
    void AjusteHorizontal();
    void AjusteVertical();
    bool canZoomMas() const;
    bool canZoomMenos() const;
    void ZoomMas();
    void ZoomMenos();
    void centrarImagen();
    void resampleImagen();
    int32_t seleccionarComponente(int32_t idComponente);
    int32_t seleccionarCapa(int32_t indice);
    void mostrarTodasLasCapas();
    void SetShowMarcaAgua(bool fShowMarcaAgua) override { showMarcaAgua_ = fShowMarcaAgua; }
    bool GetShowMarcaAgua() const override { return showMarcaAgua_; }
    void SetFocus();
    // A rendered page, as a bitmap file (BMP) or as the picture itself: 1 shown, -1 on any failure.
    int32_t cargarComunicado(const QByteArray& imagen);
    int32_t cargarComunicado(QImage imagen);

    // Printing and export.
    void imprimirComunicadoTecnico(const QString& tituloDocumento, QPageLayout::Orientation orientacion);
    std::vector<QByteArray> obtenerListaPaginas() override;
    TListaPtr obtenerListaTextos() const;
    std::vector<QByteArray> obtenerListaImagenes() const;
    // The printer in use (the system's unless one is given) and what is told of a failed print job (the
    // main window's error panel unless a handler is given).
    void setImpresora(std::shared_ptr<IImpresoraDocumento> impresora) { impresora_ = std::move(impresora); }
    void setAlFallarImpresion(std::function<void(const QString& clave)> f) { alFallarImpresion_ = std::move(f); }

    // Properties.
    QStringList getInformacionAdicional() const { return gestionXMLcom_.getInformacionAdicional(); }
    void setInformacionAdicional(const QStringList&) {}
    void setAreaBorderColor(QRgb c) { areaBorderColor_ = c; }
    QRgb getAreaBorderColor() const { return areaBorderColor_; }
    void setAreaColor(QRgb c) { areaColor_ = c; }
    QRgb getAreaColor() const { return areaColor_; }
    void setAreaStyle(TAreaStyle s) { areaStyle_ = s; }
    TAreaStyle getAreaStyle() const { return areaStyle_; }
    void setOnDblClickComponent(TEvento e) { onDblClickComponent_ = std::move(e); }
    void setOnAreaSelected(TEvento e) { onAreaSelected_ = std::move(e); }
    void setShowHintArea(bool v) { showHintArea_ = v; }
    bool getShowHintArea() const { return showHintArea_; }
    void setInformacionColor(QColor c) { informacionColor_ = c; }
    void setBevelInformacionColor(QColor c) { bevelInformacionColor_ = c; }
    void setShowPopUpMenu(bool v) { showPopupMenu_ = v; }
    void setRedimensionImagen(TRedimensionImagen r) { redimensionImagen_ = r; }
    void setMarcaAgua(const QImage& m) { marcaAgua_ = m; }
    void setMarcaAguaInteractiva(const QImage& m) { marcaAguaInteractiva_ = m; }
    // Page size and margins in page pixels, and the document's language.
    void setGeometria(const TDibujoPagina::TGeometria& g) { geometria_ = g; }
    const TDibujoPagina::TGeometria& getGeometria() const { return geometria_; }
    void setIdIdioma(int32_t id) { idIdioma_ = id; }

    // State, for the owner and for tests.
    TgXMLcom& getGestionXMLcom() { return gestionXMLcom_; }
    TComunicadoTecnico& getComunicadoTecnico() { return *comunicadoTecnico_; }
    TImage_Componente& getImageInformacion() { return *imageInformacion_; }
    QTimer& getTemporizador() { return temporizador_; }
    const QImage& getOriginal() const { return original_; }
    int32_t getIdComponenteSel() const { return idComponenteSel_; }
    int32_t getIdCapaSel() const { return idCapaSel_; }
    bool getMostrarLayers() const { return mostrarLayers_; }
    bool getEsPagInteractiva() const { return esPagInteractiva_; }
    bool getOcupado() const { return ocupado_; }
    QPoint getRaton() const { return QPoint(ratonX_, ratonY_); }
    QPoint getPosPanel() const { return QPoint(posPanelX_, posPanelY_); }
    bool getPulsadoBoton() const { return pulsadoBoton_; }

    // Mouse handling of the layers (called by the page control; x, y in its coordinates).
    void pulsarImagen();
    void soltarImagen();
    void moverImagen();
    void moverArea(TBitmapLayer_Componente& capa, int32_t x, int32_t y);
    void pulsarArea(TBitmapLayer_Componente& capa);
    void soltarArea(TBitmapLayer_Componente& capa, int32_t x, int32_t y);
    void ruedaAbajo();
    void ruedaArriba();
    void temporizadorTimer();
    void pulsarComunicado();

protected:
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    // What the renderer needs of the viewer's settings.
    void prepararDibujo();
    // The page `indice` drawn opaque, in premultiplied ARGB32.
    QImage dibujar(int32_t indice);
    // cargarComunicado's course for a picture; `opaca`: already opaque and premultiplied.
    int32_t cargarPagina(QImage imagen, bool opaca);
    // Places the page control at its centred position and sizes the scrolled content around it.
    void colocarImagen(QSize tamano);
    void arrastrar();
    void prepararPanel(const TComponenteComunicado& c);
    QPoint clienteCursor() const;
    std::vector<std::unique_ptr<TBitmapLayer_Componente>>& layers() { return comunicadoTecnico_->layers(); }

    TgXMLcom gestionXMLcom_;
    TDibujoPagina dibujo_;
    QWidget* contenido_;
    TComunicadoTecnico* comunicadoTecnico_;
    TImage_Componente* imageInformacion_;
    QTimer temporizador_;
    int32_t ratonX_ = 0, ratonY_ = 0;
    int32_t posPanelX_ = 0, posPanelY_ = 0;
    int32_t idComponenteSel_ = -1;
    int32_t idCapaSel_ = -1;
    QRgb areaBorderColor_ = 0xFFFF0000;
    QRgb areaColor_ = 0x1FFFFFFF;
    TAreaStyle areaStyle_ = asBorde;
    TEvento onDblClickComponent_;
    TEvento onAreaSelected_;
    bool showHintArea_ = true;
    QColor informacionColor_ = QColor(0xFE, 0xFF, 0xCC);
    QColor bevelInformacionColor_ = QColor(0x63, 0x82, 0xBF);
    bool showPopupMenu_ = false;
    TRedimensionImagen redimensionImagen_ = riHorizontal;
    QImage original_;
    QPoint theSpot_;
    bool pulsadoBoton_ = false;
    bool ocupado_ = false;
    QFont fuenteArea_;
    bool showMarcaAgua_ = true;
    TAlignEdit* alignEditAux_;
    QImage marcaAgua_;
    QImage marcaAguaInteractiva_;
    TDibujoPagina::TGeometria geometria_;
    int32_t idIdioma_ = 0;
    bool mostrarLayers_ = false;
    bool esPagInteractiva_ = false;
    std::shared_ptr<IImpresoraDocumento> impresora_;
    std::function<void(const QString& clave)> alFallarImpresion_;
};

} // namespace korvex
