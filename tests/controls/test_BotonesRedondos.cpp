// The round button: its bands and colour sets, stretched pictures, tabs, groups and captions.
#include "ApoyoBotones.h"

#include "controls/buttons/Unit_RoundButton.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;
using namespace korvex::Unit_RoundButton;

namespace {

struct Ventana {
    VentanaPrueba ventana{QSize(400, 200)};
    TRoundButton a{ventana.padre()}, b{ventana.padre()}, c{ventana.padre()};
    int clicsA = 0;
    Ventana()
    {
        cursorFuera();
        a.move(0, 0);
        b.move(110, 0);
        c.move(220, 0);
        for (auto* x : {&a, &b, &c})
            x->show();
        a.OnClick = [this](QObject*) { ++clicsA; };
        QApplication::processEvents();
    }
};

constexpr TColor kClaro = 0xFFFFFF, kPrincipal = 0x808080, kOscuro = 0x000000;

// A 3D button of 100 x 40 with the normal colour set white / grey / black, no border.
void boton3D(TRoundButton& b, int gradient, int percent)
{
    b.resize(100, 40);
    b.setBorder(false);
    b.setLightColor(kClaro);
    b.setColor(kPrincipal);
    b.setDarkColor(kOscuro);
    b.setGradient(gradient);
    b.setPercent(int8_t(percent));
}

// The rows (column 50) painted exactly in the main colour.
std::vector<int> filasPrincipales(const QImage& img)
{
    std::vector<int> r;
    for (int y = 0; y < img.height(); ++y)
        if (pixel(img, 50, y) == kPrincipal)
            r.push_back(y);
    return r;
}

std::vector<int> rango(int desde, int hasta)
{
    std::vector<int> r;
    for (int i = desde; i <= hasta; ++i)
        r.push_back(i);
    return r;
}

} // namespace

TEST(RoundButton, BandasConPercent)
{
    Ventana v;
    struct Caso {
        int gradient, percent;
        std::vector<int> planas; // rows in the main colour
    };
    // H = 40: G = 40 * Gradient div 100, D = (Percent * 40 div 100) div 2; light->main over rows
    // [0, G - D), main->dark over [G + D, 40), the main colour between them.
    const std::vector<Caso> casos = {
        {50, 0, {}},               // G 20, D 0: two gradients meet at row 20
        {50, 40, rango(12, 27)},   // D 8: flat band of 16 rows centred on row 20
        {50, 100, rango(0, 39)},   // D 20: all flat
        {25, 20, rango(6, 13)},    // G 10, D 4
        {50, 41, rango(12, 27)},   // 41 * 40 div 100 = 16, div 2 = 8 (truncated)
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << "Gradient " << k.gradient << " Percent " << k.percent);
        boton3D(v.a, k.gradient, k.percent);
        const QImage img = v.a.pintar();
        EXPECT_EQ(filasPrincipales(img), k.planas);
        // The top row is the light end, the bottom row the dark end (unless the band covers them).
        if (k.percent < 100) {
            EXPECT_EQ(pixel(img, 50, 0), kClaro);
            EXPECT_EQ(pixel(img, 50, 39), kOscuro);
        }
    }
    // Percent 0: the upper gradient runs light to main over the upper half, the lower main to dark.
    boton3D(v.a, 50, 0);
    const QImage img = v.a.pintar();
    const int g19 = qRed(img.pixel(50, 19)), g20 = qRed(img.pixel(50, 20));
    EXPECT_GT(g19, 128);
    EXPECT_LT(g20, 128);
    for (int y = 1; y < 20; ++y)
        EXPECT_LE(qRed(img.pixel(50, y)), qRed(img.pixel(50, y - 1))) << y;
}

