// The value history of a curve as plain data: the window, the full array, sample texts and the snapshot
// replayed backwards and forwards.
#include "screens/overview/displaylib/grafica/DatoGrafica.h"

#include "screens_grafica/MedidasGrafica.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korvex;
using namespace korvex::grafica;

namespace {

// Inserts k consecutive whole numbers starting at desde, as text with a point separator. Because
// the values count up, a test can tell from a value which sample it was: llenar(d, 12) inserts 1
// to 12.
void llenar(TDatoGrafica& d, int32_t k, int32_t desde = 1)
{
    for (int32_t i = 0; i < k; ++i)
        d.insertarNuevoValor(QString::number(desde + i), QLatin1Char('.'));
}

} // namespace

// The history starts with a full window of zeros, so the newest index is 119 before any sample.
// Each sample moves both ends by one: after 7 the window is 7 to 126, with the samples 1 to 7 at
// its end and zeros before them.
TEST(DatoGrafica, ANewHistoryShowsZerosAndTheWindowFollowsEverySample)
{
    TDatoGrafica d(3, 120);
    EXPECT_EQ(test::ventanaHistoria(d), std::vector<double>(120, 0.0));
    EXPECT_EQ(d.getIndMinimoVal(), 0);
    EXPECT_EQ(d.getIndMaximoVal(), 119);
    llenar(d, 7);
    EXPECT_EQ(d.getIndMaximoVal(), 119 + 7);
    EXPECT_EQ(d.getIndMinimoVal(), 7);
    const std::vector<double> v = test::ventanaHistoria(d);
    EXPECT_EQ(v.back(), 7.0);
    EXPECT_EQ(v[v.size() - 7], 1.0);
    EXPECT_EQ(v[v.size() - 8], 0.0);
}

TEST(DatoGrafica, TheSampleReachingTheLastIndexFillsTheArrayAndTheNextDropsTheOldest)
{
    TDatoGrafica d(0, 120);
    // The newest index starts at 119, so this many samples bring it exactly to the last one. The
    // first sample lands at index 120, right behind the initial zeros.
    llenar(d, kUltimoIndice - 119);
    EXPECT_EQ(d.getIndMaximoVal(), kUltimoIndice);
    EXPECT_EQ(d.getValor(0), 0.0);
    EXPECT_EQ(d.getValor(120), 1.0);
    // With the array full the newest index stays put and the contents move down one place instead:
    // sample 1 goes from index 120 to 119, and the former newest to the last index but one.
    d.insertarNuevoValor(QStringLiteral("5000"), QLatin1Char('.'));
    EXPECT_EQ(d.getIndMaximoVal(), kUltimoIndice);
    EXPECT_EQ(d.getValor(kUltimoIndice), 5000.0);
    EXPECT_EQ(d.getValor(119), 1.0);
    EXPECT_EQ(d.getValor(kUltimoIndice - 1), double(kUltimoIndice - 119));
}

// With a comma as separator both "12.5" and "12,5" are read, but with a point "12,5" is
// unreadable. A leading "<" and blanks are skipped. Unreadable texts repeat the previous sample,
// as do those that overflow a double, such as "1e400", so no infinity or NaN enters the curve.
TEST(DatoGrafica, SampleTextsReadByTheDecimalSeparatorOrRepeatThePreviousValue)
{
    struct Caso {
        const char* texto;
        QChar separador;
        double esperado;
    };
    // Each case follows the sample 7.
    const Caso casos[] = {
        {"12.5", QLatin1Char('.'), 12.5}, {"12.5", QLatin1Char(','), 12.5}, {"12,5", QLatin1Char(','), 12.5},
        {"12,5", QLatin1Char('.'), 7.0},  {" <3", QLatin1Char('.'), 3.0},   {"< 3", QLatin1Char(','), 3.0},
        {"", QLatin1Char('.'), 7.0},      {"nan", QLatin1Char('.'), 7.0},   {"1e400", QLatin1Char('.'), 7.0},
        {"-1e400", QLatin1Char(','), 7.0}, {"inf", QLatin1Char('.'), 7.0},  {"---", QLatin1Char('.'), 7.0},
        {"-0.25", QLatin1Char('.'), -0.25},
    };
    for (const Caso& c : casos) {
        // A fresh history per case keeps one case's result from becoming the value the next one
        // repeats.
        TDatoGrafica d(0, 10);
        d.insertarNuevoValor(QStringLiteral("7"), c.separador);
        d.insertarNuevoValor(QString::fromUtf8(c.texto), c.separador);
        EXPECT_EQ(d.getValor(d.getIndMaximoVal()), c.esperado) << c.texto << " " << c.separador.toLatin1();
        EXPECT_EQ(d.ultValor(), c.esperado) << c.texto;
    }
    TDatoGrafica d(0, 10);
    d.insertarNuevoValor(QStringLiteral("x"), QLatin1Char('.'));
    EXPECT_EQ(d.getValor(d.getIndMaximoVal()), 0.0) << "no previous value: 0";
}

