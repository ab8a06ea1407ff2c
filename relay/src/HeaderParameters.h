#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace inkvale::relay {

// A header value of the form `token; name=value; name="quoted value"` (RFC 9110 parameters), as
// Content-Type and Content-Disposition carry it. Parameter names are lower-cased; a name given
// twice, an unterminated quote, a control character in a quoted value (escaped or not) or a stray
// character makes the whole value unreadable.
struct HeaderParameters {
    std::string token;
    std::map<std::string, std::string> parameters;

    static std::optional<HeaderParameters> parse(std::string_view value);
    static bool equalsIgnoringCase(std::string_view a, std::string_view b);
};

} // namespace inkvale::relay
