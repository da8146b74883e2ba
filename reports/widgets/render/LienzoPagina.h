// The drawing surface of a page being rendered: the page picture with the drawing state that carries
// from element to element (font, pen, brush), and a record of every pixel drawn through it, so that
// the composing of a picture greys out whatever was drawn, white included.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>

namespace korvex {

class TLienzoPagina {
public:
    // Format bits of the text drawing: alignment, tab expansion, literal ampersands.
    static constexpr int32_t kIzquierda = 0x0;
    static constexpr int32_t kCentro = 0x1;
    static constexpr int32_t kDerecha = 0x2;
    static constexpr int32_t kExpandirTabuladores = 0x40;
    static constexpr int32_t kSinPrefijo = 0x800;
    // The format of a document's alignment: only left, centred or right (any other bit a document
    // carries is dropped), without prefix handling.
    static int32_t formatoAlineacion(int32_t alineacion);

    // A page of `ancho` x `alto`, opaque white, nothing drawn, clear brush, the default font.
    TLienzoPagina(int32_t ancho, int32_t alto);

    QImage& imagen() { return pagina_; }
    const QImage& imagen() const { return pagina_; }
    // Whether the canvas drew on the pixel.
    bool dibujado(int x, int y) const { return marcas_.constScanLine(y)[x] != 0; }

    // --- State.
    void setFuenteNombre(const QString& nombre) { fuenteNombre_ = nombre; }
    // Size in points at 96 dots per inch.
    void setFuenteTamano(int32_t puntos) { fuenteTamano_ = puntos; }
    void setNegrita(bool v) { negrita_ = v; }
    void setCursiva(bool v) { cursiva_ = v; }
    void setSubrayado(bool v) { subrayado_ = v; }
    void setFuenteColor(const QColor& color) { fuenteColor_ = color; }
    void setPenColor(const QColor& color) { penColor_ = color; }
    // Setting the brush colour makes the brush solid.
    void setBrushColor(const QColor& color)
    {
        brushColor_ = color;
        brushSolido_ = true;
    }
    void setBrushClear() { brushSolido_ = false; }
    bool brushSolido() const { return brushSolido_; }
    // The font as drawn: the name ("Arial" is the metric-compatible sans face), the size in pixels.
    QFont fuente() const;

    // --- Drawing.
    // A picture at its own size with its top-left corner at (x, y); pixels of `transparente` are left
    // out when it is given.
    void dibujarImagen(int x, int y, const QImage& imagen, const QColor* transparente = nullptr);
    // The formatted text drawing: lines only from CR LF, drawn from the rectangle's top in the current
    // font and colour, clipped to the rectangle; with a solid brush each line's background is filled
    // with the brush colour. `formato`: an alignment (0, 1, 2) with kSinPrefijo, kExpandirTabuladores.
    void dibujarTexto(const QString& texto, const QRect& rect, int32_t formato);
    // Composes a picture over the page: every pixel of the target that is not blank white or was drawn
    // on becomes opaque mid grey, then the picture is blended over it at 210/255, stretched to the
    // target.
    void componerImagen(const QImage& imagen, const QRect& destino);

private:
    QImage pagina_;
    QImage marcas_;
    QString fuenteNombre_;
    int32_t fuenteTamano_;
    bool negrita_ = false;
    bool cursiva_ = false;
    bool subrayado_ = false;
    QColor fuenteColor_;
    QColor penColor_;
    QColor brushColor_;
    bool brushSolido_ = false;
};

} // namespace korvex
