#pragma once

#include "smooth/curves/CurveSettings.h"

#include <QList>
#include <QPointF>
#include <functional>

namespace ink {

// The segment walk shared by the Catmull-Rom and cardinal curves. There is one segment from each
// handle to the next, and one more from the last back to the first when the curve is closed. The
// neighbours before and after a segment are taken around the list even for an open curve, so its
// first segment leans on the last handle and its last segment on the first.
class Spline {
public:
    struct Segment {
        QPointF p0, p1, p2, p3; // the segment runs from p1 to p2
    };
    using Piece = std::function<QPointF(const Segment& segment, double t)>;
    // Whether each segment's start is appended once more before its samples.
    enum class Lead { None, SegmentStart };

    // A new list: each segment's samples of `piece`, then the first handle again when the curve is
    // closed and has one.
    static QList<QPointF> compute(
        const QList<QPointF>& handles, const CurveSettings& settings, Lead lead, const Piece& piece);
};

} // namespace ink
