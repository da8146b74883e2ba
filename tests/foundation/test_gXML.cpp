// The application template reader: a small template written by the test, its merge rules, and the
// inputs that must fail the load cleanly.
#include "foundation/types/EKorvex.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/template/gXML.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace korvex;

// GoogleTest finds this printer through argument-dependent lookup, so it must stay in the global
// namespace next to QString. Moved into the anonymous namespace below, it would no longer be
// picked up when a comparison fails.
static void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace {

// Encodes a one-row picture in memory and returns it as the hex text that the template's value and
// thumbnail elements carry. The width is what the tests read back after loading, so each picture
// needs its own.
QString hexImagen(const char* formato, int ancho)
{
    QImage imagen(ancho, 1, QImage::Format_RGB32);
    imagen.fill(QColor(200, 100, 50));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, formato);
    return TgXML::hexDeBytes(bytes);
}

// Pictures told apart by their width.
const QString kPng2 = hexImagen("PNG", 2);
// The BMP and JPEG pictures also let the load test check that tipo() reports the stored format.
const QString kBmp3 = hexImagen("BMP", 3);
const QString kJpg4 = hexImagen("JPEG", 4);
// Used both for the second Alpha image and for the pictures of a skin file, so a loaded width of 5
// tells which source won.
const QString kPng5 = hexImagen("PNG", 5);

// The picture markers stay unexpanded here so that the bad-element cases can search for short text
// such as <value>%BMP3%</value>. Those cases match this text exactly, including the spacing inside
// a line, so an edit here may require an edit there. Duplicates such as the two Titulo entries,
// the two Top properties, the two Alpha images and the two languages with id 101 are deliberate:
// each pins down which one wins.
QString plantillaBase()
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <application>
  <p1><name>Id</name><value>7</value></p1>
  <p2><name>Titulo</name><value>First</value></p2>
  <p3><name>Titulo</name><value>Diagnosis &amp; Ñ</value></p3>
  <p4><name>VIN</name><value>true</value></p4>
  <p5><name>visibleModuloHZT</name><value>1</value></p5>
  <p6><name>OrdenTrailerFabricantes</name><value>7</value></p6>
  <p7><name>ColorPrimario</name><value>$00FF8000</value></p7>
  <p8><name>MostrarTDTNoVisibles</name><value>1</value></p8>
  <p9><name>NotAProperty</name></p9>
  <p10><name>ProyectoSetup</name><value>3</value></p10>
 </application>
 <languages>
  <l1><name>English</name><idLanguage>1</idLanguage><idRootLanguage>0</idRootLanguage><image>en</image></l1>
  <l2><name>Español</name><idLanguage>2</idLanguage><idRootLanguage>0</idRootLanguage><image>es</image></l2>
  <l3><name>Trailers</name><idLanguage>101</idLanguage><idRootLanguage>1</idRootLanguage><image>_tr</image>
   <terms><t><a>truck</a><to>trailer</to></t><t><a>Truck</a><to>Trailer</to></t></terms></l3>
  <l4><name>Trailers 2</name><idLanguage>101</idLanguage><idRootLanguage>1</idRootLanguage><image>_tr2</image>
   <terms><t><a>cab</a><to>body</to></t></terms></l4>
 </languages>
 <skin>
  <id>5</id><name>Classic</name><thumbnail>%PNG2%</thumbnail>
  <controls>
   <PanelTop><type>1</type><properties>
    <p><type>Top</type><value>0</value></p><p><type>Height</type><value>40</value></p>
    <p><type>Top</type><value>99</value></p></properties></PanelTop>
   <ButtonOk><type>2</type><properties><p><type>Left</type><value>10</value></p></properties></ButtonOk>
  </controls>
  <images>
   <zeta><value>%PNG2%</value></zeta>
   <Alpha><value>%BMP3%</value></Alpha>
   <beta><value>%JPG4%</value></beta>
   <Alpha><value>%PNG5%</value></Alpha>
   <noValue/>
  </images>
 </skin>
 <iconosTiposSistema>
  <i><id>25</id><nombre>Scan</nombre><habilitado>scanOn</habilitado><deshabilitado>scanOff</deshabilitado></i>
 </iconosTiposSistema>
 <redesSociales>
  <lang12><BLOG>b</BLOG><FB>f</FB><TT>t</TT><GP>g</GP><IN>i</IN><YT>y</YT><WEB>w</WEB></lang12>
 </redesSociales>
 <modoExperto>
  <lang1><url>https://expert.example/1</url></lang1>
  <lang2><url>https://expert.example/2</url></lang2>
 </modoExperto>
