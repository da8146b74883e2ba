// The advanced list grid: row objects and columns, checks and radios, sorting, the tree, keys, the layout,
// every column kind drawn, clicks, the drop-down list and the cell editor.
#include "ApoyoGrids.h"
#include "Galeria.h"

#include "controls/grids/Unit_AdvListGrid.h"
#include "foundation/utils/Clock.h"

#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// Builds an enabled row for the tests: nombre is the text of column 0 and each string of mas goes
// to the next column. fila(1, "a", {"1", "0"}) gives "a", "1", "0" in columns 0, 1 and 2, so the
// strings must follow the order of the columns of the grid that takes the row.
TAdvObjetoGridPtr fila(int id, const QString& nombre, const QStringList& mas = {})
{
    auto f = std::make_shared<TAdvObjetoGrid>(id, nombre, true);
    for (const auto& t : mas)
        f->addValor(t, true);
    return f;
}

// A picture of one colour. RGB32 holds no transparency, so each pixel drawn from it keeps the
// exact colour and a test can compare a single point of the rendered grid.
QImage cuadro(int w, int h, QColor c)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

// Reads the texts of one column from top to bottom, in the order the grid shows them. Rows under a
// closed node are not counted by countObjetos, so the tree tests see just the open rows. getObjeto
// takes a grid row, hence the fixed rows added to the index; a row without a text for col would
// fail in at().
std::vector<QString> textos(TAdvListGrid& g, int col = 0)
{
    std::vector<QString> r;
    for (int i = 0; i < g.countObjetos(); ++i)
        r.push_back(g.getObjeto(i + g.FixedRows())->textos.at(col));
    return r;
}

// A grid as the screens set it, with one fixed row.
struct Grid {
    // The window comes before the grid because members are built in this order and destroyed in
    // reverse. The grid is a child of the window: it must go first and leave its parent, or the
    // window would delete a member it does not own.
    VentanaPrueba v{QSize(500, 400)};
    TAdvListGrid g{v.padre()};
    // Tests that count grid rows directly pass 0, and then row n is the n-th visible object. With
    // the default of 1, row 0 is the header and the first object is in row 1.
    explicit Grid(int fijas = 1)
    {
        g.setFixedRows(fijas);
        g.setFont(fuenteArial(15));
        g.setColor(clWhite);
        g.setColorOther(0x00EEEEEE);
        g.setFocusColor(0x00804000);
        g.setFocusFontColor(clWhite);
        g.setFixedColor(0x00606060);
        // Both heights are 24, so while rows do not adjust to their text grid row n starts at y =
        // 24 * n. The pixel tests rely on this: 48 + 5 is a point inside row 2.
        g.setDefaultRowHeight(24);
        g.setFixedRowHeight(24);
        // None of the line options is set, so the cells meet without separators and the drawing
        // tests can work out the x of a column by adding widths.
        g.setOptions(goRangeSelect);
        g.resize(400, 300);
    }
    QPoint centro(int col, int row) { return g.CellRect(col, row).center(); }
    void clic(int col, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        // The point is taken once, before the press. A press may move the selection, open a node
        // or scroll, and the release must still go to the place where the button went down. The
        // handlers are called directly, without passing through Qt's event queue.
        const QPoint p = centro(col, row);
        g.MouseDown(b, {}, p.x(), p.y());
        g.MouseUp(b, {}, p.x(), p.y());
    }
};

} // namespace

// ---- Model

TEST(AdvObjetoGrid, ConstructoresEInvariantes)
{
    // Texts are trimmed on the way in, and the enabled flags are kept as strings beside them, "-1"
    // for enabled and "0" for disabled. The lists of fills and combos grow with the texts, while
    // objetos begins with one place and grows when an object is set.
    auto f = std::make_shared<TAdvObjetoGrid>(1, QStringLiteral("  nombre  "), true);
    f->addValor(" a ", true);
    f->addValor("b", false);
    EXPECT_EQ(f->textos, (QStringList{"nombre", "a", "b"}));
    EXPECT_EQ(f->enabled, (QStringList{"-1", "-1", "0"}));
    EXPECT_EQ(f->listProgressFill.size(), 3u);
    EXPECT_EQ(f->listComboBox.size(), 3u);
    EXPECT_EQ(f->objetos.size(), 1u);
    auto x = std::make_shared<TObject>();
    // Setting index 3 in a list of one place enlarges it to four and leaves nulls in the gap, so
    // whoever reads objetos must expect null. A negative index throws.
    f->setObjeto(x, 3);
    ASSERT_EQ(f->objetos.size(), 4u);
    EXPECT_EQ(f->objetos[0], nullptr);
    EXPECT_EQ(f->objetos[2], nullptr);
    EXPECT_EQ(f->objetos[3], x);
    // The row has three texts, so index 3 is one past the last column. Both readers answer null
    // there instead of failing.
    EXPECT_EQ(f->GetProgressFill(3), nullptr);
    EXPECT_EQ(f->GetAdvListGridComboBox(3), nullptr);
    EXPECT_THROW(f->setObjeto(x, -1), EKorvex);

    // The type of the value picks the constructor and the text it stores: true gives "1",
    // absDisabled gives "2" and a number its decimal digits. None of these rows has a name, as the
    // check on getNombre shows for the first.
    TAdvObjetoGrid marca(2, true, false);
    EXPECT_EQ(marca.textos, QStringList{"1"});
    EXPECT_EQ(marca.enabled, QStringList{"0"});
    EXPECT_TRUE(marca.getNombre().isEmpty());
    EXPECT_EQ(TAdvObjetoGrid(3, absDisabled, true).textos, QStringList{"2"});
    EXPECT_EQ(TAdvObjetoGrid(4, int32_t(7), true).textos, QStringList{"7"});
    auto relleno = std::make_shared<TGDIPFill>();
    // The fill is shared with the row and not copied: GetProgressFill answers the same pointer, so
    // a later change to relleno would show in the row.
    TAdvObjetoGrid barra(5, int32_t(40), relleno, true);
    EXPECT_EQ(barra.textos, QStringList{"40"});
    EXPECT_EQ(barra.GetProgressFill(0), relleno);
    auto combo = std::make_shared<TAdvListGridComboBox>();
    // A combo leaves an empty text in its column; the items and the chosen index live in the combo
    // object. The empty text still matters, since it keeps the following values in their own
    // columns.
    TAdvObjetoGrid conCombo(6, combo, true);
    EXPECT_EQ(conCombo.textos, QStringList{""});
    EXPECT_EQ(conCombo.GetAdvListGridComboBox(0), combo);
}

TEST(AdvColumna, EstiloDeEdicionSoloEnColumnasDeEdicion)
{
    // FEdit exists for an edit column and is null for the other kind tried here, so code that
    // reads it must look at the column type first. The header takes the alignment of the cells
    // until setAlineacionCabecera gives it its own.
    TAdvColumna edit("e", aalgDerecha, tcalgEdit, 5, 80, true);
    ASSERT_NE(edit.FEdit, nullptr);
    EXPECT_EQ(edit.FEdit->BorderColor, 0x00A4A0A0);
    EXPECT_EQ(edit.FEdit->Color, clWindow);
    EXPECT_EQ(edit.getAlineacionCabecera(), aalgDerecha);
    TAdvColumna texto("t", aalgIzquierda, tcalgTamanoFijo, 5, 80, true);
    EXPECT_EQ(texto.FEdit, nullptr);
    texto.setAlineacionCabecera(aalgCentrar);
    EXPECT_EQ(texto.getAlineacionCabecera(), aalgCentrar);
}

TEST(MiniHTML, SoloElSubconjuntoSeInterpretaYNadaSeCarga)
{
    // Tags of the subset pass unchanged and a lone "&" is escaped. In a font tag the colour stays
    // and the size is dropped, so a cell text cannot change the height that the layout worked out
    // for the line.
    EXPECT_EQ(htmlCelda("<b>a</b> & <i>b</i><br>c"), "<b>a</b> &amp; <i>b</i><br>c");
    EXPECT_EQ(htmlCelda("<font color=\"#FF0000\" size=\"9\">x</font>"), "<font color=\"#FF0000\">x</font>");
    EXPECT_EQ(htmlCelda("<a href=\"ref:1\">ver</a>"), "<a href=\"ref:1\">ver</a>");
    // A tag outside the subset is escaped whole, quotes included, and so it is drawn as text and
    // no file is read. The "<" of "1 < 2" opens no tag and is escaped in the same way.
    EXPECT_EQ(htmlCelda("<img src=\"file:///etc/passwd\"> 1 < 2 <p>"),
              "&lt;img src=&quot;file:///etc/passwd&quot;&gt; 1 &lt; 2 &lt;p&gt;");
}

