// The paragraph grid and its viewer on the offscreen platform: the tree's levels, the kept mark-up and
// what the renderer makes of it, the search with its highlight, keys, anchors, the group lines, the
// search's opening of closed rows and its scrolling, dragging the content, and hostile mark-up.
#include "techinfo/viewers/Visor_DatosTecnicos.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Builds small trees of paragraph rows, gives them to the grid or to the viewer around it, and
// checks the rows shown, the mark-up produced, the painted pixels and the scroll position.
// anadirObjeto() takes the rows over, and updateObjetos() follows before they are read or painted;
// the scrolling cases also call ajustarGrid(). The mark-up cases need no widget: textoRenderer()
// filters a row's text, prepararDocumento() puts it into a text document, and that document
// records whatever it is asked to load.
TObjetoDatosTecnicosPtr fila(const QString& texto, TTipoParrafo tipo = tpTexto)
{
    auto r = std::make_unique<TObjetoDatosTecnicos>(-1, texto);
    r->FTipoParrafo = tipo;
    return r;
}

// A(A1(A11), A2): the tree of the level cases.
TObjetoDatosTecnicosPtr arbol(const QString& textoNieto = QStringLiteral("A11"))
{
    auto a = fila(QStringLiteral("A"));
    auto a1 = fila(QStringLiteral("A1"));
    // The grandchild is attached first, because a1 is empty once it has been moved into its
    // parent.
    a1->addChild(fila(textoNieto));
    a->addChild(std::move(a1));
    a->addChild(fila(QStringLiteral("A2")));
    return a;
}

// Each shown row as text and level, so "A11:2" is a row two levels below the top. Rows in closed
// nodes are not counted by countObjetos() and do not appear.
QStringList textosMostrados(const TListGrid_DatosTecnicos& g)
{
    QStringList r;
    for (int32_t i = 0; i < g.countObjetos(); ++i)
        r << QStringLiteral("%1:%2").arg(g.getObjeto(i)->texto()).arg(g.getObjeto(i)->nivel);
    return r;
}

// A viewer shown at once at a fixed size, since the checks on pixels, clicks and scrolling need a
// real geometry. g() is a shortcut to the grid inside it.
struct Visor {
    Visor(int w = 400, int h = 300)
    {
        visor.resize(w, h);
        visor.show();
    }
    TListGrid_DatosTecnicos& g() { return *visor.ListGrid_DatosTecnicos(); }
    QImage pintar()
    {
        QImage img(g().size(), QImage::Format_RGB32);
        // Black first, so a spot the grid leaves unpainted cannot pass for the colour a test looks
        // for.
        img.fill(Qt::black);
        g().render(&img);
        return img;
    }
    TVisor_DatosTecnicos visor;
};

// The grid with its protected key handling reachable.
class GridTeclas : public TListGrid_DatosTecnicos {
public:
    using TListGrid_DatosTecnicos::KeyDown;
    using TListGrid_DatosTecnicos::TListGrid_DatosTecnicos;
};

// A document that records every resource it is asked to load itself.
class DocumentoQueRegistra : public QTextDocument {
public:
    QStringList pedidos;

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        // Noted before the base class tries to load it, so a request counts even when nothing is
        // found.
        pedidos << name.toString();
        return QTextDocument::loadResource(type, name);
    }
};

} // namespace

