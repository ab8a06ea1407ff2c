/*
 * Feeds a frame loop hand-picked times in milliseconds and checks when it runs clock frames,
 * repaints, and stops catching up after a stall.
 */
#include "app/FrameLoop.h"

#include "display/Clock.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

class FrameLoopTest : public ::testing::Test {
protected:
    Clock clock { Clock::Mode::Real };
    int repaints = 0;
    FrameLoop loop { clock, [this] { ++repaints; } };
};

TEST_F(FrameLoopTest, RepaintsOnlyWhenAFrameRan)
{
    loop.advanceTo(10);
    EXPECT_EQ(clock.frameCount(), 0u);
    EXPECT_EQ(repaints, 0);
    // Frames fall every 1000 / 60 ms, so those at 16.7 and 33.3 are due by 40: two frames share
    // one repaint.
    loop.advanceTo(40);
    EXPECT_EQ(clock.frameCount(), 2u);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(clock.now(), 40);
}

TEST_F(FrameLoopTest, AfterAStallTheClockCatchesUpAtMostALittleAndThenLags)
{
    int timers = 0;
    clock.setTimeout(500, [&] { ++timers; });
    loop.advanceTo(1000);
    EXPECT_EQ(clock.now(), FrameLoop::maxCatchUp);
    EXPECT_EQ(loop.lag(), 1000 - FrameLoop::maxCatchUp);
    EXPECT_EQ(timers, 0); // app time is still 100 ms: the 500 ms timer is not due
    EXPECT_EQ(clock.frameCount(), 6u);
    // The 900 ms lag is kept, so 1025 means app time 125, just past the frame at 116.7.
    loop.advanceTo(1025);
    EXPECT_EQ(clock.now(), FrameLoop::maxCatchUp + 25);
    EXPECT_EQ(clock.frameCount(), 7u);
}

} // namespace
} // namespace ink
