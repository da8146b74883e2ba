// The fault grid as drawn: rendered pictures of the grid laid out as the fault-code screen lays it out.
#include "ApoyoErrores.h"

using namespace korvex;
using namespace korvex::test;

namespace {

constexpr TColor kVerde = 0x00008000;
constexpr TColor kRojo = 0x000000FF;
constexpr TColor kAmbar = 0x0009B4FD;
constexpr TColor kFoco = 0x00669CD9;
constexpr TColor kGrisLinea = 0x00808080;

// A grid with every kind of row the drawing tests need. Under the header at row 0 come P at 1, its
// children H1 and H2 at 2 and 3, then S, N, O and X at 4 to 7. The row pointers are kept so that
// tests can find a row by object.
struct Pintada {
    VentanaErrores v;
    // Bound to the grid that v creates, so v must stay declared before it.
    fe::TListGridErrores& g = *v.grid;
    fe::TObjetoGridSimplePtr P, H1, H2, S, N, O, X;
    Pintada()
    {
        disponerErrores(g);
        P = fila("", "Several codes P", "", "");
        H1 = fila("H1", "Sensor", "", "");
        H2 = fila("H2", "Valve", "", "");
        // The children are attached before P is added, so they are listed beneath it when P goes
        // in open.
        P->addChild(H1);
        P->addChild(H2);
        S = fila("S", "Present one", "Present");
        N = fila("N", "Stored one", "Stored");
        O = fila("O", "Other one", "Other");
        X = fila("X", "Unknown presence", "Weird");
        g.borrarObjetos();
        for (const auto& f : {P, S, N, O, X})
            g.anadirObjeto(f, true, -1);
        g.updateObjetos();
    }
    // Compares object identity, not text, and starts at 1 to skip the header. The result is a grid
    // row; setItemIndex counts from the first data row, so callers subtract 1.
    int filaDe(const fe::TObjetoGridSimplePtr& o)
    {
        for (int r = 1; r < g.RowCount(); ++r)
            if (g.getObjeto(r) == o)
                return r;
        return -1;
    }
};

} // namespace

TEST(ErroresDibujo, ElSemaforoColoreaLaPresenciaSalvoEnLaFilaSeleccionada)
{
    Pintada p;
    // No row may be selected here, since a selected row drops the traffic light colours.
    p.g.setItemIndex(-1);
    QImage img = pintarErrores(p.g);
    struct Caso {
        fe::TObjetoGridSimplePtr fila;
        TColor color;
        int minimo;
    };
    const Caso casos[] = {{p.S, kRojo, 10}, {p.N, kVerde, 10}, {p.O, kAmbar, 10}, {p.X, clBlack, 10}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fila->getValor(2).toStdString());
        // The cell is shrunk by two pixels a side to keep out the black grid lines, which would
        // otherwise count as text for the unknown presence, whose expected colour is black.
        const QRect r = celdaErrores(p.g, 2, p.filaDe(c.fila)).adjusted(2, 2, -2, -2);
        // The wide tolerance accepts the softened edges of the letters; the check for the other
        // colours below uses a narrower one.
        EXPECT_GE(contar(img, r, c.color, 40), c.minimo);
        for (TColor otro : {kRojo, kVerde, kAmbar}) {
            if (otro != c.color) {
                EXPECT_EQ(contar(img, r, otro, 10), 0);
            }
        }
    }
    // Selected: the focus text colour, no traffic light.
    p.g.setItemIndex(p.filaDe(p.S) - 1);
    img = pintarErrores(p.g);
    const QRect r = celdaErrores(p.g, 2, p.filaDe(p.S)).adjusted(2, 2, -2, -2);
    EXPECT_EQ(contar(img, r, kRojo, 30), 0);
    EXPECT_GE(contar(img, r, clWhite, 20), 10);
    // At least half the cell must be exactly the focus colour; the text and its edges take up the
    // rest.
    EXPECT_GE(contar(img, r, kAzulFoco), r.width() * r.height() / 2);
}

