// The bit button with a function caption: the corner caption, the disabled glyph, the glyph cells, the
// layout with Layout, Margin and Spacing, and the kinds.
#include "ApoyoBotones.h"

#include "controls/buttons/Unit_BitBtnFunction.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;
using namespace korvex::Unit_BitBtnFunction;

namespace {

// The bounding box of the pixels that differ between two renderings.
QRect diferencia(const QImage& a, const QImage& b)
{
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

// The darkest red channel among the pixels of a rectangle.
int masOscuro(const QImage& img, const QRect& r)
{
    int m = 255;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            m = std::min(m, qRed(img.pixel(x, y)));
    return m;
}

bool contiene(const QImage& img, QRgb c)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == c)
                return true;
    return false;
}

// A glyph of `n` cells of 16 x 16 in the given colours on an olive ground (the bottom-left pixel).
QImage celdas(std::initializer_list<QRgb> colores)
{
    QImage img(16 * int(colores.size()), 16, QImage::Format_RGB32);
    img.fill(0xFF808000);
    int i = 0;
    for (QRgb c : colores) {
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 14; ++x)
                img.setPixel(16 * i + x, y, c);
        ++i;
    }
    return img;
}

struct Ventana {
    VentanaPrueba ventana{QSize(400, 200)};
    TBitBtnFunction b{ventana.padre()};
    Ventana()
    {
        b.resize(182, 37);
        b.show();
        QApplication::processEvents();
    }
};

} // namespace

TEST(BitBtnFunction, FunctionCaptionEnLaEsquinaSuperiorDerecha)
{
    Ventana v;
    v.b.setCaption("Favoritos");
    const QImage sin = v.b.pintar();
    v.b.setFunctionCaption("ALT+F9");
    const QImage con = v.b.pintar();
    const QRect caja = diferencia(sin, con);
    ASSERT_FALSE(caja.isEmpty());
    // Right-aligned 4 pixels inside the upper right corner.
    EXPECT_LE(caja.right(), 182 - 5);
    EXPECT_GE(caja.right(), 182 - 8);
    EXPECT_GE(caja.top(), 4);
    EXPECT_LE(caja.top(), 7);
    EXPECT_LT(caja.bottom(), 37 / 2 + 4);
    EXPECT_GT(caja.left(), 182 / 2);
    EXPECT_EQ(v.b.FunctionFont().Color, clGray);
    EXPECT_EQ(v.b.FunctionFont().font.pointSize(), 7);
    // Grey letters: nothing darker than the grey of the font.
    EXPECT_GE(masOscuro(con, caja), 0x7E);
    EXPECT_LE(masOscuro(con, caja), 0xA0);

    // Pressed: the face and the caption move, the function caption does not.
    v.b.setDown(true);
    v.b.setFunctionCaption("");
    const QImage sinPulsado = v.b.pintar();
    v.b.setFunctionCaption("ALT+F9");
    EXPECT_EQ(diferencia(sinPulsado, v.b.pintar()), caja);
    v.b.setDown(false);
    // Disabled: not greyed, same place.
    v.b.setEnabled(false);
    v.b.setFunctionCaption("");
    const QImage sinInhabilitado = v.b.pintar();
    v.b.setFunctionCaption("ALT+F9");
    const QImage inhabilitado = v.b.pintar();
    EXPECT_EQ(diferencia(sinInhabilitado, inhabilitado), caja);
    EXPECT_GE(masOscuro(inhabilitado, caja), 0x7E);
    EXPECT_LE(masOscuro(inhabilitado, caja), 0xA0);
}

TEST(BitBtnFunction, SinFunctionCaptionNadaMas)
{
    Ventana v;
    const QImage antes = v.b.pintar();
    v.b.setFunctionCaption("F4");
    v.b.setFunctionCaption("");
    EXPECT_EQ(antes, v.b.pintar());
}