// ---- Rows, checks and values

TEST(AdvListGrid, CincoFilasConUnaFija)
{
    // Five objects under one fixed row give six grid rows, with nothing selected and the view
    // starting at row 1, just below the header. Once emptied the grid has 2 rows and not 1: a
    // blank row stays under the header, and getObjeto answers null for it.
    Grid t;
    t.g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgAjustada, 5, -1, true));
    for (int i = 0; i < 5; ++i)
        t.g.anadirObjeto(fila(i, "f"));
    t.g.updateObjetos();
    EXPECT_EQ(t.g.RowCount(), 6);
    EXPECT_EQ(t.g.ItemIndex(), -1);
    EXPECT_EQ(t.g.TopRow(), 1);
    t.g.borrarObjetos();
    t.g.updateObjetos();
    EXPECT_EQ(t.g.RowCount(), 2);
    EXPECT_EQ(t.g.getObjeto(1), nullptr);
}

TEST(AdvListGrid, MarcasYRadios)
{
    Grid t;
    t.g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgAjustada, 5, -1, true));
    // The columns are 0 for the name, 1 for plain checks and 2 for radios, so a row {"1", "0"}
    // starts checked in column 1 and clear in the radio column. Column comes before row in
    // GetChecked and SetChecked.
    auto radio = std::make_shared<TAdvColumna>("", aalgCentrar, tcalgChecked, 2, 24, true);
    radio->setCheckAsRadioButton(true);
    t.g.anadirColumna(std::make_shared<TAdvColumna>("", aalgCentrar, tcalgChecked, 2, 24, true));
    t.g.anadirColumna(radio);
    t.g.anadirObjeto(fila(1, "a", {"1", "0"}));
    t.g.anadirObjeto(fila(2, "b", {"0", "0"}));
    t.g.anadirObjeto(fila(3, "c", {"1", "0"}));
    t.g.updateObjetos();
    EXPECT_EQ(t.g.checkedCount(1), 2);
    EXPECT_TRUE(t.g.GetChecked(1, 1));
    EXPECT_FALSE(t.g.GetChecked(0, 1)); // not a check column
    // Radio: the first check sets the count to 1; another row takes the mark; unchecking does nothing.
    t.g.SetChecked(2, 1, true);
    EXPECT_EQ(t.g.checkedCount(2), 1);
    t.g.SetChecked(2, 3, true);
    EXPECT_FALSE(t.g.GetChecked(2, 1));
    EXPECT_TRUE(t.g.GetChecked(2, 3));
    EXPECT_EQ(t.g.checkedCount(2), 1);
    t.g.SetChecked(2, 3, false);
    EXPECT_TRUE(t.g.GetChecked(2, 3));
    // checkAll does not keep the radio rule: it marks the three rows of column 2, although
    // SetChecked leaves one mark there. The value comes before the column in this call. Asking for
    // the count of a column that does not exist gives 0.
    t.g.checkAll(true, 2);
    EXPECT_EQ(t.g.checkedCount(2), 3);
    EXPECT_EQ(t.g.checkedCount(7), 0);
}

TEST(AdvListGrid, LectoresDeValores)
{
    Grid t;
    t.g.anadirColumna(std::make_shared<TAdvColumna>("b", aalgCentrar, tcalgBoton, 0, 30, true));
    t.g.anadirColumna(std::make_shared<TAdvColumna>("e", aalgCentrar, tcalgEstado, 0, 30, true));
    t.g.anadirColumna(std::make_shared<TAdvColumna>("t", aalgCentrar, tcalgTamanoFijo, 0, 30, true));
    // Row 1 holds an enabled button, an empty state and "x"; row 2 holds "7", "3ab" and "x". The
    // odd values are there to show how each reader treats a text that is not a plain code.
    auto f = std::make_shared<TAdvObjetoGrid>(1, absEnabled, true);
    f->addValor("", true);
    f->addValor("x", true);
    t.g.anadirObjeto(f);
    auto h = std::make_shared<TAdvObjetoGrid>(2, QStringLiteral("7"), true);
    h->addValor("3ab", true);
    h->addValor("x", true);
    t.g.anadirObjeto(h);
    t.g.updateObjetos();
    EXPECT_EQ(t.g.GetButtonState(0, 1), absEnabled);
    // "7" is no button state and reads as absNone. For states an empty text counts as 0 and "3ab"
    // as 3, its leading digits. Column 2 is not a state column and gives -1, which a caller can
    // tell from the valid state 0.
    EXPECT_EQ(t.g.GetButtonState(0, 2), absNone);
    EXPECT_EQ(t.g.GetEstado(1, 1), 0);
    EXPECT_EQ(t.g.GetEstado(1, 2), 3);
    EXPECT_EQ(t.g.GetEstado(2, 1), -1);
    EXPECT_TRUE(t.g.GetEnabledCell(2, 1));
    // The setters write into the row object itself, as strings: "0" in enabled, "2" for
    // absDisabled in place of the old "7", and "4" for the state. No other copy has to be brought
    // up to date.
    t.g.SetEnabledCell(2, 1, false);
    EXPECT_EQ(f->enabled.at(2), "0");
    EXPECT_FALSE(t.g.GetEnabledCell(2, 1));
    t.g.SetButtonState(0, 2, absDisabled);
    EXPECT_EQ(h->textos.at(0), "2");
    t.g.SetEstado(1, 1, 4);
    EXPECT_EQ(f->textos.at(1), "4");
    // Column 9 does not exist, and a missing cell counts as enabled. Callers that need to know
    // whether the column is there must check it some other way.
    EXPECT_EQ(t.g.GetEnabledCell(9, 1), true);
}

// ---- Sorting

struct CasoOrden {
    // One sorting case: the texts of column 0 in the order they are added, the kind of comparison,
    // the direction and the order expected afterwards. In both lists "#" marks the place of a
    // decimal separator.
    QStringList textos;
    TAdvTipoOrdenacion tipo;
    bool asc;
    std::vector<QString> esperado;
};
class OrdenAdv : public ::testing::TestWithParam<CasoOrden> {};

TEST_P(OrdenAdv, OrdenaPorColumna)
{
    Grid t;
    auto c = std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgAjustada, 5, -1, true);
    c->setOrdenacion(true, GetParam().tipo);
    t.g.anadirColumna(c);
    // "#" stands for the local decimal separator.
    const QString sep = QLocale().decimalPoint();
    int id = 0;
    // The loop takes each text by value because replace changes the string itself, and the
    // parameter of the test is constant.
    for (QString x : GetParam().textos)
        t.g.anadirObjeto(fila(++id, x.replace("#", sep)));
    t.g.updateObjetos();
    t.g.ordenarByColumna(0, GetParam().asc);
    std::vector<QString> esperado;
    for (QString x : GetParam().esperado)
        esperado.push_back(x.replace("#", sep));
    EXPECT_EQ(textos(t.g), esperado);
    // orderCol records the direction of the last sort on the column: 0 for ascending and 1 for
    // descending. It is -1 when the column is not the sorted one.
    EXPECT_EQ(c->orderCol, GetParam().asc ? 0 : 1);
}

// Alphabetic order follows character codes, so "B" (66) comes before "a" (97) and "b" (98). It
// also puts "10" before "9", since "1" is less than "9"; the numeric kind compares values and
// gives 9, 10. A text that is no number, such as "x", sorts below the numbers. The last case needs
// the local separator to be understood, or 2.5 would not rank above 2.
INSTANTIATE_TEST_SUITE_P(Casos, OrdenAdv,
                         ::testing::Values(CasoOrden{{"b", "B", "a"}, atoAlpha, true, {"B", "a", "b"}},
                                           CasoOrden{{"b", "B", "a"}, atoAlpha, false, {"b", "a", "B"}},
                                           CasoOrden{{"10", "9", "x"}, atoNumber, true, {"x", "9", "10"}},
                                           CasoOrden{{"10", "9", "x"}, atoAlpha, true, {"10", "9", "x"}},
                                           CasoOrden{{"2#5", "-1", "2"}, atoNumber, false, {"2#5", "2", "-1"}}));

