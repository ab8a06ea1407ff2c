#pragma once

#include "smooth/curves/CurveSettings.h"

#include <QList>
#include <QPointF>

namespace ink {

// A Catmull-Rom curve through the handles. Each segment begins with its start handle twice (once
// before the samples and once as the sample at t = 0).
class CatmullRom {
public:
    // Shared by every caller; open, precision 0.1 by default.
    static CurveSettings& settings();

    // A new list; empty for fewer than two handles when open.
    static QList<QPointF> compute(const QList<QPointF>& handles);
};

} // namespace ink
