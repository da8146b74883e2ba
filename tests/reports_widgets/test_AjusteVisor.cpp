// The viewer's arithmetic: fitting, zoom steps, centring and area placement on a 1653 x 2339 page.
#include "reports/widgets/viewer/AjusteVisor.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

constexpr int kAncho = 1653;
constexpr int kAlto = 2339;

TEST(AjusteVisor, ZoomStepsFollowThePageAndStopAtItsBounds)
{
    struct Caso {
        QSize desde;
        bool mas;
        QSize hasta;
    } casos[] = {
        {{565, 800}, true, {671, 950}},
        {{671, 950}, true, {777, 1100}},
        {{777, 1100}, false, {671, 950}},
        {{300, 400}, false, {176, 250}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(visor::pasoZoom(c.desde, c.mas, kAncho, kAlto), c.hasta) << c.desde.height() << " " << c.mas;

    EXPECT_TRUE(visor::canZoomMas(1652, kAncho));
    EXPECT_FALSE(visor::canZoomMas(1653, kAncho));
    EXPECT_FALSE(visor::canZoomMas(0, 0));
    EXPECT_TRUE(visor::canZoomMenos(201));
    EXPECT_FALSE(visor::canZoomMenos(200));
    EXPECT_FALSE(visor::canZoomMenos(150));

    // Scroll positions keep the same part of the page in view.
    EXPECT_EQ(visor::scrollTrasZoom({10, 20}, 671, 777, true), QPoint(10 + 42, 95));
    EXPECT_EQ(visor::scrollTrasZoom({100, 200}, 777, 671, false), QPoint(100 - 42, 125));
}

TEST(AjusteVisor, FitsLeaveRoomForTheFrameAndTheScrollBar)
{
    struct Caso {
        QSize visor;
        QSize horizontal;
    } casos[] = {
        {{700, 500}, {679, 961}},
        {{700, 1200}, {696, 985}},
        {{700, 984}, {679, 961}}, // the width fitted would be 984.85 high: one pixel short
        {{700, 985}, {696, 985}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(visor::ajusteHorizontal(c.visor, kAncho, kAlto), c.horizontal) << c.visor.height();

    EXPECT_EQ(visor::ajusteVertical({700, 500}, kAncho, kAlto), QSize(351, 496));
    // The whole page: by height when the width would be too tall, by width otherwise.
    EXPECT_EQ(visor::ajustar({700, 500}, {kAncho, kAlto}), QSize(351, 496));
    EXPECT_EQ(visor::ajustar({700, 1200}, {kAncho, kAlto}), QSize(696, 985));
    EXPECT_EQ(visor::ajustar({700, 500}, {0, 0}), std::nullopt);
}

TEST(AjusteVisor, CentringPutsTheImageInTheMiddleOrAtTheEdge)
{
    struct Caso {
        QSize visor;
        QSize imagen;
        QPoint esquina; // left, top
    } casos[] = {
        {{704, 504}, {600, 400}, {50, 50}},
        {{704, 504}, {601, 401}, {50, 50}},   // 49.5 to even
        {{704, 504}, {800, 400}, {0, 50}},    // wider: left 0
        {{704, 504}, {683, 900}, {0, 0}},     // taller, 17 px of slack: left 0
        {{704, 504}, {682, 900}, {9, 0}},     // 18 px: centred
        {{704, 504}, {800, 900}, {0, 0}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(visor::centrar(c.visor, c.imagen), c.esquina) << c.imagen.width() << "x" << c.imagen.height();
}

TEST(AjusteVisor, AnAreaBecomesARectangleOfTheShownBitmap)
{
    EXPECT_EQ(visor::rectArea(2500, 1000, 5000, 2000, 1000, 700), QRect(250, 70, 250, 70));
    // Products beyond 32 bits and truncation toward zero.
    EXPECT_EQ(visor::rectArea(0, 0, 10000, 10000, 2339, 1653), QRect(0, 0, 2339, 1653));
    EXPECT_EQ(visor::rectArea(3333, 6667, 3334, 6668, 1000, 700), QRect(333, 466, 0, 0));
}

} // namespace
} // namespace korvex
