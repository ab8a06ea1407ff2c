#include "app/NodePath.h"

#include <QJsonArray>

namespace ink {

NodePath::NodePath(const QString& text)
    : m_text(text)
    , m_names(text.split(QLatin1Char('/')))
    , m_valid(!m_names.contains(QString()))
{
}

NodePtr NodePath::findIn(const Node& root) const
{
    return m_valid ? search(root, 0) : nullptr;
}

// matched counts the names already matched by ancestors. Taking the outermost ancestor for each name
// is never worse than a deeper one, so one pass in depth-first order finds the first match.
NodePtr NodePath::search(const Node& parent, qsizetype matched) const
{
    for (const NodePtr& child : parent.children()) {
        if (!child->isVisible())
            continue;
        qsizetype now = matched;
        if (child->name() == m_names[now]) {
            if (now + 1 == m_names.size())
                return child;
            ++now;
        }
        if (NodePtr found = search(*child, now))
            return found;
    }
    return nullptr;
}

std::optional<QRectF> NodePath::boundsIn(const QJsonObject& dumped) const
{
    return m_valid ? search(dumped, 0) : std::nullopt;
}

std::optional<QRectF> NodePath::search(const QJsonObject& parent, qsizetype matched) const
{
    for (const QJsonValue& value : parent[QLatin1String("children")].toArray()) {
        const QJsonObject child = value.toObject();
        if (!child[QLatin1String("visible")].toBool())
            continue;
        qsizetype now = matched;
        if (child[QLatin1String("name")].toString() == m_names[now]) {
            const QJsonArray bounds = child[QLatin1String("bounds")].toArray();
            if (now + 1 == m_names.size() && bounds.size() == 4)
                return QRectF(
                    bounds[0].toDouble(), bounds[1].toDouble(), bounds[2].toDouble(), bounds[3].toDouble());
            ++now;
        }
        if (std::optional<QRectF> found = search(child, now))
            return found;
    }
    return std::nullopt;
}

} // namespace ink
