#pragma once

#include <QThreadPool>
#include <exception>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace ink {

// Runs the work on Qt's shared pool of worker threads; the future gives its result. The work must touch
// only what it holds. What it holds is let go as soon as it has run, so that pixels lent to it (a
// raster's) are shared no longer than the work lasts. Dropping the future neither waits for the work
// nor stops it.
template <class Work> std::future<std::invoke_result_t<Work&>> runOffThread(Work work)
{
    using Result = std::invoke_result_t<Work&>;
    struct Job {
        Work work;
        std::promise<Result> result;
    };
    auto job = std::make_shared<Job>(Job { std::move(work), {} });
    std::future<Result> result = job->result.get_future();
    QThreadPool::globalInstance()->start([job]() mutable {
        const std::shared_ptr<Job> running = std::exchange(job, nullptr);
        try {
            running->result.set_value(running->work());
        } catch (...) {
            running->result.set_exception(std::current_exception());
        }
    });
    return result;
}

} // namespace ink
