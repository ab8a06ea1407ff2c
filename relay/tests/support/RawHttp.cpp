/*
 * Sends the given bytes unchanged over a new loopback connection, closes the sending side and
 * reads until the relay closes too. Status and body are then cut from the raw reply; a failed
 * connect leaves the status 0 and the body empty.
 */
#include "RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace inkvale::relay::test {

RawHttp::Answer RawHttp::exchange(std::uint16_t port, const std::string& bytes)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Answer answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return answer;
    }
    // The relay may answer and close before it has read everything; what it says still counts.
    for (std::size_t sent = 0; sent < bytes.size();) {
        // Without MSG_NOSIGNAL, writing to a connection the relay has closed would raise SIGPIPE
        // and end the test program.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += std::size_t(n);
    }
    ::shutdown(fd, SHUT_WR);
    std::string reply;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, std::size_t(n));
    ::close(fd);
    // The prefix is nine characters long, so "HTTP/1.1 404" is the shortest accepted reply and
    // yields 404.
    if (reply.starts_with("HTTP/1.1 ") && reply.size() >= 12)
        answer.status = std::stoi(reply.substr(9, 3));
    const auto bodyStart = reply.find("\r\n\r\n");
    if (bodyStart != std::string::npos)
        answer.body = reply.substr(bodyStart + 4);
    return answer;
}

} // namespace inkvale::relay::test
