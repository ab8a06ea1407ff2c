/*
 * Splits an arc into equal quadratic curves and appends them to a drawing whose pen already stands
 * at the arc's start.
 */
#include "smooth/QuadraticArc.h"

#include "display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ink {

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

QPointF pointAt(const QPointF& centre, double radius, double degrees)
{
    return centre + radius * QPointF(std::cos(radians(degrees)), std::sin(radians(degrees)));
}

} // namespace

void QuadraticArc::draw(
    Graphics& graphics, const QPointF& centre, double radius, double fromDegrees, double sweepDegrees)
{
    // At least one curve, so a sweep of 0 does not divide by zero. A sweep of 360 gives 8 curves
    // of 45 degrees, and one of -100 gives 3 of about -33.3.
    const int arcs = std::max(1, int(std::ceil(std::abs(sweepDegrees) / maxStep)));
    const double step = sweepDegrees / arcs;
    // The end tangents meet on the bisector at this distance: for radius 5 and a 45 degree step,
    // about 5.41.
    const double reach = radius / std::cos(radians(step / 2));
    for (int k = 1; k <= arcs; ++k) {
        const QPointF control = pointAt(centre, reach, fromDegrees + (k - 0.5) * step);
        const QPointF end = pointAt(centre, radius, fromDegrees + k * step);
        graphics.curveTo(control.x(), control.y(), end.x(), end.y());
    }
}

} // namespace ink