TEST(GridDatosTecnicos, AnEmptyListLeavesOneRowDrawnInTheGridColour)
{
    Visor v;
    v.g().setColor(0x00FF00);
    v.g().updateObjetos();
    EXPECT_EQ(v.g().RowCount(), 1);
    const QImage img = v.pintar();
    // With an image of no height the loops below would check nothing and still pass.
    ASSERT_GT(img.height(), 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(img.pixel(x, y), qRgb(0, 255, 0)) << x << "," << y;
}

TEST(GridDatosTecnicos, AddingARowOpensItToTheLevelAsked)
{
    struct Caso {
        bool abrir;
        // The deepest level shown when the row is opened; -1 sets no limit.
        int32_t nivel;
        QStringList filas;
    };
    // With level 1, A opens and shows A1 and A2, but A1 stays closed and hides A11. Level 2 equals
    // -1 here because the tree ends there. Without opening, the level has no effect.
    const Caso casos[] = {
        {true, 1, {"A:0", "A1:1", "A2:1"}},
        {true, 0, {"A:0"}},
        {false, -1, {"A:0"}},
        {true, -1, {"A:0", "A1:1", "A11:2", "A2:1"}},
        {true, 2, {"A:0", "A1:1", "A11:2", "A2:1"}},
    };
    for (const auto& c : casos) {
        // A new viewer for each case, so rows do not add up.
        Visor v;
        v.g().anadirObjeto(arbol(), c.abrir, c.nivel);
        v.g().updateObjetos();
        EXPECT_EQ(textosMostrados(v.g()), c.filas) << c.abrir << " " << c.nivel;
        EXPECT_EQ(v.g().RowCount(), c.filas.size());
    }
}

TEST(GridDatosTecnicos, OnlyTheKeptTagsReachTheRendererAndOnlyKnownOnesBecomeMarkUp)
{
    struct Caso {
        const char* texto;
        const char* renderer;
        const char* plano; // what the document shows
    };
    // A "<" that starts no known tag is escaped and shown as text, while closing tags pass the
    // first step and vanish in the second: "<P>x</P>" is shown as "<P>x". Entities already in the
    // text are not escaped again, so "&lt;" is shown as "<". In "A </> B" the two blanks left
    // around the dropped tag become one.
    const Caso casos[] = {
        {"a < b", "a &lt; b", "a < b"},
        {"<P>x</P>", "&lt;P&gt;x</P>", "<P>x"},
        {"1 > 0 <b>y</b>", "1 &gt; 0 <b>y</b>", "1 > 0 y"},
        {"<>x", "&lt;&gt;x", "<>x"},
        {"A </> B", "A </> B", "A B"},
        {"x<BR>y", "x<BR>y", "x\ny"},
        {"x\r\ny\rz", "x\r\ny\rz", "x\ny\nz"},
        {"<font color=\"#FF0000\" size=\"9\">r</font>", "<font color=\"#FF0000\" size=\"9\">r</font>", "r"},
        {"<img src=\"/etc/passwd\">t", "<img src=\"/etc/passwd\">t", "t"},
        {"<a href=\"file:///x\">f</a>", "<a href=\"file:///x\">f</a>", "f"},
        {"<style>p{}</style>", "&lt;style&gt;p{}</style>", "<style>p{}"},
        {"Tom & Jerry &lt;", "Tom & Jerry &lt;", "Tom & Jerry <"},
    };
    for (const auto& c : casos) {
        const QString renderer = TMiniHtml::textoRenderer(QString::fromUtf8(c.texto));
        EXPECT_EQ(renderer, QString::fromUtf8(c.renderer)) << c.texto;
        DocumentoQueRegistra doc;
        // There is no picture container, so no image tag can give a picture, whatever its source
        // says.
        TMiniHtml::prepararDocumento(doc, renderer, 300, QFont(QStringLiteral("Arial")), nullptr);
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.plano)) << c.texto;
        EXPECT_TRUE(doc.pedidos.isEmpty()) << c.texto;
    }
}

