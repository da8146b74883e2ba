// The print documents for the host: each kind for fixed content, byte for byte; the escaping of texts;
// the pictures as Windows bitmap files in the temporary folder that read back with the same pixels; and
// picture names that would leave the installation.
#include "host/print/ReenvioImpresion.h"
#include "common/ImpresionQt.h"
#include "host/print/Unit_GestionImpresion.h"

#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/types/EKorvex.h"
#include "techinfo/data/LineaAyuda.h"

#include "common/ServiciosInfoTecnicaGrabadores.h"
#include "common/TestSupport.h"
#include "common/VentanaPrincipalGrabador.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Expected documents start with this declaration and run straight on into the root element. The
// comparisons are exact, so a line break or an indent between elements would fail them.
const QString kDecl = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");

// Makes a picture whose colours tell the position: red grows by 40 per column and green by 60 per
// row, both modulo 256, while blue stays. With base (200, 100, 50), column 2 has red 280 % 256 =
// 24 and row 3 has green 280 % 256 = 24. A mirrored or upside-down copy of imgX or imgY therefore
// does not compare equal.
QImage imagenPrueba(int ancho, int alto, QRgb base)
{
    QImage img(ancho, alto, QImage::Format_RGB32);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
            img.setPixel(x, y, qRgb((qRed(base) + 40 * x) % 256, (qGreen(base) + 60 * y) % 256, qBlue(base)));
    return img;
}

// Encodes in memory, the buffer writing straight into the returned array. PNG is lossless, so the
// pixels can still be compared exactly after the code under test has turned the picture into a
// bitmap.
QByteArray png(const QImage& img)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// Keeps the order given, which is the order expected in the documents. The entries are shared
// pointers, so one object may stand in a list twice, as in {tipo, tipo}.
TListaPtr lista(std::initializer_list<TObjectPtr> objetos)
{
    auto l = std::make_shared<TLista>();
    for (const auto& o : objetos)
        l->setElemento(o);
    return l;
}

// The paths go in as they are written, backslashes and duplicates included; turning them into
// paths of the temporary folder is left to the code under test.
TListaPtr imagenes(std::initializer_list<const char*> rutas)
{
    auto l = std::make_shared<TLista>();
    for (const char* r : rutas)
        l->setElemento(std::make_shared<TImagenInfo>(QString::fromUtf8(r)));
    return l;
}

