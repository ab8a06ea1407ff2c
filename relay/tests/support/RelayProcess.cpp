/*
 * Starts child programs with stdout on a pipe, either as a relay that keeps running or as a single
 * run read to its end. The relay's constructor blocks until the child prints its address, and
 * takes the port from that line. Later kill() or stop() ends the child, waits for it and sets the
 * pid to -1, which tells the destructor that nothing is left to end.
 */
#include "RelayProcess.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace inkvale::relay::test {

namespace {

// The pointers refer to the strings' own buffers, so words must stay alive and unchanged until
// execv.
std::vector<char*> argv(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (auto& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Forks the binary with stdout on a pipe (returned) and stderr into errFd.
pid_t spawn(std::vector<std::string> words, int& outFd, int errFd)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        if (errFd >= 0)
            ::dup2(errFd, STDERR_FILENO);
        auto pointers = argv(words);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    outFd = pipeFds[0];
    return pid;
}

// Reads byte by byte up to the newline. If the child exits first, the line comes back short or
// empty and the constructor throws.
std::string readLine(int fd)
{
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n')
        line.push_back(c);
    return line;
}

std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    return text;
}

} // namespace

std::string RelayProcess::binary()
{
    return INKVALE_RELAY_BINARY;
}

RelayProcess::RelayProcess(std::vector<std::string> arguments, std::filesystem::path logFile,
    std::vector<std::string> launcher, std::string program)
    : m_logFile(std::move(logFile))
{
    arguments.insert(arguments.begin(), { std::move(program), "--listen", "127.0.0.1:0" });
    // Inserted last so that it stands first: a launcher of taskset -c 0 gives taskset -c 0, the
    // program, --listen, then the store options.
    arguments.insert(arguments.begin(), launcher.begin(), launcher.end());
    // Appending keeps the earlier log when a restarted relay uses the same file.
    const int errFd = ::open(m_logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    int outFd = -1;
    m_pid = spawn(arguments, outFd, errFd);
    ::close(errFd);
    // The relay prints its address once it listens; nothing else comes on stdout.
    const std::string line = readLine(outFd);
    ::close(outFd);
    const auto colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
        // A constructor that throws gets no destructor call, so the child has to be ended here.
        stop();
        throw std::runtime_error("the relay did not start: " + log());
    }
    m_port = std::uint16_t(std::stoi(line.substr(colon + 1)));
}

RelayProcess::~RelayProcess()
{
    if (m_pid > 0)
        stop();
}

std::string RelayProcess::log() const
{
    std::ifstream in(m_logFile);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void RelayProcess::kill()
{
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

int RelayProcess::stop()
{
    int status = 0;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    // Death by a signal gives -1, which no exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RelayProcess::Run RelayProcess::command(const std::vector<std::string>& arguments)
{
    std::vector<std::string> words = arguments;
    words.insert(words.begin(), binary());
    return run(std::move(words));
}

RelayProcess::Run RelayProcess::run(std::vector<std::string> words)
{
    int outFd = -1;
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = spawn(words, outFd, devNull);
    ::close(devNull);
    Run run;
    // Stdout is drained before the wait, since a child blocked on a full pipe would never exit.
    run.out = readAll(outFd);
    ::close(outFd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace inkvale::relay::test
