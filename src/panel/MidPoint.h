#pragma once

#include <QPointF>

namespace ink {

// The point halfway from a to b, computed as a + (b - a) / 2 in each coordinate.
inline QPointF midPointBtw(const QPointF& a, const QPointF& b)
{
    return { a.x() + (b.x() - a.x()) / 2, a.y() + (b.y() - a.y()) / 2 };
}

} // namespace ink
