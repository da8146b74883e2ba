// The drawing of one page of a document into a picture of the page's size: watermark, elements from
// the top margin down, page number. Every call draws from scratch. The document viewer owns one and
// draws its pages through it.
#pragma once

#include "foundation/types/Lista.h"
#include "reports/model/DocumentoXML.h"
#include "reports/widgets/render/MedidorTexto.h"

#include <QImage>
#include <QRect>

#include <cstdint>

namespace korvex {

class TLienzoPagina;

class TDibujoPagina {
public:
    // Page size and margins in page pixels, as the viewer's owner sets them.
    struct TGeometria {
        int32_t anchuraPagina = 0;
        int32_t alturaPagina = 0;
        int32_t bordeIzquierdo = 0;
        int32_t bordeDerecho = 0;
        int32_t bordeSuperior = 0;
        int32_t bordeInferior = 0;
    };
    // Technical documents: A4 portrait at 200 dots per inch.
    static TGeometria geometriaDocumentoTecnico() { return {1653, 2339, 220, 110, 200, 200}; }

    void setGeometria(const TGeometria& g) { geometria_ = g; }
    const TGeometria& getGeometria() const { return geometria_; }
    void setShowMarcaAgua(bool v) { showMarcaAgua_ = v; }
    bool getShowMarcaAgua() const { return showMarcaAgua_; }
    void setMarcaAgua(const QImage& imagen) { marcaAgua_ = imagen; }
    void setMarcaAguaInteractiva(const QImage& imagen) { marcaAguaInteractiva_ = imagen; }
    // The loaded document carries the report marker (tables are then drawn as a report header).
    void setInfoGrafic(bool v) { infoGrafic_ = v; }

    // How texts are measured and wrapped (TUtilsTexto in the drawn face unless another is given).
    void setMedidor(std::shared_ptr<const TMedidorTexto> medidor) { medidor_ = std::move(medidor); }
    // Whether each render records what it draws (TLienzoPagina::registro); the record of the last
    // render, complete or ended by an error.
    void setGrabacion(bool v) { grabacion_ = v; }
    const QStringList& getRegistro() const { return registro_; }

    // The height a column table reserves for its content (texts and pictures measured, rows not;
    // a nested table's height replaces what was summed before it). Touches no canvas.
    int32_t altoTabla(const TTablaXML& tabla) const;

    // Draws the page (of `nrPaginas` pages) into a new ARGB32 picture of the page's size. Empties the
    // area list first; a page with an interactive picture fills it with that picture's areas (the same
    // objects, in ten-thousandths of the page) and sets esPagInteractiva, clearing mostrarLayers.
    // An error while an element is drawn reaches the caller.
    QImage dibujarPagina(const TPaginaXML& pagina, int32_t nrPaginas);
    // The same page made opaque (see TLienzoPagina::hacerOpaca): the pixels of
    // dibujarPagina(...).convertToFormat(QImage::Format_RGB32), in premultiplied ARGB32, without a
    // pass over the whole page.
    QImage dibujarPaginaOpaca(const TPaginaXML& pagina, int32_t nrPaginas);

    // Composes a picture over the page at a target rectangle (see TLienzoPagina::componerImagen).
    static void pintarImagen(TLienzoPagina& lienzo, const QImage& imagen, const QRect& destino);

    const TLista& getAreas() const { return areas_; }
    bool getEsPagInteractiva() const { return esPagInteractiva_; }
    void setEsPagInteractiva(bool v) { esPagInteractiva_ = v; }
    bool getMostrarLayers() const { return mostrarLayers_; }

    // Decodes a Base64 picture of a document (JPEG, BMP or PNG, told by its first byte; anything else
    // gives a null picture) and, when `remuestrear`, scales it to w + round(0.6 w) by h + round(0.6 h)
    // through the resampling worker, waiting for it without letting the user interface run.
    static QImage decodificarImagen(const QByteArray& base64, bool remuestrear);

private:
    // The running layout of one page: made afresh for every page, so nothing carries to the next one.
    struct TEstado {
        int32_t izquierda = 0, arriba = 0, derecha = 0, abajo = 0; // abajo: the running position
        int32_t lineaX = 0, lineaY = 0;
        // Carried on purpose from one element to the next of the page: the reserved picture width and
        // the text width of the report header's row before, and the line count of the column row before.
        int32_t imgW = 0, textW = 0;
        int32_t maxLineasColumna = 0;
    };

    QImage dibujar(const TPaginaXML& pagina, int32_t nrPaginas, bool opaca);
    int32_t anchoImprimible() const;
    void dibujarTexto(TLienzoPagina& lienzo, TEstado& estado, const TTextoXML& texto) const;
    // Rows of pictures and texts, one layout each.
    void dibujarFila(TLienzoPagina& lienzo, TEstado& estado, const TImagenTextoXML& fila) const;
    void dibujarFilaPlantilla(TLienzoPagina& lienzo, TEstado& estado, const TImagenTextoXML& fila) const;
    void dibujarFilaColumnas(TLienzoPagina& lienzo, TEstado& estado, const TImagenTextoXML& fila) const;
    void dibujarFilaFlujo(TLienzoPagina& lienzo, TEstado& estado, const TImagenTextoXML& fila) const;
    void dibujarFilaCeldas(TLienzoPagina& lienzo, TEstado& estado, const TImagenTextoXML& fila) const;
    void dibujarFilaUnida(TLienzoPagina& lienzo, TEstado& estado, const TImagenTextoXML& fila) const;
    // Tables: the column table and the report header.
    void dibujarTablaColumnas(TLienzoPagina& lienzo, TEstado& estado, const TTablaXML& tabla) const;
    void dibujarCabeceraInforme(TLienzoPagina& lienzo, TEstado& estado, const TTablaXML& tabla) const;
    // Line components.
    void dibujarLinea(TLienzoPagina& lienzo, TEstado& estado, const TLineaXML& linea) const;
    void dibujarLineaCeldas(TLienzoPagina& lienzo, TEstado& estado, const TLineaXML& linea) const;
    void dibujarLineaImagen(TLienzoPagina& lienzo, TEstado& estado, const TLineaXML& linea) const;
    void dibujarLineaAjustada(TLienzoPagina& lienzo, TEstado& estado, const TLineaXML& linea) const;
    void dibujarImagen(TLienzoPagina& lienzo, TEstado& estado, const TImagenXML& imagen) const;
    void dibujarImagenInteractiva(TLienzoPagina& lienzo, const TImagenInteractivaXML& interactiva);
    void dibujarNumeroPagina(TLienzoPagina& lienzo, const TPaginaXML& pagina, int32_t nrPaginas) const;

    TGeometria geometria_;
    std::shared_ptr<const TMedidorTexto> medidor_ = TMedidorTexto::utilsTexto();
    bool grabacion_ = false;
    QStringList registro_;
    bool showMarcaAgua_ = true;
    QImage marcaAgua_;
    QImage marcaAguaInteractiva_;
    bool infoGrafic_ = false;
    TLista areas_;
    bool esPagInteractiva_ = false;
    bool mostrarLayers_ = false;
};

} // namespace korvex