</template>
)");
}

// Takes its own copy of the text and fills in each marker wherever it occurs. A marker that a test
// has cut out is simply not found, so mutated templates can go through here as well.
QString conImagenes(QString xml)
{
    return xml.replace("%PNG2%", kPng2)
        .replace("%BMP3%", kBmp3)
        .replace("%JPG4%", kJpg4)
        .replace("%PNG5%", kPng5);
}

// The numbered placeholders are filled first and the picture markers afterwards; arg() leaves
// %PNG5% alone because no digit follows the percent sign. PanelTop shares Top with the template,
// adds Width and omits Height, which exercises all three outcomes of the property merge.
QString skinArchivo(int id, const QString& nombre)
{
    return conImagenes(QStringLiteral(R"(<skinfile>
 <id>%1</id><name>%2</name><thumbnail>%PNG5%</thumbnail>
 <controls>
  <PanelTop><type>9</type><properties>
   <p><type>Top</type><value>5</value></p><p><type>Width</type><value>100</value></p></properties></PanelTop>
  <SkinOnly><type>3</type><properties/></SkinOnly>
 </controls>
 <images><zeta><value>%PNG5%</value></zeta><extra><value>%PNG2%</value></extra></images>
</skinfile>)")
                           .arg(id)
                           .arg(nombre));
}

// Files are enciphered with the cipher front end under fresh keys, as an installation holds them.
class PlantillaTest : public ::testing::Test {
protected:
    // Runs before each test, and the keys are generated anew, so a file enciphered in one test has
    // different keys from those of the next.
    void SetUp() override
    {
        establecerEncriptacion(std::make_shared<TEncriptacion>(TClavesInstalacion::generar()));
    }
    // The cipher is set through a free function and not held by the fixture, so it has to be taken
    // out again or it would carry over into whatever runs next.
    void TearDown() override { establecerEncriptacion(nullptr); }

    // ASSERT_EQ needs a function returning void, and a failure leaves only this helper: the
    // calling test records the failure but carries on.
    void escribir(const QString& ruta, const QByteArray& bytes)
    {
        ASSERT_EQ(encriptacion().encriptarArchivo(bytes, ruta), 1);
    }
    // Bypasses the cipher to produce a file the reader should not accept. The QFile closes when
    // the helper returns, so the bytes are written out before a reader opens the file.
    void escribirPlano(const QString& ruta, const QByteArray& bytes)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The fixed name has to match the first argument the tests pass to iniciar, which looks for it
    // in the folder given to lector().
    void escribirPlantilla(const QString& xml) { escribir(carpeta_.file("designtemplate"), xml.toUtf8()); }

    // Each call gives a separate reader over the same folder, so the result of an earlier load
    // cannot hide a failed one.
    TgXML lector() { return TgXML(carpeta_.path()); }

    // GoogleTest constructs a new fixture object for each test, so templates and skins written by
    // one test are not seen by another.
    test::TempFolder carpeta_;
};

// Returns -1 for a missing picture, so the comparison fails with a readable number and no null
// pointer is followed. A null QImage has width 0 and so stays distinguishable.
int anchoDe(const TPicturePtr& p)
{
    return p ? p->getBitmap().width() : -1;
}

} // namespace

