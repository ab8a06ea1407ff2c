/*
 * Routes pointer, pen, key and input-method calls into the display tree or the focused text field.
 * Pointer calls update the press and pen state first, then share one delivery step that stores the
 * position, moves a dragged node on a move, hit-tests and bubbles the event from the target. Where
 * nothing is hit, the stage itself is the target. Text and editing keys reach the focused field
 * only while that field still belongs to this stage.
 */
#include "display/Stage.h"

#include "display/TextField.h"

#include <algorithm>

namespace ink {

namespace {

std::optional<Stage::Key> fieldKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is dropped so that Shift+Insert from the keypad also matches. The
    // comparisons below are exact, so Ctrl+Shift+V is no paste.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_Backspace:
        return Stage::Key::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Stage::Key::Return;
    case Qt::Key_Escape:
        return Stage::Key::Escape;
    case Qt::Key_Delete:
        return Stage::Key::Delete;
    case Qt::Key_Left:
        return Stage::Key::Left;
    case Qt::Key_Right:
        return Stage::Key::Right;
    case Qt::Key_Home:
        return Stage::Key::Home;
    case Qt::Key_End:
        return Stage::Key::End;
    case Qt::Key_V:
        return held == Qt::ControlModifier ? std::optional(Stage::Key::Paste) : std::nullopt;
    case Qt::Key_Insert:
        return held == Qt::ShiftModifier ? std::optional(Stage::Key::Paste) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// A pressure outside 0 to 1 (or not a number) from a driver is taken as the nearest end of the range.
std::optional<PenInput> normalised(std::optional<PenInput> pen)
{
    // A NaN fails the comparison and becomes 0, as -0.2 does; 1.7 becomes 1.
    if (pen)
        pen->pressure = pen->pressure > 0 ? std::min(pen->pressure, 1.0) : 0.0;
    return pen;
}

} // namespace

Stage::Stage(Clock& clock, double width, double height)
    : Node(NodeKind::Stage)
    , m_clock(clock)
    , m_width(width)
    , m_height(height)
{
    setName(QStringLiteral("stage"));
    // The callback holds a bare pointer to the stage, so the destructor must clear it, and the
    // clock must outlive the stage.
    m_clock.setFrameCallback([this] { runFrame(); });
}

// The children go while the stage is still whole: they may unregister from it as they are destroyed.
Stage::~Stage()
{
    while (!children().empty())
        removeChild(children().back().get());
    m_clock.setFrameCallback({});
}

bool Stage::sameKind(const std::optional<PenInput>& pen) const
{
    // Only the presence of pen input is compared: during a pen press, a move without a pen gives
    // false.
    return !m_pointerDown || pen.has_value() == m_pen.has_value();
}

void Stage::pointerDown(const QPointF& pos, std::optional<PenInput> pen)
{
    m_pointerDown = true;
    m_pen = normalised(pen);
    if (pen && pen->eraser) {
        bool touching = true;
        m_eraserEndHandlers.run(touching);
    }
    deliverPointer(EventType::PointerDown, pos);
}

void Stage::pointerMove(const QPointF& pos, std::optional<PenInput> pen)
{
    // Returning here leaves the stored position and any drag untouched by a dropped move.
    if (!sameKind(pen))
        return;
    m_pen = normalised(pen);
    deliverPointer(EventType::PointerMove, pos);
}

void Stage::pointerUp(const QPointF& pos, std::optional<PenInput> pen)
{
    // This must be tested before the press is cleared, since afterwards either kind would pass and
    // a mouse release would wipe the pen's last input.
    if (sameKind(pen))
        m_pen = normalised(pen);
    m_pointerDown = false;
    deliverPointer(EventType::PointerUp, pos);
    // Reads the kept pen, so an eraser press ended by a mouse release still reports the lift.
    if (m_pen && m_pen->eraser) {
        bool touching = false;
        m_eraserEndHandlers.run(touching);
    }
}

Subscription Stage::addEraserEndHandler(std::function<void(bool touching)> handler)
{
    return m_eraserEndHandlers.add(std::move(handler));
}

void Stage::zoomGesture(double scaleX, double scaleY, const QPointF& pos)
{
    // The stored pointer position is not changed, so a gesture moves no dragged node.
    Event event;
    event.type = EventType::Zoom;
    event.stagePos = pos;
    event.scaleX = scaleX;
    event.scaleY = scaleY;
    event.target = hitTest(pos);
    if (!event.target)
        event.target = sharedFromThis();
    event.target->bubble(event);
}

void Stage::deliverPointer(EventType type, const QPointF& pos)
{
    m_pointer = pos;
    // The dragged node moves before the hit test, which therefore sees it in its new place.
    if (type == EventType::PointerMove)
        followPointer();
    Event event;
    event.type = type;
    event.stagePos = pos;
    event.pen = m_pen;
    event.target = hitTest(pos);
    if (!event.target)
        event.target = sharedFromThis();
    // Focus changes before the event bubbles, so handlers already find the pressed field focused.
    // A press elsewhere leaves the focus as it was.
    if (type == EventType::PointerDown && event.target->kind() == NodeKind::TextField)
        setFocus(std::static_pointer_cast<TextField>(event.target));
    event.target->bubble(event);
}

Subscription Stage::addFrameHandler(std::function<void()> handler)
{
    return m_frameHandlers.add(std::move(handler));
}

void Stage::runFrame()
{
    m_frameHandlers.run();
}

void Stage::startDrag(const NodePtr& node, std::optional<QRectF> bounds)
{
    if (!node)
        return;
    const QPointF pointer = node->parent() ? node->parent()->globalToLocal(m_pointer) : m_pointer;
    // A node at (100, 50) grabbed at (110, 60) keeps the offset (-10, -10); a pointer at (130, 60)
    // then puts it at (120, 50). A new drag replaces the old one.
    m_drag = { node, QPointF(node->x(), node->y()) - pointer, bounds };
}

void Stage::stopDrag(const Node* node)
{
    if (!node || node == m_drag.node.get())
        m_drag = {};
}

void Stage::followPointer()
{
    Node* node = m_drag.node.get();
    if (!node)
        return;
    // Converted afresh on each move, so a parent that has itself moved or scaled is allowed for.
    const QPointF pointer = node->parent() ? node->parent()->globalToLocal(m_pointer) : m_pointer;
    QPointF pos = pointer + m_drag.offset;
    if (m_drag.bounds) {
        const QRectF& b = *m_drag.bounds;
        // std::clamp needs an upper limit no lower than the lower one; with left 10 and right 4, x
        // is held at 10.
        pos.setX(std::clamp(pos.x(), b.left(), std::max(b.left(), b.right())));
        pos.setY(std::clamp(pos.y(), b.top(), std::max(b.top(), b.bottom())));
    }
    node->setPosition(pos.x(), pos.y());
}

void Stage::setFocus(const std::shared_ptr<TextField>& field)
{
    // Focusing the same field again keeps its composition; a null field just clears the focus.
    if (m_focus && m_focus != field)
        m_focus->cancelComposition();
    m_focus = field;
}

void Stage::typeText(const QString& text)
{
    if (m_focus && m_focus->stage() == this)
        m_focus->insertText(text);
}

void Stage::keyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (m_focus && m_focus->stage() == this) {
        if (const std::optional<Key> edit = fieldKey(key, modifiers)) {
            keyPress(*edit);
            return;
        }
        // Tested before the modifiers, so a printable character typed with Ctrl+Alt held still
        // goes into the field, while a control character falls through.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            typeText(text);
            return;
        }
        // Other chords are no edit of the field's: they stay the app's shortcuts while it is typed in.
        if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return;
    }
    Event event;
    event.type = EventType::Key;
    event.target = sharedFromThis();
    event.key = key;
    event.modifiers = modifiers;
    dispatch(event);
}

void Stage::keyPress(Key key)
{
    if (m_focus && m_focus->stage() == this)
        m_focus->keyPress(key);
}

void Stage::inputMethod(const QInputMethodEvent& event)
{
    if (m_focus && m_focus->stage() == this)
        m_focus->inputMethod(event);
}

} // namespace ink