TEST(AdvListGrid, OrdenarUnArbolDejaLosHijosBajoSusPadres)
{
    Grid t;
    t.g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgAjustada, 5, -1, true));
    auto z = fila(1, "z"), a = fila(2, "a"), z2 = fila(3, "z2"), z1 = fila(4, "z1"), m = fila(5, "m");
    // The children are added in the wrong order, z2 before z1, so that the test can tell whether
    // siblings are sorted too. Sorting works level by level: z1 and z2 change places under z but
    // do not mix with m or a.
    z->addChild(z2);
    z->addChild(z1);
    a->addChild(fila(6, "a1"));
    t.g.anadirObjeto(z, true);
    t.g.anadirObjeto(m);
    // This node is added closed, so its child a1 is missing from both expected lists. The row goes
    // with its parent but is not among the visible ones.
    t.g.anadirObjeto(a, false);
    t.g.updateObjetos();
    t.g.ordenarByColumna(0, true);
    EXPECT_EQ(textos(t.g), (std::vector<QString>{"a", "m", "z", "z1", "z2"}));
    t.g.ordenarByColumna(0, false);
    EXPECT_EQ(textos(t.g), (std::vector<QString>{"z", "z2", "z1", "m", "a"}));
    // Column -1 means no sorting: the mark on column 0 is cleared back to -1.
    t.g.ordenarByColumna(-1, true);
    EXPECT_EQ(t.g.getColumna(0)->orderCol, -1);
}

// ---- Tree

namespace {
// Two small trees: P holds H, which holds N, and Q holds Q1. The test keeps its own pointers to
// the nodes, so it can still read nodoAbierto on a row after the grid has hidden it.
struct ArbolAdv {
    TAdvObjetoGridPtr p = fila(1, "P"), h = fila(2, "H"), n = fila(3, "N"), q = fila(4, "Q"), q1 = fila(5, "Q1");
    ArbolAdv()
    {
        h->addChild(n);
        p->addChild(h);
        q->addChild(q1);
    }
};
} // namespace

TEST(AdvListGrid, CerrarUnNodoCierraSusDescendientes)
{
    Grid t(0);
    t.g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgAjustada, 5, -1, true));
    ArbolAdv a;
    // Opening P on insertion opens its descendants as well, which is why N, two levels down, is
    // visible. Q is added without the argument and stays closed, so Q1 does not appear.
    t.g.anadirObjeto(a.p, true);
    t.g.anadirObjeto(a.q);
    t.g.updateObjetos();
    EXPECT_EQ(textos(t.g), (std::vector<QString>{"P", "H", "N", "Q"}));
    int cerrados = 0;
    t.g.OnCollapsed = [&](QObject*, TAdvObjetoGrid*) { ++cerrados; };
    // The argument is a grid row, and with no fixed rows 0 is P. Closing P closes H too, and
    // OnCollapsed is raised for both, hence 2; N has no children and raises nothing. If H kept its
    // open flag, N would come back into view the next time P is opened.
    EXPECT_FALSE(t.g.cambiarEstadoObjeto(0));
    EXPECT_EQ(textos(t.g), (std::vector<QString>{"P", "Q"}));
    EXPECT_FALSE(a.p->nodoAbierto);
    EXPECT_FALSE(a.h->nodoAbierto);
    EXPECT_EQ(cerrados, 2);
    EXPECT_EQ(t.g.RowCount(), 2);
}

TEST(AdvListGrid, OnlyOneNodeOpenYAlwaysOneNodeOpen)
{
    Grid t(0);
    t.g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgAjustada, 5, -1, true));
    ArbolAdv a;
    // Both trees start closed, so each change in nodoAbierto below comes from cambiarEstadoObjeto.
    // The options are switched on one by one and the steps build on each other: every step starts
    // from the nodes that the previous one left open.
    t.g.anadirObjeto(a.p, false);
    t.g.anadirObjeto(a.q, false);
    t.g.updateObjetos();
    t.g.Tree().OnlyOneNodeOpen = true;
    EXPECT_TRUE(t.g.cambiarEstadoObjeto(0)); // alone: nothing happens
    EXPECT_FALSE(a.p->nodoAbierto);
    t.g.Tree().AlwaysOneNodeOpen = true;
    t.g.cambiarEstadoObjeto(0);
    EXPECT_TRUE(a.p->nodoAbierto);
    EXPECT_EQ(textos(t.g), (std::vector<QString>{"P", "H", "Q"}));
    t.g.cambiarEstadoObjeto(0); // an open node stays open
    EXPECT_TRUE(a.p->nodoAbierto);
    t.g.Tree().GoToFinalNode = true;
    // Row 2 is Q while P is open, because the rows are P, H, Q. Opening Q closes P and removes H,
    // so Q ends in row 1 and Q1 in row 2: a row number taken before the call no longer points to
    // the same node after it.
    EXPECT_FALSE(t.g.cambiarEstadoObjeto(2)); // moved on to the node's first row
    EXPECT_FALSE(a.p->nodoAbierto);
    EXPECT_TRUE(a.q->nodoAbierto);
    EXPECT_EQ(textos(t.g), (std::vector<QString>{"P", "Q", "Q1"}));
}

TEST(AdvListGrid, GoToFinalNodeLlevaLaSeleccionAlaHojaMasCercana)
{
    Grid t(0);
    t.g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgAjustada, 5, -1, true));
    t.g.anadirObjeto(fila(1, "hoja0"));
    ArbolAdv a;
    t.g.anadirObjeto(a.q, true); // rows: hoja0, Q, Q1
    t.g.anadirObjeto(fila(2, "hoja3"));
    t.g.updateObjetos();
    t.g.Tree().Enabled = true;
    t.g.Tree().GoToFinalNode = true;
    t.g.Tree().Column = -1;
    t.g.show();
    // setRow also moves the item, which puts the selection on hoja3, below the node that is
    // clicked next. The direction matters, because the search for a leaf depends on which side of
    // the item the clicked row lies.
    t.g.setRow(3);
    EXPECT_EQ(t.g.ItemIndex(), 3);
    t.clic(0, 1); // a row with children, above the item: the first leaf from it down to the item
    EXPECT_EQ(t.g.ItemIndex(), 2);
    EXPECT_EQ(t.g.Row(), 2);
}

// ---- Keys

TEST(AdvListGrid, TeclasDeMovimiento)
{
    Grid t;
    t.g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgAjustada, 5, -1, true));
    auto m = std::make_shared<TAdvColumna>("", aalgCentrar, tcalgChecked, 2, 24, true);
    m->setTipoCabecera(atccCheckedAll);
    t.g.anadirColumna(m);
    for (int i = 0; i < 3; ++i)
        t.g.anadirObjeto(fila(i, "f", {"0"}));
    t.g.updateObjetos();
    t.g.show();
    // The keys are sent to the grid as real key events, so it must be shown and hold the focus
    // first.
    t.v.enfocar(t.g);
    // With nothing selected Down goes to row 1, the first one below the header. At the last row it
    // stays there, and Up at row 1 does not enter the fixed row, so the item remains between 1 and
    // 3.
    QTest::keyClick(&t.g, Qt::Key_Down);
    EXPECT_EQ(t.g.ItemIndex(), 1);
    QTest::keyClick(&t.g, Qt::Key_End);
    EXPECT_EQ(t.g.ItemIndex(), 3);
    QTest::keyClick(&t.g, Qt::Key_Down);
    EXPECT_EQ(t.g.ItemIndex(), 3);
    // Space acts on the check of the current row, although no cell of column 1 was clicked: the
    // grid finds the check column by itself.
    QTest::keyClick(&t.g, Qt::Key_Space);
    EXPECT_TRUE(t.g.GetChecked(1, 3));
    QTest::keyClick(&t.g, Qt::Key_Home);
    EXPECT_EQ(t.g.ItemIndex(), 1);
    QTest::keyClick(&t.g, Qt::Key_Up);
    EXPECT_EQ(t.g.ItemIndex(), 1);
    // A disabled grid ignores the keys: End would otherwise take the item to row 3.
    t.g.setHabilitado(false);
    QTest::keyClick(&t.g, Qt::Key_End);
    EXPECT_EQ(t.g.ItemIndex(), 1);
}

