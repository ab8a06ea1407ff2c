/*
 * Sends Qt mouse, tablet, touch, wheel, gesture, key and input method events straight to a
 * HostWindow and checks what comes out on the other side. For pointers and zooms that is the log
 * the fixture's stage listeners fill, compared as a whole, so an event too many fails as surely as
 * a missing one. For text it is the focused field and the window's answers to input method
 * queries. Positions are written in stage coordinates and turned into window ones on the way in,
 * so the expected values read like the input.
 */
#include "app/HostWindow.h"

#include "app/AppContext.h"
#include "display/TextField.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace ink {
namespace {

// One event as the stage's listeners heard it. The scales default to 1, so pointer events can be
// written with a type and a point alone. Equality compares the scales exactly, which suits factors
// such as 2 and 1.25 that a double holds without rounding.
struct Delivered {
    EventType type;
    QPointF at;
    double scaleX = 1, scaleY = 1;
    bool operator==(const Delivered&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Delivered; a failed comparison then prints events instead of raw bytes.
void PrintTo(const Delivered& d, std::ostream* os)
{
    *os << "{type " << static_cast<int>(d.type) << " at " << d.at.x() << "," << d.at.y() << " scale "
        << d.scaleX << "," << d.scaleY << "}";
}

// The window is 960 x 852: the stage is shown at 0.75 with bars of 240 on the left and the right,
// so the stage point (x, y) is at (240 + 0.75 x, 0.75 y) in the window.
class HostWindowTest : public ::testing::Test {
protected:
    HostWindowTest()
    {
        // The height sets the scale: 852 / 0.75 is 1136 stage units, and the 480 pixels left
        // between the bars are 640 units across. Another size here makes onWindow wrong.
        window.resize(960, 852);
        for (EventType type :
            { EventType::PointerDown, EventType::PointerMove, EventType::PointerUp, EventType::Zoom })
            m_log.push_back(context.stage().addEventListener(type, [this](Event& e) {
                delivered.push_back({ e.type, e.stagePos, e.scaleX, e.scaleY });
            }));
    }

    // Stage point (100, 200), for example, is window point (315, 150).
    static QPointF onWindow(double x, double y) { return { 240 + 0.75 * x, 0.75 * y }; }
    // Delivery is synchronous and sendEvent takes no ownership, so a temporary event lives long
    // enough and its effects can be checked on the next line.
    void send(QEvent&& event) { QCoreApplication::sendEvent(&window, &event); }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
        Qt::MouseEventSource source = Qt::MouseEventNotSynthesized)
    {
        send(QMouseEvent(type, at, at, at, button, buttons, Qt::NoModifier, source));
    }
    void touch(QEvent::Type type, const QList<QEventPoint>& points)
    {
        send(QTouchEvent(type, &touchScreen, Qt::NoModifier, points));
    }
    // The caller shares ownership with the stage, so a test can take the field out of its parent
    // and still hold it.
    std::shared_ptr<TextField> focusedField()
    {
        auto field = std::make_shared<TextField>();
        context.stage().addChild(field);
        context.stage().setFocus(field);
        return field;
    }

    // Declared before the window, which is built from it and so must be destroyed first.
    AppContext context { {}, AppContext::Mode::Replay };
    HostWindow window { context };
    QPointingDevice touchScreen { QStringLiteral("touch"), 1, QInputDevice::DeviceType::TouchScreen,
        QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0 };
    std::vector<Delivered> delivered;
    // Declared last and so destroyed first, while the vector its listeners write to and the stage
    // they listen on still exist.
    std::vector<Subscription> m_log;
};

// A stroke is the left button from press to release. The hover, the right button pressed in the
// middle of the stroke and the synthesized press each leave no entry in the log.
TEST_F(HostWindowTest, LeftMouseButtonIsThePointerInStageCoordinates)
{
    mouse(QEvent::MouseMove, onWindow(1, 1), Qt::NoButton, Qt::NoButton); // hovering: nothing
    mouse(QEvent::MouseButtonPress, onWindow(100, 200), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, onWindow(110, 220), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonPress, onWindow(5, 5), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    // Window point (225, 900) lies outside the stage, yet the release arrives with its coordinates
    // unclamped; dropping it would leave the pointer down.
    mouse(QEvent::MouseButtonRelease, onWindow(-20, 1200), Qt::LeftButton, Qt::NoButton); // on a bar
    mouse(QEvent::MouseButtonPress, onWindow(7, 7), Qt::LeftButton, Qt::LeftButton,
        Qt::MouseEventSynthesizedBySystem); // made from a touch: the touch itself counts
    EXPECT_EQ(delivered,
        (std::vector<Delivered> {
            { EventType::PointerDown, { 100, 200 } },
            { EventType::PointerMove, { 110, 220 } },
            { EventType::PointerUp, { -20, 1200 } },
        }));
}

TEST_F(HostWindowTest, APensTipIsThePointer)
{
    // The event is a named variable because its accepted flag is read after delivery. Qt makes
    // mouse events from tablet events that nobody accepts, so even the hovering move has to be
    // accepted.
    const auto pen = [this](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QTabletEvent event(type, QPointingDevice::primaryPointingDevice(), at, at, 0.5, 0, 0, 0, 0, 0,
            Qt::NoModifier, button, held);
        QCoreApplication::sendEvent(&window, &event);
        EXPECT_TRUE(event.isAccepted()); // no mouse event is made of it
    };
    pen(QEvent::TabletMove, onWindow(1, 1), Qt::NoButton, Qt::NoButton); // hovering: nothing
    pen(QEvent::TabletPress, onWindow(100, 200), Qt::LeftButton, Qt::LeftButton);
    pen(QEvent::TabletMove, onWindow(110, 220), Qt::NoButton, Qt::LeftButton);
    pen(QEvent::TabletRelease, onWindow(120, 230), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(delivered,
        (std::vector<Delivered> {
            { EventType::PointerDown, { 100, 200 } },
            { EventType::PointerMove, { 110, 220 } },
            { EventType::PointerUp, { 120, 230 } },
        }));
}

// The pen's input reaches the stage with its pressure and its end; while it touches, neither the mouse
// events a driver sends for it nor a resting hand's touches are the pointer.
TEST_F(HostWindowTest, APensPressureAndEndReachTheStageAndItAloneIsThePointer)
{
    QPointingDevice stylus(QStringLiteral("pen"), 2, QInputDevice::DeviceType::Stylus,
        QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
    QPointingDevice eraser(QStringLiteral("pen eraser"), 3, QInputDevice::DeviceType::Stylus,
        QPointingDevice::PointerType::Eraser,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
    // Filled by a second listener on PointerDown, as Delivered does not record the pen. It is
    // optional because a pointer event need not come from a pen.
    std::vector<std::optional<PenInput>> pens;
    const Subscription down
        = context.stage().addEventListener(EventType::PointerDown, [&](Event& e) { pens.push_back(e.pen); });
    const auto pen = [this](const QPointingDevice& device, QEvent::Type type, QPointF at, double pressure,
                         Qt::MouseButton button, Qt::MouseButtons held) {
        send(QTabletEvent(type, &device, at, at, pressure, 0, 0, 0, 0, 0, Qt::NoModifier, button, held));
    };
    using P = QEventPoint;
    pen(stylus, QEvent::TabletPress, onWindow(100, 200), 0.75, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, onWindow(300, 300), Qt::NoButton, Qt::LeftButton); // the driver's echo
    // The pen is still down here, so this touch must give neither a second PointerDown nor, when
    // it ends, an early PointerUp.
    touch(QEvent::TouchBegin, { P(1, P::Pressed, onWindow(400, 400), {}) }); // the hand
    touch(QEvent::TouchEnd, { P(1, P::Released, onWindow(400, 400), {}) });
    pen(stylus, QEvent::TabletRelease, onWindow(110, 210), 0, Qt::LeftButton, Qt::NoButton);
    // The pen is already up, so its being in contact cannot be what rules this press out; the
    // device the event names has to.
    send(QMouseEvent(QEvent::MouseButtonPress, onWindow(5, 5), onWindow(5, 5), onWindow(5, 5), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier, &stylus)); // a mouse event from the pen's device
    pen(eraser, QEvent::TabletPress, onWindow(50, 60), 0.5, Qt::LeftButton, Qt::LeftButton);
    pen(eraser, QEvent::TabletRelease, onWindow(50, 60), 0.5, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(delivered,
        (std::vector<Delivered> {
            { EventType::PointerDown, { 100, 200 } },
            { EventType::PointerUp, { 110, 210 } },
            { EventType::PointerDown, { 50, 60 } },
            { EventType::PointerUp, { 50, 60 } },
        }));
    // One entry for each press: the stylus at 0.75, then the eraser at 0.5 with the second member
    // true.
    EXPECT_EQ(
        pens, (std::vector<std::optional<PenInput>> { PenInput { 0.75, false }, PenInput { 0.5, true } }));
}

// When the pen's release never reaches the window, its stroke ends at the last point heard with a
// release, at once, and the mouse is the pointer again; the release coming late adds nothing.
TEST_F(HostWindowTest, APenStrokeWhoseReleaseIsLostEndsAtItsLastPointAndFreesTheMouse)
{
    const auto pen = [this](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        send(QTabletEvent(type, QPointingDevice::primaryPointingDevice(), at, at, 0.5, 0, 0, 0, 0, 0,
            Qt::NoModifier, button, held));
    };
    // The receiver is a parameter because Qt reports proximity to the application object, not to a
    // window, and a stroke has to end either way.
    const auto proximity = [](QObject& receiver) {
        QTabletEvent left(QEvent::TabletLeaveProximity, QPointingDevice::primaryPointingDevice(), {}, {}, 0,
            0, 0, 0, 0, 0, Qt::NoModifier, Qt::NoButton, Qt::NoButton);
        QCoreApplication::sendEvent(&receiver, &left);
    };
    // Each entry is a way to learn that the tip is up without its own release. In the last one the
    // button named is the right one, but no button is held any more; its point (300, 300) is not
    // taken as the end of the stroke.
    const std::pair<const char*, std::function<void()>> losses[] = {
        { "out of range, told to the window", [&] { proximity(window); } },
        { "out of range, told to the application", [&] { proximity(*QCoreApplication::instance()); } },
        { "focus lost", [&] { send(QFocusEvent(QEvent::FocusOut)); } },
        { "window deactivated", [&] { send(QEvent(QEvent::WindowDeactivate)); } },
        { "a barrel button's release, the tip up",
            [&] { pen(QEvent::TabletRelease, onWindow(300, 300), Qt::RightButton, Qt::NoButton); } },
    };
    // The cases share one window, so each also shows that the loss before it left nothing behind.
    for (const auto& [loss, lose] : losses) {
        SCOPED_TRACE(loss);
        delivered.clear();
        pen(QEvent::TabletPress, onWindow(100, 200), Qt::LeftButton, Qt::LeftButton);
        pen(QEvent::TabletMove, onWindow(110, 220), Qt::NoButton, Qt::LeftButton);
        lose();
        pen(QEvent::TabletRelease, onWindow(120, 230), Qt::LeftButton, Qt::NoButton); // late, or never
        mouse(QEvent::MouseButtonPress, onWindow(5, 6), Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, onWindow(5, 6), Qt::LeftButton, Qt::NoButton);
        // A single PointerUp, at the last move's (110, 220): the late release at (120, 230) gives
        // no second one, and the mouse press right after it is heard.
        EXPECT_EQ(delivered,
            (std::vector<Delivered> {
                { EventType::PointerDown, { 100, 200 } },
                { EventType::PointerMove, { 110, 220 } },
                { EventType::PointerUp, { 110, 220 } },
                { EventType::PointerDown, { 5, 6 } },
                { EventType::PointerUp, { 5, 6 } },
            }));
    }
}

TEST_F(HostWindowTest, FirstFingerIsThePointerAndTwoFingersPinch)
{
    using P = QEventPoint;
    touch(QEvent::TouchBegin, { P(1, P::Pressed, onWindow(100, 100), {}) });
    // The second finger landing is not a pointer press, and its lifting below is not a release;
    // the first finger stays the pointer throughout.
    touch(QEvent::TouchUpdate,
        { P(1, P::Stationary, onWindow(100, 100), {}), P(2, P::Pressed, onWindow(300, 500), {}) });
    // Both fingers move in one event, which gives the pointer's move first and then the zoom. Its
    // centre is midway between the new points (50, 100) and (450, 900), that is (250, 500).
    touch(QEvent::TouchUpdate,
        { P(1, P::Updated, onWindow(50, 100), {}), P(2, P::Updated, onWindow(450, 900), {}) });
    touch(QEvent::TouchUpdate,
        { P(1, P::Stationary, onWindow(50, 100), {}), P(2, P::Released, onWindow(450, 900), {}) });
    touch(QEvent::TouchUpdate, { P(1, P::Updated, onWindow(60, 110), {}) });
    touch(QEvent::TouchEnd, { P(1, P::Released, onWindow(60, 110), {}) });
    EXPECT_EQ(delivered,
        (std::vector<Delivered> {
            { EventType::PointerDown, { 100, 100 } },
            { EventType::PointerMove, { 50, 100 } },
            { EventType::Zoom, { 250, 500 }, 2, 2 }, // spans 200 x 400 became 400 x 800
            { EventType::PointerMove, { 60, 110 } },
            { EventType::PointerUp, { 60, 110 } },
        }));
}

TEST_F(HostWindowTest, CancelledTouchLiftsThePointer)
{
    using P = QEventPoint;
    touch(QEvent::TouchBegin, { P(1, P::Pressed, onWindow(10, 20), {}) });
    // A cancel carries no points, so the release has to use the position remembered from the
    // press.
    touch(QEvent::TouchCancel, {});
    EXPECT_FALSE(context.stage().isPointerDown());
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1], (Delivered { EventType::PointerUp, { 10, 20 } }));
}

TEST_F(HostWindowTest, CtrlWheelAndTouchpadPinchZoom)
{
    const QPointF at = onWindow(320, 400);
    // Without Ctrl the wheel does not zoom, so the log starts with the next event.
    send(QWheelEvent(at, at, {}, { 0, 120 }, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
    // A wheel step of 120 is a factor of 1.1: 240 gives 1.1 * 1.1 = 1.21, and -120 gives 1 / 1.1.
    // These products are rounded, hence the DOUBLE_EQ checks below.
    send(QWheelEvent(at, at, {}, { 0, 240 }, Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false));
    send(QWheelEvent(at, at, {}, { 0, -120 }, Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false));
    // The gesture's value is a change relative to 1, so 0.25 becomes the scale 1.25; the rotation
    // after it is ignored.
    send(QNativeGestureEvent(
        Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at, at, 0.25, {}));
    send(QNativeGestureEvent(
        Qt::RotateNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at, at, 5, {}));
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].at, QPointF(320, 400));
    EXPECT_DOUBLE_EQ(delivered[0].scaleX, 1.21);
    EXPECT_DOUBLE_EQ(delivered[0].scaleY, 1.21);
    EXPECT_DOUBLE_EQ(delivered[1].scaleX, 1 / 1.1);
    EXPECT_EQ(delivered[2], (Delivered { EventType::Zoom, { 320, 400 }, 1.25, 1.25 }));
}

TEST_F(HostWindowTest, KeysAndInputMethodTextGoToTheFocusedField)
{
    auto field = focusedField();
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::ShiftModifier, QStringLiteral("B")));
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")));
    send(QKeyEvent(
        QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"))); // no control characters
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    // Until here the text has gone from "a" to "aB" and back to "a", with Tab and Return adding
    // nothing. Home moves the caret to the front, so the committed word lands before the "a".
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier));
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("سلام"));
    send(std::move(composed));
    EXPECT_EQ(field->text(), QStringLiteral("سلامa"));
}

TEST_F(HostWindowTest, InputMethodIsEnabledWhileAFieldHasTheFocus)
{
    auto enabled = [this] {
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorRectangle);
        QCoreApplication::sendEvent(&window, &query);
        return query.value(Qt::ImEnabled).toBool();
    };
    EXPECT_FALSE(enabled());
    auto field = focusedField();
    EXPECT_TRUE(enabled());
    // The field itself lives on through the local pointer; leaving the stage is enough to turn the
    // input method off.
    field->removeFromParent();
    EXPECT_FALSE(enabled());
}

// The input method composes at the caret, commits there or over a range around it, and reads the
// text, the caret and where the caret shows on the window.
TEST_F(HostWindowTest, InputMethodComposesAtTheCaretAndReadsTheField)
{
    auto field = focusedField();
    field->setBoxSize(300, 40);
    field->setPosition(20, 40);
    field->setText(QStringLiteral("ab"));
    field->setCursorPosition(1);
    int changes = 0;
    const Subscription change = field->addEventListener(EventType::Change, [&](Event&) { ++changes; });
    const auto ask = [this](Qt::InputMethodQuery asked) {
        QInputMethodQueryEvent query(asked);
        QCoreApplication::sendEvent(&window, &query);
        return query.value(asked);
    };

    // The composed letters are kept apart from the text, so the surrounding text is still "ab" and
    // the caret still at 1.
    send(QInputMethodEvent(QStringLiteral("سل"), {}));
    EXPECT_EQ(field->preeditText(), QStringLiteral("سل"));
    EXPECT_EQ(ask(Qt::ImSurroundingText).toString(), QStringLiteral("ab"));
    EXPECT_EQ(ask(Qt::ImCursorPosition).toInt(), 1);
    EXPECT_EQ(changes, 0) << "composing is no edit yet";

    // The four letters go in at caret 1, which moves it to 5 and clears the composition.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("سلام"));
    send(std::move(commit));
    EXPECT_EQ(field->text(), QStringLiteral("aسلامb"));
    EXPECT_EQ(field->preeditText(), QString());
    EXPECT_EQ(ask(Qt::ImCursorPosition).toInt(), 5);
    EXPECT_EQ(ask(Qt::ImTextBeforeCursor).toString(), QStringLiteral("aسلام"));
    EXPECT_EQ(ask(Qt::ImTextAfterCursor).toString(), QStringLiteral("b"));

    QInputMethodEvent replace;
    // The start is relative to the caret: from 5, -4 with length 4 removes positions 1 to 4. The
    // "!" goes in at 1 and the caret ends at 2.
    replace.setCommitString(QStringLiteral("!"), -4, 4); // the word before the caret
    send(std::move(replace));
    EXPECT_EQ(field->text(), QStringLiteral("a!b"));
    EXPECT_EQ(ask(Qt::ImAnchorPosition).toInt(), 2);
    // One change for each commit; removing and inserting together count once.
    EXPECT_EQ(changes, 2);

    const QRectF caret = field->caretRect();
    // The caret rectangle is in the field's own coordinates, so the field's position is added
    // before mapping. The size is only scaled, as the bar's offset applies to points and not to
    // lengths.
    EXPECT_EQ(ask(Qt::ImCursorRectangle).toRectF(),
        QRectF(onWindow(20 + caret.x(), 40 + caret.y()), caret.size() * 0.75));
}

} // namespace
} // namespace ink
