// The document reader: languages, kinds, value forms, the failure table and bad input.
#include "reports/DocumentosPrueba.h"

#include "foundation/types/EKorvex.h"
#include "foundation/utils/HiloReSample.h"
#include "reports/format/Base64Documento.h"
#include "reports/format/FormatoXML.h"
#include "reports/reader/gXMLcom.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace korvex {
namespace {

using test::atributosComunes;
using test::componenteEspacio;
using test::componenteImagen;
using test::componenteTexto;
using test::documento;
using test::pagina;

// Gives the component list of the page at zero-based index i. Despite its name, getPaginas() on a
// TPaginaXML returns the components of that page. The reader must already have filled its page
// list beyond i, so each test calls this after a read.
TListaPtr elementosPagina(const TgXMLcom& lector, int i)
{
    return lector.getListaPaginas()->getElemento<TPaginaXML>(i)->getPaginas();
}

// Before a first read the page list is null, not empty. A read that finds no pages leaves an empty
// list instead, so the two states can be told apart.
TEST(GXMLcom, AReaderStartsWithNoPagesAndAnEmptyAdditionalList)
{
    TgXMLcom lector;
    EXPECT_EQ(lector.getListaPaginas(), nullptr);
    EXPECT_TRUE(lector.getInformacionAdicional().isEmpty());
    EXPECT_FALSE(lector.getInfoGrafic());
}

TEST(GXMLcom, TheLanguageIsTheRequestedOneWhenListedElseTheFirstListed)
{
    // The first text has languages 1 and 3, the second only 3, so the number of texts read and
    // their words together show which language the reader chose.
    const QString textos = componenteTexto({{1, "uno"}, {3, "tres"}}) + componenteTexto({{3, "solo tres"}});
    struct Caso {
        QList<int> lista;
        int pedido;
        QStringList esperados;
    };
    // In the third case 1 is not listed, so the first listed number, 5, is used. The reader does
    // not go on to 3, although both texts have it, and the page ends up with no texts.
    const Caso casos[] = {
        {{3}, 1, {"tres", "solo tres"}},       // only 3 listed: every text in 3
        {{1, 3}, 1, {"uno"}},                  // 1 listed: the text without 1 gives nothing
        {{5, 3}, 1, {}},                       // 1 not listed: 5, which no text has
        {{}, 3, {"tres", "solo tres"}},        // no language list: the requested number
    };
    for (const Caso& c : casos) {
        TgXMLcom lector;
        lector.cargarComunicado(documento(c.lista, pagina(1, textos)), c.pedido);
        QStringList leidos;
        for (const auto& e : elementosPagina(lector, 0)->entradas())
            leidos << std::dynamic_pointer_cast<TTextoXML>(e.objeto)->getTexto();
        EXPECT_EQ(leidos, c.esperados) << c.lista.size() << " " << c.pedido;
    }
}

TEST(GXMLcom, ATextWithoutTheLanguageDropsOnlyItself)
{
    TgXMLcom lector;
    // The first text has only language 2 while the document lists 1, so it is dropped without
    // ending the read. The components after it move up: the space is at index 0 and the second
    // text at index 1.
    lector.cargarComunicado(documento({1}, pagina(1, componenteTexto({{2, "otro"}}) + componenteEspacio(4) +
                                                         componenteTexto({{1, "a\r\nb"}}))),
                            1);
    const TListaPtr e = elementosPagina(lector, 0);
    ASSERT_EQ(e->numElementos(), 2);
    EXPECT_EQ(e->getElemento<TEspaciadoXML>(0)->getEspaciado(), 4);
    // CR LF in the markup reaches the model as LF.
    EXPECT_EQ(e->getElemento<TTextoXML>(1)->getTexto(), "a\nb");
}

TEST(GXMLcom, KindsAreToldByFillColourThenBorderThenTipo)
{
    // Carries both the fill colour and the border attribute, so it shows which is tested first: it
    // must become a line, not a table. The fill colour is empty, so the attribute's presence
    // decides, not its value.
    const QString ambos = QStringLiteral("<componente colorRelleno=\"\" borderr=\"1\" tipoLinea=\"0\" "
                                         "alineacionTexto=\"0\" tamTexto=\"8\" negrita=\"false\" "
                                         "subrayado=\"false\" cursiva=\"false\"/>");
    // A table is known by its border attribute and needs no tipo, but its cells are told apart by
    // theirs. The text cell lists language 7 before 1 to show that the document's language 1 plays
    // no part inside a table.
    const QString tabla = QStringLiteral("<componente borderr=\"1\" colorr=\"255\">"
                                         "<componente tipo=\"1\" alineacionTexto=\"1\" tamTexto=\"9\" negrita=\"1\" "
                                         "subrayado=\"0\" cursiva=\"0\"><texto>%1</texto></componente>"
                                         "<componente tipo=\"7\"/><componente tipo=\"6\"/></componente>")
                              .arg(test::idiomas({{7, "celda siete"}, {1, "celda uno"}}));
    // At page level kinds 5 and 6 give no component and no failure, so of the four components on
    // the page only the line and the table remain.
    const QString tipo5 = QStringLiteral("<componente%1/>").arg(atributosComunes(5));
    const QString tipo6 = QStringLiteral("<componente%1/>").arg(atributosComunes(6));
    TgXMLcom lector;
    lector.cargarComunicado(documento({1}, pagina(1, ambos + tabla + tipo5 + tipo6)), 1);
    const TListaPtr e = elementosPagina(lector, 0);
    ASSERT_EQ(e->numElementos(), 2);
    const auto linea = e->getElemento<TLineaXML>(0);
    ASSERT_NE(linea, nullptr);
    EXPECT_FALSE(linea->getListaValores().has_value()); // no children: no list, not an empty one
    const auto t = e->getElemento<TTablaXML>(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getBorder(), 1);
    EXPECT_EQ(t->getColorRect(), "255");
    // Kinds 7 and 6 in a cell give nothing; the text cell takes its first language whatever it is.
    ASSERT_EQ(t->getListaComponentesTabla()->numElementos(), 1);
    const auto celda = t->getListaComponentesTabla()->getElemento<TTextoXML>(0);
    EXPECT_EQ(celda->getTexto(), "celda siete");
    EXPECT_TRUE(celda->getNegrita());
}

TEST(GXMLcom, BooleansReadInAnyCaseOrAsIntegers)
{
    // An empty optional stands for a text that is no Boolean. Integers count as true unless zero,
    // so -7 is true, while an empty text is not taken as false.
    const std::pair<const char*, std::optional<bool>> casos[] = {
        {"TRUE", true}, {"true", true}, {"True", true}, {"1", true}, {"-7", true},
        {"False", false}, {"false", false}, {"0", false}, {"yes", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [texto, esperado] : casos) {
        EXPECT_EQ(formato::textoABooleano(texto), esperado) << texto;
        TgXMLcom lector;
        // The same text goes through the reader as the negrita attribute. An unreadable value
        // there is a failure of a text component, which ends the read, so nothing is left to check
        // in that case.
        const QByteArray doc = documento({1}, pagina(1, componenteTexto({{1, "x"}}, {{"negrita", texto}})));
        if (!esperado) {
            EXPECT_THROW(lector.cargarComunicado(doc, 1), EKorvex) << texto;
            continue;
        }
        lector.cargarComunicado(doc, 1);
        EXPECT_EQ(elementosPagina(lector, 0)->getElemento<TTextoXML>(0)->getNegrita(), *esperado) << texto;
    }
}

TEST(GXMLcom, IntegersAndColoursReadInTheirForms)
{
    EXPECT_EQ(formato::textoAEntero("-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(formato::textoAEntero("+12"), 12);
    // One above the largest 32-bit value gives no number instead of wrapping to a negative one.
    // Trailing spaces are refused too, and the $ form is accepted for colours only, not for
    // integers.
    EXPECT_EQ(formato::textoAEntero("2147483648"), std::nullopt);
    EXPECT_EQ(formato::textoAEntero("1 "), std::nullopt);
    EXPECT_EQ(formato::textoAEntero("$10"), std::nullopt);
    // The flag separates two results that both come back without a colour: an empty text is valid
    // and means no colour, while "red" is malformed. It starts as false so that the true after the
    // empty text must come from the call.
    bool valido = false;
    EXPECT_EQ(formato::textoAColor("", valido), std::nullopt);
    EXPECT_TRUE(valido);
    EXPECT_EQ(formato::textoAColor("$FF000016", valido), TColor(0xFF000016u));
    // The same colour as the line before in decimal form: 0xFF000016 is 4278190102, and less 2^32
    // that is -16777194 as a signed 32-bit number.
    EXPECT_EQ(formato::textoAColor("-16777194", valido), TColor(0xFF000016u));
    EXPECT_EQ(formato::textoAColor("9726282", valido), 9726282);
    EXPECT_EQ(formato::textoAColor("red", valido), std::nullopt);
    EXPECT_FALSE(valido);
    // $00BBGGRR: red in the low byte; a system colour goes through the fixed table.
    EXPECT_EQ(formato::colorDibujo(0x0000FF), QColor(255, 0, 0));
    EXPECT_TRUE(formato::colorDibujo(TColor(0xFF000016u)).isValid());
}

TEST(GXMLcom, AdditionalValuesAreTheOnesPresentUpToValue17)
{
    TgXMLcom lector;
    // The attributes stand in the order 5, 18, 2 but come out by number: value2, then value5.
    // Numbers that are absent leave no gap, so a position in the list does not tell which value it
    // holds; value18 is past the limit and ignored.
    lector.cargarComunicado(documento({1}, pagina(1, componenteEspacio(1)),
                                      "<ADDINF value5=\"cinco\" value18=\"0\" value2=\"dos\"/><GRAFIC>NewGraficInterface</GRAFIC>"),
                            1);
    EXPECT_EQ(lector.getInformacionAdicional(), QStringList({"dos", "cinco"}));
    EXPECT_TRUE(lector.getInfoGrafic());
}

TEST(GXMLcom, NoDocumentGivesNoPagesButTheMarkersAreRead)
{
    TgXMLcom lector;
    lector.cargarComunicado("<CT><idiomas><idioma id=\"1\"/></idiomas><ADDINF value1=\"a\"/><GRAFIC/></CT>", 1);
    ASSERT_NE(lector.getListaPaginas(), nullptr);
    EXPECT_EQ(lector.getListaPaginas()->numElementos(), 0);
    EXPECT_EQ(lector.getInformacionAdicional(), QStringList({"a"}));
    // Here the GRAFIC element is empty, while the previous test gives it a text; both set the
    // flag, so its presence is enough.
    EXPECT_TRUE(lector.getInfoGrafic());
}

TEST(GXMLcom, NoCTFailsWithAnEmptyPageList)
{
    TgXMLcom lector;
    // This first read fills the pages, the additional values and the marker. Without it the checks
    // after the failure would also pass on a reader that never clears its old results.
    lector.cargarComunicado(documento({1}, pagina(1, componenteEspacio(1)), "<ADDINF value1=\"a\"/><GRAFIC/>"), 1);
    EXPECT_THROW(lector.cargarComunicado("<DOC><documento/></DOC>", 1), EKorvex);
    ASSERT_NE(lector.getListaPaginas(), nullptr);
    EXPECT_EQ(lector.getListaPaginas()->numElementos(), 0);
    EXPECT_TRUE(lector.getInformacionAdicional().isEmpty());
    EXPECT_FALSE(lector.getInfoGrafic());
}

TEST(GXMLcom, ANewReadReleasesTheOldModel)
{
    TgXMLcom lector;
    lector.cargarComunicado(documento({1}, pagina(1, componenteEspacio(1))), 1);
    // A weak pointer watches the component without owning it. A shared one would keep it alive,
    // and the check after the second read could not tell whether the reader had let go of the old
    // model.
    std::weak_ptr<TObject> viejo = elementosPagina(lector, 0)->getElemento(0);
    lector.cargarComunicado(documento({1}, pagina(1, componenteEspacio(2))), 1);
    EXPECT_TRUE(viejo.expired());
}

// Which failures drop their component and which end the read, the pages before it kept.
TEST(GXMLcom, FailureTable)
{
    const QString bueno = componenteEspacio(9);
    // A complete line, recognised by its colorRelleno attribute. The %1 place takes extra
    // attributes, so a case can add one bad value to an otherwise good line.
    const QString linea = QStringLiteral("<componente colorRelleno=\"\" tipoLinea=\"0\" alineacionTexto=\"0\" "
                                         "tamTexto=\"8\" negrita=\"false\" subrayado=\"false\" cursiva=\"false\"%1/>");
    // This arg() fills %1 only. The %2 between the areas tags stays open, and each case fills it
    // later with its own areas.
    const QString interactiva = QStringLiteral("<componente%1><imagen>AAAA</imagen><areas>%2</areas></componente>")
                                    .arg(atributosComunes(7));
    enum Efecto { Descarta, Termina };
    struct Caso {
        const char* nombre;
        QString componente;
        Efecto efecto;
    };
    // Pictures and lines are normally just dropped, but a malformed common attribute ends the read
    // even on a picture: the common attributes come before the rule of the kind. An interactive
    // picture without its imagen also ends the read, unlike a plain picture.
    const Caso casos[] = {
        {"picture without imagen", QStringLiteral("<componente%1/>").arg(atributosComunes(2)), Descarta},
        {"line with a malformed top", linea.arg(" top=\"x\""), Descarta},
        {"line without tipoLinea", linea.arg("").replace("tipoLinea=\"0\" ", ""), Descarta},
        {"line with bajar not Boolean", linea.arg(" bajar=\"si\""), Descarta},
        {"common attribute missing", componenteTexto({{1, "t"}}, {{"nivel", "<none>"}}), Termina},
        {"common attribute malformed on a picture", componenteImagen("AAAA", 0).replace("nivel=\"1\"", "nivel=\"uno\""), Termina},
        {"text without children", QStringLiteral("<componente%1/>").arg(atributosComunes(1)), Termina},
        {"text holder without languages", QStringLiteral("<componente%1><texto/></componente>").arg(atributosComunes(1)), Termina},
        {"row without items", QStringLiteral("<componente%1/>").arg(atributosComunes(4)), Termina},
        {"table without cells", QStringLiteral("<componente borderr=\"1\"/>"), Termina},
        {"table cell without tipo", QStringLiteral("<componente borderr=\"1\"><componente/></componente>"), Termina},
        {"interactive picture without imagen", QStringLiteral("<componente%1/>").arg(atributosComunes(7)), Termina},
        {"areas without children", interactiva.arg(""), Termina},
        {"area without x1", interactiva.arg("<a id=\"1\" x=\"0\" y=\"0\" y1=\"5\"/>"), Termina},
    };
    for (const Caso& c : casos) {
        TgXMLcom lector;
        // The failing component comes first on the middle page, with a good one after it. If it is
        // dropped, all three pages remain and page 2 keeps its one good component. If it ends the
        // read, only page 1 remains: page 2 is not listed half-filled and page 3 is not reached.
        const QByteArray doc = documento({1}, pagina(1, bueno) + pagina(2, c.componente + bueno) + pagina(3, bueno));
        if (c.efecto == Descarta) {
            lector.cargarComunicado(doc, 1);
            ASSERT_EQ(lector.getListaPaginas()->numElementos(), 3) << c.nombre;
            EXPECT_EQ(elementosPagina(lector, 1)->numElementos(), 1) << c.nombre;
        } else {
            EXPECT_THROW(lector.cargarComunicado(doc, 1), EKorvex) << c.nombre;
            EXPECT_EQ(lector.getListaPaginas()->numElementos(), 1) << c.nombre;
        }
    }
    // The table itself.
    using formato::TClaseComponente;
    // Asks the table directly, without a document, so that a changed entry is seen even for a kind
    // whose failures the cases above cover only in part.
    for (const auto clase : {TClaseComponente::ccImagen, TClaseComponente::ccEspaciado, TClaseComponente::ccLinea})
        EXPECT_EQ(TgXMLcom::efectoFallo(clase), TgXMLcom::TEfectoFallo::efDescartaComponente);
    for (const auto clase : {TClaseComponente::ccTexto, TClaseComponente::ccTabla, TClaseComponente::ccImagenTexto,
                             TClaseComponente::ccImagenInteractiva})
        EXPECT_EQ(TgXMLcom::efectoFallo(clase), TgXMLcom::TEfectoFallo::efTerminaLectura);
    // A page without components and a page without "orden" end the read too.
    for (const QString& mala : {QStringLiteral("<pagina orden=\"2\"/>"), QStringLiteral("<pagina>%1</pagina>").arg(bueno)}) {
        TgXMLcom lector;
        EXPECT_THROW(lector.cargarComunicado(documento({1}, pagina(1, bueno) + mala), 1), EKorvex);
        EXPECT_EQ(lector.getListaPaginas()->numElementos(), 1);
    }
}

TEST(GXMLcom, RowsTakeTextsFromTextoChildrenAndPicturesFromAnyOther)
{
    // Four children, of which three are kept. The foto element is read as a picture because it is
    // not named texto, and the last text has only language 2 while the document lists 1, so it
    // alone is dropped.
    const QString fila = QStringLiteral("<componente%1><imagen>QUJD</imagen><texto>%2</texto><foto>REVG</foto>"
                                        "<texto>%3</texto></componente>")
                             .arg(atributosComunes(4, {{"tamTexto", "12"}, {"anchoImagen", "30"}, {"top", "40"},
                                                       {"left", "50"}, {"plantillaZerod", "true"}}),
                                  test::idiomas({{1, "uno"}}), test::idiomas({{2, "dos"}}));
    TgXMLcom lector;
    lector.cargarComunicado(documento({1}, pagina(1, fila)), 1);
    const auto f = elementosPagina(lector, 0)->getElemento<TImagenTextoXML>(0);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->getPlantillaZerod());
    // The row's own fields are filled, the base's of the same names stay at zero.
    EXPECT_EQ(f->getTamTexto(), 12);
    // Through a reference to the base type the base's own getter answers, so 12 and 0 exist side
    // by side in one object. Code that handles a row as a TComponenteXML does not see the row's
    // values.
    EXPECT_EQ(static_cast<const TComponenteXML&>(*f).getTamTexto(), 0);
    const TListaPtr datos = f->getListaDatos();
    ASSERT_EQ(datos->numElementos(), 3);
    // The item keeps its picture as the Base64 text of the markup, not decoded. Position and sizes
    // are written once on the row and handed to its items: top and anchoImagen to the pictures,
    // tamTexto to the texts.
    EXPECT_EQ(datos->getElemento<TImagenXML>(0)->getImage(), "QUJD");
    EXPECT_EQ(datos->getElemento<TImagenXML>(0)->getTop(), 40);
    EXPECT_EQ(datos->getElemento<TImagenXML>(0)->getAnchoImagen(), 30);
    EXPECT_EQ(datos->getElemento<TTextoXML>(1)->getTexto(), "uno");
    EXPECT_EQ(datos->getElemento<TTextoXML>(1)->getTamTexto(), 12);
    EXPECT_EQ(datos->getElemento<TImagenXML>(2)->getImage(), "REVG");
}

TEST(GXMLcom, Base64DecodesWholeGroupsAndCleansNothing)
{
    // 4n + 2 characters: the first n groups only.
    EXPECT_EQ(decodificarBase64("QUJDREVG"), "ABCDEF");
    // The two characters left after the second group are dropped, not decoded to a further byte.
    // Missing padding is not made up for; only the padded forms below give one or two bytes from
    // their last group.
    EXPECT_EQ(decodificarBase64("QUJDREVGR0"), "ABCDEF");
    EXPECT_EQ(decodificarBase64("QUI="), "AB");
    EXPECT_EQ(decodificarBase64("QQ=="), "A");
    EXPECT_EQ(decodificarBase64(""), "");
    // A line break counts as a character of its group.
    const QByteArray roto = decodificarBase64("QUJD\nREVG");
    EXPECT_EQ(roto.size(), 6);
    EXPECT_NE(roto, "ABCDEF");
    EXPECT_TRUE(roto.startsWith("ABC"));
    EXPECT_EQ(cadenaToStream("xy"), "xy");
}

TEST(GXMLcom, AnAreaKeepsAllItsPicturesAndShowsTheFirstFitted)
{
    // The two pictures differ in shape and colour, so the size and the middle pixel of the fitted
    // picture show which of them was used.
    const QByteArray ancha = test::base64Imagen(400, 100, qRgb(200, 0, 0));
    const QByteArray alta = test::base64Imagen(50, 300, qRgb(0, 200, 0));
    // The second area is called zona and is still read, so the children of areas count whatever
    // their name. It has no children of its own, which is allowed for an area, though an areas
    // element without children ends the read.
    const QString areas = QStringLiteral("<area id=\"4\" x=\"100\" y=\"200\" x1=\"300\" y1=\"400\">"
                                         "<imagen>%1</imagen><texto>%2</texto><imagen>%3</imagen><texto>%4</texto></area>"
                                         "<zona id=\"5\" x=\"1\" y=\"2\" x1=\"3\" y1=\"4\"/>")
                              .arg(QString::fromLatin1(ancha), test::idiomas({{2, "zwei"}, {1, "uno"}}),
                                   QString::fromLatin1(alta), test::idiomas({{1, "segundo"}}));
    const QString componente = QStringLiteral("<componente%1><imagen>AAAA</imagen><areas>%2</areas></componente>")
                                   .arg(atributosComunes(7), areas);
    const QString sinAreas = QStringLiteral("<componente%1><imagen>AAAA</imagen></componente>").arg(atributosComunes(7));
    TgXMLcom lector;
    lector.cargarComunicado(documento({1}, pagina(1, componente + sinAreas)), 1);
    const TListaPtr e = elementosPagina(lector, 0);
    ASSERT_EQ(e->numElementos(), 2);
    // Without an areas element the list is null, not empty, and the component is still kept.
    EXPECT_EQ(e->getElemento<TImagenInteractivaXML>(1)->getAreas(), nullptr);
    const TListaPtr lista = e->getElemento<TImagenInteractivaXML>(0)->getAreas();
    ASSERT_EQ(lista->numElementos(), 2);
    const auto area = lista->getElemento<TArea>(0);
    EXPECT_EQ(area->getId(), 4);
    // The names shift between markup and model: x and y become X1 and Y1, and the markup's x1 and
    // y1 become X2 and Y2.
    EXPECT_EQ(area->getX1(), 100);
    EXPECT_EQ(area->getY1(), 200);
    EXPECT_EQ(area->getX2(), 300);
    EXPECT_EQ(area->getY2(), 400);
    ASSERT_EQ(area->numComponentes(), 1);
    const auto c = area->getComponente(0);
    EXPECT_EQ(c->getId(), 4);
    EXPECT_EQ(c->getIdArea(), 4);
    EXPECT_EQ(c->getTipoComponente(), TTipoComponente::tcVacio);
    // Unlike a table cell, an area's text follows the document's language: 2 comes first in the
    // markup, yet the text in 1 is taken. The area's second text does not replace it.
    EXPECT_EQ(c->getTexto(), "uno");
    EXPECT_EQ(c->getImagenes(), QStringList({QString::fromLatin1(ancha), QString::fromLatin1(alta)}));
    // 400 x 100 into 181 x 99: s = 400 / 181, so 181 x round(45.25) = 45.
    int32_t w = 0, h = 0;
    THiloReSample::tamanoAjustado(400, 100, 181, 99, w, h);
    EXPECT_EQ(c->getImagen().size(), QSize(w, h));
    EXPECT_EQ(c->getImagen().size(), QSize(181, 45));
    EXPECT_EQ(QColor(c->getImagen().pixel(90, 22)), QColor(200, 0, 0));
    // An area without children has no component.
    EXPECT_EQ(lista->getElemento<TArea>(1)->numComponentes(), 0);
}

TEST(GXMLcom, TheResamplingSizeRuleRoundsHalvesToEven)
{
    struct Caso {
        int w, h, bw, bh, ew, eh;
    };
    // In the first case the width limits: 2250 / 1000 = 2.25, and 1211 / 2.25 is about 538.2, so
    // 538. A source with a zero side gives 0 x 0 instead of a division by zero.
    const Caso casos[] = {
        {2250, 1211, 1000, 700, 1000, 538}, // the worked example
        {10, 5, 181, 99, 181, 90},          // enlarged to fill the limiting side (90.5 to 90)
        {181, 99, 181, 99, 181, 99},
        {0, 5, 181, 99, 0, 0},
    };
    for (const Caso& c : casos) {
        // Starting at -1 shows that the 0 x 0 of the empty source is written by the call and not
        // left over.
        int32_t w = -1, h = -1;
        THiloReSample::tamanoAjustado(c.w, c.h, c.bw, c.bh, w, h);
        EXPECT_EQ(QSize(w, h), QSize(c.ew, c.eh)) << c.w << "x" << c.h;
    }
}

TEST(GXMLcom, BadInputEndsInAFailureOrAnEmptyPicture)
{
    TgXMLcom lector;
    const QByteArray bueno = documento({1}, pagina(1, componenteEspacio(1)));
    // A document type declaration, an entity of one, deep nesting, an oversized document.
    QByteArray profundo = "<CT>";
    for (int i = 0; i < 100000; ++i)
        profundo += "<a>";
    QByteArray enorme = bueno;
    // The padding goes inside the root element, before its closing tag, so the document stays well
    // formed and its size is what gets it refused.
    enorme.insert(enorme.indexOf("</CT>"), QByteArray(65 * 1024 * 1024, ' '));
    const QByteArray malos[] = {
        "<!DOCTYPE CT [<!ENTITY a \"aaaaaaaaaa\">]><CT>&a;</CT>",
        "<CT><documento>&lol;</documento></CT>",
        profundo,
        enorme,
        "<CT><documento>",
        "",
    };
    // One reader takes all the bad documents in turn and then the good ones below, so a failed
    // read must leave it ready for the next.
    for (const QByteArray& malo : malos)
        EXPECT_THROW(lector.cargarComunicado(malo, 1), EKorvex) << malo.left(40).constData();

    // A PNG header claiming 60 000 x 60 000 pixels and an odd-length Base64 text: empty pictures.
    QByteArray png = test::ficheroImagen(2, 2, qRgb(1, 2, 3));
    // Writes a 32-bit number with its highest byte first, as PNG stores them: 60000 is 0xEA60 and
    // becomes 00 00 EA 60.
    const auto escribir32 = [&png](int pos, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[pos + i] = char(v >> (24 - 8 * i));
    };
    // In a PNG the 8-byte signature is followed by the header chunk's length and type, 4 bytes
    // each, so the width is at 16 and the height at 20.
    escribir32(16, 60000);
    escribir32(20, 60000);
    // The header's CRC-32 over its type and data, so that the header itself is sound.
    uint32_t crc = 0xFFFFFFFFu;
    // Covers bytes 12 to 28: the 4 of the chunk type and the 13 of the header data. The checksum
    // itself follows at 29 and is stored inverted.
    for (int i = 12; i < 29; ++i) {
        crc ^= uint8_t(png[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    escribir32(29, ~crc);
    // 21 characters are five whole groups and one over, so decoding gives 15 bytes, too few for a
    // picture.
    const QByteArray impar = test::base64Imagen(8, 8, qRgb(1, 2, 3)).left(21);
    for (const QByteArray& imagen : {png.toBase64(), impar}) {
        const QString areas = QStringLiteral("<area id=\"1\" x=\"0\" y=\"0\" x1=\"9\" y1=\"9\"><imagen>%1</imagen></area>")
                                  .arg(QString::fromLatin1(imagen));
        lector.cargarComunicado(documento({1}, pagina(1, QStringLiteral("<componente%1><imagen>AAAA</imagen><areas>%2</areas></componente>")
                                                             .arg(atributosComunes(7), areas))),
                                1);
        const auto area = elementosPagina(lector, 0)->getElemento<TImagenInteractivaXML>(0)->getAreas()->getElemento<TArea>(0);
        // A picture that cannot be decoded does not end the read: the area keeps its component and
        // the picture's text, and only the fitted picture is null.
        EXPECT_TRUE(area->getComponente(0)->getImagen().isNull());
        EXPECT_EQ(area->getComponente(0)->getImagenes().size(), 1);
    }
}

TEST(GXMLcom, AReadStartedDuringTheWaitOfAnotherIsRefused)
{
    TgXMLcom lector;
    const QString areas = QStringLiteral("<area id=\"1\" x=\"0\" y=\"0\" x1=\"9\" y1=\"9\"><imagen>%1</imagen></area>")
                              .arg(QString::fromLatin1(test::base64Imagen(300, 300, qRgb(9, 9, 9))));
    const QByteArray doc = documento({1}, pagina(1, QStringLiteral("<componente%1><imagen>AAAA</imagen><areas>%2</areas></componente>")
                                                        .arg(atributosComunes(7), areas)));
    bool rechazada = false;
    // The timer can fire only when events are processed on this thread, and the test does so
    // nowhere itself, so the inner read starts while the outer one is waiting. The exception is
    // caught inside the callback because it must not pass through Qt's event handling.
    QTimer::singleShot(0, [&] {
        try {
            lector.cargarComunicado(doc, 1);
        } catch (const EKorvex&) {
            rechazada = true;
        }
    });
    lector.cargarComunicado(doc, 1);
    EXPECT_TRUE(rechazada);
    // The refused read must not disturb the one in progress, which still finishes with its single
    // page.
    EXPECT_EQ(lector.getListaPaginas()->numElementos(), 1);
}

} // namespace
} // namespace korvex
