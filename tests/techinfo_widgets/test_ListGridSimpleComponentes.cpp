// The component grid on the offscreen platform: widths with and without a scroll bar and by dragging, the
// option buttons as one group over columns 1 to 3, marks with the check-all box, the tree by one level,
// keys at the ends and the focus rectangle.
#include "techinfo/viewers/Unit_ListGridSimpleComponentes.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

// Inside the grid's own namespace: its row and column classes share their names with other grids'.
namespace korvex::componentes {

namespace {

// Builds a row whose values follow the list's order, so a text's index is its column: the first
// goes through the constructor, the rest through addValor. value(0) turns an empty list into one
// empty text instead of reading out of range.
TObjetoGridSimplePtr fila(const QStringList& textos)
{
    auto f = std::make_shared<TObjetoGridSimple>(-1, textos.value(0));
    for (qsizetype i = 1; i < textos.size(); ++i)
        f->addValor(textos.at(i));
    return f;
}

// A solid picture, filled because a new QImage starts with undefined pixels.
QImage opcion(QRgb color)
{
    QImage i(12, 12, QImage::Format_ARGB32);
    i.fill(color);
    return i;
}

// With no fixed rows, row 0 is the first object added. Both row colours are white, so a pixel
// check needn't care whether a row is odd or even.
struct Rejilla {
    TListGridSimpleComponentes g;
    explicit Rejilla(int ancho = 400, int alto = 200)
    {
        g.resize(ancho, alto);
        g.setFixedRows(0);
        g.setDefaultRowHeight(20);
        g.setColor(0xFFFFFF);
        g.setColorOther(0xFFFFFF);
    }
    // Call it after adding columns and objects; the events run here so that the grid is shown
    // before a test measures cells or clicks.
    void mostrar()
    {
        g.updateObjetos();
        g.show();
        QApplication::processEvents();
    }
    void click(int32_t col, int32_t row)
    {
        const QPoint p = g.CellRect(col, row).center();
        QTest::mouseMove(g.viewport(), p);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
    }
    QImage pintar()
    {
        QImage i(g.size(), QImage::Format_ARGB32);
        // A known colour, neither the white nor the black that the tests look for, so an unpainted
        // pixel can't pass for either.
        i.fill(Qt::magenta);
        g.render(&i);
        return i;
    }
};

} // namespace

TEST(ListGridSimpleComponentes, NoColumnsDrawNothingAndOverflowingRowsGiveTheScrollBarWidthUp)
{
    Rejilla r;
    r.g.anadirObjeto(fila({"A12"}));
    r.mostrar();
    const QImage vacia = r.pintar();
    // Nothing of the grid's own drawing: only what lies under the grid (no cell filled white).
    EXPECT_NE(vacia.pixel(5, 5), qRgb(255, 255, 255));

    // The tick column takes 27 pixels and leaves 101 for the two shared ones: 50 each, with the
    // odd pixel going to the first, hence 51 and 50.
    Rejilla s(27 + 101, 200);
    s.g.anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcChecked, 3, 27));
    s.g.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    s.g.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    s.g.anadirObjeto(fila({"", "A12", "ABS control unit"}));
    s.mostrar();
    EXPECT_FALSE(s.g.scrollVerticalVisto());
    EXPECT_EQ(s.g.ColWidths(1), 51);
    EXPECT_EQ(s.g.ColWidths(2), 50);
    // With these there are 21 rows of 20 pixels, 420 in a grid 200 high, so the scroll bar must
    // appear.
    for (int i = 0; i < 20; ++i)
        s.g.anadirObjeto(fila({"", QString("B%1").arg(i), "Sensor"}));
    s.g.updateObjetos();
    EXPECT_TRUE(s.g.scrollVerticalVisto());
    const int barra = s.g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &s.g);
    // Only the sum is checked, since the bar's width comes from the style and decides whether a
    // pixel is left over.
    EXPECT_EQ(s.g.ColWidths(1) + s.g.ColWidths(2), 101 - barra);
}

