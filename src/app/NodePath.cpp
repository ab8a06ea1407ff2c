#include "app/NodePath.h"

#include "app/TreeDump.h"

namespace ink {

namespace {

// The dump's bounds of a node: none where it or an ancestor is hidden, or where it shows nothing.
std::optional<QRectF> listedBounds(const Node& node, bool shown)
{
    const QRectF bounds = shown ? node.bounds(nullptr) : QRectF();
    return bounds.isEmpty() ? std::nullopt : std::optional<QRectF>(bounds);
}

} // namespace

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

std::optional<QRectF> NodePath::boundsIn(const Node& root, const TreeDump& dump) const
{
    return m_valid ? searchListed(root, TreeDump::shownWithAncestors(root), 0, dump) : std::nullopt;
}

// The children as the dump lists them: a picture that shows drawn art lists the art alone below it,
// with the picture's own bounds.
std::optional<QRectF> NodePath::searchListed(
    const Node& parent, bool shown, qsizetype matched, const TreeDump& dump) const
{
    const std::optional<TreeDump::DrawnArt> drawn = dump.drawnArt(parent);
    for (const NodePtr& child : parent.children()) {
        const bool childShown = shown && child->isVisible();
        const std::optional<QRectF> bounds = listedBounds(*child, childShown);
        const bool showsArt = drawn && child->name() == drawn->picture;
        std::optional<QRectF> found = visitListed(*child, bounds, matched, [&](qsizetype now) {
            if (!showsArt)
                return searchListed(*child, childShown, now, dump);
            const Node& art = drawn->art;
            return visitListed(art, bounds, now, [&](qsizetype below) {
                return searchListed(art, TreeDump::shownWithAncestors(art), below, dump);
            });
        });
        if (found)
            return found;
    }
    return std::nullopt;
}

// A match of the last name counts only where it shows something; below one that shows nothing the
// last name is looked for again.
template <typename Below>
std::optional<QRectF> NodePath::visitListed(
    const Node& node, const std::optional<QRectF>& bounds, qsizetype matched, const Below& below) const
{
    if (!node.isVisible())
        return std::nullopt;
    if (node.name() == m_names[matched]) {
        if (matched + 1 < m_names.size())
            ++matched;
        else if (bounds)
            return bounds;
    }
    return below(matched);
}

} // namespace ink
