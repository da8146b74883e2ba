// Line components: rules, bands, boxed paragraphs, rows of cells with fixed column widths, labelled
// boxes, the shrink-to-fit box, pictures carried as text and page frames.
#include "reports/widgets/render/DibujoPagina.h"

#include "foundation/utils/Unit_Utils.h"
#include "reports/format/ColorTexto.h"
#include "reports/widgets/render/LienzoPagina.h"
#include "reports/widgets/render/RenderComun.h"

#include <array>

namespace korvex {

using render::kArial;
using render::rectangulo;
using render::redondear;

namespace {

// Enlarges a line's text size for drawing, so 10 becomes 14. Kind 24 does without it and starts
// from the stored size.
constexpr double kFactorLinea = 1.4;

// Which widths a row of cells measures, wraps and sizes its cells at.
enum class TAnchos {
    kColumna,     // the column width throughout
    kSangria,     // measuring at the column width; wrapping and cell height at the width less the indentation
    kMenosDiez,   // measuring and cell height at the width less 10; wrapping column 0 at its width less 10
};

// Describes the layout of one group of cell rows. dibujarLineaCeldas reads it, so a new kind of
// plain cell row needs an entry in the table and no drawing code of its own.
struct TFilaCeldas {
    // A kind should appear in one entry only, because the search stops at the first match.
    std::vector<int32_t> kinds;
    std::vector<int32_t> anchos;
    int32_t indent;
    // When set, the line's own indentation is added to indent for the whole row.
    bool indentConSangria;
    // Space above the text of a cell, counted once more below it.
    int32_t inset;
    // Height added to the text lines of the row. In each table entry it is twice the inset, 10 for
    // 5 and 20 for 10, which makes the tallest cell end exactly at the bottom of the row. Change
    // both together.
    int32_t extra;
    // True draws the frame before the texts and clears the brush in between; false draws it after
    // them.
    bool marcoPrimero;
    // May be shorter than the list of columns or empty; columns beyond its end use the line's
    // alignment.
    std::vector<bool> centradas;        // format per column: centred, else the line's own
    std::vector<int32_t> separadores;   // columns followed by a vertical line
    TAnchos usados;
};

// The rows of cells, one entry per group of kinds.
const std::array<TFilaCeldas, 10>& tablaFilasCeldas()
{
    // Built once on first use and kept for the whole run, so pointers into it stay valid. The
    // entries are filled by position. Kind 34, for instance, has columns of 1000, 100 and 313,
    // starts 40 from the margin, centres the last two and draws vertical lines after columns 0 and
    // 1.
    static const std::array<TFilaCeldas, 10> tabla = {{
        {{8}, {50, 1000, 283, 80}, 40, false, 5, 10, false, {}, {}, TAnchos::kColumna},
        {{10}, {750, 250, 450}, 40, false, 5, 10, false, {}, {}, TAnchos::kColumna},
        {{26}, {716, 140, 220, 340}, 40, false, 5, 10, false, {false, true, true, false}, {}, TAnchos::kColumna},
        {{2, 6, 20}, {726, 687}, 40, false, 5, 10, false, {}, {}, TAnchos::kColumna},
        {{9, 15, 21, 31, 33}, {1400}, 40, true, 5, 10, false, {}, {}, TAnchos::kColumna},
        {{34}, {1000, 100, 313}, 40, false, 5, 10, true, {false, true, true}, {0, 1}, TAnchos::kColumna},
        {{35}, {1100, 313, 50}, 40, false, 5, 10, true, {false, true, true}, {}, TAnchos::kColumna},
        {{37}, {100, 1313}, 0, false, 5, 10, true, {}, {0}, TAnchos::kSangria},
        {{40, 41}, {737, 150, 150, 150, 256}, 20, false, 10, 20, true, {false, true, true, true, true}, {0, 1, 2, 3},
         TAnchos::kMenosDiez},
        {{42}, {660, 313, 220, 220}, 40, false, 5, 10, true, {false, true, true, true}, {0, 1, 2}, TAnchos::kColumna},
    }};
    return tabla;
}

// Returns the layout for a kind, or null if the kind is not a cell row. dibujarLinea uses the null
// as its test for sending the line elsewhere. The pointer leads into the static table and is not
// the caller's to free.
const TFilaCeldas* filaCeldas(int32_t kind)
{
    for (const TFilaCeldas& f : tablaFilasCeldas())
        if (std::find(f.kinds.begin(), f.kinds.end(), kind) != f.kinds.end())
            return &f;
    return nullptr;
}

// The kinds that draw nothing when they have no value list and that set the font back to black
// afterwards. They are the same five as the single-column table entry of width 1400.
bool sinValoresNegro(int32_t kind)
{
    return kind == 9 || kind == 15 || kind == 21 || kind == 31 || kind == 33;
}

// A missing list or an index past its end gives an empty string, so the kinds can ask for a fixed
// position without checking how many values came. The index must not be negative.
QString valor(const TLineaXML& linea, int32_t m)
{
    const auto& valores = linea.getListaValores();
    return valores && m < valores->size() ? valores->at(m) : QString();
}

int32_t numValores(const TLineaXML& linea)
{
    const auto& valores = linea.getListaValores();
    return valores ? int32_t(valores->size()) : 0;
}

QColor colorDe(TColor c)
{
    return TUtils::aQColor(c);
}

int32_t formatoLinea(const TLineaXML& linea)
{
    return TLienzoPagina::formatoAlineacion(linea.getAlineacionTexto());
}

} // namespace

// Sets position, pen, colours and font from the line, then draws it according to its kind. The
// edges and the flow position live in estado and carry over to the components that follow.
void TDibujoPagina::dibujarLinea(TLienzoPagina& lienzo, TEstado& estado, const TLineaXML& linea) const
{
    estado.arriba = estado.abajo;
    lienzo.setPenColor(Qt::black);
    // A font colour that cannot be read falls back to black, while a missing fill colour leaves
    // the brush as it was.
    const std::optional<TColor> colorFuente = leerColorTexto(linea.getColorFuente());
    lienzo.setFuenteColor(colorFuente ? colorDe(*colorFuente) : QColor(Qt::black));
    const std::optional<TColor> relleno = leerColorTexto(linea.getColorRelleno());
    if (relleno)
        lienzo.setBrushColor(colorDe(*relleno));
    // Negative values mean "not given" and keep the edge an earlier line set. Despite its name,
    // lineaY is used as the right edge, with lineaX as the left one; the vertical position comes
    // from the flow.
    if (linea.getX() > -1)
        estado.lineaX = linea.getX();
    if (linea.getY() > -1)
        estado.lineaY = linea.getY();
    lienzo.setFuenteNombre(kArial);
    lienzo.setFuenteTamano(redondear(linea.getTamTexto() * kFactorLinea));
    lienzo.setNegrita(linea.getNegrita());
    lienzo.setCursiva(linea.getCursiva());
    lienzo.setSubrayado(linea.getSubrayado());

    const int32_t kind = linea.getTipoLinea();
    const int32_t izquierdaMargen = geometria_.bordeIzquierdo;
    const int32_t bordeDerecho = geometria_.anchuraPagina - geometria_.bordeDerecho;
    const int32_t ancho = anchoImprimible();
    const int32_t top = estado.arriba;
    // These helpers ask for the current font on each call, so after a change of size or weight
    // they measure with the new one.
    const auto lh = [&] { return medidor_->altoTexto(lienzo.fuente()); };
    const auto lineas = [&](const QString& v, int32_t w) {
        return medidor_->numeroLineasAjustadoInforme(lienzo.fuente(), w, v);
    };
    const auto ajustar = [&](const QString& v, int32_t w) {
        return medidor_->ajustarTextoAnchoInforme(lienzo.fuente(), w, v);
    };

    // The table is asked before the switch, so a kind listed there never reaches a case below.
    if (filaCeldas(kind)) {
        dibujarLineaCeldas(lienzo, estado, linea);
        return;
    }
    switch (kind) {
    case 12: {
        const std::array<int32_t, 2> anchos = {816, 537};
        int32_t izquierda = izquierdaMargen;
        int32_t abajoCelda = top;
        // Values beyond the second have no column and are dropped.
        const int32_t n = std::min(numValores(linea), 2);
        for (int32_t m = 0; m < n; ++m) {
            const int32_t derecha = izquierda + anchos[size_t(m)];
            abajoCelda = top + 5 + lineas(valor(linea, m), anchos[size_t(m)]) * lh();
            lienzo.dibujarTexto(ajustar(valor(linea, m), anchos[size_t(m)]), rectangulo(izquierda, top, derecha, abajoCelda),
                                formatoLinea(linea));
            izquierda = derecha;
        }
        // With no values at all the flow still moves down by 2.
        estado.abajo = n > 0 ? abajoCelda + 1 : estado.abajo + 2;
        break;
    }
    case 36: {
        const int32_t sangria = linea.getSangria();
        // The 30 are the fixed gaps of the box. With a name 40 high and a text 120 high, H is 190:
        // the rule lies at top + 50 and the text runs from top + 60 to top + 180, leaving 10
        // below.
        int32_t H = 30;
        for (int32_t m = 1; m < numValores(linea); ++m) {
            // The name is measured in bold because it is drawn in bold, and bold letters can wrap
            // into more lines.
            if (m == 1)
                lienzo.setNegrita(true);
            H += lineas(valor(linea, m), 1313 - sangria) * lh();
            if (m == 1)
                lienzo.setNegrita(false);
        }
        estado.abajo = top + H;
        lienzo.marco(izquierdaMargen, top, bordeDerecho, estado.abajo + 1);
        lienzo.setBrushClear();
        const int32_t abajoCelda = estado.abajo + 1;
        int32_t cl = izquierdaMargen;
        // Centres the number in the full height of the box. With top 0, H 190 and a line height of
        // 40, it starts at 191 / 2 - 20 = 75.
        int32_t ct = top + (abajoCelda - top) / 2 - lh() / 2;
        lienzo.dibujarTexto(ajustar(valor(linea, 0), 100), rectangulo(cl, ct, cl + 100, abajoCelda),
                            TLienzoPagina::kSinPrefijo | TLienzoPagina::kCentro);
        cl += 100;
        // The upright line stands 100 from the margin, the same place as the separator of kind 37,
        // so the block heading and its entries line up.
        lienzo.linea(izquierdaMargen + 100, top, izquierdaMargen + 100, top + H);
        ct = top;
        cl += sangria;
        ct += 5;
        lienzo.setNegrita(true);
        lienzo.dibujarTexto(ajustar(valor(linea, 1), 1313 - sangria), rectangulo(cl, ct, cl + 1313, abajoCelda),
                            TLienzoPagina::kSinPrefijo);
        lienzo.setNegrita(false);
        const int32_t y1 = ct + 5 + lineas(valor(linea, 1), 1313) * lh();
        lienzo.linea(izquierdaMargen + 100, y1, bordeDerecho, y1);
        ct = y1 + 10;
        const int32_t cb = ct + lineas(valor(linea, 2), 1313 - sangria) * lh();
        lienzo.dibujarTexto(ajustar(valor(linea, 2), 1313 - sangria), rectangulo(cl, ct, cl + 1313, cb),
                            TLienzoPagina::kSinPrefijo);
        break;
    }
    case 0:
    case 13: {
        // The rule itself takes the fill colour; without one it stays black.
        if (relleno)
            lienzo.setPenColor(colorDe(*relleno));
        // Kind 0 runs from margin to margin, kind 13 between the two edges held in estado. Neither
        // moves the flow, so the next element starts at the height of the rule.
        if (kind == 0)
            lienzo.linea(izquierdaMargen, estado.abajo, bordeDerecho, estado.abajo);
        else
            lienzo.linea(estado.lineaX, estado.abajo, estado.lineaY, estado.abajo);
        if (kind == 13)
            lienzo.setPenColor(Qt::black);
        lienzo.setBrushClear();
        break;
    }
    case 1:
    case 14:
    case 30:
    case 17: {
        const QString v = valor(linea, 0);
        const int32_t n = lineas(v, kind == 17 ? ancho : ancho - 20);
        estado.abajo = top + 20 + n * lh();
        // The frame uses the fill brush, which is cleared before the text is drawn over it. The
        // order matters: a frame drawn later would go over the text.
        lienzo.marco(izquierdaMargen, top, bordeDerecho, estado.abajo + 1);
        lienzo.setBrushClear();
        lienzo.dibujarTexto(ajustar(v, ancho - 20),
                            rectangulo(izquierdaMargen + (kind == 17 ? 34 : 20), top + 10, bordeDerecho, estado.abajo + 10),
                            formatoLinea(linea));
        lienzo.setFuenteColor(Qt::black);
        break;
    }
    case 28: {
        const QString v = valor(linea, 0);
        // The plain paragraph has neither frame nor padding. Its sides are the left and right
        // edges left in estado by earlier drawing.
        estado.abajo = top + lineas(v, ancho) * lh();
        lienzo.dibujarTexto(ajustar(v, ancho), rectangulo(estado.izquierda, top, estado.derecha, estado.abajo),
                            formatoLinea(linea));
        lienzo.setFuenteColor(Qt::black);
        break;
    }
    case 27:
    case 38:
    case 44: {
        // Empty bands whose values are not read. With a line height of 40 they are 60, 21 and 12
        // high for kinds 27, 38 and 44.
        estado.abajo = top + (kind == 27 ? 20 + lh() : kind == 38 ? 21 : 12);
        lienzo.marco(izquierdaMargen, top, bordeDerecho, estado.abajo + 1);
        lienzo.setBrushClear();
        break;
    }
    case 11:
    case 23: {
        int32_t arriba = top;
        // A Valign above 0 is an absolute top that replaces the flow position for this cell.
        if (linea.getValign() > 0)
            arriba = linea.getValign();
        const int32_t X = estado.lineaX, Y = estado.lineaY;
        // Kind 11 is one text line plus 20 high, whereas kind 23 has a fixed height of 94 whatever
        // its text.
        const int32_t abajo = arriba + (kind == 11 ? 20 + lh() : 20 + 33 + 41);
        lienzo.marco(X, arriba, Y, abajo + 1);
        lienzo.setBrushClear();
        // Only alignment 0 gets the inset of 20; other alignments use the full width between the
        // edges.
        const int32_t izquierdaTexto = X + (linea.getAlineacionTexto() == 0 ? 20 : 0);
        const QString v = valor(linea, 0);
        if (kind == 11) {
            if (medidor_->anchoTexto(lienzo.fuente(), v) > Y - X)
                lienzo.setFuenteTamano(lienzo.fuenteTamano() - 1);
            lienzo.dibujarTexto(v, rectangulo(izquierdaTexto, arriba + 10, Y, abajo + 10), formatoLinea(linea));
        } else {
            const QString ajustado = medidor_->ajustarTextoAncho(lienzo.fuente(), Y - X - 30, v);
            // A text stored at size 15 is set at 21 after scaling; if it needs more than two lines
            // it drops to 16. Other stored sizes stay as they are.
            if (medidor_->numeroLineasAjustado(lienzo.fuente(), Y - X - 30, v) > 2 && linea.getTamTexto() == 15)
                lienzo.setFuenteTamano(16);
            lienzo.dibujarTexto(ajustado, rectangulo(izquierdaTexto, arriba + 10, Y, abajo + 10),
                                formatoLinea(linea) | TLienzoPagina::kExpandirTabuladores);
        }
        estado.arriba = arriba;
        // Without Bajar the flow stays at the top of the cell, so the next cell can be placed
        // beside it. The last cell of a row should set it to move on.
        estado.abajo = linea.getBajar() ? abajo : arriba;
        break;
    }
    case 45: {
        int32_t arriba = top;
        if (linea.getValign() > 0)
            arriba = linea.getValign();
        const int32_t X = estado.lineaX, Y = estado.lineaY;
        const int32_t abajo = arriba + lh();
        const QString v = valor(linea, 0);
        // Without a fixed top the text may use the whole width up to Y. With one, its box is as
        // wide as the text, and the rule below starts 5 after it and fills the rest up to Y, like
        // a field to be filled in.
        const int32_t derechaTexto = linea.getValign() < 1 ? Y : X + medidor_->anchoTexto(lienzo.fuente(), v);
        lienzo.setBrushClear();
        lienzo.dibujarTexto(v, rectangulo(X, arriba, derechaTexto, abajo), formatoLinea(linea));
        if (linea.getValign() > 0)
            lienzo.linea(derechaTexto + 5, abajo, Y, abajo);
        estado.arriba = arriba;
        estado.abajo = linea.getBajar() ? abajo : arriba;
        break;
    }
    case 24:
        dibujarLineaAjustada(lienzo, estado, linea);
        break;
    case 16:
    case 19:
    case 43:
        dibujarLineaImagen(lienzo, estado, linea);
        break;
    case 22:
    case 25: {
        const int32_t r = kind == 22 ? 2289 : 1603;
        const int32_t b = kind == 22 ? 1603 : 2289;
        // Two frames, the second one unit further out on each side, make a thicker border. Kinds
        // 22 and 25 swap width and height; the flow position is not changed.
        lienzo.marcoPixeles(estado.izquierda, estado.abajo, r - 1, b - 1);
        lienzo.marcoPixeles(estado.izquierda - 1, estado.abajo - 1, r, b);
        break;
    }
    default:
        // 3, 4, 5, 7, 18, 29, 32, 39, above 45 and negative kinds draw nothing.
        break;
    }
}

// Draws any row found in the table, measuring all cells first and then placing them from left to
// right. The kind must have an entry, as the lookup result is used directly; dibujarLinea makes
// sure of that before calling.
void TDibujoPagina::dibujarLineaCeldas(TLienzoPagina& lienzo, TEstado& estado, const TLineaXML& linea) const
{
    const int32_t kind = linea.getTipoLinea();
    const TFilaCeldas& p = *filaCeldas(kind);
    // This applies to a missing list only. An empty list goes on and yields a frame as high as
    // p.extra with no text in it.
    if (sinValoresNegro(kind) && !linea.getListaValores()) {
        lienzo.setFuenteColor(Qt::black);
        return;
    }
    const int32_t sangria = linea.getSangria();
    const int32_t izquierdaMargen = geometria_.bordeIzquierdo;
    const int32_t bordeDerecho = geometria_.anchuraPagina - geometria_.bordeDerecho;
    const int32_t top = estado.arriba;
    // Surplus values are dropped, and with fewer values than columns the last columns stay without
    // text.
    const int32_t n = std::min(numValores(linea), int32_t(p.anchos.size()));
    // The width for counting lines, which decides the row height. For kind 40 the first column of
    // 737 is measured at 727.
    const auto anchoMedida = [&](int32_t m) {
        return p.anchos[size_t(m)] - (p.usados == TAnchos::kMenosDiez ? 10 : 0);
    };
    // The width the text is actually wrapped at. For kind 37 with an indentation of 20, the title
    // column of 1313 wraps at 1293.
    const auto anchoAjuste = [&](int32_t m) {
        const int32_t w = p.anchos[size_t(m)];
        if (p.usados == TAnchos::kSangria)
            return w - sangria;
        if (p.usados == TAnchos::kMenosDiez && m == 0)
            return w - 10;
        return w;
    };
    // The width that gives the height of a single cell's box, as opposed to the height of the
    // whole row.
    const auto anchoAlto = [&](int32_t m) {
        const int32_t w = p.anchos[size_t(m)];
        if (p.usados == TAnchos::kSangria)
            return w - sangria;
        if (p.usados == TAnchos::kMenosDiez)
            return w - 10;
        return w;
    };
    const QFont f = lienzo.fuente();
    const int32_t lh = medidor_->altoTexto(f);
    int32_t maxLineas = 0;
    for (int32_t m = 0; m < n; ++m)
        maxLineas = std::max(maxLineas, medidor_->numeroLineasAjustadoInforme(f, anchoMedida(m), valor(linea, m)));
    // The cell with the most lines sets the height: three lines of 40 give 130 in kind 34 and 140
    // in kind 40.
    const int32_t alto = maxLineas * lh + p.extra;
    // Besides drawing the frame, this sets the bottom of the row in estado, so it has to run
    // exactly once, before or after the texts. For kind 35 the frame begins 1140 from the margin,
    // where the second column starts, and leaves the label outside.
    const auto marco = [&] {
        estado.abajo = top + alto;
        lienzo.marco(kind == 35 ? izquierdaMargen + 40 + 1100 : izquierdaMargen, top, bordeDerecho, estado.abajo + 1);
    };
    if (p.marcoPrimero) {
        marco();
        lienzo.setBrushClear();
    }
    const int32_t indent = p.indent + (p.indentConSangria ? sangria : 0);
    int32_t cl = izquierdaMargen + indent;
    const int32_t ct = top + p.inset;
    int32_t suma = 0;
    for (int32_t m = 0; m < n; ++m) {
        // Only the title column of kind 37 moves in by the indentation; the number column stays at
        // the margin.
        if (kind == 37 && m == 1)
            cl += sangria;
        int32_t cr = cl + p.anchos[size_t(m)];
        // The label of kind 35 ends 10 short of the framed total. The 10 are added back when
        // moving on, so the second column starts right at the frame.
        if (kind == 35 && m == 0)
            cr -= 10;
        const QString v = valor(linea, m);
        const int32_t cb = ct + p.inset + medidor_->numeroLineasAjustadoInforme(f, anchoAlto(m), v) * lh;
        const bool centrada = size_t(m) < p.centradas.size() && p.centradas[size_t(m)];
        lienzo.dibujarTexto(medidor_->ajustarTextoAnchoInforme(f, anchoAjuste(m), v), rectangulo(cl, ct, cr, cb),
                            centrada ? TLienzoPagina::kSinPrefijo | TLienzoPagina::kCentro : formatoLinea(linea));
        cl = cr + (kind == 35 && m == 0 ? 10 : 0);
        suma += p.anchos[size_t(m)];
        // The line stands where the column widths so far end, not counting the extra indentation
        // of kind 37. For kind 34 that is 1040 and 1140 from the margin.
        if (std::find(p.separadores.begin(), p.separadores.end(), m) != p.separadores.end())
            lienzo.linea(izquierdaMargen + indent + suma, top, izquierdaMargen + indent + suma, top + alto);
    }
    if (!p.marcoPrimero)
        marco();
    if (sinValoresNegro(kind))
        lienzo.setFuenteColor(Qt::black);
}

// Draws a picture whose encoded text is the line's first value. Kind 16 centres it on the page
// inside a frame, kind 19 sets it at the left margin, and kind 43 sets it at the right with a text
// beside it.
void TDibujoPagina::dibujarLineaImagen(TLienzoPagina& lienzo, TEstado& estado, const TLineaXML& linea) const
{
    const int32_t kind = linea.getTipoLinea();
    const QImage bitmap = decodificarImagen(valor(linea, 0).toLatin1(), true);
    // A value that is no picture composes nothing and keeps the flow.
    if (bitmap.isNull())
        return;
    const int32_t w = bitmap.width(), h = bitmap.height();
    const int32_t top = estado.arriba;
    const int32_t arriba = estado.abajo + 1;
    const int32_t mitad = geometria_.anchuraPagina / 2;
    const int32_t derecha = geometria_.anchuraPagina - geometria_.bordeDerecho - 20;
    QRect destino;
    // On a page 1600 wide, a picture of width 200 runs from 700 to 900.
    if (kind == 16)
        destino = rectangulo(mitad - w / 2, arriba, w / 2 + mitad, arriba + h);
    else if (kind == 19)
        destino = rectangulo(geometria_.bordeIzquierdo, arriba, geometria_.bordeIzquierdo + w, arriba + h);
    else
        destino = rectangulo(derecha - w, arriba, derecha, arriba + h);
    pintarImagen(lienzo, bitmap, destino);
    // The flow ends at the picture's bottom, which also gives the frame of kind 16 its height.
    estado.abajo = arriba + h;
    if (kind == 16) {
        lienzo.marco(geometria_.bordeIzquierdo, top, geometria_.anchuraPagina - geometria_.bordeDerecho, estado.abajo + 1);
    } else if (kind == 43) {
        const QFont f = lienzo.fuente();
        const int32_t lh = medidor_->altoTexto(f);
        // The text beside the picture is one line high and centred on the picture's middle. It
        // comes from the fourth value and is cut to the space between the margin and the picture
        // before it is drawn.
        const int32_t c = arriba + h / 2;
        const QRect celda = rectangulo(geometria_.bordeIzquierdo + 20, c - lh / 2, derecha - w, c - lh / 2 + lh);
        const QString texto = medidor_->recortarTextoAncho(f, celda.width(), valor(linea, 3));
        lienzo.setBrushClear();
        lienzo.dibujarTexto(medidor_->ajustarTextoAnchoInforme(f, celda.width(), texto), celda, formatoLinea(linea));
        lienzo.setFuenteColor(Qt::black);
    }
}

// Fits a text into a box with a fixed top and bottom by reducing the font. The box ignores the
// flow position, and the text size is taken unscaled as the starting point.
void TDibujoPagina::dibujarLineaAjustada(TLienzoPagina& lienzo, TEstado& estado, const TLineaXML& linea) const
{
    const int32_t top = linea.getTop();
    const int32_t bottom = linea.getBottom();
    estado.arriba = top;
    lienzo.setFuenteTamano(linea.getTamTexto());
    lienzo.marco(estado.lineaX, top, estado.lineaY, bottom + 1);
    // The text keeps 10 away from both sides of the frame. The narrowed edges stay in estado and
    // apply to later lines that give no X or Y.
    estado.lineaX += 10;
    estado.lineaY -= 10;
    const int32_t X = estado.lineaX, Y = estado.lineaY;
    const QString v = valor(linea, 0);
    int32_t h = 0;
    QRect rect;
    // Works out the text height and its centred place for the current font, so it must run again
    // after each change of size. With top 100, bottom 199 and a text 40 high, libre is 30 and the
    // text starts at 130.
    const auto centrar = [&] {
        const QFont f = lienzo.fuente();
        h = medidor_->numeroLineasAjustado(f, Y - X, v) * medidor_->altoTexto(f);
        const int32_t libre = (bottom + 1 - top - h) / 2;
        rect = rectangulo(X, top + libre, Y, bottom + 1 + libre);
    };
    centrar();
    lienzo.setBrushClear();
    // The font shrinks until the text fits; never below a size of 1.
    while (h > rect.height() && lienzo.fuenteTamano() > 1) {
        lienzo.setFuenteTamano(lienzo.fuenteTamano() - 1);
        centrar();
    }
    // Wrapping cannot narrow a single long word, so a second round shrinks the font until each
    // line fits the width. The lines are those of the size reached so far; the final drawing wraps
    // the text afresh.
    const QStringList lineasTexto = medidor_->ajustarTextoAncho(lienzo.fuente(), Y - X, v).split(QStringLiteral("\r\n"));
    for (const QString& l : lineasTexto)
        while (medidor_->anchoTexto(lienzo.fuente(), l) > Y - X && lienzo.fuenteTamano() > 1) {
            lienzo.setFuenteTamano(lienzo.fuenteTamano() - 1);
            centrar();
        }
    lienzo.dibujarTexto(medidor_->ajustarTextoAncho(lienzo.fuente(), rect.width(), v), rect,
                        formatoLinea(linea) | TLienzoPagina::kExpandirTabuladores);
    // As with the other placed cells, the flow moves below the box only when Bajar is set.
    estado.abajo = linea.getBajar() ? bottom : top;
}

} // namespace korvex
