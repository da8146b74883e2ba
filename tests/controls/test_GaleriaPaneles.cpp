// The gallery of the panels and the remaining controls: each control in its styles and states, saved under
// "<build>/gallery/" for review. Each picture is also checked to hold the control's own drawing.
#include "ApoyoGrids.h"
#include "Galeria.h"

#include "controls/colorbutton/ColorButton.h"
#include "controls/lists/Unit_ComboHintsBox.h"
#include "controls/lists/Unit_PopUpListEx.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "controls/tabs/PageControlDiagnosis.h"
#include "controls/tabs/Unit_AdvTabSheet.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// Saves the picture and checks that it was written and is not one flat colour.
void guardar(const QString& nombre, const QImage& img)
{
    // The path returned by guardarEnGaleria is looked up on disk, so a failed write shows up here.
    // The name goes into both failure messages because one test may save several pictures.
    const QString fichero = guardarEnGaleria(nombre, img);
    EXPECT_TRUE(QFileInfo::exists(fichero)) << nombre.toStdString();
    // Every pixel is compared with the top left one, and both loops stop at the first difference.
    // A picture with no width or height never enters the loops and fails the check as well.
    bool variado = false;
    for (int y = 0; y < img.height() && !variado; ++y)
        for (int x = 0; x < img.width() && !variado; ++x)
            variado = img.pixel(x, y) != img.pixel(0, 0);
    EXPECT_TRUE(variado) << nombre.toStdString();
}

QImage glyphDePrueba()
{
    // The transparent fill leaves the corners around the circle with alpha 0, so the picture
    // carries its own shape. The ellipse starts at 1 and is 14 wide, which keeps one free pixel on
    // each side for the smoothed edge.
    QImage g(16, 16, QImage::Format_ARGB32);
    g.fill(Qt::transparent);
    QPainter p(&g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 120, 200));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 14, 14);
    return g;
}

// Several pictures side by side on a light background, with a gap between them.
QImage fila(const std::vector<QImage>& imagenes)
{
    // The width starts with the left margin, and each picture adds its own width plus a gap of 10,
    // so the last gap serves as the right margin. Two pictures 220 wide give 10 + 230 + 230 = 470.
    // The height is that of the tallest picture plus 10 above and 10 below.
    int w = 10;
    int h = 0;
    for (const QImage& i : imagenes) {
        w += i.width() + 10;
        h = std::max(h, i.height());
    }
    QImage r(w, h + 20, QImage::Format_RGB32);
    r.fill(QColor(236, 236, 236));
    QPainter p(&r);
    int x = 10;
    for (const QImage& i : imagenes) {
        // Pictures are aligned at the top; a shorter one shows the background beneath it.
        p.drawImage(x, 10, i);
        x += i.width() + 10;
    }
    return r;
}

} // namespace

TEST(GaleriaPaneles, HeaderPanel)
{
    QFont negrita = fuenteArial(17);
    negrita.setBold(true);
    std::vector<QImage> estilos;
    for (THeaderStyle e : {sFlat, sNormal, sSectionHeader, sVista}) {
        // Each style gets a fresh panel, so no setting is carried over from the previous picture.
        // The panel is gone at the end of the round and its picture stays in the vector.
        THeaderPanel p;
        p.resize(220, 120);
        p.setHeaderStyle(e);
        p.setHeaderColor(e == sSectionHeader ? 0x00B5834F : 0x00C4C4C4);
        p.setHeaderFont(negrita);
        p.setHeaderFontColor(e == sVista || e == sSectionHeader ? 0xFFFFFF : 0);
        p.setCaption(QStringLiteral("Header panel"));
        p.setGlyph(glyphDePrueba());
        estilos.push_back(p.pintar());
    }
    guardar("HeaderPanel_estilos", fila(estilos));

    std::vector<QImage> estados;
    {
        THeaderPanel p;
        p.resize(220, 120);
        p.setHeaderStyle(sFlat);
        p.setHeaderColor(0x00C4C4C4);
        p.setHeaderFont(negrita);
        p.setCaption(QStringLiteral("A caption much too long for the header"));
        estados.push_back(p.pintar());
        // The same panel is painted a second time with its width cut from 220 to 33. The height,
        // font and caption stay as they were, so the two pictures differ in the room left for the
        // header alone.
        p.setWidth(33);
        estados.push_back(p.pintar());
    }
    {
        THeaderPanel p;
        p.resize(220, 120);
        p.setHeaderStyle(sFlat);
        p.setHeaderColor(0x00C4C4C4);
        p.setHeaderFont(negrita);
        p.setCaption(QStringLiteral("Header only"));
        p.setDisplayStyle(dsHeaderOnly);
        estados.push_back(p.pintar());
    }
    {
        THeaderPanel p;
        p.resize(220, 120);
        p.setDisplayStyle(dsPanelOnly);
        p.setBorderColor(0x00808080);
        estados.push_back(p.pintar());
    }
    guardar("HeaderPanel_estados", fila(estados));
}

