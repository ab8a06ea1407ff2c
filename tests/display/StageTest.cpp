/*
 * Drives a stage through its input calls, from presses and gestures to keys and input method
 * events, and checks which handlers run, in what order and with which values. Most tests use the
 * fixture's tree, the stage holding outer and outer holding inner, where a press at 10,10 hits
 * inner and climbs from there. Handlers usually append to a shared log, and the fixture holds the
 * subscriptions that keep them registered. Time comes from a Clock that the tests advance
 * themselves.
 */
#include "display/Stage.h"

#include "display/TextField.h"
#include "support/Box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <deque>
#include <gtest/gtest.h>

namespace ink {
namespace {

// Both boxes start at the stage's origin, inner 50 and outer 200 wide and high, so stage and local
// coordinates agree until a test moves something.
class StageTest : public ::testing::Test {
protected:
    StageTest()
    {
        stage->addChild(outer);
        outer->addChild(inner);
        outer->setName("outer");
        inner->setName("inner");
    }

    // The handler stays registered until the test ends or drops it.
    Subscription& record(Node& node, EventType type, const char* name)
    {
        // The lambda keeps only the pointer to the name, so the name must outlive the handler, as
        // string literals do.
        handlers.push_back(node.addEventListener(type, [this, name](Event&) { log.push_back(name); }));
        return handlers.back();
    }
    // A subscription that is not stored ends at once and takes its handler with it, so tests pass
    // theirs through here.
    Subscription& keep(Subscription subscription)
    {
        handlers.push_back(std::move(subscription));
        return handlers.back();
    }

    // Members are destroyed from the last to the first: subscriptions, then the log they write to,
    // then nodes and stage, and the clock at the end.
    Clock clock;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(clock);
    NodePtr outer = std::make_shared<Box>(QString(), QRectF(0, 0, 200, 200));
    NodePtr inner = std::make_shared<Box>(QString(), QRectF(0, 0, 50, 50));
    std::vector<std::string> log;
    // A deque, because push_back leaves references to its elements valid. Tests hold on to a
    // Subscription& while more handlers are added, which a vector could break by reallocating.
    std::deque<Subscription> handlers;
};

TEST_F(StageTest, TargetFirstThenAncestorsThenStageInRegistrationOrder)
{
    record(*stage, EventType::PointerDown, "stage");
    record(*outer, EventType::PointerDown, "outer");
    record(*inner, EventType::PointerDown, "inner1");
    record(*inner, EventType::PointerDown, "inner2");
    // Reset straight away, so it must be missing from the log, as must "up", which listens for
    // another type.
    record(*inner, EventType::PointerDown, "dropped").reset();
    record(*inner, EventType::PointerUp, "up");

    NodePtr target;
    keep(inner->addEventListener(EventType::PointerDown, [&](Event& e) {
        target = e.target;
        EXPECT_EQ(e.currentTarget, inner.get());
        EXPECT_EQ(e.localPos(), QPointF(10, 10));
    }));
    stage->pointerDown({ 10, 10 });

    EXPECT_EQ(log, (std::vector<std::string> { "inner1", "inner2", "outer", "stage" }));
    EXPECT_EQ(target, inner);
}

TEST_F(StageTest, StageHandlerAddedOnTheWayUpGetsTheSameEventAndRemovedOneDoesNot)
{
    Subscription& removed = record(*stage, EventType::PointerDown, "removed");
    // The press reaches inner before the stage. By the time it arrives there, "removed" is gone
    // and "late" is present, so the stage's handlers have to be read on arrival, not when delivery
    // starts.
    keep(inner->addEventListener(EventType::PointerDown, [this, &removed](Event&) {
        record(*stage, EventType::PointerDown, "late");
        removed.reset();
    }));
    stage->pointerDown({ 10, 10 });
    EXPECT_EQ(log, (std::vector<std::string> { "late" }));
}

TEST_F(StageTest, PathIsFixedWhenDeliveryStarts)
{
    record(*outer, EventType::PointerDown, "outer");
    // Unlike the handlers, the chain of nodes is settled beforehand: inner leaves outer during its
    // own handler, and outer still gets the event.
    keep(inner->addEventListener(EventType::PointerDown, [this](Event&) { inner->removeFromParent(); }));
    stage->pointerDown({ 10, 10 });
    EXPECT_EQ(log, (std::vector<std::string> { "outer" }));
}

TEST_F(StageTest, PressOnNothingGoesToTheStage)
{
    NodePtr target;
    keep(stage->addEventListener(EventType::PointerDown, [&](Event& e) { target = e.target; }));
    // Outside both boxes, the larger of which ends at 200, so no child can be the target.
    stage->pointerDown({ 500, 500 });
    EXPECT_EQ(target.get(), stage.get());
    EXPECT_EQ(stage->pointerPosition(), QPointF(500, 500));
}

TEST_F(StageTest, FrameHandlersRunOnceAFrameInRegistrationOrder)
{
    // Handler "a" is registered first but has to drop "b", so it captures this pointer by
    // reference and finds it set by the time frames run.
    Subscription* b = nullptr;
    keep(stage->addFrameHandler([this, &b] {
        log.push_back("a");
        if (b->active()) {
            keep(stage->addFrameHandler([this] { log.push_back("c"); }));
            b->reset();
        }
    }));
    b = &keep(stage->addFrameHandler([this] { log.push_back("b"); }));
    // In the first frame "a" adds "c" and drops "b", so "c" still runs in that frame and "b" does
    // not. In the second, "b" is inactive and no further "c" is added.
    clock.runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string> { "a", "c", "a", "c" }));
}

