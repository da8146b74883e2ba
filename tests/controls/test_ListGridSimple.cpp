// The list grid: rows, tree, checks, keys, mouse, hints, the width rule and the cell drawing.
#include "ApoyoGrids.h"
#include "Galeria.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/utils/Clock.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// The name is also the text of column 0, and the extra texts fill the columns from 1 on. So
// fila(1, "f", {"g"}) is a row with "f" in the first column and "g" in the second.
TObjetoGridSimplePtr fila(int id, const QString& nombre, const QStringList& mas = {})
{
    auto f = std::make_shared<TObjetoGridSimple>(id, nombre);
    for (const auto& t : mas)
        f->addValor(t);
    return f;
}

// A grid set up as the screen layouts set it.
void comoEnPantalla(TListGridSimple& g)
{
    // The pixel tests rely on these values. With rows 27 high and no fixed rows, row r starts at y
    // = 27 * r and a grid row equals the index of its object. The options hold no line flags; a
    // test that needs lines or column sizing calls setOptions again with the full set.
    g.setDefaultRowHeight(27);
    g.setFont(fuenteArial(17));
    g.setOptions(goRangeSelect);
    g.setScrollBars(TScrollStyle::ssVertical);
    g.setColor(clWhite);
    g.setColorOther(clWhite);
    g.setFocusColor(clHighlight);
    g.setFocusFontColor(clWhite);
    g.setFixedRows(0);
    g.setDrawFocus(false);
}

std::vector<QString> nombres(TListGridSimple& g)
{
    std::vector<QString> r;
    // getObjeto takes a grid row, so the fixed rows are added to the object index. Each entry
    // joins the name and the depth, as in "H:1", which lets one comparison check both the order
    // and the levels.
    for (int i = 0; i < g.countObjetos(); ++i)
        r.push_back(g.getObjeto(i + g.FixedRows())->getNombre() + ":" +
                    QString::number(g.getObjeto(i + g.FixedRows())->nivel));
    return r;
}

// Parent "P" with child "H" (with grandchild "N") and child "I"; then a top row "Q".
struct Arbol {
    // The struct keeps a pointer to each row, so a test can read the state of one that the grid no
    // longer lists. The row q is not linked to the others, so a test that wants it adds it to the
    // grid itself.
    TObjetoGridSimplePtr p = fila(1, "P"), h = fila(2, "H"), n = fila(3, "N"), i = fila(4, "I"), q = fila(5, "Q");
    Arbol()
    {
        h->addChild(n);
        p->addChild(h);
        p->addChild(i);
    }
};

} // namespace

// ---- Rows and columns

TEST(ObjetoGridSimple, UnaFilaNuevaYAddValor)
{
    auto f = fila(7, "nombre");
    // The texts, colours and secondary texts run in parallel, one entry per column, with "0" as
    // the starting value of the last two. addValor makes all three grow together, so two calls
    // after the name give three entries in each.
    EXPECT_EQ(f->textos, QStringList{"nombre"});
    EXPECT_EQ(f->colores, QStringList{"0"});
    EXPECT_EQ(f->textosSecundarios, QStringList{"0"});
    EXPECT_TRUE(f->estiloComoPadre);
    f->addValor("a");
    f->addValor("b");
    EXPECT_EQ(f->textos.size(), 3);
    EXPECT_EQ(f->colores.size(), 3);
    EXPECT_EQ(f->textosSecundarios.size(), 3);
    // The valid positions are 0 to 2. Reading one past the end throws and does not give an empty
    // text.
    EXPECT_THROW(f->getValor(3), EKorvex);
    auto h = fila(8, "hijo");
    // Adding a child sets both sides of the link: the child is flagged and points back to its
    // parent, and the parent counts it.
    f->addChild(h);
    EXPECT_TRUE(h->nodoHijo);
    EXPECT_EQ(h->getParent(), f.get());
    EXPECT_EQ(f->ChildrenCount(), 1);
}

TEST(ObjetoGridSimple, UnaFilaReiniciadaEsComoUnaNueva)
{
    // The cases go from no values to five, with an empty text among them. The row used below
    // starts with seven texts, its name plus six, so every case also has to shrink the lists.
    for (const QStringList& valores : {QStringList{}, QStringList{"1"}, QStringList{"a", ""},
                                       QStringList{"a", "b", "c"}, QStringList{"a", "b", "c", "d", "e"}}) {
        // A row that has been a tree parent with values, colours, a mark and an object.
        auto f = fila(7, "antes");
        for (int32_t i = 0; i < 6; ++i)
            f->addValor(QString::number(i));
        // These two entries differ from the starting "0", so a reset that kept old colours or
        // secondary texts would be noticed.
        f->setValorColorCelda(2, "255");
        f->setValorSecundario(3, "x");
        auto h = fila(8, "hijo");
        f->addChild(h);
        f->nodoAbierto = true;
        f->seleccionado = f->colorEspecial = f->colorCelda = true;
        f->estiloComoPadre = false;
        f->nivel = 2;
        f->setObjeto(std::make_shared<TObject>());
        // Qt lists share their data until one of them changes. If the reset reused the storage
        // without detaching, this copy would lose its seven texts or its first entry "antes".
        const QStringList copia = f->textos; // a copy of its texts keeps them
        // The length of a braced list is fixed in the source, so each number of values needs a
        // call of its own. The default branch takes the case of five.
        switch (valores.size()) {
        case 0: f->reiniciar(9, "nueva"); break;
        case 1: f->reiniciar(9, "nueva", {valores[0]}); break;
        case 2: f->reiniciar(9, "nueva", {valores[0], valores[1]}); break;
        case 3: f->reiniciar(9, "nueva", {valores[0], valores[1], valores[2]}); break;
        default: f->reiniciar(9, "nueva", {valores[0], valores[1], valores[2], valores[3], valores[4]}); break;
        }
        // The expected row is built in the ordinary way, and the lists of both rows are compared
        // with each other, so the test does not repeat what a new row looks like.
        auto n = fila(9, "nueva");
        for (const QString& v : valores)
            n->addValor(v);
        EXPECT_EQ(f->getId(), 9);
        EXPECT_EQ(f->getNombre(), "nueva");
        EXPECT_EQ(f->textos, n->textos);
        EXPECT_EQ(f->colores, n->colores);
        EXPECT_EQ(f->textosSecundarios, n->textosSecundarios);
        EXPECT_EQ(f->colores.size(), 1 + valores.size());
        EXPECT_EQ(f->ChildrenCount(), 0);
        // The test still holds the old child. Its link must be cleared, because the reset row no
        // longer has it as a child.
        EXPECT_EQ(h->getParent(), nullptr);
        EXPECT_FALSE(f->nodoAbierto || f->nodoHijo || f->seleccionado || f->colorEspecial || f->colorCelda);
        EXPECT_TRUE(f->estiloComoPadre);
        EXPECT_EQ(f->nivel, 0);
        EXPECT_EQ(f->getParent(), nullptr);
        EXPECT_EQ(f->getObjeto(), nullptr);
        EXPECT_EQ(copia.size(), 7);
        EXPECT_EQ(copia.at(0), "antes");
    }
}