// Loads the unmodified fixture with no skin folder and checks each section of it, which makes this
// the reference for the precedence rules that the other tests vary.
TEST_F(PlantillaTest, LoadsPropertiesLanguagesSkinPicturesAndLinks)
{
    escribirPlantilla(conImagenes(plantillaBase()));
    TgXML xml = lector();
    EXPECT_EQ(xml.iniciar("designtemplate", "Classic", ""), "Classic");
    const TPlantillaXMLPtr p = xml.getPlantillaXML();
    ASSERT_TRUE(p);

    const TInforAplicacion info = p->getInforAplicacion();
    EXPECT_EQ(info.id, 7);
    EXPECT_EQ(info.titulo, QStringLiteral("Diagnosis & Ñ")); // the later child wins
    EXPECT_FALSE(info.VIN);                                  // only "1" is true
    EXPECT_TRUE(info.visibleModuloHZT);
    // The setting is a list of numbers, so the single value 7 becomes a list of one element.
    EXPECT_EQ(info.OrdenTrailerFabricantes, QList<int32_t>{7});
    // The value is written as $ followed by hexadecimal digits, and the number is kept as written
    // with no reordering of its bytes.
    EXPECT_EQ(info.color, 0x00FF8000);
    EXPECT_FALSE(info.mostrarTDTNoVisibles); // its template name is "MostrarTDTNoVisbles"
    EXPECT_EQ(info.ProyectoSetup, 3);

    // The record is handed out as a copy.
    TInforAplicacion copia = p->getInforAplicacion();
    copia.titulo = "changed";
    EXPECT_EQ(p->getInforAplicacion().titulo, QStringLiteral("Diagnosis & Ñ"));
    // The setter changes the record held by the template, unlike the edit of the copy above, and
    // leaves the other fields as loaded.
    p->establecerProyectoSetup(11);
    EXPECT_EQ(p->getInforAplicacion().ProyectoSetup, 11);
    EXPECT_EQ(p->getInforAplicacion().id, 7);

    // Languages in document order; the later one of two with the same id answers.
    ASSERT_EQ(p->getListaIdiomas()->numElementos(), 4);
    EXPECT_EQ(p->getListaIdiomas()->getElemento<TIdioma>(1)->getNombre(), QStringLiteral("Español"));
    // Languages l3 and l4 both have id 101. The image _tr2 belongs to l4, which shows that the
    // later one was returned.
    EXPECT_EQ(p->obtenerIdioma(101)->getImagen(), "_tr2");
    EXPECT_EQ(p->obtenerIdioma(101)->getIdIdiomaPadre(), 1);
    EXPECT_TRUE(p->obtenerIdioma(101)->getPath().isEmpty());
    // An unknown id gives null and does not throw.
    EXPECT_EQ(p->obtenerIdioma(3), nullptr);

    // Skin list: the built-in skin with its thumbnail.
    ASSERT_EQ(p->getListaSkins()->numElementos(), 1);
    const auto skin = p->getListaSkins()->getElemento<TSkin>(0);
    EXPECT_EQ(skin->getId(), 5);
    EXPECT_EQ(skin->getNombre(), "Classic");
    EXPECT_EQ(anchoDe(skin->getThumbnail()), 2);

    // Controls: the first value of a property type wins; description fields only.
    const TAppControlPtr panel = p->obtenerAppControl("PanelTop");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getTipo(), 1);
    EXPECT_EQ(panel->getID(), 0);
    EXPECT_EQ(panel->getProyecto(), 0);
    EXPECT_TRUE(panel->getClase().isEmpty() && panel->getNombre().isEmpty() && panel->getTexto().isEmpty());
    // PanelTop lists three properties, but two of them are Top, so two remain and the value 99 is
    // dropped.
    ASSERT_EQ(panel->getListaPropiedades()->numElementos(), 2);
    EXPECT_EQ(panel->getListaPropiedades()->getElemento<TPropertyXML>("Top")->getValue(), "0");
    EXPECT_EQ(p->obtenerAppControl("ButtonOk")
                  ->getListaPropiedades()
                  ->getElemento<TPropertyXML>("Left")
                  ->getValue(),
              "10");
    // Control names are matched with regard to case.
    EXPECT_EQ(p->obtenerAppControl("buttonok"), nullptr);

    // Images: first of two names wins, sorted by name without regard to case, looked up with it.
    const TListaPtr imagenes = p->getListaImagenes();
    // Five elements are listed: the second Alpha is dropped as a duplicate and noValue has no
    // picture, which leaves three. An image without a value is therefore skipped and does not fail
    // the load.
    ASSERT_EQ(imagenes->numElementos(), 3);
    EXPECT_EQ(imagenes->getClave(0), "Alpha");
    EXPECT_EQ(imagenes->getClave(1), "beta");
    EXPECT_EQ(imagenes->getClave(2), "zeta");
    // Width 3 is the BMP, the first Alpha in the document; the second one would give 5.
    EXPECT_EQ(anchoDe(p->obtenerPicture("Alpha")), 3);
    EXPECT_EQ(p->obtenerPicture("Alpha")->tipo(), TTipoImagen::tiBitmap);
    EXPECT_EQ(p->obtenerPicture("beta")->tipo(), TTipoImagen::tiJPEG);
    EXPECT_EQ(p->obtenerPicture("alpha"), nullptr);
    EXPECT_EQ(p->obtenerImagen("zeta").width(), 2);
    // obtenerPicture answers null for a name it does not find, whereas these three getters throw.
    // The names cover an image without a value, a name in the wrong case and a name that is
    // absent.
    EXPECT_THROW(p->obtenerImagen("noValue"), EKorvex);
    EXPECT_THROW(p->obtenerPNG("ALPHA"), EKorvex);
    EXPECT_THROW(p->obtenerIcono("missing"), EKorvex);
    // Each call must hand out an independent image. Painting a pixel of the first copy may not
    // show in the second copy or in the stored picture, whose pixels start as (200, 100, 50).
    QImage png1 = p->obtenerPNG("zeta");
    const QImage png2 = p->obtenerPNG("zeta");
    png1.setPixelColor(0, 0, Qt::black);
    EXPECT_NE(png2.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_NE(p->obtenerImagen("zeta").pixelColor(0, 0), QColor(Qt::black));

    // Icons, social and expert-mode links.
    ASSERT_TRUE(p->getListaIconosTiposSistema());
    ASSERT_EQ(p->getListaIconosTiposSistema()->size(), 1u);
    EXPECT_EQ(p->getListaIconosTiposSistema()->at(0)->getIdTipoSistema(), 25);
    EXPECT_EQ(p->getListaIconosTiposSistema()->at(0)->getDeshabilitado(), "scanOff");
    ASSERT_TRUE(p->getRedesSociales());
    // The key 12 comes from the element name lang12: the first four characters are passed over and
    // the rest is read as the language id.
    ASSERT_EQ(p->getRedesSociales()->count(12), 1u);
    const auto& redes = p->getRedesSociales()->at(12);
    EXPECT_EQ(redes.size(), 7u);
    EXPECT_EQ(redes.at(TTipoRedSocial::FACEBOOK), "f");
    EXPECT_EQ(redes.at(TTipoRedSocial::WEB), "w");
    ASSERT_TRUE(p->getUrlModoExp());
    EXPECT_EQ(p->getUrlModoExp()->at(2), "https://expert.example/2");
    // No terms have been requested yet, so both lists are null. After cargarTerminos the terms
    // list is non-null even when it has no elements.
    EXPECT_EQ(p->getListaAgrupacionTerminos(), nullptr);
    EXPECT_EQ(p->getListaTerminos(), nullptr);
}

