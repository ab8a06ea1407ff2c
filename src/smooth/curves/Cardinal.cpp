/*
 * Supplies the cardinal blend of four neighbouring handles and the shared settings to
 * Spline::compute(), which returns the curve's points.
 */
#include "smooth/curves/Cardinal.h"

#include "smooth/curves/Spline.h"

namespace ink {
namespace {

QPointF cardinal(const Spline::Segment& s, double t, double tension)
{
    const auto& [p0, p1, p2, p3] = s;
    const double t2 = t * t;
    const double t3 = t2 * t;
    // The curve runs from p1 at t = 0 to p2 at t = 1, with p0 and p3 only bending it. At t = 0.5
    // and tension 1 the weights are -0.125, 0.625, 0.625 and -0.125.
    return tension * (-t3 + 2 * t2 - t) * p0 + tension * (-t3 + t2) * p1 + (2 * t3 - 3 * t2 + 1) * p1
        + tension * (t3 - 2 * t2 + t) * p2 + (-2 * t3 + 3 * t2) * p2 + tension * (t3 - t2) * p3;
}

} // namespace

CardinalSettings& Cardinal::settings()
{
    static CardinalSettings shared;
    return shared;
}

QList<QPointF> Cardinal::compute(const QList<QPointF>& handles)
{
    const double tension = settings().tension();
    return Spline::compute(handles, settings(), Spline::Lead::None,
        [tension](const Spline::Segment& s, double t) { return cardinal(s, t, tension); });
}

} // namespace ink