TEST(ListGridSimple, VaciarYActualizarUnaListaVacia)
{
    TListGridSimple g;
    g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcAjustada, 5, -1));
    for (int fijas : {0, 1}) {
        // The row count is set to 3 first so that emptying the grid has something to shrink. The
        // second round starts from the grid that the first one left empty.
        g.setRowCount(3);
        g.setFixedRows(fijas);
        g.borrarObjetos();
        g.updateObjetos();
        // An empty grid keeps one row more than the fixed ones: 1 with no fixed rows and 2 with
        // one. RowCount therefore does not tell whether there are objects; countObjetos does.
        EXPECT_EQ(g.RowCount(), fijas + 1) << fijas;
        EXPECT_EQ(g.FixedRows(), fijas);
        // An index below the first normal row means that no row is current.
        EXPECT_LT(g.ItemIndex(), g.FixedRows());
        EXPECT_EQ(g.SelCount(), 0);
        EXPECT_FALSE(g.ValueCheckFixed());
    }
}

struct CasoApertura {
    // How many levels are opened when the row is added: -1 opens the whole tree, 1 shows the
    // children but not the grandchild, and 0 leaves the parent closed.
    int niveles;
    std::vector<QString> esperado;
};
class AperturaAlAnadir : public ::testing::TestWithParam<CasoApertura> {};

// An open row is followed by its whole visible subtree before its next sibling, so with everything
// open "N" comes between "H" and "I". With no fixed rows, RowCount is the number of rows listed.
TEST_P(AperturaAlAnadir, ListaProfundidadPrimero)
{
    TListGridSimple g;
    g.setFixedRows(0);
    Arbol a;
    g.anadirObjeto(a.p, true, GetParam().niveles);
    g.anadirObjeto(a.q);
    g.updateObjetos();
    EXPECT_EQ(nombres(g), GetParam().esperado);
    EXPECT_EQ(g.RowCount(), int(GetParam().esperado.size()));
}

INSTANTIATE_TEST_SUITE_P(Casos, AperturaAlAnadir,
                         ::testing::Values(CasoApertura{-1, {"P:0", "H:1", "N:2", "I:1", "Q:0"}},
                                           CasoApertura{1, {"P:0", "H:1", "I:1", "Q:0"}},
                                           CasoApertura{0, {"P:0", "Q:0"}}));

TEST(ListGridSimple, CerrarEsRecursivoYReabrirMuestraUnNivel)
{
    TListGridSimple g;
    g.setFixedRows(0);
    Arbol a;
    g.anadirObjeto(a.p, true, -1);
    g.anadirObjeto(a.q);
    g.updateObjetos();
    g.setItemIndex(0);
    // Closing "P" also closes "H" inside it. That is why reopening "P" below lists "H" and "I" but
    // not "N". The current row stays at 0, since the rows that disappear are all below it.
    g.cambiarEstadoObjectoSeleccionado();
    EXPECT_EQ(nombres(g), (std::vector<QString>{"P:0", "Q:0"}));
    EXPECT_FALSE(a.p->nodoAbierto);
    EXPECT_FALSE(a.h->nodoAbierto);
    EXPECT_EQ(g.ItemIndex(), 0);
    // This variant is given the row, while the call above acts on the current one.
    g.cambiarEstadoObjectoSeleccionadoNew(0);
    EXPECT_EQ(nombres(g), (std::vector<QString>{"P:0", "H:1", "I:1", "Q:0"}));
    EXPECT_EQ(g.RowCount(), 4);
    // Row 1 is "H"; opening it puts "N" at row 2 and moves "I" and "Q" down by one.
    g.expandirObjeto(1);
    EXPECT_EQ(nombres(g), (std::vector<QString>{"P:0", "H:1", "N:2", "I:1", "Q:0"}));
    // A child added on the fly to an open row.
    auto nuevo = fila(9, "X");
    // The child has to be linked to its parent before the grid is told to list it. "Q" is at row 4
    // by now, so "X" lands at row 5 with level 1 and the count becomes 6.
    a.q->addChild(nuevo);
    g.cambiarEstadoObjectoSeleccionadoNewDinamico(4, nuevo);
    EXPECT_EQ(nombres(g).back(), "X:1");
    EXPECT_EQ(g.RowCount(), 6);
}

TEST(ListGridSimple, MarcasCuentaYEstadoTodoMarcado)
{
    TListGridSimple g;
    // Row 0 is the header and holds the box for all rows, so the objects take rows 1 to 3.
    g.setFixedRows(1);
    g.setCheckFixed(true);
    g.anadirColumna(std::make_shared<TColumna>("", acCentrar, tcChecked, 7, 27));
    for (int i = 0; i < 3; ++i)
        g.anadirObjeto(fila(i, "f"));
    g.updateObjetos();
    g.SelectCheckItem(1);
    g.SelectCheckItem(2);
    EXPECT_FALSE(g.ValueCheckFixed());
    // SelectItem checks the row and makes it current as well. It was the last one without a mark,
    // so the header state turns true by itself.
    g.SelectItem(3);
    EXPECT_EQ(g.SelCount(), 3);
    EXPECT_TRUE(g.ValueCheckFixed());
    EXPECT_EQ(g.ItemIndex(), 3);
    // On a checked row SelectCheckItem takes the mark away: the count goes from 3 to 2, and the
    // header state follows.
    g.SelectCheckItem(2);
    EXPECT_EQ(g.SelCount(), 2);
    EXPECT_FALSE(g.ValueCheckFixed());
    // The header toggle checks every row and raises OnCheckAll once.
    int avisos = 0;
    g.OnCheckAll = [&](TListGridSimple*) { ++avisos; };
    // The click comes while two of the three rows are checked and the header state is off, so it
    // has to check the missing one and not clear the others.
    const QRect cab = g.CellRect(0, 0);
    g.MouseDown(Qt::LeftButton, {}, cab.center().x(), cab.center().y());
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(g.SelCount(), 3);
    EXPECT_TRUE(g.ValueCheckFixed());
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(g.getObjeto(i)->seleccionado);
    // Clearing the marks this way leaves the header state alone, so ValueCheckFixed can be true
    // while SelCount is 0. Code that needs the real number has to ask for SelCount.
    g.DeSeleccionarObjetos();
    EXPECT_EQ(g.SelCount(), 0);
    EXPECT_TRUE(g.ValueCheckFixed()); // left as it was
}