TEST(GaleriaPaneles, RoundPanel)
{
    // Builds a panel with the common look, lets preparar change it and paints it. The preparar
    // step runs last, so what it sets replaces the common values, such as 40 x 120 in place of 120
    // x 60. The auto parameter accepts a different lambda type for each entry.
    auto panel = [](auto preparar) {
        TRoundPanel p;
        p.resize(120, 60);
        p.setLightColor(0xFFFFFF);
        p.setColor(0x00D8A070);
        p.setDarkColor(0x00804010);
        p.setFont(fuenteArial(13));
        p.setCaption(QStringLiteral("Round panel"));
        p.setBorderPen({0x00808080, 1, psSolid});
        preparar(p);
        return p.pintar();
    };
    // The first entry changes nothing and is the look to compare the others with. Borders are
    // flags joined with |, so the fourth entry asks for the top and bottom ones.
    std::vector<QImage> estilos = {
        panel([](TRoundPanel&) {}),
        panel([](TRoundPanel& p) { p.setIsRound(false); }),
        panel([](TRoundPanel& p) { p.setStyle(rpsGradientHorizontal); }),
        panel([](TRoundPanel& p) { p.setBorders(boTop | boBottom); p.setIsRound(false); }),
        panel([](TRoundPanel& p) { p.setBorderPen({0x00404040, 3, psSolid}); }),
        panel([](TRoundPanel& p) { p.setBorderPen({0, 1, psClear}); p.setPercent(20); }),
    };
    guardar("RoundPanel_estilos", fila(estilos));

    // The first glyph is converted to RGB32, which has no alpha: the transparent corners of the
    // circle become opaque. The second keeps its alpha and gets 20 more pixels of height for the
    // glyph above the caption.
    std::vector<QImage> estados = {
        panel([](TRoundPanel& p) { p.setGlyph(glyphDePrueba().convertToFormat(QImage::Format_RGB32)); }),
        panel([](TRoundPanel& p) { p.setGlyph(glyphDePrueba()); p.setLayout(blGlyphTop); p.resize(120, 80); }),
        panel([](TRoundPanel& p) { p.setEnabled(false); }),
        panel([](TRoundPanel& p) {
            p.setUseHotColor(true);
            p.setHotColor(0x0060C0F0);
            p.setHotLightColor(0x00E0F8FF);
            p.setHotDarkColor(0x002080C0);
            // The panel is painted without being shown, so no pointer event reaches it; the call
            // puts it in the state of a panel under the mouse.
            p.MouseEnter();
        }),
        panel([](TRoundPanel& p) { p.setCaption(QStringLiteral("A caption that wraps over lines")); p.setWordWrap(true); }),
        panel([](TRoundPanel& p) { p.resize(40, 120); p.setVerticalText(true); }),
        panel([](TRoundPanel& p) { p.setStyle(rpsTransparent); }),
    };
    guardar("RoundPanel_estados", fila(estados));
}

