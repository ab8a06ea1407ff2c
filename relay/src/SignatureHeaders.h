#pragma once

#include "HttpTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace inkvale::relay {

// The three headers that sign a request: the install's id (32 lower-case hex digits), the time in
// decimal seconds since the epoch, and the Ed25519 signature in standard base64. Each is read
// strictly; a header missing or malformed gives nothing.
struct SignatureHeaders {
    std::string install;
    std::string timeText; // exactly as sent, since it is part of what was signed
    long long time = 0;
    std::array<unsigned char, 64> signature {};

    static std::optional<SignatureHeaders> read(const HttpRequest& request);
    static std::optional<SignatureHeaders> read(
        std::string_view install, std::string_view time, std::string_view signature);

    static bool isInstallId(std::string_view text);
};

} // namespace inkvale::relay