TEST(GridDatosTecnicos, TheRendererBoldsColoursAndShowsOnlyContainerPictures)
{
    TGDIPPictureContainer pics;
    QImage flecha(12, 8, QImage::Format_RGB32);
    flecha.fill(Qt::red);
    // Stored under another spelling than the mark-up below uses: pictures are found without regard
    // to case.
    pics.anadir(QStringLiteral("BTNFlechaUp"), flecha);
    const QString html = TMiniHtml::traducir(
        QStringLiteral("<b>x</b><FONT bgcolor=\"#FFFF80\" color=\"#FFFFFF\">h</FONT><font color=red>n</font>"
                       "<img src=\"BTNFlechaUP\"><img src=\"nada\"><a href=\"#12\">s</a><a href=\"7_Brake &quot;x&quot;\">k</a>"
                       "<a href=\"http://x\">u</a>"),
        &pics);
    // The known picture becomes its index in the container, kvx-img:0, and the unknown "nada"
    // disappears. Colours written as # and digits turn into a style, while the word red leaves a
    // bare span. Links beginning with "#" or a number and "_" stay; the web address loses its link
    // but keeps its text "u".
    EXPECT_EQ(html, QStringLiteral("<b>x</b><span style=\"background-color:#FFFF80;color:#FFFFFF;\">h</span>"
                                   "<span>n</span><img src=\"kvx-img:0\"><a href=\"#12\">s</a>"
                                   "<a href=\"7_Brake &quot;x&quot;\">k</a>u"));
    DocumentoQueRegistra doc;
    TMiniHtml::prepararDocumento(doc, QStringLiteral("<b>x</b>y<img src=\"btnflechaup\">"), 300,
                                 QFont(QStringLiteral("Arial")), &pics);
    EXPECT_TRUE(doc.pedidos.isEmpty());
    QTextCursor c(&doc);
    // A cursor reports the format of the character before it: 1 asks about "x", 2 about "y" and 3
    // about the picture.
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(2);
    EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(3);
    EXPECT_TRUE(c.charFormat().isImageFormat());
    // The picture is laid out at its own size: a line at least as high as the picture.
    EXPECT_GE(doc.size().height(), 8);
}

TEST(GridDatosTecnicos, HostileMarkUpShowsTextAndNothingElse)
{
    QString anidado;
    // Deep enough to strain anything that would descend once for each open tag.
    for (int i = 0; i < 100000; ++i)
        anidado += QStringLiteral("<b>");
    anidado += QStringLiteral("deep");
    const QString casos[] = {
        QStringLiteral("<img src=\"/etc/passwd\">"),
        QStringLiteral("<img src=\"file:///etc/passwd\"><IMG SRC=qrc:/x>"),
        QStringLiteral("<a href=\"file:///x\">x</a>"),
        QStringLiteral("<style>body{background:url(/etc/passwd)}</style>"),
        QStringLiteral("<font style=\"background-image:url(x)\" color=\"url(x)\">y</font>"),
        QStringLiteral("<b style=\"x\" onclick=\"y\">z</b><a href=\"#r\" style=\"q\">w</a>"),
        anidado,
    };
    for (const auto& t : casos) {
        DocumentoQueRegistra doc;
        TMiniHtml::prepararDocumento(doc, TMiniHtml::textoRenderer(t), 300, QFont(QStringLiteral("Arial")), nullptr);
        (void)doc.size();
        QImage img(300, 100, QImage::Format_RGB32);
        QPainter p(&img);
        // Painting forces the whole layout, so a picture or background requested only then is
        // recorded as well.
        doc.drawContents(&p);
        EXPECT_TRUE(doc.pedidos.isEmpty()) << t.left(60).toStdString() << " " << doc.pedidos.join(",").toStdString();
        const QString html = TMiniHtml::traducir(TMiniHtml::textoRenderer(t), nullptr);
        // "url" may remain only where the style tag was escaped, that is, where it is text to read
        // and not a style in force.
        EXPECT_FALSE(html.contains(QStringLiteral("url"), Qt::CaseInsensitive) &&
                     !html.contains(QStringLiteral("&lt;style&gt;")))
            << html.left(80).toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("<img")));
        EXPECT_FALSE(html.contains(QStringLiteral("file:")) && html.contains(QStringLiteral("href")));
    }
    // Of the 100000 opening tags 64 come through, which bounds the nesting handed to the document.
    EXPECT_EQ(TMiniHtml::traducir(anidado, nullptr).count(QStringLiteral("<b>")), 64);
}

