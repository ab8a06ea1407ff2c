#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace inkvale::relay {

// A few threads at a lower CPU priority for the heavy work of a post (decoding and encoding its
// picture), so that a burst of posts slows the posts rather than every reader of the feed.
class BackgroundWorkers {
public:
    explicit BackgroundWorkers(int threads);
    ~BackgroundWorkers();
    BackgroundWorkers(const BackgroundWorkers&) = delete;
    BackgroundWorkers& operator=(const BackgroundWorkers&) = delete;

    // Runs work on one of the threads and waits for its result.
    template <class Work> auto run(Work&& work)
    {
        std::packaged_task<decltype(work())()> task(std::forward<Work>(work));
        auto result = task.get_future();
        enqueue([&task] { task(); });
        return result.get();
    }

private:
    void enqueue(std::function<void()> job);
    void serve();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace inkvale::relay