// Sets up a small installation in a scratch folder with two enciphered pictures. The builders of
// model objects have a counterpart that gives the XML expected for them, such as tipoAceite() and
// xmlAceite(); change the two together, since several tests compare against them.
class Impresion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The key is new for each test, so no enciphered bytes can be kept as fixed data. The
        // cipher must exist before guardarCifrada() is called below, because that helper enciphers
        // with it.
        cifrado = std::make_shared<TEncriptacion>(TClavesInstalacion::generar());
        establecerEncriptacion(cifrado);
        QDir().mkpath(inst.path() + "Files/img");
        guardarCifrada("img/x.qmx", imgX);
        guardarCifrada("img/Y.qmx", imgY); // found without regard to case as "img\y.qmx"
        gestion = std::make_unique<TGestionImpresion>(inst.path() + "Temp", inst.path() + "Files");
        // Ends with a slash, unlike the folder given to the constructor, because the expected
        // texts append names such as "img/x.bmp" directly.
        temp = inst.path() + "Temp/";
        // The two getters hand out addresses of fixture members instead of owned objects, so a
        // test can change ventana or visor after this point and the next document sees the change.
        gestion->setVentanaPrincipal([this] { return &ventana; });
        gestion->setInformacionTecnica(info);
        gestion->setVisorNotaTecnica([this] { return &visor; });
    }
    // The cipher is installed through a global function; taking it out again keeps one test's key
    // from reaching the next test.
    void TearDown() override { establecerEncriptacion(nullptr); }

    // Stores a picture as the installation holds it: PNG bytes, enciphered, under Files. The
    // parent folder is made first, so names with new sub-folders work too.
    void guardarCifrada(const QString& rel, const QImage& img)
    {
        QDir().mkpath(QFileInfo(inst.path() + "Files/" + rel).absolutePath());
        // A return of -1 means that the file was not written. The assertion leaves only this
        // helper; the calling test goes on with the failure recorded.
        ASSERT_NE(cifrado->encriptarArchivo(png(img), inst.path() + "Files/" + rel), -1);
    }

    // A bitmap file: "BM", its size in the header, read back by Qt as a BMP with the picture's pixels.
    void esBitmapDe(const QString& ruta, const QImage& original)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        const QByteArray bytes = f.readAll();
        // 54 bytes are the 14 of the file header plus the 40 of the information header. Stopping
        // here on a shorter file also keeps the indexes 2 to 5 below within the array.
        ASSERT_GE(bytes.size(), 54);
        EXPECT_EQ(bytes.left(2), QByteArray("BM"));
        // The size is stored with the lowest byte first: 36 01 00 00 (hexadecimal) gives 0x136 =
        // 310. Without the casts to uint8_t a byte of 0x80 or more could be taken as negative and
        // set the upper bits of the sum.
        const auto tam = static_cast<uint32_t>(static_cast<uint8_t>(bytes[2]) | static_cast<uint8_t>(bytes[3]) << 8 |
                                               static_cast<uint8_t>(bytes[4]) << 16 | static_cast<uint8_t>(bytes[5]) << 24);
        EXPECT_EQ(tam, static_cast<uint32_t>(bytes.size()));
        QImageReader lector(ruta);
        EXPECT_EQ(lector.format(), QByteArray("bmp"));
        // QImage's comparison also looks at the pixel format, and the reader may choose another
        // one than the original has, so both sides are brought to RGB32 first.
        const QImage leida = lector.read().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(leida, original.convertToFormat(QImage::Format_RGB32)) << ruta.toStdString();
    }

    // A technical-data type with escaped and non-Latin texts, one item with a picture and one without.
    TTipoDatoTecnicoPtr tipoAceite()
    {
        // The name ends in a blank that the expected XML does not have: texts are trimmed before
        // they are written. Name and value together hold the five characters that XML escapes.
        auto conFoto = std::make_shared<TDatoTecnico>(1, "A & B ");
        conFoto->setValor("<5> \"q\" 'a'");
        conFoto->setInfoDatoTecnico(QString::fromUtf8("Überdruck 压力 ñ"));
        conFoto->setImagenDatoTecnico(std::make_shared<TImagenInfo>("img\\x.qmx"));
        // Has no value, text or picture. Its elements are still expected, just empty, so a reader
        // of the document finds the same structure for each item.
        auto sinFoto = std::make_shared<TDatoTecnico>(2, "Empty");
        auto seccion = std::make_shared<TSeccion>(3, "Motor");
        seccion->setDatosTecnicos(lista({conFoto, sinFoto}));
        auto tipo = std::make_shared<TTipoDatoTecnico>(4, "Oil");
        tipo->setSecciones(lista({seccion}));
        return tipo;
    }
    // Uses temp, which SetUp() fills; the text is right only when asked for inside a test. The
    // picture "img\x.qmx" appears as the full path of the bitmap, with forward slashes.
    QString xmlAceite() const
    {
        return "<type><name>Oil</name><sections><section><name>Motor</name><technicalDataList>"
               "<technicalData><name>A &amp; B</name><value>&lt;5&gt; &quot;q&quot; &apos;a&apos;</value>"
               "<text>" + QString::fromUtf8("Überdruck 压力 ñ") + "</text><pictures><picture>" + temp +
               "img/x.bmp</picture></pictures></technicalData>"
               "<technicalData><name>Empty</name><value></value><text></text><pictures></pictures></technicalData>"
               "</technicalDataList></section></sections></type>";
    }
    TDenominacionComercialPtr sistema()
    {
        // The constructor's text ends up in the code element and setNombre() fills the name
        // element, as xmlSistema() shows.
        auto den = std::make_shared<TDenominacionComercial>(12, "EBS5");
        den->setNombre("EBS 5 & more");
        return den;
    }
    QString xmlSistema() const { return "<system><id>12</id><name>EBS 5 &amp; more</name><code>EBS5</code></system>"; }
    TMotorizacionPtr motor() { return std::make_shared<TMotorizacion>(7, "D13 <K>"); }
    QString xmlMotor() const { return "<engineType><id>7</id><name>D13 &lt;K&gt;</name></engineType>"; }

    // Component 31: notes, two location pictures' worth of list (one here) and three pictures; linked
    // technical data. Component 32: no notes, an empty location list, one picture, no sections.
    std::pair<TComponentePtr, TComponentePtr> componentes()
    {
        auto c1 = std::make_shared<TComponente>(31, "Sensor");
        c1->setCodigo("B1");
        // The notes are joined without a separator, and the outer blanks go: " first" and "second
        // " become "firstsecond".
        c1->setNota(lista({std::make_shared<TOpcion>(0, " first"), std::make_shared<TOpcion>(0, "second ")}));
        c1->setComponenteUbicaciones(imagenes({"img\\x.qmx"}));
        // These pictures must not appear in the document: the component also has a location
        // picture, and then that one alone is printed. Repeating the name three times would make a
        // wrong choice plain.
        c1->setComponenteImagenes(imagenes({"img\\y.qmx", "img\\y.qmx", "img\\y.qmx"}));
        c1->setSecciones({5, 6});
        auto c2 = std::make_shared<TComponente>(32, "Valve");
        c2->setCodigo("B2");
        // An empty location list makes the document fall back on the component's own pictures, so
        // this component shows img/y.bmp.
        c2->setComponenteUbicaciones(std::make_shared<TLista>());
        c2->setComponenteImagenes(imagenes({"img\\y.qmx"}));
        // Just the first component is entered in the recorder. A test that reads components back
        // by their number has to add the second one itself.
        info->componentes[31] = c1;
        info->tiposPorComponente[31] = lista({tipoAceite()});
        return {c1, c2};
    }
    // datos tells whether the document kind carries technical data. The list of components alone
    // leaves the element out; the wiring diagram with components and the single component include
    // it.
    QString xmlComponente1(bool datos) const
    {
        return "<component><code>B1</code><name>Sensor</name><text>firstsecond</text><pictures><picture>" + temp +
               "img/x.bmp</picture></pictures>" +
               (datos ? "<technicalData><types>" + xmlAceite() + "</types></technicalData>" : QString()) +
               "</component>";
    }
    // Without linked sections the technicalData element is still written when the kind carries it,
    // but with no types element inside.
    QString xmlComponente2(bool datos) const
    {
        return "<component><code>B2</code><name>Valve</name><text></text><pictures><picture>" + temp +
               "img/y.bmp</picture></pictures>" + (datos ? "<technicalData></technicalData>" : QString()) +
               "</component>";
    }

    test::TempFolder inst;
    TEncriptacionPtr cifrado;
    // The two pictures differ in size as well as in colours, so a document that writes one in
    // place of the other is noticed by esBitmapDe().
    QImage imgX = imagenPrueba(5, 3, qRgb(10, 20, 30));
    QImage imgY = imagenPrueba(4, 6, qRgb(200, 100, 50));
    std::unique_ptr<TGestionImpresion> gestion;
    QString temp;
    test::VentanaPrincipalGrabador ventana;
    std::shared_ptr<test::InformacionTecnicaImpresionGrabador> info =
        std::make_shared<test::InformacionTecnicaImpresionGrabador>();
    test::VisorFicheroXMLGrabador visor;
};

} // namespace

