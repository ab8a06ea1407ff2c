#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace ink {

class Clock;

// Drives a clock from the wall clock: a precise timer wakes up at each frame boundary, the clock is
// advanced to the time elapsed (running the timers and frames due), and the owner repaints when a
// frame ran. After a stall the clock catches up at most maxCatchUp at once and then lags behind the
// wall clock by the rest, so that a long blocking job is not followed by a burst of frames.
class FrameLoop {
public:
    static constexpr double maxCatchUp = 100; // ms

    FrameLoop(Clock& clock, std::function<void()> onFrames);

    void start();
    // Advances the clock to a wall time (ms since start) and calls onFrames if a frame ran.
    void advanceTo(double wallMs);
    double lag() const { return m_lag; } // how far the clock is behind the wall clock, in ms

private:
    void tick();
    void scheduleNextFrame();

    Clock& m_clock;
    std::function<void()> m_onFrames;
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    double m_lag = 0;
};

} // namespace ink
