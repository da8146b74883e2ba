// The header panel (collapse by width, client rectangle, header looks, glyph and caption, header and glyph
// clicks) and the round panel (gradients with and without borders, rounded rings, hot colours, vertical
// text, disabled caption, transparent background), checked on the pictures they paint.
#include "ApoyoGrids.h"
#include "Galeria.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "foundation/types/EKorvex.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

QImage imagenLlena(int w, int h, QRgb c, QImage::Format formato = QImage::Format_RGB32)
{
    QImage i(w, h, formato);
    i.fill(c);
    return i;
}

int gris(const QImage& img, int x, int y)
{
    return qRed(img.pixel(x, y));
}

// The box of the opaque pixels of one colour.
QRect cajaDeColor(const QImage& img, TColor c)
{
    QRect caja;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) == 255 && pixel(img, x, y) == c)
                caja = caja.united(QRect(x, y, 1, 1));
    return caja;
}

QFont fuenteSinSuavizado(int pixeles = 15)
{
    QFont f = fuenteArial(pixeles);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

} // namespace

// ---- Header panel

// A header panel copies its face only where its children do not paint over it. Drawn while its window is
// hidden (into a picture, where Qt asks every widget for its whole area) it gives the picture of its shown
// window, and with its list it covers every pixel of the ground it is drawn on.
TEST(HeaderPanel, DibujadoConLaVentanaOcultaDaLoQueDaVisibleYCubreElSuelo)
{
    QWidget ventana;
    ventana.resize(300, 300);
    THeaderPanel panel(&ventana);
    panel.setGeometry(10, 10, 280, 280);
    panel.setCaption(QStringLiteral("Models"));
    TListGridSimple* lista = crearListaPlantilla(&panel, QStringLiteral("Lista"));
    lista->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    for (int i = 0; i < 20; ++i)
        lista->anadirObjeto(std::make_shared<TObjetoGridSimple>(i, QStringLiteral("Model %1").arg(i)));
    lista->updateObjetos();
    lista->setGeometry(1, 27, 273, 200);
    // Without the focus the shown window would give it.
    lista->setFocusPolicy(Qt::NoFocus);
    auto dibujo = [](QWidget& w, QColor suelo, QWidget::RenderFlags banderas) {
        QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(suelo);
        w.render(&img, QPoint(), QRegion(), banderas);
        return img;
    };
    const QWidget::RenderFlags todo = QWidget::DrawWindowBackground | QWidget::DrawChildren;
    const QImage oculta = dibujo(ventana, Qt::red, todo);
    EXPECT_EQ(dibujo(panel, Qt::red, QWidget::DrawChildren), dibujo(panel, Qt::blue, QWidget::DrawChildren));
    ventana.show();
    QApplication::processEvents();
    EXPECT_EQ(dibujo(ventana, Qt::red, todo), oculta);
}

TEST(HeaderPanel, ValoresTrasLaConstruccion)
{
    THeaderPanel p;
    EXPECT_EQ(p.width(), 245);
    EXPECT_EQ(p.height(), 245);
    EXPECT_EQ(p.BorderColor(), 0);
    EXPECT_EQ(p.BorderWidth(), 1);
    EXPECT_EQ(p.HeaderColor(), TColor(0xFF000002));
    EXPECT_EQ(p.HeaderSize(), 27);
    EXPECT_EQ(p.HeaderStyle(), sNormal);
    EXPECT_EQ(p.DisplayStyle(), dsNormal);
    EXPECT_EQ(p.Indent(), 9);
    EXPECT_EQ(p.Color(), TColor(0xFF000005));
    EXPECT_TRUE(p.Expanded());
    EXPECT_EQ(p.FullWidth(), 0);
    EXPECT_TRUE(p.ParentHeaderFont());
    EXPECT_EQ(p.InnerMargins().Left(), 9);
    EXPECT_EQ(p.InnerMargins().Top(), 5);
    EXPECT_EQ(p.InnerMargins().Right(), 8);
    EXPECT_EQ(p.InnerMargins().Bottom(), 4);
    EXPECT_EQ(p.BtnState(), 0);
}