TEST(GridDatosTecnicos, HitsDoNotOverlapAndTheCurrentOneIsMarked)
{
    {
        Visor v;
        v.g().anadirObjeto(fila(QStringLiteral("AAAA")), false, -1);
        v.g().anadirObjeto(fila(QStringLiteral("AAA")), false, -1);
        v.g().updateObjetos();
        int32_t top = 0, h = 0;
        ASSERT_TRUE(v.g().search(QStringLiteral("AA"), top, h));
        // The search goes on behind each hit: AAAA holds two, at 0 and 2, and AAA holds one, since
        // the single A left over is too short. With overlaps it would be five.
        EXPECT_EQ(v.g().TotalBusqueda(), 3);
    }
    Visor v;
    v.g().anadirObjeto(fila(QStringLiteral("x<b>oil</b>y oil z")), false, -1);
    v.g().anadirObjeto(fila(QStringLiteral("<i>Oil</i>")), false, -1);
    v.g().updateObjetos();
    int32_t top = 0, h = 0;
    ASSERT_TRUE(v.g().search(QStringLiteral("OIL"), top, h));
    // Both hits lie in this row; the first is the current one and gets #FF8040, the other #FFFF80.
    // The bold tags around the first hit give way to the highlight, and the letters stay as in the
    // text although OIL was searched.
    EXPECT_EQ(v.g().textoDibujado(*v.g().getObjeto(0)),
              QStringLiteral("x<FONT bgcolor=\"#FF8040\">oil</FONT>y <FONT bgcolor=\"#FFFF80\">oil</FONT> z"));
    EXPECT_EQ(v.g().textoDibujado(*v.g().getObjeto(1)), QStringLiteral("<FONT bgcolor=\"#FFFF80\">Oil</FONT></i>"));
    // Setting a colour here switches white letters on for the current hit; the green value itself
    // does not appear in the mark-up.
    v.g().SearchSelectTextColor = 0x00FF00;
    EXPECT_EQ(v.g().textoDibujado(*v.g().getObjeto(0)),
              QStringLiteral("x<FONT bgcolor=\"#FF8040\" color=\"#FFFFFF\">oil</FONT>y <FONT bgcolor=\"#FFFF80\">oil</FONT> z"));
    // Drawn: the current hit's letters are white only with a select text colour.
    auto blancosEnHit = [&](TColor seleccion) {
        v.g().SearchSelectTextColor = seleccion;
        const QImage img = v.pintar();
        // The box of the current hit's background, then the white pixels inside it.
        QRect caja;
        // Only row 0 is scanned, because the current hit is its first one. 255, 128, 64 is #FF8040
        // in decimal.
        for (int y = 0; y < v.g().RowHeights(0); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == qRgb(255, 128, 64))
                    caja |= QRect(x, y, 1, 1);
        // An empty box would count no white pixels and let the clNone check below pass for the
        // wrong reason.
        EXPECT_FALSE(caja.isEmpty());
        int blancos = 0;
        // The limit is 240 and not 255, so that letters blurred slightly at their edges still
        // count. Confined to the box, the count leaves out the light background of the row.
        for (int y = caja.top(); y <= caja.bottom(); ++y)
            for (int x = caja.left(); x <= caja.right(); ++x)
                blancos += qRed(img.pixel(x, y)) > 240 && qGreen(img.pixel(x, y)) > 240 && qBlue(img.pixel(x, y)) > 240;
        return blancos;
    };
    EXPECT_EQ(blancosEnHit(clNone), 0);
    EXPECT_GT(blancosEnHit(0x00FF00), 0);
}

TEST(GridDatosTecnicos, KeysMoveTheSelectionAndAreConsumedAtTheEnds)
{
    QScrollArea caja;
    auto* g = new GridTeclas(&caja);
    // Without fixed rows the first paragraph has index 0, which the expected selections assume.
    g->setFixedRows(0);
    caja.setWidget(g);
    caja.resize(300, 200);
    caja.show();
    for (int i = 0; i < 3; ++i)
        g->anadirObjeto(fila(QStringLiteral("r%1").arg(i)), false, -1);
    g->updateObjetos();
    struct Paso {
        int tecla;
        int32_t seleccion;
    };
    // Nothing is selected at first, so the first Down lands on 0. Down on the last row, Up on the
    // first and Right leave the selection where it is; Backspace goes to the first row like Home.
    const Paso pasos[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_End, 2}, {Qt::Key_Down, 2},
                          {Qt::Key_Right, 2}, {Qt::Key_Up, 1},  {Qt::Key_Home, 0}, {Qt::Key_Up, 0},
                          {Qt::Key_End, 2},  {Qt::Key_Backspace, 0}};
    for (const auto& p : pasos) {
        int k = p.tecla;
        g->KeyDown(k, Qt::NoModifier);
        // The key is passed by reference and set to 0 when used, even where the selection cannot
        // move any further.
        EXPECT_EQ(k, 0) << p.tecla;
        EXPECT_EQ(g->itemIndex(), p.seleccion) << p.tecla;
    }
    int otra = Qt::Key_A;
    g->KeyDown(otra, Qt::NoModifier);
    // A key the grid has no use for comes back unchanged.
    EXPECT_EQ(otra, Qt::Key_A);
}

