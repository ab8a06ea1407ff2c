#include "FeedCursor.h"

#include "RelayProtocol.h"

namespace inkvale::relay {

namespace {

// Comic ids stay far below 2^53, the largest integer every JSON reader keeps exactly.
constexpr std::int64_t maxId = (std::int64_t(1) << 53) - 1;

std::optional<std::int64_t> readNumber(std::string_view text, std::int64_t max)
{
    if (text.empty() || text.size() > 16 || text.front() == '0')
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value <= max ? std::optional(value) : std::nullopt;
}

} // namespace

std::optional<FeedCursor> FeedCursor::parse(std::string_view query, int defaultLimit)
{
    FeedCursor cursor;
    cursor.limit = defaultLimit;
    bool limitSeen = false;
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = pair.substr(0, equals);
        const std::string_view value = pair.substr(equals + 1);
        if (name == "before" && !cursor.before) {
            cursor.before = readNumber(value, maxId);
            if (!cursor.before)
                return std::nullopt;
        } else if (name == "limit" && !limitSeen) {
            const auto limit = readNumber(value, inkvale::relay_protocol::maxFeedLimit);
            if (!limit)
                return std::nullopt;
            cursor.limit = int(*limit);
            limitSeen = true;
        } else {
            return std::nullopt;
        }
    }
    return cursor;
}

} // namespace inkvale::relay
