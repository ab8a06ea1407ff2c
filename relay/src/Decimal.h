#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace inkvale::relay {

// A number as the relay takes it from outside: decimal digits only, no sign, no leading zero, at
// most `max`. Anything else, an overflow included, is no number.
struct Decimal {
    static std::optional<std::int64_t> parse(std::string_view text, std::int64_t max);
    // The same, above 0: an id, a count.
    static std::optional<std::int64_t> positive(std::string_view text, std::int64_t max);
};

} // namespace inkvale::relay