TEST(GridDatosTecnicos, AClickOnAReferenceAnchorJumpsThereAndRaisesTheLink)
{
    Visor v(400, 200);
    v.g().anadirObjeto(fila(QStringLiteral("<a href=\"#destino\">GOGOGOGO</a>")), false, -1);
    for (int i = 0; i < 30; ++i)
        v.g().anadirObjeto(fila(QStringLiteral("row %1").arg(i)), false, -1);
    auto destino = fila(QStringLiteral("target"));
    destino->FReference = QStringLiteral("destino");
    auto padre = fila(QStringLiteral("parent"));
    // addChild() takes the row over and returns a plain pointer to it. It stays valid when the
    // parent moves into the grid, since only the ownership moves and not the object.
    TObjetoDatosTecnicos* d = padre->addChild(std::move(destino));
    v.g().anadirObjeto(std::move(padre), false, -1);
    // Rows behind the target leave room to scroll it to the top of the view; without them the
    // scroll bar would reach its end first.
    for (int i = 0; i < 10; ++i)
        v.g().anadirObjeto(fila(QStringLiteral("tail %1").arg(i)), false, -1);
    v.g().updateObjetos();
    v.visor.ajustarGrid();
    QString href;
    TObjetoDatosTecnicos* origen = nullptr;
    v.g().OnClickHipervinculo = [&](TListGrid_DatosTecnicos*, TObjetoDatosTecnicos* obj, const TObjectPtr&, int32_t,
                                    int32_t, int32_t, const QString& h) {
        href = h;
        origen = obj;
    };
    // The point is in the grid's own coordinates, a few pixels inside the first letters of row 0.
    QTest::mouseClick(v.g().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(TListGrid_DatosTecnicos::FMargen + 4, 6));
    EXPECT_EQ(href, QStringLiteral("#destino"));
    EXPECT_EQ(origen, v.g().getObjeto(0));
    // Adds the heights of the rows above the target. This has to come after the click, because the
    // jump opens the parent and only then is the target among the rows.
    int32_t top = 0;
    for (int32_t r = 0; r < v.g().countObjetos() && v.g().getObjeto(r) != d; ++r)
        top += v.g().RowHeights(r);
    ASSERT_GT(top, 0);
    EXPECT_TRUE(d->getParent()->nodoAbierto);
    EXPECT_EQ(v.visor.posicion(), top);
    // A click beside the anchor's text follows nothing.
    href.clear();
    v.visor.verticalScrollBar()->setValue(0);
    // Still on the height of the anchor's row, but to the right of its short text.
    QTest::mouseClick(v.g().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(350, 6));
    EXPECT_TRUE(href.isEmpty());
}

