// The image button: its press states, groups, hover, and the pixels of its faces.
#include "ApoyoBotones.h"

#include "controls/buttons/Unit_ImageButton.h"

#include <QApplication>
#include <QCursor>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace korvex;
using namespace korvex::test;
using namespace korvex::Unit_ImageButton;

namespace {

// A window with three image buttons of 100 x 23 side by side, as a button bar places them.
struct Barra {
    VentanaPrueba ventana{QSize(400, 100)};
    TImageButton a{ventana.padre()}, b{ventana.padre()}, c{ventana.padre()};
    int clicsA = 0, clicsB = 0, clicsC = 0;
    Barra()
    {
        cursorFuera();
        a.move(0, 0);
        b.move(110, 0);
        c.move(220, 0);
        for (auto* x : {&a, &b, &c})
            x->show();
        a.OnClick = [this](QObject*) { ++clicsA; };
        b.OnClick = [this](QObject*) { ++clicsB; };
        c.OnClick = [this](QObject*) { ++clicsC; };
        QApplication::processEvents();
    }
    void agrupar(int grupo)
    {
        for (auto* x : {&a, &b, &c})
            x->setGroupIndex(grupo);
    }
};

enum class Paso { Pulsar, MoverFuera, MoverDentro, SoltarDentro, SoltarFuera, OtroEnclava, UpButton };

struct Caso {
    const char* nombre;
    int grupo;
    bool allowAllUp;
    bool enclavadoAntes; // the button is latched (pressed and released once) before the steps
    std::vector<Paso> pasos;
    TRoundButtonState estado;
    bool down;
    int clics; // clicks counted during the steps
    bool arrastrando;
};

} // namespace

