#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <chrono>
#include <functional>

namespace ink {

// Runs the event loop until the condition holds or the limit has passed; true if it holds. This is
// how a test waits for a real peer's I/O: the loop sleeps only until the next event or tick.
inline bool runEventsUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const QDeadlineTimer deadline(limit);
    QTimer tick; // wakes the loop so that the condition and the deadline are looked at
    tick.start(5);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Runs the event loop for a while, to show that something does not happen.
inline void runEventsFor(std::chrono::milliseconds span)
{
    runEventsUntil([] { return false; }, span);
}

} // namespace ink