TEST_F(StageTest, DragKeepsTheOffsetAndOptionalBounds)
{
    inner->setPosition(20, 20);
    stage->pointerDown({ 30, 30 });
    stage->startDrag(inner);
    // The press at 30,30 took inner, at 20,20, by a point 10,10 inside it, so the pointer at
    // 100,130 puts it at 90,120.
    stage->pointerMove({ 100, 130 });
    EXPECT_EQ(QPointF(inner->x(), inner->y()), QPointF(90, 120));

    stage->startDrag(outer, QRectF(0, 0, 10, 10)); // replaces the first drag
    // Far beyond the bounds, so outer stops at their corner, 10,10. inner's own position is
    // relative to outer and stays as it was.
    stage->pointerMove({ 300, 300 });
    EXPECT_EQ(QPointF(outer->x(), outer->y()), QPointF(10, 10));
    EXPECT_EQ(QPointF(inner->x(), inner->y()), QPointF(90, 120));

    stage->stopDrag();
    stage->pointerMove({ 0, 0 });
    EXPECT_EQ(QPointF(outer->x(), outer->y()), QPointF(10, 10));
}

TEST_F(StageTest, RemovingAnAncestorStopsTheDrag)
{
    stage->startDrag(inner);
    // inner remains a child of outer; only the branch above it leaves the stage, and that has to
    // end the drag too.
    stage->removeChild(outer.get());
    EXPECT_EQ(stage->dragged(), nullptr);
}

TEST_F(StageTest, ZoomGestureCarriesBothFactorsToTheNodeUnderTheFingers)
{
    double sx = 0, sy = 0;
    keep(outer->addEventListener(EventType::Zoom, [&](Event& e) {
        sx = e.scaleX;
        sy = e.scaleY;
    }));
    // The point lies in inner while the handler sits on outer. Two different factors would reveal
    // a swap of the axes.
    stage->zoomGesture(1.25, 0.75, { 10, 10 });
    EXPECT_EQ(sx, 1.25);
    EXPECT_EQ(sy, 0.75);
}

TEST_F(StageTest, PressedTextFieldTakesTheFocusAndReportsEdits)
{
    auto field = std::make_shared<TextField>();
    field->setBoxSize(100, 30);
    field->setPosition(300, 300);
    stage->addChild(field);
    int changes = 0;
    keep(field->addEventListener(EventType::Change, [&](Event&) { ++changes; }));

    stage->typeText("lost"); // nothing focused yet
    // Inside the field, which covers 300 to 400 across and 300 to 330 down, and clear of the
    // boxes.
    stage->pointerDown({ 310, 310 });
    // The last character takes two UTF-16 units, and Backspace removes both. The typing and the
    // Backspace report one change each, hence two.
    stage->typeText(QString::fromUtf8("ab\xF0\x9F\x98\x80"));
    stage->keyPress(Stage::Key::Backspace);
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(changes, 2);
}

