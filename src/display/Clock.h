#pragma once

#include <QDateTime>
#include <cstdint>
#include <functional>
#include <map>

namespace ink {

// The one source of time: frames at 60 per second, one-shot cancellable timers, the time of day.
// Manual clocks are advanced by tests and replays; the app advances a real clock from the wall
// clock. Either way everything due runs in time order inside advance().
class Clock {
public:
    enum class Mode { Manual, Real };
    using TimerId = std::uint32_t;
    static constexpr double frameInterval = 1000.0 / 60.0;

    explicit Clock(Mode mode = Mode::Manual);

    Mode mode() const { return m_mode; }
    double now() const { return m_now; } // milliseconds since the clock started
    std::uint64_t frameCount() const { return m_frames; }

    TimerId setTimeout(double ms, std::function<void()> callback); // ids start at 1
    void clearTimeout(TimerId id);
    bool isPending(TimerId id) const;

    // Called once per frame, after the timers due at the same instant.
    void setFrameCallback(std::function<void()> callback) { m_onFrame = std::move(callback); }

    void advance(double ms); // runs the timers and frames that fall within it
    void advanceTo(double ms);
    void runFrames(int count); // advances to the next frame boundaries, count times

    // Time of day: the real one, or a fixed start plus now() for a manual clock.
    QDateTime currentDateTime() const;

private:
    struct Timer {
        TimerId id;
        std::function<void()> callback;
    };
    double nextFrameTime() const;

    Mode m_mode;
    double m_now = 0;
    std::uint64_t m_frames = 0;
    TimerId m_nextId = 1;
    std::multimap<std::pair<double, TimerId>, Timer> m_timers; // (due time, id) keeps insertion order
    std::function<void()> m_onFrame;
    QDateTime m_start;
};

} // namespace ink
