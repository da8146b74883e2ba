// The poll and demo timers of the session engine: created stopped, started and stopped together.
#include "engine/core/Unit_GestionTimerDataCom.h"

#include "foundation/utils/MessagePump.h"

#include <gtest/gtest.h>

using namespace korvex;

TEST(TimerDataCom, NeitherTimerFiresBeforeActivationAndBothStopTogether)
{
    int poll = 0, demo = 0;
    TGestionTimerDataCom t([&poll] { ++poll; }, [&demo] { ++demo; });
    EXPECT_EQ(t.TimerDataCom.interval(), 100);
    EXPECT_EQ(t.TimerValoresDemo.interval(), 1500);
    // The wait is longer than the poll's 100 ms interval, so a poll timer already running at
    // construction would have counted at least once by now.
    MessagePump::esperar(150);
    EXPECT_EQ(poll, 0);
    EXPECT_EQ(demo, 0);

    t.activarTimer();
    EXPECT_TRUE(t.TimerDataCom.isActive());
    EXPECT_TRUE(t.TimerValoresDemo.isActive());
    EXPECT_TRUE(MessagePump::esperarHasta([&poll] { return poll > 0; }, 5000));

    t.desactivarTimer();
    EXPECT_FALSE(t.TimerDataCom.isActive());
    EXPECT_FALSE(t.TimerValoresDemo.isActive());
    const int antes = poll;
    MessagePump::esperar(150);
    EXPECT_EQ(poll, antes);
    // The demo count stays 0 because the timers are stopped at the first poll tick, about 100 ms
    // after the start, long before the 1500 ms interval ends.
    EXPECT_EQ(demo, 0);
}

TEST(TimerDataCom, EmptyHandlersDoNothing)
{
    TGestionTimerDataCom t(nullptr, nullptr);
    // The 150 ms that follow let the poll interval run out once with no handler behind it.
    t.activarTimer();
    MessagePump::esperar(150);
    t.desactivarTimer();
    EXPECT_FALSE(t.TimerDataCom.isActive());
}
