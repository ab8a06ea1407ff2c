/*
 * Walks the handles segment by segment and collects the points that the caller's piece function
 * gives at each sampled parameter.
 */
#include "smooth/curves/Spline.h"

#include <algorithm>

namespace ink {
namespace {

Spline::Segment segmentAt(const QList<QPointF>& handles, qsizetype i)
{
    // Adding m before the modulo keeps the index from going negative: with 4 handles and i = 0, p0
    // is handle (0 - 1 + 4) % 4 = 3. compute() has no segments for an empty list, so m is not zero
    // here.
    const qsizetype m = handles.size();
    return { handles[(i - 1 + m) % m], handles[i], handles[(i + 1) % m], handles[(i + 2) % m] };
}

} // namespace

QList<QPointF> Spline::compute(
    const QList<QPointF>& handles, const CurveSettings& settings, Lead lead, const Piece& piece)
{
    const bool closed = settings.loop() == Loop::Closed;
    const qsizetype segments = closed ? handles.size() : std::max<qsizetype>(0, handles.size() - 1);
    const int leadCount = lead == Lead::SegmentStart ? 1 : 0;
    QList<QPointF> points;
    points.reserve(segments * (leadCount + settings.samplesPerPiece()) + 1);
    for (qsizetype i = 0; i < segments; ++i) {
        const Segment segment = segmentAt(handles, i);
        if (lead == Lead::SegmentStart)
            points.append(segment.p1);
        settings.sample([&](double t) { points.append(piece(segment, t)); });
    }
    if (closed && !handles.isEmpty())
        points.append(handles.first());
    return points;
}

} // namespace ink
