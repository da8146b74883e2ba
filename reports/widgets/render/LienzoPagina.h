// The drawing surface of a page being rendered: the page picture with the drawing state that carries
// from element to element (font, pen, brush), and a record of every pixel drawn through it, so that
// the composing of a picture greys out whatever was drawn, white included.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

#include <vector>
#include <QRect>
#include <QString>
#include <QStringList>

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
    static QFont fuenteDe(const QString& nombre, int32_t puntos, bool negrita, bool cursiva, bool subrayado);
    int32_t fuenteTamano() const { return fuenteTamano_; }
    const QColor& fuenteColor() const { return fuenteColor_; }
    const QColor& penColor() const { return penColor_; }
    const QColor& brushColor() const { return brushColor_; }

    // --- Recording: while on, every text block, frame, line, picture composed and pixel frame is
    // written to the record in drawing order, one line each, with the state it was drawn in.
    void setGrabando(bool v) { grabando_ = v; }
    const QStringList& registro() const { return registro_; }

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
    // A rectangle with corners (l, t) and (r, b), right and bottom edges not included: outlined with
    // the pen (1 pixel), filled with the brush when it is solid.
    void marco(int32_t l, int32_t t, int32_t r, int32_t b);
    // A line from (x0, y0) to (x1, y1) with the pen; the end point is not drawn.
    void linea(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // The outline of the rectangle (l, t)-(r, b), both corners included, written straight into the
    // page's pixels with the 32-bit value 0, past the canvas.
    void marcoPixeles(int32_t l, int32_t t, int32_t r, int32_t b);

    // Makes the page opaque, every pixel keeping its colour with full alpha (what a conversion to
    // RGB32 gives), and names it premultiplied ARGB32, which for opaque pixels is the same memory.
    // Everything the canvas paints is composed over the opaque white page, which keeps those pixels
    // opaque; only the outlines written by marcoPixeles can hold other alphas, so only they are set.
    void hacerOpaca();

private:
    void grabar(const QString& linea);
    QString estadoTexto() const;

    QImage pagina_;
    QImage marcas_;
    // The outlines written by marcoPixeles, as (l, t)-(r, b).
    std::vector<QRect> marcosPixeles_;
    QString fuenteNombre_;
    int32_t fuenteTamano_;
    bool negrita_ = false;
    bool cursiva_ = false;
    bool subrayado_ = false;
    QColor fuenteColor_;
    QColor penColor_;
    QColor brushColor_;
    bool brushSolido_ = false;
    bool grabando_ = false;
    QStringList registro_;
};

} // namespace korvex
