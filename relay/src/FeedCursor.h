#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace inkvale::relay {

// Which page of the feed a query asks for: `before=ID` (the comics older than ID; none: the newest)
// and `limit=N` (1 to 40, default 40), each at most once, decimal without sign or leading zero.
// Other parameters are refused, so that every page has one address a cache can key on.
struct FeedCursor {
    std::optional<std::int64_t> before;
    int limit = 40;

    static std::optional<FeedCursor> parse(std::string_view query, int defaultLimit = 40);
};

} // namespace inkvale::relay