TEST(ImageButton, TablaDeEstados)
{
    using enum Paso;
    const std::vector<Caso> casos = {
        {"bsUp: pulsar sin enclavar", 0, false, false, {Pulsar}, bsDown, false, 0, true},
        {"bsDown: arrastrar fuera", 0, false, false, {Pulsar, MoverFuera}, bsUp, false, 0, true},
        {"arrastrando: volver dentro", 0, false, false, {Pulsar, MoverFuera, MoverDentro}, bsDown, false, 0, true},
        {"bsDown: soltar dentro sin grupo", 0, false, false, {Pulsar, SoltarDentro}, bsUp, false, 1, false},
        {"bsDown: soltar dentro en grupo", 1, false, false, {Pulsar, SoltarDentro}, bsExclusive, true, 1, false},
        {"bsExclusive: pulsar enclavado", 1, false, true, {Pulsar}, bsExclusive, true, 0, true},
        {"bsExclusive: soltar dentro con AllowAllUp", 1, true, true, {Pulsar, SoltarDentro}, bsUp, false, 1, false},
        {"bsExclusive: soltar dentro sin AllowAllUp", 1, false, true, {Pulsar, SoltarDentro}, bsExclusive, true, 1,
         false},
        {"bsExclusive: otro del grupo se enclava", 1, false, true, {OtroEnclava}, bsUp, false, 0, false},
        {"UpButton durante una pulsacion", 0, false, false, {Pulsar, UpButton}, bsUp, false, 0, false},
        {"UpButton de un enclavado con AllowAllUp", 1, true, true, {Pulsar, UpButton}, bsUp, false, 0, false},
        {"UpButton de un enclavado sin AllowAllUp", 1, false, true, {Pulsar, UpButton}, bsUp, true, 0, false},
        {"soltar fuera sin grupo: sin clic", 0, false, false, {Pulsar, MoverFuera, SoltarFuera}, bsUp, false, 0, false},
        {"soltar fuera enclavado: sigue enclavado", 1, false, true, {Pulsar, MoverFuera, SoltarFuera}, bsExclusive,
         true, 0, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Barra barra;
        barra.agrupar(k.grupo);
        barra.a.setAllowAllUp(k.allowAllUp);
        if (k.enclavadoAntes) {
            clic(barra.a);
            ASSERT_TRUE(barra.a.Down());
        }
        barra.clicsA = 0;
        for (Paso p : k.pasos) {
            switch (p) {
            case Pulsar: pulsar(barra.a, 10, 10); break;
            case MoverFuera: mover(barra.a, 150, 10); break;
            case MoverDentro: mover(barra.a, 12, 10); break;
            case SoltarDentro: soltar(barra.a, 12, 10); break;
            case SoltarFuera: soltar(barra.a, 150, 10); break;
            case OtroEnclava: clic(barra.b); break;
            case UpButton: barra.a.UpButton(); break;
            }
        }
        EXPECT_EQ(barra.a.State(), k.estado);
        EXPECT_EQ(barra.a.Down(), k.down);
        EXPECT_EQ(barra.clicsA, k.clics);
        EXPECT_EQ(barra.a.Dragging(), k.arrastrando);
    }
}

TEST(ImageButton, GrupoEnclavaUnoYCopiaAllowAllUp)
{
    Barra barra;
    barra.agrupar(2);
    clic(barra.a);
    EXPECT_TRUE(barra.a.Down());
    // Latching b releases a; b's AllowAllUp goes to every other member.
    barra.b.setAllowAllUp(true);
    clic(barra.b);
    EXPECT_FALSE(barra.a.Down());
    EXPECT_EQ(barra.a.State(), bsUp);
    EXPECT_TRUE(barra.b.Down());
    EXPECT_TRUE(barra.a.AllowAllUp());
    EXPECT_TRUE(barra.c.AllowAllUp());
    // Down by code on a grouped button releases the group's latched one.
    barra.c.setDown(true);
    EXPECT_TRUE(barra.c.Down());
    EXPECT_EQ(barra.c.State(), bsExclusive);
    EXPECT_FALSE(barra.b.Down());
    // A button of another group is not touched.
    TImageButton otro(barra.ventana.padre());
    otro.setGroupIndex(3);
    otro.setDown(true);
    EXPECT_TRUE(barra.c.Down());
    EXPECT_TRUE(otro.Down());
}

TEST(ImageButton, DownSinGrupoNoEnclava)
{
    Barra barra;
    barra.a.setDown(true);
    EXPECT_FALSE(barra.a.Down());
    EXPECT_EQ(barra.a.State(), bsUp);
}

TEST(ImageButton, SoltarEnElBordeInferiorCuentaDentro)
{
    Barra barra;
    // Y = client height still clicks; X = client width does not.
    pulsar(barra.a, 5, 5);
    soltar(barra.a, 50, barra.a.height());
    EXPECT_EQ(barra.clicsA, 1);
    pulsar(barra.a, 5, 5);
    soltar(barra.a, barra.a.width(), 10);
    EXPECT_EQ(barra.clicsA, 1);
    pulsar(barra.a, 5, 5);
    soltar(barra.a, 50, barra.a.height() + 1);
    EXPECT_EQ(barra.clicsA, 1);
    pulsar(barra.a, 5, 5);
    soltar(barra.a, barra.a.width() - 1, 0);
    EXPECT_EQ(barra.clicsA, 2);
}

TEST(ImageButton, DobleClicSonDosClics)
{
    Barra barra;
    pulsar(barra.a, 5, 5);
    soltar(barra.a, 5, 5);
    dobleClick(barra.a, 5, 5);
    soltar(barra.a, 5, 5);
    EXPECT_EQ(barra.clicsA, 2);
}

TEST(ImageButton, LasExcepcionesDeLosManejadoresSeDescartan)
{
    Barra barra;
    int intentos = 0;
    barra.a.OnClick = [&](QObject*) {
        ++intentos;
        throw std::runtime_error("manejador");
    };
    barra.a.OnMouseDown = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        if (intentos == 1)
            throw std::runtime_error("pulsar");
    };
    clic(barra.a);
    EXPECT_EQ(intentos, 1);
    EXPECT_EQ(barra.a.State(), bsUp);
    // The press handler fails: the press is dropped (no dragging, no click), the button stays usable.
    clic(barra.a);
    EXPECT_EQ(intentos, 1);
    EXPECT_FALSE(barra.a.Dragging());
    EXPECT_FALSE(barra.a.EventoClick());
    barra.a.OnMouseDown = nullptr;
    clic(barra.a);
    EXPECT_EQ(intentos, 2);
}

