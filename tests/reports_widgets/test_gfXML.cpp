// The document writer on the demo installation (the settings hub gives the language, the installation's
// cipher enciphers stored reports). Page flow and components are measured with fixed metrics, one line
// 20 pixels high and 10 pixels per character, so that every break is exact; whole documents are
// compared with golden files byte for byte.
#include "reports_builder/ApoyoDocumentos.h"
#include "ComparacionGolden.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/RutaInforme.h"
#include "reports/format/ArbolXML.h"
#include "reports/format/EscritorXML.h"
#include "reports/reader/gXMLcom.h"
#include "reports/widgets/render/DibujoPagina.h"
#include "reports/widgets/writer/gfXML.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace korvex {
namespace {

// Fixed metrics: a line is 20 pixels high, a character 10 pixels wide; each line of the text wraps into
// as many lines as its characters need. The widths asked for are recorded.
class TMedidorFijo : public test::TMedidorEscritorFijo {
public:
    // The vector is shared because the measurer itself is given away to the writer; the test keeps
    // its own reference and can still read the recorded widths.
    explicit TMedidorFijo(std::shared_ptr<std::vector<int32_t>> anchos) : anchos_(std::move(anchos)) {}
    // The method is const but still records, since only the pointer is const here and not the
    // vector behind it. The number of lines comes from the base class, so recording never alters a
    // measurement.
    int32_t numeroLineas(const QFont& f, int32_t ancho, const QString& texto) const override
    {
        anchos_->push_back(ancho);
        return TMedidorEscritorFijo::numeroLineas(f, ancho, texto);
    }

private:
    std::shared_ptr<std::vector<int32_t>> anchos_;
};

// One started configuration for the whole program: the writer reads its language and cipher.
class Entorno {
public:
    // The static is built on the first call and lives until the program ends. If the constructor
    // throws, the next call tries again.
    static Entorno& instancia()
    {
        static Entorno e;
        return e;
    }
    // Callers append folder names such as "Reports/" without a separator, so the path has to end
    // in a slash.
    QString path() const { return demo.path(); }

private:
    Entorno()
    {
        inicio.setTrazaSesion(false);
        // Only 1 counts as started. Any other result is thrown with the hub's own error text,
        // which fails the test that asked for the environment instead of letting it run without
        // settings.
        if (inicio.iniciar(demo.path(), 1, false) != 1)
            throw EKorvex(inicio.error());
        // The report folders are created up front, so that the tests which store reports can write
        // into them directly.
        for (const QString& c : TRutaInforme::carpetas())
            QDir().mkpath(demo.path() + c);
    }
    // Declared before the hub on purpose: members are destroyed in reverse order, so the
    // installation outlives the configuration that was started on it.
    test::InstalacionDemo demo;
    TInicioConfiguracion inicio;
};

// A writer with fixed metrics, plus short ways into the tree it builds. Each test makes its own,
// so running height, page count and recorded widths do not leak from one case to another.
struct Escritor {
    // Must stay above xml, whose initialiser copies this pointer into the measurer.
    std::shared_ptr<std::vector<int32_t>> anchos = std::make_shared<std::vector<int32_t>>();
    TgfXML xml{std::make_unique<TMedidorFijo>(anchos)};
    // Members are built before this body runs, so the first writer of the program is constructed
    // before the configuration has started; what is called on it afterwards finds the
    // configuration running.
    Escritor() { Entorno::instancia(); }

    QString texto() const { return QString::fromUtf8(xml.guardarXML()); }
    // The child is dereferenced without a check, so crearFicheroXML must have been called first.
    // The same holds for the page helpers below, which go through this one.
    const TElementoXML& documento() const { return *xml.XMLDoc()->hijo(QStringLiteral("documento")); }
    int paginas() const { return documento().numHijos(); }
    // The index counts from 0 while the "orden" attribute counts from 1: pagina(0) is the page
    // with orden="1".
    const TElementoXML& pagina(int i) const { return documento().hijo(i); }
    // The last component of the last page.
    const TElementoXML& ultimo() const
    {
        // The last page needs at least one component; on an empty page the index would be -1.
        const TElementoXML& p = pagina(paginas() - 1);
        return p.hijo(p.numHijos() - 1);
    }
    void cabeceraInforme()
    {
        // Has to be called before crearFicheroXML, which already writes the header of page 1. The
        // picture is 40 high and 120 wide; the company lines fill the first cell of the header
        // table and the device lines the second.
        xml.obtenerDatosCabecera("TE9HTw==", 40, 120, QStringList{"Workshop & Sons", "Tax id: B-1", "Main St. 1"},
                                 QStringList{"PN: 100", "FW: 2.1"}, "Report 0000001", "User:  Ann Lee");
    }
};

// Texts: "n" lines of one character.
QString lineas(int n)
{
    // Joining puts breaks only between the entries, so n entries make exactly n lines: lineas(15)
    // measures 15 x 20 = 300 pixels, and lineas(0) is an empty text.
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << "x";
    return l.join("\r\n");
}

// The attributes of an element as "name=value" pairs in order.
QStringList atributos(const TElementoXML& e)
{
    // The order of the element is kept, so comparing these lists checks the sequence of the
    // attributes as well as their values, and the tests can cut out a part by position.
    QStringList s;
    for (const auto& [n, v] : e.atributos())
        s << n + "=" + v;
    return s;
}

// --- Serialised form.

TEST(FormaSerializada, TextsAndAttributesAreEscapedAndBadCharactersRefused)
{
    // Line breaks and tabs become character references in an attribute, because an XML parser
    // turns raw ones into spaces there. In element text they stay as they are. An element without
    // content is written as a single closed tag.
    TElementoXML raiz("CT");
    raiz.anadirAtributo("a", "x\"<&>\r\n\ty");
    raiz.anadirHijo("vacio");
    raiz.anadirHijo("t").establecerTexto("l1\r\nl2 <&> \"q\"");
    EXPECT_EQ(serializarXML(raiz),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CT a=\"x&quot;&lt;&amp;&gt;&#13;&#10;&#9;y\">"
                         "<vacio/><t>l1\r\nl2 &lt;&amp;&gt; &quot;q&quot;</t></CT>\n"));

