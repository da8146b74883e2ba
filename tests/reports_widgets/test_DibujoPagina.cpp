// The page renderer, checked on pixel values of the pages it draws.
#include "reports/DocumentosPrueba.h"

#include "common/TestSupport.h"
#include "reports/reader/gXMLcom.h"
#include "reports/widgets/render/DibujoPagina.h"
#include "reports/widgets/render/LienzoPagina.h"

#include <QDir>

#include <gtest/gtest.h>

namespace korvex {
namespace {

using test::componenteEspacio;
using test::componenteImagen;
using test::componenteTexto;
using test::documento;
using test::pagina;

constexpr QRgb kBlanco = 0xFFFFFFFFu;

QString carpetaCapturas()
{
    const QString carpeta = QDir(test::binDir() + "/..").absolutePath() + "/screens/reports/";
    QDir().mkpath(carpeta);
    return carpeta;
}

// A watermark: a white square with a black frame, so that its white pixels are drawn too.
QImage marcaAgua(int lado, QRgb borde = qRgb(0, 0, 0))
{
    QImage m(lado, lado, QImage::Format_ARGB32);
    m.fill(kBlanco);
    for (int i = 0; i < lado; ++i) {
        m.setPixel(i, 0, borde);
        m.setPixel(0, i, borde);
    }
    return m;
}

struct Pagina {
    TgXMLcom lector;
    TDibujoPagina dibujo;
    QImage imagen;

