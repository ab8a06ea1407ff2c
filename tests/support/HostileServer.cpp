#include "support/HostileServer.h"

#include <QByteArray>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace ink {

namespace {

// How long a client that reads nothing while the server could write counts as having stopped.
constexpr int stallMs = 300;
constexpr int pollMs = 20;
constexpr std::size_t chunk = 64 * 1024;

bool readRequest(int socket)
{
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n")) {
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        request.append(buffer, qsizetype(got));
    }
    return true;
}

bool sendAll(int socket, const QByteArray& bytes)
{
    return ::send(socket, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
}

} // namespace

HostileServer::HostileServer(Manner manner, Later later)
    : m_manner(manner)
    , m_later(later)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 8);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

HostileServer::~HostileServer()
{
    m_stopping = true;
    m_thread.join();
    ::close(m_listener);
}

QUrl HostileServer::address(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

bool HostileServer::waitUntilTheClientStopsReading(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    return m_stalled.wait_for(lock, limit, [this] { return m_clientStopped; });
}

void HostileServer::sayStopped()
{
    const std::lock_guard lock(m_mutex);
    m_clientStopped = true;
    m_stalled.notify_all();
}

void HostileServer::serve()
{
    std::vector<int> held;
    while (!m_stopping) {
        pollfd listening { m_listener, POLLIN, 0 };
        if (::poll(&listening, 1, pollMs) <= 0)
            continue;
        const int socket = ::accept(m_listener, nullptr, nullptr);
        if (socket < 0)
            continue;
        if (m_connections++ > 0 && m_later == Later::Held) {
            held.push_back(socket); // a retry gets nothing
            continue;
        }
        answer(socket);
    }
    for (const int socket : held)
        ::close(socket);
}

void HostileServer::answer(int socket)
{
    if (!readRequest(socket)) {
        ::close(socket);
        return;
    }
    if (m_manner != Manner::ResetMidBody) {
        writeEndless(socket);
        ::close(socket);
        return;
    }
    const QByteArray part(1000, 'x');
    sendAll(
        socket, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n" + part);
    m_sent += part.size();
    const linger reset { 1, 0 }; // closing now sends a reset rather than the end of the stream
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(socket);
}

// Writes while the client takes bytes; once it has taken none for a while, says so and goes on
// offering until the client hangs up or the server stops. A chunk goes out whole however the socket
// takes it, so that the chunked framing holds.
void HostileServer::writeEndless(int socket)
{
    const bool chunked = m_manner == Manner::EndlessChunked;
    if (!sendAll(socket,
            QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n")
                + (chunked ? "Transfer-Encoding: chunked\r\n\r\n" : "\r\n")))
        return;
    const QByteArray filler = chunked
        ? QByteArray::number(qulonglong(chunk), 16) + "\r\n" + QByteArray(chunk, 'x') + "\r\n"
        : QByteArray(chunk, 'x');
    qsizetype offset = 0;
    int idleMs = 0;
    while (!m_stopping) {
        pollfd writable { socket, POLLOUT, 0 };
        if (m_sent >= endlessCap || ::poll(&writable, 1, pollMs) <= 0) {
            if (m_sent >= endlessCap || (idleMs += pollMs) >= stallMs)
                sayStopped();
            if (m_sent >= endlessCap)
                ::poll(nullptr, 0, pollMs); // waits for the client to hang up
            continue;
        }
        if (writable.revents & (POLLERR | POLLHUP))
            return;
        const ssize_t sent = ::send(socket, filler.constData() + offset, std::size_t(filler.size() - offset),
            MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0)
            return;
        offset = (offset + sent) % filler.size();
        m_sent += sent;
        idleMs = 0;
    }
}

} // namespace ink
