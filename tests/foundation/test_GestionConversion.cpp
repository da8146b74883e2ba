/*
 * Checks how a value is converted from its own unit into the unit chosen for that unit's group, as
 * a number, as text, or as a bare question about the target unit. The fixture adds a group 90 of
 * its own, writes its choice to the settings, puts configuration 1 in force and switches
 * conversion on. The tests then drive one converter and watch three things besides its results:
 * the settings, the table of cached formulas, and the counter of unit queries. Formulas are
 * postfix text with "$" after each operand, so "X$100$/" divides the value by 100.
 */
#include "foundation/units/GestionConversion.h"
#include "foundation/units/GrupoUnidad.h"
#include "foundation/units/GrupoUnidadDAO.h"
#include "foundation/units/Magnitud.h"
#include "foundation/units/MagnitudDAO.h"
#include "foundation/types/MedidaDinamica.h"
#include "foundation/units/UnidadDAO.h"

#include "UnidadesTestSupport.h"

#include <limits>

using namespace korvex;

namespace {

// Group 90 of the tests: unit 901 is the chosen one; every other unit converts into it with a formula
// of its own (or none).
const QStringList kFilasGrupo90 = {
    QStringLiteral("INSERT INTO TDB150 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES "
                   "(901, 'A', 1, 1, 90), (902, 'B', 1, 1, 90), (903, 'C', 1, 1, 90), (904, 'M1', 1, 0, 90), "
                   "(905, 'M2', 1, 0, 90), (906, 'Z', 1, 0, 90), (907, 'O', 1, 0, 90), (908, 'D', 1, 0, 90), "
                   "(909, 'T', 1, 0, 90), (910, 'S', 1, 0, 90)"),
    QStringLiteral("INSERT INTO TDB152 (FLD01, FLD02, FLD03, FLD04) VALUES "
                   "(901, 902, 901, 'X$1$*'), (904, 904, 901, 'X$*'), (905, 905, 901, 'X$1,2,3$+'), "
                   "(906, 906, 901, 'X$0$/'), (907, 907, 901, 'X$X$*'), (908, 908, 901, '1$X$/'), "
                   "(909, 909, 901, 'X$2$*'), (910, 910, 901, 'X$-1$*')"),
};

// Builds a unit from just an id and a group, with an empty name, because those two are what the
// conversions under test look up. Group 0 stands for a unit that belongs to no group.
TUnidadPtr unidad(int32_t id, int32_t grupo)
{
    auto u = std::make_shared<TUnidad>(id, QString());
    u->setIdGrupoUnidad(grupo);
    return u;
}

class GestionConversionTest : public test::ReferenciaFixture {
protected:
    QStringList filasAdicionales() const override { return kFilasGrupo90; }

    void SetUp() override
    {
        ReferenciaFixture::SetUp();
        conv = std::make_unique<TGestionConversion>(cfg.get(), [] { return 1; });
        // The choice has to be in the settings before the configuration is put in force, since
        // that call builds the table of chosen units from them. Group 90 then gets unit 901 as its
        // target.
        cfg->escribir_GrupoUnidad(90, 901);
        conv->verificarConfiguracion(1);
        // Comes after verificarConfiguracion because that call reads the switch back from the
        // settings and would replace a value set only in memory. The setter also writes the switch
        // to the settings.
        conv->setConversionMedidas(true);
    }

