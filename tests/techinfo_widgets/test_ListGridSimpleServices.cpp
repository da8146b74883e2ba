// The services grid on the offscreen platform: rows opened and closed by clicks, ticks by a press on the
// box, on the name and by Space, the cut texts with their hints, the shared free width, and plain drawing
// of texts with mark-up characters.
#include "techinfo/viewers/Unit_ListGridSimpleServices.h"

#include "common/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

// Inside the grid's own namespace: its row and column classes share their names with other grids'.
namespace korvex::servicios {

namespace {

TObjetoGridSimplePtr fila(const QStringList& textos)
{
    auto f = std::make_shared<TObjetoGridSimple>(-1, textos.value(0));
    for (qsizetype i = 1; i < textos.size(); ++i)
        f->addValor(textos.at(i));
    return f;
}

// An interval with a section of two services, laid out as the services screen lays it out.
struct Plan {
    TListGridSimpleServices g;
    TObjetoGridSimplePtr intervalo, seccion, s1, s2;

    explicit Plan(bool conTick = true)
    {
        g.resize(500, 300);
        g.setDefaultRowHeight(27);
        g.setFixedRows(0);
        if (conTick)
            g.anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcChecked, 7, 27));
        g.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
        g.anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcEditar, 7, 120));
        g.setCheckSeleccionado(true);
        g.setOpenRootSimpleClick(true);
        g.setColorOther(0xFFFFFF);
        g.setColor(0xFFFFFF);
        intervalo = fila({QString(), "Every 60 000 km"});
        seccion = fila({QString(), "Engine"});
        s1 = fila({"1", "Change engine oil", QString()});
        s2 = fila({"1", "Replace oil filter", QString()});
        seccion->addChild(s1);
        seccion->addChild(s2);
        intervalo->addChild(seccion);
        g.anadirObjeto(intervalo, true);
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
};

} // namespace

TEST(ListGridSimpleServices, ASimpleClickOnAnUnselectedParentOnlySelectsItTheSecondClosesAndOpensIt)
{
    Plan p;
    ASSERT_EQ(p.g.countObjetos(), 4);
    p.click(1, 0);
    EXPECT_EQ(p.g.ItemIndex(), 0);
    EXPECT_TRUE(p.intervalo->nodoAbierto);
    EXPECT_EQ(p.g.countObjetos(), 4);
    p.click(1, 0);
    EXPECT_FALSE(p.intervalo->nodoAbierto);
    EXPECT_EQ(p.g.countObjetos(), 1);
    EXPECT_EQ(p.g.RowCount(), 1);
    p.click(1, 0);
    EXPECT_TRUE(p.intervalo->nodoAbierto);
    // One level opens: the section comes back closed, its services stay hidden.
    EXPECT_EQ(p.g.countObjetos(), 2);
    EXPECT_EQ(p.g.RowCount(), 2);
}

TEST(ListGridSimpleServices, APressOnTheBoxOrTheNameTicksAndUnticksAndSpaceDoesTheSame)
{
    Plan p;
    struct Caso {
        const char* paso;
        std::function<void()> hacer;
        bool s1, s2;
        int32_t cuenta;
    };
    const std::vector<Caso> casos = {
        {"name of the first", [&] { p.click(1, 2); }, true, false, 1},
        {"name again", [&] { p.click(1, 2); }, false, false, 0},
        {"box of the second", [&] { p.click(0, 3); }, false, true, 1},
        {"Space on the second", [&] { QTest::keyClick(&p.g, Qt::Key_Space); }, false, false, 0},
        {"Space again", [&] { QTest::keyClick(&p.g, Qt::Key_Space); }, false, true, 1},
        // The interval and the section show no box: a press on their tick column ticks nothing.
        {"tick column of the interval", [&] { p.click(0, 0); }, false, true, 1},
    };
    for (const Caso& c : casos) {
        c.hacer();
        EXPECT_EQ(p.s1->seleccionado, c.s1) << c.paso;
        EXPECT_EQ(p.s2->seleccionado, c.s2) << c.paso;
        EXPECT_EQ(p.g.SelCount(), c.cuenta) << c.paso;
    }
    EXPECT_FALSE(p.intervalo->seleccionado);
}