// Terms are loaded on request after iniciar. The template pointer is fetched once, before the
// first request, and still sees each new list, because the reader updates that same template
// object.
TEST_F(PlantillaTest, TermsOfASubLanguage)
{
    escribirPlantilla(conImagenes(plantillaBase()));
    TgXML xml = lector();
    xml.iniciar("designtemplate", "", "");
    const TPlantillaXMLPtr p = xml.getPlantillaXML();

    xml.cargarTerminos(101); // both languages with this id add their terms, in document order
    // Language l3 contributes two terms and l4 one, which gives the three expected.
    ASSERT_EQ(p->getListaTerminos()->numElementos(), 3);
    const TListaPtr primera = p->getListaTerminos();
    EXPECT_EQ(primera->getElemento<TTermino>(0)->getTermino(), "truck");
    EXPECT_EQ(primera->getElemento<TTermino>(1)->getTerminoTraducido(), "Trailer");
    EXPECT_EQ(primera->getElemento<TTermino>(2)->getTermino(), "cab");

    xml.cargarTerminos(1); // a language without terms
    EXPECT_EQ(p->getListaTerminos()->numElementos(), 0);
    // A request replaces the list and does not empty the old one. Since primera keeps the old list
    // alive, its address cannot be reused and comparing the pointers is reliable.
    EXPECT_NE(p->getListaTerminos(), primera);
    // An id that no language has gives an empty list and no exception.
    xml.cargarTerminos(999);
    ASSERT_TRUE(p->getListaTerminos());
    EXPECT_EQ(p->getListaTerminos()->numElementos(), 0);
}

// Separates an absent section, which gives a null pointer, from one that is present but empty,
// which gives an empty container. Callers have to test for null before using these lists.
TEST_F(PlantillaTest, OptionalPartsMayBeMissing)
{
    QString xml = conImagenes(plantillaBase());
    // The section spans several lines, so the dot must match line breaks too. The greedy pattern
    // is enough because the element occurs once.
    xml.remove(QRegularExpression("<iconosTiposSistema>.*</iconosTiposSistema>",
                                  QRegularExpression::DotMatchesEverythingOption));
    xml.remove(QRegularExpression("<redesSociales>.*</redesSociales>",
                                  QRegularExpression::DotMatchesEverythingOption));
    xml.replace(
        QRegularExpression("<modoExperto>.*</modoExperto>", QRegularExpression::DotMatchesEverythingOption),
        "<modoExperto/>");
    escribirPlantilla(xml);
    TgXML lectorXml = lector();
    lectorXml.iniciar("designtemplate", "", "");
    const TPlantillaXMLPtr p = lectorXml.getPlantillaXML();
    EXPECT_EQ(p->getListaIconosTiposSistema(), nullptr);
    EXPECT_EQ(p->getRedesSociales(), nullptr);
    ASSERT_TRUE(p->getUrlModoExp()); // present but empty: an empty dictionary
    EXPECT_TRUE(p->getUrlModoExp()->empty());
}