    struct Caso {
        QString texto;
        bool escribible;
    };
    // XML 1.0 allows tab, CR and LF as the only control characters below the space, so NUL and
    // escape fail. A surrogate half fails on its own, high or low, while U+1F600 passes because it
    // is stored as a proper pair. U+FFFE is no XML character.
    const Caso casos[] = {{"plain", true},
                          {QString("a") + QChar(0) + "b", false},
                          {"esc\x1b", false},
                          {"tab\tcr\rlf\n", true},
                          {QString(QChar(0xD800)), false},
                          {QString(QChar(0xDC00)) + "x", false},
                          {QString::fromUcs4(U"\U0001F600"), true},
                          {QString(QChar(0xFFFE)), false}};
    for (const Caso& c : casos)
        EXPECT_EQ(textoEscribibleXML(c.texto), c.escribible) << c.texto.toStdString();
    // The tree accepts the bad text; the refusal comes when it is serialised. This catches text
    // that reached the tree without going through the writer's own check.
    raiz.anadirHijo("mal").establecerTexto("\x1b");
    EXPECT_THROW(serializarXML(raiz), EKorvex);
}

// --- Whole documents against golden files, and as drawn.

QByteArray logoBase64();

// Fills one document with a broad mix of components. A failed ASSERT returns from this function
// only, which is why it must return void; the calling test then goes on with a shorter document.
void escribirTodo(TgfXML& xml, int32_t tipo)
{
    xml.establecerColores(16777215, 255);
    // Starts the document, so every insertion has to follow it. The header data must already be
    // set at this point, which is why the callers run cabeceras first.
    xml.crearFicheroXML(tipo);
    ASSERT_TRUE(xml.insertarComponenteTexto("Diagnosis report", 1, 1, 16, true, false, false));
    ASSERT_TRUE(xml.insertarComponenteEspaciado(10, 3));
    ASSERT_TRUE(xml.insertarComponenteLinea(12, "", 0, 12, true, false, false, {"Model", "T-400 <4x2>"}, "", 0));
    ASSERT_TRUE(xml.insertarComponenteLinea(1, "9726282", 0, 12, false, false, false, {"Faults & notes"}, "16777215", 20));
    ASSERT_TRUE(xml.insertarComponenteLineaNaranja(13, "255", 100, 736));
    ASSERT_TRUE(xml.insertarComponenteLineaEspecial(17, "", 0, 10, false, false, false, "Customer \"Ann\"", "", 1));
    // This cell and the next share a row: the first passes false for "bajar" and leaves the
    // running height alone, the second passes true and moves it past the row.
    ASSERT_TRUE(xml.insertarComponenteLineaCelda(11, "255", 100, 826, false, 0, 10, true, false, false, "Hours", 0, -1));
    ASSERT_TRUE(xml.insertarComponenteLineaCelda(11, "", 825, 1552, true, 0, 10, false, false, false, "2.5", 0, 7));
    ASSERT_TRUE(xml.insertarComponenteCelda(24, 400, 480, "", 100, 600, true, 1, 10, false, true, false, "Plate", 0));
    ASSERT_TRUE(xml.insertarComponenteTextoImagen(QString::fromLatin1(logoBase64()), "Pressure\r\nsensor", 0, 10, false, false, true, 20, 30, 0,
                                                  0, false, 0, 0));
    ASSERT_TRUE(xml.insertarComponenteTabla2Columnas("Left", "Right", 0, 10, false, false, false));
    // The title goes to the first page of the document, whichever page is current by now.
    ASSERT_TRUE(xml.insertarComponenteTitulo("Title", 1, 1, 20, true, true, false));
    ASSERT_TRUE(xml.insertarComponenteEspaciadoPie(20));
    ASSERT_TRUE(xml.insertarPieInformeKorvex("Remarks", "Signature", "Date", "", "", 1820));
    ASSERT_TRUE(xml.insertarPieInforme("Stamp", "Customer signature", "Hours", "Price per hour", "Net", "VAT", "Total",
                                       "2.5", "40", "100", "21", "121", "", "", 1820));
    // Slot i is written as attribute value(i + 1), so the three filled slots give value1, value2
    // and value18; the rest are written empty.
    std::array<QString, 18> valores;
    valores[0] = "/inst/Log Files/s1.vtrx";
    valores[1] = "1";
    valores[17] = "0";
    ASSERT_TRUE(xml.insertarInformacionAdicional(valores));
    ASSERT_TRUE(xml.insertarInformacionGrafica("NewGraficInterface"));
}

// A small picture as Base64 text of a BMP file (BMP, so that its bytes never change).
QByteArray logoBase64()
{
    QImage logo(12, 4, QImage::Format_RGB32);
    logo.fill(qRgb(0, 90, 160));
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    logo.save(&b, "BMP");
    return b.data().toBase64();
}

// Sets the data for both kinds of header, so one call serves all three document kinds: kind 0 uses
// the report header, kind 2 the graph header, and kind 1 writes neither.
void cabeceras(TgfXML& xml)
{
    xml.obtenerDatosCabecera(logoBase64(), 40, 120, QStringList{"Workshop & Sons", "Tax id: B-1"},
                             QStringList{"PN: 100", "FW: 2.1"}, "Report 0000001", "User:  Ann Lee");
    // The time in the title is fixed text, as a running clock would change the golden files on
    // each run. The third entry is the picture height: 15 makes the picture line advance 15 x 1.6
    // = 24.
    xml.obtenerDatosCabeceraKorvex({"Korvex 2.0    18/12/2026  08:00:00"}, {QString::fromLatin1(logoBase64()), "12", "15", "", "Truck T-400"},
                                   16777215, 9726282);
}

