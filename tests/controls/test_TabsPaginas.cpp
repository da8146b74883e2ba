// The side tab sheet (the drawn tab, its window mask, the click that toggles before OnClick, clicks outside
// the tab reaching the widget behind), the page control and the colour button.
#include "ApoyoGrids.h"
#include "Galeria.h"

#include "controls/colorbutton/ColorButton.h"
#include "controls/tabs/PageControlDiagnosis.h"
#include "controls/tabs/Unit_AdvTabSheet.h"
#include "foundation/types/EKorvex.h"

#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// One step short of pure white, because pixels of 0xFFFFFF are left out of the tab's region.
// TColor keeps red in the low byte, so this is red 0xFE, green 0xFF, blue 0xFF.
constexpr TColor kCuerpo = 0x00FFFFFE;
constexpr TColor kBorde = 0x0099A8AC;

// A tab sheet as the screens place it: tab 100 long, 25 thick, near-white body.
void comoEnPantalla(TAdvTabSheet& t)
{
    t.setStyle(atssTab);
    // Tab width runs along the sheet's edge and tab height away from it, so 100 by 25 gives a
    // picture 25 pixels wide and 100 high.
    t.setTabWidth(100);
    t.setTabHeight(25);
    t.setColor(kCuerpo);
}

// Full alpha is required, so a half-transparent pixel counts as not drawn.
bool opaco(const QImage& img, int x, int y)
{
    return qAlpha(img.pixel(x, y)) == 255;
}

} // namespace

// ---- Side tab sheet

TEST(AdvTabSheet, ValoresTrasLaConstruccion)
{
    TAdvTabSheet t;
    EXPECT_EQ(t.size(), QSize(100, 100));
    EXPECT_EQ(t.EstadoTab(), stCerrado);
    EXPECT_EQ(t.Style(), atssTab);
    EXPECT_EQ(t.TabWidth(), 93);
    EXPECT_EQ(t.TabHeight(), 17);
    EXPECT_EQ(t.TabAlignment(), vcl::taLeftJustify);
    EXPECT_EQ(t.TabLayout(), atslCenter);
    EXPECT_EQ(t.Color(), TColor(0xFF00000F));
    EXPECT_EQ(t.State(), sctUp);
    EXPECT_EQ(t.DibujarEspacio(), 0);
}

TEST(AdvTabSheet, ElCuerpoElBordeYLaFlechaDelTabDibujado)
{
    TAdvTabSheet t;
    comoEnPantalla(t);
    const QImage tab = t.dibujarTab();
    ASSERT_EQ(tab.size(), QSize(25, 100));
    // Body through (0,0) (21,22) (22,25) (23,27) (23,72) (22,74) (21,77) (0,99); outline one pixel further out.
    struct Punto {
        int x, y;
        TColor color;
    };
    // The body's upper slant runs from (0,0) to (21,22), so at y = 10 it reaches about x = 9:
    // (3,10) is body and (24,10) is outside. The outline points sit at x = 24, one past the body's
    // edge at 23. Outside pixels are pure white, not transparent, in this picture.
    const Punto puntos[] = {
        {5, 50, kCuerpo},        {23, 50, kCuerpo},        {20, 30, kCuerpo},  {3, 10, kCuerpo},
        {24, 50, kBorde},        {24, 27, kBorde},         {24, 72, kBorde},
        {24, 10, 0xFFFFFF},      {24, 90, 0xFFFFFF},       {15, 5, 0xFFFFFF},
        // Collapsed arrow through (9,36) (14,49) (9,63), pointing away from the edge.
        {9, 36, 0},              {10, 49, 0},              {13, 49, 0},        {9, 63, 0},
        {15, 49, kCuerpo},       {8, 49, kCuerpo},
    };
    for (const Punto& p : puntos)
        EXPECT_EQ(pixel(tab, p.x, p.y), p.color) << p.x << "," << p.y;

    // Open: (14,36) (9,49) (14,63), pointing toward the edge.
    t.setEstadoTab(stAbierto);
    // The state is read on each drawing, so a second call is needed to see the turned arrow.
    const QImage abierto = t.dibujarTab();
    EXPECT_EQ(pixel(abierto, 14, 36), 0);
    EXPECT_EQ(pixel(abierto, 9, 49), 0);
    // This pixel was a corner of the collapsed arrow; the base has moved to x = 14, which leaves
    // plain body here.
    EXPECT_EQ(pixel(abierto, 9, 36), kCuerpo);
    EXPECT_EQ(pixel(abierto, 14, 63), 0);
}