// The folder mixes a usable skin with entries that must be passed over without failing the load: a
// subdirectory, another id, text that is not XML, a file that is not enciphered and a skin without
// an id. Only skins sharing the template's id 5 are listed.
TEST_F(PlantillaTest, ChosenSkinFileOverridesTheTemplate)
{
    escribirPlantilla(conImagenes(plantillaBase()));
    const QString skins = carpeta_.file("skins");
    QDir().mkpath(skins + "/sub");
    escribir(skins + "/dark.skin", skinArchivo(5, "Dark").toUtf8());
    escribir(skins + "/other.skin", skinArchivo(6, "Other").toUtf8()); // another skin family
    escribir(skins + "/garbage", "not xml at all");
    escribirPlano(skins + "/plain.skin", skinArchivo(5, "Plain").toUtf8()); // not enciphered
    escribir(skins + "/noid.skin", "<s><name>NoId</name></s>");

    TgXML xml = lector();
    EXPECT_EQ(xml.iniciar("designtemplate", "Dark", skins), "Dark");
    TPlantillaXMLPtr p = xml.getPlantillaXML();
    // The built-in Classic comes first, then Dark. Any of the other entries getting through would
    // raise the count above two.
    ASSERT_EQ(p->getListaSkins()->numElementos(), 2);
    EXPECT_EQ(p->getListaSkins()->getElemento<TSkin>(0)->getNombre(), "Classic");
    EXPECT_EQ(p->getListaSkins()->getElemento<TSkin>(1)->getNombre(), "Dark");
    EXPECT_EQ(anchoDe(p->getListaSkins()->getElemento<TSkin>(1)->getThumbnail()), 5);

    // The skin's type and properties win; the template adds the property types the skin lacks.
    const TAppControlPtr panel = p->obtenerAppControl("PanelTop");
    EXPECT_EQ(panel->getTipo(), 9);
    const TListaPtr props = panel->getListaPropiedades();
    // Top and Width come from the skin and Height from the template, so three remain; the
    // template's Top value of 0 gives way to 5.
    ASSERT_EQ(props->numElementos(), 3);
    EXPECT_EQ(props->getElemento<TPropertyXML>("Top")->getValue(), "5");
    EXPECT_EQ(props->getElemento<TPropertyXML>("Width")->getValue(), "100");
    EXPECT_EQ(props->getElemento<TPropertyXML>("Height")->getValue(), "40");
    EXPECT_TRUE(p->obtenerAppControl("SkinOnly"));
    EXPECT_TRUE(p->obtenerAppControl("ButtonOk"));
    EXPECT_EQ(anchoDe(p->obtenerPicture("zeta")), 5);
    EXPECT_EQ(anchoDe(p->obtenerPicture("extra")), 2);
    EXPECT_EQ(p->getListaImagenes()->getClave(0), "Alpha");
    // The skin supplies zeta and extra, and the template adds Alpha and beta, which makes four.
    // Alpha at position 0 shows that the merged list is sorted again.
    EXPECT_EQ(p->getListaImagenes()->numElementos(), 4);

    // Another name: the skin is listed but not loaded.
    TgXML otro = lector();
    // With no skin of the requested name, the load falls back to the built-in one, returns its
    // name and leaves its controls and pictures unmerged.
    EXPECT_EQ(otro.iniciar("designtemplate", "Missing", skins), "Classic");
    p = otro.getPlantillaXML();
    EXPECT_EQ(p->getListaSkins()->numElementos(), 2);
    EXPECT_EQ(p->obtenerAppControl("PanelTop")->getTipo(), 1);
    EXPECT_EQ(p->obtenerAppControl("SkinOnly"), nullptr);
    EXPECT_EQ(anchoDe(p->obtenerPicture("zeta")), 2);
}

