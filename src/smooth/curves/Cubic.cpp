/*
 * Samples one quadratic Bézier piece per handle and strings the pieces into a polyline. compute()
 * is update() run on an empty list, so both give the same points. Each piece adds the same number
 * of points, which lets update() find where a piece begins by multiplication and redo only the
 * tail.
 */
#include "smooth/curves/Cubic.h"

#include <algorithm>

namespace ink {
namespace {

QPointF midpoint(const QPointF& a, const QPointF& b)
{
    return (a + b) / 2;
}

QPointF pieceStart(const QList<QPointF>& handles, qsizetype i, Loop loop)
{
    if (i > 0)
        return midpoint(handles[i - 1], handles[i]);
    return loop == Loop::Closed ? midpoint(handles.last(), handles[i]) : handles[i];
}

QPointF pieceEnd(const QList<QPointF>& handles, qsizetype i, Loop loop)
{
    if (i < handles.size() - 1)
        return midpoint(handles[i], handles[i + 1]);
    return loop == Loop::Closed ? midpoint(handles[i], handles.first()) : handles[i];
}

// With control (10, 0) between start (5, 0) and end (10, 5), t = 0.5 gives (8.75, 1.25).
QPointF quadratic(const QPointF& start, const QPointF& control, const QPointF& end, double t)
{
    const double u = 1 - t;
    return u * u * start + 2 * t * u * control + t * t * end;
}

} // namespace

CurveSettings& Cubic::settings()
{
    static CurveSettings shared;
    return shared;
}

QList<QPointF> Cubic::compute(const QList<QPointF>& handles)
{
    QList<QPointF> points;
    points.reserve(handles.size() * settings().samplesPerPiece());
    update(handles, 0, points);
    return points;
}

// A closed curve's first and last pieces depend on each other's handles, so it starts afresh.
void Cubic::update(const QList<QPointF>& handles, qsizetype firstChanged, QList<QPointF>& points)
{
    const CurveSettings& s = settings();
    const qsizetype perPiece = s.samplesPerPiece();
    // With 11 samples per piece and firstChanged 3, the first 22 points stay; piece 2 is redone
    // because it ends at the midpoint with handle 3.
    qsizetype first = s.loop() == Loop::Closed ? 0 : std::max<qsizetype>(firstChanged - 1, 0);
    // A shorter list resumes after its last full piece.
    first = std::min(first, points.size() / std::max<qsizetype>(perPiece, 1));
    points.resize(first * perPiece);
    for (qsizetype i = first; i < handles.size(); ++i) {
        const QPointF start = pieceStart(handles, i, s.loop());
        const QPointF end = pieceEnd(handles, i, s.loop());
        s.sample([&](double t) { points.append(quadratic(start, handles[i], end, t)); });
    }
}

} // namespace ink