TEST(AdvTabSheet, LaRegionSoloTieneLosPixelesDelTab)
{
    TAdvTabSheet t;
    comoEnPantalla(t);
    t.resize(300, 200);
    // DibujarEspacio is a pending mark: 1 asks the next paint to rebuild the region, and painting
    // puts it back to 0.
    EXPECT_EQ(t.DibujarEspacio(), 1);
    const QImage img = t.pintar();
    EXPECT_EQ(t.DibujarEspacio(), 0);
    // Left edge, vertically centred: y from (200 - 100) div 2 = 50.
    const QRegion m = t.mask();
    EXPECT_TRUE(m.contains(QPoint(5, 100)));
    EXPECT_TRUE(m.contains(QPoint(24, 100)));
    // The tab is 25 thick, so its last column is x = 24.
    EXPECT_FALSE(m.contains(QPoint(25, 100)));
    // y = 60 is row 10 of the tab, where the slant has not yet reached the last column. The mask
    // follows the shape, not its bounding box.
    EXPECT_FALSE(m.contains(QPoint(24, 60)));
    EXPECT_FALSE(m.contains(QPoint(5, 40)));
    EXPECT_FALSE(m.contains(QPoint(150, 100)));
    EXPECT_EQ(m.boundingRect(), QRect(0, 50, 25, 100));
    EXPECT_TRUE(opaco(img, 5, 100));
    EXPECT_FALSE(opaco(img, 150, 100));
    // The mask is exactly the opaque pixels of the picture.
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(m.contains(QPoint(x, y)), opaco(img, x, y)) << x << "," << y;

    // Resizing keeps it at the left edge, centred.
    t.resize(300, 400);
    (void)t.pintar();
    // The new offset is (400 - 100) div 2 = 150. The region is computed again at paint time, so
    // the mask is read after pintar.
    EXPECT_EQ(t.mask().boundingRect(), QRect(0, 150, 25, 100));
}

TEST(AdvTabSheet, UnCuerpoBlancoEsTransparente)
{
    TAdvTabSheet t;
    comoEnPantalla(t);
    // Body pixels now have the same colour as the background around the tab, so they drop out of
    // the region with it.
    t.setColor(0x00FFFFFF);
    t.resize(100, 100);
    (void)t.pintar();
    const QRegion m = t.mask();
    // The sheet is as high as the tab, so the vertical offset is 0 and these points are the tab
    // picture's own coordinates.
    EXPECT_FALSE(m.contains(QPoint(5, 50)));
    EXPECT_TRUE(m.contains(QPoint(24, 50)));  // outline
    EXPECT_TRUE(m.contains(QPoint(11, 49)));  // arrow
}

TEST(AdvTabSheet, ElEstadoCambiaAntesDeOnClickYElMismoValorReconstruyeLaRegion)
{
    // Declared before the sheet so that it is destroyed after it: a stack widget must go before
    // its Qt parent, or the parent would try to delete it.
    VentanaPrueba v(QSize(300, 200));
    TAdvTabSheet t(v.padre());
    comoEnPantalla(t);
    t.setGeometry(0, 0, 300, 200);
    t.show();
    QApplication::processEvents();
    std::vector<TStateTab> vistos;
    // The handler reads the state from the sender at the moment of the call, which is what shows
    // whether the toggle came first.
    t.OnClick = [&](QObject* s) { vistos.push_back(static_cast<TAdvTabSheet*>(s)->EstadoTab()); };
    QTest::mouseClick(&t, Qt::LeftButton, {}, QPoint(10, 100));
    QTest::mouseClick(&t, Qt::LeftButton, {}, QPoint(10, 100));
    // The sheet starts closed. Had OnClick run before the toggle, the list would read closed,
    // open.
    EXPECT_EQ(vistos, (std::vector<TStateTab>{stAbierto, stCerrado}));
    EXPECT_EQ(t.State(), sctUp);

    (void)t.pintar();
    ASSERT_EQ(t.DibujarEspacio(), 0);
    // The state is already stCerrado. The setter must not return early on an equal value, since
    // assigning it again is a way to ask for a new region.
    t.setEstadoTab(stCerrado);
    EXPECT_EQ(t.DibujarEspacio(), 1);
}