TEST(DocumentoCompleto, EachKindEqualsItsGoldenFileAndIsDrawn)
{
    const QString golden = test::sourceDir() + "/tests/reports_widgets/golden/";
    for (int tipo = 0; tipo <= 2; ++tipo) {
        Escritor e;
        cabeceras(e.xml);
        escribirTodo(e.xml, tipo);
        const QByteArray escrito = e.xml.guardarXML();
        const QString nombre = QStringLiteral("writer-kind-%1").arg(tipo);
        // With this variable set the golden file is rewritten and then read back below, so the XML
        // comparison is bound to match. Only a run without it tests anything, and changed golden
        // files need to be looked at by hand.
        if (qEnvironmentVariableIsSet("KORVEX_UPDATE_GOLDEN")) {
            QFile f(golden + nombre + ".xml");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The file closes when f leaves this block, which flushes the bytes before the second
            // f reads them.
            f.write(escrito);
        }
        QFile f(golden + nombre + ".xml");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
        EXPECT_EQ(QString::fromUtf8(escrito), QString::fromUtf8(f.readAll())) << nombre.toStdString();

        // The reader takes it, and the first page is drawn.
        TgXMLcom lector;
        lector.cargarComunicado(escrito, 1);
        // Guards the access to element 0 below. Only the first page is drawn and compared as a
        // picture; changes on later pages show up in the XML comparison alone.
        ASSERT_GE(lector.getListaPaginas()->numElementos(), 1);
        TDibujoPagina dibujo;
        dibujo.setInfoGrafic(lector.getInfoGrafic());
        dibujo.setGeometria(TDibujoPagina::geometriaDocumentoTecnico());
        // The drawer receives a single page, so the total number of pages is passed to it
        // separately.
        const QImage pagina =
            dibujo.dibujarPagina(*lector.getListaPaginas()->getElemento<TPaginaXML>(0), lector.getListaPaginas()->numElementos());
        ASSERT_FALSE(pagina.isNull());
        test::compararConGolden(pagina, nombre + ".png");
    }
}

// --- Page flow.

TEST(FlujoPagina, BreaksFallWhereTheRunningHeightPassesTheLimit)
{
    // The limit is 2110 inclusive and a fresh page starts at 100. A space advances 1.5 times its
    // size, with halves rounded to even: 10 gives 15, 5 gives 8 (7.5), 15 gives 22 (22.5) and 25
    // gives 38 (37.5). So 2095 + 15 = 2110 stays, while 2096 + 15 = 2111 breaks and ends at 100 +
    // 15 = 115. The text of 300 at 1900 would reach 2200 and moves as a whole.
    struct Caso {
        const char* nombre;
        int32_t tipoDocumento;
        bool cabecera;
        int32_t alto;           // running height before the component
        QString texto;          // a text component, or a space when empty
        int32_t espacio;
        int paginas;            // pages afterwards
        int32_t altoFinal;      // running height afterwards
    };
    // Kind 0 page header: 112 (table) + 15 + 1 + 8 (spacing, rule, spacing), the two report lines of 20
    // with their spacings 8 and 22: 206 in all.
    const Caso casos[] = {
        {"2110 keeps the page", 1, false, 2095, "", 10, 1, 2110},
        {"2111 opens the next", 1, false, 2096, "", 10, 2, 115},
        {"a text of 300 at 1900 lands on page 2 after its header", 0, true, 1900, lineas(15), 0, 2, 100 + 206 + 300},
        {"kind 1 pages start at 100 plus the opener", 1, false, 1900, lineas(15), 0, 2, 400},
        {"kind 0 without logo width has no header", 0, false, 1900, lineas(15), 0, 2, 400},
        {"an empty text measures 0", 1, false, 2110, QString(), -1, 1, 2110},
        {"space 5 advances 8", 1, false, 100, "", 5, 1, 108},
        {"space 15 advances 22", 1, false, 100, "", 15, 1, 122},
        {"space 25 advances 38", 1, false, 100, "", 25, 1, 138},
    };
    for (const Caso& c : casos) {
        Escritor e;
        // Without a header the case still sets the header data, but with a picture width of 0,
        // which is what keeps kind 0 from writing one.
        if (c.cabecera)
            e.cabeceraInforme();
        else
            e.xml.obtenerDatosCabecera("TE9HTw==", 40, 0, QStringList{"W"}, QStringList{"PN"}, "R", "U");
        e.xml.crearFicheroXML(c.tipoDocumento);
        // Must follow crearFicheroXML, which sets the running height itself: 100, plus the header
        // if the kind has one.
        e.xml.setAltoInfoDiag(c.alto);
        // A positive espacio selects the space component; 0 and -1 both select the text component,
        // also when its text is empty.
        if (c.espacio > 0)
            ASSERT_TRUE(e.xml.insertarComponenteEspaciado(c.espacio, 3)) << c.nombre;
        else
            ASSERT_TRUE(e.xml.insertarComponenteTexto(c.texto, 1, 0, 10, false, false, false)) << c.nombre;
        EXPECT_EQ(e.paginas(), c.paginas) << c.nombre;
        EXPECT_EQ(e.xml.getAltoInfoDiag(), c.altoFinal) << c.nombre;
        EXPECT_EQ(e.xml.getOrdenPagina(), c.paginas) << c.nombre;
        // Pages without header hold only the component that opened them.
        if (c.paginas == 2 && !c.cabecera) {
            EXPECT_EQ(e.pagina(1).numHijos(), 1) << c.nombre;
        }
    }
}

