#pragma once

#include <cstdint>
#include <string>

namespace inkvale::relay::test {

// Bytes written straight to the relay's socket, for requests no HTTP client would send.
struct RawHttp {
    struct Answer {
        int status = 0; // 0: the connection closed without a status line
        std::string body;
    };
    static Answer exchange(std::uint16_t port, const std::string& bytes);
};

} // namespace inkvale::relay::test
