/*
 * Turns one page of a document into a picture. Both public entry points run dibujar, which clears
 * the results of the last render, paints the watermark, hands the elements in list order to the
 * drawing method for their type and adds the page number last. The methods share a canvas, whose
 * font settings carry over from one text to the next, and a layout state whose abajo is the
 * vertical position where the next element starts. Interactive pictures stand outside that flow:
 * they are drawn at the page's origin and fill areas_ for the caller to read afterwards.
 */
#include "reports/widgets/render/DibujoPagina.h"

#include "foundation/utils/HiloReSample.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "reports/format/Base64Documento.h"
#include "reports/widgets/render/LienzoPagina.h"
#include "reports/widgets/render/RenderComun.h"

#include <cmath>

namespace korvex {

using render::kArial;
using render::redondear;

namespace {

// Scale factors from document values to page pixels: a text size of 20 becomes 32, a spacer of 10
// becomes 15, and a picture 100 wide grows by 60 to 160.
constexpr double kFactorTexto = 1.6;
constexpr double kFactorEspacio = 1.5;
constexpr double kAumentoImagen = 0.6;
// Page number: its rectangle's left, top and bottom, and its size.
constexpr int32_t kNumeroIzquierda = 1500;
constexpr int32_t kNumeroArriba = 2200;
constexpr int32_t kNumeroAbajo = 2270;
constexpr int32_t kNumeroTamano = 20;

} // namespace

int32_t TDibujoPagina::anchoImprimible() const
{
    // With the technical geometry this is 1653 - (220 + 110) = 1323, which equals derecha -
    // izquierda at the start of a page, so text is wrapped to the width it is drawn in.
    return geometria_.anchuraPagina - (geometria_.bordeIzquierdo + geometria_.bordeDerecho);
}

QImage TDibujoPagina::decodificarImagen(const QByteArray& base64, bool remuestrear)
{
    QByteArray stream = cadenaToStream(decodificarBase64(base64));
    QImage bitmap = TUtils::streamABitmap(stream, true);
    // A picture that cannot be decoded returns here, before any scaling. Callers then get a width
    // and height of 0 and must test isNull before drawing or reading pixels.
    if (bitmap.isNull() || !remuestrear)
        return bitmap;
    const int32_t w = bitmap.width();
    const int32_t h = bitmap.height();
    return THiloReSample::ajustarSinMensajes(bitmap.convertToFormat(QImage::Format_ARGB32),
                                             w + redondear(kAumentoImagen * w), h + redondear(kAumentoImagen * h));
}

void TDibujoPagina::pintarImagen(TLienzoPagina& lienzo, const QImage& imagen, const QRect& destino)
{
    lienzo.componerImagen(imagen, destino);
}

QImage TDibujoPagina::dibujarPagina(const TPaginaXML& pagina, int32_t nrPaginas)
{
    return dibujar(pagina, nrPaginas, false);
}

QImage TDibujoPagina::dibujarPaginaOpaca(const TPaginaXML& pagina, int32_t nrPaginas)
{
    return dibujar(pagina, nrPaginas, true);
}

QImage TDibujoPagina::dibujar(const TPaginaXML& pagina, int32_t nrPaginas, bool opaca)
{
    // esPagInteractiva_ is not reset with these two: once an interactive picture has set it, it
    // stays set until setEsPagInteractiva changes it.
    areas_.vaciar();
    registro_.clear();
    const TListaPtr elementos = pagina.getPaginas();
    TLienzoPagina lienzo(geometria_.anchuraPagina, geometria_.alturaPagina);
    lienzo.setGrabando(grabacion_);
    lienzo.setBrushClear();

    TEstado estado;
    estado.izquierda = geometria_.bordeIzquierdo;
    estado.derecha = geometria_.anchuraPagina - geometria_.bordeDerecho;
    estado.abajo = geometria_.bordeSuperior;
    estado.arriba = geometria_.bordeInferior;

    if (showMarcaAgua_) {
        // The interactive watermark needs a page whose single element is an interactive picture;
        // with a second element beside it, the ordinary watermark is used.
        const bool soloInteractiva = elementos && elementos->numElementos() == 1 &&
                                     std::dynamic_pointer_cast<TImagenInteractivaXML>(elementos->getElemento(0));
        lienzo.dibujarImagen(0, 0, soloInteractiva ? marcaAguaInteractiva_ : marcaAgua_);
    }
    lienzo.setBrushClear();

    // An error while an element is drawn ends the page; the record keeps what was drawn up to it.
    struct TGuardaRegistro {
        QStringList& destino;
        const TLienzoPagina& lienzo;
        // The guard is declared after lienzo and so destroyed before it, while the record can
        // still be read. On a normal return it runs after the page number, which is therefore
        // recorded too.
        ~TGuardaRegistro() { destino = lienzo.registro(); }
    } guarda{registro_, lienzo};
    if (elementos) {
        for (const TLista::Entrada& entrada : elementos->entradas()) {
            const TObject* elemento = entrada.objeto.get();
            // The first matching type wins, so a class derived from another one tested here has to
            // come before its base. An entry that matches no type, or holds no object, is skipped.
            if (const auto* tabla = dynamic_cast<const TTablaXML*>(elemento)) {
                if (infoGrafic_)
                    dibujarCabeceraInforme(lienzo, estado, *tabla);
                else
                    dibujarTablaColumnas(lienzo, estado, *tabla);
            } else if (const auto* linea = dynamic_cast<const TLineaXML*>(elemento)) {
                dibujarLinea(lienzo, estado, *linea);
            } else if (const auto* fila = dynamic_cast<const TImagenTextoXML*>(elemento)) {
                dibujarFila(lienzo, estado, *fila);
            } else if (const auto* texto = dynamic_cast<const TTextoXML*>(elemento)) {
                dibujarTexto(lienzo, estado, *texto);
            } else if (const auto* espacio = dynamic_cast<const TEspaciadoXML*>(elemento)) {
                estado.abajo += redondear(espacio->getEspaciado() * kFactorEspacio);
            } else if (const auto* imagen = dynamic_cast<const TImagenXML*>(elemento)) {
                dibujarImagen(lienzo, estado, *imagen);
            } else if (const auto* interactiva = dynamic_cast<const TImagenInteractivaXML*>(elemento)) {
                dibujarImagenInteractiva(lienzo, *interactiva);
            }
        }
    }
    dibujarNumeroPagina(lienzo, pagina, nrPaginas);
    if (opaca)
        lienzo.hacerOpaca();
    return lienzo.imagen();
}

void TDibujoPagina::dibujarTexto(TLienzoPagina& lienzo, TEstado& estado, const TTextoXML& texto) const
{
    lienzo.setFuenteNombre(kArial);
    lienzo.setFuenteTamano(redondear(texto.getTamTexto() * kFactorTexto));
    lienzo.setNegrita(texto.getNegrita());
    lienzo.setCursiva(texto.getCursiva());
    lienzo.setSubrayado(texto.getSubrayado());
    const QFont fuente = lienzo.fuente();
    const int32_t ancho = anchoImprimible();
    // The block starts at the running position and is as high as its wrapped lines: 3 lines of
    // height 30 move abajo down by 90. The font must be complete before this, since both the line
    // count and the line height depend on it.
    estado.arriba = estado.abajo;
    const int32_t lineas = medidor_->numeroLineasAjustadoInforme(fuente, ancho, texto.getTexto());
    estado.abajo = estado.arriba + lineas * medidor_->altoTexto(fuente);
    const QString ajustado = medidor_->ajustarTextoAnchoInforme(fuente, ancho, texto.getTexto());
    // QRect built from two points includes both corners, hence the - 1 on the exclusive right and
    // bottom edges.
    lienzo.dibujarTexto(ajustado, QRect(QPoint(estado.izquierda, estado.arriba), QPoint(estado.derecha - 1, estado.abajo - 1)),
                        TLienzoPagina::formatoAlineacion(texto.getAlineacionTexto()));
}

void TDibujoPagina::dibujarImagen(TLienzoPagina& lienzo, TEstado& estado, const TImagenXML& imagen) const
{
    const int32_t alineacion = imagen.getAlineacionImagen();
    // An unknown alignment skips the picture altogether, so it takes no vertical space either.
    if (alineacion < 0 || alineacion > 2)
        return;
    const QImage bitmap = decodificarImagen(imagen.getImage(), true);
    const int32_t w = bitmap.width();
    const int32_t h = bitmap.height();
    int32_t x0 = estado.izquierda;
    int32_t x1 = estado.izquierda + w;
    // Both edges are computed from w / 2, so a width of 161 on a page 1653 wide gives 826 - 80 =
    // 746 and 826 + 80 = 906, a target 160 wide.
    if (alineacion == 1) {
        const int32_t mitad = geometria_.anchuraPagina / 2;
        x0 = mitad - w / 2;
        x1 = w / 2 + mitad;
    } else if (alineacion == 2) {
        x0 = estado.derecha - w;
        x1 = estado.derecha;
    }
    // Target edges as the page gives them: right and bottom exclusive.
    const QRect destino(x0, estado.abajo, x1 - x0, h);
    if (!bitmap.isNull())
        pintarImagen(lienzo, bitmap, destino);
    estado.abajo += h;
}

void TDibujoPagina::dibujarImagenInteractiva(TLienzoPagina& lienzo, const TImagenInteractivaXML& interactiva)
{
    esPagInteractiva_ = true;
    mostrarLayers_ = false;
    // Emptied again here, so with several interactive pictures on a page the areas of the last one
    // remain.
    areas_.vaciar();
    if (const TListaPtr areas = interactiva.getAreas())
        for (const TLista::Entrada& a : areas->entradas())
            areas_.setElemento(a.objeto);
    const QImage bitmap = decodificarImagen(interactiva.getImage(), false);
    lienzo.setBrushColor(Qt::white);
    if (bitmap.isNull())
        return;
    // The transparent colour is chosen from the picture: its bottom-left pixel.
    const QColor transparente = QColor::fromRgb(bitmap.pixel(0, bitmap.height() - 1));
    lienzo.dibujarImagen(0, 0, bitmap, &transparente);
}

void TDibujoPagina::dibujarNumeroPagina(TLienzoPagina& lienzo, const TPaginaXML& pagina, int32_t nrPaginas) const
{
    // The canvas still has the style of the last text drawn, so a bold or underlined ending would
    // otherwise show in the page number.
    lienzo.setNegrita(false);
    lienzo.setCursiva(false);
    lienzo.setSubrayado(false);
    lienzo.setFuenteTamano(kNumeroTamano);
    // A fixed place that ignores the running position. On the technical page the bottom margin
    // begins at 2339 - 200 = 2139, so the number, from 2200 down, lies inside it.
    const QRect rect(QPoint(kNumeroIzquierda, kNumeroArriba), QPoint(geometria_.anchuraPagina - 1, kNumeroAbajo - 1));
    lienzo.dibujarTexto(QStringLiteral("%1/%2").arg(pagina.getOrden()).arg(nrPaginas), rect,
                        TLienzoPagina::kSinPrefijo);
}

} // namespace korvex
