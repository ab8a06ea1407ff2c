#pragma once

#include <QList>
#include <QPointF>
#include <optional>

namespace ink {

// The pencil's handles, simplified again at every new sample as a whole (simplifyLang), with the
// sweep started where the handles can still change.
//
// A sweep decides at each point it stands on from that point and the look-ahead window after it.
// Where the last sweep kept every point up to index k, each one as the next step of the one
// before, the new sweep meets the same points there and so takes the same single steps, as long as
// a window does not reach past k: up to k − lookAhead + 1 it is known to keep every point again, and
// it starts there. So a sample costs the sweep of the stroke's unsettled end, and the handles are
// exactly the ones a whole sweep gives.
class HandleSweep {
public:
    // Appends the point and simplifies the handles again. Returns the index of the first handle
    // that may differ from before.
    qsizetype add(QList<QPointF>& handles, const QPointF& point, int lookAhead, double tolerance);
    // The handles were replaced: the next sweep goes over them whole.
    void forget() { m_last.reset(); }
    // The first handle that the next add() may change, as far as the last sweep tells.
    qsizetype firstUnsettled() const;

private:
    struct Last {
        qsizetype kept = 0; // the last sweep's result equals its input up to here
        qsizetype inputSize = 0;
        int lookAhead = 0;
        double tolerance = 0;
    };

    qsizetype startFor(qsizetype size, int lookAhead, double tolerance) const;

    std::optional<Last> m_last;
};

} // namespace ink
