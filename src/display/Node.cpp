#include "display/Node.h"

#include "display/Stage.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace ink {

namespace {

constexpr std::size_t firstChildrenRoom = 4;

} // namespace

Node::Node(NodeKind kind)
    : m_kind(kind)
{
}

Node::~Node()
{
    // A child can outlive its parent when others share it; its raw back pointer must not dangle.
    for (auto& child : m_children)
        child->m_parent = nullptr;
}

void Node::addChild(const NodePtr& child)
{
    addChildAt(child, static_cast<int>(m_children.size()));
}

void Node::addChildAt(const NodePtr& child, int index)
{
    if (!child || child.get() == this)
        return;
    NodePtr keep = child; // removing from the old parent must not destroy it
    if (keep->m_parent)
        keep->m_parent->removeChild(keep.get());
    index = std::clamp(index, 0, static_cast<int>(m_children.size()));
    // Most parents hold a few children: room for them at once rather than a regrowth for each.
    if (m_children.capacity() == 0)
        m_children.reserve(firstChildrenRoom);
    m_children.insert(m_children.begin() + index, keep);
    keep->m_parent = this;
}

void Node::removeChild(Node* child)
{
    auto it = std::find_if(
        m_children.begin(), m_children.end(), [&](const NodePtr& c) { return c.get() == child; });
    if (it == m_children.end())
        return;
    NodePtr keep = *it;
    // Must precede the erasure of the parent link: the vacated area is recorded on the parent that
    // showed the child.
    forgetShown(*keep);
    m_children.erase(it);
    keep->m_parent = nullptr;
    // A node that leaves the tree stops being dragged, also when it goes with an ancestor.
    if (Stage* s = stage(); s && keep->contains(s->dragged()))
        s->stopDrag();
}

void Node::removeFromParent()
{
    if (m_parent)
        m_parent->removeChild(this);
}

// Reorders in place instead of removing and adding, so the parent link stays and a drag of the
// child goes on.
void Node::raiseToTop(Node* child)
{
    int index = childIndex(child);
    if (index < 0)
        return;
    NodePtr keep = m_children[index];
    forgetShown(*keep);
    m_children.erase(m_children.begin() + index);
    m_children.push_back(keep);
}

// A child that leaves or changes its place among its siblings uncovers or covers pixels only
// where it was shown, and is shown afresh wherever it is next.
void Node::forgetShown(Node& child)
{
    if (!child.m_shown.painted)
        return;
    // The area includes the child's painted descendants, so one region is enough. Clearing the
    // flag below keeps a second move before the view's next look from recording it again.
    m_shown.departed += child.m_shown.area;
    child.m_shown.painted = false;
}

int Node::childIndex(const Node* child) const
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child)
            return static_cast<int>(i);
    }
    return -1;
}

NodePtr Node::childByName(const QString& name) const
{
    for (const auto& child : m_children) {
        if (child->name() == name)
            return child;
    }
    return nullptr;
}

bool Node::contains(const Node* node) const
{
    for (; node; node = node->m_parent) {
        if (node == this)
            return true;
    }
    return false;
}

Stage* Node::stage() const
{
    const Node* top = this;
    while (top->m_parent)
        top = top->m_parent;
    // The downcast rests on the kind alone, so only a real Stage may be constructed with that
    // kind.
    return top->m_kind == NodeKind::Stage ? static_cast<Stage*>(const_cast<Node*>(top)) : nullptr;
}

void Node::setPosition(double x, double y)
{
    placed(m_x, x);
    placed(m_y, y);
}

void Node::setScale(double s)
{
    placed(m_scaleX, s);
    placed(m_scaleY, s);
}

double Node::width() const
{
    return bounds(m_parent).width();
}

double Node::height() const
{
    return bounds(m_parent).height();
}

void Node::setWidth(double width)
{
    const double local = bounds(this).width();
    if (local > 0)
        placed(m_scaleX, width / local);
}

