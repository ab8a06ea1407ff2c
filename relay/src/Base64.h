#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace inkvale::relay {

// Standard base64 with padding (RFC 4648 section 4), through libsodium; decoding refuses any other
// character, missing padding and trailing bits.
struct Base64 {
    static std::string encode(std::string_view bytes);
    static std::optional<std::string> decode(std::string_view text);
};

} // namespace inkvale::relay