    std::unique_ptr<TGestionConversion> conv;
};

TEST_F(GestionConversionTest, ConfigurationPutsItsUnitsInForce)
{
    EXPECT_EQ(conv->getIdConfiguracionUnidades(), 1);
    ASSERT_NE(conv->getUnidadSelGrupo(1), nullptr);
    EXPECT_EQ(conv->getUnidadSelGrupo(1)->getId(), 1);
    EXPECT_EQ(conv->getUnidadSelGrupo(1)->getNombre(), "bar");
    EXPECT_EQ(conv->getUnidadSelGrupo(2)->getNombre(), QString::fromUtf8("°C"));
    EXPECT_EQ(conv->getUnidadSelGrupo(90)->getId(), 901);
    EXPECT_EQ(cfg->leer_GrupoUnidad(4), 36);
    // The table is indexed by group id, so 5 and 89 fall on slots below group 90 that have no
    // unit, while -1 and 100000 test ids that must not be used as an index. All give null.
    for (int32_t g : {-1, 0, 5, 89, 91, 100000})
        EXPECT_EQ(conv->getUnidadSelGrupo(g), nullptr) << g;
    EXPECT_TRUE(conv->getConversionMedidas());
}

TEST_F(GestionConversionTest, UserChoiceSurvivesAReconfiguration)
{
    // kPa is a unit of the pressure group; km/h is not a unit of the temperature group.
    cfg->escribir_GrupoUnidad(1, 2);
    // Unit 7 belongs to group 3, so as a choice for group 2 it is invalid. The reconfiguration
    // replaces it with configuration 2's own unit, 5, and writes that back to the settings, while
    // the valid choice 2 for group 1 stays.
    cfg->escribir_GrupoUnidad(2, 7);
    conv->verificarConfiguracion(2);
    EXPECT_EQ(cfg->leer_GrupoUnidad(1), 2);
    EXPECT_EQ(conv->getUnidadSelGrupo(1)->getNombre(), "kPa");
    EXPECT_EQ(cfg->leer_GrupoUnidad(2), 5);
    EXPECT_EQ(conv->getUnidadSelGrupo(2)->getNombre(), QString::fromUtf8("°F"));
    // The unit the first configuration wrote is as valid a choice as any.
    EXPECT_EQ(conv->getUnidadSelGrupo(3)->getNombre(), "km/h");
    EXPECT_EQ(conv->getIdConfiguracionUnidades(), 2);
    // And back: every choice is valid now, so nothing changes.
    conv->verificarConfiguracion(1);
    EXPECT_EQ(conv->getUnidadSelGrupo(1)->getNombre(), "kPa");
    EXPECT_EQ(conv->getUnidadSelGrupo(2)->getNombre(), QString::fromUtf8("°F"));
}

TEST_F(GestionConversionTest, NumericConversions)
{
    // A true result means the value is now in the chosen unit, even when it already was and
    // nothing was computed. On false, the value and the source unit come back unchanged. Worked
    // case: 212 °F gives (212 - 32) / 1.8 = 100 °C.
    struct Caso {
        int32_t desde, grupo;
        double valor, esperado;
        bool resultado;
        int32_t unidadFinal;
    } casos[] = {
        {2, 1, 250.0, 2.5, true, 1},      // kPa -> bar
        {3, 1, 14.5037738, 1.0, true, 1}, // psi -> bar
        {1, 1, 3.25, 3.25, true, 1},      // already in the chosen unit
        {5, 2, 212.0, 100.0, true, 4},    // °F -> °C
        {6, 2, 0.0, -273.15, true, 4},    // K -> °C
        {11, 0, 12.0, 12.0, false, 11},   // V belongs to no group
        {903, 90, 7.0, 7.0, false, 903},  // no formula
        {910, 90, 2.5, -2.5, true, 901},  // a signed operand
    };
    for (const Caso& c : casos) {
        TUnidadPtr hacia;
        // No case expects -1, so an output that was never written shows up as a mismatch.
        double v = -1;
        EXPECT_EQ(conv->conversion(unidad(c.desde, c.grupo), c.valor, hacia, v), c.resultado) << c.desde;
        EXPECT_NEAR(v, c.esperado, 1e-9) << c.desde;
        ASSERT_NE(hacia, nullptr);
        EXPECT_EQ(hacia->getId(), c.unidadFinal) << c.desde;
    }
    double v = 0;
    // A null unit gives false, but the value is still copied to the output.
    EXPECT_FALSE(conv->conversion(nullptr, 4.0, v));
    EXPECT_EQ(v, 4.0);
    TUnidadPtr hacia;
    // This overload takes no value: it names the unit a conversion would end in and tells whether
    // one is possible, falling back to the source unit when there is no formula.
    EXPECT_TRUE(conv->conversion(unidad(2, 1), hacia));
    EXPECT_EQ(hacia->getId(), 1);
    EXPECT_FALSE(conv->conversion(unidad(903, 90), hacia));
    EXPECT_EQ(hacia->getId(), 903);
}

TEST_F(GestionConversionTest, OffSwitchPassesValuesThrough)
{
    conv->setConversionMedidas(false);
    EXPECT_EQ(cfg->leer_ConversionMedidas(), 0);
    TUnidadPtr desde = unidad(2, 1), hacia;
    double v = 0;
    EXPECT_FALSE(conv->conversion(desde, 250.0, hacia, v));
    EXPECT_EQ(v, 250.0);
    // Shared pointers compare by address, so the very object passed in must come back, not an
    // equal copy.
    EXPECT_EQ(hacia, desde);
    EXPECT_FALSE(conv->conversion(desde, hacia));
    EXPECT_EQ(hacia, desde);
    QString texto;
    // Even with conversion off the text is normalised: the blanks are trimmed and the comma
    // becomes the local decimal separator.
    EXPECT_FALSE(conv->conversion(desde, QStringLiteral(" 12,5 "), hacia, texto));
    EXPECT_EQ(texto, "12.5");
    EXPECT_EQ(hacia, desde);
    // The switch is read back from the settings file by the next configuration.
    conv->verificarConfiguracion(1);
    EXPECT_FALSE(conv->getConversionMedidas());
}

TEST_F(GestionConversionTest, TextConversions)
{
    // Text is read as a number, converted and formatted again, while a suffix from the colon on is
    // set aside and put back. For "04:15" the 04 doubles to 8, is padded to two digits again and
    // regains ":15". Text holding no number comes back exactly as given, blanks included, whereas
    // "7,5" is rewritten as "7.5" even though its conversion fails.
    struct Caso {
        int32_t desde, grupo;
        const char* texto;
        const char* esperado;
        bool resultado;
    } casos[] = {
        {2, 1, "250", "2.5", true},
        {2, 1, "12,5", "0.125", true}, // comma read as the decimal separator
        {2, 1, " 12.5 ", "0.125", true},
        {1, 1, "3", "3", true},        // the chosen unit
        {902, 90, "+3.0", "+3", true}, // sign kept for a positive number
        {902, 90, "+0", "0", true},    // but not for zero
        {902, 90, "-2", "-2", true},
        {910, 90, "+2", "-2", true},       // a negative result loses the plus
        {901, 90, "05:30", "05:30", true}, // suffix kept, leading zero kept
        {901, 90, "5:30", "5:30", true},
        {909, 90, "04:15", "08:15", true}, // converted before the suffix
        {2, 1, "abc", "abc", false},       // no number: unchanged
        {2, 1, " abc :x", " abc :x", false},
        {903, 90, "7,5", "7.5", false}, // no formula: the number as read
        {11, 0, "12", "12", false},     // no group
        {2, 1, "1e3", "10", true},
        {2, 1, "0.00000000004", "0", true}, // at most ten decimals
    };
    for (const Caso& c : casos) {
        QString v;
        TUnidadPtr hacia;
        EXPECT_EQ(conv->conversion(unidad(c.desde, c.grupo), QString::fromUtf8(c.texto), hacia, v),
                  c.resultado)
            << c.texto;
        EXPECT_EQ(v, QString::fromUtf8(c.esperado)) << c.texto;
    }
    QString v;
    // A unit with id 0 has nothing to convert from, even inside a valid group, and is treated like
    // a null unit.
    EXPECT_FALSE(conv->conversion(unidad(0, 1), QStringLiteral("250"), v));
    EXPECT_EQ(v, "250");
    EXPECT_FALSE(conv->conversion(nullptr, QStringLiteral("250"), v));
    EXPECT_EQ(v, "250");
}

TEST_F(GestionConversionTest, TextConversionsFollowTheLocalDecimalSeparator)
{
    // The converter was already built in SetUp, so the separator has to be looked up at each
    // conversion. Input may use a point or a comma whatever the locale; only the output follows
    // it, as in 1250,5 / 100 = "12,505".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QString v;
    EXPECT_TRUE(conv->conversion(unidad(2, 1), QStringLiteral("12.5"), v));
    EXPECT_EQ(v, "0,125");
    EXPECT_TRUE(conv->conversion(unidad(2, 1), QStringLiteral("1250,5"), v));
    EXPECT_EQ(v, "12,505");
    EXPECT_TRUE(conv->conversion(unidad(2, 1), QStringLiteral("123456"), v));
    EXPECT_EQ(v, "1234,56"); // no group separators
    conv->setConversionMedidas(false);
    EXPECT_FALSE(conv->conversion(unidad(2, 1), QStringLiteral("12.5"), v));
    EXPECT_EQ(v, "12,5");
}

TEST_F(GestionConversionTest, FormulasAreReadOnceAndMissingOnesRememberedAsError)
{
    const auto desde = unidad(903, 90);
    double v = 0;
    // The counter is static and not tied to this converter, so the test compares differences
    // rather than absolute values.
    int64_t antes = TUnidadDAO::consultasRealizadas();
    EXPECT_FALSE(conv->conversion(desde, 7.0, v));
    EXPECT_EQ(TUnidadDAO::consultasRealizadas(), antes + 1);
    // The outer index is the group id and the inner one the source unit id; the target is implied
    // by the group's chosen unit. The size checks guard the indexing that follows.
    const auto& tabla = conv->getUnidadesSel();
    ASSERT_GT(tabla.size(), 90u);
    ASSERT_GT(tabla[90]->factorConversion.size(), 903u);
    EXPECT_EQ(tabla[90]->factorConversion[903], "ERROR");

    // The number, text and unit-only overloads share one cache entry, so the remembered "ERROR"
    // spares all three another query.
    antes = TUnidadDAO::consultasRealizadas();
    EXPECT_FALSE(conv->conversion(desde, 7.0, v));
    QString texto;
    EXPECT_FALSE(conv->conversion(desde, QStringLiteral("7"), texto));
    TUnidadPtr hacia;
    EXPECT_FALSE(conv->conversion(desde, hacia));
    EXPECT_EQ(TUnidadDAO::consultasRealizadas(), antes);

    // A formula found is cached the same way.
    EXPECT_TRUE(conv->conversion(unidad(2, 1), 100.0, v));
    antes = TUnidadDAO::consultasRealizadas();
    EXPECT_TRUE(conv->conversion(unidad(2, 1), 300.0, v));
    EXPECT_DOUBLE_EQ(v, 3.0);
    EXPECT_EQ(TUnidadDAO::consultasRealizadas(), antes);
    EXPECT_EQ(tabla[1]->factorConversion[2], "X$100$/");
}

TEST_F(GestionConversionTest, FormulasThatCannotBeEvaluatedNeverGiveANumber)
{
    // Each formula is found in the database but fails on evaluation, in its own way. For unit 907,
    // 1e200 * 1e200 would be 1e400, beyond the range of a double.
    struct Caso {
        int32_t desde;
        double valor;
        const char* formula;
    } casos[] = {
        {904, 5.0, "X$*"},       // too few operands
        {905, 5.0, "X$1,2,3$+"}, // an operand that is no number
        {906, 5.0, "X$0$/"},     // division by zero
        {907, 1e200, "X$X$*"},   // overflow
        {908, 0.0, "1$X$/"},     // division by the value 0
    };
    for (const Caso& c : casos) {
        TUnidadPtr desde = unidad(c.desde, 90), hacia;
        double v = -1;
        // A failed evaluation looks to the caller just like a missing formula: false, with the
        // value and the unit as they were.
        EXPECT_FALSE(conv->conversion(desde, c.valor, hacia, v)) << c.formula;
        EXPECT_EQ(v, c.valor) << c.formula;
        EXPECT_EQ(hacia, desde) << c.formula;
        // The formula stays cached and the next call fails the same way, without a read.
        const int64_t antes = TUnidadDAO::consultasRealizadas();
        QString texto;
        EXPECT_FALSE(conv->conversion(desde, TGestionConversion::formatearValor(c.valor), hacia, texto));
        EXPECT_EQ(texto, TGestionConversion::formatearValor(c.valor));
        EXPECT_EQ(hacia, desde);
        EXPECT_EQ(TUnidadDAO::consultasRealizadas(), antes);
        // The entry keeps the formula instead of turning into "ERROR", because the failure may
        // depend on the value alone.
        EXPECT_EQ(conv->getUnidadesSel()[90]->factorConversion[static_cast<size_t>(c.desde)],
                  QString::fromUtf8(c.formula));
    }
    // Each failing formula is logged once.
    const QString registro = log();
    // Every formula has failed twice by now, once as a number and once as text, yet five formulas
    // leave just five log entries.
    EXPECT_EQ(registro.count(QStringLiteral("cannot be evaluated")), 5) << registro.toStdString();
    EXPECT_EQ(registro.count(QStringLiteral("\"1$X$/\"")), 1);
    // A formula that failed for one value still converts another.
    double v = 0;
    // Operands keep their written order, so "1$X$/" is 1 / X and 4 gives 0.25.
    EXPECT_TRUE(conv->conversion(unidad(908, 90), 4.0, v));
    EXPECT_DOUBLE_EQ(v, 0.25);
}

TEST_F(GestionConversionTest, SavedUnitsRebuildTheTable)
{
    double v = 0;
    // Fills the cache with the kPa to bar formula, which must not survive once the target of group
    // 1 changes.
    EXPECT_TRUE(conv->conversion(unidad(2, 1), 100.0, v));
    TLista lista;
    lista.setElemento(unidad(3, 1));
    lista.setElemento(unidad(8, 3));
    // The result is 1 for two saved units, so it is not a count of them.
    EXPECT_EQ(conv->guardarUnidades(lista), 1);
    EXPECT_EQ(cfg->leer_GrupoUnidad(1), 3);
    EXPECT_EQ(cfg->leer_GrupoUnidad(3), 8);
    EXPECT_EQ(conv->getUnidadSelGrupo(1)->getId(), 3);
    // Cached formulas lead to the old target. Had "X$100$/" been kept, kPa would still be
    // converted to bar and labelled psi.
    EXPECT_TRUE(conv->getUnidadesSel()[1]->factorConversion.empty());
    EXPECT_TRUE(conv->conversion(unidad(1, 1), 1.0, v));
    EXPECT_NEAR(v, 14.5037738, 1e-9);
    EXPECT_TRUE(conv->conversion(unidad(7, 3), 100.0, v));
    EXPECT_NEAR(v, 62.1371192, 1e-9);
}

TEST_F(GestionConversionTest, MagnitudesGroupsAndUnits)
{
    TListaPtr magnitudes = conv->getMagnitudesConversion();
    ASSERT_NE(magnitudes, nullptr);
    QStringList nombres;
    for (int32_t i = 0; i < magnitudes->numElementos(); ++i)
        nombres << magnitudes->getElemento<TMagnitud>(i)->getNombre();
    EXPECT_EQ(nombres, (QStringList{"Pressure", "Temperature", "Speed", "Distance"}));

    TListaPtr conversion = TMagnitudDAO::obtenerMagnitudesConversion(3);
    ASSERT_NE(conversion, nullptr);
    EXPECT_EQ(conversion->getElemento<TMagnitud>(0)->getNombre(), QString::fromUtf8("Presión"));

    // The configuration's unit first, the others by name.
    TListaPtr grupos = conv->getGrupoUnidades(2, 2);
    ASSERT_NE(grupos, nullptr);
    ASSERT_EQ(grupos->numElementos(), 1);
    auto temperatura = grupos->getElemento<TGrupoUnidad>(0);
    EXPECT_EQ(temperatura->getId(), 2);
    QStringList unidades;
    for (int32_t i = 0; i < temperatura->getUnidades()->numElementos(); ++i)
        unidades << temperatura->getUnidades()->getElemento<TUnidad>(i)->getNombre();
    // °F leads because it is configuration 2's unit; K and °C follow in name order.
    EXPECT_EQ(unidades, (QStringList{QString::fromUtf8("°F"), "K", QString::fromUtf8("°C")}));
    EXPECT_EQ(temperatura->getUnidades()->getElemento<TUnidad>(0)->getIdGrupoUnidad(), 2);

    TListaPtr configuracion = conv->getUnidadesConfiguracion(2);
    ASSERT_EQ(configuracion->numElementos(), 4);
    EXPECT_EQ(configuracion->getElemento<TUnidad>(0)->getId(), 3);
    EXPECT_EQ(configuracion->getElemento<TUnidad>(3)->getId(), 10);
    EXPECT_EQ(configuracion->getElemento<TUnidad>(3)->getIdGrupoUnidad(), 4);

    TUnidadPtr psi = conv->getUnidad(3);
    ASSERT_NE(psi, nullptr);
    EXPECT_EQ(psi->getNombre(), "psi");
    EXPECT_EQ(psi->getIdGrupoUnidad(), 1);
    EXPECT_EQ(psi->getGraficable(), 1);
    EXPECT_EQ(conv->getUnidad(4242), nullptr);

    // Applied to 100 °C, this gives 100 * 1.8 = 180, then 180 + 32 = 212 °F. An operator needs no
    // "$" after it, which is why "*32" runs together.
    EXPECT_EQ(TUnidadDAO::obtenerFactorConversion(4, 5), "X$1.8$*32$+");
    // The query routine reports a missing pair as an empty string; it is the converter that stores
    // it as "ERROR".
    EXPECT_EQ(TUnidadDAO::obtenerFactorConversion(4, 9), "");
    EXPECT_EQ(TUnidadDAO::obtenerUnidadesToConversion(1, 1)->numElementos(), 2);
    EXPECT_EQ(TUnidadDAO::obtenerUnidadesConversion(2)->numElementos(), 3);
    EXPECT_EQ(TUnidadDAO::obtenerUnidadesMagnitud(4)->numElementos(), 1);
}

TEST_F(GestionConversionTest, MagnitudesOfLiveValues)
{
    auto medida = [](TUnidadPtr u) {
        auto m = std::make_shared<TMedidaDinamica>(nullptr, 0);
        m->setUnidad(std::move(u));
        return m;
    };
    TLista medidas;
    medidas.setElemento(medida(unidad(11, 0)));
    medidas.setElemento(medida(unidad(2, 1)));
    TListaPtr m = TMagnitudDAO::obtenerMagnitudesMedidas(&medidas, 1);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->numElementos(), 2);
    // Voltage was added first but Pressure comes first, so the result does not follow the order of
    // the measurements.
    EXPECT_EQ(m->getElemento<TMagnitud>(0)->getNombre(), "Pressure");
    EXPECT_EQ(m->getElemento<TMagnitud>(1)->getNombre(), "Voltage");
    TLista vacia;
    EXPECT_EQ(TMagnitudDAO::obtenerMagnitudesMedidas(&vacia, 1), nullptr);
    // One measurement without a unit makes the whole result null, although the other two still
    // have theirs.
    medidas.setElemento(medida(nullptr));
    EXPECT_EQ(TMagnitudDAO::obtenerMagnitudesMedidas(&medidas, 1), nullptr);
}

TEST_F(GestionConversionTest, ReadFailuresOfTheQueryRoutinesAreCaught)
{
    // Takes the database away only after SetUp has used it to put the configuration in force. From
    // here on the query routines answer with null or an empty string instead of throwing.
    TDataModule_BD::setInstancia(nullptr);
    EXPECT_EQ(TUnidadDAO::obtenerUnidad(1), nullptr);
    EXPECT_EQ(TUnidadDAO::obtenerFactorConversion(2, 1), "");
    EXPECT_EQ(TMagnitudDAO::obtenerMagnitudesGrupos(1), nullptr);
    EXPECT_EQ(TGrupoUnidadDAO::obtenerGruposUnidades(1, 1), nullptr);
    // The pair is then remembered as "ERROR".
    double v = 0;
    // Unit 3 has not been converted in this test, so its formula is not cached and the failing
    // read is really attempted.
    EXPECT_FALSE(conv->conversion(unidad(3, 1), 1.0, v));
    EXPECT_EQ(conv->getUnidadesSel()[1]->factorConversion[3], "ERROR");
    // Putting a configuration in force lets the failure reach the caller.
    EXPECT_THROW(conv->verificarConfiguracion(1), EKorvex);
}

} // namespace