void Node::setHeight(double height)
{
    const double local = bounds(this).height();
    if (local > 0)
        placed(m_scaleY, height / local);
}

const QTransform& Node::transform() const
{
    if (m_transformStale) {
        QTransform t;
        t.translate(m_x, m_y);
        t.rotate(m_rotation);
        t.scale(m_scaleX, m_scaleY);
        m_transform = t;
        m_transformStale = false;
    }
    return m_transform;
}

const QTransform& Node::inverseTransform() const
{
    if (m_inverseStale) {
        m_inverse = transform().inverted();
        m_inverseStale = false;
    }
    return m_inverse;
}

QTransform Node::transformTo(const Node* space) const
{
    QTransform toRoot;
    // The stage's own transform is left out, so root coordinates are the stage's local ones.
    for (const Node* n = this; n && n->m_kind != NodeKind::Stage; n = n->m_parent)
        toRoot = toRoot * n->transform();
    if (!space)
        return toRoot;
    // Goes by way of the root, so the space need not be an ancestor, but it must be in the same
    // tree.
    return toRoot * space->transformTo(nullptr).inverted();
}

QPointF Node::localToGlobal(const QPointF& local) const
{
    return transformTo(nullptr).map(local);
}

QPointF Node::globalToLocal(const QPointF& global) const
{
    return transformTo(nullptr).inverted().map(global);
}

QRectF Node::bounds(const Node* space) const
{
    const QTransform toSpace = transformTo(space);
    QRectF result;
    const QRectF own = contentBounds();
    if (!own.isNull())
        result = toSpace.mapRect(own);
    for (const auto& child : m_children) {
        if (!child->isVisible())
            continue;
        // Each descendant maps its content straight into the target space; boxing it in every
        // parent on the way would inflate rotated content.
        const QRectF childBounds = child->bounds(space);
        if (!childBounds.isNull())
            result = result.isNull() ? childBounds : result.united(childBounds);
    }
    return result;
}

bool Node::hitsContent(const QPointF& local) const
{
    const QRectF own = contentBounds();
    return !own.isNull() && own.contains(local);
}

bool Node::isInteractive() const
{
    return m_kind != NodeKind::Shape && m_kind != NodeKind::Picture;
}

void Node::prepareHidden(const QTransform&, QPainter::RenderHints) const
{
}

void Node::prepareTurn(const QTransform& toTarget, QPainter::RenderHints hints) const
{
    for (const auto& child : m_children) {
        if (child->isVisible() && child->alpha() > 0)
            child->prepareTurn(child->transform() * toTarget, hints);
    }
}

void Node::prepareContent(const QPainter&) const
{
}

void Node::paintContent(QPainter&) const
{
    m_paintsNothing = true;
}

QRectF Node::wholePaintArea(const QTransform&) const
{
    return {};
}

QRect Node::opaqueArea(const QTransform&) const
{
    return {};
}

std::optional<QRectF> Node::takeContentChange()
{
    // Reading clears the mark, so a second caller would be told that nothing changed.
    if (std::exchange(m_contentChanged, false))
        return std::nullopt;
    return QRectF();
}

NodePtr Node::hitTest(const QPointF& global)
{
    const Hit hit = hitTestLocal(transformTo(nullptr).inverted().map(global));
    if (hit.target)
        return hit.target;
    // Something shows here but no node took the input, so the hit falls to the node where the
    // search began.
    return hit.covered ? sharedFromThis() : nullptr;
}

bool Node::acceptsInput() const
{
    return isInteractive() && m_mouseEnabled;
}

