#include "display/Renderer.h"

#include "display/DevicePlacement.h"
#include "display/Node.h"

#include <QPainter>
#include <cmath>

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
            node.prepareHidden(toTarget, painter.renderHints());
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

// The target's pixels that the local rectangle covers whole, landing unturned, less one along each edge.
QRect innerPixelsUnder(const QTransform& toTarget, const QRectF& local)
{
    if (toTarget.type() > QTransform::TxScale || toTarget.m11() <= 0 || toTarget.m22() <= 0)
        return {};
    const QRectF landed = toTarget.mapRect(local);
    return QRect(QPoint(int(std::ceil(landed.left())) + 1, int(std::ceil(landed.top())) + 1),
        QPoint(int(std::floor(landed.right())) - 2, int(std::floor(landed.bottom())) - 2));
}

} // namespace

QRegion Renderer::opaqueCover(const Node& node, const QTransform& toTarget)
{
    if (!node.isVisible() || node.alpha() < 1 || !node.clipPath().isEmpty())
        return {};
    QRegion covered;
    if (node.isOpaque())
        covered = innerPixelsUnder(toTarget, node.contentBounds());
    for (const NodePtr& child : node.children())
        covered += opaqueCover(*child, child->transform() * toTarget);
    return covered;
}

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
