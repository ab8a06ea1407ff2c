/*
 * Runs a FrameAnimation on a Stage whose Clock is moved by hand, and checks which frame is
 * current, which frames were entered and which children show. Time passes only in clock.runFrames,
 * so each expected frame follows from counting: a playing animation gains one frame per clock
 * frame, while a goto enters its frame at once. Most tests put the animation on the stage with the
 * fixture's helper first, because off the stage the clock does not move it. Scripts and the frame
 * callback run inside the goto or the tick that enters a frame, so their effects can be checked
 * right after it.
 */
#include "display/FrameAnimation.h"

#include "display/Stage.h"
#include "support/Box.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

class FrameAnimationTest : public ::testing::Test {
protected:
    // The stage keeps its own reference to the animation, and the returned one lets the test go on
    // controlling it.
    std::shared_ptr<FrameAnimation> onStage(int frames)
    {
        auto animation = std::make_shared<FrameAnimation>(frames);
        stage->addChild(animation);
        return animation;
    }
    // Only frames entered after this call are collected; the frame that is current at the time is
    // not reported.
    void record(FrameAnimation& animation)
    {
        animation.setFrameChanged([this](int frame) { entered.push_back(frame); });
    }

    // Declared before the stage, which is built on it, and so destroyed after it.
    Clock clock;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(clock);
    std::vector<int> entered;
};

TEST_F(FrameAnimationTest, PlaysOneFramePerStageFrameAndWrapsToTheFirst)
{
    auto animation = onStage(3);
    record(*animation);
    clock.runFrames(2);
    EXPECT_EQ(animation->currentFrame(), 1); // it starts stopped
    EXPECT_TRUE(entered.empty());

    animation->play();
    // Five ticks from frame 1 give 2, 3, the wrap to 1, then 2 and 3. Frame 1 is missing at the
    // front because play() does not enter the current frame again.
    clock.runFrames(5);
    EXPECT_EQ(entered, (std::vector<int> { 2, 3, 1, 2, 3 }));
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(FrameAnimationTest, ScriptsRunOnEnteringTheirFrameAfterTheContent)
{
    auto animation = onStage(5);
    auto child = std::make_shared<Box>(QString(), QRectF(0, 0, 10, 10));
    // A range with equal ends covers just that one frame.
    animation->showChildOnFrames(child, 3, 3);
    std::vector<std::string> log;
    animation->setFrameChanged([&](int frame) { log.push_back("frame " + std::to_string(frame)); });
    animation->addFrameScript(
        3, [&] { log.push_back(child->isVisible() ? "script sees the child" : "script too early"); });

    animation->gotoAndStop(3);
    // Both entries are there without a tick: the goto itself shows the child, calls the callback
    // and then runs the script, in that order.
    EXPECT_EQ(log, (std::vector<std::string> { "frame 3", "script sees the child" }));
    animation->gotoAndStop(3); // the current frame is entered again
    EXPECT_EQ(log.size(), 4u);

    log.clear();
    // Frame 1 is logged by the goto, frames 2 and 3 by the two ticks.
    animation->gotoAndPlay(1);
    clock.runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string> { "frame 1", "frame 2", "frame 3", "script sees the child" }));
}

TEST_F(FrameAnimationTest, ScriptThatStopsOrJumpsWinsOverPlaying)
{
    auto animation = onStage(10);
    animation->addFrameScript(2, [&] { animation->stop(); });
    animation->addFrameScript(4, [&] { animation->gotoAndPlay(8); });
    // Entering frame 2 runs its script within this call, and the stop() in it outlasts the "play"
    // of the goto, so the three ticks change nothing.
    animation->gotoAndPlay(2);
    clock.runFrames(3);
    EXPECT_EQ(animation->currentFrame(), 2);
    EXPECT_FALSE(animation->isPlaying());

    animation->play();
    clock.runFrames(2); // 3, 4 -> 8
    EXPECT_EQ(animation->currentFrame(), 8);
    // One more tick reaches 9, so the jump made by the script left the animation playing.
    clock.runFrames(1);
    EXPECT_EQ(animation->currentFrame(), 9);
}

TEST_F(FrameAnimationTest, LabelsAndIgnoredGotos)
{
    auto animation = onStage(61);
    animation->addLabel("start", 2);
    animation->addLabel("done", 3);
    animation->addLabel("error", 31);

    // A label holds from its own frame until the next labelled one: frame 30 is still "done", 31
    // is "error". Before the first label the answer is empty.
    const struct {
        int frame;
        const char* label;
    } cases[]
        = { { 1, "" }, { 2, "start" }, { 3, "done" }, { 30, "done" }, { 31, "error" }, { 61, "error" } };
    for (const auto& c : cases) {
        animation->gotoAndStop(c.frame);
        EXPECT_EQ(animation->currentLabel(), c.label) << "frame " << c.frame;
    }

    animation->gotoAndStop("done");
    EXPECT_EQ(animation->currentFrame(), 3);
    animation->gotoAndPlay("error");
    EXPECT_EQ(animation->currentFrame(), 31);
    EXPECT_TRUE(animation->isPlaying());

    // Recording starts only now, so an empty list proves that none of the three gotos entered a
    // frame. With 61 frames, 0 and 62 lie just outside the range. An ignored gotoAndStop does not
    // stop the playing either.
    record(*animation);
    animation->gotoAndStop("missing");
    animation->gotoAndStop(0);
    animation->gotoAndPlay(62);
    EXPECT_EQ(animation->currentFrame(), 31);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_TRUE(entered.empty());
}