TEST(BitBtnFunction, GlyphInhabilitadoDeLaSegundaImagen)
{
    Ventana v;
    // Two cells: up red, disabled blue; the disabled picture: green, yellow.
    v.b.setGlyph(celdas({0xFFFF0000, 0xFF0000FF}));
    EXPECT_EQ(v.b.NumGlyphs(), 2);
    v.b.setGlyphDisabled(celdas({0xFF00FF00, 0xFFFFFF00}));
    EXPECT_TRUE(contiene(v.b.pintar(), 0xFFFF0000u));
    v.b.setEnabled(false);
    const QImage img = v.b.pintar();
    EXPECT_TRUE(contiene(img, 0xFFFFFF00u)); // cell 1 of the disabled picture
    EXPECT_FALSE(contiene(img, 0xFF0000FFu));
    EXPECT_FALSE(contiene(img, 0xFFFF0000u));

    // One cell: cell 0 of the disabled picture.
    Ventana w;
    w.b.setGlyph(celdas({0xFFFF0000}));
    w.b.setGlyphDisabled(celdas({0xFF00FF00}));
    w.b.setEnabled(false);
    EXPECT_TRUE(contiene(w.b.pintar(), 0xFF00FF00u));
    // The olive ground of the cells is left out.
    EXPECT_FALSE(contiene(w.b.pintar(), 0xFF808000u));
}

TEST(BitBtnFunction, CeldasPorEstado)
{
    Ventana v;
    v.b.setGlyph(celdas({0xFFFF0000, 0xFF0000FF, 0xFF00FF00}));
    EXPECT_EQ(v.b.NumGlyphs(), 3);
    v.b.setDown(true);
    EXPECT_TRUE(contiene(v.b.pintar(), 0xFF00FF00u)); // cell 2 when pressed
    v.b.setNumGlyphs(2);
    EXPECT_TRUE(contiene(v.b.pintar(), 0xFFFF0000u)); // fewer than 3 cells: the up cell
    // Width not a multiple of 16 x 5 cells: NumGlyphs 1.
    v.b.setGlyph(celdas({0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0xFFFFFF00, 0xFF00FFFF}));
    EXPECT_EQ(v.b.NumGlyphs(), 1);
}