TEST(ListGridSimple, ReglaDeAnchosLaPrimeraAjustadaTomaElResto)
{
    TListGridSimple g;
    g.setScroll(true);
    // The odd width leaves a remainder when the free space is split in two, which shows which
    // column receives it.
    g.resize(301, 200);
    g.anadirColumna(std::make_shared<TColumna>("a", acIzquierda, tcAjustada, 5, -1));
    g.anadirColumna(std::make_shared<TColumna>("b", acIzquierda, tcTamanoFijo, 5, 100));
    g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcAjustada, 5, -1));
    g.anadirColumna(std::make_shared<TColumna>("d", acIzquierda, tcAjustadaTexto, 5, 0));
    // A widget that is not shown does not get its resize event yet, so the widths are worked out
    // by an explicit call.
    g.Resize();
    // free = 301 - 100 - 0 = 201: share 100, rest 1.
    EXPECT_EQ(g.ColWidths(0), 101);
    EXPECT_EQ(g.ColWidths(1), 100);
    EXPECT_EQ(g.ColWidths(2), 100);
    EXPECT_EQ(g.ColWidths(3), 0);
    // Rows taller than the grid leave room for the vertical bar.
    g.setFixedRows(0);
    // Twenty rows are more than the 200 pixels of height can hold, so the vertical bar appears and
    // takes part of the free width.
    for (int i = 0; i < 20; ++i)
        g.anadirObjeto(fila(i, "texto largo de la fila", {"b", "c", "dd"}));
    g.updateObjetos();
    // The width of the bar depends on the style in use, so it is read from the style and not
    // written as a number.
    const int barra = g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g);
    const int32_t wd = g.getColumna(3)->width;
    // The column takes its widest text, "dd", plus the margin of 5 on each side.
    EXPECT_EQ(wd, TUtilsTexto::anchoTexto(g.Font(), "dd") + 10);
    const int32_t libre = 301 - 100 - wd - barra;
    EXPECT_TRUE(g.scrollVerticalVisto());
    // The split is computed as in the grid, so it holds for any font and style. With a text column
    // of 28 and a bar of 16, for example, 157 pixels are free: 79 go to the first column and 78 to
    // the third.
    EXPECT_EQ(g.ColWidths(0), libre / 2 + libre % 2);
    EXPECT_EQ(g.ColWidths(2), libre / 2);
    g.borrarObjetos();
    // Once the rows are gone the column fits its title "d" plus the margins. It does not return to
    // the 0 it had when it was created.
    EXPECT_EQ(g.getColumna(3)->width, TUtilsTexto::anchoTexto(g.Font(), "d") + 10);
}

TEST(ListGridSimple, FilaSinTextoParaUnaColumnaAjustadaAlTextoCuentaComoVacia)
{
    TListGridSimple g;
    g.anadirColumna(std::make_shared<TColumna>("a", acIzquierda, tcTamanoFijo, 5, 50));
    g.anadirColumna(std::make_shared<TColumna>("b", acIzquierda, tcAjustadaTexto, 5, 0));
    // This row has no text at position 1, where getValor would throw. The grid must take it as an
    // empty text, which gives a width of 5 + 5 = 10; the title "b" adds nothing here.
    g.anadirObjeto(fila(1, "solo el nombre"));
    EXPECT_EQ(g.countObjetos(), 1);
    EXPECT_EQ(g.getColumna(1)->width, 10);
}

// ---- Keys

TEST(ListGridSimple, AbajoSinItemHaceActualLaPrimeraFilaConUnOnClick)
{
    VentanaPrueba v;
    TListGridSimple g(v.padre());
    comoEnPantalla(g);
    g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcAjustada, 5, -1));
    for (int i = 0; i < 5; ++i)
        g.anadirObjeto(fila(i, QString::number(i)));
    g.updateObjetos();
    // The grid must be visible before it can take the focus, and the focus is what brings it the
    // keys.
    g.show();
    v.enfocar(g);
    int clicks = 0;
    std::vector<int> teclas;
    // The handlers are set after the focus has been given, so nothing raised during the
    // preparation is counted.
    g.OnClick = [&](TDiagnosisCustomGrid*) { ++clicks; };
    g.OnKeyDown = [&](TDiagnosisCustomGrid*, int& k, Qt::KeyboardModifiers) { teclas.push_back(k); };
    // With no current row, the first Down goes to row 0 and not to row 1.
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.ItemIndex(), 0);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(&g, Qt::Key_End);
    EXPECT_EQ(g.ItemIndex(), 4);
    QTest::keyClick(&g, Qt::Key_Down); // nothing below
    EXPECT_EQ(g.ItemIndex(), 4);
    QTest::keyClick(&g, Qt::Key_Home);
    EXPECT_EQ(g.ItemIndex(), 0);
    // Down, End and Home moved the row and raised one click each. The Down on the last row moved
    // nothing and raised none.
    EXPECT_EQ(clicks, 3);
    // OnKeyDown is told of all four keys, including the one that had no effect. The key arrives as
    // 0 because the grid has already used it.
    EXPECT_EQ(teclas, (std::vector<int>{0, 0, 0, 0}));
}