// ---- Layout

TEST(AdvListGrid, AnchosCompartidosYPorcentuales)
{
    // The fixed column takes its 100 pixels first and the two shared ones divide the other 201.
    // That is an odd number, and the spare pixel goes to the first of them: 101 and 100. The
    // widths add up to 301, so no strip is left uncovered at the right.
    Grid t;
    t.g.resize(301, 200);
    t.g.anadirColumna(std::make_shared<TAdvColumna>("a", aalgIzquierda, tcalgAjustada, 5, -1, false));
    t.g.anadirColumna(std::make_shared<TAdvColumna>("b", aalgIzquierda, tcalgTamanoFijo, 5, 100, false));
    t.g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgAjustada, 5, -1, false));
    t.g.Resize();
    EXPECT_EQ(t.g.ColWidths(0), 101);
    EXPECT_EQ(t.g.ColWidths(1), 100);
    EXPECT_EQ(t.g.ColWidths(2), 100);

    // A percentage is taken from what the fixed columns leave and not from the whole grid: 50% of
    // 400 - 100 is 150, where half of the full width would be 200. The shared column gets the
    // rest.
    Grid p;
    p.g.resize(400, 200);
    p.g.anadirColumna(std::make_shared<TAdvColumna>("a", aalgIzquierda, tcalgTamanoFijo, 5, 100, false));
    p.g.anadirColumna(std::make_shared<TAdvColumna>("b", aalgIzquierda, tcalgPorcentual, 5, 50, false));
    p.g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgAjustada, 5, -1, false));
    p.g.Resize();
    EXPECT_EQ(p.g.ColWidths(1), 150);
    EXPECT_EQ(p.g.ColWidths(2), 150);
    // Content taller than the grid: the shared width shrinks by the scroll bar.
    for (int i = 0; i < 20; ++i)
        p.g.anadirObjeto(fila(i, "x", {"y", "z"}));
    // The header and twenty rows need 21 * 24 = 504 pixels in a grid 200 high, so a scroll bar
    // appears. Its width comes off before the percentage is applied and the division drops the
    // fraction: a bar of 15 would give 50 * 285 / 100 = 142.
    p.g.updateObjetos();
    const int barra = p.g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &p.g);
    EXPECT_EQ(p.g.ColWidths(1), (50 * (300 - barra)) / 100);
}

TEST(AdvListGrid, FilaQueCreceConSuTexto)
{
    Grid t;
    // A pixel size whose line height is 16.
    QFont f = fuenteArial(13);
    // The line height for a pixel size depends on the font that the system supplies, so the size
    // is searched for between 10 and 19. The heights expected below assume lines of 16, and the
    // assertion stops the test if no size gives them.
    for (int px = 10; px < 20 && TUtilsTexto::altoTexto(f) != 16; ++px)
        f = fuenteArial(px);
    ASSERT_EQ(TUtilsTexto::altoTexto(f), 16);
    t.g.setFont(f);
    t.g.setAdjustRowHeigh(true);
    t.g.setAdjustRowHeightMin(14);
    t.g.setMarginVertical(2);
    t.g.resize(300, 300);
    t.g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgAjustada, 5, -1, false));
    // Three words each as wide as the column: three lines.
    QString palabra = "W";
    // The word grows until one more W would pass 280 pixels. It then fits in the 300-pixel column
    // with its margins, but two of them do not fit in one line, so each takes its own.
    while (TUtilsTexto::anchoTexto(f, palabra + "W") <= 280)
        palabra += "W";
    t.g.anadirObjeto(fila(1, palabra + " " + palabra + " " + palabra));
    t.g.anadirObjeto(fila(2, "corto"));
    t.g.updateObjetos();
    // Three lines of 16 plus the vertical margin of 2 above and below make 52, and a single line
    // makes 20, which is over the minimum of 14. The fixed row keeps its 24 because it does not
    // adjust.
    EXPECT_EQ(t.g.RowHeights(1), 52);
    EXPECT_EQ(t.g.RowHeights(2), 20);
    EXPECT_EQ(t.g.RowHeights(0), 24);
    EXPECT_EQ(t.g.getTotalHeight(300), 24 + 52 + 20);
    // A parent style with its own height wins.
    auto estilo = std::make_shared<TAdvParentStyle>();
    estilo->setUseHeight(true);
    estilo->setHeight(40);
    t.g.anadirEstiloPadre(estilo);
    // With a child the row becomes a parent, so the style applies to it. After the new layout it
    // measures 40 instead of the 52 that its three lines ask for.
    t.g.getObjeto(1)->addChild(fila(3, "hijo"));
    t.g.Resize();
    EXPECT_EQ(t.g.RowHeights(1), 40);
}

// ---- Drawing every kind

TEST(AdvListGridDibujo, CadaTipoDeColumna)
{
    // With no fixed row, row 0 covers y 0 to 23 and row 1 covers 24 to 47. The columns start at x
    // 0, 60, 100, 200, 240 and 340, the sums of the widths given below, and the pixel checks are
    // built from those numbers.
    Grid t(0);
    t.g.resize(460, 200);
    auto estado = std::make_shared<TAdvColumna>("", aalgIzquierda, tcalgEstado, 0, 60, false);
    // Pictures are numbered in the order they are added, from 0. The value "1" of the first row
    // therefore picks the green one, and a change in the order of these calls changes what the
    // cells show.
    estado->addEstado(cuadro(10, 10, Qt::red), "rojo");
    estado->addEstado(cuadro(10, 10, Qt::green), "verde");
    auto boton = std::make_shared<TAdvColumna>("", aalgIzquierda, tcalgBoton, 0, 40, false);
    boton->setButton(cuadro(12, 12, Qt::blue));
    boton->setButtonDisabled(cuadro(12, 12, Qt::gray));
    boton->addEstado(cuadro(8, 8, Qt::yellow), "");
    boton->addEstado(cuadro(8, 8, Qt::cyan), "");
    boton->addEstado(cuadro(8, 8, Qt::magenta), "");
    auto barra = std::make_shared<TAdvColumna>("", aalgIzquierda, tcalgProgressBar, 0, 100, false);
    barra->setHeigthProgressBar(10);
    // The first two colours of each fill are equal, so the inside of the bar has one flat colour
    // and a single pixel is enough to test it.
    barra->getProgressBarAppearance().ProgressFill = TGDIPFill{0x0000FF00, 0x0000FF00, 0};
    barra->getProgressBarAppearance().BackGroundFill = TGDIPFill{0x00FFFFFF, 0x00FFFFFF, 0x00A0A0A0};
    auto color = std::make_shared<TAdvColumna>("", aalgIzquierda, tcalgColor, 0, 40, false);
    auto edit = std::make_shared<TAdvColumna>("", aalgIzquierda, tcalgEdit, 4, 100, false);
    auto combo = std::make_shared<TAdvColumna>("", aalgIzquierda, tcalgComboBox, 2, 100, false);
    for (const auto& c : {estado, boton, barra, color, edit, combo})
        t.g.anadirColumna(c);
    auto cb = std::make_shared<TAdvListGridComboBox>();
    cb->Items = {"uno", "dos"};
    cb->ItemIndex = 1;
    auto f0 = std::make_shared<TAdvObjetoGrid>(1, QStringLiteral("1"), true);
    // A button cell accepts a plain state or "E" followed by the number of a picture: "E2" shows
    // the third picture added with addEstado in place of the button.
    f0->addValor("E2", true);
    f0->addValor("50", true);
    // A colour cell keeps its colour as a decimal number in text form. Red is the lowest byte of a
    // TColor, so 0x000000FF is stored as "255" and drawn red.
    f0->addValor(QString::number(0x000000FF), true);
    f0->addValor("texto", true);
    f0->addComboBox(cb, true);
    // A state value between quotes is a text to write and not the number of a picture.
    auto f1 = std::make_shared<TAdvObjetoGrid>(2, QStringLiteral("\"ok\""), true);
    f1->addValor("2", true);
    f1->addValor("101", true);
    f1->addValor("", true);
    f1->addValor("gris", false);
    f1->addValor("", true);
    t.g.anadirObjeto(f0);
    t.g.anadirObjeto(f1);
    t.g.updateObjetos();
    t.g.show();
    const QImage img = renderizar(t.g);
    guardarEnGaleria("AdvListGrid_tipos", img);
    // State 1 picture (green) at the left, vertically centred: y 7..16.
    EXPECT_EQ(pixel(img, 0, 7), rgbATColor(0, 255, 0));
    // "E2": state picture 2 of the button column (magenta) at x 60.
    EXPECT_EQ(pixel(img, 60, 8), rgbATColor(255, 0, 255));
    // Progress 50 in a 100-pixel cell: the bar's first half green, the second half the background.
    EXPECT_EQ(pixel(img, 100 + 10, 12), rgbATColor(0, 255, 0));
    // The bar is 10 high and centred in 24, so it covers y 7 to 16. The point at x 190, y 8 lies
    // inside it but beyond the half that is filled.
    EXPECT_EQ(pixel(img, 100 + 90, 8), clWhite);
    // "101": no bar.
    EXPECT_EQ(pixel(img, 100 + 10, 24 + 12), 0x00EEEEEE);
    // Colour cell: red.
    EXPECT_EQ(pixel(img, 200 + 20, 12), rgbATColor(255, 0, 0));
    // Edit box outline in clMedGray.
    const int altoCaja = TUtilsTexto::altoTexto(t.g.Font()) + 8;
    // The box is as high as the text plus 8 and is centred in the row, so its top line depends on
    // the font: a text height of 16 gives a box of 24 that starts at y 0. The x is 4 pixels into
    // the column, the margin given to it.
    EXPECT_EQ(pixel(img, 240 + 4, (24 - altoCaja) / 2), 0x00A4A0A0);
    // Row 1: "2" shows the disabled button picture; the state text "ok" is drawn (dark pixels).
    EXPECT_EQ(pixel(img, 60, 24 + 8), rgbATColor(160, 160, 164)); // Qt::gray
    bool texto = false;
    // Where the strokes of the letters fall depends on the font, so the whole area is searched for
    // one black pixel instead of testing a fixed point.
    for (int x = 0; x < 30; ++x)
        for (int y = 24; y < 48; ++y)
            texto = texto || pixel(img, x, y) == 0;
    EXPECT_TRUE(texto);
}

