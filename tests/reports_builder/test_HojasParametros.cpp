// The parameter sheets: the value lookups, the axle, state and subsystem rules of the sheet tables,
// the dispatch by system reference and the printing on a hidden viewer.
#include "common/InstalacionPrueba.h"
#include "reports_widgets/ComparacionGolden.h"
#include "common/ImpresoraGrabadora.h"

#include "foundation/settings/InicioConfiguracion.h"
#include "common/TestSupport.h"
#include "reports_builder/ApoyoDocumentos.h"
#include "reports/model/DocumentoXML.h"
#include "reports/reader/gXMLcom.h"
#include "reports/widgets/render/DibujoPagina.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "foundation/types/EKorvex.h"
#include "foundation/types/ImpresionDataCom.h"
#include "reports/services/gfXML.h"
#include "reports/widgets/sheets/HojasParametros.h"
#include "reports/widgets/writer/gfXML.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// Fixed metrics: 20-pixel lines, 10 pixels a character.
class TMedidorHoja : public IMedidorTexto {
public:
    int32_t altoLinea(const QFont&) const override { return 20; }
    int32_t numeroLineas(const QFont&, int32_t ancho, const QString& texto) const override
    {
        // Rounds the width up to whole lines: 5 characters are 50 pixels, and at a width of 40
        // that is (50 + 39) / 40 = 2 lines. A width of 0 divides by 1 instead. Line breaks count
        // as plain characters here, unlike in the shared metrics.
        return texto.isEmpty() ? 0 : std::max(1, (int32_t(texto.size()) * 10 + ancho - 1) / std::max(1, ancho));
    }
};

using informes::THoja;
using informes::THojasParametros;

// Each item is an id, a value text and a state. Items keep the order given and ids may repeat,
// which the lookup tests rely on.
TListaPtr lista(std::initializer_list<std::tuple<int32_t, const char*, int32_t>> items)
{
    auto l = std::make_shared<TLista>();
    for (const auto& [id, valor, estado] : items) {
        auto i = std::make_shared<TImpresionDataCom>(id, QString::fromUtf8(valor));
        i->setCodEstado(estado);
        l->setElemento(i);
    }
    return l;
}

// The two references decide the way through the dispatch: equal ones pick a sheet directly,
// differing ones lead to the system looked up by the second.
TSistemaPtr sistema(int32_t real, int32_t marca)
{
    auto s = std::make_shared<TSistema>(1, QStringLiteral("Brake"));
    s->setReferencia(real);
    s->setReferenciaQuorvin(marca);
    return s;
}

// The texts of the value cells of a span, top to bottom, as "text" list.
QStringList textos(const THoja& hoja, int32_t x, int32_t y, int32_t top = -1)
{
    QStringList r;
    // Here x and y are the left and right edges of a cell, and top picks the row. With top left at
    // -1 the cells of every row in that column are taken, in the order the sheet holds them. Label
    // cells are skipped.
    for (const auto& e : hoja)
        if (e.tipo == informes::TElementoHoja::Tipo::Celda && e.x == x && e.y == y && !e.etiqueta &&
            (top < 0 || e.top == top))
            r << e.texto;
    return r;
}

