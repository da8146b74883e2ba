// The technical-data screen and the system information menu on a started control over the demo: the
// texts of items, notes and configuration links, the rows of a section by the screen's table, the section
// search, a component's pictures, refused and missing pictures, the menu's technical-data tree and its
// Continue, and the dosing-system document with a recording opener.
#include "techinfo/screens/DATOSSISTEMA/Frame_SystemData.h"
#include "techinfo/screens/DATOSTECNICOS/Frame_TechnicalData.h"
#include "techinfo/screens/ApoyoInformacionTecnica.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "platform/desktop/AbridorDocumentos.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Sistema.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

// The item gets an image entry with an empty path, so its row brings no picture. Heading,
// highlight, procedure and information text are set by the test on the returned object.
TDatoTecnicoPtr dato(const QString& nombre, const QString& valor)
{
    return std::make_shared<TDatoTecnico>(0, nombre, valor, QString(), std::make_shared<TImagenInfo>(QString()));
}

// A section without items still gets an empty list, not a null one. Items are added in the order
// given, which is the order in which the tests expect the rows.
TSeccionPtr seccion(int32_t id, const QString& nombre, std::vector<TDatoTecnicoPtr> datos = {})
{
    auto s = std::make_shared<TSeccion>(id, nombre, std::make_shared<TLista>());
    for (auto& d : datos)
        s->getDatosTecnicos()->setElemento(d);
    return s;
}

// The id is 1 for whatever type is built, so tests tell types apart by name or pointer. The order
// of the sections matters: an unknown section id falls back to the first of them.
std::shared_ptr<TTipoDatoTecnico> tipo(const QString& nombre, std::vector<TSeccionPtr> secciones)
{
    auto t = std::make_shared<TTipoDatoTecnico>(1, nombre);
    for (auto& s : secciones)
        t->getSecciones()->setElemento(s);
    return t;
}

// The paragraphs shown: text, kind, indent and "U" for an underlined font.
QStringList parrafos(const TFrame_TechnicalData& f)
{
    QStringList r;
    auto* g = f.visor()->ListGrid_DatosTecnicos();
    for (int32_t i = 0; i < g->countObjetos(); ++i) {
        const auto* o = g->getObjeto(i);
        // A paragraph without a font counts as not underlined. A section title reads "Engine (OIL
        // FILTER)|0|0|U", an information text one step in reads "Check the level|0|1", and a
        // procedure's link has kind 2.
        r << QStringLiteral("%1|%2|%3%4")
                 .arg(o->texto())
                 .arg(int(o->FTipoParrafo))
                 .arg(o->FIndiceTab)
                 .arg(o->FFuente && o->FFuente->fuente.underline() ? QStringLiteral("|U") : QString());
    }
    return r;
}

// Reads the first column of the data rows from top to bottom; the cell is addressed by column
// first, then row. Tests use the position in this result as the item index to select.
QStringList filasLista(const TListGridSimple& l)
{
    QStringList r;
    for (int i = 0; i < l.filasDatos(); ++i)
        r << l.textoCelda(0, i);
    return r;
}

// Stands in for the desktop's document opener: nothing is opened, each request is noted in call
// order. A test can so prove both what was asked for and that the handler was checked before the
// file was opened.
class AbridorGrabador : public TAbridorDocumentos {
public:
    bool hayVisorPdf() override
    {
        pedidos << QStringLiteral("handler");
        return visor;
    }
    bool abrir(const QString& ruta) override
    {
        pedidos << QStringLiteral("open ") + ruta;
        return true;
    }
    // The answer to the handler check. Set to false, it plays a desktop that cannot show PDF
    // files.
    bool visor = true;
    QStringList pedidos;
};

