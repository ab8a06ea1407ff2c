#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace inkvale::relay::test {

// The real inkvale-relay binary as a child process on 127.0.0.1 and a free port. Its stderr (the
// request log) goes to a file the test can read.
class RelayProcess {
public:
    // arguments: the store and limit options; --listen is added. launcher: a program and its
    // options that run the relay (taskset, to pin it to some cores), none by default.
    RelayProcess(std::vector<std::string> arguments, std::filesystem::path logFile,
        std::vector<std::string> launcher = {}, std::string program = binary());
    ~RelayProcess();
    RelayProcess(const RelayProcess&) = delete;
    RelayProcess& operator=(const RelayProcess&) = delete;

    std::uint16_t port() const { return m_port; }
    pid_t pid() const { return m_pid; }
    std::string log() const;
    // SIGKILL, as a crash would end it.
    void kill();
    // SIGTERM and wait; the exit status.
    int stop();

    // Runs the binary once (a moderation command) and gives its exit status and stdout.
    struct Run {
        int status = -1;
        std::string out;
    };
    static Run command(const std::vector<std::string>& arguments);
    // Runs any program (the full path first) the same way.
    static Run run(std::vector<std::string> words);
    static std::string binary();

private:
    pid_t m_pid = -1;
    std::uint16_t m_port = 0;
    std::filesystem::path m_logFile;
};

} // namespace inkvale::relay::test
