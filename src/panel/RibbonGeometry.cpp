#include "panel/RibbonGeometry.h"

#include "display/Graphics.h"
#include "panel/MidPoint.h"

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
    const QList<PointData>& points, int brushWidth, RibbonOutlines& outlines)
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
    const QList<PointData>& points, qsizetype i, int brushWidth, RibbonOutlines& outlines)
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
        halfWidth = brushWidth / 2.0;
        const double along = angleOf(at - points[i - 1].pt);
        rightAngle = along + 90;
        leftAngle = along - 90;
    } else {
        halfWidth = points[i].brushWidth / 2;
        rightAngle = offsetAngle(angleOf(at - points[i - 1].pt), angleOf(points[i + 1].pt - at));
        leftAngle = rightAngle + 180;
    }
    outlines.right.append(offsetBy(at, halfWidth, rightAngle));
    outlines.left.append(offsetBy(at, halfWidth, leftAngle));
}

void RibbonGeometry::drawCurve(Graphics& layer, const RibbonOutlines& outlines,
    const QList<std::int32_t>& colorPart, qsizetype firstPiece)
{
    for (qsizetype i = std::max<qsizetype>(firstPiece, 1); i + 1 < outlines.right.size(); ++i)
        drawPiece(layer, outlines, i, colorPart[i]);
}

void RibbonGeometry::drawPiece(
    Graphics& layer, const RibbonOutlines& outlines, qsizetype i, std::int32_t colour)
{
    const QList<QPointF>& right = outlines.right;
    const QList<QPointF>& left = outlines.left;
    const QPointF m1 = midPointBtw(right[i - 1], right[i]);
    const QPointF m2 = midPointBtw(right[i], right[i + 1]);
    const QPointF m3 = midPointBtw(left[i + 1], left[i]);
    const QPointF m4 = midPointBtw(left[i], left[i - 1]);
    layer.beginFill(std::uint32_t(colour) & 0xFFFFFF, 1);
    layer.moveTo(m1.x(), m1.y());
    layer.curveTo(right[i].x(), right[i].y(), m2.x(), m2.y());
    layer.lineTo(m3.x(), m3.y());
    layer.curveTo(left[i].x(), left[i].y(), m4.x(), m4.y());
    layer.lineTo(m1.x(), m1.y());
    layer.endFill();
}

} // namespace ink
