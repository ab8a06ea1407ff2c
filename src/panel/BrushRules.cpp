/*
 * Turns each frame's pointer movement into a ribbon width and, when one is due, the next sample.
 */
#include "panel/BrushRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ink {

int BrushRules::widthFor(double brushThickness, const QPointF& previous, const QPointF& pointer)
{
    // A move from (10, 10) to (30, 14) adds 24 / 8 = 3 to the thickness.
    const double width
        = brushThickness + std::abs((pointer.x() + pointer.y()) - (previous.x() + previous.y())) / 8;
    // A jump far outside any screen must not overflow the integer.
    return static_cast<int>(std::min(width, double(std::numeric_limits<int>::max())));
}

std::optional<PointData> BrushRules::sampleFor(const QList<PointData>& points, const QPointF& sampledAt,
    const QPointF& pointer, double brushWidth, const Uniform& uniform)
{
    if (points.isEmpty())
        return PointData { pointer, 0, QPointF(0, 0), RGBColor {}, brushWidth };
    // Compared with the unjittered position, since against the jittered last point a resting
    // pointer would usually look moved.
    if (pointer.x() == sampledAt.x() && pointer.y() == sampledAt.y())
        return std::nullopt;
    const QPointF last = points.last().pt;
    const double jitter = uniform() * maxJitter;
    return PointData { QPointF(pointer.x() + jitter, pointer.y()), 0, pointer - last, RGBColor {},
        brushWidth };
}

} // namespace ink