// The edge lists of the sheet tables, shared by the rule tests and the golden documents.
// 1018: axle 2 unladen "---", axle 4 without a load, 34900 "1,3" selecting axles 1 and 3.
TListaPtr lista1018Bordes()
{
    // There is no item 37072, which leaves the load of axle 4 empty while axle 5 still has its
    // 4200.
    return lista({{37069, "4000", -1},  {37070, "---", -1}, {37071, "4100", -1}, {37073, "4200", -1},
                  {34900, "1,3", -1},   {34921, "G1", -1},  {34922, "G0", -1},   {38844, "a", -1},
                  {38845, "b", -1},     {38846, "c", -1},   {37082, "x", -1},    {37083, "y", -1},
                  {37084, "z", -1},     {34944, "0.5", -1}, {34943, "1.5", -1},  {37074, "9000", -1}});
}
// 1032: axle 1 with a load of exactly "0", "0.0" and "---" loads, subsystem states 2, 0, 2, 2, 1, RSS 2.
TListaPtr lista1032Bordes()
{
    // Items with state -1 are read for their text, those with an empty text for their state.
    return lista({{34975, "0", -1},     {34981, "0.0", -1},  {34977, "---", -1}, {34929, "3", -1},
                  {40269, "G", -1},     {34988, "N", -1},    {40254, "", 2},     {40255, "", 0},
                  {40256, "", 2},       {40257, "", 2},      {40338, "", 1},     {38845, "", 2},
                  {37070, "A", -1},     {37075, "B", -1}});
}
// 1012 and its axle variant: axle 1 unladen "---", axle 2 unladen "---" and laden 9000, no 34936.
TListaPtr lista1012Bordes()
{
    return lista({{34907, "---", -1}, {34912, "---", -1}, {34913, "9000", -1}, {34940, "2.1", -1},
                  {34930, "0.4", -1}, {34941, "5.5", -1}, {34935, "1.1", -1}, {34937, "800", -1}});
}
// 124 and 113: the axle count N with a load and a suspension pressure on every axle.
TListaPtr lista124Ejes(const char* n)
{
    // The count is passed as text because the sheet itself turns it into a number, and the tests
    // also want counts it must refuse.
    return lista({{34938, n, -1}, {37078, "3000", -1}, {34925, "2.2", -1}});
}
// 409: a pair read once, a differing pair, a missing second.
TListaPtr lista409Pares()
{
    return lista({{40138, "6,5", -1}, {40139, "6,5", -1}, {35004, "A", -1}, {37068, "B", -1}, {35006, "A", -1}});
}
// Runtime values with mark-up characters, CR LF, a NUL and 500 characters.
TListaPtr listaValoresMalos()
{
    const TListaPtr l = lista({{34967, "<a&b>\r\nx", -1}, {34968, "bad\x01", -1}, {34969, "", -1}});
    // Set after the list is built, because a run of 500 characters is easier to make as a QString
    // than as a literal.
    l->getElemento<TImpresionDataCom>(2)->setNombre(QString(500, 'W'));
    // A zero character cannot go in through lista(), whose C strings end at the first zero byte.
    l->getElemento<TImpresionDataCom>(1)->setNombre(QStringLiteral("nul") + QChar(0) + "x");
    return l;
}

// Fixture of the sheet tests. Calls to the screen side are noted in llamadas in the order they
// arrive, and sistemas answers the lookup by reference, so a test fills it before asking for a
// sheet.
struct Hojas : ::testing::Test {
    test::InstalacionDemo demo;
    TInicioConfiguracion inicio;
    QStringList llamadas;
    std::map<int32_t, TSistemaPtr> sistemas;
    std::unique_ptr<THojasParametros> hojas;

    void SetUp() override
    {
        inicio.setTrazaSesion(false);
        ASSERT_EQ(inicio.iniciar(demo.path(), 1, false), 1) << inicio.error().toStdString();
        // The writer is global and gets fixed metrics, so that line counts and the golden
        // documents do not depend on the fonts of the machine.
        establecerGfXML(std::make_shared<TgfXML>(std::make_unique<TMedidorHoja>()));
        informes::TEntornoHojas e;
        e.cerrarEspera = [this] { llamadas << "cerrarEspera"; };
        e.mostrarMensajeError = [this](const QString& t, const QString& x, bool c) {
            llamadas << QStringLiteral("mostrarMensajeError %1 %2 %3").arg(t, x, c ? "true" : "false");
        };
        // Looks before it reads, since operator[] on the map would add an empty entry for an
        // unknown reference. An unknown reference gives a null system.
        e.sistemaPorReferencia = [this](int32_t r) { return sistemas.count(r) ? sistemas[r] : nullptr; };
        // Every key but one comes back unchanged, so the labels in the expected texts are the
        // message keys themselves.
        e.mensaje = [](const QString& k) { return k == "Mensaje_Telematica" ? QStringLiteral("Telematics") : k; };
        // Notes the size of the printed copy, which is enough to compare it with the returned
        // stream.
        e.imprimir = [this](QByteArray p, const QString& dc) {
            llamadas << QStringLiteral("imprimir %1 %2").arg(dc).arg(p.size());
        };
        hojas = std::make_unique<THojasParametros>("12345", std::move(e));
    }
    void TearDown() override { establecerGfXML(nullptr); }
};

TEST(ValoresImpresion, FirstMatchEmptyWhenAbsentAndOtherClassRefused)
{
    // Id 7 appears twice with different values and states, so the checks tell the first match from
    // the last.
    const TListaPtr l = lista({{7, "a", 2}, {7, "b", 3}, {8, "---", -1}});
    EXPECT_EQ(informes::obtenerValorImpresion(*l, 7), "a");
    EXPECT_EQ(informes::obtenerEstadoImpresion(*l, 7), 2);
    // An absent id gives an empty text and state 0, and not the -1 that the test lists use for
    // items without a state.
    EXPECT_EQ(informes::obtenerValorImpresion(*l, 9), "");
    EXPECT_EQ(informes::obtenerEstadoImpresion(*l, 9), 0);
    // The object has the id asked for but is of another class. The lookup raises an error instead
    // of reporting the value as absent.
    l->setElemento(std::make_shared<TOpcion>(9, "other"));
    EXPECT_THROW(informes::obtenerValorImpresion(*l, 9), EKorvex);
    EXPECT_THROW(informes::obtenerEstadoImpresion(*l, 9), EKorvex);
}