TEST(HeaderPanel, SePliegaConAnchoHasta33YSeDespliegaDesde34)
{
    THeaderPanel p;
    int cambios = 0;
    p.OnChange = [&](QObject*) { ++cambios; };
    p.setWidth(120);
    EXPECT_TRUE(p.Expanded());
    EXPECT_EQ(p.FullWidth(), 120);
    EXPECT_EQ(cambios, 0);

    p.setWidth(33);
    EXPECT_FALSE(p.Expanded());
    EXPECT_EQ(p.width(), 33);
    EXPECT_EQ(cambios, 1);

    p.setWidth(34);
    EXPECT_TRUE(p.Expanded());
    EXPECT_EQ(p.FullWidth(), 34);
    EXPECT_EQ(cambios, 2);

    // Collapsing by the property keeps the width to come back to.
    p.setWidth(200);
    p.setExpanded(false);
    EXPECT_EQ(p.width(), 33);
    EXPECT_EQ(p.FullWidth(), 200);
    p.setExpanded(true);
    EXPECT_EQ(p.width(), 200);
    EXPECT_TRUE(p.Expanded());
    EXPECT_EQ(cambios, 4);

    // A narrower panel is first widened to the strip.
    p.setWidth(20);
    EXPECT_FALSE(p.Expanded());
    EXPECT_EQ(p.width(), 33);
}

TEST(HeaderPanel, UnPanelLeidoDeSuDisenoNoCambiaDeEstadoAlCambiarDeTamano)
{
    THeaderPanel p;
    p.setLoading(true);
    p.setFullWidth(300);
    p.setWidth(30);
    EXPECT_TRUE(p.Expanded());
    EXPECT_EQ(p.FullWidth(), 300);
}

TEST(HeaderPanel, ElRectanguloClienteQuedaBajoLaCabeceraDentroDelBordeYLosMargenes)
{
    THeaderPanel p;
    p.resize(200, 150);
    struct Caso {
        TDisplayStyle estilo;
        int32_t borde;
        QRect esperado;
    };
    const Caso casos[] = {
        {dsNormal, 1, vcl::rectLTRB(1 + 9, 27 + 1 + 5, 200 - 1 - 8, 150 - 1 - 4)},
        {dsNormal, 3, vcl::rectLTRB(3 + 9, 27 + 3 + 5, 200 - 3 - 8, 150 - 3 - 4)},
        {dsPanelOnly, 1, vcl::rectLTRB(1 + 9, 1 + 5, 200 - 1 - 8, 150 - 1 - 4)},
    };
    for (const Caso& c : casos) {
        p.setDisplayStyle(c.estilo);
        p.setBorderWidth(c.borde);
        EXPECT_EQ(p.AdjustClientRect(), c.esperado);
        // The widget's contents rectangle carries it, so children placed in it sit below the header.
        EXPECT_EQ(p.contentsRect(), c.esperado);
    }
    // A margin change realigns at once.
    p.setDisplayStyle(dsNormal);
    p.setBorderWidth(1);
    p.InnerMargins().SetRect(0, 0, 0, 0);
    EXPECT_EQ(p.contentsRect(), vcl::rectLTRB(1, 28, 199, 149));
}

TEST(HeaderPanel, SoloCabeceraMantieneElAltoDeLaCabecera)
{
    THeaderPanel p;
    p.setDisplayStyle(dsHeaderOnly);
    EXPECT_EQ(p.height(), 27);
    p.setHeight(90);
    EXPECT_EQ(p.height(), 27);
    p.resize(150, 300);
    p.show();
    QApplication::processEvents();
    EXPECT_EQ(p.height(), 27);
}

TEST(HeaderPanel, CabeceraDeSeccionVaDeC4HaciaOchentaYDos)
{
    EXPECT_EQ(TMaskProvider::MixColors(0x00C4C4C4, 0, 170), TColor(0x00828282));
    THeaderPanel p;
    p.resize(200, 100);
    p.setHeaderStyle(sSectionHeader);
    p.setHeaderColor(0x00C4C4C4);
    p.setBorderColor(0x000000FF);
    const QImage img = p.pintar();
    // Rows 1 to 27 (inside the 1-pixel border): f = i / 27, rounded half to even.
    for (int i = 0; i < 27; ++i) {
        const int esperado = int(std::nearbyint(196.0 * (1.0 - i / 27.0) + 130.0 * (i / 27.0)));
        EXPECT_EQ(pixel(img, 100, 1 + i), rgbATColor(esperado, esperado, esperado)) << "row " << i;
    }
    EXPECT_EQ(pixel(img, 100, 1), TColor(0x00C4C4C4));
    EXPECT_EQ(pixel(img, 100, 27), rgbATColor(132, 132, 132));
    // The border frame and the body.
    EXPECT_EQ(pixel(img, 0, 10), TColor(0x000000FF));
    EXPECT_EQ(pixel(img, 199, 50), TColor(0x000000FF));
    EXPECT_EQ(pixel(img, 100, 60), TUtils::colorARGB(TColor(0xFF000005)));
}