// With a window of 10 and 12 samples the newest index is 9 + 12 = 21, so the snapshot holds 22
// elements. REW and FF move its window by 5 and clamp at the ends: 21, 16, 11, then 9 instead of
// 6, because the window must still hold 10 values.
TEST(DatoGrafica, TheSnapshotReplaysWithinItsBounds)
{
    TDatoGrafica d(0, 10);
    llenar(d, 12);
    d.crearValoresSTOP();
    EXPECT_EQ(d.longitudSTOP(), d.getIndMaximoVal() + 1);
    EXPECT_EQ(d.getIndMaximoValSTOP(), 21);
    // FF at the end of the snapshot changes nothing.
    d.actualizarFF();
    EXPECT_EQ(d.getIndMaximoValSTOP(), 21);
    d.actualizarREW();
    EXPECT_EQ(d.getIndMaximoValSTOP(), 16);
    d.actualizarREW();
    EXPECT_EQ(d.getIndMaximoValSTOP(), 11);
    d.actualizarREW();
    EXPECT_EQ(d.getIndMaximoValSTOP(), 9) << "REW stops at numValores - 1";
    EXPECT_EQ(d.getIndMinimoValSTOP(), 0);
    d.actualizarREW();
    EXPECT_EQ(d.getIndMaximoValSTOP(), 9) << "REW at index 0 changes nothing";
    // Samples keep arriving into the live history while the snapshot stays.
    llenar(d, 3, 100);
    // The live history has grown by three, but the snapshot is a copy and keeps its length and its
    // last value, 12.
    EXPECT_EQ(d.longitudSTOP(), 22);
    EXPECT_EQ(d.getValorSTOP(21), 12.0);
    // Three steps would already pass the end (9, 14, 19, then 21 instead of 24); the further ones
    // check that the clamp holds.
    for (int i = 0; i < 5; ++i)
        d.actualizarFF();
    EXPECT_EQ(d.getIndMaximoValSTOP(), 21) << "FF stops at the snapshot's last element";
    d.borrarValoresSTOP();
    EXPECT_EQ(d.longitudSTOP(), 0);
}

TEST(DatoGrafica, PercentagesMapTheRangeOntoZeroToHundredAndAnEmptyRangeOntoZero)
{
    // A history with a percentage range stores its samples as a share of that range: in -10 to 10,
    // the value 5 is 15/20, or 75. desdePorcentaje is the way back.
    TDatoGrafica d(0, 10, true, 4, -10, 10, QStringLiteral("bar"));
    ASSERT_NE(d.getDatoPorcentaje(), nullptr);
    for (auto [v, p] : {std::pair{-10.0, 0.0}, {10.0, 100.0}, {0.0, 50.0}, {5.0, 75.0}}) {
        // obtenerValorEje converts its argument in place, so it works on a copy and v stays
        // available for the check of the way back.
        double x = v;
        d.obtenerValorEje(x);
        EXPECT_DOUBLE_EQ(x, p) << v;
        EXPECT_DOUBLE_EQ(d.getDatoPorcentaje()->desdePorcentaje(p), v);
    }
    // A range of 0 to 0 has no width to divide by, so the sample 12 is stored as 0.
    TDatoGrafica vacio(0, 10, true, 5, 0, 0, QStringLiteral("V"));
    vacio.insertarNuevoValor(QStringLiteral("12"), QLatin1Char('.'));
    EXPECT_EQ(vacio.getValor(vacio.getIndMaximoVal()), 0.0);
    EXPECT_TRUE(std::isfinite(vacio.ultValor()));
    // Without a percentage range the value passes through unchanged.
    TDatoGrafica sin(0, 10);
    double x = 3;
    sin.obtenerValorEje(x);
    EXPECT_EQ(x, 3.0);
}