TEST_F(Hojas, Sheet1018AxleRows)
{
    // Axle 2 unladen "---", axle 4 with no load item; 34900 "1,3" selects axles 1 and 3.
    const TListaPtr l = lista1018Bordes();
    const THoja h = hojas->hoja1018(*l, "Trailer");
    // One text for each of the five axles. The missing item of axle 4 gives an empty cell, while
    // the "---" of axle 2 is shown as it came.
    EXPECT_EQ(textos(h, 159, 495), (QStringList{"4000", "---", "4100", "", "4200"}));
    // mid(1) drops a cell of the same column that stands before the axle rows. Axles 1 and 3 are
    // selected and take G1, axles 4 and 5 take G0, and axle 2 shows "---" because its unladen load
    // is "---".
    EXPECT_EQ(textos(h, 830, 1168).mid(1), (QStringList{"G1", "---", "G1", "G0", "G0"}));
    EXPECT_EQ(textos(h, 494, 831).mid(0), (QStringList{"0.5", "---", "0.5", "0.5", "0.5"}));
    // Only axle 1 has a laden value in the list. The others are empty, except that axle 2 again
    // carries its "---" across the row.
    EXPECT_EQ(textos(h, 1167, 1537), (QStringList{"9000", "---", "", "", ""}));
    // Selected axles read one set of items (a, b, c) and the remaining ones another (x, y, z).
    EXPECT_EQ(textos(h, 1906, 2029).mid(1), (QStringList{"a", "---", "a", "x", "x"}));
    EXPECT_EQ(textos(h, 2150, 2279).mid(1), (QStringList{"c", "---", "c", "z", "z"}));
    // "12" selects axles 1 and 2 by the digit.
    const THoja h2 = hojas->hoja1018(*lista({{34900, "12", -1}, {34921, "G1", -1}, {34922, "G0", -1}}), "T");
    // No comma is needed in the selection: each digit found in the text stands for an axle.
    EXPECT_EQ(textos(h2, 830, 1168).mid(1), (QStringList{"G1", "G1", "G0", "G0", "G0"}));
}

TEST_F(Hojas, Sheet1032RulesOnLoadsSubsystemsAndTyres)
{
    const TListaPtr l = lista1032Bordes();
    const THoja h = hojas->hoja1032(*l, "Trailer");
    // Axle 1 has a load of exactly "0": all twelve value cells "---".
    int guiones = 0;
    // Adds 1 for each value cell in the row at 1165 that shows "---".
    for (const auto& e : h)
        guiones += e.top == 1165 && !e.etiqueta && e.texto == "---";
    EXPECT_EQ(guiones, 12);
    // "0.0" and "---" are loads like any other.
    EXPECT_EQ(textos(h, 755, 926, 1249), QStringList{"0.0"});
    // Only the exact text "0" blanks a row. Here "---" is printed as the load, and the other cells
    // of the row keep their values, such as G and A/B.
    EXPECT_EQ(textos(h, 248, 419, 1333), QStringList{"---"});
    EXPECT_EQ(textos(h, 418, 586, 1249), QStringList{"N"});
    EXPECT_EQ(textos(h, 418, 586, 1333), QStringList{"G"});
    // Two items share this cell and are joined by a slash.
    EXPECT_EQ(textos(h, 1770, 1941, 1333), QStringList{"A/B"});
    // Subsystems are listed with commas, and "Telematics" is the text the fixture gives for its
    // message key.
    EXPECT_EQ(textos(h, 379, 792), QStringList{"IVTM, SMARTBOARD, Telematics (TS)"});
    // State 2 marks the first cell, state 1 marks neither, and 3 and 0 both mark the second. An
    // absent mark is an empty cell, not a missing one.
    struct {
        int32_t estado;
        QStringList simple, doble;
    } rss[] = {{2, {"X"}, {""}}, {1, {""}, {""}}, {3, {""}, {"X"}}, {0, {""}, {"X"}}};
    for (const auto& c : rss) {
        const THoja r = hojas->hoja1032(*lista({{38845, "", c.estado}}), "T");
        EXPECT_EQ(textos(r, 379, 645, 566), c.simple) << c.estado;
        EXPECT_EQ(textos(r, 379, 645, 648), c.doble) << c.estado;
    }
}