TEST(AdvTabSheet, UnClicFueraDelTabLlegaAlControlDeDetras)
{
    VentanaPrueba v(QSize(300, 200));
    QPushButton detras(v.padre());
    detras.setGeometry(0, 0, 300, 200);
    int pulsaciones = 0;
    QObject::connect(&detras, &QPushButton::clicked, [&] { ++pulsaciones; });
    TAdvTabSheet t(v.padre());
    comoEnPantalla(t);
    // Both widgets cover the whole window and the sheet is on top, so the mask alone decides which
    // of them gets a click.
    t.setGeometry(0, 0, 300, 200);
    int clics = 0;
    t.OnClick = [&](QObject*) { ++clics; };
    t.show();
    detras.show();
    t.raise();
    QApplication::processEvents();
    (void)t.pintar();
    // Clicks go to the native window so that Qt picks the receiving widget. Sending them straight
    // to the sheet, as the previous test does, would bypass the mask.
    QWindow* ventana = v.ventana.windowHandle();
    ASSERT_NE(ventana, nullptr);
    // On the tab: the tab sheet. Beside it: the button behind, through the mask.
    EXPECT_EQ(v.ventana.childAt(10, 100), &t);
    EXPECT_EQ(v.ventana.childAt(150, 100), &detras);
    QTest::mouseClick(ventana, Qt::LeftButton, {}, QPoint(150, 100));
    QApplication::processEvents();
    EXPECT_EQ(pulsaciones, 1);
    EXPECT_EQ(clics, 0);
    QTest::mouseClick(ventana, Qt::LeftButton, {}, QPoint(10, 100));
    QApplication::processEvents();
    EXPECT_EQ(clics, 1);
    // Still 1: a click on the tab is taken by the sheet and does not go on to the button.
    EXPECT_EQ(pulsaciones, 1);
    EXPECT_EQ(t.EstadoTab(), stAbierto);
}

TEST(AdvTabSheet, EstiloImagenEligeLaImagenDelEstado)
{
    TAdvTabSheet t;
    t.setStyle(atssImagen);
    t.resize(60, 60);
    // The bottom-left pixel of each picture gives its transparent colour.
    auto imagen = [](int w, int h, QRgb c) {
        // Builds a plain picture with one green pixel at the bottom left, so the expected
        // transparent colour differs from the fill and affects a single pixel.
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(c);
        i.setPixel(0, h - 1, qRgb(0, 255, 0));
        return i;
    };
    const QImage cerrado = imagen(10, 20, qRgb(255, 0, 0));
    const QImage abierto = imagen(12, 12, qRgb(0, 0, 255));
    const QImage encima = imagen(10, 20, qRgb(0, 128, 0));
    t.setBackgroundCerrado(&cerrado);
    t.setBackgroundAbierto(&abierto);
    t.setBackgroundCerradoOver(&encima);
    QImage img = t.pintar();
    EXPECT_EQ(pixel(img, 5, 30), rgbATColor(255, 0, 0));
    // A 10 by 20 picture in a height of 60 starts at (60 - 20) div 2 = 20. The missing corner
    // pixel does not shrink the bounding box.
    EXPECT_EQ(t.mask().boundingRect(), QRect(0, 20, 10, 20));
    t.MouseEnter();
    img = t.pintar();
    EXPECT_EQ(pixel(img, 5, 30), rgbATColor(0, 128, 0));
    t.MouseLeave();
    t.setEstadoTab(stAbierto);
    img = t.pintar();
    // The open picture is 12 high and starts at (60 - 12) div 2 = 24, so this point is its row 6.
    EXPECT_EQ(pixel(img, 5, 30), rgbATColor(0, 0, 255));
    // Row 11 is the picture's last, so x = 0 is the transparent corner and x = 1 the first pixel
    // kept.
    EXPECT_FALSE(t.mask().contains(QPoint(0, 24 + 11)));
    EXPECT_TRUE(t.mask().contains(QPoint(1, 24 + 11)));
    // No picture for the state: nothing drawn, the region stays.
    TAdvTabSheet vacio;
    vacio.setStyle(atssImagen);
    // A recognisable mask set by hand: if painting without a picture rebuilt or cleared the
    // region, the comparison below would show it.
    vacio.setMask(QRegion(0, 0, 5, 5));
    vacio.setEstadoTab(stAbierto);
    (void)vacio.pintar();
    EXPECT_EQ(vacio.mask(), QRegion(0, 0, 5, 5));
}

// ---- Page control