class PantallasDatosTecnicos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both frames are registered before the window is asked for them with frameDe further
        // down; the casts and asserts there end the setup if either is absent or of another type.
        registrarFrame_TechnicalData();
        registrarFrame_SystemData();
        test::carpetaEjecucionPropia(carpeta.path() + "run");
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(test::llamarControl(control, "startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        ASSERT_EQ(test::llamarControl(control, "openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)}),
                  Variant::ui1(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        datos = dynamic_cast<TFrame_TechnicalData*>(v->frameDe(fTechnicalData));
        menu = dynamic_cast<TFrame_SystemData*>(v->frameDe(fSystemData));
        ASSERT_NE(datos, nullptr);
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override
    {
        // The opener is set through a static call and outlives the test that set it. Clearing it
        // here also covers a test that stopped at a failed ASSERT, since gtest still runs TearDown
        // then.
        TAbridorDocumentos::establecer(nullptr);
        control.reset();
    }
    // Expected labels are looked up by key, so the tests do not depend on the wording of the
    // language in use.
    static QString texto(const char* clave) { return TConfiguracion::instancia()->obtenerMensaje(clave); }
    // Takes the user's way: the text goes into the search field, found by its object name, and the
    // button's handler reads it from there. Blanks reach the search as typed.
    void buscar(const QString& t)
    {
        datos->findChild<QLineEdit*>(QStringLiteral("Edit_Seccion"))->setText(t);
        datos->RoundButton_SearchClick();
    }

    test::TempFolder carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    // These three pointers own nothing; the window and its frames belong to the running control,
    // so they are for use between SetUp and TearDown only.
    TVentanaPrincipal* v = nullptr;
    TFrame_TechnicalData* datos = nullptr;
    TFrame_SystemData* menu = nullptr;
};

} // namespace

TEST(TextosDatosTecnicos, ItemsNotesConfigurationsAndTheSearchMatch)
{
    // Name and value are joined by a colon and a blank; with an empty value the colon goes too,
    // leaving the bare name.
    EXPECT_EQ(TFrame_TechnicalData::textoDato(*dato("Torque", "25 Nm")), "Torque: 25 Nm");
    EXPECT_EQ(TFrame_TechnicalData::textoDato(*dato("Torque", "")), "Torque");
    auto nota = std::make_shared<TLista>();
    // The pieces are joined into one text and the blanks next to the line break go: "A ", "\r\n"
    // and " B" give "A\r\nB". A null list gives an empty text.
    for (const char* l : {"A ", "\r\n", " B"})
        nota->setElemento(std::make_shared<TOpcion>(0, QString::fromLatin1(l)));
    EXPECT_EQ(TFrame_TechnicalData::textoNota(nota), "A\r\nB");
    EXPECT_EQ(TFrame_TechnicalData::textoNota(nullptr), "");
    // The name loses its outer blanks, but the blank after the closing brace is part of the
    // result.
    EXPECT_EQ(TFrame_TechnicalData::textoConfiguracion(" Cab ", "<Mensaje_VerEsquema>"), "Cab { <Mensaje_VerEsquema> } ");
    struct Caso {
        const char* nombre;
        const char* texto;
        bool coincide;
    };
    // Case is ignored for plain letters only: "oil" finds "OIL FILTER", yet "öl" does not find
    // "Öl". Blanks in the search text count, so " oil" finds "Engine oil" but not "Oil filter",
    // and "OIL " does not find "Oil".
    const Caso casos[] = {{"OIL FILTER", "oil", true},  {"Engine oil", "oil", true}, {"Oil filter", " oil", false},
                          {"Engine oil", " oil", true}, {"Öl", "öl", false},        {"Oil", "OIL ", false}};
    for (const auto& c : casos)
        EXPECT_EQ(TFrame_TechnicalData::coincide(QString::fromUtf8(c.nombre), QString::fromUtf8(c.texto)), c.coincide)
            << c.nombre << " / " << c.texto;
}

