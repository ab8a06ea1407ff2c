#pragma once

#include "panel/PointData.h"

#include <QList>
#include <QPointF>
#include <QVarLengthArray>
#include <cstdint>
#include <utility>

namespace ink {

class Graphics;

// The two outlines of a brush ribbon, in panel units: right[i] and left[i] lie on either side of
// sample i, half its width away (y grows downwards, so the right-hand side is +90 degrees from
// the direction of travel).
struct RibbonOutlines {
    QList<QPointF> right;
    QList<QPointF> left;
};

// The outlines as they stood when the ribbon had fewer samples: their first `count` entries, the
// last of them the end that the brush's width then gave (every entry before the end was already
// final).
struct OutlinesThen {
    const RibbonOutlines& outlines;
    qsizetype count;
    QPointF rightEnd;
    QPointF leftEnd;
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
        const QList<PointData>& points, double brushWidth, RibbonOutlines& outlines);
    // The end entries, right and left, of a ribbon whose last two samples are `before` and `at`.
    static std::pair<QPointF, QPointF> endOf(const QPointF& before, const QPointF& at, double brushWidth);

    // How far each piece reaches over its neighbours (the first over the pieces after it, every
    // other over the pieces before it), in panel units. Where two antialiased edges meet, neither
    // covers the pixels on the seam fully, and a hairline would show between them; the reach puts
    // every seam inside a piece that covers it. Twice that in the raster, it is more than the pixel
    // and a half an antialiased edge can blur.
    static constexpr double seamOverlap = 1;

    // Whether the last piece is drawn: not while the ribbon still grows (the pieces before it end in
    // the middle of the last segment, and the next sample's pieces cover what they leave behind),
    // and rounded at the last sample once it is finished.
    enum class End { Open, Round };

    // Draws pieces firstPiece to n - 1 (n the number of outline entries, at least 3) onto the
    // layer, each a filled area in colorPart[i] bounded by quadratic curves along the outlines. A
    // middle piece spans from the middle of the segment before sample i to the middle of the one
    // after it; the first piece reaches back to the first sample, rounded there by half a circle as
    // wide as the ribbon, and the last one, unless the end is open, on to the last sample, rounded
    // there the same way. The layer's current line style outlines them.
    static void drawCurve(Graphics& layer, const RibbonOutlines& outlines,
        const QList<std::int32_t>& colorPart, qsizetype firstPiece = 0, End end = End::Round);
    // Draws piece i of the outlines as they then stood, as drawCurve draws it; the last entry's
    // piece is rounded at its end.
    static void drawPiece(Graphics& layer, const OutlinesThen& outlines, qsizetype i, std::int32_t colour);
    // Whether the points lie less than the distance apart: exactly QLineF(a, b).length() < distance.
    static bool closerThan(const QPointF& a, const QPointF& b, double distance);

private:
    // One side of a piece, in the direction of travel.
    struct OutlineCurve {
        QPointF start;
        QPointF control;
        QPointF end;
    };

    // The curves of one side of a piece: a few, so they stay off the heap.
    using Curves = QVarLengthArray<OutlineCurve, 8>;

    // One outline as it then stood.
    struct Side {
        const QList<QPointF>& entries;
        qsizetype size;
        QPointF end;
        QPointF operator[](qsizetype j) const { return j == size - 1 ? end : entries[j]; }
    };

    static void outlineAt(
        const QList<PointData>& points, qsizetype i, double brushWidth, RibbonOutlines& outlines);
    static Curves sideOfPiece(const Side& side, qsizetype i);
    static OutlineCurve outlineCurve(const Side& side, qsizetype i);
    static Curves reach(const Side& side, qsizetype i, int step);
    static OutlineCurve part(const OutlineCurve& curve, double t0, double t1);
    static QPointF blossom(const OutlineCurve& curve, double a, double b);
    static void roundEnd(Graphics& layer, const QPointF& from, const QPointF& to);
};

} // namespace ink
