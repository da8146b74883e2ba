// The technical data read from an installation built by the installation builder: the types of a system
// and of an engine with their sections and items, composed information, formats and the sorts.
#include "FixtureInfoTecnica.h"

#include "foundation/types/ImagenInfo.h"
#include "techinfo/data/Unit_DatoTecnicoDAO.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// System 9999: type links 9801 ("Fluids", sections 9811 with items and 9812 without) and 9802 ("Empty",
// section 9813 without items). Items of 9811: 99101 header at order 3, 99102 order 1 with information
// "A" and composed information 9851 ("B ", CR LF, " ") and a procedure, 99103 order 2 with an LF text
// and a picture, 99104 named only in Spanish, 99105 with no name row. Engine 9999: link 9901 of type 9701,
// section 9911 with item 99201 (the LF text, value format 9001 red bold 10 pt, no information format).
const char* const kFilasDatos = R"SQL(
INSERT INTO TDB74 (FLD01, FLD03, FLD04, FLD05) VALUES (9701, 7, -1, -1), (9702, 0, -1, 0);
INSERT INTO TDB75 (FLD01, FLD02, FLD03, FLD04) VALUES (9701, 'Fluids', 1, 9701), (9702, 'Fluidos', 3, 9701),
    (9703, 'Empty', 1, 9702), (9704, 'Vacío', 3, 9702);
INSERT INTO TDB73 (FLD01, FLD02, FLD03, FLD04) VALUES (9801, 9701, 9999, 1), (9802, 9702, 9999, 2);
INSERT INTO TDB76 (FLD01, FLD02, FLD03, FLD04) VALUES (9811, 9801, 9821, 1), (9812, 9801, 9822, 2),
    (9813, 9802, 9823, 1);
INSERT INTO TDB78 (FLD01, FLD02, FLD03, FLD04) VALUES (9821, 'Engine oil', 1, 9821), (9822, 'Coolant', 1, 9822),
    (9823, 'Nothing', 1, 9823), (9824, 'Aceite', 3, 9821);
INSERT INTO TDB79 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (99101, 9811, 9831, 0, 0, 0, -1, 3, 0, 0, 0),
    (99102, 9811, 9832, 9871, 9841, 0, 0, 1, -1, 9701, 9851),
    (99103, 9811, 9833, 0, 9842, 9950, 0, 2, 0, 0, 0),
    (99104, 9811, 9834, 0, 0, 0, 0, 4, 0, 0, 0),
    (99105, 9811, 9835, 0, 0, 0, 0, 5, 0, 0, 0);
INSERT INTO TDB81 (FLD01, FLD02, FLD03, FLD04) VALUES (9831, 'Oil', 1, 9831), (9832, 'Capacity', 1, 9832),
    (9833, 'Grade', 1, 9833), (9834, 'Solo español', 3, 9834);
INSERT INTO TDB83 (FLD01, FLD02, FLD03, FLD04) VALUES (9871, '38 l', 1, 9871);
INSERT INTO TDB85 (FLD01, FLD02, FLD03, FLD04) VALUES (9841, 'A', 1, 9841),
    (9842, 'line1' || char(10) || 'line2', 1, 9842),
    (9861, 'B ', 1, 9861), (9862, char(13) || char(10), 1, 9862), (9863, ' ', 1, 9863);
INSERT INTO TDB218 (FLD01, FLD02, FLD03, FLD04) VALUES (1, 9851, 9862, 2), (2, 9851, 9861, 1), (3, 9851, 9863, 3);
INSERT INTO TDB86 (FLD01, FLD03, FLD04) VALUES (9950, 'Files/techinfo/Oil.png', 0);
INSERT INTO TDB200 (FLD01, FLD02) VALUES (9701, 9881);
INSERT INTO TDB72 (FLD01, FLD02, FLD03, FLD04) VALUES (990101, 'Check the level', 9881, 1);
INSERT INTO TDB101 (FLD01, FLD02, FLD03, FLD04) VALUES (9901, 9701, 9999, 1);
INSERT INTO TDB102 (FLD01, FLD02, FLD03, FLD04) VALUES (9911, 9901, 9821, 1);
INSERT INTO TDB103 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD08, FLD12, FLD13, FLD15) VALUES
    (99201, 9911, 9832, 9871, 9842, 1, 9001, 0, 99200);
INSERT INTO TDB228 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (9001, 10, -1, 0, 0, 'ico', '255;0;0', 2);
)SQL";

QStringList nombresDatos(const TListaPtr& lista)
{
    QStringList r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i)
        r << QString::number(lista->getElemento<TOpcion>(i)->getId()) + ":" + lista->getElemento<TOpcion>(i)->getNombre();
    return r;
}

class DatosTecnicos : public ::testing::Test {
protected:
    test::FixtureInfoTecnica fixture{QString::fromUtf8(kFilasDatos)};
};

} // namespace