TEST_F(Hojas, DispatchByReference)
{
    const TListaPtr l = lista({{34967, "Maker", -1}});
    // A known sheet: a document whose stream is whole, the wait panel closed after it.
    const auto s1032 = hojas->obtenerPlantilla(l, sistema(1032, 1032), "Trailer", false);
    ASSERT_TRUE(s1032);
    EXPECT_TRUE(s1032->startsWith("<?xml") || s1032->startsWith("<CT")) << s1032->left(40).toStdString();
    EXPECT_TRUE(s1032->contains("Maker"));
    // The wait panel is closed once, and no error is shown.
    EXPECT_EQ(llamadas, QStringList{"cerrarEspera"});
    llamadas.clear();
    // A system whose references differ is served once by the maker-brand reference's system.
    sistemas[1032] = sistema(1032, 1032);
    EXPECT_EQ(hojas->obtenerPlantilla(l, sistema(5555, 1032), "Trailer", false), s1032);
    // The detour through the second system still closes the wait panel only once.
    EXPECT_EQ(llamadas, QStringList{"cerrarEspera"});
    llamadas.clear();
    // No such system, a second difference, an unknown reference: the error panel and no stream.
    sistemas[777] = sistema(778, 779);
    // In turn: a brand reference with no system, one whose system differs again, equal references
    // that have no sheet, and no system at all. Each one gives the same message and an empty
    // result.
    for (const auto& s : {sistema(5555, 4444), sistema(5555, 777), sistema(1000, 1000), TSistemaPtr()}) {
        EXPECT_FALSE(hojas->obtenerPlantilla(l, s, "Trailer", false));
        EXPECT_EQ(llamadas, QStringList{"mostrarMensajeError Mensaje_Error4 SubMensaje_Error9 false"});
        llamadas.clear();
    }
    // With printing set, a copy is printed and the stream returned is the same document.
    const auto impreso = hojas->obtenerPlantilla(l, sistema(1018, 1018), "Trailer", true);
    ASSERT_TRUE(impreso);
    // The panel closes before printing starts, and the printed copy is as long as the returned
    // stream.
    EXPECT_EQ(llamadas, (QStringList{"cerrarEspera", QStringLiteral("imprimir Trailer %1").arg(impreso->size())}));
    EXPECT_EQ(hojas->obtenerPlantilla(l, sistema(1018, 1018), "Trailer", false), impreso);
}

TEST_F(Hojas, BadValuesStayPlainTextAndNulRefused)
{
    const TListaPtr l = listaValoresMalos();
    const auto s = hojas->obtenerPlantilla(l, sistema(1032, 1032), "T", false);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->contains("&lt;a&amp;b&gt;"));
    // The text with the zero character is left out entirely; not even the part before the zero is
    // written.
    EXPECT_FALSE(s->contains("nul"));
    // A long value lands whole in its band cell, which shrinks it to fit when drawn.
    EXPECT_TRUE(s->contains(QByteArray(500, 'W')));
    // One item of another class is enough to refuse the whole sheet, by an exception and not by an
    // empty result.
    l->setElemento(std::make_shared<TOpcion>(1, "other"));
    EXPECT_THROW(hojas->obtenerPlantilla(l, sistema(1032, 1032), "T", false), EKorvex);
}

TEST_F(Hojas, PrintingOneLandscapePageTitledWithTradeName)
{
    // A sheet without any values is still a complete document that can be printed.
    const auto s = hojas->obtenerPlantilla(lista({}), sistema(1032, 1032), "Trailer", false);
    ASSERT_TRUE(s);
    auto impresora = std::make_shared<test::TImpresoraGrabadora>();
    // Printing needs only the written bytes, the title and a printer, so it is called on the class
    // without the fixture's sheets object.
    THojasParametros::imprimirPlantilla(*s, "Trailer", impresora);
    // The order matters: the printer is checked first, then the range is asked with the page
    // count, and only then does the job begin.
    EXPECT_EQ(impresora->llamadas, (QStringList{"hayImpresora", "preguntarRango 1", "comenzar Trailer landscape 1",
                                                "dibujarPagina 2339x1653", "terminar"}));
}

