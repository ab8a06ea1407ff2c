#pragma once

#include <QPointF>
#include <QString>
#include <functional>
#include <memory>

namespace ink {

class Node;

enum class EventType { PointerDown, PointerMove, PointerUp, Zoom, Change };

// One event on its way from the node it hit up to the stage. Positions are in stage coordinates.
struct Event {
    EventType type = EventType::PointerDown;
    std::shared_ptr<Node> target; // the innermost node hit (for Change: the text field)
    Node* currentTarget = nullptr; // the node whose handlers run now
    QPointF stagePos;
    double scaleX = 1.0; // zoom gestures: factors relative to the previous gesture event
    double scaleY = 1.0;

    // The position in currentTarget's own coordinates.
    QPointF localPos() const;
};

using Listener = std::function<void(Event&)>;

// Identifies a registered handler, so that registering it again is a no-op and it can be removed.
struct ListenerKey {
    const void* owner = nullptr;
    QString name;
    bool operator==(const ListenerKey&) const = default;
};

} // namespace ink
