#include "panel/RibbonGeometry.h"

#include "display/Graphics.h"
#include "panel/MidPoint.h"
#include "smooth/QuadraticArc.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace ink {

namespace {

// The outline has no entry for a lone sample and only its start for two samples.
qsizetype outlineCount(qsizetype samples)
{
    return samples < 2 ? 0 : samples == 2 ? 1 : samples;
}

} // namespace

double RibbonGeometry::angleOf(const QPointF& vector)
{
    return std::atan2(vector.y(), vector.x()) * 180 / std::numbers::pi;
}

double RibbonGeometry::offsetAngle(double before, double after)
{
    const double mean = (before + after) / 2;
    const bool acrossBackwards = (before < -90 && after > 90) || (after < -90 && before > 90);
    return acrossBackwards ? mean - 90 : mean + 90;
}

QPointF RibbonGeometry::offsetBy(const QPointF& point, double distance, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    return point + QPointF(distance * std::cos(radians), distance * std::sin(radians));
}

qsizetype RibbonGeometry::calculatePoints(
    const QList<PointData>& points, double brushWidth, RibbonOutlines& outlines)
{
    // Every entry but the end is final once the sample after it exists.
    const qsizetype kept = std::clamp<qsizetype>(points.size() - 2, 0, outlines.right.size());
    outlines.right.resize(kept);
    outlines.left.resize(kept);
    for (qsizetype i = kept; i < outlineCount(points.size()); ++i)
        outlineAt(points, i, brushWidth, outlines);
    return kept;
}

// The start takes the second sample's width, the end the current brush width.
void RibbonGeometry::outlineAt(
    const QList<PointData>& points, qsizetype i, double brushWidth, RibbonOutlines& outlines)
{
    const QPointF at = points[i].pt;
    double halfWidth = 0;
    double rightAngle = 0;
    double leftAngle = 0;
    if (i == 0) {
        halfWidth = points[1].brushWidth / 2;
        const double along = angleOf(points[1].pt - at);
        rightAngle = along + 90;
        leftAngle = along - 90;
    } else if (i == points.size() - 1) {
        const auto [right, left] = endOf(points[i - 1].pt, at, brushWidth);
        outlines.right.append(right);
        outlines.left.append(left);
        return;
    } else {
        halfWidth = points[i].brushWidth / 2;
        rightAngle = offsetAngle(angleOf(at - points[i - 1].pt), angleOf(points[i + 1].pt - at));
        leftAngle = rightAngle + 180;
    }
    outlines.right.append(offsetBy(at, halfWidth, rightAngle));
    outlines.left.append(offsetBy(at, halfWidth, leftAngle));
}

std::pair<QPointF, QPointF> RibbonGeometry::endOf(const QPointF& before, const QPointF& at, double brushWidth)
{
    const double halfWidth = brushWidth / 2.0;
    const double along = angleOf(at - before);
    return { offsetBy(at, halfWidth, along + 90), offsetBy(at, halfWidth, along - 90) };
}

void RibbonGeometry::drawCurve(Graphics& layer, const RibbonOutlines& outlines,
    const QList<std::int32_t>& colorPart, qsizetype firstPiece, End end)
{
    if (outlines.right.size() < 3)
        return;
    const qsizetype pieces = outlines.right.size() - (end == End::Open ? 1 : 0);
    const OutlinesThen now { outlines, outlines.right.size(), outlines.right.last(), outlines.left.last() };
    for (qsizetype i = std::max<qsizetype>(firstPiece, 0); i < pieces; ++i)
        drawPiece(layer, now, i, colorPart[i]);
}

// Piece i runs forward along the right outline, across the end (round at the last sample), back
// along the left outline and across the start (round at the first sample).
void RibbonGeometry::drawPiece(
    Graphics& layer, const OutlinesThen& outlines, qsizetype i, std::int32_t colour)
{
    const qsizetype last = outlines.count - 1;
    const Side rightSide { outlines.outlines.right, outlines.count, outlines.rightEnd };
    const Side leftSide { outlines.outlines.left, outlines.count, outlines.leftEnd };
    const Curves right = sideOfPiece(rightSide, i);
    const Curves left = sideOfPiece(leftSide, i);
    const QPointF begin = right.front().start;

    layer.beginFill(std::uint32_t(colour) & 0xFFFFFF, 1);
    layer.moveTo(begin.x(), begin.y());
    for (const OutlineCurve& curve : right)
        layer.curveTo(curve.control.x(), curve.control.y(), curve.end.x(), curve.end.y());
    if (i == last)
        roundEnd(layer, rightSide[last], leftSide[last]);
    else
        layer.lineTo(left.back().end.x(), left.back().end.y());
    for (auto curve = left.rbegin(); curve != left.rend(); ++curve)
        layer.curveTo(curve->control.x(), curve->control.y(), curve->start.x(), curve->start.y());
    if (i == 0)
        roundEnd(layer, leftSide[0], rightSide[0]);
    else
        layer.lineTo(begin.x(), begin.y());
    layer.endFill();
}