TEST_F(Hojas, Sheet1012HalvesAndSensorCell)
{
    const TListaPtr l = lista1012Bordes();
    // Both layouts are built from the same list and go through the same checks, with the few
    // differences chosen by ejes.
    for (const THoja& h : {hojas->hoja1012(*l, "T"), hojas->hoja1012Ejes(*l, "T")}) {
        // The layouts hold different numbers of elements, which is how the loop knows which of the
        // two it has in hand.
        const bool ejes = h.size() != hojas->hoja1012(*l, "T").size();
        const int32_t top1 = ejes ? 1041 : 1177, top2 = ejes ? 1317 : 1314;
        // Axle 1 unladen "---" keeps its own values; axle 2 shows "---" in its three unladen cells.
        EXPECT_EQ(textos(h, 361, 646, top1), QStringList{"---"});
        // The axle layout leaves this cell empty, whereas the plain one writes 2.1.
        EXPECT_EQ(textos(h, 645, 930, top1), QStringList{ejes ? "" : "2.1"});
        EXPECT_EQ(textos(h, 361, 646, top2) + textos(h, 645, 930, top2) + textos(h, 929, 1218, top2),
                  (QStringList{"---", "---", "---"}));
        // The "---" of the unladen half does not spread to the laden half of axle 2, which keeps
        // its three values.
        EXPECT_EQ(textos(h, 1217, 1410, top2) + textos(h, 1409, 1608, top2) + textos(h, 1607, 1774, top2),
                  (QStringList{"9000", "5.5", "1.1"}));
        // The first number has no item, so only its unit is left, with the leading blank. The
        // second is on its own line after CR LF.
        EXPECT_EQ(textos(h, 1709, 1940), QStringList{" rev/km\r\n800 t"});
    }
}

TEST_F(Hojas, Sheet124AxleCount)
{
    // The number of filled rows is the count held between 0 and 5: "-1" gives none and "7" gives
    // five.
    struct {
        const char* n;
        int filas;
    } casos[] = {{"2", 2}, {"0", 0}, {"-1", 0}, {"5", 5}, {"7", 5}};
    for (const bool sensor : {false, true})
        for (const auto& c : casos) {
            const THoja h = hojas->hoja124(*lista124Ejes(c.n), "T", sensor);
            QStringList esperado, numeros;
            // Rows past the axle count show "---" and are not left out, so the table always has
            // five rows.
            for (int i = 0; i < 5; ++i)
                esperado << (i < c.filas ? "3000" : "---");
            EXPECT_EQ(textos(h, 192, 498), esperado) << c.n;
            QStringList sensorCol;
            // With the sensor layout this column shows "1,0" instead of the 2.2 of the list.
            for (int i = 0; i < 5; ++i)
                sensorCol << (i < c.filas ? (sensor ? "1,0" : "2.2") : "---");
            EXPECT_EQ(textos(h, 497, 803), sensorCol) << c.n << sensor;
            // The numbers 1 to 5 are written for unused axles too. The limit on top leaves out
            // cells of the same column above the table.
            for (const auto& e : h)
                if (e.x == 67 && e.y == 193 && e.top >= 1092)
                    numeros << e.texto;
            EXPECT_EQ(numeros, (QStringList{"1", "2", "3", "4", "5"}));
        }
    // The title keeps its twelve blanks; an axle count that is not a whole number ends the sheet.
    const THoja h = hojas->hoja124(*lista({{34938, "1", -1}}), "Trailer", false);
    for (const auto& e : h)
        if (e.top == 66 && e.x == 548) {
            // The blanks after the name are part of the expected text, so trimming the title would
            // break this check.
            EXPECT_EQ(e.texto, "Trailer" + QString(24, ' '));
        }
    // Empty, dashed and fractional counts all raise an error; none of them is taken as 0.
    for (const char* n : {"", "---", "2.5"})
        EXPECT_THROW(hojas->hoja124(*lista({{34938, n, -1}}), "T", false), EKorvex) << n;
    // An empty list has no axle count, so the error also comes out through the dispatch for both
    // references.
    for (const int32_t ref : {124, 113})
        EXPECT_THROW(hojas->obtenerPlantilla(lista({}), sistema(ref, ref), "T", false), EKorvex) << ref;
    // The error leaves before any screen call: neither the wait panel is closed nor the error
    // message shown.
    EXPECT_TRUE(llamadas.isEmpty());
}