TEST(HeaderPanel, CabeceraVistaAclara14FilasDesde149)
{
    THeaderPanel p;
    p.resize(120, 80);
    p.setHeaderStyle(sVista);
    const QImage img = p.pintar();
    // A 27-pixel header with a 1-pixel border: the header rectangle ends at 28, so 28 div 2 = 14 rows.
    for (int j = 0; j < 14; ++j) {
        const int esperado = 255 * (150 - 7 * j) / 256;
        EXPECT_EQ(gris(img, 60, 1 + j), esperado) << "row " << j;
    }
    EXPECT_EQ(gris(img, 60, 1), 149);
    EXPECT_EQ(pixel(img, 60, 15), 0);
    EXPECT_EQ(pixel(img, 60, 27), 0);
}

TEST(HeaderPanel, CabeceraPlanaYNormal)
{
    THeaderPanel p;
    p.resize(100, 60);
    p.setHeaderStyle(sFlat);
    p.setHeaderColor(0x00C4C4C4);
    QImage img = p.pintar();
    EXPECT_EQ(cajaDeColor(img, 0x00C4C4C4), vcl::rectLTRB(1, 1, 99, 28));

    p.setHeaderStyle(sNormal);
    p.setHeaderColor(0x00805030);
    img = p.pintar();
    // White left column and top row, the scheme's line above the bottom, the gradient in between.
    EXPECT_EQ(pixel(img, 0, 5), TColor(0xFFFFFF));
    EXPECT_EQ(pixel(img, 50, 1), TColor(0xFFFFFF));
    EXPECT_EQ(pixel(img, 50, 27), TUtils::colorARGB(TColor(0xFF000010)));
    EXPECT_EQ(pixel(img, 50, 2), TUtils::colorARGB(TColor(0xFF000005)));
}

TEST(HeaderPanel, GlyphTransparenteYGlyphConAlfa)
{
    THeaderPanel p;
    p.resize(120, 60);
    p.setHeaderStyle(sFlat);
    p.setHeaderColor(0x00C4C4C4);
    // A bottom-left pixel of green makes green transparent.
    QImage g = imagenLlena(10, 10, qRgb(0, 255, 0));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x)
            g.setPixel(x, y, qRgb(255, 0, 0));
    p.setGlyph(g);
    QImage img = p.pintar();
    const int y0 = 27 / 2 - 10 / 2;
    EXPECT_EQ(pixel(img, 5, y0), rgbATColor(255, 0, 0));
    EXPECT_EQ(pixel(img, 5, y0 + 7), TColor(0x00C4C4C4));

    // Alpha 128 red over the header grey: (255 * 128 + 196 * 127) div 256 and (196 * 127) div 256.
    QImage a = imagenLlena(10, 10, qRgba(255, 0, 0, 128), QImage::Format_ARGB32);
    p.setGlyph(a);
    img = p.pintar();
    EXPECT_EQ(pixel(img, 6, y0 + 2), rgbATColor((255 * 128 + 196 * 127) / 256, 196 * 127 / 256, 196 * 127 / 256));
}

TEST(HeaderPanel, PlegadoNoDibujaNiGlyphNiTitulo)
{
    THeaderPanel p;
    p.resize(150, 80);
    p.setHeaderStyle(sFlat);
    p.setHeaderColor(0x00C4C4C4);
    p.setHeaderFont(fuenteSinSuavizado());
    p.setHeaderFontColor(0);
    p.setCaption("Titulo");
    QImage g = imagenLlena(8, 8, qRgb(0, 0, 255));
    g.setPixel(0, 7, qRgb(0, 255, 0));
    p.setGlyph(g);
    QImage conTitulo = p.pintar();
    EXPECT_FALSE(cajaDeColor(conTitulo.copy(0, 0, 33, 28), 0).isEmpty());
    EXPECT_FALSE(cajaDeColor(conTitulo, 0x00FF0000).isEmpty());
    p.setWidth(33);
    ASSERT_FALSE(p.Expanded());
    const QImage plegado = p.pintar();
    EXPECT_TRUE(cajaDeColor(plegado.copy(1, 1, 31, 27), 0).isEmpty());
    EXPECT_TRUE(cajaDeColor(plegado, 0x00FF0000).isEmpty());
    EXPECT_EQ(cajaDeColor(plegado, 0x00C4C4C4), vcl::rectLTRB(1, 1, 32, 28));
}