// Engine and system documents differ in the root element and in the block that identifies the
// vehicle part; the types inside are written alike, whether a single type or a list is passed.
TEST_F(Impresion, TechnicalDataOfEngineAndSystem)
{
    EXPECT_EQ(gestion->infoPrintTechnicalDataType(motor(), tipoAceite()),
              kDecl + "<truck_technicalDataEngineType>" + xmlMotor() + "<types>" + xmlAceite() +
                  "</types></truck_technicalDataEngineType>");
    // Building the text also writes the pictures it names. The file has to be there as soon as the
    // call returns.
    esBitmapDe(temp + "img/x.bmp", imgX);

    // A list contributes one type element per entry; a type without sections has an empty container.
    const auto vacio = std::make_shared<TTipoDatoTecnico>(9, QString::fromUtf8("Тип"));
    EXPECT_EQ(gestion->infoPrintTechnicalDataType(sistema(), lista({tipoAceite(), vacio, tipoAceite()})),
              kDecl + "<truck_technicalDataSystem>" + xmlSistema() + "<types>" + xmlAceite() + "<type><name>" +
                  QString::fromUtf8("Тип") + "</name><sections></sections></type>" + xmlAceite() +
                  "</types></truck_technicalDataSystem>");
    // An empty list is not an error: the container is written with nothing in it.
    EXPECT_EQ(gestion->infoPrintTechnicalDataType(sistema(), std::make_shared<TLista>()),
              kDecl + "<truck_technicalDataSystem>" + xmlSistema() + "<types></types></truck_technicalDataSystem>");
}