TEST(ImageButton, EventoClickSoloEntrePulsarYSoltar)
{
    Barra barra;
    bool visto = false;
    barra.a.OnMouseDown = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        visto = barra.a.EventoClick();
    };
    pulsar(barra.a, 5, 5);
    EXPECT_TRUE(visto);
    EXPECT_TRUE(barra.a.EventoClick());
    EXPECT_TRUE(barra.a.Foco());
    EXPECT_TRUE(barra.a.hasFocus());
    soltar(barra.a, 5, 5);
    EXPECT_FALSE(barra.a.EventoClick());
}

TEST(ImageButton, HoverEntraSaleYClicQueOcultaElBoton)
{
    Barra barra;
    QCursor::setPos(barra.a.mapToGlobal(QPoint(50, 10)));
    QEnterEvent entrar(QPointF(50, 10), QPointF(50, 10), barra.a.mapToGlobal(QPointF(50, 10)));
    QApplication::sendEvent(&barra.a, &entrar);
    EXPECT_TRUE(barra.a.MouseInControl());
    QEvent salir(QEvent::Leave);
    QApplication::sendEvent(&barra.a, &salir);
    EXPECT_FALSE(barra.a.MouseInControl());
    // A click whose handler hides the button leaves it not hot.
    barra.a.OnClick = [&](QObject*) { barra.a.hide(); };
    pulsar(barra.a, 50, 10);
    soltar(barra.a, 50, 10);
    EXPECT_FALSE(barra.a.MouseInControl());
}

TEST(ImageButton, LosGlyphsSonDelQueLlama)
{
    auto glyph = std::make_unique<QImage>(imagenLisa(8, 8, 0xFF00FF00));
    {
        TImageButton b;
        b.setGlyph(glyph.get());
        EXPECT_EQ(b.Glyph(), glyph.get());
    }
    EXPECT_EQ(glyph->pixel(0, 0), 0xFF00FF00u);
}

// ---- Drawing

namespace {

struct BotonImagen {
    Barra barra;
    TImageButton& b = barra.a;
    BotonImagen()
    {
        b.setStyle(rbImagen);
        b.setBackground(imagenLisa(50, 11, 0xFFFF0000));         // red
        b.setBackgroundDown(imagenLisa(50, 11, 0xFF00FF00));     // green
        b.setBackgroundDisabled(imagenLisa(50, 11, 0xFF808080)); // grey
        b.setBackgroundOver(imagenLisa(50, 11, 0xFF0000FF));     // blue
        b.setBackgroundSelected(imagenLisa(50, 11, 0xFFFFFF00)); // yellow
        barra.agrupar(1);
    }
    QRgb centro() { return b.pintar().pixel(50, 11); }
};

} // namespace

TEST(ImageButtonDibujo, FondoPorEstado)
{
    BotonImagen t;
    QImage img = t.b.pintar();
    // Centred: (100 - 50) div 2 = 25, (23 - 11) div 2 = 6; nothing outside the picture.
    EXPECT_EQ(img.pixel(25, 6), 0xFFFF0000u);
    EXPECT_EQ(qAlpha(img.pixel(24, 6)), 0);
    EXPECT_EQ(qAlpha(img.pixel(25, 5)), 0);
    // Held by the user: BackgroundDown.
    pulsar(t.b, 10, 10);
    EXPECT_EQ(t.centro(), 0xFF00FF00u);
    // Latched in its group (no press in progress): BackgroundSelected.
    soltar(t.b, 10, 10);
    EXPECT_EQ(t.centro(), 0xFFFFFF00u);
    // Disabled, even latched: BackgroundDisabled.
    t.b.setEnabled(false);
    EXPECT_EQ(t.centro(), 0xFF808080u);
    t.b.setEnabled(true);
    t.b.UpButton();
    t.barra.c.setDown(true);
    EXPECT_FALSE(t.b.Down());
    // Under the mouse: BackgroundOver.
    QCursor::setPos(t.b.mapToGlobal(QPoint(50, 10)));
    QEnterEvent entrar(QPointF(50, 10), QPointF(50, 10), t.b.mapToGlobal(QPointF(50, 10)));
    QApplication::sendEvent(&t.b, &entrar);
    EXPECT_EQ(t.centro(), 0xFF0000FFu);
    // The cursor went away without a leave notification: Paint corrects the hover flag.
    cursorFuera();
    EXPECT_EQ(t.centro(), 0xFFFF0000u);
    EXPECT_FALSE(t.b.MouseInControl());
}