TEST_F(Hojas, Sheet409PairsHalvesSensorsAndPages)
{
    // Pairs: equal once, differing in brackets, a missing second as empty brackets.
    const THoja p = hojas->hoja409(*lista409Pares());
    // Equal values are merged into one: 6,5 and 6,5 give "6,5". A and B give "A (B)", and a
    // missing second value still leaves its empty brackets.
    EXPECT_EQ(textos(p, 1213, 1599, 572), QStringList{"6,5"});
    EXPECT_EQ(textos(p, 857, 1060, 1410), QStringList{"A (B)"});
    EXPECT_EQ(textos(p, 1059, 1264, 1410), QStringList{"A ()"});
    // The state of 40108 decides which of the two cells shows "1,6" and which "N/A". 1 fills the
    // first, 4 both, and 7 and 0 the second.
    struct {
        int32_t M;
        const char* delante;
        const char* detras;
    } mando[] = {{1, "1,6", "N/A"}, {4, "1,6", "1,6"}, {7, "N/A", "1,6"}, {0, "N/A", "1,6"}};
    for (const auto& c : mando) {
        const THoja h = hojas->hoja409(*lista({{40108, "", c.M}}));
        EXPECT_EQ(textos(h, 857, 1060, 1327), QStringList{c.delante}) << c.M;
        EXPECT_EQ(textos(h, 1663, 1866, 1327), QStringList{c.detras}) << c.M;
    }
    // Sensor kinds: the labels of the laden row's four pairs.
    auto etiquetas = [&](int32_t t, int32_t u) {
        // Collects the label cells of one row, in sheet order. t sets the state of 40233 and u
        // that of 40234, which rule the first and the second two labels.
        QStringList r;
        for (const auto& e : hojas->hoja409(*lista({{40233, "", t}, {40234, "", u}})))
            if (e.top == 991 && e.etiqueta)
                r << e.texto;
        return r;
    };
    const QString pres = "Mensaje_PresionSuspCarga [bar]";
    // Read as UTF-8 because the key holds a letter outside ASCII.
    const QString volt = QString::fromUtf8("Mensaje_VoltajeSeñal, Mensaje_VehiculoCargado [V]");
    const QString pal = "Mensaje_LongitudPalanca [mm]";
    // The two states count differently: 1 in the first means the same as 3 in the second, and
    // likewise 2 and 4. The pairs 3 and 5, and 4 and 6, lead to the same labels.
    EXPECT_EQ(etiquetas(1, 3), (QStringList{pres, "N/A", pres, "N/A"}));
    EXPECT_EQ(etiquetas(2, 4), (QStringList{volt, pal, volt, pal}));
    EXPECT_EQ(etiquetas(3, 5), (QStringList{volt, pres, volt, pres}));
    EXPECT_EQ(etiquetas(4, 6), (QStringList{volt, pres, volt, pres}));
    // An unlisted state falls back differently on each side: the first keeps the voltage label,
    // the second shows N/A in both places.
    EXPECT_EQ(etiquetas(9, 9), (QStringList{volt, "N/A", "N/A", "N/A"}));
    // Two pages numbered 1 and 2.
    const auto s = hojas->obtenerPlantilla(lista({}), sistema(409, 409), "T", false);
    ASSERT_TRUE(s);
    EXPECT_EQ(QString::fromUtf8(*s).count("<pagina"), 2);
    auto impresora = std::make_shared<test::TImpresoraGrabadora>();
    // The recorder's answer to the range question covers pages 1 to 2, so that both pages are
    // drawn.
    impresora->rango = {1, 2, 1};
    THojasParametros::imprimirPlantilla(*s, "Trailer", impresora);
    // A new page is begun between the two drawings only, not before the first or after the last.
    EXPECT_EQ(impresora->llamadas, (QStringList{"hayImpresora", "preguntarRango 2", "comenzar Trailer landscape 1",
                                                "dibujarPagina 2339x1653", "nuevaPagina", "dibujarPagina 2339x1653",
                                                "terminar"}));
}