TEST(FlujoPagina, HeadersOfEachKindAndANewDocument)
{
    Escritor e;
    e.cabeceraInforme();
    e.xml.crearFicheroXML(0);
    // The header table advances 112 for a product picture 70 high, then 15 + 1 + 8.
    EXPECT_EQ(e.xml.getAltoInfoDiag(), 100 + 206);
    const TElementoXML& tabla = e.pagina(0).hijo(0);
    // The table writes "indice=false" in small letters while its cells write "indice=False". Both
    // spellings are part of the expected form, so neither may be tidied up.
    EXPECT_EQ(atributos(tabla),
              QStringList({"tipo=5", "indice=false", "nivel=1", "borderr=1", "tipoLinea=5", "top=0", "bottom=0",
                           "alineacionTexto=0", "tamTexto=0", "negrita=false", "subrayado=false", "cursiva=false",
                           "altoImagen=0", "anchoImagen=0", "alineacionImagen=0", "espaciadoImagen=0",
                           "tamEspacio=0"}));
    ASSERT_EQ(tabla.numHijos(), 2);
    EXPECT_EQ(atributos(tabla.hijo(0)),
              QStringList({"tipo=4", "indice=False", "nivel=1", "alineacionTexto=0", "tamTexto=10", "negrita=true",
                           "subrayado=false", "cursiva=false", "altoImagen=40", "anchoImagen=120",
                           "alineacionImagen=1", "espaciadoImagen=0", "tamEspacio=0"}));
    // The text sits two levels down, in the first child of the cell's second child. The lines of
    // the list are joined with CR LF into that single text.
    EXPECT_EQ(tabla.hijo(0).hijo(1).hijo(0).texto(), "Workshop & Sons\r\nTax id: B-1\r\nMain St. 1");
    EXPECT_EQ(tabla.hijo(1).hijo(1).hijo(0).texto(), "PN: 100\r\nFW: 2.1");

    // The header alone, on a page without one: 112 and the spacings and rule; no company list, one cell.
    Escritor sola;
    sola.xml.crearFicheroXML(1);
    // The list is passed by address and so needs a name and a life longer than the call.
    const QStringList link{"PN"};
    // The product picture is 70 high and 70 x 1.6 = 112, which is the advance of the table. The
    // null company list drops the first cell, so the device cell is the only one.
    ASSERT_TRUE(sola.xml.insertarComponenteCabecera("", "", 70, 201, 0, 0, nullptr, &link));
    EXPECT_EQ(sola.xml.getAltoInfoDiag(), 100 + 112 + 15 + 1 + 8);
    EXPECT_EQ(sola.pagina(0).hijo(0).numHijos(), 1);
    // Without the device list the header ends false after the product cell.
    ASSERT_FALSE(sola.xml.insertarComponenteCabecera("", "", 70, 201, 0, 0, nullptr, nullptr));

    // A second document: only the new root, its languages and page 1 (with the new kind's header).
    e.xml.obtenerDatosCabeceraKorvex({"Title"}, {"", "0", "10", "", "Values"}, 16777215, 9726282);
    // Starting again replaces the old tree, so "tabla", which refers into it, must not be read
    // from here on. Kind 1 writes no header although both sets of header data are present, hence
    // the empty page.
    e.xml.crearFicheroXML(1);
    EXPECT_EQ(e.texto(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CT><idiomas><idioma id=\"1\"/></idiomas>"
                         "<documento><pagina orden=\"1\"/></documento></CT>\n");
    e.xml.crearFicheroXML(2);
    // Graph header: line 1 (20 + 20), line 43 (round(1.6 x 10) = 16), line 44 (12), space 10 (15).
    EXPECT_EQ(e.xml.getAltoInfoDiag(), 100 + 40 + 16 + 12 + 15);
    EXPECT_EQ(e.pagina(0).numHijos(), 4);
}

TEST(FlujoPagina, RowHeightsMeasureTheNonEmptyTextsAtTheirColumnWidths)
{
    Escritor e;
    // The row is as high as its tallest cell, here one line of 20. The empty text is not measured,
    // so only the widths of the first and third columns are recorded.
    EXPECT_EQ(e.xml.altoFilaTabla({"A", "", "B"}, 10, false, 1.4, 12), 20);
    EXPECT_EQ(*e.anchos, (std::vector<int32_t>{816, 537}));
    e.anchos->clear();
    // Kind 36 stacks its texts instead of setting them side by side, so the heights add up. The
    // first entry counts as a fixed 30 and is not measured, which leaves two recorded widths for
    // three texts.
    EXPECT_EQ(e.xml.altoFilaTabla({"1", "Title", "Text"}, 10, false, 1.4, 36), 30 + 20 + 20);
    EXPECT_EQ(*e.anchos, (std::vector<int32_t>{1293, 1293}));
    EXPECT_EQ(e.xml.altoFilaTabla({}, 10, false, 1.4, 12), 0);
    EXPECT_EQ(e.xml.altoFilaTabla({"1"}, 10, false, 1.4, 36), 30);
    // Six texts on line kind 1 give 0, not the height of the tallest one.
    EXPECT_EQ(e.xml.altoFilaTabla({"1", "2", "3", "4", "5", "6"}, 10, false, 1.4, 1), 0);
    // Recording only appends, so the earlier widths must be cleared before the next comparison.
    e.anchos->clear();
    EXPECT_EQ(e.xml.altoFilaTabla({"a", "b", "c", "d", "e"}, 10, false, 1.4, 40), 20);
    EXPECT_EQ(*e.anchos, (std::vector<int32_t>{727, 140, 140, 140, 246}));
}

TEST(FlujoPagina, TheControlsMeasurerWrapsInTheRenderersFont)
{
    Entorno::instancia();
    // Built without a measurer, so it uses its own with real fonts. Their pixel heights depend on
    // the machine, so the checks below compare measurements with each other and not with fixed
    // numbers.
    TgfXML xml;
    const int32_t linea = xml.altoLinea(10, 1.6);
    ASSERT_GT(linea, 0);
    EXPECT_EQ(xml.altoLineaTexto("anything", 10, 1.6), linea);
    EXPECT_EQ(xml.altoTextoAjustado("", 10, 1.6), 0);
    EXPECT_EQ(xml.altoTextoAjustado("Brake pressure", 10, 1.6), linea);
    // Three forced lines, and a text far wider than 1323 pixels wraps into several.
    EXPECT_EQ(xml.altoTextoAjustado("a\r\nb\r\nc", 10, 1.6), 3 * linea);
    EXPECT_GT(xml.altoTextoAjustado(QString("word ").repeated(200), 10, 1.6), 3 * linea);
    // Larger sizes measure taller lines; sizes round halves to even: 13 x 1.5 gives 20, 15 x 1.5 gives 22.
    EXPECT_GT(xml.altoLinea(20, 1.6), linea);
    // A condition for the next check: if sizes 22 and 23 were equally high, it could not tell
    // whether 22.5 had been rounded down or up.
    ASSERT_NE(xml.altoLinea(22, 1.0), xml.altoLinea(23, 1.0));
    EXPECT_EQ(xml.altoLinea(15, 1.5), xml.altoLinea(22, 1.0));
    EXPECT_EQ(xml.altoLinea(13, 1.5), xml.altoLinea(20, 1.0));
}

// --- Components.

TEST(Componentes, RulesAndTableLinesAdvanceByTheirKind)
{
    struct Caso {
        const char* nombre;
        int32_t tipoLinea;
        QStringList textos;
        int32_t alto;
        int32_t avance;   // -1: the line goes to a new page
    };
    // The advance is taken before the break is decided. Kind 12 at 2100 needs 20 + 10 = 30, would
    // reach 2130, and so lands on page 2 at 100 + 30 = 130. Kind 16 takes the third entry as the
    // picture height, 150 x 1.6 = 240. Kind 19 at 2200 is past the limit but advances nothing, so
    // it opens no page.
    const Caso casos[] = {
        {"38 advances 21", 38, {"a"}, 500, 21},
        {"44 advances 12", 44, {"a", "b"}, 500, 12},
        {"27 advances one line and 20", 27, {"a"}, 500, 40},
        {"16 advances the picture height x 1.6", 16, {"TE9HTw==", "100", "150"}, 500, 240},
        {"19 with a non-number height does not advance", 19, {"TE9HTw==", "100", "x"}, 2200, 0},
        {"1 advances the row and 20", 1, {"a"}, 500, 40},
        {"12 advances the row and 10", 12, {"a", "b"}, 500, 30},
        {"at 2100 with h 30 the line opens the next page", 12, {lineas(1), "b"}, 2100, -1},
    };
    for (const Caso& c : casos) {
        Escritor e;
        e.xml.crearFicheroXML(1);
        e.xml.setAltoInfoDiag(c.alto);
        ASSERT_TRUE(e.xml.insertarComponenteLinea(c.tipoLinea, "", 0, 10, false, false, false, c.textos, "", 0))
            << c.nombre;
        if (c.avance < 0) {
            EXPECT_EQ(e.paginas(), 2) << c.nombre;
            EXPECT_EQ(e.pagina(1).numHijos(), 1) << c.nombre;
            EXPECT_EQ(e.xml.getAltoInfoDiag(), 130) << c.nombre;
        } else {
            EXPECT_EQ(e.paginas(), 1) << c.nombre;
            EXPECT_EQ(e.xml.getAltoInfoDiag(), c.alto + c.avance) << c.nombre;
        }
    }

    // A picture line without an integer height, or too few entries, writes nothing.
    Escritor e;
    e.xml.crearFicheroXML(1);
    const QString antes = e.texto();
    // Kind 16 refuses a height that is not a number, whereas kind 19 accepted one in the table
    // above; kind 19 does refuse a list of two entries. Both refusals come before the tree or the
    // running height is touched.
    EXPECT_FALSE(e.xml.insertarComponenteLinea(16, "", 0, 10, false, false, false, {"p", "1", "x"}, "", 0));
    EXPECT_FALSE(e.xml.insertarComponenteLinea(19, "", 0, 10, false, false, false, {"p", "1"}, "", 0));
    EXPECT_EQ(e.texto(), antes);
    EXPECT_EQ(e.xml.getAltoInfoDiag(), 100);

    // An empty middle text leaves two "texto" children, the first and the third.
    ASSERT_TRUE(e.xml.insertarComponenteLinea(10, "255", 2, 10, true, false, true, {"A", "", "C"}, "0", 40));
    EXPECT_EQ(atributos(e.ultimo()),
              QStringList({"tipo=6", "indice=False", "nivel=1", "colorRelleno=255", "tipoLinea=10", "top=0",
                           "bottom=0", "alineacionTexto=2", "tamTexto=10", "negrita=true", "subrayado=false",
                           "cursiva=true", "altoImagen=", "anchoImagen=", "alineacionImagen=", "espaciadoImagen=",
                           "tamEspacio=0", "colorFuente=0", "sangria=40"}));
    // Since empty texts are dropped, the position of a child is not the number of its column: "C"
    // was the third text and is the second child.
    ASSERT_EQ(e.ultimo().numHijos(), 2);
    EXPECT_EQ(e.ultimo().hijo(0).texto(), "A");
    EXPECT_EQ(e.ultimo().hijo(1).texto(), "C");

    // Rules add exactly 1 and never break, also past 2110.
    e.xml.setAltoInfoDiag(2200);
    ASSERT_TRUE(e.xml.insertarComponenteLineaNaranja(0, "", 0, 0));
    // The first three attributes are tipo, indice and nivel, so mid(3, 4) starts at colorRelleno.
    EXPECT_EQ(atributos(e.ultimo()).mid(3, 4), QStringList({"colorRelleno=", "x=0", "y=0", "tipoLinea=0"}));
    ASSERT_TRUE(e.xml.insertarComponenteLineaNaranja(13, "255", 810, 1160));
    EXPECT_EQ(atributos(e.ultimo()).mid(3, 4), QStringList({"colorRelleno=255", "x=810", "y=1160", "tipoLinea=13"}));
    EXPECT_EQ(e.xml.getAltoInfoDiag(), 2202);
    EXPECT_EQ(e.paginas(), 1);
}

TEST(Componentes, CellsAndSpecialLinesWriteTheirOwnAttributes)
{
    Escritor e;
    e.xml.crearFicheroXML(1);
    // The position 100 and 0 writes neither x nor y, and without "bajar" that attribute is missing
    // too. The cells further down, with a real second coordinate, carry both.
    ASSERT_TRUE(e.xml.insertarComponenteLineaCelda(11, "", 100, 0, false, 0, 10, false, false, false, "", 0, -1));
    EXPECT_EQ(atributos(e.ultimo()),
              QStringList({"tipo=6", "indice=False", "nivel=1", "colorRelleno=", "tipoLinea=11", "top=0", "bottom=0",
                           "alineacionTexto=0", "tamTexto=10", "negrita=false", "subrayado=false", "cursiva=false",
                           "altoImagen=", "anchoImagen=", "alineacionImagen=", "espaciadoImagen=", "tamEspacio=0",
                           "valign=0", "ident=-1"}));
    // A cell keeps its one text element even when the text is empty, unlike a table line, which
    // leaves empty texts out.
    ASSERT_EQ(e.ultimo().numHijos(), 1);

    // Four cells of a row with "bajar" on the fourth: one advance of a line and 20.
    e.xml.setAltoInfoDiag(500);
    // Each cell is 364 wide and starts just before the previous one ends: the first reaches 464
    // and the second begins at 462. The row advances once, 20 + 20, through the fourth cell, so
    // 500 becomes 540; had each cell advanced, it would be 660.
    const int32_t x[] = {100, 462, 825, 1188};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(e.xml.insertarComponenteLineaCelda(11, "", x[i], x[i] + 364, i == 3, 0, 10, false, false, false,
                                                       "v", 0, 7 + i));
    EXPECT_EQ(e.xml.getAltoInfoDiag(), 540);
    EXPECT_EQ(atributos(e.ultimo()).mid(3, 3), QStringList({"x=1188", "y=1552", "bajar=TRUE"}));

    ASSERT_TRUE(e.xml.insertarComponenteCelda(24, 400, 480, "255", 100, 600, false, 1, 12, true, false, false, "Plate", 5));
    EXPECT_EQ(atributos(e.ultimo()),
              QStringList({"tipo=6", "indice=False", "nivel=1", "x=100", "y=600", "top=400", "bottom=480",
                           "colorRelleno=255", "tipoLinea=24", "alineacionTexto=1", "tamTexto=12", "negrita=true",
                           "subrayado=false", "cursiva=false", "altoImagen=", "anchoImagen=", "alineacionImagen=",
                           "espaciadoImagen=", "tamEspacio=0", "valign=5"}));

    // Cells past 2110 stay on the page.
    e.xml.setAltoInfoDiag(2200);
    // The empty text still counts as one line here: 2200 + 20 + 20 = 2240.
    ASSERT_TRUE(e.xml.insertarComponenteCelda(24, 0, 0, "", 0, 0, true, 0, 10, false, false, false, "", 0));
    EXPECT_EQ(e.paginas(), 1);
    EXPECT_EQ(e.xml.getAltoInfoDiag(), 2240);

    // A special line: its wrapped text at x 1.5 and 10; exactly one text, also when empty.
    e.xml.setAltoInfoDiag(500);
    // Here the empty text measures 0, so just the fixed 10 is added: 500 + 10 = 510.
    ASSERT_TRUE(e.xml.insertarComponenteLineaEspecial(17, "", 0, 15, false, false, false, "", "0", 3));
    EXPECT_EQ(e.xml.getAltoInfoDiag(), 510);
    EXPECT_EQ(atributos(e.ultimo()),
              QStringList({"tipo=6", "indice=False", "nivel=1", "colorRelleno=", "tipoLinea=17", "top=0", "bottom=0",
                           "alineacionTexto=0", "tamTexto=15", "negrita=false", "subrayado=false", "cursiva=false",
                           "altoImagen=", "anchoImagen=", "alineacionImagen=", "espaciadoImagen=", "tamEspacio=0",
                           "colorFuente=0", "ident=3"}));
    ASSERT_EQ(e.ultimo().numHijos(), 1);
}

TEST(Componentes, TitlesPictureRowsFootersAndMarkers)
{
    Escritor e;
    e.xml.crearFicheroXML(1);
    // Starting at 2111, the space of 8 passes the limit both times, so two rounds leave three
    // pages. The first page stays empty.
    for (int i = 0; i < 2; ++i) {
        e.xml.setAltoInfoDiag(2111);
        ASSERT_TRUE(e.xml.insertarComponenteEspaciado(5, 3));
    }
    ASSERT_EQ(e.paginas(), 3);
    // Page 3 is current, yet the title lands on page 1, where it is the only component.
    ASSERT_TRUE(e.xml.insertarComponenteTitulo("Title", 1, 1, 20, true, false, false));
    EXPECT_EQ(e.pagina(0).numHijos(), 1);
    EXPECT_EQ(e.pagina(0).hijo(0).hijo(0).hijo(0).texto(), "Title");

    // A picture row with an empty text adds nothing for its picture.
    e.xml.setAltoInfoDiag(700);
    ASSERT_TRUE(e.xml.insertarComponenteTextoImagen("TE9HTw==", "", 0, 10, false, false, false, 300, 200, 0, 0, true,
                                                    50, 60));
    EXPECT_EQ(e.xml.getAltoInfoDiag(), 700);
    // The flag true appends plantillaZerod with its own top and left after the thirteen usual
    // attributes.
    EXPECT_EQ(atributos(e.ultimo()).mid(13), QStringList({"plantillaZerod=true", "top=50", "left=60"}));

    // Eighteen empty values write eighteen empty attributes; the marker its text.
    ASSERT_TRUE(e.xml.insertarInformacionAdicional({}));
    ASSERT_TRUE(e.xml.insertarInformacionGrafica("NewGraficInterface"));
    const TElementoXML& addinf = *e.xml.XMLDoc()->hijo(QStringLiteral("ADDINF"));
    ASSERT_EQ(addinf.atributos().size(), 18u);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(addinf.atributos()[size_t(i)].first, QStringLiteral("value%1").arg(i + 1));
        EXPECT_TRUE(addinf.atributos()[size_t(i)].second.isEmpty());
    }
    EXPECT_EQ(e.xml.XMLDoc()->hijo(QStringLiteral("GRAFIC"))->texto(), "NewGraficInterface");

    // The price footer: at 1821 it starts a new page, at 1820 it stays; its colours are empty without
    // establecerColores; value cells carry 7 to 11, label cells -1.
    for (const int32_t alto : {1820, 1821}) {
        Escritor p;
        p.xml.crearFicheroXML(1);
        p.xml.setAltoInfoDiag(alto);
        // The single letters are labels and "1" to "5" the values. The two "99" arguments do not
        // turn up among the fill colours collected below.
        ASSERT_TRUE(p.xml.insertarPieInforme("S", "F", "H", "P", "N", "I", "T", "1", "2", "3", "4", "5", "99", "99", 1820));
        EXPECT_EQ(p.paginas(), alto == 1820 ? 1 : 2) << alto;
        const TElementoXML& pagina = p.pagina(p.paginas() - 1);
        QStringList idents, rellenos;
        // Components without the attribute are skipped, so the lists hold just the cells that
        // carry one. Four labels come first, then their four values 7 to 10, then the last label
        // and its value 11.
        for (int i = 0; i < pagina.numHijos(); ++i) {
            if (const QString* id = pagina.hijo(i).atributo("ident"))
                idents << *id;
            if (const QString* r = pagina.hijo(i).atributo("colorRelleno"))
                rellenos << *r;
        }
        EXPECT_EQ(idents, QStringList({"-1", "-1", "-1", "-1", "7", "8", "9", "10", "-1", "11"}));
        EXPECT_EQ(rellenos.join(""), "");
    }
}

