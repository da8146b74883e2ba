// Rows of pictures and texts, tables and line components, checked on the record of what the renderer
// draws, in order (texts measured with fixed metrics: 20 pixels a line, 10 a character), and on pixels
// where only pixels show the result.
#include "reports/DocumentosPrueba.h"
#include "reports_widgets/MedidorFijo.h"

#include "foundation/types/EKorvex.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "reports/widgets/render/DibujoPagina.h"
#include "reports/widgets/render/LienzoPagina.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace korvex {
namespace {

using TAjuste = std::function<void(TLineaXML&)>;

// Technical document geometry: printable width 1323, from x 220 to 1543, first element at y 200.
const TDibujoPagina::TGeometria kPortrait = TDibujoPagina::geometriaDocumentoTecnico();
// Width, height and then margins of 50, so the printable area ends at 2339 - 50 = 2289 across and
// 1653 - 50 = 1603 down. The page frame test expects its outer frame on exactly those two values.
const TDibujoPagina::TGeometria kLandscape = {2339, 1653, 50, 50, 50, 50};

// The size of 10 set here is not the size on the record: a text element is recorded at 16, a text
// inside a row or table at 15 and most line kinds at 14. The expected strings depend on it, so a
// change here shifts nearly every case.
TTextoXMLPtr texto(const QString& t, int32_t alineacion = 0)
{
    auto e = std::make_shared<TTextoXML>();
    e->setTexto(t);
    e->setTamTexto(10);
    e->setAlineacionTexto(alineacion);
    return e;
}

// A plain one-colour picture of exact size, so that the composed rectangles can be worked out by
// hand. The left and top values matter to template rows, which place the picture at that point
// instead of at the running position.
TImagenXMLPtr imagen(int ancho, int alto, int left = 0, int top = 0)
{
    auto e = std::make_shared<TImagenXML>();
    e->setImage(test::base64Imagen(ancho, alto, qRgb(200, 30, 30)));
    e->setLeft(left);
    e->setTop(top);
    return e;
}

// The list shares the elements with the caller and keeps their order, which is the drawing order.
// Sharing is what lets a test change an element after the page has been built.
TListaPtr lista(const std::vector<TObjectPtr>& elementos)
{
    auto l = std::make_shared<TLista>();
    for (const TObjectPtr& e : elementos)
        l->setElemento(e);
    return l;
}

// The adjustment runs last, after the size and the items are set, so it can override either. It
// also runs before the function returns, which lets callers pass lambdas that capture locals by
// reference.
TImagenTextoXMLPtr fila(const std::vector<TObjectPtr>& items, const std::function<void(TImagenTextoXML&)>& ajuste = {})
{
    auto f = std::make_shared<TImagenTextoXML>();
    f->setTamTexto(10);
    f->setListaDatos(lista(items));
    if (ajuste)
        ajuste(*f);
    return f;
}

// Tables nest: a table placed directly inside another one is drawn as a column, and the rows
// inside that are the cells stacked in it.
TTablaXMLPtr tabla(const std::vector<TObjectPtr>& celdas)
{
    auto t = std::make_shared<TTablaXML>();
    t->setListaComponentesTabla(lista(celdas));
    return t;
}

// X and Y start at -1, which means "take over the value of the line before", so a case that does
// not set them shows what is inherited. Values given as bare braces arrive as an absent list, not
// as an empty one; a line with an empty list needs QStringList{}.
TLineaXMLPtr linea(int32_t kind, std::optional<QStringList> valores, const TAjuste& ajuste = {})
{
    auto l = std::make_shared<TLineaXML>();
    l->setTipoLinea(kind);
    l->setTamTexto(10);
    // Without this the line would carry an X of its own, and a rule such as kind 13 would not
    // start where the previous line left the edge.
    l->setX(-1);
    l->setY(-1);
    l->setListaValores(std::move(valores));
    if (ajuste)
        ajuste(*l);
    return l;
}

// One page drawn once, in the constructor; afterwards the members hold the renderer with its
// record, the page and the finished picture. Tests can therefore look at the record, at pixels, or
// draw the same page again in another way.
struct Render {
    TDibujoPagina dibujo;
    TPaginaXML pagina;
    QImage imagen;

