#include "app/NodePath.h"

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

} // namespace ink
