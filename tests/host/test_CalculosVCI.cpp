// The computations of the host's VCI queries that need no VCI, as tables: the supply voltage, the
// firmware comparison, the units of a unit sequence and the help context of a screen.
#include "host/adapter/CalculosVCI.h"

#include "foundation/types/EKorvex.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace korvex;

namespace {

class LocalGuard {
public:
    explicit LocalGuard(const QLocale& l) : antes_(QLocale()) { QLocale::setDefault(l); }
    ~LocalGuard() { QLocale::setDefault(antes_); }

private:
    QLocale antes_;
};

} // namespace

TEST(CalculosVCI, VoltajeDeLaLecturaEnBruto)
{
    LocalGuard punto(QLocale::c());
    struct Caso {
        uint8_t alto, bajo;
        bool vl8;
        const char* texto;
    };
    const Caso casos[] = {
        {0, 0, true, "14.52"}, {0, 0, false, "18.16"}, {0, 100, true, "5.91"}, {0, 100, false, "6.85"},
        {0x03, 0xE8, true, "450.85"}, // x = 1000
    };
    for (const Caso& c : casos)
        EXPECT_EQ(textoVoltajeVCI(c.alto, c.bajo, c.vl8), QLatin1String(c.texto))
            << int(c.alto) << " " << int(c.bajo) << " " << c.vl8;
    // The regional decimal separator, and no thousands separator.
    LocalGuard coma(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(textoVoltajeVCI(0, 0, true), QStringLiteral("14,52"));
    EXPECT_EQ(textoVoltajeVCI(0x03, 0xE8, true), QStringLiteral("450,85"));
    EXPECT_EQ(textoVoltajeVCI(0x0F, 0xA0, false).contains(QLatin1Char('.')), false); // x = 4000: thousands
}

TEST(CalculosVCI, ComparaVersionesPorSusOchoReglas)
{
    struct Caso {
        const char* T;
        const char* V;
        bool vl8;
        bool armIgual;
        int32_t esperado;
    };
    const Caso casos[] = {
        // 1: the VCI did not answer.
        {"3.21", "-6", false, true, 0},
        // 2: an error code passed on.
        {"3.21", "-33", false, true, -33},
        {"3.21", "-12", true, true, -12},
        // 3: equal; on VL8 the ARM versions decide.
        {"3.21", "3.21", false, false, 4},
        {"3.21", "3.21", true, true, 4},
        {"3.21", "3.21", true, false, 0},
        // 4: same first five, lengths differ.
        {"3.21.07", "3.21.", false, true, 3},
        {"3.21.", "3.21.07", false, true, 0},
        // 5: same first five, both longer than 6: the pair at 11, else the pair at 8.
        {"V3.21.05.10", "V3.21.07.10", false, true, 3},
        {"V3.21.07.10", "V3.21.05.10", false, true, 0},
        {"V3.21.07.10", "V3.21.05.12", false, true, 3},
        {"V3.21.05.12", "V3.21.07.10", false, true, 0},
        // 6: same first four, by the "b" at 6, else the digit at 5.
        {"3.214", "3.215b", false, true, 0},
        {"3.215b", "3.214", false, true, 3},
        {"3.214", "3.215", false, true, 3},
        {"3.215", "3.214", false, true, 0},
        {"3.215b", "3.216b", false, true, 3},
        // 7: same first two, the digit at 4.
        {"3.21", "3.20", false, true, 0},
        {"3.21", "3.22", false, true, 1},
        {"3.21", "3.25", false, true, 2},
        {"3.21", "3.31", false, true, 2},
        // 8: the number at 1..2; one more with the digit at 4 "1" against "3" is 1.
        {"10.3", "09.1", false, true, 0},
        {"10.3", "11.1", false, true, 1},
        {"10.3", "11.2", false, true, 2},
        {"10.3", "12.1", false, true, 2},
    };
    for (const Caso& c : casos) {
        bool preguntado = false;
        const int32_t r = comparaVersionesVCI(QLatin1String(c.T), QLatin1String(c.V), c.vl8, [&] {
            preguntado = true;
            return c.armIgual;
        });
        EXPECT_EQ(r, c.esperado) << c.T << " / " << c.V << " vl8 " << c.vl8;
        // The ARM versions are asked only for equal versions on VL8 hardware.
        EXPECT_EQ(preguntado, c.vl8 && QLatin1String(c.T) == QLatin1String(c.V)) << c.T << " / " << c.V;
    }
    // A rule that reads a digit where there is none: an exception, which the method turns into -1.
    EXPECT_THROW(comparaVersionesVCI("3.2", "3.x", false, {}), EKorvex);
    EXPECT_THROW(comparaVersionesVCI("ab", "cd", false, {}), EKorvex);
    EXPECT_THROW(comparaVersionesVCI("3.21", "-x", false, {}), EKorvex);
}

TEST(CalculosVCI, UnidadesDeLaSecuenciaPorGrupoYPosicion)
{
    // Candidates in list order; 155 and 129 twice to show "first" against "every".
    const std::vector<int32_t> ids = {45, 43, 22, 29, 31, 155, 33, 129, 36, 37, 103, 38, 125, 52, 197,
                                      155, 120, 135, 111, 83, 137, 123, 79, 121, 25, 122, 44, 47};
    const auto elegidos = [&](const QString& s) {
        std::vector<int32_t> r;
        for (size_t i : unidadesElegidas(s, ids))
            r.push_back(ids[i]);
        return r;
    };
    const auto con = [](std::initializer_list<int> posiciones, int longitud = 22) {
        QString s(longitud, QLatin1Char('0'));
        for (int p : posiciones)
            s[p - 1] = QLatin1Char('1');
        return s;
    };
    struct Caso {
        QString secuencia;
        std::vector<int32_t> unidades;
    };
    const Caso casos[] = {
        {con({2}), {45, 43, 44}},
        {con({3}), {22, 122}},
        {con({4}), {43, 25, 122}},
        {con({6}), {29}},
        {con({7}), {31}},
        {con({9}), {33, 47, 155}},
        {con({10}), {36, 129}},
        {con({12}), {37, 103}},
        {con({13}), {38, 125}},
        {con({15}), {52, 197, 155}},
        {con({16}), {120, 135, 129}},
        {con({18}), {111, 83}},
        {con({19}), {137, 123}},
        {con({21}), {79}},
        {con({22}), {121}},
        // Every flag set: the first flag of each group only.
        {QString(22, QLatin1Char('1')),
         {45, 43, 44, 29, 33, 47, 155, 37, 103, 52, 197, 155, 111, 83, 79}},
        // Positions that are no flags are not read; no flag chooses nothing.
        {con({1, 5, 8, 11, 14, 17, 20}), {}},
        // A flag beyond the end of a short sequence is not set.
        {con({6}, 8), {29}},
        {QStringLiteral("0"), {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(elegidos(c.secuencia), c.unidades) << c.secuencia.toStdString();
    // A flag whose units are not candidates adds nothing.
    EXPECT_TRUE(unidadesElegidas(con({22}), {1, 2, 3}).empty());
    EXPECT_THROW(unidadesElegidas(QString(), ids), EKorvex);
}

TEST(CalculosVCI, ContextoDeAyudaPorPantalla)
{
    struct Caso {
        TFrameActual frame;
        int32_t tipoVehiculo;
        bool nafta;
        uint8_t esperado;
    };
    const Caso casos[] = {
        {INICIAL, -1, false, 0},
        {DIAGNOSIS, 1, false, 15},
        {BASICLIVEDATA, 1, true, 71},
        {SELECCIONMANUALNAFTA, 1, true, 57},
        {SELECCIONMANUALNAFTA, 4, true, 25},
        {SELECCIONMANUALNAFTA, 2, true, 26},
        {SELECCIONMANUALNAFTA, -1, false, 26},
        {SELECCION, 2, true, 49},
        {SELECCION, 2, false, 1},
        {SELECCION, 1, true, 1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(contextoAyuda(c.frame, c.tipoVehiculo, c.nafta), c.esperado) << int(c.frame);
}