TEST(AdvListGridDibujo, FilasAlternasYLineaFinal)
{
    Grid t;
    // The line is asked for by its colour alone: it is drawn under the last row even though the
    // horizontal line option is off. As a TColor this value is red.
    t.g.setHorzLineFinal(0x000000FF);
    t.g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgAjustada, 5, -1, false));
    for (int i = 0; i < 3; ++i)
        t.g.anadirObjeto(fila(i, ""));
    t.g.updateObjetos();
    t.g.show();
    const QImage img = renderizar(t.g);
    EXPECT_EQ(pixel(img, 50, 24 + 5), clWhite);    // first data row (grid row 1): Color
    EXPECT_EQ(pixel(img, 50, 48 + 5), 0x00EEEEEE); // grid row 2: ColorOther
    EXPECT_EQ(pixel(img, 50, 96 - 1), 0x000000FF); // bottom line of the last row
    EXPECT_EQ(pixel(img, 50, 72 - 1), 0x00EEEEEE); // no line on other rows
}

// ---- Mouse

TEST(AdvListGrid, PulsarYSoltarEnCeldasDistintasNoHaceNada)
{
    Grid t;
    t.g.anadirColumna(std::make_shared<TAdvColumna>("", aalgCentrar, tcalgChecked, 2, 30, true));
    t.g.anadirColumna(std::make_shared<TAdvColumna>("", aalgCentrar, tcalgChecked, 2, 30, true));
    t.g.anadirObjeto(fila(1, "0", {"0"}));
    t.g.updateObjetos();
    t.g.show();
    int eventos = 0;
    t.g.OnClickCheck = [&](QObject*, TObject*, int32_t, int32_t, bool) { ++eventos; };
    // Both cells are checks, so either could react if the grid looked at one end of the click
    // alone. A check changes when the release comes in the cell where the press was made, which
    // lets the user cancel a click by moving away first.
    const QPoint a = t.centro(0, 1), b = t.centro(1, 1);
    t.g.MouseDown(Qt::LeftButton, {}, a.x(), a.y());
    t.g.MouseUp(Qt::LeftButton, {}, b.x(), b.y());
    EXPECT_EQ(eventos, 0);
    EXPECT_FALSE(t.g.GetChecked(0, 1));
    EXPECT_FALSE(t.g.GetChecked(1, 1));
}

TEST(AdvListGrid, ClicsEnMarcasBotonesYCabecera)
{
    Grid t;
    auto m = std::make_shared<TAdvColumna>("", aalgCentrar, tcalgChecked, 2, 30, true);
    m->setTipoCabecera(atccCheckedAll);
    t.g.anadirColumna(m);
    t.g.anadirColumna(std::make_shared<TAdvColumna>("b", aalgCentrar, tcalgBoton, 0, 30, true));
    t.g.anadirColumna(std::make_shared<TAdvColumna>("t", aalgIzquierda, tcalgAjustada, 5, -1, true));
    // Rows 1 to 3 start checked and rows 4 and 5 clear. Row 5 is also disabled in this column, and
    // row 1 carries a disabled button, "2". The counts and events below follow from this start.
    const QStringList marcas{"1", "1", "1", "0", "0"};
    for (int i = 0; i < 5; ++i) {
        auto f = std::make_shared<TAdvObjetoGrid>(i, marcas.at(i), i != 4);
        f->addValor(i == 0 ? "2" : "1", true);
        f->addValor("texto", true);
        f->setObjeto(std::make_shared<TObject>(), 0);
        t.g.anadirObjeto(f);
    }
    t.g.updateObjetos();
    t.g.show();
    std::vector<std::pair<int, bool>> checks;
    std::vector<int> botones, derechos;
    // The handlers receive the column first and then the row. Just the row is kept here, so a pair
    // such as (4, true) means that row 4 was checked.
    t.g.OnClickCheck = [&](QObject*, TObject*, int32_t, int32_t f, bool c) { checks.emplace_back(f, c); };
    t.g.OnClickButton = [&](QObject*, TObject*, int32_t, int32_t f) { botones.push_back(f); };
    // A right click on a check cell toggles it like a left click (there is a current item).
    t.g.setItemIndex(1);
    t.clic(0, 4, Qt::RightButton);
    EXPECT_TRUE(t.g.GetChecked(0, 4));
    // A disabled check cell changes nothing.
    t.clic(0, 5);
    EXPECT_FALSE(t.g.GetChecked(0, 5));
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0], std::make_pair(4, true));
    // Button "2" raises nothing; "1" raises OnClickButton.
    t.clic(1, 1);
    EXPECT_TRUE(botones.empty());
    t.clic(1, 2);
    EXPECT_EQ(botones, std::vector<int>{2});
    // Header: 4 of 5 checked -> all; again -> none.
    checks.clear();
    // Marking from the header reaches the disabled row as well: the count becomes 5, although a
    // click on that cell did nothing. One event is raised for the whole column, with row 0, and
    // not one for each row, so a handler must take row 0 as "all of them".
    t.clic(0, 0);
    EXPECT_EQ(t.g.checkedCount(0), 5);
    t.clic(0, 0);
    EXPECT_EQ(t.g.checkedCount(0), 0);
    EXPECT_EQ(checks, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
    // A right click on a text cell with OnRightClick moves Row and reports column 0.
    std::vector<std::pair<int, int>> dcho;
    t.g.OnRightClick = [&](QObject*, TObject*, int32_t c, int32_t f) { dcho.emplace_back(c, f); };
    t.clic(2, 3, Qt::RightButton);
    EXPECT_EQ(t.g.Row(), 3);
    EXPECT_EQ(dcho, (std::vector<std::pair<int, int>>{{0, 3}}));
}