TEST_F(PantallasDatosTecnicos, ASectionShowsItsRowsByTheTableAndAnUnknownIdShowsTheFirst)
{
    auto cabecera = dato("Filters", "");
    cabecera->setCabecera(true);
    auto destacado = dato("Drain plug", "M22");
    destacado->setDestacado(true);
    // A procedure with id 0 counts as none: its name must not appear. The one with id 5701 below
    // adds a row of its own under its item.
    auto sinProc = dato("No procedure", "");
    sinProc->setProcedimiento(std::make_shared<TSintomatologia>(0, "never shown"));
    auto conProc = dato("Filter change", "");
    conProc->setProcedimiento(std::make_shared<TSintomatologia>(5701, "Wheel speed sensor test"));
    auto info = dato("Oil", "10W-40");
    info->setInfoDatoTecnico("Check the level");
    auto t = tipo("Engine", {seccion(11, "OIL FILTER", {dato("Torque", "25 Nm"), dato("Element", ""), cabecera, destacado,
                                                         sinProc, conProc, info}),
                             seccion(12, "Engine oil")});
    // No section has id 99, so the first one, 11, is shown. Its seven items give ten rows: the
    // title, one row per item, one for the procedure 5701 and one for the information text of
    // "Oil".
    ASSERT_EQ(datos->cargarFrame(t, 99), 1);
    EXPECT_EQ(parrafos(*datos), QStringList({"Engine (OIL FILTER)|0|0|U", "Torque: 25 Nm|0|0", "Element|0|0",
                                             "Filters|0|0|U", "Drain plug: M22|0|0|U", "No procedure|0|0",
                                             "Filter change|0|0", "Wheel speed sensor test|2|0|U", "Oil: 10W-40|0|0",
                                             "Check the level|0|1"}));
    EXPECT_EQ(datos->tipoDatoTecnico(), t);
    // Loading again replaces the earlier rows; a section without items leaves the title alone.
    datos->cargarFrame(t, 12);
    EXPECT_EQ(parrafos(*datos), QStringList({"Engine (Engine oil)|0|0|U"}));
}

TEST_F(PantallasDatosTecnicos, TheSectionSearchFiltersTheListAsTyped)
{
    // Only the first section has an item, so the rows show which section is displayed. The names
    // differ in case and in the place of "oil", and "Coolant" has none.
    auto t = tipo("Engine", {seccion(1, "OIL FILTER", {dato("Torque", "25 Nm")}), seccion(2, "Engine oil"),
                             seccion(3, "Oil filter"), seccion(4, "Coolant")});
    datos->cargarFrame(t, -1);
    buscar("oil");
    EXPECT_EQ(filasLista(*datos->lista()), QStringList({"OIL FILTER", "Engine oil", "Oil filter"}));
    // The leading blank is kept, so only a name with "oil" after a blank is left. The first hit
    // also becomes the section shown, as its title proves.
    buscar(" oil");
    EXPECT_EQ(filasLista(*datos->lista()), QStringList({"Engine oil"}));
    EXPECT_EQ(parrafos(*datos), QStringList({"Engine (Engine oil)|0|0|U"}));
    // No match: the list and the data stay.
    buscar("brake");
    EXPECT_EQ(filasLista(*datos->lista()), QStringList({"Engine oil"}));
    EXPECT_EQ(parrafos(*datos), QStringList({"Engine (Engine oil)|0|0|U"}));
    // Blanks only restore the list with its first entry shown.
    buscar("   ");
    EXPECT_EQ(filasLista(*datos->lista()), QStringList({"OIL FILTER", "Engine oil", "Oil filter", "Coolant"}));
    // Only the title is compared, because this section also has its torque row.
    EXPECT_EQ(parrafos(*datos).first(), "Engine (OIL FILTER)|0|0|U");
}

