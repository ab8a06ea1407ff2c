/*
 * Each worker loops in serve, taking the oldest job from a queue that the mutex guards together
 * with the stopping flag. The destructor sets the flag, wakes every worker and joins them.
 */
#include "BackgroundWorkers.h"

#include <sys/resource.h>
#include <unistd.h>

namespace inkvale::relay {

BackgroundWorkers::BackgroundWorkers(int threads)
{
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { serve(); });
}

BackgroundWorkers::~BackgroundWorkers()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& thread : m_threads)
        thread.join();
}

void BackgroundWorkers::enqueue(std::function<void()> job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void BackgroundWorkers::serve()
{
    // On Linux a thread's nice value is its own; 10 gives it about a tenth of a normal thread's share.
    setpriority(PRIO_PROCESS, id_t(gettid()), 10);
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // An empty queue here means stopping, since the wait ends for nothing else; jobs still
            // queued at shutdown are run before the threads exit.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs with the mutex released, so other threads can queue and take jobs meanwhile.
        job();
    }
}

} // namespace inkvale::relay