namespace {

// A page control with three pages and none active. setPageControl makes the control the parent of
// each page, so the pages are freed with it and the vector merely points at them.
struct Libro {
    Libro()
    {
        for (int i = 0; i < 3; ++i) {
            auto* p = new TTabSheetDiagnosis;
            // The pages get no caption, so this name is what Caption returns and what the event
            // lists below show.
            p->setObjectName(QStringLiteral("Pagina%1").arg(i + 1));
            p->setPageControl(&c);
            paginas.push_back(p);
        }
    }
    TCustomNotebookDiagnosis c;
    std::vector<TTabSheetDiagnosis*> paginas;
};

} // namespace

TEST(PageControlDiagnosis, ValoresYPaginasAnadidas)
{
    Libro l;
    EXPECT_EQ(l.c.size(), QSize(300, 250));
    EXPECT_EQ(l.c.ButtonsHeight(), 25);
    EXPECT_EQ(l.c.PageCount(), 3);
    EXPECT_EQ(l.c.ActivePage(), nullptr);
    // The index reads 0 even with no active page, so ActivePage is what tells the two cases apart.
    EXPECT_EQ(l.c.ActivePageIndex(), 0);
    TTabSheetDiagnosis* p = l.paginas[0];
    EXPECT_EQ(p->Caption(), "Pagina1"); // no caption: the component name
    EXPECT_EQ(p->DisplayMode(), tdGlyph);
    EXPECT_EQ(p->ImageIndex(), -1);
    EXPECT_EQ(p->TabColor(), 0x808080);
    EXPECT_EQ(p->TransparentColor(), TColor(0x1FFFFFFF));
    EXPECT_TRUE(p->PageVisible());
    EXPECT_TRUE(p->TabVisible());
    // A page stays in the updating state until it is first activated, and meanwhile raising it
    // does not activate it.
    EXPECT_TRUE(p->Updating());
    EXPECT_EQ(p->parentWidget(), &l.c);
    EXPECT_EQ(p->geometry(), QRect(0, 0, 300, 250));
    l.c.show();
    l.c.resize(200, 100);
    QApplication::processEvents();
    EXPECT_EQ(p->geometry(), QRect(0, 0, 200, 100));
}

TEST(PageControlDiagnosis, ActivarConCambioPermitidoORechazado)
{
    Libro l;
    QStringList sucesos;
    for (TTabSheetDiagnosis* p : l.paginas) {
        p->OnShow = [&, p](QObject*) { sucesos << "show " + p->Caption(); };
        p->OnHide = [&, p](QObject*) { sucesos << "hide " + p->Caption(); };
    }
    bool permitir = true;
    // The handler receives the index of the page asked for and answers through ok; false stops the
    // change.
    l.c.OnChanging = [&](QObject*, int32_t i, bool& ok) {
        sucesos << QStringLiteral("changing %1").arg(i);
        ok = permitir;
    };
    l.c.OnChange = [&](QObject*) { sucesos << "change"; };
    l.c.setActivePageIndex(1);
    // OnChanging comes first, while the change can still be refused, and OnChange last. There is
    // no hide event because no page was active before.
    EXPECT_EQ(sucesos, QStringList({"changing 1", "show Pagina2", "change"}));
    EXPECT_EQ(l.c.ActivePage(), l.paginas[1]);
    EXPECT_FALSE(l.paginas[1]->isHidden());
    EXPECT_FALSE(l.paginas[1]->Updating());

    sucesos.clear();
    permitir = false;
    l.c.setActivePage(l.paginas[2]);
    // After a refusal nothing is hidden or shown and OnChange stays silent.
    EXPECT_EQ(sucesos, QStringList({"changing 2"}));
    EXPECT_EQ(l.c.ActivePage(), l.paginas[1]);
    EXPECT_TRUE(l.paginas[2]->isHidden());

    // Out of range: ignored.
    sucesos.clear();
    permitir = true;
    // With three pages, 3 is the first index past the end. The empty event list shows that the
    // range is checked before OnChanging is asked.
    l.c.setActivePageIndex(3);
    l.c.setActivePageIndex(-1);
    EXPECT_TRUE(sucesos.isEmpty());
    // A page of another container is refused.
    TCustomNotebookDiagnosis otro;
    auto* ajena = new TTabSheetDiagnosis;
    // Changes are permitted again at this point, so the refusal comes from the page's container
    // and not from the handler.
    ajena->setPageControl(&otro);
    l.c.setActivePage(ajena);
    EXPECT_EQ(l.c.ActivePage(), l.paginas[1]);
}

