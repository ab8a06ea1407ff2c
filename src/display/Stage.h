#pragma once

#include "display/Clock.h"
#include "display/Node.h"

#include <optional>

class QInputMethodEvent;

namespace ink {

class TextField;

// The root of the display tree: it receives the input of the window (or of a replay), delivers it
// through the tree, runs the per-frame handlers and owns the drag and the keyboard focus.
class Stage : public Node {
public:
    static constexpr double designWidth = 640;
    static constexpr double designHeight = 1136;

    explicit Stage(Clock& clock, double width = designWidth, double height = designHeight);
    ~Stage() override;

    Clock& clock() const { return m_clock; }
    double stageWidth() const { return m_width; }
    double stageHeight() const { return m_height; }

    // Pointer input in stage coordinates: the event goes to the hit node's handlers, then each
    // ancestor's, the stage's last, along the path fixed when delivery starts. A pen's events carry
    // its input, a mouse's and a finger's none. A press and everything up to its release are of one
    // kind: a move of the other kind in between is dropped, and a release of the other kind ends the
    // press as its own kind, with the pen's last input.
    void pointerDown(const QPointF& pos, std::optional<PenInput> pen = std::nullopt);
    void pointerMove(const QPointF& pos, std::optional<PenInput> pen = std::nullopt);
    void pointerUp(const QPointF& pos, std::optional<PenInput> pen = std::nullopt);
    // A two-finger zoom gesture at pos with factors relative to the previous gesture event.
    void zoomGesture(double scaleX, double scaleY, const QPointF& pos);
    QPointF pointerPosition() const { return m_pointer; }
    bool isPointerDown() const { return m_pointerDown; }
    // The pen's input at the last pointer event; none when a mouse or a finger gave it.
    std::optional<PenInput> pointerPen() const { return m_pen; }
    // Handlers told, before the press of a pen's eraser end is delivered, that it touches (true), and
    // after its release, that it lifted (false).
    Subscription addEraserEndHandler(std::function<void(bool touching)> handler);

    // Per-frame handlers, run once a frame in registration order while their subscriptions live.
    Subscription addFrameHandler(std::function<void()> handler);
    std::size_t frameHandlerCount() const { return m_frameHandlers.size(); }

    // One node at most follows the pointer, keeping the offset it had at the start; with bounds
    // (in its parent's space) its position is kept inside them.
    void startDrag(const NodePtr& node, std::optional<QRectF> bounds = std::nullopt);
    void stopDrag(const Node* node = nullptr); // null: whichever node is dragged
    Node* dragged() const { return m_drag.node.get(); }

    // Keyboard focus and text input. A field that loses the focus drops what it was composing.
    void setFocus(const std::shared_ptr<TextField>& field);
    TextField* focus() const { return m_focus.get(); }
    void typeText(const QString& text);
    // The keys a text field edits with or moves its caret by; Paste is Ctrl+V or Shift+Insert.
    enum class Key { Backspace, Return, Escape, Delete, Left, Right, Home, End, Paste };
    void keyPress(Key key);
    // A key from the keyboard (key a Qt::Key, text what it types). A focused text field takes its
    // edits and what types text; a chord with Ctrl, Alt or Meta that it does not use, and any key
    // while no field has the focus, goes to the stage's own Key handlers, as a shortcut.
    void keyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text = QString());
    void inputMethod(const QInputMethodEvent& event); // to the focused field

    // Runs one frame now: per-frame handlers. The clock calls it at each frame boundary.
    void runFrame();

private:
    void deliverPointer(EventType type, const QPointF& pos);
    // Whether an event of this kind belongs to the press under way (always, between presses).
    bool sameKind(const std::optional<PenInput>& pen) const;
    void followPointer();

    struct Drag {
        NodePtr node;
        QPointF offset; // node position minus pointer position, in the parent's space
        std::optional<QRectF> bounds;
    };

    Clock& m_clock;
    double m_width;
    double m_height;
    QPointF m_pointer;
    bool m_pointerDown = false;
    std::optional<PenInput> m_pen;
    HandlerList<std::function<void(bool)>> m_eraserEndHandlers;
    HandlerList<std::function<void()>> m_frameHandlers;
    Drag m_drag;
    std::shared_ptr<TextField> m_focus;
};

} // namespace ink
