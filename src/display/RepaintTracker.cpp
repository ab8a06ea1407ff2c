#include "display/RepaintTracker.h"

#include "display/DevicePlacement.h"
#include "display/Node.h"
#include "display/Renderer.h"

#include <QPainter>

namespace ink {

namespace {

// Antialiased edges and smooth resampling reach a pixel beyond the exact geometry, and a curve's
// flattening a little further.
constexpr int antialiasReach = 2;

// A region of more rectangles than this is painted as its bounding rectangle: clipping to many
// small rectangles costs more than painting the room between them.
constexpr int maxRects = 16;

QRect areaOf(const QRectF& local, const QTransform& toTarget)
{
    if (local.isNull())
        return {};
    return toTarget.mapRect(local).toAlignedRect().adjusted(
        -antialiasReach, -antialiasReach, antialiasReach, antialiasReach);
}

bool shows(const Node& node)
{
    return node.isVisible() && node.alpha() > 0;
}

} // namespace

QRegion RepaintTracker::collect(Node& root, const QTransform& toTarget, const QRect& target)
{
    m_damage = QRegion();
    m_wholePaintAreas.clear();
    visit(root, toTarget, 1.0);
    m_damage &= target;
    includeWholePaintAreas(target);
    return std::exchange(m_damage, QRegion());
}

// A whole-paint area that the region touches joins it whole, which may make the region touch others;
// a region of many rectangles gives way to its bounding rectangle, which may too.
void RepaintTracker::includeWholePaintAreas(const QRect& target)
{
    for (QRect& area : m_wholePaintAreas)
        area &= target;
    for (bool grown = true; grown;) {
        grown = false;
        if (m_damage.rectCount() > maxRects)
            m_damage = m_damage.boundingRect();
        for (const QRect& area : m_wholePaintAreas) {
            if (m_damage.intersects(area) && m_damage.intersected(area) != QRegion(area)) {
                m_damage += area;
                grown = true;
            }
        }
    }
}

void RepaintTracker::noteWholePaintArea(const Node& node, const QTransform& toTarget)
{
    const QRect area = areaOf(node.wholePaintArea(toTarget), toTarget);
    if (!area.isEmpty())
        m_wholePaintAreas.push_back(area);
}

// Opacity multiplies down the tree as the renderer does, so that a change of an ancestor's alpha
// reaches every node it shows through.
void RepaintTracker::visit(Node& node, const QTransform& toTarget, double parentOpacity)
{
    Node::Shown& shown = node.m_shown;
    if (!shows(node)) {
        if (shown.painted)
            m_damage += shown.area;
        shown.painted = false;
        return;
    }
    const double opacity = parentOpacity * node.alpha();
    if (!shown.painted || shown.toTarget != toTarget || shown.opacity != opacity
        || shown.clipPath != node.clipPath()) {
        if (shown.painted)
            m_damage += shown.area;
        m_damage += record(node, toTarget, opacity);
        return;
    }
    m_damage += std::exchange(shown.departed, QRegion());
    contentChanged(node, toTarget);
    noteWholePaintArea(node, toTarget);
    QRect area = shown.own;
    for (const auto& child : node.children()) {
        // A child that stays hidden changes nothing, and its placement need not be worked out.
        if (!child->m_shown.painted && !shows(*child))
            continue;
        visit(*child, child->transform() * toTarget, opacity);
        if (child->m_shown.painted)
            area |= child->m_shown.area;
    }
    shown.area = area;
}

void RepaintTracker::contentChanged(Node& node, const QTransform& toTarget)
{
    const std::optional<QRectF> change = node.takeContentChange();
    if (change && change->isNull())
        return;
    const QRect before = node.m_shown.own;
    node.m_shown.own = areaOf(node.paintBounds(), toTarget);
    m_damage += change ? QRegion(areaOf(*change, toTarget)) : QRegion(before) + node.m_shown.own;
}

// Takes the subtree as it shows now and returns its area.
QRect RepaintTracker::record(Node& node, const QTransform& toTarget, double opacity)
{
    Node::Shown& shown = node.m_shown;
    node.takeContentChange();
    shown.painted = true;
    shown.toTarget = toTarget;
    shown.opacity = opacity;
    shown.clipPath = node.clipPath();
    shown.departed = QRegion();
    shown.own = areaOf(node.paintBounds(), toTarget);
    shown.area = shown.own;
    noteWholePaintArea(node, toTarget);
    for (const auto& child : node.children()) {
        Node::Shown& childShown = child->m_shown;
        childShown.painted = false;
        if (!shows(*child))
            continue;
        shown.area |= record(*child, child->transform() * toTarget, opacity * child->alpha());
    }
    return shown.area;
}

void RepaintTracker::paint(
    QPainter& painter, const Node& root, const QTransform& toTarget, const QRegion& region)
{
    painter.save();
    painter.setClipRegion(region, Qt::IntersectClip);
    paintClipped(painter, root, toTarget, region, coverOf(painter, root, region));
    painter.restore();
}

const Node* RepaintTracker::coverOf(const QPainter& painter, const Node& root, const QRegion& region)
{
    const QRect bounds = region.boundingRect();
    const bool covering
        = painter.opacity() == 1 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    return covering && !bounds.isEmpty() ? coverWithin(root, bounds) : nullptr;
}

// Children are tried top first, then the node's own content beneath them. A subtree that did not
// show over all of the region holds no cover, nor one whose clip may cut into the region.
const Node* RepaintTracker::coverWithin(const Node& node, const QRect& bounds)
{
    const Node::Shown& shown = node.m_shown;
    if (!shows(node) || !shown.painted || !shown.area.contains(bounds) || !clipPasses(node, bounds))
        return nullptr;
    for (auto child = node.children().rbegin(); child != node.children().rend(); ++child) {
        if (const Node* cover = coverWithin(**child, bounds))
            return cover;
    }
    const bool opaque = shown.opacity == 1 && node.paintsContent();
    return opaque && node.opaqueArea(shown.toTarget).contains(bounds) ? &node : nullptr;
}

// An antialiased clip edge reaches about a pixel into the clip; bounds that far inside it and more
// are let through whole. Near a clip's rounded corners, where no rectangle within it reaches, the
// test gives up: the region is painted from beneath as ever.
bool RepaintTracker::clipPasses(const Node& node, const QRect& bounds)
{
    if (node.clipPath().isEmpty())
        return true;
    const QTransform& toTarget = node.m_shown.toTarget;
    if (!DevicePlacement::turnsByQuarters(toTarget))
        return false;
    const QRectF reach
        = QRectF(bounds).adjusted(-antialiasReach, -antialiasReach, antialiasReach, antialiasReach);
    return node.clipInnerRect().contains(toTarget.inverted().mapRect(reach));
}

// Before the cover, only the nodes it lies in are gone into: every other one is painted wholly before
// it, under it.
void RepaintTracker::paintClipped(
    QPainter& painter, const Node& root, const QTransform& toTarget, const QRegion& region, const Node* cover)
{
    bool reached = cover == nullptr;
    Renderer::render(painter, root, toTarget, Smoothing::On, [&region, cover, &reached](const Node& node) {
        if (!reached) {
            if (&node == cover)
                reached = true;
            else if (!node.contains(cover))
                return true;
        }
        return node.m_shown.painted && !region.intersects(node.m_shown.area);
    });
}

} // namespace ink