TEST_F(PantallasDatosTecnicos, AComponentShowsItsLocationPicturesInPlaceOfItsPicturesAndItsNote)
{
    auto g = pantallas::gestorInformacionTecnica();
    ASSERT_TRUE(g);
    auto lista = std::make_shared<TLista>();
    auto a12 = g->obtenerComponente(5001, 10101, -1);
    ASSERT_TRUE(a12);
    // The component must have both pictures and location pictures; otherwise the single picture
    // counted below would not prove that one kind replaces the other.
    ASSERT_GT(a12->getComponenteImagenes()->numElementos(), 0);
    ASSERT_GT(a12->getComponenteUbicaciones()->numElementos(), 0);
    lista->setElemento(a12);
    lista->setElemento(g->obtenerComponente(5003, 10101, -1));
    ASSERT_EQ(datos->cargarFrameComponentes(lista, 5001, false), 1);
    EXPECT_FALSE(datos->listaVisible());
    EXPECT_FALSE(datos->tipoDatoTecnico());
    ASSERT_TRUE(datos->componenteSel());
    EXPECT_EQ(datos->componenteSel()->getId(), 5001);
    auto* grid = datos->visor()->ListGrid_DatosTecnicos();
    QStringList imagenes;
    for (int32_t i = 0; i < grid->countObjetos(); ++i)
        if (grid->getObjeto(i)->FTipoParrafo == tpImagen) {
            // The paragraph's object is of a general type. Should it not be an image entry, the
            // path stays empty and the comparison below fails instead of dereferencing null.
            auto info = std::dynamic_pointer_cast<TImagenInfo>(grid->getObjeto(i)->FObjeto);
            imagenes << (info ? info->getRuta() : QString()) + QStringLiteral(" %1x%2")
                                                                .arg(grid->getObjeto(i)->FImagen.width())
                                                                .arg(grid->getObjeto(i)->FImagen.height());
        }
    // Exactly one picture, the location's. Its size follows the path after a blank, so the check
    // by prefix leaves the size open.
    ASSERT_EQ(imagenes.size(), 1);
    EXPECT_TRUE(imagenes[0].startsWith("techinfo/abs_ecu_location.png ")) << imagenes[0].toStdString();
    EXPECT_EQ(parrafos(*datos)[0], "A12, ABS control unit|0|0|U");
    EXPECT_EQ(parrafos(*datos)[1], "Mounted on the frame behind the cab.Connector X1, 18 pins.|0|1");
    // The wheel sensor's note keeps its line break and loses the blanks around it.
    datos->lista()->setItemIndex(1);
    // The list is hidden in this mode but still holds both components in the order added, so index
    // 1 is 5003. The handler is called directly to load the selected entry.
    datos->ListGridSimple_SeccionesClick();
    EXPECT_EQ(datos->componenteSel()->getId(), 5003);
    EXPECT_TRUE(parrafos(*datos).contains("Sensor on the front axle\r\nCable to X1|0|1"));
    // Information mode: the note alone between two line ends.
    datos->cargarInformacion(datos->componenteSel());
    EXPECT_TRUE(datos->informacionVisible());
    // The text box gives line ends as "\n", where the paragraph above holds "\r\n".
    EXPECT_EQ(datos->textoInformacion(), "\nSensor on the front axle\nCable to X1\n");
}

TEST_F(PantallasDatosTecnicos, APictureOutsideTheFolderMissingOrUndecodableGivesNoPicture)
{
    // This file lies inside the permitted folder, so it passes the path check and has to fail on
    // its content. The other names climb out directly or through a subfolder, are absolute, are
    // missing or are empty.
    QFile basura(demo.path() + "Files/techinfo/plain.png");
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("not a picture, not enciphered");
    basura.close();
    for (const char* r : {"../settings.ini", "/etc/passwd", "techinfo/../../settings.ini", "techinfo/missing.png",
                          "techinfo/plain.png", ""})
        EXPECT_TRUE(TFrame_TechnicalData::cargarImagen(QString::fromLatin1(r)).isNull()) << r;
    // A good picture is fitted into the box with its proportions kept.
    const QImage bien = TFrame_TechnicalData::cargarImagen("techinfo/abs_sensor_gap.png");
    ASSERT_FALSE(bien.isNull());
    // At least one side must equal the box's, and neither may exceed it.
    EXPECT_TRUE(bien.width() == TFrame_TechnicalData::kAnchoImagen || bien.height() == TFrame_TechnicalData::kAltoImagen);
    EXPECT_LE(bien.width(), TFrame_TechnicalData::kAnchoImagen);
    EXPECT_LE(bien.height(), TFrame_TechnicalData::kAltoImagen);
}