// Whether a service is ticked and what was noted about it are not in the model objects; they come
// from the main window, looked up by the service's number.
TEST_F(Impresion, ServiceDocumentReadsTheServiceScreen)
{
    auto oil = std::make_shared<TServicio>(1, "Oil & filter");
    auto belt = std::make_shared<TServicio>(2, "Belt");
    auto seccion = std::make_shared<TSeccionServicios>(3, "Engine");
    seccion->setListaServicios(lista({oil, belt}));
    auto intervalo = std::make_shared<TIntervalo>(4, "500 h");
    intervalo->setSeccionesServicio(lista({seccion}));
    auto tipo = std::make_shared<TTipoServicio>(5, "Service A");
    tipo->setIntervalos(lista({intervalo, std::make_shared<TIntervalo>(6, "1000 h")}));
    // Service 1 is marked and has a comment, so it prints YES and the trimmed, escaped text.
    // Service 2 has neither and prints NO with an empty comments element.
    ventana.serviciosMarcados = {1};
    ventana.comentarios[1] = " top up <1 l> ";

    const QString xmlTipo =
        "<type><name>Service A</name><intervals><interval><name>500 h</name><sections><section><name>Engine</name>"
        "<services><service><name>Oil &amp; filter</name><checked>YES</checked><comments>top up &lt;1 l&gt;</comments>"
        "</service><service><name>Belt</name><checked>NO</checked><comments></comments></service></services>"
        "</section></sections></interval><interval><name>1000 h</name><sections></sections></interval></intervals></type>";
    EXPECT_EQ(gestion->infoPrintServiceType(motor(), tipo),
              kDecl + "<truck_ServiceDataEngineType>" + xmlMotor() + "<types>" + xmlTipo +
                  "</types></truck_ServiceDataEngineType>");
    // The same object twice in the list prints twice; nothing is merged.
    EXPECT_EQ(gestion->infoPrintListServiceType(motor(), lista({tipo, tipo})),
              kDecl + "<truck_ServiceDataEngineType>" + xmlMotor() + "<types>" + xmlTipo + xmlTipo +
                  "</types></truck_ServiceDataEngineType>");
}