TEST(PageControlDiagnosis, SiguienteAnteriorYPaginaLiberada)
{
    Libro l;
    l.c.setActivePageIndex(0);
    // A page with a hidden tab keeps its place in the list but is stepped over, so next goes from
    // 0 to 2.
    l.paginas[1]->setTabVisible(false);
    l.c.SelectNextPage();
    EXPECT_EQ(l.c.ActivePageIndex(), 2);
    l.c.SelectNextPage(); // the last visible page: nothing changes, no wrap
    EXPECT_EQ(l.c.ActivePageIndex(), 2);
    l.c.SelectPrevPage();
    EXPECT_EQ(l.c.ActivePageIndex(), 0);
    l.c.SelectPrevPage();
    EXPECT_EQ(l.c.ActivePageIndex(), 0);

    // Freeing the active page activates the first one left; freeing the last leaves none.
    l.c.setActivePageIndex(2);
    // The page is deleted directly, with no call to the control: its destruction has to take it
    // off the list and choose a new active page.
    delete l.paginas[2];
    EXPECT_EQ(l.c.PageCount(), 2);
    EXPECT_EQ(l.c.ActivePage(), l.paginas[0]);
    // DeletePage and a plain delete both lower the count, so the two calls here empty the control.
    l.c.DeletePage(l.paginas[0]);
    delete l.paginas[1];
    EXPECT_EQ(l.c.PageCount(), 0);
    EXPECT_EQ(l.c.ActivePage(), nullptr);
    l.c.setColor(0x000000FF);
    l.c.resize(40, 30);
    const QImage img = renderizar(l.c);
    // With no pages left, the control's own colour fills the area; (20,15) is the centre of 40 by
    // 30.
    EXPECT_EQ(pixel(img, 20, 15), TColor(0x000000FF));
}

TEST(PageControlDiagnosis, OrdenZAceleradorYControlesNoAdmitidos)
{
    Libro l;
    // Bringing a page to the front activates it (once it has been active: until then it is updating).
    l.paginas[0]->raise();
    EXPECT_EQ(l.c.ActivePage(), nullptr);
    // Activating page 2 and then page 0 ends the updating state of page 2 while leaving it
    // inactive, which the raise below needs.
    l.c.setActivePageIndex(2);
    l.c.setActivePageIndex(0);
    l.paginas[2]->raise();
    EXPECT_EQ(l.c.ActivePage(), l.paginas[2]);
    // The caption's accelerator.
    l.paginas[1]->setCaption("&Datos");
    EXPECT_FALSE(l.paginas[1]->DialogChar(QChar('x')));
    // The accelerator is the D after the ampersand and matches without regard to case. The return
    // value says whether the page took the key.
    EXPECT_TRUE(l.paginas[1]->DialogChar(QChar('d')));
    EXPECT_EQ(l.c.ActivePage(), l.paginas[1]);
    // Moving a page in the list.
    l.c.SetPageIndex(l.paginas[1], 0);
    EXPECT_EQ(l.c.Pages(0), l.paginas[1]);
    EXPECT_EQ(l.paginas[1]->PageIndex(), 0);
    // The active page is the same one, but its index went from 1 to 0 because the index follows
    // the list order.
    EXPECT_EQ(l.c.ActivePageIndex(), 0);
    // Only pages go into the container.
    QPushButton b;
    try {
        l.c.InsertControl(&b);
        // Reached only if InsertControl did not throw, so silent acceptance of the button fails
        // the test too.
        ADD_FAILURE();
    } catch (const EKorvex& e) {
        EXPECT_EQ(e.mensaje(), "Cannot insert QPushButton into TCustomNotebookDiagnosis");
    }
}