TEST(HeaderPanel, TituloLargoAcabaEnPuntosSuspensivos)
{
    THeaderPanel largo;
    THeaderPanel cortado;
    for (THeaderPanel* p : {&largo, &cortado}) {
        p->resize(90, 40);
        p->setHeaderStyle(sFlat);
        p->setHeaderFont(fuenteSinSuavizado());
    }
    const QString texto = "Un titulo demasiado largo para la cabecera";
    largo.setCaption(texto);
    const int ancho = 90 - (9 + 1);
    cortado.setCaption(QFontMetrics(fuenteSinSuavizado()).elidedText(texto, Qt::ElideRight, ancho));
    EXPECT_TRUE(cortado.Caption().endsWith(QChar(0x2026)));
    EXPECT_EQ(largo.pintar(), cortado.pintar());
}

TEST(HeaderPanel, ClicEnLaCabeceraYLuegoEnElGlyph)
{
    VentanaPrueba v(QSize(300, 200));
    THeaderPanel p(v.padre());
    p.SetBounds(10, 10, 200, 120);
    p.setGlyph(imagenLlena(16, 16, qRgb(255, 0, 0)));
    p.show();
    QApplication::processEvents();
    QStringList sucesos;
    p.OnHeaderClick = [&](QObject* s) { sucesos << (s == &p ? "cabecera" : "?"); };
    p.OnGlyphClick = [&](QObject* s) { sucesos << (s == &p ? "glyph" : "?"); };
    const QPoint enGlyph(5 + 8, 27 / 2 - 8 + 8);
    QTest::mousePress(&p, Qt::LeftButton, {}, enGlyph);
    QTest::mouseRelease(&p, Qt::LeftButton, {}, enGlyph);
    EXPECT_EQ(sucesos, QStringList({"cabecera", "glyph"}));

    sucesos.clear();
    QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseRelease(&p, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(sucesos, QStringList({"cabecera"}));

    // Pressed in the header, released in the body: no click. Pressed in the body: none either.
    sucesos.clear();
    QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseRelease(&p, Qt::LeftButton, {}, QPoint(100, 80));
    QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(100, 80));
    QTest::mouseRelease(&p, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_TRUE(sucesos.isEmpty());
}

TEST(HeaderPanel, EstadoDelBotonDeLaCabecera)
{
    THeaderPanel p;
    p.resize(200, 100);
    const QRect b = p.ExpandButtonRect();
    EXPECT_EQ(b, vcl::rectLTRB(179, 4, 197, 22));
    p.MouseMove({}, b.center().x(), b.center().y());
    EXPECT_EQ(p.BtnState(), btHover);
    p.MouseDown(Qt::LeftButton, {}, b.center().x(), b.center().y());
    EXPECT_EQ(p.BtnState(), btHover | btDown);
    p.MouseUp(Qt::LeftButton, {}, b.center().x(), b.center().y());
    EXPECT_EQ(p.BtnState(), 0);
    p.MouseMove({}, b.center().x(), b.center().y());
    p.MouseLeave();
    EXPECT_EQ(p.BtnState(), 0);
    p.setDrawDirection(diRightToLeft);
    p.setWidth(33);
    EXPECT_EQ(p.ExpandButtonRect().left(), 4);
}

TEST(HeaderPanel, ElTipoDeLaCabeceraSigueAlDelControl)
{
    THeaderPanel p;
    QFont f = fuenteArial(13);
    p.setFont(f);
    EXPECT_EQ(p.HeaderFont().pixelSize(), 13);
    QFont negrita = fuenteArial(17);
    negrita.setBold(true);
    p.setHeaderFont(negrita);
    EXPECT_FALSE(p.ParentHeaderFont());
    p.setFont(fuenteArial(11));
    EXPECT_EQ(p.HeaderFont().pixelSize(), 17);
    p.setParentHeaderFont(true);
    EXPECT_EQ(p.HeaderFont().pixelSize(), 11);
}

TEST(MaskProvider, NivelMezclaEImagenConMascara)
{
    EXPECT_EQ(TMaskProvider::GetColorLevel(0xFFFFFF), 255);
    EXPECT_EQ(TMaskProvider::GetColorLevel(0x0000FF), 77 * 255 / 256);
    EXPECT_EQ(TMaskProvider::GetColorLevel(TColor(0xFF000005)), 255);
    uint8_t r = 0, g = 0, b = 0;
    TMaskProvider::GetRGB(0x00332211, r, g, b);
    EXPECT_EQ(std::tuple(r, g, b), std::tuple(uint8_t(0x11), uint8_t(0x22), uint8_t(0x33)));
    EXPECT_THROW(TMaskProvider::MixColors(0, 0, 256), EKorvex);

    QImage lienzo = imagenLlena(4, 1, qRgb(0, 0, 255));
    QImage imagen = imagenLlena(2, 1, qRgb(255, 0, 0));
    QImage mascara(2, 1, QImage::Format_RGB32);
    mascara.setPixel(0, 0, qRgb(255, 255, 255));
    mascara.setPixel(1, 0, qRgb(0, 0, 0));
    TMaskProvider::DrawMaskedImage(lienzo, 1, 0, imagen, mascara);
    EXPECT_EQ(pixel(lienzo, 0, 0), rgbATColor(0, 0, 255));
    EXPECT_EQ(pixel(lienzo, 1, 0), rgbATColor(254, 0, 0));
    EXPECT_EQ(pixel(lienzo, 2, 0), rgbATColor(0, 0, 254));
    try {
        TMaskProvider::DrawMaskedImage(lienzo, 0, 0, imagen, imagenLlena(3, 1, 0));
        ADD_FAILURE();
    } catch (const EKorvex& e) {
        EXPECT_EQ(e.mensaje(), "Image and Mask size differ");
    }
}

// ---- Round panel

namespace {

// The picture the Part's formulas give for a vertical gradient panel without caption.
QImage degradadoEsperado(int W, int H, TColor claro, TColor base, TColor oscuro, QRect arriba, QRect abajo)
{
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    TUtilsTexto::dibujarDegradadoBandas(p, arriba, claro, base);
    TUtilsTexto::dibujarDegradadoBandasInverso(p, abajo, base, oscuro);
    return img;
}

void colores(TRoundPanel& p)
{
    p.setLightColor(0x00FFFFFF);
    p.setColor(0x00C08040);
    p.setDarkColor(0x00200000);
}

} // namespace

TEST(RoundPanel, ValoresTrasLaConstruccion)
{
    TRoundPanel p;
    EXPECT_EQ(p.size(), QSize(100, 100));
    EXPECT_EQ(p.Borders(), kTodosLosBordes);
    EXPECT_EQ(p.Style(), rpsGradientVertical);
    EXPECT_EQ(p.Alignment(), vcl::taCenter);
    EXPECT_EQ(p.Color(), TColor(0xFF00000F));
    EXPECT_EQ(p.LightColor(), 0xFFFFFF);
    EXPECT_EQ(p.DarkColor(), 0);
    EXPECT_TRUE(p.IsRound());
    EXPECT_EQ(p.Gradient(), 50);
    EXPECT_EQ(p.NumGlyphs(), 0);
    EXPECT_EQ(p.ColorDisabledFont(), 0x808080);
    EXPECT_EQ(p.BevelOuter(), vcl::bvRaised);
    EXPECT_EQ(p.InnerMargins().Left(), 4);
    EXPECT_EQ(p.InnerMargins().Top(), 0);
    EXPECT_EQ(p.InnerMargins().Right(), 4);
    EXPECT_EQ(p.InnerMargins().Bottom(), 0);
    // The outer bevel narrows the client area by its width.
    EXPECT_EQ(p.AdjustClientRect(), vcl::rectLTRB(1, 1, 99, 99));
}

TEST(RoundPanel, FilasDelDegradadoConYSinBordes)
{
    TRoundPanel p;
    colores(p);
    p.setIsRound(false);
    // A clear pen: the two halves cover the whole control.
    p.setBorderPen({0, 1, psClear});
    EXPECT_EQ(p.pintar(), degradadoEsperado(100, 100, 0xFFFFFF, 0x00C08040, 0x00200000, vcl::rectLTRB(0, 0, 100, 50),
                                           vcl::rectLTRB(0, 50, 100, 100)));

    // A grey pen on all sides: the fill is inset by one pixel, the outline on the edge pixels.
    p.setBorderPen({0x808080, 1, psSolid});
    QImage esperado = degradadoEsperado(100, 100, 0xFFFFFF, 0x00C08040, 0x00200000, vcl::rectLTRB(1, 1, 99, 50),
                                        vcl::rectLTRB(1, 50, 99, 99));
    {
        QPainter q(&esperado);
        q.setPen(QColor(0x80, 0x80, 0x80));
        q.drawRect(0, 0, 99, 99);
    }
    EXPECT_EQ(p.pintar(), esperado);

    // Without the right border: no line there and the gradient reaches the edge.
    p.setBorders(boBottom | boLeft | boTop);
    const QImage sinDerecho = p.pintar();
    EXPECT_EQ(pixel(sinDerecho, 99, 25), pixel(sinDerecho, 50, 25));
    EXPECT_EQ(pixel(sinDerecho, 0, 25), TColor(0x808080));
    EXPECT_EQ(pixel(sinDerecho, 99, 0), TColor(0x808080));
}

TEST(RoundPanel, DegradadoHorizontal)
{
    TRoundPanel p;
    colores(p);
    p.setStyle(rpsGradientHorizontal);
    p.setBorderPen({0, 1, psClear});
    const QImage img = p.pintar();
    // Column 0 the light colour, the first column of the second half the base colour, the last band dark-ish.
    EXPECT_EQ(pixel(img, 0, 10), TColor(0xFFFFFF));
    EXPECT_EQ(pixel(img, 50, 10), TColor(0x00C08040));
    // Band 31 of the second half starts at 50 + 31 * 50 div 31 = 100: the last visible band is 30.
    auto banda30 = [](int c1, int c2) { return int(c1 + 30 * ((c2 - c1) / 31.0)); };
    EXPECT_EQ(pixel(img, 99, 10), rgbATColor(banda30(0x40, 0), banda30(0x80, 0), banda30(0xC0, 0x20)));
    EXPECT_EQ(pixel(img, 10, 0), pixel(img, 10, 99));
}

TEST(RoundPanel, DegradadoHorizontalComoBandasQueSeSobrepintan)
{
    // The picture is the one of 32 bands per half, each filled from its start to the half's right edge
    // over the one before: compared whole for widths narrower than the bands, odd ones and wide ones.
    const auto canal = [](TColor c, int k) { return int((c >> (8 * k)) & 0xFF); };
    const auto bandas = [&](QPainter& q, int l, int r, int h, TColor c1, TColor c2) {
        for (int i = 0; i <= 31; ++i) {
            auto v = [&](int k) { return int(canal(c1, k) + i * (double(canal(c2, k) - canal(c1, k)) / 31.0)); };
            const int x = l + i * (r - l) / 31;
            if (r > x)
                q.fillRect(QRect(x, 0, r - x, h), QColor(v(0), v(1), v(2)));
        }
    };
    for (int ancho : {20, 31, 57, 100, 773}) {
        TRoundPanel p;
        p.resize(ancho, 30);
        colores(p);
        p.setStyle(rpsGradientHorizontal);
        p.setBorderPen({0, 1, psClear});
        QImage esperado(ancho, 30, QImage::Format_ARGB32_Premultiplied);
        esperado.fill(Qt::transparent);
        {
            QPainter q(&esperado);
            const int g = ancho * p.Gradient() / 100;
            bandas(q, 0, g, 30, 0x00FFFFFF, 0x00C08040);
            bandas(q, g, ancho, 30, 0x00C08040, 0x00200000);
        }
        EXPECT_EQ(p.pintar(), esperado) << ancho;
    }
}

TEST(RoundPanel, AnillosRedondeadosDeUnLapizDeTres)
{
    TRoundPanel p;
    p.setStyle(rpsTransparent);
    p.setBorderPen({0x0000FF, 3, psSolid});
    const QImage img = p.pintar();
    const TColor rojo = 0x0000FF;
    // The 1-pixel rounded outline, then the rings at 1 and 2 (rounded and square).
    for (int x : {0, 1, 2})
        EXPECT_EQ(pixel(img, x, 50), rojo) << x;
    EXPECT_NE(pixel(img, 3, 50), rojo);
    EXPECT_EQ(pixel(img, 99, 50), rojo);
    EXPECT_EQ(pixel(img, 97, 50), rojo);
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);  // the outer corner is rounded off
    EXPECT_EQ(pixel(img, 1, 1), rojo);      // the square ring fills the corner inside
    EXPECT_EQ(qAlpha(img.pixel(50, 50)), 0);
}

