#include "display/Renderer.h"

#include "display/DevicePlacement.h"
#include "display/Node.h"

#include <QPainter>

namespace ink {

namespace {

// A rectangle that lands square on the target is cut to as a rectangle there, which the painter does
// far faster than a path; anything else is cut to as a path.
void clipTo(QPainter& painter, const Node& node, const QTransform& toTarget)
{
    if (node.clipIsRect() && DevicePlacement::turnsByQuarters(toTarget)) {
        painter.setWorldTransform(QTransform());
        painter.setClipRect(toTarget.mapRect(node.clipPath().boundingRect()), Qt::IntersectClip);
        painter.setWorldTransform(toTarget);
        return;
    }
    painter.setClipPath(node.clipPath(), Qt::IntersectClip);
}

void paintNode(QPainter& painter, const Node& node, const QTransform& toTarget, double parentOpacity,
    const Renderer::Skip& skip)
{
    if (!node.isVisible()) {
        if (PaintTarget::current() == PaintTarget::Screen)
            node.prepareHidden(toTarget);
        return;
    }
    if (node.alpha() <= 0 || (skip && skip(node)))
        return;
    const double opacity = parentOpacity * node.alpha();
    const bool clipped = !node.clipPath().isEmpty();
    if (node.paintsContent()) {
        painter.setWorldTransform(toTarget);
        painter.setOpacity(opacity);
        painter.save();
        if (clipped && !node.clipsOwnContent())
            clipTo(painter, node, toTarget);
        node.paintContent(painter);
        painter.restore();
    }
    if (node.children().empty())
        return;
    if (clipped) {
        painter.save();
        painter.setWorldTransform(toTarget);
        clipTo(painter, node, toTarget);
    }
    for (const auto& child : node.children()) {
        const QTransform childToTarget = child->transform() * toTarget;
        if (child->upcomingTurn() && child->isVisible() && PaintTarget::current() == PaintTarget::Screen)
            child->prepareTurn(*child->upcomingTurn() * childToTarget, painter.renderHints());
        paintNode(painter, *child, childToTarget, opacity, skip);
    }
    if (clipped)
        painter.restore();
}

} // namespace

void Renderer::render(QPainter& painter, const Node& node, const QTransform& toTarget, Smoothing smoothing,
    const Skip& skip, PaintTarget::Kind target)
{
    const PaintTarget::Scope paintedFor(target);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing == Smoothing::On);
    paintNode(painter, node, toTarget, painter.opacity(), skip);
    painter.restore();
}

} // namespace ink