TEST_F(Impresion, WiringDiagramsAndComponents)
{
    auto config = std::make_shared<TConfiguracionSistema>(1, "Config 1");
    auto esquema = std::make_shared<TEsquemaElectrico>(2, "D");
    esquema->setImagenesEsquema(lista({std::make_shared<TImagenEsquema>("img\\x.qmx"),
                                       std::make_shared<TImagenEsquema>("img\\y.qmx")}));
    const QString paginas = "<pictures><picture>" + temp + "img/x.bmp</picture><picture>" + temp +
                            "img/y.bmp</picture></pictures>";
    EXPECT_EQ(gestion->infoPrintWiringDiagram(sistema(), config, esquema),
              kDecl + "<truck_wiringDiagram>" + xmlSistema() + "<configuration>Config 1</configuration>" + paginas +
                  "</truck_wiringDiagram>");
    esBitmapDe(temp + "img/y.bmp", imgY);

    auto [c1, c2] = componentes();
    // The call empties the list it is given. The components themselves live on, since c1 and c2
    // still hold them, which allows the list to be built again below.
    auto consumida = lista({c1, c2});
    EXPECT_EQ(gestion->infoPrintWiringDiagramComponents(sistema(), config, esquema, consumida),
              kDecl + "<truck_wiringDiagram_components>" + xmlSistema() + "<configuration>Config 1</configuration>"
                  "<wiringDiagram>" + paginas + "</wiringDiagram><components>" + xmlComponente1(true) +
                  xmlComponente2(true) + "</components></truck_wiringDiagram_components>");
    EXPECT_TRUE(consumida->vacia());
    // The order shows how the technical data is fetched: first the question whether the component
    // has sections, then one request for the sections together. Component 32 answers no, so
    // nothing is requested for it.
    EXPECT_EQ(info->llamadas, QStringList({"tieneSeccionesComponente(31)", "obtenerTiposDatosTecnicosSecciones(5,6)",
                                           "tieneSeccionesComponente(32)"}));

    consumida = lista({c1, c2});
    EXPECT_EQ(gestion->infoPrintComponents(sistema(), consumida),
              kDecl + "<truck_component>" + xmlSistema() + "<components>" + xmlComponente1(false) +
                  xmlComponente2(false) + "</components></truck_component>");
    EXPECT_TRUE(consumida->vacia());

    // No configuration gives an empty configuration element, not a missing one.
    EXPECT_EQ(gestion->infoPrintComponent(sistema(), nullptr, c1),
              kDecl + "<truck_component>" + xmlSistema() + "<configuration></configuration>" + xmlComponente1(true) +
                  "</truck_component>");
    // Without location pictures nor pictures, and with linked sections that give no type.
    auto sinNada = std::make_shared<TComponente>(33, "Bare");
    // Section 7 is linked, but the recorder gives an empty list of types for it. The result is the
    // same empty technicalData element as for a component without sections.
    sinNada->setSecciones({7});
    info->componentes[33] = sinNada;
    info->tiposPorComponente[33] = std::make_shared<TLista>();
    EXPECT_EQ(gestion->infoPrintComponent(sistema(), config, sinNada),
              kDecl + "<truck_component>" + xmlSistema() + "<configuration>Config 1</configuration><component><code>"
                  "</code><name>Bare</name><text></text><pictures></pictures><technicalData></technicalData>"
                  "</component></truck_component>");
}

