/*
 * Supplies the Catmull-Rom blend and its shared settings to Spline::compute().
 */
#include "smooth/curves/CatmullRom.h"

#include "smooth/curves/Spline.h"

namespace ink {
namespace {

QPointF catmullRom(const Spline::Segment& s, double t)
{
    const auto& [p0, p1, p2, p3] = s;
    // Nested by powers of t: at t = 0 only p1 remains, and at t = 1 the sums cancel to p2.
    return 0.5
        * (2 * p1 + t * (-p0 + p2 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (-p0 + 3 * p1 - 3 * p2 + p3))));
}

} // namespace

CurveSettings& CatmullRom::settings()
{
    static CurveSettings shared;
    return shared;
}

QList<QPointF> CatmullRom::compute(const QList<QPointF>& handles)
{
    return Spline::compute(handles, settings(), Spline::Lead::SegmentStart, catmullRom);
}

} // namespace ink
