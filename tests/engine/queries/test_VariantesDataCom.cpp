// The variant readers of the runtime road: by value, by range (the later match wins, the compared part of
// a value, numeric and character-code ranges), the sorted lists, the base variant, the actions and
// measurements of variant combinations, and the two text helpers.
#include "FixtureDataCom.h"
#include "TextoDataCom.h"

#include "engine/queries/Unit_VarianteDataComDAO.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace korvex;
using namespace korvex::test;

namespace {

using D = TVarianteDataComDAO;

QStringList variantes(const TListaPtr& l)
{
    if (!l)
        return {QStringLiteral("nil")};
    QStringList r;
    for (int32_t i = 0; i < l->numElementos(); ++i)
        r << texto(l->getElemento<TVarianteDataCom>(i));
    return r;
}

int32_t id(const TVarianteDataComPtr& v)
{
    return v ? v->getId() : 0;
}

TIntArray ordenado(TIntArray a)
{
    std::sort(a.begin(), a.end());
    return a;
}

} // namespace

TEST(VariantesDataCom, ByRangeTheLaterMatchWinsOverTheComparedPartOfTheValue)
{
    FixtureDataCom f;
    // Content variants of system 100 in query order: 31 [10..50], 32 (characters 3 to 5) [100..200],
    // 33 text [A..C], 34 [25..35]. System 600's firmware variant has a bound that is not a number.
    const struct {
        const char* valor;
        int32_t tipo;
        int32_t ref;
        int32_t esperado;
    } casos[] = {
        {"30", 2, 100, 34},      // 31 and 34 match: the later one
        {"12", 2, 100, 31},      // only 31; 32 is too long for a value of 2 characters
        {"xx150yy", 2, 100, 32}, // 32 compares "150"
        {"ab150", 2, 100, 32},   // start 2 + length 3 = 5 characters: still compared
        {"ab15", 2, 100, 0},     // 4 characters: 32 is never tried
        {"B", 2, 100, 33},       // text range by character codes
        {"b", 2, 100, 0},        // small b lies above capital C
        {"$0C", 2, 100, 31},     // hexadecimal 12, in 31's range only; "$" compares below "A"
        {"30", 1, 100, 0},       // the firmware variant has no ranges
        {"5", 1, 600, 0},        // bound "zz": the whole read fails
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(id(D::getVarianteByRangoSistema(c.valor, c.tipo, c.ref)), c.esperado);
    }
    EXPECT_EQ(texto(D::getVarianteByRangoSistema("30", 2, 100)),
              "34 '7' 0 '' sis1 t2 base0 'ADDR-D' pos-1 len-1 n0[]");
    const auto v = D::getVarianteByRangoSistema("xx150yy", 2, 100);
    ASSERT_TRUE(v && v->getRangos());
    EXPECT_EQ(v->getRangos()->numElementos(), 1);
    EXPECT_EQ(v->getRangos()->getElemento<TRangoVarianteDataCom>(0)->getRangoInicial(), "100");
    // The trade-name form: variants 31 and 34 only.
    EXPECT_EQ(id(D::getVarianteByRangoDenComercial("30", 2, 77)), 34);
    EXPECT_EQ(id(D::getVarianteByRangoDenComercial("B", 2, 77)), 0);
}

TEST(VariantesDataCom, ByValueTheValueIsBoundEnciphered)
{
    FixtureDataCom f;
    EXPECT_EQ(texto(D::getVarianteByValorSistema("ECU-A1", 2, 100)),
              "31 '20' 0 '' sis1 t2 base0 'ADDR-A' pos0 len0 n0[]");
    EXPECT_EQ(id(D::getVarianteByValorSistema("O'Brien", 2, 100)), 34);
    EXPECT_EQ(id(D::getVarianteByValorSistema("O'Brien' OR '1'='1", 2, 100)), 0);
    EXPECT_EQ(id(D::getVarianteByValorSistema("ECU-A1", 1, 100)), 0);
    EXPECT_EQ(id(D::getVarianteByValorDenComercial("O'Brien", 2, 77)), 34);
    EXPECT_EQ(id(D::getVarianteByValorDenComercial("ECU-A1", 2, 78)), 0);
}

