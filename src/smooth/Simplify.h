#pragma once

#include <QList>
#include <QPointF>

namespace ink {

// Reduces a polyline of pointer samples to the handles of a pencil stroke. Each kept point is the
// farthest one, within a look-ahead window, whose window still lies close to its chord; the rest are
// dropped. Stateless: every call sweeps its input once and leaves it untouched.
class Simplify {
public:
    // Returns `points` itself (sharing its data) when there is nothing to do, that is for an empty
    // list or a look-ahead of 1 or less; otherwise a new list that starts with the first point.
    static QList<QPointF> simplifyLang(
        const QList<QPointF>& points, int lookAhead = 10, double tolerance = 4);

    // The same result, for a list whose sweep is known to keep every point up to `start`, each one
    // as the step after the one before: the sweep begins there, and the result up to `start` is the
    // input's. `kept` receives the last index up to which the result is the input itself.
    static QList<QPointF> simplifyLangFrom(
        const QList<QPointF>& points, qsizetype start, int lookAhead, double tolerance, qsizetype& kept);

    // The largest window, at most `window` steps from `start` and never past the last point, whose
    // every point lies closer than `tolerance` to the chord from points[start] to the window's end;
    // 0 when none does or when `start` is not an index of `points`.
    static qsizetype recursiveToleranceBar(
        const QList<QPointF>& points, qsizetype start, qsizetype window, double tolerance);
};

} // namespace ink