TEST(AdvListGrid, ListaDesplegableAlturaPosicionYCambio)
{
    Grid t;
    t.g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgComboBox, 2, 150, true));
    auto pocos = std::make_shared<TAdvListGridComboBox>();
    pocos->Items = {"a", "b", "c"};
    pocos->ItemIndex = 1;
    auto muchos = std::make_shared<TAdvListGridComboBox>();
    for (int i = 0; i < 20; ++i)
        muchos->Items << QString::number(i);
    t.g.anadirObjeto(std::make_shared<TAdvObjetoGrid>(1, pocos, true));
    t.g.anadirObjeto(std::make_shared<TAdvObjetoGrid>(2, muchos, true));
    t.g.updateObjetos();
    t.g.show();
    (void)renderizar(t.g); // drawing places the boxes
    std::vector<int> cambios;
    // The combo is checked inside the handler, so an event raised by the second combo would fail
    // here as well.
    t.g.OnComboBoxChange = [&](QObject*, TAdvListGridComboBox* b, int32_t, int32_t f) {
        cambios.push_back(f);
        EXPECT_EQ(b, pocos.get());
    };
    // One row of the list is the font height plus 2, and the list adds 2 for its frame. With a
    // font height of 15, three items take 3 * 17 + 2 = 53 pixels and the limit of six rows gives
    // 104.
    const int h = QFontMetrics(pocos->Font).height() + 2;
    const QPoint p = pocos->FPosition.center();
    // The list opens on the press, unlike checks and buttons, which wait for the release.
    // FPosition is in viewport coordinates and is filled in by the drawing, so the grid has to be
    // rendered before this point is read.
    t.g.MouseDown(Qt::LeftButton, {}, p.x(), p.y());
    ASSERT_TRUE(t.g.ListVisible());
    EXPECT_EQ(t.g.PickList()->height(), 3 * h + 2);
    EXPECT_EQ(t.g.PickList()->width(), pocos->FPosition.width());
    // The list is placed in screen coordinates, so the corner of the box is converted.
    // QRect::bottom() is the last row of pixels inside the box, and the 1 added gives the first
    // one under it.
    const QPoint abajo = t.g.viewport()->mapToGlobal(QPoint(pocos->FPosition.left(), pocos->FPosition.bottom() + 1));
    EXPECT_EQ(t.g.PickList()->pos(), abajo);
    t.g.MouseUp(Qt::LeftButton, {}, p.x(), p.y()); // the release after opening does nothing
    EXPECT_TRUE(t.g.ListVisible());
    // Choosing the selected item closes the list and still raises the event.
    QListWidget* lista = t.g.PickList();
    // The rectangle of an item is relative to the viewport of the list, so the click goes to the
    // viewport and not to the list itself.
    const QRect item = lista->visualItemRect(lista->item(1));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_FALSE(t.g.ListVisible());
    EXPECT_EQ(pocos->ItemIndex, 1);
    EXPECT_EQ(cambios, std::vector<int>{1});
    // Twenty items: six rows high.
    const QPoint q = muchos->FPosition.center();
    t.g.MouseDown(Qt::LeftButton, {}, q.x(), q.y());
    ASSERT_TRUE(t.g.ListVisible());
    EXPECT_EQ(t.g.PickList()->height(), 6 * h + 2);
    // A click elsewhere in the grid closes it without taking an item.
    t.g.MouseDown(Qt::LeftButton, {}, 5, 5);
    EXPECT_FALSE(t.g.ListVisible());
    EXPECT_EQ(cambios.size(), 1u);
}

TEST(AdvListGrid, ListaDesplegableSeAbreHaciaArribaCercaDelFinalDeLaPantalla)
{
    Grid t;
    const QRect pantalla = t.g.screen()->geometry();
    // The window is put 120 pixels from the lower edge of the screen. Ten items make a list of six
    // rows, which does not fit in the space under the box.
    t.v.ventana.move(0, pantalla.height() - 120);
    t.g.resize(300, 100);
    t.g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgComboBox, 2, 150, true));
    auto b = std::make_shared<TAdvListGridComboBox>();
    for (int i = 0; i < 10; ++i)
        b->Items << QString::number(i);
    t.g.anadirObjeto(std::make_shared<TAdvObjetoGrid>(1, b, true));
    t.g.updateObjetos();
    t.g.show();
    // The move has to take effect before the box is turned into screen coordinates.
    QApplication::processEvents();
    (void)renderizar(t.g);
    const QPoint p = b->FPosition.center();
    t.g.MouseDown(Qt::LeftButton, {}, p.x(), p.y());
    ASSERT_TRUE(t.g.ListVisible());
    const QPoint esquina = t.g.viewport()->mapToGlobal(QPoint(b->FPosition.left(), b->FPosition.bottom() + 1));
    // The corner is just below the box, so subtracting the height of the box gives its top, and
    // subtracting that of the list leaves the list resting on it. With a corner at y 700, a box of
    // 20 and a list of 104, the list starts at 576 and its last row of pixels is 679, right above
    // the box at 680.
    EXPECT_EQ(t.g.PickList()->y(), esquina.y() - t.g.PickList()->height() - b->FPosition.height());
}

TEST(AdvListGrid, ElEditorLlevaElTextoALaFilaEnCadaTecla)
{
    Grid t;
    t.g.anadirColumna(std::make_shared<TAdvColumna>("t", aalgIzquierda, tcalgAjustada, 5, -1, true));
    t.g.anadirColumna(std::make_shared<TAdvColumna>("e", aalgIzquierda, tcalgEdit, 4, 150, true));
    // Thirty rows of 24 pixels are far more than the grid can show, and the last part of the test
    // needs that to scroll row 1 out of view.
    for (int i = 0; i < 30; ++i)
        t.g.anadirObjeto(fila(i, "f", {"ab"}));
    t.g.updateObjetos();
    t.g.show();
    t.v.enfocar(t.g);
    std::vector<QString> cambios;
    // The object passed here is the row itself, which makes the cast valid. The row already has
    // the new text when the event is raised: the handler reads "abc" after the first key and
    // "abcd" after the second.
    t.g.OnChangeTextEdit = [&](QObject*, TObject* o, int32_t, int32_t) {
        cambios.push_back(static_cast<TAdvObjetoGrid*>(o)->textos.at(1));
    };
    // Here the row comes first and the column second, the reverse of CellRect(col, row). Both are
    // 1 in this call, so a swap would go unnoticed.
    const QRect caja = t.g.rectanguloEdicion(1, 1);
    ASSERT_GE(caja.left(), 0);
    t.g.MouseDown(Qt::LeftButton, {}, caja.center().x(), caja.center().y());
    t.g.MouseUp(Qt::LeftButton, {}, caja.center().x(), caja.center().y());
    ASSERT_NE(t.g.EditorCelda(), nullptr);
    ASSERT_TRUE(t.g.EditorCelda()->isVisible());
    EXPECT_EQ(t.g.InplaceRow(), 1);
    // The cursor is placed after "ab" so that the typed letters are added at the end, wherever the
    // click left it.
    t.g.EditorCelda()->setCursorPosition(2);
    QTest::keyClicks(t.g.EditorCelda(), "cd");
    EXPECT_EQ(t.g.getObjeto(1)->textos.at(1), "abcd");
    EXPECT_EQ(cambios, (std::vector<QString>{"abc", "abcd"}));
    // A click elsewhere hides the editor and keeps the text.
    const QPoint otra = t.centro(0, 3);
    t.g.MouseDown(Qt::LeftButton, {}, otra.x(), otra.y());
    EXPECT_FALSE(t.g.EditorCelda()->isVisible());
    EXPECT_EQ(t.g.getObjeto(1)->textos.at(1), "abcd");
    // Scrolling the edited cell out of full view ends editing.
    t.g.MouseDown(Qt::LeftButton, {}, caja.center().x(), caja.center().y());
    ASSERT_EQ(t.g.InplaceRow(), 1);
    // With row 5 at the top, row 1 is no longer visible. The editor is a widget over the cell and
    // would stay floating above another row, so InplaceRow returns to -1 and the editor is hidden.
    t.g.setTopRow(5);
    EXPECT_EQ(t.g.InplaceRow(), -1);
    EXPECT_FALSE(t.g.EditorCelda()->isVisible());
}