TEST(VariantesDataCom, ListsSortedByCodeValueWith64BitAndHexadecimalCodes)
{
    FixtureDataCom f;
    EXPECT_EQ(
        variantes(D::getVariantesByRefSistema(100)),
        (QStringList{"35 '-3' -3 'Firmware base' sis1 t1 base1 'ADDR-FW' pos-1 len-1 n0[]",
                     "34 '7' 7 'Content D' sis1 t2 base0 'ADDR-D' pos-1 len-1 n0[]",
                     "36 '0x10' 16 'Edition' sis1 t3 base0 'ADDR-ED' pos-1 len-1 n0[]",
                     "31 '20' 20 'Content A' sis1 t2 base0 'ADDR-A' pos-1 len-1 n2[902,901]",
                     "32 '$1F' 31 'Content B' sis1 t2 base0 'ADDR-B' pos2 len3 n0[]",
                     "33 '5000000000' 5000000000 'Content C' sis1 t2 base0 'ADDR-C' pos-1 len-1 n0[]"}));
    EXPECT_EQ(variantes(D::getVariantesDenComercial(77, 100)),
              (QStringList{"34 '7' 7 'Content D' sis1 t2 base0 'ADDR-D' pos-1 len-1 n0[]",
                           "31 '20' 20 'Content A' sis1 t2 base0 'ADDR-A' pos-1 len-1 n2[902,901]"}));
    // A code with hexadecimal letters but no prefix fails the whole list.
    EXPECT_EQ(variantes(D::getVariantesByRefSistema(600)), QStringList{"nil"});
    EXPECT_EQ(variantes(D::getVariantesByRefSistema(999)), QStringList());
    EXPECT_EQ(D::getIdsConfiguracionEsquema(31), (TIntArray{902, 901}));
}

TEST(VariantesDataCom, BaseVariantAndFirmwareVariants)
{
    FixtureDataCom f;
    EXPECT_EQ(texto(D::getVarianteBase(100)), "35 '-3' 0 '' sis1 t1 base1 'ADDR-FW' pos0 len0 n0[]");
    EXPECT_TRUE(D::tieneVarianteBase(100));
    EXPECT_FALSE(D::tieneVarianteBase(600));
    EXPECT_EQ(D::getVarianteBase(600), nullptr);
    EXPECT_TRUE(D::tieneVariantesFW(100));
    EXPECT_TRUE(D::tieneVariantesFW(600));
    EXPECT_FALSE(D::tieneVariantesFW(200));
}

TEST(VariantesDataCom, ActionsAndMeasurementsOfVariantCombinations)
{
    FixtureDataCom f;
    // Firmware 35: actions 5 and 6; content 31: 5, 6 and 7; edition 36: 6.
    EXPECT_EQ(ordenado(D::getAccionesDeVariantes(100, 35)), (TIntArray{5, 6}));
    EXPECT_EQ(ordenado(D::getAccionesDeVariantesTipo4(100, 35, 31)), (TIntArray{5, 6}));
    EXPECT_EQ(ordenado(D::getAccionesDeVariantesTipo8(100, 35, 31, 36)), (TIntArray{6}));
    EXPECT_EQ(D::getAccionesDeVariantes(200, 35), TIntArray{});
    // Measurements: the two- and three-variant forms keep the repeats of the firmware variant's items.
    EXPECT_EQ(ordenado(D::getMedidasDeVariantes(100, 35)), (TIntArray{7001, 7002}));
    EXPECT_EQ(ordenado(D::getMedidasDeVariantesTipo4(100, 35, 31)), (TIntArray{7001, 7002, 7002}));
    EXPECT_EQ(ordenado(D::getMedidasDeVariantesTipo8(100, 35, 31, 36)), (TIntArray{7002, 7002}));
}

TEST(VariantesDataCom, PlaceholdersAndFields)
{
    const struct {
        const char* texto;
        QStringList valores;
        const char* esperado;
    } sustituir[] = {
        {"# of #", {"3", "5"}, "3 of 5"},     {"# of #", {"3"}, "3 of #"}, {"#", {"3", "5"}, "3"},
        {"# and #", {"#x", "y"}, "yx and #"}, {"none", {"1"}, "none"},
    };
    for (const auto& c : sustituir)
        EXPECT_EQ(D::sustituirVariables(c.texto, c.valores), c.esperado) << c.texto;
    EXPECT_EQ(D::separarCampos("|A||B|"), (QStringList{"A", "B"}));
    EXPECT_EQ(D::separarCampos(""), QStringList());
    EXPECT_EQ(D::separarCampos("A|#|B"), (QStringList{"A", "#", "B"}));
    EXPECT_EQ(D::getSubcadenaRango("abcdef", 2, 3), "cde");
    EXPECT_EQ(D::getSubcadenaRango("abcd", 2, 3), "cd");
    EXPECT_EQ(D::getSubcadenaRango("abcd", 7, 3), "");
}
