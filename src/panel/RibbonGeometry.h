#pragma once

#include "panel/PointData.h"

#include <QList>
#include <QPointF>
#include <cstdint>

namespace ink {

class Graphics;

// The two outlines of a brush ribbon, in panel units: right[i] and left[i] lie on either side of
// sample i, half its width away (y grows downwards, so the right-hand side is +90 degrees from
// the direction of travel).
struct RibbonOutlines {
    QList<QPointF> right;
    QList<QPointF> left;
};

// The geometry of a brush ribbon: outlines around its samples, and the filled pieces between them.
// Angles are in degrees, in (-180, 180].
class RibbonGeometry {
public:
    // atan2 of the vector, in degrees.
    static double angleOf(const QPointF& vector);
    // The side of a middle sample, from the directions of the segments before and after it: the
    // mean direction plus 90 degrees, except for a turn across 180 degrees (one direction below
    // -90, the other above 90), where the plain mean points backwards and the side is the mean
    // minus 90 degrees.
    static double offsetAngle(double before, double after);
    // The point moved by distance at the angle.
    static QPointF offsetBy(const QPointF& point, double distance, double degrees);

    // Brings the outlines up to date with the samples. They start at the first sample with the
    // second one's width, take each middle sample's width on the side given by offsetAngle, and
    // end at the last sample with brushWidth; one or two samples give no end. `outlines` must be
    // empty or the result for the same samples without the last one, whose end is then the only
    // entry replaced. Returns the index of the first entry that was computed.
    static qsizetype calculatePoints(
        const QList<PointData>& points, int brushWidth, RibbonOutlines& outlines);

    // Draws pieces firstPiece to n - 2 (n the number of outline entries) onto the layer, each a
    // filled area in colorPart[i] from the middle of the segment before sample i to the middle of
    // the one after it, bounded by quadratic curves along the outlines. The layer's current line
    // style outlines them.
    static void drawCurve(Graphics& layer, const RibbonOutlines& outlines,
        const QList<std::int32_t>& colorPart, qsizetype firstPiece = 1);

private:
    static void outlineAt(
        const QList<PointData>& points, qsizetype i, int brushWidth, RibbonOutlines& outlines);
    static void drawPiece(Graphics& layer, const RibbonOutlines& outlines, qsizetype i, std::int32_t colour);
};

} // namespace ink
