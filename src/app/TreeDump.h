#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <functional>
#include <vector>

class QImage;
class QRectF;

namespace ink {

class Node;
class Stage;

// The display tree as JSON, for replays and tests: {"stage": NODE, "state": {...}}. Every NODE has
// the name, kind, visibility, placement, alpha, bounds and children of every node; node classes add
// their own fields through addFields: text fields and text lines "text", frame animations and
// multi-state controls "frame" and "label" (null without one), pictures "raster". The editor fills "state"
// through its provider. Bounds are what a node shows, in stage coordinates, as [x, y, w, h], and null when it
// shows nothing.
class TreeDump {
public:
    using Fields = std::function<void(const Node&, QJsonObject&)>;
    using StateProvider = std::function<QJsonObject()>;
    // Whether the dump holds every field, or only what a search by name needs: the fields that look
    // at a picture's pixels are left out.
    enum class Detail { Full, Shape };

    TreeDump(); // with the fields of the display runtime's own kinds

    // Adds fields to the dump of every node of class T (or derived from it), after the common ones.
    template <typename T>
    void addFields(std::function<void(const T&, QJsonObject&)> fields, Detail detail = Detail::Shape)
    {
        m_fields.push_back({ detail, [fields = std::move(fields)](const Node& node, QJsonObject& out) {
                                if (const T* typed = dynamic_cast<const T*>(&node))
                                    fields(*typed, out);
                            } });
    }
    void setStateProvider(StateProvider provider) { m_stateProvider = std::move(provider); }

    QJsonObject dump(const Stage& stage) const;
    QJsonObject dumpNode(const Node& node, Detail detail = Detail::Full) const;

    static QJsonValue rect(const QRectF& rect); // [x, y, w, h], or null when empty
    // {"width", "height", "nonWhite": [x, y, w, h], all zero when none}: the pixels that do not look white on
    // white paper, i.e. that are neither pure white nor fully transparent.
    static QJsonObject rasterFields(const QImage& image);
    // A node held by reference in the state, or null: the names from below the stage down to it joined
    // by '/' (from its own root when it is off the stage).
    static QJsonValue reference(const Node* node);

private:
    QJsonObject dumpNode(const Node& node, bool parentShown, Detail detail) const;

    std::vector<std::pair<Detail, Fields>> m_fields;
    StateProvider m_stateProvider;
};

} // namespace ink
