/*
 * Remembers the first two fingers of each call and compares the next pair with them, so a new pair
 * gives no step until its second call.
 */
#include "app/PinchTracker.h"

#include <QLineF>
#include <cmath>

namespace ink {

std::optional<PinchTracker::Step> PinchTracker::track(const std::vector<Finger>& fingers)
{
    if (fingers.size() < 2) {
        m_first.reset();
        m_second.reset();
        return std::nullopt;
    }
    const Finger& a = fingers[0];
    const Finger& b = fingers[1];
    // The ids must match in order; a swapped pair starts over. The second finger is set whenever
    // the first is.
    const bool sameFingers = m_first && m_first->id == a.id && m_second->id == b.id;
    const QPointF before = sameFingers ? m_second->position - m_first->position : QPointF();
    m_first = a;
    m_second = b;
    const QPointF now = b.position - a.position;
    const double distance = QLineF(QPointF(), now).length();
    const double previousDistance = QLineF(QPointF(), before).length();
    // Fingers on one spot give no factor at all.
    if (!sameFingers || now == before || distance == 0 || previousDistance == 0)
        return std::nullopt;

    const double distanceFactor = distance / previousDistance;
    return Step {
        factor(std::abs(now.x()), std::abs(before.x()), distanceFactor),
        factor(std::abs(now.y()), std::abs(before.y()), distanceFactor),
        (a.position + b.position) / 2,
    };
}

double PinchTracker::factor(double span, double previousSpan, double distanceFactor)
{
    // Also avoids dividing by zero: fingers going from (100, 0) to (150, 0) apart give 1.5
    // horizontally and, by distance, 1.5 vertically.
    if (span < minSpan || previousSpan < minSpan)
        return distanceFactor;
    return span / previousSpan;
}

} // namespace ink