TEST(ListGridSimpleComponentes, ADraggedColumnStopsAtTheGridsWidthAndAtTwentyPixels)
{
    Rejilla r(300, 200);
    r.g.setOptions(r.g.Options() | goColSizing);
    r.g.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcTamanoFijo, 5, 100));
    r.g.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    r.g.anadirObjeto(fila({"A12", "ABS control unit"}));
    r.mostrar();
    struct Caso {
        int desde, hasta, ancho;
    };
    // The cases depend on their order. The first grabs the edge of the 100-pixel column at 98 and
    // pulls it far past the grid, which stops it at 300; the second can then find that edge at 298
    // and pulls it down to the minimum of 20.
    for (const Caso c : {Caso{98, 98 + 500, 300}, Caso{298, 1, 20}}) {
        QTest::mousePress(r.g.viewport(), Qt::LeftButton, {}, QPoint(c.desde, 10));
        QTest::mouseMove(r.g.viewport(), QPoint(c.hasta, 10));
        QTest::mouseRelease(r.g.viewport(), Qt::LeftButton, {}, QPoint(c.hasta, 10));
        EXPECT_EQ(r.g.ColWidths(0), c.ancho) << c.desde << " to " << c.hasta;
        QTest::qWait(0);
    }
}

TEST(ListGridSimpleComponentes, OptionCellsActAsOneGroupOverColumnsOneToThree)
{
    Rejilla r(400, 200);
    r.g.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    for (int i = 0; i < 3; ++i)
        r.g.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcBoton, 2, 80, opcion(qRgb(0, 200, 0)),
                                                     opcion(qRgb(200, 0, 0)), opcion(qRgb(0, 0, 200))));
    // "1" marks the chosen option, "2" one that can be chosen and "3" one that can't. Clicking
    // column 2 swaps the first two values; clicking the "3" in column 3 changes nothing and
    // doesn't call the handler.
    auto f = fila({"A12", "1", "2", "3"});
    r.g.anadirObjeto(f);
    r.mostrar();
    QList<int32_t> botones;
    r.g.OnClickButton = [&](TListGridSimpleComponentes*, const TObjectPtr&, int32_t col) { botones << col; };
    r.click(2, 0);
    EXPECT_EQ(f->textos, (QStringList{"A12", "2", "1", "3"}));
    EXPECT_EQ(botones, QList<int32_t>{2});
    r.click(3, 0);
    EXPECT_EQ(f->textos, (QStringList{"A12", "2", "1", "3"}));
    EXPECT_EQ(botones, QList<int32_t>{2});
}