TEST(RoundPanel, ColoresCalientesSoloConElRatonEncima)
{
    TRoundPanel p;
    colores(p);
    p.setBorderPen({0, 1, psClear});
    p.setHotColor(0x000000FF);
    p.setHotLightColor(0x000000FF);
    p.setHotDarkColor(0x000000FF);
    const QImage normal = p.pintar();
    p.MouseEnter();
    EXPECT_FALSE(p.MouseInControl()); // without UseHotColor nothing is tracked
    EXPECT_EQ(p.pintar(), normal);
    p.setUseHotColor(true);
    p.MouseEnter();
    EXPECT_TRUE(p.MouseInControl());
    const QImage caliente = p.pintar();
    EXPECT_EQ(cajaDeColor(caliente, 0x000000FF), QRect(0, 0, 100, 100));
    p.MouseLeave();
    EXPECT_EQ(p.pintar(), normal);
}

TEST(RoundPanel, TextoVerticalSubeDesdeAbajo)
{
    TRoundPanel p;
    p.resize(40, 160);
    p.setStyle(rpsTransparent);
    p.setBorderPen({0, 1, psClear});
    p.setFont(fuenteSinSuavizado(15));
    p.setFontColor(0x000000FF);
    p.setCaption("Vertical");
    p.setVerticalText(true);
    const QImage img = p.pintar();
    const QRect caja = cajaDeColor(img, 0x000000FF);
    ASSERT_FALSE(caja.isEmpty());
    EXPECT_GT(caja.height(), caja.width() * 2);
    const int tw = TUtilsTexto::anchoTexto(p.font(), "Vertical");
    const int lh = TUtilsTexto::altoTexto(p.font());
    // Centred: the text runs from 160 - (160 - tw) div 2 upwards, its top at (40 - lh) div 2.
    EXPECT_LE(caja.bottom(), 160 - (160 - tw) / 2);
    EXPECT_GE(caja.top(), 160 - (160 - tw) / 2 - tw - 1);
    EXPECT_GE(caja.left(), (40 - lh) / 2);
    EXPECT_LE(caja.right(), (40 - lh) / 2 + lh);

    // Aligned left: it starts at the bottom, Height - margin.
    p.setAlignment(vcl::taLeftJustify);
    const QRect izquierda = cajaDeColor(p.pintar(), 0x000000FF);
    EXPECT_LE(izquierda.bottom(), 160 - 4);
    EXPECT_GE(izquierda.bottom(), 160 - 4 - 3);
}

