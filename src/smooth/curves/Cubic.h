#pragma once

#include "smooth/curves/CurveSettings.h"

#include <QList>
#include <QPointF>

namespace ink {

// The pencil's curve: one quadratic piece per handle, with the handle as its control point, from the
// midpoint with the previous handle to the midpoint with the next. An open curve starts at the
// first handle and ends at the last, so its first and last pieces are straight.
class Cubic {
public:
    // Shared by every caller; open, precision 0.1 by default.
    static CurveSettings& settings();

    // A new list of samplesPerPiece() points for each handle; consecutive pieces meet in two
    // practically equal points.
    static QList<QPointF> compute(const QList<QPointF>& handles);
    // Brings `points`, computed for handles that equal these before `firstChanged`, up to these:
    // a piece depends only on its handle and the two beside it, so the pieces before the one of
    // the handle before `firstChanged` are kept.
    static void update(const QList<QPointF>& handles, qsizetype firstChanged, QList<QPointF>& points);
};

} // namespace ink
