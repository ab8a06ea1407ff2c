#pragma once

#include "smooth/curves/CardinalSettings.h"

#include <QList>
#include <QPointF>

namespace ink {

// A cardinal curve through the handles: cubic Hermite segments whose tangents are the tension times
// the chord between the neighbouring handles. A tension of 0.5 gives the Catmull-Rom curve.
class Cardinal {
public:
    // Shared by every caller; open, precision 0.1 and tension 1 by default.
    static CardinalSettings& settings();

    // A new list; empty for fewer than two handles when open.
    static QList<QPointF> compute(const QList<QPointF>& handles);
};

} // namespace ink