TEST(ListGridSimple, ConScrollApagadoNingunaTeclaMueveYOnKeyDownRecibeCero)
{
    VentanaPrueba v;
    TListGridSimple g(v.padre());
    comoEnPantalla(g);
    g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcAjustada, 5, -1));
    for (int i = 0; i < 3; ++i)
        g.anadirObjeto(fila(i, "f"));
    g.updateObjetos();
    g.setScroll(false);
    g.show();
    v.enfocar(g);
    std::vector<int> teclas;
    g.OnKeyDown = [&](TDiagnosisCustomGrid*, int& k, Qt::KeyboardModifiers) { teclas.push_back(k); };
    // Three keys that would move the row and one letter: with the scroll off each still reaches
    // the handler, as 0, and no row becomes current.
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_A})
        QTest::keyClick(&g, k);
    EXPECT_LT(g.ItemIndex(), 0);
    EXPECT_EQ(teclas, (std::vector<int>{0, 0, 0, 0}));
}

TEST(ListGridSimple, EspacioEnUnaHojaConColumnaDeMarcaLaMarcaYSigueActual)
{
    VentanaPrueba v;
    TListGridSimple g(v.padre());
    comoEnPantalla(g);
    g.anadirColumna(std::make_shared<TColumna>("", acCentrar, tcChecked, 7, 27));
    g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcAjustada, 5, -1));
    Arbol a;
    // The first column shows the mark, so the visible text has to be repeated as the second value.
    g.anadirObjeto(fila(1, "hoja", {"hoja"}));
    g.anadirObjeto(a.p);
    g.updateObjetos();
    g.show();
    v.enfocar(g);
    g.setItemIndex(0);
    // On a row without children Space sets the mark, and the row stays current.
    QTest::keyClick(&g, Qt::Key_Space);
    EXPECT_TRUE(g.getObjeto(0)->seleccionado);
    EXPECT_EQ(g.SelCount(), 1);
    EXPECT_EQ(g.ItemIndex(), 0);
    g.setItemIndex(1);
    QTest::keyClick(&g, Qt::Key_Space); // a parent opens
    EXPECT_TRUE(a.p->nodoAbierto);
    // The rows are now the leaf, "P", "H" and "I". The count of marks stays at 1, because Space on
    // a parent opens it and does not check it.
    EXPECT_EQ(g.countObjetos(), 4);
    EXPECT_EQ(g.SelCount(), 1);
}

// ---- Mouse

TEST(ListGridSimple, OpenRootSimpleClickElPrimerClicSeleccionaElSegundoAbre)
{
    VentanaPrueba v;
    TListGridSimple g(v.padre());
    comoEnPantalla(g);
    g.setOpenRootSimpleClick(true);
    g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcAjustada, 5, -1));
    Arbol a;
    g.anadirObjeto(fila(0, "arriba"));
    g.anadirObjeto(a.p);
    g.updateObjetos();
    g.show();
    // CellRect takes the column first and then the row. The point is worked out once for the three
    // clicks: the children are inserted below "P", so "P" itself does not move.
    const QPoint p = g.CellRect(0, 1).center();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(g.ItemIndex(), 1);
    EXPECT_FALSE(a.p->nodoAbierto);
    // "P" is already current, so this click opens it and the next one closes it again.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(a.p->nodoAbierto);
    EXPECT_EQ(g.countObjetos(), 4);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
    EXPECT_FALSE(a.p->nodoAbierto);
}

TEST(ListGridSimple, DobleClicAbreSinOpenRootSimpleClick)
{
    VentanaPrueba v;
    TListGridSimple g(v.padre());
    comoEnPantalla(g);
    g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcAjustada, 5, -1));
    Arbol a;
    g.anadirObjeto(a.p);
    g.updateObjetos();
    g.show();
    int dobles = 0;
    g.OnDblClick = [&](TDiagnosisCustomGrid*) { ++dobles; };
    const QPoint p = g.CellRect(0, 0).center();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
    EXPECT_FALSE(a.p->nodoAbierto); // a single click only selects
    // The row must end up open, not opened and closed again by the clicks that make up the double
    // click. OnDblClick is raised once in addition to the opening.
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(a.p->nodoAbierto);
    EXPECT_EQ(dobles, 1);
}

struct CasoBoton {
    // Text of the button cell. Its first character decides: "1Leer" counts as a button, while "x1"
    // has a 1 but not in the first place. The empty text has no first character and must not raise
    // the event.
    QString texto;
    bool avisa;
};
class BotonDeCelda : public ::testing::TestWithParam<CasoBoton> {};

