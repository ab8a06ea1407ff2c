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
    painter.setOpacity(opacity);
    painter.save();
    if (clipped && !node.clipsOwnContent())
        painter.setClipPath(node.clipPath(), Qt::IntersectClip);
    node.paintContent(painter);
    painter.restore();
    if (node.children().empty())
        return;
    if (clipped) {
        painter.save();
        painter.setWorldTransform(toTarget);
        painter.setClipPath(node.clipPath(), Qt::IntersectClip);
    }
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
