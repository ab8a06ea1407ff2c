#include "display/Renderer.h"

#include "display/Node.h"

#include <QPainter>

namespace ink {

namespace {

void paintNode(QPainter& painter, const Node& node, const QTransform& toTarget, double parentOpacity,
    const Renderer::Skip& skip)
{
    if (!node.isVisible() || node.alpha() <= 0 || (skip && skip(node)))
        return;
    const double opacity = parentOpacity * node.alpha();
    const bool clipped = !node.clipPath().isEmpty();
    painter.setWorldTransform(toTarget);
    if (clipped) {
        painter.save();
        painter.setClipPath(node.clipPath(), Qt::IntersectClip);
    }
    painter.setOpacity(opacity);
    painter.save();
    node.paintContent(painter);
    painter.restore();
    for (const auto& child : node.children())
        paintNode(painter, *child, child->transform() * toTarget, opacity, skip);
    if (clipped)
        painter.restore();
}

} // namespace

void Renderer::render(
    QPainter& painter, const Node& node, const QTransform& toTarget, Smoothing smoothing, const Skip& skip)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing == Smoothing::On);
    paintNode(painter, node, toTarget, painter.opacity(), skip);
    painter.restore();
}

} // namespace ink
