// The wiring-diagram reads on the demo installation: configurations of a system and a model, one
// diagram with its pages, the areas of a page with their names and components, a diagram whose areas
// carry no components; a diagram without pages, an area named only in another language and a
// configuration offered twice on rows of their own. The demo pages are checked against their areas.
#include "FixtureInfoTecnica.h"

#include "techinfo/data/Unit_EsquemaElectricoDAO.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace korvex;

namespace {

QStringList configuraciones(const TListaPtr& lista)
{
    QStringList r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
        const auto c = lista->getElemento<TConfiguracionSistema>(i);
        r << QStringLiteral("%1 %2 kind %3").arg(c->getIdEsquema()).arg(c->getNombre()).arg(c->getTipoEsquema());
    }
    return r;
}

// One line per area: "id code (x1,y1)-(x2,y2) name kind | component id:area id:name:type, ...".
QStringList areas(const TAreas& lista)
{
    QStringList r;
    for (const TAreaEsquemaPtr& a : lista) {
        QStringList comps;
        for (int32_t i = 0; i < a->numComponentes(); ++i) {
            const auto c = a->getComponente(i);
            comps << QStringLiteral("%1:%2:%3:%4").arg(c->getId()).arg(c->getIdArea()).arg(c->getNombre()).arg(c->getTipo());
        }
        r << QStringLiteral("%1 %2 (%3,%4)-(%5,%6) %7 %8 | %9")
                 .arg(a->getId())
                 .arg(a->getCode())
                 .arg(a->getX1())
                 .arg(a->getY1())
                 .arg(a->getX2())
                 .arg(a->getY2())
                 .arg(a->getNombre())
                 .arg(a->getTipo())
                 .arg(comps.join(", "));
    }
    return r;
}

QStringList paginas(const TEsquemaElectricoPtr& e)
{
    QStringList r;
    for (int32_t i = 0; e && i < e->getImagenesEsquema()->numElementos(); ++i) {
        const auto p = e->getImagenesEsquema()->getElemento<TImagenEsquema>(i);
        r << QStringLiteral("%1 %2 %3 areas").arg(p->getId()).arg(p->getRuta()).arg(p->getAreas().size());
    }
    return r;
}

// A diagram without pages offered for a system and a model, a page whose first area is named only in
// Spanish, and the demo's system diagram offered to the H500 as a model configuration too.
const char* kFilasEsquemas = R"(
INSERT INTO TDB97 (FLD01, FLD02, FLD03) VALUES (9801, 'Empty diagram', 1), (9802, 'Half named', 1);
INSERT INTO TDB96 (FLD02, FLD03, FLD04) VALUES ('Empty', 1, 9801), ('Half', 1, 9802);
INSERT INTO TDB95 (FLD01, FLD02, FLD03, FLD04) VALUES (9801, 9801, 9999, 9801);
INSERT INTO TDB133 (FLD01, FLD02, FLD03) VALUES (9801, 9801, 10102);
INSERT INTO TDB231 (FLD01, FLD02, FLD03, FLD04) VALUES (9801, 10103, 9801, 9801), (9802, 10103, 9802, 9802),
    (9803, 10101, 5951, 5001), (9804, 10104, 9801, 9801);
INSERT INTO TDB98 (FLD01, FLD02, FLD04, FLD05) VALUES (9801, 9802, 1, 'Files/x.png');
INSERT INTO TDB137 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (9801, 9801, 0, 0, 100, 100, 'S1', 9801), (9802, 9801, 200, 200, 300, 300, 'S2', 9802);
INSERT INTO TDB88 (FLD02, FLD03, FLD04) VALUES ('Solo en castellano', 3, 9801), ('Named', 1, 9802);
)";

} // namespace