// Children are tried top first. A hit that found no target yet (on a shape, a picture or a node
// refusing input) goes to the nearest ancestor that accepts input. With mouseChildren off the
// node takes any hit inside it as a whole, and if it refuses input too it is transparent.
Node::Hit Node::hitTestLocal(const QPointF& local)
{
    if (!m_visible)
        return {};
    Hit hit;
    for (auto it = m_children.rbegin(); it != m_children.rend() && !hit.covered;) {
        const NodePtr& child = *it;
        if (!child->m_visible) {
            ++it;
            continue;
        }
        if (child->onlyCovers()) {
            const auto runEnd = std::find_if(it, m_children.rend(),
                [](const NodePtr& node) { return node->m_visible && !node->onlyCovers(); });
            hit.covered = runCovers(std::span<const NodePtr>(runEnd.base(), it.base()), local);
            it = runEnd;
            continue;
        }
        hit = child->hitTestLocal(child->inverseTransform().map(local));
        ++it;
    }
    if (!hit.covered && hitsContent(local))
        hit.covered = true;
    if (!hit.covered)
        return {};
    if (!m_mouseChildren)
        return acceptsInput() ? Hit { true, sharedFromThis() } : Hit {};
    if (!hit.target && acceptsInput())
        hit.target = sharedFromThis();
    return hit;
}

// A leaf that refuses input passes a hit to its parent: all its hit test tells is whether it covers
// the point.
bool Node::onlyCovers() const
{
    return m_children.empty() && m_mouseChildren && !acceptsInput();
}

// Any of such leaves next to each other gives the same hit, so the pictures, hit by their rectangle,
// are tried before the shapes, whose geometry costs more.
bool Node::runCovers(std::span<const NodePtr> run, const QPointF& local)
{
    const auto covers = [&local](const Node& node) {
        return node.m_visible && node.hitsContent(node.inverseTransform().map(local));
    };
    for (const bool pictures : { true, false }) {
        for (const NodePtr& node : run) {
            if ((node->kind() == NodeKind::Picture) == pictures && covers(*node))
                return true;
        }
    }
    return false;
}

// Handlers see currentTarget as this node, even after a handler before them dispatched elsewhere.
void Node::setClipPath(const QPainterPath& path)
{
    m_clipPath = path;
    m_clipInnerRect.reset();
    QPainterPath square;
    square.addRect(path.boundingRect());
    m_clipIsRect = !path.isEmpty() && path == square;
}

// A rounded rectangle holds its bounds drawn in by a third of its corners' radius, which the tries
// find for any radius up to a few hundredths of its shorter side.
const QRectF& Node::clipInnerRect() const
{
    if (!m_clipInnerRect) {
        const QRectF bounds = m_clipPath.boundingRect();
        m_clipInnerRect = QRectF();
        if (m_clipIsRect)
            m_clipInnerRect = bounds;
        for (const double share : { 1.0 / 64, 1.0 / 32, 1.0 / 16, 1.0 / 8 }) {
            const double inset = share * std::min(bounds.width(), bounds.height());
            const QRectF inner = bounds.adjusted(inset, inset, -inset, -inset);
            if (m_clipInnerRect->isEmpty() && !inner.isEmpty() && m_clipPath.contains(inner))
                m_clipInnerRect = inner;
        }
    }
    return *m_clipInnerRect;
}

Subscription Node::addEventListener(EventType type, Listener listener)
{
    return m_listeners[std::size_t(type)].add(std::move(listener));
}

std::size_t Node::eventListenerCount(EventType type) const
{
    return m_listeners[std::size_t(type)].size();
}

void Node::dispatch(Event& event)
{
    // Each handler finds the node as the current target, whatever the one before did with the event.
    m_listeners[std::size_t(event.type)].each([this, &event](const Listener& listener) {
        event.currentTarget = this;
        listener(event);
    });
    event.currentTarget = this;
}

void Node::bubble(Event& event)
{
    // The path is held by shared pointers before the first handler runs, so handlers may remove or
    // drop nodes without cutting delivery short.
    std::vector<NodePtr> path;
    for (Node* n = this; n; n = n->m_parent)
        path.push_back(n->sharedFromThis());
    for (const NodePtr& n : path)
        n->dispatch(event);
}

} // namespace ink