TEST_F(PantallasDatosTecnicos, TheMenuListsTheVisibleTypesBesideComponentsAndATypeRowCannotBeOpened)
{
    ASSERT_EQ(menu->cargarFrame(10101, 3003, 1, false, nullptr), 1);
    // Row 0 is the group label, row 1 the type, rows 2 to 6 its sections and row 7 the label of
    // the components. The indexes selected further down rely on this order.
    EXPECT_EQ(filasLista(*menu->lista()),
              QStringList({texto("Etiqueta_Datos_Tecnicos"), "Brake system data", "Air supply", "Engine oil", "OIL FILTER",
                           "Oil filter", "Wheel speed sensors", texto("Etiqueta_Componentes"), "Sensor cable"}));
    // Without components every type is listed, visible or not; beside components only the visible ones.
    ASSERT_EQ(menu->cargarFrame(10101, 3004, 1, false, nullptr), 1);
    // A system without components gets no component label either.
    EXPECT_EQ(filasLista(*menu->lista()), QStringList({texto("Etiqueta_Datos_Tecnicos"), "Pneumatic data", "Air dryer"}));
    ASSERT_EQ(menu->cargarFrame(10101, 8699, 1, false, nullptr), 1);
    EXPECT_EQ(filasLista(*menu->lista()), QStringList({texto("Etiqueta_Datos_Tecnicos"), "Brake system data", "Air dryer",
                                                       texto("Etiqueta_Componentes"), "Air line"}));
    // Loaded again because the previous load left another system's rows in the list.
    ASSERT_EQ(menu->cargarFrame(10101, 3003, 1, false, nullptr), 1);
    menu->lista()->setItemIndex(1);
    menu->ListGridSimple_SystemDataClick();
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_Continue"));
    const TFrameActual antes = v->frame_Actual;
    // Called directly, past the disabled button: opening must itself refuse a type row and leave
    // the current screen.
    menu->cargarOpcionInformacionTecnica();
    EXPECT_EQ(v->frame_Actual, antes);
    // Row 4 is the section "OIL FILTER", which can be opened, so Continue is enabled again.
    menu->lista()->setItemIndex(4);
    menu->ListGridSimple_SystemDataClick();
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_Continue"));
}