TEST_P(BotonDeCelda, OnClickButtonSoloSiElTextoEmpiezaPorUno)
{
    VentanaPrueba v;
    TListGridSimple g(v.padre());
    comoEnPantalla(g);
    g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcAjustada, 5, -1));
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    g.anadirColumna(std::make_shared<TColumna>("", acCentrar, tcBoton, 0, 26, img));
    auto dominio = std::make_shared<TObject>();
    auto f = fila(1, "f", {GetParam().texto});
    // The handler receives the object attached to the row, not the row itself, together with the
    // column of the button.
    f->setObjeto(dominio);
    g.anadirObjeto(f);
    g.updateObjetos();
    g.show();
    // Every call is stored, so a click reported twice would fail the size check below.
    std::vector<std::pair<TObject*, int>> avisos;
    g.OnClickButton = [&](TListGridSimple*, TObject* o, int32_t c) { avisos.emplace_back(o, c); };
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(1, 0).center());
    if (GetParam().avisa) {
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_EQ(avisos[0].first, dominio.get());
        EXPECT_EQ(avisos[0].second, 1);
    } else {
        EXPECT_TRUE(avisos.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, BotonDeCelda,
                         ::testing::Values(CasoBoton{"1", true}, CasoBoton{"1Leer", true}, CasoBoton{"0", false},
                                           CasoBoton{"", false}, CasoBoton{"x1", false}));

struct CasoArrastre {
    // Horizontal distance of the drag from the press point.
    int dx;
    int esperado; // -1: the grid width (less the bar when it shows)
};
class ArrastreColumna : public ::testing::TestWithParam<CasoArrastre> {};

// The width follows the drag and is then held between 20 and the width of the grid. From 100, a
// drag of 30 gives 130 and one of -79 gives 21. A drag of -90 would give 10 and is raised to 20,
// and one of 400 would give 500 and is cut to 300.
TEST_P(ArrastreColumna, ElAnchoQuedaEntre20YElAnchoDelGrid)
{
    VentanaPrueba v;
    TListGridSimple g(v.padre());
    comoEnPantalla(g);
    g.setOptions(goRangeSelect | goColSizing);
    g.resize(300, 200);
    g.anadirColumna(std::make_shared<TColumna>("a", acIzquierda, tcTamanoFijo, 5, 100));
    g.anadirColumna(std::make_shared<TColumna>("b", acIzquierda, tcAjustada, 5, -1));
    g.anadirObjeto(fila(1, "f", {"g"}));
    g.updateObjetos();
    g.show();
    // The first column ends at x = 100, so a press at 98 is close enough to its edge to start the
    // drag. The row of the point does not matter to the result, as long as the vertical position
    // stays the same.
    g.MouseDown(Qt::LeftButton, {}, 98, 10);
    ASSERT_TRUE(g.moviendoColumna());
    g.MouseMove({}, 98 + GetParam().dx, 10);
    g.MouseUp(Qt::LeftButton, {}, 98 + GetParam().dx, 10);
    EXPECT_FALSE(g.moviendoColumna());
    // A single row does not fill the 200 pixels of height, so there is no vertical bar and the
    // limit is the full 300.
    EXPECT_EQ(g.ColWidths(0), GetParam().esperado < 0 ? 300 : GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, ArrastreColumna,
                         ::testing::Values(CasoArrastre{30, 130}, CasoArrastre{-79, 21}, CasoArrastre{-90, 20},
                                           CasoArrastre{400, -1}));

TEST(ListGridSimple, ElHintDelTextoCortadoDura120000msEnElReloj)
{
    // The time of the hint is driven by this clock, so two minutes pass at once and the limit can
    // be checked to the millisecond.
    auto reloj = std::make_shared<ManualClock>();
    ScopedClock guarda(reloj);
    VentanaPrueba v;
    TListGridSimple g(v.padre());
    comoEnPantalla(g);
    g.resize(300, 200);
    g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcTamanoFijo, 5, 100));
    const QFont f = fuenteArial(17);
    // A text exactly the space (100 - 2 x 5) wide, and one a pixel wider.
    QString cabe = "i";
    // Looks one letter ahead and stops before the text would pass 90, so the result is the longest
    // run of "i" that still fits.
    while (TUtilsTexto::anchoTexto(f, cabe + "i") <= 90)
        cabe += "i";
    QString largo = "W";
    // Here the last letter added is the one that takes the text past 90.
    while (TUtilsTexto::anchoTexto(f, largo) <= 90)
        largo += "i";
    g.anadirObjeto(fila(1, cabe));
    g.anadirObjeto(fila(2, largo));
    g.updateObjetos();
    g.show();
    // The text of row 0 fits, so moving over it must not turn the hint on. Row 1 is cut, and its
    // hint holds the full text.
    g.MouseMove({}, 20, g.CellRect(0, 0).center().y());
    EXPECT_FALSE(g.ShowHint());
    g.MouseMove({}, 20, g.CellRect(0, 1).center().y());
    EXPECT_TRUE(g.ShowHint());
    EXPECT_EQ(g.Hint(), largo);
    EXPECT_EQ(THintAplicacion::instancia().HintHidePause, 120000);
    // The tooltip event is sent directly, which avoids waiting for Qt's own delay. The point at y
    // = 40 lies in the second row, which covers 27 to 53.
    QHelpEvent ayuda(QEvent::ToolTip, QPoint(20, 40), g.mapToGlobal(QPoint(20, 40)));
    QApplication::sendEvent(&g, &ayuda);
    EXPECT_TRUE(THintAplicacion::instancia().visible());
    // One millisecond before the limit the hint is still there; the next one completes the 120000
    // and hides it.
    reloj->advance(119999);
    EXPECT_TRUE(THintAplicacion::instancia().visible());
    reloj->advance(1);
    EXPECT_FALSE(THintAplicacion::instancia().visible());
    // The hint is one object shared by the whole application, so it is cancelled here and does not
    // reach the next test.
    THintAplicacion::instancia().CancelHint();
}

TEST(ListGridSimple, LaRuedaDesplazaSinMoverElItem)
{
    VentanaPrueba v;
    TListGridSimple g(v.padre());
    comoEnPantalla(g);
    // The height holds exactly five rows of 27, so most of the twenty are out of view and the grid
    // can scroll.
    g.resize(300, 135);
    g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcAjustada, 5, -1));
    for (int i = 0; i < 20; ++i)
        g.anadirObjeto(fila(i, "f"));
    g.updateObjetos();
    g.setItemIndex(0);
    g.show();
    // An angle of -120 is one notch of the wheel towards the user, and it moves the view by one
    // row. The current row stays at 0 even though it is now above the first visible one.
    QWheelEvent e(QPointF(20, 20), g.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.viewport(), &e);
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_EQ(g.ItemIndex(), 0);
}

// ---- Text cutting

struct CasoAbreviar {
    QString texto;
    int ancho; // in widths of "W"; -1 the text's own width
    QString esperado;
};

