// Variants of a system on the fixture reference database.
#include "ConexionesPrueba.h"

#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "catalogue/queries/Unit_VarianteDAO.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <limits>

using namespace korvex;
using korvex::test::idsDe;

namespace {

// GoogleTest builds a new Variantes object for each test, so a language change made through
// `fixture` in one test acts on that test's own fixture.
class Variantes : public ::testing::Test {
protected:
    test::FixtureConexiones fixture;
};

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
// It dereferences `lista` at once, so callers check the pointer first.
QList<int64_t> codigos(const TListaPtr& lista)
{
    QList<int64_t> r;
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        r << lista->getElemento<TVariante>(i)->getCodigoInt();
    return r;
}

} // namespace

TEST_F(Variantes, FirmwareOrdenadoPorValorDe64Bits)
{
    auto lista = TVarianteDAO::getVariantesFirmware(7700);
    ASSERT_TRUE(lista);
    // By value, not by text; beyond the 32-bit range by the full value; negative first.
    EXPECT_EQ(codigos(lista), (QList<int64_t>{-3, 5, 9, 10, 100, 4294967296LL}));
    // Position by position, id 6 has code -3, id 5 has 5, id 2 has 9, id 1 has 10, id 3 has 100
    // and id 4 has 4294967296. Sorted as text, 10 and 100 would come before 5; cut to 32 bits,
    // 4294967296 would become 0 and land before 5.
    EXPECT_EQ(idsDe<TVariante>(lista), (QList<int32_t>{6, 5, 2, 1, 3, 4}));
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        EXPECT_TRUE(lista->getClave(i).isEmpty());

    // Index 4 of the sorted list is id 3, whose parent, id 1, is the variant with code 10.
    auto v = lista->getElemento<TVariante>(4);
    EXPECT_EQ(v->getNombre(), "Firmware 100");
    EXPECT_EQ(v->getCodigo(), "100");
    EXPECT_EQ(v->getCadenaDirecciones(), "A-100");
    EXPECT_EQ(v->getIdVariantePadre(), 1);
    // Names are deciphered with the term filter.
    EXPECT_EQ(lista->getElemento<TVariante>(1)->getNombre(), "Firm*ware 5");
    // Index 5 is id 4: a variant without an address string is still listed.
    EXPECT_EQ(lista->getElemento<TVariante>(5)->getCadenaDirecciones(), "");
}

TEST_F(Variantes, ContenidoSoloConNombreEnElIdioma)
{
    auto lista = TVarianteDAO::getVariantesContenido(7700);
    ASSERT_TRUE(lista);
    EXPECT_EQ(idsDe<TVariante>(lista), (QList<int32_t>{8, 7}));
    // The same system is asked again: ids 8 and 7 give way to 9, so the list follows the language
    // set at the time of the call.
    fixture.setIdioma(2);
    lista = TVarianteDAO::getVariantesContenido(7700);
    ASSERT_TRUE(lista);
    EXPECT_EQ(idsDe<TVariante>(lista), (QList<int32_t>{9}));
}

TEST_F(Variantes, CodigoNoNumericoAnulaLaLista)
{
    // The result here is a null pointer, not an empty list, so a caller has to test the pointer
    // before walking the list.
    EXPECT_FALSE(TVarianteDAO::getVariantesContenido(7702));
    // The firmware list of that system is simply empty.
    auto firmware = TVarianteDAO::getVariantesFirmware(7702);
    ASSERT_TRUE(firmware);
    EXPECT_TRUE(firmware->vacia());
    EXPECT_FALSE(TVarianteDAO::existenVariantesFirmware(7702));
}

TEST_F(Variantes, FirmwareSinNombreCuentaParaLaPruebaPeroNoSeLista)
{
    // The existence test and the list can disagree: for 7701 the first says true while the list
    // has no elements and there is no default variant. A true answer therefore does not promise
    // something to show.
    EXPECT_TRUE(TVarianteDAO::existenVariantesFirmware(7701));
    auto lista = TVarianteDAO::getVariantesFirmware(7701);
    ASSERT_TRUE(lista);
    EXPECT_TRUE(lista->vacia());
    EXPECT_FALSE(TVarianteDAO::getVarianteDefecto(7701));
    EXPECT_TRUE(TVarianteDAO::existenVariantesFirmware(7700));
    EXPECT_FALSE(TVarianteDAO::existenVariantesFirmware(9999));
}

