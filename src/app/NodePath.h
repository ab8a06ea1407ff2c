#pragma once

#include "display/Node.h"

#include <QRectF>
#include <QStringList>
#include <optional>

namespace ink {

class TreeDump;

// A way to name a node from outside: node names joined by '/'. Each name matches a node at any depth
// below the match of the name before it, the first name any node below the root. Only what is shown
// counts: hidden nodes and everything below them are passed over. Of the nodes that match, the
// first in depth-first order wins.
class NodePath {
public:
    explicit NodePath(const QString& text);

    const QString& text() const { return m_text; }
    // False for an empty path or one with an empty name in it.
    bool isValid() const { return m_valid; }
    // The first shown match below root (root itself is not a candidate), or null.
    NodePtr findIn(const Node& root) const;
    // The same search in what the dump of root would list (TreeDump), which may show more than the
    // nodes, as art drawn into a picture, without making the dump: the bounds the dump gives the first
    // match that shows something, or none.
    std::optional<QRectF> boundsIn(const Node& root, const TreeDump& dump) const;

private:
    NodePtr search(const Node& parent, qsizetype matched) const;
    std::optional<QRectF> searchListed(
        const Node& parent, bool shown, qsizetype matched, const TreeDump& dump) const;
    template <typename Below>
    std::optional<QRectF> visitListed(
        const Node& node, const std::optional<QRectF>& bounds, qsizetype matched, const Below& below) const;

    QString m_text;
    QStringList m_names;
    bool m_valid;
};

} // namespace ink
