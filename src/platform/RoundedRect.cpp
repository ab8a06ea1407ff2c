/*
 * Draws a rounded rectangle as four straight edges joined by four corners. Each edge ends where
 * the next corner's arc begins, so the order of calls and the start angles belong together.
 */
#include "platform/RoundedRect.h"

#include "display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ink {

namespace {

QPointF onCircle(const QPointF& centre, double radius, double radians)
{
    return centre + radius * QPointF(std::cos(radians), std::sin(radians));
}

// A quarter turn from the angle start (radians, clockwise with y down) in two eighths: each curve's
// control point is where the tangents at its ends meet.
void traceCorner(Graphics& graphics, const QPointF& centre, double radius, double start)
{
    constexpr double eighth = std::numbers::pi / 4;
    // The tangents at the ends of an eighth turn meet outside the circle, at radius / cos(22.5°):
    // about 10.82 for a radius of 10.
    const double reach = radius / std::cos(eighth / 2);
    for (int half = 0; half < 2; ++half) {
        const double from = start + half * eighth;
        const QPointF control = onCircle(centre, reach, from + eighth / 2);
        const QPointF end = onCircle(centre, radius, from + eighth);
        graphics.curveTo(control.x(), control.y(), end.x(), end.y());
    }
}

} // namespace

void traceRoundedRect(Graphics& graphics, const QRectF& rect, double radius)
{
    constexpr double quarter = std::numbers::pi / 2;
    // A 100 x 40 rectangle with radius 30 gets 20, and a negative radius gives square corners. The
    // sides must not be negative, as std::clamp needs its bounds in order.
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    const QRectF inner = rect.adjusted(r, r, -r, -r);
    graphics.moveTo(inner.left(), rect.top());
    graphics.lineTo(inner.right(), rect.top());
    traceCorner(graphics, inner.topRight(), r, -quarter);
    graphics.lineTo(rect.right(), inner.bottom());
    traceCorner(graphics, inner.bottomRight(), r, 0);
    graphics.lineTo(inner.left(), rect.bottom());
    traceCorner(graphics, inner.bottomLeft(), r, quarter);
    graphics.lineTo(rect.left(), inner.top());
    traceCorner(graphics, inner.topLeft(), r, 2 * quarter);
}

} // namespace ink