TEST_F(Impresion, TechnicalDocumentsFromTheViewerPages)
{
    // Three pages of different sizes, so that pages written in the wrong order or twice do not
    // pass the checks further down.
    const QImage p1 = imagenPrueba(3, 3, qRgb(1, 2, 3)), p2 = imagenPrueba(2, 4, qRgb(4, 5, 6)),
                 p3 = imagenPrueba(6, 1, qRgb(7, 8, 9));
    visor.paginas = {png(p1), png(p2), png(p3)};
    auto modelo = std::make_shared<TModelo>(5, "FH 16");
    // The lambda is called at once with "57". Page files are named by the document number and a
    // page count that starts at 1: 57_1.bmp, 57_2.bmp, 57_3.bmp.
    const QString fotos = [&](const QString& pre) {
        return "<technicalDocument><pictures><picture>" + temp + pre + "_1.bmp</picture><picture>" + temp + pre +
               "_2.bmp</picture><picture>" + temp + pre + "_3.bmp</picture></pictures></technicalDocument>";
    }("57");
    // The system block of this kind has the number and the name but no code, so xmlSistema()
    // cannot be used here.
    EXPECT_EQ(gestion->infoPrintTechnicalDocuments(sistema(), modelo, 57, false),
              kDecl + "<truck_technicalDocuments><model><id>5</id><name>FH 16</name></model><system><id>12</id>"
                      "<name>EBS 5 &amp; more</name></system>" + fotos + "</truck_technicalDocuments>");
    esBitmapDe(temp + "57_1.bmp", p1);
    esBitmapDe(temp + "57_2.bmp", p2);
    esBitmapDe(temp + "57_3.bmp", p3);
    // The pages are rendered without the watermark; the viewer's own setting comes back afterwards.
    EXPECT_EQ(visor.llamadas, QStringList({"SetShowMarcaAgua(false)", "obtenerListaPaginas() marca=false",
                                           "SetShowMarcaAgua(true)"}));

    // Without a system the block stays, with empty number and name. The last argument makes no
    // difference to the text expected here.
    EXPECT_EQ(gestion->infoPrintTechnicalDocuments(nullptr, modelo, 57, true),
              kDecl + "<truck_technicalDocuments><model><id>5</id><name>FH 16</name></model><system><id></id>"
                      "<name></name></system>" + fotos + "</truck_technicalDocuments>");
    // With one page fewer, two pictures are expected. The troubleshooting document has no number,
    // so its files take the prefix "tr".
    visor.paginas.pop_back();
    EXPECT_EQ(gestion->infoPrintTechnicalDocumentsTroubleShooting(sistema(), modelo),
              kDecl + "<truck_technicalDocuments><model><id>5</id><name>FH 16</name></model><system><id>12</id>"
                      "<name>EBS 5 &amp; more</name></system><technicalDocument><pictures><picture>" + temp +
                  "tr_1.bmp</picture><picture>" + temp + "tr_2.bmp</picture></pictures></technicalDocument>"
                  "</truck_technicalDocuments>");
    esBitmapDe(temp + "tr_2.bmp", p2);

    visor.paginas = {QByteArray("not a picture")};
    EXPECT_THROW(gestion->infoPrintTechnicalDocuments(sistema(), modelo, 58, false), EKorvex);
    // The failed page must not leave the watermark switched off: the viewer's setting has to come
    // back on the way out of an exception too.
    EXPECT_TRUE(visor.marcaAgua);
}

TEST_F(Impresion, BulletinComponentAndHelp)
{
    auto componente = std::make_shared<TComponenteComunicado>(12, "Valve \"V2\"");
    componente->setTexto(" text & more ");
    const QString b64 = QString::fromLatin1(png(imgY).toBase64());
    // The second picture's base64 text is broken after 10 characters by a line end, which decoding
    // has to pass over. The files take the component's number 12 as prefix.
    componente->setImagenes({QString::fromLatin1(png(imgX).toBase64()), b64.left(10) + "\r\n" + b64.mid(10)});
    auto modelo = std::make_shared<TModelo>(5, "FH 16");
    EXPECT_EQ(gestion->infoPrintComponentComunicado(nullptr, modelo, componente),
              kDecl + "<truck_technicalDocument_component><model><id>5</id><name>FH 16</name></model><system><id>"
                      "</id><name></name></system><component><name>Valve &quot;V2&quot;</name><text>text &amp; more"
                      "</text><pictures><picture>" + temp + "12_1.bmp</picture><picture>" + temp +
                  "12_2.bmp</picture></pictures></component></truck_technicalDocument_component>");
    esBitmapDe(temp + "12_1.bmp", imgX);
    esBitmapDe(temp + "12_2.bmp", imgY);
    componente->setImagenes({"@@not base64@@"});
    EXPECT_THROW(gestion->infoPrintComponentComunicado(sistema(), modelo, componente), EKorvex);

    auto ayuda = std::make_shared<TAyuda>(1);
    ayuda->setLineas(lista({std::make_shared<TLineaAyuda>("Line 1 "), std::make_shared<TLineaAyuda>(" <b>2</b>")}));
    ayuda->setImagenes(imagenes({"img/x.qmx"}));
    auto accion = std::make_shared<TAccion>(3, "Bleed 'brakes'");
    EXPECT_EQ(gestion->infoPrintHelp(sistema(), accion, ayuda),
              kDecl + "<truck_help>" + xmlSistema() + "<action_help><name>Bleed &apos;brakes&apos;</name><text>"
                      "Line 1&lt;b&gt;2&lt;/b&gt;</text><pictures><picture>" + temp +
                  "img/x.bmp</picture></pictures></action_help></truck_help>");
    // Missing lists are treated like empty ones, so help without lines or pictures still gives a
    // complete document.
    ayuda->setLineas(nullptr);
    ayuda->setImagenes(nullptr);
    EXPECT_EQ(gestion->infoPrintHelp(sistema(), accion, ayuda),
              kDecl + "<truck_help>" + xmlSistema() + "<action_help><name>Bleed &apos;brakes&apos;</name><text></text>"
                      "<pictures></pictures></action_help></truck_help>");
}

