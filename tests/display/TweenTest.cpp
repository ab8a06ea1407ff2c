/*
 * Runs tweens of a node on a stage under a hand-driven clock and compares the node's values with
 * the easing curve. A test starts a tween, moves the clock by frames or milliseconds, then reads
 * the node, the completion flag and isRunning(). Nothing moves between those clock calls, so exact
 * times can be checked. The later tests cover how tweens end: by time, by losing their properties
 * to a newer tween, by stop() or with their Tweener.
 */
#include "display/Tween.h"

#include "display/Stage.h"
#include "support/Box.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

using Property = Tweener::Property;

// Reads back the value a tween of this property drives, so one test body can serve all properties.
// Rotation leaves the switch and is returned at the end.
double value(const Node& node, Property property)
{
    switch (property) {
    case Property::X:
        return node.x();
    case Property::Y:
        return node.y();
    case Property::ScaleX:
        return node.scaleX();
    case Property::ScaleY:
        return node.scaleY();
    case Property::Width:
        return node.width();
    case Property::Height:
        return node.height();
    case Property::Rotation:
        break;
    }
    return node.rotation();
}

// The members are built in the order they are declared, since the stage needs the clock and the
// tweener needs the stage; they are destroyed in reverse, the tweener before both. The
// constructor's body runs after all of them exist, so it can already add the node.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() { stage->addChild(node); }

    Clock clock;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(clock);
    Tweener tweener { *stage };
    NodePtr node = std::make_shared<Box>(QString(), QRectF(0, 0, 100, 50));
};

