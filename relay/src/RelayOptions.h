#pragma once

#include "RelayLimits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace inkvale::relay {

// The relay's command line: serving options, or one moderation command and its argument.
struct RelayOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8080;
    std::string dataFolder;
    std::string database; // a postgresql:// address; empty: SQLite under dataFolder
    std::string trustedProxy; // whose X-Forwarded-For names the client
    int threads = 4;
    RelayLimits limits;
    std::string command; // empty: serve
    std::string argument;

    // The options, or a message saying what is wrong with the command line.
    static std::variant<RelayOptions, std::string> parse(const std::vector<std::string>& arguments);
    static const char* usage();
};

} // namespace inkvale::relay
