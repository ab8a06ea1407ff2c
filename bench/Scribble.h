#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <cmath>

namespace ink::bench {

// A freehand-like scribble: pointer samples about 2.5 units apart whose heading wanders smoothly,
// with a little hand tremor, bouncing off the edges of a wide panel. Deterministic, so runs compare.
inline QList<QPointF> scribble(int count)
{
    const QRectF panel(0, 0, 620, 370);
    QList<QPointF> samples;
    QPointF at(40, 185);
    double dx = 1;
    double dy = 1;
    for (int k = 0; k < count; ++k) {
        const double heading
            = 1.3 * std::sin(k / 37.0) + 0.7 * std::sin(k / 11.0 + 1) + 0.4 * std::sin(k / 5.3);
        const double tremor = 0.4 * std::sin(k * 12.9898);
        at += QPointF(dx * 2.5 * std::cos(heading), dy * 2.5 * std::sin(heading)) + QPointF(tremor, -tremor);
        if (at.x() < panel.left() || at.x() > panel.right())
            dx = -dx;
        if (at.y() < panel.top() || at.y() > panel.bottom())
            dy = -dy;
        samples.append(at);
    }
    return samples;
}

} // namespace ink::bench