// Every piece but the first reaches seamOverlap back over the pieces before it. The first has only
// its round start behind it, so it reaches as far on over the pieces after it instead: however
// short the pieces near the start, some piece covers every pixel there fully.
RibbonGeometry::Curves RibbonGeometry::sideOfPiece(const Side& side, qsizetype i)
{
    Curves curves = i == 0 ? Curves {} : reach(side, i, -1);
    curves.append(outlineCurve(side, i));
    if (i == 0) {
        const Curves after = reach(side, i, 1);
        curves.append(after.constData(), after.size());
    }
    return curves;
}

// The first and the last entry are the outline's own ends, joined to the middle of the next
// segment by a straight edge (a curve whose control point is halfway along it).
RibbonGeometry::OutlineCurve RibbonGeometry::outlineCurve(const Side& side, qsizetype i)
{
    const qsizetype last = side.size - 1;
    const QPointF start = i == 0 ? side[0] : midPointBtw(side[i - 1], side[i]);
    const QPointF end = i == last ? side[last] : midPointBtw(side[i], side[i + 1]);
    const bool straight = i == 0 || i == last;
    return { start, straight ? midPointBtw(start, end) : side[i], end };
}

// The curves beside piece i, before it (step -1) or after it (step 1), that reach seamOverlap
// from it, in the direction of travel and cut to what is needed. Distances are measured straight
// from the piece's end of each curve, which is close enough for an overlap.
RibbonGeometry::Curves RibbonGeometry::reach(const Side& side, qsizetype i, int step)
{
    Curves curves;
    double needed = seamOverlap;
    for (qsizetype j = i + step; j >= 0 && j < side.size && needed > 0; j += step) {
        const OutlineCurve curve = outlineCurve(side, j);
        const bool before = step < 0;
        const QPointF near = before ? curve.end : curve.start;
        const double length = QLineF(curve.start, curve.end).length();
        if (length <= needed) {
            curves.insert(before ? curves.begin() : curves.end(), curve);
            needed -= length;
            continue;
        }
        // Bisection for the parameter at the needed distance from the near end.
        double inner = before ? 1 : 0;
        double outer = 1 - inner;
        for (int k = 0; k < 24; ++k) {
            const double t = (inner + outer) / 2;
            if (closerThan(near, blossom(curve, t, t), needed))
                inner = t;
            else
                outer = t;
        }
        curves.insert(
            before ? curves.begin() : curves.end(), before ? part(curve, inner, 1) : part(curve, 0, inner));
        needed = 0;
    }
    return curves;
}

// The part of the curve between parameters t0 and t1, itself a quadratic curve: its ends are the
// points at t0 and t1, its control point the blossom of the two.
RibbonGeometry::OutlineCurve RibbonGeometry::part(const OutlineCurve& curve, double t0, double t1)
{
    return { blossom(curve, t0, t0), blossom(curve, t0, t1), blossom(curve, t1, t1) };
}

// At a = b, the point of the curve there.
QPointF RibbonGeometry::blossom(const OutlineCurve& curve, double a, double b)
{
    return (1 - a) * (1 - b) * curve.start + ((1 - a) * b + a * (1 - b)) * curve.control + a * b * curve.end;
}

// The squared distance answers wherever it lies clear of the few units of rounding it and the length
// may carry; only within a billionth of the distance is the length itself asked, whose square root
// costs several times the rest of a bisection step.
bool RibbonGeometry::closerThan(const QPointF& a, const QPointF& b, double distance)
{
    constexpr double margin = 1e-9;
    constexpr double smallest = 1e-100; // well above where squares lose their precision
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    if (distance > smallest && distance < 1 / smallest) {
        const double squared = dx * dx + dy * dy;
        const double limit = distance * distance;
        if (squared < limit * (1 - margin))
            return true;
        if (squared > limit * (1 + margin))
            return false;
    }
    return QLineF(a, b).length() < distance;
}

// Half a circle from one outline's end to the other's, around the sample between them, on the side
// away from the rest of the ribbon. The pen stands at `from`.
void RibbonGeometry::roundEnd(Graphics& layer, const QPointF& from, const QPointF& to)
{
    const QPointF centre = midPointBtw(from, to);
    const double radius = QLineF(centre, from).length();
    QuadraticArc::draw(layer, centre, radius, angleOf(from - centre), -180);
}

} // namespace ink
