#include "display/Renderer.h"

#include "display/DevicePlacement.h"
#include "display/Node.h"

#include <QImage>
#include <QPainter>

namespace ink {

namespace {

// A rectangle that lands square on the target is cut to as a rectangle there, which the painter does
// far faster than a path; anything else is cut to as a path.
void clipTo(QPainter& painter, const Node& node, const QTransform& toTarget)
{
    if (node.clipIsRect() && DevicePlacement::turnsByQuarters(toTarget)) {
        // The mapped rectangle is already in target coordinates, so the world transform is cleared
        // first; otherwise it would apply twice.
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

void prepareNode(QPainter& model, const Node& node, const QTransform& toTarget, const Renderer::Skip& skip)
{
    if (!node.isVisible() || node.alpha() <= 0 || (skip && skip(node)))
        return;
    model.setWorldTransform(toTarget);
    node.prepareContent(model);
    for (const auto& child : node.children())
        prepareNode(model, *child, child->transform() * toTarget, skip);
}

} // namespace

void Renderer::setUp(QPainter& painter, Smoothing smoothing)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing == Smoothing::On);
}

void Renderer::render(QPainter& painter, const Node& node, const QTransform& toTarget, Smoothing smoothing,
    const Skip& skip, PaintTarget::Kind target)
{
    const PaintTarget::Scope paintedFor(target);
    painter.save();
    setUp(painter, smoothing);
    paintNode(painter, node, toTarget, painter.opacity(), skip);
    painter.restore();
}

// The model painter draws on a pixel of its own: its transform and hints are those of a paint onto an
// image, which is what a paint for a picture is.
void Renderer::prepare(const Node& node, const QTransform& toTarget, Smoothing smoothing, const Skip& skip,
    PaintTarget::Kind target)
{
    const PaintTarget::Scope paintedFor(target);
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter model(&pixel);
    setUp(model, smoothing);
    prepareNode(model, node, toTarget, skip);
}

} // namespace ink