TEST(GridDatosTecnicos, GroupLinesStandUnderTheLastRowOfEachGroup)
{
    Visor v;
    v.g().EfectoArbol = true;
    // These colours hold red in the lowest byte, so 0x0000FF is the qRgb(255, 0, 0) looked for
    // below.
    v.g().GridColor = 0x0000FF;
    auto a = fila(QStringLiteral("A"));
    a->addChild(fila(QStringLiteral("A1")));
    a->addChild(fila(QStringLiteral("A2")));
    v.g().anadirObjeto(std::move(a), true, -1);
    v.g().anadirObjeto(fila(QStringLiteral("B")), false, -1);
    v.g().updateObjetos();
    const QImage img = v.pintar();
    // A2 ends the group of A, and B without children is a group of its own; A and A1 are followed
    // by a row of their own group.
    const QStringList esperado = {"A:no", "A1:no", "A2:line", "B:line"};
    QStringList visto;
    int32_t y = 0;
    for (int32_t r = 0; r < 4; ++r) {
        // After adding the row's height y is its lower edge, so the line is looked for at y - 1,
        // its last pixel row.
        y += v.g().RowHeights(r);
        // Tested near both edges, so a line that starts at the indentation or stops short does not
        // count.
        const bool linea = img.pixel(img.width() - 3, y - 1) == qRgb(255, 0, 0) && img.pixel(1, y - 1) == qRgb(255, 0, 0);
        visto << QStringLiteral("%1:%2").arg(v.g().getObjeto(r)->texto(), linea ? "line" : "no");
    }
    EXPECT_EQ(visto, esperado);
}

TEST(VisorDatosTecnicos, ASearchOpensTheClosedRowsOnTheWayToAHit)
{
    Visor v;
    v.g().anadirObjeto(fila(QStringLiteral("head")), false, -1);
    // Added closed: the hit lies two levels down, under A and A1, and neither is open.
    v.g().anadirObjeto(arbol(QStringLiteral("the needle")), false, -1);
    v.g().updateObjetos();
    ASSERT_EQ(v.g().countObjetos(), 2);
    // Case and blanks around the term are ignored. The viewer is the same throughout, so the
    // second and third search find the rows already open and must neither close them nor count the
    // hit twice.
    for (const QString& termino : {QStringLiteral("NEEDLE"), QStringLiteral("  needle "), QStringLiteral("NeEdLe")}) {
        EXPECT_TRUE(v.visor.search(termino)) << termino.toStdString();
        EXPECT_EQ(v.g().TotalBusqueda(), 1);
        EXPECT_EQ(v.g().PosBusqueda(), 1);
        EXPECT_EQ(textosMostrados(v.g()), QStringList({"head:0", "A:0", "A1:1", "the needle:2", "A2:1"}));
    }
    // Nothing is left after trimming, which counts as no search: the earlier hit is forgotten and
    // the position becomes -1.
    EXPECT_FALSE(v.visor.search(QStringLiteral("   ")));
    EXPECT_EQ(v.g().PosBusqueda(), -1);
    EXPECT_EQ(v.g().TotalBusqueda(), 0);
}

TEST(VisorDatosTecnicos, NextAndPreviousWalkTheHitsWithoutWrapping)
{
    Visor v;
    v.g().anadirObjeto(fila(QStringLiteral("oil and oil")), false, -1);
    v.g().anadirObjeto(fila(QStringLiteral("nothing")), false, -1);
    v.g().anadirObjeto(fila(QStringLiteral("more oil")), false, -1);
    v.g().updateObjetos();
    ASSERT_TRUE(v.visor.search(QStringLiteral("oil")));
    // Two hits in the first row, none in the second and one in the third.
    EXPECT_EQ(v.g().TotalBusqueda(), 3);
    // A search stands on hit 1, counted from 1, so there is nothing before it. A failed step
    // returns false and keeps the position.
    EXPECT_FALSE(v.visor.searchPrevious());
    EXPECT_EQ(v.g().PosBusqueda(), 1);
    EXPECT_TRUE(v.visor.searchNext());
    EXPECT_EQ(v.g().PosBusqueda(), 2);
    // Still the same row: the mark of the current hit has moved from its first "oil" to the one at
    // its end.
    EXPECT_TRUE(v.g().textoDibujado(*v.g().getObjeto(0)).endsWith(QStringLiteral("<FONT bgcolor=\"#FF8040\">oil</FONT>")));
    EXPECT_TRUE(v.visor.searchNext());
    EXPECT_EQ(v.g().PosBusqueda(), 3);
    EXPECT_FALSE(v.visor.searchNext());
    EXPECT_EQ(v.g().PosBusqueda(), 3);
    EXPECT_TRUE(v.visor.searchPrevious());
    EXPECT_TRUE(v.visor.searchPrevious());
    EXPECT_EQ(v.g().PosBusqueda(), 1);
    EXPECT_FALSE(v.visor.searchPrevious());
}