TEST(RoundButton, ConjuntoDeColoresPorEstado)
{
    Ventana v;
    TRoundButton& b = v.a;
    b.setBorder(false);
    b.setPercent(100); // all in the main colour of the set
    b.setColor(0x000001);
    b.setHotColor(0x000002);
    b.setDownColor(0x000003);
    b.setDisabledColor(0x000004);
    b.setSelectColor(0x000005);
    b.setGroupIndex(1);
    auto centro = [&] { return pixel(b.pintar(), 50, 11); };
    EXPECT_EQ(centro(), 0x000001);
    pulsar(b, 10, 10);
    EXPECT_EQ(centro(), 0x000003); // held: the down set
    soltar(b, 10, 10);
    EXPECT_TRUE(b.Down());
    EXPECT_EQ(centro(), 0x000005); // latched: the select set
    b.setEnabled(false);
    EXPECT_EQ(centro(), 0x000004); // disabled, even latched
    b.setEnabled(true);
    v.b.setGroupIndex(1);
    clic(v.b);
    EXPECT_FALSE(b.Down());
    QCursor::setPos(b.mapToGlobal(QPoint(50, 10)));
    QEnterEvent entrar(QPointF(50, 10), QPointF(50, 10), b.mapToGlobal(QPointF(50, 10)));
    QApplication::sendEvent(&b, &entrar);
    EXPECT_EQ(centro(), 0x000002); // hot
    cursorFuera();
    EXPECT_EQ(centro(), 0x000001);
}

TEST(RoundButton, BordeRedondoOCuadrado)
{
    Ventana v;
    TRoundButton& b = v.a;
    b.setShadowColor(0x0000FF);
    QImage img = b.pintar();
    EXPECT_EQ(pixel(img, 50, 0), TColor(0x0000FF));
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    b.setRound(false);
    img = b.pintar();
    EXPECT_EQ(pixel(img, 0, 0), TColor(0x0000FF));
    b.setEnabled(false);
    EXPECT_EQ(pixel(b.pintar(), 0, 0), TColor(0x00BAC7C9));
}