TEST(Clock, TimersAndFramesRunInTimeOrderAndCanBeCancelled)
{
    Clock clock;
    std::vector<std::string> log;
    clock.setFrameCallback([&] { log.push_back("frame@" + std::to_string(clock.now())); });
    clock.setTimeout(10, [&] { log.push_back("t10"); });
    const auto cancelled = clock.setTimeout(5, [&] { log.push_back("never"); });
    // Due exactly when the first frame is, at 1000 / 60 = 16.67 ms.
    clock.setTimeout(1000.0 / 60.0, [&] { log.push_back("tie"); });
    clock.clearTimeout(cancelled);
    EXPECT_FALSE(clock.isPending(cancelled));

    // The next frame is due at 33.3 ms, so the log holds two timers and one frame, and the clock
    // stops at 20, not at its last event.
    clock.advance(20);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "t10");
    EXPECT_EQ(log[1], "tie"); // a timer due with a frame runs first
    EXPECT_EQ(log[2].substr(0, 8), "frame@16");
    EXPECT_EQ(clock.now(), 20);

    // 20 + 380 = 400 ms. Rounding errors in adding up sixtieths of a second must not push the last
    // frame past the end.
    clock.advance(380);
    EXPECT_EQ(clock.frameCount(), 24u); // 400 ms is exactly 24 frames
}

TEST_F(StageTest, KeysEditAFocusedFieldAndOtherwiseReachTheStageAsShortcuts)
{
    std::vector<std::pair<int, Qt::KeyboardModifiers>> shortcuts;
    keep(stage->addEventListener(EventType::Key, [&](Event& e) {
        shortcuts.push_back({ e.key, e.modifiers });
    }));
    stage->keyDown(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    EXPECT_EQ(shortcuts,
        (std::vector<std::pair<int, Qt::KeyboardModifiers>> { { Qt::Key_Z, Qt::ControlModifier } }));

    auto field = std::make_shared<TextField>();
    stage->addChild(field);
    stage->setFocus(field);
    // Pasted by both Ctrl+V and Shift+Insert below. The two different characters show where the
    // caret went in between.
    QGuiApplication::clipboard()->setText(QStringLiteral("<>"));
    // The keys act on one field in turn, each starting from the text and caret the previous one
    // left. In the notes | marks the caret.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    } keys[] = {
        { Qt::Key_B, Qt::NoModifier, QStringLiteral("b") },
        { Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A") },
        { Qt::Key_Backspace, Qt::NoModifier, {} }, // b|
        { Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16") }, // b<>|
        { Qt::Key_Left, Qt::NoModifier, {} }, // b<|>
        { Qt::Key_Delete, Qt::NoModifier, {} }, // b<|
        { Qt::Key_Home, Qt::NoModifier, {} }, // |b<
        { Qt::Key_Insert, Qt::ShiftModifier, {} }, // <>|b<
        { Qt::Key_Right, Qt::NoModifier, {} }, // <>b|<
        { Qt::Key_V, Qt::NoModifier, QStringLiteral("v") }, // <>bv|<
        { Qt::Key_End, Qt::NoModifier, {} }, // <>bv<|
        { Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a") }, // no edit: still a shortcut
        { Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t") },
        { Qt::Key_F1, Qt::NoModifier, {} },
    };
    for (const auto& k : keys)
        stage->keyDown(k.key, k.modifiers, k.text);
    EXPECT_EQ(field->text(), QStringLiteral("<>bv<"));
    EXPECT_EQ(field->cursorPosition(), 5);
    // One Ctrl+Z came before the field had the focus and one after.
    EXPECT_EQ(shortcuts,
        (std::vector<std::pair<int, Qt::KeyboardModifiers>> {
            { Qt::Key_Z, Qt::ControlModifier }, { Qt::Key_Z, Qt::ControlModifier } }))
        << "a focused field takes its keys, and plain keys it does not use go nowhere";
}

TEST_F(StageTest, InputMethodComposesInTheFocusedFieldUntilTheFocusMoves)
{
    auto first = std::make_shared<TextField>();
    auto second = std::make_shared<TextField>();
    stage->addChild(first);
    stage->addChild(second);
    stage->setFocus(first);
    stage->inputMethod(QInputMethodEvent(QStringLiteral("ka"), {}));
    EXPECT_EQ(first->preeditText(), QStringLiteral("ka"));
    // The next composition goes to second, so "ka" has to be dropped from first as the focus
    // leaves.
    stage->setFocus(second);
    EXPECT_EQ(first->preeditText(), QString());
    stage->inputMethod(QInputMethodEvent(QStringLiteral("ki"), {}));
    EXPECT_EQ(second->preeditText(), QStringLiteral("ki"));
}

} // namespace
} // namespace ink