TEST_F(Impresion, PictureNamesStayInsideTheInstallation)
{
    // "qmx" becomes "bmp" wherever it stands; sub-folders of the temporary folder are created.
    guardarCifrada("qmx/deep/a.qmx.qmx", imgX);
    auto dato = std::make_shared<TDatoTecnico>(1, "d");
    auto seccion = std::make_shared<TSeccion>(2, "s");
    seccion->setDatosTecnicos(lista({dato}));
    auto tipo = std::make_shared<TTipoDatoTecnico>(3, "t");
    tipo->setSecciones(lista({seccion}));
    // Shows the whole conversion of a name: backslashes turn into slashes and qmx into bmp in the
    // folder as well as in the file, so "qmx\deep\a.qmx.qmx" becomes "bmp/deep/a.bmp.bmp".
    dato->setImagenDatoTecnico(std::make_shared<TImagenInfo>("qmx\\deep\\a.qmx.qmx"));
    EXPECT_TRUE(gestion->infoPrintTipoDatoTecnico(tipo).contains("<picture>" + temp + "bmp/deep/a.bmp.bmp</picture>"));
    esBitmapDe(temp + "bmp/deep/a.bmp.bmp", imgX);

    // A name that climbs out, an absolute name, a missing file, a file that does not decipher, and a
    // link out of the temporary folder: each ends the document with an error, and nothing is written
    // outside the temporary folder.
    QFile plano(inst.path() + "Files/img/plain.qmx");
    ASSERT_TRUE(plano.open(QIODevice::WriteOnly));
    // A valid PNG that was never enciphered: what fails for this file is the deciphering, not the
    // picture.
    plano.write(png(imgX));
    plano.close();
    QDir().mkpath(inst.path() + "outside");
    // The link can only be made once the temporary folder exists, which the bitmap checked above
    // shows.
    ASSERT_TRUE(QFile::link(inst.path() + "outside", temp + "link"));
    // The source of this case is in order, so the refusal must come from the destination:
    // Temp/link leads to the folder "outside".
    guardarCifrada("link/z.qmx", imgX);
    for (const char* nombre : {"..\\..\\evil.qmx", "img\\..\\..\\evil.qmx", "/etc/passwd", "C:\\x.qmx",
                               "img\\none.qmx", "img\\plain.qmx", "link\\z.qmx", ""}) {
        dato->setImagenDatoTecnico(std::make_shared<TImagenInfo>(QString::fromUtf8(nombre)));
        // An empty name means that there is no picture. It is no error, and the picture element is
        // left out.
        if (*nombre == '\0') {
            EXPECT_FALSE(gestion->infoPrintTipoDatoTecnico(tipo).contains("<picture>"));
            continue;
        }
        EXPECT_THROW(gestion->infoPrintTechnicalDataType(motor(), tipo), EKorvex) << nombre;
    }
    EXPECT_TRUE(QDir(inst.path() + "outside").isEmpty());
    // "img\..\..\evil.qmx" taken from Temp would lead to evil.bmp right beside that folder, which
    // is the place looked at here.
    EXPECT_FALSE(QFile::exists(inst.path() + "evil.bmp"));
}