TEST(RoundPanel, TituloCortadoLetraALetraYDesactivadoEnGris)
{
    TRoundPanel largo;
    TRoundPanel cortado;
    const QFont f = fuenteSinSuavizado(15);
    for (TRoundPanel* p : {&largo, &cortado}) {
        p->resize(80, 30);
        p->setStyle(rpsTransparent);
        p->setBorderPen({0, 1, psClear});
        p->setFont(f);
        p->setFontColor(0);
    }
    const QString texto = "Un titulo que no cabe";
    largo.setCaption(texto);
    QString corto = texto;
    while (TUtilsTexto::anchoTexto(f, corto) > 80 - 8)
        corto.chop(1);
    ASSERT_LT(corto.size(), texto.size());
    cortado.setCaption(corto);
    EXPECT_EQ(largo.pintar(), cortado.pintar());

    largo.setColorDisabledFont(0x00008000);
    largo.setEnabled(false);
    const QImage gris = largo.pintar();
    EXPECT_FALSE(cajaDeColor(gris, 0x00008000).isEmpty());
    EXPECT_TRUE(cajaDeColor(gris, 0).isEmpty());

    // Only the panel's own Enabled counts: inside a disabled parent it still paints enabled.
    QWidget padre;
    cortado.setParent(&padre);
    cortado.setColorDisabledFont(0x00008000);
    padre.setEnabled(false);
    const QImage enPadre = cortado.pintar();
    EXPECT_TRUE(cajaDeColor(enPadre, 0x00008000).isEmpty());
    EXPECT_FALSE(cajaDeColor(enPadre, 0).isEmpty());
    cortado.setParent(nullptr);
}