TEST(RoundButton, ModosDeEstirado)
{
    Ventana v;
    TRoundButton& b = v.a;
    b.setStyle(rbImagen);
    b.resize(100, 30);
    // A picture of 9 x 6: columns 0..3 red, column 4 green, 5..8 blue; rows 0..2 and 3..5 alike.
    QImage fondo(9, 6, QImage::Format_ARGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
            fondo.setPixel(x, y, x < 4 ? 0xFFFF0000 : x == 4 ? 0xFF00FF00 : 0xFF0000FF);
    b.setBackground(&fondo);

    // Normal: centred at ((100 - 9) div 2, (30 - 6) div 2) = (45, 12).
    QImage img = b.pintar();
    EXPECT_EQ(img.pixel(45, 12), 0xFFFF0000u);
    EXPECT_EQ(img.pixel(49, 12), 0xFF00FF00u);
    EXPECT_EQ(qAlpha(img.pixel(44, 12)), 0);

    // Horizontal: k = 4; columns 0..3 at x 0..3, the last 4 at x 96..99, column 4 over x 4..95, at y 0.
    b.setBackgroundStyle(rbbsStretchHorz);
    img = b.pintar();
    EXPECT_EQ(img.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(img.pixel(3, 5), 0xFFFF0000u);
    EXPECT_EQ(img.pixel(4, 0), 0xFF00FF00u);
    EXPECT_EQ(img.pixel(95, 0), 0xFF00FF00u);
    EXPECT_EQ(img.pixel(96, 0), 0xFF0000FFu);
    EXPECT_EQ(img.pixel(99, 5), 0xFF0000FFu);
    EXPECT_EQ(qAlpha(img.pixel(50, 6)), 0);

    // A picture at least as wide as the button is drawn centred.
    QImage ancho(120, 6, QImage::Format_ARGB32);
    ancho.fill(0xFF00FFFF);
    ancho.setPixel(10, 0, 0xFFFF00FF); // x = 10 lands at (100 - 120) div 2 + 10 = 0
    b.setBackground(&ancho);
    img = b.pintar();
    EXPECT_EQ(img.pixel(0, 12), 0xFFFF00FFu);

    // Vertical: a picture 9 x 5 (odd): k = 2, y2 = 30 - 2 + 1 = 29; rows 0..1 at y 0, rows 2..3 at
    // y 29, row 2 stretched over y 2..28.
    QImage alto(9, 5, QImage::Format_ARGB32);
    const QRgb filas[5] = {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            alto.setPixel(x, y, filas[y]);
    b.setBackground(&alto);
    b.setBackgroundStyle(rbbsStretchVert);
    img = b.pintar();
    EXPECT_EQ(img.pixel(0, 1), 0xFFFF0000u);
    EXPECT_EQ(img.pixel(0, 2), 0xFF00FF00u);
    EXPECT_EQ(img.pixel(8, 28), 0xFF00FF00u);
    EXPECT_EQ(img.pixel(0, 29), 0xFF00FF00u);
    EXPECT_EQ(qAlpha(img.pixel(9, 10)), 0);
}

TEST(RoundButton, FondoTransparenteDejaFueraElColorDeAbajoIzquierda)
{
    Ventana v;
    TRoundButton& b = v.a;
    b.setStyle(rbImagen);
    QImage fondo = imagenLisa(100, 23, 0xFF00FF00);
    fondo.setPixel(50, 11, 0xFFFF0000);
    b.setBackground(&fondo);
    b.setBackgroundTransparent(true);
    const QImage img = b.pintar();
    EXPECT_EQ(qAlpha(img.pixel(10, 10)), 0);
    EXPECT_EQ(img.pixel(50, 11), 0xFFFF0000u);
}

TEST(RoundButton, PestanasYPestanaActiva)
{
    Ventana v;
    TRoundButton* tabs[3] = {&v.a, &v.b, &v.c};
    for (int i = 0; i < 3; ++i) {
        tabs[i]->setStyle(rbTab);
        tabs[i]->setIndexTab(i + 1);
        tabs[i]->setTotalTabs(3);
        tabs[i]->setGroupIndex(7);
        tabs[i]->setColor(0x00FF00);
        tabs[i]->setDisabledColor(0x0000FF);
        tabs[i]->setTabBorderColor(0x000000);
    }
    clic(v.b);
    EXPECT_TRUE(v.b.Down());
    for (auto* t : tabs)
        EXPECT_EQ(t->IndexActiveTab(), 2);
    // The active middle tab: filled in Color, no bottom line, upper corners squared in DisabledColor.
    QImage img = v.b.pintar();
    EXPECT_EQ(pixel(img, 50, 10), TColor(0x00FF00));
    EXPECT_EQ(pixel(img, 50, 22), TColor(0x00FF00));
    EXPECT_EQ(pixel(img, 1, 1), TColor(0x0000FF));
    // An inactive tab: DisabledColor with the bottom line in TabBorderColor.
    img = v.a.pintar();
    EXPECT_EQ(pixel(img, 50, 10), TColor(0x0000FF));
    EXPECT_EQ(pixel(img, 50, 22), TColor(0x000000));
    // The first tab is rounded on its left only: its right end runs off the control.
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(pixel(img, 99, 10), TColor(0x0000FF));
    // A tab is not shifted when pressed.
    pulsar(v.c, 10, 10);
    EXPECT_EQ(v.c.State(), bsDown);
}

TEST(RoundButton, GrupoYAllowAllUp)
{
    Ventana v;
    for (auto* x : {&v.a, &v.b, &v.c})
        x->setGroupIndex(1);
    clic(v.a);
    EXPECT_TRUE(v.a.Down());
    // Clicked again without AllowAllUp: stays latched, OnClick still fires.
    clic(v.a);
    EXPECT_TRUE(v.a.Down());
    EXPECT_EQ(v.clicsA, 2);
    // AllowAllUp: the second click releases it.
    v.a.setAllowAllUp(true);
    clic(v.a);
    EXPECT_FALSE(v.a.Down());
    EXPECT_EQ(v.a.State(), bsUp);
    EXPECT_EQ(v.clicsA, 3);
    // Latching another copies its AllowAllUp and releases the latched one.
    clic(v.a);
    v.b.setAllowAllUp(false);
    clic(v.b);
    EXPECT_FALSE(v.a.Down());
    EXPECT_FALSE(v.a.AllowAllUp());
    // A release on the bottom edge counts, one on the right edge does not.
    pulsar(v.c, 5, 5);
    soltar(v.c, v.c.width(), 5);
    EXPECT_FALSE(v.c.Down());
    pulsar(v.c, 5, 5);
    soltar(v.c, 5, v.c.height());
    EXPECT_TRUE(v.c.Down());
    // Without a group Down stays false.
    TRoundButton suelto(v.ventana.padre());
    suelto.setDown(true);
    EXPECT_FALSE(suelto.Down());
}

TEST(RoundButton, CaptionConPuntosOLetraALetra)
{
    Ventana v;
    TRoundButton& b = v.a;
    b.setStyle(rbImagen);
    b.resize(60, 23);
    b.setFont(TFont(fuenteArial(16), clBlack));
    b.setCaption("ABCDEFGHIJKLMNOP");
    // Available 60 - 4 - 4 = 52.
    const QImage cortado = b.pintar();
    b.setWordPuntos(true);
    const QImage puntos = b.pintar();
    EXPECT_NE(cortado, puntos);
    auto derecha = [](const QImage& img) {
        int der = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) > 0)
                    der = std::max(der, x);
        return der;
    };
    EXPECT_LT(derecha(cortado), 56);
    EXPECT_LT(derecha(puntos), 56);
    // The held font is DownFont, the latched SelectedFont, both with their colours.
    b.setWordPuntos(false);
    b.setCaption("X");
    b.setGroupIndex(1);
    b.setDownFont(TFont(fuenteArial(16), 0x0000FF));
    b.setSelectedFont(TFont(fuenteArial(16), 0x00FF00));
    // A drawn pixel of the colour's hue (the letters are drawn on nothing, so their pixels keep it).
    auto tiene = [](const QImage& img, QRgb c) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                if (qAlpha(p) > 0 && std::abs(qRed(p) - qRed(c)) < 60 && std::abs(qGreen(p) - qGreen(c)) < 60 &&
                    std::abs(qBlue(p) - qBlue(c)) < 60)
                    return true;
            }
        return false;
    };
    pulsar(b, 5, 5);
    EXPECT_TRUE(tiene(b.pintar(), 0xFFFF0000u));
    soltar(b, 5, 5);
    EXPECT_TRUE(tiene(b.pintar(), 0xFF00FF00u));
}