TEST_F(Impresion, ForwardersLoadTheServicePlanAndReadComponentsAgain)
{
    // The forwarder shares ownership of the print object, while the fixture's own is a unique_ptr;
    // hence a second one over the same folders and recorders.
    auto compartida = std::make_shared<TGestionImpresion>(inst.path() + "Temp", inst.path() + "Files");
    compartida->setVentanaPrincipal([this] { return &ventana; });
    compartida->setInformacionTecnica(info);
    TSeleccion sel;
    sel.DenComercialSel = sistema();
    sel.DenComercialSel->setModelo(9);
    // The selection is captured by reference and asked for through a function, so the forwarder
    // sees its state at the time of a call.
    TReenvioImpresion reenvio(compartida, info, [&] { return sel; });

    // The plan of every interval is read again for the engine-of-model, replacing the lists held before.
    auto m = motor();
    // 70 differs from the engine's own number 7 on purpose: the plan is requested with 70, while
    // the document still prints 7.
    m->setIdMotorizacionModelo(70);
    // This interval arrives with an old section, and the recorder has nothing for interval 6. The
    // document must show no sections, not the old one.
    auto viejo = std::make_shared<TIntervalo>(6, "1000 h");
    viejo->setSeccionesServicio(lista({std::make_shared<TSeccionServicios>(99, "old")}));
    auto tipo = std::make_shared<TTipoServicio>(5, "Service A");
    tipo->setIntervalos(lista({std::make_shared<TIntervalo>(4, "500 h"), viejo}));
    info->secciones[4] = lista({std::make_shared<TSeccionServicios>(3, "Engine")});
    info->servicios[3] = lista({std::make_shared<TServicio>(1, "Oil")});
    EXPECT_EQ(reenvio.infoPrintIntervalEngineType(m, tipo),
              kDecl + "<truck_ServiceDataEngineType>" + xmlMotor() + "<types><type><name>Service A</name><intervals>"
                      "<interval><name>500 h</name><sections><section><name>Engine</name><services><service><name>Oil"
                      "</name><checked>NO</checked><comments></comments></service></services></section></sections>"
                      "</interval><interval><name>1000 h</name><sections></sections></interval></intervals></type>"
                      "</types></truck_ServiceDataEngineType>");
    // Sections are read per interval and services per section found. Interval 6 yields no section,
    // so no request for services follows it.
    EXPECT_EQ(info->llamadas, QStringList({"obtenerSeccionServiciosMotorizaciones(70, 5, 4)",
                                           "obtenerServiciosMotorizaciones(70, 5, 4, 3)",
                                           "obtenerSeccionServiciosMotorizaciones(70, 5, 6)"}));

    // Components are read again for the trade name's model; the caller's list keeps its own.
    auto [c1, c2] = componentes();
    info->componentes[32] = c2;
    // Earlier entries are dropped so that the comparison below covers the component reads alone.
    info->llamadas.clear();
    auto delLlamante = lista({c1, c2});
    EXPECT_EQ(reenvio.infoPrintComponents(delLlamante),
              kDecl + "<truck_component>" + xmlSistema() + "<components>" + xmlComponente1(false) +
                  xmlComponente2(false) + "</components></truck_component>");
    EXPECT_EQ(info->llamadas, QStringList({"obtenerComponente(31, 9, -1)", "obtenerComponente(32, 9, -1)"}));
    // Printing directly empties the list, as the wiring diagram test shows. The forwarder must
    // therefore pass on a list of its own and leave both entries of the caller's in place.
    ASSERT_EQ(delLlamante->numElementos(), 2);
    EXPECT_EQ(delLlamante->getElemento(0), c1);
}