TEST(RoundPanel, TransparenteDejaVerLoDeDebajo)
{
    QWidget fondo;
    fondo.resize(120, 120);
    fondo.setAutoFillBackground(true);
    QPalette pal = fondo.palette();
    pal.setColor(QPalette::Window, QColor(255, 0, 0));
    fondo.setPalette(pal);
    TRoundPanel p(&fondo);
    p.setGeometry(10, 10, 100, 100);
    p.setStyle(rpsTransparent);
    p.setBorderPen({0x00FF0000, 1, psSolid});
    p.setIsRound(false);
    const QImage img = renderizar(fondo);
    EXPECT_EQ(pixel(img, 60, 60), rgbATColor(255, 0, 0));
    EXPECT_EQ(pixel(img, 10, 60), TColor(0x00FF0000));
}

TEST(RoundPanel, GlyphDesactivadoYSinGlyphs)
{
    TRoundPanel p;
    p.setStyle(rpsTransparent);
    p.setBorderPen({0, 1, psClear});
    QImage normal = imagenLlena(10, 10, qRgb(0, 0, 255));
    normal.setPixel(0, 9, qRgb(0, 255, 0));
    QImage apagado = imagenLlena(10, 10, qRgb(0, 200, 200));
    apagado.setPixel(0, 9, qRgb(0, 255, 0));
    p.setGlyph(normal);
    p.setDisabledGlyph(apagado);
    EXPECT_EQ(p.NumGlyphs(), 1);
    // Centred with no caption: (100 - 10) div 2 - 0.
    EXPECT_EQ(cajaDeColor(p.pintar(), 0x00FF0000), QRect(45, 45, 10, 10));
    p.setEnabled(false);
    EXPECT_FALSE(cajaDeColor(p.pintar(), 0x00C8C800).isEmpty());
    p.setEnabled(true);
    p.setNumGlyphs(0);
    EXPECT_TRUE(cajaDeColor(p.pintar(), 0x00FF0000).isEmpty());
}