TEST(PageControlDiagnosis, FuenteDeLaPestanaYPaginaInvisible)
{
    Libro l;
    // Set before the page joins, so the page has a container font to take over.
    l.c.setFont(fuenteArial(13));
    auto* p = new TTabSheetDiagnosis;
    p->setPageControl(&l.c);
    EXPECT_EQ(p->TabFont().pixelSize(), 13);
    EXPECT_TRUE(p->ParentTabFont());
    // Giving the page its own font turns ParentTabFont off; turning it on again below discards
    // size 9 and takes the container's 13 back.
    p->setTabFont(fuenteArial(9));
    EXPECT_FALSE(p->ParentTabFont());
    p->setParentTabFont(true);
    EXPECT_EQ(p->TabFont().pixelSize(), 13);
    EXPECT_TRUE(p->ParentTabFont());

    l.c.setActivePage(p);
    EXPECT_FALSE(p->isHidden());
    p->setPageVisible(false);
    // PageVisible hides even the active page, and setting it back shows the page without
    // activating it again.
    EXPECT_TRUE(p->isHidden());
    p->setPageVisible(true);
    EXPECT_FALSE(p->isHidden());
    p->setMargin(5);
    EXPECT_EQ(p->contentsRect(), p->rect().adjusted(5, 5, -5, -5));
    // The glyph's transparent colour.
    QImage g(4, 4, QImage::Format_RGB32);
    g.fill(qRgb(255, 0, 255));
    g.setPixel(1, 1, qRgb(0, 0, 0));
    p->setGlyph(g);
    // This value has equal red and blue, so it matches the fill in either byte order. Pixels of
    // that exact colour get alpha 0 and the black one stays opaque.
    p->setTransparentColor(0x00FF00FF);
    const QImage t = p->GlyphTransparente();
    EXPECT_EQ(qAlpha(t.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(t.pixel(1, 1)), 255);
}

// ---- Colour button

TEST(ColorButton, ColoresHoverPulsadoYDesactivado)
{
    TColorButton b;
    EXPECT_EQ(b.BackColor(), TColor(0xFF00000F));
    EXPECT_EQ(b.ForeColor(), TColor(0xFF000012));
    EXPECT_EQ(b.HoverColor(), TColor(0xFF00000F));
    b.resize(80, 30);
    QFont f = fuenteArial(13);
    // Smoothed edges would blend text and background colours; without them the caption can be
    // found by exact colour.
    f.setStyleStrategy(QFont::NoAntialias);
    b.setFont(f);
    b.setText("Ok");
    b.setBackColor(0x0000FF00);
    b.setForeColor(0x000000FF);
    b.setHoverColor(0x00FF0000);
    QImage img = b.pintar();
    EXPECT_EQ(pixel(img, 10, 15), TColor(0x0000FF00));

    // The mouse over the button: the hover colour, BackColor reads it; leaving restores the colour before.
    QEvent entrar(QEvent::Enter);
    // The event is sent directly, so the test does not depend on where the real pointer is.
    QApplication::sendEvent(&b, &entrar);
    EXPECT_EQ(b.BackColor(), TColor(0x00FF0000));
    EXPECT_EQ(pixel(b.pintar(), 10, 15), TColor(0x00FF0000));
    QEvent salir(QEvent::Leave);
    QApplication::sendEvent(&b, &salir);
    // Hovering replaces the value BackColor returns, so the earlier colour has to be kept aside
    // and put back on leaving.
    EXPECT_EQ(b.BackColor(), TColor(0x0000FF00));

    // Pressed: a one-pixel shadow frame inside, and the caption one pixel right and down.
    auto cajaTexto = [](const QImage& i, TColor c) {
        // Grows from an empty rectangle to the smallest one holding the pixels of exactly this
        // colour. It stays empty when there are none, which the disabled case relies on.
        QRect r;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                if (pixel(i, x, y) == c)
                    r = r.united(QRect(x, y, 1, 1));
        return r;
    };
    const QRect suelto = cajaTexto(img, 0x000000FF);
    b.setDown(true);
    const QImage pulsado = b.pintar();
    EXPECT_EQ(cajaTexto(pulsado, 0x000000FF), suelto.translated(1, 1));
    // The pixel lies on the left edge, where the frame is. colorARGB turns the system colour value
    // into the actual colour a pixel can be compared with.
    EXPECT_EQ(pixel(pulsado, 0, 15), TUtils::colorARGB(TColor(0xFF000010)));
    // Released before disabling, so that the pressed frame and the shifted caption do not show up
    // in the next picture.
    b.setDown(false);

    // Disabled: the caption in the disabled look, no text colour.
    b.setEnabled(false);
    const QImage apagado = b.pintar();
    EXPECT_TRUE(cajaTexto(apagado, 0x000000FF).isEmpty());
    // Cuts 4 pixels off each side of the 80 by 30 button (80 - 8 = 72, 30 - 8 = 22), so the
    // border's own light and shadow lines cannot pass for the caption's.
    const QImage cara = apagado.copy(4, 4, 72, 22);
    EXPECT_FALSE(cajaTexto(cara, TUtils::colorARGB(TColor(0xFF000010))).isEmpty());
    EXPECT_FALSE(cajaTexto(cara, TUtils::colorARGB(TColor(0xFF000014))).isEmpty());
}