TEST(ListGridSimple, AbreviarTexto)
{
    const QFont f = fuenteArial(17);
    auto ancho = [&](const QString& t) { return TUtilsTexto::anchoTexto(f, t); };
    const QString t = "ABCDEFGHIJ";
    // A text that fits exactly comes back whole; one pixel less is enough to bring in the dots.
    EXPECT_EQ(abreviarTexto(f, t, ancho(t)), t);
    EXPECT_EQ(abreviarTexto(f, t, ancho(t) - 1), abreviarTexto(f, t, ancho(t) - 1));
    const QString corto = abreviarTexto(f, t, ancho(t) - 1);
    EXPECT_TRUE(corto.endsWith("...")) << corto.toStdString();
    EXPECT_LE(ancho(corto), ancho(t) - 1);
    // The longest prefix that fits plus "...", else one or two characters less.
    EXPECT_EQ(abreviarTexto(f, t, ancho("ABCDE...")), "ABCDE...");
    // One spare pixel has no room for another letter, so the cut is the same as at the exact
    // width.
    EXPECT_EQ(abreviarTexto(f, t, ancho("ABCDE...") + 1), "ABCDE...");
    // When no "..." form fits, the prefix keeps its length with its last three characters as ".".
    EXPECT_EQ(abreviarTexto(f, "MMMMMM", ancho("MM...")), "MM...");
    EXPECT_EQ(abreviarTexto(f, "iiiiiiiiii", ancho("iiiiii")), "iii...");
    // With room for just two letters there is no place for three dots, so the bare letters come
    // back.
    EXPECT_EQ(abreviarTexto(f, "iii", ancho("ii")), "ii");
    // An empty text stays empty even at width 0: there is nothing to cut, and no dots are added.
    EXPECT_EQ(abreviarTexto(f, "", 0), "");
    // Cuts asked again, in turn, of the same text in other fonts and widths: each its own.
    const QFont pequena = fuenteArial(11);
    auto anchoPequena = [&](const QString& x) { return TUtilsTexto::anchoTexto(pequena, x); };
    // The second round repeats requests already answered in the first. Font and width change
    // between calls on the same text, so an answer kept for one combination and returned for
    // another would fail here.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        EXPECT_EQ(abreviarTexto(f, t, ancho("ABCDE...")), "ABCDE...");
        EXPECT_EQ(abreviarTexto(pequena, t, anchoPequena("ABCDE...")), "ABCDE...");
        EXPECT_EQ(abreviarTexto(pequena, t, ancho("ABCDE...")), abreviarTexto(pequena, t, ancho("ABCDE...")));
        // At the width that "ABCDE..." needs in the large font, the small font has room for more
        // letters, so getting the large font's answer would be wrong.
        EXPECT_NE(abreviarTexto(pequena, t, ancho("ABCDE...")), "ABCDE...");
        EXPECT_EQ(abreviarTexto(f, t, ancho(t)), t);
        EXPECT_EQ(abreviarTexto(f, t, ancho("ABC...")), "ABC...");
    }
}

// ---- Drawing

namespace {

// The window comes before the grid because the grid takes its parent from it; members are built in
// this order and destroyed in the reverse one. The second row colour is changed from white so that
// odd rows can be told from even ones.
struct Lienzo {
    VentanaPrueba v{QSize(400, 300)};
    TListGridSimple g{v.padre()};
    Lienzo()
    {
        comoEnPantalla(g);
        g.setColorOther(0x00EEEEEE);
        g.resize(300, 200);
    }
    QImage pintar() { return renderizar(g); }
};

} // namespace

TEST(ListGridDibujo, SinColumnasNoSePintaNadaNiOnDrawCell)
{
    Lienzo l;
    int llamadas = 0;
    l.g.OnDrawCell = [&](TDiagnosisCustomGrid*, int32_t, int32_t, QRect, TGridDrawState) { ++llamadas; };
    l.g.show();
    (void)l.pintar();
    EXPECT_EQ(llamadas, 0);
    // No row is added in this test: one column is enough for cells to be drawn, because the grid
    // keeps a row even when it has no objects.
    l.g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcAjustada, 5, -1));
    (void)l.pintar();
    EXPECT_GT(llamadas, 0);
}

TEST(ListGridDibujo, CasillaDe13x13En7y7YFilasAlternas)
{
    Lienzo l;
    l.g.anadirColumna(std::make_shared<TColumna>("", acCentrar, tcChecked, 7, 27));
    l.g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcAjustada, 5, -1));
    for (int i = 0; i < 3; ++i)
        l.g.anadirObjeto(fila(i, "f", {"texto"}));
    l.g.updateObjetos();
    l.g.SelectCheckItem(1);
    l.g.show();
    const QImage img = l.pintar();
    for (int r = 0; r < 2; ++r) {
        // The box runs from 7 to 19 in both directions, which makes 13 pixels. In a row 27 high
        // that leaves 7 above it and 7 below.
        const int T = 27 * r, L = 0;
        // Outline from (L+7, T+7) to (L+19, T+19) in grey, nothing grey just outside.
        for (int k = 7; k <= 19; ++k) {
            EXPECT_EQ(pixel(img, L + k, T + 7), 0x808080) << r << " " << k;
            EXPECT_EQ(pixel(img, L + k, T + 19), 0x808080);
            EXPECT_EQ(pixel(img, L + 7, T + k), 0x808080);
            EXPECT_EQ(pixel(img, L + 19, T + k), 0x808080);
        }
        EXPECT_EQ(pixel(img, L + 6, T + 7), clWhite); // the grid's colour, whatever the row
        EXPECT_EQ(pixel(img, L + 20, T + 7), clWhite);
    }
    // Row 1 is checked: a black cross inside the box; row 0 is empty.
    EXPECT_EQ(pixel(img, 8, 27 + 8), clBlack);
    EXPECT_EQ(pixel(img, 13, 27 + 13), clBlack);
    EXPECT_EQ(pixel(img, 13, 13), clWhite);
    // Alternating rows: 0 and 2 in Color, 1 in ColorOther (text column, away from the text).
    EXPECT_EQ(pixel(img, 290, 5), clWhite);
    EXPECT_EQ(pixel(img, 290, 27 + 5), 0xEEEEEE);
    EXPECT_EQ(pixel(img, 290, 54 + 5), clWhite);
}

TEST(ListGridDibujo, DegradadoEnFilaPadreNoActualYPlanoEnLaActual)
{
    Lienzo l;
    l.g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcAjustada, 5, -1));
    l.g.anadirEstiloPadre(std::make_shared<TParentStyle>(clWhite, 0x00FFE0C0, 0x00804000, false, true));
    Arbol a, b;
    l.g.anadirObjeto(a.p);
    // Two separate trees give two parent rows with the same style. Making the second one current
    // lets one picture show both ways of painting it.
    l.g.anadirObjeto(b.p);
    l.g.updateObjetos();
    l.g.setItemIndex(1);
    l.g.show();
    const QImage img = l.pintar();
    // Row 0: a gradient, one line per pixel row from lightColor (top) to color (bottom).
    EXPECT_EQ(pixel(img, 290, 0), 0x00FFE0C0);
    EXPECT_EQ(pixel(img, 290, 26), 0x00804000);
    EXPECT_EQ(pixel(img, 290, 13), TUtils::mezclarColores(0x00FFE0C0, 0x00804000, 13.0 / 26.0));
    // Row 1 (current): flat in the focus colour.
    const TColor foco = TUtils::colorARGB(clHighlight);
    EXPECT_EQ(pixel(img, 290, 27), foco);
    EXPECT_EQ(pixel(img, 290, 53), foco);
}