TEST(HeaderPanel, ThePaintedFaceFollowsEachChangeOfWhatItShows)
{
    // The panel keeps its face between paints: after each change the widget shows what pintar() draws.
    struct Cambio {
        const char* nombre;
        std::function<void(THeaderPanel&)> aplicar;
    };
    const Cambio cambios[] = {
        {"caption", [](THeaderPanel& p) { p.setCaption(QStringLiteral("Models")); }},
        {"panel colour", [](THeaderPanel& p) { p.setColor(0x00A0F0A0); }},
        {"header colour", [](THeaderPanel& p) { p.setHeaderColor(0x00805030); }},
        {"header style", [](THeaderPanel& p) { p.setHeaderStyle(sFlat); }},
        {"border", [](THeaderPanel& p) { p.setBorderWidth(3); }},
        {"size", [](THeaderPanel& p) { p.resize(160, 90); }},
        {"font", [](THeaderPanel& p) { p.setFont(fuenteArial(20)); }},
        {"glyph", [](THeaderPanel& p) { p.setGlyph(imagenLlena(10, 10, qRgb(200, 0, 0))); }},
        {"disabled, same face", [](THeaderPanel& p) { p.setEnabled(false); }},
    };
    for (const Cambio& c : cambios) {
        THeaderPanel p;
        p.resize(120, 70);
        p.setCaption(QStringLiteral("Makes"));
        p.grab();
        c.aplicar(p);
        EXPECT_EQ(p.grab().toImage().convertToFormat(QImage::Format_RGB32), p.pintar()) << c.nombre;
        // Painted again without a change: the kept face.
        EXPECT_EQ(p.grab().toImage().convertToFormat(QImage::Format_RGB32), p.pintar()) << c.nombre;
    }
}