TEST(VisorDatosTecnicos, AVisibleHitDoesNotScrollAndAHitNearTheEndStopsAtTheEnd)
{
    Visor v(400, 200);
    for (int i = 0; i < 40; ++i)
        v.g().anadirObjeto(fila(i == 2 || i == 20 || i == 39 ? QStringLiteral("hit %1").arg(i) : QStringLiteral("r%1").arg(i)),
                           false, -1);
    v.g().updateObjetos();
    v.visor.ajustarGrid();
    ASSERT_GT(v.g().height(), 1000);
    // The grid narrowed for the scroll bar while it was filled: its client still covers all its rows.
    EXPECT_EQ(v.g().width(), 400 - v.visor.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    EXPECT_EQ(v.g().viewport()->size(), v.g().size());
    ASSERT_TRUE(v.visor.search(QStringLiteral("hit")));
    EXPECT_EQ(v.visor.posicion(), 0); // row 2 lies inside the view
    ASSERT_TRUE(v.visor.searchNext());
    // Row 20 was outside the view and is brought to its top: 20 rows of 40 px lie above it, which
    // makes 800.
    EXPECT_EQ(v.visor.posicion(), 20 * 40);
    ASSERT_TRUE(v.visor.searchNext());
    // At 40 px a row, row 39 starts at 1560, but 1600 px seen through 200 px scroll no further
    // than 1400.
    EXPECT_EQ(v.visor.posicion(), v.g().height() - v.visor.height());
    EXPECT_EQ(v.visor.posicion(), v.visor.verticalScrollBar()->maximum());
}

TEST(VisorDatosTecnicos, ADragOverFivePixelsScrollsWithoutClicking)
{
    Visor v(400, 200);
    QImage foto(100, 60, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    for (int i = 0; i < 20; ++i) {
        auto r = fila(QString(), tpImagen);
        r->FImagen = foto;
        v.g().anadirObjeto(std::move(r), false, -1);
    }
    v.g().updateObjetos();
    v.visor.ajustarGrid();
    int clics = 0;
    // All rows are pictures, so each click that the grid accepts is counted here.
    v.g().OnClickImagen = [&](TListGrid_DatosTecnicos*, const TObjectPtr&, int32_t, int32_t, int32_t) { ++clics; };
    QWidget* vp = v.g().viewport();
    // Away from the top, so that a move in either direction would show in the position.
    v.visor.verticalScrollBar()->setValue(100);
    // Press, 4 px, release: an ordinary click.
    const QPoint p(TListGrid_DatosTecnicos::FMargen + 20, 100 + 30);
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, p);
    // Built by hand in order to state that the left button is held during the move, which is what
    // makes it a drag.
    QMouseEvent poco(QEvent::MouseMove, QPointF(p + QPoint(0, -4)), vp->mapToGlobal(QPointF(p + QPoint(0, -4))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &poco);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, p + QPoint(0, -4));
    // Four pixels stay within the limit of five: the release still counts as a click and the
    // content has not moved.
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(v.visor.posicion(), 100);
    // Press and move 20 px up: the content follows the mouse, and the release clicks nothing.
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, p);
    const QPoint fin = p + QPoint(0, -20);
    QMouseEvent mucho(QEvent::MouseMove, QPointF(fin), vp->mapToGlobal(QPointF(fin)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(vp, &mucho);
    EXPECT_TRUE(v.g().MoverScroll);
    // The content went up 20 px with the mouse, so the same spot on the screen now lies 20 px
    // lower in the grid: the release is at p again.
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, fin + QPoint(0, 20));
    EXPECT_EQ(clics, 1);
    // The start at 100 plus the 20 px dragged upwards.
    EXPECT_EQ(v.visor.posicion(), 120);
    EXPECT_FALSE(v.g().MoverScroll);
}