TEST(AdvListGrid, HintDeCabeceraQueNoCabe)
{
    Grid t;
    t.g.anadirColumna(std::make_shared<TAdvColumna>("Una cabecera muy larga que no cabe", aalgIzquierda,
                                                    tcalgTamanoFijo, 5, 60, true));
    t.g.anadirColumna(std::make_shared<TAdvColumna>("Ok", aalgIzquierda, tcalgTamanoFijo, 5, 60, true));
    t.g.updateObjetos();
    t.g.show();
    // Both columns are 60 wide: the first title does not fit and the second does. The hint is
    // decided again on each of the two moves, so passing to the short title switches off the one
    // left by the long title.
    const QPoint a = t.centro(0, 0), b = t.centro(1, 0);
    t.g.MouseMove({}, a.x(), a.y());
    EXPECT_TRUE(t.g.ShowHint());
    EXPECT_EQ(t.g.Hint(), "Una cabecera muy larga que no cabe");
    t.g.MouseMove({}, b.x(), b.y());
    EXPECT_FALSE(t.g.ShowHint());
}

// ---- Gallery

TEST(AdvListGridGaleria, TodosLosTiposDeColumna)
{
    // This test compares no pixels. It puts all the column kinds in one grid and saves the
    // picture, and it fails only if something breaks on the way.
    VentanaPrueba v(QSize(780, 260));
    TAdvListGrid g(v.padre());
    g.setFixedRows(1);
    g.resize(760, 240);
    g.setFont(fuenteArial(15));
    g.setColor(clWhite);
    g.setColorOther(0x00F6F2EE);
    g.setFocusColor(0x00B07830);
    g.setFocusFontColor(clWhite);
    g.setFixedColor(0x00705040);
    g.setDefaultRowHeight(30);
    g.setFixedRowHeight(26);
    g.setOptions(goRangeSelect | goVertLine | goHorzLine | goFixedVertLine);
    g.setGridVerticalLineColor(0x00D0D0D0);
    g.setGridHorizontalLineColor(0x00D0D0D0);
    g.setFixedVerticalLineColor(0x00A08070);
    g.setHorzLineFinal(0x00705040);
    QFont cab = fuenteArial(13);
    cab.setBold(true);
    // Adds the column at once and returns it for further settings. The order of the calls fixes
    // the column numbers, and the values of each row below must be added in that same order, one
    // for each of the twelve columns. The header font is captured by reference, so it has to be
    // ready before the first call.
    auto columna = [&](const QString& t, TAdvTipoColumna k, int w, TAlineacionAdvListGrid a = aalgIzquierda) {
        auto c = std::make_shared<TAdvColumna>(t, a, k, 4, w, true);
        c->SetFixedFont(cab);
        g.anadirColumna(c);
        return c;
    };
    auto nombre = columna("Medida", tcalgAjustada, -1);
    nombre->setTextHTML(true);
    columna("Fijo", tcalgTamanoFijo, 70);
    columna("Texto", tcalgAjustadaTexto, 0);
    auto boton = columna("Btn", tcalgBoton, 40, aalgCentrar);
    boton->setButton(cuadro(18, 18, QColor(60, 110, 190)));
    boton->setButtonDisabled(cuadro(18, 18, QColor(180, 180, 180)));
    auto marca = columna("", tcalgChecked, 30, aalgCentrar);
    marca->setTipoCabecera(atccCheckedAll);
    QImage no = cuadro(14, 14, Qt::white), si = cuadro(14, 14, QColor(40, 150, 60));
    marca->setCheck(no);
    marca->setChecked(si);
    auto estado = columna("Est", tcalgEstado, 44, aalgCentrar);
    estado->addEstado(cuadro(14, 14, QColor(40, 170, 60)), "bien");
    estado->addEstado(cuadro(14, 14, QColor(210, 50, 40)), "mal");
    columna("%", tcalgPorcentual, 10);
    auto barra = columna("Progreso", tcalgProgressBar, 90);
    barra->setHeigthProgressBar(14);
    auto enlace = columna("Enlace", tcalgHiperVinculo, 60);
    QFont fe = fuenteArial(13);
    fe.setUnderline(true);
    enlace->setFuenteHipervinculo(fe);
    columna("Combo", tcalgComboBox, 80);
    columna("Color", tcalgColor, 40);
    columna("Editar", tcalgEdit, 70);
    for (int i = 0; i < 5; ++i) {
        // The first row uses the tags that are interpreted. The others carry "&" and "<p>", which
        // must appear as plain text in the same HTML column.
        auto f = std::make_shared<TAdvObjetoGrid>(i, i == 0 ? QStringLiteral("<b>Presion</b> de <i>rail</i>")
                                                            : QStringLiteral("Valor %1 & <p>").arg(i),
                                                  true);
        f->addValor(QString::number(i * 10));
        f->addValor("bar");
        f->addButton(i == 2 ? absDisabled : absEnabled);
        f->addChecked(i % 2 == 0);
        f->addValor(i == 3 ? "\"n/d\"" : QString::number(i % 2));
        f->addValor("p");
        // The five rows go from 0 to 100 in steps of 25, so the picture shows the empty bar and
        // the full one too. No row brings a fill of its own.
        f->addProgressBar(i * 25, nullptr);
        f->addValor("ver");
        auto cb = std::make_shared<TAdvListGridComboBox>();
        cb->Items = {"uno", "dos", "tres"};
        cb->ItemIndex = i % 3;
        f->addComboBox(cb);
        // Each row adds 0x10 to the three colour bytes. The last one gives 0x006080C0, so no byte
        // overflows into the next.
        f->addValor(QString::number(0x00204080 + i * 0x00101010));
        f->addValor(QString::number(i * 1.5), i != 4);
        g.anadirObjeto(f);
    }
    g.updateObjetos();
    // One row is selected so that the focus colours appear in the picture as well.
    g.setItemIndex(2);
    g.show();
    guardarEnGaleria("AdvListGrid_columnas", renderizar(g));
    SUCCEED();
}

// ---- Text lines, list hints and the editor's double click

TEST(AdvListGrid, ConMultilineUnoLaLineaLlevaElPrincipioDeLaSegunda)
{
    Grid t;
    const QFont f = fuenteArial(15);
    const QString texto = "aa bbbbbbbb cccccccc";
    // Narrower than "aa bbbbbbbb": three lines "aa", "bbbbbbbb", "cccccccc".
    const int ancho = TUtilsTexto::anchoTexto(f, "aa bbbbbbbb") - 1;
    // Each long word must fit alone in the width. Otherwise a word would itself be divided and the
    // text would take more than the three lines expected.
    ASSERT_GE(ancho, TUtilsTexto::anchoTexto(f, "cccccccc"));
    t.g.setMultiline(1);
    const QStringList una = t.g.ajustarLineasCelda(f, ancho, texto, 0);
    ASSERT_EQ(una.size(), 1);
    // The single line is not just "aa", which would hide that the text goes on. The start of the
    // second line is joined to it and the result is cut to the width with dots at the end.
    EXPECT_EQ(una.at(0), TUtilsTexto::recortarTextoAncho(f, ancho, "aa bbbbbbbb"));
    EXPECT_TRUE(una.at(0).startsWith("aa b"));
    EXPECT_TRUE(una.at(0).endsWith("..."));
    // Rows that adjust keep every line; a cell of two lines cuts the second.
    t.g.setAdjustRowHeigh(true);
    // A last argument of 0 sets no limit for the cell. With rows that adjust, the limit of 1 set
    // by setMultiline stops counting and the three lines come back; a limit of 2 passed for the
    // cell still applies.
    EXPECT_EQ(t.g.ajustarLineasCelda(f, ancho, texto, 0).size(), 3);
    const QStringList dos = t.g.ajustarLineasCelda(f, ancho, texto, 2);
    ASSERT_EQ(dos.size(), 2);
    EXPECT_EQ(dos.at(0), "aa");
    EXPECT_TRUE(dos.at(1).endsWith("..."));
}