TEST(ErroresDibujo, HideFocusGuardaElFondoAlternoYElPadreSuEstilo)
{
    Pintada p;
    const int rS = p.filaDe(p.S), rP = p.filaDe(p.P);
    // Row 1 (first data row) takes Color, row 2 ColorOther, and so on.
    p.g.setItemIndex(rS - 1);
    QImage img = pintarErrores(p.g);
    // The rectangle is reused for both pictures, since hiding the focus changes colours and not
    // the layout.
    QRect fondo = celdaErrores(p.g, 3, rS).adjusted(1, 1, -3, -3);
    EXPECT_GE(contar(img, fondo, kAzulFoco), fondo.width() * fondo.height() / 2);
    p.g.setHideFocus(true);
    img = pintarErrores(p.g);
    // Worked through: S is at row 4, 1 + 4 is odd, so the expected background is the second
    // colour, 0x00F0F0F0.
    const TColor alterno = (1 + rS) % 2 == 0 ? clWhite : TColor(0x00F0F0F0);
    EXPECT_EQ(contar(img, fondo, kAzulFoco), 0);
    EXPECT_GE(contar(img, fondo, alterno), fondo.width() * fondo.height() / 2);
    // A parent with a style: its colour unselected, the focus colour selected.
    p.g.setHideFocus(false);
    p.g.setItemIndex(-1);
    img = pintarErrores(p.g);
    // P has an empty code, so its first cell shows plain background with no text.
    fondo = celdaErrores(p.g, 0, rP).adjusted(1, 1, -3, -3);
    EXPECT_GE(contar(img, fondo, kGrisPadre), fondo.width() * fondo.height() / 2);
    p.g.setItemIndex(rP - 1);
    img = pintarErrores(p.g);
    EXPECT_GE(contar(img, fondo, kAzulFoco), fondo.width() * fondo.height() / 2);
}

TEST(ErroresDibujo, UnNivelSinEstiloNoTieneEstiloYLosHijosSangranCuatroMargenes)
{
    Pintada p;
    // A parent at level 1: no style for its level, so the row keeps the alternating background.
    auto nieto = fila("G", "Grandchild");
    // With a child of its own, H1 becomes a parent at level 1, for which disponerErrores adds no
    // style.
    p.H1->addChild(nieto);
    p.g.borrarObjetos();
    p.g.anadirObjeto(p.P, true, -1);
    p.g.updateObjetos();
    p.g.setItemIndex(-1);
    const QImage img = pintarErrores(p.g);
    const int rH1 = p.filaDe(p.H1);
    ASSERT_EQ(rH1, 2);
    const QRect fondo = celdaErrores(p.g, 0, rH1).adjusted(1, 1, -3, -3);
    EXPECT_EQ(contar(img, fondo, kGrisPadre), 0);
    // Without root icons the first column indents each level by 4 margins: a left-aligned code column
    // starts its ink 20 px further right per level.
    VentanaErrores v;
    fe::TListGridErrores& g = *v.grid;
    disponerErrores(g);
    g.borrarColumnas();
    // Clearing the fault columns is followed by setting the grid's own column count to zero, so
    // the single column added next is column 0.
    g.setColCount(0);
    g.anadirColumna(std::make_shared<fe::TColumna>("Code", fe::acIzquierda, fe::tcAjustada, 5, -1));
    // Both rows use the same text so that their letters begin with the same blank space and the
    // difference in ink is the indent alone.
    auto padre = fila("III", "");
    auto hijo = fila("III", "");
    padre->addChild(hijo);
    g.anadirObjeto(padre, true, -1);
    g.updateObjetos();
    g.setItemIndex(-1);
    const QImage img2 = pintarErrores(g);
    // tinta counts every pixel that differs from the given background, so each row needs its exact
    // one: the parent's grey here, and the alternate colour for the child at row 2.
    const QRect t1 = tinta(img2, celdaErrores(g, 0, 1).adjusted(0, 1, -2, -2), kGrisPadre);
    const QRect t2 = tinta(img2, celdaErrores(g, 0, 2).adjusted(0, 1, -2, -2), 0x00F0F0F0);
    ASSERT_FALSE(t1.isNull());
    ASSERT_FALSE(t2.isNull());
    EXPECT_EQ(t2.left() - t1.left(), 20);
}