TEST_F(Hojas, DispatchVariantsByState)
{
    // Reference 2465 gives the axle layout whatever the state of 34895 here. Under 1012 state 5
    // gives the axle layout, and 7 and 8 the plain one. For 113, state 1 of 34930 gives the sensor
    // layout and 0 the plain one; 124 without that item is plain as well.
    struct {
        int32_t ref, id, estado;
        bool presente;
        const char* clave; // a label that only the chosen sheet writes
    } casos[] = {{2465, 34895, 7, true, "Mensaje_EjeDosTercios"}, {1012, 34895, 7, true, "Mensaje_PresionUmbral"},
                 {1012, 34895, 5, true, "Mensaje_EjeDosTercios"}, {2465, 34895, 5, true, "Mensaje_EjeDosTercios"},
                 {1012, 34895, 8, true, "Mensaje_PresionUmbral"}, {2465, 34895, 8, true, "Mensaje_EjeDosTercios"},
                 {113, 34930, 1, true, "Sensor UMin [V]"},        {113, 34930, 0, true, "Mensaje_PresionSuspensionDescargado"},
                 {124, 34930, 0, false, "Mensaje_PresionSuspensionDescargado"}};
    for (const auto& c : casos) {
        // The axle count is in every list because the sheets of 124 and 113 raise an error without
        // it.
        const TListaPtr l = lista({{34938, "3", -1}});
        if (c.presente)
            l->setElemento(std::make_shared<TImpresionDataCom>(c.id, ""));
        // The state item was added after the axle count, so it is at index 1.
        if (c.presente)
            l->getElemento<TImpresionDataCom>(1)->setCodEstado(c.estado);
        const auto s = hojas->obtenerPlantilla(l, sistema(c.ref, c.ref), "T", false);
        ASSERT_TRUE(s) << c.ref;
        const QString x = QString::fromUtf8(*s);
        EXPECT_TRUE(x.contains(QString::fromUtf8(c.clave))) << c.ref << " " << c.estado;
        // The label that identifies the plain layout is not enough alone; the axle layout's own
        // label must be absent too.
        if (QString(c.clave) == "Mensaje_PresionUmbral") {
            EXPECT_FALSE(x.contains("Mensaje_EjeDosTercios")) << c.ref << " " << c.estado;
        }
        // Limited to references below 1000, that is 113 and 124, where the sensor layout is the
        // alternative to rule out.
        if (QString(c.clave) != "Sensor UMin [V]" && c.ref < 1000) {
            EXPECT_FALSE(x.contains("Sensor UMin")) << c.ref << " " << c.estado;
        }
    }
}

// Every label id of the sheets' ranges with its own value and state, so that each cell of a sheet is told
// apart in the golden files.
TListaPtr listaCompleta()
{
    auto l = std::make_shared<TLista>();
    for (const auto& [desde, hasta] : {std::pair{34890, 35015}, {36730, 36740}, {37065, 37090}, {38840, 38850},
                                       {39860, 39900}, {40080, 40350}}) {
        for (int32_t id = desde; id <= hasta; ++id) {
            // The value is the id's last three digits without leading zeros and the state runs
            // from 0 to 4: id 34968 gets "968" and 3, id 35015 gets "15" and 0.
            auto i = std::make_shared<TImpresionDataCom>(id, QString::number(id % 1000));
            i->setCodEstado(id % 5);
            l->setElemento(i);
        }
    }
    return l;
}

void compararGolden(const QByteArray& escrito, const QString& nombre)
{
    test::compararDocumentoGolden(escrito, "tests/reports_widgets/golden", nombre);
}

// The pages drawn on the printed landscape page, saved under build/screens/reports/ and compared with
// their golden pictures.
void compararPaginas(const QByteArray& escrito, const QString& nombre, int32_t paginasEsperadas)
{
    // The pages are drawn from what the reader makes of the written bytes, so writer, reader and
    // drawing are all covered by the picture.
    TgXMLcom lector;
    lector.cargarComunicado(escrito, 1);
    const int32_t paginas = lector.getListaPaginas()->numElementos();
    // Stops before drawing if the page count is off, since the picture names depend on it.
    ASSERT_EQ(paginas, paginasEsperadas) << nombre.toStdString();
    TDibujoPagina dibujo;
    // The same size in pixels as the page the print tests expect.
    dibujo.setGeometria({2339, 1653, 50, 50, 50, 50});
    // A single page is saved under the plain name; two pages get "-1" and "-2" before the
    // extension.
    for (int32_t p = 0; p < paginas; ++p)
        test::compararConGolden(dibujo.dibujarPagina(*lector.getListaPaginas()->getElemento<TPaginaXML>(p), paginas),
                                paginas == 1 ? nombre + ".png" : QStringLiteral("%1-%2.png").arg(nombre).arg(p + 1));
}