// The curve is 1 - 2^(-10k), with k held to 0..1: k = 0.1 gives 1 - 1/2 and k = 0.5 gives 1 - 1/32
// = 0.96875. At k = 1 the formula alone would give 1 - 1/1024, about 0.999, so the end has to be
// exactly 1 by a rule of its own.
TEST(TweenEase, ExponentialOutAndExactlyOneAtTheEnd)
{
    const struct {
        double k;
        double share;
    } cases[] = { { -1, 0 }, { 0, 0 }, { 0.1, 0.5 }, { 0.5, 0.96875 }, { 0.999, 1 - std::exp2(-9.99) },
        { 1, 1 }, { 3, 1 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Tweener::ease(c.k), c.share) << "k = " << c.k;
    // EXPECT_DOUBLE_EQ above allows a few units of rounding; the end value allows none.
    EXPECT_EQ(Tweener::ease(1), 1.0);
}

// Each property, from its value to 200 more over 400 ms: 24 frames, k = 0.25 after 6 and 0.5
// after 12; at the end exactly the target.
struct PropertyCase {
    const char* name;
    Property property;
    double from;
};

// GoogleTest finds this by the argument's namespace and shows the case's name in messages instead
// of its raw bytes.
void PrintTo(const PropertyCase& c, std::ostream* os)
{
    *os << c.name;
}

class TweenProperty : public TweenTest, public ::testing::WithParamInterface<PropertyCase> { };

TEST_P(TweenProperty, FollowsTheCurveAndEndsExactly)
{
    const auto [name, property, from] = GetParam();
    // The case's start value must be what the fixture's node really has: scale 1 and a box of 100
    // x 50.
    ASSERT_DOUBLE_EQ(value(*node, property), from);
    const double to = from + 200;
    tweener.start(node, 400, { { property, to } });

    clock.runFrames(6);
    // The share at k = 0.25 is about 0.823, so X stands near 164.6 here and at 193.75 six frames
    // later.
    EXPECT_NEAR(value(*node, property), from + 200 * (1 - std::exp2(-2.5)), 1e-9);
    clock.runFrames(6);
    EXPECT_NEAR(value(*node, property), from + 200 * 0.96875, 1e-9);
    clock.runFrames(12);
    EXPECT_DOUBLE_EQ(value(*node, property), to);
}

INSTANTIATE_TEST_SUITE_P(All, TweenProperty,
    ::testing::Values(PropertyCase { "X", Property::X, 0 }, PropertyCase { "Y", Property::Y, 0 },
        PropertyCase { "ScaleX", Property::ScaleX, 1 }, PropertyCase { "ScaleY", Property::ScaleY, 1 },
        PropertyCase { "Width", Property::Width, 100 }, PropertyCase { "Height", Property::Height, 50 },
        PropertyCase { "Rotation", Property::Rotation, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, StartedBetweenFramesEndsExactlyAtItsEndTimeAndCompletesOnce)
{
    // Starting at 5 puts the end at 405, between the frames at 400 and about 416.7, so the end may
    // not wait for the next frame.
    clock.advance(5);
    int completions = 0;
    const int id = tweener.start(node, 400, { { Property::X, 100 }, { Property::Rotation, 90 } }, [&] {
        ++completions;
        EXPECT_EQ(node->x(), 100); // the final values are set first
        EXPECT_EQ(clock.now(), 405);
    });
    EXPECT_EQ(id, 1);

    clock.advanceTo(404.9);
    EXPECT_LT(node->x(), 100);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tweener.isRunning(id));

    clock.advanceTo(405);
    EXPECT_EQ(node->x(), 100);
    EXPECT_EQ(node->rotation(), 90);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweener.isRunning(id));

    node->setX(7); // nothing moves it any more
    clock.runFrames(30);
    EXPECT_EQ(node->x(), 7);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenOfTheSameNode)
{
    bool secondDone = false;
    tweener.start(node, 100, { { Property::X, 50 } }, [&] {
        tweener.start(node, 100, { { Property::X, 0 } }, [&] { secondDone = true; });
    });
    // One advance covers both tweens: the second must start at 100, when the first ends, to be
    // done at 200.
    clock.advance(200);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(node->x(), 0);
}

TEST_F(TweenTest, NewTweenTakesOverOnlyTheSameFieldsOfTheSameNode)
{
    NodePtr other = std::make_shared<Box>(QString(), QRectF(0, 0, 10, 10));
    stage->addChild(other);
    int oldDone = 0;
    int newDone = 0;
    const int old
        = tweener.start(node, 400, { { Property::X, 100 }, { Property::Y, 100 } }, [&] { ++oldDone; });
    const int elsewhere = tweener.start(other, 400, { { Property::X, 100 } });
    clock.runFrames(6);
    // Six frames are 100 ms, so this one runs from 100 to 500 and is at k = 0.75 when the old one
    // ends at 400.
    const int replacing = tweener.start(node, 400, { { Property::X, -100 } }, [&] { ++newDone; });

    clock.advanceTo(400);
    EXPECT_EQ(oldDone, 1); // it kept Y, so it still ends and completes
    EXPECT_EQ(node->y(), 100);
    EXPECT_GT(node->x(), -100);
    EXPECT_LT(node->x(), 0); // X follows the new tween only
    EXPECT_EQ(other->x(), 100);
    EXPECT_FALSE(tweener.isRunning(elsewhere));
    EXPECT_FALSE(tweener.isRunning(old));

    clock.advanceTo(500);
    EXPECT_EQ(node->x(), -100);
    EXPECT_EQ(newDone, 1);
    EXPECT_FALSE(tweener.isRunning(replacing));
}

// Width drives scaleX and Height scaleY, so they replace the scale tweens and the other way round.
TEST_F(TweenTest, TweenLeftWithoutPropertiesEndsWithoutCompletion)
{
    const struct {
        Tweener::Targets first;
        Tweener::Targets second;
    } cases[] = {
        { { { Property::X, 100 } }, { { Property::X, 50 } } },
        { { { Property::ScaleX, 2 }, { Property::ScaleY, 2 } },
            { { Property::Width, 300 }, { Property::Height, 10 } } },
        { { { Property::Height, 10 } }, { { Property::ScaleY, 3 }, { Property::Rotation, 45 } } },
    };
    for (const auto& c : cases) {
        bool firstDone = false;
        const int first = tweener.start(node, 400, c.first, [&] { firstDone = true; });
        clock.runFrames(3);
        const int second = tweener.start(node, 100, c.second);
        // The first tween is gone as soon as start() has taken its last property, before the clock
        // moves again.
        EXPECT_FALSE(tweener.isRunning(first));
        // Goes past 400 ms from the first start as well, so a completion still pending would show
        // up.
        clock.advance(500);
        EXPECT_FALSE(firstDone);
        for (const auto& [property, target] : c.second)
            EXPECT_DOUBLE_EQ(value(*node, property), target);
        EXPECT_FALSE(tweener.isRunning(second));
        // The cases share one node, so scale and rotation go back to their defaults for the next.
        node->setScale(1);
        node->setRotation(0);
    }
}

TEST_F(TweenTest, StopLeavesTheValuesAndSkipsTheCompletion)
{
    bool done = false;
    const int id = tweener.start(node, 400, { { Property::X, 100 } }, [&] { done = true; });
    clock.runFrames(6);
    const double reached = node->x();
    tweener.stop(id);
    EXPECT_FALSE(tweener.isRunning(id));
    clock.advance(1000);
    EXPECT_EQ(node->x(), reached);
    EXPECT_FALSE(done);
    tweener.stop(id); // already stopped: nothing
}

TEST_F(TweenTest, DestroyedTweenerStopsEverything)
{
    bool done = false;
    {
        Tweener local(*stage);
        local.start(node, 400, { { Property::X, 100 } }, [&] { done = true; });
        clock.runFrames(6);
    }
    // The clock outlives the local Tweener, so a tween left behind would still move the node
    // during the next second.
    const double reached = node->x();
    clock.advance(1000);
    EXPECT_EQ(node->x(), reached);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, ZeroDurationAndNullNode)
{
    bool done = false;
    tweener.start(node, 0, { { Property::X, 30 } }, [&] { done = true; });
    EXPECT_FALSE(done); // the end comes when the clock runs, never inside start()
    // No time passes, but the clock still runs what is due now.
    clock.advance(0);
    EXPECT_TRUE(done);
    EXPECT_EQ(node->x(), 30);
    // 0 means that no tween was started; ids count from 1.
    EXPECT_EQ(tweener.start(nullptr, 400, { { Property::X, 1 } }), 0);
}

// The return of a turned, enlarged panel to the page: size and rotation tweened together. The
// size starts from the unturned size, so the first frame does not jump, and it ends exact.
TEST_F(TweenTest, SizeWithRotationStartsSmoothlyAndEndsExactly)
{
    node->setRotation(90);
    node->setScale(1.61);
    tweener.start(
        node, 400, { { Property::Width, 100 }, { Property::Height, 50 }, { Property::Rotation, 0 } });
    clock.runFrames(1);
    // The turned box is 80.5 wide and 161 high. Starting from those sizes would put scaleX at
    // 0.805, below 1, and scaleY at 3.22, above 1.61, so these four bounds catch it. From the
    // unturned size, scaleX is about 1.46 after one frame.
    EXPECT_GT(node->scaleX(), 1);
    EXPECT_LT(node->scaleX(), 1.61);
    EXPECT_GT(node->scaleY(), 1);
    EXPECT_LT(node->scaleY(), 1.61);
    clock.advance(400);
    EXPECT_EQ(node->rotation(), 0);
    EXPECT_DOUBLE_EQ(node->width(), 100);
    EXPECT_DOUBLE_EQ(node->height(), 50);
}

} // namespace
} // namespace ink