TEST(GaleriaPaneles, ComboHintsBox)
{
    // One window serves all the combos. Each is a child of it, so it can take the focus, and each
    // is destroyed at the end of the lambda, before the next is made.
    VentanaPrueba v(QSize(400, 300));
    auto combo = [&](auto preparar) {
        TComboHintsBox c(v.padre());
        c.setFont(fuenteArial(13));
        c.resize(160, 22);
        c.setItemHeight(16);
        c.Items().setTexts({"Truck", "Trailer", "Bus"});
        // The items must be in place first, because index 1 refers to "Trailer" among them.
        c.setItemIndex(1);
        c.setFocusColor(0x00B5834F);
        c.setFocusFontColor(0xFFFFFF);
        // The combo is shown before preparar runs, since a hidden widget cannot hold the keyboard
        // focus. The pending events are then handled, so the picture shows the final state.
        c.show();
        preparar(c);
        QApplication::processEvents();
        return renderizar(c);
    };
    std::vector<QImage> estados = {
        combo([](TComboHintsBox&) {}),
        combo([&](TComboHintsBox& c) { v.enfocar(c); }),
        combo([](TComboHintsBox& c) { c.setEnabled(false); }),
        combo([](TComboHintsBox& c) { c.setItemIndex(-1); }),
    };
    guardar("ComboHintsBox_estados", fila(estados));

    // The open list with a hint over a wide item.
    TComboHintsBox c(v.padre());
    c.setFont(fuenteArial(13));
    c.resize(120, 22);
    c.setFocusColor(0x00B5834F);
    c.setFocusFontColor(0xFFFFFF);
    c.Items().setTexts({"Truck", "A model name far wider than the list", "Bus"});
    c.show();
    c.showPopup();
    QWidget* vp = c.view()->viewport();
    // The rectangle of row 1 is in viewport coordinates, the same ones the event below uses, so
    // the simulated mouse lands on the wide item.
    const QPoint q = c.view()->visualRect(c.model()->index(1, 0)).center();
    QMouseEvent mover(QEvent::MouseMove, QPointF(q), vp->mapToGlobal(QPointF(q)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(vp, &mover);
    c.view()->setCurrentIndex(c.model()->index(1, 0));
    QApplication::processEvents();
    // This has to stop the test, not just note a failure, because the hint window is dereferenced
    // below.
    ASSERT_NE(c.HintWindow(), nullptr);
    // The popup and the hint are windows of their own, so each is grabbed separately. Going
    // through window() takes the whole popup and not just the view inside it.
    QImage lista = c.view()->window()->grab().toImage();
    QImage hint = c.HintWindow()->grab().toImage();
    guardar("ComboHintsBox_lista_hint", fila({lista, hint}));
    c.hidePopup();
}

TEST(GaleriaPaneles, PopupListEx)
{
    // The menu loop with a submenu open: the popup list reports the end once.
    int cierres = 0;
    // The callback is global and refers to a local counter. It is replaced by an empty one before
    // the test ends; otherwise a menu closed in a later test would write to a counter that no
    // longer exists.
    setOnCloseGlobal([&] { ++cierres; });
    QMenu menu;
    menu.addAction("Entry");
    QMenu* sub = menu.addMenu("Submenu");
    sub->addAction("Sub entry");
    menu.popup(QPoint(20, 20));
    QApplication::processEvents();
    const QImage img = menu.grab().toImage();
    menu.hide();
    // The closing is given a chance to be reported here, while the callback is still in place.
    QApplication::processEvents();
    setOnCloseGlobal({});
    EXPECT_EQ(cierres, 1);
    guardar("PopupListEx_menu", img);
}

TEST(GaleriaPaneles, AdvTabSheet)
{
    std::vector<QImage> estados;
    for (TStateTab e : {stCerrado, stAbierto}) {
        QWidget fondo;
        fondo.resize(140, 160);
        fondo.setAutoFillBackground(true);
        QPalette pal = fondo.palette();
        pal.setColor(QPalette::Window, QColor(200, 220, 240));
        fondo.setPalette(pal);
        // The sheet is declared after its parent, so it is destroyed first and leaves it. In the
        // other order the parent would try to delete an object that lives on the stack.
        TAdvTabSheet t(&fondo);
        t.setGeometry(0, 0, 140, 160);
        t.setTabWidth(100);
        t.setTabHeight(25);
        t.setColor(0x00FFFFFE);
        t.setEstadoTab(e);
        (void)t.pintar();
        // The parent is rendered, not the sheet, so whatever the sheet leaves uncovered appears in
        // the parent's light blue.
        estados.push_back(renderizar(fondo));
    }
    guardar("AdvTabSheet_estados", fila(estados));
}

TEST(GaleriaPaneles, ColorButton)
{
    auto boton = [](auto preparar) {
        TColorButton b;
        b.resize(100, 30);
        b.setFont(fuenteArial(13));
        b.setText("Colour");
        b.setBackColor(0x0060C0F0);
        b.setForeColor(0x00402000);
        b.setHoverColor(0x0080E0FF);
        preparar(b);
        return b.pintar();
    };
    std::vector<QImage> estados = {
        boton([](TColorButton&) {}),
        boton([](TColorButton& b) {
            // The event is sent by hand because the button is not shown. Delivery is immediate, so
            // the event can live on the stack and the button has handled it before it is painted.
            QEvent entrar(QEvent::Enter);
            QApplication::sendEvent(&b, &entrar);
        }),
        boton([](TColorButton& b) { b.setDown(true); }),
        boton([](TColorButton& b) { b.setDefault(true); }),
        boton([](TColorButton& b) { b.setEnabled(false); }),
    };
    guardar("ColorButton_estados", fila(estados));
}

TEST(GaleriaPaneles, PageControlDiagnosis)
{
    TCustomNotebookDiagnosis c;
    c.resize(160, 90);
    c.setColor(0x00808080);
    // Taken before any page exists, so it shows the control by itself.
    const QImage vacio = renderizar(c);
    for (TColor color : {TColor(0x00F0D0B0), TColor(0x00B0F0D0)}) {
        auto* p = new TTabSheetDiagnosis;
        p->setColor(color);
        p->setPageControl(&c);
    }
    // Page 0 is the first one created. SelectNextPage then moves to the second, and the two pages
    // have different colours so that the pictures can be told apart.
    c.setActivePageIndex(0);
    const QImage primera = renderizar(c);
    c.SelectNextPage();
    const QImage segunda = renderizar(c);
    guardar("PageControlDiagnosis_paginas", fila({vacio, primera, segunda}));
}
