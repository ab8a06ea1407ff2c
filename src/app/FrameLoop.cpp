/*
 * Each timeout advances the clock to the elapsed time less the lag and then arms the single-shot
 * timer again, so start() is needed once.
 */
#include "app/FrameLoop.h"

#include "display/Clock.h"

#include <algorithm>
#include <cmath>

namespace ink {

FrameLoop::FrameLoop(Clock& clock, std::function<void()> onFrames)
    : m_clock(clock)
    , m_onFrames(std::move(onFrames))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
}

void FrameLoop::start()
{
    m_elapsed.start();
    scheduleNextFrame();
}

void FrameLoop::advanceTo(double wallMs)
{
    double target = wallMs - m_lag;
    const double behind = target - m_clock.now();
    // With the clock at 1000 and no lag, a wall time of 1500 adds 400 to the lag and moves the
    // clock to 1100.
    if (behind > maxCatchUp) {
        m_lag += behind - maxCatchUp;
        target = m_clock.now() + maxCatchUp;
    }
    const auto frames = m_clock.frameCount();
    m_clock.advanceTo(target);
    if (m_clock.frameCount() != frames)
        m_onFrames();
}

void FrameLoop::tick()
{
    advanceTo(static_cast<double>(m_elapsed.nsecsElapsed()) / 1e6);
    scheduleNextFrame();
}

void FrameLoop::scheduleNextFrame()
{
    const double nextFrame = static_cast<double>(m_clock.frameCount() + 1) * Clock::frameInterval + m_lag;
    const double wait = nextFrame - static_cast<double>(m_elapsed.nsecsElapsed()) / 1e6;
    // Rounded up so as not to wake before the boundary; an overdue frame waits 0.
    m_timer.start(std::max(0, static_cast<int>(std::ceil(wait))));
}

} // namespace ink