// Makes one change at a time to a template that otherwise loads, so a failure can be put down to
// that change. Each case must throw EKorvex and leave the reader without a template.
TEST_F(PlantillaTest, MissingOrBadElementsFailTheLoad)
{
    struct Caso {
        const char* que;
        QString buscar;
        QString poner;
        bool renombrar = false; // an element renamed: its closing tag too
    };
    // Renaming an element makes it missing under its expected name while the document stays well
    // formed. In the expert link case, <lang2> becomes <lan_1>: after the first four characters
    // the id reads 1, which clashes with lang1. In the picture cases, an appended 0 makes the
    // digit count odd, while 0G keeps it even and so tests the digit check on its own.
    const Caso casos[] = {
        {"no application", "<application>", "<applicationX>", true},
        {"no languages", "<languages>", "<languagesX>", true},
        {"no skin", "<skin>", "<skinX>", true},
        {"no skin controls", "<controls>", "<controlsX>", true},
        {"no skin images", "<images>", "<imagesX>", true},
        {"application child without name", "<p1><name>Id</name>", "<p1>"},
        {"known name without value", "<value>7</value></p1>", "</p1>"},
        {"bad whole number", "<value>7</value></p1>", "<value>7x</value></p1>"},
        {"empty whole number", "<value>7</value></p1>", "<value></value></p1>"},
        {"bad number list", "<value>7</value></p6>", "<value>7,</value></p6>"},
        {"bad colour", "$00FF8000", "$00FG8000"},
        {"language without image", "<image>es</image>", ""},
        {"language without name", "<name>English</name>", ""},
        {"language without idRootLanguage", "<idRootLanguage>0</idRootLanguage><image>es", "<image>es"},
        {"bad language id", "<idLanguage>2</idLanguage>", "<idLanguage>two</idLanguage>"},
        {"control without properties",
         "<type>2</type><properties><p><type>Left</type><value>10</value></p></properties>",
         "<type>2</type>"},
        {"control without type", "<ButtonOk><type>2</type>", "<ButtonOk>"},
        {"property without type", "<p><type>Left</type><value>10</value></p>", "<p><value>10</value></p>"},
        {"new property without value", "<p><type>Left</type><value>10</value></p>",
         "<p><type>Left</type></p>"},
        {"icon without deshabilitado", "<deshabilitado>scanOff</deshabilitado>", ""},
        {"social link without WEB", "<WEB>w</WEB>", ""},
        {"social link name too short", "<lang12>", "<lang>", true},
        {"social link duplicate language", "</redesSociales>",
         "<xxxx12><BLOG/><FB/><TT/><GP/><IN/><YT/><WEB/></xxxx12></redesSociales>"},
        {"expert link without url", "<url>https://expert.example/2</url>", ""},
        {"expert link duplicate language", "<lang2>", "<lan_1>", true},
        {"odd picture hex", "<value>%BMP3%</value>", "<value>%BMP3%0</value>"},
        {"picture hex not hexadecimal", "<value>%BMP3%</value>", "<value>%BMP3%0G</value>"},
        {"thumbnail hex with blank", "<thumbnail>%PNG2%</thumbnail>", "<thumbnail>8950 A</thumbnail>"},
    };
    // The fixture itself loads.
    const QString base = plantillaBase();
    // Guards the table against changes to the fixture. Without it, a search text that no longer
    // occurs would give indexOf a result of -1 and the mutation would not be the one described.
    for (const Caso& c : casos)
        ASSERT_TRUE(base.contains(c.buscar)) << c.que;

    for (const Caso& c : casos) {
        QString xml = base;
        // Replaces the first occurrence only. That is why several search texts include a closing
        // tag: <value>7</value></p1> selects p1 and leaves p6 with the same value alone.
        xml.replace(xml.indexOf(c.buscar), c.buscar.size(), c.poner);
        // Dropping the leading < from both texts yields the closing tags, so <skin> and <skinX>
        // become </skin> and </skinX>.
        if (c.renombrar)
            xml.replace("</" + c.buscar.mid(1), "</" + c.poner.mid(1));
        // The mutated text must still parse as XML; otherwise the throw below could come from the
        // parser and not from the rule under test. The markers are expanded afterwards.
        ASSERT_NO_THROW(TgXML::analizarXML(xml.toUtf8(), "mutated")) << c.que;
        escribirPlantilla(conImagenes(xml));
        TgXML lectorXml = lector();
        EXPECT_THROW(lectorXml.iniciar("designtemplate", "", ""), EKorvex) << c.que;
        EXPECT_EQ(lectorXml.getPlantillaXML(), nullptr) << c.que;
    }
}