TEST(ListGridSimpleServices, SpaceOnAChildlessRowWithoutTickColumnChangesNothingAndIsConsumed)
{
    Plan p(false);
    p.g.setItemIndex(2);
    int key = Qt::Key_Space;
    p.g.KeyDown(key, {});
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(p.s1->seleccionado);
    EXPECT_EQ(p.g.SelCount(), 0);
    EXPECT_EQ(p.g.countObjetos(), 4);
    // Down on the last row and Up on the first are consumed without moving.
    p.g.setItemIndex(3);
    key = Qt::Key_Down;
    p.g.KeyDown(key, {});
    EXPECT_EQ(key, 0);
    EXPECT_EQ(p.g.ItemIndex(), 3);
    p.g.setItemIndex(0);
    key = Qt::Key_Up;
    p.g.KeyDown(key, {});
    EXPECT_EQ(key, 0);
    EXPECT_EQ(p.g.ItemIndex(), 0);
}

TEST(ListGridSimpleServices, TwoSharedColumnsSplitTheFreeWidthTheFirstTakingTheRemainder)
{
    TListGridSimpleServices g;
    g.resize(27 + 101, 200);
    g.anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcTamanoFijo, 7, 27));
    g.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    g.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    g.RedimensionarColumnas();
    EXPECT_EQ(g.ColWidths(0), 27);
    EXPECT_EQ(g.ColWidths(1), 51);
    EXPECT_EQ(g.ColWidths(2), 50);
}

TEST(ListGridSimpleServices, TextsTooWideAreCutWithDotsAndShownWholeAsAHint)
{
    Plan p;
    const QFontMetrics m(p.g.font());
    struct Caso {
        QString texto;
        int32_t ancho;
        QString esperado; // empty: only the cut rule is checked
    };
    const QString nombre = QStringLiteral("Replace oil filter");
    const QString largo(10000, QLatin1Char('W'));
    const std::vector<Caso> casos = {
        {nombre, m.horizontalAdvance(nombre), nombre},
        {nombre, m.horizontalAdvance(nombre) - 1, QString()},
        {QStringLiteral("<b>& filter"), m.horizontalAdvance(QStringLiteral("<b>& filter")), QStringLiteral("<b>& filter")},
        {largo, 200, QString()},
    };
    for (const Caso& c : casos) {
        const QString r = p.g.recortarTexto(c.texto, c.ancho);
        if (!c.esperado.isEmpty()) {
            EXPECT_EQ(r, c.esperado) << c.texto.left(20).toStdString();
        } else {
            EXPECT_TRUE(r.endsWith(QLatin1String("..."))) << r.left(20).toStdString();
            EXPECT_LE(m.horizontalAdvance(r), c.ancho);
            EXPECT_TRUE(c.texto.startsWith(r.chopped(3)));
        }
    }
    // A service name one character too wide for its column: the hint is the whole name.
    const int32_t interior = p.g.ColWidths(1) - 2 * 5 - 4 * 5 * p.s2->nivel;
    QString justo = nombre;
    while (m.horizontalAdvance(justo) <= interior)
        justo += QLatin1Char('x');
    p.s2->setValor(1, justo);
    QTest::mouseMove(p.g.viewport(), p.g.CellRect(1, 3).center());
    EXPECT_TRUE(p.g.ShowHint());
    EXPECT_EQ(p.g.Hint(), justo);
    QTest::mouseMove(p.g.viewport(), p.g.CellRect(1, 2).center());
    EXPECT_FALSE(p.g.ShowHint());
    EXPECT_EQ(p.g.Hint(), QString());

    // Drawn as plain text: the picture of the grid with the cut name and a mark-up comment.
    p.s1->setValor(2, QStringLiteral("<b>&amp; \"torque\""));
    p.s1->seleccionado = true;
    QImage imagen(p.g.size(), QImage::Format_ARGB32_Premultiplied);
    p.g.render(&imagen);
    const QString carpeta = QDir(test::binDir() + "/..").absolutePath() + "/screens/techinfo/";
    QDir().mkpath(carpeta);
    EXPECT_TRUE(imagen.save(carpeta + "servicios-grid.png", "PNG"));
}

} // namespace korvex::servicios