// --- Merge and stored reports.

QByteArray documentoDePaginas(std::initializer_list<int> ordenes, bool conDocumento = true)
{
    // Without conDocumento the "documento" element is missing altogether, which is a different
    // case from an empty list of pages, where it is present but has no children.
    QString s = "<CT><idiomas><idioma id=\"2\"/></idiomas>";
    if (conDocumento) {
        s += "<documento>";
        for (int o : ordenes)
            s += QStringLiteral("<pagina orden=\"%1\"><componente tipo=\"3\"><espaciado/></componente></pagina>").arg(o);
        s += "</documento>";
    }
    s += "<ADDINF value1=\"x\"/></CT>";
    return s.toUtf8();
}

QStringList ordenes(const QByteArray& xml)
{
    TArbolXML arbol = TArbolXML::analizar(xml);
    QStringList s;
    // Both the element and its "orden" attributes are dereferenced unchecked, so this is only for
    // merged results that are known to have them.
    const TElementoXML& doc = *arbol.raiz().hijo(QStringLiteral("documento"));
    for (int i = 0; i < doc.numHijos(); ++i)
        s << *doc.hijo(i).atributo("orden");
    return s;
}

TEST(Unificacion, OnlyPagesTravelRenumberedAfterTheFirstDocument)
{
    // Merging works on the two texts passed in, so no document needs to be started on this writer.
    Escritor e;
    const auto a = e.xml.unificarComunicados(documentoDePaginas({1, 2, 3}), documentoDePaginas({1, 2}));
    ASSERT_TRUE(a);
    EXPECT_EQ(ordenes(*a), QStringList({"1", "2", "3", "4", "5"}));
    // The numbers 7 and 9 of the second document are ignored: its pages continue after the three
    // of the first, as 4 and 5.
    const auto b = e.xml.unificarComunicados(documentoDePaginas({1, 2, 3}), documentoDePaginas({7, 9}));
    ASSERT_TRUE(b);
    EXPECT_EQ(ordenes(*b), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(TArbolXML::analizar(*b).raiz().numHijos(), 3); // idiomas, documento, the first's ADDINF only

    const auto c = e.xml.unificarComunicados(documentoDePaginas({1, 2, 3}), documentoDePaginas({}));
    ASSERT_TRUE(c);
    EXPECT_EQ(ordenes(*c), QStringList({"1", "2", "3"}));
    // A second document without "documento" adds nothing and still succeeds. The first one must
    // have it, because the pages are added there, as the refusals below show.
    const auto d = e.xml.unificarComunicados(documentoDePaginas({1}), documentoDePaginas({}, false));
    ASSERT_TRUE(d);
    EXPECT_EQ(ordenes(*d), QStringList({"1"}));

    EXPECT_FALSE(e.xml.unificarComunicados("<X/>", "<X/>"));
    EXPECT_FALSE(e.xml.unificarComunicados(documentoDePaginas({1}, false), documentoDePaginas({1})));
    EXPECT_FALSE(e.xml.unificarComunicados(documentoDePaginas({1}), "<CT>"));
}

TEST(InformeGuardado, SavedThroughTheInstallationsCipherAndOpenedAgain)
{
    Escritor e;
    cabeceras(e.xml);
    escribirTodo(e.xml, 0);
    const QString carpeta = Entorno::instancia().path() + "Reports/";
    ASSERT_TRUE(e.xml.saveXML(carpeta + "0000001.xml"));
    // Enciphered on disk, and the same tree when opened.
    QFile f(carpeta + "0000001.xml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("<CT>"));
    // The path is given with backslashes and must lead to the same file that was saved with
    // slashes.
    ASSERT_EQ(e.xml.abrirXML_Informe(QString(carpeta + "0000001.xml").replace('/', '\\')), 1);
    // An XML parser reads CR LF in element text as LF, so the expected side is reduced in the same
    // way. Breaks inside attributes are not affected, as they are written as character references.
    EXPECT_EQ(serializarXML(*e.xml.xmlDoc_Informe()),
              QString::fromUtf8(e.xml.guardarXML()).replace("\r\n", "\n").toUtf8());
    // One stored report at a time.
    EXPECT_EQ(e.xml.abrirXML_Informe(carpeta + "0000001.xml"), -1);
    ASSERT_TRUE(e.xml.saveXML_Informe(carpeta + "0000002.xml"));
    EXPECT_EQ(e.xml.terminarInforme(), 1);
    EXPECT_EQ(e.xml.xmlDoc_Informe(), nullptr);

    // A missing file inside a report folder gives -2, different from the -1 for a refused path
    // further down.
    EXPECT_EQ(e.xml.abrirXML_Informe(carpeta + "missing.xml"), -2);
    EXPECT_EQ(e.xml.xmlDoc_Informe(), nullptr);

    // The cipher cannot write where a folder stands: false.
    QDir().mkpath(carpeta + "stands.xml");
    EXPECT_FALSE(e.xml.saveXML(carpeta + "stands.xml"));

    // Refused paths: a ".." component, a path outside the report folders, a link leading out of them.
    const QString fuera = Entorno::instancia().path() + "outside.xml";
    // QFile::link does not replace an existing file, so a leftover link has to go first.
    QFile::remove(carpeta + "link.xml");
    ASSERT_TRUE(QFile::link(fuera, carpeta + "link.xml"));
    // Creates the target of the link as an empty file; the temporary closes it at once. Its size
    // is read again at the end, and 0 proves that no save got through to it.
    QFile(fuera).open(QIODevice::WriteOnly);
    for (const QString& ruta : {carpeta + "../x.xml", QString("../x.xml"), fuera, carpeta + "link.xml",
                                QString("/tmp/x.xml")}) {
        EXPECT_FALSE(e.xml.saveXML(ruta)) << ruta.toStdString();
        // No report may be open at this point, otherwise -1 would come back for that reason and
        // the path would go untested.
        EXPECT_EQ(e.xml.abrirXML_Informe(ruta), -1) << ruta.toStdString();
    }
    EXPECT_EQ(QFileInfo(fuera).size(), 0);
}

// --- Bad input.

TEST(EntradaMala, UnwritableCharactersAreRefusedAndMarkupIsEscaped)
{
    Escritor e;
    e.xml.crearFicheroXML(1);
    ASSERT_TRUE(e.xml.insertarComponenteTexto("ok", 1, 0, 10, false, false, false));
    const QString antes = e.texto();
    const int32_t alto = e.xml.getAltoInfoDiag();
    // The character is added separately because a QString made from a plain literal ends at the
    // first NUL.
    const QString nul = QString("a") + QChar(0) + "b";
    EXPECT_FALSE(e.xml.insertarComponenteTexto(nul, 1, 0, 10, false, false, false));
    // "bajar" is true here, so the running height would move if the text were checked only after
    // the advance.
    EXPECT_FALSE(e.xml.insertarComponenteLineaCelda(11, "", 1, 2, true, 0, 10, false, false, false, "v\x1b", 0, 7));
    // The bad text is the second one: all texts have to be checked before the first is written, or
    // half a line would stay in the tree.
    EXPECT_FALSE(e.xml.insertarComponenteLinea(1, "", 0, 10, false, false, false, {"x", "\x1b"}, "", 0));
    EXPECT_FALSE(e.xml.insertarComponenteLineaEspecial(1, "", 0, 10, false, false, false, "\x1b", "", 1));
    EXPECT_EQ(e.texto(), antes);
    EXPECT_EQ(e.xml.getAltoInfoDiag(), alto);

    // Holds the five characters that have a predefined entity in XML. Reading the document back
    // must give exactly this text, not its escaped form.
    const QString marcado = "a < b & \"c\" 'd' > e";
    ASSERT_TRUE(e.xml.insertarComponenteTexto(marcado, 1, 0, 10, false, false, false));
    const QByteArray escrito = e.xml.guardarXML();
    TgXMLcom lector;
    lector.cargarComunicado(escrito, 1);
    const TListaPtr componentes = lector.getListaPaginas()->getElemento<TPaginaXML>(0)->getPaginas();
    ASSERT_EQ(componentes->numElementos(), 2);
    // Index 1, because the component "ok" from the start of the test is still in front of it.
    EXPECT_EQ(componentes->getElemento<TTextoXML>(1)->getTexto(), marcado);
}

} // namespace
} // namespace korvex
