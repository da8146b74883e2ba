// The picture resampling worker: its size rule, its quarter turns and the kernel's copy at scale 1.
#include "foundation/utils/HiloReSample.h"
#include "common/TestSupport.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"

#include <QFile>

#include <gtest/gtest.h>

#include <thread>

namespace korvex {
namespace {

QImage cuadros(int w, int h)
{
    QImage i(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            i.setPixel(x, y, qRgba(x * 255 / std::max(1, w - 1), y * 255 / std::max(1, h - 1), (x ^ y) & 1 ? 255 : 0, 255));
    return i;
}

TEST(HiloReSample, TheResultFitsTheBoxAndTurnsOnRequest)
{
    const QImage fuente = cuadros(40, 20);
    struct Caso {
        int ancho, alto, giro;
        QSize esperado;
    };
    const Caso casos[] = {
        {100, 100, 0, {100, 50}}, // enlarged to fill the limiting side
        {20, 20, 0, {20, 10}},
        {40, 20, 90, {20, 40}},   // scaled, then turned: sides swapped
        {40, 20, 270, {20, 40}},
        {0, 20, 0, {}},           // no valid scale: done, with an empty result
    };
    for (const Caso& c : casos) {
        THiloReSample hilo(false, fuente, c.ancho, c.alto, c.giro);
        while (!hilo.getTerminated())
            std::this_thread::yield();
        EXPECT_EQ(hilo.getTmp().size(), c.esperado.isValid() ? c.esperado : QSize(0, 0)) << c.ancho << " " << c.giro;
    }
    // A clockwise turn puts the top-left corner at the top right.
    THiloReSample giro(false, fuente, 40, 20, 90);
    while (!giro.getTerminated())
        std::this_thread::yield();
    EXPECT_EQ(giro.getTmp().pixel(19, 0), fuente.pixel(0, 0));
    THiloReSample contrario(false, fuente, 40, 20, 1);
    while (!contrario.getTerminated())
        std::this_thread::yield();
    EXPECT_EQ(contrario.getTmp().pixel(0, 39), fuente.pixel(0, 0));
}

TEST(HiloReSample, AtScaleOneTheKernelCopiesThePicture)
{
    const QImage fuente = cuadros(33, 17);
    EXPECT_EQ(THiloReSample::ajustarSinMensajes(fuente, 33, 17), fuente);
    EXPECT_EQ(THiloReSample::ajustarProcesandoMensajes(fuente, 33, 17), fuente);
    // A flat colour stays flat at any size.
    QImage plano(7, 5, QImage::Format_ARGB32);
    plano.fill(qRgb(10, 200, 30));
    const QImage grande = THiloReSample::ajustarSinMensajes(plano, 71, 51);
    ASSERT_EQ(grande.size(), QSize(71, 51));
    for (int y = 0; y < 51; y += 5)
        for (int x = 0; x < 71; x += 5)
            ASSERT_EQ(grande.pixel(x, y), qRgb(10, 200, 30));
}

using graphics32::TKernelMode;
using graphics32::TResampler;

// The worker's size rule, turns and resampler on pages of the sizes the viewer shows.
TEST(HiloReSample, SizesTurnsAndTheSourcesResampler)
{
    struct Caso {
        QSize fuente;
        int ancho, alto, giro;
        QSize esperado;
    };
    const Caso casos[] = {
        {{2250, 1211}, 1000, 700, 0, {1000, 538}},
        {{100, 50}, 400, 400, 0, {400, 200}},
        {{1077, 10}, 10000, 5, 0, {538, 5}},  // 538.5 to even
        {{1079, 10}, 10000, 5, 0, {540, 5}},  // 539.5 to even
        {{2250, 1211}, 1000, 700, 90, {538, 1000}},
        {{2250, 1211}, 1000, 700, 270, {538, 1000}},
        {{2250, 1211}, 1000, 700, -90, {1000, 538}},
        {{0, 0}, 100, 100, 0, {0, 0}},
    };
    for (const Caso& c : casos) {
        TBitmap32 fuente(c.fuente.isEmpty() ? QImage() : cuadros(c.fuente.width(), c.fuente.height()));
        THiloReSample hilo(false, fuente, c.ancho, c.alto, c.giro);
        ASSERT_TRUE(esperarHiloReSample(hilo));
        EXPECT_EQ(hilo.getTmp().size(), c.esperado) << c.fuente.width() << " " << c.giro;
        EXPECT_EQ(fuente.Resampler(), TResampler::lanczos(TKernelMode::kmTableNearest, 32));
    }
    // The document viewer's form reads the table with linear blending and never turns.
    TBitmap32 fuente(cuadros(200, 100));
    THiloReSample hilo(false, fuente, 50, 50);
    ASSERT_TRUE(esperarHiloReSample(hilo));
    EXPECT_EQ(hilo.getTmp().size(), QSize(50, 25));
    EXPECT_EQ(fuente.Resampler(), TResampler::lanczos(TKernelMode::kmTableLinear, 32));
    EXPECT_EQ(hilo.tmp().Resampler(), TResampler::lanczos(TKernelMode::kmTableLinear, 32));
}

TEST(HiloReSample, AWaitThatRunsOutStopsTheWorker)
{
    test::TempFolder dir;
    establecerFicheroLog(std::make_shared<TFicheroLog>(dir.path()));
    Clock::install(std::make_shared<ManualClock>());
    TBitmap32 fuente(cuadros(2250, 1211));
    THiloReSample hilo(false, fuente, 1999, 1077);
    EXPECT_FALSE(esperarHiloReSample(hilo, 0));
    establecerFicheroLog(nullptr);
    Clock::install(std::make_shared<SystemClock>());
    QFile log(dir.path() + QLatin1String(TFicheroLog::kCarpeta) + QLatin1String(TFicheroLog::kFichero));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              "02/01/2026 03:04:05 ERROR --> esperarHiloReSample: no result after 0 ms, the scaling was stopped\r\n\r\n\r\n");
    EXPECT_TRUE(hilo.isInterruptionRequested());
    // The stopped worker still reports done; what it leaves is empty.
    ASSERT_TRUE(hilo.esperarTerminado(30000));
    EXPECT_TRUE(hilo.getTmp().isNull());
}

} // namespace
} // namespace korvex
