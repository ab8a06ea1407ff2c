/*
 * Consumes the query pair by pair and refuses it whole at the first unknown, repeated or malformed
 * one. An empty query gives the newest page with the default limit.
 */
#include "FeedCursor.h"

#include "Decimal.h"
#include "RelayProtocol.h"

namespace inkvale::relay {

namespace protocol = inkvale::relay_protocol;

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
        // A second "before" fails this condition and ends in the refusing branch.
        if (name == "before" && !cursor.before) {
            cursor.before = Decimal::positive(value, protocol::maxComicId);
            if (!cursor.before)
                return std::nullopt;
        } else if (name == "limit" && !limitSeen) {
            // limit already holds its default, so unlike before it cannot show whether it was
            // given; limitSeen records that.
            const auto limit = Decimal::positive(value, protocol::maxFeedLimit);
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