TEST(EsquemasElectricos, ConfiguracionesDelSistemaYDelModelo)
{
    test::FixtureInfoTecnica fixture{QString()};
    EXPECT_TRUE(TConfiguracionSistemaDAO::existenEsquemasElectricos(3003, 10101));
    EXPECT_TRUE(TConfiguracionSistemaDAO::existenEsquemasElectricosModelo(10101));
    EXPECT_FALSE(TConfiguracionSistemaDAO::existenEsquemasElectricosModelo(10102));
    EXPECT_FALSE(TConfiguracionSistemaDAO::existenEsquemasElectricos(3001, 10102));
    EXPECT_EQ(configuraciones(TConfiguracionSistemaDAO::obtenerConfiguracionSistema(3003, 10101)),
              QStringList({"5001 ABS 4S/4M kind 1", "5002 ABS relays kind 2"}));
    EXPECT_EQ(configuraciones(TConfiguracionSistemaDAO::obtenerConfiguracionModelo(10101)),
              QStringList({"5002 ABS relays kind 2"}));
    const auto una = TConfiguracionSistemaDAO::obtenerConfiguracionSistemaById(3003, 5001, 10101);
    ASSERT_TRUE(una);
    EXPECT_EQ(una->getNombre(), "ABS 4S/4M");
    EXPECT_FALSE(TConfiguracionSistemaDAO::obtenerConfiguracionSistemaById(3003, 5002, 10101));
    EXPECT_EQ(configuraciones(TConfiguracionSistemaDAO::obtenerConfiguracionesComponente(3003, 10101, 5002)),
              QStringList({"5001 ABS 4S/4M kind 1"}));
    EXPECT_EQ(configuraciones(TConfiguracionSistemaDAO::obtenerConfiguracionesComponente(3003, 10101, 4242)),
              QStringList());
    fixture.idioma = 3;
    EXPECT_EQ(configuraciones(TConfiguracionSistemaDAO::obtenerConfiguracionSistema(3003, 10101)),
              QStringList({"5001 ABS 4S/4M kind 1", "5002 Relés ABS kind 2"}));
}

TEST(EsquemasElectricos, UnEsquemaConSusPaginasAreasYComponentes)
{
    test::FixtureInfoTecnica fixture{QString()};
    const TEsquemaElectricoPtr e = TEsquemaElectricoDAO::obtenerEsquemaElectrico(5001, 3003, 10101);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getNombre() + " " + QString::number(e->getTipo()), "ABS wiring diagram 1");
    EXPECT_EQ(paginas(e), QStringList({"5001 techinfo/esquemas/abs_page1.png 6 areas",
                                       "5002 techinfo/esquemas/abs_page2.png 3 areas"}));
    const auto p1 = e->getImagenesEsquema()->getElemento<TImagenEsquema>(0);
    EXPECT_FALSE(p1->getLoadAreas());
    // A2 sits in two areas; X1's third name id is 0; the comment's type gives its area's kind.
    EXPECT_EQ(areas(p1->getAreas()),
              QStringList({"5001 A12 (3500,2850)-(6500,6430) ABS control unit 0 | 5001:5001:A12, ABS control unit:0",
                           "5002 A2 (900,1300)-(2100,3000) Modulator valve front left 0 | "
                           "5002:5002:A2, Modulator valve front left:0",
                           "5003 B1 (7900,1300)-(9100,3000) Wheel speed sensor front left / Pole wheel 0 | "
                           "5003:5003:B1, Wheel speed sensor front left:0",
                           "5004 A2 (900,7000)-(2100,8700) Modulator valve front left 0 | "
                           "5002:5004:A2, Modulator valve front left:0",
                           "5005 X1 (7900,7000)-(9100,8700) Connector X1 / Sensor side / Valve side 0 | "
                           "5006:5005:X1, Connector X1:0",
                           "5006 C1 (4300,800)-(5700,1900) Fuse F12 sits in the cab 3 | "
                           "5005:5006:C1, Fuse F12 sits in the cab:3"}));
    // The model's diagram of kind 2: each area is its own component.
    const TEsquemaElectricoPtr reles = TEsquemaElectricoDAO::obtenerEsquemaElectricoModelo(5002, 10101);
    ASSERT_TRUE(reles);
    ASSERT_EQ(reles->getImagenesEsquema()->numElementos(), 1);
    EXPECT_EQ(areas(reles->getImagenesEsquema()->getElemento<TImagenEsquema>(0)->getAreas()),
              QStringList({"5010 K1 (1500,2500)-(3500,5500) ABS relay 0 | 5010:5010:K1, ABS relay:0",
                           "5011 K2 (5500,2500)-(7500,5500) Retarder relay 0 | 5011:5011:K2, Retarder relay:0"}));
    // A diagram reached through a configuration of another system or model is not read.
    EXPECT_FALSE(TEsquemaElectricoDAO::obtenerEsquemaElectrico(5001, 3001, 10101));
    EXPECT_FALSE(TEsquemaElectricoDAO::obtenerEsquemaElectricoModelo(5001, 10101));
    EXPECT_FALSE(TEsquemaElectricoDAO::obtenerEsquemaElectricoModelo(4242, 10101));
}