TEST(ImageButtonDibujo, FondosAusentesCaenAlSiguiente)
{
    Barra barra;
    TImageButton& b = barra.a;
    b.setStyle(rbImagen);
    b.setGroupIndex(1);
    b.setBackground(imagenLisa(100, 23, 0xFFFF0000));
    b.setBackgroundDown(imagenLisa(100, 23, 0xFF00FF00));
    clic(b);
    // Latched without BackgroundSelected: the pressed picture.
    EXPECT_EQ(b.pintar().pixel(50, 11), 0xFF00FF00u);
    // A null picture given leaves the owned one unchanged.
    b.setBackground(QImage());
    EXPECT_EQ(b.Background().pixel(0, 0), 0xFFFF0000u);
}

TEST(ImageButtonDibujo, Boton3DSoltadoYPulsado)
{
    Barra barra;
    TImageButton& b = barra.a;
    b.setColor(0x808080);
    b.setLightColor(clWhite);
    b.setDarkColor(clBlack);
    b.setShadowColor(TColor(0x00743C00));
    // Released, height 23, Gradient 50: G = 11; upper bands over rows 1..10 (H = 10), lower over 11..21.
    QImage suelto = b.pintar();
    // Row 1 holds band 3 (bands 0 to 3 start at 0): 255 - 127 * 3 div 31 = 243.
    EXPECT_EQ(pixel(suelto, 10, 1), rgbATColor(243, 243, 243));
    // Row 11 holds band 2 of the lower gradient (H = 11): 128 - 128 * 2 div 31 = 120.
    EXPECT_EQ(pixel(suelto, 10, 11), rgbATColor(120, 120, 120));
    // The border in ShadowColor.
    EXPECT_EQ(pixel(suelto, 50, 0), TColor(0x00743C00));
    EXPECT_EQ(pixel(suelto, 50, 22), TColor(0x00743C00));
    EXPECT_EQ(qAlpha(suelto.pixel(0, 0)), 0); // outside the rounded corner

    // Pressed (held): upper bands over rows 2..11, then the sunken edge.
    pulsar(b, 10, 10);
    b.clearFocus(); // the focus mark would cover some of the pixels below
    QImage pulsado = b.pintar();
    // Row 2 held band 3 (243) before; row 3 held band 6 (255 - 127 * 6 div 31 = 231).
    EXPECT_EQ(pixel(pulsado, 10, 1), rgbATColor(151, 151, 151)); // S(243, 80)
    EXPECT_EQ(pixel(pulsado, 10, 2), rgbATColor(162, 162, 162)); // S(231, 90)
    EXPECT_EQ(pixel(pulsado, 4, 3), rgbATColor(231, 231, 231));
    EXPECT_EQ(pixel(pulsado, 3, 3), rgbATColor(180, 180, 180)); // S(231, 100)
    EXPECT_EQ(pixel(pulsado, 96, 3), rgbATColor(180, 180, 180));
    // Columns 1, 2, W-3, W-2 between rows 3 and 19 darkened against the face beside them.
    for (int y : {5, 12, 19}) {
        const TColor cara = pixel(pulsado, 50, y);
        EXPECT_EQ(pixel(pulsado, 1, y), escalarColor(cara, 80)) << y;
        EXPECT_EQ(pixel(pulsado, 2, y), escalarColor(cara, 90)) << y;
        EXPECT_EQ(pixel(pulsado, 97, y), escalarColor(cara, 90)) << y;
        EXPECT_EQ(pixel(pulsado, 98, y), escalarColor(cara, 80)) << y;
    }
    // Lower bands over rows 12..21 (H = 10) to black: row 19 holds band 24 (128 - 128 * 24 div 31 = 29),
    // row 20 band 27 (17); row 21 = S(row 20, 80), row 20 = S(row 19, 90).
    EXPECT_EQ(pixel(pulsado, 50, 19), rgbATColor(29, 29, 29));
    EXPECT_EQ(pixel(pulsado, 50, 20), rgbATColor(20, 20, 20));
    EXPECT_EQ(pixel(pulsado, 50, 21), rgbATColor(10, 10, 10));
    soltar(b, 10, 10);

    // Disabled: the released face with the disabled border.
    b.setEnabled(false);
    QImage inhabilitado = b.pintar();
    EXPECT_EQ(pixel(inhabilitado, 10, 1), rgbATColor(243, 243, 243));
    EXPECT_EQ(pixel(inhabilitado, 50, 0), TColor(0x00BAC7C9));
}

