#pragma once

#include "display/Node.h"

#include <QJsonObject>
#include <QRectF>
#include <QStringList>
#include <optional>

namespace ink {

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
    // The same search in a tree dump's node (TreeDump), which may show more than the nodes, as art
    // drawn into a picture: the bounds of the first shown match, or none.
    std::optional<QRectF> boundsIn(const QJsonObject& dumped) const;

private:
    NodePtr search(const Node& parent, qsizetype matched) const;
    std::optional<QRectF> search(const QJsonObject& parent, qsizetype matched) const;

    QString m_text;
    QStringList m_names;
    bool m_valid;
};

} // namespace ink