TEST(ListGridSimpleComponentes, MarksFollowTheCheckAllBoxAndTheTreeOpensOneLevel)
{
    Rejilla r;
    r.g.anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcChecked, 3, 20));
    r.g.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    r.g.setCheckFixed(true);
    auto a = fila({"", "A12"}), b = fila({"", "B1"}), c = fila({"", "X1"});
    for (const auto& f : {a, b, c})
        r.g.anadirObjeto(f);
    r.mostrar();
    // The box is read before each mark, so it must stay off with 0, 1 and 2 rows marked and turn
    // on only after the third.
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(r.g.ValueCheckFixed()) << i;
        r.g.SelectItem(i);
    }
    EXPECT_TRUE(r.g.ValueCheckFixed());
    EXPECT_EQ(r.g.SelCount(), 3);
    // SelectItem toggles: row 1 is already marked, so this unmarks it and the box goes off with
    // it.
    r.g.SelectItem(1);
    EXPECT_FALSE(r.g.ValueCheckFixed());
    // From two marked rows the box marks all three rather than inverting each; the next toggle
    // clears them all.
    r.g.conmutarCheckFixed();
    EXPECT_EQ(r.g.SelCount(), 3);
    EXPECT_TRUE(a->seleccionado && b->seleccionado && c->seleccionado);
    r.g.conmutarCheckFixed();
    EXPECT_EQ(r.g.SelCount(), 0);

    // A row with grandchildren opens one level; closing it gives the row count back.
    Rejilla t;
    t.g.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    // Opening "ABS" must give ABS, Sensors, Cable, X1: four rows. B1 and B2 stay hidden under
    // "Sensors"; opening every level would give six.
    auto raiz = fila({"ABS"}), hijo = fila({"Sensors"});
    hijo->addChild(fila({"B1"}));
    hijo->addChild(fila({"B2"}));
    raiz->addChild(hijo);
    raiz->addChild(fila({"Cable"}));
    t.g.anadirObjeto(raiz);
    t.g.anadirObjeto(fila({"X1"}));
    t.mostrar();
    ASSERT_EQ(t.g.RowCount(), 2);
    t.g.setItemIndex(0);
    // KeyDown takes the key by reference and sets it to 0 when it consumes it, so it is assigned
    // again before each call.
    int key = Qt::Key_Space;
    t.g.KeyDown(key, {});
    EXPECT_EQ(t.g.RowCount(), 4);
    EXPECT_EQ(t.g.getObjeto(1)->getValor(0), "Sensors");
    EXPECT_EQ(t.g.getObjeto(2)->getValor(0), "Cable");
    key = Qt::Key_Space;
    t.g.KeyDown(key, {});
    EXPECT_EQ(t.g.RowCount(), 2);

    // Down on the last row and Up on the first are consumed without moving.
    t.g.setItemIndex(1);
    key = Qt::Key_Down;
    t.g.KeyDown(key, {});
    EXPECT_EQ(key, 0);
    EXPECT_EQ(t.g.ItemIndex(), 1);
    t.g.setItemIndex(0);
    key = Qt::Key_Up;
    t.g.KeyDown(key, {});
    EXPECT_EQ(key, 0);
    EXPECT_EQ(t.g.ItemIndex(), 0);
}

TEST(ListGridSimpleComponentes, NarrowTextsAreCutAndTheFirstRowCarriesTheFocusWithoutACurrentItem)
{
    Rejilla r;
    // Every width below is derived from the grid's own font, so the expectations don't depend on
    // which font is installed.
    const QFontMetrics m(r.g.font());
    const QString nombre = QStringLiteral("Wheel speed sensor");
    // The limit is inclusive: a text exactly as wide as the space stays whole, and one pixel less
    // cuts it.
    EXPECT_EQ(r.g.recortarTexto(nombre, m.horizontalAdvance(nombre)), nombre);
    const QString corto = r.g.recortarTexto(nombre, m.horizontalAdvance(nombre) - 1);
    EXPECT_TRUE(corto.endsWith("...")) << corto.toStdString();
    EXPECT_LE(m.horizontalAdvance(corto), m.horizontalAdvance(nombre) - 1);
    // A column too narrow for the dots, with three fitting characters or fewer: cut without dots.
    const int estrecho = m.horizontalAdvance(QStringLiteral("...")) - 1;
    QString cabe;
    // Grows the longest run of "i" that still fits, which is what the cut must return.
    while (m.horizontalAdvance(cabe + "i") <= estrecho)
        cabe += "i";
    ASSERT_LE(cabe.size(), 3);
    EXPECT_EQ(r.g.recortarTexto(QStringLiteral("iiiiiiiiii"), estrecho), cabe);

    r.g.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    r.g.anadirObjeto(fila({"A12"}));
    r.g.anadirObjeto(fila({"B1"}));
    r.mostrar();
    r.g.setFocus();
    QApplication::processEvents();
    // The focus rectangle has to show on the first row even though no item is current, so this
    // must hold before the picture is taken.
    ASSERT_EQ(r.g.ItemIndex(), -1);
    const QImage i = r.pintar();
    // Dotted white and black along the first row's top edge, from its top-left corner.
    EXPECT_EQ(i.pixel(0, 0), qRgb(255, 255, 255));
    // The black pixel is the telling one: the white ones beside it would look the same on a bare
    // white cell, and together they rule out a solid line.
    EXPECT_EQ(i.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(i.pixel(2, 0), qRgb(255, 255, 255));
}

} // namespace korvex::componentes
