/*
 * Draws a rectangle as four runs of unit-long line segments, choosing the alpha of each from its
 * step number alone, so the dash pattern restarts on every edge.
 */
#include "panel/SelectionOutline.h"

#include "display/Graphics.h"

#include <cmath>

namespace ink {

namespace {

constexpr std::uint32_t black = 0x000000;

// One edge: for every whole k below the edge's length, step k's style, then a line to its point.
template <typename StepPoint> void walkEdge(Graphics& ants, double length, StepPoint stepPoint)
{
    const double steps = std::abs(length);
    // A length of 3.5 gives k = 0 to 3, so the last point lies 3 units along; a zero length draws
    // nothing.
    for (int k = 0; k < steps; ++k) {
        SelectionOutline::dashIt(ants, k);
        const QPointF to = stepPoint(k);
        ants.lineTo(to.x(), to.y());
    }
}

} // namespace

double SelectionOutline::dashAlpha(int k)
{
    // Steps 0 to 7 give 0, 1, 0, 0, 0, 1, 0, 1.
    return k % 2 == 0 || k % 3 == 0 || k % 4 == 0 ? 0 : 1;
}

void SelectionOutline::dashIt(Graphics& ants, int k)
{
    ants.lineStyle(lineWidth, black, dashAlpha(k));
}

void SelectionOutline::drawDashedRect(Graphics& ants, const QPointF& corner)
{
    const double dx = corner.x();
    const double dy = corner.y();
    // A zero offset takes -1, which has no effect because its edges have no steps.
    const double sx = dx > 0 ? 1 : -1;
    const double sy = dy > 0 ? 1 : -1;
    ants.clear();
    ants.lineStyle(lineWidth, black, 1);
    walkEdge(ants, dx, [&](int k) { return QPointF(sx * k, 0); });
    walkEdge(ants, dy, [&](int k) { return QPointF(0, sy * k); });
    walkEdge(ants, dx, [&](int k) { return QPointF(sx * k, dy); });
    walkEdge(ants, dy, [&](int k) { return QPointF(dx, sy * k); });
}

} // namespace ink