TEST(ImageButtonDibujo, ColorWhenDownCambiaLaBasePulsado)
{
    Barra barra;
    TImageButton& b = barra.a;
    b.setColor(0x808080);
    b.setSelectLightColor(0x808080);
    b.setSelectDarkColor(0x808080);
    b.setLightColor(0x808080);
    b.setDarkColor(0x808080);
    pulsar(b, 10, 10);
    EXPECT_EQ(pixel(b.pintar(), 50, 11), TColor(0x808080));
    b.setColorWhenDown(0x0000FF);
    // Row 12, the first of the lower gradient (H = 10), holds band 3 from red to grey:
    // red 255 + (128 - 255) * 3 div 31 = 243, green and blue 128 * 3 div 31 = 12.
    EXPECT_EQ(pixel(b.pintar(), 50, 12), rgbATColor(243, 12, 12));
    // Released, the base is Color again.
    soltar(b, 10, 10);
    EXPECT_EQ(pixel(b.pintar(), 50, 11), TColor(0x808080));
}

TEST(ImageButtonDibujo, FunctionCaptionArribaALaDerecha)
{
    Barra barra;
    TImageButton& b = barra.a;
    b.setStyle(rbImagen);
    b.setFunctionCaption("F10");
    QImage img = b.pintar();
    // The bounding box of the drawn pixels (the caption is empty: only the function caption draws).
    int izq = 1000, der = -1, arr = 1000;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0) {
                izq = std::min(izq, x);
                der = std::max(der, x);
                arr = std::min(arr, y);
            }
    ASSERT_GE(der, 0);
    EXPECT_LE(der, 100 - 4);
    EXPECT_GE(der, 100 - 8);
    EXPECT_GE(arr, 3);
    EXPECT_LE(arr, 6);
    EXPECT_GT(izq, 70);
    // Grey 7-point function font by default.
    EXPECT_EQ(b.FunctionFont().Color, clGray);
    EXPECT_EQ(b.FunctionFont().font.pointSize(), 7);
}

TEST(ImageButtonDibujo, MarcaDeFocoPunteada)
{
    Barra barra;
    TImageButton& b = barra.a;
    b.setStyle(rbImagen);
    QImage sinFoco = b.pintar();
    EXPECT_EQ(qAlpha(sinFoco.pixel(3, 3)), 0);
    barra.ventana.enfocar(b);
    ASSERT_TRUE(b.hasFocus());
    QImage img = b.pintar();
    // Top edge: positions 1, 2, 3... from (3, 3): odd counts set.
    EXPECT_EQ(img.pixel(3, 3), 0xFF000000u);
    EXPECT_EQ(qAlpha(img.pixel(4, 3)), 0);
    EXPECT_EQ(img.pixel(5, 3), 0xFF000000u);
    // Nothing on row 2 or outside the mark.
    EXPECT_EQ(qAlpha(img.pixel(5, 2)), 0);
    EXPECT_EQ(qAlpha(img.pixel(50, 10)), 0);
    // The mark lies 3 pixels inside on all four sides.
    bool derecha = false, abajo = false, izquierda = false;
    for (int y = 3; y <= 19; ++y) {
        derecha |= img.pixel(96, y) == 0xFF000000u;
        izquierda |= img.pixel(3, y) == 0xFF000000u;
    }
    for (int x = 3; x <= 96; ++x)
        abajo |= img.pixel(x, 19) == 0xFF000000u;
    EXPECT_TRUE(derecha && abajo && izquierda);
}

