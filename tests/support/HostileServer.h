#pragma once

#include <QUrl>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace ink {

// A hostile HTTP peer on 127.0.0.1, in a thread of its own so that it writes as fast as the client
// takes bytes, whatever the client's thread is doing. Each connection gets the same treatment: the
// request is read, then a 200 answer whose body is endless filler, or part of a declared body and
// then a reset of the connection. A connection after the first is held open without a word, or
// answered in the same manner once the one before has ended.
class HostileServer {
public:
    enum class Manner {
        Endless, // filler as fast as the client reads it, without a length
        EndlessChunked, // the same in chunks, the body's end never coming
        ResetMidBody, // a Content-Length, a part of the body, then a reset
    };
    enum class Later { Held, Answered };

    explicit HostileServer(Manner manner, Later later = Later::Held);
    ~HostileServer();
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    QUrl address(const QString& path) const;
    std::int64_t bytesSent() const { return m_sent; }
    int connections() const { return m_connections; }
    // An endless body stops here, so that a client that takes everything does not fill the machine.
    static constexpr std::int64_t endlessCap = std::int64_t(64) << 20;

    // Waits, up to the limit, until the client has taken no byte for a while with the server ready
    // to send, or has taken endlessCap bytes. False at the limit.
    bool waitUntilTheClientStopsReading(std::chrono::milliseconds limit);

private:
    void serve();
    void answer(int socket);
    void writeEndless(int socket);

    Manner m_manner;
    Later m_later;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping { false };
    std::atomic<std::int64_t> m_sent { 0 };
    std::atomic<int> m_connections { 0 };
    std::mutex m_mutex;
    std::condition_variable m_stalled;
    bool m_clientStopped = false;

    void sayStopped();
    std::thread m_thread;
};

} // namespace ink