TEST_F(Variantes, VariantePorDefecto)
{
    auto v = TVarianteDAO::getVarianteDefecto(7700);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getId(), 2);
    EXPECT_EQ(v->getNombre(), "Firmware 9");
    EXPECT_EQ(v->getCodigo(), "9");
    // This lookup leaves the numeric code at 0 although the text code is "9", so its result can't
    // be ordered by getCodigoInt.
    EXPECT_EQ(v->getCodigoInt(), 0);
    EXPECT_FALSE(TVarianteDAO::getVarianteDefecto(9999));
}

TEST_F(Variantes, IdentificacionComparadaCifrada)
{
    auto v = TVarianteDAO::getVarianteByIdentificacion("ECU-10-A", 7700);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getId(), 1);
    EXPECT_EQ(v->getCodigoInt(), 0);
    // A quote in the identification is a value, not statement text.
    v = TVarianteDAO::getVarianteByIdentificacion("O'Brien 100", 7700);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getId(), 3);

    // The stored column holds the enciphered text: the plain text is not what matches.
    QSqlQuery q(fixture.db());
    ASSERT_TRUE(q.exec("SELECT FLD03 FROM TDB165 WHERE FLD02 = 1"));
    ASSERT_TRUE(q.next());
    const QString almacenado = q.value(0).toString();
    EXPECT_NE(almacenado, "ECU-10-A");
    // Searching with the stored text finds nothing, because the argument is taken as plain text
    // and not as an already enciphered value.
    EXPECT_FALSE(TVarianteDAO::getVarianteByIdentificacion(almacenado, 7700));

    // Other case, a mere prefix, an empty text and a quoted condition must each miss; the streamed
    // value names the one that fails.
    for (const char* otra : {"ecu-10-a", "ECU-10", "", "' OR 1=1 --"})
        EXPECT_FALSE(TVarianteDAO::getVarianteByIdentificacion(otra, 7700)) << otra;
    // Another system's identification, and one whose variant has no name in the language.
    EXPECT_FALSE(TVarianteDAO::getVarianteByIdentificacion("ECU-10-A", 7701));
    EXPECT_FALSE(TVarianteDAO::getVarianteByIdentificacion("ECU-ES", 7701));
}

TEST_F(Variantes, OrdenarEnElSitio)
{
    TLista lista;
    // The extremes catch a comparison by subtraction, which would overflow, and the last two a cut
    // to 32 bits, which would turn 4294967295 into -1 and 4294967296 into 0.
    for (int64_t c : {std::numeric_limits<int64_t>::max(), int64_t(0), std::numeric_limits<int64_t>::min(),
                      int64_t(4294967295LL), int64_t(4294967296LL)}) {
        auto v = std::make_shared<TVariante>(0, QString());
        v->setCodigoInt(c);
        lista.setElemento(v);
    }
    TVarianteDAO::ordenarVariantesPorCodigo(lista);
    // `codigos` takes a shared pointer, so the list, already sorted in place, is copied into one.
    EXPECT_EQ(codigos(std::make_shared<TLista>(lista)),
              (QList<int64_t>{std::numeric_limits<int64_t>::min(), 0, 4294967295LL, 4294967296LL,
                              std::numeric_limits<int64_t>::max()}));
    TLista vacia;
    TVarianteDAO::ordenarVariantesPorCodigo(vacia);
    EXPECT_TRUE(vacia.vacia());
}

TEST_F(Variantes, ParrafoDeEdicionDeVariantes)
{
    EXPECT_EQ(TDenominacionComercialDAO::getIdParrafoVarianteEdicion(7700, 7710), 42);
    EXPECT_EQ(TDenominacionComercialDAO::getIdParrafoVarianteEdicion(7700, 7711), 0);
    // The order of the two systems matters: 7700 with 7710 gives paragraph 42, the reverse pair
    // gives 0, the same answer as for a pair without a paragraph.
    EXPECT_EQ(TDenominacionComercialDAO::getIdParrafoVarianteEdicion(7710, 7700), 0);
}

TEST_F(Variantes, SinBaseDeDatosNadaSeEncuentra)
{
    // The reference query is cleared in the shared environment, not in the fixture. The firmware
    // list then comes back null, unlike the empty list of system 7701.
    TEntornoCatalogo::instancia().consultaReferencia = nullptr;
    EXPECT_FALSE(TVarianteDAO::getVariantesFirmware(7700));
    EXPECT_FALSE(TVarianteDAO::getVarianteDefecto(7700));
    EXPECT_FALSE(TVarianteDAO::existenVariantesFirmware(7700));
    EXPECT_FALSE(TVarianteDAO::getVarianteByIdentificacion("ECU-10-A", 7700));
    EXPECT_EQ(TDenominacionComercialDAO::getIdParrafoVarianteEdicion(7700, 7710), 0);
}
