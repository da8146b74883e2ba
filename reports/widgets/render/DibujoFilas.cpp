// Rows of pictures and texts: template pictures at fixed places, column mode, flow mode, text cells and
// joined text.
#include "reports/widgets/render/DibujoPagina.h"
#include "reports/widgets/render/LienzoPagina.h"
#include "reports/widgets/render/RenderComun.h"

namespace korvex {

using render::kArial;
using render::rectangulo;
using render::redondear;

namespace {

// Enlarges the text size stored in a row for drawing: 12 becomes 18.
constexpr double kFactorFila = 1.5;
// Enlarges the row's stated picture size to the space kept free for it: a width of 20 reserves 32.
// It only affects the layout; the pictures are painted at the size of their decoded bitmap.
constexpr double kFactorReserva = 1.6;

// The components of a row in list order, with the number of pictures among them. The pointers are
// borrowed from the row's list and hold only as long as that list keeps its entries.
struct TItems {
    std::vector<const TComponenteXML*> todos;
    int32_t imagenes = 0;
};

// Entries that are not components are skipped, and so are empty ones, since dynamic_cast on a null
// pointer gives null. A row without a list yields no items, which dibujarFila takes as nothing to
// draw.
TItems itemsDe(const TImagenTextoXML& fila)
{
    TItems items;
    if (const TListaPtr lista = fila.getListaDatos())
        for (const TLista::Entrada& e : lista->entradas())
            if (const auto* c = dynamic_cast<const TComponenteXML*>(e.objeto.get())) {
                items.todos.push_back(c);
                if (dynamic_cast<const TImagenXML*>(c))
                    ++items.imagenes;
            }
    return items;
}

// Applies the row's bold, italic and underline with a size the caller picks, either a text's own
// or the row's. The font name is not touched; dibujarFila has set it before.
void estiloFila(TLienzoPagina& lienzo, const TImagenTextoXML& fila, int32_t tamTexto)
{
    lienzo.setFuenteTamano(redondear(tamTexto * kFactorFila));
    lienzo.setNegrita(fila.getNegrita());
    lienzo.setCursiva(fila.getCursiva());
    lienzo.setSubrayado(fila.getSubrayado());
}

// The texts of a row joined by its line-break mode: below 3 one text per line, 3 into one paragraph,
// above 3 left out.
QString unirTextos(const TImagenTextoXML& fila, const TItems& items)
{
    QString unido;
    for (const TComponenteXML* c : items.todos)
        if (const auto* t = dynamic_cast<const TTextoXML*>(c)) {
            if (fila.getSaltoLinea() < 3)
                unido += t->getTexto() + QLatin1Char('\n');
            else if (fila.getSaltoLinea() == 3)
                unido += t->getTexto() + QLatin1Char(' ');
        }
    // Each text adds its separator, the last one included, so the joined string is cleaned once as
    // a whole.
    return render::recortarBlancos(unido);
}

// The left edge after a picture of width w, and the gap it leaves.
void avanzarTrasImagen(int32_t& izquierda, int32_t& hueco, int32_t w, int32_t espaciado)
{
    // A spacing of 0 means a tenth of the picture's width: for width 100 the left edge moves 110
    // and the gap is 10. A spacing of 15 moves it 115 with a gap of 15. The gap is overwritten,
    // not summed, so it tells about the latest picture only.
    if (espaciado == 0) {
        izquierda += redondear(w * 1.1);
        hueco = redondear(w * 0.1);
    } else {
        izquierda += w + espaciado;
        hueco = espaciado;
    }
}

} // namespace

// Picks one of five ways to draw a row. The check for an empty row must come before the choice,
// because the cell mode divides by the number of items and reads the first one.
void TDibujoPagina::dibujarFila(TLienzoPagina& lienzo, TEstado& estado, const TImagenTextoXML& fila) const
{
    lienzo.setFuenteNombre(kArial);
    const TItems items = itemsDe(fila);
    if (items.todos.empty())
        return;
    // Template rows leave before the flow position is touched: their pictures carry their own
    // coordinates, so the next element continues where the one before this row ended.
    if (fila.getPlantillaZerod()) {
        dibujarFilaPlantilla(lienzo, estado, fila);
        return;
    }
    lienzo.setPenColor(Qt::black);
    // The row starts at the bottom of the previous element; each mode below leaves its own bottom
    // in estado.abajo for the next.
    estado.arriba = estado.abajo;
    if (items.imagenes > 0 && fila.getModoColumna())
        dibujarFilaColumnas(lienzo, estado, fila);
    else if (items.imagenes > 0)
        dibujarFilaFlujo(lienzo, estado, fila);
    else if (fila.getModoColumna())
        dibujarFilaCeldas(lienzo, estado, fila);
    else
        dibujarFilaUnida(lienzo, estado, fila);
}

// Paints only the pictures, each at its own left and top; texts in a template row are passed over.
void TDibujoPagina::dibujarFilaPlantilla(TLienzoPagina& lienzo, TEstado& estado, const TImagenTextoXML& fila) const
{
    for (const TComponenteXML* c : itemsDe(fila).todos) {
        const auto* imagen = dynamic_cast<const TImagenXML*>(c);
        if (!imagen)
            continue;
        const QImage bitmap = decodificarImagen(imagen->getImage(), false);
        const int32_t w = bitmap.width();
        if (!bitmap.isNull())
            pintarImagen(lienzo, bitmap, QRect(imagen->getLeft(), imagen->getTop(), w, bitmap.height()));
        // The left edge is set anew for each picture instead of being added up: left 200 and width
        // 100 give 310. A picture that cannot be decoded has width 0 and leaves the edge at its
        // own left.
        estado.izquierda = imagen->getLeft() + redondear(w * 1.1);
    }
}

// Gives each text a column of its own and sets the pictures between them in list order. The first
// pass measures the tallest text, the second draws from left to right.
void TDibujoPagina::dibujarFilaColumnas(TLienzoPagina& lienzo, TEstado& estado, const TImagenTextoXML& fila) const
{
    const TItems items = itemsDe(fila);
    // The pictures' room comes off the width before the texts share the rest. With a printable
    // width of 1400 and two pictures of width 20, 64 are reserved and three texts get (1400 - 64)
    // / 3 = 445 each.
    const int32_t sumW = items.imagenes * redondear(fila.getAnchoImagen() * kFactorReserva);
    const int32_t imgH = redondear(fila.getAltoImagen() * kFactorReserva);
    const int32_t textos = int32_t(items.todos.size()) - items.imagenes;
    const int32_t ancho = anchoImprimible();
    int32_t textH = 0;
    int32_t hueco = 0;
    // A row of pictures alone has no text columns; the test avoids dividing by zero.
    const int32_t colW = textos > 0 ? (ancho - sumW) / textos : 0;
    for (const TComponenteXML* c : items.todos)
        if (const auto* t = dynamic_cast<const TTextoXML*>(c)) {
            estiloFila(lienzo, fila, t->getTamTexto());
            const QFont f = lienzo.fuente();
            textH = std::max(textH, medidor_->numeroLineasAjustadoInforme(f, colW, t->getTexto()) * medidor_->altoTexto(f));
        }
    const int32_t top = estado.arriba;
    for (const TComponenteXML* c : items.todos) {
        // Each item starts from the same top, so pictures and columns stand side by side.
        estado.abajo = top;
        if (const auto* imagen = dynamic_cast<const TImagenXML*>(c)) {
            const QImage bitmap = decodificarImagen(imagen->getImage(), true);
            if (!bitmap.isNull())
                pintarImagen(lienzo, bitmap, QRect(estado.izquierda, top, bitmap.width(), bitmap.height()));
            avanzarTrasImagen(estado.izquierda, hueco, bitmap.width(), fila.getEspacioImagen());
        } else if (const auto* t = dynamic_cast<const TTextoXML*>(c)) {
            // The division cannot fail here, because this branch runs only for a text and textos
            // counts it. The width also gives up the gap left by the latest picture.
            const int32_t colW2 = (ancho - sumW - hueco) / textos;
            const QFont f = lienzo.fuente();
            estado.abajo = top + medidor_->numeroLineasAjustadoInforme(f, colW2, t->getTexto()) * medidor_->altoTexto(f);
            lienzo.dibujarTexto(medidor_->ajustarTextoAnchoInforme(f, colW2, t->getTexto()),
                                rectangulo(estado.izquierda, top, estado.derecha, estado.abajo),
                                TLienzoPagina::formatoAlineacion(t->getAlineacionTexto()));
            estado.izquierda += colW + 10;
            estado.abajo = top;
        }
    }
    // Brings the left edge back to the margin and takes the taller of text and reserved picture
    // height, so the next element clears both.
    estado.izquierda = geometria_.bordeIzquierdo;
    estado.abajo = top + (textH > imgH ? textH : imgH);
}

// Sets the pictures in a group beside one joined paragraph. Whether the list begins with a picture
// decides which side they take.
void TDibujoPagina::dibujarFilaFlujo(TLienzoPagina& lienzo, TEstado& estado, const TImagenTextoXML& fila) const
{
    const TItems items = itemsDe(fila);
    const int32_t sumW = items.imagenes * redondear(fila.getAnchoImagen() * kFactorReserva);
    const int32_t imgH = redondear(fila.getAltoImagen() * kFactorReserva);
    int32_t hueco = 0;
    int32_t textH = 0;
    const QString unido = unirTextos(fila, items);
    const int32_t W = anchoImprimible() - sumW;
    const TTextoXML* primerTexto = nullptr;
    // The paragraph has a single font, sized by the first text in the row. Without any text textH
    // stays 0 and the pictures alone decide the height.
    for (const TComponenteXML* c : items.todos)
        if ((primerTexto = dynamic_cast<const TTextoXML*>(c)))
            break;
    if (primerTexto) {
        estiloFila(lienzo, fila, primerTexto->getTamTexto());
        const QFont f = lienzo.fuente();
        textH = medidor_->numeroLineasAjustadoInforme(f, W, unido) * medidor_->altoTexto(f);
    }
    const int32_t top = estado.arriba;
    const auto imagenes = [&] {
        for (const TComponenteXML* c : items.todos)
            if (const auto* imagen = dynamic_cast<const TImagenXML*>(c)) {
                const QImage bitmap = decodificarImagen(imagen->getImage(), true);
                if (!bitmap.isNull())
                    pintarImagen(lienzo, bitmap, QRect(estado.izquierda, top, bitmap.width(), bitmap.height()));
                avanzarTrasImagen(estado.izquierda, hueco, bitmap.width(), fila.getEspacioImagen());
            }
    };
    const auto texto = [&](int32_t ancho) {
        const QFont f = lienzo.fuente();
        estado.abajo = top + medidor_->numeroLineasAjustadoInforme(f, ancho, unido) * medidor_->altoTexto(f);
        lienzo.dibujarTexto(medidor_->ajustarTextoAnchoInforme(f, ancho, unido),
                            rectangulo(estado.izquierda, top, estado.derecha, estado.abajo), TLienzoPagina::kSinPrefijo);
    };
    // With text first, the paragraph takes the full remaining width and the pictures start 10
    // beyond it. With a picture first, drawing the pictures moves the left edge and sets the gap,
    // so they must run before the text, which then gives up that gap.
    if (!dynamic_cast<const TImagenXML*>(items.todos.front())) {
        texto(W);
        estado.izquierda += W + 10;
        estado.abajo = top;
        imagenes();
    } else {
        imagenes();
        texto(W - hueco);
    }
    estado.izquierda = geometria_.bordeIzquierdo;
    estado.abajo = top + (textH > imgH ? textH : imgH);
}

// Divides the printable width into equal cells, one per item. The number of items is at least 1,
// since dibujarFila has turned away empty rows.
void TDibujoPagina::dibujarFilaCeldas(TLienzoPagina& lienzo, TEstado& estado, const TImagenTextoXML& fila) const
{
    const TItems items = itemsDe(fila);
    const int32_t n = int32_t(items.todos.size());
    // Whole-number division: a width of 1400 with three items gives cells of 466 and wraps the
    // text at 456.
    const int32_t celda = anchoImprimible() / n;
    const int32_t cw = celda - 10;
    const int32_t top = estado.arriba;
    // An item that is not a text counts as an empty string, so it still takes up its cell and
    // keeps the others in place.
    const auto textoDe = [](const TComponenteXML* c) {
        const auto* t = dynamic_cast<const TTextoXML*>(c);
        return t ? t->getTexto() : QString();
    };
    // The first cell is measured in the font the element before left.
    int32_t maxLineas = medidor_->numeroLineasAjustadoInforme(lienzo.fuente(), cw, textoDe(items.todos.front()));
    estado.derecha = geometria_.bordeIzquierdo;
    for (const TComponenteXML* c : items.todos) {
        estiloFila(lienzo, fila, fila.getTamTexto());
        const QFont f = lienzo.fuente();
        const QString texto = textoDe(c);
        const int32_t lineas = medidor_->numeroLineasAjustadoInforme(f, cw, texto);
        maxLineas = std::max(maxLineas, lineas);
        estado.abajo = top + lineas * medidor_->altoTexto(f);
        estado.derecha += celda;
        lienzo.dibujarTexto(medidor_->ajustarTextoAnchoInforme(f, cw, texto),
                            rectangulo(estado.izquierda, top, estado.derecha, estado.abajo),
                            TLienzoPagina::formatoAlineacion(c->getAlineacionTexto()));
        estado.izquierda += celda + 10;
    }
    estado.izquierda = geometria_.bordeIzquierdo;
    // The row is as tall as its longest cell, known only after all of them are measured, which is
    // why the frames come last.
    estado.abajo = top + maxLineas * medidor_->altoTexto(lienzo.fuente());
    // All frames begin at the same left edge and only the right one moves, so each right side
    // serves as a divider. With cells of 466 the right edges stand 466, 932 and 1398 from the
    // margin.
    int32_t derechaMarco = estado.izquierda + celda;
    for (int32_t m = 0; m < n; ++m) {
        lienzo.marco(estado.izquierda - 5, top, derechaMarco, estado.abajo + 1);
        derechaMarco += celda;
    }
}

// Draws the texts as one paragraph across the printable width, wrapped 10 short of it. The row's
// own text size applies here, not the size of the single texts.
void TDibujoPagina::dibujarFilaUnida(TLienzoPagina& lienzo, TEstado& estado, const TImagenTextoXML& fila) const
{
    const QString unido = unirTextos(fila, itemsDe(fila));
    const int32_t ancho = anchoImprimible();
    const int32_t top = estado.arriba;
    estado.derecha = geometria_.bordeIzquierdo;
    estiloFila(lienzo, fila, fila.getTamTexto());
    const QFont f = lienzo.fuente();
    const int32_t m = medidor_->numeroLineasAjustadoInforme(f, ancho - 10, unido);
    estado.abajo = top + m * medidor_->altoTexto(f);
    estado.derecha += ancho;
    lienzo.dibujarTexto(medidor_->ajustarTextoAnchoInforme(f, ancho - 10, unido),
                        rectangulo(estado.izquierda, top, estado.derecha, estado.abajo), TLienzoPagina::kSinPrefijo);
    estado.izquierda = geometria_.bordeIzquierdo;
    estado.abajo = top + m * medidor_->altoTexto(f);
}

} // namespace korvex
