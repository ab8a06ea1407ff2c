#pragma once

#include <QPointF>

namespace ink {

class Graphics;

// Circular arcs drawn as quadratic curves, each spanning at most 45 degrees with its control point
// where the tangents at its ends meet; they stay within a thousandth of the radius of the true
// circle. Angles are in degrees, clockwise on screen (y grows downwards).
class QuadraticArc {
public:
    static constexpr double maxStep = 45;

    // Curves from the point at fromDegrees on the circle to the point sweepDegrees further on
    // (negative sweeps turn anticlockwise). The pen must stand at the arc's start; it ends at the
    // arc's end.
    static void draw(
        Graphics& graphics, const QPointF& centre, double radius, double fromDegrees, double sweepDegrees);
};

} // namespace ink
