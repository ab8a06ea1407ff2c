#pragma once

#include <QPointF>
#include <Qt>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace ink {

class Node;

enum class EventType { PointerDown, PointerMove, PointerUp, Zoom, Change, Key };
inline constexpr std::size_t eventTypeCount = 6;
static_assert(std::size_t(EventType::Key) + 1 == eventTypeCount);

// What a pen adds to a pointer event: the pressure of the end that touches, 0 to 1, and whether that
// end is its eraser.
struct PenInput {
    double pressure = 0.5;
    bool eraser = false;
    bool operator==(const PenInput&) const = default;
};

// One event on its way from the node it hit up to the stage. Positions are in stage coordinates.
struct Event {
    EventType type = EventType::PointerDown;
    std::shared_ptr<Node> target; // the innermost node hit (for Change: the text field)
    Node* currentTarget = nullptr; // the node whose handlers run now
    QPointF stagePos;
    double scaleX = 1.0; // zoom gestures: factors relative to the previous gesture event
    double scaleY = 1.0;
    int key = 0; // Key: the key, a Qt::Key
    Qt::KeyboardModifiers modifiers; // Key: the modifiers held
    std::optional<PenInput> pen; // pointer events from a pen; none from a mouse or a finger

    // The position in currentTarget's own coordinates.
    QPointF localPos() const;
};

using Listener = std::function<void(Event&)>;

} // namespace ink