TEST(ImageButtonDibujo, GlyphPorEstadoYDesplazamientoPulsado)
{
    Barra barra;
    TImageButton& b = barra.a;
    b.setStyle(rbImagen);
    b.setAlignment(taCenter);
    const QImage normal = imagenLisa(10, 10, 0xFFFF0000);
    const QImage abajo = imagenLisa(10, 10, 0xFF00FF00);
    const QImage inhabilitado = imagenLisa(10, 10, 0xFF808080);
    b.setGlyph(&normal);
    b.setGlyphDown(&abajo);
    b.setGlyphDisabled(&inhabilitado);
    // Empty caption, blGlyphLeft, taCenter: the glyph alone centred at (100 - 10) div 2 = 45;
    // top (23 - 10) div 2 + Top 0 = 6.
    QImage img = b.pintar();
    EXPECT_EQ(img.pixel(45, 6), 0xFFFF0000u);
    EXPECT_EQ(qAlpha(img.pixel(44, 6)), 0);
    // Pressed: GlyphDown one pixel right and down.
    pulsar(b, 10, 10);
    img = b.pintar();
    EXPECT_EQ(qAlpha(img.pixel(45, 6)), 0);
    EXPECT_EQ(img.pixel(46, 7), 0xFF00FF00u);
    soltar(b, 10, 10);
    // Disabled: GlyphDisabled, not shifted.
    b.setEnabled(false);
    EXPECT_EQ(b.pintar().pixel(45, 6), 0xFF808080u);
}

TEST(ImageButtonDibujo, CaptionCortadoLetraALetraYColorInhabilitado)
{
    Barra barra;
    TImageButton& b = barra.a;
    b.setStyle(rbImagen);
    b.resize(40, 23);
    b.setFont(TFont(fuenteArial(16), clBlack));
    b.setCaption("HHHHHHHHHH");
    // Available width 40 - 4 - 4 = 32: only the letters that fit are drawn, none past x = 4 + 32.
    QImage img = b.pintar();
    int der = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0)
                der = std::max(der, x);
    EXPECT_GE(der, 4);
    EXPECT_LT(der, 36);
    // Disabled: the caption in ColorDisabledFont.
    b.setColorDisabledFont(0x0000FF);
    b.setEnabled(false);
    img = b.pintar();
    bool rojo = false, negro = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // Only well covered pixels: a faint edge pixel carries little of its colour.
            rojo |= qAlpha(p) > 128 && qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
            negro |= qAlpha(p) > 128 && qRed(p) < 100;
        }
    EXPECT_TRUE(rojo);
    EXPECT_FALSE(negro);
}

namespace {

// Counts the paint events a widget receives.
struct ContadorPintadas : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++n;
        return false;
    }
};

// A container whose face does not change with Enabled, as the form's panels: it repaints nothing on it.
struct PanelFijo : QWidget {
    using QWidget::QWidget;
    void changeEvent(QEvent* e) override
    {
        if (e->type() != QEvent::EnabledChange)
            QWidget::changeEvent(e);
    }
};

} // namespace

TEST(ImageButtonDibujo, SoloSuPropioEnabledLoRepinta)
{
    // A button's face follows its own Enabled flag: its own change repaints it at once, a parent's
    // change (a modal panel disabling the bar) leaves the face and paints nothing, now or later.
    VentanaPrueba ventana;
    PanelFijo panel(ventana.padre());
    panel.setGeometry(0, 0, 200, 50);
    TImageButton b(&panel);
    b.setFocusPolicy(Qt::NoFocus);
    panel.show();
    b.show();
    QApplication::processEvents();
    ContadorPintadas pintadas;
    b.installEventFilter(&pintadas);
    // The first showing's paints are done.
    b.repaint();
    QApplication::processEvents();
    pintadas.n = 0;
    panel.setEnabled(false);
    QApplication::processEvents();
    EXPECT_EQ(pintadas.n, 0);
    EXPECT_TRUE(b.Enabled());
    panel.setEnabled(true);
    QApplication::processEvents();
    EXPECT_EQ(pintadas.n, 0);
    b.setEnabled(false);
    EXPECT_EQ(pintadas.n, 1);
    EXPECT_FALSE(b.Enabled());
    // Its own flag off, the parent's changes paint nothing either; its own flag back on repaints.
    panel.setEnabled(false);
    panel.setEnabled(true);
    QApplication::processEvents();
    EXPECT_EQ(pintadas.n, 1);
    b.setEnabled(true);
    EXPECT_EQ(pintadas.n, 2);
}