    Pagina(const QString& componentes, TDibujoPagina::TGeometria g = TDibujoPagina::geometriaDocumentoTecnico())
    {
        dibujo.setGeometria(g);
        lector.cargarComunicado(documento({1}, pagina(1, componentes)), 1);
        imagen = dibujar();
    }
    QImage dibujar()
    {
        return dibujo.dibujarPagina(*lector.getListaPaginas()->getElemento<TPaginaXML>(0), 1);
    }
};

QRect zonaDibujada(const QImage& imagen, const QRect& dentro)
{
    QRect r;
    for (int y = dentro.top(); y <= dentro.bottom(); ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(imagen.constScanLine(y));
        int desde = -1, hasta = -1;
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            if (fila[x] != kBlanco) {
                if (desde < 0)
                    desde = x;
                hasta = x;
            }
        if (desde >= 0)
            r |= QRect(desde, y, hasta - desde + 1, 1);
    }
    return r;
}

TEST(DibujoPagina, AnEmptyPageIsOpaqueWhiteWithTheWatermarkAndItsNumber)
{
    // The reader refuses a page without components: an empty element list is drawn directly.
    TPaginaXML vacia;
    vacia.setOrden(1);
    vacia.setPagina(std::make_shared<TLista>());
    TDibujoPagina dibujo;
    dibujo.setGeometria(TDibujoPagina::geometriaDocumentoTecnico());
    dibujo.setMarcaAgua(marcaAgua(300));
    const QImage imagen = dibujo.dibujarPagina(vacia, 1);
    imagen.save(carpetaCapturas() + "empty-page.png");
    ASSERT_EQ(imagen.size(), QSize(1653, 2339));
    EXPECT_EQ(imagen.format(), QImage::Format_ARGB32);
    EXPECT_EQ(imagen.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(imagen.pixel(299, 0), qRgb(0, 0, 0));
    // Outside the watermark only the number is drawn, starting at (1500, 2200).
    const QRect numero = zonaDibujada(imagen, QRect(0, 300, 1653, 2039));
    EXPECT_GE(numero.left(), 1500);
    EXPECT_LT(numero.left(), 1510);
    EXPECT_GE(numero.top(), 2200);
    EXPECT_LT(numero.bottom(), 2270);
    for (int y = 0; y < imagen.height(); y += 7)
        for (int x = 0; x < imagen.width(); x += 7)
            ASSERT_EQ(qAlpha(imagen.pixel(x, y)), 255);
    // A landscape page shows no number: it lies below the picture.
    dibujo.setGeometria({2339, 1653, 50, 50, 50, 50});
    dibujo.setShowMarcaAgua(false);
    EXPECT_TRUE(zonaDibujada(dibujo.dibujarPagina(vacia, 1), QRect(0, 0, 2339, 1653)).isEmpty());
}

TEST(DibujoPagina, TheWatermarkDependsOnThePageAndItsSwitch)
{
    const QString interactiva = QStringLiteral("<componente%1><imagen>%2</imagen><areas>"
                                               "<area id=\"3\" x=\"100\" y=\"200\" x1=\"300\" y1=\"400\"/></areas></componente>")
                                    .arg(test::atributosComunes(7), QString::fromLatin1(test::base64Imagen(2, 2, kBlanco)));
    struct Caso {
        QString componentes;
        bool interruptor;
        QRgb esquina;
    };
    const Caso casos[] = {
        {interactiva, true, qRgb(0, 0, 255)},                          // alone: the interactive watermark
        {interactiva + componenteEspacio(2), true, qRgb(0, 0, 0)},     // beside another: the folio watermark
        {componenteEspacio(2), true, qRgb(0, 0, 0)},
        {interactiva, false, kBlanco},
        {componenteEspacio(2), false, kBlanco},
    };
    for (const Caso& c : casos) {
        Pagina p(c.componentes);
        p.dibujo.setMarcaAgua(marcaAgua(50));
        p.dibujo.setMarcaAguaInteractiva(marcaAgua(50, qRgb(0, 0, 255)));
        p.dibujo.setShowMarcaAgua(c.interruptor);
        const QImage imagen = p.dibujar();
        EXPECT_EQ(imagen.pixel(10, 0), c.esquina) << c.componentes.size() << c.interruptor;
    }
    // The areas are handed out as read, in ten-thousandths of the page.
    Pagina p(interactiva);
    EXPECT_TRUE(p.dibujo.getEsPagInteractiva());
    EXPECT_FALSE(p.dibujo.getMostrarLayers());
    ASSERT_EQ(p.dibujo.getAreas().numElementos(), 1);
    EXPECT_EQ(p.dibujo.getAreas().getElemento<TArea>(0)->getX2(), 300);
}

TEST(DibujoPagina, PicturesArePlacedByAlignmentAtOnePointSixTheirSize)
{
    const QByteArray rojo = test::base64Imagen(3, 3, qRgb(255, 0, 0)); // 5 x 5 once enlarged
    // Centred, odd width: x from 826 - 2 to 2 + 826, one pixel narrower.
    Pagina centrada(componenteImagen(rojo, 1));
    EXPECT_EQ(zonaDibujada(centrada.imagen, QRect(0, 150, 1653, 100)), QRect(824, 200, 4, 5));
    // 210/255 of red over white.
    const QRgb mezcla = centrada.imagen.pixel(825, 202);
    EXPECT_EQ(qRed(mezcla), 255);
    EXPECT_NEAR(qGreen(mezcla), 45, 1);
    EXPECT_NEAR(qBlue(mezcla), 45, 1);
    // Left at the left margin, right ending at the right edge; each moves the flow by its height.
    Pagina izquierda(componenteImagen(rojo, 0) + componenteImagen(rojo, 2));
    EXPECT_EQ(zonaDibujada(izquierda.imagen, QRect(0, 150, 1653, 100)), QRect(220, 200, 1543 - 220, 10));
    EXPECT_EQ(zonaDibujada(izquierda.imagen, QRect(0, 205, 1653, 10)), QRect(1538, 205, 5, 5));
    // Alignment 3 draws nothing and leaves the flow where it was; so does an empty text (whose font
    // the page number then takes, so the pages are compared above it).
    const QString despues = componenteImagen(rojo, 0);
    const auto cuerpo = [](const QImage& i) { return i.copy(0, 0, i.width(), 2200); };
    const QImage referencia = cuerpo(Pagina(despues).imagen);
    EXPECT_EQ(cuerpo(Pagina(componenteImagen(rojo, 3) + despues).imagen), referencia);
    EXPECT_EQ(cuerpo(Pagina(componenteTexto({{1, ""}}) + despues).imagen), referencia);
    // A picture that is none of JPEG, BMP, PNG draws nothing and takes no height.
    EXPECT_EQ(cuerpo(Pagina(componenteImagen("R0lGODlh", 0) + despues).imagen), referencia);
}

TEST(DibujoPagina, UnderAPictureEveryPixelTheCanvasDrewTurnsGrey)
{
    // A white watermark over the picture's left half: its white pixels count as drawn.
    Pagina p(componenteImagen(test::base64Imagen(100, 10, qRgb(0, 0, 200)), 0)); // 160 x 16 at (220, 200)
    QImage marca(300, 2339, QImage::Format_ARGB32);
    marca.fill(kBlanco);
    p.dibujo.setMarcaAgua(marca);
    const QImage imagen = p.dibujar();
    imagen.save(carpetaCapturas() + "picture-over-watermark.png");
    const auto mezcla = [](int imagenCanal, int fondo) { return qRound(imagenCanal * 210.0 / 255 + fondo * 45.0 / 255); };
    const QRgb sobreMarca = qRgb(mezcla(0, 127), mezcla(0, 127), mezcla(200, 127));
    const QRgb sobreBlanco = qRgb(mezcla(0, 255), mezcla(0, 255), mezcla(200, 255));
    for (int y = 201; y < 215; ++y) {
        for (int x = 222; x < 298; ++x)
            ASSERT_NEAR(int(imagen.pixel(x, y)), int(sobreMarca), 0x010101) << x << "," << y;
        for (int x = 302; x < 378; ++x)
            ASSERT_NEAR(int(imagen.pixel(x, y)), int(sobreBlanco), 0x010101) << x << "," << y;
    }
    // The grey-out itself, on the canvas' record of drawn pixels.
    TLienzoPagina lienzo(20, 20);
    lienzo.dibujarImagen(0, 0, QImage(10, 20, QImage::Format_ARGB32).convertToFormat(QImage::Format_ARGB32));
    QImage blanco(10, 20, QImage::Format_ARGB32);
    blanco.fill(kBlanco);
    TLienzoPagina otro(20, 20);
    otro.dibujarImagen(0, 0, blanco);
    otro.componerImagen(QImage(), QRect(0, 0, 20, 20));
    EXPECT_EQ(otro.imagen().pixel(5, 5), 0xFF7F7F7Fu);
    EXPECT_EQ(otro.imagen().pixel(15, 5), kBlanco);
}

TEST(DibujoPagina, TextsFlowDownAndKeepOnlyTheirAlignment)
{
    const QString parrafo = "Brake valve &amp; test\r\nSecond line of the note";
    Pagina izquierda(componenteTexto({{1, parrafo}}));
    izquierda.imagen.save(carpetaCapturas() + "text-left.png");
    const QRect zona = zonaDibujada(izquierda.imagen, QRect(0, 0, 1653, 2100));
    EXPECT_GE(zona.left(), 220);
    EXPECT_LT(zona.left(), 230);
    EXPECT_GE(zona.top(), 200);
    // Two lines of a 16-point (21-pixel) face.
    EXPECT_GT(zona.height(), 30);
    EXPECT_LT(zona.height(), 60);
    // Document bits beyond the alignment (calculate only, single line) are dropped: plainly left.
    for (const char* alineacion : {"1024", "32"})
        EXPECT_EQ(Pagina(componenteTexto({{1, parrafo}}, {{"alineacionTexto", alineacion}})).imagen, izquierda.imagen)
            << alineacion;
    const QRect derecha = zonaDibujada(Pagina(componenteTexto({{1, parrafo}}, {{"alineacionTexto", "2"}})).imagen,
                                       QRect(0, 0, 1653, 2100));
    EXPECT_LE(derecha.right(), 1543);
    EXPECT_GT(derecha.right(), 1530);
    // A space moves the next text down by 1.5 times its size.
    const QRect bajado = zonaDibujada(Pagina(componenteEspacio(20) + componenteTexto({{1, parrafo}})).imagen,
                                      QRect(0, 0, 1653, 2100));
    EXPECT_EQ(bajado.top(), zona.top() + 30);
    EXPECT_EQ(TLienzoPagina::formatoAlineacion(0x401), 0x801);
    EXPECT_EQ(TLienzoPagina::formatoAlineacion(0x22), 0x802);
}

TEST(DibujoPagina, TwoRendersOfOnePageAreIdentical)
{
    Pagina p(componenteTexto({{1, "Uno"}}, {{"negrita", "true"}}) +
             componenteImagen(test::base64Imagen(40, 20, qRgb(10, 120, 30), "JPG"), 1) + componenteEspacio(5) +
             componenteTexto({{1, "Dos"}}));
    p.dibujo.setMarcaAgua(marcaAgua(400));
    const QImage primera = p.dibujar();
    EXPECT_EQ(p.dibujar(), primera);
}

} // namespace
} // namespace korvex
