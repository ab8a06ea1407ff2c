#include "smooth/Simplify.h"

#include <algorithm>
#include <cmath>

namespace ink {
namespace {

double length(const QPointF& v)
{
    return std::sqrt(QPointF::dotProduct(v, v));
}

// The distance of the point at `offset` from the line along `chord`, both relative to the window's
// start. The angle is taken as 0 when it is not a number: a zero-length vector, or a cosine that
// rounding has pushed just outside [-1, 1]. So repeated samples never hold the window back.
double distanceFromChord(const QPointF& chord, const QPointF& offset)
{
    double angle = std::acos(QPointF::dotProduct(chord, offset) / (length(chord) * length(offset)));
    if (std::isnan(angle))
        angle = 0;
    return std::sin(angle) * length(offset);
}

bool windowPasses(const QList<QPointF>& points, qsizetype start, qsizetype window, double tolerance)
{
    const QPointF& origin = points[start];
    const QPointF chord = points[start + window] - origin;
    for (qsizetype j = 1; j <= window; ++j) {
        if (distanceFromChord(chord, points[start + j] - origin) >= tolerance)
            return false;
    }
    return true;
}

} // namespace

QList<QPointF> Simplify::simplifyLang(const QList<QPointF>& points, int lookAhead, double tolerance)
{
    qsizetype kept = 0;
    return simplifyLangFrom(points, 0, lookAhead, tolerance, kept);
}

// Before `start` the window never shrinks, so it stands at its first value there.
QList<QPointF> Simplify::simplifyLangFrom(
    const QList<QPointF>& points, qsizetype start, int lookAhead, double tolerance, qsizetype& kept)
{
    const qsizetype n = points.size();
    kept = n - 1;
    if (n == 0 || lookAhead <= 1)
        return points;

    qsizetype window = std::min<qsizetype>(lookAhead, n - 1);
    qsizetype i = std::clamp<qsizetype>(start, 0, n - 1);
    QList<QPointF> result = points.first(i + 1);
    kept = i;
    bool unchanged = true;
    while (i < n) {
        // Near the end the window shrinks to what is left, and it never grows back.
        if (i + window > n)
            window = n - i - 1;
        const qsizetype steps = recursiveToleranceBar(points, i, window, tolerance);
        unchanged = unchanged && steps == 1;
        if (steps > 0) {
            result.append(points[i + steps]);
            i += steps;
        } else {
            ++i;
        }
        if (unchanged)
            kept = i;
    }
    return result;
}

qsizetype Simplify::recursiveToleranceBar(
    const QList<QPointF>& points, qsizetype start, qsizetype window, double tolerance)
{
    if (start < 0 || start >= points.size())
        return 0;
    // Each failing window is tried again one step shorter; a loop, so a long look-ahead cannot
    // deepen the stack.
    for (qsizetype v = std::min(window, points.size() - 1 - start); v > 0; --v) {
        if (windowPasses(points, start, v, tolerance))
            return v;
    }
    return 0;
}

} // namespace ink
