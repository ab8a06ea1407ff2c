/*
 * Jumps from one due timer or frame to the next until the target time is reached. Callbacks run
 * inside advanceTo, so a timer set by one of them still runs in the same call if it falls due by
 * the target.
 */
#include "display/Clock.h"

#include <cmath>

namespace ink {

Clock::Clock(Mode mode)
    : m_mode(mode)
    , m_start(mode == Mode::Real ? QDateTime::currentDateTime() : QDateTime(QDate(2026, 1, 1), QTime(12, 0)))
{
}

Clock::TimerId Clock::setTimeout(double ms, std::function<void()> callback)
{
    const TimerId id = m_nextId++;
    // A negative delay counts as 0.
    m_timers.emplace(std::make_pair(m_now + std::max(0.0, ms), id), Timer { id, std::move(callback) });
    return id;
}

void Clock::clearTimeout(TimerId id)
{
    std::erase_if(m_timers, [id](const auto& entry) { return entry.second.id == id; });
}

bool Clock::isPending(TimerId id) const
{
    for (const auto& entry : m_timers) {
        if (entry.second.id == id)
            return true;
    }
    return false;
}

double Clock::nextFrameTime() const
{
    // Multiplying the frame count keeps rounding errors from adding up: after 59 frames the next
    // is due at exactly 1000 ms.
    return static_cast<double>(m_frames + 1) * 1000.0 / 60.0;
}

void Clock::advance(double ms)
{
    advanceTo(m_now + ms);
}

// Timers and frames run in time order; a timer due at the same instant as a frame runs first.
void Clock::advanceTo(double target)
{
    for (;;) {
        const double frameAt = nextFrameTime();
        const bool timerFirst = !m_timers.empty() && m_timers.begin()->first.first <= frameAt;
        const double at = timerFirst ? m_timers.begin()->first.first : frameAt;
        if (at > target)
            break;
        m_now = std::max(m_now, at);
        if (timerFirst) {
            // Taken out before it runs, so the callback finds its own id no longer pending and can
            // set or clear timers.
            auto node = m_timers.extract(m_timers.begin());
            node.mapped().callback();
        } else {
            ++m_frames;
            if (m_onFrame)
                m_onFrame();
        }
    }
    // A target in the past, or a callback that advanced further, must not turn time back.
    m_now = std::max(m_now, target);
}

void Clock::runFrames(int count)
{
    for (int i = 0; i < count; ++i)
        advanceTo(nextFrameTime());
}

QDateTime Clock::currentDateTime() const
{
    if (m_mode == Mode::Real)
        return QDateTime::currentDateTime();
    // Fractions of a millisecond are dropped: 16.67 adds 16.
    return m_start.addMSecs(static_cast<qint64>(m_now));
}

} // namespace ink