TEST(RoundButton, OnlyItsOwnEnabledChangesAndRepaintsItsFace)
{
    // The upper row's buttons lie in a panel that a modal panel disables: the parent's change leaves the
    // face as it is and paints nothing; the button's own change shows the disabled colours.
    VentanaPrueba ventana{QSize(200, 60)};
    // A container whose face does not change with Enabled, as the form's panels.
    struct PanelFijo : QWidget {
        using QWidget::QWidget;
        void changeEvent(QEvent* e) override
        {
            if (e->type() != QEvent::EnabledChange)
                QWidget::changeEvent(e);
        }
    } panel(ventana.padre());
    panel.setGeometry(0, 0, 200, 60);
    TRoundButton b(&panel);
    boton3D(b, 50, 0);
    b.setDisabledColor(0x0000FF);
    b.setDisabledLightColor(0x0000FF);
    b.setDisabledDarkColor(0x0000FF);
    panel.show();
    b.show();
    QApplication::processEvents();
    int pintadas = 0;
    struct Contador : QObject {
        int* n;
        explicit Contador(int* c) : n(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++*n;
            return false;
        }
    } contador(&pintadas);
    b.installEventFilter(&contador);
    // The first showing's paints are done.
    b.repaint();
    QApplication::processEvents();
    pintadas = 0;
    const QImage normal = b.pintar();
    panel.setEnabled(false);
    QApplication::processEvents();
    EXPECT_EQ(pintadas, 0);
    EXPECT_TRUE(b.Enabled());
    EXPECT_EQ(b.pintar(), normal);
    panel.setEnabled(true);
    QApplication::processEvents();
    EXPECT_EQ(pintadas, 0);
    b.setEnabled(false);
    QApplication::processEvents();
    EXPECT_EQ(pintadas, 1);
    EXPECT_NE(b.pintar(), normal);
    // Its own flag off, the parent's changes paint nothing; its own flag back on repaints the normal face.
    panel.setEnabled(false);
    panel.setEnabled(true);
    QApplication::processEvents();
    EXPECT_EQ(pintadas, 1);
    b.setEnabled(true);
    QApplication::processEvents();
    EXPECT_EQ(pintadas, 2);
    EXPECT_EQ(b.pintar(), normal);
}
