#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>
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
// shows nothing. Art that a node draws into its pictures rather than showing it as a node (addDrawnArt) is
// listed as those pictures' only child, with the picture's bounds.
class TreeDump {
public:
    using Fields = std::function<void(const Node&, QJsonObject&)>;
    using StateProvider = std::function<QJsonObject()>;
    // The art a node shows in its children named picture, in place of what is below them.
    struct DrawnArt {
        const Node& art;
        QString picture;
    };

    TreeDump(); // with the fields of the display runtime's own kinds

    // Adds fields to the dump of every node of class T (or derived from it), after the common ones.
    template <typename T> void addFields(std::function<void(const T&, QJsonObject&)> fields)
    {
        m_fields.push_back([fields = std::move(fields)](const Node& node, QJsonObject& out) {
            if (const T* typed = dynamic_cast<const T*>(&node))
                fields(*typed, out);
        });
    }
    // Nodes of class T (or derived from it) draw the art the function gives, when it gives one, into
    // their children named picture.
    template <typename T> void addDrawnArt(const QString& picture, std::function<const Node*(const T&)> art)
    {
        m_drawnArt.push_back([picture, art = std::move(art)](const Node& node) -> std::optional<DrawnArt> {
            const T* typed = dynamic_cast<const T*>(&node);
            const Node* drawn = typed ? art(*typed) : nullptr;
            return drawn ? std::optional<DrawnArt>(DrawnArt { *drawn, picture }) : std::nullopt;
        });
    }
    std::optional<DrawnArt> drawnArt(const Node& node) const;
    void setStateProvider(StateProvider provider) { m_stateProvider = std::move(provider); }

    QJsonObject dump(const Stage& stage) const;
    QJsonObject dumpNode(const Node& node) const;

    static QJsonValue rect(const QRectF& rect); // [x, y, w, h], or null when empty
    // Whether the node and every ancestor it has are visible: the dump gives it bounds.
    static bool shownWithAncestors(const Node& node);
    // {"width", "height", "nonWhite": [x, y, w, h], all zero when none}: the pixels that do not look white on
    // white paper, i.e. that are neither pure white nor fully transparent.
    static QJsonObject rasterFields(const QImage& image);
    // A node held by reference in the state, or null: the names from below the stage down to it joined
    // by '/' (from its own root when it is off the stage).
    static QJsonValue reference(const Node* node);

private:
    QJsonObject dumpNode(const Node& node, bool parentShown) const;
    void listDrawnArt(const DrawnArt& drawn, QJsonObject& out) const;

    std::vector<Fields> m_fields;
    std::vector<std::function<std::optional<DrawnArt>(const Node&)>> m_drawnArt;
    StateProvider m_stateProvider;
};

} // namespace ink