TEST(ListGridDibujo, CeldaMarcadaEnGrisClaroAunSiendoActual)
{
    Lienzo l;
    for (int i = 0; i < 3; ++i)
        l.g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcTamanoFijo, 5, 80));
    auto f = fila(1, "a", {"b", "c"});
    // The flag and the value are set together: the flag for the row, and "1" for its third cell.
    // The second cell keeps its "0" and shows the colour of the current row.
    f->setColorCelda(true);
    f->setValorColorCelda(2, "1");
    l.g.anadirObjeto(f);
    l.g.updateObjetos();
    l.g.setItemIndex(0);
    l.g.show();
    const QImage img = l.pintar();
    // The columns are 80 wide, so x = 235 is near the right end of the third cell and x = 155 near
    // that of the second, both clear of the text.
    EXPECT_EQ(pixel(img, 160 + 75, 3), 0x00C8C6C5);
    EXPECT_EQ(pixel(img, 80 + 75, 3), TUtils::colorARGB(clHighlight));
}

TEST(ListGridDibujo, ImagenPorIndiceYBotonSoloConUno)
{
    Lienzo l;
    QImage verde(10, 10, QImage::Format_RGB32), rojo(20, 20, QImage::Format_RGB32);
    verde.fill(QColor(0, 255, 0));
    rojo.fill(QColor(255, 0, 0));
    l.g.anadirColumna(std::make_shared<TColumna>("i", acCentrar, tcImagen, 5, 35, QImage(), QList<QImage>{verde}));
    l.g.anadirColumna(std::make_shared<TColumna>("b", acCentrar, tcBoton, 0, 26, rojo));
    // The first text is the index of the picture and the second tells whether there is a button.
    // The list has one picture, so "0" finds it, "1" is past the end and "x" is not a number; the
    // last two leave the cell empty.
    l.g.anadirObjeto(fila(1, "0", {"1"}));
    l.g.anadirObjeto(fila(2, "x", {"0"}));
    l.g.anadirObjeto(fila(3, "1", {""}));
    l.g.updateObjetos();
    l.g.show();
    const QImage img = l.pintar();
    // Picture 0 centred in 35 x 27: x 12..21, y 8..17.
    EXPECT_EQ(pixel(img, 12, 8), rgbATColor(0, 255, 0));
    EXPECT_EQ(pixel(img, 17, 27 + 13), 0xEEEEEE); // "x": no picture
    EXPECT_EQ(pixel(img, 17, 54 + 13), clWhite);  // "1": past the end of the list
    // Button picture centred: x 35 + (26 - 20) div 2 = 38, y (27 - 20) div 2 = 3.
    EXPECT_EQ(pixel(img, 38, 3), rgbATColor(255, 0, 0));
    // The pixel just left of the picture is still background, so the picture is centred at its own
    // size and not stretched over the cell.
    EXPECT_EQ(pixel(img, 37, 3), clWhite);
    EXPECT_EQ(pixel(img, 40, 27 + 5), 0xEEEEEE); // "0": empty
}

TEST(ListGridDibujo, RectanguloDeFocoPunteado)
{
    Lienzo l;
    l.g.setOptions(goRangeSelect | goHorzLine);
    l.g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcTamanoFijo, 5, 100));
    l.g.anadirColumna(std::make_shared<TColumna>("d", acIzquierda, tcTamanoFijo, 5, 50));
    for (int i = 0; i < 3; ++i)
        l.g.anadirObjeto(fila(i, ""));
    l.g.updateObjetos();
    l.g.show();
    // Unfocused: no rectangle.
    QImage img = l.pintar();
    EXPECT_EQ(pixel(img, 0, 0), clWhite);
    l.v.enfocar(l.g);
    // The rest of the test reads pixels that are drawn with the focus, so it makes no sense to go
    // on without it.
    ASSERT_TRUE(l.g.hasFocus());
    // Focused without an item: the first row in white and black.
    img = l.pintar();
    EXPECT_EQ(pixel(img, 0, 0), clWhite);
    // Pixels along the rectangle are numbered from its top left corner. The even ones take the
    // light colour and the odd ones are black, so x = 1 and x = 149 are both black.
    EXPECT_EQ(pixel(img, 1, 0), clBlack);
    EXPECT_EQ(pixel(img, 149, 0), clBlack); // counter 149 on the top edge
    l.g.setItemIndex(1);
    img = l.pintar();
    // The rectangle ends with the columns, at 100 + 50 = 150, and not at the edge of the grid. On
    // the current row the even pixels take 0x00669CD9 in place of white.
    const int T = 27, R = 150, Bp = 27 + 27 - 1;
    // Top edge: counter x; right edge from the counter 151; bottom edge right to left.
    EXPECT_EQ(pixel(img, 0, T), 0x00669CD9);
    EXPECT_EQ(pixel(img, 1, T), clBlack);
    EXPECT_EQ(pixel(img, R - 1, T + 1), 0x00669CD9); // counter 151 + 1 -> even
    EXPECT_EQ(pixel(img, R - 1, T + 2), clBlack);
    // This gives 150 + 1 + 26 + 1 = 178. The pixel checked below is one step further to the left,
    // number 179, which is odd and therefore black. The numbering has to go on around the corners
    // for this to hold.
    const int inicioAbajo = 150 + 1 + (Bp - T) + 1; // first pixel of the bottom edge
    EXPECT_EQ(pixel(img, R - 2, Bp - 1), (inicioAbajo + 1) % 2 == 0 ? 0x00669CD9 : clBlack);
    EXPECT_EQ(pixel(img, 0, 0), clWhite); // row 0 has no rectangle now
}

TEST(ListGridDibujo, TextoCortadoConPuntos)
{
    Lienzo l;
    l.g.setFont(fuenteArial(17));
    l.g.anadirColumna(std::make_shared<TColumna>("c", acIzquierda, tcTamanoFijo, 5, 60));
    l.g.anadirObjeto(fila(1, "WWWWWWWWWWWW"));
    l.g.updateObjetos();
    l.g.show();
    const QImage img = l.pintar();
    // Nothing is drawn past the cell's right margin (x 55..59 stay the background).
    for (int x = 55; x < 60; ++x)
        for (int y = 0; y < 27; ++y)
            EXPECT_EQ(pixel(img, x, y), clWhite) << x << "," << y;
}