TEST(EsquemasElectricos, SinPaginasOtroIdiomaYConfiguracionDoble)
{
    test::FixtureInfoTecnica fixture{QString::fromUtf8(kFilasEsquemas)};
    EXPECT_FALSE(TConfiguracionSistemaDAO::existenEsquemasElectricos(9999, 10102));
    EXPECT_FALSE(TConfiguracionSistemaDAO::existenEsquemasElectricosModelo(10104));
    EXPECT_TRUE(TConfiguracionSistemaDAO::existenEsquemasElectricosModelo(10103)); // through 9802's page
    EXPECT_EQ(configuraciones(TConfiguracionSistemaDAO::obtenerConfiguracionModelo(10103)),
              QStringList({"9802 Half kind 1"}));
    const TEsquemaElectricoPtr vacio = TEsquemaElectricoDAO::obtenerEsquemaElectricoModelo(9801, 10103);
    ASSERT_TRUE(vacio);
    EXPECT_EQ(vacio->getImagenesEsquema()->numElementos(), 0);
    EXPECT_EQ(areas(TAreaDAO::obtenerAreas(9801, 10103, true)), QStringList({"9802 S2 (200,200)-(300,300) Named 0 | "}));
    // Offered both for the system and for the model: listed twice, sorted with the rest.
    EXPECT_EQ(configuraciones(TConfiguracionSistemaDAO::obtenerConfiguracionSistema(3003, 10101)),
              QStringList({"5001 ABS 4S/4M kind 1", "5001 ABS 4S/4M kind 1", "5002 ABS relays kind 2"}));
}

TEST(EsquemasElectricos, LasAreasDeLaDemoCaenSobreLoDibujado)
{
    test::FixtureInfoTecnica fixture{QString()};
    for (const auto& [esquema, modelo] : {std::pair{5001, false}, std::pair{5002, true}}) {
        const TEsquemaElectricoPtr e = modelo ? TEsquemaElectricoDAO::obtenerEsquemaElectricoModelo(esquema, 10101)
                                              : TEsquemaElectricoDAO::obtenerEsquemaElectrico(esquema, 3003, 10101);
        ASSERT_TRUE(e);
        for (int32_t i = 0; i < e->getImagenesEsquema()->numElementos(); ++i) {
            const auto p = e->getImagenesEsquema()->getElemento<TImagenEsquema>(i);
            // Page files are named below "Files"; areas are placed on the 2250 x 1211 sheet, which a larger
            // page (the second, 2400 x 1300) covers.
            const QImage pagina(test::sourceDir() + "/data/demo/Files/" + p->getRuta());
            ASSERT_GE(pagina.width(), 2250) << p->getRuta().toStdString();
            ASSERT_GE(pagina.height(), 1211) << p->getRuta().toStdString();
            for (const TAreaEsquemaPtr& a : p->getAreas()) {
                const QRect r(QPoint(a->getX1() * 2250 / 10000, a->getY1() * 1211 / 10000),
                              QPoint(a->getX2() * 2250 / 10000 - 1, a->getY2() * 1211 / 10000 - 1));
                int64_t dibujados = 0;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        dibujados += pagina.pixel(x, y) != qRgb(255, 255, 255);
                EXPECT_EQ(dibujados, int64_t(r.width()) * r.height()) << a->getId();
            }
        }
    }
}
