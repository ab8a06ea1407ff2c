#include "panel/SelectionOutline.h"

#include "display/Graphics.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

constexpr std::uint32_t black = 0x000000;
// Beyond the shown area by more than the line's reach and its smoothing.
constexpr double shownMargin = 4;

// Edges longer than this, in panel units, end where it does: no screen shows that far.
constexpr double farthest = 1e12;

// The steps k of an edge whose line, from the point of step k - 1 to that of step k, may cross the
// interval [low, high] of the coordinate that the edge walks at sign times k; none when hidden.
struct StepRange {
    double first = 1;
    double last = 0;
};

StepRange shownSteps(double sign, double low, double high, bool hidden)
{
    if (hidden)
        return {};
    const double from = sign > 0 ? low : -high;
    const double to = sign > 0 ? high : -low;
    return { std::floor(from - shownMargin), std::ceil(to + shownMargin) + 1 };
}

// One edge: for every whole k below the edge's length, step k's style, then a line to its point;
// the runs of steps outside the shown range as one invisible line each.
template <typename StepPoint>
void walkEdge(Graphics& ants, double length, StepRange shown, StepPoint stepPoint)
{
    const auto steps = std::int64_t(std::ceil(std::min(std::abs(length), farthest)));
    const auto lineTo = [&](std::int64_t k) {
        const QPointF to = stepPoint(double(k));
        ants.lineTo(to.x(), to.y());
    };
    if (steps == 0)
        return;
    SelectionOutline::dashIt(ants, 0);
    lineTo(0);
    const auto first = std::int64_t(std::max(shown.first, 1.0));
    const auto last = std::int64_t(
        std::min({ shown.last, double(steps - 1), double(first + SelectionOutline::maxShownSteps - 1) }));
    if (first > last) {
        if (steps > 1)
            lineTo(steps - 1); // still in step 0's invisible style
        return;
    }
    if (first > 1)
        lineTo(first - 1);
    for (std::int64_t k = first; k <= last; ++k) {
        SelectionOutline::dashIt(ants, k);
        lineTo(k);
    }
    if (last < steps - 1) {
        SelectionOutline::dashIt(ants, 0);
        lineTo(steps - 1);
    }
}

bool outside(double value, double low, double high)
{
    return value < low - shownMargin || value > high + shownMargin;
}

} // namespace

double SelectionOutline::dashAlpha(std::int64_t k)
{
    return k % 2 == 0 || k % 3 == 0 || k % 4 == 0 ? 0 : 1;
}

void SelectionOutline::dashIt(Graphics& ants, std::int64_t k)
{
    ants.lineStyle(lineWidth, black, dashAlpha(k));
}

void SelectionOutline::drawDashedRect(Graphics& ants, const QPointF& corner, const QRectF& shown)
{
    const double dx = corner.x();
    const double dy = corner.y();
    const double sx = dx > 0 ? 1 : -1;
    const double sy = dy > 0 ? 1 : -1;
    const auto across = [&](double y) {
        return shownSteps(sx, shown.left(), shown.right(), outside(y, shown.top(), shown.bottom()));
    };
    const auto down = [&](double x) {
        return shownSteps(sy, shown.top(), shown.bottom(), outside(x, shown.left(), shown.right()));
    };
    ants.clear();
    ants.lineStyle(lineWidth, black, 1);
    walkEdge(ants, dx, across(0), [&](double k) { return QPointF(sx * k, 0); });
    walkEdge(ants, dy, down(0), [&](double k) { return QPointF(0, sy * k); });
    walkEdge(ants, dx, across(dy), [&](double k) { return QPointF(sx * k, dy); });
    walkEdge(ants, dy, down(dx), [&](double k) { return QPointF(dx, sy * k); });
}

} // namespace ink
