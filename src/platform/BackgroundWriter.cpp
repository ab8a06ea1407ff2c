/*
 * Queues named jobs for one worker thread. The mutex guards the queue and both flags; the one
 * condition variable wakes run() for new work or stopping, and waitForIdle() when a job ends.
 */
#include "platform/BackgroundWriter.h"

#include <algorithm>

namespace ink {

BackgroundWriter::BackgroundWriter() = default;

BackgroundWriter::~BackgroundWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundWriter::submit(const QString& name, Job job)
{
    {
        const std::lock_guard lock(m_mutex);
        // The newer job takes the older one's place: with A and B waiting, a new A still runs
        // before B. A job in flight has left the queue, so it is not replaced.
        const auto same = std::find_if(
            m_waiting.begin(), m_waiting.end(), [&name](const Waiting& each) { return each.name == name; });
        if (same != m_waiting.end())
            same->job = std::move(job);
        else
            m_waiting.push_back({ name, std::move(job) });
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

bool BackgroundWriter::waitForIdle(QDeadlineTimer deadline)
{
    std::unique_lock lock(m_mutex);
    const auto done = [this] { return m_waiting.empty() && !m_running; };
    // A forever deadline reports -1 ms remaining, which wait_for would take as already expired.
    if (deadline.isForever()) {
        m_changed.wait(lock, done);
        return true;
    }
    return m_changed.wait_for(lock, std::chrono::milliseconds(deadline.remainingTime()), done);
}

bool BackgroundWriter::idle() const
{
    const std::lock_guard lock(m_mutex);
    return m_waiting.empty() && !m_running;
}

void BackgroundWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        // Stopping alone does not end the loop; the queue is drained first.
        if (m_waiting.empty())
            return;
        Job job = std::move(m_waiting.front().job);
        m_waiting.pop_front();
        // Set before unlocking, so that a job already taken off the queue never looks idle.
        m_running = true;
        lock.unlock();
        job();
        job = nullptr; // what it was given goes before it counts as done
        lock.lock();
        m_running = false;
        m_changed.notify_all();
    }
}

} // namespace ink
