/*
 * Feeds lists of touching fingers to a pinch tracker and checks the zoom steps it returns. The
 * tracker remembers the last pair of fingers, so the first call with a pair gives nothing and
 * later calls give factors against the call before. The order of calls within a test therefore
 * matters.
 */
#include "app/PinchTracker.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

using Finger = PinchTracker::Finger;

TEST(PinchTrackerTest, FactorsAreRelativeToThePreviousMove)
{
    PinchTracker pinch;
    EXPECT_FALSE(pinch.track({ { 1, { 100, 100 } } })); // one finger: no pinch
    EXPECT_FALSE(pinch.track({ { 1, { 100, 100 } }, { 2, { 200, 300 } } })); // the pair starts
    auto step = pinch.track({ { 1, { 100, 100 } }, { 2, { 300, 200 } } });
    ASSERT_TRUE(step);
    EXPECT_DOUBLE_EQ(step->scaleX, 2); // 100 -> 200 wide
    EXPECT_DOUBLE_EQ(step->scaleY, 0.5); // 200 -> 100 high
    EXPECT_EQ(step->centre, QPointF(200, 150));
    step = pinch.track({ { 1, { 50, 100 } }, { 2, { 350, 200 } } });
    ASSERT_TRUE(step);
    EXPECT_DOUBLE_EQ(step->scaleX, 1.5); // against the last move, not the start
    EXPECT_DOUBLE_EQ(step->scaleY, 1);
    EXPECT_FALSE(pinch.track({ { 1, { 50, 100 } }, { 2, { 350, 200 } } })); // no move: no step
}

TEST(PinchTrackerTest, NarrowSpanTakesTheChangeOfDistance)
{
    PinchTracker pinch;
    pinch.track({ { 1, { 0, 0 } }, { 2, { 100, 5 } } });
    // The height stays 5, which is too narrow to measure by, so scaleY follows the distance
    // between the fingers: about 200.06 / 100.12 = 1.998 instead of 5 / 5 = 1.
    const auto step = pinch.track({ { 1, { 0, 0 } }, { 2, { 200, 5 } } });
    ASSERT_TRUE(step);
    EXPECT_DOUBLE_EQ(step->scaleX, 2);
    EXPECT_NEAR(step->scaleY, std::hypot(200, 5) / std::hypot(100, 5), 1e-12);
}

TEST(PinchTrackerTest, OtherFingersOrLiftingStartAfresh)
{
    PinchTracker pinch;
    pinch.track({ { 1, { 0, 0 } }, { 2, { 100, 100 } } });
    EXPECT_FALSE(pinch.track({ { 1, { 0, 0 } }, { 3, { 200, 200 } } })); // a new second finger
    EXPECT_TRUE(pinch.track({ { 1, { 0, 0 } }, { 3, { 100, 100 } } }));
    // A single finger drops the remembered pair, so the same two fingers have to start again on
    // the next call.
    EXPECT_FALSE(pinch.track({ { 1, { 0, 0 } } }));
    EXPECT_FALSE(pinch.track({ { 1, { 0, 0 } }, { 3, { 50, 50 } } }));
    EXPECT_FALSE(pinch.track({ { 1, { 0, 0 } }, { 3, { 0, 0 } } })); // fingers on one spot
}

} // namespace
} // namespace ink
