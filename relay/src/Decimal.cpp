/*
 * Accumulates digits in parse(), and positive() then rules out zero.
 */
#include "Decimal.h"

namespace inkvale::relay {

std::optional<std::int64_t> Decimal::parse(std::string_view text, std::int64_t max)
{
    if (text.empty() || (text.size() > 1 && text.front() == '0'))
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        // Checked before multiplying, so value cannot overflow: with max 40, "41" fails at its 1
        // because 4 > (40 - 1) / 10 = 3.
        if (c < '0' || c > '9' || value > (max - (c - '0')) / 10)
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<std::int64_t> Decimal::positive(std::string_view text, std::int64_t max)
{
    const auto value = parse(text, max);
    return value && *value > 0 ? value : std::nullopt;
}

} // namespace inkvale::relay
