// The value-text rule of live values, under a point and under a comma as decimal separator.
#include "screens/overview/displaylib/TextoValor.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::displaylib;

namespace {

// A runtime measurement without unit (id 0): its raw text uses "." as the runtime sends it.
TMedidaDataCom medida(double resolucion, int32_t tratamiento, const QString& valor, bool estado = false)
{
    TMedidaDataCom m(nullptr);
    m.setUnidad(std::make_shared<TUnidad>(0, QString()));
    m.setIdResolucion(resolucion);
    m.setTratamientoResolucion(tratamiento);
    m.setValor(valor);
    m.setEsEstado(estado);
    return m;
}

struct Caso {
    double resolucion;
    int32_t tratamiento;
    const char* valor;
    const char* esperado; // with "." as separator; the comma run swaps it
};

const Caso kCasos[] = {
    {0.01, 1, "12.3456", "12.34"},
    {0.01, 2, "12.3456", "12.35"},
    {0.01, 4, "12.3456", "12.35"},
    {0.01, 3, "12.3456", "12.34"},
    {1, 2, "2.5", "2"}, // ties to even
    {1, 2, "3.5", "4"},
    {1, 1, "12.7", "12"},
    {1, 4, "12.3", "13"},
    {1, 4, "12.0", "13"},
    {0.1, 1, "12.345", "12.3"},
    {0.1, 2, "12.345", "12.3"},
    {0.1, 4, "12.345", "12.4"},
    {0.1, 1, "12.345:ABC", "12.3:ABC"},
    {0.1, 2, "12:30.7", "12:30.7"}, // only the part before the colon is treated
    {0.5, 1, "12.345678", "12.345678"},
    {0.5, 1, "-3.25", "-3.25"},
    {5, 2, "12.34", "12.3"}, // a resolution without separator rounds to one decimal
    {0.01, 9, "12.3456", "12.3456"},
    {0.01, 1, "12", "12"},
    {0.01, 2, "12", "12"},
    {1, 4, "12", "12"},
    {0.1, 4, "12", "12"},
    // Holds the separator but is no number: no value, never an exception.
    {0.01, 2, "1.2.3", "-----"},
    {0.01, 4, "1.A", "-----"},
    {1, 2, "A.B", "-----"},
    // Cutting never reads the text: a word with a separator is only cut.
    {0.1, 1, "AB.CDE", "AB.C"},
};

class ReglaValor : public ::testing::TestWithParam<QChar> {};

} // namespace

TEST_P(ReglaValor, TheTableOfResolutionsAndTreatments)
{
    const QChar ds = GetParam();
    for (const Caso& c : kCasos) {
        QString esperado = QString::fromUtf8(c.esperado);
        if (esperado != QLatin1String("-----"))
            esperado.replace(QLatin1Char('.'), ds);
        const TMedidaDataCom m = medida(c.resolucion, c.tratamiento, QString::fromUtf8(c.valor));
        const QString contexto = QStringLiteral("%1 / %2 / %3").arg(c.resolucion).arg(c.tratamiento).arg(c.valor);
        EXPECT_EQ(obtenerValorResolucion_DATA_COM(m, ds), esperado) << contexto.toStdString();
        // The runtime display text: converted (no converter installed: the same unit) and unconverted.
        EXPECT_EQ(obtenerValorMedidaActual_DATA_COM(m, true, ds), esperado) << contexto.toStdString();
        EXPECT_EQ(obtenerValorMedidaActual_DATA_COM(m, false, ds), esperado) << contexto.toStdString();
    }
}

TEST_P(ReglaValor, ConvertedValuesKeepThreeDecimalsAndStatesComeBackAsSent)
{
    const QChar ds = GetParam();
    const QString t = QStringLiteral("12") + ds + QStringLiteral("34567");
    for (double res : {0.01, 1.0, 0.5, 0.0})
        for (int trat : {1, 2, 4})
            EXPECT_EQ(aplicarResolucion(t, res, trat, true, ds), QStringLiteral("12") + ds + QStringLiteral("345"));
    EXPECT_EQ(aplicarResolucion(QStringLiteral("12"), 0.01, 2, true, ds), QStringLiteral("12"));
    EXPECT_EQ(aplicarResolucion(QStringLiteral("1") + ds + QStringLiteral("2345:30"), 0.01, 2, true, ds),
              QStringLiteral("1") + ds + QStringLiteral("234:30"));

    const TMedidaDataCom estado = medida(0.01, 2, QStringLiteral("1.2345 OPEN"), true);
    EXPECT_EQ(obtenerValorResolucion_DATA_COM(estado, ds), QStringLiteral("1.2345 OPEN"));
    EXPECT_EQ(obtenerValorMedidaActual_DATA_COM(estado, false, ds), QStringLiteral("1.2345 OPEN"));
}

INSTANTIATE_TEST_SUITE_P(Separadores, ReglaValor, ::testing::Values(QChar(u'.'), QChar(u',')),
                         [](const auto& i) { return i.param == u'.' ? "Punto" : "Coma"; });

TEST(ReglaValorComa, ARawPointBecomesTheCommaBeforeTheResolution)
{
    // A unit-less value: the runtime's "." becomes the comma, then the resolution applies.
    EXPECT_EQ(obtenerValorResolucion_DATA_COM(medida(0.01, 1, QStringLiteral("3.75")), u','), QStringLiteral("3,75"));
    EXPECT_EQ(obtenerValorResolucion_DATA_COM(medida(0.1, 1, QStringLiteral("3.75")), u','), QStringLiteral("3,7"));
    // Resolution 0 leaves the text as it came.
    EXPECT_EQ(obtenerValorResolucion_DATA_COM(medida(0, 2, QStringLiteral("12.3456")), u'.'), QStringLiteral("12.3456"));
    // Resolution 0: no replacement for the panels' rule, the graphs' unconverted form still replaces.
    EXPECT_EQ(obtenerValorResolucion_DATA_COM(medida(0, 1, QStringLiteral("3.75")), u','), QStringLiteral("3.75"));
    EXPECT_EQ(obtenerValorMedidaActual_DATA_COM(medida(0, 1, QStringLiteral("3.75")), false, u','),
              QStringLiteral("3,75"));
}

TEST(ReglaValorNumeros, NumbersAsTextAndBack)
{
    const struct {
        const char* texto;
        double esperado;
    } lecturas[] = {{"2 048.5", 2048.5}, {"", 0}, {"  7,25 ", 7.25}, {"abc", 0}, {"-12.5", -12.5}, {"1.2.3", 0}};
    for (const auto& l : lecturas) {
        EXPECT_DOUBLE_EQ(convertirTextoValor(QString::fromUtf8(l.texto), u'.'), l.esperado) << l.texto;
        EXPECT_DOUBLE_EQ(convertirTextoValor(QString::fromUtf8(l.texto), u','), l.esperado) << l.texto;
    }
    EXPECT_EQ(textoNumero(12.34 + 0.01, u'.'), QStringLiteral("12.35"));
    EXPECT_EQ(textoNumero(0.00001, u','), QStringLiteral("1E-5"));
    EXPECT_EQ(textoNumero(12.5, u','), QStringLiteral("12,5"));
    EXPECT_EQ(textoNumero(-0.0, u'.'), QStringLiteral("0"));
    EXPECT_FALSE(leerNumero(QStringLiteral("1.5"), u',').has_value());
    EXPECT_EQ(leerNumero(QStringLiteral("12."), u'.'), 12.0);
}