    // The flag informe marks the document as a report, which changes how header tables are drawn.
    // With fijo false the real font metrics are used, so measured sizes then depend on the fonts
    // of the machine.
    Render(const std::vector<TObjectPtr>& elementos, TDibujoPagina::TGeometria g = kPortrait, bool informe = false,
           bool fijo = true)
    {
        dibujo.setGeometria(g);
        dibujo.setShowMarcaAgua(false);
        dibujo.setInfoGrafic(informe);
        // Recording, geometry and measurer must be in place before dibujarPagina below: the record
        // is filled while the page is drawn.
        dibujo.setGrabacion(true);
        if (fijo)
            dibujo.setMedidor(std::make_shared<test::TMedidorFijo>());
        pagina.setOrden(1);
        pagina.setPagina(lista(elementos));
        imagen = dibujo.dibujarPagina(pagina, 1);
    }
    // The record without the page number, which every page ends with.
    QStringList registro() const
    {
        // The page number is recognised by its position at the end of the record. If the last
        // entry lies elsewhere nothing is removed, so an unexpected final drawing still shows up
        // in the comparison.
        QStringList r = dibujo.getRegistro();
        if (!r.isEmpty() && r.last().startsWith("text (1500,2200)"))
            r.removeLast();
        return r;
    }
};

// Builds a text entry exactly as the recorder writes it. The format is written in hexadecimal and
// its last digit follows the alignment: 800 for 0, 801 for 1, 802 for 2. Line breaks inside the
// text appear as a vertical bar, as in "D|E".
QString t(int l, int tp, int r, int b, const QString& s, const QString& fmt = "800", int tam = 15,
          const QString& brush = "clear", const QString& color = "#000000", const QString& estilo = "-")
{
    // The last four strings go in with a single arg call, so a percent sign followed by a digit
    // inside the text would not be taken for another placeholder.
    return QString("text (%1,%2)-(%3,%4) $%5 Arial %6 %7 %8 brush %9 \"%10\"")
        .arg(l).arg(tp).arg(r).arg(b).arg(fmt).arg(tam).arg(estilo, color, brush, s);
}

// A text of a table: tables draw in whatever face the canvas has, the default one on a fresh page.
template <class... A> QString tt(A... a)
{
    // The replacement works on the finished entry, so the text itself must not contain the word
    // Arial between blanks.
    return t(a...).replace(" Arial ", " Tahoma ");
}

// The brush comes before the pen in the parameters because cases change it more often, while the
// entry prints the pen first. The right and bottom values are one past the last pixel drawn: a
// frame to 1543 has its edge on column 1542.
QString frame(int l, int tp, int r, int b, const QString& brush = "clear", const QString& pen = "#000000")
{
    return QString("frame (%1,%2)-(%3,%4) pen %5 brush %6").arg(l).arg(tp).arg(r).arg(b).arg(pen, brush);
}

// Takes a width and height but writes corners as well: compose(220, 200, 80, 40) gives
// (220,200)-(300,240) 80x40.
QString compose(int l, int tp, int w, int h)
{
    return QString("compose (%1,%2)-(%3,%4) %5x%6").arg(l).arg(tp).arg(l + w).arg(tp + h).arg(w).arg(h);
}

// A horizontal rule to x 1543 likewise leaves its last pixel on column 1542.
QString line(int x0, int y0, int x1, int y1, const QString& pen = "#000000")
{
    return QString("line (%1,%2)-(%3,%4) pen %5").arg(x0).arg(y0).arg(x1).arg(y1).arg(pen);
}

// The expected entries are in drawing order, and the name is what a failure prints.
struct Caso {
    const char* nombre;
    std::vector<TObjectPtr> elementos;
    QStringList esperado;
};

// A new Render for each case keeps edges, colours and positions of one case out of the next. The
// records are joined into one string so that a failure shows both in full, and EXPECT lets the
// remaining cases run.
void comprobar(const std::vector<Caso>& casos, bool informe = false)
{
    for (const Caso& c : casos) {
        Render r(c.elementos, kPortrait, informe);
        EXPECT_EQ(r.registro().join('\n').toStdString(), c.esperado.join('\n').toStdString()) << c.nombre;
    }
}

// A text element after the case: where it is drawn shows the running position and the left edge.
TTextoXMLPtr siguiente()
{
    return texto("Next");
}

// The box is one 20-pixel line high and reaches the right margin at 1543. The left and top values
// thus tell where the preceding elements left the edge and the flow.
QString nextEn(int izquierda, int arriba, const QString& color = "#000000")
{
    return t(izquierda, arriba, 1543, arriba + 20, "Next", "800", 16, "clear", color);
}

TEST(DibujoFilas, TheFiveLayoutsOfARow)
{
    // 60 + 1 + 63 characters take 1240 pixels at 10 each. That fits the 1243 left beside an
    // 80-pixel picture but not the 1235 left when the picture comes first, so the same text wraps
    // in one order and stays on one line in the other.
    const QString a60(60, 'a'), b63(63, 'b');
    // Reserves 50 x 25, which at the scale of 1.6 becomes 80 x 40. A picture of 50 x 50 is still
    // composed at 80 x 80, yet the flow advances by the reserved 40, hence the next element at 240
    // and not at 280.
    const auto flujo = [](TImagenTextoXML& f) {
        f.setAnchoImagen(50);
        f.setAltoImagen(25);
    };
    // A factory: the inner lambda copies the mode, because it is called after the outer call has
    // returned.
    const auto unida = [](int salto) { return [salto](TImagenTextoXML& f) { f.setSaltoLines(salto); }; };
    const auto celdas = [](TImagenTextoXML& f) { f.setModoColumna(true); };
    // In the template case the next text starts at 933: the last picture's left of 900, its width
    // of 30 and 3 more, with the flow still at 200. In the cell case the frames start 5 left of
    // the margin, at 215, and end one row below the text.
    std::vector<Caso> casos = {
        {"template pictures at their own size; the left edge stays after the last",
         {fila({imagen(40, 20, 100, 300), texto("not drawn"), imagen(30, 10, 900, 500)},
               [](TImagenTextoXML& f) { f.setPlantillaZerod(true); }),
          siguiente()},
         {compose(100, 300, 40, 20), compose(900, 500, 30, 10), nextEn(933, 200)}},
        // 50 x 50 enlarged to 80 x 80, 80 x 40 reserved: the text starts 88 right and wraps 8 short of
        // the 1243 left beside the reserved width (124 characters reach 1235, not 1243).
        {"flow, picture first",
         {fila({imagen(50, 50), texto(a60 + " " + b63)}, flujo), siguiente()},
         {compose(220, 200, 80, 80), t(308, 200, 1543, 240, a60 + "|" + b63), nextEn(220, 240)}},
        {"flow, text first: the picture W + 10 further right",
         {fila({texto(a60 + " " + b63), imagen(50, 50)}, flujo), siguiente()},
         {t(220, 200, 1543, 220, a60 + " " + b63), compose(1473, 200, 80, 80), nextEn(220, 240)}},
        {"flow with a picture spacing of 30",
         {fila({imagen(50, 50), texto("x")}, [&](TImagenTextoXML& f) { flujo(f); f.setEspaciadoImagen(30); })},
         {compose(220, 200, 80, 80), t(330, 200, 1543, 220, "x")}},
        {"column mode: texts in columns of their own",
         {fila({imagen(50, 25), texto("left"), texto("right", 2)}, [&](TImagenTextoXML& f) { flujo(f); celdas(f); }),
          siguiente()},
         {compose(220, 200, 80, 40), t(308, 200, 1543, 220, "left"), t(939, 200, 1543, 220, "right", "802"),
          nextEn(220, 240)}},
        {"column mode of pictures only advances by the reserved height",
         {fila({imagen(50, 50)}, [&](TImagenTextoXML& f) { flujo(f); celdas(f); }), siguiente()},
         {compose(220, 200, 80, 80), nextEn(220, 240)}},
        {"line break modes 0, 1 and 2 put one text a line", {fila({texto("One"), texto("Two")}, unida(2))},
         {t(220, 200, 1543, 240, "One|Two")}},
        {"line break mode 0", {fila({texto("One"), texto("Two")}, unida(0))}, {t(220, 200, 1543, 240, "One|Two")}},
        {"line break mode 3 joins with blanks", {fila({texto("One"), texto("Two")}, unida(3)), siguiente()},
         {t(220, 200, 1543, 220, "One Two"), nextEn(220, 220)}},
        {"line break mode 4 leaves the texts out", {fila({texto("One"), texto("Two")}, unida(4)), siguiente()},
         {t(220, 200, 1543, 200, ""), nextEn(220, 200)}},
        {"three text cells at 1323: rights +441, +882, +1323, lefts +0, +451, +902",
         {fila({texto("A"), texto("B", 1), texto("C")}, celdas), siguiente()},
         {t(220, 200, 661, 220, "A"), t(671, 200, 1102, 220, "B", "801"), t(1122, 200, 1543, 220, "C"),
          frame(215, 200, 661, 221), frame(215, 200, 1102, 221), frame(215, 200, 1543, 221),
          nextEn(220, 220)}},
        {"a row without items draws nothing", {fila({}), siguiente()}, {nextEn(220, 200)}},
    };
    comprobar(casos);
}

TEST(DibujoFilas, NothingCarriesFromOnePageToTheNext)
{
    // Page A moves the left edge (template row), the right edge (text cells), the column line count
    // and leaves a font colour; page B is drawn after it as on a fresh renderer.
    TPaginaXML a;
    // Each element disturbs a different piece of state: the template row the left edge, the two
    // cells the right edge, the three-line text the line count, and the kind 3 line the font
    // colour and X, without drawing anything itself.
    a.setPagina(lista({fila({imagen(40, 20, 700, 300)}, [](TImagenTextoXML& f) { f.setPlantillaZerod(true); }),
                       fila({texto("A"), texto("B")}, [](TImagenTextoXML& f) { f.setModoColumna(true); }),
                       tabla({tabla({fila({texto("x\ny\nz")})})}),
                       linea(3, {}, [](TLineaXML& l) { l.setColorFuente("255"); l.setX(400); })}));
    // The counterpart of the page above: a plain text shows edges and colour, the table shows the
    // line count, and the kind 13 line without X of its own would start at 400 if that value had
    // survived.
    TPaginaXML b;
    b.setPagina(lista({siguiente(), tabla({tabla({fila({imagen(10, 10)}), fila({texto("q")})})}), linea(13, {})}));
    // Both renderers come from the same factory, so any difference in their records can come only
    // from the page drawn before.
    const auto nuevo = [] {
        auto d = std::make_unique<TDibujoPagina>();
        d->setGeometria(kPortrait);
        d->setGrabacion(true);
        d->setMedidor(std::make_shared<test::TMedidorFijo>());
        return d;
    };
    const auto usado = nuevo();
    usado->dibujarPagina(a, 2);
    usado->dibujarPagina(b, 2);
    const auto fresco = nuevo();
    fresco->dibujarPagina(b, 2);
    // The record holds the latest page alone, so what the first page drew does not have to be cut
    // away here.
    EXPECT_EQ(usado->getRegistro(), fresco->getRegistro());
    // Equality alone would also hold if both renderers were wrong in the same way, so the first
    // entry is pinned to the normal margin, row and black.
    EXPECT_EQ(fresco->getRegistro().first(), nextEn(220, 200));
}

// Row 0 has a logo of 50 x 20, drawn as 80 x 32, beside three lines of 60 pixels together; row 1
// has a picture of 70 x 40, drawn as 112 x 64, beside one line. One row has the taller text and
// the other the taller picture, so both ways of aligning them are covered.
TTablaXMLPtr cabecera(int espaciado = 0)
{
    return tabla({fila({imagen(50, 20), texto("Korvex Ltd\nMain St 1\nMadrid")},
                       [&](TImagenTextoXML& f) {
                           f.setAnchoImagen(50);
                           f.setAltoImagen(20);
                           f.setEspaciadoImagen(espaciado);
                       }),
                  fila({imagen(70, 40), texto("Device X1")}, [](TImagenTextoXML& f) {
                      f.setAnchoImagen(70);
                      f.setAltoImagen(40);
                  })});
}

TEST(DibujoTablas, TheReportHeaderOfADocumentWithTheMarker)
{
    // The company text starts at 220 + 80 + 15 = 315, or at 330 with a spacing of 30. The spacing
    // belongs to row 0, so row 1 stays at 1326 in both cases. The flow goes on at 200 + 64 = 264,
    // the bottom of the device picture, although the company text reaches 312.
    std::vector<Caso> casos = {
        // Row 0: a 60-pixel text block ends at 200 + 112, the 32-pixel logo centred on it. Row 1 is pushed
        // against the right margin: 1653 - (110 + 90 + 112) - 15 = 1326, its text level with the bottom of
        // its taller picture.
        {"logo and company, product and device",
         {cabecera(), siguiente()},
         {compose(220, 266, 80, 32), tt(315, 252, 1543, 312, "Korvex Ltd|Main St 1|Madrid"), compose(1326, 200, 112, 64),
          tt(1453, 244, 1543, 264, "Device X1"), nextEn(220, 264)}},
        {"a picture spacing of 30 in place of 15",
         {cabecera(30)},
         {compose(220, 266, 80, 32), tt(330, 252, 1543, 312, "Korvex Ltd|Main St 1|Madrid"), compose(1326, 200, 112, 64),
          tt(1453, 244, 1543, 264, "Device X1")}},
        {"one row alone goes against the right margin",
         {tabla({fila({imagen(70, 40), texto("Device X1")}, [](TImagenTextoXML& f) {
             f.setAnchoImagen(70);
             f.setAltoImagen(40);
         })})},
         {compose(1326, 200, 112, 64), tt(1453, 244, 1543, 264, "Device X1")}},
    };
    // The report flag decides the layout: the same table without it records just a frame, as the
    // last case of the column table test shows.
    comprobar(casos, true);
}

TEST(DibujoTablas, ColumnTablesAndTheirHeight)
{
    // Three slots of 441 pixels share the width, and three cells in a column take 147 each, hence
    // texts at 230, 377 and 524. The one-line row is 2 x 20 = 40 high, the two-line row 2 x 20 +
    // 10 = 50, so the texts start at 210, 250 and 300.
    std::vector<Caso> casos = {
        {"a column of rows: height 0, a 40-pixel frame, rows of lh x maxLines + 10, or exactly 2 lh",
         {tabla({tabla({fila({texto("A"), texto("B"), texto("C")}), fila({texto("D\nE")}), fila({texto("F")})})}),
          siguiente()},
         {frame(220, 200, 1543, 240), frame(220, 200, 661, 240), tt(230, 210, 661, 230, "A"), tt(377, 210, 661, 230, "B"),
          tt(524, 210, 661, 230, "C"), frame(220, 200, 367, 240), frame(220, 200, 514, 240), frame(220, 200, 661, 240),
          tt(230, 250, 661, 290, "D|E"), frame(220, 240, 661, 240), tt(230, 300, 661, 320, "F"),
          frame(220, 290, 661, 240), nextEn(220, 240)}},
        {"a picture after two columns is centred in the third slot",
         {tabla({tabla({fila({texto("A")})}), tabla({fila({texto("B")})}),
                 [] {
                     // The height has to be set on the picture itself to count: 25 becomes 40, and
                     // with the 40 of an empty table the frame is 80 high. The picture is then
                     // centred in the slot from 1102: 1102 + (441 - 80) / 2 = 1282 across, 200 +
                     // (80 - 40) / 2 = 220 down.
                     auto i = imagen(50, 25);
                     i->setAltoImagen(25);
                     return i;
                 }()}),
          siguiente()},
         {frame(220, 200, 1543, 280), frame(220, 200, 661, 280), tt(230, 210, 661, 230, "A"), frame(220, 200, 661, 280),
          frame(661, 200, 1102, 280), tt(671, 210, 1102, 230, "B"), frame(661, 200, 1102, 280),
          compose(1282, 220, 80, 40), nextEn(220, 280)}},
        {"the report header in a document without the marker: only its frame", {cabecera(), siguiente()},
         {frame(220, 200, 1543, 240), nextEn(220, 240)}},
    };
    comprobar(casos);

    // Texts measured at their own width in 1.6 times their size, a space closing a row, a nested table
    // replacing what was summed before it.
    TDibujoPagina dibujo;
    // altoTabla needs no page and no geometry here, but it does measure texts, so the fixed
    // measurer has to be set first.
    dibujo.setMedidor(std::make_shared<test::TMedidorFijo>());
    auto ancho = texto("abc def ghi");
    ancho->setAnchoEspacioTexto(100);
    auto alta = imagen(1, 1);
    alta->setAltoImagen(30);
    auto corto = texto("x");
    corto->setAnchoEspacioTexto(100);
    auto espacio = std::make_shared<TEspaciadoXML>();
    // The picture's 30 counts as 30 x 1.6 = 48 and outweighs the text beside it. The space closes
    // that row, and the single line after it adds 20.
    EXPECT_EQ(dibujo.altoTabla(*tabla({ancho, alta, espacio, corto})), 48 + 20);
    auto baja = imagen(1, 1);
    baja->setAltoImagen(10);
    // The line before the nested table would add 20, but the result is just the nested picture: 10
    // x 1.6 = 16.
    EXPECT_EQ(dibujo.altoTabla(*tabla({corto, espacio, tabla({baja})})), 16);
    // Rows placed directly in a table add no height, which is why such a table gets the bare
    // 40-pixel frame in the case above.
    EXPECT_EQ(dibujo.altoTabla(*cabecera()), 0);
}

// For the boxed kinds X is the left edge and Y the right edge, not a row: xy(300, 800) gives a box
// from column 300 to column 800. The row comes from the flow, or from valign when that is not 0.
// The values are copied because the lambda outlives this call.
TAjuste xy(int x, int y, bool bajar = false, int valign = 0)
{
    return [=](TLineaXML& l) {
        l.setX(x);
        l.setY(y);
        l.setBajar(bajar);
        l.setValign(valign);
    };
}

TEST(DibujoLineas, TheKindsOnTheRecord)
{
    const QString lbl = "Label";
    // Colours are texts holding a number with red in the lowest byte: "255" is red, "65280" green,
    // "16711680" blue. Hexadecimal needs a leading dollar sign, so "$FF0000" is blue as well.
    const auto relleno = [](const QString& c) { return [c](TLineaXML& l) { l.setColorRelleno(c); }; };
    // Neighbouring boxes share a border row: a one-line kind 8 box is 5 + 20 + 5 = 30 high and
    // recorded from 200 to 231, and the next one starts at 230. Cases with several lines rely on
    // what one line leaves to the next, so the order inside a case matters.
    std::vector<Caso> casos = {
        {"labels without bajar stay on their row; with it the flow goes below the box",
         {linea(11, QStringList{lbl}, xy(300, 800)), linea(11, QStringList{lbl}, xy(900, 1400, true)), siguiente()},
         {frame(300, 200, 800, 241), t(320, 210, 800, 250, lbl, "800", 14), frame(900, 200, 1400, 241),
          t(920, 210, 1400, 250, lbl, "800", 14), nextEn(220, 240)}},
        {"kind 23: a fixed 94-pixel box, kind 24 at absolute rows",
         {linea(23, QStringList{lbl}, xy(300, 800, true)),
          linea(24, QStringList{lbl}, [](TLineaXML& l) {
              // This kind takes its four edges from the line, with 300 and 800 as left and right.
              // The text keeps 10 pixels from either side, 310 to 790, and its size of 10 is
              // recorded unchanged. The next element follows at 500, the top of the box.
              l.setX(300);
              l.setY(800);
              l.setTop(500);
              l.setBottom(560);
          }),
          siguiente()},
         {frame(300, 200, 800, 295), t(320, 210, 800, 304, lbl, "840", 14), frame(300, 500, 800, 561),
          t(310, 520, 790, 581, lbl, "840", 10), nextEn(220, 500)}},
        {"valign 0 keeps the row, 700 moves the box there; kind 45's rule",
         {linea(45, QStringList{lbl}, xy(300, 800)), linea(45, QStringList{lbl}, xy(300, 800, true, 700)), siguiente()},
         {t(300, 200, 800, 220, lbl, "800", 14), t(300, 700, 350, 720, lbl, "800", 14), line(355, 720, 800, 720),
          nextEn(220, 720)}},
        {"x -1 inherits X, an absent x sets 0",
         {linea(13, QStringList{}, xy(300, 900)), linea(13, QStringList{}), linea(13, QStringList{}, xy(0, 700))},
         {line(300, 200, 900, 200), line(300, 200, 900, 200), line(0, 200, 700, 200)}},
        {"a fill carries until a clearing kind has run",
         {linea(8, QStringList{"a"}, relleno("255")), linea(8, QStringList{"b"}), linea(27, {}), linea(8, QStringList{"c"})},
         {t(260, 205, 310, 230, "a", "800", 14, "#ff0000"), frame(220, 200, 1543, 231, "#ff0000"),
          t(260, 235, 310, 260, "b", "800", 14, "#ff0000"), frame(220, 230, 1543, 261, "#ff0000"),
          frame(220, 260, 1543, 301, "#ff0000"), t(260, 305, 310, 330, "c", "800", 14), frame(220, 300, 1543, 331)}},
        {"rules: kind 0 in the fill colour, kind 13 from X to Y",
         {linea(0, {}, relleno("65280")), linea(13, {}, xy(400, 500)), linea(38, {})},
         {line(220, 200, 1543, 200, "#00ff00"), line(400, 200, 500, 200), frame(220, 200, 1543, 222)}},
        {"a system colour (the top byte $FF) is resolved, a hexadecimal text read",
         {linea(38, {}, relleno("-16777194")), linea(44, {}, relleno("$FF0000"))},
         {frame(220, 200, 1543, 222, TUtils::aQColor(TColor(0xFF000016)).name()), frame(220, 221, 1543, 234, "#0000ff")}},
        {"kind 12 ends below its last value: top + 5 + 1 line + 1",
         {linea(12, QStringList{"a\nb\nc\nd", "x"}), siguiente()},
         {t(220, 200, 1036, 285, "a|b|c|d", "800", 14), t(1036, 200, 1573, 225, "x", "800", 14), nextEn(220, 226)}},
        {"kind 12 without values moves down by 2", {linea(12, std::nullopt), siguiente()}, {nextEn(220, 202)}},
        {"kind 36: H = 30 + (bold lines of value 1 + lines of value 2) x lh",
         {linea(36, QStringList{"7", "Title", "Body"}, [](TLineaXML& l) { l.setSangria(20); }), siguiente()},
         {frame(220, 200, 1543, 271), t(220, 225, 320, 271, "7", "801", 14), line(320, 200, 320, 270),
          t(340, 205, 1653, 271, "Title", "800", 14, "clear", "#000000", "B"), line(320, 230, 1543, 230),
          t(340, 240, 1653, 260, "Body", "800", 14), nextEn(220, 270)}},
        {"kinds 3, 4, 5, 7, 18, 29, 32, 39 draw nothing; their font colour and X stay",
         {linea(3, QStringList{"z"}, [](TLineaXML& l) {
              // Blue, with red in the lowest byte. The text that follows is recorded in this
              // colour although the line itself draws nothing.
              l.setColorFuente("16711680");
              // The text element after it still starts at 220, so X does not move the margin of
              // texts. The kind 13 line at the end of the case inherits it and runs from 500 to
              // 900.
              l.setX(500);
              l.setY(900);
          }),
          siguiente(), linea(4, {}), linea(5, {}), linea(7, {}), linea(18, {}), linea(29, {}), linea(32, {}),
          linea(39, {}), linea(46, {}), linea(-2, {}), linea(13, {})},
         {nextEn(220, 200, "#0000ff"), line(500, 220, 900, 220)}},
        {"a line with more values than columns measures and draws only its columns",
         {linea(2, QStringList{"a", "b", "c\nd\ne"}), siguiente()},
         {t(260, 205, 986, 230, "a", "800", 14), t(986, 205, 1673, 230, "b", "800", 14), frame(220, 200, 1543, 231),
          nextEn(220, 230)}},
        {"kinds 9, 15, 21, 31, 33 without values draw nothing",
         {linea(9, std::nullopt, [](TLineaXML& l) { l.setColorFuente("255"); }), siguiente()}, {nextEn(220, 200)}},
        {"kind 9 indents by sangria",
         {linea(9, QStringList{"v"}, [](TLineaXML& l) { l.setSangria(30); })},
         {t(290, 205, 1690, 230, "v", "800", 14), frame(220, 200, 1543, 231)}},
        {"kind 35 leaves its first column unframed",
         {linea(35, QStringList{"a", "b", "c"})},
         {frame(1360, 200, 1543, 231), t(260, 205, 1350, 230, "a", "800", 14), t(1360, 205, 1673, 230, "b", "801", 14),
          t(1673, 205, 1723, 230, "c", "801", 14)}},
        {"kind 40: separators after columns 0 to 3",
         {linea(40, QStringList{"a", "b", "c", "d", "e"})},
         {frame(220, 200, 1543, 241), t(240, 210, 977, 240, "a", "800", 14), line(977, 200, 977, 240),
          t(977, 210, 1127, 240, "b", "801", 14), line(1127, 200, 1127, 240), t(1127, 210, 1277, 240, "c", "801", 14),
          line(1277, 200, 1277, 240), t(1277, 210, 1427, 240, "d", "801", 14), line(1427, 200, 1427, 240),
          t(1427, 210, 1683, 240, "e", "801", 14)}},
        {"an alignment of 0x400 in a cell draws left-aligned",
         {linea(28, QStringList{"p"}, [](TLineaXML& l) { l.setAlineacionTexto(0x400); })},
         {t(220, 200, 1543, 220, "p", "800", 14)}},
        {"a kind 16 value that is no picture composes nothing and keeps the flow",
         {linea(16, QStringList{"R0lGODlh"}), siguiente()}, {nextEn(220, 200)}},
        {"kind 16: centred with a frame; kind 19 at the left margin",
         {linea(16, QStringList{QString::fromLatin1(test::base64Imagen(50, 25, qRgb(0, 0, 200)))}),
          linea(19, QStringList{QString::fromLatin1(test::base64Imagen(50, 25, qRgb(0, 0, 200)))}), siguiente()},
         {compose(786, 201, 80, 40), frame(220, 200, 1543, 242), compose(220, 242, 80, 40), nextEn(220, 282)}},
        {"kind 43 without value 3 draws an empty text",
         {linea(43, QStringList{QString::fromLatin1(test::base64Imagen(50, 25, qRgb(0, 0, 200)))}), siguiente()},
         {compose(1443, 201, 80, 40), t(240, 211, 1443, 231, "", "800", 14), nextEn(220, 241)}},
    };
    comprobar(casos);
}

// A colour that cannot be read throws out of dibujarPagina in the middle of a page. The test
// checks the message, what had been drawn by then, and that no state of the broken page reaches
// the next one.
TEST(DibujoLineas, ABadColourEndsThePageAndTheNextRenderWorks)
{
    TDibujoPagina dibujo;
    dibujo.setGeometria(kPortrait);
    dibujo.setShowMarcaAgua(false);
    dibujo.setGrabacion(true);
    dibujo.setMedidor(std::make_shared<test::TMedidorFijo>());
    TPaginaXML mala;
    // The good line before the bad one shows that drawing had begun, and the one after it that
    // drawing stopped. The fill is unreadable too, yet the expected message names the font colour,
    // which pins that the font colour is read first.
    mala.setPagina(lista({linea(27, {}), linea(27, {}, [](TLineaXML& l) { l.setColorRelleno("12a"); }), linea(27, {})}));
    TPaginaXML buena;
    buena.setPagina(lista({linea(27, {})}));
    // Four ways to fail: a letter after digits, bad digits after the dollar sign, a leading blank,
    // and a number too large for 32 bits.
    for (const QString& color : {QString("12a"), QString("$zz"), QString(" 255"), QString("99999999999")}) {
        // The page shares its elements with the list, so the change is seen by the next drawing
        // without building the page again.
        mala.getPaginas()->getElemento<TLineaXML>(1)->setColorFuente(color);
        try {
            dibujo.dibujarPagina(mala, 1);
            // Reached when no exception came; without it a colour that was silently accepted would
            // pass.
            ADD_FAILURE() << "no error for " << color.toStdString();
        } catch (const EKorvex& e) {
            EXPECT_EQ(e.mensaje(), QString("'%1' is not a valid integer value").arg(color));
        }
        // What came before the bad line was drawn; nothing after it.
        EXPECT_EQ(dibujo.getRegistro(), QStringList{frame(220, 200, 1543, 241)});
    }
    // The renderer stays usable: the next page draws as on a fresh one.
    const QImage despues = dibujo.dibujarPagina(buena, 1);
    // This renderer does not record, so the comparison below is of pixels alone.
    TDibujoPagina nuevo;
    nuevo.setGeometria(kPortrait);
    nuevo.setShowMarcaAgua(false);
    nuevo.setMedidor(std::make_shared<test::TMedidorFijo>());
    EXPECT_EQ(despues, nuevo.dibujarPagina(buena, 1));
}

// Pixels the canvas left: only what differs from white.
QRect zona(const QImage& i, const QRect& dentro)
{
    // Starts as a null rectangle, which a union ignores, so the result is the tightest box around
    // the non-white pixels and stays null when there are none. Pixels of value zero count as
    // drawn, and the rectangle searched must lie inside the picture.
    QRect r;
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            if (i.pixel(x, y) != 0xFFFFFFFFu)
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST(DibujoLineas, PageFramesAreWrittenAsZeroPixels)
{
    // Two frames one pixel apart are expected, the inner one on 50 to 2288 by 50 to 1602 and the
    // outer one on 49 to 2289 by 49 to 1603.
    Render r({linea(22, {})}, kLandscape);
    const QImage& i = r.imagen;
    // True on the four sides with both corners included; the bounds are the last pixels
    // themselves, not one past them.
    const auto enMarco = [](int x, int y, int l, int t, int rr, int b) {
        return ((x == l || x == rr) && y >= t && y <= b) || ((y == t || y == b) && x >= l && x <= rr);
    };
    for (int y = 40; y < 1653; ++y)
        for (int x = 40; x < 2339; ++x) {
            const bool esperado = enMarco(x, y, 50, 50, 2288, 1602) || enMarco(x, y, 49, 49, 2289, 1603);
            if (esperado) {
                // Zero means that alpha is zero as well, so this is not opaque black, which would
                // be 0xFF000000. ASSERT ends the test at the first wrong pixel instead of
                // reporting a huge number of them.
                ASSERT_EQ(i.pixel(x, y), 0u) << x << "," << y;
            } else {
                ASSERT_EQ(i.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
            }
        }
    // Portrait: the same against 1603, 2289.
    Render p({linea(25, {})}, {1653, 2339, 50, 50, 50, 50});
    // The four pixels lie on the diagonal through the bottom right corner: inner frame, outer
    // frame, one outside and one inside.
    EXPECT_EQ(p.imagen.pixel(1602, 2288), 0u);
    EXPECT_EQ(p.imagen.pixel(1603, 2289), 0u);
    EXPECT_EQ(p.imagen.pixel(1604, 2290), 0xFFFFFFFFu);
    EXPECT_EQ(p.imagen.pixel(1601, 2287), 0xFFFFFFFFu);
}

// The opaque page the viewer shows: exactly the page converted to RGB32, also where texts, lines, fills
// and pictures are drawn over the zero pixels of page frames, in colours with and without alpha.
TEST(DibujoLineas, TheOpaquePageIsThePageConvertedToRgb32)
{
    // The reference has to be converted before hacerOpaca, which changes the canvas in place;
    // afterwards the original pixels are gone.
    const auto comparar = [](TLienzoPagina& lienzo) {
        const QImage convertida = lienzo.imagen().convertToFormat(QImage::Format_RGB32);
        lienzo.hacerOpaca();
        const QImage& opaca = lienzo.imagen();
        ASSERT_EQ(opaca.format(), QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(opaca.size(), convertida.size());
        // Rows are compared as raw memory, four bytes a pixel. That works because RGB32 stores its
        // unused byte as FF, the same as the alpha of an opaque premultiplied pixel.
        for (int y = 0; y < opaca.height(); ++y)
            ASSERT_EQ(std::memcmp(opaca.constScanLine(y), convertida.constScanLine(y), size_t(opaca.width()) * 4), 0)
                << "row " << y;
    };
    // The second colour has an alpha of 128, so what lies beneath shows through and the blending
    // over zero pixels is tested, not just overwriting.
    for (const QColor& color : {QColor(20, 120, 220), QColor(200, 40, 40, 128)}) {
        TLienzoPagina lienzo(400, 300);
        // The frames come first so that the text, line, fill and pictures after them land on zero
        // pixels.
        lienzo.marcoPixeles(10, 10, 380, 280);
        lienzo.marcoPixeles(-5, 150, 500, 160); // partly outside the page
        lienzo.setFuenteColor(color);
        lienzo.setFuenteTamano(30);
        lienzo.dibujarTexto(QStringLiteral("Across the frame"), QRect(0, 0, 400, 60), TLienzoPagina::kSinPrefijo);
        lienzo.setPenColor(color);
        lienzo.linea(0, 280, 399, 10);
        lienzo.setBrushColor(color);
        lienzo.marco(370, 100, 395, 200);
        QImage cuadro(40, 40, QImage::Format_ARGB32);
        cuadro.fill(color);
        // The target is 60 x 30 for a 40 x 40 picture, so it is scaled, and it runs past the right
        // side: 360 + 60 = 420 on a canvas 400 wide.
        lienzo.componerImagen(cuadro, QRect(360, 260, 60, 30));
        lienzo.dibujarImagen(0, 140, cuadro);
        comparar(lienzo);
    }
    // Pages with frames through the renderer, landscape and portrait.
    for (const int tipo : {22, 25}) {
        // The constructor has already drawn the page the normal way; the opaque drawing below
        // repeats it on the same renderer, and both results are compared as RGB32.
        Render r({linea(tipo, {}), texto("A text over the page")}, tipo == 22 ? kLandscape : TDibujoPagina::TGeometria{1653, 2339, 50, 50, 50, 50});
        const QImage opaca = r.dibujo.dibujarPaginaOpaca(r.pagina, 1);
        EXPECT_EQ(opaca.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(opaca.convertToFormat(QImage::Format_RGB32), r.imagen.convertToFormat(QImage::Format_RGB32)) << tipo;
        // A corner of the inner frame: zero on the normal page, opaque black here.
        EXPECT_EQ(opaca.pixel(50, 50), 0xFF000000u);
    }
}

// The record shows coordinates but not which pixels they touch, so this test reads the picture to
// fix where outlines end and where the fill stops.
TEST(DibujoLineas, RulesBandsAndFillsOnExactRows)
{
    // A red fill set by a band carries to the next band without colour; the rule is one row.
    Render r({linea(38, {}, [](TLineaXML& l) { l.setColorRelleno("255"); }), linea(0, {}), linea(8, QStringList{"x"}),
              linea(44, {})});
    const QImage& i = r.imagen;
    // Band 38: frame (220,200)-(1543,222): black outline, red inside.
    EXPECT_EQ(i.pixel(220, 200), qRgb(0, 0, 0));
    // The last column and row of the outline, one less than the recorded 1543 and 222. Column 1543
    // is checked to be white further down.
    EXPECT_EQ(i.pixel(1542, 221), qRgb(0, 0, 0));
    EXPECT_EQ(i.pixel(700, 210), qRgb(255, 0, 0));
    EXPECT_EQ(i.pixel(1543, 210), 0xFFFFFFFFu);
    // The rule on row 221 (the band left the flow there), from 220 to 1542; the next frame's top too.
    EXPECT_EQ(zona(i, QRect(0, 221, 1653, 1)), QRect(220, 221, 1323, 1));
    // Black and not red, although the fill was red before the line without a colour of its own.
    EXPECT_EQ(i.pixel(900, 221), qRgb(0, 0, 0));
    // Kind 0 cleared the brush: the kind 8 frame below it is not filled.
    EXPECT_EQ(i.pixel(1000, 240), 0xFFFFFFFFu);
    // These rows hold the lower part of the kind 8 box and the start of band 44, which follows at
    // 221 + 30 = 251; neither may begin left of the margin.
    EXPECT_EQ(zona(i, QRect(0, 230, 1653, 30)).left(), 220);
}

// The size is found with real font metrics, so no fixed number can be expected. The test checks
// instead that the recorded size fits the box and that one size more does not.
TEST(DibujoLineas, AShrinkToFitBoxEndsWithAFittingFont)
{
    // Three times the text the box can hold at size 14, in the drawn face.
    const QString largo = "Brake pressure at the coupling head measured with the vehicle laden "
                          "and the parking brake released, three times too long for its box";
    // Drawn without the fixed measurer, because measuring and drawing must use the same face for
    // the fit to mean anything.
    Render r({linea(24, QStringList{largo}, [](TLineaXML& l) {
        l.setX(300);
        l.setY(800);
        l.setTop(400);
        l.setBottom(460);
        l.setTamTexto(14);
    })},
             kPortrait, false, false);
    const QStringList registro = r.registro();
    // Just the box and its text: the page number has been taken off, and the sizes tried on the
    // way leave no entries.
    ASSERT_EQ(registro.size(), 2);
    EXPECT_EQ(registro[0], frame(300, 400, 800, 461));
    // Captures the four corners and the font size; the text is left unmatched because its line
    // breaks depend on the font.
    const QRegularExpression texto(R"(^text \((\d+),(\d+)\)-\((\d+),(\d+)\) \$840 Arial (\d+) )");
    const QRegularExpressionMatch m = texto.match(registro[1]);
    ASSERT_TRUE(m.hasMatch()) << registro[1].toStdString();
    const int tam = m.captured(5).toInt();
    EXPECT_LT(tam, 14);
    EXPECT_EQ(m.captured(1).toInt(), 310);
    EXPECT_EQ(m.captured(3).toInt(), 790);
    // The same font factory as the canvas, so the measurements below apply to the text as drawn.
    const QFont f = TLienzoPagina::fuenteDe("Arial", tam, false, false, false);
    // 480 is the inner width, 790 - 310, and the 61 in the next check is the height of the frame,
    // 461 - 400.
    const QString ajustado = TUtilsTexto::ajustarTextoAncho(f, 480, largo);
    EXPECT_LE(TUtilsTexto::numeroLineasAjustado(f, 480, largo) * TUtilsTexto::altoTexto(f), 61);
    for (const QString& l : ajustado.split("\r\n"))
        EXPECT_LE(TUtilsTexto::anchoTexto(f, l), 480) << l.toStdString();
    // One size larger would not fit.
    const QFont mayor = TLienzoPagina::fuenteDe("Arial", tam + 1, false, false, false);
    // Fitting takes two conditions, height and the width of the wrapped lines. Failing either one
    // is enough to show that the chosen size could not have been one larger.
    bool cabe = TUtilsTexto::numeroLineasAjustado(mayor, 480, largo) * TUtilsTexto::altoTexto(mayor) <= 61;
    for (const QString& l : TUtilsTexto::ajustarTextoAncho(mayor, 480, largo).split("\r\n"))
        cabe = cabe && TUtilsTexto::anchoTexto(mayor, l) <= 480;
    EXPECT_FALSE(cabe);
}

} // namespace
} // namespace korvex