// Input that fails at or before parsing. Each document is enciphered properly, so the refusal
// comes from its content and not from the cipher.
TEST_F(PlantillaTest, BrokenOrHostileDocumentsFailCleanly)
{
    const QByteArray bueno = conImagenes(plantillaBase()).toUtf8();
    // Each level repeats the one below ten times, so lol9 stands for 10^9 copies of a three-letter
    // text, about three billion characters if it were expanded.
    const QByteArray bomba = R"(<?xml version="1.0"?>
<!DOCTYPE lolz [
 <!ENTITY lol "lol">
 <!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
 <!ENTITY lol2 "&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;">
 <!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
 <!ENTITY lol4 "&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;">
 <!ENTITY lol5 "&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;">
 <!ENTITY lol6 "&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;">
 <!ENTITY lol7 "&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;">
 <!ENTITY lol8 "&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;">
 <!ENTITY lol9 "&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;">
]>
<t><application><p><name>Titulo</name><value>&lol9;</value></p></application></t>)";
    // The rest of this document is the good template, so the external document type is the one
    // thing that can get it refused.
    QByteArray conDoctype = bueno;
    conDoctype.replace("<template>", "<!DOCTYPE template SYSTEM \"file:///etc/passwd\">\n<template>");
    // The tags are balanced, so the document is well formed and depth is its only peculiarity.
    const QByteArray profundo = QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000);

    // The binary case passes its length of 12 explicitly because it starts with a zero byte, which
    // would otherwise end the string at once.
    const std::pair<const char*, QByteArray> casos[] = {
        {"not XML", "this is not a template"},
        {"empty", ""},
        {"truncated", bueno.left(bueno.size() / 2)},
        {"entity expansion bomb", bomba},
        {"external document type", conDoctype},
        {"undefined entity", "<t>&undefined;</t>"},
        {"nested too deeply", profundo},
        {"binary", QByteArray("\x00\x01\xFF\xFE garbage", 12)},
    };
    for (const auto& [que, bytes] : casos) {
        escribir(carpeta_.file("designtemplate"), bytes);
        TgXML xml = lector();
        try {
            xml.iniciar("designtemplate", "", "");
            ADD_FAILURE() << que << " loaded";
        } catch (const EKorvex& e) {
            // The message must name the file so that a user can tell which one failed. Only
            // EKorvex is caught, so an exception of another type fails the test.
            EXPECT_TRUE(e.mensaje().contains("designtemplate")) << que << ": " << e.what();
        }
        EXPECT_EQ(xml.getPlantillaXML(), nullptr) << que;
    }

    // Larger than any template: refused before it is parsed.
    EXPECT_THROW(TgXML::analizarXML(QByteArray(TgXML::kTamanoMaximo + 1, ' '), "huge"), EKorvex);

    // A template that is not enciphered, a missing file, and a file the cipher refuses.
    escribirPlano(carpeta_.file("designtemplate"), bueno);
    TgXML plano = lector();
    EXPECT_THROW(plano.iniciar("designtemplate", "", ""), EKorvex);
    TgXML sinArchivo = lector();
    EXPECT_THROW(sinArchivo.iniciar("nonexistent", "", ""), EKorvex);
    // The second constructor argument stands in for the reading of files; an empty optional is how
    // it reports that a file could not be deciphered.
    TgXML rechaza(carpeta_.path(), [](const QString&) { return std::optional<QByteArray>(); });
    EXPECT_THROW(rechaza.iniciar("designtemplate", "", ""), EKorvex);
}

// Applies random damage to a good template and accepts two outcomes: a load that leaves a
// template, or an EKorvex that leaves none. Any other exception escapes and fails the test.
TEST_F(PlantillaTest, DamagedTemplatesLoadOrFailButNeverCrash)
{
    const QByteArray bueno = conImagenes(plantillaBase()).toUtf8();
    // The fixed seed repeats the same sequence of numbers on each run, so a failure can be
    // reproduced.
    QRandomGenerator azar(20261216);
    int fallidas = 0;
    for (int i = 0; i < 300; ++i) {
        QByteArray danado = bueno;
        // bounded(4) gives 0 to 3, hence one to four changes in each round.
        const int cambios = 1 + int(azar.bounded(4));
        for (int c = 0; c < cambios; ++c) {
            // Taken from the current size, since earlier changes in the same round may have
            // shortened or lengthened the text.
            const qsizetype pos = qsizetype(azar.bounded(quint32(danado.size())));
            switch (azar.bounded(3)) {
            case 0:
                danado[pos] = char(azar.bounded(256));
                break;
            case 1:
                // Removes 1 to 40 bytes; near the end, QByteArray cuts the range off at the last
                // byte.
                danado.remove(pos, 1 + qsizetype(azar.bounded(40)));
                break;
            default:
                // Inserts an unclosed tag and a stray opening bracket, which upsets the structure
                // and not just a value.
                danado.insert(pos, "<x>&amp;<");
                break;
            }
        }
        escribir(carpeta_.file("designtemplate"), danado);
        TgXML xml = lector();
        try {
            xml.iniciar("designtemplate", "", "");
            EXPECT_TRUE(xml.getPlantillaXML());
        } catch (const EKorvex&) {
            EXPECT_FALSE(xml.getPlantillaXML());
            ++fallidas;
        }
    }
    // Shows that the damage really reaches the reader: if most of the 300 rounds loaded, the loop
    // above would prove little.
    EXPECT_GT(fallidas, 200);
}

