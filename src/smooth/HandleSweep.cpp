/*
 * Adds a sample to a stroke's handles and simplifies them again from where the last sweep stops
 * being reusable. Each add() records what the next one starts from. Handles changed elsewhere need
 * forget() first.
 */
#include "smooth/HandleSweep.h"

#include "smooth/Simplify.h"

#include <algorithm>

namespace ink {

// The window stands at the look-ahead before the start only when both lists are longer than it.
qsizetype HandleSweep::startFor(qsizetype size, int lookAhead, double tolerance) const
{
    // A sweep's window never grows back, so one begun on a short list decided with a smaller
    // window.
    if (!m_last || m_last->lookAhead != lookAhead || m_last->tolerance != tolerance || lookAhead <= 1
        || m_last->inputSize - 1 < lookAhead || size - 1 < lookAhead)
        return 0;
    // With kept 20 and look-ahead 10 the sweep starts at 11, whose window ends at 20.
    return std::max<qsizetype>(m_last->kept - lookAhead + 1, 0);
}

qsizetype HandleSweep::add(QList<QPointF>& handles, const QPointF& point, int lookAhead, double tolerance)
{
    const qsizetype before = handles.size();
    handles.append(point);
    const qsizetype start = startFor(handles.size(), lookAhead, tolerance);
    qsizetype kept = 0;
    QList<QPointF> result = Simplify::simplifyLangFrom(handles, start, lookAhead, tolerance, kept);
    m_last = Last { kept, handles.size(), lookAhead, tolerance };
    // Handles up to start are the input's own; comparison begins after them and stops before the
    // new point.
    qsizetype changed = std::min(start + 1, result.size());
    const qsizetype common = std::min(result.size(), before);
    while (changed < common && result[changed] == handles[changed])
        ++changed;
    handles = std::move(result);
    return changed;
}

qsizetype HandleSweep::firstUnsettled() const
{
    return m_last ? std::max<qsizetype>(m_last->kept - m_last->lookAhead + 1, 0) + 1 : 0;
}

} // namespace ink