TEST(DocumentoKelvaro, TheLanguagesFileOrTheBaseOneIsOpenedAndAMissingOneIsReported)
{
    // Only these references have a message key; another one, such as 2062, gives an empty key.
    EXPECT_EQ(TFrame_SystemData::claveKelvaro(2061), "Mensaje_Kelva1");
    EXPECT_EQ(TFrame_SystemData::claveKelvaro(1610), "Mensaje_Kelva2");
    EXPECT_EQ(TFrame_SystemData::claveKelvaro(2062), "");
    test::TempFolder carpeta;
    const QString klva = carpeta.path() + "KLVA Files/";
    QDir().mkpath(klva);
    auto abridor = std::make_shared<AbridorGrabador>();
    TAbridorDocumentos::establecer(abridor);
    const TSistema_Kelvaro doc(2061, klva);
    // Nothing there: language 123 reports at once, without a second try or a handler check.
    EXPECT_EQ(TFrame_SystemData::abrirDocumentoKelvaro(doc, 123), "Mensaje_FicheroNoValido");
    EXPECT_TRUE(abridor->pedidos.isEmpty());
    // The file name is the reference, an underscore and the language: 2061 and 123 give
    // "2061_123.pdf".
    QFile f(klva + "2061_123.pdf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    // Language 7 has no file, so the one of language 123 is taken. An empty result means the
    // document was opened, and the handler is asked once, before opening.
    EXPECT_EQ(TFrame_SystemData::abrirDocumentoKelvaro(doc, 7), "");
    EXPECT_EQ(abridor->pedidos, QStringList({"handler", "open " + klva + "2061_123.pdf"}));
    abridor->pedidos.clear();
    abridor->visor = false;
    // The file exists but nothing can show it: another message is returned and no open request
    // follows.
    EXPECT_EQ(TFrame_SystemData::abrirDocumentoKelvaro(doc, 123), "Mensaje_DocModoExperto");
    EXPECT_EQ(abridor->pedidos, QStringList({"handler"}));
    TAbridorDocumentos::establecer(nullptr);
}

TEST_F(PantallasDatosTecnicos, ADosingSystemsBulletinsEndWithItsDocumentWhichOpensInTheBaseLanguage)
{
    TGestionSeleccion* s = gestionSeleccion();
    ASSERT_TRUE(s);
    s->seleccionarDenComercial(50015, -1);
    const TSeleccion sel = s->obtenerSeleccion();
    ASSERT_TRUE(sel.DenComercialSel && sel.SistemaSel);
    // Reference 2061 is what makes the menu add the document row, so it must be set before the
    // menu is loaded.
    sel.SistemaSel->setReferencia(2061);
    menu->cargarFrame(10101, sel.DenComercialSel->getId(), 2, true, nullptr);
    const QStringList filas = filasLista(*menu->lista());
    // Guards the indexing below and keeps the label, the system's name and the document in three
    // separate rows.
    ASSERT_GE(filas.size(), 3);
    EXPECT_EQ(filas[0], texto("Etiqueta_Comunicados_Tecnicos"));
    EXPECT_EQ(filas[1], sel.DenComercialSel->getNombre());
    EXPECT_EQ(filas.back(), texto("Mensaje_Kelva1"));
    EXPECT_EQ(filas.count(texto("Mensaje_Kelva1")), 1);
    // A group row opens nothing, also by a double click.
    menu->lista()->setItemIndex(0);
    menu->ListGridSimple_SystemDataClick();
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_Continue"));
    const TFrameActual antes = v->frame_Actual;
    // The double click does not pass through Continue, so the disabled button alone would not stop
    // it.
    menu->ListGridSimple_SystemDataDblClick();
    EXPECT_EQ(v->frame_Actual, antes);
    // The document: the session's language has no file, the base language's is opened.
    QDir().mkpath(demo.path() + "KLVA Files");
    QFile pdf(demo.path() + "KLVA Files/2061_123.pdf");
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    auto abridor = std::make_shared<AbridorGrabador>();
    TAbridorDocumentos::establecer(abridor);
    menu->lista()->setItemIndex(int32_t(filas.size()) - 1);
    menu->ListGridSimple_SystemDataClick();
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_Continue"));
    menu->cargarOpcionInformacionTecnica();
    // The handler check comes first and the open request second; the size is asserted before the
    // second entry is read.
    ASSERT_EQ(abridor->pedidos.size(), 2);
    EXPECT_TRUE(abridor->pedidos[1].endsWith("KLVA Files/2061_123.pdf")) << abridor->pedidos[1].toStdString();
}

TEST_F(PantallasDatosTecnicos, TheHostsPrintOfTheScreenIsTheAdaptersDocumentOfTheTypeShown)
{
    gestionSeleccion()->seleccionarDenComercial(50015, -1);
    auto g = pantallas::gestorInformacionTecnica();
    const TListaPtr tipos = g->obtenerDatosTecnicosSistema(3003, false, false);
    ASSERT_TRUE(tipos && tipos->numElementos() > 0);
    // Goes through the flow rather than loading the frame directly, so that the window's current
    // screen is the one the host's print call then sees.
    TFlujoPantallas::de(*v).cargarTipoDatoTecnicoSistema(tipos->getElemento<TTipoDatoTecnico>(0), 8611);
    ASSERT_EQ(v->frame_Actual, DATOSTECNICOSSISTEMA);
    // Paragraph 0 is the title; the torque row shows that section 8611 was found and filled.
    EXPECT_EQ(parrafos(*datos)[1], "Torque: 25 Nm|0|0");
    TAdaptadorActiveX* a = adaptadorActiveXHost();
    ASSERT_TRUE(a);
    const QString documento = a->infoPrintTechnicalDataTypeSystem(datos->tipoDatoTecnico());
    // These two checks make sure that the document has real content, so the final comparison
    // cannot succeed on two empty results.
    EXPECT_TRUE(documento.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?><truck_technicalDataSystem><system>"));
    EXPECT_TRUE(documento.contains("<section><name>OIL FILTER</name>"));
    // The host's call must return the same text as the adapter does for the type taken from the
    // screen.
    EXPECT_EQ(test::llamarControl(control, "getPrintInformation"), Variant::bstr(documento));
}