TEST(BitBtnFunction, DisposicionConLayoutMarginYSpacing)
{
    struct Caso {
        const char* nombre;
        TButtonLayout layout;
        int margin, spacing;
        bool pulsado;
        QPoint glyph; // top-left corner of the glyph cell (its red square starts 2 pixels further in)
    };
    // Button 100 x 30, glyph 16 x 16, no caption (Spacing counts as 0 without a caption).
    const std::vector<Caso> casos = {
        {"izquierda centrado", blGlyphLeft, -1, 4, false, {(100 - 16 + 1) / 2, (30 - 16 + 1) / 2}},
        {"izquierda margen 5", blGlyphLeft, 5, 4, false, {5, 7}},
        {"derecha margen 5", blGlyphRight, 5, 4, false, {100 - 5 - 16, 7}},
        {"arriba margen 3", blGlyphTop, 3, 4, false, {42, 3}},
        {"abajo margen 3", blGlyphBottom, 3, 4, false, {42, 30 - 3 - 16}},
        {"abajo centrado", blGlyphBottom, -1, -1, false, {42, 30 - (30 - 16 + 1) / 2 - 16}},
        // Pressed: R is the client less 1 on each side, moved 1 right and down.
        {"pulsado centrado", blGlyphLeft, -1, 4, true, {2 + (98 - 16 + 1) / 2, 2 + (28 - 16 + 1) / 2}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        VentanaPrueba ventana(QSize(200, 100));
        TBitBtnFunction b(ventana.padre());
        b.resize(100, 30);
        b.show();
        b.setGlyph(celdas({0xFFFF0000}));
        b.setLayout(k.layout);
        b.setMargin(k.margin);
        b.setSpacing(k.spacing);
        b.setDown(k.pulsado);
        const QImage img = b.pintar();
        EXPECT_EQ(img.pixel(k.glyph.x() + 2, k.glyph.y() + 2), 0xFFFF0000u);
        EXPECT_NE(img.pixel(k.glyph.x() + 1, k.glyph.y() + 2), 0xFFFF0000u);
        EXPECT_NE(img.pixel(k.glyph.x() + 2, k.glyph.y() + 1), 0xFFFF0000u);
    }
}

TEST(BitBtnFunction, GlyphYCaptionCentradosConSpacing)
{
    // Margin -1, Spacing 4: the block glyph + 4 + caption is centred; the caption starts 4 after the glyph.
    VentanaPrueba ventana(QSize(300, 100));
    TBitBtnFunction b(ventana.padre());
    b.resize(200, 40);
    b.show();
    b.setFont(TFont(fuenteArial(14), clBlack));
    b.setCaption("Ok");
    b.setGlyph(celdas({0xFFFF0000}));
    const QFontMetrics fm(b.Font().font);
    const int tw = fm.boundingRect(QRect(0, 0, 200, 0), 0, "Ok").width();
    const int margen = (200 - (16 + 4 + tw) + 1) / 2;
    const QImage img = b.pintar();
    EXPECT_EQ(img.pixel(margen + 2, (40 - 16 + 1) / 2 + 2), 0xFFFF0000u);
    EXPECT_NE(img.pixel(margen + 1, (40 - 16 + 1) / 2 + 2), 0xFFFF0000u);
}

TEST(BitBtnFunction, KindOKNoCambiaElCaption)
{
    Ventana v;
    v.b.setKind(bkOK);
    EXPECT_EQ(v.b.Caption(), "");
    EXPECT_TRUE(v.b.Default());
    EXPECT_FALSE(v.b.Cancel());
    EXPECT_EQ(v.b.ModalResult(), 1);
    EXPECT_EQ(v.b.NumGlyphs(), 2);
    EXPECT_EQ(v.b.Kind(), bkOK);
    v.b.setCaption("Aceptar");
    v.b.setKind(bkCancel);
    EXPECT_EQ(v.b.Caption(), "Aceptar");
    EXPECT_TRUE(v.b.Cancel());
    EXPECT_FALSE(v.b.Default());
    EXPECT_EQ(v.b.ModalResult(), 2);
    // A glyph or disabled glyph of its own makes it a custom button.
    v.b.setGlyphDisabled(celdas({0xFF00FF00}));
    EXPECT_EQ(v.b.Kind(), bkCustom);
    // The modal results of the kinds.
    const int esperados[] = {0, 1, 2, 0, 6, 7, 0, 3, 4, 5, 12};
    for (int k = bkOK; k <= bkAll; ++k) {
        TBitBtnFunction x;
        x.setKind(TBitBtnKind(k));
        EXPECT_EQ(x.ModalResult(), esperados[k]) << k;
        EXPECT_EQ(x.Glyph().size(), QSize(36, 18)) << k;
    }
}

TEST(BitBtnFunction, ClicDaElResultadoAlDialogoYOnClick)
{
    QDialog dialogo;
    TBitBtnFunction b(&dialogo);
    b.resize(100, 30);
    int clics = 0;
    b.OnClick = [&](QObject*) { ++clics; };
    b.setKind(bkYes);
    dialogo.show();
    QApplication::processEvents();
    clic(b, 10, 10);
    EXPECT_EQ(dialogo.result(), 6);
    EXPECT_EQ(clics, 1);
    // A double click is a second press: two clicks.
    pulsar(b, 10, 10);
    soltar(b, 10, 10);
    dobleClick(b, 10, 10);
    soltar(b, 10, 10);
    EXPECT_EQ(clics, 3);
}

TEST(BitBtnFunction, CerrarYAyuda)
{
    VentanaPrueba ventana(QSize(200, 100));
    TBitBtnFunction cerrar(ventana.padre());
    cerrar.setKind(bkClose);
    cerrar.show();
    int clics = 0;
    cerrar.OnClick = [&](QObject*) { ++clics; };
    QApplication::processEvents();
    clic(cerrar, 10, 10);
    EXPECT_TRUE(ventana.ventana.isHidden());
    EXPECT_EQ(clics, 0);

    VentanaPrueba otra(QSize(200, 100));
    otra.ventana.setProperty("HelpContext", 57);
    TBitBtnFunction ayuda(otra.padre());
    ayuda.setKind(bkHelp);
    ayuda.show();
    std::vector<int> pedidas;
    TBitBtnFunction::ayudaAplicacion() = [&](int32_t c) { pedidas.push_back(c); };
    QApplication::processEvents();
    clic(ayuda, 10, 10);
    TBitBtnFunction::ayudaAplicacion() = nullptr;
    EXPECT_EQ(pedidas, std::vector<int>{57});
}