TEST_F(DatosTecnicos, ElementosDeUnaSeccionDelSistema)
{
    const TListaPtr datos = TDatoTecnicoDAO::obtenerDatosTecnicosSeccion(9811);
    // Sorted by order, the header first; the item named only in Spanish is missing, the one without a
    // name row present with an empty name.
    EXPECT_EQ(nombresDatos(datos), QStringList({"99101:Oil", "99102:Capacity", "99103:Grade", "99105:"}));
    ASSERT_EQ(datos->numElementos(), 4);
    const auto capacidad = datos->getElemento<TDatoTecnico>(1);
    EXPECT_EQ(capacidad->getValor(), "38 l");
    EXPECT_EQ(capacidad->getInfoDatoTecnico(), QStringLiteral("A\r\n\r\nB\r "));
    EXPECT_TRUE(capacidad->getDestacado());
    EXPECT_EQ(capacidad->getProcedimiento()->getId(), 9701);
    EXPECT_EQ(capacidad->getProcedimiento()->getNombre(), "Check the level");
    EXPECT_EQ(capacidad->getImagenDatoTecnico()->getFirma(), "DM0");
    EXPECT_EQ(capacidad->getImagenDatoTecnico()->getRuta(), "");
    const auto grado = datos->getElemento<TDatoTecnico>(2);
    EXPECT_EQ(grado->getInfoDatoTecnico(), QStringLiteral("line1\r\nline2"));
    EXPECT_EQ(grado->getImagenDatoTecnico()->getFirma(), "DM9950");
    EXPECT_EQ(grado->getImagenDatoTecnico()->getRuta(), "Files/techinfo/Oil.png");
    EXPECT_EQ(grado->getProcedimiento()->getId(), 0);
    EXPECT_TRUE(datos->getElemento<TDatoTecnico>(0)->getCabecera());

    EXPECT_EQ(TDatoTecnicoDAO::obtenerInfoCompuesta(9851), QStringLiteral("B\r "));
    const TSeccionPtr seccion = TSeccionDAO::obtenerSeccion(9811);
    ASSERT_TRUE(seccion);
    EXPECT_EQ(seccion->getNombre(), "Engine oil");
    EXPECT_EQ(seccion->getDatosTecnicos()->numElementos(), 4);
    EXPECT_FALSE(TSeccionDAO::obtenerSeccion(9812));
}

TEST_F(DatosTecnicos, TiposDelSistema)
{
    // Lazy: every type, no sections read.
    const TListaPtr perezosos = TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoSistema(9999, true, true);
    EXPECT_EQ(nombresDatos(perezosos), QStringList({"9801:Fluids", "9802:Empty"}));
    for (int32_t i = 0; i < perezosos->numElementos(); ++i)
        EXPECT_EQ(perezosos->getElemento<TTipoDatoTecnico>(i)->getSecciones()->numElementos(), 0);
    // Full: the type without items is dropped, the section without items too.
    const TListaPtr tipos = TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoSistema(9999, false, false);
    ASSERT_EQ(nombresDatos(tipos), QStringList({"9801:Fluids"}));
    const auto fluidos = tipos->getElemento<TTipoDatoTecnico>(0);
    EXPECT_EQ(fluidos->getIdTipoDatoTecnico(), 9701);
    EXPECT_TRUE(fluidos->getVisible());
    EXPECT_EQ(nombresDatos(fluidos->getSecciones()), QStringList({"9811:Engine oil"}));
    EXPECT_TRUE(TTipoDatoTecnicoDAO::existenTiposDatoTecnicoSistema(9999));
    EXPECT_FALSE(TTipoDatoTecnicoDAO::existenTiposDatoTecnicoSistema(9998));

    const TListaPtr porSecciones = TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoSecciones({9811, 9813});
    ASSERT_EQ(nombresDatos(porSecciones), QStringList({"9801:Fluids"}));
    EXPECT_EQ(nombresDatos(porSecciones->getElemento<TTipoDatoTecnico>(0)->getSecciones()),
              QStringList({"9811:Engine oil"}));
    EXPECT_FALSE(TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoSecciones({}));

    // Spanish: the section named only in English is not read, so the type has none.
    fixture.idioma = 3;
    EXPECT_EQ(nombresDatos(TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoSistema(9999, false, true)),
              QStringList({"9801:Fluidos", "9802:Vacío"}));
}

TEST_F(DatosTecnicos, TiposDeUnMotorConFormatos)
{
    const TListaPtr tipos = TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoRelevantesMotorizacion(9999, false);
    ASSERT_EQ(nombresDatos(tipos), QStringList({"9901:Fluids"}));
    EXPECT_TRUE(tipos->getElemento<TTipoDatoTecnico>(0)->getRelevante());
    const auto seccion = tipos->getElemento<TTipoDatoTecnico>(0)->getSecciones()->getElemento<TSeccion>(0);
    const auto dato = seccion->getDatosTecnicos()->getElemento<TDatoTecnico>(0);
    // An engine item's information stays as stored.
    EXPECT_EQ(dato->getInfoDatoTecnico(), QStringLiteral("line1\nline2"));
    EXPECT_EQ(dato->getIdPadre(), 99200);
    const auto valor = dato->getFormatoDT();
    ASSERT_TRUE(valor && valor->getFuente());
    EXPECT_EQ(valor->getId(), 9001);
    EXPECT_EQ(valor->getColor(), 0x0000FF);
    EXPECT_TRUE(valor->getFuente()->bold());
    EXPECT_EQ(valor->getFuente()->pointSize(), 10);
    EXPECT_EQ(valor->getNombreIcono(), "ico");
    EXPECT_EQ(valor->getTabulacion(), 2);
    const auto info = dato->getFormatoInfoDT();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getId(), 0);
    EXPECT_EQ(info->getColor(), TFormato::kColorNinguno);

    const TTipoDatoTecnicoPtr porClase = TTipoDatoTecnicoDAO::obtenerTipoDatoTecnicoMotorizacionPorClase(9999, 7, false);
    ASSERT_TRUE(porClase);
    EXPECT_EQ(porClase->getSecciones()->numElementos(), 1);
    EXPECT_FALSE(TTipoDatoTecnicoDAO::obtenerTipoDatoTecnicoMotorizacionPorClase(9999, 3, false));
    EXPECT_EQ(nombresDatos(TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoMotorizacion(9999, true)),
              QStringList({"9901:Fluids"}));
}
