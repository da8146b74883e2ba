/*
 * Tests a replaceable clock and an event pump whose time limits follow that clock. A ManualClock
 * is installed through a ScopedClock, and code that asks Clock::current() then sees its time, so a
 * wait of 15 seconds ends without real delay. When the ScopedClock leaves its block, the manual
 * clock is no longer the current one.
 */
#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"

#include <gtest/gtest.h>

#include <QTimer>

using namespace korvex;

TEST(Clock, TickCountWrapsAt32Bits)
{
    // The start lies 16 ticks below 2^32, so advancing by 32 wraps the counter to 16, and the
    // elapsed ticks still come out as 32.
    auto clock = std::make_shared<ManualClock>(0xFFFFFFF0LL);
    ScopedClock scoped(clock);
    const uint32_t antes = Clock::current()->tickCount();
    EXPECT_EQ(antes, 0xFFFFFFF0u);
    clock->advance(0x20);
    const uint32_t despues = Clock::current()->tickCount();
    EXPECT_EQ(despues, 0x10u);
    EXPECT_EQ(Clock::ticksElapsed(antes, despues), 0x20u);
}

TEST(Clock, InstallAndRestore)
{
    auto clock = std::make_shared<ManualClock>(5);
    {
        ScopedClock scoped(clock);
        EXPECT_EQ(Clock::current()->ms(), 5);
        Clock::current()->sleepMs(15000);
        EXPECT_EQ(Clock::current()->ms(), 15005);
    }
    EXPECT_NE(Clock::current().get(), clock.get());
    const int64_t a = Clock::current()->ms();
    EXPECT_GE(Clock::current()->ms(), a);
}

TEST(MessagePump, LongWaitTakesNoRealTimeWithAManualClock)
{
    auto clock = std::make_shared<ManualClock>();
    ScopedClock scoped(clock);
    EXPECT_FALSE(MessagePump::esperarHasta([] { return false; }, 15000, 40));
    EXPECT_GE(clock->ms(), 15000);
    // The wait advances in steps of 40 ms, so it may pass the limit by one step at most.
    EXPECT_LT(clock->ms(), 15000 + 41);
    EXPECT_FALSE(MessagePump::esperarHasta([] { return false; }, -1));
    EXPECT_TRUE(MessagePump::esperarHasta([] { return true; }, -1));
}

TEST(MessagePump, DeliversEventsAndNests)
{
    auto clock = std::make_shared<ManualClock>();
    ScopedClock scoped(clock);
    bool fired = false;
    int32_t depthInside = -1;
    bool innerDone = false;
    QTimer::singleShot(0, [&] {
        fired = true;
        depthInside = MessagePump::profundidad();
        // A pump inside a pump.
        QTimer::singleShot(0, [&] { innerDone = true; });
        MessagePump::esperarHasta([&] { return innerDone; }, 1000);
    });
    EXPECT_TRUE(MessagePump::esperarHasta([&] { return fired && innerDone; }, 1000));
    EXPECT_GE(depthInside, 1);
    EXPECT_EQ(MessagePump::profundidad(), 0);
}
