/*
 * Checks that a MultiStateControl shows the face of its current state and hides the others. The
 * fixture adds three states and keeps their faces in the same order, so each test switches by
 * number or label and then compares the visibility of all faces at once. The last test puts the
 * control on a stage to see who receives a press.
 */
#include "display/MultiStateControl.h"

#include "display/Stage.h"
#include "support/Box.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

// A tick box: not ticked, ticked, not ticked and marked as missing.
class MultiStateControlTest : public ::testing::Test {
protected:
    MultiStateControlTest()
    {
        for (const char* label : { "off", "on", "missing" }) {
            auto face = std::make_shared<Box>(QString(), QRectF(0, 0, 40, 40));
            // The name of the face equals the label, but states are chosen by the label passed to
            // addState.
            face->setName(label);
            faces.push_back(face);
            tick->addState(label, face);
        }
        tick->setName("tick1");
    }

    // One entry per face, in the order the states were added.
    std::vector<bool> shown() const
    {
        std::vector<bool> result;
        for (const NodePtr& face : faces)
            result.push_back(face->isVisible());
        return result;
    }

    std::shared_ptr<MultiStateControl> tick = std::make_shared<MultiStateControl>();
    std::vector<NodePtr> faces;
};

TEST_F(MultiStateControlTest, ShowsOnlyTheCurrentStatesFace)
{
    EXPECT_EQ(tick->stateCount(), 3);
    // The first state added is current without a goto. States count from 1 and the vector from 0,
    // so state 2 has faces[1].
    EXPECT_EQ(tick->currentState(), 1);
    EXPECT_EQ(tick->currentLabel(), "off");
    EXPECT_EQ(shown(), (std::vector<bool> { true, false, false }));
    EXPECT_EQ(tick->face(2), faces[1]);
    EXPECT_EQ(faces[2]->parent(), tick.get());

    tick->gotoState(3);
    EXPECT_EQ(tick->currentLabel(), "missing");
    EXPECT_EQ(shown(), (std::vector<bool> { false, false, true }));
    tick->gotoState("on");
    EXPECT_EQ(tick->currentState(), 2);
    EXPECT_EQ(shown(), (std::vector<bool> { false, true, false }));
}

TEST_F(MultiStateControlTest, UnknownStatesAreIgnored)
{
    // Starts from 2, so that a wrong fallback to the first state would show.
    tick->gotoState(2);
    for (int number : { 0, 4, -1 })
        tick->gotoState(number);
    // Labels are matched with their case, so "ON" is not "on".
    tick->gotoState("ON");
    EXPECT_EQ(tick->currentState(), 2);
    EXPECT_EQ(shown(), (std::vector<bool> { false, true, false }));
    EXPECT_EQ(tick->face(0), nullptr);
    EXPECT_EQ(tick->face(4), nullptr);

    MultiStateControl empty;
    // With no states the number is 0, which is never a valid state.
    EXPECT_EQ(empty.currentState(), 0);
    EXPECT_EQ(empty.currentLabel(), "");
    empty.gotoState(1);
    EXPECT_EQ(empty.currentState(), 0);
}

TEST_F(MultiStateControlTest, PressOnAFaceIsAPressOnTheControl)
{
    Clock clock;
    auto stage = std::make_shared<Stage>(clock);
    stage->addChild(tick);
    NodePtr pressed;
    const Subscription press
        = stage->addEventListener(EventType::PointerDown, [&](Event& e) { pressed = e.target; });
    // The point lies on the visible face, yet the event names the control as its target.
    stage->pointerDown({ 20, 20 });
    EXPECT_EQ(pressed, tick);
}

} // namespace
} // namespace ink