TEST(AdvListGrid, LaListaMuestraElTextoEnteroDeUnItemAncho)
{
    Grid t;
    t.g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgComboBox, 2, 100, true));
    auto b = std::make_shared<TAdvListGridComboBox>();
    b->Items = {"corto", "un texto bastante mas ancho que la lista"};
    t.g.anadirObjeto(std::make_shared<TAdvObjetoGrid>(1, b, true));
    t.g.updateObjetos();
    t.g.show();
    (void)renderizar(t.g);
    const QPoint p = b->FPosition.center();
    t.g.MouseDown(Qt::LeftButton, {}, p.x(), p.y());
    TAdvPopupListbox* lista = t.g.PickList();
    ASSERT_TRUE(t.g.ListVisible());
    // Sends a move without buttons to the viewport of the list, at the centre of an item. The
    // event is built by hand, so the test does not depend on where the real cursor is.
    auto mover = [&](int fila) {
        const QPoint q = lista->visualItemRect(lista->item(fila)).center();
        QMouseEvent e(QEvent::MouseMove, QPointF(q), lista->viewport()->mapToGlobal(QPointF(q)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(lista->viewport(), &e);
    };
    mover(1);
    // indice holds the item whose full text is being shown. It goes back to -1 over an item that
    // fits, so the hint of the wide one does not stay behind.
    EXPECT_EQ(lista->indice, 1);
    mover(0);
    EXPECT_EQ(lista->indice, -1);
}

TEST(AdvListGrid, UnaPulsacionProntoTrasAbrirElEditorEsDobleClic)
{
    // The time is moved by hand, so the result does not depend on the speed of the machine. The
    // guard comes before the grid and is therefore destroyed after it, which keeps this clock in
    // place for as long as the grid exists.
    auto reloj = std::make_shared<ManualClock>(1000);
    ScopedClock guarda(reloj);
    Grid t;
    t.g.anadirColumna(std::make_shared<TAdvColumna>("e", aalgIzquierda, tcalgEdit, 4, 200, true));
    t.g.anadirObjeto(fila(1, "palabra otra"));
    t.g.updateObjetos();
    t.g.show();
    t.v.enfocar(t.g);
    const QRect caja = t.g.rectanguloEdicion(1, 0);
    ASSERT_GE(caja.left(), 0);
    // Opens the editor with a whole click on the grid. The next press goes to the editor, another
    // widget, so Qt does not join the two into a double click; the code has to compare the times
    // by itself.
    auto abrir = [&] {
        t.g.MouseDown(Qt::LeftButton, {}, caja.left() + 10, caja.center().y());
        t.g.MouseUp(Qt::LeftButton, {}, caja.left() + 10, caja.center().y());
        ASSERT_NE(t.g.EditorCelda(), nullptr);
    };
    abrir();
    // One millisecond short of the limit still counts as a double click, and the limit itself does
    // not. With an interval of 400, 399 selects the word under the cursor and 400 is an ordinary
    // click.
    reloj->advance(QApplication::doubleClickInterval() - 1);
    QTest::mousePress(t.g.EditorCelda(), Qt::LeftButton, {}, QPoint(8, 5));
    EXPECT_EQ(t.g.EditorCelda()->selectedText(), "palabra");
    QTest::mouseRelease(t.g.EditorCelda(), Qt::LeftButton, {}, QPoint(8, 5));
    // Later than the double-click time: an ordinary click.
    t.g.MouseDown(Qt::LeftButton, {}, 2, 2);
    // The press near the corner falls outside the edited cell and closed the editor, so this call
    // opens it again and the time is counted from here.
    abrir();
    reloj->advance(QApplication::doubleClickInterval());
    // Away from the first press, so that the line edit's own triple click does not apply.
    QTest::mousePress(t.g.EditorCelda(), Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_TRUE(t.g.EditorCelda()->selectedText().isEmpty());
    QTest::mouseRelease(t.g.EditorCelda(), Qt::LeftButton, {}, QPoint(60, 5));
}

// Rows added one at a time (each laid out alone while the rest of the layout holds) end with the heights and
// column widths of one full layout of the same rows: at the end, in the middle, with open children, across
// the point where the rows outgrow the grid (the scroll bar narrows the shared column) and after a text of
// an existing row changed and the grid was laid out again.
TEST(AdvListGrid, FilasAnadidasUnaAUnaComoUnaDisposicionCompleta)
{
    // The number of words goes from 1 to 9 in an order that looks mixed but is the same on each
    // run: i = 0 gives 1 and i = 5 gives 35 % 9 + 1 = 9. Neighbouring rows thus differ in length,
    // and a height given to the wrong row shows up.
    auto texto = [](int i) {
        return QStringLiteral("fila %1 ").arg(i) + QString("palabra ").repeated(1 + (i * 7) % 9);
    };
    auto preparar = [](TAdvListGrid& g) {
        g.setAdjustRowHeigh(true);
        g.setAdjustRowHeightMin(14);
        g.anadirColumna(std::make_shared<TAdvColumna>("c", aalgIzquierda, tcalgAjustada, 5, -1, true));
        g.anadirColumna(std::make_shared<TAdvColumna>("d", aalgIzquierda, tcalgTamanoFijo, 5, 60, true));
    };
    // Gathers the height of each grid row, the fixed one included, with the width of the shared
    // column at the end. One comparison then covers both, and a different number of rows fails
    // too.
    auto alturas = [](TAdvListGrid& g) {
        std::vector<int> h;
        for (int r = 0; r < g.RowCount(); ++r)
            h.push_back(g.RowHeights(r));
        h.push_back(g.ColWidths(0));
        return h;
    };
    Grid uno, completo;
    preparar(uno.g);
    preparar(completo.g);
    // The first grid is laid out while still empty, so that even its first row is added to an
    // existing layout.
    uno.g.updateObjetos();
    std::vector<TAdvObjetoGridPtr> orden; // the rows of `uno` in grid order
    // The places where the rows are inserted, counted from 0 among the visible rows. They mix the
    // start, the middle and the end, so heights already worked out have to move down with their
    // rows.
    const int posiciones[] = {0, 1, 0, 2, 1, 5, 3, 3, 0, 8, 4, 11, 6, 2, 14, 7, 9, 1, 0, 12};
    int id = 0;
    for (int p : posiciones) {
        auto f = fila(id, texto(id), {QStringLiteral("x y z w")});
        if (id == 5) { // a row with two open children: three rows at once
            f->addChild(fila(100, texto(100), {"h"}));
            f->addChild(fila(101, texto(101), {"h"}));
        }
        ++id;
        p = std::min<int>(p, uno.g.countObjetos());
        // This form takes the position and whether the node is open, and it updates the layout
        // itself: no updateObjetos follows. That is the path compared with the full layout of the
        // other grid.
        uno.g.anadirObjeto(f, p, true);
        orden.clear();
        for (int i = 0; i < uno.g.countObjetos(); ++i)
            orden.push_back(uno.g.getObjeto(i + uno.g.FixedRows()));
        completo.g.borrarObjetos();
        for (const auto& o : orden) {
            // The second grid gets new row objects with the same texts and not the rows
            // themselves, so nothing the first grid keeps in a row can reach it. The children
            // become plain rows here, since the comparison is about the visible rows.
            completo.g.anadirObjeto(fila(o->getId(), o->textos.at(0), {o->textos.at(1)}));
        }
        completo.g.updateObjetos();
        // A failure message carries this number: how many insertions had been made, the current
        // one included.
        SCOPED_TRACE(id);
        ASSERT_EQ(alturas(uno.g), alturas(completo.g));
    }
    // Past the grid's height at some point (the shared column narrowed by the scroll bar).
    EXPECT_LT(uno.g.ColWidths(0), 400 - 60 - 2);
    // A text changed, a full layout, then one more row: the changed row has its new height.
    orden.front()->textos[0] = QString("largo ").repeated(30);
    // The text was written straight into the row, without telling the grid. This call measures all
    // the rows again; the insertion after it lays out just its own row and takes the other heights
    // as they are.
    uno.g.Resize();
    uno.g.anadirObjeto(fila(99, "corta", {"x"}), 1, false);
    completo.g.borrarObjetos();
    for (int i = 0; i < uno.g.countObjetos(); ++i) {
        const auto o = uno.g.getObjeto(i + uno.g.FixedRows());
        completo.g.anadirObjeto(fila(o->getId(), o->textos.at(0), {o->textos.at(1)}));
    }
    completo.g.updateObjetos();
    EXPECT_EQ(alturas(uno.g), alturas(completo.g));
}
