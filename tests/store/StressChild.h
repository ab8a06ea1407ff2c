#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ink {

// A child process whose standard output comes down a pipe, read a line at a time with a deadline
// (to the microsecond, which a kill in the middle of a short save needs), and that ends with a kill.
class StressChild {
public:
    using Clock = std::chrono::steady_clock;

    StressChild(const QString& program, const QStringList& arguments)
    {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        std::vector<QByteArray> words { QFile::encodeName(program) };
        for (const QString& argument : arguments)
            words.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        m_output = pipe[0];
    }
    ~StressChild()
    {
        kill();
        if (m_output >= 0)
            ::close(m_output);
    }
    StressChild(const StressChild&) = delete;
    StressChild& operator=(const StressChild&) = delete;

    bool started() const { return m_pid > 0; }

    // The next whole line without its end, once it has come; none when the deadline passed first or
    // the output ended.
    std::optional<QByteArray> nextLine(Clock::time_point deadline)
    {
        for (;;) {
            if (const qsizetype end = m_pending.indexOf('\n'); end >= 0) {
                QByteArray line = m_pending.left(end);
                m_pending.remove(0, end + 1);
                return line;
            }
            if (m_output < 0 || !awaitOutput(deadline))
                return std::nullopt;
            char buffer[4096];
            const ssize_t got = ::read(m_output, buffer, sizeof buffer);
            if (got <= 0) {
                ::close(m_output);
                m_output = -1;
                return std::nullopt;
            }
            m_pending.append(buffer, got);
        }
    }

    // Kills the child and waits for it; its whole lines still in the pipe can be read after.
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
        m_killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        m_pid = -1;
    }
    // Whether kill() ended it, rather than the child ending first.
    bool killed() const { return m_killed; }

private:
    bool awaitOutput(Clock::time_point deadline) const
    {
        pollfd ready { m_output, POLLIN, 0 };
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            const timespec wait { time_t(left.count() / 1000000000), long(left.count() % 1000000000) };
            const int polled = ::ppoll(&ready, 1, &wait, nullptr);
            if (polled == 0)
                return false;
            if (polled > 0 || errno != EINTR)
                return true; // a failure shows in the read that follows
        }
    }

    pid_t m_pid = -1;
    int m_output = -1;
    QByteArray m_pending;
    bool m_killed = false;
};

} // namespace ink