TEST_F(FrameAnimationTest, ChildrenShowOnlyOnTheirFrameRanges)
{
    auto animation = onStage(6);
    auto early = std::make_shared<Box>(QString(), QRectF(0, 0, 10, 10));
    auto twice = std::make_shared<Box>(QString(), QRectF(0, 0, 10, 10));
    animation->showChildOnFrames(early, 1, 2);
    animation->showChildOnFrames(twice, 2, 3);
    // A second range for the same child adds to the first, and the child is not added to the
    // animation twice, hence two children below. Both ends of a range belong to it.
    animation->showChildOnFrames(twice, 5, 5);
    EXPECT_EQ(early->parent(), animation.get());
    EXPECT_EQ(animation->children().size(), 2u);

    const struct {
        int frame;
        bool early;
        bool twice;
    } cases[] = { { 1, true, false }, { 2, true, true }, { 3, false, true }, { 4, false, false },
        { 5, false, true }, { 6, false, false } };
    for (const auto& c : cases) {
        animation->gotoAndStop(c.frame);
        EXPECT_EQ(early->isVisible(), c.early) << "frame " << c.frame;
        EXPECT_EQ(twice->isVisible(), c.twice) << "frame " << c.frame;
    }
}

TEST_F(FrameAnimationTest, TicksOnlyOnAStageAndOnceAFrame)
{
    auto animation = std::make_shared<FrameAnimation>(20);
    animation->play();
    clock.runFrames(2);
    EXPECT_EQ(animation->currentFrame(), 1); // not on a stage

    stage->addChild(animation);
    animation->play();
    clock.runFrames(2);
    EXPECT_EQ(animation->currentFrame(), 3);

    animation->stop(); // stopped and played again before the next frame: still one step a frame
    animation->play();
    clock.runFrames(1);
    EXPECT_EQ(animation->currentFrame(), 4);

    animation->stop();
    clock.runFrames(2);
    // The goto enters 10 at once and the one tick makes it 11.
    animation->gotoAndPlay(10);
    clock.runFrames(1);
    EXPECT_EQ(animation->currentFrame(), 11);

    animation->removeFromParent();
    clock.runFrames(2);
    EXPECT_EQ(animation->currentFrame(), 11);
    stage->addChild(animation); // back on the stage: it waits for play()
    clock.runFrames(2);
    EXPECT_EQ(animation->currentFrame(), 11);
    animation->play();
    clock.runFrames(1);
    EXPECT_EQ(animation->currentFrame(), 12);
}

// The splash: it stops on its 40th frame and removes itself, dropping the last reference. Built
// apart from its control block, so that its memory is freed at once and may be reused.
TEST_F(FrameAnimationTest, ScriptMayRemoveAndDestroyTheAnimation)
{
    std::shared_ptr<FrameAnimation> splash(new FrameAnimation(60));
    stage->addChild(splash);
    // The script holds a plain pointer, as a shared one stored inside the animation would keep it
    // alive for ever and the weak pointer would never expire.
    FrameAnimation* raw = splash.get();
    raw->addFrameScript(40, [raw] {
        raw->stop();
        raw->removeFromParent();
    });
    raw->play();
    const std::weak_ptr<FrameAnimation> watch = splash;
    // From here on the stage holds the only reference.
    splash.reset();

    // Frame 1 plus 38 ticks is 39, one short of the script.
    clock.runFrames(38);
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(watch.lock()->currentFrame(), 39);
    // The script drops the last reference while the animation is still in the middle of entering
    // frame 40, so nothing may touch the animation after the script returns.
    clock.runFrames(1);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(stage->children().empty());

    std::shared_ptr<FrameAnimation> next(new FrameAnimation(5)); // may take the same address
    stage->addChild(next);
    next->play();
    // Reaching 3 after two ticks shows that nothing left over from the first animation disturbs
    // one at the same address.
    clock.runFrames(2);
    EXPECT_EQ(next->currentFrame(), 3);
}

// The help: it rests on frame 1, plays from frame 2 when its button is released, hides itself on
// frame 727 and comes to rest on frame 1 again.
TEST_F(FrameAnimationTest, HelpRestsOnFrameOneAndHidesAtItsLastFrame)
{
    auto help = onStage(727);
    FrameAnimation* raw = help.get();
    help->addFrameScript(1, [raw] { raw->stop(); });
    help->addFrameScript(727, [raw] { raw->setVisible(false); });
    auto button = std::make_shared<Box>(QString(), QRectF(0, 0, 80, 40));
    button->setName("helpButton");
    // Added without a frame range, so the button can be pressed while the help rests on frame 1.
    // The point (10, 10) used below lies inside it.
    help->addChild(button);
    const Subscription helpUp
        = button->addEventListener(EventType::PointerUp, [raw](Event&) { raw->gotoAndPlay(2); });

    help->gotoAndPlay(1);
    clock.runFrames(3);
    EXPECT_EQ(help->currentFrame(), 1);
    EXPECT_FALSE(help->isPlaying());

    stage->pointerDown({ 10, 10 });
    EXPECT_EQ(help->currentFrame(), 1); // it acts on the release
    stage->pointerUp({ 10, 10 });
    EXPECT_EQ(help->currentFrame(), 2);
    // The release entered frame 2, and 2 + 724 = 726.
    clock.runFrames(724);
    EXPECT_EQ(help->currentFrame(), 726);
    EXPECT_TRUE(help->isVisible());
    clock.runFrames(1);
    EXPECT_EQ(help->currentFrame(), 727);
    EXPECT_FALSE(help->isVisible());
    // Hiding does not stop the ticks: the first of the ten wraps from 727 to 1, whose script stops
    // the animation, and the other nine do nothing.
    clock.runFrames(10);
    EXPECT_EQ(help->currentFrame(), 1);
    EXPECT_FALSE(help->isPlaying());
}

} // namespace
} // namespace ink
