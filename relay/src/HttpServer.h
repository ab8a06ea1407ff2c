#pragma once

#include "HttpTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace inkvale::relay {

// The seam between the relay and its HTTP library. The server reads and frames requests itself and
// answers what it cannot read (too large, malformed) with a JSON error; the handler sees whole,
// well-formed requests only.
class HttpServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        std::uint16_t port = 8080; // 0 picks a free port
        int threads = 4; // reading and writing the connections, and running the quick handlers
        int handlerThreads = 32; // running the handlers that may block
        // Which requests may block (a picture to check, a transaction to wait for): they run on the
        // handler threads, so that the connection threads stay free. None, when not given.
        std::function<bool(const HttpRequest&)> mayBlock;
        std::size_t maxBodyBytes = 4 * 1024 * 1024 + 64 * 1024;
        std::size_t maxHeaderBytes = 16 * 1024;
    };

    virtual ~HttpServer() = default;
    // Blocks, serving, until stop() (from any thread) or SIGINT/SIGTERM.
    virtual void run() = 0;
    virtual void stop() = 0;
    virtual std::uint16_t port() const = 0;
};

} // namespace inkvale::relay