TEST_F(Hojas, EverySheetEqualsItsGoldenDocumentAndPages)
{
    // An id of 0 means that the sheet has no variants and the list is used as it is.
    struct {
        const char* nombre;
        int32_t ref;
        int32_t id, estado; // the state item that selects the variant
        int32_t paginas;
    } hojasDemo[] = {{"sheet-1018", 1018, 0, 0, 1},      {"sheet-1032", 1032, 0, 0, 1},
                     {"sheet-1012", 1012, 34895, 0, 1},  {"sheet-1012-axles", 2465, 34895, 7, 1},
                     {"sheet-124", 124, 34930, 0, 1},    {"sheet-124-sensor", 113, 34930, 1, 1},
                     {"sheet-409", 409, 0, 0, 2}};
    for (const auto& c : hojasDemo) {
        // Built anew for each sheet, because the state of the selecting item is changed in it
        // below. Its axle count reads "938", a whole number past five, so the sheets of 124 and
        // 113 fill all their rows.
        const TListaPtr completa = listaCompleta();
        if (c.id)
            for (int32_t i = 0; i < completa->numElementos(); ++i)
                if (completa->getElemento<TImpresionDataCom>(i)->getId() == c.id)
                    completa->getElemento<TImpresionDataCom>(i)->setCodEstado(c.estado);
        const auto s = hojas->obtenerPlantilla(completa, sistema(c.ref, c.ref), "Trailer 3 axles", false);
        ASSERT_TRUE(s) << c.nombre;
        compararGolden(*s, QStringLiteral("%1.xml").arg(c.nombre));
        compararPaginas(*s, c.nombre, c.paginas);
        // These two need an axle count, which an empty list cannot give.
        if (c.ref == 124 || c.ref == 113)
            continue;
        // The selecting item stays in the otherwise empty list; without it the dispatch might
        // choose the other layout and the golden name would no longer fit.
        TListaPtr vacia = lista({});
        if (c.id)
            vacia = lista({{c.id, "", c.estado}});
        const auto v = hojas->obtenerPlantilla(vacia, sistema(c.ref, c.ref), "Trailer 3 axles", false);
        ASSERT_TRUE(v) << c.nombre;
        compararGolden(*v, QStringLiteral("%1-empty.xml").arg(c.nombre));
    }
}

// The edge lists of the sheet tables written whole: each document byte for byte equal to its golden file.
TEST_F(Hojas, EveryEdgeListEqualsItsGoldenDocument)
{
    // Appends to the list it is given and returns that same list. Each call here passes a freshly
    // built one, so no case changes the values of another.
    const auto con = [](TListaPtr l, std::initializer_list<std::tuple<int32_t, const char*, int32_t>> mas) {
        for (const auto& [id, valor, estado] : mas) {
            auto i = std::make_shared<TImpresionDataCom>(id, QString::fromUtf8(valor));
            i->setCodEstado(estado);
            l->setElemento(i);
        }
        return l;
    };
    // Each case names its golden file, the reference that picks the sheet and the values. Cases
    // for a layout variant add the state item that selects it, such as 34895 with 7 for the axle
    // layout.
    const struct {
        const char* nombre;
        int32_t ref;
        TListaPtr lista;
    } casos[] = {
        {"sheet-1018-edges", 1018, lista1018Bordes()},
        {"sheet-1018-axles-12", 1018, lista({{34900, "12", -1}, {34921, "G1", -1}, {34922, "G0", -1}})},
        {"sheet-1032-edges", 1032, lista1032Bordes()},
        {"sheet-1032-twin-tyres", 1032, lista({{38845, "", 3}, {40254, "", 1}, {40257, "", 2}, {40334, "IO", 3}})},
        {"sheet-1032-bad-values", 1032, listaValoresMalos()},
        {"sheet-1012-edges", 1012, lista1012Bordes()},
        {"sheet-1012-axles-edges", 2465, con(lista1012Bordes(), {{34895, "", 7}})},
        {"sheet-124-axles-2", 124, lista124Ejes("2")},
        {"sheet-124-axles-0", 124, lista124Ejes("0")},
        {"sheet-124-axles-5", 124, lista124Ejes("5")},
        {"sheet-124-sensor-axles-2", 113, con(lista124Ejes("2"), {{34930, "", 1}})},
        {"sheet-409-edges", 409, con(lista409Pares(), {{40108, "", 1}, {40233, "", 2}, {40234, "", 4}})},
        {"sheet-409-rear-sensors", 409, lista({{40108, "", 7}, {40233, "", 3}, {40234, "", 5}})},
    };
    for (const auto& c : casos) {
        const auto s = hojas->obtenerPlantilla(c.lista, sistema(c.ref, c.ref), "Trailer 3 axles", false);
        ASSERT_TRUE(s) << c.nombre;
        // Only the documents are compared here; the drawn pages are covered by the full lists in
        // the test above.
        compararGolden(*s, QStringLiteral("%1.xml").arg(c.nombre));
    }
}

} // namespace
} // namespace korvex