// The writer parses before it stores anything, so a malformed template must throw and leave no
// file behind.
TEST_F(PlantillaTest, WriterEnciphersOnlyWellFormedTemplates)
{
    const QString ruta = carpeta_.file("designtemplate");
    TgXML::escribirPlantillaCifrada(conImagenes(plantillaBase()).toUtf8(), ruta);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("application")); // stored enciphered
    f.close();
    TgXML xml = lector();
    EXPECT_EQ(xml.iniciar("designtemplate", "", ""), "Classic");
    EXPECT_EQ(xml.getPlantillaXML()->getInforAplicacion().id, 7);

    EXPECT_THROW(TgXML::escribirPlantillaCifrada("<template><unclosed></template>", carpeta_.file("bad")),
                 EKorvex);
    EXPECT_FALSE(QFile::exists(carpeta_.file("bad")));
    // With no cipher installed even a well-formed document must be refused, since the writer has
    // no way to encipher it. TearDown clears the cipher again, which does no harm.
    establecerEncriptacion(nullptr);
    EXPECT_THROW(TgXML::escribirPlantillaCifrada("<t/>", carpeta_.file("nocipher")), EKorvex);
}

// The shared reader has to be installed before use: gXML() throws when there is none, and
// hayGXML() lets a caller ask first.
TEST_F(PlantillaTest, OneReaderForTheControl)
{
    EXPECT_FALSE(hayGXML());
    EXPECT_THROW(gXML(), EKorvex);
    escribirPlantilla(conImagenes(plantillaBase()));
    establecerGXML(std::make_shared<TgXML>(carpeta_.path()));
    ASSERT_TRUE(hayGXML());
    gXML().iniciar("designtemplate", "", "");
    EXPECT_EQ(gXML().getPlantillaXML()->getInforAplicacion().id, 7);
    // The shared reader is not part of the fixture, so the test must remove it itself; otherwise
    // the opening check for an absent reader could fail on a repeated run.
    establecerGXML(nullptr);
    EXPECT_FALSE(hayGXML());
}

TEST_F(PlantillaTest, DemoTemplateLoads)
{
    QFile demo(test::sourceDir() + "/data/demo/designtemplate.xml");
    // The demo data is optional, so its absence skips the test and does not fail it.
    if (!demo.exists())
        GTEST_SKIP() << "no demo template";
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    // Going through the writer checks that the demo is well formed and gives it the enciphered
    // form that iniciar expects.
    TgXML::escribirPlantillaCifrada(demo.readAll(), carpeta_.file("designtemplate"));
    TgXML xml = lector();
    EXPECT_FALSE(xml.iniciar("designtemplate", "", "").isEmpty());
    const TPlantillaXMLPtr p = xml.getPlantillaXML();
    EXPECT_FALSE(p->getInforAplicacion().titulo.isEmpty());
    EXPECT_GT(p->getListaIdiomas()->numElementos(), 0);
}

// These helpers report through return codes: 1 for success, -2 for a file that is missing and -1
// for text that does not parse.
TEST_F(PlantillaTest, ResourceHelpers)
{
    escribir(carpeta_.file("res.xml"), "<r><application><a><name>Text1</name><value>one</value></"
                                       "a><b><name>Text12</name><value>twelve</value></b>"
                                       "</application></r>");
    TgXML xml = lector();
    EXPECT_EQ(xml.abrirResXml(carpeta_.file("missing.xml")), -2);
    EXPECT_EQ(xml.abrirResXml(carpeta_.file("res.xml")), 1);
    EXPECT_EQ(xml.getTexto(12), "twelve");
    // The whole name has to match. Neither Text1 nor Text12 answers for number 2, and an unknown
    // number gives an empty text.
    EXPECT_EQ(xml.getTexto(2), "");
    EXPECT_EQ(xml.terminarRes(), 1);
    // Text1 existed while the resource was open, so the empty answer shows that terminarRes
    // dropped the document.
    EXPECT_EQ(xml.getTexto(1), "");
    // Blank space around the document is accepted.
    EXPECT_EQ(xml.abrirXMLOther("  \n <doc><x/></doc>\n "), 1);
    EXPECT_EQ(xml.getXMLOther().documentElement().tagName(), "doc");
    EXPECT_EQ(xml.abrirXMLOther("<doc>"), -1);
}