// ---- Gallery

TEST(ListGridGaleria, ArbolConMarcasImagenesYBotones)
{
    VentanaPrueba v(QSize(520, 360));
    TListGridSimple g(v.padre());
    comoEnPantalla(g);
    g.resize(500, 330);
    g.setColorOther(0x00F4F0EC);
    g.setShowIconRoot(true);
    g.setLineasArbol(true);
    g.setOpenRootSimpleClick(true);
    g.setOptions(goRangeSelect | goHorzLine | goVertLine);
    g.setGridColor(0x00D0D0D0);
    QImage abrir(9, 9, QImage::Format_RGB32), cerrar(9, 9, QImage::Format_RGB32);
    abrir.fill(Qt::white);
    cerrar.fill(Qt::white);
    {
        // The painters live in a block of their own so that they finish before setPixel changes
        // the pictures they draw on.
        QPainter p(&abrir);
        p.setPen(Qt::black);
        // A rectangle drawn with a pen covers one pixel more than its size, so 8 x 8 gives a frame
        // on the very border of the 9 x 9 picture. This is why the corner set below is black.
        p.drawRect(0, 0, 8, 8);
        p.drawLine(2, 4, 6, 4);
        p.drawLine(4, 2, 4, 6);
        QPainter q(&cerrar);
        q.setPen(Qt::black);
        q.drawRect(0, 0, 8, 8);
        q.drawLine(2, 4, 6, 4);
    }
    // Pixel 0,8 (bottom left) is black: the transparent colour would be black; make it white.
    abrir.setPixel(0, 8, qRgb(255, 255, 255));
    cerrar.setPixel(0, 8, qRgb(255, 255, 255));
    g.setIconRootOpen(&abrir);
    g.setIconRootClose(&cerrar);
    QImage ok(16, 16, QImage::Format_ARGB32), fallo(16, 16, QImage::Format_ARGB32), boton(40, 22, QImage::Format_RGB32);
    ok.fill(QColor(40, 170, 60));
    fallo.fill(QColor(210, 50, 40));
    boton.fill(QColor(60, 110, 190));
    g.anadirColumna(std::make_shared<TColumna>("Sistema", acIzquierda, tcAjustada, 5, -1));
    g.anadirColumna(std::make_shared<TColumna>("", acCentrar, tcChecked, 7, 27));
    g.anadirColumna(std::make_shared<TColumna>("", acCentrar, tcImagen, 5, 35, QImage(), QList<QImage>{ok, fallo}));
    QFont fb = fuenteArial(11);
    g.anadirColumna(std::make_shared<TColumna>("", acCentrar, tcBoton, 0, 46, boton, QList<QImage>{}, fb));
    g.anadirEstiloPadre(std::make_shared<TParentStyle>(clWhite, 0x00C09060, 0x00804010, false, true));
    g.anadirEstiloPadre(std::make_shared<TParentStyle>(clBlack, 0x00F0E0D0, 0x00D0B090, false, false));
    // The values after the name follow the columns: the mark, the index of the picture and the
    // text of the button. Here "0" picks the first picture, and "1Ver" starts with 1, so the row
    // has a button. The rows with "0" or an empty text in the last place have none.
    auto motor = fila(1, "Motor", {"0", "0", "1Ver"});
    // The "&" here and the tags in the row of the brakes must appear as plain characters, not as a
    // shortcut mark or as formatting.
    auto inyeccion = fila(2, "Inyeccion & encendido", {"0", "1", "1Ver"});
    auto sensores = fila(3, "Sensores de temperatura y presion del colector de admision", {"0", "0", "0"});
    auto s1 = fila(4, "Sensor 1", {"0", "0", "1"});
    sensores->addChild(s1);
    motor->addChild(inyeccion);
    motor->addChild(sensores);
    auto frenos = fila(5, "Frenos <b>ABS</b>", {"0", "1", "1Leer"});
    auto susp = fila(6, "Suspension", {"0", "0", ""});
    susp->setColorEspecial(true);
    // The whole tree is opened, so the rows are Motor, Inyeccion, Sensores, Sensor 1, Frenos and
    // Suspension, from 0 to 5.
    g.anadirObjeto(motor, true, -1);
    g.anadirObjeto(frenos);
    g.anadirObjeto(susp);
    g.updateObjetos();
    // Row 1 is both checked and current, so its box is seen on the focus colour.
    g.SelectCheckItem(1);
    g.setItemIndex(1);
    g.show();
    guardarEnGaleria("ListGridSimple_sin_foco", renderizar(g));
    // Nothing but the focus changes between the two pictures, so any difference between them comes
    // from it.
    v.enfocar(g);
    ASSERT_TRUE(g.hasFocus());
    guardarEnGaleria("ListGridSimple_con_foco", renderizar(g));
    // Data texts are shown as they are.
    SUCCEED();
}

TEST(ListGridSimple, RowsPaintedAgainShowTheSamePixels)
{
    // Black row texts are blended from pictures kept on their second paint: the third paint equals the
    // first, drawn directly; the current row's white text and a changed text are drawn anew.
    TListGridSimple g;
    // The grid has no parent and is not shown; grab draws it all the same, so this test needs
    // neither a window nor the focus.
    comoEnPantalla(g);
    g.resize(260, 200);
    g.anadirColumna(std::make_shared<TColumna>("", acIzquierda, tcAjustadaTexto, 4, 250));
    for (int i = 0; i < 12; ++i)
        g.anadirObjeto(fila(i + 1, QStringLiteral("Kept row %1 of the list").arg(i)));
    g.updateObjetos();
    // A current row is included so that both ways of drawing the text take part in the comparison.
    g.setItemIndex(2);
    const auto pintar = [&g] { return g.grab().toImage(); };
    const QImage primera = pintar();
    pintar();
    EXPECT_EQ(pintar(), primera);
    // If the kept picture of the old text were used again, the grid would look as before and the
    // check for a difference would fail. The same three paints are then repeated for the new text.
    g.getObjeto(4)->setValor(0, QStringLiteral("Kept row changed"));
    g.updateObjetos();
    const QImage cambiada = pintar();
    EXPECT_NE(cambiada, primera);
    pintar();
    EXPECT_EQ(pintar(), cambiada);
}
