// Tables: the height a column table reserves, the column table itself, and the report header that a
// table is in documents carrying the report marker.
#include "reports/widgets/render/DibujoPagina.h"
#include "reports/widgets/render/LienzoPagina.h"
#include "reports/widgets/render/RenderComun.h"

namespace korvex {

using render::kArial;
using render::rectangulo;
using render::redondear;

namespace {

constexpr double kFactorTextoTabla = 1.6;
constexpr double kFactorFilaTabla = 1.5;
constexpr double kFactorReservaTabla = 1.6;
// Added to the measured height of a column table, both for its frame and for the space it takes on
// the page.
constexpr int32_t kMarcoTabla = 40;
// The header's text block ends this far below the top unless a taller picture sets the height.
constexpr int32_t kAltoCabecera = 112;
// Used as the gap between a header picture and its text when the row gives none, and reserved when
// a row is placed against the right margin.
constexpr int32_t kHuecoCabecera = 15;

// The pointers are borrowed from the table's list and keep nothing alive, so the table must
// outlive the result. A table without a list gives an empty vector, which callers simply loop over
// zero times.
std::vector<const TObject*> celdasDe(const TTablaXML& tabla)
{
    std::vector<const TObject*> celdas;
    if (const TListaPtr lista = tabla.getListaComponentesTabla())
        for (const TLista::Entrada& e : lista->entradas())
            celdas.push_back(e.objeto.get());
    return celdas;
}

// Entries that are not components are left out, so the size of the result, by which a column is
// divided into cells, can be smaller than that of the list.
std::vector<const TComponenteXML*> itemsFila(const TImagenTextoXML& fila)
{
    std::vector<const TComponenteXML*> items;
    if (const TListaPtr lista = fila.getListaDatos())
        for (const TLista::Entrada& e : lista->entradas())
            if (const auto* c = dynamic_cast<const TComponenteXML*>(e.objeto.get()))
                items.push_back(c);
    return items;
}

// The size is a separate argument because callers take it from the row or from one of its texts;
// the style is the row's. The font face stays as the canvas has it.
void estiloFilaTabla(TLienzoPagina& lienzo, const TImagenTextoXML& fila, int32_t tamTexto)
{
    lienzo.setFuenteTamano(redondear(tamTexto * kFactorFilaTabla));
    lienzo.setNegrita(fila.getNegrita());
    lienzo.setCursiva(fila.getCursiva());
    lienzo.setSubrayado(fila.getSubrayado());
}

} // namespace

// Cells are read as rows ended by spacers, each row being as high as its tallest cell. A picture
// 50 high reserves 80; after a spacer, a text of 2 lines of height 30 adds 60, giving 140. The
// last row needs no spacer, as it is added on return.
int32_t TDibujoPagina::altoTabla(const TTablaXML& tabla) const
{
    int32_t total = 0;
    int32_t maxFila = 0;
    for (const TObject* celda : celdasDe(tabla)) {
        if (const auto* imagen = dynamic_cast<const TImagenXML*>(celda)) {
            maxFila = std::max(maxFila, redondear(imagen->getAltoImagen() * kFactorReservaTabla));
        } else if (const auto* texto = dynamic_cast<const TTextoXML*>(celda)) {
            const QFont f = TLienzoPagina::fuenteDe(kArial, redondear(texto->getTamTexto() * kFactorTextoTabla),
                                                    texto->getNegrita(), texto->getCursiva(), texto->getSubrayado());
            const int32_t h = medidor_->numeroLineasAjustadoInforme(f, texto->getAnchoEspacioTexto(), texto->getTexto()) *
                              medidor_->altoTexto(f);
            maxFila = std::max(maxFila, h);
        } else if (dynamic_cast<const TEspaciadoXML*>(celda)) {
            // A spacer only closes the row here; its own size adds nothing to the height.
            total += maxFila;
            maxFila = 0;
        } else if (const auto* anidada = dynamic_cast<const TTablaXML*>(celda)) {
            // Assigned, not added, while maxFila is kept: the row open at this point still counts
            // on top of the nested table's height.
            total = altoTabla(*anidada);
        }
    }
    return total + maxFila;
}

void TDibujoPagina::dibujarTablaColumnas(TLienzoPagina& lienzo, TEstado& estado, const TTablaXML& tabla) const
{
    estado.arriba = estado.abajo;
    lienzo.setPenColor(Qt::black);
    const int32_t h = altoTabla(tabla);
    // The table rectangle, GDI edges: right and bottom not included.
    int32_t tl = estado.izquierda, tt = estado.arriba, tr = estado.derecha, tb = estado.abajo + h + kMarcoTabla;
    // Rows move tt down as they are drawn; this keeps the top to which each column returns.
    const int32_t arribaTabla = tt;
    lienzo.marco(tl, tt, tr, tb);
    // Columns have a fixed width whatever their number: 1323 / 3 = 441 on the technical page.
    const int32_t tercio = redondear(anchoImprimible() / 3.0);
    for (const TObject* celda : celdasDe(tabla)) {
        if (const auto* columna = dynamic_cast<const TTablaXML*>(celda)) {
            tr = tl + tercio;
            lienzo.marco(tl, tt, tr, tb);
            const std::vector<const TObject*> filas = celdasDe(*columna);
            // Supplies the text size for the first line count of every row in this column. It
            // cannot be null where it is used, because the row being drawn is itself a match in
            // the same list.
            const TImagenTextoXML* primeraFila = nullptr;
            for (const TObject* c : filas)
                if ((primeraFila = dynamic_cast<const TImagenTextoXML*>(c)))
                    break;
            for (const TObject* c : filas) {
                const auto* fila = dynamic_cast<const TImagenTextoXML*>(c);
                if (!fila)
                    continue;
                const std::vector<const TComponenteXML*> items = itemsFila(*fila);
                // A row without items has no cells to split the column into.
                if (items.empty())
                    continue;
                const int32_t nItems = int32_t(items.size());
                int32_t cl = tl, ct = tt;
                const bool conImagen = std::any_of(items.begin(), items.end(), [](const TComponenteXML* i) {
                    return dynamic_cast<const TImagenXML*>(i) != nullptr;
                });
                // Integer division: two items in a column 441 wide get 220 each, and the spare
                // pixel stays at the right.
                const int32_t w = (tr - tl) / nItems;
                if (!conImagen) {
                    lienzo.setFuenteTamano(redondear(primeraFila->getTamTexto() * kFactorFilaTabla));
                    const auto textoDe = [](const TComponenteXML* i) {
                        const auto* t = dynamic_cast<const TTextoXML*>(i);
                        return t ? t->getTexto() : QString();
                    };
                    // This starts the count afresh for a row of texts; the loop below can only
                    // raise it. A row containing a picture skips this block and keeps the count of
                    // the row before, or 0 if there was none on the page.
                    estado.maxLineasColumna =
                        medidor_->numeroLineasAjustadoInforme(lienzo.fuente(), w, textoDe(items.front()));
                    lienzo.setNegrita(fila->getNegrita());
                    lienzo.setCursiva(fila->getCursiva());
                    lienzo.setSubrayado(fila->getSubrayado());
                    // The inset of 10 from the cell's corner is for the text alone; the frames
                    // below take it off again with ct - 10.
                    ct += 10;
                    cl += 10;
                    for (const TComponenteXML* item : items) {
                        estiloFilaTabla(lienzo, *fila, fila->getTamTexto());
                        const QFont f = lienzo.fuente();
                        const QString texto = textoDe(item);
                        const int32_t n = medidor_->numeroLineasAjustadoInforme(f, w, texto);
                        estado.maxLineasColumna = std::max(estado.maxLineasColumna, n);
                        const int32_t cb = ct + n * medidor_->altoTexto(f);
                        lienzo.dibujarTexto(medidor_->ajustarTextoAnchoInforme(f, w, texto), rectangulo(cl, ct, tr, cb),
                                            TLienzoPagina::formatoAlineacion(item->getAlineacionTexto()));
                        cl += w;
                    }
                }
                const int32_t maxLineas = estado.maxLineasColumna;
                // The next row starts below the tallest cell. From tt = 200, with lines of height
                // 30, one line gives 210 + 30 + 10 = 250, while two lines drop the extra 10 and
                // give 210 + 60 = 270.
                tt = ct + maxLineas * medidor_->altoTexto(lienzo.fuente()) + (maxLineas == 2 ? 0 : 10);
                int32_t br = tl + w;
                for (int32_t m = 0; m < nItems; ++m) {
                    // Every frame starts at the column's left edge and reaches one cell further
                    // right, so the right edges form the dividers between cells. All run down to
                    // the table's bottom, and the next row's top edge marks where this one ends.
                    lienzo.marco(tl, ct - 10, br, tb);
                    br += w;
                }
            }
            tl += tercio;
            tt = arribaTabla;
        } else if (const auto* imagen = dynamic_cast<const TImagenXML*>(celda)) {
            const QImage bitmap = decodificarImagen(imagen->getImage(), true);
            const int32_t il = tl, it = tt, ir = tl + tercio, ib = tb;
            // Centred in the third and in the full table height: a picture 161 wide in a third of
            // 441 starts (441 - 161) / 2 = 140 from its left edge.
            const int32_t x = redondear((ir - il - bitmap.width()) / 2.0) + il;
            const int32_t y = redondear((ib - it - bitmap.height()) / 2.0) + it;
            if (!bitmap.isNull())
                pintarImagen(lienzo, bitmap, QRect(x, y, bitmap.width(), bitmap.height()));
            // One pixel less than a full third, so the next cell overlaps this one by a pixel.
            tl = ir - 1;
        }
    }
    // tt is back at the table's top by now, so this advances by the whole height, the reserved
    // content plus kMarcoTabla.
    estado.abajo += tb - tt;
    estado.arriba = estado.abajo;
}

void TDibujoPagina::dibujarCabeceraInforme(TLienzoPagina& lienzo, TEstado& estado, const TTablaXML& tabla) const
{
    estado.arriba = estado.abajo;
    lienzo.setPenColor(Qt::black);
    const std::vector<const TObject*> celdas = celdasDe(tabla);
    // Each header row may use half the printable width, less the space reserved for its picture:
    // 1323 / 2 = 661 on the technical page.
    const int32_t mitad = anchoImprimible() / 2;
    for (size_t j = 0; j < celdas.size(); ++j) {
        const auto* fila = dynamic_cast<const TImagenTextoXML*>(celdas[j]);
        if (!fila)
            continue;
        const std::vector<const TComponenteXML*> items = itemsFila(*fila);
        int32_t imgH = 0, textH = 0, base = 0;
        // First pass: measures only, because the vertical placing of any item depends on the
        // heights of all of them. A text placed before the row's picture is wrapped with the
        // picture width left by the row before.
        for (const TComponenteXML* item : items) {
            if (dynamic_cast<const TImagenXML*>(item)) {
                imgH = redondear(fila->getAltoImagen() * kFactorReservaTabla);
                estado.imgW = redondear(fila->getAnchoImagen() * kFactorReservaTabla);
            } else if (const auto* t = dynamic_cast<const TTextoXML*>(item)) {
                estiloFilaTabla(lienzo, *fila, t->getTamTexto());
                const QFont f = lienzo.fuente();
                estado.textW = medidor_->anchoMaximoLineas(f, t->getTexto());
                textH = std::max(textH, medidor_->numeroLineasAjustadoInforme(f, mitad - estado.imgW, t->getTexto()) *
                                            medidor_->altoTexto(f));
            }
            // The top of the text block, which is set against the lower edge of the header. With
            // arriba at 200 and a text 60 high, the fixed height gives 112 - 60 + 200 = 252; a
            // reserved picture height of 160 gives 300.
            base = (imgH > textH ? imgH : kAltoCabecera) - textH + estado.arriba;
        }
        // A single cell, or the second of several, goes to the right side. With textW 300 and imgW
        // 160 it starts at 1653 - (110 + 300 + 160) - 15 = 1068, so a picture 160 wide and the
        // default gap leave the text ending at the right margin, 1543.
        if (celdas.size() == 1 || j == 1)
            estado.izquierda = geometria_.anchuraPagina - (geometria_.bordeDerecho + estado.textW + estado.imgW) - kHuecoCabecera;
        for (const TComponenteXML* item : items) {
            estado.abajo = estado.arriba;
            if (const auto* imagen = dynamic_cast<const TImagenXML*>(item)) {
                const QImage bitmap = decodificarImagen(imagen->getImage(), true);
                const int32_t w = bitmap.width(), h = bitmap.height();
                // A picture no taller than the text is centred on the text block: 40 high beside a
                // text of 60 with base 252, it starts at 262. A taller one starts at the row's
                // top.
                const int32_t y = imgH <= textH ? redondear((textH - h) / 2.0) + base : estado.arriba;
                if (!bitmap.isNull())
                    pintarImagen(lienzo, bitmap, QRect(estado.izquierda, y, w, h));
                estado.izquierda += w + (fila->getEspacioImagen() != 0 ? fila->getEspacioImagen() : kHuecoCabecera);
            } else if (const auto* t = dynamic_cast<const TTextoXML*>(item)) {
                // Moves down to the same level as base, so the text ends level with the reserved
                // picture height or kAltoCabecera.
                estado.arriba += imgH <= textH ? kAltoCabecera - textH : imgH - textH;
                estiloFilaTabla(lienzo, *fila, fila->getTamTexto());
                const QFont f = lienzo.fuente();
                const int32_t ancho = mitad - estado.imgW;
                estado.abajo = estado.arriba + medidor_->numeroLineasAjustadoInforme(f, ancho, t->getTexto()) * medidor_->altoTexto(f);
                lienzo.dibujarTexto(medidor_->ajustarTextoAnchoInforme(f, ancho, t->getTexto()),
                                    rectangulo(estado.izquierda, estado.arriba, estado.derecha, estado.abajo),
                                    TLienzoPagina::formatoAlineacion(t->getAlineacionTexto()));
                estado.izquierda += estado.textW;
            }
        }
        // The next row starts again at the top margin, beside this one and not below it. That is
        // the height this row started from when the header is the first element on the page.
        estado.arriba = geometria_.bordeSuperior;
    }
    // Placing the items has moved the left edge; the elements after the header start from the
    // margin again.
    estado.izquierda = geometria_.bordeIzquierdo;
}

} // namespace korvex
