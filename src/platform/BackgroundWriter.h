#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ink {

// File work off the UI thread: one thread of its own runs the jobs one at a time, in the order they
// came, except that a job still waiting when a newer one comes under the same name is dropped for
// it. So a burst of changes to one thing costs at most one write in flight and one waiting, and the
// newest wins. A job must touch nothing the UI thread changes; what it needs it is given.
class BackgroundWriter {
public:
    using Job = std::function<void()>;

    BackgroundWriter();
    // Runs what is waiting, then ends the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void submit(const QString& name, Job job);
    // Whether every job submitted has run by the deadline.
    bool waitForIdle(QDeadlineTimer deadline = QDeadlineTimer::Forever);
    bool idle() const;

private:
    struct Waiting {
        QString name;
        Job job;
    };
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Waiting> m_waiting;
    bool m_running = false; // a job is in flight
    bool m_stopping = false;
    std::thread m_thread; // started by the first job: a writer that never writes costs no thread
};

} // namespace ink