TEST(ErroresDibujo, LaLineaDelUltimoHijoTerminaEnElMedio)
{
    Pintada p;
    const QImage icono = imagenLlena(9, 9, clBlack);
    p.g.setIconRootOpen(icono);
    p.g.setIconRootClose(icono);
    p.g.setShowIconRoot(true);
    p.g.setLineasArbol(true);
    p.g.setItemIndex(-1);
    const QImage img = pintarErrores(p.g);
    const int m = 5, w = 9;
    // With margin 5 and icon width 9 this is 10 + 20 + 4 = 34 pixels from the cell's left edge,
    // the middle of the icon position at the children's level.
    const int x0 = celdaErrores(p.g, 0, 1).left() + 2 * m + 4 * m * 1 + w / 2; // the children's level
    auto grises = [&](int fila, bool mitadInferior) {
        const QRect c = celdaErrores(p.g, 0, fila);
        const int yMid = c.top() + c.height() / 2;
        // The two rows at the middle are left out of both halves, so a line that ends there does
        // not count as reaching the lower half.
        const int y0 = mitadInferior ? yMid + 2 : c.top();
        const int y1 = mitadInferior ? c.bottom() : yMid - 1;
        return contar(img, QRect(x0, y0, 1, y1 - y0 + 1), kGrisLinea);
    };
    const int rH1 = p.filaDe(p.H1), rH2 = p.filaDe(p.H2);
    EXPECT_GT(grises(rH1, false), 0);
    EXPECT_GT(grises(rH1, true), 0);  // H1 is not the last: the line runs to the bottom
    EXPECT_GT(grises(rH2, false), 0);
    EXPECT_EQ(grises(rH2, true), 0);  // H2 is the last: the line ends at the middle
}

TEST(ErroresDibujo, UnaColumnaFueraDeLasColumnasNoSeTocaYElMarcoDeFocoSoloConFoco)
{
    Pintada p;
    p.g.setColCount(5); // a fifth grid column without a fault-grid column
    // Fixed widths keep the extra column inside the window; the next assertion on fuera confirms
    // it before its pixels are counted.
    p.g.setColWidths(1, 200);
    p.g.setColWidths(4, 40);
    p.g.setRowFocus(true);
    p.g.setDrawRectFocus(true);
    p.g.setItemIndex(p.filaDe(p.S) - 1);
    QImage img = pintarErrores(p.g);
    const QRect fuera = celdaErrores(p.g, 4, p.filaDe(p.S));
    ASSERT_TRUE(fuera.isValid() && fuera.right() < img.width());
    EXPECT_EQ(contar(img, fuera, 0x00FF00FF), fuera.width() * fuera.height()); // magenta: untouched
    const QRect c = celdaErrores(p.g, 1, p.filaDe(p.S));
    // A strip one pixel high along the cell's top edge, where the focus frame runs, three pixels
    // short of each side to avoid the corners.
    const QRect borde(c.left() + 3, c.top(), c.width() - 6, 1);
    // The row is selected and the frame is switched on, yet no frame may appear until the grid has
    // the input focus.
    EXPECT_EQ(contar(img, borde, kFoco), 0);
    p.v.enfocar();
    img = pintarErrores(p.g);
    // More than a third of the strip is enough, so the frame need not be a solid line.
    EXPECT_GT(contar(img, borde, kFoco), borde.width() / 3);
    p.g.clearFocus();
    QApplication::processEvents();
    img = pintarErrores(p.g);
    EXPECT_EQ(contar(img, borde, kFoco), 0);
}

TEST(ErroresDibujo, TextoConMarcasYPalabraLargaSeVeLiteralYCortado)
{
    VentanaErrores v(QSize(600, 250));
    fe::TListGridErrores& g = *v.grid;
    disponerErrores(g);
    // The characters <, &, @ and | could be taken for markup or shortcuts and must appear as
    // typed. The 60 letters M and the 500 letters a offer no space at which to wrap.
    g.anadirObjeto(fila("<&@>", "A & B <x> @|" + QString(60, 'M')), true, -1);
    g.anadirObjeto(fila("P2", QString(500, 'a')), true, -1);
    g.updateObjetos();
    g.setItemIndex(-1);
    // Row 0 here is the first fault, not the header, unlike the grid rows that celdaErrores takes.
    EXPECT_EQ(g.textoCelda(0, 0), "<&@>");
    const QImage img = pintarErrores(g);
    ASSERT_TRUE(img.save(carpetaPantallasGrids() + "errores-texto-largo.png"));
    // The cut word stays inside its cell: nothing drawn over the presence column's text area.
    const QRect presencia = celdaErrores(g, 2, 1).adjusted(3, 3, -3, -3);
    // The row's own presence text is "Present", drawn in red, so a black pixel here could only
    // come from the description running over.
    EXPECT_EQ(contar(img, presencia, clBlack), 0);
}
